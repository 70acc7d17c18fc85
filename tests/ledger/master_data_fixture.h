#pragma once

// A prepared data location on every engine with the GL module started as the program starts it:
// the ledger's tables created, its dictionaries, messages and code-usage list registered. Helpers
// write raw rows and read them back.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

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
    test_db::Forget_Table_Answers();
    ASSERT_EQ(Prepare_Data_Location(session_id()), 0);
  }

  void TearDown() override {
    Db_Test::TearDown();
    Reset();
  }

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
