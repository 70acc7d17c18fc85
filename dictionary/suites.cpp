/*
 * Keeps a registry of suites, each holding modules that in turn hold sub-modules, with two names
 * at every level. Adding goes through find-or-create methods that return the entry, and lookups
 * turn an id into an index and the index into a pointer, with -1 becoming nil. Suites enter and
 * leave the process-wide list through their constructor and destructor, which share one static
 * holder with Suite_List and Free_Suites. That holder may be empty, and the teardown depends on
 * it.
 */
#include "dictionary/suites.h"

#include <memory>
#include <string>
#include <string_view>

#include "dictionary/companies.h"
#include "foundation/globals.h"
#include "foundation/text.h"

namespace zyl {

namespace {

// Gives access to the pointer without creating the list, so the destructor of a suite and
// Free_Suites can tell whether a list exists. Suite_List is the accessor that creates it.
std::unique_ptr<O_Suite_List>& Suite_List_Holder() {
  static std::unique_ptr<O_Suite_List> list;
  return list;
}

// Replaces the name only with a name that says something.
void Take_Name(std::string& target, std::string_view name) {
  if (!name.empty()) target = std::string(name);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Sub-modules

o_suite_sub_module* O_Suite_sub_module_List::Get_Item(int index) const {
  // The range test lets callers pass the -1 of a failed index lookup straight in. The cast relies
  // on the list holding nothing but sub-module entries.
  return index >= 0 && index < count() ? static_cast<o_suite_sub_module*>(get_obj(index)) : nullptr;
}

int O_Suite_sub_module_List::Get_Suite_sub_module_Index(std::string_view sub_module_id) const {
  for (int i = 0; i < count(); ++i)
    if (const o_suite_sub_module* item = Get_Item(i); item != nullptr && item->sub_module_id == sub_module_id)
      return i;
  return -1;
}

o_suite_sub_module* O_Suite_sub_module_List::Get_Suite_sub_module(std::string_view sub_module_id) const {
  return Get_Item(Get_Suite_sub_module_Index(sub_module_id));
}

o_suite_sub_module* O_Suite_sub_module_List::Add_Suite_sub_module(std::string_view sub_module_id,
                                                                  std::string_view aname,
                                                                  std::string_view lname) {
  // The upper-casing must come before the lookup, which compares exactly: "gl" would otherwise
  // miss a stored "GL" and a second entry with the same id would be added.
  const std::string id = Upper_Text(sub_module_id);
  o_suite_sub_module* item = Get_Suite_sub_module(id);
  if (item == nullptr) {
    item = new o_suite_sub_module;
    item->sub_module_id = id;
    add(item);
  }
  // This runs for found and new entries alike, so a later call can supply names that the first one
  // left empty, and an empty argument erases nothing.
  Take_Name(item->AName, aname);
  Take_Name(item->LName, lname);
  return item;
}

// ---------------------------------------------------------------------------------------------
// Modules

o_suite_module* O_Suite_module_List::Get_Item(int index) const {
  return index >= 0 && index < count() ? static_cast<o_suite_module*>(get_obj(index)) : nullptr;
}

int O_Suite_module_List::Get_Suite_module_Index(std::string_view module_id) const {
  for (int i = 0; i < count(); ++i)
    if (const o_suite_module* item = Get_Item(i); item != nullptr && item->Module_Id == module_id) return i;
  return -1;
}

o_suite_module* O_Suite_module_List::Get_Suite_module(std::string_view module_id) const {
  return Get_Item(Get_Suite_module_Index(module_id));
}

o_suite_module* O_Suite_module_List::Add_Suite_module(std::string_view module_id, std::string_view aname,
                                                      std::string_view lname) {
  const std::string id = Upper_Text(module_id);
  o_suite_module* item = Get_Suite_module(id);
  // The list owns the new entry once it is added; the pointer returned is only for the caller's
  // use.
  if (item == nullptr) {
    item = new o_suite_module;
    item->Module_Id = id;
    add(item);
  }
  Take_Name(item->AName, aname);
  Take_Name(item->LName, lname);
  return item;
}

void O_Suite_module_List::Add_sub_Module(std::string_view module_id, std::string_view sub_module_id,
                                         std::string_view sub_lname, std::string_view sub_aname) {
  if (sub_module_id.empty()) return;
  // The names arrive Latin first and are swapped here to the order Add_Suite_sub_module takes. The
  // empty names passed for the module leave the names of an existing module as they are.
  Add_Suite_module(module_id, "", "")->Sub_Modules.Add_Suite_sub_module(sub_module_id, sub_aname, sub_lname);
}

void O_Suite_module_List::fill_module_list(T_Strings& list) const {
  for (int i = 0; i < count(); ++i)
    if (const o_suite_module* item = Get_Item(i)) list.push_back(item->Module_Id);
}

// Only empty names are filled, each on its own, so a name given explicitly survives and a module
// with just one name gets the other.
void O_Suite_module_List::set_modules_names() {
  for (int i = 0; i < count(); ++i) {
    o_suite_module* item = Get_Item(i);
    if (item == nullptr) continue;
    if (item->AName.empty()) item->AName = get_module_aname(item->Module_Id);
    if (item->LName.empty()) item->LName = get_module_lname(item->Module_Id);
  }
}

// ---------------------------------------------------------------------------------------------
// Suites

O_Suite::O_Suite() {
  // The suite is listed before its id is set, so until the caller assigns Suite_Id it stands in
  // the list under an empty id.
  Suite_List().add(this);
}

O_Suite::~O_Suite() {
  // The holder is tested instead of calling Suite_List, which would create a new list while
  // Free_Suites, having emptied the holder, is deleting the suites.
  if (Suite_List_Holder()) Suite_List_Holder()->Remove(this);
}

// Touches this suite alone; Add_Suite_Modules also records the id in the process-wide list of
// suite modules.
o_suite_module* O_Suite::Add_Suite_Module(std::string_view module_id, std::string_view aname,
                                          std::string_view lname) {
  return f_modules.Add_Suite_module(module_id, aname, lname);
}

void O_Suite::Add_Suite_Modules(std::string_view modules_text) {
  for (const std::string& part : Split2List(modules_text, ";")) {
    // Trimming and upper-casing come before the duplicate test, so " gl ;AR;;GL" adds GL and AR
    // once each and skips the empty part.
    const std::string id = Upper_Text(Trim_Text(part));
    if (id.empty() || f_modules.Get_Suite_module_Index(id) >= 0) continue;
    f_modules.Add_Suite_module(id, "", "");
    // The qualification is needed because the member of the same name hides the free function
    // inside the class.
    zyl::Add_Suite_Module(id);  // the process-wide list of suite modules
  }
}

O_Suite* O_Suite_List::Get_Item(int index) const {
  return index >= 0 && index < count() ? static_cast<O_Suite*>(get_obj(index)) : nullptr;
}

int O_Suite_List::Get_Suite_Index(std::string_view suite_id) const {
  for (int i = 0; i < count(); ++i)
    if (const O_Suite* suite = Get_Item(i); suite != nullptr && suite->Suite_Id == suite_id) return i;
  return -1;
}

O_Suite* O_Suite_List::Get_Suite(std::string_view suite_id) const {
  return Get_Item(Get_Suite_Index(suite_id));
}

O_Suite* O_Suite_List::Add_Suite_with_modules(std::string_view suite_id, std::string_view aname,
                                              std::string_view suite_modules, std::string_view lname) {
  // Suite ids are compared and stored as given, without upper-casing, so "fin" and "FIN" are two
  // suites. A suite that is found keeps its names, unlike a module, whose names are replaced by
  // non-empty ones.
  O_Suite* suite = Get_Suite(suite_id);
  if (suite == nullptr) {
    // The new suite is owned by the process-wide list, which it joins on construction.
    suite = new O_Suite;
    suite->Suite_Id = std::string(suite_id);
    suite->Suite_AName = std::string(aname);
    suite->Suite_LName = std::string(lname);
    // The constructor has already listed the suite in the process-wide list; adding it there again
    // would make Free_Suites meet the same pointer twice.
    if (this != &Suite_List()) add(suite);
  }
  if (!suite_modules.empty()) suite->Add_Suite_Modules(suite_modules);
  return suite;
}

O_Suite* O_Suite_List::Add_Suite(std::string_view suite_id, std::string_view aname, std::string_view lname) {
  // With an empty module text an existing suite is returned unchanged.
  return Add_Suite_with_modules(suite_id, aname, "", lname);
}

void O_Suite_List::Add_Module(std::string_view suite_id, std::string_view module_id,
                              std::string_view module_lname, std::string_view module_aname) {
  // The names arrive Latin first here and are passed on in the opposite order.
  if (O_Suite* suite = Get_Suite(suite_id)) suite->Add_Suite_Module(module_id, module_aname, module_lname);
}

void O_Suite_List::Get_Suite_ID_By_Module(std::string_view module_id, std::string& suite_id) const {
  suite_id.clear();
  for (int i = 0; i < count(); ++i) {
    const O_Suite* suite = Get_Item(i);
    // The comparison is exact and stored module ids are upper-case, so the caller must pass an
    // upper-case id. When two suites hold the module, the one earlier in the list wins.
    if (suite != nullptr && suite->Modules_List().Get_Suite_module_Index(module_id) >= 0) {
      suite_id = suite->Suite_Id;
      return;
    }
  }
}

void O_Suite_List::set_modules_names() {
  for (int i = 0; i < count(); ++i)
    if (O_Suite* suite = Get_Item(i)) suite->set_modules_names();
}

O_Suite_List& Suite_List() {
  auto& holder = Suite_List_Holder();
  // The reference stays valid until Free_Suites; a call after that builds a new, empty list.
  if (!holder) holder = std::make_unique<O_Suite_List>();
  return *holder;
}

void Free_Suites() {
  auto& holder = Suite_List_Holder();
  if (!holder) return;
  // Each suite leaves the list as it is freed; take them out first so no destructor walks a list
  // that is being emptied.
  std::unique_ptr<O_Suite_List> list = std::move(holder);
  while (list->count() > 0) {
    // The pointer is fetched before the entry is taken out, as the index no longer leads to it
    // afterwards. Working from the end avoids shifting the remaining entries.
    O_Suite* suite = list->Get_Item(list->count() - 1);
    list->Delete(list->count() - 1);
    delete suite;
  }
}

}  // namespace zyl
