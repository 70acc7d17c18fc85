#pragma once

// Typed values, bilingual texts and memory streams: the carriers of every piece of data between a
// dictionary definition, a control, a grid cell, a field record and the database.
//
// `O_Value` holds one stored text plus a value type and converts on the way in and out through its
// typed views (AsText, AsNum, AsLogic, AsDate ...). Every write keeps the stored text in the
// canonical form of the value's own type. `O_Text` is the Arabic/Latin pair of every caption, name
// and message. `T_Stream` is a memory stream that knows its file extension and kind.
//
// Ownership in O_Value: an IS_IMAGE value owns its stream (created with the value or with the type
// change, freed with it). An IS_FLDS or IS_OBJECT value only refers to an object its caller
// assigned and owns; the value never frees it, whatever happens to the value's type.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/enums.h"
#include "foundation/obj_list.h"
#include "foundation/text.h"

namespace zyl {

// ---------------------------------------------------------------------------------------------
// Persistent bases

class O_Persistent : public O_Plain_Object {
 public:
  // Receives the changed object itself.
  using T_Change_Event = std::function<void(O_Persistent* sender)>;

  O_Persistent() = default;
  O_Persistent(const O_Persistent&) = delete;
  O_Persistent& operator=(const O_Persistent&) = delete;
  ~O_Persistent() override = default;

  T_Change_Event OnChange;

 protected:
  void Changed() {
    if (OnChange) OnChange(this);
  }
};

using T_Value_Event = O_Persistent::T_Change_Event;
using T_Caption_Event = O_Persistent::T_Change_Event;

enum class T_Class_Type {
  OBJECT_CLASS,
  PROPERTY_CLASS,
  SLAVE_CLASS,
  CLASS_CLASS,
  BASIC_CLASS,
  MASTER_CLASS,
  MASTER_DETAIL_CLASS
};
enum class T_Class_Struct { PROPERTY_STRUCT, COMPOUND_STRUCT };

// Carries the identity of a business object; no behaviour of its own. (`O_Plain_Object` itself is the
// root of every object a framework list holds, in obj_list.h.)
class O_Object : public O_Plain_Object {
 public:
  std::string Class_Id;
  T_Class_Type Class_Type = T_Class_Type::OBJECT_CLASS;
  O_Object* OOwner = nullptr;  // not owned
  std::string Module_Id;
  std::string Comp_Id;
};

// ---------------------------------------------------------------------------------------------
// Memory stream

class T_Stream : public O_Plain_Object {
 public:
  T_Stream() = default;
  T_Stream(const T_Stream&) = delete;
  T_Stream& operator=(const T_Stream&) = delete;

  t_stream_Type stream_Type = t_stream_Type::stAny;

  const std::string& file_ext() const { return f_file_ext; }
  // Sets the extension (without the dot) and derives the kind from it.
  void file_ext(std::string_view ext);

  // --- the memory stream
  std::size_t Size() const { return f_bytes.size(); }
  std::size_t Position() const { return f_position; }
  // Positions past the end are allowed; a write there fills the gap with zeros.
  void Position(std::size_t position) { f_position = position; }
  void Set_Size(std::size_t size);
  // Reads up to count bytes from the position; answers how many were read.
  std::size_t Read(void* buffer, std::size_t count);
  void Write(const void* buffer, std::size_t count);
  void Write(std::string_view bytes) { Write(bytes.data(), bytes.size()); }
  void Clear();
  // The whole contents, whatever the position.
  const std::string& Bytes() const { return f_bytes; }
  void Set_Bytes(std::string bytes);

  // Nothing for nil; otherwise takes the other's extension and kind and its whole contents, and
  // is left at position 0.
  void Assign(const T_Stream* other);
  // Loads the whole file; the extension becomes the file's extension without dots. Throws
  // std::system_error when the file cannot be read.
  void loadfromfile(const std::string& file_name);
  // Extension (or the kind's, when empty), ".", then the radix-64 form of the contents.
  std::string stream2text() const;
  // The inverse; a text without "." is taken as contents with no extension.
  void load_from_text(std::string_view text);
  // Writes stream2text into the file. Throws std::system_error when it cannot be written.
  void save2text_file(const std::string& file_name) const;
  void load_from_text_file(const std::string& file_name) {}

 private:
  std::string f_file_ext;
  std::string f_bytes;
  std::size_t f_position = 0;
};

// The picture kind by the first 12 bytes (BMP, JPEG, GIF, PNG); stAny otherwise or when shorter.
// The stream is left after the bytes read.
t_stream_Type Stream_Image_Type(T_Stream& stream);

// stream_to_text and text_to_stream over a stream's whole contents (kind 1 Base64, else radix-64).
std::string stream_to_text(int kind, const T_Stream& stream);
T_Result text_to_stream(int kind, std::string_view text, T_Stream& stream);

// ---------------------------------------------------------------------------------------------
// Typed value

// A number's text as Num2Text writes it ("0"; no leading or trailing zeros; at most 15 significant
// digits; from 0.001 to below 10^15), told from the text alone: a number value holding one gives it
// as its text (Held_AsText leaves numbers out: a number binds to a statement as a number).
bool Canonical_Number_Text(std::string_view text);

class O_Value : public O_Persistent {
 public:
  explicit O_Value(T_Data_Type type);
  ~O_Value() override;

  static std::unique_ptr<O_Value> Create(T_Data_Type type);
  static std::unique_ptr<O_Value> Create_Text(std::string_view text);
  static std::unique_ptr<O_Value> Create_ID(std::string_view text);
  static std::unique_ptr<O_Value> Create_Num(long double number);
  static std::unique_ptr<O_Value> Create_Logic(T_Logic logic);
  static std::unique_ptr<O_Value> Create_Date(std::string_view date_text);
  static std::unique_ptr<O_Value> Create_stream(const T_Stream* stream);

  T_Data_Type Data_Type() const { return f_data_type; }
  // Resets the stored text to the new type's empty form (empty for text and date, "0" for number
  // and logic, unchanged otherwise), frees the value's own stream, drops any referenced object and
  // gives an IS_IMAGE value a new empty stream. No change notification.
  void Data_Type(T_Data_Type type);

  int Decimals = 0;  // carried for callers

  // --- the stored text, as it is
  const std::string& Text() const { return f_text; }
  void Text(std::string_view text);

  // --- typed views
  std::string AsText() const;
  void AsText(std::string_view text);
  // The held text when it is what AsText gives (a text or memo, a date, a logic value held as "0" or
  // "1"), without a copy; nil when AsText makes another (a number, any other logic text, a picture).
  const std::string* Held_AsText() const {
    switch (f_data_type) {
      case T_Data_Type::IS_TEXT:
      case T_Data_Type::IS_MEMO:
      case T_Data_Type::IS_UNKNOWN:
      case T_Data_Type::IS_TABLE:
      case T_Data_Type::IS_DATE:
        return &f_text;
      case T_Data_Type::IS_LOGIC:
        // AsLogic reads "1" as true and "0" as false, and Logic2Text writes them back unchanged.
        return f_text.size() == 1 && (f_text[0] == '0' || f_text[0] == '1') ? &f_text : nullptr;
      default:
        return nullptr;
    }
  }
  long double AsNum() const;
  void AsNum(long double number);
  long long AsInt() const;
  void AsInt(long long number);
  T_Logic AsLogic() const;
  void AsLogic(T_Logic logic);
  bool Asboolean() const;
  void Asboolean(bool value);
  std::string AsDate() const;
  void AsDate(std::string_view date_text);
  std::string AsMemoText() const;
  void AsMemo(const T_Strings& lines);

  // The value's own stream moved to position 0; nil unless the value is IS_IMAGE.
  T_Stream* Asstream();
  // Only an IS_IMAGE value takes it: extension and contents are copied.
  void Asstream(const T_Stream* stream);

  // The held object: the own stream of an IS_IMAGE value, else the referenced object (or nil).
  O_Plain_Object* Asobject() const;
  // Refers to an object the caller keeps owning. An IS_IMAGE value keeps its own stream instead.
  void Asobject(O_Plain_Object* object);

  int line_count() const;
  void add2memo(std::string_view line);
  void add2memo_lines(const T_Strings& lines);

  void Assign(const O_Value* other);
  void Assign_Value(const O_Value* other);
  void Clear();

  T_Logic Is_Equal(const O_Value& other) const;
  T_Logic Is_Greater(const O_Value& other) const;
  T_Logic Is_Less(const O_Value& other) const;
  T_Logic Is_Equal_Greater(const O_Value& other) const;
  T_Logic Is_Equal_Less(const O_Value& other) const;
  T_Logic Is_Equal_Nearest(const O_Value& other) const;

  bool value_is_empty() const;
  bool value_not_empty() const { return !value_is_empty(); }
  T_Logic Is_Empty() const { return value_is_empty() ? '1' : '0'; }

  // --- the persisted properties (stored definitions write them in this order)
  const std::string& Value_Text() const { return f_text; }
  void Value_Text(std::string_view text);
  long double Value_Num() const;
  void Value_Num(long double number);
  T_Logic Value_Logic() const { return AsLogic(); }
  void Value_Logic(T_Logic logic) { AsLogic(logic); }
  const std::string& Value_Date() const { return f_text; }
  void Value_Date(std::string_view text);

 private:
  bool Is_Text_Type() const;
  void Store(std::string_view text);  // stores and notifies

  T_Data_Type f_data_type;
  std::string f_text;
  std::unique_ptr<T_Stream> f_stream;  // owned; only for IS_IMAGE
  O_Plain_Object* f_object = nullptr;  // referenced, never freed; only for IS_FLDS and IS_OBJECT
};

// "0" or a whole number of at most 15 digits without leading zeros, "-" allowed: Num2Text of the
// number it reads as is the text itself (it has all the digits the system's number texts keep), so a
// number value assigned from a value holding such a text holds that text.
bool Whole_Number_Text(std::string_view text);


// The amount a number's text holds when AsNum kept one that is no finite number ("NaN", "INF",
// "-INF"; any case, blanks around); nothing for every other text.
std::optional<long double> Held_Non_Finite(std::string_view text);

// An owning list of values.
class O_Values {
 public:
  O_Values() = default;
  O_Values(const O_Values&) = delete;
  O_Values& operator=(const O_Values&) = delete;

  T_Data_Type Data_Type = T_Data_Type::IS_TEXT;  // carried for callers

  int count() const { return static_cast<int>(f_items.size()); }
  O_Value* Get_Item(int index) const;
  O_Value* Add(std::unique_ptr<O_Value> value);
  O_Value* Insert(int index, std::unique_ptr<O_Value> value);
  // Frees the item at the index (when there is one) and puts the new one there.
  void Set_Item(int index, std::unique_ptr<O_Value> value);
  // Removes the item without freeing it: the caller owns it afterwards.
  std::unique_ptr<O_Value> Delete(int index);
  void Clear() { f_items.clear(); }
  // Appends a copy of every item of the other list; items already here stay.
  void Assign(const O_Values& other);

 private:
  std::vector<std::unique_ptr<O_Value>> f_items;
};

// ---------------------------------------------------------------------------------------------
// Bilingual texts

class O_Text : public O_Persistent {
 public:
  O_Text() = default;
  O_Text(std::string_view atext, std::string_view ltext) : f_atext(atext), f_ltext(ltext) {}

  const std::string& AText() const { return f_atext; }
  const std::string& LText() const { return f_ltext; }
  void AText(std::string_view text);
  void LText(std::string_view text);
  // Both texts, one notification.
  void Assign(std::string_view atext, std::string_view ltext);
  void Assign(const O_Text& other) { Assign(other.f_atext, other.f_ltext); }
  // The Arabic text for ARABIC, the Latin text for every other language.
  const std::string& Get(T_Language language) const;
  void Put(T_Language language, std::string_view text);
  // Both empty; no notification.
  void Clear();

 private:
  std::string f_atext;
  std::string f_ltext;
};

class O_Text_List {
 public:
  O_Text_List() = default;
  O_Text_List(const O_Text_List&) = delete;
  O_Text_List& operator=(const O_Text_List&) = delete;

  int count() const { return static_cast<int>(f_items.size()); }
  O_Text* Add(std::unique_ptr<O_Text> text);
  O_Text* Add_Text(std::string_view atext, std::string_view ltext);
  O_Text* Get_Item(int index) const;
  std::string Arab_Text(int index) const;
  std::string Latin_Text(int index) const;
  void Clear() { f_items.clear(); }

 private:
  std::vector<std::unique_ptr<O_Text>> f_items;
};

// An id with a bilingual text (the base of the message catalogue's entries).
class o_id_text {
 public:
  explicit o_id_text(std::int32_t id) : Id(id) {}
  virtual ~o_id_text() = default;
  std::int32_t Id;
  O_Text Text;
};

// A code with texts addressed by index.
class o_code_text {
 public:
  explicit o_code_text(std::string_view code = {}) : code(code) {}
  std::string code;
  const T_Strings& texts() const { return f_texts; }
  // The text at the index; the list first grows with empty texts until the index exists.
  std::string Get_Text(int index);
  void set_text(int index, std::string_view text);
  std::string text1() { return Get_Text(0); }
  std::string text2() { return Get_Text(1); }
  void text1(std::string_view text) { set_text(0, text); }
  void text2(std::string_view text) { set_text(1, text); }

 private:
  void Grow_To(int index);
  T_Strings f_texts;
};

// An owning list of coded texts; codes are kept upper-cased and matched by Is_Same_Value.
class O_Code_text_List {
 public:
  O_Code_text_List() = default;
  O_Code_text_List(const O_Code_text_List&) = delete;
  O_Code_text_List& operator=(const O_Code_text_List&) = delete;

  int count() const { return static_cast<int>(f_items.size()); }
  int Get_Item_Index(std::string_view code) const;
  o_code_text* Get_Item_By_Code(std::string_view code) const;
  o_code_text* Get_Item(int index) const;
  o_code_text* Get_Item_By_any_text(std::string_view text) const;
  // The entry of the code (created upper-cased and appended when missing), then its text.
  std::string Get_Text(std::string_view code, int index);
  void set_text(std::string_view code, int index, std::string_view text);
  // Nil when the text trims to empty; otherwise the code's entry with text1 set.
  o_code_text* Add_Text(std::string_view code, std::string_view text);
  o_code_text* Add_2_Text(std::string_view code, std::string_view text1, std::string_view text2);
  void Clear() { f_items.clear(); }

 private:
  o_code_text& Entry_Of(std::string_view code);
  std::vector<std::unique_ptr<o_code_text>> f_items;
};

}  // namespace zyl
