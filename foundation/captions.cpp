/*
 * Finds captions and texts by a linear scan over upper-case ids and turns a language's list of
 * lines into one string. Each collection owns its items through unique_ptr, so a reference handed
 * out by Add stays good while the vector grows. The free functions share one process-wide store:
 * the learning look-up may write to it, Get_Caption_Texts only reads it, and the Add functions
 * append. A search stops at the first match, so an item appended under an id that is already
 * present stays hidden behind the earlier one.
 */
#include "foundation/captions.h"

#include "foundation/sys_params.h"
#include "foundation/text.h"

namespace zyl {

namespace {

// A null list gives an empty text, so callers can pass on the result of a language look-up that
// found nothing.
std::string Joined_Text(const o_list_language_text* list) {
  return list != nullptr ? List2Semicolon_Text(list->texts()) : std::string{};
}

// Only a text of length zero takes the default; a text of blanks counts as a text and is kept.
std::string Or_Default(std::string text, std::string_view default_text) {
  return text.empty() ? std::string{default_text} : text;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Caption items

O_language_Caption_Item::O_language_Caption_Item(O_language_Caption_Collection* collection)
    : caption(this), f_collection(collection) {}

// The id is copied in a step of its own after the lists. f_collection is left alone: the target
// stays a member of its own collection.
void O_language_Caption_Item::Assign(const O_language_Caption_Item& other) {
  if (&other == this) return;
  caption.assign_from(other.caption);
  caption.id = other.caption.id;
}

// Both counts are tested before get_item(0), since a caption may have no language yet or a
// language with no text. Id "CUST" with first text "Customer" gives "CUST Customer".
std::string O_language_Caption_Item::display_name() const {
  std::string name = caption_ID();
  if (caption.count() > 0 && caption.get_item(0).count() > 0) name += " " + caption.get_item(0).get_text(0);
  return name;
}

// The new item points back to this collection. The caller must set its id afterwards, or
// Get_caption cannot find it.
O_language_Caption_Item& O_language_Caption_Collection::Add() {
  f_items.push_back(std::make_unique<O_language_Caption_Item>(this));
  return *f_items.back();
}

// An index below 0 or past the end gives nullptr; the sign is tested before the cast to an
// unsigned type.
O_language_Caption_Item* O_language_Caption_Collection::GetItem(int index) const {
  return index >= 0 && index < count() ? f_items[static_cast<std::size_t>(index)].get() : nullptr;
}

// An index out of range is ignored; the collection does not grow to reach it.
void O_language_Caption_Collection::SetItem(int index, const O_language_Caption_Item& item) {
  if (O_language_Caption_Item* target = GetItem(index)) target->Assign(item);
}

// Only the wanted id is upper-cased, while caption_ID stores an id just as given. An item stored
// as "abc" is therefore never found, which is why the store functions upper-case an id before they
// set it.
O_language_Caption_Item* O_language_Caption_Collection::Get_caption(std::string_view id) const {
  std::string wanted = Upper_Text(id);
  for (const auto& item : f_items)
    if (item->caption_ID() == wanted) return item.get();
  return nullptr;
}

std::string O_language_Caption_Collection::Get_Lang_Text(T_Language language, std::string_view id) const {
  const O_language_Caption_Item* item = Get_caption(id);
  return item != nullptr ? Joined_Text(item->caption.get_list_language(language)) : std::string{};
}

// ---------------------------------------------------------------------------------------------
// Text items

O_language_text_Item::O_language_text_Item(O_language_text_Collection* collection)
    : text(this), f_collection(collection) {}

// Upper-casing happens here, in the setter, so Get_text can compare stored ids directly.
void O_language_text_Item::text_ID(std::string_view id) {
  f_text_ID = Upper_Text(id);
}

void O_language_text_Item::Assign(const O_language_text_Item& other) {
  if (&other == this) return;
  f_text_ID = other.f_text_ID;
  text.assign_from(other.text);
}

std::string O_language_text_Item::display_name() const {
  std::string name = f_text_ID;
  if (text.count() > 0) name += " " + text.get_item(0).text();
  return name;
}

O_language_text_Item& O_language_text_Collection::Add() {
  f_items.push_back(std::make_unique<O_language_text_Item>(this));
  return *f_items.back();
}

O_language_text_Item* O_language_text_Collection::GetItem(int index) const {
  return index >= 0 && index < count() ? f_items[static_cast<std::size_t>(index)].get() : nullptr;
}

void O_language_text_Collection::SetItem(int index, const O_language_text_Item& item) {
  if (O_language_text_Item* target = GetItem(index)) target->Assign(item);
}

O_language_text_Item* O_language_text_Collection::Get_text(std::string_view id) const {
  std::string wanted = Upper_Text(id);
  for (const auto& item : f_items)
    if (item->text_ID() == wanted) return item.get();
  return nullptr;
}

std::string O_language_text_Collection::Get_Lang_Text(T_Language language, std::string_view id) const {
  const O_language_text_Item* item = Get_text(id);
  return item != nullptr ? item->text.get_language_text(language) : std::string{};
}

// ---------------------------------------------------------------------------------------------
// The store

O_language_Captions& Caption_Store() {
  // Built on the first call, so code that runs during static initialisation can already use it.
  static O_language_Captions store;
  return store;
}

std::string Get_Caption_Lang(T_Language language, std::string_view id, std::string_view default_text) {
  std::string result;
  if (!Is_Empty_Text(id)) {
    O_language_Caption_Collection& captions = Caption_Store().Captions;
    O_language_Caption_Item* item = captions.Get_caption(id);
    // An unknown id gets a new item holding the default in this one language; other languages are
    // learnt when they are first asked for.
    if (item == nullptr) {
      item = &captions.Add();
      item->caption.add_language_text(language, default_text);
      item->caption_ID(Upper_Text(id));
    }
    o_list_language_text* list = item->caption.get_list_language(language);
    // Reached for an id known so far only in other languages.
    if (list == nullptr) list = &item->caption.add_language_text(language, default_text);
    result = Joined_Text(list);
  }
  // Covers a blank id and a stored list whose lines join to nothing. In the second case the stored
  // list stays as it is.
  return result.empty() ? std::string{default_text} : result;
}

std::string Get_Caption_Lang1(std::string_view id, std::string_view default_text) {
  return Get_Caption_Lang(Get_Lang1(), id, default_text);
}

std::string Get_Caption_Lang2(std::string_view id, std::string_view default_text) {
  return Get_Caption_Lang(Get_Lang2(), id, default_text);
}

void Get_Caption_Texts(std::string_view id, std::string& first_text, std::string& second_text,
                       std::string_view default_first, std::string_view default_second) {
  if (Main_Sys_Params().Use_Caption_Text() == '0') {
    first_text = std::string{default_first};
    second_text = std::string{default_second};
    return;
  }
  const O_language_Captions& store = Caption_Store();
  first_text = Or_Default(store.Get_Lang_Text(Get_Lang1(), id), default_first);
  second_text = Or_Default(store.Get_Lang_Text(Get_Lang2(), id), default_second);
}

T_Result Add_Caption(std::string_view id, std::string_view arabic_text, std::string_view latin_text) {
  O_language_Caption_Collection& captions = Caption_Store().Captions;
  // The test comes before Add, so a refused caption leaves the store unchanged.
  if (captions.Get_caption(id) != nullptr) return -1113;
  O_language_Caption_Item& item = captions.Add();
  item.caption_ID(Upper_Text(id));
  item.caption.add_language_text(T_Language::ARABIC, arabic_text);
  item.caption.add_language_text(T_Language::LATIN, latin_text);
  return 0;
}

void Add_Text_Item2Captions(const O_language_text_Item& text_item) {
  O_language_Caption_Item& item = Caption_Store().Captions.Add();
  item.caption_ID(Upper_Text(text_item.text_ID()));
  for (int i = 0; i < text_item.text.count(); ++i) {
    const o_language_text& entry = text_item.text.get_item(i);
    item.caption.add_language_text(entry.language, entry.text());
  }
}

void Add_Caption_Item2Captions(const O_language_Caption_Item& caption_item) {
  O_language_Caption_Item& item = Caption_Store().Captions.Add();
  // Assign also copies the id in the letter case of the source, so the upper-casing must follow
  // it.
  item.Assign(caption_item);
  item.caption_ID(Upper_Text(caption_item.caption_ID()));
}

}  // namespace zyl
