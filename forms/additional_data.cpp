#include "forms/additional_data.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "controls/combo_box.h"
#include "controls/date_edit.h"
#include "controls/dict_edit.h"
#include "controls/memo.h"
#include "controls/num_edit.h"
#include "controls/text_edit.h"
#include "database/query.h"
#include "database/records.h"
#include "database/sessions.h"
#include "database/fields.h"
#include "database/sql_text.h"
#include "database/table_schema_ops.h"
#include "dictionary/code_lookups.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "dictionary/extra_data.h"
#include "forms/data_form.h"
#include "forms/de_form.h"
#include "forms/frm_file.h"
#include "forms/form_props.h"
#include "foundation/code_format.h"
#include "foundation/enums.h"
#include "foundation/file_names.h"
#include "foundation/globals.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "grids/grid_extra_cols.h"
#include "platform/ui/buttons.h"
#include "platform/ui/modal_host.h"

namespace zyl {

namespace {

constexpr int kClient_Height = 330;
// A code edit and its name take 410 pixels.
constexpr int kColumn_Step = 420;

bool Same_Text_Blind(std::string_view a, std::string_view b) { return Trim_Upper(a) == Trim_Upper(b); }

// The list read again under the current key values. Loading a list chooses its first code when the
// code held is not listed; the code is the record's, not the list's, so it is put back as it was (a
// code the list no longer offers shows as no choice, and is saved as read).
void Reload_Key_List(O_ComboBox& combo) {
  const std::string held = combo.AsText();
  combo.Load_Data_Form_Master_table();
  if (combo.AsText() == held) return;
  combo.AsText(held);
  combo.DoBuffer2Screen(combo.Language());
}

// A code edit with its name beside it: caption 100, code 120, its search button, name 170.
void Size_Code_Edit(o_id_edit& edit) {
  edit.set_bounds(0, 0, 410, 20);
  edit.Caption_Width(100);
  edit.Put_Edit_Width(120);
  edit.Set_Name_Width(170);
}

// The condition a code of the control's dictionary meets to be typed or listed: a row of the
// session's company, `more` (when given), and what the dictionary's own search allows. Values go in
// as literals.
std::string Company_Codes_Filter(O_CustomControl& c, const std::string& more = {}) {
  std::string filter = "COMP_ID = " + Sql_Literal(get_session_comp_id(c.session_id()));
  if (!more.empty()) filter += " and " + more;
  std::string search;
  if (O_Dict* dict = c.Dictionary(); dict != nullptr && dict->DoSearch_Filter("", search) == LOGIC_TRUE &&
                                     !Trim_Text(search).empty())
    filter += " and " + search;
  return filter;
}

void Filter_To_Company(O_Control& c) {
  c.F_valid_Filter_Event = [](O_CustomControl& control) { control.F_valid_Filter = Company_Codes_Filter(control); };
}

// The dictionary's caption, else its object name, else its id.
void Dict_Caption(const O_Dict& dict, std::string& acaption, std::string& lcaption) {
  acaption = !dict.Caption.AText().empty() ? dict.Caption.AText() : dict.Obj_Name.AText();
  lcaption = !dict.Caption.LText().empty() ? dict.Caption.LText() : dict.Obj_Name.LText();
  if (acaption.empty()) acaption = !lcaption.empty() ? lcaption : dict.Id();
  if (lcaption.empty()) lcaption = acaption;
}

}  // namespace

TAdditional_Data::TAdditional_Data(platform::Component* owner, O_Form& parent)
    : O_Record_Sub_Form(owner, parent, Form_Id, "البيانات الإضافية", "Additional Data") {}

TAdditional_Data::~TAdditional_Data() = default;

// Down a column of controls, then the next column to the right once the window is full.
void TAdditional_Data::Place(O_Control& c) {
  const int h = c.height() > 0 ? c.height() : 20;
  if (F_Top + h > kClient_Height) {
    F_Top = 15;
    F_Left += kColumn_Step;
  }
  c.set_bounds(F_Left, F_Top, c.width() > 0 ? c.width() : 290, h);
  c.set_tab_order(F_Ctrl_Order++);
  F_Top += h + 5;
}

// ---------------------------------------------------------------------------------------------
// The sources

O_Control* TAdditional_Data::Make_Alternate_Ctrl(O_Dict& dict) {
  auto* edit = new o_id_edit(this);
  edit->set_name("S_ALTERNATE_ID");
  edit->ID("S_ALTERNATE_ID");
  edit->set_parent(this);
  edit->session_id_external(session_id());
  edit->Dict_ID(dict.Id());
  edit->Dictionary(&dict);
  edit->Fld_Name("S_ALTERNATE_ID");
  edit->Caption().Assign("الرقم البديل", "Alternate ID");
  edit->name_afld_name(dict.Name_AFld_Name);
  edit->name_lfld_name(dict.Name_LFld_Name.empty() ? dict.Name_AFld_Name : dict.Name_LFld_Name);
  edit->Button_Visible(dict.Table_Info() != nullptr);
  // The alternate is another code of the same dictionary: it must exist, and for a levelled code be a
  // detailed one.
  edit->F_Validate_Foreign = LOGIC_TRUE;
  if (dict.max_levels() > 1) edit->F_Search_Where_Detailed = LOGIC_TRUE;
  Filter_To_Company(*edit);
  edit->SizeInChar(dict.Format.Length() > 0 ? dict.Format.Length() : 20);
  edit->F_Saved2Disk = true;
  Size_Code_Edit(*edit);
  return edit;
}

O_Control* TAdditional_Data::Make_Extra_Field_Ctrl(O_Dict& related, const std::string& show_type) {
  const std::string name = Upper_Text(related.ADD_Fld_name());
  if (Control(name) != nullptr) return nullptr;
  O_Control* c = nullptr;
  int height = 20;
  if (!show_type.empty() && !Same_Text_Blind(show_type, "TEXT")) {
    c = new O_ComboBox(this);
  } else {
    switch (related.Data_Type()) {
      case T_Data_Type::IS_DATE: {
        auto* date = new O_Date_EDIT(this);
        date->Date_Type(O_Main_Data().Date_Type);
        c = date;
        break;
      }
      case T_Data_Type::IS_NUMBER:
        c = new O_Num_EDIT(this);
        break;
      case T_Data_Type::IS_MEMO:
        c = new O_MEMO(this);
        height = 60;
        break;
      default: {
        auto* edit = new o_id_edit(this);
        edit->name_afld_name(related.Name_AFld_Name);
        edit->name_lfld_name(related.Name_LFld_Name.empty() ? related.Name_AFld_Name : related.Name_LFld_Name);
        edit->Button_Visible(related.Table_Info() != nullptr);
        c = edit;
        break;
      }
    }
  }
  c->set_name(name);
  c->ID(name);
  c->set_parent(this);
  c->session_id_external(session_id());
  c->Dict_ID(related.Id());
  c->Dictionary(&related);
  c->Fld_Name(related.ADD_Fld_name());
  std::string acaption, lcaption;
  Dict_Caption(related, acaption, lcaption);
  c->Caption().Assign(acaption, lcaption);
  c->SizeInChar(std::max(related.Format.Length(), 1));
  c->F_Saved2Disk = true;
  c->Load_From_Dict();
  if (related.Table_Info() != nullptr && dynamic_cast<O_EDIT*>(c) != nullptr) {
    c->F_Validate_Foreign = LOGIC_TRUE;
    if (related.max_levels() > 1) c->F_Search_Where_Detailed = LOGIC_TRUE;
    Filter_To_Company(*c);
  }
  if (auto* combo = dynamic_cast<O_ComboBox*>(c)) {
    // The company's codes, under the values of the dictionary's other key fields.
    combo->F_valid_Filter_Event = [this](O_CustomControl& control) {
      const O_Dict* dict = control.Dictionary();
      control.F_valid_Filter = Company_Codes_Filter(control, dict != nullptr ? Key_Values_Filter(*dict) : std::string());
    };
    combo->Load_Data_Form_Master_table();
    if (related.AFld_Name_List.size() > 1) {
      // The record's key values change with the record and as the user types them: the list is read
      // again when the record is loaded or cleared, the window shown, and the list entered.
      F_Keyed_Combos.emplace_back(combo);
      if (combo->Combo() != nullptr)
        combo->Combo()->on_enter = [combo](platform::Component&) { Reload_Key_List(*combo); };
    }
  }
  c->set_bounds(0, 0, 290, height);
  c->Caption_Width(100);
  if (auto* edit = dynamic_cast<o_id_edit*>(c)) Size_Code_Edit(*edit);
  return c;
}

// A read-only field of the record a control of the parent form points to.
O_Control* TAdditional_Data::Make_Extra_Ctrl(const T_Extra_Col_Row& row) {
  O_Form* parent = Form_Parent();
  const std::string name = Upper_Text(row.Ctrl_Name + "_" + (row.LFld_Name.empty() ? row.Fld_Name : row.LFld_Name));
  if (Control(name) != nullptr) return nullptr;
  if (parent != nullptr && parent->Get_Control(name) != nullptr) return nullptr;
  const bool bilingual = !row.LFld_Name.empty() && row.LFld_Name != row.Fld_Name;
  O_Control* c = nullptr;
  int height = 20;
  switch (Text2Data_Type(row.Data_Type)) {
    case T_Data_Type::IS_NUMBER:
      c = new O_Num_EDIT(this);
      break;
    case T_Data_Type::IS_MEMO:
      c = new O_MEMO(this);
      height = 60;
      break;
    case T_Data_Type::IS_DATE: {
      auto* date = new O_Date_EDIT(this);
      date->Date_Type(O_Main_Data().Date_Type);
      c = date;
      break;
    }
    case T_Data_Type::IS_TEXT:
      if (bilingual) {
        c = new O_Text_EDIT(this);
        break;
      }
      [[fallthrough]];
    default:
      c = new O_EDIT(this);
      break;
  }
  c->set_name(name);
  c->ID(name);
  c->set_parent(this);
  c->session_id_external(session_id());
  std::string acaption = row.AName, lcaption = row.LName;
  O_Control* master = parent != nullptr ? dynamic_cast<O_Control*>(parent->Get_Control(row.Ctrl_Name)) : nullptr;
  if (master == nullptr) master = Control(row.Ctrl_Name);
  if (master != nullptr) {
    acaption = master->Caption().AText() + "/" + acaption;
    lcaption = master->Caption().LText() + "/" + lcaption;
  }
  c->Caption().Assign(acaption, lcaption);
  c->External_Ctrl(true);
  c->External_Ctrl_Type(T_External_Ctrl_Type::ectName);
  c->Master_Ctrl_ID(row.Ctrl_Name);
  c->Dict_ID(row.Master_Dict_Id);
  c->Fld_Name_Arab(row.Fld_Name);
  c->Fld_Name_Latin(bilingual ? row.LFld_Name : row.Fld_Name);
  const O_Dict* dict = row.Master_Dict_Id.empty() ? nullptr : get_session_dict(session_id(), row.Master_Dict_Id);
  c->SizeInChar(dict != nullptr ? std::max(dict->Format.Length(), 1) : 200);
  c->F_Saved2Disk = false;
  if (dict != nullptr) c->Load_From_Dict();
  c->Ctrl_Mode(T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP);
  c->set_bounds(0, 0, 290, height);
  c->Caption_Width(100);
  F_Extra_Ctrls.emplace_back(c);
  return c;
}

void TAdditional_Data::Add_Extra_Field_Ctrls(const std::string& dict_id) {
  const std::string sid = session_id();
  const std::string comp = get_session_comp_id(sid);
  O_Query q;
  q.session_id(sid);
  q.SQL = {"Select A.*", "From &" + std::string(Extra_Data_Config_Tbl) + " A",
           "Where A.COMP_ID = " + Bind_Slot(q.Bound_Values, platform::Value(comp)),
           "And A.DICT_ID = " + Bind_Slot(q.Bound_Values, platform::Value(dict_id)), "Order By A.COUNTER"};
  if (q.Open_Query(sid) != 0) return;
  for (; !q.Eof(); q.Next()) {
    // A logical column: compared as the value read, whatever the engine stores.
    if (Trim_Text(q.AsText("OBJ_ADD")) != "1") continue;
    O_Segment segment;
    O_Flds row;
    row.Add_Text_Fld("RELATED_DICT", q.AsText("RELATED_DICT"));
    row.Add_Text_Fld("SHOW_TYPE", q.AsText("SHOW_TYPE"));
    row.Add_Text_Fld("AUTO_SERIAL", q.AsText("AUTO_SERIAL"));
    row.Add_Text_Fld("OBJ_ADD", q.AsText("OBJ_ADD"));
    row.Add_Text_Fld("OBJ_SEGMENT", q.AsText("OBJ_SEGMENT"));
    load_segment_from_flds(segment, row);
    // A row whose related dictionary is unknown builds nothing.
    O_Dict* related = get_session_dict(sid, segment.Related_Dict);
    if (related == nullptr) related = get_or_load_comp_dict(sid, comp, segment.Related_Dict);
    if (related == nullptr) continue;
    if (O_Control* c = Make_Extra_Field_Ctrl(*related, Trim_Text(segment.Show_Type))) {
      // A part of the code itself is shown, never typed; the key's segments write its column.
      if (segment.Is_Segment == LOGIC_TRUE) {
        c->Ctrl_Mode(T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP);
        c->F_Saved2Disk = false;
      }
      Place(*c);
      Add_Control(*c);
    }
  }
  q.Close();
}

void TAdditional_Data::Add_Extra_Ctrls() {
  O_Form* parent = Form_Parent();
  if (parent == nullptr) return;
  const std::string choice = Added_Ctrls_Dict_Id(parent->Form_Name());
  if (dict_has_extra_data(choice) != LOGIC_TRUE) return;
  std::vector<T_Extra_Col_Row> rows;
  if (Read_Extra_Col_Choice(session_id(), choice, rows) != 0) return;
  for (const T_Extra_Col_Row& row : rows)
    if (O_Control* c = Make_Extra_Ctrl(row)) {
      Place(*c);
      Add_Control(*c);
    }
}

int TAdditional_Data::add_additional_ctrls() {
  F_Top = 15;
  F_Left = 10;
  F_Ctrl_Order = 0;
  F_Extra_Ctrls.clear();
  F_Keyed_Combos.clear();
  Free_Controls();
  O_Form* parent = Form_Parent();
  if (parent == nullptr) return 0;
  const std::string sid = session_id();
  const std::string dict_id = Trim_Text(parent->Dict_ID());
  if (!dict_id.empty() && dict_has_extra_data(dict_id) == LOGIC_TRUE) {
    O_Dict* dict = get_session_dict(sid, dict_id);
    if (dict != nullptr && dict->Has_Alternate == LOGIC_TRUE) {
      O_Control* c = Make_Alternate_Ctrl(*dict);
      Place(*c);
      Add_Control(*c);
    }
    Add_Extra_Field_Ctrls(dict_id);
    // The master table takes the "DA_" columns of the fields it lacks.
    add_related_dict_columns(sid, dict_id);
  }
  Add_Extra_Ctrls();
  // The installation's own controls for the window, from its definition file.
  int height = kClient_Height;
  if (auto* de = dynamic_cast<O_DEForm*>(parent); de != nullptr && Load_Additional_Ini_Ctrls(*de) == 0)
    for (O_Control* c : Controls()) height = std::max(height, c->top() + c->height() + 10);
  for (O_Control* c : Controls()) c->Init_Data();
  if (Ctrl_Count() == 0) {
    parent->Hide_Button("SYS_BTN_EXTRA_DATA");
    return 0;
  }
  parent->Show_Button("SYS_BTN_EXTRA_DATA");
  Fit_Window(F_Left + kColumn_Step, height);
  return Ctrl_Count();
}

// ---------------------------------------------------------------------------------------------
// Lists under the record's key values

std::optional<std::string> TAdditional_Data::Record_Key_Value(std::string_view field) const {
  O_Form* parent = Form_Parent();
  if (parent == nullptr) return std::nullopt;
  O_Controls& controls = parent->Form_Controls();
  for (int i = 0; i < controls.count(); ++i) {
    O_Control* c = controls.Get_Index(i);
    // A control showing a field of another record does not hold this record's key.
    if (c == nullptr || c->External_Ctrl() || !Same_Text_Blind(c->Fld_Name_Arab(), field)) continue;
    return c->Empty_Data() == LOGIC_TRUE ? std::string() : Trim_Text(c->AsText());
  }
  return std::nullopt;
}

std::string TAdditional_Data::Key_Values_Filter(const O_Dict& dict) const {
  const T_Strings& names = dict.AFld_Name_List;
  if (names.size() < 2) return {};
  // The values the dictionary fixes for its master key fields (the codes of one list), when it does.
  const std::unique_ptr<O_Flds> fixed = dict.Key_Flds("");
  std::string filter;
  for (std::size_t i = 0; i + 1 < names.size(); ++i) {
    const std::string name = Trim_Upper(names[i]);
    // The company is filtered anyway.
    if (name.empty() || name == "COMP_ID") continue;
    std::optional<std::string> value;
    if (fixed->Fld_Is_Exist(name))
      value = Trim_Text(fixed->Name_AsText(name));
    else
      value = Record_Key_Value(name);
    // A key field the form does not hold limits nothing; an empty one offers no code.
    if (!value) continue;
    filter += (filter.empty() ? "" : " and ") + name + " = " + Sql_Literal(*value);
  }
  return filter;
}

void TAdditional_Data::Reload_Key_Lists() {
  for (const auto& ref : F_Keyed_Combos)
    if (O_ComboBox* combo = ref.get()) Reload_Key_List(*combo);
}

void TAdditional_Data::Fill_From_Record(const O_Flds& record) {
  // The form's controls hold the record's keys by now: the lists first, so that the stored codes
  // find their items.
  Reload_Key_Lists();
  O_Record_Sub_Form::Fill_From_Record(record);
}

void TAdditional_Data::Clear_Values() {
  O_Record_Sub_Form::Clear_Values();
  Reload_Key_Lists();
}

// ---------------------------------------------------------------------------------------------
// The window

void TAdditional_Data::Refresh_Extra_Ctrls() {
  O_Form* parent = Form_Parent();
  for (const auto& ref : F_Extra_Ctrls) {
    O_Control* c = ref.get();
    if (c == nullptr) continue;
    O_Control* master = parent != nullptr ? dynamic_cast<O_Control*>(parent->Get_Control(c->Master_Ctrl_ID())) : nullptr;
    if (master == nullptr) master = Control(c->Master_Ctrl_ID());
    O_Dict* dict = master != nullptr ? master->Dictionary() : nullptr;
    O_Flds row;
    if (dict == nullptr || master->Empty_Data() == LOGIC_TRUE ||
        read_dict_code_row(dict, master->AsText(), "", LOGIC_FALSE, row) != 0) {
      c->Clear_Data();
      continue;
    }
    c->Fill_From_Flds(&row);
  }
}

void TAdditional_Data::adjust_tab_controls() {
  platform::TabSheet* tab = F_Additional_tab.get();
  if (tab == nullptr) return;
  O_Form* parent = Form_Parent();
  Set_Language(parent != nullptr ? parent->Language() : Language());
  const int bottom = std::max(tab->client_height(), 60);
  // The places below are those of the Latin layout; a right-to-left form shows their mirror image in
  // the tab, as the form engine does with its declared controls (the controls took the language before
  // they reached the tab, so their own switch mirrored them in the window, not here).
  const bool rtl = Lang_Direction(Language()) == 0;
  int top = 15, left = 10;
  for (O_Control* c : Controls()) {
    c->set_parent(tab);
    const int h = c->height() > 0 ? c->height() : 20;
    if (c->is_param_exist("PARAM_FIXED_LEFT") || c->is_param_exist("PARAM_FIXED_TOP")) {
      c->set_bounds(c->is_param_exist("PARAM_FIXED_LEFT") ? static_cast<int>(c->get_param_int("PARAM_FIXED_LEFT")) : left,
                    c->is_param_exist("PARAM_FIXED_TOP") ? static_cast<int>(c->get_param_int("PARAM_FIXED_TOP")) : top,
                    c->width(), h);
      if (rtl) c->mirror_in_parent();
      continue;
    }
    if (top + h > bottom && top > 15) {
      top = 15;
      left += kColumn_Step;
    }
    c->set_bounds(left, top, c->width(), h);
    if (rtl) c->mirror_in_parent();
    top += h + 5;
  }
}

void TAdditional_Data::Show_Data() {
  if (Ctrl_Count() == 0) return;
  O_Form* parent = Form_Parent();
  Refresh_Extra_Ctrls();
  Reload_Key_Lists();
  Set_Language(parent != nullptr ? parent->Language() : Language());
  show_modal();
}

}  // namespace zyl
