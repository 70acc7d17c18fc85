// A report of voucher lines printed as a table: the user fires the report and reads one row per
// line, with the account, its name in the report's language and the amount, and totals under the
// table. Grouped by voucher and line counter, the table heads and foots every occurrence; a page
// that fills up carries its page totals and the next one repeats the column titles. Each road runs
// on SQLite and MariaDB through the real report, table, columns, groups and query.

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "../controls/test_output.h"
#include "database/records.h"
#include "dictionary/dict_lists.h"
#include "dictionary/record_security.h"
#include "foundation/basic_session.h"
#include "platform/ui/graphics.h"
#include "column_cells.h"
#include "pdf_words.h"
#include "print_capture.h"
#include "platform/ui/printer.h"
#include "foundation/file_names.h"
#include "report_fixture.h"
#include "report_languages.h"
#include "reporting/model/elements.h"
#include "reporting/tables/rep_table.h"
#include "controls/choice_controls.h"
#include "forms/data_ctrl_makers.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/form_registry.h"
#include "forms/toolbars.h"
#include "platform/ui/keys.h"
#include "platform/ui/modal_host.h"
#include "platform/ui/simulated_input.h"
#include "reporting/forms/page_setup.h"
#include "reporting/forms/ro_form.h"
#include "reporting/forms/rq_form.h"
#include "reporting/model/report.h"
#include "reporting/output/report_config.h"
#include "reporting/output/report_pdf.h"
#include "reporting/reporting_module.h"
#include "reporting/tables/user_columns.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

using test_reports::Report_Test;
using test_vouchers::kLineTable;

// The report form as the tables see it: its extra WHERE lines, the extra-object filter, the
// criteria it adds to a table's parameters and the dictionary fields the user chose as columns.
class Table_Form_Host : public test_reports::Test_Host, public O_Rep_Table_Host {
 public:
  T_Strings where, objects;
  std::map<std::string, std::string> criteria;
  std::vector<T_Rep_Dict_Field> fields;
  std::vector<std::string> recorded;
  const T_Strings* Extra_Where() const override { return &where; }
  const T_Strings* Extra_Obj_SQL() const override { return &objects; }
  void Assign_Query_Flds(T_Language, O_Flds& record) const override {
    for (const auto& [name, value] : criteria)
      if (record.Fld_Is_Exist(name) == nullptr) record.Add_Text_Fld(name, value);
  }
  std::vector<T_Rep_Dict_Field> Selected_Dict_Fields() const override { return fields; }
  void Record_Column(O_Rep_Column& column) override { recorded.push_back(column.Id()); }
};

// The voucher lines with their account names, in voucher and line order.
const T_Strings& Lines_Sql() {
  static const T_Strings sql = {
      "select L.TRANS_NO as TRANS_NO, L.COUNTER as COUNTER, L.ACC_ID as ACC_ID, L.AMOUNT as AMOUNT,",
      "A.ANAME as ANAME", "from &ZT_VCH_LINE_TBL L, &ZT_ACC_TBL A", "where A.ACC_ID = L.ACC_ID",
      "order by L.TRANS_NO, L.COUNTER"};
  return sql;
}

// The table of the lines on a report: the account, its name (Arabic name, Latin code) and the summed
// amount.
struct Lines_Table_Columns {
  O_Rep_Column* acc = nullptr;
  O_Rep_Column* acc_name = nullptr;
  O_Rep_Column* amount = nullptr;
};
template <typename T>
T* Add_Lines_Table(O_CustomReport& report, O_Query& lines, Lines_Table_Columns& columns) {
  T* table = report.Add_Band<T>("LINES");
  table->Query = &lines;
  table->F_ATop = 130;
  table->Height = 600;
  columns.acc = table->template Add_Column<O_Rep_ID_Column>("ACC");
  columns.acc->Fld_Name("ACC_ID");
  columns.acc->Caption.Assign("الحساب", "Account");
  columns.acc->order = 1;
  columns.acc_name = table->template Add_Column<O_Rep_Text_Column>("ACC_NAME");
  columns.acc_name->Fld_Name_Arab = "ANAME";
  columns.acc_name->Fld_Name_Latin = "ACC_ID";
  columns.acc_name->Caption.Assign("الاسم", "Name");
  columns.acc_name->Width = 150;
  columns.acc_name->order = 2;
  columns.amount = table->template Add_Column<O_Rep_Num_Column>("AMT");
  columns.amount->Fld_Name("AMOUNT");
  columns.amount->Caption.Assign("المبلغ", "Amount");
  columns.amount->order = 3;
  columns.amount->make_column_summed(true);
  return table;
}

class Table_Test : public Report_Test {
 protected:
  void SetUp() override {
    Report_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    struct Line { const char* trans; const char* counter; const char* acc; const char* amount; };
    for (const Line& l : {Line{"A", "1", "10-001", "10"}, Line{"A", "2", "10-002", "20"}, Line{"B", "1", "20-001", "30"}}) {
      O_Flds record;
      record.Add_Text_Fld("TRANS_NO", l.trans);
      record.Add_Text_Fld("COUNTER", l.counter);
      record.Add_Text_Fld("ACC_ID", l.acc);
      record.Add_Num_Fld("AMOUNT", std::stold(l.amount));
      ASSERT_EQ(Add_Rec(session_id(), "GL", kLineTable, record), 0);
    }
    lines.SQL = Lines_Sql();
    // One pass of the report: the table brings the records.
    report.Query = nullptr;
    header->Query = nullptr;
    name->Hide_Item();
    report.Separate_Pages = LOGIC_TRUE;
  }

  template <typename T>
  T* Make_Table() {
    Lines_Table_Columns columns;
    T* table = Add_Lines_Table<T>(report, lines, columns);
    acc = columns.acc;
    acc_name = columns.acc_name;
    amount = columns.amount;
    return table;
  }

  // The elements of a column of a kind, in page and top order.
  std::vector<const O_Element*> Cells(const O_Rep_Column* column, T_Element_Parent kind) const {
    return testing::Column_Cells(report, column, kind);
  }
  std::vector<std::string> Texts(const O_Rep_Column* column, T_Element_Parent kind) const {
    std::vector<std::string> texts;
    for (const O_Element* e : Cells(column, kind)) texts.push_back(e->Latin_Value().AsText());
    return texts;
  }
  std::vector<long double> Numbers(const O_Rep_Column* column, T_Element_Parent kind) const {
    std::vector<long double> numbers;
    for (const O_Element* e : Cells(column, kind)) numbers.push_back(e->Arabic_Value.AsNum());
    return numbers;
  }
  // The Latin texts of the group headers of every page, in page order.
  std::vector<std::string> Group_Headers() const {
    std::vector<std::string> headers;
    for (int p = 0; p < report.PageCount(); ++p) {
      const O_Rep_Page& page = *report.Pages.Get_Item(p);
      for (int i = 0; i < page.Element_Count(); ++i)
        if (page.Get_Element(i)->Element_Parent == T_Element_Parent::epGroupHeader)
          headers.push_back(page.Get_Element(i)->Latin_Value().AsText());
    }
    return headers;
  }
  void Secure_Account(const char* code) {
    O_Dict* dict = get_session_dict(session_id(), "ZT_ACC");
    ASSERT_NE(dict, nullptr);
    dict->User_Secured_Access_Type = 0;
    dict->clear_user_secured_codes();
    dict->add_user_secured_code(code);
    O_Main_Data().User_Dict_Security.push_back("ZT_ACC");
    ASSERT_EQ(code_is_secured(session_id(), "ZT_ACC", "", code), LOGIC_TRUE);
  }
  std::string Save_Png(const std::string& name) {
    const std::string png = zyl::testing::Test_Output_Folder() + "/" + name + "_" + (maria() ? "mariadb" : "sqlite") + ".png";
    for (int p = 0; p < report.PageCount(); ++p) {
      platform::Bitmap picture(report.NetReportWidth(), report.ReportHeight);
      picture.fill(platform::clWhite);
      report.Pages.Get_Item(p)->Paint_Page(picture.canvas(), 0, 0, 1.0, 1.0, T_Printing_Device::pdImage);
      EXPECT_TRUE(picture.save_to_file(p == 0 ? png : png + "." + std::to_string(p + 1) + ".png"));
    }
    return png;
  }
  void TearDown() override {
    O_Main_Data().User_Dict_Security.clear();
    if (O_Dict* dict = get_session_dict(session_id(), "ZT_ACC")) dict->clear_user_secured_codes();
    Report_Test::TearDown();
  }

  O_Query lines;
  O_Rep_Column* acc = nullptr;
  O_Rep_Column* acc_name = nullptr;
  O_Rep_Column* amount = nullptr;
};

TEST_P(Table_Test, RowsPerLanguageRunningColumnAndReportTotal) {
  auto* table = Make_Table<o_rep_table_abs>();
  amount->Accum = LOGIC_TRUE;
  report.FireReport(T_Printing_Device::pdScreen);
  ASSERT_EQ(report.PageCount(), 1);
  EXPECT_THAT(Texts(acc, T_Element_Parent::epColumnData), ::testing::ElementsAre("10-001", "10-002", "20-001"));
  // The name column reads its Arabic field in the first language and its Latin field in the second.
  const auto names = Cells(acc_name, T_Element_Parent::epColumnData);
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(names[0]->Arabic_Value.AsText(), "Cash box");
  EXPECT_EQ(names[0]->Latin_Value().AsText(), "10-001");
  // A running column prints the sum so far; its report total adds the rows, not the running sums.
  EXPECT_THAT(Numbers(amount, T_Element_Parent::epColumnData), ::testing::ElementsAre(10, 30, 60));
  EXPECT_THAT(Numbers(amount, T_Element_Parent::epColumnFooter), ::testing::ElementsAre(60));
  EXPECT_THAT(Texts(acc, T_Element_Parent::epColumnHeader), ::testing::ElementsAre("Account"));
  EXPECT_EQ(table->Row_No, 4);  // three rows and the report footer
  // The totals restart after the table.
  EXPECT_EQ(amount->Rep_Total, 0);
}

TEST_P(Table_Test, MaxRowsStopsWithoutMovingTheQuery) {
  auto* table = Make_Table<o_rep_table_abs>();
  table->max_rows = 2;
  table->Rep_Footer_Draw = LOGIC_FALSE;
  report.FireReport(T_Printing_Device::pdScreen);
  EXPECT_THAT(Texts(acc, T_Element_Parent::epColumnData), ::testing::ElementsAre("10-001", "10-002"));
  ASSERT_FALSE(lines.Eof());
  EXPECT_EQ(lines.Fld_is_Exist("ACC_ID")->Value().AsText(), "10-002");
  // Over the five accounts a limit of 3 prints exactly three.
  table->Query = &query;
  table->max_rows = 3;
  ASSERT_TRUE(report.ReleaseReport());
  report.FireReport(T_Printing_Device::pdScreen);
  EXPECT_THAT(Texts(acc, T_Element_Parent::epColumnData), ::testing::ElementsAre("10-001", "10-002", "20-001"));
}

TEST_P(Table_Test, SecuredRowIsAbsentAndNumberingHasNoGap) {
  auto* table = Make_Table<o_rep_table_abs>();
  table->F_Draw_Rows_Count = LOGIC_TRUE;
  acc->F_Dict_Id = "ZT_ACC";
  Secure_Account("20-001");
  int after_rows = 0;
  table->After_Print_Row = [&](int) { ++after_rows; };
  report.FireReport(T_Printing_Device::pdScreen);
  EXPECT_THAT(Texts(acc, T_Element_Parent::epColumnData), ::testing::ElementsAre("10-001", "10-002"));
  const O_Rep_Column* numbers = table->Column("");
  ASSERT_NE(numbers, nullptr);
  EXPECT_THAT(Texts(numbers, T_Element_Parent::epColumnData), ::testing::ElementsAre("1", "2"));
  EXPECT_EQ(after_rows, 3);  // also for the secured row
  // Only one row-number column, however often the table prints.
  ASSERT_TRUE(report.ReleaseReport());
  report.FireReport(T_Printing_Device::pdScreen);
  int row_number_columns = 0;
  for (int i = 0; i < table->Column_Count(); ++i) row_number_columns += table->Get_Column(i)->Id().empty() ? 1 : 0;
  EXPECT_EQ(row_number_columns, 1);
}

TEST_P(Table_Test, TotalsRoundToTheColumnDecimals) {
  auto* table = Make_Table<o_rep_table_abs>();
  amount->Decimals = 2;
  // A row handler compares the running total as report forms do (a total of zero, a balanced
  // statement): after amounts that cancel out it reads an exact zero, not a residue.
  long double total_after_rows = -1;
  table->After_Print_Row = [&](int) { total_after_rows = amount->Rep_Total; };
  amount->Col_Value_Arabic_Event = [](O_Rep_Column&, O_Value& value, int row) {
    const long double parts[] = {3.3L, -1.1L, -2.2L};
    value.AsNum(parts[(row - 1) % 3]);
  };
  report.FireReport(T_Printing_Device::pdScreen);
  const auto totals = Cells(amount, T_Element_Parent::epColumnFooter);
  ASSERT_EQ(totals.size(), 1u);
  EXPECT_EQ(total_after_rows, 0);
  EXPECT_FALSE(std::signbit(total_after_rows));
  EXPECT_EQ(totals[0]->Arabic_Value.AsNum(), 0);
  EXPECT_EQ(totals[0]->Get_Value_Text(), "0.00");
}

// Expected order of a grouped table over (A,1), (A,2), (B,1).
TEST_P(Table_Test, GroupHeadersAndFootersInOrderWithRowCounts) {
  zyl::testing::Report_Languages languages;
  for (const T_Language language : {T_Language::LATIN, T_Language::ARABIC}) {
    SCOPED_TRACE(language == T_Language::LATIN ? "Latin" : "Arabic");
    report.ReleaseReport();
    report.Language(language);
    auto* table = report.Band_Count() > 2 ? dynamic_cast<o_rep_table*>(report.Get_Band(2)) : Make_Table<o_rep_table>();
    ASSERT_NE(table, nullptr);
    table->Group_Footer_Draw = LOGIC_TRUE;
    if (table->Group_Count() == 0) {
      auto* voucher = table->Add_Group("VOUCHER");
      voucher->skip_fld_names = "TRANS_NO";
      voucher->Fld_Name("TRANS_NO");
      voucher->Caption.Assign("سند", "Voucher");
      voucher->Footer_Draw = LOGIC_TRUE;
      voucher->Draw_Grp_Row_Count = LOGIC_TRUE;
      auto* counter = table->Add_Group("COUNTER");
      counter->skip_fld_names = "COUNTER";
      counter->Fld_Name("COUNTER");
      counter->Caption.Assign("سطر", "Line");
      counter->Footer_Draw = LOGIC_TRUE;
    }
    report.FireReport(T_Printing_Device::pdScreen);
    ASSERT_EQ(report.PageCount(), 1);
    std::vector<const O_Element*> all;
    const O_Rep_Page& page = *report.Pages.Get_Item(0);
    for (int i = 0; i < page.Element_Count(); ++i) {
      const O_Element* e = page.Get_Element(i);
      if (e->Element_Parent == T_Element_Parent::epGroupHeader ||
          (e->Parent_Item == amount && (e->Element_Parent == T_Element_Parent::epColumnData ||
                                        e->Element_Parent == T_Element_Parent::epGroupFooter)))
        all.push_back(e);
    }
    std::stable_sort(all.begin(), all.end(), [](auto* a, auto* b) { return a->ARect.top < b->ARect.top; });
    std::vector<std::string> order;
    for (const O_Element* e : all) {
      if (e->Element_Parent == T_Element_Parent::epGroupHeader)
        order.push_back("H " + e->Latin_Value().AsText());
      else if (e->Element_Parent == T_Element_Parent::epGroupFooter)
        order.push_back("F " + static_cast<const O_Rep_Group*>(e->Second_Parent)->Name + " " +
                        std::to_string(static_cast<int>(e->Arabic_Value.AsNum())));
      else
        order.push_back("row " + std::to_string(static_cast<int>(e->Arabic_Value.AsNum())));
    }
    EXPECT_THAT(order, ::testing::ElementsAre("H  - A (2 Line(s))", "H  - 1", "row 10", "F COUNTER 10", "H  - 2",
                                              "row 20", "F COUNTER 20", "F VOUCHER 30", "H  - B (1 Line(s))",
                                              "H  - 1", "row 30", "F COUNTER 30", "F VOUCHER 30"));
    for (const O_Element* e : all) {
      if (e->Element_Parent == T_Element_Parent::epGroupHeader && e->Arabic_Value.AsText().find(" - A") == 0) {
        EXPECT_EQ(e->Arabic_Value.AsText(), " - A (2 صف)");
      }
    }
    if (language == T_Language::LATIN) {
      // The same report shown in Arabic reads from the right: the elements mirror within the page.
      Save_Png("grouped_table_latin");
      const O_Element* first_header = nullptr;
      for (const O_Element* e : all)
        if (first_header == nullptr && e->Element_Parent == T_Element_Parent::epGroupHeader) first_header = e;
      ASSERT_NE(first_header, nullptr);
      const platform::Rect latin_rect = first_header->AdjustedRect(0, 0);
      report.Language(T_Language::ARABIC);
      const platform::Rect arabic_rect = first_header->AdjustedRect(0, 0);
      EXPECT_EQ(arabic_rect.right, report.NetReportWidth() - latin_rect.left);
      Save_Png("grouped_table_arabic");
    } else {
      // Generated in Arabic, the table reads from the right too: the first column's title ends at the
      // mirror of where the table placed it, right of every other title.
      std::vector<const O_Element*> titles;
      for (int i = 0; i < table->Column_Count(); ++i)
        if (table->Get_Column(i)->IS_Visible() == LOGIC_TRUE)
          for (const O_Element* e : Cells(table->Get_Column(i), T_Element_Parent::epColumnHeader)) titles.push_back(e);
      ASSERT_GE(titles.size(), 2u);
      const platform::Rect first = titles.front()->AdjustedRect(0, 0);
      EXPECT_EQ(first.right, report.NetReportWidth() - titles.front()->Ratio_Rect().left);
      for (std::size_t i = 1; i < titles.size(); ++i) EXPECT_GT(first.left, titles[i]->AdjustedRect(0, 0).left) << i;
      Save_Png("grouped_table_arabic_generated");
    }
  }
}

// A voucher whose every line a handler drops: its header prints only when the table prints empty
// groups.
TEST_P(Table_Test, GroupOfDroppedRowsHeadsOnlyWhenEmptyGroupsPrint) {
  auto* table = Make_Table<o_rep_table>();
  auto* voucher = table->Add_Group("VOUCHER");
  voucher->skip_fld_names = "TRANS_NO";
  voucher->Fld_Name("TRANS_NO");
  table->Before_Print_Row = [&](T_Logic& print) {
    if (lines.Fld_is_Exist("TRANS_NO")->Value().AsText() == "B") print = LOGIC_FALSE;
  };
  const struct { T_Logic empty_groups; std::vector<std::string> headers; } cases[] = {
      {LOGIC_FALSE, {" - A"}}, {LOGIC_TRUE, {" - A", " - B"}}};
  for (const auto& c : cases) {
    table->Print_Empty_Groups = c.empty_groups;
    report.ReleaseReport();
    report.FireReport(T_Printing_Device::pdScreen);
    EXPECT_EQ(Group_Headers(), c.headers) << "Print_Empty_Groups " << c.empty_groups;
    EXPECT_THAT(Texts(acc, T_Element_Parent::epColumnData), ::testing::ElementsAre("10-001", "10-002"));
  }
}

TEST_P(Table_Test, SecuredGroupOccurrenceDoesNotHideTheNextOne) {
  auto* table = Make_Table<o_rep_table>();
  lines.SQL.back() = "order by L.ACC_ID desc";
  auto* account = table->Add_Group("ACCOUNT");
  account->skip_fld_names = "ACC_ID";
  account->Fld_Name("ACC_ID");
  account->F_Dict_Id = "ZT_ACC";
  Secure_Account("20-001");
  report.FireReport(T_Printing_Device::pdScreen);
  EXPECT_THAT(Group_Headers(), ::testing::ElementsAre(" - 10-002", " - 10-001"));
  EXPECT_THAT(Texts(acc, T_Element_Parent::epColumnData), ::testing::ElementsAre("10-002", "10-001"));
}

TEST_P(Table_Test, PageBreakCarriesPageTotalsAndRepeatsTheHeader) {
  auto* table = Make_Table<o_rep_table>();
  table->Footer_Draw = LOGIC_TRUE;
  footer->Height = 20;
  // Room for the titles and two rows with their footers below the page header.
  report.ReportHeight = report.Table_Top() + 128;
  report.FireReport(T_Printing_Device::pdScreen);
  ASSERT_EQ(report.PageCount(), 2);
  // Page 1 ends with its page total; page 2 starts with the column titles again.
  EXPECT_THAT(Texts(acc, T_Element_Parent::epColumnHeader), ::testing::ElementsAre("Account", "Account"));
  const auto page_totals = Cells(amount, T_Element_Parent::epColumnFooter);
  ASSERT_GE(page_totals.size(), 2u);
  EXPECT_EQ(page_totals[0]->Page_No(), 0u);
  EXPECT_EQ(page_totals[0]->Arabic_Value.AsNum(), 30);
  // The page totals restart: the last page's page total is its own row; the report total is all.
  EXPECT_THAT(Numbers(amount, T_Element_Parent::epColumnFooter), ::testing::ElementsAre(30, 30, 60));
  Save_Png("table_page_break");
}

// A report form inserts a computed row after each voucher line: it prints in the columns named by
// its fields, counts in the row numbers and adds to the totals like a data row.
TEST_P(Table_Test, UserRowsPrintBetweenDataRowsAndAddToTotals) {
  auto* table = Make_Table<o_rep_table_abs>();
  table->F_Draw_Rows_Count = LOGIC_TRUE;
  table->User_After_Print_Event = [&](bool& print, O_Flds& arabic, O_Flds& latin) {
    print = lines.Fld_is_Exist("COUNTER")->Value().AsText() == "2";
    arabic.Add_Text_Fld("acc", "فرق");
    latin.Add_Text_Fld("ACC", "Difference");
    O_Value five(T_Data_Type::IS_NUMBER);
    five.AsNum(5);
    arabic.Add_Fld("AMT", five);
  };
  report.FireReport(T_Printing_Device::pdScreen);
  EXPECT_THAT(Texts(acc, T_Element_Parent::epColumnData),
              ::testing::ElementsAre("10-001", "10-002", "فرق", "20-001"));
  // The user row counts as the third row; the row-number and name columns have no field in its
  // records, so their cells of that row stay out.
  EXPECT_THAT(Texts(table->Column(""), T_Element_Parent::epColumnData), ::testing::ElementsAre("1", "2", "4"));
  EXPECT_EQ(Cells(acc_name, T_Element_Parent::epColumnData).size(), 3u);
  EXPECT_THAT(Numbers(amount, T_Element_Parent::epColumnFooter), ::testing::ElementsAre(65));
}

// A report form adds a column at run time (the user's added field): it prints its field and its
// captions, and asking again for the same id gives the same column.
TEST_P(Table_Test, RunTimeDataColumnPrintsItsField) {
  auto* table = Make_Table<o_rep_table_abs>();
  O_Rep_Column* voucher =
      table->Create_Data_Column("VOUCHER", "سند", 0, T_Control_Type::IS_EDIT, "TRANS_NO", "Voucher");
  EXPECT_EQ(table->Create_Data_Column("voucher", "سند", 0, T_Control_Type::IS_EDIT, "TRANS_NO", "Voucher"), voucher);
  EXPECT_EQ(table->Get_Column(0), voucher);  // order 0 comes first
  EXPECT_EQ(table->Get_Column_Visual_Order("voucher"), 1);
  report.FireReport(T_Printing_Device::pdScreen);
  EXPECT_THAT(Texts(voucher, T_Element_Parent::epColumnData), ::testing::ElementsAre("A", "A", "B"));
  EXPECT_THAT(Texts(voucher, T_Element_Parent::epColumnHeader), ::testing::ElementsAre("Voucher"));
}

// Columns a report form makes at run time take the kind of their control: a check box prints its
// field as yes or no in the report's language.
TEST_P(Table_Test, RunTimeColumnKindsFollowTheControl) {
  auto* table = Make_Table<o_rep_table_abs>();
  const struct { const char* name; T_Control_Type type; T_Element_Type element; } cases[] = {
      {"K_CODE", T_Control_Type::IS_EDIT, T_Element_Type::etElement},
      {"K_DATE", T_Control_Type::IS_DATE_EDIT, T_Element_Type::etText},
      {"K_NUM", T_Control_Type::IS_NUM_EDIT, T_Element_Type::etText},
      {"K_PIC", T_Control_Type::IS_PICTURE, T_Element_Type::etPicture},
      {"K_CHECK", T_Control_Type::IS_CHECK, T_Element_Type::etElement}};
  for (const auto& c : cases) {
    O_Rep_Column* column = table->Create_Column(c.name, c.type);
    EXPECT_EQ(column->Tag, 999) << c.name;
    column->Fld_Name_Arab = column->Fld_Name_Latin = "COUNTER";
  }
  EXPECT_NE(dynamic_cast<O_Rep_Picture_Column*>(table->Column("k_pic")), nullptr);
  EXPECT_NE(dynamic_cast<O_Rep_Date_Column*>(table->Column("K_DATE")), nullptr);
  report.FireReport(T_Printing_Device::pdScreen);
  for (const auto& c : cases) {
    const auto cells = Cells(table->Column(c.name), T_Element_Parent::epColumnData);
    ASSERT_EQ(cells.size(), 3u) << c.name;
    EXPECT_EQ(cells[0]->Element_Type, c.element) << c.name;
  }
  EXPECT_THAT(Texts(table->Column("K_CHECK"), T_Element_Parent::epColumnData), ::testing::ElementsAre("YES", "NO", "YES"));
}

// A label above the amount and name columns spans both and prints above their titles.
TEST_P(Table_Test, HeaderLabelSpansItsColumns) {
  auto* table = Make_Table<o_rep_table_abs>();
  auto* label = table->Add_Item<O_Rep_Label_Item>("DETAILS");
  label->Caption.Assign("تفاصيل", "Details");
  acc_name->Parent_Title_Item = "details";
  amount->Parent_Title_Item = "DETAILS";
  report.FireReport(T_Printing_Device::pdScreen);
  const O_Rep_Page& page = *report.Pages.Get_Item(0);
  const O_Element* shown = nullptr;
  for (int i = 0; i < page.Element_Count(); ++i)
    if (page.Get_Element(i)->Parent_Item == label) shown = page.Get_Element(i);
  ASSERT_NE(shown, nullptr);
  const auto titles = Cells(acc_name, T_Element_Parent::epColumnHeader);
  ASSERT_EQ(titles.size(), 1u);
  const int margin = report.Left_Margin();
  EXPECT_EQ(shown->ARect.left, acc_name->Left + margin);
  EXPECT_EQ(label->Width, amount->Left + amount->Width - acc_name->Left);
  EXPECT_LT(shown->ARect.top, titles[0]->ARect.top);
}

// A user of a prefix site: the fact reaches the error log once per print, not once per row.
TEST_P(Table_Test, SitePrefixUserLogsOncePerRun) {
  Make_Table<o_rep_table_abs>();
  o_basic_session* session = Get_Basic_Session(session_id());
  ASSERT_NE(session, nullptr);
  session->site_id_prefix("S1");
  const std::string log = location().folder() + "ERRLog.Log";
  std::remove(log.c_str());
  report.FireReport(T_Printing_Device::pdScreen);
  session->init_site_id_prefix();
  EXPECT_THAT(Texts(acc, T_Element_Parent::epColumnData), ::testing::ElementsAre("10-001", "10-002", "20-001"));
  std::ifstream in(log);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int entries = 0;
  for (std::size_t at = text.find("has site prefix S1"); at != std::string::npos;
       at = text.find("has site prefix S1", at + 1))
    ++entries;
  EXPECT_EQ(entries, 1);
}

// The report form narrows the table's rows: its extra WHERE lines reach the query unless the table
// ignores them, the table's own parameter event replaces the form's criteria, and the grouped
// table's parameter event wins over the form's criteria of the same name.
TEST_P(Table_Test, FormWhereLinesAndParametersReachTheTableQuery) {
  Table_Form_Host form;
  form.sid = session_id();
  report.Host = &form;
  auto* table = Make_Table<o_rep_table>();
  form.where = {"L.AMOUNT > 15"};
  report.FireReport(T_Printing_Device::pdScreen);
  EXPECT_THAT(Texts(acc, T_Element_Parent::epColumnData), ::testing::ElementsAre("10-002", "20-001"));
  table->ignore_extra_where = LOGIC_TRUE;
  lines.Extra_Where = nullptr;
  report.ReleaseReport();
  report.FireReport(T_Printing_Device::pdScreen);
  EXPECT_THAT(Texts(acc, T_Element_Parent::epColumnData), ::testing::ElementsAre("10-001", "10-002", "20-001"));

  lines.SQL = {"select L.TRANS_NO as TRANS_NO, L.COUNTER as COUNTER, L.ACC_ID as ACC_ID, L.AMOUNT as AMOUNT",
               "from &ZT_VCH_LINE_TBL L", "where L.TRANS_NO = :VOUCHER", "order by L.COUNTER"};
  form.criteria = {{"VOUCHER", "B"}};
  const struct { const char* own; std::vector<std::string> rows; } cases[] = {
      {nullptr, {"20-001"}},  // the form's criterion
      {"A", {"10-001", "10-002"}}};  // the table's own value wins
  for (const auto& c : cases) {
    table->OnAssign_Query_Flds = nullptr;
    if (c.own != nullptr)
      table->OnAssign_Query_Flds = [&c](o_rep_table&, O_Flds& record) { record.Add_Text_Fld("VOUCHER", c.own); };
    report.ReleaseReport();
    report.FireReport(T_Printing_Device::pdScreen);
    EXPECT_EQ(Texts(acc, T_Element_Parent::epColumnData), c.rows) << (c.own ? c.own : "form");
  }
  // The plain table's own parameter event replaces the form's criteria.
  report.Host = &host;
}

TEST_P(Table_Test, PlainTableParameterEventReplacesTheCriteria) {
  auto* table = Make_Table<o_rep_table_abs>();
  lines.SQL = {"select L.TRANS_NO as TRANS_NO, L.ACC_ID as ACC_ID, L.AMOUNT as AMOUNT", "from &ZT_VCH_LINE_TBL L",
               "where L.AMOUNT >= :MIN_AMOUNT", "order by L.ACC_ID"};
  table->On_open_Query_Flds = [](O_Flds& record) {
    O_Value twenty(T_Data_Type::IS_NUMBER);
    twenty.AsNum(20);
    record.Add_Fld("MIN_AMOUNT", twenty);
  };
  report.FireReport(T_Printing_Device::pdScreen);
  EXPECT_THAT(Texts(acc, T_Element_Parent::epColumnData), ::testing::ElementsAre("10-002", "20-001"));
}

// The user chose the account's name as an extra column: it joins the statement's select list and
// prints as a column of its own, made once however often the report fires. A saved choice whose
// names are not plain names is refused whole: no select line, no column, the rows still print.
TEST_P(Table_Test, ChosenDictionaryFieldsBecomeColumns) {
  Table_Form_Host form;
  form.sid = session_id();
  report.Host = &form;
  o_rep_table* table = Make_Table<o_rep_table>();
  table->Hide_Item();
  T_Rep_Dict_Field name_field;
  name_field.Alias = "A";
  name_field.AFld_Name = name_field.LFld_Name = "ANAME";
  name_field.Col_Afld_Name = name_field.Col_Lfld_Name = "X_ACC_NAME";
  name_field.Arabic_Caption = "اسم الحساب";
  name_field.Latin_Caption = "Account name";
  name_field.Width = 300;
  name_field.Dict_Id = "ZT_ACC";
  T_Rep_Dict_Field bad = name_field;
  bad.AFld_Name = "ANAME from ZT_ACC_TBL; delete";
  bad.Col_Afld_Name = bad.Col_Lfld_Name = "X_BAD";
  const struct { std::vector<T_Rep_Dict_Field> fields; bool column; } cases[] = {{{bad}, false}, {{name_field}, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.column ? "plain names" : "refused");
    form.fields = c.fields;
    form.recorded.clear();
    report.ReleaseReport();
    // A fresh table: the chosen columns are made on a table's first print.
    table->Hide_Item();
    table = Make_Table<o_rep_table>();
    report.FireReport(T_Printing_Device::pdScreen);
    EXPECT_THAT(Texts(acc, T_Element_Parent::epColumnData), ::testing::ElementsAre("10-001", "10-002", "20-001"));
    const O_Rep_Column* chosen = table->Column("X_ACC_NAME");
    EXPECT_EQ(table->Column("X_BAD"), nullptr);
    EXPECT_EQ(chosen != nullptr, c.column);
    if (chosen == nullptr) continue;
    EXPECT_EQ(chosen->Tag, 12345);
    EXPECT_EQ(chosen->Width, 200);  // a text column is at most 200 wide
    EXPECT_THAT(form.recorded, ::testing::ElementsAre("X_ACC_NAME"));
    EXPECT_THAT(Texts(chosen, T_Element_Parent::epColumnData), ::testing::ElementsAre("Cash box", "Bank", "Suppliers"));
    EXPECT_THAT(Texts(chosen, T_Element_Parent::epColumnHeader), ::testing::ElementsAre("Account name"));
    // The statement keeps its design; a second firing makes no second column.
    report.ReleaseReport();
    report.FireReport(T_Printing_Device::pdScreen);
    int columns = 0;
    for (int i = 0; i < table->Column_Count(); ++i) columns += table->Get_Column(i)->Tag == 12345 ? 1 : 0;
    EXPECT_EQ(columns, 1);
    EXPECT_EQ(lines.SQL.front().find("X_ACC_NAME"), std::string::npos);
    EXPECT_THAT(Texts(chosen, T_Element_Parent::epColumnData), ::testing::ElementsAre("Cash box", "Bank", "Suppliers"));
  }
  report.Host = &host;
}

// Columns users add in S_REP_USER_COL_TBL for this form, table and company: made at the table's
// first print by their order among the designed ones, a number column summing an expression over the
// row, a text column appending its field and a blank, and a column read from the account table by
// the row's key. Rows of another table, form or company make no column; a second print makes none.
// The report of voucher lines as a user fires it: a criteria form "Q_LINES" whose F4 shows the
// report form "R_LINES", the voucher lines in a grouped table of three designed columns.
class TQ_LINES : public O_RQForm {
 public:
  explicit TQ_LINES(platform::Component* owner) : O_RQForm(owner) {
    static const T_Form_Decl decl{.Id = "Q_LINES", .ACaption = "أسطر القيود", .LCaption = "Voucher Lines",
                                  .Width = 400, .Columns = 1,
                                  .Ctrls = {{.Id = "NOTE", .ACaption = "ملاحظة", .LCaption = "Note"}}};
    auto* prop = new O_RQFrmProp(this);
    prop->Id("Q_LINES");
    prop->ROForm_Id("R_LINES");
    Build_Form_Decl(*this, decl, O_Custom_Bar::kHeight);
    Register_Controls();
  }
};

class TR_LINES : public O_ROForm {
 public:
  explicit TR_LINES(platform::Component* owner) : O_ROForm(owner) {
    Form_Prop()->Id("R_LINES");
    lines.SQL = Lines_Sql();
    Lines_Table_Columns columns;
    table = Add_Lines_Table<o_rep_table>(Get_Report(), lines, columns);
  }
  O_Query lines;
  o_rep_table* table = nullptr;
};

// The two forms registered as the program's start registers a module's forms, for one test.
class Lines_Forms_Scope {
 public:
  explicit Lines_Forms_Scope(const std::string& sid) {
    Register_Form_Class("Q_LINES", [](platform::Component* o) { return new TQ_LINES(o); });
    Register_Form_Class("R_LINES", [](platform::Component* o) { return new TR_LINES(o); });
    EXPECT_EQ(Start_Reporting_Module(), 0);
    Register_Data_Ctrl_Makers();
    platform::Application::instance().set_modal_host(&modal);
    q = dynamic_cast<TQ_LINES*>(Create_Form_By_Id("Q_LINES"));
    EXPECT_NE(q.get(), nullptr);
    if (!q) return;
    q->session_id(sid);
    q->form_data().owner_module_id = "GL";
    q->set_full_permission();
    q->Language(T_Language::LATIN);
    q->Open_Started_Form(LOGIC_FALSE);
  }
  ~Lines_Forms_Scope() {
    delete q.get();
    platform::Application::instance().set_modal_host(nullptr);
    Stop_Reporting_Module();
    Unregister_Form_Class("Q_LINES");
    Unregister_Form_Class("R_LINES");
  }
  Lines_Forms_Scope(const Lines_Forms_Scope&) = delete;
  Lines_Forms_Scope& operator=(const Lines_Forms_Scope&) = delete;
  // F4 on the criteria form; the report form it shows.
  TR_LINES* Display() {
    platform::simulate_key(*q.get(), platform::vk::f(4));
    return dynamic_cast<TR_LINES*>(q->ROForm());
  }
  platform::ScriptedModalHost modal;
  platform::ComponentRef<TQ_LINES> q;
};

TEST_P(Table_Test, UserColumnsOfTheTableJoinAtTheFirstPrint) {
  Lines_Forms_Scope forms(session_id());
  ASSERT_NE(forms.q.get(), nullptr);
  const std::string form = forms.q->ROForm()->Form_Name();
  struct Row { std::string form; const char* table; const char* comp; int order; const char* type;
               const char* kind; const char* exp; const char* caption; };
  const std::string comp = get_session_comp_id(session_id());
  const Row rows[] = {
      {form, "LINES", comp.c_str(), 3, "N", "", "AMOUNT+COUNTER", "Plus"},
      {form, "LINES", comp.c_str(), 1, "C", "REP_FLD", "TRANS_NO", "Voucher"},
      {form, "LINES", comp.c_str(), 2, "C", "DB_FLD", "ANAME", "Looked up"},
      {form, "OTHER", comp.c_str(), 4, "C", "", "TRANS_NO", "Other table"},
      {"R_OTHER", "LINES", comp.c_str(), 5, "C", "", "TRANS_NO", "Other form"},
      {form, "LINES", "ZZ", 6, "C", "", "TRANS_NO", "Other company"},
      // A quote in a value is data: it matches nothing and breaks no statement.
      {form + "\" OR \"1\"=\"1", "LINES", comp.c_str(), 7, "C", "", "TRANS_NO", "Quoted"}};
  for (const Row& r : rows) {
    O_Flds row;
    row.Add_Text_Fld("FORM_NAME", r.form);
    row.Add_Text_Fld("REP_TABLE_NAME", r.table);
    row.Add_Text_Fld("COMP_ID", r.comp);
    row.Add_Num_Fld("COL_ORDER", r.order);
    row.Add_Text_Fld("COL_DATA_TYPE", r.type);
    row.Add_Text_Fld("REP_USER_TYPE", r.kind);
    row.Add_Text_Fld("EXP_RESULT", r.exp);
    row.Add_Text_Fld("ACAPTION", r.caption);
    row.Add_Text_Fld("LCAPTION", r.caption);
    row.Add_Num_Fld("COL_WIDTH", 80);
    row.Add_Num_Fld("COL_DEC", 2);
    row.Add_Text_Fld("COLUMNS_KEY", "ACC_ID");
    row.Add_Text_Fld("FLD_NAMES", "ACC_ID");
    row.Add_Text_Fld("TABLE_NAME", test_vouchers::kAccTable);
    ASSERT_EQ(Add_Rec(session_id(), "00", "S_REP_USER_COL_TBL", row), 0);
  }
  TR_LINES* ro = forms.Display();
  ASSERT_NE(ro, nullptr);
  const O_CustomReport& shown = ro->Get_Report();
  o_rep_table* table = ro->table;
  const auto texts = [&](const O_Rep_Column* column, T_Element_Parent kind) {
    std::vector<std::string> out;
    for (const O_Element* e : testing::Column_Cells(shown, column, kind)) out.push_back(e->Latin_Value().AsText());
    return out;
  };
  const auto numbers = [&](const O_Rep_Column* column, T_Element_Parent kind) {
    std::vector<long double> out;
    for (const O_Element* e : testing::Column_Cells(shown, column, kind)) out.push_back(e->Arabic_Value.AsNum());
    return out;
  };
  const O_Rep_Column* voucher = table->Column("LINES_COL_1");
  const O_Rep_Column* looked_up = table->Column("LINES_COL_2");
  const O_Rep_Column* plus = table->Column("LINES_COL_3");
  ASSERT_NE(voucher, nullptr);
  ASSERT_NE(looked_up, nullptr);
  ASSERT_NE(plus, nullptr);
  std::vector<std::string> names;
  for (int i = 0; i < table->Column_Count(); ++i) names.push_back(table->Get_Column(i)->Name);
  // Order 1 stands with the designed order 1; 3 after AMT's 3.
  EXPECT_THAT(names, ::testing::ElementsAre("ACC", "LINES_COL_1", "ACC_NAME", "LINES_COL_2", "AMT", "LINES_COL_3"));
  EXPECT_EQ(plus->Tag, 12347);
  EXPECT_THAT(texts(voucher, T_Element_Parent::epColumnData), ::testing::ElementsAre("A ", "A ", "B "));
  EXPECT_THAT(texts(looked_up, T_Element_Parent::epColumnData),
              ::testing::ElementsAre("Cash box ", "Bank ", "Suppliers "));
  EXPECT_THAT(numbers(plus, T_Element_Parent::epColumnData), ::testing::ElementsAre(11, 22, 31));
  EXPECT_THAT(texts(plus, T_Element_Parent::epColumnHeader), ::testing::ElementsAre("Plus"));
  // The report total, no page total.
  EXPECT_THAT(numbers(plus, T_Element_Parent::epColumnFooter), ::testing::ElementsAre(64));
  // F4 again: the columns made the first time serve again.
  ASSERT_EQ(forms.Display(), ro);
  EXPECT_EQ(table->Column_Count(), 6);
  EXPECT_THAT(numbers(plus, T_Element_Parent::epColumnData), ::testing::ElementsAre(11, 22, 31));
  // Group texts: the rows of the named groups (names trimmed, empty ones dropped), renamed per group.
  O_User_Obj_Data_List groups;
  groups.Form_Name = form;
  ASSERT_EQ(groups.Load_Grp_data(session_id(), " LINES ; ;OTHER"), 0);
  std::vector<std::string> group_names;
  for (int i = 0; i < groups.count(); ++i) group_names.push_back(groups.Get_Index(i)->Data_Name);
  EXPECT_THAT(group_names, ::testing::ElementsAre("LINES_GRP_1", "LINES_GRP_2", "LINES_GRP_3", "OTHER_GRP_4"));
}

// The lines report without column titles, one row a page, on its stationery.
class TR_PRE : public O_ROForm {
 public:
  explicit TR_PRE(platform::Component* owner) : O_ROForm(owner) {
    Form_Prop()->Id("R_PRE");
    set_name("TR_PRE");
    auto* header = Get_Report().Add_Band<O_PageHeader>("PAGE_HEADER");
    header->Height = 40;
    auto* title = header->Add_Item<O_Rep_Label_Item>("TITLE");
    title->Caption.Assign("قيود", "Voucher lines");
    title->Top = 5;
    lines.SQL = Lines_Sql();
    Lines_Table_Columns columns;
    table = Add_Lines_Table<o_rep_table>(Get_Report(), lines, columns);
    table->Header_Draw = LOGIC_FALSE;
    table->F_ATop = 45;
  }
  O_Query lines;
  o_rep_table* table = nullptr;
};

// A report of three pages printed from its print button on its one listed layout, to the PDF-file
// printer: a sheet a page, each with its own row (the table prints no titles, so the first row of
// each page is data and is printed), the column caption from the report's column, "LAST" only on
// the third sheet. Without a layout the report prints as drawn.
TEST_P(Table_Test, AReportPrintsOnItsLayoutSheetBySheet) {
  namespace fs = std::filesystem;
  ASSERT_EQ(Start_Reporting_Module(), 0);
  const std::string folder = zyl::testing::Test_Output_Folder() + "/report_preprint_" + (maria() ? "mariadb" : "sqlite");
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string prepr = Path_With_Slash(get_session_path(session_id())) + "PrePrn/";
  fs::create_directories(prepr);
  const auto write = [](const std::string& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; };
  write(prepr + "TR_PRE.Prp", "OTHER;NO;;NOWHERE;;Another company\nNO;NO;;PRE_LINES;سطور;Lines stationery\n");
  write(prepr + "PRE_LINES.ini",
        "[MAIN]\nSCALE=PIXEL\nBIDIMODE=LEFT\nS=12\n"
        "[TITLE]\nX=50\nY=40\nW=600\nH=40\n"
        "[PAGE]\nFUNC=PAGE_NO\nX=700\nY=40\nW=300\nH=40\n"
        "[ACC]\nGRID=LINES\nCTRL=ACC\nA=L\nW=250\n"
        "[LINES]\nGRID=LINES\nX=50\nY=250\nW=900\nH=300\nRH=50\nHEADER_HEIGHT=60\nORDERED=1\nHOR_LINES=1\nVER_LINES=0\n"
        "[AMT]\nGRID=LINES\nCTRL=AMT\nHEADER=Amount\nDEC=2\nW=200\n"
        "[FRAME]\nT=_FRAME\nX=30\nY=20\nW=1000\nH=900\n"
        "[LAST]\nT=End of the lines\nSCOPE=LAST\nX=50\nY=700\nW=600\nH=40\n"
        "[NOT_FIRST_LAST]\nT=A middle sheet\nSCOPE=NOT_FIRST_LAST\nX=50\nY=760\nW=600\nH=40\n");
  auto* f = new TR_PRE(nullptr);
  platform::ComponentRef<TR_PRE> kept(f);
  f->Complete_Creation();
  f->session_id(session_id());
  f->form_data().owner_module_id = "GL";
  f->Language(T_Language::LATIN);
  f->Open_Started_Form(LOGIC_FALSE);
  f->Get_Report().ReportHeight = f->Get_Report().Table_Top() + 45;
  f->Fire_Report(T_Printing_Device::pdScreen);
  f->show();
  ASSERT_EQ(f->Get_Report().PageCount(), 3);
  test_print::Test_Print_Dialog dialog;
  auto printer = platform::Printer::to_pdf_file(folder + "/printed.pdf", 150);
  platform::Printer::set_current(printer.get());
  platform::Printer::set_dialog_provider(&dialog);
  platform::simulate_click(*f->Panel()->Button("SYS_BTN_PRINT"));
  const std::string pdf = folder + "/printed.pdf";
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_THAT(test_print::Output_Of("pdfinfo '" + pdf + "'"), ::testing::ContainsRegex("Pages: +3\n"));
  const char* rows[] = {"10-001", "10-002", "20-001"};
  const char* amounts[] = {"10.00", "20.00", "30.00"};
  for (int p = 1; p <= 3; ++p) {
    const std::string text = test_print::Pdf_Letters(pdf, p, p);
    EXPECT_THAT(text, ::testing::HasSubstr("Voucherlines")) << p;
    EXPECT_THAT(text, ::testing::HasSubstr("PageNo:" + std::to_string(p))) << p;
    EXPECT_THAT(text, ::testing::HasSubstr("Account")) << p;
    EXPECT_THAT(text, ::testing::HasSubstr("AMOUNT")) << p;
    EXPECT_THAT(text, ::testing::HasSubstr(rows[p - 1])) << p;
    EXPECT_THAT(text, ::testing::HasSubstr(amounts[p - 1])) << p;
    EXPECT_EQ(text.find("Endofthelines") != std::string::npos, p == 3) << p;
    EXPECT_EQ(text.find("Amiddlesheet") != std::string::npos, p == 2) << p;
  }
  ASSERT_EQ(std::system(("pdftoppm -png -r 50 -f 3 -l 3 '" + pdf + "' '" + folder + "/sheet'").c_str()), 0);
  // No layout: the report as drawn, its rows on its pages.
  fs::remove(prepr + "TR_PRE.Prp");
  fs::remove(prepr + "PRE_LINES.ini");
  fs::remove(pdf);
  platform::simulate_click(*f->Panel()->Button("SYS_BTN_PRINT"));
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_THAT(test_print::Pdf_Letters(pdf), ::testing::Not(::testing::HasSubstr("Endofthelines")));
  EXPECT_THAT(test_print::Pdf_Letters(pdf), ::testing::HasSubstr("20-001"));
  platform::Printer::set_dialog_provider(nullptr);
  platform::Printer::set_current(nullptr);
  delete kept.get();
  fs::remove_all(prepr);
  Stop_Reporting_Module();
}

// A column selection written for the report form is read back when the criteria form names it: F4
// shows those columns only, in the order written. Names that are not plain are refused when writing
// and never name a file when reading.
TEST_P(Table_Test, AColumnSelectionWrittenIsTheOneTheReportShows) {
  Lines_Forms_Scope forms(session_id());
  ASSERT_NE(forms.q.get(), nullptr);
  const std::string form = forms.q->ROForm()->Form_Name();
  EXPECT_EQ(Save_Selected_Columns(session_id(), form, "NARROW", {"AMT", "ACC"}), 0);
  const std::string file = Selected_Columns_File(session_id(), form, "NARROW");
  ASSERT_TRUE(std::filesystem::exists(file)) << file;
  for (const auto& [id, columns] : std::vector<std::pair<std::string, T_Strings>>{
           {"../NARROW", {"ACC"}}, {"NARROW2", {}}, {"NARROW3", {"ACC", "A/B"}}, {"NARROW4", {"MAIN"}}})
    EXPECT_EQ(Save_Selected_Columns(session_id(), form, id, columns), -1108) << id;
  EXPECT_EQ(Selected_Columns_File(session_id(), "R_X/..", "NARROW"), "");

  forms.q->selected_columns_id("NARROW");
  TR_LINES* ro = forms.Display();
  ASSERT_NE(ro, nullptr);
  std::vector<std::string> shown;
  for (int i = 0; i < ro->table->Column_Count(); ++i)
    if (ro->table->Get_Column(i)->IS_Hidden() != LOGIC_TRUE) shown.push_back(ro->table->Get_Column(i)->Name);
  EXPECT_THAT(shown, ::testing::ElementsAre("AMT", "ACC"));
  const auto shown_cells = [&](const char* column) {
    int n = 0;
    for (const O_Element* e : testing::Column_Cells(ro->Get_Report(), ro->table->Column(column), T_Element_Parent::epColumnData))
      n += e->Is_Visible() == LOGIC_TRUE ? 1 : 0;
    return n;
  };
  EXPECT_EQ(shown_cells("ACC_NAME"), 0);
  EXPECT_EQ(shown_cells("AMT"), 3);
}

// The criteria form's sum switch decides the table's footers: "no sum" leaves the amount's report
// total out, none keeps the design's total.
TEST_P(Table_Test, TheCriteriaFormsSumSwitchDecidesTheFooters) {
  for (const T_Rep_Sum_Type sum : {T_Rep_Sum_Type::rstNone, T_Rep_Sum_Type::rstNoSum}) {
    Lines_Forms_Scope forms(session_id());
    ASSERT_NE(forms.q.get(), nullptr);
    dynamic_cast<O_RQFrmProp*>(forms.q->Form_Prop())->Sum_Rep_Columns = sum;
    TR_LINES* ro = forms.Display();
    ASSERT_NE(ro, nullptr);
    std::vector<long double> totals;
    for (const O_Element* e : testing::Column_Cells(ro->Get_Report(), ro->table->Column("AMT"), T_Element_Parent::epColumnFooter))
      totals.push_back(e->Arabic_Value.AsNum());
    if (sum == T_Rep_Sum_Type::rstNone)
      EXPECT_THAT(totals, ::testing::ElementsAre(60));
    else
      EXPECT_THAT(totals, ::testing::IsEmpty());
  }
}

// The page setup's lines and heights reach the table: a table designed without lines takes the
// layout's, the row heights the layout gives replace the design's, and without them the design's
// come back.
TEST_P(Table_Test, ThePageSetupsLinesAndHeightsReachTheTable) {
  Lines_Forms_Scope forms(session_id());
  ASSERT_NE(forms.q.get(), nullptr);
  forms.modal.on_form("PAGESETUP", [](platform::Form& form) {
    auto& f = dynamic_cast<TPAGESETUP&>(form);
    for (const char* id : {"HOR_LINES", "VER_LINES"})
      if (auto* check = dynamic_cast<O_CHECKBOX*>(f.Ctrl(id))) platform::simulate_click(*check->Check(), 8, check->Check()->height() / 2);
    O_Control* rows = f.Ctrl("ROWS_HEIGHT");
    rows->Edit_Ctrl()->set_focus();
    platform::simulate_key(f, platform::vk::kHome);
    platform::simulate_key(f, platform::vk::kEnd, platform::ShiftState(platform::Shift::ssShift));
    platform::simulate_typing(f, "24");
    platform::simulate_key(f, platform::vk::kTab);
    platform::simulate_click(*f.Panel()->Button("SYS_BTN_PROCESS"));
    return platform::mrOk;
  });
  platform::simulate_click(*forms.q->Panel()->Button("SYS_BTN_PAGESETUP"));
  TR_LINES* ro = forms.Display();
  ASSERT_NE(ro, nullptr);
  EXPECT_EQ(ro->table->F_Hor_Lines, LOGIC_TRUE);
  EXPECT_EQ(ro->table->Ver_Lines, LOGIC_TRUE);
  const auto tops = [&] {
    std::vector<int> out;
    for (const O_Element* e : testing::Column_Cells(ro->Get_Report(), ro->table->Column("ACC"), T_Element_Parent::epColumnData))
      out.push_back(e->ARect.top);
    return out;
  };
  std::vector<int> lined = tops();
  ASSERT_EQ(lined.size(), 3u);
  EXPECT_GE(lined[1] - lined[0], 24);
  // Back to the design: the layout's lines off and no heights.
  TRep_Config& layout = ro->Rep_Config_Class();
  layout.Set("HOR_LINES", "0");
  layout.Set("VER_LINES", "0");
  layout.Set("ROW_HEIGHT", "0");
  forms.Display();
  EXPECT_EQ(ro->table->F_Hor_Lines, LOGIC_FALSE);
  EXPECT_EQ(ro->table->Row_Height_Value, 15);
  std::vector<int> plain = tops();
  ASSERT_EQ(plain.size(), 3u);
  EXPECT_LT(plain[1] - plain[0], lined[1] - lined[0]);
}

// A master group reads its own query (the vouchers): each record is an occurrence, and the table's
// rows in scope of it print under its header. A voucher without lines prints nothing.
TEST_P(Table_Test, MasterGroupPrintsEachRecordOfItsQuery) {
  auto* table = Make_Table<o_rep_table>();
  table->Group_Footer_Draw = LOGIC_TRUE;
  O_Query vouchers;
  vouchers.SQL = {"select distinct L.TRANS_NO as TRANS_NO from &ZT_VCH_LINE_TBL L", "union select 'C' as TRANS_NO",
                  "order by 1"};
  auto* voucher = table->Add_Group("VOUCHER");
  voucher->Query = &vouchers;
  voucher->Fld_Name("TRANS_NO");
  voucher->Footer_Draw = LOGIC_TRUE;
  // The rows of the current voucher: the table's query follows the group's.
  table->OnScope = [&](O_Query* query, T_Logic& flag) {
    flag = query->Active() && !query->Eof() && !vouchers.Eof() &&
                   query->Fld_is_Exist("TRANS_NO")->Value().AsText() == vouchers.Fld_is_Exist("TRANS_NO")->Value().AsText()
               ? LOGIC_TRUE
               : LOGIC_FALSE;
  };
  int opened = 0;
  voucher->OnAssign_Query_Flds = [&](O_Rep_Group& group, O_Flds&) {
    EXPECT_EQ(&group, voucher);
    ++opened;
  };
  report.FireReport(T_Printing_Device::pdScreen);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(Group_Headers(), (std::vector<std::string>{" - A", " - B"}));
  EXPECT_THAT(Texts(acc, T_Element_Parent::epColumnData), ::testing::ElementsAre("10-001", "10-002", "20-001"));
  EXPECT_THAT(Numbers(amount, T_Element_Parent::epGroupFooter), ::testing::ElementsAre(30, 30));
}

// A report form breaks the rows by its own key (the account's leading digits) through the key
// event; the header names the key and, from the second field list, the first line's counter; a
// group moved to a lower level heads the other.
TEST_P(Table_Test, KeyEventsFieldListsAndGroupLevels) {
  auto* table = Make_Table<o_rep_table>();
  auto* head = table->Add_Group("HEAD");
  head->Group_change_Event = [&](O_Rep_Group&, O_Flds& record) {
    if (lines.Active() && !lines.Eof())
      record.Add_Text_Fld("HEAD", lines.Fld_is_Exist("ACC_ID")->Value().AsText().substr(0, 2));
  };
  head->Get_Data_Event([&](O_Value& value) { value.AsText(value.AsText() + " / " + head->Current_Dict_value); });
  head->Fld_Name_Latin = "TRANS_NO";
  head->Fld_Name_Latin2 = "COUNTER;NO_SUCH_FIELD";
  report.FireReport(T_Printing_Device::pdScreen);
  EXPECT_EQ(Group_Headers(), (std::vector<std::string>{" - A - 1 / 10", " - B - 1 / 20"}));

  auto* voucher = table->Add_Group("VOUCHER");
  voucher->skip_fld_names = "TRANS_NO";
  voucher->Fld_Name("TRANS_NO");
  ASSERT_EQ(voucher->Group_Level, 1);
  voucher->Change_Group_Level(-1);
  EXPECT_EQ(table->Get_Group(0), voucher);
  head->Get_Data_Event(nullptr);
  head->Fld_Name_Latin2.clear();
  head->Fld_Name_Latin = "ACC_ID";
  report.ReleaseReport();
  report.FireReport(T_Printing_Device::pdScreen);
  EXPECT_EQ(Group_Headers(), (std::vector<std::string>{" - A", " - 10-001", " - B", " - 20-001"}));
}

// Report handlers colour a row or one cell of it; caption events change the column titles and
// the footer caption; a column keyed by another reads its master record.
TEST_P(Table_Test, RowColoursCaptionEventsAndMasterRecords) {
  auto* table = Make_Table<o_rep_table_abs>();
  table->Footer_Draw = LOGIC_TRUE;
  table->Rep_Footer_Draw = LOGIC_FALSE;
  auto* master_name = table->Add_Column<O_Rep_Text_Column>("MASTER_NAME");
  master_name->Master_Column_Id = "acc";
  acc->Master_table_Info = acc_table_.get();
  acc_table_->Master_Keys_Event = [](O_Flds& keys) { keys.Add_Text_Fld("ACC_ID", ""); };
  master_name->Fld_Name_Arab = master_name->Fld_Name_Latin = "ANAME";
  master_name->order = 4;
  master_name->Footer_Draw = LOGIC_TRUE;
  master_name->Footer_Caption.Assign("المجموع", "Total");
  master_name->FootCaption_Event = [](O_Text& caption) { caption.Assign(caption.AText(), caption.LText() + " of page"); };
  acc->HeadCaption_Event = [](O_Text& caption) { caption.Assign("رقم الحساب", "Account no."); };
  lines.SQL.front() = "select L.TRANS_NO as TRANS_NO, L.COUNTER as COUNTER, L.ACC_ID as ACC_ID, L.AMOUNT as AMOUNT,";
  lines.SQL[1] = "'' as ANAME";
  table->After_Print_Row = [&](int) {
    if (table->Row_No == 2) table->Set_Row_Color(2, 0x0000FF);
    if (table->Row_No == 3) table->Set_Cell_Color(amount, 3, 0x00FF00);
  };
  report.FireReport(T_Printing_Device::pdScreen);
  EXPECT_THAT(Texts(acc, T_Element_Parent::epColumnHeader), ::testing::ElementsAre("Account no."));
  EXPECT_THAT(Texts(master_name, T_Element_Parent::epColumnFooter), ::testing::ElementsAre("Total of page"));
  // The row's own ANAME is empty: the names come from the accounts' records.
  EXPECT_THAT(Texts(master_name, T_Element_Parent::epColumnData), ::testing::ElementsAre("Cash box", "Bank", "Suppliers"));
  const auto accounts = Cells(acc, T_Element_Parent::epColumnData);
  const auto amounts = Cells(amount, T_Element_Parent::epColumnData);
  // (the page footer's empty cells follow the rows)
  ASSERT_GE(accounts.size(), 3u);
  ASSERT_GE(amounts.size(), 3u);
  EXPECT_EQ(accounts[0]->Own_Color(), CL_NONE);
  EXPECT_EQ(accounts[1]->Own_Color(), 0x0000FF);
  EXPECT_EQ(amounts[1]->Own_Color(), 0x0000FF);
  EXPECT_EQ(accounts[2]->Own_Color(), CL_NONE);
  EXPECT_EQ(amounts[2]->Own_Color(), 0x00FF00);
}

// The grouped table spreads its columns over the report's width on screen, and with
// `fill_rep_width` widens its last column to the report's width instead.
TEST_P(Table_Test, ColumnsRatioAndFillingTheReportWidth) {
  auto* table = Make_Table<o_rep_table>();
  report.FireReport(T_Printing_Device::pdScreen);
  const int width = table->Table_Width();
  ASSERT_GT(width, 0);
  EXPECT_GT(table->Get_Columns_Ratio(), 1.0);
  const auto cells = Cells(amount, T_Element_Parent::epColumnData);
  ASSERT_FALSE(cells.empty());
  EXPECT_GT(cells[0]->AdjustedRect(0, 0).right, cells[0]->Base_Rect().right);
  // Spread, the table ends as far from the page's right edge as it starts from its left one.
  const auto firsts = Cells(acc, T_Element_Parent::epColumnData);
  ASSERT_FALSE(firsts.empty());
  EXPECT_NEAR(report.ReportWidth - cells[0]->Ratio_Rect().right, firsts[0]->Ratio_Rect().left, 2);
  EXPECT_LE(cells[0]->Ratio_Rect().right, report.ReportWidth);
  const int amount_width = amount->Width;
  table->fill_rep_width = LOGIC_TRUE;
  report.ReleaseReport();
  report.FireReport(T_Printing_Device::pdScreen);
  EXPECT_EQ(table->Table_Width(), report.ReportWidth);
  EXPECT_EQ(amount->Width, amount_width + report.ReportWidth - width);
  EXPECT_NEAR(table->Get_Columns_Ratio(), 1.0, 0.02);
}

// One amount too wide for its column is drawn smaller; the cells printed after it, in its row and
// in the rows below, keep their own size: in the text PDF and on a printer of another resolution.
TEST_P(Table_Test, ACellShrunkToFitLeavesTheCellsAfterItAtTheirSize) {
  if (!zyl::testing::Have_Pdftotext()) GTEST_SKIP() << "pdftotext is not installed";
  Make_Table<o_rep_table_abs>();
  O_Flds wide;
  wide.Add_Text_Fld("TRANS_NO", "A");
  wide.Add_Text_Fld("COUNTER", "0");
  wide.Add_Text_Fld("ACC_ID", "10-001");
  wide.Add_Num_Fld("AMOUNT", 123456789.0L);
  ASSERT_EQ(Add_Rec(session_id(), "GL", kLineTable, wide), 0);
  amount->Decimals = 2;
  amount->Width = 70;
  const std::string stem = zyl::testing::Test_Output_Folder() + "/shrunk_cell_" + (maria() ? "mariadb" : "sqlite");
  report.FireReport(T_Printing_Device::pdScreen);
  ASSERT_EQ(Cells(amount, T_Element_Parent::epColumnData).size(), 4u);
  ASSERT_EQ(Save_Report_As_PDF(report, stem + ".pdf"), stem + ".pdf");
  ASSERT_TRUE(report.ReleaseReport());
  auto printer = platform::Printer::to_pdf_file(stem + "_printed.pdf", 150);
  ASSERT_TRUE(printer->begin_doc());
  report.Set_Printer(printer.get());
  report.FireReport(T_Printing_Device::pdPrinter);
  report.Set_Printer(nullptr);
  printer->end_doc();
  for (const std::string& pdf : {stem + ".pdf", stem + "_printed.pdf"}) {
    SCOPED_TRACE(pdf);
    double wide_height = 0;
    std::vector<double> codes, amounts;
    for (const zyl::testing::T_Pdf_Word& w : zyl::testing::Pdf_Words(pdf)) {
      if (w.text.rfind("123,456,789", 0) == 0) wide_height = w.height();
      if (w.text == "10-001" || w.text == "10-002" || w.text == "20-001") codes.push_back(w.height());
      if (w.text == "10.00" || w.text == "20.00" || w.text == "30.00") amounts.push_back(w.height());
    }
    // The codes (the name column shows them too in Latin): the first row's are drawn before the wide
    // amount, the others after it.
    ASSERT_EQ(codes.size(), 8u);
    ASSERT_EQ(amounts.size(), 3u);
    ASSERT_GT(wide_height, 0);
    EXPECT_LT(wide_height, 0.95 * codes[0]);
    for (const double h : codes) EXPECT_NEAR(h, codes[0], 0.05 * codes[0]) << wide_height;
    for (const double h : amounts) EXPECT_NEAR(h, codes[0], 0.05 * codes[0]) << wide_height;
  }
}

// A column that carries the report's width: hiding it narrows the report by its width, hiding it
// again changes nothing, showing it widens the report back.
TEST_P(Table_Test, HidingAWidthColumnNarrowsTheReport) {
  Make_Table<o_rep_table>();
  amount->Width_Affect_Rep_Width = LOGIC_TRUE;
  const int width = report.ReportWidth;
  amount->Hide_Item();
  EXPECT_EQ(report.ReportWidth, width - amount->Width);
  amount->Hide_Item();
  EXPECT_EQ(report.ReportWidth, width - amount->Width);
  amount->Show_Item();
  EXPECT_EQ(report.ReportWidth, width);
  acc_name->Hide_Item();  // a column without the setting leaves the width
  EXPECT_EQ(report.ReportWidth, width);
}

// Vertical lines: a table with lines of its own borders every row; a table without them has its
// column lines painted on the page, mirrored when the table reads right to left.
TEST_P(Table_Test, VerticalLinesOfRowsAndPaintedOnThePage) {
  zyl::testing::Report_Languages languages;
  auto* table = Make_Table<o_rep_table_abs>();
  table->Ver_Lines = LOGIC_TRUE;
  report.FireReport(T_Printing_Device::pdScreen);
  int left = 0, right = 0;
  const O_Rep_Page& page = *report.Pages.Get_Item(0);
  for (int i = 0; i < page.Element_Count(); ++i)
    if (const auto* line = dynamic_cast<const O_Line_Element*>(page.Get_Element(i))) {
      left += line->Line_Type == T_Line_Type::ltTableLeft ? 1 : 0;
      right += line->Line_Type == T_Line_Type::ltTableRight ? 1 : 0;
    }
  EXPECT_EQ(left, 5);  // titles, three rows, report footer
  EXPECT_EQ(right, 5);
  // A grouped table borders its group headers too.
  O_Rep_Column* const plain_amount = amount;
  auto* grouped = Make_Table<o_rep_table>();
  table->Hide_Item();
  grouped->Ver_Lines = LOGIC_TRUE;
  auto* voucher = grouped->Add_Group("VOUCHER");
  voucher->skip_fld_names = "TRANS_NO";
  report.ReleaseReport();
  report.FireReport(T_Printing_Device::pdScreen);
  int header_borders = 0;
  const O_Rep_Page& grouped_page = *report.Pages.Get_Item(0);
  for (int i = 0; i < grouped_page.Element_Count(); ++i)
    if (const auto* line = dynamic_cast<const O_Line_Element*>(grouped_page.Get_Element(i)); line && line->Parent_Item == voucher)
      header_borders += line->Line_Type == T_Line_Type::ltTableLeft || line->Line_Type == T_Line_Type::ltTableRight ? 1 : 0;
  EXPECT_EQ(header_borders, 4);  // two vouchers, two borders each
  grouped->Hide_Item();
  table->Show_Item();
  table->Ver_Lines = LOGIC_FALSE;
  for (const T_Language language : {T_Language::LATIN, T_Language::ARABIC}) {
    SCOPED_TRACE(language == T_Language::LATIN ? "Latin" : "Arabic");
    report.ReleaseReport();
    report.Language(language);
    report.FireReport(T_Printing_Device::pdScreen);
    platform::Bitmap picture(report.NetReportWidth(), report.ReportHeight);
    picture.fill(platform::clWhite);
    table->Paint_Table_Ver_Lines(picture.canvas(), 0x0000FF);
    const int y = (table->Table_Top() + table->Printed_Bottom()) / 2;
    const int left = report.Left_Margin() + plain_amount->Left;
    const int x = language == T_Language::LATIN ? left : report.NetReportWidth() - left - plain_amount->Width;
    EXPECT_EQ(picture.canvas().pixel(x, y), 0x0000FF);
    EXPECT_EQ(picture.canvas().pixel(x + 3, y), platform::clWhite);
  }
}

// A row handler makes the second row twice as high and reads the row record; a statement report
// draws lines under chosen columns for a group.
TEST_P(Table_Test, RowInfoRowRecordAndColumnLines) {
  auto* table = Make_Table<o_rep_table>();
  auto* voucher = table->Add_Group("VOUCHER");
  voucher->skip_fld_names = "TRANS_NO";
  std::vector<long double> row_amounts;
  auto* doubled = table->Add_Column<O_Rep_Num_Column>("DOUBLED");
  doubled->order = 9;
  doubled->Calculated = LOGIC_TRUE;
  doubled->Calc_Exp = "AMT + AMOUNT";
  table->Before_Print_Row = [&](T_Logic&) {
    if (table->Row_No == 1) {
      table->Current_Row_Info = std::make_unique<O_Rep_Row_Info>();
      table->Current_Row_Info->Height = 30;
    }
  };
  table->After_Print_Row = [&](int) {
    const O_Fld* fld = table->Row_Data_AsFlds.Fld_Is_Exist("AMT");
    row_amounts.push_back(fld != nullptr ? fld->Value().AsNum() : -1);
    if (table->Row_No == 2) table->Print_Columns_Lines("amt;NO_SUCH;ACC", voucher);
  };
  report.FireReport(T_Printing_Device::pdScreen);
  EXPECT_THAT(row_amounts, ::testing::ElementsAre(10, 20, 30));
  // A calculated column reads the earlier column of its row and the query's field.
  EXPECT_THAT(Numbers(doubled, T_Element_Parent::epColumnData), ::testing::ElementsAre(20, 40, 60));
  const auto cells = Cells(acc, T_Element_Parent::epColumnData);
  ASSERT_EQ(cells.size(), 3u);
  // Twice the row height (15): the element rectangles hold one more pixel than their height.
  EXPECT_EQ(cells[0]->ARect.bottom - cells[0]->ARect.top, table->Row_Height());
  EXPECT_EQ(cells[1]->ARect.bottom - cells[1]->ARect.top, 30);
  EXPECT_EQ(cells[1]->Row_Info->Height, 30);
  int lines_under = 0;
  const O_Rep_Page& page = *report.Pages.Get_Item(0);
  for (int i = 0; i < page.Element_Count(); ++i) {
    const O_Element* e = page.Get_Element(i);
    if (e->Element_Type == T_Element_Type::etLine && e->Second_Parent == voucher &&
        (e->Parent_Item == amount || e->Parent_Item == acc)) {
      ++lines_under;
      EXPECT_GT(e->ARect.top, cells[1]->ARect.top);
      EXPECT_LT(e->ARect.top, cells[2]->ARect.top);
    }
  }
  EXPECT_EQ(lines_under, 2);
}

INSTANTIATE_TEST_SUITE_P(Engines, Table_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test::ZYL_TEST_FILE
