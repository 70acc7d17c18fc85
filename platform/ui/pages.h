#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/control.h"

namespace zyl::platform {

class PageControl;

// One page of a page control; its caption is the tab's text.
class TabSheet : public WinControl {
 public:
  explicit TabSheet(Component* owner);
  PageControl* page_control() const;
  void set_page_control(PageControl* pc);
  bool tab_visible() const { return tab_visible_; }
  void set_tab_visible(bool v);
  int page_index() const;

 protected:
  void text_changed() override;

 private:
  bool tab_visible_ = true;
};

// Tabbed pages drawn by the layer: a row of tabs (laid from the right for right-to-left controls)
// over a framed page area. A change of page asks `can_change` first, which may refuse.
class PageControl : public WinControl {
 public:
  explicit PageControl(Component* owner);

  int page_count() const;
  TabSheet* page(int index) const;
  TabSheet* active_page() const { return active_.get(); }
  int active_page_index() const;
  // False when the change was refused (or the page cannot be shown).
  bool set_active_page(TabSheet* p);
  bool set_active_page_index(int index);
  // The next (or previous) page whose tab shows, wrapping round.
  TabSheet* find_next_page(TabSheet* current, bool forward) const;
  void select_next_page(bool forward);
  Rect display_rect() const;
  Rect tab_rect(int index) const;
  int tab_height() const;

  virtual bool can_change();
  virtual void change();
  std::function<void(Component& sender, bool& allow)> on_changing;
  NotifyEvent on_change;

  void paint(Canvas& canvas) override;
  void mouse_down(MouseButton b, ShiftState s, int x, int y) override;
  void key_down(std::uint16_t& key, ShiftState shift) override;

 protected:
  void control_list_changed(Control* child, bool inserted) override;
  void bounds_changed() override;
  void bidi_mode_changed() override;

 private:
  friend class TabSheet;
  void place_pages();
  std::vector<TabSheet*> visible_tabs() const;
  ComponentRef<TabSheet> active_;
};

}  // namespace zyl::platform
