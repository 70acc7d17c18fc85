#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/canvas.h"
#include "platform/ui/control.h"

namespace zyl::platform {

// State of an owner-drawn item.
enum class OwnerDrawState : unsigned { odSelected = 1, odFocused = 2, odDisabled = 4, odChecked = 8 };
using DrawItemEvent =
    std::function<void(Component& sender, int index, Canvas& canvas, const Rect& rect, unsigned state)>;

// A combo box in drop-down-list style: the user picks one of the items, never types.
class ComboBox : public WinControl {
 public:
  explicit ComboBox(Component* owner);
  ~ComboBox() override;

  const std::vector<std::string>& items() const { return items_; }
  void set_items(const std::vector<std::string>& items);
  void add_item(const std::string& item);
  void clear_items();
  int item_index() const;
  // -1 clears the choice; a change from code sends no change event.
  void set_item_index(int index);
  int drop_down_count() const { return drop_down_count_; }
  void set_drop_down_count(int n);
  bool dropped_down() const;
  void set_dropped_down(bool v);

  NotifyEvent on_change;
  NotifyEvent on_drop_down;
  NotifyEvent on_close_up;

 protected:
  void bidi_mode_changed() override;

 private:
  std::vector<std::string> items_;
  int drop_down_count_ = 8;
  int silent_ = 0;
};

// A list box; with an owner-draw handler it paints its items itself, on the platform's canvas.
class ListBox : public WinControl {
 public:
  explicit ListBox(Component* owner);

  const std::vector<std::string>& items() const { return items_; }
  void set_items(const std::vector<std::string>& items);
  void add_item(const std::string& item);
  void clear_items();
  int item_index() const;
  void set_item_index(int index);
  bool multi_select() const { return multi_select_; }
  void set_multi_select(bool v);
  bool selected(int index) const;
  void set_selected(int index, bool v);
  int item_height() const { return item_height_; }
  void set_item_height(int h);
  int top_index() const;
  void set_top_index(int index);
  int item_at(int x, int y) const;
  // Where the item lies in the client area; empty for an index out of range.
  Rect item_rect(int index) const;

  NotifyEvent on_select;
  DrawItemEvent on_draw_item;

 protected:
  void bidi_mode_changed() override;
  void rebuild();
  // Called for each item the list gains, once it is in the list.
  virtual void item_added(int index);
  std::vector<std::string> items_;

 private:
  friend class ListDelegate;
  bool multi_select_ = false;
  int item_height_ = 16;
};

enum class CheckBoxState { cbUnchecked, cbChecked, cbGrayed };

// A list box whose items each carry a check box.
class CheckListBox : public ListBox {
 public:
  explicit CheckListBox(Component* owner);

  bool checked(int index) const;
  void set_checked(int index, bool v);
  CheckBoxState state(int index) const;
  void set_state(int index, CheckBoxState s);
  bool item_enabled(int index) const;
  void set_item_enabled(int index, bool v);

  std::function<void(Component& sender, int index)> on_click_check;

  void key_press(char32_t& ch) override;

 protected:
  // Every item carries its box from the start, unticked, so a click on the box ticks it.
  void item_added(int index) override;
};

// A check box with its caption; a click from code or from the user toggles and fires the click.
class CheckBox : public WinControl {
 public:
  explicit CheckBox(Component* owner);

  bool checked() const { return state_ == CheckBoxState::cbChecked; }
  void set_checked(bool v);
  CheckBoxState state() const { return state_; }
  void set_state(CheckBoxState s);
  bool allow_grayed() const { return allow_grayed_; }
  void set_allow_grayed(bool v);
  // Where the box stands: taRightJustify puts the caption on the right (the usual layout),
  // taLeftJustify on the left.
  Alignment alignment() const { return alignment_; }
  void set_alignment(Alignment a);
  void click() override;

 protected:
  void text_changed() override;
  void bidi_mode_changed() override;

 private:
  void apply_direction();
  CheckBoxState state_ = CheckBoxState::cbUnchecked;
  bool allow_grayed_ = false;
  Alignment alignment_ = Alignment::taRightJustify;
};

// A group of radio buttons in columns, under a caption.
class RadioGroup : public WinControl {
 public:
  explicit RadioGroup(Component* owner);
  ~RadioGroup() override;

  const std::vector<std::string>& items() const { return items_; }
  void set_items(const std::vector<std::string>& items);
  int item_index() const { return item_index_; }
  void set_item_index(int index);
  int columns() const { return columns_; }
  void set_columns(int n);
  void click() override;
  // From the keyboard, as the platform's radio buttons: the arrows choose the previous or the next
  // button (Left and Right by the reading direction) and Space the first when none is chosen; each
  // choice is a click. The chosen button shows the focus.
  void key_down(std::uint16_t& key, ShiftState shift) override;
  bool do_enter() override;

 protected:
  void text_changed() override;
  void bounds_changed() override;
  void bidi_mode_changed() override;

 private:
  void rebuild();
  void arrange();
  void show_focus();
  std::vector<std::string> items_;
  int item_index_ = -1;
  int columns_ = 1;
  struct Buttons;
  std::unique_ptr<Buttons> buttons_;
};

}  // namespace zyl::platform
