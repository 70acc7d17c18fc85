#pragma once

// The related dictionaries of a data-bound grid ("EXTRA_DEF_FORM", the popup's "Add Columns"): the
// dictionaries whose codes go with each row of the grid, and whether each shows as a column. They are
// the S_EXTRA_DATA_CONFIG_TBL rows of the company under the grid's full name; the grid's distribution
// reads them. Processing replaces them in one unit of work and then gives the grid's table a column
// per related dictionary. That changes a table every user's documents live in: only an
// administrator may, and the right is asked again when processing (the popup item's state is no
// guard).
//
// A plain platform form shown through the modal host, as the grid layer stands below the form engine.

#include <string>
#include <string_view>

#include "foundation/enums.h"
#include "platform/ui/form.h"

namespace zyl {

class O_Grid;
class O_Custom_Grid;
class O_Combo_Column;
class O_Column;
class O_Num_Column;

namespace platform {
class PushButton;
}  // namespace platform

class TAdd_Def_Col : public platform::Form {
 public:
  TAdd_Def_Col(platform::Component* owner, O_Grid& grid);
  ~TAdd_Def_Col() override;

  static constexpr const char* Form_Id = "EXTRA_DEF_FORM";
  O_Grid* F_Grid = nullptr;  // not owned: the grid being configured

  // The rows: a related dictionary (its id), whether it shows as a column, and its code's width (kept
  // in CONT_SIZE; choosing a dictionary in a row puts its code length there).
  O_Custom_Grid& Def_Grid() const { return *f_grid; }
  O_Combo_Column& Dict_Combo() const { return *f_dict_col; }
  int Row_Of(std::string_view dict_id) const;
  // Puts a dictionary into a row (a new row at the end for 0); a negative size takes its code length.
  int Set_Row(int row, std::string_view dict_id, bool show_in_grid, long double size = -1);
  long double Col_Size(int row) const;

  // The stored rows of the company and the grid; 0 or the read's code.
  T_Result Fill_Grid();
  // Replaces the stored rows by the filled ones and adds the grid's columns; closes on success.
  // LOGIN_NO_PERMISSION for a user who is no administrator (nothing written), else the first failure.
  T_Result Process();
  platform::PushButton* Process_Button() const { return f_process; }
  void Apply_Language(T_Language language);

 private:
  // The dictionary's code length (its format's); 0 for an unknown id.
  int Code_Length(std::string_view dict_id) const;
  O_Custom_Grid* f_grid = nullptr;
  O_Combo_Column* f_dict_col = nullptr;
  O_Column* f_show_col = nullptr;
  O_Num_Column* f_size_col = nullptr;
  platform::PushButton* f_process = nullptr;
  T_Language f_language = T_Language::LATIN;
};

// The popup item's road: the form for the grid, in the grid's language, shown modally.
void Show_Add_Def_Col(O_Grid& grid);

}  // namespace zyl
