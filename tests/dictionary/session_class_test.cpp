// Session-class objects: the global one shares the global session's identity in single-session
// mode; elsewhere unknown ids bring an object only when admitted, and idle objects expire.

#include <gtest/gtest.h>

#include "database/sessions.h"
#include "dictionary/session_class.h"
#include "foundation/basic_session.h"
#include "foundation/globals.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

class Session_Class_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    Free_Session_Class_List();
    Free_Session_List();
  }
  void TearDown() override {
    O_Main_Data().single_session = true;
    Set_Session_Admission({});
    Set_Session_Class_Clock({});
    Free_Session_Class_List();
    Free_Session_List();
  }
};

TEST_F(Session_Class_Test, GlobalObjectSharesTheGlobalSessionsIdentity) {
  o_session& global = *Session_List().global_session();
  global.path("/data/loc/");
  global.comp_id("007");
  o_session_class* object = Session_Class_List().global_session();
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->session_id(), global.session_id());
  EXPECT_EQ(object->path(), "/data/loc/");
  EXPECT_EQ(object->comp_id(), "007");
  EXPECT_EQ(Current_Session_Id(), global.session_id());
  EXPECT_EQ(Session_Class_List().get_session("ANY"), object);

  // Nothing to load, and the tables stay empty.
  EXPECT_EQ(object->load_security(), 0);
  EXPECT_EQ(object->security().data_table().Rows_Count(), 0);
  EXPECT_EQ(object->security().session_id, global.session_id());

  // Freeing the objects leaves the global session's identity in place.
  Free_Session_Class_List();
  EXPECT_EQ(global.path(), "/data/loc/");
  EXPECT_EQ(get_session_comp_id(global.session_id()), "007");
}

TEST_F(Session_Class_Test, UnknownIdsAreAdmittedOnlyWhenAuthenticatedAndExpire) {
  o_session_class_list& list = Session_Class_List();
  O_Main_Data().single_session = false;
  double now = 45000.0;
  Set_Session_Class_Clock([&now] { return now; });

  EXPECT_EQ(list.get_session("S_A"), nullptr);
  EXPECT_EQ(list.get_session("XX"), nullptr);
  Set_Session_Admission([](std::string_view id) { return id == "S_A" || id == "XX"; });
  o_session_class* a = list.get_session("S_A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->comp_id(), "001");
  EXPECT_EQ(a->path(), Program_Path());
  EXPECT_EQ(list.get_session("S_A"), a);
  EXPECT_EQ(list.get_session("S_B"), nullptr);
  o_session_class* xx = list.get_session("XX");
  ASSERT_NE(xx, nullptr);
  EXPECT_EQ(xx->site_account_id(), "XX");

  now += 1000.0 / 86400.0;
  EXPECT_EQ(list.get_session("S_A"), a);  // looked at: its idle time starts again
  now += 500.0 / 86400.0;
  EXPECT_EQ(list.get_session("S_B"), nullptr);  // any look-up drops the expired objects
  EXPECT_LT(list.session_index("XX"), 0);
  EXPECT_GE(list.session_index("S_A"), 0);
  EXPECT_NE(list.global_session(), nullptr);  // the current session never expires
  EXPECT_EQ(list.delete_session("S_A"), 0);
  EXPECT_EQ(list.delete_session("S_A"), -1);
}

}  // namespace
}  // namespace zyl
