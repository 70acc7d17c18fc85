/*
 * Keeps dictionary entries: what identifies a coded field, how its codes are formatted, which
 * table and key fields hold them, and which codes a user may see. Every entry puts itself on one
 * process-wide list when built and leaves it when destroyed, and that list lets entries holding a
 * pointer to a dying one be unbound. The key record built from the field names and the initial
 * value is the base of the SQL conditions for both browsing and checking a code. Entries are
 * filled from a definition written in code or copied from one another, each kind of copy
 * overwriting a different share of the receiver.
 */
#include "dictionary/dict_entry.h"

#include <algorithm>
#include <utility>

#include "database/sql_text.h"
#include "database/table_registry.h"
#include "foundation/basic_session.h"
#include "foundation/captions.h"
#include "foundation/file_names.h"
#include "foundation/sys_params.h"

namespace zyl {

namespace {

// Set once the process-wide list is gone (a plain flag: readable while statics are being destroyed).
bool registry_closed = false;

// The process-wide list of live entries. Entries add and remove themselves; the list frees the ones
// left at shut-down (its own destruction included, so nothing outlives the process unfreed).
class Dict_Registry {
 public:
  // The order matters: each entry freed here still calls Remove on this list, so the flag may only
  // be set once the list is empty. From then on Dict_Is_Alive answers without touching the
  // destroyed list.
  ~Dict_Registry() {
    Free_All();
    registry_closed = true;
  }
  void Add(O_Dict* dict) { f_items.push_back(dict); }
  // Searches from the back because Free_All deletes the last entry each time, which is then found
  // at once. An entry that is not listed is ignored.
  void Remove(O_Dict* dict) {
    auto it = std::find(f_items.rbegin(), f_items.rend(), dict);
    // erase needs a forward iterator, and a reverse iterator's base() points one element past its
    // own, hence the std::next.
    if (it != f_items.rend()) f_items.erase(std::next(it).base());
  }
  bool Contains(const O_Dict* dict) const {
    return std::find(f_items.begin(), f_items.end(), dict) != f_items.end();
  }
  int Count() const { return static_cast<int>(f_items.size()); }
  const std::vector<O_Dict*>& Items() const { return f_items; }
  // Each entry removes itself as it is freed.
  void Free_All() {
    while (!f_items.empty()) delete f_items.back();
  }

 private:
  std::vector<O_Dict*> f_items;
};

// Built on first use, so an entry constructed during static initialization finds the list ready.
// The list is then complete before that entry is, and so is destroyed after it.
Dict_Registry& Registry() {
  static Dict_Registry registry;
  return registry;
}

// Empty text gives no parts; otherwise there is one part more than there are semicolons, empty
// ones included: "A;;B" gives "A", "" and "B", and "A;" gives "A" and "". Key_Flds relies on this
// count.
T_Strings Split_Semicolons(std::string_view text) {
  T_Strings parts;
  if (text.empty()) return parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t pos = text.find(';', start);
    if (pos == std::string_view::npos) {
      parts.emplace_back(text.substr(start));
      break;
    }
    parts.emplace_back(text.substr(start, pos - start));
    start = pos + 1;
  }
  return parts;
}

// The second ","-separated part of the first line holding module + ","; empty when there is none.
std::string Module_Line_Form(std::string_view module_id, const T_Strings& lines) {
  // With module "M1", the line "M1,F7,x" gives "F7" and the line "M1," gives empty text, which
  // callers treat as no form for the module.
  const int index = Find_Text_Line(std::string(module_id) + ",", lines);
  if (index < 0) return {};
  const std::string& line = lines[static_cast<std::size_t>(index)];
  const std::size_t comma = line.find(',');
  if (comma == std::string::npos) return {};
  std::string second = line.substr(comma + 1);
  const std::size_t next = second.find(',');
  if (next != std::string::npos) second.resize(next);
  return second;
}

// Empty names are left out, so a position in this text need not match the position in the list.
std::string Non_Empty_Names(const T_Strings& names) {
  T_Strings kept;
  for (const std::string& name : names)
    if (!name.empty()) kept.push_back(name);
  return List2Semicolon_Text(kept);
}

// Only the value passes through Sql_Literal. The name goes in as given, so it must already be a
// valid column name.
std::string Condition(std::string_view alias, std::string_view name, std::string_view value) {
  return Alias_Dot(alias) + std::string(name) + " = " + Sql_Literal(value);
}

// An empty text does not clear the list's entry for that language; the older one stays.
void Refresh_Lang_List(o_language_text_list& list, const O_Text& text) {
  if (!text.AText().empty()) list.set_language_text(T_Language::ARABIC, text.AText());
  if (!text.LText().empty()) list.set_language_text(T_Language::LATIN, text.LText());
}

// The reverse of Refresh_Lang_List under the same rule: a language the list has no text for keeps
// what the target holds.
void Take_Lang_List(O_Text& text, const o_language_text_list& list) {
  const std::string a = list.get_language_text(T_Language::ARABIC);
  const std::string l = list.get_language_text(T_Language::LATIN);
  if (!a.empty()) text.AText(a);
  if (!l.empty()) text.LText(l);
}

// Each language is decided on its own: a target with only an Arabic text keeps it and gains the
// source's Latin one.
void Copy_Each_If_Empty(O_Text& target, const O_Text& source) {
  if (target.AText().empty()) target.AText(source.AText());
  if (target.LText().empty()) target.LText(source.LText());
}

// The data type is set separately, so the target ends with the source's type whatever Assign
// carries over.
void Copy_Format(O_Format& target, const O_Format& source) {
  target.Assign(source);
  target.data_type = source.data_type;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Permission records

char O_Access_Perm::Get_Perm_Item(int slot) const {
  // Slots count from 1 while the array counts from 0. A slot out of range reads as '0', the mark
  // of a permission not given.
  if (slot < 1 || slot > SLOTS) return '0';
  return f_slots[static_cast<std::size_t>(slot - 1)];
}

void O_Access_Perm::Set_Perm_Item(int slot, char value) {
  if (slot < 1 || slot > SLOTS) return;
  f_slots[static_cast<std::size_t>(slot - 1)] = value;
}

// Letters come out in slot order, not in the order they were given: setting "PA" on an empty
// record reads back as "AP".
std::string O_Access_Perm::PermAsText() const {
  std::string text;
  for (char c : f_slots)
    if (c != '0') text += c;
  return text;
}

// Adds to the permissions already there and clears none. E, H and R share slot 20, so the last one
// in the text wins: "HR" leaves R. Other characters are skipped.
void O_Access_Perm::PermAsText(std::string_view text) {
  for (char c : text) {
    switch (c) {
      case 'A':
        Set_Perm_Item(1, c);
        break;
      case 'U':
        Set_Perm_Item(2, c);
        break;
      case 'D':
        Set_Perm_Item(3, c);
        break;
      case 'C':
        Set_Perm_Item(4, c);
        break;
      case 'P':
        Set_Perm_Item(5, c);
        break;
      case 'Z':
        Set_Perm_Item(7, c);
        break;
      case 'E':
      case 'H':
      case 'R':
        Set_Perm_Item(20, c);
        break;
      default:
        break;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Life

O_Dict::O_Dict() {
  Registry().Add(this);
}

// Delegates to the default constructor, so the entry is listed exactly once.
O_Dict::O_Dict(std::string_view id) : O_Dict() {
  Id(id);
}

// Leaves the list first, so the walk in Unbind_Prefix_Users no longer meets the entry being
// destroyed.
O_Dict::~O_Dict() {
  Registry().Remove(this);
  Unbind_Prefix_Users();
}

// Other entries hold a plain pointer to their prefix entry and to the Format inside it, and both
// would dangle once this one is gone. Clearing them changes no list membership, so the loop's
// iterators stay valid. Every live entry is visited each time an entry is freed.
void O_Dict::Unbind_Prefix_Users() {
  for (O_Dict* other : Registry().Items())
    if (other->f_prefix_dict == this) other->Prefix_Dict(nullptr);
}

int All_Dicts_Count() {
  return Registry().Count();
}

// The pointer is compared and never dereferenced, so asking about a freed entry is allowed, though
// a new entry at the same address answers true. The closed flag must be tested before Registry()
// is used.
bool Dict_Is_Alive(const O_Dict* dict) {
  return dict != nullptr && !registry_closed && Registry().Contains(dict);
}

// Turns true only when the process-wide list itself is destroyed at exit, not after
// Free_All_Dicts.
bool All_Dicts_Freed_At_Exit() {
  return registry_closed;
}

// Every entry still listed is deleted, so it must have been made with new and nobody may free it
// again afterwards. The list stays usable and new entries can be added.
void Free_All_Dicts() {
  Registry().Free_All();
}

// ---------------------------------------------------------------------------------------------
// Identity and texts

void O_Dict::Id(std::string_view id) {
  // Both forms are kept: the upper-case id as given and the one Valid_Id_Text makes of it. The
  // latter is what form names and the DICT_ test use.
  f_raw_id = Upper_Text(id);
  f_id = Valid_Id_Text(f_raw_id);
}

// An id shorter than five characters simply compares unequal. The answer decides whether Key_Flds
// adds the company field.
T_Logic O_Dict::Is_Dict_User_Defined() const {
  return Boolean2Logic(f_id.compare(0, 5, "DICT_") == 0);
}

// Does not look for a prefix already there: applied twice to "X" it gives "DICT_DICT_X".
std::string user_dict_id(std::string_view id) {
  return "DICT_" + std::string(id);
}

// Caption can be changed directly, so the list is brought up to date on each read; a non-empty
// caption text wins over what the list held.
o_language_text_list& O_Dict::lang_captions() {
  Refresh_Lang_List(f_lang_captions, Caption);
  return f_lang_captions;
}

// A language missing from the new list keeps its old caption text, and the next read of the list
// puts that text back into it.
void O_Dict::lang_captions(const o_language_text_list& list) {
  f_lang_captions.assign_from(list);
  Take_Lang_List(Caption, f_lang_captions);
}

o_language_text_list& O_Dict::lang_obj_names() {
  Refresh_Lang_List(f_lang_obj_names, Obj_Name);
  return f_lang_obj_names;
}

void O_Dict::lang_obj_names(const o_language_text_list& list) {
  f_lang_obj_names.assign_from(list);
  Take_Lang_List(Obj_Name, f_lang_obj_names);
}

// Texts are looked up only where a caption id is set, and the current texts are passed along with
// it. The copy methods must call this after copying the ids, since it works from them.
void O_Dict::Set_Dict_Captions() {
  if (get_session_params(session_id).Use_Caption_Text() == '0') return;
  if (!Caption_Id.empty()) {
    const std::string a = Get_Caption_Lang1(Caption_Id, Caption.AText());
    const std::string l = Get_Caption_Lang2(Caption_Id, Caption.LText());
    Caption.Assign(a, l);
  }
  if (!Caption_Obj_Id.empty()) {
    const std::string a = Get_Caption_Lang1(Caption_Obj_Id, Obj_Name.AText());
    const std::string l = Get_Caption_Lang2(Caption_Obj_Id, Obj_Name.LText());
    Obj_Name.Assign(a, l);
  }
}

// ---------------------------------------------------------------------------------------------
// Format, columns, forms, table

void O_Dict::Add_Segment(std::unique_ptr<O_Segment> segment) {
  // Ownership leaves the smart pointer here and the segment list gets the raw pointer; a null
  // segment is dropped.
  if (segment) Format.Segments().Add_Segment(segment.release());
}

// Keeps the initial value and the format on one type. Call it before giving the initial value a
// text, because changing the type empties it. Dict_Default_Value is not touched and needs its own
// type set.
void O_Dict::Data_Type(T_Data_Type type) {
  Init_Value.Data_Type(type);
  Format.data_type = type;
}

std::string O_Dict::Fld_Names_Arab() const {
  return Non_Empty_Names(AFld_Name_List);
}

std::string O_Dict::Fld_Names_Latin() const {
  return Non_Empty_Names(LFld_Name_List);
}

void O_Dict::Fld_Names_Arab(std::string_view names) {
  AFld_Name_List = Split_Semicolons(names);
}

void O_Dict::Fld_Names_Latin(std::string_view names) {
  LFld_Name_List = Split_Semicolons(names);
}

// The last name in the list is the field of the entry's own code; the names before it are the
// parent keys. In "COMP;BR;CODE" it is CODE.
std::string O_Dict::AFld_Name() const {
  return AFld_Name_List.empty() ? std::string() : AFld_Name_List.back();
}

std::string O_Dict::LFld_Name() const {
  return LFld_Name_List.empty() ? std::string() : LFld_Name_List.back();
}

// An explicit name wins, then the distribution field for a distribution entry, then the entry's
// own code field.
std::string O_Dict::Trans_Fld_Name() const {
  if (!f_trans_fld_name.empty()) return f_trans_fld_name;
  if (is_distr == '1') return Distr_Fld_name();
  return AFld_Name();
}

std::string O_Dict::Module_Form_Id(std::string_view module_id) const {
  std::string form = Form_id;
  if (!module_id.empty()) {
    const std::string line_form = Module_Line_Form(module_id, Modules_Forms);
    if (!line_form.empty()) form = line_form;
  }
  // Without any configured form, an entry bound to a table gets a name made from its id: "B_ACC"
  // for a basic entry ACC and "T_ACC" for a voucher. Other statuses stay without a form.
  if (form.empty() && f_table_info != nullptr) {
    if (Status == T_Dict_Status::dtBasic) return "B_" + f_id;
    if (Status == T_Dict_Status::dtVoucher) return "T_" + f_id;
  }
  return form;
}

// The same choice as Module_Form_Id, except that the generated name, "S_" and the id, does not
// depend on the status.
std::string O_Dict::Module_Search_Form_Id(std::string_view module_id) const {
  std::string form = Search_id;
  if (!module_id.empty()) {
    const std::string line_form = Module_Line_Form(module_id, Modules_Search_Forms);
    if (!line_form.empty()) form = line_form;
  }
  if (form.empty()) form = Search_id;
  if (form.empty() && f_table_info != nullptr) form = "S_" + f_id;
  return form;
}

// A mode set explicitly wins. Otherwise permission slot 20 decides, where E, like an unset slot,
// leaves the mode unknown.
T_Control_Mode O_Dict::Ctrl_Mode() const {
  if (f_ctrl_mode != T_Control_Mode::CONTROL_IS_UNKNOWN) return f_ctrl_mode;
  switch (Dict_Perm.Get_Perm_Item(20)) {
    case 'H':
      return T_Control_Mode::CONTROL_IS_HIDDEN;
    case 'R':
      return T_Control_Mode::CONTROL_IS_DISPLAYED;
    default:
      return T_Control_Mode::CONTROL_IS_UNKNOWN;
  }
}

// The name is remembered on the first call, even through a const entry, and is not looked up again
// while it is non-empty.
std::string O_Dict::master_Table_Info_Name() const {
  if (f_master_table_info_name.empty() && f_table_info != nullptr)
    f_master_table_info_name = f_table_info->Name();
  return f_master_table_info_name;
}

// A null table drops the pointer but keeps the remembered name.
void O_Dict::Master_Table_Info(O_Table_Info* table) {
  f_table_info = table;
  if (table != nullptr) f_master_table_info_name = table->Name();
}

// Unlike the name, the table's id is not stored here: an entry without an id of its own reads it
// from the bound table on each call.
std::string O_Dict::Master_Table_Id() const {
  if (f_master_table_id.empty() && f_table_info != nullptr) return f_table_info->Table_Id();
  return f_master_table_id;
}

T_DB_TYPE O_Dict::DB_Type() const {
  return f_table_info != nullptr ? f_table_info->DB_Type() : f_db_type;
}

// The entry is not owned. The format's pointer must change together with f_prefix_dict, since it
// points inside that entry.
void O_Dict::Prefix_Dict(O_Dict* dict) {
  f_prefix_dict = dict;
  Format.Prefix_Format = dict != nullptr ? &dict->Format : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Values and events

T_Logic O_Dict::Has_Default_Value() {
  const std::string text = Dict_Default_Value.AsText();
  bool has = f_table_info != nullptr ? Is_Not_Empty_Code(text) : !Is_Empty_Text(text);
  if (has) {
    // A default equal to what the format makes of empty text counts as no default. The comparison
    // is between values of the entry's data type, not between texts.
    O_Value empty_code(Data_Type());
    empty_code.AsText(Format.Adjust_Format_Text(""));
    if (Dict_Default_Value.Is_Equal(empty_code) == '1') has = false;
  }
  return Boolean2Logic(has);
}

// Starts out valid, so an entry without a handler, or a handler that leaves the flag alone,
// accepts the value.
T_Logic O_Dict::DoValidate(const O_Value& value) {
  T_Logic valid = '1';
  if (Validate) Validate(*this, value, valid);
  return valid;
}

T_Logic O_Dict::DoPreValidate(const O_Value& value) {
  T_Logic valid = '1';
  if (PreValidate) PreValidate(*this, value, valid);
  return valid;
}

// The result tells whether a handler ran; without one the filter text is left as it was.
T_Logic O_Dict::DoSearch_Filter(std::string_view table_alias, std::string& filter) {
  if (!Search_Filter_Event) return '0';
  Search_Filter_Event(std::string(table_alias), filter);
  return '1';
}

// The result tells whether the event adjusted the text, not whether the text changed: the standard
// adjustment also answers '0'.
T_Logic O_Dict::DoAdjust_Text(std::string& text) {
  // An auto-numbered entry's empty code must stay as it is, because the padding below would turn
  // "" into a code such as "0000".
  if (Auto_Number() == '1' && (text.empty() || text == Format.Adjust_Format_Text(""))) return '0';
  if (Adjust_Text_Event) {
    Adjust_Text_Event(text);
    return '1';
  }
  text = Adjust_Code_Text(text);
  return '0';
}

std::string O_Dict::Adjust_Code_Text(std::string_view text) const {
  std::string t(text);
  if (Format.Pad_Zero == '1') t = Trim_Text(t);
  const std::string& prefix = Format.Prefix;
  // A code that does not start with the prefix is returned unpadded. With prefix "A" and length 5,
  // "A12" becomes "A0012", while "12" stays "12".
  if (!prefix.empty() && t.compare(0, prefix.size(), prefix) != 0) return t;
  const std::string rest = t.substr(prefix.size());
  const bool segmented = Format_Type == T_Format_Type::ftSegmented || Format.Segments().Count() > 0;
  // The format's length includes the prefix, so only the remainder is padded: 5 - 1 = 4 places for
  // "12". Codes with levels or segments are left alone, since zeros in front would shift their
  // characters into other parts.
  if (Format.Pad_Zero == '1' && Format.Max_levels() <= 1 && !segmented)
    return prefix + Pad_Left(rest, U'0', Format.Length() - Text_Length(prefix));
  return t;
}

// ---------------------------------------------------------------------------------------------
// Key fields, prefixes and filters

std::unique_ptr<O_Flds> O_Dict::Key_Flds(std::string_view last_value) const {
  auto record = std::make_unique<O_Flds>();
  if (AFld_Name_List.empty()) return record;
  const T_Strings values = Split_Semicolons(Init_Value.AsText());
  // Init_Value holds the parent key values, separated by semicolons, and they are used only when
  // there is one for every name but the last. Names "COMP;BR;CODE" with "1;02" and last value "77"
  // give COMP 1, BR 02 and CODE 77; with just "1" only CODE is added.
  if (values.size() + 1 == AFld_Name_List.size())
    for (std::size_t i = 0; i < values.size(); ++i) record->Add_Text_Fld(AFld_Name_List[i], values[i]);
  record->Add_Text_Fld(AFld_Name(), last_value);
  // The company goes in front so that the entry's own code stays the last field, which Dict_Filter
  // counts on.
  if (Is_Dict_User_Defined() == '1') record->Insert_text_Fld(0, "COMP_ID", Comp_Id);
  return record;
}

// The handler runs after the key fields are in, so it sees them; in Dict_Filter it runs on an
// empty record before them.
std::unique_ptr<O_Flds> O_Dict::Added_Flds() const {
  auto record = Key_Flds("");
  if (Filter_Flds_Event) Filter_Flds_Event(*record);
  return record;
}

void O_Dict::Add_Added_Flds(O_Flds& record) const {
  const auto added = Added_Flds();
  if (added->count() > 0) record.Add_Flds(*added);
}

std::string Get_dict_System_Prefix(const O_Dict* dict) {
  if (dict == nullptr || dict->Use_System_Prefix != '1') return {};
  return dict->System_Prefix;
}

std::string O_Dict::Get_dict_Prefix_Filter(std::string_view alias) const {
  if (Use_System_Prefix != '1') return {};
  const std::string prefix = Get_dict_System_Prefix(this);
  if (prefix.empty()) return {};
  // The prefix condition applies only while this session setting is '0'. A prefix "01" on field
  // CODE then limits the rows to codes beginning with 01.
  if (get_session_params(session_id).Add_Site_Field() != '0') return {};
  if (!Is_Not_Empty_Value(prefix)) return {};
  return Alias_Dot(alias) + AFld_Name() + " Like " + Sql_Literal(prefix + "%");
}

std::string O_Dict::get_dict_user_prefix() const {
  if (user_prefix == T_dict_user_prefix_type::dupNone) return {};
  std::string user = get_session_user_id(session_id);
  // Brings the user id to a fixed width, keeping its right-hand end: with width 4, "7" becomes
  // "0007", and "12345" is cut from position 5 - 4 + 1 = 2 to "2345". A width of 0 leaves the id
  // as it is.
  if (user_prefix_width > 0) {
    const int length = Text_Length(user);
    if (length < user_prefix_width)
      user = Pad_Left(user, U'0', user_prefix_width);
    else if (length > user_prefix_width)
      user = Copy_Text(user, length - user_prefix_width + 1, user_prefix_width);
  }
  return user;
}

std::string O_Dict::Dict_Filter(std::string_view alias, T_Logic disable_prefix) const {
  O_Flds fields;
  if (Filter_Flds_Event) Filter_Flds_Event(fields);
  fields.Add_Flds(*Key_Flds(""));
  T_Strings conditions;
  // Key_Flds("") puts the entry's own code last with an empty value, so the loop stops before it:
  // this filter narrows by the parent keys and not by a particular code.
  const int last = fields.count() - 1;
  for (int i = 0; i < last; ++i) {
    const O_Fld* f = fields.Get(i);
    if (f == nullptr || f->AsText().empty()) continue;
    conditions.push_back(Condition(alias, f->Name(), f->AsText()));
  }
  std::string filter = List2Text(conditions, " AND ");
  if (disable_prefix == '0') {
    const std::string prefix_filter = Get_dict_Prefix_Filter(alias);
    if (!prefix_filter.empty()) filter = filter.empty() ? prefix_filter : filter + " And " + prefix_filter;
  }
  if (filter.empty()) return filter;
  if (!Is_Empty_Text(f_extra_filter)) filter += " and " + f_extra_filter;
  // The parentheses keep the whole filter one term when a caller, as Dict_Valid_Filter does, joins
  // further conditions with AND.
  return "(" + filter + ")";
}

std::string O_Dict::Dict_Valid_Filter(std::string_view last_value, std::string_view alias,
                                      T_Logic disable_prefix) const {
  std::string filter = Dict_Filter(alias, disable_prefix);
  // Adds the complete key, own code included, so the filter matches one particular code. Parent
  // keys already in Dict_Filter appear a second time, which does not change the result. Empty
  // values are compared here, not skipped.
  const auto keys = Key_Flds(last_value);
  for (int i = 0; i < keys->count(); ++i) {
    const O_Fld* f = keys->Get(i);
    if (f == nullptr) continue;
    const std::string condition = Condition(alias, f->Name(), f->AsText());
    filter = filter.empty() ? condition : filter + " AND " + condition;
  }
  return filter;
}

// Dict_Filter joins the condition into its SQL exactly as given, so only an administrator's
// session may set it. An unknown session or another user type gets -1088 and the old filter stays.
T_Result O_Dict::Set_Extra_Filter_As_User(std::string_view session_id_of_user, std::string_view condition) {
  const o_basic_session* session = Get_Basic_Session(session_id_of_user);
  if (session == nullptr || !Is_Admin_User_Type(Text2User_Type(session->user_type))) return -1088;
  f_extra_filter = std::string(condition);
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Record security

void O_Dict::add_user_secured_code(std::string_view code) {
  Add_If_Not_Exist(f_secured_codes, code);
}

T_Logic O_Dict::Code_Is_Secured(std::string_view code) const {
  // Any type other than 0 and 1 means no code is secured, whatever the list holds.
  const int type = User_Secured_Access_Type;
  if (type != 0 && type != 1) return LOGIC_FALSE;
  bool covered = Index_Of_Text(code, f_secured_codes) >= 0;
  // A listed code covers every code below it, in formats of at least two levels.
  if (!covered && Format.Max_levels() >= 2) {
    for (const std::string& father : f_secured_codes) {
      if (Format.Is_Ancestor(father, code) == LOGIC_TRUE) {
        covered = true;
        break;
      }
    }
  }
  // Type 0 lists the denied codes, type 1 the only allowed ones (so an empty list secures every code).
  return Boolean2Logic(type == 0 ? covered : !covered);
}

// ---------------------------------------------------------------------------------------------
// Copies

T_Logic O_Dict::is_load_from_disk() const {
  // The statuses are members of one set, so an entry can answer yes to more than one of these
  // three questions.
  return Boolean2Logic(dict_assign_status.contains(T_dict_assign_status::dsdisk));
}
T_Logic O_Dict::is_assigned() const {
  return Boolean2Logic(dict_assign_status.contains(T_dict_assign_status::dsassign));
}
T_Logic O_Dict::is_module_assigned() const {
  return Boolean2Logic(dict_assign_status.contains(T_dict_assign_status::dsmoduleassign));
}

void O_Dict::Assign_extra_data_from(const O_Dict& other) {
  Detailed_Fld_Name = other.Detailed_Fld_Name;
  Level_Fld_name = other.Level_Fld_name;
  Date_Fld_Name = other.Date_Fld_Name;
}

// Fills the id, object name and caption only where they are empty and overwrites most of the rest.
// Module_Id, Comp_Id and the system prefix settings stay the receiver's own. Only the prefix
// entry's id is taken, not the pointer to it.
void O_Dict::Assign_From_Module_Dict(const O_Dict& other) {
  if (&other == this) return;
  add_assign_from_module_status();
  if (f_id.empty()) {
    f_id = other.f_id;
    f_raw_id = other.f_raw_id;
  }
  Copy_Each_If_Empty(Obj_Name, other.Obj_Name);
  Copy_Each_If_Empty(Caption, other.Caption);
  // The giver's lists as its texts bring them up to date; the receiver's own caption and object
  // name stay (a company row may have set them).
  f_lang_captions.assign_from(other.f_lang_captions);
  // The giver is const, so its getter, which would refresh its list, cannot be called; the same
  // refresh is done on the copy.
  Refresh_Lang_List(f_lang_captions, other.Caption);
  f_lang_obj_names.assign_from(other.f_lang_obj_names);
  Refresh_Lang_List(f_lang_obj_names, other.Obj_Name);
  f_lang_flds_list.assign_from(other.f_lang_flds_list);
  Copy_Format(Format, other.Format);
  Format_Type = other.Format_Type;
  Auto_Type = other.Auto_Type;
  Start_Number = other.Start_Number;
  Status = other.Status;
  Init_Value.Assign(&other.Init_Value);
  f_ctrl_mode = other.f_ctrl_mode;
  Ctrl_Type = other.Ctrl_Type;
  prefix_for_auto_num = other.prefix_for_auto_num;
  Dict_Visible = other.Dict_Visible;
  Summery_Accept_Trans = other.Summery_Accept_Trans;
  Must_Has_Father = other.Must_Has_Father;
  Class_id = other.Class_id;
  f_max_width = other.f_max_width;
  Master_Dict_Id = other.Master_Dict_Id;
  Dict_Perm.Assign(other.Dict_Perm);
  Search_id = other.Search_id;
  Form_id = other.Form_id;
  Modules_Forms = other.Modules_Forms;
  Modules_Search_Forms = other.Modules_Search_Forms;
  AFld_Name_List = other.AFld_Name_List;
  LFld_Name_List = other.LFld_Name_List;
  Name_AFld_Name = other.Name_AFld_Name;
  Name_LFld_Name = other.Name_LFld_Name;
  Level_Fld_name = other.Level_Fld_name;
  Detailed_Fld_Name = other.Detailed_Fld_Name;
  if (!other.Date_Fld_Name.empty()) Date_Fld_Name = other.Date_Fld_Name;
  f_trans_fld_name = other.f_trans_fld_name;
  // A giver without a table name or id does not wipe the receiver's, but the table pointer below
  // is taken even when null.
  if (!other.f_master_table_info_name.empty()) f_master_table_info_name = other.f_master_table_info_name;
  const std::string table_id = other.Master_Table_Id();
  if (!table_id.empty()) f_master_table_id = table_id;
  f_table_info = other.f_table_info;
  f_db_type = other.f_db_type;
  Validate = other.Validate;
  PreValidate = other.PreValidate;
  Adjust_Text_Event = other.Adjust_Text_Event;
  Search_Filter_Event = other.Search_Filter_Event;
  Filter_Flds_Event = other.Filter_Flds_Event;
  Prefix_Dict_Id = other.Prefix_Dict_Id;
  f_secured_codes = other.f_secured_codes;
  User_Secured_Access_Type = other.User_Secured_Access_Type;
  Caption_Id = other.Caption_Id;
  Caption_Obj_Id = other.Caption_Obj_Id;
  // Has to follow the copying of the caption ids. Where caption texts are in use, it can replace
  // the captions kept above.
  Set_Dict_Captions();
}

// Builds on the module copy, then overwrites what that copy only filled in, such as the caption.
// The id and object name remain the receiver's own wherever it had them.
void O_Dict::Assign(const O_Dict& other) {
  if (&other == this) return;
  Assign_extra_data_from(other);
  Assign_From_Module_Dict(other);
  add_assign_status();
  Module_Id = other.Module_Id;
  Caption.Assign(other.Caption);
  Copy_Format(Format, other.Format);
  Format_Type = other.Format_Type;
  Auto_Type = other.Auto_Type;
  Start_Number = other.Start_Number;
  Status = other.Status;
  Init_Value.Assign(&other.Init_Value);
  Ctrl_Type = other.Ctrl_Type;
  prefix_for_auto_num = other.prefix_for_auto_num;
  Dict_Visible = other.Dict_Visible;
  Summery_Accept_Trans = other.Summery_Accept_Trans;
  Modules_Forms = other.Modules_Forms;
  Modules_Search_Forms = other.Modules_Search_Forms;
  AFld_Name_List = other.AFld_Name_List;
  LFld_Name_List = other.LFld_Name_List;
  Name_AFld_Name = other.Name_AFld_Name;
  Name_LFld_Name = other.Name_LFld_Name;
  Level_Fld_name = other.Level_Fld_name;
  Detailed_Fld_Name = other.Detailed_Fld_Name;
  Date_Fld_Name = other.Date_Fld_Name;
  const std::string table_name = other.master_Table_Info_Name();
  if (!table_name.empty()) f_master_table_info_name = table_name;
  // Takes the stored id as it is, even empty, over the one the module copy resolved.
  // Master_Table_Id then reads it from the table pointer, which that copy has already taken.
  f_master_table_id = other.f_master_table_id;
  Prefix_Dict_Id = other.Prefix_Dict_Id;
  Use_System_Prefix = other.Use_System_Prefix;
  System_Prefix = other.System_Prefix;
  Use_For_Distribute = other.Use_For_Distribute;
  Distr_Is_forced = other.Distr_Is_forced;
  Distr_Is_column = other.Distr_Is_column;
  Check_Length = other.Check_Length;
  f_secured_codes = other.f_secured_codes;
  User_Secured_Access_Type = other.User_Secured_Access_Type;
  Caption_Id = other.Caption_Id;
  Caption_Obj_Id = other.Caption_Obj_Id;
  Set_Dict_Captions();
  Save_Dict_Trans = other.Save_Dict_Trans;
}

// Takes where and how codes are stored: key fields, forms, table and events. The id, captions,
// format, status, initial value and permissions stay, so an entry can share another's table under
// its own look.
void O_Dict::Assign_From_main_Dict(const O_Dict& master) {
  if (&master == this) return;
  Assign_extra_data_from(master);
  Ctrl_Type = master.Ctrl_Type;
  prefix_for_auto_num = master.prefix_for_auto_num;
  Search_id = master.Search_id;
  Form_id = master.Form_id;
  AFld_Name_List = master.AFld_Name_List;
  LFld_Name_List = master.LFld_Name_List;
  Name_AFld_Name = master.Name_AFld_Name;
  Name_LFld_Name = master.Name_LFld_Name;
  Level_Fld_name = master.Level_Fld_name;
  Detailed_Fld_Name = master.Detailed_Fld_Name;
  // Copied even when empty, unlike in the module copy; the getter fills it again from the table if
  // one is bound.
  f_master_table_info_name = master.f_master_table_info_name;
  const std::string table_id = master.Master_Table_Id();
  if (!table_id.empty()) f_master_table_id = table_id;
  f_table_info = master.f_table_info;
  f_db_type = master.f_db_type;
  Validate = master.Validate;
  PreValidate = master.PreValidate;
  Adjust_Text_Event = master.Adjust_Text_Event;
  Search_Filter_Event = master.Search_Filter_Event;
  Filter_Flds_Event = master.Filter_Flds_Event;
}

// Replaces texts, format and events outright, but leaves the table, field names, forms and
// permissions alone. Comp_Id comes along and is what Key_Flds writes into COMP_ID.
void O_Dict::Assign_From_Comp_Dict(const O_Dict& other) {
  if (&other == this) return;
  if (f_id.empty()) {
    f_id = other.f_id;
    f_raw_id = other.f_raw_id;
  }
  Comp_Id = other.Comp_Id;
  Obj_Name.Assign(other.Obj_Name);
  Caption.Assign(other.Caption);
  Copy_Format(Format, other.Format);
  Format_Type = other.Format_Type;
  Auto_Type = other.Auto_Type;
  Start_Number = other.Start_Number;
  Status = other.Status;
  Init_Value.Assign(&other.Init_Value);
  f_ctrl_mode = other.f_ctrl_mode;
  Ctrl_Type = other.Ctrl_Type;
  prefix_for_auto_num = other.prefix_for_auto_num;
  Dict_Visible = other.Dict_Visible;
  Validate = other.Validate;
  PreValidate = other.PreValidate;
  Adjust_Text_Event = other.Adjust_Text_Event;
  Search_Filter_Event = other.Search_Filter_Event;
  Filter_Flds_Event = other.Filter_Flds_Event;
  Prefix_Dict_Id = other.Prefix_Dict_Id;
  Use_System_Prefix = other.Use_System_Prefix;
  System_Prefix = other.System_Prefix;
  Use_For_Distribute = other.Use_For_Distribute;
  Has_Alternate = other.Has_Alternate;
  f_secured_codes = other.f_secured_codes;
  User_Secured_Access_Type = other.User_Secured_Access_Type;
  Caption_Id = other.Caption_Id;
  Caption_Obj_Id = other.Caption_Obj_Id;
  Set_Dict_Captions();
  Save_Dict_Trans = other.Save_Dict_Trans;
}

// ---------------------------------------------------------------------------------------------
// Module definitions written in code

void Apply_Dict_Def(O_Dict& dict, const T_Dict_Def& def) {
  if (!def.Id.empty()) dict.Id(def.Id);
  dict.Module_Id = def.Module_Id;
  dict.Obj_Name.Assign(def.Obj_Name.AText, def.Obj_Name.LText);
  // Adds letters only, so permissions the entry already had remain when a definition is applied to
  // it.
  dict.Dict_Perm.PermAsText(def.Dict_Perm);
  dict.Status = def.Status;
  dict.approve_type = def.approve_type;
  O_Format& format = dict.Format;
  format.Dec = def.Format.Dec;
  format.Pad_Zero = def.Format.Pad_Zero;
  format.Separator(def.Format.Separator);
  format.Prefix = def.Format.Prefix;
  format.Postfix = def.Format.Postfix;
  // Levels win over a plain length. The count is set before the widths, and levels are numbered
  // from 1: widths 2 and 3 go to levels 1 and 2. With neither given, the format keeps its length.
  if (!def.Format.Levels.empty()) {
    format.Levels().Count(static_cast<int>(def.Format.Levels.size()));
    for (std::size_t k = 0; k < def.Format.Levels.size(); ++k)
      format.Levels().Put(static_cast<int>(k) + 1, def.Format.Levels[k]);
  } else if (def.Format.Length > 0) {
    format.Length(def.Format.Length);
  }
  if (!def.Format.Edit_Format.empty()) format.Edit_Format(def.Format.Edit_Format);
  dict.Caption.Assign(def.Caption.AText, def.Caption.LText);
  dict.Name_AFld_Name = def.Name_AFld_Name;
  dict.Name_LFld_Name = def.Name_LFld_Name;
  dict.Fld_Names_Arab(def.Fld_Names);
  // Without Latin field names the general ones serve both languages.
  dict.Fld_Names_Latin(def.Fld_Names_Latin.empty() ? def.Fld_Names : def.Fld_Names_Latin);
  dict.Format_Type = def.Format_Type;
  dict.Search_id = def.Search_id;
  dict.Form_id = def.Form_id;
  dict.Class_id = def.Class_id;
  dict.Ctrl_Mode(def.Ctrl_Mode);
  dict.Must_Has_Father = def.Must_Has_Father;
  dict.Ctrl_Type = def.Ctrl_Type;
  dict.master_Table_Info_Name(def.master_Table_Info_Name);
  dict.Master_Table_Id(def.Master_Table_Id);
  dict.DB_Type(def.DB_Type);
  dict.Master_Dict_Id = def.Master_Dict_Id;
  dict.Owner_Dict_Id = def.Owner_Dict_Id;
  dict.Max_Width(def.Max_Width);
  dict.Dict_Visible = def.Dict_Visible;
  dict.Auto_Type = def.Auto_Type;
  dict.Start_Number = def.Start_Number;
  // The type first: changing a value's type empties its text.
  dict.Data_Type(def.Data_Type);
  dict.Init_Value.AsText(def.Init_Value);
  dict.Summery_Accept_Trans = def.Summery_Accept_Trans;
  // Data_Type above does not reach the default value, so its type is set here, again before its
  // text.
  dict.Dict_Default_Value.Data_Type(def.Data_Type);
  dict.Dict_Default_Value.AsText(def.Dict_Default_Value);
  dict.Force_Default = def.Force_Default;
  dict.Force_Text = def.Force_Text;
  dict.Has_Alternate = def.Has_Alternate;
  dict.Validate = def.Validate;
  dict.PreValidate = def.PreValidate;
  dict.Search_Filter_Event = def.Search_Filter_Event;
  dict.Adjust_Text_Event = def.Adjust_Text_Event;
  dict.Filter_Flds_Event = def.Filter_Flds_Event;
  dict.Use_For_Distribute = def.Use_For_Distribute;
  dict.Distr_Is_forced = def.Distr_Is_forced;
  dict.Distr_Is_column = def.Distr_Is_column;
  dict.Prefix_Dict_Id = def.Prefix_Dict_Id;
  dict.Check_Length = def.Check_Length;
  dict.email_Fld_Name = def.email_Fld_Name;
  dict.mobile_Fld_Name = def.mobile_Fld_Name;
  dict.Date_Fld_Name = def.Date_Fld_Name;
  dict.Detailed_Fld_Name = def.Detailed_Fld_Name;
  dict.Level_Fld_name = def.Level_Fld_name;
  dict.Modules_Forms = def.Modules_Forms;
  dict.Modules_Search_Forms = def.Modules_Search_Forms;
  dict.Caption_Id = def.Caption_Id;
  dict.Caption_Obj_Id = def.Caption_Obj_Id;
  dict.Save_Dict_Trans = def.Save_Dict_Trans;
  dict.Trans_Fld_Name(def.Trans_Fld_Name);
  // Set directly, without the administrator check of Set_Extra_Filter_As_User, because a
  // definition is written in code.
  dict.Extra_Filter(def.Extra_Filter);
  dict.user_prefix = def.user_prefix;
  dict.user_prefix_width = def.user_prefix_width;
  dict.prefix_for_auto_num = def.prefix_for_auto_num;
  dict.navigation_filter = def.navigation_filter;
  dict.Use_System_Prefix = def.Use_System_Prefix;
  dict.System_Prefix = def.System_Prefix;
  dict.User_Secured_Access_Type = def.User_Secured_Access_Type;
}

// The caller owns the entry although it is also on the process-wide list. It must be freed or
// released before Free_All_Dicts runs, or it would be deleted twice.
std::unique_ptr<O_Dict> New_Dict(const T_Dict_Def& def) {
  auto dict = std::make_unique<O_Dict>();
  Apply_Dict_Def(*dict, def);
  return dict;
}

}  // namespace zyl
