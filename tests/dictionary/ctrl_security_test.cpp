// Form-control security: merging the rows of a user and the user's groups, applying the result to
// the pages, buttons and popup items of a form and of a grid (through test doubles standing in for the
// forms and grids built above this layer), and reading the rows on every engine.

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "database/table_schema_ops.h"
#include "dictionary/ctrl_security.h"
#include "dictionary/dict_lists.h"
#include "dictionary/menus.h"
#include "services_fixture.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using enum T_Security_Action;
using enum T_Ctrl_Security;

// ---------------------------------------------------------------------------------------------
// Test doubles

class Fake_Button : public O_custom_btn_Services {
 public:
  // Btn_Id and Ctrl_Security are inherited fields, so they are set in the body; a constructor's
  // initializer list can only name the class's own members and its bases.
  Fake_Button(std::string id, T_Ctrl_Security security, bool visible = true) : visible_(visible) {
    Btn_Id = std::move(id);
    Ctrl_Security = security;
  }
  const O_Text& Hint() const override { return hint_; }
  const O_Ctrl_Bitmap* Glyph() const override { return nullptr; }
  bool Visible() const override { return visible_; }
  // Records the action and changes nothing else, so a test can tell "never called" (empty list)
  // from "called with saNon", and can see a button that was handled twice.
  void Security_Action(T_Security_Action action) override { actions.push_back(action); }

  // Every action the security stored, in order.
  std::vector<T_Security_Action> actions;

 private:
  // A member because Hint() returns a reference, which has to refer to something that outlives the
  // call.
  O_Text hint_;
  bool visible_;
};

// The page counts the calls to its setter, because its visibility alone cannot show whether a
// hidden page was skipped or was hidden a second time.
class Fake_Page : public O_Secured_Page {
 public:
  Fake_Page(std::string name, bool visible) : name_(std::move(name)), visible_(visible) {}
  std::string Name() const override { return name_; }
  bool Tab_Visible() const override { return visible_; }
  void Tab_Visible(bool visible) override {
    // The count rises even when the value stays the same.
    visible_ = visible;
    ++changes;
  }
  int changes = 0;

 private:
  std::string name_;
  bool visible_;
};

// A popup menu whose items carry their tags.
class Fake_Popup {
 public:
  // One name serves for all three arguments of Add_Menu. The tag is set afterwards and decides
  // whether security may touch the item: the tests below expect tag 10 to be securable and tag 0
  // not.
  o_popup_menu_item* Add(const std::string& name, int tag) {
    o_popup_menu_item* item = menu.Add_Menu(name, name, name);
    item->Tag = tag;
    return item;
  }
  O_PopupMenu menu;
};

// The lists hold plain pointers that the form does not own, so a test must keep its buttons,
// pages, popup and sub forms alive for as long as the form is used. They are public and may be
// filled after construction.
class Fake_Form : public O_Secured_Form {
 public:
  explicit Fake_Form(std::string name) : name_(std::move(name)) {}
  std::string Name() const override { return name_; }
  std::string session_id() const override { return session; }
  std::vector<O_Secured_Page*> Pages() const override { return pages; }
  std::vector<O_custom_btn_Services*> Toolbar_Buttons() const override { return toolbar; }
  std::vector<O_custom_btn_Services*> Component_Buttons() const override { return components; }
  std::vector<O_Secured_Form*> Sub_Forms() const override { return sub_forms; }
  // Null when the test gave no popup, so forms without a menu are covered as well.
  O_PopupMenu* Popup_Menu() const override { return popup ? &popup->menu : nullptr; }

  // Left empty by the tests here; the security object is then expected to answer the current
  // session's id.
  std::string session;
  std::vector<O_Secured_Page*> pages;
  std::vector<O_custom_btn_Services*> toolbar;
  std::vector<O_custom_btn_Services*> components;
  std::vector<O_Secured_Form*> sub_forms;
  Fake_Popup* popup = nullptr;

 private:
  std::string name_;
};

class Fake_Toolbar : public O_Grid_General_ToolBar_Services {
 public:
  int Count() const override { return static_cast<int>(buttons.size()); }
  // Any position outside 0..Count()-1 answers null. The sign is checked before the cast, since a
  // negative position would turn into a huge index.
  O_custom_btn_Services* Get_Button(int position) const override {
    return position >= 0 && position < Count() ? buttons[static_cast<std::size_t>(position)] : nullptr;
  }
  std::vector<O_custom_btn_Services*> buttons;
};

// The row methods answer as a grid without rows. Applying security needs the full name, the
// toolbar and the popup menu, and the last two stay null unless a test sets them.
class Fake_Grid : public O_Secured_Grid {
 public:
  explicit Fake_Grid(std::string full_name) : full_name_(std::move(full_name)) {}
  std::string Grid_Full_Name() const override { return full_name_; }
  int Get_New_Row() override { return 0; }
  T_Logic Empty_Row(int) const override { return LOGIC_TRUE; }
  int Row_Count() const override { return 0; }
  O_Row_Info* Get_Row_Info(int) override { return nullptr; }
  std::string session_id() const override { return ""; }
  O_Grid_General_ToolBar_Services* ToolBar() const override { return toolbar; }
  O_PopupMenu* Popup_Menu() const override { return popup ? &popup->menu : nullptr; }

  Fake_Toolbar* toolbar = nullptr;
  Fake_Popup* popup = nullptr;

 private:
  std::string full_name_;
};

std::string Lower_Case_Id(std::string id) {
  // The detour through unsigned char is needed because std::tolower is undefined for negative
  // values, which a plain char above 127 can have.
  for (char& c : id) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return id;
}

// The single action a button was given, or none.
std::optional<T_Security_Action> Only_Action(const Fake_Button& button) {
  // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that returns
  // a value. With two actions the test is marked failed and the first one is still returned.
  EXPECT_LE(button.actions.size(), 1u) << button.Btn_Id;
  if (button.actions.empty()) return std::nullopt;
  return button.actions.front();
}

// ---------------------------------------------------------------------------------------------
// Lists

TEST(CtrlSecurityLists, TheHighestChoiceWinsPerControlAndAction) {
  // The choices rank saNon 0, saOff 1, saOn 2. For BTN_SAVE the entry goes 1, then 2, and the last
  // 0 leaves it at 2. The three spellings of the name must end in one entry, so two controls
  // remain after five calls.
  O_Ctrl_Security_List list;
  list.Add_Ctrl_Action("btn_save", "ON_OFF", saOff);
  list.Add_Ctrl_Action("BTN_SAVE", "on_off", saOn);   // a group's row: on beats off
  list.Add_Ctrl_Action("Btn_Save", "ON_OFF", saNon);  // a lower choice never lowers it
  list.Add_Ctrl_Action("btn_print", "ON_OFF", saNon);
  list.Add_Ctrl_Action("btn_print", "OTHER", saOff);  // another action is kept apart

  ASSERT_EQ(list.count(), 2);
  // Lookup ignores case and surrounding blanks, while the stored name is upper case.
  const O_Ctrl_Security* save = list.Get_Ctrl_Security(" btn_SAVE ");
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(save->Ctrl_Name, "BTN_SAVE");
  // The counts are asserted before Get_Item is used, so a wrong merge ends the test instead of
  // reading an item that is not there.
  ASSERT_EQ(save->Action_List.count(), 1);
  EXPECT_EQ(save->Action_List.Get_Item(0)->Action_Choice, saOn);
  EXPECT_EQ(save->Action_List.Get_Item(0)->Action_ID, "ON_OFF");  // the id as first given

  const O_Ctrl_Security* print = list.Get_Ctrl_Security("BTN_PRINT");
  ASSERT_NE(print, nullptr);
  ASSERT_EQ(print->Action_List.count(), 2);
  // The other action keeps its own choice: "OTHER" stays at saOff although ON_OFF of the same
  // control is saNon. A missing action or control answers -1 as index, and a missing control
  // answers null.
  EXPECT_EQ(print->Action_List.Get_Action("other")->Action_Choice, saOff);
  EXPECT_EQ(print->Action_List.Get_Index("NONE"), -1);
  EXPECT_EQ(list.Get_Index("btn_close"), -1);
  EXPECT_EQ(list.Get_Ctrl_Security("btn_close"), nullptr);
}

// The choice arrives as text and becomes a number only for the action ON_OFF, in either case.
// "ON_OFF" with "2" gives 2, "VISIBLE" with "2" gives 0, and blank or non-numeric text counts as
// 0, the same as no choice.
TEST(CtrlSecurityLists, OnlyTheOnOffActionCarriesItsChoice) {
  struct Case {
    const char* action_id;
    const char* choice;
    int expected;
  } cases[] = {{"ON_OFF", "1", 1}, {"ON_OFF", "2", 2}, {"ON_OFF", "0", 0},  {"on_off", "2", 2},
               {"ON_OFF", "", 0},  {"ON_OFF", "x", 0}, {"VISIBLE", "2", 0}, {"", "1", 0}};
  for (const Case& c : cases)
    EXPECT_EQ(security_action_choice(c.action_id, c.choice), c.expected) << c.action_id << " / " << c.choice;
}

// ---------------------------------------------------------------------------------------------
// Applying to a form and a grid

TEST(CtrlSecurityApply, ButtonsTakeTheirFirstActionAndSecuredButtonsWithoutChoiceGoOff) {
  // An empty optional means two things here: in row, that the list holds nothing for the control;
  // in expected, that Security_Action must not be called at all.
  struct Case {
    T_Ctrl_Security security;
    bool visible;
    std::optional<T_Security_Action> row;  // the control's choice; none without a row
    std::optional<T_Security_Action> expected;
  };
  const std::vector<Case> cases = {
      {csSecured, true, saNon, saOff},         // chosen nothing: a secured button goes off
      {csSecuredIfExist, true, saNon, saNon},  // ... one secured only by a row keeps "none"
      {csSecured, true, saOff, saOff},
      {csSecured, true, saOn, saOn},
      {csSecuredIfExist, true, saOff, saOff},
      {csSecuredIfExist, true, saOn, saOn},
      {csSecured, true, std::nullopt, std::nullopt},  // no row: the button keeps its state
      {csNotSecured, true, saOff, std::nullopt},      // not securable
      {csSecured, false, saOff, std::nullopt},        // invisible: not securable
  };
  // Button, form and security object are made anew for each case, so no recorded action carries
  // over to the next one.
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    Fake_Button button("BTN_" + std::to_string(i), c.security, c.visible);
    Fake_Form form("TTEST_FORM");
    form.toolbar = {&button};
    O_Form_Ctrl_Security security(&form);
    // The row uses the lower-case id while the button has the upper-case one ("btn_0" against
    // "BTN_0"), so each case with a row also depends on matching without regard to case.
    if (c.row) security.Ctrl_Security_List.Add_Ctrl_Action(Lower_Case_Id(button.Btn_Id), "ON_OFF", *c.row);
    security.Set_Form_Security_Data();
    EXPECT_EQ(Only_Action(button), c.expected) << "case " << i;
  }
}

// The list is filled by hand, so this covers applying without reading from a database. One call
// must reach the pages, toolbar, components, sub form and popup menu, all from the same list.
TEST(CtrlSecurityApply, FormPagesComponentsSubFormsAndMenuItems) {
  Fake_Page general("TAB_GENERAL", true), lines("TAB_LINES", true), hidden("TAB_HIDDEN", false),
      other("TAB_OTHER", true);
  Fake_Button save("SAVE", csSecured), post("POST", csSecuredIfExist), sub_btn("SUB_BTN", csSecured);
  Fake_Popup popup;
  o_popup_menu_item* export_item = popup.Add("mnu_export", 10);
  o_popup_menu_item* untagged = popup.Add("mnu_copy", 0);
  o_popup_menu_item* allowed = popup.Add("mnu_print", 10);

  Fake_Form sub("TSUB_FORM");
  sub.components = {&sub_btn};
  Fake_Form form("TJVR_FORM");
  form.pages = {&general, &lines, &hidden, &other};
  form.toolbar = {&save};
  form.components = {&save, &post};  // the toolbar's button also among the components: applied once
  // The sub form has no security object of its own; its button is found through the parent and
  // takes its choice from the parent's list.
  form.sub_forms = {&sub};
  form.popup = &popup;

  O_Form_Ctrl_Security security(&form);
  auto& list = security.Ctrl_Security_List;
  list.Add_Ctrl_Action("tab_lines", "ON_OFF", saOff);
  list.Add_Ctrl_Action("TAB_HIDDEN", "ON_OFF", saOff);
  list.Add_Ctrl_Action("TAB_OTHER", "ON_OFF", saOn);
  list.Add_Ctrl_Action("save", "ON_OFF", saOff);
  list.Add_Ctrl_Action("POST", "ON_OFF", saOn);
  // SUB_BTN is csSecured, so "none" must arrive at the button as saOff.
  list.Add_Ctrl_Action("SUB_BTN", "ON_OFF", saNon);
  list.Add_Ctrl_Action("MNU_EXPORT", "ON_OFF", saOff);
  list.Add_Ctrl_Action("MNU_COPY", "ON_OFF", saOff);
  list.Add_Ctrl_Action("MNU_PRINT", "ON_OFF", saOn);
  security.Set_Form_Security_Data();

  // TAB_GENERAL has no row and therefore keeps its state.
  EXPECT_TRUE(general.Tab_Visible());
  EXPECT_FALSE(lines.Tab_Visible());
  // Tab_Visible() would be false either way, so the count of setter calls is what proves that the
  // page was skipped.
  EXPECT_EQ(hidden.changes, 0);  // a hidden page is left alone
  EXPECT_TRUE(other.Tab_Visible());
  EXPECT_EQ(save.actions, std::vector<T_Security_Action>{saOff});
  EXPECT_EQ(post.actions, std::vector<T_Security_Action>{saOn});
  EXPECT_EQ(sub_btn.actions, std::vector<T_Security_Action>{saOff});
  EXPECT_FALSE(export_item->menu_enable());
  EXPECT_TRUE(untagged->menu_enable());  // only tag 10 is securable
  EXPECT_TRUE(allowed->menu_enable());
}

// A grid's rows are looked up under its full name, which Form_Name() answers in place of a form's
// name. The button rules are those of a form: "none" turns the csSecured ADD_ROW off, and PLAIN,
// being csNotSecured, gets no call in spite of its row.
TEST(CtrlSecurityApply, GridToolbarAndPopupItemsButNotTheFormsPages) {
  Fake_Button add_row("ADD_ROW", csSecured), del_row("DEL_ROW", csSecuredIfExist),
      plain("PLAIN", csNotSecured);
  Fake_Toolbar toolbar;
  toolbar.buttons = {&add_row, &del_row, &plain};
  Fake_Popup popup;
  o_popup_menu_item* import_item = popup.Add("MNU_IMPORT", 10);
  Fake_Grid grid("TJVR_FORM_LINES_GRID");
  grid.toolbar = &toolbar;
  grid.popup = &popup;

  O_Form_Ctrl_Security security(&grid);
  security.Ctrl_Security_List.Add_Ctrl_Action("ADD_ROW", "ON_OFF", saNon);
  security.Ctrl_Security_List.Add_Ctrl_Action("DEL_ROW", "ON_OFF", saOff);
  security.Ctrl_Security_List.Add_Ctrl_Action("PLAIN", "ON_OFF", saOff);
  security.Ctrl_Security_List.Add_Ctrl_Action("MNU_IMPORT", "ON_OFF", saOff);
  security.Set_Grid_Security_Data();

  EXPECT_EQ(add_row.actions, std::vector<T_Security_Action>{saOff});
  EXPECT_EQ(del_row.actions, std::vector<T_Security_Action>{saOff});
  EXPECT_TRUE(plain.actions.empty());
  EXPECT_FALSE(import_item->menu_enable());
  EXPECT_EQ(security.Form_Name(), "TJVR_FORM_LINES_GRID");

  // A grid without toolbar and popup menu has nothing to secure.
  Fake_Grid bare("BARE");
  O_Form_Ctrl_Security bare_security(&bare);
  // The list has a row on purpose: the call must cope with a null toolbar and a null popup menu
  // even when there is something to apply.
  bare_security.Ctrl_Security_List.Add_Ctrl_Action("ADD_ROW", "ON_OFF", saOff);
  bare_security.Set_Grid_Security_Data();
  std::vector<O_custom_btn_Services*> buttons;
  collect_grid_secured_buttons(bare, buttons);
  EXPECT_TRUE(buttons.empty());
}

// ---------------------------------------------------------------------------------------------
// Reading the rows

class Ctrl_Security_Test : public test_services::Services_Db_Test {
 protected:
  void SetUp() override {
    Services_Db_Test::SetUp();
    // A skip in the base SetUp only leaves that function, so without this check the inserts below
    // would still run. U1 is put in two groups so that the tests can merge rows from both.
    if (IsSkipped()) return;
    ASSERT_EQ(Add("S_USER_GRP_TBL", {{"USER_ID", "U1"}, {"GROUP_ID", "ACCT"}, {"COMP_ID", comp_}}), 0);
    ASSERT_EQ(Add("S_USER_GRP_TBL", {{"USER_ID", "U1"}, {"GROUP_ID", "AUDIT"}, {"COMP_ID", comp_}}), 0);
  }

  // Adds one security row and answers its result code, 0 for success. For obj_type "U" the user
  // argument is a user id, for "G" it is a group id. An empty comp stands for the fixture's own
  // company.
  T_Result Row(const std::string& form, const std::string& user, const std::string& obj_type,
               const std::string& ctrl, const std::string& choice, const std::string& action = "ON_OFF",
               const std::string& comp = "") {
    return Add("S_FORM_CTRL_SECURITY_TBL", {{"COMP_NO", comp.empty() ? comp_ : comp},
                                            {"FORM_NAME", form},
                                            {"USER_NO", user},
                                            {"OBJ_TYPE", obj_type},
                                            {"CTRL_NAME", ctrl},
                                            {"ACTION_ID", action},
                                            {"ACTION_CHOICE", choice},
                                            {"MENU_ID", "BTN"}});
  }

  // The loaded first choice of each control, "NAME=n" in list order.
  std::vector<std::string> Loaded(O_Form_Ctrl_Security& security, const std::string& user) {
    // Loads through the object passed in, so a test can call it repeatedly on one object and see
    // whether an earlier load leaves anything behind.
    EXPECT_EQ(security.Load_User_Data(user), 0);
    std::vector<std::string> out;
    for (int i = 0; i < security.Ctrl_Security_List.count(); ++i) {
      const O_Ctrl_Security* ctrl = security.Ctrl_Security_List.Get_Item(i);
      // Reads the first action without a check, so each control in the list must have at least
      // one.
      out.push_back(ctrl->Ctrl_Name + "=" +
                    std::to_string(static_cast<int>(ctrl->Action_List.Get_Item(0)->Action_Choice)));
    }
    return out;
  }
};

TEST_P(Ctrl_Security_Test, MergesTheUsersAndTheGroupsRowsOfTheCompanyAndForm) {
  ASSERT_EQ(Row("TJVR_FORM", "U1", "U", "SAVE", "1"), 0);
  ASSERT_EQ(Row("TJVR_FORM", "ACCT", "G", "SAVE", "2"), 0);  // a group switches it on
  // Written in lower case here and in upper case for the group below; both must merge into the one
  // control POST.
  ASSERT_EQ(Row("TJVR_FORM", "U1", "U", "post", "1"), 0);
  ASSERT_EQ(Row("TJVR_FORM", "AUDIT", "G", "POST", "0"), 0);            // lower: the user's "off" stays
  // The control still enters the list although its choice counts as 0, which is why DELETE=0 is
  // expected below.
  ASSERT_EQ(Row("TJVR_FORM", "U1", "U", "DELETE", "2", "VISIBLE"), 0);  // not ON_OFF: counts 0
  // Rows that must not reach U1.
  ASSERT_EQ(Row("TJVR_FORM", "U2", "U", "PRINT", "1"), 0);
  ASSERT_EQ(Row("TJVR_FORM", "OTHERS", "G", "PRINT", "1"), 0);               // a group U1 is not in
  ASSERT_EQ(Row("TJVR_FORM", "ACCT", "U", "PRINT", "1"), 0);                 // a user named like the group
  ASSERT_EQ(Row("TJVR_FORM", "U1", "U", "PRINT", "1", "ON_OFF", "099"), 0);  // another company
  ASSERT_EQ(Row("TOTHER_FORM", "U1", "U", "PRINT", "1"), 0);
  add_ctrl_security_form("TJVR_FORM");

  Fake_Form form("TJvr_Form");  // the form spells its name its own way
  O_Form_Ctrl_Security security(&form);
  EXPECT_EQ(security.session_id(), Current_Session_Id());
  // The expected order is by control name, not the order in which the rows were added. SAVE is 2
  // from the group over the user's 1, and POST is 1 from the user over the group's 0.
  EXPECT_EQ(Loaded(security, "U1"), (std::vector<std::string>{"DELETE=0", "POST=1", "SAVE=2"}));
}

TEST_P(Ctrl_Security_Test, AFormOutsideTheStartListOrAMissingTableReadsNothing) {
  ASSERT_EQ(Row("TJVR_FORM", "U1", "U", "SAVE", "1"), 0);
  Fake_Form form("TJVR_FORM");
  O_Form_Ctrl_Security security(&form);
  // An entry left from before must be gone after a load, even when that load reads no rows.
  security.Ctrl_Security_List.Add_Ctrl_Action("STALE", "ON_OFF", saOff);
  // This needs a start list without TJVR_FORM at this point, although the test above adds that
  // form.
  EXPECT_TRUE(Loaded(security, "U1").empty());  // rows exist, but the form is not listed

  // Listed in lower case while the form and its row use upper case. The same security object then
  // finds the row, so the start list is consulted on each load and not just when the object is
  // made.
  add_ctrl_security_form("tjvr_form");
  EXPECT_EQ(Loaded(security, "U1"), std::vector<std::string>{"SAVE=1"});

  // The form remains listed, so from here on it is the missing table that leaves nothing to read.
  // That counts as success with no rows: the call answers 0 and the secured button keeps its
  // state.
  ASSERT_EQ(Drop_Table(session_id(), "S_FORM_CTRL_SECURITY_TBL"), 0);
  test_db::Forget_Table_Answers();
  Fake_Button save("SAVE", csSecured);
  form.toolbar = {&save};
  EXPECT_EQ(apply_form_ctrl_security("U1", form), 0);
  EXPECT_TRUE(save.actions.empty());
}

TEST_P(Ctrl_Security_Test, AppliesToAFormAndAGridOnActivation) {
  // SAVE and POST both have the choice "0" but differ in kind: the csSecured SAVE must go off,
  // while the csSecuredIfExist POST gets saNon. CLOSE has no row and must not be called.
  ASSERT_EQ(Row("TJVR_FORM", "U1", "U", "SAVE", "0"), 0);
  ASSERT_EQ(Row("TJVR_FORM", "U1", "U", "POST", "0"), 0);
  ASSERT_EQ(Row("TJVR_FORM", "ACCT", "G", "TAB_LINES", "1"), 0);
  ASSERT_EQ(Row("TJVR_FORM", "U1", "U", "MNU_EXPORT", "1"), 0);
  ASSERT_EQ(Row("TJVR_FORM_GRID1", "ACCT", "G", "ADD_ROW", "1"), 0);
  add_ctrl_security_form("TJVR_FORM");
  // The grid is listed under its own full name; its rows are stored under that name too, apart
  // from those of the form.
  add_ctrl_security_form("TJVR_FORM_GRID1");

  Fake_Button save("SAVE", csSecured), post("POST", csSecuredIfExist), close("CLOSE", csSecured);
  Fake_Page lines("TAB_LINES", true);
  Fake_Popup popup;
  o_popup_menu_item* export_item = popup.Add("MNU_EXPORT", 10);
  Fake_Form form("TJVR_FORM");
  form.toolbar = {&save, &post, &close};
  form.pages = {&lines};
  form.popup = &popup;
  // One call loads the user's rows and applies them. The page goes hidden through a row of the
  // group ACCT, the menu item is disabled through a row of U1 itself.
  ASSERT_EQ(apply_form_ctrl_security("U1", form), 0);
  EXPECT_EQ(save.actions, std::vector<T_Security_Action>{saOff});
  EXPECT_EQ(post.actions, std::vector<T_Security_Action>{saNon});
  EXPECT_TRUE(close.actions.empty());
  EXPECT_FALSE(lines.Tab_Visible());
  EXPECT_FALSE(export_item->menu_enable());

  Fake_Button add_row("ADD_ROW", csSecured);
  Fake_Toolbar toolbar;
  toolbar.buttons = {&add_row};
  Fake_Grid grid("TJVR_FORM_GRID1");
  grid.toolbar = &toolbar;
  ASSERT_EQ(apply_grid_ctrl_security("U1", grid), 0);
  EXPECT_EQ(add_row.actions, std::vector<T_Security_Action>{saOff});
}

TEST_P(Ctrl_Security_Test, QuotesInTheUserIdOrFormNameStayData) {
  // This row is what a broken condition would bring back. If the quotes in the user ids below
  // ended the text, the Or part would hold for each row and SAVE would appear.
  ASSERT_EQ(Row("TJVR_FORM", "U1", "U", "SAVE", "1"), 0);
  ASSERT_EQ(Row("TJVR_FORM", "U\"1", "U", "QUOTED", "1"), 0);
  add_ctrl_security_form("TJVR_FORM");
  Fake_Form form("TJVR_FORM");
  O_Form_Ctrl_Security security(&form);
  // Both quote characters are tried, on each engine, because engines can differ in which of them
  // delimit text.
  EXPECT_TRUE(Loaded(security, "X\" Or \"1\"=\"1").empty());
  EXPECT_TRUE(Loaded(security, "U1' Or '1'='1").empty());
  // A quote inside an id must also still match: the user stored as U"1 finds exactly the one row
  // written for that id.
  EXPECT_EQ(Loaded(security, "U\"1"), std::vector<std::string>{"QUOTED=1"});
}

// Runs each TEST_P above once per engine. The plain TEST cases of the lists and of applying use no
// database and run once.
INSTANTIATE_TEST_SUITE_P(Engines, Ctrl_Security_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
