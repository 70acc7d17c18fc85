#include "dictionary/numbering.h"

#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "database/connection_records.h"
#include "database/connections.h"
#include "database/query.h"
#include "database/query_prepare.h"
#include "database/records.h"
#include "database/sessions.h"
#include "database/sql_text.h"
#include "database/table_registry.h"
#include "dictionary/companies.h"
#include "dictionary/dict_lists.h"
#include "dictionary/periods.h"
#include "foundation/basic_session.h"
#include "foundation/dates.h"
#include "foundation/file_names.h"
#include "foundation/globals.h"
#include "foundation/numbers.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"

namespace zyl {

namespace {

bool Is_Dated_Kind(T_Auto_Number_Type kind) {
  return kind == T_Auto_Number_Type::atYearly || kind == T_Auto_Number_Type::atPeriodically ||
         kind == T_Auto_Number_Type::atDaily;
}

// A start number counts only when it holds a digit 1 to 9.
bool Has_Significant_Digit(std::string_view text) {
  for (char c : text)
    if (c >= '1' && c <= '9') return true;
  return false;
}

// The company whose fiscal calendar dates the entry's documents: the company of its table's rows.
o_periods_basic* Dict_Periods(std::string_view session_id, std::string_view module_id, const O_Dict& dict) {
  return get_comp_periods(session_id, module_id, Table_Comp_Id(session_id, dict.Table_Info()));
}

std::string Date_Part(std::string_view session_id, std::string_view module_id, const O_Dict& dict,
                      std::string_view date) {
  const o_main_sys_params& params = get_session_params(session_id);
  switch (dict.Auto_Type) {
    case T_Auto_Number_Type::atYearly:
      if (params.old_Date_Prefix() == '0') return params.Date_Year_Prefix(date);
      {
        const o_periods_basic* periods = Dict_Periods(session_id, module_id, dict);
        const std::string in_calendar = Date_In_Periods_Calendar(*periods, date);
        return Pad_Left(std::to_string(periods->Year_Order(in_calendar)), U'0', params.Prefix_Length());
      }
    case T_Auto_Number_Type::atPeriodically:
      if (params.old_Date_Prefix() == '0') return params.Date_Year_Month_Prefix(date);
      {
        // The date is the process calendar's; the periods count in the company's own.
        const o_periods_basic* periods = Dict_Periods(session_id, module_id, dict);
        const std::string in_calendar = Date_In_Periods_Calendar(*periods, date);
        return Pad_Left(std::to_string(periods->Period_Num(in_calendar)), U'0', params.Prefix_Length());
      }
    case T_Auto_Number_Type::atDaily:
      return Date2Compact(Is_Empty_Value(date) ? Get_Today() : std::string(date));
    default:
      return {};
  }
}

// The driver kind of the connection that serves the table ("MSSQL", "MYSQL", "SQLITE" ...).
std::string Table_Driver(std::string_view session_id, const O_Table_Info* table) {
  if (O_DB_Info* connection = Table_Connection(session_id, table))
    return Normalize_Driver_Name(Driver_Part(connection->Driver_Name()));
  return Upper_Text(get_session_driver(session_id));
}

void Add_Where_Conditions(T_Strings& lines, const T_Strings& conditions) {
  for (std::size_t i = 0; i < conditions.size(); ++i) {
    lines.push_back(i == 0 ? "Where " : "And ");
    lines.push_back(conditions[i]);
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Prefixes

std::string get_dict_system_prefix(const O_Dict* dict) {
  if (dict == nullptr || dict->Use_System_Prefix != '1') return {};
  if (!dict->System_Prefix.empty()) return dict->System_Prefix;
  std::string comp_id = dict->Comp_Id;
  if (Is_Empty_Text(comp_id) || Upper_Text(comp_id) == "NO") comp_id = get_session_comp_id(dict->session_id);
  std::string module_id = dict->Module_Id;
  // An entry shared by every module numbers in the company of the running module.
  if (Is_Empty_Text(module_id) || module_id == "00") module_id = Get_Main_Module_Id();
  const O_Company* company = get_module_company(dict->session_id, module_id, comp_id);
  return company != nullptr ? company->System_Prefix() : std::string();
}

std::string get_dict_auto_num_prefix(const O_Dict* dict) {
  if (dict == nullptr || dict->prefix_for_auto_num == '0') return {};
  return get_dict_system_prefix(dict);
}

std::string get_dict_prefix_filter(const O_Dict* dict, std::string_view alias) {
  if (dict == nullptr || dict->Use_System_Prefix != '1') return {};
  const std::string prefix = get_dict_system_prefix(dict);
  if (prefix.empty()) return {};
  if (get_session_params(dict->session_id).Add_Site_Field() != '0') return {};
  return Alias_Dot(alias) + dict->AFld_Name() + " Like " + Sql_Literal(prefix + "%");
}

std::string build_auto_num_prefix(std::string_view session_id, std::string_view module_id, const O_Dict* dict,
                                  std::string_view date, std::string_view lead) {
  std::string prefix(lead);
  if (dict == nullptr) return prefix;
  prefix += dict->Format.Prefix;
  prefix += Date_Part(session_id, module_id, *dict, date);
  prefix += dict->get_dict_user_prefix();
  return prefix;
}

// ---------------------------------------------------------------------------------------------
// Drawing

std::string Sql_Length_Function(std::string_view driver) {
  const std::string kind = Upper_Text(driver);
  if (kind == "MSSQL" || kind == "MSACCESS") return "LEN";
  if (kind == "MYSQL") return "CHAR_LENGTH";  // LENGTH counts bytes there
  return "LENGTH";
}

namespace {

// A draw's statement text, kept for what it is made from: the key's values are bound, so a table's
// numbers are drawn with the same few texts at every save (one per prefix and code length), known to
// the prepared-text cache by name instead of by their lines.
struct T_Draw_Text {
  std::string shape;
  T_Strings lines;
  std::string id;
};

template <class Make>
const T_Draw_Text& Draw_Text(std::string shape, Make&& make) {
  thread_local std::vector<std::unique_ptr<T_Draw_Text>> kept;
  for (const std::unique_ptr<T_Draw_Text>& text : kept)
    if (text->shape == shape) return *text;
  // Names are unique in the process, whichever thread made the text.
  static std::atomic<unsigned> made{0};
  if (kept.size() >= 64) kept.erase(kept.begin());  // the oldest: a prefix of a year gone by
  auto text = std::make_unique<T_Draw_Text>();
  text->shape = std::move(shape);
  text->lines = make();
  text->id = "auto number draw " + std::to_string(++made);
  kept.push_back(std::move(text));
  return *kept.back();
}

}  // namespace

T_Result get_next_auto_number(std::string_view session_id, std::string_view module_id, O_Dict* dict,
                              std::string_view date, std::string_view lead, std::string& number) {
  number.clear();
  if (dict == nullptr || dict->Auto_Type == T_Auto_Number_Type::atNoAuto) return 0;
  const O_Table_Info* table = dict->Table_Info();
  if (table == nullptr) return 0;
  if (Is_Dated_Kind(dict->Auto_Type) && Trim_Text(date).empty()) return 0;
  const std::unique_ptr<O_Flds> keys = dict->Key_Flds("");
  if (keys->count() == 0) return 0;

  const std::string prefix = build_auto_num_prefix(session_id, module_id, dict, date, lead);
  const int prefix_length = Text_Length(prefix);
  const std::string_view wildcard = Upper_Text(get_session_driver(session_id)) == "MSACCESS" ? "*" : "%";
  const std::string& code = keys->Get(keys->count() - 1)->Name();
  const std::string length_of_code = Sql_Length_Function(Table_Driver(session_id, table)) + "(" + code + ")";

  // The key's values are bound by name: the statement's text is the same for every voucher type.
  // What the conditions are made from names the texts kept for them.
  std::string shape = table->Name();
  shape.append("\n").append(length_of_code);
  for (int i = 0; i < keys->count() - 1; ++i) shape.append("\n").append(keys->Get(i)->Name());
  shape.append("\n").append(prefix).append(prefix.empty() ? std::string_view() : wildcard);
  const auto conditions = [&](std::string_view length_condition) {
    T_Strings lines;
    for (int i = 0; i < keys->count() - 1; ++i)
      lines.push_back(keys->Get(i)->Name() + " = :AUTO_KEY_" + std::to_string(i + 1));
    if (!prefix.empty()) lines.push_back(code + " Like " + Sql_Literal(prefix + std::string(wildcard)));
    if (!length_condition.empty()) lines.emplace_back(length_condition);
    return lines;
  };
  const auto open = [&](const T_Draw_Text& text, O_Query& query) {
    query.SQL_Lines = &text.lines;
    query.SQL_Id = text.id;
    for (int i = 0; i < keys->count() - 1; ++i)
      query.Params.Set("AUTO_KEY_" + std::to_string(i + 1), platform::Value(keys->Get(i)->AsText()));
    return query.Open_Query(session_id);
  };

  // Text order puts "9" above "10": the highest serial is looked for among codes of one length
  // only. A padded format with its length checked fixes that length; otherwise the longest codes
  // under the prefix are the ones that hold the highest serials.
  const int format_length = dict->Format.Length();
  std::string length_condition;
  if (dict->Format.Pad_Zero == '1' && dict->Check_Length == '1' && format_length > 0) {
    length_condition = length_of_code + " = " + std::to_string(format_length);
  } else {
    const T_Draw_Text& longest_text = Draw_Text(shape + "\nlongest", [&] {
      T_Strings lines{"Select MAX(" + length_of_code + ") As CODE_LENGTH", "From  &" + table->Name() + " A"};
      Add_Where_Conditions(lines, conditions(""));
      return lines;
    });
    O_Query query;
    const T_Result result = open(longest_text, query);
    if (result != 0) return result;
    const long long longest = query.Active() && !query.Eof() ? query.AsInt("CODE_LENGTH") : 0;
    if (longest > 0) length_condition = length_of_code + " = " + std::to_string(longest);
  }

  // The highest code is the first one in the key's order from the top: read so, the engine walks the
  // key's index down from the type's highest entry and stops at the first of the length wanted
  // (MAX with a length condition walked every number of the type, on each save, one more each time).
  // The column's own order answers both ways; a code that is null is no serial either way.
  const T_Draw_Text& highest_text = Draw_Text(shape + "\nhighest\n" + length_condition, [&] {
    T_Strings lines{"Select " + code, "From  &" + table->Name() + " A"};
    T_Strings all = conditions(length_condition);
    all.push_back(code + " Is Not Null");
    Add_Where_Conditions(lines, all);
    lines.push_back("Order By " + code + " Desc");
    return lines;
  });
  O_Query query;
  query.Row_Limit = 1;
  const T_Result result = open(highest_text, query);
  if (result != 0) return result;
  const std::string highest = query.Active() && !query.Eof() ? Trim_Text(query.AsText(code)) : std::string();

  std::string serial;
  if (!highest.empty()) {
    // A stored code shorter than the prefix leaves nothing, whose successor is 1.
    const int rest_length = Text_Length(highest) - prefix_length;
    serial = Next_Num_Text(rest_length > 0 ? Copy_Text(highest, prefix_length + 1, rest_length) : "", '0', 0);
  } else if (!Has_Significant_Digit(dict->Start_Number)) {
    serial = Next_Num_Text("0", '0', 0);
  } else {
    serial = Normal_Num_Text(dict->Start_Number, '0', 0);
  }
  if (dict->Format.Pad_Zero == '1') serial = Pad_Left(serial, U'0', format_length - prefix_length);
  number = prefix + serial;
  return 0;
}

T_Result get_dict_auto_number(std::string_view session_id, std::string_view module_id, O_Dict* dict,
                              std::string_view date, std::string& number) {
  return get_next_auto_number(session_id, module_id, dict, date, get_dict_system_prefix(dict), number);
}

// ---------------------------------------------------------------------------------------------
// The numbered save

bool Auto_Number_Is_Stored(std::string_view session_id, O_Dict* dict, std::string_view number) {
  if (dict == nullptr || dict->Table_Info() == nullptr) return false;
  const std::unique_ptr<O_Flds> key = dict->Key_Flds(number);
  if (key->count() == 0) return false;
  // Reads answer even after a refused write of the running unit of work; on a server the
  // connection reads uncommitted rows, so the other user's row is seen as soon as it is stored.
  return Read_Rec_Info(session_id, dict->Table_Info(), key.get(), "", nullptr) == 0;
}

namespace {

constexpr std::string_view kNumberingLockTable = "S_AUTO_NUM_TBL";

// The condition of the numbering lock row of a numbered table in the session's company.
std::string Numbering_Lock_Condition(std::string_view session_id, const O_Table_Info& table) {
  return "COMP_ID = " + Sql_Literal(get_session_comp_id(session_id)) +
         " And NUM_TABLE = " + Sql_Literal(Upper_Text(table.Name()));
}

// Whether the unit of work running on the table's connection already keeps every other writer of the
// data out until it ends: an SQLite write transaction holds the file's write lock from its start
// (BEGIN IMMEDIATE), so savers there take turns without the lock row, which would only add a page
// to every commit. A connection not open yet joins the running unit of work when the draw opens it.
bool Writers_Take_Turns(std::string_view session_id, const O_Table_Info& table, bool in_unit_of_work = true) {
  O_DB_Info* connection = Table_Connection(session_id, &table);
  return connection != nullptr &&
         (!in_unit_of_work || !connection->Connected() || connection->In_Transaction()) &&
         Normalize_Driver_Name(Driver_Part(connection->Driver_Name())) == "SQLITE";
}

enum class T_Numbering_Lock { Held, No_Row, Failed };

// Updates the table's lock row inside the running unit of work; the row stays locked until that
// unit of work ends, so every other saver of the table waits here and then reads what this one
// committed. No_Row when the row was never made.
T_Numbering_Lock Lock_Numbering(std::string_view session_id, const O_Table_Info& table, T_Result& code) {
  O_Query query;
  query.SQL = {"Update &" + std::string(kNumberingLockTable), "Set DRAWS = DRAWS + 1",
               "Where " + Numbering_Lock_Condition(session_id, table)};
  code = query.Exec_Query(session_id);
  if (code != 0) return T_Numbering_Lock::Failed;
  return query.Rows_Affected() > 0 ? T_Numbering_Lock::Held : T_Numbering_Lock::No_Row;
}

// Makes the table's lock row on its own (outside any unit of work). Two savers may make it at
// once: the unique key keeps one, and the other's refusal does not matter.
void Make_Numbering_Lock(std::string_view session_id, std::string_view module_id, const O_Table_Info& table) {
  O_Flds row;
  row.Add_Text_Fld("COMP_ID", get_session_comp_id(session_id));
  row.Add_Text_Fld("NUM_TABLE", Upper_Text(table.Name()));
  row.Add_Num_Fld("DRAWS", 0);
  Add_Rec(session_id, module_id, kNumberingLockTable, row);
}

}  // namespace

T_Result Lock_Auto_Number(std::string_view session_id, std::string_view module_id, O_Dict* dict, bool outermost,
                          bool& made_lock, T_Session_Transaction& work) {
  // Savers of one table take their numbers one after the other: without the lock, every saver
  // writing at the same moment reads the same highest number, one wins and the rest draw again,
  // and an unlucky saver can lose every draw while new savers keep arriving.
  if (dict == nullptr || dict->Table_Info() == nullptr || dict->Auto_Type == T_Auto_Number_Type::atNoAuto) return 0;
  // A location not prepared since the table was added numbers as before: a failed statement would
  // spoil the unit of work, so the table is looked for first (the answer is remembered).
  if (Table_Exist_By_Name(session_id, kNumberingLockTable) != 0) return 0;
  if (Writers_Take_Turns(session_id, *dict->Table_Info())) return 0;
  T_Result code = 0;
  const T_Numbering_Lock lock = Lock_Numbering(session_id, *dict->Table_Info(), code);
  if (lock == T_Numbering_Lock::Failed) {
    work.Rollback(code);
    return code;
  }
  if (lock == T_Numbering_Lock::No_Row && outermost && !made_lock) {
    work.Rollback(AUTO_NUMBER_TAKEN);
    Make_Numbering_Lock(session_id, module_id, *dict->Table_Info());
    made_lock = true;
    return AUTO_NUMBER_LOCK_MADE;
  }
  // Inside a caller's unit of work the row cannot be made apart from it: the unique key and the
  // draw again decide, as they do for a number typed by hand.
  return 0;
}

void Prepare_Auto_Number_Lock(std::string_view session_id, std::string_view module_id, O_Dict* dict) {
  if (dict == nullptr || dict->Table_Info() == nullptr || dict->Auto_Type == T_Auto_Number_Type::atNoAuto) return;
  if (get_session_transaction_depth(session_id) != 0) return;
  if (Table_Exist_By_Name(session_id, kNumberingLockTable) != 0) return;
  // Where the draw will not use the row, it is not made.
  if (Writers_Take_Turns(session_id, *dict->Table_Info(), false)) return;
  O_Flds key;
  key.Add_Text_Fld("COMP_ID", get_session_comp_id(session_id));
  key.Add_Text_Fld("NUM_TABLE", Upper_Text(dict->Table_Info()->Name()));
  if (Read_Rec(session_id, kNumberingLockTable, &key, "", nullptr) == 0) return;
  Make_Numbering_Lock(session_id, module_id, *dict->Table_Info());
}

T_Result Save_With_Auto_Number(std::string_view session_id, std::string_view module_id, O_Dict* dict,
                               std::string_view date, std::string_view lead, const T_Numbered_Write& write,
                               std::string& number) {
  number.clear();
  // Only a unit of work that is the outermost one can be rolled back and run again here.
  const bool outermost = get_session_transaction_depth(session_id) == 0;
  bool made_lock = false;
  for (int attempt = 1;; ++attempt) {
    T_Session_Transaction work(session_id);
    if (!work.started()) return work.start_result();

    if (const T_Result locked = Lock_Auto_Number(session_id, module_id, dict, outermost, made_lock, work)) {
      if (locked == AUTO_NUMBER_LOCK_MADE) continue;
      return locked;
    }

    std::string drawn;
    T_Result result = get_next_auto_number(session_id, module_id, dict, date, lead, drawn);
    if (result != 0) {
      work.Rollback(result);
      return result;
    }
    if (drawn.empty()) {
      work.Rollback(AUTO_NUMBER_EMPTY);
      return AUTO_NUMBER_EMPTY;
    }

    result = write ? write(drawn) : AUTO_NUMBER_EMPTY;
    if (result == 0) {
      const int end = work.Commit();
      if (end == 0) number = drawn;
      return end;
    }

    const bool taken = Auto_Number_Is_Stored(session_id, dict, drawn);
    work.Rollback(taken ? AUTO_NUMBER_TAKEN : result);
    if (!taken) return result;
    if (!outermost || attempt >= AUTO_NUMBER_TRIES) return AUTO_NUMBER_TAKEN;
  }
}

// ---------------------------------------------------------------------------------------------
// Code texts

T_Logic adjust_dict_code_text(O_Dict* dict, std::string& text) {
  if (dict == nullptr) return '0';
  return dict->DoAdjust_Text(text);
}

std::string get_dict_empty_text(std::string_view session_id, std::string_view id) {
  O_Dict* dict = get_session_dict(session_id, id);
  return dict != nullptr ? dict->Format.Adjust_Format_Text("") : std::string();
}

}  // namespace zyl
