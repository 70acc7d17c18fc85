// A control reads the dictionary row of its code through a cache, and takes its hint from the row.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../database/db_fixture.h"
#include "controls/data_control.h"
#include "database/records.h"
#include "database/schema.h"
#include "database/system_tables.h"
#include "database/table_registry.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "platform/ui/application.h"
#include "tests/controls/account_table.h"
#include "tests/controls/form_double.h"
#include "tests/controls/test_controls.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using testing::Make_Control;
using testing::Test_Caption_Control;
using testing::Test_Form;

constexpr const char* kTable = testing::kAccountTable;

class Code_Row_Test : public test_db::Db_Test {
 protected:
  void SetUp() override {
    Db_Test::SetUp();
    if (IsSkipped()) return;
    testing::Prepare_Account_Table(session_id());
    if (HasFatalFailure()) return;

    platform::Application::instance();
    form_ = new Test_Form(T_Form_Type::ftDE_Form);
    form_->data = {"GL", "GL", session_id()};
    code_ = Make_Control(form_, form_, "ACC_ID", 10, 10);
    code_->Dict_ID("ZT_CTRL_ACC");
    code_->Fld_Name("ACC_ID");
    code_->Load_From_Dict();
    form_->Set_Language(T_Language::LATIN);
  }
  void TearDown() override {
    delete form_;
    Db_Test::TearDown();
    Free_Registered_Dicts();
  }
  Test_Form* form_ = nullptr;
  Test_Caption_Control* code_ = nullptr;
};

TEST_P(Code_Row_Test, TheRowOfTheSameCodeIsReadOnce) {
  ASSERT_NE(code_->Dictionary(), nullptr);
  code_->AsText("1-01-001-0001");
  O_Flds first;
  ASSERT_EQ(code_->get_ctrl_flds(first), 0);
  EXPECT_EQ(first.Name_AsText("LNAME"), "Cash");
  code_->Assign_Hint_from_Flds(&first);
  EXPECT_EQ(code_->Hint().LText(), "Cash");
  EXPECT_EQ(code_->hint(), "Cash");

  // The row is gone from the table, yet the same code answers from the cache: no second read.
  ASSERT_EQ(Delete_Recs_Where(session_id(), kTable, "ACC_ID = \"1-01-001-0001\""), 0);
  O_Flds second;
  EXPECT_EQ(code_->get_ctrl_flds(second), 0);
  EXPECT_EQ(second.Name_AsText("ANAME"), "نقدية");

  // Another code is read, and a failed read keeps the cached row.
  code_->AsText("2-10-004-0001");
  O_Flds missing;
  EXPECT_NE(code_->get_ctrl_flds(missing), 0);
  EXPECT_EQ(code_->ctrl_flds().Name_AsText("LNAME"), "Cash");

  code_->Assign_Hint_from_Flds(nullptr);
  EXPECT_EQ(code_->Hint().LText(), "");
}

INSTANTIATE_TEST_SUITE_P(Engines, Code_Row_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
