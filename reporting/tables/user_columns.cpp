/*
 * Loads the descriptions of extra report columns, from layout sections or from S_REP_USER_COL_TBL,
 * and computes a column's value for a row. Get_Col_Value first chooses a source record, then takes
 * the operands of Exp_Result from it. Load and Load_Grp_data share Read, which filters by
 * Form_Name and copies it into the items, so the list's Form_Name must be set before loading, and
 * Obj_Name too for table columns.
 */
#include "reporting/tables/user_columns.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "controls/parse_exp.h"
#include "database/fields.h"
#include "database/query.h"
#include "database/query_prepare.h"
#include "database/records.h"
#include "database/sql_text.h"
#include "database/table_registry.h"
#include "foundation/basic_session.h"
#include "foundation/error_log.h"
#include "foundation/ini_file.h"
#include "foundation/sys_params.h"
#include "foundation/values.h"
#include "reporting/model/layout_sql.h"

namespace zyl {

namespace {
constexpr std::string_view kTable = "S_REP_USER_COL_TBL";

// The lines of a query file inside the session's data folder; none for a name outside it or a
// file that does not exist.
T_Strings Query_File_Lines(std::string_view session_id, std::string_view name) {
  const std::string path = Layout_File_Path(session_id, name);
  if (path.empty() || !std::filesystem::is_regular_file(path)) return {};
  // Nor a link out of it.
  if (!File_Inside_Folder(get_session_path(session_id), path)) return {};
  std::ifstream in(path, std::ios::binary);
  T_Strings lines;
  for (std::string line; std::getline(in, line);) {
    // The stream is binary, so a line from a CR LF file still ends in '\r' here.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

// The comparison is case sensitive and does not trim, so the callers trim first; "db_fld" gives
// uodtColExp. In Get_Col_Value uodtDBFld and uodtQuery fetch a source of their own, while the
// other kinds read the printed row itself.
T_User_Obj_Data_Type User_Obj_Data_Type(std::string_view word) {
  if (word == "DB_FLD") return T_User_Obj_Data_Type::uodtDBFld;
  if (word == "REP_FLD") return T_User_Obj_Data_Type::uodtObjFld;
  if (word == "QUERY") return T_User_Obj_Data_Type::uodtQuery;
  if (word == "QUERY_FLD") return T_User_Obj_Data_Type::uodtQueryFld;
  return T_User_Obj_Data_Type::uodtColExp;
}

int O_User_Obj_Data::Get_Col_Value(std::string_view session_id, const O_Flds& record, O_Value& value) const {
  // Without a parser object the whole trimmed Exp_Result counts as one field name. A blank one
  // leaves no operands, so a number becomes 0 and a text stays as it was.
  std::unique_ptr<O_Parse_Exp> exp = Create_Parse_Exp(Exp_Result);
  T_Strings operands;
  if (exp != nullptr)
    operands = exp->Operand_List();
  else if (!Trim_Text(Exp_Result).empty())
    operands.push_back(Trim_Text(Exp_Result));

  O_Flds source;
  switch (Obj_User_Type) {
    case T_User_Obj_Data_Type::uodtDBFld: {
      const O_Table_Info* table = Get_Table_Info(session_id, Table_Name);
      if (table == nullptr) return -1;
      T_Strings keys, fields;
      Split_By_Char(Columns_Key, U';', keys);
      Split_By_Char(Fld_Names, U';', fields);
      std::string key_names, key_values;
      // Keys and columns pair by position, as far as the shorter list goes: Columns_Key "ACC;CUR"
      // with Fld_Names "ID;CURR" looks up ID by the row's ACC and CURR by its CUR. A key the row
      // lacks is left out together with its column.
      for (std::size_t i = 0; i < std::min(keys.size(), fields.size()); ++i) {
        const O_Fld* f = record.Fld_Is_Exist(Trim_Text(keys[i]));
        if (f == nullptr) continue;
        key_names += (key_names.empty() ? "" : ";") + Trim_Text(fields[i]);
        key_values += (key_values.empty() ? "" : ";") + f->AsText();
      }
      // The key values are bound by the reader; the names are checked against the table's columns.
      if (Read_Rec_By_Keys_Info(session_id, table, key_names, key_values, &source) != 0) return -1;
      break;
    }
    case T_User_Obj_Data_Type::uodtQuery: {
      // A layout section carries its statement in sql, while a description from the database names
      // a file.
      const T_Strings lines =
          load_type == t_user_rep_load_type::urltINI ? sql : Query_File_Lines(session_id, Query_File_Name);
      if (lines.empty()) return -1;
      // Someone else wrote the statement: it runs only as one read-only statement, the row's values
      // bound, and the engine judges it again when it is prepared.
      const std::string statement = Read_Only_Select(lines);
      if (statement.empty()) {
        Log_Error(session_id, "User report column " + Data_Name + ": its statement is not one read-only SELECT.");
        return -1;
      }
      O_Query q;
      q.SQL = {statement};
      q.Read_Only_Required = true;
      q.Query_Flds(&record);
      // A failed open and an empty result both count as no source, and value is left untouched.
      if (q.Open_Query(session_id) != 0 || q.Eof()) return -1;
      if (const std::unique_ptr<O_Flds> row = q.Flds()) source.Add_Flds(*row);
      q.Close();
      break;
    }
    default: source.Add_Flds(record); break;
  }
  if (Text2Data_Type(Col_Data_Type) == T_Data_Type::IS_NUMBER) {
    long double sum = 0;
    for (const std::string& name : operands) {
      const O_Fld* f = source.Fld_Is_Exist(name);
      if (f == nullptr) continue;
      // Operands are handed to the parser under their upper-cased names. A field missing from the
      // source is skipped, not set to 0.
      if (exp != nullptr)
        exp->Set_Operand_Value(Upper_Text(name), f->AsNum());
      else
        sum += f->AsNum();
    }
    // A number replaces what value held. Without a parser there is at most one operand, so sum is
    // that field's number or 0.
    value.AsNum(exp != nullptr ? exp->Calc_Exp_Value() : sum);
  } else {
    // Text is added to what value already holds, so a caller wanting a fresh text passes an empty
    // value. Fields "x" and "y" after an empty value give "x y " with the closing blank.
    std::string text = value.AsText();
    for (const std::string& name : operands)
      if (const O_Fld* f = source.Fld_Is_Exist(name)) text += f->AsText() + " ";
    value.AsText(text);
  }
  return 0;
}

O_User_Obj_Data* O_User_Obj_Data_List::Get_User_Column(std::string_view name) const {
  for (const auto& item : f_items)
    if (item->Data_Name == name) return item.get();
  return nullptr;
}

void O_User_Obj_Data_List::Sort_by_Order() {
  // The sort is stable, so columns sharing an Order keep the sequence in which they were added.
  std::stable_sort(f_items.begin(), f_items.end(), [](const auto& a, const auto& b) { return a->Order < b->Order; });
}

void O_User_Obj_Data_List::Add_From_Ini_Section(const O_Ini_Section& section, std::string_view data_name) {
  auto c = std::make_unique<O_User_Obj_Data>(t_user_rep_load_type::urltINI);
  c->Form_Name = Form_Name;
  c->Obj_Name = Obj_Name;
  c->Data_Name = data_name;
  c->Order = static_cast<int>(section.ReadInteger("ORDER", 0));
  c->Caption_Id = Trim_Text(section.ReadString("CAPTION_ID", ""));
  // Missing captions fall back to the section's name, so a column still gets a title.
  c->ACaption = section.ReadString("ACAPTION", section.Name);
  c->LCaption = section.ReadString("LCAPTION", section.Name);
  c->Width = static_cast<int>(section.ReadInteger("WIDTH", 60));
  c->Columns_Key = Trim_Text(section.ReadString("COLUMNS_KEY", ""));
  c->Fld_Names = Trim_Text(section.ReadString("FLD_NAMES", ""));
  c->Table_Name = Trim_Text(section.ReadString("TABLE_NAME", ""));
  c->Exp_Result = Trim_Text(section.ReadString("EXP_RESULT", ""));
  c->Query_File_Name = Trim_Text(section.ReadString("Query_File_Name", ""));
  c->Obj_User_Type = User_Obj_Data_Type(Trim_Text(section.ReadString("REP_USER_TYPE", "")));
  // Obj_User_Type must be set before this test, as the statement lines are kept for "QUERY"
  // descriptions alone.
  if (c->Obj_User_Type == T_User_Obj_Data_Type::uodtQuery) c->sql = section.ReadStringList("SQL");
  Add(std::move(c));
}

T_Result O_User_Obj_Data_List::Load(std::string_view session_id) { return Read(session_id, {Obj_Name}, false); }

T_Result O_User_Obj_Data_List::Load_Grp_data(std::string_view session_id, std::string_view group_names) {
  // Blank names or a missing table return before Clear and leave the list as it was. Names such as
  // ";;" get past this test, yet yield nothing to read, so they empty the list.
  if (Trim_Text(group_names).empty()) return 0;
  T_Strings names, kept;
  Split_By_Char(group_names, U';', names);
  for (const std::string& n : names)
    if (!Trim_Text(n).empty()) kept.push_back(Trim_Text(n));
  if (Table_Exist_By_Name(session_id, kTable) != 0) return 0;
  Clear();
  if (kept.empty()) return 0;
  return Read(session_id, kept, true);
}

T_Result O_User_Obj_Data_List::Read(std::string_view session_id, const T_Strings& names, bool groups) {
  // A location made before the table existed has no user columns.
  if (Table_Exist_By_Name(session_id, kTable) != 0) return 0;
  O_Query q;
  q.session_id(session_id);
  T_Bound_Values& bound = q.Bound_Values;
  q.SQL = {"Select A.*", "From &" + std::string(kTable) + " A",
           "Where A.FORM_NAME = " + Bind_Slot(bound, platform::Value(Form_Name)), " And ("};
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) q.SQL.push_back(" OR ");
    q.SQL.push_back(" (A.REP_TABLE_NAME = " + Bind_Slot(bound, platform::Value(names[i])) + ")");
  }
  q.SQL.push_back(" )");
  q.SQL.push_back(" And A.COMP_ID = " + Bind_Slot(bound, platform::Value(get_session_comp_id(session_id))));
  q.SQL.push_back("Order By A.COL_ORDER");
  if (const T_Result r = q.Open_Query(session_id); r != 0) return r;
  for (; !q.Eof(); q.Next()) {
    auto c = std::make_unique<O_User_Obj_Data>(t_user_rep_load_type::urltDB);
    c->Form_Name = Form_Name;
    // One read can cover several groups, so the name comes from the row there, while table columns
    // take the list's own.
    c->Obj_Name = groups ? Upper_Text(Trim_Text(q.AsText("REP_TABLE_NAME"))) : Obj_Name;
    c->Caption_Id = Trim_Text(q.AsText("CAPTION_ID"));
    c->ACaption = q.AsText("ACAPTION");
    c->LCaption = q.AsText("LCAPTION");
    c->Width = static_cast<int>(q.Fld_Get_AsInt("COL_WIDTH"));
    c->Order = static_cast<int>(q.Fld_Get_AsInt("COL_ORDER"));
    c->Dec = static_cast<int>(q.Fld_Get_AsInt("COL_DEC"));
    c->Columns_Key = Trim_Text(q.AsText("COLUMNS_KEY"));
    c->Fld_Names = Trim_Text(q.AsText("FLD_NAMES"));
    c->Table_Name = Trim_Text(q.AsText("TABLE_NAME"));
    c->Exp_Result = Trim_Text(q.AsText("EXP_RESULT"));
    c->Col_Data_Type = Trim_Text(q.AsText("COL_DATA_TYPE"));
    c->Data_Type = Text2Data_Type(c->Col_Data_Type);
    c->Query_File_Name = Trim_Text(q.AsText("QUERY_FILE_NAME"));
    c->Obj_User_Type = User_Obj_Data_Type(Trim_Text(q.AsText("REP_USER_TYPE")));
    // Obj_Name "SALES" with Order 3 gives "SALES_COL_3", or "SALES_GRP_3" for a group. Two rows
    // with the same order share a name, and Get_User_Column then returns the first of them.
    c->Data_Name = c->Obj_Name + (groups ? "_GRP_" : "_COL_") + std::to_string(c->Order);
    Add(std::move(c));
  }
  q.Close();
  return 0;
}

}  // namespace zyl
