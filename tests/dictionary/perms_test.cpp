/*
 * Checks user permissions from the single set of rights up to the answer for a user opening a
 * form. A set of rights has a letter form and an older digit form; sets hang on menu items, and
 * items are gathered in one list per module, looked up by menu id. The later tests run on each
 * database engine: they save such lists as rows for a user or group, load them back, and ask for
 * the rights of a user on a menu item or form. These tests change process-wide state, namely the
 * current user, the menu list and two callbacks, which the fixture resets after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "database/query.h"
#include "database/records.h"
#include "database/schema.h"
#include "database/sql_text.h"
#include "dictionary/menus.h"
#include "dictionary/perms.h"
#include "dictionary/users.h"
#include "foundation/basic_session.h"
#include "tests/database/db_fixture.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// Letters are accepted in either case and any order, and unknown ones are dropped. They are
// written back in the fixed order IUDVPAC, so "AP" becomes "PA" and two equal sets give the same
// text.
TEST(Perms_Letters, WrittenAndReadBothWays) {
  struct Case {
    const char* written;
    const char* read;
  };
  const Case cases[] = {
      {"CVI", "IVC"}, {"civ", "IVC"}, {"AP", "PA"}, {"", ""}, {"XYZ", ""}, {"cAuDiVp", "IUDVPAC"},
  };
  for (const Case& c : cases) {
    O_Perms perms(T_Access_Type::READ_WRITE_ACCESS);
    perms.astext(c.written);
    EXPECT_EQ(perms.astext(), c.read) << c.written;
    EXPECT_FALSE(perms.old_format()) << c.written;
    // The second set is built without an access type, which shows that the letter form, unlike the
    // digits, does not depend on it.
    O_Perms again;
    again.astext(perms.astext());
    EXPECT_EQ(again.perm_type_set(), perms.perm_type_set()) << c.written;
  }
}

// In the digit form each position stands for one kind of right, and the access type decides which.
// For ALL_ACCESS, "000011" turns off the four kinds I, U, D and P and turns on A and C; V has no
// position there, so it stays as it was.
TEST(Perms_Letters, OlderDigitFormDependsOnTheAccessType) {
  using P = T_Perm_Type;
  struct Case {
    T_Access_Type access;
    const char* digits;
    const char* before;  // letters held before the digits are read
    const char* after;
  };
  const Case cases[] = {
      // display, customise and access granted; print removed
      {T_Access_Type::REPORT_ACCESS, "1011", "P", "VAC"},
      {T_Access_Type::PROCESS_ACCESS, "1", "", "A"},
      // positions beyond the text remove their kind; display has no position and keeps its state
      {T_Access_Type::READ_WRITE_ACCESS, "10", "IUDVPA", "IV"},
      {T_Access_Type::SECURITY_ACCESS, "01101", "", "UDA"},
      {T_Access_Type::ALL_ACCESS, "000011", "IUDVP", "VAC"},
      {T_Access_Type::ALL_ACCESS, "111100", "", "IUDP"},
      // no position is read
      {T_Access_Type::NO_ACCESS, "111111", "IV", "IV"},
  };
  for (const Case& c : cases) {
    O_Perms perms(c.access);
    // The starting letters matter because digits change only the kinds that have a position; the
    // others keep what was set here.
    perms.Set_Letters_Text(c.before);
    perms.astext(c.digits);
    EXPECT_EQ(perms.astext(), c.after) << Access_Type2Text(c.access) << " " << c.digits;
    // The mark for the older form is set by reading digits at all, even for NO_ACCESS, where no
    // digit has an effect.
    EXPECT_TRUE(perms.old_format());
    EXPECT_EQ(perms.Get_Logic(P::ptVOID_PERM), '0');
  }
}

TEST(Perms_Set, ConstructorsAndChanges) {
  // The access type passed in does not limit a super set: asked for with REPORT_ACCESS, it still
  // comes out as ALL_ACCESS with all seven letters.
  auto super = O_Perms::CreateSuper(T_Access_Type::REPORT_ACCESS);
  EXPECT_EQ(super->Access_Type(), T_Access_Type::ALL_ACCESS);
  EXPECT_EQ(super->astext(), "IUDVPAC");
  EXPECT_EQ(O_Perms::CreateInput()->astext(), "IUDP");
  EXPECT_EQ(O_Perms::CreateInput()->Access_Type(), T_Access_Type::READ_WRITE_ACCESS);
  EXPECT_EQ(O_Perms::CreateOutput()->astext(), "VPAC");
  EXPECT_EQ(O_Perms::CreateOutput()->Access_Type(), T_Access_Type::REPORT_ACCESS);
  EXPECT_EQ(O_Perms::CreateNormal(T_Access_Type::PROCESS_ACCESS)->Has_One_True(), '0');

  O_Perms perms(T_Access_Type::REPORT_ACCESS);
  int notified = 0;
  perms.change_event = [&](void* sender) {
    EXPECT_EQ(sender, &perms);
    ++notified;
  };
  // Digits are read first so that the older-form mark is set and its removal can be seen below.
  // The counter is then zeroed, so that only the later changes are counted.
  perms.astext("1");
  ASSERT_TRUE(perms.old_format());
  notified = 0;
  perms.Access_Type(T_Access_Type::REPORT_ACCESS);  // the same value: nothing
  EXPECT_EQ(notified, 0);
  // The digits were read by the positions of the former access type, and a real change of type
  // clears the older-form mark as well as notifying once.
  perms.Access_Type(T_Access_Type::PROCESS_ACCESS);
  EXPECT_EQ(notified, 1);
  EXPECT_FALSE(perms.old_format());
  perms.Put(T_Perm_Type::ptPRN_PERM, '1');
  EXPECT_EQ(perms.Has_One_True(), '1');
  perms.Clear();
  // Put and Clear together add just one notification to the one from the access type, so a
  // listener cannot count on one call per changed right.
  EXPECT_EQ(notified, 2);
  EXPECT_EQ(perms.Has_One_True(), '0');
  perms.Put_Text(T_Perm_Type::ptADD_PERM, "1");
  // Only '1' grants: any other character, here 'x', turns the right off, even one that was on.
  perms.Put(T_Perm_Type::ptADD_PERM, 'x');
  EXPECT_EQ(perms.Get_Logic(T_Perm_Type::ptADD_PERM), '0');
  // The free functions accept a null pointer and answer as for an empty set, so callers without a
  // permission object need no check of their own.
  EXPECT_EQ(Perms_Has_One_True(nullptr), '0');
  EXPECT_EQ(Perms_astext(nullptr), "");
}

TEST(Perms_Set, AssignAndAddOr) {
  O_Perms source(T_Access_Type::REPORT_ACCESS);
  // For REPORT_ACCESS the third digit is the customise right, so "1101" gives display, print and
  // access but not C.
  source.astext("1101");
  O_Perms target(T_Access_Type::READ_WRITE_ACCESS);
  target.astext("IU");
  // Assign takes over the access type, the rights and the older-form mark, and nothing of IU
  // remains. A null source changes nothing.
  target.Assign(&source);
  EXPECT_EQ(target.Access_Type(), T_Access_Type::REPORT_ACCESS);
  EXPECT_EQ(target.astext(), "VPA");
  EXPECT_TRUE(target.old_format());
  target.Assign(nullptr);
  EXPECT_EQ(target.astext(), "VPA");

  O_Perms more(T_Access_Type::READ_WRITE_ACCESS);
  more.astext("IU");
  // Add_Or only adds rights: VPA with IU gives IUVPA. The target keeps its own access type, but
  // the result no longer counts as the older form.
  target.Add_Or(&more);
  EXPECT_EQ(target.astext(), "IUVPA");
  EXPECT_FALSE(target.old_format());
  EXPECT_EQ(target.Access_Type(), T_Access_Type::REPORT_ACCESS);

  O_Flds row;
  row.Add_Text_Fld("ACCESSTYPE", Access_Type2Text(T_Access_Type::PROCESS_ACCESS));
  row.Add_Text_Fld("MENU_ID", "P_GL_POST");
  row.Add_Text_Fld("PERMISSION", "1");
  // A row replaces instead of adding: the five rights held so far give way to the single A that
  // the digit means for PROCESS_ACCESS.
  target.Add_perm_from_flds(row);
  EXPECT_EQ(target.Access_Type(), T_Access_Type::PROCESS_ACCESS);
  EXPECT_EQ(target.astext(), "A");
}

// Builds an item owned by the caller, ready to be moved into a list by Add. The letters go through
// the same reading as stored text, so an empty text gives an item without rights.
std::unique_ptr<O_Menu_Item_Perm> Item(std::string_view menu_id, T_Access_Type access,
                                       std::string_view letters) {
  auto item = std::make_unique<O_Menu_Item_Perm>(access);
  item->menu_Id = menu_id;
  item->Perm->astext(letters);
  return item;
}

TEST(Menu_Perm_List, AddReplacesTheItemOfTheSameMenuId) {
  O_main_Menu_Perm list("GL");
  list.Add(Item("B_GL_AC", T_Access_Type::READ_WRITE_ACCESS, "I"));
  list.Add(Item("R_GL_TB", T_Access_Type::REPORT_ACCESS, "V"));
  // Ids are compared without regard to case or outer spaces, so this replaces the first item. The
  // new item goes to the end, at index 1, and R_GL_TB moves up to index 0; code that keeps an
  // index across Add would point to another item.
  O_Menu_Item_Perm* replacing = list.Add(Item("  b_gl_ac ", T_Access_Type::READ_WRITE_ACCESS, "IUD"));
  ASSERT_EQ(list.count(), 2);
  EXPECT_EQ(list.Get("B_GL_AC"), replacing);
  EXPECT_EQ(list.get_item(1), replacing);
  EXPECT_EQ(list.Get("b_gl_ac")->Perm->astext(), "IUD");
  EXPECT_EQ(list.Get("NONE"), nullptr);
  EXPECT_EQ(Menu_Perm_Get(nullptr, "B_GL_AC"), nullptr);
}

TEST(Menu_Perm_List, MergeUnitesSetsAndCopiesMissingItems) {
  O_main_Menu_Perm mine("GL");
  mine.Add(Item("B_GL_AC", T_Access_Type::READ_WRITE_ACCESS, "VP"));
  O_main_Menu_Perm theirs("GL");
  theirs.Add(Item("b_gl_ac", T_Access_Type::READ_WRITE_ACCESS, "IU"));
  theirs.Add(Item("R_GL_TB", T_Access_Type::REPORT_ACCESS, "VA"));
  // For an id in both lists the rights are united, VP with IU giving IUVP. An id found only in the
  // other list is copied as a separate object with its access type, so later changes to one list
  // do not reach the other.
  mine.merge_perm_from(theirs);
  ASSERT_EQ(mine.count(), 2);
  EXPECT_EQ(mine.Get("B_GL_AC")->Perm->astext(), "IUVP");
  ASSERT_NE(mine.Get("R_GL_TB"), nullptr);
  EXPECT_EQ(mine.Get("R_GL_TB")->Perm->astext(), "VA");
  EXPECT_EQ(mine.Get("R_GL_TB")->Perm->Access_Type(), T_Access_Type::REPORT_ACCESS);
  EXPECT_NE(mine.Get("R_GL_TB"), theirs.Get("R_GL_TB"));
}

TEST(Menu_Perm_List, RowsLoadIntoTheListLastRowWinning) {
  O_main_Menu_Perm list("GL");
  // Both rows name the same menu item, so the second must leave one item in the list with its own
  // rights, not a second entry.
  for (const char* permission : {"I", "IUD"}) {
    O_Flds row;
    row.Add_Text_Fld("ACCESSTYPE", "READWRITE");
    row.Add_Text_Fld("MENU_ID", "B_GL_AC");
    row.Add_Text_Fld("PERMISSION", permission);
    list.Add_perm_from_flds(row);
  }
  ASSERT_EQ(list.count(), 1);
  EXPECT_EQ(list.Get("B_GL_AC")->Perm->astext(), "IUD");
  EXPECT_EQ(list.Get("B_GL_AC")->Perm->Access_Type(), T_Access_Type::READ_WRITE_ACCESS);

  O_Main_Menu_Perm_list lists;
  lists.Add(std::make_unique<O_main_Menu_Perm>("GL"));
  O_main_Menu_Perm* ar = lists.Add(std::make_unique<O_main_Menu_Perm>("AR"));
  // Module ids are looked up with the same tolerance for case and outer spaces as menu ids. An
  // unknown module, or a null list, gives a null pointer.
  EXPECT_EQ(lists.Get_by_module_id(" ar "), ar);
  EXPECT_EQ(lists.Get_by_module_id("AP"), nullptr);
  EXPECT_EQ(Menu_Perm_List_Get(nullptr, "AR"), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Permission rows on a data location

class Perm_Rows_Test : public test_db::Db_Test {
 protected:
  void SetUp() override {
    Db_Test::SetUp();
    if (IsSkipped()) return;
    // The company set here matches the "01" that the helpers and save calls write, so session and
    // rows speak of the same company.
    set_session_comp_id(session_id(), "01");
    ASSERT_EQ(Prepare_Data_Location(session_id()), 0);
  }
  // The callbacks, the menu list and the current user outlive a test. Left in place, the
  // administrator or the small menus of one test would decide the answers of the next, so they are
  // reset before the base fixture takes the data location down.
  void TearDown() override {
    Set_Module_Menu_Builder(nullptr);
    Set_Dict_Module_Resolver(nullptr);
    Main_Menu_List().Clear();
    Current_User().SetId("");
    Current_User().Local_User_Type = T_User_Type::utNORMAL_USER;
    Db_Test::TearDown();
  }

  // "U" stores a user and "G" a group. The letters used below are "A" for an administrator, "N"
  // for a normal user and "S" for a group whose members have administrator rights.
  void Add_Principal(std::string_view obj_type, std::string_view id, std::string_view type_letter) {
    O_Flds row;
    row.Add_Text_Fld("OBJ_TYPE", obj_type);
    row.Add_Text_Fld("USER_ID", id);
    row.Add_Text_Fld("USER_TYPE", type_letter);
    ASSERT_EQ(Add_Rec(session_id(), "", "S_User_Tbl", row), 0);
  }
  // Membership holds for one company, always "01" here, and links the user to the group by their
  // ids.
  void Add_Membership(std::string_view user_id, std::string_view group_id) {
    O_Flds row;
    row.Add_Text_Fld("USER_ID", user_id);
    row.Add_Text_Fld("GROUP_ID", group_id);
    row.Add_Text_Fld("COMP_ID", "01");
    ASSERT_EQ(Add_Rec(session_id(), "", "S_User_Grp_Tbl", row), 0);
  }

  // "MODULE/MENU=LETTERS" of every stored row, in that order.
  std::string Stored_Rows() {
    O_Query query;
    query.SQL = {"Select MODULE_ID, MENU_ID, PERMISSION, COMP_ID", "From &S_User_Perm_Tbl A",
                 "Order By MODULE_ID, MENU_ID"};
    // EXPECT is used because ASSERT can only return from functions without a result. The fixed
    // order of the query lets tests compare the whole table as one text; each row ends with a
    // space, the last one too.
    EXPECT_EQ(query.Open_Query(session_id()), 0);
    std::string rows;
    for (query.First(); !query.Eof(); query.Next())
      rows += query.AsText_trim("MODULE_ID") + "/" + query.AsText_trim("MENU_ID") + "=" +
              query.AsText_trim("PERMISSION") + " ";
    return rows;
  }

  static O_main_Menu_Perm& With(O_main_Menu_Perm& list, std::string_view menu_id, T_Access_Type access,
                                std::string_view letters) {
    // The list takes ownership of the new item, and returning the same list lets calls be nested.
    list.Add(Item(menu_id, access, letters));
    return list;
  }
};

TEST_P(Perm_Rows_Test, SavedRowsLoadBack) {
  O_main_Menu_Perm gl("GL");
  With(gl, "B_GL_AC", T_Access_Type::READ_WRITE_ACCESS, "IU");
  With(gl, "R_GL_TB", T_Access_Type::REPORT_ACCESS, "");  // no right: no row
  With(gl, "P_GL_POST", T_Access_Type::PROCESS_ACCESS, "A");
  ASSERT_EQ(save_menu_perms(session_id(), gl, "01", "CLERK", "U"), 0);
  EXPECT_EQ(Stored_Rows(), "GL/B_GL_AC=IU GL/P_GL_POST=A ");

  O_main_Menu_Perm all("GL");
  // An empty list of menu ids means no filter, so both saved rows come back, each with the access
  // type it was saved with.
  ASSERT_EQ(load_menu_perms(session_id(), all, "U", {}, "CLERK"), 0);
  ASSERT_EQ(all.count(), 2);
  EXPECT_EQ(all.Get("B_GL_AC")->Perm->astext(), "IU");
  EXPECT_EQ(all.Get("B_GL_AC")->Perm->Access_Type(), T_Access_Type::READ_WRITE_ACCESS);
  EXPECT_EQ(all.Get("P_GL_POST")->Perm->Access_Type(), T_Access_Type::PROCESS_ACCESS);

  O_main_Menu_Perm some("GL");
  // With ids given, only those are loaded. R_GL_TB was never stored, and asking for it is no
  // error: it is simply absent from the result.
  ASSERT_EQ(load_menu_perms(session_id(), some, "U", {"P_GL_POST", "R_GL_TB"}, "CLERK"), 0);
  ASSERT_EQ(some.count(), 1);
  EXPECT_EQ(some.get_item(0)->menu_Id, "P_GL_POST");

  O_main_Menu_Perm group_rows("GL");
  // The same id is asked for as a group. Rows belong to the pair of kind and id, so the rows of
  // user CLERK must not appear.
  ASSERT_EQ(load_menu_perms(session_id(), group_rows, "G", {}, "CLERK"), 0);
  EXPECT_EQ(group_rows.count(), 0);

  // Saving again replaces the rows of the items listed.
  O_main_Menu_Perm again("GL");
  With(again, "B_GL_AC", T_Access_Type::READ_WRITE_ACCESS, "D");
  // An item listed with no rights removes its stored row, which is how a right is withdrawn by
  // saving. B_GL_AC changes from IU to D, not to the union.
  With(again, "P_GL_POST", T_Access_Type::PROCESS_ACCESS, "");
  ASSERT_EQ(save_menu_perms(session_id(), again, "01", "CLERK", "U"), 0);
  EXPECT_EQ(Stored_Rows(), "GL/B_GL_AC=D ");
}

// Saving or deleting without a module or without items used to remove every row of the principal in
// the company, in every module.
TEST_P(Perm_Rows_Test, SaveAndDeleteTouchOnlyTheListedModuleAndItems) {
  O_main_Menu_Perm ar("AR");
  With(ar, "B_AR_CUST", T_Access_Type::READ_WRITE_ACCESS, "IUD");
  ASSERT_EQ(save_menu_perms(session_id(), ar, "01", "CLERK", "U"), 0);
  O_main_Menu_Perm gl("GL");
  With(gl, "B_GL_AC", T_Access_Type::READ_WRITE_ACCESS, "IU");
  With(gl, "B_GL_CC", T_Access_Type::READ_WRITE_ACCESS, "I");
  ASSERT_EQ(save_menu_perms(session_id(), gl, "01", "CLERK", "U"), 0);
  const std::string before = "AR/B_AR_CUST=IUD GL/B_GL_AC=IU GL/B_GL_CC=I ";
  ASSERT_EQ(Stored_Rows(), before);

  O_main_Menu_Perm empty("GL");
  // An empty list is refused with an error before any row is changed, and so is a list without a
  // module id below, even when it has items.
  EXPECT_EQ(save_menu_perms(session_id(), empty, "01", "CLERK", "U"), PERM_LIST_REQUIRED);
  EXPECT_EQ(delete_menu_perms(session_id(), empty, "CLERK", "U"), PERM_LIST_REQUIRED);
  O_main_Menu_Perm no_module("");
  With(no_module, "B_GL_AC", T_Access_Type::READ_WRITE_ACCESS, "");
  EXPECT_EQ(save_menu_perms(session_id(), no_module, "01", "CLERK", "U"), PERM_LIST_REQUIRED);
  EXPECT_EQ(delete_menu_perms(session_id(), no_module, "CLERK", "U"), PERM_LIST_REQUIRED);
  EXPECT_EQ(Stored_Rows(), before);

  O_main_Menu_Perm one("GL");
  // The rights of an item play no part in deleting; only its id counts, and it is matched without
  // regard to case.
  With(one, "b_gl_cc", T_Access_Type::READ_WRITE_ACCESS, "");
  ASSERT_EQ(delete_menu_perms(session_id(), one, "CLERK", "U"), 0);
  EXPECT_EQ(Stored_Rows(), "AR/B_AR_CUST=IUD GL/B_GL_AC=IU ");
  // A menu id of the same text in another module is not touched.
  O_main_Menu_Perm other("GL");
  With(other, "B_AR_CUST", T_Access_Type::READ_WRITE_ACCESS, "");
  // Deleting an id that has no row in this module succeeds with 0 and removes nothing, so a caller
  // cannot tell from the answer whether a row existed.
  ASSERT_EQ(delete_menu_perms(session_id(), other, "CLERK", "U"), 0);
  EXPECT_EQ(Stored_Rows(), "AR/B_AR_CUST=IUD GL/B_GL_AC=IU ");
}

TEST_P(Perm_Rows_Test, MenuItemPermIsTheRightsOfTheUserAskedAbout) {
  Add_Principal("U", "BOSS", "A");
  Add_Principal("U", "CLERK", "N");
  Add_Principal("U", "CHIEF", "N");
  Add_Principal("G", "MANAGERS", "S");
  Add_Membership("CHIEF", "MANAGERS");
  O_main_Menu_Perm gl("GL");
  With(gl, "R_GL_TB", T_Access_Type::REPORT_ACCESS, "V");
  ASSERT_EQ(save_menu_perms(session_id(), gl, "01", "CLERK", "U"), 0);

  // The process runs as the administrator.
  Current_User().SetId("BOSS");
  Current_User().Local_User_Type = T_User_Type::utADMIN_USER;

  O_Perms clerk(T_Access_Type::REPORT_ACCESS);
  ASSERT_EQ(get_menu_item_perm(session_id(), "CLERK", "01", clerk, "R_GL_TB"), 0);
  EXPECT_EQ(clerk.astext(), "V");

  O_Perms boss;
  ASSERT_EQ(get_menu_item_perm(session_id(), "BOSS", "01", boss, "R_GL_TB"), 0);
  EXPECT_EQ(boss.astext(), "IUDVPAC");
  // CHIEF is stored as a normal user and has no permission rows; full rights come only from
  // membership in MANAGERS.
  O_Perms chief;  // an administrator through a group
  ASSERT_EQ(get_menu_item_perm(session_id(), "CHIEF", "01", chief, "R_GL_TB"), 0);
  EXPECT_EQ(chief.astext(), "IUDVPAC");

  // The set starts with P to show that a failed lookup leaves it alone. The three failures are an
  // item without a row, another company and a blank menu id. A caller that ignores the result
  // would go on with its old rights.
  O_Perms untouched(T_Access_Type::REPORT_ACCESS);
  untouched.astext("P");
  EXPECT_EQ(get_menu_item_perm(session_id(), "CLERK", "01", untouched, "B_GL_AC"), PERM_NOT_FOUND);
  EXPECT_EQ(get_menu_item_perm(session_id(), "CLERK", "02", untouched, "R_GL_TB"), PERM_NOT_FOUND);
  EXPECT_EQ(get_menu_item_perm(session_id(), "CLERK", "01", untouched, " "), PERM_NOT_FOUND);
  EXPECT_EQ(untouched.astext(), "P");
  EXPECT_EQ(get_user_is_admin(session_id(), "NOBODY"), '0');
}

TEST_P(Perm_Rows_Test, FormPermsBySuperTypeOrByMenuItem) {
  Add_Principal("U", "CLERK", "N");
  Add_Principal("U", "GLMGR", "N");
  // GLMGR is a normal user in the general user table and gets type "M" only for module GL in
  // company 01, so the super type has to be found per module.
  O_Flds module_row;
  module_row.Add_Text_Fld("OBJ_TYPE", "U");
  module_row.Add_Text_Fld("USER_ID", "GLMGR");
  module_row.Add_Text_Fld("COMP_ID", "01");
  module_row.Add_Text_Fld("MODULE_ID", "GL");
  module_row.Add_Text_Fld("USER_TYPE", "M");
  ASSERT_EQ(Add_Rec(session_id(), "GL", "S_Module_User_Tbl", module_row), 0);

  // Stands in for the real menus with one branch and one form per module. A form is found only by
  // asking for the right module: GL_ACCOUNTS is in the GL menu and AR_CUSTOMERS in the one built
  // for AR.
  Set_Module_Menu_Builder([](std::string_view, std::string_view module_id, std::string_view,
                             std::string_view) -> std::unique_ptr<o_main_menu> {
    O_ZYLMenu tree;
    tree.module_id = std::string(module_id);
    O_ZYLMenuItem& branch = tree.Items.Add({.Id = module_id == "GL" ? "GL_BASICS" : "AR_BASICS"});
    if (module_id == "GL")
      branch.Add(
          {.Id = "B_GL_AC", .Form_id = "GL_ACCOUNTS", .Access_Type = T_Access_Type::READ_WRITE_ACCESS});
    else
      branch.Add(
          {.Id = "B_AR_CUST", .Form_id = "AR_CUSTOMERS", .Access_Type = T_Access_Type::READ_WRITE_ACCESS});
    auto menu = std::make_unique<o_main_menu>();
    menu->Assign_From_ZYLMenu(&tree);
    return menu;
  });
  // Names AR as the module of dictionary CUST and gives an empty text for others, which leaves the
  // search without another module to turn to.
  Set_Dict_Module_Resolver([](std::string_view, std::string_view, std::string_view dict_id) {
    return dict_id == "CUST" ? std::string("AR") : std::string();
  });
  O_main_Menu_Perm gl("GL");
  With(gl, "B_GL_AC", T_Access_Type::READ_WRITE_ACCESS, "IV");
  ASSERT_EQ(save_menu_perms(session_id(), gl, "01", "CLERK", "U"), 0);
  O_main_Menu_Perm ar("AR");
  With(ar, "B_AR_CUST", T_Access_Type::READ_WRITE_ACCESS, "P");
  ASSERT_EQ(save_menu_perms(session_id(), ar, "01", "CLERK", "U"), 0);

  // Starts with a type that neither user has, so the checks below show that the call really sets
  // it.
  T_User_Type type = T_User_Type::utADMIN_USER;
  O_Perms perms;
  EXPECT_EQ(get_form_perms(session_id(), "GLMGR", "GL", "01", "TGL_ACCOUNTS", "GL_ACCOUNTS", "", type, perms),
            0);
  EXPECT_EQ(type, T_User_Type::utMODULE_SUPER_USER);
  EXPECT_EQ(perms.astext(), "IUDVPAC");

  O_Perms clerk;
  // For a normal user the form id leads to the menu item B_GL_AC, and the stored rights of that
  // item, IV, become the rights on the form.
  EXPECT_EQ(get_form_perms(session_id(), "CLERK", "GL", "01", "", "GL_ACCOUNTS", "", type, clerk), 0);
  EXPECT_EQ(type, T_User_Type::utNORMAL_USER);
  EXPECT_EQ(clerk.astext(), "IV");
  // A form of another module, found through its dictionary's module.
  O_Perms customers;
  // The module passed is GL, whose menu lacks this form. CUST leads to AR, where the form belongs
  // to B_AR_CUST, and the right P saved for that item comes back.
  EXPECT_EQ(get_form_perms(session_id(), "CLERK", "GL", "01", "", "AR_CUSTOMERS", "CUST", type, customers),
            0);
  EXPECT_EQ(customers.astext(), "P");
  O_Perms unknown;
  EXPECT_EQ(get_form_perms(session_id(), "CLERK", "GL", "01", "", "NO_FORM", "", type, unknown),
            PERM_NOT_FOUND);

  // A form opened as a look-up starts from no rights: a form no menu item grants stays closed, an
  // empty id too, and a granted form gets exactly the user's rights, not full access.
  O_Perms lookup;
  // Full rights are set first so that the empty text afterwards proves the call clears the set
  // itself, even when it returns an error. This differs from get_menu_item_perm, which leaves the
  // set alone on failure.
  lookup.Set_Full_Permission();
  EXPECT_EQ(get_lookup_form_perms(session_id(), "CLERK", "GL", "01", "NO_FORM", "", lookup), PERM_FORM_NOT_EXIST);
  EXPECT_EQ(lookup.astext(), "");
  EXPECT_EQ(get_lookup_form_perms(session_id(), "CLERK", "GL", "01", " ", "", lookup), PERM_FORM_NOT_EXIST);
  EXPECT_EQ(get_lookup_form_perms(session_id(), "CLERK", "GL", "01", "GL_ACCOUNTS", "", lookup), 0);
  EXPECT_EQ(lookup.astext(), "IV");
  // A module super user gets full rights on a look-up form as well, though no permission row was
  // saved for GLMGR.
  EXPECT_EQ(get_lookup_form_perms(session_id(), "GLMGR", "GL", "01", "GL_ACCOUNTS", "", lookup), 0);
  EXPECT_EQ(lookup.astext(), "IUDVPAC");
}

INSTANTIATE_TEST_SUITE_P(Engines, Perm_Rows_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
