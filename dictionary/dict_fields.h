#pragma once

// Field descriptions of a dictionary: the further columns of a dictionary's table that report
// criteria, grid column choosers and the add-a-column dialogs offer for it (an account's name, its
// level, its currency). A dictionary can be shown by several grids, each under its own grid alias, so
// the offered fields are kept per grid alias (O_Dict_Fields) and all of a dictionary's sets together
// (O_Dict_Fields_List, owned by the dictionary entry). What a user picks for one form or grid is an
// ordered set of its own (O_Dict_Selected_Fields).
//
// Column names (AFld, LFld) are kept upper-cased by every list that takes a field, so look-ups by a
// column name typed in any case find them.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/enums.h"
#include "foundation/obj_list.h"

namespace zyl {

// ---------------------------------------------------------------------------------------------
// The short record of a chosen field set

// Its text form: dictionary id ";" grid alias ";" alias ";" grouping character, then ";" and the
// control name when one is set.
struct T_Dict_Fields_Rec {
  std::string Dict_Id;
  std::string Grid_Alias;
  std::string Alias;
  T_Logic Grouping = '0';
  std::string Ctrl_Name;
};

// Empties the dictionary id, grid alias and alias and sets the grouping to "0", then fills the record
// from the parts of the text in the order of the text form. A missing part leaves its field empty; a
// missing control part leaves the control name as it was.
void text_to_dict_fields_rec(std::string_view text, T_Dict_Fields_Rec& rec);
std::string dict_fields_rec_to_text(const T_Dict_Fields_Rec& rec);

// The dictionary id, "_" and the grid alias ("NO" for an empty alias): ACC_NO.
std::string dict_grid_key(std::string_view dict_id, std::string_view grid_alias);

// ---------------------------------------------------------------------------------------------
// One field on offer, or chosen

class O_Dict_Field : public O_Plain_Object {
 public:
  std::string Form_Id;
  std::string Dict_Id;
  std::string Ctrl_Name;
  std::string Grid_Alias;
  std::string Alias;
  std::string AFld;  // the column of the Arabic value
  std::string LFld;  // the column of the Latin value
  std::string ACaption;
  std::string LCaption;
  T_Data_Type Data_Type = T_Data_Type::IS_TEXT;
  std::int32_t Width = 0;
  std::string Master_Dict_Id;
  T_Logic Grouping = '0';
  std::int32_t Order = 0;  // position in a chosen set, from 1
  T_Control_Mode Ctrl_Mode = T_Control_Mode::CONTROL_IS_UNKNOWN;

  std::string Key_Value() const { return dict_grid_key(Dict_Id, Grid_Alias); }
  // The column names the field takes in report tables: Alias + "_" + AFld (LFld).
  std::string Col_Afld_Name() const { return Alias + "_" + AFld; }
  std::string Col_Lfld_Name() const { return Alias + "_" + LFld; }
  // Takes the other's columns, captions, type, width and master dictionary.
  void Copy_Values_From(const O_Dict_Field& other);
};

// ---------------------------------------------------------------------------------------------
// The fields offered under one grid alias (owns them)

class O_Dict_Fields : public O_List {
 public:
  O_Dict_Fields() = default;
  ~O_Dict_Fields() override { clear_data(); }

  std::string Grid_Alias;

  void Clear() { clear_data(); }
  O_Dict_Field* Get_Index(int index) const { return static_cast<O_Dict_Field*>(get_obj(index)); }
  // Upper-cases the field's column names, then takes it.
  O_Dict_Field* Add(std::unique_ptr<O_Dict_Field> field);
  // The first field whose AFld equals the upper-cased name, else the first whose LFld does; nil when
  // none.
  O_Dict_Field* Get_By_Field(std::string_view name) const;
};

// ---------------------------------------------------------------------------------------------
// All field sets of a dictionary (owns them)

class O_Dict_Fields_List : public O_List {
 public:
  O_Dict_Fields_List() = default;
  ~O_Dict_Fields_List() override { clear_data(); }

  std::string Dict_Id;

  void Clear() { clear_data(); }
  O_Dict_Fields* Get_Index(int index) const { return static_cast<O_Dict_Fields*>(get_obj(index)); }
  O_Dict_Fields* Add(std::unique_ptr<O_Dict_Fields> fields);
  // The first set whose Grid_Alias equals the upper-cased alias; nil when none.
  O_Dict_Fields* Get_By_Grid_Alias(std::string_view alias) const;
};

// ---------------------------------------------------------------------------------------------
// The fields chosen for one form or grid, in order (owns them)

class O_Dict_Selected_Fields : public O_List {
 public:
  O_Dict_Selected_Fields() = default;
  ~O_Dict_Selected_Fields() override { clear_data(); }

  std::string Dict_Id;
  std::string Ctrl_Name;
  std::string Form_Id;
  std::string Alias;
  std::string Grid_Alias;
  T_Logic Grouping = '0';

  void Clear() { clear_data(); }
  O_Dict_Field* Get_Index(int index) const { return static_cast<O_Dict_Field*>(get_obj(index)); }
  // Upper-cases the column names, stamps the field with the list's form, dictionary, grid alias,
  // alias and grouping and appends it; a field without an order takes its 1-based position.
  O_Dict_Field* Add(std::unique_ptr<O_Dict_Field> field);
  // The first field of that dictionary and grid alias (upper-cased) whose AFld or LFld equals the
  // upper-cased field name; nil when none.
  O_Dict_Field* Get_Node(std::string_view dict_id, std::string_view grid_alias,
                         std::string_view fld_name) const;
  // Every chosen field found in the set by its AFld takes that field's values; the others keep theirs.
  void Copy_From(const O_Dict_Fields& fields);
  // Orders the fields by Order, smaller first, by exchanging each position with every later one
  // whose Order is smaller; fields of equal Order end where that exchange puts them, as saved
  // choices were always read back.
  void Sort_by_Order();
};

}  // namespace zyl
