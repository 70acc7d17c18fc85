/*
 * Works out the text that each layout item prints, taken from the open form, its grids, the
 * session or the database. Function_Value serves items that name a function, Item_Value those that
 * name a control or another item, and Cell_Text the grid cells; numbers and dates mostly pass
 * through Number_Text and Date_Text. Items can refer to one another by name, so these methods call
 * each other. A value that cannot be found comes back as empty text, not as an error. Some methods
 * change the item's alignment, so the value has to be worked out before the item is drawn.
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

// --- values

std::string O_Ini_Form_Data::Number_Text(O_Ini_Data& item, long double n, int decimals) {
  // The item's own decimals win over those of the control or column; a negative value means the
  // item sets none.
  if (item.Decimals >= 0) decimals = item.Decimals;
  decimals = std::max(0, decimals);
  // Rounding comes before the split into whole and fraction so that two items printing the halves
  // of one amount agree: 12.999 at two decimals becomes 13.00, and INT gives 13 while FRAC works
  // from the same 13.00.
  n = Round_Num(decimals, n);
  if (item.Format == "FRAC") return Fraction_Digits_Text(decimals, n);
  if (item.Format == "INT") return Num2Fixed_Text(0, std::trunc(n));
  if (item.F_Num_Separator == 1) return Num2Thousands_Text(decimals, false, n);
  return Num2Fixed_Text(decimals, n);
}

// The text comes back unchanged unless Lay_Date_Format sets its flag for the item's Format, so
// callers may pass text that is no date. Blank text is returned before any formatting.
std::string O_Ini_Form_Data::Date_Text(O_Ini_Data& item, const std::string& date) {
  bool with_day = false;
  const T_Date_Format f = Lay_Date_Format(item.Format, with_day);
  if (!with_day || Trim_Text(date).empty()) return date;
  return Format_Date_Text(O_Main_Data().Date_Type, date, f, Item_Language(item));
}

std::string O_Ini_Form_Data::Control_Value(O_Ini_Data& item, O_CustomControl& control) {
  if (dynamic_cast<O_Custom_Grid*>(&control)) return {};
  const T_Language lang = Item_Language(item);
  // The caption is taken before the test for a data control, so a control that holds no value can
  // still print its label.
  if (item.F_Ctrl_data_type == "CAPTION") return control.Ctrl_Caption(lang);
  auto* data = dynamic_cast<O_Control*>(&control);
  if (!data) return {};
  // Numbers are settled before DESCR, so a numeric control prints its figure even when a
  // description is asked for. The change of alignment from C to R stays in the item; an L is left
  // as set.
  if (Lay_Is_Number(control.Data_Type())) {
    if (item.Alignment == "C") item.Alignment = "R";
    return Number_Text(item, data->AsNum(), control.Decimals());
  }
  // The description is read from the dictionary's table, with the control's field name as the key
  // and its text as the value. A code that is not found gives empty text, not the bare code.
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

// The sources are tried in order: the control named by F_Name, the one named by F_Ctrl_Name when
// the item has no function, another layout item of that name, and last the item's own text.
std::string O_Ini_Form_Data::Item_Value(O_Ini_Data& item, int depth) {
  const std::string t = Upper_Text(Trim_Text(item.Text));
  if (t == "_FRAME" || t == "_FRAME_GRID" || !F_Form) return {};
  O_CustomControl* control = F_Form->Get_Control(item.F_Name);
  if (!control && item.F_Function_Name.empty()) control = F_Form->Get_Control(item.F_Ctrl_Name);
  std::string value = control ? Control_Value(item, *control) : std::string{};
  // The depth ends a ring of plain items: if A and B name each other and neither finds a control,
  // the calls alternate until depth 8, where that item's own text is returned.
  if (value.empty() && !item.F_Ctrl_Name.empty() && depth < 8)
    if (O_Ini_Data* other = get_ini_data_by_name(item.F_Ctrl_Name); other && other != &item)
      value = other->F_Function_Name.empty() ? Item_Value(*other, depth + 1) : Function_Value(*other);
  if (value.empty()) value = item.Text;
  return value;
}

// Joins the pieces between plus signs, each being a control, a layout item or literal text, in
// that order of preference. With a text control DOC_NO holding A15, "INV-+DOC_NO" gives "INV-A15".
// Blanks around a piece are trimmed and so do not reach the result.
std::string O_Ini_Form_Data::Compose(const std::string& line) {
  std::string out;
  for (const std::string& raw : Lay_Split(line, "+")) {
    const std::string piece = Trim_Text(raw);
    if (piece.empty()) continue;
    if (O_CustomControl* c = F_Form ? F_Form->Get_Control(piece) : nullptr) {
      // A throwaway item takes any alignment change Control_Value makes, and the piece prints with
      // default settings, not those of the item being composed.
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

// Returns the column and, through grid, the grid that holds it. Both are null when nothing is
// found, so callers need to test the column alone.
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
  // This reads the grid's rows directly, numbered from 1, and not the list Print_Grid takes, so a
  // total can be printed before the grid or without it.
  for (int r = 1; r <= grid->Row_Count(); ++r) sum += col->Get_AsNum(r);
  if (item.Alignment == "C") item.Alignment = "R";
  return Number_Text(item, sum, col->Decimals());
}

std::string O_Ini_Form_Data::Num_Exp_Value(O_Ini_Data& item) {
  if (!F_Form || Trim_Text(item.F_Ctrl_Name).empty()) return {};
  // The items printed so far are operands by their names, before the form's controls and columns.
  const auto value_of = [this, &item](const std::string& operand) -> std::optional<long double> {
    // Only items already given a value count, so an item must be printed before the expression
    // that uses it; otherwise the name goes to the form. The item itself is left out, so its value
    // from an earlier sheet cannot feed back in.
    for (const auto& other : F_Items)
      if (other.get() != &item && other->F_Has_Value && other->F_Name == operand) {
        std::string v = Trim_Text(other->Value);
        // Printed values may carry thousands separators, which must go before the conversion:
        // "1,250.50" is read as 1250.50.
        v.erase(std::remove(v.begin(), v.end(), ','), v.end());
        return Text2Num(v);
      }
    return F_Form->Operand_Value(operand);
  };
  // An operand without a value prints nothing rather than a made-up figure.
  const std::optional<long double> n = Calc_Num_Exp_Text(item.F_Ctrl_Name, value_of);
  if (!n) return {};
  // Without decimals of its own the result takes those of the local currency.
  const int decimals = std::max(0, item.Decimals >= 0 ? item.Decimals : get_local_amount_decimals());
  return item.F_Num_Separator == 1 ? Num2Thousands_Text(decimals, false, Round_Num(decimals, *n))
                                   : Num2Fixed_Text(decimals, Round_Num(decimals, *n));
}

// Finds the amount to spell out in three steps, stopping at the first that succeeds: a data
// control, the sum of a grid column, then the printed value of another layout item. The decimals
// come from the same source as the amount.
std::string O_Ini_Form_Data::Tafqeet_Value(O_Ini_Data& item) {
  if (!F_Form || item.F_Ctrl_Name.empty()) return {};
  long double amount = 0;
  int decimals = -1;
  bool found = false;
  // A grid is a control too, but it has no single amount, so it is left to the column search
  // below.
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
  // Another layout item may have no decimals set, which leaves a negative value here; the
  // currency's decimals take its place.
  if (decimals < 0) decimals = get_local_amount_decimals();
  std::string out;
  const bool arabic = Item_Language(item) == T_Language::ARABIC;
  return Amount_In_Words(arabic ? 0 : 1, decimals, arabic ? O_Main_Data().Curr_AName : O_Main_Data().Curr_LName, out,
                         item.Text, item.Text, amount);
}

// Runs the SELECT kept in the item's file and returns one field of its first row. With a grid and
// a row, that row's cells can be used as parameters as well. A missing file gives empty text
// without a log entry, while a refused file or statement is logged with the item's name.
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
    // The file is opened in binary mode, so lines ending in CR LF still carry the CR here.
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
  // Values are bound as text parameters and never pasted into the statement. Controls are added
  // first and a name already present is kept, so a control wins over a grid column of the same
  // name.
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
    // Without a field name, or with one the result does not have, the first field of the row is
    // used.
    const O_Fld* f = item.F_AFld_Name.empty() ? nullptr : rec->Fld_Is_Exist(item.F_AFld_Name);
    if (!f && rec->count() > 0) f = rec->Get(0);
    if (f) value = f->AsText();
  }
  q.Close();
  if (item.Decimals > 0) return Fix_Decimals_Text(value, item.Decimals);
  return Date_Text(item, value);
}

// Reads one field of a dictionary record whose key is made of controls or, inside a grid, of the
// row's cells. Each refusal below returns empty text, so the printout does not tell a hidden
// record from a missing one.
std::string O_Ini_Form_Data::Fld_Name_Value(O_Ini_Data& item, O_Custom_Grid* grid, int row) {
  if (!F_Form || item.F_Ctrl_Name.empty()) return {};
  const T_Strings keys = Lay_Split(item.F_Ctrl_Name, ";");
  const T_Strings key_flds = Lay_Split(item.F_Ctrl_Fld_Name, ";");
  std::string names, values, dict_id = item.Dict_Id, code;
  // The two lists run in parallel, and a key without a field name takes that of its control or
  // column. Keys holding 1 and 25 for the fields COMP and NO give "COMP;NO" and "1;25".
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const std::string key = Trim_Text(keys[i]);
    std::string fld = i < key_flds.size() ? Trim_Text(key_flds[i]) : "";
    std::string value;
    if (O_CustomControl* c = F_Form->Get_Control(key)) {
      if (auto* d = dynamic_cast<O_Control*>(c)) value = d->AsText();
      if (fld.empty()) fld = c->Fld_Name();
      // Only a single key can supply the dictionary; with several keys the item has to name it in
      // Dict_Id.
      if (dict_id.empty() && keys.size() == 1) dict_id = c->Dict_ID();
    } else if (O_Column* col = grid ? grid->get_column_by_id(key) : nullptr) {
      value = row > 0 ? col->Get_AsText(row) : "";
      if (fld.empty()) fld = col->Fld_Name();
      if (dict_id.empty() && keys.size() == 1) dict_id = col->Dict_ID();
    } else {
      continue;
    }
    // The first key value that is not blank is the code put to the security check below.
    if (code.empty()) code = Trim_Text(value);
    names += (names.empty() ? "" : ";") + fld;
    values += (values.empty() ? "" : ";") + value;
  }
  // Only a dictionary's own table, a code the user may see and a column that keeps no secret: the
  // layout names the table and field, and may not read users' or other private rows through it.
  O_Dict* dict = dict_id.empty() ? nullptr : get_session_dict(F_Session, dict_id);
  if (!dict || !dict->Table_Info() || names.empty()) return {};
  const O_Table_Info* table = dict->Table_Info();
  // The table name in the layout can only confirm the dictionary's table, ignoring case; it cannot
  // lead the read to another one.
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

// Chooses the value by the function's name; a name not listed here gives empty text.
std::string O_Ini_Form_Data::Function_Value(O_Ini_Data& item) {
  const std::string& f = item.F_Function_Name;
  const bool latin = Item_Language(item) == T_Language::LATIN;
  if (f == "SUM") return Sum_Value(item);
  if (f == "PARAM") {
    // The name must start with PRN_ and contain none of the barred words: PRN_FOOTER is printed,
    // while PRN_API_KEY is refused for its KEY.
    if (item.F_Ctrl_Name.empty() || !Lay_Printable_Param(item.F_Ctrl_Name)) return {};
    return get_session_params(F_Session).get_param_text(item.F_Ctrl_Name);
  }
  if (f == "TIME") return Get_Time_Text();
  if (f == "DATE") {
    bool with_day = false;
    const T_Date_Format fmt = Lay_Date_Format(item.Format, with_day);
    // Without a usable date layout in the item's Format, today's date is printed as DD_MM_YY.
    return Format_Date_Text(O_Main_Data().Date_Type, Get_Today(), with_day ? fmt : T_Date_Format::DD_MM_YY,
                            Item_Language(item));
  }
  if (f == "PAGE_NO") return (latin ? " Page No : " : " صفحة رقم :") + std::to_string(F_Page_No);
  if (f == "USER") return get_session_user_id(F_Session);
  if (f == "USER_NAME") return First_Language(item) ? get_session_user_aname(F_Session) : get_session_user_lname(F_Session);
  if (f == "COMPANY_NAME")
    return First_Language(item) ? get_session_company_title(F_Session) : get_session_company_ltitle(F_Session);
  if (f == "CUST_NAME") return First_Language(item) ? get_customer_aname() : get_customer_lname();
  // The item's text works as a mark that appears only while the form reports changed data.
  if (f == "DATA_CHANGED") return F_Form && F_Form->DataChanged() == LOGIC_TRUE ? item.Text : "";
  // Inside a grid this value depends on the row, so Print_Row_Items works it out there and nothing
  // is printed here. QUERY below follows the same rule.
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
    // Semicolons separate lines and plus signs the pieces within a line, so "A+B;C" gives two
    // lines. No line break is written while the result is still empty, so empty lines at the start
    // vanish.
    for (const std::string& line : Lay_Split(item.F_Ctrl_Name, ";")) out += (out.empty() ? "" : "\n") + Compose(line);
    return out;
  }
  if (f == "ID_MEMO") {
    O_CustomControl* c = F_Form ? F_Form->Get_Control(item.F_Name) : nullptr;
    if (!c) c = F_Form ? F_Form->Get_Control(item.F_Ctrl_Name) : nullptr;
    // The cast of a null pointer gives null, so the test below covers a missing control as well as
    // one without data.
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
    // Print_Grid prints only the first row of each group, so a SUM column has to show the group's
    // total there. With rows A 2, B 5 and A 3 grouped by the letter, A prints 5 and B prints 5.
    if (item.F_Function_Name == "SUM" && item.f_grid_ini_data && !item.f_grid_ini_data->F_grid_group_by.empty()) {
      O_Ini_Data& g = *item.f_grid_ini_data;
      const auto key_of = [&](int r) {
        std::string k;
        // The key is built from the same columns as in Print_Grid; if the two differed, the totals
        // would not match the rows that are printed.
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

}  // namespace zyl
