#pragma once

// A prepared data location on every engine with the GL module started as the program starts it:
// the ledger's tables created, its dictionaries, messages and code-usage list registered. Helpers
// write raw rows and read them back.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "../database/db_fixture.h"
#include "database/param_table.h"
#include "database/records.h"
#include "database/schema.h"
#include "database/system_tables.h"
#include "database/table_registry.h"
#include "dictionary/business_object.h"
#include "dictionary/dict_lists.h"
#include "dictionary/modules.h"
#include "foundation/basic_session.h"
#include "ledger/gl_system.h"

namespace zyl::test_master_data {

class Master_Data_Test : public test_db::Db_Test {
 protected:
  void SetUp() override {
    Reset();
    Db_Test::SetUp();
    if (IsSkipped()) return;
    create_system_tables();
    Install_Dict_Lists();
    ASSERT_EQ(Start_GL_Module(), 0);
    Declare_Voucher_Tables();
    test_db::Forget_Table_Answers();
    ASSERT_EQ(Prepare_Data_Location(session_id()), 0);
  }

  void TearDown() override {
    Db_Test::TearDown();
    voucher_tables_.clear();
    Reset();
  }

  // The voucher header and line tables, with the columns the master-data routines read, declared
  // for these tests only when the ledger's table list does not have them.
  void Declare_Voucher_Tables() {
    struct Def {
      const char* name;
      const char* id;
      T_Strings columns;
    };
    const T_Strings common = {"JVR_TYPE;C;20", "TRANS_NO;C;20", "TRANS_DATE;D;10", "PERIOD;C;3", "VOID;C;1",
                              "POSTED;C;1"};
    T_Strings lines = common;
    for (const char* column : {"COUNTER;C;10", "GL_AC_ID;C;50", "CC_ID;C;50", "PRJ_ID;C;50", "ID_ID;C;50",
                               "CURR_ID;C;20", "DOC_TYPE;C;50", "DEBIT;N;20", "CREDIT;N;20", "CUR_DEBIT;N;20",
                               "CUR_CREDIT;N;20"})
      lines.push_back(column);
    for (const Def& def : {Def{"JVR_HEADER_TBL", "7B", common}, Def{"TRANSACTION_TBL", "7C", lines}}) {
      if (Registered_Table_By_Name(def.name) != nullptr) continue;
      Register_Table_Schema(def.name, def.columns);
      auto table = std::make_unique<O_Table_Info>();
      table->Name(def.name);
      table->Module_Id("GL");
      table->Table_Id(def.id);
      table->DB_Type(T_DB_TYPE::DATA_DB_TYPE);
      voucher_tables_.push_back(std::move(table));
    }
  }
  std::vector<std::unique_ptr<O_Table_Info>> voucher_tables_;

  static void Reset() {
    Stop_GL_Module();
    Free_Kept_Data_Modules();
    Free_Module_Registries();
    Free_Registered_Dicts();
    Forget_Comp_Dict_Ids();
    Forget_Missing_Dicts();
  }

  // A row of a logical table, written as the program writes rows (standard columns added).
  T_Result Add(std::string_view table, std::initializer_list<std::pair<const char*, std::string>> fields) {
    O_Flds row;
    for (const auto& [name, value] : fields) row.Add_Text_Fld(name, value);
    return Add_Rec(session_id(), "GL", table, row);
  }

  // One column of the row of a logical table whose key column holds the value; "<none>" without a row.
  std::string Column(std::string_view table, const char* key, const std::string& value, const char* column) {
    O_Flds key_flds;
    key_flds.Add_Text_Fld(key, value);
    O_Flds row;
    if (Read_Rec(session_id(), table, &key_flds, "", &row) != 0) return "<none>";
    const O_Fld* fld = row.Fld_Is_Exist(column);
    return fld != nullptr ? Trim_Text(fld->AsText()) : "<no column>";
  }

  long long Count(std::string_view table, const std::string& condition = "") {
    return Table_Rec_Count(session_id(), Registered_Table_By_Name(table), condition);
  }

  void Set_GL_Param(const char* id, const char* value) {
    ASSERT_EQ(Save_Comp_Param_Value(session_id(), "GL", id, value), 0);
  }

  template <typename T>
  std::unique_ptr<T> New() {
    return O_Abs_Class::create_session_class<T>(nullptr, session_id());
  }

  // Loads the code (in its format's full form) when it exists, sets the values and saves; the save's
  // code.
  template <typename T>
  T_Result Save(const std::string& code, std::initializer_list<std::pair<const char*, std::string>> values) {
    auto object = New<T>();
    object->Code(object->ID_Prop->Format().Adjust_Format_Text(code));
    object->Disk2Class_By_Key();
    for (const auto& [name, value] : values) object->Get_Prop(name)->AsText(value);
    return object->Save2Disk();
  }
  // Loads and deletes the code; -1 when it does not exist.
  template <typename T>
  T_Result Delete(const std::string& code) {
    auto object = New<T>();
    object->Code(code);
    if (object->Disk2Class_By_Key() != LOGIC_TRUE) return -1;
    return object->Del_From_Disk();
  }
};

}  // namespace zyl::test_master_data
