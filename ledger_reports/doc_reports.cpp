/*
 * Builds the document reports' rows from the ledger's transaction lines. Each reading composes its
 * SQL text line by line, puts the criteria's values into the query's bound values, opens it and
 * copies the rows into the caller's vector, which it empties first. The activity and analysis
 * readings depend on the Order By for their running balances, since these restart whenever a key
 * changes. The balance and non-movement readings instead run one grouped summing query several
 * times with different settings and match the results in memory by document. A query that finds
 * nothing counts as success with no rows; other errors are returned at once.
 */
#include "ledger_reports/doc_reports.h"

#include <map>
#include <set>
#include <tuple>

#include "database/query.h"
#include "database/sql_text.h"
#include "ledger_reports/balances_report.h"
#include "ledger_reports/code_sums.h"

namespace zyl {

namespace {

// A header that is not void: VOID below "1" or null.
constexpr const char* kNot_Void = "(C.VOID < \"1\" Or C.VOID Is Null)";
// A line that refers to an original document.
constexpr const char* kHas_Org_Doc = "(TRANS.ORG_DOC_NO <> '' And TRANS.ORG_DOC_NO Is Not Null)";
// A line of the document's own amount (a null flag is not a payment).
constexpr const char* kOwn_Line = "(TRANS.APPLY2DOC <> \"1\" Or TRANS.APPLY2DOC Is Null)";
// Exact complement of `kOwn_Line`: a line with flag "1" is a payment, and one with another value
// or null is the document's own. Keep the two in step, or a line would be summed twice or not at
// all.
constexpr const char* kPaid_Line = "TRANS.APPLY2DOC = \"1\"";

// The object's table and its code column, by grouping.
struct T_Obj_Table {
  // Written without the leading "&", which the queries add when they join the table.
  const char* table;
  // The column has the same name in the dictionary table and in the transaction lines, so the
  // joins use it on both sides.
  const char* code;
};
// Both pointers are null for `dgNone`, so callers must rule that grouping out before they append
// them to a string.
T_Obj_Table Obj_Table(T_Doc_Grouping g) {
  switch (g) {
    case T_Doc_Grouping::dgID: return {"WHEEL_NO_TBL", "ID_ID"};
    case T_Doc_Grouping::dgCC: return {"CC_TABLE", "CC_ID"};
    case T_Doc_Grouping::dgPRJ: return {"PRJ_TABLE", "PRJ_ID"};
    case T_Doc_Grouping::dgACC: return {"ACC_TABLE", "GL_AC_ID"};
    case T_Doc_Grouping::dgNone: break;
  }
  return {nullptr, nullptr};
}

// Turns "no data" into 0, so that an empty report is not taken for a failure; other codes pass
// through unchanged.
T_Result Opened(T_Result r) { return r == DATA_NOT_EXIST ? 0 : r; }

// The range of the dictionary's codes on the column (a to code takes its sub-codes), bound.
void Add_Range(std::string_view session_id, O_Query& q, const std::string& dict_id, const std::string& column,
               const std::string& from, const std::string& to) {
  // With both ends blank no condition is added, so lines without a code on this column stay in the
  // result too.
  if (Trim_Text(from).empty() && Trim_Text(to).empty()) return;
  O_Dict* dict = Report_Dict(session_id, dict_id);
  const auto bind = [&q](const std::string& v) { return Bind_Slot(q.Bound_Values, platform::Value(v)); };
  // Without a dictionary the codes are compared as they stand. The sub-codes of the upper end are
  // then not taken in: with a to code of "12", the text "1201" sorts after it and is left out.
  if (dict == nullptr) {
    if (!Trim_Text(from).empty()) q.SQL.push_back("And " + column + " >= " + bind(Trim_Text(from)));
    if (!Trim_Text(to).empty()) q.SQL.push_back("And " + column + " <= " + bind(Trim_Text(to)));
    return;
  }
  // The lambda does not trim, so both ends are trimmed before they are passed on. Each returned
  // condition becomes its own And line.
  for (const std::string& condition : Code_Range_Conditions(dict, column, Trim_Text(from), Trim_Text(to), bind))
    q.SQL.push_back("And " + condition);
}

// The lines go into the SQL as they stand, so each must be a complete condition, with its own
// parentheses around an Or. The same lines serve several queries, and `Doc_Sums` joins `B` and
// `OBJ` only when names are wanted; a condition meant for every query can name just `TRANS` and
// `C`.
void Add_Extra_Where(O_Query& q, const T_Strings& extra) {
  for (const std::string& line : extra)
    if (!Trim_Text(line).empty()) q.SQL.push_back("And " + line);
}

}  // namespace

// The result is the id under which `Add_Range` looks up the dictionary. It is empty for `dgNone`,
// which has no object range.
std::string Doc_Grouping_Dict(T_Doc_Grouping g) {
  switch (g) {
    case T_Doc_Grouping::dgID: return "ID";
    case T_Doc_Grouping::dgCC: return "CC";
    case T_Doc_Grouping::dgPRJ: return "PRJ";
    case T_Doc_Grouping::dgACC: return "ACC";
    case T_Doc_Grouping::dgNone: break;
  }
  return {};
}

// Empty for `dgNone`; `Doc_Analysis_Rows` tests for that before it adds the object range.
std::string Doc_Grouping_Field(T_Doc_Grouping g) {
  const T_Obj_Table t = Obj_Table(g);
  return t.code != nullptr ? std::string(t.code) : std::string();
}

// An item outside 0 to 4, such as -1 when nothing is chosen, falls back to `dgID`, so the cast
// gets no other number.
T_Doc_Grouping Doc_Grouping_Of(int item) {
  return item >= 0 && item <= 4 ? static_cast<T_Doc_Grouping>(item) : T_Doc_Grouping::dgID;
}

// ---------------------------------------------------------------------------------------------
// Document-type activity

T_Result Doc_Activity_Rows(std::string_view session_id, const T_Doc_Activity_Criteria& c, std::vector<T_Doc_Line>& rows) {
  rows.clear();
  O_Query q;
  q.Name = "Doc_Activity";
  // The value goes to `Bound_Values`, and what is returned is the text that stands for it in the
  // SQL. Trimming here means the callers can pass the criteria as they were entered.
  const auto bind = [&q](const std::string& v) { return Bind_Slot(q.Bound_Values, platform::Value(Trim_Text(v))); };
  q.SQL = {"Select TRANS.JVR_TYPE, TRANS.TRANS_NO, TRANS.COUNTER, TRANS.DOC_TYPE, TRANS.DOC_NO, TRANS.DOC_DATE,",
           "TRANS.DEBIT, TRANS.CREDIT, TRANS.ADESCR, TRANS.LDESCR, B.REF_NO, B.TRANS_DATE,",
           "DOC.ANAME As DOC_ANAME, DOC.LNAME As DOC_LNAME",
           "From &JVR_HEADER_TBL B, &TRANSACTION_TBL TRANS",
           "Left Outer Join &DOC_TBL DOC On TRANS.DOC_TYPE = DOC.DOC_TYPE",
           "Where TRANS.JVR_TYPE = B.JVR_TYPE And TRANS.TRANS_NO = B.TRANS_NO",
           "And TRANS.DOC_TYPE <> ''", "And (B.VOID < \"1\" Or B.VOID Is Null)"};
  // Posting 0 takes posted vouchers and 1 unposted ones; any other value takes both but still
  // requires the flag to be "0" or "1".
  if (c.Posting == 0) q.SQL.push_back("And B.POSTED = \"1\"");
  else if (c.Posting == 1) q.SQL.push_back("And B.POSTED = \"0\"");
  else q.SQL.push_back("And (B.POSTED = \"0\" Or B.POSTED = \"1\")");
  const auto between = [&](const char* column, const std::string& from, const std::string& to) {
    if (!Trim_Text(from).empty()) q.SQL.push_back(std::string("And ") + column + " >= " + bind(from));
    if (!Trim_Text(to).empty()) q.SQL.push_back(std::string("And ") + column + " <= " + bind(to));
  };
  // An end left empty (no document type to fill it with) leaves the range open on that side.
  between("TRANS.DOC_TYPE", c.From_Doc, c.To_Doc);
  // The document type range above applies whatever the selection; this choice only adds a second
  // range: 1 by document number, 2 by document date, otherwise by voucher date.
  if (c.Selection == 1) between("TRANS.DOC_NO", c.From_Doc_No, c.To_Doc_No);
  else if (c.Selection == 2) between("TRANS.DOC_DATE", c.From_Date, c.To_Date);
  else between("B.TRANS_DATE", c.From_Date, c.To_Date);
  // The document type must come first, because the loop restarts the balance when the type
  // changes; unsorted types would split one balance into several. The remaining columns fix the
  // order in which lines add up.
  q.SQL.push_back("Order By TRANS.DOC_TYPE, B.TRANS_DATE, TRANS.JVR_TYPE, TRANS.TRANS_NO, TRANS.COUNTER");
  if (const T_Result r = Opened(q.Open_Query(session_id)); r != 0) return r;
  std::string type;
  long double balance = 0;
  for (q.First(); q.Active() && !q.Eof(); q.Next()) {
    T_Doc_Line l;
    l.Jvr_Type = q.AsText_trim("JVR_TYPE");
    l.Trans_No = q.AsText_trim("TRANS_NO");
    l.Ref_No = q.AsText_trim("REF_NO");
    l.Trans_Date = q.AsText_trim("TRANS_DATE");
    l.Doc_Type = q.AsText_trim("DOC_TYPE");
    l.Doc_AName = q.AsText_trim("DOC_ANAME");
    l.Doc_LName = q.AsText_trim("DOC_LNAME");
    l.Doc_No = q.AsText_trim("DOC_NO");
    l.Doc_Date = q.AsText_trim("DOC_DATE");
    l.ADescr = q.AsText_trim("ADESCR");
    l.LDescr = q.AsText_trim("LDESCR");
    l.Debit = q.AsNum("DEBIT");
    l.Credit = q.AsNum("CREDIT");
    // The running balance starts again with each document type.
    if (rows.empty() || l.Doc_Type != type) balance = 0;
    type = l.Doc_Type;
    // A debit of 100 followed by a credit of 30 in one type gives balances of 100 and 70; a debit
    // of 50 in the next type then shows 50, not 120.
    balance += l.Debit - l.Credit;
    l.Balance = balance;
    rows.push_back(std::move(l));
  }
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Document analysis

T_Result Doc_Analysis_Rows(std::string_view session_id, const T_Doc_Analysis_Criteria& c, std::vector<T_Doc_Line>& rows) {
  rows.clear();
  const std::string field = Doc_Grouping_Field(c.Grouping);
  // Accounts are already selected and joined for every grouping, so `dgACC` needs no object table
  // of its own and counts only as grouped by account.
  const bool by_object = c.Grouping != T_Doc_Grouping::dgNone && c.Grouping != T_Doc_Grouping::dgACC;
  const bool by_account = c.Grouping != T_Doc_Grouping::dgNone;
  O_Query q;
  q.Name = "Doc_Analysis";
  const auto bind = [&q](const std::string& v) { return Bind_Slot(q.Bound_Values, platform::Value(Trim_Text(v))); };
  q.SQL = {"Select TRANS.JVR_TYPE, TRANS.TRANS_NO, TRANS.COUNTER, TRANS.GL_AC_ID, TRANS.ID_ID, TRANS.CC_ID,",
           "TRANS.PRJ_ID, TRANS.DOC_TYPE, TRANS.DOC_NO, TRANS.DOC_DATE, TRANS.DOC_ADESCR, TRANS.DOC_LDESCR,",
           "TRANS.ORG_DOC_TYPE, TRANS.ORG_DOC_NO, TRANS.APPLY2DOC, TRANS.DEBIT, TRANS.CREDIT,",
           "B.ASHORT As DOC_ANAME, B.LSHORT As DOC_LNAME, C.TRANS_DATE As JVR_DATE, C.REF_NO,",
           "ACC.ANAME As ACC_ANAME, ACC.LNAME As ACC_LNAME"};
  // The select list is still open here, hence the leading comma; this line must stay ahead of the
  // From that follows.
  if (by_object) q.SQL.push_back(", OBJ.ANAME As OBJ_ANAME, OBJ.LNAME As OBJ_LNAME");
  q.SQL.insert(q.SQL.end(), {"From &TRANSACTION_TBL TRANS",
                             "Left Outer Join &JVR_HEADER_TBL C On TRANS.JVR_TYPE = C.JVR_TYPE And TRANS.TRANS_NO = C.TRANS_NO",
                             "Left Outer Join &DOC_TBL B On TRANS.DOC_TYPE = B.DOC_TYPE",
                             "Left Outer Join &ACC_TABLE ACC On TRANS.GL_AC_ID = ACC.GL_AC_ID"});
  if (by_object) {
    const T_Obj_Table t = Obj_Table(c.Grouping);
    q.SQL.push_back(std::string("Left Outer Join &") + t.table + " OBJ On TRANS." + t.code + " = OBJ." + t.code);
  }
  q.SQL.push_back(std::string("Where ") + kNot_Void);
  q.SQL.push_back(std::string("And ") + kHas_Org_Doc);
  if (!Trim_Text(c.From_Date).empty()) q.SQL.push_back("And TRANS.DOC_DATE >= " + bind(c.From_Date));
  if (!Trim_Text(c.To_Date).empty()) q.SQL.push_back("And TRANS.DOC_DATE <= " + bind(c.To_Date));
  // When grouping by account this range and the next one fall on the same column, and a line must
  // meet both.
  if (!field.empty()) Add_Range(session_id, q, Doc_Grouping_Dict(c.Grouping), "TRANS." + field, c.From_Id, c.To_Id);
  Add_Range(session_id, q, "ACC", "TRANS.GL_AC_ID", c.From_GL, c.To_GL);
  Add_Extra_Where(q, c.Extra_Where);
  // The sort keys must run from the outer group to the inner one, as the running sums compare
  // them: account, object, original document. Within a document the payment flag comes before the
  // date, which keeps payments apart from own lines.
  std::string order = "Order By ";
  if (by_account) order += "TRANS.GL_AC_ID, ";
  if (by_object) order += "TRANS." + field + ", ";
  order += "TRANS.ORG_DOC_TYPE, TRANS.ORG_DOC_NO, TRANS.APPLY2DOC, TRANS.DOC_DATE, TRANS.JVR_TYPE, TRANS.TRANS_NO, "
           "TRANS.COUNTER";
  q.SQL.push_back(order);
  if (const T_Result r = Opened(q.Open_Query(session_id)); r != 0) return r;
  std::string acc_key, obj_key, doc_key;
  long double acc = 0, obj = 0, doc = 0;
  for (q.First(); q.Active() && !q.Eof(); q.Next()) {
    T_Doc_Line l;
    l.Jvr_Type = q.AsText_trim("JVR_TYPE");
    l.Trans_No = q.AsText_trim("TRANS_NO");
    l.Ref_No = q.AsText_trim("REF_NO");
    l.Trans_Date = q.AsText_trim("JVR_DATE");
    l.Gl_Ac = q.AsText_trim("GL_AC_ID");
    l.Acc_AName = q.AsText_trim("ACC_ANAME");
    l.Acc_LName = q.AsText_trim("ACC_LNAME");
    if (by_object) {
      l.Obj = q.AsText_trim(field.c_str());
      l.Obj_AName = q.AsText_trim("OBJ_ANAME");
      l.Obj_LName = q.AsText_trim("OBJ_LNAME");
    } else if (by_account) {
      // Grouped by account, the account itself stands as the object, so the report can read `Obj`
      // in either case.
      l.Obj = l.Gl_Ac;
    }
    l.Doc_Type = q.AsText_trim("DOC_TYPE");
    l.Doc_AName = q.AsText_trim("DOC_ANAME");
    l.Doc_LName = q.AsText_trim("DOC_LNAME");
    l.Doc_No = q.AsText_trim("DOC_NO");
    l.Doc_Date = q.AsText_trim("DOC_DATE");
    l.Doc_ADescr = q.AsText_trim("DOC_ADESCR");
    l.Doc_LDescr = q.AsText_trim("DOC_LDESCR");
    l.Org_Doc_Type = q.AsText_trim("ORG_DOC_TYPE");
    l.Org_Doc_No = q.AsText_trim("ORG_DOC_NO");
    l.Apply2Doc = q.AsText_trim("APPLY2DOC") == "1";
    l.Debit = q.AsNum("DEBIT");
    l.Credit = q.AsNum("CREDIT");
    // Each running sum starts again under a new account, object or document (an inner one under a
    // new outer one too); each adds both sides of the line.
    const std::string a = by_account ? l.Gl_Ac : std::string();
    // Each inner key contains the outer one, so a change of account also restarts the object and
    // document sums. The separator keeps the parts distinct: type "1" with number "23" would
    // otherwise give the same key as type "12" with number "3". Without an object, this key
    // changes only with the account, so the object balance equals the account balance.
    const std::string o = a + "\x1f" + (by_object ? l.Obj : std::string());
    const std::string d = o + "\x1f" + l.Org_Doc_Type + "\x1f" + l.Org_Doc_No;
    const bool first = rows.empty();
    if (first || a != acc_key) acc = 0;
    if (first || o != obj_key) obj = 0;
    if (first || d != doc_key) doc = 0;
    acc_key = a;
    obj_key = o;
    doc_key = d;
    const long double amount = l.Debit - l.Credit;
    // With no grouping the account key stays empty and this sum runs on over the whole report.
    // When grouped, a debit of 500 and a payment of 200 on one document, then a debit of 100 on
    // the next under the same account, give account balances of 500, 300, 400 and document
    // balances of 500, 300, 100.
    acc += amount;
    obj += amount;
    doc += amount;
    l.Acc_Balance = acc;
    l.Obj_Balance = obj;
    l.Doc_Balance = doc;
    rows.push_back(std::move(l));
  }
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Document balances, documents without movement

namespace {

using T_Doc_Key = std::tuple<std::string, std::string, std::string>;  // object, type, number
// Debit and credit paid on one document, kept while the payments are matched to it.
struct T_Sums {
  long double debit = 0, credit = 0;
};

// Sums of the lines of original documents not void, per object (when grouped) and document; the
// object's and the document's names and the latest date and descriptions with the own lines.
struct T_Doc_Sum_Query {
  // With `dgNone` the sums are per document alone, even if `per_object` is set.
  T_Doc_Grouping grouping = T_Doc_Grouping::dgNone;
  bool with_names = false;
  std::string lines;  // kOwn_Line, kPaid_Line or empty for both
  // The dates count only when `date_column` is set, and a blank end leaves that side open.
  std::string date_column, from_date, to_date;
  std::string from_obj, to_obj, from_gl, to_gl;
  // When false, the sums cover the whole document across its objects, and the object range is not
  // applied.
  bool per_object = true;
  T_Strings extra_where;
};

// Returns one row per key, sorted by it. The sums land in `Doc_Debit` and `Doc_Credit` whichever
// lines were asked for; a caller that asked for payments moves them to the paid fields itself.
T_Result Doc_Sums(std::string_view session_id, const T_Doc_Sum_Query& s, std::vector<T_Doc_Balance_Row>& out) {
  out.clear();
  const bool grouped = s.per_object && s.grouping != T_Doc_Grouping::dgNone;
  const std::string field = grouped ? "TRANS." + Doc_Grouping_Field(s.grouping) : std::string();
  O_Query q;
  q.Name = "Doc_Sums";
  const auto bind = [&q](const std::string& v) { return Bind_Slot(q.Bound_Values, platform::Value(Trim_Text(v))); };
  std::string select = "Select ";
  if (grouped) select += field + " As OBJ, ";
  select += "TRANS.ORG_DOC_TYPE, TRANS.ORG_DOC_NO, SUM(TRANS.DEBIT) As SUM_DEBIT, SUM(TRANS.CREDIT) As SUM_CREDIT";
  q.SQL.push_back(select);
  if (s.with_names) {
    // Taking MAX gives one value per group without adding these columns to the Group By, which
    // would split a document into several rows. Each column is taken separately, so the date and
    // the descriptions may come from different lines.
    q.SQL.push_back(", MAX(B.ASHORT) As DOC_ANAME, MAX(B.LSHORT) As DOC_LNAME, MAX(TRANS.DOC_DATE) As DOCUM_DATE,");
    q.SQL.push_back("MAX(TRANS.DOC_ADESCR) As ADOC_DESCR, MAX(TRANS.DOC_LDESCR) As LDOC_DESCR");
    if (grouped) q.SQL.push_back(", MAX(OBJ.ANAME) As OBJ_ANAME, MAX(OBJ.LNAME) As OBJ_LNAME");
  }
  q.SQL.push_back("From &TRANSACTION_TBL TRANS");
  q.SQL.push_back("Inner Join &JVR_HEADER_TBL C On TRANS.JVR_TYPE = C.JVR_TYPE And TRANS.TRANS_NO = C.TRANS_NO");
  if (s.with_names) {
    q.SQL.push_back("Left Outer Join &DOC_TBL B On TRANS.ORG_DOC_TYPE = B.DOC_TYPE");
    if (grouped) {
      const T_Obj_Table t = Obj_Table(s.grouping);
      q.SQL.push_back(std::string("Left Outer Join &") + t.table + " OBJ On " + field + " = OBJ." + t.code);
    }
  }
  q.SQL.push_back(std::string("Where ") + kNot_Void);
  q.SQL.push_back(std::string("And ") + kHas_Org_Doc);
  if (!s.lines.empty()) q.SQL.push_back("And " + s.lines);
  if (!s.date_column.empty()) {
    if (!Trim_Text(s.from_date).empty()) q.SQL.push_back("And " + s.date_column + " >= " + bind(s.from_date));
    if (!Trim_Text(s.to_date).empty()) q.SQL.push_back("And " + s.date_column + " <= " + bind(s.to_date));
  }
  if (grouped) Add_Range(session_id, q, Doc_Grouping_Dict(s.grouping), field, s.from_obj, s.to_obj);
  Add_Range(session_id, q, "ACC", "TRANS.GL_AC_ID", s.from_gl, s.to_gl);
  Add_Extra_Where(q, s.extra_where);
  // One string serves both Group By and Order By, so a key can appear only once in the result; the
  // maps built from these rows rely on that.
  const std::string keys = (grouped ? field + ", " : std::string()) + "TRANS.ORG_DOC_TYPE, TRANS.ORG_DOC_NO";
  q.SQL.push_back("Group By " + keys);
  q.SQL.push_back("Order By " + keys);
  if (const T_Result r = Opened(q.Open_Query(session_id)); r != 0) return r;
  for (q.First(); q.Active() && !q.Eof(); q.Next()) {
    T_Doc_Balance_Row row;
    if (grouped) row.Obj = q.AsText_trim("OBJ");
    row.Org_Doc_Type = q.AsText_trim("ORG_DOC_TYPE");
    row.Org_Doc_No = q.AsText_trim("ORG_DOC_NO");
    row.Doc_Debit = q.AsNum("SUM_DEBIT");
    row.Doc_Credit = q.AsNum("SUM_CREDIT");
    if (s.with_names) {
      row.Doc_AName = q.AsText_trim("DOC_ANAME");
      row.Doc_LName = q.AsText_trim("DOC_LNAME");
      row.Doc_Date = q.AsText_trim("DOCUM_DATE");
      row.ADescr = q.AsText_trim("ADOC_DESCR");
      row.LDescr = q.AsText_trim("LDOC_DESCR");
      if (grouped) {
        row.Obj_AName = q.AsText_trim("OBJ_ANAME");
        row.Obj_LName = q.AsText_trim("OBJ_LNAME");
      }
    }
    out.push_back(std::move(row));
  }
  return 0;
}

// With `dgNone` the object part is empty on both sides, and documents then match by type and
// number alone.
T_Doc_Key Key_Of(const T_Doc_Balance_Row& r) { return {r.Obj, r.Org_Doc_Type, r.Org_Doc_No}; }

}  // namespace

// Sums own lines and payments in two queries and joins them on object, type and number. A document
// owed 1000 in debit with 400 credited later gets 1000 in `Doc_Debit` and 400 in `Paid_Credit`.
// Payments without an own line in the range are dropped, since only the documents found first are
// walked.
T_Result Doc_Balance_Rows(std::string_view session_id, const T_Doc_Balance_Criteria& c,
                          std::vector<T_Doc_Balance_Row>& rows) {
  rows.clear();
  // The documents' own lines by document date within the range.
  T_Doc_Sum_Query own;
  own.grouping = c.Grouping;
  own.with_names = true;
  own.lines = kOwn_Line;
  own.date_column = "TRANS.DOC_DATE";
  own.from_date = c.From_Date;
  own.to_date = c.To_Date;
  own.from_obj = c.From_Obj;
  own.to_obj = c.To_Obj;
  own.from_gl = c.From_GL;
  own.to_gl = c.To_GL;
  own.per_object = true;
  own.extra_where = c.Extra_Where;
  std::vector<T_Doc_Balance_Row> docs;
  if (const T_Result r = Doc_Sums(session_id, own, docs); r != 0) return r;
  // What was paid on them, from any date up to the end date by voucher date, under the same object.
  T_Doc_Sum_Query paid;
  // No object range is needed here: payments under objects outside it are never looked up. No from
  // date is set either, so that payments made before the period still reduce the document.
  paid.grouping = c.Grouping;
  paid.with_names = false;
  paid.lines = kPaid_Line;
  paid.date_column = "TRANS.TRANS_DATE";
  paid.to_date = c.To_Date;
  paid.per_object = true;
  paid.extra_where = c.Extra_Where;
  std::vector<T_Doc_Balance_Row> payments;
  if (const T_Result r = Doc_Sums(session_id, paid, payments); r != 0) return r;
  std::map<T_Doc_Key, T_Sums> paid_of;
  for (const T_Doc_Balance_Row& p : payments) paid_of[Key_Of(p)] = {p.Doc_Debit, p.Doc_Credit};
  for (T_Doc_Balance_Row& d : docs) {
    // A document without payments keeps the paid amounts its row started with.
    if (const auto it = paid_of.find(Key_Of(d)); it != paid_of.end()) {
      d.Paid_Debit = it->second.debit;
      d.Paid_Credit = it->second.credit;
    }
    // Must follow the matching above, as the balance takes the payments into account. Settled
    // documents stay only when `Zero_Balance` asks for them.
    if (!c.Zero_Balance && Is_Zero_Amount(d.Balance())) continue;
    rows.push_back(std::move(d));
  }
  return 0;
}

// Four summing queries feed this: net amounts per object, documents paid on in the period, and
// each whole document's own and paid sums. The first decides which object and document pairs are
// looked at, the second excludes, and the last two fill in the figures shown.
T_Result Doc_Non_Movement_Rows(std::string_view session_id, const T_Doc_Balance_Criteria& c,
                               std::vector<T_Doc_Balance_Row>& rows) {
  rows.clear();
  // Every open document (all its lines, own and payments, of any date), per object.
  T_Doc_Sum_Query open;
  // `lines` stays empty, so own amounts and payments are added together and the difference of the
  // sums is what is still open under that object.
  open.grouping = c.Grouping;
  open.with_names = true;
  open.from_obj = c.From_Obj;
  open.to_obj = c.To_Obj;
  open.per_object = true;
  open.extra_where = c.Extra_Where;
  std::vector<T_Doc_Balance_Row> docs;
  if (const T_Result r = Doc_Sums(session_id, open, docs); r != 0) return r;
  // The documents paid on by a payment dated within the range.
  T_Doc_Sum_Query moved_q;
  moved_q.lines = kPaid_Line;
  moved_q.date_column = "TRANS.DOC_DATE";
  moved_q.from_date = c.From_Date;
  moved_q.to_date = c.To_Date;
  // Summed without the object, so a payment under one object marks the document as moved under all
  // of them.
  moved_q.per_object = false;
  moved_q.extra_where = c.Extra_Where;
  std::vector<T_Doc_Balance_Row> moved_rows;
  if (const T_Result r = Doc_Sums(session_id, moved_q, moved_rows); r != 0) return r;
  std::set<std::pair<std::string, std::string>> moved;
  for (const T_Doc_Balance_Row& m : moved_rows) moved.emplace(m.Org_Doc_Type, m.Org_Doc_No);
  // The whole document's own amount and payments, of any date.
  T_Doc_Sum_Query own_q;
  own_q.with_names = true;
  own_q.lines = kOwn_Line;
  own_q.per_object = false;
  own_q.extra_where = c.Extra_Where;
  T_Doc_Sum_Query paid_q;
  paid_q.lines = kPaid_Line;
  paid_q.per_object = false;
  paid_q.extra_where = c.Extra_Where;
  std::vector<T_Doc_Balance_Row> own_rows, paid_rows;
  if (const T_Result r = Doc_Sums(session_id, own_q, own_rows); r != 0) return r;
  if (const T_Result r = Doc_Sums(session_id, paid_q, paid_rows); r != 0) return r;
  // The maps point into `own_rows` and `paid_rows`, so neither vector may be changed or resized
  // from here until the loop below ends.
  std::map<std::pair<std::string, std::string>, const T_Doc_Balance_Row*> own_of, paid_of;
  for (const T_Doc_Balance_Row& o : own_rows) own_of[{o.Org_Doc_Type, o.Org_Doc_No}] = &o;
  for (const T_Doc_Balance_Row& p : paid_rows) paid_of[{p.Org_Doc_Type, p.Org_Doc_No}] = &p;
  for (const T_Doc_Balance_Row& d : docs) {
    // Own debit 500 and payments of 500 in credit net to zero, so the document is settled under
    // this object; with payments of 200 the 300 left keeps it in.
    if (Is_Zero_Amount(d.Doc_Debit - d.Doc_Credit)) continue;
    const std::pair<std::string, std::string> doc{d.Org_Doc_Type, d.Org_Doc_No};
    if (moved.contains(doc)) continue;
    const auto own = own_of.find(doc);
    // A document with payment lines only has no amount of its own to be open by.
    if (own == own_of.end()) continue;
    // A copy, because a document open under several objects gives one row for each, and each row
    // needs its own object fields. The amounts are those of the whole document, not the object's
    // share.
    T_Doc_Balance_Row row = *own->second;
    row.Obj = d.Obj;
    row.Obj_AName = d.Obj_AName;
    row.Obj_LName = d.Obj_LName;
    if (const auto p = paid_of.find(doc); p != paid_of.end()) {
      row.Paid_Debit = p->second->Doc_Debit;
      row.Paid_Credit = p->second->Doc_Credit;
    }
    // Tested again on the whole document: amounts open under two objects can cancel out, such as
    // 100 in debit under one and 100 in credit under the other.
    if (Is_Zero_Amount(row.Balance())) continue;
    rows.push_back(std::move(row));
  }
  return 0;
}

}  // namespace zyl
