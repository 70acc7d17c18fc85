// Recurring vouchers as the accountant runs them: a monthly rent voucher starting on 2024-01-31 run up
// to 2024-04-30 through the generation form gives the vouchers of 31 January, 29 February, 31 March
// and 30 April, and running it again gives nothing more; a recurring voucher whose end passed still
// gets its missed dates once; a quarterly step; a template the voucher service refuses undoes the
// whole run; the undo form deletes what was generated after its date (keeping that date's voucher),
// refuses when one of them is posted, and the next generation makes them again. On every engine.

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "controls/choice_controls.h"
#include "controls/pre_edit.h"
#include "forms/search_form.h"
#include "forms/toolbars.h"
#include "grids/cell_editor.h"
#include "grids/data_grid.h"
#include "dictionary/extra_data.h"
#include "extra_query_road.h"
#include "gl_form_fixture.h"
#include "ledger/extra_query_form.h"
#include "ledger/gl_codes.h"
#include "ledger/recurring.h"
#include "ledger/recurring_forms.h"
#include "platform/ui/pages.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

class Recurring_Test : public GL_Form_Test {
 protected:
  void SetUp() override {
    GL_Form_Test::SetUp();
    if (IsSkipped()) return;
    Add_Account("1-01-001-0001", "0");
    Add_Account("3-01-001-0001", "3");
  }

  // A recurring voucher of rent: the expense debited, cash credited.
  void Define(const std::string& id, const std::string& start, const std::string& end, const std::string& period,
              const std::string& expense = "3-01-001-0001") {
    T_Recurring_Voucher r;
    r.id = id;
    r.aname = "إيجار";
    r.lname = "Rent";
    r.start = start;
    r.end = end;
    r.period = period;
    r.jv_type = "01";
    r.jvr_aname = "إيجار";
    r.jvr_lname = "Rent";
    T_GL_JVR_Detail debit;
    debit.GL_Ac = expense;
    debit.CC_id = "CC1";
    debit.Debit = 250;
    T_GL_JVR_Detail credit;
    credit.GL_Ac = "1-01-001-0001";
    credit.CC_id = "CC1";
    credit.Credit = 250;
    r.lines = {debit, credit};
    ASSERT_EQ(Save_Recurring_Voucher(session_id(), r), 0);
  }

  std::vector<std::string> Dates(const std::string& id) {
    auto rows = Rows({"Select H.TRANS_DATE From &JVR_HEADER_TBL H Where H.RECUR_ID = \"" + id + "\"",
                      "Order By H.TRANS_DATE"});
    std::vector<std::string> dates;
    for (int r = 0; r < rows->Rows_Count(); ++r) dates.push_back(Trim_Text(rows->Get_Cell_AsText("TRANS_DATE", r)));
    return dates;
  }
  std::string Last(const std::string& id) {
    T_Recurring_Voucher r;
    EXPECT_EQ(Load_Recurring_Voucher(session_id(), id, r), 0);
    return r.last;
  }

  // Through the form: the codes and the date typed, PROCESS clicked.
  T_Result Run_Form(bool undo, const std::string& from, const std::string& to, const std::string& date) {
    auto* f = undo ? Open<TP_GL_RECU>("P_GL_UNDO_RECU") : Open<TP_GL_RECU>("P_GL_RECU");
    EXPECT_NE(f, nullptr);
    if (!f) return -9;
    Type(f, "FROM_ID", from);
    Type(f, "TO_ID", to);
    Type(f, "UP_TO_DATE", date);
    platform::ComponentRef<TP_GL_RECU> alive(f);
    platform::simulate_click(*f->Panel()->Button("SYS_BTN_PROCESS"));
    const T_Result r = alive ? f->F_Last_Result : 0;
    if (alive) delete f;
    return r;
  }
};

TEST_P(Recurring_Test, MonthEndsUpToTheDateOnceAndMissedDatesOfAnEndedVoucherOnce) {
  Define("00000001", "2024-01-31", "2024-12-31", "0");
  // Ended on 2024-03-20, never generated: its three missed dates are made.
  Define("00000002", "2024-01-15", "2024-03-20", "0");
  // Every three periods.
  Define("00000003", "2024-01-01", "2024-12-31", "1");
  for (int run = 0; run < 2; ++run) {
    EXPECT_EQ(Run_Form(false, "00000001", "00000003", "2024-04-30"), 0) << run;
    EXPECT_EQ(Dates("00000001"), (std::vector<std::string>{"2024-01-31", "2024-02-29", "2024-03-31", "2024-04-30"}))
        << run;
    EXPECT_EQ(Dates("00000002"), (std::vector<std::string>{"2024-01-15", "2024-02-15", "2024-03-15"})) << run;
    EXPECT_EQ(Dates("00000003"), (std::vector<std::string>{"2024-01-01", "2024-04-01"})) << run;
  }
  EXPECT_EQ(Last("00000001"), "2024-04-30");
  // The generated vouchers are whole, unposted, named after the recurring voucher and balanced.
  auto header = Rows({"Select H.LNAME, H.POSTED, H.JVR_TYPE From &JVR_HEADER_TBL H",
                      "Where H.RECUR_ID = \"00000001\" And H.TRANS_DATE = \"2024-02-29\""});
  ASSERT_EQ(header->Rows_Count(), 1);
  EXPECT_EQ(Trim_Text(header->Get_Cell_AsText("LNAME", 0)), "Recure Rent  In 2024-02-29");
  EXPECT_EQ(Trim_Text(header->Get_Cell_AsText("POSTED", 0)), "0");
  EXPECT_EQ(Count("TRANSACTION_TBL"), 2 * 9);
  EXPECT_EQ(Last_Shown(-2002), true);
}

TEST_P(Recurring_Test, ARefusedTemplateUndoesTheWholeRun) {
  Define("00000001", "2024-01-31", "2024-12-31", "0");
  Define("00000002", "2024-01-15", "2024-12-31", "0", "3-09-009-0009");  // an account not in the chart
  shown.clear();
  EXPECT_NE(Run_Form(false, "00000001", "00000002", "2024-04-30"), 0);
  EXPECT_EQ(Count("JVR_HEADER_TBL"), 0);
  EXPECT_EQ(Count("TRANSACTION_TBL"), 0);
  EXPECT_EQ(Last("00000001"), "");
  EXPECT_FALSE(shown.empty());
}

TEST_P(Recurring_Test, UndoDeletesAfterTheDateRefusesPostedAndTheDatesBecomeDueAgain) {
  Define("00000001", "2024-01-31", "2024-12-31", "0");
  ASSERT_EQ(Do_Recurring_JVs(session_id(), "00000001", "00000001", "2024-04-30"), 0);
  // A posted voucher after the date refuses the undo: GL message 34, nothing deleted.
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &JVR_HEADER_TBL Set POSTED = \"1\" Where TRANS_DATE = \"2024-04-30\""}),
            0);
  EXPECT_EQ(Run_Form(true, "00000001", "00000001", "2024-02-29"), GL_MSG_POSTED_JV_NOT_DELETED);
  EXPECT_EQ(Dates("00000001").size(), 4u);
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &JVR_HEADER_TBL Set POSTED = \"0\""}), 0);
  // The voucher of the date itself stays.
  EXPECT_EQ(Run_Form(true, "00000001", "00000001", "2024-02-29"), 0);
  EXPECT_EQ(Dates("00000001"), (std::vector<std::string>{"2024-01-31", "2024-02-29"}));
  EXPECT_EQ(Count("TRANSACTION_TBL"), 4);
  EXPECT_EQ(Last("00000001"), "2024-02-29");
  // Generated again, exactly the two deleted ones come back.
  ASSERT_EQ(Do_Recurring_JVs(session_id(), "00000001", "00000001", "2024-04-30"), 0);
  EXPECT_EQ(Dates("00000001"), (std::vector<std::string>{"2024-01-31", "2024-02-29", "2024-03-31", "2024-04-30"}));
}


// The definition form: a quarterly template typed in, refused while its cells or totals are wrong,
// stored with F2, loaded again by its code, and generated from by the generation form.
TEST_P(Recurring_Test, TheDefinitionFormStoresATemplateTheGenerationUses) {
  Add_Account("3-01-000-0000", "3", "0");  // a summary account
  auto* f = Open<TB_GL_RECU>("B_GL_RECU");
  ASSERT_NE(f, nullptr);
  Type(f, "RECU_ID", "00000007");
  Type(f, "ANAME", "صيانة");
  Type(f, "LNAME", "Maintenance");
  Type(f, "RECU_SDATE", "2024-01-10");
  Type(f, "RECU_EDATE", "2024-12-31");
  auto* step = dynamic_cast<o_radiogroupbox*>(f->Ctrl("PERIOD"));
  ASSERT_NE(step, nullptr);
  // A new template steps one period, and shows it.
  EXPECT_EQ(step->RadioChecked(), 0);
  EXPECT_EQ(Trim_Text(step->AsText()), "0");
  step->RadioChecked(1);  // every three periods
  // The voucher's type, descriptions and lines are on the second page.
  auto* pages = dynamic_cast<platform::PageControl*>(f->find_component("DECL_PAGES"));
  ASSERT_NE(pages, nullptr);
  EXPECT_EQ(f->Grid().parent(), f->find_component("RECU_JVR_PAGE"));
  pages->set_active_page_index(1);
  Type(f, "JVR_TYPE", "01");
  Type(f, "JVR_LNAME", "Maintenance");

  // A summary account is no line's account.
  int row = f->New_Line();
  shown.clear();
  EXPECT_FALSE(Type_Cell(*f, f->Grid(), "AC_COL", row, "3-01-000-0000"));
  EXPECT_FALSE(shown.empty());
  ASSERT_TRUE(Type_Cell(*f, f->Grid(), "AC_COL", row, "3-01-001-0001"));
  ASSERT_TRUE(Type_Cell(*f, f->Grid(), "DEBIT_COL", row, "120"));
  // The credit of a line with a debit stays closed.
  EXPECT_FALSE(Type_Cell(*f, f->Grid(), "CREDIT_COL", row, "5"));
  EXPECT_EQ(f->Col("CREDIT_COL")->Get_AsNum(row), 0);
  ASSERT_TRUE(Type_Cell(*f, f->Grid(), "CC_COL", row, "CC1"));
  row = f->New_Line();
  ASSERT_TRUE(Type_Cell(*f, f->Grid(), "AC_COL", row, "1-01-001-0001"));
  ASSERT_TRUE(Type_Cell(*f, f->Grid(), "CREDIT_COL", row, "100"));
  ASSERT_TRUE(Type_Cell(*f, f->Grid(), "CC_COL", row, "CC1"));

  // Unbalanced: the difference is shown and nothing stored.
  shown.clear();
  platform::simulate_key(*f, platform::vk::f(2));
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown.back().find("There is difference Between Debit Amount and Credit Amount = 20"), std::string::npos)
      << shown.back();
  EXPECT_EQ(Count("RECU_HEADER_TBL"), 0);
  EXPECT_EQ(Count("RECU_TRANS_TBL"), 0);

  ASSERT_TRUE(Type_Cell(*f, f->Grid(), "CREDIT_COL", row, "120"));
  shown.clear();
  platform::simulate_key(*f, platform::vk::f(2));
  EXPECT_EQ(Other_Than_Saved(), std::vector<std::string>{});
  EXPECT_EQ(Column("RECU_HEADER_TBL", "RECU_ID", "00000007", "PERIOD"), "1");
  EXPECT_EQ(Column("RECU_HEADER_TBL", "RECU_ID", "00000007", "RECU_SDATE"), "2024-01-10");
  EXPECT_EQ(Count("RECU_TRANS_TBL", "A.RECU_ID = \"00000007\""), 2);
  // The form is empty again for the next template, its step ticked at one period; one saved
  // without a choice steps one period.
  EXPECT_EQ(step->RadioChecked(), 0);
  pages->set_active_page_index(0);
  Type(f, "RECU_ID", "00000008");
  Type(f, "RECU_SDATE", "2024-01-10");
  Type(f, "RECU_EDATE", "2024-12-31");
  pages->set_active_page_index(1);
  Type(f, "JVR_TYPE", "01");
  for (const auto& [account, column] : {std::pair{"3-01-001-0001", "DEBIT_COL"}, {"1-01-001-0001", "CREDIT_COL"}}) {
    row = f->New_Line();
    ASSERT_TRUE(Type_Cell(*f, f->Grid(), "AC_COL", row, account));
    ASSERT_TRUE(Type_Cell(*f, f->Grid(), column, row, "10"));
    ASSERT_TRUE(Type_Cell(*f, f->Grid(), "CC_COL", row, "CC1"));
  }
  shown.clear();
  platform::simulate_key(*f, platform::vk::f(2));
  EXPECT_EQ(Other_Than_Saved(), std::vector<std::string>{});
  EXPECT_EQ(Column("RECU_HEADER_TBL", "RECU_ID", "00000008", "PERIOD"), "0");

  // Generated quarterly from the stored template, and the form shows the last date on loading.
  delete f;
  EXPECT_EQ(Run_Form(false, "00000007", "00000007", "2024-06-30"), 0);
  EXPECT_EQ(Dates("00000007"), (std::vector<std::string>{"2024-01-10", "2024-04-10"}));
  auto lines = Rows({"Select T.GL_AC_ID, T.DEBIT, T.CREDIT From &TRANSACTION_TBL T, &JVR_HEADER_TBL H",
                     "Where T.JVR_TYPE = H.JVR_TYPE And T.TRANS_NO = H.TRANS_NO And H.TRANS_DATE = \"2024-04-10\"",
                     "Order By T.GL_AC_ID"});
  ASSERT_EQ(lines->Rows_Count(), 2);
  EXPECT_EQ(lines->Get_Cell_AsNum("CREDIT", 0), 120);
  EXPECT_EQ(lines->Get_Cell_AsNum("DEBIT", 1), 120);
  f = Open<TB_GL_RECU>("B_GL_RECU");
  ASSERT_NE(f, nullptr);
  Type(f, "RECU_ID", "00000007");
  EXPECT_EQ(Value(f, "LAST_RECU"), "2024-04-10");
  EXPECT_EQ(Value(f, "LNAME"), "Maintenance");
  EXPECT_EQ(Trim_Text(f->Col("AC_COL")->Get_AsText(1)), "3-01-001-0001");
  EXPECT_EQ(f->Col("DEBIT_COL")->Get_AsNum(1), 120);
  EXPECT_EQ(dynamic_cast<o_radiogroupbox*>(f->Ctrl("PERIOD"))->RadioChecked(), 1);
}

TEST_P(Recurring_Test, TheAdditionalDataChoosesTheVouchersGenerated) {
  Define("00000001", "2024-01-31", "2024-12-31", "0");
  Define("00000002", "2024-01-31", "2024-12-31", "0");
  Define("00000003", "2024-01-31", "2024-12-31", "0");
  auto* f = Open<TP_GL_RECU>("P_GL_RECU");
  ASSERT_NE(f, nullptr);
  Type(f, "FROM_ID", "00000001");
  Type(f, "TO_ID", "00000003");
  Type(f, "UP_TO_DATE", "2024-01-31");
  const auto choose = [](TQ_Extra_Query_Data& d, const char* id, const char* value) {
    O_ComboBox* c = d.Combo(id);
    ASSERT_NE(c, nullptr) << id;
    for (int i = 0; i < c->Items_Count(); ++i)
      if (Trim_Text(c->get_buffer_atext(i)) == value) {
        c->Selected_Item(i);
        return;
      }
    FAIL() << value;
  };
  const auto click = [](TQ_Extra_Query_Data& d, const char* id) {
    platform::simulate_click(*dynamic_cast<platform::Control*>(d.find_component(id)));
  };
  // In the dialog: every recurring voucher but 00000002 and 00000003, built as a user does.
  int shown_dialogs = 0;
  host.on_form("Q_EXTRA_QUERY_DATA", [&](platform::Form& form) {
    auto& d = dynamic_cast<TQ_Extra_Query_Data&>(form);
    // Shown again later: the conditions are kept between showings.
    if (++shown_dialogs > 1) {
      EXPECT_EQ(d.Conditions().size(), 3u);
      return 1;
    }
    EXPECT_EQ(d.Combo("DICT")->Items_Count(), 1);
    choose(d, "OPERATOR_CTRL", "<>");
    // A code that does not exist is refused.
    shown.clear();
    Type(&d, "FROM_OBJ", "00000099");
    click(d, "Add_Btn");
    EXPECT_TRUE(Last_Shown(-1106));
    EXPECT_TRUE(d.Conditions().empty());
    Type(&d, "FROM_OBJ", "00000002");
    click(d, "Add_Btn");
    // Two conditions in a row: the second Add does nothing.
    Type(&d, "FROM_OBJ", "00000003");
    click(d, "Add_Btn");
    EXPECT_EQ(d.Conditions().size(), 1u);
    choose(d, "AND_OR", "AND");
    click(d, "And_Or_Btn");
    // A list ending with a connective cannot be confirmed.
    shown.clear();
    EXPECT_FALSE(d.Can_Close());
    EXPECT_TRUE(Last_Shown(-1232));
    click(d, "Add_Btn");
    EXPECT_EQ(d.Condition_List().items().size(), 3u);
    if (d.Condition_List().items().size() != 3u) return 1;
    EXPECT_EQ(Trim_Text(d.Condition_List().items()[2]), "(  " + d.Combo("DICT")->get_items_ltext(0) + "  <>  00000003 )");
    // An opening bracket alone is refused as unbalanced.
    choose(d, "AND_OR", "(");
    click(d, "And_Or_Btn");
    shown.clear();
    EXPECT_FALSE(d.Can_Close());
    EXPECT_TRUE(Last_Shown(-1231));
    d.Condition_List().set_item_index(3);
    click(d, "Remove_Btn");
    EXPECT_TRUE(d.Can_Close());
    const std::string engine = maria() ? "maria" : "sqlite";
    Png(d, "Q_EXTRA_QUERY_DATA_" + engine);
    d.Language(T_Language::ARABIC);
    Png(d, "Q_EXTRA_QUERY_DATA_arabic_" + engine);
    return 1;
  });
  platform::simulate_click(*dynamic_cast<platform::Control*>(f->find_component("ADD_DATA_BTN")));
  EXPECT_EQ(shown_dialogs, 1);
  ASSERT_NE(f->Extra_Query(), nullptr);
  EXPECT_EQ(f->Extra_Query()->Conditions().size(), 3u);
  platform::simulate_click(*f->Panel()->Button("SYS_BTN_PROCESS"));
  EXPECT_EQ(f->F_Last_Result, 0);
  EXPECT_EQ(Dates("00000001"), std::vector<std::string>{"2024-01-31"});
  EXPECT_TRUE(Dates("00000002").empty());
  EXPECT_TRUE(Dates("00000003").empty());
  platform::simulate_click(*dynamic_cast<platform::Control*>(f->find_component("ADD_DATA_BTN")));
  EXPECT_EQ(shown_dialogs, 2);
}

// The recurring vouchers carry additional data of three kinds (an area, a number; an opening date; a
// currency shown as a list of the currencies): choosing each object in the dialog puts its own value
// input in FROM_OBJ's place, a value that is no number or no date is refused, the list's record is
// compared by its key and shown by its name, and the generation keeps to the vouchers the conditions
// choose (typed values bound as numbers and dates).
TEST_P(Recurring_Test, TheValueInputFollowsTheKindOfTheChosenObject) {
  // Two dictionaries of another module: a number and a date.
  auto& extra = Keep_Data_Module(std::make_unique<TDLLModule>("T43"));
  extra.Add_Dict({.Id = "T_AREA", .Obj_Name = {"المساحة", "Area"}, .Data_Type = T_Data_Type::IS_NUMBER});
  extra.Add_Dict({.Id = "T_OPENED", .Obj_Name = {"تاريخ الافتتاح", "Opened"}, .Data_Type = T_Data_Type::IS_DATE});
  // Free text without a table: nothing to search.
  extra.Add_Dict({.Id = "T_NOTE", .Obj_Name = {"ملاحظة", "Note"}, .Data_Type = T_Data_Type::IS_TEXT});
  ASSERT_EQ(register_module_data_modules("T43"), 0);
  for (const auto& [related, show] : {std::pair{"T_AREA", ""}, {"T_OPENED", ""}, {"CURR", "TEXT"}, {"T_NOTE", ""}}) {
    O_Flds row;
    row.Add_Text_Fld("COMP_ID", get_session_comp_id(session_id()));
    row.Add_Text_Fld("MODULE_ID", "GL");
    row.Add_Text_Fld("DICT_ID", "GL_RECU");
    row.Add_Text_Fld("RELATED_DICT", related);
    row.Add_Text_Fld("SHOW_TYPE", show);
    row.Add_Text_Fld("OBJ_ADD", "1");
    ASSERT_EQ(Add_Rec(session_id(), "GL", "S_EXTRA_DATA_CONFIG_TBL", row), 0);
  }
  add_extra_data_dict("GL_RECU");
  ASSERT_EQ(add_related_dict_columns(session_id(), "GL_RECU"), 0);
  ASSERT_EQ(Save_Code<TC_GL_Curr>("USD", {{"ANAME", "دولار"}, {"LNAME", "Dollar"}}), 0);
  ASSERT_EQ(Save_Code<TC_GL_Curr>("EUR", {{"ANAME", "يورو"}, {"LNAME", "Euro"}}), 0);
  const std::vector<std::tuple<const char*, const char*, const char*, const char*>> data = {
      {"00000001", "5", "2023-01-01", "USD"},
      {"00000002", "20", "2024-06-01", "EUR"},
      {"00000003", "100", "2022-01-01", "USD"},
      {"00000004", "9", "2022-01-01", "USD"}};
  for (const auto& [id, area, opened, curr] : data) {
    Define(id, "2024-01-31", "2024-12-31", "0");
    ASSERT_EQ(Exec_Sql(session_id(), {std::string("Update &RECU_HEADER_TBL Set DA_T_AREA = ") + area +
                                          ", DA_T_OPENED = \"" + opened + "\", DA_CURR = \"" + curr + "\"",
                                      std::string("Where RECU_ID = \"") + id + "\""}),
              0);
  }
  // The program's start-up installs the search services (the code inputs with their search buttons).
  Install_Search_Form_Services();
  struct Remove {
    ~Remove() { Remove_Search_Form_Services(); }
  } remove;
  auto* f = Open<TP_GL_RECU>("P_GL_RECU");
  ASSERT_NE(f, nullptr);
  Type(f, "FROM_ID", "00000001");
  Type(f, "TO_ID", "00000004");
  Type(f, "UP_TO_DATE", "2024-01-31");
  host.on_form("Q_EXTRA_QUERY_DATA", [&](platform::Form& form) {
    auto& d = dynamic_cast<TQ_Extra_Query_Data&>(form);
    const auto add = [&](const char* object, const char* op, const std::string& value, const char* input) {
      SCOPED_TRACE(object);
      testing::Extra_Query_Choose(d, "OBJ_ID", object);
      // Only the object's own input shows, where FROM_OBJ stands.
      EXPECT_EQ(d.Value_Control(), d.Ctrl(input));
      for (const char* id : {"FROM_OBJ", "FROM_NUM_OBJ", "FROM_DATE_OBJ", "FROM_COMBO_OBJ"})
        EXPECT_EQ(d.Ctrl(id)->visible(), std::string_view(id) == input) << id;
      EXPECT_EQ(d.Ctrl(input)->left(), d.Ctrl("FROM_OBJ")->left());
      EXPECT_EQ(d.Ctrl(input)->top(), d.Ctrl("FROM_OBJ")->top());
      testing::Extra_Query_Choose(d, "OPERATOR_CTRL", op);
      if (std::string_view(input) == "FROM_COMBO_OBJ")
        testing::Extra_Query_Choose(d, "FROM_COMBO_OBJ", value);
      else
        testing::Extra_Query_Type(d, value);
      testing::Extra_Query_Click(d, "Add_Btn");
    };
    const auto joined = [&] {
      testing::Extra_Query_Choose(d, "AND_OR", "AND");
      testing::Extra_Query_Click(d, "And_Or_Btn");
    };
    EXPECT_EQ(d.Combo("OBJ_ID")->Items_Count(), 5);  // the recurring voucher itself and its four objects
    // FROM_OBJ offers its search for the voucher (a table to search), not for the free-text note.
    const auto search_shown = [&] {
      auto* edit = dynamic_cast<O_PreEDIT*>(d.Ctrl("FROM_OBJ"));
      return edit != nullptr && edit->Search_Button() != nullptr && edit->Search_Button()->visible();
    };
    testing::Extra_Query_Choose(d, "OBJ_ID", "T_NOTE");
    EXPECT_EQ(d.Value_Control(), d.Ctrl("FROM_OBJ"));
    EXPECT_FALSE(search_shown());
    testing::Extra_Query_Choose(d, "OBJ_ID", "GL_RECU");
    EXPECT_TRUE(search_shown());
    // Not a number, not a date: refused, nothing added.
    shown.clear();
    add("T_AREA", ">", "nine", "FROM_NUM_OBJ");
    EXPECT_TRUE(Last_Shown(-1116));
    add("T_OPENED", "<", "31.02.2023", "FROM_DATE_OBJ");
    EXPECT_TRUE(Last_Shown(-1115));
    EXPECT_TRUE(d.Conditions().empty());
    // Compared as numbers 9 < 20, 100 (as texts "100" and "20" would sort below "9").
    add("T_AREA", ">", "9", "FROM_NUM_OBJ");
    joined();
    add("CURR", "=", "USD", "FROM_COMBO_OBJ");
    joined();
    add("T_OPENED", "<", "2023-06-01", "FROM_DATE_OBJ");
    EXPECT_EQ(d.Conditions().size(), 5u);
    if (d.Conditions().size() != 5u) return 1;
    EXPECT_EQ(d.Conditions()[2].value, "USD");
    EXPECT_EQ(Trim_Text(d.Conditions()[2].ltext), "(  Currency  =  Dollar )");
    EXPECT_EQ(Trim_Text(d.Conditions()[2].atext), "(  العملة  يساوي  دولار )");
    EXPECT_EQ(d.Conditions()[4].value, "2023-06-01");
    EXPECT_EQ(Trim_Text(d.Conditions()[4].ltext), "(  Opened  <  2023-06-01 )");
    // Choosing the voucher itself again brings FROM_OBJ back.
    testing::Extra_Query_Choose(d, "OBJ_ID", "GL_RECU");
    EXPECT_EQ(d.Value_Control(), d.Ctrl("FROM_OBJ"));
    EXPECT_FALSE(d.Ctrl("FROM_DATE_OBJ")->visible());
    EXPECT_TRUE(d.Ctrl("FROM_OBJ")->visible());
    testing::Extra_Query_Choose(d, "OBJ_ID", "CURR");
    const std::string engine = maria() ? "maria" : "sqlite";
    Png(d, "Q_EXTRA_QUERY_DATA_list_" + engine);
    d.Language(T_Language::ARABIC);
    Png(d, "Q_EXTRA_QUERY_DATA_list_arabic_" + engine);
    return 1;
  });
  platform::simulate_click(*dynamic_cast<platform::Control*>(f->find_component("ADD_DATA_BTN")));
  shown.clear();
  platform::simulate_click(*f->Panel()->Button("SYS_BTN_PROCESS"));
  EXPECT_EQ(f->F_Last_Result, 0) << (shown.empty() ? "" : shown.front());
  EXPECT_TRUE(Dates("00000001").empty());  // area 5
  EXPECT_TRUE(Dates("00000002").empty());  // in euro
  EXPECT_EQ(Dates("00000003"), std::vector<std::string>{"2024-01-31"});
  EXPECT_TRUE(Dates("00000004").empty());  // area 9 is not above 9

  // The distribution dictionaries of the module as objects: only those with a table.
  Distribute_GL_Over("CURR");
  Distribute_GL_Over("T_AREA");
  auto* combo = new O_ComboBox(f);
  combo->set_parent(f);
  std::vector<O_Extra_Obj> objects;
  Fill_Distr_Dict_Combo("GL", *combo, &objects);
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(objects[0].F_Obj_Id, "CURR");
  EXPECT_TRUE(objects[0].F_Is_Distr);
  ASSERT_EQ(combo->Items_Count(), 1);
  EXPECT_EQ(combo->Selected_Item(), 0);
  EXPECT_EQ(combo->get_items_ltext(0), "Currency");
}

TEST_P(Recurring_Test, TheFormsInBothLanguages) {
  const std::string engine = maria() ? "maria" : "sqlite";
  {
    auto* f = Open<TB_GL_RECU>("B_GL_RECU");
    ASSERT_NE(f, nullptr);
    Png(*f, "B_GL_RECU_" + engine);
    f->Language(T_Language::ARABIC);
    Png(*f, "B_GL_RECU_arabic_" + engine);
  }
  for (const char* id : {"P_GL_RECU", "P_GL_UNDO_RECU"}) {
    auto* f = Open<TP_GL_RECU>(id);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Clipped_Captions(*f), std::vector<std::string>{});
    Png(*f, std::string(id) + "_" + engine);
    f->Language(T_Language::ARABIC);
    EXPECT_EQ(Clipped_Captions(*f), std::vector<std::string>{});
    Png(*f, std::string(id) + "_arabic_" + engine);
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, Recurring_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger::ZYL_TEST_FILE
