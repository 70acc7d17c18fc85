// Services over single system tables: dictionary field-name settings, permission rows, form key
// values, the required program version, and the register of module voucher types.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "database/data_table.h"
#include "database/table_registry.h"
#include "dictionary/dict_lists.h"
#include "dictionary/system_services.h"
#include "foundation/globals.h"
#include "foundation/sys_params.h"
#include "services_fixture.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// A line holds the dictionary id, voucher type, Arabic name, Latin name and posted flag, parted by
// semicolons. Parts missing at the end give empty texts and '0', so "JVR;01" has no names and is
// not posted.
TEST(SystemServices, ModuleVoucherLinesAreParsedPartByPart) {
  struct Case {
    std::string line;
    T_Module_Voucher_Rec expected;
  };
  const std::vector<Case> cases = {
      {"JVR;01;قيد;Journal;1", {"JVR", "01", "قيد", "Journal", '1'}},
      {"JVR;01", {"JVR", "01", "", "", '0'}},
      {"JVR;;;Latin only;0", {"JVR", "", "", "Latin only", '0'}},
      {"", {"", "", "", "", '0'}},
  };
  for (const Case& c : cases) {
    // The record starts with old values in each field, so a parser that left a missing part
    // untouched would be caught.
    T_Module_Voucher_Rec record{"old", "old", "old", "old", '1'};
    parse_module_voucher_line(c.line, record);
    EXPECT_EQ(record.Dict_Id, c.expected.Dict_Id) << c.line;
    EXPECT_EQ(record.Voucher_type, c.expected.Voucher_type) << c.line;
    EXPECT_EQ(record.AName, c.expected.AName) << c.line;
    EXPECT_EQ(record.LName, c.expected.LName) << c.line;
    EXPECT_EQ(record.Posted, c.expected.Posted) << c.line;
  }
}

class System_Services_Test : public test_services::Services_Db_Test {
 protected:
  // An empty condition counts the whole table.
  long long Count(const char* table, const std::string& condition) {
    return Table_Rec_Count(session_id(), Registered_Table_By_Name(table), condition);
  }
};

// The parameters are held by reference, so the switch changes the session's real setting. The
// checks are of the kind that carries on after a mismatch, so the saved value is put back in any
// case.
TEST_P(System_Services_Test, InternalMailCheckAsksNothingWhileSwitchedOff) {
  o_main_sys_params& params = get_session_params(session_id());
  const T_Logic saved = params.use_Dureve();
  params.use_Dureve('0');
  // Switched off, the answer is -1; with the switch on, the same database gives 0.
  EXPECT_EQ(dureve_table_exists(session_id()), -1);
  params.use_Dureve('1');
  EXPECT_EQ(dureve_table_exists(session_id()), 0);
  params.use_Dureve(saved);
}

// The name variable starts as "stale" to show that a missing setting clears it as well as
// returning DATA_NOT_EXIST.
TEST_P(System_Services_Test, DictionaryEmailAndSmsFieldNamesPerCompany) {
  std::string name = "stale";
  EXPECT_EQ(get_dict_email_fld_name(session_id(), "CUST", name), DATA_NOT_EXIST);
  EXPECT_EQ(name, "");
  ASSERT_EQ(save_dict_email_fld_name(session_id(), "CUST", "EMAIL"), 0);
  ASSERT_EQ(save_dict_email_fld_name(session_id(), "CUST", "E_MAIL"), 0);  // updates its row
  ASSERT_EQ(save_dict_sms_fld_name(session_id(), "CUST", "MOBILE"), 0);
  // The two e-mail saves share one row, with E_MAIL replacing EMAIL, and the SMS setting has its
  // own, so three saves leave two rows.
  EXPECT_EQ(Count("S_VALUES_TBL", "DICT_VAL = \"CUST\""), 2);

  ASSERT_EQ(get_dict_email_fld_name(session_id(), "CUST", name), 0);
  EXPECT_EQ(name, "E_MAIL");
  ASSERT_EQ(get_dict_sms_fld_name(session_id(), "CUST", name), 0);
  EXPECT_EQ(name, "MOBILE");
  // Another company has its own settings.
  set_session_comp_id(session_id(), "099");
  EXPECT_EQ(get_dict_email_fld_name(session_id(), "CUST", name), DATA_NOT_EXIST);
}

// Two modules times two users give four rows, so a deletion that reached too far in either
// direction would show in the count.
TEST_P(System_Services_Test, DeletingPermissionRowsTakesOnlyTheNamedPrincipalsModuleRows) {
  for (const char* module : {"GL", "AR"})
    for (const char* user : {"U1", "U2"})
      ASSERT_EQ(Add("S_USER_PERM_TBL", {{"OBJ_TYPE", "U"},
                                        {"USER_ID", user},
                                        {"COMP_ID", comp_},
                                        {"MODULE_ID", module},
                                        {"MENU_ID", "M1"}}),
                0);
  // An empty module id deletes nothing and still returns 0; it does not stand for every module.
  EXPECT_EQ(delete_user_perm_rows(session_id(), "", comp_, "U1", "U"), 0);
  EXPECT_EQ(Count("S_USER_PERM_TBL", ""), 4);
  // Just the row of U1 in GL goes, which leaves three: U1 in AR, and U2 in both modules.
  ASSERT_EQ(delete_user_perm_rows(session_id(), "GL", comp_, "U1", "U"), 0);
  EXPECT_EQ(Count("S_USER_PERM_TBL", ""), 3);
  EXPECT_EQ(Count("S_USER_PERM_TBL", "USER_ID = \"U1\" And MODULE_ID = \"GL\""), 0);
}

TEST_P(System_Services_Test, DictionaryTableFieldsOfAFormOrADictionary) {
  ASSERT_EQ(Add("S_DICT_TABLE_FIELDS_TBL", {{"FORM_NAME", "F1"}, {"DICT_ID", "ACC"}, {"CTRL_NAME", "B"}}), 0);
  ASSERT_EQ(Add("S_DICT_TABLE_FIELDS_TBL", {{"FORM_NAME", "F1"}, {"DICT_ID", "CC"}, {"CTRL_NAME", "A"}}), 0);
  ASSERT_EQ(Add("S_DICT_TABLE_FIELDS_TBL", {{"FORM_NAME", "F2"}, {"DICT_ID", "ACC"}, {"CTRL_NAME", "C"}}), 0);
  O_Data_Table table;
  // With a form given, the form decides and the dictionary id does not narrow the result: the CC
  // row of F1 is loaded although ACC was asked for. Control "A" was added second but comes first,
  // so the rows are ordered by control name.
  ASSERT_EQ(load_dict_table_fields(session_id(), "ACC", "F1", table, ""), 0);
  ASSERT_EQ(table.Rows_Count(), 2);
  EXPECT_EQ(table.Get_Cell_AsText("CTRL_NAME", 0), "A");
  // Without a form the dictionary decides: ACC has control B in F1 and C in F2, and the extra
  // condition drops B. The new result replaces the two rows already in the table.
  ASSERT_EQ(load_dict_table_fields(session_id(), "ACC", "", table, "A.CTRL_NAME <> \"B\""), 0);
  ASSERT_EQ(table.Rows_Count(), 1);
  EXPECT_EQ(table.Get_Cell_AsText("FORM_NAME", 0), "F2");
}

TEST_P(System_Services_Test, RequiredProgramVersion) {
  // The main module id is process-wide, so it is saved here and put back at the end for the tests
  // that follow.
  const std::string saved = O_Main_Data().main_module_id;
  O_Main_Data().main_module_id = "GL";
  // No row and an empty VALID_VERSION both mean that no version is required, giving 0. A required
  // version of "20990101" is beyond the program's own and gives -1005.
  EXPECT_EQ(check_module_valid_version(session_id()), 0);  // no row
  ASSERT_EQ(Add("S_CONFIG_TBL", {{"MODULE_ID", Get_Main_Module_Id()}, {"VALID_VERSION", ""}}), 0);
  EXPECT_EQ(check_module_valid_version(session_id()), 0);
  O_Flds key;
  key.Add_Text_Fld("MODULE_ID", Get_Main_Module_Id());
  O_Flds data;
  data.Add_Text_Fld("VALID_VERSION", "20990101");
  ASSERT_EQ(Update_Rec(session_id(), "S_CONFIG_TBL", key, data), 0);
  EXPECT_EQ(check_module_valid_version(session_id()), -1005);
  O_Main_Data().main_module_id = saved;
}

// A key is proposed only after the form has been added with add_extra_data_dict(); before that the
// call succeeds with an empty value. The first key is "00000001". With 9 and 10 stored, the next
// is "00000011", and company 099's 500 plays no part because keys are counted per company.
TEST_P(System_Services_Test, NextFormKeyValue) {
  std::string value = "stale";
  ASSERT_EQ(next_form_key_val(session_id(), "F_NOTES", value), 0);
  EXPECT_EQ(value, "");  // not a form with stored values

  add_extra_data_dict("F_NOTES");
  ASSERT_EQ(next_form_key_val(session_id(), "F_NOTES", value), 0);
  EXPECT_EQ(value, "00000001");
  for (const char* key : {"00000009", "00000010"})
    ASSERT_EQ(Add("S_FORM_VALUES_TBL", {{"COMP_NO", comp_}, {"FORM_NAME", "F_NOTES"}, {"KEY_VAL", key}}), 0);
  ASSERT_EQ(Add("S_FORM_VALUES_TBL", {{"COMP_NO", "099"}, {"FORM_NAME", "F_NOTES"}, {"KEY_VAL", "00000500"}}),
            0);
  ASSERT_EQ(next_form_key_val(session_id(), "F_NOTES", value), 0);
  EXPECT_EQ(value, "00000011");
}

TEST_P(System_Services_Test, VoucherTypesRegisteredOncePerDictionary) {
  T_Strings list = {"kept"};
  // With nothing registered the call answers -1 and leaves the caller's list as it was.
  EXPECT_EQ(list_module_vouchers(session_id(), "GL", "", list), -1);
  EXPECT_EQ(list, (T_Strings{"kept"}));

  ASSERT_EQ(register_module_voucher_dicts(session_id(), "GL"), 0);
  // The second registration must find the existing JVR row; the count below would otherwise be
  // two.
  ASSERT_EQ(register_module_voucher_dicts(session_id(), "GL"), 0);
  EXPECT_EQ(Count("S_MODULE_VOUCHER_TBL", "DICT_ID = \"JVR\""), 1);
  std::string arabic, latin;
  ASSERT_EQ(get_module_voucher_names(session_id(), "JVR", arabic, latin), 0);
  EXPECT_EQ(latin, "Journal voucher");  // the dictionary's object name
  EXPECT_EQ(arabic, "قيد");

  // Given names win; an unknown dictionary is skipped; a type without dictionary replaces its row.
  ASSERT_EQ(register_module_voucher_types(session_id(), "GL",
                                          {"JVR;;قيد يومية;Daily journal", "NO_SUCH_DICT;01;x;y",
                                           ";09;نوع;Type 9", ";09;نوع;Type 9 again"}),
            0);
  // "kept" is still in the list, so it is emptied to compare just what this call puts there.
  list.clear();
  ASSERT_EQ(list_module_vouchers(session_id(), "GL", "", list), 0);
  // The order in which the rows are read is not part of the check. After sorting, the entry
  // without a dictionary comes first, since ';' sorts before 'J'. Each entry ends in "0", the
  // posted flag that the given lines left out.
  std::sort(list.begin(), list.end());
  EXPECT_EQ(list, (T_Strings{";09;نوع;Type 9 again;0", "JVR;;قيد يومية;Daily journal;0"}));
  list.clear();
  EXPECT_EQ(list_module_vouchers(session_id(), "AR", "", list), -1);
}

INSTANTIATE_TEST_SUITE_P(Engines, System_Services_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
