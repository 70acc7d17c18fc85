#include "ledger/gl_section_reports.h"

#include "database/data_table.h"
#include "database/records.h"
#include "database/sessions.h"
#include "database/system_tables.h"
#include "foundation/text.h"
#include "ledger/gl_filters.h"
#include "ledger/gl_sections.h"

namespace zyl {

namespace {

bool Is_Flag(std::string_view field) {
  return field == "OPEN_BALANCE" || field == "TRANS_BALANCE" || field == "CLOSE_BALANCE" ||
         field == "OPEN_PRINT_SUM" || field == "TRANS_PRINT_SUM" || field == "CLOSE_PRINT_SUM";
}

const std::vector<T_Section_Report_Choice>* Choices_Of(std::string_view field) {
  if (field == "OPEN_TYPE" || field == "TRANS_TYPE" || field == "CLOSE_TYPE") return &Balance_Layouts();
  if (field == "BALANCE_FORMAT") return &Balance_Formats();
  return nullptr;
}

bool In(const std::vector<T_Section_Report_Choice>& choices, std::string_view value) {
  for (const T_Section_Report_Choice& c : choices)
    if (value == c.value) return true;
  return false;
}

// What is stored for a data field: flags and choices "0" when not given.
std::string Stored_Value(const T_GL_Section_Report& r, const std::string& field) {
  const auto it = r.data.find(field);
  const std::string value = it == r.data.end() ? std::string() : Trim_Text(it->second);
  if ((Is_Flag(field) || Choices_Of(field) != nullptr) && value.empty()) return "0";
  return it == r.data.end() ? std::string() : it->second;
}

}  // namespace

const std::vector<T_Section_Report_Choice>& Balance_Layouts() {
  static const std::vector<T_Section_Report_Choice> choices = {
      {"0", "رصيد مدين أو دائن", "Balance Debit Or Credit"},
      {"1", "الرصيد فقط", "Balance Only"},
      {"2", "مدين / دائن / رصيد", "Debit /Credit/Balance"},
  };
  return choices;
}

const std::vector<T_Section_Report_Choice>& Balance_Formats() {
  static const std::vector<T_Section_Report_Choice> choices = {
      {"0", "الرصيد ( مدين - دائن )", "Balance ( Debit - Credit )"},
      {"1", "الرصيد ( دائن - مدين )", "Balance ( Credit - Debit )"},
  };
  return choices;
}

const std::vector<T_Section_Report_Choice>& Detail_Modes() {
  static const std::vector<T_Section_Report_Choice> choices = {{"0", "إجمالي", "Summary"}, {"1", "تفصيلي", "Detail"}};
  return choices;
}

const std::vector<T_Section_Report_Choice>& Column_Sums() {
  static const std::vector<T_Section_Report_Choice> choices = {
      {"0", "مدين / دائن", "Debit - Credit"}, {"1", "مدين فقط", "Debit Only"}, {"2", "دائن فقط", "Credit Only"}};
  return choices;
}

const std::vector<std::string>& Section_Report_Data_Fields() {
  static const std::vector<std::string> fields = [] {
    std::vector<std::string> out = {"OPEN_BALANCE", "TRANS_BALANCE", "CLOSE_BALANCE", "OPEN_TYPE", "TRANS_TYPE",
                                    "CLOSE_TYPE", "OPEN_PRINT_SUM", "TRANS_PRINT_SUM", "CLOSE_PRINT_SUM",
                                    "BALANCE_FORMAT"};
    for (const char* part : {"OPEN", "TRANS", "CLOSE"})
      for (const char* column : {"DEBIT", "CREDIT", "BALANCE"})
        for (const char* lang : {"ATEXT", "LTEXT"})
          out.push_back(std::string(part) + "_" + column + "_" + lang);
    for (const char* title : {"ID", "ID_CODE"})
      for (const char* lang : {"ATEXT", "LTEXT"}) out.push_back(std::string(title) + "_" + lang);
    return out;
  }();
  return fields;
}

void Declare_Section_Report_Tables() {
  static const bool declared = [] {
    std::vector<std::string> head = {"SEC_REP_ID;C;20", "ANAME;C;250", "LNAME;C;250", "FILTER_ID;C;20"};
    for (const std::string& f : Section_Report_Data_Fields())
      head.push_back(f + (Is_Flag(f) || Choices_Of(f) ? ";C;1" : ";C;100"));
    head.push_back("REC_OWNER;C;1");
    Register_Table_Schema(GL_SEC_REP_TBL, head, {{"SEC_REP_ID"}});
    Register_Table_Schema(GL_SEC_REP_DETAIL_TBL,
                          {"SEC_REP_ID;C;20", "COUNTER;C;10", "SEC_ID;C;20", "ATITLE;C;250", "LTITLE;C;250",
                           "AFOOTER;C;250", "LFOOTER;C;250", "PRINTED;L;1", "DETAIL_MODE;C;1", "COLUMN_SUM;C;1",
                           "CATEGORY;C;20", "REC_OWNER;C;1"},
                          {{"SEC_REP_ID", "COUNTER"}});
    return true;
  }();
  (void)declared;
}

bool Section_Type_Of(std::string_view session_id, std::string_view sec_id, std::string* type) {
  if (Trim_Text(sec_id).empty()) return false;
  O_Flds key, found;
  key.Add_Text_Fld("SEC_ID", Trim_Text(sec_id));
  if (Read_Rec(session_id, GL_SEC_TBL, &key, "", &found) != 0) return false;
  if (type) *type = Upper_Text(Trim_Text(found.get_text("SEC_TYPE")));
  return true;
}

T_Result Check_GL_Section_Report(std::string_view session_id, const T_GL_Section_Report& r, int* row) {
  if (row) *row = -1;
  if (Trim_Text(r.id).empty()) return CODE_NOT_EXIST;
  if (!Trim_Text(r.filter).empty() && !GL_Filter_Exists(session_id, r.filter)) return CODE_NOT_EXIST;
  for (const auto& [field, value] : r.data) {
    const std::string v = Trim_Text(value);
    bool known = false;
    for (const std::string& f : Section_Report_Data_Fields()) known = known || f == field;
    if (!known) return INVALID_FIELD_DATA;
    if (Is_Flag(field) && !(v.empty() || v == "0" || v == "1")) return INVALID_FIELD_DATA;
    if (const auto* choices = Choices_Of(field); choices && !v.empty() && !In(*choices, v)) return INVALID_FIELD_DATA;
  }
  for (std::size_t i = 0; i < r.rows.size(); ++i) {
    if (row) *row = static_cast<int>(i);
    const T_Section_Report_Row& line = r.rows[i];
    std::string type;
    if (!Section_Type_Of(session_id, line.sec_id, &type)) return CODE_NOT_EXIST;
    if (!In(Detail_Modes(), line.detail_mode) || !In(Column_Sums(), line.column_sum)) return INVALID_FIELD_DATA;
    // A horizontal line has no amounts to detail or sum.
    if (type.empty() && (line.detail_mode != "0" || line.column_sum != "0")) return INVALID_FIELD_DATA;
  }
  if (row) *row = -1;
  return 0;
}

T_Result Delete_GL_Section_Report(std::string_view session_id, std::string_view id) {
  return Delete_Definition(session_id, GL_SEC_REP_TBL, GL_SEC_REP_DETAIL_TBL, "SEC_REP_ID", id);
}

T_Result Load_GL_Section_Report(std::string_view session_id, std::string_view id, T_GL_Section_Report& rep) {
  rep = {};
  O_Flds key, head;
  key.Add_Text_Fld("SEC_REP_ID", Trim_Text(id));
  if (const T_Result r = Read_Rec(session_id, GL_SEC_REP_TBL, &key, "", &head); r != 0) return r;
  rep.id = Trim_Text(head.get_text("SEC_REP_ID"));
  rep.aname = Trim_Text(head.get_text("ANAME"));
  rep.lname = Trim_Text(head.get_text("LNAME"));
  rep.filter = Trim_Text(head.get_text("FILTER_ID"));
  for (const std::string& f : Section_Report_Data_Fields()) rep.data[f] = Trim_Text(head.get_text(f));
  std::vector<T_Definition_Row> rows;
  if (const T_Result r = Load_Definition_Rows(session_id, GL_SEC_REP_DETAIL_TBL, "SEC_REP_ID", rep.id, rows); r != 0)
    return r;
  for (T_Definition_Row& row : rows) {
    T_Section_Report_Row line;
    line.sec_id = row["SEC_ID"];
    line.atitle = row["ATITLE"];
    line.ltitle = row["LTITLE"];
    line.afooter = row["AFOOTER"];
    line.lfooter = row["LFOOTER"];
    line.printed = row["PRINTED"] == "1";
    line.detail_mode = row["DETAIL_MODE"];
    line.column_sum = row["COLUMN_SUM"];
    rep.rows.push_back(std::move(line));
  }
  return 0;
}

T_Result Save_GL_Section_Report(std::string_view session_id, const T_GL_Section_Report& rep) {
  if (const T_Result r = Check_GL_Section_Report(session_id, rep); r != 0) return r;
  T_Session_Transaction work(session_id);
  if (!work.started()) return work.start_result();
  T_Result r = Delete_GL_Section_Report(session_id, rep.id);
  if (r == 0) {
    O_Flds head;
    head.Add_Text_Fld("SEC_REP_ID", Trim_Text(rep.id));
    head.Add_Text_Fld("ANAME", rep.aname);
    head.Add_Text_Fld("LNAME", rep.lname);
    head.Add_Text_Fld("FILTER_ID", Trim_Text(rep.filter));
    for (const std::string& f : Section_Report_Data_Fields()) head.Add_Text_Fld(f, Stored_Value(rep, f));
    r = Add_Rec(session_id, "GL", GL_SEC_REP_TBL, head);
  }
  for (std::size_t i = 0; r == 0 && i < rep.rows.size(); ++i) {
    const T_Section_Report_Row& line = rep.rows[i];
    O_Flds row;
    row.Add_Text_Fld("SEC_REP_ID", Trim_Text(rep.id));
    row.Add_Text_Fld("COUNTER", std::to_string(i + 1));
    row.Add_Text_Fld("SEC_ID", Trim_Text(line.sec_id));
    row.Add_Text_Fld("ATITLE", line.atitle);
    row.Add_Text_Fld("LTITLE", line.ltitle);
    row.Add_Text_Fld("AFOOTER", line.afooter);
    row.Add_Text_Fld("LFOOTER", line.lfooter);
    row.Add_Text_Fld("PRINTED", line.printed ? "1" : "0");
    row.Add_Text_Fld("DETAIL_MODE", line.detail_mode);
    row.Add_Text_Fld("COLUMN_SUM", line.column_sum);
    r = Add_Rec(session_id, "GL", GL_SEC_REP_DETAIL_TBL, row);
  }
  if (r != 0) {
    work.Rollback(r);
    return r;
  }
  return static_cast<T_Result>(work.Commit());
}

}  // namespace zyl
