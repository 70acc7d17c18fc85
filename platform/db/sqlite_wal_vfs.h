#pragma once
// The file layer under our SQLite connections: SQLite's own, with the WAL written a commit at a time.
//
// SQLite writes every frame of a commit to the WAL with two system calls (the 24-byte frame header,
// then the page); a voucher's commit is some twenty frames, and those forty writes were a fifth of a
// save. Here the frames of a commit are gathered and written with one call when the frame that
// commits arrives (or when the next frame would not fit in one write): before SQLite publishes the commit to other
// connections, and with any write error answered to that very write, so SQLite fails the commit as
// it would have. Any other use of the WAL file (a read, its size, a sync, a write of another shape)
// writes what was gathered first. The database file itself is SQLite's own, untouched.

namespace zyl::platform {

// The name of the file layer for sqlite3_open_v2; registered on first use. Empty when it could not
// be registered (then SQLite's default is used).
const char* sqlite_wal_vfs_name();

}  // namespace zyl::platform
