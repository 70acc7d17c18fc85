#pragma once

// The prepared-text cache. Preparing a query (query_prepare.h) turns the caller's SQL into the
// statement the engine runs: tables resolved for the session's company and connection, company and
// dictionary conditions added, dialect rules applied, literals lifted into bound values. For the same
// input the output is the same, so a query remembers it per input instead of running the steps on
// every read and save (they cost more than the engine's own work for a keyed read).
//
// An entry is found by everything its output depends on:
//  - the input: the SQL lines, select or not, the row limit, the caller's extra and report conditions,
//    a connection fixed by the caller;
//  - the session, its company and (in multi-account installations) its account, the installation's
//    multi-company and multi-account modes and its engine;
//  - the preparation generation, which every change of what names and connections resolve to moves on:
//    a table descriptor made, freed or changed (its name, role, module, id, dictionary, whether its
//    table exists), the registry's lists, a connection made, opened, closed, freed or described anew,
//    the dictionary services installed. A move forgets every entry at once.
// What may change without any of these, a dictionary's filter, is made again on every use of an entry
// and compared with the one the entry was made with; another filter prepares afresh. A table another
// process dropped is found when the statement fails (multi-session mode, see query.h).
// Not remembered (prepared each time): the cache mode of the query, SQL holding field marks ("~",
// "##") or the join macro, object conditions and the site filter (their texts come from data).
//
// Bounded: the least recently used entry goes when a new one would pass the capacity. Process-wide
// and locked, as the statement caches of the connections are.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "database/prepare_generation.h"
#include "database/query_prepare.h"
#include "foundation/enums.h"
#include "platform/db/value.h"

namespace zyl {

class O_DB_Info;

// Where the value of one lifted mark of a prepared statement comes from.
struct T_Lifted_Source {
  // The caller's bound value of that index (a record operation's value slot); -1: the literal below,
  // written in the SQL or in a condition the preparation added.
  int slot = -1;
  platform::Value literal;
};

struct T_Prepared_Entry {
  std::string statement;                // the text the engine runs ("?" marks, and ":NAME" made positional)
  std::size_t statement_hash = 0;       // the connection's text_hash of it, given with it at every run
  std::vector<std::string> names;       // per mark in order: the parameter's name, empty for a lifted value
  std::vector<T_Lifted_Source> lifted;  // per lifted value in order
  // Every mark is a lifted value taken from the caller's slot of its own position (mark i from slot
  // i), as in a record operation's statement: a caller giving exactly that many values has them bound
  // as they stand.
  bool slots_in_order = false;
  O_DB_Info* db_info = nullptr;
  std::string driver;
  std::vector<O_Table_Alias> aliases;
  std::vector<std::string> dict_filters;  // the dictionary filters added (selects), in alias order
  std::uint64_t generation = 0;
};

class O_Prepare_Cache {
 public:
  static constexpr std::size_t Default_Capacity = 400;

  // The entry of the key made under the current generation; nil when none (an entry of an older
  // generation is dropped). The entry stays valid until the next Store or Clear.
  std::shared_ptr<const T_Prepared_Entry> Find(const std::string& key);
  void Store(std::string key, T_Prepared_Entry entry);
  void Clear();
  std::size_t size() const;
  void capacity(std::size_t count);

  // Counters of Find (for tests and benchmarks).
  std::size_t hits() const;
  std::size_t misses() const;

 private:
  struct T_State;
  T_State& State() const;
};

O_Prepare_Cache& Prepare_Cache();

}  // namespace zyl
