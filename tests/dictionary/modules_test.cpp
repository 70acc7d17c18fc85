// Module data modules written in code and their registration into the process-wide registries.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dictionary/dict_lists.h"
#include "dictionary/modules.h"
#include "foundation/captions.h"
#include "foundation/globals.h"
#include "foundation/messages.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

class Modules_Test : public ::testing::Test {
 protected:
  // The registries are process-wide, so they are emptied before and after each test. Entries left
  // by another test would upset the exact counts and the rule that the first registration of an id
  // wins.
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    Free_Kept_Data_Modules();
    Free_Module_Registries();
    Free_Registered_Dicts();
  }

  // A small ledger module: a dictionary, messages, field transactions, captions, a map and a menu.
  static TDLLModule& Make_Test_Module(const char* module_id, const char* dict_id) {
    // The keeper takes ownership and hands back a reference, so the module outlives this helper
    // and stays usable until Reset frees the kept modules.
    auto& dm = Keep_Data_Module(std::make_unique<TDLLModule>(module_id));
    dm.Add_Dict({.Id = dict_id, .Obj_Name = {"مركز", std::string(dict_id) + " name"}, .Fld_Names = "CC_ID"});
    // Message numbers are the base plus the offset: 9000 and 1 give 9001.
    dm.Add_Messages(9000, {{1, "أ", "First"}, {2, "ب", "Second"}});
    dm.Add_Flds_Trans(
        {{.Dict_Id = dict_id, .master_table_Info_name = "CC_TABLE", .Fld_Name = "CC_ID"},
         {.Dict_Id = dict_id, .master_table_Info_name = "ACC_TABLE", .Fld_Name = "CC_ID"},
         {.Dict_Id = dict_id, .master_table_Info_name = "TRANSACTION_TBL", .Fld_Name = "CC_ID"}});
    dm.Add_Captions({{.Id = std::string("CAP_") + module_id, .AText = "عنوان", .LText = "Title"}});
    dm.Add_Map_Flds({{.Dict_Id = "CB_DOCTYPE", .Fld_Name = "DOC_TYPE", .Table_Info_Name = "CB_TRANS_TBL"}});
    dm.Add_Menu("MAIN_TREE").Items.Add({.Id = "B_" + std::string(dict_id), .Dict_Id = dict_id});
    return dm;
  }
};

TEST_F(Modules_Test, RegisteringTwiceRegistersOnce) {
  TDLLModule& gl = Make_Test_Module("GL", "T_CC");
  const int messages = Message_Catalog().count();
  ASSERT_EQ(register_module_data_modules("gl"), 0);
  const int messages_after = Message_Catalog().count();
  const std::size_t transactions = Registered_Fld_Transactions().size();
  const std::size_t maps = Registered_Map_Flds().size();
  EXPECT_EQ(transactions, 3u);
  EXPECT_EQ(maps, 1u);
  // An upper bound, not an exact count: a number the catalog already holds need not add an entry.
  EXPECT_LE(messages_after, messages + 2);

  // The entry left the data module for the registry, company "NO", module GL.
  O_Dict* cc = get_registered_dicts().Get_By_Id("T_CC");
  ASSERT_NE(cc, nullptr);
  EXPECT_EQ(cc->Comp_Id, "NO");
  EXPECT_EQ(cc->Module_Id, "GL");
  // The helper adds six components: dictionary, messages, field transactions, captions, map and
  // menu. Registration moves the dictionary out and leaves the other five in the module.
  EXPECT_EQ(gl.Component_Count(), 5);
  EXPECT_EQ(Get_Catalog_LText(9001), "First");
  // The dictionary's object name is also registered as a caption under the dictionary's id.
  EXPECT_EQ(Caption_Store().Captions.Get_Lang_Text(T_Language::LATIN, "T_CC"), "T_CC name");

  ASSERT_EQ(register_module_data_modules("GL"), 0);
  // The second entry point, given the module itself, must also see that it is registered.
  // Repeating either call leaves all four counts unchanged.
  ASSERT_EQ(register_main_data_module("GL", &gl), 0);
  EXPECT_EQ(Message_Catalog().count(), messages_after);
  EXPECT_EQ(Registered_Fld_Transactions().size(), transactions);
  EXPECT_EQ(Registered_Map_Flds().size(), maps);
  EXPECT_EQ(get_registered_dicts().count(), 1);
}

TEST_F(Modules_Test, FirstRegistrationOfAnIdWins) {
  Make_Test_Module("GL", "T_DUP");
  auto& ar = Keep_Data_Module(std::make_unique<TDLLModule>("AR"));
  ar.Add_Dict({.Id = "T_DUP", .Caption = {"", "From AR"}});
  // Counted while both T_DUP entries exist. GL's moves to the registry and stays alive, AR's is
  // dropped as a duplicate, so the count must fall by exactly one.
  const int live = All_Dicts_Count();
  ASSERT_EQ(register_module_data_modules("GL"), 0);
  ASSERT_EQ(register_module_data_modules("AR"), 0);
  EXPECT_EQ(get_registered_dicts().Get_By_Id("T_DUP")->Module_Id, "GL");
  EXPECT_EQ(ar.Component_Count(), 0);      // taken out all the same
  EXPECT_EQ(All_Dicts_Count(), live - 1);  // and freed, not left behind
}

TEST_F(Modules_Test, LinkedModulesRegisterAtOnceAndCyclesEnd) {
  auto& gl = Keep_Data_Module(std::make_unique<TDLLModule>("GL"));
  gl.Add_Linked_Modules({"AR"});
  auto& ar = Keep_Data_Module(std::make_unique<TDLLModule>("AR"));
  ar.Add_Dict({.Id = "T_CUST"});
  // AR links back to GL, closing a cycle, and on to AP. Registration must stop at modules it has
  // already visited, or GL and AR would call each other without end.
  ar.Add_Linked_Modules({"GL", "AP"});
  auto& ap = Keep_Data_Module(std::make_unique<TDLLModule>("AP", "SUB"));
  ap.Add_Flds_Trans({{.Dict_Id = "T_VEND", .Fld_Name = "VEND_ID"}});

  // Only GL is asked for; AR is reached through it, and AP through AR, two links away.
  ASSERT_EQ(register_module_data_modules("GL"), 0);
  EXPECT_TRUE(Data_Module_Registered(&ar));
  EXPECT_TRUE(Data_Module_Registered(&ap));
  EXPECT_NE(get_registered_dicts().Get_By_Id("T_CUST"), nullptr);
  // An entry reached through a link keeps the id of its own module, not that of GL, where
  // registration started.
  EXPECT_EQ(get_registered_dicts().Get_By_Id("T_CUST")->Module_Id, "AR");
  EXPECT_EQ(Index_Of_Text("AP", Linked_Modules()) >= 0, true);
  ASSERT_EQ(get_dict_fld_transactions("t_vend").size(), 1u);
  EXPECT_EQ(get_dict_fld_transactions("T_VEND")[0]->Module_Id, "AP");
  // A field item without descriptor keeps its stored (empty) table name.
  EXPECT_EQ(get_dict_fld_transactions("T_VEND")[0]->Master_Table_Info, nullptr);
}

TEST_F(Modules_Test, MessagesByOffsetTheLaterOfTwoNumbersStays) {
  auto& dm = Keep_Data_Module(std::make_unique<TDLLModule>("T1"));
  // Offset 2 appears twice, so 9102 ends with the text of the last entry. This is the opposite of
  // dictionaries, where the first registration of an id stays.
  dm.Add_Messages(9100,
                  {{1, "a1", "One"}, {2, "a2", "Two"}, {2, "a3", "Levels Width are more then id width"}});
  ASSERT_EQ(register_module_data_modules("T1"), 0);
  EXPECT_EQ(Get_Catalog_LText(9101), "One");
  EXPECT_EQ(Get_Catalog_LText(9102), "Levels Width are more then id width");
}

TEST_F(Modules_Test, FieldTransactionsOfADictionary) {
  Make_Test_Module("GL", "T_CC2");
  ASSERT_EQ(register_module_data_modules("GL"), 0);
  // The lookup ignores case and returns the items in the order they were added, which the checks
  // on the first and third items rely on.
  const auto found = get_dict_fld_transactions("t_cc2");
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0]->master_Table_Info_Name(), "CC_TABLE");
  EXPECT_EQ(found[2]->master_Table_Info_Name(), "TRANSACTION_TBL");
  EXPECT_EQ(found[0]->Fld_Name(), "CC_ID");
  std::vector<O_Fld_Transaction*> none;
  // An empty dictionary id is refused with -1 and leaves the caller's vector empty.
  EXPECT_EQ(fill_dict_fld_transactions("", none), -1);
  EXPECT_TRUE(none.empty());
}

TEST_F(Modules_Test, MenusByIdAndModulesWithoutDataModules) {
  TDLLModule& gl = Make_Test_Module("GL", "T_CC3");
  // Both menus belong to GL and are told apart by the second argument: a lookup with "REPORTS"
  // finds OTHER, one without it finds MAIN_TREE.
  gl.Add_Menu("OTHER", "REPORTS");
  O_ZYLMenu_basic* main = gl.Get_Menu_By_id("gl");  // found by its module id, its own id differs
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->Id, "MAIN_TREE");
  EXPECT_EQ(main->module_id, "GL");
  EXPECT_EQ(gl.Get_Menu_By_id("GL", "REPORTS")->Id, "OTHER");
  EXPECT_EQ(gl.Get_Menu_By_id("AR"), nullptr);

  // The menu is built straight from the data module; nothing has been registered in this test yet.
  // A module id without a data module gives null.
  auto menu = Build_Data_Module_Menu("", "gl", "001", "");
  ASSERT_NE(menu, nullptr);
  EXPECT_NE(menu->Get_Menu_By_Dict_ID("T_CC3"), nullptr);
  EXPECT_EQ(Build_Data_Module_Menu("", "ZZ", "001", ""), nullptr);

  // An id with no data module answers -2, so callers can tell it from a module that registered,
  // which answers 0.
  EXPECT_EQ(register_module_data_modules("ZZ"), -2);
}

TEST_F(Modules_Test, FreedDataModuleLeavesTheLists) {
  const std::size_t before = TDLL_module_list().size();
  {
    // A plain local, not handed to the keeper: its constructor enters it in the list and its
    // destructor must take it out, or the list would hold a dangling pointer after the block. It
    // has no components, yet registering it still answers 0.
    TDLLModule temporary("TMP");
    EXPECT_EQ(TDLL_module_list().size(), before + 1);
    ASSERT_EQ(register_module_data_modules("TMP"), 0);
    EXPECT_TRUE(Data_Module_Registered(&temporary));
  }
  EXPECT_EQ(TDLL_module_list().size(), before);
}

}  // namespace
}  // namespace zyl
