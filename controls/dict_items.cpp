/*
 * Copies a dictionary description into an O_Dict member by member, overwriting what it held except
 * where the description names no table.
 */
#include "controls/dict_items.h"

#include "database/table_registry.h"
#include "dictionary/dict_entry.h"

namespace zyl {

O_Dict_Item::O_Dict_Item() = default;
O_Dict_Item::~O_Dict_Item() = default;

void Copy_Dict_Item_To_Dict(const O_Dict_Item& item, O_Dict& dict) {
  dict.Id(item.Dict_Id);
  dict.Obj_Name.Assign(item.Obj_Name.AText(), item.Obj_Name.LText());
  dict.Format.Assign_DLL_Dict_Format(item.Format);
  dict.Caption.Assign(item.Caption.AText(), item.Caption.LText());
  dict.Fld_Names_Arab(item.AFld_Names);
  dict.Fld_Names_Latin(item.LFld_Names);
  dict.Search_id = item.Search_Id;
  dict.Form_id = item.Form_Id;
  dict.Class_id = item.Class_Id;
  dict.Ctrl_Mode(item.Ctrl_Mode);
  dict.Must_Has_Father = item.Must_Has_Father;
  // Without table information the dictionary keeps the table name it already had, which matters
  // when an entry is filled a second time.
  if (item.Table_Info) dict.master_Table_Info_Name(item.Table_Info->Name());
  dict.Master_Dict_Id = item.Master_Dict_Id;
  dict.Max_Width(item.Max_Width);
  dict.Dict_Visible = item.Visible;
  dict.Auto_Type = item.Auto_Type;
  // Has to follow the copy of Auto_Type: the flag only turns atNoAuto into atContinous, so an item
  // that names another numbering type keeps it.
  if (item.Auto_Number == LOGIC_TRUE && dict.Auto_Type == T_Auto_Number_Type::atNoAuto)
    dict.Auto_Type = T_Auto_Number_Type::atContinous;
  dict.Start_Number = item.Start_Number;
  dict.Status = item.Status;
  dict.Init_Value.Assign(&item.Init_Value);
  dict.Name_AFld_Name = item.Name_AFld_Name;
  dict.Name_LFld_Name = item.Name_LFld_Name;
}

}  // namespace zyl
