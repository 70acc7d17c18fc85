/*
 * Keeps prepared statements by key text in a list ordered by last use, with a hash index into it,
 * all behind one mutex. Find and Store put their entry at the front, and trimming takes from the
 * back. Bumping the generation touches no entry: a stale one stays, and counts in size(), until
 * Find meets it, Store replaces it, or it is trimmed or cleared.
 */
#include "database/prepare_cache.h"

#include <atomic>
#include <list>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace zyl {

namespace {

// Starts at 1, so an entry stored with its default generation of 0 doesn't match. Store sets no
// generation; the caller must fill it in.
std::atomic<std::uint64_t>& Generation() {
  static std::atomic<std::uint64_t> generation{1};
  return generation;
}

}  // namespace

void Bump_Prepare_Generation() {
  Generation().fetch_add(1, std::memory_order_relaxed);
}

std::uint64_t Prepare_Generation() {
  return Generation().load(std::memory_order_relaxed);
}

struct O_Prepare_Cache::T_State {
  using T_Item = std::pair<std::string, std::shared_ptr<const T_Prepared_Entry>>;
  mutable std::mutex lock;
  // Most recently used first; the map's keys look into the list's own texts (list nodes never move).
  std::list<T_Item> order;
  std::unordered_map<std::string_view, std::list<T_Item>::iterator> index;
  std::size_t capacity = Default_Capacity;
  std::size_t hits = 0;
  std::size_t misses = 0;

  void Drop(std::list<T_Item>::iterator at) {
    // The index goes first: its key views the text inside the node that the next line frees.
    index.erase(std::string_view(at->first));
    order.erase(at);
  }
  void Trim() {
    while (order.size() > capacity && !order.empty()) Drop(std::prev(order.end()));
  }
};

// Every O_Prepare_Cache object shares this one state.
O_Prepare_Cache::T_State& O_Prepare_Cache::State() const {
  // Never destroyed: queries may run while static objects are taken down at the process's end.
  static T_State* state = new T_State;
  return *state;
}

std::shared_ptr<const T_Prepared_Entry> O_Prepare_Cache::Find(const std::string& key) {
  T_State& state = State();
  std::lock_guard guard(state.lock);
  const auto found = state.index.find(std::string_view(key));
  if (found == state.index.end()) {
    ++state.misses;
    return nullptr;
  }
  if (found->second->second->generation != Prepare_Generation()) {
    state.Drop(found->second);
    ++state.misses;
    return nullptr;
  }
  // Splicing relinks the node without copying it, so the index's iterator and key view stay valid.
  state.order.splice(state.order.begin(), state.order, found->second);
  ++state.hits;
  return state.order.front().second;
}

void O_Prepare_Cache::Store(std::string key, T_Prepared_Entry entry) {
  T_State& state = State();
  std::lock_guard guard(state.lock);
  // Without this drop, the emplace below would keep the old iterator and leave the new node
  // unreachable.
  if (const auto found = state.index.find(std::string_view(key)); found != state.index.end())
    state.Drop(found->second);
  state.order.emplace_front(std::move(key), std::make_shared<const T_Prepared_Entry>(std::move(entry)));
  state.index.emplace(std::string_view(state.order.front().first), state.order.begin());
  state.Trim();
}

void O_Prepare_Cache::Clear() {
  T_State& state = State();
  std::lock_guard guard(state.lock);
  // Counters and capacity survive a clear.
  state.index.clear();
  state.order.clear();
}

std::size_t O_Prepare_Cache::size() const {
  T_State& state = State();
  std::lock_guard guard(state.lock);
  return state.order.size();
}

void O_Prepare_Cache::capacity(std::size_t count) {
  T_State& state = State();
  std::lock_guard guard(state.lock);
  // At least 1, so Trim never drops the entry just stored. Lowering 5 held entries to 3 drops the
  // two least recently used at once.
  state.capacity = count == 0 ? 1 : count;
  state.Trim();
}

std::size_t O_Prepare_Cache::hits() const {
  T_State& state = State();
  std::lock_guard guard(state.lock);
  return state.hits;
}

std::size_t O_Prepare_Cache::misses() const {
  T_State& state = State();
  std::lock_guard guard(state.lock);
  return state.misses;
}

O_Prepare_Cache& Prepare_Cache() {
  static O_Prepare_Cache cache;
  return cache;
}

}  // namespace zyl
