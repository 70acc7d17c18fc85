#pragma once

// Small shared records of the foundation that carry data for the upper layers:
//  - O_Comp_Info: tells a table definition which company's physical table it names;
//  - O_Code_Balance_List: amounts accumulated per code by reports and ledger processes;
//  - O_Cell_Info, O_Cell_Data, O_Cells_Data: the values of grid cells and of business objects' detail
//    rows in both languages, with their previous values;
//  - O_Added_Menu, O_Add2Dict: the persisted options of a control that adds its form to a menu or
//    its values to a dictionary.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/code_format.h"
#include "foundation/enums.h"
#include "foundation/values.h"

namespace zyl {

// ---------------------------------------------------------------------------------------------
// Company information of a table definition

class O_Comp_Info {
 public:
  O_Comp_Info() = default;

  // Copies both stored ids and the handler.
  void Assign(const O_Comp_Info& other);

  // While designing: the stored id. Otherwise the text a Get_Comp_Event handler leaves from the
  // stored id; without a handler, the stored id, or the current session's company when it is empty.
  std::string Comp_Id() const;
  void Comp_Id(std::string_view comp_id) { F_Comp_Id = std::string(comp_id); }
  const std::string& Module_Id() const { return F_Module_Id; }
  void Module_Id(std::string_view module_id) { F_Module_Id = std::string(module_id); }
  // Whether the stored ids (not the computed company) are empty.
  T_Logic Empty_Comp_Id() const { return Is_Empty_Text(F_Comp_Id) ? '1' : '0'; }
  T_Logic Empty_Module_Id() const { return Is_Empty_Text(F_Module_Id) ? '1' : '0'; }

  // Definitions of the consolidated company and of the company manager set a handler that turns the
  // stored id into the company they stand for.
  T_Text_Event Get_Comp_Event;
  bool Designing = false;

 private:
  std::string F_Comp_Id;
  std::string F_Module_Id;
};

// ---------------------------------------------------------------------------------------------
// Amounts per code

class O_Code_Balance {
 public:
  std::string code;
  long double Balance = 0;
  long double other_Balance = 0;  // carried
  std::string Extra_Data;
};

// An owning list of code balances in insertion order (or the order of the last sort). Codes are
// matched with Is_Same_Value (case ignored, every empty value alike) unless said otherwise.
//
// Applying an operation to an entry: usAdd adds the amount, usSubtract subtracts it, usMultiply
// multiplies by it, usDivid divides by it unless it is 0, usReplace takes it; anything else leaves
// the balance alone.
class O_Code_Balance_List {
 public:
  O_Code_Balance_List() = default;
  O_Code_Balance_List(const O_Code_Balance_List&) = delete;
  O_Code_Balance_List& operator=(const O_Code_Balance_List&) = delete;

  int count() const { return static_cast<int>(F_Items.size()); }
  O_Code_Balance* Get_Item(int index) const;
  int Get_Item_Index(std::string_view code) const;
  O_Code_Balance* Get_Item_By_Code(std::string_view code) const;
  O_Code_Balance* Get_Item_By_Extra(std::string_view extra) const;
  // Code and extra data both exactly equal.
  O_Code_Balance* Get_By_Full_Code(std::string_view code, std::string_view extra) const;
  // The balance of the first entry whose code is exactly equal; 0 when none.
  long double Get_Balance(std::string_view code) const;

  O_Code_Balance* Add_New_Node(std::string_view code, long double amount);
  O_Code_Balance* Add_Full_Node(std::string_view code, std::string_view extra, long double amount);
  // The code's entry (appended with balance 0 when missing), the operation applied.
  O_Code_Balance* Add_Check_Node(std::string_view code, T_Update_State operation, long double amount);
  // A missing code is appended with the amount as its balance (the operation is not applied).
  long double add_Set_Balance(std::string_view code, T_Update_State operation, long double amount);
  // A missing code gives 0 and changes nothing.
  long double Set_Balance(std::string_view code, T_Update_State operation, long double amount);

  // Frees every entry whose balance is not above 0.
  void Remove_Zero_Balance();
  // Ascending by the upper-cased code, byte order.
  void Sort_By_Code();
  void Sort_By_Number();
  void Clear() { F_Items.clear(); }

 private:
  std::vector<std::unique_ptr<O_Code_Balance>> F_Items;
};

// ---------------------------------------------------------------------------------------------
// Cells

class O_Cell_Info {
 public:
  O_Cell_Info() = default;
  O_Cell_Info(const O_Cell_Info&) = delete;
  O_Cell_Info& operator=(const O_Cell_Info&) = delete;

  // Active "1", Changed "0", no colour, no format, empty text buffer.
  void init_data();

  // The cell's own format, created on first use.
  O_Format& Cell_Format();
  // Takes the given format (into its own, created when missing).
  void Cell_Format(const O_Format& format);
  bool Has_Cell_Format() const { return F_Rare && F_Rare->Format; }

  long double buffer_asnum() const;
  void buffer_asnum(long double number);

  // Active, Changed, Color and the format (freed when the other has none).
  void Assign(const O_Cell_Info& other);

  T_Logic Active = '1';
  T_Logic Changed = '0';
  T_Color Color = CL_NONE;
  T_Control_Mode Cell_Mode = T_Control_Mode::CONTROL_IS_UNKNOWN;

  // The parts few cells ever set (their own dictionary, session, format and text buffer) live in a
  // record of their own, made when one is first given a value: a grid holds a cell for every line
  // and column, and most would carry them empty. Read while absent, they are empty (dict nil).
  const std::string& cell_Dict_Id() const { return F_Rare ? F_Rare->Dict_Id : Empty_Text(); }
  void cell_Dict_Id(std::string_view id);
  void* dict() const { return F_Rare ? F_Rare->Dict : nullptr; }  // the cell's dictionary entry, not owned
  void dict(void* entry);
  const std::string& session_id() const { return F_Rare ? F_Rare->Session_Id : Empty_Text(); }
  void session_id(std::string_view session);
  const std::string& buffer_astext() const { return F_Rare ? F_Rare->Buffer_Text : Empty_Text(); }
  void buffer_astext(std::string_view text);

 private:
  struct T_Rare {
    std::string Dict_Id;
    void* Dict = nullptr;
    std::string Session_Id;
    std::string Buffer_Text;
    std::unique_ptr<O_Format> Format;
  };
  static const std::string& Empty_Text();
  T_Rare& Rare();

  std::unique_ptr<T_Rare> F_Rare;
};

class O_Cell_Data {
 public:
  // The Arabic value pair exists only when the cell is not single-valued.
  O_Cell_Data(T_Data_Type data_type, T_Logic single_value);
  O_Cell_Data(const O_Cell_Data&) = delete;
  O_Cell_Data& operator=(const O_Cell_Data&) = delete;

  // Cells come from a pool of large blocks: a grid makes and frees them by the million.
  static void* operator new(std::size_t size);
  static void operator delete(void* cell, std::size_t size);

  T_Logic Single_Value() const { return F_Single_Value; }

  // The Latin value and old value; the Arabic ones fall back on them for a single-valued cell.
  O_Value& Buffer() { return F_Buffer_Latin; }
  O_Value& Old_Value() { return F_Old_value_Latin; }
  O_Value& Buffer_Latin() { return F_Buffer_Latin; }
  O_Value& Old_value_Latin() { return F_Old_value_Latin; }
  O_Value& Buffer_Arab() { return F_Buffer_Arab ? *F_Buffer_Arab : F_Buffer_Latin; }
  O_Value& Old_Value_Arab() { return F_Old_Value_Arab ? *F_Old_Value_Arab : F_Old_value_Latin; }
  O_Cell_Info& Cell_Info() { return F_Cell_Info; }
  const O_Cell_Info& Cell_Info() const { return F_Cell_Info; }

  // The hints, kept apart like the cell information's rare parts (empty until one is given).
  const std::string& Hint() const { return Hint_Latin(); }
  void Hint(std::string_view hint) { Hint_Latin(hint); }
  const std::string& Hint_Arab() const;
  void Hint_Arab(std::string_view hint);
  const std::string& Hint_Latin() const;
  void Hint_Latin(std::string_view hint);

  void clear();
  void init_data() { clear(); }
  void Set_Data_Type(T_Data_Type data_type);
  // The values that exist on both sides, the cell information and both hints; not Single_Value.
  void Assign(const O_Cell_Data& other);
  // The same, each value converted into this cell's own type instead of taking the other's.
  void Assign_Values(const O_Cell_Data& other);

 private:
  struct T_Hints {
    std::string Arab, Latin;
  };
  void Assign_Hints(const O_Cell_Data& other);

  T_Logic F_Single_Value;
  // Every cell has its Latin pair, held in the cell itself: a grid or a voucher of many lines
  // makes and frees cells by the thousand, and two allocations fewer per cell tell.
  std::unique_ptr<O_Value> F_Buffer_Arab;
  O_Value F_Buffer_Latin;
  std::unique_ptr<O_Value> F_Old_Value_Arab;
  O_Value F_Old_value_Latin;
  O_Cell_Info F_Cell_Info;
  std::unique_ptr<T_Hints> F_Hints;
};

// An owning list of cells that share one value type.
class O_Cells_Data {
 public:
  O_Cells_Data() = default;
  O_Cells_Data(const O_Cells_Data&) = delete;
  O_Cells_Data& operator=(const O_Cells_Data&) = delete;

  int count() const { return static_cast<int>(F_Items.size()); }
  T_Data_Type Data_Type() const { return F_Data_Type; }
  // A new type is given to every cell's values.
  void Data_Type(T_Data_Type data_type);

  // The cell takes the list's type and joins the list.
  O_Cell_Data* Add(std::unique_ptr<O_Cell_Data> cell);
  O_Cell_Data* insert(int index, std::unique_ptr<O_Cell_Data> cell);
  // nullptr when the index is outside the list. Asked several times for every cell a grid writes.
  O_Cell_Data* Get_Cell_Data(int index) const {
    return index >= 0 && index < count() ? F_Items[static_cast<std::size_t>(index)].get() : nullptr;
  }
  // Takes the cell out of the list; the caller owns it.
  std::unique_ptr<O_Cell_Data> Delete(int index);
  // Clear, then a copy of every cell of other in this list's type.
  void Assign(const O_Cells_Data& other);
  void Clear() { F_Items.clear(); }

 private:
  T_Data_Type F_Data_Type = T_Data_Type::IS_TEXT;
  std::vector<std::unique_ptr<O_Cell_Data>> F_Items;
};

// ---------------------------------------------------------------------------------------------
// Persisted options of controls (stored in this field order)

class O_Added_Menu : public O_Persistent {
 public:
  bool Add2Menu = false;
  std::string Added_Menu_Id;
  std::string Ctrl_Menu_Caption;
  std::string Ctrl_Menu_Id;
  std::string Father_Menu_Id;
  bool Menu_Active = true;
  std::string Menu_Form_ID;
  std::string Menu_Form_Param;
  std::string Menu_Exe_Name;
  std::string Menu_Dict_Id;
  std::string Menu_Access_Type;
  bool Menu_Check = true;
};

class O_Add2Dict : public O_Persistent {
 public:
  bool Add2Dict = false;
  std::string Ctrl_Dict_Id;
  std::string Ctrl_Dict_Name;
  std::string Main_Dict_Id;
  std::string Ctrl_Pad_Zero;
  std::string Ctrl_Auto_Type;
  std::string Ctrl_Auto_Num;
  std::string Ctrl_Auto_Prefix;
  std::string Ctrl_Auto_Postfix;
  std::string Ctrl_Start_Num;
  std::string Ctrl_Num_Width;
};

}  // namespace zyl
