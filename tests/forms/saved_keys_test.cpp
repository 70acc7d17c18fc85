// A user keeps named sets of a form's contents and picks one to load or to delete: the chooser lists
// the company's own keys of that form once each; a single set is taken without asking, an empty list
// says so, and only OK or Enter deletes.

#include <gtest/gtest.h>

#include <string>

#include "../dictionary/services_fixture.h"
#include "controls/list_box.h"
#include "database/query.h"
#include "database/records.h"
#include "database/sql_text.h"
#include "foundation/message_box.h"
#include "forms/saved_keys.h"
#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/keys.h"
#include "platform/ui/modal_host.h"
#include "platform/ui/simulated_input.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

class Saved_Keys_Test : public test_services::Services_Db_Test {
 protected:
  void SetUp() override {
    platform::Application::instance().set_modal_host(&host_);
    Services_Db_Test::SetUp();
  }
  void TearDown() override {
    Services_Db_Test::TearDown();
    platform::Application::instance().set_modal_host(nullptr);
  }
  void Save(const std::string& comp, const std::string& form, const std::string& key, const std::string& owner = "C") {
    ASSERT_EQ(Add("S_FORM_VALUES_TBL", {{"COMP_NO", comp}, {"FORM_NAME", form}, {"KEY_VAL", key}, {"REC_OWNER", owner}}),
              0);
  }
  int Rows(const std::string& key) {
    T_Bound_Values bound;
    O_Query q;
    const T_Result r = Select_Rows(session_id(), "S_FORM_VALUES_TBL", "", q, false, false, "", "A.KEY_VAL",
                                   {"A.KEY_VAL = " + Bind_Slot(bound, platform::Value(key))}, &bound);
    if (r == -1225) return 0;
    if (r != 0) return -1;
    int n = 0;
    for (; q.not_eof(); q.Next()) ++n;
    return n;
  }
  platform::ScriptedModalHost host_;
};

TEST_P(Saved_Keys_Test, TheChooserListsTheCompanysOwnKeysOnce) {
  // Two controls saved under each key; rows of another company, form or owner are not offered.
  for (const char* key : {"00000002", "00000001", "00000002", "00000001"}) Save(comp_, "F_NOTES", key);
  Save("099", "F_NOTES", "00000007");
  Save(comp_, "F_OTHER", "00000008");
  Save(comp_, "F_NOTES", "00000009", "S");
  std::vector<std::string> listed;
  int shown = 0;
  host_.on_form("CHOOSE_REP_CONFIG", [&](platform::Form& f) {
    auto& dialog = dynamic_cast<TChoose_Save_ID&>(f);
    if (++shown == 2) {
      platform::simulate_click(*dialog.Cancel_Btn());
      return f.modal_result();
    }
    listed = dialog.Items_List()->Items_Buffer_Latin();
    dialog.Items_List()->Selected_Item(1);
    platform::simulate_click(*dialog.OK_Btn());
    return f.modal_result();
  });
  std::string key = "stale";
  ASSERT_EQ(Choose_Saved_Form_Key(session_id(), "F_NOTES", T_Language::LATIN, key), 0);
  EXPECT_EQ(listed, (std::vector<std::string>{"00000001", "00000002"}));
  EXPECT_EQ(key, "00000002");

  ASSERT_EQ(Choose_Saved_Form_Key(session_id(), "F_NOTES", T_Language::LATIN, key), 0);
  EXPECT_EQ(key, "");
  EXPECT_TRUE(host_.unexpected.empty());
}

TEST_P(Saved_Keys_Test, OneSetIsTakenAtOnceButDeletedOnlyOnOk) {
  Save(comp_, "F_NOTES", "00000004");
  Save("099", "F_NOTES", "00000004");
  std::string key;
  ASSERT_EQ(Choose_Saved_Form_Key(session_id(), "F_NOTES", T_Language::ARABIC, key), 0);
  EXPECT_EQ(key, "00000004");
  EXPECT_TRUE(host_.modal_forms.empty());  // not shown

  // Closing the dialog without OK deletes nothing, though the one key was chosen at the start; then
  // Enter chooses, and only the company's row goes.
  int shown = 0;
  host_.on_form("CHOOSE_REP_CONFIG", [&](platform::Form& f) {
    if (++shown == 1) return platform::mrCancel;
    f.show();
    platform::simulate_key(f, platform::vk::kReturn);
    return f.modal_result();
  });
  ASSERT_EQ(Delete_Saved_Form_Key(session_id(), "F_NOTES", T_Language::LATIN), 0);
  EXPECT_EQ(Rows("00000004"), 2);
  ASSERT_EQ(Delete_Saved_Form_Key(session_id(), "F_NOTES", T_Language::LATIN), 0);
  EXPECT_EQ(Rows("00000004"), 1);
}

TEST_P(Saved_Keys_Test, NoSavedSetSaysTheDataIsEmpty) {
  std::vector<std::string> notices;
  Set_Message_Dialog([&](T_Language, const std::string& text, const std::string&, T_Msg_Dlg_Kind) {
    notices.push_back(text);
    return LOGIC_TRUE;
  });
  std::string key = "x";
  ASSERT_EQ(Choose_Saved_Form_Key(session_id(), "F_NOTES", T_Language::LATIN, key), 0);
  EXPECT_EQ(key, "");
  ASSERT_EQ(Delete_Saved_Form_Key(session_id(), "F_NOTES", T_Language::ARABIC), 0);
  Set_Message_Dialog({});
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_NE(notices[0].find("Data is empty"), std::string::npos);
  EXPECT_NE(notices[1].find("البيانات فارغة"), std::string::npos);
  EXPECT_TRUE(host_.modal_forms.empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, Saved_Keys_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::ZYL_TEST_FILE
