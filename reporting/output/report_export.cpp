#include "reporting/output/report_export.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <system_error>

#include "controls/list_utils.h"
#include "foundation/dates.h"
#include "foundation/text.h"
#include "platform/ui/spreadsheet.h"
#include "reporting/model/elements.h"
#include "reporting/model/report.h"
#include "reporting/model/report_bands.h"

namespace zyl {

namespace {

// A number as the workbook writer reads it back, to the last digit a double holds.
std::string Num_Text(long double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17Lg", value);
  return text;
}

enum class Block_Kind { Other, Page_Header, Page_Footer, Table };

Block_Kind Kind_Of(const O_Rep_Rows_Block& block) {
  if (block.Block_Type == T_basic_Rep_Block_Type::rbtTable) return Block_Kind::Table;
  if (dynamic_cast<const O_PageHeader*>(block.Block_Parent())) return Block_Kind::Page_Header;
  if (dynamic_cast<const O_PageFooter*>(block.Block_Parent())) return Block_Kind::Page_Footer;
  return Block_Kind::Other;
}

bool Exportable_Type(const O_Element& e) {
  if (e.Element_Type == T_Element_Type::etLine || e.Element_Type == T_Element_Type::etPicture) return false;
  const T_Data_Type t = e.Data_Type;
  return t == T_Data_Type::IS_TEXT || t == T_Data_Type::IS_NUMBER || t == T_Data_Type::IS_DATE ||
         t == T_Data_Type::IS_TIME;
}

}  // namespace

void Direct_Export_Report_To_HTML(const O_CustomReport& report, const std::string& file_name) {
  if (file_name.empty()) return;
  std::string s;
  auto line = [&s](const std::string& l) { s += l + "\r\n"; };
  line("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">");
  line("<HTML>");
  line("<HEAD>");
  line("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=utf-8\">");
  line("<TITLE>ZYL Reports</TITLE>");
  line("</HEAD>");
  line("<BODY BGCOLOR=\"#" + Upper_Text(Color_To_Hex_RGB(static_cast<platform::Color>(report.Color))) + "\">");
  line("<TABLE ALIGN=LEFT BORDER=0 CELLSPACING=0 CELLPADDING=0 WIDTH=" + std::to_string(report.NetReportWidth()) +
       ">");
  for (int p = 0; p < report.PageCount(); ++p) {
    for (const O_Rep_Row_Info* row : report.Pages.Get_Item(p)->Get_Page_Rows()) {
      line("<TR VALIGN=\"top\" ALIGN=\"left\">");
      const O_Element_List& elements = row->Elements();
      for (int i = 0; i < elements.count(); ++i) {
        const O_Element* e = elements.GetElement(i);
        if (!e->CanExportToHTML() || e->Is_Visible() != LOGIC_TRUE) continue;
        const std::string cell = e->ExportReportToHTML(1, 1);
        if (!cell.empty()) line(cell);
      }
      line("</TR>");
    }
    for (int i = 0; i < 11; ++i) {
      line("<TR VALIGN=\"top\" ALIGN=\"left\">");
      line("<TD ALIGN=\"LEFT\" HEIGHT=13></TD>");
      line("</TR>");
    }
  }
  line("</TABLE>");
  line("</BODY>");
  line("</HTML>");
  std::ofstream out(file_name, std::ios::binary | std::ios::trunc);
  if (!out) throw std::system_error(errno, std::generic_category(), file_name);
  out << s;
  out.close();
  if (!out) throw std::system_error(EIO, std::generic_category(), file_name);
}

T_Export_Result Export_Report_To_Excel(const O_CustomReport& report, const std::string& file_name,
                                       const std::function<bool()>& cancelled,
                                       const std::function<void(int page, int count)>& progress,
                                       std::string& error, platform::SheetWriteNotes* notes) {
  // The sheet's rows (row 1 first), each cell where the report puts it; written at the end.
  std::vector<std::vector<platform::SheetCell>> rows;
  const bool without_query = report.Query == nullptr;
  const int pages = report.PageCount();
  bool stop = false;
  std::size_t r = 0;  // zero-based: the sheet's row 1 is 0
  bool right_to_left = false;  // a report that reads right to left makes a right-to-left sheet
  for (int p = 0; p < pages && !stop; ++p) {
    const O_Rep_Page* page = report.Pages.Get_Item(p);
    for (int b = 0; b < page->Blocks_Elemets.count(); ++b) {
      if (cancelled && cancelled()) {
        stop = true;
        break;
      }
      const O_Rep_Rows_Block& block = *page->Blocks_Elemets.Get_Item(b);
      const Block_Kind kind = Kind_Of(block);
      if (without_query && kind == Block_Kind::Page_Header && p != 0) continue;
      if (without_query && kind == Block_Kind::Page_Footer && p != pages - 1) continue;
      ++r;  // a blank row before each block
      if (progress) progress(p + 1, pages);
      for (int ri = 0; ri < block.count(); ++ri) {
        const O_Rep_Row_Info* row = block.Get_Row_Info(ri);
        const O_Element_List& elements = row->Elements();
        int c = 1;
        std::set<int> used;
        bool written = false;
        for (int i = 0; i < elements.count(); ++i) {
          const O_Element& e = *elements.GetElement(i);
          if (e.Is_Visible() != LOGIC_TRUE) continue;
          // The page's decorations (customer, system title, page number and date) go out once, from
          // the first page: repeated, they filled the sheet and moved a column as the page number grew.
          if (e.Element_Type == T_Element_Type::etSystemText && p != 0) continue;
          if (without_query && kind == Block_Kind::Table && p != 0) {
            const T_Element_Parent ep = e.Element_Parent;
            if (ep != T_Element_Parent::epColumnData && ep != T_Element_Parent::epColumnFooter &&
                ep != T_Element_Parent::epGroupHeader && ep != T_Element_Parent::epGroupFooter)
              continue;
          }
          if (!Exportable_Type(e)) continue;
          // A column's cell stands under its column's title: a row that leaves columns out (the
          // opening balance has no voucher number) keeps its amounts under Debit, Credit, Balance.
          const int column = e.Parent_Item != nullptr ? e.Parent_Item->Order_Visible() : 0;
          if (column > 0)
            c = column;
          else if (kind != Block_Kind::Table || e.Element_Parent == T_Element_Parent::epItem)
            c = e.Get_Excel_Cell_X();
          while (used.contains(c)) ++c;
          used.insert(c);
          right_to_left = right_to_left || e.Mirrored();
          const bool number = e.Data_Type == T_Data_Type::IS_NUMBER;
          const int align = e.right2left() ? 1 : number ? 1 : 0;
          const auto col = static_cast<std::size_t>(c - 1);
          if (rows.size() <= r) rows.resize(r + 1);
          if (rows[r].size() <= col) rows[r].resize(col + 1);
          platform::SheetCell& cell = rows[r][col];
          cell.right_aligned = align == 1;
          if (number && e.Clear_On_Empty == LOGIC_TRUE && e.Get_Value_Text().empty()) {
            // A figure the page leaves blank (a heading row's empty amount) is no 0 in the workbook.
            cell.text.clear();
          } else if (number) {
            const auto* num = dynamic_cast<const O_Num_Element*>(&e);
            cell.number = true;
            cell.text = Num_Text(e.Arabic_Value.AsNum());
            cell.decimals = num ? static_cast<int>(num->Dec) : 2;
          } else if (const std::string day = Trim_Text(e.Arabic_Value.AsText());
                     e.Data_Type == T_Data_Type::IS_DATE && e.Date_Type == T_Date_Type::GREGORIAN &&
                     Trim_Text(e.Caption.Get(e.Language())).empty() && !day.empty() && day != Empty_Date_Text) {
            // A Gregorian date is a date of the sheet (sorted and filtered as one); one the sheet
            // cannot hold stays the page's text.
            cell.text = day;
            cell.date = true;
            cell.as_text = true;
          } else {
            cell.text = e.Get_Exported_Text();
            cell.as_text = true;
          }
          ++c;
          written = true;
        }
        if (written) ++r;
      }
    }
  }
  if (std::string why; !platform::write_xlsx(file_name, rows, why, notes, right_to_left)) {
    error = why + " : " + file_name;
    return T_Export_Result::erFailed;
  }
  return stop ? T_Export_Result::erCancelled : T_Export_Result::erDone;
}

}  // namespace zyl
