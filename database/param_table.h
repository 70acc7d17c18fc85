#pragma once

// The parameter table: settings that users and administrators change at run time (system
// parameters, configuration-form values, per-user and per-machine preferences, a user's password
// date and previous passwords) are rows of S_PARAM_TBL, one value per parameter id, scoped by
// company (COMP_NO, "NO" for every company), by user or machine (USER_NO: a user id, a machine name,
// "NO" for nobody in particular, or empty) and written by a module (MODULE_ID). Rows are written
// insert-or-update, keyed by COMP_NO, USER_NO and PARAM_ID; a long value lives in the memo column
// S_PARAM and PARAM_VAL then holds the marker "S_PARAM".
//
// Reading gives the machine's row precedence over the user's, and the user's over the general one:
// a row whose value is an empty value ("0", "-", "0000-00-00" ...) lets the next one through.
//
// Every statement names the table logically and writes values as double-quoted literals, which the
// query layer binds; no id, user or machine name is ever part of the statement text. Nothing here
// logs a value: secret system parameters (the mail password, the gateway token) are stored and read
// like any other, and the parameter lists they land in keep them out of their text forms.
//
// Password age and history. The password date is the row S_PASSWORD_DATE of the user (company and
// module "NO"); the lifetime is the system parameter S_PASSWORD_DAYS. The previous passwords are the
// rows S_OLD_PASSWORD1 .. S_OLD_PASSWORDn of the user (module "00"), n being S_OLD_PASSWORD_TIMES.
// They hold the same salted hashes as the user table (foundation/scramble.h), never a password that
// could be read back; whether a typed password was used before is decided by checking it against
// each kept hash.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/enums.h"
#include "foundation/obj_list.h"
#include "foundation/param_list.h"
#include "foundation/text.h"

namespace zyl {

class O_Data_Table;

inline constexpr T_Result PASSWORD_EXPIRED = -1075;  // "password is expaired"

inline constexpr std::string_view PARAM_LONG_VALUE_MARKER = "S_PARAM";
inline constexpr std::string_view PASSWORD_DATE_PARAM = "S_PASSWORD_DATE";
inline constexpr std::string_view PASSWORD_DAYS_PARAM = "S_PASSWORD_DAYS";
inline constexpr std::string_view OLD_PASSWORD_TIMES_PARAM = "S_OLD_PASSWORD_TIMES";
inline constexpr std::string_view OLD_PASSWORD_PARAM = "S_OLD_PASSWORD";

// Where a parameter's value is kept: PARAM_VAL, or the long column S_PARAM.
enum class t_data_kind { dkdata, dkparam };
// Whose row a parameter record is.
enum class t_param_type { ptnone, ptmachine, ptuser, ptno_user };

// ---------------------------------------------------------------------------------------------
// One parameter record

class O_Param_Data : public O_Plain_Object {
 public:
  std::string Comp_No;
  std::string User_No;
  std::string Param_Val;
  T_Logic Param_Found = '0';
  t_data_kind param_data_kind = t_data_kind::dkdata;
  t_param_type param_type = t_param_type::ptnone;

  const std::string& Param_Id() const { return f_param_id; }
  void Param_Id(std::string_view id) { f_param_id = Upper_Text(id); }

  // Copies company, user, id, value and kind.
  void assign_to_param(O_Param_Data& target) const;
  std::unique_ptr<O_Param_Data> Copy_Obj() const;

 private:
  std::string f_param_id;
};

// ---------------------------------------------------------------------------------------------
// A list of parameter records (it owns them) and the ids it is about

class O_Param_Data_List : public O_Owned_List<O_Param_Data> {
 public:
  O_Param_Data_List() = default;

  std::string session_id;
  // The machine this process runs on, as the caller names it (USER_NO of the machine's rows).
  std::string local_machine_name;
  // The upper-cased parameter ids the list is about.
  T_Strings Param_Names;

  // The stored user, or the session's user when none is stored.
  std::string user_no() const;
  void user_no(std::string_view user) { f_user_no = std::string(user); }
  // The stored company, or the session's company when none is stored.
  std::string comp_id() const;
  void comp_id(std::string_view comp) { f_comp_id = std::string(comp); }

  // Adds the upper-cased id to Param_Names unless present; its index.
  int Add_Param_Id(std::string_view id);
  // Add_Param_Id, plus an empty record for the id when the list has none.
  int Add_Param_obj(std::string_view id);

  // The record of that company, user and id, created when missing. The machine's own record keeps
  // its value; otherwise a blank value never overwrites a filled one. The record is marked found.
  O_Param_Data* Set_Param(std::string_view comp, std::string_view user, std::string_view id,
                          std::string_view value);
  // Set_Param and Add_Param_Id; the id's index in Param_Names.
  int Add_Param(std::string_view comp, std::string_view user, std::string_view id, std::string_view value);
  // Add_Param with the data kind; the record.
  O_Param_Data* Add_Param_kind(std::string_view comp, std::string_view user, std::string_view id,
                               std::string_view value, t_data_kind kind);

  // The first record, in list order, with the id whose company is the given one (or empty or "NO")
  // and whose user is the machine, the given user, empty or "NO"; nullptr when none.
  O_Param_Data* Find_Param(std::string_view comp, std::string_view user, std::string_view id) const;
  O_Param_Data* Get_Param_by_id(std::string_view id) const;
  bool Get_Param_Value(std::string_view comp, std::string_view user, std::string_view id,
                       std::string& value) const;
  // The record that applies to the list's session: session company and user, then the machine,
  // then all companies, company "000", the company's general row and the general row of all.
  O_Param_Data* Get_Param_Data(std::string_view id) const;
  // Among the records of the id in the session's company (or all companies): the last machine
  // record, else the last user record, else the last general record; nullptr when none.
  O_Param_Data* Get_Param_by_user(std::string_view id) const;

  // Typed reads through Get_Param_Data. A missing parameter reads as empty, 0 or "0".
  void Param_Value(std::string_view id, T_Logic& found, std::string& value) const;
  long double Param_AsNum(std::string_view id, T_Logic& found) const;
  long long Param_AsInt(std::string_view id, T_Logic& found) const;
  std::string Param_AsDate(std::string_view id, T_Logic& found) const;
  T_Logic Param_AsLogic(std::string_view id, T_Logic& found) const;

  // When the parameter is found its converted value goes into the variable; "1" then, else "0" and
  // the variable is left alone.
  T_Logic Assign_Param_AsText(std::string_view id, std::string& variable) const;
  T_Logic Assign_Param_AsNum(std::string_view id, long double& variable) const;
  T_Logic Assign_Param_AsInt(std::string_view id, long long& variable) const;
  T_Logic Assign_Param_AsDate(std::string_view id, std::string& variable) const;
  T_Logic Assign_Param_AsLogic(std::string_view id, T_Logic& variable) const;

  // Frees every record of the id; 0.
  T_Result delete_param(std::string_view id);
  // Keeps one record per id of Param_Names in the session's company scope: from the machine's
  // records if any, else the user's, else the general ones, the first with a value (or the first of
  // that group). Records of other companies stay.
  void remove_dupliaction();
  // The distinct upper-cased ids of the records, then those of Param_Names not yet listed.
  void get_params_as_stringlist(T_Strings& list) const;

  void Clear() { clear_data(); }
  void Clear_Params_id() { Param_Names.clear(); }

 private:
  bool In_Session_Company(const O_Param_Data& record) const;

  std::string f_user_no;
  std::string f_comp_id;
};

// The process-wide list for the current session id, created on first use.
O_Param_Data_List& Param_Data_List();
// Frees it (the end of the process; a later use creates a new one).
void Free_Param_Data_List();

// ---------------------------------------------------------------------------------------------
// Reading the table

// Reads the rows of the ids into the table, with the company condition (the session's company or
// "NO") and, when not blank, the extra condition (a code-written fragment in the program's SQL
// conventions). Up to three parts are read: the machine's rows (when that switch is on and the
// machine name is not "NO"), the user's rows, and the general rows USER_NO = "NO" (when that switch
// is on and the user is not "NO"). With one part the table holds its rows (PARAM_ID, PARAM_VAL,
// COMP_NO, USER_NO, USER_ORDER); with more the rows are merged to one per id, PARAM_VAL being the
// machine's value, else the user's, else the general one, each taken only while the value so far
// is an empty value; PARAM_TYPE says whose value it is ("MACHINE", "USER", "NO"), and an id without
// any value has no row. A long value is read from S_PARAM. -1 without reading when there is no id;
// else the query's result, the table then empty on failure.
T_Result Query_Param_Rows(std::string_view session_id, std::string_view machine_name, std::string_view user,
                          std::string_view extra_condition, bool machine_part, bool user_part,
                          bool general_part, const T_Strings& ids, O_Data_Table& table);

// The value that applies to the user (no user: the session-level rows, USER_NO empty, then "NO");
// empty when none.
std::string Get_Param_Value(std::string_view session_id, std::string_view user, std::string_view id);
std::string Get_Param_Text(std::string_view session_id, std::string_view user, std::string_view id);
std::string Get_Session_Param_Text(std::string_view session_id, std::string_view id);
long long Get_User_Param_Int(std::string_view session_id, std::string_view user, std::string_view id);
long long Get_Param_AsInt(std::string_view session_id, std::string_view id);
T_Logic Get_Param_Logic(std::string_view session_id, std::string_view user, std::string_view id);
bool Get_Param_Boolean(std::string_view session_id, std::string_view id);
// The session-level value, also put into the session's parameter list.
std::string Get_Session_Param_Value(std::string_view session_id, std::string_view id);
T_Logic Get_Session_Param_Logic(std::string_view session_id, std::string_view id);

// The values of the ids kept as one set at one level, by upper-cased id: the user's own rows when his
// value of server_id is filled, else the rows of every user (USER_NO "NO"); within the level the
// session company's row wins over the row of all companies, and machine rows play no part. A sender's
// settings are read so: never one level's credentials with another level's server. 0 or the query's
// error.
T_Result Read_Param_Set(std::string_view session_id, std::string_view user, std::string_view server_id,
                        const T_Strings& ids, std::map<std::string, std::string>& values);

// Fills every name of the list from the table for this machine (Get_Computer_Name) and the
// session's user, machine over user over all users; 0 or the query's error.
T_Result Load_Param_List(std::string_view session_id, o_param_list& list);
// Replaces the list's records with the rows of its ids for the user (found "1", each id added).
T_Result Load_Param_Data_List(std::string_view session_id, std::string_view user, O_Param_Data_List& list);
// Installs Load_Param_List as the sessions' loader of their system parameters.
void Install_Session_Param_Loader();

// ---------------------------------------------------------------------------------------------
// Writing the table

// Writes every record with an id (COMP_NO, USER_NO, PARAM_ID as the key; the value, or the marker
// and the long value for dkparam and for any value longer than PARAM_VAL's 250 characters; MODULE_ID) in one
// unit of work for the list's session, after dropping the list's ids from the process-wide list. The first
// failing write ends the unit, which rolls back, and is answered; 0 when every record was written or there
// was none.
T_Result Save_Param_List(std::string_view module_id, O_Param_Data_List& list);
T_Result Save_Param_Value(std::string_view session_id, std::string_view module_id, std::string_view comp,
                          std::string_view user, std::string_view id, std::string_view value);
T_Result Put_Param_Value(std::string_view session_id, std::string_view module_id, std::string_view comp,
                         std::string_view user, std::string_view id, std::string_view value);
// Asked before a row is written that is not the session's own user's (USER_NO "NO" or blank: every
// user's; another user's or a machine's), with the row's USER_NO and PARAM_ID: a non-zero answer
// refuses the whole save with that code and writes nothing. The layer that knows the users installs
// its rights check here (none by default); empty removes it. Secret ids (Is_Secret_Param) are written
// sealed on every road, whatever the caller gave.
using T_Param_Write_Check =
    std::function<T_Result(std::string_view session_id, std::string_view user_no, std::string_view param_id)>;
void Set_Param_Write_Check(T_Param_Write_Check check);
// For the session's company and user "NO".
T_Result Save_Comp_Param_Value(std::string_view session_id, std::string_view module_id, std::string_view id,
                               std::string_view value);

// ---------------------------------------------------------------------------------------------
// Password age

std::string Get_Password_Date(std::string_view session_id, std::string_view user);
T_Result Save_Password_Date(std::string_view session_id, std::string_view user, std::string_view date);
// Nothing when the lifetime is 0 or less. Otherwise today's date is stored when no date is stored
// yet or the new password differs from the old one (the old one may be given typed or as its hash).
T_Result Renew_Password_Date(std::string_view session_id, std::string_view user,
                             std::string_view old_password, std::string_view new_password,
                             long long lifetime_days);
// 0, or PASSWORD_EXPIRED when the stored date plus S_PASSWORD_DAYS lies before today (the last
// day itself still passes). The stored date goes into date; with no date stored and record_missing
// "1", today's date is stored and answered. A lifetime of 0 or less never expires.
T_Result Check_Password_Expiry(std::string_view session_id, std::string_view user, T_Logic record_missing,
                               std::string& date);

// ---------------------------------------------------------------------------------------------
// Password history (salted hashes)

// The user's kept hashes, oldest first (the list is replaced).
T_Result Load_Old_Passwords(std::string_view session_id, std::string_view user, int count, T_Strings& list);
T_Result Delete_Old_Passwords(std::string_view session_id, std::string_view user);
// Replaces the user's history by the first count entries of the list, trimmed, blanks dropped, in
// one unit of work. An entry that is not yet a hash is hashed before it is stored.
T_Result Save_Old_Passwords(std::string_view session_id, std::string_view user, int count,
                            const T_Strings& list);
// Appends the new password's hash, dropping the oldest once count are kept; nothing for count 0.
T_Result Add_Old_Password(std::string_view session_id, std::string_view user, int count,
                          std::string_view new_password);
// -1074 when the typed password matches one of the user's kept hashes, else 0.
T_Result Check_Old_Passwords(std::string_view session_id, std::string_view user, int count,
                             std::string_view typed_password);

}  // namespace zyl
