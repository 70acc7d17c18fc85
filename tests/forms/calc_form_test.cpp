// Calculated controls of a data-entry form: a change recomputes every control that depends on it,
// directly or through others, each once; a circle of expressions stops after one pass.

#include "controls/data_control.h"
#include "forms/data_form.h"
#include "forms_fixture.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

const T_Form_Decl& Calc_Decl() {
  static const T_Form_Decl decl{.Id = "ZT_CALC_FORM",
                                .LCaption = "Calc",
                                .Ctrls = {{.Id = "QTY", .Kind = T_Decl_Kind::dkNum, .Dict_Fld = "QTY"},
                                          {.Id = "PRICE", .Kind = T_Decl_Kind::dkNum, .Dict_Fld = "PRICE", .Col = 1},
                                          {.Id = "TOTAL", .Kind = T_Decl_Kind::dkNum, .Dict_Fld = "TOTAL", .Row = 1},
                                          {.Id = "TAX", .Kind = T_Decl_Kind::dkNum, .Dict_Fld = "TAX", .Row = 1, .Col = 1}}};
  return decl;
}

class Calc_Form : public O_Form {
 public:
  explicit Calc_Form(platform::Component* owner) : O_Form(owner) {
    Build_Form_Decl(*this, Calc_Decl(), 0);
    for (const auto& c : Calc_Decl().Ctrls) Num(c.Id)->Data_Type(T_Data_Type::IS_NUMBER);
  }
  O_Control* Num(std::string_view id) { return dynamic_cast<O_Control*>(Get_Control(id)); }
};

TEST_F(FormsTest, CalculatedControlsFollowTheirOperandsOnceEach) {
  auto* f = New_Form<Calc_Form>(&platform::Application::instance());
  f->Set_Ctrl_Expression("TOTAL", "QTY * PRICE");
  f->Set_Ctrl_Expression("TAX", "TOTAL - 1");
  f->Num("QTY")->AsNum(3);
  f->Num("PRICE")->AsNum(-999999);  // a real value, not "no value"
  EXPECT_EQ(f->Calc_Exp_Ctrl_Id("QTY"), 0);
  EXPECT_EQ(f->Num("TOTAL")->AsNum(), -2999997.0L);
  EXPECT_EQ(f->Num("TAX")->AsNum(), -2999998.0L);
  // A circle: PRICE now follows TAX; one change computes each control once and stops.
  f->Set_Ctrl_Expression("PRICE", "TAX + 1");
  f->Num("QTY")->AsNum(2);
  EXPECT_EQ(f->Calc_Exp_Ctrl_Id("QTY"), 0);
  EXPECT_EQ(f->Num("TAX")->AsNum(), -1999999.0L);
  EXPECT_EQ(f->Num("PRICE")->AsNum(), -1999998.0L);
  // TOTAL was computed once: the new PRICE did not start the circle again.
  EXPECT_EQ(f->Num("TOTAL")->AsNum(), -1999998.0L);
  // Nothing depends on an unknown id.
  EXPECT_EQ(f->Calc_Exp_Ctrl_Id("NOBODY"), -1);
}

}  // namespace
}  // namespace zyl::test
