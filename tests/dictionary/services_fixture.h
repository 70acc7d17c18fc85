#pragma once

// A prepared data location on every engine with a small GL module registered, and the process-wide
// state of the security, module and company services reset around each test.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "../database/db_fixture.h"
#include "database/records.h"
#include "database/schema.h"
#include "database/system_tables.h"
#include "dictionary/companies.h"
#include "dictionary/dict_lists.h"
#include "dictionary/login.h"
#include "dictionary/module_config.h"
#include "dictionary/modules.h"
#include "dictionary/program_services.h"
#include "foundation/sys_params.h"
#include "dictionary/record_security.h"
#include "dictionary/users.h"
#include "foundation/basic_session.h"
#include "foundation/globals.h"
#include "foundation/scramble.h"

namespace zyl::test_services {

class Services_Db_Test : public test_db::Db_Test {
 protected:
  void SetUp() override {
    Reset();
    Db_Test::SetUp();
    if (IsSkipped()) return;
    create_system_tables();
    test_db::Forget_Table_Answers();
    ASSERT_EQ(Prepare_Data_Location(session_id()), 0);
    // The hooks the program installs at start-up, by the program's own installer.
    Install_Program_Services();

    auto& gl = Keep_Data_Module(std::make_unique<TDLLModule>("GL"));
    // Accounts in four levels 1-22-333-4444.
    gl.Add_Dict({.Id = "ACC",
                 .Obj_Name = {"الحساب", "Account"},
                 .Format = {.Separator = "-", .Levels = {1, 2, 3, 4}},
                 .Fld_Names = "GL_AC_ID"});
    gl.Add_Dict({.Id = "CC",
                 .Obj_Name = {"مركز التكلفة", "Cost center"},
                 .Format = {.Length = 10},
                 .Fld_Names = "CC_ID"});
    gl.Add_Dict(
        {.Id = "PRJ", .Obj_Name = {"مشروع", "Project"}, .Format = {.Length = 40}, .Fld_Names = "PRJ_ID"});
    gl.Add_Dict({.Id = "BR", .Obj_Name = {"فرع", "Branch"}, .Format = {.Length = 80}, .Fld_Names = "BR_ID"});
    gl.Add_Dict({.Id = "JVR",
                 .Obj_Name = {"قيد", "Journal voucher"},
                 .Status = T_Dict_Status::dtVoucher,
                 .Fld_Names = "JV_ID",
                 .Dict_Visible = '1'});
    ASSERT_EQ(register_module_data_modules("GL"), 0);
    comp_ = get_session_comp_id(session_id());
  }

  void TearDown() override {
    Db_Test::TearDown();
    Reset();
  }

  static void Reset() {
    Remove_Program_Services();
    Main_Sys_Params() = o_main_sys_params();
    Free_Kept_Data_Modules();
    Free_Module_Registries();
    Free_Registered_Dicts();
    Forget_Comp_Dict_Ids();
    Forget_Missing_Dicts();
    Clear_Dict_Start_Lists();
    Free_Companies_And_Modules();
    Configured_Modules().clear();
    Forget_Distr_Dicts();
    Forget_Dict_Security_Failures();
    O_Main_Data().User_Dict_Security.clear();
    O_Main_Data().User_Site_Show.clear();
    O_Main_Data().User_Site_Hide.clear();
    O_Main_Data().Date_Type = T_Date_Type::GREGORIAN;
    Current_User().Id("");
    Current_User().Local_User_Type = T_User_Type::utNORMAL_USER;
  }

  // A row of a logical table, written as the program writes rows (standard columns added).
  T_Result Add(std::string_view table, std::initializer_list<std::pair<const char*, std::string>> fields) {
    O_Flds row;
    for (const auto& [name, value] : fields) row.Add_Text_Fld(name, value);
    return Add_Rec(session_id(), "00", table, row);
  }

  O_Dict* Dict(const std::string& id) { return get_session_dict(session_id(), id); }

  std::string comp_;
};

// Users logging in on the prepared location: cheap password hashes, the ledger as the main module;
// afterwards the session's log-in, the admission of sessions and the current user's groups and module
// records are forgotten.
class Login_Db_Test : public Services_Db_Test {
 protected:
  static void SetUpTestSuite() { Set_Password_Hash_Limits(Min_Password_Hash_Limits()); }
  static void TearDownTestSuite() { Set_Password_Hash_Limits(Default_Password_Hash_Limits()); }

  void SetUp() override {
    Services_Db_Test::SetUp();
    if (IsSkipped()) return;
    O_Main_Data().main_module_id = "GL";
  }

  void TearDown() override {
    if (!IsSkipped()) forget_session_authentication(session_id());
    Set_Session_Admission({});
    Current_User().Security_Groups().clear_data();
    Current_User().Modules_Security().clear_data();
    Services_Db_Test::TearDown();
  }
};

}  // namespace zyl::test_services
