/*
 * Turns the rows of a stored section report into print lines with opening, movement and closing
 * amounts. Load reads the definition, checks the filters and fills the section cache;
 * Print_Rep_Row then prints a row, building an SQL condition in Conditions and reading the ledger
 * in Fetch_Cond_Balances. The cached sections are the shared state: amounts gather in them through
 * Add2Balances until Calculated_Before freezes them, and finance sections are combined from those
 * frozen totals. Load has to run first, and Object_Condition before the first row is printed,
 * since a section already computed is not read again. f_counter and f_error hold the row being
 * printed and its first error.
 */
#include "statements/section_statement.h"

#include <algorithm>

#include "database/condition_sql.h"
#include "database/query.h"
#include "database/records.h"
#include "database/table_registry.h"
#include "dictionary/basic_class.h"
#include "dictionary/code_lookups.h"
#include "dictionary/dict_lists.h"
#include "dictionary/module_config.h"
#include "foundation/code_format.h"
#include "foundation/dates.h"
#include "foundation/text.h"
#include "ledger/gl_routines.h"

namespace zyl {

bool Valid_Filter_Exp(const std::vector<T_Filter_Item>& items) {
  // The check refuses an empty list too: its pattern must read 1, 0, 1, ... 1.
  return Check_Filter_Expression(items) == 0;
}

void Apply_Sec_Operator(T_Trans_Balance& running, const T_Trans_Balance& section, std::string_view op) {
  // Calc_Section passes an empty operator for the first part it finds, so adding to zeroed amounts
  // is what starts the total.
  if (op.empty() || op == "+") {
    Add_Trans_Balance(running, section);
  } else if (op == "-") {
    Subtract_Trans_Balance(running, section);
  } else if (op == "x" || op == "*") {
    Multiply_Trans_Balance(running, section);
  } else if (op == "/") {
    Divide_Trans_Balance(running, section);
  }
}

void Apply_Sec_Ratio(T_Trans_Balance& b, int ratio) {
  // A ratio of 0 means no ratio set, not "nothing counts": without this return such a section
  // would print zeros.
  if (ratio == 0) return;
  // The amount is multiplied first and divided as long double, so no integer division cuts the
  // ratio: 200 at ratio 15 gives 3000 / 100 = 30.
  for (long double* v : {&b.Debit, &b.Credit, &b.Balance, &b.Curr_Debit, &b.Curr_Credit, &b.Curr_Balance})
    *v = *v * ratio / 100;
}

void Apply_Sec_Ratio_All(T_Trans_Balance& open, T_Trans_Balance& trans, T_Trans_Balance& close, int ratio) {
  Apply_Sec_Ratio(open, ratio);
  Apply_Sec_Ratio(trans, ratio);
  Apply_Sec_Ratio(close, ratio);
}

void TC_GL_SEC::Init_Balances() {
  Open_Balance = Trans_Balance = Close_Balance = T_Trans_Balance{};
}

// Gathers one reading into the section's totals; detail printing calls it once per code. The
// closing total is rebuilt from the other two each time: codes opening at 100 and 50 with
// movements 20 and 5 end at 150, 25 and 175.
void TC_GL_SEC::Add2Balances(const T_Trans_Balance& open, const T_Trans_Balance& trans) {
  // A section that a finance section computed earlier may still print its code lines, and each of
  // them fetches and adds again. Without this return its sum line would count everything twice.
  if (Calculated_Before) return;
  Add_Trans_Balance(Open_Balance, open);
  Add_Trans_Balance(Trans_Balance, trans);
  Close_Balance = Open_Balance;
  Add_Trans_Balance(Close_Balance, Trans_Balance);
}

namespace {

// An unreadable filter comes back as an empty list, just like no filter at all. Callers tell them
// apart by the filter id: an id with an empty list fails Valid_Filter_Exp.
std::vector<T_Filter_Item> Load_Filter_Items(std::string_view session_id, std::string_view filter_id) {
  if (Trim_Text(filter_id).empty()) return {};
  T_GL_Filter filter;
  if (Load_GL_Filter(session_id, filter_id, filter) != 0) return {};
  return filter.items;
}

// The order must match the balances array in Print_Sec_Line. The names are also the prefixes of
// the definition's data fields and of the column ids in Figures.
const char* kGroups[] = {"OPEN", "TRANS", "CLOSE"};

T_Sec_Print_Line Rule_Line() {
  T_Sec_Print_Line line;
  line.Rule = true;
  return line;
}

}  // namespace

TC_GL_SEC_REP::TC_GL_SEC_REP(std::string_view session_id, std::string_view from_date, std::string_view to_date,
                             bool posted_only)
    : f_session_id(session_id),
      f_from_date(Trim_Text(from_date)),
      f_to_date(Trim_Text(to_date)),
      f_posted(posted_only ? LOGIC_TRUE : LOGIC_FALSE) {}

TC_GL_SEC_REP::~TC_GL_SEC_REP() = default;

T_Result TC_GL_SEC_REP::Load(std::string_view sec_rep_id) {
  // The cache goes with the old definition; sections kept from an earlier load would carry their
  // frozen totals into the new statement.
  f_sec_list.clear();
  f_filter_exp.clear();
  const T_Result r = Load_GL_Section_Report(f_session_id, sec_rep_id, f_def);
  if (r != 0) {
    f_def = {};
    return r;
  }
  f_invalid_filter.clear();
  f_filter_exp = Load_Filter_Items(f_session_id, f_def.filter);
  // A filter named but not an expression (or not readable) is refused: run over every line instead,
  // the statement would look right and be wrong.
  T_Result bad = 0;
  if (!Trim_Text(f_def.filter).empty() && !Valid_Filter_Exp(f_filter_exp)) {
    f_invalid_filter = Trim_Text(f_def.filter);
    bad = SEC_FILTER_INVALID;
  }
  // Checking every reachable section now means a bad filter is found before any line is printed.
  // The sections loaded on the way stay cached for the printing.
  std::vector<std::string> seen;
  for (const T_Section_Report_Row& row : f_def.rows) {
    if (bad != 0) break;
    bad = Check_Section_Filters(row.sec_id, seen);
  }
  if (bad != 0) {
    // With no rows left, Rows_Count is 0 and Print_Rep_Row prints nothing, even if the caller goes
    // on after the error.
    f_def.rows.clear();
    f_sec_list.clear();
  }
  return bad;
}

T_Result TC_GL_SEC_REP::Check_Section_Filters(std::string_view sec_id, std::vector<std::string>& seen) {
  const std::string id = Trim_Text(sec_id);
  // Stops the recursion when finance sections refer to each other in a circle, and spares a second
  // check of a section named twice.
  if (std::find(seen.begin(), seen.end(), id) != seen.end()) return 0;
  seen.push_back(id);
  TC_GL_SEC* sec = Cached_Or_Loaded(id);
  if (sec == nullptr) return 0;  // a missing section is skipped where it is named
  if (!Trim_Text(sec->Def.filter).empty() && !Valid_Filter_Exp(sec->Filter_Exp)) {
    f_invalid_filter = Trim_Text(sec->Def.filter);
    return SEC_FILTER_INVALID;
  }
  // Only a finance section's rows name other sections; in the other types the row ids are
  // dictionary codes.
  if (sec->Def.type == "GL_SEC")
    for (const T_Section_Row& row : sec->Def.rows)
      if (const T_Result bad = Check_Section_Filters(row.id, seen); bad != 0) return bad;
  return 0;
}

// A field the definition lacks reads as empty text, so Flag takes it as not set.
std::string TC_GL_SEC_REP::Data(std::string_view field) const {
  const auto it = f_def.data.find(std::string(field));
  return it == f_def.data.end() ? std::string() : Trim_Text(it->second);
}

TC_GL_SEC* TC_GL_SEC_REP::Get_Sec_By_Id(std::string_view sec_id) const {
  const std::string id = Trim_Text(sec_id);
  for (const auto& sec : f_sec_list)
    if (sec->Def.id == id) return sec.get();
  return nullptr;
}

TC_GL_SEC* TC_GL_SEC_REP::Cached_Or_Loaded(std::string_view sec_id) {
  if (TC_GL_SEC* cached = Get_Sec_By_Id(sec_id)) return cached;
  auto sec = std::make_unique<TC_GL_SEC>();
  // A missing section is tried again at its next reference.
  if (Load_GL_Section(f_session_id, sec_id, sec->Def) != 0) return nullptr;
  sec->Filter_Exp = Load_Filter_Items(f_session_id, sec->Def.filter);
  // The list holds pointers to the sections, so the raw pointers handed out stay valid while
  // Calc_Section recurses and more sections are appended.
  f_sec_list.push_back(std::move(sec));
  return f_sec_list.back().get();
}

// Rule lines and finance sections have no column of their own and give an empty name, as does a
// type found neither among the distribution dictionaries nor in Filter_Dicts. Calc_Section and the
// detail printing then read no balances for the section.
std::string TC_GL_SEC_REP::Sec_Field(const TC_GL_SEC& sec) const {
  const std::string type = sec.Def.type;
  if (type.empty() || type == "GL_SEC") return {};
  const O_Dict* dict = get_session_dict(f_session_id, type);
  if (dict == nullptr) return {};
  if (is_distr_dict(type) == LOGIC_TRUE) return dict->Distr_Fld_name();
  for (const T_Filter_Dict& d : Filter_Dicts())
    if (type == d.dict_id) return d.column;
  return {};
}

void TC_GL_SEC_REP::Object_Condition(const T_Strings& lines, const T_Bound_Values& values) {
  f_object_lines = lines;
  f_object_values = values;
}

// Builds the condition in the order object lines, statement filter, section filter, codes, with
// the values bound into out.bound alongside. The SQL text is stored only at the end, so after
// false it is empty and must not be used: it would restrict nothing.
bool TC_GL_SEC_REP::Conditions(const TC_GL_SEC& sec, std::string_view field, const std::vector<std::string>& codes,
                               std::string_view from_id, std::string_view to_id, T_Condition& out) const {
  out = {};
  std::string sql;
  if (!f_object_lines.empty()) {
    std::string part;
    for (const std::string& line : Join_Bound_Lines(f_object_lines, f_object_values, out.bound))
      part += (part.empty() ? "" : " ") + line;
    sql += "(" + part + ") And ";
  }
  // Each filter gets its own parentheses, so an OR inside one cannot loosen the parts joined to it
  // by And.
  for (const std::vector<T_Filter_Item>* items : {&f_filter_exp, &sec.Filter_Exp}) {
    if (items->empty()) continue;
    std::string part;
    if (Compile_Filter(*items, "TRANS.", out.bound, part) != 0) return false;
    if (!part.empty()) sql += "(" + part + ") And ";
  }
  const std::string column = "TRANS." + std::string(field);
  // Either bound being given selects the range, and the codes are then ignored. Print_Code_Line
  // passes both bounds empty to get the pattern of a single code, even for a range section.
  if (!from_id.empty() || !to_id.empty()) {
    sql += "(" + column + " >= " + Bind_Slot(out.bound, platform::Value(std::string(from_id))) + " And " + column +
           " <= " + Bind_Slot(out.bound, platform::Value(std::string(to_id))) + ")";
  } else {
    // Each code with the codes under it (its level's pattern).
    std::string list;
    for (const std::string& code : codes) {
      std::string pattern;
      get_dict_code_pattern(f_session_id, code, sec.Def.type, pattern);
      if (!list.empty()) list += " OR ";
      list += column + " Like " + Bind_Slot(out.bound, platform::Value(pattern)) +
              (Ends_With_Wildcard(pattern) ? std::string(LIKE_ESCAPE) : std::string());
    }
    // A list without codes selects nothing.
    sql += list.empty() ? std::string("(1 = 0)") : "(" + list + ")";
  }
  out.sql = sql;
  return true;
}

// Reads the amounts the statement's columns need, for one condition, and adds them to the section.
// The three balances must come in zeroed, because the closing amounts are added on top of what is
// there.
void TC_GL_SEC_REP::Fetch_Cond_Balances(TC_GL_SEC& sec, T_Trans_Balance& open, T_Trans_Balance& trans,
                                        T_Trans_Balance& close, int ratio, const T_Condition& condition) {
  // Closing amounts are never read themselves; they are opening plus movement, so a printed
  // closing column needs both readings even when their own columns are off.
  const bool want_open = Flag("OPEN_BALANCE") || Flag("CLOSE_BALANCE");
  const bool want_trans = Flag("TRANS_BALANCE") || Flag("CLOSE_BALANCE");
  // The side comes from the report row being printed, not from the section. A section first
  // reached through a finance section is therefore computed with the side of the finance section's
  // row and keeps those totals.
  const std::string side =
      f_counter < Rows_Count() ? f_def.rows[static_cast<std::size_t>(f_counter)].column_sum : std::string("0");
  // The side the current row counts.
  const auto mask = [&side](T_Trans_Balance& b) {
    if (side == "1") b.Credit = b.Curr_Credit = 0;
    if (side == "2") b.Debit = b.Curr_Debit = 0;
    b.adjust();
  };
  // Keeps the first error of the row; a later one does not replace it.
  const auto keep = [this](T_Result r) {
    if (r != 0 && f_error == 0) f_error = r;
  };
  if (want_open) {
    keep(Get_Acc_Open_Balance(f_session_id, "", f_from_date, open, condition.sql, f_posted, {}, &condition.bound));
    // The unwanted side is dropped before the closing amounts are built, so they count the same
    // side as the opening and the movement.
    mask(open);
  }
  if (want_trans) {
    keep(Get_Acc_Period_Balance(f_session_id, "", f_from_date, trans, condition.sql, f_posted, f_to_date, {},
                                &condition.bound));
    mask(trans);
  }
  if (Flag("CLOSE_BALANCE")) {
    Add_Trans_Balance(close, open);
    Add_Trans_Balance(close, trans);
  }
  // All three are scaled alike, so closing still equals opening plus movement: 200, 100 and 300 at
  // ratio 50 become 100, 50 and 150. The section receives scaled amounts, so the sum line needs no
  // ratio of its own.
  Apply_Sec_Ratio_All(open, trans, close, ratio);
  sec.Add2Balances(open, trans);
}

// Computes a section on its first use and adds the stored totals to the caller's balances on later
// ones. Null means the section is missing or is already being computed further up the recursion;
// the finance section that asked then skips it.
TC_GL_SEC* TC_GL_SEC_REP::Calc_Section(std::string_view sec_id, T_Trans_Balance& open, T_Trans_Balance& trans,
                                       T_Trans_Balance& close) {
  TC_GL_SEC* sec = Cached_Or_Loaded(sec_id);
  if (sec == nullptr) return nullptr;
  if (sec->Calculated_Before) {
    Add_Trans_Balance(open, sec->Open_Balance);
    Add_Trans_Balance(trans, sec->Trans_Balance);
    Add_Trans_Balance(close, sec->Close_Balance);
    return sec;
  }
  // A finance section that refers to itself, directly or round other sections, adds nothing there.
  if (sec->Computing) return nullptr;
  sec->Computing = true;
  const std::string& type = sec->Def.type;
  if (type == "GL_SEC") {
    // Holds the operator of the last part used, since a row's operator stands between it and the
    // next. With A = 100 "-", B = 30 "x", C = 2 the result is (100 - 30) x 2 = 140. If B is
    // missing, its "x" goes with it and the result is 100 - 2 = 98.
    std::string op;
    for (const T_Section_Row& row : sec->Def.rows) {
      T_Trans_Balance o, t, c;
      TC_GL_SEC* part = Calc_Section(row.id, o, t, c);
      if (part == nullptr) continue;
      Apply_Sec_Operator(open, part->Open_Balance, op);
      Apply_Sec_Operator(trans, part->Trans_Balance, op);
      Apply_Sec_Operator(close, part->Close_Balance, op);
      op = row.op;
    }
    // This ratio comes on top of the parts' own, which are already in their stored totals.
    Apply_Sec_Ratio_All(open, trans, close, sec->Def.ratio);
    sec->Add2Balances(open, trans);
  } else if (const std::string field = Sec_Field(*sec); !field.empty()) {
    // All codes go into one condition joined by OR, so a journal line matching two of them, such
    // as a code and its parent, counts once.
    std::vector<std::string> codes;
    for (const T_Section_Row& row : sec->Def.rows) codes.push_back(row.id);
    T_Condition condition;
    const bool range = sec->Def.is_range;
    if (Conditions(*sec, field, codes, range ? sec->Def.from_id : "", range ? sec->Def.to_id : "", condition))
      Fetch_Cond_Balances(*sec, open, trans, close, sec->Def.ratio, condition);
    else if (f_error == 0)
      f_error = SEC_FILTER_INVALID;
  }
  // Computed once: every later reference and its own row take these totals.
  sec->Computing = false;
  sec->Calculated_Before = true;
  return sec;
}

T_Result TC_GL_SEC_REP::Print_Rep_Row(int counter, std::vector<T_Sec_Print_Line>& out) {
  // Errors are kept per row, so a failed row does not make the next one report its error.
  f_error = 0;
  if (counter < 0 || counter >= Rows_Count()) return 0;
  // Fetch_Cond_Balances takes the side to count from this row, so it is set before anything is
  // computed.
  f_counter = counter;
  const T_Section_Report_Row& row = f_def.rows[static_cast<std::size_t>(counter)];
  TC_GL_SEC* sec = Cached_Or_Loaded(row.sec_id);
  if (sec == nullptr) return 0;
  if (sec->Def.type.empty()) {
    // A horizontal line whatever the row's printed flag.
    out.push_back(Rule_Line());
    sec->Calculated_Before = true;
  } else if (row.printed) {
    if (row.detail_mode == "0") {
      Print_Sec_Summary(*sec, row, out);
    } else {
      Print_Sec_Detail(*sec, out);
    }
    // Detail printing gathers the totals code by code without freezing them. Setting the flag here
    // makes later finance sections, and a second row naming this section, reuse them instead of
    // adding again.
    sec->Calculated_Before = true;
  }
  return f_error;
}

// The balances filled by Calc_Section are not used; the line is printed from the section's stored
// totals, which are the same whether the section was computed now or earlier.
void TC_GL_SEC_REP::Print_Sec_Summary(TC_GL_SEC& sec, const T_Section_Report_Row& row,
                                      std::vector<T_Sec_Print_Line>& out) {
  T_Trans_Balance open, trans, close;
  Calc_Section(sec.Def.id, open, trans, close);
  // The report row's own title wins; the section's name fills in for an empty one, separately for
  // each language.
  const std::string atext = row.atitle.empty() ? sec.Def.aname : row.atitle;
  const std::string ltext = row.ltitle.empty() ? sec.Def.lname : row.ltitle;
  if (Zero_Line(sec, sec.Open_Balance, sec.Trans_Balance, sec.Close_Balance)) return;
  Print_Sec_Line(sec.Def.id, atext, ltext, sec.Def.print_id_code, false, sec.Open_Balance, sec.Trans_Balance,
                 sec.Close_Balance, out);
}

void TC_GL_SEC_REP::Print_Sec_Detail(TC_GL_SEC& sec, std::vector<T_Sec_Print_Line>& out) {
  if (sec.Def.is_range && sec.Def.type != "GL_SEC") {
    Print_Sec_Range_Lines(sec, out);
  } else {
    Print_Sec_Code_Lines(sec, out);
  }
  // The sum comes last because printing the code lines is what fills the section's totals.
  Print_Sec_Sum(sec, out);
}

void TC_GL_SEC_REP::Print_Code_Line(TC_GL_SEC& sec, std::string_view field, const std::string& code,
                                    std::vector<T_Sec_Print_Line>& out) {
  T_Condition condition;
  if (!Conditions(sec, field, {code}, "", "", condition)) {
    if (f_error == 0) f_error = SEC_FILTER_INVALID;
    return;
  }
  std::string aname, lname;
  Get_Code_Names(sec, code, aname, lname);
  T_Trans_Balance open, trans, close;
  // This also adds the code's amounts to the section, so the sum line needs no reading of its own.
  Fetch_Cond_Balances(sec, open, trans, close, sec.Def.ratio, condition);
  if (Zero_Line(sec, open, trans, close)) return;
  Print_Sec_Line(code, aname, lname, sec.Def.print_id_code, false, open, trans, close, out);
}

void TC_GL_SEC_REP::Print_Sec_Code_Lines(TC_GL_SEC& sec, std::vector<T_Sec_Print_Line>& out) {
  // A finance section has no codes to list, so its detail is one line with its combined amounts,
  // under the section's own name rather than the report row's title.
  if (sec.Def.type == "GL_SEC") {
    T_Trans_Balance open, trans, close;
    Calc_Section(sec.Def.id, open, trans, close);
    std::string aname, lname;
    Get_Code_Names(sec, sec.Def.id, aname, lname);
    if (Zero_Line(sec, open, trans, close)) return;
    Print_Sec_Line(sec.Def.id, aname, lname, sec.Def.print_id_code, false, open, trans, close, out);
    return;
  }
  const std::string field = Sec_Field(sec);
  if (field.empty()) return;
  for (const T_Section_Row& row : sec.Def.rows) Print_Code_Line(sec, field, row.id, out);
}

// Lists the dictionary codes between the section's bounds and prints each like a listed code,
// together with the codes under it.
void TC_GL_SEC_REP::Print_Sec_Range_Lines(TC_GL_SEC& sec, std::vector<T_Sec_Print_Line>& out) {
  const std::string field = Sec_Field(sec);
  const O_Dict* dict = get_session_dict(f_session_id, sec.Def.type);
  if (field.empty() || dict == nullptr || dict->Table_Info() == nullptr) return;
  const std::string code = dict->AFld_Name();
  O_Query q;
  q.SQL = {"Select A." + code + " As ID", "From &" + dict->Table_Info()->Name() + " A",
           "Where A." + code + " >= " + Bind_Slot(q.Bound_Values, platform::Value(sec.Def.from_id)),
           "And A." + code + " <= " + Bind_Slot(q.Bound_Values, platform::Value(sec.Def.to_id))};
  // Codes of the level, and detail codes of the levels above it (levelled dictionaries only).
  if (sec.Def.level >= 1 && dict->Format.Max_levels() > 1) {
    // At level 2 this takes the level 2 codes and those level 1 codes that are themselves detail
    // codes. Deeper codes are left out because each printed code's pattern already brings in the
    // codes under it; listing them too would count their amounts twice.
    const std::string level = Bind_Slot(q.Bound_Values, platform::Value(static_cast<std::int64_t>(sec.Def.level)));
    const std::string above = Bind_Slot(q.Bound_Values, platform::Value(static_cast<std::int64_t>(sec.Def.level)));
    q.SQL.push_back("And ((A.ID_LEVEL = " + level + ") OR ((A.ID_LEVEL < " + above + ") And (A.DETAILED = \"1\")))");
  }
  if (const std::string filter = dict->Dict_Filter("A.", LOGIC_FALSE); !Trim_Text(filter).empty())
    q.SQL.push_back("And " + filter);
  q.SQL.push_back("Order By A." + code);
  if (const T_Result r = q.Open_Query(f_session_id); r != 0) {
    if (f_error == 0) f_error = r;
    return;
  }
  // The codes are all read out first, so this query has been walked to its end before the balance
  // queries of the lines begin.
  std::vector<std::string> codes;
  for (q.First(); !q.Eof(); q.Next()) codes.push_back(q.AsText_trim("ID"));
  for (const std::string& c : codes) Print_Code_Line(sec, field, c, out);
}

void TC_GL_SEC_REP::Print_Sec_Sum(TC_GL_SEC& sec, std::vector<T_Sec_Print_Line>& out) {
  if (!sec.Def.summed) return;
  // The rule is added before the zero test, so it prints even when the sum line is left out.
  if (sec.Def.line_before_sum) out.push_back(Rule_Line());
  if (Zero_Line(sec, sec.Open_Balance, sec.Trans_Balance, sec.Close_Balance)) return;
  Print_Sec_Line("", sec.Def.sum_atext, sec.Def.sum_ltext, false, true, sec.Open_Balance, sec.Trans_Balance,
                 sec.Close_Balance, out);
}

// Looks at debits and credits, not at balances: a code with 100 debit and 100 credit has a zero
// balance but still prints.
bool TC_GL_SEC_REP::Zero_Line(const TC_GL_SEC& sec, const T_Trans_Balance& open, const T_Trans_Balance& trans,
                              const T_Trans_Balance& close) const {
  if (sec.Def.print_zero) return false;
  return open.Debit == 0 && open.Credit == 0 && trans.Debit == 0 && trans.Credit == 0 && close.Debit == 0 &&
         close.Credit == 0;
}

// Names are only for display: when the section or the code cannot be read they stay empty, the
// line still prints and no error is recorded.
void TC_GL_SEC_REP::Get_Code_Names(const TC_GL_SEC& sec, std::string_view code, std::string& aname,
                                   std::string& lname) const {
  aname.clear();
  lname.clear();
  if (sec.Def.type == "GL_SEC") {
    T_GL_Section named;
    if (Load_GL_Section(f_session_id, code, named) == 0) {
      aname = named.aname;
      lname = named.lname;
    }
    return;
  }
  const O_Dict* dict = get_session_dict(f_session_id, sec.Def.type);
  if (dict == nullptr || dict->Table_Info() == nullptr) return;
  O_Flds key, row;
  key.Add_Text_Fld(dict->AFld_Name(), std::string(code));
  if (Read_Rec(f_session_id, dict->Table_Info()->Name(), &key, "", &row) != 0) return;
  if (!dict->Name_AFld_Name.empty()) aname = Trim_Text(row.get_text(dict->Name_AFld_Name));
  if (!dict->Name_LFld_Name.empty()) lname = Trim_Text(row.get_text(dict->Name_LFld_Name));
}

void TC_GL_SEC_REP::Print_Sec_Line(std::string_view code, std::string_view atext, std::string_view ltext,
                                   bool print_code, bool sum, const T_Trans_Balance& open,
                                   const T_Trans_Balance& trans, const T_Trans_Balance& close,
                                   std::vector<T_Sec_Print_Line>& out) const {
  T_Sec_Print_Line line;
  line.Sum = sum;
  line.Code = print_code ? std::string(code) : std::string();
  line.AText = std::string(atext);
  line.LText = std::string(ltext);
  const T_Trans_Balance* balances[] = {&open, &trans, &close};
  const bool credit_minus_debit = Data("BALANCE_FORMAT") == "1";
  for (int g = 0; g < 3; ++g) {
    const std::string group = kGroups[g];
    const std::string flag = group == "TRANS" ? "TRANS_BALANCE" : group + "_BALANCE";
    if (!Flag(flag)) continue;
    // The layout changes work on a copy, since the balances passed in may be the section's stored
    // totals, which finance sections use later.
    T_Trans_Balance b = *balances[g];
    // A sum line keeps its gathered debits and credits; the column type shapes the other lines
    // only. For type "0" or none, a balance of 120 prints as debit 120 and one of -80 as credit
    // 80. Type "1" leaves the balance alone, and other types keep all three amounts.
    if (!sum) {
      const std::string type = Data(group + "_TYPE");
      if (type == "0" || type.empty()) {
        // The balance on its side.
        if (b.Balance > 0) {
          b.Debit = b.Balance;
          b.Credit = 0;
        } else {
          b.Credit = -b.Balance;
          b.Debit = 0;
        }
        b.Balance = 0;
      } else if (type == "1") {
        b.Debit = b.Credit = 0;
      }
    }
    // Balances are held as debit minus credit, so this format only turns the sign. It comes after
    // the layout above, which reads the sign to choose the side.
    if (credit_minus_debit) {
      b.Balance = -b.Balance;
      b.Curr_Balance = -b.Curr_Balance;
    }
    line.Figures[group + "_DEBIT"] = b.Debit;
    line.Figures[group + "_CREDIT"] = b.Credit;
    line.Figures[group + "_BALANCE"] = b.Balance;
  }
  out.push_back(std::move(line));
}

}  // namespace zyl
