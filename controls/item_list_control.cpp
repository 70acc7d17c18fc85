/*
 * Keeps an inner platform list in step with the parallel bilingual rows of f_items. Changes go to
 * the rows first; Refresh_Lists then fits them, takes the catalogue captions and refills the list.
 * Clicks and programmed selections meet in List_Click, which stores the value before it reports
 * the change. f_inner is null until Take_Inner has run, which is why so many methods test it
 * first.
 */
#include "controls/item_list_control.h"

#include <string>
#include <vector>

#include "controls/abs_control.h"
#include "database/display_defaults.h"
#include "foundation/basic_session.h"
#include "foundation/sys_params.h"

namespace zyl {

namespace {

// The inner list after a mode write: enabled in the edit colour for an edited control, disabled in
// the display colour for a displayed one, hidden for a hidden one.
void Show_List_Mode(O_Basic_caption_Control& control, platform::WinControl& list) {
  // Shown first, so that only the hidden case has to act on visibility and a list leaving that
  // mode comes back.
  list.set_visible(true);
  const O_Defaults* defaults = Get_Defaults();
  switch (control.Ctrl_Mode()) {
    case T_Control_Mode::CONTROL_IS_EDITED:
    case T_Control_Mode::CONTROL_IS_PASSWORD:
      list.set_enabled(true);
      if (defaults) control.Edit_Color(defaults->Edit_Color);
      break;
    case T_Control_Mode::CONTROL_IS_DISPLAYED:
    case T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP:
      list.set_enabled(false);
      if (defaults) control.Edit_Color(defaults->Disable_Edit_Color);
      break;
    case T_Control_Mode::CONTROL_IS_HIDDEN:
      list.set_visible(false);
      break;
    default:
      break;
  }
}

}  // namespace

// The pointer is stored before the bounds are set, because bounds_changed lays the control out
// only when f_inner is set. The control takes over the list's own width and height. The click
// handler captures this, so it must not fire once the control is gone.
void O_Item_List_Control::Take_Inner(platform::ListBox* list, int item_height) {
  f_inner = list;
  list->set_parent(this);
  list->set_tab_stop(true);
  list->set_item_height(item_height);
  list->on_select = [this](platform::Component&) { List_Click(); };
  Edit_Ctrl(list);
  set_bounds(left(), top(), list->width(), list->height());
  Adjust_Layout();
}

void O_Item_List_Control::bounds_changed() {
  O_Basic_caption_Control::bounds_changed();
  if (f_inner) Adjust_Layout();
}

// A negative or unchanged count does nothing. The rows are refilled before the selection is
// tested: with row 4 selected, a cut from 5 rows to 3 ends on row 0.
void O_Item_List_Control::Items_Count(int n) {
  if (n < 0 || n == Items_Count()) return;
  f_items.Fit(n);
  Refresh_Lists();
  if (!f_inner) return;
  if (n == 0)
    f_inner->set_item_index(-1);
  else if (Selected_Item() < 0 || Selected_Item() >= n)
    f_inner->set_item_index(0);
}

// The row count does not change here, so Items_Count has to be set before the texts.
void O_Item_List_Control::Items_Arabic(const T_Strings& lines) {
  f_items.Assign(f_items.f_arabic, lines);
  if (f_inner && Language() == Get_Lang1()) Refresh_Lists();
}

void O_Item_List_Control::Items_Latin(const T_Strings& lines) {
  f_items.Assign(f_items.f_latin, lines);
  if (f_inner && Language() != Get_Lang1()) Refresh_Lists();
}

// An unchanged index returns early, with no value stored and no change fired.
void O_Item_List_Control::Selected_Item(int index) {
  if (!f_inner || index == Selected_Item()) return;
  f_inner->set_item_index(index);
  List_Click();
}

void O_Item_List_Control::List_Click() {
  DoScreen2Buffer();
  Fire_Change();
}

// Needs f_inner; Refresh_Lists and Language test it before they call.
void O_Item_List_Control::Show_Rows() { f_inner->set_items(f_items.Shown(Language() == Get_Lang1())); }

void O_Item_List_Control::Refresh_Lists() {
  if (!f_inner) return;
  // Count() is the length of the Arabic list, so this brings the other lists to that length if one
  // was written directly.
  f_items.Fit(f_items.Count());
  Set_Caption_Text();
  Show_Rows();
}

void O_Item_List_Control::Language(T_Language language) {
  O_Basic_caption_Control::Language(language);
  if (!f_inner) return;
  f_inner->set_bidi_mode(F_Direction == 0 ? platform::BiDiMode::bdRightToLeft : platform::BiDiMode::bdLeftToRight);
  // The index is read before the rows are replaced and put back afterwards, so the refill cannot
  // lose the selection.
  const int selected = f_inner->item_index();
  Show_Rows();
  f_inner->set_item_index(selected < Items_Count() ? selected : -1);
}

void O_Item_List_Control::Clear_Data() {
  O_Basic_caption_Control::Clear_Data();
  if (f_inner && Items_Count() > 0) f_inner->set_item_index(0);
}

void O_Item_List_Control::Set_Caption_Text() {
  if (Is_Design_Time() || !f_inner) return;
  if (get_session_params(session_id()).Use_Caption_Text() == LOGIC_FALSE) return;
  O_Basic_caption_Control::Set_Caption_Text();
  // This changes only the stored texts; they become visible with the next Show_Rows, which
  // Refresh_Lists calls right after.
  f_items.Catalogue_Texts();
}

void O_Item_List_Control::Ctrl_Mode(T_Control_Mode mode) {
  // The base goes first, because Show_List_Mode reads the mode back from the control.
  O_Basic_caption_Control::Ctrl_Mode(mode);
  if (f_inner) Show_List_Mode(*this, *f_inner);
}

void O_Item_List_Control::Edit_Color(platform::Color c) {
  if (!f_inner || f_inner->color() == c) return;
  f_inner->set_color(c);
  invalidate();
}

platform::Color O_Item_List_Control::Edit_Color() const { return f_inner ? f_inner->color() : platform::clNone; }

void O_Item_List_Control::Load_From_Dict() {
  std::vector<O_Item_Row> rows;
  switch (List_Dict_Rows(*this, Items_Count(), rows)) {
    case T_List_Dict_Answer::ldBind:
      O_Basic_caption_Control::Load_From_Dict();
      return;
    case T_List_Dict_Answer::ldNothing:
      return;
    case T_List_Dict_Answer::ldRows:
      break;
  }
  Items_Count(0);
  for (const O_Item_Row& row : rows) Add_Item_Row(row);
  Refresh_Lists();
}

void O_Item_List_Control::Load_Table_Rows(std::string_view filter, std::string_view arabic_flds,
                                          std::string_view latin_flds) {
  std::string condition;
  O_Table_Info* table = Choice_Source(*this, filter, condition);
  // Without a table the rows already held stay as they are. A query that cannot be opened later
  // leaves just the None row, which is then selected.
  if (!table) return;
  Items_Count(0);
  const std::string none_value = Format().Adjust_Format_Text("");
  Add_Item_Row({none_value, none_value, " بدون ", " None ", {}, nullptr});
  for (const O_Item_Row& row : Table_Rows(session_id(), table, condition, arabic_flds, latin_flds)) Add_Item_Row(row);
  Refresh_Lists();
  if (f_inner && Items_Count() > 0) f_inner->set_item_index(0);
}

}  // namespace zyl
