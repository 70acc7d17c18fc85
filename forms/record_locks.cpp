#include "forms/record_locks.h"

#include <algorithm>
#include <memory>
#include <set>

#include "database/fields.h"
#include "database/query.h"
#include "database/records.h"
#include "database/sessions.h"
#include "foundation/error_log.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"

namespace zyl {

namespace {

T_Lock_Instance_Services& Services() {
  static T_Lock_Instance_Services services;
  return services;
}

bool Instance_Is_Live(std::string_view instance) {
  // Without the service nothing is known to be dead: every holder counts as live.
  return !Services().Instance_Live || Services().Instance_Live(instance);
}

constexpr T_Result LOCK_DB_ERROR = -1057;

void Lock_Key(O_Flds& key, std::string_view session_id, std::string_view dict_id, std::string_view code) {
  key.Add_Text_Fld("COMP_ID", get_session_comp_id(session_id));
  key.Add_Text_Fld("DICT_ID", Upper_Text(Trim_Text(dict_id)));
  key.Add_Text_Fld("DICT_VALUE", code);
}

}  // namespace

void Set_Lock_Instance_Services(T_Lock_Instance_Services services) { Services() = std::move(services); }
void Remove_Lock_Instance_Services() { Services() = {}; }

std::string Lock_Instance_Name() {
  return Services().Instance_Name ? Upper_Text(Services().Instance_Name()) : std::string();
}

T_Result Check_Rec_In_Use(std::string_view session_id, std::string_view dict_id, std::string_view code) {
  if (!Use_Concurrency()) return 0;
  O_Flds key;
    Lock_Key(key, session_id, dict_id, code);
  O_Flds row;
  const T_Result r = Read_Rec(session_id, CONCURENCY_TBL, &key, "", &row);
  if (r == -1225) return 0;
  if (r != 0) {
    Log_Error(session_id, "DB Error in check in use for dict " + std::string(dict_id) + "- dict Val " +
                              std::string(code));
    return LOCK_DB_ERROR;
  }
  if (Upper_Text(row.Name_AsText("USER_ID")) == Upper_Text(get_session_user_id(session_id))) return 0;
  return Instance_Is_Live(row.Name_AsText("INSTANCEID")) ? REC_IN_USE : 0;
}

T_Result Set_Rec_Lock(std::string_view session_id, std::string_view module_id, std::string_view dict_id,
                      std::string_view code, std::string_view form_name) {
  if (!Use_Concurrency()) return 0;
  const std::string instance = Lock_Instance_Name();
  const std::string user = get_session_user_id(session_id);
  for (int attempt = 0; attempt < 2; ++attempt) {
    O_Flds row;
    Lock_Key(row, session_id, dict_id, code);
    row.Add_Text_Fld("FORM_ID", Upper_Text(form_name));
    row.Add_Text_Fld("INSTANCEID", instance);
    row.Add_Text_Fld("USER_ID", user);
    if (Add_Rec(session_id, module_id, CONCURENCY_TBL, row) == 0) return 0;
    // The key is held (or the insert failed otherwise): look at the holder.
    O_Flds key;
    Lock_Key(key, session_id, dict_id, code);
    O_Flds held;
    const T_Result r = Read_Rec(session_id, CONCURENCY_TBL, &key, "", &held);
    if (r == -1225) continue;  // released in between: take it again
    if (r != 0) return LOCK_DB_ERROR;
    const std::string holder = Upper_Text(held.Name_AsText("INSTANCEID"));
    if (holder == instance) {
      O_Flds data;
      data.Add_Text_Fld("FORM_ID", Upper_Text(form_name));
      data.Add_Text_Fld("USER_ID", user);
      return Update_Rows(session_id, CONCURENCY_TBL, &key, "", data) == 0 ? 0 : LOCK_DB_ERROR;
    }
    if (!Instance_Is_Live(holder)) {
      // A dead instance's row: removed only while it is still that instance's.
      O_Flds stale;
    Lock_Key(stale, session_id, dict_id, code);
      stale.Add_Text_Fld("INSTANCEID", held.Name_AsText("INSTANCEID"));
      if (Delete_Rows(session_id, CONCURENCY_TBL, &stale, "") != 0) return LOCK_DB_ERROR;
      continue;
    }
    if (Upper_Text(held.Name_AsText("USER_ID")) == Upper_Text(user)) return 0;
    return REC_IN_USE;
  }
  return REC_IN_USE;
}

T_Result Release_Form_Locks(std::string_view session_id, std::string_view form_name) {
  if (!Use_Concurrency()) return 0;
  O_Flds key;
  key.Add_Text_Fld("INSTANCEID", Lock_Instance_Name());
  key.Add_Text_Fld("FORM_ID", Upper_Text(form_name));
  return Delete_Rows(session_id, CONCURENCY_TBL, &key, "") == 0 ? 0 : LOCK_DB_ERROR;
}

T_Result Release_User_Lock(std::string_view session_id, std::string_view dict_id, std::string_view form_name) {
  if (!Use_Concurrency()) return 0;
  O_Flds key;
  key.Add_Text_Fld("INSTANCEID", Lock_Instance_Name());
  key.Add_Text_Fld("DICT_ID", Upper_Text(Trim_Text(dict_id)));
  key.Add_Text_Fld("FORM_ID", Upper_Text(form_name));
  key.Add_Text_Fld("USER_ID", get_session_user_id(session_id));
  return Delete_Rows(session_id, CONCURENCY_TBL, &key, "") == 0 ? 0 : LOCK_DB_ERROR;
}

T_Result Clear_Stale_Locks(std::string_view session_id) {
  if (!Use_Concurrency()) return 0;
  std::set<std::string> instances;
  {
    O_Query query;
    if (Select_Rows(session_id, CONCURENCY_TBL, "", query, false, false, "", "A.INSTANCEID", {}) == 0)
      for (; query.not_eof(); query.Next()) instances.insert(query.AsText("INSTANCEID"));
  }
  for (const std::string& instance : instances) {
    if (Instance_Is_Live(instance)) continue;
    O_Flds key;
    key.Add_Text_Fld("INSTANCEID", instance);
    if (Delete_Rows(session_id, CONCURENCY_TBL, &key, "") != 0) return LOCK_DB_ERROR;
  }
  return 0;
}

T_Result Clear_All_Locks(std::string_view session_id) {
  if (!Use_Concurrency()) return 0;
  return Delete_All_Rows(session_id, CONCURENCY_TBL) == 0 ? 0 : LOCK_DB_ERROR;
}

namespace {

std::vector<std::unique_ptr<O_Ctrl_Concurency>>& Concurency_Defs() {
  static std::vector<std::unique_ptr<O_Ctrl_Concurency>> defs;
  return defs;
}

}  // namespace

O_Ctrl_Concurency* Register_Ctrl_Concurency(std::string_view id, std::string_view form_id,
                                            std::string_view ctrl_id) {
  auto def = std::make_unique<O_Ctrl_Concurency>();
  def->ID = Upper_Text(Trim_Text(id));
  def->Form_Id = Upper_Text(Trim_Text(form_id));
  def->Ctrl_Id = Upper_Text(Trim_Text(ctrl_id));
  auto& defs = Concurency_Defs();
  std::erase_if(defs, [&](const auto& d) { return d->Form_Id == def->Form_Id && d->Ctrl_Id == def->Ctrl_Id; });
  defs.push_back(std::move(def));
  return defs.back().get();
}

void Unregister_Ctrl_Concurencies() { Concurency_Defs().clear(); }

std::vector<O_Ctrl_Concurency*> Concurency_Defs_Of_Form(std::string_view form_name) {
  const std::string name = Upper_Text(Trim_Text(form_name));
  std::vector<O_Ctrl_Concurency*> list;
  for (const auto& d : Concurency_Defs())
    if (d->Form_Id == name) list.push_back(d.get());
  return list;
}

}  // namespace zyl
