#include "reporting/preprint/form_layout.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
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

namespace {

using platform::Rect;

std::string Lay_Folder(std::string_view session_id) {
  return Path_With_Slash(get_session_path(session_id)) + "PrePrn/";
}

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

T_Date_Format Lay_Date_Format(const std::string& f, bool& with_day) {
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

T_Logic O_Ini_Form_Data::Load_Ini(std::string_view session_id, std::string_view layout_name) {
  F_Items.clear();
  if (PrePrn_Ini_Exists(session_id, layout_name) != LOGIC_TRUE) return LOGIC_FALSE;
  F_Session = session_id;
  O_Ini_File ini(Lay_Folder(session_id) + std::string(layout_name) + ".ini");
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
    d->X = integer(s, "X", -1);
    d->Y = integer(s, "Y", -1);
    d->W = integer(s, "W", -1);
    d->H = integer(s, "H", -1);
    d->RH = integer(s, "RH", -1);
    d->Rows = integer(s, "ROWS", -1);
    d->Line_No = integer(s, "LINE_NO", 1);
    d->Text = text(s, "T");
    d->Path = trimmed(s, "P");
    d->Func = trimmed(s, "FUNC");
    if (d->Func == "CTRL") d->Func.clear();
    d->Ctrl = trimmed(s, "CTRL");
    d->Ctrl_Data_Type = trimmed(s, "CTRL_DATA_TYPE", "DATA");
    d->Ctrl_Fld_Name = trimmed(s, "CTRL_FLD_NAME");
    d->Table_Id = trimmed(s, "TABLE_ID");
    d->Dict_Id = trimmed(s, "DICT_ID");
    const T_Strings flds = Lay_Split(trimmed(s, "FLD_NAME"), ";");
    d->AFld_Name = flds.empty() ? "" : Trim_Text(flds[0]);
    d->LFld_Name = flds.size() > 1 ? Trim_Text(flds[1]) : d->AFld_Name;
    d->Grid_Name = Upper_Text(trimmed(s, "GRID"));
    d->Ordered = logic(s, "ORDERED");
    d->Group_By = trimmed(s, "GROUP_BY");
    d->Page_Group_By = trimmed(s, "PAGE_GROUP_BY");
    d->Title_Height = integer(s, "TITLE_HEIGHT", 0);
    d->Footer_Height = integer(s, "FOOTER_HEIGHT", 0);
    d->Caption = text(s, "CAPTION");
    d->Caption_Width = integer(s, "CAPTION_WIDTH", 0);
    d->Footer = text(s, "FOOTER");
    d->Col_Widths = text(s, "COL_WIDTHS");
    d->Alignment = trimmed(s, "A", "C");
    d->Caption_Alignment = trimmed(s, "HEADER_ALIGN", "C");
    if (d->Caption_Alignment == "C") d->Caption_Alignment = trimmed(s, "CAPTION_ALIGN", "C");
    const auto caption_key = [&](const char* header, const char* caption) {
      const std::string h = text(s, header, "\x01");
      return h == "\x01" ? text(s, caption) : h;
    };
    d->Caption_Font_Name = Trim_Text(caption_key("HEADER_FONT_NAME", "CAPTION_FONT_NAME"));
    d->Caption_Font_Size = static_cast<int>(Text2Num(caption_key("HEADER_FONT_SIZE", "CAPTION_FONT_SIZE").empty()
                                                         ? "-1"
                                                         : caption_key("HEADER_FONT_SIZE", "CAPTION_FONT_SIZE")));
    const std::string cc = caption_key("HEADER_FONT_COLOR", "CAPTION_FONT_COLOR");
    d->Caption_Font_Color = cc.empty() ? -1 : static_cast<int>(Text2Num(cc));
    d->Caption_Font_Style = Upper_Text(caption_key("HEADER_FONT_STYLE", "CAPTION_FONT_STYLE"));
    d->Font_Name = trimmed(s, "FNAME");
    d->Font_Size = integer(s, "S", -1);
    d->Font_Color = integer(s, "COLOR", -1);
    d->Font_Style = Upper_Text(trimmed(s, "STYLE"));
    d->BG_Color = integer(s, "BG_COLOR", -1);
    d->Decimals = integer(s, "DEC", -1);
    d->Num_Sep = integer(s, "NUM_SEP", -1);
    d->Format = trimmed(s, "FORMAT");
    d->Barcode_Type = integer(s, "TYPE", -1);
    d->Ratio = integer(s, "RATIO", -1);
    d->Cell_Row = integer(s, "ROW", -1);
    const std::string lang = Upper_Text(trimmed(s, "LANG"));
    d->Force_Language = lang == "ARABIC"    ? T_Language_Mode::Arab
                        : lang == "ENGLISH" ? T_Language_Mode::English
                                            : T_Language_Mode::BILENGUAL;
    // "1" switches the rules on; "0", as written by layouts that mean "off", leaves them off.
    d->Hor_Lines = logic(s, "HOR_LINES");
    d->Ver_Lines = logic(s, "VER_LINES");
    d->Print_Empty = integer(s, "PRINT_EMPTY", 1) != 0;
    d->Page_No = integer(s, "PAGE_NO", 0);
    d->Scope = trimmed(s, "SCOPE", "ALL");
    d->Hidden = Trim_Text(text(s, "MODE")) == "H";
    d->Fit_Rows = d->RH > 0 && d->H >= 0 ? d->H / d->RH : -1;
    F_Pages = std::max(F_Pages, d->Page_No);
    F_Items.push_back(std::move(d));
  }
  Set_Grids_Data();
  return LOGIC_TRUE;
}

void O_Ini_Form_Data::Set_Grids_Data() {
  F_Max_grid = 0;
  if (!F_Form) return;
  const auto grid_of = [this](const O_Ini_Data& item) -> O_Custom_Grid* {
    O_CustomControl* c = F_Form->Get_Control(item.F_Name);
    if (!c && item.Func.empty()) c = F_Form->Get_Control(item.Ctrl);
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
    if (!item.Grid_Name.empty()) {
      grid_item = get_ini_data_by_name(item.Grid_Name);
    } else {
      for (auto& g : F_Items)
        if (g->Grid && g->Grid->get_column_by_id(item.F_Name)) grid_item = g.get();
    }
    if (!grid_item || !grid_item->Grid) continue;
    item.Grid_Item = grid_item;
    grid_item->Grid_Items.push_back(i);
  }
  for (auto& g : F_Items) {
    if (!g->Grid || !g->Ordered || g->Grid_Items.empty()) continue;
    int x = g->X;
    for (std::size_t k = 0; k < g->Grid_Items.size(); ++k) {
      O_Ini_Data& c = *F_Items[static_cast<std::size_t>(g->Grid_Items[k])];
      c.X = x;
      if (k + 1 == g->Grid_Items.size()) c.W = g->X + g->W - x;
      x += c.W;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Printing

T_Logic O_Ini_Form_Data::Print_Form(std::string_view layout_name, int copies) {
  if (!F_Form) return LOGIC_FALSE;
  platform::Printer* printer = nullptr;
  std::string kept;
  if (F_Print_Device == T_Printing_Device::pdPrinter) {
    if (!platform::Printer::installed()) {
      F_Form->show_message("No Installed Printers", "No Installed Printers");
      return LOGIC_FALSE;
    }
    printer = &platform::Printer::current();
    kept = printer->printer_name();
    const std::string named = Trim_Text(F_Form->Default_Printer);
    if (named.empty() || Upper_Text(named) == "NO") {
      platform::PrintDialogOptions options;
      if (!platform::Printer::execute_dialog(options)) return LOGIC_FALSE;
    } else {
      printer->set_printer_name(named);
    }
  }
  T_Logic done = LOGIC_FALSE;
  if (Load_Ini(F_Form->session_id(), layout_name) == LOGIC_TRUE) done = print(copies) == 0 ? LOGIC_TRUE : LOGIC_FALSE;
  if (printer && !kept.empty() && printer->printer_name() != kept) printer->set_printer_name(kept);
  return done;
}

void O_Ini_Form_Data::Scale_Items(double wx, double hy) {
  const auto sx = [wx](int& v) { v = static_cast<int>(std::lround(v * wx)); };
  const auto sy = [hy](int& v) { v = static_cast<int>(std::lround(v * hy)); };
  sx(F_X_Offset);
  sy(F_Y_Offset);
  for (auto& item : F_Items) {
    if (item->X > 0) sx(item->X);
    if (item->W > 0) sx(item->W);
    sx(item->Caption_Width);
    if (item->Y > 0) sy(item->Y);
    if (item->H > 0) sy(item->H);
    if (item->RH > 0) sy(item->RH);
    sy(item->Title_Height);
    sy(item->Footer_Height);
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
    if (item->X > 0) F_Page_Width = std::max(F_Page_Width, item->X + std::max(0, item->W) + F_X_Offset);
    if (item->Y > 0) F_Page_Height = std::max(F_Page_Height, item->Y + std::max(0, item->H) + F_Y_Offset);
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
  for (auto& item : F_Items) item->Prn_Current_Row = 1;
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
    F_Form->show_message(e.what(), e.what());
    return -1;
  }
  return Write_Device() == LOGIC_TRUE ? 0 : -1;
}

bool O_Ini_Form_Data::Item_On_Page(const O_Ini_Data& item, int layout_page) const {
  return item.Page_No <= 0 || F_Pages < 2 || item.Page_No == layout_page;
}

bool O_Ini_Form_Data::Grids_Done() const {
  for (const auto& item : F_Items)
    if (item->Grid && !item->Finished && !item->Hidden && Item_On_Page(*item, F_Pages_Count)) return false;
  return true;
}

bool O_Ini_Form_Data::Scope_Passes(const O_Ini_Data& item) const {
  const std::string& s = item.Scope;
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
    if (item->F_Name == "MAIN" || item->Hidden || item->Grid_Item) continue;
    if (!Item_On_Page(*item, layout_page) || !Scope_Passes(*item)) continue;
    Print_Item(*item);
  }
}

void O_Ini_Form_Data::New_Page() { ++F_Page_No; }

T_Language O_Ini_Form_Data::Item_Language(const O_Ini_Data& item) const {
  if (item.Force_Language == T_Language_Mode::Arab) return T_Language::ARABIC;
  if (item.Force_Language == T_Language_Mode::English) return T_Language::LATIN;
  return F_language;
}

bool O_Ini_Form_Data::First_Language(const O_Ini_Data& item) const { return Item_Language(item) == Get_Lang1(); }

int O_Ini_Form_Data::Displacement(const O_Ini_Data& item) const {
  if (f_last_grid_index < 0) return 0;
  const O_Ini_Data* grid = Get_Item(f_last_grid_index);
  return grid && grid->Y < item.Y ? F_Displacment : 0;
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
  if (item.Num_Sep == 1) return Num2Thousands_Text(decimals, false, n);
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
  if (item.Ctrl_Data_Type == "CAPTION") return control.Ctrl_Caption(lang);
  auto* data = dynamic_cast<O_Control*>(&control);
  if (!data) return {};
  if (Lay_Is_Number(control.Data_Type())) {
    if (item.Alignment == "C") item.Alignment = "R";
    return Number_Text(item, data->AsNum(), control.Decimals());
  }
  if (item.Ctrl_Data_Type == "DESCR" && !control.Dict_ID().empty()) {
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
  if (!control && item.Func.empty()) control = F_Form->Get_Control(item.Ctrl);
  std::string value = control ? Control_Value(item, *control) : std::string{};
  if (value.empty() && !item.Ctrl.empty() && depth < 8)
    if (O_Ini_Data* other = get_ini_data_by_name(item.Ctrl); other && other != &item)
      value = other->Func.empty() ? Item_Value(*other, depth + 1) : Function_Value(*other);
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
      out += other->Func.empty() ? Item_Value(*other, 1) : Function_Value(*other);
    } else {
      out += piece;
    }
  }
  return out;
}

std::string O_Ini_Form_Data::Sum_Value(O_Ini_Data& item) {
  if (!F_Form) return {};
  for (auto& g : F_Items) {
    if (!g->Grid) continue;
    if (O_Column* col = g->Grid->get_column_by_id(item.Ctrl)) {
      long double sum = 0;
      for (int r = 1; r <= g->Grid->Row_Count(); ++r) sum += col->Get_AsNum(r);
      if (item.Alignment == "C") item.Alignment = "R";
      return Number_Text(item, sum, col->Decimals());
    }
  }
  return {};
}

std::string O_Ini_Form_Data::Tafqeet_Value(O_Ini_Data& item) {
  if (!F_Form || item.Ctrl.empty()) return {};
  long double amount = 0;
  int decimals = -1;
  bool found = false;
  if (O_CustomControl* c = F_Form->Get_Control(item.Ctrl); c && !dynamic_cast<O_Custom_Grid*>(c)) {
    if (auto* data = dynamic_cast<O_Control*>(c)) {
      amount = data->AsNum();
      decimals = c->Decimals();
      found = true;
    }
  }
  if (!found)
    for (auto& g : F_Items)
      if (g->Grid && !found)
        if (O_Column* col = g->Grid->get_column_by_id(item.Ctrl)) {
          for (int r = 1; r <= g->Grid->Row_Count(); ++r) amount += col->Get_AsNum(r);
          decimals = col->Decimals();
          found = true;
        }
  if (!found)
    if (O_Ini_Data* other = get_ini_data_by_name(item.Ctrl); other && other != &item) {
      std::string v = other->Func.empty() ? Item_Value(*other, 1) : Function_Value(*other);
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
  const std::string path = File_In_Data_Folder(item.Path);
  if (path.empty() || !std::filesystem::is_regular_file(path)) return {};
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
    const O_Fld* f = item.AFld_Name.empty() ? nullptr : rec->Fld_Is_Exist(item.AFld_Name);
    if (!f && rec->count() > 0) f = rec->Get(0);
    if (f) value = f->AsText();
  }
  q.Close();
  if (item.Decimals > 0) return Fix_Decimals_Text(value, item.Decimals);
  return Date_Text(item, value);
}

std::string O_Ini_Form_Data::Fld_Name_Value(O_Ini_Data& item, O_Custom_Grid* grid, int row) {
  if (!F_Form || item.Ctrl.empty()) return {};
  const T_Strings keys = Lay_Split(item.Ctrl, ";");
  const T_Strings key_flds = Lay_Split(item.Ctrl_Fld_Name, ";");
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
  if (!item.Table_Id.empty() && Upper_Text(item.Table_Id) != Upper_Text(table->Name())) return {};
  if (Upper_Text(table->Name()).rfind("S_", 0) == 0) return {};
  const std::string field = First_Language(item) ? item.AFld_Name : item.LFld_Name;
  if (field.empty() || Lay_Secret_Column(field)) return {};
  if (code_is_secured(F_Session, dict_id, {}, code) == LOGIC_TRUE) return {};
  O_Flds rec;
  if (Read_Rec_By_Keys_Info(F_Session, table, names, values, &rec) != 0) return {};
  const O_Fld* f = rec.Fld_Is_Exist(field);
  if (!f) return {};
  return f->Data_Type() == T_Data_Type::IS_DATE ? Date_Text(item, f->AsText()) : f->AsText();
}

std::string O_Ini_Form_Data::Function_Value(O_Ini_Data& item) {
  const std::string& f = item.Func;
  const bool latin = Item_Language(item) == T_Language::LATIN;
  if (f == "SUM") return Sum_Value(item);
  if (f == "PARAM") {
    if (item.Ctrl.empty() || !Lay_Printable_Param(item.Ctrl)) return {};
    return get_session_params(F_Session).get_param_text(item.Ctrl);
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
  if (f == "COMPANY_NAME") return First_Language(item) ? get_session_company_title(F_Session) : get_customer_lname();
  if (f == "CUST_NAME") return First_Language(item) ? get_customer_aname() : get_customer_lname();
  if (f == "DATA_CHANGED") return F_Form && F_Form->DataChanged() == LOGIC_TRUE ? item.Text : "";
  if (f == "FLD_NAME") return item.Grid_Item ? "" : Fld_Name_Value(item, nullptr, 0);
  if (f == "TAFQEET") return Tafqeet_Value(item);
  if (f == "CELL") {
    for (auto& g : F_Items)
      if (g->Grid)
        if (O_Column* col = g->Grid->get_column_by_id(item.Ctrl))
          return item.Cell_Row >= 1 && item.Cell_Row <= g->Grid->Row_Count() ? Cell_Text(item, *col, item.Cell_Row) : "";
    return {};
  }
  if (f == "QUERY") return item.Grid_Item ? "" : Query_Value(item, nullptr, 0);
  if (f == "QR" || f == "COMPLEX") {
    std::string out;
    for (const std::string& line : Lay_Split(item.Ctrl, ";")) out += (out.empty() ? "" : "\n") + Compose(line);
    return out;
  }
  if (f == "ID_MEMO") {
    O_CustomControl* c = F_Form ? F_Form->Get_Control(item.F_Name) : nullptr;
    if (!c) c = F_Form ? F_Form->Get_Control(item.Ctrl) : nullptr;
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
    if (item.Func == "SUM" && item.Grid_Item && !item.Grid_Item->Group_By.empty()) {
      O_Ini_Data& g = *item.Grid_Item;
      const auto key_of = [&](int r) {
        std::string k;
        for (const std::string& c : Lay_Split(g.Group_By, ";")) k += g.Grid->astext(Trim_Text(c), r) + ";";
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
  const std::string& name = caption ? item.Caption_Font_Name : item.Font_Name;
  const int size = caption ? item.Caption_Font_Size : item.Font_Size;
  const int color = caption ? item.Caption_Font_Color : item.Font_Color;
  const std::string& style = caption ? item.Caption_Font_Style : item.Font_Style;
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
  if (!item.Print_Empty && Is_Empty_Value_Logic(text) == LOGIC_TRUE) return;
  if (Trim_Text(text).empty()) return;
  if (kind == 0 && item.Format == "BARCODE") {
    const int type = item.Barcode_Type <= 0 ? static_cast<int>(TBarcodeType::bcCode128A) : item.Barcode_Type;
    if (type >= kBarcode_Type_Count) throw Barcode_Error("O_BarCode: wrong BarcodeType");
    const T_Barcode_Bars bars = Barcode_Bars(static_cast<TBarcodeType>(type), text, false);  // checks the text now
    T_Layout_Op op;
    op.Sheet = F_Page_No;
    op.What = T_Layout_Op::Barcode;
    op.Box = Place(box);
    op.Value = Trim_Text(text);
    op.Font = Item_Font(item, false);
    op.Barcode_Type = type;
    op.Module_Width = std::max(1, static_cast<int>(std::lround((item.Ratio > 0 ? item.Ratio : 3) *
                                                               (F_Print_Scale == "PIXEL" ? 1.0 : f_Width_ratio / 3.78))));
    const int width = bars.Width * op.Module_Width / 100;
    if (F_Right_To_Left) op.Box.left = op.Box.right - width; else op.Box.right = op.Box.left + width;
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
  std::string alignment = kind == 0 ? item.Alignment : item.Caption_Alignment;
  if (kind != 0 && alignment == "L") op.Value = "  " + op.Value;
  if (kind != 0 && alignment == "R") op.Value += "  ";
  op.Alignment = Lay_Kind_Of(alignment);
  // The layout's left and right are the sheet's: mirrored with the boxes in a right-to-left layout.
  if (F_Right_To_Left && op.Alignment != 2) op.Alignment = 1 - op.Alignment;
  op.Background = background >= 0 ? background : (kind == 0 ? item.BG_Color : -1);
  F_Drawn.push_back(std::move(op));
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
  if (Trim_Text(value).empty() && item.Caption_Width <= 0) return;
  item.Value = value;
  item.Has_Value = true;
  Rect box{item.X, item.Y + shift, item.X + item.W, item.Y + item.H + shift};
  if (item.Caption_Width > 0) {
    const std::string c = item.Caption.empty() ? caption : item.Caption;
    if (!Trim_Text(c).empty())
      Draw_Text(item, Rect{box.left, box.top, box.left + item.Caption_Width, box.bottom}, " : " + c, 1);
    box.left += item.Caption_Width + 2;
  }
  Draw_Text(item, box, value, 0);
}

void O_Ini_Form_Data::Draw_Memo(O_Ini_Data& item, const std::string& text, const Rect& box) {
  if (Trim_Text(text).empty()) return;
  const int rh = item.RH > 0 ? item.RH : box.height() - 1;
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
  Draw_Picture(Rect{item.X, item.Y + shift, item.X + item.W, item.Y + item.H + shift}, std::move(picture));
}

void O_Ini_Form_Data::Print_Item(O_Ini_Data& item) {
  const std::string t = Upper_Text(Trim_Text(item.Text));
  const std::string& f = item.Func;
  const int down = Displacement(item);
  const int value_shift = f_footer_after_grid ? -down : F_Continues ? down : 0;
  const Rect box{item.X, item.Y + down, item.X + item.W, item.Y + item.H + down};
  if (f == "_IMAGE_FLD") {
    O_CustomControl* c = F_Form ? F_Form->Get_Control(item.Ctrl) : nullptr;
    auto* d = dynamic_cast<O_Control*>(c);
    if (!d || c->Dict_ID().empty()) return;
    T_Picture picture;
    if (Load_Dict_Image(F_Session, c->Dict_ID(), d->AsText(), picture, 1) != 0 || picture.empty()) return;
    auto bitmap = std::make_shared<platform::Bitmap>();
    bitmap->assign(picture);
    Draw_Picture(box, std::move(bitmap));
    return;
  }
  if (f == "_FRAME" || t == "_FRAME") return Draw_Frame(box, item.Font_Size > 0 ? item.Font_Size : 2);
  if (f == "_FRAME_GRID" || t == "_FRAME_GRID") {
    Draw_Frame(box, 2);
    const int rh = item.RH > 0 ? item.RH : item.Rows > 0 ? item.H / item.Rows : 0;
    if (rh > 0)
      for (int y = item.Y + rh; y < item.Y + item.H; y += rh) Draw_Fill(Rect{item.X, y + down - 1, item.X + item.W, y + down + 1});
    int x = item.X;
    for (const std::string& w : Lay_Split(item.Col_Widths, ";")) {
      const int width = static_cast<int>(Text2Num(Trim_Text(w)) * (F_Print_Scale == "PIXEL" ? 1.0 : f_Width_ratio));
      if (width <= 0) continue;
      x += width;
      if (x > item.X + item.W) break;
      Draw_Fill(Rect{x - 1, box.top, x + 1, box.bottom});
    }
    if (item.Title_Height > 0 && !item.Caption.empty())
      Draw_Text(item, Rect{item.X, box.top - item.Title_Height, item.X + item.W, box.top - 2}, item.Caption, 1);
    return;
  }
  if (f == "_IMAGE" || t == "_IMAGE") {
    const std::string path = File_In_Data_Folder(item.Path);
    auto bitmap = std::make_shared<platform::Bitmap>();
    if (path.empty() || !std::filesystem::is_regular_file(path) || !bitmap->load_from_file(path)) return;
    Draw_Picture(box, std::move(bitmap));
    return;
  }
  if (f == "QR") return Draw_QR(item, Function_Value(item));
  if (f == "QR_KSA") {
    std::vector<std::pair<std::string, std::string>> fields;
    int tag = 1;
    for (const std::string& part : Lay_Split(item.Ctrl, ";")) fields.emplace_back(std::to_string(tag++), Compose(part));
    std::string text, error;
    EInvoice_QR_Text(fields, text, error);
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
  if (!control) control = F_Form ? F_Form->Get_Control(item.Ctrl) : nullptr;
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
    if (!g.Page_Group_By.empty() && !grid.get_column_by_id(g.Page_Group_By)) g.Page_Group_By.clear();
    if (!g.Page_Group_By.empty()) {
      std::vector<int> rows;
      for (int r : g.Grid_Rows)
        if (grid.Empty_Row(r) != LOGIC_TRUE) rows.push_back(r);
      O_Column* key = grid.get_column_by_id(g.Page_Group_By);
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
  if (g.Grid_Current >= g.Grid_Rows.size()) return finish();  // a grid without rows is finished once

  const int y0 = g.Y + Displacement(g);
  const int rh = std::max(1, g.RH);
  if (g.Title_Height > 0)
    for (int i : g.Grid_Items) {
      O_Ini_Data& c = *F_Items[static_cast<std::size_t>(i)];
      std::string caption = c.Caption;
      if (caption.empty())
        if (O_Column* col = grid.get_column_by_id(c.F_Name)) caption = col->Ctrl_Caption(Item_Language(c));
      if (!Trim_Text(caption).empty())
        Draw_Text(c, Rect{c.X, y0 - g.Title_Height, c.X + c.W, y0 - 2}, caption, 2, g.BG_Color);
    }
  int y = y0, n = 0;
  bool finished_here = false;
  while (true) {
    if (g.Grid_Current >= g.Grid_Rows.size()) {
      finish();
      finished_here = true;
      break;
    }
    // A box lower than one row still takes one row a sheet, so the grid always goes on.
    const bool fits = n < std::max(1, g.Fit_Rows);
    if (!fits && !F_Continues) break;
    const int row = g.Grid_Rows[g.Grid_Current];
    std::string key;
    if (!g.Group_By.empty())
      for (const std::string& c : Lay_Split(g.Group_By, ";")) key += grid.astext(Trim_Text(c), row) + ";";
    const bool grouped_out = !g.Group_By.empty() &&
                             std::find(g.Printed_Keys.begin(), g.Printed_Keys.end(), key) != g.Printed_Keys.end();
    if (!grouped_out) {
      if (grid.Empty_Row(row) != LOGIC_TRUE) {
        if (Print_Row_Columns(g, row, y)) {
          ++n;
          Print_Row_Items(g, row, y);
          y += rh;
        }
        if (!key.empty()) g.Printed_Keys.push_back(key);
      }
      ++g.Prn_Current_Row;
    }
    ++g.Grid_Current;
    F_Sheet_Progress = true;
    if (g.Grid_Current >= g.Grid_Rows.size()) {
      finish();
      finished_here = true;
      break;
    }
    if (!g.Page_Group_By.empty()) {
      O_Column* k = grid.get_column_by_id(g.Page_Group_By);
      if (k->Get_AsText(row) != k->Get_AsText(g.Grid_Rows[g.Grid_Current])) break;
    }
  }
  const bool follows = F_Continues || f_footer_after_grid;
  if (g.Footer_Height > 0) {
    const int top = follows ? y : g.Y + g.H + Displacement(g);
    for (int i : g.Grid_Items) {
      O_Ini_Data& c = *F_Items[static_cast<std::size_t>(i)];
      if (c.Footer.empty()) continue;
      std::string text = c.Footer;
      if (Trim_Text(c.Footer) == "_SUM") {
        O_Column* col = grid.get_column_by_id(c.F_Name);
        if (!col) continue;
        long double sum = 0;
        for (int r : g.Grid_Rows) sum += col->Get_AsNum(r);
        const int dec = col->Decimals();
        text = c.Num_Sep == 1 ? Num2Thousands_Text(dec, false, sum) : Num2Fixed_Text(dec, sum);
      }
      Draw_Text(c, Rect{c.X, top, c.X + c.W, top + g.Footer_Height - 2}, text, 2, g.BG_Color);
    }
  }
  const int m = follows ? n : std::max(0, g.Fit_Rows);
  if (g.Hor_Lines) {
    if (g.Title_Height > 0) Draw_Fill(Rect{g.X, y0 - g.Title_Height - 2, g.X + g.W, y0 - g.Title_Height});
    for (int k = 0; k <= m; ++k) Draw_Fill(Rect{g.X, y0 + k * rh - 2, g.X + g.W, y0 + k * rh});
    if (g.Footer_Height > 0) Draw_Fill(Rect{g.X, y0 + m * rh + g.Footer_Height - 2, g.X + g.W, y0 + m * rh + g.Footer_Height});
  }
  if (g.Ver_Lines) {
    const int top = g.Title_Height > 0 ? y0 - g.Title_Height : y0;
    const int bottom = y0 + m * rh + (g.Footer_Height > 0 ? g.Footer_Height : 0);
    std::vector<int> xs;
    for (int i : g.Grid_Items) xs.push_back(F_Items[static_cast<std::size_t>(i)]->X);
    if (g.Grid_Items.empty()) xs.push_back(g.X);
    else {
      const O_Ini_Data& last = *F_Items[static_cast<std::size_t>(g.Grid_Items.back())];
      xs.push_back(last.X + last.W);
    }
    for (int x : xs) Draw_Fill(Rect{x, top, x + 2, bottom});
  }
  const int index = static_cast<int>(std::find_if(F_Items.begin(), F_Items.end(), [&](const auto& p) { return p.get() == &g; }) - F_Items.begin());
  if (finished_here && f_footer_after_grid) {
    F_Displacment = std::max(0, g.H - (y - y0));
    f_last_grid_index = index;
  } else if (F_Continues) {
    F_Displacment = std::max(0, y - (g.Y + g.H));
    f_last_grid_index = index;
  }
}

bool O_Ini_Form_Data::Print_Row_Columns(O_Ini_Data& g, int row, int y) {
  const int rh = std::max(1, g.RH);
  for (int i : g.Grid_Items) {
    O_Ini_Data& c = *F_Items[static_cast<std::size_t>(i)];
    O_Column* col = g.Grid->get_column_by_id(c.F_Name);
    if (!col || c.Hidden) continue;
    Rect box{c.X, y, c.X + c.W, y + rh};
    if (g.Line_No >= 2) {
      const int lh = rh / g.Line_No;
      box.top = y + (c.Line_No - 1) * lh;
      box.bottom = box.top + lh;
    }
    std::string text = Cell_Text(c, *col, row);
    if (g.Ver_Lines) text = c.Alignment == "L" ? "  " + text : c.Alignment == "R" ? text + "  " : text;
    if (g.Hor_Lines) {
      box.left += 1;
      box.right -= 1;
    }
    c.Value = text;
    c.Has_Value = true;
    Draw_Text(c, box, text, 0);
  }
  return true;
}

void O_Ini_Form_Data::Print_Row_Items(O_Ini_Data& g, int row, int y) {
  const int rh = std::max(1, g.RH);
  for (int i : g.Grid_Items) {
    O_Ini_Data& c = *F_Items[static_cast<std::size_t>(i)];
    if (c.Hidden || g.Grid->get_column_by_id(c.F_Name)) continue;
    Rect box{c.X, y, c.X + c.W, y + rh};
    if (g.Line_No >= 2) {
      const int lh = rh / g.Line_No;
      box.top = y + (c.Line_No - 1) * lh;
      box.bottom = box.top + lh;
    }
    std::string text;
    if (c.Func.empty()) {
      O_CustomControl* control = F_Form->Get_Control(c.F_Name);
      if (!control) control = F_Form->Get_Control(c.Ctrl);
      if (control) text = Control_Value(c, *control);
    } else if (c.Func == "ROW_NO") {
      text = std::to_string(g.Prn_Current_Row);
    } else if (c.Func == "QUERY") {
      text = Query_Value(c, g.Grid, row);
    } else if (c.Func == "FLD_NAME") {
      text = Fld_Name_Value(c, g.Grid, row);
    } else if (c.Func == "ID_MEMO" || c.Func == "_IMAGE_FLD") {
      O_Column* col = g.Grid->get_column_by_id(c.Ctrl);
      const std::string dict = col ? col->Get_cell_Dict_Id(row) : "";
      if (dict.empty()) continue;
      if (c.Func == "_IMAGE_FLD") {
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
    if (g.Ver_Lines) text = c.Alignment == "L" ? "  " + text : c.Alignment == "R" ? text + "  " : text;
    if (g.Hor_Lines) {
      box.left += 1;
      box.right -= 1;
    }
    c.Value = text;
    c.Has_Value = true;
    Draw_Text(c, box, text, 0);
  }
}

// ---------------------------------------------------------------------------------------------
// The device

void O_Ini_Form_Data::Paint_Sheet(platform::Canvas& canvas, int sheet) const {
  Paint_Direction_Scope directions;
  for (const T_Layout_Op& op : F_Drawn) {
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
        Draw_Barcode(canvas, op.Box, static_cast<TBarcodeType>(op.Barcode_Type), op.Value, false, op.Module_Width, true);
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
        for (int copy = 0; copy < std::max(1, F_Copies); ++copy)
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
  return Print_Form_Layout(form, form.Form_Name(), device, copies, files);
}

}  // namespace zyl
