// JV types through their class: the numbering rules, the numbering dictionary and menu row kept in
// step with the type, and the dictionary id of a type.

#include <gtest/gtest.h>

#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "ledger/gl_names.h"
#include "ledger/jvr_types.h"
#include "master_data_fixture.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// A prefix must be shorter than the width, so at least one digit is left for the number: "AB"
// fails in width 2 and passes in width 3. That is also why an empty prefix is refused at width 0
// or -3. The start number must fit the digits left after the prefix: with width 3 and "AB" one
// digit remains, so "7" fits and "17" does not.
TEST(JVR_Type_Rules, WidthPrefixAndStartNumber) {
  struct Case {
    long double width;
    const char* prefix;
    const char* start;
    // Each check has its own expected code because a row can fail one and pass another; 0 means
    // accepted. At width 0 the start number "0" still passes although width and prefix are
    // refused.
    T_Result width_result, prefix_result, start_result;
  };
  const Case cases[] = {
      {21, "", "0", GL_MSG_WIDTH_ABOVE_20, 0, 0},
      {20, "", "0", 0, 0, 0},
      {0, "", "0", VALUE_NOT_ABOVE_ZERO, GL_MSG_PREFIX_TOO_LONG, 0},
      {-3, "", "0", VALUE_NOT_ABOVE_ZERO, GL_MSG_PREFIX_TOO_LONG, 0},
      {2, "AB", "0", 0, GL_MSG_PREFIX_TOO_LONG, 0},
      {3, "AB", "7", 0, 0, 0},
      {3, "AB", "17", 0, 0, START_NUMBER_TOO_WIDE},
      {6, "", "007.0", 0, 0, 0},
      {2, "", "123", 0, 0, START_NUMBER_TOO_WIDE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<double>(c.width)) + " " + c.prefix + " " + c.start);
    EXPECT_EQ(Valid_JVR_Width(c.width), c.width_result);
    EXPECT_EQ(Valid_JVR_Prefix(c.prefix, c.width), c.prefix_result);
    EXPECT_EQ(Valid_JVR_Start_No(c.start, c.prefix, c.width), c.start_result);
  }
}

class JVR_Types_Test : public test_master_data::Master_Data_Test {
 protected:
  // Hands the save's code back instead of asserting on it, so the tests can expect refusals as
  // well as successes.
  T_Result Save_Type(const std::string& type, std::initializer_list<std::pair<const char*, std::string>> values) {
    return Save<TC_GL_JVR_Type>(type, values);
  }
  // Gives 1 when the keyed read succeeds and 0 on any other result, so it shows presence only and
  // cannot reveal a duplicate row.
  long long Menu_Rows(const std::string& menu_id) {
    O_Flds key;
    key.Add_Text_Fld("MENU_ID", menu_id);
    O_Flds row;
    return Read_Rec(session_id(), "S_MENU_TBL", &key, "", &row) == 0 ? 1 : 0;
  }
  long long Dict_Rows(const std::string& dict_id) {
    O_Flds key;
    key.Add_Text_Fld("DICT_ID", dict_id);
    O_Flds row;
    return Read_Rec(session_id(), "S_DICT_TBL", &key, "", &row) == 0 ? 1 : 0;
  }
};

TEST_P(JVR_Types_Test, SavingATypeWritesItsNumberingDictionaryAndMenuRow) {
  ASSERT_EQ(Save_Type("01", {{"ANAME", "يومية عامة"}, {"LSHORT", "General"}, {"AUTO_NUM", "1"},
                             {"NUM_WIDTH", "6"}, {"PAD_ZERO", "1"}}),
            0);
  EXPECT_EQ(Column("JVR_TYPE_TBL", "JVR_TYPE", "01", "ASHORT"), "يومية عامة") << "short name from the description";
  EXPECT_EQ(Column("JVR_TYPE_TBL", "JVR_TYPE", "01", "LNAME"), "General") << "description from the short name";

  O_Flds key;
  key.Add_Text_Fld("MENU_ID", "JVR_01");
  O_Flds menu;
  ASSERT_EQ(Read_Rec(session_id(), "S_MENU_TBL", &key, "", &menu), 0);
  EXPECT_EQ(menu.AsText("FATHER_ID"), "JVR");
  EXPECT_EQ(menu.AsText("FORM_PARAM"), "JVR_TYPE;01");
  EXPECT_EQ(menu.AsText("DICT_ID"), "JVR_01");
  EXPECT_EQ(menu.AsText("ACCESSTYPE"), "READWRITE");
  EXPECT_EQ(menu.AsText("LCAPTION"), "General");
  EXPECT_EQ(menu.AsText("MODULE_ID"), "GL");

  // The dictionary is checked as the session resolves it, and its stored row separately below.
  // AUTO_TYPE was not given in the save, yet the numbering comes out continuous.
  O_Dict* dict = get_session_dict(session_id(), "JVR_01");
  ASSERT_NE(dict, nullptr);
  EXPECT_EQ(dict->Master_Dict_Id, "JVR");
  EXPECT_EQ(dict->Auto_Type, T_Auto_Number_Type::atContinous);
  EXPECT_EQ(dict->Format.Length(), 6);
  EXPECT_EQ(dict->master_Table_Info_Name(), "JVR_HEADER_TBL");
  EXPECT_EQ(Dict_Rows("JVR_01"), 1);

  // Saving again rewrites the same rows.
  ASSERT_EQ(Save_Type("01", {{"LSHORT", "General JV"}}), 0);
  // Counted with a condition because Menu_Rows would answer 1 even if the second save had added
  // another row.
  EXPECT_EQ(Count("S_MENU_TBL", "MENU_ID = \"JVR_01\""), 1);
  // The blanks around the type do not reach the id: " 01 " gives "JVR_01".
  EXPECT_EQ(Get_JVR_Type_Dict_Id(session_id(), " 01 "), "JVR_01");

  // Deleting the type removes both.
  ASSERT_EQ(Delete<TC_GL_JVR_Type>("01"), 0);
  EXPECT_EQ(Menu_Rows("JVR_01"), 0);
  EXPECT_EQ(Dict_Rows("JVR_01"), 0);
}

TEST_P(JVR_Types_Test, RefusalsLeaveNothing) {
  EXPECT_EQ(Save_Type("02", {{"NUM_WIDTH", "21"}}), GL_MSG_WIDTH_ABOVE_20);
  EXPECT_EQ(Save_Type("02", {{"NUM_WIDTH", "2"}, {"AUTO_PRE", "AB"}}), GL_MSG_PREFIX_TOO_LONG);
  EXPECT_EQ(Save_Type("02", {{"CC_ID", "NOPE"}}), CODE_NOT_EXIST);
  // Counts the whole table, so it has to come before the accepted saves of "02" and "03" below.
  EXPECT_EQ(Count("JVR_TYPE_TBL"), 0);
  EXPECT_EQ(Menu_Rows("JVR_02"), 0);
  EXPECT_EQ(Dict_Rows("JVR_02"), 0);
  // Only continuous numbering keeps a prefix.
  ASSERT_EQ(Save_Type("02", {{"NUM_WIDTH", "20"}, {"AUTO_TYPE", "Y"}, {"AUTO_PRE", "AB"}}), 0);
  // "AB" fits width 20, so the save succeeds, but with AUTO_TYPE "Y" the prefix is stored empty.
  EXPECT_EQ(Column("JVR_TYPE_TBL", "JVR_TYPE", "02", "AUTO_PRE"), "");
  ASSERT_EQ(Save_Type("03", {{"OPEN_JV", "1"}, {"AUTO_TYPE", "P"}}), 0);
  // With OPEN_JV set, the requested "P" is stored as "C".
  EXPECT_EQ(Column("JVR_TYPE_TBL", "JVR_TYPE", "03", "AUTO_TYPE"), "C");
}

TEST_P(JVR_Types_Test, AnOldDashDictionaryIsFoundFirst) {
  // With no dictionary defined for the type, the answer is still the underscore form, with the
  // type in upper case.
  EXPECT_EQ(Get_JVR_Type_Dict_Id(session_id(), "a1"), "JVR_A1");
  O_Flds old_dict;
  old_dict.Add_Text_Fld("DICT_ID", "JVR-A1");
  old_dict.Add_Text_Fld("MASTER_DICT_ID", "JVR");
  old_dict.Add_Text_Fld("AFLD_NAME", "JVR_TYPE;TRANS_NO");
  old_dict.Add_Text_Fld("TABLE_INFO_NAME", "JVR_HEADER_TBL");
  old_dict.Add_Text_Fld("WIDTH", "6");
  ASSERT_EQ(define_dict_from_flds(session_id(), "GL", old_dict), 0);
  // Must stand between defining the dictionary and the second look-up, so that a miss remembered
  // from the first one cannot hide the new dictionary.
  Forget_Missing_Dicts();
  EXPECT_EQ(Get_JVR_Type_Dict_Id(session_id(), "a1"), "JVR-A1");
}

// Repeats the fixture's tests for each engine; the rules test at the top is a plain TEST and runs
// once.
INSTANTIATE_TEST_SUITE_P(Engines, JVR_Types_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
