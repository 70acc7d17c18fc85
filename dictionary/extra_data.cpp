/*
 * Links a dictionary entry to other dictionaries, either as segments of its own format or as
 * additional objects, through rows of one configuration table. load_dict_segments passes each
 * segment row to add_segment_from_row, which may load the related entry's segments in turn.
 * Save_Extra_Objs replaces the additional rows in a transaction, registers the entry and then has
 * add_related_dict_columns widen the entry's table. The answer of dict_has_extra_data steers the
 * other paths: when it is no, segments are not loaded and no columns are added.
 */
#include "dictionary/extra_data.h"

#include <algorithm>

#include "database/data_table.h"
#include "database/query.h"
#include "database/sessions.h"
#include "database/query_prepare.h"
#include "database/records.h"
#include "database/sql_text.h"
#include "database/table_registry.h"
#include "database/table_schema_ops.h"
#include "dictionary/admin_rights.h"
#include "dictionary/dict_lists.h"
#include "foundation/basic_session.h"
#include "foundation/file_names.h"
#include "foundation/numbers.h"
#include "foundation/text.h"

namespace zyl {

namespace {

constexpr int MIN_RELATED_COLUMN_WIDTH = 50;

bool Is_Segmented(const O_Dict& dict) {
  return dict.Format_Type == T_Format_Type::ftSegmented;
}

}  // namespace

// The trimmed related id serves as both the segment's id and its dictionary, so blanks around the
// stored value do not spoil the later lookup by id.
void load_segment_from_flds(O_Segment& segment, const O_Flds& row) {
  const std::string related = Trim_Text(row.AsText("RELATED_DICT"));
  segment.Segment_Id = related;
  segment.Related_Dict = related;
  segment.Show_Type = row.AsText("SHOW_TYPE");
  segment.Auto_Serial = Text2Logic(row.AsText("AUTO_SERIAL"));
  segment.Is_Additional = Text2Logic(row.AsText("OBJ_ADD"));
  segment.Is_Segment = Text2Logic(row.AsText("OBJ_SEGMENT"));
}

std::unique_ptr<O_Flds> segment2flds(const O_Segment& segment) {
  auto record = std::make_unique<O_Flds>();
  record->Add_Text_Fld("RELATED_DICT", segment.Related_Dict);
  record->Add_Text_Fld("SHOW_TYPE", segment.Show_Type);
  // The flag is a single character, and this constructor makes a text of length one from it.
  record->Add_Text_Fld("AUTO_SERIAL", std::string(1, segment.Auto_Serial));
  record->Add_Text_Fld("OBJ_ADD", std::string(1, segment.Is_Additional));
  return record;
}

std::unique_ptr<O_Flds> Dict_Segment2Flds(const O_Dict& dict, int position) {
  const O_Segment* segment = dict.Format.Segments().Get_Segment(position);
  return segment != nullptr ? segment2flds(*segment) : nullptr;
}

void add_segment_from_row(O_Dict& dict, const O_Flds& row) {
  if (!Is_Segmented(dict)) return;
  auto segment = std::make_unique<O_Segment>();
  load_segment_from_flds(*segment, row);
  O_Dict* related = get_session_dict(dict.session_id, segment->Related_Dict);
  // A part whose dictionary is unknown cannot be shown or checked: it is dropped.
  if (related == nullptr) return;
  // The related entry's own segments are loaded first, so that its format is complete when handed
  // to the new segment. An entry that names itself is excluded, as it is already being loaded.
  if (Is_Segmented(*related) && related != &dict) load_dict_segments(*related);
  segment->Dict_Format(related->Format);
  segment->Fld_Name = "DA_" + related->Id();
  dict.Add_Segment(std::move(segment));
}

void load_dict_segments(O_Dict& dict) {
  if (!Is_Segmented(dict) || dict.segments_is_loaded) return;
  // Clearing first keeps a repeated call from doubling segments. The loaded flag stays unset when
  // the entry has no extra data or the query fails, so the next call tries again.
  dict.Format.Segments().Clear_data();
  if (dict_has_extra_data(dict.Id()) == LOGIC_FALSE) return;
  const T_Strings lines{
      "Select A.*",
      "From &" + std::string(Extra_Data_Config_Tbl) + " A",
      "Where (COMP_ID = " + Sql_Literal(dict.Comp_Id) + ") And (DICT_ID = " + Sql_Literal(dict.Id()) +
          ") And (OBJ_SEGMENT = " + Sql_Literal("1") + ")",
      "Order By A.COUNTER",
  };
  O_Query query;
  query.session_id(dict.session_id);
  query.SQL = lines;
  if (query.Open_Query(dict.session_id) != 0) return;
  // Set before the rows are read: a related dictionary that leads back here finds it loaded.
  dict.segments_is_loaded = true;
  for (query.First(); query.not_eof(); query.Next()) add_segment_from_row(dict, *query.Flds());
}

T_Result save_dict_segments(std::string_view session_id, std::string_view module_id, const O_Dict& dict) {
  T_Result result = 0;
  const O_Segments& segments = dict.Format.Segments();
  for (int i = 0; i < segments.Count(); ++i) {
    const O_Segment* segment = segments.Get_Segment(i);
    if (segment == nullptr) continue;
    std::unique_ptr<O_Flds> data = segment2flds(*segment);
    // A row is identified by module, company, entry and related dictionary. The company comes from
    // the session and the module from the entry itself; the module_id argument is only passed on
    // to Save_Rec.
    O_Flds key;
    key.Add_Text_Fld("MODULE_ID", dict.Module_Id);
    key.Add_Text_Fld("COMP_ID", get_session_comp_id(session_id));
    key.Add_Text_Fld("DICT_ID", dict.Id());
    key.Add_Text_Fld("RELATED_DICT", segment->Related_Dict);
    result = Save_Rec(session_id, module_id, Extra_Data_Config_Tbl, *data, key);
  }
  return result;
}

// Answers from the in-memory lists first, so that the database is read only when the entry or the
// form's values id is listed as having extra data. A listed entry with an additional row settles
// it; otherwise stored values for the form decide.
T_Logic has_additional_data(std::string_view session_id, std::string_view form_name,
                            std::string_view dict_id) {
  const std::string values_id = Added_Ctrls_Dict_Id(form_name);
  const bool dict_listed = !Trim_Text(dict_id).empty() && dict_has_extra_data(dict_id) == LOGIC_TRUE;
  const bool form_listed = !Trim_Text(form_name).empty() && dict_has_extra_data(values_id) == LOGIC_TRUE;
  if (!dict_listed && !form_listed) return LOGIC_FALSE;
  const std::string comp = get_session_comp_id(session_id);
  if (dict_listed) {
    O_Flds key;
    key.Add_Text_Fld("COMP_ID", comp);
    key.Add_Text_Fld("DICT_ID", Trim_Upper(dict_id));
    key.Add_Text_Fld("OBJ_ADD", "1");
    if (Read_Rec(session_id, Extra_Data_Config_Tbl, &key, "", nullptr) == 0) return LOGIC_TRUE;
  }
  O_Flds key;
  key.Add_Text_Fld("COMP_ID", comp);
  key.Add_Text_Fld("FORM_NAME", values_id);
  return Boolean2Logic(Read_Rec(session_id, Form_Values_Tbl, &key, "", nullptr) == 0);
}

// Adds a column to the entry's table for each related dictionary that lacks one. Rows are not
// filtered by kind, so segments and additional objects both count. Having nothing to do, or being
// unable to read the rows or the table's structure, answers 0; only the final change of the table
// can report an error.
T_Result add_related_dict_columns(std::string_view session_id, std::string_view dict_id) {
  if (Table_Exist_By_Name(session_id, Extra_Data_Config_Tbl) != 0) return 0;
  O_Dict* dict = get_session_dict(session_id, dict_id);
  if (dict == nullptr || dict_has_extra_data(dict->Id()) == LOGIC_FALSE) return 0;

  T_Strings related_ids;
  O_Query query;
  query.session_id(session_id);
  query.SQL = {
      "Select RELATED_DICT",
      "From &" + std::string(Extra_Data_Config_Tbl) + " A",
      "Where COMP_ID = " + Sql_Literal(get_session_comp_id(session_id)),
      "And DICT_ID = " + Sql_Literal(dict->Id()),
  };
  if (query.Open_Query(session_id) != 0) return 0;
  for (query.First(); query.not_eof(); query.Next())
    Add_If_Not_Exist(related_ids, Trim_Upper(query.AsText("RELATED_DICT")));
  if (related_ids.empty()) return 0;

  O_Table_Info* table = dict->Table_Info();
  if (table == nullptr) return 0;
  O_Flds structure;
  if (Read_Table_Structure(session_id, table, structure) == LOGIC_FALSE) return 0;
  T_Strings col_specs;
  for (const std::string& id : related_ids) {
    const O_Dict* related = get_session_dict(session_id, id);
    if (related == nullptr) continue;
    const std::string column = related->ADD_Fld_name();
    if (structure.Fld_Is_Exist(column) != nullptr) continue;
    // A related length of 20 still gives a column of 50, while a length of 80 gives 80.
    const int width = std::max(MIN_RELATED_COLUMN_WIDTH, related->Format.Length());
    col_specs.push_back(column + ";" + Data_Type2Text(related->Data_Type()) + ";" + std::to_string(width));
  }
  if (col_specs.empty()) return 0;
  return Add_Table_Columns_Info(session_id, table, col_specs);
}

std::vector<T_Extra_Obj_Def> Read_Extra_Objs(std::string_view session_id, std::string_view dict_id) {
  std::vector<T_Extra_Obj_Def> objs;
  if (Table_Exist_By_Name(session_id, Extra_Data_Config_Tbl) != 0) return objs;
  O_Query query;
  query.Name = "Read_Extra_Objs";
  query.SQL = {"SELECT A.RELATED_DICT,A.SHOW_TYPE,A.CONT_SIZE,A.OBJ_SEGMENT",
               "From &" + std::string(Extra_Data_Config_Tbl) + " A",
               "Where A.COMP_ID = " + Sql_Literal(get_session_comp_id(session_id)),
               "And A.DICT_ID = " + Sql_Literal(Upper_Text(Trim_Text(dict_id))),
               "And A.OBJ_ADD = " + Sql_Literal("1"), "Order By A.COUNTER"};
  if (query.Open_Query(session_id) != 0) return objs;
  for (; !query.Eof(); query.Next())
    objs.push_back({Upper_Text(query.AsText_trim("RELATED_DICT")), Upper_Text(query.AsText_trim("SHOW_TYPE")),
                    static_cast<int>(Text2Num(query.AsText_trim("CONT_SIZE"))), query.AsText_trim("OBJ_SEGMENT") == "1"});
  query.Close();
  return objs;
}

// Replaces the entry's additional objects with the given list, in its order. The right is checked
// before anything is read or written, and the current segments are collected before the delete.
T_Result Save_Extra_Objs(std::string_view session_id, const O_Dict& dict, const std::vector<T_Extra_Obj_Def>& objs) {
  if (const T_Result refused = check_admin_right(session_id); refused != 0) return refused;
  const std::string comp = get_session_comp_id(session_id);
  const std::string module = Trim_Text(dict.Module_Id).empty() ? std::string("00") : dict.Module_Id;
  // The entry's segments keep their rows: an object that is one of them is not written again.
  T_Strings segments;
  for (const T_Extra_Obj_Def& o : Read_Extra_Objs(session_id, dict.Id()))
    if (o.Segment) segments.push_back(o.Related_Dict);
  T_Session_Transaction work(session_id);
  if (!work.started()) return work.start_result();
  O_Flds key;
  key.Add_Text_Fld("COMP_ID", comp);
  key.Add_Text_Fld("DICT_ID", dict.Id());
  key.Add_Text_Fld("OBJ_ADD", "1");
  // The null test is needed because in SQL a null compared with <> is not true, so rows without a
  // segment flag would otherwise survive the delete.
  T_Result r = Delete_Rows(session_id, Extra_Data_Config_Tbl, &key, "(OBJ_SEGMENT IS NULL Or OBJ_SEGMENT <> " + Sql_Literal("1") + ")");
  // An entry that had no additional objects yet has nothing to delete, which is no failure.
  if (r == DATA_NOT_EXIST) r = 0;
  T_Strings written;
  int counter = 0;
  for (const T_Extra_Obj_Def& o : objs) {
    if (r != 0) break;
    const std::string related = Upper_Text(Trim_Text(o.Related_Dict));
    // Blank ids, repeats and segments are skipped before the counter moves, so numbering has no
    // gaps: the list A, blank, A, B is stored as A with 1 and B with 2.
    if (related.empty() || Index_Of_Text(related, written) >= 0 || Index_Of_Text(related, segments) >= 0) continue;
    written.push_back(related);
    const O_Dict* rel = get_session_dict(session_id, related);
    const bool shows_text = rel != nullptr && rel->Data_Type() == T_Data_Type::IS_TEXT && rel->Table_Info() != nullptr;
    std::string show = Upper_Text(Trim_Text(o.Show_Type));
    // Only a text dictionary with a table has a choice of display: "text" becomes TEXT and any
    // other value, empty included, becomes CODE. For all others the show type is stored empty.
    if (!shows_text) show.clear();
    else if (show != "TEXT") show = "CODE";
    O_Flds row;
    row.Add_Text_Fld("MODULE_ID", module);
    row.Add_Text_Fld("COMP_ID", comp);
    row.Add_Text_Fld("DICT_ID", dict.Id());
    row.Add_Text_Fld("RELATED_DICT", related);
    row.Add_Text_Fld("SHOW_TYPE", show);
    row.Add_Text_Fld("OBJ_ADD", "1");
    row.Add_Text_Fld("OBJ_SEGMENT", "0");
    row.Add_Text_Fld("AUTO_SERIAL", "0");
    row.Add_Num_Fld("COUNTER", ++counter);
    // The related dictionary's own length overrides the size given by the caller, which is used
    // only when that dictionary is not found.
    row.Add_Num_Fld("CONT_SIZE", rel != nullptr ? rel->Format.Length() : o.Cont_Size);
    r = Add_Rec(session_id, module, Extra_Data_Config_Tbl, row);
  }
  if (r != 0) {
    work.Rollback(r);
    return r;
  }
  if (const int ended = work.Commit(); ended != 0) return ended;
  // Registration comes before the columns, since add_related_dict_columns gives up on an entry
  // that dict_has_extra_data does not know. The rows are committed by now, so an error from that
  // last step leaves them stored.
  add_extra_data_dict(dict.Id());
  // Columns are made outside the unit of work: some engines commit what runs before a change of a
  // table's shape.
  return add_related_dict_columns(session_id, dict.Id());
}

}  // namespace zyl
