// The page control: captions and hints in two languages, the mirrored place, page keys, a page
// change refused by the focused control's validation, and disabling or hiding the pages' controls.

#include <gtest/gtest.h>

#include <string>

#include "controls/page_control.h"
#include "controls/pictures.h"
#include "platform/ui/graphics.h"
#include "platform/ui/application.h"
#include "platform/ui/keys.h"
#include "tests/controls/form_double.h"
#include "tests/controls/test_controls.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using platform::TabSheet;
using testing::Make_Control;
using testing::Test_Caption_Control;
using testing::Test_Form;

// Drives a page control with two pages on a 600 by 400 form, through its own calls and through key
// codes, and checks the pages and the controls on them. The fixture gives the pages Arabic and
// Latin texts, puts one data control on each and starts the form in Arabic, so the tests begin
// from the Arabic side. The pages share the page control's caption and hint lists, while the mode
// and validation tests work through the data controls.
class Page_Control_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Application::instance();
    form_ = new Test_Form(T_Form_Type::ftDE_Form);
    form_->set_client_size(600, 400);
    pages_ = new O_PageControl(form_);
    pages_->set_parent(form_);
    pages_->set_bounds(20, 10, 400, 300);
    first_ = Add_Page("ACCOUNTS");
    second_ = Add_Page("TOTALS");
    pages_->DualCaptions({"الحسابات", "الإجماليات"});
    pages_->LatinCaptions({"Accounts", "Totals"});
    // This hint is set on the page itself and serves as the Arabic one; DualHints holds the hints
    // for the other language until they are exchanged.
    first_->set_hint("تلميح 1");
    pages_->DualHints({"Hint one", "Hint two"});
    code_ = Make_Control(form_, first_, "CODE", 10, 10);
    total_ = Make_Control(form_, second_, "TOTAL", 10, 10);
    form_->Set_Language(T_Language::ARABIC);
    form_->Start_Form();
  }
  TabSheet* Add_Page(const char* name) {
    auto* page = new TabSheet(form_);
    page->set_name(name);
    page->set_page_control(pages_);
    return page;
  }
  void TearDown() override { delete form_; }
  Test_Form* form_ = nullptr;
  O_PageControl* pages_ = nullptr;
  TabSheet *first_ = nullptr, *second_ = nullptr;
  Test_Caption_Control *code_ = nullptr, *total_ = nullptr;
};

TEST_F(Page_Control_Test, ANewPageGetsNumberedCaptionsInBothLanguages) {
  // The new page has index 2 and its default texts carry the number 3, counted from one. Index 3
  // lies past the end and yields an empty text.
  Add_Page("THIRD");
  EXPECT_EQ(pages_->DualCaptions().size(), 3u);
  EXPECT_EQ(pages_->DualCaptions()[2], "عنوان عربي3");
  EXPECT_EQ(pages_->LatinCaptions()[2], "TabSheet3");
  EXPECT_EQ(pages_->DualHints()[2], "Hint3");
  EXPECT_EQ(pages_->Get_Captions(3, T_Language::LATIN), "");
  EXPECT_EQ(pages_->Get_Captions(1, T_Language::LATIN), "Totals");
}

TEST_F(Page_Control_Test, SwitchingTheLanguageShowsTheCaptionsExchangesTheHintsAndMirrors) {
  EXPECT_EQ(first_->text(), "الحسابات");
  const int left = pages_->left();
  pages_->Language(T_Language::LATIN);
  EXPECT_EQ(first_->text(), "Accounts");
  EXPECT_EQ(second_->text(), "Totals");
  EXPECT_EQ(first_->hint(), "Hint one");
  EXPECT_EQ(pages_->Get_Hints(0, T_Language::ARABIC), "تلميح 1");
  // The mirrored left is the form's width less the old left and the control's width: a left of 20
  // gives 600 - 20 - 400 = 180, and 180 gives 20 again.
  EXPECT_EQ(pages_->left(), form_->client_width() - left - pages_->width());
  pages_->Language(T_Language::ARABIC);
  EXPECT_EQ(first_->text(), "الحسابات");
  EXPECT_EQ(first_->hint(), "تلميح 1");
  EXPECT_EQ(pages_->left(), left);
  // Arabic is the language being shown, so the new caption must reach the page at once and not
  // wait for a language switch.
  pages_->Set_Captions(1, T_Language::ARABIC, "المجاميع");
  EXPECT_EQ(second_->text(), "المجاميع");
}

TEST_F(Page_Control_Test, PageKeysMoveAndWrap) {
  pages_->set_active_page(second_);
  std::uint16_t key = platform::vk::kNext;
  EXPECT_TRUE(pages_->Handle_This_Key(key, {}));
  // A handled key is set to 0 so that nothing further acts on it, which is why key is assigned
  // anew below.
  EXPECT_EQ(key, 0);
  EXPECT_EQ(pages_->active_page(), first_);  // wraps to the first shown page
  key = platform::vk::kPrior;
  EXPECT_FALSE(pages_->Handle_This_Key(key, platform::Shift::ssCtrl));  // left to the platform
  key = platform::vk::kRight;
  pages_->key_down(key, {});
  EXPECT_EQ(pages_->active_page(), second_);
}

TEST_F(Page_Control_Test, AnInvalidValueInTheFocusedControlRefusesThePageChange) {
  pages_->set_active_page(first_);
  // The form is shown first so that the edit can take the focus; the refusal depends on CODE being
  // the focused control.
  form_->show();
  ASSERT_TRUE(code_->Edit().set_focus());
  code_->OnValidate = [](O_Control&, T_Logic& ok) { ok = LOGIC_FALSE; };
  code_->Edit().set_text("BAD");
  EXPECT_FALSE(pages_->set_active_page(second_));
  EXPECT_EQ(pages_->active_page(), first_);
  // The text is still BAD. Without the handler that rejected it, the same page change goes
  // through.
  code_->OnValidate = nullptr;
  EXPECT_TRUE(pages_->set_active_page(second_));
}

TEST_F(Page_Control_Test, PagesDisableOrHideTheirDataControls) {
  pages_->disable_pages();
  // The original mode is checked because that is the one Init_Mode returns to, so a reset doesn't
  // undo the disabling.
  EXPECT_EQ(code_->Ctrl_Org_Mode(), T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP);
  pages_->Hide_Tab_Sheet(second_);
  EXPECT_FALSE(second_->tab_visible());
  EXPECT_EQ(total_->Ctrl_Org_Mode(), T_Control_Mode::CONTROL_IS_ALWAYS_HIDDEN);
}

TEST_F(Page_Control_Test, EveryPageShowsTheFormsBackgroundBehindItsControls) {
  // Without any picture nothing is added.
  pages_->Apply_Background();
  EXPECT_EQ(pages_->background_bitmap(), nullptr);
  platform::Bitmap& program_picture = Background_Picture("ZYLBGF");
  // This has to be a copy: program_picture refers to the shared picture, which is overwritten next
  // and put back at the end for later tests.
  const platform::Bitmap kept = program_picture;
  program_picture = platform::Bitmap(4, 4);
  program_picture.fill(platform::make_rgb(0, 0, 160));
  pages_->Apply_Background();
  pages_->Apply_Background();  // once per page, however often applied
  // The addresses are compared, so the page control must use the shared picture itself and not a
  // copy.
  EXPECT_EQ(pages_->background_bitmap(), &program_picture);
  for (TabSheet* page : {first_, second_}) {
    int images = 0;
    for (int i = 0; i < page->control_count(); ++i)
      if (page->control(i)->tag() == O_PageControl::Background_Tag) ++images;
    EXPECT_EQ(images, 1);
    EXPECT_EQ(page->control(0)->tag(), O_PageControl::Background_Tag);  // behind the rest
  }
  program_picture = kept;
}

TEST_F(Page_Control_Test, CreatePanelsMovesEachPagesControlsIntoAPanel) {
  pages_->create_panels();
  for (TabSheet* page : {first_, second_}) {
    ASSERT_EQ(page->control_count(), 1);
    // The cast gives null if the page's one child isn't a panel, and the ASSERT then stops the
    // test before the pointer is used.
    auto* panel = dynamic_cast<platform::CustomPanel*>(page->control(0));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->color(), pages_->color());
    EXPECT_EQ(panel->width(), page->client_width());
  }
  // The panel now stands between control and page, so the page is the grandparent.
  EXPECT_EQ(code_->parent()->parent(), first_);
  EXPECT_EQ(total_->parent()->parent(), second_);
}

}  // namespace
}  // namespace zyl
