// The set-up check list: on the test ledger (JV types, periods and parameters set, no codes yet) the
// JV types, periods and parameters steps are done and the chart is not until an account exists; every
// one of the eight steps opens its definition form (three of the steps' old ids named no form). On
// every engine.

#include <string>
#include <typeinfo>

#include "gl_form_fixture.h"
#include "ledger/check_list_form.h"
#include "ledger/gl_ac_form.h"
#include "ledger/gl_code_forms.h"
#include "ledger/gl_jvr_type_form.h"
#include "ledger/gl_params_form.h"
#include "ledger/gl_periods_form.h"
#include "platform/ui/buttons.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

class Check_List_Test : public GL_Form_Test {};

TEST_P(Check_List_Test, StepsShowTheirStateAndEachOpensItsForm) {
  auto* f = Open<TP_GL_CHECK_LIST>("CHECK_LIST");
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(f->Step_Done(0));  // no account
  EXPECT_FALSE(f->Step_Done(3));  // no currency
  EXPECT_TRUE(f->Step_Done(4));   // JV types
  EXPECT_TRUE(f->Step_Done(6));   // periods
  EXPECT_TRUE(f->Step_Done(7));   // parameters
  Add_Account("1-01-001-0001", "0");
  f->Check_Steps();
  EXPECT_TRUE(f->Step_Done(0));

  const auto opens = [&](int step, auto* expected) {
    using T = std::remove_pointer_t<decltype(expected)>;
    const std::size_t before = platform::Application::instance().forms().size();
    f->Step_Button(step).click();
    platform::Application::instance().process_messages();
    bool found = false;
    for (platform::Form* form : platform::Application::instance().forms()) found = found || dynamic_cast<T*>(form);
    EXPECT_TRUE(found) << "step " << step;
    EXPECT_GT(platform::Application::instance().forms().size(), before) << "step " << step;
  };
  opens(0, static_cast<TB_GL_AC*>(nullptr));
  opens(1, static_cast<TB_GL_CC*>(nullptr));
  opens(2, static_cast<TB_GL_PRJ*>(nullptr));
  opens(3, static_cast<TB_GL_CURR*>(nullptr));
  opens(4, static_cast<TB_GL_JVR_TYPE*>(nullptr));
  opens(5, static_cast<TB_GL_ID*>(nullptr));
  opens(6, static_cast<TGL_Periods*>(nullptr));
  opens(7, static_cast<TP_GL_Params*>(nullptr));
}

TEST_P(Check_List_Test, TheFormInBothLanguages) {
  auto* f = Open<TP_GL_CHECK_LIST>("CHECK_LIST");
  ASSERT_NE(f, nullptr);
  const std::string engine = maria() ? "maria" : "sqlite";
  Png(*f, "CHECK_LIST_" + engine);
  f->Language(T_Language::ARABIC);
  EXPECT_EQ(f->Step_Button(0).text(), "تعريف دليل الحســابات");
  Png(*f, "CHECK_LIST_arabic_" + engine);
}

INSTANTIATE_TEST_SUITE_P(Engines, Check_List_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger::ZYL_TEST_FILE
