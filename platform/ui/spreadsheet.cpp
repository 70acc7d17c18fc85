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

}  // namespace

bool write_xlsx(const std::string& path, const std::vector<std::vector<SheetCell>>& rows, std::string& error,
                SheetWriteNotes* notes) {
  SheetWriteNotes own;
  SheetWriteNotes& said = notes ? *notes : own;
  said = {};
  lxw_workbook* book = workbook_new(path.c_str());
  if (book == nullptr) {
    error = "cannot create " + path;
    return false;
  }
  std::vector<lxw_worksheet*> sheets = {workbook_add_worksheet(book, nullptr)};
  // The formats the cells need, by alignment, text format and decimals, made once each.
  std::map<std::tuple<bool, bool, int>, lxw_format*> formats;
  auto format = [&](const SheetCell& cell) {
    const auto key = std::make_tuple(cell.right_aligned, cell.as_text, cell.as_text ? -1 : cell.decimals);
    auto it = formats.find(key);
    if (it != formats.end()) return it->second;
    lxw_format* f = workbook_add_format(book);
    format_set_align(f, cell.right_aligned ? LXW_ALIGN_RIGHT : LXW_ALIGN_LEFT);
    if (cell.as_text) {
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
    while (sheets.size() <= s) sheets.push_back(workbook_add_worksheet(book, nullptr));
    lxw_worksheet* sheet = sheets[s];
    for (std::size_t c = 0; c < rows[r].size() && failed == LXW_NO_ERROR; ++c) {
      const SheetCell& cell = rows[r][c];
      lxw_format* f = format(cell);
      const auto row = static_cast<lxw_row_t>(r % kSheetMaxRows);
      const auto col = static_cast<lxw_col_t>(c);
      if (cell.number && !cell.text.empty()) {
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

// A part of the package; empty when it is missing.
QByteArray read_part(zip_t* zip, const std::string& name) {
  zip_stat_t st;
  if (zip_stat(zip, name.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) return {};
  zip_file_t* f = zip_fopen(zip, name.c_str(), 0);
  if (f == nullptr) return {};
  QByteArray data(static_cast<qsizetype>(st.size), '\0');
  const zip_int64_t n = zip_fread(f, data.data(), st.size);
  zip_fclose(f);
  if (n < 0) return {};
  data.resize(static_cast<qsizetype>(n));
  return data;
}

// The part that holds the workbook's first sheet: its relationship's target.
std::string first_sheet_part(zip_t* zip) {
  QXmlStreamReader book(read_part(zip, "xl/workbook.xml"));
  QString id;
  while (!book.atEnd() && id.isEmpty())
    if (book.readNext() == QXmlStreamReader::StartElement && book.name() == QLatin1String("sheet"))
      for (const QXmlStreamAttribute& a : book.attributes())
        if (a.name() == QLatin1String("id")) id = a.value().toString();
  if (id.isEmpty()) return "xl/worksheets/sheet1.xml";
  QXmlStreamReader rels(read_part(zip, "xl/_rels/workbook.xml.rels"));
  while (!rels.atEnd())
    if (rels.readNext() == QXmlStreamReader::StartElement && rels.name() == QLatin1String("Relationship") &&
        rels.attributes().value("Id") == id) {
      std::string target = rels.attributes().value("Target").toString().toStdString();
      if (!target.empty() && target.front() == '/') return target.substr(1);
      return "xl/" + target;
    }
  return "xl/worksheets/sheet1.xml";
}

std::vector<std::string> shared_strings(zip_t* zip) {
  std::vector<std::string> out;
  QXmlStreamReader xml(read_part(zip, "xl/sharedStrings.xml"));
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
  return out;
}

// "C12" → column 2 (from 0); -1 when the reference has no letters.
int column_of(const QString& ref) {
  int col = 0, letters = 0;
  for (QChar ch : ref) {
    if (ch < QLatin1Char('A') || ch > QLatin1Char('Z')) break;
    col = col * 26 + (ch.unicode() - 'A' + 1);
    ++letters;
  }
  return letters ? col - 1 : -1;
}

}  // namespace

bool read_xlsx_first_sheet(const std::string& path, std::vector<std::vector<std::string>>& rows,
                           std::string& error) {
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
  const std::vector<std::string> strings = shared_strings(zip);
  const QByteArray sheet_data = read_part(zip, first_sheet_part(zip));
  zip_close(zip);
  if (sheet_data.isEmpty()) {
    error = "no worksheet in " + path;
    return false;
  }
  QXmlStreamReader xml(sheet_data);
  int row = -1, next_col = 0;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == QLatin1String("row")) {
      const int r = xml.attributes().value("r").toInt();
      row = r > 0 ? r - 1 : row + 1;
      next_col = 0;
      if (static_cast<int>(rows.size()) <= row) rows.resize(static_cast<std::size_t>(row) + 1);
    } else if (xml.name() == QLatin1String("c") && row >= 0) {
      int col = column_of(xml.attributes().value("r").toString());
      if (col < 0) col = next_col;
      next_col = col + 1;
      const QString type = xml.attributes().value("t").toString();
      std::string text;
      while (!(xml.isEndElement() && xml.name() == QLatin1String("c")) && !xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && (xml.name() == QLatin1String("v") || xml.name() == QLatin1String("t"))) {
          const std::string v = xml.readElementText().toStdString();
          if (type == QLatin1String("s")) {
            const std::size_t i = std::strtoul(v.c_str(), nullptr, 10);
            text = i < strings.size() ? strings[i] : std::string();
          } else {
            text += v;
          }
        }
      }
      auto& cells = rows[static_cast<std::size_t>(row)];
      if (static_cast<int>(cells.size()) <= col) cells.resize(static_cast<std::size_t>(col) + 1);
      cells[static_cast<std::size_t>(col)] = text;
    }
  }
  if (xml.hasError()) {
    error = xml.errorString().toStdString();
    return false;
  }
  return true;
}

}  // namespace zyl::platform
