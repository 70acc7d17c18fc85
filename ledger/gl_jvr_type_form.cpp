/*
 * Builds the entry form for JV types and keeps its numbering fields consistent while the user
 * works. The constructor fills the combo, hides three controls, sets up the menu component and
 * attaches the handlers. Validating the key sets f_has_vouchers, which the enabling methods
 * consult; Has_Auto then runs AUTO_TYPE_Change_Value and OPEN_JVChangeValue, in that order, to
 * settle which fields are open. Deleting leaves a flag and a menu item id behind for
 * DoAfter_Commit, which updates the running menu only when the commit succeeded.
 */
#include "ledger/gl_jvr_type_form.h"

#include "controls/choice_controls.h"
#include "controls/combo_box.h"
#include "controls/data_control.h"
#include "dictionary/companies.h"
#include "forms/menu_components.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "ledger/gl_names.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

// The Ids are the names the code below passes to Ctrl and Combo. Those lookups are tested for
// null, so an Id renamed only here would silently drop its rule. Dict_Fld can differ from the Id:
// NUM_WIDTH uses "WIDTH" and AUTO_PREFIX uses "AUTO_PRE".
const T_Form_Decl& Type_Decl() {
  static const T_Form_Decl decl{
      .Id = "JVR_TYPE_FORM",
      .ACaption = "تعريف أنواع اليوميات",
      .LCaption = "JVR Types Definitions",
      .Width = 720,
      .Columns = 2,
      .Caption_Width = 170,
      .Ctrls = {
          {.Id = "JVR_TYPE", .Kind = dkCode, .Dict_Fld = "JVR_TYPE", .ACaption = "كود اليوميـــة",
           .LCaption = "JVR Type Id."},
          {.Id = "ANAME", .ACaption = "الوصف", .LCaption = "Description", .Row = 1},
          {.Id = "LNAME", .ACaption = "الوصف (لاتيني)", .LCaption = "Latin Description", .Row = 1, .Col = 1},
          {.Id = "ASHORT", .ACaption = "الإسم", .LCaption = "Name", .Row = 2},
          {.Id = "LSHORT", .ACaption = "الإسم (لاتيني)", .LCaption = "Latin Name", .Row = 2, .Col = 1},
          {.Id = "AUTO_NUMBER", .Kind = dkCheck, .Dict_Fld = "AUTO_NUM", .ACaption = "يملئ تلقائى  ",
           .LCaption = "  Auto Number", .Row = 3, .Col = 1},
          {.Id = "AUTO_TYPE", .Kind = dkCombo, .Dict_Fld = "AUTO_TYPE", .ACaption = "نوع التسلسل",
           .LCaption = "Automatic Serialization ", .Row = 3},
          {.Id = "AUTO_PREFIX", .Dict_Fld = "AUTO_PRE", .ACaption = "الجزء الثابت",
           .LCaption = "Add Auto-Prefix To Number", .Row = 4},
          {.Id = "AUTO_POSTFIX", .Dict_Fld = "AUTO_POST", .ACaption = "نهاية الرقم الثابت", .LCaption = "Auto Postfix",
           .Row = 4, .Col = 1},
          {.Id = "START_NUM", .Kind = dkNum, .Dict_Fld = "START_NUM", .ACaption = "المسلسل سـيبدأ من بعد الرقم",
           .LCaption = "Serial Start After Number", .Row = 5},
          {.Id = "NUM_WIDTH", .Kind = dkNum, .Dict_Fld = "WIDTH", .ACaption = "عرض الرقم", .LCaption = "Number Width",
           .Row = 5, .Col = 1},
          {.Id = "PAD_ZERO", .Kind = dkCheck, .Dict_Fld = "PAD_ZERO", .ACaption = "يملئ أصفار  ",
           .LCaption = "  Pad Zero", .Row = 6},
          {.Id = "CURR_JVR", .Kind = dkCheck, .Dict_Fld = "CURR_JVR", .ACaption = "تقبل العملات  ",
           .LCaption = "  Accept Currencies", .Row = 6, .Col = 1},
          {.Id = "OPEN_JV", .Kind = dkCheck, .Dict_Fld = "OPEN_JV", .ACaption = "قيود إفتتاحية",
           .LCaption = "Open Balances JV", .Row = 7},
          {.Id = "JVR_CATEGORY", .Kind = dkNum, .Dict_Fld = "CATEGORY", .ACaption = "طبيعة اليومية",
           .LCaption = "Jvr Category", .Row = 7, .Col = 1},
          {.Id = "CC_ID", .Kind = dkCode, .Dict_Fld = "CC", .ACaption = "كود مركز التكلفة",
           .LCaption = "Cost Center ID", .Row = 8},
          {.Id = "PRJ_ID", .Kind = dkCode, .Dict_Fld = "PRJ", .ACaption = "كود النشاط", .LCaption = "Project ID",
           .Row = 8, .Col = 1},
          {.Id = "CNSLD_ID", .ACaption = "رقم اليومية", .LCaption = "Consolidated JVR Id.", .Row = 9},
          {.Id = "CNSLD_NAME", .ACaption = "الإسم", .LCaption = "Name", .Row = 9, .Col = 1},
      }};
  return decl;
}

// Only the text "1", blanks aside, counts as ticked; a missing control or an empty text is false.
bool Checked(O_Control* c) { return c && Trim_Text(c->AsText()) == "1"; }

}  // namespace

TB_GL_JVR_TYPE::TB_GL_JVR_TYPE(platform::Component* owner)
    : TGL_Code_Form(owner, Type_Decl(), "JVR_TYPE", "JVR_TYPE_TBL", "JVR_TYPE", {"CNSLD_NAME"}) {
  // The consolidated type is one of the holding company's types, shown with its name.
  if (O_Control* c = Ctrl("CNSLD_ID"))
    c->OnValidate = [this](O_Control& type, T_Logic& ok) {
      if (!Valid_Holding_Code(type, "JVR_TYPE", "JVR_TYPE_TBL", "JVR_TYPE", false, "CNSLD_NAME")) ok = LOGIC_FALSE;
    };
  if (O_ComboBox* type = Combo("AUTO_TYPE")) {
    // The codes matter beyond this list: AUTO_TYPE_Change_Value compares with "C", and Clear_Form
    // and OPEN_JVChangeValue write it.
    type->clear_Lists();
    type->Add_item_row("C", " مستمر", "Continuous");
    type->Add_item_row("Y", " سنوى", "Yearly");
    type->Add_item_row("P", " كل فترة", "Periodically");
    type->Refresh_Lists();
  }
  // Hidden controls still hold values. AUTO_NUMBER in particular goes on deciding in Has_Auto
  // whether the numbering fields open, and Clear_Form gives all three their defaults.
  for (const char* hidden : {"AUTO_NUMBER", "AUTO_POSTFIX", "JVR_CATEGORY"})
    if (O_Control* c = Ctrl(hidden)) c->Ctrl_Org_Mode(T_Control_Mode::CONTROL_IS_ALWAYS_HIDDEN);
  // The type's item under "JVR": it opens the JV form for the type, numbered by its dictionary.
  f_add_menu = new O_Add_Menu(this);
  f_add_menu->set_name("Add_Menu");
  f_add_menu->Ctrl_Menu_Id = "JVR_TYPE";
  f_add_menu->Ctrl_Menu_Caption = "ASHORT;LSHORT";
  f_add_menu->Father_Menu_Id = "JVR";
  f_add_menu->Key_Separator = "_";
  f_add_menu->Menu_Form_ID = "JVR_FORM";
  f_add_menu->Menu_Access_Type = "READWRITE";
  // Both events read the key when they are called, not now, so they follow the type on screen. A
  // key of " CASH " gives the parameter "JVR_TYPE;CASH".
  f_add_menu->Menu_Form_Param_Event = [this](std::string& text) {
    O_Control* key = Key();
    text = "JVR_TYPE;" + (key ? Trim_Text(key->AsText()) : std::string());
  };
  f_add_menu->Menu_Dict_Id_Event = [this](std::string& text) {
    O_Control* key = Key();
    text = key ? Get_JVR_Type_Dict_Id(session_id(), key->AsText()) : std::string();
  };

  if (O_Control* key = Key())
    key->OnValidate = [this](O_Control&, T_Logic&) { Valid_JVR_Type(); };
  if (O_Control* c = Ctrl("AUTO_NUMBER")) c->OnChangeValue = [this](O_Control&) { Has_Auto(); };
  if (O_Control* c = Ctrl("AUTO_TYPE")) c->OnChangeValue = [this](O_Control&) { AUTO_TYPE_Change_Value(); };
  if (O_Control* c = Ctrl("OPEN_JV")) c->OnChangeValue = [this](O_Control&) { OPEN_JVChangeValue(); };
  if (O_Control* c = Ctrl("NUM_WIDTH"))
    c->OnValidate = [this](O_Control&, T_Logic& ok) {
      if (!Accept(Valid_JVR_Width(Width()))) ok = LOGIC_FALSE;
    };
  if (O_Control* c = Ctrl("AUTO_PREFIX"))
    c->OnValidate = [this](O_Control& prefix, T_Logic& ok) {
      // The prefix is judged alone first; on refusal the start number is not checked, so the user
      // gets one message. An accepted prefix is then tried with the start number already entered,
      // because the two share the width.
      if (!Accept(Valid_JVR_Prefix(prefix.AsText(), Width()))) {
        ok = LOGIC_FALSE;
        return;
      }
      if (O_Control* start = Ctrl("START_NUM"))
        if (!Accept(Valid_JVR_Start_No(start->AsText(), prefix.AsText(), Width()))) ok = LOGIC_FALSE;
    };
  if (O_Control* c = Ctrl("START_NUM"))
    c->OnValidate = [this](O_Control& start, T_Logic& ok) {
      O_Control* prefix = Ctrl("AUTO_PREFIX");
      if (!Accept(Valid_JVR_Start_No(start.AsText(), prefix ? prefix->AsText() : "", Width()))) ok = LOGIC_FALSE;
    };
}

std::unique_ptr<TGL_Code_Class> TB_GL_JVR_TYPE::New_Code_Class() const {
  return O_Abs_Class::create_session_class<TC_GL_JVR_Type>(nullptr, session_id());
}

// A missing control counts as width 0. The validators call this at the moment of checking, so they
// use the width now on screen.
long double TB_GL_JVR_TYPE::Width() const {
  O_Control* c = Ctrl("NUM_WIDTH");
  return c ? Text2Num(Trim_Text(c->AsText())) : 0;
}

void TB_GL_JVR_TYPE::Clear_Form() {
  TGL_Code_Form::Clear_Form();
  // Has to be reset before Has_Auto below, or the fields would stay locked by the vouchers of the
  // type shown before.
  f_has_vouchers = false;
  for (auto [id, value] : {std::pair{"AUTO_NUMBER", "1"}, {"PAD_ZERO", "1"}, {"NUM_WIDTH", "5"},
                           {"JVR_CATEGORY", "2"}, {"AUTO_TYPE", "C"}, {"CURR_JVR", "0"}, {"OPEN_JV", "0"}})
    if (O_Control* c = Ctrl(id)) c->AsText(value);
  Set_Enabled(Ctrl("CNSLD_ID"), !Holding_Comp_Id().empty());
  Has_Auto();
  // Comes last, so that the defaults just written do not count as the user's changes.
  DataChanged(LOGIC_FALSE);
}

void TB_GL_JVR_TYPE::Valid_JVR_Type() {
  // A type whose vouchers are numbered keeps how they are numbered.
  f_has_vouchers = Code_Used();
  for (const char* id : {"AUTO_TYPE", "START_NUM", "AUTO_PREFIX", "PAD_ZERO", "NUM_WIDTH", "OPEN_JV"})
    Set_Enabled(Ctrl(id), !f_has_vouchers);
  // Currencies can be switched on, never off, once vouchers exist.
  Set_Enabled(Ctrl("CURR_JVR"), !f_has_vouchers || !Checked(Ctrl("CURR_JVR")));
  // Skipped for a type with vouchers because Has_Auto does more than enable fields: it can reset
  // the prefix and set the numbering to "C", which would alter the settings being kept.
  if (!f_has_vouchers) Has_Auto();
  if (O_Control* c = Ctrl("CNSLD_ID")) Valid_Holding_Code(*c, "JVR_TYPE", "JVR_TYPE_TBL", "JVR_TYPE", false, "CNSLD_NAME", true);
}

// START_NUM and AUTO_TYPE open only with automatic numbering on and no vouchers.
// OPEN_JVChangeValue must run last: AUTO_TYPE_Change_Value may open the prefix for a "C" type, and
// an opening-balance type has to lock it again.
void TB_GL_JVR_TYPE::Has_Auto() {
  const bool on = Checked(Ctrl("AUTO_NUMBER")) && !f_has_vouchers;
  for (const char* id : {"START_NUM", "AUTO_TYPE"}) Set_Enabled(Ctrl(id), on);
  AUTO_TYPE_Change_Value();
  OPEN_JVChangeValue();
}

void TB_GL_JVR_TYPE::AUTO_TYPE_Change_Value() {
  O_Control* type = Ctrl("AUTO_TYPE");
  O_Control* prefix = Ctrl("AUTO_PREFIX");
  const bool continuous = type && Upper_Text(Trim_Text(type->AsText())) == "C";
  // A missing AUTO_TYPE control counts as not continuous too. For "Y" or "P" the prefix is reset
  // as well as disabled, so no old prefix stays behind in a locked field.
  if (!continuous && prefix) prefix->Init_Data();
  Set_Enabled(prefix, continuous && Checked(Ctrl("AUTO_NUMBER")) && !f_has_vouchers);
}

void TB_GL_JVR_TYPE::OPEN_JVChangeValue() {
  if (!Checked(Ctrl("OPEN_JV"))) return;
  // Opening balances are numbered continuously, without prefix.
  if (O_Control* type = Ctrl("AUTO_TYPE")) type->AsText("C");
  Set_Enabled(Ctrl("AUTO_TYPE"), false);
  Set_Enabled(Ctrl("AUTO_PREFIX"), false);
}

T_Result TB_GL_JVR_TYPE::Del_Master_Rec() {
  // The form is cleared before the commit is announced: the item's id is taken now.
  f_deleted_item = f_add_menu ? f_add_menu->Item_Id() : std::string();
  const T_Result result = TGL_Code_Form::Del_Master_Rec();
  // Only a deletion that returned 0 makes DoAfter_Commit remove the menu item.
  f_deleted = result == 0;
  return result;
}

void TB_GL_JVR_TYPE::DoAfter_Commit(T_Result code) {
  // The running menu follows what was committed: the saved type's item, or the deleted one's gone.
  if (code == 0 && f_add_menu) {
    if (f_deleted)
      f_add_menu->Delete_Menu_Item(f_deleted_item);
    else
      f_add_menu->Add_Form_Data2Menu();
  }
  // Cleared whether or not the commit succeeded, so that the next save is not taken for a deletion
  // and its menu item removed.
  f_deleted = false;
  TGL_Code_Form::DoAfter_Commit(code);
}

}  // namespace zyl
