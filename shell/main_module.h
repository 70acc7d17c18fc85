#pragma once

// The main module object and the road from the start of the process to the main window and back.
//
// `O_Main` is the program's module object: `Init` connects the data location, initialises the module
// (administrator, module row, version, log-in, instance marker, started modules), and calls
// `On_Start`; `Run` shows the main window; the destructor releases the marker and the connections.
// `C_GL` is the ledger's module object (module id "GL"): its own menu rules and its start.
//
// The calling order is Create -> Init -> (Init = 0) Run -> destroy. A non-zero result of Init is the
// process's failure; codes -1 to -10 carry no message.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "dictionary/companies.h"
#include "foundation/enums.h"
#include "shell/instance_file.h"

namespace zyl {

class O_Menu_Item;

// The application title.
inline constexpr const char* kApp_Title = "نظـام الأسـتاذ العـام ";

class O_Main : public O_Module {
 public:
  // The session is the process's default one; the module id becomes the main module id.
  explicit O_Main(std::string_view main_module_id);
  ~O_Main() override;

  // Connects the data location (a folder holding "ZYLINI.CFG") and prepares its system tables; with
  // `prepare` false it only connects, so a check reads the location as it is (preparing it repairs
  // what the engine's triggers keep).
  T_Result Open_Data_Location(const std::string& data_folder, bool prepare = true);
  // Everything between the connected location and the main window. The message of a non-zero
  // result is the caller's to show.
  virtual T_Result Init();
  virtual T_Result Init_Module();
  virtual T_Logic On_Start();
  // Shows the main window until it closes, then writes the log-out; answers the process's result.
  virtual int Run();
  // "1" when the menu item may open its form; shows -1101 for a protected form of another user.
  virtual T_Logic ProcessMenu(O_Menu_Item& item);
  void Read_Module_Property(const O_Flds& record) override;

  T_Result Create_Instance_File();
  const O_Instance_File& Instance_File() const { return f_instance_file; }

  // "1": the program has a main window that Run shows.
  T_Logic F_Sys_Main_Form = LOGIC_TRUE;
  // Not "0": the module's default user is taken without a dialog.
  T_Logic F_Not_Password = LOGIC_FALSE;
  std::string F_def_user_id;
  // "1": the module works without the framework's system tables.
  T_Logic F_No_Sys_Tables = LOGIC_FALSE;
  std::string F_Logo_Caption, F_Logo_Caption2;

  // The answer of a start-up asked to prepare the location only ("--prepare") with no user given.
  static constexpr T_Result kNo_Login_Given = -1;
  // False: the program shows no window (it prepares the location, or logs in from the command line,
  // and stops); true: the log-in dialog when no user is given, and the main window.
  static bool Windows_Allowed();
  static void Windows_Allowed(bool allowed);

 protected:
  virtual T_Result Login_User();
  T_Result Set_Default_Company();

 private:
  O_Instance_File f_instance_file;
  std::string f_data_folder;
};

class C_GL : public O_Main {
 public:
  C_GL();
  T_Logic On_Start() override;
  T_Logic ProcessMenu(O_Menu_Item& item) override;
};

// What a module brings at its start beyond the shell (the ledger's form classes): the layers above
// the shell sit out of its reach, so the program's start-up installs their starts by module id and
// the module object runs its own from On_Start. "0" fails the start.
using T_Module_Start = std::function<T_Logic(O_Main& module)>;
void Set_Module_Start(std::string_view module_id, T_Module_Start start);
// Removes every installed start (the end of the process).
void Clear_Module_Starts();

// The process-wide module object (nil until created; the main program body owns it).
O_Main* Main_Module();

// The forms a non-administrator may open only as a super-user of the module.
bool Is_Protected_System_Form(std::string_view form_id);

}  // namespace zyl
