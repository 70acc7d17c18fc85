/*
 * Applies definition files, made of INI sections, to an open form: controls already there are
 * adjusted, and missing controls, grids and grid columns are made. Read_Form_Definition_Files is
 * the once-per-form entry; it tries the form's main file and turns to a second one when the first
 * yields nothing. Load_Frm_File then runs a Frm_Reader over the sections twice, first for the
 * form's own controls and then for grids and their columns. Each pass ends by placing what it made
 * and by matching the saved fields with the table's columns, which an administrator's session may
 * extend. Sections that fail a check are skipped and their reasons gather in the form's
 * F_Frm_Refused, while the rest of the file still takes effect.
 */
#include "forms/frm_file.h"

#include <algorithm>
#include <optional>
#include <filesystem>
#include <vector>

#include "controls/choice_controls.h"
#include "controls/combo_box.h"
#include "controls/date_edit.h"
#include "controls/dict_edit.h"
#include "controls/font_texts.h"
#include "controls/memo.h"
#include "controls/num_edit.h"
#include "controls/text_edit.h"
#include "database/sessions.h"
#include "database/table_registry.h"
#include "database/table_schema_ops.h"
#include "dictionary/dict_lists.h"
#include "dictionary/perms.h"
#include "forms/additional_data.h"
#include "forms/data_form.h"
#include "forms/de_form.h"
#include "forms/dict_search_forms.h"
#include "forms/record_sub_form.h"
#include "forms/search_form.h"
#include "foundation/file_names.h"
#include "foundation/globals.h"
#include "foundation/ini_file.h"
#include "foundation/message_box.h"
#include "grids/column.h"
#include "grids/column_kinds.h"
#include "grids/data_grid.h"

namespace zyl {

namespace {

// The size every column a definition file adds is made with.
constexpr int kAdded_Column_Size = 100;

std::string Ini_Folder(const O_MedForm& form) {
  return Path_With_Slash(get_session_path(form.session_id())) + "INI/";
}

std::string Text_Of(const O_Ini_Section& s, std::string_view key) { return Trim_Text(s.ReadString(key, "")); }

// Presence is asked apart from the value, so that a key the file leaves out does not touch the
// control's current setting.
bool Has(const O_Ini_Section& s, std::string_view key) { return s.is_line_exist(key) == LOGIC_TRUE; }

// The control name a section names: CTRL, then CTRL_NAME, else the section name upper-cased.
std::string Section_Ctrl_Name(const O_Ini_Section& s) {
  std::string name = Text_Of(s, "CTRL");
  if (name.empty()) name = Text_Of(s, "CTRL_NAME");
  if (name.empty()) name = Trim_Text(s.Name);
  return Upper_Text(name);
}

// An unknown mode counts as editable, so a control whose mode was never set can still show its
// search button.
bool Is_Edit_Mode(T_Control_Mode mode) {
  return mode == T_Control_Mode::CONTROL_IS_UNKNOWN || mode == T_Control_Mode::CONTROL_IS_EDITED ||
         mode == T_Control_Mode::CONTROL_IS_ALWAYS_EDITED;
}

// Positions and sizes a control or a column may be given: a width near the integer limit overflowed
// the grid's width (a zero-pixel grid, or worse). The line is named as written.
std::string Sizes_Refused(const O_Ini_Section& s) {
  constexpr long long kLimit = 32767;
  // One checked key with the smallest value it accepts; positions may be negative, sizes may not.
  struct Bound {
    std::string_view key;
    long long low;
  };
  // The first offending key ends the check, so one reason is told per section. LEFT=-5 passes,
  // WIDTH=-5 is below 0 and WIDTH=40000 is above 32767, so both of these are refused.
  for (const Bound& b : {Bound{"LEFT", -kLimit}, Bound{"TOP", -kLimit}, Bound{"WIDTH", 0}, Bound{"HEIGHT", 0},
                         Bound{"CAPTION_WIDTH", 0}, Bound{"EDIT_WIDTH", 0}, Bound{"ROW_HEIGHT", 0},
                         Bound{"HEIGHT_IN_ROWS", 0}}) {
    const std::string value = Text_Of(s, b.key);
    if (value.empty()) continue;
    // The value as the reader takes it, decimals and exponents included ("2147483600.5", "2.1e9"); a
    // text that is no number stays as before (the reader keeps the default).
    const std::optional<long double> n = Ini_Number_As_Read(value);
    // Both ends are inclusive. The comparison is made in long double, before the value is narrowed
    // to an integer, so a huge number cannot wrap into the accepted range.
    if (!n || (*n >= static_cast<long double>(b.low) && *n <= static_cast<long double>(kLimit))) continue;
    return "the line " + std::string(b.key) + "=" + value + " is out of range (" + std::to_string(b.low) + " to " +
           std::to_string(kLimit) + ")";
  }
  return {};
}

// Why the section's names may not reach the form; empty when they may.
std::string Names_Refused(const O_Ini_Section& s) {
  if (std::string why = Sizes_Refused(s); !why.empty()) return why;
  // These values are taken over as control, field and dictionary names, so they are tested before
  // the section changes anything. An absent or empty one passes.
  for (std::string_view key : {"CTRL", "CTRL_NAME", "FLD_NAME", "FLD_NAME_ARAB", "FLD_ANAME", "FLD_LNAME",
                               "FLD_NAME_LATIN", "MASTER_CTRL", "MASTER_FLD_NAME", "DICT_ID", "PARENT_NAME"}) {
    const std::string value = Text_Of(s, key);
    if (!value.empty() && !Plain_Sql_Name(value)) return std::string(key) + " \"" + value + "\" is not a plain name";
  }
  const std::string letter = Text_Of(s, "TABLE_LETTER");
  // The cast matters: isalpha is undefined for a negative char, which a byte above 127 can be.
  if (!letter.empty() && (letter.size() != 1 || !std::isalpha(static_cast<unsigned char>(letter[0]))))
    return "TABLE_LETTER \"" + letter + "\" is not one letter";
  // The section name is tested just when neither key names the control, because only then does
  // Section_Ctrl_Name fall back on it. Otherwise it may be free text.
  if (Text_Of(s, "CTRL").empty() && Text_Of(s, "CTRL_NAME").empty() && !Plain_Sql_Name(Trim_Text(s.Name)))
    return "the section name is not a plain name";
  return {};
}

// The Arabic and Latin field names of the section: the last key present wins.
void Section_Fields(const O_Ini_Section& s, std::string& afld, std::string& lfld) {
  // The caller passes in the names the control has now, and they survive when none of these keys
  // is present.
  for (std::string_view key : {"FLD_NAME", "FLD_NAME_ARAB", "FLD_ANAME"})
    if (Has(s, key)) afld = Upper_Text(Text_Of(s, key));
  for (std::string_view key : {"FLD_LNAME", "FLD_NAME_LATIN"})
    if (Has(s, key)) lfld = Upper_Text(Text_Of(s, key));
}

// The type is compared exactly, so it must arrive trimmed and in upper case. A type not listed
// gives null, which First_Pass reports unless the type was empty.
O_Control* New_Control(const std::string& type, O_MedForm& form) {
  if (type == "ID") return new o_id_edit(&form);
  if (type == "TEXT") return new O_Text_EDIT(&form);
  if (type == "NUM") return new O_Num_EDIT(&form);
  if (type == "DATE") {
    auto* date = new O_Date_EDIT(&form);
    date->Date_Type(O_Main_Data().Date_Type);
    // This is just the starting value; INIT_TODAY in the section can turn it off later in
    // Apply_Form_Ctrl_Keys.
    date->Init_Today(true);
    return date;
  }
  if (type == "CHECK") return new O_CHECKBOX(&form);
  if (type == "COMBO") return new O_ComboBox(&form);
  if (type == "MEMO") return new O_MEMO(&form);
  return nullptr;
}

// The keys every control and column section may carry.
void Apply_Control_Keys(const O_Ini_Section& s, O_CustomControl& c, const std::string& section_name) {
  const std::string sid = c.session_id();
  // The dictionary is settled first because the caption and validation steps below ask Dict_ID. An
  // empty id unbinds the control from its dictionary.
  if (Has(s, "DICT_ID")) {
    const std::string dict_id = Upper_Text(Text_Of(s, "DICT_ID"));
    c.Dict_ID(dict_id);
    c.Dictionary(dict_id.empty() ? nullptr : get_session_dict(sid, dict_id));
  }
  std::string acaption = Has(s, "ACAPTION") ? Text_Of(s, "ACAPTION") : c.Caption().AText();
  std::string lcaption = Has(s, "LCAPTION") ? Text_Of(s, "LCAPTION") : c.Caption().LText();
  // The section name stands in for a missing caption when there is no dictionary: [PRICE] without
  // captions shows PRICE. With a dictionary the caption is left empty here.
  if (acaption.empty() && c.Dict_ID().empty()) acaption = section_name;
  if (lcaption.empty() && c.Dict_ID().empty()) lcaption = section_name;
  c.Caption().Assign(acaption, lcaption);
  // As in the other reads here, the control's present value is the default, so text that is no
  // number changes nothing.
  if (Has(s, "CAPTION_WIDTH")) c.Caption_Width(static_cast<int>(s.ReadInteger("CAPTION_WIDTH", c.Caption_Width())));
  if (Has(s, "SAVED")) c.F_Saved2Disk = s.Readboolean("SAVED", c.F_Saved2Disk);
  if (Has(s, "EXTERNAL")) c.External_Ctrl(s.Readboolean("EXTERNAL", c.External_Ctrl()));
  if (Has(s, "MASTER_CTRL")) c.Master_Ctrl_ID(Text_Of(s, "MASTER_CTRL"));
  if (Has(s, "MASTER_FLD_NAME")) c.Master_FldName(Text_Of(s, "MASTER_FLD_NAME"));
  if (Has(s, "CTRL_MODE")) {
    // The mode is stored as both the initial and the original one before Init_Mode runs. The
    // original one is also what the button rules in Apply_Form_Ctrl_Keys and First_Pass test
    // later.
    const T_Control_Mode mode = Text2Ctrl_Mode(Text_Of(s, "CTRL_MODE"));
    c.Initial_Mode(mode);
    c.Ctrl_Org_Mode(mode);
    c.Init_Mode();
  }
  // The current names are loaded first, so that a section without field keys writes back what was
  // there.
  std::string afld = c.Fld_Name_Arab(), lfld = c.Fld_Name_Latin();
  Section_Fields(s, afld, lfld);
  c.Fld_Name_Arab(afld);
  c.Fld_Name_Latin(lfld);
  if (Has(s, "TABLE_LETTER")) c.F_Table_Letter = Upper_Text(Text_Of(s, "TABLE_LETTER"));
  if (Has(s, "USE_DEF")) c.UseDefaults(s.Readboolean("USE_DEF", c.UseDefaults()));
  if (Has(s, "FONT_SIZE")) c.font().set_size(static_cast<int>(s.ReadInteger("FONT_SIZE", c.font().size())));
  if (Has(s, "FONT_BOLD")) c.font().set_style(platform::FontStyle::fsBold, s.Readboolean("FONT_BOLD", false));
  // A face or a colour of its own: the display defaults would take them back.
  if (!Text_Of(s, "FONT_NAME").empty()) {
    c.UseDefaults(false);
    c.font().set_name(Text_Of(s, "FONT_NAME"));
  }
  if (!Text_Of(s, "FONT_COLOR").empty()) {
    const T_Color color = Text2Color(Text_Of(s, "FONT_COLOR"));
    // A text that gives no colour leaves both the font and the use of the display defaults as they
    // were.
    if (Color_Is_Set(color) == LOGIC_TRUE) {
      c.UseDefaults(false);
      c.font().set_color(static_cast<platform::Color>(color));
    }
  }
  // Validation concerns the dictionary, so VALIDATE and VALIDATE_ON_CHANGE are ignored on a
  // control without one. The detailed search condition is switched on whenever there is one, with
  // no key to prevent it.
  if (!c.Dict_ID().empty()) {
    if (Has(s, "VALIDATE")) c.F_Validate_Foreign = s.ReadLogic("VALIDATE", c.F_Validate_Foreign);
    if (Has(s, "VALIDATE_ON_CHANGE"))
      c.F_Validate_On_Change_Only = s.ReadLogic("VALIDATE_ON_CHANGE", c.F_Validate_On_Change_Only);
    c.F_Search_Where_Detailed = LOGIC_TRUE;
  }
  // DECIMALS wins over DEC, because the read of DEC merely supplies the default of the outer read.
  // DEC=3 alone gives 3; DEC=3 with DECIMALS=1 gives 1.
  if (Has(s, "DECIMALS") || Has(s, "DEC"))
    c.Decimals(static_cast<int>(s.ReadInteger("DECIMALS", s.ReadInteger("DEC", c.Decimals()))));
  if (Has(s, "SAVE_EMPTY")) c.Save_Empty(s.Readboolean("SAVE_EMPTY", c.Save_Empty()));
}

// A form's own control (not a column).
void Apply_Form_Ctrl_Keys(const O_Ini_Section& s, O_Control& c, const std::string& section_name) {
  // The shared keys come first because the field-name rule further down may replace the Latin name
  // they set.
  Apply_Control_Keys(s, c, section_name);
  if (Has(s, "WIDTH")) c.set_width(static_cast<int>(s.ReadInteger("WIDTH", c.width())));
  // LEFT and TOP are kept as parameters rather than applied here, since Lay_Out decides the final
  // place of new controls and lets these override its own choice.
  if (Has(s, "LEFT")) c.set_param_int("PARAM_FIXED_LEFT", s.ReadInteger("LEFT", 0));
  if (Has(s, "TOP")) c.set_param_int("PARAM_FIXED_TOP", s.ReadInteger("TOP", 0));
  if (Has(s, "EDIT_WIDTH")) c.Put_Edit_Width(static_cast<int>(s.ReadInteger("EDIT_WIDTH", c.Edit_Width())));
  auto* edit = dynamic_cast<O_PreEDIT*>(&c);
  // Not the last word: a control that is not in an edit mode loses its button at the end of this
  // method, whatever the file says.
  if (edit != nullptr && Has(s, "BUTTON_VISIBLE")) edit->Button_Visible(s.Readboolean("BUTTON_VISIBLE", true));
  if (auto* num = dynamic_cast<O_Num_EDIT*>(&c)) {
    if (Has(s, "CALCULATED")) num->Calculated(s.ReadLogic("CALCULATED", num->Calculated()));
    if (Has(s, "CALC_EXP")) num->Calc_Exp(Text_Of(s, "CALC_EXP"));
  }
  if (auto* date = dynamic_cast<O_Date_EDIT*>(&c); date && Has(s, "INIT_TODAY"))
    date->Init_Today(s.Readboolean("INIT_TODAY", date->Init_Today()));
  // The field-name rule: a single-value control shows its one field in both languages; any other
  // takes its Latin names again and falls back to the Arabic one.
  if (c.Single_Value() == LOGIC_TRUE) {
    // With FLD_NAME=PRICE and FLD_LNAME=PRICE_L, a single-value control ends with PRICE in both
    // languages.
    c.Fld_Name_Latin(c.Fld_Name_Arab());
  } else {
    std::string lfld;
    for (std::string_view key : {"FLD_LNAME", "FLD_NAME_LATIN"})
      if (Has(s, key)) lfld = Upper_Text(Text_Of(s, key));
    if (!lfld.empty()) c.Fld_Name_Latin(lfld);
    if (c.Fld_Name_Latin().empty()) c.Fld_Name_Latin(c.Fld_Name_Arab());
  }
  // Only a control that is typed into searches.
  if (edit != nullptr && !Is_Edit_Mode(c.Ctrl_Org_Mode())) edit->Button_Visible(false);
}

void Fill_Combo_Items(const O_Ini_Section& s, O_ComboBox& combo) {
  const T_Strings ids = s.ReadStringList("ID_LIST");
  const T_Strings arabic = s.ReadStringList("ARABIC_LIST");
  const T_Strings latin = s.ReadStringList("LATIN_LIST");
  // Without ids there is nothing to key the items by, so the lists the combo already has are kept.
  if (ids.empty()) return;
  combo.clear_Lists();
  for (std::size_t k = 0; k < ids.size(); ++k) {
    // The id list sets the number of items, and shorter text lists are filled up. With ids 1 and
    // 2, one Arabic text A and no Latin list, the items read A/A and 2/2; surplus texts are
    // dropped.
    const std::string a = k < arabic.size() ? Trim_Text(arabic[k]) : Trim_Text(ids[k]);
    const std::string l = k < latin.size() ? Trim_Text(latin[k]) : a;
    combo.Add_raw_Item(Trim_Text(ids[k]), Trim_Text(ids[k]), a, l);
  }
}

// The state of one load over one form. Both passes and their layout steps share it, so the
// refusals and the administrator right hold for the whole file.
struct Frm_Reader {
  O_MedForm& form;
  // Refers to the form's own list, so the reasons outlive this reader.
  T_Strings& refused;
  // Set when the form is a record window, whose controls are added to and measured through its own
  // list instead of the form's.
  O_Record_Sub_Form* sub = nullptr;
  // Decides whether Add_Columns may alter the table; any other user just learns which columns are
  // missing.
  bool admin = false;

  void Refuse(const O_Ini_Section& s, const std::string& why) {
    refused.push_back("[" + Trim_Text(s.Name) + "]: " + why);
  }

  O_Control* Find(const std::string& name) const {
    return dynamic_cast<O_Control*>(form.Get_Control(name));
  }

  // Lowest reads a record window's controls from that same list, so a control added elsewhere
  // would not count when a later grid is placed.
  void Adopt(O_Control& c) {
    if (sub != nullptr)
      sub->Add_Control(c);
    else
      form.Add_Form_Control(&c);
  }

  // The table's missing columns among the specs ("NAME;C;100"), added for an administrator; the
  // names still missing afterwards.
  T_Strings Add_Columns(O_Table_Info* table, const T_Strings& specs) {
    if (table == nullptr || specs.empty()) return {};
    T_Strings names;
    // NOTE;C;100 becomes NOTE; a spec without a semicolon is kept whole, since substr then runs to
    // the end.
    for (const std::string& spec : specs) names.push_back(spec.substr(0, spec.find(';')));
    // A working copy: the check takes this list and the absent names are read back from it. The
    // full list in names is needed again for the second check.
    T_Strings missing = names;
    if (Table_Has_Columns(form.session_id(), table, missing) == LOGIC_TRUE) return {};
    if (admin) {
      // A failure is merely traced. The check after it decides what is missing, so columns that
      // did get added are not reported.
      const T_Result r = Add_Table_Columns_Info(form.session_id(), table, specs);
      if (r != 0) Add_Trace("Definition file columns of " + table->Name() + " not added: " + std::to_string(r));
      missing = names;
      if (Table_Has_Columns(form.session_id(), table, missing) == LOGIC_TRUE) return {};
    }
    return missing;
  }

  // Just the list entries are upper-cased, so the name must come in upper case, as Section_Fields
  // stores it.
  static bool Listed(const T_Strings& names, const std::string& name) {
    return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return Upper_Text(n) == name; });
  }

  // The lowest edge of the form's controls (a record window's own controls, not its buttons).
  int Lowest() const {
    if (sub == nullptr) return form.max_bottom();
    int bottom = 0;
    for (O_Control* c : sub->Controls()) bottom = std::max(bottom, c->top() + c->height());
    return bottom;
  }

  void First_Pass(const O_Ini_File& ini) {
    // Measured before anything is made, so that the new controls do not count towards the edge
    // they are to be placed under.
    const int lowest = Lowest();
    std::vector<O_Control*> made;
    for (int k = 0; k < ini.Sections.count(); ++k) {
      const O_Ini_Section& s = *ini.Sections.Get_Item(k);
      const std::string parent = Upper_Text(Text_Of(s, "PARENT_NAME"));
      // A section naming a grid as its parent describes a column and waits for Second_Pass, as
      // grid sections do.
      if (!parent.empty() && parent != "FORM") continue;
      const std::string type = Upper_Text(Text_Of(s, "CTRL_TYPE"));
      if (type == "GRID") continue;
      // Checked before the control is looked up or made, so a refused section leaves an existing
      // control as it was.
      if (const std::string why = Names_Refused(s); !why.empty()) {
        Refuse(s, why);
        continue;
      }
      const std::string name = Section_Ctrl_Name(s);
      O_Control* c = Find(name);
      const bool is_new = c == nullptr;
      if (is_new) {
        c = New_Control(type, form);
        // An unknown type makes nothing.
        if (c == nullptr) {
          if (!type.empty()) Refuse(s, "CTRL_TYPE \"" + type + "\" is not a control type");
          continue;
        }
        c->set_name(name);
        c->ID(name);
        c->set_parent(&form);
        c->session_id_external(form.session_id());
        c->Language(form.Language());
        // Starting values, set before the section's keys are applied so that the file can override
        // them. The height falls back to 20 when the control has none of its own.
        c->set_bounds(0, 0, 180, c->height() > 0 ? c->height() : 20);
        c->Caption_Width(80);
        c->Decimals(2);
        c->F_Validate_On_Change_Only = LOGIC_TRUE;
        c->set_param_logic("PARAM_FRM_FILE", LOGIC_TRUE);
        Adopt(*c);
      }
      // The section name is handed over in its written case because it may become the caption,
      // while the control's name was upper-cased above.
      Apply_Form_Ctrl_Keys(s, *c, Trim_Text(s.Name));
      if (is_new) {
        // Just a newly made combo takes its items from the file; one the form already had keeps
        // its own.
        if (auto* combo = dynamic_cast<O_ComboBox*>(c)) Fill_Combo_Items(s, *combo);
        // When the file is silent, the button appears on an editable control that has two values
        // or a dictionary. A single-value control without a dictionary gets none.
        if (auto* edit = dynamic_cast<O_PreEDIT*>(c); edit && !Has(s, "BUTTON_VISIBLE"))
          edit->Button_Visible(Is_Edit_Mode(c->Ctrl_Org_Mode()) &&
                               (c->Single_Value() == LOGIC_FALSE || !c->Dict_ID().empty()));
        if (auto* id = dynamic_cast<o_id_edit*>(c)) {
          // The code takes what the caption leaves; its name shows where the file makes room for it
          // (a wider control) or in a control of its own.
          const int room = c->width() - c->Caption_Width();
          // The name is given what is left after 120 for the code. A width of 400 with a caption
          // of 80 leaves 320, so the name gets 200; the default 180 leaves 100, and the name is
          // not shown beside the code.
          id->Set_Name_Width(room > 200 ? room - 120 : 0);
        }
        if (auto* id = dynamic_cast<o_id_edit*>(c); id && c->Dictionary() != nullptr) {
          // The code control learns from its dictionary which fields hold the name. Without a
          // Latin name field, the Arabic one serves both languages.
          id->name_afld_name(c->Dictionary()->Name_AFld_Name);
          id->name_lfld_name(c->Dictionary()->Name_LFld_Name.empty() ? c->Dictionary()->Name_AFld_Name
                                                                    : c->Dictionary()->Name_LFld_Name);
        }
        made.push_back(c);
      }
      // Run for existing controls as well, and after the keys, because the section may have bound
      // the control to another dictionary.
      c->Load_From_Dict();
      c->on_activate_form();
      c->invalidate();
    }
    // Controls that were already on the form are not in the list, so this step does not move them.
    Lay_Out(made, lowest);
  }

  void Lay_Out(const std::vector<O_Control*>& made, int lowest) {
    if (made.empty()) return;
    int top = lowest + 10;
    // Placed in file order; a control whose master is one of these goes on its master's line.
    std::vector<O_Control*> placed;
    bool linked = false;
    T_Strings specs;
    for (O_Control* c : made) {
      int left = 5;
      int this_top = top;
      O_Control* master = nullptr;
      // The search covers controls already placed, so a master has to stand earlier in the file
      // for its dependant to share its line.
      for (O_Control* p : placed)
        if (!c->Master_Ctrl_ID().empty() && Upper_Text(p->ID()) == c->Master_Ctrl_ID()) master = p;
      if (master != nullptr) {
        // A master at 5 with a width of 180 puts its dependant at 190.
        left = master->left() + master->width() + 5;
        this_top = master->top();
        linked = true;
      }
      // Coordinates from the file override both the running line and the master's line.
      if (c->is_param_exist("PARAM_FIXED_LEFT")) left = static_cast<int>(c->get_param_int("PARAM_FIXED_LEFT"));
      if (c->is_param_exist("PARAM_FIXED_TOP")) this_top = static_cast<int>(c->get_param_int("PARAM_FIXED_TOP"));
      c->set_bounds(left, this_top, c->width(), c->height());
      c->Adjust_Layout();
      // A line is used up just by a control that stands on it. With the lowest edge at 100, three
      // plain controls go to 110, 135 and 160; one beside its master or with a fixed top leaves
      // the next position unchanged.
      if (master == nullptr && !c->is_param_exist("PARAM_FIXED_TOP")) {
        top += 25;
      }
      // The form grows when needed and is never shrunk here, with 5 pixels kept under the control.
      if (c->top() + c->height() + 5 > form.client_height())
        form.set_client_size(form.client_width(), c->top() + c->height() + 5);
      placed.push_back(c);
      if (c->F_Saved2Disk && !c->Fld_Name_Arab().empty()) {
        std::string code = Data_Type2Text(c->Data_Type());
        // A type without a code, or with U, is requested as C, so an untyped field NOTE gives the
        // spec NOTE;C;100.
        if (code.empty() || code == "U") code = "C";
        specs.push_back(c->Fld_Name_Arab() + ";" + code + ";" + std::to_string(kAdded_Column_Size));
      }
    }
    O_Table_Info* table = form.Master_Table_Info();
    if (auto* data = dynamic_cast<O_Form*>(&form)) {
      // Done after the loop, when all the new controls have their places, and skipped if none was
      // put beside a master.
      if (linked) data->Adjust_Slave_Ctrls();
      // A record window that has a parent uses the parent's master table, so the columns are
      // looked for there.
      if (sub != nullptr && sub->Form_Parent() != nullptr) table = sub->Form_Parent()->Master_Table_Info();
    }
    const T_Strings missing = Add_Columns(table, specs);
    // A control whose column is still missing would refuse every save: it is shown, not saved.
    for (O_Control* c : made)
      if (c->F_Saved2Disk && Listed(missing, c->Fld_Name_Arab())) {
        refused.push_back("[" + c->ID() + "]: the column " + c->Fld_Name_Arab() + " is not in the table yet (an " +
                          "administrator opening the form adds it); the control is not saved");
        c->F_Saved2Disk = false;
      }
  }

  O_Custom_Grid* Grid_Of(const std::string& name) const {
    return dynamic_cast<O_Custom_Grid*>(form.find_component(name));
  }

  void Second_Pass(const O_Ini_File& ini) {
    std::vector<O_Custom_Grid*> grids;
    // Sections are taken in file order, so a new grid's section has to precede those of its
    // columns; a grid the form already has can be named anywhere.
    for (int k = 0; k < ini.Sections.count(); ++k) {
      const O_Ini_Section& s = *ini.Sections.Get_Item(k);
      const std::string parent = Upper_Text(Text_Of(s, "PARENT_NAME"));
      const std::string type = Upper_Text(Text_Of(s, "CTRL_TYPE"));
      if (type == "GRID") {
        const std::string name = Upper_Text(Trim_Text(s.Name));
        if (!Plain_Sql_Name(name)) {
          Refuse(s, "the grid name is not a plain name");
          continue;
        }
        if (const std::string why = Sizes_Refused(s); !why.empty()) {
          Refuse(s, why);
          continue;
        }
        O_Custom_Grid* grid = Grid_Of(name);
        if (grid == nullptr) {
          // A new grid's table is one of the registered logical tables, nothing else.
          std::string table_name = Upper_Text(Text_Of(s, "TABLE_INFO_NAME"));
          // A grid section that names no table gets this one by default.
          if (table_name.empty()) table_name = "S_DICT_VAL_DETAIL_TBL";
          O_Table_Info* table = Plain_Sql_Name(table_name) ? Get_Table_Info(form.session_id(), table_name) : nullptr;
          if (table == nullptr) {
            Refuse(s, "TABLE_INFO_NAME \"" + table_name + "\" is not a table of the system");
            continue;
          }
          auto* g = new O_Grid(&form);
          // Later sections find the grid by this name through Grid_Of, when they give it as
          // PARENT_NAME.
          g->set_name(name);
          g->set_parent(&form);
          g->Table_Info(table);
          g->Language(form.Language());
          // The width of 300 is provisional: Lay_Out_Grid replaces it with the sum of the columns
          // or the file's own width.
          g->set_bounds(5, Lowest() + 10, 300, 120);
          grid = g;
        }
        if (Has(s, "MAX_LINES")) grid->Max_Lines(static_cast<int>(s.ReadInteger("MAX_LINES", grid->Max_Lines())));
        if (Has(s, "ROW_HEIGHT")) grid->Row_Height(static_cast<int>(s.ReadInteger("ROW_HEIGHT", 17)));
        if (Has(s, "HEIGHT_IN_ROWS"))
          grid->Height_In_Rows(static_cast<int>(s.ReadInteger("HEIGHT_IN_ROWS", grid->Height_In_Rows())));
        // Size and place are parked as parameters because the columns are still to come;
        // Lay_Out_Grid applies them at the end.
        if (Has(s, "WIDTH")) grid->set_param_int("PARAM_FIXED_WIDTH", s.ReadInteger("WIDTH", 0));
        if (Has(s, "TOP")) grid->set_param_int("PARAM_FIXED_TOP", s.ReadInteger("TOP", 0));
        if (Has(s, "LEFT")) grid->set_param_int("PARAM_FIXED_LEFT", s.ReadInteger("LEFT", 0));
        // Several sections may touch one grid, which must still be laid out once.
        if (std::find(grids.begin(), grids.end(), grid) == grids.end()) grids.push_back(grid);
        continue;
      }
      if (parent.empty() || parent == "FORM") continue;
      O_Custom_Grid* grid = Plain_Sql_Name(parent) ? Grid_Of(parent) : nullptr;
      if (grid == nullptr) {
        Refuse(s, "PARENT_NAME \"" + parent + "\" is not a grid of the form");
        continue;
      }
      if (const std::string why = Names_Refused(s); !why.empty()) {
        Refuse(s, why);
        continue;
      }
      if (Load_Grid_Column_From_Ini(*grid, s) == nullptr) {
        Refuse(s, "the column could not be made");
        continue;
      }
      // This also enters a grid the form already had and that merely gains columns, so that its
      // width is worked out anew.
      if (std::find(grids.begin(), grids.end(), grid) == grids.end()) grids.push_back(grid);
    }
    // Left until the sections are used up, because the width and the table check need the complete
    // set of columns.
    for (O_Custom_Grid* grid : grids) Lay_Out_Grid(*grid);
  }

  void Lay_Out_Grid(O_Custom_Grid& grid) {
    grid.Sort_Columns();
    int width = 10;
    T_Strings specs;
    for (O_Column* c : grid.Cols().Items()) {
      // Starts from 10 and skips hidden columns: visible ones of 100 and 60 give 170.
      if (!c->Hidden()) width += c->Col_Width();
      // The mark limits the request to columns that come from a definition file; the form's other
      // columns are not asked of the table.
      if (c->F_Saved2Disk && !c->Fld_Name_Arab().empty() && c->get_param_logic("PARAM_FRM_FILE") == LOGIC_TRUE) {
        std::string code = Data_Type2Text(c->Data_Type());
        if (code.empty() || code == "U") code = "C";
        specs.push_back(c->Fld_Name_Arab() + ";" + code + ";" + std::to_string(kAdded_Column_Size));
      }
    }
    // A width from the file replaces the sum, however wide the columns are.
    if (grid.is_param_exist("PARAM_FIXED_WIDTH")) width = static_cast<int>(grid.get_param_int("PARAM_FIXED_WIDTH"));
    int left = grid.is_param_exist("PARAM_FIXED_LEFT") ? static_cast<int>(grid.get_param_int("PARAM_FIXED_LEFT"))
                                                       : grid.left();
    int top = grid.is_param_exist("PARAM_FIXED_TOP") ? static_cast<int>(grid.get_param_int("PARAM_FIXED_TOP"))
                                                     : grid.top();
    grid.set_bounds(left, top, width, grid.height());
    grid.Adjust_Grid();
    // Height keeps 30 pixels free below the grid at all times, while width grows just when the
    // grid passes the right edge, and then with 20 to spare.
    if (grid.top() + grid.height() + 30 > form.client_height())
      form.set_client_size(form.client_width(), grid.top() + grid.height() + 30);
    if (grid.left() + grid.width() > form.client_width())
      form.set_client_size(grid.left() + grid.width() + 20, form.client_height());
    const T_Strings missing = Add_Columns(grid.Table_Info(), specs);
    for (O_Column* c : grid.Cols().Items())
      if (c->F_Saved2Disk && c->get_param_logic("PARAM_FRM_FILE") == LOGIC_TRUE && Listed(missing, c->Fld_Name_Arab())) {
        refused.push_back("[" + c->ID() + "]: the column " + c->Fld_Name_Arab() + " is not in the table yet (an " +
                          "administrator opening the form adds it); the column is not saved");
        // Taking the column out of saving keeps the grid's other columns usable until the table
        // has the field.
        c->F_Saved2Disk = false;
      }
  }
};

}  // namespace

// If Valid_Id_Text leaves the parts as they are, a form named Invoice in company 01 reads
// INVOICE_01.FRM.
std::string Frm_File_Name(const O_MedForm& form) {
  return Ini_Folder(form) + Valid_Id_Text(Upper_Text(form.Form_Name())) + "_" +
         Valid_Id_Text(get_session_comp_id(form.session_id())) + ".FRM";
}

// The second file of the same form and company; for the same example it is
// INVOICE_INI_CTRL_01.FRM.
std::string Frm_Ini_Ctrl_File_Name(const O_MedForm& form) {
  return Ini_Folder(form) + Valid_Id_Text(Upper_Text(form.Form_Name())) + "_INI_CTRL_" +
         Valid_Id_Text(get_session_comp_id(form.session_id())) + ".FRM";
}

T_Result Load_Frm_File(const std::string& file_name, O_MedForm& form) {
  O_Ini_File ini(file_name);
  // The one condition that fails a load. Read_Form_Definition_Files relies on this result to turn
  // to the second file.
  if (ini.Sections.count() == 0) {
    form.F_Frm_Refused.push_back(file_name + " holds no section");
    return -1;
  }
  // Captions, fields and names are read as the Latin form reads them; the form's language returns
  // afterwards.
  const T_Language language = form.Language();
  form.Language(T_Language::LATIN);
  Frm_Reader reader{form, form.F_Frm_Refused};
  reader.sub = dynamic_cast<O_Record_Sub_Form*>(&form);
  const std::string sid = form.session_id();
  reader.admin = get_user_is_admin(sid, get_session_user_id(sid)) == LOGIC_TRUE;
  // The order matters: a new grid is placed under the lowest control, which may be one this first
  // pass has just made.
  reader.First_Pass(ini);
  reader.Second_Pass(ini);
  form.Language(language);
  for (const std::string& why : form.F_Frm_Refused) Add_Trace("Definition file " + file_name + " " + why);
  // Refused sections do not change the result; a caller has to look at F_Frm_Refused to learn of
  // them.
  return 0;
}

T_Result Load_RQ_Form_From_Ini(const std::string& file_name, O_MedForm& form) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file_name, ec)) return -1;
  if (Load_Frm_File(file_name, form) != 0) return -1;
  O_Ini_File ini(file_name);
  // Without a CTRL_TYPE, and with no control of that name, the passes skip this section silently,
  // so the file is opened again to read its list.
  if (const O_Ini_Section* advance = ini.Section_By_Name("ADVANCE_BTN_SEC")) {
    T_Strings dicts;
    // Entries that are not plain names are dropped without a refusal, and the remaining ids are
    // upper-cased.
    for (const std::string& id : advance->ReadStringList("DICT"))
      if (Plain_Sql_Name(Trim_Text(id))) dicts.push_back(Upper_Text(Trim_Text(id)));
    form.fill_Advanced_filter_list(dicts);
  }
  return 0;
}

T_Result Load_Form_From_Ini(O_MedForm& form) {
  const std::string file = Frm_File_Name(form);
  std::error_code ec;
  // A missing main file counts as success, unlike in the functions below: most of the point is
  // that the second file is then not tried.
  if (!std::filesystem::is_regular_file(file, ec)) return 0;
  if (form.Is_Report_Criteria_Form()) return Load_RQ_Form_From_Ini(file, form);
  return Load_Frm_File(file, form);
}

T_Result Load_Form_Ini_Ctrls(O_MedForm& form) {
  const std::string file = Frm_Ini_Ctrl_File_Name(form);
  std::error_code ec;
  // Here a missing file is a failure, but nothing is added to the refusals, which
  // Read_Form_Definition_Files uses to choose its message.
  if (!std::filesystem::is_regular_file(file, ec)) return -1;
  return Load_Frm_File(file, form);
}

T_Result Load_Additional_Ini_Ctrls(O_DEForm& form) {
  TAdditional_Data* extra = form.Additional_Data_Form();
  if (extra == nullptr) return -1;
  // The file name comes from the main form, although the controls go to its additional data
  // window.
  const std::string file = Frm_Ini_Ctrl_File_Name(form);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return -1;
  const T_Result r = Load_Frm_File(file, *extra);
  // The reasons are moved to the main form, where they are asked for, and cleared in the window so
  // that a further load does not pass them on twice.
  for (const std::string& why : extra->F_Frm_Refused) form.F_Frm_Refused.push_back(why);
  extra->F_Frm_Refused.clear();
  return r;
}

void Read_Form_Definition_Files(O_MedForm& form) {
  if (form.F_Frm_Read) return;
  // Set before reading, so a failed or repeated call does not add the file's contents a second
  // time.
  form.F_Frm_Read = true;
  form.F_Frm_Refused.clear();
  // A first file that holds no section hands over to the "_INI_CTRL_" file.
  if (Load_Form_From_Ini(form) != 0) {
    // The first file's reasons are set aside so that a second file that loads is not reported
    // together with them. If the second file exists but holds no section, its own message stands
    // instead.
    T_Strings told = form.F_Frm_Refused;
    form.F_Frm_Refused.clear();
    // Without a second file either, the first file's fault is what the form says.
    if (Load_Form_Ini_Ctrls(form) != 0 && form.F_Frm_Refused.empty()) form.F_Frm_Refused = told;
  }
}

// The result refers to the form's own list, so it lasts as long as the form and changes with it.
const T_Strings& Frm_Refused_Sections(const O_MedForm& form) { return form.F_Frm_Refused; }

}  // namespace zyl
