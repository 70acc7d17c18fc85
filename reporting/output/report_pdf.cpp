#include "reporting/output/report_pdf.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "controls/pictures.h"
#include "platform/ui/graphics.h"
#include "reporting/model/elements.h"
#include "reporting/model/report.h"
#include "reporting/output/print_pdf.h"
#include "reporting/output/report_config.h"

namespace zyl {

namespace {

int Points(int pixels) { return static_cast<int>(std::lrint(pixels * 72.0 / REPORT_PIXELS_PER_INCH)); }

T_Font_Styles Styles(const platform::Font& font) {
  T_Font_Styles styles;
  if (font.bold()) styles.include(T_Font_Style::fsBold);
  if (font.italic()) styles.include(T_Font_Style::fsItalic);
  return styles;
}

}  // namespace

void Write_Report_Text_PDF(const O_CustomReport& report, TPrintPDF& pdf) {
  pdf.PageWidth = Points(report.NetReportWidth());
  pdf.PageHeight = Points(report.ReportHeight);
  pdf.BeginDoc();
  const Element_Paint_Scope languages;
  Text_Width_Cache widths;
  for (int p = 0; p < report.Pages.count(); ++p) {
    if (p > 0) pdf.NewPage();
    const O_Rep_Page& page = *report.Pages.Get_Item(p);
    for (int i = 0; i < page.Element_Count(); ++i) {
      const O_Element& element = *page.Get_Element(i);
      if (element.Is_Visible() != LOGIC_TRUE) continue;
      const platform::Rect r = element.AdjustedRect(0, 0);
      if (element.Element_Type == T_Element_Type::etLine) {
        pdf.DrawLine(Points(r.left), Points(r.top), Points(r.right), Points(r.bottom));
        continue;
      }
      if (element.Element_Type == T_Element_Type::etPicture) {
        // The generator's pictures are held as bytes in the element's value: decoded and drawn over
        // the element's rectangle (the old writer drew only pictures already decoded, so none).
        const auto* picture = dynamic_cast<const O_Picture_Element*>(&element);
        platform::Bitmap decoded;
        const platform::Bitmap* source = picture ? picture->Bitmap : nullptr;
        if (!source) {
          const T_Stream* stream = const_cast<O_Element&>(element).Arabic_Value.Asstream();
          if (stream && stream->Size() > 0 && Stream_To_Bitmap(*stream, decoded) == 0 && !decoded.empty())
            source = &decoded;
        }
        if (!source || source->empty() || r.width() <= 0 || r.height() <= 0) continue;
        platform::Bitmap sized(r.width(), r.height());
        sized.fill(platform::clWhite);
        sized.canvas().stretch_draw({0, 0, r.width(), r.height()}, *source);
        pdf.DrawBitmap(Points(r.left), Points(r.top), sized);
        continue;
      }
      const std::string text = element.Get_Exported_Text();
      if (text.empty()) continue;
      const int size = std::max(1, element.Font.size());
      pdf.Set_Font(element.Font.name(), Styles(element.Font), size);
      // The baseline one character height below the element's top. A text wider than its element
      // is cut at the element's edges, as the screen cuts it: a long description never runs into
      // the next column.
      const platform::Rect text_rect = element.Get_Text_Rect(text, &widths);
      const int x = Points(text_rect.left), y = Points(r.top + std::abs(element.Font.height()));
      // Column and group headers keep their whole text: one wider than its element is wrapped at its
      // blanks as the screen wraps it, the lines centred in the element's height as on the screen.
      const bool header = element.Element_Parent == T_Element_Parent::epColumnHeader ||
                          element.Element_Parent == T_Element_Parent::epGroupHeader;
      if (header) {
        const std::vector<std::string> lines = element.Wrapped_Text_Lines(&widths);
        const int step = std::abs(element.Font.height()) + 2;
        int top = r.top + std::max(0, (r.height() - step * static_cast<int>(lines.size())) / 2);
        for (const std::string& line : lines) {
          const platform::Rect line_rect =
              lines.size() == 1 ? text_rect : element.Get_Text_Rect(line, &widths);
          pdf.TextOut(Points(line_rect.left), Points(top + std::abs(element.Font.height())), line);
          top += step;
        }
        continue;
      }
      if (text_rect.left < r.left || text_rect.right > r.right)
        pdf.TextOut_Clipped(x, y, text, Points(r.left), Points(r.top), Points(r.right), Points(r.bottom));
      else
        pdf.TextOut(x, y, text);
    }
  }
  pdf.EndDoc();
}

void Export_Report_To_Text_PDF(const O_CustomReport& report, const std::string& file_name) {
  TPrintPDF pdf;
  pdf.FileName = file_name;
  pdf.session_id = report.session_id();
  Write_Report_Text_PDF(report, pdf);
}

}  // namespace zyl
