/*
 * Passes SQLite's page cache calls on to the built-in cache while noting which page numbers may
 * lie past the last truncation point. cache_create pairs each inner cache with its own tracker,
 * and SQLite holds that pair as an opaque handle. Fetches and rekeys feed the tracker, which
 * cache_truncate asks before it bothers the inner cache. g_inner must be filled before any of
 * these calls arrive.
 */
#include "platform/db/sqlite_page_cache.h"

#include <sqlite3.h>

#include <algorithm>
#include <mutex>

namespace zyl::platform {

void Truncation_Tracker::fetched(unsigned key) {
  if (key >= floor_ && std::find(keys_.begin(), keys_.end(), key) == keys_.end()) keys_.push_back(key);
}

void Truncation_Tracker::moved(unsigned from, unsigned to) {
  // With the floor at 100, moving 5000 to 101 swaps the entries, while moving 101 to 40 only
  // removes one, since fetched ignores keys below the floor.
  keys_.erase(std::remove(keys_.begin(), keys_.end(), from), keys_.end());
  fetched(to);
}

bool Truncation_Tracker::truncate(unsigned limit) {
  // Keys below the old floor were never recorded, so a lower limit has to answer true. With floor
  // 100 and key 105, truncate(103) is true and empties the list, a second truncate(103) is false,
  // and truncate(90) is true again.
  const bool may_find =
      limit < floor_ || std::any_of(keys_.begin(), keys_.end(), [limit](unsigned key) { return key >= limit; });
  floor_ = limit;
  keys_.clear();
  return may_find;
}

namespace {

// SQLite's own cache, under ours. Set once, before SQLite starts, and read only after.
sqlite3_pcache_methods2 g_inner{};

struct Tracked_Cache {
  sqlite3_pcache* inner;
  Truncation_Tracker tracker;
};

Tracked_Cache* of(sqlite3_pcache* cache) {
  return reinterpret_cast<Tracked_Cache*>(cache);
}

int cache_init(void*) {
  // The ignored argument is the null pArg of our own table; the inner cache needs its own.
  return g_inner.xInit != nullptr ? g_inner.xInit(g_inner.pArg) : SQLITE_OK;
}

void cache_shutdown(void*) {
  if (g_inner.xShutdown != nullptr) g_inner.xShutdown(g_inner.pArg);
}

sqlite3_pcache* cache_create(int page_size, int extra_size, int purgeable) {
  sqlite3_pcache* inner = g_inner.xCreate(page_size, extra_size, purgeable);
  if (inner == nullptr) return nullptr;
  auto* cache = new (std::nothrow) Tracked_Cache{inner, {}};
  // SQLite gets null and so has no handle to destroy later; the inner cache would leak.
  if (cache == nullptr) g_inner.xDestroy(inner);
  return reinterpret_cast<sqlite3_pcache*>(cache);
}

void cache_size(sqlite3_pcache* cache, int pages) {
  g_inner.xCachesize(of(cache)->inner, pages);
}

int cache_page_count(sqlite3_pcache* cache) {
  return g_inner.xPagecount(of(cache)->inner);
}

sqlite3_pcache_page* cache_fetch(sqlite3_pcache* cache, unsigned key, int create) {
  sqlite3_pcache_page* page = g_inner.xFetch(of(cache)->inner, key, create);
  // A page looked up without creating was already there, and so already known.
  if (page != nullptr && create != 0) of(cache)->tracker.fetched(key);
  return page;
}

void cache_unpin(sqlite3_pcache* cache, sqlite3_pcache_page* page, int discard) {
  g_inner.xUnpin(of(cache)->inner, page, discard);
}

void cache_rekey(sqlite3_pcache* cache, sqlite3_pcache_page* page, unsigned from, unsigned to) {
  g_inner.xRekey(of(cache)->inner, page, from, to);
  of(cache)->tracker.moved(from, to);
}

void cache_truncate(sqlite3_pcache* cache, unsigned limit) {
  if (of(cache)->tracker.truncate(limit)) g_inner.xTruncate(of(cache)->inner, limit);
}

void cache_destroy(sqlite3_pcache* cache) {
  g_inner.xDestroy(of(cache)->inner);
  delete of(cache);
}

void cache_shrink(sqlite3_pcache* cache) {
  g_inner.xShrink(of(cache)->inner);
}

}  // namespace

bool install_sqlite_page_cache() {
  // Runs once, so a failed attempt is remembered and not retried.
  static const bool installed = [] {
    sqlite3_pcache_methods2 inner{};
    // Both fail once SQLite has started: then its own cache stays.
    if (sqlite3_config(SQLITE_CONFIG_GETPCACHE2, &inner) != SQLITE_OK || inner.xCreate == nullptr) return false;
    g_inner = inner;
    static const sqlite3_pcache_methods2 ours{1,           nullptr,      cache_init,       cache_shutdown,
                                              cache_create, cache_size,  cache_page_count, cache_fetch,
                                              cache_unpin,  cache_rekey, cache_truncate,   cache_destroy,
                                              cache_shrink};
    return sqlite3_config(SQLITE_CONFIG_PCACHE2, &ours) == SQLITE_OK;
  }();
  return installed;
}

}  // namespace zyl::platform
