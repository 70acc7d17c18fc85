#pragma once

// Extra dictionary columns of a report: a criteria form offers the fields its dictionaries register
// (the account's name, the cost centre's ...), the user picks up to ten in an order of his choosing
// with the chooser `TO_Dict_Fields_Form` ("O_DICT_FIELDS_FORM", "Report Selection"), and the pick is
// stored per criteria form and company (dict_fields.h) for the report tables to read when they build
// their query and columns. `O_Report_Dict_Columns` is what a criteria form holds: the offered entries
// ("dictionary;grid alias;table alias;grouping") and the current selection.
//
// User-interface thread only (the chooser); the rest is plain data.

#include <memory>
#include <string>
#include <string_view>

#include "dictionary/dict_fields.h"
#include "forms/process_form.h"
#include "foundation/text.h"

namespace zyl {

class O_ComboBox;
class O_ListBox;

class O_Report_Dict_Columns {
 public:
  static constexpr int kMax_Fields = 10;

  // An entry; an empty grid alias is "NO".
  void Add_Dict_Fields(std::string_view dict_id, std::string_view grid_alias, std::string_view table_alias,
                       T_Logic grouping);
  // The entries and the selection emptied.
  void Clear_Dict_Fields_List();
  const T_Strings& Entries() const { return f_entries; }
  O_Dict_Selected_Fields& Dict_Selected_Fields() { return f_selected; }
  // The selection rebuilt from the entries and the company's stored picks of the form (the criteria
  // form's name); answers whether the Add Columns button shows (there is an entry).
  bool Load_Dict_Fields(std::string_view session_id, std::string_view form_name);
  // The chooser shown modally over the entries; on OK the selection is stored for the module
  // (replacing the form's stored picks). "1" when the user confirmed.
  T_Logic Add_Columns(std::string_view session_id, std::string_view form_name, std::string_view module_id,
                      T_Language language);

 private:
  T_Strings f_entries;
  O_Dict_Selected_Fields f_selected;
};

// The dictionary's field sets of the general grid alias "NO" and of the one given, loaded once.
void Ensure_Dict_Fields_Loaded(std::string_view session_id, O_Dict& dict, std::string_view grid_alias = "NO");

class TO_Dict_Fields_Form : public O_PForm {
 public:
  TO_Dict_Fields_Form(platform::Component* owner, std::string_view session_id, O_Dict_Selected_Fields& selected,
                      const T_Strings& entries);

  T_Logic OK() const { return f_ok; }
  O_ComboBox* Dict_List() const;
  O_ListBox* Obj_List() const { return f_obj_list; }
  O_ListBox* Selected_List() const { return f_selected_list; }

  void Dict_ListChangeValue();
  // The selected field of OBJ_LIST copied to SELECTED_LIST (not twice, at most ten), the next one
  // selected; false when nothing was added.
  bool Sel_BtnClick();
  void Up_BtnClick();
  void Down_BtnClick();
  void Del_Selected_btnClick();
  // The selection rebuilt from SELECTED_LIST in its order (rows whose field no longer exists are
  // dropped); OK "1"; closed.
  void Process();

 private:
  O_Dict_Selected_Fields& f_selected;
  const T_Strings& f_entries;
  O_ListBox* f_obj_list = nullptr;
  O_ListBox* f_selected_list = nullptr;
  T_Logic f_ok = LOGIC_FALSE;
};

}  // namespace zyl
