#pragma once

// Extra data configuration. A company extends a dictionary without changing the program, through rows
// of S_EXTRA_DATA_CONFIG_TBL: it makes the dictionary's codes segmented (a code built of parts, each a
// code of another dictionary, as a cost code made of a branch and a department), or attaches
// additional fields to its codes (each a code of another dictionary, kept in a column "DA_" + that
// dictionary's id of the dictionary's own table). Forms keep extra values of their own in
// S_FORM_VALUES_TBL under the form's additional-controls id.
//
// Row columns: MODULE_ID, COMP_ID, DICT_ID (the extended dictionary), RELATED_DICT (the dictionary of
// the part's values; the segment's Segment_Id and Related_Dict), SHOW_TYPE, AUTO_SERIAL, OBJ_ADD
// ("1": an additional field), OBJ_SEGMENT ("1": a segment) and COUNTER (the segments' order).
//
// Which dictionaries and forms have any of this is a start list of the dictionary lists
// (dict_has_extra_data): a dictionary it does not name costs no query.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "database/fields.h"
#include "dictionary/dict_entry.h"
#include "foundation/code_format.h"
#include "foundation/enums.h"

namespace zyl {

inline constexpr std::string_view Extra_Data_Config_Tbl = "S_EXTRA_DATA_CONFIG_TBL";
inline constexpr std::string_view Form_Values_Tbl = "S_FORM_VALUES_TBL";

// Fills the segment from a configuration row.
void load_segment_from_flds(O_Segment& segment, const O_Flds& row);
// A new record with RELATED_DICT, SHOW_TYPE, AUTO_SERIAL and OBJ_ADD of the segment.
std::unique_ptr<O_Flds> segment2flds(const O_Segment& segment);
// segment2flds of the entry's segment at the (zero-based) position; nil outside the segments.
std::unique_ptr<O_Flds> Dict_Segment2Flds(const O_Dict& dict, int position);

// For a segmented entry whose segments are not loaded yet: frees the format's segments and, when the
// start list names the entry, reads its segment rows of its company in COUNTER order into it (the flag
// segments_is_loaded is then set). An entry the list does not name keeps no segments and asks again
// on its next load.
void load_dict_segments(O_Dict& dict);
// For a segmented entry: a segment from the row, kept only when its related dictionary is known to
// the entry's session; that dictionary's own segments are loaded first, then its format is copied
// into the segment, whose column becomes "DA_" + the related id.
void add_segment_from_row(O_Dict& dict, const O_Flds& row);

// Writes a row for every segment of the entry (key MODULE_ID of the entry, COMP_ID of the session,
// DICT_ID, RELATED_DICT); the last save's code, 0 without segments. Earlier segments stay saved
// when a later one fails.
T_Result save_dict_segments(std::string_view session_id, std::string_view module_id, const O_Dict& dict);

// "1" when the dictionary has an additional-data row for the session's company or the form has
// values rows; "0" at once, without a query, when the start list names neither.
T_Logic has_additional_data(std::string_view session_id, std::string_view form_name,
                            std::string_view dict_id);

// Adds to the dictionary's table the "DA_" columns of its additional fields that the table lacks (type
// of the related dictionary's data, width its format's length and at least 50). Nothing unless the
// configuration table exists, the dictionary is known and the start list names it. 0, or the code of
// the column additions.
T_Result add_related_dict_columns(std::string_view session_id, std::string_view dict_id);

// One extra object of a main entry as the extra-data definition form lists it: the related entry,
// how it shows ("CODE", "TEXT", or empty for an entry that is no text entry with a table), its code
// width, and whether the row is a segment of the main entry's code that is also additional data.
struct T_Extra_Obj_Def {
  std::string Related_Dict;
  std::string Show_Type;
  int Cont_Size = 0;
  bool Segment = false;
};
// The company's rows of the main entry with OBJ_ADD "1", in COUNTER order; empty when they cannot be
// read.
std::vector<T_Extra_Obj_Def> Read_Extra_Objs(std::string_view session_id, std::string_view dict_id);
// Replaces the main entry's additional-data rows (OBJ_ADD "1", OBJ_SEGMENT not "1") by the objects,
// numbered in their order, in one unit of work. Segment rows belong to the code format and are never
// rewritten here (an object that is one of them is left as it is), so no save of this list re-shapes
// the entry's codes. Then the entry is named in the start list and its table gets the "DA_" column of
// each object (add_related_dict_columns). An entry seen twice is written once. Refused with nothing
// written: ADMIN_ONLY.
T_Result Save_Extra_Objs(std::string_view session_id, const O_Dict& dict, const std::vector<T_Extra_Obj_Def>& objs);

}  // namespace zyl
