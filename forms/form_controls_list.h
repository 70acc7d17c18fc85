#pragma once

// The controls inspector `Tfrm_Ctrl` ("CTRLS_FORM"), a developer's view of a running form, opened by
// Ctrl+Shift+F10 on any form: one read-only line per control of the form (name, caption in both
// languages, data type, mode, class, dictionary, field and current value; a password control's
// value is never listed), then per grid a "[Grid]" line and a "[COL]" line per column with its value
// in the grid's current row. A report output form lists its report's items, tables, groups and
// columns instead (the reporting subsystem installs that lister); a table's line carries its SQL,
// which the line's button shows. Shift+S writes the list to a text file the user names.

#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "forms/data_form.h"

namespace zyl {

namespace platform {
class Label;
class Memo;
}  // namespace platform

class O_Grid;
class o_preForm;

// One line of the inspector.
struct T_Inspected_Item {
  std::string Name, ACaption, LCaption, Data_Type, Class_Name, Query, Data, Mode, Fld_Name, Dict_Id;
  int Order = -1;  // a report column's order; -1 for none
};

// The lines of a report output form and its element count; false for a form that is no report
// output form (the inspector then lists its controls).
using T_Report_Items_Lister =
    std::function<bool(o_preForm& form, std::vector<T_Inspected_Item>& items, int& element_count)>;
void Set_Report_Items_Lister(T_Report_Items_Lister lister);

// The component's class name as the inspector shows it: without its namespace and without its first
// two characters ("O_Edit_Ctrl" as "Edit_Ctrl").
std::string Inspected_Class_Name(const std::type_info& type);
template <class T>
std::string Inspected_Class_Name(const T& object) {
  return Inspected_Class_Name(typeid(object));
}

class Tfrm_Ctrl : public O_Form {
 public:
  static constexpr const char* Form_Id = "CTRLS_FORM";
  explicit Tfrm_Ctrl(platform::Component* owner);

  // The inspected form (not owned; set before Load_Ctrls).
  o_preForm* Frm = nullptr;

  O_Grid* Ctrls_Grid() const { return f_grid; }
  platform::Label* Count_Label() const { return f_count; }
  // Report_Items of a report output form, else Form_Controls.
  void Load_Ctrls();
  void Load_Form_Controls();
  // False (nothing listed) for a form that is no report output form.
  bool Load_Report_Items();
  // The grid line of that name (first), 0 when not listed.
  int Line_Of(std::string_view name) const;
  // The list as the text file holds it.
  std::vector<std::string> List_Lines() const;
  // Asks a file name and writes List_Lines there: 0, -1 when cancelled, Err_List_Not_Written.
  T_Result Save_List();
  // The SQL of the line's report table in its own window; nothing for another line.
  void Show_Table_Query(int row);

  void KeysHandling(std::uint16_t& key, platform::ShiftState shift) override;

 private:
  void Build_Grid();
  int Add_Row(const T_Inspected_Item& item);
  void Control_Row(const O_CustomControl& c, std::string_view value);
  O_Grid* f_grid = nullptr;          // a child the form owns
  platform::Label* f_count = nullptr;
};

// The SQL of a report table, read-only (`Query_Memo`).
class TShow_Rep_Table_Query : public platform::Form {
 public:
  explicit TShow_Rep_Table_Query(platform::Component* owner);
  platform::Memo* Query_Memo = nullptr;
};

inline constexpr T_Result Err_List_Not_Written = -1031;

// The inspector on the form, in that language, modally; freed afterwards.
void Show_Ctrls_Inspector(o_preForm& form, T_Language language);

}  // namespace zyl
