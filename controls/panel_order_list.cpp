/*
 * Lets the user build an ordered choice from two lists: rows of the order list are copied into the
 * select list, where they can be deleted or moved up and down. The rows to choose from come from
 * the add calls or from the item texts set on the panel, which are loaded when the form is
 * activated. Button clicks pass through one gate that lets the owner's handler cancel them. The
 * copying paths then drop the barred id from the select list. Positions are computed left to right
 * and mirrored for a right-to-left panel.
 */
#include "controls/panel_order_list.h"

#include <algorithm>

#include "controls/dict_choices.h"
#include "controls/list_box.h"
#include "controls/list_utils.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "foundation/text.h"
#include "platform/ui/buttons.h"
#include "platform/ui/color.h"

namespace zyl {

namespace {

// The gap around and between the parts. Layout counts five of them across the width: both outer
// edges, both sides of the select buttons, and the one before the move buttons.
constexpr int kOffset = 5;
constexpr int kSelectBtn = 30;
constexpr int kMoveBtnWidth = 30;
constexpr int kMoveBtnHeight = 40;

O_ListBox* Make_List(o_panel_order_list& panel, const char* name) {
  auto* list = new O_ListBox(&panel);
  list->set_name(name);
  list->ID(name);
  list->set_parent(&panel);
  list->Caption().Assign("", "");
  return list;
}

// The panel is both owner and parent of the button. The clicked component is dropped, so `click`
// must already hold what it needs; the constructor's lambdas capture the panel.
platform::PushButton* Make_Button(o_panel_order_list& panel, const char* name, const char* text,
                                  std::function<void()> click) {
  auto* b = new platform::PushButton(&panel);
  b->set_name(name);
  b->set_parent(&panel);
  b->set_text(text);
  b->font().set_style(platform::FontStyle::fsBold, true);
  b->font().set_color(platform::clRed);
  b->on_click = [click = std::move(click)](platform::Component&) { click(); };
  return b;
}

}  // namespace

// The down button is made last, and Layout relies on that order to tell whether the children exist
// yet.
o_panel_order_list::o_panel_order_list(platform::Component* owner) : O_caption_Panel(owner) {
  Caption().Assign("", "");
  f_order_list = Make_List(*this, "ORDER_LIST");
  f_select_list = Make_List(*this, "SELECT_LIST");
  f_select_all_btn = Make_Button(*this, "SELECT_ALL_BTN", ">>", [this] { All_Btn_Click(); });
  f_select_one_btn = Make_Button(*this, "SELECT_ONE_BTN", ">", [this] { one_Btn_Click(); });
  f_delete_btn = Make_Button(*this, "DELETE_BTN", "X", [this] { del_btn_click(); });
  f_up_btn = Make_Button(*this, "UP_BTN", "^", [this] { Up_Btn_Click(); });
  f_down_btn = Make_Button(*this, "DOWN_BTN", "v", [this] { Down_Btn_Click(); });
  set_bounds(0, 0, 400, 220);
  Layout();
}

// The marks are the ones Run_Button hands to the click events, taken here in upper or lower case.
// An unknown mark gives null, so check before use.
platform::PushButton* o_panel_order_list::Button(std::string_view mark) const {
  const std::string m = Upper_Text(mark);
  if (m == "ALL") return f_select_all_btn;
  if (m == "ONE") return f_select_one_btn;
  if (m == "DEL") return f_delete_btn;
  if (m == "UP") return f_up_btn;
  if (m == "DOWN") return f_down_btn;
  return nullptr;
}

// Only changes whether the move buttons are seen; their column stays reserved. hide_movment_btn
// gives that width to the lists as well.
void o_panel_order_list::show_up_down_btns(T_Logic show) {
  f_show_up_down_btns = show;
  Layout();
}

void o_panel_order_list::hide_movment_btn(bool hide) {
  f_hide_movment_btn = hide;
  Layout();
}

void o_panel_order_list::max_selection(int n) {
  f_max_selection = n;
  Refresh_Lists();
}

void o_panel_order_list::Language(T_Language language) {
  O_caption_Panel::Language(language);
  f_order_list->Language(language);
  f_select_list->Language(language);
  Layout();
}

void o_panel_order_list::bounds_changed() {
  O_caption_Panel::bounds_changed();
  Layout();
}

// The lists share what the buttons leave, the order list at the reading start; the select buttons
// stand between the lists and the move buttons after the select list.
void o_panel_order_list::Layout() {
  // A size change can ask for a layout before the constructor has made the children. The down
  // button comes last, so once it is set the others are too.
  if (f_order_list == nullptr || f_down_btn == nullptr) return;
  const int top = (Caption().AText().empty() && Caption().LText().empty()) ? kOffset : 20;
  const int move_w = f_hide_movment_btn ? 0 : kMoveBtnWidth;
  const int move_h = f_hide_movment_btn ? 0 : kMoveBtnHeight;
  const int w = client_width();
  // With a client width of 400 and the move buttons kept, this is (400 - 30 - 30 - 25) / 2 = 157.
  // The floor of 10 keeps the size positive when the panel is very small.
  const int list_w = std::max(10, (w - move_w - kSelectBtn - 5 * kOffset) / 2);
  const int list_h = std::max(10, client_height() - top - kOffset);
  const bool rtl = F_Direction == 0;
  // Places a control given its left-to-right place, mirrored for a right-to-left panel.
  const auto place = [&](platform::Control& c, int left, int y, int width, int height) {
    // With a width of 400, a list at left 5 and 157 wide goes to 400 - 5 - 157 = 238 when
    // mirrored.
    c.set_bounds(rtl ? w - left - width : left, y, width, height);
  };
  place(*f_order_list, kOffset, top, list_w, list_h);
  // Worked out from the far edge, so the odd unit lost in halving falls between the lists: 400 -
  // 30 - 10 - 157 = 203, while the order list ends at 162.
  const int select_left = w - move_w - 2 * kOffset - list_w;
  place(*f_select_list, select_left, top, list_w, list_h);
  // Centres the select buttons in the space between the lists: 162 + (203 - 162 - 30) / 2 = 167.
  const int btn_left = kOffset + list_w + (select_left - kOffset - list_w - kSelectBtn) / 2;
  place(*f_select_all_btn, btn_left, top, kSelectBtn, kSelectBtn);
  place(*f_select_one_btn, btn_left, top + kSelectBtn + kOffset, kSelectBtn, kSelectBtn);
  place(*f_delete_btn, btn_left, top + list_h - kSelectBtn, kSelectBtn, kSelectBtn);
  const int move_left = select_left + list_w + kOffset;
  place(*f_up_btn, move_left, top, move_w, move_h);
  place(*f_down_btn, move_left, top + list_h - move_h, move_w, move_h);
  const bool moves = f_show_up_down_btns == LOGIC_TRUE && !f_hide_movment_btn;
  f_up_btn->set_visible(moves);
  f_down_btn->set_visible(moves);
}

// The common path of the five buttons. A before handler that sets a non-zero result cancels both
// the action and the after event. An action that returns early, having found nothing to do, still
// raises the after event. The result is zeroed again for the after handler, and what it leaves
// there is ignored.
void o_panel_order_list::Run_Button(std::string_view mark, const std::function<void()>& action) {
  int result = 0;
  if (btn_click_before_event) btn_click_before_event(*this, mark, result);
  if (result != 0) return;
  action();
  result = 0;
  if (btn_click_after) btn_click_after(*this, mark, result);
}

// Takes out each row whose id equals `unselected_id`, ignoring case; an empty id bars nothing. It
// runs from the end because a deletion shifts the rows behind it.
void o_panel_order_list::Remove_Unselected() {
  if (unselected_id.empty()) return;
  for (int i = f_select_list->Items_Count() - 1; i >= 0; --i)
    if (Upper_Text(f_select_list->Get_Buffer_Item(i)) == Upper_Text(unselected_id)) f_select_list->Delete_Item(i);
}

// Rows go from the end, so the earliest survive: with a limit of 3 and five rows, indexes 4 and 3
// are deleted. Zero or less means no limit.
void o_panel_order_list::Cut_To_Max() {
  if (f_max_selection <= 0) return;
  while (f_select_list->Items_Count() > f_max_selection) f_select_list->Delete_Item(f_select_list->Items_Count() - 1);
}

void o_panel_order_list::All_Btn_Click() {
  Run_Button("ALL", [this] {
    // The limit holds for what is added one by one; the whole copy is cut to it afterwards.
    f_select_list->max_lines(0);
    Copy_List_Items(*f_order_list, *f_select_list);
    // The barred id goes before the cut so that it doesn't use up a place. With a limit of 2 and
    // rows A, barred, B, the result is A and B. Refresh_Lists then puts back the limit lifted
    // above.
    Remove_Unselected();
    Cut_To_Max();
    Refresh_Lists();
  });
}

void o_panel_order_list::one_Btn_Click() {
  Run_Button("ONE", [this] {
    const int count = f_order_list->Items_Count();
    if (count == 0) return;
    if (f_max_selection > 0 && f_select_list->Items_Count() >= f_max_selection) return;
    // With nothing selected the first row is taken. The selection then steps on after the copy, so
    // repeated clicks walk down the list and stay on its last row.
    if (f_order_list->Selected_Item() < 0) f_order_list->Selected_Item(0);
    const int index = f_order_list->Selected_Item();
    Copy_List_Item(index, *f_order_list, *f_select_list);
    Remove_Unselected();
    if (index + 1 < count) f_order_list->Selected_Item(index + 1);
  });
}

// With nothing selected the first row is deleted. Afterwards the row above is selected: deleting
// index 2 selects 1, and deleting index 0 selects the new first row.
void o_panel_order_list::del_btn_click() {
  Run_Button("DEL", [this] {
    if (f_select_list->Items_Count() == 0) return;
    int index = f_select_list->Selected_Item();
    if (index < 0) index = 0;
    f_select_list->Delete_Item(index);
    if (f_select_list->Items_Count() > 0) f_select_list->Selected_Item(std::max(0, index - 1));
  });
}

void o_panel_order_list::Swap_Selected(int step) {
  const int index = f_select_list->Selected_Item();
  const int other = index + step;
  // The test on `index` is needed as well: with no selection, -1 + 1 gives 0, which would pass as
  // a valid target.
  if (index < 0 || other < 0 || other >= f_select_list->Items_Count()) return;
  Shift_List_Item(*f_select_list, step < 0 ? LOGIC_TRUE : LOGIC_FALSE);
  // The selection follows the moved row, so further clicks keep moving the same one.
  f_select_list->Selected_Item(other);
}

void o_panel_order_list::Up_Btn_Click() {
  Run_Button("UP", [this] { Swap_Selected(-1); });
}

void o_panel_order_list::Down_Btn_Click() {
  Run_Button("DOWN", [this] { Swap_Selected(1); });
}

// Sets the limit again before refreshing, which ends the unlimited state All_Btn_Click works in.
void o_panel_order_list::Refresh_Lists() {
  f_select_list->max_lines(f_max_selection);
  f_order_list->Refresh_Lists();
  f_select_list->Refresh_Lists();
}

void o_panel_order_list::add_order_item(std::string_view buffer_id, std::string_view acaption,
                                        std::string_view lcaption) {
  Add_element(buffer_id, buffer_id, acaption, lcaption, nullptr);
}

void o_panel_order_list::add_order_empty(std::string_view acaption, std::string_view lcaption) {
  Add_element("", "", acaption, lcaption, nullptr);
}

void o_panel_order_list::add_order_dict(std::string_view dict_id) {
  if (const O_Dict* dict = get_session_dict(session_id(), dict_id))
    Add_element(dict_id, dict_id, dict->Obj_Name.AText(), dict->Obj_Name.LText(), nullptr);
}

// The two buffer texts differ here: the first is the dictionary id, the second the field name, so
// alias T and field NAME give T.NAME. An id that isn't found adds nothing.
void o_panel_order_list::add_order_dict_fld_name(std::string_view dict_id, std::string_view alias) {
  if (const O_Dict* dict = get_session_dict(session_id(), dict_id)) {
    const std::string field = alias.empty() ? dict->AFld_Name() : std::string(alias) + "." + dict->AFld_Name();
    Add_element(dict_id, field, dict->Obj_Name.AText(), dict->Obj_Name.LText(), nullptr);
  }
}

void o_panel_order_list::add_distr_dict() { Fill_List_With_Module_Dicts(*f_order_list); }

void o_panel_order_list::on_activate_form() {
  O_caption_Panel::on_activate_form();
  // Without preset items the order list keeps what the add calls put in it.
  if (order_list_Items_Count <= 0) return;
  f_order_list->Items_Count(order_list_Items_Count);
  f_order_list->Items_Arabic(order_list_Items_Arabic);
  f_order_list->Items_Latin(order_list_Items_Latin);
  f_order_list->Items_Buffer_Arabic(order_list_Items_Buffer_Arabic);
  f_order_list->Items_Buffer_Latin(order_list_Items_Buffer_Latin);
  Refresh_Lists();
}

// Copies from code without going through Run_Button, so neither click event is raised. An index
// outside the order list is ignored.
void o_panel_order_list::copy_index_item(int index) {
  if (index < 0 || index >= f_order_list->Items_Count()) return;
  Copy_List_Item(index, *f_order_list, *f_select_list);
  Remove_Unselected();
}

// The id must match exactly, case included, unlike the test in Remove_Unselected. The first match
// is copied, and no match does nothing.
void o_panel_order_list::copy_selected_item(std::string_view id) {
  for (int i = 0; i < f_order_list->Items_Count(); ++i)
    if (f_order_list->Get_Buffer_Item(i) == id) {
      copy_index_item(i);
      return;
    }
}

void o_panel_order_list::clear_select_list() { f_select_list->Clear_list(); }

void o_panel_order_list::clear_order_list() { f_order_list->Clear_list(); }

void o_panel_order_list::set_btn_status(bool on) {
  for (platform::PushButton* b : {f_select_all_btn, f_select_one_btn, f_delete_btn, f_up_btn, f_down_btn})
    b->set_enabled(on);
}

// Adds without refreshing, so a caller adding many rows can call Refresh_Lists once at the end;
// Add_element refreshes after each row.
void o_panel_order_list::Add_raw_element(std::string_view abtext, std::string_view lbtext, std::string_view atext,
                                         std::string_view ltext, O_Plain_Object* obj) {
  f_order_list->Add_raw_element(std::string(abtext), std::string(lbtext), std::string(atext), std::string(ltext),
                                obj);
}

void o_panel_order_list::Add_element(std::string_view abtext, std::string_view lbtext, std::string_view atext,
                                     std::string_view ltext, O_Plain_Object* obj) {
  Add_raw_element(abtext, lbtext, atext, ltext, obj);
  Refresh_Lists();
}

// The ids come in the select list's row order, which is the order set with the move buttons.
T_Strings o_panel_order_list::Selected_Ids() const {
  T_Strings out;
  for (int i = 0; i < f_select_list->Items_Count(); ++i) out.push_back(f_select_list->Get_Buffer_Item(i));
  return out;
}

}  // namespace zyl
