// The reports by additional data and the list reports of the ledger's codes, as a user takes them on
// the seeded ledger with two additional-data objects on the accounts (a cost centre and a project in
// the accounts' DA_CC and DA_PRJ columns): the balance services against plain SQL sums; the
// extra-object condition dialog (a repeated condition refused, the state after removing a line); the
// additional-data balances criteria's SQL pieces and its report figure by figure (cut codes, object
// values, grouping, detailed by accounts, zero rows); the transactions by additional data with the
// opening row and running balance; the list reports (the accounts list to PDF, read back).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../controls/test_output.h"
#include "../ledger/extra_query_road.h"
#include "controls/choice_controls.h"
#include "controls/combo_box.h"
#include "controls/custom_buttons.h"
#include "controls/data_control.h"
#include "controls/list_box.h"
#include "database/records.h"
#include "dictionary/dict_lists.h"
#include "dictionary/extra_data.h"
#include "foundation/basic_session.h"
#include "ledger_reports/list_report_forms.h"
#include "ledger_reports/obj_balances.h"
#include "ledger_reports/obj_report_forms.h"
#include "platform/ui/keys.h"
#include "platform/ui/simulated_input.h"
#include "report_road_fixture.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

class Obj_Reports_Test : public Ledger_Report_Road_Test {
 protected:
  void SetUp() override {
    Ledger_Report_Road_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    for (const char* prj : {"P1", "P2"})
      ASSERT_EQ(Add("PRJ_TABLE", {{"PRJ_ID", prj}, {"ANAME", std::string("مشروع ") + prj},
                                  {"LNAME", std::string("Project ") + prj}, {"DETAILED", "1"}}),
                0);
    // The accounts carry a cost centre and a project as additional data.
    for (const char* related : {"CC", "PRJ"}) {
      O_Flds row;
      row.Add_Text_Fld("COMP_ID", get_session_comp_id(session_id()));
      row.Add_Text_Fld("MODULE_ID", "GL");
      row.Add_Text_Fld("DICT_ID", "ACC");
      row.Add_Text_Fld("RELATED_DICT", related);
      row.Add_Text_Fld("SHOW_TYPE", "");
      row.Add_Text_Fld("OBJ_ADD", "1");
      ASSERT_EQ(Add_Rec(session_id(), "GL", "S_EXTRA_DATA_CONFIG_TBL", row), 0);
    }
    add_extra_data_dict("ACC");
    ASSERT_EQ(add_related_dict_columns(session_id(), "ACC"), 0);
    for (const auto& [ac, cc, prj] : std::vector<std::tuple<const char*, const char*, const char*>>{
             {"1-01-001-0001", "CC1", "P1"},
             {"1-01-001-0002", "CC2", "P1"},
             {"2-01-001-0001", "CC1", "P2"},
             {"4-01-001-0001", "CC1", "P1"},
             {"5-01-001-0001", "CC2", "P2"}})
      Sql(std::string("Update &ACC_TABLE Set DA_CC = \"") + cc + "\", DA_PRJ = \"" + prj + "\" Where GL_AC_ID = \"" +
          ac + "\"");
    Add_Account("2-01-000-0000", "1", "0");
    Sql("Update &ACC_TABLE Set ID_LEVEL = 2 Where GL_AC_ID = \"2-01-000-0000\"");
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
  // A check box ticked (or unticked) on the box itself, at the reading edge.
  static void Tick(TQ_Dimension_Form& q, const char* id) {
    auto* box = dynamic_cast<O_CHECKBOX*>(q.Ctrl(id));
    ASSERT_NE(box, nullptr) << id;
    platform::simulate_click(*box->Check(), 8, box->Check()->height() / 2);
  }
  static void Click(TQ_Dimension_Form& q, const char* id) {
    auto* b = dynamic_cast<platform::Control*>(q.find_component(id));
    ASSERT_NE(b, nullptr) << id;
    platform::simulate_click(*b);
  }
  // An object's value range added on the criteria form as a user does it.
  static void Add_Range(TQ_Obj_Form& q, const char* object, const char* from, const char* to) {
    Choose(q, "OBJ_ID", object);
    Set(q, "FROM_OBJ", from);
    Set(q, "TO_OBJ", to);
    Click(q, "Add_Btn");
  }
  template <typename R>
  R& Fire(TQ_Dimension_Form& q) {
    platform::simulate_key(q, platform::vk::f(4));
    auto* ro = dynamic_cast<R*>(q.ROForm());
    EXPECT_NE(ro, nullptr);
    return *ro;
  }
  // The header texts of a group in page order.
  static std::vector<std::string> Headers(O_CustomReport& report, const O_Rep_Group* group) {
    std::vector<std::string> texts;
    for (int p = 0; p < report.PageCount(); ++p) {
      const O_Rep_Page& page = *report.Pages.Get_Item(p);
      for (int i = 0; i < page.Element_Count(); ++i) {
        const O_Element* e = page.Get_Element(i);
        if (e->Parent_Item != group || e->Second_Parent != nullptr) continue;
        if (const std::string text = e->Latin_Value().AsText(); !text.empty()) texts.push_back(text);
      }
    }
    return texts;
  }
};

// The services against plain sums: the balance brought forward of accounts whose cost centre is CC1
// at 2025-03-01 is its balance-sheet part (every earlier line) plus its profit-and-loss part (since
// 2025-01-01); the void voucher never counts, the one with an empty VOID does; posted-only and a
// cost-centre level with a project group select as the plain sums do; a value with a quote is bound.
TEST_P(Obj_Reports_Test, TheBalanceServicesMatchPlainSums) {
  T_Obj_Selection s;
  s.Dict_Id = "ACC";
  s.From_Id = "1-00-000-0000";
  s.To_Id = "9-99-999-9999";
  s.Fld_Names = {"TBL_74.DA_CC"};
  s.Fld_Values = {"CC1"};
  const std::string cc1 = "A.DA_CC = \"CC1\"";
  T_Trans_Balance bs, pl, open;
  ASSERT_EQ(Get_Obj_BS_Open_Balance(session_id(), s, "2025-03-01", bs), 0);
  ASSERT_EQ(Get_Obj_PL_Open_Balance(session_id(), s, "2025-03-01", pl), 0);
  ASSERT_EQ(Get_Obj_Open_Balance(session_id(), s, "2025-03-01", open), 0);
  const T_Trans_Balance plain_bs = Plain_Sum("", "0000-00-00", "9999-99-99", "2025-02-28", false, cc1);
  const T_Trans_Balance plain_pl = Plain_Sum("", "9999-99-99", "2025-01-01", "2025-02-28", false, cc1);
  EXPECT_EQ(bs.Balance, plain_bs.Balance);
  EXPECT_EQ(pl.Balance, plain_pl.Balance);
  EXPECT_EQ(open.Debit, plain_bs.Debit + plain_pl.Debit);
  EXPECT_EQ(open.Balance, Plain_Sum("", "0000-00-00", "2025-01-01", "2025-02-28", false, cc1).Balance);
  EXPECT_NE(bs.Debit, 0);  // the 2024 lines of the balance-sheet accounts
  // The movement of 2025: the void voucher's 999 out, the empty-VOID voucher's 15 in.
  T_Trans_Balance year;
  ASSERT_EQ(Get_Obj_Period_Balance(session_id(), s, "2025-01-01", "2025-12-31", year), 0);
  const T_Trans_Balance plain_year = Plain_Sum("", "2025-01-01", "2025-01-01", "2025-12-31", false, cc1);
  EXPECT_EQ(year.Debit, plain_year.Debit);
  EXPECT_EQ(year.Credit, plain_year.Credit);
  // Posted only, with the currency sums.
  s.Posted_Only = true;
  ASSERT_EQ(Get_Obj_Period_Balance(session_id(), s, "2025-01-01", "2025-12-31", year), 0);
  EXPECT_EQ(year.Debit, Plain_Sum("", "2025-01-01", "2025-01-01", "2025-12-31", true, cc1).Debit);
  s.Fld_Values = {"CC2"};
  ASSERT_EQ(Get_Obj_Period_Balance(session_id(), s, "2025-01-01", "2025-12-31", year), 0);
  EXPECT_EQ(year.Curr_Debit, 20);
  EXPECT_EQ(year.Curr_Balance, 20);
  // Cost centres as the level, grouped by the lines' projects (both aliases spelled alike).
  T_Obj_Selection cc;
  cc.Dict_Id = "CC";
  cc.From_Id = "CC1";
  cc.To_Id = "CC1";
  cc.Grp_Dict_Id = "PRJ";
  cc.Grp_From_Id = "P1";
  cc.Grp_To_Id = "P1";
  ASSERT_EQ(Get_Obj_Balance(session_id(), cc, "", "2025-12-31", year), 0);
  const T_Trans_Balance plain_cc = Plain_Sum("", "0000-00-00", "0000-00-00", "2025-12-31", false,
                                             "T.CC_ID = \"CC1\" And T.PRJ_ID = \"P1\"");
  EXPECT_EQ(year.Debit, plain_cc.Debit);
  EXPECT_EQ(year.Debit, 100);
  // A value that would end its quotes selects nothing.
  s.Fld_Values = {"CC1\" Or \"1\" = \"1"};
  ASSERT_EQ(Get_Obj_Balance(session_id(), s, "", "", year), 0);
  EXPECT_EQ(year.Debit, 0);
  // A column name that is not a plain one is refused.
  s.Fld_Names = {"TBL_74.DA_CC = TBL_74.DA_CC Or 1"};
  EXPECT_NE(Get_Obj_Balance(session_id(), s, "", "", year), 0);
}

// The balances criteria's SQL pieces for a cost-centre level grouped by project (values bound as
// literals, the group table under one alias spelling), and the report of that choice on every engine.
TEST_P(Obj_Reports_Test, TheCriteriaPiecesAndAGroupedCostCentreReport) {
  auto& q = Open<TQ_GL_Obj_Balances>("Q_GL_OBJ_BALANCES", T_Language::LATIN);
  Choose(q, "REP_TYPE", "CC");
  EXPECT_EQ(Trim_Text(q.Ctrl("FROM_ID")->AsText()), "CC1");
  EXPECT_EQ(Trim_Text(q.Ctrl("TO_ID")->AsText()), "CC2");
  EXPECT_EQ(Trim_Text(q.Ctrl("REP_TITLE")->AsText()), "Cost Center Trans. Summary Report");
  Choose(q, "GRP_TYPE", "PRJ");
  Set(q, "GRP_FROM_ID", "P1");
  Set(q, "GRP_TO_ID", "P2");
  Set(q, "FROM_DATE", "2025-01-01");
  Set(q, "TO_DATE", "2025-12-31");
  Set(q, "DETAILED_BY_AC", "0");
  q.O_RQFrmProp1Before_Fire();
  EXPECT_EQ(Trim_Text(q.Ctrl("FILTER_JOIN_CTRL")->AsText()),
            "And TBL_70.CC_ID = TBL_7C.CC_ID And TBL_71_GRP.PRJ_ID = TBL_7C.PRJ_ID");
  EXPECT_EQ(Trim_Text(q.Ctrl("TABLE_INFO_CTRL")->AsText()), ",&CC_TABLE TBL_70,&PRJ_TABLE TBL_71_GRP");
  EXPECT_EQ(Trim_Text(q.Ctrl("FILTER_CTRL")->AsText()),
            "And TBL_70.CC_ID >= \"CC1\"  And TBL_70.CC_ID <= \"CC2\"");
  EXPECT_EQ(Trim_Text(q.Ctrl("GRP_FILTER")->AsText()),
            "And TBL_71_GRP.PRJ_ID >= \"P1\"  And TBL_71_GRP.PRJ_ID <= \"P2\"");
  EXPECT_EQ(Trim_Text(q.Ctrl("SELECTED_FLD_NAME")->AsText()), "TBL_71_GRP.PRJ_ID As PRJ,TBL_70.CC_ID");
  EXPECT_EQ(Trim_Text(q.Ctrl("ORDER_BY")->AsText()), "TBL_71_GRP.PRJ_ID,TBL_70.CC_ID");
  auto& ro = Fire<TR_GL_Obj_Balances>(q);
  ASSERT_EQ(ro.Rows_Error(), 0);
  // Rows: P1/CC1 (the 2024 voucher's project), and the lines without a project fall outside P1..P2.
  ASSERT_EQ(ro.Rows().size(), 1u);
  EXPECT_EQ(ro.Rows()[0].Grp_Id, "P1");
  EXPECT_EQ(ro.Rows()[0].Id, "CC1");
  const auto open = Numbers(ro.Get_Report(), ro.Data_Table()->Column("OPEN_BALANCE"), T_Element_Parent::epColumnData);
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(open[0], Plain_Sum("", "0000-00-00", "2025-01-01", "2024-12-31", false,
                               "T.CC_ID = \"CC1\" And T.PRJ_ID = \"P1\"").Balance);
  delete &q;
}

// The condition box sits under the Add and Remove buttons, in the rows left for it, so it covers
// neither the report title nor the controls above it, nor the form's own toolbar.
TEST_P(Obj_Reports_Test, TheConditionBoxSitsUnderTheAddButton) {
  auto check = [](TQ_Obj_Form& q, const char* below) {
    auto* add = dynamic_cast<o_button*>(q.find_component("Add_Btn"));
    ASSERT_NE(add, nullptr);
    const O_ListBox* box = q.Condition_List();
    ASSERT_NE(box, nullptr);
    EXPECT_GE(box->top(), add->top() + add->height());
    for (const char* above : {"REP_TITLE", "FROM_ID", "TO_ID", "FROM_OBJ", "TO_OBJ"})
      EXPECT_LT(q.Ctrl(above)->top() + q.Ctrl(above)->height(), box->top()) << above;
    EXPECT_LT(box->top() + box->height(), q.Ctrl(below)->top()) << below;
  };
  auto& balances = Open<TQ_GL_Obj_Balances>("Q_GL_OBJ_BALANCES", T_Language::LATIN);
  check(balances, "DETAILED_BY_AC");
  delete &balances;
  auto& trans = Open<TQ_GL_Obj_TRANS>("Q_GL_OBJ_TRANS", T_Language::ARABIC);
  check(trans, "INCLUDE_OPEN_BALANCE");
  delete &trans;
}

// Accounts cut to level 2 without additional data: one row per level-2 code with the totals of its
// accounts; the opening balance by the year-start rule, the movement of the period; the report's
// totals; rows whose amounts only round to zero are left out.
TEST_P(Obj_Reports_Test, AccountsCutToLevelTwoFigureByFigure) {
  // A balance-sheet account whose lines before the from date net to a residue of binary fractions.
  Add_Account("2-01-001-0002", "1");
  {
    auto jv = New_JV("01", "2025-02-01");
    Line(*jv, "2-01-001-0002", 0.1L, 0);
    Line(*jv, "2-01-001-0002", 0.2L, 0);
    Line(*jv, "1-01-001-0001", 0, 0.1L);
    Line(*jv, "1-01-001-0001", 0, 0.2L);
    ASSERT_EQ(jv->Save_Voucher(), 0);
    auto back = New_JV("01", "2025-02-02");
    Line(*back, "1-01-001-0001", 0.3L, 0);
    Line(*back, "2-01-001-0002", 0, 0.3L);
    ASSERT_EQ(back->Save_Voucher(), 0);
  }
  auto& q = Open<TQ_GL_Obj_Balances>("Q_GL_OBJ_BALANCES", T_Language::LATIN);
  Set(q, "FROM_ID", "2-01-001-0002");
  Set(q, "TO_ID", "2-01-001-0002");
  Set(q, "FROM_DATE", "2025-03-01");
  Set(q, "TO_DATE", "2025-12-31");
  {
    auto& ro = Fire<TR_GL_Obj_Balances>(q);
    ASSERT_EQ(ro.Rows_Error(), 0);
    ASSERT_EQ(ro.Rows().size(), 1u);
    EXPECT_FALSE(ro.Rows()[0].Printed);
    EXPECT_TRUE(Numbers(ro.Get_Report(), ro.Data_Table()->Column("OPEN_BALANCE"), T_Element_Parent::epColumnData).empty());
  }
  Set(q, "FROM_ID", "1-00-000-0000");
  Set(q, "TO_ID", "9-99-999-9999");
  Set(q, "OBJ_LEVEL_NO", "2");
  Set(q, "FROM_DATE", "2025-03-01");
  auto& ro = Fire<TR_GL_Obj_Balances>(q);
  ASSERT_EQ(ro.Rows_Error(), 0);
  o_rep_table& t = *ro.Data_Table();
  O_CustomReport& report = ro.Get_Report();
  // Detailed by accounts is taken off for accounts without additional data.
  EXPECT_EQ(Trim_Text(q.Ctrl("DETAILED_BY_AC")->AsText()), "0");
  const auto ids = Texts(report, t.Column("ID_COL"), T_Element_Parent::epColumnData);
  EXPECT_EQ(ids, (std::vector<std::string>{"1-01-000-0000", "2-01-000-0000", "4-01-000-0000", "5-01-000-0000"}));
  const auto open = Numbers(report, t.Column("OPEN_BALANCE"), T_Element_Parent::epColumnData);
  const auto debit = Numbers(report, t.Column("TRANS_DEBIT"), T_Element_Parent::epColumnData);
  const auto close = Numbers(report, t.Column("CLOSE_BALANCE"), T_Element_Parent::epColumnData);
  ASSERT_EQ(open.size(), ids.size());
  ASSERT_EQ(debit.size(), ids.size());
  for (std::size_t i = 0; i < ids.size(); ++i) {
    SCOPED_TRACE(ids[i]);
    const std::string like = ids[i].substr(0, 5) + "%";
    const T_Trans_Balance o = Plain_Sum(like, "0000-00-00", "2025-01-01", "2025-02-28", false);
    const T_Trans_Balance m = Plain_Sum(like, "2025-03-01", "2025-03-01", "2025-12-31", false);
    EXPECT_NEAR(static_cast<double>(open[i]), static_cast<double>(o.Balance), 1e-9);
    EXPECT_NEAR(static_cast<double>(debit[i]), static_cast<double>(m.Debit), 1e-9);
    EXPECT_NEAR(static_cast<double>(close[i]), static_cast<double>(o.Balance + m.Balance), 1e-9);
  }
  // The report's totals: every balance brought forward and every line of the period.
  EXPECT_NEAR(static_cast<double>(Numbers(report, t.Column("CLOSE_BALANCE"), T_Element_Parent::epColumnFooter).at(0)),
              static_cast<double>(Plain_Sum("", "0000-00-00", "2025-01-01", "2025-12-31", false).Balance), 1e-9);
  delete &q;
}

// A company whose currency has three decimals: an account moved by 0.004 in the period is no zero
// row, and prints with its figure; at two decimals it would have been dropped as a residue.
TEST_P(Obj_Reports_Test, ZeroRowsAreJudgedAtTheCurrencysDecimals) {
  O_Dict* amounts = get_session_dict(session_id(), "S_LOCAL_AMOUNT");
  ASSERT_NE(amounts, nullptr);
  const int kept = amounts->Format.Dec;
  amounts->Format.Dec = 3;
  Add_Account("2-01-001-0003", "1");
  {
    auto jv = New_JV("01", "2025-03-10");
    Line(*jv, "2-01-001-0003", 0.004L, 0);
    Line(*jv, "1-01-001-0001", 0, 0.004L);
    ASSERT_EQ(jv->Save_Voucher(), 0);
  }
  auto& q = Open<TQ_GL_Obj_Balances>("Q_GL_OBJ_BALANCES", T_Language::LATIN);
  Set(q, "FROM_ID", "2-01-001-0003");
  Set(q, "TO_ID", "2-01-001-0003");
  Set(q, "FROM_DATE", "2025-03-01");
  Set(q, "TO_DATE", "2025-12-31");
  auto& ro = Fire<TR_GL_Obj_Balances>(q);
  ASSERT_EQ(ro.Rows_Error(), 0);
  ASSERT_EQ(ro.Rows().size(), 1u);
  EXPECT_TRUE(ro.Rows()[0].Printed);
  const auto debit = Numbers(ro.Get_Report(), ro.Data_Table()->Column("TRANS_DEBIT"), T_Element_Parent::epColumnData);
  ASSERT_EQ(debit.size(), 1u);
  EXPECT_NEAR(static_cast<double>(debit[0]), 0.004, 1e-9);
  const auto cells = Cells(ro.Get_Report(), ro.Data_Table()->Column("TRANS_DEBIT"), T_Element_Parent::epColumnData);
  ASSERT_EQ(cells.size(), 1u);
  EXPECT_EQ(Trim_Text(cells[0]->Get_Value_Text()), "0.004");
  delete &q;
  amounts->Format.Dec = kept;
}

// Additional data: two objects of the accounts with value ranges; the same range twice is refused
// with its message; rows are the combinations of the accounts' values, each named, each with the
// figures of the accounts holding them; detailed by accounts, the accounts stand under object-group
// headers.
TEST_P(Obj_Reports_Test, RowsByTheAccountsAdditionalData) {
  auto& q = Open<TQ_GL_Obj_Balances>("Q_GL_OBJ_BALANCES", T_Language::LATIN);
  Set(q, "TO_ID", "9-99-999-9999");
  Set(q, "FROM_DATE", "2025-01-01");
  Set(q, "TO_DATE", "2025-12-31");
  EXPECT_FALSE(q.Ctrl("OBJ_ID")->enabled());
  Tick(q, "USE_ADDITIONAL_DATA");
  EXPECT_TRUE(q.Ctrl("OBJ_ID")->enabled());
  // The accounts themselves, then their two objects.
  ASSERT_EQ(q.Obj_List().size(), 3u);
  Add_Range(q, "CC", "CC1", "CC2");
  shown.clear();
  Add_Range(q, "CC", "CC1", "CC2");
  EXPECT_EQ(shown, (std::vector<std::string>{"Condition is already exist"}));
  EXPECT_EQ(q.Condition_List()->Items_Count(), 1);
  Add_Range(q, "PRJ", "P1", "P1");
  ASSERT_EQ(q.Condition_List()->Items_Count(), 2);
  EXPECT_EQ(q.Condition_List()->Get_LItem(1), "From Activity ID >= P1   To Activity ID <= P1");
  Set(q, "DETAILED_BY_AC", "0");
  q.O_RQFrmProp1Before_Fire();
  EXPECT_EQ(Trim_Text(q.Ctrl("SELECTED_FLD_NAME")->AsText()), "TBL_74.DA_CC,TBL_74.DA_PRJ");
  EXPECT_EQ(q.Extra_Where().size(), 2u);
  {
    auto& ro = Fire<TR_GL_Obj_Balances>(q);
    ASSERT_EQ(ro.Rows_Error(), 0);
    O_CustomReport& report = ro.Get_Report();
    o_rep_table& t = *ro.Data_Table();
    EXPECT_EQ(Texts(report, t.Column("ID_COL"), T_Element_Parent::epColumnData),
              (std::vector<std::string>{"CC1 P1", "CC2 P1"}));
    EXPECT_EQ(Texts(report, t.Column("NAME_COL"), T_Element_Parent::epColumnData),
              (std::vector<std::string>{"Centre CC1  Project P1", "Centre CC2  Project P1"}));
    const auto close = Numbers(report, t.Column("CLOSE_BALANCE"), T_Element_Parent::epColumnData);
    ASSERT_EQ(close.size(), 2u);
    EXPECT_EQ(close[0], Plain_Sum("", "0000-00-00", "2025-01-01", "2025-12-31", false,
                                  "A.DA_CC = \"CC1\" And A.DA_PRJ = \"P1\"").Balance);
    EXPECT_EQ(close[1], Plain_Sum("", "0000-00-00", "2025-01-01", "2025-12-31", false,
                                  "A.DA_CC = \"CC2\" And A.DA_PRJ = \"P1\"").Balance);
  }
  // Removing the project's range: rows by cost centre alone.
  q.Condition_List()->Selected_Item(1);
  Click(q, "Remove_Btn");
  EXPECT_EQ(q.Selected_Obj_List().size(), 1u);
  Set(q, "DETAILED_BY_AC", "1");
  auto& ro = Fire<TR_GL_Obj_Balances>(q);
  ASSERT_EQ(ro.Rows_Error(), 0);
  O_CustomReport& report = ro.Get_Report();
  o_rep_table& t = *ro.Data_Table();
  EXPECT_EQ(Texts(report, t.Column("ID_COL"), T_Element_Parent::epColumnData),
            (std::vector<std::string>{"1-01-001-0001", "2-01-001-0001", "4-01-001-0001", "1-01-001-0002",
                                      "5-01-001-0001"}));
  EXPECT_EQ(Headers(report, t.Get_Group_By_Id("OBJ_GRP")), (std::vector<std::string>{"  CC1   Centre CC1", "  CC2   Centre CC2"}));
  To_Pdf(report, "obj_balances_detailed");
  delete &q;
}

// The condition dialog of the toolbar's Report Filter on the balances criteria: the same condition
// twice is refused with its message; removing a middle joiner leaves the list's own state (a joiner
// must follow the condition before it, so Add does nothing until one is added); its condition
// narrows the report's figures.
TEST_P(Obj_Reports_Test, TheReportFilterDialogKeepsItsStateFromTheList) {
  auto& q = Open<TQ_GL_Obj_Balances>("Q_GL_OBJ_BALANCES", T_Language::LATIN);
  Set(q, "TO_ID", "9-99-999-9999");
  Set(q, "FROM_DATE", "2025-01-01");
  Set(q, "TO_DATE", "2025-12-31");
  host.on_form("TQ_EXTRA_QUERY_DATA", [&](platform::Form& form) {
    auto* d = dynamic_cast<TQ_Extra_Query_Data*>(&form);
    if (d == nullptr) return 1;
    testing::Extra_Query_Add(*d, "CC", "=", "CC1");
    testing::Extra_Query_Choose(*d, "AND_OR", "OR");
    testing::Extra_Query_Click(*d, "And_Or_Btn");
    shown.clear();
    testing::Extra_Query_Add(*d, "CC", "=", "CC1");
    EXPECT_EQ(shown, (std::vector<std::string>{"Condition is already exist"}));
    EXPECT_EQ(d->Conditions().size(), 2u);
    testing::Extra_Query_Add(*d, "CC", "=", "CC2");
    EXPECT_EQ(d->Conditions().size(), 3u);
    // "CC1", "OR", "CC2": the joiner removed leaves two conditions in a row; the list ends with a
    // condition, so a further condition waits for a joiner.
    d->Condition_List().set_item_index(1);
    testing::Extra_Query_Click(*d, "Remove_Btn");
    testing::Extra_Query_Add(*d, "CC", "<>", "CC3");
    EXPECT_EQ(d->Conditions().size(), 2u);
    // Then the last condition removed: "CC1" alone, confirmed.
    d->Condition_List().set_item_index(1);
    testing::Extra_Query_Click(*d, "Remove_Btn");
    EXPECT_TRUE(d->Can_Close());
    return 1;
  });
  O_Bar_Btn* button = q.Panel()->Button("SYS_BTN_EXTRA_OBJ_FILTER");
  ASSERT_NE(button, nullptr);
  platform::simulate_click(*button);
  auto& ro = Fire<TR_GL_Obj_Balances>(q);
  ASSERT_EQ(ro.Rows_Error(), 0);
  EXPECT_EQ(Numbers(ro.Get_Report(), ro.Data_Table()->Column("TRANS_DEBIT"), T_Element_Parent::epColumnFooter).at(0),
            Plain_Sum("", "2025-01-01", "2025-01-01", "2025-12-31", false, "T.CC_ID = \"CC1\"").Debit);
  delete &q;
}

// The transactions of accounts 1-01-001-0001 and -0002 in 2025: each account a group opening with
// its balance brought forward, its lines of the period with the running balance; the void voucher's
// line is not listed, the empty-VOID voucher's is; posted-only leaves the unposted lines out.
TEST_P(Obj_Reports_Test, TransactionsByAccountWithOpeningAndRunningBalance) {
  auto& q = Open<TQ_GL_Obj_TRANS>("Q_GL_OBJ_TRANS", T_Language::LATIN);
  Set(q, "FROM_ID", "1-01-001-0001");
  Set(q, "TO_ID", "1-01-001-0002");
  Set(q, "FROM_DATE", "2025-01-01");
  Set(q, "TO_DATE", "2025-12-31");
  auto& ro = Fire<TR_GL_Obj_TRANS>(q);
  ASSERT_EQ(ro.Rows_Error(), 0);
  ASSERT_EQ(ro.Groups().size(), 2u);
  O_CustomReport& report = ro.Get_Report();
  o_rep_table& t = *ro.Data_Table();
  const auto descr = Texts(report, t.Column("DESCRIPTION"), T_Element_Parent::epColumnData);
  const auto vouchers = Texts(report, t.Column("VOUCHER_NO"), T_Element_Parent::epColumnData);
  const auto balance = Numbers(report, t.Column("BALANCE"), T_Element_Parent::epColumnData);
  // 0001: opening 100, then 250 (2025-01-20, unposted), 15 (empty VOID); 0002: opening -40, then 70.
  ASSERT_EQ(vouchers.size(), 5u);
  EXPECT_EQ(descr[0], "Open Balance :");
  EXPECT_EQ(Trim_Text(vouchers[1]), Trim_Text(v_unposted_2025));
  EXPECT_EQ(Trim_Text(vouchers[2]), Trim_Text(v_null_void_2025));
  EXPECT_EQ(descr[3], "Open Balance :");
  EXPECT_EQ(Trim_Text(vouchers[4]), Trim_Text(v_currency_2025));
  const long double open1 = Plain_Sum("1-01-001-0001", "0000-00-00", "2025-01-01", "2024-12-31", false).Balance;
  const long double open2 = Plain_Sum("1-01-001-0002", "0000-00-00", "2025-01-01", "2024-12-31", false).Balance;
  EXPECT_EQ(balance, (std::vector<long double>{open1, open1 + 250, open1 + 265, open2, open2 + 70}));
  EXPECT_EQ(balance[2], Plain_Sum("1-01-001-0001", "0000-00-00", "2025-01-01", "2025-12-31", false).Balance);
  // The account is the group: its column is hidden.
  EXPECT_NE(t.Column("ACCOUNT_CODE")->IS_Visible(), LOGIC_TRUE);
  Set(q, "POSTED_ONLY", "1");
  auto& posted = Fire<TR_GL_Obj_TRANS>(q);
  EXPECT_EQ(Texts(posted.Get_Report(), posted.Data_Table()->Column("VOUCHER_NO"), T_Element_Parent::epColumnData).size(),
            3u);
  delete &q;
}

// Grouped by the accounts' cost centre (additional data): the group's opening balance is that of the
// accounts holding the value.
TEST_P(Obj_Reports_Test, TransactionsGroupedByAdditionalData) {
  auto& q = Open<TQ_GL_Obj_TRANS>("Q_GL_OBJ_TRANS", T_Language::LATIN);
  Set(q, "TO_ID", "9-99-999-9999");
  Set(q, "FROM_DATE", "2025-01-01");
  Set(q, "TO_DATE", "2025-12-31");
  Tick(q, "USE_ADDITIONAL_DATA");
  Add_Range(q, "CC", "CC2", "CC2");
  auto& ro = Fire<TR_GL_Obj_TRANS>(q);
  ASSERT_EQ(ro.Rows_Error(), 0);
  ASSERT_EQ(ro.Groups().size(), 1u);
  EXPECT_EQ(ro.Groups()[0].Values, T_Strings{"CC2"});
  EXPECT_EQ(ro.Groups()[0].Open.Balance,
            Plain_Sum("", "0000-00-00", "2025-01-01", "2024-12-31", false, "A.DA_CC = \"CC2\"").Balance);
  // Each line's account shows beside it.
  EXPECT_EQ(Texts(ro.Get_Report(), ro.Data_Table()->Column("ACCOUNT_CODE"), T_Element_Parent::epColumnData).size(),
            ro.Rows().size());
  delete &q;
}

// The list reports: the accounts grouped by account group, names indented by level ("____" at level
// 3), to PDF and read back; the cost centres' list hides GROUPED and orders by code.
TEST_P(Obj_Reports_Test, TheAccountsListToPdfAndTheCostCentresList) {
  auto& q = Open<TQ_LIST>("PRJ_LIST_FORM", T_Language::LATIN);
  EXPECT_EQ(q.ROForm_Id(), "ACC_LIST_REP");
  Set(q, "TO_ID", "9-99-999-9999");
  Tick(q, "GROUPED");
  EXPECT_EQ(Trim_Text(q.Ctrl("ORDER_BY")->AsText()), "AC_GRP,GL_AC_ID");
  auto& ro = Fire<TACC_LIST_REP>(q);
  O_CustomReport& report = ro.Get_Report();
  o_rep_table& t = *ro.Data_Table();
  const auto names = Texts(report, t.Column("ACC_COL_NAME"), T_Element_Parent::epColumnData);
  const auto ids = Texts(report, t.Column("ACC_ID"), T_Element_Parent::epColumnData);
  ASSERT_EQ(names.size(), ids.size());
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (ids[i] == "1-01-001-0000") {
      EXPECT_EQ(names[i], "____Account 1-01-001-0000");
    } else if (ids[i] == "1-00-000-0000") {
      EXPECT_EQ(names[i], "Account 1-00-000-0000");
    }
  }
  EXPECT_NE(std::find(ids.begin(), ids.end(), "1-01-001-0000"), ids.end());
  EXPECT_EQ(Headers(report, t.Get_Group_By_Id("AC_GRP")), (std::vector<std::string>{"ASSETS", "LIABILITY", "REVENUE", "EXPENSES"}));
  const std::string pdf = To_Pdf(report, "accounts_list");
  if (std::system("command -v pdftotext > /dev/null 2>&1") == 0) {
    ASSERT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + pdf + ".txt'").c_str()), 0);
    std::ifstream in(pdf + ".txt");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("____Account 1-01-001-0000"), std::string::npos);
    EXPECT_NE(text.str().find("SUMMARY"), std::string::npos);
  }
  Choose(q, "REP_TYPE", "1");
  EXPECT_EQ(q.ROForm_Id(), "CC_LIST_REPORT");
  EXPECT_FALSE(q.Ctrl("GROUPED")->visible());
  EXPECT_EQ(Trim_Text(q.Ctrl("ORDER_BY")->AsText()), "");
  auto& cc = Fire<TCC_LIST_REPORT>(q);
  EXPECT_EQ(Texts(cc.Get_Report(), cc.Data_Table()->Column("CC_TYPE"), T_Element_Parent::epColumnData),
            (std::vector<std::string>{"DETAILED COST CENTER", "DETAILED COST CENTER"}));
  delete &q;
}

INSTANTIATE_TEST_SUITE_P(Engines, Obj_Reports_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger::ZYL_TEST_FILE
