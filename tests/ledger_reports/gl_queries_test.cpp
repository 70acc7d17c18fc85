// The ledger's inquiries on the seeded ledger, on every engine: the account query's grid month by
// month against plain sums of the stored lines (movements, running balances from the opening
// balance, last year's movement; posted-only and all), the sign of credit-natured accounts, the
// chart's series, grid and chart switching, a criterion change emptying the results, and the
// cost-centre query over its lines.

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "../controls/test_output.h"
#include "../ledger/seeded_ledger.h"
#include "controls/basic_controls.h"
#include "controls/choice_controls.h"
#include "controls/painting.h"
#include "controls/data_control.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "dictionary/periods.h"
#include "forms/data_ctrl_makers.h"
#include "forms/form_registry.h"
#include "forms/search_form.h"
#include "forms/toolbars.h"
#include "foundation/message_box.h"
#include "foundation/numbers.h"
#include "grids/column.h"
#include "grids/custom_grid.h"
#include "ledger_reports/gl_queries.h"
#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/canvas.h"
#include "platform/ui/chart.h"
#include "platform/ui/graphics.h"
#include "platform/ui/modal_host.h"
#include "platform/ui/simulated_input.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

class GL_Queries_Test : public Seeded_Ledger_Test {
 protected:
  void SetUp() override {
    Seeded_Ledger_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    platform::Application::instance().set_modal_host(&host);
    Set_Message_Dialog([this](T_Language, const std::string& text, const std::string&, T_Msg_Dlg_Kind) {
      shown.push_back(text);
      return LOGIC_TRUE;
    });
    set_session_user_id(session_id(), "001");
    // The controls the program makes: the code boxes are code edits with their search button.
    Register_Data_Ctrl_Makers();
    Install_Search_Form_Services();
    Register_GL_Query_Forms();
  }
  void TearDown() override {
    delete form;
    Remove_Search_Form_Services();
    platform::Application::instance().set_modal_host(nullptr);
    Set_Message_Dialog(nullptr);
    Seeded_Ledger_Test::TearDown();
  }
  TGL_Code_Query* Open(const char* id, T_Language language = T_Language::LATIN) {
    form = dynamic_cast<TGL_Code_Query*>(Create_Form_By_Id(id));
    if (!form) return nullptr;
    form->session_id(session_id());
    form->Complete_Creation();
    form->set_full_permission();
    form->form_data().owner_module_id = "GL";
    form->Language(language);
    form->Open_Started_Form(LOGIC_FALSE);
    form->show();
    return form;
  }
  void Process() { platform::simulate_click(*form->Panel()->Button("SYS_BTN_PROCESS")); }
  O_Control* Ctrl(const char* id) { return dynamic_cast<O_Control*>(form->Get_Control(id)); }
  // The grid's column as numbers, period by period (empty cells 0).
  std::vector<long double> Column(const char* id) {
    std::vector<long double> out;
    for (int row = 1; row <= form->DATA_TABLE->Row_Count(); ++row)
      if (form->DATA_TABLE->Empty_Row(row) != '1') out.push_back(form->DATA_TABLE->get_column_by_id(id)->Get_AsNum(row));
    return out;
  }
  std::string Period_Date(int p, bool end) {
    std::string d;
    const o_periods_basic* periods = get_session_periods(session_id(), "GL");
    if (end) periods->End_Date_Of_Period(p, d); else periods->Start_Date_Of_Period(p, d);
    return d;
  }
  void Save_Png(const std::string& name) {
    platform::Application::instance().process_messages();
    platform::Bitmap png;
    ASSERT_TRUE(platform::render_control(*form, png));
    EXPECT_TRUE(png.save_to_file(zyl::testing::Test_Output_Folder() + "/" + name + "_" + (maria() ? "mariadb" : "sqlite") + ".png"));
  }

  platform::ScriptedModalHost host;
  std::vector<std::string> shown;
  TGL_Code_Query* form = nullptr;
};

TEST_P(GL_Queries_Test, TheAccountQueryAgreesWithPlainSumsPeriodByPeriod) {
  ASSERT_NE(Open("ACCOUNT_QUERY"), nullptr);
  // The run: the first open period and eleven more.
  EXPECT_EQ(Ctrl("FROM_PERIOD")->AsText(), "013");
  EXPECT_EQ(Ctrl("TO_PERIOD")->AsText(), "024");
  const std::string account = "1-01-001-0001";
  EXPECT_FALSE(form->Graph_Btn->enabled());
  Ctrl("ACC_ID")->AsText(account);

  for (const bool posted_only : {false, true}) {
    SCOPED_TRACE(posted_only ? "posted only" : "all vouchers");
    Ctrl("INCLUDE_NON_POSTED")->AsText(posted_only ? "0" : "1");
    // Transactions: each period's net movement.
    form->SELECTION->RadioChecked(0);
    Process();
    std::vector<long double> expected;
    for (int p = 13; p <= 24; ++p) expected.push_back(Plain_Sum(account, Period_Date(p, false), Period_Date(p, false), Period_Date(p, true), posted_only).Balance);
    EXPECT_EQ(Column("CURRENT_INTERVAL"), expected);
    // Balances: the balance at each period's end, and the movement of the period a year earlier.
    form->SELECTION->RadioChecked(1);
    EXPECT_TRUE(Column("CURRENT_INTERVAL").empty()) << "a changed criterion leaves no stale rows";
    Process();
    std::vector<long double> balances, last_year;
    for (int p = 13; p <= 24; ++p) {
      balances.push_back(Plain_Sum(account, "0001-01-01", "2025-01-01", Period_Date(p, true), posted_only).Balance);
      last_year.push_back(std::fabs(Plain_Sum(account, Period_Date(p - 12, false), Period_Date(p - 12, false), Period_Date(p - 12, true), posted_only).Balance));
    }
    EXPECT_EQ(Column("CURRENT_INTERVAL"), balances);
    EXPECT_EQ(Column("LAST_INTERVAL"), last_year);
  }
  // The seed's figures, for the reader: 100 posted in 2024, 250 unposted in January 2025, a void 999
  // left out, 15 more in May 2025 on a voucher whose VOID is empty.
  EXPECT_EQ(Column("CURRENT_INTERVAL").front(), 100);
  EXPECT_EQ(Column("LAST_INTERVAL")[1], 100);
  Ctrl("INCLUDE_NON_POSTED")->AsText("1");
  Process();
  EXPECT_EQ(Column("CURRENT_INTERVAL")[0], 350);
  EXPECT_EQ(Column("CURRENT_INTERVAL")[4], 365);

  EXPECT_TRUE(form->Graph_Btn->enabled());
  // The chart: two series of twelve points, the current interval and the previous one.
  ASSERT_EQ(form->Chart1->series_count(), 2);
  EXPECT_THAT(form->Chart1->series_titles(), ::testing::ElementsAre("Current Interval", "Previous Interval"));
  EXPECT_EQ(form->Chart1->drawn_points(0).size(), 12u);
  EXPECT_EQ(form->Chart1->drawn_points(0)[4].value, 365);
  EXPECT_EQ(form->Chart1->drawn_points(1)[1].value, 100);
  EXPECT_EQ(form->Chart1->title(), "Account Query In Period");
  // The grid shows its rows: no column's in-place editor is up over them unless it is the focused
  // column's, and that one holds its cell's value.
  for (O_Column* col : form->DATA_TABLE->Cols().Items()) {
    const O_Cell_Editor* editor = col->Edit_Control();
    if (editor == nullptr || editor->Control() == nullptr || !editor->Control()->visible()) continue;
    EXPECT_EQ(col->Col_Is_Focused(), '1') << col->name() << "'s editor covers its cell";
    EXPECT_EQ(editor->Value_Text(col->Language()), col->Get_AsText(form->DATA_TABLE->Current_Row())) << col->name();
  }
  Save_Png("account_query_grid");
  platform::simulate_click(*form->Graph_Btn);
  EXPECT_TRUE(form->Chart1->visible());
  EXPECT_FALSE(form->DATA_TABLE->visible());
  Save_Png("account_query_chart");
  // The period labels are readable whole: the number under each point, level, and "Period No."
  // once under the axis.
  EXPECT_EQ(form->Chart1->drawn_points(1)[0].label, "013");
  EXPECT_EQ(form->Chart1->drawn_points(1)[11].label, "024");
  EXPECT_EQ(form->Chart1->category_labels_angle(), 0);
  EXPECT_EQ(form->Chart1->category_title(), "Period No.");
  platform::simulate_click(*form->Kind_Buttons[2]);
  EXPECT_EQ(form->Chart1->kind(), platform::ChartKind::ckBar);
  EXPECT_THAT(form->Chart1->series_titles(), ::testing::ElementsAre("Current Interval", "Previous Interval"));
  EXPECT_EQ(form->Chart1->drawn_points(0).size(), 12u);
  EXPECT_EQ(form->Chart1->drawn_points(1).size(), 12u);
  // The 3D switch beside the kinds: down at start, it toggles the chart's 3D.
  EXPECT_TRUE(form->Three_D_Btn->visible());
  EXPECT_TRUE(form->Chart1->three_d());
  platform::simulate_click(*form->Three_D_Btn);
  EXPECT_FALSE(form->Chart1->three_d());
  EXPECT_FALSE(form->Three_D_Btn->down());
  platform::simulate_click(*form->Graph_Btn);
  EXPECT_TRUE(form->DATA_TABLE->visible());
}

// Liabilities and revenues show their natural (credit) side positive; expenses and assets debit
// minus credit.
TEST_P(GL_Queries_Test, CreditNaturedAccountsShowTheirSidePositive) {
  ASSERT_NE(Open("ACCOUNT_QUERY"), nullptr);
  struct Case { const char* account; int period; long double shown; };
  for (const Case& c : {Case{"2-01-001-0001", 13, 250}, Case{"4-01-001-0001", 15, 70}, Case{"5-01-001-0001", 17, -15},
                        Case{"1-01-001-0002", 15, 70}}) {
    Ctrl("ACC_ID")->AsText(c.account);
    Process();
    EXPECT_EQ(Column("CURRENT_INTERVAL").at(static_cast<std::size_t>(c.period - 13)), c.shown) << c.account;
  }
}

// A first period beyond the last open one is refused with its message; the range stays.
TEST_P(GL_Queries_Test, AFirstPeriodAfterTheLastOpenIsRefused) {
  ASSERT_NE(Open("ACCOUNT_QUERY"), nullptr);
  Ctrl("FROM_PERIOD")->AsText("030");
  T_Logic ok = LOGIC_TRUE;
  Ctrl("FROM_PERIOD")->OnValidate(*Ctrl("FROM_PERIOD"), ok);
  EXPECT_EQ(ok, LOGIC_FALSE);
  ASSERT_FALSE(shown.empty());
  EXPECT_THAT(shown.back(), ::testing::HasSubstr("1224"));
  EXPECT_EQ(Ctrl("TO_PERIOD")->AsText(), "024");
  Ctrl("FROM_PERIOD")->AsText("20");
  Ctrl("FROM_PERIOD")->OnValidate(*Ctrl("FROM_PERIOD"), ok);
  EXPECT_EQ(ok, LOGIC_TRUE);
  EXPECT_EQ(Ctrl("FROM_PERIOD")->AsText(), "020");
  EXPECT_EQ(Ctrl("TO_PERIOD")->AsText(), "024");
}

// The account typed into its box and left with Tab: a known code is taken (its name shown, the chart
// button enabled), an unknown one refused with its message (the button disabled, no name left).
TEST_P(GL_Queries_Test, TheAccountTypedIntoItsBoxIsValidatedOnLeaving) {
  struct Case { const char* typed; bool known; };
  for (const Case& c : {Case{"1-01-001-0001", true}, Case{"9-09-009-0009", false}}) {
    SCOPED_TRACE(c.typed);
    delete form;
    form = nullptr;
    shown.clear();
    ASSERT_NE(Open("ACCOUNT_QUERY"), nullptr);
    form->activate();
    platform::Application::instance().process_messages();
    O_Control* key = Ctrl("ACC_ID");
    ASSERT_NE(key->Edit_Ctrl(), nullptr);
    key->Edit_Ctrl()->set_focus();
    platform::simulate_typing(*form, c.typed);
    platform::simulate_key(*form, platform::vk::kTab);
    platform::Application::instance().process_messages();
    if (c.known) {
      EXPECT_TRUE(shown.empty()) << shown.front();
      EXPECT_FALSE(Ctrl("KEY_NAME")->AsText().empty());
      EXPECT_TRUE(form->Graph_Btn->enabled());
    } else {
      ASSERT_FALSE(shown.empty());
      EXPECT_THAT(shown.front(), ::testing::HasSubstr("1225"));
      EXPECT_TRUE(Ctrl("KEY_NAME")->AsText().empty());
      EXPECT_FALSE(form->Graph_Btn->enabled());
    }
  }
}

// The key typed and left in each inquiry shows the code's name beside it in the form's language,
// read from the dictionary's own name fields: the activities and the cost centres keep their names in
// the short names (the activity's name box stayed empty); an analytical number kept with its short
// names only is named by them.
TEST_P(GL_Queries_Test, TheKeyTypedShowsItsNameInEachInquiry) {
  ASSERT_EQ(Add("PRJ_TABLE", {{"PRJ_ID", "P7"}, {"ASHORT", "نشاط سبعة"}, {"LSHORT", "Activity Seven"}, {"DETAILED", "1"}}), 0);
  ASSERT_EQ(Add("WHEEL_NO_TBL", {{"ID_ID", "N7"}, {"ANAME", "رقم سبعة"}, {"LNAME", "Number Seven"}, {"DETAILED", "1"}}), 0);
  // An analytical number as its form stored it before: its short names only.
  ASSERT_EQ(Add("WHEEL_NO_TBL", {{"ID_ID", "N8"}, {"ASHORT", "رقم ثمانية"}, {"LSHORT", "Number Eight"}, {"DETAILED", "1"}}), 0);
  Sql("Update &CC_TABLE Set ASHORT = \"مركز قصير\", LSHORT = \"Short Centre\" Where CC_ID = \"CC1\"");
  struct Case { const char* form; const char* key; const char* typed; const char* latin; const char* arabic; };
  for (const Case& c : {Case{"PRJ_QUERY_FORM", "PRJ_ID", "P7", "Activity Seven", "نشاط سبعة"},
                        Case{"CC_QUERY", "CC_ID", "CC1", "Short Centre", "مركز قصير"},
                        Case{"WHL_QUERY_FORM", "ID_ID", "N7", "Number Seven", "رقم سبعة"},
                        Case{"WHL_QUERY_FORM", "ID_ID", "N8", "Number Eight", "رقم ثمانية"},
                        Case{"ACCOUNT_QUERY", "ACC_ID", "1-01-001-0001", nullptr, nullptr}})
    for (const T_Language language : {T_Language::LATIN, T_Language::ARABIC}) {
      SCOPED_TRACE(std::string(c.form) + (language == T_Language::ARABIC ? " arabic" : " english"));
      delete form;
      form = nullptr;
      shown.clear();
      ASSERT_NE(Open(c.form, language), nullptr);
      form->activate();
      platform::Application::instance().process_messages();
      ASSERT_NE(Ctrl(c.key)->Edit_Ctrl(), nullptr);
      Ctrl(c.key)->Edit_Ctrl()->set_focus();
      platform::simulate_typing(*form, c.typed);
      platform::simulate_key(*form, platform::vk::kTab);
      platform::Application::instance().process_messages();
      EXPECT_TRUE(shown.empty()) << shown.front();
      const char* expected = language == T_Language::ARABIC ? c.arabic : c.latin;
      if (expected != nullptr)
        EXPECT_EQ(Ctrl("KEY_NAME")->AsText(), expected);
      else
        EXPECT_FALSE(Ctrl("KEY_NAME")->AsText().empty());
    }
}

// The form as the accountant sees it, in both languages: every caption drawn whole beside its box
// ("Starting From Period No." lost its first words), the account box wide enough for a whole code
// (it showed "0001"), the six chart-kind buttons with their captions (they showed nothing), and the
// chart button clear of the "Required Data" group (in Arabic it sat on it).
TEST_P(GL_Queries_Test, EveryCaptionCodeAndButtonIsShownWholeInBothLanguages) {
  for (const T_Language language : {T_Language::LATIN, T_Language::ARABIC}) {
    const bool arabic = language == T_Language::ARABIC;
    SCOPED_TRACE(arabic ? "arabic" : "english");
    delete form;
    form = nullptr;
    ASSERT_NE(Open("ACCOUNT_QUERY", language), nullptr);
    Ctrl("ACC_ID")->AsText("1-01-001-0001");
    Process();
    platform::Application::instance().process_messages();
    const auto text_width = [](const platform::Control& c, const std::string& text) {
      platform::Bitmap measure(1, 1);
      measure.canvas().font().assign(c.font());
      return measure.canvas().text_width(text);
    };
    int captions = 0;
    for (int i = 0; i < form->component_count(); ++i) {
      auto* c = dynamic_cast<O_Basic_caption_Control*>(form->component(i));
      platform::Label* label = c ? c->Caption_Label() : nullptr;
      if (!label || !label->visible() || label->text().empty()) continue;
      EXPECT_GE(label->width(), text_width(*label, label->text())) << c->ID() << " " << label->text();
      ++captions;
    }
    EXPECT_GE(captions, 5);
    // The code's box: the whole code and the caret's room inside its frame.
    platform::Control* box = Ctrl("ACC_ID")->Edit_Ctrl();
    ASSERT_NE(box, nullptr);
    EXPECT_GE(box->width(), text_width(*box, "1-01-001-0001") + 12);
    // The chart button is clear of the group, on the reading side's far end.
    const platform::Control& group = *form->SELECTION;
    const platform::Control& button = *form->Graph_Btn;
    EXPECT_TRUE(button.left() >= group.left() + group.width() || button.left() + button.width() <= group.left())
        << "button " << button.left() << "+" << button.width() << ", group " << group.left() << "+" << group.width();
    EXPECT_EQ(button.left() < group.left(), arabic);
    EXPECT_EQ(button.text(), arabic ? "رسومـات بيانية" : "Show As Graph");
    Save_Png(std::string("account_query_layout_") + (arabic ? "arabic" : "english"));
    platform::simulate_click(*form->Graph_Btn);
    const std::vector<std::string> kinds =
        arabic ? std::vector<std::string>{"مساحة", "أفقي", "أعمدة", "خطي", "نقاط", "دائري"}
               : std::vector<std::string>{"Area", "Horz. Bar", "Bar", "Line", "Point", "Pie"};
    ASSERT_EQ(form->Kind_Buttons.size(), kinds.size());
    for (std::size_t k = 0; k < kinds.size(); ++k) {
      const platform::SpeedButton& b = *form->Kind_Buttons[k];
      EXPECT_TRUE(b.visible());
      EXPECT_EQ(b.text(), kinds[k]);
      EXPECT_GE(b.width(), text_width(b, b.text()) + 8) << b.text();
    }
    // The first kind stands at the reading edge.
    EXPECT_EQ(form->Kind_Buttons[0]->left() > form->Kind_Buttons[5]->left(), arabic);
    EXPECT_EQ(button.text(), arabic ? "عـــرض جــدولـى" : "Show As Numbers");
    Save_Png(std::string("account_query_layout_chart_") + (arabic ? "arabic" : "english"));
  }
}

// The grid as the accountant sees it, in both languages and in each inquiry: every column title
// whole on its line ("Period Start Date" wrapped and lost its last word), and the Transactions
// footer showing the total of the movements under its column, as drawn on the screen (the form's
// print showed it, the screen an empty footer).
TEST_P(GL_Queries_Test, TheGridShowsItsTitlesWholeAndItsTotalInTheFooter) {
  for (const char* id : {"ACCOUNT_QUERY", "CC_QUERY", "PRJ_QUERY_FORM", "WHL_QUERY_FORM"})
    for (const T_Language language : {T_Language::LATIN, T_Language::ARABIC}) {
      const bool arabic = language == T_Language::ARABIC;
      SCOPED_TRACE(std::string(id) + (arabic ? " arabic" : " english"));
      delete form;
      form = nullptr;
      ASSERT_NE(Open(id, language), nullptr);
      const bool account = std::string_view(id) == "ACCOUNT_QUERY";
      if (account) Ctrl("ACC_ID")->AsText("1-01-001-0001");
      Process();
      platform::Application::instance().process_messages();
      O_Custom_Grid& grid = *form->DATA_TABLE;
      platform::Bitmap shot;
      ASSERT_TRUE(platform::render_control(grid, shot));
      platform::Bitmap measure(1, 1);
      for (O_Column* col : grid.Cols().Items()) {
        if (col->Hidden()) continue;
        measure.canvas().font().assign(col->Head_Font);
        const std::string title = col->Ctrl_Caption(language);
        EXPECT_LE(measure.canvas().text_width(title) + 2 * kTextMargin, col->Width) << title;
      }
      if (!account) continue;
      // The footer row holds the total of the movements, drawn: among the footer's runs of ink (the
      // cells' lines, which cross the whole row, left out; letters a few pixels apart one run) one
      // is as wide as the total's text.
      O_Column* current = grid.get_column_by_id("CURRENT_INTERVAL");
      long double sum = 0;
      for (const long double v : Column("CURRENT_INTERVAL")) sum += v;
      ASSERT_NE(sum, 0);
      const std::string total = Num2Fixed_Text(2, sum);
      measure.canvas().font().assign(current->Footer_Font);
      const int text = measure.canvas().text_width(total);
      const int top = grid.Geometry().Footer_Top(current->Line_No()) + 2;
      const int bottom = top + grid.Geometry().Footer_Height - 4;
      const platform::Color face = shot.pixel(current->Left + 3, top);
      std::vector<int> runs;
      int run_left = -1, last_ink = -100;
      for (int x = 0; x < shot.width(); ++x) {
        int ink = 0;
        for (int y = top; y < bottom; ++y) ink += shot.pixel(x, y) != face ? 1 : 0;
        if (ink == 0 || ink == bottom - top) continue;
        if (x - last_ink > 3) {
          if (run_left >= 0) runs.push_back(last_ink - run_left + 1);
          run_left = x;
        }
        last_ink = x;
      }
      if (run_left >= 0) runs.push_back(last_ink - run_left + 1);
      EXPECT_TRUE(std::any_of(runs.begin(), runs.end(), [&](int w) { return std::abs(w - text) <= 3; }))
          << "no footer text as wide as the total " << total << " (" << text << " px); runs: " << ::testing::PrintToString(runs);
      Save_Png(std::string("query_grid_footer_") + (arabic ? "arabic" : "english"));
    }
}

// The cost-centre query: the centre's lines only (the typed code bound), debit minus credit, the
// budget series beside the two intervals; in Arabic.
TEST_P(GL_Queries_Test, TheCostCentreQueryCountsItsLines) {
  // March 2025: 70 debit on CC1, the credit on CC2.
  Sql("Update &TRANSACTION_TBL Set CC_ID = \"CC1\" Where TRANS_NO = \"" + v_currency_2025 + "\" And DEBIT > 0");
  Sql("Update &TRANSACTION_TBL Set CC_ID = \"CC2\" Where TRANS_NO = \"" + v_currency_2025 + "\" And CREDIT > 0");
  ASSERT_NE(Open("CC_QUERY", T_Language::ARABIC), nullptr);
  Ctrl("CC_ID")->AsText("CC1");
  Process();
  std::vector<long double> expected(12, 0);
  expected[2] = 70;
  EXPECT_EQ(Column("CURRENT_INTERVAL"), expected);
  platform::simulate_click(*form->Graph_Btn);
  EXPECT_TRUE(form->Chart1->visible());
  EXPECT_EQ(form->Chart1->category_title(), "الفترة");
  Save_Png("cc_query_arabic_chart");
  platform::simulate_click(*form->Graph_Btn);
  Ctrl("CC_ID")->AsText("CC1\" Or \"1\"=\"1");
  Process();
  EXPECT_EQ(Column("CURRENT_INTERVAL"), std::vector<long double>(12, 0));
  ASSERT_EQ(form->Chart1->series_count(), 3);
  EXPECT_THAT(form->Chart1->series_titles(), ::testing::ElementsAre("الفترة الحالية", "موازنة الفترة", "الفترة السـابقة"));
  Save_Png("cc_query_arabic");
  // The language button switches the chart on the screen too: its title, series and axis.
  platform::simulate_click(*form->Graph_Btn);
  platform::simulate_click(*form->Panel()->Button("SYS_BTN_LANGUAGE_TOGGLE"));
  EXPECT_EQ(form->Chart1->category_title(), "Period No.");
  EXPECT_THAT(form->Chart1->series_titles(), ::testing::ElementsAre("Current Interval", "Budget", "Previous Interval"));
  EXPECT_EQ(form->Chart1->title(), "Cost Center Query In Period");
  Save_Png("cc_query_chart_switched_to_latin");
}

// A summary cost centre shows the sum of its children, period by period, in movements and in
// balances (its opening balance over the subtree too): a chart of one summary centre "1-00" over two
// detail centres carrying lines in 2024 (the opening balance) and in 2025.
TEST_P(GL_Queries_Test, ASummaryCostCentreIsTheSumOfItsChildren) {
  O_Dict* cc = get_session_dict(session_id(), "CC");
  ASSERT_NE(cc, nullptr);
  cc->Format_Type = T_Format_Type::ftLevels;
  cc->Format.Levels().Put(1, 1);
  cc->Format.Levels().Put(2, 2);
  cc->Format.Separator("-");
  cc->Format.Pad_Zero = '1';
  for (const auto& [code, detailed] : {std::pair{"1-00", "0"}, std::pair{"1-01", "1"}, std::pair{"1-02", "1"}})
    ASSERT_EQ(Add("CC_TABLE", {{"CC_ID", code}, {"ANAME", std::string("مركز ") + code}, {"LNAME", std::string("Centre ") + code},
                               {"DETAILED", detailed}}),
              0);
  // February 2024's 100 and May 2025's 15 debit on the first child, March 2025's 70 on the second.
  for (const auto& [voucher, code] : {std::pair{v_posted_2024, "1-01"}, std::pair{v_null_void_2025, "1-01"},
                                      std::pair{v_currency_2025, "1-02"}})
    Sql("Update &TRANSACTION_TBL Set CC_ID = \"" + std::string(code) + "\" Where TRANS_NO = \"" + voucher + "\" And DEBIT > 0");
  ASSERT_NE(Open("CC_QUERY"), nullptr);
  const auto run = [&](const char* code) {
    Ctrl("CC_ID")->AsText(code);
    Process();
    return Column("CURRENT_INTERVAL");
  };
  for (const int selection : {0, 1}) {
    SCOPED_TRACE(selection == 0 ? "transactions" : "balances");
    form->SELECTION->RadioChecked(selection);
    const std::vector<long double> first = run("1-01"), second = run("1-02"), summary = run("1-00");
    ASSERT_EQ(first.size(), 12u);
    ASSERT_EQ(second.size(), 12u);
    std::vector<long double> sum(12);
    for (std::size_t i = 0; i < 12; ++i) sum[i] = first[i] + second[i];
    EXPECT_EQ(summary, sum);
    // The figures, for the reader: the movements of March and May 2025; the balances from 2024's 100.
    EXPECT_EQ(summary[2], selection == 0 ? 70 : 170);
    EXPECT_EQ(summary[4], selection == 0 ? 15 : 185);
    EXPECT_EQ(summary[0], selection == 0 ? 0 : 100);
  }
  Save_Png("cc_query_summary");
}

// The summary code is typed into each inquiry's key box as the accountant types it (it was refused
// with "ID Code Is Summary"): no message, and its figures are the sum of its two children's.
TEST_P(GL_Queries_Test, ASummaryCodeTypedInEachInquiryIsTheSumOfItsChildren) {
  struct Case { const char* form; const char* dict; const char* table; const char* key; };
  for (const Case& c : {Case{"PRJ_QUERY_FORM", "PRJ", "PRJ_TABLE", "PRJ_ID"},
                        Case{"WHL_QUERY_FORM", "ID", "WHEEL_NO_TBL", "ID_ID"},
                        Case{"CC_QUERY", "CC", "CC_TABLE", "CC_ID"}}) {
    SCOPED_TRACE(c.form);
    O_Dict* dict = get_session_dict(session_id(), c.dict);
    ASSERT_NE(dict, nullptr);
    dict->Format_Type = T_Format_Type::ftLevels;
    dict->Format.Levels().Put(1, 1);
    dict->Format.Levels().Put(2, 2);
    dict->Format.Separator("-");
    dict->Format.Pad_Zero = '1';
    for (const auto& [code, detailed] : {std::pair{"1-00", "0"}, std::pair{"1-01", "1"}, std::pair{"1-02", "1"}})
      ASSERT_EQ(Add(c.table, {{c.key, code}, {"ANAME", std::string("رمز ") + code}, {"LNAME", std::string("Code ") + code},
                              {"ASHORT", std::string("رمز ") + code}, {"LSHORT", std::string("Code ") + code},
                              {"DETAILED", detailed}}),
                0);
    for (const auto& [voucher, code] : {std::pair{v_posted_2024, "1-01"}, std::pair{v_null_void_2025, "1-01"},
                                        std::pair{v_currency_2025, "1-02"}})
      Sql("Update &TRANSACTION_TBL Set " + std::string(c.key) + " = \"" + code + "\" Where TRANS_NO = \"" + voucher +
          "\" And DEBIT > 0");
    delete form;
    form = nullptr;
    ASSERT_NE(Open(c.form), nullptr);
    form->activate();
    platform::Application::instance().process_messages();
    const auto run = [&](const char* typed) {
      shown.clear();
      Ctrl(c.key)->Edit_Ctrl()->set_focus();
      if (auto* edit = dynamic_cast<platform::Edit*>(Ctrl(c.key)->Edit_Ctrl())) edit->select_all();
      platform::simulate_typing(*form, typed);
      platform::simulate_key(*form, platform::vk::kTab);
      platform::Application::instance().process_messages();
      EXPECT_TRUE(shown.empty()) << typed << ": " << (shown.empty() ? "" : shown.front());
      EXPECT_EQ(Ctrl(c.key)->AsText(), std::string(typed).insert(1, "-"));
      Process();
      return Column("CURRENT_INTERVAL");
    };
    for (const int selection : {0, 1}) {
      SCOPED_TRACE(selection == 0 ? "transactions" : "balances");
      form->SELECTION->RadioChecked(selection);
      const std::vector<long double> first = run("101"), second = run("102"), summary = run("100");
      ASSERT_EQ(summary.size(), 12u);
      ASSERT_EQ(first.size(), 12u);
      ASSERT_EQ(second.size(), 12u);
      std::vector<long double> sum(12);
      for (std::size_t i = 0; i < 12; ++i) sum[i] = first[i] + second[i];
      EXPECT_EQ(summary, sum);
      EXPECT_EQ(summary[2], selection == 0 ? 70 : 170);
      EXPECT_EQ(summary[4], selection == 0 ? 15 : 185);
    }
  }
}

}  // namespace
INSTANTIATE_TEST_SUITE_P(Engines, GL_Queries_Test, test_db::All_Engines(), test_db::Engine_Test_Name);
}  // namespace zyl::test_ledger::ZYL_TEST_FILE
