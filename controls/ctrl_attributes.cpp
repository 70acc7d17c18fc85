/*
 * Keeps administrators' adjustments to a form's controls (captions, mode, default value, width,
 * logging) as table rows, and applies such a row to a live control. A row is identified by
 * company, form, control and user, with a blank user turned into All_Users_Id. The dialog reads
 * one row when a user id passes validation and saves it through Save_Ctrl_Attr, while
 * Save_Form_Ctrl_Attrs replaces the rows of one form and user in a transaction. Both writers set
 * CHANGED, the mark by which Read_Form_Ctrl_Attrs picks its rows.
 */
#include "controls/ctrl_attributes.h"

#include "controls/choice_controls.h"
#include "controls/custom_control.h"
#include "controls/form_services.h"
#include "controls/pre_edit.h"
#include "database/fields.h"
#include "database/records.h"
#include "database/query.h"
#include "database/sessions.h"
#include "database/sql_text.h"
#include "database/table_registry.h"
#include "dictionary/admin_rights.h"
#include "dictionary/dict_lists.h"
#include "foundation/basic_session.h"
#include "foundation/globals.h"
#include "foundation/message_box.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/lists.h"

namespace zyl {

namespace {

// Expects trimmed, upper-cased text. Anything but "H" and "D", the empty text included, gives the
// edited mode, so a caller that must tell "not set" apart has to test the text itself.
T_Control_Mode Stored_Mode(const std::string& m) {
  if (m == "H") return T_Control_Mode::CONTROL_IS_ALWAYS_HIDDEN;
  if (m == "D") return T_Control_Mode::CONTROL_IS_ALWAYS_DISPLAYED;
  return T_Control_Mode::CONTROL_IS_EDITED;
}

// S_PARAM packs several named settings into one field. The result can be null, and the callers
// test it before asking for a setting.
const O_Fld* S_Param(const O_Flds& row) {
  return row.Fld_By_Name("S_PARAM");
}

// Mode items: Arabic text, Latin text, stored value.
struct Item {
  const char* atext;
  const char* ltext;
  const char* value;
};
// The position in this array is the item's index in the combo: Fill_Combo, Combo_Value and
// Combo_Select all rely on it. The array can be reordered freely, but the stored values must stay
// as they are for existing rows to be recognised.
constexpr Item kModeItems[] = {{"عادي", "Normal", ""}, {"لا يكتب", "Not Edited", "D"}, {"إخفاء", "Hidden", "H"}};
constexpr Item kSearchItems[] = {
    {"بحث عادي", "Normal Search", "SEARCH"}, {"بحث مفرد", "Single Search", "SINGLE"}, {"بدون بحث", "No Search", "NONE"}};

template <std::size_t N>
void Fill_Combo(platform::ComboBox& combo, const Item (&items)[N], T_Language language) {
  combo.clear_items();
  for (const Item& item : items) combo.add_item(language == T_Language::ARABIC ? item.atext : item.ltext);
}

// Index 2 of the mode items gives "H". With nothing chosen the index is -1 and the result is
// empty, the same text that "Normal" stores.
template <std::size_t N>
std::string Combo_Value(const platform::ComboBox& combo, const Item (&items)[N]) {
  const int i = combo.item_index();
  return i >= 0 && i < static_cast<int>(N) ? items[i].value : "";
}

template <std::size_t N>
void Combo_Select(platform::ComboBox& combo, const Item (&items)[N], const std::string& value) {
  for (std::size_t i = 0; i < N; ++i)
    if (value == items[i].value) {
      combo.set_item_index(static_cast<int>(i));
      return;
    }
  // A stored value that no item has clears the choice, so a previous selection is not left
  // standing for it.
  combo.set_item_index(-1);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Applying a row to a control

void O_CustomControl::Set_User_Attributes(const O_Flds& row) {
  F_Save2Dict_Trans = row.get_logic("SAVE2DICT_TRANS");
  const std::string acaption = row.get_text("CTRL_ACAPTION");
  // An empty caption in the row means "not changed": each language is replaced on its own, and the
  // other keeps its text.
  if (!acaption.empty()) {
    F_Forced_Cap->AText(acaption);
    Caption_Changed();
  }
  const std::string lcaption = row.get_text("CTRL_LCAPTION");
  if (!lcaption.empty()) {
    F_Forced_Cap->LText(lcaption);
    Caption_Changed();
  }
  FPrn_Order = static_cast<std::int32_t>(row.get_int("PRN_ORDER"));
  const std::string stored_mode = Trim_Upper(row.get_text("CTRL_MODE"));
  const T_Control_Mode mode = Stored_Mode(stored_mode);
  const int ctrl_width = static_cast<int>(row.get_int("CTRL_WIDTH"));
  if (ctrl_width > 0) {
    // The width is set in the second language, so that switching back mirrors with the new width
    // (a right-to-left control keeps its right edge).
    const T_Language shown = Language();
    if (shown == Get_Lang1()) {
      Language(Get_Lang2());
      set_width(ctrl_width);
      Language(shown);
    } else {
      set_width(ctrl_width);
    }
  }
  // An empty mode leaves the control's mode alone, although Stored_Mode answers "edited" for it. A
  // mode such as "X" does go through and makes the control edited.
  if (!stored_mode.empty()) {
    // When the old and the new mode are both fixed, the field is first set to edited directly, so
    // that Ctrl_Mode starts from an ordinary mode and not from the old fixed one.
    if (Is_Fixed_Mode(mode) && Is_Fixed_Mode(F_Mode)) F_Mode = T_Control_Mode::CONTROL_IS_EDITED;
    Ctrl_Mode(mode);
    // Taken from F_Mode after the call, so the mode remembered as original is the one the control
    // really has.
    F_Org_Ctrl_Mode = F_Mode;
    Init_Mode();
  }
  const std::string default_value = row.get_text("DEFAULT_VALUE");
  // A control without a dictionary entry takes the row's default even when it is empty. One with
  // an entry keeps its present default unless the row has a value its format does not count as
  // empty.
  if (F_DictID.empty() || Format().not_empty_text(default_value)) F_Default_Value = default_value;
  F_Force_Default = row.get_logic("FORCE_DEFAULT");
  // A forced default also turns off saving the control empty.
  if (F_Force_Default == LOGIC_TRUE) Save_Empty(false);
  const O_Fld* param = S_Param(row);
  // The row can switch change logging on but not off: a control that already saves its changes is
  // left as it is.
  if (F_Save_changes == LOGIC_FALSE && param && param->Get_Aslogic_from_param("S_SAVE_TRANS_LOG") == LOGIC_TRUE)
    F_Save_changes = LOGIC_TRUE;
  // Comes last, once the mode, the default and the force flag are all in place.
  Init_Data();
}

// False means the row holds no search setting, and status is then untouched. A setting that is
// present but empty returns true with an empty status.
bool Read_Search_Status(const O_Flds& row, std::string& status) {
  const O_Fld* param = S_Param(row);
  if (!param || !param->has_param("SEARCH_STATUS")) return false;
  status = Trim_Upper(param->Get_AsText_from_param("SEARCH_STATUS"));
  return true;
}

// ---------------------------------------------------------------------------------------------
// Rows

std::unique_ptr<O_Flds> Ctrl_Attr_Key(std::string_view session_id, std::string_view form_name,
                                      std::string_view ctrl_name, std::string_view user_id) {
  // Form and control names are upper-cased here, so callers may pass them in any case and still
  // reach the same row.
  auto key = std::make_unique<O_Flds>();
  key->Add_Text_Fld("COMP_ID", get_session_comp_id(session_id));
  key->Add_Text_Fld("FORM_NAME", Upper_Text(form_name));
  key->Add_Text_Fld("CTRL_NAME", Upper_Text(ctrl_name));
  key->Add_Text_Fld("USER_ID", Trim_Text(user_id).empty() ? std::string(All_Users_Id) : Trim_Text(user_id));
  return key;
}

T_Result Read_Ctrl_Attr(std::string_view session_id, const O_Flds& key, O_Flds& row) {
  return Read_Rec(session_id, Ctrl_Attr_Table, &key, "", &row);
}

T_Result Save_Ctrl_Attr(std::string_view session_id, std::string_view module_id, const O_Flds& key,
                        const T_Ctrl_Attr& values) {
  // The right is checked at the write itself, so it holds for each caller and not just for the
  // dialog, which is also guarded where it opens.
  if (!Current_User_Is_Admin(session_id)) return Err_Not_Admin;
  O_Flds data;
  data.Add_Text_Fld("CTRL_ACAPTION", values.acaption);
  data.Add_Text_Fld("CTRL_LCAPTION", values.lcaption);
  data.Add_Text_Fld("CTRL_MODE", values.mode);
  data.Add_Text_Fld("DEFAULT_VALUE", values.default_value);
  data.Add_Logic_Fld("FORCE_DEFAULT", values.force_default);
  data.Add_Logic_Fld("SAVE2DICT_TRANS", values.save2dict_trans);
  // Without this mark Read_Form_Ctrl_Attrs would pass over the row, and the next
  // Save_Form_Ctrl_Attrs for the form would delete it.
  data.Add_Logic_Fld("CHANGED", LOGIC_TRUE);
  data.put_logic_param("S_PARAM", "S_SAVE_TRANS_LOG", values.save_trans_log);
  // The search setting is kept per user only: a row for every user carries none.
  if (key.get_text("USER_ID") != All_Users_Id) data.put_text_param("S_PARAM", "SEARCH_STATUS", values.search_status);
  // USER_ID here names the user the row applies to, not the writer: the row is written without
  // the standard columns, which would put the writer's id over it.
  return Save_Rec_Where(session_id, Ctrl_Attr_Table, "", data, &key);
}

namespace {

// Indexed by the numeric value of T_Control_Type: value 12 gives "IS_COMBO". The names are stored
// as text in CTRL_TYPE, so renaming one affects rows already written.
constexpr const char* kControl_Type_Names[] = {
    "IS_NONE",         "IS_CONTROL",       "IS_DATA_CONTROL",  "IS_EDIT",        "IS_TEXT_EDIT",
    "IS_EDIT_NAME",    "IS_DATE_EDIT",     "IS_NUM_EDIT",      "IS_CHECK",       "IS_MEMO_CTRL",
    "IS_PICTURE",      "IS_RADIO",         "IS_COMBO",         "IS_LIST",        "IS_COLUMN",
    "IS_COUNTER_COLUMN", "IS_EDIT_COLUMN", "IS_TEXT_COLUMN",   "IS_NUM_COLUMN",  "IS_DATE_COLUMN",
    "IS_MEMO_COLUMN",  "IS_BTN_COLUMN",    "IS_IMAGE_COLUMN",  "IS_CHECK_COLUMN", "IS_COMBO_COLUMN",
    "IS_GAUGE_COLUMN", "IS_MAX_COLUMN",    "IS_Custom_GRID",   "IS_GRID",        "IS_SEARCH_GRID",
    "IS_QUERY_GRID",   "IS_PANEL",         "IS_BUTTON",        "IS_LABEL",       "IS_FRAME",
    "IS_GAUGE",        "IS_MENU",          "IS_PAGE"};
// Ties the 38 names to the last type, IS_PAGE, which must be 37. It catches a missing or extra
// name but not two names in the wrong order.
static_assert(std::size(kControl_Type_Names) == static_cast<std::size_t>(T_Control_Type::IS_PAGE) + 1);

// The company's rows of the form for the user as a where text (values bound as literals).
std::string Form_User_Where(std::string_view session_id, std::string_view form_name, std::string_view user_id) {
  const std::string user = Trim_Text(user_id).empty() ? std::string(All_Users_Id) : Trim_Text(user_id);
  return "COMP_ID = " + Sql_Literal(get_session_comp_id(session_id)) + " And FORM_NAME = " +
         Sql_Literal(Upper_Text(Trim_Text(form_name))) + " And USER_ID = " + Sql_Literal(user);
}

}  // namespace

std::string Control_Type_Name(T_Control_Type type) {
  const auto i = static_cast<std::size_t>(type);
  // A negative value becomes very large when cast to an unsigned size, so this one test covers
  // both ends and gives an empty name.
  return i < std::size(kControl_Type_Names) ? kControl_Type_Names[i] : std::string();
}

T_Control_Type Control_Type_Of(std::string_view name) {
  const std::string wanted = Upper_Text(Trim_Text(name));
  for (std::size_t i = 0; i < std::size(kControl_Type_Names); ++i)
    if (Upper_Text(kControl_Type_Names[i]) == wanted) return static_cast<T_Control_Type>(i);
  return T_Control_Type::IS_NONE;
}

std::vector<std::unique_ptr<O_Flds>> Read_Form_Ctrl_Attrs(std::string_view session_id, std::string_view form_name,
                                                          std::string_view user_id) {
  std::vector<std::unique_ptr<O_Flds>> rows;
  // A table that is not registered, a query that does not open and a form without rows all give
  // the same empty result, so a caller cannot tell them apart.
  if (Get_Table_Info(session_id, Ctrl_Attr_Table) == nullptr) return rows;
  std::unique_ptr<O_Query> query =
      Open_Table_Query(session_id, Ctrl_Attr_Table,
                       Form_User_Where(session_id, form_name, user_id) + " And CHANGED = " + Sql_Literal("1"), "");
  if (!query) return rows;
  for (; !query->Eof(); query->Next()) rows.push_back(query->Get_Row_Flds());
  query->Close();
  return rows;
}

T_Result Save_Form_Ctrl_Attrs(std::string_view session_id, std::string_view form_name, std::string_view user_id,
                              const std::vector<T_Ctrl_Attr_Line>& lines) {
  // Checked before the transaction starts, so a refusal has nothing to undo.
  if (const T_Result refused = check_admin_right(session_id); refused != 0) return refused;
  const std::string form = Upper_Text(Trim_Text(form_name));
  T_Session_Transaction work(session_id);
  if (!work.started()) return work.start_result();
  // The user's rows for the form are deleted and then written anew, so a control missing from
  // lines loses its row, and an empty lines removes them all.
  T_Result r = Delete_Rows(session_id, Ctrl_Attr_Table, nullptr, Form_User_Where(session_id, form, user_id));
  // Finding nothing to delete is the normal case for a first save, not an error.
  if (r == DATA_NOT_EXIST) r = 0;
  for (const T_Ctrl_Attr_Line& line : lines) {
    // The first failure stops the writing and keeps its code in r for the rollback below.
    if (r != 0) break;
    if (Trim_Text(line.name).empty()) continue;
    // The key as the readers look it up: a control by its name as it is, a menu item upper-cased
    // by the caller.
    std::unique_ptr<O_Flds> key = Ctrl_Attr_Key(session_id, form, "", user_id);
    key->Fld_By_Name("CTRL_NAME")->AsText(Trim_Text(line.name));
    O_Flds data;
    data.Add_Text_Fld("CTRL_ACAPTION", line.values.acaption);
    data.Add_Text_Fld("CTRL_LCAPTION", line.values.lcaption);
    data.Add_Text_Fld("CTRL_MODE", line.values.mode);
    data.Add_Text_Fld("DEFAULT_VALUE", line.values.default_value);
    data.Add_Logic_Fld("FORCE_DEFAULT", line.values.force_default);
    data.Add_Logic_Fld("SAVE2DICT_TRANS", line.values.save2dict_trans);
    data.Add_Logic_Fld("CHANGED", LOGIC_TRUE);
    data.Add_Num_Fld("PRN_ORDER", line.prn_order);
    data.Add_Num_Fld("CTRL_WIDTH", line.width);
    data.put_logic_param("S_PARAM", "S_SAVE_TRANS_LOG", line.values.save_trans_log);
    data.put_text_param("S_PARAM", "CTRL_TYPE", Control_Type_Name(line.type));
    // USER_ID names the user the row applies to, not the writer: no standard columns over it.
    r = Save_Rec_Where(session_id, Ctrl_Attr_Table, "", data, key.get());
  }
  if (r == 0) {
    // Also clears the form's rows that do not carry the CHANGED mark, for every user of the
    // company. NULL is tested separately because in SQL a NULL is not matched by <>.
    r = Delete_Rows(session_id, Ctrl_Attr_Table, nullptr,
                    "COMP_ID = " + Sql_Literal(get_session_comp_id(session_id)) + " And FORM_NAME = " +
                        Sql_Literal(form) + " And (CHANGED IS NULL Or CHANGED <> " + Sql_Literal("1") + ")");
    if (r == DATA_NOT_EXIST) r = 0;
  }
  if (r != 0) {
    // The rollback brings the deleted rows back, so a failed save leaves the earlier settings in
    // force.
    work.Rollback(r);
    return r;
  }
  // The form is registered only after the commit succeeds, so it is not listed for rows that were
  // never stored.
  if (const int ended = work.Commit(); ended != 0) return ended;
  add_ctrl_attr_form(form);
  return 0;
}

// ---------------------------------------------------------------------------------------------
// The dialog

To_ctrl_prop_form::To_ctrl_prop_form(std::string_view session_id, T_Language language, O_CustomControl& control,
                                     std::string_view form_name)
    : platform::Form(nullptr),
      f_session_id(session_id),
      f_lang(language),
      f_ctrl(&control),
      f_form_name(Upper_Text(form_name)) {
  // The children are created with this form as their owner, and nothing here deletes them.
  set_name("O_CTRL_PROP_FORM");
  set_border_style(platform::FormBorderStyle::bsDialog);
  set_client_size(489, 333);
  const bool arabic = language == T_Language::ARABIC;
  auto edit = [&](const char* name, const char* atext, const char* ltext) {
    auto* e = new O_PreEDIT(this);
    e->set_name(name);
    e->ID(name);
    e->set_parent(this);
    e->session_id_external(f_session_id);
    e->Caption().Assign(atext, ltext);
    e->Put_Caption_Width(150);
    return e;
  };
  auto check = [&](const char* name, const char* atext, const char* ltext) {
    auto* c = new O_CHECKBOX(this);
    c->set_name(name);
    c->ID(name);
    c->set_parent(this);
    c->Caption().Assign(atext, ltext);
    return c;
  };
  USER_ID = edit("USER_ID", "رقم المستخدم", "User ID");
  USER_ID->Save_Empty(false);
  USER_ID->SizeInChar(10);
  // The handler reaches USER_NAME_CTRL through this when it runs, so it can be set before that
  // edit is created below.
  USER_ID->OnValidate = [this](O_Control&, T_Logic& ok) {
    const std::string user = Trim_Text(USER_ID->AsText());
    // A blank user is accepted, because Ctrl_Attr_Key turns it into the row for all users.
    if (user.empty()) return;
    O_Flds key, row;
    key.Add_Text_Fld("OBJ_TYPE", "U");
    key.Add_Text_Fld("USER_ID", user);
    // An unknown user fails validation, so no settings are looked up for it.
    if (Read_Rec(f_session_id, "S_USER_TBL", &key, "", &row) != 0) {
      ok = LOGIC_FALSE;
      return;
    }
    USER_NAME_CTRL->AsText(f_lang == T_Language::ARABIC ? row.get_text("ANAME") : row.get_text("LNAME"));
    User_Id_Changed();
  };
  USER_NAME_CTRL = edit("USER_NAME_CTRL", "إسم المستخدم", "User Name");
  // The id set by the helper equals the component name; here it is replaced so that the two
  // differ.
  USER_NAME_CTRL->ID("USER_NAME");
  USER_NAME_CTRL->Ctrl_Mode(T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP);
  CTRL_CAPTION = edit("CTRL_CAPTION", "الوصف", "Descr");
  CTRL_CAPTION->SizeInChar(100);
  CTRL_MODE = new platform::ComboBox(this);
  CTRL_MODE->set_name("CTRL_MODE");
  CTRL_MODE->set_parent(this);
  Fill_Combo(*CTRL_MODE, kModeItems, language);
  // Starts at "Normal", whose stored value is empty: saved like this, the row leaves the control's
  // own mode alone.
  CTRL_MODE->set_item_index(0);
  DEFAULT_VALUE = edit("DEFAULT_VALUE", "القيمة الإفتراضية", "Default Value");
  DEFAULT_VALUE->SizeInChar(100);
  FORCE_DEFAULT = check("FORCE_DEFAULT", "الإلتزام بالقيمة الإفتراضية", "Force Default Value");
  SAVE2DICT_TRANS = check("SAVE2DICT_TRANS", "تحفظ مع حركة العناصر", "Save To Dict Trans");
  SAVE_TRANS_LOG = check("SAVE_TRANS_LOG", "حفظ التغييرات", "Save Changes");
  SEARCH_STATUS = new platform::ComboBox(this);
  SEARCH_STATUS->set_name("SEARCH_STATUS");
  SEARCH_STATUS->set_parent(this);
  Fill_Combo(*SEARCH_STATUS, kSearchItems, language);
  // The search setting is stored per user: the box refuses entry while no user is given.
  SEARCH_STATUS->on_enter = [this](platform::Component&) {
    if (Trim_Text(USER_ID->AsText()).empty()) USER_ID->set_focus();
  };
  Process_Button = new platform::PushButton(this);
  Process_Button->set_name("PROCESS_BTN");
  Process_Button->set_parent(this);
  Process_Button->set_text(arabic ? "حفظ" : "Save");
  Process_Button->on_click = [this](platform::Component&) { Process(); };
  set_bidi_mode(arabic ? platform::BiDiMode::bdRightToLeft : platform::BiDiMode::bdLeftToRight);
  Layout();
  // Only the data controls need this step. The two plain combo boxes were already filled with
  // texts in the dialog's language.
  for (O_PreControl* c : std::initializer_list<O_PreControl*>{USER_ID, USER_NAME_CTRL, CTRL_CAPTION, DEFAULT_VALUE,
                                                              FORCE_DEFAULT, SAVE2DICT_TRANS, SAVE_TRANS_LOG}) {
    c->ParentForm(this);
    c->Language(language);
    c->on_activate_form();
  }
}

To_ctrl_prop_form::~To_ctrl_prop_form() = default;

void To_ctrl_prop_form::Layout() {
  const int w = client_width() - 20;
  const bool rtl = f_lang == T_Language::ARABIC;
  int top = 10;
  auto place = [&](platform::Control* c, int width, int height = 21) {
    // Right to left, each control is aligned to the right margin: with a client width of 489, w is
    // 469 and a control 260 wide starts at 10 + 469 - 260 = 219, ending at 479. Left to right it
    // starts at 10.
    c->set_bounds(rtl ? 10 + w - width : 10, top, width, height);
    // Each row takes 21 + 8 = 29 pixels, so the ninth control starts at 10 + 8 * 29 = 242 and ends
    // at 263, above the button at 333 - 35 = 298.
    top += height + 8;
  };
  place(USER_ID, 260);
  place(USER_NAME_CTRL, w);
  place(CTRL_CAPTION, w);
  place(CTRL_MODE, 200);
  place(DEFAULT_VALUE, w);
  place(FORCE_DEFAULT, 260);
  place(SAVE2DICT_TRANS, 260);
  place(SAVE_TRANS_LOG, 260);
  place(SEARCH_STATUS, 200);
  Process_Button->set_bounds(rtl ? 10 : client_width() - 100, client_height() - 35, 90, 25);
}

// Built afresh from USER_ID on each call, so reading and saving both use the user entered at that
// moment.
std::unique_ptr<O_Flds> To_ctrl_prop_form::Key() const {
  return Ctrl_Attr_Key(f_session_id, f_form_name, f_ctrl->name(), Trim_Text(USER_ID->AsText()));
}

void To_ctrl_prop_form::User_Id_Changed() {
  O_Flds row;
  // When no row can be read, the fields keep what they show and can serve as the start of a new
  // row.
  if (Read_Ctrl_Attr(f_session_id, *Key(), row) != 0) return;
  // The caption edit keeps one value: the Latin caption of the row is what it shows.
  CTRL_CAPTION->AText(row.get_text("CTRL_ACAPTION"));
  CTRL_CAPTION->LText(row.get_text("CTRL_LCAPTION"));
  Combo_Select(*CTRL_MODE, kModeItems, Trim_Upper(row.get_text("CTRL_MODE")));
  DEFAULT_VALUE->AsText(row.get_text("DEFAULT_VALUE"));
  FORCE_DEFAULT->Checked(row.get_logic("FORCE_DEFAULT") == LOGIC_TRUE);
  SAVE2DICT_TRANS->Checked(row.get_logic("SAVE2DICT_TRANS") == LOGIC_TRUE);
  const O_Fld* param = S_Param(row);
  SAVE_TRANS_LOG->Checked(param && param->Get_Aslogic_from_param("S_SAVE_TRANS_LOG") == LOGIC_TRUE);
  std::string status;
  if (Read_Search_Status(row, status)) Combo_Select(*SEARCH_STATUS, kSearchItems, status);
}

T_Result To_ctrl_prop_form::Process() {
  T_Ctrl_Attr values;
  values.acaption = CTRL_CAPTION->AText();
  values.lcaption = CTRL_CAPTION->LText();
  values.mode = Combo_Value(*CTRL_MODE, kModeItems);
  values.default_value = DEFAULT_VALUE->AsText();
  values.force_default = FORCE_DEFAULT->Checked() ? LOGIC_TRUE : LOGIC_FALSE;
  values.save2dict_trans = SAVE2DICT_TRANS->Checked() ? LOGIC_TRUE : LOGIC_FALSE;
  values.save_trans_log = SAVE_TRANS_LOG->Checked() ? LOGIC_TRUE : LOGIC_FALSE;
  values.search_status = Combo_Value(*SEARCH_STATUS, kSearchItems);
  // The result is kept in the dialog because Open_Ctrl_Prop_Form asks for it after show_modal has
  // returned.
  f_result = Save_Ctrl_Attr(f_session_id, f_ctrl->Owner_Module_Id(), *Key(), values);
  if (f_result != 0) {
    // On failure the modal result is not set, so the entries stay on screen and the save can be
    // tried again.
    Show_Error(f_lang, f_result);
    return f_result;
  }
  set_modal_result(platform::mrOk);
  return 0;
}

T_Result Open_Ctrl_Prop_Form(O_CustomControl& control) {
  O_Form_Services* form = Get_Parent_Abs_Form(&control);
  // A control outside a form has no form name to store settings under, so nothing opens and the
  // result is 0.
  if (!form) return 0;
  const std::string session = control.session_id();
  // Tested before the dialog is built, so a user without the right sees the error at once and not
  // after filling in the fields.
  if (!Current_User_Is_Admin(session)) {
    Show_Error(control.Language(), Err_Not_Admin);
    return Err_Not_Admin;
  }
  // The platform form's own name becomes FORM_NAME in the key, upper-cased by the constructor.
  // Renaming a form therefore detaches it from its stored rows.
  To_ctrl_prop_form dialog(session, control.Language(), control, form->Platform_Form().name());
  dialog.set_caption(control.Language() == T_Language::ARABIC ? "مواصفات الحقل " + control.Caption().AText()
                                                              : "Ctrl Properties  " + control.Caption().LText());
  dialog.show_modal();
  return dialog.Last_Result();
}

}  // namespace zyl
