// The About box as System Tools opens it (by its form id): it shows the program's version in the
// box's language, keeps its inner panel 10 pixels inside the outer one when that one is resized, and
// its close button ends the box.

#include <gtest/gtest.h>

#include <string>

#include "admin/about_form.h"
#include "admin_fixture.h"
#include "forms/form_registry.h"
#include "foundation/error_log.h"
#include "platform/ui/buttons.h"
#include "platform/ui/component.h"
#include "platform/ui/control.h"
#include "platform/ui/misc_controls.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

class About_Form_Test : public test_admin::Admin_Module_Test {};

TEST_P(About_Form_Test, TheVersionInTheBoxsLanguageAndCloseEndsIt) {
  // The host keeps one script per form: it reports into these.
  std::string version;
  bool closed_by_button = false;
  host.on_form("ABOUT_FORM", [&](platform::Form& f) {
    auto& box = dynamic_cast<TABOUT_FORM&>(f);
    version = box.Ver_Label()->text();
    box.Outer_Panel()->set_bounds(0, 0, 300, 150);
    EXPECT_EQ(box.Inner_Panel()->left(), 10);
    EXPECT_EQ(box.Inner_Panel()->width(), 280);
    EXPECT_EQ(box.Inner_Panel()->height(), 130);
    box.Outer_Panel()->set_bounds(0, 0, box.client_width(), box.client_height());
    Png(box, box.Language() == T_Language::LATIN ? "about_en" : "about_ar");
    platform::simulate_click(*box.Close_Btn());
    closed_by_button = box.modal_result() == platform::mrOk;
    return platform::mrNone;
  });
  for (const T_Language language : {T_Language::LATIN, T_Language::ARABIC}) {
    const bool latin = language == T_Language::LATIN;
    version.clear();
    closed_by_button = false;
    auto* about = dynamic_cast<TABOUT_FORM*>(Create_Form_By_Id("ABOUT_FORM"));
    ASSERT_NE(about, nullptr);
    about->session_id(session_id());
    about->Language(language);
    platform::ComponentRef<TABOUT_FORM> alive(about);
    about->Show_Form(LOGIC_TRUE, LOGIC_TRUE);
    EXPECT_EQ(version, (latin ? "Release  : " : "نسخة رقم : ") + Version_Caption());
    EXPECT_TRUE(closed_by_button);
    // A closed box may have freed itself.
    if (alive) delete alive.get();
  }
  EXPECT_TRUE(host.unexpected.empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, About_Form_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::ZYL_TEST_FILE
