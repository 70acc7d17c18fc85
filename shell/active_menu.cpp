/*
 * Merges the rows of S_MENU_TBL into menu trees, numbers the items for display and carries out a
 * click on one. A click passes through the permission test, the main module, a global handler, a
 * form and at last a separate program, stopping at the first that takes it. Save_Menu_Item goes
 * the other way, changing the running menu and storing the row. The running menu is a single
 * shared object, made on first use, and the services installed at the end give other code access
 * to it.
 */
#include "shell/active_menu.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <thread>
#include <vector>

#include "controls/timers.h"
#include "database/query.h"
#include "database/records.h"
#include "database/sql_text.h"
#include "database/table_schema_ops.h"
#include "dictionary/admin_rights.h"
#include "dictionary/companies.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "dictionary/modules.h"
#include "dictionary/users.h"
#include "forms/form_registry.h"
#include "forms/med_form.h"
#include "forms/menu_components.h"
#include "forms/pre_form.h"
#include "foundation/basic_session.h"
#include "foundation/captions.h"
#include "foundation/error_log.h"
#include "foundation/globals.h"
#include "foundation/message_box.h"
#include "foundation/numbers.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "platform/ui/application.h"
#include "shell/master_form.h"
#include "shell/main_module.h"

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that a started
// program inherits this one's environment.
extern char** environ;

namespace zyl {

namespace {

// Fire_Form's answer when it has no form to open. Do_Menu_Click tells it only from 0 and goes on
// to look for a program.
constexpr T_Result kNo_Form = 1456;

// Returns the holder itself, not the menu, so that Active_Main_Menu can fill it and
// Free_Active_Main_Menu can empty it.
std::unique_ptr<O_Active_Main_Menu>& The_Active_Menu() {
  static std::unique_ptr<O_Active_Main_Menu> menu;
  return menu;
}

// Judges by the item's stored captions, without the dictionary or caption texts that
// Is_Menu_Separator takes into account.
bool Counts_In_Order(const O_Menu_Item& item) {
  const bool separator = Trim_Text(item.ACaption) == "-" || Trim_Text(item.LCaption) == "-";
  return item.Visible && !separator;
}

void Adjust_Sons(O_Menu_Item& item) {
  int counter = 0;
  for (int i = 0; i < item.Count(); ++i) {
    O_Menu_Item& son = *item.Get_Item(i);
    if (Counts_In_Order(son)) ++counter;
    // A hidden item or separator repeats the number before it, or gets 0 when nothing was counted
    // yet: shown, "-", shown become 1, 1, 2.
    son.list_order = counter;
    Adjust_Sons(son);
  }
}

// An item outside any menu has no session of its own, so the current one is used. The result is
// null for a blank Dict_Id, and callers test for it.
O_Dict* Bound_Dict(const O_Menu_Item& item) {
  if (Trim_Text(item.Dict_Id).empty()) return nullptr;
  const o_main_menu* menu = item.main_menu();
  return get_session_dict(menu != nullptr ? menu->session_id : Current_Session_Id(), Trim_Text(item.Dict_Id));
}

std::string Displayed_Caption(const O_Menu_Item& item, bool arabic) {
  // The caption is settled in steps: the item's own, else the dictionary's name, and then, if
  // caption texts are in use and the item has a Caption_Id, the text looked up under that id. The
  // lookup comes last and receives the caption found so far.
  std::string caption = arabic ? item.ACaption : item.LCaption;
  if (Trim_Text(caption).empty())
    if (O_Dict* dict = Bound_Dict(item)) caption = arabic ? dict->Obj_Name.AText() : dict->Obj_Name.LText();
  if (Main_Sys_Params().Use_Caption_Text() != LOGIC_FALSE && !Trim_Text(item.Caption_Id).empty())
    caption = arabic ? Get_Caption_Lang1(item.Caption_Id, caption) : Get_Caption_Lang2(item.Caption_Id, caption);
  return caption;
}

// The first regular file of the folder whose name, upper-cased, is the wanted one: the menu table
// keeps names upper-cased, file names keep their case.
std::filesystem::path Find_Program_File(const std::filesystem::path& folder, const std::string& wanted) {
  // With an error code, a missing or unreadable folder gives an empty walk instead of an
  // exception, and the caller sees an empty path.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    if (Upper_Text(entry.path().filename().string()) == Upper_Text(wanted)) return entry.path();
  }
  return {};
}

// A plain file name: no folder part, not "." or "..".
bool Is_Plain_File_Name(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos;
}

// The letter goes to a started program on the USER_TYPE line of its parameter file, so a change
// here must be matched by the programs that read it. Types not listed become 'N'.
char User_Type_Letter(T_User_Type type) {
  switch (type) {
    case T_User_Type::utDATA_ENTRY_USER: return 'I';
    case T_User_Type::utQUERY_REPORT_USER: return 'O';
    case T_User_Type::utMODULE_COMPANY_SUPER_USER: return 'C';
    case T_User_Type::utMODULE_SUPER_USER: return 'M';
    case T_User_Type::utCOMPANY_SUPER_USER: return 'S';
    case T_User_Type::utADMIN_USER: return 'A';
    default: return 'N';
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Captions and codes

std::string Menu_Accelerator(int list_order) {
  // Items numbered 0 get no prefix. 1 to 9 give a digit, then letters follow: 3 gives "&3 ", 10
  // gives "&A " and 12 gives "&C ".
  if (list_order <= 0) return {};
  const char c = list_order <= 9 ? static_cast<char>('0' + list_order) : static_cast<char>('A' + list_order - 10);
  return std::string("&") + c + " ";
}

bool Is_Menu_Separator(const O_Menu_Item& item) {
  const std::string a = Trim_Text(Menu_Item_ACaption(item));
  const std::string l = Trim_Text(Menu_Item_LCaption(item));
  // An item with no displayed caption in either language counts as a separator too, but one
  // caption is enough to make it an ordinary item.
  return a == "-" || l == "-" || (a.empty() && l.empty());
}

std::string Menu_Item_ACaption(const O_Menu_Item& item) {
  return Displayed_Caption(item, true);
}

std::string Menu_Item_LCaption(const O_Menu_Item& item) {
  return Displayed_Caption(item, false);
}

namespace {

std::string Path_Caption(const O_Menu_Item& item, bool arabic) {
  std::string path = Displayed_Caption(item, arabic);
  // Climbs from the item to the top, putting each father in front: "Invoice" under "Sales" becomes
  // "Sales › Invoice".
  for (const O_Menu_Item* father = item.Father_Menu(); father != nullptr; father = father->Father_Menu())
    path = Displayed_Caption(*father, arabic) + " › " + path;
  return path;
}

}  // namespace

std::string Menu_Item_Path_ACaption(const O_Menu_Item& item) {
  return Path_Caption(item, true);
}

std::string Menu_Item_Path_LCaption(const O_Menu_Item& item) {
  return Path_Caption(item, false);
}

std::string Menu_Item_Caption(const O_Menu_Item& item, T_Language language) {
  // Separators return before the number is added, so the number they repeat from the item above is
  // not shown.
  if (Is_Menu_Separator(item)) return "-";
  return Menu_Accelerator(item.list_order) +
         (language == T_Language::ARABIC ? Menu_Item_ACaption(item) : Menu_Item_LCaption(item));
}

T_Access_Type Access_Type_From_Code(std::string_view code) {
  const std::string c = Trim_Upper(code);
  if (c == "NOACCESS") return T_Access_Type::NO_ACCESS;
  if (c == "READWRITE") return T_Access_Type::READ_WRITE_ACCESS;
  if (c == "QUERYREPORT") return T_Access_Type::REPORT_ACCESS;
  if (c == "SECURITY") return T_Access_Type::SECURITY_ACCESS;
  if (c == "ALLACCESS") return T_Access_Type::ALL_ACCESS;
  // "PROCESS" itself, an empty code and an unknown one all end here. Access_Type_Code writes
  // "PROCESS" for this value, so the codes survive a save and a load.
  return T_Access_Type::PROCESS_ACCESS;
}

std::string Access_Type_Code(T_Access_Type access) {
  switch (access) {
    case T_Access_Type::NO_ACCESS: return "NOACCESS";
    case T_Access_Type::READ_WRITE_ACCESS: return "READWRITE";
    case T_Access_Type::REPORT_ACCESS: return "QUERYREPORT";
    case T_Access_Type::SECURITY_ACCESS: return "SECURITY";
    case T_Access_Type::ALL_ACCESS: return "ALLACCESS";
    default: return "PROCESS";
  }
}

// Must run after items are added, removed or moved, since the numbers come from the present
// positions. Order counts every top-level place and list_order just the visible, non-separator
// ones: A, "-", B get Order 1, 2, 3 and list_order 1, 1, 2. Items below the top level keep their
// Order.
void Adjust_Order_List(o_main_menu& menu) {
  int counter = 0;
  for (int i = 0; i < menu.Count(); ++i) {
    O_Menu_Item& item = *menu.Get_item(i);
    if (Counts_In_Order(item)) ++counter;
    item.Order = i + 1;
    item.list_order = counter;
    Adjust_Sons(item);
  }
}

// ---------------------------------------------------------------------------------------------
// O_Active_Menu_Item

std::string O_Active_Menu_Item::Module_Id() const {
  // The module set on the item itself goes before the menu's. The result is empty when the item
  // has none and belongs to no menu.
  if (!Running_Module_Id.empty()) return Running_Module_Id;
  return main_menu() != nullptr ? main_menu()->Module_Id : std::string();
}

std::string O_Active_Menu_Item::Read_Form_Id() const {
  // The item's own form id wins. Otherwise its dictionary names the form for the running module,
  // so one dictionary can lead to different forms.
  if (!Trim_Text(Form_id).empty()) return Trim_Text(Form_id);
  if (O_Dict* dict = Bound_Dict(*this)) return dict->Module_Form_Id(Module_Id());
  return {};
}

void O_Active_Menu_Item::Do_Menu_Click() {
  // An item with sons just opens its submenu.
  if (Count() > 0) return;
  const T_Language language = main_menu() != nullptr && dynamic_cast<O_Active_Main_Menu*>(main_menu())
                                  ? static_cast<O_Active_Main_Menu*>(main_menu())->Language
                                  : O_Main_Data().Current_Language;
  // Nothing runs for an item that grants nothing: no handler, no form, no program.
  if (Perm().Has_One_True() != LOGIC_TRUE) {
    Show_Error(language, -1088);
    return;
  }
  // The main module sees the click first; any answer but LOGIC_TRUE ends it here.
  if (O_Main* module = Main_Module(); module != nullptr && module->ProcessMenu(*this) != LOGIC_TRUE) return;
  bool handler_ran = false;
  // Handlers are looked up by the item's own Form_id, not by a form id taken from its dictionary.
  // A handler that ran and returned 0 ends the click. One that ran with another result lets the
  // form and program be tried, but its having run suppresses the "not available" message below.
  if (!Trim_Text(Form_id).empty()) {
    T_Result handled = -1;
    handler_ran = process_global_event(Trim_Upper(Form_id), this, handled);
    if (handler_ran && handled == 0) return;
  }
  if (Fire_Form() == 0) return;
  // Neither a handler, a form of this program nor a program of the Forms folder: the user is told,
  // rather than left wondering whether the click was taken.
  if (Fire_Form_Program() != 0 && !handler_ran) Show_Not_Available(language);
}

T_Result O_Active_Menu_Item::Fire_Form() {
  stop_running_timers();
  // The destructor restarts the timers on each way out of this method, including the return
  // without a form.
  struct Resume {
    ~Resume() { resume_run_timers(); }
  } resume;
  const std::string session = main_menu() != nullptr ? main_menu()->session_id : Current_Session_Id();
  auto make = [&](const std::string& id) -> o_preForm* {
    if (id.empty()) return nullptr;
    // An item marked new_from gets a fresh instance at each click and skips the search for an open
    // one. A created form that is not an o_preForm is deleted at once and counts as no form.
    if (new_from == LOGIC_TRUE) {
      o_Abs_form* made = Create_Form_By_Id(id);
      if (auto* pf = dynamic_cast<o_preForm*>(made)) return pf;
      delete made;
      return nullptr;
    }
    // A form that renamed itself after its parameter (the voucher form takes its JV type's name) is
    // no longer found by its id: the one already open for this item's parameter is brought forward,
    // rather than a second instance that could not take the name and would read another form's
    // settings and definition files.
    if (o_preForm* open = Find_Open_Form_With_Param(id, Form_Param)) return open;
    return Get_Form_By_Id(id);
  };
  o_preForm* form = make(Read_Form_Id());
  // Second chance: a dictionary without a usable form of its own opens that of its master
  // dictionary, asked for the same module.
  if (form == nullptr)
    if (O_Dict* dict = Bound_Dict(*this); dict != nullptr && !Trim_Text(dict->Master_Dict_Id).empty())
      if (O_Dict* master = get_session_dict(session, Trim_Text(dict->Master_Dict_Id)))
        form = make(master->Module_Form_Id(Module_Id()));
  if (form == nullptr) return kNo_Form;

  const T_Language language = dynamic_cast<O_Active_Main_Menu*>(main_menu())
                                  ? static_cast<O_Active_Main_Menu*>(main_menu())->Language
                                  : O_Main_Data().Current_Language;
  form->session_id(session);
  form->release_On_Close(true);
  form->Language(language);
  form->Group_Id(Group_Id);
  form->Module_Id(Module_Id());
  form->Owner_Module_Id(Module_Id());
  // Is_Super is asked about the owner module assigned just above, so that assignment must come
  // first. A super user of that module gets full rights whatever the item grants; others get the
  // item's own.
  if (Current_User().Is_Super(form->Owner_Module_Id()) == LOGIC_TRUE)
    form->set_full_permission();
  else
    form->assign_perm(Perm());
  // A form can keep its own title by answering false here.
  if (form->Caption_From_Menu()) {
    form->Title().Assign(Menu_Item_ACaption(*this), Menu_Item_LCaption(*this));
    form->Refresh_Caption();
  }
  // A parameter the form already holds is kept, so it is not overwritten when an open form is
  // brought forward.
  if (!Form_Param.empty() && form->text_buffer().empty()) form->text_buffer(Form_Param);
  form->Open_Form(LOGIC_FALSE, LOGIC_TRUE);
  return 0;
}

T_Result O_Active_Menu_Item::Fire_Form_Program() {
  namespace fs = std::filesystem;
  // Returns 0 once the program has started, without waiting for it to end, and -1 when nothing was
  // started.
  const fs::path folder = fs::path(Native_Path(Program_Path())) / "Forms";
  fs::path program;
  if (!Trim_Text(Exe_Name).empty()) {
    // A row names the program: only a plain name of the program's own folder is ever started.
    const std::string name = Trim_Text(Exe_Name);
    if (!Is_Plain_File_Name(name)) {
      Log_Error(Current_Session_Id(), "A menu item named the program \"" + name +
                                          "\" outside the program's Forms folder; it was not started.");
      return -1;
    }
    program = Find_Program_File(folder, name);
  } else {
    // Without a named program the likely names are tried in turn, the most specific first. For
    // form "INV", dictionary "INVOICE" and module "SALES" these are "INV", "INVOICE" and
    // "SALESModule", then the dictionary's own module with the same ending. The whole file name
    // must match, apart from case.
    std::vector<std::string> candidates;
    if (const std::string form = Read_Form_Id(); !form.empty()) candidates.push_back(form);
    std::string dict_module;
    if (O_Dict* dict = Bound_Dict(*this)) {
      candidates.push_back(dict->Id());
      dict_module = dict->Module_Id;
    }
    if (!Module_Id().empty()) candidates.push_back(Module_Id() + "Module");
    if (!dict_module.empty()) candidates.push_back(dict_module + "Module");
    for (const std::string& name : candidates) {
      // A candidate with a folder part is passed over and the next one tried, whereas such a name
      // in Exe_Name ends the attempt.
      if (!Is_Plain_File_Name(name)) continue;
      program = Find_Program_File(folder, name);
      if (!program.empty()) break;
    }
  }
  if (program.empty()) return -1;

  // The parameter file: private to the user, in a private folder, removed when the program ends.
  const fs::path tmp = folder / "TMP";
  std::error_code ec;
  fs::create_directories(tmp, ec);
  ::chmod(tmp.c_str(), 0700);
  const fs::path param_file = tmp / ("Tmp" + New_Unique_Id() + ".tmp");
  // O_EXCL makes the open fail instead of reusing an existing file, and O_NOFOLLOW refuses a link.
  // The result of creating the folder is not tested above, so a folder that could not be made
  // shows up here as a failed open.
  const int fd = ::open(param_file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
  if (fd < 0) return -1;
  const std::string session = main_menu() != nullptr ? main_menu()->session_id : Current_Session_Id();
  // MODULE_ID names the dictionary's module when it has one, while OWNER_MODULE_ID stays the
  // module the item runs in. The two can therefore differ.
  std::string module = Module_Id();
  if (O_Dict* dict = Bound_Dict(*this); dict != nullptr && !dict->Module_Id.empty()) module = dict->Module_Id;
  const T_Language language = dynamic_cast<O_Active_Main_Menu*>(main_menu())
                                  ? static_cast<O_Active_Main_Menu*>(main_menu())->Language
                                  : O_Main_Data().Current_Language;
  // One NAME=value pair to a line. It carries over the session, language and rights, which the new
  // process cannot read from this one's memory.
  const std::string text = "MODULE_ID=" + module + "\nOWNER_MODULE_ID=" + Module_Id() +
                           "\nCOMP_ID=" + get_session_comp_id(session) +
                           "\nUSER_ID=" + get_session_user_id(session) + "\nPATH=" + get_session_path(session) +
                           "\nLANGUAGE=" + std::to_string(static_cast<int>(language)) +
                           "\nLANG_MODE=" + std::to_string(static_cast<int>(O_Main_Data().Lang_Mode)) +
                           "\nFORM_PARAM=" + Form_Param + "\nDICT_ID=" + Dict_Id + "\nFORM_ID=" + Read_Form_Id() +
                           "\nPERM=" + Perm().astext() + "\nUSER_TYPE=" +
                           std::string(1, User_Type_Letter(Current_User().Module_User_Type(Module_Id()))) +
                           "\nCONSOLED_COMP_ID=" + get_session_consolid_comp_id(session) + "\n";
  // A short write counts as a failure, so that no program starts with half its parameters.
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  if (!written) {
    fs::remove(param_file, ec);
    return -1;
  }
  // argv holds bare pointers into these two strings, so they must live until posix_spawn returns.
  // The const_cast is there for its argument type; the call does not change the texts.
  const std::string program_text = program.string();
  const std::string param_text = param_file.string();
  std::vector<char*> argv = {const_cast<char*>(program_text.c_str()), const_cast<char*>(param_text.c_str()),
                             nullptr};
  pid_t pid = 0;
  // posix_spawn returns an error number instead of setting errno, so anything but 0 is a failure.
  // It takes the path as given and does not search PATH.
  if (::posix_spawn(&pid, program_text.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    fs::remove(param_file, ec);
    return -1;
  }
  // The program reads its file while it runs; the file goes when it ends.
  std::thread([pid, param_text] {
    // Waiting also collects the ended child, which would otherwise remain as a zombie process. The
    // thread outlives this method, so it works on its own copies of the process id and the path.
    int status = 0;
    ::waitpid(pid, &status, 0);
    std::error_code ignored;
    std::filesystem::remove(param_text, ignored);
  }).detach();
  return 0;
}

// ---------------------------------------------------------------------------------------------
// O_Active_Main_Menu

std::unique_ptr<O_Menu_Item> O_Active_Main_Menu::Create_Menu_Item() {
  // Items made here are O_Active_Menu_Item objects, so the casts in the functions below find
  // Exe_Name, In_Bar, Has_Icon and Help_Id on them.
  std::unique_ptr<O_Menu_Item> item = std::make_unique<O_Active_Menu_Item>();
  Adopt(*item);
  return item;
}

// A call after Free_Active_Main_Menu makes a new, empty menu, and references taken before it no
// longer hold. Creation is not locked against other threads.
O_Active_Main_Menu& Active_Main_Menu() {
  if (!The_Active_Menu()) The_Active_Menu() = std::make_unique<O_Active_Main_Menu>();
  return *The_Active_Menu();
}

void Free_Active_Main_Menu() {
  The_Active_Menu().reset();
}

// ---------------------------------------------------------------------------------------------
// The menu table

void Fill_Menu_Item_From_Flds(O_Menu_Item& item, const O_Flds& row, bool exists) {
  auto text = [&](std::string_view name) { return Trim_Text(row.AsText(name)); };
  // An empty field leaves the item's value alone, so a row states just what it changes. It follows
  // that a row cannot blank a caption or a form id.
  auto given = [&](std::string_view name, std::string& into) {
    if (const std::string v = text(name); !v.empty()) into = v;
  };
  if (const std::string id = text("MENU_ID"); !id.empty()) item.Id(id);
  if (const O_Fld* order = row.Fld_By_Name("MENU_ORDER"); order != nullptr && !text("MENU_ORDER").empty())
    item.Order = static_cast<int>(Str2Int(order->AsText()));
  given("ACAPTION", item.ACaption);
  given("LCAPTION", item.LCaption);
  given("FORM_ID", item.Form_id);
  given("DICT_ID", item.Dict_Id);
  given("FORM_PARAM", item.Form_Param);
  given("FATHER_ID", item.Father_Id);
  item.Father_Id = Trim_Upper(item.Father_Id);
  given("GROUP_ID", item.Group_Id);
  if (auto* active = dynamic_cast<O_Active_Menu_Item*>(&item)) {
    // Unlike the fields above, these four are replaced even when the row leaves them empty: no
    // EXE_NAME clears the program, and anything but "1" switches a flag off.
    active->Exe_Name = Trim_Upper(row.AsText("EXE_NAME"));
    active->In_Bar = text("IN_BAR") == "1" ? LOGIC_TRUE : LOGIC_FALSE;
    active->Has_Icon = text("HAS_ICON") == "1" ? LOGIC_TRUE : LOGIC_FALSE;
    active->Help_Id = static_cast<int>(Str2Int(text("HELP_ID")));
  }
  // An item already in the menu keeps its access type; the row's code applies to new items.
  if (!exists && !text("ACCESSTYPE").empty()) item.Access_Type(Access_Type_From_Code(text("ACCESSTYPE")));
  if (const std::string on = text("ACTIVATE"); !on.empty()) item.Enabled = on == "1";
  if (row.Fld_By_Name("VISIBLE") != nullptr)
    if (const std::string on = text("VISIBLE"); !on.empty()) item.Visible = on == "1";
  if (Main_Sys_Params().Use_Caption_Text() == LOGIC_TRUE) given("CAPTION_ID", item.Caption_Id);
  // A dictionary the company hides hides its item.
  if (O_Dict* dict = Bound_Dict(item)) {
    // This comes after the VISIBLE field, so a "1" in the row does not bring back an item whose
    // dictionary is hidden.
    const T_Control_Mode mode = dict->Ctrl_Mode();
    if (mode == T_Control_Mode::CONTROL_IS_HIDDEN || mode == T_Control_Mode::CONTROL_IS_ALWAYS_HIDDEN)
      item.Visible = false;
  }
}

// The reverse of Fill_Menu_Item_From_Flds. An active item's FORM_ID is stored as resolved, so an
// item that took its form from a dictionary is saved with that form's id. A plain item gets "0" or
// empty values for the fields it does not have.
void Menu_Item_To_Flds(const O_Menu_Item& item, O_Flds& row) {
  const auto* active = dynamic_cast<const O_Active_Menu_Item*>(&item);
  row.Add_Text_Fld("MENU_ID", item.Id());
  row.Add_Num_Fld("MENU_ORDER", item.Order);
  row.Add_Text_Fld("FATHER_ID", item.Father_Id);
  row.Add_Text_Fld("IN_BAR", active != nullptr && active->In_Bar == LOGIC_TRUE ? "1" : "0");
  row.Add_Text_Fld("HAS_ICON", active != nullptr && active->Has_Icon == LOGIC_TRUE ? "1" : "0");
  row.Add_Text_Fld("ACCESSTYPE", Access_Type_Code(item.Access_Type()));
  row.Add_Text_Fld("ACAPTION", item.ACaption);
  row.Add_Text_Fld("LCAPTION", item.LCaption);
  row.Add_Text_Fld("GROUP_ID", item.Group_Id);
  row.Add_Text_Fld("FORM_ID", active != nullptr ? active->Read_Form_Id() : item.Form_id);
  row.Add_Text_Fld("FORM_PARAM", item.Form_Param);
  row.Add_Text_Fld("EXE_NAME", active != nullptr ? active->Exe_Name : std::string());
  row.Add_Text_Fld("DICT_ID", item.Dict_Id);
  row.Add_Text_Fld("CAPTION_ID", item.Caption_Id);
  row.Add_Num_Fld("HELP_ID", active != nullptr ? active->Help_Id : 0);
  row.Add_Text_Fld("ACTIVATE", item.Enabled ? "1" : "0");
  row.Add_Text_Fld("VISIBLE", item.Visible ? "1" : "0");
}

T_Result Save_Menu_Row(std::string_view session_id, std::string_view module_id, std::string_view main_menu_id,
                       const O_Menu_Item& item) {
  // The row changes the company's menu for every user.
  if (const T_Result refused = check_admin_right(session_id, T_Admin_Need::Administrator); refused != 0)
    return refused;
  // Company and menu id make up the key. Module and main menu are ordinary fields, so they do not
  // tell two rows with the same MENU_ID apart.
  O_Flds key, row;
  key.Add_Text_Fld("COMP_ID", get_session_comp_id(session_id));
  key.Add_Text_Fld("MENU_ID", item.Id());
  Menu_Item_To_Flds(item, row);
  row.Add_Text_Fld("MODULE_ID", module_id);
  row.Add_Text_Fld("MAIN_MENU", main_menu_id);
  return Save_Rec(session_id, module_id, "S_MENU_TBL", row, key);
}

T_Result Save_Menu_Item(std::string_view session_id, const O_Flds& description) {
  const auto text = [&](const char* name) {
    const O_Fld* f = description.Fld_By_Name(name);
    return f != nullptr ? Trim_Text(f->AsText()) : std::string();
  };
  const std::string id = Trim_Upper(text("MENU_ID"));
  // A description without an id is ignored and reported as success, before the rights are even
  // asked for.
  if (id.empty()) return 0;
  // The row changes the company's menu for every user: a refused writer changes nothing in memory
  // either.
  if (const T_Result refused = check_admin_right(session_id, T_Admin_Need::Administrator); refused != 0)
    return refused;
  O_Active_Main_Menu& menu = Active_Main_Menu();
  std::unique_ptr<O_Menu_Item> loose;  // the item while no father holds it
  O_Menu_Item* item = menu.Get_Menu_Item(id);
  if (item == nullptr) {
    loose = menu.Create_Menu_Item();
    item = loose.get();
  }
  O_Menu_Item* new_father = menu.Get_Menu_Item(Trim_Upper(text("FATHER_ID")));
  // Null for a new item as well as for one at the top level.
  O_Menu_Item* old_father = loose ? nullptr : item->Father_Menu();
  item->Id(id);
  item->Father_Id = Trim_Upper(text("FATHER_ID"));
  // Never under itself or a son of its own: it keeps its place.
  for (const O_Menu_Item* above = new_father; above != nullptr && !loose; above = above->Father_Menu())
    if (above == item) {
      // Suppose A holds B and is to go under B. The walk up from B meets A, so A's former father
      // is put back; otherwise the branch would hang from itself and drop out of the menu. A new
      // item has no sons and skips the walk.
      new_father = old_father;
      item->Father_Id = old_father != nullptr ? old_father->Id() : std::string();
      break;
    }
  item->ACaption = text("ACAPTION");
  item->LCaption = text("LCAPTION");
  item->Form_id = text("FORM_ID");
  item->Form_Param = text("FORM_PARAM");
  // The description spells this field ACCESS_TYPE, the table ACCESSTYPE. A missing one gives
  // PROCESS_ACCESS.
  item->Access_Type(Access_Type_From_Code(text("ACCESS_TYPE")));
  item->Dict_Id = text("DICT_ID");
  item->Enabled = true;
  // A stored item placed elsewhere leaves where it was (a top-level one too).
  if (!loose && old_father != new_father) loose = menu.Take_Out(*item);
  // When no father is found, an item held by loose is stored below but not put back into the
  // running menu, and it goes when loose does at the end. One that already stood at the top level
  // stays there.
  if (new_father != nullptr) {
    if (!item->Form_id.empty()) item->Father_Id = new_father->Id();
    auto* active = dynamic_cast<O_Active_Menu_Item*>(item);
    // The display settings come from the father, so the item appears in the same places. The help
    // id is taken over only when the father has one.
    if (const auto* father = dynamic_cast<const O_Active_Menu_Item*>(new_father); father != nullptr && active != nullptr) {
      active->In_Bar = father->In_Bar;
      active->Has_Icon = father->Has_Icon;
      if (father->Help_Id > 0) active->Help_Id = father->Help_Id;
    }
    item->Group_Id = new_father->Group_Id;
    // Insert_Menu takes over ownership, so item must follow the pointer it returns, which is used
    // from here on.
    if (loose) item = new_father->Insert_Menu(std::move(loose));
    // Without rights the item could not be used at all, as Do_Menu_Click refuses one that grants
    // nothing. It therefore takes its father's.
    item->Perm().Assign(&new_father->Perm());
    Adjust_Order_List(menu);
  }
  return Save_Menu_Row(session_id, text("MODULE_ID"), menu.Id, *item);
}

bool Menu_Id_Held_By_Other(std::string_view session_id, std::string_view menu_id, std::string_view form_id) {
  // The two key values are matched to COMP_ID and MENU_ID by position. An id without a row, or
  // whose row names no form, is free, and a row of the same form, whatever its case, is no
  // conflict.
  const std::string held = Trim_Upper(Get_Rec_Fld_Text(session_id, "S_MENU_TBL", "COMP_ID;MENU_ID", "FORM_ID",
                                                       get_session_comp_id(session_id) + ";" + std::string(menu_id)));
  return !held.empty() && held != Trim_Upper(form_id);
}

T_Result Load_Menu_Table_Rows(std::string_view session_id, std::string_view module_id, o_main_menu& menu,
                              std::string_view extra_condition) {
  // A location without the menu table keeps its built menu, and that is no error.
  if (Is_Table_Exist(session_id, "S_MENU_TBL") != 0) return 0;
  O_Flds key;
  key.Add_Text_Fld("COMP_ID", menu.Comp_Id);
  // The menu with Id "1" takes the rows of all main menus; any other takes just its own.
  if (menu.Id != "1") key.Add_Text_Fld("MAIN_MENU", menu.Id);
  std::string condition(extra_condition);
  if (!module_id.empty()) {
    // A row of the module, or (empty module id) of every module.
    const std::string module = "(MODULE_ID = " + Sql_Literal(module_id) +
                               " or MODULE_ID < " + Sql_Literal("00000000000000000000") + " or MODULE_ID is null)";
    // The module test brings its own parentheses, but extra_condition is joined as it stands, so
    // one containing "or" must be passed in parentheses.
    condition = condition.empty() ? module : condition + " and " + module;
  }
  O_Query query;
  if (Select_Recs(session_id, "S_MENU_TBL", &key, &query, condition, false, &key) != 0) return 0;
  std::vector<std::unique_ptr<O_Menu_Item>> waiting;
  const auto* active_menu = dynamic_cast<O_Active_Main_Menu*>(&menu);
  for (query.First(); query.not_eof(); query.Next()) {
    const std::unique_ptr<O_Flds> row = query.Get_Row_Flds();
    O_Menu_Item* found = menu.Get_Menu_Item(row->AsText("MENU_ID"));
    if (found != nullptr) {
      // A known item is changed where it stands. A different FATHER_ID in the row updates the
      // field but does not move the item.
      Fill_Menu_Item_From_Flds(*found, *row, true);
      // A hidden item leaves the menu with its whole branch.
      if (!found->Visible) menu.Take_Out(*found);
      continue;
    }
    std::unique_ptr<O_Menu_Item> item = menu.Create_Menu_Item();
    Fill_Menu_Item_From_Flds(*item, *row, false);
    // A new item that is hidden or has no id is dropped here, before it can enter the menu.
    if (!item->Visible || item->Id().empty()) continue;
    // The father may stand in a later row, so the item waits until all rows are read. One with an
    // empty Father_Id does not wait.
    if (menu.Get_Menu_Item(item->Father_Id) == nullptr && !item->Father_Id.empty()) {
      waiting.push_back(std::move(item));
      continue;
    }
    menu.Add_Menu(std::move(item));
  }
  (void)active_menu;
  // Chains of new items attach in any row order, as long as the chain's root reaches the menu.
  for (std::size_t i = 0; i < waiting.size(); ++i) {
    std::unique_ptr<O_Menu_Item>& item = waiting[i];
    if (O_Menu_Item* father = menu.Get_Menu_Item(item->Father_Id)) {
      father->Insert_Menu(std::move(item));
      continue;
    }
    for (std::size_t j = i + 1; j < waiting.size(); ++j)
      if (waiting[j] && waiting[j]->Id() == item->Father_Id) {
        waiting[j]->Insert_Menu(std::move(item));
        break;
      }
  }
  // Numbering waits until the items are in place. It also replaces the Order that top-level items
  // took from MENU_ORDER with their position in the menu.
  Adjust_Order_List(menu);
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Services

bool Menu_Form_Allowed(std::string_view form_id) {
  const std::string id = Trim_Upper(form_id);
  // A form is refused only when items without sons open it and none of them grants anything. One
  // granting item among several is enough, and a form that no such item opens is allowed, as the
  // menu has no say over it.
  bool opened_by_menu = false, granted = false;
  Active_Main_Menu().For_Each_Item([&](O_Menu_Item& item) {
    auto* active = dynamic_cast<O_Active_Menu_Item*>(&item);
    const std::string item_form = Upper_Text(active != nullptr ? active->Read_Form_Id() : item.Form_id);
    if (item_form != id || item.Count() > 0) return;
    opened_by_menu = true;
    if (item.Perm().Has_One_True() == LOGIC_TRUE) granted = true;
  });
  if (!opened_by_menu || granted) return true;
  Show_Error(Active_Main_Menu().Language, -1088);
  return false;
}

void Install_Shell_Menu_Services() {
  Set_Module_Menu_Builder([](std::string_view session_id, std::string_view module_id, std::string_view comp_id,
                             std::string_view sub_menu_id) -> std::unique_ptr<o_main_menu> {
    std::unique_ptr<o_main_menu> menu = Build_Data_Module_Menu(session_id, module_id, comp_id, sub_menu_id,
                                                               std::make_unique<O_Active_Main_Menu>());
    if (menu == nullptr) return nullptr;
    // The id must be set before the rows are loaded, because Load_Menu_Table_Rows selects them by
    // MAIN_MENU equal to it.
    menu->Id = Upper_Text(module_id);
    Load_Menu_Table_Rows(session_id, module_id, *menu);
    return menu;
  });
  Set_Form_Open_Check(Menu_Form_Allowed);
  // Definition forms that make menu items (a JV type) put them into the active main menu; the main
  // window then shows the menu again.
  Set_Running_Menu_Services({.Menu = [] { return static_cast<o_main_menu*>(&Active_Main_Menu()); },
                             .Changed = [] {
                               // The tree, the menu bar and the button grid take the menu again.
                               for (platform::Form* f : platform::Application::instance().forms())
                                 if (auto* main = dynamic_cast<TMaster_Form*>(f)) {
                                   main->Panel_MenuTree()->Begin_Loading(Active_Main_Menu());
                                   main->Language(main->Language());
                                 }
                             }});
}

void Remove_Shell_Menu_Services() {
  // The services go before the menu is freed. One still installed could call Active_Main_Menu
  // afterwards, which would make a new menu during the shutdown.
  Set_Form_Open_Check({});
  Set_Running_Menu_Services({});
  Install_Data_Module_Menus();
  Free_Active_Main_Menu();
  Main_Menu_List().Clear();
}

}  // namespace zyl
