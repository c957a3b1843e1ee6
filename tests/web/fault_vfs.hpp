#pragma once
// An SQLite VFS over the system's own that fails what a test tells it to, as a failing disk would:
// the sync of a WAL file, every write (a full disk), every read. It counts the syncs of WAL files.

#include <atomic>

namespace kwiba::webtest {

struct DiskFaults {
  std::atomic<bool> walSyncFails{false};  // SQLITE_IOERR_FSYNC, after the data was written
  std::atomic<bool> diskFull{false};      // SQLITE_FULL for every write, nothing written
  std::atomic<bool> readFails{false};     // SQLITE_IOERR_READ for every read
  std::atomic<int> walSyncs{0};           // those that succeeded

  void heal() { walSyncFails = diskFull = readFails = false; }
};

// The VFS's name for SpielstandDb::open, registered at the first call.
const char* faultVfs();
DiskFaults& diskFaults();

}  // namespace kwiba::webtest
