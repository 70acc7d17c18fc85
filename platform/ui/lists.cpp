#include "platform/ui/lists.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOptionMenuItem>
#include <QStyledItemDelegate>

#include "platform/ui/application.h"
#include "platform/ui/qt_bridge.h"

namespace zyl::platform {

// Hands the painting of each list item to the list's owner-draw handler, on the platform's canvas.
class ListDelegate : public QStyledItemDelegate {
 public:
  explicit ListDelegate(ListBox* list) : QStyledItemDelegate(list->native_widget()), list_(list) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (!list_->on_draw_item) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    painter->save();
    const Rect r = from_qrect(option.rect);
    auto canvas = Canvas::over_painter(painter, Screen::pixels_per_inch_y(), {r.right, r.bottom});
    canvas->font().assign(list_->font());
    const bool selected = option.state & QStyle::State_Selected;
    canvas->brush() = Brush{selected ? clHighlight : list_->color(), BrushStyle::bsSolid};
    canvas->font().set_color(selected ? clHighlightText : list_->font().color());
    unsigned state = 0;
    if (selected) state |= static_cast<unsigned>(OwnerDrawState::odSelected);
    if (option.state & QStyle::State_HasFocus) state |= static_cast<unsigned>(OwnerDrawState::odFocused);
    if (!(option.state & QStyle::State_Enabled)) state |= static_cast<unsigned>(OwnerDrawState::odDisabled);
    list_->on_draw_item(*list_, index.row(), *canvas, r, state);
    painter->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    s.setHeight(list_->item_height());
    return s;
  }

 private:
  ListBox* list_;
};

namespace {
QComboBox* combo(const WinControl& c) {
  return static_cast<QComboBox*>(c.native_widget());
}
QListWidget* list(const WinControl& c) {
  return static_cast<QListWidget*>(c.native_widget());
}
QCheckBox* check(const WinControl& c) {
  return static_cast<QCheckBox*>(c.native_widget());
}
QGroupBox* group(const WinControl& c) {
  return static_cast<QGroupBox*>(c.native_widget());
}

// Draws a combo's open list item by item as the style draws the items of a menu, in the combo's own
// writing direction. Qt's own delegate for such lists takes the application's direction, not the
// box's, so a right-to-left box in a left-to-right program listed its items from the left edge.
class ComboItemDelegate final : public QAbstractItemDelegate {
 public:
  explicit ComboItemDelegate(QComboBox* combo) : QAbstractItemDelegate(combo), combo_(combo) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QStyleOptionMenuItem item = item_option(option, index);
    painter->save();
    painter->fillRect(option.rect, item.palette.window());
    // The style mirrors the item's parts by the option's direction and aligns its text by the
    // painter's.
    painter->setLayoutDirection(item.direction);
    combo_->style()->drawControl(QStyle::CE_MenuItem, &item, painter, combo_);
    painter->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QStyleOptionMenuItem item = item_option(option, index);
    return combo_->style()->sizeFromContents(QStyle::CT_MenuItem, &item, option.rect.size(), combo_);
  }

 private:
  QStyleOptionMenuItem item_option(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionMenuItem item;
    item.direction = combo_->layoutDirection();
    item.palette = option.palette.resolve(QApplication::palette("QMenu"));
    item.state = combo_->window()->isActiveWindow() ? QStyle::State_Active : QStyle::State_None;
    if ((option.state & QStyle::State_Enabled) && (index.flags() & Qt::ItemIsEnabled))
      item.state |= QStyle::State_Enabled;
    else
      item.palette.setCurrentColorGroup(QPalette::Disabled);
    if (option.state & QStyle::State_Selected) item.state |= QStyle::State_Selected;
    item.checkType = QStyleOptionMenuItem::NonExclusive;
    item.checked = combo_->currentIndex() == index.row();
    item.menuItemType = QStyleOptionMenuItem::Normal;
    // A "&" in an item is a letter of its text, not a shortcut mark.
    item.text = index.data(Qt::DisplayRole).toString().replace(QLatin1Char('&'), QStringLiteral("&&"));
    item.reservedShortcutWidth = 0;
    item.maxIconWidth = option.decorationSize.width() + 4;
    item.menuRect = option.rect;
    item.rect = option.rect;
    item.font = combo_->font();
    item.fontMetrics = QFontMetrics(item.font);
    return item;
  }

  QComboBox* combo_;
};

// A combo box that reports its popup opening and closing.
class QtCombo final : public QComboBox {
 public:
  std::function<void()> on_show;
  std::function<void()> on_hide;
  void showPopup() override {
    if (on_show) on_show();
    // The list and its window are made here, at the first opening, as Qt itself makes them: made
    // with the box, they would be taken for parts of the box (no focus of their own, their keys
    // routed to the form), and Escape in the open list would reach the form.
    if (dynamic_cast<ComboItemDelegate*>(itemDelegate()) == nullptr) setItemDelegate(new ComboItemDelegate(this));
    // The list opens in a window of its own, which takes no direction from the box by itself.
    if (QWidget* list = view()->window(); list != nullptr && list != window())
      list->setLayoutDirection(layoutDirection());
    QComboBox::showPopup();
    if (layoutDirection() == Qt::RightToLeft) hang_from_right_edge();
  }
  void hidePopup() override {
    QComboBox::hidePopup();
    if (on_hide) on_hide();
  }

 private:
  // Qt opens the list from the box's left edge whatever its direction, and a list wider than the box
  // then stands out to the right. A right-to-left list hangs from the box's right edge instead (as
  // far left as the screen allows).
  void hang_from_right_edge() {
    QWidget* list = view()->window();
    if (list == nullptr || list == window()) return;
    QRect r = list->geometry();
    r.moveRight(mapToGlobal(QPoint(width() - 1, 0)).x());
    if (const QScreen* s = screen(); s != nullptr && r.left() < s->availableGeometry().left())
      r.moveLeft(s->availableGeometry().left());
    list->move(r.topLeft());
  }
};
}  // namespace

// --- combo box ---

ComboBox::ComboBox(Component* owner) : WinControl(owner, new QtCombo) {
  set_tab_stop(true);
  // The arrows step through the items, as on the platform's combo boxes.
  set_wants(WantKey::wkArrows, true);
  set_focus_on_click(true);
  set_parent_color(false);
  set_color(clWindow);
  set_bounds(0, 0, 145, 21);
  combo(*this)->setEditable(false);
  auto* q = static_cast<QtCombo*>(combo(*this));
  q->on_show = [this] {
    if (on_drop_down) on_drop_down(*this);
  };
  q->on_hide = [this] {
    if (on_close_up) on_close_up(*this);
  };
  QObject::connect(q, &QComboBox::currentIndexChanged, q, [this](int) {
    if (silent_ == 0 && on_change) on_change(*this);
  });
  font_changed();
}

// The box's window is hidden, which closes an open list, only when the base part goes, after this
// part's events are gone: the hooks that would call them go first.
ComboBox::~ComboBox() {
  auto* q = static_cast<QtCombo*>(combo(*this));
  if (q == nullptr) return;
  q->on_show = nullptr;
  q->on_hide = nullptr;
  QObject::disconnect(q, &QComboBox::currentIndexChanged, q, nullptr);
}

void ComboBox::set_items(const std::vector<std::string>& items) {
  ++silent_;
  const int keep = item_index();
  items_ = items;
  combo(*this)->clear();
  for (const auto& i : items_) combo(*this)->addItem(to_qstring(i));
  combo(*this)->setCurrentIndex(keep < static_cast<int>(items_.size()) ? keep : -1);
  --silent_;
}

void ComboBox::add_item(const std::string& item) {
  ++silent_;
  items_.push_back(item);
  combo(*this)->addItem(to_qstring(item));
  if (items_.size() == 1) combo(*this)->setCurrentIndex(-1);
  --silent_;
}

void ComboBox::clear_items() {
  ++silent_;
  items_.clear();
  combo(*this)->clear();
  --silent_;
}

int ComboBox::item_index() const {
  return combo(*this)->currentIndex();
}

void ComboBox::set_item_index(int index) {
  ++silent_;
  combo(*this)->setCurrentIndex(index >= 0 && index < static_cast<int>(items_.size()) ? index : -1);
  --silent_;
}

void ComboBox::set_drop_down_count(int n) {
  drop_down_count_ = std::max(1, n);
  combo(*this)->setMaxVisibleItems(drop_down_count_);
}

bool ComboBox::dropped_down() const {
  return combo(*this)->view()->isVisible();
}

void ComboBox::set_dropped_down(bool v) {
  if (v)
    combo(*this)->showPopup();
  else
    combo(*this)->hidePopup();
}

void ComboBox::bidi_mode_changed() {
  WinControl::bidi_mode_changed();
}

// --- list box ---

ListBox::ListBox(Component* owner) : WinControl(owner, new QListWidget) {
  set_tab_stop(true);
  set_focus_on_click(true);
  set_wants(WantKey::wkArrows, true);
  set_parent_color(false);
  set_color(clWindow);
  set_bounds(0, 0, 121, 97);
  list(*this)->setItemDelegate(new ListDelegate(this));
  list(*this)->setUniformItemSizes(true);
  QObject::connect(list(*this), &QListWidget::itemSelectionChanged, list(*this), [this] {
    if (on_select) on_select(*this);
  });
  QObject::connect(list(*this), &QListWidget::itemClicked, list(*this),
                   [this](QListWidgetItem*) { click(); });
  font_changed();
}

void ListBox::rebuild() {
  QListWidget* l = list(*this);
  const QSignalBlocker block(l);
  l->clear();
  for (const auto& i : items_) {
    l->addItem(to_qstring(i));
    item_added(l->count() - 1);
  }
}

void ListBox::item_added(int) {}

void ListBox::set_items(const std::vector<std::string>& items) {
  items_ = items;
  rebuild();
}

void ListBox::add_item(const std::string& item) {
  items_.push_back(item);
  const QSignalBlocker block(list(*this));
  list(*this)->addItem(to_qstring(item));
  item_added(list(*this)->count() - 1);
}

void ListBox::clear_items() {
  items_.clear();
  rebuild();
}

int ListBox::item_index() const {
  return list(*this)->currentRow();
}

void ListBox::set_item_index(int index) {
  const QSignalBlocker block(list(*this));
  list(*this)->setCurrentRow(index >= 0 && index < static_cast<int>(items_.size()) ? index : -1);
}

void ListBox::set_multi_select(bool v) {
  multi_select_ = v;
  list(*this)->setSelectionMode(v ? QAbstractItemView::ExtendedSelection
                                  : QAbstractItemView::SingleSelection);
}

bool ListBox::selected(int index) const {
  QListWidgetItem* it = list(*this)->item(index);
  return it && it->isSelected();
}

void ListBox::set_selected(int index, bool v) {
  if (QListWidgetItem* it = list(*this)->item(index)) it->setSelected(v);
}

void ListBox::set_item_height(int h) {
  item_height_ = std::max(1, h);
  list(*this)->doItemsLayout();
}

int ListBox::top_index() const {
  const QModelIndex i = list(*this)->indexAt(QPoint(1, 1));
  return i.isValid() ? i.row() : 0;
}

void ListBox::set_top_index(int index) {
  if (QListWidgetItem* it = list(*this)->item(index))
    list(*this)->scrollToItem(it, QAbstractItemView::PositionAtTop);
}

int ListBox::item_at(int x, int y) const {
  const QModelIndex i = list(*this)->indexAt(QPoint(x, y));
  return i.isValid() ? i.row() : -1;
}

Rect ListBox::item_rect(int index) const {
  QListWidgetItem* it = list(*this)->item(index);
  return it ? from_qrect(list(*this)->visualItemRect(it)) : Rect{};
}

void ListBox::bidi_mode_changed() {
  WinControl::bidi_mode_changed();
}

// --- check list box ---

CheckListBox::CheckListBox(Component* owner) : ListBox(owner) {
  QObject::connect(list(*this), &QListWidget::itemChanged, list(*this), [this](QListWidgetItem* it) {
    if (on_click_check) on_click_check(*this, list(*this)->row(it));
  });
}

CheckBoxState CheckListBox::state(int index) const {
  QListWidgetItem* it = list(*this)->item(index);
  if (!it) return CheckBoxState::cbUnchecked;
  switch (it->checkState()) {
    case Qt::Checked:
      return CheckBoxState::cbChecked;
    case Qt::PartiallyChecked:
      return CheckBoxState::cbGrayed;
    default:
      return CheckBoxState::cbUnchecked;
  }
}

void CheckListBox::set_state(int index, CheckBoxState s) {
  QListWidgetItem* it = list(*this)->item(index);
  if (!it) return;
  const QSignalBlocker block(list(*this));
  it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
  it->setCheckState(s == CheckBoxState::cbChecked  ? Qt::Checked
                    : s == CheckBoxState::cbGrayed ? Qt::PartiallyChecked
                                                   : Qt::Unchecked);
}

void CheckListBox::item_added(int index) {
  set_state(index, CheckBoxState::cbUnchecked);
}

bool CheckListBox::checked(int index) const {
  return state(index) == CheckBoxState::cbChecked;
}

void CheckListBox::set_checked(int index, bool v) {
  set_state(index, v ? CheckBoxState::cbChecked : CheckBoxState::cbUnchecked);
}

bool CheckListBox::item_enabled(int index) const {
  QListWidgetItem* it = list(*this)->item(index);
  return it && (it->flags() & Qt::ItemIsEnabled);
}

void CheckListBox::set_item_enabled(int index, bool v) {
  if (QListWidgetItem* it = list(*this)->item(index))
    it->setFlags(v ? it->flags() | Qt::ItemIsEnabled : it->flags() & ~Qt::ItemIsEnabled);
}

void CheckListBox::key_press(char32_t& ch) {
  // Space toggles the current item, as the platform's check list did.
  if (ch == U' ' && item_index() >= 0 && item_enabled(item_index())) {
    const int i = item_index();
    set_checked(i, !checked(i));
    if (on_click_check) on_click_check(*this, i);
    ch = 0;
    return;
  }
  ListBox::key_press(ch);
}

// --- check box ---

CheckBox::CheckBox(Component* owner) : WinControl(owner, new QCheckBox) {
  set_tab_stop(true);
  set_focus_on_click(true);
  set_bounds(0, 0, 97, 17);
  QObject::connect(check(*this), &QCheckBox::clicked, check(*this), [this](bool) {
    // The widget changed its state itself; take it over and report the click.
    const Qt::CheckState s = check(*this)->checkState();
    state_ = s == Qt::Checked            ? CheckBoxState::cbChecked
             : s == Qt::PartiallyChecked ? CheckBoxState::cbGrayed
                                         : CheckBoxState::cbUnchecked;
    Control::click();
  });
  font_changed();
}

void CheckBox::set_state(CheckBoxState s) {
  if (s == CheckBoxState::cbGrayed && !allow_grayed_) s = CheckBoxState::cbUnchecked;
  if (s == state_) return;
  state_ = s;
  const QSignalBlocker block(check(*this));
  check(*this)->setCheckState(s == CheckBoxState::cbChecked  ? Qt::Checked
                              : s == CheckBoxState::cbGrayed ? Qt::PartiallyChecked
                                                             : Qt::Unchecked);
  // The platform's check box reported every change of state as a click.
  Control::click();
}

void CheckBox::set_checked(bool v) {
  set_state(v ? CheckBoxState::cbChecked : CheckBoxState::cbUnchecked);
}

void CheckBox::set_allow_grayed(bool v) {
  allow_grayed_ = v;
  check(*this)->setTristate(v);
}

void CheckBox::set_alignment(Alignment a) {
  alignment_ = a;
  apply_direction();
}

void CheckBox::click() {
  // A click from code toggles like the user's (unchecked, checked, grayed when allowed).
  switch (state_) {
    case CheckBoxState::cbUnchecked:
      set_state(CheckBoxState::cbChecked);
      break;
    case CheckBoxState::cbChecked:
      set_state(allow_grayed_ ? CheckBoxState::cbGrayed : CheckBoxState::cbUnchecked);
      break;
    case CheckBoxState::cbGrayed:
      set_state(CheckBoxState::cbUnchecked);
      break;
  }
}

void CheckBox::text_changed() {
  check(*this)->setText(to_qstring(text()));
}

void CheckBox::apply_direction() {
  // The box on the right of the caption is Qt's right-to-left layout of the widget.
  const bool box_right = (alignment_ == Alignment::taLeftJustify) != use_right_to_left_alignment();
  check(*this)->setLayoutDirection(box_right ? Qt::RightToLeft : Qt::LeftToRight);
}

void CheckBox::bidi_mode_changed() {
  apply_direction();
}

// --- radio group ---

struct RadioGroup::Buttons {
  QButtonGroup group;
  std::vector<QRadioButton*> radios;
};

RadioGroup::RadioGroup(Component* owner)
    : WinControl(owner, new QGroupBox), buttons_(std::make_unique<Buttons>()) {
  set_tab_stop(true);
  set_focus_on_click(true);
  set_wants(WantKey::wkArrows, true);
  set_bounds(0, 0, 185, 105);
  QObject::connect(&buttons_->group, &QButtonGroup::idClicked, group(*this), [this](int id) {
    item_index_ = id;
    Control::click();
  });
  font_changed();
}

RadioGroup::~RadioGroup() = default;

void RadioGroup::set_items(const std::vector<std::string>& items) {
  items_ = items;
  rebuild();
}

void RadioGroup::rebuild() {
  for (QRadioButton* r : buttons_->radios) {
    buttons_->group.removeButton(r);
    delete r;
  }
  buttons_->radios.clear();
  for (size_t i = 0; i < items_.size(); ++i) {
    auto* r = new QRadioButton(to_qstring(items_[i]), group(*this));
    r->setFocusPolicy(Qt::NoFocus);
    adopt_inner_widget(r);
    buttons_->group.addButton(r, static_cast<int>(i));
    buttons_->radios.push_back(r);
    r->show();
  }
  if (item_index_ >= static_cast<int>(items_.size())) item_index_ = -1;
  set_item_index(item_index_);
  arrange();
}

void RadioGroup::arrange() {
  // Placed by the control itself, in columns top to bottom, mirrored for right-to-left groups.
  const int n = static_cast<int>(buttons_->radios.size());
  if (n == 0) return;
  const int cols = std::max(1, std::min(columns_, n));
  const int rows = (n + cols - 1) / cols;
  const int top = 16, margin = 8;
  const int w = width() - 2 * margin, h = height() - top - 4;
  const int cw = w / cols, rh = std::max(1, h / rows);
  for (int i = 0; i < n; ++i) {
    const int col = i / rows, row = i % rows;
    int x = margin + col * cw;
    if (use_right_to_left_alignment()) x = width() - x - cw;
    buttons_->radios[static_cast<size_t>(i)]->setGeometry(x, top + row * rh, cw, std::min(rh, 20));
    buttons_->radios[static_cast<size_t>(i)]->setLayoutDirection(
        use_right_to_left_alignment() ? Qt::RightToLeft : Qt::LeftToRight);
  }
}

void RadioGroup::set_item_index(int index) {
  if (index < -1 || index >= static_cast<int>(items_.size())) index = -1;
  item_index_ = index;
  buttons_->group.setExclusive(false);
  for (size_t i = 0; i < buttons_->radios.size(); ++i)
    buttons_->radios[i]->setChecked(static_cast<int>(i) == index);
  buttons_->group.setExclusive(true);
}

void RadioGroup::set_columns(int n) {
  columns_ = std::max(1, n);
  arrange();
}

void RadioGroup::click() {
  Control::click();
}

void RadioGroup::key_down(std::uint16_t& key, ShiftState shift) {
  WinControl::key_down(key, shift);
  const int n = static_cast<int>(items_.size());
  if (key == 0 || n == 0 || !shift.keys().empty() || !enabled()) return;
  const bool rtl = use_right_to_left_alignment();
  int step = 0;
  if (key == vk::kUp || key == (rtl ? vk::kRight : vk::kLeft)) step = -1;
  if (key == vk::kDown || key == (rtl ? vk::kLeft : vk::kRight)) step = 1;
  int index = item_index_;
  if (step != 0)
    index = item_index_ < 0 ? (step > 0 ? 0 : n - 1) : (item_index_ + step + n) % n;
  else if (key == vk::kSpace && item_index_ < 0)
    index = 0;
  else
    return;
  key = 0;
  if (index == item_index_) return;
  set_item_index(index);
  show_focus();
  Control::click();
}

bool RadioGroup::do_enter() {
  if (!WinControl::do_enter()) return false;
  show_focus();
  return true;
}

void RadioGroup::show_focus() {
  // The chosen button (the first when none is) draws the focus frame; the keys still come to the group.
  if (buttons_->radios.empty() || !native_widget()->isVisible()) return;
  const size_t at = item_index_ < 0 ? 0 : static_cast<size_t>(item_index_);
  buttons_->radios[at]->setFocus(Qt::TabFocusReason);
}

void RadioGroup::text_changed() {
  group(*this)->setTitle(to_qstring(text()));
}

void RadioGroup::bounds_changed() {
  arrange();
}

void RadioGroup::bidi_mode_changed() {
  group(*this)->setAlignment(use_right_to_left_alignment() ? Qt::AlignRight : Qt::AlignLeft);
  arrange();
}

}  // namespace zyl::platform
