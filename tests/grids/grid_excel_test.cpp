// Excel exchange of a voucher grid, as a user reaches it: a right click on the grid and the popup's
// "Export to excel" asks for a file name and writes a workbook whose first row holds the shown
// columns' captions and whose rows hold the cells (read back from the package); the popup's "Import
// From File" with that workbook, by the grid's definition, gives the same rows again; a sheet's blocks
// of rows are read across up to 20 empty rows and no further; a text in a numeric column gives it no
// value; a file that is no workbook imports nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "grids/data_grid.h"
#include "grids/grid_excel.h"
#include "../controls/test_output.h"
#include "jv_grid_fixture.h"
#include "platform/ui/modal_host.h"
#include "platform/ui/spreadsheet.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

class Grid_Excel_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = zyl::testing::Process_Output_Folder("grid_excel");
    definition = (dir / "JV_FORM_LINES.ini").string();
    std::ofstream(definition) << "IS_COUNTER\nACC_ID\nACC_NAME\nDEBIT\nCREDIT\nDESCR;ENGLISH\n";
    jv.Answer_Messages(LOGIC_TRUE);
    platform::Application::instance().set_modal_host(&host);
    old_dir = std::filesystem::current_path();
    std::filesystem::current_path(dir);  // a grid of no session keeps its definitions under ./ini
  }
  void TearDown() override {
    std::filesystem::current_path(old_dir);
    platform::Application::instance().set_modal_host(nullptr);
  }
  // A right click on the first row's account and the popup item chosen; false when the menu did not
  // show that item enabled.
  bool Popup(const std::string& item) {
    const std::size_t shown = host.menus.size();
    host.choose_menu_item(item);
    jv.Right_Click(jv.account, 1);
    if (host.menus.size() != shown + 1) return false;
    for (const auto& entry : host.menus.back())
      if (entry.name == item) return entry.enabled;
    return false;
  }
  std::vector<std::string> Rows() {
    std::vector<std::string> out;
    for (int r = 1; r <= jv.grid->Row_Count(); ++r)
      if (jv.grid->Empty_Row(r) != '1')
        out.push_back(jv.account->Get_LText(r) + " " + jv.name->Get_LText(r) + " " + jv.debit->Get_LText(r) + " " +
                      jv.credit->Get_LText(r) + " " + jv.description->Get_LText(r));
    return out;
  }
  std::filesystem::path dir, old_dir;
  std::string definition;
  testing_grids::Basic_Jv_Grid<O_Grid> jv;
  platform::ScriptedModalHost host;
};

TEST_F(Grid_Excel_Test, AnExportedGridIsReadBackAndImportedUnchanged) {
  jv.Fill(1, "1101", 1500, 0, "Cash in");
  jv.Fill(2, "1201", 250.75, 0, "To bank");
  jv.Fill(3, "4101", 0, 1750.75, "Sales");
  jv.grid->Add_Empty_Row();
  const std::vector<std::string> before = Rows();
  const std::string file = (dir / "lines.xlsx").string();
  std::filesystem::remove(file);
  host.answer_file(file);
  ASSERT_TRUE(Popup("_GERID_EXCEL_EXPORT"));
  // The items that show are numbered for the keyboard; the separator after the row commands is not
  // counted.
  ASSERT_GE(host.menus.back().size(), 6u);
  EXPECT_EQ(host.menus.back()[0].caption, "&1 Insert Row");
  EXPECT_EQ(host.menus.back()[3].caption, "-");
  EXPECT_EQ(host.menus.back()[5].caption, "&5 Export to excel");
  std::vector<std::vector<std::string>> sheet;
  std::string error;
  ASSERT_TRUE(platform::read_xlsx_first_sheet(file, sheet, error)) << error;
  ASSERT_GE(sheet.size(), 4u);
  EXPECT_EQ(sheet[0], (std::vector<std::string>{"No.", "Account", "Account name", "Debit", "Credit", "Description"}));
  EXPECT_EQ(sheet[2][1], "1201");
  EXPECT_EQ(sheet[2][3], "250.75");
  EXPECT_EQ(sheet[3][5], "Sales");

  jv.grid->Init_Data();
  std::filesystem::create_directories(dir / "ini");
  std::filesystem::copy_file(definition, dir / "ini" / "LINES.ini",
                             std::filesystem::copy_options::overwrite_existing);
  jv.messages.clear();
  host.answer_file(file);
  ASSERT_TRUE(Popup("_GRID_IMPORT_EXPORT"));
  EXPECT_EQ(jv.messages, std::vector<std::string>{}) << "no row rejected";
  EXPECT_EQ(Rows(), before);

  // A cancelled dialog writes nothing.
  std::filesystem::remove(file);
  host.cancel_file();
  ASSERT_TRUE(Popup("_GERID_EXCEL_EXPORT"));
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_TRUE(host.unexpected.empty());
}

TEST_F(Grid_Excel_Test, BlocksAreReadAcrossTwentyEmptyRowsAndATextGivesANumberNoValue) {
  std::ofstream(definition) << "ACC_ID\nDEBIT\n";
  const auto sheet_with_gap = [&](int gap) {
    std::vector<std::vector<platform::SheetCell>> rows;
    for (int i = 0; i < 3; ++i) rows.push_back({{std::to_string(1101 + i)}, {"10", true}});
    for (int i = 0; i < gap; ++i) rows.emplace_back();
    rows.push_back({{"2101"}, {"ten"}});  // a text where the debit is a number
    const std::string file = (dir / ("gap" + std::to_string(gap) + ".xlsx")).string();
    std::string error;
    EXPECT_TRUE(platform::write_xlsx(file, rows, error)) << error;
    return file;
  };
  jv.grid->Init_Data();
  T_Import_Result r = Import_Excel_File(definition, sheet_with_gap(20), *jv.grid);
  EXPECT_EQ(r.Imported, 4);
  EXPECT_EQ(jv.account->Get_LText(4), "2101");
  EXPECT_EQ(jv.debit->Get_AsNum(4), 0);  // no value, and the row kept
  r = Import_Excel_File(definition, sheet_with_gap(21), *jv.grid);
  EXPECT_EQ(r.Imported, 3);

  const std::string not_a_book = (dir / "plain.xlsx").string();
  std::ofstream(not_a_book) << "1101,10\n";
  EXPECT_EQ(Import_Excel_File(definition, not_a_book, *jv.grid).Code, -1179);
  EXPECT_EQ(jv.grid->Row_Count(), 4);  // the last import's three rows and the entry row
}

// The grid popup's import: without a definition it names the file it looked for; with one it reads
// the file the user opens by its extension.
TEST_F(Grid_Excel_Test, TheImportFindsItsDefinitionAndReadsTheFileByItsExtension) {
  std::filesystem::remove_all(dir / "ini");
  jv.messages.clear();
  ASSERT_TRUE(Popup("_GRID_IMPORT_EXPORT"));
  ASSERT_EQ(jv.messages.size(), 1u);
  EXPECT_NE(jv.messages[0].find("ini/LINES.ini"), std::string::npos) << jv.messages[0];
  std::filesystem::create_directories(dir / "ini");
  std::ofstream(dir / "ini" / "LINES.ini") << "ACC_ID\nDEBIT\n";
  std::ofstream(dir / "in.csv") << "1101,5\n";
  std::ofstream(dir / "in.txt") << "1201,6\n4101,7\n";
  host.answer_file((dir / "in.csv").string());
  ASSERT_TRUE(Popup("_GRID_IMPORT_EXPORT"));
  EXPECT_EQ(jv.account->Get_LText(1), "1101");
  host.answer_file((dir / "in.txt").string());
  ASSERT_TRUE(Popup("_GRID_IMPORT_EXPORT"));
  EXPECT_EQ(jv.debit->Get_AsNum(2), 7);
  host.cancel_file();
  ASSERT_TRUE(Popup("_GRID_IMPORT_EXPORT"));
  EXPECT_EQ(jv.grid->Row_Count(), 3);
  EXPECT_TRUE(host.unexpected.empty());
}

}  // namespace
}  // namespace zyl::ZYL_TEST_FILE
