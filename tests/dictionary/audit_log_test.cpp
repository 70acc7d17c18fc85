// The audit log: operation codes and names, the builders, the writer's completion of a row (machine,
// operating-system user and version only without replication, "NO" for absent codes), and the
// field-transaction checks; the database cases on SQLite always and on MariaDB when the test server
// runs.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "../database/db_fixture.h"
#include "database/records.h"
#include "database/schema.h"
#include "database/system_tables.h"
#include "database/table_registry.h"
#include "database/table_schema_ops.h"
#include "dictionary/audit_log.h"
#include "dictionary/dict_entry.h"
#include "dictionary/modules.h"
#include "foundation/basic_session.h"
#include "foundation/error_log.h"
#include "foundation/machine.h"
#include "foundation/sys_params.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// A plain foSave takes its code from the second argument: '0' (no record yet) gives "10" and '1'
// gives "11". foSaveAdd and foSaveModify fix the code themselves, so they are given the opposite
// flag here and must still answer "10" and "11".
TEST(AuditLog, FormOperationCodes) {
  struct Case {
    T_Form_Operation op;
    T_Logic exists;
    const char* code;
  };
  const Case cases[] = {
      {T_Form_Operation::foSave, '0', "10"},    {T_Form_Operation::foSave, '1', "11"},
      {T_Form_Operation::foSaveAdd, '1', "10"}, {T_Form_Operation::foSaveModify, '0', "11"},
      {T_Form_Operation::foDelete, '1', "15"},  {T_Form_Operation::foProcess, '0', "16"},
      {T_Form_Operation::foPrint, '0', "18"},   {T_Form_Operation::foClear, '0', ""},
      {T_Form_Operation::foNone, '1', ""},
  };
  // The operation is streamed as an int so that a failing row of the table can be told from the
  // others.
  for (const Case& c : cases) EXPECT_EQ(form_op_log_code(c.op, c.exists), c.code) << static_cast<int>(c.op);
}

TEST(AuditLog, OperationNamesReadTheCodeAsANumber) {
  std::string aname;
  std::string lname;
  trans_log_op_names(1, aname, lname);
  EXPECT_EQ(aname, "دخول");
  EXPECT_EQ(lname, "Login");
  // Both texts still hold the names from the call before, so this also checks that a number with
  // no name clears them instead of leaving the old ones.
  trans_log_op_names(3, aname, lname);
  EXPECT_EQ(aname, "");
  EXPECT_EQ(lname, "");
  trans_log_op_names(15, aname, lname);
  EXPECT_EQ(lname, "Delete");  // the caption's default

  // The text "01" is stored with its leading zero, while its name is found through the number 1.
  O_Flds row;
  add_trans_log_op("01", row);
  EXPECT_EQ(row.AsText("OP_TYPE"), "01");
  EXPECT_EQ(row.AsText("OP_LNAME"), "Login");

  // foClear has no code, yet the fields are still added with empty texts. Existence is asserted
  // first because an empty text alone would not show that the field is there.
  O_Flds none;
  add_trans_log_form_op(T_Form_Operation::foClear, '0', none);
  ASSERT_NE(none.Fld_Is_Exist("OP_TYPE"), nullptr);
  EXPECT_EQ(none.AsText("OP_TYPE"), "");
  EXPECT_EQ(none.AsText("OP_ANAME"), "");
  EXPECT_EQ(none.AsText("OP_LNAME"), "");

  // Taken as for a new record.
  EXPECT_EQ(form_op_log_name(1, T_Form_Operation::foSave), "Add");
  // The first argument picks the language: 0 answers the Arabic name, where 1 above answered the
  // English one.
  EXPECT_EQ(form_op_log_name(0, T_Form_Operation::foDelete), "حذف");
}

TEST(AuditLog, FormNamesCarryTheDictionaryNameAndKeepWhatTheCallerGave) {
  O_Dict dict("ACC");
  dict.Obj_Name.Assign("حساب", "Account");
  O_Flds row;
  add_trans_log_form_names("", &dict, "داخلي ", row, "Internal");
  // The prefix ends in a blank and is joined as it stands, so two blanks come before the dash.
  EXPECT_EQ(row.AsText("FORM_ANAME"), "داخلي  - حساب");
  EXPECT_EQ(row.AsText("FORM_LNAME"), "Internal - Account");
  // With no dictionary the text stands alone, without a dash. Only the missing name is filled:
  // FORM_LNAME is already "Mine", so "L" is dropped.
  O_Flds given;
  given.Add_Text_Fld("FORM_LNAME", "Mine");
  add_trans_log_form_names("", nullptr, "A", given, "L");
  EXPECT_EQ(given.AsText("FORM_LNAME"), "Mine");
  EXPECT_EQ(given.AsText("FORM_ANAME"), "A");
}

// ---------------------------------------------------------------------------------------------
// On a data location

class Audit_Log_Test : public test_db::Db_Test {
 protected:
  void SetUp() override {
    Db_Test::SetUp();
    // A skip in the base SetUp returns only from the base, so this function has to stop by itself
    // before it touches a database that is not there.
    if (IsSkipped()) return;
    Register_Table_Schema("T_AUDIT_CODE_TBL", {"BR_ID;C;10", "CODE_ID;C;20"});
    table_ = std::make_unique<O_Table_Info>();
    table_->Name("T_AUDIT_CODE_TBL");
    table_->Module_Id("GL");
    table_->Table_Id("TAC");
    table_->DB_Type(T_DB_TYPE::SYS_DB_TYPE);
    create_system_tables();
    test_db::Forget_Table_Answers();
    // A fatal failure in SetUp keeps the test body from running, so no case works on a
    // half-prepared location.
    ASSERT_EQ(Prepare_Data_Location(session_id()), 0);
    // Replication is off at the start of every case; a case that turns it on changes what the
    // writer fills in.
    get_session_params(session_id()).Replication('0');
  }
  void TearDown() override {
    // The base teardown runs while the table description still exists. After a skip table_ is
    // null, and resetting it does nothing.
    Db_Test::TearDown();
    table_.reset();
  }

  // The audit row whose FORM_LNAME is the given text.
  std::unique_ptr<O_Flds> Read_Audit(const std::string& form_lname) {
    O_Flds key;
    key.Add_Text_Fld("FORM_LNAME", form_lname);
    auto row = std::make_unique<O_Flds>();
    // EXPECT is used because ASSERT cannot return from a function with a value. The row comes back
    // even when the read failed, so callers never dereference null.
    EXPECT_EQ(Read_Rec(session_id(), "S_TRANS_LOG_TBL", &key, "", row.get()), 0) << form_lname;
    return row;
  }

  T_Result Add_Code(const std::string& br, const std::string& code) {
    O_Flds row;
    row.Add_Text_Fld("BR_ID", br);
    row.Add_Text_Fld("CODE_ID", code);
    return Add_Rec(session_id(), "GL", "T_AUDIT_CODE_TBL", row);
  }

  // Owned by the fixture. The lookup by table name answers this object's own address, so it has to
  // outlive the table's use.
  std::unique_ptr<O_Table_Info> table_;
};

TEST_P(Audit_Log_Test, RowIsCompletedWithMachineUserAndVersion) {
  O_Flds row;
  row.Add_Text_Fld("OP_CATEGORY", "0");
  add_trans_log_op("10", row);
  row.Add_Text_Fld("FORM_LNAME", "complete");
  // ANAME is given and LNAME is not, to show the difference: the version is appended to the given
  // text, while the absent LNAME is filled with the user and machine.
  row.Add_Text_Fld("ANAME", "Voucher 7");
  row.Add_Text_Fld("DICT_ID", "");
  row.Add_Text_Fld("DICT_VAL_TYPE", "12");
  ASSERT_EQ(write_trans_log(session_id(), "GL", row), 0);

  const auto stored_row = Read_Audit("complete");
  const O_Flds& stored = *stored_row;
  EXPECT_EQ(stored.AsText("OP_TYPE"), "10");
  EXPECT_EQ(stored.AsText("OP_LNAME"), "Add");
  // The expected texts come from the same functions at run time, so the case does not depend on
  // where it runs.
  EXPECT_EQ(stored.AsText("MACHINE_NAME"), Get_Computer_Name());
  EXPECT_EQ(stored.AsText("OS_USER"), Get_Windows_User());
  EXPECT_EQ(stored.AsText("LNAME"),
            "Win. User = " + Get_Windows_User() + " , Machine = " + Get_Computer_Name());
  EXPECT_EQ(stored.AsText("ANAME"), "Voucher 7 - " + Version_Caption());
  EXPECT_EQ(stored.AsText("DICT_ID"), "NO");   // given empty
  EXPECT_EQ(stored.AsText("DICT_VAL"), "NO");  // absent
  EXPECT_EQ(stored.AsText("DICT_VAL_TYPE"), "12");
  // The row never named a module; this value comes from the argument of write_trans_log.
  EXPECT_EQ(stored.AsText("MODULE_ID"), "GL");
}

TEST_P(Audit_Log_Test, ReplicationLeavesMachineUserAndVersionOutAndTheVersionNumberNeverReachesTheTable) {
  get_session_params(session_id()).Replication('1');
  O_Flds row;
  add_trans_log_op("11", row);
  row.Add_Text_Fld("FORM_LNAME", "replicated");
  row.Add_Text_Fld("VERSION_NO", "V.9");
  // VERSION_NO is no column: the row must still be written.
  ASSERT_EQ(write_trans_log(session_id(), "GL", row), 0);
  // The writer takes the field off the caller's own row, so the row is changed by the call.
  EXPECT_EQ(row.Fld_Is_Exist("VERSION_NO"), nullptr);
  const auto stored_row = Read_Audit("replicated");
  const O_Flds& stored = *stored_row;
  // Trimmed, so that a column read back as blanks counts as empty.
  EXPECT_EQ(Trim_Text(stored.AsText("MACHINE_NAME")), "");
  EXPECT_EQ(Trim_Text(stored.AsText("OS_USER")), "");
  EXPECT_EQ(Trim_Text(stored.AsText("LNAME")), "");
  EXPECT_EQ(Trim_Text(stored.AsText("ANAME")), "");

  get_session_params(session_id()).Replication('0');
  // With replication off, a given VERSION_NO takes the place of the version caption. No ANAME was
  // given, so the version stands there alone, without " - " before it.
  O_Flds versioned;
  versioned.Add_Text_Fld("FORM_LNAME", "versioned");
  versioned.Add_Text_Fld("VERSION_NO", "V.9");
  ASSERT_EQ(write_trans_log(session_id(), "GL", versioned), 0);
  EXPECT_EQ(Read_Audit("versioned")->AsText("ANAME"), "V.9");
}

// A business object's save logs a row of texts, written with no record of fields: it is completed and
// stored as write_trans_log completes and stores a record of the same fields, column by column (the
// first of two names alike kept, empty and absent codes made "NO", a given ANAME followed by the
// version, with and without replication), and refused alike, naming the field, with nothing stored.
TEST_P(Audit_Log_Test, ARowOfTextsIsStoredAsARecordOfTheSameFields) {
  struct Case {
    const char* name;
    char replication;
    std::vector<std::pair<std::string_view, std::string>> fields;
  };
  // In the second case "dict_val" and "DICT_VAL" are the same column in different letter case, so
  // "x", given first, must win over "y".
  const Case cases[] = {
      {"a save", '0', {{"DICT_ID", "ZT_ACC"}, {"DICT_VAL", "10"}, {"DICT_VAL_TYPE", "01"}, {"OP_CATEGORY", "0"}}},
      {"codes empty, absent and named twice", '0',
       {{"DICT_ID", ""}, {"dict_val", "x"}, {"DICT_VAL", "y"}, {"ANAME", "Voucher 7"}, {"LNAME", "given"}}},
      {"given machine", '0', {{"MACHINE_NAME", "box"}, {"DICT_VAL", "  "}}},
      {"replicated", '1', {{"ANAME", "Voucher 8"}, {"DICT_VAL", "12"}}},
  };
  for (const Case& c : cases) {
    get_session_params(session_id()).Replication(c.replication);
    // The two rows need different FORM_LNAME texts, as that is how Read_Audit finds them again;
    // the column is therefore left out of the comparison.
    const std::string of_record = std::string(c.name) + " record", of_row = std::string(c.name) + " row";
    O_Flds record;
    T_Log_Row row;
    add_trans_log_form_names(session_id(), nullptr, "داخلي ", record, of_record);
    add_trans_log_form_names(session_id(), nullptr, "داخلي ", row, of_row);
    add_trans_log_form_op(T_Form_Operation::foSaveAdd, LOGIC_FALSE, record);
    add_trans_log_form_op(T_Form_Operation::foSaveAdd, LOGIC_FALSE, row);
    // Both are filled in the same order, which matters because the first of two like names is
    // kept.
    for (const auto& [name, text] : c.fields) {
      record.Add_Text_Fld(name, text);
      row.Add_Text_Fld(name, text);
    }
    ASSERT_EQ(write_trans_log(session_id(), "GL", record), 0) << c.name;
    ASSERT_EQ(write_trans_log(session_id(), "GL", row), 0) << c.name;
    const auto by_record = Read_Audit(of_record);
    const auto by_row = Read_Audit(of_row);
    // The loop below walks the columns of by_record only, so a column found in by_row alone would
    // go unseen without this check.
    ASSERT_EQ(by_record->count(), by_row->count()) << c.name;
    int compared = 0;
    for (int i = 0; i < by_record->count(); ++i) {
      const std::string column = Key_Text(by_record->Get(i)->Name());
      // The serial and the time belong to the single write and may differ between the two rows.
      if (column == "S_SERIAL" || column == "ADD_TIME" || column == "FORM_LNAME") continue;
      ++compared;
      EXPECT_EQ(by_row->AsText(column), by_record->AsText(column)) << c.name << ": " << column;
    }
    // Guards against a comparison that passes because hardly any column was reached: at least 16
    // must have been compared.
    EXPECT_GT(compared, 15) << c.name;
    EXPECT_FALSE(Trim_Text(by_row->AsText("S_SERIAL")).empty()) << c.name;
  }
  EXPECT_EQ(Read_Audit("codes empty, absent and named twice row")->AsText("DICT_VAL"), "x");

  // The last case above left replication on.
  get_session_params(session_id()).Replication('0');
  const long long before = Table_Rec_Count(session_id(), Registered_Table_By_Name("S_TRANS_LOG_TBL"), "");
  // One text is not valid UTF-8 and the other is 300 characters long; either must be refused by
  // both forms of the writer.
  const struct {
    const char* column;
    std::string text;
  } refused[] = {{"FORM_ANAME", "\xff\xfe"}, {"DICT_VAL", std::string(300, 'x')}};
  for (const auto& r : refused) {
    O_Flds record;
    T_Log_Row row;
    record.Add_Text_Fld(r.column, r.text);
    row.Add_Text_Fld(r.column, r.text);
    EXPECT_EQ(write_trans_log(session_id(), "GL", record), VALUE_REFUSED) << r.column;
    // Copied before the second write, which reports its own refusal in the same place.
    const std::string by_record = Last_Value_Refusal();
    EXPECT_EQ(write_trans_log(session_id(), "GL", row), VALUE_REFUSED) << r.column;
    EXPECT_EQ(Last_Value_Refusal(), by_record);
    EXPECT_NE(by_record.find(r.column), std::string::npos) << by_record;
  }
  EXPECT_EQ(Table_Rec_Count(session_id(), Registered_Table_By_Name("S_TRANS_LOG_TBL"), ""), before);
}

TEST_P(Audit_Log_Test, LogoutRowAndAMissingTableWritesNothing) {
  ASSERT_EQ(write_logout_log(session_id(), "GL"), 0);
  const auto stored_row = Read_Audit("Logout from module");
  const O_Flds& stored = *stored_row;
  EXPECT_EQ(stored.AsText("OP_TYPE"), "05");
  EXPECT_EQ(stored.AsText("FORM_ANAME"), "خروج من النظام");
  EXPECT_EQ(stored.AsText("DICT_ID"), "NO");

  // A missing log table must not fail the operation being logged: both writers answer 0 and leave
  // no error number on the session.
  ASSERT_EQ(Drop_Table(session_id(), "S_TRANS_LOG_TBL"), 0);
  O_Flds row;
  row.Add_Text_Fld("FORM_LNAME", "lost");
  EXPECT_EQ(write_trans_log(session_id(), "GL", row), 0);
  EXPECT_EQ(write_logout_log(session_id(), "GL"), 0);
  EXPECT_EQ(get_session_error_no(session_id()), 0);
}

TEST_P(Audit_Log_Test, FieldTransactionFindsAStoredCode) {
  ASSERT_EQ(Add_Code("B1", "100"), 0);
  O_Fld_Transaction trans;
  trans.ID = "T_CODE";
  trans.master_Table_Info_Name("T_AUDIT_CODE_TBL");
  trans.Fld_Name("BR_ID;CODE_ID");

  // Key values are matched to the columns of Fld_Name by position, so the names "A" and "B" do not
  // matter, and blanks around the values are ignored: " B1 " and "100 " find B1 and 100.
  O_Flds key;
  key.Add_Text_Fld("A", " B1 ");
  key.Add_Text_Fld("B", "100 ");
  EXPECT_EQ(fld_trans_has_row(session_id(), trans, key), '1');
  EXPECT_EQ(fld_trans_table_info(session_id(), trans), table_.get());
  EXPECT_EQ(key.AsText("A"), " B1 ");  // the caller's key is left as it was

  key.put_text("B", "101");
  EXPECT_EQ(fld_trans_has_row(session_id(), trans, key), '0');

  // One value for two columns answers '0', although the code 100 is stored.
  O_Flds short_key;
  short_key.Add_Text_Fld("B", "100");
  EXPECT_EQ(fld_trans_has_row(session_id(), trans, short_key), '0');

  // A table name that is not known answers '0' as well, not an error.
  O_Fld_Transaction nowhere;
  nowhere.master_Table_Info_Name("NO_SUCH_TBL");
  nowhere.Fld_Name("CODE_ID");
  EXPECT_EQ(fld_trans_has_row(session_id(), nowhere, short_key), '0');
}

TEST_P(Audit_Log_Test, ChildModeFindsACodeOneLevelBelow) {
  O_Dict dict("TCODE");
  // Level 1 is one digit wide and level 2 two digits, so "102" is the child "02" under "1".
  dict.Format.Levels().Put(1, 1);
  dict.Format.Levels().Put(2, 2);
  dict.Format.Pad_Zero = '1';  // "100" is the level-1 code "1"
  O_Fld_Transaction trans;
  trans.master_Table_Info_Name("T_AUDIT_CODE_TBL");
  trans.Fld_Name("BR_ID;CODE_ID");
  trans.Dictionary = &dict;
  ASSERT_EQ(Add_Code("B1", "100"), 0);
  ASSERT_EQ(Add_Code("B1", "200"), 0);
  ASSERT_EQ(Add_Code("B2", "201"), 0);  // another branch: not a child of B1's codes

  O_Flds key;
  key.Add_Text_Fld("BR_ID", "B1");
  key.Add_Text_Fld("CODE_ID", "100");
  EXPECT_EQ(fld_trans_has_son(session_id(), trans, key), '0');  // the next code is a sibling
  key.put_text("CODE_ID", "200");
  // By its digits 201 would be a child of 200, but it is stored under B2, so B1 has none.
  EXPECT_EQ(fld_trans_has_son(session_id(), trans, key), '0');

  // Now 102 follows 100 in the same branch and shares its level-1 digit, which makes it a child.
  ASSERT_EQ(Add_Code("B1", "102"), 0);
  key.put_text("CODE_ID", "100");
  EXPECT_EQ(fld_trans_has_son(session_id(), trans, key), '1');

  // A one-level format has no children.
  O_Dict flat("FLAT");
  flat.Format.Levels().Put(1, 3);
  // The stored rows are the same as for the '1' above; only the format has changed.
  trans.Dictionary = &flat;
  EXPECT_EQ(fld_trans_has_son(session_id(), trans, key), '0');
}

// Runs the TEST_P cases once for each engine; the plain TEST cases above use no database and run
// once.
INSTANTIATE_TEST_SUITE_P(Engines, Audit_Log_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
