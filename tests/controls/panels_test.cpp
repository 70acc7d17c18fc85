// Panels and the status bar: the framed panel, the caption panel, and the status panel's clock and
// mail warning on the framework timers.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "controls/panels.h"
#include "controls/timers.h"
#include "foundation/dates.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/graphics.h"
#include "platform/ui/misc_controls.h"
#include "platform/ui/simulated_input.h"
#include "platform/ui/timer.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// Runs panels and the status bar under controlled time and checks their texts, colours and pixels.
// Two sources of time are replaced separately: a manual clock that makes the framework timers fire
// when it is advanced, and the date set here, which the handler keeps by value because it outlives
// this call. The status tests set a number of unread letters, start the panel and advance the
// clock, then look at the beeps and the panel. The remaining tests need no timers and build their
// own form.
void Set_Today(int year, unsigned month, unsigned day) {
  const auto today = std::chrono::sys_days(std::chrono::year(year) / month / day);
  Set_Today_Source([today] { return today; });
}

class Status_Panel_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    // The manual clock is installed before the old timers are freed and new ones started, so the
    // timers of the test run on it.
    platform::Application::instance().set_clock(&clock_);
    Free_Timers();
    Set_Today(2026, 12, 14);
    // The handlers capture this fixture, so TearDown replaces them with empty ones before it is
    // destroyed.
    Set_Beep_Handler([this] { ++beeps_; });
    Set_Unread_Mail_Counter([this](std::string_view) { return unread_; });
    // These parameters are shared by the whole program and some tests change them, so they are set
    // again for each test.
    Main_Sys_Params().use_Dureve(LOGIC_TRUE);
    Main_Sys_Params().Dureve_interval(0);
    frame_ = new platform::Form(nullptr);
    frame_->set_color(0xC0C0C0);
    panel_ = new ZYL_Status_Panel(frame_);
    panel_->set_parent(frame_);
    panel_->set_bounds(0, 0, 500, 24);
    panel_->Language(T_Language::LATIN);
    Start_Timers();
  }
  void TearDown() override {
    // The form goes first, taking the panel with it while the timers still exist, because a dying
    // panel removes its events from the default timer.
    delete frame_;
    Free_Timers();
    Set_Unread_Mail_Counter({});
    Set_Beep_Handler({});
    Set_Today_Source({});
    // clock_ is a member of the fixture, so the application must not keep its address after the
    // test.
    platform::Application::instance().set_clock(nullptr);
  }
  platform::ManualClock clock_{{2026, 12, 14, 9, 0, 0, 0}};
  platform::Form* frame_ = nullptr;
  ZYL_Status_Panel* panel_ = nullptr;
  int beeps_ = 0;
  int unread_ = 0;
};

TEST_F(Status_Panel_Test, TheMailIsPolledEvery180SecondsWhenTheIntervalIs0) {
  EXPECT_EQ(Dureve_Poll_Interval(""), 180000);
  Main_Sys_Params().Dureve_interval(2);
  // The interval is in minutes: 2 gives 2 * 60 * 1000 = 120000 milliseconds, while 0 stands for
  // the default of 180000.
  EXPECT_EQ(Dureve_Poll_Interval(""), 120000);
  Main_Sys_Params().Dureve_interval(0);
  panel_->Start_Status();
  o_notifyevent* mail = default_timer()->events().get_notifyevent(ZYL_Status_Panel::Mail_Event_Id);
  o_notifyevent* clock = default_timer()->events().get_notifyevent(ZYL_Status_Panel::Clock_Event_Id);
  ASSERT_NE(mail, nullptr);
  ASSERT_NE(clock, nullptr);
  EXPECT_EQ(mail->f_interval, 180000);
  // An interval equal to the timer's own makes the clock event due at each tick, independently of
  // the mail.
  EXPECT_EQ(clock->f_interval, default_timer()->interval());
}

TEST_F(Status_Panel_Test, TheClockIsRefreshedOnEveryTickNotOnlyWhenMailIsPolled) {
  panel_->Start_Status();
  EXPECT_NE(panel_->DateTimeStr().find("14-12-2026"), std::string::npos) << panel_->DateTimeStr();
  // Only the date source changes here. The panel shows the new day after the next tick, as it
  // reads the date again then.
  Set_Today(2026, 12, 15);
  clock_.advance(2000);  // one tick of the default timer, far before the next mail poll
  EXPECT_NE(panel_->DateTimeStr().find("15-12-2026"), std::string::npos) << panel_->DateTimeStr();
}

TEST_F(Status_Panel_Test, UnreadMailBeepsOncePerArrivalAndTurnsThePanelGreen) {
  unread_ = 2;
  panel_->Start_Status();  // the poll runs once at once
  // Three more polls find the same two letters. The beep came with the first poll, so the count
  // stays at 1.
  for (int tick = 0; tick < 3; ++tick) clock_.advance(180000);
  EXPECT_EQ(beeps_, 1);
  EXPECT_TRUE(panel_->Sound_On());
  EXPECT_EQ(panel_->color(), ZYL_Status_Panel::Mail_Color);
  // rfind with position 0 can match only at the start, so this checks that the text begins with
  // the warning.
  EXPECT_EQ(panel_->DateTimeStr().rfind("!!!! Unread DUREVE            ", 0), 0u) << panel_->DateTimeStr();
  unread_ = 0;  // read
  // A poll that finds no mail switches the warning off and gives the panel its form's colour
  // again. It also makes the next arrival beep anew.
  clock_.advance(180000);
  EXPECT_FALSE(panel_->Sound_On());
  EXPECT_EQ(panel_->color(), frame_->color());
  EXPECT_EQ(panel_->DateTimeStr().find("!!!!"), std::string::npos);
  unread_ = 1;  // more arrives
  clock_.advance(180000);
  EXPECT_EQ(beeps_, 2);
  panel_->Language(T_Language::ARABIC);
  // The clock isn't advanced after the language change, so the warning must be translated at once
  // and not at the next tick.
  EXPECT_EQ(panel_->DateTimeStr().rfind("!!!! بريد لم يقرأ            ", 0), 0u);
}

TEST_F(Status_Panel_Test, WithInternalMailOffThePanelNeverTurnsGreen) {
  Main_Sys_Params().use_Dureve(LOGIC_FALSE);
  unread_ = 5;
  panel_->Start_Status();
  // This is twice the poll interval of 180000, time enough for two polls to see the five letters.
  clock_.advance(360000);
  EXPECT_EQ(beeps_, 0);
  EXPECT_NE(panel_->color(), ZYL_Status_Panel::Mail_Color);
}

TEST_F(Status_Panel_Test, AFreedPanelLeavesTheTimer) {
  panel_->Start_Status();
  // The panel is deleted while the timers are still running, so its own destructor has to remove
  // the events.
  delete panel_;
  EXPECT_EQ(default_timer()->events().get_notifyevent(ZYL_Status_Panel::Mail_Event_Id), nullptr);
  clock_.advance(180000);  // nothing calls the freed panel
}

TEST(Panels, AFramedPanelDrawsItsLoweredBevelTwoPixelsWide) {
  platform::Application::instance();
  platform::Form frame(nullptr);
  frame.set_client_size(100, 60);
  auto* panel = new O_Panel(&frame);
  panel->set_parent(&frame);
  panel->set_bounds(10, 10, 40, 30);
  panel->set_bevel_outer(platform::BevelCut::bvLowered);
  panel->set_bevel_width(2);
  panel->Frame(true);
  frame.show();
  platform::Bitmap shot;
  // The picture's coordinates start at the panel's own corner, not the form's, so a panel 40 wide
  // has columns 0 to 39.
  ASSERT_TRUE(platform::render_control(*panel, shot));
  // Shadow on the top and left two pixels, highlight on the bottom and right two.
  EXPECT_EQ(shot.pixel(0, 15), platform::resolve_color(platform::clBtnShadow));
  EXPECT_EQ(shot.pixel(1, 15), platform::resolve_color(platform::clBtnShadow));
  EXPECT_EQ(shot.pixel(39, 15), platform::resolve_color(platform::clBtnHighlight));
  EXPECT_EQ(shot.pixel(38, 15), platform::resolve_color(platform::clBtnHighlight));
  // The third column must differ from the shadow, which shows that the bevel is two pixels wide
  // and no wider.
  EXPECT_NE(shot.pixel(2, 15), platform::resolve_color(platform::clBtnShadow));
}

TEST(Panels, ACaptionPanelLeavesAnUnchangedCaptionAlone) {
  platform::Application::instance();
  platform::Form frame(nullptr);
  auto* panel = new O_caption_Panel(&frame);
  panel->set_parent(&frame);
  panel->Language(T_Language::LATIN);
  panel->Caption().Assign("الحسابات", "Accounts");
  EXPECT_EQ(panel->Caption_Label()->text(), "Accounts");
  // The number of label writes is noted before the same texts are given again, since the label's
  // text alone couldn't show a needless write.
  const int writes = panel->Label_Writes();
  panel->Caption().Assign("الحسابات", "Accounts");
  panel->Show_Caption_Label("Accounts");
  EXPECT_EQ(panel->Label_Writes(), writes);
  panel->Language(T_Language::ARABIC);
  EXPECT_EQ(panel->Caption_Label()->text(), "الحسابات");
}

}  // namespace
}  // namespace zyl
