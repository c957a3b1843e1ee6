#pragma once
// The customers' saved states in one SQLite file: table spielstand, one row a kundenid. WAL journal and
// full sync, so a save is on disk before it is acknowledged. One writer thread commits every save that
// queued while its last commit synced, each save atomic in its own savepoint, and reports each save
// once that commit has synced (group commit); a commit that fails fails every save in it. Loads read on
// connections of their own, which never wait for a commit.

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "web_protocol.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace kwiba::server {

class SpielstandDb {
 public:
  // Opens or creates the file; nothing, with the reason in error, when it cannot be used: it cannot
  // be written, is no SQLite database, holds tables other than a spielstand of these columns, or
  // cannot keep a WAL journal. vfs: the name of an SQLite VFS to reach the disk through, or the
  // system's own when null.
  static std::unique_ptr<SpielstandDb> open(const std::string& path, std::string& error,
                                            const char* vfs = nullptr);
  ~SpielstandDb();  // commits what is queued first
  SpielstandDb(const SpielstandDb&) = delete;
  SpielstandDb& operator=(const SpielstandDb&) = delete;
  // Connections for loads, each with the file and its WAL open: as many as loads may run at once.
  static constexpr std::size_t kReaders = 16;

  // The customer's state, or nothing for a customer never saved (or when reading failed: see error).
  // Safe to call from many threads at once.
  std::optional<Spielstand> load(const std::string& kundenid, std::string& error);

  // Called on the writer's thread once the save is durable (true), or has failed (false, and why;
  // why is empty where the database has said it in its own log line already).
  using Saved = std::function<void(bool ok, const std::string& why)>;
  // Queues the save and returns at once. Safe to call from many threads at once.
  void save(Spielstand stand, Saved saved);

 private:
  struct Pending {
    Spielstand stand;
    Saved saved;
    bool ok = false;
    std::string error;
  };
  // A connection for loads, used by one load at a time.
  struct Reader {
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    ~Reader();
    std::optional<Spielstand> load(const std::string& kundenid, std::string& error);
  };

  SpielstandDb() = default;
  bool check(std::string& error);
  bool prepare(std::string& error);
  bool openReaders(const char* vfs, std::string& error);
  void write();
  void commit(std::vector<Pending>& batch);
  bool stillAtItsPath();
  void writeOverFailedCommit();
  bool step(sqlite3_stmt* statement, std::string& error);

  std::string path_;

  // The saves waiting for the next commit. The HTTP threads add to it and the writer takes it whole,
  // both under queueMutex_: without it a save added while the writer swaps the queue is lost.
  std::mutex queueMutex_;
  std::condition_variable queued_;
  std::vector<Pending> queue_;
  bool closing_ = false;

  // The writer's connection and statements: after open(), the writer thread's alone.
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* savepoint_ = nullptr;
  sqlite3_stmt* release_ = nullptr;
  sqlite3_stmt* rollbackTo_ = nullptr;
  bool moved_ = false;  // the file at path_ is no longer the one open: saves are refused

  // The readers not in use. readersMutex_ guards the list: without it two loads take one connection,
  // which SQLite (opened without its own mutex) does not allow.
  std::vector<std::unique_ptr<Reader>> readers_;
  std::mutex readersMutex_;
  std::condition_variable readerFree_;
  std::vector<Reader*> freeReaders_;

  std::thread writer_;  // last: it starts once everything above is there
};

}  // namespace kwiba::server
