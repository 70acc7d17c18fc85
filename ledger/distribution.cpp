/*
 * Spreads the ledger movement of a code, such as an account or a cost centre, over target codes by
 * percentage, books the result as journal vouchers, and can take a whole operation back.
 * Distribute reads the stored definitions of a dictionary, narrows each to the dates it shares
 * with the run, and turns the grouped movement into lines that move amounts from the source code
 * to its targets. A real run gets an operation number, which ties its vouchers to the records of
 * the dates covered. Those records stop the same movement from being distributed twice, and
 * Undistribute uses the number to remove both.
 */
#include "ledger/distribution.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <utility>

#include "database/query.h"
#include "database/records.h"
#include "database/sessions.h"
#include "database/sql_text.h"
#include "database/system_tables.h"
#include "dictionary/dict_lists.h"
#include "dictionary/module_config.h"
#include "dictionary/periods.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "ledger/jv_class.h"
#include "ledger/recurring.h"

namespace zyl {

namespace {

// Binds the value and returns its slot text. The values passed must belong to the same query whose
// SQL takes the text.
std::string Distr_Bind(T_Bound_Values& values, std::string_view value) {
  return Bind_Slot(values, platform::Value(std::string(value)));
}

// A blank date or Empty_Date_Text means no limit; Distribute then uses the run's own date.
bool Distr_Date_Set(std::string_view date) { return !Trim_Text(date).empty() && date != Empty_Date_Text; }

// The dictionaries with a column of their own. Distribution_Field searches here first and builds
// "DA_" plus the id for the others: CC gives CC_ID, while an id XY gives DA_XY.
constexpr std::pair<std::string_view, std::string_view> kCode_Fields[] = {
    {"ACC", "GL_AC_ID"}, {"CC", "CC_ID"}, {"PRJ", "PRJ_ID"}, {"ID", "ID_ID"}};

// The line columns a movement is grouped by: the four code columns, the currency and the GL's
// distribution columns (currency amounts of two currencies never add up).
std::vector<std::string> Group_Fields() {
  std::vector<std::string> fields = {"GL_AC_ID", "ID_ID", "CC_ID", "PRJ_ID", "CURR_ID"};
  for (const std::string& id : get_distr_dict_ids("GL")) fields.push_back(Distribution_Field(id));
  return fields;
}

struct T_Distr_Texts {
  std::string atext, ltext;
};

// An id without an entry is returned as it is, so the voucher texts still name the dictionary.
std::string Dict_Name(std::string_view dict_id, bool arabic) {
  static const std::map<std::string, std::pair<std::string, std::string>, std::less<>> kNames = {
      {"ACC", {"الحسابات", "Accounts"}},
      {"CC", {"مركز تكلفة", "Cost Center"}},
      {"PRJ", {"نشاط/ مشروع", "Project"}},
      {"ID", {"الرقم التحليلي", "Analytical No"}}};
  if (auto it = kNames.find(dict_id); it != kNames.end()) return arabic ? it->second.first : it->second.second;
  return std::string(dict_id);
}

// The vouchers of a run: one per definition, or one per JV type.
class T_Distr_Vouchers {
 public:
  // The run is held by reference, so it has to outlive this object.
  T_Distr_Vouchers(std::string_view session_id, const T_Distr_Run& run, std::string operation)
      : f_sid(session_id), f_run(run), f_operation(std::move(operation)) {}

  // In a separate run the search is skipped, so each call makes a new voucher. Otherwise the JV
  // type is the key, and the texts count only for the call that creates the voucher. Vouchers are
  // held by pointer, so the returned reference survives growth of the vector, but not a successful
  // Save, which clears it.
  TC_GL_JVR& Voucher(const std::string& jv_type, const T_Distr_Texts& texts) {
    const std::string key = f_run.separate ? std::to_string(f_vouchers.size()) : jv_type;
    if (!f_run.separate)
      if (auto it = f_index.find(key); it != f_index.end()) return *f_vouchers[it->second];
    auto jv = O_Abs_Class::create_session_class<TC_GL_JVR>(nullptr, f_sid, "GL");
    jv->Preview(f_run.preview ? LOGIC_TRUE : LOGIC_FALSE);
    jv->Set_JVR_Type(jv_type);
    jv->TRANS_DATE->AsDate(f_run.trans_date);
    jv->ANAME->AsText(texts.atext);
    jv->LNAME->AsText(texts.ltext);
    jv->DISTR_ID->AsText(f_operation);
    jv->Set_Owner_IS_Other();
    f_index[key] = f_vouchers.size();
    f_vouchers.push_back(std::move(jv));
    return *f_vouchers.back();
  }

  // Saves every voucher with lines; the first refusal is answered.
  T_Result Save(int* made) {
    // A voucher stays without lines when its definitions found no movement to spread; it is
    // neither saved nor counted. OPTIMIZE runs here because the lines are complete by now.
    for (auto& jv : f_vouchers) {
      if (jv->Lines_Count() == 0) continue;
      if (f_run.optimize) jv->OPTIMIZE();
      if (const T_Result r = jv->Save_Voucher(); r != 0) return r;
      if (made) ++*made;
    }
    // Emptying both lets Distribute save after each definition of a separate run and once more at
    // the end without saving a voucher twice.
    f_vouchers.clear();
    f_index.clear();
    return 0;
  }

 private:
  std::string f_sid;
  const T_Distr_Run& f_run;
  std::string f_operation;
  std::vector<std::unique_ptr<TC_GL_JVR>> f_vouchers;
  std::map<std::string, std::size_t> f_index;
};

// One definition's movement spread over its targets into the voucher.
T_Result Distribute_Definition(std::string_view sid, const T_Distr_Run& run, const T_Distr_Definition& d,
                               const std::string& from, const std::string& to, const T_Distr_Texts& texts,
                               TC_GL_JVR& jv) {
  // The column whose code is replaced. For a CC definition the lines keep the group's account,
  // project and other columns and change CC_ID alone.
  const std::string source = Distribution_Field(d.dict_id);
  const std::vector<std::string> fields = Group_Fields();
  std::string group_list;
  // One list serves both the Select and the Group By, so the two cannot drift apart. The account's
  // link flag is not in it and is therefore read through MAX.
  for (const std::string& f : fields) group_list += (group_list.empty() ? "TRANS." : ",TRANS.") + f;
  O_Query q;
  q.Name = "Distr_Movement";
  q.SQL = {"Select " + group_list,
           ",SUM(TRANS.DEBIT) As DEBIT,SUM(TRANS.CREDIT) As CREDIT",
           ",SUM(TRANS.CUR_DEBIT) As CUR_DEBIT,SUM(TRANS.CUR_CREDIT) As CUR_CREDIT",
           ",MAX(ACC.LNK2WHL_NO) As ID_LINK",
           "From &TRANSACTION_TBL TRANS, &Acc_Table ACC",
           "Where TRANS." + source + " = " + Distr_Bind(q.Bound_Values, d.code),
           "And TRANS.TRANS_DATE >= " + Distr_Bind(q.Bound_Values, from),
           "And TRANS.TRANS_DATE <= " + Distr_Bind(q.Bound_Values, to),
           "And TRANS.GL_AC_ID = ACC.GL_AC_ID",
           "And (TRANS.VOID < \"1\" OR TRANS.VOID IS NULL)",
           "Group By " + group_list,
           "Order By TRANS." + source};
  if (const T_Result r = q.Open_Query(sid); r != 0) return r;
  const int local_dec = Local_Amount_Decimals(sid);
  const int curr_dec = Curr_Amount_Decimals(sid);
  for (q.First(); !q.Eof(); q.Next()) {
    // Debit less credit, so a positive net is a debit balance: 1500 against 500 gives 1000. A
    // group that comes to 0 in local currency is passed over, whatever its currency amounts are.
    const long double net = Round_Num(local_dec, q.AsNum("DEBIT") - q.AsNum("CREDIT"));
    if (net == 0) continue;
    const long double curr_net = Round_Num(curr_dec, q.AsNum("CUR_DEBIT") - q.AsNum("CUR_CREDIT"));
    O_Flds group;
    for (const std::string& f : fields) group.Add_Text_Fld(f, q.AsText_trim(f));
    if (Trim_Text(group.get_text(source)).empty()) continue;
    // With this flag, target lines of an ACC definition get no analytical number, while the
    // balancing line keeps the original one. For an ID definition GL_Id is the target code itself,
    // so the flag does not change it.
    const bool clear_number = (d.dict_id == "ACC" || d.dict_id == "ID") && q.AsText_trim("ID_LINK") == "1";
    // A line of the group's codes with the source column replaced.
    const auto add = [&](const std::string& code, const std::string& number, long double amount,
                         long double curr_amount) {
      // The sign of the amount picks the side: 600 becomes a debit of 600, and -900 a credit of
      // 900. The currency amount is placed in the same way by its own sign.
      O_Flds values;
      values.Assign(group);
      values.put_text(source, code);
      T_GL_JVR_Detail line;
      line.GL_Ac = values.get_text("GL_AC_ID");
      line.CC_id = values.get_text("CC_ID");
      line.PRJ_id = values.get_text("PRJ_ID");
      line.GL_Id = source == "ID_ID" ? code : number;
      line.Curr_ID = values.get_text("CURR_ID");
      (amount > 0 ? line.Debit : line.Credit) = amount > 0 ? amount : -amount;
      (curr_amount > 0 ? line.Curr_Debit : line.Curr_Credit) = curr_amount > 0 ? curr_amount : -curr_amount;
      // The rate is local amount per unit of currency, taken from the signed amounts: 600 over 150
      // and -600 over -150 both give 4. A line without a currency or with a currency amount of 0
      // gets no rate, which also avoids a division by zero.
      if (!line.Curr_ID.empty() && curr_amount != 0) line.Curr_Rate = amount / curr_amount;
      line.ADescr = texts.atext;
      line.LDescr = texts.ltext;
      const int row = jv.Add_Trans_Line(line);
      jv.Add_Dict_Distr_Flds(values, row);
    };
    long double total = 0, curr_total = 0;
    const std::string own_number = group.get_text("ID_ID");
    for (const T_Distr_Target& t : d.targets) {
      if (Trim_Text(t.code).empty()) continue;
      const long double share = Round_Num(local_dec, net * t.ratio / 100);
      const long double curr_share = Round_Num(curr_dec, curr_net * t.ratio / 100);
      total += share;
      curr_total += curr_share;
      add(t.code, clear_number ? std::string() : own_number, share, curr_share);
    }
    // The source code takes the opposite of what the targets got, so the group's lines add up to
    // zero. For a net of 1000 with ratios 60 and 30, the targets are debited 600 and 300, the
    // source is credited 900, and 100 stays on it.
    if (Round_Num(local_dec, total) != 0) add(d.code, own_number, -total, -curr_total);
  }
  return 0;
}

// Adds one to the highest number found on the voucher headers and pads it with zeros to eight
// digits: after 00000041 comes 00000042. The padding matters because MAX compares text, where "9"
// would rank above "10".
T_Result Next_Operation(std::string_view sid, std::string& operation) {
  O_Flds row;
  const T_Result r = Open_Sql_Rec(
      sid, {"Select MAX(A.DISTR_ID) As LAST_ID From &JVR_HEADER_TBL A", "Where A.DISTR_ID > \"\""}, nullptr, &row);
  if (r != 0 && r != -1225) return r;
  const long long last = static_cast<long long>(Text2Num(Trim_Text(row.get_text("LAST_ID"))));
  operation = std::to_string(last + 1);
  if (operation.size() < 8) operation.insert(0, 8 - operation.size(), '0');
  return 0;
}

// The operation whose vouchers still stand and that read the code's movement over any of the dates
// from .. to; empty when none did.
T_Result Covering_Operation(std::string_view sid, std::string_view dict_id, std::string_view code,
                            const std::string& from, const std::string& to, std::string& operation) {
  operation.clear();
  O_Query q;
  q.Name = "Distr_Covering";
  // Two periods overlap when each starts no later than the other ends: a record for January and a
  // request from 31 January to 28 February share one day and collide. The Exists condition passes
  // over records whose operation has no voucher header left, and MIN picks one operation when
  // several overlap.
  q.SQL = {"Select MIN(R.DISTR_ID) As DISTR_ID From &GL_DISTR_RUN_TBL R",
           "Where R.DICT_ID = " + Distr_Bind(q.Bound_Values, dict_id),
           "And R.CODE_ID = " + Distr_Bind(q.Bound_Values, code),
           "And R.FROM_DATE <= " + Distr_Bind(q.Bound_Values, to),
           "And R.TO_DATE >= " + Distr_Bind(q.Bound_Values, from),
           "And Exists (Select H.TRANS_NO From &JVR_HEADER_TBL H Where H.DISTR_ID = R.DISTR_ID)"};
  if (const T_Result r = q.Open_Query(sid); r != 0) return r;
  if (!q.Eof()) operation = q.AsText_trim("DISTR_ID");
  return 0;
}

}  // namespace

void Declare_Distribution_Tables() {
  // The initialiser of the static runs once per process, so repeated calls register the tables a
  // single time.
  static const bool declared = [] {
    Register_Table_Schema(GL_DISTR_TBL,
                          {"DICT_ID;C;20", "CODE_ID;C;40", "JVR_TYPE;C;20", "FROM_DATE;D;10", "TO_DATE;D;10",
                           "HELD;C;1", "REC_OWNER;C;1"},
                          {{"DICT_ID", "CODE_ID"}});
    Register_Table_Schema(GL_DISTR_DETAIL_TBL,
                          {"DICT_ID;C;20", "CODE_ID;C;40", "COUNTER;C;10", "DISTR_CODE_ID;C;40", "RATIO;N;20",
                           "REC_OWNER;C;1"},
                          {{"DICT_ID", "CODE_ID", "COUNTER"}});
    // Holds the dates an operation took from a code. Distribute writes it, Covering_Operation
    // searches it by code and dates, and Undistribute deletes from it by DISTR_ID.
    Register_Table_Schema(GL_DISTR_RUN_TBL,
                          {"DISTR_ID;C;20", "DICT_ID;C;20", "CODE_ID;C;40", "FROM_DATE;D;10", "TO_DATE;D;10",
                           "REC_OWNER;C;1"},
                          {{"DISTR_ID", "DICT_ID", "CODE_ID"}});
    return true;
  }();
  (void)declared;
}

// The four fixed dictionaries come first, then the GL's distribution dictionaries that are not
// among them.
std::vector<std::string> Distribution_Dict_Ids() {
  std::vector<std::string> ids;
  for (const auto& [id, field] : kCode_Fields) ids.emplace_back(id);
  for (const std::string& id : get_distr_dict_ids("GL"))
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  return ids;
}

std::string Distribution_Field(std::string_view dict_id) {
  for (const auto& [id, field] : kCode_Fields)
    if (dict_id == id) return std::string(field);
  return "DA_" + std::string(dict_id);
}

// Targets without a code are ignored; any other needs a ratio above 0. The total may stay below
// 100, and the rest then remains on the source code. It is rounded to two decimals before the
// test: 60 and 40.004 pass as 100.00, while 60 and 40.01 are refused.
T_Result Check_Distr_Ratios(const std::vector<T_Distr_Target>& targets) {
  long double total = 0;
  for (const T_Distr_Target& t : targets) {
    if (Trim_Text(t.code).empty()) continue;
    if (t.ratio <= 0) return VALUE_NOT_ABOVE_ZERO;
    total += t.ratio;
  }
  return Round_Num(2, total) > 100 ? RATIO_MORE_THAN_100 : 0;
}

// The ratios are checked before the unit of work starts, so a bad definition leaves the stored one
// untouched. After that, the first failure stays in r, the later steps are skipped, and the
// rollback undoes what was done.
T_Result Save_Distr_Definition(std::string_view session_id, const T_Distr_Definition& d) {
  if (const T_Result r = Check_Distr_Ratios(d.targets); r != 0) return r;
  T_Session_Transaction work(session_id);
  if (!work.started()) return work.start_result();
  O_Flds key;
  key.Add_Text_Fld("DICT_ID", d.dict_id);
  key.Add_Text_Fld("CODE_ID", d.code);
  T_Result r = Delete_Rows(session_id, GL_DISTR_DETAIL_TBL, &key, "");
  if (r == 0) r = Delete_Rows(session_id, GL_DISTR_TBL, &key, "");
  if (r == 0) {
    O_Flds header;
    header.Add_Flds(key);
    header.Add_Text_Fld("JVR_TYPE", d.jv_type);
    header.Add_Date_Fld("FROM_DATE", d.from_date);
    header.Add_Date_Fld("TO_DATE", d.to_date);
    header.Add_Text_Fld("HELD", d.held ? "1" : "0");
    r = Add_Rec(session_id, "GL", GL_DISTR_TBL, header);
  }
  int counter = 0;
  for (const T_Distr_Target& t : d.targets) {
    if (r != 0) break;
    if (Trim_Text(t.code).empty()) continue;
    O_Flds line;
    line.Add_Flds(key);
    // The counter rises only for targets with a code, so the stored lines are numbered from 1
    // without gaps, in the order given.
    line.Add_Text_Fld("COUNTER", std::to_string(++counter));
    line.Add_Text_Fld("DISTR_CODE_ID", Trim_Text(t.code));
    line.Add_Num_Fld("RATIO", Round_Num(2, t.ratio));
    r = Add_Rec(session_id, "GL", GL_DISTR_DETAIL_TBL, line);
  }
  if (r != 0) {
    work.Rollback(r);
    return r;
  }
  return static_cast<T_Result>(work.Commit());
}

// The definition is reset first, and its header fields are filled before the targets are read. A
// failure in between leaves it half filled, so the caller may rely on it only when the result is
// 0.
T_Result Load_Distr_Definition(std::string_view session_id, std::string_view dict_id, std::string_view code,
                               T_Distr_Definition& d) {
  d = {};
  O_Flds key;
  key.Add_Text_Fld("DICT_ID", std::string(dict_id));
  key.Add_Text_Fld("CODE_ID", std::string(code));
  O_Flds row;
  if (const T_Result r = Read_Rec(session_id, GL_DISTR_TBL, &key, "", &row); r != 0) return r;
  d.dict_id = std::string(dict_id);
  d.code = std::string(code);
  d.jv_type = Trim_Text(row.get_text("JVR_TYPE"));
  d.from_date = Trim_Text(row.get_text("FROM_DATE"));
  d.to_date = Trim_Text(row.get_text("TO_DATE"));
  d.held = Trim_Text(row.get_text("HELD")) == "1";
  O_Query q;
  q.Name = "Distr_Targets";
  q.SQL = {"Select A.COUNTER, A.DISTR_CODE_ID, A.RATIO From &GL_DISTR_DETAIL_TBL A",
           "Where A.DICT_ID = " + Distr_Bind(q.Bound_Values, dict_id), "And A.CODE_ID = " + Distr_Bind(q.Bound_Values, code)};
  if (const T_Result r = q.Open_Query(session_id); r != 0) return r;
  std::vector<std::pair<long long, T_Distr_Target>> ordered;
  for (q.First(); !q.Eof(); q.Next())
    ordered.push_back({static_cast<long long>(Text2Num(q.AsText_trim("COUNTER"))),
                       T_Distr_Target{q.AsText_trim("DISTR_CODE_ID"), q.AsNum("RATIO")}});
  // COUNTER is text: ordered as a number.
  std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [counter, t] : ordered) d.targets.push_back(std::move(t));
  return 0;
}

// Removes the definition alone. Vouchers already made from it and the records of their dates are
// not touched.
T_Result Delete_Distr_Definition(std::string_view session_id, std::string_view dict_id, std::string_view code) {
  T_Session_Transaction work(session_id);
  if (!work.started()) return work.start_result();
  O_Flds key;
  key.Add_Text_Fld("DICT_ID", std::string(dict_id));
  key.Add_Text_Fld("CODE_ID", std::string(code));
  T_Result r = Delete_Rows(session_id, GL_DISTR_DETAIL_TBL, &key, "");
  if (r == 0) r = Delete_Rows(session_id, GL_DISTR_TBL, &key, "");
  if (r != 0) {
    work.Rollback(r);
    return r;
  }
  return static_cast<T_Result>(work.Commit());
}

// The voucher date is checked before the unit of work opens. From then until the commit, failures
// go through fail, so one bad definition undoes the whole run. Both output pointers may be null.
T_Result Distribute(std::string_view session_id, const T_Distr_Run& run, std::string* operation, int* made) {
  if (operation) operation->clear();
  if (made) *made = 0;
  if (const T_Result r = check_trans_date(session_id, "GL", run.trans_date); r != 0) return r;
  T_Session_Transaction work(session_id);
  if (!work.started()) return work.start_result();
  // The rollback also undoes vouchers that a separate run has already saved, so their count and
  // the number must not be left standing.
  const auto fail = [&](T_Result r) {
    if (made) *made = 0;
    if (operation) operation->clear();
    work.Rollback(r);
    return r;
  };
  std::string number;
  // A preview takes no operation number; it also skips the check for covered dates and writes no
  // record of them.
  if (!run.preview)
    if (const T_Result r = Next_Operation(session_id, number); r != 0) return fail(r);

  // The definitions: the code range and the further chosen codes of the dictionary.
  std::vector<std::string> codes;
  {
    O_Query q;
    q.Name = "Distr_Definitions";
    std::string chosen;
    for (const std::string& c : run.codes)
      if (!Trim_Text(c).empty()) chosen += (chosen.empty() ? "" : ",") + Distr_Bind(q.Bound_Values, Trim_Text(c));
    // The outer brackets keep the Or within the dictionary condition; without them the chosen
    // codes would match in other dictionaries too. A code that is both in the range and among the
    // chosen ones is returned once.
    q.SQL = {"Select A.CODE_ID From &GL_DISTR_TBL A", "Where A.DICT_ID = " + Distr_Bind(q.Bound_Values, run.dict_id),
             "And ((A.CODE_ID >= " + Distr_Bind(q.Bound_Values, run.from_code) +
                 " And A.CODE_ID <= " + Distr_Bind(q.Bound_Values, run.to_code) + ")" +
                 (chosen.empty() ? std::string() : " Or A.CODE_ID In (" + chosen + ")") + ")",
             "Order By A.CODE_ID"};
    if (const T_Result r = q.Open_Query(session_id); r != 0) return fail(r);
    for (q.First(); !q.Eof(); q.Next()) codes.push_back(q.AsText_trim("CODE_ID"));
  }
  const bool arabic = true;
  const T_Distr_Texts run_texts{
      "قيد توزيعي  ل " + Dict_Name(run.dict_id, arabic) + " من " + run.from_code + " إلى " + run.to_code +
          "عن الفترة من " + run.from_date + " إلى " + run.to_date,
      "Distr. JV For " + Dict_Name(run.dict_id, !arabic) + " From " + run.from_code + " To " + run.to_code +
          " For Period From " + run.from_date + " To " + run.to_date};
  T_Distr_Vouchers vouchers(session_id, run, number);
  for (const std::string& code : codes) {
    T_Distr_Definition d;
    if (const T_Result r = Load_Distr_Definition(session_id, run.dict_id, code, d); r != 0) return fail(r);
    if (d.held) continue;
    // The dates both the run and the definition cover.
    const std::string from = Distr_Date_Set(d.from_date) && d.from_date > run.from_date ? d.from_date : run.from_date;
    // The later start and the earlier end win: a run from January to March with a definition valid
    // from 1 February and no end covers 1 February to 31 March. Dates are compared as text, which
    // needs a fixed form with the year first.
    const std::string to = Distr_Date_Set(d.to_date) && d.to_date < run.to_date ? d.to_date : run.to_date;
    // Without a common day there is nothing to spread, and the definition is passed over without
    // an error.
    if (from > to) continue;
    // In a combined, optimized run the lines carry the text of the whole run. Otherwise they name
    // their own definition and its narrowed dates.
    const T_Distr_Texts texts =
        run.optimize && !run.separate
            ? run_texts
            : T_Distr_Texts{"قيد توزيعي  ل " + Dict_Name(run.dict_id, arabic) + " رقم " + code + "عن الفترة من " +
                                from + " إلى " + to,
                            "Distr. JV For " + Dict_Name(run.dict_id, !arabic) + " For " + code +
                                " For Period From " + from + " To " + to};
    if (!run.preview) {
      std::string covering;
      if (const T_Result r = Covering_Operation(session_id, run.dict_id, code, from, to, covering); r != 0)
        return fail(r);
      if (!covering.empty()) {
        // fail clears the caller's operation text, so the number of the operation in the way is
        // written after it. The caller gets that number together with the refusal.
        const T_Result r = fail(GL_MSG_ALREADY_DISTRIBUTED);
        if (operation) *operation = covering;
        return r;
      }
    }
    TC_GL_JVR& jv = vouchers.Voucher(d.jv_type, run.separate ? texts : run_texts);
    // A combined voucher may already hold lines of earlier definitions, so the count before and
    // after shows whether this one added any. Without the comparison, a definition with no
    // movement could be recorded as distributed and block a later run over the same dates.
    const int lines_before = jv.Lines_Count();
    if (const T_Result r = Distribute_Definition(session_id, run, d, from, to, texts, jv); r != 0) return fail(r);
    if (!run.preview && jv.Lines_Count() > lines_before) {
      O_Flds covered;
      covered.Add_Text_Fld("DISTR_ID", number);
      covered.Add_Text_Fld("DICT_ID", run.dict_id);
      covered.Add_Text_Fld("CODE_ID", code);
      covered.Add_Date_Fld("FROM_DATE", from);
      covered.Add_Date_Fld("TO_DATE", to);
      if (const T_Result r = Add_Rec(session_id, "GL", GL_DISTR_RUN_TBL, covered); r != 0) return fail(r);
    }
    if (run.separate)
      if (const T_Result r = vouchers.Save(made); r != 0) return fail(r);
  }
  // In a combined run this is the only save, because a voucher stays open until the last
  // definition of its JV type has added its lines.
  if (const T_Result r = vouchers.Save(made); r != 0) return fail(r);
  if (const T_Result r = static_cast<T_Result>(work.Commit()); r != 0) return r;
  // The number is handed out after the commit, when the vouchers stand.
  if (operation) *operation = number;
  return 0;
}

// Lists each operation once, newest first, with the latest date among its vouchers. The date
// limits apply to the single vouchers before grouping, so that date lies within them.
T_Result List_Distr_Operations(std::string_view session_id, std::string_view from_date, std::string_view to_date,
                               std::vector<T_Distr_Operation>& operations) {
  operations.clear();
  O_Query q;
  q.Name = "Distr_Operations";
  q.SQL = {"Select A.DISTR_ID, MAX(A.TRANS_DATE) As TRANS_DATE From &JVR_HEADER_TBL A",
           "Where A.TRANS_DATE >= " + Distr_Bind(q.Bound_Values, from_date),
           "And A.TRANS_DATE <= " + Distr_Bind(q.Bound_Values, to_date), "And A.DISTR_ID > \"00000000000000000000\"",
           "Group By A.DISTR_ID", "Order By MAX(A.TRANS_DATE) Desc, A.DISTR_ID"};
  if (const T_Result r = q.Open_Query(session_id); r != 0) return r;
  for (q.First(); !q.Eof(); q.Next()) operations.push_back({q.AsText_trim("DISTR_ID"), q.AsText_trim("TRANS_DATE")});
  return 0;
}

T_Result Undistribute(std::string_view session_id, const std::vector<std::string>& operations, int* deleted) {
  if (deleted) *deleted = 0;
  std::vector<std::string> ids;
  // Blank ids are dropped. With none left the call answers 0 without opening a unit of work.
  for (const std::string& id : operations)
    if (!Trim_Text(id).empty()) ids.push_back(Trim_Text(id));
  if (ids.empty()) return 0;
  T_Session_Transaction work(session_id);
  if (!work.started()) return work.start_result();
  const auto fail = [&](T_Result r) {
    work.Rollback(r);
    return r;
  };
  // The operations' vouchers, each by its (type, number) pair.
  struct T_Made {
    std::string type, number, date;
    bool posted;
  };
  std::vector<T_Made> vouchers;
  {
    O_Query q;
    q.Name = "Distr_Vouchers";
    std::string list;
    for (const std::string& id : ids) list += (list.empty() ? "" : ",") + Distr_Bind(q.Bound_Values, id);
    q.SQL = {"Select A.JVR_TYPE, A.TRANS_NO, A.TRANS_DATE, A.POSTED From &JVR_HEADER_TBL A",
             "Where A.DISTR_ID In (" + list + ")"};
    if (const T_Result r = q.Open_Query(session_id); r != 0) return fail(r);
    for (q.First(); !q.Eof(); q.Next())
      vouchers.push_back({q.AsText_trim("JVR_TYPE"), q.AsText_trim("TRANS_NO"), q.AsText_trim("TRANS_DATE"),
                          q.AsText_trim("POSTED") == "1"});
  }
  // The checks cover all vouchers before the first delete. One posted voucher, or one date that
  // check_trans_date refuses, stops the whole request, including the other operations in it.
  for (const T_Made& v : vouchers) {
    if (v.posted) return fail(GL_MSG_POSTED_JV_NOT_DELETED);
    if (const T_Result r = check_trans_date(session_id, "GL", v.date); r != 0) return fail(r);
  }
  for (const std::string& id : ids) {
    O_Flds key;
    key.Add_Text_Fld("DISTR_ID", id);
    // An operation without such records is accepted, and its vouchers are still removed.
    if (const T_Result r = Delete_Rows(session_id, GL_DISTR_RUN_TBL, &key, ""); r != 0 && r != DATA_NOT_EXIST)
      return fail(r);
  }
  for (const T_Made& v : vouchers) {
    O_Flds key;
    key.Add_Text_Fld("JVR_TYPE", v.type);
    key.Add_Text_Fld("TRANS_NO", v.number);
    // Lines go before their header. A voucher without lines is accepted, but the header was read
    // above, so failing to find it now is an error and rolls everything back.
    T_Result r = Delete_Rows(session_id, "TRANSACTION_TBL", &key, "");
    if (r == 0 || r == DATA_NOT_EXIST) r = Delete_Rows(session_id, "JVR_HEADER_TBL", &key, "");
    if (r != 0) return fail(r);
  }
  if (const T_Result r = static_cast<T_Result>(work.Commit()); r != 0) return r;
  // Counts vouchers, not operations. It is set after the commit, so a failure leaves it at 0.
  if (deleted) *deleted = static_cast<int>(vouchers.size());
  return 0;
}

}  // namespace zyl
