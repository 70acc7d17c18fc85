// Internal mail between users of one location, the road the messages take: the administrator sends
// one message to three users; each of them, logged in, finds it in his mailbox, and his reading and
// deleting touch his own copy only. The sender deleting it from his sent list leaves every copy. The
// status bar's poll, on a manual clock, finds a message sent meanwhile once the poll interval has
// passed, and not before.

#include <gmock/gmock.h>

#include <memory>

#include "../admin/admin_fixture.h"
#include "controls/panels.h"
#include "controls/timers.h"
#include "database/query.h"
#include "foundation/basic_session.h"
#include "foundation/sys_params.h"
#include "admin/approval_levels.h"
#include "admin/admin_module.h"
#include "messaging/approval_requests.h"
#include "messaging/dureve.h"
#include "messaging/messaging_module.h"
#include "platform/ui/timer.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

class Dureve_Test : public test_admin::Admin_Db_Test {
 protected:
  void SetUp() override {
    Admin_Db_Test::SetUp();
    if (IsSkipped()) return;
    get_session_params(session_id()).use_Dureve(LOGIC_TRUE);
    get_session_params(session_id()).Dureve_interval(0);
    for (const char* id : {"002", "003", "1", "12"})
      Add_Principal(id, T_User_Type::utNORMAL_USER, "Usr-pass" + std::string(id));
    Free_Shared_Dureve();
  }
  void TearDown() override {
    Free_Shared_Dureve();
    Admin_Db_Test::TearDown();
  }

  void As(const std::string& id) { Log_In(id, id == "001" ? "Adm-pass1" : "Usr-pass" + id); }

  // The stored rows of a message: receiver, IS_BASE, status, in receiver order.
  std::vector<std::string> Rows_Of(const std::string& resalah_id) {
    O_Query q;
    q.SQL = {"Select A.RCV_DICT_VAL, A.IS_BASE, A.RESALAH_STATUS, A.S_SERIAL From &S_DUREVE_TBL A",
             "Where A.S_RESALAH = " + Bind_Slot(q.Bound_Values, platform::Value(resalah_id)),
             "Order By A.IS_BASE Desc, A.RCV_DICT_VAL"};
    EXPECT_EQ(q.Open_Query(session_id()), 0);
    std::vector<std::string> rows;
    for (q.First(); !q.Eof(); q.Next())
      rows.push_back(q.AsText_trim("RCV_DICT_VAL") + "/" + q.AsText_trim("IS_BASE") + "/" +
                     q.AsText_trim("RESALAH_STATUS"));
    return rows;
  }

  std::string Send_To_Three() {
    O_Resalah m;
    m.Sender.Fill_From_Current_User(session_id());
    m.Receivers.Load_From_Text(LOGIC_TRUE, "S_USER;002;S_USER;003;S_USER;12");
    m.Subject.Resalah_ASubject = "اجتماع";
    m.Subject.Resalah_LSubject = "Meeting";
    m.Subject.Resalah_Body = {"At ten.", "Room 2."};
    m.Attachments.Load_From_Text(LOGIC_TRUE, "JVR;17");
    EXPECT_EQ(m.Save(session_id()), 0);
    return m.Resalah_Id;
  }
};

TEST_P(Dureve_Test, AMessageToThreeUsersIsOneRowEachAndEveryReceiverKeepsHisOwnCopy) {
  const std::string id = Send_To_Three();
  ASSERT_FALSE(id.empty());
  EXPECT_THAT(Rows_Of(id), ::testing::ElementsAre("002/1/0_NO", "003/0/0_NO", "12/0/0_NO"));
  // The sender's sent list shows it once.
  O_Dureve& box = Shared_Dureve();
  ASSERT_EQ(box.Load_Dureve(session_id()), 0);
  ASSERT_EQ(box.Send.Count(), 1);
  EXPECT_EQ(box.Send.Get(0)->Receivers.Get_AsText(), "S_USER;002;S_USER;003;S_USER;12");
  EXPECT_EQ(box.Receive.Count(), 0);
  // Whole pairs: user "1" has no mail, user "12" one message.
  EXPECT_EQ(Count_Record_Dureve(session_id(), "S_USER", "1"), 0);
  EXPECT_EQ(Count_Record_Dureve(session_id(), "S_USER", "12"), 1);

  // The sender deletes it from his sent list, then removes it: the receivers' copies stay unread.
  ASSERT_EQ(box.Mark(session_id(), *box.Send.Get(0), T_Resalah_Status::rsDelete), 0);
  ASSERT_EQ(box.Del_Resalah(session_id(), id), 0);
  EXPECT_EQ(box.Send.Count(), 0);
  EXPECT_THAT(Rows_Of(id), ::testing::ElementsAre("002/1/0_NO", "003/0/0_NO", "12/0/0_NO"));
  ASSERT_EQ(box.Load_Dureve(session_id()), 0);
  EXPECT_EQ(box.Send.Count(), 0) << "a removed sent message is never loaded again";

  // User 003 reads his: the message as sent, and only his row changes.
  As("003");
  ASSERT_EQ(Poll_Dureve_Unread_Count(session_id()), 1);
  O_Resalah& got = *Shared_Dureve().Receive.Get(0);
  EXPECT_EQ(got.Subject.Resalah_LSubject, "Meeting");
  EXPECT_EQ(got.Subject.Resalah_ASubject, "اجتماع");
  EXPECT_THAT(got.Subject.Resalah_Body, ::testing::ElementsAre("At ten.", "Room 2."));
  EXPECT_EQ(got.Attachments.Get_AsText(), "JVR;17");
  EXPECT_EQ(got.Sender.Dict_Val, "001");
  EXPECT_EQ(got.Sender.Dict_Val_LName, "User 001");
  EXPECT_EQ(got.Attachments.Get_Latin_AsText(session_id()), "Journal voucher No :17");
  ASSERT_EQ(Set_Resalah_Status(session_id(), got.Row_Key, T_Resalah_Status::rsRead), 0);
  EXPECT_THAT(Rows_Of(id), ::testing::ElementsAre("002/1/0_NO", "003/0/3_READ", "12/0/0_NO"));
  EXPECT_EQ(Shared_Dureve().Unread_Count(), 0);

  // 003 cannot stamp 002's row, whatever key he gives.
  const std::string row_of_002 = [&] {
    O_Query q;
    q.SQL = {"Select A.S_SERIAL From &S_DUREVE_TBL A Where A.RCV_DICT_VAL = " +
             Bind_Slot(q.Bound_Values, platform::Value(std::string("002")))};
    EXPECT_EQ(q.Open_Query(session_id()), 0);
    return q.AsText_trim("S_SERIAL");
  }();
  EXPECT_NE(Set_Resalah_Status(session_id(), row_of_002, T_Resalah_Status::rsRemove), 0);
  EXPECT_THAT(Rows_Of(id), ::testing::ElementsAre("002/1/0_NO", "003/0/3_READ", "12/0/0_NO"));

  // 12 deletes his: it stays in his deleted list and no longer counts; removed, it is gone for good.
  As("12");
  O_Dureve& mine = Shared_Dureve();
  ASSERT_EQ(mine.Load_Dureve(session_id()), 0);
  ASSERT_EQ(mine.Receive.Count(), 1);
  ASSERT_EQ(mine.Mark(session_id(), *mine.Receive.Get(0), T_Resalah_Status::rsDelete), 0);
  EXPECT_EQ(Count_Record_Dureve(session_id(), "S_USER", "12"), 0);
  ASSERT_EQ(mine.Load_Dureve(session_id()), 0);
  ASSERT_EQ(mine.Receive.Count(), 1);
  EXPECT_EQ(mine.Receive.Get(0)->Resalah_Status, T_Resalah_Status::rsDelete);
  ASSERT_EQ(mine.Del_Resalah(session_id(), id), 0);
  ASSERT_EQ(mine.Load_Dureve(session_id()), 0);
  EXPECT_EQ(mine.Receive.Count(), 0);
  EXPECT_THAT(Rows_Of(id), ::testing::ElementsAre("002/1/0_NO", "003/0/3_READ", "12/0/5_REMOVE"));
}

TEST_P(Dureve_Test, ListTextsKeepWholePairsAndMailOffDoesNothing) {
  O_Dict_Object_Val_List list;
  list.Load_From_Text(LOGIC_TRUE, "s_user;7;S_USER");
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Get_AsText(), "S_USER;7");
  EXPECT_EQ(list.Find_Object("S_USER", "7"), list.Get_Item(0));
  EXPECT_EQ(list.Find_Object("S_USER", "77"), nullptr);
  EXPECT_EQ(list.Get_Latin_AsText(session_id()), "S_USER,7") << "a dictionary the session does not know";

  get_session_params(session_id()).use_Dureve(LOGIC_FALSE);
  EXPECT_EQ(Send_Resalah(session_id(), "S_USER", "001", "S_USER", "002", "", "", "a", "b", nullptr), 0);
  EXPECT_EQ(Poll_Dureve_Unread_Count(session_id()), 0);
  get_session_params(session_id()).use_Dureve(LOGIC_TRUE);
  EXPECT_EQ(Count_Record_Dureve(session_id(), "S_USER", "002"), 0) << "nothing was stored while mail was off";
}

// The status bar's poll on the program's timer, the clock a manual one: a message sent by another
// user shows as unread at the first poll after it arrived, the panel green and warning.
TEST_P(Dureve_Test, TheStatusBarFindsNewMailAtTheNextPollOfTheManualClock) {
  platform::ManualClock clock{{2026, 12, 14, 10, 0, 0, 0}};
  platform::Application::instance().set_clock(&clock);
  Free_Timers();
  ASSERT_EQ(Start_Messaging_Module(), 0);
  get_session_params(session_id()).Dureve_interval(2);
  EXPECT_EQ(Get_Dureve_Interval(session_id()), 120000);
  auto* frame = new platform::Form(nullptr);
  auto* panel = new ZYL_Status_Panel(frame);
  panel->set_parent(frame);
  panel->session_id_external(session_id());
  panel->Language(T_Language::LATIN);
  panel->Start_Status();  // polls once at once
  Start_Timers();
  clock.advance(120000);
  EXPECT_NE(panel->color(), ZYL_Status_Panel::Mail_Color);

  // Another process's user writes to 001 (the same tables, another user).
  // User 002, in his own program, asks 001 (a message is sent as the session's user only).
  set_session_user_id(session_id(), "002");
  ASSERT_EQ(Send_Resalah(session_id(), "S_USER", "002", "S_USER", "001", "", "", "سؤال", "Question", nullptr),
            0);
  set_session_user_id(session_id(), "001");
  clock.advance(60000);  // half the interval: not yet polled
  EXPECT_NE(panel->color(), ZYL_Status_Panel::Mail_Color);
  clock.advance(60000);
  EXPECT_EQ(panel->color(), ZYL_Status_Panel::Mail_Color);
  EXPECT_EQ(panel->DateTimeStr().rfind("!!!! Unread DUREVE", 0), 0u) << panel->DateTimeStr();
  EXPECT_EQ(Shared_Dureve().Receive.Count(), 1);
  // The next poll loads nothing twice.
  clock.advance(120000);
  EXPECT_EQ(Shared_Dureve().Receive.Count(), 1);

  delete frame;
  Free_Timers();
  Stop_Messaging_Module();
  platform::Application::instance().set_clock(nullptr);
}

// The main window loads the mailbox a moment after its status panel started polling, so the panel's
// first poll comes a little before a whole interval has passed since that load: it still reads the
// mail, and a message sent after the log-in shows at the first poll, not at the next one.
TEST_P(Dureve_Test, TheFirstPollAfterTheStartFindsTheMailThoughTheClockTicksEarly) {
  platform::ManualClock clock{{2026, 12, 14, 10, 0, 0, 0}};
  platform::Application::instance().set_clock(&clock);
  Free_Timers();
  ASSERT_EQ(Start_Messaging_Module(), 0);
  get_session_params(session_id()).Dureve_interval(2);
  auto* frame = new platform::Form(nullptr);
  auto* panel = new ZYL_Status_Panel(frame);
  panel->set_parent(frame);
  panel->session_id_external(session_id());
  panel->Language(T_Language::LATIN);
  Start_Timers();
  panel->Start_Status();
  // The main window's start loads the new mail a moment after its status panel started polling.
  clock.advance(1500);
  ASSERT_EQ(Refresh_Dureve(session_id()), 0);
  // User 002, in his own program, asks 001 (a message is sent as the session's user only).
  set_session_user_id(session_id(), "002");
  ASSERT_EQ(Send_Resalah(session_id(), "S_USER", "002", "S_USER", "001", "", "", "سؤال", "Question", nullptr),
            0);
  set_session_user_id(session_id(), "001");
  clock.advance(120000 - 1500);  // the panel's first poll, one interval after it started
  EXPECT_EQ(Shared_Dureve().Receive.Count(), 1);
  EXPECT_EQ(panel->color(), ZYL_Status_Panel::Mail_Color);
  EXPECT_EQ(panel->DateTimeStr().rfind("!!!! Unread DUREVE", 0), 0u) << panel->DateTimeStr();

  delete frame;
  Free_Timers();
  Stop_Messaging_Module();
  platform::Application::instance().set_clock(nullptr);
}

// A clerk at level 1 raises a voucher to his level: the request reaches the users of level 2 (the
// manager, directly, and the auditor, through his approval group), not the other level-1 user nor
// the level-3 director, and each finds the voucher attached in his mailbox.
TEST_P(Dureve_Test, AnApprovalRequestReachesTheUsersOfTheNextLevel) {
  ASSERT_EQ(Start_Admin_Module(), 0);
  for (const char* id : {"MGR", "AUD", "DIR"})
    Add_Principal(id, T_User_Type::utNORMAL_USER, "Usr-pass" + std::string(id));
  ASSERT_EQ(
      Save_Dict_User_Levels(session_id(), "GL", "JVR",
                            {{"002", "1", "L"}, {"003", "1", "L"}, {"MGR", "2", "L"}, {"DIR", "3", "T"}},
                            t_dict_approve_type::datApprove),
      0);
  ASSERT_EQ(Save_Obj_Group(session_id(), "S_APPROVE_GRP",
                           {.id = "APPR0001", .aname = "", .lname = "Audit", .users = {"AUD"}}),
            0);
  ASSERT_EQ(Save_Obj_Group(session_id(), "S_DICT_OBJ_GRP",
                           {.id = "OBJG0001", .aname = "", .lname = "Clerks", .users = {"002"}}),
            0);
  ASSERT_EQ(Save_Dict_Group_Levels(session_id(), "JVR", {{"APPR0001", "2", "OBJG0001"}}), 0);
  EXPECT_THAT(Get_Close_Level_Users(session_id(), "JVR", 2), ::testing::UnorderedElementsAre("MGR", "AUD"));

  As("002");
  ASSERT_EQ(Load_User_Approval_Levels(session_id(), "002"), 0);
  EXPECT_EQ(Get_User_Close_Level(session_id(), "JVR", "002", ""), 1);
  T_Strings dicts;
  Get_User_Approval_Dicts("002", dicts);
  EXPECT_THAT(dicts, ::testing::ElementsAre("JVR"));
  ASSERT_EQ(Send_Approval_Request(session_id(), "002", 1, "JVR", "17"), 0);

  for (const char* id : {"MGR", "AUD", "003", "DIR"}) {
    As(id);
    ASSERT_EQ(Refresh_Dureve(session_id()), 0);
    const bool next_level = std::string(id) == "MGR" || std::string(id) == "AUD";
    ASSERT_EQ(Shared_Dureve().Receive.Count(), next_level ? 1 : 0) << id;
    if (!next_level) continue;
    const O_Resalah& m = *Shared_Dureve().Receive.Get(0);
    EXPECT_EQ(m.Subject.Resalah_LSubject, "Need For Your Approval");
    EXPECT_EQ(m.Subject.Resalah_ASubject, "مطلوب إجازة المستند");
    EXPECT_EQ(m.Attachments.Get_AsText(), "JVR;17");
    EXPECT_EQ(m.Sender.Dict_Val, "002");
  }
  // The director, a "T" approver, works at the dictionary's highest level.
  ASSERT_EQ(Load_User_Approval_Levels(session_id(), "DIR"), 0);
  EXPECT_EQ(Get_User_Dict_Approve_Type(session_id(), "JVR", "DIR"), t_user_approve_type::uatTrans);
  EXPECT_EQ(Get_User_Close_Level(session_id(), "JVR", "DIR", ""), 3);
  Clear_User_Approval_Levels();
  Stop_Admin_Module();
}

INSTANTIATE_TEST_SUITE_P(Engines, Dureve_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test::ZYL_TEST_FILE
