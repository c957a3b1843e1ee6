#pragma once
// An SQLite VFS over the system's own that fails what a test tells it to, as a failing disk would:
// the sync of a WAL file, every write (a full disk), every read; or a WAL sync that takes long, or
// files opened without the shared memory a WAL journal needs. It counts the syncs of WAL files, those
// started and those that succeeded.

#include <atomic>

namespace kwiba::webtest {

struct DiskFaults {
  std::atomic<bool> walSyncFails{false};  // SQLITE_IOERR_FSYNC, after the data was written
  std::atomic<bool> diskFull{false};      // SQLITE_FULL for every write, nothing written
  std::atomic<bool> readFails{false};     // SQLITE_IOERR_READ for every read
  std::atomic<int> walSyncMillis{0};      // each WAL sync waits this long first
  std::atomic<bool> noSharedMemory{false};  // for the files opened while it is set
  std::atomic<int> walSyncsStarted{0};    // counted before the wait of walSyncMillis
  std::atomic<int> walSyncs{0};           // those that succeeded

  void heal() {
    walSyncFails = diskFull = readFails = noSharedMemory = false;
    walSyncMillis = 0;
  }
};

// The VFS's name for SpielstandDb::open, registered at the first call.
const char* faultVfs();
DiskFaults& diskFaults();

}  // namespace kwiba::webtest
