#pragma once

// The toolbar of a data-bound grid: a strip of picture buttons along the grid's top edge (clear
// the grid, delete the current row, page and line up and down, add columns, additional data,
// search). The bar keeps its buttons in order and lays them out itself, from the left in a
// left-to-right language and from the right in a right-to-left one; hidden buttons leave no gap.
// Grids and forms reach a button by its textual id, show, hide, enable and disable it, and add
// buttons of their own at a chosen position.
//
// O_Custom_Grid_Bar: the ordered panel. O_Grid_General_ToolBar: the navigation buttons and the
// operations by id. O_Grid_ToolBar: the full set of a data-bound grid.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/custom_buttons.h"
#include "controls/panels.h"
#include "dictionary/ctrl_services.h"

namespace zyl {

class O_Custom_Grid;

// A button of a grid toolbar: a framework button that control security can reach.
class O_Grid_Bar_Btn : public O_custom_btn, public O_custom_btn_Services {
 public:
  explicit O_Grid_Bar_Btn(platform::Component* owner);
  const O_Text& Hint() const override { return O_custom_btn::Hint(); }
  using O_custom_btn::Hint;
  const O_Ctrl_Bitmap* Glyph() const override { return &f_glyph_view; }
  bool Visible() const override { return O_custom_btn::Visible(); }
  void Visible(bool visible) { O_custom_btn::Visible(visible); }
  void Security_Action(T_Security_Action action) override { O_custom_btn::Security_Action(action); }
  const std::string& Id() const { return O_custom_btn_Services::Btn_Id; }

 private:
  O_Button_Glyph f_glyph_view{[this]() -> const platform::Bitmap& { return O_custom_btn::Glyph(); }};
};

class O_Custom_Grid_Bar : public O_Custom_Panel {
 public:
  explicit O_Custom_Grid_Bar(platform::Component* owner);
  ~O_Custom_Grid_Bar() override;

  // While true the bar does not lay out its buttons.
  bool DisableArrange = false;
  bool AutoWidth() const { return F_AutoWidth; }
  void AutoWidth(bool on);
  // 4 plus the widths of the visible buttons.
  int ExactWidth() const;
  int GetIndexOf(const O_Grid_Bar_Btn* button) const;
  // Moves a button of the bar to the position (0..count-1) and lays the bar out again; nothing
  // otherwise.
  void SetIndexOf(O_Grid_Bar_Btn* button, int index);
  void SetControlIndex(O_Grid_Bar_Btn* button, int index);
  O_Custom_Grid* Parent_Grid() const { return F_Parent_Grid; }
  void Parent_Grid(O_Custom_Grid* grid) { F_Parent_Grid = grid; }
  // Places the visible buttons: client height less 4 high, twice as wide, 2 pixels in from the
  // leading edge of the bar's writing direction.
  void Arrange_Buttons();

  using O_Custom_Panel::Language;
  void Language(T_Language language) override;
  void set_bounds(int left, int top, int width, int height) override;

 protected:
  // A button made for the bar joins its list (in the order of creation).
  void Add_To_List(O_Grid_Bar_Btn* button);
  std::vector<platform::ComponentRef<O_Grid_Bar_Btn>> F_Ctrls_List;

 private:
  bool F_AutoWidth = false;
  O_Custom_Grid* F_Parent_Grid = nullptr;
};

class O_Grid_General_ToolBar : public O_Custom_Grid_Bar, public O_Grid_General_ToolBar_Services {
 public:
  // The grid given becomes the bar's grid; the bar stands along its top. Add_Buttons runs once
  // the object is complete (Create_Buttons), so the kinds below add theirs.
  explicit O_Grid_General_ToolBar(platform::Component* owner, O_Custom_Grid* grid = nullptr);
  void Create_Buttons() { Add_Buttons(); }

  int Count() const override;
  O_custom_btn_Services* Get_Button(int index) const override;
  O_Grid_Bar_Btn* Button_At(int index) const;
  // The first button whose id is exactly the id; null when none.
  O_Grid_Bar_Btn* Button(std::string_view btn_id) const;
  int Show_Button(std::string_view btn_id);
  int Hide_Button(std::string_view btn_id);
  void Show_Buttons();
  // Hides every button whose id occurs in the text (upper-cased).
  int Hide_Buttons(std::string_view btn_ids);
  // Hides every button but the language toggle and the cancel button.
  int Hide_All_Buttons();
  // The button's enabled state before the call ("0" without such a button); enables it for "1".
  // On a read-only system the save and delete buttons stay disabled.
  T_Logic Status_Btn(std::string_view btn_id, T_Logic on_off);
  void Set_Buttons_Status(bool on);
  // Clicks the first visible button whose shortcut is the key with the shift keys.
  bool HotKey(std::uint16_t key, platform::ShiftState shift);
  // A new button at position `order` (last for an order outside the bar).
  O_Grid_Bar_Btn* Insert_Btn(std::string_view btn_id, std::string_view arabic_hint, std::function<void()> click,
                             int order, std::string_view short_key, std::string_view res_id,
                             std::string_view latin_hint);

  O_Grid_Bar_Btn* Insert_Clear_Grid_Btn(int order);
  O_Grid_Bar_Btn* Add_Clear_Grid_Btn() { return Insert_Clear_Grid_Btn(-1); }
  O_Grid_Bar_Btn* Add_Del_Row_Btn();
  O_Grid_Bar_Btn* Add_Add_Col_Btn();
  O_Grid_Bar_Btn* Add_Extra_Data_Btn();
  O_Grid_Bar_Btn* Add_Search_Grid_Btn();
  void Add_Navigation_Buttons();
  void Hide_Navigation_Buttons();

  // Kept for the bar's owner; the bar never reads them.
  int FOldBorderStyle = 0;
  int FForced = 0;
  bool FOldToggleLangBtn = false;

 protected:
  virtual void Add_Buttons() { Add_Navigation_Buttons(); }
  // A built-in button: hints from the caption catalogue under the caption id.
  O_Grid_Bar_Btn* Builtin(std::string_view btn_id, std::string_view caption_id, std::string_view arabic,
                          std::string_view latin, std::string_view short_key, std::string_view res_id,
                          std::function<void()> click);
};

class O_Grid_ToolBar : public O_Grid_General_ToolBar {
 public:
  using O_Grid_General_ToolBar::O_Grid_General_ToolBar;

 protected:
  void Add_Buttons() override;
};

// Button ids.
inline constexpr std::string_view SYS_BTN_CLEAR_FORM = "SYS_BTN_CLEAR_FORM";
inline constexpr std::string_view SYS_BTN_DEL_GRID_ROW = "SYS_BTN_DEL_GRID_ROW";
inline constexpr std::string_view SYS_BTN_FIRST = "SYS_BTN_FIRST";
inline constexpr std::string_view SYS_BTN_PREV = "SYS_BTN_PREV";
inline constexpr std::string_view SYS_BTN_NEXT = "SYS_BTN_NEXT";
inline constexpr std::string_view SYS_BTN_LAST = "SYS_BTN_LAST";
inline constexpr std::string_view SYS_BTN_ADD_CTRLS = "SYS_BTN_ADD_CTRLS";
inline constexpr std::string_view SYS_BTN_EXTRA_DATA = "SYS_BTN_EXTRA_DATA";
inline constexpr std::string_view SYS_BTN_SEARCH = "SYS_BTN_SEARCH";

}  // namespace zyl
