/*
 * Lists the documents a user may approve and raises or withdraws their approval in bulk. Doc_Dict
 * turns a dictionary into table, code, date and key fields; Add_Selection turns a range or picked
 * keys into conditions; both are shared by the listing and the change, so the same choice selects
 * the same documents. Approve_Docs reads inside its unit of work, notes the moves, updates
 * document by document and then asks the next level by mail, all before one commit. Levels are
 * stored as text, where blank counts as 0, not approved.
 */
#include "messaging/batch_approval.h"

#include <algorithm>
#include <map>

#include "database/query.h"
#include "database/sessions.h"
#include "database/sql_text.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "dictionary/approvals.h"
#include "foundation/basic_session.h"
#include "foundation/dates.h"
#include "foundation/numbers.h"
#include "foundation/sys_params.h"
#include "messaging/approval_requests.h"
#include "messaging/dureve.h"

namespace zyl {

namespace {

constexpr T_Result BATCH_NO_LEVEL = -1088;
// Also the result that the code below takes from Open_Query as an empty selection and not as a
// failure.
constexpr T_Result BATCH_NOT_FOUND = -1225;

struct T_Doc_Query {
  O_Dict* dict = nullptr;
  std::string table, code, date;
  T_Strings keys;  // every key field, the code last
};

bool Doc_Dict(std::string_view session_id, std::string_view dict_id, T_Doc_Query& out) {
  out.dict = get_session_dict(session_id, dict_id);
  if (!out.dict) return false;
  out.table = Trim_Text(out.dict->master_Table_Info_Name());
  out.code = out.dict->AFld_Name();
  out.date = Trim_Text(out.dict->Date_Fld_Name);
  // Every key field, whether or not the dictionary fixes its value (a voucher's type is a key field
  // of its own): a document is its whole key.
  if (out.dict->Is_Dict_User_Defined() == '1') out.keys.push_back("COMP_ID");
  for (const std::string& name : out.dict->AFld_Name_List)
    if (!Trim_Text(name).empty()) out.keys.push_back(Trim_Text(name));
  // The code field is compared without regard to case so that it is not added twice. It has to
  // come last, because a picked key that is not found is reported with its last value as the code.
  if (out.keys.empty() || Upper_Text(out.keys.back()) != Upper_Text(out.code)) out.keys.push_back(out.code);
  return !out.table.empty() && !out.code.empty();
}

int Level_Of(const std::string& text) {
  const std::string t = Trim_Text(text);
  return t.empty() ? 0 : static_cast<int>(Str2Num(t));
}

// The user's level for the documents of the owner, never above the dictionary's highest.
int Owner_Level(std::string_view session_id, std::string_view dict_id, const T_User_Approval& me,
                std::string_view user, std::string_view owner) {
  // A right in the transaction gives the dictionary's highest level whoever the owner is;
  // otherwise the level depends on the owner.
  int level = me.Type == t_user_approve_type::uatTrans
                  ? me.Max_Level
                  : Get_User_Close_Level(session_id, dict_id, user, owner);
  // A highest level of 0 means none is known, so nothing is capped. With a highest level of 3, a
  // right of 5 counts as 3.
  if (me.Max_Level > 0) level = std::min(level, me.Max_Level);
  return std::max(level, 0);
}

// The documents of the range or of the picked keys, with the dictionary's own filter.
void Add_Selection(O_Query& q, const T_Doc_Query& d, const T_Approval_Range& range,
                   const std::vector<T_Strings>* keys) {
  const auto bind = [&](std::string_view v) { return Bind_Slot(q.Bound_Values, platform::Value(std::string(v))); };
  if (keys) {
    std::string any;
    for (const T_Strings& key : *keys) {
      // A key with the wrong number of values is left out, since comparing only part of a key
      // could match other documents.
      if (key.size() != d.keys.size()) continue;
      std::string one;
      for (std::size_t i = 0; i < key.size(); ++i)
        one += (one.empty() ? "" : " And ") + std::string("A.") + d.keys[i] + " = " + bind(Trim_Text(key[i]));
      any += (any.empty() ? "(" : " Or (") + one + ")";
    }
    // When no usable key remains, the false condition selects nothing; leaving the condition out
    // would select the whole table. Two keys of two fields give ((a And b) Or (c And d)), and the
    // outer brackets keep the Or from escaping the other conditions.
    q.SQL.push_back("And (" + (any.empty() ? std::string("1 = 0") : any) + ")");
  } else {
    // A range by date falls back to the code when the dictionary has no date field. A blank end
    // leaves that side open.
    const std::string& field = range.By_Date && !d.date.empty() ? d.date : d.code;
    if (!Trim_Text(range.From).empty()) q.SQL.push_back("And A." + field + " >= " + bind(Trim_Text(range.From)));
    if (!Trim_Text(range.To).empty()) q.SQL.push_back("And A." + field + " <= " + bind(Trim_Text(range.To)));
  }
  if (const std::string filter = d.dict->Dict_Filter("A.", LOGIC_FALSE); !Trim_Text(filter).empty())
    q.SQL.push_back("And " + filter);
}

// The values follow the order of d.keys and are trimmed; a picked key has to equal this text to
// count as found.
T_Strings Key_Of(const O_Query& q, const T_Doc_Query& d) {
  T_Strings key;
  for (const std::string& k : d.keys) key.push_back(q.AsText_trim(k));
  return key;
}

}  // namespace

T_User_Approval User_Approval(std::string_view session_id, std::string_view dict_id) {
  const std::string user = get_session_user_id(session_id);
  T_User_Approval out;
  out.Type = Get_User_Dict_Approve_Type(session_id, dict_id, user);
  out.Max_Level = Load_Dict_Max_Close_Level(session_id, dict_id);
  // Without a highest level from the dictionary, the highest one named in the user's own rows
  // stands in for it.
  if (out.Max_Level <= 0)
    for (const T_Approval_Row& r : User_Approval_Rows())
      if (r.Dict_Id == dict_id) out.Max_Level = std::max(out.Max_Level, r.Max_Level);
  out.User_Level = Get_User_All_Close_Level(session_id, dict_id, user);
  if (out.Max_Level > 0) out.User_Level = std::min(out.User_Level, out.Max_Level);
  return out;
}

T_Result Load_Approval_Docs(std::string_view session_id, std::string_view dict_id,
                            const T_Approval_Range& range, int level_choice,
                            std::vector<T_Approval_Doc>& docs) {
  docs.clear();
  T_Doc_Query d;
  if (!Doc_Dict(session_id, dict_id, d)) return BATCH_NOT_FOUND;
  const T_User_Approval me = User_Approval(session_id, dict_id);
  const std::string user = Trim_Text(get_session_user_id(session_id));
  O_Query q;
  q.Name = "Load_Approval_Docs";
  q.SQL = {"Select A.* From &" + d.table + " A", "Where 1 = 1"};
  Add_Selection(q, d, range, nullptr);
  std::string order;
  for (const std::string& k : d.keys) order += (order.empty() ? "A." : ", A.") + k;
  q.SQL.push_back("Order By " + order);
  if (const T_Result r = q.Open_Query(session_id); r != 0) return r == BATCH_NOT_FOUND ? 0 : r;
  std::map<std::string, int> levels;  // per owner, asked once
  for (q.First(); !q.Eof(); q.Next()) {
    T_Approval_Doc doc;
    doc.User_Id = q.AsText_trim("USER_ID");
    // A user does not approve his own documents, so they are not offered.
    if (doc.User_Id == user) continue;
    auto [it, fresh] = levels.try_emplace(doc.User_Id, 0);
    // The level is worked out at an owner's first document and reused for the rest; an answer of 0
    // is remembered too.
    if (fresh) it->second = Owner_Level(session_id, dict_id, me, user, doc.User_Id);
    doc.Owner_Level = it->second;
    if (doc.Owner_Level <= 0) continue;
    doc.Close_Level = q.AsText_trim("CLOSE_LEVEL");
    const int level = Level_Of(doc.Close_Level);
    // For a user of level 3, choice 0 keeps the documents at 3, choice 1 those at 0 to 2 and
    // choice 2 both groups. Documents already above his level fall out under all three choices.
    const bool at = level == doc.Owner_Level, below = level < doc.Owner_Level;
    if ((level_choice == 0 && !at) || (level_choice == 1 && !below) || (level_choice == 2 && !at && !below))
      continue;
    doc.Key = Key_Of(q, d);
    doc.Code = q.AsText_trim(d.code);
    // Ten characters hold a date written as YYYY-MM-DD; a time after it is cut off.
    if (!d.date.empty()) doc.Date = q.AsText_trim(d.date).substr(0, 10);
    if (!d.dict->Name_AFld_Name.empty()) doc.AName = q.AsText_trim(d.dict->Name_AFld_Name);
    if (!d.dict->Name_LFld_Name.empty()) doc.LName = q.AsText_trim(d.dict->Name_LFld_Name);
    doc.Approved = q.AsText_trim("S_APPROVED");
    docs.push_back(std::move(doc));
  }
  return 0;
}

// Approving lifts a document straight to the user's level, while withdrawing takes it down by one,
// and only from exactly that level. For level 3, a document at 1 is approved to 3, one at 3 is
// withdrawn to 2, and one at 1 is left alone by a withdrawal. Both result lists may be null.
T_Result Approve_Docs(std::string_view session_id, std::string_view dict_id, bool approve,
                      const T_Approval_Range& range, const std::vector<T_Strings>* keys,
                      std::vector<T_Strings>* changed, std::vector<T_Skipped_Doc>* skipped) {
  if (changed) changed->clear();
  if (skipped) skipped->clear();
  T_Doc_Query d;
  if (!Doc_Dict(session_id, dict_id, d)) return BATCH_NOT_FOUND;
  const T_User_Approval me = User_Approval(session_id, dict_id);
  if (me.User_Level <= 0) return BATCH_NO_LEVEL;
  // An empty list of picked keys means no documents, whereas a null pointer means the range
  // decides.
  if (keys && keys->empty()) return 0;
  const std::string user = Trim_Text(get_session_user_id(session_id));
  const bool mail = approve && get_session_params(session_id).use_Dureve() == LOGIC_TRUE;
  // A change of the mail table's structure commits on some engines: before the unit of work.
  if (mail)
    if (const T_Result r = Prepare_Dureve_Table(session_id); r != 0) return r;

  T_Session_Transaction work(session_id);
  if (!work.started()) return work.start_result();
  // What was done is undone and the lists are emptied, so the caller does not take rolled back
  // documents for changed ones.
  const auto fail = [&](T_Result r) {
    work.Rollback(r);
    if (changed) changed->clear();
    if (skipped) skipped->clear();
    return r;
  };
  const auto skip = [&](const T_Strings& key, const std::string& code, T_Result reason) {
    if (skipped) skipped->push_back({key, code, reason});
  };

  // The documents, with their owners and levels as stored inside the unit.
  struct T_Move {
    T_Strings key;
    int from = 0, to = 0;
  };
  std::vector<T_Move> moves;
  std::vector<T_Strings> found;
  {
    // The query lives only in this block, so it is gone before the updates on the same table
    // begin.
    O_Query q;
    q.Name = "Approve_Docs_Keys";
    q.SQL = {"Select A.* From &" + d.table + " A", "Where 1 = 1"};
    Add_Selection(q, d, range, keys);
    const T_Result opened = q.Open_Query(session_id);
    if (opened != 0 && opened != BATCH_NOT_FOUND) return fail(opened);
    std::map<std::string, int> levels;
    for (q.First(); opened == 0 && !q.Eof(); q.Next()) {
      const T_Strings key = Key_Of(q, d);
      const std::string code = q.AsText_trim(d.code);
      // Noted before the checks below, so that a document skipped for another reason is not
      // reported as missing as well.
      found.push_back(key);
      const std::string owner = q.AsText_trim("USER_ID");
      if (owner == user) {
        skip(key, code, OWNER_CANNOT_APPROVE);
        continue;
      }
      auto [it, fresh] = levels.try_emplace(owner, 0);
      if (fresh) it->second = Owner_Level(session_id, dict_id, me, user, owner);
      const int mine = it->second;
      if (mine <= 0) {
        skip(key, code, BATCH_NO_LEVEL);
        continue;
      }
      const int level = Level_Of(q.AsText_trim("CLOSE_LEVEL"));
      if (level > mine) {
        // Approved above him: left as it is; said for a document he picked.
        if (keys) skip(key, code, REC_CLOSED_BY_LEVEL);
        continue;
      }
      // A document already at the user's level gives no move when approving, and one below it
      // gives none when withdrawing; neither is listed as skipped.
      if (approve ? level < mine : level == mine) moves.push_back({key, level, approve ? mine : mine - 1});
    }
  }
  if (keys)
    for (const T_Strings& key : *keys)
      if (std::find(found.begin(), found.end(), key) == found.end()) skip(key, key.empty() ? "" : key.back(), BATCH_NOT_FOUND);

  // Each document by its whole key, and only from the level read: a change made meanwhile by another
  // user leaves it.
  std::vector<const T_Move*> moved;
  for (const T_Move& m : moves) {
    O_Query u;
    u.Name = "Approve_Docs";
    const auto bind = [&](std::string_view v) { return Bind_Slot(u.Bound_Values, platform::Value(std::string(v))); };
    // Reaching the highest level marks the document "A"; any lower level, a withdrawal from the
    // top included, sets "N". With no highest level known the mark stays "N".
    const bool top = me.Max_Level > 0 && m.to >= me.Max_Level;
    u.SQL = {"Update &" + d.table,
             "Set CLOSE_LEVEL = " + bind(m.to > 0 ? std::to_string(m.to) : std::string()) +
                 ", LAST_USER = " + bind(user) + ", LAST_DATE = " + bind(Get_Today()) +
                 ", S_APPROVED = " + bind(top ? "A" : "N"),
             "Where 1 = 1"};
    for (std::size_t i = 0; i < d.keys.size(); ++i) u.SQL.push_back("And " + d.keys[i] + " = " + bind(m.key[i]));
    // Level 0 can be stored as null, blank or "0", so all three have to match. The Set above
    // writes it as blank.
    if (m.from > 0)
      u.SQL.push_back("And CLOSE_LEVEL = " + bind(std::to_string(m.from)));
    else
      u.SQL.push_back("And (CLOSE_LEVEL Is Null Or CLOSE_LEVEL = " + bind("") + " Or CLOSE_LEVEL = " + bind("0") + ")");
    if (const T_Result r = u.Exec_Query(session_id); r != 0) return fail(r);
    // No row is affected when the stored level has changed since the reading; such a document
    // appears neither as changed nor as skipped. The pointers stay valid because moves no longer
    // grows.
    if (u.Rows_Affected() > 0) moved.push_back(&m);
  }
  // The next level's users asked, in the same unit: a raised document always has its request.
  if (mail) {
    // Grouped by the level reached, because the receivers depend on it: with a highest level of 4,
    // documents raised to 2 go to the users of level 3, and those raised to 4 need nobody further.
    std::map<int, std::vector<std::string>> by_level;
    for (const T_Move* m : moved)
      if (me.Max_Level <= 0 || m->to < me.Max_Level) by_level[m->to].push_back(Approval_Request_Key(m->key));
    for (const auto& [level, records] : by_level)
      if (const T_Result r = Send_Approval_Requests(session_id, user, level, dict_id, records); r != 0) return fail(r);
  }
  if (const T_Result r = work.Commit(); r != 0) {
    if (changed) changed->clear();
    return r;
  }
  // Filled only after the commit has succeeded, so the list names documents whose change is
  // stored.
  if (changed)
    for (const T_Move* m : moved) changed->push_back(m->key);
  return 0;
}

}  // namespace zyl
