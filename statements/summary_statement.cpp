/*
 * Produces a condensed income statement with one row per code of a chosen dimension, optionally
 * repeated under each code of a grouping dimension. The criteria form checks the user's choices
 * and packs them into one criteria value. The report form stores that value in Read_Criteria, and
 * Fill later passes it to Income_Statement_Summary, so the criteria must be read before the rows
 * are filled. The calculation lays out an empty row for each code, reads the ledger sums once for
 * all of them, and matches each sum to its row in memory by a key cut to the requested level. Fill
 * then turns the result into heading, detail and total rows.
 */
#include "statements/summary_statement.h"

#include <algorithm>
#include <map>

#include "controls/combo_box.h"
#include "controls/dict_choices.h"
#include "database/data_table.h"
#include "database/query.h"
#include "database/sql_text.h"
#include "dictionary/code_lookups.h"
#include "dictionary/dict_lists.h"
#include "dictionary/module_config.h"
#include "forms/form_decl.h"
#include "forms/form_registry.h"
#include "foundation/code_format.h"
#include "foundation/dates.h"
#include "foundation/numbers.h"
#include "ledger_reports/balances_report.h"
#include "reporting/tables/rep_column.h"
#include "reporting/tables/rep_table.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

inline constexpr T_Result ISS_LEVEL_NOT_ABOVE_ZERO = -1215;  // "Value must be more than Zero"

// Screens the ends of a code range for pattern and control characters. An empty code passes,
// because an empty end means the range is open on that side. The cast matters where char is
// signed: bytes from 0x80 up, as in Arabic text, would otherwise be negative, fall below 0x20 and
// be refused.
bool ISS_Code_Ok(std::string_view code) {
  for (char ch : code)
    if (ch == '%' || ch == '_' || ch == '*' || static_cast<unsigned char>(ch) < 0x20) return false;
  return true;
}

// Null stands for "no dimension chosen" as well as for a dictionary that was not found, so callers
// test the result before using it.
const O_Dict* Dim_Dict(std::string_view session_id, std::string_view dict_id) {
  return dict_id.empty() ? nullptr : get_session_dict(session_id, dict_id);
}

// Brings a requested level into the format's range, with 0 meaning the dictionary has no levels.
// With four levels, 2 stays 2, while 0 and 7 both become 4.
int Dict_Level(const O_Dict* dict, int level) {
  const int last = dict != nullptr ? dict->Format.Max_levels() : 0;
  if (last <= 0) return 0;
  return level <= 0 || level > last ? last : level;
}

// The code at the level, as its net text (the key a line's code and a row's code meet on).
std::string Net_At(const O_Dict* dict, std::string_view code, int level) {
  if (dict == nullptr || level <= 0) return Trim_Text(code);
  // The code is first taken at the level and only then reduced to net text. Ledger codes and row
  // codes both go through here, which is what lets a detailed code find the row of its parent.
  return Trim_Text(dict->Format.Get_Net_Text(dict->Format.Level_Text(code, level)));
}

// A dimension's codes in the range at the level (and the detail codes of shallower branches), each
// with its names (and the account's reference number when asked).
struct T_Dim_Code {
  // Ref_No stays empty unless Read_Codes was called with ref_no set.
  std::string Code, AName, LName, Ref_No;
};

// Appends to codes in code order. A range that matches nothing returns 0 and leaves codes as it
// was, so the report comes out without rows instead of failing.
T_Result Read_Codes(std::string_view session_id, const O_Dict& dict, const std::string& from_id, const std::string& to_id,
                    int level, bool ref_no, std::vector<T_Dim_Code>& codes) {
  if (dict.Table_Info() == nullptr) return INVALID_FIELD_DATA;
  const std::string code = dict.AFld_Name();
  O_Query q;
  q.Name = "ISS_Rows";
  // The names as every report gives them: the short names, the full ones where those are empty.
  q.SQL = {std::string("Select A.") + code + " As ID, " + Code_Name_Columns(dict, "A", "CODE_", false) +
               (ref_no ? ", A.GL_AC_REF_NO As REF_NO" : ""),
           "From &" + dict.Table_Info()->Name() + " A", "Where 1 = 1"};
  // The lower end is taken at the level too. A start code deeper than the level would otherwise
  // sort after its own parent and lose the parent's row. The range picks rows, not ledger lines,
  // so that parent row still collects its whole branch, including codes before the start code.
  const std::string from = level > 0 ? Trim_Text(dict.Format.Level_Text(from_id, level)) : Trim_Text(from_id);
  if (!Trim_Text(from_id).empty()) q.SQL.push_back("And A." + code + " >= " + Bind_Slot(q.Bound_Values, platform::Value(from)));
  if (!Trim_Text(to_id).empty())
    q.SQL.push_back("And A." + code + " <= " + Bind_Slot(q.Bound_Values, platform::Value(Trim_Text(to_id))));
  // At level 3 this takes the level 3 codes plus codes of level 1 or 2 marked as detailed. Without
  // the second half, a branch that ends early would have no row and its movement would find
  // nowhere to go. A dictionary with a single level needs no such test.
  if (level >= 1 && dict.Format.Max_levels() > 1) {
    // The same level is bound twice because each place in the SQL text takes its own slot, in the
    // order the slots are written.
    const std::string l1 = Bind_Slot(q.Bound_Values, platform::Value(static_cast<std::int64_t>(level)));
    const std::string l2 = Bind_Slot(q.Bound_Values, platform::Value(static_cast<std::int64_t>(level)));
    q.SQL.push_back("And ((A.ID_LEVEL = " + l1 + ") OR ((A.ID_LEVEL < " + l2 + ") And (A.DETAILED = \"1\")))");
  }
  // The filter is asked for with the "A." prefix so that its columns refer to the aliased code
  // table. A code it leaves out gets no row.
  if (const std::string filter = dict.Dict_Filter("A.", LOGIC_FALSE); !Trim_Text(filter).empty())
    q.SQL.push_back("And " + filter);
  // This order is also the printed order, as nothing sorts the rows afterwards.
  q.SQL.push_back("Order By A." + code);
  const T_Result r = q.Open_Query(session_id);
  if (r == DATA_NOT_EXIST) return 0;
  if (r != 0) return r;
  for (q.First(); !q.Eof(); q.Next()) {
    T_Dim_Code c;
    c.Code = q.AsText_trim("ID");
    if (ref_no) c.Ref_No = q.AsText_trim("REF_NO");
    // The "CODE_" prefix has to be the one given to Code_Name_Columns in the select list, or the
    // names would not be found among the result's columns.
    Code_Name_Values(q, "CODE_", c.AName, c.LName);
    codes.push_back(std::move(c));
  }
  return 0;
}

// The revenue and expense accounts' group and result class.
T_Result Read_Classes(std::string_view session_id, std::map<std::string, std::pair<std::string, std::string>>& classes) {
  O_Query q;
  q.Name = "ISS_Classes";
  // Group "2" is handled as revenue and "3" as expense. Accounts of other groups never enter the
  // map, and the summing loop uses that absence to skip their movement.
  q.SQL = {"Select GL_AC_ID, AC_GRP, AC_RSLT From &ACC_TABLE", "Where AC_GRP = \"2\" Or AC_GRP = \"3\""};
  const T_Result r = q.Open_Query(session_id);
  if (r == DATA_NOT_EXIST) return 0;
  if (r != 0) return r;
  for (q.First(); !q.Eof(); q.Next())
    classes[q.AsText_trim("GL_AC_ID")] = {q.AsText_trim("AC_GRP"), q.AsText_trim("AC_RSLT")};
  return 0;
}

// Adds the nine amounts and leaves the codes and names of the target alone. An amount added to
// T_ISS_Row has to be added here as well, or it would be missing from the group sums and the grand
// total.
void Add_To(T_ISS_Row& to, const T_ISS_Row& r) {
  to.Exp_Profit += r.Exp_Profit;
  to.Rev_Profit += r.Rev_Profit;
  to.Net_Profit += r.Net_Profit;
  to.Exp_Activity += r.Exp_Activity;
  to.Rev_Activity += r.Rev_Activity;
  to.Net_Activity += r.Net_Activity;
  to.Expenses += r.Expenses;
  to.Revenues += r.Revenues;
  to.Net += r.Net;
}

}  // namespace

// Gives the ledger line column that holds a dimension's code. Case and outer blanks are ignored,
// so " cc " gives CC_ID. Ids not listed here are looked up as distribution dimensions under a
// "DA_" name, and the caller takes an empty answer as an unusable dimension.
std::string ISS_Dim_Field(std::string_view session_id, std::string_view dict_id) {
  const std::string d = Upper_Text(Trim_Text(dict_id));
  if (d == "CC") return "CC_ID";
  if (d == "PRJ") return "PRJ_ID";
  if (d == "ID") return "ID_ID";
  if (d == "JVR_TYPE") return "JVR_TYPE";
  if (d == "ACC") return "GL_AC_ID";
  return Stmt_Dim_Field(session_id, "DA_" + d);
}

// Clears out first and moves rows into it only after every read has succeeded, so a failed call
// leaves neither old nor partial figures behind. All criteria are checked before the first query
// runs.
T_Result Income_Statement_Summary(std::string_view session_id, const T_ISS_Criteria& c, T_Income_Statement_Summary& out) {
  out = T_Income_Statement_Summary{};
  if (!Has_Nonzero_Digit(c.From_Date) || !Has_Nonzero_Digit(c.To_Date)) return INVALID_DATE;
  const std::string field = ISS_Dim_Field(session_id, c.Dict);
  const O_Dict* dict = Dim_Dict(session_id, c.Dict);
  if (field.empty() || dict == nullptr || !ISS_Code_Ok(c.From_Id) || !ISS_Code_Ok(c.To_Id)) return INVALID_FIELD_DATA;
  const bool grouped = !Trim_Text(c.Grp_Dict).empty();
  const std::string grp_field = grouped ? ISS_Dim_Field(session_id, c.Grp_Dict) : "";
  const O_Dict* grp_dict = grouped ? Dim_Dict(session_id, c.Grp_Dict) : nullptr;
  if (grouped && (grp_field.empty() || grp_dict == nullptr || !ISS_Code_Ok(c.Grp_From_Id) || !ISS_Code_Ok(c.Grp_To_Id)))
    return INVALID_FIELD_DATA;
  const int level = Dict_Level(dict, c.Level);
  const int grp_level = grouped ? Dict_Level(grp_dict, c.Grp_Level) : 0;
  std::vector<T_Dim_Code> codes, grp_codes;
  // The reference number column is asked for only when the rows are accounts, since the other
  // dimensions read their codes from their own tables.
  const bool ref_no = c.Show_Ref_No && field == "GL_AC_ID";
  if (const T_Result r = Read_Codes(session_id, *dict, c.From_Id, c.To_Id, level, ref_no, codes); r != 0) return r;
  if (grouped) {
    if (const T_Result r = Read_Codes(session_id, *grp_dict, c.Grp_From_Id, c.Grp_To_Id, grp_level, false, grp_codes); r != 0)
      return r;
  } else {
    // One blank grouping code makes the pairing loop below run once, so an ungrouped report
    // follows the same path as a grouped one.
    grp_codes.push_back({});
  }
  // Every pair of a grouping code and a row code, by grouping code then row code.
  std::vector<T_ISS_Row> rows;
  // The row count is the product of both lists: 5 grouping codes and 40 row codes give 200 rows
  // before the zero rows are dropped. The outer loop keeps each grouping code's rows together,
  // which Fill relies on to place its headings and subtotals.
  for (const T_Dim_Code& g : grp_codes)
    for (const T_Dim_Code& d : codes) {
      T_ISS_Row row;
      row.Code = d.Code;
      row.AName = d.AName;
      row.LName = d.LName;
      row.Ref_No = d.Ref_No;
      row.Grp_Code = g.Code;
      row.Grp_AName = g.AName;
      row.Grp_LName = g.LName;
      rows.push_back(std::move(row));
    }
  std::map<std::string, std::pair<std::string, std::string>> classes;
  if (const T_Result r = Read_Classes(session_id, classes); r != 0) return r;
  // One reading of the revenue and expense lines: per account and code of each dimension.
  T_Strings columns = {field};
  // The order of the columns fixes the order of the codes in each sum: Codes[0] is the row's code,
  // and Codes[1] exists only with a grouping.
  if (grouped) columns.push_back(grp_field);
  std::vector<T_Code_Movement> sums;
  if (const T_Result r = Result_Sums_By_Codes(session_id, c.From_Date, c.To_Date, c.Posted_Only, columns, sums); r != 0)
    return r;
  // The separator keeps different pairs apart: without it, "1" with "23" and "12" with "3" would
  // both read "123". Without a grouping the key simply ends in ";".
  const auto key = [&](const std::string& code, const std::string& grp) {
    return Net_At(dict, code, level) + ";" + (grouped ? Net_At(grp_dict, grp, grp_level) : std::string());
  };
  std::map<std::string, std::size_t> by_code;
  // emplace keeps the first entry, so if two rows reduce to the same key, the earlier one receives
  // all the movement.
  for (std::size_t i = 0; i < rows.size(); ++i) by_code.emplace(key(rows[i].Code, rows[i].Grp_Code), i);
  for (const T_Code_Movement& m : sums) {
    const auto cls = classes.find(m.Account);
    if (cls == classes.end()) continue;
    // A line whose code (or grouping code) has no row (outside the range or empty) is not shown.
    const std::string& code = m.Codes[0];
    const std::string grp = grouped ? m.Codes[1] : std::string();
    if (code.empty() || (grouped && grp.empty())) continue;
    const auto at = by_code.find(key(code, grp));
    // Movement skipped here is missing from the grand total too, because the total is added up
    // from the rows and not from the ledger.
    if (at == by_code.end()) continue;
    T_ISS_Row& row = rows[at->second];
    const auto& [group, result] = cls->second;
    const long double balance = m.Balance;
    // Any other result class counts in neither block but still reaches Expenses, Revenues and Net.
    // The two blocks therefore need not add up to the overall columns.
    const bool non_activity = result == "2", activity = result == "0" || result == "1";
    if (group == "2") {
      // A revenue balance is negated and an expense balance kept, so both normally print as
      // positive figures. A revenue balance of -500 in class "1" adds 500 to Rev_Activity,
      // Net_Activity, Revenues and Net. An expense of 200 in class "2" on the same row then adds
      // 200 to Exp_Profit and Expenses, takes Net_Profit to -200 and leaves Net at 300.
      const long double v = -balance;
      if (non_activity) row.Rev_Profit += v, row.Net_Profit += v;
      if (activity) row.Rev_Activity += v, row.Net_Activity += v;
      row.Revenues += v;
      row.Net += v;
    } else {
      if (non_activity) row.Exp_Profit += balance, row.Net_Profit -= balance;
      if (activity) row.Exp_Activity += balance, row.Net_Activity -= balance;
      row.Expenses += balance;
      row.Net -= balance;
    }
  }
  for (T_ISS_Row& row : rows) {
    // The test looks at both sides and not at Net: a row with 300 of revenue and 300 of expense
    // nets to zero but is kept.
    if (!c.Include_Zero && row.Expenses == 0 && row.Revenues == 0) continue;
    Add_To(out.Total, row);
    out.Rows.push_back(std::move(row));
  }
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Criteria form

namespace {

// Built on the first call and shared by every instance of the form. The ids are plain strings
// repeated in the handlers, in Criteria and in the report form, so renaming one here means
// renaming it there as well; the compiler will not notice a mismatch.
const T_Form_Decl& Summary_Decl() {
  static const T_Form_Decl decl{
      .Id = "Q_GL_INCOME_STATEMENT_SUMMARY", .ACaption = "تقرير أرصدة الحسابات", .LCaption = "Accounts Balances Report",
      .Width = 760, .Columns = 2, .Caption_Width = 175,
      .Ctrls = {
          {.Id = "REP_TYPE", .Kind = dkCombo, .ACaption = "على مستوى", .LCaption = "For"},
          {.Id = "ID_LEVEL_NO", .Kind = dkNum, .ACaption = "رقم المستوى", .LCaption = "Level No", .Col = 1},
          {.Id = "FROM_ID", .Kind = dkCode, .ACaption = "من رقم", .LCaption = "From ID", .Row = 1},
          {.Id = "TO_ID", .Kind = dkCode, .ACaption = "إلى  رقم", .LCaption = "To ID", .Row = 1, .Col = 1},
          {.Id = "FROM_ID_NAME", .ACaption = "من وصف", .LCaption = "From Description", .Row = 2},
          {.Id = "TO_ID_NAME", .ACaption = "الى وصف", .LCaption = "To Description", .Row = 2, .Col = 1},
          {.Id = "GRP_TYPE", .Kind = dkCombo, .ACaption = "مجمع على", .LCaption = "Group By", .Row = 3},
          {.Id = "GRP_LEVEL_NO", .Kind = dkNum, .ACaption = "رقم مستوى التجميع", .LCaption = "Group Level No", .Row = 3,
           .Col = 1},
          {.Id = "GRP_FROM_ID", .Kind = dkCode, .ACaption = "من رقم", .LCaption = "From ID", .Row = 4},
          {.Id = "GRP_TO_ID", .Kind = dkCode, .ACaption = "إلى رقم", .LCaption = "To ID", .Row = 4, .Col = 1},
          {.Id = "GRP_FROM_NAME", .ACaption = "من وصف", .LCaption = "From Description", .Row = 5},
          {.Id = "GRP_TO_NAME", .ACaption = "الى وصف", .LCaption = "To Description", .Row = 5, .Col = 1},
          {.Id = "FROM_DATE", .Kind = dkDate, .ACaption = "من تاريخ", .LCaption = "From Date", .Row = 6},
          {.Id = "TO_DATE", .Kind = dkDate, .ACaption = "حتى تاريخ", .LCaption = "To Date", .Row = 6, .Col = 1},
          {.Id = "POSTED_ONLY", .Kind = dkCheck, .ACaption = "الحـركة المرحلة فـقـــط", .LCaption = "Posted Transaction Only",
           .Row = 7},
          {.Id = "INCLUDE_ZERO_BALANCES", .Kind = dkCheck, .ACaption = "يشمل رصيدها صفر", .LCaption = "Include Zero Balances",
           .Row = 7, .Col = 1},
          {.Id = "INCLUDE_NON_ACTIVITY", .Kind = dkCheck, .ACaption = "يشمل غير النشاط", .LCaption = "Include Non Activity",
           .Row = 8},
          {.Id = "INCLUDE_ACTIVITY", .Kind = dkCheck, .ACaption = "يشمل النشاط", .LCaption = "Include Activity", .Row = 8,
           .Col = 1},
          {.Id = "SHOW_REF_NO", .Kind = dkCheck, .ACaption = "إظهار رقم الحساب المرجعي", .LCaption = "Show Account Ref. No.",
           .Row = 9},
          {.Id = "REPORTTITLE_EDIT", .ACaption = "عنوان التقرير", .LCaption = "Report Title", .Row = 10, .Span = 2},
      }};
  return decl;
}

// The dimensions' items: the lines' dictionaries, the account, then the ledger's distribution ones.
void Fill_Summary_Dimensions(O_ComboBox& types, std::string_view session_id, bool grouping) {
  // Emptied first, so that running Defaults again does not list every dimension twice.
  types.Items_Count(0);
  // The order matters because Defaults selects the first item for the rows, which makes Cost
  // Center the starting dimension. The grouping list starts with Project instead.
  if (grouping) {
    types.Add_Item("PRJ", "PRJ_ID", "نشاط/ مشروع", "Project");
    types.Add_Item("CC", "CC_ID", "مركز تكلفة", "Cost Center");
  } else {
    types.Add_Item("CC", "CC_ID", "مركز تكلفة", "Cost Center");
    types.Add_Item("PRJ", "PRJ_ID", "نشاط/ مشروع", "Project");
  }
  types.Add_Item("ID", "ID_ID", "الرقم التحليلي", "Analytical No");
  types.Add_Item("JVR_TYPE", "JVR_TYPE", "أنواع اليوميات", "Jvr Types");
  types.Add_Item("ACC", "GL_AC_ID", "الحساب", "Account");
  // The ledger's distribution dictionaries are loaded before the call that adds the module's
  // dictionaries to the list.
  load_distr_dicts(session_id, "GL");
  Fill_Combo_With_Module_Dicts(types);
  // The grouping's last item is none.
  if (grouping) types.Add_Item("", "", "بدون", "None");
}

}  // namespace

// Gives the base class the control layout and the id under which the report form is registered,
// then attaches the handlers. Controls are looked up by id and cast, and one that is absent or of
// another type is passed over without an error.
TQ_GL_Income_Statement_Summary::TQ_GL_Income_Statement_Summary(platform::Component* owner)
    : TQ_Statement(owner, Summary_Decl(), "R_GL_INCOME_STATEMENT_SUMMARY") {
  // A level left empty is refused; one above the dimension's format is taken as its last level.
  if (auto* level = dynamic_cast<O_MedControl*>(Ctrl("ID_LEVEL_NO")))
    level->OnValidate = [this](O_Control&, T_Logic& ok) {
      if (Number("ID_LEVEL_NO") <= 0) {
        Execute_Error(ISS_LEVEL_NOT_ABOVE_ZERO);
        ok = LOGIC_FALSE;
        return;
      }
      // With a format of four levels, typing 9 puts 4 in the box. For a dictionary without levels
      // the number stays as typed, and Dict_Level later turns it into 0.
      const O_Dict* dict = Dim_Dict(session_id(), Rep_Type_Dict());
      if (dict != nullptr && dict->Format.Max_levels() > 0 && Number("ID_LEVEL_NO") > dict->Format.Max_levels())
        Set("ID_LEVEL_NO", std::to_string(dict->Format.Max_levels()));
    };
  // The grouping: its codes follow the dimension chosen, the first need not exist, the last must.
  if (auto* grp = dynamic_cast<O_MedControl*>(Ctrl("GRP_TYPE")))
    grp->OnChangeValue = [this](O_Control&) { Grp_TypeChangeValue(); };
  for (const char* id : {"GRP_FROM_ID", "GRP_TO_ID"})
    if (auto* code = dynamic_cast<O_MedControl*>(Ctrl(id))) {
      const bool first = std::string_view(id) == "GRP_FROM_ID";
      const char* name_id = first ? "GRP_FROM_NAME" : "GRP_TO_NAME";
      // Everything is captured by value because the handler outlives this loop. The id pointers
      // stay valid since they point to string literals.
      code->OnValidate = [this, first, id, name_id](O_Control& control, T_Logic& ok) {
        if (Grp_Type_Dict().empty()) return;
        const T_Result r = first ? Valid_first_Id(control, LOGIC_FALSE) : Valid_last_Id(control, LOGIC_TRUE);
        if (r != 0) {
          Execute_Error(r);
          ok = LOGIC_FALSE;
          return;
        }
        // The last code put into an empty box comes with no change of the box's text: named here.
        Show_Grp_Name(id, name_id, Language());
      };
      // The name boxes are closed to typing, as their text is derived from the codes.
      if (O_Control* name = Ctrl(name_id)) name->Disable_Org_Ctrl();
      code->OnChangeValue = [this, id, name_id](O_Control&) { Show_Grp_Name(id, name_id, Language()); };
    }
  // With a grouping: a level left empty is refused, one above the grouping's format is its last level.
  if (auto* level = dynamic_cast<O_MedControl*>(Ctrl("GRP_LEVEL_NO")))
    level->OnValidate = [this](O_Control&, T_Logic& ok) {
      const O_Dict* dict = Dim_Dict(session_id(), Grp_Type_Dict());
      // Without a grouping the level box holds 0, so the above-zero test must not be reached.
      if (dict == nullptr) return;
      if (Number("GRP_LEVEL_NO") <= 0) {
        Execute_Error(ISS_LEVEL_NOT_ABOVE_ZERO);
        ok = LOGIC_FALSE;
        return;
      }
      if (dict->Format.Max_levels() > 0 && Number("GRP_LEVEL_NO") > dict->Format.Max_levels())
        Set("GRP_LEVEL_NO", std::to_string(dict->Format.Max_levels()));
    };
}

// Clears the name when the code is empty or no grouping is chosen, so no old name stays beside an
// emptied box. The language is a parameter because Language_Changed passes on the one it was
// given.
void TQ_GL_Income_Statement_Summary::Show_Grp_Name(std::string_view code_id, std::string_view name_id,
                                                   T_Language language) {
  std::string aname, lname;
  if (const std::string c = Text(code_id); !c.empty() && !Grp_Type_Dict().empty())
    Code_Names(session_id(), Grp_Type_Dict(), c, aname, lname);
  Set(name_id, language == T_Language::ARABIC ? aname : lname);
}

void TQ_GL_Income_Statement_Summary::Language_Changed(T_Language language) {
  // The base handles its own controls first. The grouping names were stored as text in a single
  // language, so they have to be looked up again.
  TQ_Statement::Language_Changed(language);
  Show_Grp_Name("GRP_FROM_ID", "GRP_FROM_NAME", language);
  Show_Grp_Name("GRP_TO_ID", "GRP_TO_NAME", language);
}

// The id of the grouping dictionary. Empty means no grouping, whether the combo is absent, nothing
// is selected or the blank last item is chosen; the rest of the form tests grouping through this
// result.
std::string TQ_GL_Income_Statement_Summary::Grp_Type_Dict() const {
  auto* combo = dynamic_cast<O_ComboBox*>(Ctrl("GRP_TYPE"));
  if (combo == nullptr || combo->Selected_Item() < 0) return {};
  return Trim_Text(combo->get_buffer_atext(combo->Selected_Item()));
}

// Brings the grouping boxes in line with the chosen dimension: open when there is a dictionary,
// closed when there is none.
void TQ_GL_Income_Statement_Summary::Grp_TypeChangeValue() {
  const std::string dict_id = Grp_Type_Dict();
  const O_Dict* dict = Dim_Dict(session_id(), dict_id);
  for (const char* id : {"GRP_FROM_ID", "GRP_TO_ID", "GRP_LEVEL_NO"}) {
    O_Control* c = Ctrl(id);
    if (c == nullptr) continue;
    dict != nullptr ? c->Enable_Org_Ctrl() : c->Disable_Org_Ctrl();
    if (std::string_view(id) != "GRP_LEVEL_NO") {
      // The dictionary id is set before the forced load, so that the load works on the new
      // dimension.
      c->Dict_ID(dict_id);
      if (dict != nullptr) c->force_Load_From_Dict();
    }
  }
  // Codes of the previous dimension have no meaning in the new one, so they are cleared together
  // with their names.
  for (const char* id : {"GRP_FROM_ID", "GRP_TO_ID", "GRP_FROM_NAME", "GRP_TO_NAME"}) Set(id, "");
  Set("GRP_LEVEL_NO", std::to_string(dict != nullptr && dict->Format.Max_levels() > 0 ? dict->Format.Max_levels() : 0));
}

void TQ_GL_Income_Statement_Summary::Adjust_Before_Fire() {
  // Grouping by the rows' own dimension groups at a shallower level than the rows.
  if (Grp_Type_Dict().empty() || Grp_Type_Dict() != Rep_Type_Dict()) return;
  const int level = Number("ID_LEVEL_NO"), grp_level = Number("GRP_LEVEL_NO");
  // Rows at level 3 grouped at level 3 become grouped at level 2; otherwise each group would hold
  // just its own code. With rows at level 1 the grouping cannot go any shallower, so it stays at
  // or drops to 1.
  if (grp_level >= level && grp_level > 1) Set("GRP_LEVEL_NO", std::to_string(std::max(1, level - 1)));
}

void TQ_GL_Income_Statement_Summary::Defaults() {
  TQ_Statement::Defaults();
  // The row dimensions: the lines' dictionaries, then the ledger's distribution ones (no company item).
  if (auto* types = dynamic_cast<O_ComboBox*>(Ctrl("REP_TYPE"))) {
    Fill_Summary_Dimensions(*types, session_id(), false);
    types->Selected_Item(0);
  }
  // Called after the list is filled and an item selected, because it works from the current
  // selection.
  Rep_TypeChangeValue();
  // No grouping at start: the empty item.
  if (auto* grp = dynamic_cast<O_ComboBox*>(Ctrl("GRP_TYPE"))) {
    Fill_Summary_Dimensions(*grp, session_id(), true);
    // Depends on Fill_Summary_Dimensions adding the blank item last when it fills the grouping
    // list.
    grp->Selected_Item(grp->Items_Count() - 1);
  }
  Grp_TypeChangeValue();
  Set("SHOW_REF_NO", "0");
  Set("FROM_DATE", First_Open_Start());
  Set("TO_DATE", Last_Open_End());
  Set("POSTED_ONLY", "0");
  Set("INCLUDE_ZERO_BALANCES", "0");
  // With both blocks off, the report opens with just the Expenses, Revenues and Net amounts.
  Set("INCLUDE_NON_ACTIVITY", "0");
  Set("INCLUDE_ACTIVITY", "0");
}

void TQ_GL_Income_Statement_Summary::Titles(int, const std::string& aitem, const std::string& litem, std::string& a,
                                            std::string& l) const {
  a = "قائمة الدخل المختصرة  " + aitem;
  l = litem + " Summary Income Statement";
  // The level restarts at the new dimension's last level.
  const O_Dict* dict = Dim_Dict(session_id(), Rep_Type_Dict());
  // Besides giving the titles, each call overwrites the level box, so a level typed earlier is
  // lost. The cast is needed because this method is const, and it is valid only while the form
  // itself is not a const object. A dimension without levels gets 1 and not 0, which lets it pass
  // the above-zero check.
  const_cast<TQ_GL_Income_Statement_Summary*>(this)->Set(
      "ID_LEVEL_NO", std::to_string(dict != nullptr && dict->Format.Max_levels() > 0 ? dict->Format.Max_levels() : 1));
}

// Repeats the level tests of the handlers for values that never went through them. Of the two
// grouping codes only the last has to exist, matching the handlers; the row codes are left to
// Check_Range_Codes.
T_Result TQ_GL_Income_Statement_Summary::Check() const {
  if (Number("ID_LEVEL_NO") <= 0) return ISS_LEVEL_NOT_ABOVE_ZERO;
  if (Text("FROM_DATE").empty() || Text("TO_DATE").empty()) return INVALID_DATE;
  if (!Grp_Type_Dict().empty()) {
    if (Number("GRP_LEVEL_NO") <= 0) return ISS_LEVEL_NOT_ABOVE_ZERO;
    std::string aname, lname;
    if (const std::string last = Text("GRP_TO_ID"); !last.empty() && get_code_names(session_id(), Grp_Type_Dict(), last, aname, lname) != 0)
      return DATA_NOT_EXIST;
  }
  return Check_Range_Codes();
}

// The grouping fields are filled only when a grouping is chosen. The two activity choices are not
// carried here, since they hide columns and do not change the calculation.
T_ISS_Criteria TQ_GL_Income_Statement_Summary::Criteria() const {
  T_ISS_Criteria c;
  c.Dict = Rep_Type_Dict();
  c.From_Id = Text("FROM_ID");
  c.To_Id = Text("TO_ID");
  c.Level = Number("ID_LEVEL_NO");
  c.From_Date = Text("FROM_DATE");
  c.To_Date = Text("TO_DATE");
  c.Posted_Only = Flag("POSTED_ONLY");
  c.Include_Zero = Flag("INCLUDE_ZERO_BALANCES");
  c.Show_Ref_No = Flag("SHOW_REF_NO");
  c.Grp_Dict = Grp_Type_Dict();
  if (!c.Grp_Dict.empty()) {
    c.Grp_From_Id = Text("GRP_FROM_ID");
    c.Grp_To_Id = Text("GRP_TO_ID");
    c.Grp_Level = Number("GRP_LEVEL_NO");
  }
  return c;
}

// ---------------------------------------------------------------------------------------------
// Report form

TR_GL_Income_Statement_Summary::TR_GL_Income_Statement_Summary(platform::Component* owner)
    : TR_Statement(owner, "R_GL_INCOME_STATEMENT_SUMMARY",
                   {{"EXP_PROFIT", "مصروفات غير النشاط", "Non Activity Exp."},
                    {"REV_PROFIT", "إيرادات غير النشاط", "Non. Activity Rev."},
                    {"NET_PROFIT", "أرباح غير النشاط", "Non Activity Proft "},
                    {"EXP_ACTIVITY", "مصروفات النشاط", "Activity Exp."},
                    {"REV_ACTIVITY", "أيرادات النشاط", "Activity Rev."},
                    {"NET_ACTIVITY", "أرباح النشاط", "Activity Profit"},
                    {"EXPENSES", "المصروفات", "Expenses"},
                    {"REVENUES", "الإيرادات", "Revenues"},
                    {"NET", "الأرباح/الخسائر", "Profit/Losses"}}) {
  // Column ids tie the table to Fill: the amount ids given to the base above must match the names
  // in Fill's amounts list.
  o_rep_table& t = *Data_Table();
  if (O_Rep_Column* code = t.Column("ACCOUNT_ID")) code->Caption.Assign("الرقم", "Id Code");
  if (O_Rep_Column* name = t.Column("ACCOUNT_NAME")) {
    name->Caption.Assign("الإسم", "Name");
    name->Width = 150;
  }
  for (const char* id : {"EXP_PROFIT", "REV_PROFIT", "NET_PROFIT", "EXP_ACTIVITY", "REV_ACTIVITY", "NET_ACTIVITY",
                         "EXPENSES", "REVENUES", "NET"})
    if (O_Rep_Column* c = t.Column(id)) c->Width = 78;
  // A block with nothing for a code prints 0.00: a blank cell reads as a figure missing.
  Zeros_Shown(true);
}

void TR_GL_Income_Statement_Summary::Read_Criteria() {
  // If the request form is of another type, the criteria keep their previous values.
  if (auto* q = dynamic_cast<TQ_GL_Income_Statement_Summary*>(RQForm())) f_criteria = q->Criteria();
  const bool non_activity = Get_Control_aslogic("INCLUDE_NON_ACTIVITY") == LOGIC_TRUE;
  const bool activity = Get_Control_aslogic("INCLUDE_ACTIVITY") == LOGIC_TRUE;
  // Hiding a block affects display only; its amounts are still calculated and still handed to the
  // table.
  for (const char* id : {"EXP_PROFIT", "REV_PROFIT", "NET_PROFIT"}) Show_Column(id, non_activity);
  for (const char* id : {"EXP_ACTIVITY", "REV_ACTIVITY", "NET_ACTIVITY"}) Show_Column(id, activity);
  // The same condition as in Income_Statement_Summary, so the column appears exactly when
  // reference numbers were read.
  Show_Column("REF_NO", f_criteria.Show_Ref_No && ISS_Dim_Field(session_id(), f_criteria.Dict) == "GL_AC_ID");
}

T_Result TR_GL_Income_Statement_Summary::Fill(O_Data_Table& rows) {
  const T_Result result = Income_Statement_Summary(session_id(), f_criteria, f_iss);
  if (result != 0) return result;
  const auto amounts = [](const T_ISS_Row& r) {
    return std::vector<std::pair<std::string, long double>>{
        {"EXP_PROFIT", r.Exp_Profit},     {"REV_PROFIT", r.Rev_Profit},     {"NET_PROFIT", r.Net_Profit},
        {"EXP_ACTIVITY", r.Exp_Activity}, {"REV_ACTIVITY", r.Rev_Activity}, {"NET_ACTIVITY", r.Net_Activity},
        {"EXPENSES", r.Expenses},         {"REVENUES", r.Revenues},         {"NET", r.Net}};
  };
  // With a grouping over more than one code: each grouping code heads its rows and closes them with
  // their sums.
  const bool groups = !f_criteria.Grp_Dict.empty() &&
                      (f_criteria.Grp_From_Id.empty() || f_criteria.Grp_From_Id != f_criteria.Grp_To_Id);
  // When both ends name the same grouping code, groups is false: a single group's subtotal would
  // only repeat the final total.
  T_ISS_Row group_sums;
  // Points into f_iss.Rows, which must therefore stay unchanged while the loop runs.
  const T_ISS_Row* group = nullptr;
  // Does nothing until a group has been opened, so it can be called before the first heading and
  // after the last row, with or without a grouping. Two rows with a Net of 300 and -50 close with
  // 250, and the sums then restart from zero.
  const auto close_group = [&] {
    if (group == nullptr) return;
    Add_Row(rows, "T", "", "إجمالي " + group->Grp_AName, "Total " + group->Grp_LName, amounts(group_sums));
    group_sums = T_ISS_Row{};
  };
  for (const T_ISS_Row& r : f_iss.Rows) {
    // A group opens at its first remaining row, so a grouping code whose rows were all dropped as
    // zero prints neither heading nor subtotal.
    if (groups && (group == nullptr || group->Grp_Code != r.Grp_Code)) {
      close_group();
      group = &r;
      Add_Row(rows, "H", r.Grp_Code, r.Grp_AName, r.Grp_LName, {});
    }
    Add_Row(rows, "A", r.Code, r.AName, r.LName, amounts(r), r.Ref_No);
    if (groups) Add_To(group_sums, r);
  }
  close_group();
  // Written even when there are no rows, in which case the report shows a total of zeros. It adds
  // up the detail rows, not the subtotals, so nothing counts twice.
  Add_Row(rows, "T", "", "الإجمالي", "Total", amounts(f_iss.Total));
  return 0;
}

// Describes the stored criteria and not the form's current contents, so the header matches the
// figures even if the form has been edited since.
std::vector<std::string> TR_GL_Income_Statement_Summary::Header_Lines(bool arabic) const {
  std::vector<std::string> lines = {
      (arabic ? "من تاريخ " : "From Date ") + f_criteria.From_Date + (arabic ? "  حتى تاريخ " : "  To Date ") + f_criteria.To_Date,
      f_criteria.Posted_Only ? (arabic ? "يشمل الحركة المرحلة فقط" : "Include Posted Transaction Only")
                             : (arabic ? "يشمل الحركة غير المرحلة" : "Include Non-Posted Transaction")};
  if (!f_criteria.From_Id.empty() || !f_criteria.To_Id.empty())
    lines.push_back(Range_Text(f_criteria.Dict, f_criteria.From_Id, f_criteria.To_Id, arabic));
  // No grouping gives a null dictionary, and the line is left out. The range is added when at
  // least one end was entered.
  if (const O_Dict* grp = Dim_Dict(session_id(), f_criteria.Grp_Dict)) {
    std::string line = (arabic ? "مجمع على " : "Group By ") + (arabic ? grp->Obj_Name.AText() : grp->Obj_Name.LText());
    if (!f_criteria.Grp_From_Id.empty() || !f_criteria.Grp_To_Id.empty())
      line += "  " + Range_Text(f_criteria.Grp_Dict, f_criteria.Grp_From_Id, f_criteria.Grp_To_Id, arabic);
    lines.push_back(line);
  }
  return lines;
}

// Has to run before either form is requested by id. The report id must stay equal to the one the
// criteria form passes to its base class.
void Register_Summary_Statement_Forms() {
  Register_Form_Class("Q_GL_INCOME_STATEMENT_SUMMARY",
                      [](platform::Component* o) -> o_Abs_form* { return new TQ_GL_Income_Statement_Summary(o); });
  Register_Form_Class("R_GL_INCOME_STATEMENT_SUMMARY",
                      [](platform::Component* o) -> o_Abs_form* { return new TR_GL_Income_Statement_Summary(o); });
}

}  // namespace zyl
