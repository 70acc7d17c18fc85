// Templates of a definition form, through its "Templ." button: the record shown is marked a template
// (stored with its next save), and a new record starts as a copy of a template, its key empty until
// the save numbers it. A code that is no template is refused and leaves the form as it was. (The
// button said "This form is not available in this version".)

#include <functional>

#include "controls/choice_controls.h"
#include "controls/dict_edit.h"
#include "data_form_fixture.h"
#include "controls/search_lookup.h"
#include "forms/search_form.h"
#include "forms/template_form.h"
#include "grids/search_grid.h"
#include "database/system_tables.h"
#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/graphics.h"
#include "platform/ui/keys.h"
#include "platform/ui/simulated_input.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

std::string Language_Tag(T_Language language) { return language == T_Language::ARABIC ? "ar" : "en"; }

class Template_Form_Test : public Data_Form_Test {
 protected:
  // Three records saved through the form, the first and the last of them templates.
  void Save_Rent_Records(Doc_Form* f) {
    for (const char* name : {"Rent (template)", "March rent", "Salaries (template)"}) {
      f->Do_Clear_Form(f);
      f->Header(name, "1001");
      f->lines->Add_Line("1001", 100);
      f->Is_Template(std::string(name).find("template") != std::string::npos ? LOGIC_TRUE : LOGIC_FALSE);
      ASSERT_EQ(f->Do_Save(), 0) << (shown.empty() ? "" : shown.back());
    }
  }
  void SetUp() override {
    Data_Form_Test::SetUp();
    if (IsSkipped()) return;
    Install_Search_Form_Services();
    host.on_form(TO_Template_Form::Form_Id, [this](platform::Form& form) {
      auto& t = dynamic_cast<TO_Template_Form&>(form);
      if (script) return script(t);
      f_opened = true;
      proposed = t.Template_Type()->RadioChecked();
      t.show();
      t.Template_Type()->RadioChecked(f_choice);
      id_open = t.Id_Edit()->Is_Editable() == LOGIC_TRUE;
      if (!f_code.empty()) {
        EXPECT_TRUE(t.Id_Edit()->Edit_Ctrl()->set_focus());
        platform::simulate_typing(t, f_code);
      }
      placed = platform::Rect::from_bounds(t.left(), t.top(), t.width(), t.height());
      platform::simulate_click(*(f_ok ? t.Ok_Button() : t.Cancel_Button()));
      after_click = t.modal_result();
      return t.modal_result();
    });
  }
  void TearDown() override {
    Remove_Search_Form_Services();
    Data_Form_Test::TearDown();
  }
  // The "Templ." button clicked; in the template form the choice is made, the code typed, and OK or
  // Cancel clicked. False when no template form opened.
  bool Use_Template(Doc_Form* f, int choice, const std::string& code, bool ok = true) {
    f_opened = false;
    f_choice = choice;
    f_code = code;
    f_ok = ok;
    f->show();
    platform::simulate_click(*f->Panel()->Button("SYS_BTN_TEMPLATE"));
    return f_opened;
  }
  // A test's own play of the template form, in place of the one above.
  std::function<int(TO_Template_Form&)> script;
  bool f_opened = false, f_ok = true;
  int f_choice = 0;
  std::string f_code;
  std::string Stored_Template_Flag(const std::string& doc) {
    O_Query q;
    if (Select_Rows(session_id(), kHdr, "A.DOC_NO = \"" + doc + "\"", q, false, false, "", "A.*", {}) != 0 || q.Eof())
      return "?";
    return Trim_Text(q.AsText("IS_TEMPLATE"));
  }
  int proposed = -1;
  bool id_open = false;
  platform::Rect placed;
  int after_click = platform::mrNone;
};

TEST_P(Template_Form_Test, ARecordMarkedATemplateStartsANewRecordAsItsCopy) {
  Doc_Form* f = New_Doc_Form();
  f->Header("Monthly rent", "1001");
  f->lines->Add_Line("1001", 750);
  ASSERT_EQ(f->Do_Save(), 0) << (shown.empty() ? "" : shown.back());
  ASSERT_EQ(Load_Doc(f), 0);
  // Marked a template: kept with the record's next save.
  ASSERT_TRUE(Use_Template(f, TO_Template_Form::Save_As_Template, ""));
  EXPECT_EQ(proposed, TO_Template_Form::Unsave_Template);
  EXPECT_FALSE(id_open) << "the code is for the load choices only";
  EXPECT_EQ(Stored_Template_Flag("000001"), "0");
  f->Ctrl("ANAME")->AsText("Monthly rent (template)");
  ASSERT_EQ(f->Do_Save(), 0) << (shown.empty() ? "" : shown.back());
  EXPECT_EQ(Stored_Template_Flag("000001"), "1");
  ASSERT_EQ(Load_Doc(f), 0);
  EXPECT_EQ(f->Is_Template(), LOGIC_TRUE);

  // A new record from the template: its data, no key, a new record; saved under the next number.
  int after_load = 0;
  f->F_After_Template_Load = [&](platform::Component*) { ++after_load; };
  f->Do_Clear_Form(f);
  ASSERT_TRUE(Use_Template(f, TO_Template_Form::Load_From_Template, "1"));
  EXPECT_TRUE(id_open);
  EXPECT_EQ(after_load, 1);
  EXPECT_EQ(f->RecExist(), LOGIC_FALSE);
  EXPECT_EQ(f->Ctrl("DOC_NO")->Empty_Data(), LOGIC_TRUE);
  EXPECT_EQ(f->Ctrl("ANAME")->AsText(), "Monthly rent (template)");
  EXPECT_EQ(f->lines->Filled_Lines(), 1);
  EXPECT_EQ(f->Is_Template(), LOGIC_FALSE);
  ASSERT_EQ(f->Do_Save(), 0) << (shown.empty() ? "" : shown.back());
  EXPECT_EQ(Stored_Template_Flag("000002"), "0");
  EXPECT_EQ(Stored_Template_Flag("000001"), "1") << "the template itself is unchanged";
  EXPECT_EQ(Count(kLines), 2);

  // No template: refused with -1106, the form keeps its new record; "Load General" takes any record.
  shown.clear();
  f->Do_Clear_Form(f);
  f->Ctrl("ANAME")->AsText("typed");
  EXPECT_TRUE(Use_Template(f, TO_Template_Form::Load_From_Template, "2"));
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown.back().find("-1106"), std::string::npos) << shown.back();
  EXPECT_EQ(f->Ctrl("ANAME")->AsText(), "typed");
  EXPECT_EQ(after_load, 1);
  Use_Template(f, TO_Template_Form::Load_From_Template, "", /*ok=*/false);  // cancelled
  EXPECT_TRUE(Use_Template(f, TO_Template_Form::Load_General, "2"));
  EXPECT_EQ(f->Ctrl("ANAME")->AsText(), "Monthly rent (template)");
  EXPECT_EQ(f->RecExist(), LOGIC_FALSE);
  EXPECT_EQ(after_load, 2);
}

// The search the code box asks for: "Load from Template" narrows it to templates (after the key's
// own narrowing), "Load General" does not; a form whose key search names its master table under an
// alias asks for the flag under that alias. The condition is run as the search runs it.
TEST_P(Template_Form_Test, TheSearchOfLoadFromTemplateAsksForTemplatesOnly) {
  Doc_Form* f = New_Doc_Form();
  ASSERT_NO_FATAL_FAILURE(Save_Rent_Records(f));
  f->Key_Control()->F_Search_Query_Filter_Event = [](O_CustomControl& c, O_Flds&) { c.F_SQL_Where = "A.DOC_NO > \"0\""; };
  int choice = TO_Template_Form::Load_From_Template;
  std::string asked;
  script = [&](TO_Template_Form& t) {
    t.show();
    t.Template_Type()->RadioChecked(choice);
    O_Flds filter;
    DoSearch_Query_Filter_Event(*t.Id_Edit(), filter);
    asked = t.Id_Edit()->F_SQL_Where;
    platform::simulate_click(*t.Cancel_Button());
    return t.modal_result();
  };
  const auto asked_for = [&](int wanted) {
    choice = wanted;
    f->Do_Clear_Form(f);
    platform::simulate_click(*f->Panel()->Button("SYS_BTN_TEMPLATE"));
    std::vector<std::string> found;
    O_Query q;
    if (Select_Rows(session_id(), kHdr, asked, q, false, false, "A.DOC_NO", "A.*", {}) == 0)
      for (; q.not_eof(); q.Next()) found.push_back(Trim_Text(q.AsText("DOC_NO")));
    return found;
  };
  EXPECT_EQ(asked_for(TO_Template_Form::Load_From_Template), (std::vector<std::string>{"000001", "000003"}));
  EXPECT_EQ(asked, "(A.DOC_NO > \"0\") And IS_TEMPLATE = \"1\"");
  EXPECT_EQ(asked_for(TO_Template_Form::Load_General), (std::vector<std::string>{"000001", "000002", "000003"}));
  EXPECT_EQ(asked, "A.DOC_NO > \"0\"");
  for (const char* alias : {"A", "A."}) {
    f->F_Template_Alias = alias;
    EXPECT_EQ(asked_for(TO_Template_Form::Load_From_Template), (std::vector<std::string>{"000001", "000003"})) << alias;
    EXPECT_EQ(asked, "(A.DOC_NO > \"0\") And A.IS_TEMPLATE = \"1\"") << alias;
  }
  EXPECT_TRUE(host.unexpected.empty()) << host.unexpected.front();
}

// The user's road to a template: the "Templ." button, "Load from Template", F5 in the code box (or
// its search button): the search offers the templates only, Enter takes the one chosen, OK starts a
// new record from it. "Load General" offers every record. In both languages. (The code box had no
// search of its own: F5 there did nothing and a template could be loaded only by typing its code.)
TEST_P(Template_Form_Test, F5InTheCodeBoxSearchesTheTemplatesAndLoadsTheOneChosen) {
  Doc_Form* f = New_Doc_Form();
  ASSERT_NO_FATAL_FAILURE(Save_Rent_Records(f));
  std::vector<std::string> offered;
  bool search_button = false;
  std::string taken;
  int choice = TO_Template_Form::Load_From_Template;
  bool by_button = false;
  host.on_form("O_DEFAULT_SEARCH", [&](platform::Form& form) {
    auto& s = dynamic_cast<O_Query_Search_Form&>(form);
    offered.clear();
    O_Query_Search_Grid* g = s.Query_Grid();
    for (int row = 1; g != nullptr && row <= g->Last_Visible_Record(); ++row)
      offered.push_back(Trim_Text(g->Row_Record(row)->Name_AsText("DOC_NO")));
    // The last record offered is taken.
    for (std::size_t i = 1; i < offered.size(); ++i) platform::simulate_key(s, platform::vk::kDown);
    platform::simulate_key(s, platform::vk::kReturn);
    return s.modal_result();
  });
  script = [&](TO_Template_Form& t) {
    t.show();
    t.Template_Type()->RadioChecked(choice);
    auto* id = t.Id_Edit();
    search_button = id->Button_Visible();
    if (by_button) {
      if (auto* b = id->Search_Button()) platform::simulate_click(*b);
    } else {
      EXPECT_TRUE(t.focus_control(&id->EDIT(), true));
      platform::simulate_key(t, platform::vk::f(5));
    }
    taken = Trim_Text(id->AsText());
    platform::Bitmap shot;
    if (platform::render_control(t, shot))
      shot.save_to_file((Output_Dir() / ("template_form_" + Language_Tag(t.Id_Edit()->Language()) + ".png")).string());
    platform::simulate_click(*t.Ok_Button());
    return t.modal_result();
  };
  for (T_Language language : {T_Language::LATIN, T_Language::ARABIC}) {
    SCOPED_TRACE(Language_Tag(language));
    f->Language(language);
    f->Do_Clear_Form(f);
    choice = TO_Template_Form::Load_From_Template;
    by_button = language == T_Language::ARABIC;
    host.modal_forms.clear();
    platform::simulate_click(*f->Panel()->Button("SYS_BTN_TEMPLATE"));
    EXPECT_TRUE(search_button) << "the code box shows the key's search button";
    EXPECT_EQ(host.modal_forms, (std::vector<std::string>{TO_Template_Form::Form_Id, "O_DEFAULT_SEARCH"}));
    EXPECT_EQ(offered, (std::vector<std::string>{"000001", "000003"})) << "templates only";
    EXPECT_EQ(taken, "000003");
    EXPECT_EQ(f->Ctrl("ANAME")->AsText(), "Salaries (template)");
    EXPECT_EQ(f->RecExist(), LOGIC_FALSE);
    EXPECT_EQ(f->Ctrl("DOC_NO")->Empty_Data(), LOGIC_TRUE);
  }
  // "Load General": every record is offered.
  f->Language(T_Language::LATIN);
  f->Do_Clear_Form(f);
  choice = TO_Template_Form::Load_General;
  by_button = false;
  platform::simulate_click(*f->Panel()->Button("SYS_BTN_TEMPLATE"));
  EXPECT_EQ(offered, (std::vector<std::string>{"000001", "000002", "000003"}));
  EXPECT_EQ(f->Ctrl("ANAME")->AsText(), "Salaries (template)");
  EXPECT_TRUE(host.unexpected.empty()) << host.unexpected.front();
}

TEST_P(Template_Form_Test, TheFormOpensOverItsFormAndWholeOnTheScreen) {
  Doc_Form* f = New_Doc_Form();
  f->show();
  const platform::Rect work = platform::Screen::work_area();
  auto whole_on_screen = [&] {
    return placed.left >= work.left && placed.top >= work.top && placed.right <= work.right &&
           placed.bottom <= work.bottom;
  };
  // Over the middle of its form.
  f->set_bounds(work.left + 40, work.top + 60, 600, 400);
  ASSERT_TRUE(Use_Template(f, TO_Template_Form::Unsave_Template, "", /*ok=*/false));
  EXPECT_TRUE(whole_on_screen()) << placed.left << "," << placed.top;
  EXPECT_NEAR((placed.left + placed.right) / 2, f->left() + f->width() / 2, 1);
  EXPECT_NEAR((placed.top + placed.bottom) / 2, f->top() + f->height() / 2, 1);
  // A form at the screen's edges: the template form stays whole on the screen.
  for (const platform::Rect& at : {platform::Rect::from_bounds(work.left, work.top - 30, 200, 60),
                                   platform::Rect::from_bounds(work.right - 100, work.bottom - 40, 200, 60)}) {
    f->set_bounds(at.left, at.top, at.right - at.left, at.bottom - at.top);
    ASSERT_TRUE(Use_Template(f, TO_Template_Form::Unsave_Template, "", /*ok=*/false));
    EXPECT_TRUE(whole_on_screen()) << placed.left << "," << placed.top << " for a form at " << at.left << ","
                                   << at.top;
  }
}

TEST_P(Template_Form_Test, AFormWhoseTableKeepsNoTemplateFlagOffersLoadGeneralAndSaysWhyNotTheRest) {
  // The chart of accounts keeps no IS_TEMPLATE: marking its record a template did nothing, silently.
  // The document table is made one of those for the test (its schema without the column).
  auto* schema = const_cast<T_Table_Schema*>(Get_Table_Schema(kHdr));
  ASSERT_NE(schema, nullptr);
  const T_Strings kept_columns = schema->Columns;
  std::erase_if(schema->Columns, [](const std::string& c) { return c.rfind("IS_TEMPLATE", 0) == 0; });
  ASSERT_LT(schema->Columns.size(), kept_columns.size());
  struct Restore {
    T_Table_Schema* schema;
    T_Strings columns;
    ~Restore() { schema->Columns = columns; }
  } restore{schema, kept_columns};
  Doc_Form* f = New_Doc_Form();
  f->Header("Monthly rent", "1001");
  f->lines->Add_Line("1001", 750);
  ASSERT_EQ(f->Do_Save(), 0) << (shown.empty() ? "" : shown.back());
  ASSERT_EQ(Load_Doc(f), 0);
  for (int choice : {TO_Template_Form::Save_As_Template, TO_Template_Form::Unsave_Template,
                     TO_Template_Form::Load_From_Template}) {
    shown.clear();
    ASSERT_TRUE(Use_Template(f, choice, ""));
    EXPECT_EQ(proposed, TO_Template_Form::Load_General);
    EXPECT_EQ(after_click, platform::mrNone) << "OK refused, the form stays open (choice " << choice << ")";
    ASSERT_FALSE(shown.empty()) << choice;
    EXPECT_NE(shown.back().find("Load General"), std::string::npos) << shown.back();
    EXPECT_EQ(f->Is_Template(), LOGIC_FALSE);
  }
  // The choice that works: a new record from the stored one.
  f->Do_Clear_Form(f);
  ASSERT_TRUE(Use_Template(f, TO_Template_Form::Load_General, "1"));
  EXPECT_EQ(after_click, platform::IDOK);
  EXPECT_EQ(f->Ctrl("ANAME")->AsText(), "Monthly rent");
  EXPECT_EQ(f->RecExist(), LOGIC_FALSE);
}

INSTANTIATE_TEST_SUITE_P(Engines, Template_Form_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test::ZYL_TEST_FILE
