// Composing the active main menu: the module menus, then the System Tools branch built in code, then
// the company's system-level rows of the menu table.

#include <array>
#include <filesystem>

#include "database/query.h"
#include "database/sql_text.h"
#include "database/table_schema_ops.h"
#include "dictionary/companies.h"
#include "dictionary/dict_lists.h"
#include "forms/menu_components.h"
#include "foundation/basic_session.h"
#include "foundation/captions.h"
#include "foundation/error_log.h"
#include "foundation/globals.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "platform/ui/application.h"
#include "platform/ui/graphics.h"
#include "forms/menu_components.h"
#include "shell/active_menu.h"
#include "shell/menu_copy.h"

namespace zyl {

namespace {

constexpr auto ALL = T_Access_Type::ALL_ACCESS;
constexpr auto RW = T_Access_Type::READ_WRITE_ACCESS;
constexpr auto RP = T_Access_Type::REPORT_ACCESS;
constexpr auto PR = T_Access_Type::PROCESS_ACCESS;

// One row of the System Tools branch. A father has to stand in an earlier row than its sons, since
// each item is attached as soon as its row is read.
struct T_Tool_Item {
  const char* Id;
  const char* Father;
  // Siblings may share a value (the four sons of "_TRANS_LOG" all carry 8), so it cannot serve as
  // a key among them.
  int Order;
  // Empty for rows that only gather sons, and for "_PERIODS", whose form depends on the module and
  // is filled in while the menu is built.
  const char* Form_Id;
  const char* Dict_Id;
  // Empty means the two captions beside it are used as they stand. It must not be null, because
  // its first character is read without a check.
  const char* Caption_Id;
  const char* ACaption;
  const char* LCaption;
  T_Access_Type Access;
};

// The branch in the order its items are added (which is the order they show in: "About" first).
constexpr std::array<T_Tool_Item, 47> kTools = {{
    {"_TOOLS_DEF", "", 9000, "", "", "S_SM_TOOLS", "وسائل النظام", "System Tools", ALL},
    {"_SYS_ABOUT", "_TOOLS_DEF", 100, "ABOUT_FORM", "", "S_SM_ABOUT", "ماذا عن ", "About General Ledger", ALL},
    {"_GEN_SYS_CONFIG", "_TOOLS_DEF", 1, "", "", "", "المواصفات العامة ", "General Configuration", ALL},
    {"_SYS_CONFIG", "_GEN_SYS_CONFIG", 1, "SYS_CONFIG_FORM", "", "S_SM_GEN_CONF", "المواصفات العامة للنظام",
     "General System Configuration", ALL},
    {"_USER_CONFIG", "_GEN_SYS_CONFIG", 2, "CONFIG_FORM", "", "S_SM_USER_CONF", "المواصفات العامة للمستخدم",
     "General User Configuration", ALL},
    {"_GEN_SECURITY", "_TOOLS_DEF", 3, "", "", "", "سرية النظام", "System Security", RW},
    {"_SECURITY", "_GEN_SECURITY", 1, "SECURITY_FORM", "", "S_SM_USER_SEC", "سرية النظام للمستخدمين",
     "Users System Security", RW},
    {"_USER_MODULES_SECURITY", "_GEN_SECURITY", 2, "User_Modules_Perm", "", "S_SM_USER_MODULES_SEC",
     "سماحيات المستخدم", "User Permission", PR},
    {"_GROUP_SECURITY", "_GEN_SECURITY", 3, "GROUP_SECURITY_FORM", "", "S_SM_GRP_SEC", "سرية النظام للمجموعات",
     "Groups System Security", RW},
    {"_GROUP_MODULES_SECURITY", "_GEN_SECURITY", 4, "Group_Modules_Perm", "", "S_SM_GRP_MODULES_SEC",
     "سماحيات المجموعات", "Groups Permission", PR},
    {"_USER_PASSWORD", "_GEN_SECURITY", 5, "CHANGE_PASSWORD_FORM", "", "S_SM_CHANGE_PASS", "تغيير كلمة السر",
     "Change User Password", PR},
    {"_DICT_DATA_SECURITY", "_GEN_SECURITY", 6, "Dict_Data_Security_Form", "", "S_SM_DICT_SEC",
     "سرية البيانات للعناصر", "Dict. Data Security", PR},
    {"_DICT_DATA_USER_SECURITY", "_GEN_SECURITY", 7, "Dict_Data_User_Security_Form", "", "",
     "سرية عناصر البيانات للمستخدم", "Objects Data Security For User", PR},
    {"_LOC_PASSWORD", "_GEN_SECURITY", 7, "CHANGE_LOC_PASSWORD_FORM", "", "S_SM_LOC_SEC", "تغيير كلمة سر الموقع",
     "Change Loc. Password", PR},
    {"_Q_USER_PERM", "_GEN_SECURITY", 8, "Q_SYS_USER_PERM", "", "S_SM_USER_PERM_REP", "تقرير صلاحيات المستخدم",
     "User Permissions Report", RP},
    {"_USER_SITES", "_GEN_SECURITY", 8, "O_USER_SITES", "", "S_SM_USER_SITE", "مواقع المستخدمين", "User Sites", PR},
    {"_SEP_LINE_1", "_TOOLS_DEF", 4, "", "", "", "-", "-", T_Access_Type::NO_ACCESS},
    {"_PERIODS", "_TOOLS_DEF", 5, "", "", "S_SM_PERIODS", "الفترات", "Working Periods", PR},
    {"_GEN_FORMAT", "_TOOLS_DEF", 5, "", "", "S_SM_DICT_STTING", "عناصر النظام", "Dictionary Settings", PR},
    {"_ID_FORMAT", "_GEN_FORMAT", 6, "Abs_ID_DEF_FORM", "", "S_SM_ID_FORMAT", "مستويات الأكواد", "Id Format", PR},
    {"_VOUCHERS_FORMAT", "_GEN_FORMAT", 7, "Abs_ID_Vouchers", "", "S_SM_VOU_FORMAT", "أشكال أرقام المستندات",
     "Vouchers Format", PR},
    {"_DICT_PROP", "_GEN_FORMAT", 8, "O_DICT_PROP_FORM", "", "S_SM_DICT_ATTR", "مواصفات العناصر",
     "Dictionary Properties", PR},
    {"_DICT_TYPE", "_GEN_FORMAT", 9, "O_DICT_TYPE_FORM", "", "S_SM_DICT_DEF", "تعريف العناصر ",
     "Dictionary Definition", RW},
    {"_DICT_VAL", "_GEN_FORMAT", 10, "O_DICT_VAL_FORM", "", "S_SM_DICT_CODES", "تعريف أرقام العناصر ",
     "Dictionary Codes Definition", RW},
    {"_EXTRA_DATA_DEF", "_GEN_FORMAT", 11, "Extra_Def_Form", "", "S_SM_ADD_DATA", "تعريف البيانات الإضافية",
     "Additional Data Definition", PR},
    {"_MODULE_DICT", "_GEN_FORMAT", 12, "O_Q_MODULE_DICT", "", "S_SM_DICT_DOC", "توثيق العناصر",
     "Dictionary Documentation", RP},
    {"_DICT_OBJ_GRP", "_GEN_FORMAT", 10, "", "S_DICT_OBJ_GRP", "", "", "", RW},
    {"_REPORTS", "_TOOLS_DEF", 10, "", "", "S_SM_REP", "التقارير", "Reports", PR},
    {"_Saved_Report", "_REPORTS", 10, "Saved_Report_Form", "S_SAVED_REP", "S_SM_PRN_SAVE_REP",
     "طباعة التقارير المحفوظة", "Printing Saved Reports", PR},
    {"_USER_REP_DEF", "_REPORTS", 11, "O_USER_REP_DEF", "", "", "تعريف تقارير المستخدمين", "Users Reports Definition",
     RW},
    {"_TRANS_LOG", "_TOOLS_DEF", 8, "", "", "", "حركة المستخدمين", "Transaction Log ", PR},
    {"_TRANS_LOG_REP", "_TRANS_LOG", 8, "Q_SYS_TRANS_LOG", "", "", "طباعة حركة المستخدمين",
     "Printing Transaction Log ", PR},
    {"_TRANS_LOG_SUMMARY_REP", "_TRANS_LOG", 8, "Q_TRANS_Log_SUMMARY", "", "", "تقرير ملخص حركة المستخدمين",
     "Trans Log Summary Rep.", RP},
    {"_TRANS_LOG_REMOVE", "_TRANS_LOG", 8, "P_SYS_TRANS_LOG_REMOVE", "", "", "حذف حركة المستخدمين",
     "Delete Transaction Log ", PR},
    {"_DICT_TRANS_REP", "_TRANS_LOG", 8, "O_Q_DICT_TRANS", "", "", "طباعة حركة العناصر", "Obj. Transaction Report",
     RP},
    {"_REC_APPROVAL", "_TOOLS_DEF", 10, "", "", "", "إعتماد البيانات", "Data Approval", ALL},
    {"_APPROVE_GRP", "_REC_APPROVAL", 10, "", "S_APPROVE_GRP", "", "", "", RW},
    {"_DICT_USERS_LEVEL", "_REC_APPROVAL", 10, "DICT_USERS_LEVEL_FORM", "", "", "تعريف مستويات الإعتماد",
     "Dict Users Approve Levels", PR},
    {"_DICT_GRP_LEVEL", "_REC_APPROVAL", 11, "O_DICT_GRP_LEVEL_FORM", "", "", "مستويات إعتماد المجموعات",
     "Dict Grp Approve Levels", PR},
    {"_CLOSE_REC", "_REC_APPROVAL", 10, "O_POST_DICT_DATA", "", "", "إعتماد المستندات", "Approve Documents", PR},
    {"_REC_APPROVAL_LEVEL_REP", "_REC_APPROVAL", 12, "O_Q_REC_APPROVAL_LEVEL", "", "",
     "تقرير مستويات إعتماد المستندات", "Documents Approve Levels Report", RP},
    {"_REC_APPROVAL_USER_LEVEL_REP", "_REC_APPROVAL", 13, "O_Q_REC_APPROVAL_USER_LEVEL", "", "",
     "تقرير مستويات إعتماد المستخدمين", "Doc. Approve Users Levels Report", RP},
    {"_BACKGROUND_PROCESS", "_TOOLS_DEF", 23, "O_BACKGROUND_PROCESS", "", "", "العمليات الزمنية", "Timing Processes",
     PR},
    {"_BACKGROUND_PROCESS_DEF", "_TOOLS_DEF", 23, "O_BACKGROUND_PROCESS_DEF", "", "", "تعريف العمليات الزمنية",
     "Timing Processes Definition", RW},
    {"_MENU_GRP_DEF", "_TOOLS_DEF", 20, "Menu_Group_DEF_Form", "", "", "مجموعات القوائم", "Def. Menu Groups", PR},
    {"_LANG_SETTINGS", "_TOOLS_DEF", 21, "LANG_SETTINGS", "", "", "إعدادات اللغات", "Languages Settings", PR},
    {"_CAPTION_TEXT_EDIT", "_TOOLS_DEF", 22, "CAPTION_TEXT_EDIT", "", "", "نصوص العناوين", "Caption Texts", PR},
}};

// Makes a detached item. The menu itself creates it, so the item has the class that this menu
// works with, which is why callers test for O_Active_Menu_Item before they set its extra fields.
// Captions and placing are left to the caller.
std::unique_ptr<O_Menu_Item> New_Item(o_main_menu& menu, std::string_view id, std::string_view father, int order,
                                      std::string_view form_id, std::string_view dict_id, T_Access_Type access) {
  std::unique_ptr<O_Menu_Item> item = menu.Create_Menu_Item();
  item->Id(id);
  // Stored trimmed and in capitals: this is the text Append_Under looks the father up by.
  item->Father_Id = Trim_Upper(father);
  item->Order = order;
  item->Form_id = std::string(form_id);
  item->Dict_Id = std::string(dict_id);
  item->Access_Type(access);
  return item;
}

// Places a new son after the sons already there (the stored orders do not re-sort new items).
void Append_Under(o_main_menu& menu, std::unique_ptr<O_Menu_Item> item) {
  // An item whose father is not in the menu is freed here without a message, and sons added later
  // under its id would be dropped the same way. Add fathers first.
  if (O_Menu_Item* father = menu.Get_Menu_Item(item->Father_Id)) father->add(std::move(item));
}

}  // namespace

// A copy of the item and its branch, made by the target menu.
std::unique_ptr<O_Menu_Item> Copy_Menu_Item(const O_Menu_Item& from, o_main_menu& into) {
  // The target menu creates every item of the copy, sons included, so nothing of the source tree
  // is shared or moved and the source menu stays usable.
  std::unique_ptr<O_Menu_Item> item = into.Create_Menu_Item();
  item->Id(from.Id());
  item->ACaption = from.ACaption;
  item->LCaption = from.LCaption;
  item->Caption_Id = from.Caption_Id;
  item->Father_Id = from.Father_Id;
  item->Form_id = from.Form_id;
  item->Form_Param = from.Form_Param;
  item->Dict_Id = from.Dict_Id;
  item->Group_Id = from.Group_Id;
  item->Order = from.Order;
  item->Visible = from.Visible;
  item->Enabled = from.Enabled;
  item->Access_Type(from.Access_Type());
  item->Perm().Assign(&from.Perm());
  // The fields below exist only in O_Active_Menu_Item. They are copied when source and copy are
  // both of that class; otherwise the copy keeps what it was created with.
  const auto* a = dynamic_cast<const O_Active_Menu_Item*>(&from);
  auto* b = dynamic_cast<O_Active_Menu_Item*>(item.get());
  if (a != nullptr && b != nullptr) {
    b->Exe_Name = a->Exe_Name;
    // An item without a running module takes the module of the menu it comes from, since a
    // combined menu can no longer tell. An item with an empty value in a menu whose Module_Id is
    // "GL" is copied with "GL"; a value already set is kept.
    b->Running_Module_Id = a->Running_Module_Id.empty() && from.main_menu() != nullptr ? from.main_menu()->Module_Id
                                                                                       : a->Running_Module_Id;
    b->Help_Id = a->Help_Id;
    b->In_Bar = a->In_Bar;
    b->Has_Icon = a->Has_Icon;
    b->Picture = a->Picture;
    b->new_from = a->new_from;
  }
  // Sons are copied in index order, each with its own branch, so the copy shows them in the same
  // order as the source.
  for (int i = 0; i < from.Count(); ++i) item->add(Copy_Menu_Item(*from.Get_Item(i), into));
  return item;
}

// Walks kTools once and hangs each row into the menu. The menu's session_id, Comp_Id and Module_Id
// must be set beforehand, as the periods forms and the company's dictionaries are read by them. It
// does not look for an earlier System Tools branch, so it belongs in a menu composed afresh.
void Add_System_Tools_Menu(o_main_menu& menu) {
  const std::string session = menu.session_id;
  for (const T_Tool_Item& t : kTools) {
    const std::string id = t.Id;
    // The user sites item is there only when the site field is switched on. No other row names it
    // as father, so skipping it leaves no son without a place.
    if (id == "_USER_SITES" && Main_Sys_Params().Add_Site_Field() != LOGIC_TRUE) continue;
    std::unique_ptr<O_Menu_Item> item = New_Item(menu, t.Id, t.Father, t.Order, t.Form_Id, t.Dict_Id, t.Access);
    std::string a = t.ACaption, l = t.LCaption;
    // Here Lang1 is the Arabic text and Lang2 the Latin one. Do not carry this over to the
    // statement captions, where language 1 means Latin.
    if (*t.Caption_Id != '\0') {
      a = Get_Caption_Lang1(t.Caption_Id, a);
      l = Get_Caption_Lang2(t.Caption_Id, l);
    }
    item->ACaption = a;
    item->LCaption = l;
    // The root has no father, so Append_Under cannot place it. Every other row hangs below it,
    // directly or through a branch, and so needs it in the menu first.
    if (id == "_TOOLS_DEF") {
      // The root goes before the first top-level item ordered above it, else last.
      menu.Insert_Menu(std::move(item));
      continue;
    }
    // The periods item opens the form of the menu's own module, and below it comes one item for
    // each other known module of the suite as well as that one.
    if (id == "_PERIODS") {
      const O_Module* module = get_session_module(session, menu.Module_Id);
      // Without a known module the item stays in the menu with no form and serves only as father
      // of the items below.
      item->Form_id = module != nullptr ? module->Periods_Form_Name() : std::string();
      // Placed before the loop, because the modules' items look up "_PERIODS" as their father.
      Append_Under(menu, std::move(item));
      for (const std::string& code : Suite_Modules()) {
        // Code "00" gets no periods item, just as it gets no module menu in
        // Build_Active_Main_Menu. Modules the session does not know are passed over too.
        if (code == "00") continue;
        const O_Module* m = get_session_module(session, code);
        if (m == nullptr) continue;
        // The module code makes the id unique: code "GL" gives "_PERIODS_GL". All of them carry
        // order 5 and show in the order of Suite_Modules.
        std::unique_ptr<O_Menu_Item> periods =
            New_Item(menu, "_PERIODS_" + code, "_PERIODS", 5, m->Periods_Form_Name(), "", PR);
        periods->ACaption = Get_Caption_Lang1("S_SM_PERIODS", "  فترات  - ") + " " + m->Module_Name().AText();
        periods->LCaption = Get_Caption_Lang2("S_SM_PERIODS", "  Working Periods - ") + " " + m->Module_Name().LText();
        // Records the module the form belongs to, which need not be the module of the menu.
        if (auto* active = dynamic_cast<O_Active_Menu_Item*>(periods.get())) active->Running_Module_Id = code;
        Append_Under(menu, std::move(periods));
      }
      continue;
    }
    Append_Under(menu, std::move(item));
    // The result 0 means that the table exists. The test follows Append_Under, since the rows read
    // here become sons of the "_DICT_VAL" item just placed.
    if (id == "_DICT_VAL" && Is_Table_Exist(session, "S_DICT_TYPE_TBL") == 0) {
      // The company's own dictionaries of codes, oldest first.
      O_Query query;
      query.Name = "Add_Dict_Type_Menus";
      query.SQL = {"Select *", "From &S_DICT_TYPE_TBL A", "Where A.COMP_ID = " + Sql_Literal(menu.Comp_Id),
                   "And A.DATA_TYPE = " + Sql_Literal("C"), "Order By A.ADD_DATE,A.ADD_TIME"};
      // Any other result, no rows included, just leaves the item without these sons; the rest of
      // the branch is still built.
      if (query.Open_Query(session) == 0)
        for (query.First(); query.not_eof(); query.Next()) {
          // The type id serves three times: for a type "X1" the item's id and its dictionary are
          // both "DICT_X1", and the form parameter is "DICT_TYPE_ID;X1".
          const std::string dict_id = "DICT_" + query.AsText_trim("DICT_TYPE_ID");
          // All get order 0 and are appended one after another, so the sequence of the query
          // decides how they show.
          std::unique_ptr<O_Menu_Item> d = New_Item(menu, dict_id, "_DICT_VAL", 0, "", dict_id, RW);
          d->Form_Param = "DICT_TYPE_ID;" + query.AsText_trim("DICT_TYPE_ID");
          d->ACaption = query.AsText_trim("ANAME");
          d->LCaption = query.AsText_trim("LNAME");
          Append_Under(menu, std::move(d));
        }
    }
  }
}

// Fills the one shared active menu and always returns 0. The steps depend on their order: module
// menus, dropping of empty top-level items, System Tools, menu table rows, then sorting and
// pictures over the finished tree. The change notice comes last, so that a listener never sees a
// half-built menu.
T_Result Build_Active_Main_Menu(std::string_view session_id, std::string_view sub_menu_id) {
  O_Active_Main_Menu& active = Active_Main_Menu();
  // Composed afresh each time: a refresh (after a new JV type, say) must not add every item again.
  while (active.Count() > 0) active.Take_Out(*active.Get_item(0));
  // Set before anything is added, because Add_System_Tools_Menu takes the session and company from
  // the menu and not from arguments.
  active.session_id = std::string(session_id);
  active.Comp_Id = get_session_comp_id(session_id);
  active.sub_menu_id = std::string(sub_menu_id);
  // Collected first because their number decides the shape of the menu: a single module's items
  // become top-level items themselves, while two or more modules each get a top-level item of
  // their own.
  std::vector<std::string> modules;
  for (const std::string& code : Linked_Modules())
    if (code != "00") modules.push_back(code);
  for (const std::string& code : modules) {
    // Loading has to precede the lookup below. Its result is not examined; a menu that is not
    // there shows up as a null pointer.
    load_module_comp_menu(session_id, code, active.Comp_Id, sub_menu_id);
    const o_main_menu* module_menu = Main_Menu_List().Get_Module_Comp_Menu(code, active.Comp_Id, sub_menu_id);
    if (modules.size() == 1) {
      // Set even when the module has no menu, since the periods item still needs Module_Id to find
      // its form.
      active.Id = code;
      active.Module_Id = code;
    }
    if (module_menu == nullptr) continue;
    if (modules.size() == 1) {
      // Copies are added, because the active menu is pruned, sorted and emptied again on the next
      // build, while the module's own menu stays in Main_Menu_List for later use.
      for (int i = 0; i < module_menu->Count(); ++i) active.add(Copy_Menu_Item(*module_menu->Get_item(i), active));
      continue;
    }
    // Several modules: each is a top-level item holding its menu.
    std::unique_ptr<O_Menu_Item> module_item = active.Create_Menu_Item();
    // The module code is the item's id. If the session does not know the module, the item is still
    // made, but its captions are not set.
    module_item->Id(code);
    if (const O_Module* m = get_session_module(session_id, code)) {
      module_item->ACaption = m->Module_Name().AText();
      module_item->LCaption = m->Module_Name().LText();
    }
    // The pointer to the placed item is needed for the sons, as module_item is empty after the
    // move.
    O_Menu_Item* placed = active.add(std::move(module_item));
    for (int i = 0; i < module_menu->Count(); ++i) placed->add(Copy_Menu_Item(*module_menu->Get_item(i), active));
  }
  // Top-level items without sons are dropped, except a branch with a group of its own: it gathers
  // the items made while the program runs (a saved JV type's item goes under "JVR"), and on a fresh
  // location it is still empty.
  for (int i = active.Count() - 1; i >= 0; --i)
    if (active.Get_item(i)->Count() == 0 && Trim_Text(active.Get_item(i)->Group_Id).empty())
      active.Take_Out(*active.Get_item(i));
  // Added after the pruning, so neither this branch nor the rows read next can be dropped for
  // having no sons. The pruning runs from the last item to the first, so that taking one out does
  // not shift the indexes still to be visited.
  Add_System_Tools_Menu(active);
  Load_Menu_Table_Rows(session_id, "00", active);
  Adjust_Order_List(active);
  // Needs the complete tree, as it looks for a file for each item by its id. It also replaces the
  // pictures that Copy_Menu_Item brought along.
  Load_Menu_Pictures(session_id, active);
  // A main window on screen shows the new items (and lets go of the old ones).
  if (const T_Running_Menu_Services& running = Running_Menu_Services(); running.Changed) running.Changed();
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Menu pictures

namespace {

// Goes through the item and its whole branch. An item of another class gets no picture, but its
// sons are still visited.
void Load_Item_Pictures(std::string_view session_id, O_Menu_Item& item) {
  if (auto* active = dynamic_cast<O_Active_Menu_Item*>(&item)) {
    // Cleared first, so that an item whose file has been removed does not keep its former picture.
    active->Picture = platform::Bitmap();
    const std::string file = Native_Path(get_session_menu_image_file(session_id, item.Id()));
    // With the error code, a path that cannot be examined counts as no file instead of throwing
    // and ending the whole walk.
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) active->Picture.load_from_file(file);
  }
  for (int i = 0; i < item.Count(); ++i) Load_Item_Pictures(session_id, *item.Get_Item(i));
}

}  // namespace

void Load_Menu_Pictures(std::string_view session_id, o_main_menu& menu) {
  for (int i = 0; i < menu.Count(); ++i) Load_Item_Pictures(session_id, *menu.Get_item(i));
}

// ---------------------------------------------------------------------------------------------
// The module icon

std::string Module_Icon_File(std::string_view session_id, std::string_view module_id) {
  // For module "GL" this is "PROG/GL.ico" below the session's images folder. It is built with
  // forward slashes, and both callers pass it through Native_Path before touching the disk.
  return get_session_images_folder(session_id) + "/PROG/" + std::string(module_id) + ".ico";
}

// Returns -1179 when the module has no icon file. A file that is there but cannot be read as an
// icon leaves the application's icon unchanged and still gives 0.
T_Result Load_Module_Icon(std::string_view session_id, std::string_view module_id) {
  const std::string file = Native_Path(Module_Icon_File(session_id, module_id));
  if (!std::filesystem::is_regular_file(file)) return -1179;
  platform::Icon icon;
  if (icon.load_from_file(file)) platform::Application::instance().set_icon(icon);
  return 0;
}

T_Result Save_Module_Icon(std::string_view session_id, std::string_view module_id) {
  const std::filesystem::path file = Native_Path(Module_Icon_File(session_id, module_id));
  std::error_code ec;
  // Makes the folders on the way if they are missing. The error is not examined here: the answer
  // depends on save_icon alone, which gives -1 when it fails.
  std::filesystem::create_directories(file.parent_path(), ec);
  return platform::Application::instance().save_icon(file.string()) ? 0 : -1;
}

}  // namespace zyl
