#pragma once

// The due-alarms list: once the desktop program has its main window, the company's active form
// alarms (rows of S_FORM_ALARM_TBL with HELD "0", defined on the alarm definition form) each list the
// documents of their dictionary whose date lies in the alarm's window of days around today, as one
// two-language text list that is printed when it is not empty.
//
// An alarm row names columns of another table (its date, key, object and description fields). Those
// names come from stored rows, not from the program: each is checked to be a plain column name that
// the alarmed table really has before it goes into a statement; an alarm naming anything else lists
// nothing.

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/enums.h"
#include "foundation/values.h"

namespace zyl {

class O_Flds;

// The window of an alarm around `date`: each count moved back (0 or more) or forward (negative) by
// its years, months and days in that order; from and to swapped when from is the later one.
std::pair<std::string, std::string> Alarm_Date_Range(std::string_view date, long long from_days,
                                                     long long to_days);

// The lines of one alarm row into the list (nothing for an unknown dictionary, a dictionary without
// table or a column name the table does not have; a heading and the due documents newest first, three
// empty pairs before them when the list already held lines). 0, or the query's failure.
T_Result Add_Alarm_Lines(std::string_view session_id, const O_Flds& alarm, std::string_view today,
                         T_Language language, O_Text_List& list);

// The whole list of the session's company for today (empty unless the system parameter _USE_ALARM
// is "1").
T_Result Collect_Due_Alarms(std::string_view session_id, T_Language language, O_Text_List& list);

// Collects and, when not empty, prints the list in the language.
T_Result Show_Due_Alarms(std::string_view session_id, T_Language language);

// Prints any text list of (Arabic, Latin) pairs (the text-list report); the installed printer's answer, 0 when none is installed.
using T_Text_List_Printer = std::function<T_Result(T_Language language, const O_Text_List& list)>;
void Set_Text_List_Printer(T_Text_List_Printer printer);
T_Result Show_Text_List_Report(T_Language language, const O_Text_List& list);

}  // namespace zyl
