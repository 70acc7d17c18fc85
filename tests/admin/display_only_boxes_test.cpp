// Display-only boxes, as the user meets them: each form opened from its item of the running menu
// (the ledger's definitions, the System Tools), and into each box that only shows a value (the code
// forms' level, the users' codes form's type and its name, the report definitions' "Father Menu
// Desc.") the user types and pastes: the box keeps what the program put there.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "admin/dict_type_forms.h"
#include "menu_forms_fixture.h"
#include "controls/combo_box.h"
#include "controls/data_control.h"
#include "forms/pre_form.h"
#include "platform/ui/application.h"
#include "platform/ui/color.h"
#include "platform/ui/edits.h"
#include "platform/ui/graphics.h"
#include "platform/ui/simulated_input.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

class Display_Only_Boxes_Test : public test_admin::Menu_Forms_Test {};

TEST_P(Display_Only_Boxes_Test, TypingAndPastingIntoADisplayOnlyBoxChangeNothing) {
  // A users' code list to open: the type made on its form, as the administrator makes it.
  {
    o_preForm* types = Click("_DICT_TYPE");
    ASSERT_NE(types, nullptr);
    O_Control* id = Ctrl(*types, "DICT_TYPE_ID");
    id->Edit_Ctrl()->set_focus();
    platform::simulate_typing(*types, "0007");
    platform::simulate_key(*types, platform::vk::kTab);
    Ctrl(*types, "DICT_NAME")->LText("Sales Branches");
    dynamic_cast<O_ComboBox*>(Ctrl(*types, "DATA_TYPE"))->Selected_Item(0);
    platform::simulate_key(*types, platform::vk::f(2));
    ASSERT_EQ(Trim_Text(Cell("S_DICT_TBL", "COMP_ID;DICT_ID", "DICT_ID", comp_ + ";DICT_0007")), "DICT_0007");
    types->close();
  }
  platform::Clipboard::set_as_text("PASTED");
  const struct {
    const char* item;
    std::vector<const char*> boxes;
  } cases[] = {
      {"B_GL_AC", {"ID_LEVEL"}},                                    // General Ledger Accounts
      {"B_GL_CC", {"ID_LEVEL"}},                                    // Cost Centers Definition
      {"DICT_0007", {"DICT_TYPE_ID", "DICT_TYPE_NAME", "LEVEL"}},   // a users' code list
      {"_USER_REP_DEF", {"FATHER_MENU_NAME"}},                      // Users Reports Definition
  };
  for (const auto& c : cases) {
    o_preForm* f = Click(c.item);
    ASSERT_NE(f, nullptr) << c.item;
    for (const char* id : c.boxes) {
      SCOPED_TRACE(std::string(c.item) + " " + id);
      O_Control* box = Ctrl(*f, id);
      ASSERT_NE(box, nullptr);
      ASSERT_EQ(box->Ctrl_Org_Mode(), T_Control_Mode::CONTROL_IS_ALWAYS_DISPLAYED);
      auto* edit = dynamic_cast<platform::Edit*>(box->Edit_Ctrl());
      ASSERT_NE(edit, nullptr);
      // The program still shows its value there.
      box->AsText("4");
      EXPECT_EQ(Trim_Text(edit->text()), "4");
      // The user clicks into the box, types over it and pastes.
      platform::simulate_click(*edit);
      edit->set_focus();
      edit->select_all();
      platform::simulate_typing(*f, "9x");
      platform::simulate_key(*f, 'V', platform::ShiftState(platform::Shift::ssCtrl));
      platform::Application::instance().process_messages();
      EXPECT_EQ(Trim_Text(edit->text()), "4");
      EXPECT_EQ(Trim_Text(box->AsText()), "4");
    }
    f->close();
    platform::Application::instance().process_messages();
  }
}

// A box that only shows a value looks it: it has the colour of shown fields of the display settings
// (the button face while none are stored), and a box the user types into keeps the edit colour
// (white). The accounts form and the cost centres form, opened from their menu items, in each
// language; the boxes are read as they are drawn.
TEST_P(Display_Only_Boxes_Test, ADisplayOnlyBoxHasTheColourOfShownFields) {
  const platform::Color shown_color = platform::resolve_color(platform::clBtnFace);
  const platform::Color edit_color = platform::resolve_color(platform::clWhite);
  ASSERT_NE(shown_color, edit_color);
  const struct {
    const char* item;
    const char* shown_box;
    const char* typed_box;
  } cases[] = {
      {"B_GL_AC", "ID_LEVEL", "LSHORT"},  // General Ledger Accounts: Level, Latin Name
      {"B_GL_CC", "ID_LEVEL", "LSHORT"},  // Cost Centers Definition
  };
  for (const auto& c : cases) {
    for (const T_Language language : {T_Language::LATIN, T_Language::ARABIC}) {
      o_preForm* f = Click(c.item);
      ASSERT_NE(f, nullptr) << c.item;
      f->Language(language);
      const std::string name =
          std::string("display_only_") + c.item + (language == T_Language::ARABIC ? "_ar" : "_en");
      Png(*f, name);
      for (const auto& [id, expected] : {std::pair{c.shown_box, shown_color}, std::pair{c.typed_box, edit_color}}) {
        SCOPED_TRACE(name + " " + id);
        O_Control* box = Ctrl(*f, id);
        ASSERT_NE(box, nullptr);
        auto* edit = dynamic_cast<platform::Edit*>(box->Edit_Ctrl());
        ASSERT_NE(edit, nullptr);
        platform::Bitmap shot;
        ASSERT_TRUE(platform::render_control(*edit, shot));
        // Inside the frame, at the end away from the text of either direction: the middle.
        const platform::Color inside = shot.pixel(shot.width() / 2, shot.height() / 2);
        EXPECT_EQ(inside, expected) << std::hex << "drawn " << inside << ", expected " << expected;
      }
      f->close();
      platform::Application::instance().process_messages();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, Display_Only_Boxes_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::ZYL_TEST_FILE
