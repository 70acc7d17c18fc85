// The mail services act for the user logged in: ALI cannot send as SAM nor open SAM's mailbox, through
// the services any caller reaches. And a message's receivers and attachments come back as they were
// sent, whatever their codes hold (";", a leading quote, "\").

#include <gmock/gmock.h>

#include "../admin/admin_fixture.h"
#include "foundation/sys_params.h"
#include "messaging/dureve.h"
#include "messaging/messaging_module.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

class Mail_Acting_Test : public test_admin::Admin_Module_Test {
 protected:
  void SetUp() override {
    Admin_Module_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_EQ(Start_Messaging_Module(), 0);
    started_ = true;
    get_session_params(session_id()).use_Dureve(LOGIC_TRUE);
    ASSERT_EQ(Prepare_Dureve_Table(session_id()), 0);
    for (const char* id : {"ALI", "SAM"}) Add_Principal(id, T_User_Type::utNORMAL_USER, std::string("Usr-pass") + id);
    Log_In("ALI", "Usr-passALI");
    Free_Shared_Dureve();
  }
  void TearDown() override {
    if (started_) Stop_Messaging_Module();
    Free_Shared_Dureve();
    Admin_Module_Test::TearDown();
  }
  long long Rows() {
    O_Query q;
    q.SQL = {"Select Count(*) As N From &S_DUREVE_TBL A"};
    EXPECT_EQ(q.Open_Query(session_id()), 0);
    return static_cast<long long>(q.AsNum("N"));
  }
  static std::vector<std::string> Items(const O_Dict_Object_Val_List& list) {
    std::vector<std::string> items;
    for (int i = 0; i < list.Count(); ++i) items.push_back(list.Get_Item(i)->Dict_Id + "|" + list.Get_Item(i)->Dict_Val);
    return items;
  }
  bool started_ = false;
};

TEST_P(Mail_Acting_Test, TheServicesActForTheSessionsUserAndKeepCodesWhole) {
  // As another user: refused, nothing stored.
  EXPECT_EQ(Send_Resalah(session_id(), "S_USER", "SAM", "S_USER", "ALI", "", "", "م", "From SAM?", nullptr), -1088);
  O_Resalah forged;
  forged.Sender.Dict_Id = "S_USER";
  forged.Sender.Dict_Val = "SAM";
  forged.Receivers.Add_Item("S_USER", "ALI", "", "");
  EXPECT_EQ(forged.Save(session_id()), -1088);
  EXPECT_EQ(Rows(), 0);
  O_Dureve box;
  EXPECT_EQ(box.Set_Owner(session_id(), "S_USER", "SAM"), -1088);
  EXPECT_EQ(box.Dict_Val(session_id()), "ALI") << "the mailbox stays his own";
  EXPECT_EQ(box.Set_Owner(session_id(), "S_USER", "ALI"), 0);

  // As himself, to himself and to codes that hold the list's own separator and quotes.
  O_Resalah m;
  m.Sender.Fill_From_Current_User(session_id());
  for (const char* code : {"ALI", "A;B", "'quoted", "\"dq", "back\\slash", "S_USER;SAM"})
    m.Receivers.Add_Item("S_USER", code, "", "");
  m.Attachments.Add_Item("ZT_JV", "01;000011", "", "");
  m.Attachments.Add_Item("ZT_DOC", "'000001", "", "");
  m.Subject.Resalah_LSubject = "Codes";
  ASSERT_EQ(m.Save(session_id()), 0);
  ASSERT_EQ(box.Load_Dureve(session_id()), 0);
  ASSERT_EQ(box.Receive.Count(), 1);
  const O_Resalah& got = *box.Receive.Get(0);
  EXPECT_THAT(Items(got.Receivers), ::testing::ElementsAre("S_USER|ALI", "S_USER|A;B", "S_USER|'quoted", "S_USER|\"dq",
                                                           "S_USER|back\\slash", "S_USER|S_USER;SAM"));
  EXPECT_THAT(Items(got.Attachments), ::testing::ElementsAre("ZT_JV|01;000011", "ZT_DOC|'000001"));
  // SAM got no row of his own from the code that only looks like him.
  EXPECT_EQ(Rows(), 6);
  Log_In("SAM", "Usr-passSAM");
  O_Dureve sams;
  ASSERT_EQ(sams.Load_Dureve(session_id()), 0);
  EXPECT_EQ(sams.Receive.Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, Mail_Acting_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test::ZYL_TEST_FILE
