#pragma once

// The ledger's tables. Every logical table of the general ledger has an entry in the GL table list
// (logical name, short physical id, dictionary whose codes it holds, captions) and a schema
// declaration beside it, as the system tables have theirs (database/system_tables.h). The tables
// belong to module "GL" and to the running company's data database, so each company has its own
// physical set ("A" + module group + company + role + id).
//
// TGL_Tables owns one registered descriptor per entry; create_gl_tables makes it once (declaring the
// schemas first), so that Prepare_Data_Location brings every ledger table to its declaration.
//
// Every master table keys its code with a unique index. Flags are one-character texts "0"/"1"; a null
// flag counts as "0" wherever the ledger reads one.

#include <memory>
#include <string_view>
#include <vector>

#include "foundation/captions.h"
#include "foundation/enums.h"

namespace zyl {

class O_Table_Info;

struct T_GL_Table {
  const char* Name;      // logical name
  const char* Table_Id;  // short physical id
  const char* Dict_Id;   // the dictionary whose codes the table keys; empty for none
  const char* AName;
  const char* LName;
};

// Every ledger table, in declaration order.
const std::vector<T_GL_Table>& GL_Table_List();
// The entry of a logical name (compared upper-cased); nullptr when it is no ledger table.
const T_GL_Table* Find_GL_Table(std::string_view name);

// Declares the schema of every ledger table (once; later calls do nothing).
void Declare_GL_Tables();

class TGL_Tables {
 public:
  TGL_Tables();
  ~TGL_Tables();
  TGL_Tables(const TGL_Tables&) = delete;
  TGL_Tables& operator=(const TGL_Tables&) = delete;

  // The descriptor of a ledger table; nullptr when it is none.
  O_Table_Info* Table(std::string_view name) const;
  int Count() const { return static_cast<int>(f_tables.size()); }

 private:
  std::vector<std::unique_ptr<O_Table_Info>> f_tables;
};

// Declares the schemas and creates the process-wide module once (later calls do nothing).
void create_gl_tables();
// Frees the module; its descriptors leave the registry.
void free_gl_tables();
// The module, or nullptr before create_gl_tables.
TGL_Tables* GL_Tables();

}  // namespace zyl
