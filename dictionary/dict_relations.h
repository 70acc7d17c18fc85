#pragma once

// Dictionary relations: one code of a base dictionary (an account) tied to codes of a related
// dictionary (the cost centres or activities allowed with it), kept as rows of S_OBJ_DEF_DETAIL_TBL
// with OWNER "DICT_REL" (BASE_DICT_ID, BASE_DICT_VAL, DETAIL_DICT_ID, DETAIL_DICT_VAL, ID_LEVEL "X"
// for a mandatory relation). The session's dictionary entries carry marks of which dictionaries have
// relations, and a form narrows a related dictionary's codes to those related to every code chosen
// elsewhere on it. Read failures and a missing table mean no relations: nothing is marked and
// nothing narrowed.

#include <string>
#include <string_view>

#include "foundation/enums.h"
#include "foundation/text.h"

namespace zyl {

inline constexpr std::string_view DICT_RELATION_OWNER = "DICT_REL";
inline constexpr std::string_view DICT_RELATION_TABLE = "S_OBJ_DEF_DETAIL_TBL";

// Marks the session's dictionaries from the company's relation rows (and the program-written extra
// condition, when given): a base gets has_base_relation; a related dictionary has_detail_relation
// and the base's id in its detail_relation_base_list (once). Marks are only ever set.
void Load_Dict_Relations(std::string_view session_id, std::string_view extra_condition = "");

// The related dictionary's codes allowed by the chosen base codes: names and values are ";"-separated
// lists read position by position ("ACC;CC" and "1101;20"); every non-empty value of a base of the
// dictionary takes part, and a code stays only when it is related to every one of them. With
// mandatory_only "1" only mandatory relations count. An empty list when no chosen code limits the
// dictionary; the single code "00000000000000000000" (which matches nothing) when the chosen codes
// share no related code. The read's code (0 with no table or an unknown dictionary).
T_Result Dict_Relation_Values(std::string_view session_id, std::string_view names, std::string_view values,
                              T_Strings& list, T_Logic mandatory_only, std::string_view dict_id);

// The condition that limits the related dictionary's code column (prefixed with the alias and a point
// when one is given) to the codes of Dict_Relation_Values, in parentheses; empty when nothing limits.
void Dict_Relation_Filter(std::string_view session_id, std::string_view alias, std::string_view names,
                          std::string_view values, std::string& condition, T_Logic mandatory_only,
                          std::string_view dict_id);

}  // namespace zyl
