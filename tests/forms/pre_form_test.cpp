// The common form: start events, forms by id, the open-forms list, Esc, the data-changed flag and the
// close confirmations.

#include <vector>

#include "controls/data_control.h"
#include "controls/message_dialog.h"
#include "forms/popup_menu.h"
#include "forms_fixture.h"
#include "foundation/globals.h"
#include "foundation/message_box.h"
#include "platform/ui/misc_controls.h"
#include "platform/ui/modal_host.h"
#include "platform/ui/simulated_input.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

using platform::Application;

TEST_F(FormsTest, StartEventsFireOnceInOrderUntilForced) {
  auto* f = new Test_DE_Form(&Application::instance());
  std::vector<std::string> seen;
  f->prop->before_Start_form = [&](platform::Component*) { seen.push_back("before"); };
  f->prop->after_Start_Form = [&](platform::Component*) {
    seen.push_back(f->Form_Active() == LOGIC_TRUE ? "after(active)" : "after(inactive)");
  };
  f->prop->OnStartForm = [&](platform::Component* sender) {
    seen.push_back(sender == f && f->Running_State(T_Form_Operation::foStart) == LOGIC_TRUE ? "start" : "?");
  };
  f->Complete_Creation();  // the form takes its events from the property component
  // Every data control, on a page too, hears of the activation: it then connects its inner edit.
  auto* amount = dynamic_cast<O_Control*>(f->Get_Control("DOC_AMOUNT"));
  ASSERT_NE(amount, nullptr);
  ASSERT_NE(amount->Edit_Ctrl(), nullptr);
  EXPECT_FALSE(amount->Edit_Ctrl()->on_drag_drop);
  f->Start_Form(f);
  EXPECT_TRUE(amount->Edit_Ctrl()->on_drag_drop);
  f->Start_Form(f);
  EXPECT_EQ(seen, (std::vector<std::string>{"before", "after(active)", "start"}));
  f->force_Start_Form();
  EXPECT_EQ(seen.size(), 6u);
  EXPECT_EQ(f->Running_State(T_Form_Operation::foStart), LOGIC_FALSE);
  // With With_Start_Form "0" a form opens without running its start.
  f->DeActivate_Form();
  f->With_Start_Form(LOGIC_FALSE);
  f->Start_Form(f);
  EXPECT_EQ(seen.size(), 6u);
}

TEST_F(FormsTest, GetFormByIdReusesAnOpenForm) {
  int made = 0;
  Register_Form_Class("JVR_FORM", [&](platform::Component* owner) -> o_Abs_form* {
    ++made;
    return new Test_DE_Form(owner);
  });
  o_preForm* first = Get_Form_By_Id("JVR_FORM");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name(), "JVR_FORM");
  EXPECT_EQ(Get_Form_By_Id(" jvr_form "), first);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(Get_Form_By_Id("no_such_form"), nullptr);
  Unregister_Form_Class("JVR_FORM");
}

TEST_F(FormsTest, DataChangedWrittenDuringValidationStaysZero) {
  auto* f = New_Form<Test_DE_Form>(&Application::instance());
  f->Add_Form_State(T_Form_Operation::foValidate);
  f->DataChanged(LOGIC_TRUE);
  EXPECT_EQ(f->DataChanged(), LOGIC_FALSE);
  f->Remove_Form_State(T_Form_Operation::foValidate);
  f->DataChanged(LOGIC_TRUE);
  EXPECT_EQ(f->DataChanged(), LOGIC_TRUE);
}

// Records every question put and answers from a queue ("0" refuses).
struct Asked {
  std::vector<std::string> texts;
  T_Logic answer = LOGIC_FALSE;
};

TEST_F(FormsTest, CloseAsksOnlyWhatTheFormSaysToAsk) {
  Asked asked;
  Set_Message_Dialog([&](T_Language, const std::string& text, const std::string&, T_Msg_Dlg_Kind) {
    asked.texts.push_back(text);
    return asked.answer;
  });
  auto* f = New_Form<Test_DE_Form>(&Application::instance());
  platform::ComponentRef<o_preForm> alive(f);
  f->show();
  f->DataChanged(LOGIC_TRUE);
  // A data-entry form with changed data asks, and a refusal keeps it open with its data.
  f->close();
  ASSERT_TRUE(alive);
  EXPECT_TRUE(f->visible());
  ASSERT_EQ(asked.texts.size(), 1u);
  EXPECT_NE(asked.texts[0].find("Form Data are Changed"), std::string::npos);
  // Without the data-changed confirmation it closes without asking, and frees itself.
  f->Confirm_Flag_Data_Changed(LOGIC_FALSE);
  f->close();
  Application::instance().process_messages();
  EXPECT_EQ(asked.texts.size(), 1u);
  EXPECT_FALSE(alive);
  Set_Message_Dialog(nullptr);
}

// Leaving a form with unsaved typing throws the typing away for good: the program's own question box
// opens on Cancel and says so, so a Return typed ahead keeps the form and what was typed; OK chosen
// closes it.
TEST_F(FormsTest, TheUnsavedTypingQuestionOpensOnCancel) {
  platform::ScriptedModalHost host;
  Application::instance().set_modal_host(&host);
  Install_Message_Dialog();
  std::vector<std::string> said;
  bool choose_ok = false;
  host.on_form("TMessageForm", [&](platform::Form& box) {
    if (auto* keys = dynamic_cast<platform::Label*>(box.find_component("Keys"))) said.push_back(keys->text());
    if (choose_ok) platform::simulate_key(box, platform::vk::kTab);  // from Cancel to OK
    platform::simulate_key(box, platform::vk::kReturn);
    return platform::mrNone;
  });
  auto* f = New_Form<Test_DE_Form>(&Application::instance());
  platform::ComponentRef<o_preForm> alive(f);
  f->show();
  f->DataChanged(LOGIC_TRUE);  // what typing sets (the ledger's entry-message cases type it)
  f->close();
  ASSERT_TRUE(alive);
  EXPECT_TRUE(f->visible());
  EXPECT_EQ(f->DataChanged(), LOGIC_TRUE);
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0], "Enter: Cancel   Esc: Cancel");
  choose_ok = true;
  f->close();
  Application::instance().process_messages();
  EXPECT_EQ(said.size(), 2u);
  EXPECT_FALSE(alive);
  EXPECT_TRUE(host.unexpected.empty());
  Application::instance().set_modal_host(nullptr);
  Set_Message_Dialog({});
  O_Main_Data().show_massage_event = nullptr;
}

TEST_F(FormsTest, EscOnTheMainWindowClosesTheCurrentOpenForm) {
  // The main window: a common form with the main-window toolbar, whose close button also has Esc.
  auto* main = New_Form<o_preForm>(&Application::instance());
  main->set_name("MAIN_WINDOW");
  main->Is_Master_Form(LOGIC_TRUE);
  main->Set_ToolBar(new O_MainForm_ToolBar(main));
  bool main_closed = false;
  main->Panel()->Set_Button_Event("SYS_BTN_CANCEL", [&](platform::Component&) { main_closed = true; });
  Application::instance().set_main_form(main);
  main->show();

  auto* jv = New_Form<Test_DE_Form>(&Application::instance());
  platform::ComponentRef<o_preForm> alive(jv);
  jv->Open_Form(LOGIC_FALSE, LOGIC_TRUE);
  EXPECT_EQ(Get_Current_Open_Form(), jv);
  EXPECT_EQ(Open_Form_Index(jv), 0);

  std::uint16_t esc = platform::vk::kEscape;
  EXPECT_TRUE(main->Click_Shortcut_Button(main, esc, {}));
  Application::instance().process_messages();
  EXPECT_FALSE(main_closed);
  EXPECT_FALSE(alive);
  // The last open form gone, the three form buttons of the main window are off.
  EXPECT_EQ(Open_Forms_Count(), 0);
  for (const char* k : {"SYS_BTN_PREV_FORM", "SYS_BTN_NEXT_FORM", "SYS_BTN_COMBO_OPEN_FORMS"})
    EXPECT_FALSE(main->Panel()->btn_enable(k)) << k;
  // With no open form, Esc is the main window's own.
  EXPECT_TRUE(main->Click_Shortcut_Button(main, esc, {}));
  EXPECT_TRUE(main_closed);
}

// Opening a form that is already the current one from the menu, after the user clicked the main
// window, brings it back in front: typing goes to it, not to the main window.
TEST_F(FormsTest, OpeningTheCurrentFormAgainBringsItToTheFront) {
  auto* main = New_Form<o_preForm>(&Application::instance());
  main->set_name("MAIN_WINDOW");
  main->Is_Master_Form(LOGIC_TRUE);
  main->Set_ToolBar(new O_MainForm_ToolBar(main));
  Application::instance().set_main_form(main);
  main->show();
  auto* jv = New_Form<Test_DE_Form>(&Application::instance());
  jv->Open_Form(LOGIC_FALSE, LOGIC_TRUE);
  Application::instance().process_messages();
  ASSERT_EQ(Get_Current_Open_Form(), jv);
  main->activate();
  Application::instance().process_messages();
  ASSERT_EQ(Application::instance().active_form(), main);
  jv->Open_Form(LOGIC_FALSE, LOGIC_TRUE);
  Application::instance().process_messages();
  EXPECT_EQ(Application::instance().active_form(), jv);
  jv->Confirm_Flag_Data_Changed(LOGIC_FALSE);
  jv->close();
  Application::instance().process_messages();
}

TEST_F(FormsTest, FormMenuButtonShowsThePopupMenuInTheFormsLanguage) {
  auto* f = New_Form<Test_DE_Form>(&Application::instance());
  int clicked = 0;
  f->Add_Popup_Menu(
      "TEST_ITEM", "", [&](platform::Component&) { ++clicked; }, LOGIC_FALSE, LOGIC_FALSE, "Test item",
      "بند تجريبي");
  f->Language(T_Language::ARABIC);
  f->Start_Form(f);
  host.choose_menu_item("TEST_ITEM");
  EXPECT_TRUE(f->Panel()->click_btn("SYS_BTN_FORM_MENU"));
  EXPECT_EQ(clicked, 1);
  EXPECT_EQ(f->APopupMenu()->Get_Menu_By_Name("test_item")->caption(), "&1 بند تجريبي");
  // Hiding a toolbar button hides the popup item of the same name.
  f->Add_Popup_Menu("SYS_BTN_DELETE", "", nullptr, LOGIC_TRUE, LOGIC_FALSE, "Delete", "إلغاء");
  f->Hide_Button("SYS_BTN_DELETE");
  EXPECT_EQ(f->APopupMenu()->Get_Menu_By_Name("SYS_BTN_DELETE")->menu_visible(), LOGIC_FALSE);
}

}  // namespace
}  // namespace zyl::test
