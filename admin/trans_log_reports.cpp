/*
 * Reads, counts and removes transaction log rows, and wraps these jobs in forms. The services
 * build their SQL from plain criteria and touch no controls. A criteria form turns its controls
 * into criteria; its report form loads f_rows in Before_Event, restarts f_feed and prints the row
 * that f_feed stands on. Group headings rely on the order of the query, so sorting and grouping
 * must change together. Forms are built in a set order: declared controls, date range,
 * Register_Controls, then the handlers that find controls by id.
 */
#include "admin/trans_log_reports.h"

#include <algorithm>

#include "admin/admin_report_parts.h"
#include "admin/security_admin.h"
#include "controls/combo_box.h"
#include "controls/data_control.h"
#include "controls/date_combo.h"
#include "database/query.h"
#include "database/records.h"
#include "database/sessions.h"
#include "database/sql_text.h"
#include "dictionary/admin_rights.h"
#include "dictionary/audit_log.h"
#include "dictionary/basic_class.h"
#include "dictionary/code_lookups.h"
#include "dictionary/companies.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "dictionary/system_services.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/form_registry.h"
#include "forms/toolbars.h"
#include "foundation/basic_session.h"
#include "foundation/globals.h"
#include "foundation/message_box.h"
#include "foundation/text.h"
#include "reporting/model/report_bands.h"
#include "reporting/model/report_items.h"

namespace zyl {

// Ties a tick box to the operation code stored in the log. The ids must match the check boxes in
// Log_Decl, since Init_Ctrl and Criteria find the boxes by them. The codes are compared as text,
// so the zero in "01" matters.
const T_Trans_Log_Kind kTrans_Log_Kinds[8] = {
    {"INCLUDE_ADD", "10", "إضافة", "Add"},           {"INCLUDE_MODIFY", "11", "تعديل", "Modify"},
    {"INCLUDE_DELETE", "15", "حذف", "Delete"},       {"INCLUDE_PRINT", "18", "طباعة", "Print"},
    {"INCLUDE_PROCESS", "16", "إجراء عملية", "Process"}, {"INCLUDE_LOGIN", "01", "دخول", "Login"},
    {"INCLUDE_LOGOUT", "05", "خروج", "Logout"},      {"INCLUDE_ILLEGAL_LOGIN", "02", "محاولة دخول", "Trying Login"},
};

namespace {

using enum T_Decl_Kind;

constexpr const char* kLog_A = "طباعة حركة المستخدمين";
constexpr const char* kLog_L = "Printing Transaction Log ";
constexpr const char* kSum_A = "تقرير ملخص حركة المستخدمين";
constexpr const char* kSum_L = "Trans Log Summary Rep.";
constexpr const char* kDel_A = "حذف حركة المستخدمين";
// Description shown for the log row that a removal writes about itself, whose DICT_ID stands for
// the log and not for a dictionary entry.
constexpr const char* kLog_Obj_A = "حركة المستخدمين";
constexpr const char* kLog_Obj_L = "Transaction Log";
constexpr const char* kDel_L = "Delete Transaction Log ";

// Static, because placed controls hold on to their declarations and these must outlive the form.
// FROM_ID and TO_ID name no dictionary here; DICTChangeValue binds them to the one chosen at run
// time.
const T_Form_Decl& Log_Decl() {
  static const T_Form_Decl decl{
      .Id = "Q_SYS_TRANS_LOG",
      .ACaption = kLog_A,
      .LCaption = kLog_L,
      .Width = 640,
      .Columns = 2,
      .Caption_Width = 100,
      .Ctrls = {
          {.Id = "FROM_USER", .Kind = dkCode, .Dict_Fld = "S_USER", .ACaption = "من مستخدم", .LCaption = "From User"},
          {.Id = "TO_USER", .Kind = dkCode, .Dict_Fld = "S_USER", .ACaption = "إلى مستخدم", .LCaption = "To User",
           .Col = 1},
          {.Id = "FROM_USER_NAME", .ACaption = "الإسم", .LCaption = "Name", .Row = 1},
          {.Id = "TO_USER_NAME", .ACaption = "الإسم", .LCaption = "Name", .Row = 1, .Col = 1},
          // rows 2 and 3: the date range
          {.Id = "INCLUDE_ADD", .Kind = dkCheck, .ACaption = "إضافة", .LCaption = "Add", .Row = 4},
          {.Id = "INCLUDE_MODIFY", .Kind = dkCheck, .ACaption = "تعديل", .LCaption = "Modify", .Row = 4, .Col = 1},
          {.Id = "INCLUDE_DELETE", .Kind = dkCheck, .ACaption = "حذف", .LCaption = "Delete", .Row = 5},
          {.Id = "INCLUDE_PRINT", .Kind = dkCheck, .ACaption = "طباعة", .LCaption = "Print", .Row = 5, .Col = 1},
          {.Id = "INCLUDE_PROCESS", .Kind = dkCheck, .ACaption = "إجراء عملية", .LCaption = "Process", .Row = 6},
          {.Id = "INCLUDE_LOGIN", .Kind = dkCheck, .ACaption = "دخول", .LCaption = "Login", .Row = 6, .Col = 1},
          {.Id = "INCLUDE_LOGOUT", .Kind = dkCheck, .ACaption = "خروج", .LCaption = "Logout", .Row = 7},
          {.Id = "INCLUDE_ILLEGAL_LOGIN", .Kind = dkCheck, .ACaption = "محاولة دخول", .LCaption = "Trying Login",
           .Row = 7, .Col = 1},
          {.Id = "ALL_MODULES", .Kind = dkCheck, .ACaption = "كل البرامج", .LCaption = "All Modules", .Row = 8},
          {.Id = "DICT", .Kind = dkCombo, .ACaption = "الرقم", .LCaption = "Object", .Row = 9},
          {.Id = "FROM_ID", .Kind = dkCode, .ACaption = "من", .LCaption = "From", .Row = 10},
          {.Id = "TO_ID", .Kind = dkCode, .ACaption = "إلى", .LCaption = "To", .Row = 10, .Col = 1},
      }};
  return decl;
}

// The boxes start at row 2 because the constructor asks Place_Date_Range for row 0, which fills
// rows 0 and 1. A box moved up would lie over the dates.
const T_Form_Decl& Summary_Decl() {
  static const T_Form_Decl decl{
      .Id = "Q_TRANS_Log_SUMMARY",
      .ACaption = kSum_A,
      .LCaption = kSum_L,
      .Width = 640,
      .Columns = 2,
      .Caption_Width = 100,
      .Ctrls = {
          // rows 0 and 1: the date range
          {.Id = "ALL_MODULES", .Kind = dkCheck, .ACaption = "كل البرامج", .LCaption = "All Modules", .Row = 2},
          {.Id = "GROUP_BY_MODULE", .Kind = dkCheck, .ACaption = "مجمع على البرنامج", .LCaption = "Grouped by Module",
           .Row = 3},
          {.Id = "GROUP_BY_USER", .Kind = dkCheck, .ACaption = "مجمع على المستخدم", .LCaption = "Grouped by User",
           .Row = 3, .Col = 1},
      }};
  return decl;
}

// Declares rows 0 and 1 only. The dates follow in rows 2 and 3, and the constructor sets the
// window's height to make room for them.
const T_Form_Decl& Remove_Decl() {
  static const T_Form_Decl decl{
      .Id = "P_SYS_TRANS_LOG_REMOVE",
      .ACaption = kDel_A,
      .LCaption = kDel_L,
      .Width = 640,
      .Columns = 2,
      .Caption_Width = 100,
      .Ctrls = {
          {.Id = "FROM_USER", .Kind = dkCode, .Dict_Fld = "S_USER", .ACaption = "من مستخدم", .LCaption = "From User"},
          {.Id = "TO_USER", .Kind = dkCode, .Dict_Fld = "S_USER", .ACaption = "إلى مستخدم", .LCaption = "To User",
           .Col = 1},
          {.Id = "FROM_USER_NAME", .ACaption = "الإسم", .LCaption = "Name", .Row = 1},
          {.Id = "TO_USER_NAME", .ACaption = "الإسم", .LCaption = "Name", .Row = 1, .Col = 1},
          // rows 2 and 3: the date range
      }};
  return decl;
}

// The date combo and the two dates at rows `row` and `row` + 1 of a form laid out like `like`.
void Place_Date_Range(O_Form& form, const T_Form_Decl& like, int row) {
  // These three are static for the sake of the controls made below, which keep pointers to them
  // after this function has returned.
  static const T_Ctrl_Decl kCombo{.Id = "O_Date_Combo1", .Kind = dkCombo, .ACaption = "نوع التاريخ",
                                  .LCaption = "Date Type"};
  static const T_Ctrl_Decl kFrom{.Id = "FROM_DATE", .Kind = dkDate, .ACaption = "من تاريخ", .LCaption = "From Date"};
  static const T_Ctrl_Decl kTo{.Id = "TO_DATE", .Kind = dkDate, .ACaption = "إلـى تاريـخ", .LCaption = "To Date"};
  // A throwaway declaration that borrows the measures of `like`, so the date controls line up with
  // the columns and captions already on the form.
  T_Form_Decl decl{.Id = like.Id, .Width = like.Width, .Columns = like.Columns, .Row_Height = like.Row_Height,
                   .Caption_Width = like.Caption_Width};
  // The rows are set on copies. Writing them into the shared statics would carry one form's
  // position over to the next: the log form starts at row 2, the summary at row 0.
  T_Ctrl_Decl combo = kCombo, from = kFrom, to = kTo;
  combo.Row = row;
  from.Row = to.Row = row + 1;
  to.Col = 1;
  decl.Ctrls = {combo, from, to};
  const T_Form_Layout layout = Layout_Form_Decl(decl, O_Custom_Bar::kHeight);
  auto* range = new O_Date_Combo(&form);
  O_Date_Range_Edit* dates[2] = {new O_Date_Range_Edit(&form), new O_Date_Range_Edit(&form)};
  const T_Ctrl_Decl* decls[3] = {&kCombo, &kFrom, &kTo};
  O_Control* made[3] = {range, dates[0], dates[1]};
  for (int i = 0; i < 3; ++i) {
    // One index serves the layout, the declarations and the controls, so combo, from date and to
    // date must stand in the same order in all of them.
    T_Placed place = layout.Ctrls[static_cast<std::size_t>(i)];
    place.Decl = decls[i];  // the placed copy is local: the control keeps the lasting declaration
    Place_Decl_Edit(*made[i], form, place);
    made[i]->Fld_Name(std::string(decls[i]->Id));
  }
  range->FromDateEdit(dates[0]);
  range->ToDateEdit(dates[1]);
}

// A user box's name into its name display, in the form's language.
void Show_User_Name(O_Form& form, O_Control& code, std::string_view name_id) {
  // Both names start empty, so an empty code clears the display instead of leaving the previous
  // user's name beside it.
  std::string aname, lname;
  if (!Trim_Text(code.AsText()).empty()) get_code_names(form.session_id(), "S_USER", code.AsText(), aname, lname);
  if (O_Control* name = Form_Ctrl(form, name_id)) name->AsText(form.Language() == T_Language::ARABIC ? aname : lname);
}

// The first and the last user of the installation.
void User_Ends(std::string_view session_id, std::string& first, std::string& last) {
  // Emptied first, so a failed query leaves no old ends behind. Add_Range later takes an empty end
  // as no limit.
  first.clear();
  last.clear();
  O_Query q;
  q.Name = "User_Ends";
  // The ids are text and are ordered as text: U10 comes before U9, so the last user is not the one
  // with the highest number.
  q.SQL = {"Select Min(A.USER_ID) As FIRST_USER,Max(A.USER_ID) As LAST_USER", "From &S_USER_TBL A",
           "Where A.OBJ_TYPE = \"U\""};
  if (q.Open_Query(session_id) != 0) return;
  first = q.AsText_trim("FIRST_USER");
  last = q.AsText_trim("LAST_USER");
}

// Empty users take the first and the last user; names follow.
void Fill_User_Range(O_Form& form) {
  std::string first, last;
  User_Ends(form.session_id(), first, last);
  // One query serves both boxes. A typed user is kept, and the name is refreshed in either case,
  // since the code may have been filled just now.
  for (const bool from : {true, false})
    if (O_Control* c = Form_Ctrl(form, from ? "FROM_USER" : "TO_USER")) {
      if (Trim_Text(c->AsText()).empty()) c->AsText(from ? first : last);
      Show_User_Name(form, *c, from ? "FROM_USER_NAME" : "TO_USER_NAME");
    }
}

// Adds each end on its own, so a blank side stays open: a first value with a blank last one gives
// a single >= condition, and two blanks give none. Values pass through Sql_Literal, but the column
// name goes into the SQL as it stands and must therefore come from the code, not from input.
void Add_Range(T_Strings& sql, const std::string& column, std::string_view from, std::string_view to) {
  if (!Trim_Text(from).empty()) sql.push_back("And " + column + " >= " + Sql_Literal(Trim_Text(from)));
  if (!Trim_Text(to).empty()) sql.push_back("And " + column + " <= " + Sql_Literal(Trim_Text(to)));
}

// The user range: an empty end takes the first or the last user, a typed one must exist; names follow.
void Bind_User_Range(O_Form& form) {
  for (const bool first : {true, false}) {
    auto* c = dynamic_cast<O_MedControl*>(Form_Ctrl(form, first ? "FROM_USER" : "TO_USER"));
    if (c == nullptr) continue;
    // `first` is captured by value because the loop variable is gone when the handler runs. The
    // form is captured by reference, which holds because the control sits on that same form.
    c->OnValidate = [&form, first](O_Control& code, T_Logic& ok) {
      ok = LOGIC_TRUE;
      if (Trim_Text(code.AsText()).empty()) {
        std::string from, to;
        User_Ends(form.session_id(), from, to);
        code.AsText(first ? from : to);
      } else {
        std::string aname, lname;
        if (get_code_names(form.session_id(), "S_USER", code.AsText(), aname, lname) != 0)
          ok = form.Execute_Error(CODE_NOT_EXIST);
      }
      // Runs for filled, accepted and refused codes alike, so the name display follows the code
      // whatever the outcome.
      Show_User_Name(form, code, first ? "FROM_USER_NAME" : "TO_USER_NAME");
    };
  }
  for (const char* id : {"FROM_USER_NAME", "TO_USER_NAME"})
    if (O_Control* c = Form_Ctrl(form, id)) c->set_enabled(false);
}

// Gives something printable in every case: without the module in the session, or without a name in
// the asked language, the id itself is returned.
std::string Module_Name_Of(std::string_view session_id, const std::string& module_id, T_Language language) {
  const O_Module* m = get_session_module(session_id, module_id);
  if (m == nullptr) return module_id;
  const std::string name = language == T_Language::ARABIC ? m->Module_Name().AText() : m->Module_Name().LText();
  return name.empty() ? module_id : name;
}

// The date type starts on "Custom date": the dates stay as they are.
void Start_Date_Type(O_Form& form) {
  // An index of 0 or more means a type is already chosen, and starting the form again leaves that
  // choice alone.
  if (auto* range = dynamic_cast<O_Date_Combo*>(Form_Ctrl(form, "O_Date_Combo1")); range && range->Selected_Item() < 0)
    range->Selected_Item(0);
}

// Owner for forms opened without one, and the module filter of the summary. "GL" stands in when
// the program has set no main module.
std::string Main_Module() {
  return O_Main_Data().main_module_id.empty() ? std::string("GL") : O_Main_Data().main_module_id;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Services

T_Result Read_Trans_Log(std::string_view session_id, const T_Trans_Log_Criteria& c, std::vector<T_Trans_Log_Row>& rows) {
  // Emptied before anything can fail, so a caller that goes on after an error sees no rows of an
  // earlier run.
  rows.clear();
  O_Query q;
  q.Name = "Trans_Log_Query";
  // The condition that is true for each row lets every later one begin with And, whichever of them
  // are present.
  q.SQL = {"Select A.*", "From &S_TRANS_LOG_TBL A", "Where 1 = 1"};
  Add_Range(q.SQL, "A.USER_ID", c.from_user, c.to_user);
  Add_Range(q.SQL, "A.ADD_DATE", c.from_date, c.to_date);
  // The code range counts only together with a dictionary, because the same code can occur in
  // several of them. Without a dictionary the two ends are ignored.
  if (!Trim_Text(c.dict_id).empty()) {
    q.SQL.push_back("And A.DICT_ID = " + Sql_Literal(Trim_Text(c.dict_id)));
    Add_Range(q.SQL, "A.DICT_VAL", c.from_id, c.to_id);
  }
  if (!Trim_Text(c.module_id).empty()) q.SQL.push_back("And A.MODULE_ID = " + Sql_Literal(Trim_Text(c.module_id)));
  // Operations are excluded, not selected: with Add and Print unticked the query drops 10 and 18.
  // A code outside kTrans_Log_Kinds has no box and therefore stays in the report.
  for (const std::string& op : c.left_out_ops) q.SQL.push_back("And A.OP_TYPE <> " + Sql_Literal(op));
  // The user comes first because the detailed report breaks on the user id. With another leading
  // column the same user would get several headings.
  q.SQL.push_back("Order By A.USER_ID,A.ADD_DATE,A.ADD_TIME");
  // Finding nothing counts as success with an empty list; other results are passed on as failures.
  if (const T_Result r = q.Open_Query(session_id); r != 0) return r == DATA_NOT_EXIST ? 0 : r;
  for (q.First(); !q.Eof(); q.Next()) {
    // An operation the program names prints under its name of today: rows written by an older
    // version keep whatever spelling it stored ("Change Password Successfull").
    std::string op_aname = q.AsText_trim("OP_ANAME"), op_lname = q.AsText_trim("OP_LNAME");
    std::string named_a, named_l;
    const std::string op = q.AsText_trim("OP_TYPE");
    // Guards std::stoi, which throws on text without digits and on values too large for an int.
    // "01" passes and becomes 1; an empty code, "A1" or one of five characters keeps its stored
    // names.
    const bool numbered = !op.empty() && op.size() <= 4 && std::all_of(op.begin(), op.end(), [](char c) {
      return c >= '0' && c <= '9';
    });
    if (numbered) trans_log_op_names(std::stoi(op), named_a, named_l);
    // The Latin name decides for both languages, so a row shows either the current pair or the
    // stored pair and not a mix.
    if (!named_l.empty()) {
      op_aname = named_a;
      op_lname = named_l;
    }
    // Filled by position, so the values must follow the member order of T_Trans_Log_Row. The
    // members seen here are strings, and the compiler would not notice two of them swapped.
    rows.push_back({q.AsText_trim("USER_ID"), q.AsText_trim("MODULE_ID"), q.AsText_trim("ADD_DATE"),
                    q.AsText_trim("ADD_TIME"), q.AsText_trim("OP_TYPE"), op_aname, op_lname,
                    q.AsText_trim("FORM_ANAME"), q.AsText_trim("FORM_LNAME"), q.AsText_trim("DICT_ID"),
                    q.AsText_trim("DICT_VAL"), q.AsText_trim("DICT_VAL_TYPE"), q.AsText_trim("LNAME")});
  }
  return 0;
}

// Gives one row for each module and user. The join leaves out log rows whose user is not in the
// user table with type U. A user with nothing but other operations, such as logouts (05), still
// gets a row, with all five counts at 0.
T_Result Read_Trans_Log_Summary(std::string_view session_id, std::string_view from_date, std::string_view to_date,
                                std::string_view module_id, bool by_user, std::vector<T_Trans_Log_Count_Row>& rows) {
  rows.clear();
  // Builds one conditional sum. Three log rows with the codes 10, 10 and 15 add 1, 1 and 0 for op
  // "10", which makes 2; the same rows give 1 for "15". One pass over the log thus yields all five
  // counts.
  const auto count = [](const char* op, const char* as) {
    return std::string(",Sum(Case When A.OP_TYPE = ") + Sql_Literal(op) + " Then 1 Else 0 End) As " + as;
  };
  O_Query q;
  q.Name = "Reo_query";
  // The names go through MAX because SQL wants each selected column either grouped or aggregated,
  // and the grouping is by the two ids alone.
  q.SQL = {"Select A.MODULE_ID,A.USER_ID,MAX(USR.ANAME) As USER_ANAME,MAX(USR.LNAME) As USER_LNAME",
           count("01", "LOG_COUNT"),
           count("10", "ADD_COUNT"),
           count("11", "MODIFY_COUNT"),
           count("15", "DELETE_COUNT"),
           count("18", "PRINT_COUNT"),
           "From &S_TRANS_LOG_TBL A,&S_USER_TBL USR",
           "Where A.USER_ID = USR.USER_ID",
           "And USR.OBJ_TYPE = \"U\""};
  Add_Range(q.SQL, "A.ADD_DATE", from_date, to_date);
  if (!Trim_Text(module_id).empty()) q.SQL.push_back("And A.MODULE_ID = " + Sql_Literal(Trim_Text(module_id)));
  q.SQL.push_back("Group By A.MODULE_ID,A.USER_ID");
  // The grouped id has to lead the sort, or a group's rows would not lie together and its heading
  // would repeat.
  q.SQL.push_back(by_user ? "Order By A.USER_ID,A.MODULE_ID" : "Order By A.MODULE_ID,A.USER_ID");
  if (const T_Result r = q.Open_Query(session_id); r != 0) return r == DATA_NOT_EXIST ? 0 : r;
  const auto number = [&q](const char* name) { return static_cast<long long>(q.AsNum(name)); };
  for (q.First(); !q.Eof(); q.Next())
    rows.push_back({q.AsText_trim("MODULE_ID"), q.AsText_trim("USER_ID"), q.AsText_trim("USER_ANAME"),
                    q.AsText_trim("USER_LNAME"), number("LOG_COUNT"), number("ADD_COUNT"), number("MODIFY_COUNT"),
                    number("DELETE_COUNT"), number("PRINT_COUNT")});
  return 0;
}

T_Result Remove_Trans_Log(std::string_view session_id, std::string_view module_id, std::string_view from_user,
                          std::string_view to_user, std::string_view from_date, std::string_view to_date,
                          long long& deleted) {
  deleted = 0;
  // The audit log is the administrators' record of everybody, module super users included: only an
  // administrator removes from it, and only his company's rows.
  if (const T_Result refused = check_admin_right(session_id, T_Admin_Need::Administrator); refused != 0)
    return refused;
  // The company condition is fixed here from the session, not taken from the caller. Columns carry
  // no alias because the count and the deletion share these lines.
  T_Strings where = {"Where 1 = 1", "And COMP_ID = " + Sql_Literal(get_session_comp_id(session_id))};
  Add_Range(where, "USER_ID", from_user, to_user);
  Add_Range(where, "ADD_DATE", from_date, to_date);
  // Deleting takes the bare condition, so the leading "Where 1 = 1" is skipped and a plain "1 = 1"
  // begins the text. Both statements then carry the same limits, and the number reported fits the
  // rows that are chosen.
  std::string condition = "1 = 1";
  for (std::size_t i = 1; i < where.size(); ++i) condition += " " + where[i];
  // Count, deletion and trace form one unit of work. A failure in one of them rolls back the
  // others, so no rows vanish without a trace.
  T_Session_Transaction work(session_id);
  if (!work.started()) return work.start_result();
  O_Query q;
  q.Name = "Trans_Log_Count";
  q.SQL = {"Select Count(*) As CNT", "From &S_TRANS_LOG_TBL A"};
  q.SQL.insert(q.SQL.end(), where.begin(), where.end());
  T_Result result = q.Open_Query(session_id);
  // Read while the query is open, since the next statement closes it.
  if (result == 0) deleted = static_cast<long long>(q.AsNum("CNT"));
  q.Close();
  if (result == DATA_NOT_EXIST) result = 0;
  // With nothing to remove the deletion is skipped, yet the trace below is still written, with a
  // count of 0.
  if (result == 0 && deleted > 0) result = Delete_Recs_Where(session_id, "S_TRANS_LOG_TBL", condition);
  if (result == 0) {
    // The removal leaves its own trace: who (the row's user), how many rows went (its code) and the
    // ranges (its form name), short enough to be read in the log report's cell.
    const auto range = [](std::string_view from, std::string_view to) {
      return (Trim_Text(from).empty() ? std::string("*") : Trim_Text(from)) + "-" +
             (Trim_Text(to).empty() ? std::string("*") : Trim_Text(to));
    };
    const auto dates = [](std::string_view from, std::string_view to) {
      return (Trim_Text(from).empty() ? std::string("*") : Trim_Text(from)) + "/" +
             (Trim_Text(to).empty() ? std::string("*") : Trim_Text(to));
    };
    const std::string count = std::to_string(deleted);
    // Written after the deletion on purpose: a trace written before it could fall inside the
    // ranges being removed and go with them.
    T_Log_Row row;
    add_trans_log_op(TRANS_LOG_PROCESS, row);
    row.Add_Text_Fld("FORM_ANAME", range(from_user, to_user) + "، " + dates(from_date, to_date));
    row.Add_Text_Fld("FORM_LNAME", range(from_user, to_user) + ", " + dates(from_date, to_date));
    row.Add_Text_Fld("DICT_ID", TRANS_LOG_TBL);
    row.Add_Text_Fld("DICT_VAL", count);
    result = write_trans_log(session_id, module_id, row);
  }
  // A refused trace ends here too and takes the deletion back. The count returns to 0 because no
  // row has gone.
  if (result != 0) {
    deleted = 0;
    work.Rollback(result);
    return result;
  }
  return work.Commit();
}

// ---------------------------------------------------------------------------------------------
// The detailed report's criteria form

TQ_SYS_TRANS_LOG::TQ_SYS_TRANS_LOG(platform::Component* owner) : O_RQForm(owner) {
  auto* prop = new O_RQFrmProp(this);
  prop->Id("Q_SYS_TRANS_LOG");
  prop->ROForm_Id("R_SYS_TRANS_LOG");
  prop->Caption().Assign(kLog_A, kLog_L);
  prop->OnStartForm = [this](platform::Component*) { O_RQFrmProp1StartForm(); };
  // Order matters: the declared controls leave rows 2 and 3 free, the date range fills them, and
  // Register_Controls runs when all of them exist. The handlers bound afterwards look the controls
  // up by id.
  Build_Form_Decl(*this, Log_Decl(), O_Custom_Bar::kHeight);
  Place_Date_Range(*this, Log_Decl(), 2);
  Register_Controls();
  Bind_User_Range(*this);
  if (auto* d = dynamic_cast<O_MedControl*>(Form_Ctrl(*this, "DICT")))
    d->OnChangeValue = [this](O_Control&) { DICTChangeValue(); };
  // A typed code of the chosen dictionary must exist; an empty end does not limit.
  for (const bool first : {true, false})
    if (auto* c = dynamic_cast<O_MedControl*>(Form_Ctrl(*this, first ? "FROM_ID" : "TO_ID")))
      c->OnValidate = [this, first](O_Control& code, T_Logic& ok) {
        ok = Trim_Text(code.AsText()).empty() || code.Dict_ID().empty()
                 ? LOGIC_TRUE
                 : Execute_Error(first ? Valid_first_Id(code, LOGIC_TRUE) : Valid_last_Id(code, LOGIC_TRUE));
      };
  Init_Ctrl();
}

void TQ_SYS_TRANS_LOG::Set_Form_Defaults() {
  // The base class sets its defaults first; an owner module that is then still missing becomes the
  // main module. Criteria needs one for the case that "ALL_MODULES" is not ticked.
  O_RQForm::Set_Form_Defaults();
  if (form_data().owner_module_id.empty()) form_data().owner_module_id = Main_Module();
}

// Ticks everything, so the report begins without a limit on operation or module. It runs in the
// constructor and again at each start, which resets ticks the user has changed.
void TQ_SYS_TRANS_LOG::Init_Ctrl() {
  for (const T_Trans_Log_Kind& k : kTrans_Log_Kinds)
    if (O_Control* c = Form_Ctrl(*this, k.ctrl_id)) c->AsLogic(LOGIC_TRUE);
  if (O_Control* c = Form_Ctrl(*this, "ALL_MODULES")) c->AsLogic(LOGIC_TRUE);
}

// The dictionary list is filled here and not in the constructor because it depends on the session
// and on the owner module.
void TQ_SYS_TRANS_LOG::O_RQFrmProp1StartForm() {
  Init_Ctrl();
  Start_Date_Type(*this);
  Fill_Log_Dicts();
  Fill_User_Range(*this);
}

void TQ_SYS_TRANS_LOG::Fill_Log_Dicts() {
  // Runs parallel to the combo, with the empty id at index 0 for "All". A null entry is skipped
  // before either list grows, so the indexes stay equal.
  f_dict_ids = {""};
  auto* box = dynamic_cast<O_ComboBox*>(Form_Ctrl(*this, "DICT"));
  if (box == nullptr) return;
  box->Items_Count(0);
  box->Add_Item("", "", "للكل ", "All");
  O_Dict_Copy_List dicts;
  collect_visible_dicts(session_id(), dicts, Owner_Module_Id(), {T_Dict_Status::dtBasic, T_Dict_Status::dtVoucher},
                        get_session_comp_id(session_id()));
  for (int i = 0; i < dicts.count(); ++i) {
    const O_Dict* d = dicts.Get_Item(i);
    if (d == nullptr) continue;
    f_dict_ids.push_back(d->Id());
    box->Add_Item(d->Id(), d->Id(), d->Obj_Name.AText(), d->Obj_Name.LText());
  }
  box->Selected_Item(0);
  // Called outright, so the two code boxes match the "All" entry whether or not setting the
  // selection raises the change event.
  DICTChangeValue();
}

// Rebinds both code boxes to the chosen dictionary. The id is read back from the combo's item
// text, where Fill_Log_Dicts put it. "All" has an empty id, which leaves the boxes cleared and
// disabled.
void TQ_SYS_TRANS_LOG::DICTChangeValue() {
  auto* box = dynamic_cast<O_ComboBox*>(Form_Ctrl(*this, "DICT"));
  const int i = box == nullptr ? -1 : box->Selected_Item();
  const std::string dict_id = i >= 0 ? box->get_buffer_atext(i) : std::string();
  for (const char* id : {"FROM_ID", "TO_ID"})
    if (O_Control* c = Form_Ctrl(*this, id)) {
      // Caption and value belong to the previous dictionary and are dropped. The value is cleared
      // after the load, so nothing the load puts there remains, and the language is applied last,
      // when the caption is final.
      c->Caption().Assign("", "");
      c->Dict_ID(dict_id);
      if (!dict_id.empty()) c->force_Load_From_Dict();
      c->AsText("");
      c->set_enabled(!dict_id.empty());
      c->Language(Language());
    }
}

// Translates the controls into plain criteria. Texts are passed as they stand, since the reading
// service trims them and takes blanks as open ends.
T_Trans_Log_Criteria TQ_SYS_TRANS_LOG::Criteria() const {
  T_Trans_Log_Criteria c;
  c.from_user = Form_Ctrl_Text(*this, "FROM_USER");
  c.to_user = Form_Ctrl_Text(*this, "TO_USER");
  c.from_date = Form_Ctrl_Text(*this, "FROM_DATE");
  c.to_date = Form_Ctrl_Text(*this, "TO_DATE");
  for (const T_Trans_Log_Kind& k : kTrans_Log_Kinds)
    if (!Form_Ctrl_Ticked(*this, k.ctrl_id)) c.left_out_ops.push_back(k.op_type);
  if (!Form_Ctrl_Ticked(*this, "ALL_MODULES")) c.module_id = Owner_Module_Id();
  auto* box = dynamic_cast<O_ComboBox*>(Form_Ctrl(*this, "DICT"));
  // Index 0 is "All" and a negative index means no selection; both leave the dictionary and its
  // range empty.
  if (box != nullptr && box->Selected_Item() > 0) {
    c.dict_id = box->get_buffer_atext(box->Selected_Item());
    c.from_id = Form_Ctrl_Text(*this, "FROM_ID");
    c.to_id = Form_Ctrl_Text(*this, "TO_ID");
  }
  return c;
}

// ---------------------------------------------------------------------------------------------
// The detailed report

TR_SYS_TRANS_LOG::TR_SYS_TRANS_LOG(platform::Component* owner) : O_ROForm(owner) {
  Form_Prop()->Id("R_SYS_TRANS_LOG");
  Form_Prop()->Caption().Assign(kLog_A, kLog_L);
  Title().Assign(kLog_A, kLog_L);
  O_CustomReport& report = Get_Report();
  report.Query = nullptr;
  report.ReportWidth = 1180;
  report.Separate_Pages = LOGIC_TRUE;
  report.Print_Date = report.Print_Time = report.Print_User = report.Print_PageNo = LOGIC_TRUE;
  // Reads the log afresh for each run with the criteria of that moment. After an error the user
  // sees the message and the report goes on with no rows. The feed restarts last, once f_rows has
  // its new content.
  report.Before_Event = [this](T_Logic&) {
    auto* q = dynamic_cast<TQ_SYS_TRANS_LOG*>(RQForm());
    const T_Trans_Log_Criteria c = q != nullptr ? q->Criteria() : T_Trans_Log_Criteria{};
    if (const T_Result r = Read_Trans_Log(session_id(), c, f_rows); r != 0) Show_Error(Language(), r);
    f_feed.Restart();
  };
  O_PageHeader& header = Report_Header(report, 110);
  // Makes a reader for one control of the criteria form. It captures the id by value and is called
  // at print time, so the header shows what the form holds then and not what it held while the
  // report was built.
  const auto ctrl = [this](const char* id) { return [this, id](T_Language) { return Get_Control_astext(id); }; };
  Header_Item(
      header, "REP_TITLE", 350, 35, 400, "", "",
      [](T_Language l) { return std::string(l == T_Language::ARABIC ? kLog_A : kLog_L); }, 90)
      ->Alignment = 2;
  Header_Item(header, "FROM_USER", 20, 60, 250, "من مستخدم", "From User", ctrl("FROM_USER"), 90);
  Header_Item(header, "FROM_USER_NAME", 280, 60, 250, "", "", ctrl("FROM_USER_NAME"), 90);
  Header_Item(header, "TO_USER", 560, 60, 250, "إلى مستخدم", "To User", ctrl("TO_USER"), 90);
  Header_Item(header, "TO_USER_NAME", 820, 60, 250, "", "", ctrl("TO_USER_NAME"), 90);
  Header_Item(header, "FROM_DATE", 20, 82, 250, "من تاريخ", "From Date", ctrl("FROM_DATE"), 90);
  Header_Item(header, "TO_DATE", 560, 82, 250, "إلـى تاريـخ", "To Date", ctrl("TO_DATE"), 90);
  f_table = &Admin_Rep_Table(report, 115);
  // The count is handed over as a function because f_rows is still empty here and is refilled
  // before each run.
  f_feed.Attach(*f_table, [this] { return static_cast<int>(f_rows.size()); }, [](int) { return true; });
  // Makes a column reader from a member pointer, so each column names just its field. `pair` does
  // the same for an Arabic and a Latin field. Both give an empty text when the feed stands on no
  // row.
  const auto field = [this](std::string T_Trans_Log_Row::*member) {
    return [this, member](T_Language) {
      const T_Trans_Log_Row* r = Row();
      return r == nullptr ? std::string() : r->*member;
    };
  };
  const auto pair = [this](std::string T_Trans_Log_Row::*a, std::string T_Trans_Log_Row::*l) {
    return [this, a, l](T_Language language) {
      const T_Trans_Log_Row* r = Row();
      return r == nullptr ? std::string() : language == T_Language::ARABIC ? r->*a : r->*l;
    };
  };
  // The widths let the longest texts the program writes (an operation "Change Password Successful", a
  // form "Working Periods General Ledger") print at their size: a cell shrinks a longer text.
  Admin_Rep_Text(*f_table, "OP_TYPE", "العملية", "Operation", 0, 175, pair(&T_Trans_Log_Row::op_aname, &T_Trans_Log_Row::op_lname));
  Admin_Rep_Text(*f_table, "OP_DATE", "التاريخ", "Date", 1, 72, field(&T_Trans_Log_Row::add_date));
  Admin_Rep_Text(*f_table, "DICT_VAL_TYPE", "", "", 2, 60, field(&T_Trans_Log_Row::dict_val_type))->Hide_Item();
  Admin_Rep_Text(*f_table, "OP_TIME", "الوقت", "Time", 3, 60, field(&T_Trans_Log_Row::add_time));
  Admin_Rep_Text(*f_table, "DICT_NAME", "الوصف", "Description", 4, 215,
                 [this](T_Language l) { return DICT_NAMEGet_Data_Event(l); });
  Admin_Rep_Text(*f_table, "DICT_VAL", "الرقم", "ID", 5, 80, field(&T_Trans_Log_Row::dict_val));
  Admin_Rep_Text(*f_table, "FORM_NAME", "شاشة الإدخال", "Form Name", 6, 215,
                 pair(&T_Trans_Log_Row::form_aname, &T_Trans_Log_Row::form_lname));
  Admin_Rep_Text(*f_table, "DICT_ID", "كود البيان", "Dict. ID", 7, 80, field(&T_Trans_Log_Row::dict_id))->Hide_Item();
  Admin_Rep_Text(*f_table, "WIN_USER_MACHINE", "بيانات أخري", "Extra. Data", 8, 210, field(&T_Trans_Log_Row::lname));
  // The visible columns add up to 175 + 72 + 60 + 215 + 80 + 215 + 210 + 115 = 1142, inside the
  // report width of 1180. A wider or additional column has 38 to spare.
  Admin_Rep_Text(*f_table, "MODULE_NAME", "إسم البرنامج", "Module Name", 10, 115,
                 [this](T_Language l) { return MODULE_NAMEGet_Data_Event(l); });
  f_user_grp = f_table->Add_Group("USER_GRP");
  f_user_grp->Caption.Assign("المستخدم ", "User ");
  f_user_grp->Group_Level = 1;
  f_user_grp->Footer_Draw = LOGIC_TRUE;
  // Breaks when the user id changes from one row to the next. It relies on the rows arriving
  // sorted by user, and the range check covers an index before the first or after the last row.
  f_feed.Key(*f_user_grp, [this](int row) {
    return row >= 0 && row < static_cast<int>(f_rows.size()) ? f_rows[static_cast<std::size_t>(row)].user_id : std::string();
  });
  // The detailed row stores just the user's id, so the name is looked up each time the heading
  // prints.
  const auto user_text = [this](T_Language l) {
    const T_Trans_Log_Row* r = Row();
    if (r == nullptr) return std::string();
    std::string aname, lname;
    get_code_names(session_id(), "S_USER", r->user_id, aname, lname);
    return r->user_id + "   " + (l == T_Language::ARABIC ? aname : lname);
  };
  f_user_grp->Get_Data_Arab_Event = [user_text](O_Value& v) { v.AsText(user_text(T_Language::ARABIC)); };
  f_user_grp->Get_Data_Latin_Event = [user_text](O_Value& v) { v.AsText(user_text(T_Language::LATIN)); };
}

O_Rep_Column* TR_SYS_TRANS_LOG::Column(std::string_view id) const { return f_table == nullptr ? nullptr : f_table->Column(id); }

// The one way the columns reach their data. A null answer means the feed is outside the rows, and
// each caller must allow for it.
const T_Trans_Log_Row* TR_SYS_TRANS_LOG::Row() const {
  const int r = f_feed.Row();
  return r >= 0 && r < static_cast<int>(f_rows.size()) ? &f_rows[static_cast<std::size_t>(r)] : nullptr;
}

// Picks the best description at hand: the dictionary's own name, then the fixed name for the log
// itself, then the form's name. The lookup is skipped for an empty id and for "NO", which mark
// rows without a dictionary.
std::string TR_SYS_TRANS_LOG::DICT_NAMEGet_Data_Event(T_Language language) const {
  const T_Trans_Log_Row* r = Row();
  if (r == nullptr) return {};
  const O_Dict* dict = r->dict_id.empty() || r->dict_id == "NO" ? nullptr : get_session_dict(session_id(), r->dict_id);
  if (dict != nullptr) return language == T_Language::ARABIC ? dict->Obj_Name.AText() : dict->Obj_Name.LText();
  // A removal's own row concerns the log itself; its form name holds the ranges removed.
  if (r->dict_id == TRANS_LOG_TBL) return language == T_Language::ARABIC ? kLog_Obj_A : kLog_Obj_L;
  return language == T_Language::ARABIC ? r->form_aname : r->form_lname;
}

std::string TR_SYS_TRANS_LOG::MODULE_NAMEGet_Data_Event(T_Language language) const {
  const T_Trans_Log_Row* r = Row();
  return r == nullptr ? std::string() : Module_Name_Of(session_id(), r->module_id, language);
}

// ---------------------------------------------------------------------------------------------
// The summary's criteria form

TQ_TRANS_Log_SUMMARY::TQ_TRANS_Log_SUMMARY(platform::Component* owner) : O_RQForm(owner) {
  auto* prop = new O_RQFrmProp(this);
  prop->Id("Q_TRANS_Log_SUMMARY");
  prop->ROForm_Id("R_TRANS_Log_SUMMARY");
  prop->Caption().Assign(kSum_A, kSum_L);
  prop->OnStartForm = [this](platform::Component*) {
    Init_Ctrl();
    Start_Date_Type(*this);
  };
  Build_Form_Decl(*this, Summary_Decl(), O_Custom_Bar::kHeight);
  Place_Date_Range(*this, Summary_Decl(), 0);
  Register_Controls();
  // The two groupings exclude each other.
  for (const bool module : {true, false})
    if (auto* c = dynamic_cast<O_MedControl*>(Form_Ctrl(*this, module ? "GROUP_BY_MODULE" : "GROUP_BY_USER")))
      c->OnChangeValue = [this, module](O_Control& box) {
        // Reacts to ticking only. Unticking the other box ends at this line, so the two handlers
        // do not call each other in circles. Both boxes may be off, which gives an ungrouped list.
        if (box.AsLogic() != LOGIC_TRUE) return;
        if (O_Control* other = Form_Ctrl(*this, module ? "GROUP_BY_USER" : "GROUP_BY_MODULE")) other->AsLogic(LOGIC_FALSE);
      };
  Init_Ctrl();
}

void TQ_TRANS_Log_SUMMARY::Set_Form_Defaults() {
  O_RQForm::Set_Form_Defaults();
  if (form_data().owner_module_id.empty()) form_data().owner_module_id = Main_Module();
}

void TQ_TRANS_Log_SUMMARY::Init_Ctrl() {
  for (const char* id : {"ALL_MODULES", "GROUP_BY_MODULE"})
    if (O_Control* c = Form_Ctrl(*this, id)) c->AsLogic(LOGIC_TRUE);
}

bool TQ_TRANS_Log_SUMMARY::By_User() const { return Form_Ctrl_Ticked(*this, "GROUP_BY_USER"); }

// Returns an empty filter for all modules. Otherwise it uses the program's main module, whereas
// the detailed report uses the form's owner module.
std::string TQ_TRANS_Log_SUMMARY::Module_Filter() const {
  return Form_Ctrl_Ticked(*this, "ALL_MODULES") ? std::string() : Main_Module();
}

// ---------------------------------------------------------------------------------------------
// The summary report

TR_TRANS_Log_SUMMARY::TR_TRANS_Log_SUMMARY(platform::Component* owner) : O_ROForm(owner) {
  Form_Prop()->Id("R_TRANS_Log_SUMMARY");
  Form_Prop()->Caption().Assign(kSum_A, kSum_L);
  Title().Assign(kSum_A, kSum_L);
  O_CustomReport& report = Get_Report();
  report.Query = nullptr;
  report.ReportWidth = 1000;
  report.Separate_Pages = LOGIC_TRUE;
  report.Print_Date = report.Print_Time = report.Print_User = report.Print_PageNo = LOGIC_TRUE;
  // Layout and data depend on the criteria, so both are settled before each run and not while
  // constructing.
  report.Before_Event = [this](T_Logic&) { O_ROFrmProp1StartForm(); };
  O_PageHeader& header = Report_Header(report, 90);
  Header_Item(
      header, "REP_TITLE", 300, 35, 400, "", "",
      [](T_Language l) { return std::string(l == T_Language::ARABIC ? kSum_A : kSum_L); }, 90)
      ->Alignment = 2;
  Header_Item(
      header, "FROM_DATE", 20, 62, 300, "من تاريخ", "From Date",
      [this](T_Language) { return Get_Control_astext("FROM_DATE"); }, 90);
  Header_Item(
      header, "TO_DATE", 520, 62, 300, "إلـى تاريـخ", "To Date",
      [this](T_Language) { return Get_Control_astext("TO_DATE"); }, 90);
  f_table = &Admin_Rep_Table(report, 95);
  f_table->Rep_Footer_Draw = LOGIC_TRUE;
  f_table->Group_Footer_Draw = LOGIC_TRUE;
  f_feed.Attach(*f_table, [this] { return static_cast<int>(f_rows.size()); }, [](int) { return true; });
  const auto text = [this](std::string T_Trans_Log_Count_Row::*member) {
    return [this, member](T_Language) {
      const T_Trans_Log_Count_Row* r = Row();
      return r == nullptr ? std::string() : r->*member;
    };
  };
  // With no grouping the text columns take 70 + 150 + 90 + 180 = 490 and the five counts 5 * 90 =
  // 450, together 940 of the report's 1000. Grouping hides two of them and needs less.
  Admin_Rep_Text(*f_table, "TRANS_MODULE_ID", "البرنامج", "Module", 1, 70, text(&T_Trans_Log_Count_Row::module_id));
  Admin_Rep_Text(*f_table, "MODULE_NAME", "إسم البرنامج", "Module Name", 2, 150,
                 [this](T_Language l) { return Module_Name(l); });
  Admin_Rep_Text(*f_table, "TRANS_USER_ID", "المستخدم", "User", 3, 90, text(&T_Trans_Log_Count_Row::user_id));
  Admin_Rep_Text(*f_table, "USER_NAME", "إسم المستخدم", "User Name", 4, 180, [this](T_Language l) {
    const T_Trans_Log_Count_Row* r = Row();
    return r == nullptr ? std::string() : l == T_Language::ARABIC ? r->user_aname : r->user_lname;
  });
  // Reads a count through a member pointer, widened to long double for the numeric columns; it
  // gives 0 outside the rows.
  const auto count = [this](long long T_Trans_Log_Count_Row::*member) {
    return [this, member] {
      const T_Trans_Log_Count_Row* r = Row();
      return static_cast<long double>(r == nullptr ? 0 : r->*member);
    };
  };
  Admin_Rep_Count(*f_table, "LOG_COUNT", "عدد دخول", "Log Count", 5, 90, true, count(&T_Trans_Log_Count_Row::log_count));
  Admin_Rep_Count(*f_table, "ADD_COUNT", "عدد إضافة", "Add Count", 6, 90, true, count(&T_Trans_Log_Count_Row::add_count));
  Admin_Rep_Count(*f_table, "MODIFY_COUNT", "عدد تعديل", "Modify Count", 7, 90, true,
                  count(&T_Trans_Log_Count_Row::modify_count));
  Admin_Rep_Count(*f_table, "DELETE_COUNT", "عدد إلغاء", "Delete Count", 8, 90, true,
                  count(&T_Trans_Log_Count_Row::delete_count));
  Admin_Rep_Count(*f_table, "PRINT_COUNT", "عدد إلطباعة", "Print Count", 9, 90, true,
                  count(&T_Trans_Log_Count_Row::print_count));
  // Both groups have level 1, which works because they exclude each other: O_ROFrmProp1StartForm
  // shows at most one of them.
  f_module_grp = f_table->Add_Group("MODULE_GRP");
  f_module_grp->Caption.Assign("النظام", "Module");
  f_module_grp->Group_Level = 1;
  f_module_grp->Footer_Draw = LOGIC_TRUE;
  f_feed.Key(*f_module_grp, [this](int row) {
    return row >= 0 && row < static_cast<int>(f_rows.size()) ? f_rows[static_cast<std::size_t>(row)].module_id : std::string();
  });
  const auto module_text = [this](T_Language l) {
    const T_Trans_Log_Count_Row* r = Row();
    return r == nullptr ? std::string() : r->module_id + "   " + Module_Name(l);
  };
  f_module_grp->Get_Data_Arab_Event = [module_text](O_Value& v) { v.AsText(module_text(T_Language::ARABIC)); };
  f_module_grp->Get_Data_Latin_Event = [module_text](O_Value& v) { v.AsText(module_text(T_Language::LATIN)); };
  f_user_grp = f_table->Add_Group("USER_GRP");
  f_user_grp->Caption.Assign("المستخدم ", "User ");
  f_user_grp->Group_Level = 1;
  f_user_grp->Footer_Draw = LOGIC_TRUE;
  f_feed.Key(*f_user_grp, [this](int row) {
    return row >= 0 && row < static_cast<int>(f_rows.size()) ? f_rows[static_cast<std::size_t>(row)].user_id : std::string();
  });
  // Unlike the detailed report this needs no lookup, because the summary query has already brought
  // both names.
  const auto user_text = [this](T_Language l) {
    const T_Trans_Log_Count_Row* r = Row();
    return r == nullptr ? std::string() : r->user_id + "   " + (l == T_Language::ARABIC ? r->user_aname : r->user_lname);
  };
  f_user_grp->Get_Data_Arab_Event = [user_text](O_Value& v) { v.AsText(user_text(T_Language::ARABIC)); };
  f_user_grp->Get_Data_Latin_Event = [user_text](O_Value& v) { v.AsText(user_text(T_Language::LATIN)); };
}

O_Rep_Column* TR_TRANS_Log_SUMMARY::Column(std::string_view id) const {
  return f_table == nullptr ? nullptr : f_table->Column(id);
}

const T_Trans_Log_Count_Row* TR_TRANS_Log_SUMMARY::Row() const {
  const int r = f_feed.Row();
  return r >= 0 && r < static_cast<int>(f_rows.size()) ? &f_rows[static_cast<std::size_t>(r)] : nullptr;
}

std::string TR_TRANS_Log_SUMMARY::Module_Name(T_Language language) const {
  const T_Trans_Log_Count_Row* r = Row();
  return r == nullptr ? std::string() : Module_Name_Of(session_id(), r->module_id, language);
}

// Fits groups, columns and sort order to the chosen grouping and then reads the rows. By user, the
// user group shows, the user columns hide and the query sorts by user first. By module it is the
// other way round. With neither, both groups hide and all four columns show, sorted by module.
void TR_TRANS_Log_SUMMARY::O_ROFrmProp1StartForm() {
  auto* q = dynamic_cast<TQ_TRANS_Log_SUMMARY*>(RQForm());
  const bool by_user = q != nullptr && q->By_User();
  // Grouping by user wins if both boxes should ever be ticked, which keeps the two groups of equal
  // level apart.
  const bool by_module = q != nullptr && !by_user && Form_Ctrl_Ticked(*q, "GROUP_BY_MODULE");
  by_module ? f_module_grp->Show_Item() : f_module_grp->Hide_Item();
  by_user ? f_user_grp->Show_Item() : f_user_grp->Hide_Item();
  // Each column is set on every run, shown as well as hidden, because the form may run again with
  // another grouping. A grouped id stands in the heading and would only repeat in the rows.
  for (const char* id : {"TRANS_MODULE_ID", "MODULE_NAME"})
    if (O_Rep_Column* c = Column(id)) by_module ? c->Hide_Item() : c->Show_Item();
  for (const char* id : {"TRANS_USER_ID", "USER_NAME"})
    if (O_Rep_Column* c = Column(id)) by_user ? c->Hide_Item() : c->Show_Item();
  const T_Result r =
      q == nullptr ? 0
                   : Read_Trans_Log_Summary(session_id(), Form_Ctrl_Text(*q, "FROM_DATE"), Form_Ctrl_Text(*q, "TO_DATE"),
                                            q->Module_Filter(), by_user, f_rows);
  // Without a criteria form no query runs, so rows left from an earlier run have to be dropped
  // here; otherwise the reading service does that.
  if (q == nullptr) f_rows.clear();
  if (r != 0) Show_Error(Language(), r);
  f_feed.Restart();
}

// ---------------------------------------------------------------------------------------------
// The removal

TP_SYS_TRANS_LOG_REMOVE::TP_SYS_TRANS_LOG_REMOVE(platform::Component* owner) : O_PForm(owner) {
  set_name("P_SYS_TRANS_LOG_REMOVE");
  auto* prop = new O_PFrmProp(this);
  prop->Id("P_SYS_TRANS_LOG_REMOVE");
  prop->Button_Caption.Assign("تنفيذ", "Proceed");
  prop->Caption().Assign(kDel_A, kDel_L);
  prop->OnDoIt = [this](platform::Component*) { O_PFrmProp1DoIt(); };
  prop->OnStartForm = [this](platform::Component*) {
    Start_Date_Type(*this);
    Fill_User_Range(*this);
  };
  Title().Assign(kDel_A, kDel_L);
  Build_Form_Decl(*this, Remove_Decl(), O_Custom_Bar::kHeight);
  Place_Date_Range(*this, Remove_Decl(), 2);
  // Room for four rows: the two declared user rows and the two date rows that Place_Date_Range
  // added below them.
  set_client_size(client_width(), O_Custom_Bar::kHeight + 4 * Remove_Decl().Row_Height + 2 * kDecl_Margin);
  Register_Controls();
  Bind_User_Range(*this);
}

void TP_SYS_TRANS_LOG_REMOVE::Set_Form_Defaults() {
  O_PForm::Set_Form_Defaults();
  if (form_data().owner_module_id.empty()) form_data().owner_module_id = Main_Module();
  OnDoIt([this](platform::Component&) { O_PFrmProp1DoIt(); });
}

// Checks, asks, removes and reports, in that order. A reversed date range stops before the
// question. Declining returns 0 with f_deleted at 0, so the result alone does not tell a refusal
// from a removal that found nothing.
T_Result TP_SYS_TRANS_LOG_REMOVE::O_PFrmProp1DoIt() {
  f_deleted = 0;
  if (Refuse_Reversed_Date_Range(*this)) return INVALID_DATE;
  // Fills empty user boxes before the question, so the range on the screen when the user confirms
  // is the one sent to the removal.
  Fill_User_Range(*this);
  if (Confirm_Msg(Language(), "هل تريد حذف حركة المستخدمين المحددة ؟", "Delete the chosen transaction log rows?",
                  T_Confirm_Risk::crDestructive) != LOGIC_TRUE)
    return 0;
  const T_Result r = Remove_Trans_Log(session_id(), Owner_Module_Id(), Form_Ctrl_Text(*this, "FROM_USER"),
                                      Form_Ctrl_Text(*this, "TO_USER"), Form_Ctrl_Text(*this, "FROM_DATE"),
                                      Form_Ctrl_Text(*this, "TO_DATE"), f_deleted);
  if (r != 0) {
    Execute_Error(r);
    return r;
  }
  Show_Info_Msg(Language(), "تم حذف " + std::to_string(f_deleted) + " سجل من حركة المستخدمين",
                std::to_string(f_deleted) + " transaction log rows deleted");
  return 0;
}

// ---------------------------------------------------------------------------------------------

void Register_Trans_Log_Forms() {
  // These ids must agree with the ones the criteria forms pass to ROForm_Id: Q_SYS_TRANS_LOG asks
  // for R_SYS_TRANS_LOG, and Q_TRANS_Log_SUMMARY for R_TRANS_Log_SUMMARY.
  Register_Form_Class("Q_SYS_TRANS_LOG", [](platform::Component* o) { return new TQ_SYS_TRANS_LOG(o); });
  Register_Form_Class("R_SYS_TRANS_LOG", [](platform::Component* o) { return new TR_SYS_TRANS_LOG(o); });
  Register_Form_Class("Q_TRANS_Log_SUMMARY", [](platform::Component* o) { return new TQ_TRANS_Log_SUMMARY(o); });
  Register_Form_Class("R_TRANS_Log_SUMMARY", [](platform::Component* o) { return new TR_TRANS_Log_SUMMARY(o); });
  Register_Form_Class("P_SYS_TRANS_LOG_REMOVE", [](platform::Component* o) { return new TP_SYS_TRANS_LOG_REMOVE(o); });
}

void Unregister_Trans_Log_Forms() {
  // Repeats the five registered ids, so a form added above needs its id here as well.
  for (const char* id :
       {"Q_SYS_TRANS_LOG", "R_SYS_TRANS_LOG", "Q_TRANS_Log_SUMMARY", "R_TRANS_Log_SUMMARY", "P_SYS_TRANS_LOG_REMOVE"})
    Unregister_Form_Class(id);
}

}  // namespace zyl
