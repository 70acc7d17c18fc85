#pragma once

// Captions: every caption the system shows (labels, titles, menu texts, message prefixes,
// dictionary names) is looked up by a caption id in the process-wide caption store, which holds per
// id a list of texts for each language. A look-up with a default text teaches the store that
// default, so the first request for an id in a language fixes that language's text for the rest of
// the run unless something replaces it. Module data modules carry caption and text components of
// the same shape; registering a module copies them into the store.
//
// The text of a caption in a language is the non-empty lines of that language's list joined with
// ";". Caption ids in the store are upper-case. User-interface thread only; no locking.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/enums.h"
#include "foundation/lang_records.h"

namespace zyl {

class O_language_Caption_Collection;
class O_language_text_Collection;

// One caption: an id with a list of texts per language. The id is kept in the language list.
class O_language_Caption_Item {
 public:
  explicit O_language_Caption_Item(O_language_Caption_Collection* collection = nullptr);
  O_language_Caption_Item(const O_language_Caption_Item&) = delete;
  O_language_Caption_Item& operator=(const O_language_Caption_Item&) = delete;

  const std::string& caption_ID() const { return caption.id; }
  void caption_ID(std::string_view id) { caption.id = std::string{id}; }
  // Copies the other's id and all its language lists.
  void Assign(const O_language_Caption_Item& other);
  // The id, then a blank and the first language text when there is one (shown by the designer).
  std::string display_name() const;
  O_language_Caption_Collection* collection() const { return f_collection; }

  o_list_language_text_list caption;

 private:
  O_language_Caption_Collection* f_collection;
};

class O_language_Caption_Collection {
 public:
  explicit O_language_Caption_Collection(void* owner = nullptr) : f_owner(owner) {}
  O_language_Caption_Collection(const O_language_Caption_Collection&) = delete;
  O_language_Caption_Collection& operator=(const O_language_Caption_Collection&) = delete;

  void* owner() const { return f_owner; }
  int count() const { return static_cast<int>(f_items.size()); }
  O_language_Caption_Item& Add();
  O_language_Caption_Item* GetItem(int index) const;
  // The item at the index takes a copy of the given one.
  void SetItem(int index, const O_language_Caption_Item& item);
  // The first item whose id equals the upper-cased id, or nullptr.
  O_language_Caption_Item* Get_caption(std::string_view id) const;
  // The joined text of the language's list; empty when the item or the language is missing.
  std::string Get_Lang_Text(T_Language language, std::string_view id) const;

 private:
  void* f_owner;
  std::vector<std::unique_ptr<O_language_Caption_Item>> f_items;
};

// A caption component: owns one caption collection.
class O_language_Captions {
 public:
  O_language_Captions() : Captions(this) {}
  O_language_Captions(const O_language_Captions&) = delete;
  O_language_Captions& operator=(const O_language_Captions&) = delete;

  std::string Get_Lang_Text(T_Language language, std::string_view id) const {
    return Captions.Get_Lang_Text(language, id);
  }

  O_language_Caption_Collection Captions;
};

// One text: an id (kept upper-cased) with one text per language.
class O_language_text_Item {
 public:
  explicit O_language_text_Item(O_language_text_Collection* collection = nullptr);
  O_language_text_Item(const O_language_text_Item&) = delete;
  O_language_text_Item& operator=(const O_language_text_Item&) = delete;

  const std::string& text_ID() const { return f_text_ID; }
  void text_ID(std::string_view id);
  void Assign(const O_language_text_Item& other);
  std::string display_name() const;
  O_language_text_Collection* collection() const { return f_collection; }

  o_language_text_list text;

 private:
  O_language_text_Collection* f_collection;
  std::string f_text_ID;
};

class O_language_text_Collection {
 public:
  explicit O_language_text_Collection(void* owner = nullptr) : f_owner(owner) {}
  O_language_text_Collection(const O_language_text_Collection&) = delete;
  O_language_text_Collection& operator=(const O_language_text_Collection&) = delete;

  void* owner() const { return f_owner; }
  int count() const { return static_cast<int>(f_items.size()); }
  O_language_text_Item& Add();
  O_language_text_Item* GetItem(int index) const;
  void SetItem(int index, const O_language_text_Item& item);
  O_language_text_Item* Get_text(std::string_view id) const;
  // The item's text for the language by the language-list rules; empty when the item is missing.
  std::string Get_Lang_Text(T_Language language, std::string_view id) const;

 private:
  void* f_owner;
  std::vector<std::unique_ptr<O_language_text_Item>> f_items;
};

// A text component: owns one text collection.
class O_language_Texts {
 public:
  O_language_Texts() : texts(this) {}
  O_language_Texts(const O_language_Texts&) = delete;
  O_language_Texts& operator=(const O_language_Texts&) = delete;

  std::string Get_Lang_Text(T_Language language, std::string_view id) const {
    return texts.Get_Lang_Text(language, id);
  }

  O_language_text_Collection texts;
};

// ---------------------------------------------------------------------------------------------
// The process-wide caption store

O_language_Captions& Caption_Store();

// The learning look-up: the caption's text in the language; an id (or a language of a known id)
// seen for the first time learns the default. A blank id is never stored; an empty result gives
// the default.
std::string Get_Caption_Lang(T_Language language, std::string_view id, std::string_view default_text);
// The same in the system's first and second language.
std::string Get_Caption_Lang1(std::string_view id, std::string_view default_text);
std::string Get_Caption_Lang2(std::string_view id, std::string_view default_text);
// Read-only look-up of both languages; with the system parameter `Use_Caption_Text` "0" the two
// defaults. An empty text takes its default. Nothing is learnt.
void Get_Caption_Texts(std::string_view id, std::string& first_text, std::string& second_text,
                       std::string_view default_first, std::string_view default_second);
// -1113 ("This Code is Exist In Table") when the store holds the id (letter case ignored);
// otherwise appends the caption with its Arabic and Latin text and answers 0.
T_Result Add_Caption(std::string_view id, std::string_view arabic_text, std::string_view latin_text);
// Appends a caption made from a text item / a copy of a caption item (id upper-cased); neither
// tests for an existing id.
void Add_Text_Item2Captions(const O_language_text_Item& item);
void Add_Caption_Item2Captions(const O_language_Caption_Item& item);

}  // namespace zyl
