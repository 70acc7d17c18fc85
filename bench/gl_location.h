#pragma once

// What the ledger benches do first on the data location of the global session: the system and
// ledger tables made, the location prepared, the dictionaries installed, company "001" and the GL
// module started as the program starts it. The step that failed, or empty.

#include <string>

#include "database/schema.h"
#include "database/sessions.h"
#include "database/system_tables.h"
#include "dictionary/dict_lists.h"
#include "ledger/gl_system.h"
#include "ledger/gl_tables.h"

namespace zyl::bench {

inline std::string Start_GL_Location(const std::string& session_id) {
  create_system_tables();
  create_gl_tables();
  if (Prepare_Data_Location(session_id) != 0) return "Prepare_Data_Location";
  Install_Dict_Lists();
  Session_List().global_session()->comp_id("001");
  if (Start_GL_Module() != 0) return "Start_GL_Module";
  return {};
}

}  // namespace zyl::bench
