// Bringing stored records onto a data-entry form by other roads than the key control's validation:
// by a filter, by the key fields, by the serial of the record already loaded, or by a record of key
// fields handed over by another form. Every value of a record is bound when read, never SQL text.

#include <algorithm>

#include "controls/basic_controls.h"
#include "controls/data_control.h"
#include "database/fields.h"
#include "database/records.h"
#include "database/table_registry.h"
#include "dictionary/basic_class.h"
#include "forms/data_form.h"
#include "forms/data_form_internal.h"
#include "grids/column.h"
#include "grids/custom_grid.h"
#include "foundation/text.h"

namespace zyl {

namespace {
// The controls of the form in tab-list order.
template <typename F>
void For_Each_Control(O_Form& form, F&& fn) {
  auto& list = form.Form_Controls();
  for (int i = 0; i < list.count(); ++i)
    if (O_Control* c = list.Get_Index(i)) fn(*c);
}
}  // namespace

T_Result O_Form::Load_Found_Row(const O_Flds& row) {
  F_Record_Key = row.Name_AsText("S_SERIAL");
  Has_Transaction(LOGIC_FALSE);
  F_Current_Flds.clear_data();
  Clear_Rec_Info();
  Keep_Rec_Info(row);
  RecExist(LOGIC_TRUE);
  const T_Result r = Copy_Flds2Form(row);
  Copy_Main_Controls_Data();
  return r;
}

T_Result O_Form::Valid_Form_by_filter(std::string_view filter) {
  O_Table_Info* table = Master_Table_Info();
  if (!table) return NO_MASTER_TABLE;
  O_Flds row;
  const T_Result read = Read_Rec_Info(session_id(), table, nullptr, filter, &row);
  if (read != 0) {
    RecExist(LOGIC_FALSE);
    Copy_Main_Controls_Data();
    return 0;
  }
  return Load_Found_Row(row);
}

T_Result O_Form::Valid_Form_Key(std::string_view filter) {
  O_Table_Info* table = Master_Table_Info();
  if (!table) return NO_MASTER_TABLE;
  O_Flds key;
  Form_Key_Flds(key);
  O_Flds row;
  // The key fields are bound conditions beside the filter.
  const T_Result read = Read_Rec_Info(session_id(), table, key.count() ? &key : nullptr, filter, &row);
  if (read != 0) {
    RecExist(LOGIC_FALSE);
    Copy_Main_Controls_Data();
    return 0;
  }
  return Load_Found_Row(row);
}

T_Result O_Form::Copy_Disk2Form() {
  O_Table_Info* table = Master_Table_Info();
  if (!table) return NO_MASTER_TABLE;
  if (F_RecExist != LOGIC_TRUE || F_Record_Key.empty()) return 0;
  O_Flds row;
  if (const T_Result read = Read_Serial_Rec_Info(session_id(), table, F_Record_Key, &row); read != 0) return read;
  return Copy_Flds2Form(row);
}

T_Result O_Form::Disk2Form() { return Copy_Disk2Form(); }

T_Result O_Form::Disk2Form_By_Flds(const O_Flds& record) {
  if (const T_Result r = Load_Rec_By_Key_Flds(record); r != 0) return r;
  return Copy_Disk2Form();
}

T_Result O_Form::Load_Rec_By_Key_Flds(const O_Flds& record) {
  O_Table_Info* table = Master_Table_Info();
  if (!table) return NO_MASTER_TABLE;
  O_Flds row;
  const bool found = record.count() > 0 && Read_Rec_Info(session_id(), table, &record, "", &row) == 0;
  RecExist(found ? LOGIC_TRUE : LOGIC_FALSE);
  F_Record_Key = found ? row.Name_AsText("S_SERIAL") : std::string();
  return found ? 0 : DATA_NOT_EXIST;
}

void O_Form::Copy_Disk2Key_Controls(const O_Flds& record) {
  for (O_Control* c : Form_Key_Controls()) {
    if (c->Fld_Name_Arab().empty() || !record.Fld_Is_Exist(c->Fld_Name_Arab())) continue;
    c->Fill_From_Flds(&record);
    Fill_Related_Controls(*c, &record);
    c->Clear_Old_Value();
    c->Init_Swap_Value();
  }
}

void O_Form::Init_slave_controls() {
  For_Each_Control(*this, [](O_Control& c) {
    if (!c.Master_Ctrl_ID().empty() && !Is_Lines_Ctrl(&c)) c.Init_Data();
  });
}

void O_Form::Init_New_Form_data() {
  RecExist(LOGIC_FALSE);
  For_Each_Control(*this, [](O_Control& c) {
    auto* grid = dynamic_cast<O_Custom_Grid*>(&c);
    if (grid == nullptr) return;
    for (int row = 1; row <= grid->Row_Count(); ++row) grid->Init_Row_Info(row);
    // Rows removed from the old record are not rows of the new one: a save must not delete them.
    grid->Init_deleted_Data();
    grid->Clear_Deleted_Buffer();
  });
}

void O_Form::Copy_Flds2Form_Header(const O_Flds& record) {
  // What the previous record filled from its codes' rows is not this record's: a slave control that
  // neither this record nor its master's row fills stays empty.
  Init_slave_controls();
  fill_approve_status_from_flds(record);
  F_Is_Template = Trim_Text(record.Name_AsText("IS_TEMPLATE")) == "1" ? LOGIC_TRUE : LOGIC_FALSE;
  For_Each_Control(*this, [&](O_Control& c) {
    if (c.External_Ctrl() || Is_Lines_Ctrl(&c)) return;
    if (c.Fld_Name_Arab().empty() || !record.Fld_Is_Exist(c.Fld_Name_Arab())) return;
    c.Fill_From_Flds(&record);
  });
  // The controls filled from a loaded value's own row (names of codes and the like).
  For_Each_Control(*this, [&](O_Control& c) {
    auto* basic = dynamic_cast<O_Basic_Control*>(&c);
    if (basic && !basic->Slave_Ctrls().empty() && !Is_Lines_Ctrl(basic)) Fill_Controls_By_Master_Control(*basic);
  });
  // What every control shows now is what was loaded: a change is measured from here.
  For_Each_Control(*this, [](O_Control& c) {
    if (!Is_Lines_Ctrl(&c)) c.Init_Swap_Value();
  });
}

T_Result O_Form::Fill_Grids() {
  O_Flds key;
  Form_Key_Flds(key);
  if (!F_Record_Key.empty()) key.Add_Text_Fld("HEADER_SERIAL", F_Record_Key);
  for (I_Form_Lines* lines : Form_Lines())
    if (const T_Result r = lines->Retrieve_Lines(session_id(), key); r != 0) return r;
  return 0;
}

void O_Form::Get_Controls_as_Flds(std::string_view ids, O_Flds& record) const {
  record.clear_data();
  for (const std::string& id : Text2List(ids, ";")) {
    const std::string name = Trim_Text(id);
    if (name.empty()) continue;
    if (auto* c = dynamic_cast<O_Control*>(Get_Control(name))) record.Add_Text_Fld(name, c->AsText());
  }
}

O_Control* O_Form::Get_Key_Control(int order) const {
  for (O_Control* c : Form_Key_Controls())
    if (c->F_Key_Order == order) return c;
  return nullptr;
}

T_Logic O_Form::Is_Key_Control(const O_CustomControl& control) const {
  const O_Control* key = Key_Control();
  return key && key == &control ? LOGIC_TRUE : LOGIC_FALSE;
}

O_Control* O_Form::Get_Date_Ctrl() const {
  return F_Date_Ctrl_Id.empty() ? nullptr : dynamic_cast<O_Control*>(Get_Control(F_Date_Ctrl_Id));
}

T_Result O_Form::Check_Form_Key_Is_Exist() {
  O_Table_Info* table = Master_Table_Info();
  O_Flds key;
  Form_Key_Flds(key);
  if (!table || key.count() == 0) return 0;
  O_Flds row;
  return Read_Rec_Info(session_id(), table, &key, "", &row) == 0 ? 0 : DATA_NOT_EXIST;
}

T_Logic O_Form::Empty_Key() const {
  const O_Control* key = Key_Control();
  return key && key->Auto_Number() != LOGIC_TRUE && key->Empty_Data() == LOGIC_TRUE ? LOGIC_TRUE : LOGIC_FALSE;
}

T_Logic O_Form::Form_Keys_Empty() const {
  for (O_Control* c : Form_Key_Controls())
    if (c->Auto_Number() != LOGIC_TRUE && c->Empty_Data() == LOGIC_TRUE) return LOGIC_TRUE;
  return LOGIC_FALSE;
}

}  // namespace zyl

namespace zyl {

// ---------------------------------------------------------------------------------------------
// Calculated columns and slave columns

void O_Form::Fill_Slave_Column(O_Column& column, int row) {
  if (O_Custom_Grid* grid = column.Parent_Grid()) grid->Fill_Slave_Column_By_Master_Column(column, row);
}

int O_Form::Calc_Main_Calc_Col(O_Column& column, int row) {
  O_Custom_Grid* grid = column.Parent_Grid();
  const std::string id = Upper_Text(Trim_Text(column.ID().empty() ? column.name() : column.ID()));
  auto exp = std::find_if(f_expressions.begin(), f_expressions.end(), [&](const auto& e) { return e.first == id; });
  if (!grid || exp == f_expressions.end()) return -1;
  const int first = row > 0 ? row : 1;
  const int last = row > 0 ? row : grid->Row_Count();
  for (int r = first; r <= last && grid->Valid_row_Location(r); ++r) {
    // The entry row after the lines has nothing to compute from: a value there would count in the
    // column's total and make the row look filled.
    if (row <= 0 && grid->Empty_Row(r) == '1') continue;
    const auto value = Calc_Num_Exp_Text(exp->second, [&](const std::string& operand) -> std::optional<long double> {
      if (auto* c = dynamic_cast<O_Control*>(Get_Control(operand)); c && c->Data_Type() == T_Data_Type::IS_NUMBER)
        return c->Empty_Data() == LOGIC_TRUE ? 0.0L : c->AsNum();
      if (O_Column* cell = grid->get_column_by_id(operand); cell && cell->Data_Type() == T_Data_Type::IS_NUMBER)
        return cell->Get_AsNum(r);
      return std::nullopt;
    });
    if (!value) return -1;
    column.Set_AsNum(r, *value);
  }
  return 0;
}

void O_Form::Refresh_Calc_Ctrls(int row) {
  for (const auto& [id, expression] : f_expressions) {
    if (auto* c = dynamic_cast<O_Control*>(Get_Control(id)); c && !dynamic_cast<O_Column*>(c)) {
      if (const auto value = Calc_Num_Exp_Text(expression, [this](const std::string& op) { return Operand_Value(op); }))
        c->AsNum(*value);
      continue;
    }
    For_Each_Control(*this, [&](O_Control& c) {
      if (auto* grid = dynamic_cast<O_Custom_Grid*>(&c))
        if (O_Column* column = grid->get_column_by_id(id)) Calc_Main_Calc_Col(*column, row);
    });
  }
}

// ---------------------------------------------------------------------------------------------
// Templates

T_Result O_Form::Template_Record_Check(std::string_view code, bool templates_only) {
  O_Control* key = Key_Control();
  O_Table_Info* table = Master_Table_Info();
  if (!key || !table || key->Fld_Name_Arab().empty() || Trim_Text(code).empty()) return CODE_NOT_EXIST;
  O_Flds wanted;
  wanted.Add_Text_Fld(key->Fld_Name_Arab(), std::string(code));
  if (templates_only) {
    // A table that keeps no template flag holds no template.
    if (!Table_Schema_Has_Column(table, "IS_TEMPLATE")) return CODE_NOT_EXIST;
    wanted.Add_Text_Fld("IS_TEMPLATE", "1");
  }
  O_Flds row;
  const T_Result r = Read_Rec(session_id(), table->Name(), &wanted, "", &row);
  return r == DATA_NOT_EXIST ? CODE_NOT_EXIST : r;
}

std::string O_Form::Template_Condition() const {
  std::string alias = Trim_Text(F_Template_Alias);
  if (!alias.empty() && alias.back() == '.') alias.pop_back();
  return (alias.empty() ? std::string() : alias + ".") + "IS_TEMPLATE = \"1\"";
}

T_Result O_Form::Load_From_Template(std::string_view code, bool templates_only) {
  O_Control* key = Key_Control();
  if (!key) return CODE_NOT_EXIST;
  // The code is checked first: a code that is no template never replaces what the form shows.
  if (const T_Result r = Template_Record_Check(code, templates_only); r != 0) return r;
  f_loading_template = true;
  struct Loaded {
    bool& loading;
    ~Loaded() { loading = false; }
  } loaded{f_loading_template};
  key->AsText(std::string(code));
  if (const T_Result r = Valid_Form_Id(*key, ""); r != 0) return r;
  if (F_RecExist != LOGIC_TRUE) return CODE_NOT_EXIST;
  // A new record with the template's data: no key (the user gives one, or the save numbers it), no
  // serial.
  key->Init_Data();
  Init_New_Form_data();
  F_Record_Key.clear();
  For_Each_Control(*this, [](O_Control& c) {
    const std::string field = Upper_Text(c.Fld_Name_Arab());
    if (field != "POSTED" && field != "HELD" && field != "VOID") return;
    c.Clear_Data();
    c.DoBuffer2Screen(c.Language());
  });
  if (F_After_Template_Load) F_After_Template_Load(this);
  F_Is_Template = LOGIC_FALSE;
  return 0;
}

}  // namespace zyl
