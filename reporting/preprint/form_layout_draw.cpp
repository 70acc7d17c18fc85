/*
 * Turns the items of a layout into drawing operations. Nothing is painted here: Print_Item chooses
 * a branch by the item's function name, text, grid or control, and the Draw_ methods append
 * T_Layout_Op entries to F_Drawn, stamped with the current F_Page_No and a box passed through
 * Place. The page number must therefore be right before an item is printed, and the order of calls
 * is the order of the entries. Barcodes are checked while they are gathered, so a value that does
 * not fit ends the print by an exception before its entry is added.
 */
#include "reporting/preprint/form_layout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

#include "controls/abs_control.h"
#include "controls/combo_box.h"
#include "controls/custom_control.h"
#include "controls/data_control.h"
#include "controls/memo.h"
#include "controls/painting.h"
#include "controls/pictures.h"
#include "database/fields.h"
#include "database/query.h"
#include "database/records.h"
#include "database/table_registry.h"
#include "dictionary/code_lookups.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "dictionary/record_security.h"
#include "forms/data_form.h"
#include "forms/form_props.h"
#include "foundation/basic_session.h"
#include "foundation/dates.h"
#include "foundation/error_log.h"
#include "foundation/file_names.h"
#include "foundation/globals.h"
#include "foundation/ini_file.h"
#include "foundation/numbers.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "grids/column.h"
#include "grids/custom_grid.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/printer.h"
#include "reporting/model/layout_sql.h"
#include "reporting/output/print_pdf.h"
#include "reporting/preprint/amount_words.h"
#include "reporting/preprint/barcode.h"
#include "reporting/preprint/dict_images.h"
#include "reporting/preprint/form_layout_parts.h"
#include "reporting/preprint/qr_code.h"

namespace zyl {

// --- drawing

platform::Font O_Ini_Form_Data::Item_Font(const O_Ini_Data& item, bool caption) const {
  // The layout's font is the base, and an item overrides only what it gives: a size of 0 or less,
  // a negative colour or an empty name keeps the layout's own.
  platform::Font font = F_Font;
  const std::string& name = caption ? item.F_caption_text_Font_Name : item.F_Font_Name;
  const int size = caption ? item.F_caption_text_Font_Size : item.F_Size;
  const int color = caption ? item.F_caption_text_Font_Color : item.Font_Color;
  const std::string& style = caption ? item.F_caption_text_Font_Styles : item.F_Font_Styles;
  if (!name.empty()) font.set_name(name);
  if (size > 0) font.set_size(size);
  if (color >= 0) font.set_color(static_cast<platform::Color>(color));
  // A style text replaces all four flags at once: "B" gives bold and also clears an italic
  // inherited from the layout's font. An empty text leaves the inherited style alone.
  if (!style.empty()) {
    font.set_style(platform::FontStyle::fsBold, style.find('B') != std::string::npos);
    font.set_style(platform::FontStyle::fsItalic, style.find('I') != std::string::npos);
    font.set_style(platform::FontStyle::fsUnderline, style.find('U') != std::string::npos);
    font.set_style(platform::FontStyle::fsStrikeOut, style.find('S') != std::string::npos);
  }
  return font;
}

// kind 0 value, 1 caption, 2 column header.
void O_Ini_Form_Data::Draw_Text(O_Ini_Data& item, const Rect& box, const std::string& text, int kind, int background) {
  // Two separate tests: an item with F_Print_Empty off drops whatever counts as an empty value,
  // while blank text is dropped for every item, so a background colour alone never draws a box.
  if (!item.F_Print_Empty && Is_Empty_Value_Logic(text) == LOGIC_TRUE) return;
  if (Trim_Text(text).empty()) return;
  if (kind == 0 && item.Format == "BARCODE") {
    // The item's label file, when the program's "preprn" folder holds one, says more of its look.
    T_Barcode_Label label;
    const bool labelled = Read_Barcode_Label(item, label);
    // The item's type 0 means "not chosen" and becomes Code 128 A, but a type 0 from the label
    // file is a real choice, because an absent one is -1 there.
    int type = item.Barcode_Type <= 0 ? static_cast<int>(TBarcodeType::bcCode128A) : item.Barcode_Type;
    if (labelled && label.Type >= 0) type = label.Type;
    T_Barcode_Bars bars;
    try {
      if (type >= kBarcode_Type_Count) throw Barcode_Error("O_BarCode: wrong BarcodeType");
      // The bars are built here for their width and encoded text only; the operation keeps the
      // plain value and the type. Refuse_Item does not return, so `bars` is always filled after
      // the try.
      bars = Barcode_Bars(static_cast<TBarcodeType>(type), text, false);  // checks the text now
    } catch (const Barcode_Error& e) {
      // The print stops, saying which item could not print its code and why.
      Refuse_Item(item, "لا يمكن طباعة الباركود للبند " + item.F_Name + " بالقيمة \"" + Trim_Text(text) + "\" : " + e.what(),
                  "The barcode of item " + item.F_Name + " cannot hold \"" + Trim_Text(text) + "\": " + e.what());
    }
    T_Layout_Op op;
    op.Sheet = F_Page_No;
    op.What = T_Layout_Op::Barcode;
    op.Box = Place(box);
    op.Value = Trim_Text(text);
    op.Font = Item_Font(item, false);
    op.Barcode_Type = type;
    const int ratio = labelled && label.Ratio > 0 ? label.Ratio : item.f_ratio > 0 ? item.f_ratio : 3;
    // The ratio comes from the label, else the item, else 3. In a layout not in pixels it grows
    // with the device: ratio 3 at a width ratio of 7.56 gives 3 * 7.56 / 3.78 = 6. At least 1 is
    // kept so that the bars never vanish.
    op.Module_Width = std::max(1, static_cast<int>(std::lround(ratio * (F_Print_Scale == "PIXEL" ? 1.0 : f_Width_ratio / 3.78))));
    // bars.Width is divided by 100 after the multiplication: 10100 with modules of 3 gives 303
    // units. This width replaces the item's own, and the edge where reading starts stays fixed.
    const int width = bars.Width * op.Module_Width / 100;
    if (F_Right_To_Left) op.Box.left = op.Box.right - width; else op.Box.right = op.Box.left + width;
    // Must follow the narrowing above, since the label moves the box but keeps the width it finds.
    if (labelled) Apply_Barcode_Label(label, bars.Text, op);
    F_Drawn.push_back(std::move(op));
    return;
  }
  T_Layout_Op op;
  op.Sheet = F_Page_No;
  op.What = T_Layout_Op::Text;
  op.Box = Place(box);
  op.Value = text;
  op.Language = Item_Language(item);
  op.Font = Item_Font(item, kind != 0);
  std::string alignment = kind == 0 ? item.Alignment : item.F_caption_text_Alignment;
  if (kind != 0 && alignment == "L") op.Value = "  " + op.Value;
  if (kind != 0 && alignment == "R") op.Value += "  ";
  op.Alignment = Lay_Kind_Of(alignment);
  // The layout's left and right are the sheet's: mirrored with the boxes in a right-to-left layout.
  if (F_Right_To_Left && op.Alignment != 2) op.Alignment = 1 - op.Alignment;
  // A background given by the caller wins; the item's own colour applies to values only, not to
  // captions or column headers.
  op.Background = background >= 0 ? background : (kind == 0 ? item.F_BG_Color : -1);
  F_Drawn.push_back(std::move(op));
}

// ---------------------------------------------------------------------------------------------
// Barcode label files: "preprn/<form>_<item>.ini" in the program's folder (names matched without
// regard to case, as the files were written on a system that ignores it).

namespace {

// Returns the full path of the first entry whose name matches, or an empty text when none does or
// the folder cannot be opened.
std::string Lay_Find_Ignoring_Case(const std::filesystem::path& folder, const std::string& name) {
  std::error_code ec;
  const std::string wanted = Upper_Text(name);
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (Upper_Text(entry.path().filename().string()) == wanted) return entry.path().string();
  return {};
}

}  // namespace

bool O_Ini_Form_Data::Read_Barcode_Label(const O_Ini_Data& item, T_Barcode_Label& label) const {
  if (!F_Form) return false;
  const std::string folder = Lay_Find_Ignoring_Case(Program_Path(), "preprn");
  if (folder.empty()) return false;
  const std::string file = Lay_Find_Ignoring_Case(folder, F_Form->name() + "_" + item.F_Name + ".ini");
  if (file.empty()) return false;
  O_Ini_File ini(file);
  // A key counts only when present ("ERR" stands for a text that is absent).
  const auto text = [&ini](const char* section, const char* key, std::string& out) {
    const std::string v = ini.ReadString(section, key, "ERR");
    if (v == "ERR") return false;
    out = v;
    return true;
  };
  // A blank value counts as absent and leaves `out` as it was, so the defaults of T_Barcode_Label
  // survive. Fractions are cut: "12.7" is read as 12.
  const auto number = [&text](const char* section, const char* key, int& out) {
    std::string v;
    if (!text(section, key, v) || Trim_Text(v).empty()) return false;
    out = static_cast<int>(Text2Num(Trim_Text(v)));
    return true;
  };
  number("MAIN", "LEFT", label.Left);
  number("MAIN", "TOP", label.Top);
  number("MAIN", "HEIGHT", label.Height);
  number("MAIN", "FONTSIZE", label.Font_Size);
  number("MAIN", "LABEL_RATIO", label.Ratio);
  // A type outside the known range is ignored, which leaves the item's own type in force instead
  // of stopping the print.
  if (int t = -1; number("MAIN", "BARTYPE", t) && t >= 0 && t < kBarcode_Type_Count) label.Type = t;
  const auto line = [&](const char* section, T_Barcode_Label::Line& l) {
    bool any = text(section, "CAPTION", l.Caption);
    // The read stands before `|| any` on purpose: the other way round, the first key found would
    // short-circuit the rest and they would never be read.
    any = text(section, "CTRLID", l.Ctrl_Id) || any;
    any = number(section, "FONTSIZE", l.Font_Size) || any;
    any = number(section, "LEFT", l.Left) || any;
    any = number(section, "TOP", l.Top) || any;
    return any;
  };
  // The result is not needed, as the code's line is drawn even without this section. The numbered
  // sections may have gaps: a missing COL3 does not hide COL4.
  line("IDCOL", label.Code_Line);
  for (int i = 1; i <= 20; ++i) {
    T_Barcode_Label::Line l;
    if (line(("COL" + std::to_string(i)).c_str(), l)) label.Lines.push_back(std::move(l));
  }
  return true;
}

void O_Ini_Form_Data::Apply_Barcode_Label(const T_Barcode_Label& label, const std::string& encoded,
                                          T_Layout_Op& op) const {
  const double fx = F_Print_Scale == "PIXEL" ? 1.0 : f_Width_ratio, fy = F_Print_Scale == "PIXEL" ? 1.0 : f_height_ratio;
  const Rect item_box = op.Box;
  // The bars at the label's place within the item, as high as it says; the texts drawn by the
  // label, not under the bars.
  const int width = op.Box.width();
  op.Box.left = item_box.left + static_cast<int>(label.Left * fx);
  op.Box.top = item_box.top + static_cast<int>(label.Top * fy);
  op.Box.right = op.Box.left + width;
  // Without a height the bottom edge stays, so moving the top shortens the bars. At scale 1, a box
  // from 100 to 200 with TOP=20 runs from 120 to 200; with HEIGHT=50 as well it runs from 120 to
  // 170.
  if (label.Height > 0) op.Box.bottom = op.Box.top + static_cast<int>(label.Height * fy);
  op.Barcode_Caption = false;
  const int base_size = label.Font_Size > 0 ? label.Font_Size : op.Font.size();
  const auto place = [&](const T_Barcode_Label::Line& l, int default_x, int default_y, std::string text) {
    T_Layout_Op::Label_Line out;
    // A position of 0 or less means "not placed" and takes the default. Given positions count from
    // the box as it was before the label moved the bars, not from the moved bars.
    out.X = l.Left > 0 ? item_box.left + static_cast<int>(l.Left * fx) : default_x;
    out.Y = l.Top > 0 ? item_box.top + static_cast<int>(l.Top * fy) : default_y;
    out.Font_Size = l.Font_Size > 0 ? l.Font_Size : base_size;
    out.Text = std::move(text);
    return out;
  };
  // The code's own line: its caption and the text the bars encode, under the bars unless placed.
  const std::string& caption = label.Code_Line.Caption;
  op.Label_Lines.push_back(place(label.Code_Line, op.Box.left, op.Box.bottom + 1,
                                 Trim_Text(caption).empty() ? encoded : caption + " " + encoded));
  // Further lines: their caption and the value of the form's control they name.
  for (const T_Barcode_Label::Line& l : label.Lines) {
    std::string value;
    // F_Form needs no check because Read_Barcode_Label fails without a form, and the label is
    // applied only after it succeeds. A control that is not an O_Control adds no value, leaving
    // the caption alone.
    if (O_CustomControl* c = l.Ctrl_Id.empty() ? nullptr : F_Form->Get_Control(Trim_Text(l.Ctrl_Id)))
      if (auto* d = dynamic_cast<O_Control*>(c)) value = d->Screen_Text(F_language);
    const std::string text = l.Caption + (!l.Caption.empty() && !value.empty() ? " " : "") + value;
    if (!Trim_Text(text).empty()) op.Label_Lines.push_back(place(l, op.Box.left, op.Box.bottom + 1, text));
  }
}

void O_Ini_Form_Data::Refuse_Item(const O_Ini_Data&, const std::string& arabic, const std::string& latin) {
  // The exception carries only the Latin text, so the Arabic one is stored before the throw for
  // whoever reports the refusal. E-invoice refusals travel as a Barcode_Error too.
  F_Refusal_Arabic = arabic;
  throw Barcode_Error(latin);
}

void O_Ini_Form_Data::Draw_Frame(const Rect& box, int width) {
  T_Layout_Op op;
  op.Sheet = F_Page_No;
  op.What = T_Layout_Op::Frame;
  op.Box = Place(box);
  op.Line_Width = std::max(1, width);
  F_Drawn.push_back(std::move(op));
}

void O_Ini_Form_Data::Draw_Fill(const Rect& box) {
  T_Layout_Op op;
  op.Sheet = F_Page_No;
  op.What = T_Layout_Op::Fill;
  op.Box = Place(box);
  F_Drawn.push_back(std::move(op));
}

void O_Ini_Form_Data::Draw_Picture(const Rect& box, std::shared_ptr<platform::Bitmap> picture) {
  // A missing or empty picture adds no entry. Otherwise the operation shares ownership, so the
  // bitmap lives as long as the entry in F_Drawn.
  if (!picture || picture->empty()) return;
  T_Layout_Op op;
  op.Sheet = F_Page_No;
  op.What = T_Layout_Op::Picture;
  op.Box = Place(box);
  op.Picture_Data = std::move(picture);
  F_Drawn.push_back(std::move(op));
}

void O_Ini_Form_Data::Draw_Value_With_Caption(O_Ini_Data& item, std::string value, const std::string& caption,
                                             int shift) {
  // A blank value still goes on when the item has a caption width, so the caption prints beside an
  // empty space. Returning here leaves item.Value and F_Has_Value untouched.
  if (Trim_Text(value).empty() && item.F_Caption_Width <= 0) return;
  item.Value = value;
  item.F_Has_Value = true;
  Rect box{item.F_Prn_X, item.F_Prn_Y + shift, item.F_Prn_X + item.F_Prn_W, item.F_Prn_Y + item.F_Prn_H + shift};
  // The caption takes its width from the left of the box, plus a gap of 2: X=100, W=200 and a
  // caption width of 60 put the caption at 100 to 160 and the value at 162 to 300. The layout's
  // caption is preferred to the control's.
  if (item.F_Caption_Width > 0) {
    const std::string c = item.F_Caption.empty() ? caption : item.F_Caption;
    // The colon follows the caption in the reading order: at its right edge left to right
    // ("Voucher No. :"), at its left edge right to left.
    if (!Trim_Text(c).empty())
      Draw_Text(item, Rect{box.left, box.top, box.left + item.F_Caption_Width, box.bottom},
                F_Right_To_Left ? " : " + c : c + " : ", 1);
    box.left += item.F_Caption_Width + 2;
  }
  Draw_Text(item, box, value, 0);
}

void O_Ini_Form_Data::Draw_Memo(O_Ini_Data& item, const std::string& text, const Rect& box) {
  if (Trim_Text(text).empty()) return;
  // Without a row height one row fills the whole box, so only the first line of the text prints.
  const int rh = item.F_Prn_Row_Height > 0 ? item.F_Prn_Row_Height : box.height() - 1;
  int top = box.top;
  for (std::string line : Lay_Split(text, "\n")) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The first line prints even in a box lower than a row; later ones must fit whole. In a box
    // from 100 to 150 with rows of 20, lines start at 100 and 121, and the third, at 142, would
    // end at 162 and is dropped with all after it. Blank lines print nothing but use up a row.
    if (box.bottom < top + std::max(1, rh) && top != box.top) break;
    Draw_Text(item, Rect{box.left, top, box.right, top + rh}, line, 0);
    top += rh + 1;
  }
}

void O_Ini_Form_Data::Draw_QR(O_Ini_Data& item, const std::string& text) {
  auto picture = std::make_shared<platform::Bitmap>();
  if (QR_Code_Bitmap(text, 1, picture.get()) != 0) return;
  // Same rule as value_shift in Print_Item; keep the two in step, or codes and values of one sheet
  // would move differently.
  const int shift = f_footer_after_grid ? -Displacement(item) : F_Continues ? Displacement(item) : 0;
  Draw_Picture(Rect{item.F_Prn_X, item.F_Prn_Y + shift, item.F_Prn_X + item.F_Prn_W, item.F_Prn_Y + item.F_Prn_H + shift}, std::move(picture));
}

void O_Ini_Form_Data::Print_Item(O_Ini_Data& item) {
  const std::string t = Upper_Text(Trim_Text(item.Text));
  const std::string& f = item.F_Function_Name;
  const int down = Displacement(item);
  // Frames, pictures and memos use `box`, always moved by the displacement. Captioned values and
  // QR codes use this shift: for a displacement of 30 it is -30 with the footer after the grid, 30
  // when the form continues, else 0.
  const int value_shift = f_footer_after_grid ? -down : F_Continues ? down : 0;
  const Rect box{item.F_Prn_X, item.F_Prn_Y + down, item.F_Prn_X + item.F_Prn_W, item.F_Prn_Y + item.F_Prn_H + down};
  if (f == "_IMAGE_FLD") {
    O_CustomControl* c = F_Form ? F_Form->Get_Control(item.F_Ctrl_Name) : nullptr;
    auto* d = dynamic_cast<O_Control*>(c);
    if (!d || c->Dict_ID().empty()) return;
    T_Picture picture;
    if (Load_Dict_Image(F_Session, c->Dict_ID(), d->AsText(), picture, 1) != 0 || picture.empty()) return;
    auto bitmap = std::make_shared<platform::Bitmap>();
    bitmap->assign(picture);
    Draw_Picture(box, std::move(bitmap));
    return;
  }
  // For a frame F_Size is the line's thickness, not a font size.
  if (f == "_FRAME" || t == "_FRAME") return Draw_Frame(box, item.F_Size > 0 ? item.F_Size : 2);
  if (f == "_FRAME_GRID" || t == "_FRAME_GRID") {
    Draw_Frame(box, 2);
    // The row height is the item's own, else the box divided by its count of rows; with neither,
    // no row lines are drawn. A height of 100 in 4 rows puts lines at 25, 50 and 75, and the frame
    // itself closes the bottom.
    const int rh = item.F_Prn_Row_Height > 0 ? item.F_Prn_Row_Height : item.F_Prn_Height_in_rows > 0 ? item.F_Prn_H / item.F_Prn_Height_in_rows : 0;
    if (rh > 0)
      for (int y = item.F_Prn_Y + rh; y < item.F_Prn_Y + item.F_Prn_H; y += rh) Draw_Fill(Rect{item.F_Prn_X, y + down - 1, item.F_Prn_X + item.F_Prn_W, y + down + 1});
    int x = item.F_Prn_X;
    for (const std::string& w : Lay_Split(item.f_col_widths, ";")) {
      // The widths are still text in the layout's units, so they are scaled here. In pixels, X=10,
      // W=100 and "30;40;50" give lines at 40 and 80; the third, at 130, passes the right edge at
      // 110 and ends the loop.
      const int width = static_cast<int>(Text2Num(Trim_Text(w)) * (F_Print_Scale == "PIXEL" ? 1.0 : f_Width_ratio));
      if (width <= 0) continue;
      x += width;
      if (x > item.F_Prn_X + item.F_Prn_W) break;
      Draw_Fill(Rect{x - 1, box.top, x + 1, box.bottom});
    }
    if (item.F_header_height > 0 && !item.F_Caption.empty())
      Draw_Text(item, Rect{item.F_Prn_X, box.top - item.F_header_height, item.F_Prn_X + item.F_Prn_W, box.top - 2}, item.F_Caption, 1);
    return;
  }
  if (f == "_IMAGE" || t == "_IMAGE") {
    const std::string path = File_In_Data_Folder(item.F_Path);
    auto bitmap = std::make_shared<platform::Bitmap>();
    if (path.empty() || !std::filesystem::is_regular_file(path) || !bitmap->load_from_file(path)) return;
    Draw_Picture(box, std::move(bitmap));
    return;
  }
  if (f == "QR") return Draw_QR(item, Function_Value(item));
  if (f == "QR_KSA") {
    std::vector<std::pair<std::string, std::string>> fields;
    int tag = 1;
    // A field's tag is its place in the list, starting at 1, so reordering the parts of CTRL
    // changes what the code says.
    for (const std::string& part : Lay_Split(item.F_Ctrl_Name, ";")) fields.emplace_back(std::to_string(tag++), Compose(part));
    std::string text, error;
    // An invoice code without one of its fields would be read as another invoice: the print stops.
    if (EInvoice_QR_Text(fields, text, error) != 0)
      Refuse_Item(item, "لا يمكن طباعة رمز الفاتورة للبند " + item.F_Name + " : " + error,
                  "The e-invoice code of item " + item.F_Name + " cannot be printed: " + error);
    // Draw_QR does not record what it draws, so the text is kept on the item here.
    item.Value = text;
    return Draw_QR(item, text);
  }
  if (f == "COMPLEX" || f == "ID_MEMO") return Draw_Memo(item, Function_Value(item), box);
  // Any other function name ends here, so such an item never reaches the grid or control branches.
  // An empty result prints nothing, not even the caption.
  if (!f.empty()) {
    const std::string value = Function_Value(item);
    if (!value.empty()) Draw_Value_With_Caption(item, value, "", value_shift);
    return;
  }
  if (item.Grid) return Print_Grid(item);
  // The control supplies the caption and decides whether the value is laid out as a memo; the text
  // itself comes from Item_Value. With a control, an empty value may still print its caption;
  // without one, nothing is printed.
  O_CustomControl* control = F_Form ? F_Form->Get_Control(item.F_Name) : nullptr;
  if (!control) control = F_Form ? F_Form->Get_Control(item.F_Ctrl_Name) : nullptr;
  const std::string value = Item_Value(item);
  if (control && dynamic_cast<O_PreMEMO*>(control)) {
    item.Value = value;
    return Draw_Memo(item, value, box);
  }
  if (control) return Draw_Value_With_Caption(item, value, control->Ctrl_Caption(F_language), value_shift);
  if (!value.empty()) Draw_Value_With_Caption(item, value, "", value_shift);
}

}  // namespace zyl
