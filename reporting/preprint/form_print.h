#pragma once

// Printing a data-entry form the way it looks on screen, and the entry points a form's print, PDF
// and e-mail buttons reach through the output service.
//
// `O_Print_Form` walks the form's controls from top to bottom and writes each one's caption and
// value as text at its place on the form, grids row by row with their header and footer, under a
// page header (module, customer, form caption, page number, date and time) and above a closing
// block (pages printed, user, record status). It prints to the current printer, to one PNG picture
// per page, or to a PDF of page pictures.
//
// The drawing is gathered first (every text and rule with its page, in device units) and put on
// the device afterwards: a picture is sized to what was drawn on it, and a test can read what a
// form printed without a device.

#include <string>
#include <vector>

#include "foundation/enums.h"
#include "platform/ui/font.h"
#include "platform/ui/geometry.h"

namespace zyl {

namespace platform {
class Canvas;
class Control;
class WinControl;
}  // namespace platform

class O_Form;
class O_Custom_Grid;
class o_preForm;

// One thing drawn: a text in its box (alignment 0 left, 1 right, 2 centred), or a rule.
struct T_Form_Print_Op {
  int Page = 1;
  bool Rule = false;
  platform::Rect Box;
  std::string Text;
  platform::Font Font;
  T_Language Language = T_Language::LATIN;
  int Alignment = 0;
  bool Wrap = true;
};

class O_Print_Form {
 public:
  O_Print_Form(O_Form& form, T_Printing_Device device);
  O_Print_Form(const O_Print_Form&) = delete;
  O_Print_Form& operator=(const O_Print_Form&) = delete;

  // The base name of the PNG pictures; empty: a new name in the session's temporary folder.
  std::string Save_File_Name;
  // Prints the form; "0" when the print dialog was cancelled (nothing printed) or the device could
  // not be written.
  T_Logic Print_Form();
  // The files written (PNG pictures, or the one PDF).
  const std::vector<std::string>& Saved_Files() const { return F_Saved_Files_List; }
  // What the print drew, in order.
  const std::vector<T_Form_Print_Op>& Drawn() const { return F_Drawn; }

 private:
  void Page_Header();
  void Closing_Block();
  void Print_Children(platform::WinControl& container);
  void Print_Control(platform::Control& control);
  void Print_Grid(O_Custom_Grid& grid);
  void Grid_Header(O_Custom_Grid& grid);
  // Whether a form position (offsets added) still fits the current page.
  bool Fits(int v_bottom) const;
  // A rectangle of form positions (offsets added) on the current page, in device units.
  platform::Rect Place_V(const platform::Rect& v) const;
  // A rectangle of the form placed on the device, a new page first when it falls below this one.
  platform::Rect Place(platform::Rect form_rect);
  void Draw(const platform::Rect& device_rect, const std::string& text, int alignment, const platform::Font& font,
            bool wrap = true);
  void Text(const platform::Rect& form_rect, const std::string& text, int alignment, const platform::Font& font,
            bool wrap = true);
  void Rule_V(int v_y);
  // The next page: its header, and the header of a grid being printed, from that form position on.
  void New_Page(int v_top);
  bool Printed(const platform::Control& c) const;
  platform::Point Absolute(const platform::Control& c) const;
  bool Right_To_Left() const;
  bool First_Language() const;
  T_Logic Write_Device();

  O_Form& Printed_Form;
  T_Printing_Device F_Print_Device;
  T_Language F_Language;
  int Page_No = 1;
  int Top_Margin = 0;
  int Tab_Pages_Offset = 0;
  int Grid_Offset = 0;
  int Printed_Grid_Top = 0;
  O_Custom_Grid* Printed_Grid = nullptr;
  int Last_Bottom = 0;
  int Screen_Width = 0;
  int Screen_Height = 0;
  double XRatio = 1.0;
  double YRatio = 1.0;
  // The device page (for pictures the picture's size) and the form's scale on it.
  int Page_Width = 0;
  int Page_Height = 0;
  double Scale = 1.0;
  // The form position at which the current page starts.
  int Page_Start = 0;
  std::vector<T_Form_Print_Op> F_Drawn;
  std::vector<std::string> F_Saved_Files_List;
};

// Prints the form plainly on the device; for pdFile and pdPDF a first name in `files` is the base
// name of the pictures, and `files` receives the files written. "0" when nothing was printed.
T_Logic Print_Form_Plain(O_Form& form, T_Printing_Device device, std::vector<std::string>* files);

// The entries of a form's print, PDF and e-mail buttons: the form's pre-printed layouts (its list
// "PrePrn/<form>.Prp": one layout prints at once, several are offered in TChoose_Preprint), else its
// own layout "PrePrn/<form>.ini", else the form as it looks. On the printer the user is first asked
// whether to print the form as it looks, told where its layout would be: a print on stationery never
// silently comes out plain.
T_Logic PrePrint_Form(O_Form& form, T_Printing_Device device, std::vector<std::string>* files);
T_Logic PrePrint_Form_To_Printer(O_Form& form);
T_Logic PrePrint_Form_To_Files(O_Form& form, std::vector<std::string>& files);
T_Logic PrePrint_Form_To_PDF(O_Form& form, std::vector<std::string>& files);

// The form as PNG pictures in the session's temporary folder, one per page (per sheet when a
// pre-printed layout applies; the user chooses when several do), for senders that attach them.
// `files` receives the names written (none when printing failed, which the printing says); "1".
T_Logic Print_Form_To_Files(O_Form& form, std::vector<std::string>& files);

}  // namespace zyl
