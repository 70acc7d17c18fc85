// The balances, monthly and periods-summary reports as data on the seeded ledger, on every engine:
// the listing pieces the balances criteria build, the rows and their figures against plain SQL sums,
// the void rule (a null VOID is not void), rounded zeros, sorting by the closing balance, the
// drill-down's dates, the monthly slots and headers, a code under two ordering values, and the
// periods summary's carried balances.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ledger/seeded_ledger.h"
#include "database/fields.h"
#include "database/query.h"
#include "ledger_reports/balances_report.h"
#include "ledger_reports/monthly_report.h"
#include "ledger_reports/periods_report.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

class Balances_Report_Test : public Seeded_Ledger_Test {
 protected:
  T_Balances_Criteria Criteria(const std::string& from_date, const std::string& to_date) {
    T_Balances_Criteria c;
    c.From_Id = "1-00-000-0000";
    c.To_Id = "9-99-999-9999";
    c.From_Date = from_date;
    c.To_Date = to_date;
    return c;
  }
  std::vector<T_Balances_Row> Read(const T_Balances_Criteria& c) {
    std::vector<T_Balances_Row> rows;
    EXPECT_EQ(Balances_Rows(session_id(), c, rows), 0);
    return rows;
  }
  static void Expect_Equal(const T_Trans_Balance& ours, const T_Trans_Balance& plain, const std::string& what) {
    EXPECT_NEAR(static_cast<double>(ours.Debit), static_cast<double>(plain.Debit), 1e-9) << what;
    EXPECT_NEAR(static_cast<double>(ours.Credit), static_cast<double>(plain.Credit), 1e-9) << what;
  }
  // The like pattern of a code at its level, as the plain sums take it.
  // "1-01-000-0000" -> "1-01-%": the parts after the last one that is not all zeros dropped; a code
  // at the last level is itself.
  static std::string Like(const std::string& code) {
    std::string head = code;
    for (std::size_t dash = head.rfind('-'); dash != std::string::npos && head.find_first_not_of('0', dash + 1) == std::string::npos;
         dash = head.rfind('-'))
      head = head.substr(0, dash);
    return head == code ? code : head + "-%";
  }
};

TEST_P(Balances_Report_Test, TheListingPiecesOfTheCriteria) {
  // Defaults: accounts, no grouping, the four-level chart at its last level, zero balances left out.
  T_Balances_Criteria c = Criteria("2025-01-01", "2025-12-31");
  ASSERT_EQ(Adjust_Balances_Criteria(session_id(), c), 0);
  EXPECT_EQ(c.Level_No, 4);
  T_Balances_Pieces p;
  ASSERT_EQ(Balances_Query_Pieces(session_id(), c, p), 0);
  EXPECT_EQ(p.Selected_Flds, "A.GL_AC_ID As FLD_1 ");
  EXPECT_EQ(p.Group_By, "A.GL_AC_ID");
  EXPECT_EQ(p.Fld_Name, "A.GL_AC_ID");
  // The code range on the lines' column, the values as literals the query binds (a to code of the
  // last level has nothing below it).
  EXPECT_EQ(p.Id_Filter, " And (TRANS. GL_AC_ID >= \"1-00-000-0000\" And TRANS. GL_AC_ID <= \"9-99-999-9999\") ");
  EXPECT_EQ(p.Id_Join, " And  (A.GL_AC_ID = TRANS.GL_AC_ID)");
  EXPECT_EQ(p.Table_Info, ",&ACC_TABLE A");
  for (const std::string* empty : {&p.Grp_Filter, &p.Grp_Join, &p.Grp_Level_Filter, &p.Table_Info2, &p.Curr_Table_Info})
    EXPECT_EQ(*empty, "");

  // Level 2 of widths 1, 2, 3, 4 with a separator: the first 4 characters; level-2 codes and detail
  // codes above.
  c.Level_No = 2;
  ASSERT_EQ(Balances_Query_Pieces(session_id(), c, p), 0);
  EXPECT_EQ(p.Id_Join, " And  SubString(A.GL_AC_ID,1,4) = SubString(TRANS.GL_AC_ID,1,4)");
  EXPECT_EQ(p.Id_Level_Ctrl, " and ((A.ID_LEVEL =\"2\") OR ((A.ID_LEVEL <\"2\") And  (A.DETAILED =\"1\")))");

  // Codes chosen one by one replace the range.
  c.Selected_Codes = {"1-01-001-0001", "2-01-001-0001"};
  ASSERT_EQ(Balances_Query_Pieces(session_id(), c, p), 0);
  EXPECT_EQ(p.Id_Filter, " And ((TRANS. GL_AC_ID=\"1-01-001-0001\") OR (TRANS. GL_AC_ID=\"2-01-001-0001\"))");

  // The same dictionary on both sides: the group level goes below the code level, except level 1.
  struct {
    int id_level, grp_level, adjusted;
  } const levels[] = {{3, 3, 2}, {3, 4, 2}, {3, 2, 2}, {2, 1, 1}};
  for (const auto& l : levels) {
    T_Balances_Criteria g = Criteria("2025-01-01", "2025-12-31");
    g.Grp_Type = "ACC";
    g.Level_No = l.id_level;
    g.Grp_Level_No = l.grp_level;
    ASSERT_EQ(Adjust_Balances_Criteria(session_id(), g), 0);
    EXPECT_EQ(g.Grp_Level_No, l.adjusted) << l.id_level << "/" << l.grp_level;
  }

  // Grouped by cost centre, zero balances included: the columns of the masters, both joined.
  T_Balances_Criteria g = Criteria("2025-12-31", "2025-01-01");
  g.Grp_Type = "CC";
  g.Grp_From_Id = "CC1";
  g.Grp_To_Id = "CC2";
  g.Include_Zero_Balances = true;
  ASSERT_EQ(Adjust_Balances_Criteria(session_id(), g), 0);
  EXPECT_EQ(g.From_Date, "2025-01-01");  // dates in the wrong order are exchanged
  ASSERT_EQ(Balances_Query_Pieces(session_id(), g, p), 0);
  EXPECT_EQ(p.Selected_Flds, "B.CC_ID As FLD_2  ,A.GL_AC_ID As FLD_1 ");
  EXPECT_EQ(p.Group_By, "B.CC_ID,A.GL_AC_ID");
  EXPECT_EQ(p.Grp_Filter, " And B. CC_ID>=\"CC1\" And B. CC_ID<=\"CC2\" ");
  EXPECT_EQ(p.Table_Info2, ",&CC_TABLE B");
  EXPECT_NE(p.Grp_Join.find("B.CC_ID = TRANS.CC_ID"), std::string::npos) << p.Grp_Join;
  EXPECT_EQ(p.Id_Filter.rfind(" And (A. GL_AC_ID >= ", 0), 0u) << p.Id_Filter;

  // Values that cannot be a code or a date are refused before anything is read.
  T_Balances_Criteria bad = Criteria("2025-01-01", "2025-13-01");
  EXPECT_EQ(Adjust_Balances_Criteria(session_id(), bad), INVALID_DATE);
  bad = Criteria("2025-01-01", "2025-12-31");
  bad.From_Id = "1%";
  EXPECT_EQ(Adjust_Balances_Criteria(session_id(), bad), INVALID_FIELD_DATA);
}

TEST_P(Balances_Report_Test, RowsAtLevelTwoByCostCentreMatchPlainSums) {
  // The level-2 accounts over the seed's other detail accounts.
  for (const auto& [code, group] : {std::pair{"2-01-000-0000", "1"}, {"4-01-000-0000", "2"}, {"5-01-000-0000", "3"}}) {
    Add_Account(code, group, "0");
    Sql(std::string("Update &ACC_TABLE Set ID_LEVEL = 2 Where GL_AC_ID = \"") + code + "\"");
  }
  T_Balances_Criteria c = Criteria("2025-01-01", "2025-12-31");
  c.Level_No = 2;
  c.Grp_Type = "CC";
  c.Grp_From_Id = "CC1";
  c.Grp_To_Id = "CC2";
  const auto rows = Read(c);
  ASSERT_FALSE(rows.empty());
  long double open_total = 0, trans_debit_total = 0;
  std::vector<std::string> keys;
  for (const T_Balances_Row& r : rows) {
    keys.push_back(r.Grp_Id + "/" + r.Id);
    const std::string cc = "T.CC_ID = \"" + r.Grp_Id + "\"";
    // The balance brought forward: balance-sheet accounts from their first line, the others from the
    // year's start; the movement of the year; void never, a null VOID counts.
    Expect_Equal(r.Open, Plain_Sum(Like(r.Id), "0000-00-00", "2025-01-01", "2024-12-31", false, cc), "open " + keys.back());
    Expect_Equal(r.Trans, Plain_Sum(Like(r.Id), "2025-01-01", "2025-01-01", "2025-12-31", false, cc), "trans " + keys.back());
    if (r.Printed) {
      open_total += r.Open.Balance;
      trans_debit_total += r.Trans.Debit;
    }
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"CC1/1-01-000-0000", "CC1/4-01-000-0000",
                                            "CC1/5-01-000-0000", "CC2/1-01-000-0000", "CC2/2-01-000-0000"}));
  EXPECT_EQ(rows[0].LName, "Account 1-01-000-0000");
  // The report's totals are the sums of all lines.
  const T_Trans_Balance all_open = Plain_Sum("", "0000-00-00", "2025-01-01", "2024-12-31", false);
  const T_Trans_Balance all_trans = Plain_Sum("", "2025-01-01", "2025-01-01", "2025-12-31", false);
  EXPECT_NEAR(static_cast<double>(open_total), static_cast<double>(all_open.Balance), 1e-9);
  EXPECT_NEAR(static_cast<double>(trans_debit_total), static_cast<double>(all_trans.Debit), 1e-9);
  // 100 + 250 + 70 + 15: the void 999 never counts, the null-void 15 does.
  EXPECT_NEAR(static_cast<double>(all_trans.Debit), 335, 1e-9);

  // Posted only: the unposted voucher's 250 and the null-void voucher leave the figures.
  c.Posted_Only = true;
  long double posted_debit = 0;
  for (const T_Balances_Row& r : Read(c))
    if (r.Printed) posted_debit += r.Trans.Debit;
  EXPECT_NEAR(static_cast<double>(posted_debit),
              static_cast<double>(Plain_Sum("", "2025-01-01", "2025-01-01", "2025-12-31", true).Debit), 1e-9);
}

TEST_P(Balances_Report_Test, NullVoidCodesAreListedAndResiduesDoNotPrint) {
  Add_Account("1-01-001-0003", "0");
  Add_Account("1-01-001-0004", "0");
  Sql("Update &ACC_TABLE Set ID_LEVEL = 4 Where DETAILED = \"1\"");
  // An account whose only line is on a voucher whose VOID is null.
  const std::string null_void = Save_JV("01", "2025-02-01", "1-01-001-0003", "2-01-001-0001", 12.5);
  Sql("Update &JVR_HEADER_TBL Set VOID = NULL Where TRANS_NO = \"" + null_void + "\"");
  // An account whose lines of January net to a floating residue: 0.1 + 0.2 - 0.3.
  {
    auto jv = New_JV("01", "2025-01-05");
    Line(*jv, "1-01-001-0004", 0.1L, 0);
    Line(*jv, "1-01-001-0004", 0.2L, 0);
    Line(*jv, "2-01-001-0001", 0, 0.3L);
    ASSERT_EQ(jv->Save_Voucher(), 0);
  }
  Save_JV("01", "2025-01-06", "2-01-001-0001", "1-01-001-0004", 0.3L);
  T_Balances_Criteria c = Criteria("2025-02-01", "2025-12-31");
  c.From_Id = "1-01-001-0003";
  c.To_Id = "1-01-001-0004";
  auto rows = Read(c);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Id, "1-01-001-0003");
  EXPECT_TRUE(rows[0].Printed);
  EXPECT_NEAR(static_cast<double>(rows[0].Trans.Debit), 12.5, 1e-9);
  EXPECT_EQ(rows[1].Id, "1-01-001-0004");
  EXPECT_FALSE(rows[1].Printed) << static_cast<double>(rows[1].Open.Balance);
  c.Include_Zero_Balances = true;
  rows = Read(c);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_TRUE(rows[1].Printed);
}

TEST_P(Balances_Report_Test, CurrencyRowsAndTheAdvancedSelection) {
  T_Balances_Criteria c = Criteria("2025-01-01", "2025-12-31");
  c.From_Id = c.To_Id = "1-01-001-0002";
  c.Include_Curr = true;
  auto rows = Read(c);
  // The local currency's row keeps the local amounts; the dollar row shows the dollars.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Curr_Id, "");
  EXPECT_NEAR(static_cast<double>(rows[0].Open.Balance), -40, 1e-9);
  EXPECT_EQ(rows[1].Curr_Id, "USD");
  EXPECT_NEAR(static_cast<double>(rows[1].Trans.Debit), 20, 1e-9);
  EXPECT_NEAR(static_cast<double>(rows[1].Trans.Balance), 20, 1e-9);

  // The advanced selection narrows the amounts, not the codes listed: the cash account's lines of
  // CC2 (January's 250) alone; with zero balances left out, a code left with nothing disappears.
  c = Criteria("2025-01-01", "2025-12-31");
  c.From_Id = "1-01-001-0001";
  c.To_Id = "1-01-001-0002";
  c.Extra_Where = {"TRANS.CC_ID = \"CC2\""};
  std::vector<T_Balances_Row> printed;
  for (const T_Balances_Row& r : Read(c))
    if (r.Printed) printed.push_back(r);
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0].Id, "1-01-001-0001");
  EXPECT_NEAR(static_cast<double>(printed[0].Trans.Debit), 250, 1e-9);
  EXPECT_NEAR(static_cast<double>(printed[0].Open.Balance), 0, 1e-9);
}

TEST_P(Balances_Report_Test, ZeroBalancesByCurrencyListEveryCurrencyAndTheLocalOne) {
  for (const char* curr : {"EUR", "USD"})
    ASSERT_EQ(Add("CURR_TBL", {{"CURR_ID", curr}, {"ANAME", curr}, {"LNAME", curr}}), 0);
  T_Balances_Criteria c = Criteria("2025-01-01", "2025-12-31");
  c.From_Id = "1-01-001-0001";
  c.To_Id = "1-01-001-0002";
  c.Include_Curr = true;
  c.Include_Zero_Balances = true;
  T_Balances_Pieces p;
  ASSERT_EQ(Adjust_Balances_Criteria(session_id(), c), 0);
  ASSERT_EQ(Balances_Query_Pieces(session_id(), c, p), 0);
  EXPECT_EQ(p.Selected_Flds, "C.CURR_ID,A.GL_AC_ID As FLD_1 ");
  EXPECT_EQ(p.Curr_Table_Info, ",&CURR_TBL C");
  // Each code under the local currency and under each currency of the table, with or without lines:
  // the local row keeps the local amounts, a currency's row that currency's.
  const auto rows = Read(c);
  std::vector<std::string> keys;
  for (const T_Balances_Row& r : rows) {
    keys.push_back(r.Curr_Id + "/" + r.Id);
    EXPECT_TRUE(r.Printed) << keys.back();
    if (r.Curr_Id == "EUR") {
      EXPECT_EQ(r.Open.Balance, 0) << r.Id;
      EXPECT_EQ(r.Trans.Debit + r.Trans.Credit, 0) << r.Id;
    }
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"/1-01-001-0001", "/1-01-001-0002", "EUR/1-01-001-0001", "EUR/1-01-001-0002",
                                            "USD/1-01-001-0001", "USD/1-01-001-0002"}));
  ASSERT_EQ(rows.size(), 6u);
  // Local: the plain sums of the lines without a currency.
  for (std::size_t i : {0u, 1u}) {
    const std::string local = "(T.CURR_ID Is Null Or T.CURR_ID = \"\")";
    Expect_Equal(rows[i].Open, Plain_Sum(rows[i].Id, "0000-00-00", "2025-01-01", "2024-12-31", false, local), "open " + rows[i].Id);
    Expect_Equal(rows[i].Trans, Plain_Sum(rows[i].Id, "2025-01-01", "2025-01-01", "2025-12-31", false, local), "trans " + rows[i].Id);
  }
  EXPECT_NEAR(static_cast<double>(rows[1].Open.Balance), -40, 1e-9);
  EXPECT_NEAR(static_cast<double>(rows[5].Trans.Debit), 20, 1e-9);  // the dollars of March
  EXPECT_EQ(rows[4].Trans.Debit + rows[4].Trans.Credit, 0);
}

TEST_P(Balances_Report_Test, SortedByClosingBalanceTheMostNegativeFirst) {
  T_Balances_Criteria c = Criteria("2025-01-01", "2025-12-31");
  c.Sort_By_Balance = true;
  c.Grp_Type = "CC";  // sorting lists plain codes
  const auto rows = Read(c);
  ASSERT_GE(rows.size(), 4u);
  for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_LE(rows[i - 1].Close_Balance(), rows[i].Close_Balance()) << i;
  for (const T_Balances_Row& r : rows) {
    EXPECT_EQ(r.Grp_Id, "");
    const T_Trans_Balance plain = Plain_Sum(Like(r.Id), "0000-00-00", "2025-01-01", "2025-12-31", false);
    EXPECT_NEAR(static_cast<double>(r.Close_Balance()), static_cast<double>(plain.Balance), 1e-9) << r.Id;
  }
  // 2-01-001-0001 closes at -(100 ... ) the liability's 250 credit: the first row.
  EXPECT_EQ(rows.front().Id, "2-01-001-0001");
  // A second generation lists the same rows.
  const auto again = Read(c);
  ASSERT_EQ(again.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(again[i].Id, rows[i].Id);
}

TEST_P(Balances_Report_Test, TheDrillDownOpensTheActivityWithTheBalancesDates) {
  T_Balances_Criteria c = Criteria("2024-01-01", "2024-06-30");
  struct {
    T_Balance_Column column;
    const char* from;
    const char* to;
  } const cases[] = {{T_Balance_Column::bcClose, "2024-01-01", "2024-06-30"},
                     {T_Balance_Column::bcOpen, "2024-01-01", "2023-12-31"},
                     {T_Balance_Column::bcTrans, "2024-01-01", "2024-06-30"}};
  for (const auto& k : cases) {
    O_Flds record;
    Balances_Drill_Down_Record(session_id(), c, "1-01-001-0001", k.column, T_Language::LATIN, record);
    EXPECT_EQ(record.get_text("REP_TYPE"), "ACC");
    EXPECT_EQ(record.get_text("FROM_ID"), "1-01-001-0001");
    EXPECT_EQ(record.get_text("TO_ID"), "1-01-001-0001");
    EXPECT_EQ(record.get_text("INCLUDE_OPEN_BALANCE"), "0");
    // The "empty date" is the first period's start: no line lies before it.
    EXPECT_EQ(record.get_text("FROM_DATE"), k.from);
    EXPECT_EQ(record.get_text("TO_DATE"), k.to);
  }
}

TEST_P(Balances_Report_Test, ValuesReachTheEngineBound) {
  T_Balances_Criteria c = Criteria("2025-01-01", "2025-12-31");
  c.From_Id = "1-01\" Or \"1\"=\"1";
  c.To_Id = "1-01-001-0002";
  O_Query q;
  ASSERT_EQ(Balances_Statement(session_id(), c, q), 0);
  ASSERT_EQ(q.Open_Query(session_id()), 0);
  EXPECT_EQ(q.Statement_Text().find("Or \"1\""), std::string::npos) << q.Statement_Text();
  bool bound = false;
  for (const auto& v : q.Statement_Values()) bound = bound || v.as_text() == c.From_Id;
  EXPECT_TRUE(bound);
  // The value is a code the range starts from, no more: only codes above it.
  for (q.First(); !q.Eof(); q.Next()) EXPECT_GE(q.AsText_trim("FLD_1"), c.From_Id);
}

// --- the monthly report

TEST_P(Balances_Report_Test, MonthlyDatesAndSlotHeaders) {
  std::string from, to_month, to;
  // Four slots of three months from 01-2024: the slots' rule ends them in December.
  Monthly_Dates("2024-01", 4, 3, from, to_month, to);
  EXPECT_EQ(from, "2024-01-01");
  EXPECT_EQ(to_month, "2024-12");
  EXPECT_EQ(to, "2024-12-31");
  Monthly_Dates("2024-02", 12, 1, from, to_month, to);
  EXPECT_EQ(to, "2025-01-31");
  EXPECT_EQ(Monthly_Slot_Header(session_id(), 1, 3, 1), "01-2024- -03-2024");
  EXPECT_EQ(Monthly_Slot_Header(session_id(), 1, 3, 2), "04-2024- -06-2024");
  EXPECT_EQ(Monthly_Slot_Header(session_id(), 13, 1, 3), "03-2025");
  EXPECT_EQ(Monthly_Slot_Header(session_id(), 1, 1, 0), "");  // before the ledger's first period
}

TEST_P(Balances_Report_Test, MonthlySlotsMatchPlainSums) {
  T_Monthly_Criteria c;
  c.From_Id = "1-00-000-0000";
  c.To_Id = "9-99-999-9999";
  std::string to_month;
  Monthly_Dates("2025-01", 12, 1, c.From_Date, to_month, c.To_Date);
  c.Balances = false;
  std::vector<T_Monthly_Row> rows;
  ASSERT_EQ(Monthly_Rows(session_id(), c, rows), 0);
  ASSERT_FALSE(rows.empty());
  long double grand = 0;
  for (const T_Monthly_Row& r : rows) {
    for (int m = 1; m <= 12; ++m) {
      char from[16], to[16];
      std::snprintf(from, sizeof from, "2025-%02d-01", m);
      std::snprintf(to, sizeof to, "2025-%02d-31", m);
      EXPECT_NEAR(static_cast<double>(r.Slots[static_cast<std::size_t>(m - 1)]),
                  static_cast<double>(Plain_Sum(r.Id, from, from, to, false).Balance), 1e-9)
          << r.Id << " " << m;
    }
    if (r.Printed) grand += r.Total();
  }
  EXPECT_NEAR(static_cast<double>(grand),
              static_cast<double>(Plain_Sum("", "2025-01-01", "2025-01-01", "2025-12-31", false).Balance), 1e-9);
  // Balances: running from the opening balance; the year's end is the closing balance.
  c.Balances = true;
  c.Include_Open_Balance = true;
  ASSERT_EQ(Monthly_Rows(session_id(), c, rows), 0);
  for (const T_Monthly_Row& r : rows)
    EXPECT_NEAR(static_cast<double>(r.Slots[11]),
                static_cast<double>(Plain_Sum(r.Id, "0000-00-00", "2025-01-01", "2025-12-31", false).Balance), 1e-9)
        << r.Id;
  // Three-month slots: slot 1 holds January to March.
  c.Balances = false;
  c.Period_Len = 3;
  c.No_Of_Periods = 4;
  ASSERT_EQ(Monthly_Rows(session_id(), c, rows), 0);
  for (const T_Monthly_Row& r : rows)
    EXPECT_NEAR(static_cast<double>(r.Slots[0]),
                static_cast<double>(Plain_Sum(r.Id, "2025-01-01", "2025-01-01", "2025-03-31", false).Balance), 1e-9);
  // The previous year's line: 2024's figures in the same slots.
  c.Compared_With_Prev_Year = true;
  c.From_Id = c.To_Id = "4-01-001-0001";
  ASSERT_EQ(Monthly_Rows(session_id(), c, rows), 0);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_NEAR(static_cast<double>(rows[0].Prev_Slots[0]), -100, 1e-9);
  EXPECT_NEAR(static_cast<double>(rows[0].Slots[0]), -70, 1e-9);
}

TEST_P(Balances_Report_Test, MonthlyACodeUnderTwoOrderingValuesPrintsTwice) {
  T_Monthly_Criteria c;
  c.From_Id = c.To_Id = "1-01-001-0001";
  std::string to_month;
  Monthly_Dates("2025-01", 12, 1, c.From_Date, to_month, c.To_Date);
  c.Balances = false;
  c.Order_List = {"CC"};
  std::vector<T_Monthly_Row> rows;
  ASSERT_EQ(Monthly_Rows(session_id(), c, rows), 0);
  // The account has lines under CC1 (2024, and the null-void voucher of May) and CC2 (January).
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Order_Values, T_Strings{"CC1"});
  EXPECT_EQ(rows[1].Order_Values, T_Strings{"CC2"});
  EXPECT_NEAR(static_cast<double>(rows[1].Slots[0]), 250, 1e-9);
  EXPECT_NEAR(static_cast<double>(rows[0].Slots[4]), 15, 1e-9);
  EXPECT_NEAR(static_cast<double>(rows[0].Total() + rows[1].Total()),
              static_cast<double>(Plain_Sum("1-01-001-0001", "2025-01-01", "2025-01-01", "2025-12-31", false).Balance), 1e-9);
}

// --- the periods summary

TEST_P(Balances_Report_Test, PeriodsCarryTheClosingBalanceIntoTheNextPeriod) {
  Add_Account("1-01-001-0003", "0");
  Sql("Update &ACC_TABLE Set ID_LEVEL = 4 Where DETAILED = \"1\"");
  // A debit of 500 in the closed year 2024: saved in 2025, then dated back.
  const std::string old = Save_JV("01", "2025-06-01", "1-01-001-0003", "2-01-001-0001", 500);
  for (const char* table : {"&JVR_HEADER_TBL", "&TRANSACTION_TBL"})
    Sql(std::string("Update ") + table + " Set TRANS_DATE = \"2024-06-01\" Where TRANS_NO = \"" + old + "\"");
  Save_JV("01", "2025-03-10", "2-01-001-0001", "1-01-001-0003", 200);
  T_Periods_Criteria c;
  c.From_Id = c.To_Id = "1-01-001-0003";
  c.From_Period = 13;
  c.To_Period = 24;
  std::vector<T_Periods_Row> rows;
  ASSERT_EQ(Periods_Rows(session_id(), c, rows), 0);
  ASSERT_EQ(rows.size(), 12u);
  for (int p = 0; p < 3; ++p) EXPECT_EQ(rows[static_cast<std::size_t>(p)].Open_Debit, 500) << p;
  EXPECT_EQ(rows[2].Trans_Credit, 200);
  EXPECT_EQ(rows[2].Close_Debit, 300);
  EXPECT_EQ(rows[3].Open_Debit, 300);
  EXPECT_EQ(rows[11].Close_Debit, 300);
  EXPECT_EQ(rows[2].Start_Date, "2025-03-01");
  EXPECT_EQ(rows[2].End_Date, "2025-03-31");
  c.Include_Period_Has_No_Trans = false;
  ASSERT_EQ(Periods_Rows(session_id(), c, rows), 0);
  std::vector<int> printed;
  for (const T_Periods_Row& r : rows)
    if (r.Printed) printed.push_back(r.Period);
  EXPECT_EQ(printed, std::vector<int>{15});
  EXPECT_EQ(rows[2].Open_Debit, 500);
  EXPECT_EQ(rows[2].Close_Debit, 300);

  // Every account of 2025 by period: the movements add up to the plain sums of the year.
  c.From_Id = "1-00-000-0000";
  c.To_Id = "9-99-999-9999";
  c.Level_No = 4;
  c.Include_Period_Has_No_Trans = true;
  ASSERT_EQ(Periods_Rows(session_id(), c, rows), 0);
  long double debit = 0, credit = 0;
  for (const T_Periods_Row& r : rows) {
    debit += r.Trans_Debit;
    credit += r.Trans_Credit;
  }
  const T_Trans_Balance plain = Plain_Sum("", "2025-01-01", "2025-01-01", "2025-12-31", false);
  EXPECT_NEAR(static_cast<double>(debit), static_cast<double>(plain.Debit), 1e-9);
  EXPECT_NEAR(static_cast<double>(credit), static_cast<double>(plain.Credit), 1e-9);
  // A from period after the to period: that period alone.
  c.From_Period = 15;
  c.To_Period = 14;
  ASSERT_EQ(Periods_Rows(session_id(), c, rows), 0);
  for (const T_Periods_Row& r : rows) EXPECT_EQ(r.Period, 15);
}

INSTANTIATE_TEST_SUITE_P(Engines, Balances_Report_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger::ZYL_TEST_FILE
