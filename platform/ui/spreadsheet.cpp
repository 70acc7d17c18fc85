#include "platform/ui/spreadsheet.h"

#include <xlsxwriter.h>
#include <zip.h>

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <tuple>

namespace zyl::platform {

namespace {

// The text cut to a cell's characters, ending in "…" when it was longer.
bool fit_cell_text(std::string& text) {
  std::size_t chars = 0, at = 0;
  for (; at < text.size(); ++at) {
    if ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) continue;
    if (chars == kCellMaxChars - 1) break;
    ++chars;
  }
  if (at >= text.size()) return false;
  // Is there more than one character left after the first 32,766?
  std::size_t rest = 0;
  for (std::size_t i = at; i < text.size(); ++i) rest += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
  if (rest <= 1) return false;
  text.resize(at);
  text += "\xE2\x80\xA6";  // …
  return true;
}

// "YYYY-MM-DD" of a day the sheet can hold (from 1900 on) as its parts.
bool iso_date(const std::string& text, lxw_datetime& out) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
    if (text[i] < '0' || text[i] > '9') return false;
  const int y = std::atoi(text.substr(0, 4).c_str()), m = std::atoi(text.substr(5, 2).c_str()),
            d = std::atoi(text.substr(8, 2).c_str());
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (y < 1900 || m < 1 || m > 12 || d < 1 || d > kDays[m - 1]) return false;
  if (m == 2 && d == 29 && !(y % 4 == 0 && (y % 100 != 0 || y % 400 == 0))) return false;
  out = lxw_datetime{y, m, d, 0, 0, 0.0};
  return true;
}

}  // namespace

bool write_xlsx(const std::string& path, const std::vector<std::vector<SheetCell>>& rows, std::string& error,
                SheetWriteNotes* notes, bool right_to_left) {
  SheetWriteNotes own;
  SheetWriteNotes& said = notes ? *notes : own;
  said = {};
  lxw_workbook* book = workbook_new(path.c_str());
  if (book == nullptr) {
    error = "cannot create " + path;
    return false;
  }
  const auto add_sheet = [book, right_to_left] {
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    if (sheet != nullptr && right_to_left) worksheet_right_to_left(sheet);
    return sheet;
  };
  std::vector<lxw_worksheet*> sheets = {add_sheet()};
  // The formats the cells need, by alignment, text format, decimals and date, made once each.
  std::map<std::tuple<bool, bool, int, bool>, lxw_format*> formats;
  auto format = [&](const SheetCell& cell, bool date) {
    const auto key = std::make_tuple(cell.right_aligned, cell.as_text && !date, cell.as_text || date ? -1 : cell.decimals, date);
    auto it = formats.find(key);
    if (it != formats.end()) return it->second;
    lxw_format* f = workbook_add_format(book);
    format_set_align(f, cell.right_aligned ? LXW_ALIGN_RIGHT : LXW_ALIGN_LEFT);
    if (date) {
      format_set_num_format(f, "yyyy-mm-dd");
    } else if (cell.as_text) {
      format_set_num_format(f, "@");
    } else if (cell.decimals >= 0) {
      std::string n = "#,##0";
      if (cell.decimals > 0) n += "." + std::string(static_cast<std::size_t>(std::min(cell.decimals, 10)), '0');
      format_set_num_format(f, n.c_str());
    }
    formats.emplace(key, f);
    return f;
  };
  lxw_error failed = LXW_NO_ERROR;
  for (std::size_t r = 0; r < rows.size() && failed == LXW_NO_ERROR; ++r) {
    // A sheet holds 1,048,576 rows: the rest go on to the next sheets.
    const std::size_t s = r / kSheetMaxRows;
    while (sheets.size() <= s) sheets.push_back(add_sheet());
    lxw_worksheet* sheet = sheets[s];
    for (std::size_t c = 0; c < rows[r].size() && failed == LXW_NO_ERROR; ++c) {
      const SheetCell& cell = rows[r][c];
      lxw_datetime when{};
      const bool date = cell.date && iso_date(cell.text, when);
      lxw_format* f = format(cell, date);
      const auto row = static_cast<lxw_row_t>(r % kSheetMaxRows);
      const auto col = static_cast<lxw_col_t>(c);
      if (date) {
        failed = worksheet_write_datetime(sheet, row, col, &when, f);
      } else if (cell.number && !cell.text.empty()) {
        failed = worksheet_write_number(sheet, row, col, std::strtod(cell.text.c_str(), nullptr), f);
      } else if (!cell.text.empty()) {
        std::string text = cell.text;
        if (fit_cell_text(text)) ++said.texts_cut;
        failed = worksheet_write_string(sheet, row, col, text.c_str(), f);
      }
      if (failed != LXW_NO_ERROR)
        error = std::string(lxw_strerror(failed)) + " (row " + std::to_string(r + 1) + ", column " +
                std::to_string(c + 1) + ")";
    }
  }
  said.sheets = static_cast<int>(sheets.size());
  const lxw_error result = workbook_close(book);
  if (failed != LXW_NO_ERROR) {
    std::remove(path.c_str());
    return false;
  }
  if (result != LXW_NO_ERROR) {
    error = lxw_strerror(result);
    return false;
  }
  return true;
}

namespace {

// The most a part may hold once inflated: far above any sheet a person keeps, far below what would
// exhaust the machine (a package may claim any size, and a small one may inflate a thousandfold).
constexpr qsizetype kMax_Part_Bytes = 256 * 1024 * 1024;

// A part of the package, read to its end: true with the bytes (empty when the part is missing),
// false with the reason when it cannot be inflated whole.
bool read_part(zip_t* zip, const std::string& name, QByteArray& data, std::string& error) {
  data.clear();
  zip_stat_t st;
  if (zip_stat(zip, name.c_str(), 0, &st) != 0) return true;
  zip_file_t* f = zip_fopen(zip, name.c_str(), 0);
  if (f == nullptr) {
    error = name + ": " + zip_strerror(zip);
    return false;
  }
  // Read in pieces: the size the directory states is not trusted for an allocation.
  char buffer[64 * 1024];
  bool ok = true;
  while (true) {
    const zip_int64_t n = zip_fread(f, buffer, sizeof buffer);
    if (n < 0) {
      error = name + ": " + zip_file_strerror(f);
      ok = false;
      break;
    }
    if (n == 0) break;
    if (data.size() + n > kMax_Part_Bytes) {
      error = name + ": larger than " + std::to_string(kMax_Part_Bytes / (1024 * 1024)) + " MB";
      ok = false;
      break;
    }
    data.append(buffer, static_cast<qsizetype>(n));
  }
  zip_fclose(f);
  return ok;
}

bool xml_failed(const QXmlStreamReader& xml, const std::string& part, std::string& error) {
  if (!xml.hasError()) return false;
  error = part + ": " + xml.errorString().toStdString() + " at line " + std::to_string(xml.lineNumber());
  return true;
}

// The part that holds the workbook's first sheet: its relationship's target.
bool first_sheet_part(zip_t* zip, std::string& part, std::string& error) {
  part = "xl/worksheets/sheet1.xml";
  QByteArray data;
  if (!read_part(zip, "xl/workbook.xml", data, error)) return false;
  if (data.isEmpty()) return true;
  QXmlStreamReader book(data);
  QString id;
  while (!book.atEnd() && id.isEmpty())
    if (book.readNext() == QXmlStreamReader::StartElement && book.name() == QLatin1String("sheet"))
      for (const QXmlStreamAttribute& a : book.attributes())
        if (a.name() == QLatin1String("id")) id = a.value().toString();
  if (id.isEmpty()) return !xml_failed(book, "xl/workbook.xml", error);
  if (!read_part(zip, "xl/_rels/workbook.xml.rels", data, error)) return false;
  if (data.isEmpty()) return true;
  QXmlStreamReader rels(data);
  while (!rels.atEnd())
    if (rels.readNext() == QXmlStreamReader::StartElement && rels.name() == QLatin1String("Relationship") &&
        rels.attributes().value("Id") == id) {
      const std::string target = rels.attributes().value("Target").toString().toStdString();
      if (!target.empty()) part = target.front() == '/' ? target.substr(1) : "xl/" + target;
      return true;
    }
  return !xml_failed(rels, "xl/_rels/workbook.xml.rels", error);
}

bool shared_strings(zip_t* zip, std::vector<std::string>& out, std::string& error) {
  QByteArray data;
  if (!read_part(zip, "xl/sharedStrings.xml", data, error)) return false;
  if (data.isEmpty()) return true;
  QXmlStreamReader xml(data);
  QString current;
  bool in_item = false;
  while (!xml.atEnd()) {
    const auto token = xml.readNext();
    if (token == QXmlStreamReader::StartElement && xml.name() == QLatin1String("si")) {
      in_item = true;
      current.clear();
    } else if (token == QXmlStreamReader::StartElement && in_item && xml.name() == QLatin1String("t")) {
      current += xml.readElementText();
    } else if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("si")) {
      in_item = false;
      out.push_back(current.toStdString());
    }
  }
  return !xml_failed(xml, "xl/sharedStrings.xml", error);
}

// Which cell styles (by index, the "s" of a cell) show a number as a date: the built-in date formats
// and the workbook's own formats that name a year, month-day or day (quoted texts and [..] parts left
// out; a time alone is no date).
bool date_styles(zip_t* zip, std::vector<bool>& out, std::string& error) {
  QByteArray data;
  if (!read_part(zip, "xl/styles.xml", data, error)) return false;
  if (data.isEmpty()) return true;
  std::map<int, bool> custom;
  const auto names_a_date = [](const QString& code) {
    QString plain;
    bool quoted = false;
    int bracket = 0;
    for (QChar ch : code) {
      if (ch == QLatin1Char('"')) quoted = !quoted;
      else if (!quoted && ch == QLatin1Char('[')) ++bracket;
      else if (!quoted && ch == QLatin1Char(']') && bracket > 0) --bracket;
      else if (!quoted && bracket == 0) plain += ch.toLower();
    }
    return plain.contains(QLatin1Char('y')) || plain.contains(QLatin1Char('d'));
  };
  QXmlStreamReader xml(data);
  bool in_cell_xfs = false;
  while (!xml.atEnd()) {
    const auto token = xml.readNext();
    if (token == QXmlStreamReader::StartElement && xml.name() == QLatin1String("numFmt")) {
      custom[xml.attributes().value("numFmtId").toInt()] = names_a_date(xml.attributes().value("formatCode").toString());
    } else if (token == QXmlStreamReader::StartElement && xml.name() == QLatin1String("cellXfs")) {
      in_cell_xfs = true;
    } else if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("cellXfs")) {
      in_cell_xfs = false;
    } else if (token == QXmlStreamReader::StartElement && in_cell_xfs && xml.name() == QLatin1String("xf")) {
      const int id = xml.attributes().value("numFmtId").toInt();
      const auto it = custom.find(id);
      out.push_back(it != custom.end() ? it->second : (id >= 14 && id <= 17) || id == 22);
    }
  }
  return !xml_failed(xml, "xl/styles.xml", error);
}

// A date serial of the 1900 system as "YYYY-MM-DD" (its fraction, a time, dropped); empty for a
// serial that is no day after 1900-02-28 (the system's day 60 is a 29 February that never was).
std::string serial_date(const std::string& text) {
  char* end = nullptr;
  const double serial = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || *end != '\0' || serial < 61 || serial > 2958465) return {};
  // Days from 1899-12-30, counted in the civil calendar.
  long z = static_cast<long>(serial) - 25569 + 719468;  // days from 1970-01-01, then from 0000-03-01
  const long era = z / 146097;
  const long doe = z - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  const long d = doy - (153 * mp + 2) / 5 + 1;
  const long m = mp < 10 ? mp + 3 : mp - 9;
  const long y = yoe + era * 400 + (m <= 2 ? 1 : 0);
  char out[64];
  std::snprintf(out, sizeof out, "%04ld-%02ld-%02ld", y, m, d);
  return out;
}

// A positive decimal number of at most 10 digits; -1 for anything else (0 included).
long long positive_number(QStringView digits) {
  if (digits.isEmpty() || digits.size() > 10) return -1;
  long long n = 0;
  for (QChar ch : digits) {
    if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) return -1;
    n = n * 10 + (ch.unicode() - '0');
  }
  return n > 0 ? n : -1;
}

// The reference shown in a message: what the file says, cut short when it is long.
std::string shown_reference(const QString& ref) {
  return (ref.size() > 24 ? ref.left(24) + QStringLiteral("...") : ref).toStdString();
}

// "C12" → column 2 and row 12 (from 1); the row is 0 when the reference gives none. False when the
// reference is no cell reference or lies outside the sheet.
bool cell_reference(const QString& ref, int& column, long long& row) {
  qsizetype i = 0;
  long long col = 0;
  while (i < ref.size() && ref[i] >= QLatin1Char('A') && ref[i] <= QLatin1Char('Z')) {
    if (i == 3) return false;  // "XFD" is the last column
    col = col * 26 + (ref[i].unicode() - 'A' + 1);
    ++i;
  }
  if (i == 0 || col > kSheet_Columns) return false;
  column = static_cast<int>(col) - 1;
  row = 0;
  if (i == ref.size()) return true;
  row = positive_number(QStringView(ref).mid(i));
  return row > 0 && row <= kSheet_Rows;
}

std::string column_letters(int column) {
  std::string out;
  for (int c = column + 1; c > 0; c = (c - 1) / 26) out.insert(out.begin(), static_cast<char>('A' + (c - 1) % 26));
  return out;
}

}  // namespace

std::string sheet_cell_name(int row, int column) { return column_letters(column) + std::to_string(row); }

const SheetValue* SheetRow::cell(int column) const {
  const auto it = std::lower_bound(cells.begin(), cells.end(), column,
                                   [](const SheetValue& v, int c) { return v.column < c; });
  return it != cells.end() && it->column == column ? &*it : nullptr;
}

bool read_xlsx_sheet_rows(const std::string& path, std::vector<SheetRow>& rows, std::string& error) {
  rows.clear();
  int code = 0;
  zip_t* zip = zip_open(path.c_str(), ZIP_RDONLY, &code);
  if (zip == nullptr) {
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    error = zip_error_strerror(&e);
    zip_error_fini(&e);
    return false;
  }
  std::vector<std::string> strings;
  std::vector<bool> dated;
  std::string part;
  QByteArray sheet_data;
  const bool read = shared_strings(zip, strings, error) && date_styles(zip, dated, error) &&
                    first_sheet_part(zip, part, error) && read_part(zip, part, sheet_data, error);
  zip_close(zip);
  if (!read) return false;
  if (sheet_data.isEmpty()) {
    error = "no worksheet in " + path;
    return false;
  }
  // Only the cells the sheet holds are kept, by row and column: a single cell far down or far right
  // costs no more than one near the corner.
  std::map<int, std::map<int, SheetValue>> cells;
  QXmlStreamReader xml(sheet_data);
  long long row = 0;
  int next_col = 0;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == QLatin1String("row")) {
      const QStringView r = xml.attributes().value("r");
      row = r.isEmpty() ? row + 1 : positive_number(r);
      if (row <= 0 || row > kSheet_Rows) {
        error = "row " + (r.isEmpty() ? std::to_string(row) : shown_reference(r.toString())) +
                " lies outside the sheet (rows 1 to " + std::to_string(kSheet_Rows) + ")";
        return false;
      }
      next_col = 0;
    } else if (xml.name() == QLatin1String("c") && row > 0) {
      const QString ref = xml.attributes().value("r").toString();
      int col = next_col;
      long long ref_row = 0;
      if (!ref.isEmpty() && !cell_reference(ref, col, ref_row)) {
        error = "cell " + shown_reference(ref) + " lies outside the sheet (A1 to XFD" + std::to_string(kSheet_Rows) + ")";
        return false;
      }
      if (col >= kSheet_Columns) {
        error = "cell " + sheet_cell_name(static_cast<int>(row), col) + " lies outside the sheet";
        return false;
      }
      next_col = col + 1;
      const QString type = xml.attributes().value("t").toString();
      const int style = xml.attributes().value("s").toInt();
      // A number shown as a date is read as the date the sheet shows ("YYYY-MM-DD").
      const bool date = (type.isEmpty() || type == QLatin1String("n")) && style >= 0 &&
                        static_cast<std::size_t>(style) < dated.size() && dated[static_cast<std::size_t>(style)];
      SheetValue value{col, {}, false};
      bool formula = false, has_value = false;
      while (!(xml.isEndElement() && xml.name() == QLatin1String("c")) && !xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        if (xml.name() == QLatin1String("f")) {
          formula = true;
        } else if (xml.name() == QLatin1String("v") || xml.name() == QLatin1String("t")) {
          const std::string v = xml.readElementText().toStdString();
          if (xml.hasError()) break;
          has_value = has_value || !v.empty() || xml.name() == QLatin1String("t");
          if (type == QLatin1String("s")) {
            const long long i = v == "0" ? 0 : positive_number(QString::fromStdString(v));
            if (i < 0 || static_cast<std::size_t>(i) >= strings.size()) {
              error = "cell " + sheet_cell_name(static_cast<int>(row), col) + " names shared text " + v +
                      ", the workbook holds " + std::to_string(strings.size());
              return false;
            }
            value.text = strings[static_cast<std::size_t>(i)];
          } else {
            value.text += v;
          }
        }
      }
      if (date && !value.text.empty())
        if (std::string day = serial_date(value.text); !day.empty()) value.text = std::move(day);
      // A formula the program that saved the book never computed has no value to take.
      value.formula_without_result = formula && !has_value;
      if (!value.text.empty() || value.formula_without_result)
        cells[static_cast<int>(row)][col] = std::move(value);
    }
  }
  if (xml_failed(xml, part, error)) return false;
  rows.reserve(cells.size());
  for (auto& [number, row_cells] : cells) {
    SheetRow& out = rows.emplace_back();
    out.number = number;
    out.cells.reserve(row_cells.size());
    for (auto& [c, v] : row_cells) out.cells.push_back(std::move(v));
  }
  return true;
}

bool read_xlsx_first_sheet(const std::string& path, std::vector<std::vector<std::string>>& rows,
                           std::string& error) {
  rows.clear();
  std::vector<SheetRow> sparse;
  if (!read_xlsx_sheet_rows(path, sparse, error)) return false;
  for (const SheetRow& r : sparse) {
    if (static_cast<int>(rows.size()) < r.number) rows.resize(static_cast<std::size_t>(r.number));
    auto& cells = rows[static_cast<std::size_t>(r.number) - 1];
    for (const SheetValue& v : r.cells) {
      if (static_cast<int>(cells.size()) <= v.column) cells.resize(static_cast<std::size_t>(v.column) + 1);
      cells[static_cast<std::size_t>(v.column)] = v.text;
    }
  }
  return true;
}

}  // namespace zyl::platform
