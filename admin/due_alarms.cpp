/*
 * Turns the stored alarm rows into one two-language text list and passes it to a replaceable
 * printer. Collect_Due_Alarms reads the company's rows and hands each to Add_Alarm_Lines, which
 * checks the row's column names, queries the alarmed table inside the date window and appends to
 * the list shared by the whole run. Show_Due_Alarms joins collecting and printing. The first
 * failing query ends the run with its code, and nothing is printed then. The installed printer is
 * the one thing kept between calls.
 */
#include "admin/due_alarms.h"

#include <memory>

#include "database/data_table.h"
#include "database/fields.h"
#include "database/list_selects.h"
#include "database/sql_text.h"
#include "database/table_registry.h"
#include "database/table_schema_ops.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "foundation/basic_session.h"
#include "foundation/dates.h"
#include "foundation/globals.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"

namespace zyl {

namespace {

// Built on first use, so a printer can be installed while other globals are still being
// constructed. It holds an empty function until then.
T_Text_List_Printer& Printer() {
  static T_Text_List_Printer printer;
  return printer;
}

// Moves the date back by a count of days split into years, months and days (forward for a negative
// count); parts that are 0 are skipped.
std::string Move_Date(std::string date, long long days) {
  // A positive count means the past, hence the negative sign; the split itself works on the
  // absolute count.
  const int sign = days >= 0 ? -1 : 1;
  T_Date_Record parts;
  Days2YMD(days >= 0 ? days : -days, parts);
  // Larger units go first, and the order changes the result. Going back 1 month and 10 days from 5
  // March of a leap year gives 5 February, then 26 January; days first would give 24 February,
  // then 24 January.
  if (parts.Year != 0) date = Add_Years_To_Date(date, sign * parts.Year);
  if (parts.Month != 0) date = Add_Months_To_Date(date, sign * parts.Month);
  if (parts.Day != 0) date = Shift_Date(date, sign * static_cast<long long>(parts.Day));
  return date;
}

// A column name read from a stored alarm row: only letters, digits and "_" (no quoting, no
// expression), and a column the table has.
bool Known_Column(std::string_view session_id, O_Table_Info* table, const std::string& name) {
  // An empty name is refused here, so a caller with an optional column must test for empty before
  // asking.
  if (name.empty()) return false;
  for (char ch : name) {
    const bool plain = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_';
    if (!plain) return false;
  }
  return Table_Has_Column(session_id, table, name) == LOGIC_TRUE;
}

}  // namespace

std::pair<std::string, std::string> Alarm_Date_Range(std::string_view date, long long from_days,
                                                     long long to_days) {
  // Both ends are counted from the same date. On the 20th, counts 0 and 7 give the 20th and the
  // 13th, which the swap turns into the 13th to the 20th; counts 7 and -7 reach from the 13th to
  // the 27th.
  std::string from = Move_Date(std::string(date), from_days);
  std::string to = Move_Date(std::string(date), to_days);
  // This compares text, so it needs dates whose text order is also their calendar order.
  if (from > to) std::swap(from, to);
  return {from, to};
}

T_Result Add_Alarm_Lines(std::string_view session_id, const O_Flds& alarm, std::string_view today,
                         T_Language language, O_Text_List& list) {
  O_Dict* dict = get_session_dict(session_id, Trim_Text(alarm.Name_AsText("DICT_ID")));
  O_Table_Info* table = dict ? dict->Master_Table_Info() : nullptr;
  // Answering 0 lets the run go on with the next alarm.
  if (!dict || !table) return 0;
  const std::string date_fld = Trim_Text(alarm.Name_AsText("DATE_FIELD"));
  const std::string id_fld = Trim_Text(alarm.Name_AsText("ID_FIELD"));
  const std::string obj_fld = Trim_Text(alarm.Name_AsText("OBJ_FIELD"));
  const std::string descr_a = Trim_Text(alarm.Name_AsText("DESCR_AFIELD"));
  const std::string descr_l = Trim_Text(alarm.Name_AsText("DESCR_LFIELD"));
  // Every name that goes into the statement, and every one read back, must be a column of the table.
  if (!Known_Column(session_id, table, date_fld) || !Known_Column(session_id, table, id_fld)) return 0;
  // These columns may be left empty, but a filled one that the table lacks drops the whole alarm,
  // not just that column.
  for (const std::string* optional : {&obj_fld, &descr_a, &descr_l})
    if (!optional->empty() && !Known_Column(session_id, table, *optional)) return 0;

  // May be null; the lines then carry no object name.
  O_Dict* obj_dict = get_session_dict(session_id, Trim_Text(alarm.Name_AsText("OBJ_DICT_ID")));
  const auto [from, to] = Alarm_Date_Range(today, alarm.Name_AsInt("FROM_ALARM_DAYS"), alarm.Name_AsInt("TO_ALARM_DAYS"));
  T_Strings lines{"Select *", "From &" + table->Name() + " A", "Where " + date_fld + ">=" + Sql_Literal(from),
                  "And " + date_fld + "<=" + Sql_Literal(to)};
  // An empty filter must add no line, or the statement would have an "And" with nothing after it.
  if (const std::string filter = dict->Dict_Filter("", LOGIC_FALSE); !Trim_Text(filter).empty())
    lines.push_back("And " + filter);
  lines.push_back("Order By " + date_fld + " Desc");
  O_Data_Table rows;
  // -1225 counts as no rows and falls through to the row count below.
  if (const T_Result r = Open_Sql_Into_Data_Table(session_id, lines, rows); r != 0 && r != -1225) return r;

  // While the list is empty no gap is added, so a run that finds no due documents leaves the count
  // at 0, which Show_Due_Alarms relies on.
  const bool had_lines = list.count() > 0;
  if (had_lines)
    for (int i = 0; i < 3; ++i) list.Add_Text("", "");
  if (rows.Rows_Count() == 0) return 0;
  const std::string aname = alarm.Name_AsText("ANAME");
  const std::string lname = alarm.Name_AsText("LNAME");
  list.Add_Text(aname, lname);
  const std::string obj_name =
      obj_dict ? (language == T_Language::ARABIC ? obj_dict->Obj_Name.AText() : obj_dict->Obj_Name.LText()) : "";
  for (int r = 0; r < rows.Rows_Count(); ++r) {
    const std::string date =
        Format_Date_Text(O_Main_Data().Date_Type, rows.Get_Cell_AsText(date_fld, r), T_Date_Format::DD_MM_YY, language);
    const std::string id = Trim_Text(rows.Get_Cell_AsText(id_fld, r));
    const std::string object = obj_fld.empty() ? "" : Trim_Text(rows.Get_Cell_AsText(obj_fld, r));
    const std::string da = descr_a.empty() ? "" : Trim_Text(rows.Get_Cell_AsText(descr_a, r));
    const std::string dl = descr_l.empty() ? "" : Trim_Text(rows.Get_Cell_AsText(descr_l, r));
    list.Add_Text(dict->Obj_Name.AText() + " - رقم :" + id + "- بتاريخ :" + date + "-" + obj_name + " " + object +
                          " - " + da + " " + aname,
                      dict->Obj_Name.LText() + " - ID :" + id + "- Date :" + date + "-" + obj_name + " " + object +
                          " - " + dl + " " + lname);
  }
  return 0;
}

T_Result Collect_Due_Alarms(std::string_view session_id, T_Language language, O_Text_List& list) {
  if (get_session_params(session_id).use_alarm() != LOGIC_TRUE) return 0;
  // Read once, so all alarms of a run use the same day even when midnight passes meanwhile.
  const std::string today = Get_Today();
  const T_Strings lines{"Select *", "From &S_FORM_ALARM_TBL a",
                        "Where COMP_ID =" + Sql_Literal(get_session_comp_id(session_id)),
                        "And HELD = " + Sql_Literal("0"), "Order By DICT_ID"};
  O_Data_Table alarms;
  // A company without active alarms is a normal case and answers 0.
  if (const T_Result r = Open_Sql_Into_Data_Table(session_id, lines, alarms); r != 0) return r == -1225 ? 0 : r;
  for (int i = 0; i < alarms.Rows_Count(); ++i) {
    const std::unique_ptr<O_Flds> alarm = alarms.Row_As_Flds(i);
    if (!alarm) continue;
    // Lines of earlier alarms stay in the list on failure; the caller decides by the result, not
    // by the count.
    if (const T_Result r = Add_Alarm_Lines(session_id, *alarm, today, language, list); r != 0) return r;
  }
  return 0;
}

T_Result Show_Due_Alarms(std::string_view session_id, T_Language language) {
  O_Text_List list;
  if (const T_Result r = Collect_Due_Alarms(session_id, language, list); r != 0) return r;
  if (list.count() == 0) return 0;
  return Show_Text_List_Report(language, list);
}

// Passing an empty function takes the printer out again.
void Set_Text_List_Printer(T_Text_List_Printer printer) { Printer() = std::move(printer); }

T_Result Show_Text_List_Report(T_Language language, const O_Text_List& list) {
  // A result of 0 therefore does not prove that something was printed.
  return Printer() ? Printer()(language, list) : 0;
}

}  // namespace zyl
