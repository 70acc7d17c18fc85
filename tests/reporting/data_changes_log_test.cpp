// The data-changes log of a definition form: its context-menu entry opens the criteria form of the
// reporting subsystem (installed by the module start the program runs) for the form and the record
// it shows; DISPLAY lists the values the saves changed, narrowed by user, dates and record, every
// criterion taken literally.

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "../forms/bound_doc_fixture.h"
#include "controls/choice_controls.h"
#include "controls/date_combo.h"
#include "database/query.h"
#include "database/records.h"
#include "foundation/basic_session.h"
#include "dictionary/login.h"
#include "dictionary/users.h"
#include "forms/data_ctrl_makers.h"
#include "foundation/dates.h"
#include "grids/query_grid.h"
#include "foundation/numbers.h"
#include "platform/ui/graphics.h"
#include "platform/ui/simulated_input.h"
#include "reporting/data_changes_log.h"
#include "reporting/data_changes_report.h"
#include "reporting/forms/ro_form_output.h"
#include "reporting/tables/rep_table.h"
#include "platform/ui/keys.h"
#include "column_cells.h"
#include "reporting/reporting_module.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

class Data_Changes_Log_Test : public Grid_Lines_Test {
 protected:
  void SetUp() override {
    Grid_Lines_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Register_Data_Ctrl_Makers();
    // Two administrators; one's id holds a quote.
    for (const char* id : {"SAM", "O\"NEIL"}) {
      O_User user;
      user.session_id = session_id();
      user.SetId(id);
      user.Local_User_Type = Text2User_Type("A");
      ASSERT_EQ(save_security_object(user), 0);
    }
    kept_type = Current_User().Local_User_Type;
    Current_User().Local_User_Type = T_User_Type::utADMIN_USER;
    get_session_params(session_id()).Form_Trans_Log(LOGIC_TRUE);
    // What the program's start-up runs for the reporting subsystem.
    ASSERT_EQ(Start_Reporting_Module(), 0);
  }
  void TearDown() override {
    Stop_Reporting_Module();
    if (!IsSkipped()) {
      get_session_params(session_id()).Form_Trans_Log(LOGIC_FALSE);
      Current_User().Local_User_Type = kept_type;
    }
    Grid_Lines_Test::TearDown();
  }
  // The document saved by SAM ("First document"), renamed by SAM ("Changed") and by O"NEIL ("Third").
  Doc_Form* Form_With_Changes() {
    Doc_Form* f = New_Doc_Form();
    f->Header("First document", "1001");
    f->lines->Add_Line("1001", 10);
    EXPECT_EQ(f->Do_Save(), 0);
    EXPECT_EQ(Load_Doc(f), 0);
    f->Ctrl("ANAME")->AsText("Changed");
    EXPECT_EQ(f->Do_Save(), 0);
    set_session_user_id(session_id(), "O\"NEIL");
    EXPECT_EQ(Load_Doc(f), 0);
    f->Ctrl("ANAME")->AsText("Third");
    EXPECT_EQ(f->Do_Save(), 0);
    set_session_user_id(session_id(), "SAM");
    EXPECT_EQ(Load_Doc(f), 0);
    return f;
  }
  static std::vector<std::string> Column(TQ_SYS_Form_Data_CHANGES_LOG& q, const char* id) {
    std::vector<std::string> cells;
    O_QUERY_Grid* grid = q.Rep_Table();
    for (int r = 1; r <= grid->Row_Count(); ++r)
      if (!Trim_Text(grid->astext("CHANGE_DATE", r)).empty()) cells.push_back(grid->astext(id, r));
    return cells;
  }
  // The same, sorted: changes written in the same second by two users have no order of their own.
  static std::vector<std::string> Sorted(TQ_SYS_Form_Data_CHANGES_LOG& q, const char* id) {
    std::vector<std::string> cells = Column(q, id);
    std::sort(cells.begin(), cells.end());
    return cells;
  }
  // Every modal form shown runs the current script when it is the criteria form.
  void On_Criteria(std::function<void(TQ_SYS_Form_Data_CHANGES_LOG&)> script) {
    criteria_script = std::move(script);
    if (script_set) return;
    script_set = true;
    host.on_form("*", [this](platform::Form& form) {
      if (auto* q = dynamic_cast<TQ_SYS_Form_Data_CHANGES_LOG*>(&form); q && criteria_script) criteria_script(*q);
      return platform::mrCancel;
    });
  }
  std::function<void(TQ_SYS_Form_Data_CHANGES_LOG&)> criteria_script;
  bool script_set = false;
  void Save_Png(TQ_SYS_Form_Data_CHANGES_LOG& q, const std::string& language) {
    platform::Application::instance().process_messages();
    platform::Bitmap png;
    ASSERT_TRUE(platform::render_control(q, png));
    png.save_to_file(
        (Output_Dir() / ("reporting_changes_log_" + language + "_" + (maria() ? "maria" : "sqlite") + ".png")).string());
  }
  T_User_Type kept_type = T_User_Type::utNORMAL_USER;
};

TEST_P(Data_Changes_Log_Test, TheMenuEntryListsTheChangedFieldsOfTheRecord) {
  Doc_Form* f = Form_With_Changes();
  o_form_popup_item* entry = f->APopupMenu()->Get_Menu_By_Name("DATA_CHANGES_LOG_REP");
  ASSERT_NE(entry, nullptr);
  const std::string today = Get_Today();
  int opened = 0;
  On_Criteria([&](TQ_SYS_Form_Data_CHANGES_LOG& criteria) {
    TQ_SYS_Form_Data_CHANGES_LOG* q = &criteria;
    ++opened;
    EXPECT_EQ(q->Obj_Form(), f);
    // Prefilled for the form; "For Current ID" starts unticked.
    EXPECT_EQ(q->Ctrl("FOR_CURRENT_RECORD")->AsLogic(), LOGIC_FALSE);
    EXPECT_EQ(q->Ctrl("FORM_TITLE_NAME")->AsText(), "Test document");
    EXPECT_EQ(q->Criteria().Form_Name, "ZT_DOC_FORM");
    // DISPLAY: both renamings, by the field's caption on the form.
    ASSERT_TRUE(q->Panel()->Button("SYS_BTN_DISPLAY")->visible());
    ASSERT_TRUE(q->Panel()->Button("SYS_BTN_PRINT")->visible());
    q->Panel()->Button("SYS_BTN_DISPLAY")->click();
    EXPECT_EQ(Column(*q, "CTRL_NAME"), (std::vector<std::string>{"Description", "Description"}));
    EXPECT_EQ(Sorted(*q, "OLD_VALUE"), (std::vector<std::string>{"Changed", "First document"}));
    EXPECT_EQ(Sorted(*q, "NEW_VALUE"), (std::vector<std::string>{"Changed", "Third"}));
    EXPECT_EQ(Column(*q, "OP_NAME"), (std::vector<std::string>{"Modify", "Modify"}));
    EXPECT_EQ(Sorted(*q, "CHANGE_USER"), (std::vector<std::string>{"O\"NEIL", "SAM"}));
    EXPECT_EQ(Column(*q, "CHANGE_KEY"), (std::vector<std::string>{"000001", "000001"}));
    EXPECT_EQ(Column(*q, "COUNTER"), (std::vector<std::string>{"", ""})) << "header values have no line";
    EXPECT_EQ(Column(*q, "CHANGE_DATE")[0].rfind(today, 0), 0u) << Column(*q, "CHANGE_DATE")[0];
    Save_Png(*q, "en");
    // The criteria, each taken literally: a user range whose ends hold a quote, a quote that would
    // widen the condition were it SQL, the record shown or another one, the dates.
    struct T_Case {
      const char *from_user, *to_user;
      const char* key;  // the reported form's key, with "For Current ID" ticked; null: unticked
      const char *from, *to;
      std::vector<std::string> news;
    };
    const std::string tomorrow = Add_Days_To_Date(today, 1), yesterday = Add_Days_To_Date(today, -1);
    const std::vector<T_Case> cases{
        {"O\"NEIL", "O\"NEIL", "000001", "", "", {"Third"}},
        {"SAM", "SAM", nullptr, "", "", {"Changed"}},
        {"O\"NEIL", "SAM", nullptr, "", "", {"Changed", "Third"}},
        {"", "O\"NEIL", nullptr, "", "", {"Third"}},
        {"SAM\" Or \"1\"=\"1", "SAM\" Or \"1\"=\"1", nullptr, "", "", {}},
        {"", "", "000002", "", "", {}},
        {"", "", "000001\" Or \"1\"=\"1", "", "", {}},
        {"", "", "000001", "", "", {"Changed", "Third"}},
        {"", "", nullptr, today.c_str(), today.c_str(), {"Changed", "Third"}},
        {"", "", nullptr, tomorrow.c_str(), "", {}},
        {"", "", nullptr, "", yesterday.c_str(), {}},
        {"", "", nullptr, yesterday.c_str(), tomorrow.c_str(), {"Changed", "Third"}},
    };
    O_Control* key = f->Key_Control();
    ASSERT_NE(key, nullptr);
    const std::string shown_key = key->AsText();
    for (const T_Case& c : cases) {
      q->Ctrl("FROM_USER")->AsText(c.from_user);
      q->Ctrl("TO_USER")->AsText(c.to_user);
      q->Ctrl("FOR_CURRENT_RECORD")->AsLogic(c.key != nullptr ? LOGIC_TRUE : LOGIC_FALSE);
      key->AsText(c.key != nullptr ? c.key : shown_key.c_str());
      q->Ctrl("FROM_DATE")->AsText(c.from);
      q->Ctrl("TO_DATE")->AsText(c.to);
      EXPECT_EQ(q->Show_Changes(), 0) << c.from_user << "|" << c.to_user;
      EXPECT_EQ(Sorted(*q, "NEW_VALUE"), c.news)
          << c.from_user << "|" << c.to_user << "|" << (c.key ? c.key : "-") << "|" << c.from << "|" << c.to;
    }
    key->AsText(shown_key);
    // Through the boxes: an unknown user is refused by name; an empty end takes the first or last
    // user, its name shown beside it.
    const auto type_into = [&](const char* id, const std::string& text) {
      O_Control* c = q->Ctrl(id);
      c->Edit_Ctrl()->set_focus();
      platform::simulate_key(*q, platform::vk::kHome);
      platform::simulate_key(*q, platform::vk::kEnd, platform::ShiftState(platform::Shift::ssShift));
      platform::simulate_typing(*q, text);
      platform::simulate_key(*q, platform::vk::kTab);
    };
    shown.clear();
    type_into("FROM_USER", "NOBODY");
    ASSERT_FALSE(shown.empty());
    EXPECT_THAT(shown.back(), ::testing::HasSubstr("Not Exist"));
    q->Ctrl("FROM_USER")->AsText("");
    for (const char* id : {"TO_USER", "FROM_USER"}) {
      q->Ctrl(id)->Edit_Ctrl()->set_focus();
      platform::simulate_key(*q, platform::vk::kTab);
    }
    O_Query ends;
    ends.SQL = {"Select Min(A.USER_ID) As F, Max(A.USER_ID) As L From &S_USER_TBL A Where A.OBJ_TYPE = \"U\""};
    ASSERT_EQ(ends.Open_Query(session_id()), 0);
    const std::string first = ends.AsText_trim("F"), last = ends.AsText_trim("L");
    ends.Close();
    EXPECT_EQ(Trim_Text(q->Ctrl("FROM_USER")->AsText()), first);
    EXPECT_EQ(Trim_Text(q->Ctrl("TO_USER")->AsText()), last);
    std::string aname, lname;
    ASSERT_TRUE(Read_User_Names(session_id(), last, aname, lname));
    EXPECT_EQ(Trim_Text(q->Ctrl("TO_USER_NAME")->AsText()), Trim_Text(lname));
    // The date type fills both dates: "Custom date" first, "Current Year" covers today.
    auto* range = dynamic_cast<O_Date_Combo*>(q->Ctrl("O_DATE_COMBO1"));
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->Selected_Item(), 0);
    ASSERT_GE(range->Items_Count(), 10);
    EXPECT_EQ(range->get_buffer_ltext(3), "Current Year");
    range->Selected_Item(3);
    const std::string from = Trim_Text(q->Ctrl("FROM_DATE")->AsText()), to = Trim_Text(q->Ctrl("TO_DATE")->AsText());
    EXPECT_LE(from, today);
    EXPECT_GE(to, today);
    EXPECT_EQ(q->Show_Changes(), 0);
    EXPECT_EQ(Sorted(*q, "NEW_VALUE"), (std::vector<std::string>{"Changed", "Third"}));
    // CLEAR lists nothing and empties the criteria.
    q->Panel()->Button("SYS_BTN_CLEAR_FORM")->click();
    EXPECT_TRUE(Column(*q, "NEW_VALUE").empty());
    EXPECT_TRUE(q->Ctrl("FROM_USER")->AsText().empty());
    // In Arabic: the captions, the operation and the Arabic values.
    q->Show_Changes();
    q->Language(T_Language::ARABIC);
    EXPECT_EQ(Column(*q, "CTRL_NAME")[0], "البيان");
    EXPECT_EQ(Column(*q, "OP_NAME")[0], "تعديل");
    EXPECT_EQ(q->Ctrl("FORM_TITLE_NAME")->AsText(), "مستند تجربة");
    Save_Png(*q, "ar");
  });
  entry->click();
  EXPECT_EQ(opened, 1);
  // Freed once closed.
  for (platform::Form* form : platform::Application::instance().forms())
    EXPECT_EQ(dynamic_cast<TQ_SYS_Form_Data_CHANGES_LOG*>(form), nullptr);

  // A new record on the form: every record of the form is listed.
  f->Do_Clear_Form(f);
  std::vector<std::string> keys;
  On_Criteria([&](TQ_SYS_Form_Data_CHANGES_LOG& q) {
    q.Ctrl("FOR_CURRENT_RECORD")->AsLogic(LOGIC_TRUE);
    keys.push_back(q.Criteria().Key_Val);
    q.Show_Changes();
    keys.push_back(std::to_string(Column(q, "NEW_VALUE").size()));
  });
  EXPECT_EQ(f->Fire_Data_Changes_Log_Rep(), 0);
  EXPECT_EQ(keys, (std::vector<std::string>{"", "2"}));
}

// The kinds of change: an addition and a deletion logged for the record are not listed (the report
// lists modifications, its kinds of change being switches the user does not see), though a caller
// asking for every kind gets them; "Grouped by user" lists each user's changes together, ordered by
// user before date.
TEST_P(Data_Changes_Log_Test, ModificationsAreListedAndGroupedByUser) {
  Doc_Form* f = Form_With_Changes();
  for (const auto& [op, value] : {std::pair{"10", "Added row"}, std::pair{"15", "Deleted row"}}) {
    O_Flds row;
    row.Add_Text_Fld("COMP_ID", get_session_comp_id(session_id()));
    row.Add_Text_Fld("FORM_NAME", "ZT_DOC_FORM");
    row.Add_Text_Fld("KEY_VAL", "000001");
    row.Add_Text_Fld("OP_TYPE", op);
    row.Add_Text_Fld("CTRL_NAME", "ANAME");
    row.Add_Text_Fld("CTRL_AVAL", value);
    row.Add_Text_Fld("CTRL_LVAL", value);
    ASSERT_EQ(Add_Rec(session_id(), "GL", "S_FORM_TRANS_LOG_TBL", row), 0);
  }
  std::vector<std::string> plain, grouped, users;
  bool kinds_hidden = false;
  On_Criteria([&](TQ_SYS_Form_Data_CHANGES_LOG& q) {
    kinds_hidden = !q.Ctrl("INCLUDE_ADD")->visible() && !q.Ctrl("INCLUDE_DELETE")->visible();
    q.Panel()->Button("SYS_BTN_DISPLAY")->click();
    plain = Sorted(q, "NEW_VALUE");
    auto* group = dynamic_cast<O_CHECKBOX*>(q.Ctrl("GROUP_BY_USER"));
    ASSERT_NE(group, nullptr);
    platform::simulate_click(*group->Check(), 8, group->Check()->height() / 2);
    q.Panel()->Button("SYS_BTN_DISPLAY")->click();
    grouped = Column(q, "NEW_VALUE");
    users = Column(q, "CHANGE_USER");
  });
  f->APopupMenu()->Get_Menu_By_Name("DATA_CHANGES_LOG_REP")->click();
  EXPECT_TRUE(kinds_hidden);
  EXPECT_EQ(plain, (std::vector<std::string>{"Changed", "Third"}));
  EXPECT_EQ(users, (std::vector<std::string>{"O\"NEIL", "SAM"}));
  EXPECT_EQ(grouped, (std::vector<std::string>{"Third", "Changed"}));
  T_Changes_Log_Criteria every;
  every.Comp_Id = get_session_comp_id(session_id());
  every.Form_Name = "ZT_DOC_FORM";
  std::vector<T_Change_Row> rows;
  ASSERT_EQ(Read_Form_Changes(session_id(), every, rows), 0);
  EXPECT_EQ(rows.size(), 4u);
}

TEST_P(Data_Changes_Log_Test, GridCellsAreListedUnderTheirColumnAndRow) {
  Bound_Doc_Form* f = New_Bound_Form();
  f->amount->Caption().Assign("المبلغ", "Amount");
  f->Header("Lines", "1001");
  f->Add("1001", 10);
  f->Add("1002", 20);
  ASSERT_EQ(f->Do_Save(), 0);
  ASSERT_EQ(Load_Doc(f), 0);
  f->amount->Set_AsNum(2, 25);
  ASSERT_EQ(f->Do_Save(), 0);
  ASSERT_EQ(Load_Doc(f), 0);
  auto q = std::make_unique<TQ_SYS_Form_Data_CHANGES_LOG>(&platform::Application::instance());
  q->session_id(session_id());
  q->Complete_Creation();
  q->Language(T_Language::LATIN);
  q->Obj_Form(f);
  ASSERT_EQ(q->Show_Changes(), 0);
  EXPECT_EQ(Column(*q, "CTRL_NAME"), (std::vector<std::string>{"Amount"}));
  EXPECT_EQ(Column(*q, "COUNTER"), (std::vector<std::string>{"0002"}));
  ASSERT_EQ(Column(*q, "OLD_VALUE").size(), 1u);
  EXPECT_EQ(Str2Num(Column(*q, "OLD_VALUE")[0]), 20);
  EXPECT_EQ(Str2Num(Column(*q, "NEW_VALUE")[0]), 25);

  // Only the session's company and the form's own name (matched as stored, upper-cased).
  T_Changes_Log_Criteria criteria;
  criteria.Comp_Id = "001";
  criteria.Form_Name = "zt_doc_form";
  std::vector<T_Change_Row> rows;
  ASSERT_EQ(Read_Form_Changes(session_id(), criteria, rows), 0);
  EXPECT_EQ(rows.size(), 1u);
  criteria.Comp_Id = "002";
  ASSERT_EQ(Read_Form_Changes(session_id(), criteria, rows), 0);
  EXPECT_TRUE(rows.empty());
  criteria.Comp_Id = "001";
  criteria.Form_Name = "ZT_OTHER_FORM";
  ASSERT_EQ(Read_Form_Changes(session_id(), criteria, rows), 0);
  EXPECT_TRUE(rows.empty());
}

// The printed report, fired with F4 from the criteria form the record's menu entry opens: the
// document edited twice (by SAM, then by O"NEIL) prints both changes in the order they were made,
// each under its own heading of record, operation, date and time; "Grouped by user" prints a heading
// per user and drops the user columns. Read back from the PDF the user gets.
TEST_P(Data_Changes_Log_Test, TheReportPrintsBothChangesInOrderAndByUser) {
  // Saved by SAM, renamed by SAM ("Changed"), and a second later by O"NEIL ("Third"): the log keeps
  // times to the second, so the second saving is made in the next one.
  const auto next_second = [] {
    const auto now = [] { return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()); };
    const auto start = now();
    while (now() == start) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  };
  Doc_Form* f = New_Doc_Form();
  f->Header("First document", "1001");
  f->lines->Add_Line("1001", 10);
  ASSERT_EQ(f->Do_Save(), 0);
  ASSERT_EQ(Load_Doc(f), 0);
  f->Ctrl("ANAME")->AsText("Changed");
  ASSERT_EQ(f->Do_Save(), 0);
  next_second();
  set_session_user_id(session_id(), "O\"NEIL");
  ASSERT_EQ(Load_Doc(f), 0);
  f->Ctrl("ANAME")->AsText("Third");
  ASSERT_EQ(f->Do_Save(), 0);
  set_session_user_id(session_id(), "SAM");
  ASSERT_EQ(Load_Doc(f), 0);
  std::string plain, grouped;
  std::vector<std::string> news, users;
  bool user_columns_hidden = false;
  On_Criteria([&](TQ_SYS_Form_Data_CHANGES_LOG& q) {
    const auto fire_to_text = [&](const std::string& name) {
      platform::simulate_key(q, platform::vk::f(4));
      auto* ro = dynamic_cast<TR_SYS_Form_Data_CHANGES_LOG*>(q.ROForm());
      EXPECT_NE(ro, nullptr);
      if (ro == nullptr) return std::string();
      news.clear();
      for (const O_Element* e : zyl::testing::Column_Cells(ro->Get_Report(), ro->Rep_Table()->Column("NEW_VALUE"),
                                                           T_Element_Parent::epColumnData))
        news.push_back(Trim_Text(e->Latin_Value().AsText()));
      user_columns_hidden = ro->Rep_Table()->Column("USER_ID")->IS_Visible() != LOGIC_TRUE;
      const std::string base = (Output_Dir() / ("reporting_changes_report_" + name + "_" + (maria() ? "maria" : "sqlite"))).string();
      const std::string pdf = Write_Report_PDF(ro->Get_Report(), base + ".pdf");
      EXPECT_FALSE(pdf.empty());
      if (std::system("command -v pdftoppm > /dev/null 2>&1") == 0) {
        EXPECT_EQ(std::system(("pdftoppm -r 80 -png -f 1 -l 1 '" + pdf + "' '" + base + "'").c_str()), 0);
      }
      if (std::system("command -v pdftotext > /dev/null 2>&1") != 0) return std::string();
      EXPECT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + pdf + ".txt'").c_str()), 0);
      std::ifstream in(pdf + ".txt");
      std::stringstream text;
      text << in.rdbuf();
      return text.str();
    };
    plain = fire_to_text("en");
    EXPECT_EQ(news, (std::vector<std::string>{"Changed", "Third"}));
    EXPECT_FALSE(user_columns_hidden);
    auto* group = dynamic_cast<O_CHECKBOX*>(q.Ctrl("GROUP_BY_USER"));
    ASSERT_NE(group, nullptr);
    platform::simulate_click(*group->Check(), 8, group->Check()->height() / 2);
    grouped = fire_to_text("grouped_en");
    EXPECT_EQ(news, (std::vector<std::string>{"Third", "Changed"}));
    EXPECT_TRUE(user_columns_hidden);
  });
  f->APopupMenu()->Get_Menu_By_Name("DATA_CHANGES_LOG_REP")->click();
  if (plain.empty()) GTEST_SKIP() << "pdftotext is not installed";
  const auto at = [](const std::string& text, const std::string& what) {
    const std::size_t p = text.find(what);
    EXPECT_NE(p, std::string::npos) << what << " in:\n" << text;
    return p;
  };
  // Both savings, the first first, each under its heading; the title and the reported form.
  at(plain, "Data Changes Rep.");
  at(plain, "Test document");
  const std::size_t first = at(plain, "First document"), changed = at(plain, "Changed"), third = at(plain, "Third");
  EXPECT_LT(first, third);
  EXPECT_LT(changed, third);
  const std::size_t head1 = at(plain, "000001 -- Modify --");
  const std::size_t head2 = plain.find("000001 -- Modify --", head1 + 1);
  ASSERT_NE(head2, std::string::npos) << plain;
  EXPECT_LT(head1, first);
  EXPECT_LT(first, head2);
  EXPECT_LT(head2, third);
  EXPECT_NE(plain.find("SAM"), std::string::npos);
  // Grouped: O"NEIL's change under his heading, then SAM's.
  // (The page header names the user who prints: the group's heading is the one after O"NEIL's.)
  const std::size_t oneil = at(grouped, "User O\"NEIL"), sam = grouped.find("User SAM", oneil);
  ASSERT_NE(sam, std::string::npos) << grouped;
  EXPECT_LT(oneil, at(grouped, "Third"));
  EXPECT_LT(at(grouped, "Third"), sam);
  EXPECT_LT(sam, at(grouped, "First document"));
}

INSTANTIATE_TEST_SUITE_P(Engines, Data_Changes_Log_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test
