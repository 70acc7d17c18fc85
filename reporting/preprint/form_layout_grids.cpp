/*
 * Prints one grid of a pre-printed form, a sheet at a time: each Print_Grid call goes on from the
 * row where the last one stopped. It draws the headings, then rows until the sheet is full, the
 * page group changes or the rows run out, and last the footers and rules. For each row
 * Print_Row_Columns draws the grid's own columns and tells whether the line counts, and
 * Print_Row_Items then adds the layout items that are not columns. The row list, position, printed
 * group keys and finished flag stay in the grid's layout item between sheets.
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

// --- grids

void O_Ini_Form_Data::Print_Grid(O_Ini_Data& g) {
  O_Custom_Grid& grid = *g.Grid;
  if (!g.Grid_Rows_Taken) {
    // The rows in print order, on a copy: printing never changes the form's grid.
    g.Grid_Rows_Taken = true;
    // Blank rows at the end are dropped here. Blank rows between filled ones stay in the list,
    // where the loop below gives them no space but still moves the row number on.
    for (int r = 1; r <= grid.Row_Count(); ++r) g.Grid_Rows.push_back(r);
    while (!g.Grid_Rows.empty() && grid.Empty_Row(g.Grid_Rows.back()) == LOGIC_TRUE) g.Grid_Rows.pop_back();
    // A page group naming no column of this grid is cleared, so the later lookups by that name can
    // use the column without a null test.
    if (!g.f_grid_page_Group_By.empty() && !grid.get_column_by_id(g.f_grid_page_Group_By)) g.f_grid_page_Group_By.clear();
    if (!g.f_grid_page_Group_By.empty()) {
      std::vector<int> rows;
      for (int r : g.Grid_Rows)
        if (grid.Empty_Row(r) != LOGIC_TRUE) rows.push_back(r);
      O_Column* key = grid.get_column_by_id(g.f_grid_page_Group_By);
      const bool number = Lay_Is_Number(key->Data_Type());
      // Sorting brings equal keys together, because the page break below only compares a row with
      // the next one. The sort is stable, so lines of one group keep the form's order, and number
      // columns compare as numbers: 9 comes before 10.
      std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        return number ? key->Get_AsNum(a) < key->Get_AsNum(b) : key->Get_AsText(a) < key->Get_AsText(b);
      });
      g.Grid_Rows = rows;
    }
  }
  // The flag makes the grid add to F_Grid_Count once, however many sheets and exits lead here.
  const auto finish = [&] {
    if (!g.Finished) {
      g.Finished = true;
      ++F_Grid_Count;
      F_Sheet_Progress = true;
    }
  };
  if (g.Finished) return;
  if (g.F_grid_Current_Row >= g.Grid_Rows.size()) return finish();  // a grid without rows is finished once

  // y0 is the top of the first row. The headings lie above it, ending 2 units short so that the
  // rule drawn from y0 - 2 to y0 stays clear of them.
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
    // With F_Continues the rows may run past the box, so the row limit does not apply.
    if (!fits && !F_Continues) break;
    const int row = g.Grid_Rows[g.F_grid_Current_Row];
    // The key joins the group columns' texts: columns holding 5 and KG give "5;KG;". The list of
    // printed keys outlives the sheet, so a group printed on one sheet is not repeated on the
    // next.
    std::string key;
    if (!g.F_grid_group_by.empty())
      for (const std::string& c : Lay_Split(g.F_grid_group_by, ";")) key += grid.astext(Trim_Text(c), row) + ";";
    const bool grouped_out = !g.F_grid_group_by.empty() &&
                             std::find(g.f_printed_rows_data.begin(), g.f_printed_rows_data.end(), key) != g.f_printed_rows_data.end();
    // A grouped-out row leaves F_Prn_Current_Row alone, so the numbers printed by ROW_NO have no
    // gaps for it.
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
    // Leaving the loop here without finish() keeps the position on the first row of the next
    // group, which then opens the next call's sheet.
    if (!g.f_grid_page_Group_By.empty()) {
      O_Column* k = grid.get_column_by_id(g.f_grid_page_Group_By);
      if (k->Get_AsText(row) != k->Get_AsText(g.Grid_Rows[g.F_grid_Current_Row])) break;
    }
  }
  // In these two modes the footer and rules follow the last printed row; otherwise they keep to
  // the fixed box, however few rows it holds.
  const bool follows = F_Continues || f_footer_after_grid;
  if (g.F_footer_height > 0) {
    const int top = follows ? y : g.F_Prn_Y + g.F_Prn_H + Displacement(g);
    for (int i : g.f_grid_col_list) {
      O_Ini_Data& c = *F_Items[static_cast<std::size_t>(i)];
      if (c.F_Footer.empty()) continue;
      std::string text = c.F_Footer;
      // The total runs over all rows taken, including grouped-out ones and those of other sheets,
      // so each sheet shows the same figure.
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
  // The number of ruled rows: with Fit_Rows 10 and 3 rows printed, a fixed box gets 11 lines and a
  // following one gets 4.
  const int m = follows ? n : std::max(0, g.Fit_Rows);
  if (g.F_Hor_Lines) {
    if (g.F_header_height > 0) Draw_Fill(Rect{g.F_Prn_X, y0 - g.F_header_height - 2, g.F_Prn_X + g.F_Prn_W, y0 - g.F_header_height});
    for (int k = 0; k <= m; ++k) Draw_Fill(Rect{g.F_Prn_X, y0 + k * rh - 2, g.F_Prn_X + g.F_Prn_W, y0 + k * rh});
    if (g.F_footer_height > 0) Draw_Fill(Rect{g.F_Prn_X, y0 + m * rh + g.F_footer_height - 2, g.F_Prn_X + g.F_Prn_W, y0 + m * rh + g.F_footer_height});
  }
  if (g.F_Ver_Lines) {
    const int top = g.F_header_height > 0 ? y0 - g.F_header_height : y0;
    const int bottom = y0 + m * rh + (g.F_footer_height > 0 ? g.F_footer_height : 0);
    // One rule stands at the left edge of each column and one more at the right edge of the last,
    // so three columns give four rules.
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
  // The field takes a different measure in each case. Here it is the height the rows left unused:
  // a box 200 high with three rows of 20 leaves 140. Under F_Continues it is the overflow past the
  // box: a box from 100 to 300 with rows down to 360 gives 60.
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
  // The drawn text is kept so that Num_Exp_Value can use it as an operand; after the grid it holds
  // the last row drawn.
  c.Value = text;
  c.F_Has_Value = true;
  Draw_Text(c, box, text, 0);
}

// Returning false makes Print_Grid skip the row's other items and leave y and the row count as
// they were, so the next line takes the place.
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
    // Cell_Text runs before the drawing and may turn the alignment of a number to R, which the
    // padding and drawing then follow.
    Draw_Row_Cell(g, c, box, Cell_Text(c, *col, row));
  }
  return true;
}

// Items whose name is a column were drawn by Print_Row_Columns and are passed over. The rest are
// repeated on each printed row, and the grid and row are handed on so that lookups can use that
// row's cells.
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
      // A missing column gives an empty dictionary, so the continue below also guards the later
      // uses of col.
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
    // The item's own text stands in when the lookup gives nothing; an item with neither draws no
    // cell.
    if (text.empty()) text = c.Text;
    if (text.empty()) continue;
    if (c.Decimals > 0) text = Fix_Decimals_Text(text, c.Decimals);
    else text = Date_Text(c, text);
    Draw_Row_Cell(g, c, box, text);
  }
}

}  // namespace zyl
