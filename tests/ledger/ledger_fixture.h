#pragma once

// A ledger on every engine for the ledger tests: a prepared location with the voucher tables and the
// transactions view, company "001" whose GL calendar starts 2024-01-01 with periods 1 to 24 open,
// the GL dictionaries of accounts (two levels, 2 + 3 characters), cost centres, currencies, amounts
// (2 decimals), the voucher and the numbering dictionary of JV type "01" (six digits, zero-padded),
// and helpers to add accounts, build vouchers and read rows back.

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
#include "ledger/gl_params.h"
#include "ledger/jv_class.h"
#include "ledger/jv_tables.h"

namespace zyl::test_ledger {

class Ledger_Test : public test_db::Db_Test {
 protected:
  void SetUp() override {
    Reset();
    Db_Test::SetUp();
    if (IsSkipped()) return;
    create_system_tables();
    Register_JV_Tables();
    Register_Code_Tables();
    test_db::Forget_Table_Answers();
    ASSERT_EQ(Prepare_Data_Location(session_id()), 0);
    Install_Dict_Lists();
    session().comp_id("001");

    auto& gl = Keep_Data_Module(std::make_unique<TDLLModule>("GL"));
    gl.Add_Dict({.Id = "ACC",
                 .Obj_Name = {"الحساب", "Account"},
                 .Format = {.Levels = {2, 3}},
                 .Name_AFld_Name = "ANAME",
                 .Name_LFld_Name = "LNAME",
                 .Fld_Names = "GL_AC_ID",
                 .master_Table_Info_Name = "ACC_TABLE"});
    gl.Add_Dict({.Id = "CC", .Obj_Name = {"مركز التكلفة", "Cost centre"}, .Format = {.Length = 10},
                 .Fld_Names = "CC_ID"});
    gl.Add_Dict({.Id = "CURR", .Obj_Name = {"العملة", "Currency"}, .Format = {.Length = 3}, .Fld_Names = "CURR_ID"});
    gl.Add_Dict({.Id = "S_LOCAL_AMOUNT", .Format = {.Dec = 2}});
    gl.Add_Dict({.Id = "S_CURR_AMOUNT", .Format = {.Dec = 2}});
    gl.Add_Dict({.Id = "S_CURR_RATE", .Format = {.Dec = 5}});
    gl.Add_Dict({.Id = "JVR",
                 .Obj_Name = {"اليوميات", "Journal Voucher"},
                 .Status = T_Dict_Status::dtVoucher,
                 .Name_AFld_Name = "ANAME",
                 .Name_LFld_Name = "LNAME",
                 .Fld_Names = "JVR_TYPE;TRANS_NO",
                 .master_Table_Info_Name = "JVR_HEADER_TBL",
                 .Max_Width = 12,
                 .Auto_Type = T_Auto_Number_Type::atContinous});
    Add_Type_Dict(gl, "01");
    Add_Type_Dict(gl, "02");
    ASSERT_EQ(register_module_data_modules("GL"), 0);
    Seed_Periods();
    // Vouchers here name no project; cost centres stay required (GL_EMPTY_CC "0").
    ASSERT_EQ(Save_Comp_Param_Value(session_id(), "GL", "GL_EMPTY_PRJ", "1"), 0);
    ASSERT_EQ(Check_GL_Trans_View(session_id()), 0);
    ASSERT_EQ(Create_GL_Trans_View(session_id()), 0);
  }

  void TearDown() override {
    Db_Test::TearDown();
    Reset();
  }

  static void Reset() {
    Forget_GL_Params();
    Free_Periods();
    Free_Kept_Data_Modules();
    Free_Module_Registries();
    Free_Registered_Dicts();
    Forget_Comp_Dict_Ids();
    Forget_Missing_Dicts();
    Clear_Dict_Start_Lists();
    Free_Companies_And_Modules();
    Configured_Modules().clear();
    O_Main_Data().Date_Type = T_Date_Type::GREGORIAN;
  }

  // The numbering dictionary of a JV type, as the type's class writes it.
  static void Add_Type_Dict(TDLLModule& gl, const std::string& type) {
    gl.Add_Dict({.Id = "JVR_" + type,
                 .Obj_Name = {"يومية " + type, "JV " + type},
                 .Status = T_Dict_Status::dtVoucher,
                 .Format = {.Length = 6, .Pad_Zero = '1'},
                 .Name_AFld_Name = "ANAME",
                 .Name_LFld_Name = "LNAME",
                 .Fld_Names = "JVR_TYPE;TRANS_NO",
                 .master_Table_Info_Name = "JVR_HEADER_TBL",
                 .Master_Dict_Id = "JVR",
                 .Auto_Type = T_Auto_Number_Type::atContinous,
                 .Init_Value = type});
  }

  // The code tables the ledger's own classes keep, declared here only when nothing declared them.
  void Register_Code_Tables() {
    const auto declare = [this](const char* name, const char* id, const T_Strings& columns, const char* key) {
      if (Registered_Table_By_Name(name) != nullptr) return;
      Register_Table_Schema(name, columns, {{key}});
      auto table = std::make_unique<O_Table_Info>();
      table->Name(name);
      table->Module_Id("GL");
      table->Table_Id(id);
      table->DB_Type(T_DB_TYPE::DATA_DB_TYPE);
      own_tables_.push_back(std::move(table));
    };
    declare("ACC_TABLE", "7", {"GL_AC_ID;C;50", "ANAME;C;200", "LNAME;C;200", "AC_GRP;C;1", "AC_RSLT;C;2",
                               "DETAILED;L;1", "HAS_CURR_DIFF;L;1", "CURR_ID;C;10", "REC_OWNER;C;1"},
            "GL_AC_ID");
    declare("JVR_TYPE_TBL", "7A", {"JVR_TYPE;C;20", "ANAME;C;200", "LNAME;C;200", "CURR_JVR;L;1", "CC_ID;C;50",
                                   "PRJ_ID;C;50", "REC_OWNER;C;1"},
            "JVR_TYPE");
    declare("CURR_TBL", "7E", {"CURR_ID;C;10", "ANAME;C;200", "LNAME;C;200", "PUR_RATE;N;20", "REC_OWNER;C;1"},
            "CURR_ID");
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

  // An account row: code, group ("0" assets ... "3" expenses), detailed flag.
  void Add_Account(const std::string& code, const std::string& group, const std::string& detailed = "1") {
    ASSERT_EQ(Add("ACC_TABLE", {{"GL_AC_ID", code}, {"ANAME", "حساب " + code}, {"LNAME", "Account " + code},
                                {"AC_GRP", group}, {"DETAILED", detailed}}),
              0);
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

  std::vector<std::unique_ptr<O_Table_Info>> own_tables_;
};

}  // namespace zyl::test_ledger
