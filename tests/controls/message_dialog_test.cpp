#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "controls/message_dialog.h"
#include "foundation/globals.h"
#include "foundation/message_box.h"
#include "foundation/messages.h"
#include "foundation/text.h"
#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/graphics.h"
#include "platform/ui/keys.h"
#include "platform/ui/misc_controls.h"
#include "platform/ui/modal_host.h"
#include "platform/ui/simulated_input.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using namespace platform;

std::string output_folder() {
  const char* env = std::getenv("ZYL_TEST_OUTPUT");
  const std::string dir =
      env && *env ? env : (std::filesystem::temp_directory_path() / "zyl-test-output").string();
  std::filesystem::create_directories(dir);
  return dir;
}

template <typename T>
T* child(Form& form, const char* name) {
  return dynamic_cast<T*>(form.find_component(name));
}

// The dialog installed as the program installs it, with a scripted host answering for the user.
class MessageDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application::instance().set_modal_host(&host);
    Install_Message_Dialog();
  }
  void TearDown() override {
    EXPECT_TRUE(host.unexpected.empty());
    Application::instance().set_modal_host(nullptr);
    Set_Message_Dialog({});
    Set_Beep_Handler({});
    O_Main_Data().show_massage_event = nullptr;
  }
  // The script for the next dialog.
  void answer_with(std::function<int(Form&)> script) { host.on_form("TMessageForm", std::move(script)); }

  ScriptedModalHost host;
};

TEST_F(MessageDialogTest, ArabicQuestionReadsRightToLeftOpensOnCancelAndBeepsBeforeItShows) {
  const int beeps_before = Application::instance().beep_count();
  bool checked = false;
  answer_with([&](Form& form) {
    auto* dialog = dynamic_cast<TMessageForm*>(&form);
    EXPECT_NE(dialog, nullptr);
    auto* message = child<Label>(form, "Message");
    auto* image = child<Image>(form, "Image");
    auto* ok = child<PushButton>(form, "OK");
    auto* cancel = child<PushButton>(form, "Cancel");
    if (!dialog || !message || !image || !ok || !cancel) return mrCancel;
    EXPECT_EQ(Application::instance().beep_count(), beeps_before + 1);
    EXPECT_EQ(dialog->language(), T_Language::ARABIC);
    EXPECT_EQ(form.caption(), "رسالة من النظام");
    // The number is isolated left to right, so that its minus stays before it and the colon and
    // the question's punctuation stay with the Arabic text.
    EXPECT_EQ(message->text(), "رسالة رقم  :\u2066-1003\u2069 " + Get_Catalog_AText(-1003));
    EXPECT_EQ(ok->text(), "موافق");
    EXPECT_EQ(cancel->text(), "إلغاء الأمر");
    EXPECT_EQ(form.bidi_mode(), BiDiMode::bdRightToLeft);
    EXPECT_TRUE(message->use_right_to_left_reading());
    // The reader meets the icon on the right, then the text, then OK before Cancel.
    EXPECT_GT(image->left(), message->left() + message->width() - 1);
    EXPECT_GT(ok->left(), cancel->left());
    EXPECT_EQ(form.active_control(), cancel);
    EXPECT_EQ(cancel->tab_order(), 0);
    auto* keys = child<Label>(form, "Keys");
    EXPECT_TRUE(keys != nullptr && keys->text().find("إلغاء الأمر") != std::string::npos);

    Bitmap shot;
    EXPECT_TRUE(render_control(form, shot));
    EXPECT_TRUE(shot.save_to_file(output_folder() + "/message_dialog_arabic.png"));
    checked = true;
    simulate_click(*cancel);
    return mrNone;
  });
  EXPECT_EQ(Confirm_Error(T_Language::ARABIC, -1003, T_Confirm_Risk::crDestructive), '0');
  EXPECT_TRUE(checked);
  EXPECT_EQ(host.modal_forms.size(), 1u);
}

// A notice that something was done carries the information icon (blue), not the warning (yellow).
TEST_F(MessageDialogTest, ANoticeOfSuccessCarriesTheInformationIcon) {
  std::vector<Color> icon_centres;
  for (int round = 0; round < 2; ++round) {
    answer_with([&](Form& form) {
      auto* image = child<Image>(form, "Image");
      if (!image) return mrCancel;
      icon_centres.push_back(image->picture().to_bitmap().pixel(10, 24));
      Bitmap shot;
      EXPECT_TRUE(render_control(form, shot));
      EXPECT_TRUE(shot.save_to_file(output_folder() + "/message_dialog_" + (round == 0 ? "info" : "warning") + ".png"));
      return mrOk;
    });
    if (round == 0)
      Show_Error(T_Language::LATIN, -2002);
    else
      Show_Error(T_Language::LATIN, -1051);
  }
  ASSERT_EQ(icon_centres.size(), 2u);
  EXPECT_EQ(icon_centres[0], make_rgb(0x2F, 0x6F, 0xD6));
  EXPECT_EQ(icon_centres[1], make_rgb(0xFF, 0xD2, 0x00));
}

TEST_F(MessageDialogTest, LatinNoticeReadsLeftToRightWithOneOkButton) {
  bool checked = false;
  answer_with([&](Form& form) {
    auto* message = child<Label>(form, "Message");
    auto* image = child<Image>(form, "Image");
    auto* ok = child<PushButton>(form, "OK");
    if (!message || !image || !ok) return mrCancel;
    EXPECT_EQ(child<PushButton>(form, "Cancel"), nullptr);
    EXPECT_EQ(form.caption(), "Module Message");
    EXPECT_EQ(message->text(), "Message No :-1051 Can Not Open DB");
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_EQ(form.bidi_mode(), BiDiMode::bdLeftToRight);
    EXPECT_FALSE(message->use_right_to_left_reading());
    EXPECT_LT(image->left() + image->width(), message->left());
    // The one button sits in the middle.
    EXPECT_NEAR(ok->left() + ok->width() / 2, form.client_width() / 2, 1);
    Bitmap shot;
    EXPECT_TRUE(render_control(form, shot));
    EXPECT_TRUE(shot.save_to_file(output_folder() + "/message_dialog_latin.png"));
    checked = true;
    return mrOk;
  });
  EXPECT_EQ(Show_Error(T_Language::LATIN, -1051), '0');
  EXPECT_TRUE(checked);
}

// A question whose act can be undone (posting: un-posting) opens on OK; one before an act that cannot
// be undone (a deletion) opens on Cancel. Either says under its message what Return does, and every
// button, key and the window's close answer as they say.
TEST_F(MessageDialogTest, TheAnswerIsOkOnlyWhenTheUserChoseOk) {
  struct Case {
    const char* how;
    std::function<void(Form&)> act;
    T_Logic plain;        // the answer of a question whose act can be undone
    T_Logic destructive;  // the answer before an act that cannot be undone
  };
  const Case cases[] = {
      {"click OK", [](Form& f) { simulate_click(*child<PushButton>(f, "OK")); }, '1', '1'},
      {"click Cancel", [](Form& f) { simulate_click(*child<PushButton>(f, "Cancel")); }, '0', '0'},
      {"closed without a button", [](Form& f) { f.close(); }, '0', '0'},
      {"Escape", [](Form& f) { simulate_key(f, vk::kEscape); }, '0', '0'},
      {"Return on the button it opens on", [](Form& f) { simulate_key(f, vk::kReturn); }, '1', '0'},
      {"Tab to the other button, then Return",
       [](Form& f) {
         simulate_key(f, vk::kTab);
         simulate_key(f, vk::kReturn);
       },
       '0', '1'},
  };
  // The host keeps the first script registered for a name: one script plays the current case.
  const Case* current = nullptr;
  std::vector<std::string> keys_said;
  answer_with([&](Form& f) {
    if (auto* keys = child<Label>(f, "Keys")) keys_said.push_back(keys->text());
    current->act(f);
    return mrNone;
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    current = &c;
    EXPECT_EQ(Confirm_Msg(T_Language::LATIN, "هل تريد الترحيل؟", "Post them?"), c.plain);
    EXPECT_EQ(Confirm_Msg(T_Language::LATIN, "هل تريد الحذف؟", "Delete it?", T_Confirm_Risk::crDestructive),
              c.destructive);
  }
  ASSERT_EQ(keys_said.size(), 2 * std::size(cases));
  EXPECT_EQ(keys_said[0], "Enter: OK   Esc: Cancel");
  EXPECT_EQ(keys_said[1], "Enter: Cancel   Esc: Cancel");
  // In Arabic, in the buttons' own words.
  keys_said.clear();
  current = &cases[0];
  EXPECT_EQ(Confirm_Msg(T_Language::ARABIC, "هل تريد الترحيل؟", "Post them?"), '1');
  ASSERT_EQ(keys_said.size(), 1u);
  EXPECT_NE(keys_said[0].find("موافق"), std::string::npos) << keys_said[0];
  // A notice has no keys line.
  auto notice = Create_Message_Form(T_Language::LATIN, "Saved.", "T", T_Msg_Dlg_Kind::mdkOk);
  EXPECT_EQ(child<Label>(*notice, "Keys"), nullptr);
}

TEST_F(MessageDialogTest, NothingIsShownWhenSilentOrOutsideTheDesktop) {
  answer_with([](Form&) { return mrOk; });
  Push_Silent_On();
  EXPECT_EQ(Confirm_Msg(T_Language::LATIN, "س", "Q"), '1');
  EXPECT_EQ(Confirm_Msg(T_Language::LATIN, "س", "Q", T_Confirm_Risk::crDestructive), '0');
  EXPECT_EQ(Run_Message_Dialog(T_Language::LATIN, "Q", "T", T_Msg_Dlg_Kind::mdkOkCancel), '0');
  Pop_Silent_Mode();
  O_Main_Data().env_type = t_env_type::etservice;
  EXPECT_EQ(Run_Message_Dialog(T_Language::LATIN, "Q", "T", T_Msg_Dlg_Kind::mdkOkCancel), '0');
  Show_Msg(T_Language::LATIN, "س", "Q");
  O_Main_Data().env_type = t_env_type::etdesktop;
  EXPECT_TRUE(host.modal_forms.empty());

  // The process record's plain-text event shows a notice once the dialog is installed.
  O_Main_Data().show_massage_event("Plain text");
  ASSERT_EQ(host.modal_forms.size(), 1u);
}

TEST_F(MessageDialogTest, TextBlockWrapsAtHalfTheScreenAndIsAtLeastAsHighAsTheIcon) {
  Bitmap measure(1, 1);
  auto short_form = Create_Message_Form(T_Language::LATIN, "Saved.", "T", T_Msg_Dlg_Kind::mdkOk);
  measure.canvas().font().assign(short_form->font());
  const Size avg = Avg_Char_Width(measure.canvas());
  ASSERT_GT(avg.width, 0);
  const int vert_margin = (8 * avg.height + 4) / 8;
  const int vert_spacing = (10 * avg.height + 4) / 8;
  const int button_height = (14 * avg.height + 4) / 8;

  auto* short_message = child<Label>(*short_form, "Message");
  ASSERT_NE(short_message, nullptr);
  EXPECT_LT(short_message->height(), 32);
  EXPECT_EQ(short_message->width(), measure.canvas().text_width("Saved."));
  EXPECT_EQ(short_form->client_height(), 32 + button_height + vert_spacing + 2 * vert_margin);
  EXPECT_EQ(child<PushButton>(*short_form, "OK")->top(), 32 + vert_margin + vert_spacing);

  std::string long_text;
  for (int i = 0; i < 60; ++i) long_text += "The voucher could not be saved. ";
  auto long_form = Create_Message_Form(T_Language::LATIN, long_text, "T", T_Msg_Dlg_Kind::mdkOkCancel);
  auto* long_message = child<Label>(*long_form, "Message");
  ASSERT_NE(long_message, nullptr);
  EXPECT_LE(long_message->width(), Screen::width() / 2);
  EXPECT_GT(long_message->height(), 3 * short_message->height());
  // A question holds the line saying what Return does between the text and the buttons.
  auto* keys = child<Label>(*long_form, "Keys");
  ASSERT_NE(keys, nullptr);
  EXPECT_GT(keys->top(), long_message->top() + long_message->height());
  EXPECT_LT(keys->top() + keys->height(), child<PushButton>(*long_form, "OK")->top());
  EXPECT_EQ(long_form->client_height(), long_message->height() + keys->height() + vert_spacing / 2 + button_height +
                                            vert_spacing + 2 * vert_margin);
  // Centred on the screen.
  EXPECT_NEAR(long_form->left() + long_form->width() / 2, Screen::width() / 2, 1);
  EXPECT_NEAR(long_form->top() + long_form->height() / 2, Screen::height() / 2, 1);

  // No buttons for kind 0.
  auto bare = Create_Message_Form(T_Language::LATIN, "Working...", "T", T_Msg_Dlg_Kind::mdkNoButtons);
  EXPECT_EQ(child<PushButton>(*bare, "OK"), nullptr);
}

// A short message under the usual title: the window is wide enough for the whole title beside a
// window manager's icon and buttons (else it reads "Module...essage").
TEST_F(MessageDialogTest, TheWindowIsWideEnoughForItsTitle) {
  for (const T_Language language : {T_Language::LATIN, T_Language::ARABIC}) {
    const std::string title = language == T_Language::LATIN ? "Module Message" : "رسالة من النظام";
    auto form = Create_Message_Form(language, "Saved.", title, T_Msg_Dlg_Kind::mdkOk);
    Bitmap measure(1, 1);
    measure.canvas().font().assign(form->font());
    EXPECT_GE(form->client_width(), measure.canvas().text_width(title) + 100) << title;
  }
}

}  // namespace
}  // namespace zyl
