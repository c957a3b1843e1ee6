/*
 * Measures two rates in a given folder: rows a second that SQLite upserts and commits, and block
 * writes a second that are each followed by fsync. Both functions create a file of their own
 * there, work until the time is up, divide by the time that really passed and remove the file. On
 * failure they return no value and leave the reason in `error`. The SQLite loop also uses `error`
 * as its stop signal, so the caller must pass that string in empty.
 */
#include "durability_baseline.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

namespace kwiba::bench {
namespace {

using Clock = std::chrono::steady_clock;

// Rows cycle through the ids 1000 to 10999, so the first 10000 upserts insert and the later ones
// update.
constexpr int kCustomers = 10000;
constexpr int kNumbers = 12;  // and one text: the server's thirteen saved values

// One deleter for both handles, chosen by pointer type. sqlite3_close refuses a database with
// unfinalized statements, so a statement's owner must go out of scope before its database's.
struct Closer {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

// Returns the CREATE TABLE and writes the matching upsert into `upsert`. One loop builds both, so
// names and parameter numbers agree: d1 is bound as ?3 and d12 as ?14.
std::string tableAndUpsert(std::string& upsert) {
  std::string table = "CREATE TABLE spielstand (kundenid TEXT PRIMARY KEY NOT NULL, ver TEXT NOT NULL";
  std::string columns = "kundenid, ver", values = "?1, ?2", updates = "ver = excluded.ver";
  for (int i = 1; i <= kNumbers; ++i) {
    const std::string column = "d" + std::to_string(i);
    table += ", " + column + " REAL NOT NULL";
    columns += ", " + column;
    values += ", ?" + std::to_string(i + 2);
    updates += ", " + column + " = excluded." + column;
  }
  upsert = "INSERT INTO spielstand (" + columns + ") VALUES (" + values + ") ON CONFLICT(kundenid) DO UPDATE SET " +
           updates;
  return table + ")";
}

bool run(sqlite3* db, const std::string& sql, std::string& error) {
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  error = sqlite3_errmsg(db);
  return false;
}

}  // namespace

std::optional<double> sqliteRowsPerSecond(const std::filesystem::path& folder, int rowsPerCommit,
                                          std::chrono::duration<double> time, std::string& error) {
  const std::filesystem::path file = folder / ("baseline-" + std::to_string(rowsPerCommit) + ".db");
  std::optional<double> rate;
  {
    sqlite3* opened = nullptr;
    const int status = sqlite3_open(file.c_str(), &opened);
    // Takes ownership before the status is looked at, since a failed sqlite3_open can still hand
    // back a handle that must be closed.
    std::unique_ptr<sqlite3, Closer> db(opened);
    std::string upsertSql;
    sqlite3_stmt* prepared = nullptr;
    // The order matters: the table must exist, and upsertSql be filled, before the upsert can be
    // prepared. The chain stops at the first step that fails.
    if (status != SQLITE_OK || !run(db.get(), "PRAGMA journal_mode=WAL", error) ||
        !run(db.get(), "PRAGMA synchronous=FULL", error) || !run(db.get(), tableAndUpsert(upsertSql), error) ||
        sqlite3_prepare_v2(db.get(), upsertSql.c_str(), -1, &prepared, nullptr) != SQLITE_OK) {
      // run() has already stored its own reason; a failed open or prepare has not, so it is read
      // from the handle here.
      if (error.empty()) error = opened ? sqlite3_errmsg(opened) : "out of memory";
    } else {
      std::unique_ptr<sqlite3_stmt, Closer> upsert(prepared);
      const Clock::time_point begin = Clock::now();
      const auto end = begin + std::chrono::duration_cast<Clock::duration>(time);
      long long rows = 0;
      while (Clock::now() < end && error.empty()) {
        if (!run(db.get(), "BEGIN IMMEDIATE", error)) break;
        // The clock is read only between transactions, so a started batch is finished and counted.
        // `rows` runs on across batches: with 100 rows a commit, the third writes ids 1200 to
        // 1299.
        for (int r = 0; r < rowsPerCommit && error.empty(); ++r, ++rows) {
          const std::string kundenid = std::to_string(1000 + rows % kCustomers);
          // The id string dies with this pass, so SQLite must copy it; the literal below outlives
          // the statement and needs no copy.
          sqlite3_bind_text(upsert.get(), 1, kundenid.data(), static_cast<int>(kundenid.size()), SQLITE_TRANSIENT);
          sqlite3_bind_text(upsert.get(), 2, "V1.02", -1, SQLITE_STATIC);
          // The numbers move with the row count, so an update changes the row: id 1000 gets d1 = 1
          // at first and 10001 on the next round.
          for (int i = 1; i <= kNumbers; ++i) sqlite3_bind_double(upsert.get(), i + 2, static_cast<double>(rows + i));
          if (sqlite3_step(upsert.get()) != SQLITE_DONE) error = sqlite3_errmsg(db.get());
          // A stepped statement must be reset before it can be bound again.
          sqlite3_reset(upsert.get());
        }
        if (error.empty()) run(db.get(), "COMMIT", error);
      }
      if (error.empty()) rate = static_cast<double>(rows) / std::chrono::duration<double>(Clock::now() - begin).count();
    }
  }
  // The scope above has closed the database by now. A companion file that SQLite has already
  // removed is no error here.
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
  return rate;
}

std::optional<double> fsyncsPerSecond(const std::filesystem::path& folder, std::chrono::duration<double> time,
                                      std::string& error) {
  constexpr std::size_t kBlock = 4096, kBlocks = 256;
  const std::filesystem::path file = folder / "fsync.bin";
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = file.string() + ": " + std::strerror(errno);
    return std::nullopt;
  }
  // The file is written whole first, so that the timed writes change its blocks, never its size.
  std::vector<char> block(kBlock, 'k');
  bool ok = true;
  for (std::size_t b = 0; b < kBlocks && ok; ++b) ok = ::pwrite(fd, block.data(), kBlock, static_cast<off_t>(b * kBlock)) == static_cast<ssize_t>(kBlock);
  // Puts the full size of the file on disk before the clock starts.
  ok = ok && ::fsync(fd) == 0;
  long long syncs = 0;
  const Clock::time_point begin = Clock::now();
  const auto end = begin + std::chrono::duration_cast<Clock::duration>(time);
  while (ok && Clock::now() < end) {
    // The offset goes round the 256 blocks, so the 257th write is back at offset 0. A write counts
    // only when its fsync has succeeded too.
    ok = ::pwrite(fd, block.data(), kBlock, static_cast<off_t>((syncs % kBlocks) * kBlock)) == static_cast<ssize_t>(kBlock) && ::fsync(fd) == 0;
    syncs += ok;
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
  // errno has to be read before close and remove, which may overwrite it.
  if (!ok) error = file.string() + ": " + std::strerror(errno);
  ::close(fd);
  std::filesystem::remove(file);
  if (!ok) return std::nullopt;
  return static_cast<double>(syncs) / seconds;
}

}  // namespace kwiba::bench
