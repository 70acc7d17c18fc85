// Calculated controls of a data-entry form: a change recomputes every control that depends on it,
// directly or through others, each once; a circle of expressions stops after one pass.

#include "controls/data_control.h"
#include "controls/num_edit.h"
#include "forms/data_form.h"
#include "forms_fixture.h"
#include "platform/ui/edits.h"
#include "platform/ui/simulated_input.h"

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

// The user types the quantity, the price and a fee (a numeric edit of the controls layer beside the
// form's declared number boxes): the totals follow each keystroke's value, also after leaving a box.
TEST_F(FormsTest, TypingIntoAnOperandRecomputesTheControlsCalculatedFromIt) {
  auto* f = New_Form<Calc_Form>(&platform::Application::instance());
  auto* fee = new O_Num_EDIT(f);
  fee->set_name("FEE");
  fee->ID("FEE");
  fee->set_parent(f);
  fee->set_bounds(8, 120, 200, 22);
  if (f->Get_Control("FEE") == nullptr) f->Form_Controls().Add_Control(fee);
  f->Set_Ctrl_Expression("TOTAL", "QTY * PRICE + FEE");
  f->Set_Ctrl_Expression("TAX", "TOTAL - 1");
  f->show();
  platform::Application::instance().process_messages();
  const auto type_into = [&](O_Control* c, const std::string& text) {
    ASSERT_TRUE(f->focus_control(c->Edit_Ctrl(), true));
    if (auto* edit = dynamic_cast<platform::Edit*>(c->Edit_Ctrl())) edit->select_all();
    platform::simulate_typing(*f, text);
  };
  type_into(fee, "0");
  type_into(f->Num("QTY"), "4");
  type_into(f->Num("PRICE"), "25");
  EXPECT_EQ(f->Num("TOTAL")->AsNum(), 100.0L);
  EXPECT_EQ(f->Num("TAX")->AsNum(), 99.0L);
  platform::simulate_key(*f, platform::vk::kTab);
  platform::Application::instance().process_messages();
  type_into(f->Num("QTY"), "3");
  EXPECT_EQ(f->Num("TOTAL")->AsNum(), 75.0L);
  type_into(fee, "5");
  EXPECT_EQ(f->Num("TOTAL")->AsNum(), 80.0L);
  EXPECT_EQ(f->Num("TAX")->AsNum(), 79.0L);
}

// A declared number box takes what makes a number and nothing else: letters typed are refused
// (a code typed into it never reads as a silent zero), Arabic-Indic and Persian digits and the Arabic
// decimal point become their ASCII forms, the sign stays; a pasted text keeps only its number characters.
TEST_F(FormsTest, ADeclaredNumberBoxTakesOnlyNumberCharacters) {
  auto* f = New_Form<Calc_Form>(&platform::Application::instance());
  f->show();
  platform::Application::instance().process_messages();
  O_Control* qty = f->Num("QTY");
  qty->Decimals(2);  // the value keeps the fractions typed
  auto* edit = dynamic_cast<platform::Edit*>(qty->Edit_Ctrl());
  ASSERT_NE(edit, nullptr);
  const auto type_into = [&](const std::string& text) {
    ASSERT_TRUE(f->focus_control(edit, true));
    edit->select_all();
    platform::simulate_typing(*f, text);
  };
  const struct {
    const char* typed;
    const char* shown;
    long double value;
  } cases[] = {
      {"CC3", "3", 3},        {"1a2b", "12", 12},       {"\u0663\u0664", "34", 34}, {"\u06F5", "5", 5},
      {"2\u066B5", "2.5", 2.5L}, {"7.25", "7.25", 7.25L}, {"-4", "-4", -4},          {"x7", "7", 7},
  };
  for (const auto& c : cases) {
    type_into(c.typed);
    EXPECT_EQ(edit->text(), c.shown) << c.typed;
    EXPECT_EQ(qty->AsNum(), c.value) << c.typed;
  }
  // Backspace still edits the box.
  type_into("45");
  platform::simulate_key(*f, platform::vk::kBack);
  EXPECT_EQ(edit->text(), "4");
  // A pasted code keeps its digits only.
  platform::Clipboard::set_as_text("AB-12.5CD");
  edit->select_all();
  edit->paste_from_clipboard();
  EXPECT_EQ(edit->text(), "-12.5");
  EXPECT_EQ(qty->AsNum(), -12.5L);
}

}  // namespace
}  // namespace zyl::test
