// Dictionaries and voucher types as the choices of combo and list boxes, and the question whether a
// levelled code has codes below it, on every engine.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "account_table.h"
#include "controls/combo_box.h"
#include "controls/dict_choices.h"
#include "controls/list_box.h"
#include "controls/list_utils.h"
#include "database/query.h"
#include "database/records.h"
#include "foundation/text.h"
#include "dictionary/module_config.h"
#include "foundation/basic_session.h"
#include "platform/ui/application.h"
#include "tests/controls/form_double.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using testing::Test_Form;
using Lines = std::vector<std::string>;

// Gives each test a form on a GL session with the account table in place. Boxes come from Make
// with the form as owner and parent, and the fixture itself deletes nothing but the form.
class Dict_Choices_Test : public test_db::Db_Test {
 protected:
  void SetUp() override {
    Db_Test::SetUp();
    // A skip or a fatal failure inside a called function ends that function alone, so both are
    // checked here before going on. After an early return form_ is still null, which the delete in
    // TearDown accepts.
    if (IsSkipped()) return;
    testing::Prepare_Account_Table(session_id());
    if (HasFatalFailure()) return;
    platform::Application::instance();
    form_ = new Test_Form(T_Form_Type::ftDE_Form);
    form_->data = {"GL", "GL", session_id()};
    form_->Set_Language(T_Language::LATIN);
  }
  // The form goes first, because its list boxes hold plain pointers to session dictionary entries.
  // The registered dictionaries are freed last, after the database fixture has closed down.
  void TearDown() override {
    delete form_;
    Forget_Distr_Dicts();
    Db_Test::TearDown();
    Free_Registered_Dicts();
  }
  template <class T>
  T* Make(const std::string& id) {
    auto* c = new T(form_);
    c->ID(id);
    c->set_parent(form_);
    c->set_bounds(10, 10, 240, 100);
    c->Language(T_Language::LATIN);
    return c;
  }
  // The code doubles as the name. ASSERT_EQ returns from this helper only, so a failed insert
  // marks the test as failed but the caller carries on.
  void Add_Account(const std::string& code) {
    O_Flds row;
    row.Add_Text_Fld("ACC_ID", code);
    row.Add_Text_Fld("ANAME", code);
    ASSERT_EQ(Add_Rec(session_id(), "00", testing::kAccountTable, row), 0);
  }
  Test_Form* form_ = nullptr;
};

// The answer comes from the rows that share the code's leading levels, not from the code's own
// row. No row is added here for 1-00-000-0000 or 1-01-001-0000, yet both count as parents because
// 1-01-001-0001 lies below them, while 2-00-000-0000 has a row and nothing below it.
TEST_P(Dict_Choices_Test, OnlyAParentCodeWithCodesBelowItHasSubCodes) {
  // The table holds 1-01-001-0001 (a detail code); a parent of its own and a lone parent are added.
  Add_Account("1-01-000-0000");
  Add_Account("2-00-000-0000");
  const O_Dict* acc = get_session_dict(session_id(), testing::kAccountDict);
  ASSERT_NE(acc, nullptr);
  // This entry uses the same table but declares no levelled format, so even 1-01-000-0000 has
  // nothing below it. It is not registered; the unique pointer must outlive the loop, whose cases
  // borrow it.
  auto one_level = New_Dict({.Id = "ZT_ONE_LEVEL", .Fld_Names = "ACC_ID",
                             .master_Table_Info_Name = testing::kAccountTable});
  struct Case {
    std::string code;
    const O_Dict* dict;
    T_Logic has;
  };
  for (const Case& c : {Case{"1-01-000-0000", acc, LOGIC_TRUE}, Case{"1-00-000-0000", acc, LOGIC_TRUE},
                        Case{"1-01-001-0000", acc, LOGIC_TRUE}, Case{"1-01-001-0001", acc, LOGIC_FALSE},
                        Case{"2-00-000-0000", acc, LOGIC_FALSE}, Case{"1-01-000-0000", one_level.get(), LOGIC_FALSE},
                        Case{"1-01-000-0000", nullptr, LOGIC_FALSE}})
    EXPECT_EQ(Code_Has_Sub_Codes(session_id(), c.code, c.dict), c.has) << c.code;
  auto* code = Make<O_ComboBox>("CODE");
  EXPECT_EQ(Check_Ctrl_Table_Info(nullptr, *code), -1173);
  EXPECT_EQ(Check_Ctrl_Table_Info(&testing::Account_Table_Info(), *code), 0);
}

// A voucher type is offered when its module matches, it is posted, it names a dictionary and it
// belongs to the session's company.
TEST_P(Dict_Choices_Test, TheModulesPostedVoucherTypesFillACombo) {
  struct Voucher {
    const char* module;
    const char* dict;
    const char* type;
    const char* lname;
    const char* posted;
    const char* comp;  // empty: the session's
  };
  // The first two rows qualify. Each of the others breaks a single condition, so a filter that
  // gets lost shows up as one particular extra item: AR_DRAFT, an empty id, AP_BILL or AR_OTHER.
  for (const Voucher& v : {Voucher{"AR", "AR_INV", "01", "Invoice", "1", ""},
                           Voucher{"AR", "AR_RET", "02", "Return", "1", ""},
                           Voucher{"AR", "AR_DRAFT", "03", "Draft", "0", ""},
                           Voucher{"AR", "", "04", "No dictionary", "1", ""},
                           Voucher{"AP", "AP_BILL", "01", "Bill", "1", ""},
                           Voucher{"AR", "AR_OTHER", "05", "Other company", "1", "ZZ"}}) {
    O_Flds row;
    row.Add_Text_Fld("SRC_MODULE_ID", v.module);
    row.Add_Text_Fld("DICT_ID", v.dict);
    row.Add_Text_Fld("VOUCHER_TYPE", v.type);
    row.Add_Text_Fld("ANAME", std::string("ع ") + v.lname);
    row.Add_Text_Fld("LNAME", v.lname);
    row.Add_Text_Fld("POSTED", v.posted);
    // The column is left out, not written as empty text, when the row should take the session's
    // company.
    if (*v.comp != '\0') row.Add_Text_Fld("COMP_ID", v.comp);
    ASSERT_EQ(Add_Rec(session_id(), "00", "S_MODULE_VOUCHER_TBL", row), 0);
  }
  auto* combo = Make<O_ComboBox>("VOUCHERS");
  ASSERT_EQ(Fill_Voucher_Types_Combo("AR", "", *combo, LOGIC_TRUE), 0);
  // The two buffers carry different things: the Arabic one the dictionary id, the Latin one the
  // voucher type. LOGIC_TRUE put an "All" item in front, with both buffers empty.
  EXPECT_EQ(combo->Items_Buffer_Arabic(), (Lines{"", "AR_INV", "AR_RET"}));
  EXPECT_EQ(combo->Items_Buffer_Latin(), (Lines{"", "01", "02"}));
  EXPECT_EQ(combo->Items_Latin(), (Lines{"All", "Invoice", "Return"}));
  EXPECT_EQ(combo->get_items_atext(0), "الكل");
  // The program's own condition narrows the rows; its values are bound.
  ASSERT_EQ(Fill_Voucher_Types_Combo("AR", "A.VOUCHER_TYPE <> \"01\"", *combo, LOGIC_FALSE), 0);
  // Each fill replaces the earlier items. Type 01 is excluded by the condition and no "All" item
  // was asked for, so only the return is left.
  EXPECT_EQ(combo->Items_Buffer_Arabic(), (Lines{"AR_RET"}));
  // A failed read leaves the items as they were.
  ASSERT_EQ(Fill_Voucher_Types_Combo("AR", "NO_SUCH_COLUMN = 1", *combo, LOGIC_TRUE), 0);
  // The call reports 0 even when the read fails, so its result does not tell a caller that nothing
  // was refreshed. The "All" item asked for is not added either.
  EXPECT_EQ(combo->Items_Buffer_Arabic(), (Lines{"AR_RET"}));
}

// ZT_CC has no master table and ZT_PRJ has one; the table flag is tested on that difference.
TEST_P(Dict_Choices_Test, DictionariesBecomeItemsByTheColumnTheyName) {
  register_module_dict("GL", New_Dict({.Id = "ZT_CC", .Obj_Name = {"مركز التكلفة", "Cost centre"},
                                       .Fld_Names = "CC_ID", .Dict_Visible = '1'}));
  register_module_dict("GL", New_Dict({.Id = "ZT_PRJ", .Obj_Name = {"مشروع", "Project"}, .Fld_Names = "PRJ_ID",
                                       .master_Table_Info_Name = testing::kAccountTable, .Dict_Visible = '1'}));
  O_Dict* cc = get_session_dict(session_id(), "ZT_CC");
  ASSERT_NE(cc, nullptr);
  auto* combo = Make<O_ComboBox>("DICTS");
  // Adding an item returns its index, so the four calls give 0, 1, 2 and 3. A null dictionary
  // still adds an item, shown as "None" with empty buffers.
  EXPECT_EQ(Add_Dict_Item_To_Combo(cc, *combo, 0, "", nullptr), 0);
  EXPECT_EQ(Add_Dict_Item_To_Combo(cc, *combo, 1, "B", nullptr), 1);
  EXPECT_EQ(Add_Dict_To_Combo("ZT_PRJ", *combo, 2), 2);
  EXPECT_EQ(Add_Dict_Item_To_Combo(nullptr, *combo, 0, "", nullptr), 3);
  EXPECT_EQ(combo->Items_Buffer_Arabic(), (Lines{"ZT_CC", "ZT_CC", "ZT_PRJ", ""}));
  // Kind 0 stores the entry's field name, CC_ID. Kind 1 stores DA_ plus the id, behind the alias
  // when one is given: "B" and ZT_CC make B.DA_ZT_CC. The item added by id with kind 2 has no
  // alias, hence DA_ZT_PRJ.
  EXPECT_EQ(combo->Items_Buffer_Latin(), (Lines{"CC_ID", "B.DA_ZT_CC", "DA_ZT_PRJ", ""}));
  EXPECT_EQ(combo->Items_Latin(), (Lines{"Cost centre", "Cost centre", "Project", "None"}));

  const std::vector<O_Dict*> both = {cc, get_session_dict(session_id(), "ZT_PRJ")};
  // The excluded id is matched without regard to case: "zt_prj" removes ZT_PRJ. This fill starts
  // from an empty combo and stores the id itself in the Latin buffer.
  Fill_Combo_With_Dicts(*combo, both, "zt_prj", LOGIC_FALSE);
  EXPECT_EQ(combo->Items_Buffer_Latin(), (Lines{"ZT_CC"}));
  Fill_Combo_With_Dicts(*combo, both, "", LOGIC_TRUE);
  EXPECT_EQ(combo->Items_Buffer_Arabic(), (Lines{"ZT_PRJ"})) << "only the one with a table";
  EXPECT_EQ(combo->Selected_Item(), 0);
  // The company's visible basic dictionaries of the module.
  Fill_Combo_With_Comp_Dicts("GL", *combo, T_Dict_Status_Set{T_Dict_Status::dtBasic}, "ZT_CC", LOGIC_FALSE);
  const Lines visible = combo->Items_Buffer_Arabic();
  // Looked up one by one, not compared as a whole list, because the module may have visible
  // dictionaries besides the two registered here.
  EXPECT_NE(std::find(visible.begin(), visible.end(), "ZT_PRJ"), visible.end()) << ::testing::PrintToString(visible);
  EXPECT_EQ(std::find(visible.begin(), visible.end(), "ZT_CC"), visible.end());

  // The ledger's distribution dictionaries, by their distribution columns, each row holding its entry.
  O_Flds link;
  link.Add_Text_Fld("COMP_ID", get_session_comp_id(session_id()));
  link.Add_Text_Fld("DICT_ID", "ZT_CC");
  link.Add_Text_Fld("DICT_MODULE_ID", "GL");
  link.Add_Text_Fld("MODULE_ID", "GL");
  // The link row has to be stored before load_distr_dicts runs. Only ZT_CC is linked to the
  // ledger, so ZT_PRJ stays out of the list and the combo below.
  ASSERT_EQ(Add_Rec(session_id(), "00", "S_DICT_MODULE_TBL", link), 0);
  ASSERT_EQ(load_distr_dicts(session_id(), "GL"), 0);
  auto* list = Make<O_ListBox>("DISTR");
  Fill_List_With_Module_Dicts(*list);
  EXPECT_EQ(list->Items_Buffer_Latin(), (Lines{"DA_ZT_CC"}));
  ASSERT_EQ(list->Items_Count(), 1);
  EXPECT_EQ(list->Get_Buffer(0), get_session_dict(session_id(), "ZT_CC"));
  auto* distr = Make<O_ComboBox>("DISTR_COMBO");
  Fill_Combo_With_Module_Dicts(*distr);
  EXPECT_EQ(distr->Items_Buffer_Arabic(), (Lines{"ZT_CC"}));
  // Adding by name does not need a link: ZT_PRJ goes in at index 1 with its plain id in the Latin
  // buffer, next to the DA_ column of the linked entry.
  EXPECT_EQ(Add_Dict_Name_To_Combo("ZT_PRJ", *distr), 1);
  EXPECT_EQ(distr->Items_Buffer_Latin(), (Lines{"DA_ZT_CC", "ZT_PRJ"}));
}

TEST_P(Dict_Choices_Test, DictionariesFillAListBoxAndItsCodesMakeOneCondition) {
  register_module_dict("GL", New_Dict({.Id = "ZT_CC", .Obj_Name = {"مركز التكلفة", "Cost centre"},
                                       .Fld_Names = "CC_ID", .Dict_Visible = '1'}));
  register_module_dict("GL", New_Dict({.Id = "ZT_PRJ", .Obj_Name = {"مشروع", "Project"}, .Fld_Names = "PRJ_ID",
                                       .master_Table_Info_Name = testing::kAccountTable, .Dict_Visible = '1'}));
  register_module_dict("GL", New_Dict({.Id = "ZT_ACT", .Obj_Name = {"نشاط", "Activity"}, .Fld_Names = "ACT_ID",
                                       .master_Table_Info_Name = testing::kAccountTable, .Dict_Visible = '1'}));
  auto* list = Make<O_ListBox>("DICT_LIST");
  // The module's visible basic entries but the excluded one; with the table flag only those with a table.
  for (const T_Logic with_table : {LOGIC_FALSE, LOGIC_TRUE}) {
    // The same list is refilled on each pass, so ZT_CC from the first pass must be gone in the
    // second. The exclusion again ignores case.
    Fill_Module_Dict_ListBox("GL", *list, T_Dict_Status_Set{T_Dict_Status::dtBasic}, with_table, "zt_act");
    const Lines ids = list->Items_Buffer_Arabic();
    const auto has = [&ids](const char* id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
    EXPECT_TRUE(has("ZT_PRJ")) << ::testing::PrintToString(ids);
    EXPECT_FALSE(has("ZT_ACT")) << "the excluded id never shows";
    EXPECT_EQ(has("ZT_CC"), with_table == LOGIC_FALSE) << "an entry without a table only without the flag";
    EXPECT_EQ(list->Selected_Item(), 0);
  }
  // Each item holds the session's own entry, which outlives the copies the list was filled from.
  const int prj = list->Get_Value_Index(T_Language::ARABIC, "ZT_PRJ");
  ASSERT_GE(prj, 0);
  EXPECT_EQ(list->Get_Buffer(prj), get_session_dict(session_id(), "ZT_PRJ"));
  EXPECT_EQ(list->Get_LItem(prj), "Project");
  EXPECT_EQ(list->Get_Buffer_Latin_Item(prj), "ZT_PRJ");

  // The chosen codes as one condition; an empty list gives none, a quote stays inside its literal.
  list->Clear_list();
  // A caller has to handle the empty text itself, since a Where with nothing after it is not valid
  // SQL.
  EXPECT_EQ(ListBox_Values_Condition(*list, "A.", "GL_AC_ID"), "");
  Fill_Dict_ListBox(*list, {}, "", LOGIC_FALSE);
  EXPECT_EQ(list->Items_Count(), 0);
  list->Add_raw_element("1", "1", "one", "one");
  // Each code gets its own parentheses, and an outer pair encloses them all, so the ORs stay
  // together when the condition is joined to others with And.
  EXPECT_EQ(ListBox_Values_Condition(*list, "A.", "GL_AC_ID"), R"(((A.GL_AC_ID= "1")))");
  list->Add_raw_element("2", "2", "two", "two");
  // The first argument is the value that enters the condition; the "x" does not appear in it. Its
  // quotes are doubled, so 3" OR "1"="1 becomes "3"" OR ""1""=""1" and remains one literal.
  list->Add_raw_element(R"(3" OR "1"="1)", "x", "odd", "odd");
  EXPECT_EQ(ListBox_Values_Condition(*list, "A.", "GL_AC_ID"),
            R"x(((A.GL_AC_ID= "1") OR (A.GL_AC_ID= "2") OR (A.GL_AC_ID= "3"" OR ""1""=""1")))x");
  // The condition runs: it picks exactly the listed codes.
  Add_Account("1");
  Add_Account("2");
  // Account 4 is stored but not listed, so a condition that let everything through would be
  // noticed.
  Add_Account("4");
  list->Clear_list();
  list->Add_raw_element("1", "1", "one", "one");
  list->Add_raw_element("2", "2", "two", "two");
  O_Query q;
  ASSERT_EQ(Open_Sql(session_id(),
                     {"Select A.ACC_ID From &" + std::string(testing::kAccountTable) + " A Where " +
                      ListBox_Values_Condition(*list, "A.", "ACC_ID") + " Order By A.ACC_ID"},
                     nullptr, q),
            0);
  Lines found;
  // Trimmed so that blanks around a returned code do not decide the comparison.
  for (; !q.Eof(); q.Next()) found.push_back(Trim_Text(q.AsText("ACC_ID")));
  EXPECT_EQ(found, (Lines{"1", "2"}));
}

INSTANTIATE_TEST_SUITE_P(Engines, Dict_Choices_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::ZYL_TEST_FILE
