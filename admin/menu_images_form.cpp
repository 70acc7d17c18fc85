/*
 * Lists the items of a menu in an owner-drawn grid and lets the user change and save the picture
 * of each. load_main_menu flattens the menu tree into f_rows, and draw_cell reads those rows back
 * through Rows(). Clicks and Space go from the grid to Cell_Clicked, which starts the chooser or
 * the save. Grid row n stands for f_rows[n - 1], row 0 being the header. The rows hold plain
 * pointers to the menu's items, so the menu must outlive the use of the form.
 */
#include "admin/menu_images_form.h"

#include <filesystem>
#include <fstream>

#include "admin/config_senders.h"
#include "admin/image_chooser.h"
#include "forms/form_props.h"
#include "forms/menu_components.h"
#include "foundation/basic_session.h"
#include "foundation/error_log.h"
#include "foundation/text.h"
#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/canvas.h"
#include "platform/ui/keys.h"
#include "shell/active_menu.h"

namespace zyl {

namespace {

constexpr int kForm_Width = 720;
constexpr int kRow_Height = 30;
constexpr T_Result WRITE_FAILED = -1108;
// The row number's colour: red until the picture is kept, silver once it is.
constexpr platform::Color kChanged_Color = 255;
constexpr platform::Color kSaved_Color = 12632256;

struct T_Col_Def {
  const char* ACaption;
  const char* LCaption;
  int Width;
};
// Indexed by T_Col, so the entries must keep the order of that enum. The widths add up to 600,
// which fits the grid's 704.
constexpr T_Col_Def kCols[] = {{"", "", 40},
                               {"وصف الصورة", "Image Descr.", 290},
                               {"تشغيل", "Process", 90},
                               {"الصورة", "Image", 90},
                               {"حفظ", "Save", 90}};

// Two blanks, five times per level below the first.
std::string Indent(int level) {
  // Level 1 gets no indent, level 2 runs five rounds for 10 blanks, level 3 ten rounds for 20.
  std::string out;
  for (int i = 0; i < 5 * level - 5; ++i) out += "  ";
  return out;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The grid

O_Menu_Images_Grid::O_Menu_Images_Grid(platform::Component* owner, TO_menu_images_form& form)
    : platform::DrawGrid(owner), f_form(form) {}

void O_Menu_Images_Grid::mouse_down(platform::MouseButton b, platform::ShiftState s, int x, int y) {
  platform::DrawGrid::mouse_down(b, s, x, y);
  int col = 0, row = 0;
  // A click on the header also gets through with row 0; the range checks in Change_Item_Image and
  // Save_Item_Icon turn it down.
  if (b == platform::MouseButton::mbLeft && mouse_to_cell(x, y, col, row)) f_form.Cell_Clicked(col, row);
}

void O_Menu_Images_Grid::key_down(std::uint16_t& key, platform::ShiftState shift) {
  if (key == platform::vk::kSpace) {
    f_form.Cell_Clicked(col(), row());
    // The key is consumed, so the base grid does not act on Space as well.
    key = 0;
    return;
  }
  platform::DrawGrid::key_down(key, shift);
}

void O_Menu_Images_Grid::draw_cell(platform::Canvas& canvas, int col, int row, const platform::Rect& rect,
                                   unsigned state) {
  using C = TO_menu_images_form;
  const bool arabic = f_form.Language() == T_Language::ARABIC;
  const unsigned rtl = arabic ? platform::DT_RTLREADING | platform::DT_RIGHT : platform::DT_LEFT;
  platform::Rect r = rect;
  if (row == 0) {
    canvas.brush().color = platform::clBtnFace;
    canvas.fill_rect(r);
    if (col < C::kCol_Count)
      canvas.draw_text(arabic ? kCols[col].ACaption : kCols[col].LCaption, r,
                       platform::DT_CENTER | platform::DT_VCENTER | platform::DT_SINGLELINE);
    return;
  }
  const auto& rows = f_form.Rows();
  // With an empty list the grid still has one body row, and this test keeps its drawing from
  // indexing f_rows.
  if (row < 1 || row > static_cast<int>(rows.size())) return;
  const C::T_Row& data = rows[static_cast<std::size_t>(row - 1)];
  const bool current = (state & static_cast<unsigned>(platform::GridDrawState::gdSelected)) != 0;
  // Only the description cell shows the selection; the other cells keep their own background.
  canvas.brush().color = current && col == C::MENU_DESCR ? platform::clHighlight : platform::clWindow;
  switch (col) {
    case C::COUNTER:
      canvas.brush().color = data.Changed ? kChanged_Color : kSaved_Color;
      canvas.fill_rect(r);
      canvas.draw_text(std::to_string(row), r, platform::DT_CENTER | platform::DT_VCENTER | platform::DT_SINGLELINE);
      break;
    case C::MENU_DESCR:
      canvas.fill_rect(r);
      canvas.font().set_color(current ? platform::clHighlightText : platform::clWindowText);
      // DT_NOPREFIX draws an ampersand in a menu caption as it is instead of underlining the next
      // letter.
      canvas.draw_text(arabic ? data.ADescr : data.LDescr, r,
                       rtl | platform::DT_VCENTER | platform::DT_SINGLELINE | platform::DT_NOPREFIX);
      // The canvas serves the following cells too, so the highlight colour must not stay set.
      canvas.font().set_color(platform::clWindowText);
      break;
    case C::IMAGE_BTN:
    case C::SAVE_ICON_BTN: {
      canvas.fill_rect(r);
      platform::Rect face{r.left + 3, r.top + 3, r.right - 3, r.bottom - 3};
      canvas.draw_frame_control(face, platform::DFC_BUTTON, platform::DFCS_BUTTONPUSH);
      canvas.draw_text(arabic ? kCols[col].ACaption : kCols[col].LCaption, face,
                       platform::DT_CENTER | platform::DT_VCENTER | platform::DT_SINGLELINE);
      break;
    }
    case C::IMAGE_COL:
      canvas.fill_rect(r);
      if (data.Item != nullptr && !data.Item->Picture.empty())
        canvas.stretch_draw({r.left + 2, r.top + 2, r.right - 2, r.bottom - 2}, data.Item->Picture);
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------------------------
// The form

TO_menu_images_form::TO_menu_images_form(platform::Component* owner) : o_preForm(owner) {
  set_name("O_MENU_IMAGES_FORM");
  auto* prop = new O_PREFrmProp(this);
  prop->Id("O_MENU_IMAGES_FORM");
  // Show_Menu_Images still reads Any_Changed and deletes the form itself after the modal run, so
  // closing must not release it.
  prop->release_On_Close = false;
  System_Form(LOGIC_TRUE);
  Title().Assign("أيقونات القوائم", "Menu images");
  f_grid = new O_Menu_Images_Grid(this, *this);
  f_grid->set_name("IMAGES_GRID");
  f_grid->set_parent(this);
  f_grid->set_col_count(kCol_Count);
  f_grid->set_fixed_rows(1);
  f_grid->set_fixed_cols(0);
  f_grid->set_row_count(2);
  f_grid->set_default_row_height(kRow_Height);
  for (int c = 0; c < kCol_Count; ++c) f_grid->set_col_width(c, kCols[c].Width);
  f_grid->set_bounds(8, 8, kForm_Width - 16, 420);
  f_close = new platform::PushButton(this);
  f_close->set_name("Close_Btn");
  f_close->set_parent(this);
  f_close->set_bounds(8, f_grid->top() + f_grid->height() + 8, 110, 28);
  f_close->on_click = [this](platform::Component&) {
    if (modal())
      set_modal_result(platform::mrCancel);
    else
      close();
  };
  set_client_size(kForm_Width, f_close->top() + 36);
  Register_Controls();
  // Needs f_close and f_grid, so it comes after both are built. It also gives the close button its
  // first caption.
  Language_Changed(Language());
}

TO_menu_images_form::~TO_menu_images_form() {
  // The rows point at the menu's items; none is the form's to free.
  f_rows.clear();
}

void TO_menu_images_form::Language_Changed(T_Language language) {
  f_close->set_text(language == T_Language::ARABIC ? "غل&ق" : "Cl&ose");
  // The button sits at the reading edge.
  f_close->set_left(language == T_Language::ARABIC ? kForm_Width - 8 - f_close->width() : 8);
  f_grid->set_bidi_mode(language == T_Language::ARABIC ? platform::BiDiMode::bdRightToLeft
                                                       : platform::BiDiMode::bdLeftToRight);
  f_grid->invalidate();
}

// Adds the item before its sons, which yields the menu order. A separator or an item without an id
// gets no row, but its sons are still visited at level + 1, so their indent shows their real
// depth.
void TO_menu_images_form::Add_Menu_Item_Row(O_Active_Menu_Item& item, int level) {
  if (!Trim_Text(item.Id()).empty() && !Is_Menu_Separator(item)) {
    T_Row row;
    row.Item = &item;
    row.Menu_Id = Upper_Text(item.Id());
    row.ADescr = Indent(level) + Menu_Item_ACaption(item);
    row.LDescr = Indent(level) + Menu_Item_LCaption(item);
    f_rows.push_back(std::move(row));
  }
  for (int i = 0; i < item.Count(); ++i)
    if (auto* son = dynamic_cast<O_Active_Menu_Item*>(item.Get_Item(i))) Add_Menu_Item_Row(*son, level + 1);
}

void TO_menu_images_form::load_main_menu(o_main_menu& menu) {
  f_menu = &menu;
  // The old rows must go first, or a second load would append to them and keep pointers into the
  // earlier menu.
  f_rows.clear();
  for (int i = 0; i < menu.Count(); ++i)
    if (auto* item = dynamic_cast<O_Active_Menu_Item*>(menu.Get_item(i))) Add_Menu_Item_Row(*item, 1);
  // One header row plus at least one body row: 0 items give 2 rows, 25 items give 26.
  f_grid->set_row_count(1 + std::max<int>(1, static_cast<int>(f_rows.size())));
  f_grid->invalidate();
}

T_Result TO_menu_images_form::Change_Item_Image(int row) {
  if (row < 1 || row > static_cast<int>(f_rows.size())) return IMAGE_NOT_CHOSEN;
  T_Row& data = f_rows[static_cast<std::size_t>(row - 1)];
  // The chooser works on a local bitmap, and the item is assigned only after it answers 0, so a
  // cancelled choice leaves the item's picture and the row's flag alone.
  platform::Bitmap picture = data.Item->Picture;
  if (Show_Bitmap_Chooser(session_id(), Language(), picture) != 0) return IMAGE_NOT_CHOSEN;
  data.Item->Picture = picture;
  data.Changed = true;
  // Stays set when the row is saved later, since the main window needs its refresh for a changed
  // picture whether or not it was saved.
  f_any_changed = true;
  f_grid->invalidate();
  return 0;
}

T_Result TO_menu_images_form::Save_Item_Icon(int row) {
  if (row < 1 || row > static_cast<int>(f_rows.size())) return WRITE_FAILED;
  T_Row& data = f_rows[static_cast<std::size_t>(row - 1)];
  const std::filesystem::path file = Native_Path(get_session_menu_image_file(session_id(), data.Menu_Id));
  std::error_code ec;
  // An error here is not reported at once: if the folder is missing, opening the file fails and
  // the write counts as failed.
  std::filesystem::create_directories(file.parent_path(), ec);
  // An item without a picture yields no bytes, so no file is opened or truncated and WRITE_FAILED
  // is reported.
  const platform::Bytes bytes = data.Item->Picture.empty() ? platform::Bytes() : data.Item->Picture.save_to_bytes("PNG");
  bool written = false;
  if (!bytes.empty()) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Small writes may sit in the stream's buffer, so the state is read after the flush; otherwise
    // a full disk could pass for success.
    written = static_cast<bool>(out.flush());
  }
  if (!written) {
    Execute_Error(WRITE_FAILED);
    return WRITE_FAILED;
  }
  data.Changed = false;
  f_grid->invalidate();
  Execute_Error(OPERATION_DONE);
  return 0;
}

void TO_menu_images_form::Cell_Clicked(int col, int row) {
  if (col == IMAGE_BTN)
    Change_Item_Image(row);
  else if (col == SAVE_ICON_BTN)
    Save_Item_Icon(row);
}

T_Result Show_Menu_Images(std::string_view session_id, T_Language language, o_main_menu& menu) {
  auto* form = new TO_menu_images_form(&platform::Application::instance());
  // The session id is set before Start_Form and before the chooser and file path, which both use
  // it.
  form->session_id(session_id);
  form->Start_Form(form);
  form->Language(language);
  form->load_main_menu(menu);
  form->show_modal();
  // Read before the delete, because the flag lives in the form.
  const bool changed = form->Any_Changed();
  delete form;
  // The main window shows the items with their pictures.
  if (const T_Running_Menu_Services& running = Running_Menu_Services(); changed && running.Changed) running.Changed();
  return 0;
}

}  // namespace zyl
