#include <string>

#include <gtest/gtest.h>

#include "foundation/param_list.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

o_param_list List_Of(const T_Strings& lines) {
  o_param_list list;
  list.ini2param(lines);
  return list;
}

TEST(ParamListTest, LineHelpers) {
  EXPECT_EQ(Param_Line("comp_id", "01"), "COMP_ID=01");
  EXPECT_EQ(Param_Line_Name(" a =b"), "a");
  EXPECT_EQ(Param_Line_Name("novalue"), "");
  EXPECT_EQ(Param_Line_Value("X=a=b"), "a=b");
  EXPECT_EQ(Param_Line_Value("novalue"), "");
}

TEST(ParamListTest, PutReplacesAndAddKeeps) {
  o_param_list list;
  EXPECT_EQ(list.put_param("comp_id", "01"), 0);
  EXPECT_EQ(list.put_param("COMP_ID", "02"), 0);
  EXPECT_EQ(list.lines(), (T_Strings{"COMP_ID=02"}));

  EXPECT_EQ(list.add_param("Comp_Id", "99"), 0);  // an existing line is not changed
  EXPECT_EQ(list.get_param_text("comp_id"), "02");
  EXPECT_EQ(list.add_param("user", "u1"), 1);
  EXPECT_EQ(list.count(), 2);

  list.remove("COMP_ID");
  list.remove("absent");
  EXPECT_EQ(list.lines(), (T_Strings{"USER=u1"}));
}

TEST(ParamListTest, DuplicatesWhenAccepted) {
  o_param_list list;
  list.accept_duplication(true);
  EXPECT_EQ(list.add_param("site", "A"), 0);
  EXPECT_EQ(list.add_param("SITE", "B"), 1);
  EXPECT_EQ(list.add_param("site", "a"), 0);  // the pair compares without case
  EXPECT_TRUE(list.is_all_exist("SITE", "b"));
  EXPECT_FALSE(list.is_all_exist("SITE", "C"));
  EXPECT_EQ(list.index_of_pair("site", "B"), 1);
  EXPECT_EQ(list.get_param_text("site"), "A");  // the first line of the name
}

TEST(ParamListTest, LookUpMatchesTheWholeName) {
  // The key that merely begins like the name asked for must not answer for it.
  o_param_list list = List_Of({"COMP_ID=01", "COMP=X", "S_LANG2_DIRECTION=1"});
  EXPECT_EQ(list.get_param_text("COMP"), "X");
  EXPECT_EQ(list.get_param_exact_text("COMP"), "X");
  EXPECT_EQ(list.get_param_text(" comp_id "), "01");
  EXPECT_EQ(list.get_param_text("S_LANG2"), "");
  EXPECT_EQ(list.get_param_int("S_LANG2"), -1);
  EXPECT_EQ(list.get_param_text("CO"), "");
  EXPECT_EQ(list.index_of_name("comp"), 1);
  EXPECT_FALSE(list.is_exist("S_LANG"));
}

TEST(ParamListTest, LinesWithoutEqualsSign) {
  o_param_list list = List_Of({"FLAG", "X=a=b"});
  EXPECT_EQ(list.get_name(0), "FLAG");
  EXPECT_EQ(list.get_value(0), "FLAG");
  EXPECT_EQ(list.get_param_text("X"), "a=b");
  EXPECT_FALSE(list.is_exist("FLAG"));  // a line without "=" names nothing
  list.set_value(1, "c");
  EXPECT_EQ(list.line(1), "X=c");
}

TEST(ParamListTest, TypedAccess) {
  o_param_list list;
  list.add_param_num("rate", 12.5L);
  list.add_param_int("count", 42);
  list.add_param_date("from", "2024-03-15");
  list.add_param_logic("posted", '1');
  list.add_param_boolean("closed", false);
  list.add_param_text("blank", "  ");
  list.add_param_text("flag", "Y");

  EXPECT_EQ(list.get_param_text("RATE"), "12.5");
  EXPECT_EQ(list.get_param_num("rate"), 12.5L);
  EXPECT_EQ(list.get_param_int("rate"), 12);
  EXPECT_EQ(list.get_param_int("count"), 42);
  EXPECT_EQ(list.get_param_date("from"), "2024-03-15");
  EXPECT_EQ(list.get_param_logic("posted"), '1');
  EXPECT_EQ(list.get_param_logic("closed"), '0');
  EXPECT_FALSE(list.get_param_boolean("closed"));
  EXPECT_TRUE(list.get_param_boolean("flag"));
  EXPECT_EQ(list.get_param_logic("missing"), '0');
  // A switch read where its line stands answers as the text read and judged.
  for (const char* value : {"1", "0", " 1 ", "", "  ", "Y", "-1", "00", "\t0\r", "10", "=1", "a=b"}) {
    o_param_list one;
    one.add_param_text("Switch", value);
    EXPECT_EQ(one.get_param_logic(" switch "), Text2Logic(one.get_param_text("SWITCH"))) << '"' << value << '"';
  }

  EXPECT_EQ(list.get_param_num("missing"), -1);
  EXPECT_EQ(list.get_param_num("blank"), -1);
  EXPECT_EQ(list.assign_asint("missing", 5), 5);
  EXPECT_EQ(list.assign_asint("count", 5), 42);
  EXPECT_EQ(list.assign_asnum("missing", 2.5L), 2.5L);
  EXPECT_EQ(list.assign_asint("blank", 5), -1);  // present but blank: read as missing value
}

TEST(ParamListTest, MatchingSeveralParameters) {
  o_param_list list = List_Of({"A=1", "B=2"});
  EXPECT_TRUE(list.is_match("A;B", "1;2"));
  EXPECT_FALSE(list.is_match("A;B", "1;3"));
  EXPECT_FALSE(list.is_match("A;B", "1"));
  EXPECT_TRUE(list.is_match("", ""));
  EXPECT_FALSE(list.is_match("A", "01"));  // values compare exactly
}

TEST(ParamListTest, TextAndIniForms) {
  o_param_list list = List_Of({"A=1", "", "B=2"});
  EXPECT_EQ(list.param2text(), "A=1;B=2");

  o_param_list back;
  back.text2param("A=1;B=2");
  EXPECT_EQ(back.lines(), (T_Strings{"A=1", "B=2"}));
  EXPECT_EQ(back.get_param_text("B"), "2");
  back.text2param("");
  EXPECT_EQ(back.count(), 0);

  // A value holding ";" does not survive as one value.
  o_param_list semi;
  semi.put_param("X", "a;b");
  o_param_list semi_back;
  semi_back.text2param(semi.param2text());
  EXPECT_EQ(semi_back.get_param_text("X"), "a");

  T_Strings section = list.param2ini();
  EXPECT_EQ(section, (T_Strings{"A=1", "", "B=2"}));
  o_param_list from_ini;
  from_ini.ini2param(section);
  EXPECT_EQ(from_ini.get_param_text("B"), "2");

  o_param_list copy;
  copy.put_param("OLD", "x");
  copy.assign_from(list);
  EXPECT_EQ(copy.lines(), list.lines());
  EXPECT_FALSE(copy.is_exist("OLD"));
}

TEST(ParamListTest, SecretsStayOutOfTextAndIniForms) {
  o_param_list list;
  list.put_param("SMTP_USER", "mailer");
  list.put_param("SMTP_PASSWORD", "hunter2");
  list.set_secret("smtp_password");
  EXPECT_TRUE(list.is_secret("SMTP_PASSWORD"));
  EXPECT_EQ(list.get_param_text("SMTP_PASSWORD"), "hunter2");  // asked for by name: answered

  EXPECT_EQ(list.param2text(), "SMTP_USER=mailer");
  for (const std::string& line : list.param2ini()) EXPECT_EQ(line.find("hunter2"), std::string::npos);

  // The flag travels with a copy.
  o_param_list copy;
  copy.assign_from(list);
  EXPECT_EQ(copy.param2text().find("hunter2"), std::string::npos);
  EXPECT_EQ(copy.get_param_text("SMTP_PASSWORD"), "hunter2");

  list.set_secret("SMTP_PASSWORD", false);
  EXPECT_EQ(list.param2text(), "SMTP_USER=mailer;SMTP_PASSWORD=hunter2");
}

// A long list (the system parameters hold dozens of lines) answers every look-up as a short one
// does after each kind of change: appended lines, values replaced under another spelling of the
// name, removed lines, lines without "=", the whole list replaced.
TEST(ParamListTest, LongListsAnswerAfterEveryChange) {
  T_Strings lines;
  for (int i = 0; i < 30; ++i) lines.push_back("KEY_" + std::to_string(i) + "=" + std::to_string(i));
  o_param_list list = List_Of(lines);
  EXPECT_EQ(list.get_param_text("key_7"), "7");
  EXPECT_EQ(list.index_of_name(" KEY_29 "), 29);
  EXPECT_EQ(list.get_param_text("KEY_30"), "");
  EXPECT_EQ(list.add_param("key_30", "x"), 30);  // appended
  EXPECT_EQ(list.get_param_text("KEY_30"), "x");
  EXPECT_EQ(list.add_param("KEY_30", "y"), 30);  // kept
  EXPECT_EQ(list.put_param(" key_30 ", "z"), 30);
  EXPECT_EQ(list.get_param_text("KEY_30"), "z");
  list.remove("KEY_3");
  EXPECT_EQ(list.get_param_text("KEY_3"), "");
  EXPECT_EQ(list.get_param_text("KEY_4"), "4");
  EXPECT_EQ(list.index_of_name("KEY_4"), 3);
  EXPECT_EQ(list.index_of_name("KEY_30"), 29);
  // A line without "=" answers get_param_text under its whole text, but names nothing.
  list.ini2param({"A=1", "B=2", "C=3", "D=4", "E=5", "F=6", "G=7", "H=8", "I=9", "J=10", "FLAG", "K=11", "FLAG=on"});
  EXPECT_EQ(list.get_param_text("FLAG"), "FLAG");
  EXPECT_EQ(list.index_of_name("FLAG"), 12);
  EXPECT_EQ(list.get_param_text("KEY_4"), "");
  list.set_value(10, "x");
  EXPECT_EQ(list.line(10), "FLAG=x");
  EXPECT_EQ(list.index_of_name("flag"), 10);
  EXPECT_EQ(list.get_param_text("FLAG"), "x");
  list.text2param("P=1;Q=2");
  EXPECT_EQ(list.get_param_text("A"), "");
  EXPECT_EQ(list.get_param_text("Q"), "2");
  list.assign_from(List_Of(lines));
  EXPECT_EQ(list.get_param_text("KEY_12"), "12");
  EXPECT_EQ(list.get_param_text("P"), "");
  o_param_list copy = list;
  copy.put_param("KEY_12", "changed");
  EXPECT_EQ(copy.get_param_text("KEY_12"), "changed");
  EXPECT_EQ(list.get_param_text("KEY_12"), "12");
  list.clear();
  EXPECT_EQ(list.get_param_text("KEY_12"), "");
  EXPECT_EQ(list.index_of_name("KEY_12"), -1);
  // Several lines of one name: the first answers, as in a short list.
  list.accept_duplication(true);
  list.ini2param(lines);
  EXPECT_EQ(list.add_param("KEY_5", "again"), 30);
  EXPECT_EQ(list.get_param_text("KEY_5"), "5");
  list.remove("KEY_5");
  EXPECT_EQ(list.get_param_text("KEY_5"), "again");
}

}  // namespace
}  // namespace zyl
