#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/component.h"
#include "platform/ui/control.h"
#include "platform/ui/graphics.h"
#include "platform/ui/keys.h"

namespace zyl::platform {

// One item of a popup menu: a caption ("-" makes a separator), a short cut shown beside it,
// enabled, visible and checked states, a picture shown before the caption (none when empty),
// sub-items, and the click handler.
class MenuItem : public Component {
 public:
  explicit MenuItem(Component* owner);

  const std::string& caption() const { return caption_; }
  void set_caption(const std::string& c) { caption_ = c; }
  bool enabled() const { return enabled_; }
  void set_enabled(bool v) { enabled_ = v; }
  bool visible() const { return visible_; }
  void set_visible(bool v) { visible_ = v; }
  bool checked() const { return checked_; }
  void set_checked(bool v) { checked_ = v; }
  ShortCut short_cut() const { return short_cut_; }
  void set_short_cut(ShortCut sc) { short_cut_ = sc; }
  bool is_separator() const { return caption_ == "-"; }
  const Bitmap& picture() const { return picture_; }
  void set_picture(const Bitmap& b) { picture_ = b; }

  // Sub-items are the items this item owns, in creation order.
  int count() const;
  MenuItem* item(int index) const;
  MenuItem* add(const std::string& name, const std::string& caption);

  virtual void click();
  std::function<void(Component& sender)> on_click;

 private:
  std::string caption_;
  bool enabled_ = true;
  bool visible_ = true;
  bool checked_ = false;
  ShortCut short_cut_ = 0;
  Bitmap picture_;
};

// A caption after its numbered accelerator: "&1 " ... "&9 ", then "&A " for the tenth item; the
// caption alone for a negative number.
std::string numbered_caption(int number, const std::string& caption);

// A popup menu. It shows through the modal host (so tests choose an item by its name) and clicks
// the item chosen; items are found by name, ignoring case.
class PopupMenu : public Component {
 public:
  explicit PopupMenu(Component* owner);

  MenuItem& items() { return *root_; }
  MenuItem* add(const std::string& name, const std::string& caption) { return root_->add(name, caption); }
  MenuItem* find_item(const std::string& name) const;
  bool right_to_left() const { return right_to_left_; }
  void set_right_to_left(bool v) { right_to_left_ = v; }

  // Shows the menu at a screen point; returns the name of the item clicked, or empty.
  std::string popup(int x, int y);
  std::function<void(Component& sender)> on_popup;

 private:
  MenuItem* root_;
  bool right_to_left_ = false;
};

// The menu bar of a form: top-level items, each with its branch of sub-menus at any depth. The items
// are MenuItems as in popup menus; whoever changes them calls rebuild() to show the change. Right to
// left lays the bar out from the right edge and opens its branches towards the left. A branch opens
// on a click (or its "&" accelerator with Alt) and stays open without blocking; a chosen item runs its
// click handler.
class MainMenu : public WinControl {
 public:
  explicit MainMenu(Component* owner);

  MenuItem& items() { return *root_; }
  MenuItem* add(const std::string& name, const std::string& caption) { return root_->add(name, caption); }
  MenuItem* find_item(const std::string& name) const;
  // Frees every item.
  void clear();
  bool right_to_left() const { return right_to_left_; }
  void set_right_to_left(bool v);
  // Shows the items as they are now (captions, states, branches).
  void rebuild();
  // The height the bar needs for its font.
  int preferred_height() const;

  // The top-level entries that show, in the order of the items: their names, captions as shown,
  // and places on the bar (client coordinates).
  int shown_count() const;
  std::string shown_name(int index) const;
  std::string shown_caption(int index) const;
  Rect shown_rect(int index) const;
  // The name of the top-level entry whose branch is open, or empty.
  std::string open_branch() const;
  // The captions of the open branch's entries as shown ("-" for a separator), in order.
  std::vector<std::string> open_branch_captions() const;
  // The picture the entry of that item shows, at any depth (empty when it shows none or does not
  // show).
  Bitmap shown_picture(const std::string& name) const;
  // Chooses the item of that name as a click on its entry does: false when it does not show (it or a
  // branch above it hidden or disabled) or when it is a branch.
  bool choose(const std::string& name);
  // The top-level entry whose mnemonic ("&x" in its caption) is the key, as Alt and the key on the
  // bar's own window: its branch opens (an item without one is chosen). False when no shown, enabled
  // entry has that mnemonic.
  bool open_mnemonic(char32_t key);

 private:
  MenuItem* root_;
  bool right_to_left_ = false;
};

}  // namespace zyl::platform
