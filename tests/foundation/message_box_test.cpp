/*
 * Checks what the message functions hand to the user and what they answer to their caller, in both
 * languages. A recording dialog and beep handler are installed, so a call's path can be read back
 * from shown (the contents) and events (the order of beep and dialog). The cases cover codes that
 * show nothing, numbered messages, questions, and situations where no dialog can appear. Handlers,
 * silent mode and environment type live outside the fixture, so each test has to leave them as it
 * found them.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/captions.h"
#include "foundation/globals.h"
#include "foundation/message_box.h"
#include "foundation/messages.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// Records what the boxes hand to the dialog, and the beeps, in one sequence, and answers from a
// queue (OK when the queue is empty).
class MessageBoxTest : public ::testing::Test {
 public:
  // Holds copies of the strings, because the dialog gets references that need not outlive the
  // call.
  struct Shown {
    T_Language language;
    std::string text;
    std::string title;
    T_Msg_Dlg_Kind kind;
  };

  // One test also calls this directly between its rounds. It installs the handlers again but does
  // not clear shown, events or answers, so a caller that repeats it must clear what it compares.
  void SetUp() override {
    O_Main_Data().env_type = t_env_type::etdesktop;
    Set_Beep_Handler([this] { events.push_back("beep"); });
    Set_Message_Dialog(
        [this](T_Language language, const std::string& text, const std::string& title, T_Msg_Dlg_Kind kind) {
          shown.push_back({language, text, title, kind});
          events.push_back("dialog");
          if (answers.empty()) return LOGIC_TRUE;
          const T_Logic a = answers.front();
          answers.erase(answers.begin());
          return a;
        });
  }
  // The installed lambdas hold a pointer to this fixture, so they must be removed before it is
  // destroyed. The loop takes back as many silent pushes as were counted and leaves the count at
  // zero, which makes a second call harmless to the silent level.
  void TearDown() override {
    for (; silent_pushes > 0; --silent_pushes) Pop_Silent_Mode();
    Set_Message_Dialog({});
    Set_Beep_Handler({});
    O_Main_Data().env_type = t_env_type::etdesktop;
  }
  // Use this in tests instead of Push_Silent_On: a push that is not counted would not be popped,
  // and later tests would run silent.
  void Silent() {
    Push_Silent_On();
    ++silent_pushes;
  }

  std::vector<Shown> shown;
  std::vector<std::string> events;
  std::vector<T_Logic> answers;
  int silent_pushes = 0;
};

TEST_F(MessageBoxTest, CodeZeroAndTheHiddenCodesShowNothingAndDoNotBeep) {
  struct Case {
    T_Result code;
    T_Logic expected;
  };
  // Code 0 counts as success and answers '1', the hidden negative codes as failure with '0'. The
  // three functions have to agree on this.
  for (const Case& c : {Case{0, '1'}, Case{-1, '0'}, Case{-5, '0'}, Case{-10, '0'}}) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(Show_Error(T_Language::LATIN, c.code), c.expected);
    EXPECT_EQ(Show_Error_Extra(T_Language::ARABIC, c.code, "x", "y"), c.expected);
    EXPECT_EQ(Confirm_Error(T_Language::LATIN, c.code), c.expected);
  }
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(events.empty());
}

TEST_F(MessageBoxTest, NumberedMessageBeepsFirstThenShowsThePrefixTheCodeAndTheTextOfTheLanguage) {
  // The answer queue is empty here, so the dialog returns LOGIC_TRUE, yet the result is '0': for a
  // numbered message the answer comes from the code and not from the dialog.
  EXPECT_EQ(Show_Error(T_Language::LATIN, -1051), '0');
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Message No :-1051 Can Not Open DB");
  EXPECT_EQ(shown[0].title, "Module Message");
  EXPECT_EQ(shown[0].kind, T_Msg_Dlg_Kind::mdkOk);
  EXPECT_EQ(shown[0].language, T_Language::LATIN);
  EXPECT_EQ(events, (std::vector<std::string>{"beep", "dialog"}));
  // The look-up taught the caption store the second-language default.
  EXPECT_EQ(Caption_Store().Get_Lang_Text(Get_Lang2(), "S_MSG_NO"), "Message No");

  EXPECT_EQ(Show_Error(T_Language::ARABIC, -1051), '0');
  ASSERT_EQ(shown.size(), 2u);
  // Two blanks stand before the colon here, while Show_Error_Extra gives one in Arabic. The texts
  // are compared exactly, so the spacing in these literals must not be tidied.
  EXPECT_EQ(shown[1].text, "رسالة رقم  :-1051 " + Get_Catalog_AText(-1051));
  EXPECT_EQ(shown[1].title, "رسالة من النظام");

  // A code the catalogue does not know: its number and an empty text; -11 is the first shown code.
  EXPECT_EQ(Show_Error(T_Language::LATIN, -11), '0');
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[2].text, "Message No :-11 ");
}

TEST_F(MessageBoxTest, ExtraTextsFollowTheCatalogueTextAndTheArabicPrefixTakesNoBlankBeforeTheColon) {
  // Both extra texts are passed each time, the Arabic one first, and the language picks one: the
  // Latin call ends in " [main]", the Arabic one in its own text.
  Show_Error_Extra(T_Language::LATIN, -1051, "، زيادة", " [main]");
  Show_Error_Extra(T_Language::ARABIC, -1051, "، زيادة", " [main]");
  Show_Error_Caption_Extra(T_Language::LATIN, -1051, "TEST_MSGBOX_NO_SUCH_CAPTION", "نص", " (extra)");
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].text, "Message No :-1051 Can Not Open DB [main]");
  EXPECT_EQ(shown[1].text, "رسالة رقم :-1051 " + Get_Catalog_AText(-1051) + "، زيادة");
  EXPECT_EQ(shown[2].text, "Message No :-1051 Can Not Open DB (extra)");
  EXPECT_EQ(std::count(events.begin(), events.end(), "beep"), 3);
}

TEST_F(MessageBoxTest, QuestionsGiveTheDialogsAnswer) {
  // Answers are taken from the front in call order, so the third one, '0', belongs to
  // Confirm_Error. Adding or moving a question shifts the answers of those after it.
  answers = {'1', '0', '0', '1'};
  EXPECT_EQ(Confirm_Msg(T_Language::LATIN, "سؤال", "Question?"), '1');
  EXPECT_EQ(Confirm_Caption_Msg(T_Language::ARABIC, "TEST_MSGBOX_QUESTION", "سؤال", "Question?"), '0');
  EXPECT_EQ(Confirm_Error(T_Language::LATIN, -1003), '0');
  // Before an act that cannot be undone the dialog is told so (it opens on Cancel).
  EXPECT_EQ(Confirm_Msg(T_Language::LATIN, "حذف", "Delete?", T_Confirm_Risk::crDestructive), '1');
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[3].kind, T_Msg_Dlg_Kind::mdkOkCancelNoUndo);
  EXPECT_EQ(shown[0].text, "Question?");
  EXPECT_EQ(shown[0].kind, T_Msg_Dlg_Kind::mdkOkCancel);
  EXPECT_EQ(shown[1].text, "سؤال");
  EXPECT_EQ(shown[2].text, "Message No :-1003 Are You Sure ?");
  EXPECT_EQ(shown[2].kind, T_Msg_Dlg_Kind::mdkOkCancel);
  // The single beep stands third because just the numbered question, Confirm_Error, makes one; the
  // plain questions go straight to the dialog.
  EXPECT_EQ(events, (std::vector<std::string>{"dialog", "dialog", "beep", "dialog", "dialog"}));
}

// When nobody can be asked a plain question goes on, but one before destructive work does not.
TEST_F(MessageBoxTest, WhenNobodyCanBeAskedPlainQuestionsAgreeAndDestructiveOnesCancel) {
  // The arranging step is a plain function pointer, so its lambdas cannot capture; the fixture is
  // handed in as a parameter instead.
  struct Case {
    const char* situation;
    void (*arrange)(MessageBoxTest&);
  };
  const Case cases[] = {
      {"silent", [](MessageBoxTest& t) { t.Silent(); }},
      {"service", [](MessageBoxTest&) { O_Main_Data().env_type = t_env_type::etservice; }},
      {"no dialog", [](MessageBoxTest&) { Set_Message_Dialog({}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.situation);
    // The TearDown of the previous round removed the dialog. Without installing it again, the
    // service round would run with no dialog at all and would pass without showing anything about
    // the service environment.
    SetUp();
    shown.clear();
    c.arrange(*this);
    EXPECT_FALSE(Can_Ask_User());
    EXPECT_EQ(Confirm_Msg(T_Language::LATIN, "س", "Q"), '1');
    EXPECT_EQ(Confirm_Msg(T_Language::LATIN, "س", "Q", T_Confirm_Risk::crDestructive), '0');
    EXPECT_EQ(Confirm_Caption_Msg(T_Language::ARABIC, "", "س", "Q", T_Confirm_Risk::crDestructive), '0');
    EXPECT_EQ(Show_Msg(T_Language::LATIN, "س", "Q"), '0');
    // The automatic agreement belongs to the Confirm functions: the box itself answers '0' when it
    // cannot be shown, even for an OK and Cancel box.
    EXPECT_EQ(Show_Message_Box(T_Language::LATIN, "س", "Q", T_Msg_Dlg_Kind::mdkOkCancel), '0');
    EXPECT_TRUE(shown.empty());
    TearDown();
  }
  // Leaves the fixture set up again, so that the closing TearDown meets the state it expects.
  SetUp();
}

TEST_F(MessageBoxTest, SilentModeStillBeepsForANumberedMessageButConfirmErrorIsQuiet) {
  Silent();
  EXPECT_EQ(Show_Error(T_Language::LATIN, -1051), '0');
  EXPECT_EQ(events, (std::vector<std::string>{"beep"}));
  // Drops the beep of Show_Error, so the check for no events at the end speaks of Confirm_Error
  // alone.
  events.clear();
  EXPECT_EQ(Confirm_Error(T_Language::LATIN, -1003), '1');
  EXPECT_EQ(Confirm_Error(T_Language::LATIN, -1003, T_Confirm_Risk::crDestructive), '0');
  // A hidden code is a failure: no agreement even when silent.
  EXPECT_EQ(Confirm_Error(T_Language::LATIN, -3), '0');
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(shown.empty());
}

TEST_F(MessageBoxTest, CatalogueAndCaptionNoticesShowTheTextAloneWithoutABeep) {
  // The same code beeps and carries its number through Show_Error; here neither may appear.
  Show_Catalog_Msg(T_Language::LATIN, -1051);
  Show_Catalog_Msg(T_Language::ARABIC, -1051);
  Show_Caption_Msg(T_Language::LATIN, "TEST_MSGBOX_NOTICE", "تنبيه", "Notice");
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].text, "Can Not Open DB");
  EXPECT_EQ(shown[1].text, Get_Catalog_AText(-1051));
  EXPECT_EQ(shown[2].text, "Notice");
  EXPECT_EQ(shown[2].kind, T_Msg_Dlg_Kind::mdkOk);
  EXPECT_EQ(std::count(events.begin(), events.end(), "beep"), 0);
}

}  // namespace
}  // namespace zyl
