// The balances, monthly and periods-summary reports as a user takes them: each criteria form opened
// by its id (as the menu items open them), filled, Display (F4); the report's cells against plain SQL
// sums; the balances report at level 2 grouped by cost centre to PDF (pages rendered by pdftoppm for
// a look), the sort-by-balance interlock on the form, a double click on a closing balance that opens
// the account activity with the row's code and dates; the monthly report's slot headers and its
// workbook read back; the periods summary's rows per code and period.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "../controls/test_output.h"
#include "controls/choice_controls.h"
#include "controls/combo_box.h"
#include "controls/date_combo.h"
#include "controls/data_control.h"
#include "controls/list_box.h"
#include "database/records.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "forms/popup_menu.h"
#include "forms/saved_keys.h"
#include "forms/toolbars.h"
#include "platform/ui/graphics.h"
#include "reporting/tables/report_image.h"
#include "foundation/dates.h"
#include "foundation/globals.h"
#include "foundation/numbers.h"
#include "foundation/message_box.h"
#include "ledger/selected_codes_form.h"
#include "ledger_reports/balance_report_forms.h"
#include "ledger_reports/criteria_controls.h"
#include "platform/ui/edits.h"
#include "platform/ui/keys.h"
#include "platform/ui/simulated_input.h"
#include "reporting/dict_columns.h"
#include "reporting/forms/draw_report.h"
#include "reporting/forms/page_setup.h"
#include "reporting/output/report_config.h"
#include "platform/ui/printer.h"
#include "reporting/tables/rep_table.h"
#include "../reporting/pdf_words.h"
#include "../reporting/print_capture.h"
#include "report_road_fixture.h"
#include "../ledger/extra_query_road.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

class Balance_Report_Forms_Test : public Ledger_Report_Road_Test {
 protected:
  void SetUp() override {
    Ledger_Report_Road_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Register_Balance_Report_Forms();
    // The level-2 accounts over the seed's other detail accounts.
    for (const auto& [code, group] : {std::pair{"2-01-000-0000", "1"}, {"4-01-000-0000", "2"}, {"5-01-000-0000", "3"}}) {
      Add_Account(code, group, "0");
      Sql(std::string("Update &ACC_TABLE Set ID_LEVEL = 2 Where GL_AC_ID = \"") + code + "\"");
    }
  }
  static void Set(TQ_Dimension_Form& q, const char* id, const std::string& text) {
    O_Control* c = q.Ctrl(id);
    ASSERT_NE(c, nullptr) << id;
    c->AsText(text);
  }
  static void Choose(TQ_Dimension_Form& q, const char* id, const std::string& value) {
    auto* combo = dynamic_cast<O_ComboBox*>(q.Ctrl(id));
    ASSERT_NE(combo, nullptr) << id;
    for (int i = 0; i < combo->Items_Count(); ++i)
      if (Trim_Text(combo->get_buffer_atext(i)) == value) {
        combo->Selected_Item(i);
        return;
      }
    FAIL() << id << " has no item " << value;
  }
  template <typename R>
  R& Fire(TQ_Dimension_Form& q) {
    platform::simulate_key(q, platform::vk::f(4));
    auto* ro = dynamic_cast<R*>(q.ROForm());
    EXPECT_NE(ro, nullptr);
    return *ro;
  }
  // The header texts of a group in page order.
  static std::vector<std::string> Headers(O_CustomReport& report, const O_Rep_Group* group, bool latin) {
    std::vector<std::string> texts;
    for (int p = 0; p < report.PageCount(); ++p) {
      const O_Rep_Page& page = *report.Pages.Get_Item(p);
      for (int i = 0; i < page.Element_Count(); ++i) {
        const O_Element* e = page.Get_Element(i);
        if (e->Parent_Item != group || e->Second_Parent != nullptr) continue;
        const std::string text = latin ? e->Latin_Value().AsText() : e->Arabic_Value.AsText();
        if (!text.empty()) texts.push_back(text);
      }
    }
    return texts;
  }
};

TEST_P(Balance_Report_Forms_Test, LevelTwoByCostCentreToScreenAndPdf) {
  for (const T_Language language : {T_Language::LATIN, T_Language::ARABIC}) {
    const bool latin = language == T_Language::LATIN;
    SCOPED_TRACE(latin ? "English" : "Arabic");
    auto& q = Open<TQ_Balances>("Q_BALANCES", language);
    // The defaults: the chart's first and last account, its last level, the open periods' dates.
    EXPECT_EQ(Trim_Text(q.Ctrl("FROM_ID")->AsText()), "1-00-000-0000");
    EXPECT_EQ(Trim_Text(q.Ctrl("ID_LEVEL_NO")->AsText()), "4");
    EXPECT_EQ(Trim_Text(q.Ctrl("FROM_DATE")->AsText()), "2025-01-01");
    Set(q, "TO_ID", "9-99-999-9999");
    Set(q, "ID_LEVEL_NO", "2");
    Choose(q, "GRP_TYPE", "CC");
    EXPECT_TRUE(q.Ctrl("GRP_FROM_ID")->enabled());
    Set(q, "GRP_FROM_ID", "CC1");
    Set(q, "GRP_TO_ID", "CC2");
    Set(q, "TO_DATE", "2025-12-31");
    auto& ro = Fire<TR_BALANCES>(q);
    ASSERT_EQ(ro.Rows_Error(), 0);
    O_CustomReport& report = ro.Get_Report();
    o_rep_table& t = *ro.Data_Table();
    EXPECT_EQ(Texts(report, t.Column("ID_COL"), T_Element_Parent::epColumnData),
              (std::vector<std::string>{"1-01-000-0000", "4-01-000-0000", "5-01-000-0000", "1-01-000-0000",
                                        "2-01-000-0000"}));
    // Each row's closing balance is the plain sum of its accounts' lines under its cost centre.
    const auto closing = Numbers(report, t.Column("CLOSE_BALANCE"), T_Element_Parent::epColumnData);
    const std::vector<std::pair<std::string, std::string>> keys = {
        {"CC1", "1-01-%"}, {"CC1", "4-01-%"}, {"CC1", "5-01-%"}, {"CC2", "1-01-%"}, {"CC2", "2-01-%"}};
    ASSERT_EQ(closing.size(), keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i)
      EXPECT_NEAR(static_cast<double>(closing[i]),
                  static_cast<double>(Plain_Sum(keys[i].second, "0000-00-00", "2025-01-01", "2025-12-31", false,
                                                "T.CC_ID = \"" + keys[i].first + "\"")
                                          .Balance),
                  1e-9)
          << i;
    // The report's totals: every line of the year, every balance brought forward.
    const T_Trans_Balance year = Plain_Sum("", "2025-01-01", "2025-01-01", "2025-12-31", false);
    EXPECT_EQ(Numbers(report, t.Column("TRANS_DEBIT"), T_Element_Parent::epColumnFooter),
              (std::vector<long double>{year.Debit}));
    EXPECT_EQ(Numbers(report, t.Column("CLOSE_BALANCE"), T_Element_Parent::epColumnFooter),
              (std::vector<long double>{Plain_Sum("", "0000-00-00", "2025-01-01", "2025-12-31", false).Balance}));
    // The cost centres' headers with their names.
    const auto headers = Headers(report, t.Get_Group_By_Id("ID_GRP"), latin);
    ASSERT_EQ(headers.size(), 2u);
    EXPECT_EQ(headers[0], latin ? "    ID  : CC1 -  Centre CC1" : "    الرقم  : CC1 -  مركز CC1");
    To_Pdf(report, latin ? "balances_level2_by_cc_en" : "balances_level2_by_cc_ar");
    delete &q;
  }
}

// The page setup's margins (20 mm left and right, 15 mm top and bottom, typed as a user types them)
// on the balances report, whose table prints the account codes at the page's left: on every road to
// paper or PDF (Print through the print dialog, Print To File, Save As PDF and the criteria form's
// direct print) every word read back from the first page stands inside the margins the layout keeps,
// and the printer's sheets are the page setup's A4 (the table's codes stood in the margin, its top
// line above the top one).
TEST_P(Balance_Report_Forms_Test, EveryRoadPrintsTheTableInsideThePageSetupsMargins) {
  namespace fs = std::filesystem;
  if (!zyl::testing::Have_Pdftotext()) GTEST_SKIP() << "pdftotext is missing";
  const std::string folder =
      zyl::testing::Test_Output_Folder() + "/balances_margins_" + (maria() ? "mariadb" : "sqlite");
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string printed = folder + "/printer.pdf";
  const std::unique_ptr<platform::Printer> printer = platform::Printer::to_pdf_file(printed, 150);
  test_print::Test_Print_Dialog dialog;
  platform::Printer::set_current(printer.get());
  platform::Printer::set_dialog_provider(&dialog);
  struct Restore {
    ~Restore() {
      platform::Printer::set_dialog_provider(nullptr);
      platform::Printer::set_current(nullptr);
    }
  } restore;
  auto& q = Open<TQ_Balances>("Q_BALANCES", T_Language::LATIN);
  Set(q, "TO_ID", "9-99-999-9999");
  Set(q, "TO_DATE", "2025-12-31");
  bool set_up = false;
  host.on_form("PAGESETUP", [&](platform::Form& form) {
    auto& f = dynamic_cast<TPAGESETUP&>(form);
    for (const auto& [id, mm] : {std::pair{"LEFT_MARGIN", "20"}, {"RIGHT_MARGIN", "20"}, {"TOP_MARGIN", "15"},
                                 {"BOTTOM_MARGIN", "15"}}) {
      O_Control* c = f.Ctrl(id);
      if (c == nullptr) return platform::mrCancel;
      c->Edit_Ctrl()->set_focus();
      platform::simulate_key(f, platform::vk::kHome);
      platform::simulate_key(f, platform::vk::kEnd, platform::ShiftState(platform::Shift::ssShift));
      platform::simulate_typing(f, mm);
      platform::simulate_key(f, platform::vk::kTab);
    }
    set_up = f.Paper() == T_Paper_Kind::pkA4;
    platform::simulate_click(*f.Panel()->Button("SYS_BTN_PROCESS"));
    return platform::mrOk;
  });
  platform::simulate_click(*q.Panel()->Button("SYS_BTN_PAGESETUP"));
  ASSERT_TRUE(set_up);
  auto& ro = Fire<TR_BALANCES>(q);
  ASSERT_GT(ro.Get_Report().PageCount(), 0);
  // The margins the layout keeps, in points (its unit is a 24th of an inch: 20 mm are 19 units).
  TRep_Config& layout = ro.Rep_Config_Class();
  const double left = layout.Get_Int("LEFT_MARGIN") * 3.0, right = layout.Get_Int("RIGHT_MARGIN") * 3.0;
  const double top = layout.Get_Int("TOP_MARGIN") * 3.0, bottom = layout.Get_Int("BOTTOM_MARGIN") * 3.0;
  EXPECT_NEAR(left, 56.7, 1.6);
  EXPECT_NEAR(top, 42.5, 1.6);

  const auto inside = [&](const std::string& pdf, const std::string& road, bool a4) {
    SCOPED_TRACE(road);
    ASSERT_TRUE(fs::exists(pdf)) << ::testing::PrintToString(shown);
    const std::string info = test_print::Output_Of("pdfinfo '" + pdf + "'");
    double width = 0, height = 0;
    const auto at = info.find("Page size:");
    ASSERT_NE(at, std::string::npos) << info;
    ASSERT_EQ(std::sscanf(info.c_str() + at + 10, "%lf x %lf", &width, &height), 2) << info;
    if (a4) {
      EXPECT_NEAR(width, 595.3, 1.5) << info;
      EXPECT_NEAR(height, 841.9, 1.5) << info;
    }
    const std::vector<zyl::testing::T_Pdf_Word> words = zyl::testing::Pdf_Words(pdf, 1);
    bool code = false;
    for (const zyl::testing::T_Pdf_Word& w : words) {
      code = code || w.text == "1-01-001-0001";
      EXPECT_GE(w.x0, left - 0.5) << w.text << " at " << w.x0 << "," << w.y0;
      EXPECT_LE(w.x1, width - right + 0.5) << w.text << " at " << w.x0 << "," << w.y0;
      EXPECT_GE(w.y0, top - 0.5) << w.text << " at " << w.x0 << "," << w.y0;
      EXPECT_LE(w.y1, height - bottom + 0.5) << w.text << " at " << w.x0 << "," << w.y0;
    }
    EXPECT_TRUE(code) << "no account code read on the first page";
  };
  platform::simulate_click(*ro.Panel()->Button("SYS_BTN_PRINT"));
  EXPECT_EQ(dialog.shown, 1);
  inside(printed, "Print", true);
  const std::string to_file = folder + "/print_to_file.PDF";
  host.answer_file(to_file);
  platform::simulate_click(*ro.Panel()->Button("SYS_BTN_PRINT_TO_FILE"));
  inside(to_file, "Print To File", true);
  const std::string saved = folder + "/saved.PDF";
  host.answer_file(saved);
  ASSERT_EQ(ro.Save_As_PDF(), saved);
  inside(saved, "Save As PDF", false);
  fs::remove(printed);
  platform::simulate_click(*q.Panel()->Button("SYS_BTN_PRINT"));
  EXPECT_EQ(dialog.shown, 2);
  inside(printed, "direct print", true);
  delete &q;
}

// A column that holds either side's amounts prints the sign of a credit amount (on screen and in the
// PDF), so that its printed rows add up to its printed total; a column whose caption names its side
// (Debit, Credit) prints the amount alone.
TEST_P(Balance_Report_Forms_Test, BalanceColumnsPrintTheSignOfCreditAmounts) {
  auto& q = Open<TQ_Balances>("Q_BALANCES", T_Language::LATIN);
  Set(q, "TO_ID", "9-99-999-9999");
  Set(q, "TO_DATE", "2025-12-31");
  auto& ro = Fire<TR_BALANCES>(q);
  ASSERT_EQ(ro.Rows_Error(), 0);
  O_CustomReport& report = ro.Get_Report();
  o_rep_table& t = *ro.Data_Table();
  const auto printed_number = [](const O_Element* e) {
    return static_cast<double>(Text2Num(Remove_Commas(Trim_Text(e->Get_Value_Text()))));
  };
  std::string negative_text;
  for (const char* id : {"OPEN_BALANCE", "TRANS_BALANCE", "CLOSE_BALANCE"}) {
    SCOPED_TRACE(id);
    double rows = 0;
    for (const O_Element* e : Cells(report, t.Column(id), T_Element_Parent::epColumnData)) {
      EXPECT_NEAR(printed_number(e), static_cast<double>(e->Arabic_Value.AsNum()), 0.005) << e->Get_Value_Text();
      if (e->Arabic_Value.AsNum() < 0) negative_text = Trim_Text(e->Get_Value_Text());
      rows += printed_number(e);
    }
    const auto totals = Cells(report, t.Column(id), T_Element_Parent::epColumnFooter);
    ASSERT_EQ(totals.size(), 1u);
    EXPECT_NEAR(rows, printed_number(totals[0]), 0.005);
  }
  ASSERT_FALSE(negative_text.empty()) << "the ledger has no credit balance";
  EXPECT_EQ(negative_text.front(), '-');
  for (const char* id : {"OPEN_DEBIT", "OPEN_CREDIT", "TRANS_DEBIT", "TRANS_CREDIT", "CLOSE_DEBIT", "CLOSE_CREDIT"})
    for (const O_Element* e : Cells(report, t.Column(id), T_Element_Parent::epColumnData))
      EXPECT_EQ(e->Get_Value_Text().find('-'), std::string::npos) << id << " " << e->Get_Value_Text();
  const std::string pdf = To_Pdf(report, "balances_signed");
  EXPECT_THAT(test_print::Output_Of("pdftotext '" + pdf + "' -"), ::testing::HasSubstr(negative_text));
  delete &q;
}

// By currency the amounts of several currencies never add up: each currency's rows end with that
// currency's totals, and neither the group codes across currencies nor the report total; grouped by
// the currency itself, each group is one currency and keeps its footer.
TEST_P(Balance_Report_Forms_Test, CurrencyRowsAreTotalledPerCurrencyOnly) {
  ASSERT_EQ(Add("CURR_TBL", {{"CURR_ID", "USD"}, {"ANAME", "دولار"}, {"LNAME", "US Dollar"}}), 0);
  // The local currency's name, as the company's record gives it (read again as the report is fired).
  struct Local_Name {
    std::string kept_a = O_Main_Data().Curr_AName, kept_l = O_Main_Data().Curr_LName;
    ~Local_Name() {
      O_Main_Data().Curr_AName = kept_a;
      O_Main_Data().Curr_LName = kept_l;
    }
  } local_name;
  Sql("Update &S_Master_Comp_Tbl Set CURR_ANAME = \"جنيه\", CURR_LNAME = \"Pound\"");
  auto& q = Open<TQ_Balances>("Q_BALANCES", T_Language::LATIN);
  Set(q, "TO_ID", "9-99-999-9999");
  Set(q, "ID_LEVEL_NO", "2");
  Set(q, "FROM_DATE", "2025-01-01");
  Set(q, "TO_DATE", "2025-12-31");
  auto* curr = dynamic_cast<O_CHECKBOX*>(q.Ctrl("INCLUDE_CURR"));
  ASSERT_NE(curr, nullptr);
  platform::simulate_click(*curr->Check(), 8, curr->Check()->height() / 2);
  ASSERT_EQ(Trim_Text(curr->AsText()), "1");
  // The footers of a group down a column, in page order.
  const auto footers = [](O_CustomReport& report, const O_Rep_Column* column, const O_Rep_Group* group) {
    std::vector<long double> n;
    for (const O_Element* e : Cells(report, column, T_Element_Parent::epGroupFooter))
      if (e->Second_Parent == group) n.push_back(e->Arabic_Value.AsNum());
    return n;
  };
  const std::string local = "(T.CURR_ID Is Null Or T.CURR_ID = \"\")", usd = "T.CURR_ID = \"USD\"";
  const std::string centres = "T.CC_ID In (\"CC1\", \"CC2\") And ";
  struct Case {
    const char* grp_type;
    const char* grp_from;
    const char* grp_to;
    std::vector<std::string> curr_headers;  // the currency groups' headers
    const char* totalled;                   // the group whose footers carry each currency's totals
    std::vector<std::string> per_currency;  // the lines each footer sums
  };
  const Case cases[] = {
      {"CC", "CC1", "CC2", {"Currency Pound", "Currency US Dollar"}, "CURR_GROUP", {local, usd}},
      {"CURR", "USD", "USD", {}, "ID_GRP", {usd}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.grp_type);
    Choose(q, "GRP_TYPE", k.grp_type);
    Set(q, "GRP_FROM_ID", k.grp_from);
    Set(q, "GRP_TO_ID", k.grp_to);
    auto& ro = Fire<TR_BALANCES>(q);
    ASSERT_EQ(ro.Rows_Error(), 0);
    O_CustomReport& report = ro.Get_Report();
    o_rep_table& t = *ro.Data_Table();
    EXPECT_EQ(Headers(report, t.Get_Group_By_Id("CURR_GROUP"), true), k.curr_headers);
    // Each currency's totals: its own amounts of the lines in that currency.
    const O_Rep_Group* totalled = t.Get_Group_By_Id(k.totalled);
    const auto debit = footers(report, t.Column("TRANS_DEBIT"), totalled);
    const auto closing = footers(report, t.Column("CLOSE_BALANCE"), totalled);
    ASSERT_EQ(debit.size(), k.per_currency.size());
    ASSERT_EQ(closing.size(), k.per_currency.size());
    for (std::size_t i = 0; i < k.per_currency.size(); ++i) {
      const bool foreign = k.per_currency[i] == usd;
      const std::string lines = (k.grp_type == std::string("CC") ? centres : "") + k.per_currency[i];
      const T_Trans_Balance year = Plain_Sum("", "2025-01-01", "2025-01-01", "2025-12-31", false, lines);
      const T_Trans_Balance all = Plain_Sum("", "0000-00-00", "2025-01-01", "2025-12-31", false, lines);
      EXPECT_NEAR(static_cast<double>(debit[i]), static_cast<double>(foreign ? year.Curr_Debit : year.Debit), 1e-9) << i;
      EXPECT_NEAR(static_cast<double>(closing[i]), static_cast<double>(foreign ? all.Curr_Balance : all.Balance), 1e-9)
          << i;
    }
    EXPECT_GT(debit[0], 0);
    // No footer across currencies: not the other groups', not the report's.
    for (const char* id : {"CURR_GROUP", "LEVEL_GRP", "ID_GRP"}) {
      if (std::string(id) == k.totalled) continue;
      EXPECT_TRUE(footers(report, t.Column("TRANS_DEBIT"), t.Get_Group_By_Id(id)).empty()) << id;
    }
    EXPECT_TRUE(Numbers(report, t.Column("TRANS_DEBIT"), T_Element_Parent::epColumnFooter).empty());
    To_Pdf(report, std::string("balances_by_currency_") + k.grp_type);
  }
  delete &q;
}

// The grid typing of the ledger's form tests.
struct Grid_Typing : GL_Form_Test {
  using GL_Form_Test::Type_Cell;
};

// "Selected Codes" opens the code-list dialog; the codes typed there are the report's only rows.
TEST_P(Balance_Report_Forms_Test, SelectedCodesAreTheReportsRows) {
  auto& q = Open<TQ_Balances>("Q_BALANCES", T_Language::LATIN);
  q.show();
  Set(q, "TO_ID", "9-99-999-9999");
  Set(q, "TO_DATE", "2025-12-31");
  const auto printed = [](const TR_BALANCES& ro) {
    std::vector<std::string> ids;
    for (const T_Balances_Row& r : ro.Rows())
      if (r.Printed) ids.push_back(r.Id);
    return ids;
  };
  auto& ro = Fire<TR_BALANCES>(q);
  ASSERT_EQ(ro.Rows_Error(), 0);
  const std::vector<std::string> all = printed(ro);
  ASSERT_GT(all.size(), 2u);
  ASSERT_NE(std::find(all.begin(), all.end(), "1-01-001-0001"), all.end());
  ASSERT_NE(std::find(all.begin(), all.end(), "2-01-001-0001"), all.end());

  auto* button = dynamic_cast<platform::Control*>(q.find_component("Select_codes_btn"));
  ASSERT_NE(button, nullptr);
  int shown_dialogs = 0;
  host.on_form("SELECT_ACC", [&](platform::Form& form) {
    ++shown_dialogs;
    auto& f = dynamic_cast<To_selected_codes&>(form);
    EXPECT_TRUE(Grid_Typing::Type_Cell(f, f.Grid(), "ID_COL", f.New_Line(), "2-01-001-0001"));
    EXPECT_TRUE(Grid_Typing::Type_Cell(f, f.Grid(), "ID_COL", f.New_Line(), "1-01-001-0001"));
    return platform::mrOk;
  });
  platform::simulate_click(*button);
  ASSERT_EQ(shown_dialogs, 1);
  EXPECT_EQ(q.Selected_Codes_List()->Items_Buffer_Latin(), (std::vector<std::string>{"2-01-001-0001", "1-01-001-0001"}));
  auto& again = Fire<TR_BALANCES>(q);
  ASSERT_EQ(again.Rows_Error(), 0);
  std::vector<std::string> kept = printed(again);
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"1-01-001-0001", "2-01-001-0001"}));
}

// The monthly report keeps to the codes chosen one by one as well as to its range; another report
// type empties the choice.
TEST_P(Balance_Report_Forms_Test, MonthlySelectedCodesNarrowTheRows) {
  auto& q = Open<TQ_Monthly>("Q_MONTHLY", T_Language::LATIN);
  q.show();
  dynamic_cast<O_Month_EDIT*>(q.Ctrl("FROM_MONTH"))->AsDate("2025-01-01");
  q.Compute_Dates();
  Set(q, "TO_ID", "4-99-999-9999");
  Choose(q, "BALANCE_OR_TRANS", "0");
  auto* button = dynamic_cast<platform::Control*>(q.find_component("Select_codes_btn"));
  ASSERT_NE(button, nullptr);
  host.on_form("SELECT_ACC", [&](platform::Form& form) {
    auto& f = dynamic_cast<To_selected_codes&>(form);
    // The liability lies in the range; the expense after it stays out all the same.
    for (const char* code : {"2-01-001-0001", "5-01-001-0001", "1-01-001-0002"})
      EXPECT_TRUE(Grid_Typing::Type_Cell(f, f.Grid(), "ID_COL", f.New_Line(), code));
    return platform::mrOk;
  });
  platform::simulate_click(*button);
  ASSERT_EQ(q.Selected_Codes_List()->Items_Count(), 3);
  auto& ro = Fire<TR_Monthly>(q);
  ASSERT_EQ(ro.Rows_Error(), 0);
  EXPECT_EQ(Texts(ro.Get_Report(), ro.Data_Table()->Column("ACC_ID"), T_Element_Parent::epColumnData),
            (std::vector<std::string>{"1-01-001-0002", "2-01-001-0001"}));
  const auto totals = Numbers(ro.Get_Report(), ro.Data_Table()->Column("TOTAL"), T_Element_Parent::epColumnData);
  ASSERT_EQ(totals.size(), 2u);
  EXPECT_EQ(totals[1], Plain_Sum("2-01-001-0001", "2025-01-01", "2025-01-01", "2025-12-31", false).Balance);
  Choose(q, "REP_TYPE", "CC");
  EXPECT_EQ(q.Selected_Codes_List()->Items_Count(), 0);
}

// A summary account as the range's end covers its accounts, in the balances and the monthly report.
TEST_P(Balance_Report_Forms_Test, ASummaryAccountEndingTheRangeCoversItsAccounts) {
  auto& q = Open<TQ_Balances>("Q_BALANCES", T_Language::LATIN);
  Set(q, "FROM_ID", "1-00-000-0000");
  Set(q, "TO_ID", "1-01-000-0000");
  Set(q, "TO_DATE", "2025-12-31");
  auto& ro = Fire<TR_BALANCES>(q);
  ASSERT_EQ(ro.Rows_Error(), 0);
  EXPECT_EQ(Texts(ro.Get_Report(), ro.Data_Table()->Column("ID_COL"), T_Element_Parent::epColumnData),
            (std::vector<std::string>{"1-01-001-0001", "1-01-001-0002"}));
  const auto total = Numbers(ro.Get_Report(), ro.Data_Table()->Column("CLOSE_BALANCE"), T_Element_Parent::epColumnFooter);
  ASSERT_EQ(total.size(), 1u);
  EXPECT_NEAR(static_cast<double>(total[0]),
              static_cast<double>(Plain_Sum("1-01-%", "0000-00-00", "2025-01-01", "2025-12-31", false).Balance), 1e-9);
  delete &q;

  auto& m = Open<TQ_Monthly>("Q_MONTHLY", T_Language::LATIN);
  dynamic_cast<O_Month_EDIT*>(m.Ctrl("FROM_MONTH"))->AsDate("2025-01-01");
  m.Compute_Dates();
  Set(m, "FROM_ID", "1-00-000-0000");
  Set(m, "TO_ID", "1-01-000-0000");
  Choose(m, "BALANCE_OR_TRANS", "0");
  auto& monthly = Fire<TR_Monthly>(m);
  ASSERT_EQ(monthly.Rows_Error(), 0);
  EXPECT_EQ(Texts(monthly.Get_Report(), monthly.Data_Table()->Column("ACC_ID"), T_Element_Parent::epColumnData),
            (std::vector<std::string>{"1-01-001-0001", "1-01-001-0002"}));
  delete &m;
}

// The date type's choice gives the report its dates.
TEST_P(Balance_Report_Forms_Test, TheDateTypeSetsTheBalancesDates) {
  Set_Today_Source([] { return std::chrono::sys_days(std::chrono::year(2025) / 8 / 20); });
  struct Today_Back {
    ~Today_Back() { Set_Today_Source({}); }
  } today_back;
  auto& q = Open<TQ_Balances>("Q_BALANCES", T_Language::LATIN);
  auto* range = dynamic_cast<O_Date_Combo*>(q.Ctrl("DATE_TYPE"));
  ASSERT_NE(range, nullptr);
  EXPECT_EQ(range->Selected_Item(), 0);  // a custom range: the open periods' dates
  EXPECT_EQ(Trim_Text(q.Ctrl("FROM_DATE")->AsText()), "2025-01-01");
  Set(q, "FROM_ID", "1-01-001-0001");
  Set(q, "TO_ID", "1-01-001-0001");
  range->Selected_Item(8);  // last quarter
  EXPECT_EQ(q.Ctrl("FROM_DATE")->AsText(), "2025-04-01");
  EXPECT_EQ(q.Ctrl("TO_DATE")->AsText(), "2025-06-30");
  auto& ro = Fire<TR_BALANCES>(q);
  ASSERT_EQ(ro.Rows_Error(), 0);
  EXPECT_EQ(ro.Criteria().From_Date, "2025-04-01");
  EXPECT_EQ(ro.Criteria().To_Date, "2025-06-30");
  // Cash brings 350 forward (2024's 100, January's 250); May's 15 moves; April's void 999 never.
  const o_rep_table& t = *ro.Data_Table();
  EXPECT_EQ(Numbers(ro.Get_Report(), t.Column("OPEN_BALANCE"), T_Element_Parent::epColumnData), (std::vector<long double>{350}));
  EXPECT_EQ(Numbers(ro.Get_Report(), t.Column("TRANS_BALANCE"), T_Element_Parent::epColumnData), (std::vector<long double>{15}));
}

// An account field chosen through Add Columns prints on each account row of both reports, read by
// the row's code (the level-2 row its own account's value).
TEST_P(Balance_Report_Forms_Test, AnAccountFieldPickedAsAColumnPrintsOnEachRow) {
  Offer_Dict_Field("ACC", "NO", "GL_AC_REF_NO", "المرجع", "Reference");
  Sql("Update &ACC_TABLE Set GL_AC_REF_NO = \"R-11\" Where GL_AC_ID = \"1-01-001-0001\"");
  Sql("Update &ACC_TABLE Set GL_AC_REF_NO = \"R-2\" Where GL_AC_ID = \"2-01-000-0000\"");
  const auto pick = [this](O_RQForm& q) { EXPECT_EQ(Pick_Dict_Column(q, "Reference"), 1); };
  const auto picked_cells = [](O_CustomReport& report, const o_rep_table& t) {
    for (int i = 0; i < t.Item_Count(); ++i)
      if (auto* c = dynamic_cast<const O_Rep_Column*>(t.Get_Item(i)); c != nullptr && c->Tag == 12345) {
        EXPECT_EQ(c->IS_Visible(), LOGIC_TRUE);
        return Texts(report, c, T_Element_Parent::epColumnData);
      }
    ADD_FAILURE() << "no picked column";
    return std::vector<std::string>{};
  };
  {
    auto& q = Open<TQ_Balances>("Q_BALANCES", T_Language::LATIN);
    q.show();
    pick(q);
    Set(q, "FROM_ID", "1-01-001-0001");
    Set(q, "TO_ID", "2-99-999-9999");
    Set(q, "ID_LEVEL_NO", "2");
    Set(q, "TO_DATE", "2025-12-31");
    auto& ro = Fire<TR_BALANCES>(q);
    ASSERT_EQ(ro.Rows_Error(), 0);
    EXPECT_EQ(Texts(ro.Get_Report(), ro.Data_Table()->Column("ID_COL"), T_Element_Parent::epColumnData),
              (std::vector<std::string>{"1-01-000-0000", "2-01-000-0000"}));
    EXPECT_EQ(picked_cells(ro.Get_Report(), *ro.Data_Table()), (std::vector<std::string>{"", "R-2"}));
    delete &q;
  }
  auto& q = Open<TQ_Monthly>("Q_MONTHLY", T_Language::LATIN);
  q.show();
  pick(q);
  dynamic_cast<O_Month_EDIT*>(q.Ctrl("FROM_MONTH"))->AsDate("2025-01-01");
  q.Compute_Dates();
  Set(q, "FROM_ID", "1-01-001-0001");
  Set(q, "TO_ID", "1-01-001-0002");
  auto& ro = Fire<TR_Monthly>(q);
  ASSERT_EQ(ro.Rows_Error(), 0);
  EXPECT_EQ(Texts(ro.Get_Report(), ro.Data_Table()->Column("ACC_ID"), T_Element_Parent::epColumnData),
            (std::vector<std::string>{"1-01-001-0001", "1-01-001-0002"}));
  EXPECT_EQ(picked_cells(ro.Get_Report(), *ro.Data_Table()), (std::vector<std::string>{"R-11", ""}));
}

// The periods form's first-period handler: a year's range from a period, refused past the open ones.
TEST_P(Balance_Report_Forms_Test, AFirstPeriodSetsAYearsRange) {
  auto& q = Open<TQ_Periods>("Q_PERIODS", T_Language::LATIN);
  auto* from = dynamic_cast<O_Control*>(q.Ctrl("FROM_PERIOD"));
  ASSERT_NE(from, nullptr);
  struct Case {
    const char* typed;
    T_Result error;
    const char* period;
    const char* from_date;
    const char* to_period;
    const char* to_date;
  };
  for (const Case& c : {Case{"", 0, "013", "2025-01-01", "024", "2025-12-31"},
                        Case{"005", 0, "005", "2024-05-01", "016", "2025-04-30"},
                        Case{"025", -1224, "", "", "", ""}}) {
    SCOPED_TRACE(c.typed);
    from->AsText(c.typed);
    shown.clear();
    T_Logic ok = LOGIC_TRUE;
    q.Valid_First_Period(*from, ok);
    if (c.error != 0) {
      EXPECT_EQ(ok, LOGIC_FALSE);
      ASSERT_EQ(shown.size(), 1u);
      continue;
    }
    EXPECT_EQ(ok, LOGIC_TRUE);
    EXPECT_EQ(Trim_Text(from->AsText()), c.period);
    EXPECT_EQ(Trim_Text(q.Ctrl("FROM_DATE")->AsText()), c.from_date);
    EXPECT_EQ(Trim_Text(q.Ctrl("TO_PERIOD")->AsText()), c.to_period);
    EXPECT_EQ(Trim_Text(q.Ctrl("TO_DATE")->AsText()), c.to_date);
  }
}

// The level and first-period refusals read as the system words them in Arabic.
TEST_P(Balance_Report_Forms_Test, TheLevelAndPeriodRefusalsReadInArabic) {
  auto& q = Open<TQ_Monthly>("Q_MONTHLY", T_Language::ARABIC);
  q.show();
  auto* level = q.Ctrl("LEVEL_NO");
  ASSERT_NE(level->Edit_Ctrl(), nullptr);
  level->Edit_Ctrl()->set_focus();
  if (auto* edit = dynamic_cast<platform::Edit*>(level->Edit_Ctrl())) edit->select_all();
  platform::simulate_typing(q, "9");
  shown.clear();
  platform::simulate_key(q, platform::vk::kTab);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0].ends_with(" المستوى أكبر من أكبر مستوى")) << shown[0];
  delete &q;

  auto& p = Open<TQ_Periods>("Q_PERIODS", T_Language::ARABIC);
  auto* from = dynamic_cast<O_Control*>(p.Ctrl("FROM_PERIOD"));
  ASSERT_NE(from, nullptr);
  from->AsText("025");
  shown.clear();
  T_Logic ok = LOGIC_TRUE;
  p.Valid_First_Period(*from, ok);
  EXPECT_EQ(ok, LOGIC_FALSE);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0].ends_with(" الفترة أكبر من آخر فترة مفتوحة")) << shown[0];
}

// Leaving a code box of the range: an emptied to-code becomes the last code (the report would list
// nothing below an empty code), a typed one that names no code is refused.
TEST_P(Balance_Report_Forms_Test, AnEmptiedToCodeBecomesTheLastCode) {
  auto& q = Open<TQ_Balances>("Q_BALANCES", T_Language::LATIN);
  q.show();
  const auto leave_with = [&q](const char* id, const char* typed) {
    auto* c = q.Ctrl(id);
    ASSERT_NE(c->Edit_Ctrl(), nullptr);
    c->Edit_Ctrl()->set_focus();
    if (auto* edit = dynamic_cast<platform::Edit*>(c->Edit_Ctrl())) edit->select_all();
    platform::simulate_key(q, platform::vk::kDelete);
    platform::simulate_typing(q, typed);
    platform::simulate_key(q, platform::vk::kTab);
  };
  leave_with("TO_ID", "");
  EXPECT_EQ(Trim_Text(q.Ctrl("TO_ID")->AsText()), "5-01-001-0001");
  shown.clear();
  leave_with("TO_ID", "7");
  EXPECT_EQ(shown.size(), 1u);
  // Cost centres: an emptied from-code stays empty (every code from the first).
  Choose(q, "REP_TYPE", "CC");
  leave_with("FROM_ID", "");
  EXPECT_EQ(Trim_Text(q.Ctrl("FROM_ID")->AsText()), "");
}

// Criteria kept with Save Form Content come back as they were left: a code, an emptied to-code and
// an emptied date stay as saved (the empty boxes' shown zeros were stored and refused as a code when
// loaded back, and validating the empty to-code put the last code in), with no message.
TEST_P(Balance_Report_Forms_Test, SavedCriteriaComeBackAsTheyWereLeft) {
  auto& q = Open<TQ_Balances>("Q_BALANCES", T_Language::LATIN);
  host.on_form("TRep_Config_Caption", [](platform::Form& f) {
    auto& dialog = dynamic_cast<TRep_Config_Caption&>(f);
    dialog.Rep_Config_Caption_Ctrl->set_text("Level two");
    platform::simulate_click(*dialog.Accept_Btn);
    return f.modal_result();
  });
  const auto menu = [&q](const char* id) {
    o_form_popup_item* item = q.APopupMenu() ? q.APopupMenu()->Get_Menu_By_Name(id) : nullptr;
    ASSERT_NE(item, nullptr) << id;
    item->click();
  };
  Set(q, "FROM_ID", "2-01-000-0000");
  Set(q, "TO_ID", "");
  Set(q, "TO_DATE", "");
  Set(q, "REPORTTITLE_EDIT", "Level two");
  menu("SAVE_FORM_CONTENT");
  Set(q, "FROM_ID", "4-01-000-0000");
  Set(q, "TO_ID", "5-01-000-0000");
  Set(q, "TO_DATE", "2024-12-31");
  Set(q, "REPORTTITLE_EDIT", "Other");
  shown.clear();
  menu("LOAD_FORM_CONTENT");
  EXPECT_TRUE(shown.empty()) << shown.front();
  EXPECT_EQ(Trim_Text(q.Ctrl("FROM_ID")->AsText()), "2-01-000-0000");
  EXPECT_EQ(q.Ctrl("TO_ID")->Empty_Data(), LOGIC_TRUE);
  EXPECT_EQ(q.Ctrl("TO_DATE")->Empty_Data(), LOGIC_TRUE);
  EXPECT_EQ(q.Ctrl("REPORTTITLE_EDIT")->AsText(), "Level two");
}

TEST_P(Balance_Report_Forms_Test, CriteriaThatCannotMakeAReportSaySo) {
  auto& q = Open<TQ_Balances>("Q_BALANCES", T_Language::LATIN);
  Set(q, "TO_DATE", "");
  shown.clear();
  auto& ro = Fire<TR_BALANCES>(q);
  EXPECT_EQ(ro.Rows_Error(), INVALID_DATE);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(ro.Rows().empty());
}

TEST_P(Balance_Report_Forms_Test, SortingByBalanceTakesOffTheGroupingOnTheForm) {
  auto& q = Open<TQ_Balances>("Q_BALANCES", T_Language::LATIN);
  Set(q, "TO_ID", "9-99-999-9999");
  Set(q, "TO_DATE", "2025-12-31");
  Choose(q, "GRP_TYPE", "CC");
  auto* sort = dynamic_cast<O_CHECKBOX*>(q.Ctrl("SORT_BY_BALANCE"));
  ASSERT_NE(sort, nullptr);
  // On the box itself, at the reading edge.
  const auto tick = [sort] { platform::simulate_click(*sort->Check(), 8, sort->Check()->height() / 2); };
  tick();
  ASSERT_EQ(Trim_Text(sort->AsText()), "1");
  auto* grp = dynamic_cast<O_ComboBox*>(q.Ctrl("GRP_TYPE"));
  EXPECT_EQ(Trim_Text(grp->get_buffer_atext(grp->Selected_Item())), "");
  EXPECT_FALSE(grp->enabled());
  EXPECT_EQ(Trim_Text(q.Ctrl("NO_UPPER_LEVEL")->AsText()), "1");
  auto& ro = Fire<TR_BALANCES>(q);
  const auto closing = Numbers(ro.Get_Report(), ro.Data_Table()->Column("CLOSE_BALANCE"), T_Element_Parent::epColumnData);
  ASSERT_GE(closing.size(), 4u);
  EXPECT_TRUE(std::is_sorted(closing.begin(), closing.end()));
  // Unchecked: the controls come back, the grouping does not.
  tick();
  EXPECT_TRUE(grp->enabled());
  EXPECT_EQ(Trim_Text(grp->get_buffer_atext(grp->Selected_Item())), "");
}

TEST_P(Balance_Report_Forms_Test, DoubleClickOnAClosingBalanceOpensTheActivity) {
  auto& q = Open<TQ_Balances>("Q_BALANCES", T_Language::LATIN);
  Set(q, "FROM_ID", "1-01-001-0001");
  Set(q, "TO_ID", "1-01-001-0002");
  Set(q, "FROM_DATE", "2025-01-01");
  Set(q, "TO_DATE", "2025-06-30");
  auto& ro = Fire<TR_BALANCES>(q);
  O_CustomReport& report = ro.Get_Report();
  const auto cells = Cells(report, ro.Data_Table()->Column("CLOSE_BALANCE"), T_Element_Parent::epColumnData);
  ASSERT_EQ(cells.size(), 2u);
  // The activity is fired modally: what it was fired with is read while it shows.
  T_Activity_Criteria fired;
  std::vector<long double> balances;
  host.on_form("*", [&](platform::Form& form) {
    if (auto* activity = dynamic_cast<TR_Activity*>(&form)) {
      fired = activity->Criteria();
      balances = Numbers(activity->Get_Report(), activity->Data_Table()->Column("BALANCE"), T_Element_Parent::epColumnFooter);
    }
    return 0;
  });
  O_DrawReport& view = *ro.View();
  ro.show();
  const platform::Rect cell = cells.back()->AdjustedRect(view.HScroll(), view.VScroll());
  ASSERT_EQ(view.Element_At(cell.left + 2, cell.top + 2), cells.back());
  platform::simulate_double_click(view, cell.left + 2, cell.top + 2);
  EXPECT_EQ(fired.From_Id, "1-01-001-0002");
  EXPECT_EQ(fired.To_Id, "1-01-001-0002");
  EXPECT_EQ(fired.From_Date, "2024-01-01");
  EXPECT_EQ(fired.To_Date, "2025-06-30");
  EXPECT_FALSE(fired.Include_Open_Balance);
  // The activity's lines add up to the balance clicked.
  ASSERT_EQ(balances.size(), 1u);
  EXPECT_EQ(balances[0], cells.back()->Arabic_Value.AsNum());
}

// A revenue account's opening balance counts its fiscal year only: the listing its double click opens
// starts at the year's start and adds up to the figure clicked.
TEST_P(Balance_Report_Forms_Test, TheOpeningBalanceOfARevenueAccountDrillsIntoItsYear) {
  auto& q = Open<TQ_Balances>("Q_BALANCES", T_Language::LATIN);
  Set(q, "FROM_ID", "4-01-001-0001");
  Set(q, "TO_ID", "4-01-001-0001");
  Set(q, "FROM_DATE", "2025-04-01");
  Set(q, "TO_DATE", "2025-12-31");
  auto& ro = Fire<TR_BALANCES>(q);
  O_CustomReport& report = ro.Get_Report();
  const auto cells = Cells(report, ro.Data_Table()->Column("OPEN_BALANCE"), T_Element_Parent::epColumnData);
  ASSERT_EQ(cells.size(), 1u);
  ASSERT_NE(cells[0]->Arabic_Value.AsNum(), 0);
  T_Activity_Criteria fired;
  std::vector<long double> balances;
  host.on_form("*", [&](platform::Form& form) {
    if (auto* activity = dynamic_cast<TR_Activity*>(&form)) {
      fired = activity->Criteria();
      balances = Numbers(activity->Get_Report(), activity->Data_Table()->Column("BALANCE"), T_Element_Parent::epColumnFooter);
    }
    return 0;
  });
  O_DrawReport& view = *ro.View();
  ro.show();
  const platform::Rect cell = cells[0]->AdjustedRect(view.HScroll(), view.VScroll());
  ASSERT_EQ(view.Element_At(cell.left + 2, cell.top + 2), cells[0]);
  platform::simulate_double_click(view, cell.left + 2, cell.top + 2);
  EXPECT_EQ(fired.From_Date, "2025-01-01");
  EXPECT_EQ(fired.To_Date, "2025-03-31");
  ASSERT_EQ(balances.size(), 1u);
  EXPECT_EQ(balances[0], cells[0]->Arabic_Value.AsNum());
  delete &q;
}

// A cost centre's opening and closing balances mix balance-sheet lines (counted from the start) and
// revenue and expense lines (counted from the from date's fiscal year): the listing a double click
// opens keeps just those lines, and adds up to the figure clicked.
TEST_P(Balance_Report_Forms_Test, ACostCentresOpeningAndClosingBalancesDrillIntoTheLinesTheyCount) {
  // The closed year's sale on CC2: the cash counts in CC2's opening balance of 2025, the revenue
  // does not (and CC1 keeps the cash paid for its 2024 expense, not the expense).
  Sql("Update &TRANSACTION_TBL Set CC_ID = \"CC2\" Where TRANS_NO = \"" + v_posted_2024 + "\"");
  auto& q = Open<TQ_Balances>("Q_BALANCES", T_Language::LATIN);
  Choose(q, "REP_TYPE", "CC");
  Set(q, "FROM_ID", "CC1");
  Set(q, "TO_ID", "CC2");
  Set(q, "FROM_DATE", "2025-04-01");
  Set(q, "TO_DATE", "2025-12-31");
  auto& ro = Fire<TR_BALANCES>(q);
  O_CustomReport& report = ro.Get_Report();
  std::vector<long double> balances;
  host.on_form("*", [&](platform::Form& form) {
    if (auto* activity = dynamic_cast<TR_Activity*>(&form))
      balances = Numbers(activity->Get_Report(), activity->Data_Table()->Column("BALANCE"), T_Element_Parent::epColumnFooter);
    return 0;
  });
  int non_zero = 0;
  for (const auto& [id, kind] : {std::pair{"OPEN_BALANCE", T_Balance_Column::bcOpen}, {"CLOSE_BALANCE", T_Balance_Column::bcClose}}) {
    const auto cells = Cells(report, ro.Data_Table()->Column(id), T_Element_Parent::epColumnData);
    ASSERT_EQ(cells.size(), 2u) << id;
    for (const O_Element* cell : cells) {
      balances.clear();
      ro.Drill_Down(*cell, kind);
      const long double clicked = cell->Arabic_Value.AsNum();
      non_zero += clicked != 0;
      ASSERT_LE(balances.size(), 1u) << id;
      EXPECT_EQ(balances.empty() ? 0 : balances[0], clicked) << id;
    }
  }
  EXPECT_GT(non_zero, 0);
  delete &q;
}

TEST_P(Balance_Report_Forms_Test, TheDrillDownOfACostCentreOpensItsActivity) {
  auto& q = Open<TQ_Balances>("Q_BALANCES", T_Language::LATIN);
  Choose(q, "REP_TYPE", "CC");
  Set(q, "FROM_ID", "CC1");
  Set(q, "TO_ID", "CC2");
  Set(q, "FROM_DATE", "2025-01-01");
  Set(q, "TO_DATE", "2025-12-31");
  auto& ro = Fire<TR_BALANCES>(q);
  O_CustomReport& report = ro.Get_Report();
  EXPECT_EQ(Texts(report, ro.Data_Table()->Column("ID_COL"), T_Element_Parent::epColumnData),
            (std::vector<std::string>{"CC1", "CC2"}));
  const auto cells = Cells(report, ro.Data_Table()->Column("TRANS_BALANCE"), T_Element_Parent::epColumnData);
  ASSERT_EQ(cells.size(), 2u);
  T_Activity_Criteria fired;
  host.on_form("*", [&](platform::Form& form) {
    if (auto* activity = dynamic_cast<TR_Activity*>(&form)) fired = activity->Criteria();
    return 0;
  });
  ro.Drill_Down(*cells.back(), T_Balance_Column::bcTrans);
  EXPECT_EQ(fired.Rep_Type, "CC");
  EXPECT_EQ(fired.From_Id, "CC2");
  EXPECT_EQ(fired.To_Id, "CC2");
  EXPECT_EQ(fired.From_Date, "2025-01-01");
  EXPECT_EQ(fired.To_Date, "2025-12-31");
}

TEST_P(Balance_Report_Forms_Test, MonthlyReportOfThreeMonthSlotsToAWorkbook) {
  auto& q = Open<TQ_Monthly>("Q_MONTHLY", T_Language::LATIN);
  auto* month = dynamic_cast<O_Month_EDIT*>(q.Ctrl("FROM_MONTH"));
  ASSERT_NE(month, nullptr);
  month->AsDate("2025-01-01");
  Set(q, "NO_OF_PERIODS", "4");
  Set(q, "PERIOD_LEN", "3");
  q.Compute_Dates();
  EXPECT_EQ(Trim_Text(q.Ctrl("FROM_DATE")->AsText()), "2025-01-01");
  EXPECT_EQ(Trim_Text(q.Ctrl("TO_DATE")->AsText()), "2025-12-31");
  Set(q, "TO_ID", "9-99-999-9999");
  Choose(q, "BALANCE_OR_TRANS", "0");  // movement
  auto& ro = Fire<TR_Monthly>(q);
  ASSERT_EQ(ro.Rows_Error(), 0);
  O_CustomReport& report = ro.Get_Report();
  o_rep_table& t = *ro.Data_Table();
  EXPECT_EQ(t.Column("PERIOD_1")->Caption.LText(), "01-2025- -03-2025");
  EXPECT_EQ(t.Column("PERIOD_4")->Caption.LText(), "10-2025- -12-2025");
  EXPECT_EQ(t.Column("PERIOD_5")->IS_Visible(), LOGIC_FALSE);
  EXPECT_EQ(t.Column("TOTAL")->IS_Visible(), LOGIC_TRUE);
  // Slot 1 of the cash account: the unposted 250 of January, not the void 999 of April.
  const auto ids = Texts(report, t.Column("ACC_ID"), T_Element_Parent::epColumnData);
  const auto slot1 = Numbers(report, t.Column("PERIOD_1"), T_Element_Parent::epColumnData);
  ASSERT_EQ(ids.size(), slot1.size());
  ASSERT_FALSE(ids.empty());
  EXPECT_EQ(ids[0], "1-01-001-0001");
  EXPECT_EQ(slot1[0], 250);
  // The total column's report total is the year's net movement (zero: every voucher balances).
  const T_Trans_Balance year = Plain_Sum("", "2025-01-01", "2025-01-01", "2025-12-31", false);
  EXPECT_EQ(Numbers(report, t.Column("TOTAL"), T_Element_Parent::epColumnFooter), (std::vector<long double>{year.Balance}));
  long double debit_slots = 0;
  for (const std::string& id : ids)
    debit_slots += Plain_Sum(id, "2025-01-01", "2025-01-01", "2025-03-31", false).Balance;
  EXPECT_EQ(Numbers(report, t.Column("PERIOD_1"), T_Element_Parent::epColumnFooter), (std::vector<long double>{debit_slots}));

  // The workbook, read back.
  if (std::system("/usr/bin/python3 -c 'import openpyxl' 2>/dev/null") != 0) GTEST_SKIP() << "python3-openpyxl missing";
  const std::string base = zyl::testing::Test_Output_Folder() + "/monthly_" + (maria() ? "mariadb" : "sqlite");
  ASSERT_EQ(ro.Direct_Export_Excel(base + ".xlsx"), 0);
  std::ofstream(base + ".py") << "import openpyxl,sys\n"
                                 "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
                                 "for row in ws.iter_rows(values_only=True):\n"
                                 "  print('|'.join('' if v is None else str(v) for v in row))\n";
  ASSERT_EQ(std::system(("/usr/bin/python3 '" + base + ".py' '" + base + ".xlsx' > '" + base + ".txt'").c_str()), 0);
  std::ifstream read(base + ".txt");
  const std::string cells((std::istreambuf_iterator<char>(read)), std::istreambuf_iterator<char>());
  EXPECT_NE(cells.find("01-2025- -03-2025"), std::string::npos) << cells;
  EXPECT_NE(cells.find("1-01-001-0001"), std::string::npos) << cells;
  EXPECT_NE(cells.find("250"), std::string::npos) << cells;
}

TEST_P(Balance_Report_Forms_Test, PeriodsSummaryRowsPerCodeAndPeriod) {
  auto& q = Open<TQ_Periods>("Q_PERIODS", T_Language::LATIN);
  Set(q, "FROM_ID", "1-01-001-0001");
  Set(q, "TO_ID", "1-01-001-0001");
  Choose(q, "FROM_PERIOD", "013");
  Choose(q, "TO_PERIOD", "016");
  EXPECT_EQ(Trim_Text(q.Ctrl("FROM_DATE")->AsText()), "2025-01-01");
  EXPECT_EQ(Trim_Text(q.Ctrl("TO_DATE")->AsText()), "2025-04-30");
  auto& ro = Fire<TR_Periods>(q);
  ASSERT_EQ(ro.Rows_Error(), 0);
  O_CustomReport& report = ro.Get_Report();
  o_rep_table& t = *ro.Data_Table();
  // Cash opens 2025 with 100 (2024's voucher); January's 250; April's void 999 never.
  EXPECT_EQ(Numbers(report, t.Column("OPEN_BAL_DEBIT"), T_Element_Parent::epColumnData),
            (std::vector<long double>{100, 350, 350, 350}));
  EXPECT_EQ(Numbers(report, t.Column("TRANS_BAL_DEBIT"), T_Element_Parent::epColumnData),
            (std::vector<long double>{250, 0, 0, 0}));
  EXPECT_EQ(Numbers(report, t.Column("CLOSE_BAL_DEBIT"), T_Element_Parent::epColumnData),
            (std::vector<long double>{350, 350, 350, 350}));
  EXPECT_EQ(Texts(report, t.Column("PERIOD_START_DATE"), T_Element_Parent::epColumnData).front(), "2025-01-01");
  const auto headers = Headers(report, t.Get_Group_By_Id("ACC_GRP"), true);
  ASSERT_EQ(headers.size(), 1u);
  EXPECT_EQ(headers[0].rfind("1-01-001-0001 ", 0), 0u) << headers[0];
  EXPECT_EQ(Numbers(report, t.Column("TRANS_BAL_DEBIT"), T_Element_Parent::epColumnFooter),
            (std::vector<long double>{Plain_Sum("1-01-001-0001", "2025-01-01", "2025-01-01", "2025-04-30", false).Debit}));
}

// The toolbar's Report Filter opens the extra-object condition dialog over the lines' dictionaries; a
// condition on the cost centre narrows the balances, the monthly and the periods reports to that
// cost centre's lines, its value bound (a quote in it is part of the value).
TEST_P(Balance_Report_Forms_Test, TheReportFilterNarrowsTheFiguresToItsCostCentre) {
  T_Strings offered;
  std::string op, value;
  host.on_form("TQ_EXTRA_QUERY_DATA", [&](platform::Form& form) {
    auto* d = dynamic_cast<TQ_Extra_Query_Data*>(&form);
    if (d == nullptr) return 1;
    offered.clear();
    for (int i = 0; i < d->Combo("DICT")->Items_Count(); ++i)
      offered.push_back(Trim_Text(d->Combo("DICT")->get_buffer_atext(i)));
    testing::Extra_Query_Click(*d, "Clear_Btn");
    testing::Extra_Query_Add(*d, "CC", op, value);
    return 1;
  });
  const auto filter = [&](TQ_Dimension_Form& q, const std::string& oper, const std::string& text) {
    op = oper;
    value = text;
    O_Bar_Btn* button = q.Panel()->Button("SYS_BTN_EXTRA_OBJ_FILTER");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->visible());
    platform::simulate_click(*button);
  };
  const std::string cc1 = "T.CC_ID = \"CC1\"";
  {
    auto& q = Open<TQ_Balances>("Q_BALANCES", T_Language::LATIN);
    Set(q, "TO_ID", "9-99-999-9999");
    Set(q, "TO_DATE", "2025-12-31");
    filter(q, "=", "CC1");
    EXPECT_EQ(offered, (T_Strings{"ACC", "CC", "PRJ", "ID", "CURR", "JVR_TYPE"}));
    auto& ro = Fire<TR_BALANCES>(q);
    ASSERT_EQ(ro.Rows_Error(), 0);
    o_rep_table& t = *ro.Data_Table();
    const long double closing = Plain_Sum("", "0000-00-00", "2025-01-01", "2025-12-31", false, cc1).Balance;
    const long double debit = Plain_Sum("", "2025-01-01", "2025-01-01", "2025-12-31", false, cc1).Debit;
    EXPECT_NE(debit, Plain_Sum("", "2025-01-01", "2025-01-01", "2025-12-31", false).Debit);
    EXPECT_EQ(Numbers(ro.Get_Report(), t.Column("CLOSE_BALANCE"), T_Element_Parent::epColumnFooter),
              (std::vector<long double>{closing}));
    EXPECT_EQ(Numbers(ro.Get_Report(), t.Column("TRANS_DEBIT"), T_Element_Parent::epColumnFooter),
              (std::vector<long double>{debit}));
    // Written into the statement the quote would end the value and match every line; bound, it
    // matches no cost centre.
    filter(q, "Like", "CC1\" Or \"1\" = \"1");
    auto& none = Fire<TR_BALANCES>(q);
    EXPECT_EQ(none.Rows_Error(), 0);
    EXPECT_TRUE(Numbers(none.Get_Report(), none.Data_Table()->Column("CLOSE_BALANCE"), T_Element_Parent::epColumnData)
                    .empty());
    delete &q;
  }
  {
    auto& q = Open<TQ_Monthly>("Q_MONTHLY", T_Language::LATIN);
    q.show();
    dynamic_cast<O_Month_EDIT*>(q.Ctrl("FROM_MONTH"))->AsDate("2025-01-01");
    q.Compute_Dates();
    Set(q, "TO_ID", "4-99-999-9999");
    Choose(q, "BALANCE_OR_TRANS", "0");
    filter(q, "=", "CC1");
    auto& ro = Fire<TR_Monthly>(q);
    ASSERT_EQ(ro.Rows_Error(), 0);
    const auto codes = Texts(ro.Get_Report(), ro.Data_Table()->Column("ACC_ID"), T_Element_Parent::epColumnData);
    const auto totals = Numbers(ro.Get_Report(), ro.Data_Table()->Column("TOTAL"), T_Element_Parent::epColumnData);
    ASSERT_EQ(codes.size(), totals.size());
    ASSERT_FALSE(codes.empty());
    for (std::size_t i = 0; i < codes.size(); ++i)
      EXPECT_EQ(totals[i], Plain_Sum(codes[i], "2025-01-01", "2025-01-01", "2025-12-31", false, cc1).Balance) << codes[i];
    delete &q;
  }
  {
    auto& q = Open<TQ_Periods>("Q_PERIODS", T_Language::LATIN);
    Set(q, "FROM_ID", "1-00-000-0000");
    Set(q, "TO_ID", "9-99-999-9999");
    Choose(q, "FROM_PERIOD", "013");
    Choose(q, "TO_PERIOD", "016");
    filter(q, "=", "CC1");
    auto& ro = Fire<TR_Periods>(q);
    ASSERT_EQ(ro.Rows_Error(), 0);
    EXPECT_EQ(Numbers(ro.Get_Report(), ro.Data_Table()->Column("TRANS_BAL_DEBIT"), T_Element_Parent::epColumnFooter),
              (std::vector<long double>{Plain_Sum("", "2025-01-01", "2025-01-01", "2025-04-30", false, cc1).Debit}));
    delete &q;
  }
}

// Every ledger criteria form with a date range refuses a from-date after its to-date, naming both
// dates in the form's language, and fires nothing (the balances and analysis reports exchanged them).
TEST_P(Balance_Report_Forms_Test, AReversedDateRangeIsRefusedOnEveryCriteriaForm) {
  for (const char* id : {"Q_BALANCES", "Q_PERIODS", "Q_ACTIVITY", "Q_GL_BALANCE_ANALYSIS", "Q_GL_DATA_PERIODS",
                         "Q_GL_ANALYSIS", "Q_GL_SUMMARY", "Q_JVR_TRANS"})
    for (const T_Language language : {T_Language::LATIN, T_Language::ARABIC}) {
      auto& q = Open<O_RQForm>(id, language);
      for (const auto& [ctrl, date] : {std::pair{"FROM_DATE", "2025-06-30"}, {"TO_DATE", "2025-01-01"}}) {
        auto* c = dynamic_cast<O_Control*>(q.Get_Control(ctrl));
        ASSERT_NE(c, nullptr) << id << " " << ctrl;
        c->AsText(date);
      }
      shown.clear();
      platform::simulate_key(q, platform::vk::f(4));
      ASSERT_EQ(shown.size(), 1u) << id;
      EXPECT_NE(shown[0].find("2025-06-30"), std::string::npos) << id << ": " << shown[0];
      EXPECT_NE(shown[0].find("2025-01-01"), std::string::npos) << id << ": " << shown[0];
      EXPECT_NE(shown[0].find(language == T_Language::ARABIC ? "بعد تاريخ النهاية" : "is after the to date"),
                std::string::npos)
          << id << ": " << shown[0];
      EXPECT_TRUE(q.ROForm() == nullptr || q.ROForm()->Get_Report().PageCount() == 0) << id;
      delete &q;
    }
}

// The periods summary's and the voucher printing's criteria forms show the sample picture of their
// report under the criteria, across the form, with the report's column titles in the form's language.
TEST_P(Balance_Report_Forms_Test, TheCriteriaFormsShowTheirReportsSamplePicture) {
  const struct {
    const char* id;
    const char* first_title;
    int columns;
    std::size_t labels;  // the page header's labels over the table
  } forms[] = {{"Q_PERIODS", "Start Period", 8, 0}, {"Q_JVR_TRANS", "Acc. Id.", 8, 6}, {"PRJ_LIST_FORM", "Id. Code", 3, 0}};
  for (const auto& [id, first_title, columns, labels] : forms)
    for (const T_Language language : {T_Language::LATIN, T_Language::ARABIC}) {
      auto& q = Open<O_RQForm>(id, language);
      q.show();
      platform::Application::instance().process_messages();
      auto* image = dynamic_cast<O_Report_Image*>(q.find_component("O_Report_Image1"));
      ASSERT_NE(image, nullptr) << id;
      EXPECT_TRUE(image->visible()) << id;
      EXPECT_EQ(image->Cols_LText().front(), first_title) << id;
      EXPECT_EQ(image->Column_Count(), columns) << id;
      EXPECT_EQ(image->Header_Labels().size(), labels) << id;
      if (labels > 0) {
        EXPECT_EQ(image->Header_Labels().front().second, "Journal No :");
        EXPECT_GE(image->Table_Top(), static_cast<int>(labels / 2) * O_Custom_Report_Image::kLabel_Height);
      }
      // Under every other control, and whole inside the form.
      const platform::Rect at = image->bounds_rect();
      EXPECT_LE(at.bottom, q.client_height()) << id;
      EXPECT_LE(at.right, q.client_width()) << id;
      for (int i = 0; i < q.control_count(); ++i) {
        const platform::Control* c = q.control(i);
        if (c == image || !c->visible() || dynamic_cast<const O_Basic_ToolBar*>(c) != nullptr) continue;
        EXPECT_LE(c->bounds_rect().top, at.top) << id << " " << c->name();
      }
      platform::Bitmap shot;
      ASSERT_TRUE(platform::render_control(q, shot));
      EXPECT_TRUE(shot.save_to_file(zyl::testing::Test_Output_Folder() + "/" + id + "_sample_" +
                                    (language == T_Language::LATIN ? "english" : "arabic") + ".png"));
      delete &q;
    }
}

// The balances, monthly and periods forms name the codes of their range beside them, as the account
// activity does: a typed code is named once accepted, and the form's language switch (its own
// button) names them in the other language; the title proposed follows the switch too.
TEST_P(Balance_Report_Forms_Test, TheRangesCodesAreNamedBesideThemInTheFormsLanguage) {
  for (const char* id : {"Q_BALANCES", "Q_MONTHLY", "Q_PERIODS"}) {
    SCOPED_TRACE(id);
    auto& q = Open<TQ_Dimension_Form>(id, T_Language::LATIN);
    q.show();
    platform::Application::instance().process_messages();
    ASSERT_NE(q.Ctrl("FROM_ID_NAME"), nullptr);
    ASSERT_NE(q.Ctrl("TO_ID_NAME"), nullptr);
    q.Ctrl("FROM_ID")->Edit_Ctrl()->set_focus();
    platform::simulate_key(q, 'A', platform::ShiftState(platform::Shift::ssCtrl));
    platform::simulate_typing(q, "1-01-001-0001");
    platform::simulate_key(q, platform::vk::kTab);
    platform::Application::instance().process_messages();
    EXPECT_EQ(Trim_Text(q.Ctrl("FROM_ID")->AsText()), "1-01-001-0001");
    EXPECT_EQ(Trim_Text(q.Ctrl("FROM_ID_NAME")->AsText()), "Account 1-01-001-0001");
    const std::string to_code = Trim_Text(q.Ctrl("TO_ID")->AsText());
    ASSERT_FALSE(to_code.empty());
    const std::string to_latin = Trim_Text(q.Ctrl("TO_ID_NAME")->AsText());
    EXPECT_FALSE(to_latin.empty());
    const std::string title_latin = Trim_Text(q.Ctrl("REPORTTITLE_EDIT")->AsText());
    platform::simulate_click(*q.Panel()->Button("SYS_BTN_LANGUAGE_TOGGLE"));
    platform::Application::instance().process_messages();
    ASSERT_EQ(q.Language(), T_Language::ARABIC);
    EXPECT_EQ(Trim_Text(q.Ctrl("FROM_ID_NAME")->AsText()), "حساب 1-01-001-0001");
    EXPECT_NE(Trim_Text(q.Ctrl("TO_ID_NAME")->AsText()), to_latin);
    EXPECT_NE(Trim_Text(q.Ctrl("REPORTTITLE_EDIT")->AsText()), title_latin);
    platform::Bitmap shot;
    ASSERT_TRUE(platform::render_control(q, shot));
    EXPECT_TRUE(shot.save_to_file(zyl::testing::Test_Output_Folder() + "/" + id + "_names_arabic.png"));
    // A title the user typed is kept through the switch.
    q.Ctrl("REPORTTITLE_EDIT")->AsText("My own title");
    platform::simulate_click(*q.Panel()->Button("SYS_BTN_LANGUAGE_TOGGLE"));
    EXPECT_EQ(Trim_Text(q.Ctrl("REPORTTITLE_EDIT")->AsText()), "My own title");
    EXPECT_EQ(Trim_Text(q.Ctrl("FROM_ID_NAME")->AsText()), "Account 1-01-001-0001");
    ASSERT_TRUE(platform::render_control(q, shot));
    EXPECT_TRUE(shot.save_to_file(zyl::testing::Test_Output_Folder() + "/" + id + "_names_english.png"));
    delete &q;
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, Balance_Report_Forms_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger::ZYL_TEST_FILE
