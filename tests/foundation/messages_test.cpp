/*
 * Checks how a message code is turned into its Arabic and Latin texts. A look-up goes to the
 * catalogue in memory first, then to an installed loader, whose row is added to the catalogue; a
 * definite miss is remembered so that it is not asked again. Fake_Table plays the loader and
 * counts queries, which shows whether an answer came from memory. The catalogue and the loader are
 * shared state, so the fixture resets them after each test.
 */
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "foundation/globals.h"
#include "foundation/messages.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// Slides over the bytes in pairs. In valid UTF-8 D8 and D9 occur just as first bytes, so a pair
// cannot match across two characters. The casts matter where char is signed: such a byte would be
// negative and would not equal 0xD8. Writing i + 1 < size keeps an empty text from wrapping
// around.
bool Has_Arabic_Letter(const std::string& text) {
  // U+0621..U+064A are encoded D8 A1 .. D9 8A.
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    unsigned char a = static_cast<unsigned char>(text[i]), b = static_cast<unsigned char>(text[i + 1]);
    if ((a == 0xD8 && b >= 0xA1) || (a == 0xD9 && b <= 0x8A)) return true;
  }
  return false;
}

// Puts the built-in texts back and removes any loader a test installed.
class MessagesTest : public ::testing::Test {
 protected:
  // The loader points at a Fake_Table local to the test body, which is gone by now, so it must not
  // stay installed.
  void TearDown() override {
    Set_Module_Message_Loader({});
    Load_Basic_Messages();
  }
};

TEST_F(MessagesTest, BuiltInTextsWithoutAnyDatabase) {
  struct Case {
    T_Result code;
    const char* atext;
    const char* ltext;
  };
  // Texts are compared exactly, trailing blanks included. The last row has two empty texts and is
  // still reported as found: an empty text is not a missing code.
  const Case cases[] = {
      {-1051, "لا يمكن فتح قاعدة البيانات", "Can Not Open DB"},
      {-1005, "هذه النسخة قديمة تحتاج إلى تحديث ... ", "Old Version - Needs upgrade"},
      {-1113, "هذا الرقم تم إدخاله من قبل ", "This Code is Exist In Table .... "},
      {-2005, "سيتم الخروج من النظام - أرجو إعادة تشغيل النظام",
       "The system will be closed- Re-Open the system"},
      {-1046, "RELATION FIELDS ARE NOT EXIST", ""},
      {-1036, "CAN NOT Update Record", "CAN NOT Update Record"},
      {-1211, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // The old contents show that both outputs are written even when the text found is empty.
    std::string atext = "stale", ltext = "stale";
    EXPECT_EQ(Get_Message_Texts(c.code, atext, ltext), '1');
    EXPECT_EQ(atext, c.atext);
    EXPECT_EQ(ltext, c.ltext);
    EXPECT_EQ(Get_Message_By_Lang(true, c.code), c.ltext);
    EXPECT_EQ(Get_Message_By_Lang(false, c.code), c.atext);
  }
}

TEST_F(MessagesTest, EveryBuiltInRowIsThereWithItsArabicText) {
  // Rows that carry their Latin text in the Arabic slot, or an empty slot, by design.
  const std::set<T_Result> latin_in_arabic = {-1011, -1012, -1020, -1021, -1022, -1023, -1025, -1026, -1027,
                                              -1036, -1037, -1040, -1041, -1042, -1044, -1045, -1046, -1211};
  const O_Message_Text_List& catalog = Message_Catalog();
  std::set<std::int32_t> ids;
  for (int i = 0; i < catalog.count(); ++i) ids.insert(catalog.Get_Item(i)->Id);
  // The number of built-in rows; adding or removing a row means changing it here. Comparing the
  // set of ids with the count below then rules out a code entered twice.
  EXPECT_EQ(ids.size(), 174u);
  EXPECT_EQ(ids.size(), static_cast<std::size_t>(catalog.count()));  // one entry per code
  for (int i = 0; i < catalog.count(); ++i) {
    const O_Message_Text* item = catalog.Get_Item(i);
    if (latin_in_arabic.count(static_cast<T_Result>(item->Id)) > 0) continue;
    EXPECT_TRUE(Has_Arabic_Letter(item->Text.AText())) << item->Id;
    EXPECT_FALSE(item->Text.LText().empty()) << item->Id;
  }
}

TEST_F(MessagesTest, AddingAnExistingCodeReplacesItsTexts) {
  // Adding by an existing code must overwrite in place, so the count stays as it was.
  int count = Message_Catalog().count();
  Add_Sys_Message(-1051, "a", "b");
  EXPECT_EQ(Message_Catalog().count(), count);
  EXPECT_EQ(Get_Catalog_AText(-1051), "a");
  EXPECT_EQ(Get_Catalog_LText(-1051), "b");
  std::string atext, ltext;
  EXPECT_EQ(Find_Catalog_Message(-1179, atext, ltext), -1);
  EXPECT_EQ(Get_Catalog_LText(-1179), "");
}

TEST_F(MessagesTest, UnknownCodeWithoutALoader) {
  std::string atext = "x", ltext = "y";
  // The two look-ups treat a miss differently: this one returns -1 and leaves the outputs alone,
  // while Get_Message_Texts returns '0' and empties them.
  EXPECT_EQ(Lookup_Message_Texts(-1179, atext, ltext), -1);
  EXPECT_EQ(atext, "x");  // untouched
  EXPECT_EQ(Get_Message_Texts(-1179, atext, ltext), '0');
  EXPECT_EQ(atext, "");
  EXPECT_EQ(Load_Module_Message("", -1179), -1106);
  EXPECT_EQ(Get_Message_LText(-1179), "");
}

// A stand-in for the database layer's loader: a table of rows by MESSAGE_ID, counting queries.
struct Fake_Table {
  bool table_exists = true;
  bool fail = false;
  std::map<T_Result, T_Module_Message_Row> rows;
  int queries = 0;
  std::string last_session;

  // The returned function keeps a pointer to this table, so the table must stay alive and in place
  // for as long as the loader is installed.
  T_Module_Message_Loader loader() {
    return [this](std::string_view session, T_Result code, T_Module_Message_Row& row) {
      if (!table_exists) return T_Module_Message_Answer::mmaNoRow;  // no query without a table
      // Counted before the failure check, so a failed attempt is a query too.
      ++queries;
      last_session = std::string{session};
      if (fail) return T_Module_Message_Answer::mmaFailed;
      auto it = rows.find(code);
      if (it == rows.end()) return T_Module_Message_Answer::mmaNoRow;
      row = it->second;
      return T_Module_Message_Answer::mmaFound;
    };
  }
};

TEST_F(MessagesTest, ModuleMessageIsFetchedOnceAndKept) {
  Fake_Table table;
  // The first two numbers of a row add up to the code it is filed under: -5000 + -12 = -5012.
  table.rows[-5012] = {-5000, -12, "رسالة النظام", "Module message"};
  Set_Module_Message_Loader(table.loader());
  // The function returns a reference to the shared id, so the old value is copied here and put
  // back at the end. The checks between are EXPECTs, which do not leave the test before that.
  std::string saved_session = Current_Session_Id();
  Current_Session_Id() = "MSGSESSION";

  std::string atext, ltext;
  EXPECT_EQ(Get_Message_Texts(-5012, atext, ltext), '1');
  EXPECT_EQ(atext, "رسالة النظام");
  EXPECT_EQ(ltext, "Module message");
  EXPECT_EQ(table.last_session, "MSGSESSION");
  EXPECT_EQ(Get_Message_AText(-5012), "رسالة النظام");
  EXPECT_EQ(table.queries, 1);
  Current_Session_Id() = saved_session;
}

TEST_F(MessagesTest, RowFiledUnderAnotherCode) {
  Fake_Table table;
  // The table answers for -5020, but the row's own numbers give -5000 + -21 = -5021. The texts are
  // kept under -5021, and -5020 stays a miss that is remembered, hence one query for two look-ups.
  table.rows[-5020] = {-5000, -21, "أ", "filed under -5021"};
  Set_Module_Message_Loader(table.loader());
  std::string atext, ltext;
  EXPECT_EQ(Lookup_Message_Texts(-5020, atext, ltext), -1);
  EXPECT_EQ(Get_Catalog_LText(-5021), "filed under -5021");
  EXPECT_EQ(Lookup_Message_Texts(-5020, atext, ltext), -1);
  EXPECT_EQ(table.queries, 1);
}

TEST_F(MessagesTest, DefiniteMissesAreRememberedFailuresAreNot) {
  Fake_Table table;
  Set_Module_Message_Loader(table.loader());
  std::string atext, ltext;
  EXPECT_EQ(Lookup_Message_Texts(-5030, atext, ltext), -1);
  EXPECT_EQ(Lookup_Message_Texts(-5030, atext, ltext), -1);
  EXPECT_EQ(table.queries, 1);

  // A row added later is found once the misses are forgotten.
  table.rows[-5030] = {-5000, -30, "ج", "added later"};
  // Without this call the remembered miss would hide the new row. The count then goes from 1 to 2.
  Forget_Message_Misses();
  EXPECT_EQ(Get_Message_LText(-5030), "added later");
  EXPECT_EQ(table.queries, 2);

  table.fail = true;
  EXPECT_EQ(Lookup_Message_Texts(-5031, atext, ltext), -1);
  EXPECT_EQ(Lookup_Message_Texts(-5031, atext, ltext), -1);
  // Two queries so far plus one for each of the two failed attempts.
  EXPECT_EQ(table.queries, 4);  // a database error is no answer: asked again

  Fake_Table no_table;
  no_table.table_exists = false;
  Set_Module_Message_Loader(no_table.loader());
  // A missing table gives the same code, -1106, as having no loader.
  EXPECT_EQ(Load_Module_Message("", -5032), -1106);
  EXPECT_EQ(no_table.queries, 0);
}

TEST_F(MessagesTest, TheQueryTheLoaderRuns) {
  // One element per clause, with the table name still in its &S_ form: the query is returned
  // before that name is replaced.
  EXPECT_EQ(Module_Message_Query(-5012), (T_Strings{"Select * ", "From &S_SYS_MESSAGE_TBL A",
                                                    "Where MESSAGE_ID=-5012", "Order By MESSAGE_ID"}));
}

}  // namespace
}  // namespace zyl
