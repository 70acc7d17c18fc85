#pragma once

// The statements as a user takes them: the criteria form opened by its id (as the menu item opens
// it), typed into, fired with Display (F4); the report's rows read back by name and column, and the
// statement written to PDF whose text holds every printed figure whole.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../controls/test_output.h"
#include "../reporting/column_cells.h"
#include "../reporting/figures_whole.h"
#include "../reporting/print_capture.h"
#include "../reporting/report_road.h"
#include "controls/data_control.h"
#include "forms/search_form.h"
#include "ledger/gl_forms.h"
#include "platform/ui/keys.h"
#include "platform/ui/simulated_input.h"
#include "reporting/forms/ro_form_output.h"
#include "reporting/model/elements.h"
#include "reporting/model/rep_page.h"
#include "reporting/tables/rep_column.h"
#include "reporting/tables/rep_table.h"
#include "statement_fixture.h"
#include "statements/result_statement_forms.h"
#include "statements/statement_forms.h"

namespace zyl::test_ledger {

class Statement_Road : public testing::Report_Road<Statement_Test> {
 protected:
  // What the program's start and the GL module's start register.
  void Register_Forms() override {
    Install_Search_Form_Services();
    Register_GL_Forms();
    Register_Statement_Forms();
    Register_Result_Statement_Forms();
  }
  void Unregister_Forms() override { Remove_Search_Form_Services(); }

  static void Type(TQ_Statement& q, const char* id, const std::string& text) {
    O_Control* c = q.Ctrl(id);
    ASSERT_NE(c, nullptr) << id;
    c->AsText(text);
  }
  template <typename R>
  R* Fire(TQ_Statement& q) {
    platform::simulate_key(q, platform::vk::f(4));
    return dynamic_cast<R*>(q.ROForm());
  }
  // The rows of the report as (Latin name, figure of the column), in print order.
  static std::vector<std::pair<std::string, long double>> Rows(TR_Statement& ro, const char* column) {
    O_CustomReport& r = ro.Get_Report();
    const auto names = testing::Column_Cells(r, ro.Data_Table()->Column("ACCOUNT_NAME"), T_Element_Parent::epColumnData);
    const auto figures = testing::Column_Cells(r, ro.Data_Table()->Column(column), T_Element_Parent::epColumnData);
    std::vector<std::pair<std::string, long double>> rows;
    for (std::size_t i = 0; i < names.size() && i < figures.size(); ++i)
      rows.emplace_back(names[i]->Latin_Value().AsText(), figures[i]->Arabic_Value.AsNum());
    return rows;
  }
  // Every text of the page headers' criteria lines, in the report's language.
  static std::string Header_Text(TR_Statement& ro) {
    std::string all;
    const O_CustomReport& r = ro.Get_Report();
    for (int p = 0; p < r.PageCount(); ++p) {
      const O_Rep_Page& page = *r.Pages.Get_Item(p);
      for (int i = 0; i < page.Element_Count(); ++i) {
        const O_Element* e = page.Get_Element(i);
        if (e->Parent_Item != nullptr && e->Parent_Item->Item_Name().starts_with("HEADER_LINE_"))
          all += (ro.Language() == T_Language::ARABIC ? e->Arabic_Value.AsText() : e->Latin_Value().AsText()) + "|";
      }
    }
    return all;
  }
  static long double Figure(TR_Statement& ro, const char* column, const std::string& name) {
    for (const auto& [n, v] : Rows(ro, column))
      if (n == name) return v;
    ADD_FAILURE() << "no row " << name;
    return -1;
  }
  // The statement to PDF; every printed cell stands on the page (a column hidden after the table
  // had placed its columns left the figures off the page's edge).
  void To_Pdf(TR_Statement& ro, const std::string& name) {
    O_CustomReport& report = ro.Get_Report();
    ASSERT_GE(report.PageCount(), 1);
    const o_rep_table& t = *ro.Data_Table();
    for (int c = 0; c < t.Column_Count(); ++c) {
      const O_Rep_Column* column = t.Get_Column(c);
      if (column->IS_Visible() != LOGIC_TRUE) continue;
      for (const O_Element* e : testing::Column_Cells(report, column, T_Element_Parent::epColumnData))
        EXPECT_LE(e->Ratio_Rect().right, report.NetReportWidth() + 1) << name << " " << column->Id();
    }
    const std::string base = zyl::testing::Test_Output_Folder() + "/" + name + "_" + (maria() ? "mariadb" : "sqlite");
    const std::string pdf = Write_Report_PDF(ro.Get_Report(), base + ".pdf");
    ASSERT_FALSE(pdf.empty());
    EXPECT_GT(std::filesystem::file_size(pdf), 1000u);
    if (std::system("command -v pdftoppm > /dev/null 2>&1") == 0) {
      EXPECT_EQ(std::system(("pdftoppm -r 80 -png -f 1 -l 1 '" + pdf + "' '" + base + "'").c_str()), 0);
    }
    testing::Expect_Every_Figure_Whole(ro.Get_Report(), pdf, name);
  }
};


// The user clicks into a box of the shown criteria form, types and leaves it with Tab.
template <typename F>
void Key_In_Form(F& f, const char* id, const std::string& text) {
  O_Control* c = f.Ctrl(id);
  ASSERT_NE(c, nullptr) << id;
  ASSERT_NE(c->Edit_Ctrl(), nullptr) << id;
  c->Edit_Ctrl()->set_focus();
  platform::simulate_typing(f, text);
  platform::simulate_key(f, platform::vk::kTab);
}
inline void Key_In(TQ_Statement& q, const char* id, const std::string& text) { Key_In_Form(q, id, text); }

}  // namespace zyl::test_ledger
