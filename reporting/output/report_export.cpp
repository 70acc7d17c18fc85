#include "reporting/output/report_export.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <map>
#include <set>
#include <system_error>

#include "controls/list_utils.h"
#include "foundation/text.h"
#include "reporting/model/elements.h"
#include "reporting/model/report.h"
#include "reporting/model/report_bands.h"

namespace zyl {

namespace {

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
                                       std::string& error) {
  lxw_workbook* book = workbook_new(file_name.c_str());
  if (!book) {
    error = "The workbook cannot be made : " + file_name;
    return T_Export_Result::erFailed;
  }
  lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
  // Formats by alignment, text format and decimals, made once each.
  std::map<std::tuple<int, bool, int>, lxw_format*> formats;
  auto format = [&](int align, bool text, int decimals) {
    auto key = std::make_tuple(align, text, decimals);
    auto it = formats.find(key);
    if (it != formats.end()) return it->second;
    lxw_format* f = workbook_add_format(book);
    format_set_align(f, align == 1 ? LXW_ALIGN_RIGHT : align == 2 ? LXW_ALIGN_CENTER : LXW_ALIGN_LEFT);
    if (text) {
      format_set_num_format(f, "@");
    } else {
      std::string n = "#,##0";
      if (decimals > 0) n += "." + std::string(static_cast<std::size_t>(std::min(decimals, 10)), '0');
      format_set_num_format(f, n.c_str());
    }
    formats.emplace(key, f);
    return f;
  };
  const bool without_query = report.Query == nullptr;
  const int pages = report.PageCount();
  bool stop = false;
  lxw_row_t r = 0;  // zero-based: the sheet's row 1 is 0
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
          if (without_query && kind == Block_Kind::Table && p != 0) {
            const T_Element_Parent ep = e.Element_Parent;
            if (ep != T_Element_Parent::epColumnData && ep != T_Element_Parent::epColumnFooter &&
                ep != T_Element_Parent::epGroupHeader && ep != T_Element_Parent::epGroupFooter)
              continue;
          }
          if (kind != Block_Kind::Table || e.Element_Parent == T_Element_Parent::epItem) c = e.Get_Excel_Cell_X();
          if (used.contains(c)) {
            while (used.contains(c)) ++c;
          } else {
            used.insert(c);
          }
          if (!Exportable_Type(e)) continue;
          const bool number = e.Data_Type == T_Data_Type::IS_NUMBER;
          const int align = e.right2left() ? 1 : number ? 1 : 0;
          const lxw_col_t col = static_cast<lxw_col_t>(c - 1);
          lxw_error rc;
          if (number) {
            const auto* num = dynamic_cast<const O_Num_Element*>(&e);
            rc = worksheet_write_number(sheet, r, col, static_cast<double>(e.Arabic_Value.AsNum()),
                                        format(align, false, num ? static_cast<int>(num->Dec) : 2));
          } else {
            rc = worksheet_write_string(sheet, r, col, e.Get_Exported_Text().c_str(), format(align, true, 0));
          }
          if (rc == LXW_NO_ERROR) {
            ++c;
            written = true;
          }
        }
        if (written) ++r;
      }
    }
  }
  const lxw_error rc = workbook_close(book);
  if (rc != LXW_NO_ERROR) {
    error = std::string(lxw_strerror(rc)) + " : " + file_name;
    return T_Export_Result::erFailed;
  }
  return stop ? T_Export_Result::erCancelled : T_Export_Result::erDone;
}

}  // namespace zyl
