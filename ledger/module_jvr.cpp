/*
 * Turns the lines that other modules leave in GL_MODULE_JV_TBL into vouchers, and takes such
 * vouchers back. Single and list posting both end in Post_Documents, which loads each document,
 * checks its balance, appends its lines to one voucher, then saves it and marks the lines and
 * source documents in one unit of work. The POSTED flag of the waiting lines links the two
 * directions: loading picks only unposted lines, posting sets the flag with the voucher's type and
 * number, and un-posting finds the vouchers by these and clears the flag.
 */
#include "ledger/module_jvr.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "database/data_table.h"
#include "database/list_selects.h"
#include "database/query.h"
#include "database/records.h"
#include "database/sessions.h"
#include "database/sql_text.h"
#include "database/table_registry.h"
#include "dictionary/code_lookups.h"
#include "dictionary/dict_lists.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "ledger/jv_tables.h"
#include "ledger/posting.h"

namespace zyl {

// Keeps its own copies of the texts and does not look for duplicates; Is_Doc_In_Class is there to
// ask first.
void T_GL_POST_DOC_LIST::Add(std::string_view jv_type, std::string_view dict_id, std::string_view doc_id) {
  f_items.push_back({std::string(jv_type), std::string(dict_id), std::string(doc_id)});
}

// Looks at the document id alone, compared exactly: the same id under another dictionary or type
// also answers true.
T_Logic T_GL_POST_DOC_LIST::Is_Doc_In_Class(std::string_view doc_id) const {
  for (const T_GL_Post_Rec& rec : f_items)
    if (rec.Doc_Id == doc_id) return LOGIC_TRUE;
  return LOGIC_FALSE;
}

// Orders by the joined text of dictionary, type and document: "INV", "S1", "7" sorts as "INVS17".
// Document ids sort as text, so "10" comes before "9". Equal entries keep the order in which they
// were added.
void T_GL_POST_DOC_LIST::Sort() {
  std::stable_sort(f_items.begin(), f_items.end(), [](const T_GL_Post_Rec& a, const T_GL_Post_Rec& b) {
    return a.Dict_Id + a.JV_Type + a.Doc_Id < b.Dict_Id + b.JV_Type + b.Doc_Id;
  });
}

namespace {

// A document's waiting lines, in their order.
T_Result Load_Document(std::string_view session_id, std::string_view source_module, std::string_view dict_id,
                       std::string_view doc_id, O_Data_Table& lines) {
  // A null POSTED counts as waiting. The order by COUNTER also decides which line is row 0, from
  // which the callers take type, date and reference.
  const T_Strings sql = {"Select A.* From &GL_MODULE_JV_TBL A",
                         "Where A.SOURCE_MODULE = " + Sql_Literal(source_module),
                         "And A.DICT_ID = " + Sql_Literal(dict_id), "And A.DOC_ID = " + Sql_Literal(doc_id),
                         "And (A.POSTED < \"1\" OR A.POSTED IS NULL)", "Order By A.COUNTER"};
  return Open_Sql_Into_Data_Table(session_id, sql, lines);
}

// The lines appended to the voucher, each checked as a document line is before it joins: GL message 4
// for a line without account, -1106 for an account not in the chart; an account linked to analytical
// numbers needs one (67) bound to it (66), and a number on another account must not be bound to a
// different account (66). A line whose four amounts are all 0 adds nothing. The chart and the numbers
// are read once for the document. The voucher's own checks (summary accounts, negative amounts, ...)
// follow at its save.
T_Result Append_Lines(std::string_view session_id, TC_GL_JVR& jv, const O_Data_Table& lines) {
  const auto amount = [&lines](const char* field, int r) { return lines.Get_Cell_AsNum(field, r); };
  // Each amount is tested by itself, so a line with only foreign amounts, or with equal debit and
  // credit, is kept.
  const auto is_empty = [&amount](int r) {
    return amount("DEBIT", r) == 0 && amount("CREDIT", r) == 0 && amount("CUR_DEBIT", r) == 0 &&
           amount("CUR_CREDIT", r) == 0;
  };
  // First pass: collects the distinct codes of the lines that will be kept, so ten lines on three
  // accounts ask for three. Codes on empty lines are left out and cannot fail the document.
  std::set<std::string> codes, numbers;
  for (int r = 0; r < lines.Rows_Count(); ++r) {
    if (is_empty(r)) continue;
    if (std::string code = Trim_Text(lines.Get_Cell_AsText("GL_AC_ID", r)); !code.empty()) codes.insert(code);
    if (std::string number = Trim_Text(lines.Get_Cell_AsText("ID_ID", r)); !number.empty()) numbers.insert(number);
  }
  std::map<std::string, T_GL_Line_Account> accounts;
  std::map<std::string, std::string> bound_to;
  if (const T_Result read = Read_Line_Accounts(session_id, codes, accounts); read != 0) return read;
  if (const T_Result read = Read_Analytical_Accounts(session_id, numbers, bound_to); read != 0) return read;
  // Second pass: checks and appends line by line. A refusal can leave earlier lines in jv, so the
  // caller must drop the voucher unsaved, as Post_Documents does by returning at once.
  for (int r = 0; r < lines.Rows_Count(); ++r) {
    if (is_empty(r)) continue;
    T_GL_JVR_Detail d;
    d.GL_Ac = Trim_Text(lines.Get_Cell_AsText("GL_AC_ID", r));
    d.GL_Id = Trim_Text(lines.Get_Cell_AsText("ID_ID", r));
    if (d.GL_Ac.empty()) return GL_MSG_EMPTY_ACCOUNT;
    const auto account = accounts.find(d.GL_Ac);
    if (account == accounts.end()) return CODE_NOT_EXIST;
    // An empty number was never collected, and a number may have no entry; both leave the bound
    // account empty. On a linked account that is refused, on another account it passes.
    const auto bound = bound_to.find(d.GL_Id);
    const std::string bound_account = bound != bound_to.end() ? bound->second : std::string();
    // With number N1 bound to account 1200, a line on 1200 passes, while a line on a linked 1300
    // or an unlinked 4000 is refused.
    if (account->second.linked) {
      if (d.GL_Id.empty()) return GL_MSG_ANALYTICAL_EMPTY;
      if (bound_account != d.GL_Ac) return GL_MSG_ACC_NOT_ANALYTICAL_ACC;
    } else if (!bound_account.empty() && bound_account != d.GL_Ac) {
      return GL_MSG_ACC_NOT_ANALYTICAL_ACC;
    }
    d.CC_id = Trim_Text(lines.Get_Cell_AsText("CC_ID", r));
    d.PRJ_id = Trim_Text(lines.Get_Cell_AsText("PRJ_ID", r));
    d.Curr_ID = Trim_Text(lines.Get_Cell_AsText("CURR_ID", r));
    d.Curr_Rate = amount("CURR_RATE", r);
    d.Debit = amount("DEBIT", r);
    d.Credit = amount("CREDIT", r);
    d.Curr_Debit = amount("CUR_DEBIT", r);
    d.Curr_Credit = amount("CUR_CREDIT", r);
    d.ADescr = lines.Get_Cell_AsText("ADESCR", r);
    d.LDescr = lines.Get_Cell_AsText("LDESCR", r);
    d.Doc_No = Trim_Text(lines.Get_Cell_AsText("DOC_NO", r));
    jv.Add_Trans_Line(d);
  }
  return 0;
}

// The one balance check of a document: its lines' sums after rounding to the amount decimals.
bool Lines_Balance(std::string_view session_id, const O_Data_Table& lines) {
  // Rounding the sums and not the lines keeps fractions from adding up: with 2 decimals, debits of
  // 0.334, 0.333 and 0.333 make 1.00 against a credit of 1, where lines rounded singly would make
  // 0.99. Foreign amounts take no part.
  long double debit = 0;
  long double credit = 0;
  for (int r = 0; r < lines.Rows_Count(); ++r) {
    debit += lines.Get_Cell_AsNum("DEBIT", r);
    credit += lines.Get_Cell_AsNum("CREDIT", r);
  }
  const int decimals = Local_Amount_Decimals(session_id);
  return Round_Num(decimals, debit) == Round_Num(decimals, credit);
}

// The source document's posted field (POSTED) := the flag, through its dictionary's table; nothing
// for an unknown dictionary or table.
T_Result Mark_Source_Document(std::string_view session_id, std::string_view dict_id, std::string_view doc_id,
                              std::string_view flag) {
  O_Dict* dict = get_session_dict(session_id, dict_id);
  if (dict == nullptr || dict->Table_Info() == nullptr) return 0;
  const std::unique_ptr<O_Flds> key = dict->Key_Flds(doc_id);
  O_Flds data;
  data.Add_Text_Fld("POSTED", flag);
  return Update_Rows(session_id, dict->Table_Info()->Name(), key.get(), "", data);
}

// The documents' lines := posted into the voucher.
T_Result Mark_Module_Lines(std::string_view session_id, std::string_view source_module, std::string_view dict_id,
                           const T_Strings& docs, std::string_view jv_type, std::string_view trans_no) {
  // Stores the voucher's type and number, by which un-posting later finds the lines. The brackets
  // hold the OR list together, so the module and dictionary conditions apply to every document.
  // The list must not be empty; both callers of Post_Documents see to that.
  T_Strings sql = {"Update &GL_MODULE_JV_TBL", "Set POSTED =\"1\"", ",JVR_TYPE=" + Sql_Literal(jv_type),
                   ",TRANS_NO=" + Sql_Literal(trans_no), "Where SOURCE_MODULE=" + Sql_Literal(source_module),
                   "And DICT_ID=" + Sql_Literal(dict_id), "And ("};
  for (std::size_t i = 0; i < docs.size(); ++i)
    sql.push_back(std::string(i > 0 ? " OR " : "") + "DOC_ID =" + Sql_Literal(docs[i]));
  sql.push_back(")");
  return Exec_Sql(session_id, sql);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The class of module-document posting

TC_GL_MODULE_JVR::TC_GL_MODULE_JVR(std::string_view session_id, std::string_view source_module,
                                   std::string_view dict_id)
    : SOURCE_MODULE(source_module), MODULE_DICT_ID(dict_id), f_session_id(session_id) {}

// Takes the header values from the first waiting line of DOC_ID, which must be set before. Since
// only unposted lines are loaded, a document already posted gives CODE_NOT_EXIST like an unknown
// one.
T_Result TC_GL_MODULE_JVR::Load_Details() {
  O_Data_Table lines;
  const T_Result read = Load_Document(f_session_id, SOURCE_MODULE, MODULE_DICT_ID, DOC_ID, lines);
  if (read == -1225 || (read == 0 && lines.Rows_Count() == 0)) return CODE_NOT_EXIST;
  if (read != 0) return read;
  GL_Jvr_Type = Trim_Text(lines.Get_Cell_AsText("JVR_TYPE", 0));
  Trans_No = Trim_Text(lines.Get_Cell_AsText("TRANS_NO", 0));
  Trans_date = Trim_Text(lines.Get_Cell_AsText("TRANS_DATE", 0));
  REF_NO = Trim_Text(lines.Get_Cell_AsText("REF_NO", 0));
  const std::string posted = Trim_Text(lines.Get_Cell_AsText("POSTED", 0));
  Posted = posted.empty() ? '0' : posted[0];
  return 0;
}

T_Result TC_GL_MODULE_JVR::Post2GL_Jv(std::string_view jv_type, std::string_view date, T_Logic preview,
                                      T_Module_Optimize optimize) {
  return Post_Documents({DOC_ID}, jv_type, preview, optimize, date, "", "", false);
}

// An empty list is a success that writes nothing. The names arrive here as lname, aname but go on
// as aname, lname: keep the swap when changing either signature.
T_Result TC_GL_MODULE_JVR::Post2Optimize_GL_Jv(const T_Strings& docs, std::string_view jv_type, T_Logic preview,
                                               T_Module_Optimize optimize, std::string_view lname,
                                               std::string_view aname, std::string_view date) {
  if (docs.empty()) return 0;
  return Post_Documents(docs, jv_type, preview, optimize, date, aname, lname, true);
}

// Writes one voucher from the documents (all of one dictionary) inside one unit of work.
T_Result TC_GL_MODULE_JVR::Post_Documents(const T_Strings& docs, std::string_view jv_type, T_Logic preview,
                                          T_Module_Optimize optimize, std::string_view date, std::string_view aname,
                                          std::string_view lname, bool names_given) {
  const std::string& session_id = f_session_id;
  const std::string& source_module = SOURCE_MODULE;
  const std::string& dict_id = MODULE_DICT_ID;
  auto jv = O_Abs_Class::create_session_class<TC_GL_JVR>(nullptr, session_id, source_module);
  jv->Preview(preview);
  std::string type(Trim_Text(jv_type));
  std::string first_date;
  std::string first_ref;
  std::string doc_type, doc_no;
  bool any = false;
  for (const std::string& doc : docs) {
    O_Data_Table lines;
    if (const T_Result read = Load_Document(session_id, source_module, dict_id, doc, lines); read != 0)
      return read == -1225 ? GL_MSG_DOC_HAS_NO_JV : read;
    // An empty result is passed over; the posting fails below only when every document gave one.
    if (lines.Rows_Count() == 0) continue;
    // Each document must balance alone: one that is 10 too high in debit is refused even if the
    // next is 10 too high in credit.
    if (!Lines_Balance(session_id, lines)) return GL_MSG_JV_NOT_BALANCED;
    // Only the first document with lines gives the voucher its date and reference, and its type
    // when none was passed in, so the order of docs matters.
    if (!any) {
      first_date = Trim_Text(lines.Get_Cell_AsText("TRANS_DATE", 0));
      first_ref = Trim_Text(lines.Get_Cell_AsText("REF_NO", 0));
      doc_type = Trim_Text(lines.Get_Cell_AsText("DOC_TYPE", 0));
      doc_no = Trim_Text(lines.Get_Cell_AsText("DOC_NO", 0));
      if (type.empty()) type = Trim_Text(lines.Get_Cell_AsText("JVR_TYPE", 0));
    }
    any = true;
    if (const T_Result appended = Append_Lines(session_id, *jv, lines); appended != 0) return appended;
  }
  if (!any) return GL_MSG_DOC_HAS_NO_JV;
  if (!Is_Not_Empty_Value(type)) return GL_MSG_NO_JV;
  jv->Set_JVR_Type(type);
  jv->REF_NO->AsText(first_ref);
  std::string an(aname);
  std::string ln(lname);
  if (!names_given) {
    get_voucher_dict_names(session_id, dict_id, an, ln);
    an += " " + doc_type;
    ln += " " + doc_no;
  }
  jv->ANAME->AsText(an);
  jv->LNAME->AsText(ln);
  jv->TRANS_DATE->AsDate(Trim_Text(date).empty() ? first_date : std::string(date));
  jv->POSTED->AsText("1");
  // Runs once all documents have joined, so it works on the whole voucher and not on one document.
  switch (optimize) {
    case T_Module_Optimize::Debit: jv->OPTIMIZE_debit(); break;
    case T_Module_Optimize::Credit: jv->OPTIMIZE_credit(); break;
    case T_Module_Optimize::Both: jv->OPTIMIZE(); break;
    case T_Module_Optimize::None: break;
  }

  // Opened only after the reading and checking, so the returns above need no rollback.
  T_Session_Transaction work(session_id);
  if (!work.started()) return work.start_result();
  // The save comes first because the marks need the voucher's number, read from TRANS_NO
  // afterwards. A preview marks nothing: its documents stay waiting and can still be posted.
  T_Result result = jv->Save2Disk();
  if (result == 0 && preview != LOGIC_TRUE) {
    result = Mark_Module_Lines(session_id, source_module, dict_id, docs, type, Trim_Text(jv->TRANS_NO->AsText()));
    for (std::size_t i = 0; result == 0 && i < docs.size(); ++i)
      result = Mark_Source_Document(session_id, dict_id, docs[i], "1");
  }
  if (result != 0) {
    work.Rollback(result);
    return result;
  }
  result = static_cast<T_Result>(work.Commit());
  // The members change only once the commit succeeded, so a posting that was rolled back does not
  // leave its number in them.
  if (result == 0 && preview != LOGIC_TRUE) {
    GL_Jvr_Type = type;
    Trans_No = Trim_Text(jv->TRANS_NO->AsText());
    Trans_date = Trim_Text(jv->TRANS_DATE->AsText());
    Posted = '1';
  }
  return result;
}

// ---------------------------------------------------------------------------------------------
// The posting roads

T_Result Post_Module_Document(std::string_view session_id, std::string_view source_module, std::string_view jv_type,
                              T_Logic preview, T_Module_Optimize optimize, std::string_view date,
                              std::string_view doc_id, std::string_view dict_id, T_Module_Post_Result* posted) {
  TC_GL_MODULE_JVR document(session_id, source_module, dict_id);
  document.DOC_ID = std::string(doc_id);
  const T_Result result = document.Post2GL_Jv(jv_type, date, preview, optimize);
  // The caller may pass null for posted; on failure it is left untouched.
  if (result == 0 && posted != nullptr) {
    posted->jv_type = document.GL_Jvr_Type;
    posted->trans_no = document.Trans_No;
  }
  return result;
}

T_Result Post_Module_Document_List(std::string_view session_id, T_GL_POST_DOC_LIST& list,
                                   std::string_view default_jv_type, T_Logic preview, T_Module_Optimize optimize,
                                   std::string_view aname, std::string_view lname, std::string_view date,
                                   std::string_view source_module) {
  // Sorts the caller's own list, which stays sorted afterwards.
  list.Sort();
  T_Result first_failure = 0;
  for (int i = 0; i < list.Count();) {
    const T_GL_Post_Rec& head = list.Get_Node(i);
    T_Strings docs;
    int j = i;
    // Takes the run of entries with the same dictionary and type: INV/S1, INV/S1, INV/S2 gives two
    // vouchers, the first from two documents.
    for (; j < list.Count() && list.Get_Node(j).Dict_Id == head.Dict_Id && list.Get_Node(j).JV_Type == head.JV_Type;
         ++j)
      docs.push_back(list.Get_Node(j).Doc_Id);
    // If the default is blank too, Post_Documents falls back to the type on the documents' lines.
    const std::string type = Trim_Text(head.JV_Type).empty() ? std::string(default_jv_type) : head.JV_Type;
    TC_GL_MODULE_JVR run(session_id, source_module, head.Dict_Id);
    // Each group is its own unit of work and a failure does not stop the next, so a code other
    // than 0 can come with vouchers already written. Only the first failure is returned.
    const T_Result result = run.Post2Optimize_GL_Jv(docs, type, preview, optimize, lname, aname, date);
    if (result != 0 && first_failure == 0) first_failure = result;
    i = j;
  }
  return first_failure;
}

T_Result UnPost_Module_Documents(std::string_view session_id, std::string_view source_module,
                                 std::string_view dict_id, std::string_view from_date, std::string_view to_date) {
  // One row for each voucher and dictionary, however many lines it has. Both dates are included,
  // and a blank one leaves that side open.
  T_Strings sql = {"Select DICT_ID,JVR_TYPE,TRANS_NO", "From &GL_MODULE_JV_TBL", "Where POSTED=\"1\"",
                   "And SOURCE_MODULE = " + Sql_Literal(source_module)};
  if (!Trim_Text(from_date).empty()) sql.push_back("And TRANS_DATE >= " + Sql_Literal(from_date));
  if (!Trim_Text(to_date).empty()) sql.push_back("And TRANS_DATE <= " + Sql_Literal(to_date));
  if (!Trim_Text(dict_id).empty()) sql.push_back("And DICT_ID = " + Sql_Literal(dict_id));
  sql.push_back("Group By DICT_ID,JVR_TYPE,TRANS_NO");
  sql.push_back("Order By DICT_ID,JVR_TYPE,TRANS_NO");
  O_Data_Table vouchers;
  if (const T_Result read = Open_Sql_Into_Data_Table(session_id, sql, vouchers); read != 0) return read;
  const std::string open_start = First_Open_Start(session_id, "GL");
  for (int v = 0; v < vouchers.Rows_Count(); ++v) {
    const std::string dict = Trim_Text(vouchers.Get_Cell_AsText("DICT_ID", v));
    const std::string type = Trim_Text(vouchers.Get_Cell_AsText("JVR_TYPE", v));
    const std::string number = Trim_Text(vouchers.Get_Cell_AsText("TRANS_NO", v));
    O_Flds key;
    key.Add_Text_Fld("JVR_TYPE", type);
    key.Add_Text_Fld("TRANS_NO", number);
    O_Flds header;
    // A missing header (-1225) is no error: the waiting lines that name the lost voucher are still
    // freed. Another failure ends the run.
    const T_Result found = Read_Rec(session_id, JVR_HEADER_TBL, &key, "", &header);
    if (found != 0 && found != -1225) return found;
    // The guards of bulk un-posting: a consolidated voucher, or one dated before the first open
    // period, stays as it is (and so do its documents).
    if (found == 0) {
      if (Trim_Text(header.get_text("CONSLD")) == "1") continue;
      // Dates are compared as text, so both must come in one form that sorts by date.
      if (!open_start.empty() && Trim_Text(header.get_text("TRANS_DATE")) < open_start) continue;
    }
    // Collected before the reset below, which clears the TRANS_NO this query looks for.
    O_Data_Table docs;
    const T_Strings doc_sql = {"Select DOC_ID", "From &GL_MODULE_JV_TBL", "Where JVR_TYPE=" + Sql_Literal(type),
                               "And TRANS_NO=" + Sql_Literal(number), "And DICT_ID=" + Sql_Literal(dict),
                               "GROUP BY DOC_ID", "Order BY DOC_ID"};
    if (const T_Result read = Open_Sql_Into_Data_Table(session_id, doc_sql, docs); read != 0) return read;

    // One unit of work for each voucher: when a later one fails, those before it stay un-posted.
    T_Session_Transaction work(session_id);
    if (!work.started()) return work.start_result();
    // The lines are deleted explicitly because an engine without the triggers would not take them
    // with the header.
    T_Result result = Delete_Rows(session_id, TRANSACTION_TBL, &key, "");
    if (result == 0) result = Delete_Rows(session_id, JVR_HEADER_TBL, &key, "");
    if (result == 0) {
      // JVR_TYPE stays on the lines, so posting them again without a type falls back to it; the
      // flag "0" lets Load_Document find them.
      T_Strings reset = {"Update &GL_MODULE_JV_TBL", " Set POSTED = \"0\"", "     ,TRANS_NO = \"\"",
                         "Where DICT_ID =" + Sql_Literal(dict), "And JVR_TYPE=" + Sql_Literal(type),
                         "And TRANS_NO=" + Sql_Literal(number)};
      result = Exec_Sql(session_id, reset);
    }
    for (int d = 0; result == 0 && d < docs.Rows_Count(); ++d)
      result = Mark_Source_Document(session_id, dict, Trim_Text(docs.Get_Cell_AsText("DOC_ID", d)), "0");
    if (result != 0) {
      work.Rollback(result);
      return result;
    }
    if (const T_Result committed = static_cast<T_Result>(work.Commit()); committed != 0) return committed;
  }
  return 0;
}

}  // namespace zyl
