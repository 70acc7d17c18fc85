#pragma once

// Statement sections (dictionary GL_SEC): a section names a set of codes of one dictionary, by
// range (FROM_ID..TO_ID at a level) or by the list of its detail rows, or combines other sections
// with the operators "+", "-", "x", "/" (type "GL_SEC"); an empty type is a horizontal line.
// GL_SEC_TBL holds the header, GL_SEC_DETAIL_TBL the list, each row carrying its header's type.
//
// The save checks what the form checks, so no other writer stores a section the statements cannot
// read: a type of the fixed list, a filter that exists, the range's codes and the list's codes as
// codes of the section's dictionary (sections for "GL_SEC"), operators only on a "GL_SEC" section.

#include <string>
#include <string_view>
#include <vector>

#include "foundation/enums.h"

namespace zyl {

inline constexpr const char* GL_SEC_TBL = "GL_SEC_TBL";
inline constexpr const char* GL_SEC_DETAIL_TBL = "GL_SEC_DETAIL_TBL";

struct T_Section_Type {
  const char* value;  // as stored: "" a horizontal line, "GL_SEC" sections, else a dictionary id
  const char* atext;
  const char* ltext;
};
// The type choice, in its order.
const std::vector<T_Section_Type>& Section_Types();

struct T_Section_Row {
  std::string id, op;
};

struct T_GL_Section {
  std::string id, aname, lname, type, filter;
  int ratio = 100;
  bool is_range = false;
  std::string from_id, to_id;
  int level = 0;
  bool summed = false, line_before_sum = false, print_id_code = false, print_zero = false;
  std::string sum_atext, sum_ltext;
  std::vector<T_Section_Row> rows;
};

// The code of a dictionary exists (for "GL_SEC" a section).
bool Section_Code_Exists(std::string_view session_id, std::string_view type, std::string_view code);
// 0, or the refusal: -1106 a code that does not exist (or an empty section code), -1215 a ratio not
// above zero, -1108 an unknown type or an operator where none belongs (the first refused row's index
// in *row, -1 for the header).
T_Result Check_GL_Section(std::string_view session_id, const T_GL_Section& section, int* row = nullptr);
// The header and its rows in one unit of work, after the check.
T_Result Save_GL_Section(std::string_view session_id, const T_GL_Section& section);
T_Result Delete_GL_Section(std::string_view session_id, std::string_view id);
// The section with its rows in their order; the read's code (DATA_NOT_EXIST when there is none).
T_Result Load_GL_Section(std::string_view session_id, std::string_view id, T_GL_Section& section);

void Declare_Section_Tables();

}  // namespace zyl
