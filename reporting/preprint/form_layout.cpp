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
#include "reporting/preprint/qr_code.h"

namespace zyl {

std::string Layout_Folder(std::string_view session_id) { return Path_With_Slash(get_session_path(session_id)) + "PrePrn/"; }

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

namespace {

std::string Lay_Folder(std::string_view session_id) { return Layout_Folder(session_id); }
T_Date_Format Lay_Date_Format(const std::string& f, bool& with_day) { return Layout_Date_Format(f, with_day); }

using platform::Rect;

T_Strings Lay_Split(std::string_view text, const char* sep) {
  T_Strings parts;
  Split_Text(text, sep, parts);
  return parts;
}

int Lay_Kind_Of(const std::string& alignment) { return alignment == "L" ? 0 : alignment == "R" ? 1 : 2; }

bool Lay_Is_Number(T_Data_Type t) { return t == T_Data_Type::IS_NUMBER; }

// Only parameters meant for print are printed: a layout file is written by users, and the system's
// parameters hold the mail password and the gateways' tokens.
bool Lay_Printable_Param(const std::string& name) {
  const std::string upper = Upper_Text(name);
  if (upper.rfind("PRN_", 0) != 0) return false;
  for (const char* secret : {"PASSWORD", "TOKEN", "SECRET", "PWD", "USER_WORD", "KEY"})
    if (upper.find(secret) != std::string::npos) return false;
  return true;
}

bool Lay_Secret_Column(const std::string& name) {
  const std::string upper = Upper_Text(name);
  for (const char* secret : {"PASSWORD", "USER_WORD", "TOKEN", "SECRET", "PWD", "HASH"})
    if (upper.find(secret) != std::string::npos) return true;
  return false;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The list file

T_Result Read_Preprint_List(std::string_view session_id, std::string_view list_name, T_Language language,
                            bool files_must_exist, std::vector<O_Form_Preprint>& entries) {
  entries.clear();
  const std::string name{list_name};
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
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    T_Strings f = Lay_Split(*it, ";");
    f.resize(std::max<std::size_t>(f.size(), 6));
    for (std::string& s : f) s = Trim_Text(s);
    const std::string c = Upper_Text(f[0]), u = Upper_Text(f[1]), lang = Upper_Text(f[2]);
    if (c != "NO" && c != comp) continue;
    if (u != "NO" && u != user) continue;
    if (!lang.empty() && !(lang == "ARABIC" && language == T_Language::ARABIC) &&
        !(lang == "ENGLISH" && language == T_Language::LATIN))
      continue;
    if (f[3].empty()) continue;
    if (files_must_exist && PrePrn_Ini_Exists(session_id, f[3]) != LOGIC_TRUE) continue;
    entries.push_back(O_Form_Preprint{f[1], f[3], f[4], f[5]});
  }
  return entries.empty() ? -1 : 0;
}

// ---------------------------------------------------------------------------------------------
// Loading

O_Ini_Form_Data::O_Ini_Form_Data(O_Form* form, T_Printing_Device device) : F_Form(form), F_Print_Device(device) {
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

O_Ini_Data* O_Ini_Form_Data::get_ini_data_by_name(std::string_view name) const {
  const std::string wanted = Upper_Text(Trim_Text(name));
  if (wanted.empty()) return nullptr;
  for (const auto& item : F_Items)
    if (item->F_Name == wanted) return item.get();
  return nullptr;
}

std::string Layout_Sizes_Refused(const O_Ini_File& ini) {
  // A sheet in device units at 1200 dots per inch is about 10,000 by 14,000; in millimetres a metre.
  const bool pixels = Upper_Text(Trim_Text(ini.ReadString("MAIN", "SCALE", "PIXEL"))) == "PIXEL";
  const long long limit = pixels ? 30000 : 1000;
  T_Strings sections;
  ini.ReadSections(sections);
  for (const std::string& section : sections) {
    for (const std::string_view key : {"X", "Y", "W", "H", "RH", "ROWS", "CAPTION_WIDTH", "TITLE_HEIGHT",
                                       "FOOTER_HEIGHT", "X_OFFSET", "Y_OFFSET"}) {
      const std::string value = Trim_Text(ini.ReadString(section, key, ""));
      if (value.empty()) continue;
      long long n = 0;
      const char* end = value.data() + value.size();
      const auto read = std::from_chars(value.data() + (value[0] == '+' ? 1 : 0), end, n);
      // A text that is no number reads as the key's default, as before.
      if (read.ec == std::errc::invalid_argument || (read.ec == std::errc() && read.ptr != end)) continue;
      if (read.ec == std::errc() && n >= -limit && n <= limit) continue;
      return "[" + section + "] " + std::string(key) + "=" + value + " (" + std::to_string(-limit) + " to " +
             std::to_string(limit) + ")";
    }
  }
  return {};
}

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

T_Logic O_Ini_Form_Data::Load_Ini(std::string_view session_id, std::string_view layout_name) {
  F_Items.clear();
  if (PrePrn_Ini_Exists(session_id, layout_name) != LOGIC_TRUE) return LOGIC_FALSE;
  F_Session = session_id;
  O_Ini_File ini(Lay_Folder(session_id) + std::string(layout_name) + ".ini");
  if (Refuse_Layout_Sizes(session_id, ini, layout_name, F_Form)) return LOGIC_FALSE;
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
  F_Right_To_Left = bidi == "RIGHT" ? true : bidi == "LEFT" ? false : F_language != T_Language::LATIN;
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
  if (F_Print_Device == T_Printing_Device::pdPrinter && platform::Printer::installed()) {
    platform::Printer& printer = platform::Printer::current();
    if (printer.printing()) printer.abort();
    printer.set_orientation(F_Print_Direction == "LANDSCAPE" ? platform::PrinterOrientation::poLandscape
                                                            : platform::PrinterOrientation::poPortrait);
  }

  F_Pages = 1;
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
    if (d->F_Function_Name == "CTRL") d->F_Function_Name.clear();
    d->F_Ctrl_Name = trimmed(s, "CTRL");
    d->F_Ctrl_data_type = trimmed(s, "CTRL_DATA_TYPE", "DATA");
    d->F_Ctrl_Fld_Name = trimmed(s, "CTRL_FLD_NAME");
    d->F_Table_info_name = trimmed(s, "TABLE_ID");
    d->Dict_Id = trimmed(s, "DICT_ID");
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
    if (d->F_caption_text_Alignment == "C") d->F_caption_text_Alignment = trimmed(s, "CAPTION_ALIGN", "C");
    const auto caption_key = [&](const char* header, const char* caption) {
      const std::string h = text(s, header, "\x01");
      return h == "\x01" ? text(s, caption) : h;
    };
    d->F_caption_text_Font_Name = Trim_Text(caption_key("HEADER_FONT_NAME", "CAPTION_FONT_NAME"));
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
    d->F_Force_Language = lang == "ARABIC"    ? T_Language_Mode::Arab
                        : lang == "ENGLISH" ? T_Language_Mode::English
                                            : T_Language_Mode::BILENGUAL;
    // "1" switches the rules on; "0", as written by layouts that mean "off", leaves them off.
    d->F_Hor_Lines = logic(s, "HOR_LINES");
    d->F_Ver_Lines = logic(s, "VER_LINES");
    d->F_Print_Empty = integer(s, "PRINT_EMPTY", 1) != 0;
    d->Page_No = integer(s, "PAGE_NO", 0);
    d->F_Scope = trimmed(s, "SCOPE", "ALL");
    d->F_Hidden = Trim_Text(text(s, "MODE")) == "H";
    d->Fit_Rows = d->F_Prn_Row_Height > 0 && d->F_Prn_H >= 0 ? d->F_Prn_H / d->F_Prn_Row_Height : -1;
    F_Pages = std::max(F_Pages, d->Page_No);
    F_Items.push_back(std::move(d));
  }
  Set_Grids_data();
  return LOGIC_TRUE;
}

void O_Ini_Form_Data::Set_Grids_data() {
  F_Max_grid = 0;
  if (!F_Form) return;
  const auto grid_of = [this](const O_Ini_Data& item) -> O_Custom_Grid* {
    O_CustomControl* c = F_Form->Get_Control(item.F_Name);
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
      grid_item = get_ini_data_by_name(item.F_Grid_Name);
    } else {
      for (auto& g : F_Items)
        if (g->Grid && g->Grid->get_column_by_id(item.F_Name)) grid_item = g.get();
    }
    if (!grid_item || !grid_item->Grid) continue;
    item.f_grid_ini_data = grid_item;
    grid_item->f_grid_col_list.push_back(i);
  }
  for (auto& g : F_Items) {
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
  if (!F_Form) return LOGIC_FALSE;
  platform::Printer* printer = nullptr;
  std::string kept;
  if (F_Print_Device == T_Printing_Device::pdPrinter && !platform::Printer::installed()) {
    F_Form->show_message("No Installed Printers", "No Installed Printers");
    return LOGIC_FALSE;
  }
  // The layout first: its count of copies is what the print dialog proposes, and what the user
  // then chooses there is printed.
  if (Load_Ini(F_Form->session_id(), layout_name) != LOGIC_TRUE) return LOGIC_FALSE;
  int wanted = copies > 0 ? copies : F_Copies;
  if (F_Print_Device == T_Printing_Device::pdPrinter && !F_Hold_Sheets) {
    printer = &platform::Printer::current();
    kept = printer->printer_name();
    const std::string named = Trim_Text(F_Form->Default_Printer);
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
  if (printer && !kept.empty() && printer->printer_name() != kept) printer->set_printer_name(kept);
  return done;
}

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

T_Result O_Ini_Form_Data::print(int copies) {
  if (copies > 0) F_Copies = copies;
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
  }
  F_Page_Width = std::max(F_Page_Width, 10);
  F_Page_Height = std::max(F_Page_Height, 10);
  F_Page_No = 1;
  F_Pages_Count = 1;
  F_Grid_Count = 0;
  for (auto& item : F_Items) item->F_Prn_Current_Row = 1;
  try {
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
      ++F_Pages_Count;
      if (p < F_Pages) New_Page();
    }
  } catch (const Barcode_Error& e) {
    Log_Error(F_Session, std::string("Pre-printed layout: ") + e.what());
    F_Form->show_message(F_Refusal_Arabic.empty() ? e.what() : F_Refusal_Arabic, e.what());
    return -1;
  }
  if (F_Hold_Sheets) return 0;
  return Write_Device() == LOGIC_TRUE ? 0 : -1;
}

T_Logic O_Ini_Form_Data::Send_Sheets(const std::vector<const O_Ini_Form_Data*>& following) {
  for (const O_Ini_Form_Data* other : following) {
    if (other == nullptr || other == this) continue;
    for (T_Layout_Op op : other->F_Drawn) {
      op.Sheet += F_Page_No;
      F_Drawn.push_back(std::move(op));
    }
    F_Page_No += other->F_Page_No;
  }
  return Write_Device();
}

bool O_Ini_Form_Data::Item_On_Page(const O_Ini_Data& item, int layout_page) const {
  return item.Page_No <= 0 || F_Pages < 2 || item.Page_No == layout_page;
}

bool O_Ini_Form_Data::Grids_Done() const {
  for (const auto& item : F_Items)
    if (item->Grid && !item->Finished && !item->F_Hidden && Item_On_Page(*item, F_Pages_Count)) return false;
  return true;
}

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

void O_Ini_Form_Data::Print_Page(int layout_page) {
  for (auto& item : F_Items) {
    if (item->F_Name == "MAIN" || item->F_Hidden || item->f_grid_ini_data) continue;
    if (!Item_On_Page(*item, layout_page) || !Scope_Passes(*item)) continue;
    Print_Item(*item);
  }
}

void O_Ini_Form_Data::New_Page() { ++F_Page_No; }

T_Language O_Ini_Form_Data::Item_Language(const O_Ini_Data& item) const {
  if (item.F_Force_Language == T_Language_Mode::Arab) return T_Language::ARABIC;
  if (item.F_Force_Language == T_Language_Mode::English) return T_Language::LATIN;
  return F_language;
}

bool O_Ini_Form_Data::First_Language(const O_Ini_Data& item) const { return Item_Language(item) == Get_Lang1(); }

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

// --- values

std::string O_Ini_Form_Data::Number_Text(O_Ini_Data& item, long double n, int decimals) {
  if (item.Decimals >= 0) decimals = item.Decimals;
  decimals = std::max(0, decimals);
  n = Round_Num(decimals, n);
  if (item.Format == "FRAC") return Fraction_Digits_Text(decimals, n);
  if (item.Format == "INT") return Num2Fixed_Text(0, std::trunc(n));
  if (item.F_Num_Separator == 1) return Num2Thousands_Text(decimals, false, n);
  return Num2Fixed_Text(decimals, n);
}

std::string O_Ini_Form_Data::Date_Text(O_Ini_Data& item, const std::string& date) {
  bool with_day = false;
  const T_Date_Format f = Lay_Date_Format(item.Format, with_day);
  if (!with_day || Trim_Text(date).empty()) return date;
  return Format_Date_Text(O_Main_Data().Date_Type, date, f, Item_Language(item));
}

std::string O_Ini_Form_Data::Control_Value(O_Ini_Data& item, O_CustomControl& control) {
  if (dynamic_cast<O_Custom_Grid*>(&control)) return {};
  const T_Language lang = Item_Language(item);
  if (item.F_Ctrl_data_type == "CAPTION") return control.Ctrl_Caption(lang);
  auto* data = dynamic_cast<O_Control*>(&control);
  if (!data) return {};
  if (Lay_Is_Number(control.Data_Type())) {
    if (item.Alignment == "C") item.Alignment = "R";
    return Number_Text(item, data->AsNum(), control.Decimals());
  }
  if (item.F_Ctrl_data_type == "DESCR" && !control.Dict_ID().empty()) {
    O_Dict* dict = get_session_dict(F_Session, control.Dict_ID());
    if (dict) {
      O_Flds rec;
      if (dict->Table_Info() &&
          Read_Rec_By_Keys_Info(F_Session, dict->Table_Info(), control.Fld_Name(), data->AsText(), &rec) == 0)
        if (const O_Fld* f = rec.Fld_Is_Exist(First_Language(item) ? "ANAME" : "LNAME")) return f->AsText();
    }
    return {};
  }
  if (control.Data_Type() == T_Data_Type::IS_DATE) return Date_Text(item, data->AsText());
  return data->Screen_Text(lang);
}

std::string O_Ini_Form_Data::Item_Value(O_Ini_Data& item, int depth) {
  const std::string t = Upper_Text(Trim_Text(item.Text));
  if (t == "_FRAME" || t == "_FRAME_GRID" || !F_Form) return {};
  O_CustomControl* control = F_Form->Get_Control(item.F_Name);
  if (!control && item.F_Function_Name.empty()) control = F_Form->Get_Control(item.F_Ctrl_Name);
  std::string value = control ? Control_Value(item, *control) : std::string{};
  if (value.empty() && !item.F_Ctrl_Name.empty() && depth < 8)
    if (O_Ini_Data* other = get_ini_data_by_name(item.F_Ctrl_Name); other && other != &item)
      value = other->F_Function_Name.empty() ? Item_Value(*other, depth + 1) : Function_Value(*other);
  if (value.empty()) value = item.Text;
  return value;
}

std::string O_Ini_Form_Data::Compose(const std::string& line) {
  std::string out;
  for (const std::string& raw : Lay_Split(line, "+")) {
    const std::string piece = Trim_Text(raw);
    if (piece.empty()) continue;
    if (O_CustomControl* c = F_Form ? F_Form->Get_Control(piece) : nullptr) {
      O_Ini_Data probe;
      out += Control_Value(probe, *c);
    } else if (O_Ini_Data* other = get_ini_data_by_name(piece)) {
      out += other->F_Function_Name.empty() ? Item_Value(*other, 1) : Function_Value(*other);
    } else {
      out += piece;
    }
  }
  return out;
}

O_Column* O_Ini_Form_Data::Form_Column(const std::string& id, O_Custom_Grid*& grid) const {
  grid = nullptr;
  if (!F_Form || Trim_Text(id).empty()) return nullptr;
  // The grids the layout places first, then every grid of the form: a layout that prints only the
  // totals of a voucher's lines still finds their column.
  for (const auto& g : F_Items)
    if (g->Grid)
      if (O_Column* col = g->Grid->get_column_by_id(id)) {
        grid = g->Grid;
        return col;
      }
  for (int i = 0; i < F_Form->component_count(); ++i)
    if (auto* g = dynamic_cast<O_Custom_Grid*>(F_Form->component(i)))
      if (O_Column* col = g->get_column_by_id(id)) {
        grid = g;
        return col;
      }
  return nullptr;
}

std::string O_Ini_Form_Data::Sum_Value(O_Ini_Data& item) {
  O_Custom_Grid* grid = nullptr;
  O_Column* col = Form_Column(item.F_Ctrl_Name, grid);
  if (!col) return {};
  long double sum = 0;
  for (int r = 1; r <= grid->Row_Count(); ++r) sum += col->Get_AsNum(r);
  if (item.Alignment == "C") item.Alignment = "R";
  return Number_Text(item, sum, col->Decimals());
}

std::string O_Ini_Form_Data::Num_Exp_Value(O_Ini_Data& item) {
  if (!F_Form || Trim_Text(item.F_Ctrl_Name).empty()) return {};
  // The items printed so far are operands by their names, before the form's controls and columns.
  const auto value_of = [this, &item](const std::string& operand) -> std::optional<long double> {
    for (const auto& other : F_Items)
      if (other.get() != &item && other->F_Has_Value && other->F_Name == operand) {
        std::string v = Trim_Text(other->Value);
        v.erase(std::remove(v.begin(), v.end(), ','), v.end());
        return Text2Num(v);
      }
    return F_Form->Operand_Value(operand);
  };
  // An operand without a value prints nothing rather than a made-up figure.
  const std::optional<long double> n = Calc_Num_Exp_Text(item.F_Ctrl_Name, value_of);
  if (!n) return {};
  const int decimals = std::max(0, item.Decimals >= 0 ? item.Decimals : get_local_amount_decimals());
  return item.F_Num_Separator == 1 ? Num2Thousands_Text(decimals, false, Round_Num(decimals, *n))
                                   : Num2Fixed_Text(decimals, Round_Num(decimals, *n));
}

std::string O_Ini_Form_Data::Tafqeet_Value(O_Ini_Data& item) {
  if (!F_Form || item.F_Ctrl_Name.empty()) return {};
  long double amount = 0;
  int decimals = -1;
  bool found = false;
  if (O_CustomControl* c = F_Form->Get_Control(item.F_Ctrl_Name); c && !dynamic_cast<O_Custom_Grid*>(c)) {
    if (auto* data = dynamic_cast<O_Control*>(c)) {
      amount = data->AsNum();
      decimals = c->Decimals();
      found = true;
    }
  }
  if (O_Custom_Grid* grid = nullptr; !found)
    if (O_Column* col = Form_Column(item.F_Ctrl_Name, grid)) {
      for (int r = 1; r <= grid->Row_Count(); ++r) amount += col->Get_AsNum(r);
      decimals = col->Decimals();
      found = true;
    }
  if (!found)
    if (O_Ini_Data* other = get_ini_data_by_name(item.F_Ctrl_Name); other && other != &item) {
      std::string v = other->F_Function_Name.empty() ? Item_Value(*other, 1) : Function_Value(*other);
      v.erase(std::remove(v.begin(), v.end(), ','), v.end());
      amount = Text2Num(v);
      decimals = other->Decimals;
      found = true;
    }
  if (!found) return {};
  if (decimals < 0) decimals = get_local_amount_decimals();
  std::string out;
  const bool arabic = Item_Language(item) == T_Language::ARABIC;
  return Amount_In_Words(arabic ? 0 : 1, decimals, arabic ? O_Main_Data().Curr_AName : O_Main_Data().Curr_LName, out,
                         item.Text, item.Text, amount);
}

std::string O_Ini_Form_Data::Query_Value(O_Ini_Data& item, O_Custom_Grid* grid, int row) {
  const std::string path = File_In_Data_Folder(item.F_Path);
  if (path.empty() || !std::filesystem::is_regular_file(path)) return {};
  // A statement file that is a link out of the data location is not read.
  if (!File_Inside_Folder(get_session_path(F_Session), path)) {
    Log_Error(F_Session, "Pre-printed layout item " + item.F_Name + ": its statement file leads out of the data location.");
    return {};
  }
  std::ifstream in(path, std::ios::binary);
  T_Strings lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  // A statement someone wrote into a file: one read-only statement, the form's values bound.
  const std::string statement = Read_Only_Select(lines);
  if (statement.empty()) {
    Log_Error(F_Session, "Pre-printed layout item " + item.F_Name + ": its statement is not one read-only SELECT.");
    return {};
  }
  O_Flds params;
  O_Controls& controls = F_Form->Form_Controls();
  for (int i = 0; i < controls.count(); ++i)
    if (O_Control* c = controls.Get_Index(i); c && !c->Fld_Name().empty() && !params.Fld_Is_Exist(c->Fld_Name()))
      params.Add(O_Fld::Create_Text(c->Fld_Name(), c->AsText()));
  if (grid && row > 0)
    for (int i = 0; i < grid->columncount(); ++i)
      if (O_Column* col = grid->get_column(i); col && !params.Fld_Is_Exist(col->name()))
        params.Add(O_Fld::Create_Text(col->name(), col->Get_AsText(row)));
  O_Query q;
  q.SQL = {statement};
  q.Read_Only_Required = true;
  q.Query_Flds(&params);
  if (q.Open_Query(F_Session) != 0 || q.Eof()) return {};
  std::string value;
  if (const std::unique_ptr<O_Flds> rec = q.Flds()) {
    const O_Fld* f = item.F_AFld_Name.empty() ? nullptr : rec->Fld_Is_Exist(item.F_AFld_Name);
    if (!f && rec->count() > 0) f = rec->Get(0);
    if (f) value = f->AsText();
  }
  q.Close();
  if (item.Decimals > 0) return Fix_Decimals_Text(value, item.Decimals);
  return Date_Text(item, value);
}

std::string O_Ini_Form_Data::Fld_Name_Value(O_Ini_Data& item, O_Custom_Grid* grid, int row) {
  if (!F_Form || item.F_Ctrl_Name.empty()) return {};
  const T_Strings keys = Lay_Split(item.F_Ctrl_Name, ";");
  const T_Strings key_flds = Lay_Split(item.F_Ctrl_Fld_Name, ";");
  std::string names, values, dict_id = item.Dict_Id, code;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const std::string key = Trim_Text(keys[i]);
    std::string fld = i < key_flds.size() ? Trim_Text(key_flds[i]) : "";
    std::string value;
    if (O_CustomControl* c = F_Form->Get_Control(key)) {
      if (auto* d = dynamic_cast<O_Control*>(c)) value = d->AsText();
      if (fld.empty()) fld = c->Fld_Name();
      if (dict_id.empty() && keys.size() == 1) dict_id = c->Dict_ID();
    } else if (O_Column* col = grid ? grid->get_column_by_id(key) : nullptr) {
      value = row > 0 ? col->Get_AsText(row) : "";
      if (fld.empty()) fld = col->Fld_Name();
      if (dict_id.empty() && keys.size() == 1) dict_id = col->Dict_ID();
    } else {
      continue;
    }
    if (code.empty()) code = Trim_Text(value);
    names += (names.empty() ? "" : ";") + fld;
    values += (values.empty() ? "" : ";") + value;
  }
  // Only a dictionary's own table, a code the user may see and a column that keeps no secret: the
  // layout names the table and field, and may not read users' or other private rows through it.
  O_Dict* dict = dict_id.empty() ? nullptr : get_session_dict(F_Session, dict_id);
  if (!dict || !dict->Table_Info() || names.empty()) return {};
  const O_Table_Info* table = dict->Table_Info();
  if (!item.F_Table_info_name.empty() && Upper_Text(item.F_Table_info_name) != Upper_Text(table->Name())) return {};
  if (Upper_Text(table->Name()).rfind("S_", 0) == 0) return {};
  const std::string field = First_Language(item) ? item.F_AFld_Name : item.F_LFld_Name;
  if (field.empty() || Lay_Secret_Column(field)) return {};
  if (code_is_secured(F_Session, dict_id, {}, code) == LOGIC_TRUE) return {};
  O_Flds rec;
  if (Read_Rec_By_Keys_Info(F_Session, table, names, values, &rec) != 0) return {};
  const O_Fld* f = rec.Fld_Is_Exist(field);
  if (!f) return {};
  return f->Data_Type() == T_Data_Type::IS_DATE ? Date_Text(item, f->AsText()) : f->AsText();
}

std::string O_Ini_Form_Data::Function_Value(O_Ini_Data& item) {
  const std::string& f = item.F_Function_Name;
  const bool latin = Item_Language(item) == T_Language::LATIN;
  if (f == "SUM") return Sum_Value(item);
  if (f == "PARAM") {
    if (item.F_Ctrl_Name.empty() || !Lay_Printable_Param(item.F_Ctrl_Name)) return {};
    return get_session_params(F_Session).get_param_text(item.F_Ctrl_Name);
  }
  if (f == "TIME") return Get_Time_Text();
  if (f == "DATE") {
    bool with_day = false;
    const T_Date_Format fmt = Lay_Date_Format(item.Format, with_day);
    return Format_Date_Text(O_Main_Data().Date_Type, Get_Today(), with_day ? fmt : T_Date_Format::DD_MM_YY,
                            Item_Language(item));
  }
  if (f == "PAGE_NO") return (latin ? " Page No : " : " صفحة رقم :") + std::to_string(F_Page_No);
  if (f == "USER") return get_session_user_id(F_Session);
  if (f == "USER_NAME") return First_Language(item) ? get_session_user_aname(F_Session) : get_session_user_lname(F_Session);
  if (f == "COMPANY_NAME")
    return First_Language(item) ? get_session_company_title(F_Session) : get_session_company_ltitle(F_Session);
  if (f == "CUST_NAME") return First_Language(item) ? get_customer_aname() : get_customer_lname();
  if (f == "DATA_CHANGED") return F_Form && F_Form->DataChanged() == LOGIC_TRUE ? item.Text : "";
  if (f == "FLD_NAME") return item.f_grid_ini_data ? "" : Fld_Name_Value(item, nullptr, 0);
  if (f == "TAFQEET") return Tafqeet_Value(item);
  if (f == "NUM_EXP") return Num_Exp_Value(item);
  if (f == "CELL") {
    for (auto& g : F_Items)
      if (g->Grid)
        if (O_Column* col = g->Grid->get_column_by_id(item.F_Ctrl_Name))
          return item.F_Cell_Row >= 1 && item.F_Cell_Row <= g->Grid->Row_Count() ? Cell_Text(item, *col, item.F_Cell_Row) : "";
    return {};
  }
  if (f == "QUERY") return item.f_grid_ini_data ? "" : Query_Value(item, nullptr, 0);
  if (f == "QR" || f == "COMPLEX") {
    std::string out;
    for (const std::string& line : Lay_Split(item.F_Ctrl_Name, ";")) out += (out.empty() ? "" : "\n") + Compose(line);
    return out;
  }
  if (f == "ID_MEMO") {
    O_CustomControl* c = F_Form ? F_Form->Get_Control(item.F_Name) : nullptr;
    if (!c) c = F_Form ? F_Form->Get_Control(item.F_Ctrl_Name) : nullptr;
    auto* d = dynamic_cast<O_Control*>(c);
    if (!d || c->Dict_ID().empty()) return {};
    O_Flds rec;
    if (Read_Dict_Image_Rec(F_Session, c->Dict_ID(), d->AsText(), &rec, 1) != 0) return {};
    const O_Fld* note = rec.Fld_Is_Exist(First_Language(item) ? "IMAGE_ANOTE" : "IMAGE_LNOTE");
    return note ? note->AsText() : "";
  }
  return {};
}

std::string O_Ini_Form_Data::Cell_Text(O_Ini_Data& item, O_Column& column, int row) {
  const T_Language lang = Item_Language(item);
  if (Lay_Is_Number(column.Data_Type())) {
    if (item.Alignment == "C") item.Alignment = "R";
    long double n = column.Get_AsNum(row);
    if (item.F_Function_Name == "SUM" && item.f_grid_ini_data && !item.f_grid_ini_data->F_grid_group_by.empty()) {
      O_Ini_Data& g = *item.f_grid_ini_data;
      const auto key_of = [&](int r) {
        std::string k;
        for (const std::string& c : Lay_Split(g.F_grid_group_by, ";")) k += g.Grid->astext(Trim_Text(c), r) + ";";
        return k;
      };
      const std::string key = key_of(row);
      n = 0;
      for (int r = 1; r <= g.Grid->Row_Count(); ++r)
        if (key_of(r) == key) n += column.Get_AsNum(r);
    }
    return Number_Text(item, n, column.Decimals());
  }
  if (column.Data_Type() == T_Data_Type::IS_DATE) return Date_Text(item, column.Get_AsText(row));
  return column.Get_Cell_Value(lang, row).AsText();
}

// --- drawing

Rect O_Ini_Form_Data::Place(Rect box) const {
  box.left += F_X_Offset;
  box.right += F_X_Offset;
  box.top += F_Y_Offset;
  box.bottom += F_Y_Offset;
  if (F_Right_To_Left) {
    const int left = F_Page_Width - box.right, right = F_Page_Width - box.left;
    box.left = left;
    box.right = right;
  }
  return box;
}

platform::Font O_Ini_Form_Data::Item_Font(const O_Ini_Data& item, bool caption) const {
  platform::Font font = F_Font;
  const std::string& name = caption ? item.F_caption_text_Font_Name : item.F_Font_Name;
  const int size = caption ? item.F_caption_text_Font_Size : item.F_Size;
  const int color = caption ? item.F_caption_text_Font_Color : item.Font_Color;
  const std::string& style = caption ? item.F_caption_text_Font_Styles : item.F_Font_Styles;
  if (!name.empty()) font.set_name(name);
  if (size > 0) font.set_size(size);
  if (color >= 0) font.set_color(static_cast<platform::Color>(color));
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
  if (!item.F_Print_Empty && Is_Empty_Value_Logic(text) == LOGIC_TRUE) return;
  if (Trim_Text(text).empty()) return;
  if (kind == 0 && item.Format == "BARCODE") {
    // The item's label file, when the program's "preprn" folder holds one, says more of its look.
    T_Barcode_Label label;
    const bool labelled = Read_Barcode_Label(item, label);
    int type = item.Barcode_Type <= 0 ? static_cast<int>(TBarcodeType::bcCode128A) : item.Barcode_Type;
    if (labelled && label.Type >= 0) type = label.Type;
    T_Barcode_Bars bars;
    try {
      if (type >= kBarcode_Type_Count) throw Barcode_Error("O_BarCode: wrong BarcodeType");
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
    op.Module_Width = std::max(1, static_cast<int>(std::lround(ratio * (F_Print_Scale == "PIXEL" ? 1.0 : f_Width_ratio / 3.78))));
    const int width = bars.Width * op.Module_Width / 100;
    if (F_Right_To_Left) op.Box.left = op.Box.right - width; else op.Box.right = op.Box.left + width;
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
  op.Background = background >= 0 ? background : (kind == 0 ? item.F_BG_Color : -1);
  F_Drawn.push_back(std::move(op));
}

// ---------------------------------------------------------------------------------------------
// Barcode label files: "preprn/<form>_<item>.ini" in the program's folder (names matched without
// regard to case, as the files were written on a system that ignores it).

namespace {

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
  if (int t = -1; number("MAIN", "BARTYPE", t) && t >= 0 && t < kBarcode_Type_Count) label.Type = t;
  const auto line = [&](const char* section, T_Barcode_Label::Line& l) {
    bool any = text(section, "CAPTION", l.Caption);
    any = text(section, "CTRLID", l.Ctrl_Id) || any;
    any = number(section, "FONTSIZE", l.Font_Size) || any;
    any = number(section, "LEFT", l.Left) || any;
    any = number(section, "TOP", l.Top) || any;
    return any;
  };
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
  if (label.Height > 0) op.Box.bottom = op.Box.top + static_cast<int>(label.Height * fy);
  op.Barcode_Caption = false;
  const int base_size = label.Font_Size > 0 ? label.Font_Size : op.Font.size();
  const auto place = [&](const T_Barcode_Label::Line& l, int default_x, int default_y, std::string text) {
    T_Layout_Op::Label_Line out;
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
    if (O_CustomControl* c = l.Ctrl_Id.empty() ? nullptr : F_Form->Get_Control(Trim_Text(l.Ctrl_Id)))
      if (auto* d = dynamic_cast<O_Control*>(c)) value = d->Screen_Text(F_language);
    const std::string text = l.Caption + (!l.Caption.empty() && !value.empty() ? " " : "") + value;
    if (!Trim_Text(text).empty()) op.Label_Lines.push_back(place(l, op.Box.left, op.Box.bottom + 1, text));
  }
}

void O_Ini_Form_Data::Refuse_Item(const O_Ini_Data&, const std::string& arabic, const std::string& latin) {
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
  if (Trim_Text(value).empty() && item.F_Caption_Width <= 0) return;
  item.Value = value;
  item.F_Has_Value = true;
  Rect box{item.F_Prn_X, item.F_Prn_Y + shift, item.F_Prn_X + item.F_Prn_W, item.F_Prn_Y + item.F_Prn_H + shift};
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
  const int rh = item.F_Prn_Row_Height > 0 ? item.F_Prn_Row_Height : box.height() - 1;
  int top = box.top;
  for (std::string line : Lay_Split(text, "\n")) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (box.bottom < top + std::max(1, rh) && top != box.top) break;
    Draw_Text(item, Rect{box.left, top, box.right, top + rh}, line, 0);
    top += rh + 1;
  }
}

void O_Ini_Form_Data::Draw_QR(O_Ini_Data& item, const std::string& text) {
  auto picture = std::make_shared<platform::Bitmap>();
  if (QR_Code_Bitmap(text, 1, picture.get()) != 0) return;
  const int shift = f_footer_after_grid ? -Displacement(item) : F_Continues ? Displacement(item) : 0;
  Draw_Picture(Rect{item.F_Prn_X, item.F_Prn_Y + shift, item.F_Prn_X + item.F_Prn_W, item.F_Prn_Y + item.F_Prn_H + shift}, std::move(picture));
}

void O_Ini_Form_Data::Print_Item(O_Ini_Data& item) {
  const std::string t = Upper_Text(Trim_Text(item.Text));
  const std::string& f = item.F_Function_Name;
  const int down = Displacement(item);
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
  if (f == "_FRAME" || t == "_FRAME") return Draw_Frame(box, item.F_Size > 0 ? item.F_Size : 2);
  if (f == "_FRAME_GRID" || t == "_FRAME_GRID") {
    Draw_Frame(box, 2);
    const int rh = item.F_Prn_Row_Height > 0 ? item.F_Prn_Row_Height : item.F_Prn_Height_in_rows > 0 ? item.F_Prn_H / item.F_Prn_Height_in_rows : 0;
    if (rh > 0)
      for (int y = item.F_Prn_Y + rh; y < item.F_Prn_Y + item.F_Prn_H; y += rh) Draw_Fill(Rect{item.F_Prn_X, y + down - 1, item.F_Prn_X + item.F_Prn_W, y + down + 1});
    int x = item.F_Prn_X;
    for (const std::string& w : Lay_Split(item.f_col_widths, ";")) {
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
    for (const std::string& part : Lay_Split(item.F_Ctrl_Name, ";")) fields.emplace_back(std::to_string(tag++), Compose(part));
    std::string text, error;
    // An invoice code without one of its fields would be read as another invoice: the print stops.
    if (EInvoice_QR_Text(fields, text, error) != 0)
      Refuse_Item(item, "لا يمكن طباعة رمز الفاتورة للبند " + item.F_Name + " : " + error,
                  "The e-invoice code of item " + item.F_Name + " cannot be printed: " + error);
    item.Value = text;
    return Draw_QR(item, text);
  }
  if (f == "COMPLEX" || f == "ID_MEMO") return Draw_Memo(item, Function_Value(item), box);
  if (!f.empty()) {
    const std::string value = Function_Value(item);
    if (!value.empty()) Draw_Value_With_Caption(item, value, "", value_shift);
    return;
  }
  if (item.Grid) return Print_Grid(item);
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

// --- grids

void O_Ini_Form_Data::Print_Grid(O_Ini_Data& g) {
  O_Custom_Grid& grid = *g.Grid;
  if (!g.Grid_Rows_Taken) {
    // The rows in print order, on a copy: printing never changes the form's grid.
    g.Grid_Rows_Taken = true;
    for (int r = 1; r <= grid.Row_Count(); ++r) g.Grid_Rows.push_back(r);
    while (!g.Grid_Rows.empty() && grid.Empty_Row(g.Grid_Rows.back()) == LOGIC_TRUE) g.Grid_Rows.pop_back();
    if (!g.f_grid_page_Group_By.empty() && !grid.get_column_by_id(g.f_grid_page_Group_By)) g.f_grid_page_Group_By.clear();
    if (!g.f_grid_page_Group_By.empty()) {
      std::vector<int> rows;
      for (int r : g.Grid_Rows)
        if (grid.Empty_Row(r) != LOGIC_TRUE) rows.push_back(r);
      O_Column* key = grid.get_column_by_id(g.f_grid_page_Group_By);
      const bool number = Lay_Is_Number(key->Data_Type());
      std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        return number ? key->Get_AsNum(a) < key->Get_AsNum(b) : key->Get_AsText(a) < key->Get_AsText(b);
      });
      g.Grid_Rows = rows;
    }
  }
  const auto finish = [&] {
    if (!g.Finished) {
      g.Finished = true;
      ++F_Grid_Count;
      F_Sheet_Progress = true;
    }
  };
  if (g.Finished) return;
  if (g.F_grid_Current_Row >= g.Grid_Rows.size()) return finish();  // a grid without rows is finished once

  const int y0 = g.F_Prn_Y + Displacement(g);
  const int rh = std::max(1, g.F_Prn_Row_Height);
  if (g.F_header_height > 0)
    for (int i : g.f_grid_col_list) {
      O_Ini_Data& c = *F_Items[static_cast<std::size_t>(i)];
      std::string caption = c.F_Caption;
      if (caption.empty())
        if (O_Column* col = grid.get_column_by_id(c.F_Name)) caption = col->Ctrl_Caption(Item_Language(c));
      if (!Trim_Text(caption).empty())
        Draw_Text(c, Rect{c.F_Prn_X, y0 - g.F_header_height, c.F_Prn_X + c.F_Prn_W, y0 - 2}, caption, 2, g.F_BG_Color);
    }
  int y = y0, n = 0;
  bool finished_here = false;
  while (true) {
    if (g.F_grid_Current_Row >= g.Grid_Rows.size()) {
      finish();
      finished_here = true;
      break;
    }
    // A box lower than one row still takes one row a sheet, so the grid always goes on.
    const bool fits = n < std::max(1, g.Fit_Rows);
    if (!fits && !F_Continues) break;
    const int row = g.Grid_Rows[g.F_grid_Current_Row];
    std::string key;
    if (!g.F_grid_group_by.empty())
      for (const std::string& c : Lay_Split(g.F_grid_group_by, ";")) key += grid.astext(Trim_Text(c), row) + ";";
    const bool grouped_out = !g.F_grid_group_by.empty() &&
                             std::find(g.f_printed_rows_data.begin(), g.f_printed_rows_data.end(), key) != g.f_printed_rows_data.end();
    if (!grouped_out) {
      if (grid.Empty_Row(row) != LOGIC_TRUE) {
        if (Print_Row_Columns(g, row, y)) {
          ++n;
          Print_Row_Items(g, row, y);
          y += rh;
        }
        if (!key.empty()) g.f_printed_rows_data.push_back(key);
      }
      ++g.F_Prn_Current_Row;
    }
    ++g.F_grid_Current_Row;
    F_Sheet_Progress = true;
    if (g.F_grid_Current_Row >= g.Grid_Rows.size()) {
      finish();
      finished_here = true;
      break;
    }
    if (!g.f_grid_page_Group_By.empty()) {
      O_Column* k = grid.get_column_by_id(g.f_grid_page_Group_By);
      if (k->Get_AsText(row) != k->Get_AsText(g.Grid_Rows[g.F_grid_Current_Row])) break;
    }
  }
  const bool follows = F_Continues || f_footer_after_grid;
  if (g.F_footer_height > 0) {
    const int top = follows ? y : g.F_Prn_Y + g.F_Prn_H + Displacement(g);
    for (int i : g.f_grid_col_list) {
      O_Ini_Data& c = *F_Items[static_cast<std::size_t>(i)];
      if (c.F_Footer.empty()) continue;
      std::string text = c.F_Footer;
      if (Trim_Text(c.F_Footer) == "_SUM") {
        O_Column* col = grid.get_column_by_id(c.F_Name);
        if (!col) continue;
        long double sum = 0;
        for (int r : g.Grid_Rows) sum += col->Get_AsNum(r);
        const int dec = col->Decimals();
        text = c.F_Num_Separator == 1 ? Num2Thousands_Text(dec, false, sum) : Num2Fixed_Text(dec, sum);
      }
      Draw_Text(c, Rect{c.F_Prn_X, top, c.F_Prn_X + c.F_Prn_W, top + g.F_footer_height - 2}, text, 2, g.F_BG_Color);
    }
  }
  const int m = follows ? n : std::max(0, g.Fit_Rows);
  if (g.F_Hor_Lines) {
    if (g.F_header_height > 0) Draw_Fill(Rect{g.F_Prn_X, y0 - g.F_header_height - 2, g.F_Prn_X + g.F_Prn_W, y0 - g.F_header_height});
    for (int k = 0; k <= m; ++k) Draw_Fill(Rect{g.F_Prn_X, y0 + k * rh - 2, g.F_Prn_X + g.F_Prn_W, y0 + k * rh});
    if (g.F_footer_height > 0) Draw_Fill(Rect{g.F_Prn_X, y0 + m * rh + g.F_footer_height - 2, g.F_Prn_X + g.F_Prn_W, y0 + m * rh + g.F_footer_height});
  }
  if (g.F_Ver_Lines) {
    const int top = g.F_header_height > 0 ? y0 - g.F_header_height : y0;
    const int bottom = y0 + m * rh + (g.F_footer_height > 0 ? g.F_footer_height : 0);
    std::vector<int> xs;
    for (int i : g.f_grid_col_list) xs.push_back(F_Items[static_cast<std::size_t>(i)]->F_Prn_X);
    if (g.f_grid_col_list.empty()) xs.push_back(g.F_Prn_X);
    else {
      const O_Ini_Data& last = *F_Items[static_cast<std::size_t>(g.f_grid_col_list.back())];
      xs.push_back(last.F_Prn_X + last.F_Prn_W);
    }
    for (int x : xs) Draw_Fill(Rect{x, top, x + 2, bottom});
  }
  const int index = static_cast<int>(std::find_if(F_Items.begin(), F_Items.end(), [&](const auto& p) { return p.get() == &g; }) - F_Items.begin());
  if (finished_here && f_footer_after_grid) {
    F_Displacment = std::max(0, g.F_Prn_H - (y - y0));
    f_last_grid_index = index;
  } else if (F_Continues) {
    F_Displacment = std::max(0, y - (g.F_Prn_Y + g.F_Prn_H));
    f_last_grid_index = index;
  }
}

// A cell of a grid row: blanks beside a text against a vertical rule, a box narrowed inside the
// horizontal rules.
void O_Ini_Form_Data::Draw_Row_Cell(O_Ini_Data& g, O_Ini_Data& c, Rect box, std::string text) {
  if (g.F_Ver_Lines) text = c.Alignment == "L" ? "  " + text : c.Alignment == "R" ? text + "  " : text;
  if (g.F_Hor_Lines) {
    box.left += 1;
    box.right -= 1;
  }
  c.Value = text;
  c.F_Has_Value = true;
  Draw_Text(c, box, text, 0);
}

bool O_Ini_Form_Data::Print_Row_Columns(O_Ini_Data& g, int row, int y) {
  // A line the form marks as not to be printed prints nothing and is not counted.
  if (const O_Row_Info* info = g.Grid->Row_Info(row); info && info->Printed == LOGIC_FALSE) return false;
  const int rh = std::max(1, g.F_Prn_Row_Height);
  for (int i : g.f_grid_col_list) {
    O_Ini_Data& c = *F_Items[static_cast<std::size_t>(i)];
    O_Column* col = g.Grid->get_column_by_id(c.F_Name);
    if (!col || c.F_Hidden) continue;
    Rect box{c.F_Prn_X, y, c.F_Prn_X + c.F_Prn_W, y + rh};
    if (g.Line_No >= 2) {
      const int lh = rh / g.Line_No;
      box.top = y + (c.Line_No - 1) * lh;
      box.bottom = box.top + lh;
    }
    Draw_Row_Cell(g, c, box, Cell_Text(c, *col, row));
  }
  return true;
}

void O_Ini_Form_Data::Print_Row_Items(O_Ini_Data& g, int row, int y) {
  const int rh = std::max(1, g.F_Prn_Row_Height);
  for (int i : g.f_grid_col_list) {
    O_Ini_Data& c = *F_Items[static_cast<std::size_t>(i)];
    if (c.F_Hidden || g.Grid->get_column_by_id(c.F_Name)) continue;
    Rect box{c.F_Prn_X, y, c.F_Prn_X + c.F_Prn_W, y + rh};
    if (g.Line_No >= 2) {
      const int lh = rh / g.Line_No;
      box.top = y + (c.Line_No - 1) * lh;
      box.bottom = box.top + lh;
    }
    std::string text;
    if (c.F_Function_Name.empty()) {
      O_CustomControl* control = F_Form->Get_Control(c.F_Name);
      if (!control) control = F_Form->Get_Control(c.F_Ctrl_Name);
      if (control) text = Control_Value(c, *control);
    } else if (c.F_Function_Name == "ROW_NO") {
      text = std::to_string(g.F_Prn_Current_Row);
    } else if (c.F_Function_Name == "QUERY") {
      text = Query_Value(c, g.Grid, row);
    } else if (c.F_Function_Name == "FLD_NAME") {
      text = Fld_Name_Value(c, g.Grid, row);
    } else if (c.F_Function_Name == "ID_MEMO" || c.F_Function_Name == "_IMAGE_FLD") {
      O_Column* col = g.Grid->get_column_by_id(c.F_Ctrl_Name);
      const std::string dict = col ? col->Get_cell_Dict_Id(row) : "";
      if (dict.empty()) continue;
      if (c.F_Function_Name == "_IMAGE_FLD") {
        T_Picture picture;
        if (Load_Dict_Image(F_Session, dict, col->Get_AsText(row), picture, 1) == 0 && !picture.empty()) {
          auto bitmap = std::make_shared<platform::Bitmap>();
          bitmap->assign(picture);
          Draw_Picture(box, std::move(bitmap));
        }
        continue;
      }
      O_Flds rec;
      if (Read_Dict_Image_Rec(F_Session, dict, col->Get_AsText(row), &rec, 1) == 0)
        if (const O_Fld* note = rec.Fld_Is_Exist(First_Language(c) ? "IMAGE_ANOTE" : "IMAGE_LNOTE"))
          Draw_Memo(c, note->AsText(), box);
      continue;
    } else {
      text = c.Text;
    }
    if (text.empty()) text = c.Text;
    if (text.empty()) continue;
    if (c.Decimals > 0) text = Fix_Decimals_Text(text, c.Decimals);
    else text = Date_Text(c, text);
    Draw_Row_Cell(g, c, box, text);
  }
}

// ---------------------------------------------------------------------------------------------
// The device

void O_Ini_Form_Data::Paint_Sheet(platform::Canvas& canvas, int sheet) const { Paint_Layout_Sheet(canvas, F_Drawn, sheet); }

void Paint_Layout_Sheet(platform::Canvas& canvas, const std::vector<T_Layout_Op>& drawn, int sheet) {
  Paint_Direction_Scope directions;
  for (const T_Layout_Op& op : drawn) {
    if (op.Sheet != sheet) continue;
    switch (op.What) {
      case T_Layout_Op::Text:
        if (op.Background >= 0) Fill_Rect_Color(canvas, op.Box, static_cast<platform::Color>(op.Background));
        Draw_Text_In_Rect(canvas, op.Box, op.Value, LOGIC_TRUE, op.Language, op.Alignment, &op.Font);
        break;
      case T_Layout_Op::Frame: {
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
        if (!printer.begin_doc()) return LOGIC_FALSE;
        // The copies are set on the printer (print()); painted here only where it cannot make them.
        for (int copy = 0; copy < printer.copies_to_paint(); ++copy)
          for (int p = 1; p <= F_Page_No; ++p) {
            if (p > 1 || copy > 0) printer.new_page();
            Paint_Sheet(printer.canvas(), p);
          }
        printer.end_doc();
        return LOGIC_TRUE;
      }
      case T_Printing_Device::pdFile: {
        std::string base = F_Default_Save_File_Name.empty() ? get_session_temp_file_name(F_Session, "") : F_Default_Save_File_Name;
        if (const auto dot = base.find_last_of('.'); dot != std::string::npos && base.find('/', dot) == std::string::npos)
          base.erase(dot);
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(base).parent_path(), ec);
        for (int p = 1; p <= F_Page_No; ++p) {
          const platform::Size size = sheet_size(p);
          platform::Bitmap picture(size.width, size.height);
          picture.fill(platform::clWhite);
          Paint_Sheet(picture.canvas(), p);
          const std::string file = base + "_" + std::to_string(p) + ".PNG";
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
              const platform::Size size = sheet_size(k + 1);
              picture.set_size(size.width, size.height);
              picture.fill(platform::clWhite);
              Paint_Sheet(picture.canvas(), k + 1);
            },
            written, file);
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
    name += form.Language() == Get_Lang1() ? "_A" : "_E";
    if (PrePrn_Ini_Exists(sid, name) != LOGIC_TRUE) return LOGIC_FALSE;
  }
  O_Ini_Form_Data data(&form, device);
  const bool to_files = device == T_Printing_Device::pdFile || device == T_Printing_Device::pdPDF;
  if (to_files && files && !files->empty()) data.F_Default_Save_File_Name = files->front();
  data.Print_Form(name, copies);
  if (to_files && files) *files = data.Saved_File_List();
  return LOGIC_TRUE;
}

T_Logic Print_Form_Default_Layout(O_Form& form, T_Printing_Device device, std::vector<std::string>* files,
                                  int copies) {
  const T_Logic by_name = Print_Form_Layout(form, form.name(), device, copies, files);
  if (by_name != LOGIC_FALSE) return by_name;
  if (const T_Logic by_form = Print_Form_Layout(form, form.Form_Name(), device, copies, files); by_form != LOGIC_FALSE)
    return by_form;
  // A form made for one kind of record of many (a voucher type's "TJVR_01") shares its design's
  // layout, named by its form property ("JVR_FORM.ini").
  const O_PREFrmProp* prop = form.Form_Prop();
  const std::string design = prop != nullptr ? Upper_Text(Trim_Text(prop->Id())) : std::string();
  if (design.empty() || design == Upper_Text(form.name()) || design == Upper_Text(form.Form_Name()))
    return LOGIC_FALSE;
  return Print_Form_Layout(form, design, device, copies, files);
}

}  // namespace zyl
