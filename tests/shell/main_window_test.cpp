// The main window: a scripted start on a fresh embedded location through the program's own start-up
// to the main window, rendered off screen in Arabic and in English (PNGs in the test output folder),
// its menu tree in the window's language and the status bar naming the user;
// the arithmetic of the menu areas and the speed bar; the gradient label.
//
// The start runs the whole program (its runtime object frees every process-wide list at the end), so
// it runs in a child process of this test program: the parent starts it, the child is the case
// Main_Window_Road.Child, which runs only when the parent asks for it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "child_road.h"
#include "controls/panels.h"
#include "controls/progress_panel.h"
#include "controls/search_lookup.h"
#include "database/connection_records.h"
#include "dictionary/menus.h"
#include "foundation/config_files.h"
#include "foundation/scramble.h"
#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/edits.h"
#include "platform/ui/form.h"
#include "platform/ui/graphics.h"
#include "platform/ui/modal_host.h"
#include "platform/ui/simulated_input.h"
#include "shell/login_forms.h"
#include "shell/master_form.h"
#include "shell/program.h"
#include "shell/speed_bar.h"


namespace zyl::ZYL_TEST_FILE {
namespace {

namespace fs = std::filesystem;

fs::path Output() {
  const char* out = std::getenv("ZYL_TEST_OUTPUT");
  return out != nullptr ? fs::path(out) : fs::temp_directory_path();
}

using test_road::Report;

TEST(Main_Window_Road, Child) {
  const char* folder_env = std::getenv("ZYL_ROAD_CHILD");
  if (folder_env == nullptr) GTEST_SKIP() << "run by Main_Window_Road.AFreshLocationToTheMainWindow";
  const fs::path folder = folder_env;
  const fs::path report = folder / "report.txt";
  Set_Password_Hash_Limits(Min_Password_Hash_Limits());
  platform::ScriptedModalHost host;
  platform::Application::instance().set_modal_host(&host);
  test_road::Script_First_Log_In(host, report, "Road#2024");
  host.on_form("MASTER_FORM", [&](platform::Form& f) {
    auto& window = dynamic_cast<TMaster_Form&>(f);
    O_Panel_Menu_Tree& tree = *window.Panel_MenuTree()->Tree();
    if (tree.ItemCount() > 0) tree.Get(0)->Expand();
    // One module: the tree waits for its toolbar key.
    Report(report, "tree_at_start=" + std::to_string(window.Panel_Tree()->visible()));
    window.Toggle_Menu_Tree();
    // The desktop's restore leaves the window maximised.
    platform::simulate_window_state(window, platform::WindowState::wsNormal);
    Report(report, "restored=" + std::to_string(window.window_state() != platform::WindowState::wsMaximized));
    for (const T_Language language : {T_Language::ARABIC, T_Language::LATIN}) {
      window.Language(language);
      const std::string name = language == T_Language::ARABIC ? "arabic" : "english";
      platform::Bitmap shot;
      if (platform::render_control(window, shot)) shot.save_to_file((folder / ("main_window_" + name + ".png")).string());
      const int last = window.Menu_Bar()->Count() - 1;
      Report(report, name + " first=" + window.Menu_Bar()->Button_Caption(0));
      Report(report, name + " last=" + window.Menu_Bar()->Button_Caption(last));
      Report(report, name + " tree=" + std::to_string(window.Panel_MenuTree()->Node_Count()));
      Report(report, name + " bar_rtl=" + std::to_string(window.Menu_Bar()->right_to_left()));
      if (tree.ItemCount() > 0) Report(report, name + " tree_first=" + tree.Get(0)->GetText(0));
      Report(report, name + " tree_rtl=" + std::to_string(tree.Direction() == 0));
      Report(report, name + " status=" + std::to_string(window.Status_Panel()->Bar_Text().find("001") != std::string::npos));
      Report(report, name + " search_opener=" + std::to_string(Search_Form_Opener_Installed()));
      // A long operation's progress, as the grid save shows it: in the window's toolbar, on screen,
      // beginning 50 pixels in from the toolbar's far edge.
      Show_Process_Cap1("حفظ الجداول .......", "Saving Grids .......");
      Show_Process_Cap2("القيود", "Vouchers");
      O_Gage_Process* gage = Get_Gage_Process();
      platform::WinControl* bar = window.Panel();
      const bool inside = gage && bar && gage->parent() == bar && gage->showing() && gage->top() >= 0 &&
                          gage->left() >= 0 && gage->left() + gage->width() <= bar->client_width();
      Report(report, name + " progress_shown=" + std::to_string(inside));
      if (gage && bar)
        Report(report, name + " progress_edge=" +
                           std::to_string(language == T_Language::ARABIC ? gage->left()
                                                                         : bar->width() - gage->left() - gage->width()));
      if (gage) Report(report, name + " progress_text=" + gage->Label()->text());
      if (platform::render_control(window, shot))
        shot.save_to_file((folder / ("main_window_progress_" + name + ".png")).string());
      Clear_Process();
      Report(report, name + " progress_after=" + std::to_string(gage && gage->showing()));
    }
    return platform::mrOk;
  });
  host.answer_message(platform::IDYES);  // the close confirmation
  const int code = test_road::Run_Program_On(folder / "data");
  Report(report, "exit=" + std::to_string(code));
  platform::Application::instance().set_modal_host(nullptr);
}

// The second start on the location the first one left: the user logs in with the password set then,
// and the main window opens in the language the user switched to last time.
TEST(Main_Window_Road, Again) {
  const char* folder_env = std::getenv("ZYL_ROAD_AGAIN");
  if (folder_env == nullptr) GTEST_SKIP() << "run by Main_Window_Road.AFreshLocationToTheMainWindow";
  const fs::path folder = folder_env;
  const fs::path report = folder / "report_again.txt";
  Set_Password_Hash_Limits(Min_Password_Hash_Limits());
  platform::ScriptedModalHost host;
  platform::Application::instance().set_modal_host(&host);
  host.on_form("PASSWORD_USER_FORM", [&](platform::Form& f) {
    auto& dialog = dynamic_cast<TPassword_User_Form&>(f);
    dialog.User_Edit()->set_text("001");
    dialog.Password_Edit()->set_text("Road#2024");
    dialog.Check_Password();
    return dialog.modal_result();
  });
  host.on_form("MASTER_FORM", [&](platform::Form& f) {
    auto& window = dynamic_cast<TMaster_Form&>(f);
    Report(report, std::string("again language=") + (window.Language() == T_Language::LATIN ? "latin" : "arabic"));
    Report(report, "again first=" + window.Menu_Bar()->Button_Caption(0));
    return platform::mrOk;
  });
  host.answer_message(platform::IDYES);
  const int code = test_road::Run_Program_On(folder / "data");
  Report(report, "again exit=" + std::to_string(code));
  platform::Application::instance().set_modal_host(nullptr);
}

// A location that cannot be opened, started from a desktop: the reason is shown in a window as well
// as on standard error (nobody reads a desktop program's standard error).
TEST(Start_Failure_Road, Child) {
  const char* folder_env = std::getenv("ZYL_FAILURE_CHILD");
  if (folder_env == nullptr) GTEST_SKIP() << "run by Start_Failure_Road.TheReasonIsShownInAWindow";
  const fs::path folder = folder_env;
  platform::ScriptedModalHost host;
  platform::Application::instance().set_modal_host(&host);
  host.on_form("TMessageForm", [&](platform::Form& f) {
    for (int i = 0; i < f.control_count(); ++i)
      if (f.control(i)->name() == "Message") Report(folder / "report.txt", "window: " + f.control(i)->text());
    return static_cast<int>(platform::mrOk);
  });
  const int code = test_road::Run_Program_On(folder / "broken");
  Report(folder / "report.txt", "exit=" + std::to_string(code));
  platform::Application::instance().set_modal_host(nullptr);
}

TEST(Start_Failure_Road, TheReasonIsShownInAWindow) {
  const fs::path folder = Output() / ("failure_" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder / "broken");
  std::ofstream(folder / "broken" / "ZYLINI.CFG") << "";
  const int status = test_road::Run_Child_Case("Start_Failure_Road.Child", "ZYL_FAILURE_CHILD", folder);
  EXPECT_TRUE(test_road::Exited_Cleanly(status)) << status;
  const std::string all = test_road::Read_Report(folder);
  // In the program's language (Arabic before any log-in), naming the file and what is wrong with it.
  EXPECT_NE(all.find("window: تعذر فتح موقع البيانات"), std::string::npos) << all;
  EXPECT_NE(all.find("ZYLINI.CFG\" is empty"), std::string::npos) << all;
  EXPECT_NE(all.find("exit=1"), std::string::npos) << all;
  fs::remove_all(folder);
}

TEST(Main_Window_Road, AFreshLocationToTheMainWindow) {
  const fs::path folder = Output() / ("road_" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder / "data");
  T_DB_Data data;
  data.Server_Name = "LOCAL";
  data.Sql_DB_Name = ".\\ZYLDATA.DB";
  data.Driver_Name = "SQLITE";
  ASSERT_EQ(Write_Conn_Cfg((folder / "data" / "ZYLINI.CFG").string(), data), 0);

  // The child: this program, the child case alone, told where to work.
  const int status = test_road::Run_Child_Case("Main_Window_Road.Child", "ZYL_ROAD_CHILD", folder);
  EXPECT_TRUE(test_road::Exited_Cleanly(status)) << status;
  const std::string all = test_road::Read_Report(folder);
  EXPECT_NE(all.find("asked for the first password"), std::string::npos) << all;
  EXPECT_NE(all.find("arabic first=&1 البيانات الأساسية"), std::string::npos) << all;
  // Definitions, the (still empty) Journal Vouchers branch, Processes, Reports, System Tools.
  EXPECT_NE(all.find("arabic last=&5 وسائل النظام"), std::string::npos) << all;
  EXPECT_NE(all.find("english first=&1 Definitions"), std::string::npos) << all;
  EXPECT_NE(all.find("english last=&5 System Tools"), std::string::npos) << all;
  EXPECT_EQ(all.find("tree=0"), std::string::npos) << all;
  EXPECT_NE(all.find("tree_at_start=0"), std::string::npos) << all;
  EXPECT_NE(all.find("restored=0"), std::string::npos) << all;
  EXPECT_NE(all.find("arabic bar_rtl=1"), std::string::npos) << all;
  EXPECT_NE(all.find("english bar_rtl=0"), std::string::npos) << all;
  EXPECT_NE(all.find("arabic tree_first=البيانات الأساسية"), std::string::npos) << all;
  EXPECT_NE(all.find("english tree_first=Definitions"), std::string::npos) << all;
  EXPECT_NE(all.find("arabic tree_rtl=1"), std::string::npos) << all;
  EXPECT_NE(all.find("english tree_rtl=0"), std::string::npos) << all;
  EXPECT_NE(all.find("english status=1"), std::string::npos) << all;
  // F5 on a code edit opens a search form: the start-up installed the search services.
  EXPECT_NE(all.find("english search_opener=1"), std::string::npos) << all;
  for (const char* name : {"arabic", "english"}) {
    EXPECT_NE(all.find(std::string(name) + " progress_shown=1"), std::string::npos) << all;
    EXPECT_NE(all.find(std::string(name) + " progress_edge=50"), std::string::npos) << all;
  }
  EXPECT_NE(all.find("english progress_text=Saving Grids ....... -- Vouchers"), std::string::npos) << all;
  EXPECT_NE(all.find("english progress_after=0"), std::string::npos) << all;  // nothing left in the toolbar
  EXPECT_NE(all.find("arabic progress_text=حفظ الجداول ....... -- القيود"), std::string::npos) << all;
  EXPECT_NE(all.find("exit=0"), std::string::npos) << all;
  EXPECT_TRUE(fs::exists(folder / "main_window_arabic.png"));
  EXPECT_TRUE(fs::exists(folder / "main_window_english.png"));
  // Started again, the window opens in the language the user switched to last (English here).
  const int again = test_road::Run_Child_Case("Main_Window_Road.Again", "ZYL_ROAD_AGAIN", folder);
  EXPECT_TRUE(test_road::Exited_Cleanly(again)) << again;
  std::ifstream in(folder / "report_again.txt");
  const std::string second((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(second.find("again language=latin"), std::string::npos) << second;
  EXPECT_NE(second.find("again first=&1 Definitions"), std::string::npos) << second;
  EXPECT_NE(second.find("again exit=0"), std::string::npos) << second;
  // The PNGs stay in the output folder to be looked at; the location goes.
  for (const char* png : {"main_window_arabic.png", "main_window_english.png", "main_window_progress_arabic.png",
                          "main_window_progress_english.png"})
    if (fs::exists(folder / png)) fs::copy_file(folder / png, Output() / png, fs::copy_options::overwrite_existing);
  fs::remove_all(folder);
}

TEST(Menu_Areas, TheGridFollowsTheNumberOfButtons) {
  struct Case {
    int buttons;
    T_Area_Metrics want;
  };
  const T_Area_Metrics kept{33, 0, 0};
  for (const Case& c : {Case{0, {50, 20, 6}}, Case{12, {50, 20, 6}}, Case{59, {50, 20, 6}}, Case{60, {33, 10, 7}},
                        Case{86, {33, 10, 8}}, Case{101, {40, 10, 8}}, Case{3001, {33, 0, 0}}}) {
    const T_Area_Metrics got = Menu_Area_Metrics(c.buttons, kept);
    EXPECT_EQ(got.Row_Height, c.want.Row_Height) << c.buttons;
    EXPECT_EQ(got.Gap, c.want.Gap) << c.buttons;
    EXPECT_EQ(got.Columns, c.want.Columns) << c.buttons;
  }
}

TEST(Speed_Bar, ButtonsThatFitAndTheScroll) {
  EXPECT_EQ(Speed_Bar_Fit(100), 3);  // remainder 22
  EXPECT_EQ(Speed_Bar_Fit(103), 4);  // remainder 25
  EXPECT_EQ(Speed_Bar_Max_Scroll(10, 100), 7);
  EXPECT_EQ(Speed_Bar_Max_Scroll(10, 103), 6);
  EXPECT_EQ(Speed_Bar_Max_Scroll(2, 103), 0);
}

TEST(Speed_Bar, TheScrollButtonsFollowTheReadingDirection) {
  platform::Application::instance();
  platform::Form form(nullptr);
  form.set_bounds(0, 0, platform::Screen::width(), 100);
  std::vector<std::unique_ptr<O_Menu_Item>> items;
  for (const bool rtl : {false, true}) {
    auto* bar = new O_SpeedBar(&form, rtl ? T_Language::ARABIC : T_Language::LATIN);
    bar->set_parent(&form);
    bar->set_bounds(0, 0, 0, 0);
    EXPECT_EQ(bar->left(), rtl ? 2 : 250);
    EXPECT_EQ(bar->width(), platform::Screen::width() - 252);
    // More buttons than fit: the forward button is enabled, the back one not.
    const int fit = Speed_Bar_Fit(bar->Bar()->client_width());
    for (int i = 0; i < fit + 2; ++i) {
      items.push_back(std::make_unique<O_Menu_Item>());
      items.back()->LCaption = "Item " + std::to_string(i);
      bar->AddBtn(*items.back());
    }
    platform::SpeedButton* forward = rtl ? bar->Left_Button() : bar->Right_Button();
    platform::SpeedButton* back = rtl ? bar->Right_Button() : bar->Left_Button();
    EXPECT_TRUE(forward->enabled());
    EXPECT_FALSE(back->enabled());
    forward->click();
    forward->click();
    EXPECT_EQ(bar->Bar()->Scrolled(), 2);
    EXPECT_FALSE(forward->enabled());
    EXPECT_TRUE(back->enabled());
    back->click();
    EXPECT_EQ(bar->Bar()->Scrolled(), 1);
    EXPECT_EQ(bar->Left_Button()->hint(), rtl ? "أنقر هنا للتزحلق لليسار" : "Click Here To Scroll Left");
    bar->Language(rtl ? T_Language::LATIN : T_Language::ARABIC);
    EXPECT_EQ(bar->Right_Button()->hint(), rtl ? "Click Here To Scroll RIGHT" : "أنقر هنا للتزحلق لليمين");
    delete bar;
  }
}

TEST(Grad_Label, TheCaptionIsFilledWithTheGradient) {
  auto* form = new platform::Form(&platform::Application::instance());
  form->set_bounds(0, 0, 320, 80);
  auto* label = new O_GradLabel(form);
  label->set_parent(form);
  label->set_bounds(0, 0, 320, 80);
  label->Caption("WWWWWWWW");
  label->GradientStyle(T_GradientStyle::gsHorz);
  label->BeginColor(platform::make_rgb(255, 0, 0));
  label->EndColor(platform::make_rgb(0, 0, 255));
  platform::Bitmap shot;
  ASSERT_TRUE(platform::render_control(*form, shot));
  shot.save_to_file((Output() / "grad_label.png").string());
  // Reddish ink on the left, bluish on the right; the background untouched.
  int left_red = 0, right_blue = 0;
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 320; ++x) {
      const platform::Color c = shot.canvas().pixel(x, y);
      if (x < 120 && platform::red_of(c) > 150 && platform::blue_of(c) < 100) ++left_red;
      if (x > 200 && platform::blue_of(c) > 150 && platform::red_of(c) < 100) ++right_blue;
    }
  EXPECT_GT(left_red, 20);
  EXPECT_GT(right_blue, 20);
  // A caption equal to the current one paints nothing new.
  const int paints = label->Paint_Count();
  label->Caption("WWWWWWWW");
  platform::Application::instance().process_messages();
  EXPECT_EQ(label->Paint_Count(), paints);
  delete form;
}

}  // namespace
}  // namespace zyl
