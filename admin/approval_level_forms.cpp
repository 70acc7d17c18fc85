/*
 * Three forms that edit approval levels in a list grid: per dictionary by user, per dictionary by
 * group, and per user by dictionary. In the first two, the combo position selects an id from a
 * parallel list, choosing a dictionary reloads the grid, and the process button collects the
 * filled rows and saves them as one list. They need Start_Form before use, since the dictionaries
 * are read from the session there. The third form neither lists dictionaries nor saves: its owner
 * calls Load to fill the grid and Levels to take the rows back.
 */
#include "admin/approval_level_forms.h"

#include "admin/approval_levels.h"
#include "admin/dict_choice.h"
#include "database/records.h"
#include "dictionary/code_lookups.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "dictionary/login.h"
#include "dictionary/system_services.h"
#include "dictionary/users.h"
#include "forms/form_props.h"
#include "foundation/basic_session.h"
#include "foundation/globals.h"
#include "foundation/text.h"
#include "grids/column.h"
#include "grids/custom_grid.h"
#include "platform/ui/buttons.h"
#include "platform/ui/lists.h"

namespace zyl {

namespace {

// Used both for the first layout and for mirroring the controls in Take_Language, so the two stay
// in step.
constexpr int kLevels_Width = 520;

// The approval types in the combo's order.
constexpr t_dict_approve_type kApprove_Types[] = {t_dict_approve_type::datNone, t_dict_approve_type::datApprove,
                                                  t_dict_approve_type::datTransOn, t_dict_approve_type::datTransOff};

// The voucher dictionaries of the main module whose documents are approved under their own levels: a
// voucher type's own dictionary is not offered (its documents take the main dictionary's levels).
std::vector<std::string> Approving_Dict_Ids(std::string_view session_id) {
  // Only the listed id is trimmed and upper-cased for the comparison, so the match relies on
  // Approving_Dict_Id answering in that form. The id is kept as it was listed.
  std::vector<std::string> ids;
  for (std::string& id : Main_Module_Dict_Ids(session_id, {T_Dict_Status::dtVoucher}))
    if (Approving_Dict_Id(session_id, id) == Trim_Upper(id)) ids.push_back(std::move(id));
  return ids;
}

}  // namespace

// Builds the controls only. The dictionary list is still empty when Take_Language runs at the end,
// so the combo gets its entries later, in Start_Form.
TDict_Users_Level_Form::TDict_Users_Level_Form(platform::Component* owner) : o_preForm(owner) {
  set_name("DICT_USERS_LEVEL_FORM");
  auto* prop = new O_PREFrmProp(this);
  prop->Id("DICT_USERS_LEVEL_FORM");
  System_Form(LOGIC_TRUE);
  Title().Assign("تعريف مستويات الإعتماد", "Dict Users Approve Levels");
  f_dicts = new platform::ComboBox(this);
  f_dicts->set_name("DICT_NAME");
  f_dicts->set_parent(this);
  f_dicts->set_bounds(8, 8, 250, 24);
  f_dicts->on_change = [this](platform::Component&) { DICT_NAMEChangeValue(); };
  f_type = new platform::ComboBox(this);
  f_type->set_name("DICT_APPROVE_TYPE");
  f_type->set_parent(this);
  // The dictionary combo ends at 258, so this one starts at 266 and is 246 wide, ending 8 pixels
  // short of the form's 520.
  f_type->set_bounds(266, 8, kLevels_Width - 274, 24);
  f_grid = new O_Admin_List_Grid(this);
  f_grid->set_name("USER_GRID");
  f_grid->ID("USER_GRID");
  f_grid->set_parent(this);
  f_grid->set_bounds(8, 40, kLevels_Width - 16, 240);
  struct T_Col {
    const char* Id;
    const char* ACaption;
    const char* LCaption;
    int Width;
  };
  int order = 1;
  for (const T_Col& c : {T_Col{"USER_ID", "رقم المستخدم", "User ID", 120}, T_Col{"USER_NAME", "إسم المستخدم", "User Name", 220},
                         T_Col{"CLOSE_LEVEL", "مستوى الإعتماد", "Approval Level", 120}}) {
    O_Column* col = f_grid->Add_column(c.Id, T_Control_Type::IS_TEXT_EDIT);
    col->Caption().Assign(c.ACaption, c.LCaption);
    col->Order(order++);
    col->Col_Width(c.Width);
    col->Single_Value(LOGIC_TRUE);
  }
  // The name is derived from the user id and is not read back when saving, so it is shown but not
  // edited.
  f_grid->get_column_by_id("USER_NAME")->Start_Mode(T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP);
  // A user typed into a row is named as one read with the levels is.
  f_grid->get_column_by_id("USER_ID")->On_Valid = [this](O_Column&, int row, T_Logic&) { Show_User_Name(row); };
  f_grid->Adjust_Grid();
  f_grid->Height_In_Rows(10);
  Make_List_Grid(*f_grid);
  f_process = Add_Process_Button_Under(*this, *f_grid, kLevels_Width, [this](platform::Component&) { O_PFrmProp1DoIt(); });
  Register_Controls();
  Take_Language();
}

// The order matters: the ids are read for the session, Take_Language fills the combo from them,
// and only then can the levels of the selected dictionary be loaded.
void TDict_Users_Level_Form::Start_Form(platform::Component* sender) {
  o_preForm::Start_Form(sender);
  f_dict_ids = Approving_Dict_Ids(session_id());
  // With one dictionary or none there is nothing to choose.
  f_dicts->set_enabled(f_dict_ids.size() > 1);
  Take_Language();
  DICT_NAMEChangeValue();
}

std::string TDict_Users_Level_Form::Dict_Id() const {
  const int i = f_dicts->item_index();
  // The combo's items and f_dict_ids share their positions. No selection (a negative index) or an
  // index past the list gives an empty id, which callers treat as no dictionary.
  return i >= 0 && i < static_cast<int>(f_dict_ids.size()) ? f_dict_ids[static_cast<std::size_t>(i)] : std::string();
}

T_Result TDict_Users_Level_Form::DICT_NAMEChangeValue() {
  // Cleared before the checks, so an empty selection or a failed load leaves no rows of the
  // previous dictionary on screen, where they could be saved under the new one.
  Clear_List_Grid(*f_grid);
  const std::string dict_id = Dict_Id();
  if (dict_id.empty()) return 0;
  const O_Dict* dict = get_session_dict(session_id(), dict_id);
  // The position in kApprove_Types is also the combo position: datTransOn selects item 2. An
  // unknown dictionary or an unlisted type falls back to 0, no approval.
  int type = 0;
  for (int i = 0; i < 4; ++i)
    if (dict != nullptr && dict->approve_type == kApprove_Types[i]) type = i;
  f_type->set_item_index(type);
  std::vector<T_User_Level> rows;
  const T_Result r = Load_Dict_User_Levels(session_id(), dict_id, rows);
  // The approval type is already shown by now; only the rows are missing after a failure.
  if (r != 0) {
    Execute_Error(r);
    return r;
  }
  for (const T_User_Level& level : rows) {
    const int row = Next_List_Row(*f_grid);
    f_grid->astext("USER_ID", row, level.user_id);
    Show_User_Name(row);
    f_grid->astext("CLOSE_LEVEL", row, level.level);
  }
  return 0;
}

// Fills the name from the row's user id in the form's language. It runs on loading, on a typed id
// and on a language change; an empty id blanks the name, so no old name stays beside a removed
// user.
void TDict_Users_Level_Form::Show_User_Name(int row) {
  std::string aname, lname;
  if (const std::string user = Trim_Text(f_grid->astext("USER_ID", row)); !user.empty())
    get_code_names(session_id(), "S_USER", user, aname, lname);
  f_grid->astext("USER_NAME", row, Trim_Text(Language() == T_Language::ARABIC ? aname : lname));
}

T_Result TDict_Users_Level_Form::O_PFrmProp1DoIt() {
  std::vector<T_User_Level> rows;
  // Grid rows count from 1. A row without a user id is skipped, so blanking the id leaves that
  // user out of the saved list; a user entered twice is handed on twice.
  for (int r = 1; r <= f_grid->Row_Count(); ++r) {
    const std::string user = Trim_Text(f_grid->astext("USER_ID", r));
    if (user.empty()) continue;
    rows.push_back({.user_id = user, .level = Trim_Text(f_grid->astext("CLOSE_LEVEL", r)), .approve_type = "L"});
  }
  const int type = f_type->item_index();
  // The combo position is turned back into a type. An index outside 0 to 3, such as -1 for no
  // selection, is saved as datNone.
  const T_Result r = Save_Dict_User_Levels(session_id(), O_Main_Data().main_module_id, Dict_Id(), rows,
                                           kApprove_Types[type < 0 || type > 3 ? 0 : type]);
  // The message call also reports success, under its own number, while the method still returns 0
  // in that case.
  Execute_Error(r == 0 ? -2001 : r);  // "Data is saved ."
  return r;
}

void TDict_Users_Level_Form::Take_Language() {
  const bool arabic = Language() == T_Language::ARABIC;
  Fill_Dict_Combo(*f_dicts, f_dict_ids, session_id(), arabic,
                  [this](platform::Component&) { DICT_NAMEChangeValue(); });
  // Replacing the items may lose the selection, so the index is kept and set again below. The
  // texts in both languages must follow the order of kApprove_Types, as the index alone carries
  // the meaning.
  const int type = f_type->item_index();
  f_type->set_items(arabic ? std::vector<std::string>{"بدون إعتماد", "مستوى السماحية", "إختياري مع العنصر - يعمل",
                                                      "إختياري مع العنصر - موقوف"}
                           : std::vector<std::string>{"No Approval", "Approve by Level", "Approve in Trans. (On)",
                                                      "Approve in Trans. (Off)"});
  f_type->set_item_index(type);
  f_grid->Language(Language());
  // The names were fetched in one language, so those already in the grid are looked up again.
  for (int row = 1; row <= f_grid->Row_Count(); ++row) Show_User_Name(row);
  f_process->set_text(arabic ? "تشغيل" : "PROCESS");
  // Arabic reads from the right: the dictionary first from the right.
  const bool rtl = right2left();
  // Mirrored, the dictionary combo starts at 520 - 8 - 250 = 262 and the type combo takes 8 to
  // 254, which keeps the 8 pixel gap. The button's 130 here has to match its real width.
  f_dicts->set_left(rtl ? kLevels_Width - 8 - 250 : 8);
  f_type->set_left(rtl ? 8 : 266);
  f_process->set_left(rtl ? kLevels_Width - 8 - 130 : 8);
}

// ---------------------------------------------------------------------------------------------
// TO_Dict_GRP_Level_Form

TO_Dict_GRP_Level_Form::TO_Dict_GRP_Level_Form(platform::Component* owner) : o_preForm(owner) {
  // Same frame as the user form, but without an approval type combo: this form neither shows nor
  // saves the type. The column captions are not set here but in Take_Language, which looks the
  // columns up by id and so must run after they are added.
  set_name("O_DICT_GRP_LEVEL_FORM");
  auto* prop = new O_PREFrmProp(this);
  prop->Id("O_DICT_GRP_LEVEL_FORM");
  System_Form(LOGIC_TRUE);
  Title().Assign("مستويات إعتماد المجموعات", "Dict Grp Approve Levels");
  // The same 700 is written out again in Take_Language for the mirrored positions; change both
  // together.
  constexpr int kWidth = 700;
  f_dicts = new platform::ComboBox(this);
  f_dicts->set_name("DICT_NAME");
  f_dicts->set_parent(this);
  f_dicts->set_bounds(8, 8, 250, 24);
  f_dicts->on_change = [this](platform::Component&) { Dict_NameValidate(); };
  f_grid = new O_Admin_List_Grid(this);
  f_grid->set_name("USER_GRID");
  f_grid->ID("USER_GRID");
  f_grid->set_parent(this);
  f_grid->set_bounds(8, 40, kWidth - 16, 240);
  struct T_Col {
    const char* Id;
    int Width;
  };
  int order = 1;
  for (const T_Col& c : {T_Col{"S_APPROVE_GRP", 100}, T_Col{"S_APPROVE_GRP_NAME", 180}, T_Col{"CLOSE_LEVEL", 100},
                         T_Col{"S_DICT_OBJ_GRP", 100}, T_Col{"S_DICT_OBJ_GRP_NAME", 180}}) {
    O_Column* col = f_grid->Add_column(c.Id, T_Control_Type::IS_TEXT_EDIT);
    col->Order(order++);
    col->Col_Width(c.Width);
    col->Single_Value(LOGIC_TRUE);
  }
  // Both names are looked up from the ids beside them and are not saved.
  for (const char* id : {"S_APPROVE_GRP_NAME", "S_DICT_OBJ_GRP_NAME"})
    f_grid->get_column_by_id(id)->Start_Mode(T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP);
  f_grid->Adjust_Grid();
  f_grid->Height_In_Rows(10);
  Make_List_Grid(*f_grid);
  f_process = Add_Process_Button_Under(*this, *f_grid, kWidth, [this](platform::Component&) { O_PFrmProp1DoIt(); });
  Register_Controls();
  Take_Language();
}

void TO_Dict_GRP_Level_Form::Start_Form(platform::Component* sender) {
  o_preForm::Start_Form(sender);
  f_dict_ids = Approving_Dict_Ids(session_id());
  f_dicts->set_enabled(f_dict_ids.size() > 1);
  Take_Language();
  // Comes last, because loading fetches the group names in the language that is set at that
  // moment.
  Dict_NameValidate();
}

std::string TO_Dict_GRP_Level_Form::Dict_Id() const {
  const int i = f_dicts->item_index();
  return i >= 0 && i < static_cast<int>(f_dict_ids.size()) ? f_dict_ids[static_cast<std::size_t>(i)] : std::string();
}

std::string TO_Dict_GRP_Level_Form::Group_Name(std::string_view base_dict_id, std::string_view id) const {
  // An empty id is normal for a row without an object group, so it is answered without a database
  // read.
  if (Trim_Text(id).empty()) return {};
  // The key values are joined in the order of the key fields: group 5 of company 01 gives
  // "01;S_APPROVE_GRP;5". A group id is unique only together with its company and kind, which is
  // why all three are needed.
  return Trim_Text(Get_Rec_Fld_Text(session_id(), "S_OBJ_DEF_TBL", "COMP_ID;BASE_DICT_ID;BASE_DICT_VAL",
                                    Language() == T_Language::ARABIC ? "ANAME" : "LNAME",
                                    get_session_comp_id(session_id()) + ";" + std::string(base_dict_id) + ";" +
                                        Trim_Text(id)));
}

T_Result TO_Dict_GRP_Level_Form::Dict_NameValidate() {
  // Emptied first, as in the user form, so a failed load cannot leave another dictionary's groups
  // in the grid.
  Clear_List_Grid(*f_grid);
  const std::string dict_id = Dict_Id();
  if (dict_id.empty()) return 0;
  std::vector<T_Group_Level> rows;
  const T_Result r = Load_Dict_Group_Levels(session_id(), dict_id, rows);
  if (r != 0) {
    Execute_Error(r);
    return r;
  }
  for (const T_Group_Level& level : rows) {
    const int row = Next_List_Row(*f_grid);
    f_grid->astext("S_APPROVE_GRP", row, level.approve_group);
    f_grid->astext("S_APPROVE_GRP_NAME", row, Group_Name("S_APPROVE_GRP", level.approve_group));
    f_grid->astext("CLOSE_LEVEL", row, level.level);
    f_grid->astext("S_DICT_OBJ_GRP", row, level.object_group);
    f_grid->astext("S_DICT_OBJ_GRP_NAME", row, Group_Name("S_DICT_OBJ_GRP", level.object_group));
  }
  return 0;
}

T_Result TO_Dict_GRP_Level_Form::O_PFrmProp1DoIt() {
  std::vector<T_Group_Level> rows;
  for (int r = 1; r <= f_grid->Row_Count(); ++r) {
    const std::string group = Trim_Text(f_grid->astext("S_APPROVE_GRP", r));
    // The approval group decides whether a row counts. A row that has only a level or an object
    // group is dropped, while an approval group with an empty object group is kept and saved that
    // way.
    if (group.empty()) continue;
    rows.push_back({.approve_group = group,
                    .level = Trim_Text(f_grid->astext("CLOSE_LEVEL", r)),
                    .object_group = Trim_Text(f_grid->astext("S_DICT_OBJ_GRP", r))});
  }
  const T_Result r = Save_Dict_Group_Levels(session_id(), Dict_Id(), rows);
  Execute_Error(r == 0 ? -2001 : r);  // "Data is saved ."
  return r;
}

void TO_Dict_GRP_Level_Form::Take_Language() {
  const bool arabic = Language() == T_Language::ARABIC;
  Fill_Dict_Combo(*f_dicts, f_dict_ids, session_id(), arabic, [this](platform::Component&) { Dict_NameValidate(); });
  const struct {
    const char* id;
    const char* acaption;
    const char* lcaption;
  } captions[] = {{"S_APPROVE_GRP", "رقم مجموعة الإعتماد", "Group ID"},
                  {"S_APPROVE_GRP_NAME", "إسم مجموعة الإعتماد", "Approve Grp name"},
                  {"CLOSE_LEVEL", "مستوى الإعتماد", "Approval Level"},
                  {"S_DICT_OBJ_GRP", "رقم مجموعة العناصر", "Objects Grp. ID"},
                  {"S_DICT_OBJ_GRP_NAME", "إسم مجموعة العناصر", "Objects Grp. Name"}};
  for (const auto& c : captions) f_grid->get_column_by_id(c.id)->Caption().Assign(c.acaption, c.lcaption);
  f_grid->Language(Language());
  f_process->set_text(arabic ? "تشغيل" : "PROCESS");
  const bool rtl = right2left();
  // Mirrored positions within the 700 width: the combo, 250 wide, goes to 442 and the button,
  // taken as 130 wide, to 562.
  f_dicts->set_left(rtl ? 700 - 8 - 250 : 8);
  f_process->set_left(rtl ? 700 - 8 - 130 : 8);
}

// A child window of the user form with a grid and a close button. Closing it saves nothing; the
// rows stay in the grid until the owner asks for them through Levels.
TUser_Close_Level::TUser_Close_Level(platform::Component* owner) : o_preForm(owner) {
  set_name("USER_CLOSE_LEVEL");
  auto* prop = new O_PREFrmProp(this);
  prop->Id("USER_CLOSE_LEVEL");
  prop->release_On_Close = false;  // kept by the user form, whose save writes its grid
  System_Form(LOGIC_TRUE);
  Title().Assign("مستويات الإعتماد", "User Approval Levels");
  f_grid = new O_Admin_List_Grid(this);
  f_grid->set_name("USER_LEVEL_GRID");
  f_grid->ID("USER_LEVEL_GRID");
  f_grid->set_parent(this);
  f_grid->set_bounds(8, 8, 360, 220);
  int order = 1;
  for (const char* id : {"DICT_ID_COL", "CLOSE_LEVEL"}) {
    O_Column* col = f_grid->Add_column(id, T_Control_Type::IS_TEXT_EDIT);
    col->Order(order++);
    col->Col_Width(160);
    col->Single_Value(LOGIC_TRUE);
  }
  f_grid->Adjust_Grid();
  f_grid->Height_In_Rows(9);
  Make_List_Grid(*f_grid);
  f_close = new platform::PushButton(this);
  f_close->set_name("Close_Btn");
  f_close->set_parent(this);
  f_close->set_bounds(8, f_grid->top() + f_grid->height() + 8, 120, 26);
  // Ends a modal run by its result and closes the window otherwise; both ways leave the grid
  // contents as typed.
  f_close->on_click = [this](platform::Component&) {
    if (modal())
      set_modal_result(platform::mrOk);
    else
      close();
  };
  // The width is the 360 grid plus 8 on each side; the height is the button's 26 plus 8 below it.
  set_client_size(376, f_close->top() + 34);
  Register_Controls();
  Take_Language();
}

// Replaces the grid contents with the levels of one user in one module. Unlike the dictionary
// forms it shows no error itself: the code is returned, and the caller has to report it. The
// session must be set beforehand.
T_Result TUser_Close_Level::Load(std::string_view user_id, std::string_view module_id) {
  f_user_id = Trim_Text(user_id);
  f_module_id = std::string(module_id);
  Clear_List_Grid(*f_grid);
  std::vector<T_Dict_Level> rows;
  const T_Result r = Load_User_Dict_Levels(session_id(), module_id, f_user_id, rows);
  for (const T_Dict_Level& level : rows) {
    const int row = Next_List_Row(*f_grid);
    f_grid->astext("DICT_ID_COL", row, level.dict_id);
    f_grid->astext("CLOSE_LEVEL", row, level.level);
  }
  return r;
}

// Gives the rows as they now stand, edits included. Dictionary ids are upper-cased, so " abc "
// comes back as "ABC"; rows without one are skipped, but an empty level is passed on for the
// caller to judge.
std::vector<T_Dict_Level> TUser_Close_Level::Levels() const {
  std::vector<T_Dict_Level> rows;
  for (int r = 1; r <= f_grid->Row_Count(); ++r)
    if (const std::string dict = Trim_Upper(f_grid->astext("DICT_ID_COL", r)); !dict.empty())
      rows.push_back({.dict_id = dict, .level = Trim_Text(f_grid->astext("CLOSE_LEVEL", r))});
  return rows;
}

void TUser_Close_Level::Take_Language() {
  const bool arabic = Language() == T_Language::ARABIC;
  f_grid->get_column_by_id("DICT_ID_COL")->Caption().Assign("العناصر", "Dictionaries");
  f_grid->get_column_by_id("CLOSE_LEVEL")->Caption().Assign("مستوى الإعتماد", "Approval Level");
  // The captions hold both languages and the grid picks one by this setting, whereas the button
  // takes a single text and has to be given the right one.
  f_grid->Language(Language());
  f_close->set_text(arabic ? "إ&غلاق" : "&Close");
}

}  // namespace zyl
