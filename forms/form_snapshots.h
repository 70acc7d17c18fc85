#pragma once

// Form data snapshots: Ctrl+S on a definition form parks what is on it (every control's buffers in
// both languages, swap and old values and mode; every grid's cells, deleted cells, row states and
// cursor; the record-exists state, the record's serial and the focused control) under a caption, in
// memory only; Ctrl+R lists the snapshots and brings the chosen one back, which consumes it. The
// snapshots belong to their form and go with it. A new snapshot takes the smallest order from 1 that
// none holds.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "database/fields.h"
#include "database/row_info.h"
#include "foundation/code_records.h"
#include "foundation/enums.h"
#include "foundation/values.h"
#include "forms/pre_form.h"

namespace zyl {

class O_Form;
class O_Control;
class O_Column;
class O_Custom_Grid;
class O_ListBox;

class O_Control_data_Image {
 public:
  std::string F_Id;
  T_Logic F_Singl_Value = LOGIC_FALSE;
  O_Value F_Swap_AValue{T_Data_Type::IS_TEXT}, F_Swap_LValue{T_Data_Type::IS_TEXT};
  O_Value F_AValue{T_Data_Type::IS_TEXT}, F_LValue{T_Data_Type::IS_TEXT};
  O_Value F_Old_Value{T_Data_Type::IS_TEXT};
  T_Control_Mode F_Ctrl_Mode = T_Control_Mode::CONTROL_IS_UNKNOWN;
  void Copy2Image(O_Control& control);
  // The values back; the mode too unless the control keeps the one a fresh load gave it.
  void Copy_From_Image(O_Control& control, bool with_mode = true) const;
};

class O_Controls_data_Image {
 public:
  std::vector<std::unique_ptr<O_Control_data_Image>> items;
  O_Control_data_Image* Get_By_Id(std::string_view id) const;
};

class O_Column_data_Image {
 public:
  std::string F_Id;
  O_Cells_Data FCells_data, FSwap_Cells_data, FDeleted_Cells_data, FSwap_Deleted_Cells_data;
  T_Control_Mode F_Col_Mode = T_Control_Mode::CONTROL_IS_UNKNOWN;
  void Copy2Image(O_Column& column);
  void Copy_From_Image(O_Column& column) const;
};

class O_Columns_Data_Image {
 public:
  std::vector<std::unique_ptr<O_Column_data_Image>> items;
  O_Column_data_Image* Get_By_Id(std::string_view id) const;
};

class O_Grid_data_Image {
 public:
  std::string F_Id;
  O_Columns_Data_Image F_Columns_Data_Image;
  O_Rows_Info F_Rows_Info;
  O_Rows_Info F_Deleted_Rows_Info;
  int F_Current_Col = 0;
  int F_Current_Row = 1;
  void Copy2Image(O_Custom_Grid& grid);
  void Copy_From_Image(O_Custom_Grid& grid) const;
};

class O_Grids_data_Image {
 public:
  std::vector<std::unique_ptr<O_Grid_data_Image>> items;
  O_Grid_data_Image* Get_By_Id(std::string_view id) const;
};

class O_Form_Data_Image {
 public:
  int F_Order = 0;
  std::string F_ACaption, F_LCaption;
  T_Logic F_RecExist = LOGIC_FALSE;
  std::string F_Record_Key;
  std::string F_ActiveControl;
  O_Controls_data_Image F_Controls_Data_Image;
  O_Grids_data_Image F_Grids_Data_Image;
  // The stored record as the form had loaded it (an existing record's).
  O_Flds F_Loaded_Flds;
  void Copy2Image(O_Form& form);
  // A new record comes back as it was parked. An existing one is loaded again through its key, as
  // the user's typing of it loads it (its blocks, its lock row, its approval state and display-only
  // boxes), and the parked values are laid over it; the load it was parked with stays the form's, so
  // a change stored since is found by the save. 0, or -1225 when the record is no longer stored
  // (the form is left cleared).
  T_Result Copy_From_Image(O_Form& form) const;
};

class O_Forms_data_Image {
 public:
  std::vector<std::unique_ptr<O_Form_Data_Image>> items;
  int count() const { return static_cast<int>(items.size()); }
  O_Form_Data_Image* Get_Item(int index) const;
  // A snapshot of the form under the captions (an empty one takes the other's; both empty: the order).
  O_Form_Data_Image* Add_Form(O_Form& form, std::string_view acaption, std::string_view lcaption);
  // Clears the form, brings the snapshot back and removes it; false when there is none of the order,
  // or when its record is no longer stored (said; the snapshot is kept).
  bool Retrieve_Form(O_Form& form, int order);
  void Remove_Form_Image(int order);
  O_Form_Data_Image* Get_By_Order(int order) const;
  O_Form_Data_Image* Get_By_Caption(T_Language language, std::string_view caption) const;
  // The smallest whole number from 1 that no snapshot holds.
  int Get_Form_Order() const;
  void Get_Forms_List(T_Strings& orders, T_Strings& acaptions, T_Strings& lcaptions) const;
};

// The chooser of Ctrl+R ("إختيار بيانات" / "Choose Form Data").
class TGet_Form_Data_Image : public o_preForm {
 public:
  explicit TGet_Form_Data_Image(platform::Component* owner);
  O_Form* Form = nullptr;
  O_Forms_data_Image* Images_Data = nullptr;
  T_Logic OK_Close = LOGIC_FALSE;
  O_ListBox* Items_List() const { return f_items; }
  platform::PushButton* OK_Btn() const { return f_ok; }
  platform::PushButton* Cancel_Btn() const { return f_cancel; }
  platform::PushButton* Del_Btn() const { return f_del; }
  void Fill_List();
  void OK_BtnClick();
  void Del_BtnClick();
  void key_up(std::uint16_t& key, platform::ShiftState shift) override;
  void Language_Changed(T_Language) override { Take_Language(); }

 private:
  int Chosen_Order() const;
  void Take_Language();
  O_ListBox* f_items = nullptr;
  platform::PushButton* f_ok = nullptr;
  platform::PushButton* f_cancel = nullptr;
  platform::PushButton* f_del = nullptr;
};

// Ctrl+S: asks the caption; nothing when the dialog is not accepted.
void Save_Form_Data_Snapshot(O_Form& form, O_Forms_data_Image& images);
// Ctrl+R: the chooser (nothing shown without snapshots).
void Choose_Form_Data_Snapshot(O_Form& form, O_Forms_data_Image& images);

}  // namespace zyl
