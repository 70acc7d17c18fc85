/*
 * Shows the permission report in a read-only style list under a row of criteria controls.
 * Show_Report turns the controls into criteria, has the blocks built into f_blocks, and Fill_Grid
 * lays them out as grid rows. The blocks hold texts in one language, so a change of language has
 * to build them again and not merely relabel the grid. The grid's columns and the marks of a
 * report line are tied by position.
 */
#include "admin/perm_report_form.h"

#include <array>

#include "admin/dict_choice.h"
#include "forms/form_props.h"
#include "forms/med_form.h"
#include "foundation/globals.h"
#include "foundation/text.h"
#include "grids/column.h"
#include "grids/custom_grid.h"
#include "platform/ui/buttons.h"
#include "platform/ui/edits.h"
#include "platform/ui/lists.h"

namespace zyl {

namespace {

// The grid takes 744 of this, with 8 left on each side; the column widths below add up to 714 and
// so fit inside it.
constexpr int kReport_Width = 760;

class O_Report_Grid : public O_Custom_Grid {
 public:
  // The type is set here because a virtual call made while the base class is being constructed
  // would not reach this class's override.
  explicit O_Report_Grid(platform::Component* owner) : O_Custom_Grid(owner) { Set_Ctrl_Type(); }
  void Set_Ctrl_Type() override { F_Control_Type = T_Control_Type::IS_GRID; }
};

// Id is also the key Fill_Grid writes cells by, so renaming a column here means changing the ids
// named there.
struct T_Report_Column {
  const char* Id;
  const char* ACaption;
  const char* LCaption;
  int Width;
};
// The name column, then the kinds in kReport_Kinds order.
constexpr std::array<T_Report_Column, 9> kReport_Columns = {{{"MODULE_GRP", "النظام", "Module", 90},
                                                            {"MENU_NAME", "إسم القوائم", "Menu Name", 250},
                                                            {"ADD_PERM", "إضافة", "Add", 52},
                                                            {"MOD_PERM", "تعديل", "Modify", 52},
                                                            {"DEL_PERM", "حذف", "Delete", 52},
                                                            {"PRN_PERM", "طباعة", "Print", 52},
                                                            {"ACCESS_PERM", "إستخدام", "Access", 52},
                                                            {"DISP_PERM", "عرض", "Display", 52},
                                                            {"CUSTOMIZE_PERM", "تعديل تشكيل", "Customize", 62}}};

}  // namespace

// The order matters at the end: the columns exist before the grid is adjusted, the form's size is
// taken from the grid's final height, and Take_Language runs last because it uses the buttons, the
// choice and the grid.
TQ_SYS_USER_PERM::TQ_SYS_USER_PERM(platform::Component* owner) : o_preForm(owner) {
  set_name("Q_SYS_USER_PERM");
  auto* prop = new O_PREFrmProp(this);
  prop->Id("Q_SYS_USER_PERM");
  System_Form(LOGIC_TRUE);
  Title().Assign("تقرير صلاحيات المستخدم", "User Permissions Report");
  auto edit = [&](const char* id, int left) {
    auto* e = new platform::Edit(this);
    e->set_name(id);
    e->set_parent(this);
    e->set_bounds(left, 8, 120, 24);
    return e;
  };
  f_from = edit("FROM_USER", 8);
  f_to = edit("TO_USER", 136);
  f_all = new platform::CheckBox(this);
  f_all->set_name("ALL_MODULES");
  f_all->set_parent(this);
  f_all->set_bounds(264, 8, 120, 24);
  f_all->set_checked(true);
  f_choice = new platform::RadioGroup(this);
  f_choice->set_name("USER_TYPE_CHOICE");
  f_choice->set_parent(this);
  f_choice->set_columns(2);
  f_choice->set_bounds(392, 0, 220, 40);
  auto button = [&](const char* id, int left) {
    auto* b = new platform::PushButton(this);
    b->set_name(id);
    b->set_parent(this);
    b->set_bounds(left, 8, 64, 26);
    return b;
  };
  button("Show_Btn", 620)->on_click = [this](platform::Component&) {
    if (const T_Result r = Show_Report(); r != 0) Execute_Error(r);
  };
  // Printing waits for the report engine.
  button("Print_Btn", 688)->on_click = [this](platform::Component&) { Show_Not_Available(*this); };
  f_grid = new O_Report_Grid(this);
  f_grid->set_name("REP_TABLE");
  f_grid->ID("REP_TABLE");
  f_grid->set_parent(this);
  f_grid->set_bounds(8, 48, kReport_Width - 16, 360);
  f_grid->Append = LOGIC_FALSE;
  int order = 1;
  for (const T_Report_Column& c : kReport_Columns) {
    O_Column* column = f_grid->Add_column(c.Id, T_Control_Type::IS_TEXT_EDIT);
    column->Caption().Assign(c.ACaption, c.LCaption);
    column->Order(order++);
    column->Col_Width(c.Width);
    column->Start_Mode(T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP);
    column->Single_Value(LOGIC_TRUE);
  }
  f_grid->Adjust_Grid();
  // Sets the height by rows, replacing the 360 given above, so the client size has to be computed
  // after it.
  f_grid->Height_In_Rows(16);
  set_client_size(kReport_Width, f_grid->top() + f_grid->height() + 8);
  Register_Controls();
  Take_Language();
}

// Gives null when no component has the name or when it is not a push button. Take_Language uses
// the result directly, so the names it asks for must match those set in the constructor.
platform::PushButton* TQ_SYS_USER_PERM::Button(std::string_view name) const {
  return dynamic_cast<platform::PushButton*>(find_component(name));
}

void TQ_SYS_USER_PERM::Take_Language() {
  const bool arabic = Language() == T_Language::ARABIC;
  f_all->set_text(arabic ? "كل البرامج" : "All Modules");
  // The choice is remembered before the items are replaced and put back after. With nothing chosen
  // yet the index is negative and becomes 0, Users.
  const int choice = f_choice->item_index();
  f_choice->set_items(arabic ? std::vector<std::string>{"مستخدمين", "مجموعات"}
                             : std::vector<std::string>{"Users", "Group"});
  f_choice->set_item_index(choice < 0 ? 0 : choice);
  Button("Show_Btn")->set_text(arabic ? "عرض" : "Show");
  Button("Print_Btn")->set_text(arabic ? "طباعة" : "Print");
  f_grid->Language(Language());
  // Skipped while no blocks are held, as during construction. Otherwise the report is read afresh
  // with the controls as they stand now, so a range typed since the last Show takes effect too.
  if (!f_blocks.empty()) Show_Report();
}

T_Result TQ_SYS_USER_PERM::Show_Report() {
  T_Perm_Report_Criteria criteria;
  // Index 1 is the second item set in Take_Language, the groups; the two have to keep the same
  // order in both languages.
  criteria.groups = f_choice->item_index() == 1;
  criteria.from_id = Trim_Text(f_from->text());
  criteria.to_id = Trim_Text(f_to->text());
  criteria.all_modules = f_all->checked();
  // Always filled in, but the report uses it only when the All Modules box is not checked.
  criteria.module_id = O_Main_Data().main_module_id;
  criteria.language = Language();
  const T_Result r = Build_User_Perm_Report(session_id(), criteria, f_blocks);
  // Runs whatever the answer: after a refusal f_blocks is empty and the old rows disappear, and
  // after a later failure the blocks read so far are shown.
  Fill_Grid();
  return r;
}

// Each block becomes a header row, a heading with its members if it has some, then the permissions
// heading and its rows. A user with 2 groups and 3 menu rows takes 1 + 1 + 2 + 1 + 3 = 8 rows.
void TQ_SYS_USER_PERM::Fill_Grid() {
  f_grid->Delete_grid_data();
  const bool arabic = Language() == T_Language::ARABIC;
  const auto line = [&](std::string_view module, std::string_view name) {
    // A cleared grid keeps one empty row: the first line takes it.
    const int row = Next_List_Row(*f_grid);
    f_grid->astext("MODULE_GRP", row, module);
    f_grid->astext("MENU_NAME", row, name);
    return row;
  };
  for (const T_Perm_Report_Block& b : f_blocks) {
    // The header borrows the two text columns: the id goes under Module, and the name, type and
    // status share the Menu Name cell.
    line(b.id, b.name + "  " + b.type_name + "  " + b.status);
    if (!b.members.empty()) {
      line("", arabic ? " مجموعات المستخدم  " : " User Groups  ");
      for (const std::string& m : b.members) line("", m);
    }
    // Written even when the block has no permission rows, unlike the members' heading.
    line("", arabic ? " صلاحيات القوائم  " : " Menu Permissions  ");
    for (const T_Perm_Report_Line& l : b.lines) {
      const int row = line(l.module_name, l.menu_name);
      // The 2 skips the Module and Menu Name columns: marks[0] goes to ADD_PERM and marks[6] to
      // CUSTOMIZE_PERM, the ninth column. A text column added in front would need this offset
      // changed.
      for (std::size_t k = 0; k < l.marks.size(); ++k) f_grid->astext(kReport_Columns[k + 2].Id, row, l.marks[k]);
    }
  }
}

}  // namespace zyl
