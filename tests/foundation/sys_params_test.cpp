/*
 * Checks the set of system parameters, in which typed properties and plain key look-ups work on
 * the same list of text lines. The tests first pin what a new set holds, then what the getters
 * answer once lines are gone, and then that a value written through a property can be read by key
 * and the other way round. Later tests cover the language and prefix rules, the nested mail switch
 * and the keeping of secrets out of text forms. Those tests build a set of their own, while the
 * last one changes the process-wide set and has to put it back.
 */
#include <string>

#include <gtest/gtest.h>

#include "foundation/globals.h"
#include "foundation/sys_params.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

TEST(SysParamsTest, FreshSetHoldsTheDefaults) {
  o_main_sys_params params;
  EXPECT_EQ(params.Lang1(), T_Language::ARABIC);
  EXPECT_EQ(params.Lang2(), T_Language::LATIN);
  EXPECT_EQ(params.Lang1_Direction(), 0);
  EXPECT_EQ(params.Lang2_Direction(), 1);
  EXPECT_EQ(params.Dureve_interval(), 3);
  EXPECT_EQ(params.Dureve_load_days(), 10);
  EXPECT_EQ(params.smtp_mail_port(), 0);
  EXPECT_EQ(params.smtp_mode(), 0);
  EXPECT_EQ(params.Use_Consolid_Comp(), '1');
  EXPECT_EQ(params.Use_Caption_Text(), '1');
  EXPECT_EQ(params.Use_Site_ID(), '1');
  EXPECT_EQ(params.Check_outlook(), '1');
  EXPECT_EQ(params.Replication(), '0');
  EXPECT_EQ(params.use_Dureve(), '0');
  EXPECT_FALSE(params.Show_Menu_area());
  EXPECT_FALSE(params.ignore_table_exist());
  // The folder name is joined on directly, so Program_Path() has to end with its own separator.
  EXPECT_EQ(params.Images_Path(), Program_Path() + "IMAGES/");
  EXPECT_EQ(params.get_param_int("S_FOCUS_COLOR"), 16777215);
  EXPECT_EQ(params.get_param_int("S_PASSWORD_LEN"), 8);  // passwords of 8 until a location sets its rule
  EXPECT_EQ(params.background_Images_Path(), "");
  EXPECT_FALSE(params.is_exist("_IMAGE_BACKGROUND_PATH"));  // not registered
  // The keys are registered in their fixed order.
  EXPECT_EQ(params.get_name(0), "_USE_ALARM");
  // Together with the count below this pins the end of the list: a key registered after this one
  // changes both expectations.
  EXPECT_EQ(params.get_name(params.count() - 1), "S_WHATS_TOKEN");
  EXPECT_EQ(params.count(), 51);
  EXPECT_EQ(params.Max_Attachment_MB(), 50);  // a record file's largest size, until a location sets its own
}

// The defaults of a new set are stored lines, not getter fallbacks, so removing a line shows a
// different answer: the port goes from 0 to -1, the mail interval from 3 to 0 and the second
// language from LATIN to ARABIC.
TEST(SysParamsTest, MissingKeysGiveTheGetterDefaults) {
  o_main_sys_params params;
  params.remove("S_SMTP_PORT_NO");
  params.remove("S_SMTP_MODE");
  params.remove("S_LANG2");
  // The mixed-case spelling still finds the line, as the direction drops from its stored 1 to 0
  // below.
  params.remove("S_Lang2_Direction");
  params.remove("SYS_DUREVE_INTERVAL");
  params.remove("S_USE_CONSOLID_COMP");
  EXPECT_EQ(params.smtp_mail_port(), -1);
  EXPECT_EQ(params.smtp_mode(), -1);
  EXPECT_EQ(params.Lang2(), T_Language::ARABIC);
  EXPECT_EQ(params.Lang2_Direction(), 0);
  EXPECT_EQ(params.Dureve_interval(), 0);
  EXPECT_EQ(params.Use_Consolid_Comp(), '0');
}

TEST(SysParamsTest, PropertiesWriteTheirKeys) {
  o_main_sys_params params;
  params.Replication('1');
  params.Show_Menu_area(true);
  params.Lang1(T_Language::LATIN);
  params.Lang2(T_Language::ARABIC);
  params.comp_logo_width(120);
  params.Dureve_interval(7.9L);
  // A new set has no line for this path, so the write has to add one rather than replace it.
  params.background_Images_Path("/pics/bg/");
  params.whats_user("inst-1");
  EXPECT_EQ(params.get_param_text("_REPLICATION"), "1");
  EXPECT_EQ(params.get_param_text("_SHOW_MENU_BUTTONS"), "1");
  EXPECT_EQ(params.get_param_text("S_LANG1"), "1");
  EXPECT_EQ(params.Lang1(), T_Language::LATIN);
  EXPECT_EQ(params.comp_logo_width(), 120);
  EXPECT_EQ(params.Dureve_interval(), 7);  // read as a whole number
  EXPECT_EQ(params.background_Images_Path(), "/pics/bg/");
  EXPECT_EQ(params.whats_user(), "inst-1");

  // Loaded values reach the read-only mail properties through the list.
  params.put_param("S_SMTP_PORT_NO", "587");
  params.put_param("S_SMTP_SERVER_NAME", "mail.example.org");
  EXPECT_EQ(params.smtp_mail_port(), 587);
  EXPECT_EQ(params.smtp_mail_server(), "mail.example.org");
}

TEST(SysParamsTest, LanguagesAndPrefixes) {
  o_main_sys_params params;
  EXPECT_EQ(params.Other_Lang(T_Language::ARABIC), T_Language::LATIN);
  EXPECT_EQ(params.Other_Lang(T_Language::LATIN), T_Language::ARABIC);
  // A language that is neither of the two is treated like the second one here and gets the first
  // back, whereas Lang_Direction and Lang_Text below treat it as the first.
  EXPECT_EQ(params.Other_Lang(T_Language::LANG_02), T_Language::ARABIC);
  // Both directions are the reverse of the defaults, so the answers below can't come from a new
  // set's values.
  params.Lang1_Direction(1);
  params.Lang2_Direction(0);
  EXPECT_EQ(params.Lang_Direction(T_Language::ARABIC), 1);
  EXPECT_EQ(params.Lang_Direction(T_Language::LATIN), 0);
  EXPECT_EQ(params.Lang_Direction(T_Language::LANG_02), 1);
  EXPECT_EQ(params.Lang_Text(T_Language::LATIN, "first", "second"), "second");
  EXPECT_EQ(params.Lang_Text(T_Language::LANG_03, "first", "second"), "first");

  EXPECT_EQ(params.Prefix_Length(), 4);
  EXPECT_EQ(params.Date_Year_Prefix("2025-05-26"), "2025");
  // Two digits of the year and two of the month: 2025-05 gives "2505", as long as the four-digit
  // year prefix.
  EXPECT_EQ(params.Date_Year_Month_Prefix("2025-05-26"), "2505");
  EXPECT_EQ(params.Date_Year_Prefix("0099-01-01"), "0099");
  params.old_Date_Prefix('1');
  EXPECT_EQ(params.Prefix_Length(), 3);
  // The length is a minimum width: year 99 is padded to three digits, while 2025 is not cut.
  EXPECT_EQ(params.Date_Year_Prefix("0099-01-01"), "099");
  EXPECT_EQ(params.Date_Year_Prefix("2025-05-26"), "2025");  // a four-digit year stays whole

  EXPECT_FALSE(params.Use_Concurrency());
  params.use_concurency('1');
  EXPECT_TRUE(params.Use_Concurrency());
}

TEST(SysParamsTest, MailSuspensionsNest) {
  o_main_sys_params params;
  params.use_Dureve('1');

  // Each suspension returns the switch as it stood just before and turns it off. Two calls give
  // '1' then '0' and a depth of 2; the first restore only lowers the depth to 1, and the second
  // reaches 0 and brings back the outer '1'.
  EXPECT_EQ(params.Suspend_Dureve(), '1');
  EXPECT_EQ(params.Suspend_Dureve(), '0');  // a form opened while another is opening
  EXPECT_EQ(params.use_Dureve(), '0');
  params.Restore_Dureve();
  EXPECT_EQ(params.use_Dureve(), '0');  // the outer suspension is still open
  params.Restore_Dureve();
  EXPECT_EQ(params.use_Dureve(), '1');  // mail is back on, not lost to the inner saved "0"
  EXPECT_EQ(params.Dureve_Suspend_Depth(), 0);

  // A restore with nothing suspended leaves the switch alone, whatever the saved value says.
  params.org_use_Dureve('0');
  params.Restore_Dureve();
  EXPECT_EQ(params.use_Dureve(), '1');

  // Restoring brings back the earlier value, so mail that was off before the suspension stays off.
  params.use_Dureve('0');
  EXPECT_EQ(params.Suspend_Dureve(), '0');
  params.Restore_Dureve();
  EXPECT_EQ(params.use_Dureve(), '0');
}

TEST(SysParamsTest, SecretsNeverInTheTextForm) {
  o_main_sys_params params;
  params.put_param("S_SMTP_USER_PASSWORD", "m@il-Secret");
  params.whats_token("tok-123456");
  params.put_param("S_SMTP_USER_NAME", "mailer");

  EXPECT_EQ(params.smtp_password(), "m@il-Secret");
  EXPECT_EQ(params.whats_token(), "tok-123456");
  // Nothing here calls set_secret: the set marks these keys itself.
  EXPECT_TRUE(params.is_secret("S_SMTP_USER_PASSWORD"));
  EXPECT_TRUE(params.is_secret("s_whats_token"));
  EXPECT_FALSE(params.is_secret("S_SMTP_USER_NAME"));

  const std::string text = params.param2text();
  EXPECT_EQ(text.find("m@il-Secret"), std::string::npos);
  EXPECT_EQ(text.find("tok-123456"), std::string::npos);
  // An ordinary line must still be there, otherwise an empty text would pass the two checks above.
  EXPECT_NE(text.find("S_SMTP_USER_NAME=mailer"), std::string::npos);
  for (const std::string& line : params.param2ini()) {
    EXPECT_EQ(line.find("m@il-Secret"), std::string::npos);
    EXPECT_EQ(line.find("tok-123456"), std::string::npos);
  }

  // A set copied from this one keeps the secrets out of its own text too.
  o_param_list copy;
  copy.assign_from(params);
  EXPECT_EQ(copy.param2text().find("tok-123456"), std::string::npos);
}

TEST(SysParamsTest, ProcessWideSetAndItsOperations) {
  o_main_sys_params& params = Main_Sys_Params();
  EXPECT_EQ(&params, &Main_Sys_Params());
  // The shared set outlives this test, so the switch is saved here and written back below. The
  // checks between are EXPECT, which carry on after a failure, so the write-back is still reached.
  const T_Logic saved = params.use_Dureve();
  params.use_Dureve('1');
  EXPECT_EQ(Suspend_Dureve(), '1');
  EXPECT_EQ(params.use_Dureve(), '0');
  Restore_Dureve();
  EXPECT_EQ(params.use_Dureve(), '1');
  params.use_Dureve(saved);

  // The free functions are compared with the shared set's current values, not with fixed defaults,
  // so the checks hold whatever languages it has.
  EXPECT_EQ(Get_Lang1(), params.Lang1());
  EXPECT_EQ(Get_Lang2(), params.Lang2());
  EXPECT_EQ(Other_Lang(params.Lang1()), params.Lang2());
  EXPECT_EQ(Prefix_Length(), params.Prefix_Length());
  EXPECT_EQ(Date_Year_Month_Prefix("2025-05-26"), params.Date_Year_Month_Prefix("2025-05-26"));
}

}  // namespace
}  // namespace zyl
