#pragma once

// Every amount and code a report's table printed (data rows, group and report footers) is a whole
// word of its PDF's text, as often as it was printed: a figure wider than its cell is cut, or
// printed as "*****", and a reader copying the page finds it broken.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>

#include "print_capture.h"
#include "foundation/text.h"
#include "platform/ui/graphics.h"
#include "reporting/model/elements.h"
#include "reporting/model/rep_page.h"
#include "reporting/model/report.h"

namespace zyl::testing {

// Every cell of a report's tables stands within the page's width: a table wider than its page is
// drawn smaller as a whole, never left running off the page's edge.
inline void Expect_Every_Cell_On_The_Page(const O_CustomReport& report, const std::string& name) {
  for (int p = 0; p < report.PageCount(); ++p) {
    const O_Rep_Page& page = *report.Pages.Get_Item(p);
    for (int i = 0; i < page.Element_Count(); ++i) {
      const O_Element* e = page.Get_Element(i);
      const T_Element_Parent kind = e->Element_Parent;
      if (kind != T_Element_Parent::epColumnData && kind != T_Element_Parent::epColumnFooter &&
          kind != T_Element_Parent::epColumnHeader && kind != T_Element_Parent::epGroupFooter)
        continue;
      if (e->Is_Visible() != LOGIC_TRUE) continue;
      EXPECT_LE(e->Ratio_Rect().right, report.NetReportWidth() + 1) << name << ": " << e->Get_Exported_Text();
    }
  }
}

// Every column title has the height its lines take: a title wrapped into more lines than its header
// row holds loses the lines below ("Variance Amount" printed as "Variance").
inline void Expect_Every_Column_Title_Whole(const O_CustomReport& report, const std::string& name) {
  platform::Bitmap measure(10, 10);
  for (int p = 0; p < report.PageCount(); ++p) {
    const O_Rep_Page& page = *report.Pages.Get_Item(p);
    for (int i = 0; i < page.Element_Count(); ++i) {
      const O_Element* e = page.Get_Element(i);
      if (e->Element_Parent != T_Element_Parent::epColumnHeader || e->Is_Visible() != LOGIC_TRUE) continue;
      if (Trim_Text(e->Get_Exported_Text()).empty()) continue;
      measure.canvas().set_font(static_cast<const t_font&>(e->Font));
      const int line = measure.canvas().text_height("Ag");
      const int lines = static_cast<int>(e->Wrapped_Text_Lines(nullptr).size());
      EXPECT_LE(lines * line, e->ARect.bottom - e->ARect.top) << name << ": " << e->Get_Exported_Text();
    }
  }
}

inline void Expect_Every_Figure_Whole(const O_CustomReport& report, const std::string& pdf, const std::string& name) {
  if (std::system("command -v pdftotext > /dev/null 2>&1") != 0) return;
  std::map<std::string, int> words;
  // The reader wraps the right-to-left page's figures in direction marks: they part words too.
  std::istringstream text(test_print::Output_Of(
      "pdftotext -layout '" + pdf +
      "' - | /usr/bin/python3 -c \"import sys,re; "
      "sys.stdout.write(re.sub(r'[\\u200e\\u200f\\u202a-\\u202e\\u2066-\\u2069]', ' ', sys.stdin.read()))\""));
  for (std::string word; text >> word;) ++words[word];
  std::map<std::string, int> printed;
  for (int p = 0; p < report.PageCount(); ++p) {
    const O_Rep_Page& page = *report.Pages.Get_Item(p);
    for (int i = 0; i < page.Element_Count(); ++i) {
      const O_Element* e = page.Get_Element(i);
      const T_Element_Parent kind = e->Element_Parent;
      if (kind != T_Element_Parent::epColumnData && kind != T_Element_Parent::epColumnFooter &&
          kind != T_Element_Parent::epGroupFooter)
        continue;
      if (e->Is_Visible() != LOGIC_TRUE) continue;
      const std::string value = Trim_Text(e->Get_Value_Text());
      const bool figure = !value.empty() && value.find_first_not_of("0123456789,.-") == std::string::npos &&
                          value.find_first_of("0123456789") != std::string::npos;
      if (figure) ++printed[value];
    }
  }
  ASSERT_FALSE(printed.empty()) << name;
  // A right-to-left page shows a negative figure's minus on its reading side ("2,000.00-").
  for (const auto& [value, count] : printed)
    EXPECT_GE(words[value] + (value.starts_with('-') ? words[value.substr(1) + "-"] : 0), count) << name << ": " << value;
  EXPECT_EQ(words["*****"], 0) << name;
}

}  // namespace zyl::testing
