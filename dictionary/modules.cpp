/*
 * Collects what data modules bring, such as dictionaries, messages, captions, field transactions
 * and module links, and spreads it over process-wide registries. A TDLLModule enters the live list
 * when it is constructed, the Add_ methods fill it with components, and
 * register_module_data_modules later finds it by module id and passes it to register_data_module.
 * That call moves the dictionary entries out and copies the other kinds, except menus, which stay
 * inside and are looked up when a menu is built. Components have to be added before registration,
 * because registering the same data module again does nothing.
 */
#include "dictionary/modules.h"

#include <algorithm>
#include <utility>

#include "database/fields.h"
#include "database/table_registry.h"
#include "dictionary/dict_lists.h"
#include "foundation/globals.h"
#include "foundation/messages.h"
#include "foundation/text.h"

namespace zyl {

namespace {

// Visitor helper: one lambda per component kind.
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
// This guide lets Overloaded{...} be written without naming the lambda types. std::visit then
// picks by component type, and a kind without a matching lambda does not compile.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// Members are destroyed from last to first. Without the destructor below, registered would be gone
// before kept, while ~TDLLModule still erases from it.
struct T_Module_Registries {
  // Kept in order of construction, which decides which data module of a module is registered first
  // and whose menu is found first.
  std::vector<TDLLModule*> data_modules;          // every live data module, not owned
  std::vector<std::unique_ptr<TDLLModule>> kept;  // Keep_Data_Module
  std::vector<const TDLLModule*> registered;      // registered once, not owned
  // Held by pointer so that growth of the vector does not move the objects:
  // get_dict_fld_transactions hands out raw pointers to them, valid until Free_Module_Registries.
  std::vector<std::unique_ptr<O_Fld_Transaction>> fld_transactions;
  std::vector<std::unique_ptr<O_Map_fld_Item>> map_flds;
  // A kept data module still alive at the end of the process leaves the two lists above as it is
  // freed, so it goes while they exist.
  ~T_Module_Registries() { kept.clear(); }
};

// Built on first use, so a data module with static lifetime can enter the list whatever the order
// of initialisation. As the registries are complete before that constructor ends, they are also
// destroyed after it.
T_Module_Registries& Registries() {
  static T_Module_Registries registries;
  return registries;
}

void Erase(std::vector<const TDLLModule*>& list, const TDLLModule* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Items

void O_StringItem::Assign(const O_StringItem& other) {
  ID = other.ID;
  AText = other.AText;
  LText = other.LText;
}

std::string O_StringItem::display_name() const {
  // An ID of -1 is shown by the class name; otherwise ID 12 with the Latin text "Saved" shows as
  // "12-Saved".
  if (ID == -1) return "O_StringItem";
  return std::to_string(ID) + "-" + LText;
}

std::string O_Fld_Item::master_table_Info_name() {
  // A linked table overrides the stored name and refreshes it, which is why the method is not
  // const. Without a link the last stored name is the answer.
  if (Master_Table_Info != nullptr) f_master_table_info_name = Master_Table_Info->Name();
  return f_master_table_info_name;
}

std::string O_Fld_Transaction::Fld_Name() const {
  // The dictionary's name is a fallback and is not stored, so a field name set later still takes
  // its place.
  if (f_fld_name.empty() && Dictionary != nullptr) return Dictionary->AFld_Name();
  return f_fld_name;
}

std::string O_Fld_Transaction::master_Table_Info_Name() {
  // The same rule as for O_Fld_Item: the linked table's name comes first, then the stored one.
  if (Master_Table_Info != nullptr) f_master_table_info_name = Master_Table_Info->Name();
  return f_master_table_info_name;
}

// Copies part of the object: ID, Module_Id, Table_Id, DB_Type, Dictionary, Comp_Id and the stored
// master table name are left as they were. copy_dict_fld_transactions sets those itself, so a
// field added to the class may need a line in both places.
void O_Fld_Transaction::Assign(const O_Fld_Transaction& other) {
  Dict_Id = other.Dict_Id;
  Class_Id = other.Class_Id;
  Master_Table_Info = other.Master_Table_Info;
  f_fld_name = other.f_fld_name;
  Fld_Ctrl = other.Fld_Ctrl;
}

void O_Fld_Transaction::Assign_From_Fld_Item(O_Fld_Item& item) {
  Dict_Id = item.Dict_Id;
  Master_Table_Info = item.Master_Table_Info;
  // Asked through the method, not the field, so that the name of a linked table is brought up to
  // date first. Module_Id is not set here; register_data_module does that.
  f_master_table_info_name = item.master_table_Info_name();
  f_fld_name = item.Fld_Name;
  Fld_Ctrl = item.Fld_Ctrl;
}

// Also fills Table_Id and DB_Type, which Assign_From_Fld_Item leaves alone, but sets neither the
// module nor the master table.
void O_Fld_Transaction::Flds2Class(const O_Flds& record) {
  Dict_Id = record.AsText("DICT_ID");
  Class_Id = record.AsText("CLASS_ID");
  f_fld_name = record.AsText("FLD_NAME");
  Fld_Ctrl = record.AsText("CTRL_NAME");
  Table_Id = record.AsText("TABLE_ID");
  DB_Type = Text2DB_Type(record.AsText("DB_TYPE"));
}

void O_Map_fld_Item::Table_Info(O_Table_Info* table) {
  f_table_info = table;
  // Passing nil drops the link and keeps the last name.
  if (table != nullptr) Table_Info_Name = table->Name();
}

std::unique_ptr<O_Map_fld_Item> O_Map_fld_Item::Copy_Class() const {
  auto copy = std::make_unique<O_Map_fld_Item>();
  copy->Dict_Id = Dict_Id;
  copy->Fld_Name = Fld_Name;
  // The link is copied directly, without the setter, so the stored name in the next line is taken
  // over unchanged. The table itself is shared between original and copy.
  copy->f_table_info = f_table_info;
  copy->Table_Info_Name = Table_Info_Name;
  return copy;
}

// ---------------------------------------------------------------------------------------------
// TDLLModule

TDLLModule::TDLLModule(std::string_view module_id, std::string_view sub_module_id)
    : Module_Id(module_id), sub_Module_Id(sub_module_id) {
  // From here on the object can be found by module id. The id is kept as given, while the searches
  // compare it with an upper-cased one, so it has to be passed in upper case.
  Registries().data_modules.push_back(this);
}

// Both lists hold plain pointers, so the object must leave them before its memory goes. What
// registration copied from it stays in the registries.
TDLLModule::~TDLLModule() {
  auto& list = Registries().data_modules;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  // Another data module may later be made at this address; it has not been registered.
  Erase(Registries().registered, this);
}

void TDLLModule::Add_Component(Component component) {
  f_components.push_back(std::move(component));
}

O_Dict& TDLLModule::Add_Dict(const T_Dict_Def& def) {
  std::unique_ptr<O_Dict> dict = New_Dict(def);
  // The reference is taken before the move and stays good, since the entry lives on the heap.
  // Registration later takes the entry out of the data module, so it should be fully set up before
  // then.
  O_Dict& added = *dict;
  Add_Component(std::move(dict));
  return added;
}

O_Strings& TDLLModule::Add_Messages(std::uint32_t offset, std::initializer_list<T_String_Def> messages) {
  auto strings = std::make_unique<O_Strings>();
  // The IDs stored below stay relative; the offset is added when the messages are registered.
  strings->Offset = offset;
  for (const T_String_Def& def : messages) {
    O_StringItem& item = strings->Strings.Add();
    item.ID = def.ID;
    item.AText = def.AText;
    item.LText = def.LText;
  }
  O_Strings& added = *strings;
  Add_Component(std::move(strings));
  return added;
}

O_Flds_Trans& TDLLModule::Add_Flds_Trans(std::initializer_list<T_Fld_Item_Def> items) {
  auto trans = std::make_unique<O_Flds_Trans>();
  for (const T_Fld_Item_Def& def : items) {
    O_Fld_Item& item = trans->Trans.Add();
    item.ID = def.ID;
    item.Dict_Id = def.Dict_Id;
    // Table and name may both be given; the table wins as soon as the name is asked for.
    item.Master_Table_Info = def.Master_Table_Info;
    item.master_table_Info_name(def.master_table_Info_name);
    item.Fld_Name = def.Fld_Name;
    item.Fld_Ctrl = def.Fld_Ctrl;
  }
  O_Flds_Trans& added = *trans;
  Add_Component(std::move(trans));
  return added;
}

O_Map_Fld_Collection& TDLLModule::Add_Map_Flds(std::initializer_list<T_Map_Fld_Def> items) {
  auto map = std::make_unique<O_Map_Fld_Collection>();
  for (const T_Map_Fld_Def& def : items) {
    O_Map_fld_Item& item = map->Map_Fld_List.Add();
    item.Dict_Id = def.Dict_Id;
    item.Fld_Name = def.Fld_Name;
    // The name alone is stored; no table is linked at this point.
    item.Table_Info_Name = def.Table_Info_Name;
  }
  O_Map_Fld_Collection& added = *map;
  Add_Component(std::move(map));
  return added;
}

O_Linked_Modules& TDLLModule::Add_Linked_Modules(std::initializer_list<std::string_view> module_ids) {
  auto links = std::make_unique<O_Linked_Modules>();
  for (std::string_view id : module_ids) links->Linked_Modules.Add().Module_Id = std::string(id);
  O_Linked_Modules& added = *links;
  Add_Component(std::move(links));
  return added;
}

O_language_Captions& TDLLModule::Add_Captions(std::initializer_list<T_Caption_Def> captions) {
  auto component = std::make_unique<O_language_Captions>();
  for (const T_Caption_Def& def : captions) {
    O_language_Caption_Item& item = component->Captions.Add();
    item.caption_ID(def.Id);
    // An empty text is left out instead of being stored, so a caption given in one language holds
    // no blank entry for the other.
    if (!def.AText.empty()) item.caption.add_language_text(T_Language::ARABIC, def.AText);
    if (!def.LText.empty()) item.caption.add_language_text(T_Language::LATIN, def.LText);
  }
  O_language_Captions& added = *component;
  Add_Component(std::move(component));
  return added;
}

O_language_Texts& TDLLModule::Add_Texts(std::initializer_list<T_Caption_Def> texts) {
  auto component = std::make_unique<O_language_Texts>();
  for (const T_Caption_Def& def : texts) {
    O_language_text_Item& item = component->texts.Add();
    item.text_ID(def.Id);
    // As with captions, a language without text is not set.
    if (!def.AText.empty()) item.text.set_language_text(T_Language::ARABIC, def.AText);
    if (!def.LText.empty()) item.text.set_language_text(T_Language::LATIN, def.LText);
  }
  O_language_Texts& added = *component;
  Add_Component(std::move(component));
  return added;
}

O_ZYLMenu& TDLLModule::Add_Menu(std::string_view id, std::string_view sub_menu_id) {
  // The menu's module_id is not set here; Get_Menu_By_id fills it in at the first search.
  auto menu = std::make_unique<O_ZYLMenu>();
  menu->Id = std::string(id);
  menu->sub_menu_id = std::string(sub_menu_id);
  O_ZYLMenu& added = *menu;
  Add_Component(std::move(menu));
  return added;
}

TDLLModule::Component TDLLModule::Take_Component(int index) {
  // at() throws std::out_of_range for an index past the end, and for a negative one, which the
  // cast turns into a huge number. The components behind the taken one move down by one place, so
  // a loop that takes several has to run from last to first.
  Component taken = std::move(f_components.at(static_cast<std::size_t>(index)));
  f_components.erase(f_components.begin() + index);
  return taken;
}

O_ZYLMenu_basic* TDLLModule::Get_Menu_By_id(std::string_view id, std::string_view sub_menu_id) {
  const std::string wanted = Upper_Text(id);
  for (Component& component : f_components) {
    auto* menu = std::get_if<std::unique_ptr<O_ZYLMenu>>(&component);
    if (menu == nullptr || *menu == nullptr) continue;
    O_ZYLMenu_basic& tree = **menu;
    // A menu without a module takes that of its data module; one that names another module is
    // passed over by the next check.
    if (tree.module_id.empty()) tree.module_id = Module_Id;
    if (tree.module_id != Module_Id) continue;
    // Either the menu's own id or the module's id will do. In data module GL, a menu with Id
    // "MAIN" is found by "main" and also by "gl", but not by "ar". Asking by module id therefore
    // gives the first menu that passes the check of the sub-menu.
    if (Upper_Text(tree.Id) != wanted && Upper_Text(tree.module_id) != wanted) continue;
    // An empty sub-menu id accepts whichever menu comes first; a given one is compared with case.
    if (!sub_menu_id.empty() && tree.sub_menu_id != sub_menu_id) continue;
    return &tree;
  }
  return nullptr;
}

// The list itself, not a copy: making or freeing a data module changes it, so it must not be
// walked while that may happen.
const std::vector<TDLLModule*>& TDLL_module_list() {
  return Registries().data_modules;
}

TDLLModule* Get_DLL_Module(int index) {
  const auto& list = Registries().data_modules;
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<std::size_t>(index)];
}

TDLLModule& Keep_Data_Module(std::unique_ptr<TDLLModule> data_module) {
  // The constructor has already put the object in the live list; this settles its ownership. The
  // returned reference survives growth of the vector and ends with Free_Kept_Data_Modules.
  Registries().kept.push_back(std::move(data_module));
  return *Registries().kept.back();
}

void Free_Kept_Data_Modules() {
  // Each destructor takes its object out of the live and registered lists, while the copied
  // transactions and map fields remain.
  Registries().kept.clear();
}

// ---------------------------------------------------------------------------------------------
// Registration

bool Data_Module_Registered(const TDLLModule* data_module) {
  const auto& registered = Registries().registered;
  return std::find(registered.begin(), registered.end(), data_module) != registered.end();
}

T_Result register_module_data_modules(std::string_view module_id) {
  const std::string module = Upper_Text(module_id);
  // The matches are gathered first, because registering one may lead into linked modules and back
  // into this function; no loop over the shared list is open meanwhile.
  std::vector<TDLLModule*> matching;
  for (TDLLModule* data_module : Registries().data_modules)
    if (data_module != nullptr && data_module->Module_Id == module) matching.push_back(data_module);
  // -2 means that the module has no live data module. When there are some and all are registered
  // already, the answer is 0.
  if (matching.empty()) return -2;
  T_Result result = 0;
  for (TDLLModule* data_module : matching) {
    result = register_data_module(module, data_module->sub_Module_Id, data_module);
    if (result != 0) break;
  }
  return result;
}

T_Result register_data_module(std::string_view module_id, std::string_view sub_module_id,
                              TDLLModule* data_module) {
  if (data_module == nullptr || Data_Module_Registered(data_module)) return 0;
  const std::string module = Upper_Text(module_id);
  const std::string sub_module = Upper_Text(sub_module_id);
  (void)sub_module;  // sub-modules share their module's registries
  // Marked before any work is done, which ends circular links: if GL links AR and AR links GL,
  // registering GL reaches AR, and the way back to GL stops at the check above.
  Registries().registered.push_back(data_module);

  // 1. Dictionary entries leave the data module; the first registration of an id wins.
  for (int i = data_module->Component_Count() - 1; i >= 0; --i) {
    if (!std::holds_alternative<std::unique_ptr<O_Dict>>(data_module->Get_Component(i))) continue;
    // Taking shifts the components behind it, which this loop has passed already. Entries leave in
    // reverse order: if one data module holds two with the same id, the one added later is
    // registered first and wins.
    std::unique_ptr<O_Dict> dict = std::get<std::unique_ptr<O_Dict>>(data_module->Take_Component(i));
    if (!dict) continue;
    // Id and names are read now because dict is empty after the move. The caption is added only
    // when the entry was accepted, so an id does not get the caption of a refused entry.
    const std::string id = dict->Id();
    const std::string aname = dict->Obj_Name.AText();
    const std::string lname = dict->Obj_Name.LText();
    if (register_module_dict(module, std::move(dict))) Add_Caption(id, aname, lname);
  }

  // 2. Everything else is copied; the components stay where they are.
  for (int i = data_module->Component_Count() - 1; i >= 0; --i) {
    // The empty lambdas are needed because visit has to cover each kind: dictionary entries were
    // taken out above, and menus are read from the data module when one is built.
    std::visit(Overloaded{
                   [](std::unique_ptr<O_Dict>&) {},
                   [&module](std::unique_ptr<O_Flds_Trans>& trans) {
                     for (int k = 0; k < trans->Trans.count(); ++k) {
                       // A new object owned by the registry, so it outlives the data module. It
                       // carries the upper-cased module id, which the item does not have.
                       auto transaction = std::make_unique<O_Fld_Transaction>();
                       transaction->Module_Id = module;
                       transaction->Assign_From_Fld_Item(*trans->Trans.GetItem(k));
                       Registries().fld_transactions.push_back(std::move(transaction));
                     }
                   },
                   [](std::unique_ptr<O_language_Texts>& texts) {
                     for (int k = 0; k < texts->texts.count(); ++k)
                       Add_Text_Item2Captions(*texts->texts.GetItem(k));
                   },
                   [](std::unique_ptr<O_language_Captions>& captions) {
                     for (int k = 0; k < captions->Captions.count(); ++k)
                       Add_Caption_Item2Captions(*captions->Captions.GetItem(k));
                   },
                   [](std::unique_ptr<O_Strings>& strings) {
                     for (int k = 0; k < strings->Strings.count(); ++k) {
                       const O_StringItem& item = *strings->Strings.GetItem(k);
                       // An offset of 5000 and an ID of 3 register message 5003. The sum is made
                       // on unsigned 32-bit values and then cast to the result type.
                       Add_Sys_Message(
                           static_cast<T_Result>(strings->Offset + static_cast<std::uint32_t>(item.ID)),
                           item.AText, item.LText);
                     }
                   },
                   [](std::unique_ptr<O_Map_Fld_Collection>& map) {
                     for (int k = 0; k < map->Map_Fld_List.count(); ++k)
                       Registries().map_flds.push_back(map->Map_Fld_List.GetItem(k)->Copy_Class());
                   },
                   [](std::unique_ptr<O_Linked_Modules>& linked) {
                     // Registering another module touches only that module's data modules: this
                     // one is already marked registered and its components stay where they are.
                     for (int k = 0; k < linked->Linked_Modules.count(); ++k) {
                       const std::string link = linked->Linked_Modules.GetItem(k)->Module_Id;
                       // The link is recorded even when the linked module has no data modules; the
                       // -2 of the next call is dropped and does not fail this registration.
                       Add_Linked_Module(link);
                       register_module_data_modules(link);
                     }
                   },
                   [](std::unique_ptr<O_ZYLMenu>&) {},
               },
               data_module->Get_Component(i));
  }
  return 0;
}

T_Result register_main_data_module(std::string_view module_id, TDLLModule* data_module) {
  return register_data_module(module_id, "", data_module);
}

const std::vector<std::unique_ptr<O_Fld_Transaction>>& Registered_Fld_Transactions() {
  return Registries().fld_transactions;
}

const std::vector<std::unique_ptr<O_Map_fld_Item>>& Registered_Map_Flds() {
  return Registries().map_flds;
}

// The pointers belong to the registry and must not be freed; copy_dict_fld_transactions gives
// copies that the caller owns.
std::vector<O_Fld_Transaction*> get_dict_fld_transactions(std::string_view dict_id) {
  std::vector<O_Fld_Transaction*> list;
  fill_dict_fld_transactions(dict_id, list);
  return list;
}

T_Result fill_dict_fld_transactions(std::string_view dict_id, std::vector<O_Fld_Transaction*>& list) {
  if (!Trim_Text(dict_id).empty()) {
    const std::string wanted = Upper_Text(dict_id);
    for (const auto& transaction : Registries().fld_transactions)
      if (Upper_Text(transaction->Dict_Id) == wanted) list.push_back(transaction.get());
  }
  // Matches are appended, and the answer looks at the whole list: to learn whether the id has
  // transactions, pass an empty one.
  return list.empty() ? -1 : 0;
}

std::vector<std::unique_ptr<O_Fld_Transaction>> copy_dict_fld_transactions(std::string_view dict_id,
                                                                           std::string_view comp_id) {
  std::vector<std::unique_ptr<O_Fld_Transaction>> copies;
  for (O_Fld_Transaction* registered : get_dict_fld_transactions(dict_id)) {
    auto copy = std::make_unique<O_Fld_Transaction>();
    // Assign brings part of the fields; the lines below add the rest. Dictionary and the master
    // table stay shared with the registered object, while the company is the caller's.
    copy->Assign(*registered);
    copy->ID = registered->ID;
    copy->Module_Id = registered->Module_Id;
    copy->Table_Id = registered->Table_Id;
    copy->DB_Type = registered->DB_Type;
    copy->Dictionary = registered->Dictionary;
    copy->master_Table_Info_Name(registered->master_Table_Info_Name());
    copy->Comp_Id = std::string(comp_id);
    copies.push_back(std::move(copy));
  }
  return copies;
}

void Free_Module_Registries() {
  Registries().fld_transactions.clear();
  Registries().map_flds.clear();
  // With the marks gone, the live data modules can be registered again. Dictionary entries moved
  // out the first time are not put back, so a second registration repeats only the copied kinds.
  // Pointers from get_dict_fld_transactions are dead after this call.
  Registries().registered.clear();
}

// ---------------------------------------------------------------------------------------------
// Menus

std::unique_ptr<o_main_menu> Build_Data_Module_Menu(std::string_view session_id, std::string_view module_id,
                                                    std::string_view comp_id, std::string_view sub_menu_id,
                                                    std::unique_ptr<o_main_menu> into) {
  const std::string module = Upper_Text(module_id);
  for (TDLLModule* data_module : Registries().data_modules) {
    if (data_module == nullptr || data_module->Module_Id != module) continue;
    // Asked with the module's own id, so any menu of the data module with a fitting sub-menu id
    // will do. The search answers the base type; a result that is not an O_ZYLMenu turns to nil
    // and the next data module is tried.
    auto* design = dynamic_cast<O_ZYLMenu*>(data_module->Get_Menu_By_id(module, sub_menu_id));
    if (design == nullptr) continue;
    // The caller's menu is moved from at most once, because this turn of the loop returns. When no
    // design is found, the menu passed in is freed with the parameter and the caller gets nil.
    std::unique_ptr<o_main_menu> menu = into ? std::move(into) : std::make_unique<o_main_menu>();
    menu->session_id = std::string(session_id);
    menu->Assign_From_ZYLMenu(design);
    // Set after the assignment, so that the requested module, company and sub-menu stand whatever
    // the design holds.
    menu->Module_Id = module;
    menu->Comp_Id = std::string(comp_id);
    menu->sub_menu_id = std::string(sub_menu_id);
    return menu;
  }
  return nullptr;
}

void Install_Data_Module_Menus() {
  // The lambda captures nothing and searches when it is called, so data modules made after the
  // installation are found too.
  Set_Module_Menu_Builder([](std::string_view session_id, std::string_view module_id, std::string_view comp_id,
                             std::string_view sub_menu_id) {
    return Build_Data_Module_Menu(session_id, module_id, comp_id, sub_menu_id);
  });
}

}  // namespace zyl
