// The parts every form shares beside its declaration: the calculator and calendar commands, the footer
// panel, background pictures, rescaling to the screen, tab sheets of the main window; rendered in
// both languages (PNGs in the test output folder).

#include <cstdlib>
#include <filesystem>

#include "controls/calculator.h"
#include "controls/data_control.h"
#include "forms_fixture.h"
#include "foundation/basic_session.h"
#include "foundation/dates.h"
#include "foundation/error_log.h"
#include "foundation/globals.h"
#include "foundation/message_box.h"
#include "platform/ui/pages.h"
#include "platform/ui/simulated_input.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

using platform::Application;
namespace fs = std::filesystem;

fs::path Output_Folder() {
  const char* out = std::getenv("ZYL_TEST_OUTPUT");
  fs::path p = out ? out : "/tmp/zyl-test-output";
  fs::create_directories(p);
  return p;
}

// F11 and F12 as the form's key handling receives them.
void Press(o_preForm& f, int n) {
  std::uint16_t key = platform::vk::f(n);
  f.key_down(key, platform::ShiftState());
}

TEST_F(Noticed_Test, CalculatorAndCalendarAreTheLastPopupEntriesAndTheKeysF11F12) {
  auto* f = New_Form<Test_DE_Form>(&Application::instance());
  f->Add_Popup_Menu("MY_ITEM", "", nullptr, LOGIC_FALSE, LOGIC_FALSE, "Mine", "لي");
  f->Start_Form(f);
  O_Form_PopupMenu& menu = *f->APopupMenu();
  ASSERT_GE(menu.count(), 4);
  EXPECT_EQ(menu.get_item(0)->name(), "MY_ITEM");
  EXPECT_TRUE(menu.get_item(menu.count() - 3)->separator());
  EXPECT_EQ(menu.get_item(menu.count() - 2)->name(), o_preForm::kCalculator_Item);
  EXPECT_EQ(menu.get_item(menu.count() - 1)->name(), o_preForm::kCalendar_Item);

  // The calculator opens 30 pixels below the form's top and 30 in from its reading edge.
  f->set_bounds(100, 80, f->width(), f->height());
  f->show();
  // One script for every calculator of the test (the host keeps the first script of a name).
  platform::Rect placed{};
  std::string caption;
  int calculators = 0;
  host.on_form("TCalculator_Form", [&](platform::Form& calc) {
    placed = calc.bounds_rect();
    caption = calc.caption();
    ++calculators;
    return platform::mrCancel;
  });
  for (T_Language language : {T_Language::LATIN, T_Language::ARABIC}) {
    f->Language(language);
    Press(*f, 11);
    const platform::Point origin = f->client_to_screen(platform::Point{0, 0});
    EXPECT_EQ(placed.top, origin.y + 30);
    if (language == T_Language::LATIN) {
      EXPECT_EQ(placed.left, origin.x + 30);
      EXPECT_EQ(caption, "Calculator");
    } else {
      EXPECT_EQ(placed.right, origin.x + f->width() - 30);
      EXPECT_EQ(caption, "آلة حاسبة");
    }
  }

  // Without a calendar the entry says so rather than doing nothing.
  ASSERT_FALSE(Calendar_Service_Installed());
  f->Language(T_Language::LATIN);
  Press(*f, 12);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find("calendar is not available"), std::string::npos);

  // With one, it starts at today, in the form's language and the system's date type, at the form's
  // top-left; the popup entry goes the same way.
  struct Asked {
    T_Language language;
    T_Date_Type type;
    std::string start;
    platform::Point at;
  } asked{};
  Set_Calendar_Service([&](T_Language l, T_Date_Type t, const std::string& start, platform::Point at,
                           platform::Control*) {
    asked = {l, t, start, at};
    return std::string("2026-12-01");
  });
  f->Language(T_Language::ARABIC);
  EXPECT_EQ(f->Show_Form_Calendar(), "2026-12-01");
  EXPECT_EQ(asked.language, T_Language::ARABIC);
  EXPECT_EQ(asked.type, O_Main_Data().Date_Type);
  EXPECT_EQ(asked.start, Get_Today());
  EXPECT_EQ(asked.at.x, f->client_to_screen(platform::Point{0, 0}).x);
  asked = {};
  menu.Get_Menu_By_Name(o_preForm::kCalendar_Item)->click();
  EXPECT_EQ(asked.start, Get_Today());
  // The main window's toolbar buttons carry the keys there and open the same commands.
  auto* main = New_Form<o_preForm>(&Application::instance());
  main->Set_ToolBar(new O_MainForm_ToolBar(main));
  Press(*main, 11);
  EXPECT_EQ(calculators, 3);
  asked = {};
  Press(*main, 12);
  EXPECT_EQ(asked.start, Get_Today());
  Set_Calendar_Service(nullptr);
  EXPECT_TRUE(host.unexpected.empty());
}

TEST_F(Noticed_Test, FooterPanelHoldsTwoLabelsAtOppositeEdgesAndTheVersionCaption) {
  auto* f = New_Form<Test_DE_Form>(&Application::instance());
  // Without a footer the texts read empty.
  f->set_footer_panel_label_text("أ", "a");
  EXPECT_EQ(f->footer_panel_label_ltext(), "");
  const int height_before = f->client_height();
  f->Create_Footer_Panel();
  EXPECT_EQ(f->client_height(), height_before + 32);
  ASSERT_NE(f->footer_panel(), nullptr);
  EXPECT_EQ(f->footer_panel()->height(), 30);
  EXPECT_EQ(f->footer_panel()->top() + 30, f->client_height());
  // The footer is not counted as the form's lowest control.
  EXPECT_LT(f->max_bottom(), f->footer_panel()->top() + 1);

  const std::string sid = f->session_id();
  set_session_site_prefix(sid, "S1");
  f->set_footer_panel_label_text("سجل جديد", "New record");
  f->set_footer_panel_label2_text("المستخدم", "User");
  set_session_site_prefix(sid, "");
  EXPECT_EQ(f->footer_panel_label_ltext(), "New record");
  EXPECT_EQ(f->footer_panel_label2_ltext(), "User " + Version_Caption() + "-[(S1)]");
  EXPECT_EQ(f->footer_panel_label2_atext(), "المستخدم " + Version_Caption() + "-[(S1)]");

  f->Language(T_Language::LATIN);
  const int w = f->footer_panel()->client_width();
  EXPECT_EQ(f->footer_panel_label()->text(), "New record");
  EXPECT_LT(f->footer_panel_label()->left(), w / 2);
  EXPECT_GT(f->footer_panel_label2()->left() + f->footer_panel_label2()->width(), w / 2);
  f->Language(T_Language::ARABIC);
  EXPECT_EQ(f->footer_panel_label()->text(), "سجل جديد");
  EXPECT_GT(f->footer_panel_label()->left(), w / 2);
  EXPECT_LT(f->footer_panel_label2()->left(), w / 2);

  // Starting the form clears both labels.
  f->Start_Form(f);
  EXPECT_EQ(f->footer_panel_label_atext(), "");
  EXPECT_EQ(f->footer_panel_label2_ltext(), "");
}

class Background_Test : public Noticed_Test {
 protected:
  void SetUp() override {
    Noticed_Test::SetUp();
    set_session_comp_id(Current_Session_Id(), "001");
    set_session_user_id(Current_Session_Id(), "007");
    folder = fs::temp_directory_path() / ("zyl-bg-" + New_Unique_Id());
    saved = Main_Sys_Params().background_Images_Path();
    Main_Sys_Params().background_Images_Path(folder.string());
  }
  void TearDown() override {
    Main_Sys_Params().background_Images_Path(saved);
    Set_Form_Background_Picture(platform::Picture());
    fs::remove_all(folder);
    Noticed_Test::TearDown();
  }
  static void Write_Picture(const std::string& file, platform::Color c, int w) {
    platform::Bitmap b(w, 10);
    b.fill(c);
    fs::create_directories(fs::path(file).parent_path());
    ASSERT_TRUE(b.save_to_file(file + ".png"));
    fs::rename(file + ".png", file);  // named ".jpg" as the folder's pictures are; read by content
  }
  fs::path folder;
  std::string saved;
};

TEST_F(Background_Test, UsersPictureComesBeforeTheCompanysAndThenTheFrameworks) {
  auto* f = New_Form<Test_DE_Form>(&Application::instance());
  f->set_name("JVR_FORM2");  // named after the form's id
  const std::vector<std::string> files = f->Background_Files();
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0], (folder / "001" / "007" / "JVR_FORM2.jpg").string());
  EXPECT_EQ(files[1], (folder / "001" / "JVR_FORM2.jpg").string());
  EXPECT_TRUE(fs::is_directory(folder / "001" / "007"));  // made for the user's pictures

  // Nothing anywhere: the form keeps its colour.
  f->Refresh_Background();
  EXPECT_TRUE(f->BackGround_Bitmap().empty());
  // The framework's picture, then the company's, then the user's, each taking over.
  platform::Bitmap framework(7, 7);
  framework.fill(platform::clBlue);
  platform::Picture pic;
  pic.assign_bitmap(framework);
  Set_Form_Background_Picture(pic);
  f->Refresh_Background();
  EXPECT_EQ(f->BackGround_Bitmap().width(), 7);
  Write_Picture(files[1], platform::clGreen, 11);
  f->Refresh_Background();
  EXPECT_EQ(f->BackGround_Bitmap().width(), 11);
  Write_Picture(files[0], platform::clRed, 13);
  f->Refresh_Background();
  EXPECT_EQ(f->BackGround_Bitmap().width(), 13);
  // The controls of the form reach the picture they stand on.
  const platform::Picture* under = Get_Control_Form_Bitmap(f->Get_Control("TRANS_DATE"));
  ASSERT_NE(under, nullptr);
  EXPECT_EQ(under->width(), 13);
  EXPECT_EQ(Get_Control_Form_Bitmap(nullptr), nullptr);

  // It is drawn stretched over the client area, under the controls.
  f->Start_Form(f);
  f->show();
  Application::instance().process_messages();
  platform::Bitmap shot;
  ASSERT_TRUE(platform::render_control(*f, shot));
  shot.save_to_file((Output_Folder() / "forms_background_latin.png").string());
  EXPECT_EQ(shot.pixel(shot.width() - 3, shot.height() - 3), platform::clRed);
  // A hidden form paints and loads nothing.
  f->Add_Form_State(T_Form_Operation::foHidden);
  fs::remove(files[0]);
  f->Refresh_Background();
  EXPECT_EQ(f->BackGround_Bitmap().width(), 13);
}

TEST_F(FormsTest, FittingToTheScreenRescalesTheControlsAndTheDensityRescalesTheDesign) {
  auto* f = New_Form<Test_DE_Form>(&Application::instance());
  platform::Control* date = f->Get_Control("TRANS_DATE");
  ASSERT_NE(date, nullptr);
  const int top = date->top(), h = date->height(), left = date->left(), w = date->width();
  const int screen_h = platform::Screen::height(), screen_w = platform::Screen::width();
  const int tall = screen_h + 300, narrow = std::min(f->width(), screen_w - 60);
  f->set_bounds(0, 0, narrow, tall);
  f->Show_Form(LOGIC_FALSE, LOGIC_FALSE);
  EXPECT_EQ(f->height(), screen_h - 50);
  EXPECT_EQ(f->width(), narrow);
  const long double v = -static_cast<long double>(tall - (screen_h - 50)) / tall;
  EXPECT_EQ(date->top(), top + static_cast<int>(v * top));
  EXPECT_EQ(date->height(), h + static_cast<int>(v * h));
  EXPECT_EQ(date->left(), left);  // the width fitted: no horizontal change
  EXPECT_EQ(date->width(), w);

  // Moving the controls sideways: controls placed on the form take the shift, those inside others
  // only the ratio.
  auto* posted = dynamic_cast<platform::Control*>(f->get_component("POSTED"));
  platform::Control* amount = f->Get_Control("DOC_AMOUNT");  // on a page
  ASSERT_NE(posted, nullptr);
  ASSERT_NE(amount, nullptr);
  const int posted_left = posted->left(), posted_w = posted->width(), amount_left = amount->left();
  f->Update_Controls_Locations(0, 1);  // nothing to do
  EXPECT_EQ(posted->left(), posted_left);
  f->Update_Controls_Locations(10, 0.5L);
  EXPECT_EQ(posted->left(), static_cast<int>(posted_left * 0.5L) + 10);
  EXPECT_EQ(posted->width(), static_cast<int>(posted_w * 0.5L));
  EXPECT_EQ(amount->left(), static_cast<int>(amount_left * 0.5L));

  // A screen of 144 pixels per inch shows the 96-per-inch design half as large again.
  auto* plain = New_Form<Test_DE_Form>(&Application::instance());
  platform::Screen::set_pixels_per_inch(144, 144);
  auto* dense = New_Form<Test_DE_Form>(&Application::instance());
  platform::Screen::set_pixels_per_inch(96, 96);
  EXPECT_EQ(dense->Get_Control("TRANS_DATE")->left(), plain->Get_Control("TRANS_DATE")->left() * 3 / 2);
  EXPECT_EQ(dense->Get_Control("TRANS_DATE")->top(), plain->Get_Control("TRANS_DATE")->top() * 3 / 2);
  EXPECT_EQ(dense->client_width(), plain->client_width() * 3 / 2);
  EXPECT_EQ(dense->client_height(), plain->client_height() * 3 / 2);
}

TEST_F(FormsTest, TransparencyLeavesTheFrameAndTheVisibleControls) {
  auto* f = New_Form<Test_DE_Form>(&Application::instance());
  f->set_border_style(platform::FormBorderStyle::bsSizeable);
  f->make_transparent();
  const std::vector<platform::Rect>& region = f->window_region();
  const int cx = (f->width() - f->client_width()) / 2;
  const int cy = f->height() - f->client_height() - cx;
  int visible = 0;
  for (int i = 0; i < f->control_count(); ++i) visible += f->control(i)->visible() ? 1 : 0;
  ASSERT_EQ(region.size(), 4u + visible);  // four frame strips and each visible control
  // The toolbar (the first control) shows where it stands in the window.
  const platform::Control* bar = f->Panel();
  bool bar_found = false;
  for (const platform::Rect& r : region)
    bar_found |= r.left == cx + bar->left() && r.top == cy + bar->top() && r.width() == bar->width();
  EXPECT_TRUE(bar_found);
  // A point of the client area outside every control is left out.
  const platform::Point hole{cx + f->client_width() - 2, cy + f->client_height() - 2};
  for (const platform::Rect& r : region) EXPECT_FALSE(r.contains(hole));
  f->undo_transparent();
  EXPECT_TRUE(f->window_region().empty());
}

TEST_F(FormsTest, FormsGoOnTabSheetsOfTheMainWindowWhenTheSettingSaysSo) {
  auto* holder = new platform::Form(&Application::instance());
  holder->set_client_size(900, 700);
  auto* pages = new platform::PageControl(holder);
  pages->set_parent(holder);
  pages->set_bounds(0, 0, 900, 700);
  auto* first = new platform::TabSheet(pages);
  first->set_page_control(pages);
  Set_Main_Page_Control(pages);
  auto* f = New_Form<Test_DE_Form>(&Application::instance());

  // The setting off: the form stays a window of its own.
  Main_Sys_Params().assign_form2tab(LOGIC_FALSE);
  f->Assign_Form_To_Tab();
  EXPECT_EQ(f->parent(), nullptr);

  Main_Sys_Params().assign_form2tab(LOGIC_TRUE);
  f->Language(T_Language::LATIN);
  f->Assign_Form_To_Tab();
  ASSERT_NE(f->Tab_Sheet(), nullptr);
  EXPECT_EQ(f->parent(), f->Tab_Sheet());
  EXPECT_EQ(f->tag(), 2);
  EXPECT_EQ(pages->page_count(), 2);
  EXPECT_EQ(pages->active_page(), f->Tab_Sheet());
  EXPECT_EQ(f->Tab_Sheet()->text(), "Journal voucher");
  EXPECT_LE(f->width(), f->Tab_Sheet()->client_width());
  f->Language(T_Language::ARABIC);
  EXPECT_EQ(f->Tab_Sheet()->text(), "قيد يومية");
  pages->set_active_page(first);
  f->Show_Form(LOGIC_FALSE, LOGIC_FALSE);
  EXPECT_EQ(pages->active_page(), f->Tab_Sheet());  // showing selects its page

  // Closing frees the sheet with the form.
  platform::ComponentRef<o_preForm> alive(f);
  f->close();
  Application::instance().process_messages();
  EXPECT_FALSE(alive);
  EXPECT_EQ(pages->page_count(), 1);
  Main_Sys_Params().assign_form2tab(LOGIC_FALSE);
  Set_Main_Page_Control(nullptr);
}

// A search form and a report output form: their toolbars with the edits, for a look.
class Test_Bars_Form : public o_preForm {
 public:
  explicit Test_Bars_Form(platform::Component* owner) : o_preForm(owner) {
    set_name("BARS_FORM");
    Title().Assign("أشرطة", "Toolbars");
    auto* search = new O_SForm_ToolBar(this);
    Set_ToolBar(search);
    auto* report = new O_ROForm_ToolBar(this);
    report->set_parent(this);
    report->set_align(platform::Align::alTop);
    report->Language(Language());
    set_client_size(client_width(), 2 * O_Custom_Bar::kHeight + 40);
  }
};

TEST_F(Noticed_Test, FormPartsRenderInBothLanguages) {
  auto* f = New_Form<Test_DE_Form>(&Application::instance());
  f->Create_Footer_Panel();
  auto* bars = New_Form<Test_Bars_Form>(&Application::instance());
  f->Start_Form(f);
  bars->Start_Form(bars);
  for (T_Language language : {T_Language::LATIN, T_Language::ARABIC}) {
    const char* suffix = language == T_Language::LATIN ? "latin" : "arabic";
    f->Language(language);
    f->set_footer_panel_label_text("سجل جديد", "New record");
    f->set_footer_panel_label2_text("المستخدم 001", "User 001");
    bars->Language(language);
    f->show();
    bars->show();
    Application::instance().process_messages();
    platform::Bitmap shot;
    ASSERT_TRUE(platform::render_control(*f, shot));
    shot.save_to_file((Output_Folder() / ("forms_footer_" + std::string(suffix) + ".png")).string());
    // The first label stands at the reading edge of the footer.
    const bool rtl = language == T_Language::ARABIC;
    EXPECT_EQ(f->footer_panel_label()->left() > f->footer_panel()->width() / 2, rtl);
    platform::Bitmap bar_shot;
    ASSERT_TRUE(platform::render_control(*bars, bar_shot));
    bar_shot.save_to_file((Output_Folder() / ("forms_search_report_bars_" + std::string(suffix) + ".png")).string());
  }
}

}  // namespace
}  // namespace zyl::test
