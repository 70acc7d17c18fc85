// The grid's control-security editor on SQLite and MariaDB: opened from the administrator popup item,
// it refuses unknown codes and users who are not normal users, lists the grid's securable buttons and
// popup items, stores only "off" and "on" choices, reads them back, and the grid applies them to
// that user when it is activated. A user who is no administrator can neither open nor process it.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "database/query.h"
#include "database/records.h"
#include "dictionary/ctrl_security.h"
#include "dictionary/login.h"
#include "foundation/basic_session.h"
#include "foundation/message_box.h"
#include "grid_db_fixture.h"
#include "grids/data_grid.h"
#include "grids/form_ctrl_security.h"
#include "grids/grid_toolbar.h"
#include "jv_grid_fixture.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/graphics.h"
#include "platform/ui/modal_host.h"
#include "platform/ui/simulated_input.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// Fixture run once per database engine. SetUp gives a test three users, one group and a form with
// a one-column grid; the modal host and the message recorder stand in for a person, so no test
// waits for input.
class Grid_Ctrl_Security_Test : public test_db::Db_Test {
 protected:
  void SetUp() override {
    Db_Test::SetUp();
    // A skip in the base SetUp only returns from the base, so it is checked again here before the
    // session is used.
    if (IsSkipped()) return;
    testing_grids::Prepare_Grid_Tables(session_id(), {});
    // An ASSERT inside a helper leaves only that helper; without this check the setup would carry
    // on over half-made tables.
    if (HasFatalFailure()) return;
    // Kept so that a test can switch the session to the clerk and back again.
    admin = get_session_user_id(session_id());
    Put_User("U", admin, "A", "مدير", "Admin");
    Put_User("U", "ZN1", "N", "مستخدم", "Clerk");
    Put_User("U", "ZS1", "S", "متميز", "Super");
    Put_User("G", "ZG1", "N", "مجموعة", "Clerks");
    // Records the text and answers yes at once. The lambda holds this, so TearDown has to take it
    // out before the fixture goes.
    Set_Message_Dialog([this](T_Language, const std::string& text, const std::string&, T_Msg_Dlg_Kind) {
      messages.push_back(text);
      return LOGIC_TRUE;
    });
    platform::Application::instance().set_modal_host(&modal);
    form = std::make_unique<platform::Form>(nullptr);
    form->set_name("JV_FORM");
    form->set_bounds(0, 0, 640, 400);
    grid = new O_Grid(form.get());
    grid->set_name("LINES");
    grid->set_parent(form.get());
    grid->set_bounds(8, 8, 600, 300);
    grid->session_id_external(session_id());
    grid->Language(T_Language::LATIN);
    grid->Has_Panel('1');
    O_Column* note = grid->Add_column("NOTE", T_Control_Type::IS_TEXT_EDIT);
    note->session_id_external(session_id());
    note->Single_Value('1');
    note->Language(T_Language::LATIN);
    grid->Init_Data();
  }
  void TearDown() override {
    form.reset();
    // The application was given the address of a fixture member, so it must let go before that
    // member is destroyed. TearDown also runs after a skipped SetUp, where form is still null and
    // its reset does nothing.
    platform::Application::instance().set_modal_host(nullptr);
    Set_Message_Dialog({});
    Db_Test::TearDown();
  }

  // Updates the user if the type and code already exist, otherwise adds it, so rows left in the
  // table do not make the setup fail.
  void Put_User(const std::string& type, const std::string& id, const std::string& user_type,
                const std::string& aname, const std::string& lname) {
    O_Flds key, row;
    key.Add_Text_Fld("OBJ_TYPE", type);
    key.Add_Text_Fld("USER_ID", id);
    row.Add_Text_Fld("USER_TYPE", user_type);
    row.Add_Text_Fld("ANAME", aname);
    row.Add_Text_Fld("LNAME", lname);
    O_Flds found;
    if (Read_Rec(session_id(), "S_USER_TBL", &key, "", &found) == 0) {
      ASSERT_EQ(Update_Rec(session_id(), "S_USER_TBL", key, row), 0) << id;
      return;
    }
    // Only a new record needs the key fields in the row itself; the update above gets them through
    // key.
    row.Add_Text_Fld("OBJ_TYPE", type);
    row.Add_Text_Fld("USER_ID", id);
    ASSERT_EQ(Add_Rec(session_id(), "00", "S_USER_TBL", row), 0) << id;
  }

  std::vector<T_Ctrl_Security_Row> Stored(const std::string& user_no, const std::string& type = "U") {
    std::vector<T_Ctrl_Security_Row> rows;
    // Reads the table without going through the editor, so a test sees what was really saved. It
    // is an EXPECT because an ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(load_ctrl_security_choices(session_id(), get_session_comp_id(session_id()), grid->Grid_Full_Name(),
                                         user_no, type, rows),
              0);
    return rows;
  }

  // A right click on the first row and the popup item chosen: the menu as it showed ({name, enabled}
  // of the items that show).
  std::map<std::string, bool, std::less<>> Popup(std::string_view item) {
    // The choice is scripted before the click, because the menu opens and is answered while the
    // click is being handled.
    modal.choose_menu_item(std::string(item));
    form->show();
    O_Column* note = grid->get_column_by_id("NOTE");
    const platform::Rect h = grid->Header_Rect(*note);
    const std::size_t before = modal.menus.size();
    platform::simulate_right_click(*grid, (h.left + h.right) / 2, grid->Get_data_Cell_Top(*note, 1) + 4);
    std::map<std::string, bool, std::less<>> shown;
    // Only a click that opened exactly one menu fills the map. Otherwise it stays empty, and
    // Enabled then answers false for any item.
    if (modal.menus.size() == before + 1)
      for (const auto& entry : modal.menus.back()) shown[entry.name] = entry.enabled;
    return shown;
  }

  // The item showed, and enabled.
  static bool Enabled(const std::map<std::string, bool, std::less<>>& menu, std::string_view id) {
    // A missing item and a disabled one both give false, so a test that must tell them apart looks
    // the item up itself.
    const auto it = menu.find(id);
    return it != menu.end() && it->second;
  }

  std::string admin;
  std::vector<std::string> messages;
  platform::ScriptedModalHost modal;
  std::unique_ptr<platform::Form> form;
  O_Grid* grid = nullptr;
};

TEST_P(Grid_Ctrl_Security_Test, AnAdministratorSwitchesItemsOffForANormalUserAndTheGridAppliesThem) {
  ASSERT_EQ(grid->Grid_Full_Name(), "JV_FORM_LINES");
  int shown = 0;
  // Runs each time the editor opens modally, inside the Popup call that chose the item. The shown
  // counter picks the script: refusals and first choices, then reading back.
  modal.on_form(TForm_Ctrl_Security::Form_Id, [&](platform::Form& f) {
    auto& editor = static_cast<TForm_Ctrl_Security&>(f);
    ++shown;
    if (shown == 1) {
      messages.clear();
      EXPECT_EQ(editor.Take_User_No("NO_SUCH"), -1038);
      // The one row left is the blank one, so a count of 1 means an empty list.
      EXPECT_EQ(editor.Ctrls_Grid().Row_Count(), 1) << "an unknown code lists nothing";
      EXPECT_EQ(editor.Take_User_No("ZS1"), -1250) << "a super user is no normal user";
      EXPECT_FALSE(editor.Process_Enabled());
      EXPECT_EQ(editor.Process(), -1250);
      // One message for each refusal: the unknown code, the super user, and the attempt to
      // process.
      EXPECT_EQ(messages.size(), 3u);
      EXPECT_EQ(editor.Take_User_No("ZN1"), 0);
      EXPECT_TRUE(editor.Process_Enabled());
      // Row_Of gives a row counted from 1, or 0 when the control is not listed.
      const int del = editor.Row_Of(GRID_DELETE_ROW);
      const int clear_btn = editor.Row_Of("SYS_BTN_CLEAR_FORM");
      const int security = editor.Row_Of(GRID_SECURITY);
      EXPECT_GT(del, 0);
      EXPECT_EQ(security, 0) << "the administrator item is never secured";
      EXPECT_EQ(editor.Ctrl_Kind(del), "MENU");
      EXPECT_EQ(editor.Ctrl_Caption(del), "Delete Row");
      EXPECT_GT(clear_btn, 0);
      EXPECT_EQ(editor.Ctrl_Kind(clear_btn), "BTN");
      EXPECT_EQ(editor.Ctrl_Caption(clear_btn), "Clear Grid");
      // A button the grid keeps hidden is nothing a user could use: it is not listed.
      int hidden = 0;
      for (int i = 0; i < grid->ToolBar()->Count(); ++i)
        if (O_custom_btn_Services* b = grid->ToolBar()->Get_Button(i); b != nullptr && !b->Visible()) {
          ++hidden;
          EXPECT_EQ(editor.Row_Of(b->Btn_Id), 0) << b->Btn_Id;
        }
      // Makes sure the loop met at least one hidden button; with none it would pass without
      // checking anything.
      EXPECT_GT(hidden, 0);
      // Choice 1 switches a control off, 2 switches it on and 0 leaves it unset, which stores no
      // row.
      editor.Choice(del, 1);
      editor.Choice(clear_btn, 2);
      editor.Choice(editor.Row_Of(GRID_INSERT_ROW), 1);
      editor.show();
      platform::Bitmap shot;
      if (platform::render_control(editor, shot))
        shot.save_to_file(testing_grids::output_folder() + "/grid_ctrl_security.png");
    } else {
      // Opened again: the stored choices come back; one is set back to none.
      EXPECT_EQ(editor.Take_User_No("ZN1"), 0);
      EXPECT_EQ(editor.Choice(editor.Row_Of(GRID_DELETE_ROW)), 1);
      EXPECT_EQ(editor.Choice(editor.Row_Of("SYS_BTN_CLEAR_FORM")), 2);
      EXPECT_EQ(editor.Choice(editor.Row_Of(GRID_INSERT_ROW)), 1);
      editor.Choice(editor.Row_Of(GRID_INSERT_ROW), 0);
    }
    return editor.Process() == 0 ? platform::IDOK : platform::IDCANCEL;
  });
  grid->get_column_by_id("NOTE")->Set_AsText(1, "a line");
  std::map<std::string, bool, std::less<>> menu = Popup(GRID_SECURITY);
  EXPECT_TRUE(Enabled(menu, GRID_SECURITY));
  EXPECT_TRUE(Enabled(menu, GRID_DELETE_ROW));
  ASSERT_EQ(shown, 1);
  std::vector<T_Ctrl_Security_Row> rows = Stored("ZN1");
  // Delete, clear and insert were each given a choice; the second visit unsets insert, which
  // leaves two.
  ASSERT_EQ(rows.size(), 3u);
  Popup(GRID_SECURITY);
  ASSERT_EQ(shown, 2);
  rows = Stored("ZN1");
  ASSERT_EQ(rows.size(), 2u) << "a control set back to none keeps no row";
  EXPECT_TRUE(modal.unexpected.empty());
  EXPECT_TRUE(Stored("ZN1", "G").empty()) << "the user's rows are not a group's";

  // The clerk's next activation of the grid: the delete item shows switched off, insert stays on;
  // choosing the delete does nothing.
  set_session_user_id(session_id(), "ZN1");
  // The stored choices are applied on activation for the current session user, so this comes after
  // the user switch and before the menu is opened.
  grid->Activate_Grid();
  menu = Popup(GRID_DELETE_ROW);
  // Proves the item is still in the menu, so the false below means disabled and not absent.
  ASSERT_NE(menu.find(GRID_DELETE_ROW), menu.end());
  EXPECT_FALSE(Enabled(menu, GRID_DELETE_ROW));
  EXPECT_TRUE(Enabled(menu, GRID_INSERT_ROW));
  EXPECT_EQ(grid->get_column_by_id("NOTE")->Get_AsText(1), "a line");
  // ... and, being no administrator, cannot open the editor.
  menu = Popup(GRID_SECURITY);
  EXPECT_FALSE(Enabled(menu, GRID_SECURITY));
  EXPECT_EQ(shown, 2);
  EXPECT_TRUE(modal.unexpected.empty());
  set_session_user_id(session_id(), admin);
}

TEST_P(Grid_Ctrl_Security_Test, AGroupsChoicesAndAProcessByANonAdministrator) {
  TForm_Ctrl_Security editor(nullptr, *grid);
  // The type is set before the code is taken, because the code is looked up within that type: ZN1
  // exists as a user but is refused here.
  editor.Obj_Type("G");
  ASSERT_EQ(editor.Take_User_No("ZN1"), -1038) << "a user's code is no group's";
  ASSERT_EQ(editor.Take_User_No("ZG1"), 0);
  editor.Choice(editor.Row_Of(GRID_CLEAR), 1);
  ASSERT_EQ(editor.Process(), 0);
  ASSERT_EQ(Stored("ZG1", "G").size(), 1u);

  // Someone who is no administrator is refused at the process itself, and nothing changes.
  set_session_user_id(session_id(), "ZN1");
  // If this were saved it would remove the group's only row, so the count of 1 below shows that
  // nothing was written.
  editor.Choice(editor.Row_Of(GRID_CLEAR), 0);
  messages.clear();
  EXPECT_EQ(editor.Process(), LOGIN_NO_PERMISSION);
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_EQ(Stored("ZG1", "G").size(), 1u);
  set_session_user_id(session_id(), admin);
}

TEST_P(Grid_Ctrl_Security_Test, AButtonRowShowsTheButtonsPictureInItsImageCell) {
  O_Grid_Bar_Btn* clear_btn = nullptr;
  for (int i = 0; i < grid->ToolBar()->Count(); ++i)
    if (auto* b = dynamic_cast<O_Grid_Bar_Btn*>(grid->ToolBar()->Get_Button(i)); b && b->Id() == SYS_BTN_CLEAR_FORM)
      clear_btn = b;
  ASSERT_NE(clear_btn, nullptr);
  // The button's glyph: a dark cross on a light ground, 16 by 16 as the program's glyphs are.
  platform::Bitmap drawn(16, 16);
  drawn.fill(platform::make_rgb(250, 250, 210));
  // Each step paints two pixels downwards on both diagonals: i = 2 gives (2,2), (2,3), (13,2) and
  // (13,3). The last step, i = 13, reaches y = 14, still inside the 16 rows.
  for (int i = 2; i < 14; ++i)
    for (int w = 0; w < 2; ++w) {
      drawn.set_pixel(i, i + w, platform::make_rgb(20, 40, 120));
      drawn.set_pixel(15 - i, i + w, platform::make_rgb(20, 40, 120));
    }
  // Set before the editor lists the controls, so that the list can pick the picture up.
  clear_btn->O_custom_btn::Glyph(drawn);
  const platform::Bitmap& glyph = clear_btn->O_custom_btn::Glyph();
  ASSERT_FALSE(glyph.empty());
  TForm_Ctrl_Security editor(nullptr, *grid);
  ASSERT_EQ(editor.Take_User_No("ZN1"), 0);
  O_Custom_Grid& rows = editor.Ctrls_Grid();
  O_Column* image = rows.get_column_by_id("CTRL_GLYPH");
  ASSERT_NE(image, nullptr);
  const int button_row = editor.Row_Of(SYS_BTN_CLEAR_FORM);
  int menu_row = 0;  // the first menu item, so that it shows on screen
  // Counting down makes the last match the lowest one: menu items in rows 5, 6 and 7 leave 5. With
  // none it stays 0 and the assertion below stops the test.
  for (int r = editor.Ctrls_Grid().Row_Count(); r >= 1; --r)
    if (editor.Ctrl_Kind(r) == "MENU") menu_row = r;
  ASSERT_GT(button_row, 0);
  ASSERT_GT(menu_row, 0);
  // The cell's pixels are read from the rendered grid further down, so the row has to be within
  // the visible ones.
  ASSERT_LE(menu_row, editor.Ctrls_Grid().Height_In_Rows());
  // The cell holds the button's own picture.
  T_Stream* held = image->Get_Cell_Val(button_row).Asstream();
  ASSERT_NE(held, nullptr);
  platform::Bitmap shown_glyph;
  ASSERT_TRUE(shown_glyph.load_from_bytes(platform::Bytes(held->Bytes().begin(), held->Bytes().end())));
  EXPECT_EQ(shown_glyph.width(), glyph.width());
  EXPECT_EQ(shown_glyph.height(), glyph.height());
  // Compares the pixels themselves, since equal width and height would also fit a different
  // picture.
  EXPECT_EQ(shown_glyph.rgb24(), glyph.rgb24());
  EXPECT_EQ(image->Empty_Cell(menu_row), '1') << "a menu item has no picture";

  // On screen the button's cell shows a picture; the menu item's cell is plain.
  editor.show();
  platform::Bitmap shot;
  ASSERT_TRUE(platform::render_control(rows, shot));
  shot.save_to_file(testing_grids::output_folder() + "/grid_ctrl_security_glyphs.png");
  const platform::Rect h = rows.Header_Rect(*image);
  // Counts the different colours inside one cell of the rendered image. Two pixels are left off on
  // each side to keep cell borders out: a row 20 high with its top at 100 is read from y = 102 to
  // 117.
  auto colours_in_cell = [&](int row) {
    std::set<platform::Color> colours;
    const int top = rows.Get_data_Cell_Top(*image, row);
    for (int y = top + 2; y < top + rows.Geometry().Row_Height - 2; ++y)
      for (int x = h.left + 2; x < h.right - 2; ++x) colours.insert(shot.pixel(x, y));
    return colours.size();
  };
  EXPECT_GT(colours_in_cell(button_row), 1u);
  // A single colour means nothing but background was painted.
  EXPECT_EQ(colours_in_cell(menu_row), 1u);
}

TEST_P(Grid_Ctrl_Security_Test, TheProcessButtonStandsAtTheReadingStart) {
  for (T_Language language : {T_Language::LATIN, T_Language::ARABIC}) {
    grid->Language(language);
    // A new editor is built for each language, after the grid has been switched to it.
    TForm_Ctrl_Security editor(nullptr, *grid);
    const platform::PushButton* process = editor.Process_Button();
    // Arabic reads from the right, so the gap is measured from the right edge: a client width of
    // 400 with an 80 wide button at left 315 gives 400 - 315 - 80 = 5.
    const int from_start = language == T_Language::ARABIC
                               ? editor.client_width() - process->left() - process->width()
                               : process->left();
    EXPECT_EQ(from_start, 5) << static_cast<int>(language);
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, Grid_Ctrl_Security_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
