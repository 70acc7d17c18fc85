// The mailbox road as users take it. The administrator presses the main window's mail button; in his
// mailbox he presses the toolbar's mail button, picks two users as receivers in the list editor,
// types a subject and a text and sends. User 002, logged in, opens his mailbox: the message is there,
// already seen; he opens it (read), marks it and deletes it, and it moves to his deleted list while
// 003's copy stays unread. A message that cannot be stored is said and its form stays open. A record
// sent from a report or data-entry form travels as the message's attachment.

#include <gmock/gmock.h>

#include "../admin/admin_fixture.h"
#include "controls/custom_buttons.h"
#include "controls/data_control.h"
#include "controls/memo.h"
#include "database/query.h"
#include "forms/data_ctrl_makers.h"
#include "forms/toolbars.h"
#include "foundation/basic_session.h"
#include "foundation/sys_params.h"
#include "grids/cell_editor.h"
#include "grids/column.h"
#include "grids/data_grid.h"
#include "messaging/dureve.h"
#include "messaging/dureve_forms.h"
#include "messaging/messaging_module.h"
#include "platform/ui/edits.h"
#include "reporting/forms/report_send.h"
#include "shell/master_form.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

class Dureve_Forms_Test : public test_admin::Admin_Db_Test {
 protected:
  void SetUp() override {
    Admin_Db_Test::SetUp();
    if (IsSkipped()) return;
    get_session_params(session_id()).use_Dureve(LOGIC_TRUE);
    Register_Data_Ctrl_Makers();  // as the program's start-up does
    for (const char* id : {"002", "003"})
      Add_Principal(id, T_User_Type::utNORMAL_USER, "Usr-pass" + std::string(id));
    ASSERT_EQ(Start_Messaging_Module(), 0);
    ASSERT_EQ(Prepare_Dureve_Table(session_id()), 0);
    Free_Shared_Dureve();
  }
  void TearDown() override {
    if (!IsSkipped()) Stop_Messaging_Module();
    Admin_Db_Test::TearDown();
  }

  void As(const std::string& id) { Log_In(id, id == "001" ? "Adm-pass1" : "Usr-pass" + id); }

  static void Click(platform::Component& f, const std::string& id) {
    auto* b = dynamic_cast<o_button*>(f.find_component(id));
    ASSERT_NE(b, nullptr) << id;
    platform::simulate_click(*b);
  }
  static void Type_Cell(U_Abs_form& f, O_Grid& g, const char* col, int row, const std::string& text) {
    f.focus_control(&g, true);
    g.Go_To(col, row);
    platform::Application::instance().process_messages();
    if (O_Cell_Editor* editor = g.Current_Column() ? g.Current_Column()->Edit_Control() : nullptr)
      if (auto* edit = dynamic_cast<platform::Edit*>(editor->Key_Control())) edit->select_all();
    platform::simulate_typing(g, text);
    platform::simulate_key(g, platform::vk::kReturn);
    platform::Application::instance().process_messages();
  }
  static void Type_Into(TResalah_Form& f, const char* id, const std::string& text) {
    O_Control* c = f.Ctrl(id);
    ASSERT_NE(c, nullptr) << id;
    c->Edit_Ctrl()->set_focus();
    platform::simulate_typing(f, text);
    platform::simulate_key(f, platform::vk::kTab);
  }
  static std::string Cell(TUser_dureve_Form& f, const char* grid, const char* col, int row) {
    return Trim_Text(f.Grid(grid)->get_column_by_id(col)->Get_AsText(row));
  }

  std::vector<std::string> Statuses() {
    O_Query q;
    q.SQL = {"Select A.RCV_DICT_VAL, A.RESALAH_STATUS From &S_DUREVE_TBL A", "Order By A.RCV_DICT_VAL"};
    EXPECT_EQ(q.Open_Query(session_id()), 0);
    std::vector<std::string> rows;
    for (q.First(); !q.Eof(); q.Next())
      rows.push_back(q.AsText_trim("RCV_DICT_VAL") + "/" + q.AsText_trim("RESALAH_STATUS"));
    return rows;
  }
};

TEST_P(Dureve_Forms_Test, AMessageWrittenInTheMailboxReachesBothReceiversAndEachDeletesOnlyHisCopy) {
  int sent_rows = -1;
  std::string list_text;
  host.on_form("DICT_OBJ_LIST_FORM", [&](platform::Form& form) {
    auto& f = dynamic_cast<TDict_Obj_List_Form&>(form);
    Type_Cell(f, *f.Grid(), "DICT_VAL", 1, "002");
    Type_Cell(f, *f.Grid(), "DICT_VAL", 2, "003");
    EXPECT_EQ(Trim_Text(f.Grid()->get_column_by_id("DICT_VAL_NAME")->Get_AsText(1)), "User 002");
    // The kind of each receiver by the users' dictionary's name, not its id.
    const std::string kind = Trim_Text(f.Grid()->get_column_by_id("DICT_COMBO")->Get_AsText(1));
    EXPECT_FALSE(kind.empty());
    EXPECT_NE(kind, "S_USER");
    Png(f, "dureve_obj_list_form");
    Click(f, "OK_Btn");
    return platform::mrOk;
  });
  host.on_form("RESALAH_FORM", [&](platform::Form& form) {
    auto& f = dynamic_cast<TResalah_Form&>(form);
    if (f.Form_Op() == kResalah_New) {
      Click(f, "CC_Btn");
      list_text = f.Resalah()->Receivers.Get_AsText();
      Type_Into(f, "SUBJECT", "Budget meeting");
      auto* memo = dynamic_cast<O_MEMO*>(f.Ctrl("BODY"));
      memo->Memo()->set_focus();
      platform::simulate_typing(f, "Tomorrow at ten.");
      Png(f, "dureve_new_message_form");
      Click(f, "SEND_BTN");
      return platform::mrOk;
    }
    // 002 opens the received message: as it was sent, nothing editable, nothing to send, and the
    // window says what it holds.
    EXPECT_EQ(f.caption(), "Received Message");
    if (O_Bar_Btn* send = f.Panel() ? f.Panel()->Button("SYS_BTN_PROCESS") : nullptr) {
      EXPECT_FALSE(send->enabled() && send->visible());
    }
    EXPECT_EQ(Trim_Text(f.Ctrl("SUBJECT")->AsText()), "Budget meeting");
    EXPECT_EQ(Trim_Text(f.Ctrl("SENT_FROM_DISP")->AsText()), "User 001");
    EXPECT_FALSE(f.Ctrl("SUBJECT")->enabled());
    EXPECT_FALSE(dynamic_cast<platform::Control*>(f.find_component("SEND_BTN"))->enabled());
    T_Strings body;
    dynamic_cast<O_MEMO*>(f.Ctrl("BODY"))->fill2stringlist(body);
    EXPECT_THAT(body, ::testing::ElementsAre("Tomorrow at ten."));
    Png(f, "dureve_received_message_form");
    return platform::mrCancel;
  });
  host.on_form("USER_DUREVE_FORM", [&](platform::Form& form) {
    auto& f = dynamic_cast<TUser_dureve_Form&>(form);
    if (get_session_user_id(session_id()) == "001") {
      platform::simulate_click(*f.Panel()->Button("BTN_DUREVE"));
      sent_rows = f.Message_Count("SEND_GRID");
      Png(f, "dureve_mailbox_sent");
      return platform::mrOk;
    }
    // 002: the message is there, seen since it is the first unread row.
    EXPECT_EQ(f.Message_Count("RCV_GRID"), 1);
    EXPECT_EQ(Cell(f, "RCV_GRID", "RCV_SUBJECT", 1), "Budget meeting");
    EXPECT_EQ(Cell(f, "RCV_GRID", "RCV_SENDER_NAME", 1), "User 001");
    EXPECT_EQ(Cell(f, "RCV_GRID", "RCV_STATUS", 1), "Viewed");
    Png(f, "dureve_mailbox_received");
    Click(f, "RCV_VIEW_BTN");
    EXPECT_EQ(Cell(f, "RCV_GRID", "RCV_STATUS", 1), "Read");
    f.Grid("RCV_GRID")->get_column_by_id("MARK_RCV")->Set_AsText(1, "1");
    Click(f, "RCV_DEL_MARK_BTN");
    EXPECT_EQ(f.Message_Count("RCV_GRID"), 0);
    EXPECT_EQ(f.Message_Count("DEL_GRID"), 1);
    EXPECT_EQ(Cell(f, "DEL_GRID", "DEL_SUBJECT", 1), "Budget meeting");
    return platform::mrOk;
  });

  Open_Mail_Form(session_id(), T_Language::LATIN);  // the main window's mail button
  EXPECT_EQ(list_text, "S_USER;002;S_USER;003");
  EXPECT_EQ(sent_rows, 1);
  EXPECT_THAT(Statuses(), ::testing::ElementsAre("002/0_NO", "003/0_NO"));

  As("002");
  Open_Mail_Form(session_id(), T_Language::LATIN);
  EXPECT_THAT(Statuses(), ::testing::ElementsAre("002/4_DEL", "003/0_NO"));
}

TEST_P(Dureve_Forms_Test, AMessageThatCannotBeStoredIsSaidAndItsFormStaysOpen) {
  // A record sent from a report or data-entry form: the record is the one attachment.
  bool still_open = false;
  host.on_form("RESALAH_FORM", [&](platform::Form& form) {
    auto& f = dynamic_cast<TResalah_Form&>(form);
    EXPECT_EQ(f.Resalah()->Attachments.Get_AsText(), "JVR;17");
    EXPECT_EQ(Trim_Text(f.Ctrl("ATTACH_DISP")->AsText()), "Journal voucher No :17");
    EXPECT_FALSE(dynamic_cast<o_button*>(f.find_component("Attach_Btn"))->visible());
    f.Resalah()->Receivers.Add_Item("S_USER", "002", "", "");
    Type_Into(f, "SUBJECT", "Please check");
    get_session_params(session_id()).Read_Only(LOGIC_TRUE);
    shown.clear();
    Click(f, "SEND_BTN");
    get_session_params(session_id()).Read_Only(LOGIC_FALSE);
    still_open = f.modal_result() == platform::mrNone;
    EXPECT_FALSE(shown.empty());
    Png(f, "dureve_record_message_form");
    Click(f, "SEND_BTN");  // sent now
    return platform::mrOk;
  });
  ASSERT_TRUE(Report_Send_Forms().Show_Send_Resalah_Form);
  Report_Send_Forms().Show_Send_Resalah_Form(session_id(), T_Language::LATIN, "JVR", "17");
  EXPECT_TRUE(still_open);
  EXPECT_THAT(Statuses(), ::testing::ElementsAre("002/0_NO"));
}

INSTANTIATE_TEST_SUITE_P(Engines, Dureve_Forms_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test::ZYL_TEST_FILE
