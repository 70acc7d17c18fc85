// The progress panel: its one-line message, the cycling bar with its counter, clearing, the mirrored
// place after a language switch, and no panel outside the desktop program.

#include <gtest/gtest.h>

#include "controls/progress_panel.h"
#include "foundation/globals.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// Drives the panel through its own setters and reads back the label text, the bar and the
// positions. The fixture builds a new 600 by 300 form with one panel on it for every TEST_F, so
// texts and counters start fresh. The last test goes through the free functions instead, which
// share one panel and depend on the global env_type.
class Progress_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Application::instance();
    frame_ = new platform::Form(nullptr);
    frame_->set_client_size(600, 300);
    panel_ = new O_Gage_Process(frame_);
    panel_->set_parent(frame_);
    panel_->set_bounds(20, 10, 300, 30);
  }
  // The panel is not deleted here, because it was given the form as its owner.
  void TearDown() override { delete frame_; }
  platform::Form* frame_ = nullptr;
  O_Gage_Process* panel_ = nullptr;
};

TEST_F(Progress_Test, AMainMessageAndADetailShowOnOneLine) {
  panel_->Language(T_Language::LATIN);
  panel_->Assign_Cap2("تفصيل", "grid 2");
  EXPECT_EQ(panel_->Label()->text(), "grid 2");
  panel_->Assign_Cap1("حفظ", "Saving Grids .......");
  EXPECT_EQ(panel_->Label()->text(), "Saving Grids ....... -- grid 2");
  panel_->Assign_Cap2("", "");
  EXPECT_EQ(panel_->Label()->text(), "Saving Grids .......");
  EXPECT_EQ(panel_->Progress_Bar()->counter(), 3);  // every message is a step
}

TEST_F(Progress_Test, TheBarCyclesAtItsMaximumWhileTheCounterCounts) {
  T_ProgressBar& bar = *panel_->Progress_Bar();
  for (int i = 0; i < 99; ++i) bar.Step();
  EXPECT_EQ(bar.position(), 99);
  bar.Step();
  // The hundredth step reaches the maximum of 100 and wraps the position to 0, while the counter
  // goes on to 100.
  EXPECT_EQ(bar.position(), 0);
  EXPECT_EQ(bar.counter(), 100);
  // The extra step, the marquee style and the message give Clear something to undo in both the bar
  // and the label.
  bar.Step();
  bar.Marquee(true);
  panel_->Assign_Cap1("أ", "A");
  panel_->Clear();
  EXPECT_EQ(bar.position(), 0);
  EXPECT_EQ(bar.counter(), 0);
  EXPECT_EQ(bar.max(), 100);  // back to the normal style
  EXPECT_EQ(panel_->Label_Text(), "");
}

TEST_F(Progress_Test, ALanguageSwitchMirrorsThePanelAndItsMessages) {
  panel_->Language(T_Language::LATIN);
  panel_->Progress_Align(T_Progress_Align::paLine);
  panel_->Assign_Cap1("حفظ", "Saving");
  EXPECT_EQ(panel_->top(), 1);
  EXPECT_EQ(panel_->height(), frame_->client_height() - 2);
  EXPECT_EQ(panel_->Label()->left(), 0);
  EXPECT_EQ(panel_->Label()->width(), 200);
  EXPECT_EQ(panel_->Progress_Bar()->left(), 200);
  // Both are read before the switch, since the switch moves the panel. A panel 300 wide at 20 in a
  // form 600 wide would land at 600 - 300 - 20 = 280.
  const int left = panel_->left(), width = panel_->width();
  panel_->Language(T_Language::ARABIC);
  EXPECT_EQ(panel_->left(), frame_->client_width() - width - left) << frame_->client_width() << " " << width << " " << left;
  EXPECT_EQ(panel_->Label()->text(), "حفظ");
  // The two parts swap sides: the bar now starts at 0 and the label after it at 100, where the
  // label had 0 and the bar 200.
  EXPECT_EQ(panel_->Label()->left(), 100);
  EXPECT_EQ(panel_->Progress_Bar()->left(), 0);
}

TEST_F(Progress_Test, ThePanelBelowTheFrameTakesTheBottom) {
  panel_->Progress_Align(T_Progress_Align::paOver);
  EXPECT_EQ(panel_->align(), platform::Align::alBottom);
  EXPECT_EQ(panel_->Progress_Bar()->align(), platform::Align::alBottom);
}

TEST(Process_Panel, OnlyTheDesktopProgramHasOne) {
  platform::Application::instance();
  O_Main_Data().env_type = t_env_type::etservice;
  EXPECT_EQ(Get_Gage_Process(), nullptr);
  Show_Process_Cap1("حفظ", "Saving");  // does nothing, makes nothing
  Clear_Process();
  O_Main_Data().env_type = t_env_type::etdesktop;
  O_Gage_Process* panel = Get_Gage_Process();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel, Get_Gage_Process());
  EXPECT_EQ(panel->Label_Text(), "");
  Set_Process_Language(T_Language::LATIN);  // without a parent the language stays
  Show_Process_Cap1("حفظ", "Saving");
  Show_Process_Cap2("دفعة", "batch 1");
  EXPECT_EQ(panel->Progress_Bar()->counter(), 2);
  Clear_Process();
  EXPECT_EQ(panel->Progress_Bar()->counter(), 0);
  EXPECT_EQ(panel->Label_Text(), "");
}

}  // namespace
}  // namespace zyl
