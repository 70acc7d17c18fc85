/*
 * Holds texts by language, as single items and as lists of lines, together with the connection
 * records of modules and servers. Language items travel as "language;text" strings, which
 * Parse_Language_Text takes apart and Language_Item_Text builds. Each language container hands its
 * change handler down to its items, so one handler hears of changes to the container and to its
 * members, with the changed object as argument. Look-ups are linear and return the first match.
 * The connection records raise no events; they are merged field by field and found by their ids.
 */
#include "foundation/lang_records.h"

#include "foundation/text.h"

namespace zyl {

// ---------------------------------------------------------------------------------------------
// Language items

o_language_text_data Parse_Language_Text(std::string_view item) {
  // A lone field is ambiguous: digits alone are a language with empty text, while anything else,
  // such as "Hello", is a text with LANG_NONE. With two or more fields the first is the language
  // and the second the text; further fields are ignored.
  o_language_text_data data;
  T_Strings parts = Text2List(item, ";");
  if (parts.empty()) return data;  // ARABIC, empty text
  if (parts.size() == 1) {
    if (Is_Digits_Text_Logic(parts[0]) == '1') {
      data.language = Text2Language(parts[0]);
    } else {
      data.language = T_Language::LANG_NONE;
      data.text = parts[0];
    }
    return data;
  }
  data.language = Text2Language(parts[0]);
  data.text = parts[1];
  return data;
}

std::string Language_Item_Text(T_Language language, std::string_view text) {
  return Language2Text(language) + ";" + std::string(text);
}

// ---------------------------------------------------------------------------------------------
// o_language_text

void o_language_text::text(std::string_view value) {
  // An equal value raises no event, which also stops a handler that writes the same text back from
  // calling itself forever. The field is set first, so the handler reads the new text.
  if (f_text == value) return;
  f_text = value;
  if (onchange) onchange(this);
}

std::string o_language_text::language_astext() const {
  return Language2Text(language);
}

void o_language_text::language_astext(std::string_view number_text) {
  language = Text2Language(number_text);
}

// Writes f_text directly, so no event is raised, and the item keeps its own handler instead of
// taking over the one of the source.
void o_language_text::Assign(const o_language_text& other) {
  if (&other == this) return;
  language = other.language;
  f_text = other.f_text;
}

std::string o_language_text::class2text() const {
  return Language_Item_Text(language, f_text);
}

// ---------------------------------------------------------------------------------------------
// o_language_text_list

o_language_text& o_language_text_list::add() {
  f_items.push_back(std::make_unique<o_language_text>());
  // The handler is set on every item, not just the new one, so a handler put on a single item by
  // hand is lost at the next add. Items are held by pointer, so references returned earlier stay
  // valid as the list grows.
  for (auto& item : f_items) item->onchange = f_onchange;
  return *f_items.back();
}

// Does not look for an existing item, so a second one of the same language stays hidden behind the
// first. The language is set before the text because text() may already call the handler. With a
// handler set, adding a non-empty text as the second item calls it four times: from text(), for
// the list, and once for each item.
o_language_text& o_language_text_list::add_data(T_Language language, std::string_view text) {
  o_language_text& item = add();
  item.language = language;
  item.text(text);
  notify();
  return item;
}

int o_language_text_list::get_language_exact_index(T_Language language) const {
  for (std::size_t i = 0; i < f_items.size(); ++i) {
    if (f_items[i]->language == language) return static_cast<int>(i);
  }
  return -1;
}

// Falls back to the ARABIC item, so the result may point to another language than the one asked
// for; it is -1 only when both are missing.
int o_language_text_list::get_language_index(T_Language language) const {
  int index = get_language_exact_index(language);
  if (index >= 0) return index;
  return get_language_exact_index(T_Language::ARABIC);
}

o_language_text* o_language_text_list::get_by_language(T_Language language) const {
  int index = get_language_exact_index(language);
  return index < 0 ? nullptr : f_items[static_cast<std::size_t>(index)].get();
}

// There is no ARABIC fallback here; only a request for LANG_NONE may be answered by the LATIN
// item. An item that exists with an empty text counts as found and ends the search.
std::string o_language_text_list::get_language_text(T_Language language) const {
  if (const o_language_text* item = get_by_language(language)) return item->text();
  if (language == T_Language::LANG_NONE) {
    if (const o_language_text* latin = get_by_language(T_Language::LATIN)) return latin->text();
  }
  return {};
}

// The order is the wanted language, then ARABIC, then LANG_NONE. The second call tries ARABIC
// again, but that is already known to be missing, so only a LANG_NONE item can be found there.
std::string o_language_text_list::get_def_language_text(T_Language language) const {
  int index = get_language_index(language);
  if (index < 0) index = get_language_index(T_Language::LANG_NONE);
  return index < 0 ? std::string() : f_items[static_cast<std::size_t>(index)]->text();
}

// Matches the language exactly, so writing LATIN to a list that holds only ARABIC adds an item and
// leaves the ARABIC text alone. Listeners are notified even when the text is unchanged, so
// handlers must bear repeated calls.
void o_language_text_list::set_language_text(T_Language language, std::string_view text) {
  o_language_text* item = get_by_language(language);
  if (item == nullptr) {
    add_data(language, text);
    return;
  }
  item->text(text);
  notify();
}

void o_language_text_list::set_def_language_text(T_Language language, std::string_view text) {
  set_language_text(language, text);
}

void o_language_text_list::atext(std::string_view text) {
  set_language_text(T_Language::ARABIC, text);
  notify();
}

void o_language_text_list::ltext(std::string_view text) {
  set_language_text(T_Language::LATIN, text);
  notify();
}

std::string o_language_text_list::get_language_index_astext(int index) const {
  return get_item(index).class2text();
}

// The string carries the language of the item found, so after a fallback it starts with the ARABIC
// code and not with the one requested.
std::string o_language_text_list::get_language_astext(T_Language language) const {
  int index = get_language_index(language);
  return index < 0 ? std::string() : get_language_index_astext(index);
}

T_Result o_language_text_list::add_language_astext(std::string_view item) {
  o_language_text_data data = Parse_Language_Text(item);
  add_data(data.language, data.text);
  return 0;
}

std::string o_language_text_list::class2text() const {
  std::string out;
  for (std::size_t i = 0; i < f_items.size(); ++i) {
    if (i > 0) out += ',';
    out += f_items[i]->class2text();
  }
  return out;
}

// The items are gone before the notification, so only the list's own handler runs and it sees an
// empty list.
void o_language_text_list::Clear() {
  f_items.clear();
  notify();
}

void o_language_text_list::Copy_From(const o_language_text_list& other, bool non_empty_only) {
  // Without this check the clear below would destroy the source along with the target.
  if (&other == this) return;
  // The handler is held back while the items are rebuilt, so listeners hear of the result once.
  t_object_event handler = std::move(f_onchange);
  // Moving from a handler does not guarantee that it is left empty, so it is reset explicitly.
  // add() then gives the new items an empty handler, and item.text() stays silent.
  f_onchange = nullptr;
  f_items.clear();
  for (const auto& source : other.f_items) {
    // Blank texts are recognised after trimming, but the texts that pass are copied untrimmed.
    if (non_empty_only && Trim_Text(source->text()).empty()) continue;
    o_language_text& item = add();
    item.language = source->language;
    item.text(source->text());
  }
  // The handler goes back on the list and all new items before notify(), which would otherwise
  // find nothing to call.
  onchange(std::move(handler));
  notify();
}

void o_language_text_list::assign_from(const o_language_text_list& other) {
  Copy_From(other, false);
}

void o_language_text_list::Assign_non_empty_data(const o_language_text_list& other) {
  Copy_From(other, true);
}

void o_language_text_list::Assign(const o_language_text_list& other) {
  // Clear_data runs ahead of the copy, so the self check is needed here as well; the one in
  // Copy_From would come too late.
  if (&other == this) return;
  Clear_data();
  assign_from(other);
}

void o_language_text_list::onchange(t_object_event handler) {
  f_onchange = std::move(handler);
  for (auto& item : f_items) item->onchange = f_onchange;
}

// The handler gets the list first and then each item, so it must be able to tell the two kinds of
// object apart. It must not add or remove items during the item calls, because that would
// invalidate the running loop.
void o_language_text_list::notify() {
  if (f_onchange) f_onchange(this);
  for (auto& item : f_items) {
    if (item->onchange) item->onchange(item.get());
  }
}

// ---------------------------------------------------------------------------------------------
// o_list_language_text

void o_list_language_text::changed() {
  if (onchange) onchange(this);
}

// Raises the event even when the new lines equal the old ones, unlike set_text and adjust_count,
// which stay silent when nothing changes.
void o_list_language_text::texts(const T_Strings& lines) {
  f_texts = lines;
  changed();
}

void o_list_language_text::add(std::string_view text) {
  f_texts.emplace_back(text);
  changed();
}

std::string o_list_language_text::get_text(int index) const {
  if (index < 0 || index >= count()) return {};
  return f_texts[static_cast<std::size_t>(index)];
}

void o_list_language_text::set_text(int index, std::string_view text) {
  // An index outside the list is ignored and does not extend it; adjust_count or add has to make
  // room first.
  if (index < 0 || index >= count()) return;
  std::string& line = f_texts[static_cast<std::size_t>(index)];
  if (line == text) return;
  line = text;
  changed();
}

void o_list_language_text::adjust_count(int n) {
  if (n < 0) n = 0;
  if (count() == n) return;
  Set_Strings_Count(f_texts, n);
  changed();
}

void o_list_language_text::Assign(const o_list_language_text& other) {
  if (&other == this) return;
  // The language is set before texts() because that call raises the event, and the handler should
  // find the object complete.
  language = other.language;
  texts(other.f_texts);
}

std::string o_list_language_text::display_name() const {
  std::string name = Language2Text(language);
  if (!f_texts.empty()) name += "-" + f_texts.front();
  return name;
}

// ---------------------------------------------------------------------------------------------
// o_list_language_text_list

o_list_language_text& o_list_language_text_list::add() {
  f_items.push_back(std::make_unique<o_list_language_text>());
  f_items.back()->onchange = f_onchange;
  return *f_items.back();
}

o_list_language_text* o_list_language_text_list::get_list_language(T_Language language) const {
  for (const auto& item : f_items) {
    if (item->language == language) return item.get();
  }
  return nullptr;
}

// Returns the existing item or creates one, which keeps a single item per language for all callers
// that go through here. A direct add() gives no such assurance.
o_list_language_text& o_list_language_text_list::item_of(T_Language language) {
  if (o_list_language_text* found = get_list_language(language)) return *found;
  o_list_language_text& item = add();
  item.language = language;
  return item;
}

o_list_language_text& o_list_language_text_list::add_language_text(T_Language language,
                                                                   std::string_view text) {
  o_list_language_text& item = item_of(language);
  item.add(text);
  return item;
}

// Uses the same parsing as single items: "Hello" goes to the LANG_NONE item, while a text of
// digits alone adds an empty line to that language.
o_list_language_text& o_list_language_text_list::add_text(std::string_view item) {
  o_language_text_data data = Parse_Language_Text(item);
  return add_language_text(data.language, data.text);
}

// Appends to the lines already there, with one event per line, so three lines raise three events.
// Empty input still creates the item for the language.
o_list_language_text& o_list_language_text_list::add_lang_list(T_Language language, const T_Strings& lines) {
  o_list_language_text& item = item_of(language);
  for (const std::string& line : lines) item.add(line);
  return item;
}

void o_list_language_text_list::fill_text_list_language(T_Language language, T_Strings& list) const {
  // When the language is missing, list keeps its previous contents, so a caller that reuses a list
  // should clear it beforehand.
  if (const o_list_language_text* item = get_list_language(language)) list = item->texts();
}

std::string o_list_language_text_list::get_text_from_list_language(T_Language language, int index) const {
  const o_list_language_text* item = get_list_language(language);
  return item == nullptr ? std::string() : item->get_text(index);
}

// Gives every language the same number of lines, so that one index can be used across all of them.
void o_list_language_text_list::adjust_count(int n) {
  for (auto& item : f_items) item->adjust_count(n);
}

void o_list_language_text_list::assign_from(const o_list_language_text_list& other) {
  if (&other == this) return;
  f_items.clear();
  for (const auto& source : other.f_items) add().assign_from(*source);
  if (f_onchange) f_onchange(this);
}

void o_list_language_text_list::onchange(t_object_event handler) {
  f_onchange = std::move(handler);
  for (auto& item : f_items) item->onchange = f_onchange;
}

// The four lists are appended to, never cleared, and lines of other languages are skipped. Texts
// and values are pushed independently: an ARABIC line with only the text "Red", followed by one
// with "Blue" and "2", gives two texts but one value. Positions match only when every line of that
// language has its third field.
void Split_Lang_Items(const T_Strings& lines, T_Strings& arabic_texts, T_Strings& latin_texts,
                      T_Strings& arabic_values, T_Strings& latin_values) {
  for (const std::string& line : lines) {
    T_Strings parts = Text2List(line, ";");
    if (parts.empty()) continue;
    T_Language language = Text2Language(parts[0]);
    if (language == T_Language::ARABIC) {
      if (parts.size() > 1) arabic_texts.push_back(parts[1]);
      if (parts.size() > 2) arabic_values.push_back(parts[2]);
    } else if (language == T_Language::LATIN) {
      if (parts.size() > 1) latin_texts.push_back(parts[1]);
      if (parts.size() > 2) latin_values.push_back(parts[2]);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Module connection records

void o_module_db_data::module_id(std::string_view id) {
  // Stored in upper case because get_item_by_site upper-cases the wanted id and then compares
  // exactly.
  f_module_id = Upper_Text(id);
}

void o_module_db_data::assign(const o_module_db_data& other, bool force) {
  T_DB_Data& mine = db_data;
  const T_DB_Data& theirs = other.db_data;
  mine.Server_Name = Update_Text_Forced(mine.Server_Name, theirs.Server_Name, force);
  mine.Driver_Name = Update_Text_Forced(mine.Driver_Name, theirs.Driver_Name, force);
  mine.Sql_DB_Name = Update_Text_Forced(mine.Sql_DB_Name, theirs.Sql_DB_Name, force);
  mine.User_Name = Update_Text_Forced(mine.User_Name, theirs.User_Name, force);
  mine.Password = Update_Text_Forced(mine.Password, theirs.Password, force);
  // The account id is copied regardless of force, while the module and company ids of this record
  // are left as they are.
  site_account_id = other.site_account_id;
}

bool o_module_db_data::load_from_text_list(const T_Strings& lines, bool force) {
  // The lines are taken by position: server, driver, database, user, password. Any other count is
  // refused before a field is touched, so a false result means the record is unchanged.
  if (lines.size() != 5) return false;
  T_DB_Data& mine = db_data;
  mine.Server_Name = Update_Text_Forced(mine.Server_Name, lines[0], force);
  mine.Driver_Name = Update_Text_Forced(mine.Driver_Name, lines[1], force);
  mine.Sql_DB_Name = Update_Text_Forced(mine.Sql_DB_Name, lines[2], force);
  mine.User_Name = Update_Text_Forced(mine.User_Name, lines[3], force);
  mine.Password = Update_Text_Forced(mine.Password, lines[4], force);
  return true;
}

o_module_db_data_list::~o_module_db_data_list() {
  clear_data();
}

o_module_db_data* o_module_db_data_list::get_item(int index) const {
  // Gives nullptr for an object of another type, which is why the search loops test each item
  // before using it.
  return dynamic_cast<o_module_db_data*>(get_obj(index));
}

o_module_db_data* o_module_db_data_list::get_item_by_site(std::string_view site_account_id,
                                                          std::string_view module_id,
                                                          std::string_view comp_id) const {
  std::string module = Upper_Text(module_id);
  for (int i = 0; i < count(); ++i) {
    o_module_db_data* item = get_item(i);
    // All three ids must match. Only the module id ignores letter case; the account and comp_id
    // are compared exactly.
    if (item != nullptr && item->site_account_id == site_account_id && item->module_id() == module &&
        item->comp_id == comp_id) {
      return item;
    }
  }
  return nullptr;
}

o_server_data_list::~o_server_data_list() {
  clear_data();
}

o_server_data* o_server_data_list::get_item(int index) const {
  return dynamic_cast<o_server_data*>(get_obj(index));
}

o_server_data* o_server_data_list::get_server(std::string_view server_id) const {
  for (int i = 0; i < count(); ++i) {
    o_server_data* item = get_item(i);
    if (item != nullptr && item->server_id == server_id) return item;
  }
  return nullptr;
}

// Adds the server or updates the one with that id. Blank arguments keep the current value, so a
// call with only the port filled in changes the port alone, and no field can be emptied this way.
o_server_data* o_server_data_list::add_server(std::string_view server_id, std::string_view address,
                                              std::string_view port, std::string_view server_type) {
  o_server_data* server = get_server(server_id);
  if (server == nullptr) {
    server = new o_server_data;
    server->server_id = server_id;
    add(server);
  }
  if (!Trim_Text(address).empty()) server->address = address;
  if (!Trim_Text(port).empty()) server->port = port;
  if (!Trim_Text(server_type).empty()) server->server_type = server_type;
  return server;
}

T_Result o_server_data_list::remove_server(std::string_view server_id) {
  for (int i = 0; i < count(); ++i) {
    o_server_data* item = get_item(i);
    if (item != nullptr && item->server_id == server_id) {
      delete_free(i);
      // Returning at once matters, because the removal changes the list that the loop is walking.
      // Only the first server with this id is removed.
      return 0;
    }
  }
  return -1;
}

}  // namespace zyl
