// A second program instance for the record-lock tests: it opens the data location given, starts as
// an instance of the module the way the program's start-up does (marker file, lock services, stale
// rows cleared), takes the record-in-use lock of one code and reports the answer on its standard
// output. It then follows commands read from its standard input, one a line:
//   take     take the lock again and report the answer
//   release  release this instance's locks of the form and report the answer
// and ends at the end of its input. Killing it leaves its lock row and its marker file behind.
//
// Usage: zyl_lock_holder <data folder> <module id> <user id> <dictionary id> <code>
// Every report is one line: "<command> <result code> <marker name>".

#include <cstdio>
#include <iostream>
#include <string>

#include "database/connection_records.h"
#include "database/schema.h"
#include "database/sessions.h"
#include "database/system_tables.h"
#include "forms/record_locks.h"
#include "foundation/basic_session.h"
#include "foundation/sys_params.h"
#include "platform/db/connection.h"
#include "shell/instance_file.h"

namespace {

constexpr const char* kForm = "ZT_LOCK_FORM";

}  // namespace

int main(int argc, char** argv) {
  using namespace zyl;
  if (argc != 6) {
    std::cerr << "usage: zyl_lock_holder <data folder> <module id> <user id> <dictionary id> <code>\n";
    return 2;
  }
  const std::string folder = argv[1], module = argv[2], user = argv[3], dict = argv[4], code = argv[5];
  int status = 0;
  {
    Basic_Session_List().main_path = folder;
    Load_Engine_Choice_From(folder);
    Session_List().global_session()->path(folder);
    create_system_tables();
    const std::string sid = Session_List().global_session()->session_id();
    if (Prepare_Data_Location(sid) != 0) {
      std::cout << "start -1 -" << std::endl;
      return 1;
    }
    set_session_comp_id(sid, "001");
    set_session_user_id(sid, user);
    Main_Sys_Params().use_concurency('1');
    O_Instance_File marker;
    if (const T_Result r = Start_Lock_Instance(marker, sid, folder, module); r != 0) {
      std::cout << "start " << r << " -" << std::endl;
      status = 1;
    } else {
      auto report = [&](const char* what, T_Result r) {
        std::cout << what << " " << r << " " << marker.Name() << std::endl;
      };
      report("take", Set_Rec_Lock(sid, module, dict, code, kForm));
      for (std::string line; std::getline(std::cin, line);) {
        if (line == "take")
          report("take", Set_Rec_Lock(sid, module, dict, code, kForm));
        else if (line == "release")
          report("release", Release_Form_Locks(sid, kForm));
      }
    }
    Remove_Lock_Instance_Services();
  }
  Free_Session_List();
  platform::Connection::release_shared();
  return status;
}
