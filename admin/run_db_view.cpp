/*
 * Shows which databases the session is connected to and lets an administrator remove leftover
 * record locks. Show_Run_DB_View creates the form, gives it the session and starts it; Start_Form
 * then fills the labels and the grid from Run_DB_Rows, which reads the connection of the system
 * and of each listed company. The button goes through Concurency_btnClick, which asks first, to
 * Delete_Concurrency_Data, which checks the right again and clears the locks. The session id must
 * be set before Start_Form, since everything shown is looked up by it.
 */
#include "admin/run_db_view.h"

#include "admin/dict_choice.h"
#include "database/connections.h"
#include "database/session_connections.h"
#include "dictionary/admin_rights.h"
#include "dictionary/companies.h"
#include "forms/form_props.h"
#include "forms/record_locks.h"
#include "foundation/basic_session.h"
#include "foundation/globals.h"
#include "foundation/text.h"
#include "grids/column.h"
#include "grids/custom_grid.h"
#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/misc_controls.h"

namespace zyl {

namespace {

constexpr int kRun_Width = 760;

class O_Run_DB_Grid : public O_Custom_Grid {
 public:
  // The type is set here because, while the base constructor runs, a virtual call does not reach
  // this class's override.
  explicit O_Run_DB_Grid(platform::Component* owner) : O_Custom_Grid(owner) { Set_Ctrl_Type(); }
  void Set_Ctrl_Type() override { F_Control_Type = T_Control_Type::IS_GRID; }
};

struct T_Run_Col {
  const char* Id;
  const char* LCaption;
  int Width;
};
// The ids are the keys Start_Form writes the cells by, so the two must agree. The widths add up to
// 720, within the grid's 760 - 16 = 744.
constexpr T_Run_Col kRun_Cols[] = {{"MODULE_ID_COL", "Module", 70},       {"COMP_ID_COL", "Comp ID", 70},
                                   {"SERVER_NAME_COL", "Server Name", 140}, {"DB_NAME_COL", "Database Name", 190},
                                   {"DRIVER_NAME_COL", "Driver Name", 150}, {"USER_NAME_COL", "User Name", 100}};

void Fill_Connection(T_Run_DB_Row& row, const O_DB_Info* db) {
  // Without a connection the four texts stay empty, and the row still appears with its module and
  // company.
  if (db == nullptr) return;
  row.server = db->Server_Name();
  row.database = db->DB_Name();
  row.driver = db->Driver_Name();
  row.user = db->User_Name();
}

}  // namespace

std::vector<T_Run_DB_Row> Run_DB_Rows(std::string_view session_id) {
  std::vector<T_Run_DB_Row> rows;
  // The system database belongs to no company, so it gets the fixed ids 00 and 000 and is the
  // first row.
  T_Run_DB_Row sys{.module_id = "00", .comp_id = "000"};
  Fill_Connection(sys, get_session_sys_db_info(session_id));
  rows.push_back(sys);
  const O_Company_List& companies = Company_List();
  for (int i = 0; i < companies.count(); ++i) {
    const O_Company* c = companies.Get_Item(i);
    // Both ids are needed to look up a data connection, so an entry with either one blank gets no
    // row.
    if (c == nullptr || Trim_Text(c->Module_Id()).empty() || Trim_Text(c->Comp_Id()).empty()) continue;
    T_Run_DB_Row row{.module_id = c->Module_Id(), .comp_id = c->Comp_Id()};
    Fill_Connection(row, get_session_db_info(session_id, c->Module_Id(), T_DB_TYPE::DATA_DB_TYPE, c->Comp_Id()));
    rows.push_back(row);
  }
  return rows;
}

T_Result Delete_Concurrency_Data(std::string_view session_id) {
  // Checked here as well as in Start_Form, because this function can be called without the form,
  // where no disabled button stops the caller.
  if (const T_Result refused = check_admin_right(session_id, T_Admin_Need::Administrator); refused != 0)
    return refused;
  return Clear_Stale_Locks(session_id);
}

TView_Run_DB_Form::TView_Run_DB_Form(platform::Component* owner) : o_preForm(owner) {
  set_name("CTRLS_FORM");
  auto* prop = new O_PREFrmProp(this);
  prop->Id("CTRLS_FORM");
  // Show_Run_DB_View deletes the form itself after show_modal returns, so closing must not release
  // it.
  prop->release_On_Close = false;
  System_Form(LOGIC_TRUE);
  Title().Assign("بيانات قاعدة البيانات", "Running Database");
  f_label1 = new platform::Label(this);
  f_label1->set_name("Label1");
  f_label1->set_parent(this);
  f_label1->set_bounds(8, 8, kRun_Width - 16, 20);
  f_label2 = new platform::Label(this);
  f_label2->set_name("Label2");
  f_label2->set_parent(this);
  f_label2->set_bounds(8, 30, kRun_Width - 16, 20);
  f_grid = new O_Run_DB_Grid(this);
  f_grid->set_name("DB_GRID");
  f_grid->ID("DB_GRID");
  f_grid->set_parent(this);
  f_grid->set_bounds(8, 56, kRun_Width - 16, 200);
  int order = 1;
  for (const T_Run_Col& c : kRun_Cols) {
    O_Column* col = f_grid->Add_column(c.Id, T_Control_Type::IS_TEXT_EDIT);
    // The Latin caption is given for both languages.
    col->Caption().Assign(c.LCaption, c.LCaption);
    col->Order(order++);
    col->Col_Width(c.Width);
    col->Single_Value(LOGIC_TRUE);
    col->Ctrl_Mode(T_Control_Mode::CONTROL_IS_ALWAYS_DISPLAYED);
    col->Clear_Empty_Cell = '0';  // the system's module "00" and company "000" are shown as they are
  }
  f_grid->Adjust_Grid();
  // Set before the button is made, because the button's place is worked out from the grid's
  // height.
  f_grid->Height_In_Rows(7);
  f_clear = new platform::PushButton(this);
  f_clear->set_name("Concurency_btn");
  f_clear->set_parent(this);
  f_clear->set_text("Delete Concurrency Data");
  f_clear->set_bounds(8, f_grid->top() + f_grid->height() + 8, 200, 28);
  f_clear->on_click = [this](platform::Component&) { Concurency_btnClick(); };
  // The button is 28 high, so 36 leaves a margin of 8 below it.
  set_client_size(kRun_Width, f_clear->top() + 36);
  Register_Controls();
}

void TView_Run_DB_Form::Start_Form(platform::Component* sender) {
  o_preForm::Start_Form(sender);
  const std::string sid = session_id();
  // Put in upper case so that a name such as sqlite3 matches; any other driver name, an empty one
  // too, is shown as ODBC.
  const std::string driver = Upper_Text(get_session_driver(sid));
  f_label1->set_text(std::string("DB Engine is ") + (driver.find("SQLITE") != std::string::npos ? " SQLite" : " ODBC"));
  f_label2->set_text("Path : " + get_session_path(sid) + "         Exe Name :" + Program_File_Name());
  // Emptied first so that starting the form again does not list the connections twice.
  f_grid->Delete_grid_data();
  for (const T_Run_DB_Row& r : Run_DB_Rows(sid)) {
    const int row = Next_List_Row(*f_grid);
    f_grid->astext("MODULE_ID_COL", row, r.module_id);
    f_grid->astext("COMP_ID_COL", row, r.comp_id);
    f_grid->astext("SERVER_NAME_COL", row, r.server);
    f_grid->astext("DB_NAME_COL", row, r.database);
    f_grid->astext("DRIVER_NAME_COL", row, r.driver);
    f_grid->astext("USER_NAME_COL", row, r.user);
  }
  // Only an administrator clears locks.
  f_clear->set_enabled(check_admin_right(sid, T_Admin_Need::Administrator) == 0);
}

// Declining returns 0 without a message, so a caller cannot tell it from a successful run by the
// result.
T_Result TView_Run_DB_Form::Concurency_btnClick() {
  if (confirm_msg("سيتم مسح بيانات التزامن للبرامج المغلقة . هل أنت متأكد ؟",
                  "The locks of programs that no longer run will be deleted. Are you sure?",
                  T_Confirm_Risk::crDestructive) != LOGIC_TRUE)
    return 0;
  const T_Result r = Delete_Concurrency_Data(session_id());
  // On success -2002 only picks the message; the caller still gets 0.
  Execute_Error(r == 0 ? -2002 : r);  // "Operation Done Successfully"
  return r;
}

void Show_Run_DB_View(std::string_view session_id, std::string_view module_id) {
  auto* form = new TView_Run_DB_Form(&platform::Application::instance());
  form->session_id(session_id);
  form->Owner_Module_Id(module_id);
  // Comes after the session id is set, since the rows, labels and the button's state are read for
  // that session.
  form->Start_Form(form);
  form->Language(T_Language::LATIN);
  form->show_modal();
  delete form;
}

}  // namespace zyl
