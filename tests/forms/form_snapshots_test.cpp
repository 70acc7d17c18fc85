// Snapshots of a definition form, as a user parks work: Ctrl+S asks a caption and keeps what is on
// the form; Ctrl+R lists what is kept and brings the chosen one back, which consumes it, so its order
// is free for the next snapshot. A stored record comes back as a stored record (MODIFY, not SAVE).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/list_box.h"
#include "data_form_fixture.h"
#include "forms/form_snapshots.h"
#include "forms/saved_keys.h"
#include "platform/ui/application.h"
#include "platform/ui/edits.h"
#include "platform/ui/simulated_input.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

using Lines = std::vector<std::string>;
using platform::Shift;

class Form_Snapshots_Test : public Data_Form_Test {
 protected:
  void SetUp() override {
    Data_Form_Test::SetUp();
    if (IsSkipped()) return;
    // The host runs the first script of a name: each dialog's script hands over to the step's own.
    host.on_form("TRep_Config_Caption", [this](platform::Form& f) {
      auto& d = dynamic_cast<TRep_Config_Caption&>(f);
      if (typed_) {
        // As a user does: the caption typed into the box that has the focus, then Enter.
        platform::Application::instance().process_messages();
        typed_into_caption_ = f.active_control() == d.Rep_Config_Caption_Ctrl;
        platform::simulate_typing(f, caption_);
        platform::simulate_key(f, platform::vk::kReturn);
        return f.modal_result();
      }
      d.Rep_Config_Caption_Ctrl->set_text(caption_);
      platform::simulate_click(accept_ ? *d.Accept_Btn : *d.Cancel_Btn);
      return f.modal_result();
    });
    host.on_form("GET_FORM_DATA_IMAGE", [this](platform::Form& f) { return chooser_(f); });
  }
  void Caption(const std::string& text, bool accept = true) {
    caption_ = text;
    accept_ = accept;
    typed_ = false;
  }
  void Typed_Caption(const std::string& text) {
    caption_ = text;
    typed_ = true;
  }
  void Chooser(std::function<int(platform::Form&)> script) { chooser_ = std::move(script); }
  std::string caption_;
  bool accept_ = true;
  bool typed_ = false;
  bool typed_into_caption_ = false;
  std::function<int(platform::Form&)> chooser_;
  void Ctrl_Key(Doc_Form* f, char key) {
    platform::simulate_key(*f, static_cast<std::uint16_t>(key), platform::ShiftState(Shift::ssCtrl));
    platform::Application::instance().process_messages();
  }
};

TEST_P(Form_Snapshots_Test, SnapshotsAreParkedAndBroughtBackAndTheirOrdersReused) {
  Doc_Form* f = New_Doc_Form();
  f->show();
  platform::Application::instance().process_messages();
  f->Header("First draft", "1001");
  f->lines->Add_Line("1001", 5);
  Caption("Morning");
  Ctrl_Key(f, 'S');
  f->Do_Clear_Form(f);
  f->Header("Second draft", "1002");
  Caption("");  // accepted without a caption: listed under its order
  Ctrl_Key(f, 'S');
  Caption("never kept", false);
  Ctrl_Key(f, 'S');
  ASSERT_EQ(f->Form_Data_Images().count(), 2);

  Lines listed;
  Chooser([&](platform::Form& form) {
    auto& chooser = dynamic_cast<TGet_Form_Data_Image&>(form);
    listed = chooser.Items_List()->Items_Latin();
    platform::Bitmap png;
    if (platform::render_control(chooser, png))
      png.save_to_file((Output_Dir() / ("forms_snapshot_chooser_" + std::string(maria() ? "maria" : "sqlite") + ".png")).string());
    chooser.Items_List()->Selected_Item(0);
    platform::simulate_click(*chooser.OK_Btn());
    return form.modal_result();
  });
  Ctrl_Key(f, 'R');
  EXPECT_EQ(listed, (Lines{"Morning", "2"}));
  EXPECT_EQ(f->Ctrl("ANAME")->AsText(), "First draft");
  EXPECT_EQ(f->Ctrl("REF_ACC")->AsText(), "1001");
  EXPECT_EQ(Trim_Text(f->grid->astext("ACC_ID", 1)), "1001");
  EXPECT_EQ(f->Form_Data_Images().count(), 1) << "restoring consumes the snapshot";
  // Order 1 is free again.
  Caption("Again");
  Ctrl_Key(f, 'S');
  ASSERT_NE(f->Form_Data_Images().Get_By_Caption(T_Language::LATIN, "Again"), nullptr);
  EXPECT_EQ(f->Form_Data_Images().Get_By_Caption(T_Language::LATIN, "Again")->F_Order, 1);
  EXPECT_EQ(f->Form_Data_Images().Get_Form_Order(), 3);

  // Delete removes the chosen one without touching the form.
  Chooser([&](platform::Form& form) {
    auto& chooser = dynamic_cast<TGet_Form_Data_Image&>(form);
    chooser.Items_List()->Selected_Item(0);
    platform::simulate_click(*chooser.Del_Btn());
    return form.modal_result();
  });
  Ctrl_Key(f, 'R');
  EXPECT_EQ(f->Form_Data_Images().count(), 1);
  EXPECT_EQ(f->Ctrl("ANAME")->AsText(), "First draft");
}

TEST_P(Form_Snapshots_Test, AStoredRecordComesBackAsStored) {
  Doc_Form* f = New_Doc_Form();
  f->show();
  const platform::Rect work = platform::Screen::work_area();
  f->set_bounds(work.left + 40, work.top + 60, 600, 400);
  f->Header("Stored", "1001");
  f->lines->Add_Line("1001", 5);
  ASSERT_EQ(f->Do_Save(), 0);
  ASSERT_EQ(Load_Doc(f), 0);
  const std::string serial = f->Record_Key();
  f->Ctrl("ANAME")->AsText("Changed, not saved");
  Typed_Caption("Stored one");
  Ctrl_Key(f, 'S');
  EXPECT_TRUE(typed_into_caption_) << "the caption box has the focus when the dialog opens";
  ASSERT_NE(f->Form_Data_Images().Get_By_Caption(T_Language::LATIN, "Stored one"), nullptr)
      << "Enter in the caption accepts it";
  f->Do_Clear_Form(f);
  EXPECT_EQ(f->RecExist(), LOGIC_FALSE);
  // Escape leaves the chooser, which opened over the form, without a change.
  int after_escape = platform::mrNone;
  platform::Rect chooser_at;
  Chooser([&](platform::Form& form) {
    chooser_at = platform::Rect::from_bounds(form.left(), form.top(), form.width(), form.height());
    platform::Application::instance().process_messages();
    platform::simulate_key(form, platform::vk::kEscape);
    after_escape = form.modal_result();
    return after_escape == platform::mrNone ? platform::mrOk : after_escape;
  });
  Ctrl_Key(f, 'R');
  EXPECT_EQ(after_escape, platform::mrCancel);
  EXPECT_EQ(f->RecExist(), LOGIC_FALSE);
  EXPECT_EQ(f->Form_Data_Images().count(), 1);
  EXPECT_NEAR((chooser_at.left + chooser_at.right) / 2, f->left() + f->width() / 2, 1) << chooser_at.left;
  EXPECT_NEAR((chooser_at.top + chooser_at.bottom) / 2, f->top() + f->height() / 2, 1) << chooser_at.top;
  Chooser([](platform::Form& form) {
    platform::simulate_key(form, platform::vk::kReturn);
    return form.modal_result();
  });
  Ctrl_Key(f, 'R');
  EXPECT_EQ(f->RecExist(), LOGIC_TRUE);
  EXPECT_EQ(f->Record_Key(), serial);
  EXPECT_EQ(f->Ctrl("ANAME")->AsText(), "Changed, not saved");
  EXPECT_TRUE(f->Panel()->Button("SYS_BTN_MODIFY")->enabled());
  EXPECT_FALSE(f->Panel()->Button("SYS_BTN_SAVE")->enabled());
  // Saved now, the stored record is modified, not added again.
  ASSERT_EQ(f->Do_Save(), 0);
  EXPECT_EQ(Count(kHdr), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, Form_Snapshots_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test::ZYL_TEST_FILE
