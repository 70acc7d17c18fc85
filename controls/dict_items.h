#pragma once

// A module's data module carries its dictionary entries as design-time items; when the module is
// registered each item becomes a live dictionary entry through one copy routine.

#include <memory>
#include <string>

#include "foundation/code_format.h"
#include "foundation/enums.h"
#include "foundation/values.h"

namespace zyl {

class O_Dict;
class O_Table_Info;

// A design-time dictionary item, its fields in the order the item holds them.
struct O_Dict_Item {
  O_Dict_Item();
  ~O_Dict_Item();
  O_Dict_Item(const O_Dict_Item&) = delete;
  O_Dict_Item& operator=(const O_Dict_Item&) = delete;

  std::string Dict_Id;
  O_Text Obj_Name;
  T_Dict_Status Status = T_Dict_Status::dtBasic;
  O_DLL_Dict_Format Format;
  O_Text Caption;
  std::string AFld_Names;  // ";"-separated, master key fields first, the code field last
  std::string LFld_Names;
  std::string Search_Id;
  std::string Form_Id;
  std::string Class_Id;
  T_Control_Mode Ctrl_Mode = T_Control_Mode::CONTROL_IS_UNKNOWN;
  T_Logic Must_Has_Father = LOGIC_FALSE;
  O_Table_Info* Table_Info = nullptr;  // the table-definition component, not owned; may be null
  std::string Master_Dict_Id;
  std::int32_t Max_Width = 0;
  T_Logic Visible = LOGIC_FALSE;
  T_Logic Auto_Number = LOGIC_FALSE;
  T_Auto_Number_Type Auto_Type = T_Auto_Number_Type::atNoAuto;
  std::string Start_Number;
  O_Value Init_Value{T_Data_Type::IS_TEXT};
  std::string Name_AFld_Name;
  std::string Name_LFld_Name;
};

// Copies every field of the item into the entry. An item without a table-definition component
// leaves the entry's table name as it was; an item that numbers automatically without a numbering
// type numbers continuously.
void Copy_Dict_Item_To_Dict(const O_Dict_Item& item, O_Dict& dict);

}  // namespace zyl
