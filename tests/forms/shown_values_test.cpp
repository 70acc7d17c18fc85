// What a document form shows is never written back: a code box of the real code edit that shows a
// loaded value (or stars for a code secured from the user) keeps the value it read, so a save writes
// the stored code again, and no load or language switch runs the form's change handlers.

#include "data_form_fixture.h"
#include "controls/dict_edit.h"
#include "platform/ui/edits.h"
#include "platform/ui/simulated_input.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

namespace vk = platform::vk;

// As in the program, a declared code box is the code edit.
class Shown_Values_Test : public Code_Edit_Form_Test {
 protected:
  void TearDown() override {
    O_Main_Data().User_Dict_Security.clear();
    if (O_Dict* acc = get_session_dict(session_id(), "ZT_DACC")) acc->clear_user_secured_codes();
    Code_Edit_Form_Test::TearDown();
  }
  std::string Stored_Ref(const char* doc) {
    O_Query q;
    if (Select_Rows(session_id(), kHdr, std::string("A.DOC_NO = \"") + doc + "\"", q, false, false, "", "A.*", {}) !=
            0 ||
        !q.not_eof())
      return "<none>";
    return Trim_Text(q.AsText("REF_ACC"));
  }
};

TEST_P(Shown_Values_Test, ASecuredCodeShownAsStarsIsSavedAsStoredAndLoadingFiresNoChange) {
  Doc_Form* f = New_Doc_Form();
  auto* ref = dynamic_cast<o_id_edit*>(f->Ctrl("REF_ACC"));
  ASSERT_NE(ref, nullptr) << "the program's code edit";
  f->Ctrl("DOC_NO")->F_Validate_key = LOGIC_TRUE;
  f->show();
  platform::Application::instance().process_messages();
  f->Header("First", "1002");
  f->lines->Add_Line("1001", 5);
  ASSERT_EQ(f->Do_Save(), 0) << (shown.empty() ? "" : shown.back());
  f->Do_Clear_Form(f);

  // From now on the user may not see account 1002.
  O_Main_Data().User_Dict_Security.push_back("ZT_DACC");
  get_session_dict(session_id(), "ZT_DACC")->add_user_secured_code("1002");
  int ref_changes = 0, name_changes = 0;
  ref->OnChangeValue = [&](O_Control&) { ++ref_changes; };
  f->Ctrl("ANAME")->OnChangeValue = [&](O_Control&) { ++name_changes; };

  // The user types the document number and leaves the box: the record is loaded.
  ASSERT_TRUE(f->focus_control(f->Ctrl("DOC_NO")->Edit_Ctrl(), true));
  dynamic_cast<platform::Edit*>(f->Ctrl("DOC_NO")->Edit_Ctrl())->select_all();
  platform::simulate_typing(*f, "1");
  platform::simulate_key(*f, vk::kReturn);
  platform::Application::instance().process_messages();
  ASSERT_EQ(Trim_Text(f->Ctrl("ANAME")->AsText()), "First")
      << "key " << f->Ctrl("DOC_NO")->AsText() << " shown " << (shown.empty() ? "" : shown.back());
  EXPECT_EQ(ref->EDIT().text(), "******");
  EXPECT_EQ(ref->AsText(), "1002");
  EXPECT_EQ(ref_changes, 0);
  EXPECT_EQ(name_changes, 0);
  // Switching the language shows the values again, and changes none of them.
  f->Language(T_Language::ARABIC);
  f->Language(T_Language::LATIN);
  EXPECT_EQ(ref->EDIT().text(), "******");
  EXPECT_EQ(ref->AsText(), "1002");
  EXPECT_EQ(ref_changes + name_changes, 0);

  // The user changes the description and saves with F2: the secured code is stored as it was.
  ASSERT_TRUE(f->focus_control(f->Ctrl("ANAME")->Edit_Ctrl(), true));
  dynamic_cast<platform::Edit*>(f->Ctrl("ANAME")->Edit_Ctrl())->select_all();
  platform::simulate_typing(*f, "Second");
  EXPECT_EQ(name_changes, 6);  // one per character typed
  platform::simulate_key(*f, vk::f(2));
  platform::Application::instance().process_messages();
  EXPECT_EQ(Count(kHdr, "A.ANAME = \"Second\""), 1) << (shown.empty() ? "" : shown.back());
  EXPECT_EQ(Stored_Ref("000001"), "1002");
}

// A code box shows a loaded code in its mask; the value held is the value read, and the change
// handler runs only for what the user types.
TEST_P(Shown_Values_Test, ShowingALoadedCodeRunsNoChangeAndTypingDoes) {
  Doc_Form* f = New_Doc_Form();
  auto* ref = dynamic_cast<o_id_edit*>(f->Ctrl("REF_ACC"));
  ASSERT_NE(ref, nullptr);
  f->show();
  platform::Application::instance().process_messages();
  int changes = 0;
  ref->OnChangeValue = [&](O_Control&) { ++changes; };
  O_Flds row;
  row.Add_Text_Fld("REF_ACC", "1003");
  EXPECT_EQ(ref->Fill_From_Flds(&row), 0);
  EXPECT_EQ(ref->EDIT().text(), "1003");
  EXPECT_EQ(changes, 0);
  ASSERT_TRUE(f->focus_control(ref->Edit_Ctrl(), true));
  ref->EDIT().select_all();
  platform::simulate_typing(*f, "1001");
  EXPECT_EQ(ref->AsText(), "1001");
  EXPECT_EQ(changes, 4);
}

INSTANTIATE_TEST_SUITE_P(Engines, Shown_Values_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test::ZYL_TEST_FILE
