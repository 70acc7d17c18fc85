// Approval requests as the program sends them, with the messaging module started as at start-up. A
// document of a dictionary with three levels is saved by its owner; the level-1 approver, logged in
// (his rights read as the main window's start reads them), opens it and clicks the close-level
// button: the level-2 approver finds "Need For Your Approval" with the document attached in his
// mailbox; the other level-1 user, the level-3 approver and the owner find nothing. The document's
// mail button, off for a new record, opens the record's own mailbox with the message addressed to it.

#include <gtest/gtest.h>

#include <string>

#include "../forms/data_form_fixture.h"
#include "database/table_schema_ops.h"
#include "grids/column.h"
#include "grids/data_grid.h"
#include "dictionary/approvals.h"
#include "foundation/basic_session.h"
#include "foundation/sys_params.h"
#include "messaging/approval_requests.h"
#include "messaging/dureve.h"
#include "messaging/dureve_forms.h"
#include "messaging/messaging_module.h"
#include "platform/ui/simulated_input.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

class Approval_Mail_Road_Test : public Data_Form_Test {
 protected:
  void SetUp() override {
    Data_Form_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_EQ(Add_Table_Columns(session_id(), "S_CLOSE_USER_DICT_TBL",
                                {"OWNER_COMP_ID;C;20", "OWNER_USER_ID;C;50", "OWNER_MODULE_ID;C;20"}),
              0);
    ASSERT_EQ(Add_Table_Columns(session_id(), "S_CLOSE_GRP_DICT_TBL",
                                {"BASE_DICT_ID;C;50", "BASE_DICT_VAL;C;100", "DETAIL_DICT_ID;C;50",
                                 "DETAIL_DICT_VAL;C;100"}),
              0);
    for (auto [user, level, type] :
         {std::tuple{"L1", "1", "L"}, {"L1B", "1", "L"}, {"L2", "2", "L"}, {"L3", "3", "T"}}) {
      O_Flds row;
      row.Add_Text_Fld("OWNER_COMP_ID", get_session_comp_id(session_id()));
      row.Add_Text_Fld("OWNER_USER_ID", user);
      row.Add_Text_Fld("DICT_ID", "ZT_DOC");
      row.Add_Text_Fld("CLOSE_LEVEL", level);
      row.Add_Text_Fld("APPROVE_TYPE", type);
      ASSERT_EQ(Add_Rec(session_id(), "GL", "S_CLOSE_USER_DICT_TBL", row), 0);
    }
    add_dict_close_level("ZT_DOC", 3);
    get_session_dict(session_id(), "ZT_DOC")->approve_type = t_dict_approve_type::datApprove;
    get_session_params(session_id()).use_Dureve(LOGIC_TRUE);
    test_db::Forget_Table_Answers();
    ASSERT_EQ(Start_Messaging_Module(), 0);
    started_ = true;
    ASSERT_EQ(Prepare_Dureve_Table(session_id()), 0);
    Free_Shared_Dureve();
  }
  void TearDown() override {
    if (started_) Stop_Messaging_Module();
    Clear_Dict_Start_Lists();
    Data_Form_Test::TearDown();
  }
  // The user logs in: his rights are read once, as the main window's start does.
  void As(const char* user) {
    set_session_user_id(session_id(), user);
    Free_Shared_Dureve();
    ASSERT_EQ(Load_User_Approval_Levels(session_id(), user), 0);
  }
  Doc_Form* Open_Doc() {
    Doc_Form* f = New_Doc_Form();
    f->show();
    platform::Application::instance().process_messages();
    EXPECT_EQ(Load_Doc(f), 0);
    return f;
  }
  void Click(Doc_Form* f, const char* key) {
    O_Bar_Btn* b = f->Panel()->Button(key);
    ASSERT_NE(b, nullptr) << key;
    ASSERT_TRUE(b->visible() && b->enabled()) << key;
    platform::simulate_click(*b);
    platform::Application::instance().process_messages();
  }
  // The subjects the user finds received in his mailbox.
  std::vector<std::string> Received(const char* user) {
    As(user);
    EXPECT_EQ(Refresh_Dureve(session_id()), 0);
    std::vector<std::string> subjects;
    for (int i = 0; i < Shared_Dureve().Receive.Count(); ++i) {
      const O_Resalah& m = *Shared_Dureve().Receive.Get(i);
      subjects.push_back(m.Subject.Resalah_LSubject + "|" + m.Attachments.Get_AsText() + "|" + m.Sender.Dict_Val);
    }
    return subjects;
  }
  bool started_ = false;
};

TEST_P(Approval_Mail_Road_Test, RaisingALevelMailsTheNextLevelAndTheMailButtonOpensTheRecordsMailbox) {
  As("SAM");
  Doc_Form* own = New_Doc_Form();
  EXPECT_FALSE(own->Panel()->Button("BTN_DUREVE")->enabled()) << "a new record has no mailbox yet";
  own->Header("Needs approval", "1001");
  own->lines->Add_Line("1001", 10);
  ASSERT_EQ(own->Do_Save(), 0);
  delete own;

  As("L1");
  Doc_Form* l1 = Open_Doc();
  EXPECT_EQ(l1->F_User_Close_Level, 1) << "the rights read at log-in";
  Click(l1, "SYS_BTN_CLOSE_LEVEL");
  EXPECT_EQ(l1->footer_panel_label_ltext(), "Existing Record 1/3");
  delete l1;

  EXPECT_EQ(Received("L2"), std::vector<std::string>{"Need For Your Approval|ZT_DOC;000001|L1"});
  for (const char* other : {"L1", "L1B", "L3", "SAM"}) EXPECT_TRUE(Received(other).empty()) << other;

  // A message addressed to the document itself, then its mail button.
  O_Resalah note;
  note.Sender.Fill_From_Current_User(session_id());
  note.Receivers.Load_From_Text(LOGIC_TRUE, "ZT_DOC;000001");
  note.Subject.Resalah_LSubject = "Check the account";
  ASSERT_EQ(note.Save(session_id()), 0);
  As("L2");
  Doc_Form* l2 = Open_Doc();
  std::string owner, first_subject;
  int received = -1;
  host.on_form("USER_DUREVE_FORM", [&](platform::Form& form) {
    auto& box = dynamic_cast<TUser_dureve_Form&>(form);
    owner = box.Dureve_Object.Dict_Id + ";" + box.Dureve_Object.Dict_Val;
    received = box.Message_Count("RCV_GRID");
    first_subject = Trim_Text(box.Grid("RCV_GRID")->get_column_by_id("RCV_SUBJECT")->Get_AsText(1));
    platform::Bitmap png;
    if (platform::render_control(box, png))
      png.save_to_file((Output_Dir() / (std::string("messaging_record_mailbox_") + (maria() ? "maria" : "sqlite") +
                                        ".png")).string());
    return platform::mrCancel;
  });
  Click(l2, "BTN_DUREVE");
  EXPECT_EQ(owner, "ZT_DOC;000001");
  EXPECT_EQ(received, 1);
  EXPECT_EQ(first_subject, "Check the account");
  delete l2;
}

INSTANTIATE_TEST_SUITE_P(Engines, Approval_Mail_Road_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test::ZYL_TEST_FILE
