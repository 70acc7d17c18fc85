#pragma once

// Companies and modules as the running program sees them.
//
// O_Module describes one module of the suite (id, database group, names, flags); the program's own
// module is one of them. O_Company describes one company as one module sees it: names, address,
// phone, language, calendar, system prefix, closing date, consolidation company and display
// defaults, read from the company tables S_MASTER_COMP_TBL (one row per company) and
// S_MODULE_COMP_TBL (one row per module and company, which also holds the module's fiscal calendar).
//
// Process-wide objects, so that every part of the program finds the same object for a session,
// module and company:
//  - the module list (init_modules_list) and the company list (Company_List). Objects added to
//    them must come from new: the lists free them at the end of the process
//    (Free_Companies_And_Modules);
//  - two registries of every live module object and every live company object (a constructor adds
//    its object, the destructor removes it). Companies made by create_module_company belong to the
//    process even when their load failed and they never joined the list.
//
// The active company. A session has at most one active company: making a company active
// (active_comp "1") clears the flag of every other company of the same session, so
// get_session_company never depends on the order of the list.
//
// A missing company table is not an error (the readers answer 0 and keep the defaults); a check of
// a table's existence that cannot reach the database is answered with its code, never read as a
// missing table. User-interface thread only; nothing here is locked.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "database/display_defaults.h"
#include "database/fields.h"
#include "foundation/enums.h"
#include "foundation/obj_list.h"
#include "foundation/values.h"

namespace zyl {

class O_Data_Table;

inline constexpr T_Result COMPANY_NOT_EXIST = -1072;  // the company does not exist

// ---------------------------------------------------------------------------------------------
// Modules

class O_Module : public O_Plain_Object {
 public:
  // Module id upper-cased; the names are those of the module already listed under the id, else the
  // suite's names of that code. Joins the live-module registry.
  O_Module(std::string_view session_id, std::string_view module_id);
  ~O_Module() override;
  O_Module(const O_Module&) = delete;
  O_Module& operator=(const O_Module&) = delete;

  // Reads the module's configuration row (S_CONFIG_TBL): MODU_ANAME, MODU_LNAME, INSTALLED,
  // CUST_ANAME, CUST_LNAME. The program's own module also hands the customer names to the session.
  virtual void Read_Module_Property(const O_Flds& record);
  // A new record: MODULE_ID, MODULE_SIG, MODU_ANAME, MODU_LNAME, EXE_NAME.
  std::unique_ptr<O_Flds> Module_Properties2Flds() const;

  const std::string& session_id() const { return f_session_id; }
  void session_id(std::string_view id) { f_session_id = std::string(id); }
  T_Logic Is_Main_Module() const { return F_Is_Main_Module; }
  void Is_Main_Module(T_Logic value) { F_Is_Main_Module = value; }
  T_Logic Consolid_Module() const { return F_Consolid_Module; }
  void Consolid_Module(T_Logic value) { F_Consolid_Module = value; }
  T_Logic Init_Flag() const { return F_Init_Flag; }
  void Init_Flag(T_Logic value) { F_Init_Flag = value; }
  T_Logic Installed() const { return F_Installed; }
  void Installed(T_Logic value) { F_Installed = value; }
  O_Text& Module_Name() { return F_Module_Name; }
  const O_Text& Module_Name() const { return F_Module_Name; }
  O_Text& cust_Name() { return F_cust_Name; }
  const O_Text& cust_Name() const { return F_cust_Name; }
  const std::string& Exe_Name() const { return f_exe_name; }
  void Exe_Name(std::string_view name) { f_exe_name = std::string(name); }
  const std::string& Module_Id() const { return F_Module_Id; }
  const std::string& sub_Module_Id() const { return F_sub_Module_Id; }
  void sub_Module_Id(std::string_view id) { F_sub_Module_Id = std::string(id); }
  // The database group; empty while the group takes no part in database names.
  std::string Module_Sig() const;
  void Module_Sig(std::string_view sig) { F_Module_Sig = std::string(sig); }
  const std::string& Periods_Form_Name() const { return F_Periods_Form_Name; }
  void Periods_Form_Name(std::string_view name) { F_Periods_Form_Name = std::string(name); }
  T_Logic Use_Module_Seg_in_DB_Name() const { return F_Use_Module_Seg_in_DB_Name; }
  void Use_Module_Seg_in_DB_Name(T_Logic value) { F_Use_Module_Seg_in_DB_Name = value; }
  bool is_loaded_from_disk() const { return f_is_loaded_from_disk; }

 private:
  std::string F_Module_Id;
  std::string F_sub_Module_Id;
  std::string F_Module_Sig;
  O_Text F_Module_Name;
  O_Text F_cust_Name;
  std::string f_exe_name;
  std::string f_session_id;
  T_Logic F_Installed = '0';
  std::string F_Periods_Form_Name = "AbsPeriod_Form";
  T_Logic F_Use_Module_Seg_in_DB_Name = '1';
  T_Logic F_Consolid_Module = '0';
  T_Logic F_Init_Flag = '0';
  bool f_is_loaded_from_disk = false;
  T_Logic F_Is_Main_Module = '0';
};

// A list of module objects; it refers to them (the process-wide one frees them at the end).
class O_Modules_List : public O_List {
 public:
  // Appends unless Get (the module's session, its id) finds one already; nothing for nil.
  void Add(O_Module* module);
  // The first module of that id (upper-cased comparison) in exactly that session, or in any session
  // when the session id is blank; nil when none.
  O_Module* Get(std::string_view session_id, std::string_view module_id) const;
  // Zero-based; nil outside the list.
  O_Module* Get_Index(int index) const;
};

// The process-wide module list.
O_Modules_List& init_modules_list();
O_Module* get_session_module(std::string_view session_id, std::string_view module_id);
// The name of the module of that id in any session; empty when no module has the id.
std::string get_module_name(T_Language language, std::string_view module_id);
std::string get_module_aname(std::string_view module_id);
std::string get_module_lname(std::string_view module_id);

// ---------------------------------------------------------------------------------------------
// Companies

class O_Company : public O_Persistent {
 public:
  // Inactive, not loaded; bilingual mode in the system's first language, Gregorian dates. Joins the
  // live-company registry.
  O_Company(std::string_view session_id, std::string_view comp_id);
  ~O_Company() override;

  // A new record of the module row: COMP_ID, CNSLD_COMP, SYS_PREFIX, CLOSE_DATE, LANGUAGE, TON_SSAP,
  // then the module's display defaults.
  virtual std::unique_ptr<O_Flds> Company_Property2Flds() const;
  // A new record of the company row: COMP_ID, CNSLD_COMP, LANG_MODE, LANGUAGE, ANAME, LNAME,
  // COMP_AADDR, COMP_LADDR, COMP_PHONE, TON_SSAP, CURR_ANAME, CURR_LNAME, the session's display
  // defaults, DATE_TYPE.
  std::unique_ptr<O_Flds> Main_Company_Property2Flds() const;
  // A S_MASTER_COMP_TBL row. Besides the company itself it sets the process's local-currency names,
  // the session's company names and, for a read-only company, the session's Read_Only parameter.
  void Read_Master_Company_Property(const O_Flds& record);
  // A S_MODULE_COMP_TBL row.
  void Read_Company_Property(const O_Flds& record);

  // The customer's name, a blank and the company's name.
  std::string Complete_AName() const;
  std::string Complete_LName() const;

  T_Logic active_comp() const { return f_active_comp; }
  // "1" also clears the flag of every other company of the same session.
  void active_comp(T_Logic value);
  O_Text& Comp_name() { return F_Logical_Name; }
  const O_Text& Comp_name() const { return F_Logical_Name; }
  O_Text& Address() { return F_Address; }
  const O_Text& Address() const { return F_Address; }
  const std::string& Phone() const { return F_Phone; }
  void Phone(std::string_view phone) { F_Phone = std::string(phone); }
  // Dates up to the closing date are closed; empty when none.
  const std::string& Comp_Close_date() const { return F_Comp_Close_date; }
  void Comp_Close_date(std::string_view date) { F_Comp_Close_date = std::string(date); }
  const std::string& Close_date() const { return F_Comp_Close_date; }
  const std::string& session_id() const { return f_session_id; }
  void session_id(std::string_view id) { f_session_id = std::string(id); }
  T_Logic Not_Password() const { return F_Not_Password; }
  void Not_Password(T_Logic value) { F_Not_Password = value; }
  T_Logic Config_Loaded() const { return F_Config_Loaded; }
  O_Language& OLanguage() { return F_OLanguage; }
  const O_Language& OLanguage() const { return F_OLanguage; }
  T_Date_Type Date_Type() const { return F_Date_Type; }
  void Date_Type(T_Date_Type type) { F_Date_Type = type; }
  O_Defaults& Comp_Defaults() { return F_Comp_Defaults; }
  const O_Defaults& Comp_Defaults() const { return F_Comp_Defaults; }
  O_Defaults& Main_Comp_Defaults() { return F_Main_Comp_Defaults; }
  const O_Defaults& Main_Comp_Defaults() const { return F_Main_Comp_Defaults; }
  const std::string& System_Prefix() const { return F_System_Prefix; }
  void System_Prefix(std::string_view prefix) { F_System_Prefix = std::string(prefix); }
  const std::string& Module_Id() const { return F_Module_Id; }
  void Module_Id(std::string_view id) { F_Module_Id = std::string(id); }
  const std::string& sub_Module_Id() const { return F_sub_Module_Id; }
  void sub_Module_Id(std::string_view id) { F_sub_Module_Id = std::string(id); }
  const std::string& Comp_Id() const { return F_Comp_Id; }
  const std::string& Consolid_Comp_Id() const { return f_consolid_Comp_Id; }
  void Consolid_Comp_Id(std::string_view id) { f_consolid_Comp_Id = std::string(id); }

 private:
  std::string f_session_id;
  T_Logic f_active_comp = '0';
  std::string F_Comp_Id;
  std::string F_Module_Id;
  std::string F_sub_Module_Id;
  O_Text F_Logical_Name;
  O_Text F_Address;
  std::string F_Phone;
  T_Logic F_Not_Password = '0';
  O_Language F_OLanguage;
  T_Date_Type F_Date_Type = T_Date_Type::GREGORIAN;
  T_Logic F_Config_Loaded = '0';
  std::string F_System_Prefix;
  std::string F_Comp_Close_date;
  O_Defaults F_Comp_Defaults;
  std::string f_consolid_Comp_Id;
  O_Defaults F_Main_Comp_Defaults;
};

// A list of company objects; it refers to them (the process-wide one frees them at the end).
class O_Company_List : public O_List {
 public:
  void Add(O_Company* company);
  // Zero-based; nil outside the list.
  O_Company* Get_Item(int index) const;
  // The first company of that module (upper-cased comparison), that company id and that session
  // (both exact); nil when none.
  O_Company* Get(std::string_view session_id, std::string_view module_id, std::string_view comp_id) const;
};

// The process-wide company list.
O_Company_List& Company_List();

// The first active company of the session in the company list; nil when none.
O_Company* get_session_company(std::string_view session_id);
// The listed company, else create_module_company.
O_Company* get_module_company(std::string_view session_id, std::string_view module_id,
                              std::string_view comp_id);
// A new company of that module after load_company (its result is not reported: a company that
// cannot be read keeps its defaults). The process owns it.
O_Company* create_module_company(std::string_view session_id, std::string_view module_id,
                                 std::string_view comp_id);

// read_company; the user's site as system prefix when the current user's site is a prefix; joins
// the company list unless one of its session, module and id is listed; the company's dictionary
// definitions for the module go to the session's dictionary cache (Set_Company_Dict_Loader); 0.
T_Result load_company(O_Company& company);
// read_master_company, then, when it answered 0, read_module_company (whose result is not reported).
T_Result read_company(O_Company& company);
// 0 without reading when S_MASTER_COMP_TBL is missing; COMPANY_NOT_EXIST when the company has no row.
T_Result read_master_company(O_Company& company);
// 0 without reading for an empty module or company id or a missing S_MODULE_COMP_TBL; a missing row
// is inserted with the defaults (add_module_comp_row).
T_Result read_module_company(O_Company& company);
// Inserts the module row of a fresh company object; 0 when S_MODULE_COMP_TBL is missing.
T_Result add_module_comp_row(std::string_view session_id, std::string_view module_id,
                             std::string_view comp_id);
// Insert-or-update of the module row, then of the company row's names, address, phone, currency
// names and language mode; the second write's result (0 when S_MODULE_COMP_TBL is missing).
T_Result save_company(O_Company& company);
// The module rows joined with the companies' names, ordered by company; the filter is a condition in
// the program's SQL conventions written by the program (never user text). 0 when the table received
// at least one row, else COMPANY_NOT_EXIST (also when S_MODULE_COMP_TBL is missing).
T_Result list_module_companies(std::string_view session_id, std::string_view filter, O_Data_Table& table);

// Removes from a row just read by the key the named fields whose columns are NULL in the stored row.
// A NULL number reads as 0, and 0 means something in calendar and language columns (Hijri, Arabic);
// a row written without them must keep the reader's defaults instead. Names are the program's own.
void Drop_Null_Fields(std::string_view session_id, std::string_view table, const O_Flds& key, O_Flds& row,
                      const T_Strings& names);

// The dictionary layer's loader of a company's dictionary definitions for a module into the session's
// dictionary cache; load_company calls it when installed. An empty function removes it.
using T_Company_Dict_Loader =
    std::function<void(std::string_view session_id, std::string_view module_id, std::string_view comp_id)>;
void Set_Company_Dict_Loader(T_Company_Dict_Loader loader);

// The end of the process (tests call it to start afresh): frees every listed company and module and
// every company the process owns, then empties the lists.
void Free_Companies_And_Modules();

}  // namespace zyl
