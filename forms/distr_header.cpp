/*
 * Builds one entry control per distribution dictionary of the parent form's module, then offers
 * them in a modal window or on a tab of the parent. Create_DD_Controls has to run first: it frees
 * the old set, places each new control through the shared cursor (F_Left, F_Top, F_Ctrl_Row) and
 * shows or hides the parent's button. The window, the tab placement, the forced check and the copy
 * into a record all work from that one control list.
 */
#include "forms/distr_header.h"

#include <algorithm>

#include "controls/dict_edit.h"
#include "database/fields.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "dictionary/module_config.h"
#include "foundation/text.h"

namespace zyl {

namespace {

constexpr int kDistr_Client_Height = 330;

}  // namespace

TDict_Distr_Header_Trans::TDict_Distr_Header_Trans(platform::Component* owner, O_Form& parent)
    : O_Record_Sub_Form(owner, parent, Form_Id, "البيانات التوزيعية", "Distribution Data") {}

TDict_Distr_Header_Trans::~TDict_Distr_Header_Trans() = default;

O_Control* TDict_Distr_Header_Trans::Make_Control(O_Dict& dict) {
  const std::string name = Upper_Text(Form_Id + std::string("_") + dict.Distr_Fld_name());
  const bool coded = dict.Table_Info() != nullptr;
  O_EDIT* edit = nullptr;
  // A dictionary with a table gets a code editor that also shows the entry's name; one without a
  // table takes plain text.
  if (coded) {
    auto* id_edit = new o_id_edit(this);
    id_edit->name_afld_name(dict.Name_AFld_Name);
    id_edit->name_lfld_name(dict.Name_LFld_Name.empty() ? dict.Name_AFld_Name : dict.Name_LFld_Name);
    edit = id_edit;
  } else {
    edit = new O_EDIT(this);
  }
  edit->set_name(name);
  edit->ID(name);
  edit->set_parent(this);
  edit->session_id_external(session_id());
  edit->Dict_ID(dict.Id());
  edit->Dictionary(&dict);
  edit->Fld_Name(dict.Distr_Fld_name());
  std::string acaption = dict.Obj_Name.AText(), lcaption = dict.Obj_Name.LText();
  // Each caption falls back on the other language and then on the dictionary's id, so with both
  // names empty the id stands in both.
  if (acaption.empty()) acaption = !lcaption.empty() ? lcaption : dict.Id();
  if (lcaption.empty()) lcaption = acaption;
  edit->Caption().Assign(acaption, lcaption);
  edit->set_show_hint(true);
  edit->F_Saved2Disk = true;
  edit->SizeInChar(std::max(dict.Format.Length(), 1));
  if (coded) {
    // Checked when changed only; a levelled dictionary takes detailed codes alone.
    edit->F_Validate_Foreign = LOGIC_TRUE;
    edit->F_Validate_On_Change_Only = LOGIC_TRUE;
    edit->Button_Visible(true);
    if (dict.max_levels() > 1) edit->F_Search_Where_Detailed = LOGIC_TRUE;
    edit->set_bounds(F_Left, F_Top, 340 + 20, 20);
    edit->Caption_Width(100);
    edit->Put_Edit_Width(120);
    edit->Set_Name_Width(120);
  } else {
    edit->Button_Visible(false);
    edit->set_bounds(F_Left, F_Top, 220, 20);
    edit->Caption_Width(100);
    edit->Put_Edit_Width(120);
  }
  // Forced: the document cannot be saved without it.
  edit->Save_Empty(dict.Distr_Is_forced != LOGIC_TRUE);
  // The cursor: down the window, then a new column.
  F_Top += edit->height() + 5;
  // With controls 20 high each step is 25: from 35 the twelfth control leaves F_Top at 335, past
  // 330, so the thirteenth starts at top 35 and left 190 + 185 = 375.
  if (F_Top > kDistr_Client_Height) {
    ++F_Ctrl_Row;
    F_Top = 35;
    F_Left = 190 + 185 * F_Ctrl_Row;
  }
  return edit;
}

int TDict_Distr_Header_Trans::Create_DD_Controls() {
  Free_Controls();
  F_Left = 5;
  F_Top = 35;
  F_Ctrl_Row = 0;
  O_Form* parent = Form_Parent();
  if (parent == nullptr) return 0;
  const std::string sid = session_id();
  const std::string module = parent->Owner_Module_Id();
  if (parent->Use_Distr() == LOGIC_TRUE && load_distr_dicts(sid, module) == 0) {
    for (const std::string& id : get_distr_dict_ids(module)) {
      O_Dict* dict = get_session_dict(sid, id);
      if (dict == nullptr) continue;
      Add_Control(*Make_Control(*dict));
    }
  }
  // Initialised only once the whole set is built.
  for (O_Control* c : Controls()) c->Init_Data();
  if (Ctrl_Count() == 0) {
    parent->Hide_Button(SYS_BTN_DISTR);
    return 0;
  }
  parent->Set_Button_caption(SYS_BTN_DISTR, "ال&توزيع", "&Distribute");
  parent->Show_Button(SYS_BTN_DISTR);
  Fit_Window(std::max(400, F_Left + 380), kDistr_Client_Height);
  return Ctrl_Count();
}

void TDict_Distr_Header_Trans::DD_BtnClick() {
  if (Ctrl_Count() == 0) return;
  O_Form* parent = Form_Parent();
  Set_Language(parent != nullptr ? parent->Language() : Language());
  show_modal();
}

void TDict_Distr_Header_Trans::Place_On_Tab(platform::TabSheet& tab) {
  O_Form* parent = Form_Parent();
  Set_Language(parent != nullptr ? parent->Language() : Language());
  const int bottom = std::max(tab.client_height(), 100);
  // A column as wide as its widest control: a code with its name never runs under the next column.
  int step = 220;
  for (O_Control* c : Controls()) step = std::max(step, c->width() + 10);
  int top = 35, left = 5;
  for (O_Control* c : Controls()) {
    c->set_parent(&tab);
    c->set_bounds(left, top, c->width(), c->height());
    top += 25;
    // The test looks ahead from the next top: on a tab 300 high nine controls bring it to 260, and
    // 260 + 50 passes 300, so the tenth opens a new column.
    if (top + 50 > bottom) {
      top = 35;
      left += step;
    }
  }
}

T_Result TDict_Distr_Header_Trans::Check_Empty_Forced_DD() const {
  for (O_Control* c : Controls())
    if (!c->Save_Empty() && c->Empty_Data() == LOGIC_TRUE) return -1107;
  return 0;
}

void TDict_Distr_Header_Trans::Add_Distr_Flds(O_Flds& record) const {
  for (O_Control* c : Controls()) {
    const std::string field = Upper_Text(c->Fld_Name_Arab());
    // A field the record already has keeps its value; the header's value only fills the gap.
    if (field.empty() || c->Empty_Data() == LOGIC_TRUE || record.Fld_Is_Exist(field)) continue;
    record.Add_Text_Fld(field, c->AsText());
  }
}

}  // namespace zyl
