#pragma once

// The two-list chooser panel: the available entries in the order list, the chosen ones in the select
// list, and five buttons between and beside them: ">>" (all), ">" (one), "X" (delete), "^" and "v"
// (move the chosen entry up or down). Every button asks `btn_click_before_event` first (a non-zero
// result cancels the click) and tells `btn_click_after` afterwards, with its mark ("ALL", "ONE",
// "DEL", "UP", "DOWN"). An entry is the list box's row: Arabic and Latin stored values and captions.
// The chosen entries never hold `unselected_id`, nor the same Arabic stored value twice, nor more
// than `max_selection` rows when it is positive.

#include <functional>
#include <string>
#include <string_view>

#include "controls/panels.h"
#include "foundation/enums.h"

namespace zyl {

class O_ListBox;
class O_Plain_Object;

namespace platform {
class PushButton;
}  // namespace platform

class o_panel_order_list : public O_caption_Panel {
 public:
  // The panel, the button's mark and an in-out result (non-zero before the click cancels it).
  using Btn_Event = std::function<void(o_panel_order_list& panel, std::string_view mark, int& result)>;

  explicit o_panel_order_list(platform::Component* owner);

  O_ListBox* order_list() const { return f_order_list; }
  O_ListBox* select_list() const { return f_select_list; }
  // The list the owner keeps objects in: the order list.
  O_ListBox* obj_list() const { return f_order_list; }

  T_Logic show_up_down_btns() const { return f_show_up_down_btns; }
  void show_up_down_btns(T_Logic show);
  bool hide_movment_btn() const { return f_hide_movment_btn; }
  void hide_movment_btn(bool hide);
  int max_selection() const { return f_max_selection; }
  void max_selection(int n);
  std::string unselected_id;
  // The rows a form designs for the order list; handed to it when the form is activated.
  int order_list_Items_Count = 0;
  T_Strings order_list_Items_Arabic, order_list_Items_Latin;
  T_Strings order_list_Items_Buffer_Arabic, order_list_Items_Buffer_Latin;
  Btn_Event btn_click_before_event;
  Btn_Event btn_click_after;

  // The buttons' handlers.
  void All_Btn_Click();
  void one_Btn_Click();
  void del_btn_click();
  void Up_Btn_Click();
  void Down_Btn_Click();

  // Shows both lists' rows again; the select list takes `max_selection` as its line limit.
  void Refresh_Lists();
  // An available entry whose stored values are both the id.
  void add_order_item(std::string_view buffer_id, std::string_view acaption, std::string_view lcaption);
  void add_order_empty(std::string_view acaption, std::string_view lcaption);
  // An available entry for a dictionary of the session: its id as both stored values, its object
  // names as captions; with `fld_name` the Latin stored value is its Arabic field name instead,
  // after alias + "." when an alias is given. Nothing for an unknown dictionary.
  void add_order_dict(std::string_view dict_id);
  void add_order_dict_fld_name(std::string_view dict_id, std::string_view alias);
  // Every kept distribution dictionary of the modules, each with the dictionary as its object.
  void add_distr_dict();
  // Copies one available entry (by index, or by its Arabic stored value) into the select list.
  void copy_index_item(int index);
  void copy_selected_item(std::string_view id);
  void clear_select_list();
  void clear_order_list();
  void clear_obj_list() { clear_order_list(); }
  void set_btn_status(bool on);
  // An available entry, with and without showing the lists again.
  void Add_element(std::string_view abtext, std::string_view lbtext, std::string_view atext, std::string_view ltext,
                   O_Plain_Object* obj);
  void Add_raw_element(std::string_view abtext, std::string_view lbtext, std::string_view atext,
                       std::string_view ltext, O_Plain_Object* obj);

  // The chosen entries' Arabic stored values, in order.
  T_Strings Selected_Ids() const;

  platform::PushButton* Button(std::string_view mark) const;

  using O_caption_Panel::Language;
  void Language(T_Language language) override;
  void on_activate_form() override;

 protected:
  void bounds_changed() override;

 private:
  // Runs a button's action between its two events.
  void Run_Button(std::string_view mark, const std::function<void()>& action);
  void Remove_Unselected();
  void Cut_To_Max();
  void Swap_Selected(int step);
  void Layout();

  O_ListBox* f_order_list = nullptr;
  O_ListBox* f_select_list = nullptr;
  platform::PushButton* f_select_all_btn = nullptr;
  platform::PushButton* f_select_one_btn = nullptr;
  platform::PushButton* f_delete_btn = nullptr;
  platform::PushButton* f_up_btn = nullptr;
  platform::PushButton* f_down_btn = nullptr;
  T_Logic f_show_up_down_btns = LOGIC_TRUE;
  bool f_hide_movment_btn = false;
  int f_max_selection = 0;
};

}  // namespace zyl
