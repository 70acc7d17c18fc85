#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/spreadsheet.h"

namespace zyl::platform::ZYL_TEST_FILE {
namespace {

std::string Output_Of(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[4096];
    while (std::size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    pclose(p);
  }
  return out;
}

// A workbook keeps within a sheet's limits and says what that took: a text over 32,767 characters is
// cut with a mark (it was dropped while the export said it succeeded), rows past 1,048,576 go on to
// a second sheet (they were lost), and each is read back by a real reader.
TEST(Spreadsheet, TextsAndRowsPastASheetsLimitsAreKeptAndTold) {
  const auto folder = std::filesystem::temp_directory_path() / "zyl_spreadsheet_test";
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "limits.xlsx").string();
  std::string long_text;
  for (int i = 0; i < 4000; ++i) long_text += "حساب 1234 ";  // 40,000 characters, 72,000 bytes
  std::vector<std::vector<SheetCell>> rows(kSheetMaxRows + 2);
  rows[0] = {SheetCell{"first", false, true}, SheetCell{long_text, false, true}};
  rows[kSheetMaxRows - 1] = {SheetCell{"last of sheet 1", false, true}};
  rows[kSheetMaxRows] = {SheetCell{"first of sheet 2", false, true}, SheetCell{"12.5", true, false, true, 2}};
  std::string error;
  SheetWriteNotes notes;
  ASSERT_TRUE(write_xlsx(path, rows, error, &notes)) << error;
  EXPECT_EQ(notes.texts_cut, 1);
  EXPECT_EQ(notes.sheets, 2);

  const std::string script = (folder / "read.py").string();
  std::ofstream(script) << "import openpyxl,sys\n"
                           "wb=openpyxl.load_workbook(sys.argv[1],read_only=True)\n"
                           "a,b=wb.worksheets\n"
                           "t=a['B1'].value\n"
                           "print(len(wb.worksheets), a['A1'].value, len(t), t.endswith('\\u2026'), t[:9]=='حساب 1234',"
                           " a['A1048576'].value, '|', b['A1'].value, b['B1'].value)\n";
  EXPECT_EQ(Output_Of("/usr/bin/python3 '" + script + "' '" + path + "'"),
            "2 first 32767 True True last of sheet 1 | first of sheet 2 12.5\n");
  std::filesystem::remove_all(folder);
}

// A cell the library refuses is a failure with its reason, and no workbook is left claiming success.
TEST(Spreadsheet, ACellThatCannotBeWrittenFailsTheWorkbook) {
  const std::string path = (std::filesystem::temp_directory_path() / "zyl_spreadsheet_refused.xlsx").string();
  std::vector<std::vector<SheetCell>> rows(1);
  rows[0].resize(20000);  // past the sheet's 16,384 columns
  rows[0].back() = SheetCell{"too far", false, true};
  std::string error;
  EXPECT_FALSE(write_xlsx(path, rows, error));
  EXPECT_NE(error.find("column 20000"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace zyl::platform::ZYL_TEST_FILE
