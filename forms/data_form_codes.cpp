// Codes typed on a data-entry form (O_Form): held codes and their alternates, the report criteria's
// range ends, related and slave controls and grid cells filled from a code's row, the foreign-code
// checks.

#include "forms/data_form.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "controls/basic_controls.h"
#include "controls/control_lists.h"
#include "controls/data_control.h"
#include "controls/timers.h"
#include "database/fields.h"
#include "database/records.h"
#include "database/sessions.h"
#include "database/sql_text.h"
#include "database/system_tables.h"
#include "database/table_registry.h"
#include "dictionary/audit_log.h"
#include "dictionary/code_lookups.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "dictionary/master_class.h"
#include "dictionary/modules.h"
#include "dictionary/record_security.h"
#include "dictionary/numbering.h"
#include "dictionary/periods.h"
#include "dictionary/perms.h"
#include "dictionary/approvals.h"
#include "forms/ctrl_load.h"
#include "forms/form_props.h"
#include "forms/grid_lines.h"
#include "grids/data_grid.h"
#include "grids/column.h"
#include "grids/custom_grid.h"
#include "forms/toolbars.h"
#include "foundation/basic_session.h"
#include "foundation/dates.h"
#include "foundation/sys_params.h"
#include "foundation/captions.h"
#include "foundation/message_box.h"
#include "foundation/messages.h"
#include "foundation/text.h"

namespace zyl {

namespace {

// A null dictionary gives an empty list. Where there are several key fields the names are joined
// by semicolons, the separator Range_End_Id turns into commas for its order.
std::string Key_Names(const O_Dict* dict) {
  std::string names = dict ? dict->Fld_Names_Arab() : std::string();
  return names;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Validation of codes

T_Result O_Form::Check_Code_Row(O_Dict* dict, const std::string& code, const O_Flds& row,
                                const O_CustomControl* ctrl, T_Logic include_summary, bool by_next_row) {
  // The checks run from the strictest to the mildest and the first refusal wins: access to the
  // code, then the control's detail-only rule, then the general refusal of summary codes. No
  // dictionary means there is nothing to check, so the code passes.
  if (!dict) return 0;
  if (code_is_accessible(session_id(), code, dict->Id()) != LOGIC_TRUE) return CODE_SECURED;
  // With one level there are no summary codes, so a row of such a dictionary passes here whatever
  // its detailed column holds.
  if (dict->max_levels() <= 1) return 0;
  const std::string detailed_fld = !dict->Detailed_Fld_Name.empty() ? dict->Detailed_Fld_Name : std::string("DETAILED");
  // Just an explicit "0" marks a summary code. A row without the column, or with an empty value in
  // it, counts as not marked, and its fate is left to the next-row test below.
  const O_Fld* detailed = row.Fld_Is_Exist(detailed_fld);
  const bool not_detailed = detailed && Trim_Text(detailed->AsText()) == "0";
  // This stands before the accept switches on purpose: a detail-only control refuses a row marked
  // "0" even when the caller passes include_summary or the dictionary accepts summaries.
  if (ctrl && ctrl->f_detail_only == LOGIC_TRUE && not_detailed) return CODE_NOT_DETAILED;
  // One of the three is enough: the caller, the dictionary or the control. An accepted code also
  // skips the extra read of the next row.
  const bool accepted = include_summary == LOGIC_TRUE || dict->Summery_Accept_Trans == LOGIC_TRUE ||
                        (ctrl && ctrl->f_Summary_Accept_Trans == LOGIC_TRUE);
  if (accepted) return 0;
  if (not_detailed) return CODE_SUMMARY;
  // The next-row test costs one more read for a code, so the caller chooses it:
  // Valid_Foreign_Key_Id asks for it, Valid_Cell_Code does not.
  if (!by_next_row || !dict->Table_Info()) return 0;
  // A code with a son: the first code above it in key order lies one level below it.
  if (const std::unique_ptr<O_Flds> key = dict->Key_Flds(code); key && key->count() > 0) {
    O_Flds next;
    // With one-digit levels and the codes 1, 11, 2: the code after 1 is 11, its son, so 1 is a
    // summary. The code after 11 is 2, no son of it, so 11 passes. The last code of the table has
    // no next row, the read fails and it passes too.
    if (Read_Rec_By_Key_Op_Info(session_id(), dict->Table_Info(), *key, "", ">", &next) == 0 &&
        dict->Format.Is_Father(code, Trim_Text(next.Name_AsText(dict->AFld_Name()))) == LOGIC_TRUE)
      return CODE_SUMMARY;
  }
  return 0;
}

// Both code and row are results as well as inputs: the code may come back changed, and the caller
// has to compare it with what was typed and write it back itself.
T_Result O_Form::Valid_Cell_Code(O_Dict* dict, std::string& code, O_Flds& row, T_Logic use_alternate,
                                 const O_CustomControl* column) {
  // Without a dictionary table the code is accepted with row left as it came, so a result of 0
  // does not prove that a row was read.
  if (!dict || !dict->Table_Info()) return 0;
  const std::string names = Key_Names(dict);
  // The reader takes the code as its argument instead of using the typed one, so a substituted
  // code is read by the same table and key names.
  const T_Result r = Resolve_Held_Code(code, row, use_alternate, [&](const std::string& c, O_Flds& out) {
    return Read_Rec_By_Keys_Info(session_id(), dict->Table_Info(), names, c, &out);
  });
  if (r != 0) return r;
  // The prefix is tested on the resolved code, not on the typed one. A call without a column still
  // gets the test; a column has to switch it off itself.
  if (!column || column->F_Disable_Prefix != LOGIC_TRUE)
    if (const T_Result prefix = Check_Code_Prefix(code, dict); prefix != 0) return prefix;
  return Check_Code_Row(dict, code, row, column, LOGIC_FALSE, false);
}

// ---------------------------------------------------------------------------------------------
// Report criteria

T_Result O_Form::Valid_Control_ID(O_CustomControl& control, O_Flds& record) {
  O_Dict* dict = control.Dictionary();
  auto* c = dynamic_cast<O_Control*>(&control);
  if (!dict || !c) return 0;
  // The event comes before F_valid_Filter is used, so that a filter it sets already applies to
  // this read. The same order is kept wherever a code is read with that filter.
  control.Do_Filter_Event();
  // Emptied before the read, so a refused code does not leave the caller with the values of an
  // earlier row.
  record.clear_data();
  if (const T_Result r =
          read_dict_code_row_filtered(dict, Trim_Text(c->AsText()), control.F_valid_Filter, control.F_Disable_Prefix, record);
      r != 0)
    return r;
  // Access is asked after the row is found: an unknown code returns the error of the read, not
  // CODE_SECURED.
  return code_is_accessible(session_id(), c->AsText(), dict->Id()) == LOGIC_TRUE ? 0 : CODE_SECURED;
}

// An empty criterion that need not exist is valid and resets its related controls. If it must
// exist, the empty text goes through the same lookup as a typed code.
T_Result O_Form::Valid_Rep_Id(O_CustomControl& control, T_Logic must_exist) {
  if (control.Empty_Data() == LOGIC_TRUE && must_exist != LOGIC_TRUE) return Fill_Related_Controls(control, nullptr);
  O_Flds row;
  if (const T_Result r = Valid_Control_ID(control, row); r != 0) return r;
  return Fill_Related_Controls(control, &row);
}

// Serves the four range-end methods below. A filled control is checked like an ordinary criterion,
// so last and detail_only matter just for an empty one that must exist: it receives the code found
// at the chosen end of the dictionary.
T_Result O_Form::Range_End_Id(O_CustomControl& control, T_Logic must_exist, bool last, bool detail_only) {
  O_Dict* dict = control.Dictionary();
  auto* c = dynamic_cast<O_Control*>(&control);
  if (!dict || !c) return 0;
  if (c->Empty_Data() != LOGIC_TRUE) return Valid_Rep_Id(control, must_exist);
  if (must_exist != LOGIC_TRUE) return Fill_Related_Controls(control, nullptr);
  // The dictionary's own table comes first; the control's master table stands in when the
  // dictionary has none.
  O_Table_Info* table = dict->Table_Info() ? dict->Table_Info() : c->Master_Table_Info();
  if (!table) return NO_MASTER_TABLE;
  T_Strings cond;
  // The alias A given to the filter has to match the one in the "A.*" of the read and in the
  // detailed condition below.
  if (const std::string f = dict->Dict_Filter("A", control.F_Disable_Prefix); !Trim_Text(f).empty()) cond.push_back(f);
  if (detail_only && dict->max_levels() >= 2) {
    const std::string detailed = !dict->Detailed_Fld_Name.empty() ? dict->Detailed_Fld_Name : std::string("DETAILED");
    cond.push_back("A." + Upper_Text(detailed) + " = \"1\"");
  }
  std::string where;
  // Each condition gets its own brackets, so an "or" inside the dictionary's filter cannot swallow
  // the next one. A filter F and the detailed condition give (F) and (A.DETAILED = "1").
  for (const std::string& part : cond) where += (where.empty() ? "(" : " and (") + part + ")";
  std::string order = dict->Fld_Names_Arab();
  // Key names K1;K2 become K1,K2, the form an order list needs. Ordering by the whole key is what
  // makes the row found the first or last code.
  std::replace(order.begin(), order.end(), ';', ',');
  O_Flds row;
  // A failed read, as when no row meets the conditions, returns here with the control still empty
  // and its related controls untouched.
  if (const T_Result r = Read_Row(session_id(), table->Name(), "A.*", &row,
                                  where.empty() ? T_Strings{} : T_Strings{where}, last, order);
      r != 0)
    return r;
  // The control may show a field other than the dictionary's key; its own master field, when set,
  // decides which value is written.
  const std::string fld = !c->Master_FldName_Arab().empty() ? c->Master_FldName_Arab() : dict->AFld_Name();
  c->AsText(row.Name_AsText(fld));
  return Fill_Related_Controls(control, &row);
}

T_Result O_Form::Valid_first_Id(O_CustomControl& control, T_Logic must_exist) {
  return Range_End_Id(control, must_exist, false, false);
}
T_Result O_Form::Valid_last_Id(O_CustomControl& control, T_Logic must_exist) {
  return Range_End_Id(control, must_exist, true, false);
}
// Differs from Valid_first_Id just for dictionaries of two or more levels, where rows not marked
// as detailed are passed over.
T_Result O_Form::Get_first_Detail(O_CustomControl& control, T_Logic must_exist) {
  return Range_End_Id(control, must_exist, false, true);
}
T_Result O_Form::Get_last_Detail(O_CustomControl& control, T_Logic must_exist) {
  return Range_End_Id(control, must_exist, true, true);
}

// Refuses a dependent cell that is filled while its master cell in the same row is blank. Both
// blank, or the master alone filled, is allowed.
T_Result O_Form::Allow_Col_Data(O_Custom_Grid& grid, std::string_view column_id, std::string_view master_column_id,
                                int row) {
  if (Trim_Text(grid.astext(master_column_id, row)).empty() && !Trim_Text(grid.astext(column_id, row)).empty())
    return MASTER_COLUMN_EMPTY;
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Related and slave controls

void O_Form::Adjust_Slave_Ctrls() {
  // Turns each control's link to its master into the master's list of slaves.
  // Fill_Related_Controls works from that list and does nothing while it is empty.
  for (int i = 0; i < Form_Controls().count(); ++i) {
    O_Control* c = Form_Controls().Get_Index(i);
    if (!c || c->Master_Ctrl_ID().empty()) continue;
    auto* master = dynamic_cast<O_Basic_Control*>(Get_Control(c->Master_Ctrl_ID()));
    if (!master || master == c) continue;
    // The key stored is the upper-case ID, or the name when there is no ID; Fill_Related_Controls
    // looks the slave up again by this text.
    const std::string id = Upper_Text(!c->ID().empty() ? c->ID() : c->name());
    T_Strings& slaves = master->Slave_Ctrls();
    // The search keeps a second run from listing a slave twice.
    if (std::find(slaves.begin(), slaves.end(), id) == slaves.end()) slaves.push_back(id);
  }
}

// False covers every case without a row: no dictionary or table, an empty control, a failed read.
// Callers treat them alike and reset what depends on the control.
bool O_Form::Read_Own_Row(O_Control& control, O_Flds& row) {
  O_Dict* dict = control.Dictionary();
  if (!dict || !dict->Table_Info() || control.Empty_Data() == LOGIC_TRUE) return false;
  control.Do_Filter_Event();
  return Read_Rec_By_Keys_Info(session_id(), dict->Table_Info(), Key_Names(dict), control.AsText(), &row,
                               control.F_valid_Filter) == 0;
}

// Passes a code's row down to the controls that depend on it, then lets each of those do the same
// with its own row. The set f_filling holds the controls now being filled and ends a circle: if A
// fills B and B fills A, the second call for A returns at once instead of recursing for good.
T_Result O_Form::Fill_Related_Controls(O_CustomControl& control, const O_Flds* record) {
  auto* basic = dynamic_cast<O_Basic_Control*>(&control);
  if (!basic || basic->Slave_Ctrls().empty() || f_filling.count(&control)) return 0;
  f_filling.insert(&control);
  const bool loading = Running_State(T_Form_Operation::foLoadFromDisk) == LOGIC_TRUE;
  // A row without fields counts as no row, so the slaves are reset instead of being filled from
  // nothing.
  const bool no_row = !record || record->count() == 0;
  T_Result result = 0;
  // The loop runs over a copy of the list, so a change to the master's list during the nested
  // fills cannot upset it.
  for (const std::string& id : T_Strings(basic->Slave_Ctrls())) {
    auto* slave = dynamic_cast<O_Control*>(Get_Control(id));
    if (!slave || slave == &control) continue;
    // A stored value of the record being loaded is the record's, not the master's.
    if (slave->F_Saved2Disk && loading) continue;
    if (no_row)
      slave->Init_Data();
    else
      slave->Fill_From_Flds(record);
    T_Result r = 0;
    // The next level is filled from the row of the slave's own code, read afresh, because this row
    // belongs to another dictionary's code.
    if (auto* sb = dynamic_cast<O_Basic_Control*>(slave); sb && !sb->Slave_Ctrls().empty()) r = Fill_Controls_By_Master_Control(*slave);
    // The first error is kept and the loop goes on, so one failing slave does not leave the later
    // ones with old values.
    if (result == 0) result = r;
  }
  // Has to be reached on every way out of the loop: a control left in the set would be skipped by
  // later fills.
  f_filling.erase(&control);
  return result;
}

T_Result O_Form::Fill_Controls_By_Master_Control(O_Control& control) {
  O_Flds row;
  const bool found = Read_Own_Row(control, row);
  return Fill_Related_Controls(control, found ? &row : nullptr);
}

// The opposite direction to Fill_Controls_By_Master_Control: one slave fetches its value from its
// master, and the master's other slaves stay as they are.
T_Result O_Form::Fill_Slave_Control_By_Master_Control(O_Control& control) {
  if (control.Master_Ctrl_ID().empty()) return 0;
  auto* master = dynamic_cast<O_Control*>(Get_Control(control.Master_Ctrl_ID()));
  if (!master || master == &control) return 0;
  O_Flds row;
  if (!Read_Own_Row(*master, row)) {
    control.Init_Data();
    return 0;
  }
  const T_Result r = control.Fill_From_Flds(&row);
  if (r == 0) Fill_Controls_By_Master_Control(control);
  return r;
}

// The grid's counterpart of Fill_Related_Controls: it works within one row and does not go on to
// columns that depend on the filled ones. A null record just clears the dependent cells.
void O_Form::Fill_Related_Cells(O_Custom_Grid& grid, O_CustomControl& column, int row, const O_Flds* record) {
  const std::string id = Upper_Text(column.ID());
  const std::string name = Upper_Text(column.name());
  for (int i = 0; i < grid.Cols().Col_Count(); ++i) {
    O_Column* other = grid.Cols().Get_Item(i);
    if (!other || other == &column || other->Master_Ctrl_ID().empty()) continue;
    // Master_Ctrl_ID is compared as it stands with upper-case texts, so it has to be held in upper
    // case to match.
    if (other->Master_Ctrl_ID() != id && other->Master_Ctrl_ID() != name) continue;
    // Cleared first, so a record with neither field does not leave the value of the previous code.
    other->Set_AsText(row, "");
    if (!record) continue;
    // The master field name is tried before the column's own. The first one present in the record
    // wins, even if its value is empty.
    for (const std::string& fld : {other->Master_FldName_Arab(), other->Fld_Name_Arab()})
      if (!fld.empty())
        if (const O_Fld* f = record->Fld_Is_Exist(fld)) {
          other->Set_AsText(row, f->AsText());
          break;
        }
  }
}

T_Result O_Form::Valid_Cell_Id(O_CustomControl& control, int row) {
  auto* column = dynamic_cast<O_Column*>(&control);
  if (column == nullptr) return 0;
  const std::string typed = column->Get_AsText(row);
  if (Trim_Text(typed).empty()) return 0;
  std::string code = typed;
  O_Flds found;
  const T_Result r = Valid_Cell_Code(column->Dictionary(), code, found, LOGIC_TRUE, column);
  // The cell is written just when resolving changed the code, as when an alternate took its place.
  if (r == 0 && code != typed) column->Set_AsText(row, code);
  if (r == 0)
    if (O_Custom_Grid* grid = column->Parent_Grid()) Fill_Related_Cells(*grid, *column, row, &found);
  // The count matters because Valid_Cell_Code also returns 0 without reading a row, and then there
  // is no approval state to check.
  if (r == 0 && column->Dictionary() && found.count() > 0)
    return Check_Rec_Approved(session_id(), column->Dictionary()->Id(), found);
  return r;
}

namespace {

// Lets a grid reach its form through the O_Grid_Host interface. It keeps a plain reference, so it
// must not outlive the form that creates it in Grid_Host.
class Form_Grid_Host : public O_Grid_Host {
 public:
  explicit Form_Grid_Host(O_Form& form) : f_(form) {}
  void Data_Changed() override { f_.DataChanged(LOGIC_TRUE); }
  T_Result Valid_Cell_Id(O_Column& column, int row) override { return f_.Valid_Cell_Id(column, row); }
  void Calc_Exp_Ctrl(O_Column& column, int row) override {
    // The expression is named by the column's ID, or by its name when the ID is empty; the row is
    // not passed on.
    f_.Calc_Exp_Ctrl_Id(column.ID().empty() ? column.name() : column.ID());
  }
  void Go_Next_Control_Of(O_Custom_Grid& grid, bool forward) override { f_.GoNextControlOf(&grid, forward); }
  void Distr_Header_Flds(O_Flds& record) override { f_.Get_Distr_As_Flds(record); }
  void Flds_Saved_With_Table(O_Flds& record) override { f_.Flds_Saved_With_Table(record); }
  // Clearing and the hidden state count as closing too, not just the close itself.
  bool Form_Is_Closing() const override {
    return f_.Running_State(T_Form_Operation::foClear) == LOGIC_TRUE ||
           f_.Running_State(T_Form_Operation::foClose) == LOGIC_TRUE || f_.in_hidden_state();
  }

 private:
  O_Form& f_;
};

}  // namespace

O_Grid_Host& O_Form::Grid_Host() {
  // Made on first use and kept, so every later call hands out the same host.
  if (!f_grid_host) f_grid_host = std::make_unique<Form_Grid_Host>(*this);
  return *f_grid_host;
}

// Checks a code typed in a control against its dictionary, then spreads the row found. Everything
// that can refuse the code comes first; the code, the caller's record and the dependent controls
// are changed after all checks have passed.
T_Result O_Form::Valid_Foreign_Key_Id(O_CustomControl& control, T_Logic must_exist, T_Logic use_alternate,
                                      O_Flds* record, std::string_view filter, T_Logic include_summary) {
  auto* c = dynamic_cast<O_Control*>(&control);
  if (!c) return 0;
  const std::string typed = c->AsText();
  if (c->Empty_Data() == LOGIC_TRUE) {
    // While the form is being created or started, an empty control is neither refused nor allowed
    // to reset its related controls.
    if (Running_State(T_Form_Operation::foCreate) == LOGIC_TRUE || Running_State(T_Form_Operation::foStart) == LOGIC_TRUE)
      return 0;
    // An empty value that need not exist clears what was filled from the last one.
    if (must_exist != LOGIC_TRUE) return Fill_Related_Controls(control, nullptr);
  }
  O_Dict* dict = control.Dictionary();
  if (!dict || !dict->Table_Info()) return 0;
  control.Do_Filter_Event();
  std::string cond(filter);
  if (!control.F_valid_Filter.empty()) cond = cond.empty() ? control.F_valid_Filter : cond + " and " + control.F_valid_Filter;
  const std::string names = Key_Names(dict);
  std::string code = typed;
  O_Flds row;
  // A code of another dictionary must have passed its approval levels.
  const bool check_approval = Is_Control_Key(control) != LOGIC_TRUE && control.F_Key_Order <= 0;
  // The approval check sits inside the reader, so Resolve_Held_Code receives an unapproved row as
  // a failed read, for whichever code it asks. The form's own key and controls with a key order
  // are exempt.
  T_Result r = Resolve_Held_Code(code, row, use_alternate, [&](const std::string& k, O_Flds& out) {
    const T_Result read = Read_Rec_By_Keys_Info(session_id(), dict->Table_Info(), names, k, &out, cond);
    return read == 0 && check_approval ? Check_Rec_Approved(session_id(), dict->Id(), out) : read;
  });
  if (r == 0 && control.F_Disable_Prefix != LOGIC_TRUE) r = Check_Code_Prefix(code, dict);
  // Here the next-row test is on, so a summary code is recognised by its sons even when its row is
  // not marked "0".
  if (r == 0) r = Check_Code_Row(dict, code, row, &control, include_summary, true);
  if (r != 0) {
    // A failed check leaves the text as typed and the related controls as they were.
    if (c->AsText() != typed) c->AsText(typed);
    return r;
  }
  if (code != typed) c->AsText(code);
  // The caller's record is optional; when given, it is replaced as a whole, not merged with what
  // it held.
  if (record) {
    record->clear_data();
    record->Add_Flds(row);
  }
  // The result is held until the end, so a failed slave does not stop the two fills below, and
  // their outcome does not alter what is returned.
  const T_Result filled = Fill_Related_Controls(control, &row);
  // The code's row names the distribution codes it is kept under: the form's empty ones take them.
  Fill_Distr_Form_Flds(row);
  // What the form's control-load file fills from this code (a refused query leaves the rest as is).
  Apply_Ctrl_Load(*this, control, row);
  return filled;
}

// The short form for callers with no filter of their own; a held code may be replaced by its
// alternate.
T_Result O_Form::Valid_Foreign_Id(O_CustomControl& control, T_Logic must_exist, O_Flds* record) {
  return Valid_Foreign_Key_Id(control, must_exist, LOGIC_TRUE, record, "");
}

}  // namespace zyl
