#include "platform/db/sqlite_wal_vfs.h"

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace zyl::platform {

namespace {

constexpr int kFrame_Header_Size = 24;
// SQLite's file layer writes at most this many bytes with one call (and reports a full disk for more).
constexpr std::size_t kLargest_Write = 0x1ffff;

// A WAL file: our record first, SQLite's own file object after it.
struct Wal_File {
  sqlite3_file base;  // base.pMethods is kWal_Methods
  sqlite3_file* real;
  char* data;  // what was gathered, to be written at `start`
  std::size_t size;
  std::size_t capacity;
  sqlite3_int64 start;
  bool header_last;  // the last write gathered was a frame header ...
  bool commits;      // ... and the frame commits
};

constexpr std::size_t kRecord_Size = (sizeof(Wal_File) + 15) & ~std::size_t{15};

sqlite3_vfs* g_base = nullptr;
sqlite3_vfs g_vfs;

Wal_File* of(sqlite3_file* file) {
  return reinterpret_cast<Wal_File*>(file);
}

int flush(Wal_File* wal) {
  if (wal->size == 0) return SQLITE_OK;
  const int rc = wal->real->pMethods->xWrite(wal->real, wal->data, static_cast<int>(wal->size), wal->start);
  wal->size = 0;
  wal->header_last = false;
  wal->commits = false;
  return rc;
}

bool gather(Wal_File* wal, const void* bytes, int amount, sqlite3_int64 offset) {
  const std::size_t need = wal->size + static_cast<std::size_t>(amount);
  if (need > wal->capacity) {
    std::size_t capacity = wal->capacity == 0 ? 64 * 1024 : wal->capacity;
    while (capacity < need) capacity *= 2;
    char* grown = static_cast<char*>(std::realloc(wal->data, capacity));
    if (grown == nullptr) return false;
    wal->data = grown;
    wal->capacity = capacity;
  }
  if (wal->size == 0) wal->start = offset;
  std::memcpy(wal->data + wal->size, bytes, static_cast<std::size_t>(amount));
  wal->size = need;
  return true;
}

int wal_write(sqlite3_file* file, const void* bytes, int amount, sqlite3_int64 offset) {
  Wal_File* wal = of(file);
  if (wal->size > 0 && (offset != wal->start + static_cast<sqlite3_int64>(wal->size) ||
                        wal->size + static_cast<std::size_t>(amount) > kLargest_Write)) {
    if (const int rc = flush(wal); rc != SQLITE_OK) return rc;
  }
  if (static_cast<std::size_t>(amount) > kLargest_Write) {
    // Nothing to gather.
  } else if (amount == kFrame_Header_Size && !wal->header_last) {
    if (gather(wal, bytes, amount, offset)) {
      // Bytes 4-7 of a frame header: the database size after the commit, 0 for other frames.
      const auto* header = static_cast<const unsigned char*>(bytes);
      wal->header_last = true;
      wal->commits = (header[4] | header[5] | header[6] | header[7]) != 0;
      return SQLITE_OK;
    }
  } else if (wal->header_last && gather(wal, bytes, amount, offset)) {
    // The page of the frame whose header came last.
    wal->header_last = false;
    if (wal->commits) return flush(wal);
    return SQLITE_OK;
  }
  // A write of any other shape (the WAL's own header, for one) goes as it is, after what was gathered.
  if (const int rc = flush(wal); rc != SQLITE_OK) return rc;
  return wal->real->pMethods->xWrite(wal->real, bytes, amount, offset);
}

int wal_close(sqlite3_file* file) {
  Wal_File* wal = of(file);
  const int flushed = flush(wal);
  const int closed = wal->real->pMethods->xClose(wal->real);
  std::free(wal->data);
  wal->data = nullptr;
  wal->capacity = 0;
  return flushed != SQLITE_OK ? flushed : closed;
}

// Any other use of the WAL file writes what was gathered first, then goes to SQLite's own file.
template <typename Then>
int after_flush(sqlite3_file* file, Then then) {
  Wal_File* wal = of(file);
  if (const int rc = flush(wal); rc != SQLITE_OK) return rc;
  return then(wal->real, wal->real->pMethods);
}

int wal_read(sqlite3_file* file, void* bytes, int amount, sqlite3_int64 offset) {
  return after_flush(file, [&](sqlite3_file* real, const sqlite3_io_methods* own) {
    return own->xRead(real, bytes, amount, offset);
  });
}

int wal_truncate(sqlite3_file* file, sqlite3_int64 size) {
  return after_flush(file, [&](sqlite3_file* real, const sqlite3_io_methods* own) { return own->xTruncate(real, size); });
}

int wal_sync(sqlite3_file* file, int flags) {
  return after_flush(file, [&](sqlite3_file* real, const sqlite3_io_methods* own) { return own->xSync(real, flags); });
}

int wal_file_size(sqlite3_file* file, sqlite3_int64* size) {
  return after_flush(file, [&](sqlite3_file* real, const sqlite3_io_methods* own) { return own->xFileSize(real, size); });
}

int wal_lock(sqlite3_file* file, int level) {
  return after_flush(file, [&](sqlite3_file* real, const sqlite3_io_methods* own) { return own->xLock(real, level); });
}

int wal_unlock(sqlite3_file* file, int level) {
  return after_flush(file, [&](sqlite3_file* real, const sqlite3_io_methods* own) { return own->xUnlock(real, level); });
}

int wal_file_control(sqlite3_file* file, int op, void* arg) {
  return after_flush(file,
                     [&](sqlite3_file* real, const sqlite3_io_methods* own) { return own->xFileControl(real, op, arg); });
}

int wal_check_reserved_lock(sqlite3_file* file, int* out) {
  Wal_File* wal = of(file);
  return wal->real->pMethods->xCheckReservedLock(wal->real, out);
}

int wal_sector_size(sqlite3_file* file) {
  return of(file)->real->pMethods->xSectorSize(of(file)->real);
}

int wal_device_characteristics(sqlite3_file* file) {
  return of(file)->real->pMethods->xDeviceCharacteristics(of(file)->real);
}

// The WAL file needs no shared memory nor memory mapping: those belong to the database file.
const sqlite3_io_methods kWal_Methods = {1,
                                         wal_close,
                                         wal_read,
                                         wal_write,
                                         wal_truncate,
                                         wal_sync,
                                         wal_file_size,
                                         wal_lock,
                                         wal_unlock,
                                         wal_check_reserved_lock,
                                         wal_file_control,
                                         wal_sector_size,
                                         wal_device_characteristics,
                                         nullptr,
                                         nullptr,
                                         nullptr,
                                         nullptr,
                                         nullptr,
                                         nullptr};

int vfs_open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* out_flags) {
  // Every other file is SQLite's own, made in place.
  if ((flags & SQLITE_OPEN_WAL) == 0) return g_base->xOpen(g_base, name, file, flags, out_flags);
  Wal_File* wal = of(file);
  wal->base.pMethods = nullptr;
  wal->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + kRecord_Size);
  wal->real->pMethods = nullptr;
  wal->data = nullptr;
  wal->size = wal->capacity = 0;
  wal->start = 0;
  wal->header_last = wal->commits = false;
  const int rc = g_base->xOpen(g_base, name, wal->real, flags, out_flags);
  if (rc != SQLITE_OK) {
    if (wal->real->pMethods != nullptr) wal->real->pMethods->xClose(wal->real);
    return rc;
  }
  wal->base.pMethods = &kWal_Methods;
  return SQLITE_OK;
}

}  // namespace

const char* sqlite_wal_vfs_name() {
  static const char* const name = []() -> const char* {
    g_base = sqlite3_vfs_find(nullptr);
    if (g_base == nullptr) return "";
    g_vfs = *g_base;
    g_vfs.szOsFile = static_cast<int>(kRecord_Size) + g_base->szOsFile;
    g_vfs.zName = "zyl-wal";
    g_vfs.pNext = nullptr;
    g_vfs.xOpen = vfs_open;
    return sqlite3_vfs_register(&g_vfs, 0) == SQLITE_OK ? g_vfs.zName : "";
  }();
  return name;
}

}  // namespace zyl::platform
