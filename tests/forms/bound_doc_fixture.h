#pragma once

// The test document form whose lines are a data-bound grid on a table of their own, and the test
// class that prepares that table on the test's engine.

#include <memory>
#include <string>

#include "data_form_fixture.h"
#include "forms/grid_lines.h"
#include "grids/data_grid.h"

namespace zyl::test {

inline constexpr const char* kGLines = "ZT_DOC_GLINES";

struct Grid_Lines_Table {
  O_Comp_Info comp;
  std::unique_ptr<O_Table_Info> table;
  Grid_Lines_Table() {
    table = test_db::Test_Sys_Table(kGLines, "ZDG", comp);
    Register_Table_Schema(kGLines, {"DOC_NO;C;20", "LINE_NO;C;4", "ACC_ID;C;20", "AMOUNT;N;20", "NOTE;C;50", "ANAME;C;100"}, {{"S_SERIAL"}});
  }
};

inline Grid_Lines_Table& GTable() {
  static Grid_Lines_Table t;
  return t;
}

// The test document form whose lines are a data-bound grid on its own table.
class Bound_Doc_Form : public Doc_Form {
 public:
  // register_lines false: the grid is left for the form to find among its controls.
  Bound_Doc_Form(platform::Component* owner, std::string_view sid, bool register_lines = true)
      : Doc_Form(owner, sid, false) {
    // The plain grid's columns (owned by the form too) hold the plain ids: these take their own.
    bound = new O_Grid(this);
    bound->set_name("BOUND_LINES");
    bound->set_parent(this);
    bound->set_bounds(grid->left(), grid->top(), grid->width(), grid->height());
    bound->Table_Info(GTable().table.get());
    bound->Append = '1';
    counter = bound->Add_column("B_COUNTER", T_Control_Type::IS_COUNTER_COLUMN);
    counter->F_Saved2Disk = true;
    counter->Fld_Name("LINE_NO");
    account = bound->Add_column("B_ACC_ID", T_Control_Type::IS_TEXT_EDIT);
    account->Order(1);
    account->F_Saved2Disk = true;
    account->Fld_Name("ACC_ID");
    amount = bound->Add_column("B_AMOUNT", T_Control_Type::IS_NUM_EDIT);
    amount->Order(2);
    amount->Decimals(2);
    amount->F_Saved2Disk = true;
    amount->Fld_Name("AMOUNT");
    bound->Language(T_Language::LATIN);
    for (O_Column* c : {counter, account, amount}) {
      c->session_id_external(sid);
      c->Single_Value('1');
      c->Language(T_Language::LATIN);
    }
    bound->Row_Key_Col_Id = "B_ACC_ID";
    bound->Adjust_Grid();
    bound->Init_Data();
    if (!register_lines) return;
    grid_lines = std::make_unique<O_Grid_Lines>(*bound);
    Add_Form_Lines(grid_lines.get());
  }
  void Add(const std::string& acc, long double value) {
    int row = bound->Row_Count();
    if (row == 0 || bound->Empty_Row(row) != '1') row = bound->Add_Empty_Row();
    account->Set_AsText(row, acc);
    amount->Set_AsNum(row, value);
  }
  O_Grid* bound;
  O_Column *counter, *account, *amount;
  std::unique_ptr<O_Grid_Lines> grid_lines;
};

class Grid_Lines_Test : public Data_Form_Test {
 protected:
  void SetUp() override {
    Data_Form_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    test_db::Forget_Table_Answers();
    Grid_Lines_Table& t = GTable();
    ASSERT_EQ(Prepare_Table(session_id(), *t.table, *Get_Table_Schema(kGLines)), 0);
  }
  Bound_Doc_Form* New_Bound_Form() {
    return Open_Form(new Bound_Doc_Form(&platform::Application::instance(), session_id()));
  }
};

}  // namespace zyl::test
