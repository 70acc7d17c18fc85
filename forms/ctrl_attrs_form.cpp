/*
 * Lists the pages, controls, grid columns, secured buttons and secured menu items of another form
 * in a grid, where attributes are set for one user or for all users. The opener hands over the
 * target form and its name before starting the dialog. Loading takes two steps in a fixed order:
 * lines are built from the live form, then the stored rows are laid over the lines whose names
 * match. A change of user repeats both steps. CTRL_NAME links a line to its stored row, and the
 * process button saves the lines ticked as changed.
 */
#include "forms/ctrl_attrs_form.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "controls/custom_control.h"
#include "controls/data_control.h"
#include "dictionary/admin_rights.h"
#include "dictionary/code_lookups.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "forms/code_format_form.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/form_registry.h"
#include "forms/med_form.h"
#include "forms/popup_menu.h"
#include "forms/search_form.h"
#include "forms/toolbars.h"
#include "foundation/basic_session.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "grids/column.h"
#include "grids/combo_column.h"
#include "grids/data_grid.h"
#include "platform/ui/pages.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

const T_Form_Decl& Ctrls_Attr_Decl() {
  static const T_Form_Decl decl{
      .Id = "CTRLS_ATTRIBUTES_FORM",
      .ACaption = "مواصفات الحقول",
      .LCaption = "Ctrls Attributes",
      .Width = 1180,
      .Columns = 2,
      .Caption_Width = 120,
      .Ctrls = {
          {.Id = "USER_ID", .ACaption = "رقم المستخدم", .LCaption = "User ID"},
          {.Id = "USER_NAME", .ACaption = "الإسم", .LCaption = "Name", .Col = 1},
          {.Id = "COMPANY_ID", .ACaption = "COMP_ID", .LCaption = "COMP_ID", .Row = 1},
          {.Id = "FORM_NAME", .ACaption = "FORM_NAME", .LCaption = "FORM_NAME", .Row = 1, .Col = 1},
          // The grid stands here; this row only gives it its place.
          {.Id = "CTRLS_AREA", .Kind = dkLabel, .Row = 1, .Span = 2, .Rows = 14, .Caption_Width = 0},
      }};
  return decl;
}

// Marks a line whose element has no dictionary to check a default value against. The DEFAULT_VALUE
// check treats it like a blank DICT_ID.
constexpr const char* kEmpty_Dict = "S_EMPTY_DATA";

bool Is_Grid_Type(T_Control_Type t) { return Control_Type_Name(t).find("GRID") != std::string::npos; }

// The control's place on the form: its top and left summed up its parents.
std::pair<int, int> Form_Position(const platform::Control& c, const platform::Control* form) {
  // The walk stops below the form, so the form's own place on the screen does not count. A control
  // at top 10 in a panel at top 50 gives 60. Top is first in the pair, so comparing two pairs
  // orders controls from top to bottom, then by left.
  int top = c.top(), left = c.left();
  for (const platform::WinControl* p = c.parent(); p != nullptr && p != form; p = p->parent()) {
    top += p->top();
    left += p->left();
  }
  return {top, left};
}

// Both the present and the original mode must say so; a control hidden this way in just one of
// them does not count.
bool Always_Hidden(const O_CustomControl& c) {
  return c.Ctrl_Mode() == T_Control_Mode::CONTROL_IS_ALWAYS_HIDDEN &&
         c.Ctrl_Org_Mode() == T_Control_Mode::CONTROL_IS_ALWAYS_HIDDEN;
}

}  // namespace

// The order matters: the declaration creates CTRLS_AREA, Build_Grid takes its parent and bounds
// from it, and the controls are registered once the grid exists.
TCtrls_Attributes_Form::TCtrls_Attributes_Form(platform::Component* owner) : O_PForm(owner) {
  set_name(Form_Id);
  auto* prop = new O_PFrmProp(this);
  prop->Button_Caption.Assign("تشغيل", "PROCESS");
  prop->OnStartForm = [this](platform::Component*) { Start(); };
  Build_Form_Decl(*this, Ctrls_Attr_Decl(), O_Custom_Bar::kHeight);
  Build_Grid();
  Register_Controls();
  // Start fills these two boxes, but they stay out of the user's sight.
  for (const char* id : {"COMPANY_ID", "FORM_NAME"})
    if (O_Control* c = Ctrl(id)) c->Ctrl_Org_Mode(T_Control_Mode::CONTROL_IS_ALWAYS_HIDDEN);
  if (O_Control* c = Ctrl("USER_NAME")) {
    // The name is kept as an Arabic and a Latin text; User_Changed fills both buffers.
    c->Single_Value(LOGIC_FALSE);
    c->Ctrl_Org_Mode(T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP);
  }
  if (O_Control* c = Ctrl("USER_ID"))
    c->OnValidate = [this](O_Control& box, T_Logic& ok) {
      // Reloading clears the grid, so leaving the box with the same user must not trigger it, or
      // edits not yet saved would be lost.
      if (Trim_Text(box.AsText()) != f_user) User_Changed(ok);
    };
}

void TCtrls_Attributes_Form::Set_Form_Defaults() {
  O_PForm::Set_Form_Defaults();
  // The save runs its own unit of work in the service.
  OnDoIt([this](platform::Component&) {
    // A refused save leaves the form open with its edits, so the user can correct them and try
    // again.
    if (Save_Attrs() == 0) close();
  });
}

O_Control* TCtrls_Attributes_Form::Ctrl(std::string_view id) const {
  // Null when the id is unknown or belongs to something that is not an O_Control.
  return dynamic_cast<O_Control*>(const_cast<TCtrls_Attributes_Form*>(this)->Get_Control(id));
}

std::string TCtrls_Attributes_Form::User_Id() const {
  // An empty box stands for all users, so stored rows are then read under All_Users_Id.
  const std::string id = Trim_Text(Ctrl("USER_ID")->AsText());
  return id.empty() ? std::string(All_Users_Id) : id;
}

void TCtrls_Attributes_Form::Build_Grid() {
  auto* area = dynamic_cast<platform::Control*>(find_component("CTRLS_AREA"));
  if (area == nullptr || area->parent() == nullptr) return;
  f_grid = new O_Grid(this);
  f_grid->set_name("Ctrls_Grid");
  f_grid->ID("Ctrls_Grid");
  f_grid->set_parent(area->parent());
  // The grid takes the placeholder's rectangle less its top 34 pixels, and the placeholder is then
  // hidden.
  f_grid->set_bounds(area->left(), area->top() + 34, area->width(), area->height() - 34);
  area->set_visible(false);
  f_grid->No_PopupMenu(true);
  f_grid->Append = LOGIC_FALSE;
  using enum T_Control_Mode;
  using enum T_Control_Type;
  int order = 0;
  // Columns are ordered by the sequence of these calls. With two_languages the column holds
  // separate Arabic and Latin texts, which are read and written through the AText and LText calls.
  auto add = [&](const char* id, T_Control_Type kind, int width, const char* a, const char* l, T_Control_Mode mode,
                 bool two_languages = false) {
    O_Column* col = f_grid->Add_column(id, kind);
    col->Order(order++);
    col->Col_Width(width);
    col->Caption().Assign(a, l);
    col->Single_Value(two_languages ? LOGIC_FALSE : LOGIC_TRUE);
    col->Start_Mode(mode);
    col->Init_Mode();
    return col;
  };
  add("COUNTER", IS_COUNTER_COLUMN, 40, "", "", CONTROL_IS_DISPLAYED_NON_STOP);
  add("CTRL_NAME", IS_EDIT_COLUMN, 80, "", "", CONTROL_IS_ALWAYS_HIDDEN);
  add("CTRL_CAPTION", IS_TEXT_COLUMN, 240, "العنوان", "Ctrl Caption", CONTROL_IS_DISPLAYED_NON_STOP, true);
  add("CHANGED", IS_CHECK_COLUMN, 60, "تغيير", "Change", CONTROL_IS_EDITED);
  // The item order matters: for a query search form, Start deletes item 1, which is "D" as long as
  // "Default" stands at 0.
  auto* mode = static_cast<O_Combo_Column*>(add("CTRL_MODE", IS_COMBO_COLUMN, 90, "الحالة", "Status", CONTROL_IS_EDITED));
  mode->Add_raw_Item("", "", "بدون", "Default");
  mode->Add_raw_Item("D", "D", "لا يكتب", "Disable");
  mode->Add_raw_Item("H", "H", "إخفاء", "Hide");
  mode->Refresh_Lists();
  add("DEFAULT_VALUE", IS_EDIT_COLUMN, 120, "القيمة الإفتراضية", "Default Value", CONTROL_IS_EDITED);
  add("FORCE_DEFAULT", IS_CHECK_COLUMN, 60, "الإلتزام", "Forced", CONTROL_IS_EDITED);
  add("CTRL_CAP", IS_TEXT_COLUMN, 180, "عنوان المستخدم", "User Ctrl Caption", CONTROL_IS_EDITED, true);
  // Shown but not entered here: the stored number is loaded into it and handed back by
  // Changed_Lines, so a save keeps it.
  add("PRN_ORDER", IS_NUM_COLUMN, 70, "ترتيب الطباعة", "Prn. Order", CONTROL_IS_DISPLAYED_NON_STOP)->Decimals(0);
  add("CTRL_WIDTH", IS_NUM_COLUMN, 60, "العرض", "Width", CONTROL_IS_EDITED)->Decimals(0);
  add("SAVE2DICT_TRANS", IS_CHECK_COLUMN, 130, "تحفظ مع حركة العناصر", "Save To Dict Trans", CONTROL_IS_EDITED);
  add("S_SAVE_TRANS_LOG", IS_CHECK_COLUMN, 80, "حفظ التغييرات", "Save Changes", CONTROL_IS_EDITED);
  // This and the next two hidden columns carry facts about the element that Cell_Enterable and the
  // default value check read back from the line.
  add("CAN_NOT_EDIT_MODE", IS_EDIT_COLUMN, 20, "", "", CONTROL_IS_ALWAYS_HIDDEN);
  add("CTRL_TYPE", IS_EDIT_COLUMN, 20, "", "", CONTROL_IS_ALWAYS_HIDDEN);
  add("DICT_ID", IS_EDIT_COLUMN, 20, "", "", CONTROL_IS_ALWAYS_HIDDEN);
  // CHANGED is left out of this list because it opens the other cells; were it tested too, a line
  // could not be ticked in the first place. The id is copied into each handler, which outlives the
  // loop.
  for (const char* id : {"CTRL_MODE", "DEFAULT_VALUE", "FORCE_DEFAULT", "CTRL_CAP", "CTRL_WIDTH", "SAVE2DICT_TRANS",
                         "S_SAVE_TRANS_LOG"})
    f_grid->get_column_by_id(id)->On_PreValid = [this, col = std::string(id)](O_Column&, int row, T_Logic& ok) {
      if (!Cell_Enterable(col, row)) ok = LOGIC_FALSE;
    };
  // A default code must be one of its element's dictionary, searched with the dictionary's filter.
  f_grid->get_column_by_id("DEFAULT_VALUE")->On_Valid = [this](O_Column& col, int row, T_Logic& ok) {
    const std::string code = Trim_Text(col.Get_AsText(row));
    const std::string dict_id = Trim_Text(f_grid->astext("DICT_ID", row));
    // Without a dictionary, or with one that has no table, there is nothing to look the code up
    // in, so any text is accepted. An empty code passes as well.
    O_Dict* dict = dict_id.empty() || dict_id == kEmpty_Dict ? nullptr : get_session_dict(session_id(), dict_id);
    if (code.empty() || dict == nullptr || dict->Table_Info() == nullptr) return;
    O_Flds found;
    if (const T_Result r = read_dict_code_row_filtered(dict, code, "", LOGIC_FALSE, found); r != 0) {
      Execute_Error(r);
      ok = LOGIC_FALSE;
    }
  };
  f_grid->Max_Lines(1);
  f_grid->Init_Data();
}

// Decides whether a cell can be entered, from the line's own hidden columns. Nothing opens until
// CHANGED is "1".
bool TCtrls_Attributes_Form::Cell_Enterable(std::string_view col, int row) const {
  if (Trim_Text(f_grid->astext("CHANGED", row)) != "1") return false;
  const T_Control_Type type = Control_Type_Of(f_grid->astext("CTRL_TYPE", row));
  // Answered before the type test below, so that a page, button or menu item can still be given a
  // mode.
  if (col == "CTRL_MODE") return Trim_Text(f_grid->astext("CAN_NOT_EDIT_MODE", row)) != "1";
  // Pages, grids, buttons and menu items take only a mode.
  if (Is_Grid_Type(type) || type == T_Control_Type::IS_PAGE || type == T_Control_Type::IS_BUTTON ||
      type == T_Control_Type::IS_MENU)
    return false;
  return true;
}

int TCtrls_Attributes_Form::Add_Line(std::string_view name, std::string_view acaption, std::string_view lcaption,
                                     T_Control_Type type, int width, T_Logic save2dict, std::string_view dict_id) {
  // Rows count from 1, so Row_Count is also the last row. If that row is still empty it is used: a
  // cleared grid showing one blank row gets its first element in row 1. Otherwise a row is added.
  // The row is returned so that the caller can set more cells.
  int row = f_grid->Row_Count();
  if (row < 1 || f_grid->Empty_Row(row) != LOGIC_TRUE) row = f_grid->Add_Empty_Row();
  f_grid->astext("CTRL_NAME", row, name);
  O_Column* caption = f_grid->get_column_by_id("CTRL_CAPTION");
  caption->Set_AText(row, acaption);
  caption->Set_LText(row, lcaption);
  f_grid->astext("CHANGED", row, "0");
  f_grid->astext("CTRL_TYPE", row, Control_Type_Name(type));
  f_grid->astext("CAN_NOT_EDIT_MODE", row, "0");
  f_grid->astext("FORCE_DEFAULT", row, "0");
  f_grid->astext("S_SAVE_TRANS_LOG", row, "0");
  f_grid->astext("SAVE2DICT_TRANS", row, save2dict == LOGIC_TRUE ? "1" : "0");
  // A width of 0 leaves the cell blank; pages, grids, buttons and menu items are added that way.
  if (width > 0) f_grid->get_column_by_id("CTRL_WIDTH")->Set_AsNum(row, width);
  f_grid->astext("DICT_ID", row, dict_id);
  return row;
}

// Finds the element a line's name stands for. A control of the form wins over a grid column with
// the same id, and among grids the first in component order wins. Null without a target form or a
// match.
O_CustomControl* TCtrls_Attributes_Form::Element(std::string_view name) const {
  if (Frm == nullptr) return nullptr;
  if (O_Control* c = Frm->Form_Controls().Get_Control(name)) return c;
  for (int i = 0; i < Frm->component_count(); ++i)
    if (auto* g = dynamic_cast<O_Custom_Grid*>(Frm->component(i)))
      if (O_Column* col = g->get_column_by_id(name)) return col;
  return nullptr;
}

void TCtrls_Attributes_Form::Load_Ctrls_From_Form() {
  // Clears the grid first, so edits not yet saved are dropped and a second load does not double
  // the lines.
  f_grid->Init_Data();
  if (Frm == nullptr) return;
  // A control made always hidden by a stored row is listed, so that the row can be undone; one
  // designed so is not.
  T_Strings stored;
  // Rows of the chosen user and of all users both count, as either may have hidden the control.
  // With an empty user box the same rows are read twice, which does not matter for a list that is
  // just searched.
  for (const std::string& user : {User_Id(), std::string(All_Users_Id)})
    for (const auto& row : Read_Form_Ctrl_Attrs(session_id(), Frm_Name, user))
      stored.push_back(Upper_Text(Trim_Text(row->Name_AsText("CTRL_NAME"))));
  auto listed = [this, &stored](const O_CustomControl& c) {
    // Compared by id and by component name, since name_of stores a line under the name when the id
    // is blank.
    if (Always_Hidden(c) && Index_Of_Text(Upper_Text(c.ID()), stored) < 0 &&
        Index_Of_Text(Upper_Text(c.name()), stored) < 0)
      return false;
    // Controls that are merely hidden appear only with Show_Hidden, which
    // Open_Ctrls_Attributes_Form turns on.
    return !(Show_Hidden != LOGIC_TRUE && c.Ctrl_Mode() == T_Control_Mode::CONTROL_IS_HIDDEN);
  };
  // This name becomes CTRL_NAME, the key by which stored rows find their line again, so it must
  // stay the same from one load to the next.
  auto name_of = [](const O_CustomControl& c) { return Trim_Text(c.ID()).empty() ? c.name() : c.ID(); };
  // An element without a caption shows its name instead, tested for each language on its own.
  auto texts = [](const O_Text& t, const std::string& name) {
    return std::pair{t.AText().empty() ? name : t.AText(), t.LText().empty() ? name : t.LText()};
  };
  // 1. Tab pages.
  for (int i = 0; i < Frm->component_count(); ++i)
    if (auto* pages = dynamic_cast<platform::PageControl*>(Frm->component(i)))
      for (int p = 0; p < pages->page_count(); ++p) {
        platform::TabSheet* sheet = pages->page(p);
        // A page has a single text, so it serves as the caption in both languages.
        Add_Line(sheet->name(), "[صفحة] " + sheet->text(), "[Page] " + sheet->text(), T_Control_Type::IS_PAGE, 0,
                 LOGIC_FALSE, kEmpty_Dict);
      }
  // 2. Controls by their place on the form, grids aside.
  std::vector<O_Control*> ctrls;
  std::vector<O_Custom_Grid*> grids;
  O_Controls& list = Frm->Form_Controls();
  for (int i = 0; i < list.count(); ++i)
    if (O_Control* c = list.Get_Index(i)) ctrls.push_back(c);
  // Gives reading order: (40, 300) comes before (60, 10). Being stable, the sort keeps controls at
  // the same place in the order of the form's list.
  std::stable_sort(ctrls.begin(), ctrls.end(), [this](const O_Control* a, const O_Control* b) {
    return Form_Position(*a, Frm) < Form_Position(*b, Frm);
  });
  for (O_Control* c : ctrls) {
    if (!listed(*c)) continue;
    // Grids are held back so that each one is later followed directly by its own columns.
    if (auto* g = dynamic_cast<O_Custom_Grid*>(c)) {
      grids.push_back(g);
      continue;
    }
    const std::string name = name_of(*c);
    const auto [a, l] = texts(c->Caption(), name);
    const std::string dict = Trim_Text(c->Dict_ID()).empty() ? std::string(kEmpty_Dict) : Trim_Upper(c->Dict_ID());
    Add_Line(name, a, l, c->Ctrl_Type(), c->width(), c->F_Save2Dict_Trans, dict);
  }
  // Picks up grids that are components of the form but not in its control list; the search in
  // grids keeps one from being listed twice.
  for (int i = 0; i < Frm->component_count(); ++i)
    if (auto* g = dynamic_cast<O_Custom_Grid*>(Frm->component(i));
        g != nullptr && std::find(grids.begin(), grids.end(), g) == grids.end() && listed(*g))
      grids.push_back(g);
  // 3. Grids and their columns.
  for (O_Custom_Grid* g : grids) {
    const std::string gname = name_of(*g);
    const auto [ga, gl] = texts(g->Caption(), gname);
    Add_Line(gname, "[جدول] " + ga, "[Grid] " + gl, g->Ctrl_Type(), 0, LOGIC_FALSE, "");
    for (O_Column* col : g->Cols().Items()) {
      if (col == nullptr || !listed(*col)) continue;
      const std::string cname = name_of(*col);
      const auto [ca, cl] = texts(col->Caption(), cname);
      std::string dict = Trim_Upper(col->Dict_ID());
      if (dict.empty()) {
        const T_Control_Type t = col->Ctrl_Type();
        if (t == T_Control_Type::IS_NUM_COLUMN) dict = "S_LOCAL_AMOUNT";
        else if (t == T_Control_Type::IS_EDIT_COLUMN || t == T_Control_Type::IS_TEXT_COLUMN ||
                 t == T_Control_Type::IS_MEMO_COLUMN)
          dict = kEmpty_Dict;
      }
      const int row = Add_Line(cname, "[عمود] " + ca, "[COL] " + cl, col->Ctrl_Type(), col->Col_Width(),
                               col->F_Save2Dict_Trans, dict);
      // Columns of a grid with more than one line to a row take no mode: Max_Lines 2 stores "1",
      // and Cell_Enterable then refuses CTRL_MODE.
      f_grid->astext("CAN_NOT_EDIT_MODE", row, g->Max_Lines() > 1 ? "1" : "0");
    }
  }
  // 4. Secured buttons of the toolbar.
  std::vector<std::unique_ptr<O_custom_btn_Services>> keep;
  // keep is declared outside the loop because it owns the service objects put into it, and the
  // pointers walked here may be to those objects.
  for (O_custom_btn_Services* b : Secured_Bar_Buttons(Frm->Panel(), keep)) {
    if (b == nullptr || !b->Visible()) continue;
    if (b->Ctrl_Security != T_Ctrl_Security::csSecured && b->Ctrl_Security != T_Ctrl_Security::csSecuredIfExist)
      continue;
    const O_Bar_Btn* btn = Frm->Panel()->Button(b->Btn_Id);
    // The text falls back from the button's caption to its hint and then to its id, for each
    // language separately. A service without a button on the bar goes straight to the id.
    std::string a = btn ? btn->F_Cap.AText() : std::string(), l = btn ? btn->F_Cap.LText() : std::string();
    if (a.empty() && btn) a = btn->Hint.AText();
    if (l.empty() && btn) l = btn->Hint.LText();
    if (a.empty()) a = b->Btn_Id;
    if (l.empty()) l = b->Btn_Id;
    Add_Line(b->Btn_Id, "[زر] " + a, "[Btn] " + l, T_Control_Type::IS_BUTTON, 0, LOGIC_FALSE, kEmpty_Dict);
  }
  // 5. Secured popup items, by their names upper-cased.
  if (O_Form_PopupMenu* menu = Frm->APopupMenu())
    for (int i = 0; i < menu->count(); ++i)
      if (o_form_popup_item* item = menu->get_item(i); item && item->tag() == o_form_popup_item::kSecuredTag)
        Add_Line(Upper_Text(item->name()), "[قائمة] " + item->acaption(), "[Menu] " + item->lcaption(),
                 T_Control_Type::IS_MENU, 0, LOGIC_FALSE, kEmpty_Dict);
  f_grid->invalidate();
}

// An exact match anywhere in the grid is preferred; case is ignored only in the second pass. With
// lines "Code" and "CODE", a stored "CODE" finds its own line even when "Code" stands first.
// Returns 0 for no match, since rows start at 1.
int TCtrls_Attributes_Form::Line_Of(std::string_view name) const {
  for (int r = 1; r <= f_grid->Row_Count(); ++r)
    if (Trim_Text(f_grid->astext("CTRL_NAME", r)) == Trim_Text(name)) return r;
  for (int r = 1; r <= f_grid->Row_Count(); ++r)
    if (Trim_Upper(f_grid->astext("CTRL_NAME", r)) == Trim_Upper(name)) return r;
  return 0;
}

// Lays the stored rows of the chosen user over lines that Load_Ctrls_From_Form has already built;
// it adds no lines itself.
void TCtrls_Attributes_Form::Load_Ctrls_From_Disk() {
  for (const auto& row : Read_Form_Ctrl_Attrs(session_id(), Frm_Name, User_Id())) {
    const int line = Line_Of(row->Name_AsText("CTRL_NAME"));
    // A stored row whose element is not listed on the form is passed over.
    if (line == 0) continue;
    f_grid->astext("CHANGED", line, Trim_Text(row->Name_AsText("CHANGED")) == "1" ? "1" : "0");
    O_Column* cap = f_grid->get_column_by_id("CTRL_CAP");
    cap->Set_AText(line, Trim_Text(row->Name_AsText("CTRL_ACAPTION")));
    cap->Set_LText(line, Trim_Text(row->Name_AsText("CTRL_LCAPTION")));
    f_grid->get_column_by_id("CTRL_MODE")->Set_AsText(line, Trim_Text(row->Name_AsText("CTRL_MODE")));
    // The stored text shows as it is.
    f_grid->astext("DICT_ID", line, kEmpty_Dict);
    f_grid->astext("DEFAULT_VALUE", line, Trim_Text(row->Name_AsText("DEFAULT_VALUE")));
    f_grid->astext("FORCE_DEFAULT", line, Trim_Text(row->Name_AsText("FORCE_DEFAULT")) == "1" ? "1" : "0");
    f_grid->get_column_by_id("PRN_ORDER")->Set_AsNum(line, Whole_Number(row->Name_AsText("PRN_ORDER")));
    const int width = Whole_Number(row->Name_AsText("CTRL_WIDTH"));
    // A stored width of 0 leaves the live one in place: a control 120 wide stays at 120, while a
    // stored 200 replaces it.
    if (width > 0) f_grid->get_column_by_id("CTRL_WIDTH")->Set_AsNum(line, width);
    f_grid->astext("SAVE2DICT_TRANS", line, Trim_Text(row->Name_AsText("SAVE2DICT_TRANS")) == "1" ? "1" : "0");
    // When the row has no S_PARAM field, the "0" set by Add_Line stands.
    if (row->Fld_By_Name("S_PARAM") != nullptr)
      f_grid->astext("S_SAVE_TRANS_LOG", line, Trim_Text(row->get_text_param("S_PARAM", "S_SAVE_TRANS_LOG")) == "1" ? "1" : "0");
  }
  f_grid->invalidate();
}

// Looks the user up before touching anything, so an unknown id shows the error and leaves f_user,
// the name and the grid as they were. An empty id skips the lookup, blanks the name and loads the
// rows for all users.
void TCtrls_Attributes_Form::User_Changed(T_Logic& ok) {
  const std::string id = Trim_Text(Ctrl("USER_ID")->AsText());
  O_Control* name = Ctrl("USER_NAME");
  std::string a, l;
  if (!id.empty()) {
    if (const T_Result r = get_code_names(session_id(), "S_USER", id, a, l); r != 0) {
      Execute_Error(r);
      ok = LOGIC_FALSE;
      return;
    }
  }
  // Set only after a successful lookup, so a refused id still differs from f_user and is checked
  // again on the next validation.
  f_user = id;
  if (O_Value* v = name->Get_Buffer(T_Language::ARABIC)) v->AsText(a);
  if (O_Value* v = name->Get_Buffer(T_Language::LATIN)) v->AsText(l);
  // The buffers hold both languages; this puts the one in use on the screen.
  name->DoBuffer2Screen(name->Language());
  Load_Ctrls_From_Form();
  Load_Ctrls_From_Disk();
}

// Runs when the form starts, by which time Frm and Frm_Name must be set, because both load steps
// and the query form test read them.
void TCtrls_Attributes_Form::Start() {
  if (O_Bar_Btn* clear = Panel()->Button("SYS_BTN_CLEAR")) clear->set_visible(false);
  Ctrl("COMPANY_ID")->AsText(get_session_comp_id(session_id()));
  Ctrl("FORM_NAME")->AsText(Frm_Name);
  f_grid->Language(Language());
  for (O_Column* c : f_grid->Cols().Items()) c->Language(Language());
  // A query search form takes no defaults, print order nor recording, and is never disabled.
  f_query_form = dynamic_cast<O_Query_Search_Form*>(Frm) != nullptr;
  if (f_query_form) {
    for (const char* id : {"DEFAULT_VALUE", "FORCE_DEFAULT", "PRN_ORDER", "SAVE2DICT_TRANS"})
      f_grid->get_column_by_id(id)->Start_Mode(T_Control_Mode::CONTROL_IS_ALWAYS_HIDDEN);
    auto* mode = static_cast<O_Combo_Column*>(f_grid->get_column_by_id("CTRL_MODE"));
    mode->Delete_Item(1);
    mode->Refresh_Lists();
    // Grid and form lose the same 300 pixels, so the margin beside the grid stays as it was after
    // the columns are hidden.
    f_grid->set_width(f_grid->width() - 300);
    set_client_size(client_width() - 300, client_height());
  }
  f_grid->Adjust_Grid();
  // The user box has not been filled here yet, so this first load normally shows the rows for all
  // users.
  Load_Ctrls_From_Form();
  Load_Ctrls_From_Disk();
  // Only an administrator or a super user of the module chooses the user; anyone else sees his own.
  if (check_admin_right(session_id()) != 0) {
    Ctrl("USER_ID")->AsText(get_session_user_id(session_id()));
    // User_Changed needs a flag to report a refusal; here there is no entry to refuse, so the
    // result is not used.
    T_Logic ok = LOGIC_TRUE;
    User_Changed(ok);
    Ctrl("USER_ID")->Disable_Ctrl();
  }
  // Comes after everything above that writes to the boxes and the grid, so that filling them does
  // not count as an edit by the user.
  DataChanged(LOGIC_FALSE);
}

// Turns the ticked lines into what the service takes; a line that is not ticked is left out even
// if its cells hold values. Flags other than "1" become false, and blank numbers become 0.
std::vector<T_Ctrl_Attr_Line> TCtrls_Attributes_Form::Changed_Lines() const {
  std::vector<T_Ctrl_Attr_Line> lines;
  for (int r = 1; r <= f_grid->Row_Count(); ++r) {
    if (Trim_Text(f_grid->astext("CHANGED", r)) != "1") continue;
    T_Ctrl_Attr_Line line;
    line.name = Trim_Text(f_grid->astext("CTRL_NAME", r));
    line.type = Control_Type_Of(f_grid->astext("CTRL_TYPE", r));
    O_Column* cap = f_grid->get_column_by_id("CTRL_CAP");
    line.values.acaption = Trim_Text(cap->Get_AText(r));
    line.values.lcaption = Trim_Text(cap->Get_LText(r));
    line.values.mode = Trim_Upper(f_grid->get_column_by_id("CTRL_MODE")->Get_AsText(r));
    line.values.default_value = Trim_Text(f_grid->astext("DEFAULT_VALUE", r));
    line.values.force_default = Trim_Text(f_grid->astext("FORCE_DEFAULT", r)) == "1" ? LOGIC_TRUE : LOGIC_FALSE;
    line.values.save2dict_trans = Trim_Text(f_grid->astext("SAVE2DICT_TRANS", r)) == "1" ? LOGIC_TRUE : LOGIC_FALSE;
    line.values.save_trans_log = Trim_Text(f_grid->astext("S_SAVE_TRANS_LOG", r)) == "1" ? LOGIC_TRUE : LOGIC_FALSE;
    line.prn_order = Whole_Number(f_grid->astext("PRN_ORDER", r));
    line.width = Whole_Number(f_grid->astext("CTRL_WIDTH", r));
    lines.push_back(std::move(line));
  }
  return lines;
}

// Shows a refusal and also returns it, which is how the process button knows to keep the form
// open.
T_Result TCtrls_Attributes_Form::Save_Attrs() {
  const std::string user = Trim_Text(Ctrl("USER_ID")->AsText());
  if (const T_Result r = Save_Form_Ctrl_Attrs(session_id(), Frm_Name, user, Changed_Lines()); r != 0) {
    Execute_Error(r);
    return r;
  }
  return 0;
}

T_Result Open_Ctrls_Attributes_Form(O_MedForm& target) {
  // Tested before the form is created, and the refusal is shown on the target form, the one the
  // user is looking at.
  if (const T_Result refused = check_admin_right(target.session_id()); refused != 0) {
    target.Execute_Error(refused);
    return refused;
  }
  // Null when no form could be made for the id or when it is of another class.
  auto* f = dynamic_cast<TCtrls_Attributes_Form*>(Create_Form_By_Id(TCtrls_Attributes_Form::Form_Id));
  if (f == nullptr) return FORM_ENTRY_NOT_AVAILABLE;
  // Frees the dialog on return; show_modal has ended by then.
  std::unique_ptr<TCtrls_Attributes_Form> owned(f);
  f->session_id(target.session_id());
  f->Frm = &target;
  // The trimmed, upper-cased name is the key under which the attributes are both read and saved,
  // so the two must use this same form of it.
  f->Frm_Name = Upper_Text(Trim_Text(target.Form_Name()));
  f->Show_Hidden = LOGIC_TRUE;
  f->Language(target.Language());
  // Everything set above has to be in place by now, since starting the form leads to Start, which
  // reads it.
  f->Start_Form(f);
  f->show_modal();
  return 0;
}

void Register_Ctrls_Attributes_Form() {
  Register_Form_Class(TCtrls_Attributes_Form::Form_Id,
                      [](platform::Component* o) { return new TCtrls_Attributes_Form(o); });
  // The opener is also passed a text, which this entry does not need; the form it was chosen on is
  // enough.
  Set_Form_Admin_Entry_Opener("CTRL_ATTRIBUTES",
                              [](O_MedForm& form, std::string_view) { return Open_Ctrls_Attributes_Form(form); });
}

}  // namespace zyl
