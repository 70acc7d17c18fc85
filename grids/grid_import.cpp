#include "grids/grid_import.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "controls/form_services.h"
#include "controls/progress_panel.h"
#include "foundation/basic_session.h"
#include "foundation/dates.h"
#include "foundation/globals.h"
#include "foundation/message_box.h"
#include "foundation/numbers.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "grids/column.h"
#include "grids/custom_grid.h"
#include "platform/ui/bidi_text.h"
#include "platform/ui/form.h"

namespace zyl {

namespace {

constexpr T_Result kFile_Not_Exist = -1179;
constexpr T_Result kRefused = -2;
constexpr T_Result kCancelled = -3;

bool Has(std::string_view flags, std::string_view word) { return flags.find(word) != std::string_view::npos; }

// True for well-formed UTF-8 without NUL bytes: what the record layer would refuse on saving is
// refused here, with its line.
bool Is_Text(std::string_view s) { return s.find('\0') == std::string_view::npos && Is_Well_Formed_Utf8(s); }

// "14.3000" → "14.3", "9.0000" → "9".
std::string Without_Trailing_Zeros(std::string text) {
  if (text.find('.') == std::string::npos) return text;
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

// "2:30 PM" → "14:30", "9:05:30" → "09:05:30"; empty when it is no time.
std::string Time_24(const std::string& value, int& hours, int& minutes, int& seconds) {
  std::string t = Upper_Text(Trim_Text(value));
  bool pm = false, am = false;
  if (t.size() >= 2 && (t.ends_with("PM") || t.ends_with("AM"))) {
    pm = t.ends_with("PM");
    am = !pm;
    t = Trim_Text(t.substr(0, t.size() - 2));
  }
  hours = minutes = seconds = 0;
  int parts[3] = {0, 0, 0};
  int count = 0;
  std::string cur;
  for (std::size_t i = 0; i <= t.size(); ++i) {
    if (i == t.size() || t[i] == ':') {
      if (cur.empty() || cur.size() > 2 || count == 3) return "";
      parts[count++] = std::stoi(cur);
      cur.clear();
    } else if (t[i] >= '0' && t[i] <= '9') {
      cur += t[i];
    } else {
      return "";
    }
  }
  if (count < 2) return "";
  hours = parts[0];
  if (pm && hours < 12) hours += 12;
  if (am && hours == 12) hours = 0;
  minutes = parts[1];
  seconds = parts[2];
  if (hours > 23 || minutes > 59 || seconds > 59) return "";
  char out[48];
  if (count == 3)
    std::snprintf(out, sizeof out, "%02d:%02d:%02d", hours, minutes, seconds);
  else
    std::snprintf(out, sizeof out, "%02d:%02d", hours, minutes);
  return out;
}

// Three numbers as a date: year-month-day when the first has four digits, else month/day/year when
// the first is below 13, else day/month/year. Empty when it is no date.
std::string Date_Of(const std::string& value) {
  int n[3] = {0, 0, 0};
  int digits[3] = {0, 0, 0};
  int count = 0;
  for (char c : Trim_Text(value)) {
    if (c >= '0' && c <= '9') {
      if (count == 3) return "";
      n[count] = n[count] * 10 + (c - '0');
      ++digits[count];
    } else if (c == '-' || c == '/' || c == '.') {
      if (digits[count] == 0 || ++count == 3) return "";
    } else {
      return "";
    }
  }
  if (count != 2 || digits[2] == 0) return "";
  int y, m, d;
  if (digits[0] == 4) {
    y = n[0], m = n[1], d = n[2];
  } else if (n[0] < 13) {
    m = n[0], d = n[1], y = n[2];
  } else {
    d = n[0], m = n[1], y = n[2];
  }
  // Only days that exist: no zero date, no 30th of February.
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m < 1 || m > 12 || y < 1 || y > 9999 || d < 1 ||
      d > kDays[m - 1] + (m == 2 && Is_Leap_Year(y) ? 1 : 0))
    return "";
  char out[32];
  std::snprintf(out, sizeof out, "%04d-%02d-%02d", y, m, d);
  return out;
}

std::string Now_Text(const char* format) {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char out[32];
  std::strftime(out, sizeof out, format, &tm);
  return out;
}

// A file that is not what an import reads: nothing of it is taken, and the user is told where.
T_Import_Result Refused(const O_Custom_Grid& grid, int line) {
  T_Import_Result result;
  result.Code = kRefused;
  result.Refused_Line = line;
  Show_Info_Msg(grid.Language(), "لا يمكن قراءة الملف .. السطر " + std::to_string(line),
                "The file cannot be read, line " + std::to_string(line));
  return result;
}

}  // namespace

namespace {

std::string Load_Ini_Name(const O_Custom_Grid& grid) {
  std::string name;
  if (Get_Parent_Abs_Form(&grid) != nullptr)
    if (const platform::Form* form = grid.parent_form()) name = form->name() + "_";
  return name + grid.name() + ".ini";
}

}  // namespace

std::string Get_Load_Ini_File_Name(const O_Custom_Grid& grid) {
  return get_session_ini_file(grid.session_id(), Load_Ini_Name(grid));
}

std::string Load_Ini_File_To_Write(const O_Custom_Grid& grid) {
  return get_session_ini_folder(grid.session_id()) + Load_Ini_Name(grid);
}

std::string Import_Error_File_Name(std::string_view definition) {
  return std::filesystem::path(std::string(definition)).replace_extension(".ERR").string();
}

bool Split_Separated_Line(std::string_view line, char separator, T_Strings& values) {
  values.clear();
  std::string cur;
  bool quoted = false, was_quoted = false;
  values.reserve(static_cast<std::size_t>(std::count(line.begin(), line.end(), separator)) + 1);
  // A line without quotes (nearly every line of an import) is cut at its separators, each value
  // taken from the line once.
  if (line.find('"') == std::string_view::npos) {
    for (std::size_t start = 0;;) {
      const std::size_t cut = line.find(separator, start);
      values.emplace_back(Trimmed_View(line.substr(start, cut == std::string_view::npos ? cut : cut - start)));
      if (cut == std::string_view::npos) return true;
      start = cut + 1;
    }
  }
  // Runs of plain characters are taken whole.
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (quoted) {
      const std::size_t quote = std::min(line.find('"', i), line.size());
      cur.append(line.substr(i, quote - i));
      i = quote;
      if (i == line.size()) break;
      if (i + 1 < line.size() && line[i + 1] == '"') {
        cur += '"';
        ++i;
      } else {
        quoted = false;
      }
      continue;
    }
    std::size_t next = i;
    while (next < line.size() && line[next] != separator && line[next] != '"') ++next;
    cur.append(line.substr(i, next - i));
    i = next;
    if (i == line.size()) break;
    const char c = line[i];
    if (c == '"' && Trimmed_View(cur).empty() && !was_quoted) {
      cur.clear();
      quoted = was_quoted = true;
    } else if (c == separator) {
      values.emplace_back(was_quoted ? std::string_view(cur) : Trimmed_View(cur));
      cur.clear();
      was_quoted = false;
    } else {
      cur += c;
    }
  }
  if (quoted) return false;
  values.emplace_back(was_quoted ? std::string_view(cur) : Trimmed_View(cur));
  return true;
}

T_Strings Read_Definition_Names(const std::string& file, T_Strings* flags) {
  T_Strings names;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    line = Trim_Text(line);
    if (!line.empty() && line.back() == '\r') line = Trim_Text(line.substr(0, line.size() - 1));
    if (line.empty()) continue;
    const std::size_t semi = line.find(';');
    names.push_back(Trim_Text(line.substr(0, semi)));
    if (flags) {
      std::string rest;
      if (semi != std::string::npos) {
        std::string_view tail = std::string_view(line).substr(semi + 1);
        while (true) {
          const std::size_t cut = tail.find(';');
          if (!rest.empty()) rest += ';';
          rest += Upper_Text(Trim_Text(tail.substr(0, cut)));
          if (cut == std::string_view::npos) break;
          tail.remove_prefix(cut + 1);
        }
      }
      flags->push_back(rest);
    }
  }
  return names;
}

int Load_Import_Columns(const std::string& definition, const O_Custom_Grid& grid, std::vector<T_Load_Column>& out) {
  out.clear();
  T_Strings flags;
  const T_Strings names = Read_Definition_Names(definition, &flags);
  std::string unknown;
  for (std::size_t i = 0; i < names.size(); ++i) {
    T_Load_Column c{names[i], flags[i], grid.get_column_by_id(Upper_Text(names[i]))};
    if (c.Column == nullptr)
      for (int k = 0; k < grid.columncount() && !c.Column; ++k)
        if (Upper_Text(grid.get_column(k)->name()) == Upper_Text(names[i])) c.Column = grid.get_column(k);
    if (c.Column == nullptr) unknown += "Col. not Exit  in grid - " + names[i] + "\n";
    out.push_back(std::move(c));
  }
  if (!unknown.empty()) Show_Msg(grid.Language(), unknown, unknown);
  return names.empty() || !unknown.empty() ? -1 : 0;
}

namespace {

// Sums the number columns and tells their listeners (a form's difference, its footers).
void Announce_Totals(O_Custom_Grid& grid) {
  for (int i = 0; i < grid.columncount(); ++i)
    if (O_Column* c = grid.get_column(i); c->Data_Type() == T_Data_Type::IS_NUMBER) {
      c->Calc_Total();
      if (c->On_Change_Total) c->On_Change_Total(c->Footer_Total());
    }
}

// What an import holds while it fills the grid, undone on every way out: the messages' silence, the
// state the cells' checks see, the key columns' indexes and the progress panel.
class Import_Run {
 public:
  Import_Run(O_Custom_Grid& grid, const std::vector<T_Load_Column>& columns, std::size_t lines) : grid_(grid) {
    Push_Silent_On();
    had_state_ = grid.control_state_is_load_from_file();
    grid.Include_Control_State(t_control_state::csloadfromfile);
    grid.Begin_Bulk_Fill();
    for (const T_Load_Column& c : columns)
      if (c.Column->No_Duplication == '1') {
        c.Column->Begin_Key_Index(lines);
        keyed_.push_back(c.Column);
      }
    Set_Process_Language(grid.Language());
    Allow_Process_Cancel();
    Show_Process_Cap1("تحميل من ملف", "Loading From File");
    last_shown_ = last_read_ = std::chrono::steady_clock::now();
  }
  ~Import_Run() {
    for (O_Column* c : keyed_) c->End_Key_Index();
    grid_.End_Bulk_Fill();
    if (!had_state_) grid_.Exclude_Control_State(t_control_state::csloadfromfile);
    Announce_Totals(grid_);  // the totals the rows' checks left for the end, once
    Clear_Process();
    Pop_Silent_On();
  }
  void Kept(int row) {
    for (O_Column* c : keyed_) c->Index_Row(row);
  }
  // Shows how far the import is, a few times a second; true when the user stopped it. The clock is
  // read for every line while lines take long to check (look-ups of their codes), so that the
  // progress shows and Cancel answers within a moment; while they pass quickly, after ever more
  // lines (up to 32, a fraction of a millisecond), since reading it was a fiftieth of a quick line.
  bool Stopped(int line, int last_line) {
    if (++since_read_ < stride_) return false;
    since_read_ = 0;
    const auto now = std::chrono::steady_clock::now();
    stride_ = now - last_read_ < std::chrono::milliseconds(1) ? std::min(stride_ * 2, 32) : 1;
    last_read_ = now;
    if (now - last_shown_ < std::chrono::milliseconds(100)) return false;
    last_shown_ = now;
    // The bar: the share of the file's lines read.
    Set_Process_Share(line, last_line);
    Show_Process_Cap2("سطر " + std::to_string(line), "Line " + std::to_string(line));
    return Process_Cancel_Requested();
  }

 private:
  O_Custom_Grid& grid_;
  bool had_state_ = false;
  std::vector<O_Column*> keyed_;
  std::chrono::steady_clock::time_point last_shown_, last_read_;
  int stride_ = 1, since_read_ = 0;  // lines between readings of the clock, and since the last
};

// Gives the import its lines one at a time; nil after the last.
using T_Next_Line = std::function<const T_Import_Line*()>;

T_Import_Result Import_Lines(const std::string& definition, O_Custom_Grid& grid, std::size_t count, int last_line,
                             const T_Next_Line& next, bool numbers_or_empty) {
  T_Import_Result result;
  if (count == 0) return result;
  std::vector<T_Load_Column> columns;
  if (Load_Import_Columns(definition, grid, columns) != 0 || columns.empty()) {
    result.Code = -1;
    return result;
  }
  const std::string err_file = Import_Error_File_Name(definition);
  std::error_code ignored;
  std::filesystem::remove(err_file, ignored);
  // The grid's rows before the import (typed, or from an earlier file, not yet saved) wait aside: a
  // stopped import gives them back as they were.
  std::unique_ptr<O_Custom_Grid::T_Rows_Aside> before = grid.Set_Rows_Aside();
  grid.Init_Data();
  const T_Language first = Get_Lang1();
  const T_Language second = first == T_Language::ARABIC ? T_Language::LATIN : T_Language::ARABIC;
  T_Strings report;
  int stopped_at = 0;
  // What each column's flags ask for, read once instead of for every cell.
  struct T_Column_Flags {
    bool first_language, second_language, time, date;
  };
  std::vector<T_Column_Flags> asks;
  for (const T_Load_Column& c : columns)
    asks.push_back({Has(c.Flags, "_LANG1") || Has(c.Flags, "ARABIC"), Has(c.Flags, "ENGLISH"), Has(c.Flags, "IS_TIME"),
                    Has(c.Flags, "IS_DATE")});
  {
    Import_Run run(grid, columns, count);
    while (const T_Import_Line* read = next()) {
      const T_Import_Line& line = *read;
      if (run.Stopped(line.Number, last_line)) {
        stopped_at = line.Number;
        break;
      }
      if (!line.Refusal.empty()) {
        report.push_back(line.Refusal);
        result.Rejected.push_back(line.Number);
        continue;
      }
      if (line.Values.empty() || line.Values[0].empty()) {
        report.push_back("First value is empty in Row " + std::to_string(line.Number));
        result.Rejected.push_back(line.Number);
        continue;
      }
      const int row = grid.Row_Count();
      grid.Add_Empty_Row();  // one empty entry row always stays last
      std::string refusal;
      for (std::size_t v = 0; v < line.Values.size() && v < columns.size() && refusal.empty(); ++v) {
        O_Column* col = columns[v].Column;
        const T_Column_Flags& ask = asks[v];
        std::string value = line.Values[v];
        // Made only for a refusal: most cells never need it.
        const auto where = [&line, v] {
          return " in Row " + std::to_string(line.Number) + " in Col No " + std::to_string(v + 1);
        };
        if (ask.first_language) {
          col->Get_Cell_Value(first, row).AsText(value);
          continue;
        }
        if (ask.second_language) {
          col->Get_Cell_Value(second, row).AsText(value);
          continue;
        }
        const bool numeric = col->Data_Type() == T_Data_Type::IS_NUMBER;
        // Numbers typed with Arabic-Indic digits are numbers, as the program's edits take them.
        if ((numeric || ask.time || ask.date || col->Data_Type() == T_Data_Type::IS_DATE) &&
            std::any_of(value.begin(), value.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
          value = Ascii_Digits(value);
        // A spreadsheet cell that holds no number gives a numeric column no value.
        if (numbers_or_empty && numeric && !ask.time && Is_Number_Text_Logic(value) != LOGIC_TRUE)
          value.clear();
        if (ask.time) {
          int h = 0, m = 0, s = 0;
          std::string t = Time_24(value, h, m, s);
          if (t.empty()) {
            refusal = col->name() + " Col. Value is Not Valid" + where();
            break;
          }
          if (numeric) {
            // hours.minutes, the seconds as hundredths of minutes
            char num[32];
            std::snprintf(num, sizeof num, "%.4f", h + m / 100.0 + s / 10000.0);
            t = Without_Trailing_Zeros(num);
          }
          value = t;
        } else if (numeric && !value.empty() && Is_Number_Text_Logic(value) != LOGIC_TRUE) {
          refusal = col->name() + " Col. Value is Not Number" + where();
          break;
        } else if (numeric && !value.empty() && !col->Amount_Fits_Column(Text2Num(value))) {
          // "1e309" is a number no column stores (stored, it would be infinity); "1e100" has more
          // digits than the column is declared with.
          refusal = col->name() + " Col. Value is Out of Range" + where();
          break;
        } else if ((col->Data_Type() == T_Data_Type::IS_DATE || ask.date) && !value.empty()) {
          const std::string date = Date_Of(value);
          if (date.empty()) {
            refusal = col->name() + " Col. Value is Not Valid" + where();
            break;
          }
          value = date;
        }
        col->Set_AsText(row, value);
        if (col->Validate_Cell(row) == LOGIC_FALSE) refusal = col->name() + " Col. Value is Not Valid" + where();
      }
      if (!refusal.empty()) {
        grid.Force_Delete_Row(row);
        report.push_back(refusal);
        result.Rejected.push_back(line.Number);
        continue;
      }
      run.Kept(row);
      ++result.Imported;
    }
  }
  if (stopped_at > 0) {
    // A stopped import takes nothing: the grid has its rows back as the import found them, and its
    // totals say so.
    grid.Put_Rows_Back(std::move(before));
    Announce_Totals(grid);
    grid.invalidate();
    result.Code = kCancelled;
    result.Imported = 0;
    result.Rejected.clear();
    result.Refused_Line = stopped_at;
    Show_Info_Msg(grid.Language(), "تم إيقاف التحميل عند السطر " + std::to_string(stopped_at) + "، ولم يُحمَّل شيء",
                  "The import was stopped at line " + std::to_string(stopped_at) + "; nothing was imported");
    return result;
  }
  if (result.Imported == 0 && !result.Rejected.empty()) {
    // Every line refused: the file gave the grid nothing, and takes nothing from it either; its rows
    // come back as the import found them, and the error file says why each line was refused.
    grid.Put_Rows_Back(std::move(before));
    Announce_Totals(grid);
  }
  if (!report.empty()) {
    std::ofstream err(err_file, std::ios::app);
    const std::string bar(200, '=');
    err << bar << "\n" << "Date " << Now_Text("%Y-%m-%d") << "   Time " << Now_Text("%H:%M:%S") << "\n" << bar << "\n";
    for (const std::string& line : report) err << line << "\n";
    // Written out before the box shows: the user reads the file while it is up.
    err.close();
    grid.Adjust_Grid();
    Show_Info_Msg(grid.Language(), "يوجد أخطاء في قراءة الملف .. راجع الملف " + platform::isolate_path(err_file),
                  "There is(are) errors, check file " + err_file);
  }
  grid.invalidate();
  return result;
}

// Lines of separated values, looked at where they stand: the whole file is checked first (a refused
// file leaves the grid as it was), then each line is split again as the import reaches it, into one
// line the import reuses. Keeping every line's values until the end made as many objects again as
// the grid's own rows.
T_Import_Result Import_Text_Views(const std::string& definition, O_Custom_Grid& grid,
                                  const std::vector<std::string_view>& lines, char separator) {
  const auto text_of = [&lines](std::size_t i) {
    std::string_view text = lines[i];
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    return text;
  };
  std::size_t count = 0;
  int last_line = 0;
  T_Strings scratch;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    const std::string_view text = text_of(i);
    if (!Is_Text(text)) return Refused(grid, number);
    if (Trimmed_View(text).empty()) continue;
    // Only a quote can leave a value open at the line's end.
    if (text.find('"') != std::string_view::npos && !Split_Separated_Line(text, separator, scratch))
      return Refused(grid, number);
    ++count;
    last_line = number;
  }
  T_Import_Line line;
  std::size_t at = 0;
  return Import_Lines(definition, grid, count, last_line, [&]() -> const T_Import_Line* {
    for (; at < lines.size(); ++at) {
      const std::string_view text = text_of(at);
      if (Trimmed_View(text).empty()) continue;
      line.Number = static_cast<int>(at) + 1;
      Split_Separated_Line(text, separator, line.Values);
      ++at;
      return &line;
    }
    return nullptr;
  }, false);
}

}  // namespace

T_Import_Result Import_Rows(const std::string& definition, O_Custom_Grid& grid, const std::vector<T_Import_Line>& rows,
                            bool numbers_or_empty) {
  if (rows.empty()) return {};
  std::size_t at = 0;
  return Import_Lines(definition, grid, rows.size(), rows.back().Number,
                      [&]() { return at < rows.size() ? &rows[at++] : nullptr; }, numbers_or_empty);
}

T_Import_Result Import_Separated_File(const std::string& definition, const std::string& file, char separator,
                                      O_Custom_Grid& grid) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    T_Import_Result missing;
    missing.Code = kFile_Not_Exist;
    return missing;
  }
  // Read whole, its lines looked at where they stand.
  std::string text;
  {
    std::ostringstream whole;
    whole << in.rdbuf();
    text = std::move(whole).str();
  }
  std::vector<std::string_view> lines;
  lines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    lines.emplace_back(text.data() + start, end - start);
    start = end + 1;
  }
  return Import_Text_Views(definition, grid, lines, separator);
}

T_Import_Result Import_Csv_File(const std::string& definition, const std::string& file, O_Custom_Grid& grid) {
  return Import_Separated_File(definition, file, ',', grid);
}

}  // namespace zyl
