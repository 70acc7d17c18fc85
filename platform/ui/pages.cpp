/*
 * Keeps a row of tabs over a stack of pages, of which only the active one is made visible. There
 * is no separate list of pages: indices, lookups and drawing walk the tab sheets among the child
 * controls, in child order. A change made by click, key or call goes through set_active_page,
 * which asks, switches, lays out and then notifies. Adding or removing a sheet sets the active
 * page directly, with no question and no notice. Painting and mouse hits both take their places
 * from tab_rect.
 */
#include "platform/ui/pages.h"

#include <algorithm>

#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"

namespace zyl::platform {
namespace {

// Measures on a single bitmap made at the first call and kept for good. Its font is shared state,
// so it is assigned again before each measurement.
int caption_width(const Font& f, const std::string& text) {
  static Bitmap* measure = new Bitmap(1, 1);
  measure->canvas().font().assign(f);
  return measure->canvas().text_width(text);
}

}  // namespace

// --- tab sheet ---

TabSheet::TabSheet(Component* owner) : WinControl(owner) {
  set_parent_color(true);
}

PageControl* TabSheet::page_control() const {
  return dynamic_cast<PageControl*>(parent());
}

void TabSheet::set_page_control(PageControl* pc) {
  set_parent(pc);
}

void TabSheet::set_tab_visible(bool v) {
  if (v == tab_visible_) return;
  tab_visible_ = v;
  if (PageControl* pc = page_control()) {
    // The flag is already false here, so the search passes over this sheet. When no other tab
    // shows it gives null, and no page is left active.
    if (!v && pc->active_page() == this) pc->set_active_page(pc->find_next_page(this, true));
    pc->place_pages();
    pc->invalidate();
  }
}

// Counts sheets with hidden tabs too, so the index does not move when a tab is hidden; -1 without
// a page control.
int TabSheet::page_index() const {
  PageControl* pc = page_control();
  if (!pc) return -1;
  for (int i = 0; i < pc->page_count(); ++i) {
    if (pc->page(i) == this) return i;
  }
  return -1;
}

void TabSheet::text_changed() {
  // A new caption changes the tab's width and so shifts the tabs after it: the whole control is
  // repainted.
  if (PageControl* pc = page_control()) pc->invalidate();
}

// --- page control ---

PageControl::PageControl(Component* owner) : WinControl(owner) {
  set_tab_stop(true);
  set_focus_on_click(true);
  set_bounds(0, 0, 289, 193);
}

int PageControl::page_count() const {
  int n = 0;
  for (int i = 0; i < control_count(); ++i) {
    if (dynamic_cast<TabSheet*>(control(i))) ++n;
  }
  return n;
}

// An index out of range, such as -1, gives null.
TabSheet* PageControl::page(int index) const {
  int n = 0;
  for (int i = 0; i < control_count(); ++i) {
    if (auto* t = dynamic_cast<TabSheet*>(control(i))) {
      if (n++ == index) return t;
    }
  }
  return nullptr;
}

int PageControl::active_page_index() const {
  return active_ ? active_->page_index() : -1;
}

std::vector<TabSheet*> PageControl::visible_tabs() const {
  std::vector<TabSheet*> out;
  for (int i = 0; i < page_count(); ++i) {
    if (page(i)->tab_visible()) out.push_back(page(i));
  }
  return out;
}

int PageControl::tab_height() const {
  // A font height of -11 gives 21; -8 or anything above it gives the minimum of 18.
  return std::max(18, -font().height() + 10);
}

Rect PageControl::display_rect() const {
  const Rect c = client_rect();
  return Rect{c.left + 4, c.top + tab_height() + 4, c.right - 4, c.bottom - 4};
}

Rect PageControl::tab_rect(int index) const {
  // Tabs run from the leading edge; each is as wide as its caption plus a margin.
  const auto tabs = visible_tabs();
  TabSheet* wanted = page(index);
  int x = 2;
  for (TabSheet* t : tabs) {
    const int w = std::max(40, caption_width(font(), t->text()) + 16);
    Rect r{x, 2, x + w, 2 + tab_height()};
    // Mirrored about the control's width: in a control 289 wide, a tab from 2 to 42 lands at 247
    // to 287.
    if (use_right_to_left_alignment()) r = Rect{width() - r.right, r.top, width() - r.left, r.bottom};
    if (t == wanted) return r;
    x += w;
  }
  // Reached for a hidden page or an index out of range.
  return {};
}

bool PageControl::can_change() {
  bool allow = true;
  if (on_changing) on_changing(*this, allow);
  return allow;
}

void PageControl::change() {
  if (on_change) on_change(*this);
}

bool PageControl::set_active_page(TabSheet* p) {
  if (p == active_.get()) return true;
  if (p && (p->page_control() != this || !p->tab_visible())) return false;
  // Nothing is asked when no page is active yet or while loading.
  if (active_ && !loading() && !can_change()) return false;
  active_ = p;
  // place_pages reads active_ to decide what shows, so it must follow the assignment; handlers run
  // last and see the new page in place.
  place_pages();
  invalidate();
  if (!loading()) change();
  return true;
}

bool PageControl::set_active_page_index(int index) {
  return set_active_page(page(index));
}

TabSheet* PageControl::find_next_page(TabSheet* current, bool forward) const {
  const int n = page_count();
  if (n == 0) return nullptr;
  // Without a current page the start is chosen so that the first step lands on an end: of 3 pages,
  // forward goes from 2 to 0, backward from 0 to 2.
  int start = current ? current->page_index() : (forward ? n - 1 : 0);
  for (int step = 1; step <= n; ++step) {
    // Adding n * 2 keeps the remainder from going negative. The last step comes back to the start,
    // so a sole visible tab finds itself.
    const int i = forward ? (start + step) % n : (start - step + n * 2) % n;
    if (page(i)->tab_visible()) return page(i);
  }
  return nullptr;
}

void PageControl::select_next_page(bool forward) {
  if (TabSheet* p = find_next_page(active_.get(), forward)) set_active_page(p);
}

void PageControl::place_pages() {
  const Rect d = display_rect();
  for (int i = 0; i < page_count(); ++i) {
    TabSheet* t = page(i);
    t->set_bounds(d.left, d.top, d.width(), d.height());
    t->set_visible(t == active_.get());
  }
}

void PageControl::control_list_changed(Control* child, bool inserted) {
  auto* t = dynamic_cast<TabSheet*>(child);
  if (!t) return;
  if (inserted && !active_ && t->tab_visible()) active_ = t;
  if (!inserted && active_.get() == t) active_ = find_next_page(nullptr, true);
  place_pages();
  invalidate();
}

void PageControl::bounds_changed() {
  place_pages();
}

void PageControl::bidi_mode_changed() {
  // Repainting is enough: tab_rect works out the side at each call, and the page area is the same
  // in both directions.
  invalidate();
}

void PageControl::paint(Canvas& canvas) {
  Rect frame = client_rect();
  frame.top += tab_height() + 2;
  canvas.draw_edge(frame, EDGE_RAISED, BF_RECT);
  canvas.font().assign(font());
  for (int i = 0; i < page_count(); ++i) {
    TabSheet* t = page(i);
    if (!t->tab_visible()) continue;
    Rect r = tab_rect(i);
    const bool active = t == active_.get();
    // Inactive tabs are drawn narrower and start 2 lower, so the active one stands out.
    if (!active) r = Rect{r.left + 1, r.top + 2, r.right - 1, r.bottom + 1};
    canvas.brush() = Brush{active ? t->color() : clBtnFace, BrushStyle::bsSolid};
    canvas.fill_rect(r);
    Rect e = r;
    canvas.draw_edge(e, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT | BF_SOFT);
    canvas.brush().style = BrushStyle::bsClear;
    unsigned flags = DT_SINGLELINE | DT_VCENTER | DT_CENTER;
    if (use_right_to_left_reading()) flags |= DT_RTLREADING;
    Rect tr = r;
    canvas.draw_text(t->text(), tr, flags);
    if (active && focused()) canvas.draw_focus_rect(r.inflated(-3, -3));
  }
}

void PageControl::mouse_down(MouseButton b, ShiftState s, int x, int y) {
  if (b == MouseButton::mbLeft) {
    for (int i = 0; i < page_count(); ++i) {
      if (page(i)->tab_visible() && tab_rect(i).contains({x, y})) {
        set_active_page(page(i));
        break;
      }
    }
  }
  WinControl::mouse_down(b, s, x, y);
}

void PageControl::key_down(std::uint16_t& key, ShiftState shift) {
  WinControl::key_down(key, shift);
  if (key == vk::kTab && shift.has(Shift::ssCtrl)) {
    select_next_page(!shift.has(Shift::ssShift));
    // A zero key marks Ctrl+Tab as used, even when the page did not change.
    key = 0;
  }
}

}  // namespace zyl::platform
