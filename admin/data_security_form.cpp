/*
 * Two forms edit the same kind of access list from opposite sides: the first takes a user or group
 * and lists its codes, the second takes a code and checks the users listed for it. In both,
 * f_dict_ids runs parallel to the dictionary combo, whose index picks the id. Start_Form fills
 * that list and then refreshes the language, which refills the combo from it. Choosing a
 * dictionary, leaving the id box and saving all work on the id found this way.
 */
#include "admin/data_security_form.h"

#include <algorithm>

#include "admin/data_security.h"
#include "admin/dict_choice.h"
#include "admin/security_admin.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "dictionary/system_services.h"
#include "forms/form_props.h"
#include "foundation/basic_session.h"
#include "foundation/globals.h"
#include "foundation/text.h"
#include "grids/column.h"
#include "grids/custom_grid.h"
#include "platform/ui/buttons.h"
#include "platform/ui/edits.h"
#include "platform/ui/lists.h"
#include "platform/ui/misc_controls.h"

namespace zyl {

namespace {

constexpr int kData_Sec_Width = 520;

}  // namespace

// Builds the controls from top to bottom and ends with Take_Language, which writes to the radio
// group, the combo, the caption, the button and the grid and so needs all of them created.
TDict_Data_User_Security_Form::TDict_Data_User_Security_Form(platform::Component* owner) : o_preForm(owner) {
  set_name("DICT_DATA_USER_SECURITY_FORM");
  auto* prop = new O_PREFrmProp(this);
  prop->Id("DICT_DATA_SECURITY_FORM");
  System_Form(LOGIC_TRUE);
  Title().Assign("سرية عناصر البيانات للمستخدم", "Objects Data Security For User");
  f_sec_type = new platform::RadioGroup(this);
  f_sec_type->set_name("SEC_TYPE");
  f_sec_type->set_parent(this);
  f_sec_type->set_columns(2);
  f_sec_type->set_bounds(8, 4, 200, 44);
  // An id typed for a user means nothing for a group, so a click on the type drops both the listed
  // codes and the typed id.
  f_sec_type->on_click = [this](platform::Component&) {
    Clear_List_Grid(*f_grid);
    f_user->set_text_silently("");
  };
  f_user = new platform::Edit(this);
  f_user->set_name("USER_CTRL");
  f_user->set_parent(this);
  f_user->set_bounds(216, 16, 120, 24);
  // The exit is allowed even after a failed load: the error is shown, but the focus is not held in
  // the box.
  f_user->on_exit = [this](platform::Component&, bool& allow) {
    const T_Result r = Load_Codes();
    if (r != 0) Execute_Error(r);
    allow = true;
  };
  f_dicts = new platform::ComboBox(this);
  f_dicts->set_name("DICT_NAME");
  f_dicts->set_parent(this);
  f_dicts->set_bounds(344, 16, kData_Sec_Width - 352, 24);
  // The caption depends on the chosen dictionary's access type, so the texts are refreshed along
  // with the codes.
  f_dicts->on_change = [this](platform::Component&) {
    Take_Language();
    Load_Codes();
  };
  f_caption = new platform::Label(this);
  f_caption->set_name("GRID_CAPTION");
  f_caption->set_parent(this);
  f_caption->set_bounds(8, 52, kData_Sec_Width - 16, 20);
  f_grid = new O_Admin_List_Grid(this);
  f_grid->set_name("OBJ_ACCESS_GRID");
  f_grid->ID("OBJ_ACCESS_GRID");
  f_grid->set_parent(this);
  f_grid->set_bounds(8, 74, kData_Sec_Width - 16, 240);
  O_Column* code = f_grid->Add_column("ID_CODE", T_Control_Type::IS_TEXT_EDIT);
  code->Caption().Assign("الكود", "Code");
  code->Order(1);
  code->Col_Width(200);
  code->Single_Value(LOGIC_TRUE);
  f_grid->Adjust_Grid();
  f_grid->Height_In_Rows(10);
  Make_List_Grid(*f_grid);
  f_process = Add_Process_Button_Under(*this, *f_grid, kData_Sec_Width, [this](platform::Component&) { Process(); });
  Register_Controls();
  Take_Language();
}

// Fix_Dictionary has to be called before this, because the fixed id is read here and becomes the
// only entry. When the choice is free, the combo is enabled only for two or more dictionaries.
void TDict_Data_User_Security_Form::Start_Form(platform::Component* sender) {
  o_preForm::Start_Form(sender);
  f_dict_ids.clear();
  if (!f_fixed_dict.empty()) {
    f_dict_ids.push_back(f_fixed_dict);
  } else {
    f_dict_ids = Main_Module_Dict_Ids(session_id(), {T_Dict_Status::dtBasic, T_Dict_Status::dtVoucher});
  }
  f_dicts->set_enabled(f_fixed_dict.empty() && f_dict_ids.size() > 1);
  // Drops the index left by an earlier start, which could point at a different dictionary in the
  // new list.
  f_dicts->set_item_index(-1);
  Take_Language();
}

// Turns the combo's position into an id. No selection (-1) or an index past the list gives an
// empty string, which Load_Codes takes as nothing to read.
std::string TDict_Data_User_Security_Form::Dict_Id() const {
  const int i = f_dicts->item_index();
  return i >= 0 && i < static_cast<int>(f_dict_ids.size()) ? f_dict_ids[static_cast<std::size_t>(i)] : std::string();
}

// Serves both a language change and a change of dictionary. The radio group's index is read before
// its items are replaced and restored afterwards; no selection (-1) becomes 0, the user.
void TDict_Data_User_Security_Form::Take_Language() {
  const bool arabic = Language() == T_Language::ARABIC;
  const int type = f_sec_type->item_index();
  f_sec_type->set_text(arabic ? "النوع" : "Sec. Type");
  f_sec_type->set_items(arabic ? std::vector<std::string>{"مستخدم", "مجموعة"}
                               : std::vector<std::string>{"User", "Group"});
  f_sec_type->set_item_index(type < 0 ? 0 : type);
  f_process->set_text(arabic ? "تشغيل" : "PROCESS");
  // This handler has to stay in step with the on_change set in the constructor: both refresh the
  // caption and then the codes.
  Fill_Dict_Combo(*f_dicts, f_dict_ids, session_id(), arabic, [this](platform::Component&) {
    Take_Language();
    Load_Codes();
  });
  const O_Dict* dict = Dict_Id().empty() ? nullptr : get_session_dict(session_id(), Dict_Id());
  // Without a dictionary, or when the session does not know it, the caption falls back to the "not
  // accessed" wording.
  const bool only = dict != nullptr && dict->User_Secured_Access_Type == 1;
  f_caption->set_text(only ? (arabic ? "أكواد مسموح بإستخدمها فقط " : "Codes Can only Accessed")
                           : (arabic ? "أكواد غير مسموح بإستخدامها " : "Codes Can not be Accessed"));
  f_grid->Language(Language());
}

// Clears the grid first, so an incomplete choice or a failed read leaves it empty. While the id or
// the dictionary is missing it answers 0 without reading. Radio index 1 stands for a group.
T_Result TDict_Data_User_Security_Form::Load_Codes() {
  Clear_List_Grid(*f_grid);
  const std::string id = Trim_Text(f_user->text());
  if (id.empty() || Dict_Id().empty()) return 0;
  T_Strings codes;
  const T_Result r = Load_Principal_Codes(session_id(), "", Dict_Id(), f_sec_type->item_index() == 1, id, codes);
  for (const std::string& c : codes) {
    const int row = Next_List_Row(*f_grid);
    f_grid->astext("ID_CODE", row, c);
  }
  return r;
}

// Collects the non-blank codes from the grid, whose rows count from 1, and hands over the whole
// list. Since the save replaces what is stored, an empty grid removes the principal's rows. The
// user sees -2001 for a success, while the caller gets the service's 0.
T_Result TDict_Data_User_Security_Form::Process() {
  T_Strings codes;
  for (int r = 1; r <= f_grid->Row_Count(); ++r)
    if (const std::string c = Trim_Text(f_grid->astext("ID_CODE", r)); !c.empty()) codes.push_back(c);
  const T_Result r = Save_Principal_Codes(session_id(), "", O_Main_Data().main_module_id, Dict_Id(),
                                          f_sec_type->item_index() == 1, Trim_Text(f_user->text()), codes);
  Execute_Error(r == 0 ? -2001 : r);
  return r;
}

}  // namespace zyl

namespace zyl {

namespace {

constexpr int kDict_Sec_Top = 72;  // the dictionary and code rows above the list

}  // namespace

TDict_Data_Security_Form::TDict_Data_Security_Form(platform::Component* owner) : TData_Security_Form(owner) {
  set_name("DICT_DATA_SECURITY_FORM");
  if (auto* prop = dynamic_cast<O_PREFrmProp*>(Form_Prop())) prop->Id("DICT_DATA_SECURITY_FORM");
  // The list and its buttons move down under the two rows.
  std::vector<platform::Control*> children;
  // Collected before the new controls get their parent, so only the inherited controls move: one
  // at top 10 goes to 82. The same list gives the form's new height further down.
  for (int i = 0; i < control_count(); ++i) children.push_back(control(i));
  for (platform::Control* c : children) c->set_top(c->top() + kDict_Sec_Top);
  f_dicts = new platform::ComboBox(this);
  f_dicts->set_name("DICT_NAME");
  f_dicts->set_parent(this);
  f_dicts->set_bounds(8, 8, 300, 24);
  f_dicts->on_change = [this](platform::Component&) { Dict_NameChangeValue(); };
  f_code_label = new platform::Label(this);
  f_code_label->set_name("ID_CTRL_LBL");
  f_code_label->set_parent(this);
  f_code_label->set_bounds(8, 44, 100, 20);
  f_code = new platform::Edit(this);
  f_code->set_name("ID_CTRL");
  f_code->set_parent(this);
  f_code->set_bounds(112, 40, 196, 24);
  // Compared with the last validated code, so that leaving the box unchanged does not reload the
  // list and undo checks made by hand.
  f_code->on_exit = [this](platform::Component&, bool& allow) {
    if (Trim_Text(f_code->text()) != f_data_code) ID_CTRLValidate();
    allow = true;
  };
  f_process = new platform::PushButton(this);
  f_process->set_name("SYS_BTN_PROCESS");
  f_process->set_parent(this);
  f_process->set_bounds(320, 8, 130, 26);
  f_process->on_click = [this](platform::Component&) { O_PFrmProp1DoIt(); };
  // The list's own save goes through the same check.
  if (auto* save = dynamic_cast<platform::PushButton*>(find_component("Save_Btn")))
    save->on_click = [this](platform::Component&) { O_PFrmProp1DoIt(); };
  // Finds the lowest edge among the moved controls: if it is at 300, the client height becomes
  // 308.
  int bottom = 0;
  for (platform::Control* c : children) bottom = std::max(bottom, c->top() + c->height());
  set_client_size(client_width(), bottom + 8);
  Register_Controls();
  Take_Dict_Language();
}

// The ids have to be in place before Take_Dict_Language fills the combo, and the combo before
// Dict_NameChangeValue reads its selection.
void TDict_Data_Security_Form::Start_Form(platform::Component* sender) {
  TData_Security_Form::Start_Form(sender);
  f_dict_ids = Main_Module_Dict_Ids(session_id(), {T_Dict_Status::dtBasic, T_Dict_Status::dtVoucher});
  f_dicts->set_enabled(f_dict_ids.size() > 1);
  Take_Dict_Language();
  Dict_NameChangeValue();
}

std::string TDict_Data_Security_Form::Dict_Id() const {
  const int i = f_dicts->item_index();
  return i >= 0 && i < static_cast<int>(f_dict_ids.size()) ? f_dict_ids[static_cast<std::size_t>(i)] : std::string();
}

// Empties the remembered code together with the box, so leaving the blank box later compares equal
// and starts no validation. Every user in the grid is unchecked, since the checks belonged to the
// earlier dictionary and code.
void TDict_Data_Security_Form::Dict_NameChangeValue() {
  f_data_dict = Dict_Id();
  f_data_code.clear();
  f_code->set_text_silently("");
  for (int r = 1; r <= User_Access_Grid()->Row_Count(); ++r)
    if (const std::string user = Trim_Text(User_Access_Grid()->astext("USER_ID", r)); !user.empty())
      Check_User(user, false);
  set_form_data_sec_type();
}

// Remembers the trimmed code and unchecks everyone before Load_Access, so checks of the previous
// code do not carry over. With the code or the dictionary blank it stops there and answers 0.
T_Result TDict_Data_Security_Form::ID_CTRLValidate() {
  f_data_code = Trim_Text(f_code->text());
  for (int r = 1; r <= User_Access_Grid()->Row_Count(); ++r)
    if (const std::string user = Trim_Text(User_Access_Grid()->astext("USER_ID", r)); !user.empty())
      Check_User(user, false);
  if (f_data_code.empty() || f_data_dict.empty()) return 0;
  const T_Result r = Load_Access();
  if (r != 0) Execute_Error(r);
  return r;
}

T_Result TDict_Data_Security_Form::O_PFrmProp1DoIt() {
  // A code typed but not yet validated is validated now, so that f_data_code agrees with the box
  // before Save_Access runs.
  if (Trim_Text(f_code->text()) != f_data_code) ID_CTRLValidate();
  T_Result r = check_admin_form(session_id());
  if (r == 0) r = Save_Access();
  Execute_Error(r == 0 ? -2001 : r);  // "Data is saved ."
  return r;
}

void TDict_Data_Security_Form::Language_Changed(T_Language language) {
  TData_Security_Form::Language_Changed(language);
  Take_Dict_Language();
}

void TDict_Data_Security_Form::Take_Dict_Language() {
  if (f_dicts == nullptr) return;  // still being built
  const bool arabic = Language() == T_Language::ARABIC;
  Fill_Dict_Combo(*f_dicts, f_dict_ids, session_id(), arabic,
                  [this](platform::Component&) { Dict_NameChangeValue(); });
  f_code_label->set_text(arabic ? "الكود" : "Code");
  f_process->set_text(arabic ? "تشغيل" : "PROCESS");
}

}  // namespace zyl
