// The report road a user walks: a criteria form Q_TEST with one criterion (the first account to
// list), DISPLAY (F4) fires its report form R_TEST, which lists one account per page from its query
// with the criterion as a bound parameter, and the report shows on the screen, on page 1, with the
// status "Page No : 1 From N" and the page buttons following the page. A before-fire handler that
// sets Dont_Fire leaves the report unfired.

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "database/data_table.h"
#include "database/query.h"
#include "database/records.h"
#include "forms/form_controls_list.h"
#include "forms/data_ctrl_makers.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/form_registry.h"
#include "forms/toolbars.h"
#include "platform/ui/graphics.h"
#include "foundation/message_box.h"
#include "platform/ui/keys.h"
#include "platform/ui/modal_host.h"
#include "platform/ui/printer.h"
#include "platform/ui/simulated_input.h"
#include "print_capture.h"
#include "report_fixture.h"
#include "controls/choice_controls.h"
#include "controls/combo_box.h"
#include "foundation/text.h"
#include "reporting/forms/draw_report.h"
#include "reporting/forms/page_setup.h"
#include "reporting/forms/prn_prev.h"
#include "reporting/forms/rep_layout.h"
#include "reporting/output/report_config.h"
#include "reporting/reporting_module.h"
#include "dictionary/users.h"
#include "reporting/forms/ro_form.h"
#include "reporting/forms/rq_form.h"
#include "reporting/tables/rep_table.h"
#include "reporting/output/rep_config_forms.h"
#include "forms/popup_menu.h"
#include "forms/saved_keys.h"
#include "controls/list_box.h"
#include "platform/ui/application.h"
#include "platform/ui/edits.h"
#include "platform/ui/misc_controls.h"
#include "grids/data_grid.h"
#include "platform/ui/menus.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

using test_reports::Report_Test;

// The criteria form: the first account to list.
class TQ_TEST : public O_RQForm {
 public:
  explicit TQ_TEST(platform::Component* owner) : O_RQForm(owner) {
    static const T_Form_Decl decl{.Id = "Q_TEST",
                                  .ACaption = "تقرير الحسابات",
                                  .LCaption = "Accounts Report",
                                  .Width = 400,
                                  .Columns = 1,
                                  .Caption_Width = 110,
                                  .Ctrls = {{.Id = "ACC_FROM", .Dict_Fld = "ACC_FROM", .ACaption = "من حساب",
                                             .LCaption = "From Account"}}};
    auto* prop = new O_RQFrmProp(this);
    prop->Id("Q_TEST");
    prop->ROForm_Id("R_TEST");
    prop->Before_Fire = [this](platform::Component*) {
      ++before_fire;
      if (on_before) on_before();
      if (stop) Dont_Fire(LOGIC_TRUE);
    };
    prop->after_Fire = [this](platform::Component*) { ++after_fire; };
    Build_Form_Decl(*this, decl, O_Custom_Bar::kHeight);
    Register_Controls();
  }
  int before_fire = 0, after_fire = 0;
  bool stop = false;
  // What the before-fire event builds, as criteria forms build their SQL pieces there.
  std::function<void()> on_before;
};

// The report form: one account per page, its name in the page header, from the criterion on.
class TR_TEST : public O_ROForm {
 public:
  explicit TR_TEST(platform::Component* owner) : O_ROForm(owner) {
    Form_Prop()->Id("R_TEST");
    query.SQL = {"select A.ACC_ID as ACC_ID, A.ANAME as ANAME", "from &ZT_ACC_TBL A",
                 "where A.ACC_ID >= :ACC_FROM", "order by A.ACC_ID"};
    O_CustomReport& report = Get_Report();
    report.Query = &query;
    report.Separate_Pages = LOGIC_TRUE;
    test_reports::Add_Name_Header(report, query);
  }
  O_Query query;
};

class Report_Forms_Test : public Report_Test {
 protected:
  void SetUp() override {
    Report_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Register_Form_Class("Q_TEST", [](platform::Component* o) { return new TQ_TEST(o); });
    Register_Form_Class("R_TEST", [](platform::Component* o) { return new TR_TEST(o); });
    // What the program's start-up runs for the reporting subsystem and the data controls.
    ASSERT_EQ(Start_Reporting_Module(), 0);
    Register_Data_Ctrl_Makers();
  }
  void TearDown() override {
    for (auto* f : {static_cast<platform::Form*>(ro.get()), static_cast<platform::Form*>(rq.get())})
      if (f) delete f;
    Stop_Reporting_Module();
    Unregister_Form_Class("Q_TEST");
    Unregister_Form_Class("R_TEST");
    Report_Test::TearDown();
  }
  // The criteria form opened as the menu opens it, the first account typed.
  TQ_TEST& Open_Criteria(const std::string& from) {
    auto* q = dynamic_cast<TQ_TEST*>(Create_Form_By_Id("Q_TEST"));
    EXPECT_NE(q, nullptr);
    rq = q;
    q->session_id(session_id());
    q->form_data().owner_module_id = "GL";
    q->set_full_permission();
    q->Language(T_Language::LATIN);
    q->Open_Started_Form(LOGIC_FALSE);
    auto* c = dynamic_cast<O_Control*>(q->Get_Control("ACC_FROM"));
    EXPECT_NE(c, nullptr);
    if (c) c->AsText(from);
    return *q;
  }
  O_Bar_Btn* Btn(O_ROForm& f, const char* key) { return f.Panel()->Button(key); }
  // A layout file written into the data folder's "INI/"; its name there.
  std::string Write_Layout(const std::string& file, const std::string& text) {
    const std::filesystem::path folder = std::filesystem::path(get_session_path(session_id())) / "INI";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / file) << text;
    return "INI/" + file;
  }
  platform::ComponentRef<TQ_TEST> rq;
  platform::ComponentRef<O_ROForm> ro;
};

TEST_P(Report_Forms_Test, F4OnTheCriteriaFormShowsTheReportFromTheCriterionOn) {
  TQ_TEST& q = Open_Criteria("30-001");
  platform::simulate_key(q, platform::vk::f(4));
  ASSERT_NE(q.ROForm(), nullptr);
  ro = q.ROForm();
  EXPECT_EQ(q.before_fire, 1);
  EXPECT_EQ(q.after_fire, 1);
  EXPECT_EQ(ro->RQForm(), &q);
  EXPECT_TRUE(ro->visible());
  O_CustomReport& report = ro->Get_Report();
  // "Capital" and "Sales" only: the criterion reached the query.
  ASSERT_EQ(report.PageCount(), 2);
  EXPECT_THAT(Latin_Texts(*report.Pages.Get_Item(0)), ::testing::Contains("Capital"));
  EXPECT_THAT(Latin_Texts(*report.Pages.Get_Item(1)), ::testing::Contains("Sales"));
  EXPECT_EQ(report.Current_Page, 0);
  EXPECT_EQ(ro->Status_Text(), "Page No : 1 From 2");
  EXPECT_FALSE(Btn(*ro.get(), "SYS_BTN_FIRST")->enabled());
  EXPECT_FALSE(Btn(*ro.get(), "SYS_BTN_PREV")->enabled());
  EXPECT_TRUE(Btn(*ro.get(), "SYS_BTN_NEXT")->enabled());
  EXPECT_TRUE(Btn(*ro.get(), "SYS_BTN_LAST")->enabled());
  // Next page by its button; the last page has no next.
  platform::simulate_click(*Btn(*ro.get(), "SYS_BTN_NEXT"));
  EXPECT_EQ(report.Current_Page, 1);
  EXPECT_EQ(ro->Status_Text(), "Page No : 2 From 2");
  EXPECT_FALSE(Btn(*ro.get(), "SYS_BTN_NEXT")->enabled());
  EXPECT_TRUE(Btn(*ro.get(), "SYS_BTN_FIRST")->enabled());
  platform::simulate_click(*Btn(*ro.get(), "SYS_BTN_FIRST"));
  EXPECT_EQ(report.Current_Page, 0);

  // Firing again reuses the report form and regenerates its pages for the new criterion.
  auto* c = dynamic_cast<O_Control*>(q.Get_Control("ACC_FROM"));
  c->AsText("40-001");
  platform::simulate_key(q, platform::vk::f(4));
  EXPECT_EQ(q.ROForm(), ro.get());
  ASSERT_EQ(report.PageCount(), 1);
  EXPECT_EQ(ro->Status_Text(), "Page No : 1 From 1");
  for (const char* key : {"SYS_BTN_FIRST", "SYS_BTN_PREV", "SYS_BTN_NEXT", "SYS_BTN_LAST"})
    EXPECT_FALSE(Btn(*ro.get(), key)->enabled()) << key;
  Save_Png(*ro.get(), "report_screen_view_one_page");
}

// Two copies of one criteria form open at once (the menu item chosen twice): each fires into its own
// report form, so the second firing leaves the first report as it was, and closing one copy takes
// only its own report with it.
TEST_P(Report_Forms_Test, TwoCopiesOfACriteriaFormKeepTheirOwnReports) {
  TQ_TEST& first = Open_Criteria("30-001");
  platform::simulate_key(first, platform::vk::f(4));
  ro = first.ROForm();
  ASSERT_NE(ro.get(), nullptr);
  platform::ComponentRef<TQ_TEST> second_ref(dynamic_cast<TQ_TEST*>(Create_Form_By_Id("Q_TEST")));
  ASSERT_NE(second_ref.get(), nullptr);
  TQ_TEST& second = *second_ref.get();
  second.session_id(session_id());
  second.form_data().owner_module_id = "GL";
  second.set_full_permission();
  second.Language(T_Language::LATIN);
  second.Open_Started_Form(LOGIC_FALSE);
  dynamic_cast<O_Control*>(second.Get_Control("ACC_FROM"))->AsText("40-001");
  platform::simulate_key(second, platform::vk::f(4));
  platform::ComponentRef<O_ROForm> second_ro(second.ROForm());
  ASSERT_NE(second_ro.get(), nullptr);
  EXPECT_NE(second_ro.get(), ro.get());
  EXPECT_EQ(ro->RQForm(), &first);
  EXPECT_EQ(ro->Get_Report().PageCount(), 2);
  EXPECT_EQ(second_ro->Get_Report().PageCount(), 1);
  delete second_ref.get();
  EXPECT_EQ(second_ro.get(), nullptr);
  // The first copy's report is still there, shown, and fires again.
  ASSERT_NE(ro.get(), nullptr);
  EXPECT_TRUE(ro->visible());
  EXPECT_EQ(first.ROForm(), ro.get());
  platform::simulate_key(first, platform::vk::f(4));
  EXPECT_EQ(ro->Get_Report().PageCount(), 2);
  EXPECT_EQ(ro->Status_Text(), "Page No : 1 From 2");
}

// Page setup from the criteria form's toolbar: it opens on the paper of the printer's page (A4,
// portrait, sizes not typed), Legal turned to landscape gives 336 x 204 units, custom sizes take
// typing, and OK puts the margins and lines into the report's layout and the page into the criteria
// form: the report then pages at the landscape height, Print To File writes landscape Legal sheets,
// the preview shows that paper and the PDF's pages are that high. A cancelled setup changes nothing.
TEST_P(Report_Forms_Test, PageSetupGivesTheReportItsPaperOrientationAndMargins) {
  namespace fs = std::filesystem;
  test_print::Dialogs_Scope dialogs;
  const std::string folder = zyl::testing::Test_Output_Folder() + "/page_setup_" + (maria() ? "mariadb" : "sqlite");
  fs::create_directories(folder);
  const std::unique_ptr<platform::Printer> printer = platform::Printer::to_pdf_file(folder + "/printer.pdf", 150);
  platform::Printer::set_current(printer.get());
  struct Restore {
    ~Restore() { platform::Printer::set_current(nullptr); }
  } restore;
  TQ_TEST& q = Open_Criteria("10-001");
  const platform::Size measured = q.PageSize();
  EXPECT_GT(measured.width, 700);
  EXPECT_GT(measured.height, 1000);
  EXPECT_FALSE(q.Page_Size_Chosen());
  O_Bar_Btn* setup_btn = q.Panel()->Button("SYS_BTN_PAGESETUP");
  ASSERT_NE(setup_btn, nullptr);
  EXPECT_TRUE(setup_btn->visible());

  // Typed into a number box as a user does: into the box, the old figure selected, the new typed.
  const auto type_into = [](TPAGESETUP& f, const char* id, const std::string& text) {
    O_Control* c = f.Ctrl(id);
    ASSERT_NE(c, nullptr) << id;
    c->Edit_Ctrl()->set_focus();
    platform::simulate_key(f, platform::vk::kHome);
    platform::simulate_key(f, platform::vk::kEnd, platform::ShiftState(platform::Shift::ssShift));
    platform::simulate_typing(f, text);
    platform::simulate_key(f, platform::vk::kTab);
  };
  const auto choose_paper = [](TPAGESETUP& f, T_Paper_Kind kind) {
    auto* paper = dynamic_cast<O_ComboBox*>(f.Ctrl("PAPERSIZE"));
    ASSERT_NE(paper, nullptr);
    paper->Combo()->set_focus();
    while (paper->Selected_Item() > static_cast<int>(kind)) platform::simulate_key(f, platform::vk::kUp);
    while (paper->Selected_Item() < static_cast<int>(kind)) platform::simulate_key(f, platform::vk::kDown);
  };
  const auto value = [](TPAGESETUP& f, const char* id) { return Trim_Text(f.Ctrl(id)->AsText()); };
  const auto edited = [](TPAGESETUP& f, const char* id) {
    return f.Ctrl(id)->Ctrl_Mode() == T_Control_Mode::CONTROL_IS_EDITED;
  };
  int shown = 0;
  T_Paper_Kind reopened = T_Paper_Kind::pkCustom;
  bool reopened_landscape = false;
  dialogs.modal.on_form("PAGESETUP", [&](platform::Form& form) {
    auto& f = dynamic_cast<TPAGESETUP&>(form);
    ++shown;
    if (shown == 1) {
      EXPECT_EQ(f.Paper(), T_Paper_Kind::pkA4);
      EXPECT_FALSE(f.Landscape());
      // Millimetres, as the labels say: A4 is 210 x 297.
      EXPECT_THAT(f.Ctrl("PAGEWIDTH")->Ctrl_Caption(T_Language::LATIN), ::testing::HasSubstr("mm"));
      EXPECT_EQ(value(f, "PAGEWIDTH"), "210");
      EXPECT_EQ(value(f, "PAGEHEIGHT"), "297");
      EXPECT_FALSE(edited(f, "PAGEWIDTH"));
      EXPECT_EQ(value(f, "LEFT_MARGIN"), "0");
      EXPECT_EQ(value(f, "ROWS_HEIGHT"), "15");
      choose_paper(f, T_Paper_Kind::pkCustom);
      EXPECT_TRUE(edited(f, "PAGEWIDTH"));
      EXPECT_TRUE(edited(f, "PAGEHEIGHT"));
      EXPECT_EQ(value(f, "PAGEWIDTH"), "210");  // a custom size starts from the figures shown
      choose_paper(f, T_Paper_Kind::pkLegal);
      EXPECT_FALSE(edited(f, "PAGEWIDTH"));
      // Landscape: the second choice of the orientation group.
      auto* orientation = dynamic_cast<o_radiogroupbox*>(f.find_component("PRINT_ORIENTATION_GRP"));
      EXPECT_NE(orientation, nullptr);
      if (!orientation) return platform::mrCancel;
      platform::simulate_click(*orientation->Radio(), 8 + (orientation->Radio()->width() - 16) / 2 + 10, 26);
      EXPECT_TRUE(f.Landscape());
      EXPECT_EQ(value(f, "PAGEWIDTH"), "356");
      EXPECT_EQ(value(f, "PAGEHEIGHT"), "216");
      type_into(f, "LEFT_MARGIN", "10");
      type_into(f, "TOP_MARGIN", "6");
      auto* lines = dynamic_cast<O_CHECKBOX*>(f.Ctrl("HOR_LINES"));
      EXPECT_NE(lines, nullptr);
      if (lines) platform::simulate_click(*lines->Check(), 8, lines->Check()->height() / 2);
      platform::simulate_click(*f.Panel()->Button("SYS_BTN_PROCESS"));
      return platform::mrOk;
    }
    if (shown == 3) {
      // A new copy of the criteria form, its layout the saved default.
      reopened = f.Paper();
      reopened_landscape = f.Landscape();
      return platform::mrCancel;
    }
    // Shown again: what OK kept; then closed without OK.
    EXPECT_EQ(f.Paper(), T_Paper_Kind::pkLegal);
    EXPECT_TRUE(f.Landscape());
    EXPECT_EQ(value(f, "LEFT_MARGIN"), "10");
    EXPECT_EQ(f.Ctrl("HOR_LINES")->AsLogic(), LOGIC_TRUE);
    type_into(f, "LEFT_MARGIN", "30");
    return platform::mrCancel;
  });
  platform::simulate_click(*setup_btn);
  ASSERT_EQ(shown, 1);
  ro = q.ROForm();
  ASSERT_NE(ro.get(), nullptr);
  TRep_Config& layout = ro->Rep_Config_Class();
  EXPECT_TRUE(layout.Page_Orientation());
  // 10 mm typed is kept in the layout's unit of 1/24 inch: 9 units, 36 pixels (9.5 mm).
  EXPECT_EQ(layout.Get_Int("LEFT_MARGIN"), 9);
  EXPECT_EQ(layout.pxLeft_Margin(), 36);
  EXPECT_EQ(layout.Get_Int("TOP_MARGIN"), 6);
  EXPECT_EQ(Trim_Text(layout.Get("HOR_LINES")), "1");
  EXPECT_TRUE(q.Page_Size_Chosen());
  EXPECT_EQ(q.PageSize(), (platform::Size{1344, 816}));
  platform::simulate_click(*setup_btn);
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(layout.Get_Int("LEFT_MARGIN"), 9);  // cancelled: kept

  platform::simulate_key(q, platform::vk::f(4));
  O_CustomReport& report = ro->Get_Report();
  EXPECT_EQ(report.ReportHeight, 816);
  ASSERT_GT(report.PageCount(), 0);
  // Print To File: landscape Legal sheets (14 x 8.5 inches).
  const std::string printed = folder + "/print_to_file.PDF";
  fs::remove(printed);
  dialogs.modal.answer_file(printed);
  platform::simulate_click(*ro->Panel()->Button("SYS_BTN_PRINT_TO_FILE"));
  ASSERT_TRUE(fs::exists(printed)) << ::testing::PrintToString(dialogs.messages);
  EXPECT_THAT(test_print::Output_Of("pdfinfo '" + printed + "'"), ::testing::HasSubstr("1008 x 612 pts"));
  // The preview's page is that sheet's printable part on the current printer (its margins off).
  int preview_w = 0, preview_h = 0;
  dialogs.modal.on_form("PrnPrev", [&](platform::Form& form) {
    auto& preview = dynamic_cast<O_PrnPrev&>(form);
    preview_w = preview.Viewer()->Page_Width();
    preview_h = preview.Viewer()->Page_Height();
    return platform::mrOk;
  });
  ro->Print_Preview();
  EXPECT_NEAR(preview_w, 1344, 40);
  EXPECT_NEAR(preview_h, 816, 40);
  // Save as PDF: pages as high as the page chosen (816 pixels are 612 points).
  const std::string saved = folder + "/saved.PDF";
  fs::remove(saved);
  dialogs.modal.answer_file(saved);
  ASSERT_EQ(ro->Save_As_PDF(), fs::path(saved).replace_extension(".PDF").string());
  // The sheet chosen (landscape Legal, 14 inches wide; the top margin on a page as high as the paper
  // makes the sheet that much higher rather than the text smaller), the report's page inside the
  // left margin (9.5 mm, 27 points).
  const std::string saved_pdf = fs::path(saved).replace_extension(".PDF").string();
  EXPECT_THAT(test_print::Output_Of("pdfinfo '" + saved_pdf + "'"), ::testing::HasSubstr("Page size:       1008 x "));
  const std::string boxes = test_print::Output_Of("pdftotext -bbox -f 1 -l 1 '" + saved_pdf + "' -");
  double min_x = 1e9;
  for (auto at = boxes.find("<word xMin=\""); at != std::string::npos; at = boxes.find("<word xMin=\"", at + 1))
    if (double x = 0; std::sscanf(boxes.c_str() + at, "<word xMin=\"%lf\"", &x) == 1) min_x = std::min(min_x, x);
  EXPECT_GE(min_x, 27 - 1) << boxes;
  EXPECT_LT(min_x, 1000) << boxes;
  Save_Png(*ro.get(), "page_setup_landscape_report");

  // The page is part of the layout: saved as the company's default (the menu's "Save As Default"),
  // a new copy of the criteria form pages its report on landscape Legal and its page setup opens on it.
  EXPECT_EQ(layout.Get_Int("PAGE_WIDTH"), 336);
  EXPECT_EQ(layout.Get_Int("PAGE_HEIGHT"), 204);
  dialogs.modal.on_form("TRep_Config_Caption", [](platform::Form& form) {
    auto& caption = dynamic_cast<TRep_Config_Caption&>(form);
    caption.Rep_Config_Caption_Ctrl->set_text("Legal landscape");
    caption.Accept_Btn->click();
    return platform::mrOk;
  });
  const T_User_Type kept_type = Current_User().Local_User_Type;
  Current_User().Local_User_Type = T_User_Type::utADMIN_USER;  // a default is every user's
  dialogs.modal.choose_menu_item("SAVE_DEFAULTS");
  platform::simulate_right_click(q, 20, 20);
  Current_User().Local_User_Type = kept_type;
  delete rq.get();
  TQ_TEST& again = Open_Criteria("10-001");
  EXPECT_FALSE(again.Page_Size_Chosen());
  platform::simulate_key(again, platform::vk::f(4));
  ro = again.ROForm();
  ASSERT_NE(ro.get(), nullptr);
  EXPECT_EQ(ro->Get_Report().ReportHeight, 816);
  EXPECT_TRUE(ro->Rep_Config_Class().Page_Orientation());
  platform::simulate_click(*again.Panel()->Button("SYS_BTN_PAGESETUP"));
  EXPECT_EQ(shown, 3);
  EXPECT_EQ(reopened, T_Paper_Kind::pkLegal);
  EXPECT_TRUE(reopened_landscape);
}

// A4 and Letter, upright and turned, chosen and confirmed, then confirmed again untouched: the
// second opening shows the same paper, orientation and figures, and the second OK stores the same
// page (the form once reselected A4 whenever it opened, so OK quietly turned a Letter page to A4).
TEST_P(Report_Forms_Test, PageSetupKeepsA4AndLetterThroughASecondOk) {
  test_print::Dialogs_Scope dialogs;
  struct T_Case {
    T_Paper_Kind paper;
    bool landscape;
    const char* width;  // millimetres shown
    const char* height;
    const char* units_w;  // kept in 1/24 inch
    const char* units_h;
    platform::Size pixels;
  };
  const T_Case cases[] = {{T_Paper_Kind::pkA4, false, "210", "297", "198", "281", {792, 1124}},
                          {T_Paper_Kind::pkA4, true, "297", "210", "281", "198", {1124, 792}},
                          {T_Paper_Kind::pkLetter, false, "216", "279", "204", "264", {816, 1056}},
                          {T_Paper_Kind::pkLetter, true, "279", "216", "264", "204", {1056, 816}}};
  // One script for every opening (the scripted host keeps the first script of a form's name).
  const T_Case* current = nullptr;
  int shown = 0;
  dialogs.modal.on_form("PAGESETUP", [&](platform::Form& form) {
    const T_Case& c = *current;
    auto& f = dynamic_cast<TPAGESETUP&>(form);
    ++shown;
    const auto value = [&f](const char* id) { return Trim_Text(f.Ctrl(id)->AsText()); };
    auto* orientation = dynamic_cast<o_radiogroupbox*>(f.find_component("PRINT_ORIENTATION_GRP"));
    EXPECT_NE(orientation, nullptr);
    if (!orientation) return platform::mrCancel;
    if (shown == 1) {
      auto* paper = dynamic_cast<O_ComboBox*>(f.Ctrl("PAPERSIZE"));
      paper->Combo()->set_focus();
      while (paper->Selected_Item() > static_cast<int>(c.paper)) platform::simulate_key(f, platform::vk::kUp);
      while (paper->Selected_Item() < static_cast<int>(c.paper)) platform::simulate_key(f, platform::vk::kDown);
      if (c.landscape)
        platform::simulate_click(*orientation->Radio(), 8 + (orientation->Radio()->width() - 16) / 2 + 10, 26);
    } else {
      EXPECT_EQ(f.Paper(), c.paper);
      EXPECT_EQ(f.Landscape(), c.landscape);
    }
    EXPECT_EQ(value("PAGEWIDTH"), c.width);
    EXPECT_EQ(value("PAGEHEIGHT"), c.height);
    platform::simulate_click(*f.Panel()->Button("SYS_BTN_PROCESS"));
    return platform::mrOk;
  });
  for (const T_Case& c : cases) {
    SCOPED_TRACE(std::string(c.width) + " x " + c.height);
    TQ_TEST& q = Open_Criteria("10-001");
    current = &c;
    shown = 0;
    for (int round = 1; round <= 2; ++round) {
      platform::simulate_click(*q.Panel()->Button("SYS_BTN_PAGESETUP"));
      ASSERT_EQ(shown, round);
      TRep_Config& layout = q.ROForm()->Rep_Config_Class();
      EXPECT_EQ(layout.Get("PAGE_WIDTH"), c.units_w);
      EXPECT_EQ(layout.Get("PAGE_HEIGHT"), c.units_h);
      EXPECT_EQ(layout.Page_Orientation(), c.landscape);
      EXPECT_EQ(q.PageSize(), c.pixels);
    }
    delete rq.get();
  }
  EXPECT_THAT(dialogs.modal.unexpected, ::testing::IsEmpty());
}

// "Show Comp. Logo" of the criteria form's menu puts the company's logo (COMP_LOGO.JPG of the data
// folder) on the report's page header, ticked while on; chosen again, the logo is gone.
TEST_P(Report_Forms_Test, TheMenusLogoSwitchPutsTheCompanyLogoOnTheReport) {
  test_print::Dialogs_Scope dialogs;
  platform::Bitmap logo(40, 20);
  logo.fill(platform::Color(0x3366CC));
  ASSERT_TRUE(logo.save_to_file(get_session_path(session_id()) + "COMP_LOGO.JPG"));
  TQ_TEST& q = Open_Criteria("40-001");
  const auto pictures = [&] {
    int n = 0;
    const O_Rep_Page& page = *q.ROForm()->Get_Report().Pages.Get_Item(0);
    for (int i = 0; i < page.Element_Count(); ++i)
      n += page.Get_Element(i)->Element_Type == T_Element_Type::etPicture ? 1 : 0;
    return n;
  };
  const auto choose = [&] {
    dialogs.modal.choose_menu_item("SHOW_REP_IMAGE");
    platform::simulate_right_click(q, 20, 20);
  };
  // The criteria form's entries follow the data form's administration entries; the window's
  // commands stay last.
  const auto position = [&](std::string_view id) {
    for (int i = 0; i < q.APopupMenu()->count(); ++i)
      if (q.APopupMenu()->get_item(i) == q.APopupMenu()->Get_Menu_By_Name(id)) return i;
    return -1;
  };
  ASSERT_GE(position("FORM_MENU_SECURITY"), 0);
  EXPECT_GT(position("SAVE_FORM_CONTENT"), position("FORM_MENU_SECURITY"));
  EXPECT_GT(position("CLEAR_REP_DEF"), position("SHOW_REP_IMAGE"));
  EXPECT_GT(position("SYS_CALENDAR"), position("CLEAR_REP_DEF"));
  platform::simulate_key(q, platform::vk::f(4));
  ro = q.ROForm();
  EXPECT_EQ(pictures(), 0);
  choose();
  EXPECT_EQ(q.print_comp_logo(), LOGIC_TRUE);
  EXPECT_TRUE(q.APopupMenu()->Get_Menu_By_Name("SHOW_REP_IMAGE")->checked());
  platform::simulate_key(q, platform::vk::f(4));
  EXPECT_EQ(pictures(), 1);
  choose();
  EXPECT_FALSE(q.APopupMenu()->Get_Menu_By_Name("SHOW_REP_IMAGE")->checked());
  platform::simulate_key(q, platform::vk::f(4));
  EXPECT_EQ(pictures(), 0);
}

TEST_P(Report_Forms_Test, DontFireFromTheBeforeFireEventLeavesTheReportUnfired) {
  TQ_TEST& q = Open_Criteria("10-001");
  q.stop = true;
  platform::simulate_key(q, platform::vk::f(4));
  EXPECT_EQ(q.before_fire, 1);
  EXPECT_EQ(q.after_fire, 0);
  ro = q.ROForm();
  ASSERT_NE(ro.get(), nullptr);
  EXPECT_EQ(ro->Report_Fired_Before(), LOGIC_FALSE);
  EXPECT_EQ(ro->Get_Report().PageCount(), 0);
  EXPECT_FALSE(ro->visible());
  // Closing the criteria form takes its unfired report form with it.
  delete rq.get();
  EXPECT_EQ(ro.get(), nullptr);
}

// The criteria form's PRINT and EXPORT buttons fire the report straight to the printer and into a
// workbook, each after the before-fire event (which sets the criterion here, as criteria forms
// build their pieces there) and each stopped by it; a cancelled print dialog fires nothing.
TEST_P(Report_Forms_Test, PrintAndExportFromTheCriteriaFormRunTheBeforeFireEvent) {
  namespace fs = std::filesystem;
  const bool openpyxl = std::system("/usr/bin/python3 -c 'import openpyxl' 2>/dev/null") == 0;
  test_print::Test_Print_Dialog dialog;
  test_print::Dialogs_Scope dialogs;
  platform::ScriptedModalHost& modal = dialogs.modal;
  std::vector<std::string>& messages = dialogs.messages;
  const std::string folder =
      zyl::testing::Test_Output_Folder() + "/report_direct_" + (maria() ? "mariadb" : "sqlite");
  fs::create_directories(folder);
  const std::string pdf = folder + "/direct.pdf", xlsx = folder + "/direct.xlsx";
  fs::remove(pdf);
  fs::remove(xlsx);
  const std::unique_ptr<platform::Printer> printer = platform::Printer::to_pdf_file(pdf, 150);
  platform::Printer::set_current(printer.get());
  platform::Printer::set_dialog_provider(&dialog);
  const auto output = test_print::Output_Of;

  TQ_TEST& q = Open_Criteria("10-001");
  q.on_before = [&q] { dynamic_cast<O_Control*>(q.Get_Control("ACC_FROM"))->AsText("30-001"); };
  modal.answer_file(xlsx);
  platform::simulate_click(*q.Panel()->Button("SYS_BTN_EXPORT"));
  EXPECT_EQ(q.before_fire, 1);
  ASSERT_TRUE(fs::exists(xlsx)) << ::testing::PrintToString(messages);
  ro = q.ROForm();
  ASSERT_NE(ro.get(), nullptr);
  EXPECT_FALSE(ro->visible());
  EXPECT_EQ(ro->Get_Report().PageCount(), 0);  // released once written
  if (openpyxl) {
    std::ofstream(folder + "/read.py") << "import openpyxl,sys\n"
                                          "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
                                          "print([c.value for r in ws.iter_rows() for c in r if c.value])\n";
    const std::string cells = output("/usr/bin/python3 '" + folder + "/read.py' '" + xlsx + "'");
    EXPECT_THAT(cells, ::testing::HasSubstr("Name : Capital"));
    EXPECT_THAT(cells, ::testing::HasSubstr("Name : Sales"));
    EXPECT_THAT(cells, ::testing::Not(::testing::HasSubstr("Cash box"))) << cells;
  }

  platform::simulate_click(*q.Panel()->Button("SYS_BTN_PRINT"));
  EXPECT_EQ(dialog.shown, 1);
  EXPECT_EQ(q.before_fire, 2);
  EXPECT_EQ(q.after_fire, 1);
  ASSERT_TRUE(fs::exists(pdf)) << ::testing::PrintToString(messages);
  EXPECT_THAT(output("pdfinfo '" + pdf + "'"), ::testing::ContainsRegex("Pages: +2\n"));
  const std::string printed = output("pdftotext '" + pdf + "' -");
  EXPECT_THAT(printed, ::testing::HasSubstr("Capital"));
  EXPECT_THAT(printed, ::testing::HasSubstr("Sales"));
  EXPECT_THAT(printed, ::testing::Not(::testing::HasSubstr("Cash box")));

  // Stopped by the before-fire event: no workbook is asked for, nothing is printed.
  fs::remove(pdf);
  fs::remove(xlsx);
  q.stop = true;
  modal.answer_file(xlsx);
  platform::simulate_click(*q.Panel()->Button("SYS_BTN_EXPORT"));
  platform::simulate_click(*q.Panel()->Button("SYS_BTN_PRINT"));
  EXPECT_EQ(q.before_fire, 4);
  EXPECT_FALSE(fs::exists(xlsx));
  EXPECT_FALSE(fs::exists(pdf));
  // A cancelled print dialog fires nothing.
  q.stop = false;
  dialog.accept = false;
  platform::simulate_click(*q.Panel()->Button("SYS_BTN_PRINT"));
  EXPECT_EQ(q.before_fire, 4);
  EXPECT_FALSE(fs::exists(pdf));

  platform::Printer::set_dialog_provider(nullptr);
  platform::Printer::set_current(nullptr);
}

// A page taller than the view opens at its top with the keys on it, and every usual way moves it:
// the arrow keys, the wheel, the scroll bar's arrows and a click beside its thumb (they moved
// nothing, the keys being in the toolbar's search box); a click on the page brings the keys back.
TEST_P(Report_Forms_Test, TheViewScrollsThePageWithTheArrowKeys) {
  TQ_TEST& q = Open_Criteria("40-001");
  platform::simulate_key(q, platform::vk::f(4));
  ro = q.ROForm();
  ASSERT_NE(ro.get(), nullptr);
  O_DrawReport& view = *ro->View();
  ASSERT_GT(ro->Get_Report().ReportHeight, view.client_height());
  const auto v = [&] { return view.VScroll(); };
  EXPECT_EQ(v(), 0);
  EXPECT_TRUE(view.focused());
  bool handled = false;
  view.mouse_wheel({}, -120, 10, 10, handled);
  EXPECT_TRUE(handled);
  EXPECT_EQ(v(), 60);
  view.mouse_wheel({}, 120, 10, 10, handled);
  EXPECT_EQ(v(), 0);
  // The bar's arrow and a click below its thumb, as the bar reports them.
  view.scroll(platform::ScrollBarKind::sbVertical, platform::ScrollCode::scLineDown, 1);
  EXPECT_EQ(v(), 20);
  view.scroll(platform::ScrollBarKind::sbVertical, platform::ScrollCode::scPageDown, view.client_height());
  EXPECT_GT(v(), 20);
  view.scroll(platform::ScrollBarKind::sbVertical, platform::ScrollCode::scTop, 0);
  EXPECT_EQ(v(), 0);
  auto* bar = dynamic_cast<O_ROForm_ToolBar*>(ro->Panel());
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(bar->Search_Edit()->set_focus());
  platform::simulate_click(view, 30, 30);
  EXPECT_TRUE(view.focused());
  platform::simulate_key(view, platform::vk::kDown);
  platform::simulate_key(view, platform::vk::kDown);
  EXPECT_EQ(v(), 40);
  // The page moved up under the view: its first 40 pixels are out of sight.
  Save_Png(*ro.get(), "report_screen_view_scrolled");
  platform::simulate_key(view, platform::vk::kUp, platform::Shift::ssCtrl);
  EXPECT_EQ(v(), 0);
}

// Moving through a report of four pages: Page Down / Ctrl+Page Down, the page number typed in the
// toolbar, and the search text, which finds from the current page on.
TEST_P(Report_Forms_Test, PagesByKeysPageNumberAndSearch) {
  TQ_TEST& q = Open_Criteria("10-002");
  platform::simulate_key(q, platform::vk::f(4));
  ro = q.ROForm();
  ASSERT_NE(ro.get(), nullptr);
  O_CustomReport& report = ro->Get_Report();
  ASSERT_EQ(report.PageCount(), 4);  // Bank, Suppliers, Capital, Sales
  platform::simulate_key(*ro.get(), platform::vk::kNext);
  EXPECT_EQ(report.Current_Page, 1);
  platform::simulate_key(*ro.get(), platform::vk::kNext, platform::Shift::ssCtrl);
  EXPECT_EQ(report.Current_Page, 3);
  EXPECT_EQ(ro->Status_Text(), "Page No : 4 From 4");
  platform::simulate_key(*ro.get(), platform::vk::kPrior);
  EXPECT_EQ(report.Current_Page, 2);
  auto* bar = dynamic_cast<O_ROForm_ToolBar*>(ro->Panel());
  ASSERT_NE(bar, nullptr);
  struct Go {
    const char* typed;
    int page;
  };
  for (const Go& go : {Go{"2", 1}, Go{"9", 1}, Go{"0", 1}, Go{"x", 1}, Go{"4", 3}}) {
    bar->go_page_Edit()->Edit_Ctrl()->set_focus();
    bar->go_page_Edit()->Edit_Ctrl()->set_text("");
    platform::simulate_typing(*ro.get(), go.typed);
    EXPECT_EQ(report.Current_Page, go.page) << go.typed;
  }
  // Searching starts on the current page (the last): an earlier account is not found there.
  bar->Search_Edit()->Edit_Ctrl()->set_focus();
  platform::simulate_typing(*ro.get(), "Suppliers");
  EXPECT_EQ(report.Current_Page, 3);
  platform::simulate_click(*bar->Button("SYS_BTN_FIRST"));
  bar->Search_Edit()->Edit_Ctrl()->set_text("");
  platform::simulate_typing(*ro.get(), "Capital");
  EXPECT_EQ(report.Current_Page, 2);
  // What was found is selected (the view paints its frame) and the search button goes on after it:
  // pressed twice it finds the next page's name, then the one after.
  O_Element* found = report.Selected_Element();
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->Get_Value_Text(), "Capital");
  ASSERT_NE(ro->View(), nullptr);
  EXPECT_EQ(ro->View()->Selected_Element(), found);
  // The selection follows a page change to the row at the same top, in the same column: Page Up
  // selects the previous page's name, the first page's button the first one's.
  const int top = found->Row_Info != nullptr ? found->Row_Info->Row_Top : -1;
  std::vector<std::string> followed;
  const auto follow = [&] {
    const O_Element* now = report.Selected_Element();
    followed.push_back(std::to_string(report.Current_Page) + ":" + (now != nullptr ? now->Get_Value_Text() : "(none)") +
                       (now != nullptr && now->Row_Info != nullptr && now->Row_Info->Row_Top == top ? "@same top" : ""));
  };
  platform::simulate_key(*ro.get(), platform::vk::kPrior);
  follow();
  platform::simulate_click(*bar->Button("SYS_BTN_FIRST"));
  follow();
  EXPECT_EQ(followed, (std::vector<std::string>{"1:Suppliers@same top", "0:Bank@same top"}));
  bar->Search_Edit()->Edit_Ctrl()->set_text("");
  platform::simulate_typing(*ro.get(), "Name");  // every page's caption
  EXPECT_EQ(report.Current_Page, 0);
  std::vector<int> pages;
  for (int press = 0; press < 2; ++press) {
    platform::simulate_click(*bar->Search_Edit()->Search_Button());
    pages.push_back(report.Current_Page);
    ASSERT_NE(report.Selected_Element(), nullptr);
    EXPECT_THAT(report.Selected_Element()->Get_Exported_Text(), ::testing::StartsWith("Name : "));
  }
  EXPECT_EQ(pages, (std::vector<int>{1, 2}));
}

// A stored layout is shared by every user of the company: "Save" over it is for its creator or an
// administrator; another user's save is refused and leaves it as it was.
TEST_P(Report_Forms_Test, SavingOverASharedLayoutIsForItsCreatorOrAnAdministrator) {
  TQ_TEST& q = Open_Criteria("10-001");
  ro = q.ROForm();
  ASSERT_NE(ro.get(), nullptr);
  const std::string creator = get_session_user_id(session_id());
  const T_User_Type kept_type = Current_User().Local_User_Type;
  Current_User().Local_User_Type = T_User_Type::utNORMAL_USER;
  // The creator's layout, stored under its caption.
  TRep_Config& config = ro->Rep_Config_Class();
  config.Set("REP_ACAPTION", "Mine");
  config.Set("REP_LCAPTION", "Mine");
  config.Set("REP_FORM_NAME", "R_TEST");
  ASSERT_EQ(config.Save2Disk(), 0);
  const std::string id = Trim_Text(config.Get("REP_ID"));
  ASSERT_FALSE(id.empty());
  const auto stored_caption = [&] {
    O_Query read;
    read.SQL = {"select A.REP_LCAPTION as CAP from &S_REP_CONFIG_HEADER_TBL A where A.REP_ID = :THIS_ID"};
    O_Flds key;
    key.Add_Text_Fld("THIS_ID", id);
    read.Query_Flds(&key);
    EXPECT_EQ(read.Open_Query(session_id()), 0);
    return read.AsText_trim("CAP");
  };
  struct Turn {
    const char* user;
    T_User_Type type;
    const char* caption;
    T_Logic saved;
  };
  for (const Turn& t : {Turn{"OTHER", T_User_Type::utNORMAL_USER, "Other's", LOGIC_FALSE},
                        Turn{creator.c_str(), T_User_Type::utNORMAL_USER, "Creator's", LOGIC_TRUE},
                        Turn{"CHIEF", T_User_Type::utADMIN_USER, "Chief's", LOGIC_TRUE}}) {
    set_session_user_id(session_id(), t.user);
    Current_User().Local_User_Type = t.type;
    config.Set("REP_LCAPTION", t.caption);
    EXPECT_EQ(ro->Save_Rep_Config(), t.saved) << t.user;
    EXPECT_EQ(stored_caption(), t.saved == LOGIC_TRUE ? std::string(t.caption) : "Mine") << t.user;
  }
  // The class keeps the rule itself, whatever road calls it: another user's save and delete are
  // refused and the layout stays; its creator may delete it.
  set_session_user_id(session_id(), "OTHER");
  Current_User().Local_User_Type = T_User_Type::utNORMAL_USER;
  config.Set("REP_LCAPTION", "Taken over");
  EXPECT_EQ(config.Save2Disk(), TRep_Config::NO_RIGHT_TO_STORED_CONFIG);
  EXPECT_EQ(config.Del_From_Disk(), TRep_Config::NO_RIGHT_TO_STORED_CONFIG);
  EXPECT_EQ(stored_caption(), "Chief's");
  auto fresh = O_Abs_Class::create_session_class<TRep_Config>(nullptr, session_id(), "GL");
  ASSERT_EQ(fresh->Load_By_Id(id), LOGIC_TRUE);
  EXPECT_EQ(fresh->Del_From_Disk(), TRep_Config::NO_RIGHT_TO_STORED_CONFIG);
  set_session_user_id(session_id(), creator);
  EXPECT_EQ(fresh->Del_From_Disk(), 0);
  O_Flds key, row;
  key.Add_Text_Fld("THIS_ID", id);
  EXPECT_EQ(Open_Sql_Rec(session_id(), {"select A.REP_ID as REP_ID from &S_REP_CONFIG_HEADER_TBL A where A.REP_ID = :THIS_ID"},
                         &key, &row),
            DATA_NOT_EXIST);
  Current_User().Local_User_Type = kept_type;
}

// The criteria form's configuration entries: a layout saved as new under its caption, another as the
// company's default; Load offers the other one and applies it, Load Default puts the default back,
// and deleting is for administrators, after which the default applies again.
TEST_P(Report_Forms_Test, ConfigurationsFromTheCriteriaFormsMenu) {
  test_print::Dialogs_Scope dialogs;
  platform::ScriptedModalHost& modal = dialogs.modal;
  std::vector<std::string>& messages = dialogs.messages;
  modal.on_form("*", [](platform::Form& form) {
    if (auto* caption = dynamic_cast<TRep_Config_Caption*>(&form)) {
      caption->Rep_Config_Caption_Ctrl->set_text("Without names");
      caption->Accept_Btn->click();
    } else if (auto* chooser = dynamic_cast<TChoose_Rep_Config*>(&form)) {
      chooser->OK_BtnClick();
    }
    return platform::mrOk;
  });
  const T_User_Type kept_type = Current_User().Local_User_Type;
  Current_User().Local_User_Type = T_User_Type::utADMIN_USER;
  TQ_TEST& q = Open_Criteria("40-001");
  platform::simulate_key(q, platform::vk::f(4));
  ro = q.ROForm();
  ASSERT_NE(ro.get(), nullptr);
  O_CustomReport& report = ro->Get_Report();
  O_Rep_Custom_Item* name = report.PagehCtrl()->get_rep_item("ACC_NAME");
  ASSERT_NE(name, nullptr);
  const auto menu = [&](const char* id) {
    o_form_popup_item* item = q.APopupMenu() ? q.APopupMenu()->Get_Menu_By_Name(id) : nullptr;
    ASSERT_NE(item, nullptr) << id;
    item->click();
  };
  const auto shows_name = [&] {
    const auto texts = Latin_Texts(*report.Pages.Get_Item(0));
    return std::find(texts.begin(), texts.end(), "Sales") != texts.end();
  };
  ASSERT_TRUE(shows_name());
  const auto stored = [&] {
    O_Query read;
    read.SQL = {"select count(*) as N from &S_REP_CONFIG_HEADER_TBL A where A.REP_FORM_NAME = 'R_TEST'"};
    EXPECT_EQ(read.Open_Query(session_id()), 0);
    return read.AsInt("N");
  };

  name->Hide_Item();
  menu("SAVE_NEW");
  EXPECT_EQ(stored(), 1);
  {
    // Stored under the caption the user typed, which the list to load from shows.
    O_Query read;
    read.SQL = {"select A.REP_LCAPTION as CAPTION from &S_REP_CONFIG_HEADER_TBL A where A.REP_FORM_NAME = 'R_TEST'"};
    ASSERT_EQ(read.Open_Query(session_id()), 0);
    EXPECT_EQ(read.AsText_trim("CAPTION"), "Without names");
  }
  name->Show_Item();
  menu("CLEAR_REP_DEF");
  menu("SAVE_DEFAULTS");
  EXPECT_EQ(stored(), 2);

  menu("LOAD");
  EXPECT_EQ(name->Item_Mode(), T_Rep_Item_Mode::imHidden);
  EXPECT_FALSE(shows_name());
  menu("LOAD_DEFAULT");
  EXPECT_TRUE(shows_name());

  // Deleting the loaded layout: refused to a user who is no administrator.
  menu("LOAD");
  EXPECT_FALSE(shows_name());
  Current_User().Local_User_Type = T_User_Type::utNORMAL_USER;
  menu("DELETE_REP_DEF");
  EXPECT_EQ(stored(), 2);
  ASSERT_FALSE(messages.empty());
  EXPECT_THAT(messages.back(), ::testing::HasSubstr("User Has No Permission"));
  menu("SAVE_DEFAULTS");
  EXPECT_EQ(stored(), 2);
  Current_User().Local_User_Type = T_User_Type::utADMIN_USER;
  menu("DELETE_REP_DEF");
  EXPECT_EQ(stored(), 1);
  EXPECT_TRUE(shows_name());

  Current_User().Local_User_Type = kept_type;
}

// The right button on a shown element opens the view's menu: "Delete Item" hides the element's item
// (and records it in the layout); the layout entries for administrators are not offered to other
// users; a form with its popup menus off shows none.
TEST_P(Report_Forms_Test, TheViewsMenuHidesTheItemUnderThePointer) {
  test_print::Dialogs_Scope dialogs;
  platform::ScriptedModalHost& modal = dialogs.modal;
  const T_User_Type kept_type = Current_User().Local_User_Type;
  Current_User().Local_User_Type = T_User_Type::utNORMAL_USER;
  TQ_TEST& q = Open_Criteria("40-001");
  platform::simulate_key(q, platform::vk::f(4));
  ro = q.ROForm();
  ASSERT_NE(ro.get(), nullptr);
  O_CustomReport& report = ro->Get_Report();
  O_DrawReport* view = ro->View();
  ASSERT_NE(view, nullptr);
  const auto name_element = [&]() -> const O_Element* {
    const O_Rep_Page& page = *report.Pages.Get_Item(0);
    for (int i = 0; i < page.Element_Count(); ++i)
      if (page.Get_Element(i)->Latin_Value().AsText() == "Sales") return page.Get_Element(i);
    return nullptr;
  };
  const O_Element* e = name_element();
  ASSERT_NE(e, nullptr);
  const platform::Rect r = e->AdjustedRect(view->HScroll(), view->VScroll());
  modal.choose_menu_item("_REP_DEL_ITEM");
  platform::simulate_right_click(*view, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  EXPECT_EQ(name_element(), nullptr);
  O_Rep_Custom_Item* name = report.PagehCtrl()->get_rep_item("ACC_NAME");
  EXPECT_EQ(name->Item_Mode(), T_Rep_Item_Mode::imHidden);
  const int row = ro->Rep_Config_Class().Get_Item_Row("ACC_NAME");
  ASSERT_GE(row, 0);
  EXPECT_EQ(ro->Rep_Config_Class().Row_Get(row, "ITEM_MODE"), "H");

  platform::PopupMenu* menu = view->Popup_Menu();
  ASSERT_NE(menu, nullptr);
  EXPECT_NE(menu->find_item("_REP_LOAD_NORMAL"), nullptr);
  for (const char* admin_only : {"_REP_SAVE_NEW", "_REP_SAVE_DEF", "_REP_DELETE", "_REP_RESTORE"})
    EXPECT_EQ(menu->find_item(admin_only), nullptr) << admin_only;
  Current_User().Local_User_Type = T_User_Type::utADMIN_USER;
  menu = view->Popup_Menu();
  EXPECT_NE(menu->find_item("_REP_RESTORE"), nullptr);
  // Restore: the item shows again.
  modal.choose_menu_item("_REP_RESTORE");
  platform::simulate_right_click(*view, 5, 5);
  EXPECT_NE(name_element(), nullptr);
  ro->no_popup_menu(true);
  EXPECT_EQ(view->Popup_Menu(), nullptr);

  Current_User().Local_User_Type = kept_type;
}

// The report form's PDF button writes through the reporting service the module start installs: a
// Latin report as a text PDF, an Arabic one as page pictures; both are sound files a reader renders.
TEST_P(Report_Forms_Test, ThePdfOfTheShownReportIsTextInBothLanguages) {
  const T_Report_Output_Service* service = Report_Output_Service();
  ASSERT_NE(service, nullptr);
  ASSERT_TRUE(service->Write_PDF && service->Has_Report);
  TQ_TEST& q = Open_Criteria("30-001");
  ro = q.ROForm();
  ASSERT_NE(ro.get(), nullptr);
  const auto report_width = [&] { return ro->Get_Report().NetReportWidth(); };
  EXPECT_EQ(service->Has_Report(*ro.get()), LOGIC_FALSE);  // nothing generated yet
  for (const T_Language language : {T_Language::LATIN, T_Language::ARABIC}) {
    q.Language(language);
    platform::simulate_key(q, platform::vk::f(4));
    ASSERT_EQ(service->Has_Report(*ro.get()), LOGIC_TRUE);
    const std::string name = std::string(language == T_Language::LATIN ? "latin" : "arabic") + "_report_" +
                             (maria() ? "mariadb" : "sqlite");
    const std::string pdf = zyl::testing::Test_Output_Folder() + "/" + name + ".pdf";
    std::remove(pdf.c_str());
    ASSERT_EQ(service->Write_PDF(*ro.get(), pdf), pdf);
    EXPECT_EQ(std::system(("qpdf --check '" + pdf + "' > /dev/null").c_str()), 0) << pdf;
    EXPECT_EQ(std::system(("pdftoppm -r 30 -png '" + pdf + "' '" + zyl::testing::Test_Output_Folder() + "/" + name +
                           "' 2> /dev/null").c_str()),
              0);
    // Text in either language (the Arabic report's PDF was page pictures, with no text at all).
    const std::string text = test_reports::Pdf_Text(pdf);
    EXPECT_THAT(text, ::testing::HasSubstr("Capital"));
    EXPECT_THAT(text, ::testing::HasSubstr("Sales"));
    if (language == T_Language::ARABIC) {
      // On the screen the Arabic report opens scrolled to its reading edge, the right.
      EXPECT_EQ(ro->View()->HScroll(), std::max(0, report_width() - ro->View()->client_width()));
      EXPECT_EQ(ro->Status_Text(), "صفحة رقم : 1 من 2");
      Save_Png(*ro.get(), "report_screen_view_arabic");
    }
  }
}

// A layout file in the data folder gives the report its query (the criterion still a bound
// parameter) and a footer text; a layout name outside the data folder, or a statement that writes,
// changes nothing.
TEST_P(Report_Forms_Test, ALayoutFileBuildsTheReportWithinTheDataFolderAndReadOnlyStatements) {
  TQ_TEST& q = Open_Criteria("10-002");
  ro = q.ROForm();
  ASSERT_NE(ro.get(), nullptr);
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(get_session_path(session_id())) / "INI";
  fs::create_directories(folder);
  const auto write = [&](const std::string& file, const std::string& text) {
    std::ofstream(folder / file) << text;
  };
  write("R_TEST_GOOD.FRM",
        "[MAIN]\nSQL=select A.ACC_ID as ACC_ID, A.ANAME as ANAME from &ZT_ACC_TBL A\n"
        "SQL2=where A.ACC_ID = :ACC_FROM\n"
        "[REP_FOOTER]\nHEIGHT=60\n"
        "[END_TEXT]\nITEM_PARENT=REP_FOOTER\nITEM_TYPE=TEXT\nTOP=10\nWIDTH=200\nACAPTION=نهاية\nLCAPTION=End\n");
  write("R_TEST_BAD.FRM",
        "[MAIN]\nSQL=select A.ACC_ID as ACC_ID, A.ANAME as ANAME from &ZT_ACC_TBL A; delete from &ZT_ACC_TBL\n");
  // The same good layout beside the data folder, and by its absolute name: both refused.
  const fs::path outside = fs::path(get_session_path(session_id())).parent_path().parent_path() / "R_TEST_OUT.FRM";
  fs::copy_file(folder / "R_TEST_GOOD.FRM", outside, fs::copy_options::overwrite_existing);
  for (const std::string& refused : {std::string("../R_TEST_OUT.FRM"), std::string("INI/../../R_TEST_OUT.FRM"),
                                     (folder / "R_TEST_GOOD.FRM").string()})
    EXPECT_EQ(Load_Rep_Layout_From_Ini(refused, *ro.get()), LOGIC_FALSE) << refused;
  fs::remove(outside);

  // The writing statement is refused: the report keeps its own query, from the criterion on.
  ASSERT_EQ(Load_Rep_Layout_From_Ini("INI/R_TEST_BAD.FRM", *ro.get()), LOGIC_TRUE);
  platform::simulate_key(q, platform::vk::f(4));
  EXPECT_EQ(ro->Get_Report().PageCount(), 4);

  ASSERT_EQ(Load_Rep_Layout_From_Ini("INI/R_TEST_GOOD.FRM", *ro.get()), LOGIC_TRUE);
  platform::simulate_key(q, platform::vk::f(4));
  O_CustomReport& report = ro->Get_Report();
  ASSERT_EQ(report.PageCount(), 1);
  EXPECT_THAT(Latin_Texts(*report.Pages.Get_Item(0)), ::testing::Contains("Bank"));
  EXPECT_THAT(Latin_Texts(*report.Pages.Get_Item(0)), ::testing::Contains("End"));
  ASSERT_NE(report.PageFCtrl(), nullptr);
  EXPECT_EQ(report.PageFCtrl()->Height, 60);
  // Every account is still there.
  O_Query count;
  count.SQL = {"select count(*) as N from &ZT_ACC_TBL A"};
  ASSERT_EQ(count.Open_Query(session_id()), 0);
  EXPECT_EQ(count.AsInt("N"), 5);
}

// A layout's table section makes a table on the report with its own read-only statement (the
// criterion bound) and its columns; a table whose statement writes gets none, and a column whose
// table is missing is skipped.
TEST_P(Report_Forms_Test, ALayoutTableListsItsOwnReadOnlyStatement) {
  TQ_TEST& q = Open_Criteria("40-001");
  ro = q.ROForm();
  ASSERT_NE(ro.get(), nullptr);
  Write_Layout("R_TEST_TABLE.FRM",
      "[CODES]\nSEC_TYPE=REP_TABLE\nHEADER_HEIGHT=20\n"
         "SQL_TABLE=select A.ACC_ID as ACC_ID from &ZT_ACC_TBL A\n"
         "SQL_TABLE2=where A.ACC_ID <= :ACC_FROM order by A.ACC_ID\n"
         "SQL_ROW=select A.ANAME from &ZT_ACC_TBL A\n"
         "[CODE_COL]\nITEM_PARENT=REP_TABLE\nTABLE_NAME=CODES\nITEM_TYPE=TEXT\nFLD_NAME=ACC_ID\nWIDTH=120\n"
         "ACAPTION=الرقم\nLCAPTION=Code\n"
         "[WRITER]\nSEC_TYPE=REP_TABLE\nSQL_TABLE=delete from &ZT_ACC_TBL\n"
         "[LOST_COL]\nITEM_PARENT=NO_SUCH_TABLE\nITEM_TYPE=TEXT\nFLD_NAME=ACC_ID\n");
  ASSERT_EQ(Load_Rep_Layout_From_Ini("INI/R_TEST_TABLE.FRM", *ro.get()), LOGIC_TRUE);
  O_CustomReport& report = ro->Get_Report();
  o_rep_table_abs* codes = nullptr;
  o_rep_table_abs* writer = nullptr;
  for (int b = 0; b < report.Band_Count(); ++b)
    if (auto* t = dynamic_cast<o_rep_table_abs*>(report.Get_Band(b))) (t->Name == "CODES" ? codes : writer) = t;
  ASSERT_NE(codes, nullptr);
  ASSERT_NE(writer, nullptr);
  EXPECT_EQ(writer->Query, nullptr);
  ASSERT_EQ(codes->Column_Count(), 1);
  EXPECT_EQ(codes->Header_Height_Value, 20);
  platform::simulate_key(q, platform::vk::f(4));
  ASSERT_EQ(report.PageCount(), 1);
  const auto texts = Latin_Texts(*report.Pages.Get_Item(0));
  EXPECT_THAT(texts, ::testing::Contains("Code"));
  // Every account up to the criterion, in code order.
  std::vector<std::string> codes_listed;
  for (const std::string& t : texts)
    if (t.size() == 6 && t[2] == '-') codes_listed.push_back(t);
  EXPECT_THAT(codes_listed, ::testing::ElementsAre("10-001", "10-002", "20-001", "30-001", "40-001"));
  O_Query count;
  count.SQL = {"select count(*) as N from &ZT_ACC_TBL A"};
  ASSERT_EQ(count.Open_Query(session_id()), 0);
  EXPECT_EQ(count.AsInt("N"), 5);
}

// A layout's statements are held as every statement from a file: the users' table (its names and
// password hashes) is never read into the report, and a statement sending rows INTO a file is none.
TEST_P(Report_Forms_Test, ALayoutTableNeverReadsTheUsersNorWritesAFile) {
  O_Flds user;
  user.Add_Text_Fld("OBJ_TYPE", "U");
  user.Add_Text_Fld("USER_ID", "SPY-77");
  user.Add_Text_Fld("USER_WORD", "HASH-OF-SPY-77");
  ASSERT_EQ(Add_Rec(session_id(), "00", "S_USER_TBL", user), 0);
  TQ_TEST& q = Open_Criteria("40-001");
  ro = q.ROForm();
  ASSERT_NE(ro.get(), nullptr);
  const std::string out = zyl::testing::Test_Output_Folder() + "/layout_into_" + (maria() ? "maria" : "sqlite") + ".txt";
  std::filesystem::remove(out);
  Write_Layout("R_TEST_USERS.FRM",
      "[USERS]\nSEC_TYPE=REP_TABLE\nHEADER_HEIGHT=20\n"
         "SQL_TABLE=select A.USER_ID as ACC_ID, A.USER_WORD as ANAME from &S_USER_TBL A\n"
         "[USER_COL]\nITEM_PARENT=REP_TABLE\nTABLE_NAME=USERS\nITEM_TYPE=TEXT\nFLD_NAME=ACC_ID\nWIDTH=120\n"
         "LCAPTION=User\n"
         "[WORD_COL]\nITEM_PARENT=REP_TABLE\nTABLE_NAME=USERS\nITEM_TYPE=TEXT\nFLD_NAME=ANAME\nWIDTH=200\n"
         "LCAPTION=Word\n"
         "[INTO]\nSEC_TYPE=REP_TABLE\nSQL_TABLE=select A.ACC_ID as ACC_ID from &ZT_ACC_TBL A into outfile '" + out + "'\n");
  ASSERT_EQ(Load_Rep_Layout_From_Ini("INI/R_TEST_USERS.FRM", *ro.get()), LOGIC_TRUE);
  O_CustomReport& report = ro->Get_Report();
  for (int b = 0; b < report.Band_Count(); ++b)
    if (auto* t = dynamic_cast<o_rep_table_abs*>(report.Get_Band(b)); t && t->Name == "INTO") EXPECT_EQ(t->Query, nullptr);
  platform::simulate_key(q, platform::vk::f(4));
  for (int p = 0; p < report.PageCount(); ++p)
    for (const std::string& t : Latin_Texts(*report.Pages.Get_Item(p))) {
      EXPECT_EQ(t.find("SPY-77"), std::string::npos) << t;
      EXPECT_EQ(t.find("HASH-OF"), std::string::npos) << t;
    }
  EXPECT_FALSE(std::filesystem::exists(out));
}

// Ctrl+Shift+F10 on a report output form lists the report: the page header's items, each table with
// its SQL (shown by its line's button), its columns with their order and field, and the element count;
// the value column is hidden.
TEST_P(Report_Forms_Test, CtrlShiftF10OnTheReportListsItsItemsAndTablesWithTheirSql) {
  test_print::Dialogs_Scope dialogs;
  TQ_TEST& q = Open_Criteria("40-001");
  ro = q.ROForm();
  ASSERT_NE(ro.get(), nullptr);
  Write_Layout("R_TEST_INSPECT.FRM",
      "[CODES]\nSEC_TYPE=REP_TABLE\nHEADER_HEIGHT=20\n"
         "SQL_TABLE=select A.ACC_ID as ACC_ID from &ZT_ACC_TBL A\n"
         "[CODE_COL]\nITEM_PARENT=REP_TABLE\nTABLE_NAME=CODES\nITEM_TYPE=TEXT\nFLD_NAME=ACC_ID\nWIDTH=120\n"
         "ACAPTION=الرقم\nLCAPTION=Code\n");
  ASSERT_EQ(Load_Rep_Layout_From_Ini("INI/R_TEST_INSPECT.FRM", *ro.get()), LOGIC_TRUE);
  platform::simulate_key(q, platform::vk::f(4));
  ASSERT_GT(ro->Get_Report().PageCount(), 0);
  std::string sql_shown;
  dialogs.modal.on_form("Show_Rep_Table_Query", [&](platform::Form& form) {
    if (auto* w = dynamic_cast<TShow_Rep_Table_Query*>(&form)) sql_shown = w->Query_Memo->text();
    return platform::mrOk;
  });
  bool ran = false;
  auto look = [&](Tfrm_Ctrl* inspector) {
    ASSERT_NE(inspector, nullptr);
    O_Grid& g = *inspector->Ctrls_Grid();
    EXPECT_EQ(Is_Visible_Mode_Logic(g.get_column_by_id("CTRL_DATA")->Ctrl_Mode()), LOGIC_FALSE);
    EXPECT_EQ(inspector->Count_Label()->text(), std::to_string(ro->Get_Report().Element_Count()));
    const int table = inspector->Line_Of("CODES");
    ASSERT_GT(table, 0);
    EXPECT_EQ(Upper_Text(Trim_Text(g.astext("CLASS_NAME", table))).rfind("REP_TABLE", 0), 0u);
    EXPECT_NE(g.astext("QUERY_COL", table).find("from &ZT_ACC_TBL A"), std::string::npos);
    const int column = inspector->Line_Of("CODE_COL");
    ASSERT_GT(column, table);
    EXPECT_EQ(g.get_column_by_id("CTRL_CAPTION")->Get_LText(column), "Code");
    EXPECT_EQ(Trim_Text(g.astext("CTRL_FLD_NAME", column)), "ACC_ID");
    EXPECT_FALSE(Trim_Text(g.astext("ORDER", column)).empty());
    EXPECT_GT(table, 1) << "the page header's items come first";
    // The query button: the table's SQL; nothing on a column's line.
    T_Logic ok = LOGIC_TRUE;
    O_Column* button = g.get_column_by_id("TABLE_QUERY_BTN");
    button->On_PreValid(*button, table, ok);
    EXPECT_EQ(ok, LOGIC_TRUE);
    inspector->Show_Table_Query(column);
    EXPECT_EQ(sql_shown, "");
    inspector->Show_Table_Query(table);
    EXPECT_NE(sql_shown.find("select A.ACC_ID"), std::string::npos) << sql_shown;
    Save_Png(*inspector, "report_inspector");
  };
  dialogs.modal.on_form("frm_Ctrl", [&](platform::Form& form) {
    ran = true;
    look(dynamic_cast<Tfrm_Ctrl*>(&form));
    return platform::mrOk;
  });
  platform::simulate_key(*ro.get(), platform::vk::f(10), platform::Shift::ssCtrl | platform::Shift::ssShift);
  EXPECT_TRUE(ran);
}

// A report form that fills what its layout file makes through the layout hooks, as user-defined
// report forms do.
class TR_HOOKS : public TR_TEST {
 public:
  explicit TR_HOOKS(platform::Component* owner) : TR_TEST(owner) { Form_Prop()->Id("R_HOOKS"); }
  void add_ctrl_fld_name_data(std::string_view col_id, std::string_view ctrl_name) override {
    ctrl_columns.emplace_back(col_id, ctrl_name);
  }
  void user_item_latin_Value_Event(O_Rep_Custom_Item&, O_Value& value) override {
    value.AsText("Hooked " + value.AsText());
  }
  void user_befor_print_Row(T_Logic& result) override {
    ++rows_asked;
    if (rows_asked % 2 == 0) result = LOGIC_FALSE;  // every second row is left out
  }
  void user_col_latin_Value_Event(O_Rep_Column& column, O_Value& value, int) override {
    // The column named after the criteria control shows the control's text.
    for (const auto& [col, ctrl] : ctrl_columns)
      if (col == column.Name) value.AsText("from " + Get_Control_astext(ctrl));
  }
  std::vector<std::pair<std::string, std::string>> ctrl_columns;
  int rows_asked = 0;
};

// What a layout file makes is bound to the report form's hooks: its table asks before each row and
// takes the criteria as its parameters, its items and columns take their values through the hooks,
// and a column named after a criteria control is announced and reads no field.
TEST_P(Report_Forms_Test, WhatALayoutFileMakesIsBoundToTheFormsHooks) {
  Register_Form_Class("R_HOOKS", [](platform::Component* o) { return new TR_HOOKS(o); });
  struct Unregister {
    ~Unregister() { Unregister_Form_Class("R_HOOKS"); }
  } unregister;
  TQ_TEST& q = Open_Criteria("30-001");
  q.Fire_Selected_Report("R_HOOKS");
  auto* hooks = dynamic_cast<TR_HOOKS*>(q.ROForm());
  ASSERT_NE(hooks, nullptr);
  ro = hooks;
  const std::string layout = Write_Layout(
      "R_HOOKS_LAYOUT.FRM",
      "[REP_FOOTER]\nHEIGHT=40\n"
         "[NOTE]\nITEM_PARENT=REP_FOOTER\nITEM_TYPE=TEXT\nWIDTH=200\nACAPTION=ملاحظة\nLCAPTION=note\n"
         "[CODES]\nSEC_TYPE=REP_TABLE\nSQL_TABLE=select A.ACC_ID as ACC_ID from &ZT_ACC_TBL A\n"
         "SQL_TABLE2=where A.ACC_ID >= :ACC_FROM order by A.ACC_ID\n"
         "[CODE_COL]\nITEM_PARENT=CODES\nITEM_TYPE=TEXT\nFLD_NAME=ACC_ID\nWIDTH=100\nLCAPTION=Code\n"
         "[ASKED_COL]\nITEM_PARENT=CODES\nITEM_TYPE=TEXT\nFLD_NAME=ACC_FROM\nWIDTH=150\nLCAPTION=Asked\n");
  ASSERT_EQ(Load_Rep_Layout_From_Ini(layout, *hooks), LOGIC_TRUE);
  EXPECT_THAT(hooks->ctrl_columns, ::testing::ElementsAre(std::pair<std::string, std::string>{"ASKED_COL", "ACC_FROM"}));
  platform::simulate_key(q, platform::vk::f(4));
  O_CustomReport& report = hooks->Get_Report();
  ASSERT_GT(report.PageCount(), 0);
  std::vector<std::string> texts;
  for (int p = 0; p < report.PageCount(); ++p)
    for (const std::string& t : Latin_Texts(*report.Pages.Get_Item(p))) texts.push_back(t);
  // From the criterion on (30-001, 40-001; the table prints on both pages), every second row
  // dropped by the hook.
  EXPECT_THAT(texts, ::testing::Contains("30-001"));
  EXPECT_THAT(texts, ::testing::Not(::testing::Contains("40-001")));
  EXPECT_GE(hooks->rows_asked, 2);
  EXPECT_THAT(texts, ::testing::Contains("from 30-001"));
  EXPECT_THAT(texts, ::testing::Contains("Hooked note"));
}


// A criteria form whose contents a user keeps: the first account (typed), a note in both languages,
// a switch and a list of accounts; it fires the same report as Q_TEST.
class TQ_KEPT : public O_RQForm {
 public:
  explicit TQ_KEPT(platform::Component* owner) : O_RQForm(owner) {
    static const T_Form_Decl decl{.Id = "Q_KEPT",
                                  .ACaption = "تقرير الحسابات",
                                  .LCaption = "Accounts Report",
                                  .Width = 400,
                                  .Columns = 1,
                                  .Caption_Width = 110,
                                  .Ctrls = {{.Id = "ACC_FROM", .Dict_Fld = "ACC_FROM", .ACaption = "من حساب",
                                             .LCaption = "From Account"},
                                            {.Id = "NOTE", .Dict_Fld = "NOTE", .ACaption = "ملاحظة", .LCaption = "Note"},
                                            {.Id = "ONLY_OPEN", .Kind = T_Decl_Kind::dkCheck, .Dict_Fld = "ONLY_OPEN",
                                             .ACaption = "المفتوحة فقط", .LCaption = "Open only"}}};
    auto* prop = new O_RQFrmProp(this);
    prop->Id("Q_KEPT");
    prop->ROForm_Id("R_TEST");
    Build_Form_Decl(*this, decl, O_Custom_Bar::kHeight);
    list = new O_ListBox(this);
    list->set_name("ACC_LIST");
    list->ID("ACC_LIST");
    list->set_parent(this);
    list->set_bounds(10, 150, 200, 60);
    Register_Controls();
    dynamic_cast<O_Control*>(Get_Control("NOTE"))->Single_Value(LOGIC_FALSE);
  }
  O_ListBox* list = nullptr;
};

// Save Form Content keeps what the user typed under a caption of the company; Load Form Content brings
// it back (the one set at once, else the one chosen), in either language, and F4 then reports from
// the loaded criterion; saving under the same caption replaces the set, a refused save leaves it as
// it was, and Remove Saved Form Content deletes the chosen set with its list's rows.
TEST_P(Report_Forms_Test, SavedFormContentsComeBackThroughTheCriteriaFormsMenu) {
  Register_Form_Class("Q_KEPT", [](platform::Component* o) { return new TQ_KEPT(o); });
  test_print::Dialogs_Scope dialogs;
  platform::ScriptedModalHost& modal = dialogs.modal;
  std::string caption;  // what the user types into the caption dialog; empty: Cancel
  modal.on_form("TRep_Config_Caption", [&](platform::Form& f) {
    auto& dialog = dynamic_cast<TRep_Config_Caption&>(f);
    EXPECT_EQ(dialog.Rep_Config_Caption_Ctrl->max_length(), 20);
    if (caption.empty()) {
      platform::simulate_click(*dialog.Cancel_Btn);
    } else {
      dialog.Rep_Config_Caption_Ctrl->set_text(caption);
      platform::simulate_click(*dialog.Accept_Btn);
    }
    return f.modal_result();
  });
  std::vector<std::string> offered;
  std::string pick;  // the saved set the chooser takes
  modal.on_form("CHOOSE_REP_CONFIG", [&](platform::Form& f) {
    auto& chooser = dynamic_cast<TChoose_Save_ID&>(f);
    offered = chooser.Items_List()->Items_Buffer_Latin();
    const auto at = std::find(offered.begin(), offered.end(), pick);
    EXPECT_NE(at, offered.end()) << pick;
    chooser.Items_List()->Selected_Item(static_cast<int>(at - offered.begin()));
    platform::simulate_click(*chooser.OK_Btn());
    return f.modal_result();
  });

  platform::ComponentRef<TQ_KEPT> kept(dynamic_cast<TQ_KEPT*>(Create_Form_By_Id("Q_KEPT")));
  ASSERT_NE(kept.get(), nullptr);
  TQ_KEPT& q = *kept.get();
  q.session_id(session_id());
  q.form_data().owner_module_id = "GL";
  q.set_full_permission();
  q.Language(T_Language::LATIN);
  q.Open_Started_Form(LOGIC_FALSE);
  auto* from = dynamic_cast<O_Control*>(q.Get_Control("ACC_FROM"));
  auto* note = dynamic_cast<O_Control*>(q.Get_Control("NOTE"));
  auto* only_open = dynamic_cast<O_Control*>(q.Get_Control("ONLY_OPEN"));
  auto* check = dynamic_cast<O_CHECKBOX*>(only_open);
  ASSERT_TRUE(from && note && check);
  const auto menu = [&](const char* id) {
    modal.choose_menu_item(id);
    platform::simulate_right_click(q, 5, q.client_height() - 5);
  };
  const auto fill = [&](const std::string& account, const std::string& anote, const std::string& lnote, bool tick,
                        const std::vector<std::pair<std::string, std::string>>& items) {
    ASSERT_TRUE(q.Go_TO_Control(*from));
    platform::simulate_key(q, platform::vk::kHome);
    platform::simulate_key(q, platform::vk::kEnd, platform::Shift::ssShift);
    platform::simulate_typing(q, account);
    platform::simulate_key(q, platform::vk::kTab);
    note->AText(anote);
    note->LText(lnote);
    if ((only_open->AsLogic() == LOGIC_TRUE) != tick) platform::simulate_click(*check->Check(), 8, check->Check()->height() / 2);
    q.list->Clear_list();
    for (const auto& [name, code] : items) q.list->Add_raw_Item(name, name, code, code);
  };
  const auto rows = [&](const std::string& key, const std::string& extra = {}) {
    O_Query read;
    read.SQL = {"select A.GRID_NAME, A.ROW_NO, A.CTRL_NAME, A.CTRL_AVAL, A.CTRL_LVAL, A.REC_OWNER, A.REC_ORDER",
                "from &S_FORM_VALUES_TBL A where A.FORM_NAME = 'Q_KEPT' and A.KEY_VAL = '" + key + "'" + extra,
                "order by A.COMP_NO, A.GRID_NAME, A.ROW_NO, A.CTRL_NAME"};
    EXPECT_EQ(read.Open_Query(session_id()), 0);
    std::vector<std::string> out;
    for (; !read.Eof(); read.Next())
      out.push_back(Trim_Text(read.AsText("GRID_NAME")) + "|" + read.AsText("ROW_NO") + "|" +
                    read.AsText("CTRL_NAME") + "|" + read.AsText("CTRL_AVAL") + "|" + read.AsText("CTRL_LVAL") + "|" +
                    Trim_Text(read.AsText("REC_OWNER")) + Trim_Text(read.AsText("REC_ORDER")));
    return out;
  };
  const std::string comp = get_session_comp_id(session_id());

  // The first set, kept under "March" from the menu, in the company: one row per control in tab
  // order, the two-language note in both columns, two rows per list item.
  fill("30-001", "ملاحظة", "Note", true, {{"Capital", "30-001"}, {"Sales", "40-001"}});
  caption = "March";
  menu("SAVE_FORM_CONTENT");
  EXPECT_THAT(rows("March"), ::testing::ElementsAre("|0000|ACC_FROM|30-001|30-001|C0000", "|0000|NOTE|ملاحظة|Note|C0001",
                                                    "|0000|ONLY_OPEN|1|1|C0002", "ACC_LIST|0000|_BUFFER|30-001|30-001|",
                                                    "ACC_LIST|0000|_TEXT|Capital|Capital|",
                                                    "ACC_LIST|0001|_BUFFER|40-001|40-001|",
                                                    "ACC_LIST|0001|_TEXT|Sales|Sales|"));
  // Another company's set of the same caption is neither loaded nor deleted.
  O_Flds other;
  for (const auto& [name, value] : std::vector<std::pair<const char*, std::string>>{
           {"COMP_NO", "099"}, {"FORM_NAME", "Q_KEPT"}, {"KEY_VAL", "March"}, {"GRID_NAME", ""}, {"ROW_NO", "0000"},
           {"CTRL_NAME", "ACC_FROM"}, {"CTRL_AVAL", "10-001"}, {"CTRL_LVAL", "10-001"}, {"REC_OWNER", "C"},
           {"REC_ORDER", "0000"}})
    other.Add_Text_Fld(name, value);
  ASSERT_EQ(Add_Rec(session_id(), "GL", "S_FORM_VALUES_TBL", other), 0);
  ASSERT_NE(comp, "099");

  // Everything changed, the form switched to Arabic (Alt+L): the one saved set loads without a
  // chooser, both texts of the note unchanged, and F4 lists from the loaded account.
  fill("10-001", "", "", false, {});
  platform::simulate_key(q, 'L', platform::Shift::ssAlt);
  ASSERT_EQ(q.Language(), T_Language::ARABIC);
  menu("LOAD_FORM_CONTENT");
  EXPECT_TRUE(offered.empty());
  EXPECT_EQ(from->AsText(), "30-001");
  EXPECT_EQ(note->AText(), "ملاحظة");
  EXPECT_EQ(note->LText(), "Note");
  EXPECT_EQ(only_open->AsLogic(), LOGIC_TRUE);
  EXPECT_THAT(q.list->Items_Buffer_Latin(), ::testing::ElementsAre("30-001", "40-001"));
  EXPECT_THAT(q.list->Items_Latin(), ::testing::ElementsAre("Capital", "Sales"));
  platform::simulate_key(q, platform::vk::f(4));
  ro = q.ROForm();
  ASSERT_NE(ro.get(), nullptr);
  EXPECT_EQ(ro->Get_Report().PageCount(), 2);
  q.Language(T_Language::LATIN);

  // A second set: loading now asks which.
  fill("40-001", "", "April note", false, {{"Bank", "10-002"}});
  caption = "April";
  menu("SAVE_FORM_CONTENT");
  fill("10-001", "", "", true, {});
  pick = "April";
  menu("LOAD_FORM_CONTENT");
  EXPECT_THAT(offered, ::testing::ElementsAre("April", "March"));
  EXPECT_EQ(from->AsText(), "40-001");
  EXPECT_EQ(note->LText(), "April note");
  EXPECT_EQ(only_open->AsLogic(), LOGIC_FALSE);
  EXPECT_THAT(q.list->Items_Buffer_Latin(), ::testing::ElementsAre("10-002"));

  // Saved again under "March": the set is replaced, list rows included. A cancelled caption saves
  // nothing; a save the database refuses (a note longer than its column) leaves the set as it was.
  fill("20-001", "", "", false, {{"Suppliers", "20-001"}});
  caption = "March";
  menu("SAVE_FORM_CONTENT");
  const std::vector<std::string> march = rows("March", " and A.COMP_NO = '" + comp + "'");
  EXPECT_THAT(march, ::testing::ElementsAre("|0000|ACC_FROM|20-001|20-001|C0000", "|0000|NOTE|||C0001",
                                            "|0000|ONLY_OPEN|0|0|C0002", "ACC_LIST|0000|_BUFFER|20-001|20-001|",
                                            "ACC_LIST|0000|_TEXT|Suppliers|Suppliers|"));
  caption.clear();
  menu("SAVE_FORM_CONTENT");
  EXPECT_EQ(rows("March", " and A.COMP_NO = '" + comp + "'"), march);
  dialogs.messages.clear();
  note->LText(std::string(300, 'x'));
  caption = "March";
  menu("SAVE_FORM_CONTENT");
  EXPECT_FALSE(dialogs.messages.empty());
  EXPECT_EQ(rows("March", " and A.COMP_NO = '" + comp + "'"), march);

  // Remove Saved Form Content: the chosen set goes with its list rows; the other set and the other
  // company's rows stay.
  pick = "March";
  menu("REMOVE_FORM_CONTENT");
  EXPECT_THAT(offered, ::testing::ElementsAre("April", "March"));
  EXPECT_TRUE(rows("March", " and A.COMP_NO = '" + comp + "'").empty());
  EXPECT_EQ(rows("March", " and A.COMP_NO = '099'").size(), 1u);
  EXPECT_EQ(rows("April").size(), 5u);
  EXPECT_TRUE(modal.unexpected.empty());
  ro = nullptr;
  delete kept.get();
  Unregister_Form_Class("Q_KEPT");
}

// The report form tells its criteria form while it is open (Report_Closed "0"), releases its pages
// when closed, and is closed with the criteria form. It opens as high as the screen less 80 pixels,
// as wide as its page whole plus 50 (at most the screen; a fixed width stays), centred; maximised it
// takes no more than that.
TEST_P(Report_Forms_Test, TheReportFormFollowsItsCriteriaFormAndFitsItsReport) {
  TQ_TEST& q = Open_Criteria("30-001");
  EXPECT_EQ(q.Report_Closed(), LOGIC_TRUE);
  q.ROForm()->Get_Report().ReportWidth = 700;
  platform::simulate_key(q, platform::vk::f(4));
  ro = q.ROForm();
  ASSERT_NE(ro.get(), nullptr);
  EXPECT_EQ(q.Report_Closed(), LOGIC_FALSE);
  const int screen_w = platform::Screen::width(), screen_h = platform::Screen::height();
  const int frame = ro->width() - ro->client_width();
  EXPECT_EQ(ro->height(), screen_h - 80);
  EXPECT_EQ(ro->top(), 40);
  EXPECT_EQ(ro->Get_Report().ReportWidth, 700);
  // The page whole (the report's net width, the view's scroll bar, a splitter bar) and 50, centred
  // (the toolbar may keep the window wider); maximised the same, narrower than the screen.
  const O_CustomReport& report = ro->Get_Report();
  const int bar = ro->View()->width() - ro->View()->client_width();
  const int maximised = report.NetReportWidth() + bar + O_ROForm::kSplitter_Width + 50;
  EXPECT_GE(ro->client_width(), maximised);
  EXPECT_LE(ro->width(), screen_w);
  EXPECT_EQ(ro->left(), (screen_w - maximised - frame) / 2);
  EXPECT_EQ(ro->Maximized_Width(), maximised);
  ASSERT_LT(maximised, screen_w - frame);
  platform::simulate_window_state(*ro.get(), platform::WindowState::wsMaximized);
  platform::Application::instance().process_messages();
  EXPECT_EQ(ro->window_state(), platform::WindowState::wsMaximized);
  EXPECT_EQ(ro->client_width(), maximised);
  Save_Png(*ro.get(), "report_form_maximised");
  platform::simulate_window_state(*ro.get(), platform::WindowState::wsNormal);
  platform::Application::instance().process_messages();

  // Closed by the desktop: the pages go and the criteria form knows.
  ASSERT_GT(report.PageCount(), 0);
  platform::simulate_window_close(*ro.get());
  EXPECT_EQ(q.Report_Closed(), LOGIC_TRUE);
  platform::Application::instance().process_messages();

  // A report wider than the screen: the form takes the screen's width; a fixed width stays.
  platform::simulate_key(q, platform::vk::f(4));
  ro = q.ROForm();
  ASSERT_NE(ro.get(), nullptr);
  EXPECT_EQ(q.Report_Closed(), LOGIC_FALSE);
  ro->Get_Report().ReportWidth = 3000;
  ro->Fit_Form_To_Report();
  EXPECT_EQ(ro->width(), screen_w);
  EXPECT_EQ(ro->Maximized_Width(), 0);
  ro->fixed_width(LOGIC_TRUE);
  ro->set_client_size(500, 300);
  ro->Fit_Form_To_Report();
  EXPECT_EQ(ro->client_width(), 500);
  EXPECT_EQ(ro->height(), screen_h - 80);

  // Closing the criteria form closes its open report form.
  platform::ComponentRef<O_ROForm> report_form(ro.get());
  ro = nullptr;
  platform::simulate_window_close(q);
  platform::Application::instance().process_messages();
  EXPECT_TRUE(report_form.get() == nullptr || !report_form->visible());
}

// Wherever the focus is on the report form, the arrow keys scroll its first view by a line while the
// views are not split both ways; in the page-number box they move the caret, and with views split
// both ways only a focused view scrolls.
TEST_P(Report_Forms_Test, TheArrowKeysScrollTheFirstViewFromAnywhereOnTheForm) {
  TQ_TEST& q = Open_Criteria("40-001");
  platform::simulate_key(q, platform::vk::f(4));
  ro = q.ROForm();
  ASSERT_NE(ro.get(), nullptr);
  O_DrawReport& view = *ro->View();
  ASSERT_GT(ro->Get_Report().ReportHeight, view.client_height());
  ro->set_active_control(nullptr);
  platform::simulate_key(*ro.get(), platform::vk::kDown);
  platform::simulate_key(*ro.get(), platform::vk::kDown);
  EXPECT_EQ(view.VScroll(), 40);
  platform::simulate_key(*ro.get(), platform::vk::kUp);
  EXPECT_EQ(view.VScroll(), 20);
  auto* bar = dynamic_cast<O_ROForm_ToolBar*>(ro->Panel());
  ASSERT_TRUE(bar && bar->go_page_Edit());
  ASSERT_TRUE(bar->go_page_Edit()->set_focus());
  platform::simulate_key(*ro.get(), platform::vk::kDown);
  EXPECT_EQ(view.VScroll(), 20);
  // Split both ways (a bar of each kind dragged into the form): the form leaves the keys alone.
  const platform::Rect area = ro->Views_Area();
  platform::simulate_drag(*ro.get(), area.left + 2, area.top + 60, *ro.get(), area.left + 202, area.top + 60);
  platform::simulate_drag(*ro.get(), area.left + 100, area.top + 2, *ro.get(), area.left + 100, area.top + 152);
  ASSERT_EQ(ro->Vert_Bars()[0], area.left + 200);
  ASSERT_EQ(ro->Horz_Bars()[0], area.top + 150);
  ro->set_active_control(nullptr);
  const int split = view.VScroll();
  platform::simulate_key(*ro.get(), platform::vk::kDown);
  EXPECT_EQ(view.VScroll(), split);
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Engines, Report_Forms_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace zyl::test::ZYL_TEST_FILE

namespace zyl::test::ZYL_TEST_FILE {
namespace {

// Layout statements are data another user may have written: only one read-only statement passes.
TEST(Report_Layout_Sql, OnlyOneReadOnlyStatementIsAccepted) {
  struct Case {
    T_Strings lines;
    bool accepted;
  };
  const Case cases[] = {
      {{"select A.ACC_ID", "from &ZT_ACC_TBL A", "where A.ACC_ID >= :ACC_FROM"}, true},
      {{"WITH X AS (select 1 as N) select N from X"}, true},
      {{"select 'a;b' from &T A"}, false},  // any ";" is refused, quoted or not
      {{"select 1 from &T A; delete from &T"}, false},
      {{"delete from &T"}, false},
      {{"update &T set A = 1"}, false},
      {{"WITH X AS (delete from T returning *) select * from X"}, false},
      {{"select * into outfile '/tmp/x' from &T"}, false},
      {{"select * from &T A for update"}, false},
      {{"select 1 -- hidden", "from &T"}, false},
      {{"select 1 /* c */ from &T"}, false},
      {{"  "}, false},
      {{"select 'update' as W from &T A"}, true},  // quoted words are values, not statements
  };
  for (const Case& c : cases)
    EXPECT_EQ(!Read_Only_Select(c.lines).empty(), c.accepted) << c.lines.front();
}

}  // namespace
}  // namespace zyl::test::ZYL_TEST_FILE
