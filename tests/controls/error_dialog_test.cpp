// The error-list dialog: its lines, its language and kind, saving the list to a file through the
// scripted modal host, and nothing shown in silent mode.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "controls/error_dialog.h"
#include "foundation/globals.h"
#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/edits.h"
#include "platform/ui/modal_host.h"
#include "platform/ui/simulated_input.h"
#include "tests/controls/test_output.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using platform::Form;

// Runs each test with its own scripted modal host, so a dialog that would wait for a user is
// answered by code. Each test also ends by requiring that host_.unexpected is empty.
class Error_Dialog_Test : public ::testing::Test {
 protected:
  void SetUp() override { platform::Application::instance().set_modal_host(&host_); }
  // The application was given the address of host_, so the pointer is taken back here, before the
  // member is destroyed along with the fixture.
  void TearDown() override {
    EXPECT_TRUE(host_.unexpected.empty());
    platform::Application::instance().set_modal_host(nullptr);
  }
  platform::ScriptedModalHost host_;
};

TEST_F(Error_Dialog_Test, LinesAreSplitAtTheSeparatorArabicFirst) {
  T_Strings shown;
  std::string title;
  // The handler runs while the dialog is open. Lines and title are copied out here because the
  // test has no other access to the form, and the value returned becomes the result of the call
  // that opened it.
  host_.on_form("ERROR_DLG", [&](Form& form) {
    auto& dialog = dynamic_cast<TERROR_DLG&>(form);
    shown = dialog.Lines();
    title = dialog.Title();
    return platform::mrOk;
  });
  // "@" parts the Arabic half from the Latin one. The first entry gives two lines, "@Only Latin"
  // gives one because its Arabic half is empty, and "plain line" gives one: four in all.
  const int result = Show_Lines_Dialog_In(T_Language::LATIN, "أخطاء", "Errors",
                                          {"حساب غير موجود@Account not found", "@Only Latin", "plain line"});
  EXPECT_EQ(result, platform::mrOk);
  EXPECT_EQ(shown, (T_Strings{"حساب غير موجود", "Account not found", "Only Latin", "plain line"}));
  EXPECT_EQ(title, "Errors");
  EXPECT_EQ(host_.modal_forms.size(), 1u);
}

TEST_F(Error_Dialog_Test, AnEmptyListShowsNothingAndSilentModeAnswers0) {
  EXPECT_EQ(Show_Lines_Dialog({}), 0);
  EXPECT_TRUE(host_.modal_forms.empty());
  // Silent mode outlives the call, so the push needs its pop. The check between them is an EXPECT,
  // which lets the pop run even when the check fails.
  Push_Silent_On();
  EXPECT_EQ(Show_Lines_Dialog({"a", "b", "c"}), 0);
  Pop_Silent_On();
  EXPECT_TRUE(host_.modal_forms.empty());
}

TEST_F(Error_Dialog_Test, BlankTextsAddNothingAndClearEmptiesTheList) {
  TERROR_DLG dialog(nullptr);
  // A text of spaces counts as blank, just like an empty one, so neither argument adds a line.
  // Below, the two-text call adds two lines and the one-text call adds one, giving 3.
  dialog.Add_Text("  ", "");
  EXPECT_EQ(dialog.Lines_Count(), 0);
  dialog.Add_Text("one", "two");
  dialog.Add_Text("three");
  EXPECT_EQ(dialog.Lines_Count(), 3);
  dialog.Clear();
  EXPECT_EQ(dialog.Lines_Count(), 0);
}

TEST_F(Error_Dialog_Test, TheKindAndTheLanguageSetTheCaptionsAndButtons) {
  TERROR_DLG dialog(nullptr);
  EXPECT_EQ(dialog.caption(), "Information dialog");
  // Both setters rewrite the caption and the last call wins: the language gives "Message", the
  // kind then replaces it, and the next language change replaces that again. Reordering these
  // calls changes the expected captions.
  dialog.language(T_Language::LATIN);
  EXPECT_EQ(dialog.caption(), "Message");
  dialog.Buttons_Type(T_Buttons_Type::btYESNO);
  EXPECT_EQ(dialog.caption(), "Confirmation dialog");
  EXPECT_TRUE(dynamic_cast<platform::PushButton*>(dialog.find_component("Button_Yes"))->visible());
  EXPECT_FALSE(dynamic_cast<platform::PushButton*>(dialog.find_component("Button_OK"))->visible());
  dialog.language(T_Language::ARABIC);
  EXPECT_EQ(dialog.caption(), "رسالة");
  EXPECT_EQ(dynamic_cast<platform::PushButton*>(dialog.find_component("Save_BTN"))->text(), "حفظ");
}

TEST_F(Error_Dialog_Test, TheSaveButtonAppendsTheListToTheChosenFile) {
  const std::string path = testing::Test_Output_Folder() + "/error_list/errors.txt";
  // Saving appends, so text left from an earlier run could satisfy the searches below. Removing
  // the folder also means that the save has to create it.
  std::filesystem::remove_all(testing::Test_Output_Folder() + "/error_list");
  // The file answer is set before the dialog opens, because the click inside the handler already
  // asks for it.
  host_.answer_file(path);
  host_.on_form("ERROR_DLG", [](Form& form) {
    dynamic_cast<platform::PushButton*>(form.find_component("Save_BTN"))->click();
    return platform::mrCancel;
  });
  // The dialog is cancelled after the click, yet the file must hold the list. Both halves of the
  // "@" entry are expected in it, although the dialog is shown in Arabic.
  EXPECT_EQ(Show_Lines_Dialog_In(T_Language::ARABIC, "أخطاء", "Errors", {"سطر أول@first line", "second line"}),
            platform::mrCancel);
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("سطر أول"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("first line"), std::string::npos);
  EXPECT_NE(text.str().find("second line"), std::string::npos);
}

TEST_F(Error_Dialog_Test, RendersInArabic) {
  TERROR_DLG dialog(nullptr);
  dialog.language(T_Language::ARABIC);
  dialog.Title("أخطاء الاستيراد");
  dialog.Add_Text("السطر 3: حساب غير موجود", "Line 3: account not found");
  dialog.Add_Text("السطر 7: مبلغ سالب", "Line 7: negative amount");
  // Shown without being modal, so the scripted host has nothing to answer.
  dialog.show();
  platform::Bitmap shot;
  ASSERT_TRUE(platform::render_control(dialog, shot));
  EXPECT_TRUE(shot.save_to_file(testing::Test_Output_Folder() + "/error_dialog_arabic.png"));
}

}  // namespace
}  // namespace zyl
