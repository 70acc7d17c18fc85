/*
 * Converts dictionary entries to and from database records and saves their definitions to the
 * company and system tables. The disk and client readers differ in how they treat blank columns,
 * then share one routine for format, numbering, general properties and levels; a third reader
 * takes a shorter record. The writers start from one common set of columns and add those their
 * target needs. General properties travel as named parameters in S_PARAM, with SHOW_MASK as the
 * fallback when S_PARAM holds no text. Both save functions put the module and company into the
 * record themselves, whatever the entry holds.
 */
#include "dictionary/dict_rows.h"

#include <string>

#include "database/records.h"
#include "database/sql_text.h"
#include "foundation/basic_session.h"
#include "foundation/numbers.h"
#include "foundation/param_list.h"
#include "foundation/text.h"

namespace zyl {

namespace {

// Number of DICT_LEVEL and LEVEL column pairs, counted from 1. The reader and the writer both loop
// to it, so it has to match the columns of the tables.
constexpr int DEF_LEVELS = 9;

std::string Col(const O_Flds& row, std::string_view name) {
  return row.AsText(name);
}

bool Blank(const std::string& text) {
  return Is_Empty_Text(text);
}

// Takes number and text fields alike. A missing or blank column gives 0, so a caller that must
// tell missing from zero has to look for the field itself, as copy_short_flds2dict does with
// DICT_STATUS.
std::int32_t Col_Int(const O_Flds& row, std::string_view name) {
  const O_Fld* field = row.Fld_Is_Exist(name);
  if (field == nullptr) return 0;
  if (field->Data_Type() == T_Data_Type::IS_NUMBER) return static_cast<std::int32_t>(field->AsNum());
  const std::string text = Trim_Text(field->AsText());
  if (text.empty()) return 0;
  return static_cast<std::int32_t>(Text2Int(text));
}

T_Logic Col_Logic(const O_Flds& row, std::string_view name) {
  return Text2Logic(row.AsText(name));
}

// A general-property flag: "1" for the value "1" ("0" also when the name is absent).
T_Logic Param_Flag(const o_param_list& params, std::string_view name) {
  return Text2Logic(params.get_param_text(name));
}

// "1" for any character but "0" at a 1-based position; the flag unchanged past the end.
void Mask_Flag(std::string_view mask, std::size_t pos, T_Logic& flag) {
  if (pos <= mask.size()) flag = mask[pos - 1] != '0' ? '1' : '0';
}

// Level_Col("LEVEL", 3) gives "LEVEL3".
std::string Level_Col(std::string_view kind, int k) {
  return std::string(kind) + std::to_string(k);
}

// The columns both readers share, from the format to the end (steps 6 to 13 of the disk reader).
// clear_levels: the disk reader starts the level table afresh, the client reader keeps it.
void Read_Format_And_Properties(O_Dict& dict, const O_Flds& row, bool clear_levels) {
  O_Format& format = dict.Format;
  dict.Max_Width(Col_Int(row, "MAX_WIDTH"));
  const std::int32_t width = Col_Int(row, "WIDTH");
  format.Length(width);
  format.Dec = Col_Int(row, "DECIMALS");
  format.Edit_Format(Col(row, "EDIT_MASK"));
  format.Pad_Zero = Col_Logic(row, "PAD_ZERO");
  format.Prefix = Trim_Text(Col(row, "AUTO_PRE"));
  format.Postfix = Trim_Text(Col(row, "AUTO_POST"));
  format.Separator(Col(row, "SEPARATOR"));

  // One column carries two kinds of value. Text that names a format sets Format_Type and leaves
  // Auto_Type as it was; other text is read as a numbering type and resets Format_Type to ftNone.
  const std::string auto_type = Trim_Text(Col(row, "AUTO_TYPE"));
  const T_Format_Type format_type = Text2Format_Type(auto_type);
  if (format_type != T_Format_Type::ftNone) {
    dict.Format_Type = format_type;
  } else {
    dict.Auto_Type = Text2Auto_Number_Type(auto_type);
    dict.Format_Type = T_Format_Type::ftNone;
  }
  const std::string main_dict = Col(row, "MAIN_DICT");
  // MAIN_DICT means the owner for a dictionary format and the master otherwise, so Format_Type has
  // to be settled first. The field not chosen keeps its value. copy_dict2common_Flds makes the
  // same choice when writing.
  if (dict.Format_Type == T_Format_Type::ftDictionary)
    dict.Owner_Dict_Id = main_dict;
  else
    dict.Master_Dict_Id = main_dict;

  // Numbering follows AUTO_TYPE alone; automatic numbers are always zero-padded.
  format.Pad_Zero = Col_Logic(row, "PAD_ZERO");
  // Auto_Type may still come from before this row, when AUTO_TYPE names a format, and it forces
  // the padding then too.
  if (dict.Auto_Type != T_Auto_Number_Type::atNoAuto) format.Pad_Zero = '1';

  dict.Start_Number = Col(row, "START_NUM");
  dict.DB_Type(Text2DB_Type(Col(row, "DB_TYPE")));

  // SHOW_MASK is read only when S_PARAM has no line with text; the two sources are not merged.
  if (!dict.params2Gen_Prop(row.AsMemo("S_PARAM"))) dict.Text2Gen_Prop(Col(row, "SHOW_MASK"));
  dict.Must_Has_Father = Col_Logic(row, "HAS_FATHER");

  O_Levels& levels = format.Levels();
  if (clear_levels) levels.Clear();
  bool any_width = false;
  for (int k = 1; k <= DEF_LEVELS; ++k) {
    // The level's dictionary is replaced in both modes; only the widths below depend on
    // clear_levels.
    levels.Level_Rec(k).Dict_Id = Col(row, Level_Col("DICT_LEVEL", k));
    const std::int32_t w = Col_Int(row, Level_Col("LEVEL", k));
    // The disk reader stores zeros too. The client reader skips them, so a record without LEVEL
    // columns leaves the entry's widths alone.
    if (clear_levels || w > 0) levels.Put(k, w);
    // Remembered for the fallback after the loop: WIDTH 8 with no level widths makes level 1 eight
    // wide, unless level 1 already has a width.
    any_width = any_width || w > 0;
  }
  // A row that gives no level widths describes a plain code of WIDTH characters; reading its empty
  // level columns must not leave the code without a length.
  if (!any_width && width > 0 && levels.Get(1) == 0) levels.Put(1, width);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Status codes

T_Dict_Status Text2Dict_Status(std::string_view text) {
  // The match is exact, so "b" or "V " gives dtNoStatus. copy_flds2dict does not use this function
  // and is more lenient.
  if (text == "B") return T_Dict_Status::dtBasic;
  if (text == "V") return T_Dict_Status::dtVoucher;
  return T_Dict_Status::dtNoStatus;
}

// Inverse of Text2Dict_Status: dtNoStatus is written as empty text, which reads back as
// dtNoStatus.
std::string Dict_Status2Text(T_Dict_Status status) {
  switch (status) {
    case T_Dict_Status::dtBasic:
      return "B";
    case T_Dict_Status::dtVoucher:
      return "V";
    case T_Dict_Status::dtNoStatus:
      break;
  }
  return {};
}

// ---------------------------------------------------------------------------------------------
// General properties

bool O_Dict::params2Gen_Prop(const T_Strings& lines) {
  o_param_list params;
  T_Strings kept;
  for (const std::string& line : lines)
    if (!Is_Empty_Text(line)) kept.push_back(line);
  // Returns false before a property is touched, which tells the caller to try SHOW_MASK instead.
  if (kept.empty()) return false;
  params.ini2param(kept);
  // These six flags follow the lines completely: a flag whose name is missing is switched off, not
  // kept. The writers rely on this and leave out flags that are off.
  Use_System_Prefix = Param_Flag(params, "PREFIX");
  Force_Text = Param_Flag(params, "FORCE_TEXT");
  Distr_Is_forced = Param_Flag(params, "DISTR");
  Distr_Is_column = Param_Flag(params, "COLUMN");
  Has_Alternate = Param_Flag(params, "ALTER");
  Save_Dict_Trans = Param_Flag(params, "TRANS");
  // Only a USER line changes the user prefix: a row without one keeps the entry's numbering (the
  // default width alone must not switch user prefixes on).
  if (params.is_exist("USER")) {
    user_prefix_width = static_cast<std::int32_t>(Text2Int(Trim_Text(params.get_param_text("USER"))));
    if (user_prefix_width > 0) user_prefix = T_dict_user_prefix_type::dupUser;
  }
  mobile_Fld_Name = params.get_param_text("MOBILE");
  email_Fld_Name = params.get_param_text("EMAIL");
  // Guarded like USER, so lines without this name keep the security type the entry already has.
  if (params.is_exist("DATA_SEC_TYPE"))
    User_Secured_Access_Type =
        static_cast<std::int32_t>(Text2Int(Trim_Text(params.get_param_text("DATA_SEC_TYPE"))));
  approve_type = Text2Dict_Approve_Type(params.get_param_text("APPROVE_TYPE"));
  return true;
}

// Reads the one-line parameter form. Text without "=" is taken to be a position mask: the function
// returns false with nothing changed, and Text2Gen_Prop decodes the mask. The mobile, e-mail and
// approval settings are not read from this form.
bool O_Dict::params_text2Gen_Prop(std::string_view text) {
  if (text.find('=') == std::string_view::npos) return false;
  o_param_list params;
  params.text2param(text);
  Use_System_Prefix = Param_Flag(params, "PREFIX");
  Force_Text = Param_Flag(params, "FORCE_TEXT");
  Distr_Is_forced = Param_Flag(params, "DISTR");
  Distr_Is_column = Param_Flag(params, "COLUMN");
  Has_Alternate = Param_Flag(params, "ALTER");
  Save_Dict_Trans = Param_Flag(params, "TRANS");
  if (params.is_exist("USER")) {
    user_prefix_width = static_cast<std::int32_t>(Text2Int(Trim_Text(params.get_param_text("USER"))));
    // Here a width below 1 also switches the user prefix off, so "USER" with 0 gives dupNone.
    user_prefix = user_prefix_width < 1 ? T_dict_user_prefix_type::dupNone : T_dict_user_prefix_type::dupUser;
  }
  if (params.is_exist("DATA_SEC_TYPE"))
    User_Secured_Access_Type =
        static_cast<std::int32_t>(Text2Int(Trim_Text(params.get_param_text("DATA_SEC_TYPE"))));
  return true;
}

// Mask example: "01000014" turns Force_Text on at position 2, the other five flags off, the user
// prefix on at position 7, and sets its width to 4 from position 8. A shorter mask leaves the
// properties past its end as they were.
void O_Dict::Text2Gen_Prop(std::string_view text) {
  if (params_text2Gen_Prop(text)) return;
  Mask_Flag(text, 1, Use_System_Prefix);
  Mask_Flag(text, 2, Force_Text);
  Mask_Flag(text, 3, Distr_Is_forced);
  Mask_Flag(text, 4, Distr_Is_column);
  Mask_Flag(text, 5, Has_Alternate);
  Mask_Flag(text, 6, Save_Dict_Trans);
  // Position 7 can only switch the user prefix on; another character there leaves it unchanged.
  if (text.size() >= 7 && text[6] == '1') user_prefix = T_dict_user_prefix_type::dupUser;
  // The width is a single digit in the mask, so it is limited to 0 to 9; the parameter forms have
  // no such limit.
  if (text.size() >= 8 && Is_Digit_Char(static_cast<unsigned char>(text[7])))
    user_prefix_width = text[7] - '0';
}

// Builds the S_PARAM form that params2Gen_Prop reads. Flags that are off are left out, because a
// missing name already reads as off.
o_param_list O_Dict::Gen_Prop2params() const {
  o_param_list params;
  if (Use_System_Prefix == '1') params.add_param("PREFIX", "1");
  if (Force_Text == '1') params.add_param("FORCE_TEXT", "1");
  if (Distr_Is_forced == '1') params.add_param("DISTR", "1");
  if (Distr_Is_column == '1') params.add_param("COLUMN", "1");
  if (Has_Alternate == '1') params.add_param("ALTER", "1");
  if (Save_Dict_Trans == '1') params.add_param("TRANS", "1");
  if (!Is_Empty_Text(mobile_Fld_Name)) params.add_param("MOBILE", mobile_Fld_Name);
  if (!Is_Empty_Text(email_Fld_Name)) params.add_param("EMAIL", email_Fld_Name);
  if (User_Secured_Access_Type > 0) params.add_param_int("DATA_SEC_TYPE", User_Secured_Access_Type);
  params.add_param("APPROVE_TYPE", Dict_Approve_Type2Text(approve_type));
  // Written even when there is no user prefix, so the row states a width of 0 instead of staying
  // silent.
  params.add_param_int("USER", user_prefix == T_dict_user_prefix_type::dupUser ? user_prefix_width : 0);
  return params;
}

// Carries only the six flags and the user prefix width. The field names, security type and
// approval type need the S_PARAM form.
std::string O_Dict::Gen_Prop2param_text() const {
  o_param_list params;
  if (Use_System_Prefix == '1') params.add_param("PREFIX", "1");
  if (Force_Text == '1') params.add_param("FORCE_TEXT", "1");
  if (Distr_Is_forced == '1') params.add_param("DISTR", "1");
  if (Distr_Is_column == '1') params.add_param("COLUMN", "1");
  if (Has_Alternate == '1') params.add_param("ALTER", "1");
  if (Save_Dict_Trans == '1') params.add_param("TRANS", "1");
  params.add_param_int("USER", user_prefix == T_dict_user_prefix_type::dupUser ? user_prefix_width : 0);
  return params.param2text();
}

// ---------------------------------------------------------------------------------------------
// Row readers

void O_Dict::copy_disk_flds2dict(const O_Flds& row) {
  add_load_from_disk_status();
  // Module and company are taken from the row as they stand, even blank, while the names and
  // captions below replace the entry's only when they hold text.
  Module_Id = Col(row, "MODULE_ID");
  Comp_Id = Col(row, "COMP_ID");

  // Each pair ties a column to the O_Text setter for its language, and the member pointer call
  // applies that setter to the object name. The captions go through the same kind of loop.
  for (auto [column, apply] :
       {std::pair<const char*, void (O_Text::*)(std::string_view)>{"OBJ_ANAME", &O_Text::AText},
        {"OBJ_LNAME", &O_Text::LText}}) {
    const std::string text = Col(row, column);
    if (!Blank(text)) (Obj_Name.*apply)(text);
  }
  for (auto [column, apply] :
       {std::pair<const char*, void (O_Text::*)(std::string_view)>{"ACAPTION", &O_Text::AText},
        {"LCAPTION", &O_Text::LText}}) {
    const std::string text = Col(row, column);
    if (!Blank(text)) (Caption.*apply)(text);
  }

  Data_Type(Text2Data_Type(Col(row, "DATA_TYPE")));
  Ctrl_Mode(Text2Ctrl_Mode(Trim_Upper(Col(row, "CTRL_MODE"))));
  Ctrl_Type = Code2Ctrl_Type(Trim_Text(Col(row, "CTRL_TYPE")));
  Dict_Visible = Col_Logic(row, "VISIBLE");

  // Over a module definition the key and name columns, forms and table stay the module's.
  if (is_module_assigned() == '0') {
    Fld_Names_Arab(Col(row, "AFLD_NAME"));
    Fld_Names_Latin(Col(row, "LFLD_NAME"));
    const std::string name_a = Col(row, "NAME_AFLD_NAME");
    const std::string name_l = Col(row, "NAME_LFLD_NAME");
    if (!Blank(name_a)) Name_AFld_Name = name_a;
    if (!Blank(name_l)) Name_LFld_Name = name_l;
    // A search id the entry already has wins over the row, while the form id on the next line is
    // always replaced.
    if (Search_id.empty()) Search_id = Col(row, "SEARCH_ID");
    Form_id = Col(row, "FORM_ID");
    // The length decides how the value is read: 6 characters are taken as a short id, 7 or more as
    // the table's name. An empty column leaves the entry's table as it was.
    const std::string table = Trim_Text(Col(row, "MASTER_TBL"));
    if (!table.empty()) {
      // Older rows name the table by its short id.
      if (Text_Length(table) < 7)
        Master_Table_Id(table);
      else
        master_Table_Info_Name(table);
    }
  }

  const std::string init = Col(row, "INIT_VALID");
  if (!Blank(init)) Init_Value.AsText(init);
  const std::string prefix_dict = Col(row, "TRANS_TBLS");
  if (!Blank(prefix_dict)) Prefix_Dict_Id = prefix_dict;
  Status = Text2Dict_Status(Col(row, "STATUS"));

  // Passing true empties the level table first, so widths from an earlier definition cannot
  // survive under this row.
  Read_Format_And_Properties(*this, row, true);
  Set_Dict_Captions();
}

// Fills the entry from a record that may be partial: for most text columns, blank or missing means
// "keep what the entry has". VISIBLE, STATUS and the shared format columns are exceptions and are
// taken even when blank.
void O_Dict::copy_flds2dict(const O_Flds& row) {
  // Blankness is only tested; the stored text keeps its surrounding spaces.
  const auto take = [&row](std::string_view column, std::string& field) {
    const std::string text = row.AsText(column);
    if (!Is_Empty_Text(text)) field = text;
  };
  const std::string id = Trim_Text(Col(row, "DICT_ID"));
  if (!id.empty()) Id(id);
  take("MODULE_ID", Module_Id);
  take("COMP_ID", Comp_Id);
  const std::string obj_a = Col(row, "OBJ_ANAME");
  const std::string obj_l = Col(row, "OBJ_LNAME");
  const std::string cap_a = Col(row, "ACAPTION");
  const std::string cap_l = Col(row, "LCAPTION");
  if (!Blank(obj_a)) Obj_Name.AText(obj_a);
  if (!Blank(obj_l)) Obj_Name.LText(obj_l);
  if (!Blank(cap_a)) Caption.AText(cap_a);
  if (!Blank(cap_l)) Caption.LText(cap_l);

  // Guarded by the column's presence, not its content, so a present but blank DATA_TYPE is still
  // converted.
  if (row.Fld_Is_Exist("DATA_TYPE") != nullptr) Data_Type(Text2Data_Type(Col(row, "DATA_TYPE")));
  const std::string mode = Trim_Upper(Col(row, "CTRL_MODE"));
  // Only the first letter counts here, after trimming and upper-casing; the disk reader passes the
  // whole text.
  if (!mode.empty()) Ctrl_Mode(Text2Ctrl_Mode(mode.substr(0, 1)));
  Dict_Visible = Col_Logic(row, "VISIBLE");

  const std::string afld = Col(row, "AFLD_NAME");
  const std::string lfld = Col(row, "LFLD_NAME");
  if (!Blank(afld)) Fld_Names_Arab(afld);
  if (!Blank(lfld)) Fld_Names_Latin(lfld);
  take("NAME_AFLD_NAME", Name_AFld_Name);
  take("NAME_LFLD_NAME", Name_LFld_Name);
  // The search and form ids only fill gaps; values already in the entry win over the record.
  if (Search_id.empty()) take("SEARCH_ID", Search_id);
  if (Form_id.empty()) take("FORM_ID", Form_id);
  const std::string table_name = Trim_Text(Col(row, "MASTER_TABLE_INFO_NAME"));
  if (!table_name.empty()) master_Table_Info_Name(table_name);
  const std::string table_id = Trim_Text(Col(row, "MASTER_TBL"));
  // Used only while the entry holds no short table id, so a known id is not replaced.
  if (!table_id.empty() && Stored_Master_Table_Id().empty()) Master_Table_Id(table_id);
  take("CLASS_ID", Class_id);

  const std::string init = Col(row, "INIT_VALID");
  if (!Blank(init)) Init_Value.AsText(init);
  take("TRANS_TBLS", Prefix_Dict_Id);
  // Any text starting with V, in either case, means a voucher, and any other text means basic:
  // "v1" gives dtVoucher and "X" gives dtBasic.
  const std::string status = Trim_Upper(Col(row, "STATUS"));
  if (status.empty())
    Status = T_Dict_Status::dtNoStatus;
  else
    Status = status[0] == 'V' ? T_Dict_Status::dtVoucher : T_Dict_Status::dtBasic;

  // Passing false keeps the widths of levels for which the record gives none.
  Read_Format_And_Properties(*this, row, false);
  Use_For_Distribute = Col_Logic(row, "IS_DISTRIBUTE");
  Set_Dict_Captions();
}

// Runs copy_flds2dict first, since the language lists at the end are filled from the captions and
// names it sets.
void O_Dict::copy_flds2client_dict(const O_Flds& row) {
  copy_flds2dict(row);
  Date_Fld_Name = Col(row, "DATE_FLD_NAME");
  Level_Fld_name = Col(row, "LEVEL_FLD_NAME");
  Detailed_Fld_Name = Col(row, "DETAILED_FLD_NAME");
  // The record's own e-mail and mobile columns have the last word over the values just read from
  // S_PARAM.
  email_Fld_Name = Col(row, "EMAIL_FLD_NAME");
  mobile_Fld_Name = Col(row, "MOBILE_FLD_NAME");
  is_distr = Col_Logic(row, "IS_DISTRIBUTE");
  // Fills only the empty Arabic and Latin slots, so a text already in the list is not overwritten
  // by the entry's caption or name.
  const auto fill = [](o_language_text_list& list, const O_Text& text) {
    if (list.get_language_text(T_Language::ARABIC).empty() && !text.AText().empty())
      list.set_language_text(T_Language::ARABIC, text.AText());
    if (list.get_language_text(T_Language::LATIN).empty() && !text.LText().empty())
      list.set_language_text(T_Language::LATIN, text.LText());
  };
  fill(f_lang_captions, Caption);
  fill(f_lang_obj_names, Obj_Name);
}

// ---------------------------------------------------------------------------------------------
// Row writers

void O_Dict::copy_dict2common_Flds(O_Flds& record) const {
  record.put_text("DICT_ID", f_id);
  record.put_text("MODULE_ID", Module_Id);
  record.put_text("COMP_ID", Comp_Id);
  record.put_text("OBJ_ANAME", Obj_Name.AText());
  record.put_text("OBJ_LNAME", Obj_Name.LText());
  record.put_text("ACAPTION", Caption.AText());
  record.put_text("LCAPTION", Caption.LText());
  record.put_text("CTRL_TYPE", Ctrl_Type2Code(Ctrl_Type));
  // An entry that knows its table only by the short id (read from an older row) writes the id, so
  // the row still names the table when it is read back.
  const std::string table_name = master_Table_Info_Name();
  // The disk reader tells the two apart by length, taking fewer than 7 characters as the id.
  record.put_text("MASTER_TBL", table_name.empty() ? Stored_Master_Table_Id() : table_name);
  record.put_text("MAIN_DICT", Format_Type == T_Format_Type::ftDictionary ? Owner_Dict_Id : Master_Dict_Id);
  // Only these two formats put their own text in AUTO_TYPE. For the rest the column carries the
  // numbering type, which is how the reader takes text that names no format.
  const bool format_kind =
      Format_Type == T_Format_Type::ftSegmented || Format_Type == T_Format_Type::ftDictionary;
  record.put_text("AUTO_TYPE",
                  format_kind ? Format_Type2Text(Format_Type) : Auto_Number_Type2Text(Auto_Type));
  record.put_text("AUTO_NUM", std::string(1, Auto_Number()));
  record.put_text("AUTO_PRE", Format.Prefix);
  record.put_text("AUTO_POST", Format.Postfix);
  record.put_text("START_NUM", Start_Number);
  record.put_text("PAD_ZERO", std::string(1, Format.Pad_Zero));
  record.put_int("DB_TYPE", DB_Type2Int(DB_Type()));
  record.put_text("HAS_FATHER", std::string(1, Must_Has_Father));
  record.put_text("SEPARATOR", Format.Separator());
  record.put_text("AFLD_NAME", Fld_Names_Arab());
  record.put_text("LFLD_NAME", Fld_Names_Latin());
  record.put_text("TRANS_TBLS", Prefix_Dict_Id);
  record.put_text("DATA_TYPE", Data_Type2Text(Data_Type()));
  record.put_text("CTRL_MODE", Ctrl_Mode2Text(Ctrl_Mode()));
  record.put_text("INIT_VALID", Init_Value.AsText());
  record.put_text("SEARCH_ID", Search_id);
  record.put_text("FORM_ID", Form_id);
  record.put_text("VISIBLE", std::string(1, Dict_Visible));
  record.put_int("MAX_WIDTH", f_max_width);
  record.put_int("WIDTH", Format.Length());
  record.put_int("DECIMALS", Format.Dec);
  record.put_text("STATUS", Dict_Status2Text(Status));
  record.put_text("EDIT_MASK", Format.Edit_Format());
  const T_Strings lines = Gen_Prop2params().lines();
  // A caller's record may already have S_PARAM; it is turned into a memo and its text replaced, so
  // the record does not end up with the field twice.
  if (O_Fld* existing = record.Fld_Is_Exist("S_PARAM")) {
    existing->Data_Type(T_Data_Type::IS_MEMO);
    existing->AsText(List2Text(lines, "\r\n"));
  } else {
    record.Add_Memo_Fld("S_PARAM", &lines);
  }
  // All nine levels are written, including unused ones, so updating a row for a shorter format
  // does not leave old level values behind.
  for (int k = 1; k <= DEF_LEVELS; ++k)
    record.put_text(Level_Col("DICT_LEVEL", k), Format.Levels().Level_Rec(k).Dict_Id);
  for (int k = 1; k <= DEF_LEVELS; ++k) record.put_int(Level_Col("LEVEL", k), Format.Levels().Get(k));
}

std::unique_ptr<O_Flds> O_Dict::copy_dict2disk_Flds() const {
  auto record = std::make_unique<O_Flds>();
  copy_dict2common_Flds(*record);
  return record;
}

std::unique_ptr<O_Flds> O_Dict::copy_dict2sys_disk_Flds() const {
  auto record = copy_dict2disk_Flds();
  record->put_text("NAME_AFLD_NAME", Name_AFld_Name);
  record->put_text("NAME_LFLD_NAME", Name_LFld_Name);
  // Written from is_distr here, whereas copy_dict2Flds fills the same column from
  // Use_For_Distribute.
  record->put_text("IS_DISTRIBUTE", std::string(1, is_distr));
  return record;
}

// Adds the columns that copy_flds2client_dict reads back, so an entry can be handed over as a
// record and rebuilt from it.
std::unique_ptr<O_Flds> O_Dict::copy_dict2Flds() const {
  auto record = copy_dict2disk_Flds();
  record->put_text("NAME_AFLD_NAME", Name_AFld_Name);
  record->put_text("NAME_LFLD_NAME", Name_LFld_Name);
  record->put_text("DETAILED_FLD_NAME", Detailed_Fld_Name);
  record->put_text("LEVEL_FLD_NAME", Level_Fld_name);
  record->put_text("DATE_FLD_NAME", Date_Fld_Name);
  record->put_text("EMAIL_FLD_NAME", email_Fld_Name);
  record->put_text("MOBILE_FLD_NAME", mobile_Fld_Name);
  record->put_text("CLASS_ID", Class_id);
  record->put_text("MASTER_TABLE_INFO_NAME", master_Table_Info_Name());
  record->put_text("IS_DISTRIBUTE", std::string(1, Use_For_Distribute));
  return record;
}

// ---------------------------------------------------------------------------------------------
// Saving definitions

namespace {

// Keeps the saver in a static local, which is created on first use, so it can be set while other
// static objects are still being built.
T_Dict_Segments_Saver& Segments_Saver() {
  static T_Dict_Segments_Saver saver;
  return saver;
}

}  // namespace

// Hands back the saver it replaces, so a caller can put it back later. An empty saver switches the
// segments step of save_dict_def off.
T_Dict_Segments_Saver Set_Dict_Segments_Saver(T_Dict_Segments_Saver saver) {
  T_Dict_Segments_Saver before = std::move(Segments_Saver());
  Segments_Saver() = std::move(saver);
  return before;
}

// Starts no transaction of its own: a caller that needs the row and the segments to stand or fall
// together has to open one, as Save_Dict_Props does.
T_Result save_dict_def(std::string_view session_id, std::string_view module_id, const O_Dict& dict) {
  auto data = dict.copy_dict2disk_Flds();
  const std::string comp_id = get_session_comp_id(session_id);
  // The given module and the session's company override the entry's values in the record only; the
  // entry itself is not changed.
  data->put_text("MODULE_ID", module_id);
  data->put_text("COMP_ID", comp_id);
  O_Flds key;
  key.Add_Text_Fld("COMP_ID", comp_id);
  key.Add_Text_Fld("DICT_ID", dict.Id());
  const T_Result result = Save_Rec(session_id, module_id, Dict_Tbl, *data, key);
  if (result != 0) return result;
  // Runs only once the definition row is written, and its code becomes the result of the whole
  // save.
  if (Segments_Saver()) return Segments_Saver()(session_id, module_id, dict);
  return 0;
}

T_Result save_sys_dict_def(std::string_view session_id, std::string_view module_id, const O_Dict& dict) {
  auto data = dict.copy_dict2sys_disk_Flds();
  data->put_text("MODULE_ID", module_id);
  // System definitions carry "NO" in place of a company, and the key below holds the id alone, so
  // the row is found without regard to company.
  data->put_text("COMP_ID", "NO");
  Add_Standard_Flds(session_id, module_id, *data);
  // The key record, not a condition text: the id is bound like every other value.
  O_Flds key;
  key.Add_Text_Fld("DICT_ID", dict.Id());
  return Save_Rec_Where(session_id, Sys_Dict_Tbl, "", *data, &key);
}

// Unlike the other readers it assigns without testing for blanks, so a column the record leaves
// blank also clears the entry's value.
void copy_short_flds2dict(O_Dict& dict, const O_Flds& record) {
  dict.Master_Dict_Id = record.AsText("MASTER_DICT_ID");
  dict.Fld_Names_Arab(record.AsText("AFLD_NAME"));
  dict.Fld_Names_Latin(record.AsText("LFLD_NAME"));
  dict.Name_AFld_Name = record.AsText("NAME_AFLD_NAME");
  dict.Name_LFld_Name = record.AsText("NAME_LFLD_NAME");
  dict.Init_Value.AsText(record.AsText("INIT_VALUE"));
  dict.Form_id = record.AsText("FORM_ID");
  dict.Search_id = record.AsText("SEARCH_ID");
  dict.prefix_for_auto_num = '1';
  dict.master_Table_Info_Name(record.AsText("TABLE_INFO_NAME"));
  dict.Date_Fld_Name = record.AsText("DATE_FLD_NAME");
  dict.Auto_Type = Text2Auto_Number_Type(record.AsText("AUTO_TYPE"));
  dict.Format.Pad_Zero = Text2Logic(record.AsText("PAD_ZERO"));
  dict.Obj_Name.Assign(record.AsText("ANAME"), record.AsText("LNAME"));
  // The caption is a copy of the object name, so the name has to be assigned first.
  dict.Caption.Assign(dict.Obj_Name);
  dict.Start_Number = record.AsText("START_NUM");
  dict.Format.Prefix = record.AsText("AUTO_PRE");
  dict.Format.Postfix = record.AsText("AUTO_POST");
  const std::int32_t width = Col_Int(record, "WIDTH");
  dict.Format.Length(width);
  // The single WIDTH column serves as both the format's length and the maximum width.
  dict.Max_Width(width);
  const O_Fld* status = record.Fld_Is_Exist("DICT_STATUS");
  // Col_Int would give 0 for a missing column, which means basic; -1 keeps that case at
  // dtNoStatus. A column that is present but blank still counts as 0.
  const long long status_number = status == nullptr ? -1 : Col_Int(record, "DICT_STATUS");
  dict.Status = status_number == 0   ? T_Dict_Status::dtBasic
                : status_number == 1 ? T_Dict_Status::dtVoucher
                                     : T_Dict_Status::dtNoStatus;
}

}  // namespace zyl
