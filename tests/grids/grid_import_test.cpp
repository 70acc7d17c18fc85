// Filling a voucher grid from a CSV file by an import definition: 200 lines with two bad ones (a
// debit that is no number, a line without its first value) give 198 rows and an error file naming
// both lines; a file that is not text or ends inside a quoted value is refused with its line number
// and the grid keeps its rows; definition names match columns whatever their case, unknown names stop
// the import; times go into a numeric column as hours.minutes.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "controls/progress_panel.h"
#include "foundation/globals.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "grids/column_kinds.h"
#include "grids/grid_import.h"
#include "jv_grid_fixture.h"
#include "platform/ui/simulated_input.h"
#include "platform/ui/timer.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

class Grid_Import_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder per test program: the shards run side by side, and each case writes the definition
    // file the import reads, so a shared folder let one shard's set-up empty another's file mid-read.
    dir = std::filesystem::path(testing_grids::output_folder()) / ("grid_import_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    definition = (dir / "JV_FORM_LINES.ini").string();
    Write(definition, "ACC_ID\nDebit\ncredit\nDESCR;English\n");
    jv.Answer_Messages(LOGIC_TRUE);
  }
  static void Write(const std::string& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
  }
  static std::string Read(const std::string& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  int Filled() {
    int n = 0;
    for (int r = 1; r <= jv.grid->Row_Count(); ++r)
      if (jv.grid->Empty_Row(r) != '1') ++n;
    return n;
  }
  std::filesystem::path dir;
  std::string definition;
  testing_grids::Jv_Grid jv;
};

TEST_F(Grid_Import_Test, TwoBadLinesOfTwoHundredAreReportedAndTheRestImported) {
  std::string csv;
  for (int i = 1; i <= 200; ++i) {
    const std::string account = std::to_string(5000 + i);  // the voucher grid refuses a repeated account
    if (i == 50)
      csv += "1101,12x,0,bad number\n";
    else if (i == 120)
      csv += ",10,0,no account\n";
    else
      csv += account + "," + std::to_string(i) + ",0,\"Line " + std::to_string(i) + ", paid\"\n";
  }
  const std::string file = (dir / "lines.csv").string();
  Write(file, csv);
  std::string err;  // the report as the user finds it while the closing box is up
  Set_Message_Dialog([&](T_Language, const std::string& text, const std::string&, T_Msg_Dlg_Kind) {
    jv.messages.push_back(text);
    err = Read(Import_Error_File_Name(definition));
    return LOGIC_TRUE;
  });
  const T_Import_Result r = Import_Csv_File(definition, file, *jv.grid);
  EXPECT_EQ(r.Code, 0);
  EXPECT_EQ(r.Imported, 198);
  EXPECT_EQ(r.Rejected, (std::vector<int>{50, 120}));
  EXPECT_EQ(Filled(), 198);
  EXPECT_EQ(jv.grid->Row_Count(), 199);  // and the empty entry row last
  EXPECT_EQ(jv.account->Get_LText(1), "5001");
  EXPECT_EQ(jv.debit->Get_AsNum(49), 49);
  EXPECT_EQ(jv.debit->Get_AsNum(50), 51);  // line 50 dropped, line 51 next
  EXPECT_EQ(jv.description->Get_LText(1), "Line 1, paid");  // quoted, its comma kept
  EXPECT_NE(err.find("DEBIT Col. Value is Not Number in Row 50 in Col No 2"), std::string::npos) << err;
  EXPECT_NE(err.find("First value is empty in Row 120"), std::string::npos) << err;
  ASSERT_FALSE(jv.messages.empty());
  EXPECT_NE(jv.messages.back().find(Import_Error_File_Name(definition)), std::string::npos);

  // A second import rewrites the error file: a clean one leaves none.
  Write(file, "1101,5,0,one\n");
  EXPECT_EQ(Import_Csv_File(definition, file, *jv.grid).Imported, 1);
  EXPECT_FALSE(std::filesystem::exists(Import_Error_File_Name(definition)));
}

TEST_F(Grid_Import_Test, ARefusedFileNamesItsLineAndLeavesTheGridAlone) {
  const std::string file = (dir / "bad.csv").string();
  Write(file, "1101,1,0,a\n1201,2,0,b\n");
  ASSERT_EQ(Import_Csv_File(definition, file, *jv.grid).Imported, 2);
  struct Case {
    std::string text;
    int line;
  };
  const Case cases[] = {
      {"1101,1,0,a\n\n1201,2,0,\"cut off\n", 3},          // ends inside a quoted value
      {"1101,1,0,a\n1201,2,0,\xff\xfe" "b\n", 2},          // not UTF-8 text
      {std::string("1101,1,0,a\n1201,2,0,b\0c\n", 23), 2},  // a NUL byte
      {"1101,1,0,a\n1201,2,0,\xc0\xaf\n", 2},                 // an over-long "/"
      {"1101,1,0,a\n1201,2,0,ok\n4101,3,0,\xed\xa0\x80\n", 3},  // a surrogate
      {"1101,1,0,\xf4\x90\x80\x80\n", 1},                    // past U+10FFFF
      {"1101,1,0,\xe0\x80\xaf\n", 1},                         // over-long in three bytes
  };
  for (const Case& c : cases) {
    Write(file, c.text);
    const T_Import_Result r = Import_Csv_File(definition, file, *jv.grid);
    EXPECT_EQ(r.Code, -2);
    EXPECT_EQ(r.Refused_Line, c.line);
    ASSERT_FALSE(jv.messages.empty());
    EXPECT_NE(jv.messages.back().find("line " + std::to_string(c.line)), std::string::npos) << jv.messages.back();
    EXPECT_EQ(Filled(), 2);
    EXPECT_EQ(jv.description->Get_LText(2), "b");
  }
  // A file whose every line is refused takes nothing from the grid either: its rows stay, and the
  // error file names each line.
  Write(file, "1101,12x,0,a\n,5,0,b\n");
  jv.messages.clear();
  const T_Import_Result none = Import_Csv_File(definition, file, *jv.grid);
  EXPECT_EQ(none.Imported, 0);
  EXPECT_EQ(none.Rejected, (std::vector<int>{1, 2}));
  EXPECT_EQ(Filled(), 2);
  EXPECT_EQ(jv.account->Get_LText(1), "1101");
  EXPECT_EQ(jv.description->Get_LText(2), "b");
  EXPECT_EQ(jv.debit->Footer_Total(), 3);
  const std::string err = Read(Import_Error_File_Name(definition));
  EXPECT_NE(err.find("Not Number in Row 1"), std::string::npos) << err;
  EXPECT_NE(err.find("First value is empty in Row 2"), std::string::npos) << err;
  ASSERT_FALSE(jv.messages.empty());
  EXPECT_NE(jv.messages.back().find(Import_Error_File_Name(definition)), std::string::npos);

  // A missing file, and a definition naming a column the grid lacks: nothing imported either.
  EXPECT_EQ(Import_Csv_File(definition, (dir / "none.csv").string(), *jv.grid).Code, -1179);
  Write(definition, "ACC_ID\nAMOUNT\n");
  Write(file, "1101,3\n");
  jv.messages.clear();
  EXPECT_EQ(Import_Csv_File(definition, file, *jv.grid).Code, -1);
  EXPECT_EQ(Filled(), 2);
  ASSERT_EQ(jv.messages.size(), 1u);
  EXPECT_NE(jv.messages[0].find("Col. not Exit  in grid - AMOUNT"), std::string::npos);
}

// A date column takes only dates that exist: the zero date and days past the month's end are refused
// with their line, like any other impossible date.
TEST_F(Grid_Import_Test, ImpossibleDatesAreRefusedWithTheirLine) {
  O_Column* due = jv.grid->Add_column("DUE", T_Control_Type::IS_DATE_EDIT);
  due->Language(T_Language::LATIN);
  jv.grid->Adjust_Grid();
  jv.grid->Init_Data();
  Write(definition, "ACC_ID\nDUE\n");
  const std::string file = (dir / "dates.csv").string();
  Write(file, "1101,2024-02-29\n1201,0000-00-00\n4101,2024-02-30\n5101,2023-02-29\n5102,31/04/2024\n5103,00/00/0000\n");
  const T_Import_Result r = Import_Csv_File(definition, file, *jv.grid);
  EXPECT_EQ(r.Imported, 1);
  EXPECT_EQ(r.Rejected, (std::vector<int>{2, 3, 4, 5, 6}));
  EXPECT_EQ(Filled(), 1);
  EXPECT_EQ(jv.account->Get_LText(1), "1101");
  EXPECT_NE(due->Get_AsText(1), "");
  EXPECT_NE(Read(Import_Error_File_Name(definition)).find("DUE Col. Value is Not Valid in Row 2"), std::string::npos);
}

// An amount its column cannot hold is refused with its line and column, not imported: "1e309" is
// finite only as a long double (stored, it would be infinity), and the others have more whole digits
// than the amount column's 20 digits at the cell's 2 decimals leave (18); two of them on one account
// made its balance infinity on one engine and 0 on another. The widest amount that fits is imported.
TEST_F(Grid_Import_Test, AnAmountWiderThanItsColumnIsRefusedWithItsLineAndColumn) {
  const std::vector<std::pair<std::string, std::string>> refused = {
      {"1e309", "DEBIT"}, {"-2e400", "CREDIT"}, {"1e308", "DEBIT"}, {"1e300", "CREDIT"},
      {"1e100", "DEBIT"}, {"99999999999999999999", "CREDIT"}, {"1e18", "DEBIT"}};
  std::string csv;
  int account = 5100;
  for (const auto& [amount, column] : refused)
    csv += std::to_string(++account) + (column == "DEBIT" ? "," + amount + ",0" : ",0," + amount) + ",x\n";
  csv += "4101,999999999999999000,0,fits\n";
  const std::string file = (dir / "huge.csv").string();
  Write(file, csv);
  const T_Import_Result r = Import_Csv_File(definition, file, *jv.grid);
  EXPECT_EQ(r.Imported, 1);
  EXPECT_EQ(r.Rejected, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(jv.account->Get_LText(1), "4101");
  EXPECT_EQ(jv.debit->Get_AsNum(1), 999999999999999000.0L);
  const std::string errors = Read(Import_Error_File_Name(definition));
  for (std::size_t i = 0; i < refused.size(); ++i)
    EXPECT_NE(errors.find(refused[i].second + " Col. Value is Out of Range in Row " + std::to_string(i + 1)),
              std::string::npos)
        << refused[i].first << "\n" << errors;
}

TEST_F(Grid_Import_Test, FlagsTurnTimesAndDatesAndExtraOrMissingValuesAreIgnored) {
  Write(definition, "acc_id\nDEBIT;is_time\nDESCR;_lang1\n");
  const std::string file = (dir / "times.txt").string();
  Write(file, "1101,2:30 PM,نقدية,extra,values\n1201,09:05:30\n");
  const T_Import_Result r = Import_Separated_File(definition, file, ',', *jv.grid);
  ASSERT_EQ(r.Imported, 2);
  EXPECT_EQ(jv.debit->Get_AsNum(1), 14.3L);
  EXPECT_NEAR(static_cast<double>(jv.debit->Get_AsNum(2)), 9.0530, 1e-9);
  EXPECT_EQ(jv.description->Get_AText(1), "نقدية");
  EXPECT_EQ(jv.description->Get_AText(2), "");
  EXPECT_EQ(jv.credit->Get_AsNum(1), 0);
}


// A line dropped after its account was checked (its amount is no number) does not hold the account:
// the next line may have it, on the same row, and the one after that repeats it.
TEST_F(Grid_Import_Test, ADroppedLineLeavesItsAccountForALaterLine) {
  const std::string file = (dir / "again.csv").string();
  Write(file, "7001,12x,0,dropped\n7001,5,0,kept\n7001,6,0,repeat\n7002,7,0,next\n");
  const T_Import_Result r = Import_Csv_File(definition, file, *jv.grid);
  EXPECT_EQ(r.Imported, 2);
  EXPECT_EQ(r.Rejected, (std::vector<int>{1, 3}));
  EXPECT_EQ(jv.account->Get_LText(1), "7001");
  EXPECT_EQ(jv.debit->Get_AsNum(1), 5);
  EXPECT_EQ(jv.account->Get_LText(2), "7002");
  EXPECT_NE(Read(Import_Error_File_Name(definition)).find("ACC_ID Col. Value is Not Valid in Row 3"), std::string::npos);
}

// The voucher grid refuses a repeated account: a large file is checked against an index of the
// accounts kept so far, not against every row for every line, and still refuses the repeats.
// Amounts typed with Arabic-Indic digits are amounts.
TEST_F(Grid_Import_Test, ALargeFileIsImportedInLinearTimeAndRepeatedKeysAreStillRefused) {
  constexpr int kLines = 20000;
  std::string csv;
  for (int i = 1; i <= kLines; ++i)
    csv += std::to_string(100000 + (i == kLines ? 1 : i)) + "," + std::to_string(i % 97) + ".5,0,Line " +
           std::to_string(i) + "\n";
  csv += "200001,١٢٣٫٤٥,۷,Arabic digits\n";
  const std::string file = (dir / "large.csv").string();
  Write(file, csv);
  const auto start = std::chrono::steady_clock::now();
  const T_Import_Result r = Import_Csv_File(definition, file, *jv.grid);
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  // Checked against every row, the 20,000 lines took minutes; a few seconds even under the sanitizers.
  EXPECT_LT(took.count(), 30000) << took.count() << " ms";
  EXPECT_EQ(r.Code, 0);
  EXPECT_EQ(r.Imported, kLines);
  EXPECT_EQ(r.Rejected, std::vector<int>{kLines});  // the repeat of the first account
  EXPECT_NE(Read(Import_Error_File_Name(definition)).find("ACC_ID Col. Value is Not Valid in Row 20000"),
            std::string::npos);
  EXPECT_EQ(jv.debit->Get_AsNum(kLines), 123.45L);
  EXPECT_EQ(jv.credit->Get_AsNum(kLines), 7);
  long double total = 0;
  for (int i = 1; i < kLines; ++i) total += i % 97 + 0.5L;
  EXPECT_EQ(jv.debit->Footer_Total(), Round_Num(2, total + 123.45L));
  // After the import the grid checks repeats as before.
  jv.account->Set_AsText(jv.grid->Row_Count(), "100002");
  EXPECT_EQ(jv.account->Validate_Cell(jv.grid->Row_Count()), '0');
}

// The import shows its progress on the desktop's panel; the panel's Cancel button stops it, and a
// stopped import keeps nothing.
// A form's amount check sums the column again when an amount changes (the voucher form's does): in
// an import that summed every row for every line, so a file took time growing with the square of its
// lines. The total waits for the end of the import, and is the whole file's then.
TEST_F(Grid_Import_Test, ATotalAskedForByEveryLinesCheckKeepsTheImportLinear) {
  jv.debit->On_Valid = [](O_Column& col, int, T_Logic&) { col.Calc_Total(); };
  const std::string file = (dir / "summed.csv").string();
  const auto import = [&](int lines) {
    std::string csv;
    for (int i = 1; i <= lines; ++i) csv += std::to_string(100000 + i) + "," + std::to_string(i % 7) + ".5,0,L\n";
    Write(file, csv);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Import_Csv_File(definition, file, *jv.grid).Imported, lines);
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    long double total = 0;
    for (int i = 1; i <= lines; ++i) total += i % 7 + 0.5L;
    EXPECT_EQ(jv.debit->Footer_Total(), total);
    return took;
  };
  const double short_file = import(1000);
  const double long_file = import(5000);
  // Five times the lines: about five times the time (twenty-five before).
  EXPECT_LT(long_file, short_file * 9) << short_file << " s for 1,000 lines, " << long_file << " s for 5,000";
}

TEST_F(Grid_Import_Test, TheProgressPanelsCancelStopsTheImportAndKeepsNothing) {
  std::string csv;
  for (int i = 1; i <= 60000; ++i) csv += std::to_string(100000 + i) + ",1,0,x\n";
  const std::string file = (dir / "stopped.csv").string();
  Write(file, csv);
  const t_env_type was = O_Main_Data().env_type;
  O_Main_Data().env_type = t_env_type::etdesktop;
  O_Gage_Process* panel = Get_Gage_Process();
  ASSERT_NE(panel, nullptr);
  panel->set_parent(jv.form.get());
  panel->Adjust();
  jv.form->show();
  std::vector<std::string> seen;
  platform::WindowTimer click(nullptr);
  click.set_interval(50);
  // Once the panel counts lines, the user clicks its Cancel button.
  click.on_timer = [&](platform::WindowTimer& t) {
    if (panel->Label_Text().find("-- Line ") == std::string::npos) return;
    t.set_enabled(false);
    seen.push_back(panel->Label_Text());
    ASSERT_TRUE(panel->Cancel_Button()->visible());
    platform::simulate_click(*panel->Cancel_Button());
  };
  click.set_enabled(true);
  const T_Import_Result r = Import_Csv_File(definition, file, *jv.grid);
  O_Main_Data().env_type = was;
  panel->set_parent(nullptr);
  EXPECT_EQ(r.Code, -3);
  EXPECT_GT(r.Refused_Line, 1);
  EXPECT_LT(r.Refused_Line, 60000);
  EXPECT_EQ(r.Imported, 0);
  EXPECT_EQ(Filled(), 0);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NE(seen[0].find("Loading From File -- Line "), std::string::npos) << seen[0];
  EXPECT_FALSE(panel->Cancel_Button()->visible());
  ASSERT_FALSE(jv.messages.empty());
  EXPECT_NE(jv.messages.back().find("stopped at line " + std::to_string(r.Refused_Line)), std::string::npos);
}

}  // namespace
}  // namespace zyl::ZYL_TEST_FILE
