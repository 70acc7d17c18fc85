// A mock main window made of this layer's controls (bilingual pages holding the menu tree and a
// report-criteria page, the status bar at the bottom), rendered offscreen in both languages for a
// look (the pictures are not compared).

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "controls/combo_box.h"
#include "controls/date_combo.h"
#include "controls/display_edit.h"
#include "controls/list_box.h"
#include "controls/menu_tree.h"
#include "controls/page_control.h"
#include "controls/panels.h"
#include "dictionary/menus.h"
#include "foundation/dates.h"
#include "platform/ui/application.h"
#include "platform/ui/graphics.h"
#include "platform/ui/simulated_input.h"
#include "tests/controls/form_double.h"
#include "tests/controls/test_controls.h"
#include "tests/controls/test_output.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using testing::Make_Control;
using testing::Test_Form;

// Builds a mock main window from the bilingual controls and saves pictures of it for a person to
// look at; the assertions cover only the page titles and that rendering and saving succeed. SetUp
// fixes the current day, makes the status bar and two pages, fills the menu before the tree loads
// it, and ends with the criteria page, whose builder also starts the form. Shot then sets language
// and page and writes one picture. The form owns the controls, while menu_ is a member of the
// fixture.
class Main_Window_Render : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto today = std::chrono::sys_days(std::chrono::year(2026) / 12 / 14);
    // A fixed day keeps what the controls derive from today the same on each run. TearDown clears
    // the source so that later tests do not inherit it.
    Set_Today_Source([today] { return today; });
    platform::Application::instance();
    form_ = new Test_Form(T_Form_Type::ftDE_Form);
    form_->set_client_size(720, 420);
    status_ = new ZYL_Status_Panel(form_);
    status_->set_parent(form_);
    status_->set_align(platform::Align::alBottom);
    status_->set_height(24);
    status_->Bar_Text("001 - مدير النظام / System administrator");
    pages_ = new O_PageControl(form_);
    pages_->set_parent(form_);
    // The pages end at 8 + 380 = 388, clear of the status bar, which starts at 420 - 24 = 396.
    pages_->set_bounds(8, 8, 704, 380);
    menu_page_ = Page("MENU_PAGE");
    criteria_page_ = Page("CRITERIA_PAGE");
    // Captions go to the pages by position, so their order must follow the order in which the
    // pages were added above.
    pages_->DualCaptions({"القائمة", "معايير التقرير"});
    pages_->LatinCaptions({"Menu", "Report criteria"});
    Build_Menu();
    tree_ = new O_Menu_Tree(form_);
    tree_->set_parent(menu_page_);
    tree_->set_bounds(8, 8, 320, 330);
    // The tree is given the address of menu_, which outlives it: TearDown deletes the form, and
    // the tree with it, before the fixture's members are destroyed.
    tree_->Main_Menu(&menu_);
    tree_->Load_Menu();
    // Expanded after loading, so that the items below the three top entries appear in the picture.
    tree_->FullExpand();
    Build_Criteria();
  }
  // The form owns the page, but set_page_control is what places it among the pages, so pages_ must
  // exist already.
  platform::TabSheet* Page(const char* name) {
    auto* page = new platform::TabSheet(form_);
    page->set_name(name);
    page->set_page_control(pages_);
    return page;
  }
  // A null father makes a top-level item. The fields are filled before add, because the item is
  // moved into its father or the menu and the local pointer is empty afterwards.
  void Item(O_Menu_Item* father, const std::string& id, const std::string& a, const std::string& l) {
    auto item = menu_.Create_Menu_Item();
    item->Id(id);
    item->ACaption = a;
    item->LCaption = l;
    if (father) {
      item->Father_Id = father->Id();
      father->add(std::move(item));
    } else {
      menu_.add(std::move(item));
    }
  }
  void Build_Menu() {
    Item(nullptr, "DEFS", "التعريفات", "Definitions");
    // The father is looked up by id in the menu built so far, so it has to be added before its
    // children.
    Item(menu_.Get_Menu_Item("DEFS"), "ACCOUNTS", "دليل الحسابات", "Chart of accounts");
    Item(menu_.Get_Menu_Item("DEFS"), "CENTRES", "مراكز التكلفة", "Cost centres");
    Item(nullptr, "VOUCHERS", "القيود", "Vouchers");
    Item(menu_.Get_Menu_Item("VOUCHERS"), "JV", "قيد يومية", "Journal voucher");
    Item(menu_.Get_Menu_Item("VOUCHERS"), "POST", "ترحيل القيود", "Post vouchers");
    Item(nullptr, "REPORTS", "التقارير", "Reports");
    Item(menu_.Get_Menu_Item("REPORTS"), "TRIAL", "ميزان المراجعة", "Trial balance");
  }
  O_Date_Range_Edit* Range_Edit(const char* name, int top) {
    auto* edit = testing::Place_Control<O_Date_Range_Edit>(form_, criteria_page_, name, 8, top, 300);
    // The same caption width as the group and period combos, so the edits line up in one column.
    edit->Put_Caption_Width(100);
    return edit;
  }
  void Build_Criteria() {
    auto* group = new O_ComboBox(form_);
    group->ID("GROUP");
    group->set_parent(criteria_page_);
    group->set_bounds(8, 10, 300, 22);
    group->Put_Caption_Width(100);
    group->Caption().Assign("المجموعة", "Group");
    group->Add_Item("0", "0", "الأصول", "Assets");
    group->Add_Item("1", "1", "الخصوم", "Liabilities");
    auto* period = new O_Date_Combo(form_);
    period->ID("PERIOD");
    period->set_parent(criteria_page_);
    period->set_bounds(8, 40, 300, 22);
    period->Put_Caption_Width(100);
    auto* from = Range_Edit("FROM_DATE", 70);
    auto* to = Range_Edit("TO_DATE", 100);
    // Both edits are tied to the period before one of its items is selected below, so that the
    // choice can reach them.
    period->FromDateEdit(from);
    period->ToDateEdit(to);
    auto* types = new O_ListBox(form_);
    types->ID("TYPES");
    types->set_parent(criteria_page_);
    types->set_bounds(8, 140, 200, 120);
    types->Add_Item("قيد يومية", "Journal", "JV", "JV");
    types->Add_Item("سند قبض", "Receipt", "RV", "RV");
    types->Add_Item("سند صرف", "Payment", "PV", "PV");
    auto* chosen = new O_ListBox(form_);
    chosen->ID("CHOSEN");
    chosen->set_parent(criteria_page_);
    chosen->set_bounds(230, 140, 200, 120);
    chosen->Add_Item("قيد عكسي", "Reversal", "RJ", "RJ");
    auto* balance = new O_Display_Num_Edit(form_);
    balance->ID("BALANCE");
    balance->set_parent(criteria_page_);
    balance->set_bounds(8, 280, 300, 20);
    balance->Edit_Width(150);
    balance->Decimals(2);
    // Starting the form activates the controls it has by then, so this follows the last one
    // created. Selections and the balance are set on the started form.
    form_->Start_Form();
    period->Selected_Item(1);  // Current Period
    // A negative amount with a fraction, so the picture shows the sign and both decimals.
    balance->AsNum(-15250.75L);
    types->Selected_Item(1);
  }
  void TearDown() override {
    delete form_;
    Set_Today_Source({});
  }
  void Shot(T_Language language, platform::TabSheet* page, const std::string& name) {
    form_->Set_Language(language);
    // The pages, the tree and the status bar are given the language one by one, besides the form.
    pages_->Language(language);
    tree_->Language(language);
    status_->Language(language);
    pages_->set_active_page(page);
    form_->show();
    platform::Bitmap shot;
    // A failed assertion returns from Shot only, so the test goes on to its next picture.
    ASSERT_TRUE(platform::render_control(*form_, shot));
    EXPECT_TRUE(shot.save_to_file(testing::Test_Output_Folder() + "/" + name + ".png"));
  }
  o_main_menu menu_;
  Test_Form* form_ = nullptr;
  ZYL_Status_Panel* status_ = nullptr;
  O_PageControl* pages_ = nullptr;
  platform::TabSheet *menu_page_ = nullptr, *criteria_page_ = nullptr;
  O_Menu_Tree* tree_ = nullptr;
};

TEST_F(Main_Window_Render, InArabicAndInEnglish) {
  Shot(T_Language::ARABIC, menu_page_, "main_window_menu_arabic");
  EXPECT_EQ(menu_page_->text(), "القائمة");
  Shot(T_Language::ARABIC, criteria_page_, "main_window_criteria_arabic");
  // The window is switched from Arabic while it is showing, so this also covers a change of
  // language on a live form.
  Shot(T_Language::LATIN, criteria_page_, "main_window_criteria_latin");
  EXPECT_EQ(criteria_page_->text(), "Report criteria");
}

}  // namespace
}  // namespace zyl
