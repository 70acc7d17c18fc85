// Notification rule files as the administrator keeps them: a rule of the account form written to
// "NOTIFY/B_GL_AC_<company>_3.NTF" and read back whole (receivers of the four channels, data lines in
// both languages, filter connectives saved as words), the form's rules listed by number without those
// of another company whose code begins with this one's, trigger users compared as whole ids, and a
// normal user refused writing or deleting rules.

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "../admin/admin_fixture.h"
#include "foundation/basic_session.h"
#include "messaging/notification.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

class Notification_File_Test : public test_admin::Admin_Db_Test {
 protected:
  std::string Folder() {
    std::string folder = get_session_path(session_id());
    if (!folder.empty() && folder.back() != '/') folder += "/";
    return folder + "NOTIFY/";
  }
};

TEST_P(Notification_File_Test, ARuleIsWrittenAndReadBackWhole) {
  O_Notification rule;
  rule.Form_Name = "B_GL_AC";
  rule.Notify_No = "3";
  rule.AText = "حساب جديد";
  rule.LText = "New account";
  rule.Notify_with_Modify = LOGIC_TRUE;
  rule.From_Users = {"CLERK"};
  const T_Strings sql = {"Select A.EMAIL From &S_USER_TBL A", "Where A.USER_ID = :USER_ID"};
  rule.To_Users.Add_Notify(kSend_By_Dureve, kTo_User, "MGR", "ignored", "", "", nullptr);
  rule.To_Users.Add_Notify(kSend_By_Mail, kTo_Query, "", "", "", "", &sql);
  rule.To_Users.Add_Notify(kSend_By_Whats, kTo_Direct, "", "", "", "201000000001", nullptr);
  rule.To_Users.Add_Notify(kSend_By_SMS, kTo_Ctrl, "", "GL_AC_ID", "MOBILE", "", nullptr);
  rule.Data_Ctrl_List.Add_Data_Ctrl(0, "GL_AC_ID", "رقم الحساب", "Account", nullptr);
  for (const char* part : {"(", "0", "|", "!", "0", ")"}) {
    O_Notify_Filter& f = *rule.Notify_Filter_List.Add();
    f.Start_Part = part;
    f.Opr1_Ctrl = "GL_AC_ID";
    f.Opr2_Value = "1";
  }
  std::string file;
  ASSERT_EQ(rule.Save(session_id(), &file), 0);
  EXPECT_EQ(file, Folder() + "B_GL_AC_" + Upper_Text(comp_) + "_3.NTF");
  std::ifstream in(file);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("START_PART=OR"), std::string::npos);
  EXPECT_NE(text.find("START_PART=NOT"), std::string::npos);
  EXPECT_NE(text.find("SEND_BY=WHATS"), std::string::npos);

  O_Notification back;
  ASSERT_EQ(back.Load(session_id(), "B_GL_AC", "3"), 0);
  EXPECT_EQ(back.LText, "New account");
  EXPECT_EQ(back.AText, "حساب جديد");
  EXPECT_EQ(back.Notify_with_Modify, LOGIC_TRUE);
  ASSERT_EQ(back.To_Users.Count(), 4);
  EXPECT_EQ(back.To_Users.Get(0)->To_Id, "MGR");
  EXPECT_THAT(back.To_Users.Get(1)->SQL, ::testing::ElementsAreArray(sql));
  EXPECT_EQ(back.To_Users.Get(2)->Direct_Data, "201000000001");
  EXPECT_EQ(back.To_Users.Get(3)->Fld_name, "MOBILE");
  EXPECT_EQ(back.Has_whats(), LOGIC_TRUE);
  EXPECT_EQ(back.Data_Ctrl_List.Get(0)->ACaption(), "رقم الحساب");
  EXPECT_EQ(back.Data_Ctrl_List.Get(0)->LCaption(), "Account");
  std::vector<std::string> parts;
  for (int i = 0; i < back.Notify_Filter_List.Count(); ++i)
    parts.push_back(back.Notify_Filter_List.Get(i)->Start_Part);
  EXPECT_THAT(parts, ::testing::ElementsAre("(", "0", "|", "!", "0", ")"));
  // Trigger users are whole ids: "MED" is not "AHMED".
  back.From_Users = {"AHMED"};
  EXPECT_EQ(back.Valid_For_User("MED"), LOGIC_FALSE);
  EXPECT_EQ(back.Valid_For_User("ahmed"), LOGIC_TRUE);
  EXPECT_TRUE(back.op_is_allowed(LOGIC_TRUE, T_Form_Operation::foSave));
  EXPECT_FALSE(back.op_is_allowed(LOGIC_TRUE, T_Form_Operation::foDelete));

  // Another company whose code begins with this one's, and a name that would leave the folder.
  std::ofstream(Folder() + "B_GL_AC_" + Upper_Text(comp_) + "2_7.NTF") << "[MAIN]\r\nLNAME=theirs\r\n";
  std::ofstream(Folder() + "B_GL_AC_" + Upper_Text(comp_) + "_12.NTF") << "[MAIN]\r\nLNAME=ours\r\n";
  EXPECT_THAT(List_Notify_Nos(session_id(), "B_GL_AC"), ::testing::ElementsAre("12", "3"));
  EXPECT_EQ(Max_Notify_No(session_id(), "B_GL_AC"), 12);
  EXPECT_EQ(Notify_File_Name(session_id(), "../B_GL_AC", "1"), "");
  EXPECT_EQ(back.Load(session_id(), "B_GL_AC", "9"), NOTIFY_FILE_MISSING);
}

TEST_P(Notification_File_Test, OnlyAnAdministratorWritesOrDeletesRules) {
  Add_Principal("CLERK", T_User_Type::utNORMAL_USER, "Clerk-pass1");
  Log_In("CLERK", "Clerk-pass1");
  O_Notification rule;
  rule.Form_Name = "B_GL_AC";
  rule.Notify_No = "1";
  EXPECT_NE(rule.Save(session_id()), 0);
  EXPECT_FALSE(std::filesystem::exists(Folder() + "B_GL_AC_" + Upper_Text(comp_) + "_1.NTF"));
  EXPECT_NE(Delete_Notify_File(session_id(), "B_GL_AC", "1"), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, Notification_File_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test::ZYL_TEST_FILE
