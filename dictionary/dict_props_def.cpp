/*
 * Reads a dictionary entry's editable properties into a plain definition, and writes a changed
 * definition back to the entry in memory, its definition row and its module rows. A save checks
 * the right, snapshots the entry, applies the definition in memory and builds the rows from the
 * changed entry, so a refused write or commit has to put the snapshot back. Module lists are
 * reloaded and table columns added only after the commit, so a failure there is reported while the
 * properties stay saved.
 */
#include "dictionary/dict_props_def.h"

#include <algorithm>

#include "database/fields.h"
#include "database/query.h"
#include "database/records.h"
#include "database/sessions.h"
#include "database/sql_text.h"
#include "database/table_registry.h"
#include "database/table_schema_ops.h"
#include "dictionary/admin_rights.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_rows.h"
#include "dictionary/module_config.h"
#include "foundation/basic_session.h"
#include "foundation/sys_params.h"

namespace zyl {

namespace {

constexpr std::string_view kDictModuleTbl = "S_DICT_MODULE_TBL";

// What a save changes in the entry, kept so that a refused write can put it back.
struct T_Props_Snapshot {
  O_Text Caption;
  T_Logic Force_Text, Use_System_Prefix, Has_Alternate, Save_Dict_Trans, Use_For_Distribute, Distr_Is_forced,
      Distr_Is_column;
  T_dict_user_prefix_type user_prefix;
  // Data_Sec_Type keeps the entry's User_Secured_Access_Type, under the name the definition uses.
  std::int32_t user_prefix_width, Data_Sec_Type;

  // Must be built before Apply runs. A property added to Apply has to be copied here and put back
  // in Restore too, or a refused save would leave that one changed in memory.
  explicit T_Props_Snapshot(const O_Dict& d)
      : Force_Text(d.Force_Text),
        Use_System_Prefix(d.Use_System_Prefix),
        Has_Alternate(d.Has_Alternate),
        Save_Dict_Trans(d.Save_Dict_Trans),
        Use_For_Distribute(d.Use_For_Distribute),
        Distr_Is_forced(d.Distr_Is_forced),
        Distr_Is_column(d.Distr_Is_column),
        user_prefix(d.user_prefix),
        user_prefix_width(d.user_prefix_width),
        Data_Sec_Type(d.User_Secured_Access_Type) {
    Caption.Assign(d.Caption);
  }

  void Restore(O_Dict& d) const {
    d.Caption.Assign(Caption);
    d.Force_Text = Force_Text;
    d.Use_System_Prefix = Use_System_Prefix;
    d.Has_Alternate = Has_Alternate;
    d.Save_Dict_Trans = Save_Dict_Trans;
    d.Use_For_Distribute = Use_For_Distribute;
    d.Distr_Is_forced = Distr_Is_forced;
    d.Distr_Is_column = Distr_Is_column;
    d.user_prefix = user_prefix;
    d.user_prefix_width = user_prefix_width;
    d.User_Secured_Access_Type = Data_Sec_Type;
  }
};

// Folds whatever is not LOGIC_TRUE into LOGIC_FALSE, so an unset or odd value cannot travel
// between form and entry.
T_Logic Flag(T_Logic value) { return value == LOGIC_TRUE ? LOGIC_TRUE : LOGIC_FALSE; }

// Changes the entry in memory only and corrects values instead of refusing them. def.Modules is
// left to Save_Dict_Props, which turns it into rows.
void Apply(O_Dict& dict, const T_Dict_Props_Def& def) {
  dict.Caption.Assign(Trim_Text(def.ACaption), Trim_Text(def.LCaption));
  dict.Force_Text = Flag(def.Force_Text);
  // The site prefix goes before a single-level code only, and only where sites are numbered.
  const bool one_level = dict.Format.Max_levels() <= 1 && dict.Format_Type != T_Format_Type::ftSegmented;
  // A request for the site prefix on a two-level format, for example, ends as LOGIC_FALSE without
  // an error.
  dict.Use_System_Prefix =
      def.Use_System_Prefix == LOGIC_TRUE && one_level && Main_Sys_Params().Use_Site_ID() == LOGIC_TRUE ? LOGIC_TRUE
                                                                                                         : LOGIC_FALSE;
  const bool user = def.Use_User_Prefix == LOGIC_TRUE;
  dict.user_prefix = user ? T_dict_user_prefix_type::dupUser : T_dict_user_prefix_type::dupNone;
  // A width of -3 becomes 0, and a width of 4 sent with the user prefix off becomes 0 as well.
  dict.user_prefix_width = user ? std::max(0, def.User_Width) : 0;
  dict.Has_Alternate = Flag(def.Has_Alternate);
  dict.Save_Dict_Trans = Flag(def.Save_Dict_Trans);
  dict.User_Secured_Access_Type = def.Data_Sec_Type == 1 ? 1 : 0;
  // Eligibility rests on the entry's data type and table, which Apply does not touch, so the
  // caller's flag alone cannot turn distribution on.
  const bool distribute = def.Use_For_Distribute == LOGIC_TRUE && Dict_Can_Distribute(dict);
  dict.Use_For_Distribute = distribute ? LOGIC_TRUE : LOGIC_FALSE;
  dict.Distr_Is_forced = Flag(def.Distr_Is_Forced);
  dict.Distr_Is_column = Flag(def.Distr_Is_Column);
}

// The entry's module rows replaced by one row per module, inside the caller's unit of work.
T_Result Write_Module_Rows(std::string_view session_id, const O_Dict& dict, const T_Strings& modules) {
  const std::string comp = get_session_comp_id(session_id);
  O_Flds key;
  key.Add_Text_Fld("COMP_ID", comp);
  key.Add_Text_Fld("DICT_ID", dict.Id());
  // The key names no module, so this clears the rows of all the entry's modules. DATA_NOT_EXIST
  // only means there were none yet; any other code stops before a row is added.
  if (const T_Result r = Delete_Rec(session_id, kDictModuleTbl, &key); r != 0 && r != DATA_NOT_EXIST) return r;
  // The owner handed to Add_Rec is the entry's own module, not the module the row is about; that
  // one goes into DICT_MODULE_ID.
  const std::string owner = Trim_Text(dict.Module_Id).empty() ? std::string("00") : dict.Module_Id;
  for (const std::string& id : modules) {
    O_Flds row;
    row.Add_Text_Fld("COMP_ID", comp);
    row.Add_Text_Fld("DICT_ID", dict.Id());
    row.Add_Text_Fld("DICT_MODULE_ID", id);
    row.Add_Text_Fld("DD_ON", "1");
    // The first failure ends the loop, and its code makes the caller roll back the delete and the
    // rows added so far.
    if (const T_Result r = Add_Rec(session_id, owner, kDictModuleTbl, row); r != 0) return r;
  }
  return 0;
}

}  // namespace

bool Dict_Can_Distribute(const O_Dict& dict) {
  return dict.Data_Type() == T_Data_Type::IS_TEXT && dict.Table_Info() != nullptr;
}

T_Strings Read_Dict_Modules(std::string_view session_id, std::string_view dict_id) {
  T_Strings modules;
  const T_Result exists = Table_Exist_By_Name(session_id, kDictModuleTbl);
  if (exists != 0) return modules;
  O_Query query;
  query.Name = "Read_Dict_Modules";
  query.SQL = {"SELECT A.DICT_MODULE_ID,A.DD_ON", "From &" + std::string(kDictModuleTbl) + " A",
               "Where A.COMP_ID = " + Sql_Literal(get_session_comp_id(session_id)),
               "And A.DICT_ID = " + Sql_Literal(Upper_Text(Trim_Text(dict_id))), "Order By A.DICT_MODULE_ID"};
  if (query.Open_Query(session_id) != 0) return modules;
  for (; !query.Eof(); query.Next()) {
    if (query.AsText_trim("DD_ON") == "0") continue;
    const std::string id = Upper_Text(query.AsText_trim("DICT_MODULE_ID"));
    // Ids are compared after trimming and upper-casing, so rows "gl" and "GL" give a single "GL".
    if (!id.empty() && Index_Of_Text(id, modules) < 0) modules.push_back(id);
  }
  query.Close();
  return modules;
}

T_Dict_Props_Def Read_Dict_Props(std::string_view session_id, const O_Dict& dict) {
  T_Dict_Props_Def def;
  def.ACaption = dict.Caption.AText();
  def.LCaption = dict.Caption.LText();
  def.Force_Text = Flag(dict.Force_Text);
  def.Use_System_Prefix = Flag(dict.Use_System_Prefix);
  const bool user = dict.user_prefix == T_dict_user_prefix_type::dupUser;
  def.Use_User_Prefix = user ? LOGIC_TRUE : LOGIC_FALSE;
  // A width left behind on an entry without a user prefix is shown as 0, which is also what Apply
  // would store.
  def.User_Width = user ? dict.user_prefix_width : 0;
  def.Has_Alternate = Flag(dict.Has_Alternate);
  def.Save_Dict_Trans = Flag(dict.Save_Dict_Trans);
  def.Data_Sec_Type = dict.User_Secured_Access_Type == 1 ? 1 : 0;
  def.Use_For_Distribute = Dict_Can_Distribute(dict) ? Flag(dict.Use_For_Distribute) : LOGIC_FALSE;
  def.Distr_Is_Forced = Flag(dict.Distr_Is_forced);
  def.Distr_Is_Column = Flag(dict.Distr_Is_column);
  def.Modules = Read_Dict_Modules(session_id, dict.Id());
  return def;
}

T_Result Save_Dict_Props(std::string_view session_id, O_Dict& dict, const T_Dict_Props_Def& def) {
  if (const T_Result refused = check_admin_right(session_id); refused != 0) return refused;
  // Taken before the rows are replaced: a module dropped by this save still needs its distribution
  // list reloaded at the end.
  const T_Strings modules_before = Read_Dict_Modules(session_id, dict.Id());
  // Must be read before Apply overwrites the flag, because the alternate column is added only when
  // it goes from off to on.
  const bool had_alternate = dict.Has_Alternate == LOGIC_TRUE;

  const T_Props_Snapshot before(dict);
  T_Session_Transaction work(session_id);
  // The entry is still untouched here, so there is nothing to restore.
  if (!work.started()) return work.start_result();
  Apply(dict, def);
  T_Strings modules;
  // Tests the flag as Apply left it, not the caller's. When distribution is off the list stays
  // empty and Write_Module_Rows only deletes.
  if (dict.Use_For_Distribute == LOGIC_TRUE)
    for (const std::string& m : def.Modules)
      if (const std::string id = Upper_Text(Trim_Text(m)); !id.empty() && Index_Of_Text(id, modules) < 0)
        modules.push_back(id);
  // The definition row goes under the module of the entry's table ("00" without one).
  const std::string module_id = dict.Table_Info() != nullptr && !dict.Table_Info()->Module_Id().empty()
                                    ? dict.Table_Info()->Module_Id()
                                    : std::string("00");
  T_Result r = save_dict_def(session_id, module_id, dict);
  if (r == 0) r = Write_Module_Rows(session_id, dict, modules);
  if (r != 0) {
    work.Rollback(r);
    // The rollback covers the database rows; the entry in memory is outside it and needs its own
    // restore.
    before.Restore(dict);
    return r;
  }
  if (const int ended = work.Commit(); ended != 0) {
    before.Restore(dict);
    return ended;
  }

  // Columns are made outside the unit of work: some engines commit what runs before a change of a
  // table's shape. The modules' lists are read again first, so their tables take the entry now.
  T_Result columns = load_dict_module_map(session_id);
  // With GL and AP before and AP and AR now, the lists of GL, AP and AR are reloaded, but only AP
  // and AR get columns.
  T_Strings concerned = modules_before;
  for (const std::string& m : modules)
    if (Index_Of_Text(m, concerned) < 0) concerned.push_back(m);
  for (const std::string& m : concerned) {
    load_distr_dicts(session_id, m);
    if (Index_Of_Text(m, modules) >= 0)
      if (const T_Result added = add_module_distr_columns(session_id, m); added != 0 && columns == 0) columns = added;
  }
  if (!had_alternate && dict.Has_Alternate == LOGIC_TRUE && dict.Table_Info() != nullptr)
    if (const T_Result added = Add_Table_Column_Info(session_id, dict.Table_Info(), Alternate_Column,
                                                     Alternate_Column_Width, T_Data_Type::IS_TEXT);
        added != 0 && columns == 0)
      columns = added;
  // Holds the first failing code of the map reload or the column steps; a failure does not stop
  // the later steps. The entry is not restored, since its rows are already committed.
  return columns;
}

}  // namespace zyl
