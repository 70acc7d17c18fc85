/*
 * Runs three modal dialogs that build the code of a parent edit: from a father code and a number,
 * from one part per level, or from its segments. A Show function creates the dialog on the parent,
 * copies the parent's code into the dialog's controls and then shows it. OK checks what changed
 * since the last check, writes the joined code back to the parent and closes with mrOk; Cancel
 * leaves the parent's text as it was. A control's old value marks what was already checked. The
 * parent's format gives widths and separators, its dictionary the lookups. Giving automatic
 * serials is a separate step, not part of OK.
 */
#include "controls/level_dialogs.h"

#include <algorithm>
#include <memory>

#include "controls/combo_box.h"
#include "controls/control_lists.h"
#include "controls/date_edit.h"
#include "controls/dict_edit.h"
#include "controls/form_services.h"
#include "controls/num_edit.h"
#include "controls/search_lookup.h"
#include "controls/list_utils.h"
#include "controls/text_edit.h"
#include "database/records.h"
#include "database/sql_text.h"
#include "database/table_registry.h"
#include "database/table_schema_ops.h"
#include "database/query.h"
#include "database/fields.h"
#include "dictionary/code_lookups.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "dictionary/extra_data.h"
#include "foundation/basic_session.h"
#include "foundation/globals.h"
#include "foundation/code_format.h"
#include "foundation/message_box.h"
#include "foundation/numbers.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "platform/ui/buttons.h"

namespace zyl {

namespace {

constexpr int kRowHeight = 21;

// A code edit of the dialog, working in the parent's session.
template <class C>
C* New_Dialog_Edit(platform::Form& form, const O_EDIT& parent, const char* name, int top, int edit_width,
                   int caption_width) {
  // The form is passed as the owner and the parent's session is set before the caller attaches a
  // dictionary. The name doubles as the ID.
  auto* c = new C(&form);
  c->set_name(name);
  c->ID(name);
  c->session_id_external(parent.session_id());
  c->set_parent(&form);
  c->set_bounds(8, top, caption_width + edit_width + 30, kRowHeight);
  c->Put_Caption_Width(caption_width);
  c->Put_Edit_Width(edit_width);
  return c;
}

// The characters of a code at level k: as many as the level is wide, ending at Level_Length(k).
std::string Level_Part(const O_Format& format, std::string_view code, int k) {
  // Positions count from 1. A level 3 wide with Level_Length 6 starts at 6 - 3 + 1 = 4 and gives
  // characters 4 to 6. The max keeps the start at 1 when the width is larger than the length.
  const int width = format.Levels().Get(k);
  const int end = format.Level_Length(k);
  return Copy_Text(code, std::max(1, end - width + 1), width);
}

// A one-level format of the width, zero-padded as the parent's, on a control without dictionary.
void Set_Part_Format(O_EDIT& edit, int width, T_Logic pad_zero) {
  // The levels and the padding must be put before Set_Format, which applies them to the control.
  O_Format& f = edit.Format();
  f.Levels().Put(1, width);
  f.Pad_Zero = pad_zero;
  edit.SizeInChar(width);
  edit.Set_Format();
}

// A part counts as blank when it is empty after trimming or when its format takes the text for an
// empty one, so a field that holds only the format's filling is not mistaken for a typed code.
bool Is_Blank_Part(const O_EDIT& edit) {
  const std::string text = Trim_Text(const_cast<O_EDIT&>(edit).AsText());
  return text.empty() || edit.Format().empty_text(text);
}

// Shows the message and gives LOGIC_FALSE, so that a check can report and refuse in one return
// statement.
T_Logic Error(T_Language language, T_Result code) {
  Show_Error(language, code);
  return LOGIC_FALSE;
}

// An empty field name means that the dictionary names no such column; the row is then not asked
// and the text is empty.
std::string Row_Text(const O_Flds& row, const std::string& field) {
  return field.empty() ? std::string() : Trim_Text(row.get_text(field));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// O_Level_Dialog

O_Level_Dialog::O_Level_Dialog(platform::Component* owner, O_EDIT& parent)
    : platform::Form(owner), F_Parent_Ctrl(&parent) {
  // Key preview gives the form each typed character before the focused edit, which key_press needs
  // to catch Escape wherever the focus is.
  set_border_style(platform::FormBorderStyle::bsDialog);
  set_key_preview(true);
  OK_Btn = new platform::PushButton(this);
  Cancel_Btn = new platform::PushButton(this);
  for (platform::PushButton* b : {OK_Btn, Cancel_Btn}) b->set_parent(this);
  OK_Btn->on_click = [this](platform::Component&) { OK_BtnClick(); };
  Cancel_Btn->on_click = [this](platform::Component&) { Cancel_BtnClick(); };
}

void O_Level_Dialog::Place_Buttons(int ok_left, int ok_top, int cancel_left, int cancel_top) {
  OK_Btn->set_bounds(ok_left, ok_top, 90, 25);
  Cancel_Btn->set_bounds(cancel_left, cancel_top, 90, 25);
}

// This is the parent's own format and not a copy: what is changed through the reference is changed
// in the parent edit.
O_Format& O_Level_Dialog::Parent_Format() const {
  return F_Parent_Ctrl->Format();
}

// The texts depend on whether the language is the first one, the reading direction on the language
// itself. The derived dialogs call this first and then pass the language on to their own controls,
// so those must exist by then.
void O_Level_Dialog::Language(T_Language language) {
  f_lang = language;
  const bool arabic = language == Get_Lang1();
  set_caption(arabic ? "بيانات المستويات" : "Levels Data");
  OK_Btn->set_text(arabic ? "م&وافق" : "&OK");
  Cancel_Btn->set_text(arabic ? "&غير موافق" : "C&ancel");
  set_bidi_mode(Lang_Direction(language) == 0 ? platform::BiDiMode::bdRightToLeft : platform::BiDiMode::bdLeftToRight);
}

void O_Level_Dialog::Cancel_BtnClick() {
  set_modal_result(platform::mrCancel);
}

// Escape (27) acts as the Cancel button. The character is set to 0 so that it is not handled a
// second time; other characters go on to the form.
void O_Level_Dialog::key_press(char32_t& ch) {
  if (ch == 27) {
    ch = 0;
    Cancel_BtnClick();
    return;
  }
  platform::Form::key_press(ch);
}

// ---------------------------------------------------------------------------------------------
// TLevel_Data

TLevel_Data::TLevel_Data(platform::Component* owner, O_EDIT& parent) : O_Level_Dialog(owner, parent) {
  // Builds the dialog that makes a code from a father code and a number below it. LEVEL, FATHER_ID
  // and ID_IN_LEVEL depend on each other: a new level changes the width of the number, and a new
  // father sets the level and empties the number.
  set_name("LEVEL_DATA");
  set_client_size(297, 167);
  LEVEL = New_Dialog_Edit<O_Num_EDIT>(*this, parent, "LEVEL", 10, 30, 120);
  LEVEL->Decimals(0);
  LEVEL->SizeInChar(1);
  FATHER_ID = New_Dialog_Edit<O_EDIT>(*this, parent, "FATHER_ID", 40, 150, 120);
  FATHER_ID->Button_Visible(true);
  FATHER_ID->SizeInChar(40);
  FATHER_ID->F_Search_Query_Filter_Event = [this](O_CustomControl&, O_Flds& filter) { Father_Search_Filter(filter); };
  ID_IN_LEVEL = New_Dialog_Edit<O_EDIT>(*this, parent, "ID_IN_LEVEL", 70, 80, 120);
  ID_IN_LEVEL->SizeInChar(40);
  // The dialog's own check runs only while the result is still true, so an earlier refusal is kept
  // and no second message is shown.
  LEVEL->OnValidate = [this](O_Control&, T_Logic& ok) {
    if (ok == LOGIC_TRUE) ok = LEVELValidate();
  };
  FATHER_ID->OnValidate = [this](O_Control&, T_Logic& ok) {
    if (ok == LOGIC_TRUE) ok = Valid_Ctrl_ID();
  };
  Place_Buttons(40, 125, 167, 125);
  Language(parent.Language());
}

void TLevel_Data::Language(T_Language language) {
  O_Level_Dialog::Language(language);
  LEVEL->Caption().Assign("المستوى المطلوب", "Required Level");
  FATHER_ID->Caption().Assign("رقم المستوي الأعلى", "Father ID");
  ID_IN_LEVEL->Caption().Assign("الرقم في المستوي", "Id in Level");
  for (O_Control* c : {static_cast<O_Control*>(LEVEL), static_cast<O_Control*>(FATHER_ID),
                       static_cast<O_Control*>(ID_IN_LEVEL)})
    c->Language(language);
}

int TLevel_Data::Level() const {
  return static_cast<int>(LEVEL->AsNum());
}

// Gives ID_IN_LEVEL the width of the chosen level. With level widths 2, 3 and 4, level 3 gives 4
// characters; a level outside 1 to Max_levels gives 20. It must run again after each change of
// LEVEL.
void TLevel_Data::Setup_Id_In_Level() {
  const O_Format& parent = Parent_Format();
  const int level = Level();
  const int width = level >= 1 && level <= parent.Max_levels() ? parent.Levels().Get(level) : 20;
  Set_Part_Format(*ID_IN_LEVEL, width, FATHER_ID->Format().Pad_Zero);
}

void TLevel_Data::Copy_Ctrl2Form() {
  // The dictionary is attached before Setup_Id_In_Level runs, because that step takes the zero
  // padding from the format of FATHER_ID.
  FATHER_ID->Dict_ID(F_Parent_Ctrl->Dict_ID());
  FATHER_ID->Load_From_Dict();
  const O_Format& format = Parent_Format();
  const std::string code = F_Parent_Ctrl->AsText();
  // The level starts at 2 at least, since the father is read from level - 1 and there is no level
  // 0. A code of level 3 puts its first two levels in FATHER_ID and its third part in ID_IN_LEVEL.
  const int level = std::max(2, format.Get_Level(code));
  LEVEL->AsNum(level);
  FATHER_ID->AsText(format.Level_Text(code, level - 1));
  Setup_Id_In_Level();
  ID_IN_LEVEL->AsText(Level_Part(format, code, level));
  // What the dialog starts with counts as checked: only a changed value is checked again.
  LEVEL->assign_Old_Value();
  FATHER_ID->assign_Old_Value();
}

// Accepts a level from 1 to Max_levels. The old value is renewed only after success, so a refused
// level still counts as changed and is checked again by OK.
T_Logic TLevel_Data::LEVELValidate() {
  if (LEVEL->Is_Value_Changed() != LOGIC_TRUE) return LOGIC_TRUE;
  if (Level() > Parent_Format().Max_levels() || Level() < 1) return Error(f_lang, Err_Invalid_Field_Data);
  Setup_Id_In_Level();
  LEVEL->assign_Old_Value();
  return LOGIC_TRUE;
}

// Checks the father in the parent's dictionary and derives the level from it: a father of level 2
// sets LEVEL to 3, fits the number to the width of level 3 and empties it. An unchanged father
// returns at once, which keeps a number already typed.
T_Logic TLevel_Data::Valid_Ctrl_ID() {
  if (FATHER_ID->Is_Value_Changed() != LOGIC_TRUE) return LOGIC_TRUE;
  FATHER_ID->f_Summary_Accept_Trans = LOGIC_TRUE;
  const std::string father = FATHER_ID->AsText();
  // Without a dictionary or its table there is nothing to look in, and the father is then judged
  // by its level alone.
  if (O_Dict* dict = FATHER_ID->Dictionary(); dict != nullptr && dict->Table_Info() != nullptr) {
    O_Flds row;
    if (read_dict_code_row(dict, father, "", FATHER_ID->F_Disable_Prefix, row) != 0)
      return Error(f_lang, Err_Code_Not_In_Master);
  }
  const O_Format& format = Parent_Format();
  const int level = format.Get_Level(father);
  // A father on the deepest level is refused, as the format has no level left for a code below it.
  if (level >= format.Max_levels()) return Error(f_lang, Err_Invalid_Field_Data);
  LEVEL->AsNum(level + 1);
  // LEVEL was set from a checked father, so it is marked as checked too.
  LEVEL->assign_Old_Value();
  Setup_Id_In_Level();
  ID_IN_LEVEL->AsText("");
  FATHER_ID->assign_Old_Value();
  return LOGIC_TRUE;
}

// Limits the father search to rows whose DETAILED is 0 and, when the wanted level is above 1, to
// the level just over it. For level 3 the level column must hold 2.
void TLevel_Data::Father_Search_Filter(O_Flds& filter) const {
  filter.Add_Text_Fld("DETAILED", "0");
  if (Level() > 1) filter.Add_Text_Fld(F_Parent_Ctrl->Level_Fld_Name(), std::to_string(Level() - 1));
}

// Joins the father's net text, the separator and the number, then completes the code to the full
// length of the format. If the empty formatted text has 9 characters and 6 are built, its
// characters 7 to 9 are appended. A code that is already long enough is left as it is.
std::string TLevel_Data::New_Code() const {
  O_Format& format = Parent_Format();
  std::string code = format.Get_Net_Text(FATHER_ID->AsText()) + format.Separator() + ID_IN_LEVEL->AsText();
  const std::string empty = format.Adjust_Format_Text("");
  const int built = Text_Length(code);
  if (Text_Length(empty) > built) code += Copy_Text(empty, built + 1, Text_Length(empty) - built);
  return code;
}

void TLevel_Data::OK_BtnClick() {
  // The level is checked before the father, and the first refusal stops here, leaving the dialog
  // open and the parent's text untouched.
  if (LEVELValidate() != LOGIC_TRUE || Valid_Ctrl_ID() != LOGIC_TRUE) return;
  F_Parent_Ctrl->AsText(New_Code());
  set_modal_result(platform::mrOk);
}

void TLevel_Data::Cancel_BtnClick() {
  FATHER_ID->AsText("");
  O_Level_Dialog::Cancel_BtnClick();
}

// ---------------------------------------------------------------------------------------------
// TLevel_Seg_data

TLevel_Seg_data::TLevel_Seg_data(platform::Component* owner, O_EDIT& parent) : O_Level_Dialog(owner, parent) {
  set_name("LEVEL_SEG_DATA");
  set_client_size(388, 261);
  // Controls are made for all Max_Levels, whatever the format uses; Copy_Ctrl2Form hides the
  // surplus. Levels are numbered from 1 and the arrays from 0, hence n - 1. The handlers capture n
  // by value, so each keeps its own level after the loop. Level 3 is placed at 4 + 2 * 24 = 52.
  for (int n = 1; n <= Max_Levels; ++n) {
    const std::string name = "CTRL_LEVEL_" + std::to_string(n);
    O_EDIT* c = New_Dialog_Edit<O_EDIT>(*this, parent, name.c_str(), 4 + (n - 1) * 24, 88, 90);
    c->Button_Visible(true);
    c->SizeInChar(40);
    c->OnPreValidate = [this, n](O_Control&, T_Logic& ok) {
      if (ok == LOGIC_TRUE) ok = Ctrl_LevelPreValidate(n);
    };
    c->OnValidate = [this, n](O_Control&, T_Logic& ok) {
      if (ok == LOGIC_TRUE) ok = Ctrl_LevelValidate(n);
    };
    c->Caption().Assign("المستوي رقم " + std::to_string(n), "Level " + std::to_string(n));
    f_levels[static_cast<std::size_t>(n - 1)] = c;
    f_states[static_cast<std::size_t>(n - 1)] = Level_State::Unchecked;
  }
  Place_Buttons(280, 20, 280, 55);
  Language(parent.Language());
}

void TLevel_Seg_data::Language(T_Language language) {
  O_Level_Dialog::Language(language);
  for (O_EDIT* c : f_levels) c->Language(language);
}

// The smaller of the two limits: the dialog has only Max_Levels controls, and the format may use
// fewer levels than that.
int TLevel_Seg_data::Count() const {
  return std::min(Max_Levels, Parent_Format().Max_levels());
}

// Prepares one control per level in a first pass and fills them in a second. The passes are apart
// because checking a level reads the texts of the levels before it and changes the controls and
// states of those after it.
void TLevel_Seg_data::Copy_Ctrl2Form() {
  const O_Format& format = Parent_Format();
  const bool key_control = F_Parent_Ctrl->F_Key_Order > 0;
  for (int n = 1; n <= Max_Levels; ++n) {
    O_EDIT* c = Level_Ctrl(n);
    if (n > Count()) {
      c->Hide_Org_Ctrl();
      continue;
    }
    const std::string& own_dict = format.Levels().Level_Rec(n).Dict_Id;
    // A level's own list is used only when the parent is part of a key (F_Key_Order above 0). The
    // search filter and the handler after a search are cleared there, since they belong to a
    // search among the parent's codes.
    if (!own_dict.empty() && key_control) {
      // The level's own list of codes (a branch, a kind of account ...) checks its part.
      c->Dict_ID(own_dict);
      c->Load_From_Dict();
      c->F_Search_Query_Filter_Event = nullptr;
      c->After_Select_Search = nullptr;
    } else {
      // The level is searched among the parent's codes.
      c->F_Search_ID = Search_Id_Of(*F_Parent_Ctrl);
      c->Master_Table_Info(F_Parent_Ctrl->Master_Table_Info());
    }
    Set_Part_Format(*c, format.Levels().Get(n), format.Pad_Zero);
    Set_State(n, Level_State::Unchecked);
  }
  const std::string code = F_Parent_Ctrl->AsText();
  // The levels must be filled and checked in rising order, one at a time. Checking level n empties
  // the deeper ones, so texts put in all at once would be lost.
  for (int n = 1; n <= Count(); ++n) {
    Level_Ctrl(n)->AsText(Trim_Text(code).empty() ? std::string() : Level_Part(format, code, n));
    Ctrl_LevelValidate(n);
  }
}

// A level can be entered only when all levels before it hold something: level 3 is refused while
// level 1 or 2 is blank.
T_Logic TLevel_Seg_data::Ctrl_LevelPreValidate(int n) {
  for (int i = 1; i < n; ++i)
    if (Is_Blank_Part(*Level_Ctrl(i))) return LOGIC_FALSE;
  return LOGIC_TRUE;
}

// Joins levels 1 to k with the separator between them and none after the last. With "-" and the
// parts 01, 003 and 05, k = 2 gives 01-003. The result is not yet completed to the format's
// length; the callers do that with Adjust_Format_Text.
std::string TLevel_Seg_data::Join_Levels(int k) const {
  const O_Format& format = Parent_Format();
  std::string code;
  for (int i = 1; i <= k && i <= Max_Levels; ++i) {
    code += Level_Ctrl(i)->AsText();
    if (format.Has_Separator() == LOGIC_TRUE && i < k && i < Count()) code += format.Separator();
  }
  return code;
}

T_Logic TLevel_Seg_data::Ctrl_LevelValidate(int n) {
  const T_Logic ok = Check_Level(n);
  // What the check left in the levels (it empties the deeper ones) counts as checked.
  if (ok == LOGIC_TRUE)
    for (int i = 1; i <= Count(); ++i) Level_Ctrl(i)->assign_Old_Value();
  return ok;
}

// Decides what the text of level n means together with the levels before it. It is either blank,
// the prefix of a code in the parent's dictionary (Found), or a code not there yet (New_Code),
// which only a key may have. It also sets the states of the deeper levels; Ctrl_LevelValidate
// renews the old values after success.
T_Logic TLevel_Seg_data::Check_Level(int n) {
  const int count = Count();
  O_EDIT* level = Level_Ctrl(n);
  auto set_following = [&](Level_State s) {
    for (int i = n + 1; i <= count; ++i) Set_State(i, s);
  };
  // Nothing may follow a new code.
  if (n > 1 && State(n - 1) == Level_State::New_Code) {
    level->AsText("");
    return LOGIC_TRUE;
  }
  // The deeper parts and the kept names belonged to the former prefix, so they are dropped before
  // the new one is looked up.
  for (int i = n + 1; i <= count; ++i) Level_Ctrl(i)->AsText("");
  f_aname[static_cast<std::size_t>(n - 1)].clear();
  f_lname[static_cast<std::size_t>(n - 1)].clear();
  if (Is_Blank_Part(*level)) {
    if (n >= 2) set_following(Level_State::New_Code);
    return LOGIC_TRUE;
  }
  set_following(Level_State::Unchecked);
  O_Format& format = Parent_Format();
  // The lookup uses the whole code up to this level, completed to the format, and not the part
  // alone. The part 003 under 01 is searched as 01 followed by 003.
  const std::string code = format.Adjust_Format_Text(Join_Levels(n));
  O_Dict* dict = F_Parent_Ctrl->Dictionary();
  O_Flds row;
  const bool found = dict != nullptr && read_dict_code_row(dict, code, "", F_Parent_Ctrl->F_Disable_Prefix, row) == 0;
  if (found) {
    f_aname[static_cast<std::size_t>(n - 1)] = Row_Text(row, dict->Name_AFld_Name);
    f_lname[static_cast<std::size_t>(n - 1)] = Row_Text(row, dict->Name_LFld_Name);
    Set_State(n, Level_State::Found);
    const std::string detailed = dict->Detailed_Fld_Name.empty() ? "DETAILED" : dict->Detailed_Fld_Name;
    // A row marked as detailed ends the code, so the levels after it are marked as if they
    // followed a new code. The column is checked first because the row may not have it.
    if (row.Fld_By_Name(detailed) != nullptr && Row_Text(row, detailed) == "1") set_following(Level_State::New_Code);
    return LOGIC_TRUE;
  }
  // Outside a key the parent refers to codes that already exist, so an unknown one is refused.
  if (F_Parent_Ctrl->F_Key_Order <= 0) return Error(f_lang, Err_Code_Not_In_Master);
  // A new code of the key: its own part must be one of the level's list when the level has one.
  if (O_Dict* own = level->Dictionary(); own != nullptr && own != dict) {
    O_Flds own_row;
    if (read_dict_code_row(own, level->AsText(), "", level->F_Disable_Prefix, own_row) != 0)
      return Error(f_lang, Err_Code_Not_In_Master);
    f_aname[static_cast<std::size_t>(n - 1)] = Row_Text(own_row, own->Name_AFld_Name);
    f_lname[static_cast<std::size_t>(n - 1)] = Row_Text(own_row, own->Name_LFld_Name);
  }
  for (int i = n + 1; i <= count; ++i) Level_Ctrl(i)->AsText("");
  set_following(Level_State::New_Code);
  Set_State(n, Level_State::New_Code);
  return LOGIC_TRUE;
}

// Proposes a name for the code in the form's name control, which is found by the column that the
// parent's dictionary uses for the first name. It does nothing without a dictionary, a form, that
// column or such a control.
void TLevel_Seg_data::Copy_Descr2Name_Ctrl() {
  O_Dict* dict = F_Parent_Ctrl->Dictionary();
  O_Form_Services* form = Get_Parent_Abs_Form(F_Parent_Ctrl);
  if (dict == nullptr || form == nullptr || dict->Name_AFld_Name.empty()) return;
  O_Control* name = nullptr;
  O_Controls& controls = form->Get_Controls();
  for (int i = 0; i < controls.count(); ++i) {
    O_Control* c = controls.Get_Index(i);
    if (c != nullptr && c != F_Parent_Ctrl && Upper_Text(c->Fld_Name_Arab()) == Upper_Text(dict->Name_AFld_Name)) {
      name = c;
      break;
    }
  }
  if (name == nullptr) return;
  std::string adescr, ldescr;
  for (int n = 1; n <= Count(); ++n) {
    const std::string& a = f_aname[static_cast<std::size_t>(n - 1)];
    const std::string& l = f_lname[static_cast<std::size_t>(n - 1)];
    // A found level's name stands for the whole code so far and replaces what was collected; names
    // of later, new parts are added to it. Found "Assets", found "Cash" and a new part named "Box"
    // give "Cash Box".
    if (State(n) == Level_State::Found) {
      adescr = a;
      ldescr = l;
      continue;
    }
    if (!a.empty()) adescr += " " + a;
    if (!l.empty()) ldescr += " " + l;
  }
  // Each language is filled only when its text is still blank, so a name already entered is kept.
  if (O_Value* v = name->Get_Buffer(T_Language::ARABIC); v != nullptr && Trim_Text(v->AsText()).empty()) v->AsText(adescr);
  if (O_Value* v = name->Get_Buffer(T_Language::LATIN); v != nullptr && Trim_Text(v->AsText()).empty()) v->AsText(ldescr);
  name->DoBuffer2Screen(name->Language());
}

void TLevel_Seg_data::OK_BtnClick() {
  // A level typed and not yet checked is checked before the dialog closes.
  for (int n = 1; n <= Count(); ++n) {
    if (Level_Ctrl(n)->Is_Value_Changed() != LOGIC_TRUE) continue;
    if (Ctrl_LevelPreValidate(n) != LOGIC_TRUE || Ctrl_LevelValidate(n) != LOGIC_TRUE) return;
  }
  // The parent is written only here, after all levels have passed.
  F_Parent_Ctrl->AsText(Parent_Format().Adjust_Format_Text(Join_Levels(Count())));
  Copy_Descr2Name_Ctrl();
  set_modal_result(platform::mrOk);
}

// ---------------------------------------------------------------------------------------------
// TSegment_Data

namespace {

constexpr int kSegmentLeft = 8;
constexpr int kSegmentWidth = 200;
constexpr int kNameGap = 20;

// A segment's column comes from the configuration rows: only a plain name reaches the statement.
bool Is_Plain_Column_Name(std::string_view name) {
  if (name.empty()) return false;
  for (char ch : name) {
    const bool letter = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == '_';
    if (!letter && !(ch >= '0' && ch <= '9')) return false;
  }
  return !(name[0] >= '0' && name[0] <= '9');
}

// The number a serial's text holds; 0 for a text that is not all digits.
long long Serial_Number(std::string_view text) {
  const std::string t = Trim_Text(text);
  // Eighteen digits always fit in a long long, so the sum below cannot overflow. "0042" gives 42,
  // while "42A", a blank text and 19 digits give 0.
  if (t.empty() || t.size() > 18) return 0;
  long long n = 0;
  for (char ch : t) {
    if (ch < '0' || ch > '9') return 0;
    n = n * 10 + (ch - '0');
  }
  return n;
}

}  // namespace

TSegment_Data::TSegment_Data(platform::Component* owner, O_EDIT& parent) : O_Level_Dialog(owner, parent) {
  set_name("SEGMENT_DATA");
  // The controls must be built before Language is called, as it walks through them.
  Build_Controls();
  add_related_dict_columns(parent.session_id(), parent.Dict_ID());
  Language(parent.Language());
}

// Moves the dialog to another parent. The controls follow the parent's segments, so they are
// rebuilt; the same parent again changes nothing and keeps what was typed.
void TSegment_Data::Parent_Ctrl(O_EDIT& parent) {
  if (F_Parent_Ctrl == &parent) return;
  F_Parent_Ctrl = &parent;
  Build_Controls();
  // The segments are kept in the "DA_" columns of the parent's table, which must hold them.
  add_related_dict_columns(parent.session_id(), parent.Dict_ID());
  Language(parent.Language());
}

// The name controls go first because they refer to their segment control as master. Entries of
// f_names may be null, which delete accepts.
void TSegment_Data::Free_Controls() {
  for (O_Control* c : f_names) delete c;
  for (O_Control* c : f_segments) delete c;
  f_names.clear();
  f_segments.clear();
}

O_Segment* TSegment_Data::Segment(int n) const {
  // Segments are counted from 1 here and from 0 in the format. Callers test the result for null.
  return Parent_Format().Segments().Get_Segment(n - 1);
}

// Makes one control per segment, and a name control beside it where the related dictionary has
// names and a search. The kind follows the related dictionary: a combo for the show type TEXT,
// otherwise a date, number or text edit by its data type. A segment with an automatic serial is
// never a combo and is disabled.
void TSegment_Data::Build_Controls() {
  Free_Controls();
  const O_Segments& segments = Parent_Format().Segments();
  const std::string session = F_Parent_Ctrl->session_id();
  O_Form_Services* owner_form = Get_Parent_Abs_Form(F_Parent_Ctrl);
  const bool new_record = owner_form != nullptr && owner_form->RecExist() != LOGIC_TRUE;
  bool any_name = false;
  for (int i = 0; i < segments.Count(); ++i) {
    const O_Segment* segment = segments.Get_Segment(i);
    const int n = i + 1;
    O_Dict* related =
        segment != nullptr ? get_or_load_comp_dict(session, F_Parent_Ctrl->Master_Comp_Id(), segment->Related_Dict)
                           : nullptr;
    const bool serial = segment != nullptr && segment->Auto_Serial == LOGIC_TRUE;
    const bool text_list = related != nullptr && !serial && Trim_Upper(segment->Show_Type) == "TEXT";
    const T_Data_Type type = related != nullptr ? related->Data_Type() : T_Data_Type::IS_TEXT;
    const bool has_search = related != nullptr && !related->Module_Search_Form_Id(F_Parent_Ctrl->Module_Id()).empty();
    O_Control* c = nullptr;
    bool with_name = false;
    if (text_list) {
      // One code, whatever the language: the combo keeps a single value.
      c = new O_ComboBox(this);
      c->Single_Value(LOGIC_TRUE);
    } else if (type == T_Data_Type::IS_DATE) {
      auto* date = new O_Date_EDIT(this);
      date->Date_Type(O_Main_Data().Date_Type);
      date->Button_Visible(true);
      c = date;
    } else if (type == T_Data_Type::IS_NUMBER) {
      auto* number = new O_Num_EDIT(this);
      number->Button_Visible(true);
      c = number;
    } else {
      c = new O_EDIT(this);
      with_name = !serial && has_search && !related->Name_AFld_Name.empty();
    }
    // The control is named after the segment's column in the parent's table.
    std::string name = related != nullptr ? related->ADD_Fld_name() : std::string();
    // The name falls back in steps: the related dictionary's added column, then the segment's own
    // field, then DA_ with the number, such as DA_3 for the third segment.
    if (name.empty()) name = segment != nullptr && !segment->Fld_Name.empty() ? segment->Fld_Name : "DA_" + std::to_string(n);
    c->set_name(name);
    c->ID(name);
    c->session_id_external(session);
    c->set_parent(this);
    c->set_bounds(kSegmentLeft, 25 * n + 10, kSegmentWidth, 20);
    // Only controls of this kind have a caption width, so the cast may give null and the step is
    // then skipped.
    if (auto* captioned = dynamic_cast<O_Basic_caption_Control*>(c)) captioned->Put_Caption_Width(100);
    if (serial) {
      // A serial is given when the record is saved, never typed; it is captioned as its dictionary.
      c->Disable_Org_Ctrl();
      if (related != nullptr) c->Caption().Assign(related->Caption.AText(), related->Caption.LText());
    } else if (related != nullptr) {
      c->Dict_ID(related->Id());
      c->Load_From_Dict();
    }
    c->Fld_Name_Arab(name);
    c->Fld_Name_Latin(name);
    c->F_Saved2Disk = true;
    if (segment != nullptr) c->SizeInChar(segment->Size());
    // Serials are always padded with zeros, other segments only on a new record; combo codes are
    // left as their list holds them.
    if (serial || (new_record && !text_list)) {
      c->Format().Pad_Zero = LOGIC_TRUE;
      c->Set_Format();
    }
    if (auto* edit = dynamic_cast<O_PreEDIT*>(c); edit != nullptr && !serial && has_search && !text_list)
      edit->Button_Visible(true);
    if (text_list) {
      // The related dictionary's codes of the session's company under its fixed key values.
      auto* combo = static_cast<O_ComboBox*>(c);
      T_Strings conditions;
      O_Table_Info* table = related->Table_Info();
      if (table != nullptr && Table_Has_Column(session, table, "COMP_ID") == LOGIC_TRUE)
        conditions.push_back("COMP_ID = " + Sql_Literal(get_session_comp_id(session)));
      const std::unique_ptr<O_Flds> keys = related->Key_Flds("");
      // The loop stops before the last key field, so the list is not limited by it, and it skips
      // COMP_ID, which is added above when the table has the column. Keys COMP_ID, KIND and CODE
      // leave a single condition on KIND.
      for (int k = 0; k + 1 < keys->count(); ++k) {
        const O_Fld* f = keys->Get(k);
        if (f != nullptr && f->Name() != "COMP_ID") conditions.push_back(f->Name() + " = " + Sql_Literal(f->AsText()));
      }
      Load_Combo_From_Table(*combo, table, related->AFld_Name(), related->Name_AFld_Name, related->Name_LFld_Name,
                            List2Text(conditions, " And  "));
    } else if (related != nullptr && !serial) {
      // When the related codes have several levels, the search offers only the detailed ones, not
      // the headings above them.
      if (related->Format.Max_levels() > 1)
        c->F_Search_Query_Filter_Event = [](O_CustomControl&, O_Flds& filter) { filter.Add_Text_Fld("DETAILED", "1"); };
      c->OnValidate = [this, n](O_Control&, T_Logic& ok) {
        if (ok == LOGIC_TRUE) ok = Valid_Segment(n);
      };
    }
    O_Control* name_ctrl = nullptr;
    if (with_name) {
      // The code's names beside it, filled from its master row; never saved with the record.
      auto* names = new O_Text_EDIT(this);
      names->set_name(name + "_Name");
      names->ID(name + "_Name");
      names->session_id_external(session);
      names->set_parent(this);
      names->set_bounds(kSegmentLeft + kSegmentWidth + kNameGap, 25 * n + 10, kSegmentWidth, 20);
      names->Put_Caption_Width(0);
      names->External_Ctrl(true);
      names->Fld_Name_Arab(related->Name_AFld_Name);
      names->Fld_Name_Latin(related->Name_LFld_Name);
      names->Master_Ctrl_ID(name);
      names->Master_Ctrl(c);
      names->F_Saved2Disk = false;
      names->Disable_Org_Ctrl();
      name_ctrl = names;
      any_name = true;
    }
    // Both lists grow together, with null for a segment without a name control, so the same index
    // fits both.
    f_segments.push_back(c);
    f_names.push_back(name_ctrl);
  }
  // With names the width is 2 * 200 + 20 + 2 * 8 = 436, without them 200 + 16 + 112 = 328. Three
  // segments give a height of 25 * 3 + 75 = 150; one segment would give 100 and is raised to 120.
  const int width = any_name ? 2 * kSegmentWidth + kNameGap + 2 * kSegmentLeft : kSegmentWidth + 2 * kSegmentLeft + 112;
  set_client_size(width, std::max(25 * Count() + 40 + 35, 120));
  Place_Buttons(kSegmentLeft, client_rect().height() - 32, kSegmentLeft + 102, client_rect().height() - 32);
}

void TSegment_Data::Language(T_Language language) {
  O_Level_Dialog::Language(language);
  for (O_Control* c : f_segments) c->Language(language);
  for (O_Control* c : f_names)
    if (c != nullptr) c->Language(language);
}

// Pads the text on the right with spaces to the segment's size, so that the segments after it keep
// their positions: 12 in a segment of size 4 becomes 12 and two spaces. A missing segment leaves
// the text at its own length.
std::string TSegment_Data::Padded_Text(int n) const {
  const std::string text = Segment_Ctrl(n)->AsText();
  const O_Segment* segment = Segment(n);
  return Pad_Right(text, U' ', segment != nullptr ? segment->Size() : Text_Length(text));
}

// Joins the texts kept in the segments, not those in the controls, so Segment_Text must be set
// first, as Copy_Segments2Ctrl and Fill_Auto_Serial_Segment do. Only a missing segment is read
// from its control.
std::string TSegment_Data::Join_Segments() const {
  const O_Format& format = Parent_Format();
  std::string code;
  for (int n = 1; n <= Count(); ++n) {
    if (n > 1 && format.Has_Separator() == LOGIC_TRUE) code += format.Separator();
    const O_Segment* segment = Segment(n);
    code += segment != nullptr ? segment->Segment_Text : Padded_Text(n);
  }
  return code;
}

// Finds the first control on the parent's form with the same dictionary and the same master
// company. The parent itself is passed over, and an empty dictionary ID finds nothing, so controls
// without a dictionary are not matched.
O_Control* TSegment_Data::Form_Ctrl_Of(const std::string& dict_id) const {
  O_Form_Services* form = Get_Parent_Abs_Form(F_Parent_Ctrl);
  if (form == nullptr || Trim_Text(dict_id).empty()) return nullptr;
  O_Controls& controls = form->Get_Controls();
  for (int i = 0; i < controls.count(); ++i) {
    O_Control* c = controls.Get_Index(i);
    if (c != nullptr && c != F_Parent_Ctrl && Trim_Upper(c->Dict_ID()) == Trim_Upper(dict_id) &&
        c->Master_Comp_Id() == F_Parent_Ctrl->Master_Comp_Id())
      return c;
  }
  return nullptr;
}

// Cuts the parent's code by position. With sizes 2, 4 and 3 and a separator of one character, the
// segments start at 1, 4 and 9. Each text is marked as checked, so OK tests only what the user
// changes afterwards.
void TSegment_Data::Copy_Ctrl2Segments() {
  const O_Format& format = Parent_Format();
  const std::string code = F_Parent_Ctrl->AsText();
  const int separator = format.Has_Separator() == LOGIC_TRUE ? Text_Length(format.Separator()) : 0;
  int pos = 1;
  for (int n = 1; n <= Count(); ++n) {
    const O_Segment* segment = Segment(n);
    const int size = segment != nullptr ? segment->Size() : 0;
    Segment_Ctrl(n)->AsText(Trim_Left_Text(Copy_Text(code, pos, size)));
    pos += size + separator;
    Segment_Ctrl(n)->assign_Old_Value();
    if (O_Control* names = Name_Ctrl(n); names != nullptr) {
      names->Clear_Data();
      O_Flds row;
      O_Dict* dict = Segment_Ctrl(n)->Dictionary();
      if (dict != nullptr && !Trim_Text(Segment_Ctrl(n)->AsText()).empty() &&
          read_dict_code_row(dict, Segment_Ctrl(n)->AsText(), "", Segment_Ctrl(n)->F_Disable_Prefix, row) == 0)
        names->Fill_From_Flds(&row);
      names->DoBuffer2Screen(names->Language());
    }
  }
}

// Looks the segment's code up in its dictionary and fills the name beside it. A blank code, or a
// segment without a dictionary table, is accepted with the name cleared.
T_Logic TSegment_Data::Valid_Segment(int n) {
  O_Control* c = Segment_Ctrl(n);
  O_Control* names = Name_Ctrl(n);
  O_Dict* dict = c->Dictionary();
  const std::string code = c->AsText();
  if (names != nullptr) names->Clear_Data();
  if (dict == nullptr || dict->Table_Info() == nullptr || Trim_Text(code).empty() || c->Format().empty_text(code)) {
    if (names != nullptr) names->DoBuffer2Screen(names->Language());
    return LOGIC_TRUE;
  }
  O_Flds row;
  if (read_dict_code_row(dict, code, "", c->F_Disable_Prefix, row) != 0) return Error(f_lang, Err_Code_Not_In_Master);
  if (names != nullptr) {
    names->Fill_From_Flds(&row);
    names->DoBuffer2Screen(names->Language());
  }
  return LOGIC_TRUE;
}

// Stores the padded texts and names in the parent's segments, passes each text to a form control
// with the same dictionary, and then writes the whole code to the parent. The segments must be
// stored before Join_Segments reads them.
void TSegment_Data::Copy_Segments2Ctrl() {
  bool any = false;
  for (int n = 1; n <= Count(); ++n) {
    O_Control* c = Segment_Ctrl(n);
    const std::string text = c->AsText();
    if (!Trim_Text(text).empty() && !c->Format().empty_text(text)) any = true;
    O_Segment* segment = Segment(n);
    if (segment == nullptr) continue;
    segment->Segment_Text = Padded_Text(n);
    if (O_Control* names = Name_Ctrl(n)) {
      segment->Segment_Text_adescr = names->AText();
      segment->Segment_Text_ldescr = names->LText();
    }
    if (O_Control* same = Form_Ctrl_Of(segment->Related_Dict)) same->AsText(segment->Segment_Text);
  }
  // When no segment holds anything the parent gets an empty text, not a row of spaces and
  // separators.
  F_Parent_Ctrl->AsText(any ? Join_Segments() : std::string());
}

// Passes the dialog's texts to the matching form controls only; the stored segments and the
// parent's code stay as they are.
void TSegment_Data::Copy_Segments_Ctrls2Form_Ctrls() {
  for (int n = 1; n <= Count(); ++n) {
    O_Control* c = Segment_Ctrl(n);
    if (c->Dictionary() == nullptr) continue;
    if (O_Control* same = Form_Ctrl_Of(c->Dict_ID())) same->AsText(Padded_Text(n));
  }
}

// Gives each automatic serial the highest number in use plus one, counted among rows that match
// the dictionary's filter, the company and the segments before it. Returns 0, or the result of the
// query that failed, before any segment or control is changed.
T_Result TSegment_Data::Fill_Auto_Serial_Segment(bool record_exists) {
  const std::string session = F_Parent_Ctrl->session_id();
  O_Dict* dict = F_Parent_Ctrl->Dictionary();
  O_Table_Info* table = dict != nullptr ? dict->Table_Info() : nullptr;
  T_Strings conditions;
  if (dict != nullptr) {
    const std::string filter = dict->Dict_Filter("", F_Parent_Ctrl->F_Disable_Prefix);
    if (!filter.empty()) conditions.push_back(filter);
  }
  if (table != nullptr && Table_Has_Column(session, table, "COMP_ID") == LOGIC_TRUE)
    conditions.push_back("COMP_ID = " + Sql_Literal(get_session_comp_id(session)));
  // The new texts are kept apart until every serial was read: a failed read changes nothing.
  std::vector<std::string> texts;
  bool assigned = false;
  for (int n = 1; n <= Count(); ++n) {
    O_Control* c = Segment_Ctrl(n);
    const O_Segment* segment = Segment(n);
    std::string text = Padded_Text(n);
    const std::string field = segment != nullptr ? segment->Fld_Name : std::string();
    if (segment != nullptr && segment->Auto_Serial == LOGIC_TRUE) {
      // A new record always gets a fresh number, whatever the control shows. An existing record
      // keeps its serial unless that reads as 0.
      if (!record_exists) text = "0";
      if (Serial_Number(text) == 0) {
        long long highest = 0;
        // Without a table or a usable column no query is run, the highest number stays 0 and the
        // serial becomes 1. The same happens when the query finds no number.
        if (table != nullptr && Is_Plain_Column_Name(field)) {
          T_Strings lines{"Select MAX(" + field + ") As MAX_SERIAL", "From  &" + table->Name() + " A"};
          for (std::size_t i = 0; i < conditions.size(); ++i) lines.push_back((i == 0 ? "Where " : "And ") + conditions[i]);
          O_Query query;
          const T_Result result = Open_Sql(session, lines, nullptr, query);
          if (result != 0) return result;
          if (query.Active() && !query.Eof()) highest = Serial_Number(query.AsText("MAX_SERIAL"));
        }
        // A highest number of 41 in a segment of size 4 gives 0042.
        text = Pad_Left(std::to_string(highest + 1), U'0', segment->Size());
        assigned = true;
      }
    } else if (Is_Plain_Column_Name(field)) {
      // The serials that follow are counted within this segment's value.
      if (c->Data_Type() == T_Data_Type::IS_NUMBER)
        conditions.push_back(field + " = " + Num2Text(c->AsNum()));
      else
        conditions.push_back("RTRIM(" + field + ") = " + Sql_Literal(Trim_Right_Text(text)));
    }
    texts.push_back(text);
  }
  for (int n = 1; n <= Count(); ++n) {
    O_Segment* segment = Segment(n);
    if (segment != nullptr) segment->Segment_Text = texts[static_cast<std::size_t>(n - 1)];
    if (segment != nullptr && segment->Auto_Serial == LOGIC_TRUE) Segment_Ctrl(n)->AsText(segment->Segment_Text);
  }
  // The parent's code is joined again only when a serial was given, after all the segment texts
  // were stored.
  if (assigned) F_Parent_Ctrl->AsText(Join_Segments());
  return 0;
}

void TSegment_Data::OK_BtnClick() {
  // A segment typed and not yet checked is checked before the dialog closes.
  for (int n = 1; n <= Count(); ++n) {
    O_Control* c = Segment_Ctrl(n);
    // OnValidate is set only for segments checked against a related dictionary, so serials, combos
    // and plain texts are passed over.
    if (c->OnValidate && c->Is_Value_Changed() == LOGIC_TRUE && Valid_Segment(n) != LOGIC_TRUE) return;
  }
  Copy_Segments2Ctrl();
  set_modal_result(platform::mrOk);
}

// ---------------------------------------------------------------------------------------------

T_Logic Show_Level_Data(O_EDIT& parent) {
  // The dialog has no owner, so the unique_ptr frees it, after show_modal has returned and its
  // result was read. The code must be copied in before the dialog is shown.
  auto form = std::make_unique<TLevel_Data>(nullptr, parent);
  form->Copy_Ctrl2Form();
  return form->show_modal() == platform::mrOk ? LOGIC_TRUE : LOGIC_FALSE;
}

T_Logic Show_Segment_Data(O_EDIT& parent) {
  auto form = std::make_unique<TSegment_Data>(nullptr, parent);
  form->Copy_Ctrl2Segments();
  return form->show_modal() == platform::mrOk ? LOGIC_TRUE : LOGIC_FALSE;
}

T_Logic Show_Level_Seg_Data(O_EDIT& parent) {
  auto form = std::make_unique<TLevel_Seg_data>(nullptr, parent);
  form->Copy_Ctrl2Form();
  return form->show_modal() == platform::mrOk ? LOGIC_TRUE : LOGIC_FALSE;
}

}  // namespace zyl
