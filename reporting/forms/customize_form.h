#pragma once

// The report customisation form ("REPORT_CUSTOMIZE_FORM"), opened by the report form's Customize
// button: three grids, the report's page-header items, page-footer items and table columns, a row
// each with its name, a Visible tick, its width and its title (a column's caption, which the user
// may change). A grid of at most one row is left out with its frame, and the frames below move up.
// Apply (the process button) sets each item's mode and width and a changed caption (in the form's
// language) and records the changed items in the report form's configuration; the caller rebuilds
// the report. Items always hidden are not listed; the row of an item always shown is inactive.
// User-interface thread only.

#include <string>
#include <vector>

#include "forms/process_form.h"

namespace zyl {

namespace platform {
class Label;
}  // namespace platform

class O_Grid;
class O_ROForm;
class O_Rep_Custom_Item;

class TReport_Customize_Form : public O_PForm {
 public:
  enum T_Section { csHeader, csFooter, csColumns };
  struct T_Row {
    O_Rep_Custom_Item* item = nullptr;
    std::string id;
    bool visible = true;
    bool locked = false;
    int width = 0;
    std::string caption;  // in the form's language
  };
  struct T_Section_Ctrls {
    platform::Label* frame = nullptr;
    O_Grid* grid = nullptr;  // a child the form owns
    std::vector<T_Row> rows;
  };

  TReport_Customize_Form(platform::Component* owner, O_ROForm& form);
  T_Section_Ctrls Sections[3];

  // The items, columns and their states read from the report form into the grids.
  void Fill_Form();
  // The grids' states given to the items, the changed ones recorded; the form closes with OK.
  void Save_Report_Props();

  // The grids' column ids, each grid's own (a column is a component of the form): the name column
  // (HEADER_TEXT_COL, FOOTER_TEXT_COL, COLUMN_TEXT_COL), then "<prefix>_VISIBLE_COL", "_ID_COL",
  // "_WIDTH_COL", "_TITLE_COL" (a column's caption in the columns grid) and "_OLD_CAPTION_COL".
  static std::string Name_Col(T_Section section);
  static std::string Col(T_Section section, const char* what);

 private:
  O_ROForm& F_Form;
};

// Shows the form modally for the report form in its language; true when applied.
bool Customize_Report(O_ROForm& form);

}  // namespace zyl
