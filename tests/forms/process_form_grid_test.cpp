// A process form's grid without a grid host reaches its form like a data form's: a typed code is
// checked against its dictionary and the code's row fills the row's related cells, and a change in a
// column recomputes the form's controls calculated from it.

#include <algorithm>

#include "data_form_fixture.h"
#include "forms/process_form.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

const T_Form_Decl& Run_Decl() {
  static const T_Form_Decl decl{
      .Id = "ZT_RUN_FORM",
      .LCaption = "Run",
      .Ctrls = {{.Id = "TOTAL", .Kind = T_Decl_Kind::dkNum, .ACaption = "المجموع", .LCaption = "Total"}}};
  return decl;
}

class Run_Form : public O_PForm {
 public:
  Run_Form(platform::Component* owner, std::string_view sid) : O_PForm(owner) {
    form_data().session_id = std::string(sid);
    form_data().owner_module_id = "GL";
    const T_Form_Layout layout = Build_Form_Decl(*this, Run_Decl(), O_Custom_Bar::kHeight);
    dynamic_cast<O_Control*>(Get_Control("TOTAL"))->Data_Type(T_Data_Type::IS_NUMBER);
    grid = new Lines_Grid(this);
    grid->set_name("RUN_LINES");
    grid->set_parent(this);
    const int width = std::max(600, client_width());
    grid->set_bounds(8, layout.Client_Height, width - 16, 150);
    grid->Language(T_Language::LATIN);
    account = grid->Add_column("ACC_ID", T_Control_Type::IS_EDIT);
    account->Order(1);
    account->Col_Width(140);
    amount = grid->Add_column("AMOUNT", T_Control_Type::IS_NUM_EDIT);
    amount->Order(2);
    amount->Decimals(2);
    amount->Col_Width(140);
    name = grid->Add_column("ACC_NAME", T_Control_Type::IS_EDIT);
    name->Order(3);
    name->Col_Width(200);
    name->Master_Ctrl_ID("ACC_ID");
    name->Master_FldName_Arab("ANAME");
    for (O_Column* c : {account, amount, name}) {
      c->session_id_external(sid);
      c->Single_Value('1');
      c->Language(T_Language::LATIN);
    }
    grid->Adjust_Grid();
    grid->Height_In_Rows(5);
    grid->Init_Data();
    set_client_size(width, layout.Client_Height + 160);
  }
  O_Control* Total() { return dynamic_cast<O_Control*>(Get_Control("TOTAL")); }
  Lines_Grid* grid;
  O_Column *account, *amount, *name;
};

class Process_Form_Grid_Test : public Data_Form_Test {};

TEST_P(Process_Form_Grid_Test, AProcessFormsGridChecksItsCodesAndFeedsItsCalculatedControls) {
  auto* f = Open_Form(new Run_Form(&platform::Application::instance(), session_id()));
  ASSERT_EQ(f->grid->Host, nullptr);
  f->account->Dict_ID("ZT_DACC");
  f->account->Load_From_Dict();
  f->account->F_Validate_Foreign = LOGIC_TRUE;
  f->Set_Ctrl_Expression("TOTAL", "AMOUNT * 2");
  // A cell as the user leaves it: its text, then the cell's check.
  const auto enter = [&](O_Column* column, const char* text) {
    column->Set_AsText(1, text);
    return column->Validate_Cell(1);
  };

  // An account not in the chart is refused, with a message.
  EXPECT_EQ(enter(f->account, "9999"), LOGIC_FALSE);
  EXPECT_FALSE(shown.empty()) << "an account not in the chart is refused";
  EXPECT_TRUE(Trim_Text(f->name->Get_AsText(1)).empty());
  shown.clear();

  // A known one passes and its name fills the row.
  EXPECT_EQ(enter(f->account, "1002"), LOGIC_TRUE);
  EXPECT_TRUE(shown.empty()) << shown.front();
  EXPECT_EQ(f->name->Get_AsText(1), "Account 1002");

  // The amount entered into the row recomputes the total calculated from its column.
  EXPECT_EQ(enter(f->amount, "25"), LOGIC_TRUE);
  EXPECT_EQ(f->Total()->AsNum(), 50.0L);
}

INSTANTIATE_TEST_SUITE_P(Engines, Process_Form_Grid_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test
