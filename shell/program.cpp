#include "shell/program.h"

#include <filesystem>
#include <iostream>
#include <optional>
#include <utility>

#include "controls/date_edit.h"
#include "controls/pictures.h"
#include "controls/timers.h"
#include "database/connection_records.h"
#include "database/connections.h"
#include "database/param_table.h"
#include "database/schema.h"
#include "database/session_connections.h"
#include "database/sessions.h"
#include "dictionary/dict_lists.h"
#include "dictionary/modules.h"
#include "dictionary/program_services.h"
#include "dictionary/users.h"
#include "foundation/basic_session.h"
#include "foundation/config_files.h"
#include "foundation/dates.h"
#include "foundation/error_log.h"
#include "foundation/globals.h"
#include "foundation/message_box.h"
#include "foundation/messages.h"
#include "forms/abs_form.h"
#include "forms/search_form.h"
#include "forms/data_ctrl_makers.h"
#include "forms/code_format_form.h"
#include "forms/dict_props_form.h"
#include "forms/ctrl_attrs_form.h"
#include "forms/form_attr_form.h"
#include "forms/extra_def_form.h"
#include "forms/period_form.h"
#include "platform/ui/application.h"
#include "platform/ui/locale_text.h"
#include "platform/ui/bidi_text.h"
#include "shell/active_menu.h"
#include "shell/data_location.h"
#include "shell/data_modules.h"
#include "shell/login_forms.h"
#include "shell/language_forms.h"
#include "shell/menu_group_form.h"
#include "controls/message_dialog.h"
#include "database/session_connections.h"
#include "shell/main_module.h"
#include "shell/master_form.h"
#include "shell/startup_checks.h"
#include "shell/styles.h"

namespace zyl {

namespace {

// A data location is valid when it holds "ZYLINI.CFG". A missing default location becomes an embedded
// SQLite one, so a fresh install runs with no hand-made configuration.
// A folder that cannot be looked into counts as present: the diagnosis says what is wrong with it.
bool Ensure_Data_Location(const std::filesystem::path& folder, bool create) {
  namespace fs = std::filesystem;
  const fs::path cfg = folder / "ZYLINI.CFG";
  std::error_code ec;
  if (fs::exists(cfg, ec) || ec) return true;
  if (!create) return false;
  fs::create_directories(folder, ec);
  if (ec) return false;
  T_DB_Data data;
  data.Server_Name = "LOCAL";
  data.Sql_DB_Name = ".\\ZYLDATA.DB";
  data.Driver_Name = "SQLITE";
  return Write_Conn_Cfg(cfg.string(), data) == 0;
}

std::string Message_Line(T_Result code) {
  return std::to_string(code) + " " + Get_Message_LText(code);
}

// Why the start stops, in a window too when the program may show one: started from a desktop, nobody
// reads its standard error. (Drawn off screen with nobody to answer it, the window would wait for ever.)
void Tell_In_Window(const std::string& atext, const std::string& ltext,
                    std::optional<T_Language> language = std::nullopt) {
  if (O_Main::Windows_Allowed() && platform::Application::instance().dialogs_answerable())
    Show_Msg_Texts(language.value_or(O_Main_Data().Current_Language), atext, ltext);
}

// The start stops: what is wrong and where the log with the details is, on standard error.
int Stop_Start(const std::string& text, const std::string& log_name) {
  std::cerr << "The data location could not be opened: " << text << ".\n"
            << "The error log is \"" << log_name << "\".\n";
  Tell_In_Window("تعذر فتح موقع البيانات: " + text + ".\nسجل الأخطاء: \"" + platform::isolate_path(log_name) + "\"",
                 "The data location could not be opened: " + text + ".\nThe error log is \"" + log_name + "\".");
  return 1;
}

}  // namespace

O_Program_Runtime::O_Program_Runtime(int argc, char** argv, std::vector<T_Program_Module> modules)
    : f_modules(std::move(modules)) {
  Set_Command_Line(argc, argv);
  Set_Today_Date();
  Database_Startup();
  // Every service the lower layers look up through hooks, installed in one place (tests run the same).
  Install_Program_Services();
  // The shell's own: module menus with the menu table's rows, and the permission check of forms by id.
  Install_Shell_Menu_Services();
  Register_Login_Forms();
  // The menu groups' form (System Tools "Def. Menu Groups").
  Register_Menu_Group_Form();
  // The interface languages' forms (System Tools "Languages Settings", "Caption Texts").
  Register_Language_Forms();
  // The framework's periods form, and the declared choice controls made as data-bound controls.
  Register_Period_Form();
  // The code format form (System Tools "Id Format", a definition form's "Code formating").
  Register_Code_Format_Form();
  // The dictionary properties form (System Tools "Dictionary Properties", a definition form's "Object
  // Attributes").
  Register_Dict_Props_Form();
  // The control attributes form (a form's context menu, "Ctrls Attributes").
  Register_Ctrls_Attributes_Form();
  // The form attributes form (a form's context menu, "Property").
  Register_Form_Attributes_Form();
  // The extra-data definition form (System Tools "Additional Data Definition", a definition form's
  // "Additional Data").
  Register_Extra_Def_Form();
  Register_Data_Ctrl_Makers();
  // The program's own button glyphs, looked up by name as bitmap resources.
  Register_Control_Glyphs();
  // The forms' calendar command opens the controls' calendar.
  Set_Calendar_Service([](T_Language language, T_Date_Type date_type, const std::string& start, platform::Point at,
                          platform::Control*) {
    std::string date = start;
    return Show_Calendar(language, date_type, date, nullptr, &at) == LOGIC_TRUE ? date : std::string();
  });
  // The data controls' searches (F5) open the query search form; F8 a definition form as a look-up.
  Install_Search_Form_Services();
  // The internal mail belongs to the messaging subsystem: until its module starts the mail button says
  // that it is not available.
  Set_Mail_Form_Opener(Mail_Form_Not_Available);
  Create_Default_Modules();
}

O_Program_Runtime::~O_Program_Runtime() {
  f_module.reset();
  // The default timer (the status bar's clock and mail poll) goes while the platform still stands.
  Free_Timers();
  Free_Styles();
  Remove_Shell_Menu_Services();
  Clear_Module_Starts();
  Set_Calendar_Service(nullptr);
  Remove_Search_Form_Services();
  Set_Mail_Form_Opener(nullptr);
  Remove_Program_Services();
  Free_Session_List();
  for (std::size_t i = f_started; i-- > 0;)
    if (f_modules[i].stop != nullptr) f_modules[i].stop();
  Free_Kept_Data_Modules();
  Free_Module_Registries();
  // Every connection object leaves the process-wide list and every shared connection is closed.
  Database_Shutdown();
  Shutdown_Globals();
}

int O_Program_Runtime::Run() {
  f_module = std::make_unique<C_GL>();
  // A start that fails may have done part of its work: its stop runs at teardown too.
  for (const T_Program_Module& module : f_modules) {
    ++f_started;
    if (module.start == nullptr) continue;
    if (const T_Result started = module.start(); started != 0) {
      std::cout << "The start-up stopped: " << Message_Line(started) << "\n";
      return 1;
    }
  }

  if (O_Main::Windows_Allowed()) {
    // Questions go to real dialogs from here on.
    Install_Message_Dialog();
  }
  // The data folder: the first positional argument, else ./data beside where the program was started;
  // the locations table of the program folder may offer others, and protects its protected ones on
  // every road.
  const std::string given = Cmd_Line_Path();
  std::filesystem::path folder =
      given.empty() ? std::filesystem::current_path() / "data" : std::filesystem::path(Native_Path(given));
  folder = std::filesystem::absolute(folder).lexically_normal();
  if (T_DB_Data locations; Load_Loc_Cfg(locations)) {
    std::string chosen;
    const T_Result r = Choose_Data_Location(Current_Session_Id(), given.empty() ? std::string() : folder.string(),
                                            (std::filesystem::current_path() / "data").string(), chosen,
                                            O_Main::Windows_Allowed());
    if (r != 0) {
      std::cerr << "No data location was opened: the location was not chosen, or its password was not given"
                << (O_Main::Windows_Allowed() ? ".\n" : " (it is asked for in a window; --prepare shows none).\n");
      return 1;
    }
    folder = std::filesystem::path(chosen).lexically_normal();
    if (!folder.has_filename()) folder = folder.parent_path();
  }
  // "--prepare FOLDER" makes the location it names; a window start names an existing one (a mistyped
  // folder is not quietly made into an empty location).
  if (!Ensure_Data_Location(folder, (given.empty() || !O_Main::Windows_Allowed()) && !f_location_task)) {
    // Nothing of a location is read yet: the box speaks the desktop's language, and says how a
    // location is made.
    const std::string text = "No data location at " + folder.string() + " (\"ZYLINI.CFG\" is missing)";
    const std::string command = "zylgl --prepare \"" + folder.string() + "\"";
    std::cerr << text << ".\nTo make a new data location there, run once: " << command << "\n";
    Tell_In_Window("لا يوجد موقع بيانات في " + platform::isolate_path(folder.string()) +
                       " (الملف \"ZYLINI.CFG\" غير موجود).\nلإنشاء موقع بيانات جديد فيه شغّل البرنامج مرة بالأمر:\n" +
                       platform::isolate_path(command),
                   text + ".\nTo make a new data location there, run once:\n" + command,
                   platform::desktop_language_is_arabic() ? T_Language::ARABIC : T_Language::LATIN);
    return 2;
  }
  // A broken configuration is named (which file, what is wrong) before anything connects.
  std::string path = folder.string();
  if (path.back() != '/') path += '/';
  Session_List().global_session()->path(path);
  const std::string session_id = Session_List().global_session()->session_id();
  if (const std::string problem = Diagnose_Data_Location(folder); !problem.empty())
    return Stop_Start(problem, Log_Start_Failure(session_id, problem));
  std::cout << "General ledger " << Version_Caption() << "\n"
            << "Data location: " << folder.string() << "/\n";
  const T_Result opened = f_module->Open_Data_Location(folder.string(), !f_location_task);
  if (opened != 0) {
    // The one attempt to connect failed (the engine logged it): say what the engine answered.
    O_DB_Info* db = get_session_sys_db_info(session_id);
    if (db != nullptr && !db->Connected()) return Stop_Start(Describe_Connection_Failure(*db), Err_Log_Name(session_id));
    std::cout << "The data location could not be prepared: " << Message_Line(opened) << "\n"
              << "The error log is \"" << Err_Log_Name(session_id) << "\".\n";
    Tell_In_Window("تعذر تجهيز موقع البيانات: " + std::to_string(opened) + " " + Get_Message_AText(opened),
                   "The data location could not be prepared: " + Message_Line(opened) + ".\nThe error log is \"" +
                       Err_Log_Name(session_id) + "\".");
    return 1;
  }
  if (f_location_task) {
    std::cout << "Connected.\n";
    return f_location_task(session_id);
  }
  std::cout << "Connected; " << Table_Schemas().size() << " system tables are in place.\n";

  const T_Result init = f_module->Init();
  if (init == O_Main::kNo_Login_Given) {
    std::cout << "No user was given, and --prepare shows no window: the data location is ready.\n";
    return 0;
  }
  if (init != 0) {
    std::cout << "The start-up stopped: " << Message_Line(init) << "\n";
    return 1;
  }
  std::cout << "Logged in as " << Current_User().Id() << " (instance " << f_module->Instance_File().Name()
            << ").\n";
  return f_module->Run();
}

}  // namespace zyl
