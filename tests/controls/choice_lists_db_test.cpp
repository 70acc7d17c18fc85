// The choice controls' items from a table (a None item first) and from a list dictionary, on every
// engine.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../database/db_fixture.h"
#include "controls/combo_box.h"
#include "controls/list_box.h"
#include "controls/list_utils.h"
#include "database/records.h"
#include "database/schema.h"
#include "database/system_tables.h"
#include "database/table_registry.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "foundation/text.h"
#include "platform/ui/application.h"
#include "tests/controls/form_double.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using testing::Test_Form;
using Lines = std::vector<std::string>;

// Fills combo and list boxes from a three-row table and from a list dictionary, then compares the
// stored values (the buffers) with the shown texts in both languages. The fixture prepares the
// table and dictionary for each test on each engine, and the controls are made on a form carrying
// the session id. Three ways of loading from a table are covered: by column lists, through the
// master table with a dictionary's name columns, and by key with a grouped query. They differ in
// the None item and in padding.
constexpr const char* kTable = "ZT_CHOICE_GRP_TBL";

// The table is built with a reference to comp, so comp is declared first and is destroyed last.
struct Choice_Tables {
  O_Comp_Info comp;
  std::unique_ptr<O_Table_Info> table;
  Choice_Tables() {
    table = test_db::Test_Sys_Table(kTable, "ZCG", comp);
    Register_Table_Schema(kTable, {"GRP_ID;C;4", "ANAME;C;10", "LNAME;C;10"}, {{"GRP_ID"}});
  }
};

// Built on the first call and shared by all tests and engines, so the schema is registered once.
// SetUp calls it before it dereferences the schema looked up by name.
Choice_Tables& Tables() {
  static Choice_Tables tables;
  return tables;
}

class Choice_Lists_Db_Test : public test_db::Db_Test {
 protected:
  void SetUp() override {
    Db_Test::SetUp();
    // A skip in the base SetUp only returns from that function, so this one has to stop by itself.
    if (IsSkipped()) return;
    Tables();
    create_system_tables();
    test_db::Forget_Table_Answers();
    ASSERT_EQ(Prepare_Data_Location(session_id()), 0);
    ASSERT_EQ(Prepare_Table(session_id(), *Tables().table, *Get_Table_Schema(kTable)), 0);
    // The rows go in as B, A, C, so a list in the order A, B, C shows that the load sorts by key.
    for (const auto& [id, a, l] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {"B", "خصوم", "Debts"}, {"A", "أصول", "Assets"}, {"C", "إيراد", "Income"}}) {
      O_Flds row;
      row.Add_Text_Fld("GRP_ID", id);
      row.Add_Text_Fld("ANAME", a);
      row.Add_Text_Fld("LNAME", l);
      ASSERT_EQ(Add_Rec(session_id(), "00", kTable, row), 0);
    }
    // Each line reads language;value;caption, with 0 for Arabic and 1 for Latin. The last two
    // lines, one without separators and one with language 7, must yield no item.
    register_module_dict("GL", New_Dict({.Id = "ZT_KIND",
                                         .Ctrl_Type = T_Control_Type::IS_LIST,
                                         .Modules_Forms = {"0;D;مدين", "1;D;Debit", "0;C;دائن", "1;C;Credit",
                                                           "no separator", "7;X;ignored"}}));
    platform::Application::instance();
    form_ = new Test_Form(T_Form_Type::ftDE_Form);
    form_->data = {"GL", "GL", session_id()};
    form_->Set_Language(T_Language::LATIN);
  }
  // The form and its controls go before the base class tears down the database side. After a
  // skipped SetUp the form is still null, and deleting null does nothing.
  void TearDown() override {
    delete form_;
    Db_Test::TearDown();
    Free_Registered_Dicts();
  }
  // The form is the owner and deletes the control, so tests keep plain pointers.
  template <class T>
  T* Make(const std::string& id) {
    auto* c = new T(form_);
    c->ID(id);
    c->set_parent(form_);
    c->set_bounds(10, 10, 240, 100);
    c->Language(T_Language::LATIN);
    return c;
  }
  Test_Form* form_ = nullptr;
};

TEST_P(Choice_Lists_Db_Test, AComboLoadsANoneItemAndOneItemPerRow) {
  auto* combo = Make<O_ComboBox>("GROUP");
  combo->Master_Table_Info(Tables().table.get());
  int loads = 0;
  combo->Load_Data_Event = [&](O_ComboBox&) { ++loads; };
  combo->Load_Data("", "GRP_ID;ANAME", "GRP_ID;LNAME");
  EXPECT_EQ(loads, 1);
  ASSERT_EQ(combo->Items_Count(), 4);
  EXPECT_EQ(combo->get_items_atext(0), " بدون ");
  EXPECT_EQ(combo->get_items_ltext(0), " None ");
  EXPECT_EQ(combo->get_buffer_ltext(0), "");
  // Ordered by the key; each column padded to its size, then two blanks.
  EXPECT_EQ(combo->Items_Buffer_Latin(), (Lines{"", "A", "B", "C"}));
  // GRP_ID has size 4, so A takes 4+2 places; the name has size 10, so Assets takes 10+2. The
  // whole text is 18 characters long.
  EXPECT_EQ(combo->get_items_ltext(1), "A     Assets      ");
  EXPECT_EQ(combo->Selected_Item(), 0);
  // A second load replaces the items instead of adding to them, and puts the None item first
  // again.
  combo->Load_Data("GRP_ID <> \"B\"", "GRP_ID;ANAME", "GRP_ID;LNAME");
  EXPECT_EQ(combo->Items_Buffer_Latin(), (Lines{"", "A", "C"}));
}

TEST_P(Choice_Lists_Db_Test, AComboLoadsItsMasterTableUnderTheMainControlsFilter) {
  auto* combo = Make<O_ComboBox>("GROUP");
  combo->Load_Data_Form_Master_table();  // no master table: nothing
  EXPECT_EQ(combo->Items_Count(), 0);
  std::unique_ptr<O_Dict> dict = New_Dict({.Id = "ZT_GRP", .Name_AFld_Name = "ANAME", .Name_LFld_Name = "LNAME"});
  combo->Dictionary(dict.get());
  combo->Master_Table_Info(Tables().table.get());
  combo->Master_FldName("GRP_ID");
  auto* main = Make<O_ComboBox>("MAIN");
  // The filter is not fixed text: the event writes it into the control it is given, here the main
  // control, and the combo's load then uses it.
  main->F_valid_Filter_Event = [](O_CustomControl& c) { c.F_valid_Filter = "GRP_ID <> 'B'"; };
  combo->Main_Control(main);
  combo->Load_Data_Form_Master_table();
  EXPECT_EQ(combo->Items_Buffer_Latin(), (Lines{"", "A", "C"}));
  // This way of loading writes the None texts without the surrounding blanks that Load_Data gives
  // them.
  EXPECT_EQ(combo->get_items_atext(0), "بدون");
  EXPECT_EQ(combo->get_items_ltext(0), "None");
  EXPECT_EQ(Trim_Text(combo->get_items_ltext(2)), "Income");
  EXPECT_EQ(Trim_Text(combo->get_items_atext(1)), "أصول");
  // Without a main control the combo's own filter holds.
  combo->Main_Control(nullptr);
  combo->F_valid_Filter_Event = [](O_CustomControl& c) { c.F_valid_Filter = "GRP_ID = 'B'"; };
  combo->Load_Data_Form_Master_table();
  EXPECT_EQ(combo->Items_Buffer_Latin(), (Lines{"", "B"}));
}

TEST_P(Choice_Lists_Db_Test, AListBoxLoadsTheSameRowsUnderItsLimit) {
  auto* list = Make<O_ListBox>("GROUPS");
  list->Master_Table_Info(Tables().table.get());
  // The limit counts the None item, so only two of the three rows fit.
  list->max_lines(3);
  list->Load_Data("", "GRP_ID;ANAME", "GRP_ID;LNAME");
  EXPECT_EQ(list->Items_Buffer_Latin(), (Lines{"", "A", "B"}));
  EXPECT_EQ(list->Selected_Item(), 0);
}

TEST_P(Choice_Lists_Db_Test, WithoutATableOnlyTheTraceIsWritten) {
  auto* combo = Make<O_ComboBox>("NO_TABLE");
  combo->Add_Item("1", "1", "أ", "A");
  combo->Load_Data("", "GRP_ID", "GRP_ID");
  // Without a table the load returns before clearing, so the item added by hand stays.
  EXPECT_EQ(combo->Items_Count(), 1);
}

TEST_P(Choice_Lists_Db_Test, ListsAndCombosFilledByKeyFromATable) {
  const O_Table_Info& table = *Tables().table;
  // The key as its own only text column: no MAX line.
  EXPECT_EQ(List_Keys_Select(table, "GRP_ID", "GRP_ID", "GRP_ID", "GRP_ID", ""),
            (Lines{"SELECT GRP_ID", "From &" + table.Name() + " A", "GROUP BY GRP_ID", "ORDER BY GRP_ID"}));
  // The key columns form the SELECT and GROUP BY; each text column is wrapped in MAX to be allowed
  // beside them. ANAME is named in both text lists but selected once. GRP_ID and LNAME appear both
  // as keys and under MAX, since they are text columns too.
  EXPECT_EQ(List_Keys_Select(table, "GRP_ID", "LNAME", "ANAME;GRP_ID", "LNAME;ANAME", "GRP_ID <> \"B\""),
            (Lines{"SELECT GRP_ID,LNAME", ",MAX(ANAME) As ANAME", ",MAX(GRP_ID) As GRP_ID",
                   ",MAX(LNAME) As LNAME", "From &" + table.Name() + " A", "Where GRP_ID <> \"B\"",
                   "GROUP BY GRP_ID,LNAME", "ORDER BY GRP_ID,LNAME"}));

  auto* list = Make<O_ListBox>("GROUPS");
  // A leftover item that the load has to remove; otherwise OLD would show up in the buffer below.
  list->Add_Item("قديم", "Old", "OLD", "OLD");
  ASSERT_EQ(Load_List_From_Table(*list, &table, "GRP_ID", "GRP_ID", "GRP_ID", ""), 0);
  EXPECT_EQ(list->Items_Buffer_Arabic(), (Lines{"A", "B", "C"}));
  // Here a text is followed by two blanks but not padded to its column size, unlike the texts from
  // Load_Data.
  EXPECT_EQ(list->Items_Latin(), (Lines{"A  ", "B  ", "C  "}));
  // Each language has its own key: GRP_ID is stored for Arabic and LNAME for Latin, which is why
  // the Latin buffer holds names. The filter drops B, the Debts row.
  ASSERT_EQ(Load_List_From_Table_Keys(*list, &table, "GRP_ID", "LNAME", "ANAME", "LNAME;GRP_ID", "GRP_ID <> \"B\""),
            0);
  EXPECT_EQ(list->Items_Buffer_Latin(), (Lines{"Assets", "Income"}));
  EXPECT_EQ(list->Items_Arabic(), (Lines{"أصول  ", "إيراد  "}));
  EXPECT_EQ(list->Items_Latin(), (Lines{"Assets  A  ", "Income  C  "}));
  // A query that fails answers its code and leaves the list empty, never a partial one.
  EXPECT_NE(Load_List_From_Table(*list, &table, "NO_SUCH_COLUMN", "ANAME", "LNAME", ""), 0);
  EXPECT_EQ(list->Items_Count(), 0);

  auto* combo = Make<O_ComboBox>("GROUP");
  ASSERT_EQ(Load_Combo_From_Table_Name(*combo, kTable, "GRP_ID", "ANAME", "LNAME", "GRP_ID <> \"A\""), 0);
  ASSERT_EQ(combo->Items_Count(), 2);
  // This call takes a single key, which is stored for both languages.
  EXPECT_EQ(combo->Items_Buffer_Arabic(), combo->Items_Buffer_Latin());
  EXPECT_EQ(combo->get_items_ltext(combo->Get_Value_Index(T_Language::LATIN, "C")), "Income  ");
  EXPECT_EQ(combo->Selected_Item(), 0);
  // A null table answers a negative code and also empties the combo, which held two items until
  // then.
  EXPECT_EQ(Load_Combo_From_Table(*combo, nullptr, "GRP_ID", "ANAME", "LNAME", ""), -1173);
  EXPECT_EQ(combo->Items_Count(), 0);
}

TEST_P(Choice_Lists_Db_Test, AListDictionaryGivesTheItemsOfItsLines) {
  auto* combo = Make<O_ComboBox>("KIND");
  combo->Dict_ID("ZT_KIND");
  combo->Load_From_Dict();
  // The items keep the order of the dictionary's lines, D before C, and the two lines for one
  // value merge into a single item with both captions.
  EXPECT_EQ(combo->Items_Buffer_Arabic(), (Lines{"D", "C"}));
  EXPECT_EQ(combo->Items_Latin(), (Lines{"Debit", "Credit"}));
  EXPECT_EQ(combo->Items_Arabic(), (Lines{"مدين", "دائن"}));
  auto* list = Make<O_ListBox>("KINDS");
  list->Dict_ID("ZT_KIND");
  list->Load_From_Dict();
  EXPECT_EQ(list->Items_Latin(), (Lines{"Debit", "Credit"}));
  EXPECT_EQ(list->Items_Buffer_Latin(), (Lines{"D", "C"}));
}

// Runs every test above once per engine, with the engine's name in the test name.
INSTANTIATE_TEST_SUITE_P(Engines, Choice_Lists_Db_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
