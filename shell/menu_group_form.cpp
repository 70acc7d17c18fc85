/*
 * Stores and edits the named groups of menu items kept in S_MENU_GROUP_TBL. Two service functions
 * do the database work and check the administrator right themselves, and the form calls them with
 * the module and user chosen in its combos. On the form, the grid's hidden GROUP_ITEMS cell is the
 * working copy of a group. The list box only displays the current row's cell, and each change to
 * the list is written back to it. Saving collects the grid rows, replaces the stored groups and
 * reads them again, and that also resets the snapshot used to detect unsaved typing.
 */
#include "shell/menu_group_form.h"

#include <algorithm>

#include "controls/combo_box.h"
#include "controls/custom_buttons.h"
#include "controls/data_control.h"
#include "controls/list_box.h"
#include "controls/list_utils.h"
#include "controls/menu_tree.h"
#include "database/query.h"
#include "database/records.h"
#include "database/sessions.h"
#include "database/sql_text.h"
#include "database/table_schema_ops.h"
#include "dictionary/admin_rights.h"
#include "dictionary/basic_class.h"
#include "dictionary/companies.h"
#include "dictionary/menus.h"
#include "forms/code_format_form.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/form_registry.h"
#include "forms/toolbars.h"
#include "foundation/basic_session.h"
#include "foundation/globals.h"
#include "foundation/message_box.h"
#include "foundation/text.h"
#include "grids/column.h"
#include "grids/data_grid.h"
#include "platform/ui/buttons.h"
#include "shell/active_menu.h"
#include "shell/menu_copy.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

constexpr const char* kGroups = "S_MENU_GROUP_TBL";
constexpr const char* kAll_Users = "NO";
// The four widths and the height share one strip under the declared fields. Grid, list and buttons
// take 300 + 240 + 70 = 610 of the 900, and the tree gets what is left after margins and gaps, so
// widening one of them narrows the tree.
constexpr int kGroup_Width = 900, kGrid_Width = 300, kList_Width = 240, kGroup_Button_Width = 70, kArea_Height = 330;

const T_Form_Decl& Group_Decl() {
  // Built on the first call and shared by later forms, so it must stay free of anything that
  // depends on a session or a user.
  static const T_Form_Decl decl{
      .Id = "MENU_GROUP_DEF_FORM",
      .ACaption = "مجموعات القوائم",
      .LCaption = "Def. Menu Groups",
      .Width = kGroup_Width,
      .Columns = 2,
      .Caption_Width = 110,
      .Ctrls = {
          {.Id = "MODULES", .Kind = dkCombo, .ACaption = "البرامج", .LCaption = "Modules"},
          {.Id = "MODULE", .ACaption = "البرنامج", .LCaption = "Program", .Col = 1},
          {.Id = "COMPANY", .ACaption = "رقم الشركة", .LCaption = "Company No", .Row = 1},
          {.Id = "USER", .Kind = dkCombo, .ACaption = "المستخدم", .LCaption = "User", .Row = 1, .Col = 1},
      }};
  return decl;
}

// The groups' grid: rows the user adds and removes, one per group.
class O_Group_Grid : public O_Grid {
 public:
  // A virtual call made while O_Grid is being constructed cannot reach this override, so the
  // constructor of this class makes the call itself.
  explicit O_Group_Grid(platform::Component* owner) : O_Grid(owner) { Set_Ctrl_Type(); }
  void Set_Ctrl_Type() override { F_Control_Type = T_Control_Type::IS_GRID; }
};

// The pair of Split_Ids: {"A", "B"} becomes "A;B" and an empty vector becomes an empty text. An id
// must not contain a semicolon, or it would come back as two.
std::string Join_Ids(const std::vector<std::string>& ids) {
  std::string out;
  for (const std::string& id : ids) out += (out.empty() ? "" : ";") + id;
  return out;
}

// Blank pieces are dropped and the others trimmed and upper-cased, so "a; ;b" gives {"A", "B"}.
// Ids from here can therefore be compared directly with other upper-cased ids.
std::vector<std::string> Split_Ids(const std::string& text) {
  std::vector<std::string> out;
  for (const std::string& id : Split2List(text, ";"))
    if (!Trim_Text(id).empty()) out.push_back(Trim_Upper(id));
  return out;
}

// The group rows' keys: the module, the session's company, the user value.
void Group_Keys(std::string_view session_id, std::string_view module_id, std::string_view user_no, O_Flds& keys) {
  keys.Add_Text_Fld("MODULE_ID", std::string(module_id));
  keys.Add_Text_Fld("COMP_ID", get_session_comp_id(session_id));
  keys.Add_Text_Fld("USER_NO", std::string(user_no));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The service

T_Result Read_Menu_Groups(std::string_view session_id, std::string_view module_id, std::string_view user_no,
                          std::vector<T_Menu_Group>& groups) {
  // Cleared before the right is checked, so a refused or failed read never leaves the caller with
  // the groups of an earlier call.
  groups.clear();
  if (const T_Result refused = check_admin_right(session_id); refused != 0) return refused;
  // Without the table there are simply no groups yet: the read succeeds with an empty result,
  // whereas the save returns the error.
  if (Is_Table_Exist(session_id, kGroups) != 0) return 0;
  O_Query q;
  q.SQL = {"Select A.GROUP_ID,A.MENU_ID,A.ANAME,A.LNAME", "From &" + std::string(kGroups) + " A",
           "Where A.MODULE_ID=" + Sql_Literal(module_id), "And A.COMP_ID=" + Sql_Literal(get_session_comp_id(session_id)),
           "And A.USER_NO=" + Sql_Literal(user_no), "Order By A.GROUP_ID,A.S_SERIAL"};
  if (const T_Result r = q.Open_Query(session_id); r != 0) return r;
  for (q.First(); !q.Eof(); q.Next()) {
    const std::string id = q.AsText_trim("GROUP_ID");
    // A new group begins where the id differs from the row before, so the query must keep the rows
    // of one group together. The names are taken from the first row of the group; those repeated
    // on its other rows are ignored.
    if (groups.empty() || groups.back().id != id) groups.push_back({id, q.AsText_trim("ANAME"), q.AsText_trim("LNAME"), {}});
    const std::string item = Trim_Upper(q.AsText_trim("MENU_ID"));
    if (!item.empty()) groups.back().items.push_back(item);
  }
  return 0;
}

T_Result Save_Menu_Groups(std::string_view session_id, std::string_view module_id, std::string_view user_no,
                          const std::vector<T_Menu_Group>& groups) {
  // The groups shape the menus of every user of the company.
  if (const T_Result refused = check_admin_right(session_id); refused != 0) return refused;
  // Checked before anything is deleted, since both values are part of the key that selects the
  // rows to replace.
  if (Trim_Text(module_id).empty() || Trim_Text(user_no).empty()) return EMPTY_KEY_VALUE;
  if (const T_Result r = Is_Table_Exist(session_id, kGroups); r != 0) return r;
  // The delete and the inserts stand or fall together. Each failure after this point must leave
  // through Rollback, otherwise the old groups could be gone with only part of the new ones
  // written.
  T_Session_Transaction unit(session_id);
  if (!unit.started()) return unit.start_result();
  // The same key fields select the rows to delete and fill each new row, so a save replaces
  // exactly the set it writes and leaves other modules, companies and users alone.
  O_Flds keys;
  Group_Keys(session_id, module_id, user_no, keys);
  if (const T_Result r = Delete_Rec(session_id, kGroups, &keys); r != 0) return unit.Rollback(r);
  for (std::size_t place = 0; place < groups.size(); ++place) {
    const T_Menu_Group& g = groups[place];
    // The place counts groups without items too, although they write no row. With items in the
    // first and third group only, the ids end in _1 and _3, and the next save after a fresh read
    // numbers them _1 and _2.
    const std::string id = std::string(module_id) + "_" + std::string(user_no) + "_" + std::to_string(place + 1);
    for (const std::string& item : g.items) {
      O_Flds row;
      Group_Keys(session_id, module_id, user_no, row);
      row.Add_Text_Fld("MENU_ID", Trim_Upper(item));
      row.Add_Text_Fld("GROUP_ID", id);
      // The names are repeated on each item's row because a group has no row of its own.
      row.Add_Text_Fld("ANAME", g.aname);
      row.Add_Text_Fld("LNAME", g.lname);
      if (const T_Result r = Add_Rec(session_id, module_id, kGroups, row); r != 0) return unit.Rollback(r);
    }
  }
  return unit.Commit();
}

// ---------------------------------------------------------------------------------------------
// The form

TMenu_Group_DEF_Form::TMenu_Group_DEF_Form(platform::Component* owner) : O_PForm(owner) {
  set_name(Form_Id);
  auto* prop = new O_PFrmProp(this);
  prop->Button_Caption.Assign("حفظ", "Save");
  // The constructor only builds controls. Whatever depends on the session, such as modules, users
  // and the running menu, is filled in when the form starts.
  prop->OnStartForm = [this](platform::Component*) { Start(); };
  const T_Form_Layout layout = Build_Form_Decl(*this, Group_Decl(), O_Custom_Bar::kHeight);
  for (const char* id : {"MODULE", "COMPANY"})
    if (auto* c = dynamic_cast<O_Control*>(Get_Control(id))) c->Ctrl_Org_Mode(T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP);
  // The grid, list, buttons and tree are placed by hand below the declared fields, so this top
  // follows the height the declaration needed.
  const int top = layout.Client_Height + kDecl_Gap;
  f_grid = new O_Group_Grid(this);
  f_grid->set_name("MENU_GROUP_GRID");
  f_grid->ID("MENU_GROUP_GRID");
  f_grid->set_parent(this);
  f_grid->set_bounds(kDecl_Margin, top, kGrid_Width, kArea_Height);
  O_Column* counter = f_grid->Add_column("COUNTER", T_Control_Type::IS_TEXT_EDIT);
  counter->Order(1);
  counter->Col_Width(40);
  counter->Single_Value(LOGIC_TRUE);
  counter->Start_Mode(T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP);
  O_Column* name = f_grid->Add_column("GROUP_NAME", T_Control_Type::IS_TEXT_EDIT);
  name->Order(2);
  name->Col_Width(kGrid_Width - 60);
  // A name in each language: the column's two fields make it hold two values.
  name->Fld_Name_Arab("ANAME");
  name->Fld_Name_Latin("LNAME");
  name->Single_Value(LOGIC_FALSE);
  name->SizeInChar(40);
  name->Caption().Assign("وصف المجموعة", "Group Descr.");
  // These two columns carry data the user does not see: the stored group id, and the group's items
  // as one semicolon-separated text. Show_Row_Items and Store_Row_Items move that text to and from
  // the list.
  for (const char* hidden : {"GROUP_ID", "GROUP_ITEMS"}) {
    O_Column* c = f_grid->Add_column(hidden, T_Control_Type::IS_TEXT_EDIT);
    c->Order(3);
    c->Single_Value(LOGIC_TRUE);
    c->Start_Mode(T_Control_Mode::CONTROL_IS_ALWAYS_HIDDEN);
    c->Ctrl_Mode(T_Control_Mode::CONTROL_IS_ALWAYS_HIDDEN);
  }
  f_grid->Append = '1';
  f_grid->Adjust_Grid();
  f_grid->On_Change_Row = [this](int, int new_row, O_Custom_Grid&) { Show_Row_Items(new_row); };
  f_grid->On_Append_Row = [this](int row, O_Custom_Grid&, T_Logic&) {
    if (O_Column* c = f_grid->get_column_by_id("COUNTER")) c->Set_AsText(row, std::to_string(row));
  };
  int left = kDecl_Margin + kGrid_Width + kDecl_Gap;
  f_list = new O_ListBox(this);
  f_list->set_name("GRP_MENU_ITEMS_LIST");
  f_list->ID("GRP_MENU_ITEMS_LIST");
  f_list->set_parent(this);
  f_list->Put_Caption_Width(0);
  f_list->set_bounds(left, top, kList_Width, kArea_Height);
  left += kList_Width + kDecl_Gap;
  // The left position is captured by value, here the one to the right of the list, so advancing it
  // later for the tree does not move the buttons. Rows are 36 apart and a button is 28 high, which
  // leaves 8 between them.
  const auto button = [this, left, top](const char* id, const char* atext, const char* ltext, int row,
                                        std::function<void()> run) {
    auto* b = new o_button(this);
    b->set_name(id);
    b->set_parent(this);
    b->Caption().Assign(atext, ltext);
    b->set_bounds(left, top + row * 36, kGroup_Button_Width, 28);
    b->OnClick = [run](platform::Component&) { run(); };
  };
  button("Un_Sel_Btn", "<", "<", 0, [this] { Add_Item(); });
  button("Del_Btn", "إلغا&ء", "&Delete", 1, [this] { Delete_Item(); });
  button("Up_Btn", "أعلى", "Up", 2, [this] { Move_Item(true); });
  button("Down_Btn", "أسفل", "Down", 3, [this] { Move_Item(false); });
  left += kGroup_Button_Width + kDecl_Gap;
  f_tree = new O_Menu_Tree(this);
  f_tree->set_name("Menu_Tree");
  f_tree->set_parent(this);
  f_tree->set_bounds(left, top, kGroup_Width - left - kDecl_Margin, kArea_Height);
  set_client_size(kGroup_Width, top + kArea_Height + kDecl_Margin);
  // The handlers are attached before Start fills the combos, so they test f_loading; without it,
  // filling and selecting would already trigger reads of groups.
  if (auto* c = Modules())
    c->OnChangeValue = [this](O_Control&) {
      if (f_loading) return;
      if (auto* m = dynamic_cast<O_Control*>(Get_Control("MODULE"))) m->AsText(Module());
      // The groups shown are the chosen module's: another module's saved under it would replace them.
      if (!User_No().empty()) Read_Groups();
    };
  if (auto* c = Users())
    c->OnChangeValue = [this](O_Control&) {
      if (!f_loading) User_Chosen();
    };
  Register_Controls();
}

// Members are destroyed before the O_PForm base, so f_menu would go while the tree, which has the
// form as its owner, could still point at it.
TMenu_Group_DEF_Form::~TMenu_Group_DEF_Form() {
  // The tree lets go of the menu before the menu goes.
  if (f_tree != nullptr) f_tree->Main_Menu(nullptr);
}

void TMenu_Group_DEF_Form::Set_Form_Defaults() {
  O_PForm::Set_Form_Defaults();
  // The save runs its own unit of work in the service.
  OnDoIt([this](platform::Component&) { Save(); });
}

// Get_Control is reached through a const_cast so that this getter can be const. The result is null
// when the control is absent or is not a combo, and the callers that use the box test for that.
O_ComboBox* TMenu_Group_DEF_Form::Modules() const {
  return dynamic_cast<O_ComboBox*>(const_cast<TMenu_Group_DEF_Form*>(this)->Get_Control("MODULES"));
}
O_ComboBox* TMenu_Group_DEF_Form::Users() const {
  return dynamic_cast<O_ComboBox*>(const_cast<TMenu_Group_DEF_Form*>(this)->Get_Control("USER"));
}
std::string TMenu_Group_DEF_Form::Module() const { return Combo_Value(Modules()); }
std::string TMenu_Group_DEF_Form::User_No() const { return Combo_Value(Users()); }

// The module is selected before its id is shown in MODULE, and the menu copy is in place before
// the tree loads it. The tree must be detached before f_menu is assigned, because the assignment
// destroys the menu of an earlier start.
void TMenu_Group_DEF_Form::Start() {
  f_loading = true;
  Fill_Modules();
  if (auto* m = dynamic_cast<O_Control*>(Get_Control("MODULE"))) m->AsText(Module());
  if (auto* c = dynamic_cast<O_Control*>(Get_Control("COMPANY"))) c->AsText(get_session_comp_id(session_id()));
  Fill_Users();
  f_loading = false;
  // The running menu, copied for the tree.
  f_tree->Main_Menu(nullptr);
  f_menu = std::make_unique<o_main_menu>();
  const O_Active_Main_Menu& running = Active_Main_Menu();
  f_menu->Id = running.Id;
  // The items are copied by the new menu itself, which then owns them, so nothing in the tree
  // refers to an item of the running menu.
  for (int i = 0; i < running.Count(); ++i) f_menu->add(Copy_Menu_Item(*running.Get_item(i), *f_menu));
  f_tree->Main_Menu(f_menu.get());
  f_tree->Language(Language());
  f_tree->Load_Menu();
  f_grid->Delete_grid_data();
  if (f_grid->Row_Count() == 0) f_grid->Add_Empty_Row();
  // With the snapshot empty and only a blank row in the grid, Groups_Typed answers false, so the
  // first user chosen is read without a question.
  f_read_groups.clear();
  Show_Row_Items(1);
}

void TMenu_Group_DEF_Form::Fill_Modules() {
  O_ComboBox* box = Modules();
  if (box == nullptr) return;
  box->Items_Count(0);
  for (const std::string& id : Linked_Modules()) {
    const O_Module* m = get_session_module(session_id(), id);
    // Module "00" and consolidation modules are not offered. A linked module the session does not
    // know is still listed, with its id standing in for both names.
    if (id == "00" || (m != nullptr && m->Consolid_Module() == LOGIC_TRUE)) continue;
    box->Add_raw_Item(id, id, m == nullptr ? id : m->Module_Name().AText(), m == nullptr ? id : m->Module_Name().LText());
  }
  // If the filter leaves nothing, the main module is offered, so there is always a module to save
  // under.
  if (box->Items_Count() == 0) {
    const std::string id = O_Main_Data().main_module_id;
    box->Add_raw_Item(id, id, id, id);
  }
  box->Refresh_Lists();
  box->Selected_Item(0);
  // A single entry leaves nothing to choose, so the combo becomes display only.
  if (box->Items_Count() <= 1) box->Ctrl_Org_Mode(T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP);
}

void TMenu_Group_DEF_Form::Fill_Users() {
  O_ComboBox* box = Users();
  if (box == nullptr) return;
  box->Items_Count(0);
  box->Add_raw_Item(kAll_Users, kAll_Users, "الكل", "ALL");
  O_Query q;
  q.SQL = {"Select USER_ID,ANAME,LNAME", "From &S_USER_TBL A", "Where OBJ_TYPE=" + Sql_Literal("U"), "Order By USER_ID"};
  if (q.Open_Query(session_id()) == 0)
    for (q.First(); !q.Eof(); q.Next()) {
      const std::string id = q.AsText_trim("USER_ID");
      box->Add_raw_Item(id, id, q.AsText_trim("ANAME"), q.AsText_trim("LNAME"));
    }
  box->Refresh_Lists();
  // No user is preselected, not even ALL: one has to be chosen deliberately, and Save refuses
  // until that is done.
  box->Selected_Item(-1);
}

int TMenu_Group_DEF_Form::Grid_Row() const {
  // Rows count from 1. When the current row is not valid the first row is used, and 0 means that
  // the grid has no rows, which Store_Row_Items tests for.
  const int row = f_grid->Current_Row();
  return f_grid->Valid_row_Location(row) ? row : (f_grid->Row_Count() > 0 ? 1 : 0);
}

namespace {

// The groups that hold something (a name or items), trimmed, their stored ids left aside.
std::vector<T_Menu_Group> Filled_Groups(const std::vector<T_Menu_Group>& groups) {
  std::vector<T_Menu_Group> out;
  for (const T_Menu_Group& g : groups) {
    // The id is left empty on purpose, as it only reflects the place at the last save. A row with
    // blank names and no items is dropped, so the grid's empty row does not count as typing.
    T_Menu_Group filled{{}, Trim_Text(g.aname), Trim_Text(g.lname), g.items};
    if (!filled.aname.empty() || !filled.lname.empty() || !filled.items.empty()) out.push_back(std::move(filled));
  }
  return out;
}

bool Same_Groups(const std::vector<T_Menu_Group>& a, const std::vector<T_Menu_Group>& b) {
  // The range form of std::equal that takes both ends also answers false for different lengths.
  // Items are compared in order, so moving one up or down counts as a change.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const T_Menu_Group& x, const T_Menu_Group& y) {
    return x.aname == y.aname && x.lname == y.lname && x.items == y.items;
  });
}

}  // namespace

bool TMenu_Group_DEF_Form::Groups_Typed() const {
  // Both sides pass through the same filter, so stray blanks around a name or an added empty row
  // do not make the groups look changed.
  return !Same_Groups(Filled_Groups(Shown_Groups()), Filled_Groups(f_read_groups));
}

void TMenu_Group_DEF_Form::User_Chosen() {
  if (!Groups_Typed()) {
    Read_Groups();
    return;
  }
  // Read into a local vector first, so that what was typed is still in the grid if the read fails
  // or the user decides to keep it. Keeping it leaves the snapshot as it was, so the groups still
  // count as unsaved and the question can come again at the next user.
  std::vector<T_Menu_Group> stored;
  if (const T_Result r = Read_Menu_Groups(session_id(), Module(), User_No(), stored); r != 0) {
    Execute_Error(r);
    return;
  }
  // What was typed stays for the user chosen: with nothing stored for him there is nothing to show.
  if (stored.empty()) return;
  if (Confirm_Msg(Language(), "المجموعات المدخلة لم تحفظ بعد ، هل تبقى للمستخدم المختار ؟ (إلغاء يعرض مجموعاته المحفوظة)",
                  "The groups typed are not saved yet. Keep them for the user chosen? (Cancel shows his stored groups)") ==
      LOGIC_TRUE)
    return;
  Show_Groups(stored);
}

void TMenu_Group_DEF_Form::Read_Groups() {
  std::vector<T_Menu_Group> groups;
  if (const T_Result r = Read_Menu_Groups(session_id(), Module(), User_No(), groups); r != 0) {
    Execute_Error(r);
    return;
  }
  Show_Groups(groups);
}

void TMenu_Group_DEF_Form::Show_Groups(const std::vector<T_Menu_Group>& groups) {
  // Shown groups and snapshot are set together; this is what makes Groups_Typed answer false right
  // after a read or a save.
  f_read_groups = groups;
  f_grid->Delete_grid_data();
  for (const T_Menu_Group& g : groups) {
    // The emptied grid's own empty row takes the first group.
    const int row = f_grid->Row_Count() == 1 && f_grid->Empty_Row(1) == LOGIC_TRUE ? 1 : f_grid->Add_Empty_Row();
    // Set here as well as in On_Append_Row, because the first group may reuse the existing empty
    // row, for which no row is appended.
    f_grid->get_column_by_id("COUNTER")->Set_AsText(row, std::to_string(row));
    O_Column* name = f_grid->get_column_by_id("GROUP_NAME");
    name->Set_AText(row, g.aname);
    name->Set_LText(row, g.lname);
    f_grid->get_column_by_id("GROUP_ID")->Set_AsText(row, g.id);
    f_grid->get_column_by_id("GROUP_ITEMS")->Set_AsText(row, Join_Ids(g.items));
  }
  if (f_grid->Row_Count() == 0) f_grid->Add_Empty_Row();
  f_grid->Current_Row(1);
  // Called directly, so the list matches the first row whether or not setting the current row
  // raises On_Change_Row.
  Show_Row_Items(1);
}

void TMenu_Group_DEF_Form::Show_Row_Items(int row) {
  // Emptied first, so a row that is not valid, or a call before the menu copy exists, leaves an
  // empty list and not the items of the previous row.
  f_list->Items_Count(0);
  if (f_menu != nullptr && f_grid->Valid_row_Location(row))
    for (const std::string& id : Split_Ids(f_grid->get_column_by_id("GROUP_ITEMS")->Get_AsText(row)))
      if (const O_Menu_Item* item = f_menu->Get_Menu_Item(id))
        f_list->Add_Item(Menu_Item_ACaption(*item), Menu_Item_LCaption(*item), id, id);
  f_list->Refresh_Lists();
}

// Shown_Groups reads the grid and never the list, so each command that changes the list must end
// with this call, or the change would be missing from the save. The list's order becomes the order
// of the ids in the cell.
void TMenu_Group_DEF_Form::Store_Row_Items() {
  const int row = Grid_Row();
  if (row == 0) return;
  std::vector<std::string> ids;
  for (int i = 0; i < f_list->Items_Count(); ++i) ids.push_back(Trim_Upper(f_list->Get_Buffer_Item(i)));
  f_grid->get_column_by_id("GROUP_ITEMS")->Set_AsText(row, Join_Ids(ids));
  f_grid->Set_Row_Changed(row, LOGIC_TRUE);
}

void TMenu_Group_DEF_Form::Add_Item() {
  O_TreeNode* node = f_tree->Current_Node();
  const auto* item = node == nullptr ? nullptr : dynamic_cast<const O_Menu_Item*>(node->Data());
  // Only leaves: a group opens forms, not branches.
  if (item == nullptr || item->Count() > 0) return;
  const std::string id = Trim_Upper(item->Id());
  // The test covers the current group only; the same item may stand in several groups.
  for (int i = 0; i < f_list->Items_Count(); ++i)
    if (Trim_Upper(f_list->Get_Buffer_Item(i)) == id) return;
  f_list->Add_Item(Menu_Item_ACaption(*item), Menu_Item_LCaption(*item), id, id);
  f_list->Refresh_Lists();
  Store_Row_Items();
}

void TMenu_Group_DEF_Form::Move_Item(bool up) {
  const int at = f_list->Selected_Item();
  const int to = up ? at - 1 : at + 1;
  // Both positions need testing: with nothing selected, at is -1 and moving down gives 0, which
  // looks like a valid target. In a list of three, moving the last item down gives 3 and is
  // refused.
  if (at < 0 || to < 0 || to >= f_list->Items_Count()) return;
  Shift_List_Item(*f_list, up ? LOGIC_TRUE : LOGIC_FALSE);
  f_list->Refresh_Lists();
  // The selection follows the moved item, so pressing the button again moves the same one further.
  f_list->Selected_Item(to);
  Store_Row_Items();
}

void TMenu_Group_DEF_Form::Delete_Item() {
  const int at = f_list->Selected_Item();
  if (at < 0 || at >= f_list->Items_Count()) return;
  f_list->Delete_Item(at);
  f_list->Refresh_Lists();
  Store_Row_Items();
}

std::vector<T_Menu_Group> TMenu_Group_DEF_Form::Shown_Groups() const {
  std::vector<T_Menu_Group> groups;
  O_Column* name = f_grid->get_column_by_id("GROUP_NAME");
  // Each grid row yields a group, blank ones included. Callers drop what they do not want:
  // Filled_Groups for the comparison, and the save by writing no row for a group without items.
  for (int row = 1; row <= f_grid->Row_Count(); ++row)
    groups.push_back({f_grid->get_column_by_id("GROUP_ID")->Get_AsText(row), Trim_Text(name->Get_AText(row)),
                      Trim_Text(name->Get_LText(row)), Split_Ids(f_grid->get_column_by_id("GROUP_ITEMS")->Get_AsText(row))});
  return groups;
}

void TMenu_Group_DEF_Form::Save() {
  if (User_No().empty()) {
    Show_Msg(Language(), "اختر المستخدم", "Choose the user");
    return;
  }
  // On failure the grid keeps what was typed, so the user can correct the cause and save again.
  if (const T_Result r = Save_Menu_Groups(session_id(), Module(), User_No(), Shown_Groups()); r != 0) {
    Execute_Error(r);
    return;
  }
  // The ids the save gave.
  Read_Groups();
}

void Register_Menu_Group_Form() {
  Register_Form_Class(TMenu_Group_DEF_Form::Form_Id, [](platform::Component* o) { return new TMenu_Group_DEF_Form(o); });
}

}  // namespace zyl
