#pragma once

// A ledger on every engine for the ledger tests: a prepared location with the voucher tables and the
// transactions view, company "001" whose GL calendar starts 2024-01-01 with periods 1 to 24 open,
// the GL module as the program starts it (its dictionaries: accounts 1-22-333-4444, amounts with 2
// decimals, the voucher), JV types "01" and "02" made through their class (six-digit numbers), and
// helpers to add accounts, build vouchers and read rows back.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "../database/db_fixture.h"
#include "database/data_table.h"
#include "database/list_selects.h"
#include "database/param_table.h"
#include "database/records.h"
#include "database/schema.h"
#include "database/system_tables.h"
#include "database/table_registry.h"
#include "dictionary/companies.h"
#include "dictionary/dict_lists.h"
#include "dictionary/module_config.h"
#include "dictionary/modules.h"
#include "dictionary/periods.h"
#include "foundation/globals.h"
#include "foundation/numbers.h"
#include "ledger/gl_accounts.h"
#include "ledger/gl_codes.h"
#include "ledger/gl_params.h"
#include "ledger/gl_system.h"
#include "ledger/gl_tables.h"
#include "ledger/jv_class.h"
#include "ledger/jv_tables.h"
#include "ledger/jvr_types.h"
#include "shell/active_menu.h"

namespace zyl::test_ledger {

class Ledger_Test : public test_db::Db_Test {
 protected:
  void SetUp() override {
    Reset();
    Db_Test::SetUp();
    if (IsSkipped()) return;
    create_system_tables();
    create_gl_tables();
    test_db::Forget_Table_Answers();
    ASSERT_EQ(Prepare_Data_Location(session_id()), 0);
    Install_Dict_Lists();
    session().comp_id("001");
    ASSERT_EQ(Start_GL_Module(), 0);
    Seed_Periods();
    // Vouchers here name no project; cost centres stay required (GL_EMPTY_CC "0").
    ASSERT_EQ(Save_Comp_Param_Value(session_id(), "GL", "GL_EMPTY_PRJ", "1"), 0);
    Add_JV_Type("01");
    Add_JV_Type("02");
    ASSERT_EQ(Check_GL_Trans_View(session_id()), 0);
    ASSERT_EQ(Create_GL_Trans_View(session_id()), 0);
  }

  void TearDown() override {
    // The location check after every test: whatever it wrote, each voucher line holds its header's
    // posted, void and consolidated flags, and no line is without its header.
    if (!IsSkipped() && !HasFatalFailure()) {
      T_Voucher_Lines_Check found;
      EXPECT_EQ(Check_Voucher_Lines(session_id(), found), 0);
      EXPECT_EQ(found.Differing, 0) << (found.Examples.empty() ? "" : found.Examples.front());
      EXPECT_EQ(found.Orphans, 0) << (found.Examples.empty() ? "" : found.Examples.front());
    }
    Db_Test::TearDown();
    Reset();
  }

  static void Reset() {
    Forget_GL_Params();
    Free_Periods();
    Stop_GL_Module();
    Free_Kept_Data_Modules();
    Free_Module_Registries();
    Free_Registered_Dicts();
    Forget_Comp_Dict_Ids();
    Forget_Missing_Dicts();
    Clear_Dict_Start_Lists();
    // The kept distribution dictionaries are process-wide: a test's must not reach the next one's
    // database.
    Forget_Distr_Dicts();
    Free_Companies_And_Modules();
    Configured_Modules().clear();
    O_Main_Data().Date_Type = T_Date_Type::GREGORIAN;
  }

  // A JV type through its class, numbered automatically (six digits, zero-padded, continuous): its
  // numbering dictionary "JVR_" + type and its menu row are written with it.
  void Add_JV_Type(const std::string& type, const std::string& curr_jvr = "1") {
    auto jv_type = O_Abs_Class::create_session_class<TC_GL_JVR_Type>(nullptr, session_id());
    jv_type->Code(type);
    jv_type->set_prop_astext("ANAME", "يومية " + type);
    jv_type->set_prop_astext("LNAME", "Journal " + type);
    jv_type->set_prop_astext("AUTO_NUM", "1");
    jv_type->set_prop_astext("AUTO_TYPE", "C");
    jv_type->set_prop_astext("PAD_ZERO", "1");
    jv_type->set_prop_astext("CURR_JVR", curr_jvr);
    jv_type->Get_Prop("NUM_WIDTH")->AsNum(6);
    ASSERT_EQ(jv_type->Save2Disk(), 0) << type;
  }

  // Company "001" with a Gregorian year from 2024-01-01 and the GL window on periods 1 to 24.
  void Seed_Periods(int first_open = 1) {
    O_Flds master;
    master.Add_Text_Fld("COMP_ID", "001");
    master.Add_Text_Fld("LNAME", "Ledger Company");
    master.Add_Num_Fld("DATE_TYPE", 1);
    master.Add_Date_Fld("YEAR_START", "2024-01-01");
    ASSERT_EQ(Add_Rec(session_id(), "00", "S_MASTER_COMP_TBL", master), 0);
    O_Flds module;
    module.Add_Text_Fld("MODULE_ID", "GL");
    module.Add_Text_Fld("COMP_ID", "001");
    module.Add_Date_Fld("YEAR_START", "2024-01-01");
    module.Add_Num_Fld("START_OPEN", 1);
    module.Add_Num_Fld("FIRST_OPEN", first_open);
    module.Add_Num_Fld("LAST_OPEN", 24);
    ASSERT_EQ(Add_Rec(session_id(), "GL", "S_MODULE_COMP_TBL", module), 0);
  }

  T_Result Add(std::string_view table, std::initializer_list<std::pair<const char*, std::string>> fields) {
    O_Flds row;
    for (const auto& [name, value] : fields) row.Add_Text_Fld(name, value);
    return Add_Rec(session_id(), "GL", table, row);
  }

  // The GL module's vouchers distributed over a further dictionary (its lines gain "DA_" + id).
  void Distribute_GL_Over(const std::string& dict_id) {
    O_Flds row;
    row.Add_Text_Fld("COMP_ID", get_session_comp_id(session_id()));
    row.Add_Text_Fld("DICT_ID", dict_id);
    row.Add_Text_Fld("DICT_MODULE_ID", "GL");
    row.Add_Text_Fld("MODULE_ID", "GL");
    ASSERT_EQ(Add_Rec(session_id(), "00", "S_DICT_MODULE_TBL", row), 0);
    Forget_Distr_Dicts();
  }

  // An account row: code, group ("0" assets ... "3" expenses), detailed flag.
  void Add_Account(const std::string& code, const std::string& group, const std::string& detailed = "1") {
    ASSERT_EQ(Add("ACC_TABLE", {{"GL_AC_ID", code}, {"ANAME", "حساب " + code}, {"LNAME", "Account " + code},
                                {"AC_GRP", group}, {"DETAILED", detailed}}),
              0);
  }

  // Loads the code (in its format's full form) when it exists, sets the values and saves through the
  // code's class, as the forms and every process write master data; the save's code.
  template <typename T>
  T_Result Save_Code(const std::string& code, std::initializer_list<std::pair<const char*, std::string>> values) {
    auto object = O_Abs_Class::create_session_class<T>(nullptr, session_id());
    object->Code(object->ID_Prop->Format().Adjust_Format_Text(code));
    object->Disk2Class_By_Key();
    for (const auto& [name, value] : values) object->Get_Prop(name)->AsText(value);
    return object->Save2Disk();
  }

  void Set_Param(const std::string& id, const std::string& value) {
    ASSERT_EQ(Save_Comp_Param_Value(session_id(), "GL", id, value), 0);
    Forget_GL_Params();
  }

  std::unique_ptr<TC_GL_JVR> New_JV(const std::string& type, const std::string& date) {
    auto jv = O_Abs_Class::create_session_class<TC_GL_JVR>(nullptr, session_id(), "GL");
    jv->Set_JVR_Type(type);
    jv->TRANS_DATE->AsDate(date);
    jv->ANAME->AsText("قيد");
    jv->LNAME->AsText("Voucher");
    return jv;
  }

  static void Line(TC_GL_JVR& jv, const std::string& account, long double debit, long double credit,
                   const std::string& cc = "CC1") {
    T_GL_JVR_Detail d;
    d.GL_Ac = account;
    d.CC_id = cc;
    d.Debit = debit;
    d.Credit = credit;
    jv.Add_Trans_Line(d);
  }

  // A saved two-line voucher: debit on the first account, credit on the second; its number.
  std::string Save_JV(const std::string& type, const std::string& date, const std::string& debit_acc,
                      const std::string& credit_acc, long double amount) {
    auto jv = New_JV(type, date);
    Line(*jv, debit_acc, amount, 0);
    Line(*jv, credit_acc, 0, amount);
    const T_Result result = jv->Save_Voucher();
    EXPECT_EQ(result, 0);
    return jv->TRANS_NO->AsText();
  }

  // The rows of a select, as a table.
  std::unique_ptr<O_Data_Table> Rows(const T_Strings& sql) {
    auto table = std::make_unique<O_Data_Table>();
    EXPECT_EQ(Open_Sql_Into_Data_Table(session_id(), sql, *table), 0);
    return table;
  }

  long long Count(std::string_view table, const std::string& condition = "") {
    return Table_Rec_Count(session_id(), Registered_Table_By_Name(table), condition);
  }

  // The GL main menu of this session, in English, as the program's shell makes it.
  void Start_GL_Menu(O_Active_Main_Menu& main) {
    main.session_id = session_id();
    main.Module_Id = "GL";
    main.Language = T_Language::LATIN;
  }
  // An item of that menu opening `form_id` (with the form parameter `param`) with full rights; the
  // menu owns it.
  static O_Active_Menu_Item* Add_Menu_Item(O_Active_Main_Menu& main, std::string_view id, std::string_view form_id,
                                           std::string_view param = {}) {
    auto made = main.Create_Menu_Item();
    auto* item = dynamic_cast<O_Active_Menu_Item*>(made.get());
    if (item == nullptr) return nullptr;
    item->Id(id);
    item->Form_id = std::string(form_id);
    if (!param.empty()) item->Form_Param = std::string(param);
    item->Perm().Set_Full_Permission();
    main.add(std::move(made));
    return item;
  }
};

}  // namespace zyl::test_ledger
