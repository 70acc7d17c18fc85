#pragma once

// The dictionary entry O_Dict: the definition of one kind of code the system keeps (accounts ACC,
// cost centres CC, journal vouchers JVR ...). It says how a code is written (its format), what it is
// called in both languages, which table keeps the codes and which columns are the key and the name,
// which forms define and search it, how new codes are numbered, and which events validate, filter and
// adjust its values. Controls, grid columns, report criteria and business-object properties bind to
// an entry by its id and ask it for all of this.
//
// An entry is filled from up to three sources, merged by the dictionary lists' loading road: a
// module definition (built in code at start-up from a T_Dict_Def, below), the system definition row
// and the company's definition row (dictionary/dict_rows.h), and its master entry. The four copy
// operations differ in exactly what they take; the loading road relies on those differences (a
// module definition never overwrites texts a company row set; a master lends only its table and
// columns).
//
// Invariants: Id and raw_Id are upper case; Auto_Number is "1" exactly when Auto_Type is not
// atNoAuto; the entry owns its format, texts, values, permission record, lists and field
// descriptions, never its table descriptor or its prefix entry.
//
// Every entry enters the process-wide entry list when it is made and leaves it when it is freed;
// Free_All_Dicts frees the entries still listed at shut-down, so entries need no other owner. An
// entry that is freed also unbinds itself from every entry that took it as prefix entry, so no
// prefix format is left pointing at freed memory.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "database/fields.h"
#include "dictionary/dict_fields.h"
#include "foundation/code_format.h"
#include "foundation/enums.h"
#include "foundation/lang_records.h"
#include "foundation/obj_list.h"
#include "foundation/param_list.h"
#include "foundation/text.h"
#include "foundation/values.h"

namespace zyl {

class O_Table_Info;
class O_Dict;

enum class T_dict_assign_status { dsnone, dsassign, dsmoduleassign, dsdisk };
using T_dict_assign_status_set = Enum_Set<T_dict_assign_status>;
enum class T_dict_user_prefix_type { dupNone, dupUser };

// The validation hooks receive the entry, the value, and a flag preset to "1"; "0" refuses.
using T_Dict_Validate_Event = std::function<void(O_Dict& dict, const O_Value& value, T_Logic& valid)>;
// Adds leading key fields with values to a filter record.
using T_Dict_Filter_Flds_Event = std::function<void(O_Flds& record)>;

// ---------------------------------------------------------------------------------------------
// Permission records

// Twenty character slots (numbered 1 to 20), each "0" when not granted, then a company and a user.
// Only slot 20 means something inside the dictionary: "H" hides, "R" shows read-only the controls of
// an entry without a control mode of its own.
class O_Access_Perm : public O_Plain_Object {
 public:
  static constexpr int SLOTS = 20;

  O_Access_Perm() { Init_Perm(); }
  void Init_Perm() { f_slots.fill('0'); }
  // Copies the twenty slots.
  void Assign(const O_Access_Perm& other) { f_slots = other.f_slots; }
  // "0" for a slot outside 1..20; writes there change nothing.
  char Get_Perm_Item(int slot) const;
  void Set_Perm_Item(int slot, char value);
  // The characters of the slots that are not "0", in slot order.
  std::string PermAsText() const;
  // Stores each known letter in its slot (A 1, U 2, D 3, C 4, P 5, Z 7, E/H/R 20); other characters
  // are ignored and slots whose letter is absent keep their value.
  void PermAsText(std::string_view text);

  std::string Comp_Id;
  std::string User_Id;

 private:
  std::array<char, SLOTS> f_slots{};
};

// A permission row of a dictionary.
class O_Dict_Perm : public O_Plain_Object {
 public:
  O_Access_Perm Perm;
  std::string Dict_Id;
};

// ---------------------------------------------------------------------------------------------
// The entry

class O_Dict : public O_Plain_Object {
 public:
  O_Dict();
  explicit O_Dict(std::string_view id);
  ~O_Dict() override;
  O_Dict(const O_Dict&) = delete;
  O_Dict& operator=(const O_Dict&) = delete;

  // --- identity
  const std::string& Id() const { return f_id; }
  // raw_Id := the upper-cased value; Id := that with every character other than a letter, digit, "_"
  // or a code above 128 replaced by "_".
  void Id(std::string_view id);
  const std::string& raw_Id() const { return f_raw_id; }
  // "1" when Id begins with "DICT_".
  T_Logic Is_Dict_User_Defined() const;

  std::string Module_Id;       // "00": shared by all modules
  std::string Comp_Id = "NO";  // "NO": all companies
  std::string session_id;

  // --- texts
  O_Text Obj_Name;
  O_Text Caption;
  // Reading first copies each non-empty text of Caption (Obj_Name) into the list under ARABIC and
  // LATIN; writing copies the list and then takes the list's non-empty ARABIC and LATIN texts into
  // Caption (Obj_Name).
  o_language_text_list& lang_captions();
  void lang_captions(const o_language_text_list& list);
  o_language_text_list& lang_obj_names();
  void lang_obj_names(const o_language_text_list& list);
  o_list_language_text_list& lang_flds_list() { return f_lang_flds_list; }
  void lang_flds_list(const o_list_language_text_list& list) { f_lang_flds_list.assign_from(list); }
  std::string Caption_Id;
  std::string Caption_Obj_Id;
  // With the session's Use_Caption_Text not "0": the caption (object name) texts are looked up under
  // Caption_Id (Caption_Obj_Id), the current texts as defaults.
  void Set_Dict_Captions();

  // --- kind, format and numbering
  O_Access_Perm Dict_Perm;
  T_Dict_Status Status = T_Dict_Status::dtBasic;
  t_dict_approve_type approve_type = t_dict_approve_type::datNone;
  O_Format Format;
  T_Format_Type Format_Type = T_Format_Type::ftNone;
  T_Auto_Number_Type Auto_Type = T_Auto_Number_Type::atNoAuto;
  T_Logic Auto_Number() const { return Is_Auto_Number_Logic(Auto_Type); }
  std::string Start_Number;
  T_Logic prefix_for_auto_num = '1';
  T_Logic Check_Length = '1';
  T_dict_user_prefix_type user_prefix = T_dict_user_prefix_type::dupNone;
  std::int32_t user_prefix_width = 4;
  T_Logic Use_System_Prefix = '0';
  std::string System_Prefix;
  int max_levels() const { return Format.Max_levels(); }
  // The format's segments take the segment.
  void Add_Segment(std::unique_ptr<O_Segment> segment);
  bool segments_is_loaded = false;

  // The value type, held by Init_Value; writing also sets the format's.
  T_Data_Type Data_Type() const { return Init_Value.Data_Type(); }
  void Data_Type(T_Data_Type type);
  bool dont_adjust_text() const { return Format.dont_adjust_text; }
  void dont_adjust_text(bool value) { Format.dont_adjust_text = value; }

  // --- columns of the entry's table
  std::string Name_AFld_Name;
  std::string Name_LFld_Name;
  // Key column names, master keys first, the code column last.
  T_Strings AFld_Name_List;
  T_Strings LFld_Name_List;
  // The non-empty names joined with ";"; writing replaces the list by the parts of the text.
  std::string Fld_Names_Arab() const;
  void Fld_Names_Arab(std::string_view names);
  std::string Fld_Names_Latin() const;
  void Fld_Names_Latin(std::string_view names);
  // The code column: the last name of the list; empty for an empty list.
  std::string AFld_Name() const;
  std::string LFld_Name() const;
  // "DA_" + Id: the entry's column in tables with distribution or related-dictionary columns.
  std::string ADD_Fld_name() const { return "DA_" + f_id; }
  std::string Distr_Fld_name() const { return "DA_" + f_id; }
  // The stored name, else Distr_Fld_name for a distribution entry, else AFld_Name.
  std::string Trans_Fld_Name() const;
  void Trans_Fld_Name(std::string_view name) { f_trans_fld_name = std::string(name); }
  const std::string& Stored_Trans_Fld_Name() const { return f_trans_fld_name; }
  std::string email_Fld_Name;
  std::string mobile_Fld_Name;
  std::string Date_Fld_Name;
  std::string Detailed_Fld_Name;
  std::string Level_Fld_name;

  // --- forms and controls
  std::string Search_id;
  std::string Form_id;
  std::string Class_id;
  // Lines "module,form id" choosing the definition (search) form per module; IS_LIST entries keep
  // their list items in Modules_Forms instead.
  T_Strings Modules_Forms;
  T_Strings Modules_Search_Forms;
  std::string Module_Form_Id(std::string_view module_id) const;
  std::string Module_Search_Form_Id(std::string_view module_id) const;
  // The stored mode unless it is CONTROL_IS_UNKNOWN; else from slot 20 of Dict_Perm.
  T_Control_Mode Ctrl_Mode() const;
  void Ctrl_Mode(T_Control_Mode mode) { f_ctrl_mode = mode; }
  T_Control_Mode Stored_Ctrl_Mode() const { return f_ctrl_mode; }
  T_Control_Type Ctrl_Type = T_Control_Type::IS_NONE;
  T_Logic Must_Has_Father = '0';
  T_Logic Dict_Visible = '0';
  T_Logic Summery_Accept_Trans = '0';
  std::int32_t Max_Width() const { return f_max_width; }
  void Max_Width(std::int32_t width) { f_max_width = width; }

  // --- the table of codes
  // Reading fills an empty stored name from the bound descriptor first.
  std::string master_Table_Info_Name() const;
  void master_Table_Info_Name(std::string_view name) { f_master_table_info_name = std::string(name); }
  O_Table_Info* Table_Info() const { return f_table_info; }
  O_Table_Info* Master_Table_Info() const { return f_table_info; }
  // Binds the descriptor (not owned) and takes its name.
  void Master_Table_Info(O_Table_Info* table);
  // The stored id, else the bound descriptor's table id.
  std::string Master_Table_Id() const;
  void Master_Table_Id(std::string_view id) { f_master_table_id = std::string(id); }
  const std::string& Stored_Master_Table_Id() const { return f_master_table_id; }
  // The bound descriptor's role, else the stored one.
  T_DB_TYPE DB_Type() const;
  void DB_Type(T_DB_TYPE type) { f_db_type = type; }
  std::string Master_Dict_Id;
  std::string Owner_Dict_Id;

  // --- values
  // The value type and, as its text, the master key values joined with ";".
  O_Value Init_Value{T_Data_Type::IS_TEXT};
  O_Value Dict_Default_Value{T_Data_Type::IS_TEXT};
  T_Logic Force_Default = '0';
  T_Logic Force_Text = '0';
  T_Logic Has_Alternate = '0';
  T_Logic Has_Default_Value();

  // --- events
  T_Dict_Validate_Event Validate;
  T_Dict_Validate_Event PreValidate;
  T_Search_Filter_Event Search_Filter_Event;
  T_Adjust_Text_Event Adjust_Text_Event;
  T_Dict_Filter_Flds_Event Filter_Flds_Event;
  T_Logic DoValidate(const O_Value& value);
  T_Logic DoPreValidate(const O_Value& value);
  // "1" when the search filter event ran; "0" leaves the filter alone.
  T_Logic DoSearch_Filter(std::string_view table_alias, std::string& filter);
  // "1" when the adjust event adjusted the text; "0" after the standard adjustment or none.
  T_Logic DoAdjust_Text(std::string& text);
  std::string Adjust_Code_Text(std::string_view text) const;

  // --- distribution and relations
  T_Logic Use_For_Distribute = '0';
  T_Logic Distr_Is_forced = '0';
  T_Logic Distr_Is_column = '0';
  T_Logic is_distr = '0';
  T_Logic Save_Dict_Trans = '0';
  bool has_base_relation = false;
  bool has_detail_relation = false;
  T_Strings detail_relation_base_list;
  std::string navigation_filter;

  // --- prefix entry
  std::string Prefix_Dict_Id;
  O_Dict* Prefix_Dict() const { return f_prefix_dict; }
  // Binds the entry (not owned); its format becomes this format's prefix format.
  void Prefix_Dict(O_Dict* dict);

  // --- key fields and filters
  // A new record: the master key fields with the values of Init_Value (only when it holds exactly one
  // value fewer than there are key names), then the code column with the given value; COMP_ID first
  // for a user-defined entry. Empty when there are no key names.
  std::unique_ptr<O_Flds> Key_Flds(std::string_view last_value) const;
  // Key_Flds with an empty code, passed through Filter_Flds_Event.
  std::unique_ptr<O_Flds> Added_Flds() const;
  void Add_Added_Flds(O_Flds& record) const;
  std::string Get_dict_Prefix_Filter(std::string_view alias) const;
  std::string get_dict_user_prefix() const;
  // The condition that selects the entry's codes: the non-empty master key values, the system prefix
  // (unless disabled) and Extra_Filter, in parentheses; empty when there is nothing to filter.
  // Values are written as literals the query binds, so no value can change the statement.
  std::string Dict_Filter(std::string_view alias, T_Logic disable_prefix) const;
  // Dict_Filter, then a condition on every key field, the code column with the given value included.
  std::string Dict_Valid_Filter(std::string_view last_value, std::string_view alias,
                                T_Logic disable_prefix) const;

  // The SQL condition added to Dict_Filter. It is a fragment written in program code (module
  // definitions, business classes); it is never read from definition rows and never built from what
  // a user typed.
  const std::string& Extra_Filter() const { return f_extra_filter; }
  void Extra_Filter(std::string_view condition) { f_extra_filter = std::string(condition); }
  // The road for a change made at run time on behalf of the session's user: only an administrator
  // may set the condition; anyone else gets -1088 (no permission) and the entry keeps its own.
  T_Result Set_Extra_Filter_As_User(std::string_view session_id, std::string_view condition);

  // --- record security (codes secured for the session's user)
  std::int32_t User_Secured_Access_Type = 0;  // 0 lists denied codes, 1 allowed codes
  void clear_user_secured_codes() { f_secured_codes.clear(); }
  void add_user_secured_code(std::string_view code);
  // "1" when the code is secured by the list: type 0 when it or an ancestor is listed, type 1 when
  // neither is; "0" for any other type. Ancestors count only in formats of at least two levels.
  T_Logic Code_Is_Secured(std::string_view code) const;
  const T_Strings& user_secured_codes() const { return f_secured_codes; }

  // --- field descriptions of the entry's grids
  O_Dict_Fields_List Dict_Fields_List;

  // --- copies
  void Assign(const O_Dict& other);
  void Assign_From_Module_Dict(const O_Dict& other);
  void Assign_From_main_Dict(const O_Dict& master);
  void Assign_From_Comp_Dict(const O_Dict& other);
  void Assign_extra_data_from(const O_Dict& other);

  T_dict_assign_status_set dict_assign_status;
  void add_load_from_disk_status() { dict_assign_status.include(T_dict_assign_status::dsdisk); }
  void add_assign_status() { dict_assign_status.include(T_dict_assign_status::dsassign); }
  void add_assign_from_module_status() { dict_assign_status.include(T_dict_assign_status::dsmoduleassign); }
  T_Logic is_load_from_disk() const;
  T_Logic is_assigned() const;
  T_Logic is_module_assigned() const;

  // --- definition rows (dictionary/dict_rows.cpp)
  // The reader the loading road uses for S_SYS_DICT_TBL and S_DICT_TBL rows.
  void copy_disk_flds2dict(const O_Flds& row);
  // The client-form reader, and that plus the client columns and the language lists.
  void copy_flds2dict(const O_Flds& row);
  void copy_flds2client_dict(const O_Flds& row);
  // New records: the S_DICT_TBL form, the S_SYS_DICT_TBL form and the client form.
  std::unique_ptr<O_Flds> copy_dict2disk_Flds() const;
  std::unique_ptr<O_Flds> copy_dict2sys_disk_Flds() const;
  std::unique_ptr<O_Flds> copy_dict2Flds() const;
  void copy_dict2common_Flds(O_Flds& record) const;
  // General properties (S_PARAM lines; SHOW_MASK, their older form).
  bool params2Gen_Prop(const T_Strings& lines);
  bool params_text2Gen_Prop(std::string_view text);
  void Text2Gen_Prop(std::string_view text);
  o_param_list Gen_Prop2params() const;
  std::string Gen_Prop2param_text() const;
  std::string Gen_Prop2Text() const { return Gen_Prop2param_text(); }

 private:
  void Unbind_Prefix_Users();

  std::string f_id;
  std::string f_raw_id;
  T_Control_Mode f_ctrl_mode = T_Control_Mode::CONTROL_IS_UNKNOWN;
  std::int32_t f_max_width = 0;
  mutable std::string f_master_table_info_name;
  O_Table_Info* f_table_info = nullptr;  // not owned
  std::string f_master_table_id;
  T_DB_TYPE f_db_type = T_DB_TYPE::LOC_DB_TYPE;
  std::string f_trans_fld_name;
  std::string f_extra_filter;
  O_Dict* f_prefix_dict = nullptr;  // not owned
  T_Strings f_secured_codes;
  o_language_text_list f_lang_captions{this};
  o_language_text_list f_lang_obj_names{this};
  o_list_language_text_list f_lang_flds_list{this};
};

// "DICT_" + the id.
std::string user_dict_id(std::string_view id);
// The entry's System_Prefix when Use_System_Prefix is "1"; empty otherwise and for nil.
std::string Get_dict_System_Prefix(const O_Dict* dict);

// ---------------------------------------------------------------------------------------------
// The process-wide entry list

int All_Dicts_Count();
bool Dict_Is_Alive(const O_Dict* dict);
// Frees every entry still listed (shut-down).
void Free_All_Dicts();
// True once the process-wide list has freed every entry at exit (an exit() from anywhere, as when
// the display goes away, runs the statics' destructors in reverse order of their making, and this
// list is often made after the sessions' holder): a list that owns entries then only lets go of its
// pointers, the entries being freed already.
bool All_Dicts_Freed_At_Exit();

// ---------------------------------------------------------------------------------------------
// Module definitions written in code
//
// A module declares its entries as T_Dict_Def values with designated initialisers, whose order is
// the order in which the entry's stored properties are set (C++ enforces it), and turns them into
// entries with New_Dict. Members left out keep the entry's defaults. For example:
//
//   const T_Dict_Def kCostCentre{
//       .Id = "CC",
//       .Obj_Name = {"مركز التكلفة", "Cost Center"},
//       .Format = {.Length = 10, .Pad_Zero = '1'},
//       .Caption = {"رقم مركز التكلفة", "Cost Center Id"},
//       .Name_AFld_Name = "ANAME",
//       .Name_LFld_Name = "LNAME",
//       .Fld_Names = "CC_ID",
//       .Search_id = "S_GL_CC",
//       .Form_id = "B_GL_CC",
//       .master_Table_Info_Name = "CC_TABLE",
//       .Dict_Visible = '1',
//   };

struct T_Dict_Format_Def {
  std::int32_t Length = 0;  // 0 leaves the format's length; ignored when Levels are given
  std::int32_t Dec = 0;
  T_Logic Pad_Zero = '0';
  std::string Separator{};  // "0" is how definitions write "no separator"
  std::string Prefix{};
  std::string Postfix{};
  std::string Edit_Format{};
  std::vector<std::int32_t> Levels{};  // level widths from level 1
};

struct T_Dict_Text_Def {
  std::string AText{};
  std::string LText{};
};

struct T_Dict_Def {
  std::string Id{};
  std::string Module_Id{};
  T_Dict_Text_Def Obj_Name{};
  std::string Dict_Perm{};  // permission letters (PermAsText)
  T_Dict_Status Status = T_Dict_Status::dtBasic;
  t_dict_approve_type approve_type = t_dict_approve_type::datNone;
  T_Dict_Format_Def Format{};
  T_Dict_Text_Def Caption{};
  std::string Name_AFld_Name{};
  std::string Name_LFld_Name{};
  std::string Fld_Names{};        // key columns joined with ";" (both lists)
  std::string Fld_Names_Latin{};  // only when the Latin list differs
  T_Format_Type Format_Type = T_Format_Type::ftNone;
  std::string Search_id{};
  std::string Form_id{};
  std::string Class_id{};
  T_Control_Mode Ctrl_Mode = T_Control_Mode::CONTROL_IS_UNKNOWN;
  T_Logic Must_Has_Father = '0';
  T_Control_Type Ctrl_Type = T_Control_Type::IS_NONE;
  std::string master_Table_Info_Name{};
  std::string Master_Table_Id{};
  T_DB_TYPE DB_Type = T_DB_TYPE::LOC_DB_TYPE;
  std::string Master_Dict_Id{};
  std::string Owner_Dict_Id{};
  std::int32_t Max_Width = 0;
  T_Logic Dict_Visible = '0';
  T_Auto_Number_Type Auto_Type = T_Auto_Number_Type::atNoAuto;
  std::string Start_Number{};
  T_Data_Type Data_Type = T_Data_Type::IS_TEXT;
  std::string Init_Value{};  // master key values joined with ";"
  T_Logic Summery_Accept_Trans = '0';
  std::string Dict_Default_Value{};
  T_Logic Force_Default = '0';
  T_Logic Force_Text = '0';
  T_Logic Has_Alternate = '0';
  T_Dict_Validate_Event Validate{};
  T_Dict_Validate_Event PreValidate{};
  T_Search_Filter_Event Search_Filter_Event{};
  T_Adjust_Text_Event Adjust_Text_Event{};
  T_Dict_Filter_Flds_Event Filter_Flds_Event{};
  T_Logic Use_For_Distribute = '0';
  T_Logic Distr_Is_forced = '0';
  T_Logic Distr_Is_column = '0';
  std::string Prefix_Dict_Id{};
  T_Logic Check_Length = '1';
  std::string email_Fld_Name{};
  std::string mobile_Fld_Name{};
  std::string Date_Fld_Name{};
  std::string Detailed_Fld_Name{};
  std::string Level_Fld_name{};
  T_Strings Modules_Forms{};
  T_Strings Modules_Search_Forms{};
  std::string Caption_Id{};
  std::string Caption_Obj_Id{};
  T_Logic Save_Dict_Trans = '0';
  std::string Trans_Fld_Name{};
  std::string Extra_Filter{};
  T_dict_user_prefix_type user_prefix = T_dict_user_prefix_type::dupNone;
  std::int32_t user_prefix_width = 4;
  T_Logic prefix_for_auto_num = '1';
  std::string navigation_filter{};
  T_Logic Use_System_Prefix = '0';
  std::string System_Prefix{};
  std::int32_t User_Secured_Access_Type = 0;
};

// Sets the definition's properties on the entry in declaration order. A definition text "0" in a
// text property that a stored definition could not leave empty (the separator) reads as empty.
void Apply_Dict_Def(O_Dict& dict, const T_Dict_Def& def);
// A new entry (company "NO") with the definition applied.
std::unique_ptr<O_Dict> New_Dict(const T_Dict_Def& def);

}  // namespace zyl
