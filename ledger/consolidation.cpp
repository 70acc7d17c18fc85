#include "ledger/consolidation.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <utility>

#include "database/query.h"
#include "database/records.h"
#include "database/sessions.h"
#include "database/sql_text.h"
#include "dictionary/periods.h"
#include "foundation/basic_session.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "ledger/gl_params.h"
#include "ledger/jv_class.h"

namespace zyl {

T_In_Company::T_In_Company(std::string_view session_id, std::string_view comp_id, bool with_params)
    : f_sid(session_id), f_own(get_session_comp_id(session_id)), f_with_params(with_params) {
  Switch(comp_id);
}

T_In_Company::~T_In_Company() { Switch(f_own); }

void T_In_Company::Switch(std::string_view comp_id) {
  set_session_comp_id(f_sid, comp_id);
  if (f_with_params) Get_GL_Params(f_sid).Load_Params();
}

namespace {

std::string Cnsld_Bind(T_Bound_Values& values, std::string_view value) {
  return Bind_Slot(values, platform::Value(std::string(value)));
}

// The consolidated voucher: the voucher class with all its properties, events, save check and line
// rules, made while the session works for the holding company (T_In_Company), whose voucher tables
// are the consolidated vouchers' tables. A class of its own would only name other tables.
using TC_GL_CNSLD_JVR = TC_GL_JVR;

// Both dates in open GL periods of the company (in its calendar).
T_Result Check_Company_Dates(std::string_view sid, std::string_view comp_id, std::string_view from,
                             std::string_view to) {
  for (std::string_view date : {from, to})
    if (check_comp_date_open(sid, "GL", comp_id, date) != 0) return DATE_NOT_IN_OPEN_PERIODS;
  return 0;
}

struct T_Source {
  std::string type, number;
  bool operator<(const T_Source& o) const { return std::tie(type, number) < std::tie(o.type, o.number); }
};

// A consolidated voucher being built and the source vouchers it takes.
struct T_Cnsld_Voucher {
  std::string jv_type{}, date{}, ref_no{}, aname{}, lname{};
  std::vector<T_GL_JVR_Detail> lines{};
  std::vector<T_Source> sources{};
  long double source_debit = 0, source_credit = 0;  // the sources' lines summed, before conversion
};

// Each line is converted and rounded on its own; what the rounding of the lines loses or gains
// against the voucher converted as a whole goes to its largest line on that side. So the lines sum
// to the whole converted, and a balanced source stays balanced at any rate.
void Carry_Rounding(T_Cnsld_Voucher& v, long double rate, int decimals) {
  const auto carry = [&](long double T_GL_JVR_Detail::*side, long double source) {
    long double sum = 0;
    T_GL_JVR_Detail* largest = nullptr;
    for (T_GL_JVR_Detail& line : v.lines) {
      sum += line.*side;
      if (line.*side != 0 && (largest == nullptr || line.*side > largest->*side)) largest = &line;
    }
    const long double difference = Round_Num(decimals, Round_Num(decimals, source * rate) - sum);
    if (largest != nullptr && difference != 0) largest->*side = Round_Num(decimals, largest->*side + difference);
  };
  carry(&T_GL_JVR_Detail::Debit, v.source_debit);
  carry(&T_GL_JVR_Detail::Credit, v.source_credit);
}

// A source voucher and the consolidated voucher that took it (both empty when unmarking).
struct T_Source_Mark {
  T_Source source;
  std::string cnsld_type, cnsld_no;
};

// Headers and lines of the sources := `consolidated`, each header with its consolidated voucher's
// type and number. One statement per JV type and up to 500 sources, every value bound: a run of one
// consolidated voucher per source writes its marks in a few statements, not two per voucher. Where
// the sources of a statement went to different consolidated vouchers, the headers' numbers are
// chosen per source by a CASE over its number (up to 200 sources then: every header row walks the
// CASE); where they all went to one, as in a run of one voucher per JV type and in unmarking, the
// numbers are plain values, so marking n sources costs n steps and not n times the chunk.
T_Result Mark_Sources(std::string_view sid, const std::vector<T_Source_Mark>& marks, std::string_view consolidated) {
  std::map<std::string, std::vector<const T_Source_Mark*>> by_type;
  for (const T_Source_Mark& m : marks) by_type[m.source.type].push_back(&m);
  for (const auto& [type, list] : by_type) {
    const bool one_target = std::all_of(list.begin(), list.end(), [&](const T_Source_Mark* m) {
      return m->cnsld_type == list.front()->cnsld_type && m->cnsld_no == list.front()->cnsld_no;
    });
    for (const bool header : {true, false}) {
      const std::size_t chunk = header && !one_target ? 200 : 500;
      for (std::size_t first = 0; first < list.size(); first += chunk) {
        const std::size_t last = std::min(list.size(), first + chunk);
        T_Bound_Values bound;
        std::string set = "Set CONSLD = " + Cnsld_Bind(bound, consolidated);
        if (header && one_target) {
          set += ", CNSLD_JVR = " + Cnsld_Bind(bound, list.front()->cnsld_type) +
                 ", CNSLD_ID = " + Cnsld_Bind(bound, list.front()->cnsld_no);
        } else if (header) {
          for (const auto& [column, pick] :
               {std::pair{"CNSLD_JVR", &T_Source_Mark::cnsld_type}, std::pair{"CNSLD_ID", &T_Source_Mark::cnsld_no}}) {
            set += std::string(", ") + column + " = Case TRANS_NO";
            for (std::size_t i = first; i < last; ++i)
              set += " When " + Cnsld_Bind(bound, list[i]->source.number) + " Then " +
                     Cnsld_Bind(bound, (*list[i]).*pick);
            set += " End";
          }
        }
        std::string numbers;
        for (std::size_t i = first; i < last; ++i)
          numbers += (numbers.empty() ? "" : ",") + Cnsld_Bind(bound, list[i]->source.number);
        const T_Strings sql = {std::string("Update ") + (header ? "&JVR_HEADER_TBL" : "&TRANSACTION_TBL"), set,
                               "Where JVR_TYPE = " + Cnsld_Bind(bound, type), "And TRANS_NO In (" + numbers + ")"};
        if (const T_Result r = Run_Sql(sid, sql, nullptr, nullptr, nullptr, true, nullptr, &bound); r != 0) return r;
      }
    }
  }
  return 0;
}

}  // namespace

T_Result Consolidate(std::string_view session_id, const T_Consolidation_Run& run, int* made,
                     std::vector<std::string>* unmapped) {
  if (made) *made = 0;
  if (unmapped) unmapped->clear();
  const std::string holding = get_session_consolid_comp_id(session_id);
  if (Trim_Text(holding).empty()) return GL_MSG_NO_CONSOLIDATION_COMPANY;
  if (const T_Result r = Check_Company_Dates(session_id, holding, run.from_date, run.to_date); r != 0) return r;
  const std::string own = get_session_comp_id(session_id);
  T_Session_Transaction work(session_id);
  if (!work.started()) return work.start_result();
  const auto fail = [&](T_Result r) {
    if (made) *made = 0;
    work.Rollback(r);
    return r;
  };

  // The source lines with the holding company's codes.
  std::vector<T_Cnsld_Voucher> vouchers;
  std::set<std::string> missing;
  {
    O_Query q;
    q.Name = "Consolidation_Sources";
    q.SQL = {"Select TRANS.JVR_TYPE, TRANS.TRANS_NO, TRANS.COUNTER, TRANS.GL_AC_ID, TRANS.TRANS_DATE,",
             "TRANS.DEBIT, TRANS.CREDIT, TRANS.ADESCR, TRANS.LDESCR,",
             "HEAD.ANAME As HEAD_ANAME, HEAD.LNAME As HEAD_LNAME, HEAD.REF_NO As HEAD_REF_NO,",
             "JVR_TYPE.CNSLD_ID As CNSLD_JVR_TYPE, ACC.CNSLD_ID As CNSLD_GL_AC_ID, CC.CNSLD_ID As CNSLD_CC_ID,",
             "PRJ.CNSLD_ID As CNSLD_PRJ_ID, ID.CNSLD_ID As CNSLD_ID_ID",
             "From &ACC_TABLE ACC, &JVR_TYPE_TBL JVR_TYPE, &JVR_HEADER_TBL HEAD,",
             "(((&TRANSACTION_TBL TRANS",
             "Left Outer Join &CC_TABLE CC On TRANS.CC_ID = CC.CC_ID)",
             "Left Outer Join &PRJ_TABLE PRJ On TRANS.PRJ_ID = PRJ.PRJ_ID)",
             "Left Outer Join &WHEEL_NO_TBL ID On TRANS.ID_ID = ID.ID_ID)",
             "Where TRANS.GL_AC_ID = ACC.GL_AC_ID",
             "And TRANS.JVR_TYPE = JVR_TYPE.JVR_TYPE",
             "And TRANS.JVR_TYPE = HEAD.JVR_TYPE And TRANS.TRANS_NO = HEAD.TRANS_NO",
             "And HEAD.TRANS_DATE >= " + Cnsld_Bind(q.Bound_Values, run.from_date),
             "And HEAD.TRANS_DATE <= " + Cnsld_Bind(q.Bound_Values, run.to_date),
             "And (HEAD.CONSLD <> \"1\" Or HEAD.CONSLD IS NULL)",
             "And HEAD.POSTED = \"1\"",
             "And (HEAD.VOID < \"1\" Or HEAD.VOID IS NULL)",
             "And JVR_TYPE.CNSLD_ID > \"00000000000000000000\"",
             "Order By JVR_TYPE.CNSLD_ID, TRANS.JVR_TYPE, TRANS.TRANS_NO, TRANS.COUNTER"};
    if (const T_Result r = q.Open_Query(session_id); r != 0) return fail(r);
    const int decimals = Local_Amount_Decimals(session_id);
    for (q.First(); !q.Eof(); q.Next()) {
      const T_Source source{q.AsText_trim("JVR_TYPE"), q.AsText_trim("TRANS_NO")};
      const std::string type = q.AsText_trim("CNSLD_JVR_TYPE");
      const bool same = !vouchers.empty() && vouchers.back().jv_type == type &&
                        (!run.one_jv || (vouchers.back().sources.back().type == source.type &&
                                         vouchers.back().sources.back().number == source.number));
      if (!same) vouchers.push_back({.jv_type = type});
      T_Cnsld_Voucher& v = vouchers.back();
      // Rows come ordered by voucher: a source is new when it differs from the voucher's last one.
      // Each new source sets the header again: the voucher keeps its last source's.
      if (v.sources.empty() || v.sources.back().type != source.type || v.sources.back().number != source.number) {
        v.sources.push_back(source);
        v.date = q.AsText_trim("TRANS_DATE");
        v.ref_no = q.AsText_trim("HEAD_REF_NO");
        v.aname = q.AsText_trim("HEAD_ANAME") + " من الشركة " + own;
        v.lname = q.AsText_trim("HEAD_LNAME") + " From Company " + own;
      }
      const std::string account = q.AsText_trim("CNSLD_GL_AC_ID");
      if (account.empty() || account.find_first_not_of('0') == std::string::npos) {
        missing.insert(q.AsText_trim("GL_AC_ID"));
        continue;
      }
      T_GL_JVR_Detail line;
      line.GL_Ac = account;
      line.GL_Id = q.AsText_trim("CNSLD_ID_ID");
      line.CC_id = q.AsText_trim("CNSLD_CC_ID");
      line.PRJ_id = q.AsText_trim("CNSLD_PRJ_ID");
      line.ADescr = q.AsText_trim("ADESCR");
      line.LDescr = q.AsText_trim("LDESCR");
      v.source_debit += q.AsNum("DEBIT");
      v.source_credit += q.AsNum("CREDIT");
      line.Debit = Round_Num(decimals, q.AsNum("DEBIT") * run.rate);
      line.Credit = Round_Num(decimals, q.AsNum("CREDIT") * run.rate);
      line.Curr_Rate = 1;
      v.lines.push_back(std::move(line));
    }
  }
  if (!missing.empty()) {
    if (unmapped) unmapped->assign(missing.begin(), missing.end());
    return fail(-1106);
  }
  // A saved voucher holds its debit lines before its credit lines. They are handed over in that
  // order already, each side in source order, rather than left to the save's exchange walk, which
  // would scatter the credit lines (and swap every cell of the voucher's lines to do it); a line
  // holding both sides comes between the two runs.
  {
    const int decimals = Local_Amount_Decimals(session_id);
    for (T_Cnsld_Voucher& v : vouchers) Carry_Rounding(v, run.rate, decimals);
  }
  const auto side_rank = [](const T_GL_JVR_Detail& line) { return line.Credit == 0 ? 0 : line.Debit != 0 ? 1 : 2; };
  for (T_Cnsld_Voucher& v : vouchers)
    std::stable_sort(v.lines.begin(), v.lines.end(),
                     [&](const T_GL_JVR_Detail& a, const T_GL_JVR_Detail& b) { return side_rank(a) < side_rank(b); });

  // Every consolidated voucher saved and posted in the holding company, through one voucher object
  // and one switch of the session; the sources marked back in the running company afterwards.
  std::vector<T_Source_Mark> marks;
  int count = 0;
  {
    T_In_Company in_holding(session_id, holding);
    auto jv = O_Abs_Class::create_session_class<TC_GL_CNSLD_JVR>(nullptr, session_id, "GL");
    for (const T_Cnsld_Voucher& v : vouchers) {
      jv->Init_Data();
      jv->Set_JVR_Type(v.jv_type);
      jv->TRANS_DATE->AsDate(v.date);
      jv->REF_NO->AsText(v.ref_no);
      jv->ANAME->AsText(v.aname);
      jv->LNAME->AsText(v.lname);
      jv->Add_Trans_Lines(v.lines);
      jv->Set_Owner_IS_Other();
      // Saved as posted, as the modules' vouchers are: its header and lines are written with the
      // flag set, rather than written and then every line updated again (Post finds nothing to do).
      jv->POSTED->AsText("1");
      if (run.optimize) jv->OPTIMIZE();
      if (const T_Result r = jv->Save_Voucher(); r != 0) return fail(r);
      if (const T_Result r = jv->Post(); r != 0) return fail(r);
      const std::string cnsld_no = Trim_Text(jv->TRANS_NO->AsText());
      for (const T_Source& source : v.sources) marks.push_back({source, v.jv_type, cnsld_no});
      ++count;
    }
  }
  if (const T_Result r = Mark_Sources(session_id, marks, "1"); r != 0) return fail(r);
  if (const T_Result r = static_cast<T_Result>(work.Commit()); r != 0) return r;
  if (made) *made = count;
  return 0;
}

T_Result Cancel_Consolidation(std::string_view session_id, std::string_view from_date, std::string_view to_date,
                              int* cancelled) {
  if (cancelled) *cancelled = 0;
  const std::string holding = get_session_consolid_comp_id(session_id);
  if (Trim_Text(holding).empty()) return GL_MSG_NO_CONSOLIDATION_COMPANY;
  if (const T_Result r = Check_Company_Dates(session_id, holding, from_date, to_date); r != 0) return r;
  T_Session_Transaction work(session_id);
  if (!work.started()) return work.start_result();
  const auto fail = [&](T_Result r) {
    work.Rollback(r);
    return r;
  };
  // The consolidated vouchers the range's sources point at.
  std::set<T_Source> consolidated;
  {
    O_Query q;
    q.Name = "Consolidated_Of_Range";
    q.SQL = {"Select Distinct A.CNSLD_JVR, A.CNSLD_ID From &JVR_HEADER_TBL A",
             "Where A.TRANS_DATE >= " + Cnsld_Bind(q.Bound_Values, from_date),
             "And A.TRANS_DATE <= " + Cnsld_Bind(q.Bound_Values, to_date), "And A.CONSLD = \"1\""};
    if (const T_Result r = q.Open_Query(session_id); r != 0) return fail(r);
    for (q.First(); !q.Eof(); q.Next()) consolidated.insert({q.AsText_trim("CNSLD_JVR"), q.AsText_trim("CNSLD_ID")});
  }
  // Every source of those vouchers, in the range or not.
  std::vector<T_Source> sources;
  for (const T_Source& c : consolidated) {
    O_Query q;
    q.Name = "Consolidated_Sources";
    q.SQL = {"Select A.JVR_TYPE, A.TRANS_NO From &JVR_HEADER_TBL A",
             "Where A.CONSLD = \"1\" And A.CNSLD_JVR = " + Cnsld_Bind(q.Bound_Values, c.type),
             "And A.CNSLD_ID = " + Cnsld_Bind(q.Bound_Values, c.number)};
    if (const T_Result r = q.Open_Query(session_id); r != 0) return fail(r);
    for (q.First(); !q.Eof(); q.Next()) sources.push_back({q.AsText_trim("JVR_TYPE"), q.AsText_trim("TRANS_NO")});
  }
  {
    T_In_Company in_holding(session_id, holding);
    for (const T_Source& c : consolidated) {
      O_Flds key;
      key.Add_Text_Fld("JVR_TYPE", c.type);
      key.Add_Text_Fld("TRANS_NO", c.number);
      O_Flds head;
      const T_Result read = Read_Rec(session_id, "JVR_HEADER_TBL", &key, "", &head);
      if (read == DATA_NOT_EXIST || read == -1225) continue;
      if (read != 0) return fail(read);
      if (check_session_date_open(session_id, "GL", Trim_Text(head.get_text("TRANS_DATE"))) != 0)
        return fail(DATE_NOT_IN_OPEN_PERIODS);
      T_Result r = Delete_Rows(session_id, "TRANSACTION_TBL", &key, "");
      if (r == 0 || r == DATA_NOT_EXIST) r = Delete_Rows(session_id, "JVR_HEADER_TBL", &key, "");
      if (r != 0) return fail(r);
    }
  }
  std::vector<T_Source_Mark> unmarks;
  for (const T_Source& source : sources) unmarks.push_back({source, "", ""});
  if (const T_Result r = Mark_Sources(session_id, unmarks, "0"); r != 0) return fail(r);
  if (const T_Result r = static_cast<T_Result>(work.Commit()); r != 0) return r;
  if (cancelled) *cancelled = static_cast<int>(consolidated.size());
  return 0;
}

}  // namespace zyl
