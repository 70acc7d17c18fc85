/*
 * Shows a modal dialog in which the user lists mobile numbers and sends a prepared message with
 * its files to them. Show_Send_Whats_Form creates and fills the form; OK checks the cell being
 * edited, saves new numbers if the box is ticked, sends, and closes. The grid holds the numbers,
 * and S_DICT_VAL_TBL holds the known ones with their owners. MOBILE_NO_Valid keeps the two in
 * step, both when a number is entered and after a save.
 */
#include "messaging/whats_form.h"

#include <algorithm>
#include <tuple>

#include "controls/custom_buttons.h"
#include "controls/data_control.h"
#include "database/sessions.h"
#include "database/data_table.h"
#include "database/records.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/toolbars.h"
#include "foundation/text.h"
#include "grids/column.h"
#include "grids/column_kinds.h"
#include "grids/data_grid.h"
#include "messaging/whats.h"
#include "platform/ui/application.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

// Sets the mobile numbers apart from other rows of S_DICT_VAL_TBL. Mobile_Owner reads and
// Save_BtnClick writes under this same key, with the number in DICT_VAL_ID, so a change must reach
// both.
constexpr std::string_view kMobile_Dict = "S_MOBILE_DATA";
// "Invalid Data": a mobile number is digits only.
constexpr T_Result kNot_A_Number = -1108;

// The constructor and the handlers look these controls up by Id and pass over one they do not
// find, so renaming an Id here alone leaves its button dead without an error.
const T_Form_Decl& Whats_Decl() {
  static const T_Form_Decl decl{
      .Id = "SEND_WHATS_FORM",
      .ACaption = "إرسال عبر الوتس",
      .LCaption = "Send By WhatsApp",
      .Width = 520,
      .Columns = 3,
      .Caption_Width = 0,
      .Ctrls = {
          {.Id = "SAVE_WITH_OK", .Kind = dkCheck, .ACaption = "يتم الحفظ", .LCaption = "Save with OK", .Span = 3},
          {.Id = "OK_Btn", .Kind = dkButton, .ACaption = "م&وافق", .LCaption = "&OK", .Row = 1},
          {.Id = "O_UserBtn1", .Kind = dkButton, .ACaption = "&إلغاء", .LCaption = "&Cancel", .Row = 1, .Col = 1},
          {.Id = "Save_Btn", .Kind = dkButton, .ACaption = "حفظ", .LCaption = "Save", .Row = 1, .Col = 2},
      }};
  return decl;
}

}  // namespace

// Builds the declared controls first, because their layout gives the height at which the grid
// starts, then the grid and its columns, and last the button handlers, which need the buttons to
// exist.
Tsend_whats_form::Tsend_whats_form(platform::Component* owner) : O_PForm(owner) {
  set_name("SEND_WHATS_FORM");
  set_position(platform::Position::poScreenCenter);
  auto* prop = new O_PFrmProp(this);
  prop->Button_Caption.Assign("م&وافق", "&OK");
  prop->OnDoIt = [this](platform::Component*) { OK_BtnClick(); };
  // f_grid is created further down, so this handler must not run before the constructor has
  // finished. It works when the form starts, by which time the session and language must be set.
  prop->OnStartForm = [this](platform::Component*) {
    OK_Close = LOGIC_FALSE;
    if (O_Control* save = dynamic_cast<O_Control*>(Get_Control("SAVE_WITH_OK"))) save->AsLogic(LOGIC_TRUE);
    // The grid is bound to no table: its columns take the form's session and language here.
    f_grid->session_id_external(session_id());
    for (int i = 0; i < f_grid->columncount(); ++i) f_grid->get_column(i)->session_id_external(session_id());
    f_grid->Language(Language());
    f_grid->Adjust_Grid();
    f_grid->Init_Data();
  };
  const T_Form_Layout layout = Build_Form_Decl(*this, Whats_Decl(), O_Custom_Bar::kHeight);
  f_grid = new O_Grid(this);
  f_grid->set_name("MOBILE_GRID");
  f_grid->set_parent(this);
  f_grid->Append = '1';
  f_grid->Host = &Grid_Host();
  int order = 0;
  for (const auto& [id, kind, acaption, lcaption, width] :
       {std::tuple{"MOBILE_NO", T_Control_Type::IS_EDIT, "رقم المحمول", "Mobile Number", 180},
        std::tuple{"MOBILE_OWNER_NAME", T_Control_Type::IS_TEXT_EDIT, "الإسم", "Name", 300}}) {
    O_Column* col = f_grid->Add_column(id, kind);
    col->Caption().Assign(acaption, lcaption);
    col->Order(order++);
    col->Col_Width(width);
    col->Line_No(1);
  }
  // Runs the number check for the cell's row; setting ok to false is how it refuses the entry.
  Col("MOBILE_NO")->On_Valid = [this](O_Column&, int row, T_Logic& ok) { MOBILE_NO_Valid(row, ok); };
  // The form is at least 520 wide. The grid sits directly below the declared controls, 260 high,
  // with one margin at each side and one beneath, which is why the client height adds 260 and a
  // single margin.
  const int width = std::max(520, client_width());
  f_grid->set_bounds(kDecl_Margin, layout.Client_Height, width - 2 * kDecl_Margin, 260);
  set_client_size(width, layout.Client_Height + 260 + kDecl_Margin);
  Register_Controls();
  if (auto* ok = dynamic_cast<o_button*>(find_component("OK_Btn")))
    ok->on_click = [this](platform::Component&) { OK_BtnClick(); };
  if (auto* cancel = dynamic_cast<o_button*>(find_component("O_UserBtn1")))
    cancel->on_click = [this](platform::Component&) { O_UserBtn1Click(); };
  if (auto* save = dynamic_cast<o_button*>(find_component("Save_Btn")))
    save->on_click = [this](platform::Component&) { Save_BtnClick(); };
}

// Fills the owner's name for a number already on the list and locks it; for an unknown number the
// name stays open for typing. An empty number is accepted and clears the name. A number of up to
// 20 digits passes, while a 21st digit, a plus sign or a blank inside it is refused with the name
// left as it was.
void Tsend_whats_form::MOBILE_NO_Valid(int row, T_Logic& ok) {
  const std::string number = Trim_Text(Col("MOBILE_NO")->Get_AsText(row));
  O_Column* owner = Col("MOBILE_OWNER_NAME");
  const auto name_mode = [&](T_Control_Mode mode) {
    if (O_Cell_Info* info = owner->Get_Cell_Info(row)) info->Cell_Mode = mode;
  };
  // The lock from an earlier number is lifted first; otherwise the name would stay read-only after
  // the user changes a known number to a new one.
  name_mode(T_Control_Mode::CONTROL_IS_UNKNOWN);
  if (number.empty()) {
    owner->Set_AsText(row, "");
    return;
  }
  // The gateway takes the number as digits, the country code first.
  if (number.size() > 20 || number.find_first_not_of("0123456789") != std::string::npos) {
    Execute_Error(kNot_A_Number);
    ok = LOGIC_FALSE;
    return;
  }
  std::string name;
  if (Mobile_Owner(number, name)) {
    owner->Set_AsText(row, name);
    name_mode(T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP);
  }
}

// Adds the grid's unknown numbers to the list as one unit: either all are stored or none. Blank
// rows and numbers already listed are skipped, so pressing Save twice adds nothing new. Returns 0
// or the code of the step that failed.
T_Result Tsend_whats_form::Save_BtnClick() {
  // A number typed and not yet left is checked as the user leaves it.
  if (f_grid->force_valid_current_form_control() != LOGIC_TRUE) return kNot_A_Number;
  const std::string sid = session_id();
  T_Session_Transaction unit(sid);
  if (!unit.started()) {
    Execute_Error(unit.start_result());
    return unit.start_result();
  }
  T_Result r = 0;
  // Catches a number entered on two rows of the grid. The first row wins: its name is stored, and
  // the second row takes that name in the refresh below.
  std::vector<std::string> added;
  for (int row = 1; row <= f_grid->Row_Count() && r == 0; ++row) {
    const std::string number = Trim_Text(Col("MOBILE_NO")->Get_AsText(row));
    std::string name;
    if (number.empty() || Mobile_Owner(number, name) ||
        std::find(added.begin(), added.end(), number) != added.end())
      continue;
    name = Trim_Text(Col("MOBILE_OWNER_NAME")->Get_AsText(row));
    O_Flds rec;
    rec.Add_Text_Fld("DICT_TYPE_ID", kMobile_Dict);
    rec.Add_Text_Fld("DICT_VAL_ID", number);
    // The one typed name is stored for both languages, so Mobile_Owner finds it whichever language
    // the form uses.
    rec.Add_Text_Fld("ANAME", name);
    rec.Add_Text_Fld("LNAME", name);
    r = Add_Rec(sid, Owner_Module_Id(), "S_DICT_VAL_TBL", rec);
    added.push_back(number);
  }
  // The first failed insert ends the loop and undoes the earlier ones; Commit is reached only when
  // every insert succeeded, and its own failure is reported the same way.
  if (r != 0) unit.Rollback(r);
  const int ended = r != 0 ? r : unit.Commit();
  if (ended != 0) {
    Execute_Error(ended);
    return ended;
  }
  // The saved numbers are on the list now: their names are the list's.
  for (int row = 1; row <= f_grid->Row_Count(); ++row) {
    // The cell check is run again for its effect, reading the stored name and locking it; its
    // verdict is not used.
    T_Logic ok = LOGIC_TRUE;
    if (!Trim_Text(Col("MOBILE_NO")->Get_AsText(row)).empty()) MOBILE_NO_Valid(row, ok);
  }
  f_grid->invalidate();
  return 0;
}

// The callers use the result without a null test, so the id must be one of the columns added in
// the constructor.
O_Column* Tsend_whats_form::Col(std::string_view id) const { return f_grid->get_column_by_id(id); }

// The handler is set after the base class has applied its defaults, so this one stands.
void Tsend_whats_form::Set_Form_Defaults() {
  O_PForm::Set_Form_Defaults();
  OnDoIt([this](platform::Component&) { OK_BtnClick(); });
}

// Keeps each path once, in the order first added, because every entry in the list becomes a
// message of its own. Paths are compared as plain text.
void Tsend_whats_form::attatched_file_name(const std::string& file) {
  if (std::find(f_file_list.begin(), f_file_list.end(), file) == f_file_list.end()) f_file_list.push_back(file);
}

// False covers both a number not on the list and a read that failed, and leaves name untouched.
// True can come with an empty name, so callers must go by the result and not by the text.
bool Tsend_whats_form::Mobile_Owner(const std::string& number, std::string& name) const {
  O_Flds key;
  key.Add_Text_Fld("DICT_TYPE_ID", kMobile_Dict);
  key.Add_Text_Fld("DICT_VAL_ID", number);
  O_Flds row;
  if (Read_Rec(session_id(), "S_DICT_VAL_TBL", &key, "", &row) != 0) return false;
  name = Trim_Text(row.get_text(Language() == T_Language::ARABIC ? "ANAME" : "LNAME"));
  return true;
}

// Joins the filled rows with commas, for example "20100,20101", a form Send_Whats_Message passes
// on unchanged. Blank rows leave no empty entry.
std::string Tsend_whats_form::Numbers() const {
  std::string numbers;
  for (int row = 1; row <= f_grid->Row_Count(); ++row) {
    const std::string number = Trim_Text(Col("MOBILE_NO")->Get_AsText(row));
    if (number.empty()) continue;
    if (!numbers.empty()) numbers += ",";
    numbers += number;
  }
  return numbers;
}

// The order matters: a refused cell or a failed save returns early, with nothing sent and the form
// still open for correction. Past that point the form closes with mrOk whatever the sending
// returned, and the result goes back to the caller.
T_Result Tsend_whats_form::OK_BtnClick() {
  // A number typed and not yet left is checked as the user leaves it.
  if (f_grid->force_valid_current_form_control() != LOGIC_TRUE) return 0;
  if (auto* save = dynamic_cast<O_Control*>(Get_Control("SAVE_WITH_OK")); save && save->AsLogic() == LOGIC_TRUE)
    if (const T_Result saved = Save_BtnClick(); saved != 0) return saved;
  const std::string numbers = Numbers();
  T_Result sent = 0;
  if (!numbers.empty()) {
    sent = Send_Whats_Files(session_id(), numbers, message_text, f_file_list);
    // The gateway's reason is in the error log: the user is told whether the message went.
    if (sent != 0)
      Execute_Error(sent);
    else
      show_message("تم الإرسال", "Sent");
  }
  OK_Close = LOGIC_TRUE;
  set_modal_result(platform::mrOk);
  close();
  return sent;
}

// Cancel sends nothing, but numbers already stored with the Save button stay on the list, since
// that save was committed on its own.
void Tsend_whats_form::O_UserBtn1Click() {
  OK_Close = LOGIC_FALSE;
  set_modal_result(platform::mrCancel);
  close();
}

// Session and language are set before Start_Form because the start handler copies them into the
// grid and its columns. The text and files are needed only when OK is pressed, so setting them
// before show_modal is early enough.
void Show_Send_Whats_Form(const std::string& session_id, T_Language language, const std::string& message_text,
                          const std::vector<std::string>& files) {
  Tsend_whats_form form(&platform::Application::instance());
  form.session_id(session_id);
  form.Complete_Creation();
  form.set_full_permission();
  form.Language(language);
  form.Start_Form(&form);
  form.message_text = message_text;
  form.file_list(files);
  form.show_modal();
}

}  // namespace zyl
