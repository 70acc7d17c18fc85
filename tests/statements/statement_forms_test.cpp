// The statements as a user takes them, on every engine: the criteria form opened by its id (as the
// menu item opens it), the dates and choices typed, Display (F4); the report's rows read back with
// the figures of the statements' ledger, in English and in Arabic, and each statement to PDF in
// both languages (rendered by pdftoppm when it is installed, the pages kept in the test output
// folder to be looked at). A criterion that cannot make the statement is refused with its message
// and fires nothing; a generation run again (the language switched) gives the same rows.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../controls/test_output.h"
#include "../reporting/column_cells.h"
#include "../reporting/report_road.h"
#include "controls/choice_controls.h"
#include "controls/combo_box.h"
#include "controls/data_control.h"
#include "forms/data_ctrl_makers.h"
#include "forms/form_registry.h"
#include "forms/search_form.h"
#include "grids/search_grid.h"
#include "foundation/basic_session.h"
#include "foundation/message_box.h"
#include "foundation/messages.h"
#include "ledger/gl_names.h"
#include "controls/pre_control.h"
#include "platform/ui/lists.h"
#include "ledger/gl_forms.h"
#include "ledger/gl_filter_form.h"
#include "../ledger/extra_query_road.h"
#include "forms/toolbars.h"
#include "reporting/dict_columns.h"
#include "controls/list_box.h"
#include "forms/popup_menu.h"
#include "dictionary/users.h"
#include "dictionary/module_config.h"
#include <tuple>
#include "ledger_reports/criteria_controls.h"
#include "platform/ui/application.h"
#include "platform/ui/keys.h"
#include "platform/ui/misc_controls.h"
#include "platform/ui/modal_host.h"
#include "platform/ui/simulated_input.h"
#include "reporting/forms/ro_form_output.h"
#include "reporting/model/elements.h"
#include "reporting/model/rep_page.h"
#include "reporting/output/report_config.h"
#include "reporting/reporting_module.h"
#include "reporting/tables/rep_column.h"
#include "reporting/tables/rep_table.h"
#include "statement_road.h"
#include "../reporting/print_capture.h"
#include "statements/statement_forms.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

class Statement_Forms_Test : public Statement_Road {};

TEST_P(Statement_Forms_Test, EveryStatementFromItsCriteriaToScreenAndPdfInBothLanguages) {
  for (const T_Language language : {T_Language::LATIN, T_Language::ARABIC}) {
    const bool latin = language == T_Language::LATIN;
    const std::string lang = latin ? "english" : "arabic";
    SCOPED_TRACE(lang);
    {
      auto& q = Open<TQ_TRAIL_BALANCE>("Q_TRAIL_BALANCE", language);
      Type(q, "FROM_DATE", "2024-01-01");
      Type(q, "TO_DATE", "2024-06-30");
      Type(q, "BEFORE_OR_AFTER_POSTING", "1");
      auto* ro = Fire<TR_GL_TRAIL_BALANCE>(q);
      ASSERT_NE(ro, nullptr);
      ASSERT_EQ(ro->Statement_Error(), 0);
      EXPECT_EQ(Figure(*ro, "TRANS_DEBIT", "Report Total"), 26800);
      EXPECT_EQ(Figure(*ro, "TRANS_CREDIT", "Report Total"), 26800);
      EXPECT_EQ(Figure(*ro, "CLOSE_DEBIT", "Report Total"), 20300);
      EXPECT_EQ(Figure(*ro, "CLOSE_CREDIT", "Report Total"), 20300);
      EXPECT_EQ(Figure(*ro, "CLOSE_DEBIT", "Cash"), 12600);
      EXPECT_NE(ro->Data_Table()->Column("TRANS_CURR")->IS_Visible(), LOGIC_TRUE);
      To_Pdf(*ro, "trial_balance_" + lang);
      // The currency columns on request: the loan's 5,000 was 1,250 in a foreign currency.
      ASSERT_EQ(Exec_Sql(session_id(), {"Update &TRANSACTION_TBL Set CURR_ID = \"USD\", CUR_DEBIT = "
                                        "Case When DEBIT > 0 Then 1250 Else 0 End, CUR_CREDIT = Case When CREDIT > 0 "
                                        "Then 1250 Else 0 End Where TRANS_NO = \"" + v[7] + "\""}),
                0);
      Type(q, "INCLUDE_CURR_BALANCE", "1");
      ro = Fire<TR_GL_TRAIL_BALANCE>(q);
      EXPECT_EQ(ro->Data_Table()->Column("TRANS_CURR")->IS_Visible(), LOGIC_TRUE);
      EXPECT_EQ(Figure(*ro, "TRANS_CURR", "Cash"), 1250);
      EXPECT_EQ(Figure(*ro, "CLOSE_CURR", "Loan"), -1250);
      ASSERT_EQ(Exec_Sql(session_id(), {"Update &TRANSACTION_TBL Set CURR_ID = \"\", CUR_DEBIT = 0, CUR_CREDIT = 0"}), 0);
      delete &q;  // its report form with it
    }
    {
      auto& q = Open<TQ_GL_Data_TRAIL_BALANCE>("Q_GL_DATA_TRAIL_BALANCE", language);
      Type(q, "FROM_PERIOD", "4");
      Type(q, "TO_PERIOD", "6");
      Type(q, "BEFORE_OR_AFTER_POSTING", "1");
      Type(q, "LEVEL_NO", "1");
      auto* ro = Fire<TR_GL_DATA_TRAIL_BALANCE>(q);
      ASSERT_NE(ro, nullptr);
      EXPECT_EQ(ro->Statement().Rows.size(), 4u);
      EXPECT_EQ(Figure(*ro, "OPEN_DEBIT", "Report Total"), 15000);
      EXPECT_EQ(Figure(*ro, "OPEN_CREDIT", "Report Total"), 15000);
      EXPECT_EQ(Figure(*ro, "CLOSE_DEBIT", "Assets"), 18600);
      EXPECT_EQ(Figure(*ro, "CLOSE_CREDIT", "Liabilities"), 15200);
      EXPECT_EQ(Figure(*ro, "CLOSE_CREDIT", "Revenues"), 5100);
      EXPECT_EQ(Figure(*ro, "CLOSE_DEBIT", "Expenses"), 1700);
      To_Pdf(*ro, "trial_balance_periods_" + lang);
      delete &q;
    }
    {
      auto& q = Open<TQ_GL_DATA_INCOME_STATEMENT>("Q_GL_DATA_INCOME_STATEMENT", language);
      Type(q, "FROM_DATE", "2024-01-01");
      Type(q, "TO_DATE", "2024-06-30");
      Type(q, "INCLUDE_NON_POSTED", "0");
      auto* ro = Fire<TR_GL_DATA_INCOME_STATEMENT>(q);
      ASSERT_NE(ro, nullptr);
      ASSERT_EQ(ro->Statement_Error(), 0);
      const std::vector<std::pair<std::string, long double>> expected = {
          {"", 0},  // the section titles print no figure
          {"Sales", 5000},
          {" Total Of  Activity Revenue ", 5000},
          {"", 0},
          {"Wages", 1500},
          {" Total Of  Activity Expenses ", 1500},
          {"Gross  Profit(Losses) ", 3500},
          {"", 0},
          {"Interest", 200},
          {" Total Of  Non Activity Expenses ", 200},
          {"Net  Profit(Losses)  without Non Activity Revenues", 3300},
          {"", 0},
          {"Other income", 100},
          {" Total Of  Non Activity Revenue ", 100},
          {"Net  Profit(Losses) ", 3400}};
      auto rows = Rows(*ro, "BALANCE_0");
      ASSERT_EQ(rows.size(), expected.size());
      for (std::size_t i = 0; i < rows.size(); ++i) {
        if (expected[i].first.empty()) {
          EXPECT_EQ(rows[i].second, 0) << i;
          continue;
        }
        EXPECT_EQ(rows[i], expected[i]) << i;
      }
      To_Pdf(*ro, "income_statement_" + lang);
      // With the unposted voucher.
      Type(q, "INCLUDE_NON_POSTED", "1");
      ro = Fire<TR_GL_DATA_INCOME_STATEMENT>(q);
      EXPECT_EQ(Figure(*ro, "BALANCE_0", "Net  Profit(Losses) "), 2700);
      delete &q;
    }
    {
      auto& q = Open<TBalance_Sheet_Query>("BALANCE_SHEET_QUERY", language);
      Type(q, "TO_DATE", "2024-06-30");
      auto* ro = Fire<TBal_Sheet_Rep>(q);
      ASSERT_NE(ro, nullptr);
      EXPECT_EQ(Figure(*ro, "CLOSE_BALANCE_1", "Total Of Assets"), 18600);
      EXPECT_EQ(Figure(*ro, "CLOSE_BALANCE_1", "Total Of Liabilities"), 15200);
      EXPECT_EQ(Figure(*ro, "CLOSE_BALANCE_1", "Payables"), 200);
      EXPECT_EQ(Figure(*ro, "CLOSE_BALANCE_1", " Profit(Losses) "), 3400);
      // The other side closes on the assets' total: liabilities and equity with the profit.
      EXPECT_EQ(Figure(*ro, "CLOSE_BALANCE_1", "Total Of Liabilities, Equity And Profit"), 18600);
      To_Pdf(*ro, "balance_sheet_" + lang);
      // Generated again (as a language switch in the preview does): the same statement.
      ro = Fire<TBal_Sheet_Rep>(q);
      EXPECT_EQ(Figure(*ro, "CLOSE_BALANCE_1", "Total Of Assets"), 18600);
      delete &q;
    }
    {
      auto& q = Open<TQ_Balance_Sheet>("Q_BALANCE_SHEET", language);
      Type(q, "TO_DATE", "2024-06-30");
      auto* ro = Fire<TR_Balance_Sheet>(q);
      ASSERT_NE(ro, nullptr);
      const std::vector<std::pair<std::string, long double>> expected = {
          {"Long Term Assets", 0},      {"Equipment", 4000},
          {"Fixed Assets", 4000},       {"Current Assets", 0},
          {"Cash", 12600},              {"Receivables", 2000},
          {"Current Liabilities", 0},   {"Payables", 200},
          {"Net Current Assets - Current Liabilities", 14400},
          {"Net Investment", 18400},    {"Will Be Financed As :", 0},
          {"Share Holders", 0},         {"Capital", 10000},
          {"Loan", 5000},               {"Year Profit", 3400},
          {"Net Share Holders", 18400}};
      EXPECT_EQ(Rows(*ro, "BALANCE"), expected);
      To_Pdf(*ro, "classic_balance_sheet_" + lang);
      delete &q;
    }
    {
      auto& q = Open<TQ_CASH_FLOW>("Q_CASH_FLOW", language);
      Type(q, "FROM_DATE", "2024-01-01");
      Type(q, "TO_DATE", "2024-06-30");
      Type(q, "INCLUDE_NON_POSTED", "0");
      auto* ro = Fire<TR_CASH_FLOW>(q);
      ASSERT_NE(ro, nullptr);
      EXPECT_EQ(Figure(*ro, "CURRENT_BALANCE", "Total Profit(Losses)"), 3400);
      EXPECT_EQ(Figure(*ro, "CURRENT_BALANCE", "Receivables"), -2000);
      EXPECT_EQ(Figure(*ro, "CURRENT_BALANCE", "Net Cash Flow From Operations"), 1600);
      EXPECT_EQ(Figure(*ro, "CURRENT_BALANCE", "Net Amount Of Investment Operations"), -4000);
      EXPECT_EQ(Figure(*ro, "CURRENT_BALANCE", "Net Amount Of Finance Operations"), 15000);
      EXPECT_EQ(Figure(*ro, "CURRENT_BALANCE", "Net Amount In Cash Operations"), 12600);
      EXPECT_EQ(Figure(*ro, "CURRENT_BALANCE", "Close Net Amount From Cash Operations"), 12600);
      To_Pdf(*ro, "cash_flow_" + lang);
      Type(q, "FROM_DATE", "2024-04-01");
      ro = Fire<TR_CASH_FLOW>(q);
      EXPECT_EQ(Figure(*ro, "CURRENT_BALANCE", "Open Balance From Cash Operations"), 8000);
      EXPECT_EQ(Figure(*ro, "CURRENT_BALANCE", "Net Amount In Cash Operations"), 4600);
      EXPECT_EQ(Figure(*ro, "CURRENT_BALANCE", "Close Net Amount From Cash Operations"), 12600);
      delete &q;
    }
  }
  EXPECT_TRUE(shown.empty()) << shown.front();
}

TEST_P(Statement_Forms_Test, GroupsAndEmptySectionsPrintAsTheyShould) {
  // The trial balance at level 2 grouped under level 1: each group headed by its ancestor.
  auto& tb = Open<TQ_TRAIL_BALANCE>("Q_TRAIL_BALANCE", T_Language::LATIN);
  Type(tb, "FROM_DATE", "2024-01-01");
  Type(tb, "TO_DATE", "2024-06-30");
  Type(tb, "LEVEL_NO", "2");
  Type(tb, "PRINT_GROUP_FLAG", "0");
  auto* ro = Fire<TR_GL_TRAIL_BALANCE>(tb);
  ASSERT_NE(ro, nullptr);
  const auto rows = Rows(*ro, "CLOSE_DEBIT");
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[0].first, " : " + Full("1") + " -  Assets");
  EXPECT_EQ(rows[1].first, "Cash");
  delete &tb;
  // The income statement at level 2 under the level-1 accounts ("No Upper Level A/c" off): the
  // revenues' ancestor heads and totals each revenue section.
  auto& isq = Open<TQ_GL_DATA_INCOME_STATEMENT>("Q_GL_DATA_INCOME_STATEMENT", T_Language::LATIN);
  Type(isq, "FROM_DATE", "2024-01-01");
  Type(isq, "TO_DATE", "2024-06-30");
  Type(isq, "INCLUDE_NON_POSTED", "0");
  Type(isq, "LEVEL_NO", "2");
  Type(isq, "NO_UPPER_LEVEL", "0");
  auto* is = Fire<TR_GL_DATA_INCOME_STATEMENT>(isq);
  ASSERT_NE(is, nullptr);
  const auto is_rows = Rows(*is, "BALANCE_0");
  ASSERT_GE(is_rows.size(), 5u);
  EXPECT_EQ(is_rows[1], (std::pair<std::string, long double>{"Revenues", 0}));
  EXPECT_EQ(is_rows[2], (std::pair<std::string, long double>{"Sales", 5000}));
  EXPECT_EQ(is_rows[3], (std::pair<std::string, long double>{"Total Of Revenues", 5000}));
  EXPECT_EQ(Figure(*is, "BALANCE_0", "Net  Profit(Losses) "), 3400);
  delete &isq;
  // The balance sheet at level 2 under its level-1 parents: each parent heads its accounts and
  // closes them with its total, inside the group's own.
  auto& bsq = Open<TBalance_Sheet_Query>("BALANCE_SHEET_QUERY", T_Language::LATIN);
  Type(bsq, "TO_DATE", "2024-06-30");
  Type(bsq, "LEVEL_NO", "2");
  auto* grouped = Fire<TBal_Sheet_Rep>(bsq);
  ASSERT_NE(grouped, nullptr);
  const auto bs_rows = Rows(*grouped, "CLOSE_BALANCE_1");
  ASSERT_GE(bs_rows.size(), 7u);
  const std::vector<std::pair<std::string, long double>> assets(bs_rows.begin(), bs_rows.begin() + 7);
  EXPECT_EQ(assets, (std::vector<std::pair<std::string, long double>>{{"Assets", 0},
                                                                      {Full("1") + " Assets", 0},
                                                                      {"Cash", 12600},
                                                                      {"Receivables", 2000},
                                                                      {"Equipment", 4000},
                                                                      {"Total Of Assets", 18600},
                                                                      {"Total Of Assets", 18600}}));
  Type(bsq, "INCLUDE_GROUPING", "0");
  grouped = Fire<TBal_Sheet_Rep>(bsq);
  EXPECT_EQ(Rows(*grouped, "CLOSE_BALANCE_1")[1].first, "Cash");
  delete &bsq;
  // At the end of January nothing is a long-term asset yet: the classic balance sheet leaves the
  // empty section out and goes on with the others, down to the net share holders.
  auto& q = Open<TQ_Balance_Sheet>("Q_BALANCE_SHEET", T_Language::LATIN);
  Type(q, "TO_DATE", "2024-01-31");
  Type(q, "INCLUDE_ZERO_BALANCES", "0");
  auto* bs = Fire<TR_Balance_Sheet>(q);
  ASSERT_NE(bs, nullptr);
  const std::vector<std::pair<std::string, long double>> expected = {
      {"Current Assets", 0}, {"Cash", 10000},
      {"Net Current Assets - Current Liabilities", 10000},
      {"Net Investment", 10000}, {"Will Be Financed As :", 0}, {"Share Holders", 0},
      {"Capital", 10000},   {"Net Share Holders", 10000}};
  EXPECT_EQ(Rows(*bs, "BALANCE"), expected);
  delete &q;
}


TEST_P(Statement_Forms_Test, MonthsAndPeriodsTypedGiveTheMovementDatesAndTheScopeShowsAndSearchesItsCode) {
  auto& q = Open<TQ_TRAIL_BALANCE>("Q_TRAIL_BALANCE", T_Language::LATIN);
  q.show();
  platform::Application::instance().process_messages();
  // The months start at the open periods' first and last; typed as month-year, each gives the
  // first or last day of its month.
  ASSERT_NE(q.Month("FROM_MONTH"), nullptr);
  EXPECT_EQ(q.Month("FROM_MONTH")->EDIT().text(), "01-2024");
  EXPECT_EQ(q.Month("TO_MONTH")->EDIT().text(), "12-2025");  // the second year is open too
  Key_In(q, "FROM_MONTH", "042024");
  Key_In(q, "TO_MONTH", "062024");
  EXPECT_EQ(q.Text("FROM_DATE"), "2024-04-01");
  EXPECT_EQ(q.Text("TO_DATE"), "2024-06-30");
  // The status: before posting at first; Down in the group chooses "after posting".
  auto* status = dynamic_cast<o_radiogroupbox*>(q.Ctrl("BEFORE_OR_AFTER_POSTING"));
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->RadioChecked(), 0);
  ASSERT_TRUE(q.focus_control(status->Radio(), true));
  platform::simulate_key(q, platform::vk::kDown);
  EXPECT_EQ(q.Text("BEFORE_OR_AFTER_POSTING"), "1");
  auto* ro = Fire<TR_GL_TRAIL_BALANCE>(q);
  ASSERT_NE(ro, nullptr);
  ASSERT_EQ(ro->Statement_Error(), 0);
  EXPECT_EQ(Figure(*ro, "OPEN_DEBIT", "Report Total"), 15000);
  EXPECT_EQ(Figure(*ro, "OPEN_CREDIT", "Report Total"), 15000);
  EXPECT_EQ(Figure(*ro, "CLOSE_DEBIT", "Cash"), 12600);
  // The code box stands only for a cost centre or project.
  O_Control* code = q.Ctrl("ID_CODE");
  EXPECT_FALSE(code->visible());
  auto* scope = dynamic_cast<O_ComboBox*>(q.Ctrl("REP_TYPE"));
  scope->Selected_Item(2);
  EXPECT_TRUE(code->visible());
  EXPECT_EQ(code->Dict_ID(), "PRJ");
  scope->Selected_Item(0);
  EXPECT_FALSE(code->visible());
  // A cost centre's code is searched in the cost centres (F5) and taken from the search.
  scope->Selected_Item(1);
  std::vector<std::string> offered;
  host.on_form("S_GL_CC", [&](platform::Form& form) {
    auto& s = dynamic_cast<O_Query_Search_Form&>(form);
    for (int row = 1; s.Query_Grid() != nullptr && row <= s.Query_Grid()->Last_Visible_Record(); ++row)
      offered.push_back(s.Query_Grid()->Row_Record(row)->Name_AsText("CC_ID"));
    // Into the grid and down to the second cost centre, taken with Enter.
    platform::simulate_key(s, platform::vk::kDown);
    platform::simulate_key(s, platform::vk::kReturn);
    return s.modal_result();
  });
  q.focus_control(code->Edit_Ctrl(), true);
  platform::simulate_key(q, platform::vk::f(5));
  EXPECT_TRUE(host.unexpected.empty()) << host.unexpected.front();
  ASSERT_GE(offered.size(), 2u);
  EXPECT_EQ(offered[0], "CC1");
  EXPECT_EQ(q.Text("ID_CODE"), offered[1]);
  delete &q;

  // The period range: a period typed short is kept as three digits, and gives its first or last day.
  auto& p = Open<TQ_GL_Data_TRAIL_BALANCE>("Q_GL_DATA_TRAIL_BALANCE", T_Language::LATIN);
  p.show();
  platform::Application::instance().process_messages();
  for (const char* id : {"FROM_PERIOD", "TO_PERIOD"}) {
    O_Control* c = p.Ctrl(id);
    c->Edit_Ctrl()->set_focus();
    platform::simulate_key(p, platform::vk::kEnd);
    for (int i = 0; i < 3; ++i) platform::simulate_key(p, platform::vk::kBack);
  }
  Key_In(p, "FROM_PERIOD", "3");
  Key_In(p, "TO_PERIOD", "5");
  EXPECT_EQ(p.Text("FROM_PERIOD"), "003");
  EXPECT_EQ(p.Text("FROM_DATE"), "2024-03-01");
  EXPECT_EQ(p.Text("TO_DATE"), "2024-05-31");
  Type(p, "BEFORE_OR_AFTER_POSTING", "1");
  auto* range = Fire<TR_GL_DATA_TRAIL_BALANCE>(p);
  ASSERT_NE(range, nullptr);
  // March to May: V3, V4, V5, V6 and V7; the void voucher never.
  EXPECT_EQ(range->Statement().Trans_Debit, 12500);
  delete &p;

  // The income statement's months and its dimension's code boxes.
  auto& is = Open<TQ_GL_DATA_INCOME_STATEMENT>("Q_GL_DATA_INCOME_STATEMENT", T_Language::LATIN);
  is.show();
  platform::Application::instance().process_messages();
  Key_In(is, "FROM_MONTH", "042024");
  Key_In(is, "TO_MONTH", "062024");
  EXPECT_EQ(is.Text("FROM_DATE"), "2024-04-01");
  EXPECT_EQ(is.Text("TO_DATE"), "2024-06-30");
  Type(is, "INCLUDE_NON_POSTED", "0");
  auto* income = Fire<TR_GL_DATA_INCOME_STATEMENT>(is);
  ASSERT_NE(income, nullptr);
  ASSERT_EQ(income->Statement_Error(), 0);
  EXPECT_EQ(Figure(*income, "BALANCE_0", "Wages"), 1500);
  EXPECT_EQ(Figure(*income, "BALANCE_0", "Interest"), 200);
  EXPECT_FALSE(is.Ctrl("FROM_ID")->visible());
  dynamic_cast<O_ComboBox*>(is.Ctrl("REP_TYPE"))->Selected_Item(3);
  EXPECT_TRUE(is.Ctrl("TO_ID")->visible());
  EXPECT_EQ(is.Ctrl("TO_ID")->Dict_ID(), "ID");
  delete &is;
}

TEST_P(Statement_Forms_Test, TheStatementsSayWhileTheyCountVouchersNotPostedAndTheCashFlowProposesAYear) {
  auto& q = Open<TBalance_Sheet_Query>("BALANCE_SHEET_QUERY", T_Language::LATIN);
  q.show();
  platform::Application::instance().process_messages();
  auto* hint = dynamic_cast<platform::Control*>(q.find_component("Non_Posted_Hint"));
  ASSERT_NE(hint, nullptr);
  EXPECT_FALSE(hint->visible());
  // The statement's date is the last day of the month typed.
  Key_In(q, "TO_MONTH", "052024");
  EXPECT_EQ(q.Text("TO_DATE"), "2024-05-31");
  auto* box = dynamic_cast<O_CHECKBOX*>(q.Ctrl("INCLUDE_NON_POSTED"));
  ASSERT_NE(box, nullptr);
  for (const bool expected : {true, false}) {
    platform::simulate_click(*box->Check(), 8, box->Check()->height() / 2);  // the box, at the left in English
    EXPECT_EQ(q.Flag("INCLUDE_NON_POSTED"), expected);
    EXPECT_EQ(hint->visible(), expected);
  }
  delete &q;

  // The cash flow counts them from the start, and says so; its first month proposes a year.
  auto& cf = Open<TQ_CASH_FLOW>("Q_CASH_FLOW", T_Language::LATIN);
  cf.show();
  platform::Application::instance().process_messages();
  auto* cf_hint = dynamic_cast<platform::WinControl*>(cf.find_component("Non_Posted_Hint"));
  ASSERT_NE(cf_hint, nullptr);
  EXPECT_TRUE(cf_hint->visible());
  // It says so in words (a declared label showed nothing).
  ASSERT_EQ(cf_hint->control_count(), 1);
  auto* words = dynamic_cast<platform::Label*>(cf_hint->control(0));
  ASSERT_NE(words, nullptr);
  EXPECT_EQ(words->text(), "Include Non-Posted Vouchers");
  Key_In(cf, "FROM_MONTH", "042024");
  EXPECT_EQ(cf.Month("TO_MONTH")->EDIT().text(), "03-2025");
  EXPECT_EQ(cf.Text("TO_DATE"), "2025-03-31");
  Key_In(cf, "TO_MONTH", "062024");
  EXPECT_EQ(cf.Text("FROM_DATE"), "2024-04-01");
  EXPECT_EQ(cf.Text("TO_DATE"), "2024-06-30");
  auto* box_cf = dynamic_cast<O_CHECKBOX*>(cf.Ctrl("INCLUDE_NON_POSTED"));
  platform::simulate_click(*box_cf->Check(), 8, box_cf->Check()->height() / 2);
  EXPECT_FALSE(cf_hint->visible());
  auto* ro = Fire<TR_CASH_FLOW>(cf);
  ASSERT_NE(ro, nullptr);
  EXPECT_EQ(Figure(*ro, "CURRENT_BALANCE", "Open Balance From Cash Operations"), 8000);
  EXPECT_EQ(Figure(*ro, "CURRENT_BALANCE", "Net Amount In Cash Operations"), 4600);
  delete &cf;
}

// The trial balance's two-line column headers ("Open" over "Debit") take the rows they need: each
// header cell holds its wrapped lines, and the first row of figures starts under it, on the screen
// and in the PDF written from the same page. "Comparative With Budget" is proposed only where a
// budget exists for the range, and a comparison without one prints no Budget column.
TEST_P(Statement_Forms_Test, TheTrialBalanceHeadersTakeTheirRowsAndTheBudgetColumnNeedsABudget) {
  for (const T_Language language : {T_Language::LATIN, T_Language::ARABIC}) {
    SCOPED_TRACE(language == T_Language::LATIN ? "english" : "arabic");
    auto& q = Open<TQ_TRAIL_BALANCE>("Q_TRAIL_BALANCE", language);
    EXPECT_FALSE(q.Flag("COMPARE_WITH_BUDGET"));
    Key_In(q, "FROM_MONTH", "012024");
    Key_In(q, "TO_MONTH", "062024");
    // Ticked by the user: still no empty column.
    Type(q, "COMPARE_WITH_BUDGET", "1");
    auto* ro = Fire<TR_GL_TRAIL_BALANCE>(q);
    ASSERT_NE(ro, nullptr);
    ASSERT_EQ(ro->Statement_Error(), 0);
    EXPECT_NE(ro->Data_Table()->Column("BUDGET_AMOUNT_1")->IS_Visible(), LOGIC_TRUE);
    O_CustomReport& report = ro->Get_Report();
    int header_bottom = 0;
    std::size_t most_lines = 0;
    for (const char* id : {"OPEN_DEBIT", "OPEN_CREDIT", "TRANS_DEBIT", "TRANS_CREDIT", "CLOSE_DEBIT", "CLOSE_CREDIT"}) {
      const auto titles = testing::Column_Cells(report, ro->Data_Table()->Column(id), T_Element_Parent::epColumnHeader);
      ASSERT_FALSE(titles.empty()) << id;
      const platform::Rect cell = titles[0]->AdjustedRect(0, 0);
      const std::vector<std::string> lines = titles[0]->Wrapped_Text_Lines(nullptr);
      most_lines = std::max(most_lines, lines.size());
      EXPECT_LE(static_cast<int>(lines.size()) * (std::abs(titles[0]->Font.height()) + 2), cell.height()) << id;
      header_bottom = std::max(header_bottom, cell.bottom);
    }
    // "Trans." over "Credit", "Close" over "Debit" (the Arabic titles fit one line); the two closing
    // columns named alike.
    if (language == T_Language::LATIN) {
      EXPECT_GE(most_lines, 2u);
      for (const auto& [id, title] : {std::pair{"CLOSE_DEBIT", "Close Debit"}, std::pair{"CLOSE_CREDIT", "Close Credit"}}) {
        const auto titles = testing::Column_Cells(report, ro->Data_Table()->Column(id), T_Element_Parent::epColumnHeader);
        ASSERT_FALSE(titles.empty()) << id;
        EXPECT_EQ(Trim_Text(titles[0]->Latin_Value().AsText()), title);
      }
    }
    const auto codes = testing::Column_Cells(report, ro->Data_Table()->Column("ACCOUNT_ID"), T_Element_Parent::epColumnData);
    ASSERT_FALSE(codes.empty());
    EXPECT_GE(codes[0]->AdjustedRect(0, 0).top, header_bottom);
    To_Pdf(*ro, std::string("trial_balance_headers_") + (language == T_Language::LATIN ? "english" : "arabic"));
    delete &q;
  }
  // A budget in the range: proposed, and its column printed.
  ASSERT_EQ(Add("ACC_BUDGET_TBL", {{"GL_AC_ID", Full("4-01")}, {"PERIOD", "003"}, {"DEBIT", "500"}, {"CREDIT", "0"}}), 0);
  auto& q = Open<TQ_TRAIL_BALANCE>("Q_TRAIL_BALANCE", T_Language::LATIN);
  EXPECT_TRUE(q.Flag("COMPARE_WITH_BUDGET"));
  auto* ro = Fire<TR_GL_TRAIL_BALANCE>(q);
  ASSERT_NE(ro, nullptr);
  EXPECT_EQ(ro->Data_Table()->Column("BUDGET_AMOUNT_1")->IS_Visible(), LOGIC_TRUE);
  EXPECT_EQ(Figure(*ro, "BUDGET_AMOUNT_1", "Wages"), 500);
  delete &q;
}

// A chart without any account of a cash-flow class makes no cash flow: the user is told what to
// set, in the form's language, and nothing prints (the profit as the cash result was misleading).
TEST_P(Statement_Forms_Test, ACashFlowWithoutClassifiedAccountsSaysSoAndPrintsNothing) {
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &ACC_TABLE Set CASH_FLOW = \"-1\""}), 0);
  for (const T_Language language : {T_Language::LATIN, T_Language::ARABIC}) {
    auto& cf = Open<TQ_CASH_FLOW>("Q_CASH_FLOW", language);
    shown.clear();
    auto* ro = Fire<TR_CASH_FLOW>(cf);
    ASSERT_NE(ro, nullptr);
    EXPECT_EQ(ro->Statement_Error(), GL_MSG_NO_CASH_FLOW_CLASS);
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown.back().find(language == T_Language::LATIN ? "No account has a cash flow class"
                                                               : "لا يوجد حساب له تصنيف في التدفقات النقدية"),
              std::string::npos)
        << shown.back();
    EXPECT_TRUE(testing::Column_Cells(ro->Get_Report(), ro->Data_Table()->Column("CURRENT_BALANCE"),
                                      T_Element_Parent::epColumnData)
                    .empty());
    delete &cf;
  }
}

// The cash flow of a chart whose revenue and expense accounts carry the profit-and-loss class (as
// accountants set them) and whose year's profit account took a closing voucher: each account's
// movement counts once, so the printed profit is the income statement's and the closing cash the cash
// account's. An account moved outside every class leaves the statement short: the page says so, with
// the cash accounts' own balance, the difference and the account.
TEST_P(Statement_Forms_Test, TheCashFlowCountsEachMovementOnceAndChecksItself) {
  const auto classify = [&](const char* code, const char* cash_flow) {
    auto account = O_Abs_Class::create_session_class<TC_GL_AC>(nullptr, session_id());
    account->Code(account->ID_Prop->Format().Adjust_Format_Text(code));
    ASSERT_EQ(account->Disk2Class_By_Key(), LOGIC_TRUE) << code;
    account->Get_Prop("CASH_FLOW")->AsText(cash_flow);
    ASSERT_EQ(account->Save2Disk(), 0) << code;
  };
  for (const char* code : {"3-01", "3-02", "4-01", "4-02"}) classify(code, "5");
  Detail("2-04", "أرباح العام", "Year profit", "-1", "0", "5");
  const std::string closing = Save_JV("01", "2024-06-30", Full("3-01"), Full("2-04"), 1000);
  ASSERT_FALSE(closing.empty());
  Post(closing, closing);
  // Each printed line as the reader copies it out of the PDF (its ligatures, as "fi", taken apart).
  const auto printed_line = [](const std::string& pdf, const std::string& label) {
    std::istringstream text(test_print::Output_Of(
        "pdftotext -layout '" + pdf +
        "' - | /usr/bin/python3 -c \"import sys,unicodedata; sys.stdout.write(unicodedata.normalize('NFKC', "
        "sys.stdin.read()))\""));
    for (std::string line; std::getline(text, line);)
      if (line.find(label) != std::string::npos) return line;
    return std::string();
  };
  const auto pdf_of = [&](const std::string& name) {
    return zyl::testing::Test_Output_Folder() + "/" + name + "_" + (maria() ? "mariadb" : "sqlite") + ".pdf";
  };
  const bool reader = std::system("command -v pdftotext > /dev/null 2>&1") == 0;
  for (const T_Language language : {T_Language::LATIN, T_Language::ARABIC}) {
    const std::string lang = language == T_Language::LATIN ? "english" : "arabic";
    SCOPED_TRACE(lang);
    auto& q = Open<TQ_CASH_FLOW>("Q_CASH_FLOW", language);
    Type(q, "FROM_DATE", "2024-01-01");
    Type(q, "TO_DATE", "2024-06-30");
    Type(q, "INCLUDE_NON_POSTED", "0");
    auto* ro = Fire<TR_CASH_FLOW>(q);
    ASSERT_NE(ro, nullptr);
    ASSERT_EQ(ro->Statement_Error(), 0);
    // Revenues 5,100 less expenses 1,700: the closing voucher moved 1,000 of it to the year's profit.
    EXPECT_EQ(Figure(*ro, "CURRENT_BALANCE", "Total Profit(Losses)"), 3400);
    EXPECT_EQ(Figure(*ro, "CURRENT_BALANCE", "Net Cash Flow From Operations"), 1600);
    // The posting choice printed as its answer, not after the question it answers.
    if (language == T_Language::LATIN) {
      EXPECT_THAT(Header_Text(*ro), ::testing::HasSubstr("|Not Include Non Posted Transaction|"));
    }
    EXPECT_THAT(Header_Text(*ro), ::testing::Not(::testing::HasSubstr("trans. :")));
    EXPECT_EQ(Figure(*ro, "CURRENT_BALANCE", "Close Net Amount From Cash Operations"), 12600);
    for (const auto& [name, figure] : Rows(*ro, "CURRENT_BALANCE"))
      EXPECT_NE(name, "The Statement Does Not Balance") << figure;
    To_Pdf(*ro, "cash_flow_classes_" + lang);
    if (reader && language == T_Language::LATIN) {
      const std::string pdf = pdf_of("cash_flow_classes_" + lang);
      EXPECT_THAT(printed_line(pdf, "Total Profit(Losses)"), ::testing::HasSubstr("3,400.00"));
      EXPECT_THAT(printed_line(pdf, "Close Net Amount From Cash Operations"), ::testing::HasSubstr("12,600.00"));
      EXPECT_EQ(printed_line(pdf, "Does Not Balance"), "");
    }
    delete &q;
  }
  // A deposit account of no cash-flow class takes 300 from the cash.
  Detail("1-04", "الودائع", "Deposits", "-1", "1", "-1");
  const std::string deposit = Save_JV("01", "2024-06-30", Full("1-04"), Full("1-01"), 300);
  ASSERT_FALSE(deposit.empty());
  Post(deposit, deposit);
  for (const T_Language language : {T_Language::LATIN, T_Language::ARABIC}) {
    const std::string lang = language == T_Language::LATIN ? "english" : "arabic";
    SCOPED_TRACE(lang);
    auto& q = Open<TQ_CASH_FLOW>("Q_CASH_FLOW", language);
    Type(q, "FROM_DATE", "2024-01-01");
    Type(q, "TO_DATE", "2024-06-30");
    Type(q, "INCLUDE_NON_POSTED", "0");
    auto* ro = Fire<TR_CASH_FLOW>(q);
    ASSERT_NE(ro, nullptr);
    ASSERT_EQ(ro->Statement_Error(), 0);
    EXPECT_EQ(Figure(*ro, "CURRENT_BALANCE", "Close Net Amount From Cash Operations"), 12600);
    EXPECT_EQ(Figure(*ro, "CURRENT_BALANCE", "Cash A/Cs Balance At End Date"), 12300);
    EXPECT_EQ(Figure(*ro, "CURRENT_BALANCE", "Difference Not Explained"), 300);
    EXPECT_EQ(Figure(*ro, "CURRENT_BALANCE", "Deposits"), -300);
    To_Pdf(*ro, "cash_flow_unbalanced_" + lang);
    const std::string pdf = pdf_of("cash_flow_unbalanced_" + lang);
    if (reader && language == T_Language::LATIN) {
      EXPECT_NE(printed_line(pdf, "The Statement Does Not Balance"), "");
      EXPECT_THAT(printed_line(pdf, "Cash A/Cs Balance At End Date"), ::testing::HasSubstr("12,300.00"));
      EXPECT_THAT(printed_line(pdf, "Difference Not Explained"), ::testing::HasSubstr("300.00"));
      EXPECT_THAT(printed_line(pdf, "Deposits"), ::testing::HasSubstr(Full("1-04")));
    }
    if (reader && language == T_Language::ARABIC) {
      EXPECT_NE(test_print::Pdf_Letters(pdf).find(test_print::Letters_Of("القائمة غير متوازنة")), std::string::npos);
    }
    delete &q;
  }
  // The sales side of a sale for cash (V4, 2,000) moved to cost centre CC2: CC2's statement has the
  // profit without the cash, and says the difference is its voucher crossing out of the range.
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &TRANSACTION_TBL Set CC_ID = \"CC2\" Where TRANS_NO = \"" + v[4] +
                                    "\" And CREDIT > 0"}),
            0);
  auto& q = Open<TQ_CASH_FLOW>("Q_CASH_FLOW", T_Language::LATIN);
  Type(q, "FROM_DATE", "2024-01-01");
  Type(q, "TO_DATE", "2024-06-30");
  Type(q, "INCLUDE_NON_POSTED", "0");
  auto* scope = dynamic_cast<O_ComboBox*>(q.Ctrl("REP_TYPE"));
  ASSERT_NE(scope, nullptr);
  scope->Selected_Item(1);
  Type(q, "FROM_ID", "CC2");
  Type(q, "TO_ID", "CC2");
  auto* ro = Fire<TR_CASH_FLOW>(q);
  ASSERT_NE(ro, nullptr);
  ASSERT_EQ(ro->Statement_Error(), 0);
  EXPECT_EQ(Figure(*ro, "CURRENT_BALANCE", "Total Profit(Losses)"), 2000);
  EXPECT_EQ(Figure(*ro, "CURRENT_BALANCE", "Difference Not Explained"), 2000);
  EXPECT_EQ(Figure(*ro, "CURRENT_BALANCE", "Of It: Range's Vouchers With Lines Outside It"), 2000);
  To_Pdf(*ro, "cash_flow_crossing_range");
  if (reader) {
    EXPECT_THAT(printed_line(pdf_of("cash_flow_crossing_range"), "Of It: Range's Vouchers With Lines Outside It"),
                ::testing::HasSubstr("2,000.00"));
  }
  delete &q;
}

// The English captions and messages are spelled right (the Arabic texts are the system's own and stay).
TEST_P(Statement_Forms_Test, TheEnglishCaptionsAndMessagesAreSpelledRight) {
  const char* wrong[] = {"Trail", "Comparitive", "Repots", "Requierd", "Differance",
                         "Monthes", "Data is not exist", "Adminstrator", "choosen", "Rescord",
                         "wull", "Heigh\"", "expaired", "paramenters", "PREIODS", "withen", "Coulmn", "leadger",
                         "Investement", "Dose Not"};
  std::vector<std::string> texts;
  const std::function<void(platform::Component&)> collect = [&](platform::Component& c) {
    if (auto* label = dynamic_cast<platform::Label*>(&c)) texts.push_back(label->text());
    if (auto* control = dynamic_cast<O_PreControl*>(&c)) texts.push_back(control->Caption().LText());
    if (auto* box = dynamic_cast<platform::CheckBox*>(&c)) texts.push_back(box->text());
    if (auto* radios = dynamic_cast<platform::RadioGroup*>(&c))
      texts.insert(texts.end(), radios->items().begin(), radios->items().end());
    for (int i = 0; i < c.component_count(); ++i) collect(*c.component(i));
  };
  for (const char* id : {"Q_TRAIL_BALANCE", "Q_GL_DATA_TRAIL_BALANCE", "Q_GL_DATA_INCOME_STATEMENT", "Q_CASH_FLOW"}) {
    auto* q = dynamic_cast<TQ_Statement*>(&Open<TQ_Statement>(id, T_Language::LATIN));
    ASSERT_NE(q, nullptr) << id;
    collect(*q);
    delete q;
  }
  // The posting form names its lists.
  auto* posting = dynamic_cast<o_preForm*>(Create_Form_By_Id("P_GL_NEW_POST"));
  ASSERT_NE(posting, nullptr);
  posting->session_id(session_id());
  posting->Language(T_Language::LATIN);
  collect(*posting);
  delete posting;
  for (T_Result code = -2100; code < 0; ++code) texts.push_back(Get_Message_LText(code));
  for (const T_String_Def& m : GL_Message_List()) texts.push_back(m.LText);
  std::size_t seen = 0;
  for (const std::string& text : texts) {
    seen += text.find("Trial Balance") != std::string::npos ? 1 : 0;
    for (const char* w : wrong) EXPECT_EQ(text.find(w), std::string::npos) << "\"" << text << "\"";
  }
  EXPECT_GT(seen, 0u);  // the texts of the forms were read
}

TEST_P(Statement_Forms_Test, ACriterionThatCannotMakeTheStatementFiresNothing) {
  auto& q = Open<TQ_TRAIL_BALANCE>("Q_TRAIL_BALANCE", T_Language::LATIN);
  const struct {
    const char* level;
    const char* message;
  } cases[] = {{"0", "Value must be more than Zero"}, {"5", "Level must not be more than max level"}};
  for (const auto& c : cases) {
    shown.clear();
    Type(q, "LEVEL_NO", c.level);
    platform::simulate_key(q, platform::vk::f(4));
    ASSERT_EQ(shown.size(), 1u) << c.level;
    EXPECT_NE(shown[0].find(c.message), std::string::npos) << shown[0];
    EXPECT_TRUE(q.ROForm() == nullptr || q.ROForm()->Get_Report().PageCount() == 0) << c.level;
  }
  // A cost centre no JV type carries: refused unless the company accepts any cost centre; an
  // unknown one always.
  auto* scope = dynamic_cast<O_ComboBox*>(q.Ctrl("REP_TYPE"));
  ASSERT_NE(scope, nullptr);
  scope->Selected_Item(1);
  EXPECT_EQ(q.Text("REPORTTITLE_EDIT"), "Trial Balance For Cost Center");
  Type(q, "LEVEL_NO", "4");
  Type(q, "FROM_DATE", "2024-01-01");
  Type(q, "TO_DATE", "2024-06-30");
  Type(q, "BEFORE_OR_AFTER_POSTING", "1");
  const struct {
    const char* code;
    const char* accept_any;
    const char* message;
  } scopes[] = {{"CC1", "0", "This Cost Center is not defined with any JVR"},
                {"CC9", "1", "Data does not exist"},
                {"CC1", "1", nullptr}};
  for (const auto& c : scopes) {
    Set_Param("GL_ACCEPT_FINAL_REP_CC", c.accept_any);
    Type(q, "ID_CODE", c.code);
    shown.clear();
    auto* ro = Fire<TR_GL_TRAIL_BALANCE>(q);
    if (c.message != nullptr) {
      ASSERT_EQ(shown.size(), 1u) << c.code;
      EXPECT_NE(shown[0].find(c.message), std::string::npos) << shown[0];
      continue;
    }
    ASSERT_TRUE(shown.empty()) << shown.front();
    ASSERT_NE(ro, nullptr);
    // Every voucher's lines stand on CC1: the cost centre's trial balance is the company's, and
    // balances without a difference line.
    EXPECT_EQ(ro->Statement().Trans_Debit, 26800);
    EXPECT_EQ(Figure(*ro, "TRANS_CREDIT", "Report Total"), 26800);
  }
  // The sales side of one voucher moved to CC2: CC1's lines are 2,000 more in debit, and the
  // difference line (the company's caption) makes its trial balance balance.
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &TRANSACTION_TBL Set CC_ID = \"CC2\" Where TRANS_NO = \"" + v[4] +
                                    "\" And CREDIT > 0"}),
            0);
  Set_Param("GL_DIFFERNCE_LTEXT", "Other centres");
  auto* cc1 = Fire<TR_GL_TRAIL_BALANCE>(q);
  ASSERT_NE(cc1, nullptr);
  EXPECT_EQ(Figure(*cc1, "TRANS_CREDIT", "Other centres"), 2000);
  EXPECT_EQ(Figure(*cc1, "CLOSE_CREDIT", "Other centres"), 2000);
  EXPECT_EQ(Figure(*cc1, "TRANS_DEBIT", "Report Total"), 26800);
  EXPECT_EQ(Figure(*cc1, "TRANS_CREDIT", "Report Total"), 26800);
  EXPECT_EQ(Figure(*cc1, "CLOSE_DEBIT", "Report Total"), Figure(*cc1, "CLOSE_CREDIT", "Report Total"));
  // The income statement names the accounts whose movement no line would show.
  Account("4-03", "أخرى", "Unclassified", {{"DETAILED", "1"}, {"AC_RSLT", "0"}});
  Save_JV("01", "2024-06-01", Full("4-03"), Full("1-01"), 50);
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &ACC_TABLE Set AC_RSLT = \"-1\" Where GL_AC_ID = \"" + Full("4-03") + "\""}), 0);
  auto& is = Open<TQ_GL_DATA_INCOME_STATEMENT>("Q_GL_DATA_INCOME_STATEMENT", T_Language::LATIN);
  Type(is, "FROM_DATE", "2024-01-01");
  Type(is, "TO_DATE", "2024-06-30");
  shown.clear();
  auto* ro = Fire<TR_GL_DATA_INCOME_STATEMENT>(is);
  ASSERT_NE(ro, nullptr);
  EXPECT_EQ(ro->Statement_Error(), STMT_UNCLASSIFIED_ACCOUNTS);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find(Full("4-03")), std::string::npos) << shown[0];
  EXPECT_TRUE(Rows(*ro, "BALANCE_0").empty());
  delete &is;
  delete &q;
}

// A from date after the to date fires nothing: every statement's criteria form says so, naming both
// dates (a trial balance of it printed as if it were a normal one).
TEST_P(Statement_Forms_Test, AReversedDateRangeIsRefusedNamingBothDates) {
  for (const T_Language language : {T_Language::LATIN, T_Language::ARABIC}) {
    auto& tb = Open<TQ_TRAIL_BALANCE>("Q_TRAIL_BALANCE", language);
    auto& cf = Open<TQ_CASH_FLOW>("Q_CASH_FLOW", language);
    for (TQ_Statement* q : {static_cast<TQ_Statement*>(&tb), static_cast<TQ_Statement*>(&cf)}) {
      Type(*q, "FROM_DATE", "2024-06-30");
      Type(*q, "TO_DATE", "2024-01-01");
      shown.clear();
      platform::simulate_key(*q, platform::vk::f(4));
      ASSERT_EQ(shown.size(), 1u) << q->name();
      EXPECT_NE(shown[0].find("2024-06-30"), std::string::npos) << shown[0];
      EXPECT_NE(shown[0].find("2024-01-01"), std::string::npos) << shown[0];
      EXPECT_TRUE(q->ROForm() == nullptr || q->ROForm()->Get_Report().PageCount() == 0) << q->name();
    }
    delete &cf;
    delete &tb;
  }
}

// The income statement's dimensions end with the ledger's distribution dictionaries; a code chosen
// shows its name beside it and in the report's header; the budget column totals the sections and
// the gross and net lines alike.
TEST_P(Statement_Forms_Test, DistributionDimensionsCodeNamesAndTheBudgetOfTheNets) {
  Distribute_GL_Over("PRJ");
  for (const char* table : {"TRANSACTION_TBL", "GL_MODULE_JV_TBL"})
    ASSERT_EQ(add_distr_columns_by_name(session_id(), table), 0) << table;
  ASSERT_EQ(Save_Code<TC_GL_PRJ>("P1", {{"ASHORT", "المشروع الأول"}, {"LSHORT", "First project"}}), 0);
  // The sales of V3, the wages of V5 and the interest of V8 are the project's.
  for (const std::string& no : {v[3], v[5], v[8]})
    ASSERT_EQ(Exec_Sql(session_id(), {"Update &TRANSACTION_TBL Set DA_PRJ = \"P1\" Where TRANS_NO = \"" + no + "\""}), 0);
  for (const auto& [account, period, debit, credit] :
       std::vector<std::tuple<const char*, const char*, const char*, const char*>>{
           {"3-01", "003", "0", "6000"}, {"4-01", "004", "1000", "0"}, {"4-02", "006", "300", "0"}})
    ASSERT_EQ(Add("ACC_BUDGET_TBL", {{"GL_AC_ID", Full(account)}, {"PERIOD", period}, {"DEBIT", debit}, {"CREDIT", credit}}),
              0);

  auto& is = Open<TQ_GL_DATA_INCOME_STATEMENT>("Q_GL_DATA_INCOME_STATEMENT", T_Language::LATIN);
  is.show();
  platform::Application::instance().process_messages();
  auto* types = dynamic_cast<O_ComboBox*>(is.Ctrl("REP_TYPE"));
  ASSERT_NE(types, nullptr);
  int distributed = -1;
  for (int i = 0; i < types->Items_Count(); ++i)
    if (types->get_buffer_ltext(i) == "DA_PRJ") distributed = i;
  ASSERT_EQ(distributed, 5) << "after the five fixed items";
  EXPECT_EQ(types->get_buffer_atext(distributed), "PRJ");
  types->Selected_Item(distributed);
  EXPECT_EQ(is.Ctrl("FROM_ID")->Dict_ID(), "PRJ");
  EXPECT_TRUE(is.Ctrl("FROM_ID_NAME")->visible());
  // A code that does not exist is refused where it is typed, and again when the statement is asked for.
  shown.clear();
  Key_In(is, "FROM_ID", "P9");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("Data does not exist"), std::string::npos) << shown[0];
  shown.clear();
  platform::simulate_key(is, platform::vk::f(4));
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown[0].find("Data does not exist"), std::string::npos) << shown[0];
  dynamic_cast<platform::Edit&>(*is.Ctrl("FROM_ID")->Edit_Ctrl()).select_all();
  Key_In(is, "FROM_ID", "P1");
  Key_In(is, "TO_ID", "P1");
  EXPECT_EQ(is.Text("FROM_ID_NAME"), "First project");
  EXPECT_EQ(is.Text("TO_ID_NAME"), "First project");
  // A first month proposes the twelve months from it.
  Key_In(is, "FROM_MONTH", "012024");
  EXPECT_EQ(is.Text("TO_DATE"), "2024-12-31");
  EXPECT_EQ(is.Text("LAST_TO_DATE"), "2024-12-31");
  EXPECT_EQ(is.Text("YEAR_START_DATE"), "2024-01-01");
  EXPECT_FALSE(is.Ctrl("LAST_TO_DATE")->visible());
  Key_In(is, "TO_MONTH", "062024");
  Type(is, "INCLUDE_NON_POSTED", "0");
  Type(is, "BUDGET_COMPARE", "1");
  auto* ro = Fire<TR_GL_DATA_INCOME_STATEMENT>(is);
  ASSERT_NE(ro, nullptr);
  ASSERT_EQ(ro->Statement_Error(), 0);
  EXPECT_EQ(Figure(*ro, "BALANCE_0", "Sales"), 3000);
  EXPECT_EQ(Figure(*ro, "BALANCE_0", "Wages"), 1500);
  EXPECT_EQ(Figure(*ro, "BALANCE_0", "Net  Profit(Losses) "), 1300);
  EXPECT_NE(Header_Text(*ro).find("From P1 First project  To P1 First project"), std::string::npos) << Header_Text(*ro);
  // Budgets (signed): sales 6,000, wages 1,000, interest 300.
  const struct {
    const char* line;
    long double budget;
  } nets[] = {{" Total Of  Activity Revenue ", 6000},
              {" Total Of  Activity Expenses ", 1000},
              {"Gross  Profit(Losses) ", 5000},
              {" Total Of  Non Activity Expenses ", 300},
              {"Net  Profit(Losses)  without Non Activity Revenues", 4700},
              {"Net  Profit(Losses) ", 4700}};
  for (const auto& n : nets) EXPECT_EQ(Figure(*ro, "BUDGET", n.line), n.budget) << n.line;
  To_Pdf(*ro, std::string("income_statement_project_") + "english");
  delete &is;
  Forget_Distr_Dicts();  // the kept lists outlive the location

  // The trial balance's cost centre shows its name beside its code.
  auto& tb = Open<TQ_TRAIL_BALANCE>("Q_TRAIL_BALANCE", T_Language::ARABIC);
  tb.show();
  platform::Application::instance().process_messages();
  EXPECT_FALSE(tb.Ctrl("ID_NAME")->visible());
  dynamic_cast<O_ComboBox*>(tb.Ctrl("REP_TYPE"))->Selected_Item(1);
  EXPECT_TRUE(tb.Ctrl("ID_NAME")->visible());
  Key_In(tb, "ID_CODE", "CC1");
  EXPECT_EQ(tb.Text("ID_NAME"), "المركز الرئيسي");
  delete &tb;

  // The classic balance sheet's month gives the end of the period holding it.
  auto& bs = Open<TQ_Balance_Sheet>("Q_BALANCE_SHEET", T_Language::LATIN);
  bs.show();
  platform::Application::instance().process_messages();
  EXPECT_EQ(bs.Text("TO_PERIOD"), "024");
  EXPECT_FALSE(bs.Ctrl("TO_PERIOD")->visible());
  Key_In(bs, "TO_MONTH", "052024");
  EXPECT_EQ(bs.Text("TO_DATE"), "2024-05-31");
  EXPECT_EQ(bs.Text("TO_PERIOD"), "005");
  auto* classic = Fire<TR_Balance_Sheet>(bs);
  ASSERT_NE(classic, nullptr);
  // At the end of May: cash 10,000 - 4,000 + 2,000 - 1,500 + 1,000 + 5,000.
  EXPECT_EQ(Figure(*classic, "BALANCE", "Cash"), 12500);
  delete &bs;
}

// The report filter: the toolbar's button opens the extra-object condition dialog over the lines'
// dictionaries; its conditions restrict every figure with their values bound, and cleared they
// restrict nothing.
TEST_P(Statement_Forms_Test, TheReportFilterChosenFromTheToolbarRestrictsTheStatement) {
  // The sales side of V4 moves to CC2.
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &TRANSACTION_TBL Set CC_ID = \"CC2\" Where TRANS_NO = \"" + v[4] +
                                    "\" And CREDIT > 0"}),
            0);
  // What the user does in the dialog at the next click.
  std::function<void(TQ_Extra_Query_Data&)> in_dialog;
  int shown_dialogs = 0;
  host.on_form("TQ_EXTRA_QUERY_DATA", [&](platform::Form& form) {
    ++shown_dialogs;
    auto* d = dynamic_cast<TQ_Extra_Query_Data*>(&form);
    if (d != nullptr && in_dialog) in_dialog(*d);
    return 1;
  });
  for (const T_Language language : {T_Language::LATIN, T_Language::ARABIC}) {
    auto& is = Open<TQ_GL_DATA_INCOME_STATEMENT>("Q_GL_DATA_INCOME_STATEMENT", language);
    is.show();
    platform::Application::instance().process_messages();
    O_Bar_Btn* button = is.Panel()->Button("SYS_BTN_EXTRA_OBJ_FILTER");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->visible());
    Type(is, "FROM_DATE", "2024-01-01");
    Type(is, "TO_DATE", "2024-06-30");
    Type(is, "INCLUDE_NON_POSTED", "0");
    // The lines' dictionaries are offered, not the accounts (the statement lists accounts).
    T_Strings offered;
    in_dialog = [&](TQ_Extra_Query_Data& d) {
      for (int i = 0; i < d.Combo("DICT")->Items_Count(); ++i) offered.push_back(Trim_Text(d.Combo("DICT")->get_buffer_atext(i)));
      testing::Extra_Query_Add(d, "CC", "=", "CC1");
    };
    platform::simulate_click(*button);
    EXPECT_EQ(offered, (T_Strings{"CC", "PRJ", "ID", "CURR", "JVR_TYPE"}));
    auto* ro = Fire<TR_GL_DATA_INCOME_STATEMENT>(is);
    ASSERT_NE(ro, nullptr);
    ASSERT_EQ(ro->Statement_Error(), 0);
    // CC1 keeps V3's sales only.
    EXPECT_EQ(Figure(*ro, "BALANCE_0", "Sales"), 3000);
    EXPECT_EQ(Figure(*ro, "BALANCE_0", "Net  Profit(Losses) "), 1400);
    To_Pdf(*ro, std::string("income_statement_filter_") + (language == T_Language::LATIN ? "english" : "arabic"));
    // A value with a quote is a value: it matches no cost centre, so no sales at all.
    in_dialog = [&](TQ_Extra_Query_Data& d) {
      testing::Extra_Query_Click(d, "Clear_Btn");
      testing::Extra_Query_Add(d, "CC", "Like", "CC1\" Or \"1\" = \"1");
    };
    platform::simulate_click(*button);
    ASSERT_EQ(is.Extra_Obj_Values().size(), 1u);
    ro = Fire<TR_GL_DATA_INCOME_STATEMENT>(is);
    ASSERT_NE(ro, nullptr);
    EXPECT_EQ(ro->Statement_Error(), 0);
    const auto rows = Rows(*ro, "BALANCE_0");
    EXPECT_FALSE(rows.empty());
    for (const auto& [name, figure] : rows) {
      if (name == "Sales") {
        EXPECT_EQ(figure, 0);
      }
    }
    // Cleared: no filter.
    in_dialog = [&](TQ_Extra_Query_Data& d) { testing::Extra_Query_Click(d, "Clear_Btn"); };
    platform::simulate_click(*button);
    EXPECT_TRUE(is.Extra_Obj_SQL().empty());
    ro = Fire<TR_GL_DATA_INCOME_STATEMENT>(is);
    EXPECT_EQ(Figure(*ro, "BALANCE_0", "Sales"), 5000);
    delete &is;
  }
  EXPECT_EQ(shown_dialogs, 6);
  // The cash flow's own filter: CC1's cash lines only.
  auto& cf = Open<TQ_CASH_FLOW>("Q_CASH_FLOW", T_Language::LATIN);
  in_dialog = [&](TQ_Extra_Query_Data& d) { testing::Extra_Query_Add(d, "CC", "=", "CC1"); };
  platform::simulate_click(*cf.Panel()->Button("SYS_BTN_EXTRA_OBJ_FILTER"));
  Type(cf, "FROM_DATE", "2024-01-01");
  Type(cf, "TO_DATE", "2024-06-30");
  Type(cf, "INCLUDE_NON_POSTED", "0");
  auto* flow = Fire<TR_CASH_FLOW>(cf);
  ASSERT_NE(flow, nullptr);
  EXPECT_EQ(Figure(*flow, "CURRENT_BALANCE", "Total Profit(Losses)"), 1400);
  // The trial balance offers no filter.
  auto& tb = Open<TQ_TRAIL_BALANCE>("Q_TRAIL_BALANCE", T_Language::LATIN);
  EXPECT_FALSE(tb.Panel()->Button("SYS_BTN_EXTRA_OBJ_FILTER")->visible());
  delete &tb;
  delete &cf;
}

// The classic balance sheet's level groups stay hidden until a report configuration shows them:
// saved as the default and loaded again, the accounts stand under their parent's heading.
TEST_P(Statement_Forms_Test, TheClassicBalanceSheetsLevelGroupsShowWhenAConfigurationShowsThem) {
  const T_User_Type kept_type = Current_User().Local_User_Type;
  Current_User().Local_User_Type = T_User_Type::utADMIN_USER;
  auto& q = Open<TQ_Balance_Sheet>("Q_BALANCE_SHEET", T_Language::LATIN);
  Type(q, "TO_DATE", "2024-06-30");
  Type(q, "LEVEL_NO", "2");
  auto* bs = Fire<TR_Balance_Sheet>(q);
  ASSERT_NE(bs, nullptr);
  auto rows = Rows(*bs, "BALANCE");
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[1].first, "Equipment");
  O_Rep_Group* group = bs->Data_Table()->Get_Group_By_Id("ACCOUNT_GROUP_LEVEL_1");
  ASSERT_NE(group, nullptr);
  const auto menu = [&](const char* id) {
    o_form_popup_item* item = q.APopupMenu() ? q.APopupMenu()->Get_Menu_By_Name(id) : nullptr;
    ASSERT_NE(item, nullptr) << id;
    item->click();
  };
  group->Show_Item();
  menu("SAVE_DEFAULTS");
  group->Hide_Item();
  menu("LOAD_DEFAULT");
  EXPECT_EQ(group->IS_Visible(), LOGIC_TRUE);
  bs = Fire<TR_Balance_Sheet>(q);
  rows = Rows(*bs, "BALANCE");
  const std::vector<std::pair<std::string, long double>> head(rows.begin(), rows.begin() + std::min<std::size_t>(7, rows.size()));
  EXPECT_EQ(head, (std::vector<std::pair<std::string, long double>>{{"Long Term Assets", 0},
                                                                   {"Account Id. " + Full("1") + "  Assets", 0},
                                                                   {"Equipment", 4000},
                                                                   {"Fixed Assets", 4000},
                                                                   {"Current Assets", 0},
                                                                   {"Account Id. " + Full("1") + "  Assets", 0},
                                                                   {"Cash", 12600}}));
  To_Pdf(*bs, "classic_balance_sheet_groups_english");
  Current_User().Local_User_Type = kept_type;
  delete &q;
}

// What a box refuses is refused where it is typed: the comparison counts above their limits while
// comparing, a cost centre no JV type carries; the balance sheet's closing column names its year
// when earlier years are compared; reference numbers are offered only to a company that keeps them.
TEST_P(Statement_Forms_Test, BoxesRefuseWhereTypedAndTheColumnsSayWhatTheyHold) {
  const auto retype = [](TQ_Statement& q, const char* id, const std::string& text) {
    O_Control* c = q.Ctrl(id);
    ASSERT_NE(c, nullptr) << id;
    c->Edit_Ctrl()->set_focus();
    dynamic_cast<platform::Edit&>(*c->Edit_Ctrl()).select_all();
    platform::simulate_typing(q, text);
    platform::simulate_key(q, platform::vk::kTab);
  };
  auto& is = Open<TQ_GL_DATA_INCOME_STATEMENT>("Q_GL_DATA_INCOME_STATEMENT", T_Language::LATIN);
  is.show();
  platform::Application::instance().process_messages();
  const struct {
    const char* id;
    const char* value;
    bool comparing;
    bool refused;
  } counts[] = {{"PERIODS_COUNT", "6", false, false}, {"PERIODS_COUNT", "6", true, true},
                {"PERIODS_COUNT", "2", true, false},  {"MONTHES_COUNT", "13", true, true},
                {"MONTHES_COUNT", "12", true, false}};
  for (const auto& c : counts) {
    Type(is, "COMPARED_PREV_PERIODS", c.comparing ? "1" : "0");
    shown.clear();
    retype(is, c.id, c.value);
    EXPECT_EQ(!shown.empty() && shown[0].find("-1108") != std::string::npos, c.refused) << c.id << " " << c.value;
  }
  delete &is;

  auto& bs = Open<TBalance_Sheet_Query>("BALANCE_SHEET_QUERY", T_Language::LATIN);
  bs.show();
  platform::Application::instance().process_messages();
  Type(bs, "COMPARED_PREV_YEARS", "1");
  shown.clear();
  retype(bs, "YEARS", "6");
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown[0].find("-1108"), std::string::npos) << shown[0];
  retype(bs, "YEARS", "1");
  Type(bs, "TO_DATE", "2024-06-30");
  auto* ro = Fire<TBal_Sheet_Rep>(bs);
  ASSERT_NE(ro, nullptr);
  EXPECT_EQ(ro->Data_Table()->Column("CLOSE_BALANCE_1")->Caption.LText(), "Balance in  2024");
  Type(bs, "COMPARED_PREV_YEARS", "0");
  ro = Fire<TBal_Sheet_Rep>(bs);
  EXPECT_EQ(ro->Data_Table()->Column("CLOSE_BALANCE_1")->Caption.LText(), "Close Balance");
  delete &bs;

  // The classic balance sheet's cost centre: CC1 is no JV type's, refused on leaving the box.
  auto& cbs = Open<TQ_Balance_Sheet>("Q_BALANCE_SHEET", T_Language::LATIN);
  cbs.show();
  platform::Application::instance().process_messages();
  EXPECT_FALSE(cbs.Ctrl("SHOW_REF_NO")->visible());
  dynamic_cast<O_ComboBox*>(cbs.Ctrl("REP_TYPE"))->Selected_Item(1);
  shown.clear();
  Key_In(cbs, "ID_CODE", "CC1");
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown[0].find("This Cost Center is not defined with any JVR"), std::string::npos) << shown[0];
  delete &cbs;
  Set_Param("GL_USE_AC_REF_NO", "1");
  auto& with_ref = Open<TQ_Balance_Sheet>("Q_BALANCE_SHEET", T_Language::LATIN);
  with_ref.show();
  platform::Application::instance().process_messages();
  EXPECT_TRUE(with_ref.Ctrl("SHOW_REF_NO")->visible());
  delete &with_ref;
}

// The account's fields as columns: the trial balance's Add Columns offers them, the one the user
// picks prints beside every account (and nothing beside the totals).
TEST_P(Statement_Forms_Test, TheAccountFieldsTheUserAddsPrintBesideTheAccounts) {
  O_Flds field;
  for (const auto& [name, value] : std::vector<std::pair<const char*, std::string>>{
           {"DICT_ID", "ACC"}, {"GRID_ALIAS", "NO"}, {"AFLD_NAME", "ASHORT"}, {"LFLD_NAME", "LSHORT"},
           {"ANAME", "الاسم المختصر"}, {"LNAME", "Short Name"}, {"DATA_TYPE", "C"}, {"S_APPROVED", "1"}})
    field.Add_Text_Fld(name, value);
  field.Add_Num_Fld("WIDTH", 80);
  ASSERT_EQ(Add_Rec(session_id(), "00", "S_DICT_TABLE_FIELDS_TBL", field), 0);
  Ledger_Test::Set_Param("GL_USE_AC_REF_NO", "0");
  auto& q = Open<TQ_TRAIL_BALANCE>("Q_TRAIL_BALANCE", T_Language::LATIN);
  q.show();
  platform::Application::instance().process_messages();
  O_Bar_Btn* add = q.Panel()->Button("SYS_BTN_ADD_COLUMNS");
  ASSERT_NE(add, nullptr);
  ASSERT_TRUE(add->visible());
  host.on_form("*", [&](platform::Form& form) {
    auto* chooser = dynamic_cast<TO_Dict_Fields_Form*>(&form);
    if (chooser == nullptr) return static_cast<int>(platform::mrCancel);
    EXPECT_EQ(chooser->Obj_List()->Items_Count(), 1);
    chooser->Obj_List()->Selected_Item(0);
    platform::simulate_click(*dynamic_cast<platform::Control*>(chooser->find_component("Sel_Btn")));
    chooser->Process();
    return static_cast<int>(platform::mrOk);
  });
  platform::simulate_click(*add);
  // The loan grows to an amount wider than its column was made for: the table, wider than the page
  // with the added field, still prints it (and every code) whole.
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &TRANSACTION_TBL Set DEBIT = Case When DEBIT > 0 Then 987654321098.76 "
                                    "Else 0 End, CREDIT = Case When CREDIT > 0 Then 987654321098.76 Else 0 End "
                                    "Where TRANS_NO = \"" + v[7] + "\""}),
            0);
  Type(q, "FROM_DATE", "2024-01-01");
  Type(q, "TO_DATE", "2024-06-30");
  auto* ro = Fire<TR_GL_TRAIL_BALANCE>(q);
  ASSERT_NE(ro, nullptr);
  const O_Rep_Column* shorts = nullptr;
  for (int c = 0; c < ro->Data_Table()->Column_Count(); ++c)
    if (ro->Data_Table()->Get_Column(c)->Caption.LText() == "Short Name") shorts = ro->Data_Table()->Get_Column(c);
  ASSERT_NE(shorts, nullptr);
  const auto cells = testing::Column_Cells(ro->Get_Report(), shorts, T_Element_Parent::epColumnData);
  const auto names = Rows(*ro, "CLOSE_DEBIT");
  ASSERT_EQ(cells.size(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i)
    EXPECT_EQ(Trim_Text(cells[i]->Latin_Value().AsText()), names[i].first == "Report Total" ? "" : names[i].first)
        << names[i].first;
  To_Pdf(*ro, "trial_balance_short_names_english");
  delete &q;
}

INSTANTIATE_TEST_SUITE_P(Engines, Statement_Forms_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger::ZYL_TEST_FILE
