#pragma once

// Texts for any number of interface languages, and the small connection and server records the
// session layer caches.
//
// A language item is the text form in which one text of one language travels: the language's
// number text, ";", and the text ("1;Accounts"). `o_language_text_list` keeps one text per
// language (captions and names of dictionary entries and caption components);
// `o_list_language_text_list` keeps a list of texts per language (the captions of list values).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/enums.h"
#include "foundation/obj_list.h"
#include "foundation/text.h"

namespace zyl {

// ---------------------------------------------------------------------------------------------
// Language items

struct o_language_text_data {
  T_Language language = T_Language::ARABIC;
  std::string text;
};

// Splits a language item at ";". One part: all digits is the language with an empty text,
// anything else is the text of LANG_NONE. Two or more: language and text (further parts ignored).
// No part: ARABIC and an empty text.
o_language_text_data Parse_Language_Text(std::string_view item);

// The item text of a language and a text: number text, ";", text.
std::string Language_Item_Text(T_Language language, std::string_view text);

// ---------------------------------------------------------------------------------------------
// One text per language

class o_language_text {
 public:
  o_language_text() = default;
  o_language_text(const o_language_text&) = delete;
  o_language_text& operator=(const o_language_text&) = delete;

  T_Language language = T_Language::LANG_NONE;
  // Receives the item itself; the list that holds the item keeps it equal to its own handler.
  t_object_event onchange;

  const std::string& text() const { return f_text; }
  // Stores the text and calls the handler, only when the text differs.
  void text(std::string_view value);

  std::string language_astext() const;
  void language_astext(std::string_view number_text);

  void Assign(const o_language_text& other);
  void assign_from(const o_language_text& other) { Assign(other); }
  // The item's language item ("0;text").
  std::string class2text() const;

 private:
  std::string f_text;
};

class o_language_text_list {
 public:
  // The owner is only kept and answered; the list never frees it.
  explicit o_language_text_list(void* owner = nullptr) : f_owner(owner) {}
  o_language_text_list(const o_language_text_list&) = delete;
  o_language_text_list& operator=(const o_language_text_list&) = delete;

  void* owner() const { return f_owner; }
  int count() const { return static_cast<int>(f_items.size()); }

  // Appends a new item and gives every item the list's handler.
  o_language_text& add();
  o_language_text& add_data(T_Language language, std::string_view text);
  o_language_text& get_item(int index) const { return *f_items.at(static_cast<std::size_t>(index)); }

  int get_language_exact_index(T_Language language) const;
  // The exact index, else the first ARABIC item's, else -1.
  int get_language_index(T_Language language) const;
  o_language_text* get_by_language(T_Language language) const;
  // The exact item's text; for LANG_NONE without an item, the LATIN text; else empty.
  std::string get_language_text(T_Language language) const;
  // The text of get_language_index, else of get_language_index(LANG_NONE), else empty.
  std::string get_def_language_text(T_Language language) const;
  void set_language_text(T_Language language, std::string_view text);
  void set_def_language_text(T_Language language, std::string_view text);

  std::string atext() const { return get_language_text(T_Language::ARABIC); }
  std::string ltext() const { return get_language_text(T_Language::LATIN); }
  void atext(std::string_view text);
  void ltext(std::string_view text);

  std::string get_language_index_astext(int index) const;
  std::string get_language_astext(T_Language language) const;
  T_Result add_language_astext(std::string_view item);
  // The items' language items joined with ",": "0;Accounts,1;Accounts".
  std::string class2text() const;

  // Frees every item, then notifies.
  void Clear();
  void Clear_data() { Clear(); }

  // Replaces the items by copies of the other's (no-op for itself), notifying once at the end.
  void assign_from(const o_language_text_list& other);
  // The same, copying only the items whose text does not trim to empty.
  void Assign_non_empty_data(const o_language_text_list& other);
  void Assign(const o_language_text_list& other);

  const t_object_event& onchange() const { return f_onchange; }
  void onchange(t_object_event handler);

  // Calls the list's handler with the list, then every item's handler with the item.
  void notify();

 private:
  void Copy_From(const o_language_text_list& other, bool non_empty_only);

  void* f_owner;
  t_object_event f_onchange;
  std::vector<std::unique_ptr<o_language_text>> f_items;
};

// ---------------------------------------------------------------------------------------------
// A list of texts per language

class o_list_language_text {
 public:
  o_list_language_text() = default;
  o_list_language_text(const o_list_language_text&) = delete;
  o_list_language_text& operator=(const o_list_language_text&) = delete;

  T_Language language = T_Language::ARABIC;
  // Called with the item whenever its texts change.
  t_object_event onchange;

  int count() const { return static_cast<int>(f_texts.size()); }
  const T_Strings& texts() const { return f_texts; }
  void texts(const T_Strings& lines);
  void add(std::string_view text);
  // Empty when the index is not below the count.
  std::string get_text(int index) const;
  // Replaces a text at an index 0..count - 1 when it differs; other indexes change nothing.
  void set_text(int index, std::string_view text);
  void adjust_count(int n);

  void Assign(const o_list_language_text& other);
  void assign_from(const o_list_language_text& other) { Assign(other); }
  // The language's number text, then "-" and the first text when there is one.
  std::string display_name() const;

 private:
  void changed();
  T_Strings f_texts;
};

class o_list_language_text_list {
 public:
  explicit o_list_language_text_list(void* owner = nullptr) : f_owner(owner) {}
  o_list_language_text_list(const o_list_language_text_list&) = delete;
  o_list_language_text_list& operator=(const o_list_language_text_list&) = delete;

  void* owner() const { return f_owner; }
  std::string id;

  int count() const { return static_cast<int>(f_items.size()); }
  o_list_language_text& add();
  o_list_language_text& get_item(int index) const { return *f_items.at(static_cast<std::size_t>(index)); }
  o_list_language_text* get_list_language(T_Language language) const;
  o_list_language_text& add_language_text(T_Language language, std::string_view text);
  o_list_language_text& add_text(std::string_view item);
  o_list_language_text& add_lang_list(T_Language language, const T_Strings& lines);
  // The list becomes the texts of the language's first item; unchanged when there is none.
  void fill_text_list_language(T_Language language, T_Strings& list) const;
  std::string get_text_from_list_language(T_Language language, int index) const;
  void adjust_count(int n);
  void Clear_data() { f_items.clear(); }

  void assign_from(const o_list_language_text_list& other);
  void Assign(const o_list_language_text_list& other) { assign_from(other); }

  const t_object_event& onchange() const { return f_onchange; }
  void onchange(t_object_event handler);

 private:
  o_list_language_text& item_of(T_Language language);

  void* f_owner;
  t_object_event f_onchange;
  std::vector<std::unique_ptr<o_list_language_text>> f_items;
};

// Each line "language;text;value": ARABIC lines feed the Arabic texts and values, LATIN lines the
// Latin ones (each part when present); lines of other languages are skipped.
void Split_Lang_Items(const T_Strings& lines, T_Strings& arabic_texts, T_Strings& latin_texts,
                      T_Strings& arabic_values, T_Strings& latin_values);

// ---------------------------------------------------------------------------------------------
// Module connection records

class o_DB_Data : public O_Plain_Object {
 public:
  o_DB_Data() { Clear_DB_Data(db_data); }
  T_DB_Data db_data;
};

class o_module_db_data : public o_DB_Data {
 public:
  std::string site_account_id;
  std::string comp_id;

  const std::string& module_id() const { return f_module_id; }
  void module_id(std::string_view id);  // kept upper-cased

  // Updates server, driver, database, user and password from the other's record: with force each
  // takes the new value, without force only a value that does not trim to empty. The site account
  // is always copied; path, native driver, module and company are not.
  void assign(const o_module_db_data& other, bool force = true);
  // Only for exactly five lines (server, driver, database, user, password): updates as assign
  // does and answers true; otherwise answers false and changes nothing.
  bool load_from_text_list(const T_Strings& lines, bool force = true);

 private:
  std::string f_module_id;
};

// The session list's cache of module connection records; it owns them (add hands one over).
class o_module_db_data_list : public O_List {
 public:
  o_module_db_data_list() = default;
  ~o_module_db_data_list() override;
  o_module_db_data* get_item(int index) const;
  // Exact site account, module id (the given one upper-cased) and company; nil when none.
  o_module_db_data* get_item_by_site(std::string_view site_account_id, std::string_view module_id,
                                     std::string_view comp_id) const;
};

// ---------------------------------------------------------------------------------------------
// Servers of the service and web environments (the desktop program does not fill them)

class o_server_data : public O_Plain_Object {
 public:
  std::string server_id, path, port, address, server_type, request_type, secret_token, default_port,
      default_address, server_session_id, target_fld_name, server_descr, ui_style;
};

// Owns its entries.
class o_server_data_list : public O_List {
 public:
  o_server_data_list() = default;
  ~o_server_data_list() override;
  o_server_data* get_item(int index) const;
  o_server_data* get_server(std::string_view server_id) const;
  // The entry of the id (appended when missing); address, port and type are set only from values
  // that do not trim to empty.
  o_server_data* add_server(std::string_view server_id, std::string_view address, std::string_view port,
                            std::string_view server_type);
  // Frees and removes the entry: 0, or -1 when there is none.
  T_Result remove_server(std::string_view server_id);
};

}  // namespace zyl
