/*
 * Puts a copy of the system's default VFS in front of it, with only the name, the file size and
 * xOpen changed. Each file opened through it is a wrapper whose methods look at the shared
 * DiskFaults and then either fail or forward to the system's file. The faults are read at every
 * call, so a test can switch them while the database is open; noSharedMemory alone is settled when
 * a file is opened. faultVfs() has to run before a database is opened under its name.
 */
#include "fault_vfs.hpp"

#include <sqlite3.h>

#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

namespace kwiba::webtest {
namespace {

sqlite3_vfs* real = nullptr;
sqlite3_vfs faulty;

// Our file, with the system's own right behind it in the same allocation.
struct File {
  // Must stay the first member: SQLite knows the file only as a sqlite3_file*, which the methods
  // here cast back to File*.
  sqlite3_file base;
  sqlite3_file* real;
  bool wal;
};

// What is forwarded is this file, not the wrapper, since the system's methods cast their argument
// to their own larger struct.
sqlite3_file* of(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

int fileClose(sqlite3_file* f) { return of(f)->pMethods->xClose(of(f)); }
int fileRead(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
  if (diskFaults().readFails) return SQLITE_IOERR_READ;
  return of(f)->pMethods->xRead(of(f), data, amount, offset);
}
int fileWrite(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
  if (diskFaults().diskFull) return SQLITE_FULL;
  return of(f)->pMethods->xWrite(of(f), data, amount, offset);
}
int fileTruncate(sqlite3_file* f, sqlite3_int64 size) { return of(f)->pMethods->xTruncate(of(f), size); }
int fileSync(sqlite3_file* f, int flags) {
  const bool wal = reinterpret_cast<File*>(f)->wal;
  if (wal) {
    // Raised before the sleep so that a test can tell the writer is inside the sync and act while
    // it is held there, as writerHasBegunASync() does.
    ++diskFaults().walSyncsStarted;
    std::this_thread::sleep_for(std::chrono::milliseconds(diskFaults().walSyncMillis.load()));
  }
  // Looked at after the sleep, so a sync can be slow and then fail. What fileWrite passed on
  // before stays in the file, where a copy of the WAL will hold it.
  if (wal && diskFaults().walSyncFails) return SQLITE_IOERR_FSYNC;
  const int result = of(f)->pMethods->xSync(of(f), flags);
  if (wal && result == SQLITE_OK) ++diskFaults().walSyncs;
  return result;
}
int fileSize(sqlite3_file* f, sqlite3_int64* size) { return of(f)->pMethods->xFileSize(of(f), size); }
int fileLock(sqlite3_file* f, int level) { return of(f)->pMethods->xLock(of(f), level); }
int fileUnlock(sqlite3_file* f, int level) { return of(f)->pMethods->xUnlock(of(f), level); }
int fileReserved(sqlite3_file* f, int* out) { return of(f)->pMethods->xCheckReservedLock(of(f), out); }
int fileControl(sqlite3_file* f, int op, void* arg) { return of(f)->pMethods->xFileControl(of(f), op, arg); }
int fileSector(sqlite3_file* f) { return of(f)->pMethods->xSectorSize(of(f)); }
int fileDevice(sqlite3_file* f) { return of(f)->pMethods->xDeviceCharacteristics(of(f)); }
int fileShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return of(f)->pMethods->xShmMap(of(f), region, size, extend, out);
}
int fileShmLock(sqlite3_file* f, int offset, int n, int flags) { return of(f)->pMethods->xShmLock(of(f), offset, n, flags); }
void fileShmBarrier(sqlite3_file* f) { of(f)->pMethods->xShmBarrier(of(f)); }
int fileShmUnmap(sqlite3_file* f, int remove) { return of(f)->pMethods->xShmUnmap(of(f), remove); }
// No memory map: every read goes through fileRead.
int fileFetch(sqlite3_file*, sqlite3_int64, int, void** out) {
  *out = nullptr;
  // SQLITE_OK with a null pointer is no error to SQLite: it falls back to xRead.
  return SQLITE_OK;
}
int fileUnfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

const sqlite3_io_methods kMethods = {3,           fileClose,      fileRead,       fileWrite,    fileTruncate,
                                     fileSync,    fileSize,       fileLock,       fileUnlock,   fileReserved,
                                     fileControl, fileSector,     fileDevice,     fileShmMap,   fileShmLock,
                                     fileShmBarrier, fileShmUnmap, fileFetch,     fileUnfetch};
// Version 1 has no shared memory: SQLite keeps such a file out of WAL mode.
const sqlite3_io_methods kMethodsWithoutSharedMemory = {1,           fileClose,  fileRead,   fileWrite,  fileTruncate,
                                                        fileSync,    fileSize,   fileLock,   fileUnlock, fileReserved,
                                                        fileControl, fileSector, fileDevice, nullptr,    nullptr,
                                                        nullptr,     nullptr,    nullptr,    nullptr};

int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  auto* ours = reinterpret_cast<File*>(file);
  // SQLite calls xClose after a failed open too unless pMethods is null, so it is set only once
  // the real open has succeeded.
  ours->base.pMethods = nullptr;
  // Points at the first byte after File, room that szOsFile reserves: with 8-byte pointers File
  // takes 24 bytes, so the system's struct starts at byte 24.
  ours->real = reinterpret_cast<sqlite3_file*>(ours + 1);
  ours->wal = (flags & SQLITE_OPEN_WAL) != 0;
  const int result = real->xOpen(real, name, ours->real, flags, outFlags);
  if (result == SQLITE_OK) ours->base.pMethods = diskFaults().noSharedMemory ? &kMethodsWithoutSharedMemory : &kMethods;
  return result;
}

}  // namespace

const char* faultVfs() {
  static std::once_flag registered;
  std::call_once(registered, [] {
    real = sqlite3_vfs_find(nullptr);
    faulty = *real;
    faulty.zName = "kwiba-faults";
    // SQLite allocates this many bytes for each file; without the system's share, its xOpen would
    // write past the end.
    faulty.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
    faulty.pNext = nullptr;
    faulty.xOpen = open;
    // The 0 keeps the system's VFS the default, so databases opened without a VFS name never meet
    // the faults.
    sqlite3_vfs_register(&faulty, 0);
  });
  return faulty.zName;
}

DiskFaults& diskFaults() {
  static DiskFaults faults;
  return faults;
}

}  // namespace kwiba::webtest
