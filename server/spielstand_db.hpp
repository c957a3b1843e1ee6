#pragma once
// The customers' saved states in one SQLite file: table spielstand, one row a kundenid. WAL journal and
// full sync, so a save is on disk before it is acknowledged. Each save is atomic in its own savepoint;
// saves that arrive while a commit is syncing wait and go to disk together in the next commit, so
// one sync serves many machines (group commit). A commit that fails fails every save in it.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "web_protocol.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace kwiba::server {

class SpielstandDb {
 public:
  // Opens or creates the file; nothing, with the reason in error, when it cannot be used: it cannot
  // be written, is no SQLite database, or holds tables other than a spielstand of these columns.
  // vfs: the name of an SQLite VFS to reach the disk through, or the system's own when null.
  static std::unique_ptr<SpielstandDb> open(const std::string& path, std::string& error,
                                            const char* vfs = nullptr);
  ~SpielstandDb();
  SpielstandDb(const SpielstandDb&) = delete;
  SpielstandDb& operator=(const SpielstandDb&) = delete;

  // The customer's state, or nothing for a customer never saved (or when reading failed: see error).
  std::optional<Spielstand> load(const std::string& kundenid, std::string& error);
  // true once the state is durable. Safe to call from many threads at once.
  bool save(const Spielstand& stand, std::string& error);

 private:
  struct Pending {
    const Spielstand* stand;
    bool done = false;
    bool ok = false;
    std::string error;
  };
  SpielstandDb() = default;
  bool check(std::string& error);
  bool prepare(std::string& error);
  void commit(const std::vector<Pending*>& batch);
  void writeOverFailedCommit();
  bool step(sqlite3_stmt* statement, std::string& error);

  std::mutex queueMutex_;
  std::condition_variable committed_;
  std::vector<Pending*> queue_;
  bool committing_ = false;

  std::mutex mutex_;  // the connection
  sqlite3* db_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* savepoint_ = nullptr;
  sqlite3_stmt* release_ = nullptr;
  sqlite3_stmt* rollbackTo_ = nullptr;
};

}  // namespace kwiba::server
