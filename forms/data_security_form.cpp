#include "forms/data_security_form.h"

#include <algorithm>

#include "database/fields.h"
#include "database/query.h"
#include "database/records.h"
#include "database/sessions.h"
#include "database/sql_text.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "dictionary/record_security.h"
#include "forms/form_props.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "grids/column.h"
#include "grids/custom_grid.h"
#include "platform/ui/buttons.h"

namespace zyl {

namespace {

constexpr const char* kAccessTable = "S_USER_ACCESS_TBL";
constexpr T_Result EMPTY_KEY_VALUE = -1174;
constexpr int kWidth = 520;
constexpr int kGridTop = 8;
constexpr int kButtonHeight = 26;

class O_User_Access_Grid : public O_Custom_Grid {
 public:
  explicit O_User_Access_Grid(platform::Component* owner) : O_Custom_Grid(owner) { Set_Ctrl_Type(); }
  void Set_Ctrl_Type() override { F_Control_Type = T_Control_Type::IS_GRID; }
};

// Condition lines are SQL text: the conditions are joined into one, every value bound.
T_Strings Joined(const T_Strings& conditions) {
  std::string where;
  for (const std::string& c : conditions) where += (where.empty() ? "" : " and ") + c;
  return {where};
}

}  // namespace

TData_Security_Form::TData_Security_Form(platform::Component* owner) : o_preForm(owner) {
  set_name("DATA_SECURITY_FORM");
  auto* prop = new O_PREFrmProp(this);
  prop->Id("DATA_SECURITY_FORM");
  // Kept by its definition form between uses and freed with it.
  prop->release_On_Close = false;
  // A system form: no control attributes, no control security of its own.
  System_Form(LOGIC_TRUE);
  f_grid = new O_User_Access_Grid(this);
  f_grid->set_name("USER_ACCESS_GRID");
  f_grid->ID("USER_ACCESS_GRID");
  f_grid->set_parent(this);
  f_grid->set_bounds(8, kGridTop, kWidth - 16, 300);
  f_grid->Append = LOGIC_FALSE;
  O_Column* listed = f_grid->Add_column("USER_ACCESS", T_Control_Type::IS_CHECK);
  listed->Caption().Assign("ضمن القائمة", "Listed");
  listed->Order(1);
  listed->Col_Width(90);
  O_Column* user = f_grid->Add_column("USER_ID", T_Control_Type::IS_TEXT_EDIT);
  user->Caption().Assign("رقم المستخدم", "User ID");
  user->Order(2);
  user->Col_Width(120);
  user->Start_Mode(T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP);
  // One value whatever the language (a text column keeps one per language by default); the name
  // column is written again in the form's language when it changes.
  user->Single_Value(LOGIC_TRUE);
  O_Column* name = f_grid->Add_column("USER_NAME", T_Control_Type::IS_TEXT_EDIT);
  name->Caption().Assign("إسم المستخدم", "User name");
  name->Order(3);
  name->Col_Width(220);
  name->Start_Mode(T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP);
  name->Single_Value(LOGIC_TRUE);
  f_grid->Adjust_Grid();
  f_grid->Height_In_Rows(10);
  const int buttons_top = f_grid->top() + f_grid->height() + 8;
  auto button = [&](const char* id) {
    auto* b = new platform::PushButton(this);
    b->set_name(id);
    b->set_parent(this);
    b->set_bounds(0, buttons_top, 130, kButtonHeight);
    return b;
  };
  f_load_users = button("Load_users_Btn");
  f_load_users->on_click = [this](platform::Component&) {
    if (const T_Result r = Load_Users(); r != 0) Execute_Error(r);
  };
  f_close = button("Close_Btn");
  f_close->set_modal_result(2);
  f_close->on_click = [this](platform::Component&) {
    if (!modal()) close();
  };
  set_client_size(kWidth, buttons_top + kButtonHeight + 8);
  Register_Controls();
  Take_Language();
}

void TData_Security_Form::Start_Form(platform::Component* sender) {
  o_preForm::Start_Form(sender);
  if (f_user_names.empty()) Load_Users();
}

void TData_Security_Form::Take_Language() {
  const bool arabic = Language() == T_Language::ARABIC;
  f_load_users->set_text(arabic ? "تحميل المستخدمين" : "Load Users");
  f_close->set_text(arabic ? "إ&غلاق" : "&Close");
  // The buttons run from the reading edge: load first, close last.
  const bool rtl = Lang_Direction(Language()) == 0;
  int x = rtl ? client_width() - 8 - f_load_users->width() : 8;
  for (platform::PushButton* b : {f_load_users, f_close}) {
    b->set_left(x);
    x += rtl ? -(b->width() + 8) : b->width() + 8;
  }
  f_grid->Language(Language());
  for (int r = 1; r <= f_grid->Row_Count(); ++r) {
    const auto it = f_user_names.find(Trim_Upper(f_grid->astext("USER_ID", r)));
    if (it != f_user_names.end()) f_grid->astext("USER_NAME", r, arabic ? it->second.first : it->second.second);
  }
  set_form_data_sec_type();
}

void TData_Security_Form::set_form_data_sec_type() {
  const O_Dict* dict = f_data_dict.empty() ? nullptr : get_session_dict(session_id(), f_data_dict);
  if (dict && dict->User_Secured_Access_Type == 1)
    Title().Assign("مستخدمين مسموح لهم فقط بإستخدام البيانات", "Users Can only Access Data");
  else
    Title().Assign("مستخدمين غير مسموح لهم إستخدام البيانات", "Users Can not Access Data");
}

int TData_Security_Form::Row_Of(std::string_view user_id) const {
  const std::string wanted = Trim_Upper(user_id);
  for (int r = 1; r <= f_grid->Row_Count(); ++r)
    if (Trim_Upper(f_grid->astext("USER_ID", r)) == wanted) return r;
  return -1;
}

bool TData_Security_Form::User_Checked(std::string_view user_id) const {
  const int row = Row_Of(user_id);
  return row > 0 && f_grid->get_column_by_id("USER_ACCESS")->Get_AsLogic(row) == LOGIC_TRUE;
}

void TData_Security_Form::Check_User(std::string_view user_id, bool listed) {
  if (const int row = Row_Of(user_id); row > 0)
    f_grid->get_column_by_id("USER_ACCESS")->Set_AsLogic(row, listed ? LOGIC_TRUE : LOGIC_FALSE);
}

T_Result TData_Security_Form::Load_Users() {
  T_Bound_Values bound;
  // Administrators are never restricted: they are not offered.
  const T_Strings cond = Joined({"A.OBJ_TYPE = " + Bind_Slot(bound, platform::Value(std::string("U"))),
                                 "(A.USER_TYPE IS NULL OR A.USER_TYPE <> " +
                                     Bind_Slot(bound, platform::Value(std::string("A"))) + ")"});
  O_Query q;
  const T_Result r = Select_Rows(session_id(), "S_USER_TBL", "", q, false, false, "USER_ID", "A.*", cond, &bound);
  if (r == -1225) return 0;
  if (r != 0) return r;
  const bool arabic = Language() == T_Language::ARABIC;
  for (; q.not_eof(); q.Next()) {
    const std::string id = Trim_Text(q.AsText("USER_ID"));
    if (id.empty() || Row_Of(id) > 0) continue;
    f_user_names[Upper_Text(id)] = {q.AsText("ANAME"), q.AsText("LNAME")};
    // The grid keeps one empty row: it is filled first.
    int row = 1;
    if (f_grid->Row_Count() != 1 || f_grid->Empty_Row(1) != LOGIC_TRUE) row = f_grid->Add_Empty_Row();
    f_grid->astext("USER_ID", row, id);
    f_grid->astext("USER_NAME", row, arabic ? q.AsText("ANAME") : q.AsText("LNAME"));
    f_grid->get_column_by_id("USER_ACCESS")->Set_AsLogic(row, LOGIC_FALSE);
  }
  return 0;
}

T_Result TData_Security_Form::Load_Access() {
  O_Column* listed = f_grid->get_column_by_id("USER_ACCESS");
  for (int r = 1; r <= f_grid->Row_Count(); ++r) listed->Set_AsLogic(r, LOGIC_FALSE);
  set_form_data_sec_type();
  if (f_data_dict.empty() || Trim_Text(f_data_code).empty()) return 0;
  T_Bound_Values bound;
  const T_Strings cond = Joined({"A.COMP_ID = " + Bind_Slot(bound, platform::Value(Comp_Id())),
                                 "A.DICT_ID = " + Bind_Slot(bound, platform::Value(f_data_dict)),
                                 "A.ID_CODE = " + Bind_Slot(bound, platform::Value(f_data_code))});
  O_Query q;
  const T_Result r = Select_Rows(session_id(), kAccessTable, "", q, false, false, "", "A.USER_ID", cond, &bound);
  if (r == -1225) return 0;
  if (r != 0) return r;
  for (; q.not_eof(); q.Next())
    if (const int row = Row_Of(q.AsText("USER_ID")); row > 0) listed->Set_AsLogic(row, LOGIC_TRUE);
  return 0;
}

T_Result TData_Security_Form::Save_Access() {
  if (f_data_dict.empty() || Trim_Text(f_data_code).empty()) return EMPTY_KEY_VALUE;
  const O_Dict* dict = get_session_dict(session_id(), f_data_dict);
  const int access_type = dict ? dict->User_Secured_Access_Type : 0;
  const std::string session_user = Trim_Upper(get_session_user_id(session_id()));
  bool own_rows_changed = false;
  const bool outermost = get_session_transaction_depth(session_id()) == 0;
  T_Session_Transaction trans(session_id());
  if (!trans.started()) return trans.start_result();
  for (int r = 1; r <= f_grid->Row_Count(); ++r) {
    const std::string user = Trim_Text(f_grid->astext("USER_ID", r));
    if (user.empty()) continue;
    O_Flds key;
    key.Add_Text_Fld("COMP_ID", Comp_Id());
    key.Add_Text_Fld("USER_ID", user);
    key.Add_Text_Fld("DICT_ID", f_data_dict);
    key.Add_Text_Fld("ID_CODE", f_data_code);
    O_Flds stored_row;
    const T_Result read = Read_Rec(session_id(), kAccessTable, &key, "", &stored_row);
    if (read != 0 && read != -1225) return trans.Rollback(read);
    const bool stored = read == 0;
    const bool wanted = f_grid->get_column_by_id("USER_ACCESS")->Get_AsLogic(r) == LOGIC_TRUE;
    if (stored == wanted) continue;
    T_Result done = 0;
    if (wanted) {
      O_Flds row;
      row.Assign(key);
      row.Add_Num_Fld("ACCESS_TYPE", access_type);
      done = Add_Rec(session_id(), Owner_Module_Id(), kAccessTable, row);
    } else {
      done = Delete_Rows(session_id(), kAccessTable, &key, "");
    }
    if (done != 0) return trans.Rollback(done);
    if (Upper_Text(user) == session_user) own_rows_changed = true;
  }
  if (const int ended = trans.Commit(); ended != 0) return ended;
  f_own_rows_changed = f_own_rows_changed || own_rows_changed;
  if (outermost) Access_Committed();
  return 0;
}

void TData_Security_Form::Access_Committed() {
  // The session's own user: the change applies without a new log-in.
  if (f_own_rows_changed)
    if (O_Dict* entry = get_session_dict(session_id(), f_data_dict)) load_user_dict_security(entry, session_id());
  f_own_rows_changed = false;
}

void TData_Security_Form::Forget_Record() {
  f_data_code.clear();
  f_own_rows_changed = false;
  O_Column* listed = f_grid->get_column_by_id("USER_ACCESS");
  for (int r = 1; r <= f_grid->Row_Count(); ++r) listed->Set_AsLogic(r, LOGIC_FALSE);
}

namespace {

class O_Data_Access_Lines : public I_Form_Lines {
 public:
  explicit O_Data_Access_Lines(platform::ComponentRef<TData_Security_Form> form) : f_form(std::move(form)) {}
  std::string Lines_Name() const override { return "USER_ACCESS_GRID"; }
  // The list is not a document's lines: it never counts as rows of the record.
  int Filled_Lines() const override { return 0; }
  T_Result Save_Lines(std::string_view, std::string_view, const O_Flds&) override {
    TData_Security_Form* form = f_form.get();
    // Opened for no record, or for one no longer shown: nothing to write for this one.
    if (!form || Trim_Text(form->f_data_code).empty()) return 0;
    return form->Save_Access();
  }
  T_Result Retrieve_Lines(std::string_view, const O_Flds&) override {
    Clear_Lines();
    return 0;
  }
  T_Result Delete_Lines(std::string_view, const O_Flds&) override { return 0; }
  void Clear_Lines() override {
    if (TData_Security_Form* form = f_form.get()) form->Forget_Record();
  }
  void Lines_Committed() override {
    if (TData_Security_Form* form = f_form.get()) form->Access_Committed();
  }

 private:
  platform::ComponentRef<TData_Security_Form> f_form;
};

}  // namespace

std::unique_ptr<I_Form_Lines> Make_Data_Access_Lines(platform::ComponentRef<TData_Security_Form> form) {
  return std::make_unique<O_Data_Access_Lines>(std::move(form));
}

}  // namespace zyl
