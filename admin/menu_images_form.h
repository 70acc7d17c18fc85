#pragma once

// The menu-images form `TO_menu_images_form` ("O_MENU_IMAGES_FORM", "Choose Menu images" of the system
// configuration): one row per item of the active main menu, in menu order, its caption indented by
// its level, its picture, a "Process" button that changes the picture through the image chooser (the
// menu item shows it at once; the row's number turns red until it is kept) and a "Save" button that
// keeps it as the item's menu picture file (PNG) in the company's menu images folder, from which the
// menus read it at every start. A file that cannot be written is reported and the row stays red.

#include <string>
#include <string_view>
#include <vector>

#include "forms/pre_form.h"
#include "platform/ui/draw_grid.h"

namespace zyl {

class O_Active_Menu_Item;
class o_main_menu;

namespace platform {
class PushButton;
}  // namespace platform

class TO_menu_images_form;

// The rows as a grid drawn by the form: a click (or Space) on a button cell runs its button.
class O_Menu_Images_Grid : public platform::DrawGrid {
 public:
  O_Menu_Images_Grid(platform::Component* owner, TO_menu_images_form& form);
  void mouse_down(platform::MouseButton b, platform::ShiftState s, int x, int y) override;
  void key_down(std::uint16_t& key, platform::ShiftState shift) override;

 protected:
  void draw_cell(platform::Canvas& canvas, int col, int row, const platform::Rect& rect, unsigned state) override;

 private:
  TO_menu_images_form& f_form;
};

class TO_menu_images_form : public o_preForm {
 public:
  // The grid's columns, in order.
  enum T_Col { COUNTER, MENU_DESCR, IMAGE_BTN, IMAGE_COL, SAVE_ICON_BTN, kCol_Count };
  struct T_Row {
    O_Active_Menu_Item* Item = nullptr;  // the menu's, not the form's
    std::string Menu_Id;                 // the item id in upper case
    std::string ADescr, LDescr;          // the indented captions
    bool Changed = false;
  };

  explicit TO_menu_images_form(platform::Component* owner);
  ~TO_menu_images_form() override;

  // The rows of the menu's items, pre-order.
  void load_main_menu(o_main_menu& menu);
  const std::vector<T_Row>& Rows() const { return f_rows; }
  O_Menu_Images_Grid* Grid() const { return f_grid; }

  // "Process" of a row (1 = the first item): the chooser on the item's picture; 0 and the item takes
  // the picture chosen, or IMAGE_NOT_CHOSEN.
  T_Result Change_Item_Image(int row);
  // "Save" of a row: 0 shown as -2002, or -1108 shown when the file cannot be written.
  T_Result Save_Item_Icon(int row);
  // A picture was changed while the form was open.
  bool Any_Changed() const { return f_any_changed; }
  // The button of that column of the row.
  void Cell_Clicked(int col, int row);

  void Language_Changed(T_Language) override;

 private:
  void Add_Menu_Item_Row(O_Active_Menu_Item& item, int level);
  o_main_menu* f_menu = nullptr;
  std::vector<T_Row> f_rows;
  O_Menu_Images_Grid* f_grid = nullptr;  // children the form owns
  platform::PushButton* f_close = nullptr;
  bool f_any_changed = false;
};

// Opens the form on the menu, modally, in the language; the main window shows the pictures chosen
// once it is closed. 0.
T_Result Show_Menu_Images(std::string_view session_id, T_Language language, o_main_menu& menu);

}  // namespace zyl
