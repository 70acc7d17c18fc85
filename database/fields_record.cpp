// The field record O_Flds: its fields by name (walked, or found through a hash from twelve fields
// on), adding fields of each type, reading and writing values by name, copying and comparing records.

#include "database/fields.h"

#include <filesystem>
#include <system_error>
#include <typeinfo>
#include <utility>

#include "foundation/globals.h"
#include "foundation/name_keys.h"
#include "foundation/numbers.h"
#include "foundation/param_list.h"

namespace zyl {

namespace {

// Every line gets its line end, the last one too: "a", "b" becomes "a\r\nb\r\n", while an empty
// list gives an empty text.
std::string Lines_Text(const T_Strings& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

}  // namespace

O_Flds::~O_Flds() {
  clear_data();
}

namespace {

// Nearly every entry is a plain field: known by its type alone, without the search of a cast.
O_Fld* As_Fld(O_Plain_Object* object) {
  // Must come before typeid, which throws std::bad_typeid when applied to a dereferenced null
  // pointer.
  if (object == nullptr) return nullptr;
  // The exact type match lets the static_cast stand; a class derived from O_Fld takes the
  // dynamic_cast, and an object that is no field comes out as null.
  return typeid(*object) == typeid(O_Fld) ? static_cast<O_Fld*>(object) : dynamic_cast<O_Fld*>(object);
}

}  // namespace

// Null is returned both for an empty entry and for an entry that is not a field, so callers
// walking the record test each result.
O_Fld* O_Flds::Get(int index) const {
  return As_Fld(get_obj(index));
}

namespace {

// Records of fewer fields are walked: that is cheaper than a hash.
constexpr int kIndexed_From = 12;

// A hash of Key_Text(name) (name trimmed), without making it.
std::size_t Key_Hash(std::string_view trimmed) {
  // Bytes are folded to upper case before they are mixed in, so names differing just in case start
  // at the same slot. The caller trims first, as a blank would change the hash.
  std::size_t hash = 1469598103934665603ull;
  for (const char c : trimmed) hash = (hash ^ static_cast<unsigned char>(Upper_Byte(c))) * 1099511628211ull;
  return hash;
}

}  // namespace

// Makes the slots anew from the entries. The size stays a power of two, since lookups mask with
// size - 1, and is at least four times the count: 16 fields get 64 slots, 20 need 80 and so get
// 128.
void O_Flds::Index_Names() const {
  // Room for the record to double before it is made again.
  std::size_t size = 64;
  while (size < 4 * static_cast<std::size_t>(count())) size *= 2;
  // A slot holds position + 1, which leaves 0 to mean an empty slot.
  f_name_slots.assign(size, 0);
  f_named = 0;
  f_indexed = true;
  // Ties the slots to the list as it is now; Append moves this mark along when it enters its new
  // position itself.
  f_indexed_version = version_;
  for (int i = 0; i < count(); ++i) Index_Name(i);
}

// Enters one position into the slots. Null entries and names that are blank after trimming are
// left out, as no lookup can ask for them.
void O_Flds::Index_Name(int position) const {
  const O_Fld* fld = As_Fld(items_[static_cast<std::size_t>(position)]);
  if (fld == nullptr) return;
  const std::string_view key = Trimmed_Name(fld->fld_Name);
  if (key.empty()) return;
  // Slots stay at most half used, so each probe meets an empty slot and ends. With 64 slots the
  // 33rd name gives 66 > 64 and a new, larger table. Index_Names itself starts at most a quarter
  // full, so this call does not recurse further.
  if (2 * static_cast<std::size_t>(f_named + 1) > f_name_slots.size()) {
    Index_Names();  // made again larger, this position with the others
    return;
  }
  const std::size_t mask = f_name_slots.size() - 1;
  // Linear probing: from the hashed slot on to the next, wrapping at the end through the mask.
  for (std::size_t slot = Key_Hash(key) & mask;; slot = (slot + 1) & mask) {
    const int held = f_name_slots[slot];
    if (held == 0) {
      f_name_slots[slot] = position + 1;
      ++f_named;
      return;
    }
    // A name already held keeps its first position.
    const O_Fld* other = As_Fld(items_[static_cast<std::size_t>(held - 1)]);
    // Entries are taken in rising position, so the first of two equal names stays, the same one
    // the walk in Fld_index would find.
    if (other != nullptr && Same_Name_Key(other->fld_Name, key)) return;
  }
}

// Gives the position of the first field with this name, blanks at the ends ignored, or -1. The
// slots and the walk must give the same answer, since the field count alone decides which is used.
int O_Flds::Fld_index(std::string_view name) const {
  const std::string_view key = Trimmed_Name(name);
  // A blank name matches nothing, so the adding methods that check by name append a new field for
  // it each time.
  if (key.empty()) return -1;
  const int n = count();
  if (n >= kIndexed_From) {
    // The slots are made at the first lookup that needs them, not at each change of the record.
    if (!Names_Indexed()) Index_Names();
    const std::size_t mask = f_name_slots.size() - 1;
    // This loop returns by itself, so a record of twelve or more entries does not reach the walk
    // below.
    for (std::size_t slot = Key_Hash(key) & mask;; slot = (slot + 1) & mask) {
      const int held = f_name_slots[slot];
      // A name is put in the first empty slot from its hash on, so meeting an empty one proves it
      // is not in the record.
      if (held == 0) return -1;
      const O_Fld* fld = As_Fld(items_[static_cast<std::size_t>(held - 1)]);
      if (fld != nullptr && Same_Name_Key(fld->fld_Name, key)) return held - 1;
    }
  }
  // The entries walked directly (no bounds check per entry, a plain field known by its type).
  for (int i = 0; i < n; ++i) {
    const O_Fld* fld = As_Fld(items_[static_cast<std::size_t>(i)]);
    if (fld == nullptr) continue;
    // Names are nearly always kept trimmed: their length tells most of them apart before anything
    // else, and one of the same length as the key with a blank at an end cannot be it.
    std::string_view own = fld->fld_Name;
    // For the key "ID", a field " ID" is longer with a blank in front and gets trimmed and
    // compared, while "NAME" is skipped at once. The key is not empty here, so an empty name
    // counts as shorter and front() and back() are not called on it.
    if (own.size() != key.size()) {
      // Trimming only shortens a name, and only one with a blank at an end.
      if (own.size() < key.size() || (!Is_Name_Blank(own.front()) && !Is_Name_Blank(own.back()))) continue;
      own = Trimmed_Name(own);
      if (own.size() != key.size()) continue;
    }
    if (Same_Name_Key(own, key)) return i;
  }
  return -1;
}

// The lookup most methods here build on: a miss is a plain null, without a trace message.
O_Fld* O_Flds::Fld_Is_Exist(std::string_view name) const {
  const int index = Fld_index(name);
  return index < 0 ? nullptr : Get(index);
}

// Compares the Upper_Text of both names in a walk, without the trimming and the slots of
// Fld_index. A miss leaves a trace message, except for an empty name, which returns null at once.
O_Fld* O_Flds::Fld_By_Name(std::string_view name) const {
  if (name.empty()) return nullptr;
  const std::string key = Upper_Text(name);
  for (int i = 0; i < count(); ++i) {
    O_Fld* fld = Get(i);
    if (fld != nullptr && Upper_Text(fld->fld_Name) == key) return fld;
  }
  Trace_Msg("Field: " + std::string(name) + " not found in table : " + Table_Name);
  return nullptr;
}

// Puts the field at the end without looking at its name; callers that want unique names check
// first. A null field becomes a null entry.
O_Fld* O_Flds::Append(std::unique_ptr<O_Fld> field) {
  O_Fld* raw = field.release();
  // Asked before the list changes, since the new version would make the slots look out of date.
  const bool indexed = Names_Indexed();
  // A field just made is in no list: appended without looking for it among the entries.
  items_.push_back(raw);
  ++version_;
  if (indexed) {
    // The slots are still right for the older entries, so they are marked current and get just the
    // new position, which saves a rebuild at each append.
    f_indexed_version = version_;
    Index_Name(count() - 1);
  }
  return raw;
}

// When the name is already there, the given field is destroyed on return and the existing one
// comes back unchanged. Callers must go on with the returned pointer, not with one to the field
// they passed in.
O_Fld* O_Flds::Add(std::unique_ptr<O_Fld> field) {
  if (field) {
    if (O_Fld* existing = Fld_Is_Exist(field->fld_Name)) return existing;
  }
  return Append(std::move(field));
}

// Allows a second field of the same name; Fld_index still finds the first one, so the new one is
// reached by position or through the returned pointer.
O_Fld* O_Flds::Add_Force(std::unique_ptr<O_Fld> field) {
  return Append(std::move(field));
}

// An existing field takes over the content through Assign and stays the same object; the given one
// is then destroyed. Unlike in Add, a null field is refused.
O_Fld* O_Flds::Add_Copy_Fld(std::unique_ptr<O_Fld> field) {
  if (!field) return nullptr;
  if (O_Fld* existing = Fld_Is_Exist(field->fld_Name)) {
    existing->Assign(field.get());
    return existing;
  }
  return Append(std::move(field));
}

// A position past the end is reached by padding with null entries: in a record of 2, position 5
// puts nulls at 2, 3 and 4. This is one reason why the loops here skip null entries. A negative
// position counts as 0.
void O_Flds::Insert_Fld_in_Order(std::unique_ptr<O_Fld> field, int position) {
  if (position < 0) position = 0;
  while (count() < position) add(nullptr);
  insert(position, field.release());
}

// The field takes its type from the value. An existing field of the name is returned with its own
// value untouched; Add_Fld_forced is the variant that overwrites it.
O_Fld* O_Flds::Add_Fld(std::string_view name, const O_Value& value) {
  if (O_Fld* existing = Fld_Is_Exist(name)) return existing;
  auto fld = O_Fld::Create(name, value.Data_Type());
  fld->Value().Assign(&value);
  return Append(std::move(fld));
}

O_Fld* O_Flds::Add_Fld_forced(std::string_view name, const O_Value& value) {
  if (O_Fld* existing = Fld_Is_Exist(name)) {
    existing->Value().Assign(&value);
    return existing;
  }
  return Add_Fld(name, value);
}

// The type counts just for a new field; an existing one is returned with whatever type it has.
O_Fld* O_Flds::Add_empty_Fld(std::string_view name, T_Data_Type type) {
  if (O_Fld* existing = Fld_Is_Exist(name)) return existing;
  return Append(O_Fld::Create(name, type));
}

O_Fld* O_Flds::Add_Text_Fld(std::string_view name, std::string_view text) {
  if (O_Fld* existing = Fld_Is_Exist(name)) return existing;
  return Append(O_Fld::Create_Text(name, text));
}

O_Fld* O_Flds::Add_Num_Fld(std::string_view name, long double number) {
  if (O_Fld* existing = Fld_Is_Exist(name)) return existing;
  return Append(O_Fld::Create_Num(name, number));
}

O_Fld* O_Flds::Add_Date_Fld(std::string_view name, std::string_view date_text) {
  if (O_Fld* existing = Fld_Is_Exist(name)) return existing;
  return Append(O_Fld::Create_Date(name, date_text));
}

O_Fld* O_Flds::Add_Logic_Fld(std::string_view name, T_Logic logic) {
  if (O_Fld* existing = Fld_Is_Exist(name)) return existing;
  return Append(O_Fld::Create_Logic(name, logic));
}

// The update mark is set on an existing field too, while its text stays as it was, because
// Add_Text_Fld does not overwrite.
O_Fld* O_Flds::Add_Text_Fld_op(std::string_view name, std::string_view text, T_Update_State op) {
  O_Fld* fld = Add_Text_Fld(name, text);
  fld->Update_Op = op;
  return fld;
}

// As with the text variant, an existing field gets the new mark but keeps its old number.
O_Fld* O_Flds::Add_Num_Fld_Op(std::string_view name, T_Update_State op, long double number) {
  O_Fld* fld = Add_Num_Fld(name, number);
  fld->Update_Op = op;
  return fld;
}

O_Fld* O_Flds::Add_table_Fld(std::string_view name, std::string_view text) {
  if (O_Fld* existing = Fld_Is_Exist(name)) return existing;
  auto fld = O_Fld::Create(name, T_Data_Type::IS_TABLE);
  fld->AsText(text);
  return Append(std::move(fld));
}

O_Fld* O_Flds::Add_object_Fld(std::string_view name, O_Plain_Object* object) {
  if (O_Fld* existing = Fld_Is_Exist(name)) return existing;
  auto fld = O_Fld::Create(name, T_Data_Type::IS_OBJECT);
  fld->Asobject(object);
  return Append(std::move(fld));
}

// Null lines give a memo with empty text; otherwise each line is ended by a line break before the
// lines are stored as one text.
O_Fld* O_Flds::Add_Memo_Fld(std::string_view name, const T_Strings* lines) {
  return Add_Memo_text_Fld(name, lines ? Lines_Text(*lines) : std::string());
}

O_Fld* O_Flds::Add_Memo_text_Fld(std::string_view name, std::string_view text) {
  if (O_Fld* existing = Fld_Is_Exist(name)) return existing;
  auto fld = O_Fld::Create(name, T_Data_Type::IS_MEMO);
  fld->Value().Text(text);
  return Append(std::move(fld));
}

// The structure is set before Add looks at the name, so a field already there keeps its own type,
// decimals, size and required mark.
O_Fld* O_Flds::Add_Fld_Struct(std::string_view name, T_Data_Type type, int decimals, int size,
                              T_Logic required) {
  auto fld = O_Fld::Create(name, type);
  fld->Dec = decimals;
  fld->Size = size;
  fld->Required = required;
  return Add(std::move(fld));
}

// The put methods overwrite where the Add methods leave alone. The existing field is written in
// place, so pointers to it stay valid.
O_Fld* O_Flds::put_Text_Fld(std::string_view name, std::string_view text) {
  if (O_Fld* existing = Fld_Is_Exist(name)) {
    existing->AsText(text);
    return existing;
  }
  return Append(O_Fld::Create_Text(name, text));
}

O_Fld* O_Flds::put_Num_Fld(std::string_view name, long double number) {
  if (O_Fld* existing = Fld_Is_Exist(name)) {
    existing->AsNum(number);
    return existing;
  }
  return Append(O_Fld::Create_Num(name, number));
}

O_Fld* O_Flds::put_Date_Fld(std::string_view name, std::string_view date_text) {
  if (O_Fld* existing = Fld_Is_Exist(name)) {
    existing->AsDate(date_text);
    return existing;
  }
  return Append(O_Fld::Create_Date(name, date_text));
}

O_Fld* O_Flds::put_Logic_Fld(std::string_view name, T_Logic logic) {
  if (O_Fld* existing = Fld_Is_Exist(name)) {
    existing->AsLogic(logic);
    return existing;
  }
  return Append(O_Fld::Create_Logic(name, logic));
}

// The get methods look just at the field itself. A missing name reaches the conversion as a null
// pointer, so that function decides the result.
std::string O_Flds::get_text(std::string_view name) const {
  return zyl::AsText(Fld_Is_Exist(name));
}
long double O_Flds::get_num(std::string_view name) const {
  return zyl::AsNum(Fld_Is_Exist(name));
}
long long O_Flds::get_int(std::string_view name) const {
  return zyl::AsInt(Fld_Is_Exist(name));
}
std::string O_Flds::get_date(std::string_view name) const {
  const O_Fld* fld = Fld_Is_Exist(name);
  return fld ? fld->AsDate() : std::string();
}
T_Logic O_Flds::get_logic(std::string_view name) const {
  return zyl::AsLogic(Fld_Is_Exist(name));
}
bool O_Flds::get_boolean(std::string_view name) const {
  return zyl::Asboolean(Fld_Is_Exist(name));
}

// A name not in the record is passed over silently; nothing is added.
void O_Flds::Update_Fld_Data(std::string_view name, const O_Value& value) {
  if (O_Fld* fld = Fld_Is_Exist(name)) fld->Value().Assign(&value);
}

T_Logic O_Flds::rename_fld(std::string_view old_name, std::string_view new_name) {
  O_Fld* fld = Fld_Is_Exist(old_name);
  if (fld == nullptr) return '0';
  fld->fld_Name = std::string(new_name);
  // The slots were placed by the old name's hash, and changing a name inside a field does not
  // touch version_, so they have to be dropped by hand.
  f_indexed = false;
  return '1';
}

void O_Flds::Delete_Fld_By_Index(int index) {
  get_obj(index);  // a position outside the record throws, as every positional operation does
  delete_free(index);
}

// Searches from the end, so with A, B, A the field at position 2 goes, whereas a lookup finds the
// one at 0. Returns 0 after a deletion and -1 when nothing matched.
int O_Flds::Delete_Fld_By_name(std::string_view name) {
  if (name.empty()) return -1;
  const std::string key = Upper_Text(name);
  for (int i = count() - 1; i >= 0; --i) {
    const O_Fld* fld = Get(i);
    if (fld != nullptr && Upper_Text(fld->fld_Name) == key) {
      delete_free(i);
      return 0;
    }
  }
  return -1;
}

void O_Flds::remove_empty_flds() {
  // Backwards, so that a deletion does not shift the positions still to be visited. Null entries
  // stay.
  for (int i = count() - 1; i >= 0; --i) {
    const O_Fld* fld = Get(i);
    if (fld != nullptr && fld->Value().Is_Empty() == '1') delete_free(i);
  }
}

void O_Flds::Assign(const O_Flds& other) {
  // Without this check the record would be cleared before it is copied from itself.
  if (&other == this) return;
  clear_data();
  // Copies names, types and values through Add_Fld. Null entries are left out, and Dec, Size,
  // Required and Update_Op are not carried over.
  Add_Flds(other);
}

// Fields whose name is already here keep their value; just the missing ones are added.
void O_Flds::Add_Flds(const O_Flds& other) {
  if (&other == this) return;
  for (int i = 0; i < other.count(); ++i)
    if (const O_Fld* fld = other.Get(i)) Add_Fld(fld->fld_Name, fld->Value());
}

void O_Flds::Add_Flds_forced(const O_Flds& other) {
  if (&other == this) return;
  for (int i = 0; i < other.count(); ++i)
    if (const O_Fld* fld = other.Get(i)) Add_Fld_forced(fld->fld_Name, fld->Value());
}

// The opposite of Add_Flds: values go into fields that exist here, and names unknown to this
// record are ignored.
void O_Flds::Copy_Flds_Data(const O_Flds& other) {
  if (&other == this) return;
  for (int i = 0; i < other.count(); ++i)
    if (const O_Fld* fld = other.Get(i)) Update_Fld_Data(fld->fld_Name, fld->Value());
}

void O_Flds::Put_Flds_Data(const O_Flds& other) {
  if (&other == this) return;
  for (int i = 0; i < other.count(); ++i)
    if (const O_Fld* fld = other.Get(i)) add_forced_Fld_Data(fld->fld_Name, fld->Value());
}

// Returns 1 when the field was inserted and 0 when the name already exists, in which case neither
// its value nor its place changes.
int O_Flds::Insert_Fld(int position, std::string_view name, const O_Value& value) {
  if (Fld_Is_Exist(name) != nullptr) return 0;
  auto fld = O_Fld::Create(name, value.Data_Type());
  fld->Value().Assign(&value);
  Insert_Fld_in_Order(std::move(fld), position);
  return 1;
}

int O_Flds::Insert_text_Fld(int position, std::string_view name, std::string_view text) {
  // The value is made with its type first, because Insert_Fld creates the field from the type the
  // value reports.
  O_Value value(T_Data_Type::IS_TEXT);
  value.AsText(text);
  return Insert_Fld(position, name, value);
}

int O_Flds::Insert_num_Fld(int position, std::string_view name, long double number) {
  O_Value value(T_Data_Type::IS_NUMBER);
  value.AsNum(number);
  return Insert_Fld(position, name, value);
}

int O_Flds::Insert_logic_Fld(int position, std::string_view name, T_Logic logic) {
  O_Value value(T_Data_Type::IS_LOGIC);
  value.AsLogic(logic);
  return Insert_Fld(position, name, value);
}

int O_Flds::Insert_date_Fld(int position, std::string_view name, std::string_view date_text) {
  O_Value value(T_Data_Type::IS_DATE);
  value.AsDate(date_text);
  return Insert_Fld(position, name, value);
}

void O_Flds::Insert_Flds(int position, const O_Flds& other) {
  if (&other == this) return;
  // Each field aims at position plus its own index in the other record: three new fields inserted
  // at 2 land at 2, 3 and 4.
  for (int i = 0; i < other.count(); ++i)
    if (const O_Fld* fld = other.Get(i)) Insert_Fld(position + i, fld->fld_Name, fld->Value());
}

std::string O_Flds::Fld_AsText(int index) const {
  return zyl::AsText(Get(index));
}
long double O_Flds::Fld_AsNum(int index) const {
  return zyl::AsNum(Get(index));
}
std::string O_Flds::Fld_AsDate(int index) const {
  return zyl::AsDate(Get(index));
}
T_Logic O_Flds::Fld_AsLogic(int index) const {
  return zyl::AsLogic(Get(index));
}

// The Name_ methods go through Fld_By_Name, so asking for a missing field leaves a trace message,
// which the get methods do not.
std::string O_Flds::Name_AsText(std::string_view name) const {
  return zyl::AsText(Fld_By_Name(name));
}
long long O_Flds::Name_AsInt(std::string_view name) const {
  return zyl::AsInt(Fld_By_Name(name));
}
long double O_Flds::Name_AsNum(std::string_view name) const {
  return zyl::AsNum(Fld_By_Name(name));
}
std::string O_Flds::Name_AsDate(std::string_view name) const {
  return zyl::AsDate(Fld_By_Name(name));
}
T_Logic O_Flds::Name_AsLogic(std::string_view name) const {
  return zyl::AsLogic(Fld_By_Name(name));
}
std::string O_Flds::Name_AsText_trim(std::string_view name) const {
  return Trim_Text(Name_AsText(name));
}

// A text that Is_Empty_Value_Logic counts as empty is turned into a truly empty one, so callers
// can test with empty().
std::string O_Flds::Name_AbsText(std::string_view name) const {
  std::string text = Name_AsText_trim(name);
  return Is_Empty_Value_Logic(text) == '1' ? std::string() : text;
}

T_Strings O_Flds::Name_AsMemo(std::string_view name) const {
  const O_Fld* fld = Fld_By_Name(name);
  return fld ? Text2Lines(fld->Value().Text()) : T_Strings();
}

// Gives the S_PARAM field just when it has an entry of this name, so null covers both a missing
// field and a missing entry.
O_Fld* O_Flds::S_Param_Fld_For(std::string_view name) const {
  O_Fld* s_param = Fld_Is_Exist("S_PARAM");
  return (s_param != nullptr && s_param->has_param(name)) ? s_param : nullptr;
}

std::string O_Flds::S_Param_Entry(std::string_view name) const {
  const O_Fld* s_param = S_Param_Fld_For(name);
  return s_param ? s_param->Get_AsText_from_param(name) : std::string();
}

std::string O_Flds::AsText(std::string_view name) const {
  return zyl::AsText(Fld_Is_Exist(name));
}

// A field of the name wins, even if it is empty; the S_PARAM entry is asked when there is no such
// field. With neither, an empty text is converted. The integer, logic, boolean and memo variants
// follow the same order.
long double O_Flds::AsNum(std::string_view name) const {
  if (const O_Fld* fld = Fld_Is_Exist(name)) return fld->AsNum();
  return Text2Num(S_Param_Entry(name));
}

long long O_Flds::AsInt(std::string_view name) const {
  if (const O_Fld* fld = Fld_Is_Exist(name)) return fld->AsInt();
  return Text2Int(S_Param_Entry(name));
}

std::string O_Flds::AsDate(std::string_view name) const {
  if (const O_Fld* fld = Fld_Is_Exist(name)) return fld->AsDate();
  // The entry comes back as the text it is stored as, with no conversion to a date.
  return S_Param_Entry(name);
}

T_Logic O_Flds::AsLogic(std::string_view name) const {
  if (const O_Fld* fld = Fld_Is_Exist(name)) return fld->AsLogic();
  return Text2Logic(S_Param_Entry(name));
}

bool O_Flds::Asboolean(std::string_view name) const {
  if (const O_Fld* fld = Fld_Is_Exist(name)) return fld->Asboolean();
  return Text2Boolean(S_Param_Entry(name));
}

T_Strings O_Flds::AsMemo(std::string_view name) const {
  if (const O_Fld* fld = Fld_Is_Exist(name)) return Text2Lines(fld->Value().Text());
  return Text2Lines(S_Param_Entry(name));
}

// Reads one entry from the parameter list kept inside a field. Reading does not create the field:
// without it the result is empty, 0, '0' or false by type.
std::string O_Flds::get_text_param(std::string_view fld_name, std::string_view id) const {
  const O_Fld* fld = Fld_Is_Exist(fld_name);
  return fld ? fld->Get_AsText_from_param(id) : std::string();
}
long double O_Flds::get_num_param(std::string_view fld_name, std::string_view id) const {
  const O_Fld* fld = Fld_Is_Exist(fld_name);
  return fld ? fld->Get_Asnum_from_param(id) : 0;
}
long long O_Flds::get_int_param(std::string_view fld_name, std::string_view id) const {
  const O_Fld* fld = Fld_Is_Exist(fld_name);
  return fld ? fld->Get_Asint_from_param(id) : 0;
}
std::string O_Flds::get_date_param(std::string_view fld_name, std::string_view id) const {
  const O_Fld* fld = Fld_Is_Exist(fld_name);
  return fld ? fld->Get_Asdate_from_param(id) : std::string();
}
T_Logic O_Flds::get_logic_param(std::string_view fld_name, std::string_view id) const {
  const O_Fld* fld = Fld_Is_Exist(fld_name);
  return fld ? fld->Get_Aslogic_from_param(id) : '0';
}
bool O_Flds::get_boolean_param(std::string_view fld_name, std::string_view id) const {
  const O_Fld* fld = Fld_Is_Exist(fld_name);
  return fld ? fld->Get_Asboolean_from_param(id) : false;
}

// Makes the memo field at the first write and returns the existing one after that, so the put
// methods can use the result without a null test.
O_Fld* O_Flds::Param_Fld(std::string_view fld_name) {
  return Add_empty_Fld(fld_name, T_Data_Type::IS_MEMO);
}

void O_Flds::put_text_param(std::string_view fld_name, std::string_view id, std::string_view text) {
  Param_Fld(fld_name)->Put_AsText2param(id, text);
}
void O_Flds::put_num_param(std::string_view fld_name, std::string_view id, long double number) {
  Param_Fld(fld_name)->Put_Asnum2param(id, number);
}
void O_Flds::put_int_param(std::string_view fld_name, std::string_view id, long long number) {
  Param_Fld(fld_name)->Put_Asint2param(id, number);
}
void O_Flds::put_date_param(std::string_view fld_name, std::string_view id, std::string_view date_text) {
  Param_Fld(fld_name)->Put_Asdate2param(id, date_text);
}
void O_Flds::put_logic_param(std::string_view fld_name, std::string_view id, T_Logic logic) {
  Param_Fld(fld_name)->Put_Aslogic2param(id, logic);
}
void O_Flds::put_boolean_param(std::string_view fld_name, std::string_view id, bool value) {
  Param_Fld(fld_name)->Put_Asboolean2param(id, value);
}

// Compares position by position, so A, B and B, A are not equal. Names must match exactly, case
// and blanks included, unlike in lookups by name.
T_Logic O_Flds::Is_Equal(const O_Flds& other) const {
  if (count() != other.count()) return '0';
  for (int i = 0; i < count(); ++i) {
    const O_Fld* mine = Get(i);
    const O_Fld* theirs = other.Get(i);
    if (mine == nullptr || theirs == nullptr) {
      // At least one side is null here, so the pointers are the same just when both are; two null
      // entries count as equal.
      if (mine != theirs) return '0';
      continue;
    }
    if (mine->fld_Name != theirs->fld_Name) return '0';
    if (mine->Value().Is_Equal(theirs->Value()) != '1') return '0';
  }
  return '1';
}

T_Logic O_Flds::Fld_Matched(const O_Fld* field) const {
  if (field == nullptr) return '0';
  const O_Fld* mine = Fld_Is_Exist(field->fld_Name);
  return mine ? mine->Equal(field) : '0';
}

T_Logic O_Flds::Fld_Matched_Nearest(const O_Fld* field) const {
  if (field == nullptr) return '0';
  const O_Fld* mine = Fld_Is_Exist(field->fld_Name);
  return mine ? mine->Equal_Nearest(field) : '0';
}

// Goes one way: each field of the other record must match one here, but this record may have more.
// Order does not matter, and an empty other record matches.
T_Logic O_Flds::Flds_Matched(const O_Flds& other) const {
  for (int i = 0; i < other.count(); ++i) {
    const O_Fld* fld = other.Get(i);
    if (fld != nullptr && Fld_Matched(fld) != '1') return '0';
  }
  return '1';
}

bool O_Flds::Fld_is_equal(const O_Fld* field) const {
  if (field == nullptr) return false;
  const O_Fld* mine = Fld_Is_Exist(field->fld_Name);
  // Compares the two values as texts through Is_Same_Value, where Fld_Matched leaves the
  // comparison to the field's Equal.
  return mine != nullptr && Is_Same_Value(mine->AsText(), field->AsText());
}

// One way like Flds_Matched: further fields in this record do not count against equality.
bool O_Flds::Flds_are_equal(const O_Flds& other) const {
  for (int i = 0; i < other.count(); ++i) {
    const O_Fld* fld = other.Get(i);
    if (fld != nullptr && !Fld_is_equal(fld)) return false;
  }
  return true;
}

}  // namespace zyl
