#pragma once

// The page setup of a report criteria form ("PAGESETUP", a system form): paper kind and size,
// orientation, the four margins, the heights of the column-header row and of data rows, the grid
// lines and the two counting switches. It is filled from its criteria form and the report form's
// layout each time it is shown; OK writes the margins, heights, lines and orientation into that
// layout (kept when the layout is saved), the counting switches into the criteria form, and the
// page size into the criteria form, whose report then pages at that height and prints, previews
// and writes its PDF files on that paper.
//
// The layouts keep sizes and margins in their page unit, 1/24 inch; the form shows and takes them in
// millimetres, as its labels say (typing 210 is a page 210 mm wide, kept as 198 units). Letter,
// Legal and Executive are their inch sizes in that unit; A4 is its millimetre size converted (198 x
// 281), not the millimetre figures read as units, which made an A4 page 8.75 x 12.4 inches, larger
// than the sheet, and never matched a page measured on an A4 printer.
//
// User-interface thread only.

#include "forms/process_form.h"
#include "platform/ui/component.h"
#include "platform/ui/geometry.h"

namespace zyl {

class O_Control;
class O_RQForm;
class o_radiogroupbox;

enum class T_Paper_Kind { pkLetter = 0, pkLegal = 1, pkExecutive = 2, pkA4 = 3, pkCustom = 4 };

// A paper's portrait size in the page unit; {0, 0} for a custom size.
platform::Size Paper_Units(T_Paper_Kind kind);
// The paper whose portrait size this is (a landscape size is looked at with its sides swapped);
// pkCustom when none is.
T_Paper_Kind Paper_Kind_Of(platform::Size units);
// Page units to report pixels and back (96 pixels to the inch), rounded half to even.
platform::Size Units_To_Pixels(platform::Size units);
platform::Size Pixels_To_Units(platform::Size pixels);

class TPAGESETUP : public O_PForm {
 public:
  TPAGESETUP(platform::Component* owner, O_RQForm& rq_form);

  // Fills the form from its criteria form and the layout of the criteria form's report form.
  void Set_Page_data();
  // OK: the values written back (see the file's comment) and the form closed.
  void O_PFrmProp1DoIt();
  // The orientation changed: the paper's size follows it.
  void Print_Orientation_GrpChangeValue();
  // The paper chosen: a preset puts its size into the width and height in the chosen orientation;
  // the two size boxes take typing only for a custom size.
  void PAPERSIZE_Change_Value();

  T_Paper_Kind Paper() const;
  bool Landscape() const;
  O_Control* Ctrl(const char* id);

 private:
  int Int_Of(const char* id);
  void Put_Int(const char* id, int value);
  // A size or margin box: shown in millimetres, given and taken in the layout's unit.
  int Units_Of(const char* id);
  void Put_Units(const char* id, int units);

  platform::ComponentRef<O_RQForm> f_rq_form;
  o_radiogroupbox* f_orientation = nullptr;
};

}  // namespace zyl
