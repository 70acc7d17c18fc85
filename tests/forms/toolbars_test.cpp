// Toolbars: the enabling rules of the commands, missing keys, hidden buttons, the strip's layout in
// both directions, the button sets, and opening documents.

#include <filesystem>
#include <fstream>

#include "../controls/test_output.h"
#include "forms_fixture.h"
#include "foundation/globals.h"
#include "foundation/session_temp.h"
#include "platform/ui/graphics.h"
#include "platform/ui/simulated_input.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

using platform::Application;

struct Status_Case {
  const char* enable;
  T_Logic read_only;
  bool save, modify, del;  // enabled afterwards
};

TEST_F(FormsTest, StatusBtnKeepsSaveAndModifyExclusiveAndHonoursReadOnly) {
  const Status_Case cases[] = {
      {"SYS_BTN_SAVE", LOGIC_FALSE, true, false, true},
      {"SYS_BTN_MODIFY", LOGIC_FALSE, false, true, true},
      {"SYS_BTN_SAVE", LOGIC_TRUE, false, false, false},
      {"SYS_BTN_MODIFY", LOGIC_TRUE, false, false, false},
  };
  for (const Status_Case& c : cases) {
    auto* f = New_Form<Test_DE_Form>(&Application::instance());
    O_Basic_ToolBar& bar = *f->Panel();
    Main_Sys_Params().Read_Only(LOGIC_FALSE);
    bar.Set_Buttons_Status(LOGIC_FALSE);
    bar.Status_Btn("SYS_BTN_DELETE", LOGIC_TRUE);  // delete is on before read-only is switched on
    Main_Sys_Params().Read_Only(c.read_only);
    if (c.read_only == LOGIC_TRUE) bar.Status_Btn("SYS_BTN_DELETE", LOGIC_TRUE);
    EXPECT_EQ(bar.Status_Btn(c.enable, LOGIC_TRUE), LOGIC_FALSE) << c.enable;  // the state before
    EXPECT_EQ(bar.btn_enable("SYS_BTN_SAVE"), c.save) << c.enable << " read-only " << c.read_only;
    EXPECT_EQ(bar.btn_enable("SYS_BTN_MODIFY"), c.modify) << c.enable << " read-only " << c.read_only;
    EXPECT_EQ(bar.btn_enable("SYS_BTN_DELETE"), c.del) << c.enable << " read-only " << c.read_only;
    // Other buttons are enabled normally under read-only.
    EXPECT_EQ(bar.Status_Btn("SYS_BTN_PRINT", LOGIC_TRUE), LOGIC_FALSE);
    EXPECT_TRUE(bar.btn_enable("SYS_BTN_PRINT"));
    delete f;
  }
  Main_Sys_Params().Read_Only(LOGIC_FALSE);
  auto* f = New_Form<Test_DE_Form>(&Application::instance());
  O_Basic_ToolBar& bar = *f->Panel();
  bar.Status_Btn("SYS_BTN_SAVE", LOGIC_TRUE);
  bar.Status_Btn("SYS_BTN_MODIFY", LOGIC_FALSE);  // disabling one never enables the other
  EXPECT_TRUE(bar.btn_enable("SYS_BTN_SAVE"));
  EXPECT_EQ(bar.Status_Btn("SYS_BTN_SAVE", LOGIC_FALSE), LOGIC_TRUE);
  EXPECT_FALSE(bar.btn_enable("SYS_BTN_MODIFY"));
  // Displayed_Only keeps every button the form enables disabled.
  f->Displayed_Only(LOGIC_TRUE);
  f->Set_Button_Status("SYS_BTN_PRINT", LOGIC_TRUE);
  EXPECT_FALSE(bar.btn_enable("SYS_BTN_PRINT"));
}

TEST_F(FormsTest, MissingAndHiddenButtonsAnswerWithoutActing) {
  auto* f = New_Form<Test_DE_Form>(&Application::instance());
  O_Basic_ToolBar& bar = *f->Panel();
  EXPECT_EQ(bar.Status_Btn("SYS_BTN_NONE", LOGIC_TRUE), LOGIC_FALSE);
  EXPECT_EQ(bar.Hide_Button("SYS_BTN_NONE"), -1225);
  EXPECT_EQ(bar.set_Button_caption("SYS_BTN_NONE", "a", "b"), -1225);
  EXPECT_FALSE(bar.click_btn("SYS_BTN_NONE"));
  int clicks = 0;
  bar.Set_Button_Event("SYS_BTN_NEW_KEY", [&](platform::Component&) { ++clicks; });
  bar.Hide_Button("SYS_BTN_NEW_KEY");
  EXPECT_TRUE(bar.click_btn("SYS_BTN_NEW_KEY"));
  bar.Show_Button("SYS_BTN_NEW_KEY");
  bar.Status_Btn("SYS_BTN_NEW_KEY", LOGIC_FALSE);
  EXPECT_TRUE(bar.click_btn("SYS_BTN_NEW_KEY"));
  EXPECT_EQ(clicks, 0);
  bar.Status_Btn("SYS_BTN_NEW_KEY", LOGIC_TRUE);
  bar.click_btn("SYS_BTN_NEW_KEY");
  EXPECT_EQ(clicks, 1);
  bar.Hide_All_Buttons();
  for (platform::Control* c : bar.Ctrls()) {
    auto* b = dynamic_cast<O_Bar_Btn*>(c);
    if (!b) continue;
    const bool kept = b->F_Btn_Id == "SYS_BTN_LANGUAGE_TOGGLE" || b->F_Btn_Id == "SYS_BTN_CANCEL";
    EXPECT_EQ(b->visible(), kept) << b->F_Btn_Id;
  }
}

TEST_F(FormsTest, TheStripStartsAtTheReadingEdge) {
  auto* f = New_Form<Test_DE_Form>(&Application::instance());
  O_Basic_ToolBar& bar = *f->Panel();
  bar.adjust_panel();
  O_Bar_Btn* first = bar.Button("SYS_BTN_FORM_MENU");
  O_Bar_Btn* second = bar.Button("SYS_BTN_CLEAR_FORM");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(bar.user_image(), nullptr);
  EXPECT_EQ(first->left(), 2);
  EXPECT_EQ(second->left(), 2 + first->width());  // no gap between buttons
  EXPECT_EQ(bar.user_image()->left(), bar.width() - bar.user_image()->width() - 2);

  f->Language(T_Language::ARABIC);
  EXPECT_EQ(first->left() + first->width(), bar.client_width() - 2);
  EXPECT_EQ(second->left() + second->width(), first->left());
  EXPECT_EQ(bar.user_image()->left(), 2);
  EXPECT_EQ(first->hint(), "القائمة - Alt+M");
}

TEST_F(FormsTest, ButtonSetsFollowTheFormAndTheSettings) {
  auto* f = New_Form<Test_DE_Form>(&Application::instance());
  const O_Basic_ToolBar& bar = *f->Panel();
  // The data-entry set in its order, ending with navigation and the basic pair.
  std::vector<std::string> keys;
  for (platform::Control* c : bar.Ctrls())
    if (auto* b = dynamic_cast<O_Bar_Btn*>(c)) keys.push_back(b->F_Btn_Id);
  ASSERT_GE(keys.size(), 6u);
  EXPECT_EQ(keys.front(), "SYS_BTN_FORM_MENU");
  EXPECT_EQ(keys[1], "SYS_BTN_CLEAR_FORM");
  EXPECT_EQ(std::vector<std::string>(keys.end() - 6, keys.end()),
            (std::vector<std::string>{"SYS_BTN_FIRST", "SYS_BTN_PREV", "SYS_BTN_NEXT", "SYS_BTN_LAST",
                                      "SYS_BTN_LANGUAGE_TOGGLE", "SYS_BTN_CANCEL"}));
  // Internal mail is off: no mail button.
  EXPECT_EQ(bar.Button("BTN_DUREVE"), nullptr);
  EXPECT_EQ(bar.Button("SYS_BTN_TEMPLATE")->width(), 40);
  EXPECT_EQ(bar.Button("SYS_BTN_SAVE")->F_Ctrl_Security, T_Ctrl_Security::csSecured);
  EXPECT_EQ(bar.Button("SYS_BTN_FIRST")->F_Ctrl_Security, T_Ctrl_Security::csNotSecured);

  // A toolbar built for a slave form has the form-menu button but no clear button.
  auto* slave = new o_preForm(&Application::instance(), T_Access_Type::READ_WRITE_ACCESS);
  slave->Complete_Creation();
  slave->Fire_Mode(T_Form_Fire_Mode::ffmSlave);
  slave->Set_ToolBar(new O_DEForm_ToolBar(slave));
  EXPECT_NE(slave->Panel()->Button("SYS_BTN_FORM_MENU"), nullptr);
  EXPECT_EQ(slave->Panel()->Button("SYS_BTN_CLEAR_FORM"), nullptr);
}

TEST_F(FormsTest, MainWindowCtrlF9GoesToTheNextFormWhileThereIsOne) {
  auto* main = New_Form<o_preForm>(&Application::instance());
  main->Set_ToolBar(new O_MainForm_ToolBar(main));
  main->show();
  O_Basic_ToolBar& bar = *main->Panel();
  EXPECT_EQ(bar.height(), O_MainForm_ToolBar::kHeight);
  EXPECT_EQ(bar.Button("SYS_BTN_CANCEL")->Hint.LText(), "Close Form and Exit");
  std::string went;
  bar.Set_Button_Event("SYS_BTN_NEXT_FORM", [&](platform::Component&) { went = "next"; });
  bar.Set_Button_Event("SYS_BTN_PREV_FORM", [&](platform::Component&) { went = "prev"; });
  const std::uint16_t f9 = platform::vk::f(9);
  const platform::ShiftState ctrl(platform::Shift::ssCtrl);
  main->Click_Shortcut_Button(main, f9, ctrl);
  EXPECT_EQ(went, "next");
  bar.Status_Btn("SYS_BTN_NEXT_FORM", LOGIC_FALSE);
  main->Click_Shortcut_Button(main, f9, ctrl);
  EXPECT_EQ(went, "prev");
}

TEST_F(FormsTest, DocumentsOpenOnlyFromTheProgramOrDataFolders) {
  namespace fs = std::filesystem;
  const fs::path outside = fs::temp_directory_path() / ("zyl-forms-outside-" + New_Unique_Id() + ".pdf");
  std::ofstream(outside) << "%PDF-1.4\n";
  EXPECT_EQ(Open_Document_File("", outside.string()), LOGIC_FALSE);
  EXPECT_EQ(Open_Document_File("", (fs::path(Program_Path()) / "no-such-file.pdf").string()), LOGIC_FALSE);
  // A name that climbs out of the program folder is judged by where it really leads.
  EXPECT_EQ(Open_Document_File("", Program_Path() + "/../../../../../../../../" + outside.string()),
            LOGIC_FALSE);
  fs::remove(outside);
}

// A report output form: its toolbar only (the report itself is the reporting subsystem's).
class Test_RO_Form : public o_preForm {
 public:
  explicit Test_RO_Form(platform::Component* owner) : o_preForm(owner, T_Access_Type::REPORT_ACCESS) {
    set_name("R_TEST_REP");
    form_data().Form_Type = T_Form_Type::ftRO_Form;
    bar = new O_ROForm_ToolBar(this);
    Set_ToolBar(bar);
  }
  O_ROForm_ToolBar* bar;
};

class Test_Search_Form : public o_preForm {
 public:
  explicit Test_Search_Form(platform::Component* owner) : o_preForm(owner) {
    bar = new O_SForm_ToolBar(this);
    Set_ToolBar(bar);
  }
  O_SForm_ToolBar* bar;
};

// Every button of every toolbar of the program (the main window's, the data-entry, query, preview,
// search, report, process and criteria forms') shows something a user can recognise, a picture or a
// caption, in both languages: no blank button, a hidden one included.
TEST_F(FormsTest, EveryToolbarButtonShowsAPictureOrACaption) {
  const auto bar_on = [](O_Basic_ToolBar* (*make)(o_preForm&)) {
    auto* f = New_Form<o_preForm>(&Application::instance());
    f->Set_ToolBar(make(*f));
    f->show();
    return f;
  };
  const std::pair<const char*, O_Basic_ToolBar* (*)(o_preForm&)> bars[] = {
      {"main", [](o_preForm& f) -> O_Basic_ToolBar* { return new O_MainForm_ToolBar(&f); }},
      {"data entry", [](o_preForm& f) -> O_Basic_ToolBar* { return new O_DEForm_ToolBar(&f); }},
      {"query", [](o_preForm& f) -> O_Basic_ToolBar* { return new O_QForm_ToolBar(&f); }},
      {"print preview", [](o_preForm& f) -> O_Basic_ToolBar* { return new O_PrnPrevForm_ToolBar(&f); }},
      {"search", [](o_preForm& f) -> O_Basic_ToolBar* { return new O_SForm_ToolBar(&f); }},
      {"process", [](o_preForm& f) -> O_Basic_ToolBar* { return new O_PForm_ToolBar(&f); }},
      {"report criteria", [](o_preForm& f) -> O_Basic_ToolBar* { return new O_RQForm_ToolBar(&f); }},
  };
  std::vector<std::pair<std::string, o_preForm*>> forms;
  for (const auto& [name, make] : bars) forms.emplace_back(name, bar_on(make));
  auto* report = New_Form<Test_RO_Form>(&Application::instance());
  report->show();
  forms.emplace_back("report", report);
  std::vector<std::string> blank;
  std::size_t buttons = 0;
  for (const T_Language language : {T_Language::LATIN, T_Language::ARABIC})
    for (const auto& [name, form] : forms) {
      form->Language(language);
      O_Basic_ToolBar& bar = *form->Panel();
      for (int i = 0; i < bar.component_count(); ++i) {
        auto* b = dynamic_cast<O_Bar_Btn*>(bar.component(i));
        if (b == nullptr) continue;
        ++buttons;
        const bool hidden = !b->visible();
        if (hidden) b->set_visible(true);
        platform::Bitmap shot;
        ASSERT_TRUE(platform::render_control(*b, shot)) << name << " " << b->F_Btn_Id;
        if (hidden) b->set_visible(false);
        // Ink: a pixel well darker than the button's face, away from its border.
        bool ink = false;
        for (int y = 3; y < shot.height() - 3 && !ink; ++y)
          for (int x = 3; x < shot.width() - 3 && !ink; ++x) {
            const platform::Color c = shot.pixel(x, y);
            const int r = c & 0xFF, g = (c >> 8) & 0xFF, bl = (c >> 16) & 0xFF;
            ink = r + g + bl < 3 * 150;
          }
        if (!ink) blank.push_back(std::string(name) + " " + b->F_Btn_Id + (language == T_Language::ARABIC ? " (ar)" : ""));
      }
    }
  EXPECT_GT(buttons, 100u);
  EXPECT_EQ(blank, std::vector<std::string>{});
  // The report's strip in both languages, to look at.
  for (const T_Language language : {T_Language::LATIN, T_Language::ARABIC}) {
    report->Language(language);
    platform::Bitmap strip;
    ASSERT_TRUE(platform::render_control(*report->Panel(), strip));
    EXPECT_TRUE(strip.save_to_file(zyl::testing::Test_Output_Folder() + "/toolbar_report_" +
                                   (language == T_Language::LATIN ? "english" : "arabic") + ".png"));
  }
}

TEST_F(FormsTest, SearchAndReportToolbarsCarryTheirEditsInTheStrip) {
  auto* s = New_Form<Test_Search_Form>(&Application::instance());
  const auto& strip = s->bar->Ctrls();
  ASSERT_GE(strip.size(), 3u);
  // ... navigation, basic, the search text, then "SYS_BTN_FILTER_SEARCH".
  EXPECT_EQ(strip[strip.size() - 1], s->bar->Button("SYS_BTN_FILTER_SEARCH"));
  ASSERT_EQ(strip[strip.size() - 2], s->bar->Search_Edit());
  EXPECT_EQ(strip[strip.size() - 3], s->bar->Button("SYS_BTN_CANCEL"));
  O_Bar_Edit& search = *s->bar->Search_Edit();
  EXPECT_EQ(search.ID(), "SEARCH_EDIT");
  EXPECT_EQ(search.width(), 200);
  EXPECT_EQ(search.Caption_Width(), 100);
  EXPECT_EQ(search.Search_Button(), nullptr);
  EXPECT_EQ(search.User_Button(), nullptr);

  auto* r = New_Form<Test_RO_Form>(&Application::instance());
  const auto& rstrip = r->bar->Ctrls();
  EXPECT_EQ(rstrip[rstrip.size() - 1], r->bar->go_page_Edit());
  EXPECT_EQ(rstrip[rstrip.size() - 2], r->bar->Search_Edit());
  EXPECT_NE(r->bar->Search_Edit()->Search_Button(), nullptr);
  EXPECT_EQ(r->bar->Search_Edit()->User_Button(), nullptr);
  EXPECT_EQ(r->bar->go_page_Edit()->Search_Button(), nullptr);
  EXPECT_NE(r->bar->go_page_Edit()->User_Button(), nullptr);
  // A typed text reaches the form's handler.
  std::string typed;
  r->bar->Search_Edit()->OnChange = [&](platform::Component& e) { typed = static_cast<O_Bar_Edit&>(e).text(); };
  r->bar->Search_Edit()->set_text("abc");
  EXPECT_EQ(typed, "abc");

  // The caption stands at the reading edge: left in Latin, right in Arabic; the strip follows.
  O_Bar_Edit& page = *r->bar->go_page_Edit();
  r->Language(T_Language::LATIN);
  EXPECT_EQ(page.Caption().LText(), "Page no");
  EXPECT_LT(page.Edit_Ctrl()->left(), page.User_Button()->left());
  const int latin_left = page.left();
  r->Language(T_Language::ARABIC);
  EXPECT_GT(page.Edit_Ctrl()->left(), page.User_Button()->left());
  EXPECT_EQ(page.left(), r->bar->client_width() - latin_left - page.width());
}

TEST_F(Noticed_Test, PdfMailAndHtmlGoThroughTheReportingServiceAndSaySoWithoutIt) {
  auto* de = New_Form<Test_DE_Form>(&Application::instance());
  auto* ro = New_Form<Test_RO_Form>(&Application::instance());
  de->Language(T_Language::LATIN);
  ro->Language(T_Language::LATIN);
  // No reporting subsystem: every one of these says so.
  ASSERT_EQ(Report_Output_Service(), nullptr);
  auto* de_bar = static_cast<O_DEForm_ToolBar*>(de->Panel());
  de_bar->click_btn("SYS_BTN_PDF");
  de_bar->click_btn("SYS_BTN_SEND_EMAIL");
  ro->bar->click_btn("SYS_BTN_HTML");
  ro->bar->click_btn("SYS_BTN_PDF");
  ro->bar->SEND_Rep2EMAIL(*ro);
  ASSERT_EQ(notices.size(), 5u);
  for (const std::string& n : notices) EXPECT_NE(n.find("not available"), std::string::npos) << n;
  notices.clear();

  // With the service.
  namespace fs = std::filesystem;
  int preprints = 0, exported = 0;
  T_Logic preprint_answer = LOGIC_TRUE;
  T_Logic has_report = LOGIC_FALSE;
  std::vector<std::string> made, mailed, written_to;
  T_Report_Output_Service service;
  service.PrePrint_Form_To_PDF = [&](o_preForm& f, std::vector<std::string>& files) {
    EXPECT_EQ(&f, de);
    ++preprints;
    const fs::path file = data_folder / ("layout-" + std::to_string(preprints) + ".PDF");
    std::ofstream(file) << "%PDF-1.4\n";
    files.push_back(file.string());
    made.push_back(file.string());
    return preprint_answer;
  };
  service.Show_Mail_Form = [&](const std::string&, T_Language language, const std::vector<std::string>& files) {
    EXPECT_EQ(language, T_Language::LATIN);
    for (const std::string& f : files) EXPECT_TRUE(fs::exists(f)) << f;  // attached while they exist
    mailed = files;
  };
  service.Has_Report = [&](o_preForm&) { return has_report; };
  service.Export_HTML = [&](o_preForm&) {
    ++exported;
    return T_Result(0);
  };
  service.Write_PDF = [&](o_preForm&, const std::string& file) {
    written_to.push_back(file);
    // The saved PDF is left unwritten so that no test starts the desktop's viewer; the mailed
    // one is written to see it deleted.
    if (fs::path(file).parent_path().parent_path().filename() == "Temp") std::ofstream(file) << "%PDF-1.4\n";
    return file;
  };
  // Reports without an e-mail form: the e-mail buttons say that sending is missing and print nothing.
  T_Report_Output_Service no_mail = service;
  no_mail.Show_Mail_Form = nullptr;
  Set_Report_Output_Service(no_mail);
  has_report = LOGIC_TRUE;
  de_bar->click_btn("SYS_BTN_SEND_EMAIL");
  ro->bar->SEND_Rep2EMAIL(*ro);
  ASSERT_EQ(notices.size(), 2u);
  for (const std::string& n : notices) EXPECT_EQ(n, "Sending by e-mail is not available in this program yet");
  EXPECT_EQ(preprints, 0);
  EXPECT_TRUE(written_to.empty());
  notices.clear();
  has_report = LOGIC_FALSE;
  Set_Report_Output_Service(service);

  // The form's e-mail: its PDF files attached, then deleted; a refused printing mails nothing.
  de_bar->click_btn("SYS_BTN_SEND_EMAIL");
  ASSERT_EQ(mailed.size(), 1u);
  EXPECT_FALSE(fs::exists(made.back()));
  mailed.clear();
  preprint_answer = LOGIC_FALSE;
  de_bar->click_btn("SYS_BTN_SEND_EMAIL");
  EXPECT_TRUE(mailed.empty());
  EXPECT_FALSE(fs::exists(made.back()));
  EXPECT_EQ(preprints, 2);

  // A report output form without a report: the report buttons do nothing.
  ro->bar->click_btn("SYS_BTN_HTML");
  ro->bar->click_btn("SYS_BTN_PDF");
  EXPECT_EQ(exported, 0);
  EXPECT_TRUE(written_to.empty());
  // With one: HTML exported; the PDF where the user names it (nothing when the question is
  // cancelled), reported as done with the information icon.
  has_report = LOGIC_TRUE;
  ro->bar->click_btn("SYS_BTN_HTML");
  EXPECT_EQ(exported, 1);
  host.cancel_file();
  ro->bar->click_btn("SYS_BTN_PDF");
  EXPECT_TRUE(written_to.empty());
  EXPECT_TRUE(notices.empty());
  const std::string named = (data_folder / "Trial balance").string();
  host.answer_file(named);
  ro->bar->click_btn("SYS_BTN_PDF");
  ASSERT_EQ(written_to.size(), 1u);
  EXPECT_EQ(written_to[0], named + ".PDF");
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0], "saved to : " + written_to[0]);
  EXPECT_EQ(notice_kinds.back(), T_Msg_Dlg_Kind::mdkInfo);
  // Mailing the report: a temporary file in the session's own folder under "Temp" (every user of
  // the location shares "Temp"), attached, deleted once the mail form closed.
  ro->bar->SEND_Rep2EMAIL(*ro);
  ASSERT_EQ(written_to.size(), 2u);
  EXPECT_EQ(fs::path(written_to[1]).parent_path().parent_path(), data_folder / "Temp");
  EXPECT_TRUE(In_Session_Temp_Folder(ro->session_id(), written_to[1])) << written_to[1];
  EXPECT_TRUE(fs::is_directory(data_folder / "PDF"));
  EXPECT_EQ(mailed, std::vector<std::string>{written_to[1]});
  EXPECT_FALSE(fs::exists(written_to[1]));
  Set_Report_Output_Service({});
  EXPECT_TRUE(host.unexpected.empty());
}

}  // namespace
}  // namespace zyl::test
