#pragma once
// SQLite's page cache, with the pages past the end of the database kept track of.
//
// At the end of every transaction SQLite asks its page cache to drop the pages past the end of the
// database. The built-in cache only remembers the highest page number it ever held: when a B-tree
// page split parks a page under a spare number far past the end for a moment (SQLite does this while
// ordering the new pages), that number stays the highest one, and the next commit walks the whole
// cache's hash table (some thousands of slots with our page cache size) looking for pages that are
// no longer there. On the voucher tables that came every few saves and cost a tenth of a save.
//
// The wrapper lays itself over the built-in cache and keeps the page numbers met at or past the last
// truncation point; a truncation with none of them at or past its limit is answered without asking
// the built-in cache.

#include <vector>

namespace zyl::platform {

// The bookkeeping of one cache: which page numbers at or past the floor (the last truncation point)
// may be in it. Every page at or past the floor that the cache holds is in the list; the list may
// name pages the cache has dropped since (a page discarded or recycled is not reported), which only
// costs a truncation that finds nothing.
class Truncation_Tracker {
 public:
  // A page made (or found) under `key`. Pages past the floor are few: those a unit of work appends
  // to the file, and the one a page split parks for a moment.
  void fetched(unsigned key);
  // A page renumbered.
  void moved(unsigned from, unsigned to);
  // Whether dropping every page from `limit` up may find a page; afterwards the floor is `limit`
  // (the caller then truncates, or knows there is nothing to truncate).
  bool truncate(unsigned limit);

 private:
  // Nothing is known of a new cache until its first truncation.
  unsigned floor_ = ~0u;
  std::vector<unsigned> keys_;
};

// Puts the wrapper in place over SQLite's page cache. Must come before SQLite starts (the first
// connection opened in the process); later calls, and a SQLite already started, change nothing.
// Answers whether the wrapper is in place.
bool install_sqlite_page_cache();

}  // namespace zyl::platform
