/*
 * Turns a form's pre-printed layout, an ini file, into positioned items and prints them to a
 * printer, PNG files or a PDF. Print_Form runs the steps in order: Load_Ini reads the items and
 * ties columns to their grids, print() scales them and lays out sheet after sheet, and
 * Write_Device paints the result. Layout does not paint on the device: it works with a list of
 * drawing operations, F_Drawn, each tagged with its sheet number, which Paint_Layout_Sheet
 * replays. That is what lets Send_Sheets join several held layouts into one job.
 */
#include "reporting/preprint/form_layout.h"

#include <algorithm>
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

std::string Layout_Folder(std::string_view session_id) { return Path_With_Slash(get_session_path(session_id)) + "PrePrn/"; }

// An exact, case-sensitive match. with_day is true for each listed name, even one without a day
// name, and false only for the fallback, so a caller can tell a recognised format from an empty or
// unknown one.
T_Date_Format Layout_Date_Format(const std::string& f, bool& with_day) {
  with_day = true;
  if (f == "MM_DD_YY") return T_Date_Format::MM_DD_YY;
  if (f == "DD_MM_YY") return T_Date_Format::DD_MM_YY;
  if (f == "DD_MONTH_YY") return T_Date_Format::DD_MONTH_YY;
  if (f == "MONTH_DD_YY") return T_Date_Format::MONTH_DD_YY;
  if (f == "DAY_DD_MONTH_YY") return T_Date_Format::DAY_DD_MONTH_YY;
  if (f == "DAY_DD_MM_YY") return T_Date_Format::DAY_DD_MM_YY;
  with_day = false;
  return T_Date_Format::DD_MM_YY;
}

// ---------------------------------------------------------------------------------------------
// The list file

T_Result Read_Preprint_List(std::string_view session_id, std::string_view list_name, T_Language language,
                            bool files_must_exist, std::vector<O_Form_Preprint>& entries) {
  entries.clear();
  const std::string name{list_name};
  // The name becomes part of a path, so one with a separator is refused and the list can only come
  // from the layouts' folder.
  if (name.empty() || name.find_first_of("/\\") != std::string::npos || name == "..") return -1;
  std::ifstream in(Lay_Folder(session_id) + name + ".Prp", std::ios::binary);
  if (!in) return -1;
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!Trim_Text(line).empty()) lines.push_back(line);
  }
  const std::string comp = Upper_Text(get_session_comp_id(session_id));
  const std::string user = Upper_Text(get_session_user_id(session_id));
  // The list is read from its last line to its first, so entries come back in reverse: lines A, B,
  // C give C, B, A.
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    T_Strings f = Lay_Split(*it, ";");
    // Short lines are padded so that f[0] to f[5] can be read. "NO;NO;ARABIC;INV" splits into four
    // fields and gives an entry with layout INV and two empty descriptions.
    f.resize(std::max<std::size_t>(f.size(), 6));
    for (std::string& s : f) s = Trim_Text(s);
    const std::string c = Upper_Text(f[0]), u = Upper_Text(f[1]), lang = Upper_Text(f[2]);
    // "NO" in the company or user field stands for everyone; any other text must equal the
    // session's own, letter case aside.
    if (c != "NO" && c != comp) continue;
    if (u != "NO" && u != user) continue;
    // An empty language fits both languages. A word other than ARABIC or ENGLISH fits neither, so
    // its line is dropped.
    if (!lang.empty() && !(lang == "ARABIC" && language == T_Language::ARABIC) &&
        !(lang == "ENGLISH" && language == T_Language::LATIN))
      continue;
    if (f[3].empty()) continue;
    if (files_must_exist && PrePrn_Ini_Exists(session_id, f[3]) != LOGIC_TRUE) continue;
    entries.push_back(O_Form_Preprint{f[1], f[3], f[4], f[5]});
  }
  // A list that was read but has no line for this user answers -1, the same as a missing file.
  return entries.empty() ? -1 : 0;
}

// ---------------------------------------------------------------------------------------------
// Loading

O_Ini_Form_Data::O_Ini_Form_Data(O_Form* form, T_Printing_Device device) : F_Form(form), F_Print_Device(device) {
  // Without a form the session stays empty until Load_Ini sets it, and the language keeps its
  // initial value. The direction and font set here are defaults that the layout's MAIN section may
  // replace.
  if (form) {
    F_Session = form->session_id();
    F_language = form->Language();
  }
  F_Right_To_Left = F_language != T_Language::LATIN;
  F_Font.set_name("System");
  F_Font.set_size(10);
  F_Font.set_color(platform::clBlack);
}

O_Ini_Form_Data::~O_Ini_Form_Data() = default;

O_Ini_Data* O_Ini_Form_Data::Get_Item(int index) const {
  return index >= 0 && index < Count() ? F_Items[static_cast<std::size_t>(index)].get() : nullptr;
}

// Load_Ini stores names trimmed and in capitals, so only the wanted name is converted here. The
// first of two equal names wins. The item stays owned by F_Items, and the pointer dies with the
// next Load_Ini.
O_Ini_Data* O_Ini_Form_Data::get_ini_data_by_name(std::string_view name) const {
  const std::string wanted = Upper_Text(Trim_Text(name));
  if (wanted.empty()) return nullptr;
  for (const auto& item : F_Items)
    if (item->F_Name == wanted) return item.get();
  return nullptr;
}

// Answers an empty text when all sizes are within range, else a description of the first one that
// is not. It looks at every section, since each becomes an item.
std::string Layout_Sizes_Refused(const O_Ini_File& ini) {
  // A sheet in device units at 1200 dots per inch is about 10,000 by 14,000; in millimetres a metre.
  const bool pixels = Upper_Text(Trim_Text(ini.ReadString("MAIN", "SCALE", "PIXEL"))) == "PIXEL";
  // A scale other than PIXEL is taken as millimetres, as print() does. The bound is lower there
  // because the values are multiplied later: 1000 mm at 600 dots per inch is already about 23,600
  // dots.
  const long long limit = pixels ? 30000 : 1000;
  // A layout's page number: every page up to the highest is printed, so a far one printed millions.
  constexpr long long kPage_Limit = 1000;
  T_Strings sections;
  ini.ReadSections(sections);
  for (const std::string& section : sections) {
    for (const std::string_view key : {"X", "Y", "W", "H", "RH", "ROWS", "CAPTION_WIDTH", "TITLE_HEIGHT",
                                       "FOOTER_HEIGHT", "X_OFFSET", "Y_OFFSET", "PAGE_NO"}) {
      const std::string value = Trim_Text(ini.ReadString(section, key, ""));
      if (value.empty()) continue;
      const long long bound = key == "PAGE_NO" ? kPage_Limit : limit;
      // The value as the reader takes it, decimals and exponents included ("99999999.5", "1e8"); a
      // text that is no number reads as the key's default, as before.
      const std::optional<long double> n = Ini_Number_As_Read(value);
      // In a PIXEL layout, W=1e8 in section LOGO reads as 100000000, exceeds 30000 and is answered
      // as "[LOGO] W=1e8 (-30000 to 30000)". Both bounds themselves are accepted.
      if (!n || (*n >= static_cast<long double>(-bound) && *n <= static_cast<long double>(bound))) continue;
      return "[" + section + "] " + std::string(key) + "=" + value + " (" + std::to_string(-bound) + " to " +
             std::to_string(bound) + ")";
    }
  }
  return {};
}

// True means the layout must not be used. The reason goes to the log in each case, and to the user
// only when there is a form to show it.
bool Refuse_Layout_Sizes(std::string_view session_id, const O_Ini_File& ini, std::string_view layout_name,
                         o_preForm* form) {
  const std::string why = Layout_Sizes_Refused(ini);
  if (why.empty()) return false;
  const std::string name(layout_name);
  Log_Error(session_id, "Pre-printed layout " + name + ": out of range " + why);
  if (form)
    form->show_message("قيمة خارج الحدود في ملف الطباعة " + name + " : " + why,
                       "A value out of range in the layout " + name + ": " + why);
  return true;
}

// Replaces whatever was loaded before. The items are cleared first, so after a LOGIC_FALSE none
// are left from the previous layout. Sizes are checked before any value is taken over, so the item
// loop and the page count work with bounded numbers.
T_Logic O_Ini_Form_Data::Load_Ini(std::string_view session_id, std::string_view layout_name) {
  F_Items.clear();
  if (PrePrn_Ini_Exists(session_id, layout_name) != LOGIC_TRUE) return LOGIC_FALSE;
  F_Session = session_id;
  O_Ini_File ini(Lay_Folder(session_id) + std::string(layout_name) + ".ini");
  if (Refuse_Layout_Sizes(session_id, ini, layout_name, F_Form)) return LOGIC_FALSE;
  // text keeps the spaces around a value, which matter in captions and fixed texts; trimmed is for
  // names, codes and keywords.
  const auto text = [&](std::string_view s, std::string_view k, std::string_view d = {}) {
    return ini.ReadString(s, k, d);
  };
  const auto trimmed = [&](std::string_view s, std::string_view k, std::string_view d = {}) {
    return Trim_Text(text(s, k, d));
  };
  const auto integer = [&](std::string_view s, std::string_view k, int d) {
    return static_cast<int>(ini.ReadInteger(s, k, d));
  };
  const auto logic = [&](std::string_view s, std::string_view k) { return trimmed(s, k, "0") == "1"; };

  F_Copies = std::max(1, integer("MAIN", "C", 1));
  F_Continues = logic("MAIN", "CONTINUE");
  f_footer_after_grid = logic("MAIN", "FOOTER_AFTER_GRID");
  F_Print_Scale = Upper_Text(trimmed("MAIN", "SCALE", "PIXEL"));
  F_Print_Direction = Upper_Text(trimmed("MAIN", "DIRECTION", "PORT"));
  const std::string bidi = Upper_Text(trimmed("MAIN", "BIDIMODE"));
  // An explicit RIGHT or LEFT wins; anything else follows the form's language. Place() mirrors
  // every box by this flag.
  F_Right_To_Left = bidi == "RIGHT" ? true : bidi == "LEFT" ? false : F_language != T_Language::LATIN;
  // Size and colour replace the constructor's defaults only when above zero, so a missing or zero
  // entry keeps size 10 and black.
  if (const int s = integer("MAIN", "S", -1); s > 0) F_Font.set_size(s);
  if (const int c = integer("MAIN", "COLOR", -1); c > 0) F_Font.set_color(static_cast<platform::Color>(c));
  if (const std::string f = trimmed("MAIN", "FNAME"); !f.empty()) F_Font.set_name(f);
  const std::string style = Upper_Text(trimmed("MAIN", "STYLE"));
  F_Font.set_style(platform::FontStyle::fsBold, style.find('B') != std::string::npos);
  F_Font.set_style(platform::FontStyle::fsItalic, style.find('I') != std::string::npos);
  F_Font.set_style(platform::FontStyle::fsUnderline, style.find('U') != std::string::npos);
  F_Font.set_style(platform::FontStyle::fsStrikeOut, style.find('S') != std::string::npos);
  F_X_Offset = integer("MAIN", "X_OFFSET", 0);
  F_Y_Offset = integer("MAIN", "Y_OFFSET", 0);
  // The orientation is set here, before print() asks the printer for its page width and height,
  // because those depend on it. A job still running is aborted first.
  if (F_Print_Device == T_Printing_Device::pdPrinter && platform::Printer::installed()) {
    platform::Printer& printer = platform::Printer::current();
    if (printer.printing()) printer.abort();
    printer.set_orientation(F_Print_Direction == "LANDSCAPE" ? platform::PrinterOrientation::poLandscape
                                                            : platform::PrinterOrientation::poPortrait);
  }

  F_Pages = 1;
  // Each section becomes one item, MAIN included; Print_Page passes over that one. The order of
  // the sections is kept, and it decides the printing order and the order of a grid's columns.
  for (int i = 0; i < ini.Sections.count(); ++i) {
    const std::string s = ini.Sections.Get_Item(i)->Name;
    auto d = std::make_unique<O_Ini_Data>();
    d->F_Name = Upper_Text(Trim_Text(s));
    d->F_Prn_X = integer(s, "X", -1);
    d->F_Prn_Y = integer(s, "Y", -1);
    d->F_Prn_W = integer(s, "W", -1);
    d->F_Prn_H = integer(s, "H", -1);
    d->F_Prn_Row_Height = integer(s, "RH", -1);
    d->F_Prn_Height_in_rows = integer(s, "ROWS", -1);
    d->Line_No = integer(s, "LINE_NO", 1);
    d->Text = text(s, "T");
    d->F_Path = trimmed(s, "P");
    d->F_Function_Name = trimmed(s, "FUNC");
    // FUNC=CTRL is stored as no function at all. Set_Grids_data relies on this: it looks a control
    // up by its CTRL name only when the function is empty.
    if (d->F_Function_Name == "CTRL") d->F_Function_Name.clear();
    d->F_Ctrl_Name = trimmed(s, "CTRL");
    d->F_Ctrl_data_type = trimmed(s, "CTRL_DATA_TYPE", "DATA");
    d->F_Ctrl_Fld_Name = trimmed(s, "CTRL_FLD_NAME");
    d->F_Table_info_name = trimmed(s, "TABLE_ID");
    d->Dict_Id = trimmed(s, "DICT_ID");
    // FLD_NAME may give one field per language: "NAME_A;NAME_E" gives the two names, while a
    // single "NAME" serves for both.
    const T_Strings flds = Lay_Split(trimmed(s, "FLD_NAME"), ";");
    d->F_AFld_Name = flds.empty() ? "" : Trim_Text(flds[0]);
    d->F_LFld_Name = flds.size() > 1 ? Trim_Text(flds[1]) : d->F_AFld_Name;
    d->F_Grid_Name = Upper_Text(trimmed(s, "GRID"));
    d->F_grid_ordered = logic(s, "ORDERED");
    d->F_grid_group_by = trimmed(s, "GROUP_BY");
    d->f_grid_page_Group_By = trimmed(s, "PAGE_GROUP_BY");
    d->F_header_height = integer(s, "TITLE_HEIGHT", 0);
    d->F_footer_height = integer(s, "FOOTER_HEIGHT", 0);
    d->F_Caption = text(s, "CAPTION");
    d->F_Caption_Width = integer(s, "CAPTION_WIDTH", 0);
    d->F_Footer = text(s, "FOOTER");
    d->f_col_widths = text(s, "COL_WIDTHS");
    d->Alignment = trimmed(s, "A", "C");
    d->F_caption_text_Alignment = trimmed(s, "HEADER_ALIGN", "C");
    // A missing HEADER_ALIGN reads as "C", so a written "C" cannot be told from it; in both cases
    // CAPTION_ALIGN decides.
    if (d->F_caption_text_Alignment == "C") d->F_caption_text_Alignment = trimmed(s, "CAPTION_ALIGN", "C");
    // The header key goes before the older-style caption key. The "\x01" default marks a key that
    // is absent, so a header key that is present but empty still wins and the caption key is not
    // read.
    const auto caption_key = [&](const char* header, const char* caption) {
      const std::string h = text(s, header, "\x01");
      return h == "\x01" ? text(s, caption) : h;
    };
    d->F_caption_text_Font_Name = Trim_Text(caption_key("HEADER_FONT_NAME", "CAPTION_FONT_NAME"));
    // An empty size becomes -1, the same mark for "not given" that the other numeric keys use.
    d->F_caption_text_Font_Size = static_cast<int>(Text2Num(caption_key("HEADER_FONT_SIZE", "CAPTION_FONT_SIZE").empty()
                                                         ? "-1"
                                                         : caption_key("HEADER_FONT_SIZE", "CAPTION_FONT_SIZE")));
    const std::string cc = caption_key("HEADER_FONT_COLOR", "CAPTION_FONT_COLOR");
    d->F_caption_text_Font_Color = cc.empty() ? -1 : static_cast<int>(Text2Num(cc));
    d->F_caption_text_Font_Styles = Upper_Text(caption_key("HEADER_FONT_STYLE", "CAPTION_FONT_STYLE"));
    d->F_Font_Name = trimmed(s, "FNAME");
    d->F_Size = integer(s, "S", -1);
    d->Font_Color = integer(s, "COLOR", -1);
    d->F_Font_Styles = Upper_Text(trimmed(s, "STYLE"));
    d->F_BG_Color = integer(s, "BG_COLOR", -1);
    d->Decimals = integer(s, "DEC", -1);
    d->F_Num_Separator = integer(s, "NUM_SEP", -1);
    d->Format = trimmed(s, "FORMAT");
    d->Barcode_Type = integer(s, "TYPE", -1);
    d->f_ratio = integer(s, "RATIO", -1);
    d->F_Cell_Row = integer(s, "ROW", -1);
    const std::string lang = Upper_Text(trimmed(s, "LANG"));
    // A missing or unknown LANG gives BILENGUAL, which Item_Language turns into the form's own
    // language.
    d->F_Force_Language = lang == "ARABIC"    ? T_Language_Mode::Arab
                        : lang == "ENGLISH" ? T_Language_Mode::English
                                            : T_Language_Mode::BILENGUAL;
    // "1" switches the rules on; "0", as written by layouts that mean "off", leaves them off.
    d->F_Hor_Lines = logic(s, "HOR_LINES");
    d->F_Ver_Lines = logic(s, "VER_LINES");
    // Unlike the switches read through logic(), this one is on when absent, and any number but 0
    // keeps it on.
    d->F_Print_Empty = integer(s, "PRINT_EMPTY", 1) != 0;
    d->Page_No = integer(s, "PAGE_NO", 0);
    d->F_Scope = trimmed(s, "SCOPE", "ALL");
    d->F_Hidden = Trim_Text(text(s, "MODE")) == "H";
    // Whole rows that fit the height: H=100 with RH=30 gives 3. It is worked out before any
    // scaling, while both values are in the layout's own unit; -1 means that no row height or no
    // height was given.
    d->Fit_Rows = d->F_Prn_Row_Height > 0 && d->F_Prn_H >= 0 ? d->F_Prn_H / d->F_Prn_Row_Height : -1;
    // The highest PAGE_NO sets the number of layout pages, even if some page between has no item
    // of its own.
    F_Pages = std::max(F_Pages, d->Page_No);
    F_Items.push_back(std::move(d));
  }
  // Must wait until every section is read, because a column's section may stand before that of its
  // grid.
  Set_Grids_data();
  return LOGIC_TRUE;
}

// Works in three passes that depend on each other: find the items that are grids, tie the other
// items to them as columns, then place the columns of ordered grids. Without a form there are no
// controls to look up, so nothing is tied.
void O_Ini_Form_Data::Set_Grids_data() {
  F_Max_grid = 0;
  if (!F_Form) return;
  const auto grid_of = [this](const O_Ini_Data& item) -> O_Custom_Grid* {
    O_CustomControl* c = F_Form->Get_Control(item.F_Name);
    // The section's name is tried as a control first, then the CTRL key. An item that prints a
    // function's result is not looked up by that key.
    if (!c && item.F_Function_Name.empty()) c = F_Form->Get_Control(item.F_Ctrl_Name);
    return dynamic_cast<O_Custom_Grid*>(c);
  };
  for (auto& item : F_Items)
    if (O_Custom_Grid* g = grid_of(*item)) {
      item->Grid = g;
      ++F_Max_grid;
    }
  for (int i = 0; i < Count(); ++i) {
    O_Ini_Data& item = *F_Items[static_cast<std::size_t>(i)];
    if (item.Grid) continue;
    O_Ini_Data* grid_item = nullptr;
    if (!item.F_Grid_Name.empty()) {
      // A GRID key settles the question by itself: if it names no grid item, the item stays untied
      // and prints on its own, without a search by column.
      grid_item = get_ini_data_by_name(item.F_Grid_Name);
    } else {
      // Without a GRID key the item belongs to a grid that has a column of its name. The search
      // runs on to the end, so the last such grid wins.
      for (auto& g : F_Items)
        if (g->Grid && g->Grid->get_column_by_id(item.F_Name)) grid_item = g.get();
    }
    if (!grid_item || !grid_item->Grid) continue;
    item.f_grid_ini_data = grid_item;
    // Columns are kept as positions in F_Items, so the items must not be reordered or removed
    // after this.
    grid_item->f_grid_col_list.push_back(i);
  }
  for (auto& g : F_Items) {
    // ORDERED puts the columns side by side in section order and overrides their own X. The last
    // one takes the rest of the grid: with X=10, W=100 and widths 30, 40, 50 the columns start at
    // 10, 40 and 80, and the last becomes 30 wide.
    if (!g->Grid || !g->F_grid_ordered || g->f_grid_col_list.empty()) continue;
    int x = g->F_Prn_X;
    for (std::size_t k = 0; k < g->f_grid_col_list.size(); ++k) {
      O_Ini_Data& c = *F_Items[static_cast<std::size_t>(g->f_grid_col_list[k])];
      c.F_Prn_X = x;
      if (k + 1 == g->f_grid_col_list.size()) c.F_Prn_W = g->F_Prn_X + g->F_Prn_W - x;
      x += c.F_Prn_W;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Printing

T_Logic O_Ini_Form_Data::Print_Form(std::string_view layout_name, int copies) {
  // The form is needed for its session, messages and controls. LOGIC_FALSE covers a missing
  // printer, a layout that did not load, a cancelled dialog and a failed print alike.
  if (!F_Form) return LOGIC_FALSE;
  platform::Printer* printer = nullptr;
  std::string kept;
  // Tested before Load_Ini, so that the user hears of the missing printer before anything is read.
  if (F_Print_Device == T_Printing_Device::pdPrinter && !platform::Printer::installed()) {
    F_Form->show_message("No Installed Printers", "No Installed Printers");
    return LOGIC_FALSE;
  }
  // The layout first: its count of copies is what the print dialog proposes, and what the user
  // then chooses there is printed.
  if (Load_Ini(F_Form->session_id(), layout_name) != LOGIC_TRUE) return LOGIC_FALSE;
  // A count passed by the caller goes before the layout's own C entry.
  int wanted = copies > 0 ? copies : F_Copies;
  // When sheets are held for a joint job, no dialog is shown and the printer is not changed here:
  // they are sent later by Send_Sheets.
  if (F_Print_Device == T_Printing_Device::pdPrinter && !F_Hold_Sheets) {
    printer = &platform::Printer::current();
    kept = printer->printer_name();
    const std::string named = Trim_Text(F_Form->Default_Printer);
    // A form with no default printer, or with "NO", asks the user; otherwise the named printer is
    // taken without a dialog.
    if (named.empty() || Upper_Text(named) == "NO") {
      platform::PrintDialogOptions options;
      options.copies = wanted;
      if (!platform::Printer::execute_dialog(options)) return LOGIC_FALSE;
      wanted = options.copies;
    } else {
      printer->set_printer_name(named);
    }
  }
  const T_Logic done = print(wanted) == 0 ? LOGIC_TRUE : LOGIC_FALSE;
  // The printer object is shared by the program, so the printer that was current before is put
  // back after the print, whether it succeeded or not.
  if (printer && !kept.empty() && printer->printer_name() != kept) printer->set_printer_name(kept);
  return done;
}

// Converts millimetres to device dots, rounding each value: at 300 dots per inch the factor is
// 11.811, so X=20 becomes 236. Positions and sizes of -1 mean "not given" and must stay as they
// are, hence the tests for above zero. The values are overwritten, so a millimetre layout has to
// be loaded again before another print().
void O_Ini_Form_Data::Scale_Items(double wx, double hy) {
  const auto sx = [wx](int& v) { v = static_cast<int>(std::lround(v * wx)); };
  const auto sy = [hy](int& v) { v = static_cast<int>(std::lround(v * hy)); };
  sx(F_X_Offset);
  sy(F_Y_Offset);
  for (auto& item : F_Items) {
    if (item->F_Prn_X > 0) sx(item->F_Prn_X);
    if (item->F_Prn_W > 0) sx(item->F_Prn_W);
    sx(item->F_Caption_Width);
    if (item->F_Prn_Y > 0) sy(item->F_Prn_Y);
    if (item->F_Prn_H > 0) sy(item->F_Prn_H);
    if (item->F_Prn_Row_Height > 0) sy(item->F_Prn_Row_Height);
    sy(item->F_header_height);
    sy(item->F_footer_height);
  }
}

// Needs a loaded layout. Lays out every sheet into F_Drawn first and writes to the device only at
// the end, so a refusal halfway leaves no partly printed job. Answers 0 or -1.
T_Result O_Ini_Form_Data::print(int copies) {
  if (copies > 0) F_Copies = copies;
  // Copies are a matter for the printer; picture and PDF output holds each sheet once.
  if (F_Print_Device != T_Printing_Device::pdPrinter) F_Copies = 1;
  F_Drawn.clear();
  // Size: the items' extent; the millimetre scale with the device's real dots per millimetre (a
  // factor cut to a whole number drifts by millimetres across a sheet).
  if (F_Print_Scale != "PIXEL") {
    if (F_Print_Device == T_Printing_Device::pdPrinter) {
      const platform::Printer& printer = platform::Printer::current();
      f_Width_ratio = printer.pixels_per_inch_x() / 25.4;
      f_height_ratio = printer.pixels_per_inch_y() / 25.4;
    } else {
      f_Width_ratio = Screen_PPI_X() / 25.4;
      f_height_ratio = Screen_PPI_Y() / 25.4;
    }
    Scale_Items(f_Width_ratio, f_height_ratio);
  }
  // The extent of the items gives the page size for files: an item at X=500 with W=200 and no
  // offset asks for a width of 700. For a printer the real page replaces it just below.
  F_Page_Width = F_Page_Height = 0;
  for (const auto& item : F_Items) {
    if (item->F_Prn_X > 0) F_Page_Width = std::max(F_Page_Width, item->F_Prn_X + std::max(0, item->F_Prn_W) + F_X_Offset);
    if (item->F_Prn_Y > 0) F_Page_Height = std::max(F_Page_Height, item->F_Prn_Y + std::max(0, item->F_Prn_H) + F_Y_Offset);
  }
  if (F_Print_Device == T_Printing_Device::pdPrinter) {
    platform::Printer& printer = platform::Printer::current();
    printer.set_copies(F_Copies);
    F_Page_Width = printer.page_width();
    F_Page_Height = printer.page_height();
    // The offsets are the margin the printer cannot reach, and the paper width is that of the
    // whole sheet. Place() needs both to turn sheet coordinates into printable ones.
    F_Sheet_Left = printer.physical_offset_x();
    F_Sheet_Top = printer.physical_offset_y();
    F_Sheet_Width = printer.paper_width();
  }
  // Keeps a layout without positioned items from asking for a picture of no size.
  F_Page_Width = std::max(F_Page_Width, 10);
  F_Page_Height = std::max(F_Page_Height, 10);
  // Two counters run from here: F_Page_No counts the sheets produced, F_Pages_Count the layout
  // page being filled. They part as soon as a grid needs a continuation sheet.
  F_Page_No = 1;
  F_Pages_Count = 1;
  F_Grid_Count = 0;
  for (auto& item : F_Items) item->F_Prn_Current_Row = 1;
  try {
    // If the grid of layout page 1 fills three sheets and page 2 needs one, page 1 gives sheets 1
    // to 3 and page 2 sheet 4.
    for (int p = 1; p <= F_Pages; ++p) {
      F_Sheet_Progress = false;
      Print_Page(p);
      // Continuation sheets while a grid of this layout page has rows left, as long as each sheet
      // moves some grid on (a grid no sheet prints would otherwise hold the loop for ever).
      while (!Grids_Done() && F_Sheet_Progress) {
        New_Page();
        F_Sheet_Progress = false;
        Print_Page(p);
      }
      // Keeps F_Pages_Count equal to p, which Grids_Done uses to pick the grids of the current
      // layout page.
      ++F_Pages_Count;
      if (p < F_Pages) New_Page();
    }
  } catch (const Barcode_Error& e) {
    // A barcode that cannot be made gives up the whole print. Nothing has reached the device yet,
    // so there is no job to abort. The English reason stands in when no Arabic one was set.
    Log_Error(F_Session, std::string("Pre-printed layout: ") + e.what());
    F_Form->show_message(F_Refusal_Arabic.empty() ? e.what() : F_Refusal_Arabic, e.what());
    return -1;
  }
  // The sheets stay in F_Drawn, and F_Page_No tells how many there are; Send_Sheets needs both.
  if (F_Hold_Sheets) return 0;
  return Write_Device() == LOGIC_TRUE ? 0 : -1;
}

// Appends the held sheets of other layouts to this one's and writes them all as one job, with this
// object's device, page size and title. The others are copied from, not changed, and must still be
// alive during the call.
T_Logic O_Ini_Form_Data::Send_Sheets(const std::vector<const O_Ini_Form_Data*>& following) {
  for (const O_Ini_Form_Data* other : following) {
    if (other == nullptr || other == this) continue;
    for (T_Layout_Op op : other->F_Drawn) {
      // Sheet numbers continue from those already here: after 2 sheets, the next layout's sheet 1
      // becomes 3. F_Page_No may grow only after all of that layout's operations are renumbered.
      op.Sheet += F_Page_No;
      F_Drawn.push_back(std::move(op));
    }
    F_Page_No += other->F_Page_No;
  }
  return Write_Device();
}

// An item without a page number appears on every layout page, and a layout of a single page
// ignores the numbers.
bool O_Ini_Form_Data::Item_On_Page(const O_Ini_Data& item, int layout_page) const {
  return item.Page_No <= 0 || F_Pages < 2 || item.Page_No == layout_page;
}

// Looks only at visible grids of the current layout page, so grids of later pages do not cause
// continuation sheets. With no such grid it is true at once.
bool O_Ini_Form_Data::Grids_Done() const {
  for (const auto& item : F_Items)
    if (item->Grid && !item->Finished && !item->F_Hidden && Item_On_Page(*item, F_Pages_Count)) return false;
  return true;
}

// FIRST and NOT_FIRST go by the sheet, not the layout page. The LAST variants ask Grids_Done at
// the moment the item is reached, so it matters whether its section stands before or after the
// grid's. An unknown word prints nothing.
bool O_Ini_Form_Data::Scope_Passes(const O_Ini_Data& item) const {
  const std::string& s = item.F_Scope;
  if (s == "ALL") return true;
  if (s == "FIRST") return F_Page_No == 1;
  if (s == "NOT_FIRST") return F_Page_No != 1;
  if (s == "LAST") return Grids_Done();
  if (s == "NOT_LAST") return !Grids_Done();
  if (s == "NOT_FIRST_LAST") return F_Page_No != 1 && !Grids_Done();
  return false;
}

// Runs once for each sheet, so items without a narrower scope repeat on continuation sheets. Items
// tied to a grid are skipped, as they are its columns and not boxes of their own.
void O_Ini_Form_Data::Print_Page(int layout_page) {
  for (auto& item : F_Items) {
    if (item->F_Name == "MAIN" || item->F_Hidden || item->f_grid_ini_data) continue;
    if (!Item_On_Page(*item, layout_page) || !Scope_Passes(*item)) continue;
    Print_Item(*item);
  }
}

// Only moves the sheet number on; the device's own page break comes later, in Write_Device.
void O_Ini_Form_Data::New_Page() { ++F_Page_No; }

T_Language O_Ini_Form_Data::Item_Language(const O_Ini_Data& item) const {
  if (item.F_Force_Language == T_Language_Mode::Arab) return T_Language::ARABIC;
  if (item.F_Force_Language == T_Language_Mode::English) return T_Language::LATIN;
  return F_language;
}

bool O_Ini_Form_Data::First_Language(const O_Ini_Data& item) const { return Item_Language(item) == Get_Lang1(); }

// Only items that lie below the last grid are shifted. With that grid at Y=200, an item at Y=600
// gets F_Displacment, and one at Y=200 or above gets 0.
int O_Ini_Form_Data::Displacement(const O_Ini_Data& item) const {
  if (f_last_grid_index < 0) return 0;
  const O_Ini_Data* grid = Get_Item(f_last_grid_index);
  return grid && grid->F_Prn_Y < item.F_Prn_Y ? F_Displacment : 0;
}

std::string O_Ini_Form_Data::File_In_Data_Folder(const std::string& name) const {
  if (name.empty()) return {};
  // A bare name is looked for among the layouts; any other name relative to the data folder, never
  // absolute nor climbing out of it.
  if (name.find_first_of("/\\") == std::string::npos) return name == ".." ? "" : Lay_Folder(F_Session) + name;
  return Layout_File_Path(F_Session, name);
}

// --- placing a box on the sheet (the drawing itself: form_layout_draw.cpp)

Rect O_Ini_Form_Data::Place(Rect box) const {
  // Offsets are added before mirroring, so in a right-to-left layout a positive X offset moves the
  // box to the left.
  box.left += F_X_Offset;
  box.right += F_X_Offset;
  box.top += F_Y_Offset;
  box.bottom += F_Y_Offset;
  if (F_Right_To_Left) {
    // Mirroring keeps the box's width: on a sheet 1000 wide, 100 to 300 becomes 700 to 900. The
    // full paper width is used where known, since X is measured from the paper's edge; with an
    // unprintable margin of 20 the result is then 680 to 880.
    const int width = F_Sheet_Width > 0 ? F_Sheet_Width : F_Page_Width;
    const int left = width - box.right, right = width - box.left;
    box.left = left;
    box.right = right;
  }
  // X and Y are the sheet's; a printer that cannot print its edge draws from inside it.
  return box.offset(-F_Sheet_Left, -F_Sheet_Top);
}

// ---------------------------------------------------------------------------------------------
// The device

void O_Ini_Form_Data::Paint_Sheet(platform::Canvas& canvas, int sheet) const { Paint_Layout_Sheet(canvas, F_Drawn, sheet); }

// Paints the operations of one sheet in the order they were recorded, so a later one covers an
// earlier one where they overlap.
void Paint_Layout_Sheet(platform::Canvas& canvas, const std::vector<T_Layout_Op>& drawn, int sheet) {
  Paint_Direction_Scope directions;
  for (const T_Layout_Op& op : drawn) {
    if (op.Sheet != sheet) continue;
    switch (op.What) {
      case T_Layout_Op::Text:
        // A negative background means none. The fill has to come before the text, or it would
        // cover it.
        if (op.Background >= 0) Fill_Rect_Color(canvas, op.Box, static_cast<platform::Color>(op.Background));
        Draw_Text_In_Rect(canvas, op.Box, op.Value, LOGIC_TRUE, op.Language, op.Alignment, &op.Font);
        break;
      case T_Layout_Op::Frame: {
        // The canvas is shared by all operations, so pen and brush are put back. The clear brush
        // keeps what was already painted inside the frame.
        const platform::Pen kept = canvas.pen();
        const platform::Brush brush = canvas.brush();
        canvas.pen().color = platform::clBlack;
        canvas.pen().width = op.Line_Width;
        canvas.brush().style = platform::BrushStyle::bsClear;
        canvas.rectangle(op.Box);
        canvas.pen() = kept;
        canvas.brush() = brush;
        break;
      }
      case T_Layout_Op::Fill: Fill_Rect_Color(canvas, op.Box, platform::clBlack); break;
      case T_Layout_Op::Picture: canvas.stretch_draw(op.Box, *op.Picture_Data); break;
      case T_Layout_Op::Barcode: {
        canvas.set_font(op.Font);
        Draw_Barcode(canvas, op.Box, static_cast<TBarcodeType>(op.Barcode_Type), op.Value, false, op.Module_Width,
                     op.Barcode_Caption);
        for (const T_Layout_Op::Label_Line& line : op.Label_Lines) {
          platform::Font font = op.Font;
          font.set_size(line.Font_Size);
          canvas.set_font(font);
          // The brush is cleared so that the line's background does not paint over what lies
          // beneath it, then restored for the next operation.
          const platform::Brush kept = canvas.brush();
          canvas.brush().style = platform::BrushStyle::bsClear;
          canvas.text_out(line.X, line.Y, line.Text);
          canvas.brush() = kept;
        }
        break;
      }
    }
  }
}

T_Logic O_Ini_Form_Data::Write_Device() {
  // A picture grows to what was drawn on it.
  const auto sheet_size = [this](int sheet) {
    int w = F_Page_Width, h = F_Page_Height;
    for (const T_Layout_Op& op : F_Drawn)
      if (op.Sheet == sheet) {
        // A frame gets 10 units of room beyond its box, as its line has a width of its own. A
        // frame ending at 850 on a page 800 wide makes the picture 860 wide.
        const int extra = op.What == T_Layout_Op::Frame ? 10 : 0;
        w = std::max(w, op.Box.right + extra);
        h = std::max(h, op.Box.bottom + extra);
      }
    return platform::Size{w, h};
  };
  try {
    switch (F_Print_Device) {
      case T_Printing_Device::pdPrinter: {
        platform::Printer& printer = platform::Printer::current();
        printer.set_title(F_Form ? F_Form->caption() : "");
        // With a form, a job that cannot start is also reported to the user; without one it only
        // answers LOGIC_FALSE.
        if (F_Form ? !Begin_Print_Job(printer, *F_Form) : !printer.begin_doc()) return LOGIC_FALSE;
        // The copies are set on the printer (print()); painted here only where it cannot make them.
        for (int copy = 0; copy < printer.copies_to_paint(); ++copy)
          for (int p = 1; p <= F_Page_No; ++p) {
            // The document opens on its first page, so a break goes before every sheet but the
            // very first. Two painted copies of 3 sheets come out as 1 2 3 1 2 3 with 5 breaks.
            if (p > 1 || copy > 0) printer.new_page();
            Paint_Sheet(printer.canvas(), p);
          }
        printer.end_doc();
        return LOGIC_TRUE;
      }
      case T_Printing_Device::pdFile: {
        std::string base = F_Default_Save_File_Name.empty() ? get_session_temp_file_name(F_Session, "") : F_Default_Save_File_Name;
        // Drops the extension so that the sheet number can follow the name: "out/inv.png" gives
        // "out/inv_1.PNG". A dot with a slash after it belongs to a folder, so "out.d/inv" is left
        // whole.
        if (const auto dot = base.find_last_of('.'); dot != std::string::npos && base.find('/', dot) == std::string::npos)
          base.erase(dot);
        std::error_code ec;
        // A failure to create the folder is not examined here; it shows when the first picture
        // cannot be saved.
        std::filesystem::create_directories(std::filesystem::path(base).parent_path(), ec);
        for (int p = 1; p <= F_Page_No; ++p) {
          const platform::Size size = sheet_size(p);
          platform::Bitmap picture(size.width, size.height);
          picture.fill(platform::clWhite);
          Paint_Sheet(picture.canvas(), p);
          const std::string file = base + "_" + std::to_string(p) + ".PNG";
          // The exception is caught at the end of this method, which tells the user. Files of
          // earlier sheets stay on disk and in F_Saved_File_List.
          if (!picture.save_to_file(file)) throw std::system_error(std::make_error_code(std::errc::io_error), file);
          F_Saved_File_List.push_back(file);
        }
        return LOGIC_TRUE;
      }
      case T_Printing_Device::pdPDF: {
        const std::string file = get_session_temp_file_name(F_Session, ".PDF");
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
        std::string written;
        Save_Pages_As_PDF(
            F_Page_No,
            [&](int k, platform::Bitmap& picture) {
              // The PDF writer counts its pages from 0, the sheets are numbered from 1.
              const platform::Size size = sheet_size(k + 1);
              picture.set_size(size.width, size.height);
              picture.fill(platform::clWhite);
              Paint_Sheet(picture.canvas(), k + 1);
            },
            written, file);
        // The name recorded is the one the writer hands back, not the one asked for.
        F_Saved_File_List.push_back(written);
        return LOGIC_TRUE;
      }
      default: return LOGIC_FALSE;
    }
  } catch (const std::system_error& e) {
    Log_Error(F_Session, std::string("Pre-printed layout: ") + e.what());
    if (F_Form) F_Form->show_message("تعذر حفظ الملف", "The file could not be written");
    return LOGIC_FALSE;
  }
}

// ---------------------------------------------------------------------------------------------
// Entries

T_Logic Print_Form_Layout(O_Form& form, std::string_view layout_name, T_Printing_Device device, int copies,
                          std::vector<std::string>* files) {
  const std::string sid = form.session_id();
  std::string name{layout_name};
  if (PrePrn_Ini_Exists(sid, name) != LOGIC_TRUE) {
    // The plain name goes first, then the one for the form's language: INV is followed by INV_A in
    // the first language and INV_E otherwise. LOGIC_FALSE from here means that neither exists.
    name += form.Language() == Get_Lang1() ? "_A" : "_E";
    if (PrePrn_Ini_Exists(sid, name) != LOGIC_TRUE) return LOGIC_FALSE;
  }
  O_Ini_Form_Data data(&form, device);
  const bool to_files = device == T_Printing_Device::pdFile || device == T_Printing_Device::pdPDF;
  // The list works both ways: its first name, if there is one, is the wanted output name, and
  // after the print the whole list is replaced by the files written.
  if (to_files && files && !files->empty()) data.F_Default_Save_File_Name = files->front();
  const T_Logic printed = data.Print_Form(name, copies);
  if (to_files && files) *files = data.Saved_File_List();
  // The layout is there, so no other is tried; a print that did not come out (a cancelled dialog,
  // a job that could not start) answers neither "1" nor "0".
  return printed == LOGIC_TRUE ? LOGIC_TRUE : T_Logic{0};
}

T_Logic Print_Form_Default_Layout(O_Form& form, T_Printing_Device device, std::vector<std::string>* files,
                                  int copies) {
  // Tries the form's name, then its Form_Name, then its design, and moves on only when the answer
  // is LOGIC_FALSE, that is when no such layout exists. A cancelled or failed print stops the
  // search, so the user is not asked a second time.
  const T_Logic by_name = Print_Form_Layout(form, form.name(), device, copies, files);
  if (by_name != LOGIC_FALSE) return by_name;
  if (const T_Logic by_form = Print_Form_Layout(form, form.Form_Name(), device, copies, files); by_form != LOGIC_FALSE)
    return by_form;
  // A form made for one kind of record of many (a voucher type's "TJVR_01") shares its design's
  // layout, named by its form property ("JVR_FORM.ini").
  const O_PREFrmProp* prop = form.Form_Prop();
  // A form without a property, or whose design equals a name already tried, has nothing further to
  // look for.
  const std::string design = prop != nullptr ? Upper_Text(Trim_Text(prop->Id())) : std::string();
  if (design.empty() || design == Upper_Text(form.name()) || design == Upper_Text(form.Form_Name()))
    return LOGIC_FALSE;
  return Print_Form_Layout(form, design, device, copies, files);
}

}  // namespace zyl
