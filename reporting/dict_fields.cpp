/*
 * Moves a dictionary's offered fields and a form's picked fields between two database tables and
 * the in-memory lists. Offered fields are read as ordered rows and cut into sets; picks are read
 * one dictionary key at a time and added to the list given. Saving goes the other way, replacing
 * the form's rows inside one transaction. The pick loader reads back the CTRL_AVAL and CTRL_LVAL
 * texts the save writes, so the two must change together.
 */
#include "reporting/dict_fields.h"

#include <memory>

#include "database/connections.h"
#include "database/query.h"
#include "database/records.h"
#include "database/sessions.h"
#include "database/sql_text.h"
#include "database/table_schema_ops.h"
#include "dictionary/dict_fields.h"
#include "dictionary/dict_lists.h"
#include "foundation/basic_session.h"
#include "foundation/numbers.h"
#include "foundation/text.h"

namespace zyl {

T_Result Load_Dict_Table_Fields(std::string_view session_id, std::string_view dict_id, O_Dict_Fields_List& list,
                                std::string_view extra_condition) {
  // Emptied before the table check, so a reused list does not keep another dictionary's sets when
  // the table is missing or the read fails.
  list.Clear();
  if (Is_Table_Exist(session_id, "S_DICT_TABLE_FIELDS_TBL") == DB_TABLE_MISSING) return 0;
  O_Query q;
  q.Name = "Load_Dict_Table_Fields";
  q.SQL = {"Select * ", "From &S_DICT_TABLE_FIELDS_TBL A", "Where DICT_ID =" + Sql_Literal(Trim_Text(dict_id))};
  if (!Trim_Text(extra_condition).empty()) q.SQL.push_back("And " + std::string(extra_condition));
  // The loop below compares a row with the latest set alone, so the rows of one alias must arrive
  // together; without this order an alias could be split over several sets.
  q.SQL.push_back("Order By GRID_ALIAS,S_APPROVED");
  if (const T_Result r = q.Open_Query(session_id); r != 0) return r;
  O_Dict_Fields* set = nullptr;
  for (q.First(); !q.Eof(); q.Next()) {
    const std::string alias = q.AsText_trim("GRID_ALIAS");
    // A new set with the first row and at every change of grid alias.
    if (set == nullptr || Upper_Text(set->Grid_Alias) != Upper_Text(alias)) {
      auto fields = std::make_unique<O_Dict_Fields>();
      fields->Grid_Alias = alias;
      set = list.Add(std::move(fields));
    }
    auto field = std::make_unique<O_Dict_Field>();
    field->Dict_Id = Upper_Text(Trim_Text(dict_id));
    field->Grid_Alias = alias;
    field->AFld = q.AsText_trim("AFLD_NAME");
    field->LFld = q.AsText_trim("LFLD_NAME");
    field->ACaption = q.AsText_trim("ANAME");
    field->LCaption = q.AsText_trim("LNAME");
    field->Width = static_cast<std::int32_t>(q.AsNum("WIDTH"));
    field->Data_Type = Text2Data_Type(q.AsText_trim("DATA_TYPE"));
    field->Ctrl_Mode = Text2Ctrl_Mode(q.AsText_trim("CTRL_MODE"));
    field->Master_Dict_Id = q.AsText_trim("MASTER_DICT_ID");
    set->Add(std::move(field));
  }
  return 0;
}

// Adds to the list without clearing it: loading a second dictionary key keeps the first one's
// picks, and the sort at the end orders them together.
T_Result Load_Selected_Fields(std::string_view session_id, std::string_view dict_id, std::string_view grid_alias,
                             O_Dict_Selected_Fields& list) {
  if (dict_has_extra_data(list.Form_Id) == LOGIC_FALSE) return 0;
  O_Query q;
  q.Name = "Load_Selected_Fields";
  q.SQL = {"Select * ", "From &S_FORM_VALUES_TBL A", "Where FORM_NAME =" + Sql_Literal(list.Form_Id),
           "And KEY_VAL =" + Sql_Literal(dict_grid_key(dict_id, grid_alias)),
           "And COMP_NO =" + Sql_Literal(get_session_comp_id(session_id)), "Order By CTRL_LVAL"};
  if (const T_Result r = q.Open_Query(session_id); r != 0) return r;
  for (q.First(); !q.Eof(); q.Next()) {
    auto field = std::make_unique<O_Dict_Field>();
    field->AFld = q.AsText_trim("CTRL_AVAL");
    field->Order = static_cast<std::int32_t>(Str2Num(q.AsText_trim("CTRL_LVAL")));
    list.Add(std::move(field));
  }
  // The order is a number stored as text: "10" sorts before "2" in the statement.
  list.Sort_by_Order();
  return 0;
}

T_Result Delete_Selected_Fields(std::string_view session_id, std::string_view form_id) {
  return Exec_Sql(session_id, {"Delete From &S_FORM_VALUES_TBL",
                               "Where COMP_NO = " + Sql_Literal(get_session_comp_id(session_id)),
                               "And FORM_NAME = " + Sql_Literal(form_id)});
}

T_Result Save_Selected_Fields(std::string_view session_id, std::string_view module_id,
                              const O_Dict_Selected_Fields& list) {
  // The old picks and the new ones in one unit of work: a failed insert leaves the stored picks as
  // they were, never half of them.
  T_Session_Transaction work(session_id);
  if (!work.started()) return work.start_result();
  if (const T_Result r = Delete_Selected_Fields(session_id, list.Form_Id); r != 0) return r;
  // Load_Selected_Fields returns early for a form without this registration, so the rows written
  // below would not be read back.
  add_extra_data_dict(list.Form_Id);
  for (int i = 0; i < list.count(); ++i) {
    const O_Dict_Field& f = *list.Get_Index(i);
    O_Flds row;
    row.Add_Text_Fld("COMP_NO", get_session_comp_id(session_id));
    row.Add_Text_Fld("FORM_NAME", list.Form_Id);
    // Must be the same text as dict_grid_key(dict_id, grid_alias), which the pick loader filters
    // on.
    row.Add_Text_Fld("KEY_VAL", f.Key_Value());
    row.Add_Text_Fld("CTRL_NAME", f.AFld);
    row.Add_Text_Fld("CTRL_AVAL", f.AFld);
    row.Add_Text_Fld("CTRL_LVAL", std::to_string(f.Order));
    row.Add_Text_Fld("ROW_NO", "");
    row.Add_Text_Fld("GRID_NAME", "");
    if (const T_Result r = Add_Rec(session_id, module_id, "S_FORM_VALUES_TBL", row); r != 0) return r;
  }
  return work.Commit();
}

}  // namespace zyl
