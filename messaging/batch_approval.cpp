#include "messaging/batch_approval.h"

#include "database/query.h"
#include "database/sessions.h"
#include "database/sql_text.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "foundation/basic_session.h"
#include "foundation/dates.h"
#include "messaging/approval_requests.h"

namespace zyl {

namespace {

constexpr T_Result NO_PERMISSION = -1088;

struct T_Doc_Query {
  O_Dict* dict = nullptr;
  std::string table, code, date;
};

bool Doc_Dict(std::string_view session_id, std::string_view dict_id, T_Doc_Query& out) {
  out.dict = get_session_dict(session_id, dict_id);
  if (!out.dict) return false;
  out.table = Trim_Text(out.dict->master_Table_Info_Name());
  out.code = out.dict->AFld_Name();
  out.date = Trim_Text(out.dict->Date_Fld_Name);
  return !out.table.empty() && !out.code.empty();
}

// The conditions of the documents a user moves, the alias written with its "." (or empty): the range
// or the codes, the levels the move may take, and the dictionary's own filter.
void Add_Conditions(O_Query& q, const T_Doc_Query& d, std::string_view alias, const T_Approval_Range& range,
                    const T_Strings* codes, int level_choice, int user_level) {
  const auto bind = [&](std::string_view v) {
    return Bind_Slot(q.Bound_Values, platform::Value(std::string(v)));
  };
  const std::string a(alias);
  const std::string level = std::to_string(user_level);
  if (codes) {
    std::string in;
    for (const std::string& c : *codes) in += (in.empty() ? "" : ", ") + bind(c);
    q.SQL.push_back("And " + a + d.code + " In (" + (in.empty() ? bind("") : in) + ")");
  } else {
    const std::string& field = range.By_Date && !d.date.empty() ? d.date : d.code;
    if (!Trim_Text(range.From).empty())
      q.SQL.push_back("And " + a + field + " >= " + bind(Trim_Text(range.From)));
    if (!Trim_Text(range.To).empty())
      q.SQL.push_back("And " + a + field + " <= " + bind(Trim_Text(range.To)));
  }
  // Levels are one digit ("1" to "9"), so text order is their order.
  const std::string at = a + "CLOSE_LEVEL = " + bind(level);
  const std::string below = "(" + a + "CLOSE_LEVEL < " + bind(level) + " Or " + a +
                            "CLOSE_LEVEL Is Null Or " + a + "CLOSE_LEVEL = " + bind("") + ")";
  if (level_choice == 0) q.SQL.push_back("And " + at);
  if (level_choice == 1) q.SQL.push_back("And " + below);
  if (level_choice == 2) q.SQL.push_back("And (" + at + " Or " + below + ")");
  if (const std::string filter = d.dict->Dict_Filter(alias, LOGIC_FALSE); !Trim_Text(filter).empty())
    q.SQL.push_back("And " + filter);
}

}  // namespace

T_User_Approval User_Approval(std::string_view session_id, std::string_view dict_id) {
  const std::string user = get_session_user_id(session_id);
  T_User_Approval out;
  out.Type = Get_User_Dict_Approve_Type(session_id, dict_id, user);
  out.User_Level = Get_User_All_Close_Level(session_id, dict_id, user);
  for (const T_Approval_Row& r : User_Approval_Rows())
    if (r.Dict_Id == dict_id) out.Max_Level = std::max(out.Max_Level, r.Max_Level);
  return out;
}

T_Result Load_Approval_Docs(std::string_view session_id, std::string_view dict_id,
                            const T_Approval_Range& range, int level_choice,
                            std::vector<T_Approval_Doc>& docs) {
  docs.clear();
  T_Doc_Query d;
  if (!Doc_Dict(session_id, dict_id, d)) return -1225;
  const T_User_Approval me = User_Approval(session_id, dict_id);
  O_Query q;
  q.Name = "Load_Approval_Docs";
  q.SQL = {"Select A.* From &" + d.table + " A", "Where 1 = 1"};
  Add_Conditions(q, d, "A.", range, nullptr, level_choice, me.User_Level);
  q.SQL.push_back("Order By A." + d.code);
  if (const T_Result r = q.Open_Query(session_id); r != 0) return r;
  for (q.First(); !q.Eof(); q.Next()) {
    T_Approval_Doc doc;
    doc.Code = q.AsText_trim(d.code);
    if (!d.date.empty()) doc.Date = q.AsText_trim(d.date).substr(0, 10);
    if (!d.dict->Name_AFld_Name.empty()) doc.AName = q.AsText_trim(d.dict->Name_AFld_Name);
    if (!d.dict->Name_LFld_Name.empty()) doc.LName = q.AsText_trim(d.dict->Name_LFld_Name);
    doc.Close_Level = q.AsText_trim("CLOSE_LEVEL");
    doc.User_Id = q.AsText_trim("USER_ID");
    doc.Approved = q.AsText_trim("S_APPROVED");
    docs.push_back(std::move(doc));
  }
  return 0;
}

T_Result Approve_Docs(std::string_view session_id, std::string_view dict_id, bool approve,
                      const T_Approval_Range& range, const T_Strings* codes, T_Strings* changed) {
  if (changed) changed->clear();
  T_Doc_Query d;
  if (!Doc_Dict(session_id, dict_id, d)) return -1225;
  const T_User_Approval me = User_Approval(session_id, dict_id);
  if (me.User_Level <= 0) return NO_PERMISSION;
  if (codes && codes->empty()) return 0;
  const int target = approve ? me.User_Level : me.User_Level - 1;
  // Approving takes the documents below the user's level, withdrawing those at it.
  const int choice = approve ? 1 : 0;

  T_Session_Transaction work(session_id);
  if (!work.started()) return work.start_result();
  // The documents that move, read first for the requests to the next level.
  T_Strings moved;
  {
    O_Query q;
    q.Name = "Approve_Docs_Keys";
    q.SQL = {"Select A." + d.code + " As DOC_CODE From &" + d.table + " A", "Where 1 = 1"};
    Add_Conditions(q, d, "A.", range, codes, choice, me.User_Level);
    if (const T_Result r = q.Open_Query(session_id); r != 0) {
      work.Rollback(r);
      return r;
    }
    for (q.First(); !q.Eof(); q.Next()) moved.push_back(q.AsText_trim("DOC_CODE"));
  }
  if (!moved.empty()) {
    O_Query u;
    u.Name = "Approve_Docs";
    const auto bind = [&](std::string_view v) {
      return Bind_Slot(u.Bound_Values, platform::Value(std::string(v)));
    };
    u.SQL = {"Update &" + d.table,
             "Set CLOSE_LEVEL = " + bind(target > 0 ? std::to_string(target) : std::string()) +
                 ", LAST_USER = " + bind(get_session_user_id(session_id)) +
                 ", LAST_DATE = " + bind(Get_Today()) +
                 ", S_APPROVED = " + bind(me.Max_Level > 0 && target >= me.Max_Level ? "A" : "N"),
             "Where 1 = 1"};
    Add_Conditions(u, d, "", range, codes, choice, me.User_Level);
    if (const T_Result r = u.Exec_Query(session_id); r != 0) {
      work.Rollback(r);
      return r;
    }
  }
  if (const T_Result r = work.Commit(); r != 0) return r;
  if (changed) *changed = moved;
  if (approve && me.User_Level < me.Max_Level)
    for (const std::string& code : moved)
      if (const T_Result r = Send_Approval_Request(session_id, get_session_user_id(session_id), me.User_Level,
                                                   dict_id, code);
          r != 0)
        return r;
  return 0;
}

}  // namespace zyl
