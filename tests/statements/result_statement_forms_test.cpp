// The operational, trading and profit-and-loss statements and the T-form balance sheet as a user
// takes them, on every engine: the menu item's form opened, the periods (or the month) typed,
// Display (F4); the printed rows read back with the statements' ledger's figures, in both languages,
// and each statement to PDF (its text holding every printed figure). A criterion that cannot make
// the statement is refused with its message and fires nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "controls/combo_box.h"
#include "controls/custom_buttons.h"
#include "controls/date_combo.h"
#include "controls/list_box.h"
#include "database/records.h"
#include "forms/toolbars.h"
#include "foundation/dates.h"
#include "ledger_reports/criteria_controls.h"
#include "dictionary/menus.h"
#include "dictionary/modules.h"
#include "platform/ui/application.h"
#include "platform/ui/graphics.h"
#include "shell/gl_menu.h"
#include "statement_road.h"
#include "statements/expected_cash.h"
#include "statements/object_statement_forms.h"
#include "statements/summary_statement.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

class Result_Statement_Test : public Statement_Road {
 protected:
  // The form the GL menu's item opens.
  static std::string Menu_Form(const std::string& item_id) {
    TDLLModule gl("GL");
    Declare_GL_Menu(gl);
    auto* menu = dynamic_cast<O_ZYLMenu*>(gl.Get_Menu_By_id("GL"));
    std::string form;
    const std::function<void(const O_ZYLMenuItem&)> walk = [&](const O_ZYLMenuItem& item) {
      for (int i = 0; i < item.Count(); ++i) {
        if (item.Get_Item(i)->Def.Id == item_id) form = item.Get_Item(i)->Def.Form_id;
        walk(*item.Get_Item(i));
      }
    };
    if (menu != nullptr) walk(menu->Items);
    EXPECT_FALSE(form.empty()) << item_id;
    return form;
  }
  template <typename Q>
  Q& Open_From_Menu(const std::string& item_id, T_Language language) {
    return Open<Q>(Menu_Form(item_id).c_str(), language);
  }
  void Png(platform::WinControl& f, const std::string& name) {
    platform::Application::instance().process_messages();
    platform::Bitmap png;
    ASSERT_TRUE(platform::render_control(f, png));
    png.save_to_file(zyl::testing::Test_Output_Folder() + "/" + name + "_" + (maria() ? "mariadb" : "sqlite") + ".png");
  }
  // The half-two cells of the T-form's rows: (Latin name, figure), in print order.
  static std::vector<std::pair<std::string, long double>> Right_Rows(TR_Statement& ro) {
    O_CustomReport& r = ro.Get_Report();
    const auto names = testing::Column_Cells(r, ro.Data_Table()->Column("ACCOUNT_NAME_2"), T_Element_Parent::epColumnData);
    const auto figures = testing::Column_Cells(r, ro.Data_Table()->Column("BALANCE_2"), T_Element_Parent::epColumnData);
    std::vector<std::pair<std::string, long double>> rows;
    for (std::size_t i = 0; i < names.size() && i < figures.size(); ++i)
      rows.emplace_back(names[i]->Latin_Value().AsText(), figures[i]->Arabic_Value.AsNum());
    return rows;
  }
  // The PDF's lines as the reader lays them out, each line's words joined by one space (the
  // direction marks the reader wraps a right-to-left page's codes and figures in part words too).
  static std::vector<std::string> Printed_Lines(const std::string& pdf) {
    std::istringstream printed(test_print::Output_Of(
        "pdftotext -layout '" + pdf +
        "' - | /usr/bin/python3 -c \"import sys,re,unicodedata; sys.stdout.write(re.sub(r'[\\u200e\\u200f\\u202a-\\u202e\\u2066-\\u2069]', ' ', "
        "unicodedata.normalize('NFKC', sys.stdin.read())))\""));
    std::vector<std::string> lines;
    for (std::string line; std::getline(printed, line);) {
      std::istringstream words(line);
      std::string joined, word;
      while (words >> word) joined += (joined.empty() ? "" : " ") + word;
      if (!joined.empty()) lines.push_back(joined);
    }
    return lines;
  }
  static std::string Pdf_Of(const std::string& name, bool maria) {
    return zyl::testing::Test_Output_Folder() + "/" + name + "_" + (maria ? "mariadb" : "sqlite") + ".pdf";
  }
};

using T_Rows = std::vector<std::pair<std::string, long double>>;

TEST_P(Result_Statement_Test, TheFamilyFromItsMenuItemsToScreenAndPdfInBothLanguages) {
  for (const T_Language language : {T_Language::LATIN, T_Language::ARABIC}) {
    const std::string lang = language == T_Language::LATIN ? "english" : "arabic";
    SCOPED_TRACE(lang);
    {
      // Profit and loss, January to June, posted vouchers only: the activity's result first
      // (sales 5,000 - wages 1,500), then the non-activity accounts, the net profit last.
      auto& q = Open_From_Menu<TProfit_And_Losses_Query>("Q_GL_Profit_Losses_Statement", language);
      Png(q, "profit_and_losses_criteria_" + lang);
      EXPECT_EQ(q.Text("FROM_PERIOD"), "001");
      Key_In(q, "FROM_PERIOD", "1");
      Key_In(q, "TO_PERIOD", "6");
      EXPECT_EQ(q.Text("FROM_PERIOD"), "001");
      EXPECT_EQ(q.Text("TO_DATE"), "2024-06-30");
      EXPECT_EQ(q.Ctrl("BUDGET_COMPARE"), nullptr);
      auto* ro = Fire<TProfit_And_Losses_Report>(q);
      ASSERT_NE(ro, nullptr);
      ASSERT_EQ(ro->Statement_Error(), 0);
      const T_Rows expected = {{"Total  Profit(Losses) ", 3500},
                               {"Other income", 100},
                               {"Total Of revenue", 100},
                               {"Interest", 200},
                               {"Total Of Expenses", 200},
                               {" Net  Profit(Losses) ", 3400}};
      EXPECT_EQ(Rows(*ro, "TRANS_BALANCE_1"), expected);
      EXPECT_EQ(Figure(*ro, "CLOSE_BALANCE_1", " Net  Profit(Losses) "), 3400);
      To_Pdf(*ro, "profit_and_losses_" + lang);
      // With the voucher not posted yet (wages 700 more).
      Type(q, "INCLUDE_NON_POSTED", "1");
      ro = Fire<TProfit_And_Losses_Report>(q);
      EXPECT_EQ(Figure(*ro, "TRANS_BALANCE_1", "Total  Profit(Losses) "), 2800);
      EXPECT_EQ(Figure(*ro, "TRANS_BALANCE_1", " Net  Profit(Losses) "), 2700);
      delete &q;
    }
    {
      // The combined statement: only the activity's accounts; the opening from the year's start.
      auto& q = Open_From_Menu<TOperational_Trading_Statement>("Q_GL_OPER_TRADING_STATEMENT", language);
      Png(q, "operational_trading_criteria_" + lang);
      Key_In(q, "FROM_PERIOD", "4");
      Key_In(q, "TO_PERIOD", "6");
      Type(q, "INCLUDE_TRANS_DEBIT_CREDIT", "1");
      auto* ro = Fire<TOperational_Trading_Report>(q);
      ASSERT_NE(ro, nullptr);
      ASSERT_EQ(ro->Statement_Error(), 0);
      const T_Rows opening = {{"Sales", 5000}, {"Total Of revenue", 5000}, {"Wages", 0},
                              {"Total Of Expenses", 0}, {"Total  Profit(Losses) ", 5000}};
      EXPECT_EQ(Rows(*ro, "OPEN_BALANCE_1"), opening);
      const T_Rows movement = {{"Sales", 0}, {"Total Of revenue", 0}, {"Wages", 1500},
                               {"Total Of Expenses", 1500}, {"Total  Profit(Losses) ", -1500}};
      EXPECT_EQ(Rows(*ro, "TRANS_BALANCE_1"), movement);
      EXPECT_EQ(Figure(*ro, "CLOSE_BALANCE_1", "Total  Profit(Losses) "), 3500);
      EXPECT_EQ(Figure(*ro, "TRANS_DEBIT_1", "Wages"), 1500);
      EXPECT_EQ(ro->Data_Table()->Column("TRANS_DEBIT_1")->IS_Visible(), LOGIC_TRUE);
      EXPECT_NE(ro->Data_Table()->Column("BUDGET")->IS_Visible(), LOGIC_TRUE);
      To_Pdf(*ro, "operational_trading_" + lang);
      // From March: the sales' credit of 5,000 is a credit of 5,000 (the revenue's balance is turned
      // round, its debit and credit are not), on its row and on the profit line.
      Key_In(q, "FROM_PERIOD", "3");
      ro = Fire<TOperational_Trading_Report>(q);
      ASSERT_NE(ro, nullptr);
      EXPECT_EQ(Figure(*ro, "TRANS_CREDIT_1", "Sales"), 5000);
      EXPECT_EQ(Figure(*ro, "TRANS_BALANCE_1", "Sales"), 5000);
      EXPECT_EQ(Figure(*ro, "TRANS_CREDIT_1", "Total Of revenue"), 5000);
      EXPECT_EQ(Figure(*ro, "TRANS_DEBIT_1", "Total  Profit(Losses) "), 1500);
      EXPECT_EQ(Figure(*ro, "TRANS_CREDIT_1", "Total  Profit(Losses) "), 5000);
      EXPECT_EQ(Figure(*ro, "TRANS_BALANCE_1", "Total  Profit(Losses) "), 3500);
      To_Pdf(*ro, "operational_trading_march_" + lang);
      delete &q;
    }
    {
      auto& q = Open_From_Menu<TOperational_Trading_Statement>("Q_GL_OPERATIONAL_STATEMENT", language);
      EXPECT_EQ(q.Member(), T_Result_Member::rmOperational);
      // Titled as the statement of the operational accounts, on the form and on the page.
      const std::string title = language == T_Language::LATIN ? "Operational Statement" : "قائمة التشغيل";
      EXPECT_EQ(Trim_Text(q.Text("REPORTTITLE_EDIT")), title);
      Key_In(q, "TO_PERIOD", "6");
      auto* ro = Fire<TOperational_Report>(q);
      ASSERT_NE(ro, nullptr);
      EXPECT_EQ(Figure(*ro, "CLOSE_BALANCE_1", "Total  Profit(Losses) "), 3500);
      To_Pdf(*ro, "operational_" + lang);
      const std::string letters = test_print::Pdf_Letters(zyl::testing::Test_Output_Folder() + "/operational_" + lang + "_" +
                                                          (maria() ? "mariadb" : "sqlite") + ".pdf");
      EXPECT_NE(letters.find(test_print::Letters_Of(title)), std::string::npos) << letters;
      EXPECT_EQ(letters.find(test_print::Letters_Of(language == T_Language::LATIN ? "Operational / Trading" : "التشغيل و المتاجرة")),
                std::string::npos);
      delete &q;
    }
    {
      // No account of the trading class: no rows, a profit of nothing.
      auto& q = Open_From_Menu<TOperational_Trading_Statement>("Q_GL_Trading_Statement", language);
      EXPECT_EQ(q.Member(), T_Result_Member::rmTrading);
      auto* ro = Fire<TTrading_Report>(q);
      ASSERT_NE(ro, nullptr);
      const T_Rows expected = {{"Total  Profit(Losses) ", 0}};
      EXPECT_EQ(Rows(*ro, "CLOSE_BALANCE_1"), expected);
      delete &q;
    }
  }
  EXPECT_TRUE(shown.empty()) << shown.front();
}

// Cost centres kept with their full names only (no short names): the range's codes are named beside
// them on the criteria form and in the statement's heading, in both languages.
TEST_P(Result_Statement_Test, TheDimensionRangeIsNamedByFullNamesWhenShortNamesAreEmpty) {
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &CC_TABLE Set ANAME = ASHORT, LNAME = LSHORT"}), 0);
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &CC_TABLE Set ASHORT = \"\", LSHORT = \"\""}), 0);
  for (const T_Language language : {T_Language::LATIN, T_Language::ARABIC}) {
    const bool latin = language == T_Language::LATIN;
    const std::string lang = latin ? "english" : "arabic";
    SCOPED_TRACE(lang);
    auto& q = Open_From_Menu<TOperational_Trading_Statement>("Q_GL_OPERATIONAL_STATEMENT", language);
    auto* dims = dynamic_cast<O_ComboBox*>(q.Ctrl("REP_TYPE"));
    ASSERT_NE(dims, nullptr);
    dims->Combo()->set_focus();
    for (int i = 0; i < 4 && dims->Selected_Item() < 1; ++i) platform::simulate_key(q, platform::vk::kDown);
    ASSERT_EQ(dims->Selected_Item(), 1);
    Key_In(q, "FROM_ID", "CC1");
    Key_In(q, "TO_ID", "CC2");
    const std::string head = latin ? "Head office" : "المركز الرئيسي", branch = latin ? "Branch" : "الفرع";
    EXPECT_EQ(Trim_Text(q.Text("FROM_ID_NAME")), head);
    EXPECT_EQ(Trim_Text(q.Text("TO_ID_NAME")), branch);
    Key_In(q, "TO_PERIOD", "6");
    auto* ro = Fire<TOperational_Report>(q);
    ASSERT_NE(ro, nullptr);
    ASSERT_EQ(ro->Statement_Error(), 0);
    To_Pdf(*ro, "operational_by_cost_centre_" + lang);
    const std::string letters = test_print::Pdf_Letters(zyl::testing::Test_Output_Folder() + "/operational_by_cost_centre_" +
                                                        lang + "_" + (maria() ? "mariadb" : "sqlite") + ".pdf");
    for (const std::string& name : {head, branch})
      EXPECT_NE(letters.find(test_print::Letters_Of(name)), std::string::npos) << name << "\n" << letters;
    delete &q;
  }
  EXPECT_TRUE(shown.empty()) << shown.front();
}

TEST_P(Result_Statement_Test, TheTFormBalanceSheetsHalvesSideBySide) {
  for (const T_Language language : {T_Language::LATIN, T_Language::ARABIC}) {
    const std::string lang = language == T_Language::LATIN ? "english" : "arabic";
    SCOPED_TRACE(lang);
    auto& q = Open_From_Menu<TQ_T_Balance_Sheet>("Q_GL_T_BALANCE_SHEET", language);
    Png(q, "t_balance_sheet_criteria_" + lang);
    Key_In(q, "TO_MONTH", "062024");
    EXPECT_EQ(q.Text("TO_DATE"), "2024-06-30");
    auto* ro = Fire<TR_T_Balance_Sheet>(q);
    ASSERT_NE(ro, nullptr);
    ASSERT_EQ(ro->Statement_Error(), 0);
    const T_Rows assets = {{"Cash", 12600}, {"Receivables", 2000}, {"Equipment", 4000},
                           {"Assets Total", 18600}, {" Profit(Losses) ", 3400}};
    EXPECT_EQ(Rows(*ro, "BALANCE_1"), assets);
    // The liabilities turned round: a credit balance prints positive.
    const T_Rows liabilities = {{"Payables", 200}, {"Capital", 10000}, {"Loan", 5000},
                                {"Liabilities Total", 15200}, {"", 0}};
    EXPECT_EQ(Right_Rows(*ro), liabilities);
    To_Pdf(*ro, "t_balance_sheet_" + lang);
    delete &q;
  }
  // A third level: the deposits' parent closes its accounts with its subtotal in its half; the
  // accounts of shallower branches stand alone.
  Account("1-04", "الودائع", "Deposits", {{"AC_GRP", "0"}});
  Detail("1-04-001", "وديعة أ", "Deposit A", "-1", "1", "1");
  Detail("1-04-002", "وديعة ب", "Deposit B", "-1", "1", "1");
  ASSERT_FALSE(Save_JV("01", "2024-06-30", Full("1-04-001"), Full("1-01"), 300).empty());
  auto& q = Open_From_Menu<TQ_T_Balance_Sheet>("Q_GL_T_BALANCE_SHEET", T_Language::LATIN);
  Type(q, "TO_DATE", "2024-06-30");
  Type(q, "LEVEL_NO", "3");
  Type(q, "INCLUDE_NON_POSTED", "1");
  Type(q, "INCLUDE_ZERO_BALANCES", "0");
  auto* ro = Fire<TR_T_Balance_Sheet>(q);
  ASSERT_NE(ro, nullptr);
  const T_Rows assets = {{"Cash", 12300},    {"Receivables", 2000},        {"Equipment", 4000},
                         {"Deposit A", 300}, {"Total - Deposits", 300},    {"Assets Total", 18600},
                         {" Profit(Losses) ", 2700}};
  EXPECT_EQ(Rows(*ro, "BALANCE_1"), assets);
  const T_Rows liabilities = {{"Payables", 900}, {"Capital", 10000}, {"Loan", 5000}, {"", 0}, {"", 0},
                              {"Liabilities Total", 15900}, {"", 0}};
  EXPECT_EQ(Right_Rows(*ro), liabilities);
  To_Pdf(*ro, "t_balance_sheet_level_3");
  // The deposits netted to nothing: both accounts print, their parent's subtotal of 0 does not.
  ASSERT_FALSE(Save_JV("01", "2024-06-30", Full("1-01"), Full("1-04-002"), 300).empty());
  ro = Fire<TR_T_Balance_Sheet>(q);
  ASSERT_NE(ro, nullptr);
  const T_Rows netted = {{"Cash", 12600},       {"Receivables", 2000},  {"Equipment", 4000},
                         {"Deposit A", 300},    {"Deposit B", -300},    {"Assets Total", 18600},
                         {" Profit(Losses) ", 2700}};
  EXPECT_EQ(Rows(*ro, "BALANCE_1"), netted);
  delete &q;
  EXPECT_TRUE(shown.empty()) << shown.front();
}

// The budget and last-year columns: the budget of the member's accounts only (the interest's budget is
// no activity budget), signed as the movement; last year's movement is the same months a year
// earlier (none here). A level typed below 2 is taken as 2, without a word.
TEST_P(Result_Statement_Test, TheBudgetColumnCountsTheMembersClassesOnly) {
  for (const auto& [account, period, debit, credit] :
       {std::tuple<const char*, const char*, const char*, const char*>{"3-01", "004", "0", "800"},
        {"4-01", "005", "300", "0"},
        {"4-02", "004", "99", "0"}})
    ASSERT_EQ(Add("ACC_BUDGET_TBL", {{"GL_AC_ID", Full(account)}, {"PERIOD", period}, {"DEBIT", debit}, {"CREDIT", credit}}), 0);
  auto& q = Open_From_Menu<TOperational_Trading_Statement>("Q_GL_OPER_TRADING_STATEMENT", T_Language::LATIN);
  Key_In(q, "FROM_PERIOD", "4");
  Key_In(q, "TO_PERIOD", "6");
  Type(q, "LEVEL_NO", "1");
  Type(q, "BUDGET_COMPARE", "1");
  Type(q, "LAST_YEAR_COMPARE", "1");
  auto* ro = Fire<TOperational_Trading_Report>(q);
  ASSERT_NE(ro, nullptr);
  ASSERT_EQ(ro->Statement_Error(), 0);
  EXPECT_EQ(ro->Data_Table()->Column("BUDGET")->IS_Visible(), LOGIC_TRUE);
  const T_Rows budget = {{"Sales", 800}, {"Total Of revenue", 800}, {"Wages", 300},
                         {"Total Of Expenses", 300}, {"Total  Profit(Losses) ", 500}};
  EXPECT_EQ(Rows(*ro, "BUDGET"), budget);
  const T_Rows movement = {{"Sales", 0}, {"Total Of revenue", 0}, {"Wages", 1500},
                           {"Total Of Expenses", 1500}, {"Total  Profit(Losses) ", -1500}};
  EXPECT_EQ(Rows(*ro, "TRANS_BALANCE_1"), movement);
  EXPECT_EQ(Figure(*ro, "LAST_YEAR", "Wages"), 0);
  To_Pdf(*ro, "operational_trading_budget");
  delete &q;
  EXPECT_TRUE(shown.empty()) << shown.front();
}

// Suggested budgets from January to June, every voucher not void counted: wages 2,200 (the voucher not
// posted yet counts), interest 200, profit 5,100 - 2,400 = 2,700; each raised by 5 % .. 30 %.
// The year's profit account, a ledger parameter, is neither listed nor counted.
TEST_P(Result_Statement_Test, SuggestedBudgetsRaiseEachMovementByItsPercentages) {
  Set_Today_Source([] { return std::chrono::sys_days(std::chrono::year(2025) / 3 / 10); });
  struct Today_Back {
    ~Today_Back() { Set_Today_Source({}); }
  } today_back;
  auto& q = Open_From_Menu<TQ_GL_BALANCE_PERCENT>("Q_GL_BALANCE_PECENT", T_Language::LATIN);
  Png(q, "balance_percent_criteria_english");
  // The date type picked with the keys: "Last Year" is the whole of 2024, every voucher of the ledger.
  auto* range = dynamic_cast<O_Date_Combo*>(q.Ctrl("DATE_COMBO"));
  ASSERT_NE(range, nullptr);
  EXPECT_EQ(range->Selected_Item(), 0);
  for (const char* id : {"DATE_COMBO", "FROM_DATE", "TO_DATE", "REPORTTITLE_EDIT"}) {
    auto* c = dynamic_cast<platform::Control*>(q.Ctrl(id));
    ASSERT_NE(c, nullptr) << id;
    EXPECT_LE(c->top() + c->height(), q.client_height()) << id;
  }
  range->Combo()->set_focus();
  for (int i = 0; i < 12 && range->Selected_Item() < 9; ++i) platform::simulate_key(q, platform::vk::kDown);
  ASSERT_EQ(range->Selected_Item(), 9);
  EXPECT_EQ(q.Text("FROM_DATE"), "2024-01-01");
  EXPECT_EQ(q.Text("TO_DATE"), "2024-12-31");
  auto* ro = Fire<TR_GL_BALANCE_PERCENT>(q);
  ASSERT_NE(ro, nullptr);
  ASSERT_EQ(ro->Statement_Error(), 0);
  // The profit line stands apart: two empty rows before the first group.
  const T_Rows five = {{"Period Profit", 2835}, {"", 0},         {"", 0}, {"EXPENSES", 0},
                       {"Wages", 2310},         {"Interest", 210}, {"Total", 2520}};
  EXPECT_EQ(Rows(*ro, "BALANCE_1"), five);
  EXPECT_EQ(Figure(*ro, "BALANCE", "Period Profit"), 2700);
  EXPECT_EQ(Figure(*ro, "BALANCE_6", "Period Profit"), 3510);
  EXPECT_EQ(Figure(*ro, "BALANCE_6", "Interest"), 260);
  EXPECT_EQ(Figure(*ro, "BALANCE_6", "Wages"), 2860);
  To_Pdf(*ro, "balance_percent_english");
  // On paper: the gap from the profit line to the group's header is three rows, against one row from
  // the header to its first account.
  if (std::system("command -v pdftotext > /dev/null 2>&1") == 0) {
    const std::string pdf = zyl::testing::Test_Output_Folder() + "/balance_percent_english_" +
                            (maria() ? "mariadb" : "sqlite") + ".pdf";
    const std::string html =
        test_print::Output_Of("pdftotext -bbox -f 1 -l 1 '" + pdf + "' - 2>/dev/null");
    const auto top_of = [&](const std::string& word) {
      const std::size_t at = html.find(">" + word + "</word>");
      if (at == std::string::npos) return -1.0;
      const std::size_t y = html.rfind("yMin=\"", at);
      return y == std::string::npos ? -1.0 : std::atof(html.c_str() + y + 6);
    };
    const double profit = top_of("2,700.00"), group = top_of("EXPENSES"), wages = top_of("Wages");
    ASSERT_GT(profit, 0) << html;
    ASSERT_GT(group, profit);
    ASSERT_GT(wages, group);
    EXPECT_NEAR((group - profit) / (wages - group), 3.0, 0.3);
  }
  // Revenues too, with the sales account as the year's profit account: left out everywhere.
  Set_Param("GL_PROF_REV", Full("3-01"));
  Type(q, "INCLUDE_REVENUE_ACTIVITY", "1");
  Type(q, "INCLUDE_REVENUE_NON_ACTIVITY", "1");
  Type(q, "PERCENT_1", "50");
  ro = Fire<TR_GL_BALANCE_PERCENT>(q);
  ASSERT_NE(ro, nullptr);
  const T_Rows half = {{"Period Profit", -3450}, {"", 0},           {"", 0},          {"REVENUE", 0},
                       {"Other income", 150},    {"Total", 150},     {"EXPENSES", 0},  {"Wages", 3300},
                       {"Interest", 300},        {"Total", 3600}};
  EXPECT_EQ(Rows(*ro, "BALANCE_1"), half);
  delete &q;
  EXPECT_TRUE(shown.empty()) << shown.front();
}

// The summary income statement by cost centre, January to June: the head office sold (sales 5,000 of
// the operation class, other income 100 of the profit-and-loss class), the branch spent (wages 1,500
// operation, interest 200 profit-and-loss). The profit-and-loss class is the non-activity block and the
// operation class the activity block, as on every other income statement; the void voucher never
// counts, the one not posted (wages 700) only when posted lines are not asked for alone.
TEST_P(Result_Statement_Test, TheSummaryIncomeStatementFilesEachClassInItsBlockPerCode) {
  for (const auto& [trans, cc] : {std::pair<std::string, const char*>{v[3], "CC1"}, {v[4], "CC1"}, {v[9], "CC1"},
                                  {v[5], "CC2"}, {v[8], "CC2"}, {v[10], "CC2"}, {v[11], "CC2"}})
    ASSERT_EQ(Exec_Sql(session_id(), {"Update &TRANSACTION_TBL Set CC_ID = \"" + std::string(cc) + "\" Where TRANS_NO = \"" +
                                          trans + "\""}),
              0);
  for (const T_Language language : {T_Language::LATIN, T_Language::ARABIC}) {
    const std::string lang = language == T_Language::LATIN ? "english" : "arabic";
    SCOPED_TRACE(lang);
    auto& q = Open_From_Menu<TQ_GL_Income_Statement_Summary>("Q_GL_INCOME_STATEMENT_SUMMARY", language);
    Png(q, "income_statement_summary_criteria_" + lang);
    auto* types = dynamic_cast<O_ComboBox*>(q.Ctrl("REP_TYPE"));
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(types->get_buffer_atext(0), "CC");
    types->Selected_Item(0);
    EXPECT_EQ(q.Ctrl("FROM_ID")->Dict_ID(), "CC");
    Key_In(q, "FROM_DATE", "2024-01-01");
    Key_In(q, "TO_DATE", "2024-06-30");
    Type(q, "POSTED_ONLY", "1");
    // Without either block only the totals print.
    auto* ro = Fire<TR_GL_Income_Statement_Summary>(q);
    ASSERT_NE(ro, nullptr);
    ASSERT_EQ(ro->Statement_Error(), 0);
    EXPECT_NE(ro->Data_Table()->Column("NET_PROFIT")->IS_Visible(), LOGIC_TRUE);
    EXPECT_NE(ro->Data_Table()->Column("REV_ACTIVITY")->IS_Visible(), LOGIC_TRUE);
    const T_Rows net = {{"Head office", 5100}, {"Branch", -1700}, {"Total", 3400}};
    EXPECT_EQ(Rows(*ro, "NET"), net);
    Type(q, "INCLUDE_NON_ACTIVITY", "1");
    Type(q, "INCLUDE_ACTIVITY", "1");
    ro = Fire<TR_GL_Income_Statement_Summary>(q);
    ASSERT_NE(ro, nullptr);
    ASSERT_EQ(ro->Statement_Error(), 0);
    for (const auto& [column, expected] : std::vector<std::pair<const char*, T_Rows>>{
             {"REV_PROFIT", {{"Head office", 100}, {"Branch", 0}, {"Total", 100}}},
             {"EXP_PROFIT", {{"Head office", 0}, {"Branch", 200}, {"Total", 200}}},
             {"NET_PROFIT", {{"Head office", 100}, {"Branch", -200}, {"Total", -100}}},
             {"REV_ACTIVITY", {{"Head office", 5000}, {"Branch", 0}, {"Total", 5000}}},
             {"EXP_ACTIVITY", {{"Head office", 0}, {"Branch", 1500}, {"Total", 1500}}},
             {"NET_ACTIVITY", {{"Head office", 5000}, {"Branch", -1500}, {"Total", 3500}}},
             {"REVENUES", {{"Head office", 5100}, {"Branch", 0}, {"Total", 5100}}},
             {"EXPENSES", {{"Head office", 0}, {"Branch", 1700}, {"Total", 1700}}}})
      EXPECT_EQ(Rows(*ro, column), expected) << column;
    To_Pdf(*ro, "income_statement_summary_" + lang);
    // A block with nothing for a code prints 0.00 on its line, not a blank.
    std::map<std::string, std::vector<std::string>> line_of;
    for (const std::string& line : Printed_Lines(Pdf_Of("income_statement_summary_" + lang, maria()))) {
      std::istringstream words(line);
      std::vector<std::string> split;
      for (std::string word; words >> word;) split.push_back(word);
      for (const char* code : {"CC1", "CC2"})
        if (std::find(split.begin(), split.end(), code) != split.end()) line_of[code] = split;
    }
    for (const char* code : {"CC1", "CC2"})
      EXPECT_EQ(std::count(line_of[code].begin(), line_of[code].end(), "0.00"), 3) << code << ": " << ::testing::PrintToString(line_of[code]);
    if (language == T_Language::LATIN) {
      EXPECT_EQ(line_of["CC1"], (std::vector<std::string>{"CC1", "Head", "office", "0.00", "100.00", "100.00", "0.00",
                                                          "5,000.00", "5,000.00", "0.00", "5,100.00", "5,100.00"}));
      EXPECT_EQ(line_of["CC2"], (std::vector<std::string>{"CC2", "Branch", "200.00", "0.00", "-200.00", "1,500.00", "0.00",
                                                          "-1,500.00", "1,700.00", "0.00", "-1,700.00"}));
    }
    // Every voucher not void, the branch alone.
    Type(q, "POSTED_ONLY", "0");
    Key_In(q, "FROM_ID", "CC2");
    ro = Fire<TR_GL_Income_Statement_Summary>(q);
    ASSERT_NE(ro, nullptr);
    const T_Rows branch = {{"Branch", 2200}, {"Total", 2200}};
    EXPECT_EQ(Rows(*ro, "EXP_ACTIVITY"), branch);
    delete &q;
  }
  EXPECT_TRUE(shown.empty()) << shown.front();
}

// The summary income statement by account, grouped by cost centre, January to June, posted vouchers
// only: one row per pair of account and cost centre that moved, headed and totalled per cost centre;
// the account's reference number beside it when asked. Grouping by the rows' own dimension groups one
// level above the rows; a grouping level left empty is refused.
TEST_P(Result_Statement_Test, TheSummaryIncomeStatementCrossesItsRowsWithAGroupingDimension) {
  for (const auto& [trans, cc] : {std::pair<std::string, const char*>{v[3], "CC1"}, {v[4], "CC1"}, {v[9], "CC1"},
                                  {v[5], "CC2"}, {v[8], "CC2"}, {v[10], "CC2"}, {v[11], "CC2"}})
    ASSERT_EQ(Exec_Sql(session_id(), {"Update &TRANSACTION_TBL Set CC_ID = \"" + std::string(cc) + "\" Where TRANS_NO = \"" +
                                          trans + "\""}),
              0);
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &ACC_TABLE Set GL_AC_REF_NO = \"R301\" Where GL_AC_ID = \"" + Full("3-01") + "\""}), 0);
  for (const T_Language language : {T_Language::LATIN, T_Language::ARABIC}) {
    const std::string lang = language == T_Language::LATIN ? "english" : "arabic";
    SCOPED_TRACE(lang);
    shown.clear();
    auto& q = Open_From_Menu<TQ_GL_Income_Statement_Summary>("Q_GL_INCOME_STATEMENT_SUMMARY", language);
    auto* types = dynamic_cast<O_ComboBox*>(q.Ctrl("REP_TYPE"));
    auto* groups = dynamic_cast<O_ComboBox*>(q.Ctrl("GRP_TYPE"));
    ASSERT_TRUE(types != nullptr && groups != nullptr);
    // No grouping at start: its codes and level closed.
    EXPECT_EQ(Combo_Buffer(groups), "");
    EXPECT_EQ(q.Text("GRP_LEVEL_NO"), "0");
    ASSERT_EQ(types->get_buffer_atext(4), "ACC");
    types->Selected_Item(4);
    EXPECT_EQ(q.Ctrl("FROM_ID")->Dict_ID(), "ACC");
    ASSERT_EQ(groups->get_buffer_atext(1), "CC");
    groups->Selected_Item(1);
    EXPECT_EQ(q.Ctrl("GRP_FROM_ID")->Dict_ID(), "CC");
    Key_In(q, "GRP_TO_ID", "CC2");
    EXPECT_EQ(q.Text("GRP_TO_NAME"), language == T_Language::LATIN ? "Branch" : "الفرع");
    Key_In(q, "FROM_DATE", "2024-01-01");
    Key_In(q, "TO_DATE", "2024-06-30");
    Type(q, "POSTED_ONLY", "1");
    Type(q, "SHOW_REF_NO", "1");
    Png(q, "income_statement_summary_grouped_criteria_" + lang);
    auto* ro = Fire<TR_GL_Income_Statement_Summary>(q);
    ASSERT_NE(ro, nullptr);
    ASSERT_EQ(ro->Statement_Error(), 0);
    const T_Rows net = {{"Head office", 0},      {"Sales", 5000}, {"Other income", 100}, {"Total Head office", 5100},
                        {"Branch", 0},           {"Wages", -1500}, {"Interest", -200},    {"Total Branch", -1700},
                        {"Total", 3400}};
    EXPECT_EQ(Rows(*ro, "NET"), net);
    const T_Rows revenues = {{"Head office", 0}, {"Sales", 5000}, {"Other income", 100}, {"Total Head office", 5100},
                             {"Branch", 0},      {"Wages", 0},    {"Interest", 0},       {"Total Branch", 0},
                             {"Total", 5100}};
    EXPECT_EQ(Rows(*ro, "REVENUES"), revenues);
    EXPECT_EQ(ro->Data_Table()->Column("REF_NO")->IS_Visible(), LOGIC_TRUE);
    To_Pdf(*ro, "income_statement_summary_grouped_" + lang);
    const std::string pdf = zyl::testing::Test_Output_Folder() + "/income_statement_summary_grouped_" + lang + "_" +
                            (maria() ? "mariadb" : "sqlite") + ".pdf";
    const std::string letters = test_print::Pdf_Letters(pdf);
    for (const std::string& text :
         language == T_Language::LATIN
             ? std::vector<std::string>{"R301", "Group By Cost Center", "Total Head office", "Total Branch", "5,100.00",
                                        "1,700.00", "3,400.00"}
             : std::vector<std::string>{"R301", "مجمع على مركز التكلفة", "إجمالي المركز الرئيسي", "إجمالي الفرع", "5,100.00",
                                        "1,700.00", "3,400.00"})
      EXPECT_NE(letters.find(test_print::Letters_Of(text)), std::string::npos) << text << "\n" << letters;
    // One grouping code: no heading and no group total, the rows and the statement's total.
    Key_In(q, "GRP_FROM_ID", "CC2");
    ro = Fire<TR_GL_Income_Statement_Summary>(q);
    ASSERT_NE(ro, nullptr);
    const T_Rows branch = {{"Wages", -1500}, {"Interest", -200}, {"Total", -1700}};
    EXPECT_EQ(Rows(*ro, "NET"), branch);
    // Grouped by the rows' own dimension: a grouping level above its format's is its last; at the
    // rows' level it is lowered to the one above when the statement is asked for.
    groups->Selected_Item(4);
    EXPECT_EQ(q.Text("GRP_LEVEL_NO"), "4");
    Key_In(q, "GRP_LEVEL_NO", "9");
    EXPECT_EQ(q.Text("GRP_LEVEL_NO"), "4");
    Key_In(q, "ID_LEVEL_NO", "3");
    Key_In(q, "GRP_LEVEL_NO", "3");
    ro = Fire<TR_GL_Income_Statement_Summary>(q);
    ASSERT_NE(ro, nullptr);
    ASSERT_EQ(ro->Statement_Error(), 0);
    EXPECT_EQ(q.Text("GRP_LEVEL_NO"), "2");
    EXPECT_EQ(Rows(*ro, "NET").back(), (std::pair<std::string, long double>{"Total", 3400}));
    // A grouping level left empty is refused.
    Type(q, "GRP_LEVEL_NO", "");
    shown.clear();
    platform::simulate_key(q, platform::vk::f(4));
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown.back().find(language == T_Language::LATIN ? "Value must be more than Zero" : "يجب أن تكون القيمة أكبر من صفر"),
              std::string::npos)
        << shown.back();
    delete &q;
  }
}

// Codes kept with their full names only (the short names empty, as a chart keyed in on the code
// forms often is): the summary names its cost-centre rows and its account groups by the full names,
// as every other report does, in both languages and on the page.
TEST_P(Result_Statement_Test, TheSummaryIncomeStatementNamesCodesKeptWithFullNamesOnly) {
  for (const auto& [trans, cc] : {std::pair<std::string, const char*>{v[3], "CC1"}, {v[4], "CC1"}, {v[9], "CC1"},
                                  {v[5], "CC2"}, {v[8], "CC2"}, {v[10], "CC2"}, {v[11], "CC2"}})
    ASSERT_EQ(Exec_Sql(session_id(), {"Update &TRANSACTION_TBL Set CC_ID = \"" + std::string(cc) + "\" Where TRANS_NO = \"" +
                                          trans + "\""}),
              0);
  for (const char* table : {"&CC_TABLE", "&ACC_TABLE"}) {
    ASSERT_EQ(Exec_Sql(session_id(), {std::string("Update ") + table + " Set ANAME = ASHORT, LNAME = LSHORT"}), 0);
    ASSERT_EQ(Exec_Sql(session_id(), {std::string("Update ") + table + " Set ASHORT = \"\", LSHORT = \"\""}), 0);
  }
  const auto item = [](O_ComboBox* combo, const char* id) {
    for (int i = 0; i < combo->Items_Count(); ++i)
      if (combo->get_buffer_atext(i) == id) return i;
    return -1;
  };
  for (const T_Language language : {T_Language::LATIN, T_Language::ARABIC}) {
    const bool latin = language == T_Language::LATIN;
    const std::string lang = latin ? "english" : "arabic";
    SCOPED_TRACE(lang);
    auto& q = Open_From_Menu<TQ_GL_Income_Statement_Summary>("Q_GL_INCOME_STATEMENT_SUMMARY", language);
    auto* types = dynamic_cast<O_ComboBox*>(q.Ctrl("REP_TYPE"));
    auto* groups = dynamic_cast<O_ComboBox*>(q.Ctrl("GRP_TYPE"));
    ASSERT_TRUE(types != nullptr && groups != nullptr);
    ASSERT_GE(item(types, "CC"), 0);
    types->Selected_Item(item(types, "CC"));
    ASSERT_GE(item(groups, "ACC"), 0);
    groups->Selected_Item(item(groups, "ACC"));
    // The descriptions beside the codes keyed in, of the rows' and of the grouping's dimension.
    Key_In(q, "FROM_ID", "CC1");
    Key_In(q, "TO_ID", "CC2");
    Key_In(q, "GRP_FROM_ID", Full("3"));
    Key_In(q, "GRP_TO_ID", Full("4-02"));
    for (const auto& [id, arabic, english] : {std::tuple<const char*, const char*, const char*>{"FROM_ID_NAME", "المركز الرئيسي", "Head office"},
                                              {"TO_ID_NAME", "الفرع", "Branch"},
                                              {"GRP_FROM_NAME", "الإيرادات", "Revenues"},
                                              {"GRP_TO_NAME", "الفوائد", "Interest"}})
      EXPECT_EQ(q.Text(id), latin ? english : arabic) << id;
    // They follow the form's language button, and back.
    for (const bool shown_latin : {!latin, latin}) {
      platform::simulate_click(*q.Panel()->Button("SYS_BTN_LANGUAGE_TOGGLE"));
      for (const auto& [id, arabic, english] : {std::tuple<const char*, const char*, const char*>{"FROM_ID_NAME", "المركز الرئيسي", "Head office"},
                                                {"GRP_TO_NAME", "الفوائد", "Interest"}})
        EXPECT_EQ(q.Text(id), shown_latin ? english : arabic) << id;
    }
    Key_In(q, "FROM_DATE", "2024-01-01");
    Key_In(q, "TO_DATE", "2024-06-30");
    Type(q, "POSTED_ONLY", "1");
    auto* ro = Fire<TR_GL_Income_Statement_Summary>(q);
    ASSERT_NE(ro, nullptr);
    ASSERT_EQ(ro->Statement_Error(), 0);
    const T_Rows net = Rows(*ro, "NET");
    for (const std::pair<std::string, long double>& row :
         {std::pair<std::string, long double>{"Sales", 0}, {"Head office", 5000}, {"Total Sales", 5000},
          {"Wages", 0}, {"Branch", -1500}, {"Total Wages", -1500}})
      EXPECT_NE(std::find(net.begin(), net.end(), row), net.end()) << row.first << "\n" << ::testing::PrintToString(net);
    for (const auto& [name, figure] : net) EXPECT_FALSE(Trim_Text(name).empty()) << ::testing::PrintToString(net);
    To_Pdf(*ro, "income_statement_summary_full_names_" + lang);
    const std::string letters = test_print::Pdf_Letters(zyl::testing::Test_Output_Folder() +
                                                        "/income_statement_summary_full_names_" + lang + "_" +
                                                        (maria() ? "mariadb" : "sqlite") + ".pdf");
    // The page's header names both ranges' ends too.
    for (const std::string& text :
         latin ? std::vector<std::string>{"Head office", "Branch", "Total Sales", "Total Wages", "From CC1 Head office",
                                          "To CC2 Branch", "From " + Full("3") + " Revenues", "To " + Full("4-02") + " Interest"}
               : std::vector<std::string>{"المركز الرئيسي", "الفرع", "إجمالي المبيعات", "إجمالي الأجور", "CC1 المركز الرئيسي",
                                          "CC2 الفرع", Full("3") + " الإيرادات", Full("4-02") + " الفوائد"})
      EXPECT_NE(letters.find(test_print::Letters_Of(text)), std::string::npos) << text << "\n" << letters;
    delete &q;
    // The income statement analysis offers the cost centres by their names and heads its columns so.
    auto& analysis = Open_From_Menu<TQ_GL_Income_Statement_Analysis>("Q_GL_INCOME_STATEMENT_ANALYSIS", language);
    ASSERT_EQ(analysis.Obj_List()->Items_Count(), 2);
    EXPECT_EQ(analysis.Obj_List()->Get_LItem(0), "Head office");
    EXPECT_EQ(analysis.Obj_List()->Get_AItem(1), "الفرع");
    // The title it proposed follows the form's language button; one the user typed stays.
    const std::string arabic_title = "تحليل قائمة دخل مركز تكلفة", latin_title = "Cost Center Analysis Income Statment Report";
    EXPECT_EQ(Trim_Text(analysis.Text("REPORTTITLE_EDIT")), latin ? latin_title : arabic_title);
    platform::simulate_click(*analysis.Panel()->Button("SYS_BTN_LANGUAGE_TOGGLE"));
    EXPECT_EQ(Trim_Text(analysis.Text("REPORTTITLE_EDIT")), latin ? arabic_title : latin_title);
    Type(analysis, "REPORTTITLE_EDIT", "My title");
    platform::simulate_click(*analysis.Panel()->Button("SYS_BTN_LANGUAGE_TOGGLE"));
    EXPECT_EQ(Trim_Text(analysis.Text("REPORTTITLE_EDIT")), "My title");
    delete &analysis;
  }
}

// A range's "To ID" left empty takes the dictionary's last code when the box is left, and its
// description shows with it in the form's language, for the rows' dimension and for the grouping's
// (it stayed empty until the language button was pressed).
TEST_P(Result_Statement_Test, AnEmptyToIdTakesTheLastCodeWithItsDescription) {
  const auto item = [](O_ComboBox* combo, const char* id) {
    for (int i = 0; i < combo->Items_Count(); ++i)
      if (combo->get_buffer_atext(i) == id) return i;
    return -1;
  };
  for (const T_Language language : {T_Language::LATIN, T_Language::ARABIC}) {
    const bool latin = language == T_Language::LATIN;
    SCOPED_TRACE(latin ? "english" : "arabic");
    auto& q = Open_From_Menu<TQ_GL_Income_Statement_Summary>("Q_GL_INCOME_STATEMENT_SUMMARY", language);
    auto* types = dynamic_cast<O_ComboBox*>(q.Ctrl("REP_TYPE"));
    auto* groups = dynamic_cast<O_ComboBox*>(q.Ctrl("GRP_TYPE"));
    ASSERT_TRUE(types != nullptr && groups != nullptr);
    ASSERT_GE(item(types, "CC"), 0);
    types->Selected_Item(item(types, "CC"));
    ASSERT_GE(item(groups, "ACC"), 0);
    groups->Selected_Item(item(groups, "ACC"));
    Key_In(q, "TO_ID", "");
    EXPECT_EQ(q.Text("TO_ID"), "CC2");
    EXPECT_EQ(q.Text("TO_ID_NAME"), latin ? "Branch" : "الفرع");
    Key_In(q, "GRP_TO_ID", "");
    EXPECT_EQ(q.Text("GRP_TO_ID"), Full("4-02"));
    EXPECT_EQ(q.Text("GRP_TO_NAME"), latin ? "Interest" : "الفوائد");
    Png(q, std::string("summary_last_codes_") + (latin ? "english" : "arabic"));
    delete &q;
  }
  EXPECT_TRUE(shown.empty()) << shown.front();
}

// Expected cash from April to June, checked by hand. Cash brought forward: 10,000 - 4,000 + 2,000 =
// 8,000. Document D1 100 (the loan's cash line, due 06-10) 5,000, less 1,000 applied to it by the
// receivables' cash line: 4,000 debit; the void voucher's 9,999 applied to it never counts. Document
// D1 200 (the interest's payables line) 200 credit. Budget: wages 300 debit, sales 800 credit; the
// January budget lies outside. Debit 12,300, credit 1,000: a balance of 11,300 debit.
TEST_P(Result_Statement_Test, ExpectedCashListsCashDocumentsAndBudgetWithItsBalance) {
  ASSERT_EQ(Add("DOC_TBL", {{"DOC_TYPE", "D1"}, {"ANAME", "فاتورة"}, {"LNAME", "Invoice"}}), 0);
  // The accounts kept with their full names only (the short names empty): every row names its account.
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &ACC_TABLE Set ANAME = ASHORT, LNAME = LSHORT"}), 0);
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &ACC_TABLE Set ASHORT = \"\", LSHORT = \"\""}), 0);
  const auto line = [&](const std::string& trans, const char* side, const std::string& set) {
    ASSERT_EQ(Exec_Sql(session_id(), {"Update &TRANSACTION_TBL Set " + set + " Where TRANS_NO = \"" + trans + "\" And " +
                                          side + " > 0"}),
              0);
  };
  line(v[7], "DEBIT", "DOC_TYPE = \"D1\", DOC_NO = \"100\", VALUE_DATE = \"2024-06-10\"");
  line(v[6], "DEBIT", "ORG_DOC_TYPE = \"D1\", ORG_DOC_NO = \"100\", APPLY2DOC = \"1\"");
  line(v[11], "DEBIT", "ORG_DOC_TYPE = \"D1\", ORG_DOC_NO = \"100\", APPLY2DOC = \"1\"");
  line(v[8], "CREDIT", "DOC_TYPE = \"D1\", DOC_NO = \"200\", VALUE_DATE = \"2024-06-30\"");
  for (const auto& [account, period, debit, credit] :
       {std::tuple<const char*, const char*, const char*, const char*>{"4-01", "005", "300", "0"},
        {"3-01", "004", "0", "800"},
        {"3-01", "001", "50", "0"}})
    ASSERT_EQ(Add("ACC_BUDGET_TBL", {{"GL_AC_ID", Full(account)}, {"PERIOD", period}, {"DEBIT", debit}, {"CREDIT", credit}}), 0);
  for (const T_Language language : {T_Language::LATIN, T_Language::ARABIC}) {
    const std::string lang = language == T_Language::LATIN ? "english" : "arabic";
    SCOPED_TRACE(lang);
    auto& q = Open_From_Menu<TQ_GL_EXPECT_CASH_DETAILS>("Q_GL_EXPECT_CASH_DETAILS", language);
    Png(q, "expected_cash_criteria_" + lang);
    EXPECT_TRUE(q.Flag("INCLUDE_CASH_OPEN") && q.Flag("INCLUDE_CREDIT_BUDGET"));
    Key_In(q, "FROM_DATE", "2024-04-01");
    Key_In(q, "TO_DATE", "2024-06-30");
    auto* ro = Fire<TR_GL_EXPECT_CASH_DETAILS>(q);
    ASSERT_NE(ro, nullptr);
    ASSERT_EQ(ro->Statement_Error(), 0);
    const T_Rows debit = {{"Cash Open", 0},           {"Cash", 8000},        {"Total", 8000},
                          {"Documents   Debit", 0},   {"Invoice", 4000},     {"Total", 4000},
                          {"Budget   Debit", 0},      {"Wages", 300},        {"Total", 300},
                          {"Documents   Credit", 0},  {"Invoice", 0},        {"Total", 0},
                          {"Budget   Credit", 0},     {"Sales", 0},          {"Total", 0},
                          {"Balance", 11300}};
    EXPECT_EQ(Rows(*ro, "DEBIT"), debit);
    const T_Rows credit = {{"Cash Open", 0},          {"Cash", 0},       {"Total", 0},
                           {"Documents   Debit", 0},  {"Invoice", 0},    {"Total", 0},
                           {"Budget   Debit", 0},     {"Wages", 0},      {"Total", 0},
                           {"Documents   Credit", 0}, {"Invoice", 200},  {"Total", 200},
                           {"Budget   Credit", 0},    {"Sales", 800},    {"Total", 800},
                           {"Balance", 0}};
    EXPECT_EQ(Rows(*ro, "CREDIT"), credit);
    To_Pdf(*ro, "expected_cash_" + lang);
    const std::string letters = test_print::Pdf_Letters(Pdf_Of("expected_cash_" + lang, maria()));
    for (const std::string& name : language == T_Language::LATIN ? std::vector<std::string>{"Cash", "Wages", "Sales"}
                                                                  : std::vector<std::string>{"النقدية", "الأجور", "المبيعات"})
      EXPECT_NE(letters.find(test_print::Letters_Of(name)), std::string::npos) << name << "\n" << letters;
    // Without any part: nothing but the balance line, 0 and 0.
    for (const char* id : {"INCLUDE_CASH_OPEN", "INCLUDE_DEBIT_DESERVE_DOC", "INCLUDE_CREDIT_DESERVE_DOC",
                           "INCLUDE_DEBIT_BUDGET", "INCLUDE_CREDIT_BUDGET"})
      Type(q, id, "0");
    ro = Fire<TR_GL_EXPECT_CASH_DETAILS>(q);
    ASSERT_NE(ro, nullptr);
    const T_Rows empty = {{"Balance", 0}};
    EXPECT_EQ(Rows(*ro, "DEBIT"), empty);
    EXPECT_EQ(Rows(*ro, "CREDIT"), empty);
    delete &q;
  }
  EXPECT_TRUE(shown.empty()) << shown.front();
  // A reading that fails (the document types' table gone) stops the statement with its message:
  // nothing prints as if the documents were none.
  ASSERT_EQ(Exec_Sql(session_id(), {"Drop Table &DOC_TBL"}), 0);
  auto& q = Open_From_Menu<TQ_GL_EXPECT_CASH_DETAILS>("Q_GL_EXPECT_CASH_DETAILS", T_Language::LATIN);
  Key_In(q, "FROM_DATE", "2024-04-01");
  Key_In(q, "TO_DATE", "2024-06-30");
  auto* ro = Fire<TR_GL_EXPECT_CASH_DETAILS>(q);
  ASSERT_NE(ro, nullptr);
  EXPECT_NE(ro->Statement_Error(), 0);
  EXPECT_TRUE(Rows(*ro, "DEBIT").empty());
  EXPECT_FALSE(shown.empty());
  delete &q;
}

TEST_P(Result_Statement_Test, ACriterionThatCannotMakeTheStatementFiresNothing) {
  struct T_Case {
    const char* item;
    const char* id;
    const char* text;
    const char* message;
  };
  const T_Case cases[] = {
      {"Q_GL_OPER_TRADING_STATEMENT", "FROM_PERIOD", "5", "To Field must be more than From Field"},  // "005" after "003"
      {"Q_GL_Profit_Losses_Statement", "LEVEL_NO", "9", "Required Level can't be greater than maximum levels"},
      {"Q_GL_T_BALANCE_SHEET", "LEVEL_NO", "9", "Level must not be more than max level"},
  };
  for (const T_Case& c : cases) {
    SCOPED_TRACE(c.item);
    shown.clear();
    auto& q = Open_From_Menu<TQ_Statement>(c.item, T_Language::LATIN);
    if (std::string(c.id) == "FROM_PERIOD") Type(q, "TO_PERIOD", "3");
    Type(q, c.id, c.text);
    platform::simulate_key(q, platform::vk::f(4));
    EXPECT_TRUE(q.ROForm() == nullptr || q.ROForm()->Get_Report().PageCount() == 0);
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown.back().find(c.message), std::string::npos) << shown.back();
    delete &q;
  }
}

// The level box takes digits only: a code typed into it ("CC9") is the level 9 it shows, refused as
// deeper than the chart, never a silent level 2; Arabic-Indic digits are the level they name.
TEST_P(Result_Statement_Test, TheLevelBoxTakesDigitsOnly) {
  for (const char* item : {"Q_GL_OPER_TRADING_STATEMENT", "Q_GL_Profit_Losses_Statement"}) {
    SCOPED_TRACE(item);
    shown.clear();
    auto& q = Open_From_Menu<TQ_Statement>(item, T_Language::LATIN);
    q.show();
    Type(q, "LEVEL_NO", "");
    Key_In(q, "LEVEL_NO", "CC9");
    EXPECT_EQ(q.Text("LEVEL_NO"), "9");
    platform::simulate_key(q, platform::vk::f(4));
    EXPECT_TRUE(q.ROForm() == nullptr || q.ROForm()->Get_Report().PageCount() == 0);
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown.back().find("Required Level can't be greater"), std::string::npos) << shown.back();
    shown.clear();
    Type(q, "LEVEL_NO", "");
    Key_In(q, "LEVEL_NO", "\u0663");
    EXPECT_EQ(q.Text("LEVEL_NO"), "3");
    EXPECT_TRUE(shown.empty()) << shown.front();
    delete &q;
  }
}

// The income statement analysed by cost centre over 2024, every voucher not void: the head office
// sold (sales 5,000, other income 100), the branch spent (wages 1,500 + 700 not posted, interest
// 200). Each figure is checked against a plain SQL sum of the lines; the objects' columns add up to
// the statement's own column on every line, the gross and net lines included.
TEST_P(Result_Statement_Test, TheIncomeStatementByObjectsSplitsEveryLineIntoItsObjectsColumns) {
  for (const auto& [trans, cc] : {std::pair<std::string, const char*>{v[3], "CC1"}, {v[4], "CC1"}, {v[9], "CC1"},
                                  {v[5], "CC2"}, {v[8], "CC2"}, {v[10], "CC2"}, {v[11], "CC2"}})
    ASSERT_EQ(Exec_Sql(session_id(), {"Update &TRANSACTION_TBL Set CC_ID = \"" + std::string(cc) + "\" Where TRANS_NO = \"" +
                                          trans + "\""}),
              0);
  // Credit - debit of the account's lines (of the cost centre when given), void vouchers left out.
  const auto sql_sum = [&](const std::string& account, const std::string& cc) -> long double {
    O_Flds row;
    T_Strings sql = {"Select Sum(T.CREDIT) - Sum(T.DEBIT) As S From &TRANSACTION_TBL T, &JVR_HEADER_TBL H",
                     "Where H.JVR_TYPE = T.JVR_TYPE And H.TRANS_NO = T.TRANS_NO And (H.VOID < \"1\" Or H.VOID Is Null)",
                     "And T.GL_AC_ID = \"" + Full(account) + "\""};
    if (!cc.empty()) sql.push_back("And T.CC_ID = \"" + cc + "\"");
    if (Open_Sql_Rec(session_id(), sql, nullptr, &row) != 0) return 0;
    return row.Fld_Is_Exist("S") != nullptr ? row.Fld_Is_Exist("S")->AsNum() : 0;
  };
  const auto sales = [&](const std::string& cc) { return sql_sum("3-01", cc); };
  const auto other = [&](const std::string& cc) { return sql_sum("3-02", cc); };
  const auto wages = [&](const std::string& cc) { return -sql_sum("4-01", cc); };
  const auto interest = [&](const std::string& cc) { return -sql_sum("4-02", cc); };
  EXPECT_EQ(sales("CC1") + other("CC1") - wages("CC2") - interest("CC2"), 2700);  // the fixture as read above
  const auto gross = [&](const std::string& cc) { return sales(cc) - wages(cc); };
  const auto gross_other = [&](const std::string& cc) { return other(cc) - interest(cc); };
  for (const T_Language language : {T_Language::LATIN, T_Language::ARABIC}) {
    const std::string lang = language == T_Language::LATIN ? "english" : "arabic";
    SCOPED_TRACE(lang);
    shown.clear();
    auto& q = Open_From_Menu<TQ_GL_Income_Statement_Analysis>("Q_GL_INCOME_STATEMENT_ANALYSIS", language);
    const auto click = [&q](const char* id) {
      auto* b = dynamic_cast<o_button*>(q.find_component(id));
      ASSERT_NE(b, nullptr) << id;
      platform::simulate_click(*b);
    };
    const auto selected = [&q] {
      std::vector<std::string> ids;
      for (int i = 0; i < q.Selected_List()->Items_Count(); ++i) ids.push_back(q.Selected_List()->Get_Buffer_Item(i));
      return ids;
    };
    // The cost centres are offered at start; the branch chosen first, then moved after the head office.
    EXPECT_EQ(Combo_Buffer(q.Ctrl("REP_TYPE")), "CC");
    ASSERT_EQ(q.Obj_List()->Items_Count(), 2);
    EXPECT_EQ(q.Obj_List()->Get_Buffer_Item(0), "CC1");
    click("Sel_All_Btn");
    EXPECT_EQ(selected(), (std::vector<std::string>{"CC1", "CC2"}));
    click("Un_Sel_All_Btn");
    q.Obj_List()->Selected_Item(1);
    click("Sel_Btn");
    click("Sel_Btn");  // not twice
    q.Obj_List()->Selected_Item(0);
    click("Sel_Btn");
    EXPECT_EQ(selected(), (std::vector<std::string>{"CC2", "CC1"}));
    q.Selected_List()->Selected_Item(0);
    click("Down_Btn");
    EXPECT_EQ(selected(), (std::vector<std::string>{"CC1", "CC2"}));
    EXPECT_EQ(q.Selected_List()->Selected_Item(), 1);
    click("Up_Btn");
    EXPECT_EQ(selected(), (std::vector<std::string>{"CC2", "CC1"}));
    click("Un_Sel_Btn");  // the highlighted one, the branch
    EXPECT_EQ(selected(), (std::vector<std::string>{"CC1"}));
    // Load lists the objects anew and empties the selection.
    click("LoadBtn");
    EXPECT_EQ(q.Obj_List()->Items_Count(), 2);
    EXPECT_TRUE(selected().empty());
    click("Sel_All_Btn");
    // A first month proposes the twelve months from it.
    Key_In(q, "FROM_MONTH", "012024");
    EXPECT_EQ(q.Month("TO_MONTH")->EDIT().text(), "12-2024");
    EXPECT_EQ(q.Text("TO_DATE"), "2024-12-31");
    EXPECT_EQ(q.Text("FROM_PERIOD"), "001");
    // A level below 2 is taken as 2; the last level lists the detail accounts.
    Key_In(q, "LEVEL_NO", "1");
    EXPECT_EQ(q.Text("LEVEL_NO"), "2");
    Png(q, "income_statement_analysis_criteria_" + lang);
    auto* ro = Fire<TR_GL_Income_Statement_Analysis>(q);
    ASSERT_NE(ro, nullptr);
    ASSERT_EQ(ro->Statement_Error(), 0);
    ASSERT_NE(ro->Data_Table()->Column("OBJ_2"), nullptr);
    EXPECT_EQ(ro->Data_Table()->Column("OBJ_1")->Caption.LText(), "Head office");
    EXPECT_EQ(ro->Data_Table()->Column("OBJ_2")->Caption.AText(), "الفرع");
    const std::vector<std::string> names = {"Sales", "Wages", "Interest", "Other income"};
    const auto column = [&](const std::string& cc) {
      std::map<std::string, long double> m;
      m["Sales"] = sales(cc), m["Wages"] = wages(cc), m["Interest"] = interest(cc), m["Other income"] = other(cc);
      return m;
    };
    for (const auto& [id, cc] : {std::pair<const char*, std::string>{"TRANS_BALANCE", ""}, {"OBJ_1", "CC1"}, {"OBJ_2", "CC2"}}) {
      SCOPED_TRACE(id);
      const auto figures = column(cc);
      const T_Rows rows = Rows(*ro, id);
      // Headings print no figure; the sections hold their accounts and are totalled, each part
      // closed by its gross line, the statement by the net.
      ASSERT_EQ(rows.size(), 15u) << ::testing::PrintToString(rows);
      const auto at = [&](std::size_t i) { return rows[i].second; };
      EXPECT_EQ(rows[1], (std::pair<std::string, long double>{"Sales", figures.at("Sales")}));
      EXPECT_EQ(at(2), figures.at("Sales"));
      EXPECT_EQ(rows[4], (std::pair<std::string, long double>{"Wages", figures.at("Wages")}));
      EXPECT_EQ(at(5), figures.at("Wages"));
      EXPECT_EQ(at(6), gross(cc));
      EXPECT_EQ(rows[8], (std::pair<std::string, long double>{"Interest", figures.at("Interest")}));
      EXPECT_EQ(rows[11], (std::pair<std::string, long double>{"Other income", figures.at("Other income")}));
      EXPECT_EQ(at(13), gross_other(cc));
      EXPECT_EQ(at(14), gross(cc) + gross_other(cc));
    }
    const T_Rows net = Rows(*ro, "TRANS_BALANCE");
    EXPECT_EQ(net.back().second, 2700);
    EXPECT_EQ(Figure(*ro, "OBJ_1", net.back().first), 5100);
    EXPECT_EQ(Figure(*ro, "OBJ_2", net.back().first), -2400);
    EXPECT_TRUE(ro->Data_Table()->Column("REF_NO")->IS_Visible() != LOGIC_TRUE);
    To_Pdf(*ro, "income_statement_analysis_" + lang);
    // What a reader copies out of the PDF: the title, the objects' names, the net line with its figures.
    const std::string pdf = zyl::testing::Test_Output_Folder() + "/income_statement_analysis_" + lang + "_" +
                            (maria() ? "mariadb" : "sqlite") + ".pdf";
    const std::string letters = test_print::Pdf_Letters(pdf);
    for (const std::string& text :
         language == T_Language::LATIN
             ? std::vector<std::string>{"Cost Center Analysis Income Statment Report", "Head office", "Branch", "Sales",
                                        "Period Balance", "From Date 2024-01-01 To Date 2024-12-31",
                                        "Include Accounts Up To Level 2", "Include Non Posted Transaction", "Net  Profit(Losses)",
                                        "Gross  Profit(Losses)", "Subtract   Activity Expenses"}
             : std::vector<std::string>{"تحليل قائمة دخل مركز تكلفة", "المركز الرئيسي", "الفرع", "المبيعات", "رصيد الفترة",
                                        "يشمل الحسـابات حتى المسـتوى 2"})
      EXPECT_NE(letters.find(test_print::Letters_Of(text)), std::string::npos) << text << "\n" << letters;
    // The figures as printed (the reader moves an Arabic line's minus sign away from its figure).
    for (std::string figure : {"5,000.00", "2,200.00", "2,800.00", "-100.00", "2,700.00", "5,100.00", "-2,200.00", "-2,400.00"}) {
      if (language == T_Language::ARABIC && figure.front() == '-') figure = figure.substr(1);
      EXPECT_NE(letters.find(figure), std::string::npos) << figure;
    }
    if (language == T_Language::LATIN) {
      // Line by line as printed: an object without figures on a row prints 0.00 (not a blank that
      // reads as a figure missing), and the two gross lines are told apart.
      std::map<std::string, std::string> line_of;
      int gross_lines = 0;
      for (const std::string& joined : Printed_Lines(pdf)) {
        for (const char* name : {"Sales", "Wages", "Interest", "Other income"})
          if (joined.find(name) != std::string::npos && joined.find("Total") == std::string::npos) line_of[name] = joined;
        if (joined.find("Gross Profit(Losses)") == 0) line_of["gross " + std::to_string(++gross_lines)] = joined;
      }
      EXPECT_EQ(line_of["Sales"], "3-01-000-0000 Sales 5,000.00 5,000.00 0.00");
      EXPECT_EQ(line_of["Wages"], "4-01-000-0000 Wages 2,200.00 0.00 2,200.00");
      EXPECT_EQ(line_of["Other income"], "3-02-000-0000 Other income 100.00 100.00 0.00");
      EXPECT_EQ(gross_lines, 2);
      EXPECT_EQ(line_of["gross 1"], "Gross Profit(Losses) 2,800.00 5,000.00 -2,200.00");
      EXPECT_EQ(line_of["gross 2"], "Gross Profit(Losses) Non Activity -100.00 100.00 -200.00");
    } else {
      EXPECT_NE(letters.find(test_print::Letters_Of("ـ غير النشاط")), std::string::npos) << letters;
    }
    // The workbook the export button writes, read back by a real reader.
    if (std::system("/usr/bin/python3 -c 'import openpyxl' 2>/dev/null") == 0) {
      const std::string xlsx = zyl::testing::Test_Output_Folder() + "/income_statement_analysis_" + lang + "_" +
                               (maria() ? "mariadb" : "sqlite") + ".xlsx";
      std::filesystem::remove(xlsx);
      host.answer_file(xlsx);
      platform::simulate_click(*ro->Panel()->Button("SYS_BTN_EXPORT"));
      ASSERT_TRUE(std::filesystem::exists(xlsx));
      const std::string cells = test_print::Output_Of(
          "/usr/bin/python3 -c \"import openpyxl,sys\nws=openpyxl.load_workbook(sys.argv[1]).active\n"
          "for row in ws.iter_rows(values_only=True):\n  print('|'.join('' if v is None else str(v) for v in row))\" '" +
          xlsx + "'");
      // Row by row: code, name, the statement's figure, head office, branch.
      const bool latin = language == T_Language::LATIN;
      for (const std::string& row :
           {std::string("3-01-000-0000|") + (latin ? "Sales" : "المبيعات") + "|5000|5000|0",
            std::string("4-01-000-0000|") + (latin ? "Wages" : "الأجور") + "|2200|0|2200",
            std::string("4-02-000-0000|") + (latin ? "Interest" : "الفوائد") + "|200|0|200",
            std::string("3-02-000-0000|") + (latin ? "Other income" : "إيرادات أخرى") + "|100|100|0",
            std::string("|2800|5000|-2200"), std::string("|-100|100|-200"), std::string("|2700|5100|-2400"),
            std::string(latin ? "Period Balance|Head office|Branch" : "رصيد الفترة|المركز الرئيسي|الفرع")})
        EXPECT_NE(cells.find(row), std::string::npos) << row << "\n" << cells;
      // A heading row carries no figures on the page, nor in the workbook.
      const std::string heading = std::string("|") + (latin ? " Activity Revenue" : " إيرادات النشاط");
      const std::size_t at = cells.find(heading);
      ASSERT_NE(at, std::string::npos) << cells;
      const std::string line = cells.substr(at, cells.find('\n', at) - at);
      EXPECT_EQ(line.substr(line.find_last_not_of('|') + 1), "|||") << line;
    }
    // No object chosen: no account row prints, the gross and net lines carry the whole movement.
    click("Un_Sel_All_Btn");
    ro = Fire<TR_GL_Income_Statement_Analysis>(q);
    ASSERT_NE(ro, nullptr);
    const T_Rows bare = Rows(*ro, "TRANS_BALANCE");
    ASSERT_EQ(bare.size(), 3u) << ::testing::PrintToString(bare);
    EXPECT_EQ(bare[0].second, gross(""));
    EXPECT_EQ(bare[1].second, gross_other(""));
    EXPECT_EQ(bare[2].second, 2700);
    EXPECT_EQ(ro->Data_Table()->Column("OBJ_1"), nullptr);
    // Posted vouchers only, zero rows asked for: wages without the 700 not posted.
    Type(q, "INCLUDE_NON_POSTED", "0");
    Type(q, "INCLUDE_ZERO_DATA", "1");
    ro = Fire<TR_GL_Income_Statement_Analysis>(q);
    ASSERT_NE(ro, nullptr);
    EXPECT_EQ(Figure(*ro, "TRANS_BALANCE", "Wages"), 1500);
    EXPECT_EQ(Rows(*ro, "TRANS_BALANCE").back().second, 3400);
    // A level above the account format's is refused with GL message 15.
    Key_In(q, "LEVEL_NO", "9");
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown.back().find(language == T_Language::LATIN ? "Required Level can't be greater" : "المستوى المطلوب أكبر"),
              std::string::npos)
        << shown.back();
    delete &q;
    // March as the first month proposes February of the next year as the last.
    auto& march = Open_From_Menu<TQ_GL_Income_Statement_Analysis>("Q_GL_INCOME_STATEMENT_ANALYSIS", language);
    Key_In(march, "FROM_MONTH", "032024");
    EXPECT_EQ(march.Month("TO_MONTH")->EDIT().text(), "02-2025");
    EXPECT_EQ(march.Text("TO_DATE"), "2025-02-28");
    EXPECT_EQ(march.Text("FROM_PERIOD"), "003");
    delete &march;
  }
}

// The year's profit account, when it is a revenue account: with "Exclude Profit A/C" it has no row
// and its movement reaches neither the statement's column nor any object's, so the objects still add
// up to the statement.
TEST_P(Result_Statement_Test, TheYearsProfitAccountLeavesEveryColumnOfTheAnalysis) {
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &TRANSACTION_TBL Set CC_ID = \"CC1\""}), 0);
  Set_Param("GL_PROF_REV", Full("3-02"));
  auto& q = Open_From_Menu<TQ_GL_Income_Statement_Analysis>("Q_GL_INCOME_STATEMENT_ANALYSIS", T_Language::LATIN);
  q.Obj_List()->Selected_Item(0);
  platform::simulate_click(*dynamic_cast<o_button*>(q.find_component("Sel_Btn")));
  Key_In(q, "FROM_MONTH", "012024");
  for (const auto& [exclude, net] : {std::pair<const char*, long double>{"1", 2600}, {"0", 2700}}) {
    SCOPED_TRACE(exclude);
    Type(q, "EXCLUDE_CLOSE_AC", exclude);
    auto* ro = Fire<TR_GL_Income_Statement_Analysis>(q);
    ASSERT_NE(ro, nullptr);
    ASSERT_EQ(ro->Statement_Error(), 0);
    const T_Rows rows = Rows(*ro, "TRANS_BALANCE");
    EXPECT_EQ(rows.back().second, net);
    EXPECT_EQ(Rows(*ro, "OBJ_1").back().second, net);
    bool listed = false;
    for (const auto& [name, figure] : rows) listed = listed || name == "Other income";
    EXPECT_EQ(listed, std::string(exclude) == "0");
  }
  delete &q;
}

// A revenue or expense account of no result class with movement would count in no column: the
// analysis is refused naming it, as the income statement is, instead of printing empty lines.
TEST_P(Result_Statement_Test, TheAnalysisNamesAnAccountOfNoResultClassInsteadOfPrintingNothing) {
  Account("4-03", "أخرى", "Unclassified", {{"DETAILED", "1"}, {"AC_RSLT", "0"}});
  ASSERT_FALSE(Save_JV("01", "2024-06-01", Full("4-03"), Full("1-01"), 50).empty());
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &ACC_TABLE Set AC_RSLT = \"-1\" Where GL_AC_ID = \"" + Full("4-03") + "\""}), 0);
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &TRANSACTION_TBL Set CC_ID = \"CC1\""}), 0);
  auto& q = Open_From_Menu<TQ_GL_Income_Statement_Analysis>("Q_GL_INCOME_STATEMENT_ANALYSIS", T_Language::LATIN);
  q.Obj_List()->Selected_Item(0);
  platform::simulate_click(*dynamic_cast<o_button*>(q.find_component("Sel_Btn")));
  Key_In(q, "FROM_MONTH", "012024");
  shown.clear();
  auto* ro = Fire<TR_GL_Income_Statement_Analysis>(q);
  ASSERT_NE(ro, nullptr);
  EXPECT_EQ(ro->Statement_Error(), STMT_UNCLASSIFIED_ACCOUNTS);
  ASSERT_FALSE(shown.empty());
  // One message, the one that names the account.
  EXPECT_EQ(shown, (std::vector<std::string>{"Revenue or expense accounts without a result class have movement: " + Full("4-03")}));
  delete &q;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Engines, Result_Statement_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace zyl::test_ledger::ZYL_TEST_FILE
