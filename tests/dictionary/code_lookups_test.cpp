// Code look-ups: conditions that select codes and their descendants, names of codes from their table
// and from list dictionaries, amounts rounded to the amount dictionaries' decimals, and the cache of
// other modules' voucher names, on every engine.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../database/db_fixture.h"
#include "database/data_table.h"
#include "database/records.h"
#include "database/schema.h"
#include "database/system_tables.h"
#include "database/table_registry.h"
#include "dictionary/code_lookups.h"
#include "dictionary/dict_lists.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// One name shared by the registered table, its schema and the dictionaries' master table; they
// find each other only through it.
constexpr const char* kTable = "ZT_LOOKUP_ACC_TBL";

// The table is built with comp, and members are destroyed in reverse order, so the table goes
// before the company it was made with.
struct Test_Tables {
  O_Comp_Info comp;
  std::unique_ptr<O_Table_Info> table;
  Test_Tables() {
    table = test_db::Test_Sys_Table(kTable, "ZLA", comp);
    Register_Table_Schema(kTable, {"ACC_ID;C;20", "ASHORT;C;100", "LSHORT;C;100"}, {{"ACC_ID"}});
  }
};

// Built on the first call and kept until the process ends, so the table and schema are registered
// once however many tests run.
Test_Tables& Tables() {
  static Test_Tables tables;
  return tables;
}

class Code_Lookups_Test : public test_db::Db_Test {
 protected:
  void SetUp() override {
    Db_Test::SetUp();
    if (IsSkipped()) return;
    // Called for its effect: the first call registers the table and schema that Prepare_Table
    // needs below.
    Tables();
    create_system_tables();
    test_db::Forget_Table_Answers();
    ASSERT_EQ(Prepare_Data_Location(session_id()), 0);
    ASSERT_EQ(Prepare_Table(session_id(), *Tables().table, *Get_Table_Schema(kTable)), 0);
    // The levels are digit widths, so a full code has 1, 2, 3 and 4 digits with "-" between them,
    // as in 1-01-001-0001: 13 characters, within the 20 of ACC_ID.
    register_module_dict("GL",
                         New_Dict({.Id = "ZT_ACC",
                                   .Format = {.Pad_Zero = '1', .Separator = "-", .Levels = {1, 2, 3, 4}},
                                   .Name_AFld_Name = "ASHORT",
                                   .Name_LFld_Name = "LSHORT",
                                   .Fld_Names = "ACC_ID",
                                   .master_Table_Info_Name = kTable}));
    // Each item is the language, the code and the name, with 0 for the first name and 1 for the
    // second. "0;2;A2" and "1;2;L2" together name code 2; code 3 has only a second name.
    register_module_dict("GL",
                         New_Dict({.Id = "ZT_KIND",
                                   .Ctrl_Type = T_Control_Type::IS_LIST,
                                   .Modules_Forms = {"0;1;N1", "1;1;N2", "0;2;A2", "1;2;L2", "1;3;L3"}}));
    register_module_dict("GL", New_Dict({.Id = "ZT_QTY",
                                         .Fld_Names = "QTY",
                                         .master_Table_Info_Name = kTable,
                                         .Data_Type = T_Data_Type::IS_NUMBER}));
  }

  void TearDown() override {
    // The voucher names are read once and then kept for the process, so without this the next test
    // would find the names of this one.
    Clear_Module_Vouchers();
    Db_Test::TearDown();
    Free_Registered_Dicts();
  }

  // Returns nothing because ASSERT_EQ needs a void function. A failed insert ends this helper
  // only, and the calling test goes on.
  void Add_Account(const std::string& id, const std::string& ashort, const std::string& lshort) {
    O_Flds row;
    row.Add_Text_Fld("ACC_ID", id);
    row.Add_Text_Fld("ASHORT", ashort);
    row.Add_Text_Fld("LSHORT", lshort);
    ASSERT_EQ(Add_Rec(session_id(), "00", kTable, row), 0);
  }
};

TEST_P(Code_Lookups_Test, NamesOfTableAndListCodes) {
  Add_Account("1-01-001-0001", "الصندوق", "Cash");
  std::string aname = "x", lname = "x";
  EXPECT_EQ(get_code_names(session_id(), "ZT_ACC", "1-01-001-0001", aname, lname), 0);
  EXPECT_EQ(aname, "الصندوق");
  EXPECT_EQ(lname, "Cash");
  // A code missing from the table has its own result, unlike the -1 for an unknown dictionary, and
  // it clears the names left by the call before.
  EXPECT_EQ(get_code_names(session_id(), "ZT_ACC", "1-01-001-0002", aname, lname), DATA_NOT_EXIST);
  EXPECT_EQ(aname, "");
  EXPECT_EQ(lname, "");
  EXPECT_EQ(get_code_names(session_id(), "ZT_NO_SUCH", "1", aname, lname), -1);

  const struct {
    const char* code;
    T_Result result;
    const char* aname;
    // A code missing from a list answers -1, where a missing table code answers DATA_NOT_EXIST. A
    // code with one name succeeds and leaves the other empty.
    const char* lname;
  } items[] = {{"1", 0, "N1", "N2"}, {"2", 0, "A2", "L2"}, {"3", 0, "", "L3"}, {"9", -1, "", ""}};
  for (const auto& item : items) {
    EXPECT_EQ(get_code_names(session_id(), "ZT_KIND", item.code, aname, lname), item.result) << item.code;
    EXPECT_EQ(aname, item.aname) << item.code;
    EXPECT_EQ(lname, item.lname) << item.code;
  }

  // A numeric dictionary reads nothing.
  O_Flds row;
  // Success with an empty row: callers must look at the fields they got and not only at the
  // result.
  EXPECT_EQ(read_dict_code_row(get_session_dict(session_id(), "ZT_QTY"), "5", "", '1', row), 0);
  EXPECT_EQ(row.count(), 0);
  EXPECT_EQ(count_dict_records(session_id(), get_session_dict(session_id(), "ZT_ACC")), 1);
}

TEST_P(Code_Lookups_Test, ConditionsForCodesAndTheirDescendants) {
  std::string condition;
  // Every code gets its own bracketed condition, joined by the given text. "1" stops at the first
  // level and becomes a pattern for its branch, while a code with all four levels is compared for
  // equality.
  build_codes_filter(session_id(), "ZT_ACC", {"1", "1-01-001-0001"}, condition, " OR ", "A.ACC_ID");
  EXPECT_EQ(condition, "(A.ACC_ID like \"1***\" Escape \"!\") OR (A.ACC_ID=\"1-01-001-0001\")");
  // Without a dictionary there are no levels to go by, so the code is compared as it stands.
  build_codes_filter(session_id(), "ZT_NO_SUCH", {"1"}, condition, " OR ", "X");
  EXPECT_EQ(condition, "(X=\"1\")");

  const O_Dict* acc = get_session_dict(session_id(), "ZT_ACC");
  ASSERT_NE(acc, nullptr);
  get_dict_code_filter("ACC_ID", "1-01-001-0001", acc, condition);
  EXPECT_EQ(condition, "(ACC_ID=\"1-01-001-0001\")");
  // Trailing levels of zeros stand for everything below: 1-01-000-0000 is cut to 1-01- and a
  // wildcard follows. A last level other than zero, as above, gives equality.
  get_dict_code_filter("ACC_ID", "1-01-000-0000", acc, condition);
  EXPECT_EQ(condition, "(ACC_ID like \"1-01-%\" Escape \"!\")");
  std::string pattern;
  get_dict_code_pattern(session_id(), "1-01-000-0000", "ZT_ACC", pattern);
  EXPECT_EQ(pattern, "1-01-%");

  // The conditions select what they say on the engine.
  Add_Account("1-01-001-0001", "a", "a");
  Add_Account("1-01-002-0001", "b", "b");
  Add_Account("1-02-001-0001", "c", "c");
  Add_Account("2-01-001-0001", "d", "d");
  const auto count = [&](const std::string& where) {
    return Table_Rec_Count(session_id(), Tables().table.get(), where);
  };
  get_dict_code_filter("ACC_ID", "1-01-000-0000", acc, condition);
  // Finds 1-01-001-0001 and 1-01-002-0001; 1-02-001-0001 is in another branch.
  EXPECT_EQ(count(condition), 2);
  build_codes_filter(session_id(), "ZT_ACC", {"2", "1-02-001-0001"}, condition, " OR ", "ACC_ID");
  // One row from the branch of 2 and one from the full code 1-02-001-0001.
  EXPECT_EQ(count(condition), 2);

  // "%" and "_" typed in a code are the code's own characters, not wildcards.
  Add_Account("_-01-001-0001", "e", "e");
  Add_Account("%-01-001-0001", "f", "f");
  Add_Account("!-01-001-0001", "g", "g");
  // "!" is tried as well because it is the escape character itself. Seven accounts exist by now;
  // unescaped, "_-01-%" would match six of them, all but 1-02-001-0001, instead of one.
  for (const char* code : {"_", "%", "!"}) {
    build_codes_filter(session_id(), "ZT_ACC", {code}, condition, " OR ", "ACC_ID");
    EXPECT_EQ(count(condition), 1) << code;
    get_dict_code_filter("ACC_ID", std::string(code) + "-01-000-0000", acc, condition);
    EXPECT_EQ(count(condition), 1) << code;
  }
}

TEST_P(Code_Lookups_Test, KeyFieldsAreAddedInKeyOrderAtTheFront) {
  // Init_Value supplies the leading key field, JVR_TYPE, and the code passed in goes to the last
  // one, TRANS_NO.
  auto dict = New_Dict({.Id = "ZT_JV_KEYS", .Fld_Names = "JVR_TYPE;TRANS_NO", .Init_Value = "01"});
  O_Flds record;
  record.Add_Text_Fld("AMOUNT", "5");
  EXPECT_EQ(add_missing_key_flds(dict.get(), record, "000007"), 0);
  ASSERT_EQ(record.count(), 3);
  // The keys are put before AMOUNT in the dictionary's order, giving JVR_TYPE, TRANS_NO, AMOUNT.
  EXPECT_EQ(record.Get(0)->Name(), "JVR_TYPE");
  EXPECT_EQ(record.Get(1)->Name(), "TRANS_NO");
  EXPECT_EQ(record.get_text("TRANS_NO"), "000007");
  // The record has its keys by now, so the second call adds nothing new and answers -1, as does a
  // null dictionary.
  EXPECT_EQ(add_missing_key_flds(dict.get(), record, "000008"), -1);
  EXPECT_EQ(add_missing_key_flds(nullptr, record, ""), -1);
}

TEST_P(Code_Lookups_Test, AmountsRoundToTheAmountDictionarysDecimals) {
  EXPECT_EQ(round_local_amount(10.125L), 10.0L);  // no amount dictionary: no decimals
  register_module_dict("GL", New_Dict({.Id = "S_LOCAL_AMOUNT", .Format = {.Dec = 2}}));
  register_module_dict("GL", New_Dict({.Id = "S_CURR_RATE", .Format = {.Dec = 5}}));
  // The rounding above already looked for an amount dictionary that was not there. Misses are
  // remembered, so they must be forgotten before the new dictionaries can be found.
  Forget_Missing_Dicts();
  EXPECT_EQ(get_local_amount_decimals(), 2);
  // Halves go away from zero on both sides: 10.125 is 1012.5 hundredths and becomes 1013, and the
  // negative amount mirrors it.
  EXPECT_EQ(round_local_amount(10.125L), 10.13L);
  EXPECT_EQ(round_local_amount(-10.125L), -10.13L);
  // 3.7512345 is 375123.45 units of the fifth decimal, which rounds down to 375123.
  EXPECT_EQ(round_curr_rate(3.7512345L), 3.75123L);
}

TEST_P(Code_Lookups_Test, VoucherNamesAreReadOnceAndFallBackToTheDictionary) {
  const auto add_voucher = [&](const std::string& id, const std::string& aname, const std::string& lname) {
    O_Flds row;
    row.Add_Text_Fld("DICT_ID", id);
    row.Add_Text_Fld("ANAME", aname);
    row.Add_Text_Fld("LNAME", lname);
    ASSERT_EQ(Add_Rec(session_id(), "00", "S_MODULE_VOUCHER_TBL", row), 0);
  };
  add_voucher("AR_INV", "فاتورة", "Invoice");
  // Its id contains AR_INV whole, so a look-up that matched on part of the id could return the
  // wrong names.
  add_voucher("XAR_INV", "أخرى", "Other");
  ASSERT_EQ(load_module_vouchers(session_id()), 0);
  // Added after the load; its absence from the cache below proves that the second load did not
  // read the table again.
  add_voucher("AP_BILL", "مطالبة", "Bill");
  EXPECT_EQ(load_module_vouchers(session_id()), 0);  // read once

  std::string aname, lname;
  EXPECT_EQ(get_voucher_dict_names(session_id(), "AR_INV", aname, lname), 0);
  EXPECT_EQ(aname, "فاتورة");
  EXPECT_EQ(lname, "Invoice");
  EXPECT_FALSE(get_cached_module_voucher_names("AP_BILL", aname, lname));

  register_module_dict("GL", New_Dict({.Id = "ZT_VOUCHER", .Obj_Name = {"سند", "Voucher"}}));
  Forget_Missing_Dicts();
  // The voucher table has no such row, so the names come from the dictionary's own. They are then
  // put in the cache, where the next look-up finds them.
  EXPECT_EQ(get_voucher_dict_names(session_id(), "ZT_VOUCHER", aname, lname), 0);
  EXPECT_EQ(aname, "سند");
  EXPECT_EQ(lname, "Voucher");
  EXPECT_TRUE(get_cached_module_voucher_names("ZT_VOUCHER", aname, lname));
  // Putting an id that is already cached replaces its names.
  put_module_voucher_names("ZT_VOUCHER", "ج", "New");
  EXPECT_TRUE(get_cached_module_voucher_names("ZT_VOUCHER", aname, lname));
  EXPECT_EQ(lname, "New");
}

INSTANTIATE_TEST_SUITE_P(Engines, Code_Lookups_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
