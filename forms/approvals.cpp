#include "forms/approvals.h"

#include <algorithm>

#include "database/fields.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "foundation/numbers.h"
#include "foundation/text.h"

namespace zyl {

int Load_Dict_Max_Close_Level(std::string_view session_id, std::string_view dict_id) {
  if (Trim_Text(dict_id).empty()) return 0;
  return get_dict_close_level(Trim_Text(dict_id));
}

T_Result Check_Rec_Approved(std::string_view session_id, std::string_view dict_id, const O_Flds& record) {
  const int max_level = Load_Dict_Max_Close_Level(session_id, dict_id);
  if (max_level <= 0) return 0;
  const std::string level_text = Trim_Text(record.Name_AsText("CLOSE_LEVEL"));
  if (level_text.empty() && Trim_Text(record.Name_AsText("S_APPROVED")).empty())
    if (const O_Dict* dict = get_session_dict(session_id, Trim_Text(dict_id));
        dict && (dict->approve_type == t_dict_approve_type::datTransOn ||
                 dict->approve_type == t_dict_approve_type::datTransOff))
      return 0;
  const long double level = level_text.empty() ? 0 : Str2Num(level_text);
  return level < max_level ? REC_NOT_APPROVED : 0;
}

T_Record_State_Text Record_State_Text(bool exists, int record_level, int max_level,
                                      t_dict_approve_type in_force) {
  std::string levels;
  if (max_level > 0) {
    levels = std::to_string(record_level) + "/" + std::to_string(max_level);
    if (!exists || record_level == 0) {
      if (in_force == t_dict_approve_type::datTransOn)
        levels = "On-" + levels;
      else if (in_force == t_dict_approve_type::datTransOff)
        levels = "Off-" + levels;
    }
  }
  if (exists) return {"سجل موجود " + levels, "Existing Record " + levels};
  return {"سجل جديد " + levels, "New Record " + levels};
}

}  // namespace zyl
