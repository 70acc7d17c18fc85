// Excel exchange of a voucher grid, as a user reaches it: a right click on the grid and the popup's
// "Export to excel" asks for a file name and writes a workbook whose first row holds the shown
// columns' captions and whose rows hold the cells (read back from the package); the popup's "Import
// From File" with that workbook, by the grid's definition, gives the same rows again; a sheet's blocks
// of rows are read across up to 20 empty rows and no further; a text in a numeric column gives it no
// value; a file that is no workbook imports nothing.
// Hostile and damaged workbooks: rows and cells past the sheet's bounds are refused naming the cell,
// every truncation of a small workbook and of its sheet is refused as damaged with the grid's rows
// kept, a lone cell far out costs nothing, and a formula without a stored result refuses its row.

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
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


// A workbook package written by hand: stored (uncompressed) parts, so a test can put any XML in it.
std::uint32_t Crc32(const std::string& data) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char byte : data) {
    crc ^= byte;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}
void Put16(std::string& out, unsigned v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
// `claimed` replaces a part's stated inflated size when not zero.
std::string Stored_Zip(const std::vector<std::pair<std::string, std::string>>& parts, std::uint32_t claimed = 0) {
  std::string out, directory;
  for (const auto& [name, data] : parts) {
    const auto offset = static_cast<std::uint32_t>(out.size());
    const std::uint32_t crc = Crc32(data), size = static_cast<std::uint32_t>(data.size());
    out += "PK\x03\x04";
    Put16(out, 20), Put16(out, 0), Put16(out, 0), Put16(out, 0), Put16(out, 0);
    Put32(out, crc), Put32(out, size), Put32(out, claimed ? claimed : size);
    Put16(out, static_cast<unsigned>(name.size())), Put16(out, 0);
    out += name + data;
    directory += "PK\x01\x02";
    Put16(directory, 20), Put16(directory, 20), Put16(directory, 0), Put16(directory, 0), Put16(directory, 0),
        Put16(directory, 0);
    Put32(directory, crc), Put32(directory, size), Put32(directory, claimed ? claimed : size);
    Put16(directory, static_cast<unsigned>(name.size())), Put16(directory, 0), Put16(directory, 0),
        Put16(directory, 0), Put16(directory, 0);
    Put32(directory, 0), Put32(directory, offset);
    directory += name;
  }
  const auto at = static_cast<std::uint32_t>(out.size());
  out += directory;
  out += "PK\x05\x06";
  Put16(out, 0), Put16(out, 0), Put16(out, static_cast<unsigned>(parts.size())),
      Put16(out, static_cast<unsigned>(parts.size()));
  Put32(out, static_cast<std::uint32_t>(directory.size())), Put32(out, at), Put16(out, 0);
  return out;
}
std::string Sheet_Xml(const std::string& rows) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet "
         "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" +
         rows + "</sheetData></worksheet>";
}
std::string Book(const std::string& sheet_xml, const std::string& shared = "") {
  std::vector<std::pair<std::string, std::string>> parts{{"xl/worksheets/sheet1.xml", sheet_xml}};
  if (!shared.empty()) parts.emplace_back("xl/sharedStrings.xml", shared);
  return Stored_Zip(parts);
}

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
  // The definition the tests' calls name and the one the popup's import finds.
  void Use_Definition(const std::string& text) {
    std::ofstream(definition) << text;
    std::filesystem::create_directories(dir / "ini");
    std::ofstream(dir / "ini" / "LINES.ini") << text;
  }
  void Write(const std::string& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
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
  jv.messages.clear();
  EXPECT_EQ(Import_Excel_File(definition, not_a_book, *jv.grid).Code, -2);
  EXPECT_EQ(jv.grid->Row_Count(), 4);  // the last import's three rows and the entry row
  ASSERT_EQ(jv.messages.size(), 1u);
  EXPECT_NE(jv.messages[0].find("damaged"), std::string::npos) << jv.messages[0];
  EXPECT_EQ(Import_Excel_File(definition, (dir / "none.xlsx").string(), *jv.grid).Code, -1179);
}

// The grid popup's import: without a definition it names the file it looked for; with one it reads
// the file the user opens by its extension.
TEST_F(Grid_Excel_Test, TheImportFindsItsDefinitionAndReadsTheFileByItsExtension) {
  std::filesystem::remove_all(dir / "ini");
  jv.messages.clear();
  ASSERT_TRUE(Popup("_GRID_IMPORT_EXPORT"));
  ASSERT_EQ(jv.messages.size(), 1u);
  EXPECT_NE(jv.messages[0].find("INI/LINES.ini"), std::string::npos) << jv.messages[0];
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


// Rows and cells outside A1:XFD1048576, shared texts that are not there and parts that lie about
// their size: the import refuses the book naming what is wrong, and the grid keeps its unsaved rows.
TEST_F(Grid_Excel_Test, HostileWorkbooksAreRefusedNamingTheCellAndTheGridKeepsItsRows) {
  Use_Definition("ACC_ID\nDEBIT\n");
  struct Case {
    std::string bytes;
    std::string named;
  };
  const std::string good = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>1101</t></is></c></row>";
  const Case cases[] = {
      {Book(Sheet_Xml(good + "<row r=\"2000000000\"><c><v>1</v></c></row>")), "row 2000000000"},
      {Book(Sheet_Xml(good + "<row r=\"99999999999\"><c><v>1</v></c></row>")), "row 99999999999"},
      {Book(Sheet_Xml("<row r=\"1048577\"><c><v>1</v></c></row>")), "row 1048577"},
      {Book(Sheet_Xml("<row r=\"2\"><c r=\"ZZZZZZ1\"><v>1</v></c></row>")), "cell ZZZZZZ1"},
      {Book(Sheet_Xml("<row r=\"2\"><c r=\"AAAAAAAAA1\"><v>1</v></c></row>")), "cell AAAAAAAAA1"},
      {Book(Sheet_Xml("<row r=\"2\"><c r=\"XFE2\"><v>1</v></c></row>")), "cell XFE2"},
      {Book(Sheet_Xml("<row r=\"2\"><c r=\"A2000000000\"><v>1</v></c></row>")), "cell A2000000000"},
      {Book(Sheet_Xml("<row r=\"2\"><c r=\"A2\" t=\"s\"><v>7</v></c></row>"),
            "<sst><si><t>only one</t></si></sst>"),
       "cell A2 names shared text 7"},
      {Book(Sheet_Xml(good + "<row><c r=\"B")), "damaged"},
      {Stored_Zip({{"xl/worksheets/sheet1.xml", Sheet_Xml(good)}}, 0xFFFFFFF0u), "damaged"},
  };
  const std::string file = (dir / "hostile.xlsx").string();
  for (const Case& c : cases) {
    jv.grid->Init_Data();
    jv.Fill(1, "1101", 15, 0, "typed, not saved");
    jv.Fill(2, "4101", 0, 15, "typed, not saved");
    const std::vector<std::string> typed = Rows();
    ASSERT_EQ(typed.size(), 2u);
    Write(file, c.bytes);
    jv.messages.clear();
    host.answer_file(file);
    ASSERT_TRUE(Popup("_GRID_IMPORT_EXPORT"));
    ASSERT_EQ(jv.messages.size(), 1u) << c.named;
    EXPECT_NE(jv.messages[0].find("The workbook is damaged or not valid"), std::string::npos) << jv.messages[0];
    EXPECT_NE(jv.messages[0].find(c.named), std::string::npos) << jv.messages[0];
    EXPECT_EQ(Rows(), typed) << c.named;
  }
  // Inside the bounds a lone cell far down or far right is read at once and costs nothing: the rows
  // after the 20 empty ones are not imported.
  Write(file, Book(Sheet_Xml("<row r=\"1\"><c r=\"A1\"><v>1101</v></c><c r=\"B1\"><v>5</v></c></row>"
                             "<row r=\"2\"><c r=\"A2\"><v>1201</v></c><c r=\"XFD2\"><v>9</v></c></row>"
                             "<row r=\"1048576\"><c r=\"XFD1048576\"><v>1</v></c></row>")));
  const auto start = std::chrono::steady_clock::now();
  const T_Import_Result r = Import_Excel_File(definition, file, *jv.grid);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(r.Code, 0);
  EXPECT_EQ(r.Imported, 2);
  EXPECT_EQ(jv.account->Get_LText(2), "1201");
}

// Every truncation of a small workbook, and of its sheet inside a sound package, is refused as
// damaged (never read in part, never taken for a missing file) and leaves the grid's rows alone.
TEST_F(Grid_Excel_Test, EveryTruncationOfAWorkbookIsRefusedAsDamaged) {
  std::ofstream(definition) << "ACC_ID\nDEBIT\nDESCR;ENGLISH\n";
  const std::string file = (dir / "whole.xlsx").string();
  std::string error;
  ASSERT_TRUE(platform::write_xlsx(file, {{{"1101"}, {"10", true}, {"Cash"}}, {{"4101"}, {"20", true}, {"Sales"}}},
                                   error))
      << error;
  std::ifstream in(file, std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string sheet = Sheet_Xml(
      "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\"><v>10</v></c></row>"
      "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>4101</t></is></c><c r=\"B2\"><f>B1*2</f><v>20</v></c></row>");
  const std::string shared = "<sst><si><t>1101</t></si></sst>";
  std::vector<std::string> corpus;
  for (std::size_t n = 0; n < whole.size(); ++n) corpus.push_back(whole.substr(0, n));
  for (std::size_t n = 0; n < sheet.size(); ++n) corpus.push_back(Book(sheet.substr(0, n), shared));
  for (std::size_t n = 1; n < shared.size(); ++n) corpus.push_back(Book(sheet, shared.substr(0, n)));
  const std::string cut = (dir / "cut.xlsx").string();
  jv.grid->Init_Data();
  jv.Fill(1, "1201", 7, 0, "kept");
  const std::vector<std::string> typed = Rows();
  ASSERT_EQ(typed.size(), 1u);
  std::size_t refused = 0;
  for (const std::string& bytes : corpus) {
    Write(cut, bytes);
    jv.messages.clear();
    const T_Import_Result r = Import_Excel_File(definition, cut, *jv.grid);
    ASSERT_EQ(r.Code, -2) << bytes.size() << " bytes";
    ASSERT_EQ(jv.messages.size(), 1u);
    ASSERT_NE(jv.messages[0].find("damaged"), std::string::npos) << jv.messages[0];
    ASSERT_EQ(Rows(), typed) << bytes.size() << " bytes";
    ++refused;
  }
  EXPECT_EQ(refused, corpus.size());
  // The whole ones import.
  for (const std::string& bytes : {whole, Book(sheet, shared)}) {
    Write(cut, bytes);
    const T_Import_Result r = Import_Excel_File(definition, cut, *jv.grid);
    EXPECT_EQ(r.Code, 0);
    EXPECT_EQ(r.Imported, 2);
    EXPECT_EQ(jv.debit->Get_AsNum(2), 20);
  }
}

// A formula the saving program never computed has no value: its row is refused and reported with the
// cell; a formula with its stored result imports that result.
TEST_F(Grid_Excel_Test, AFormulaWithoutAStoredResultRefusesItsRowNamingTheCell) {
  Use_Definition("ACC_ID\nDEBIT\n");
  const std::string file = (dir / "formulas.xlsx").string();
  Write(file, Book(Sheet_Xml("<row r=\"1\"><c r=\"A1\"><v>1101</v></c><c r=\"B1\"><f>2*5</f><v>10</v></c></row>"
                             "<row r=\"2\"><c r=\"A2\"><v>1201</v></c><c r=\"B2\"><f>B1*2</f></c></row>"
                             "<row r=\"3\"><c r=\"A3\"><v>4101</v></c><c r=\"B3\"><f>B1+1</f><v></v></c></row>"
                             "<row r=\"4\"><c r=\"A4\"><v>2101</v></c><c r=\"B4\" t=\"str\"><f>B1</f><v>4</v></c></row>")));
  jv.messages.clear();
  host.answer_file(file);
  ASSERT_TRUE(Popup("_GRID_IMPORT_EXPORT"));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"1101 الصندوق 10 0 ", "2101  4 0 "}));
  ASSERT_EQ(jv.messages.size(), 1u);
  std::ifstream err(Import_Error_File_Name((dir / "ini" / "LINES.ini").string()));
  const std::string report((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
  EXPECT_NE(report.find("DEBIT Col. Cell B2 holds a formula without a stored result in Row 2"), std::string::npos)
      << report;
  EXPECT_NE(report.find("Cell B3 "), std::string::npos) << report;
}

}  // namespace
}  // namespace zyl::ZYL_TEST_FILE
