/*
 * Turns a form's controls into a list of texts and rules, each tagged with its page, then plays
 * that list onto a printer, PNG pictures or a PDF. Layout works in form positions that run on
 * across the pages; Page_Start marks where the current page's window begins, and Place_V maps a
 * position to device units. Print_Children and Print_Control walk the form, while the tab and grid
 * offsets push later controls down. Pagination depends on going from top to bottom, because a new
 * page moves the window forward. PrePrint_Form tries the stored layouts first and falls back to
 * this plain print.
 */
#include "reporting/preprint/form_print.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "controls/abs_control.h"
#include "controls/basic_controls.h"
#include "controls/choice_controls.h"
#include "controls/combo_box.h"
#include "controls/data_control.h"
#include "controls/labels.h"
#include "controls/memo.h"
#include "controls/page_control.h"
#include "controls/painting.h"
#include "controls/pictures.h"
#include "dictionary/companies.h"
#include "forms/data_form.h"
#include "forms/toolbars.h"
#include "foundation/basic_session.h"
#include "foundation/dates.h"
#include "foundation/error_log.h"
#include "foundation/numbers.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "grids/column.h"
#include "grids/custom_grid.h"
#include "platform/ui/application.h"
#include "platform/ui/graphics.h"
#include "platform/ui/pages.h"
#include "platform/ui/printer.h"
#include "reporting/output/print_pdf.h"
#include "reporting/preprint/choose_preprint.h"
#include "reporting/preprint/dict_images.h"
#include "reporting/preprint/form_layout.h"

namespace zyl {

namespace {

using platform::Rect;

// Form rows are spread by this much on paper: a caption and its value fill their box on screen,
// and printed text needs the room between lines.
constexpr double kRow_Spread = 1.4;
// Where the page header ends and the form starts, in header units.
constexpr int kHeader_Bottom = 123;

// Ignores case and the blanks around the list's parts: in "edt_a; Edt_B" the name "EDT_B" is
// found. A blank list or an unnamed control never matches.
bool Named_In(const std::string& list, const std::string& name) {
  if (Trim_Text(list).empty() || name.empty()) return false;
  const std::string wanted = Upper_Text(name);
  T_Strings parts;
  Split_Text(list, ";", parts);
  for (const std::string& part : parts)
    if (Upper_Text(Trim_Text(part)) == wanted) return true;
  return false;
}

int Round(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

O_Print_Form::O_Print_Form(O_Form& form, T_Printing_Device device)
    : Printed_Form(form), F_Print_Device(device), F_Language(form.Language()) {
  // At least 1, because Print_Form divides by this width to get Scale.
  Screen_Width = std::max(1, form.width());
  Screen_Height = 2 * std::max(1, form.height());
  // For pictures and the PDF, Scale stays 1.0 and one form unit is one pixel across; Print_Form
  // replaces both page sizes for a printer. A form 800 wide gives a height of 800 * 842 / 595 =
  // 1132, unless 300 mm comes to more.
  Page_Width = Screen_Width;
  // A picture is a page of the A4 shape at the form's width (at least 300 mm at the screen's
  // resolution, the height the pictures always had).
  Page_Height = std::max(300 * std::max(1, Pixels_Per_MM_Y()), Screen_Width * 842 / 595);
}

// Direction is asked apart from First_Language: this one mirrors the header and the grid columns,
// the other picks between the two wordings.
bool O_Print_Form::Right_To_Left() const { return Lang_Direction(F_Language) == 0; }

bool O_Print_Form::First_Language() const { return F_Language == Get_Lang1(); }

// The visible list wins over both the hidden list and the control's own state. A container refused
// here takes its children with it, since Print_Control returns before walking them.
bool O_Print_Form::Printed(const platform::Control& c) const {
  const std::string name = c.name();
  if (Named_In(Printed_Form.F_Prn_Visible_Ctrls, name)) return true;
  return c.visible() && !Named_In(Printed_Form.F_Prn_Hidden_Ctrls, name);
}

// Adds up the parents' positions as far as the form, whose own place on screen does not count. The
// tab and grid offsets are not in the result; Place and Print_Grid add them.
platform::Point O_Print_Form::Absolute(const platform::Control& c) const {
  platform::Point p{c.left(), c.top()};
  for (const platform::WinControl* w = c.parent(); w && w != &Printed_Form; w = w->parent()) {
    p.x += w->left();
    p.y += w->top();
  }
  return p;
}

// --- placing and drawing

bool O_Print_Form::Fits(int v_bottom) const {
  // The same formula as in Place_V, so the two must change together. At Scale 1 with a page 1132
  // high and Page_Start 0, a bottom of 680 gives 803 * 1.4 = 1124.2 and fits within 1127, while
  // 690 gives 1138.2 and does not.
  return (kHeader_Bottom + v_bottom - Page_Start) * kRow_Spread * Scale <= Page_Height - 5;
}

Rect O_Print_Form::Place_V(const Rect& v) const {
  // Only the vertical is spread; widths keep the plain scale. A position equal to Page_Start lands
  // at 123 * 1.4 = 172 at Scale 1, below the header's rule at 120, which is not spread.
  const auto y = [this](int value) { return Round((kHeader_Bottom + value - Page_Start) * kRow_Spread * Scale); };
  return Rect{Round(v.left * Scale), y(v.top), Round(v.right * Scale), y(v.bottom)};
}

// The page change has to come before Place_V, which reads the new Page_Start. Controls of one row
// share a top, so once the first has opened a page the others find their top equal to Page_Start
// and land beside it. For the same reason a box taller than a page is moved once and then runs
// past the end, instead of opening page after page.
Rect O_Print_Form::Place(Rect r) {
  const int shift = Tab_Pages_Offset + Grid_Offset;
  r.top += shift;
  r.bottom += shift;
  // What does not fit the page goes to the next one, unless it starts the page already.
  if (!Printed_Grid && !Fits(r.bottom) && r.top > Page_Start) New_Page(r.top);
  // Kept in shifted form positions, not device units, so that Closing_Block can carry on from it.
  Last_Bottom = std::max(Last_Bottom, r.bottom);
  return Place_V(r);
}

// Expects a box already in device units and stamps it with the current Page_No, so a page change
// must be finished before the call.
void O_Print_Form::Draw(const Rect& device_rect, const std::string& text, int alignment, const platform::Font& font,
                        bool wrap) {
  if (Trim_Text(text).empty()) return;
  T_Form_Print_Op op;
  op.Page = Page_No;
  op.Box = device_rect;
  op.Text = text;
  op.Font = font;
  op.Language = F_Language;
  op.Alignment = alignment;
  op.Wrap = wrap;
  F_Drawn.push_back(std::move(op));
}

void O_Print_Form::Text(const Rect& form_rect, const std::string& text, int alignment, const platform::Font& font,
                        bool wrap) {
  // Blank text is turned away before Place, which could otherwise open a page or raise Last_Bottom
  // for something that is never drawn.
  if (Trim_Text(text).empty()) return;
  // Place runs as an argument, so a page it opens is already counted when Draw reads Page_No.
  Draw(Place(form_rect), text, alignment, font, wrap);
}

// Makes no page test of its own. Of the box, Write_Device uses only the top edge and the two ends.
void O_Print_Form::Rule_V(int v_y) {
  T_Form_Print_Op op;
  op.Page = Page_No;
  op.Rule = true;
  op.Box = Place_V(Rect{10, v_y, Screen_Width - 10, v_y + 1});
  Last_Bottom = std::max(Last_Bottom, v_y + 1);
  F_Drawn.push_back(std::move(op));
}

// --- the page header and the closing block

void O_Print_Form::Page_Header() {
  const bool rtl = Right_To_Left();
  const int W = Screen_Width;
  const platform::Font font = Printed_Form.font();
  // Header boxes are scaled but not spread, and they go straight to Draw: going through Text and
  // Place could call New_Page, which calls this method again.
  const auto at = [this](int l, int t, int r, int b) {
    return Rect{Round(l * Scale), Round(t * Scale), Round(r * Scale), Round(b * Scale)};
  };
  const std::string module = Printed_Form.Owner_Module_Id();
  Draw(at(5, 10, W - 10, 30), get_module_name(F_Language, module), rtl ? 1 : 0, font);
  Draw(at(5, 30, W - 10, 55), First_Language() ? get_customer_aname() : get_customer_lname(), rtl ? 1 : 0, font);
  std::string caption = Printed_Form.caption();
  if (Printed_Form.DataChanged() == LOGIC_TRUE) caption += "-XXX";
  platform::Font title = font;
  title.set_style(platform::FontStyle::fsBold, true);
  Draw(at(100, 60, W - 200, 85), caption, 2, title);
  // The page number and the date change sides with the direction. On a form 800 wide, right to
  // left puts the number at 0 to 100 and the date at 640 to 800; otherwise the number is at 700 to
  // 800 and the date at 0 to 160.
  if (rtl)
    Draw(at(0, 80, 100, 105), " صفحة رقم : " + std::to_string(Page_No), 0, font);
  else
    Draw(at(W - 100, 80, W, 105), " Page No : " + std::to_string(Page_No), 1, font);
  // 160 wide: the date and the time on one line (100 broke them in two).
  const int date_left = rtl ? Screen_Width - 160 : 0;
  Draw(at(date_left, 80, date_left + 160, 105), Get_Today() + " " + Get_Time_Text(), 2, font, false);
  T_Form_Print_Op rule;
  rule.Page = Page_No;
  rule.Rule = true;
  rule.Box = at(10, 120, W - 10, 121);
  F_Drawn.push_back(std::move(rule));
}

void O_Print_Form::Closing_Block() {
  // Cleared so that a page opened for this block does not start with a grid header.
  Printed_Grid = nullptr;
  // The block follows what was printed (on the page's end it starts the next page).
  int y = Last_Bottom + 5;
  // The block ends 29 units below y (rule, text, rule), so 45 leaves some slack. The page changes
  // before the texts are built, so the printed count includes a page opened here.
  if (!Fits(y + 45)) New_Page(y);
  Rule_V(y);
  y += 3;
  const platform::Font font = Printed_Form.font();
  const bool latin = !First_Language();
  const std::string user = get_session_user_id(Printed_Form.session_id());
  const bool saved = Printed_Form.RecExist() == LOGIC_TRUE;
  // Place_V and not Place, because Last_Bottom already contains the offsets and Place would add
  // them again.
  Draw(Place_V(Rect{0, y, 200, y + 20}),
       latin ? " No. Of Printed Pages : " + std::to_string(Page_No)
             : " عدد الصفحات المطبوعة : " + std::to_string(Page_No),
       2, font);
  // To the page's end: the user's name and the record status do not fit the 200 units they had.
  Draw(Place_V(Rect{210, y, Screen_Width - 10, y + 20}),
       latin ? "User :" + user + "  " + get_session_user_lname(Printed_Form.session_id()) +
                   (saved ? " Record Status : Saved" : " Record Status : Not Saved")
             : "المستخدم :" + user + "  " + get_session_user_aname(Printed_Form.session_id()) +
                   (saved ? " الحالة السجل : مسجل " : " الحالة السجل : غير مسجل "),
       2, font);
  Rule_V(y + 25);
}

void O_Print_Form::New_Page(int v_top) {
  // The number and the window are set first, since the header entries below are stamped with
  // Page_No and placed by Page_Start.
  ++Page_No;
  Page_Start = v_top;
  Page_Header();
  // Inside a grid the column header is repeated and Printed_Grid_Top ends up below it, so a caller
  // printing rows must read Printed_Grid_Top again after this call.
  if (Printed_Grid) {
    Printed_Grid_Top = v_top;
    Grid_Header(*Printed_Grid);
  }
}

// --- controls

void O_Print_Form::Print_Children(platform::WinControl& container) {
  std::vector<platform::Control*> children;
  for (int i = 0; i < container.control_count(); ++i)
    if (platform::Control* c = container.control(i)) children.push_back(c);
  // Top to bottom; on one line from the right.
  std::stable_sort(children.begin(), children.end(), [](const platform::Control* a, const platform::Control* b) {
    // Going down the form matters for paging: a page opened for a lower control would leave the
    // ones above it behind the window. One line means exactly equal tops, and controls at the same
    // spot keep the container's order.
    return a->top() != b->top() ? a->top() < b->top() : a->left() > b->left();
  });
  for (platform::Control* c : children) Print_Control(*c);
}

void O_Print_Form::Print_Control(platform::Control& control) {
  if (dynamic_cast<O_Custom_Bar*>(&control)) return;  // the toolbars are not the form's data
  if (!Printed(control)) return;
  const platform::Point at = Absolute(control);
  // Form positions without the offsets; Text adds those through Place.
  const Rect box{at.x, at.y, at.x + control.width(), at.y + control.height()};
  const bool rtl = Right_To_Left();
  const bool first = First_Language();
  const int caption_align = rtl ? 0 : 1;

  // The tests run from the special kinds to the general: the last one merely walks into children,
  // so kinds with their own way of printing have to be caught before it.
  if (auto* grid = dynamic_cast<O_Custom_Grid*>(&control)) return Print_Grid(*grid);
  if (auto* pages = dynamic_cast<platform::PageControl*>(&control)) {
    for (int i = 0; i < pages->page_count(); ++i) {
      platform::TabSheet* page = pages->page(i);
      if (!page || !(page->tab_visible() || page->visible())) continue;
      // Tab pages share one place on screen, so on paper they are stacked. With a control 300
      // high, the page at index 2 moves down by 600. The last offset stays in force after the
      // loop, so a control at 310 below the tabs goes to 910, under the stack.
      Tab_Pages_Offset = i * pages->height();
      if (page->tab_visible())
        Text(Rect{box.left, box.top, box.right, box.top + 20}, page->text(), rtl ? 1 : 0, pages->font());
      Print_Children(*page);
    }
    return;
  }
  if (auto* check = dynamic_cast<O_CHECKBOX*>(&control)) {
    // The answer stands on the reading side's far end: left of the caption in the first language.
    Rect caption = box;
    Rect answer = box;
    // For a box from 100 to 300, the first language puts the answer at 100 to 130 and the caption
    // at 135 to 300; the other puts the caption at 100 to 265 and the answer at 270 to 300.
    if (first) {
      caption.left += 35;
      answer.right = caption.left - 5;
      answer.left = answer.right - 30;
    } else {
      caption.right -= 35;
      answer.left = caption.right + 5;
      answer.right = answer.left + 30;
    }
    Text(caption, check->Ctrl_Caption(F_Language), caption_align, check->font());
    const std::string yes_no = first ? (check->Checked() ? " : نعم" : " : لا") : (check->Checked() ? "Yes : " : "No :");
    Text(answer, yes_no, first ? 1 : 0, check->font(), false);
    return;
  }
  if (auto* radio = dynamic_cast<o_radiogroupbox*>(&control)) {
    Text(Rect{box.left, box.top, box.right, box.top + 20}, radio->Ctrl_Caption(F_Language), rtl ? 1 : 0,
         radio->font());
    // A negative index means that no option is chosen, and then only the group's caption is
    // printed.
    const int i = radio->RadioChecked();
    if (i >= 0)
      Text(Rect{box.left, box.top + 30, box.right, box.top + 50}, first ? radio->Get_AText(i) : radio->Get_LText(i),
           0, radio->font());
    return;
  }
  // Pictures are left out, as the drawn list holds nothing but texts and rules.
  if (dynamic_cast<O_Image*>(&control)) return;
  if (auto* data = dynamic_cast<O_Control*>(&control)) {
    const std::string caption = data->Ctrl_Caption(F_Language);
    const int caption_w = data->Caption_Width();
    auto* captioned = dynamic_cast<O_Basic_caption_Control*>(data);
    const int edit_w = captioned ? captioned->Layout_Edit_Width() : box.width();
    // A blank caption or one without width gives up its room, and the value then starts at the
    // control's left edge.
    const bool with_caption = captioned && caption_w > 0 && !Trim_Text(caption).empty();
    if (with_caption) {
      // With the box at 100, a caption of 80 and an edit width of 150, right to left puts the
      // value at 100 to 250 and the caption at 250 to 330; otherwise the caption is at 100 to 180
      // and the value at 180 to 330. Both are aligned towards the edge they share.
      const int left = box.left + (rtl ? edit_w : 0);
      Text(Rect{left, box.top, left + caption_w, box.bottom}, caption, caption_align, data->font());
    }
    const int value_left = box.left + (with_caption && !rtl ? caption_w : 0);
    const Rect value{value_left, box.top, value_left + edit_w, box.bottom};
    // Because of the colon, a captioned field with an empty value still prints its mark, while an
    // empty one without a caption is skipped by Text.
    const std::string lead = with_caption ? " :  " : "";
    const int value_align = rtl ? 1 : 0;
    if (auto* combo = dynamic_cast<O_PreComboBox*>(data)) {
      Text(value, lead + (first ? combo->atext_caption() : combo->ltext_caption()), value_align, data->font());
    } else if (dynamic_cast<O_PreMEMO*>(data)) {
      int top = box.top;
      bool first_line = true;
      T_Strings lines;
      Split_Text(data->Screen_Text(F_Language), "\n", lines);
      for (std::string line : lines) {
        // Lines of 20 units are printed as long as they end inside the box: one 50 high shows two.
        // The first line is printed even in a lower box.
        if (top + 20 > box.bottom && !first_line) break;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        Text(Rect{value.left, top, value.right, top + 20}, (first_line ? " : " : "   ") + line, value_align,
             data->font());
        first_line = false;
        // Also moves on after a blank line, which Text skips, so the gaps in the memo stay.
        top += 20;
      }
    } else {
      Text(value, lead + data->Screen_Text(F_Language), value_align, data->font());
    }
    return;
  }
  if (auto* label = dynamic_cast<O_Label*>(&control)) {
    Text(box, label->Caption().Get(F_Language), 0, label->font());
    return;
  }
  // A plain container prints nothing itself, only its children. A control that matched none of the
  // tests leaves no trace.
  if (auto* container = dynamic_cast<platform::WinControl*>(&control)) Print_Children(*container);
}

// --- grids

namespace {

// The grid's columns printed on line `line` (from 1), in their order.
std::vector<O_Column*> Line_Columns(O_Custom_Grid& grid, int line) {
  std::vector<O_Column*> columns;
  for (int i = 0; i < grid.columncount(); ++i) {
    O_Column* c = grid.get_column(i);
    if (c && c->Line_No() == line && !c->Hidden()) columns.push_back(c);
  }
  return columns;
}

// The number goes to Draw as the alignment, so the enum's values must agree with those of
// T_Form_Print_Op: 0 left, 1 right, 2 centred.
int Kind(T_Cell_Alignment a) { return static_cast<int>(a); }

}  // namespace

void O_Print_Form::Grid_Header(O_Custom_Grid& grid) {
  const O_Grid_Geometry& g = grid.Geometry();
  // Draws at Printed_Grid_Top and leaves it at the first row's position. From 200, with one line
  // and a header height of 25, the rule is at 200, the captions at 203 to 228, the second rule at
  // 238 and the rows start at 241. There is no page test here; the callers provide the room.
  Rule_V(Printed_Grid_Top);
  Printed_Grid_Top += 3;
  for (int line = 1; line <= std::max(1, g.Max_Lines); ++line) {
    int x = 10;
    for (O_Column* c : Line_Columns(grid, line)) {
      const int w = c->Col_Width();
      // Columns are laid from the right edge when reading right to left: at a width of 800, a
      // first column 100 wide takes 690 to 790, and the next ends at 689.
      const int left = Right_To_Left() ? Screen_Width - x - w : x;
      Draw(Place_V(Rect{left, Printed_Grid_Top, left + w, Printed_Grid_Top + g.Header_Height}),
           c->Ctrl_Caption(F_Language), Kind(c->Header_Alignment), c->font());
      x += w + 1;
    }
    Printed_Grid_Top += g.Header_Height + 10;
  }
  Last_Bottom = std::max(Last_Bottom, Printed_Grid_Top);
  Rule_V(Printed_Grid_Top);
  Printed_Grid_Top += 3;
}

void O_Print_Form::Print_Grid(O_Custom_Grid& grid) {
  const O_Grid_Geometry& g = grid.Geometry();
  const int lines = std::max(1, g.Max_Lines);
  // Kept to measure the grid's growth at the end. With a start of 200, a screen height of 150 and
  // an end at 520, later controls move down by 520 - 200 - 150 = 170.
  const int start = Absolute(grid).y + Tab_Pages_Offset + Grid_Offset;
  Printed_Grid_Top = start;
  // Tested while Printed_Grid is still null, so New_Page leaves the column header to the call
  // below; set earlier, it would be printed twice. The second condition avoids leaving a page with
  // only its header.
  if (!Fits(Printed_Grid_Top + g.Header_Height * lines + 40) && Printed_Grid_Top > Page_Start)
    New_Page(Printed_Grid_Top);
  Printed_Grid = &grid;
  Grid_Header(grid);
  for (int row = 1; row <= grid.Row_Count(); ++row) {
    // A row that has no info counts as printed; only an explicit LOGIC_FALSE leaves it out.
    if (const O_Row_Info* info = grid.Row_Info(row); info && info->Printed == LOGIC_FALSE) continue;
    if (grid.Empty_Row(row) == LOGIC_TRUE) continue;
    // Printed rows are twice as high as on screen, which gives the cell texts room to wrap.
    const int row_height = 2 * g.Row_Height;
    for (int line = 1; line <= lines; ++line) {
      // Each line of a row is tested by itself, so a row of several lines may continue on the next
      // page. New_Page repeats the column header and moves Printed_Grid_Top below it, which is why
      // the boxes are worked out after this test.
      if (!Fits(Printed_Grid_Top + row_height)) New_Page(Printed_Grid_Top);
      int x = 10;
      for (O_Column* c : Line_Columns(grid, line)) {
        const int w = c->Col_Width();
        const int left = Right_To_Left() ? Screen_Width - x - w : x;
        std::string text = grid.Cell_Display_Text(*c, row);
        Draw(Place_V(Rect{left, Printed_Grid_Top, left + w, Printed_Grid_Top + row_height}), text,
             Kind(c->Cell_Alignment), c->Cell_Font);
        x += w + 1;
      }
      Printed_Grid_Top += row_height + 10;
    }
  }
  Last_Bottom = std::max(Last_Bottom, Printed_Grid_Top);
  Rule_V(Printed_Grid_Top);
  Printed_Grid_Top += 3;
  if (g.Footer_Draw) {
    for (int line = 1; line <= lines; ++line) {
      int x = 10;
      for (O_Column* c : Line_Columns(grid, line)) {
        const int w = c->Col_Width();
        const int left = Right_To_Left() ? Screen_Width - x - w : x;
        // A summed column shows its total with the column's own number of decimals; the others
        // show their footer caption.
        const std::string text =
            c->Summed() == LOGIC_TRUE ? Fix_Decimals_Text(c->Summed_Value(), c->Decimals()) : c->Footer_Caption.Get(F_Language);
        Draw(Place_V(Rect{left, Printed_Grid_Top, left + w, Printed_Grid_Top + g.Footer_Height}), text,
             Kind(c->Footer_Alignment), c->Footer_Font);
        x += w + 1;
      }
      Printed_Grid_Top += g.Footer_Height + 10;
    }
    Rule_V(Printed_Grid_Top);
    Printed_Grid_Top += 3;
  }
  Last_Bottom = std::max(Last_Bottom, Printed_Grid_Top);
  // What follows the grid on the form moves down by the room the printed rows took beyond the
  // grid's height on screen (never up: controls beside the grid keep their places).
  Grid_Offset += std::max(0, Printed_Grid_Top - start - grid.height());
  // From here Place tests the page again, and a new page no longer repeats this grid's header.
  Printed_Grid = nullptr;
}

// --- printing

T_Logic O_Print_Form::Print_Form() {
  platform::Printer* printer = nullptr;
  std::string kept_printer;
  if (F_Print_Device == T_Printing_Device::pdPrinter) {
    if (!platform::Printer::installed()) {
      Printed_Form.show_message("No Installed Printers", "No Installed Printers");
      return LOGIC_FALSE;
    }
    printer = &platform::Printer::current();
    // Remembered because the dialog or the form's own printer name may change the current printer,
    // which is put back after printing.
    kept_printer = printer->printer_name();
    // A form naming its printer prints there without asking; "NO" (or no name) shows the dialog.
    const std::string named = Trim_Text(Printed_Form.Default_Printer);
    if (named.empty() || Upper_Text(named) == "NO") {
      platform::PrintDialogOptions options;
      if (!platform::Printer::execute_dialog(options)) return LOGIC_FALSE;
    } else {
      printer->set_printer_name(named);
    }
    // Read after the printer is chosen, since the page size belongs to it. A page 4800 wide and a
    // form 800 wide give a Scale of 6.
    Page_Width = printer->page_width();
    Page_Height = printer->page_height();
    Scale = static_cast<double>(Page_Width) / Screen_Width;
  }
  // The first page gets its header here, later ones from New_Page. Scale must be final by now,
  // because entries are stored in device units. Page_No, Page_Start and the drawn list are not
  // reset, so one object serves one print.
  Page_Header();
  Top_Margin = kHeader_Bottom;
  Print_Children(Printed_Form);
  Closing_Block();
  const T_Logic written = Write_Device();
  // Write_Device answers a failed file write with a result instead of an exception, so the printer
  // is put back in that case too.
  if (printer && !kept_printer.empty() && printer->printer_name() != kept_printer) printer->set_printer_name(kept_printer);
  return written;
}

T_Logic O_Print_Form::Write_Device() {
  // Replays one page's entries in the order they were drawn. It changes nothing in the list, so
  // the same page can be painted again for another copy.
  const auto paint = [this](platform::Canvas& canvas, int page) {
    Paint_Direction_Scope directions;
    for (const T_Form_Print_Op& op : F_Drawn) {
      if (op.Page != page) continue;
      if (op.Rule)
        Draw_Line_Color(canvas, {op.Box.left, op.Box.top}, {op.Box.right, op.Box.top}, platform::clBlack);
      else
        Draw_Text_In_Rect(canvas, op.Box, op.Text, op.Wrap ? LOGIC_TRUE : LOGIC_FALSE, op.Language, op.Alignment, &op.Font);
    }
  };
  // A box that runs past the normal page makes its picture taller, with 10 pixels below it,
  // instead of being cut off.
  const auto page_height = [this](int page) {
    int h = Page_Height;
    for (const T_Form_Print_Op& op : F_Drawn)
      if (op.Page == page) h = std::max(h, op.Box.bottom + 10);
    return h;
  };
  const std::string sid = Printed_Form.session_id();
  try {
    switch (F_Print_Device) {
      case T_Printing_Device::pdPrinter: {
        platform::Printer& printer = platform::Printer::current();
        printer.set_title(Printed_Form.caption());
        if (!Begin_Print_Job(printer, Printed_Form)) return LOGIC_FALSE;
        // The dialog's copies are on the printer; painted here only where it cannot make them.
        for (int copy = 0; copy < printer.copies_to_paint(); ++copy)
          for (int p = 1; p <= Page_No; ++p) {
            // The job starts on its first sheet, so only the later ones need a new page: two
            // copies of two pages make three calls.
            if (p > 1 || copy > 0) printer.new_page();
            paint(printer.canvas(), p);
          }
        printer.end_doc();
        return LOGIC_TRUE;
      }
      case T_Printing_Device::pdFile: {
        std::string base = Save_File_Name.empty() ? get_session_temp_file_name(sid, "") : Save_File_Name;
        // Drops an extension but leaves a dot in a folder name alone: "tmp/list.PNG" becomes
        // "tmp/list" and gives "tmp/list_1.PNG", while "a.b/list" stays whole.
        if (const auto dot = base.find_last_of('.'); dot != std::string::npos && base.find('/', dot) == std::string::npos)
          base.erase(dot);
        std::error_code ec;
        // The error code is not looked at here; a folder that could not be made shows up when the
        // picture is saved.
        std::filesystem::create_directories(std::filesystem::path(base).parent_path(), ec);
        for (int p = 1; p <= Page_No; ++p) {
          platform::Bitmap picture(Page_Width, page_height(p));
          picture.fill(platform::clWhite);
          paint(picture.canvas(), p);
          const std::string file = base + "_" + std::to_string(p) + ".PNG";
          // Thrown to reach the handler below, which logs the file's name and tells the user.
          if (!picture.save_to_file(file)) throw std::system_error(std::make_error_code(std::errc::io_error), file);
          F_Saved_Files_List.push_back(file);
        }
        return LOGIC_TRUE;
      }
      case T_Printing_Device::pdPDF: {
        const std::string file = get_session_temp_file_name(sid, ".PDF");
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
        std::string written;
        Save_Pages_As_PDF(
            Page_No,
            [&](int k, platform::Bitmap& picture) {
              // The callback counts pages from 0 and the drawn list from 1. The picture gets its
              // size first, then the white ground, then the drawing.
              picture.set_size(Page_Width, page_height(k + 1));
              picture.fill(platform::clWhite);
              paint(picture.canvas(), k + 1);
            },
            written, file);
        F_Saved_Files_List.push_back(written);
        return LOGIC_TRUE;
      }
      default:
        return LOGIC_FALSE;
    }
  } catch (const std::system_error& e) {
    Log_Error(sid, std::string("Form print: ") + e.what());
    Printed_Form.show_message("تعذر حفظ الملف", "The file could not be written");
    return LOGIC_FALSE;
  }
}

// --- entries

T_Logic Print_Form_Plain(O_Form& form, T_Printing_Device device, std::vector<std::string>* files) {
  O_Print_Form print(form, device);
  // The list works both ways: its first name goes in as the base name, and below it is replaced by
  // the files written. For a printer it is left untouched.
  if (files && !files->empty() && (device == T_Printing_Device::pdFile || device == T_Printing_Device::pdPDF))
    print.Save_File_Name = files->front();
  const T_Logic done = print.Print_Form();
  if (files && (device == T_Printing_Device::pdFile || device == T_Printing_Device::pdPDF))
    *files = print.Saved_Files();
  form.invalidate();
  return done;
}

T_Logic PrePrint_Form(O_Form& form, T_Printing_Device device, std::vector<std::string>* files) {
  // The form's layout list: one layout prints at once, several are offered in the chooser; without
  // a list (or when the one layout's file is gone) the form's own layout, else the form as it looks.
  std::vector<O_Form_Preprint> entries;
  if (Read_Preprint_List(form.session_id(), form.name(), form.Language(), true, entries) == 0) {
    if (entries.size() >= 2) {
      // The chooser takes over the whole job, file list included, and its result is final: closing
      // it does not lead on to the plain print.
      TChoose_Preprint chooser(form, device, entries);
      if (files) chooser.Print2File_Name_List = *files;
      chooser.show_modal();
      if (files) *files = chooser.Print2File_Name_List;
      return chooser.OK_Close;
    }
    // Only LOGIC_FALSE leads on to the next way of printing. LOGIC_TRUE is success, and any other
    // result ends here as LOGIC_FALSE, so the form is not printed a second way. The default layout
    // below follows the same rule.
    if (const T_Logic done = Print_Form_Layout(form, entries.front().File_Name, device, 0, files); done != LOGIC_FALSE)
      return done == LOGIC_TRUE ? LOGIC_TRUE : LOGIC_FALSE;
  }
  if (const T_Logic done = Print_Form_Default_Layout(form, device, files, 0); done != LOGIC_FALSE)
    return done == LOGIC_TRUE ? LOGIC_TRUE : LOGIC_FALSE;
  // Asked only for paper and only when the form is not in its hidden state; files and PDFs go
  // straight to the plain print.
  if (device == T_Printing_Device::pdPrinter && !form.in_hidden_state()) {
    const std::string file = "PrePrn/" + form.name() + ".ini";
    if (form.confirm_msg("لا يوجد نموذج طباعة لهذه الشاشة (" + file +
                             "). هل تريد طباعة الشاشة كما تظهر ؟",
                         "This form has no stationery layout (" + file +
                             "). Print the form as it looks on the screen?") != LOGIC_TRUE)
      return LOGIC_FALSE;
  }
  return Print_Form_Plain(form, device, files);
}

T_Logic PrePrint_Form_To_Printer(O_Form& form) { return PrePrint_Form(form, T_Printing_Device::pdPrinter, nullptr); }

T_Logic PrePrint_Form_To_Files(O_Form& form, std::vector<std::string>& files) {
  return PrePrint_Form(form, T_Printing_Device::pdFile, &files);
}

T_Logic PrePrint_Form_To_PDF(O_Form& form, std::vector<std::string>& files) {
  return PrePrint_Form(form, T_Printing_Device::pdPDF, &files);
}

T_Logic Print_Form_To_Files(O_Form& form, std::vector<std::string>& files) {
  // The pictures take fresh names in the session's temporary folder, so two sends never share a file.
  std::error_code ec;
  // The generated name serves only to find the session's folder; no file of that name is written
  // here.
  std::filesystem::create_directories(
      std::filesystem::path(get_session_temp_file_name(form.session_id(), ".PDF")).parent_path(), ec);
  // An empty list makes the plain print choose a fresh base name, and it keeps names from an
  // earlier call out of the result.
  files.clear();
  PrePrint_Form_To_Files(form, files);
  return LOGIC_TRUE;
}

}  // namespace zyl
