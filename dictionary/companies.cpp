/*
 * Reads companies from the company table and the module-company table into objects, writes them
 * back, and keeps companies and modules in process-wide lists held by one static holder. A lookup
 * by session, module and company answers the listed object or else creates one, which is filled
 * from the company row first and the module row second before it joins the list. Constructors and
 * destructors maintain separate registries of live objects, and activating a company walks its
 * registry to clear the other flags of the session. Callers receive plain pointers, which freeing
 * the holder's contents invalidates.
 */
#include "dictionary/companies.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "database/connections.h"
#include "database/data_table.h"
#include "database/list_selects.h"
#include "database/query_prepare.h"
#include "database/records.h"
#include "dictionary/users.h"
#include "foundation/basic_session.h"
#include "foundation/globals.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"

namespace zyl {

namespace {

constexpr std::string_view kMasterCompTable = "S_Master_Comp_Tbl";
constexpr std::string_view kModuleCompTable = "S_Module_Comp_Tbl";

// The process-wide lists and registries. The holder touches the display-defaults list first so that
// it is destroyed after us: the companies' defaults objects leave that list when they are freed.
struct T_Company_Globals {
  T_Company_Globals() { Defaults_List(); }
  // Free runs in the destructor's body, while the members still exist: each deleted company or
  // module reaches back through Globals() to take itself out of a live registry.
  ~T_Company_Globals() { Free(); }

  void Free() {
    // Every object is freed once, whether it is listed, owned by the process, or both.
    std::vector<O_Company*> companies;
    // Pointers are gathered before the list is cleared, because the list only refers to its
    // objects and would lose them.
    for (int i = 0; i < company_list.count(); ++i)
      if (O_Company* company = company_list.Get_Item(i)) companies.push_back(company);
    // release() hands the ownership over, so clearing the vector deletes nothing and the loop
    // below is the one place that deletes.
    for (auto& owned : owned_companies) companies.push_back(owned.release());
    owned_companies.clear();
    company_list.clear();
    // A company made by create_module_company and loaded with success stands in both places, so
    // its pointer is here twice; sorting puts equal pointers side by side and unique leaves one,
    // hence one delete.
    std::sort(companies.begin(), companies.end());
    companies.erase(std::unique(companies.begin(), companies.end()), companies.end());
    for (O_Company* company : companies) delete company;

    // Modules need no removal of duplicates as long as they enter through O_Modules_List::Add,
    // which refuses a module it already finds.
    std::vector<O_Module*> modules;
    for (int i = 0; i < module_list.count(); ++i)
      if (O_Module* module = module_list.Get_Index(i)) modules.push_back(module);
    module_list.clear();
    for (O_Module* module : modules) delete module;
  }

  O_Modules_List module_list;
  O_Company_List company_list;
  std::vector<std::unique_ptr<O_Company>> owned_companies;
  std::vector<O_Module*> live_modules;
  std::vector<O_Company*> live_companies;
  // Survives Free: the installed loader stays in place when the lists are emptied.
  T_Company_Dict_Loader dict_loader;
};

// Built on the first call, so an object constructed during static initialisation can already
// register itself.
T_Company_Globals& Globals() {
  static T_Company_Globals globals;
  return globals;
}

template <typename T>
void Forget(std::vector<T*>& registry, T* object) {
  // An object that is not in the registry changes nothing.
  registry.erase(std::remove(registry.begin(), registry.end(), object), registry.end());
}

// 1 when the table exists, 0 when it is missing (or its name is not registered); a check that could
// not reach the database gives its code in `error`.
bool Company_Table_Exists(std::string_view session_id, std::string_view name, T_Result& error) {
  error = 0;
  const T_Result answer = Table_Exist_By_Name(session_id, name);
  if (answer == 0) return true;
  // A missing table leaves the error at 0, so callers that return `error` after a false answer
  // report success and keep their defaults, while a failed check passes its own code on.
  if (answer != DB_TABLE_MISSING && answer != QUERY_NAME_UNKNOWN) error = answer;
  return false;
}

// The field when the record has it with a value: a NULL column (a row written by older code or by
// hand) keeps the object's default rather than reading as 0.
const O_Fld* Valued(const O_Flds& record, std::string_view name) {
  const O_Fld* field = record.Fld_Is_Exist(name);
  // Only blank text counts as no value. A NULL number that was read as 0 would pass here, which is
  // why read_master_company calls Drop_Null_Fields before handing the row over.
  if (field == nullptr || Trim_Text(field->AsText()).empty()) return nullptr;
  return field;
}

// Cuts towards zero: 1.9 gives 1, and -0.5 gives 0, not -1.
int Truncated(const O_Fld& field) {
  return static_cast<int>(std::trunc(field.AsNum()));
}

// With the module the key fits S_Module_Comp_Tbl, without it S_Master_Comp_Tbl. The module id is
// passed as it was set, whereas the list compares it upper-cased.
void Company_Key(const O_Company& company, bool with_module, O_Flds& key) {
  if (with_module) key.Add_Text_Fld("MODULE_ID", company.Module_Id());
  key.Add_Text_Fld("COMP_ID", company.Comp_Id());
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Modules

O_Module::O_Module(std::string_view session_id, std::string_view module_id)
    : F_Module_Id(Upper_Text(module_id)), f_session_id(session_id) {
  // The qualifier is needed: inside the class the member Module_Sig hides the free function of
  // that name.
  F_Module_Sig = zyl::Module_Sig(F_Module_Id);
  std::string aname = get_module_aname(F_Module_Id);
  std::string lname = get_module_lname(F_Module_Id);
  // The suite's names are used only when both listed names are empty; a listed module with one
  // name in one language is copied as it is, the other staying empty.
  if (aname.empty() && lname.empty()) {
    aname = Module_AName(F_Module_Id);
    lname = Module_LName(F_Module_Id);
  }
  F_Module_Name.Assign(aname, lname);
  Globals().live_modules.push_back(this);
}

// Leaves the live registry only. The module list would keep the address, so a listed module must
// not be deleted on its own.
O_Module::~O_Module() {
  Forget(Globals().live_modules, this);
}

void O_Module::Read_Module_Property(const O_Flds& record) {
  f_is_loaded_from_disk = true;
  F_Module_Name.Assign(record.get_text("MODU_ANAME"), record.get_text("MODU_LNAME"));
  F_Installed = record.get_logic("INSTALLED");
  F_cust_Name.Assign(record.get_text("CUST_ANAME"), record.get_text("CUST_LNAME"));
  // The main-module flag must be set before this call, or the customer names stay in this object
  // and do not reach the session.
  if (F_Is_Main_Module == '1') {
    set_customer_aname(F_cust_Name.AText());
    set_customer_lname(F_cust_Name.LText());
  }
}

std::unique_ptr<O_Flds> O_Module::Module_Properties2Flds() const {
  auto record = std::make_unique<O_Flds>();
  record->Add_Text_Fld("MODULE_ID", F_Module_Id);
  // Goes through the getter, so the record carries an empty group while the group takes no part in
  // database names.
  record->Add_Text_Fld("MODULE_SIG", Module_Sig());
  record->Add_Text_Fld("MODU_ANAME", F_Module_Name.AText());
  record->Add_Text_Fld("MODU_LNAME", F_Module_Name.LText());
  record->Add_Text_Fld("EXE_NAME", f_exe_name);
  return record;
}

std::string O_Module::Module_Sig() const {
  return F_Use_Module_Seg_in_DB_Name == '0' ? std::string() : F_Module_Sig;
}

void O_Modules_List::Add(O_Module* module) {
  // A module with a blank session id is refused when its id is listed in any session, because Get
  // then ignores the session.
  if (module == nullptr || Get(module->session_id(), module->Module_Id()) != nullptr) return;
  add(module);
}

O_Module* O_Modules_List::Get(std::string_view session_id, std::string_view module_id) const {
  const std::string wanted = Upper_Text(module_id);
  // Blanks alone count as no session too; otherwise the comparison below is exact, including case.
  const bool any_session = Trim_Text(session_id).empty();
  for (int i = 0; i < count(); ++i) {
    auto* module = dynamic_cast<O_Module*>(get_obj(i));
    if (module == nullptr || Upper_Text(module->Module_Id()) != wanted) continue;
    if (any_session || module->session_id() == session_id) return module;
  }
  return nullptr;
}

O_Module* O_Modules_List::Get_Index(int index) const {
  if (index < 0 || index >= count()) return nullptr;
  return dynamic_cast<O_Module*>(get_obj(index));
}

// Prepares nothing itself: the list is empty until modules are added.
O_Modules_List& init_modules_list() {
  return Globals().module_list;
}

O_Module* get_session_module(std::string_view session_id, std::string_view module_id) {
  return init_modules_list().Get(session_id, module_id);
}

std::string get_module_name(T_Language language, std::string_view module_id) {
  // The blank session id widens the search to every session; when several list the module, the
  // first one added gives the name.
  const O_Module* module = init_modules_list().Get("", module_id);
  return module ? module->Module_Name().Get(language) : std::string();
}

std::string get_module_aname(std::string_view module_id) {
  return get_module_name(T_Language::ARABIC, module_id);
}

std::string get_module_lname(std::string_view module_id) {
  return get_module_name(T_Language::LATIN, module_id);
}

// ---------------------------------------------------------------------------------------------
// Companies

O_Company::O_Company(std::string_view session_id, std::string_view comp_id)
    : f_session_id(session_id),
      F_Comp_Id(comp_id),
      F_OLanguage(T_Language_Mode::BILENGUAL, Get_Lang1()),
      F_Comp_Defaults(session_id),
      F_Main_Comp_Defaults(session_id) {
  Globals().live_companies.push_back(this);
}

// Leaves the live registry but not the company list, so an object that load_company has listed
// must stay alive until Free.
O_Company::~O_Company() {
  Forget(Globals().live_companies, this);
}

void O_Company::active_comp(T_Logic value) {
  f_active_comp = value;
  // Any other value changes this object alone, which can leave the session without an active
  // company.
  if (value != '1') return;
  // One active company per session: the one made active last.
  for (O_Company* other : Globals().live_companies)
    if (other != this && other->f_session_id == f_session_id) other->f_active_comp = '0';
}

// Fields without a usable value keep what the object had: a LANG_MODE outside 0 to the bilingual
// mode is ignored, and blank language or calendar columns are skipped.
void O_Company::Read_Master_Company_Property(const O_Flds& record) {
  if (const O_Fld* mode = Valued(record, "LANG_MODE")) {
    const int n = Truncated(*mode);
    if (n >= 0 && n <= static_cast<int>(T_Language_Mode::BILENGUAL))
      F_OLanguage.Mode(static_cast<T_Language_Mode>(n));
  }
  if (const O_Fld* language = Valued(record, "LANGUAGE"))
    F_OLanguage.Lang(Int2Language(Truncated(*language)));
  F_Logical_Name.Assign(record.get_text("ANAME"), record.get_text("LNAME"));
  F_Address.Assign(record.get_text("COMP_AADDR"), record.get_text("COMP_LADDR"));
  F_Phone = record.get_text("COMP_PHONE");
  // These names are shared by the whole process, so the company read last decides them; a row
  // without the column leaves them alone.
  if (record.Fld_Is_Exist("CURR_ANAME")) O_Main_Data().Curr_AName = record.get_text("CURR_ANAME");
  if (record.Fld_Is_Exist("CURR_LNAME")) O_Main_Data().Curr_LName = record.get_text("CURR_LNAME");
  F_Not_Password = record.get_logic("TON_SSAP");
  F_Main_Comp_Defaults.Load_From_Flds(record);
  // Works in one direction: a row without the flag does not set the session's parameter back.
  if (record.get_logic("READ_ONLY") == '1') get_session_params(f_session_id).Read_Only('1');
  set_session_comp_names(f_session_id, F_Logical_Name.AText(), F_Logical_Name.LText());
  if (const O_Fld* calendar = Valued(record, "DATE_TYPE")) F_Date_Type = Int2Date_Type(Truncated(*calendar));
  F_Config_Loaded = '1';
}

// read_company calls this after the master row, so the module row's no-password flag replaces the
// company's, and its language does so when it has a value. The language mode stays the company's.
void O_Company::Read_Company_Property(const O_Flds& record) {
  if (const O_Fld* language = Valued(record, "LANGUAGE"))
    F_OLanguage.Lang(Int2Language(Truncated(*language)));
  f_consolid_Comp_Id = record.get_text("CNSLD_COMP");
  F_Not_Password = record.get_logic("TON_SSAP");
  F_System_Prefix = record.get_text("SYS_PREFIX");
  F_Comp_Close_date = record.get_date("CLOSE_DATE");
  F_Comp_Defaults.Load_From_Flds(record);
  F_Config_Loaded = '1';
}

std::unique_ptr<O_Flds> O_Company::Company_Property2Flds() const {
  auto record = std::make_unique<O_Flds>();
  record->Add_Text_Fld("COMP_ID", F_Comp_Id);
  record->Add_Text_Fld("CNSLD_COMP", f_consolid_Comp_Id);
  record->Add_Text_Fld("SYS_PREFIX", F_System_Prefix);
  record->Add_Date_Fld("CLOSE_DATE", F_Comp_Close_date);
  // Stored as the number that Int2Language turns back into a language in Read_Company_Property.
  record->Add_Num_Fld("LANGUAGE", Language2Int(F_OLanguage.Lang()));
  // The no-password flag is not saved with the company: only an administrator may switch it on, through
  // set_company_not_password, so an ordinary save can never open log-in without a password.
  F_Comp_Defaults.Convert2Flds(*record);
  return record;
}

std::unique_ptr<O_Flds> O_Company::Main_Company_Property2Flds() const {
  auto record = std::make_unique<O_Flds>();
  record->Add_Text_Fld("COMP_ID", F_Comp_Id);
  record->Add_Text_Fld("CNSLD_COMP", f_consolid_Comp_Id);
  record->Add_Num_Fld("LANG_MODE", static_cast<int>(F_OLanguage.Mode()));
  record->Add_Num_Fld("LANGUAGE", Language2Int(F_OLanguage.Lang()));
  record->Add_Text_Fld("ANAME", F_Logical_Name.AText());
  record->Add_Text_Fld("LNAME", F_Logical_Name.LText());
  record->Add_Text_Fld("COMP_AADDR", F_Address.AText());
  record->Add_Text_Fld("COMP_LADDR", F_Address.LText());
  record->Add_Text_Fld("COMP_PHONE", F_Phone);
  record->Add_Text_Fld("CURR_ANAME", O_Main_Data().Curr_AName);
  record->Add_Text_Fld("CURR_LNAME", O_Main_Data().Curr_LName);
  // The defaults come from the session, not from this object's own members; without session
  // defaults the record simply lacks those fields.
  if (const O_Defaults* defaults = Get_Session_Defaults(f_session_id)) defaults->Convert2Flds(*record);
  // 0 stands for Hijri, so a NULL column read as 0 would switch the calendar; every other type is
  // written as 1.
  record->Add_Num_Fld("DATE_TYPE", F_Date_Type == T_Date_Type::HEJRY ? 0 : 1);
  return record;
}

// The blank is added in any case: with an empty customer name the result begins with it.
std::string O_Company::Complete_AName() const {
  return get_customer_aname() + " " + F_Logical_Name.AText();
}

std::string O_Company::Complete_LName() const {
  return get_customer_lname() + " " + F_Logical_Name.LText();
}

// Makes no check for duplicates, unlike the module list; load_company looks first.
void O_Company_List::Add(O_Company* company) {
  add(company);
}

O_Company* O_Company_List::Get_Item(int index) const {
  if (index < 0 || index >= count()) return nullptr;
  return dynamic_cast<O_Company*>(get_obj(index));
}

O_Company* O_Company_List::Get(std::string_view session_id, std::string_view module_id,
                               std::string_view comp_id) const {
  const std::string module = Upper_Text(module_id);
  for (int i = 0; i < count(); ++i) {
    O_Company* company = Get_Item(i);
    // Module "gl" matches "GL", but company "1" does not match "01".
    if (company != nullptr && Upper_Text(company->Module_Id()) == module && company->Comp_Id() == comp_id &&
        company->session_id() == session_id)
      return company;
  }
  return nullptr;
}

O_Company_List& Company_List() {
  return Globals().company_list;
}

// Looks through the list only: an active company that has not joined it is not found, though its
// activation cleared the flags of the others.
O_Company* get_session_company(std::string_view session_id) {
  const O_Company_List& list = Company_List();
  for (int i = 0; i < list.count(); ++i) {
    O_Company* company = list.Get_Item(i);
    if (company != nullptr && company->session_id() == session_id && company->active_comp() == '1')
      return company;
  }
  return nullptr;
}

O_Company* get_module_company(std::string_view session_id, std::string_view module_id,
                              std::string_view comp_id) {
  // A company whose load failed was not listed, so the next call for it makes a new object and
  // reads again.
  if (O_Company* company = Company_List().Get(session_id, module_id, comp_id)) return company;
  return create_module_company(session_id, module_id, comp_id);
}

O_Company* create_module_company(std::string_view session_id, std::string_view module_id,
                                 std::string_view comp_id) {
  auto company = std::make_unique<O_Company>(session_id, comp_id);
  // Must precede the load: the module id is part of the module row's key and of the identity under
  // which the company is listed.
  company->Module_Id(module_id);
  load_company(*company);
  // Taken before the move, which leaves `company` empty.
  O_Company* result = company.get();
  Globals().owned_companies.push_back(std::move(company));
  return result;
}

T_Result load_company(O_Company& company) {
  const T_Result read = read_company(company);
  // After a failed read the company is neither listed nor given its dictionary definitions.
  if (read != 0) return read;
  const O_User& user = Current_User();
  // Must follow the read, which would overwrite the user's site with the row's SYS_PREFIX.
  if (user.Site_is_Prefix == '1') company.System_Prefix(user.Site_Id);
  O_Company_List& list = Company_List();
  // The list stores the address of the argument, so the company must come from new and not from
  // the stack. When another object of the same identity is listed, that one stays and this one
  // remains outside.
  if (list.Get(company.session_id(), company.Module_Id(), company.Comp_Id()) == nullptr) list.Add(&company);
  if (const T_Company_Dict_Loader& loader = Globals().dict_loader)
    loader(company.session_id(), company.Module_Id(), company.Comp_Id());
  return 0;
}

T_Result read_company(O_Company& company) {
  const T_Result master = read_master_company(company);
  if (master != 0) return master;
  read_module_company(company);
  return 0;
}

T_Result read_master_company(O_Company& company) {
  T_Result error = 0;
  if (!Company_Table_Exists(company.session_id(), kMasterCompTable, error)) return error;
  O_Flds key;
  Company_Key(company, false, key);
  O_Flds row;
  const T_Result read = Read_Rec(company.session_id(), kMasterCompTable, &key, "", &row);
  if (read == DATA_NOT_EXIST) return COMPANY_NOT_EXIST;
  if (read != 0) return read;
  // Must come before the property reader: a NULL DATE_TYPE read as 0 would turn a Gregorian
  // company into a Hijri one, while a removed field leaves the default.
  Drop_Null_Fields(company.session_id(), kMasterCompTable, key, row, {"LANG_MODE", "LANGUAGE", "DATE_TYPE"});
  company.Read_Master_Company_Property(row);
  return 0;
}

T_Result read_module_company(O_Company& company) {
  if (Is_Empty_Value(company.Module_Id()) || Is_Empty_Value(company.Comp_Id())) return 0;
  T_Result error = 0;
  if (!Company_Table_Exists(company.session_id(), kModuleCompTable, error)) return error;
  O_Flds key;
  Company_Key(company, true, key);
  O_Flds row;
  const T_Result read = Read_Rec(company.session_id(), kModuleCompTable, &key, "", &row);
  // Inserting the row does not touch this object, which keeps its defaults and whatever the master
  // row gave it.
  if (read == DATA_NOT_EXIST)
    return add_module_comp_row(company.session_id(), company.Module_Id(), company.Comp_Id());
  if (read != 0) return read;
  company.Read_Company_Property(row);
  return 0;
}

T_Result add_module_comp_row(std::string_view session_id, std::string_view module_id,
                             std::string_view comp_id) {
  T_Result error = 0;
  if (!Company_Table_Exists(session_id, kModuleCompTable, error)) return error;
  // A temporary object supplies the default values; it is in the live registry only until the
  // function returns and never joins the list.
  O_Company fresh(session_id, comp_id);
  fresh.Module_Id(module_id);
  std::unique_ptr<O_Flds> record = fresh.Company_Property2Flds();
  // The property record has COMP_ID but no module id, which the table needs as the other half of
  // its key.
  record->Add_Text_Fld("MODULE_ID", module_id);
  return Add_Rec(session_id, module_id, kModuleCompTable, *record);
}

T_Result save_company(O_Company& company) {
  const std::string& session_id = company.session_id();
  T_Result error = 0;
  if (!Company_Table_Exists(session_id, kModuleCompTable, error)) return error;
  std::unique_ptr<O_Flds> module_row = company.Company_Property2Flds();
  module_row->Delete_Fld_By_name("COMP_ID");  // the key carries it
  O_Flds module_key;
  Company_Key(company, true, module_key);
  const T_Result saved = Save_Rec(session_id, company.Module_Id(), kModuleCompTable, *module_row, module_key);
  // A failed module write ends the save before the company row is touched.
  if (saved != 0) return saved;

  // Holds only the columns this save is meant to change; language, calendar and display defaults
  // of the company row are left out.
  O_Flds master_row;
  master_row.Add_Text_Fld("ANAME", company.Comp_name().AText());
  master_row.Add_Text_Fld("LNAME", company.Comp_name().LText());
  master_row.Add_Text_Fld("COMP_AADDR", company.Address().AText());
  master_row.Add_Text_Fld("COMP_LADDR", company.Address().LText());
  master_row.Add_Text_Fld("COMP_PHONE", company.Phone());
  // Taken from the process-wide names, since the company object holds no currency names of its
  // own.
  master_row.Add_Text_Fld("CURR_ANAME", O_Main_Data().Curr_AName);
  master_row.Add_Text_Fld("CURR_LNAME", O_Main_Data().Curr_LName);
  master_row.Add_Num_Fld("LANG_MODE", static_cast<int>(company.OLanguage().Mode()));
  O_Flds master_key;
  Company_Key(company, false, master_key);
  return Save_Rec(session_id, company.Module_Id(), kMasterCompTable, master_row, master_key);
}

T_Result list_module_companies(std::string_view session_id, std::string_view filter, O_Data_Table& table) {
  T_Result error = 0;
  // Here a missing table counts as no companies, unlike in the readers, which answer 0.
  if (!Company_Table_Exists(session_id, kModuleCompTable, error))
    return error != 0 ? error : COMPANY_NOT_EXIST;
  T_Strings lines = {"Select A.*,B.ANAME,B.LNAME", "From &S_Master_Comp_Tbl B", "     ,&S_Module_Comp_Tbl A",
                     "where A.COMP_ID = B.COMP_ID"};
  // Joined with "and" to the join condition, so a filter with an "or" at its top level must bring
  // its own parentheses. A names the module row and B the company row.
  if (!Trim_Text(filter).empty()) lines.push_back("and " + std::string(filter));
  lines.push_back("ORDER By B.COMP_ID");
  const T_Result opened = Open_Sql_Into_Data_Table(session_id, lines, table);
  if (opened != 0) return opened;
  return table.Rows_Count() > 0 ? 0 : COMPANY_NOT_EXIST;
}

void Drop_Null_Fields(std::string_view session_id, std::string_view table, const O_Flds& key, O_Flds& row,
                      const T_Strings& names) {
  for (const std::string& name : names) {
    if (row.Fld_Is_Exist(name) == nullptr) continue;
    // Asks the database again for each name, fetching no row: only a definite "no such row" proves
    // the column NULL. A failed query leaves the field in place.
    if (Read_Rec(session_id, table, &key, name + " IS NOT NULL", nullptr) == DATA_NOT_EXIST)
      row.Delete_Fld_By_name(name);
  }
}

void Set_Company_Dict_Loader(T_Company_Dict_Loader loader) {
  // Replaces the earlier loader; companies loaded before this call are not passed to the new one.
  Globals().dict_loader = std::move(loader);
}

// Pointers obtained earlier from the lookups are invalid afterwards; later lookups start from
// empty lists.
void Free_Companies_And_Modules() {
  Globals().Free();
}

}  // namespace zyl
