#pragma once

// The report customisation form ("REPORT_CUSTOMIZE_FORM"), opened by the report form's Customize
// button: the report's page-header items, page-footer items and table columns, each section a list
// whose ticks are the items shown, with the chosen entry's width and title (a column's caption)
// beside it. A section of at most one entry is left out. Apply sets each item's mode, width and a
// changed caption (in the form's language) and records the changed items in the report form's
// configuration; the caller rebuilds the report. Items always hidden are not listed; items always
// shown cannot be unticked.
// User-interface thread only.

#include <string>
#include <vector>

#include "foundation/values.h"
#include "platform/ui/form.h"

namespace zyl {

namespace platform {
class CheckListBox;
class Edit;
class Label;
class PushButton;
}  // namespace platform

class O_ROForm;
class O_Rep_Custom_Item;

class TReport_Customize_Form : public platform::Form {
 public:
  enum T_Section { csHeader, csFooter, csColumns };
  struct T_Row {
    O_Rep_Custom_Item* item = nullptr;
    std::string id;
    bool visible = true;
    bool locked = false;
    int width = 0;
    std::string caption, old_caption;  // in the form's language
  };
  struct T_Section_Ctrls {
    platform::Label* frame = nullptr;
    platform::CheckListBox* list = nullptr;
    platform::Edit* width = nullptr;
    platform::Edit* caption = nullptr;
    std::vector<T_Row> rows;
  };

  TReport_Customize_Form(platform::Component* owner, O_ROForm& form);
  T_Section_Ctrls Sections[3];
  platform::PushButton* Apply_Btn = nullptr;

  // The items, columns and their states read from the report form.
  void Fill_Form();
  // The rows' states given to the items, the changed ones recorded; the form closes with OK.
  void Save_Report_Props();

 private:
  O_ROForm& F_Form;
  T_Language f_language;
  void Show_Row(T_Section section);
  void Take_Edits(T_Section section);
};

// Shows the form modally for the report form; true when applied.
bool Customize_Report(O_ROForm& form);

}  // namespace zyl
