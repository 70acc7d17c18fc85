#pragma once

// The suites registry. The suite's modules (general ledger, receivables, payables ...) can be grouped
// into suites, each with its modules and their sub-modules. The shell, when it builds one main menu
// for several modules, places each module's menu under an item "SUITE_" + suite id captioned with the
// suite's names, finding the suite of a module by module id. This program registers no suite, so the
// list stays empty and the shell shows no suite items.
//
// Ownership: the process-wide suite list owns its suites. A suite places itself in that list when it
// is made and leaves it when it is freed; Free_Suites frees the suites still listed. Module and
// sub-module lists own their entries.
//
// Ids: module and sub-module ids are stored upper-cased. Look-ups compare exactly, so a lower-case id
// asked for is not found; adding compares the upper-cased id, so adding "gl" after "GL" adds nothing.

#include <memory>
#include <string>
#include <string_view>

#include "foundation/obj_list.h"
#include "foundation/text.h"
#include "foundation/values.h"

namespace zyl {

class o_suite_sub_module : public O_Plain_Object {
 public:
  std::string sub_module_id;  // upper-cased
  std::string AName;
  std::string LName;
};

class O_Suite_sub_module_List : public O_List {
 public:
  O_Suite_sub_module_List() = default;
  ~O_Suite_sub_module_List() override { clear_data(); }

  // Nil outside the list.
  o_suite_sub_module* Get_Item(int index) const;
  // The index of the entry whose id equals the text exactly; -1 when none.
  int Get_Suite_sub_module_Index(std::string_view sub_module_id) const;
  o_suite_sub_module* Get_Suite_sub_module(std::string_view sub_module_id) const;
  // The entry of that id, created with the upper-cased id when absent; each non-empty name replaces
  // the entry's name.
  o_suite_sub_module* Add_Suite_sub_module(std::string_view sub_module_id, std::string_view aname,
                                           std::string_view lname);
};

class o_suite_module : public O_Plain_Object {
 public:
  std::string Module_Id;  // upper-cased
  std::string AName;
  std::string LName;
  O_Suite_sub_module_List Sub_Modules;
};

class O_Suite_module_List : public O_List {
 public:
  O_Suite_module_List() = default;
  ~O_Suite_module_List() override { clear_data(); }

  o_suite_module* Get_Item(int index) const;
  int Get_Suite_module_Index(std::string_view module_id) const;
  o_suite_module* Get_Suite_module(std::string_view module_id) const;
  o_suite_module* Add_Suite_module(std::string_view module_id, std::string_view aname,
                                   std::string_view lname);
  // Nothing for an empty sub-module id; otherwise the module (created without names when absent)
  // receives the sub-module with its names. Note the order: the Latin name comes first.
  void Add_sub_Module(std::string_view module_id, std::string_view sub_module_id, std::string_view sub_lname,
                      std::string_view sub_aname);
  // Appends every module id to the list.
  void fill_module_list(T_Strings& list) const;
  // A module with an empty name takes the name of the registered module of its id.
  void set_modules_names();
};

class O_Suite : public O_Persistent {
 public:
  // Places itself in the process-wide suite list.
  O_Suite();
  // Leaves the process-wide list.
  ~O_Suite() override;
  O_Suite(const O_Suite&) = delete;
  O_Suite& operator=(const O_Suite&) = delete;

  std::string Suite_Id;
  int Suite_order = 0;
  std::string Suite_AName;
  std::string Suite_LName;
  O_Suite_module_List& Modules_List() { return f_modules; }
  const O_Suite_module_List& Modules_List() const { return f_modules; }

  o_suite_module* Add_Suite_Module(std::string_view module_id, std::string_view aname,
                                   std::string_view lname);
  // For each module id of the ";"-separated text that the suite lacks: the module without names,
  // and its id in the process-wide list of suite modules.
  void Add_Suite_Modules(std::string_view modules_text);
  void set_modules_names() { f_modules.set_modules_names(); }

 private:
  O_Suite_module_List f_modules;
};

class O_Suite_List : public O_List {
 public:
  O_Suite_List() = default;

  O_Suite* Get_Item(int index) const;
  // By exact id; -1 or nil when absent.
  int Get_Suite_Index(std::string_view suite_id) const;
  O_Suite* Get_Suite(std::string_view suite_id) const;
  // The suite of that id, or a new one with the id and names (in the process-wide list already,
  // added to this list when this is another); then its modules from the ";"-separated text.
  O_Suite* Add_Suite_with_modules(std::string_view suite_id, std::string_view aname,
                                  std::string_view suite_modules, std::string_view lname);
  O_Suite* Add_Suite(std::string_view suite_id, std::string_view aname, std::string_view lname);
  // Nothing when the suite does not exist.
  void Add_Module(std::string_view suite_id, std::string_view module_id, std::string_view module_lname,
                  std::string_view module_aname);
  // The id of the first suite that holds the module; empty when none.
  void Get_Suite_ID_By_Module(std::string_view module_id, std::string& suite_id) const;
  void set_modules_names();
};

// The process-wide suite list, created on first use.
O_Suite_List& Suite_List();
// Frees every listed suite (the end of the process; tests start afresh after it).
void Free_Suites();

}  // namespace zyl
