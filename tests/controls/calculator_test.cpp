// The calculator's arithmetic, its window through the scripted modal host, and F5 on the numeric edit.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <string>
#include <string_view>
#include <vector>

#include "controls/calculator.h"
#include "controls/num_edit.h"
#include "foundation/message_box.h"
#include "foundation/numbers.h"
#include "platform/ui/application.h"
#include "platform/ui/modal_host.h"
#include "platform/ui/simulated_input.h"
#include "tests/controls/form_double.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// Checks the calculator on two levels: plain key sequences go straight into the engine object,
// while the form tests drive a numeric edit on a test form. There F5 is handled synchronously, so
// the scripted handler has to be registered before the key is sent, and the edit can be read as
// soon as the key returns. Other tests set amounts in code or paste them, catching messages
// through a replaced message dialog, and check what the edit shows or refuses.
std::string Calculate(const std::u32string& keys) {
  O_Calculator c;
  c.Key(U'C');
  for (char32_t k : keys) c.Key(k);
  return c.Display();
}

TEST(Calculator, KeySequences) {
  // A repeated operator uses the shown number as its second operand, so 12++ gives 12+12=24. The
  // percent key divides and scales, 50/200*100=25. Division by zero shows 0. After = the result
  // stays open for typing: 2*3 gives 6, and a following 4 makes 64. Each underscore flips the
  // sign.
  const std::vector<std::pair<std::u32string, std::string>> cases = {
      {U"12+3=", " 15 "},   {U"50%200=", " 25 "}, {U"7/0=", " 0 "},   {U"12++", " 24 "},
      {U"5_", " -5 "},      {U"5__", " 5 "},      {U"1.5*2=", " 3 "}, {U"1..5", " 1.5 "},
      {U"123\b", " 12 "},   {U"9C", " 0 "},       {U".5", " 0.5 "},   {U"2*3=4", " 64 "},
      {U"10-12=", " -2 "},  {U"3+.5=", " 3.5 "},
  };
  for (const auto& [keys, shown] : cases) EXPECT_EQ(Calculate(keys), shown);
}

TEST(Calculator, EnterFinishesWithTheResultEscWithout) {
  O_Calculator c;
  for (char32_t k : std::u32string_view(U"4*5")) c.Key(k);
  // Enter closes the pending 4*5 itself, with no = pressed before. Both Enter and Esc answer true,
  // so the return value cannot tell them apart; ok_result does.
  EXPECT_TRUE(c.Key(13));
  EXPECT_EQ(c.ok_result, LOGIC_TRUE);
  EXPECT_DOUBLE_EQ(static_cast<double>(c.Result()), 20.0);
  O_Calculator d;
  d.Key(U'4');
  EXPECT_TRUE(d.Key(27));
  EXPECT_EQ(d.ok_result, LOGIC_FALSE);
}

class Calculator_Form_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Application::instance().set_modal_host(&host_);
    form_ = new testing::Test_Form(T_Form_Type::ftDE_Form);
    num_ = new O_Num_EDIT(form_);
    num_->set_name("AMOUNT");
    num_->ID("AMOUNT");
    num_->set_parent(form_);
    num_->set_bounds(10, 10, 200, 21);
    form_->Set_Language(T_Language::LATIN);
    form_->Start_Form();
  }
  // The form goes first, taking the edit it was given as owner. The host is a member of this
  // fixture while the application object outlives it, so the pointer must be cleared here.
  void TearDown() override {
    delete form_;
    platform::Application::instance().set_modal_host(nullptr);
  }
  // The key goes by reference and must come back as 0, meaning the edit consumed it. This is
  // expected on the read-only control too, although no window opens there.
  void Press_F5() {
    std::uint16_t key = platform::vk::f(5);
    num_->Edit().key_down(key, {});
    EXPECT_EQ(key, 0);
  }
  platform::ScriptedModalHost host_;
  testing::Test_Form* form_ = nullptr;
  O_Num_EDIT* num_ = nullptr;
};

TEST_F(Calculator_Form_Test, F5RunsTheCalculatorAndDoneGivesItsResult) {
  std::string shown;
  host_.on_form("TCalculator_Form", [&](platform::Form& f) {
    auto& calc = dynamic_cast<TCalculator_Form&>(f);
    EXPECT_EQ(calc.caption(), "Calculator");
    for (char32_t k : std::u32string_view(U"12+3=")) EXPECT_TRUE(calc.Press(k));
    // The display is copied while the window is still there; the assertions run after F5 has
    // returned.
    shown = calc.LCD->text();
    EXPECT_EQ(calc.Operator_lcd->text(), "");
    calc.BtnDone->click();
    // The handler itself answers mrNone; the 15 that reaches the edit comes from the click on
    // Done.
    return platform::mrNone;
  });
  Press_F5();
  EXPECT_EQ(shown, " 15 ");
  EXPECT_TRUE(host_.unexpected.empty());
  EXPECT_DOUBLE_EQ(static_cast<double>(num_->asValue()->AsNum()), 15.0);
  EXPECT_EQ(num_->Edit().text(), "15.00");
}

TEST_F(Calculator_Form_Test, EscLeavesTheEditUnchangedAndTypedKeysCount) {
  num_->AsNum(7);
  host_.on_form("TCalculator_Form", [&](platform::Form& f) {
    char32_t k = U'9';
    f.key_press(k);
    EXPECT_EQ(dynamic_cast<TCalculator_Form&>(f).LCD->text(), " 9 ");
    // The key is passed by reference, so it is assigned anew instead of relying on what the first
    // call left in it.
    k = 27;
    f.key_press(k);
    return platform::mrNone;
  });
  Press_F5();
  EXPECT_DOUBLE_EQ(static_cast<double>(num_->asValue()->AsNum()), 7.0);
  EXPECT_EQ(num_->Edit().text(), "7.00");
}

// An amount is held to what the box and the column take: a pasted number with more digits than the
// box's width, or past a double (which every engine stores), leaves the box as it was; an amount
// past a double that reaches the control otherwise is refused by its check, naming the field.
TEST_F(Calculator_Form_Test, AnAmountPastTheBoxOrADoubleIsRefusedNamingTheField) {
  num_->Caption().Assign("المبلغ", "Amount");
  num_->AsNum(7);
  // Returns the text after Ctrl+V, so a refused paste shows as the earlier 7.00. The refused cases
  // run in a row and each relies on the one before having left the box alone.
  const auto paste = [&](const std::string& text) {
    platform::Clipboard::set_as_text(text);
    std::uint16_t key = 'V';
    num_->Edit().key_down(key, platform::ShiftState(platform::Shift::ssCtrl));
    return num_->Edit().text();
  };
  for (const std::string& refused : {std::string(400, '9'), std::string("12345678901"), std::string("1e309")})
    EXPECT_EQ(paste(refused), "7.00") << refused;
  EXPECT_EQ(paste("1234567.5"), "1234567.50");

  std::vector<std::string> shown;
  Set_Message_Dialog([&](T_Language, const std::string& text, const std::string&, T_Msg_Dlg_Kind) {
    shown.push_back(text);
    return LOGIC_TRUE;
  });
  // The assignment in code does not pass through the paste check, so the amount gets as far as
  // DoValidate. The L suffix matters: as a plain double literal 1e309 would be out of range.
  num_->AsNum(1e309L);
  EXPECT_EQ(num_->DoValidate(), LOGIC_FALSE);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("Amount"), std::string::npos) << shown[0];
  num_->AsNum(12);
  EXPECT_EQ(num_->DoValidate(), LOGIC_TRUE);
  // The dialog lambda refers to the local list of messages, so it must not stay installed after
  // the test.
  Set_Message_Dialog(nullptr);
}

// A calculated or given amount wider than the amount column the box writes (20 digits, at the box's 2
// decimals 18 whole digits) is refused by the box's check naming the field, however it is spelt; the
// widest that fits is taken.
TEST_F(Calculator_Form_Test, AnAmountWiderThanItsColumnIsRefusedNamingTheField) {
  num_->Caption().Assign("المبلغ", "Amount");
  std::vector<std::string> shown;
  Set_Message_Dialog([&](T_Language, const std::string& text, const std::string&, T_Msg_Dlg_Kind) {
    shown.push_back(text);
    return LOGIC_TRUE;
  });
  // The last spelling has only 18 whole digits, but rounded to two decimals its .999 carries it to
  // 1000000000000000000.00, which has 19. The minus sign takes no digit: -1e18 fails for its 19
  // digits, while the 18-digit negative amount below passes.
  for (const char* spelling : {"1e308", "1e300", "1e100", "99999999999999999999", "-1e18", "999999999999999999.999"}) {
    SCOPED_TRACE(spelling);
    // Emptied for each spelling, so that the count of one proves a single message per refusal.
    shown.clear();
    num_->AsNum(Text2Num(spelling));
    EXPECT_EQ(num_->DoValidate(), LOGIC_FALSE);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("1108"), std::string::npos) << shown[0];
    EXPECT_NE(shown[0].find("Amount"), std::string::npos) << shown[0];
  }
  shown.clear();
  num_->AsNum(Text2Num("-999999999999999000"));
  EXPECT_EQ(num_->DoValidate(), LOGIC_TRUE);
  EXPECT_TRUE(shown.empty());
  Set_Message_Dialog(nullptr);
}

TEST_F(Calculator_Form_Test, AReadOnlyControlOpensNoCalculator) {
  num_->Ctrl_Mode(T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP);
  Press_F5();
  EXPECT_TRUE(host_.modal_forms.empty());
}

// The numeric edits on an Arabic form and the calculator, rendered for a look (not compared).
TEST_F(Calculator_Form_Test, RendersOnAnArabicForm) {
  const char* env = std::getenv("ZYL_TEST_OUTPUT");
  // An unset and an empty variable both fall back to the temporary folder.
  const std::string dir = env && *env ? env : (std::filesystem::temp_directory_path() / "zyl-test-output").string();
  std::filesystem::create_directories(dir);
  auto* qty = new O_Num_EDIT(form_);
  qty->ID("QTY");
  qty->set_parent(form_);
  qty->set_bounds(10, 40, 200, 21);
  qty->Decimals(0);
  num_->Thousand_Separators(true);
  for (O_Num_EDIT* c : {num_, qty}) c->Put_Caption_Width(80);
  num_->Caption().Assign("المبلغ", "Amount");
  qty->Caption().Assign("الكمية", "Quantity");
  form_->set_bounds(0, 0, 260, 100);
  form_->Set_Language(T_Language::ARABIC);
  num_->AsNum(1234567.5L);
  qty->AsNum(-42);
  EXPECT_EQ(num_->Edit().text(), "1,234,567.50");
  EXPECT_EQ(qty->Edit().text(), "-42");
  form_->show();
  platform::Bitmap shot;
  ASSERT_TRUE(platform::render_control(*form_, shot));
  EXPECT_TRUE(shot.save_to_file(dir + "/num_edit_arabic.png"));

  TCalculator_Form calc(nullptr);
  calc.Language(T_Language::ARABIC);
  // The sum is left without =, so the picture shows a calculation with its operator still pending.
  for (char32_t k : std::u32string_view(U"12+3")) calc.Press(k);
  calc.show();
  platform::Bitmap calc_shot;
  ASSERT_TRUE(platform::render_control(calc, calc_shot));
  EXPECT_TRUE(calc_shot.save_to_file(dir + "/calculator_arabic.png"));
}

TEST(Num_Edit, CalculatedControlParsesItsExpression) {
  O_Num_EDIT num(nullptr);
  num.Calc_Exp("Price*Qty");
  num.Set_Parse_Exp();
  EXPECT_EQ(num.Parse_Exp(), nullptr);  // not calculated
  num.Calculated(LOGIC_TRUE);
  num.Set_Parse_Exp();
  ASSERT_NE(num.Parse_Exp(), nullptr);
  EXPECT_EQ(num.Parse_Exp()->Operand_List(), (T_Strings{"PRICE", "QTY"}));
  // A lone field name is no expression to parse: the parser built for Price*Qty must be gone after
  // the next Set_Parse_Exp, not kept from before.
  num.Calc_Exp("PRICE");
  num.Set_Parse_Exp();
  EXPECT_EQ(num.Parse_Exp(), nullptr);
}

}  // namespace
}  // namespace zyl
