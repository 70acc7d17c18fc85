#include "forms/record_locks.h"

#include <algorithm>
#include <memory>
#include <set>

#include "database/fields.h"
#include "database/query.h"
#include "database/records.h"
#include "database/sessions.h"
#include "database/sql_text.h"
#include "database/table_registry.h"
#include "foundation/basic_session.h"
#include "platform/db/connection.h"
#include "foundation/error_log.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"

namespace zyl {

namespace {

T_Lock_Instance_Services& Lock_Instance_Services() {
  static T_Lock_Instance_Services services;
  return services;
}

bool Instance_Is_Live(std::string_view instance) {
  // Without the service nothing is known to be dead: every holder counts as live.
  return !Lock_Instance_Services().Instance_Live || Lock_Instance_Services().Instance_Live(instance);
}

constexpr T_Result LOCK_DB_ERROR = -1057;

void Lock_Key(O_Flds& key, std::string_view session_id, std::string_view dict_id, std::string_view code) {
  key.Add_Text_Fld("COMP_ID", get_session_comp_id(session_id));
  key.Add_Text_Fld("DICT_ID", Upper_Text(Trim_Text(dict_id)));
  key.Add_Text_Fld("DICT_VALUE", code);
}

enum class T_Lock_Op { Insert, Update, Delete };

// One write of the lock table on a connection of its own, committed at once: the caller's
// transaction on the session's connection neither holds it back nor takes it back. Only text
// columns are written (the lock's own and the bookkeeping ones the record carries).
T_Result Side_Write(std::string_view session_id, O_DB_Info& db, T_Lock_Op op, const O_Flds& key, const O_Flds& data) {
  const std::string table = Physical_Table_Name_By_Name(session_id, CONCURENCY_TBL);
  if (table.empty()) return LOCK_DB_ERROR;
  std::string sql;
  std::vector<platform::Value> params;
  const auto where = [&] {
    std::string w;
    for (int i = 0; i < key.count(); ++i) {
      w += (w.empty() ? " WHERE " : " AND ") + key.Get(i)->Name() + " = ?";
      params.emplace_back(key.Get(i)->AsText());
    }
    return w;
  };
  if (op == T_Lock_Op::Insert) {
    std::string names, slots;
    for (int i = 0; i < data.count(); ++i) {
      names += (names.empty() ? "" : ", ") + data.Get(i)->Name();
      slots += slots.empty() ? "?" : ", ?";
      params.emplace_back(data.Get(i)->AsText());
    }
    sql = "INSERT INTO " + table + " (" + names + ") VALUES (" + slots + ")";
  } else if (op == T_Lock_Op::Update) {
    std::string sets;
    for (int i = 0; i < data.count(); ++i) {
      sets += (sets.empty() ? "" : ", ") + data.Get(i)->Name() + " = ?";
      params.emplace_back(data.Get(i)->AsText());
    }
    sql = "UPDATE " + table + " SET " + sets + where();
  } else {
    sql = "DELETE FROM " + table + where();
  }
  platform::Connection side(db.Connection_String());
  if (side.open() != platform::Db_Status::Ok) return LOCK_DB_ERROR;
  const bool done = side.execute(sql, params) == platform::Db_Status::Ok;
  side.close();
  return done ? 0 : LOCK_DB_ERROR;
}

// A write of the lock table as a unit of work of its own, whatever the caller runs: a refused lock
// never rolls the caller back, and a lock taken while the caller's transaction runs is seen by the
// other users at once. Outside a unit of work the session's connection runs it, begun and ended
// around it. Inside one, on a server, a connection of its own does. On SQLite the caller's
// transaction holds the file's only write lock, so no other connection could write before it ends:
// the write joins it, and its refusal is kept from the caller.
T_Result Lock_Write(std::string_view session_id, std::string_view module_id, T_Lock_Op op, const O_Flds& key,
                    const O_Flds& data) {
  const auto run = [&]() -> T_Result {
    if (op == T_Lock_Op::Insert) {
      O_Flds row;
      row.Add_Flds(key);
      row.Add_Flds(data);
      return Add_Rec(session_id, module_id, CONCURENCY_TBL, row);
    }
    if (op == T_Lock_Op::Update) {
      O_Flds values;
      values.Add_Flds(data);
      return Update_Rows(session_id, CONCURENCY_TBL, &key, "", values);
    }
    return key.count() == 0 ? Delete_All_Rows(session_id, CONCURENCY_TBL) : Delete_Rows(session_id, CONCURENCY_TBL, &key, "");
  };
  if (get_session_transaction_depth(session_id) == 0) {
    T_Session_Transaction work(session_id);
    if (!work.started()) return LOCK_DB_ERROR;
    const T_Result r = run();
    if (r != 0) {
      work.Rollback(r);
      return r;
    }
    return work.Commit() == 0 ? 0 : LOCK_DB_ERROR;
  }
  O_DB_Info* db = Session_List().get_sys_db_info(session_id);
  platform::Connection* connection = db ? db->connection() : nullptr;
  if (connection && connection->kind() != "SQLITE") {
    if (op != T_Lock_Op::Insert) return Side_Write(session_id, *db, op, key, data);
    O_Flds row;
    row.Add_Flds(key);
    row.Add_Flds(data);
    row.Add_Text_Fld("MODULE_ID", module_id);
    row.Add_Text_Fld("S_SERIAL", new_record_serial(session_id));
    return Side_Write(session_id, *db, op, key, row);
  }
  const int before = get_session_error_no(session_id);
  const T_Result r = run();
  set_session_error_no(session_id, before);
  return r;
}

// The rows that hold the code, of every instance.
T_Result Read_Holders(std::string_view session_id, std::string_view dict_id, std::string_view code,
                      std::vector<std::pair<std::string, std::string>>& holders) {
  holders.clear();
  O_Flds key;
  Lock_Key(key, session_id, dict_id, code);
  T_Bound_Values bound;
  T_Strings cond;
  for (int i = 0; i < key.count(); ++i)
    cond.push_back("A." + key.Get(i)->Name() + " = " + Bind_Slot(bound, platform::Value(key.Get(i)->AsText())));
  std::string where;
  for (const std::string& c : cond) where += (where.empty() ? "" : " And ") + c;
  O_Query query;
  const T_Result r =
      Select_Rows(session_id, CONCURENCY_TBL, "", query, false, false, "", "A.INSTANCEID, A.USER_ID", {where}, &bound);
  if (r == -1225) return 0;
  if (r != 0) return r;
  for (; query.not_eof(); query.Next())
    holders.emplace_back(Upper_Text(Trim_Text(query.AsText("INSTANCEID"))), Upper_Text(Trim_Text(query.AsText("USER_ID"))));
  return 0;
}

}  // namespace

void Set_Lock_Instance_Services(T_Lock_Instance_Services services) {
  Lock_Instance_Services() = std::move(services);
}
void Remove_Lock_Instance_Services() { Lock_Instance_Services() = {}; }

std::string Lock_Instance_Name() {
  return Lock_Instance_Services().Instance_Name ? Upper_Text(Lock_Instance_Services().Instance_Name()) : std::string();
}

T_Result Check_Rec_In_Use(std::string_view session_id, std::string_view dict_id, std::string_view code) {
  if (!Use_Concurrency()) return 0;
  std::vector<std::pair<std::string, std::string>> holders;
  if (Read_Holders(session_id, dict_id, code, holders) != 0) {
    Log_Error(session_id, "DB Error in check in use for dict " + std::string(dict_id) + "- dict Val " +
                              std::string(code));
    return LOCK_DB_ERROR;
  }
  const std::string user = Upper_Text(get_session_user_id(session_id));
  for (const auto& [instance, holder] : holders)
    if (holder != user && Instance_Is_Live(instance)) return REC_IN_USE;
  return 0;
}

T_Result Set_Rec_Lock(std::string_view session_id, std::string_view module_id, std::string_view dict_id,
                      std::string_view code, std::string_view form_name) {
  if (!Use_Concurrency()) return 0;
  const std::string instance = Lock_Instance_Name();
  const std::string user = get_session_user_id(session_id);
  std::vector<std::pair<std::string, std::string>> holders;
  if (Read_Holders(session_id, dict_id, code, holders) != 0) return LOCK_DB_ERROR;
  // This instance's own row: refreshed when it has one, else written. Every instance that shows the
  // record holds a row of its own, the same user's second instance too, so the record stays held
  // while any of them has it.
  O_Flds own;
  Lock_Key(own, session_id, dict_id, code);
  own.Add_Text_Fld("INSTANCEID", instance);
  O_Flds data;
  data.Add_Text_Fld("FORM_ID", Upper_Text(form_name));
  data.Add_Text_Fld("USER_ID", user);
  const bool had = std::any_of(holders.begin(), holders.end(), [&](const auto& h) { return h.first == instance; });
  bool wrote = false;
  if (had) {
    if (Lock_Write(session_id, module_id, T_Lock_Op::Update, own, data) != 0) return LOCK_DB_ERROR;
  } else {
    // Refused only by a table still keyed without the instance: the record's row is another
    // instance's, judged below as before.
    wrote = Lock_Write(session_id, module_id, T_Lock_Op::Insert, own, data) == 0;
  }
  // Read after the write: of two users who take the record at the same moment, each sees the
  // other's row and neither keeps it.
  if (Read_Holders(session_id, dict_id, code, holders) != 0) return LOCK_DB_ERROR;
  bool in_use = false;
  for (const auto& [holder, holder_user] : holders) {
    if (holder == instance || holder_user == Upper_Text(user)) continue;
    if (!Instance_Is_Live(holder)) {
      // A dead instance's row: removed only while it is still that instance's.
      O_Flds stale;
      Lock_Key(stale, session_id, dict_id, code);
      stale.Add_Text_Fld("INSTANCEID", holder);
      if (Lock_Write(session_id, module_id, T_Lock_Op::Delete, stale, {}) != 0) return LOCK_DB_ERROR;
      continue;
    }
    in_use = true;
  }
  if (in_use) {
    if (wrote) Lock_Write(session_id, module_id, T_Lock_Op::Delete, own, {});
    return REC_IN_USE;
  }
  if (!wrote && !had) {
    // The insert was refused (a table keyed without the instance, or a stale row removed just now).
    return Lock_Write(session_id, module_id, T_Lock_Op::Insert, own, data) == 0 ||
                   std::any_of(holders.begin(), holders.end(),
                               [&](const auto& h) { return h.second == Upper_Text(user) && h.first != instance; })
               ? 0
               : REC_IN_USE;
  }
  return 0;
}

T_Result Release_Form_Locks(std::string_view session_id, std::string_view form_name) {
  if (!Use_Concurrency()) return 0;
  O_Flds key;
  key.Add_Text_Fld("INSTANCEID", Lock_Instance_Name());
  key.Add_Text_Fld("FORM_ID", Upper_Text(form_name));
  return Lock_Write(session_id, "", T_Lock_Op::Delete, key, {}) == 0 ? 0 : LOCK_DB_ERROR;
}

T_Result Release_User_Lock(std::string_view session_id, std::string_view dict_id, std::string_view form_name) {
  if (!Use_Concurrency()) return 0;
  O_Flds key;
  key.Add_Text_Fld("INSTANCEID", Lock_Instance_Name());
  key.Add_Text_Fld("DICT_ID", Upper_Text(Trim_Text(dict_id)));
  key.Add_Text_Fld("FORM_ID", Upper_Text(form_name));
  key.Add_Text_Fld("USER_ID", get_session_user_id(session_id));
  return Lock_Write(session_id, "", T_Lock_Op::Delete, key, {}) == 0 ? 0 : LOCK_DB_ERROR;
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
    if (Lock_Write(session_id, "", T_Lock_Op::Delete, key, {}) != 0) return LOCK_DB_ERROR;
  }
  return 0;
}

T_Result Clear_All_Locks(std::string_view session_id) {
  if (!Use_Concurrency()) return 0;
  return Lock_Write(session_id, "", T_Lock_Op::Delete, O_Flds(), {}) == 0 ? 0 : LOCK_DB_ERROR;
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
