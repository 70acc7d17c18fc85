/*
 * Exercises the process-wide list of sessions: opening and closing by id, lookup with and without
 * a current session, reading and writing a session's fields by id, copying between sessions, and
 * the file names built from a session's path. A typical test opens a session, changes it through
 * the returned pointer or through a function that takes its id, and reads it back. The session
 * list, the current id and the main-data record are shared by the whole process, so the fixture
 * saves what the tests change and restores it. Teardown closes just three known ids; a session
 * under another id must be closed by its own test.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/basic_session.h"
#include "foundation/globals.h"
#include "foundation/param_list.h"
#include "foundation/sys_params.h"
#include "foundation/values.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// Runs each test with several sessions allowed and no current session, and puts the process record
// back afterwards; sessions a test leaves open are closed.
class BasicSession : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_single_ = O_Main_Data().single_session;
    saved_current_ = Current_Session_Id();
    saved_width_ = O_Main_Data().design_screen_width;
    O_Main_Data().single_session = false;
    Current_Session_Id().clear();
  }
  void TearDown() override {
    // A test may end with single-session mode on, and in that mode a lookup ignores the id it is
    // given. Switching it off first lets the ids below name their own sessions.
    O_Main_Data().single_session = false;
    for (const char* id : {"S_A", "S_B", "S_C"}) {
      // Each close lowers the open count by one and returns 0, and an id that is not open gives
      // -1. A session opened twice therefore takes two passes, and the third call ends the loop.
      while (Close_Basic_Session(id) == 0) {
      }
    }
    O_Main_Data().single_session = saved_single_;
    Current_Session_Id() = saved_current_;
    O_Main_Data().design_screen_width = saved_width_;
  }

  bool saved_single_ = true;
  std::string saved_current_;
  int saved_width_ = 0;
};

TEST_F(BasicSession, OpenAndCloseShareOneSessionByCount) {
  const int before = Basic_Session_List().count();
  o_basic_session* a = Open_Basic_Session("S_A");
  // A second open of the same id returns the same object and raises create_count to 2; the list
  // grows by one entry, not two.
  EXPECT_EQ(Open_Basic_Session("S_A"), a);
  EXPECT_EQ(a->create_count, 2);
  EXPECT_EQ(Basic_Session_List().count(), before + 1);

  // Two opens need two closes: the first takes the count from 2 to 1 and the session stays listed,
  // the second takes it off the list. The pointer a is not read after that second close.
  EXPECT_EQ(Close_Basic_Session("S_A"), 0);
  EXPECT_EQ(Get_Basic_Session("S_A"), a);
  EXPECT_EQ(a->create_count, 1);
  EXPECT_EQ(Close_Basic_Session("S_A"), 0);
  EXPECT_EQ(Get_Basic_Session("S_A"), nullptr);
  EXPECT_EQ(Basic_Session_List().count(), before);
  EXPECT_EQ(Close_Basic_Session("S_A"), -1);
}

TEST_F(BasicSession, BlankIdOrSingleSessionModeFindsTheCurrentSession) {
  o_basic_session* a = Open_Basic_Session("S_A");
  o_basic_session* b = Open_Basic_Session("S_B");
  Current_Session_Id() = "S_B";
  // A blank id means the current session, but an id that is filled in and unknown does not fall
  // back to it: it gives nullptr.
  EXPECT_EQ(Get_Basic_Session(""), b);
  EXPECT_EQ(Get_Basic_Session("S_A"), a);
  EXPECT_EQ(Get_Basic_Session("S_UNKNOWN"), nullptr);

  // From here the id passed in no longer matters: even S_A, which is open, answers with the
  // current session S_B. The "001" below is S_B's default company id.
  O_Main_Data().single_session = true;
  EXPECT_EQ(Get_Basic_Session("S_A"), b);
  EXPECT_EQ(Get_Basic_Session("S_UNKNOWN"), b);
  EXPECT_EQ(get_session_comp_id("S_UNKNOWN"), "001");
}

TEST_F(BasicSession, NewSessionDefaults) {
  o_basic_session* a = Open_Basic_Session("S_A");
  EXPECT_EQ(a->basic_session_id, "S_A");
  EXPECT_EQ(a->Comp_Id, "001");
  EXPECT_EQ(a->language, T_Language::ARABIC);
  EXPECT_EQ(a->error_no, 0);
  EXPECT_EQ(a->path_is_secured, '0');
  EXPECT_EQ(a->Path, Program_Path());
  EXPECT_EQ(a->site_id_prefix(), "");
  EXPECT_EQ(a->User_image().Size(), 0u);
}

// A getter with an unknown id answers a neutral value instead of failing, so a caller cannot tell
// a missing session from a new one by these values alone. The setters that return something report
// the miss with false or -1.
TEST_F(BasicSession, UnknownSessionsAnswerDefaults) {
  EXPECT_EQ(get_session_user_id("S_NONE"), "");
  EXPECT_EQ(get_session_comp_id("S_NONE"), "");
  EXPECT_EQ(get_session_path_secured("S_NONE"), '0');
  EXPECT_EQ(get_session_error_no("S_NONE"), 0);
  EXPECT_EQ(get_session_driver("S_NONE"), "MSSQL");
  EXPECT_TRUE(session_is_mssql("S_NONE"));
  EXPECT_FALSE(session_is_oracle("S_NONE"));
  // The addresses are compared because the fallback is the process-wide parameter object itself,
  // not a copy of it. A later change to those parameters shows through this reference.
  EXPECT_EQ(&get_session_params("S_NONE"), &Main_Sys_Params());
  EXPECT_EQ(get_session_logic_param("S_NONE", "X"), '0');
  EXPECT_FALSE(set_session_error_no("S_NONE", -5));
  EXPECT_FALSE(set_session_path_secured("S_NONE", '1'));
  EXPECT_EQ(set_session_comp_names("S_NONE", "a", "b"), -1);
  set_session_user_id("S_NONE", "U1");  // does nothing, raises nothing
}

TEST_F(BasicSession, AccessById) {
  Open_Basic_Session("S_A");
  set_session_user_id("S_A", "007");
  set_session_user_names("S_A", "محمد", "Mohamed");
  set_session_comp_id("S_A", "002");
  EXPECT_EQ(set_session_comp_names("S_A", "شركة", "Company"), 0);
  set_session_consolid_comp_id("S_A", "099");
  set_session_path("S_A", "/data/loc1");
  set_session_path_id("S_A", "L1");
  EXPECT_TRUE(set_session_path_secured("S_A", '1'));
  EXPECT_TRUE(set_session_error_no("S_A", -1051));

  EXPECT_EQ(get_session_user_id("S_A"), "007");
  EXPECT_EQ(get_session_user_aname("S_A"), "محمد");
  EXPECT_EQ(get_session_user_lname("S_A"), "Mohamed");
  EXPECT_EQ(get_session_comp_id("S_A"), "002");
  EXPECT_EQ(get_session_comp_aname("S_A"), "شركة");
  EXPECT_EQ(get_session_consolid_comp_id("S_A"), "099");
  EXPECT_EQ(get_session_path("S_A"), "/data/loc1/");  // a folder is kept with its closing "/"
  EXPECT_EQ(get_session_path_id("S_A"), "L1");
  EXPECT_EQ(get_session_path_secured("S_A"), '1');
  EXPECT_EQ(get_session_error_no("S_A"), -1051);

  Get_Basic_Session("S_A")->session_native_driver = "ORACLE";
  EXPECT_TRUE(session_is_oracle("S_A"));
  EXPECT_FALSE(session_is_mssql("S_A"));
  // A session that exists answers with its own parameters, unlike the fallback to the process-wide
  // ones for an unknown id.
  EXPECT_EQ(&get_session_params("S_A"), &Get_Basic_Session("S_A")->main_params());

  // The name is put in lower case and read in upper case: logic parameters are found in any case.
  EXPECT_EQ(put_session_logic_param("S_A", "fast_post", '1'), 0);
  EXPECT_EQ(get_session_logic_param("S_A", "FAST_POST"), '1');
  EXPECT_EQ(add_session_text_param("S_A", "MODE", "X"), 0);
  // Put replaces the text of a parameter that is already there, so MODE goes from X to Y.
  EXPECT_EQ(put_session_text_param("S_A", "MODE", "Y"), 0);
  EXPECT_EQ(Get_Basic_Session("S_A")->f_session_param.get_param_text("MODE"), "Y");
}

TEST_F(BasicSession, SitePrefixIgnoresBlanks) {
  Open_Basic_Session("S_A");
  set_session_site_prefix("S_A", "B1");
  // Blanks are ignored, so this setter cannot clear a prefix; init_site_id_prefix below is the
  // call that empties it.
  set_session_site_prefix("S_A", "  ");
  EXPECT_EQ(get_session_site_prefix("S_A"), "B1");
  EXPECT_EQ(Get_Basic_Session("S_A")->f_session_data.get_param_text("SITE_ID_PREFIX"), "B1");
  Get_Basic_Session("S_A")->init_site_id_prefix();
  EXPECT_EQ(get_session_site_prefix("S_A"), "");
  // Clearing empties the text but keeps the entry in the session data. Code that wants to know
  // whether a prefix is set must look at the text, not at is_exist.
  EXPECT_TRUE(Get_Basic_Session("S_A")->f_session_data.is_exist("SITE_ID_PREFIX"));
}

TEST_F(BasicSession, SessionDataRoundTripKeepsOldValuesForBlanks) {
  o_basic_session* a = Open_Basic_Session("S_A");
  a->User_Id = "001";
  a->site_account_id = "ACC9";
  a->consolid_comp_id = "050";
  a->site_id_prefix("P1");

  o_param_list data;
  a->get_session_data(data);
  EXPECT_EQ(data.get_param_text("PATH"), a->Path);
  EXPECT_EQ(data.get_param_text("ACCOUNT_ID"), "ACC9");
  EXPECT_EQ(data.get_param_text("USER_ID"), "001");
  EXPECT_EQ(data.get_param_text("COMP_ID"), "001");
  EXPECT_EQ(data.get_param_text("SITE_ID_PREFIX"), "P1");
  EXPECT_EQ(data.get_param_text("CONSOLID_COMP_ID"), "050");

  o_basic_session* b = Open_Basic_Session("S_B");
  b->User_Id = "OLD";
  o_param_list incoming;
  incoming.put_param("COMP_ID", "");
  incoming.put_param("USER_ID", " ");
  incoming.put_param("USER_TYPE", "A");
  incoming.put_param("PATH", "/data/x/");
  // Only values with content replace the old ones: the empty COMP_ID leaves the default "001" and
  // the single space leaves "OLD", while USER_TYPE and PATH are taken over.
  b->set_session_data(incoming);
  EXPECT_EQ(b->Comp_Id, "001");
  EXPECT_EQ(b->User_Id, "OLD");
  EXPECT_EQ(b->user_type, "A");
  EXPECT_EQ(b->Path, "/data/x/");
}

TEST_F(BasicSession, CopyFromSessionLeavesIdentityOfItsOwn) {
  o_basic_session* a = Open_Basic_Session("S_A");
  o_basic_session* b = Open_Basic_Session("S_B");
  a->User_Id = "009";
  a->Comp_Id = "004";
  a->module_id = "GL";
  a->error_no = -7;
  a->site_id_prefix("Z9");
  a->f_session_param.put_param("K", "V");
  a->main_params().Replication('1');
  int marker = 0;
  // The pointer is copied as it stands, so both sessions end up pointing at marker. It lives on
  // this test's stack and is gone before TearDown closes them, so closing must not touch
  // extra_data.
  a->extra_data = &marker;
  a->User_image().Write("PNGDATA");

  // User, company, site prefix, parameters and extra_data come across. The target keeps its own
  // id, open count, module, error number and picture, although the source has set most of these to
  // something else.
  b->copy_from_session(*a);
  EXPECT_EQ(b->basic_session_id, "S_B");
  EXPECT_EQ(b->User_Id, "009");
  EXPECT_EQ(b->Comp_Id, "004");
  EXPECT_EQ(b->site_id_prefix(), "Z9");
  EXPECT_EQ(b->module_id, "");
  EXPECT_EQ(b->error_no, 0);
  EXPECT_EQ(b->create_count, 1);
  EXPECT_EQ(b->User_image().Size(), 0u);
  EXPECT_EQ(b->extra_data, &marker);
  EXPECT_EQ(b->main_params().Replication(), '1');

  // Parameter lists are copies, not shared.
  a->f_session_param.put_param("K", "W");
  EXPECT_EQ(b->f_session_param.get_param_text("K"), "V");
}

TEST_F(BasicSession, ScreenRatios) {
  o_basic_session* a = Open_Basic_Session("S_A");
  O_Main_Data().design_screen_width = 1024;
  a->screen_width = 1280;
  // 1280 over 1024 gives 1.25.
  EXPECT_DOUBLE_EQ(a->screen_width_ratio(), 1.25);
  // A design width of 0 would mean a division by zero, so the ratio falls back to 1.0.
  O_Main_Data().design_screen_width = 0;
  EXPECT_DOUBLE_EQ(a->screen_width_ratio(), 1.0);
  O_Main_Data().design_screen_width = 1024;
  // 80 over 1024 would be about 0.08; a width this small gives 1.0 instead, as a height of 0 does
  // below.
  a->screen_width = 80;
  EXPECT_DOUBLE_EQ(a->screen_width_ratio(), 1.0);
  a->screen_height = 0;
  EXPECT_DOUBLE_EQ(a->screen_height_ratio(), 1.0);
}

TEST_F(BasicSession, UserPicturesAreCopiedInAndOut) {
  Open_Basic_Session("S_A");
  T_Stream picture;
  picture.file_ext("png");
  // The escape ends before the P, which is not a hexadecimal digit. A letter from A to F in its
  // place would be read as part of the escape.
  picture.Write("\x89PNG....");
  set_session_user_image("S_A", picture);
  // Emptying the source shows that the session holds its own bytes and file extension.
  picture.Clear();

  T_Stream out;
  get_session_user_image("S_A", out);
  EXPECT_EQ(out.Bytes(), "\x89PNG....");
  EXPECT_EQ(out.file_ext(), "png");

  // The stream still holds the picture from the call before; an unknown session must empty it, or
  // the caller would show another user's picture.
  get_session_user_image("S_NONE", out);
  EXPECT_EQ(out.Size(), 0u);
}

TEST_F(BasicSession, CurrentSessionAndCustomerNames) {
  o_basic_session* a = Open_Basic_Session("S_A");
  a->account_id = "AC1";
  a->comp_aname = "الشركة";
  a->session_native_driver = "ORACLE";
  Current_Session_Id() = "S_A";
  EXPECT_EQ(get_current_account_id(), "AC1");
  EXPECT_EQ(get_current_session_driver(), "ORACLE");

  set_customer_aname("العميل");
  set_customer_lname("Customer");
  // The customer names are read from the last session of the list.
  EXPECT_EQ(get_customer_aname(), "العميل");
  EXPECT_EQ(get_customer_lname(), "Customer");
  EXPECT_EQ(get_session_company_title("S_A"), "العميل الشركة");
  // S_B is now last in the list and has no customer name, so the answer turns empty although S_A
  // is still the current session.
  Open_Basic_Session("S_B");
  EXPECT_EQ(get_customer_aname(), "");
}

TEST_F(BasicSession, FileNamesJoinThePathWithOneSlash) {
  Open_Basic_Session("S_A");
  set_session_comp_id("S_A", "002");
  set_session_user_id("S_A", "15");
  // Both spellings of the folder must give the same names, with neither a missing nor a doubled
  // slash.
  for (const char* path : {"/data/loc", "/data/loc/"}) {
    set_session_path("S_A", path);
    EXPECT_EQ(get_session_images_folder("S_A"), "/data/loc/IMAGES");
    EXPECT_EQ(get_session_menu_images_folder("S_A"), "/data/loc/IMAGES/MENU/002");
    EXPECT_EQ(get_session_menu_image_file("S_A", "GL01"), "/data/loc/IMAGES/MENU/002/GL01.png");
    EXPECT_EQ(get_session_search_file("S_A", "ACC_FORM", "GL", ""), "/data/loc/SRCH/ACC_FORM_002_GL.SRH");
    // The space and the slash inside the parts become "_". A slash left in would split the name
    // into a further folder. An empty last part, as in the line above, adds no "_".
    EXPECT_EQ(get_session_search_file("S_A", "ACC", "G L", "u/1"), "/data/loc/SRCH/ACC_002_G_L_u_1.SRH");

    const std::string pdf = get_session_pdf_file_name("S_A", "JV");
    // Searching backwards from position 0 can match only at the start, so a result of 0 means
    // "begins with". The middle of the name differs from call to call and is not compared.
    EXPECT_EQ(pdf.rfind("/data/loc/PDF/JV", 0), 0u) << pdf;
    EXPECT_EQ(pdf.substr(pdf.size() - 4), ".PDF");
    const std::string temp = get_session_temp_file_name("S_A", ".tmp");
    EXPECT_EQ(temp.rfind("/data/loc/Temp/", 0), 0u) << temp;
    EXPECT_EQ(temp.substr(temp.size() - 4), ".tmp");
  }
  // Two calls right after each other must still give different names, or the second file would
  // overwrite the first.
  EXPECT_NE(get_session_pdf_file_name("S_A", "JV"), get_session_pdf_file_name("S_A", "JV"));
  EXPECT_NE(new_record_serial("S_A"), new_record_serial("S_A"));
  EXPECT_EQ(get_main_path(), Basic_Session_List().main_path);
}

TEST_F(BasicSession, ListRemovesWithoutFreeing) {
  o_basic_session* a = Open_Basic_Session("S_A");
  // This takes the session off the list whatever its count and hands it to the caller. TearDown
  // can no longer find it, so the test must delete it.
  Basic_Session_List().delete_basic_session("S_A");
  EXPECT_EQ(Get_Basic_Session("S_A"), nullptr);
  EXPECT_EQ(a->basic_session_id, "S_A");  // still alive, owned by the caller now
  delete a;
  EXPECT_EQ(Basic_Session_List().get_item(-1), nullptr);
}

}  // namespace
}  // namespace zyl
