/*
 * Checks, saves, loads and deletes statement sections, each stored as a header record and numbered
 * detail rows. A save first runs the check, then replaces the stored section by deleting it and
 * adding it again inside one session transaction. A load reads the header, then the rows, and
 * rebuilds the same structure. The section's type steers the work: it picks where codes are looked
 * up, whether operators may appear and whether rows are stored.
 */
#include "ledger/gl_sections.h"

#include <algorithm>

#include "database/data_table.h"
#include "database/records.h"
#include "database/sessions.h"
#include "database/system_tables.h"
#include "dictionary/basic_class.h"
#include "dictionary/dict_lists.h"
#include "foundation/text.h"
#include "ledger/gl_filters.h"

namespace zyl {

namespace {

// Matches on the trimmed, upper-cased text, so " acc " finds "ACC". Blank text finds the
// horizontal line's entry, which is why callers test for nullptr and not for blank. The pointer
// leads into the static list and stays valid.
const T_Section_Type* Find_Type(std::string_view value) {
  const std::string wanted = Upper_Text(Trim_Text(value));
  for (const T_Section_Type& t : Section_Types())
    if (wanted == t.value) return &t;
  return nullptr;
}

bool Is_Operator(std::string_view op) { return op == "+" || op == "-" || op == "x" || op == "/"; }

}  // namespace

const std::vector<T_Section_Type>& Section_Types() {
  // Built on the first call and kept, so references and pointers into the list stay good for the
  // rest of the process.
  static const std::vector<T_Section_Type> types = {
      {"", "خط مستقيم", "Horizontal Line"},    {"GL_SEC", "مقطع مالي", "Finance Section"},
      {"ACC", "الحسابات", "Accounts"},          {"CC", "مركز تكلفة", "Cost Center"},
      {"PRJ", "نشاط/ مشروع", "Project"},        {"ID", "الرقم التحليلي", "Analytical No"},
      {"JVR_TYPE", "أنواع اليوميات", "Jvr Types"}, {"CURR", "العملات", "Currency"},
      {"DOC", "أنواع المستندات", "Doc Type"},
  };
  return types;
}

void Declare_Section_Tables() {
  // The static's initializer does the registering, so it runs on the first call and later calls
  // skip it.
  static const bool declared = [] {
    Register_Table_Schema(GL_SEC_TBL,
                          {"SEC_ID;C;20", "ANAME;C;250", "LNAME;C;250", "SEC_TYPE;C;20", "SEC_RATIO;N;10",
                           "FILTER_ID;C;20", "IS_RANGE;L;1", "FROM_ID;C;50", "TO_ID;C;50", "SEC_LEVEL;N;10",
                           "SEC_SUMMED;L;1", "LINE_BEFORE_SUM;L;1", "SUM_ATEXT;C;250", "SUM_LTEXT;C;250",
                           "PRINT_ID_CODE;L;1", "PRINT_ZERO_VALUE;L;1", "REC_OWNER;C;1"},
                          {{"SEC_ID"}});
    // A row is keyed by its section and COUNTER together, so each section can number its rows from
    // 1.
    Register_Table_Schema(GL_SEC_DETAIL_TBL,
                          {"SEC_ID;C;20", "COUNTER;C;10", "ID;C;50", "OPERATOR;C;1", "SEC_TYPE;C;20",
                           "CATEGORY;C;20", "REC_OWNER;C;1"},
                          {{"SEC_ID", "COUNTER"}});
    return true;
  }();
  (void)declared;
}

// Answers false both for a missing code and for a read that fails, since only a result of 0 counts
// as found.
bool Section_Code_Exists(std::string_view session_id, std::string_view type, std::string_view code) {
  const std::string dict_id = Upper_Text(Trim_Text(type));
  if (dict_id.empty() || Trim_Text(code).empty()) return false;
  O_Flds key;
  O_Flds row;
  // Sections are read straight from their table, so this branch does not need the session to hold
  // a GL_SEC dictionary.
  if (dict_id == "GL_SEC") {
    key.Add_Text_Fld("SEC_ID", Trim_Text(code));
    return Read_Rec(session_id, GL_SEC_TBL, &key, "", &row) == 0;
  }
  const O_Dict* dict = get_session_dict(session_id, dict_id);
  if (dict == nullptr || dict->Table_Info() == nullptr) return false;
  // The dictionary supplies both the key field and the table, so one lookup serves accounts, cost
  // centers and the other types alike.
  key.Add_Text_Fld(dict->AFld_Name(), Trim_Text(code));
  return Read_Rec(session_id, dict->Table_Info()->Name(), &key, "", &row) == 0;
}

// Stops at the first refusal, so the order of the tests decides which code the caller sees. The
// row pointer may be null, as it is when Save_GL_Section calls.
T_Result Check_GL_Section(std::string_view session_id, const T_GL_Section& s, int* row) {
  if (row) *row = -1;
  if (Trim_Text(s.id).empty()) return CODE_NOT_EXIST;
  if (Find_Type(s.type) == nullptr) return INVALID_FIELD_DATA;
  if (s.ratio <= 0) return -1215;
  // A blank filter means none and passes; only a named one has to exist.
  if (!Trim_Text(s.filter).empty() && !GL_Filter_Exists(session_id, s.filter)) return CODE_NOT_EXIST;
  const std::string type = Upper_Text(Trim_Text(s.type));
  if (type.empty()) return 0;  // a horizontal line names no codes
  if (s.is_range) {
    // Both ends must be codes of the dictionary, and a blank end is refused because
    // Section_Code_Exists turns blank codes down. Rows are not looked at for a range, nor does the
    // save store them.
    for (const std::string& code : {s.from_id, s.to_id})
      if (!Section_Code_Exists(session_id, type, code)) return CODE_NOT_EXIST;
    return 0;
  }
  for (std::size_t i = 0; i < s.rows.size(); ++i) {
    if (row) *row = static_cast<int>(i);
    const T_Section_Row& r = s.rows[i];
    if (!Section_Code_Exists(session_id, type, r.id)) return CODE_NOT_EXIST;
    const std::string op = Trim_Text(r.op);
    // A "GL_SEC" row may have a blank operator or one of the four; any other type takes none. With
    // type "ACC" and "+" on the second row, the result is INVALID_FIELD_DATA and *row is 1.
    if (type == "GL_SEC" ? !(op.empty() || Is_Operator(op)) : !op.empty()) return INVALID_FIELD_DATA;
  }
  // The loop leaves the last index behind, so it is put back to -1 once all rows have passed.
  if (row) *row = -1;
  return 0;
}

// Save_GL_Section also calls this, for new sections as well as stored ones, and goes on only when
// the result is 0.
T_Result Delete_GL_Section(std::string_view session_id, std::string_view id) {
  return Delete_Definition(session_id, GL_SEC_TBL, GL_SEC_DETAIL_TBL, "SEC_ID", id);
}

T_Result Load_GL_Section(std::string_view session_id, std::string_view id, T_GL_Section& s) {
  // Cleared first because rows are appended below; a failed header read therefore leaves a default
  // section, not the caller's old one.
  s = {};
  O_Flds key, head;
  key.Add_Text_Fld("SEC_ID", Trim_Text(id));
  if (const T_Result r = Read_Rec(session_id, GL_SEC_TBL, &key, "", &head); r != 0) return r;
  s.id = Trim_Text(head.get_text("SEC_ID"));
  s.aname = Trim_Text(head.get_text("ANAME"));
  s.lname = Trim_Text(head.get_text("LNAME"));
  s.type = Upper_Text(Trim_Text(head.get_text("SEC_TYPE")));
  s.ratio = static_cast<int>(head.get_int("SEC_RATIO"));
  s.filter = Trim_Text(head.get_text("FILTER_ID"));
  // Flags are stored as text, and anything other than "1" reads as false.
  s.is_range = Trim_Text(head.get_text("IS_RANGE")) == "1";
  s.from_id = Trim_Text(head.get_text("FROM_ID"));
  s.to_id = Trim_Text(head.get_text("TO_ID"));
  s.level = static_cast<int>(head.get_int("SEC_LEVEL"));
  s.summed = Trim_Text(head.get_text("SEC_SUMMED")) == "1";
  s.line_before_sum = Trim_Text(head.get_text("LINE_BEFORE_SUM")) == "1";
  s.sum_atext = Trim_Text(head.get_text("SUM_ATEXT"));
  s.sum_ltext = Trim_Text(head.get_text("SUM_LTEXT"));
  s.print_id_code = Trim_Text(head.get_text("PRINT_ID_CODE")) == "1";
  s.print_zero = Trim_Text(head.get_text("PRINT_ZERO_VALUE")) == "1";
  std::vector<T_Definition_Row> rows;
  // If this read fails the header fields are already filled, so the result code must be tested
  // before the section is used.
  if (const T_Result r = Load_Definition_Rows(session_id, GL_SEC_DETAIL_TBL, "SEC_ID", s.id, rows); r != 0) return r;
  for (T_Definition_Row& row : rows)
    s.rows.push_back({row["ID"], row["OPERATOR"]});
  return 0;
}

T_Result Save_GL_Section(std::string_view session_id, const T_GL_Section& s) {
  // The check comes before the transaction and the delete, so a refused section leaves the stored
  // one untouched.
  if (const T_Result r = Check_GL_Section(session_id, s); r != 0) return r;
  const std::string type = Upper_Text(Trim_Text(s.type));
  T_Session_Transaction work(session_id);
  if (!work.started()) return work.start_result();
  // Deleting first means rows dropped from the list do not linger, and the new rows can reuse the
  // old COUNTER values.
  T_Result r = Delete_GL_Section(session_id, s.id);
  if (r == 0) {
    O_Flds head;
    head.Add_Text_Fld("SEC_ID", Trim_Text(s.id));
    head.Add_Text_Fld("ANAME", s.aname);
    head.Add_Text_Fld("LNAME", s.lname);
    head.Add_Text_Fld("SEC_TYPE", type);
    head.Add_Num_Fld("SEC_RATIO", s.ratio);
    head.Add_Text_Fld("FILTER_ID", Trim_Text(s.filter));
    head.Add_Text_Fld("IS_RANGE", s.is_range ? "1" : "0");
    // A list section keeps no range.
    head.Add_Text_Fld("FROM_ID", s.is_range ? Trim_Text(s.from_id) : "");
    head.Add_Text_Fld("TO_ID", s.is_range ? Trim_Text(s.to_id) : "");
    // The level goes with the range; without one, 0 is stored whatever the caller set.
    head.Add_Num_Fld("SEC_LEVEL", s.is_range ? s.level : 0);
    head.Add_Text_Fld("SEC_SUMMED", s.summed ? "1" : "0");
    head.Add_Text_Fld("LINE_BEFORE_SUM", s.line_before_sum ? "1" : "0");
    head.Add_Text_Fld("SUM_ATEXT", s.sum_atext);
    head.Add_Text_Fld("SUM_LTEXT", s.sum_ltext);
    head.Add_Text_Fld("PRINT_ID_CODE", s.print_id_code ? "1" : "0");
    head.Add_Text_Fld("PRINT_ZERO_VALUE", s.print_zero ? "1" : "0");
    r = Add_Rec(session_id, "GL", GL_SEC_TBL, head);
  }
  // The list of a list section of codes (a range or a line has none); each row its header's type.
  const bool listed = !type.empty() && !s.is_range;
  // Having r in the condition ends the loop at the first row that cannot be added, and the
  // rollback below then undoes the whole save.
  for (std::size_t i = 0; listed && r == 0 && i < s.rows.size(); ++i) {
    O_Flds row;
    row.Add_Text_Fld("SEC_ID", Trim_Text(s.id));
    // Numbered from 1 in list order: three rows are stored as "1", "2" and "3".
    row.Add_Text_Fld("COUNTER", std::to_string(i + 1));
    row.Add_Text_Fld("ID", Trim_Text(s.rows[i].id));
    row.Add_Text_Fld("OPERATOR", Trim_Text(s.rows[i].op));
    row.Add_Text_Fld("SEC_TYPE", type);
    r = Add_Rec(session_id, "GL", GL_SEC_DETAIL_TBL, row);
  }
  if (r != 0) {
    work.Rollback(r);
    return r;
  }
  // The commit's own result is returned, so a save whose commit fails does not report success.
  return static_cast<T_Result>(work.Commit());
}

}  // namespace zyl
