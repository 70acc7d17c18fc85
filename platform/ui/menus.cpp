/*
 * Keeps menus as trees of MenuItem and shows them through Qt. A MainMenu copies its tree into
 * QActions in rebuild(), each action carrying its item's name as object name; the methods that
 * report on or choose a shown entry then read those actions, so a changed item counts there only
 * after the next rebuild. A PopupMenu hands itself to the modal host, gets a name back and looks
 * the item up again. Both paths end in MenuItem::click(), and both guard with ComponentRef against
 * objects freed while a menu was open.
 */
#include "platform/ui/menus.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>

#include "platform/ui/application.h"
#include "platform/ui/image_data.h"
#include "platform/ui/modal_host.h"
#include "platform/ui/qt_bridge.h"

namespace zyl::platform {

namespace {

// Draws a menu's items with the painter in the item's own direction (see set_menu_direction).
class Menu_Direction_Style final : public QProxyStyle {
 public:
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    if (element != CE_MenuItem || option == nullptr || painter == nullptr) {
      QProxyStyle::drawControl(element, option, painter, widget);
      return;
    }
    // The painter is shared with whatever is drawn next, so its direction is put back after the
    // item.
    painter->save();
    painter->setLayoutDirection(option->direction);
    QProxyStyle::drawControl(element, option, painter, widget);
    painter->restore();
  }
};

}  // namespace

// Needs the QApplication to exist, since the first call parents the shared style to it. Sub-menus
// are given their direction by a call of their own from the code that fills them.
void set_menu_direction(QMenu& menu, bool right_to_left) {
  // One style for every menu, made with the application and kept for its life (a widget does not
  // own the style it is given).
  static Menu_Direction_Style* const style = [] {
    auto* s = new Menu_Direction_Style;
    s->setParent(QApplication::instance());
    return s;
  }();
  menu.setLayoutDirection(right_to_left ? Qt::RightToLeft : Qt::LeftToRight);
  if (menu.style() != style) menu.setStyle(style);
}

std::string numbered_caption(int number, const std::string& caption) {
  if (number < 0) return caption;
  // Digits serve 0 to 9 and letters 10 to 35: 9 gives "&9 ", 10 gives "&A ", 35 gives "&Z ".
  const char c = number < 10 ? static_cast<char>('0' + number) : static_cast<char>('A' + number - 10);
  return std::string("&") + c + " " + caption;
}

MenuItem::MenuItem(Component* owner) : Component(owner) {}

int MenuItem::count() const {
  int n = 0;
  for (int i = 0; i < component_count(); ++i) {
    if (dynamic_cast<MenuItem*>(component(i))) ++n;
  }
  return n;
}

// The index counts menu items alone, passing over other components the item may own, so it matches
// count(). A negative or too large index gives null.
MenuItem* MenuItem::item(int index) const {
  int n = 0;
  for (int i = 0; i < component_count(); ++i) {
    if (auto* m = dynamic_cast<MenuItem*>(component(i))) {
      if (n++ == index) return m;
    }
  }
  return nullptr;
}

// The new item is owned by this one, and that ownership is what makes it a sub-item: count() and
// item() read the component list.
MenuItem* MenuItem::add(const std::string& name, const std::string& caption) {
  auto* m = new MenuItem(this);
  m->set_name(name);
  m->set_caption(caption);
  return m;
}

// Checks the enabled state only; callers that act for the user test visibility themselves.
void MenuItem::click() {
  if (enabled_ && on_click) on_click(*this);
}

PopupMenu::PopupMenu(Component* owner) : Component(owner), root_(new MenuItem(this)) {}

MenuItem* PopupMenu::find_item(const std::string& name) const {
  return dynamic_cast<MenuItem*>(root_->find_component_deep(name));
}

std::string PopupMenu::popup(int x, int y) {
  // Runs before the host reads the items, so the handler can still add, hide or disable them for
  // this showing.
  if (on_popup) on_popup(*this);
  // The host may run an event loop while the menu is open, and the menu can be freed in it; the
  // members are touched again only if it is still there.
  ComponentRef<PopupMenu> alive(this);
  const std::string chosen = Application::instance().modal_host().popup_menu(*this, x, y);
  if (!alive || chosen.empty()) return chosen;
  // The item is looked up afresh, as it may have been removed or disabled meanwhile. The name is
  // returned even when nothing is clicked.
  if (MenuItem* m = find_item(chosen); m && m->enabled() && m->visible()) m->click();
  return chosen;
}

// --- the menu bar ---

namespace {

// The cast holds because the MainMenu constructor makes the native widget a QMenuBar.
QMenuBar* bar_of(const MainMenu& m) {
  return static_cast<QMenuBar*>(m.native_widget());
}

// The chosen item runs once the branch has closed; an item freed meanwhile (the menu rebuilt) runs
// nothing.
void connect_item(QAction* action, MenuItem* item) {
  ComponentRef<MenuItem> target(item);
  QObject::connect(action, &QAction::triggered, action, [target] {
    if (target && target->enabled() && target->visible()) target->click();
  });
}

void set_action(QAction* action, const MenuItem& item) {
  // The object name is the link back to the item: shown_name(), open_branch(), shown_picture() and
  // choose() all work by it.
  action->setObjectName(to_qstring(item.name()));
  action->setEnabled(item.enabled());
  // Only a checked item is checkable, so clicking an unchecked one does not tick it by itself.
  action->setCheckable(item.checked());
  action->setChecked(item.checked());
  if (item.short_cut() != 0) action->setShortcut(QKeySequence(to_qstring(short_cut_to_text(item.short_cut()))));
  if (const ImageData* picture = item.picture().image_data(); picture != nullptr && !picture->image.isNull())
    action->setIcon(QIcon(QPixmap::fromImage(picture->image)));
}

// Recurses through the sub-items. A hidden item gets no action, and so nothing below it does
// either; an item with sub-items becomes a branch and its own click handler is not connected.
void fill_branch(QMenu& menu, MenuItem& parent, bool rtl) {
  set_menu_direction(menu, rtl);
  for (int i = 0; i < parent.count(); ++i) {
    MenuItem* item = parent.item(i);
    if (!item->visible()) continue;
    if (item->is_separator()) {
      menu.addSeparator();
      continue;
    }
    if (item->count() > 0) {
      QMenu* sub = menu.addMenu(to_qstring(item->caption()));
      set_action(sub->menuAction(), *item);
      fill_branch(*sub, *item, rtl);
      continue;
    }
    QAction* a = menu.addAction(to_qstring(item->caption()));
    set_action(a, *item);
    connect_item(a, item);
  }
}

// The entries of the bar, top-level actions that show.
QList<QAction*> shown_actions(const MainMenu& m) {
  QList<QAction*> out;
  for (QAction* a : bar_of(m)->actions())
    if (a->isVisible() && !a->isSeparator()) out.push_back(a);
  return out;
}

}  // namespace

MainMenu::MainMenu(Component* owner) : WinControl(owner, new QMenuBar), root_(new MenuItem(this)) {
  QMenuBar* bar = bar_of(*this);
  // Keeps the bar inside the form, where its height and entry places are real, instead of handing
  // it to the desktop's global menu.
  bar->setNativeMenuBar(false);
  set_align(Align::alTop);
  set_bounds(0, 0, 200, preferred_height());
  font_changed();
}

MenuItem* MainMenu::find_item(const std::string& name) const {
  return dynamic_cast<MenuItem*>(root_->find_component_deep(name));
}

// Takes the last item each time and counts again, so the loop relies on a deleted item leaving its
// owner's list.
void MainMenu::clear() {
  while (root_->count() > 0) delete root_->item(root_->count() - 1);
  rebuild();
}

void MainMenu::set_right_to_left(bool v) {
  right_to_left_ = v;
  rebuild();
}

void MainMenu::rebuild() {
  QMenuBar* bar = bar_of(*this);
  // A branch may be open while its item's click changes the menu: old branches go once control
  // is back in the event loop.
  for (QMenu* old : bar->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) {
    old->hide();
    // Detached at once, so that a second rebuild before the event loop runs does not find it
    // again. Sub-menus are children of their branch and go with it.
    old->setParent(nullptr);
    old->deleteLater();
  }
  bar->clear();
  bar->setLayoutDirection(right_to_left_ ? Qt::RightToLeft : Qt::LeftToRight);
  for (int i = 0; i < root_->count(); ++i) {
    MenuItem* item = root_->item(i);
    // Separators have a place only inside branches; at the top level they are left out.
    if (!item->visible() || item->is_separator()) continue;
    if (item->count() > 0) {
      auto* menu = new QMenu(to_qstring(item->caption()), bar);
      set_action(menu->menuAction(), *item);
      fill_branch(*menu, *item, right_to_left_);
      bar->addMenu(menu);
      continue;
    }
    QAction* a = bar->addAction(to_qstring(item->caption()));
    set_action(a, *item);
    connect_item(a, item);
  }
  if (const int h = preferred_height(); h != height()) set_height(h);
}

int MainMenu::preferred_height() const {
  QMenuBar* bar = bar_of(*this);
  // The font sets a floor under Qt's hint, so a bar with no entries keeps a usable height: a font
  // 15 pixels high gives at least 23.
  return std::max(bar->sizeHint().height(), bar->fontMetrics().height() + 8);
}

int MainMenu::shown_count() const {
  return static_cast<int>(shown_actions(*this).size());
}

std::string MainMenu::shown_name(int index) const {
  const QList<QAction*> actions = shown_actions(*this);
  // An index out of range gives an empty name, as it gives an empty caption or rectangle in the
  // two methods below.
  return index >= 0 && index < actions.size() ? from_qstring(actions[index]->objectName()) : std::string();
}

std::string MainMenu::shown_caption(int index) const {
  const QList<QAction*> actions = shown_actions(*this);
  return index >= 0 && index < actions.size() ? from_qstring(actions[index]->text()) : std::string();
}

Rect MainMenu::shown_rect(int index) const {
  const QList<QAction*> actions = shown_actions(*this);
  if (index < 0 || index >= actions.size()) return {};
  return from_qrect(bar_of(*this)->actionGeometry(actions[index]));
}

std::string MainMenu::open_branch() const {
  for (QAction* a : shown_actions(*this))
    if (QMenu* m = a->menu<QMenu*>(); m != nullptr && m->isVisible()) return from_qstring(a->objectName());
  return {};
}

// Lists only the direct entries of the open branch, not those of sub-menus opened from it.
// Captions keep their "&" marks.
std::vector<std::string> MainMenu::open_branch_captions() const {
  std::vector<std::string> out;
  for (QAction* a : shown_actions(*this)) {
    QMenu* m = a->menu<QMenu*>();
    if (m == nullptr || !m->isVisible()) continue;
    for (QAction* entry : m->actions())
      if (entry->isVisible()) out.push_back(entry->isSeparator() ? "-" : from_qstring(entry->text()));
  }
  return out;
}

// Searches depth first, ignoring case, and the first match wins. Hidden items were never given an
// action, so they need no test here.
Bitmap MainMenu::shown_picture(const std::string& name) const {
  const QString wanted = to_qstring(name);
  std::function<QAction*(const QList<QAction*>&)> find = [&](const QList<QAction*>& actions) -> QAction* {
    for (QAction* a : actions) {
      if (a->objectName().compare(wanted, Qt::CaseInsensitive) == 0) return a;
      if (QMenu* m = a->menu<QMenu*>())
        if (QAction* found = find(m->actions())) return found;
    }
    return nullptr;
  };
  Bitmap out;
  QAction* action = find(bar_of(*this)->actions());
  if (action == nullptr || action->icon().isNull()) return out;
  const QList<QSize> sizes = action->icon().availableSizes();
  // An icon that reports no sizes is drawn at 16 by 16.
  const QSize size = sizes.isEmpty() ? QSize(16, 16) : sizes.front();
  out.mutable_image_data().image = action->icon().pixmap(size).toImage();
  return out;
}

bool MainMenu::choose(const std::string& name) {
  const QString wanted = to_qstring(name);
  // Looked for from the bar down, so that a hidden or disabled branch hides what lies below it.
  std::function<QAction*(const QList<QAction*>&)> find = [&](const QList<QAction*>& actions) -> QAction* {
    for (QAction* a : actions) {
      if (!a->isVisible() || !a->isEnabled() || a->isSeparator()) continue;
      if (QMenu* m = a->menu<QMenu*>()) {
        // A branch is only searched, its own name is not compared; that is why choosing a branch
        // by name gives false.
        if (QAction* found = find(m->actions())) return found;
        continue;
      }
      if (a->objectName().compare(wanted, Qt::CaseInsensitive) == 0) return a;
    }
    return nullptr;
  };
  QAction* action = find(bar_of(*this)->actions());
  if (action == nullptr) return false;
  // Takes the same route as a mouse click. True means an entry was triggered: if its item was
  // disabled since the last rebuild, connect_item's check still runs nothing.
  action->trigger();
  return true;
}

bool MainMenu::open_mnemonic(char32_t key) {
  const QString wanted = QString::fromUcs4(&key, 1).toUpper();
  QMenuBar* bar = bar_of(*this);
  for (QAction* a : shown_actions(*this)) {
    if (!a->isEnabled()) continue;
    const QString text = a->text();
    // A doubled "&&" is a literal ampersand and is skipped in pairs: in "A && &B" the search
    // passes 2 and 3 and stops at 5, so the mnemonic is B.
    qsizetype at = text.indexOf('&');
    while (at >= 0 && at + 1 < text.size() && text[at + 1] == '&') at = text.indexOf('&', at + 2);
    if (at < 0 || at + 1 >= text.size() || QString(text[at + 1]).toUpper() != wanted) continue;
    // The bar's window stays where it is: raising it would hide the form the key was typed in.
    if (a->menu<QMenu*>() != nullptr)
      bar->setActiveAction(a);
    else
      a->trigger();
    return true;
  }
  return false;
}

}  // namespace zyl::platform
