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

// A packed parameter text as a parameter list, and back. The text form is the string list's: every
// line followed by CR LF.
o_param_list Params_Of(std::string_view text) {
  o_param_list params;
  params.ini2param(Text2Lines(text));
  return params;
}

std::string Lines_Text(const T_Strings& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

T_Logic Logic_Of(bool value) {
  return value ? '1' : '0';
}

// Freed field objects kept for the next ones, per thread. The list itself is plain data, usable up
// to the thread's very end; its keeper hands the blocks back to the allocator when the thread ends
// and closes the list, so that a field freed later (a static record at exit) goes straight back.
// The sanitizer builds bypass the store: every field's life stays visible to them.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeep_Fld_Blocks = false;
#else
constexpr bool kKeep_Fld_Blocks = true;
#endif
constexpr int kKept_Fld_Blocks = 4096;

struct Fld_Block {
  Fld_Block* next;
};

struct Fld_Blocks {
  Fld_Block* head = nullptr;
  int count = 0;
  bool closed = false;
};

thread_local Fld_Blocks fld_blocks;

struct Fld_Blocks_Keeper {
  ~Fld_Blocks_Keeper() {
    fld_blocks.closed = true;
    while (Fld_Block* block = fld_blocks.head) {
      fld_blocks.head = block->next;
      ::operator delete(block);
    }
    fld_blocks.count = 0;
  }
};

thread_local Fld_Blocks_Keeper fld_blocks_keeper;

}  // namespace

// ---------------------------------------------------------------------------------------------
// O_Fld

void* O_Fld::operator new(std::size_t size) {
  // A derived field (a display column) is larger: it comes from the allocator.
  if (kKeep_Fld_Blocks && size == sizeof(O_Fld) && fld_blocks.head != nullptr) {
    Fld_Block* block = fld_blocks.head;
    fld_blocks.head = block->next;
    --fld_blocks.count;
    return block;
  }
  return ::operator new(size);
}

void O_Fld::operator delete(void* block, std::size_t size) noexcept {
  if (kKeep_Fld_Blocks && block != nullptr && size == sizeof(O_Fld) && !fld_blocks.closed &&
      fld_blocks.count < kKept_Fld_Blocks) {
    // Touching the keeper makes sure it exists to empty the list when the thread ends.
    static_cast<void>(&fld_blocks_keeper);
    auto* kept = static_cast<Fld_Block*>(block);
    kept->next = fld_blocks.head;
    fld_blocks.head = kept;
    ++fld_blocks.count;
    return;
  }
  ::operator delete(block);
}

static_assert(O_Live_Flds::kNot_Live == static_cast<std::size_t>(-1));

O_Fld::O_Fld(std::string_view name, T_Data_Type type)
    : fld_Name(name),
      f_value(type == T_Data_Type::IS_UNKNOWN ? T_Data_Type::IS_TEXT : type) {
  Register_Fld(this, &f_live_slot);
}

O_Fld::~O_Fld() {
  Unregister_Fld(this, &f_live_slot);
}

std::unique_ptr<O_Fld> O_Fld::Create(std::string_view name, T_Data_Type type) {
  return std::make_unique<O_Fld>(name, type);
}

std::unique_ptr<O_Fld> O_Fld::Create_Text(std::string_view name, std::string_view text) {
  auto fld = Create(name, T_Data_Type::IS_TEXT);
  fld->AsText(text);
  return fld;
}

std::unique_ptr<O_Fld> O_Fld::Create_Num(std::string_view name, long double number) {
  auto fld = Create(name, T_Data_Type::IS_NUMBER);
  fld->AsNum(number);
  return fld;
}

std::unique_ptr<O_Fld> O_Fld::Create_Date(std::string_view name, std::string_view date_text) {
  auto fld = Create(name, T_Data_Type::IS_DATE);
  fld->AsDate(date_text);
  return fld;
}

std::unique_ptr<O_Fld> O_Fld::Create_Logic(std::string_view name, T_Logic logic) {
  auto fld = Create(name, T_Data_Type::IS_LOGIC);
  fld->AsLogic(logic);
  return fld;
}

void O_Fld::Assign(const O_Fld* other) {
  if (other == nullptr || other == this) return;
  f_value.Assign(&other->f_value);
  Size = other->Size;
  Dec = other->Dec;
}

std::string O_Fld::AsText_trim() const {
  return Trim_Text(AsText());
}
void O_Fld::AsText_trim(std::string_view text) {
  AsText(Trim_Text(text));
}

T_Logic O_Fld::Equal(const O_Fld* other) const {
  return other == nullptr ? '0' : f_value.Is_Equal(other->f_value);
}
T_Logic O_Fld::Greater(const O_Fld* other) const {
  return other == nullptr ? '0' : f_value.Is_Greater(other->f_value);
}
T_Logic O_Fld::Less(const O_Fld* other) const {
  return other == nullptr ? '0' : f_value.Is_Less(other->f_value);
}
T_Logic O_Fld::Equal_Greater(const O_Fld* other) const {
  return Logic_Of(Greater(other) == '1' || Equal(other) == '1');
}
T_Logic O_Fld::Equal_Less(const O_Fld* other) const {
  return Logic_Of(Less(other) == '1' || Equal(other) == '1');
}
T_Logic O_Fld::Is_Between(const O_Fld* first, const O_Fld* last) const {
  return Logic_Of(Equal_Greater(first) == '1' && Equal_Less(last) == '1');
}
T_Logic O_Fld::Equal_Nearest(const O_Fld* other) const {
  if (other == nullptr) return '0';
  if (f_value.Is_Equal_Nearest(other->f_value) == '1') return '1';
  return other->f_value.Is_Equal_Nearest(f_value);
}

bool O_Fld::has_param(std::string_view id) const {
  return Pos_Text(id, AsText()) > 0;
}

bool O_Fld::is_s_param_fld() const {
  return Upper_Text(fld_Name) == "S_PARAM";
}

std::string O_Fld::Get_AsText_from_param(std::string_view id) const {
  if (!has_param(id)) return {};
  return Params_Of(AsText()).get_param_text(Upper_Text(id));
}

void O_Fld::Put_AsText2param(std::string_view id, std::string_view text) {
  o_param_list params = Params_Of(f_value.Text());
  params.add_param_text(id, text);
  f_value.Text(Lines_Text(params.lines()));
}

long double O_Fld::Get_Asnum_from_param(std::string_view id) const {
  return Text2Num(Get_AsText_from_param(id));
}
void O_Fld::Put_Asnum2param(std::string_view id, long double number) {
  Put_AsText2param(id, Num2Text(number));
}
long long O_Fld::Get_Asint_from_param(std::string_view id) const {
  return Text2Int(Get_AsText_from_param(id));
}
void O_Fld::Put_Asint2param(std::string_view id, long long number) {
  Put_AsText2param(id, Num2Text(static_cast<long double>(number)));
}
T_Logic O_Fld::Get_Aslogic_from_param(std::string_view id) const {
  return Text2Logic(Get_AsText_from_param(id));
}
void O_Fld::Put_Aslogic2param(std::string_view id, T_Logic logic) {
  Put_AsText2param(id, Logic2Text(logic));
}
bool O_Fld::Get_Asboolean_from_param(std::string_view id) const {
  return Text2Boolean(Get_AsText_from_param(id));
}
void O_Fld::Put_Asboolean2param(std::string_view id, bool value) {
  Put_AsText2param(id, Boolean2Text(value));
}
std::string O_Fld::Get_Asdate_from_param(std::string_view id) const {
  return Get_AsText_from_param(id);
}
void O_Fld::Put_Asdate2param(std::string_view id, std::string_view date_text) {
  Put_AsText2param(id, date_text);
}

// --- views on a field that may be nil

T_Data_Type Data_Type(const O_Fld* fld) {
  return fld ? fld->Data_Type() : T_Data_Type::IS_UNKNOWN;
}
std::string AsText(const O_Fld* fld) {
  return fld ? fld->AsText() : std::string();
}
std::string AsText_trim(const O_Fld* fld) {
  return fld ? fld->AsText_trim() : std::string();
}
long double AsNum(const O_Fld* fld) {
  return fld ? fld->AsNum() : 0;
}
long long AsInt(const O_Fld* fld) {
  return fld ? fld->AsInt() : 0;
}
std::string AsDate(const O_Fld* fld) {
  return fld ? fld->AsDate() : std::string("0000-00-00");
}
T_Logic AsLogic(const O_Fld* fld) {
  return fld ? fld->AsLogic() : '0';
}
bool Asboolean(const O_Fld* fld) {
  return fld ? fld->Asboolean() : false;
}
O_Plain_Object* Asobject(const O_Fld* fld) {
  return fld ? fld->Asobject() : nullptr;
}
void AsText(O_Fld* fld, std::string_view text) {
  if (fld) fld->AsText(text);
}
void AsText_trim(O_Fld* fld, std::string_view text) {
  if (fld) fld->AsText_trim(text);
}
void AsNum(O_Fld* fld, long double number) {
  if (fld) fld->AsNum(number);
}
void AsInt(O_Fld* fld, long long number) {
  if (fld) fld->AsInt(number);
}
void AsDate(O_Fld* fld, std::string_view date_text) {
  if (fld) fld->AsDate(date_text);
}
void AsLogic(O_Fld* fld, T_Logic logic) {
  if (fld) fld->AsLogic(logic);
}
void Asboolean(O_Fld* fld, bool value) {
  if (fld) fld->Asboolean(value);
}
void Asobject(O_Fld* fld, O_Plain_Object* object) {
  if (fld) fld->Asobject(object);
}

// ---------------------------------------------------------------------------------------------
// O_Flds

O_Flds::~O_Flds() {
  clear_data();
}

namespace {

// Nearly every entry is a plain field: known by its type alone, without the search of a cast.
O_Fld* As_Fld(O_Plain_Object* object) {
  if (object == nullptr) return nullptr;
  return typeid(*object) == typeid(O_Fld) ? static_cast<O_Fld*>(object) : dynamic_cast<O_Fld*>(object);
}

}  // namespace

O_Fld* O_Flds::Get(int index) const {
  return As_Fld(get_obj(index));
}

namespace {

// Records of fewer fields are walked: that is cheaper than a hash.
constexpr int kIndexed_From = 12;

// A hash of Key_Text(name) (name trimmed), without making it.
std::size_t Key_Hash(std::string_view trimmed) {
  std::size_t hash = 1469598103934665603ull;
  for (const char c : trimmed) hash = (hash ^ static_cast<unsigned char>(Upper_Byte(c))) * 1099511628211ull;
  return hash;
}

}  // namespace

void O_Flds::Index_Names() const {
  // Room for the record to double before it is made again.
  std::size_t size = 64;
  while (size < 4 * static_cast<std::size_t>(count())) size *= 2;
  f_name_slots.assign(size, 0);
  f_named = 0;
  f_indexed = true;
  f_indexed_version = version_;
  for (int i = 0; i < count(); ++i) Index_Name(i);
}

void O_Flds::Index_Name(int position) const {
  const O_Fld* fld = As_Fld(items_[static_cast<std::size_t>(position)]);
  if (fld == nullptr) return;
  const std::string_view key = Trimmed_Name(fld->fld_Name);
  if (key.empty()) return;
  if (2 * static_cast<std::size_t>(f_named + 1) > f_name_slots.size()) {
    Index_Names();  // made again larger, this position with the others
    return;
  }
  const std::size_t mask = f_name_slots.size() - 1;
  for (std::size_t slot = Key_Hash(key) & mask;; slot = (slot + 1) & mask) {
    const int held = f_name_slots[slot];
    if (held == 0) {
      f_name_slots[slot] = position + 1;
      ++f_named;
      return;
    }
    // A name already held keeps its first position.
    const O_Fld* other = As_Fld(items_[static_cast<std::size_t>(held - 1)]);
    if (other != nullptr && Same_Name_Key(other->fld_Name, key)) return;
  }
}

int O_Flds::Fld_index(std::string_view name) const {
  const std::string_view key = Trimmed_Name(name);
  if (key.empty()) return -1;
  const int n = count();
  if (n >= kIndexed_From) {
    if (!Names_Indexed()) Index_Names();
    const std::size_t mask = f_name_slots.size() - 1;
    for (std::size_t slot = Key_Hash(key) & mask;; slot = (slot + 1) & mask) {
      const int held = f_name_slots[slot];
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

O_Fld* O_Flds::Fld_Is_Exist(std::string_view name) const {
  const int index = Fld_index(name);
  return index < 0 ? nullptr : Get(index);
}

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

O_Fld* O_Flds::Append(std::unique_ptr<O_Fld> field) {
  O_Fld* raw = field.release();
  const bool indexed = Names_Indexed();
  // A field just made is in no list: appended without looking for it among the entries.
  items_.push_back(raw);
  ++version_;
  if (indexed) {
    f_indexed_version = version_;
    Index_Name(count() - 1);
  }
  return raw;
}

O_Fld* O_Flds::Add(std::unique_ptr<O_Fld> field) {
  if (field) {
    if (O_Fld* existing = Fld_Is_Exist(field->fld_Name)) return existing;
  }
  return Append(std::move(field));
}

O_Fld* O_Flds::Add_Force(std::unique_ptr<O_Fld> field) {
  return Append(std::move(field));
}

O_Fld* O_Flds::Add_Copy_Fld(std::unique_ptr<O_Fld> field) {
  if (!field) return nullptr;
  if (O_Fld* existing = Fld_Is_Exist(field->fld_Name)) {
    existing->Assign(field.get());
    return existing;
  }
  return Append(std::move(field));
}

void O_Flds::Insert_Fld_in_Order(std::unique_ptr<O_Fld> field, int position) {
  if (position < 0) position = 0;
  while (count() < position) add(nullptr);
  insert(position, field.release());
}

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

O_Fld* O_Flds::Add_Text_Fld_op(std::string_view name, std::string_view text, T_Update_State op) {
  O_Fld* fld = Add_Text_Fld(name, text);
  fld->Update_Op = op;
  return fld;
}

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

O_Fld* O_Flds::Add_Memo_Fld(std::string_view name, const T_Strings* lines) {
  return Add_Memo_text_Fld(name, lines ? Lines_Text(*lines) : std::string());
}

O_Fld* O_Flds::Add_Memo_text_Fld(std::string_view name, std::string_view text) {
  if (O_Fld* existing = Fld_Is_Exist(name)) return existing;
  auto fld = O_Fld::Create(name, T_Data_Type::IS_MEMO);
  fld->Value().Text(text);
  return Append(std::move(fld));
}

O_Fld* O_Flds::Add_Fld_Struct(std::string_view name, T_Data_Type type, int decimals, int size,
                              T_Logic required) {
  auto fld = O_Fld::Create(name, type);
  fld->Dec = decimals;
  fld->Size = size;
  fld->Required = required;
  return Add(std::move(fld));
}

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

void O_Flds::Update_Fld_Data(std::string_view name, const O_Value& value) {
  if (O_Fld* fld = Fld_Is_Exist(name)) fld->Value().Assign(&value);
}

T_Logic O_Flds::rename_fld(std::string_view old_name, std::string_view new_name) {
  O_Fld* fld = Fld_Is_Exist(old_name);
  if (fld == nullptr) return '0';
  fld->fld_Name = std::string(new_name);
  f_indexed = false;
  return '1';
}

void O_Flds::Delete_Fld_By_Index(int index) {
  get_obj(index);  // a position outside the record throws, as every positional operation does
  delete_free(index);
}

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
  for (int i = count() - 1; i >= 0; --i) {
    const O_Fld* fld = Get(i);
    if (fld != nullptr && fld->Value().Is_Empty() == '1') delete_free(i);
  }
}

void O_Flds::Assign(const O_Flds& other) {
  if (&other == this) return;
  clear_data();
  Add_Flds(other);
}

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

int O_Flds::Insert_Fld(int position, std::string_view name, const O_Value& value) {
  if (Fld_Is_Exist(name) != nullptr) return 0;
  auto fld = O_Fld::Create(name, value.Data_Type());
  fld->Value().Assign(&value);
  Insert_Fld_in_Order(std::move(fld), position);
  return 1;
}

int O_Flds::Insert_text_Fld(int position, std::string_view name, std::string_view text) {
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

std::string O_Flds::Name_AbsText(std::string_view name) const {
  std::string text = Name_AsText_trim(name);
  return Is_Empty_Value_Logic(text) == '1' ? std::string() : text;
}

T_Strings O_Flds::Name_AsMemo(std::string_view name) const {
  const O_Fld* fld = Fld_By_Name(name);
  return fld ? Text2Lines(fld->Value().Text()) : T_Strings();
}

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

T_Logic O_Flds::Is_Equal(const O_Flds& other) const {
  if (count() != other.count()) return '0';
  for (int i = 0; i < count(); ++i) {
    const O_Fld* mine = Get(i);
    const O_Fld* theirs = other.Get(i);
    if (mine == nullptr || theirs == nullptr) {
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
  return mine != nullptr && Is_Same_Value(mine->AsText(), field->AsText());
}

bool O_Flds::Flds_are_equal(const O_Flds& other) const {
  for (int i = 0; i < other.count(); ++i) {
    const O_Fld* fld = other.Get(i);
    if (fld != nullptr && !Fld_is_equal(fld)) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// O_Flds_list

O_Flds_list::~O_Flds_list() {
  clear_data();
}

O_Flds* O_Flds_list::Get(int index) const {
  return dynamic_cast<O_Flds*>(get_obj(index));
}

O_Flds* O_Flds_list::Add(std::unique_ptr<O_Flds> record) {
  O_Flds* raw = record.release();
  add(raw);
  return raw;
}

O_Flds* O_Flds_list::Get_Flds_By_id(std::string_view record_id) const {
  const std::string key = Upper_Text(record_id);
  for (int i = 0; i < count(); ++i) {
    O_Flds* record = Get(i);
    if (record != nullptr && Upper_Text(record->id) == key) return record;
  }
  return nullptr;
}

O_Flds* O_Flds_list::Get_add_Flds_By_id(std::string_view record_id) {
  if (O_Flds* record = Get_Flds_By_id(record_id)) return record;
  auto record = std::make_unique<O_Flds>();
  record->id = std::string(record_id);
  return Add(std::move(record));
}

O_Flds* O_Flds_list::Add_Flds_with_id(std::string_view record_id, const O_Flds& record) {
  O_Flds* target = Get_add_Flds_By_id(record_id);
  target->Add_Flds(record);
  return target;
}

O_Flds* O_Flds_list::Add_Flds(const O_Flds& record) {
  const std::string record_id = record.id;  // the record may be one of this list's own
  return Add_Flds_with_id(record_id, record);
}

void O_Flds_list::add_Flds_List(const O_Flds_list& other) {
  if (&other == this) return;
  for (int i = 0; i < other.count(); ++i)
    if (const O_Flds* record = other.Get(i)) Add_Flds(*record);
}

void O_Flds_list::Move_Flds_List(O_Flds_list& other) {
  if (&other == this) return;
  move_from_list(other);
}

void O_Flds_list::Swap(int i, int j) {
  O_Plain_Object* a = get_obj(i);
  O_Plain_Object* b = get_obj(j);
  set_obj(i, b);
  set_obj(j, a);
}

void O_Flds_list::Sort(std::string_view fld_name) {
  if (count() == 0 || Get(0) == nullptr) return;
  const O_Fld* first = Get(0)->Fld_Is_Exist(fld_name);
  if (first == nullptr) return;
  const bool by_number = first->Data_Type() == T_Data_Type::IS_NUMBER;
  auto less = [&](int a, int b) {
    const O_Fld* fa = Get(a) ? Get(a)->Fld_Is_Exist(fld_name) : nullptr;
    const O_Fld* fb = Get(b) ? Get(b)->Fld_Is_Exist(fld_name) : nullptr;
    if (by_number) return zyl::AsNum(fa) < zyl::AsNum(fb);
    return AsText(fa) < AsText(fb);
  };
  for (int i = 0; i < count(); ++i) {
    int minimum = i;
    for (int j = i + 1; j < count(); ++j)
      if (less(j, minimum)) minimum = j;
    if (minimum != i) Swap(i, minimum);
  }
}

O_Fld* O_Flds_list::Get_Fld_By_Fld_name(std::string_view name) const {
  for (int i = 0; i < count(); ++i) {
    const O_Flds* record = Get(i);
    if (record == nullptr) continue;
    if (O_Fld* fld = record->Fld_Is_Exist(name)) return fld;
  }
  return nullptr;
}

std::string O_Flds_list::Get_Fld_By_Fld_name_astext(std::string_view name) const {
  return zyl::AsText(Get_Fld_By_Fld_name(name));
}
long double O_Flds_list::Get_Fld_By_Fld_name_asnum(std::string_view name) const {
  return zyl::AsNum(Get_Fld_By_Fld_name(name));
}
long long O_Flds_list::Get_Fld_By_Fld_name_asint(std::string_view name) const {
  return zyl::AsInt(Get_Fld_By_Fld_name(name));
}
long long O_Flds_list::Name_AsInt(std::string_view name) const {
  return static_cast<long long>(Get_Fld_By_Fld_name_asnum(name));
}
std::string O_Flds_list::Name_AsDate(std::string_view name) const {
  const O_Fld* fld = Get_Fld_By_Fld_name(name);
  return fld ? fld->AsDate() : std::string();
}
T_Logic O_Flds_list::Name_AsLogic(std::string_view name) const {
  return zyl::AsLogic(Get_Fld_By_Fld_name(name));
}
bool O_Flds_list::get_asboolean(std::string_view name) const {
  return zyl::Asboolean(Get_Fld_By_Fld_name(name));
}

void O_Flds_list::set_astext(std::string_view name, std::string_view text) {
  zyl::AsText(Get_Fld_By_Fld_name(name), text);
}
void O_Flds_list::set_asnum(std::string_view name, long double number) {
  zyl::AsNum(Get_Fld_By_Fld_name(name), number);
}
void O_Flds_list::set_asint(std::string_view name, long long number) {
  zyl::AsInt(Get_Fld_By_Fld_name(name), number);
}
void O_Flds_list::set_asdate(std::string_view name, std::string_view date_text) {
  zyl::AsDate(Get_Fld_By_Fld_name(name), date_text);
}
void O_Flds_list::set_aslogic(std::string_view name, T_Logic logic) {
  zyl::AsLogic(Get_Fld_By_Fld_name(name), logic);
}
void O_Flds_list::set_asboolean(std::string_view name, bool value) {
  zyl::Asboolean(Get_Fld_By_Fld_name(name), value);
}

O_Flds* O_Flds_list::Get_Flds_By_Fld_name(std::string_view name, std::string_view text) const {
  for (int i = 0; i < count(); ++i) {
    O_Flds* record = Get(i);
    if (record == nullptr) continue;
    const O_Fld* fld = record->Fld_Is_Exist(name);
    if (fld != nullptr && fld->AsText() == text) return record;
  }
  return nullptr;
}

int O_Flds_list::remove_fld(std::string_view name) {
  for (int i = 0; i < count(); ++i) {
    O_Flds* record = Get(i);
    if (record == nullptr) continue;
    const int index = record->Fld_index(name);
    if (index >= 0) {
      record->Delete_Fld_By_Index(index);
      return 0;
    }
  }
  return -1;
}

int O_Flds_list::remove_fld_from_flds(std::string_view record_id, std::string_view name) {
  if (record_id.empty()) return remove_fld(name);
  O_Flds* record = Get_Flds_By_id(record_id);
  return record ? record->Delete_Fld_By_name(name) : -1;
}

O_Fld* O_Flds_list::Add_table_Fld(std::string_view record_id, std::string_view name, std::string_view text) {
  return Get_add_Flds_By_id(record_id)->Add_table_Fld(name, text);
}
O_Fld* O_Flds_list::Add_object_Fld(std::string_view record_id, std::string_view name,
                                   O_Plain_Object* object) {
  return Get_add_Flds_By_id(record_id)->Add_object_Fld(name, object);
}
O_Fld* O_Flds_list::Add_Text_Fld(std::string_view record_id, std::string_view name, std::string_view text) {
  return Get_add_Flds_By_id(record_id)->Add_Text_Fld(name, text);
}
O_Fld* O_Flds_list::Add_Num_Fld(std::string_view record_id, std::string_view name, long double number) {
  return Get_add_Flds_By_id(record_id)->Add_Num_Fld(name, number);
}
O_Fld* O_Flds_list::Add_Logic_Fld(std::string_view record_id, std::string_view name, T_Logic logic) {
  return Get_add_Flds_By_id(record_id)->Add_Logic_Fld(name, logic);
}
O_Fld* O_Flds_list::Add_Date_Fld(std::string_view record_id, std::string_view name,
                                 std::string_view date_text) {
  return Get_add_Flds_By_id(record_id)->Add_Date_Fld(name, date_text);
}

// ---------------------------------------------------------------------------------------------
// Name lists

void Split_Names2Flds(std::string_view text, std::string_view separator, O_Flds& record) {
  record.clear_data();
  T_Strings names;
  Split_Text(text, separator, names);
  for (const std::string& name : names) record.Add_Text_Fld(name, "");
}

std::unique_ptr<O_Flds> Create_Names_Flds(std::string_view names) {
  auto record = std::make_unique<O_Flds>();
  Split_Names2Flds(names, ";", *record);
  return record;
}

std::unique_ptr<O_Flds> Names2Flds(std::string_view names) {
  return Create_Names_Flds(names);
}

std::unique_ptr<O_Flds> Names_Values2Flds(std::string_view names, std::string_view values) {
  auto record = Names2Flds(names);
  T_Strings parts;
  Split_Text(values, ";", parts);
  for (int i = 0; i < record->count() && i < static_cast<int>(parts.size()); ++i)
    zyl::AsText(record->Get(i), parts[static_cast<std::size_t>(i)]);
  return record;
}

std::string Flds2Names_Text(const O_Flds* record) {
  std::string text;
  if (record == nullptr) return text;
  bool first = true;
  for (int i = 0; i < record->count(); ++i) {
    const O_Fld* fld = record->Get(i);
    if (fld == nullptr) continue;
    if (!first) text += ",";
    text += Upper_Text(fld->fld_Name);
    first = false;
  }
  return text;
}

std::string Flds_Names_Text(const O_Flds* record) {
  return Flds2Names_Text(record);
}

std::string Flds_Names_Joined(const O_Flds* record, std::string_view separator) {
  std::string text;
  if (record == nullptr) return text;
  bool first = true;
  for (int i = 0; i < record->count(); ++i) {
    const O_Fld* fld = record->Get(i);
    if (fld == nullptr) continue;
    if (!first) text += separator;
    text += fld->fld_Name;
    first = false;
  }
  return Upper_Text(Remove_Chars(text, " \t\r\n"));
}

T_Strings Flds_Names_List(const O_Flds* record) {
  T_Strings names;
  const std::string joined = Flds_Names_Joined(record, ";");
  if (!joined.empty()) Split_Text(joined, ";", names);
  return names;
}

// ---------------------------------------------------------------------------------------------
// O_Disk_File_Name

namespace {

bool Is_Separator(char ch) {
  return ch == '/' || ch == '\\';
}

}  // namespace

void O_Disk_File_Name::Full_Name(std::string_view name) {
  const std::string full(name);
  const std::size_t last_separator = full.find_last_of("/\\");
  const std::string directory =
      last_separator == std::string::npos ? std::string() : full.substr(0, last_separator + 1);
  const std::string file_part = last_separator == std::string::npos ? full : full.substr(last_separator + 1);
  // The extension is what follows the last dot of the file's own name, so a dotted name
  // ("report.v2.pdf") keeps its inner dots and reads back whole.
  const std::size_t dot = file_part.rfind('.');
  File_Name = dot == std::string::npos ? file_part : file_part.substr(0, dot);
  Ext = dot == std::string::npos ? std::string() : file_part.substr(dot + 1);
  Drive = (full.size() >= 2 && full[1] == ':') ? full.substr(0, 2) : std::string();
  f_path = directory;
}

std::string O_Disk_File_Name::Full_Name() const {
  std::string full = f_path + File_Name;
  if (!Ext.empty()) full += "." + Ext;
  return full;
}

void O_Disk_File_Name::Path(std::string_view path) {
  std::string folder(path);
  if (!folder.empty() && !Is_Separator(folder.back())) folder += '/';
  std::string full = folder + File_Name;
  if (!Ext.empty()) full += "." + Ext;
  Full_Name(full);
}

void O_Disk_File_Name::assign_from(const O_Disk_File_Name& other) {
  Drive = other.Drive;
  f_path = other.f_path;
  File_Name = other.File_Name;
  Ext = other.Ext;
}

T_Logic O_Disk_File_Name::Path_has_Drive() const {
  return Drive.empty() ? '0' : '1';
}

T_Logic O_Disk_File_Name::Is_Path_From_Root() const {
  const std::string full = Full_Name();
  const std::size_t at = Drive.empty() ? 0 : 2;
  return (full.size() > at && Is_Separator(full[at])) ? '1' : '0';
}

T_Logic O_Disk_File_Name::Is_File() const {
  std::error_code error;
  return std::filesystem::is_regular_file(Full_Name(), error) ? '1' : '0';
}

}  // namespace zyl
