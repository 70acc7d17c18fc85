/*
 * Builds single fields, compares them, reads and writes named entries packed in a field's text,
 * and offers free functions that take a nil field. The value work is passed to the O_Value held in
 * the field; this code adds the nil handling and combines the answers. Packed entries go through
 * one reader and one writer, Get_AsText_from_param and Put_AsText2param, and the typed versions
 * convert around them. The storage of plain O_Fld objects is recycled through a per-thread list
 * shared by operator new and operator delete.
 */
#include "database/fields.h"

#include <filesystem>
#include <system_error>
#include <typeinfo>
#include <utility>

#include "foundation/globals.h"
#include "foundation/name_keys.h"
#include "foundation/numbers.h"
#include "foundation/param_list.h"
#include "foundation/sanitizer.h"

namespace zyl {

namespace {

// A packed parameter text as a parameter list; the list goes back as a memo (O_Value::AsMemo: every
// line followed by CR LF).
o_param_list Params_Of(std::string_view text) {
  o_param_list params;
  params.ini2param(Text2Lines(text));
  return params;
}

// Freed field objects kept for the next ones, per thread. The list itself is plain data, usable up
// to the thread's very end; its keeper hands the blocks back to the allocator when the thread ends
// and closes the list, so that a field freed later (a static record at exit) goes straight back.
// The sanitizer builds bypass the store: every field's life stays visible to them.
constexpr bool kKeep_Fld_Blocks = !kAddress_Sanitizer;
// Limit per thread: a block freed while 4096 are already kept goes back to the allocator.
constexpr int kKept_Fld_Blocks = 4096;

// The link is written over the first bytes of a field already destroyed, so a kept block needs no
// memory of its own.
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
      // The link lives inside the block, so it must be read before the block is released.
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
    // The block freed last is reused first. Its bytes are not cleared; the constructor that runs
    // next sets up the field.
    Fld_Block* block = fld_blocks.head;
    fld_blocks.head = block->next;
    --fld_blocks.count;
    return block;
  }
  // Kept blocks were obtained here too, with the same size, so a field may be released either way
  // whichever way it was obtained.
  return ::operator new(size);
}

// The destructor is virtual, so size is that of the object's real class even when it is deleted
// through an O_Fld pointer. A larger derived field therefore never lands among blocks meant for a
// plain O_Fld.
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

// The header starts f_live_slot with a bare -1 instead of the registry's constant; if the two ever
// differ, the build stops here.
static_assert(O_Live_Flds::kNot_Live == static_cast<std::size_t>(-1));

// The registry is handed the address of f_live_slot along with the field, and the destructor
// passes the same pair to sign off.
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

// Required and Param_Ref also keep the target's own settings; a caller that needs them copied must
// do so itself.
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
// A nil field gives '0' from both halves and so '0' here; Equal_Less behaves alike.
T_Logic O_Fld::Equal_Greater(const O_Fld* other) const {
  return Boolean2Logic(Greater(other) == '1' || Equal(other) == '1');
}
T_Logic O_Fld::Equal_Less(const O_Fld* other) const {
  return Boolean2Logic(Less(other) == '1' || Equal(other) == '1');
}
// A nil bound makes the answer '0'; it does not mean an open end. With bounds 1 and 5, the value 5
// gives '1' and 6 gives '0'.
T_Logic O_Fld::Is_Between(const O_Fld* first, const O_Fld* last) const {
  return Boolean2Logic(Equal_Greater(first) == '1' && Equal_Less(last) == '1');
}
// The O_Value test looks one way only, so it is asked from both sides: "AB" and "ABC" match
// whichever of them is this field.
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
  // Spares the parsing when the id occurs nowhere in the text. The test is a plain text search, so
  // a hit inside some value also passes and the parsed list then decides.
  if (!has_param(id)) return {};
  return Params_Of(AsText()).get_param_text(Upper_Text(id));
}

// The whole list is unpacked, changed and written back on each call, so setting many entries
// repeats the parsing every time.
void O_Fld::Put_AsText2param(std::string_view id, std::string_view text) {
  o_param_list params = Params_Of(f_value.Text());
  params.add_param_text(id, text);
  f_value.AsMemo(params.lines());
}

// A missing entry arrives as empty text, so the answer is what Text2Num makes of that. The other
// converting getters work the same way with their own converters.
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
// Dates stay plain text in both directions: nothing here checks or reformats them.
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
// These overloads let a look-up result be used without a test of its own, as O_Flds_list does with
// Get_Fld_By_Fld_name.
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

}  // namespace zyl
