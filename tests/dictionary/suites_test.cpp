// The suites registry: suites by id, their modules and sub-modules, the suite of a module, names taken
// from the registered modules, and a suite that leaves the process-wide list when it is freed.

#include <gtest/gtest.h>

#include <string>

#include "dictionary/companies.h"
#include "dictionary/suites.h"
#include "foundation/globals.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

class Suites_Test : public ::testing::Test {
 protected:
  void TearDown() override {
    Free_Suites();
    Free_Companies_And_Modules();
  }
};

TEST_F(Suites_Test, SuiteOfAModuleIsFoundByItsStoredUpperCaseId) {
  std::string id = "unset";
  Suite_List().Get_Suite_ID_By_Module("GL", id);
  EXPECT_EQ(id, "");  // an empty registry

  O_Suite* finance = Suite_List().Add_Suite_with_modules("FIN", "المالية", "gl;AR", "Finance");
  ASSERT_NE(finance, nullptr);
  EXPECT_EQ(Suite_List().count(), 1);
  EXPECT_EQ(Suite_List().Add_Suite("FIN", "x", "y"), finance);  // the same suite, names kept
  EXPECT_EQ(finance->Suite_LName, "Finance");

  finance->Add_Suite_Modules("GL;gl;AP");
  T_Strings modules;
  finance->Modules_List().fill_module_list(modules);
  EXPECT_EQ(modules, (T_Strings{"GL", "AR", "AP"}));
  EXPECT_GE(Index_Of_Text("AP", Suite_Modules()), 0);

  Suite_List().Get_Suite_ID_By_Module("AP", id);
  EXPECT_EQ(id, "FIN");
  Suite_List().Get_Suite_ID_By_Module("gl", id);
  EXPECT_EQ(id, "");  // look-ups compare exactly
  EXPECT_EQ(Suite_List().Get_Suite("fin"), nullptr);
  Suite_List().Add_Module("NONE", "HR", "Payroll", "الرواتب");
  Suite_List().Get_Suite_ID_By_Module("HR", id);
  EXPECT_EQ(id, "");
}

TEST_F(Suites_Test, SubModulesAndNamesReplacedOnlyByNonEmptyNames) {
  O_Suite* suite = Suite_List().Add_Suite("S1", "أ", "A");
  suite->Modules_List().Add_sub_Module("gl", "", "ignored", "ignored");
  EXPECT_EQ(suite->Modules_List().count(), 0);  // an empty sub-module adds nothing
  suite->Modules_List().Add_sub_Module("gl", "bud", "Budgets", "الموازنات");
  o_suite_module* gl = suite->Modules_List().Get_Suite_module("GL");
  ASSERT_NE(gl, nullptr);
  o_suite_sub_module* budgets = gl->Sub_Modules.Get_Suite_sub_module("BUD");
  ASSERT_NE(budgets, nullptr);
  EXPECT_EQ(budgets->AName, "الموازنات");
  EXPECT_EQ(budgets->LName, "Budgets");
  gl->Sub_Modules.Add_Suite_sub_module("BUD", "", "Budget");
  EXPECT_EQ(budgets->AName, "الموازنات");
  EXPECT_EQ(budgets->LName, "Budget");
  EXPECT_EQ(gl->Sub_Modules.count(), 1);
}

TEST_F(Suites_Test, ModulesWithoutNamesTakeTheRegisteredModulesNames) {
  auto* module = new O_Module("", "GL");
  module->Module_Name().AText("الأستاذ العام");
  module->Module_Name().LText("General Ledger");
  init_modules_list().Add(module);

  O_Suite* suite = Suite_List().Add_Suite_with_modules("FIN", "", "GL", "");
  suite->Add_Suite_Module("AR", "", "Receivables");
  Suite_List().set_modules_names();
  const o_suite_module* gl = suite->Modules_List().Get_Suite_module("GL");
  ASSERT_NE(gl, nullptr);
  EXPECT_EQ(gl->AName, "الأستاذ العام");
  EXPECT_EQ(gl->LName, "General Ledger");
  EXPECT_EQ(suite->Modules_List().Get_Suite_module("AR")->LName, "Receivables");
}

TEST_F(Suites_Test, AFreedSuiteLeavesTheList) {
  O_Suite* first = Suite_List().Add_Suite("S1", "", "");
  Suite_List().Add_Suite("S2", "", "");
  ASSERT_EQ(Suite_List().count(), 2);
  delete first;
  EXPECT_EQ(Suite_List().count(), 1);
  EXPECT_EQ(Suite_List().Get_Suite("S1"), nullptr);
  EXPECT_NE(Suite_List().Get_Suite("S2"), nullptr);

  // Another list refers to the suites it adds; the process-wide list owns them.
  O_Suite_List other;
  O_Suite* s3 = other.Add_Suite("S3", "", "");
  EXPECT_EQ(other.count(), 1);
  EXPECT_EQ(Suite_List().Get_Suite("S3"), s3);
  delete s3;  // leaves the process-wide list; the other list is the caller's to tidy
  other.clear();
}

}  // namespace
}  // namespace zyl
