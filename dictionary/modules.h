#pragma once

// Module data modules. Every module of the suite (GL, AR, AP, CB, FA, PN ...) brings one or more
// TDLLModule values: a bag of design-time components that describe the module — its dictionary
// entries, its numbered messages, its field transactions (which columns of which tables hold codes of
// which dictionary), its captions and texts, its menu trees, its map of field names and the modules it
// is linked to. A module writes its data module in code, once, in a builder function run at start-up:
//
//   std::unique_ptr<TDLLModule> Make_GL_System() {
//     auto gl = std::make_unique<TDLLModule>("GL");
//     gl->Add_Dict({.Id = "CC", .Obj_Name = {"مركز التكلفة", "Cost Center"}, .Fld_Names = "CC_ID",
//                   .master_Table_Info_Name = "CC_TABLE", .Dict_Visible = '1'});
//     gl->Add_Messages(0, {{1, "خطأ ......", "Error ......Value Must Be greater Than ZERO"}});
//     gl->Add_Flds_Trans({{.Dict_Id = "CC", .master_table_Info_name = "CC_TABLE", .Fld_Name = "CC_ID"},
//                         {.Dict_Id = "CC", .master_table_Info_name = "TRANSACTION_TBL", .Fld_Name =
//                         "CC_ID"}});
//     gl->Add_Linked_Modules({"AR"});
//     O_ZYLMenu& menu = gl->Add_Menu("GL");
//     menu.Items.Add({.Id = "M_GL_BASIC", .LCaption = "Basic data"}).Add({.Id = "B_GL_AC", ...});
//     return gl;
//   }
//
// Components keep the order in which they were added (the order a designer would have stored them);
// registration visits them from the last to the first, as the platform visited a data module's
// components.
//
// Registration (register_module_data_modules, at start, module by module) copies a data module's
// contents into the process-wide registries: dictionary entries into the dictionary registry
// (dictionary/dict_lists.h) — they leave the data module, the registry owns them —, messages into the
// message catalogue, captions and texts into the caption store, field transactions and field-name maps
// into their registries here, and linked modules into the linked-modules list, whose own data modules
// are registered at once. A data module registers once however often it is reached, so cycles of links
// end.
//
// Every TDLLModule enters the process-wide list of data modules when it is made and leaves it when it
// is freed; the list never frees them. Keep_Data_Module gives a data module to a process-wide owner for
// code that has nowhere else to keep it. User-interface thread only.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "dictionary/dict_entry.h"
#include "dictionary/menus.h"
#include "foundation/captions.h"
#include "foundation/enums.h"
#include "foundation/obj_list.h"

namespace zyl {

class O_Table_Info;

// ---------------------------------------------------------------------------------------------
// Collections of design-time items (each item knows its collection)

template <typename Item>
class O_Item_Collection {
 public:
  O_Item_Collection() = default;
  O_Item_Collection(const O_Item_Collection&) = delete;
  O_Item_Collection& operator=(const O_Item_Collection&) = delete;

  int count() const { return static_cast<int>(f_items.size()); }
  Item& Add() {
    f_items.push_back(std::make_unique<Item>(this));
    return *f_items.back();
  }
  // Nil outside the collection.
  Item* GetItem(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return f_items[static_cast<std::size_t>(index)].get();
  }

 private:
  std::vector<std::unique_ptr<Item>> f_items;
};

// --- numbered messages

struct T_String_Def {
  std::int32_t ID = -1;
  std::string AText{};
  std::string LText{};
};

class O_StringItem {
 public:
  explicit O_StringItem(O_Item_Collection<O_StringItem>* collection = nullptr) : f_collection(collection) {}
  std::int32_t ID = -1;
  std::string AText;
  std::string LText;
  void Assign(const O_StringItem& other);
  // The id, "-" and the Latin text; "O_StringItem" while the id is -1.
  std::string display_name() const;
  O_Item_Collection<O_StringItem>* collection() const { return f_collection; }

 private:
  O_Item_Collection<O_StringItem>* f_collection;
};
using O_StringCollection = O_Item_Collection<O_StringItem>;

// Messages numbered Offset + ID in the catalogue.
class O_Strings : public O_Plain_Object {
 public:
  std::string Name;
  O_StringCollection Strings;
  std::uint32_t Offset = 0;
};

// --- field transactions

struct T_Fld_Item_Def {
  std::string ID{};
  std::string Dict_Id{};
  O_Table_Info* Master_Table_Info = nullptr;  // not owned; the name alone is enough
  std::string master_table_Info_name{};
  std::string Fld_Name{};
  std::string Fld_Ctrl{};
};

class O_Fld_Item {
 public:
  explicit O_Fld_Item(O_Item_Collection<O_Fld_Item>* collection = nullptr) : f_collection(collection) {}
  std::string ID;
  std::string Dict_Id;
  O_Table_Info* Master_Table_Info = nullptr;  // not owned
  // The bound descriptor's name when one is bound, else the stored name; the answer is stored.
  std::string master_table_Info_name();
  void master_table_Info_name(std::string_view name) { f_master_table_info_name = std::string(name); }
  std::string Fld_Name;
  std::string Fld_Ctrl;
  std::string display_name() const { return ID.empty() ? std::string("O_Fld_Item") : ID; }
  O_Item_Collection<O_Fld_Item>* collection() const { return f_collection; }

 private:
  O_Item_Collection<O_Fld_Item>* f_collection;
  std::string f_master_table_info_name;
};
using O_Trans = O_Item_Collection<O_Fld_Item>;

class O_Flds_Trans : public O_Plain_Object {
 public:
  std::string Name;
  O_Trans Trans;
};

// The registry's form of a field transaction: the column Fld_Name of a table holds codes of Dict_Id.
class O_Fld_Transaction : public O_Plain_Object {
 public:
  std::string ID;
  O_Dict* Dictionary = nullptr;  // not owned
  std::string Dict_Id;
  std::string Comp_Id;
  std::string Module_Id;
  std::string Class_Id;
  O_Table_Info* Master_Table_Info = nullptr;  // not owned
  std::string Fld_Ctrl;
  std::string Table_Id;
  T_DB_TYPE DB_Type = T_DB_TYPE::DATA_DB_TYPE;

  // The stored name, or, when it is empty and a dictionary is bound, its code column.
  std::string Fld_Name() const;
  void Fld_Name(std::string_view name) { f_fld_name = std::string(name); }
  // The bound descriptor's name when one is bound, else the stored name; the answer is stored.
  std::string master_Table_Info_Name();
  void master_Table_Info_Name(std::string_view name) { f_master_table_info_name = std::string(name); }

  // Dict_Id, Class_Id, the descriptor, Fld_Name and Fld_Ctrl.
  void Assign(const O_Fld_Transaction& other);
  // Dict_Id, the descriptor (nil is accepted), the table name as the item reads it, Fld_Name, Fld_Ctrl.
  void Assign_From_Fld_Item(O_Fld_Item& item);
  // DICT_ID, CLASS_ID, FLD_NAME, CTRL_NAME, TABLE_ID and the number DB_TYPE.
  void Flds2Class(const O_Flds& record);

 private:
  std::string f_fld_name;
  std::string f_master_table_info_name;
};

// --- map of field names

struct T_Map_Fld_Def {
  std::string Dict_Id{};
  std::string Fld_Name{};
  std::string Table_Info_Name{};
};

class O_Map_fld_Item {
 public:
  explicit O_Map_fld_Item(O_Item_Collection<O_Map_fld_Item>* collection = nullptr)
      : f_collection(collection) {}
  std::string Dict_Id;
  std::string Fld_Name;
  O_Table_Info* Table_Info() const { return f_table_info; }
  // A descriptor also gives its name.
  void Table_Info(O_Table_Info* table);
  std::string Table_Info_Name;
  // Dict_Id, a blank and Fld_Name.
  std::string display_name() const { return Dict_Id + " " + Fld_Name; }
  // A free-standing copy.
  std::unique_ptr<O_Map_fld_Item> Copy_Class() const;
  O_Item_Collection<O_Map_fld_Item>* collection() const { return f_collection; }

 private:
  O_Item_Collection<O_Map_fld_Item>* f_collection;
  O_Table_Info* f_table_info = nullptr;  // not owned
};
using O_Map_Flds = O_Item_Collection<O_Map_fld_Item>;

class O_Map_Fld_Collection : public O_Plain_Object {
 public:
  std::string Name;
  O_Map_Flds Map_Fld_List;
};

// --- linked modules

class O_Linked_Module_Item {
 public:
  explicit O_Linked_Module_Item(O_Item_Collection<O_Linked_Module_Item>* collection = nullptr)
      : f_collection(collection) {}
  std::string Module_Id;
  std::string display_name() const {
    return Module_Id.empty() ? std::string("O_Linked_Module_Item") : Module_Id;
  }
  O_Item_Collection<O_Linked_Module_Item>* collection() const { return f_collection; }

 private:
  O_Item_Collection<O_Linked_Module_Item>* f_collection;
};
using O_Modules_Collection = O_Item_Collection<O_Linked_Module_Item>;

class O_Linked_Modules : public O_Plain_Object {
 public:
  std::string Name;
  O_Modules_Collection Linked_Modules;
};

// --- captions and texts given in code

struct T_Caption_Def {
  std::string Id{};
  std::string AText{};
  std::string LText{};
};

// ---------------------------------------------------------------------------------------------
// The data module

class TDLLModule : public O_Plain_Object {
 public:
  using Component = std::variant<std::unique_ptr<O_Dict>, std::unique_ptr<O_Strings>,
                                 std::unique_ptr<O_Flds_Trans>, std::unique_ptr<O_Map_Fld_Collection>,
                                 std::unique_ptr<O_Linked_Modules>, std::unique_ptr<O_language_Texts>,
                                 std::unique_ptr<O_language_Captions>, std::unique_ptr<O_ZYLMenu>>;

  explicit TDLLModule(std::string_view module_id = {}, std::string_view sub_module_id = {});
  ~TDLLModule() override;
  TDLLModule(const TDLLModule&) = delete;
  TDLLModule& operator=(const TDLLModule&) = delete;

  std::string Module_Id;
  std::string sub_Module_Id;

  // --- building (each answers the new component, so that it can be completed in place)
  O_Dict& Add_Dict(const T_Dict_Def& def);
  O_Strings& Add_Messages(std::uint32_t offset, std::initializer_list<T_String_Def> messages);
  O_Flds_Trans& Add_Flds_Trans(std::initializer_list<T_Fld_Item_Def> items);
  O_Map_Fld_Collection& Add_Map_Flds(std::initializer_list<T_Map_Fld_Def> items);
  O_Linked_Modules& Add_Linked_Modules(std::initializer_list<std::string_view> module_ids);
  O_language_Captions& Add_Captions(std::initializer_list<T_Caption_Def> captions);
  O_language_Texts& Add_Texts(std::initializer_list<T_Caption_Def> texts);
  // A menu tree whose own id is the given one; its items are added through Items.
  O_ZYLMenu& Add_Menu(std::string_view id, std::string_view sub_menu_id = {});
  void Add_Component(Component component);

  int Component_Count() const { return static_cast<int>(f_components.size()); }
  Component& Get_Component(int index) { return f_components.at(static_cast<std::size_t>(index)); }
  // Takes the component out (registration takes the dictionary entries).
  Component Take_Component(int index);

  // The first menu tree whose module id (the data module's, stored into the tree when the tree has
  // none) equals this Module_Id, whose upper-cased Id or module id equals the upper-cased id and,
  // when a sub-menu id is given, whose sub_menu_id equals it. Nil when none.
  O_ZYLMenu_basic* Get_Menu_By_id(std::string_view id, std::string_view sub_menu_id = {});

 private:
  std::vector<Component> f_components;
};

// The process-wide list of data modules, in the order they were made (not owning).
const std::vector<TDLLModule*>& TDLL_module_list();
TDLLModule* Get_DLL_Module(int index);
// Gives the data module to a process-wide owner and answers it.
TDLLModule& Keep_Data_Module(std::unique_ptr<TDLLModule> data_module);
// Frees the kept data modules.
void Free_Kept_Data_Modules();

// ---------------------------------------------------------------------------------------------
// Registration

// Registers every data module whose Module_Id equals the upper-cased module id, in list order,
// stopping at the first failure; -2 when the module has none.
T_Result register_module_data_modules(std::string_view module_id);
// Registers the data module's components once (the ids are upper-cased); a data module met again
// changes nothing. Answers 0.
T_Result register_data_module(std::string_view module_id, std::string_view sub_module_id,
                              TDLLModule* data_module);
T_Result register_main_data_module(std::string_view module_id, TDLLModule* data_module);
bool Data_Module_Registered(const TDLLModule* data_module);

// The field-transaction and field-name registries (owning).
const std::vector<std::unique_ptr<O_Fld_Transaction>>& Registered_Fld_Transactions();
const std::vector<std::unique_ptr<O_Map_fld_Item>>& Registered_Map_Flds();
// The registered transactions of the dictionary (case-blind); empty for an empty id.
std::vector<O_Fld_Transaction*> get_dict_fld_transactions(std::string_view dict_id);
// Appends them; 0 when the list then holds any, else -1.
T_Result fill_dict_fld_transactions(std::string_view dict_id, std::vector<O_Fld_Transaction*>& list);
// Copies of them, each with the company id given: a class or form keeps its own copies, so its
// company never changes what the registry holds for the others.
std::vector<std::unique_ptr<O_Fld_Transaction>> copy_dict_fld_transactions(std::string_view dict_id,
                                                                           std::string_view comp_id);
// Frees both registries and forgets which data modules were registered (the end of the process;
// tests start afresh after it).
void Free_Module_Registries();

// ---------------------------------------------------------------------------------------------
// Menus from the data modules' design trees

// The run-time menu built from the design tree of the module's data modules for the sub-menu id
// (the main tree for an empty one); nil when there is none.
// The menu given (a kind of its own, whose items are of that kind too) is filled; without one a plain
// menu is made.
std::unique_ptr<o_main_menu> Build_Data_Module_Menu(std::string_view session_id, std::string_view module_id,
                                                    std::string_view comp_id, std::string_view sub_menu_id,
                                                    std::unique_ptr<o_main_menu> into = nullptr);
// Installs Build_Data_Module_Menu as the builder of module menus.
void Install_Data_Module_Menus();

}  // namespace zyl
