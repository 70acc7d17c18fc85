// Calculated number columns: the form's setup parses each expression, tells the form which
// columns a calculated column reads, and the column computes its value from the row.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "grids/column_kinds.h"
#include "grids/data_grid.h"
#include "jv_grid_fixture.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using Data_Jv = testing_grids::Basic_Jv_Grid<O_Grid>;

class Calc_Host : public testing_grids::Recording_Host {
 public:
  void Add_Calc_Operand_List(std::string_view col_id, const T_Strings& operands) override {
    registered[std::string(col_id)] = operands;
  }
  std::map<std::string, T_Strings> registered;
};

TEST(GridCalculatedColumns, TheSetupParsesExpressionsAndTellsTheFormTheirOperands) {
  Data_Jv jv;
  Calc_Host host;
  jv.grid->Host = &host;
  auto* net = static_cast<O_Num_Column*>(jv.grid->Add_column("NET", T_Control_Type::IS_NUM_EDIT));
  net->Order(6);
  net->Calc_Exp = "(debit-credit)";
  auto* broken = static_cast<O_Num_Column*>(jv.grid->Add_column("BROKEN", T_Control_Type::IS_NUM_EDIT));
  broken->Order(7);
  broken->Calc_Exp = "debit*";
  jv.Fill(1, "1101", 10, 2.5, "");

  jv.grid->Adjust_Main_Columns();
  ASSERT_NE(net->Parse_Exp(), nullptr);
  EXPECT_EQ(host.registered["NET"], (T_Strings{"DEBIT", "CREDIT"}));
  EXPECT_EQ(net->Calc_Value(1), 7.5L);
  EXPECT_EQ(broken->Parse_Exp(), nullptr);
  EXPECT_FALSE(broken->Parse_Error.empty());
  EXPECT_EQ(host.registered.count("BROKEN"), 0u) << "a malformed expression reads nothing";
  EXPECT_EQ(host.registered.count("DEBIT"), 0u) << "a plain number column is no calculated one";
  jv.grid->Host = &jv.host;
}

}  // namespace
}  // namespace zyl
