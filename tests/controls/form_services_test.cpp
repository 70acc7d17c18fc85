#include "controls/form_services.h"

#include <gtest/gtest.h>

#include "platform/ui/application.h"
#include "platform/ui/misc_controls.h"
#include "tests/controls/form_double.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using testing::Test_Form;

// A control finds the services of the form that holds it, and the form kind decides which of the
// look-ups answer: a root form is no o_preForm; report and search forms are no O_Form, while the
// process and report criteria forms are built on one.
TEST(FormServices, LookupsFollowTheHoldingFormAndItsKind) {
  platform::Application::instance();
  struct Case {
    T_Form_Type type;
    bool pre_form;
    bool o_form;
  };
  const Case cases[] = {{T_Form_Type::ftAbs_Form, false, false},
                        {T_Form_Type::ftRO_Form, true, false},
                        {T_Form_Type::ftSearch_Form, true, false},
                        {T_Form_Type::ftO_Form, true, true},
                        {T_Form_Type::ftDE_Form, true, true},
                        {T_Form_Type::ftP_Form, true, true},
                        {T_Form_Type::ftRQ_Form, true, true}};
  for (const Case& c : cases) {
    auto* form = new Test_Form(c.type);
    auto* panel = new platform::CustomPanel(form);
    panel->set_parent(form);
    auto* inner = new platform::CustomPanel(form);
    inner->set_parent(panel);
    EXPECT_EQ(Get_Parent_Abs_Form(inner), form);
    EXPECT_EQ(Get_Control_Form(inner), form);
    EXPECT_EQ(Get_Control_Main_Form(inner), form);
    EXPECT_EQ(Get_Control_PreForm(inner) != nullptr, c.pre_form);
    EXPECT_EQ(Get_Control_O_Form(inner) != nullptr, c.o_form);
    delete form;
  }
}

TEST(FormServices, AControlOffAFormOrOnAPlainFormHasNoFormServices) {
  platform::Application::instance();
  auto* loose = new platform::CustomPanel(nullptr);
  EXPECT_EQ(Get_Parent_Abs_Form(loose), nullptr);
  EXPECT_EQ(Get_Control_PreForm(loose), nullptr);
  EXPECT_EQ(Get_Control_O_Form(loose), nullptr);
  delete loose;

  auto* plain = new platform::Form(nullptr);
  auto* on_plain = new platform::CustomPanel(plain);
  on_plain->set_parent(plain);
  EXPECT_EQ(Get_Control_Form(on_plain), plain);
  EXPECT_EQ(Get_Parent_Abs_Form(on_plain), nullptr);
  delete plain;
}

// A framework form shown inside another holds its own controls; its main form is the outer one
// when the form engine says so.
TEST(FormServices, ASubFormHoldsItsOwnControls) {
  platform::Application::instance();
  struct Sub_Form : Test_Form {
    O_Form_Services* outer = nullptr;
    O_Form_Services& Main_Form() override { return *outer; }
  };
  auto* outer = new Test_Form();
  auto* sub = new Sub_Form();
  sub->outer = outer;
  sub->set_parent(outer);
  auto* control = new platform::CustomPanel(sub);
  control->set_parent(sub);
  EXPECT_EQ(Get_Parent_Abs_Form(control), sub);
  EXPECT_EQ(Get_Control_Main_Form(control), outer);
  delete outer;
}

}  // namespace
}  // namespace zyl
