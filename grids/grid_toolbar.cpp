/*
 * Keeps a grid's toolbar buttons in an ordered list, lays them out along the strip and ties them
 * to grid operations. The order of F_Ctrls_List is the display order, and Arrange_Buttons turns it
 * into positions after a change of order, visibility, language or bounds. Built-in buttons go
 * through Builtin, which fetches their hints, to Insert_Btn, which creates and lists them. Their
 * click handlers hold the grid pointer read at creation, so the parent grid must be set before
 * Create_Buttons runs. Lookups by id go through the same list and skip entries whose button is
 * null.
 */
#include "grids/grid_toolbar.h"

#include <algorithm>
#include <utility>

#include "foundation/basic_session.h"
#include "foundation/captions.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "grids/custom_grid.h"

namespace zyl {

O_Grid_Bar_Btn::O_Grid_Bar_Btn(platform::Component* owner) : O_custom_btn(owner) {
  O_custom_btn_Services::Ctrl_Security = T_Ctrl_Security::csSecured;
}

// ---------------------------------------------------------------------------------------------
// O_Custom_Grid_Bar

O_Custom_Grid_Bar::O_Custom_Grid_Bar(platform::Component* owner) : O_Custom_Panel(owner) {
  BorderEdge(true);
  // Only the height is fixed here, at 22. The list is still empty, so the layout call inside
  // set_bounds returns at once.
  set_bounds(left(), top(), width(), 22);
}

O_Custom_Grid_Bar::~O_Custom_Grid_Bar() { DisableArrange = true; }

// Only appends; the caller lays the bar out afterwards, as Insert_Btn does once the button is in
// its final position.
void O_Custom_Grid_Bar::Add_To_List(O_Grid_Bar_Btn* button) { F_Ctrls_List.emplace_back(button); }

int O_Custom_Grid_Bar::ExactWidth() const {
  // The 4 covers the 2-pixel margin Arrange_Buttons leaves at the leading edge and the same at the
  // other end. Three visible buttons 36 wide give 4 + 108 = 112.
  int width = 4;
  for (const auto& ref : F_Ctrls_List)
    if (const O_Grid_Bar_Btn* b = ref.get(); b != nullptr && b->O_custom_btn::Visible()) width += b->width();
  return width;
}

void O_Custom_Grid_Bar::AutoWidth(bool on) {
  if (on == F_AutoWidth) return;
  // Set before set_bounds, which reads the flag to choose the width. Switching it off leaves the
  // bar at its present width.
  F_AutoWidth = on;
  if (on) set_bounds(left(), top(), ExactWidth(), height());
}

void O_Custom_Grid_Bar::set_bounds(int left, int top, int width, int height) {
  // While the automatic width is on, the caller's width is ignored, so a resize can change only
  // the position and the height.
  if (F_AutoWidth) width = ExactWidth();
  O_Custom_Panel::set_bounds(left, top, width, height);
  Arrange_Buttons();
}

// Positions count hidden buttons too, so an index is a place in the list and not the place seen on
// the strip.
int O_Custom_Grid_Bar::GetIndexOf(const O_Grid_Bar_Btn* button) const {
  for (std::size_t i = 0; i < F_Ctrls_List.size(); ++i)
    if (F_Ctrls_List[i].get() == button) return static_cast<int>(i);
  return -1;
}

void O_Custom_Grid_Bar::SetIndexOf(O_Grid_Bar_Btn* button, int index) {
  const int from = GetIndexOf(button);
  if (from < 0 || index < 0 || index >= static_cast<int>(F_Ctrls_List.size())) return;
  // Copied before the erase, which would invalidate a reference into the vector. The index is the
  // final position: moving A to 2 in A, B, C leaves B, C after the erase, and the insert at 2, now
  // the end, gives B, C, A.
  platform::ComponentRef<O_Grid_Bar_Btn> ref = F_Ctrls_List[static_cast<std::size_t>(from)];
  F_Ctrls_List.erase(F_Ctrls_List.begin() + from);
  F_Ctrls_List.insert(F_Ctrls_List.begin() + index, ref);
  Arrange_Buttons();
}

void O_Custom_Grid_Bar::SetControlIndex(O_Grid_Bar_Btn* button, int index) {
  // Saves a new layout when the button already stands there. A button that is not in the bar gives
  // -1 and is then turned away by SetIndexOf.
  if (GetIndexOf(button) != index) SetIndexOf(button, index);
}

void O_Custom_Grid_Bar::Arrange_Buttons() {
  // A bar that is loading or has no parent is left alone, so a later call has to place its
  // buttons.
  if (DisableArrange || loading() || parent() == nullptr || F_Ctrls_List.empty()) return;
  const platform::Rect client = client_rect();
  const int h = client.height() - 4;
  // A client height of 22 gives buttons 18 high and 36 wide; from the left they start at
  // client.left + 2, + 38 and + 74.
  const int w = 2 * h;
  const bool left_to_right = Lang_Direction(Language()) != 0;
  int edge = left_to_right ? client.left + 2 : client.right - 2;
  for (const auto& ref : F_Ctrls_List) {
    O_Grid_Bar_Btn* b = ref.get();
    if (b == nullptr || !b->O_custom_btn::Visible()) continue;
    if (left_to_right) {
      b->set_bounds(edge, client.top + 2, w, h);
      edge += w;
    } else {
      // From the right, edge is the button's right side, so the width comes off before placing.
      // The first button in the list is then the rightmost.
      b->set_bounds(edge - w, client.top + 2, w, h);
      edge -= w;
    }
  }
}

void O_Custom_Grid_Bar::Language(T_Language language) {
  O_Custom_Panel::Language(language);
  for (const auto& ref : F_Ctrls_List)
    if (O_Grid_Bar_Btn* b = ref.get(); b != nullptr && !b->loading()) b->Language(language);
  // The writing direction may have changed, which moves the buttons to the other edge even though
  // their order stays the same.
  Arrange_Buttons();
}

// ---------------------------------------------------------------------------------------------
// O_Grid_General_ToolBar

O_Grid_General_ToolBar::O_Grid_General_ToolBar(platform::Component* owner, O_Custom_Grid* grid)
    : O_Custom_Grid_Bar(owner) {
  set_align(platform::Align::alTop);
  // Adds no buttons: a virtual call from this constructor would not reach the Add_Buttons of a
  // derived bar. The owner calls Create_Buttons afterwards.
  Parent_Grid(grid);
}

int O_Grid_General_ToolBar::Count() const { return static_cast<int>(F_Ctrls_List.size()); }

// Null for an index outside the list, and also for an entry whose button is null, so callers must
// test the result even for an index below Count().
O_Grid_Bar_Btn* O_Grid_General_ToolBar::Button_At(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return F_Ctrls_List[static_cast<std::size_t>(index)].get();
}

O_custom_btn_Services* O_Grid_General_ToolBar::Get_Button(int index) const { return Button_At(index); }

O_Grid_Bar_Btn* O_Grid_General_ToolBar::Button(std::string_view btn_id) const {
  for (const auto& ref : F_Ctrls_List)
    if (O_Grid_Bar_Btn* b = ref.get(); b != nullptr && b->Id() == btn_id) return b;
  return nullptr;
}

// The return value is 0 whether or not the button was found, so it cannot be used to test for one.
int O_Grid_General_ToolBar::Show_Button(std::string_view btn_id) {
  if (O_Grid_Bar_Btn* b = Button(btn_id)) {
    b->Visible(true);
    Arrange_Buttons();
  }
  return 0;
}

int O_Grid_General_ToolBar::Hide_Button(std::string_view btn_id) {
  if (O_Grid_Bar_Btn* b = Button(btn_id)) {
    b->Visible(false);
    Arrange_Buttons();
  }
  return 0;
}

void O_Grid_General_ToolBar::Show_Buttons() {
  for (const auto& ref : F_Ctrls_List)
    if (O_Grid_Bar_Btn* b = ref.get()) b->Visible(true);
  Arrange_Buttons();
}

int O_Grid_General_ToolBar::Hide_Buttons(std::string_view btn_ids) {
  const std::string list = Upper_Text(btn_ids);
  // The text is not split: each button's id is looked for anywhere in it, so any separator will
  // do, but an id that is part of a longer name in the text matches too. Empty ids are left out
  // because an empty string is found in every text.
  for (const auto& ref : F_Ctrls_List)
    if (O_Grid_Bar_Btn* b = ref.get(); b != nullptr && !b->Id().empty() &&
                                       list.find(Upper_Text(b->Id())) != std::string::npos)
      b->Visible(false);
  Arrange_Buttons();
  return 0;
}

// The two exempt buttons are left as they are; they are not made visible if they were hidden.
int O_Grid_General_ToolBar::Hide_All_Buttons() {
  for (const auto& ref : F_Ctrls_List)
    if (O_Grid_Bar_Btn* b = ref.get();
        b != nullptr && b->Id() != "SYS_BTN_LANGUAGE_TOGGLE" && b->Id() != "SYS_BTN_CANCEL")
      b->Visible(false);
  Arrange_Buttons();
  return 0;
}

T_Logic O_Grid_General_ToolBar::Status_Btn(std::string_view btn_id, T_Logic on_off) {
  O_Grid_Bar_Btn* b = Button(btn_id);
  if (b == nullptr) return LOGIC_FALSE;
  // Read before the change, so a caller can hand the result back later to restore the state.
  const T_Logic before = b->Enabled() ? LOGIC_TRUE : LOGIC_FALSE;
  bool enable = on_off == LOGIC_TRUE;
  // A read-only system never lets a grid's bar save or delete.
  if ((btn_id == "SYS_BTN_SAVE" || btn_id == "SYS_BTN_DELETE") &&
      get_session_params(session_id()).Read_Only() == LOGIC_TRUE)
    enable = false;
  b->Enabled(enable);
  return before;
}

void O_Grid_General_ToolBar::Set_Buttons_Status(bool on) {
  for (const auto& ref : F_Ctrls_List)
    if (O_Grid_Bar_Btn* b = ref.get()) b->Enabled(on);
}

bool O_Grid_General_ToolBar::HotKey(std::uint16_t key, platform::ShiftState shift) {
  const platform::ShortCut wanted = platform::make_short_cut(key, shift.keys());
  // Without this, a key that makes no shortcut would match a button whose own shortcut is scNone.
  if (wanted == platform::scNone) return false;
  // Walks the child controls and not F_Ctrls_List, so that toolbars placed inside this one are
  // searched too. When two buttons share a shortcut, the first in child order is clicked, which
  // need not be the first on the strip.
  for (int i = 0; i < control_count(); ++i) {
    platform::Control* child = control(i);
    if (auto* bar = dynamic_cast<O_Grid_General_ToolBar*>(child)) {
      if (bar->HotKey(key, shift)) return true;
      continue;
    }
    auto* b = dynamic_cast<O_Grid_Bar_Btn*>(child);
    if (b == nullptr || !b->O_custom_btn::Visible() || b->ShortCut() != wanted) continue;
    b->Click_Button();
    return true;
  }
  return false;
}

namespace {
// What a built-in button shows while the program holds no picture of its name: a symbol of what it
// does (as the forms' toolbars do for theirs), so the strip never shows blank buttons.
std::string_view Symbol_Of(std::string_view res_id) {
  static constexpr std::pair<std::string_view, std::string_view> kSymbols[] = {
      {"CLEAR_BUTTON", "⌫"}, {"BTN_DEL_ROW", "✖"},  {"FIRST_BUTTON", "⇈"},  {"PREV_BUTTON", "↑"},
      {"NEXT_BUTTON", "↓"},  {"LAST_BUTTON", "⇊"}, {"BTN_ADD_CTRL", "⊞"}, {"ADD_DATA_EDIT", "+"},
      {"SEARCH", "⌕"}};
  // Compares the resource name exactly. The views returned point at string literals, so they stay
  // valid; a name not in the table gives an empty view, and Insert_Btn then sets no caption.
  for (const auto& [id, symbol] : kSymbols)
    if (id == res_id) return symbol;
  return {};
}
}  // namespace

O_Grid_Bar_Btn* O_Grid_General_ToolBar::Insert_Btn(std::string_view btn_id, std::string_view arabic_hint,
                                                   std::function<void()> click, int order,
                                                   std::string_view short_key, std::string_view res_id,
                                                   std::string_view latin_hint) {
  auto* b = new O_Grid_Bar_Btn(this);
  // The id is set on both base classes; Id(), and with it every lookup by id here, reads this one.
  b->O_custom_btn_Services::Btn_Id = std::string(btn_id);
  b->ID(std::string(btn_id));
  b->set_parent(this);
  b->Language(Language());
  b->Hint().Assign(arabic_hint, latin_hint);
  b->Graphic_Hint_Changed();
  if (!res_id.empty()) b->ResID(std::string(res_id));
  // Tested only after ResID, which may have supplied a picture. The symbol is given for both
  // languages, so a language switch does not lose it.
  if (b->O_custom_btn::Glyph().empty())
    if (const std::string_view symbol = Symbol_Of(res_id); !symbol.empty()) {
      b->Caption().Assign(symbol, symbol);
      b->Graphic_Caption_Changed();
    }
  if (!short_key.empty()) b->Short_Key(std::string(short_key));
  // With an empty click, OnClick stays unset for the caller to bind.
  if (click) b->OnClick = [click = std::move(click)](platform::Component&) { click(); };
  Add_To_List(b);
  // Count() already includes the new button. In a bar that held 3, orders 0 to 2 move it forward
  // and 3 leaves it last; a negative or larger order also leaves it last.
  if (order >= 0 && order < Count()) SetIndexOf(b, order);
  Arrange_Buttons();
  return b;
}

O_Grid_Bar_Btn* O_Grid_General_ToolBar::Builtin(std::string_view btn_id, std::string_view caption_id,
                                                std::string_view arabic, std::string_view latin,
                                                std::string_view short_key, std::string_view res_id,
                                                std::function<void()> click) {
  std::string first, second;
  Get_Caption_Texts(caption_id, first, second, arabic, latin);
  // The -1 appends, so built-in buttons stand in the order in which they are added.
  return Insert_Btn(btn_id, first, std::move(click), -1, short_key, res_id, second);
}

// The grid operation a built-in button runs; nothing without a grid.
namespace {
template <typename F>
std::function<void()> on_grid(O_Custom_Grid* grid, F f) {
  // The pointer is captured by value: giving the bar another grid later does not redirect existing
  // buttons, and the grid must still exist when one is clicked.
  return [grid, f] {
    if (grid != nullptr) f(*grid);
  };
}
}  // namespace

O_Grid_Bar_Btn* O_Grid_General_ToolBar::Insert_Clear_Grid_Btn(int order) {
  O_Grid_Bar_Btn* b = Builtin(SYS_BTN_CLEAR_FORM, "S_CLEAR_FORM_BTN", "مسح بيانات الجدول ", "Clear Grid", "ALT+C",
                              "CLEAR_BUTTON", on_grid(Parent_Grid(), [](O_Custom_Grid& g) { g.Clear_grid_data(); }));
  // Builtin has appended the button, so the wanted place is taken afterwards. An order past the
  // end is ignored by SetIndexOf and the button stays last.
  if (order >= 0) SetIndexOf(b, order);
  return b;
}

O_Grid_Bar_Btn* O_Grid_General_ToolBar::Add_Del_Row_Btn() {
  return Builtin(SYS_BTN_DEL_GRID_ROW, "S_GRID_DEL_ROW_BTN", "مسح سطر", "Del. Row", "", "BTN_DEL_ROW",
                 on_grid(Parent_Grid(), [](O_Custom_Grid& g) { g.Delete_Current_Row(); }));
}

// The buttons with the first and last ids move by a page, not to the first or last row; the
// previous and next ones move by a line.
void O_Grid_General_ToolBar::Add_Navigation_Buttons() {
  O_Custom_Grid* g = Parent_Grid();
  Builtin(SYS_BTN_FIRST, "S_FIRST_BTN", "صفحة لأعلى", "PageUp", "Ctrl+F7", "FIRST_BUTTON",
          on_grid(g, [](O_Custom_Grid& grid) { grid.PageUp(); }));
  Builtin(SYS_BTN_PREV, "S_PREV_BTN", "سطر لأعلى", "Up Line", "F7", "PREV_BUTTON",
          on_grid(g, [](O_Custom_Grid& grid) { grid.Move(T_Key_Action::kaUP); }));
  Builtin(SYS_BTN_NEXT, "S_NEXT_BTN", "سطر لأسفل", "Down Line", "F6", "NEXT_BUTTON",
          on_grid(g, [](O_Custom_Grid& grid) { grid.Move(T_Key_Action::kaDOWN); }));
  Builtin(SYS_BTN_LAST, "S_LAST_BTN", "صفحة لأسفل", "PageDown", "Ctrl+F6", "LAST_BUTTON",
          on_grid(g, [](O_Custom_Grid& grid) { grid.PageDown(); }));
}

void O_Grid_General_ToolBar::Hide_Navigation_Buttons() {
  for (std::string_view id : {SYS_BTN_FIRST, SYS_BTN_PREV, SYS_BTN_NEXT, SYS_BTN_LAST}) Hide_Button(id);
}

// The null click becomes an empty function, so the button does nothing until a handler is bound to
// it.
O_Grid_Bar_Btn* O_Grid_General_ToolBar::Add_Add_Col_Btn() {
  // The data-bound grid binds it to its columns dialog.
  return Builtin(SYS_BTN_ADD_CTRLS, "S_REP_ADD_COL_BTN", "إضافة حقول", "Add Col", "", "BTN_ADD_CTRL", nullptr);
}

O_Grid_Bar_Btn* O_Grid_General_ToolBar::Add_Extra_Data_Btn() {
  return Builtin(SYS_BTN_EXTRA_DATA, "S_EXTRA_DATA_BTN", "البيانات الإضافية", "Additional Data", "",
                 "ADD_DATA_EDIT", on_grid(Parent_Grid(), [](O_Custom_Grid& g) { g.Extra_Grid_data_Click_Event(); }));
}

O_Grid_Bar_Btn* O_Grid_General_ToolBar::Add_Search_Grid_Btn() {
  return Builtin(SYS_BTN_SEARCH, "S_GRID_SEARCH_BTN", "بحث", "Search", "", "SEARCH",
                 on_grid(Parent_Grid(), [](O_Custom_Grid& g) { g.Search_In_Grid(); }));
}

// ---------------------------------------------------------------------------------------------
// O_Grid_ToolBar

void O_Grid_ToolBar::Add_Buttons() {
  // Each insertion asks for a layout; holding them back gives a single one at the end. The flag
  // must be cleared before that last call, or the call would return without placing anything.
  DisableArrange = true;
  Add_Clear_Grid_Btn();
  Add_Del_Row_Btn();
  O_Grid_General_ToolBar::Add_Buttons();
  // This button and the next are created hidden but keep their places in the list, so Show_Button
  // later brings them up between the navigation buttons and the search button.
  Add_Add_Col_Btn()->Visible(false);
  Add_Extra_Data_Btn()->Visible(false);
  Add_Search_Grid_Btn();
  DisableArrange = false;
  Arrange_Buttons();
}

}  // namespace zyl
