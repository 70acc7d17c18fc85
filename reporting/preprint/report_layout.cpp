/*
 * Prints a finished report on a pre-printed form whose positions, fonts and texts come from an ini
 * layout. The entry functions pick the layout, by name, from the form's list or through a dialog,
 * and hand it to a form data object that lives for one print. That object loads the sections,
 * scales them to printer dots and walks the report's pages, recording texts, frames and pictures
 * as drawing steps tagged with their sheet number. The print job is opened after that, and the
 * chosen sheets are painted from the record. The recording methods share the current page, its
 * number and the sheet measures, which must be set before a page is recorded.
 */
#include "reporting/preprint/report_layout.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "controls/painting.h"
#include "dictionary/code_lookups.h"
#include "foundation/basic_session.h"
#include "foundation/dates.h"
#include "foundation/error_log.h"
#include "foundation/globals.h"
#include "foundation/ini_file.h"
#include "foundation/numbers.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "platform/ui/buttons.h"
#include "platform/ui/graphics.h"
#include "platform/ui/keys.h"
#include "platform/ui/lists.h"
#include "platform/ui/printer.h"
#include "reporting/forms/ro_form.h"
#include "reporting/model/layout_sql.h"
#include "reporting/preprint/dict_images.h"
#include "reporting/model/rep_page.h"
#include "reporting/model/report.h"
#include "reporting/model/report_bands.h"
#include "reporting/model/report_items.h"
#include "reporting/preprint/amount_words.h"
#include "reporting/tables/rep_column.h"
#include "reporting/tables/rep_table.h"

namespace zyl {

using platform::Rect;

namespace {

// Gives 0 for left, 1 for right and 2 for centre. Anything but an exact "L" or "R" is centred, a
// small "l" included.
int Rep_Alignment(const std::string& a) { return a == "L" ? 0 : a == "R" ? 1 : 2; }

// A band that is no O_BLOCK, or a null one, gives an empty name. That matches no table, because a
// table's grid name is never empty.
std::string Band_Name(const Element_Band_Hooks* band) {
  const auto* block = dynamic_cast<const O_BLOCK*>(band);
  return block ? Upper_Text(block->Name) : std::string{};
}

// Upper case, because the layout's CTRL and GRID names are stored in upper case and compared with
// ==.
std::string Item_Name_Of(const O_Element& e) {
  return e.Parent_Item ? Upper_Text(e.Parent_Item->Item_Name()) : std::string{};
}

}  // namespace

// Sets the font that a layout without font keys prints in. Without a form the session stays unset,
// and Load_Ini then refuses to load.
O_Ini_Rep_Form_Data::O_Ini_Rep_Form_Data(O_ROForm* form) : F_Form(form) {
  F_Font.set_name("System");
  F_Font.set_size(10);
  F_Font.set_color(platform::clBlack);
  if (form) {
    F_Session = form->session_id();
    F_language = form->Language();
  } else {
    F_language = Get_Lang1();
  }
}

O_Ini_Rep_Form_Data::~O_Ini_Rep_Form_Data() = default;

O_Ini_Data* O_Ini_Rep_Form_Data::get_item(int index) const {
  return index >= 0 && index < Count() ? F_Items[static_cast<std::size_t>(index)].get() : nullptr;
}

// Matches the stored form of the names, trimmed and in upper case. Of two sections with the same
// name the first one is found.
O_Ini_Data* O_Ini_Rep_Form_Data::get_ini_data_by_name(std::string_view name) const {
  const std::string n = Upper_Text(Trim_Text(name));
  for (const auto& item : F_Items)
    if (item->F_Name == n) return item.get();
  return nullptr;
}

// Reads the whole layout into F_Items and F_Rep_Tables. The tables hold plain pointers to items;
// these stay valid while F_Items grows, since each item is its own heap object, but the two lists
// must be emptied together.
T_Logic O_Ini_Rep_Form_Data::Load_Ini(std::string_view layout_name) {
  F_Items.clear();
  F_Rep_Tables.clear();
  if (F_Session.empty() || PrePrn_Ini_Exists(F_Session, layout_name) != LOGIC_TRUE) return LOGIC_FALSE;
  O_Ini_File ini(Layout_Folder(F_Session) + std::string(layout_name) + ".ini");
  if (Refuse_Layout_Sizes(F_Session, ini, layout_name, F_Form)) return LOGIC_FALSE;
  const auto text = [&](std::string_view s, std::string_view k, std::string_view d = {}) { return ini.ReadString(s, k, d); };
  const auto trimmed = [&](std::string_view s, std::string_view k, std::string_view d = {}) { return Trim_Text(text(s, k, d)); };
  const auto integer = [&](std::string_view s, std::string_view k, int d) { return static_cast<int>(ini.ReadInteger(s, k, d)); };

  F_Copies = std::max(1, integer("MAIN", "C", 1));
  F_Print_Scale = Upper_Text(trimmed("MAIN", "SCALE", "PIXEL"));
  F_Print_Direction = Upper_Text(trimmed("MAIN", "DIRECTION", "PORT"));
  const std::string bidi = Upper_Text(trimmed("MAIN", "BIDIMODE"));
  // Without a clear RIGHT or LEFT the language decides: every language but LATIN mirrors the
  // sheet.
  F_Right_To_Left = bidi == "RIGHT" ? true : bidi == "LEFT" ? false : F_language != T_Language::LATIN;
  // Missing or non-positive values keep the font as it stands. A colour of 0 counts as missing
  // here, whereas an item's own colour may be 0.
  if (const int s = integer("MAIN", "S", -1); s > 0) F_Font.set_size(s);
  if (const int c = integer("MAIN", "COLOR", -1); c > 0) F_Font.set_color(static_cast<platform::Color>(c));
  if (const std::string f = trimmed("MAIN", "FNAME"); !f.empty()) F_Font.set_name(f);
  const std::string style = Upper_Text(trimmed("MAIN", "STYLE"));
  // The style is read as letters, not words: "UB" gives bold and underline, and a missing key
  // switches all three off.
  F_Font.set_style(platform::FontStyle::fsBold, style.find('B') != std::string::npos);
  F_Font.set_style(platform::FontStyle::fsItalic, style.find('I') != std::string::npos);
  F_Font.set_style(platform::FontStyle::fsUnderline, style.find('U') != std::string::npos);
  F_X_Offset = integer("MAIN", "X_OFFSET", 0);
  F_Y_Offset = integer("MAIN", "Y_OFFSET", 0);
  // -1 means not set; Number_Text then goes on to the local currency's decimals.
  F_Decimals = integer("MAIN", "DEC", -1);

  for (int i = 0; i < ini.Sections.count(); ++i) {
    // The section name is kept as written for the reads below, while the item gets the trimmed
    // upper-case form. Items keep the order of the file, which is also the order they are recorded
    // in.
    const std::string s = ini.Sections.Get_Item(i)->Name;
    if (Upper_Text(Trim_Text(s)) == "MAIN") continue;
    auto d = std::make_unique<O_Ini_Data>();
    d->F_Name = Upper_Text(Trim_Text(s));
    // -1 marks a missing measure. Scale_Items leaves it alone, so the later tests for a value
    // above 0 still recognise it.
    d->F_Prn_X = integer(s, "X", -1);
    d->F_Prn_Y = integer(s, "Y", -1);
    d->F_Prn_W = integer(s, "W", -1);
    d->F_Prn_H = integer(s, "H", -1);
    d->F_Prn_Row_Height = integer(s, "RH", -1);
    d->F_Cell_Row = integer(s, "ROW", -1);
    d->Text = text(s, "T");
    d->F_Path = text(s, "P");
    d->Decimals = integer(s, "DEC", -1);
    d->F_Num_Separator = integer(s, "NUM_SEP", -1);
    d->F_Table_info_name = text(s, "TABLE_ID");
    d->Line_No = integer(s, "LINE_NO", 1);
    d->Font_Color = integer(s, "COLOR", -1);
    d->F_Font_Name = text(s, "FNAME");
    d->F_Font_Styles = Upper_Text(text(s, "STYLE"));
    d->F_Size = integer(s, "S", -1);
    d->Format = text(s, "FORMAT");
    d->F_grid_ordered = text(s, "ORDERED") == "1";
    d->Alignment = text(s, "A", "C");
    // The case is kept and Function_Value compares exactly: "TIME" is a function, "time" is not.
    d->F_Function_Name = trimmed(s, "FUNC");
    d->F_Ctrl_Name = Upper_Text(text(s, "CTRL"));
    d->F_Grid_Name = Upper_Text(text(s, "GRID"));
    d->F_Caption = Upper_Text(text(s, "HEADER"));
    d->F_header_height = integer(s, "HEADER_HEIGHT", 0);
    // "1" switches the rules on; "0", as layouts write "off", leaves them off.
    d->F_Hor_Lines = Trim_Text(text(s, "HOR_LINES")) == "1";
    d->F_Ver_Lines = Trim_Text(text(s, "VER_LINES")) == "1";
    d->F_Print_Empty = integer(s, "PRINT_EMPTY", 1) != 0;
    d->F_Scope = text(s, "SCOPE", "ALL");
    F_Items.push_back(std::move(d));
  }
  // Tables, then their columns (a column listed before its table joins it all the same).
  for (auto& item : F_Items)
    if (!item->F_Grid_Name.empty() && item->F_Ctrl_Name.empty() &&
        std::none_of(F_Rep_Tables.begin(), F_Rep_Tables.end(),
                     [&](const O_Ini_Rep_Table_Data& t) { return t.Ini_Data->F_Grid_Name == item->F_Grid_Name; }))
      F_Rep_Tables.push_back(O_Ini_Rep_Table_Data{item.get(), {}, nullptr});
  // A section with GRID but no CTRL is the table, and one with both is a column. The first table
  // section of a grid name wins. A column whose table is missing joins nothing and is not printed,
  // since Print_Page passes over sections with a grid name.
  for (auto& item : F_Items) {
    if (item->F_Grid_Name.empty() || item->F_Ctrl_Name.empty()) continue;
    for (O_Ini_Rep_Table_Data& t : F_Rep_Tables)
      if (t.Ini_Data->F_Grid_Name == item->F_Grid_Name) {
        item->f_grid_ini_data = t.Ini_Data;
        t.Columns_Ini_Data.push_back(item.get());
        break;
      }
  }
  return LOGIC_TRUE;
}

// Turns layout units into dots. At 600 dots per inch the factor is 600 / 25.4 = 23.62, so an X of
// 10 mm becomes 236. The values 0 and -1 pass unchanged because they carry a meaning. F_Size is
// not scaled: it is a font size, or a frame's line width in dots. It must run once per load, as a
// second run would scale the scaled values.
void O_Ini_Rep_Form_Data::Scale_Items(double wx, double hy) {
  const auto sx = [wx](int& v) { if (v > 0) v = static_cast<int>(std::lround(v * wx)); };
  const auto sy = [hy](int& v) { if (v > 0) v = static_cast<int>(std::lround(v * hy)); };
  sx(F_X_Offset);
  sy(F_Y_Offset);
  for (auto& item : F_Items) {
    sx(item->F_Prn_X);
    sx(item->F_Prn_W);
    sy(item->F_Prn_Y);
    sy(item->F_Prn_H);
    sy(item->F_Prn_Row_Height);
    sy(item->F_header_height);
  }
}

// Loads the layout, records every page of the report and then paints the chosen range. LOGIC_FALSE
// covers a missing form, report or printer, a layout that did not load and a job that did not
// start.
T_Logic O_Ini_Rep_Form_Data::Print_Form(std::string_view layout_name) {
  if (!F_Form || !F_Form->Report() || !platform::Printer::installed()) return LOGIC_FALSE;
  if (Load_Ini(layout_name) != LOGIC_TRUE) return LOGIC_FALSE;
  O_CustomReport& report = *F_Form->Report();
  platform::Printer& printer = platform::Printer::current();
  // A job still open on the current printer is dropped before its orientation changes. The
  // orientation is set ahead of the page measures read below, because width and margins turn with
  // the sheet.
  if (printer.printing()) printer.abort();
  printer.set_orientation(F_Print_Direction == "LANDSCAPE" ? platform::PrinterOrientation::poLandscape
                                                          : platform::PrinterOrientation::poPortrait);
  // Column captions from the report's columns; ordered columns side by side.
  for (O_Ini_Rep_Table_Data& t : F_Rep_Tables) {
    // The table is looked for among the form's components first and then among the report's bands.
    // If neither has it, printing goes on with the captions the layout gives.
    auto* table = dynamic_cast<o_rep_table_abs*>(F_Form->find_component(t.Ini_Data->F_Grid_Name));
    if (!table)
      for (int b = 0; b < report.Band_Count() && !table; ++b)
        if (Upper_Text(report.Get_Band(b)->Name) == t.Ini_Data->F_Grid_Name) table = dynamic_cast<o_rep_table_abs*>(report.Get_Band(b));
    int x = t.Ini_Data->F_Prn_X;
    for (O_Ini_Data* c : t.Columns_Ini_Data) {
      if (c->F_Caption.empty() && table)
        for (int k = 0; k < table->Column_Count(); ++k)
          if (O_Rep_Column* col = table->Get_Column(k); col && Upper_Text(col->Name) == c->F_Ctrl_Name) {
            // Reached when the layout has no HEADER for the column, so a caption written in the
            // layout wins over the report's.
            const O_Text& caption = col->Get_Header_Caption();
            c->F_Caption = F_language == Get_Lang1() ? caption.AText() : caption.LText();
          }
      // Ordered columns lose their own X and follow one another from the table's X in file order.
      // A table at 10 with widths 30 and 20 puts them at 10 and 41. This runs before the scaling,
      // so the gap of 1 is a layout unit.
      if (t.Ini_Data->F_grid_ordered) {
        c->F_Prn_X = x;
        x += c->F_Prn_W + 1;
      }
    }
  }
  // The millimetre scale with the printer's real dots per millimetre (a factor cut to a whole
  // number drifts by millimetres across a sheet).
  if (F_Print_Scale != "PIXEL") Scale_Items(printer.pixels_per_inch_x() / 25.4, printer.pixels_per_inch_y() / 25.4);
  // The copies are the print dialog's (already on the printer): the layout's count does not
  // replace what the user chose.
  F_Page_Width = printer.page_width();
  // Place needs these measures for mirroring and for the margin shift, so they are read before the
  // first page is recorded.
  F_Sheet_Left = printer.physical_offset_x();
  F_Sheet_Top = printer.physical_offset_y();
  F_Sheet_Width = printer.paper_width();
  F_Drawn.clear();
  // Set before the loop because the scopes LAST and NOT_LAST compare with it from the first page
  // on.
  F_Last_Page_No = report.PageCount();
  for (int p = 0; p < F_Last_Page_No; ++p) {
    F_Page_No = p + 1;
    if (const O_Rep_Page* page = report.Pages.Get_Item(p)) Print_Page(*page);
  }
  printer.set_title(F_Form->caption());
  // Everything is recorded by now, so a job that does not start leaves the paper untouched.
  if (!Begin_Print_Job(printer, *F_Form)) return LOGIC_FALSE;
  // The pages the dialog chose (every sheet was laid out, so "LAST" still means the report's last
  // page), painted once per copy only where the printer cannot make the copies.
  const int first = std::clamp(F_Form->Print_From + 1, 1, std::max(1, F_Last_Page_No));
  // Print_From and Print_To count from 0, and a negative Print_To means up to the end. With 5
  // pages, from 1 and to 2 select sheets 2 and 3.
  const int last = F_Form->Print_To < 0 ? F_Last_Page_No : std::clamp(F_Form->Print_To + 1, first, F_Last_Page_No);
  bool started = false;
  for (int copy = 0; copy < printer.copies_to_paint(); ++copy)
    for (int p = first; p <= last; ++p) {
      // The job begins on a page of its own, so a new one is asked for between sheets only. Copies
      // repeat the whole range: 2, 3, 2, 3.
      if (started) printer.new_page();
      started = true;
      Paint_Layout_Sheet(printer.canvas(), F_Drawn, p);
    }
  printer.end_doc();
  return LOGIC_TRUE;
}

// Decides whether an item belongs on the current page. A single page is both first and last: FIRST
// and LAST print on it, NOT_FIRST, NOT_LAST and NOT_FIRST_LAST do not. An unknown word prints
// nowhere, a blank one everywhere.
bool O_Ini_Rep_Form_Data::Scope_Passes(const O_Ini_Data& item) const {
  const std::string s = Upper_Text(Trim_Text(item.F_Scope));
  const bool last = F_Page_No == F_Last_Page_No, first = F_Page_No == 1;
  if (s == "ALL" || s.empty()) return true;
  if (s == "FIRST") return first;
  if (s == "NOT_FIRST") return !first;
  if (s == "LAST") return last;
  if (s == "NOT_LAST") return !last;
  if (s == "NOT_FIRST_LAST") return !first && !last;
  return false;
}

// Records one page: it ties the tables to the page's row blocks, then records the single items and
// after them the tables. F_Page_No must already hold the page's number.
void O_Ini_Rep_Form_Data::Print_Page(const O_Rep_Page& page) {
  F_Rep_Page = &page;
  for (O_Ini_Rep_Table_Data& t : F_Rep_Tables) {
    // The rows belong to the page, so last page's pointer must go. A table without a block here
    // stays null and is left out below.
    t.Rep_Table_Rows = nullptr;
    for (int b = 0; b < page.Blocks_Elemets.count(); ++b) {
      O_Rep_Rows_Block* block = page.Blocks_Elemets.Get_Item(b);
      if (block && block->Block_Type == T_basic_Rep_Block_Type::rbtTable && Band_Name(block->Block_Parent()) == t.Ini_Data->F_Grid_Name)
        t.Rep_Table_Rows = block;
    }
  }
  for (auto& owned : F_Items) {
    O_Ini_Data& item = *owned;
    if (!item.F_Grid_Name.empty() || !Scope_Passes(item)) continue;
    const Rect box{item.F_Prn_X, item.F_Prn_Y, item.F_Prn_X + item.F_Prn_W, item.F_Prn_Y + item.F_Prn_H};
    // An item's content is sought in a fixed order: its function, a report item of that name on
    // this page, the special texts _FRAME and _IMAGE, and last the text as written.
    const std::string t = Upper_Text(Trim_Text(item.Text));
    bool known = false;
    const std::string value = Function_Value(item, known);
    if (known) {
      // For _FRAME and _IMAGE the call above has already recorded the drawing and returned an
      // empty text.
      if (item.F_Function_Name != "_FRAME" && item.F_Function_Name != "_IMAGE") Draw_Text(item, box, value, Rep_Alignment(item.Alignment));
      continue;
    }
    if (const O_Element* e = Item_Element(item.F_Ctrl_Name.empty() ? item.F_Name : item.F_Ctrl_Name)) {
      const auto* num = dynamic_cast<const O_Num_Item*>(e->Parent_Item);
      const bool number = e->Data_Type == T_Data_Type::IS_NUMBER;
      // Numbers ignore the layout's alignment and take 1, which Draw_Text still mirrors on a
      // right-to-left sheet.
      Draw_Text(item, box, Element_Text(item, *e, num ? num->Decimals : -1), number ? 1 : Rep_Alignment(item.Alignment));
      continue;
    }
    if (t == "_FRAME") {
      Draw_Frame(box, item.F_Size > 0 ? item.F_Size : 2);
    } else if (t == "_IMAGE") {
      // Lends the item the function name so that Function_Value loads and records the picture. The
      // name is cleared again so that the next page tries the report item first, as this one did.
      item.F_Function_Name = "_IMAGE";
      Function_Value(item, known);
      item.F_Function_Name.clear();
    } else {
      Draw_Text(item, box, item.Text, Rep_Alignment(item.Alignment));
    }
  }
  // The scope tested is that of the table's section; a SCOPE on a column section has no effect.
  for (O_Ini_Rep_Table_Data& t : F_Rep_Tables)
    if (t.Rep_Table_Rows && Scope_Passes(*t.Ini_Data)) Print_Table(t);
}

// Finds the first element on the current page that comes from a plain item of that name. Table
// cells have another kind and are not found here, and the answer is null before a page is set.
const O_Element* O_Ini_Rep_Form_Data::Item_Element(const std::string& name) const {
  if (!F_Rep_Page || name.empty()) return nullptr;
  const std::string n = Upper_Text(name);
  for (int i = 0; i < F_Rep_Page->Element_Count(); ++i)
    if (const O_Element* e = F_Rep_Page->Get_Element(i);
        e && e->Parent_Item && e->Parent_Item->Element_Item_Kind() == T_Element_Item_Kind::ikItem && Item_Name_Of(*e) == n)
      return e;
  return nullptr;
}

// The decimals come from the first that is set: the item's DEC, the report item's own count passed
// in, DEC in MAIN, the local currency's.
std::string O_Ini_Rep_Form_Data::Number_Text(const O_Ini_Data& item, long double n, int decimals) const {
  if (item.Decimals >= 0) decimals = item.Decimals;
  else if (decimals < 0) decimals = F_Decimals >= 0 ? F_Decimals : get_local_amount_decimals();
  decimals = std::max(0, decimals);
  // Rounding comes before INT cuts the fraction: 12.999 at 2 decimals becomes 13.00 and prints as
  // 13, not 12.
  n = Round_Num(decimals, n);
  if (item.Format == "FRAC") return Fraction_Digits_Text(decimals, n);
  if (item.Format == "INT") return Num2Fixed_Text(0, std::trunc(n));
  if (item.F_Num_Separator == 1) return Num2Thousands_Text(decimals, false, n);
  return Num2Fixed_Text(decimals, n);
}

// Turns a report element into text in the print's language. The item's layout keys shape numbers,
// and dates where the format asks for the day.
std::string O_Ini_Rep_Form_Data::Element_Text(O_Ini_Data& item, const O_Element& element, int item_decimals) const {
  O_Value& v = const_cast<O_Element&>(element).Element_Value(F_language);
  if (element.Data_Type == T_Data_Type::IS_NUMBER) return Number_Text(item, v.AsNum(), item_decimals);
  if (element.Data_Type == T_Data_Type::IS_DATE) {
    bool with_day = false;
    const T_Date_Format f = Layout_Date_Format(item.Format, with_day);
    const std::string date = v.AsText();
    // Without the day the date keeps the text the value gives itself, and a blank date is not
    // formatted at all.
    return with_day && !Trim_Text(date).empty() ? Format_Date_Text(O_Main_Data().Date_Type, date, f, F_language) : date;
  }
  return v.AsText();
}

// Computes the text of a layout function, or records the drawing for _FRAME and _IMAGE. The flag
// known, not the text, tells the caller whether the name was a function: an empty answer with
// known set still ends the search for a value.
std::string O_Ini_Rep_Form_Data::Function_Value(O_Ini_Data& item, bool& known) {
  const std::string& f = item.F_Function_Name;
  const bool latin = F_language == T_Language::LATIN;
  const bool first = F_language == Get_Lang1();
  known = true;
  if (f == "TIME") return Get_Time_Text();
  if (f == "DATE") {
    bool with_day = false;
    const T_Date_Format fmt = Layout_Date_Format(item.Format, with_day);
    // A format without the day is not used here: the date then prints as DD_MM_YY.
    return Format_Date_Text(O_Main_Data().Date_Type, Get_Today(), with_day ? fmt : T_Date_Format::DD_MM_YY, F_language);
  }
  if (f == "PAGE_NO") return (latin ? " Page No : " : " صفحة رقم :") + std::to_string(F_Page_No);
  if (f == "USER") return get_session_user_id(F_Session);
  if (f == "USER_NAME") return first ? O_Main_Data().User_AName : O_Main_Data().User_LName;
  if (f == "COMPANY_NAME") return first ? get_session_company_title(F_Session) : get_session_company_ltitle(F_Session);
  if (f == "TAFQEET") {
    std::string words;
    if (const O_Element* e = Item_Element(item.F_Ctrl_Name); e && e->Data_Type == T_Data_Type::IS_NUMBER) {
      const long double amount = const_cast<O_Element*>(e)->Element_Value(F_language).AsNum();
      const auto* num = dynamic_cast<const O_Num_Item*>(e->Parent_Item);
      // The words use the report item's decimals; a DEC in the layout is not consulted.
      const int decimals = num ? num->Decimals : get_local_amount_decimals();
      Amount_In_Words(latin ? 1 : 0, decimals, latin ? O_Main_Data().Curr_LName : O_Main_Data().Curr_AName, words, "", "", amount);
    }
    // The item's own text follows the words, and stands alone when CTRL names no number on this
    // page.
    return words.empty() ? item.Text : words + " " + item.Text;
  }
  if (f == "COL_FOOTER") {
    // The column's value in the footer rows of this page (a report footer after the page's).
    std::string out;
    // Each match overwrites the one before, so the last footer row on the page counts. All blocks
    // are searched whatever their table, so a column name used in two tables gives the later one's
    // value.
    for (int b = 0; F_Rep_Page && b < F_Rep_Page->Blocks_Elemets.count(); ++b) {
      const O_Rep_Rows_Block* block = F_Rep_Page->Blocks_Elemets.Get_Item(b);
      for (int r = 0; block && r < block->count(); ++r) {
        const O_Rep_Row_Info* row = block->Get_Row_Info(r);
        if (!row || (row->Row_Type != T_basic_Rep_Table_Row_Type::rtTableFooter &&
                     row->Row_Type != T_basic_Rep_Table_Row_Type::rtReportTableFooter))
          continue;
        for (int k = 0; k < row->Elements().count(); ++k)
          if (const O_Element* e = row->Elements().GetElement(k); e && Item_Name_Of(*e) == item.F_Ctrl_Name)
            out = Element_Text(item, *e, -1);
      }
    }
    return out;
  }
  if (f == "_FRAME") {
    Draw_Frame(Rect{item.F_Prn_X, item.F_Prn_Y, item.F_Prn_X + item.F_Prn_W, item.F_Prn_Y + item.F_Prn_H},
               item.F_Size > 0 ? item.F_Size : 2);
    return {};
  }
  if (f == "_IMAGE") {
    // A bare name among the layouts, any other name inside the data folder only.
    const std::string& p = Trim_Text(item.F_Path);
    // "logo.bmp" is read from the layout folder, while "img/logo.bmp" goes through
    // Layout_File_Path. An empty path draws nothing.
    const std::string path = p.find_first_of("/\\") == std::string::npos ? (p.empty() || p == ".." ? "" : Layout_Folder(F_Session) + p)
                                                                          : Layout_File_Path(F_Session, p);
    // Shared ownership keeps the picture alive in the recorded step until the sheets are painted,
    // long after this call.
    auto bitmap = std::make_shared<platform::Bitmap>();
    if (!path.empty() && std::filesystem::is_regular_file(path) && bitmap->load_from_file(path)) {
      T_Layout_Op op;
      op.Sheet = F_Page_No;
      op.What = T_Layout_Op::Picture;
      op.Box = Place(Rect{item.F_Prn_X, item.F_Prn_Y, item.F_Prn_X + item.F_Prn_W, item.F_Prn_Y + item.F_Prn_H});
      op.Picture_Data = std::move(bitmap);
      F_Drawn.push_back(std::move(op));
    }
    return {};
  }
  known = false;
  return {};
}

// Records the rules, the caption band and the rows of one table on the current page. The caller
// makes sure that Rep_Table_Rows is not null.
void O_Ini_Rep_Form_Data::Print_Table(O_Ini_Rep_Table_Data& t) {
  O_Ini_Data& g = *t.Ini_Data;
  // The row height is at least 1 because the table height is divided by it. The fallback of 20 is
  // in dots, as scaling is over by now.
  const int rh = std::max(1, g.F_Prn_Row_Height > 0 ? g.F_Prn_Row_Height : 20);
  // Horizontal rules cover whole rows only: a height of 105 with rows of 20 gives 5 ruled rows.
  const int whole_rows = g.F_Prn_H > 0 ? g.F_Prn_H / rh : 0;
  const int top = g.F_Prn_Y, bottom = g.F_Prn_Y + std::max(0, g.F_Prn_H);
  if (g.F_Hor_Lines)
    for (int k = 0; k < whole_rows; ++k) Draw_Frame(Rect{g.F_Prn_X, top + k * rh, g.F_Prn_X + g.F_Prn_W, top + (k + 1) * rh}, 2);
  // The caption band sits above the table's Y: with Y at 200 and a header height of 30 it spans
  // 170 to 200, and the first row still starts at 200.
  const int band_top = g.F_header_height != 0 ? top - g.F_header_height : top;
  if (g.F_Ver_Lines) {
    const int rules_bottom = top + whole_rows * rh;
    Draw_Frame(Rect{g.F_Prn_X, top, g.F_Prn_X + 2, rules_bottom}, 1);
    Draw_Frame(Rect{g.F_Prn_X + g.F_Prn_W - 2, top, g.F_Prn_X + g.F_Prn_W, rules_bottom}, 1);
    for (const O_Ini_Data* c : t.Columns_Ini_Data) Draw_Frame(Rect{c->F_Prn_X - 10, band_top, c->F_Prn_X - 8, bottom}, 1);
  }
  if (g.F_header_height != 0) {
    Draw_Frame(Rect{g.F_Prn_X, band_top, g.F_Prn_X + g.F_Prn_W, top}, 1);
    // The captions are inset by 10 dots above and below, so a band of 30 leaves 10 for the text
    // box.
    for (O_Ini_Data* c : t.Columns_Ini_Data)
      Draw_Text(*c, Rect{c->F_Prn_X, band_top + 10, c->F_Prn_X + c->F_Prn_W, top - 10}, c->F_Caption, Rep_Alignment(c->Alignment));
  }
  // Every row the page holds of the table but its column titles, which the band above replaces.
  int k = 0;
  for (int r = 0; r < t.Rep_Table_Rows->count(); ++r) {
    const O_Rep_Row_Info* row = t.Rep_Table_Rows->Get_Row_Info(r);
    if (!row || row->Row_Type == T_basic_Rep_Table_Row_Type::rtTableHeader) continue;
    // k counts printed rows, not r, so a skipped title row leaves no gap. The table's height does
    // not limit the rows: what the page holds is drawn, even past the ruled area.
    const int row_top = top + k * rh;
    ++k;
    for (O_Ini_Data* c : t.Columns_Ini_Data) {
      Rect box{c->F_Prn_X, row_top, c->F_Prn_X + c->F_Prn_W, row_top + rh};
      if (g.Line_No >= 2) {
        const int line_h = rh / g.Line_No;
        const int line = std::clamp(c->Line_No, 1, g.Line_No);
        box.top = row_top + (line - 1) * line_h;
        box.bottom = box.top + line_h;
      }
      // The column's fixed text prints in rows that have no element for it; a matching element
      // replaces it, even with an empty value.
      std::string text = c->Text;
      int alignment = Rep_Alignment(c->Alignment);
      for (int e = 0; !c->F_Ctrl_Name.empty() && e < row->Elements().count(); ++e)
        if (const O_Element* el = row->Elements().GetElement(e); el && Item_Name_Of(*el) == c->F_Ctrl_Name) {
          const auto* col = dynamic_cast<const O_Rep_Column*>(el->Parent_Item);
          // The -1 leaves the choice of decimals to Number_Text.
          text = Element_Text(*c, *el, col && el->Data_Type == T_Data_Type::IS_NUMBER ? col->Decimals : -1);
          if (el->Data_Type == T_Data_Type::IS_NUMBER) alignment = 1;
          break;
        }
      Draw_Text(*c, box, text, alignment);
    }
  }
}

// Turns a layout box into printer coordinates. The offsets come before mirroring, so a positive
// X_OFFSET moves a right-to-left sheet's content to the left.
Rect O_Ini_Rep_Form_Data::Place(Rect box) const {
  box.left += F_X_Offset;
  box.right += F_X_Offset;
  box.top += F_Y_Offset;
  box.bottom += F_Y_Offset;
  if (F_Right_To_Left) {
    // Mirroring needs the full paper width, as X counts from the paper's edge; the printable width
    // stands in when the paper's is not known.
    const int width = F_Sheet_Width > 0 ? F_Sheet_Width : F_Page_Width;
    // Both edges are worked out before either is stored, since each depends on the other's old
    // value. On a width of 2000, 100 to 300 becomes 1700 to 1900.
    const int left = width - box.right, right = width - box.left;
    box.left = left;
    box.right = right;
  }
  // X and Y are the sheet's; a printer that cannot print its edge draws from inside it.
  return box.offset(-F_Sheet_Left, -F_Sheet_Top);
}

// Starts from the MAIN font and overrides what the item sets. A style replaces the whole set: "I"
// under a bold MAIN font gives italic without bold.
platform::Font O_Ini_Rep_Form_Data::Item_Font(const O_Ini_Data& item) const {
  platform::Font font = F_Font;
  if (!Trim_Text(item.F_Font_Name).empty()) font.set_name(Trim_Text(item.F_Font_Name));
  if (item.F_Size > 0) font.set_size(item.F_Size);
  if (item.Font_Color >= 0) font.set_color(static_cast<platform::Color>(item.Font_Color));
  if (!Trim_Text(item.F_Font_Styles).empty()) {
    font.set_style(platform::FontStyle::fsBold, item.F_Font_Styles.find('B') != std::string::npos);
    font.set_style(platform::FontStyle::fsItalic, item.F_Font_Styles.find('I') != std::string::npos);
    font.set_style(platform::FontStyle::fsUnderline, item.F_Font_Styles.find('U') != std::string::npos);
  }
  return font;
}

// Records a text for the current sheet, unless it is blank. With PRINT_EMPTY at 0, values that
// count as empty are left out too.
void O_Ini_Rep_Form_Data::Draw_Text(O_Ini_Data& item, const Rect& box, const std::string& text, int alignment) {
  if (!item.F_Print_Empty && Is_Empty_Value_Logic(text) == LOGIC_TRUE) return;
  if (Trim_Text(text).empty()) return;
  T_Layout_Op op;
  op.Sheet = F_Page_No;
  op.What = T_Layout_Op::Text;
  op.Box = Place(box);
  op.Value = text;
  op.Language = F_language;
  op.Font = Item_Font(item);
  // Left and right swap along with the mirrored box, 0 becoming 1 and 1 becoming 0, while 2 stays
  // centred.
  op.Alignment = F_Right_To_Left && alignment != 2 ? 1 - alignment : alignment;
  item.Value = text;
  item.F_Has_Value = true;
  F_Drawn.push_back(std::move(op));
}

// Records a frame for the current sheet. The table rules are frames too, 2 dots wide, and the line
// is at least 1 dot thick.
void O_Ini_Rep_Form_Data::Draw_Frame(const Rect& box, int width) {
  T_Layout_Op op;
  op.Sheet = F_Page_No;
  op.What = T_Layout_Op::Frame;
  op.Box = Place(box);
  op.Line_Width = std::max(1, width);
  F_Drawn.push_back(std::move(op));
}

// ---------------------------------------------------------------------------------------------
// Entries

T_Logic Print_Report_Layout(O_ROForm& form, std::string_view layout_name) {
  const std::string sid = form.session_id();
  std::string name(layout_name);
  // The exact name is tried first, then the name with the language's ending: "INV" becomes "INV_A"
  // in the first language and "INV_E" otherwise. LOGIC_FALSE tells the callers that neither exists
  // and that they may try another layout.
  if (PrePrn_Ini_Exists(sid, name) != LOGIC_TRUE) {
    name += form.Language() == Get_Lang1() ? "_A" : "_E";
    if (PrePrn_Ini_Exists(sid, name) != LOGIC_TRUE) return LOGIC_FALSE;
  }
  O_Ini_Rep_Form_Data data(&form);
  // The layout is there, so no other is tried: a print on it that did not come out (its job could
  // not start) answers neither "1" nor "0".
  return data.Print_Form(name) == LOGIC_TRUE ? LOGIC_TRUE : T_Logic{0};
}

T_Logic Print_Report_Default_Layout(O_ROForm& form) {
  // Any answer but LOGIC_FALSE ends the search, a print that failed on an existing layout
  // included; otherwise the same report could be tried on a second layout.
  if (const T_Logic done = Print_Report_Layout(form, form.name()); done != LOGIC_FALSE) return done;
  return Print_Report_Layout(form, form.Form_Name());
}

T_Logic PrePrint_Report(O_ROForm& form) {
  std::vector<O_Form_Preprint> entries;
  if (Read_Preprint_List(form.session_id(), form.name(), form.Language(), false, entries) != 0)
    return Print_Report_Default_Layout(form);
  // A single listed layout prints without asking. If its file is missing, the form's default
  // layouts are tried.
  if (entries.size() == 1) {
    if (const T_Logic done = Print_Report_Layout(form, entries.front().File_Name); done != LOGIC_FALSE) return done;
    return Print_Report_Default_Layout(form);
  }
  TChoose_Rep_Preprint chooser(form, std::move(entries));
  chooser.show_modal();
  // The dialog has already printed by the time it closes; OK_Close carries the result of that
  // print.
  return chooser.OK_Close;
}

TChoose_Rep_Preprint::TChoose_Rep_Preprint(O_ROForm& form, std::vector<O_Form_Preprint> entries)
    : platform::Form(nullptr), Form(form), Entries(std::move(entries)) {
  set_name("Choose_Rep_Preprint");
  set_border_style(platform::FormBorderStyle::bsDialog);
  // Lets the form's key_up see the Return key while the list has the focus.
  set_key_preview(true);
  set_client_size(320, 260);
  // The wording follows the first language, while the reading direction below is asked of the
  // language itself.
  const bool arabic = form.Language() == Get_Lang1();
  set_caption(arabic ? "إختيار نموذج طباعة" : "Choose Preprint");
  set_bidi_mode(Lang_Direction(form.Language()) == 0 ? platform::BiDiMode::bdRightToLeft : platform::BiDiMode::bdLeftToRight);
  Items_List = new platform::ListBox(this);
  Items_List->set_name("Items_List");
  Items_List->set_parent(this);
  Items_List->set_bounds(10, 10, 300, 200);
  Items_List->on_dbl_click = [this](platform::Component&) { OK_BtnClick(); };
  std::vector<std::string> texts;
  for (const O_Form_Preprint& e : Entries) {
    const std::string& text = arabic ? e.ADescr : e.LDescr;
    // A layout without a description shows its file name. The texts must keep the order and number
    // of Entries, because OK_BtnClick uses the list index to pick the entry.
    texts.push_back(text.empty() ? e.File_Name : text);
  }
  Items_List->set_items(texts);
  OK_Btn = new platform::PushButton(this);
  OK_Btn->set_name("OK_Btn");
  O_UserBtn1 = new platform::PushButton(this);
  O_UserBtn1->set_name("O_UserBtn1");
  OK_Btn->set_bounds(60, 222, 90, 25);
  O_UserBtn1->set_bounds(170, 222, 90, 25);
  for (platform::PushButton* b : {OK_Btn, O_UserBtn1}) b->set_parent(this);
  OK_Btn->set_text(arabic ? "م&وافق" : "&OK");
  O_UserBtn1->set_text(arabic ? "&إلغاء" : "&Cancel");
  OK_Btn->on_click = [this](platform::Component&) { OK_BtnClick(); };
  O_UserBtn1->on_click = [this](platform::Component&) { O_UserBtn1Click(); };
}

// Shared by the button, a double click and the Return key. It prints from within the handler and
// stores the outcome in OK_Close; with no entries it closes the dialog and leaves OK_Close as it
// was.
void TChoose_Rep_Preprint::OK_BtnClick() {
  set_modal_result(platform::mrOk);
  if (Entries.empty()) return;
  OK_Close = LOGIC_TRUE;
  // With nothing selected the first layout is taken, which also keeps the index below from being
  // negative.
  if (Items_List->item_index() < 0) Items_List->set_item_index(0);
  const O_Form_Preprint& chosen = Entries.at(static_cast<std::size_t>(Items_List->item_index()));
  if (const T_Logic done = Print_Report_Layout(Form, chosen.File_Name); done != LOGIC_FALSE)
    OK_Close = done;
  else
    OK_Close = Print_Report_Default_Layout(Form);
}

void TChoose_Rep_Preprint::O_UserBtn1Click() {
  // Cancelling gives PrePrint_Report's caller the same answer as finding no layout.
  OK_Close = LOGIC_FALSE;
  set_modal_result(platform::mrCancel);
}

void TChoose_Rep_Preprint::key_up(std::uint16_t& key, platform::ShiftState shift) {
  if (key == platform::vk::kReturn) {
    // The key is cleared and the base class is not called, so Return has no further effect here.
    key = 0;
    OK_BtnClick();
    return;
  }
  platform::Form::key_up(key, shift);
}

}  // namespace zyl
