/*
 * Checks records that hold one text in several languages, lists of such texts, and the database
 * and server records kept in lists. A tagged text is a language number, a semicolon and the text,
 * with 0 for Arabic and 1 for Latin; a whole record joins such items with commas. Handlers count
 * change notices, which shows when a write is taken as a change and that copying keeps the
 * target's own handler. The record lists are tested for how they match keys and how blank input
 * treats values already stored.
 */
#include "foundation/lang_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zyl::ZYL_TEST_FILE {
namespace {

using L = T_Language;

TEST(LanguageItemTest, Parsing) {
  struct Case {
    std::string item;
    L language;
    std::string text;
  };
  // An unknown number such as 5 gives no language and no text, while a word without a semicolon is
  // kept as text without a language. An empty item counts as Arabic, and anything after a second
  // semicolon is dropped.
  const std::vector<Case> cases = {
      {"1;Accounts", L::LATIN, "Accounts"},
      {"0;الحسابات", L::ARABIC, "الحسابات"},
      {"5", L::LANG_NONE, ""},
      {"2", L::LANG_02, ""},
      {"Accounts", L::LANG_NONE, "Accounts"},
      {"", L::ARABIC, ""},
      {"1;a;ignored", L::LATIN, "a"},
  };
  for (const Case& c : cases) {
    o_language_text_data data = Parse_Language_Text(c.item);
    EXPECT_EQ(data.language, c.language) << c.item;
    EXPECT_EQ(data.text, c.text) << c.item;
  }
}

TEST(LanguageTextListTest, LanguageChoice) {
  o_language_text_list arabic_only;
  arabic_only.add_data(L::ARABIC, "حسابات");
  // The default lookup falls back to a language that has text, whereas get_language_text returns
  // empty. The tagged form also falls back and names the language it found, so asking for LANG_03
  // gives tag 0.
  EXPECT_EQ(arabic_only.get_def_language_text(L::LANG_02), "حسابات");
  EXPECT_EQ(arabic_only.get_language_text(L::LANG_02), "");
  EXPECT_EQ(arabic_only.get_language_astext(L::LANG_03), "0;حسابات");

  o_language_text_list both;
  both.atext("حسابات");
  both.ltext("Accounts");
  // Without a language the Latin text is returned, although the Arabic one was added first.
  EXPECT_EQ(both.get_language_text(L::LANG_NONE), "Accounts");
  EXPECT_EQ(both.get_language_text(L::ARABIC), "حسابات");
  EXPECT_EQ(both.class2text(), "0;حسابات,1;Accounts");

  both.set_language_text(L::LATIN, "Ledger");
  EXPECT_EQ(both.count(), 2);  // one item per language
  EXPECT_EQ(both.ltext(), "Ledger");

  o_language_text_list none;
  EXPECT_EQ(none.get_def_language_text(L::LATIN), "");
  // A missing language gives index -1 or a null pointer, so callers must test for it before using
  // the item.
  EXPECT_EQ(none.get_language_index(L::LATIN), -1);
  EXPECT_EQ(none.get_by_language(L::ARABIC), nullptr);
  EXPECT_EQ(none.add_language_astext("1;From item"), 0);
  EXPECT_EQ(none.ltext(), "From item");
}

TEST(LanguageTextListTest, AssignCopiesAndNotifiesOnce) {
  o_language_text_list source;
  source.add_data(L::ARABIC, "عربي");
  source.add_data(L::LATIN, "  ");
  source.add_data(L::LANG_02, "Third");

  o_language_text_list target;
  target.add_data(L::LATIN, "old");
  int list_calls = 0, item_calls = 0;
  // The list passes its handler on to its items, so the sender's address is what separates a
  // notice of the list from one of an item.
  target.onchange([&](void* sender) { ++(sender == &target ? list_calls : item_calls); });
  target.assign_from(source);
  EXPECT_EQ(list_calls, 1);
  EXPECT_EQ(item_calls, 3);
  EXPECT_EQ(target.class2text(), "0;عربي,1;  ,2;Third");
  // Every item got the list's handler back.
  list_calls = item_calls = 0;
  target.get_item(0).text("changed");
  EXPECT_EQ(item_calls, 1);

  o_language_text_list non_empty;
  // The Latin text of two blanks counts as empty and is left out.
  non_empty.Assign_non_empty_data(source);
  EXPECT_EQ(non_empty.class2text(), "0;عربي,2;Third");

  // Assigning a list to itself must keep its items; clearing the target first would also clear the
  // source.
  target.Assign(target);
  EXPECT_EQ(target.count(), 3);
}

TEST(LanguageTextTest, TextWriteNotifiesOnlyOnChange) {
  o_language_text item;
  int calls = 0;
  item.onchange = [&](void*) { ++calls; };
  item.text("a");
  item.text("a");
  EXPECT_EQ(calls, 1);
  // An item without a semicolon changes the language alone, and the text stays as it was.
  item.language_astext("1");
  EXPECT_EQ(item.language, L::LATIN);
  EXPECT_EQ(item.class2text(), "1;a");
}

TEST(ListLanguageTextTest, TextsPerLanguage) {
  o_list_language_text_list lists;
  lists.add_language_text(L::ARABIC, "نعم");
  lists.add_text("0;لا");
  lists.add_lang_list(L::LATIN, {"Yes", "No"});
  // Counts languages, not texts: two languages hold two texts each.
  EXPECT_EQ(lists.count(), 2);
  EXPECT_EQ(lists.get_text_from_list_language(L::ARABIC, 1), "لا");
  EXPECT_EQ(lists.get_text_from_list_language(L::LATIN, 5), "");
  EXPECT_EQ(lists.get_text_from_list_language(L::LANG_02, 0), "");

  T_Strings out = {"unchanged"};
  // A language that is not in the list leaves the output as it was, whereas a known one replaces
  // its contents.
  lists.fill_text_list_language(L::LANG_02, out);
  EXPECT_EQ(out, T_Strings{"unchanged"});
  lists.fill_text_list_language(L::LATIN, out);
  EXPECT_EQ(out, (T_Strings{"Yes", "No"}));

  // The count is applied to the list of every language, so positions keep matching between them.
  // Growing adds entries at the end, and shrinking cuts them there.
  lists.adjust_count(3);
  EXPECT_EQ(lists.get_list_language(L::ARABIC)->count(), 3);
  lists.adjust_count(1);
  EXPECT_EQ(lists.get_list_language(L::LATIN)->texts(), T_Strings{"Yes"});
  EXPECT_EQ(lists.get_list_language(L::LATIN)->display_name(), "1-Yes");

  o_list_language_text_list copy;
  copy.assign_from(lists);
  EXPECT_EQ(copy.get_text_from_list_language(L::ARABIC, 0), "نعم");
  // The copy has items of its own, so changing one list does not touch the other.
  EXPECT_NE(copy.get_list_language(L::ARABIC), lists.get_list_language(L::ARABIC));
}

TEST(ListLanguageTextTest, SetTextOnlyInsideTheList) {
  o_list_language_text item;
  int calls = 0;
  item.onchange = [&](void*) { ++calls; };
  item.adjust_count(2);
  item.set_text(1, "b");
  item.set_text(1, "b");
  item.set_text(2, "out");
  item.set_text(-1, "out");
  EXPECT_EQ(item.texts(), (T_Strings{"", "b"}));
  // The two notices come from adjust_count and the first write of b. Repeating the same text, or
  // writing at index 2 or -1, gives none.
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(item.get_text(2), "");
}

TEST(SplitLangItemsTest, SortsLinesByLanguage) {
  T_Strings at, lt, av, lv;
  // Each line is language, text and value. The second Arabic line has no value and adds only its
  // text, so the two Arabic lists differ in length and positions need not match. Language 2 goes
  // to neither pair.
  Split_Lang_Items({"0;نقدي;C", "1;Cash;C", "0;آجل", "2;Other;O", "1;Credit;R"}, at, lt, av, lv);
  EXPECT_EQ(at, (T_Strings{"نقدي", "آجل"}));
  EXPECT_EQ(av, T_Strings{"C"});
  EXPECT_EQ(lt, (T_Strings{"Cash", "Credit"}));
  EXPECT_EQ(lv, (T_Strings{"C", "R"}));
}

TEST(ModuleDbDataTest, LoadAndAssign) {
  o_module_db_data data;
  data.db_data.Sql_DB_Name = "old_db";
  data.db_data.DB_Path = "/data/";
  // Four entries are too few: the load is refused and the server name stays empty.
  EXPECT_FALSE(data.load_from_text_list({"s", "d", "db", "u"}));
  EXPECT_EQ(data.db_data.Server_Name, "");

  // With false, a blank entry keeps the stored value, so the database name remains old_db. The
  // same blank in the later load without the flag clears it.
  EXPECT_TRUE(data.load_from_text_list({"srv", "MSSQL", " ", "sa", "pw"}, false));
  EXPECT_EQ(data.db_data.Server_Name, "srv");
  EXPECT_EQ(data.db_data.Driver_Name, "MSSQL");
  EXPECT_EQ(data.db_data.Sql_DB_Name, "old_db");
  EXPECT_EQ(data.db_data.Password, "pw");

  EXPECT_TRUE(data.load_from_text_list({"srv", "MSSQL", "", "sa", "pw"}));
  EXPECT_EQ(data.db_data.Sql_DB_Name, "");

  o_module_db_data other;
  other.db_data.Server_Name = "other";
  other.db_data.DB_Path = "/elsewhere/";
  other.site_account_id = "S9";
  other.module_id("ar");
  // With false, the empty user name in other does not overwrite sa. DB_Path and the module id are
  // not taken over although other has both.
  data.assign(other, false);
  EXPECT_EQ(data.db_data.Server_Name, "other");
  EXPECT_EQ(data.db_data.User_Name, "sa");
  EXPECT_EQ(data.db_data.DB_Path, "/data/");
  EXPECT_EQ(data.site_account_id, "S9");
  EXPECT_EQ(data.module_id(), "");
  data.assign(other);
  EXPECT_EQ(data.db_data.User_Name, "");
}

TEST(ModuleDbDataTest, ListFindsBySiteAndOwnsItsRecords) {
  o_module_db_data_list list;
  for (const char* comp : {"01", "02"}) {
    // The list receives the raw pointer and nothing here deletes it, so releasing the record is
    // left to the list.
    auto* item = new o_module_db_data;
    item->site_account_id = "S1";
    item->module_id("gl");
    item->comp_id = comp;
    list.add(item);
  }
  EXPECT_EQ(list.get_item(0)->module_id(), "GL");
  // The module id is matched in upper case, so gl finds GL, but the site id must match exactly: s1
  // does not find S1.
  EXPECT_EQ(list.get_item_by_site("S1", "gl", "02"), list.get_item(1));
  EXPECT_EQ(list.get_item_by_site("s1", "GL", "01"), nullptr);
  EXPECT_EQ(list.get_item_by_site("S1", "AR", "01"), nullptr);
}

TEST(ServerDataTest, AddFindRemove) {
  o_server_data_list servers;
  o_server_data* web = servers.add_server("WEB", "10.0.0.1", "8080", "http");
  // A known name returns the existing record and updates it only with non-blank values: address
  // and port stay, the type becomes https.
  EXPECT_EQ(servers.add_server("WEB", " ", "", "https"), web);
  EXPECT_EQ(servers.count(), 1);
  EXPECT_EQ(web->address, "10.0.0.1");
  EXPECT_EQ(web->port, "8080");
  EXPECT_EQ(web->server_type, "https");
  EXPECT_EQ(web->server_session_id, "");
  servers.add_server("DB", "db.local", "", "");
  // Server names are matched with their letter case.
  EXPECT_EQ(servers.get_server("web"), nullptr);
  EXPECT_EQ(servers.remove_server("NONE"), -1);
  EXPECT_EQ(servers.remove_server("WEB"), 0);
  EXPECT_EQ(servers.count(), 1);
  EXPECT_EQ(servers.get_server("DB")->address, "db.local");
}

}  // namespace
}  // namespace zyl
