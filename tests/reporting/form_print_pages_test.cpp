// A definition form printed plainly over several pages: a grid of many lines goes on over the next
// pages, each with the page header and the grid's header again; a line marked not printed leaves
// no text; the PDF button writes one page picture per page.

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>

#include "../controls/test_output.h"
#include "../forms/bound_doc_fixture.h"
#include "foundation/basic_session.h"
#include "foundation/file_names.h"
#include "foundation/text.h"
#include "forms/data_ctrl_makers.h"
#include "forms/toolbars.h"
#include "grids/custom_grid.h"
#include "print_capture.h"
#include "reporting/preprint/form_print.h"
#include "reporting/reporting_module.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

class Form_Print_Pages_Test : public Grid_Lines_Test {
 protected:
  void SetUp() override {
    Grid_Lines_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Register_Data_Ctrl_Makers();
    ASSERT_EQ(Start_Reporting_Module(), 0);
  }
  void TearDown() override {
    Stop_Reporting_Module();
    Grid_Lines_Test::TearDown();
  }
  // The texts drawn on a page.
  static std::vector<std::string> On_Page(const O_Print_Form& print, int page) {
    std::vector<std::string> texts;
    for (const T_Form_Print_Op& op : print.Drawn())
      if (op.Page == page && !op.Rule) texts.push_back(Trim_Text(op.Text));
    return texts;
  }
};

TEST_P(Form_Print_Pages_Test, ALongGridGoesOnOverTheNextPages) {
  Doc_Form* f = New_Doc_Form();
  ASSERT_NE(f, nullptr);
  f->Header("Many lines", "1001");
  for (int i = 1; i <= 60; ++i) f->lines->Add_Line("ACC-" + std::to_string(i), i);
  // Line 7 is not to be printed.
  f->grid->Row_Info(7)->Printed = LOGIC_FALSE;

  O_Print_Form print(*f, T_Printing_Device::pdFile);
  print.Save_File_Name = Temp_Folder(get_session_path(session_id())) + "many_lines";
  ASSERT_EQ(print.Print_Form(), LOGIC_TRUE);
  const int pages = static_cast<int>(print.Saved_Files().size());
  ASSERT_GE(pages, 2);
  std::vector<std::string> accounts;
  for (int p = 1; p <= pages; ++p) {
    const std::vector<std::string> texts = On_Page(print, p);
    EXPECT_THAT(texts, ::testing::Contains("Page No : " + std::to_string(p))) << p;
    // The grid's header on every page it continues on.
    EXPECT_THAT(texts, ::testing::Contains("Account")) << p;
    for (const std::string& t : texts)
      if (t.rfind("ACC-", 0) == 0) accounts.push_back(t);
  }
  // Every line once, in order, but the one not printed.
  ASSERT_EQ(accounts.size(), 59u);
  EXPECT_EQ(accounts.front(), "ACC-1");
  EXPECT_EQ(std::count(accounts.begin(), accounts.end(), "ACC-7"), 0);
  EXPECT_EQ(accounts.back(), "ACC-60");
  // The closing block on the last page counts them.
  EXPECT_THAT(On_Page(print, pages), ::testing::Contains("No. Of Printed Pages : " + std::to_string(pages)));
  for (const std::string& file : print.Saved_Files())
    EXPECT_NE(file.find("many_lines_"), std::string::npos) << file;
  // Page 2 kept to look at.
  std::filesystem::copy_file(print.Saved_Files()[1],
                             zyl::testing::Test_Output_Folder() + "/form_print_page2_" + (maria() ? "mariadb" : "sqlite") +
                                 ".png",
                             std::filesystem::copy_options::overwrite_existing);

  // The PDF button: as many page pictures in one file.
  test_print::Dialogs_Scope dialogs;
  f->Panel()->Button("SYS_BTN_PDF")->click();
  ASSERT_FALSE(dialogs.messages.empty());
  const std::string shown = dialogs.messages.back();
  const std::string pdf = shown.substr(shown.find(" : ") + 3);
  EXPECT_THAT(test_print::Output_Of("pdfinfo '" + pdf + "'"),
              ::testing::ContainsRegex("Pages: +" + std::to_string(pages) + "\n"));
  // Every page renders; the last one kept to look at.
  const std::string rendered = zyl::testing::Test_Output_Folder() + "/form_print_pdf_" + (maria() ? "mariadb" : "sqlite");
  ASSERT_EQ(std::system(("pdftoppm -png -r 40 '" + pdf + "' '" + rendered + "'").c_str()), 0);
  EXPECT_TRUE(std::filesystem::exists(rendered + "-" + std::to_string(pages) + ".png") ||
              std::filesystem::exists(rendered + "-0" + std::to_string(pages) + ".png"));
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Engines, Form_Print_Pages_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace zyl::test::ZYL_TEST_FILE
