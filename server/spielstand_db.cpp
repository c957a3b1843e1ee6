#include "spielstand_db.hpp"

#include <sqlite3.h>

#include <algorithm>

#include "server_log.hpp"

namespace kwiba::server {
namespace {

constexpr int kBusyMillis = 5000;  // how long a statement waits for another program's lock on the file

// The statements are built from the names of the stored fields alone; values are always bound.
std::string columnOf(const SavedField& f) {
  return std::string(f.name()) + (f.kind == SavedKind::text ? " TEXT NOT NULL" : " REAL NOT NULL");
}

std::string createTable() {
  std::string sql = "CREATE TABLE IF NOT EXISTS spielstand (kundenid TEXT PRIMARY KEY NOT NULL";
  for (const SavedField* f : storedFields()) sql += ", " + columnOf(*f);
  return sql + ")";
}

// The columns of createTable() as the check reads them back: name, type, NOT NULL, PRIMARY KEY.
std::vector<std::string> wantedColumns() {
  std::vector<std::string> columns{"kundenid TEXT NOT NULL PRIMARY KEY"};
  for (const SavedField* f : storedFields()) columns.push_back(columnOf(*f));
  return columns;
}

std::string joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& part : parts) out += (out.empty() ? "" : ", ") + part;
  return out;
}

std::string selectRow() {
  std::string sql = "SELECT ";
  for (const SavedField* f : storedFields()) sql += std::string(sql.size() > 7 ? ", " : "") + std::string(f->name());
  return sql + " FROM spielstand WHERE kundenid = ?1";
}

std::string upsertRow() {
  std::string columns = "kundenid", values = "?1", updates;
  int place = 2;
  for (const SavedField* f : storedFields()) {
    const std::string column(f->name());
    columns += ", " + column;
    values += ", ?" + std::to_string(place++);
    updates += (updates.empty() ? "" : ", ") + column + " = excluded." + column;
  }
  return "INSERT INTO spielstand (" + columns + ") VALUES (" + values + ") ON CONFLICT(kundenid) DO UPDATE SET " +
         updates;
}

std::string why(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

bool run(sqlite3* db, const char* sql, std::string& error) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  error = message ? message : why(db);
  sqlite3_free(message);
  return false;
}

// The first column of every row of a query.
bool column(sqlite3* db, const char* sql, std::vector<std::string>& values, std::string& error) {
  sqlite3_stmt* statement = nullptr;
  int step = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  while (step == SQLITE_OK || step == SQLITE_ROW) {
    step = sqlite3_step(statement);
    if (step == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      values.emplace_back(text ? text : "");
    }
  }
  sqlite3_finalize(statement);
  if (step == SQLITE_DONE) return true;
  error = why(db);
  return false;
}

// What the column of the row holds where it is none that a save stores (a text in a number's column, a
// number outside the field's range), or nothing: such a row is not loaded, so that the machine is never
// handed a state other than one it saved.
std::optional<std::string> storedFault(sqlite3_stmt* row, int column, const SavedField& f) {
  const int type = sqlite3_column_type(row, column);
  if (f.kind == SavedKind::text) {
    if (type == SQLITE_TEXT) return std::nullopt;
    return type == SQLITE_BLOB ? "a blob" : "a number";
  }
  if (type == SQLITE_TEXT) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return "the text '" + std::string(text ? text : "") + "'";
  }
  if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return std::string(type == SQLITE_BLOB ? "a blob" : "no value");
  const double value = sqlite3_column_double(row, column);
  if (auto why = unsavable(f, value)) return formatNumber(value) + ", which " + *why;
  return std::nullopt;
}

// Resets the statement however it leaves the function.
struct Used {
  sqlite3_stmt* statement;
  ~Used() {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }
};

}  // namespace

std::unique_ptr<SpielstandDb> SpielstandDb::open(const std::string& path, std::string& error, const char* vfs) {
  std::unique_ptr<SpielstandDb> store(new SpielstandDb);
  store->path_ = path;
  if (sqlite3_open_v2(path.c_str(), &store->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      vfs) != SQLITE_OK) {
    error = path + ": " + why(store->db_);
    if (sqlite3_errcode(store->db_) == SQLITE_CANTOPEN) error += " (is its folder there, and may it be written?)";
    return nullptr;
  }
  sqlite3_busy_timeout(store->db_, kBusyMillis);
  std::string reason;
  if (!store->check(reason) || !store->prepare(reason) || !store->openReaders(vfs, reason)) {
    error = path + ": " + reason;
    return nullptr;
  }
  store->writer_ = std::thread([db = store.get()] { db->write(); });
  return store;
}

// Reads before it writes: a file of another program is refused as it was found.
bool SpielstandDb::check(std::string& error) {
  // SQLite opens a file that may not be written for reading only, and says so only at the first save.
  if (sqlite3_db_readonly(db_, "main") == 1) {
    error = "it cannot be written (read-only)";
    return false;
  }
  std::vector<std::string> tables;
  if (!column(db_, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'", tables,
              error)) {
    // A WAL database is read through its WAL: in a folder that may not be written, not even that.
    if (sqlite3_errcode(db_) == SQLITE_READONLY) error = "it cannot be written (" + error + ")";
    return false;
  }
  const bool made = std::find(tables.begin(), tables.end(), "spielstand") != tables.end();
  if (!made && !tables.empty()) {
    error = "it holds other tables and no table spielstand: a database of another program";
    return false;
  }
  if (made) {
    std::vector<std::string> columns;
    if (!column(db_,
                "SELECT name || ' ' || type || iif(\"notnull\", ' NOT NULL', '') || iif(pk, ' PRIMARY KEY', '') "
                "FROM pragma_table_info('spielstand') ORDER BY cid",
                columns, error))
      return false;
    // In any order: the statements name their columns.
    std::vector<std::string> found = columns, wanted = wantedColumns();
    std::sort(found.begin(), found.end());
    std::sort(wanted.begin(), wanted.end());
    if (found != wanted) {
      error = "its table spielstand has the columns (" + joined(columns) + "), not (" + joined(wantedColumns()) + ")";
      return false;
    }
  }
  // journal_mode answers with the mode it ended in: anything but wal leaves saves less safe. A folder
  // or WAL file that may not be written shows only when a write begins.
  std::vector<std::string> mode;
  const bool written = column(db_, "PRAGMA journal_mode=WAL", mode, error) &&
                       run(db_, "PRAGMA synchronous=FULL", error) &&
                       (made || run(db_, createTable().c_str(), error)) && run(db_, "BEGIN IMMEDIATE", error) &&
                       run(db_, "ROLLBACK", error);
  if (!written) {
    error = "it cannot be written (" + error + ")";
    return false;
  }
  if (mode != std::vector<std::string>{"wal"}) {
    error = "its WAL journal cannot be used (journal_mode " + (mode.empty() ? std::string("unknown") : mode[0]) + ")";
    return false;
  }
  return true;
}

bool SpielstandDb::prepare(std::string& error) {
  const std::pair<std::string, sqlite3_stmt**> statements[] = {
      {upsertRow(), &upsert_}, {"BEGIN IMMEDIATE", &begin_},
      {"COMMIT", &commit_},    {"ROLLBACK", &rollback_}, {"SAVEPOINT spiel", &savepoint_},
      {"RELEASE spiel", &release_}, {"ROLLBACK TO spiel", &rollbackTo_},
  };
  for (const auto& [sql, statement] : statements)
    if (sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) != SQLITE_OK) {
      error = why(db_);
      return false;
    }
  return true;
}

// Read-only: a load can never write, and SQLite reads a WAL database through it.
bool SpielstandDb::openReaders(const char* vfs, std::string& error) {
  for (std::size_t r = 0; r < kReaders; ++r) {
    auto reader = std::make_unique<Reader>();
    const bool opened =
        sqlite3_open_v2(path_.c_str(), &reader->db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, vfs) == SQLITE_OK;
    // before the prepare, which reads the schema and so may meet another program's lock
    if (opened) sqlite3_busy_timeout(reader->db_, kBusyMillis);
    if (!opened ||
        sqlite3_prepare_v3(reader->db_, selectRow().c_str(), -1, SQLITE_PREPARE_PERSISTENT, &reader->select_,
                           nullptr) != SQLITE_OK) {
      error = why(reader->db_);
      return false;
    }
    freeReaders_.push_back(reader.get());
    readers_.push_back(std::move(reader));
  }
  return true;
}

SpielstandDb::~SpielstandDb() {
  if (writer_.joinable()) {
    {
      std::lock_guard lock(queueMutex_);
      closing_ = true;
    }
    queued_.notify_one();
    writer_.join();
  }
  // The readers first: the last connection to close empties the WAL into the file.
  readers_.clear();
  for (sqlite3_stmt* statement : {upsert_, begin_, commit_, rollback_, savepoint_, release_, rollbackTo_})
    sqlite3_finalize(statement);
  sqlite3_close(db_);
}

SpielstandDb::Reader::~Reader() {
  sqlite3_finalize(select_);
  sqlite3_close(db_);
}

std::optional<Spielstand> SpielstandDb::load(const std::string& kundenid, std::string& error) {
  Reader* reader = nullptr;
  {
    std::unique_lock lock(readersMutex_);
    readerFree_.wait(lock, [this] { return !freeReaders_.empty(); });
    reader = freeReaders_.back();
    freeReaders_.pop_back();
  }
  std::optional<Spielstand> stand = reader->load(kundenid, error);
  {
    std::lock_guard lock(readersMutex_);
    freeReaders_.push_back(reader);
  }
  readerFree_.notify_one();
  return stand;
}

std::optional<Spielstand> SpielstandDb::Reader::load(const std::string& kundenid, std::string& error) {
  Used used{select_};
  sqlite3_bind_text(select_, 1, kundenid.data(), static_cast<int>(kundenid.size()), SQLITE_TRANSIENT);
  const int step = sqlite3_step(select_);
  if (step == SQLITE_DONE) return std::nullopt;
  if (step != SQLITE_ROW) {
    error = why(db_);
    return std::nullopt;
  }
  Spielstand stand{kundenid, {}};
  int column = 0;
  for (const SavedField* f : storedFields()) {
    if (auto fault = storedFault(select_, column, *f)) {
      error = "its column " + std::string(f->name()) + " holds " + *fault + ": no save stores that";
      return std::nullopt;
    }
    if (f->kind == SavedKind::text) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, column));
      stand.values.emplace_back(std::string(text ? text : ""));
    } else {
      stand.values.emplace_back(sqlite3_column_double(select_, column));
    }
    ++column;
  }
  return stand;
}

bool SpielstandDb::step(sqlite3_stmt* statement, std::string& error) {
  Used used{statement};
  if (sqlite3_step(statement) == SQLITE_DONE) return true;
  error = why(db_);
  return false;
}

void SpielstandDb::save(Spielstand stand, Saved saved) {
  {
    std::lock_guard lock(queueMutex_);
    queue_.push_back({std::move(stand), std::move(saved), false, {}});
  }
  queued_.notify_one();
}

// Whatever queued while a commit synced goes into the next one, which one sync serves.
void SpielstandDb::write() {
  std::vector<Pending> batch;
  for (;;) {
    {
      std::unique_lock lock(queueMutex_);
      queued_.wait(lock, [this] { return closing_ || !queue_.empty(); });
      if (queue_.empty()) return;
      batch.swap(queue_);
    }
    commit(batch);
    for (Pending& p : batch) p.saved(p.ok, p.error);
    batch.clear();
  }
}

void SpielstandDb::commit(std::vector<Pending>& batch) {
  if (moved_) return;  // refused, as the log has said once
  std::string error;
  if (!step(begin_, error)) {
    for (Pending& p : batch) p.error = error;
    return;
  }
  bool open = true;  // the transaction: SQLite may roll it back on its own after a fault of the disk
  for (Pending& p : batch) {
    const Spielstand& stand = p.stand;
    if (stand.values.size() != storedFields().size()) {
      p.error = "incomplete state";
      continue;
    }
    if (!step(savepoint_, p.error)) continue;
    bool written = false;
    {
      Used used{upsert_};
      sqlite3_bind_text(upsert_, 1, stand.kundenid.data(), static_cast<int>(stand.kundenid.size()), SQLITE_TRANSIENT);
      int place = 2;
      for (const SavedValue& value : stand.values) {
        if (const auto* number = std::get_if<double>(&value))
          sqlite3_bind_double(upsert_, place, *number);
        else
          sqlite3_bind_text(upsert_, place, std::get<std::string>(value).data(),
                            static_cast<int>(std::get<std::string>(value).size()), SQLITE_TRANSIENT);
        ++place;
      }
      written = sqlite3_step(upsert_) == SQLITE_DONE;
      if (!written) p.error = why(db_);
    }
    if (sqlite3_get_autocommit(db_)) {
      open = false;
      error = p.error.empty() ? "the transaction ended" : p.error;
      break;
    }
    std::string ignored;
    if (!written) step(rollbackTo_, ignored);
    step(release_, ignored);
    p.ok = written;
  }
  // Nothing is acknowledged before the commit has synced.
  if (!open || !step(commit_, error)) {
    std::string ignored;
    step(rollback_, ignored);
    for (Pending& p : batch) p.ok = false, p.error = error;
    if (open) writeOverFailedCommit();
  } else if (!stillAtItsPath()) {
    for (Pending& p : batch) p.ok = false, p.error.clear();
  }
}

// A file deleted, or replaced by a mv over it, while the server runs: what is committed into it is not
// at the path, and the WAL left beside the path would be read into the replacement at the next start.
// Once seen, that WAL is emptied into the file still open, said once, and saves are refused.
bool SpielstandDb::stillAtItsPath() {
  int moved = 0;
  if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK || !moved) return true;
  moved_ = true;
  std::string emptied;
  if (sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK)
    emptied = "; its WAL journal could not be emptied (" + why(db_) + ")";
  logLine("the database " + path_ + " was deleted or replaced while the server ran: saves are refused until a restart" +
          emptied);
  return false;
}

// A commit whose sync failed has its frames whole in the WAL behind the last good commit, where the
// next start would read them back as committed. The next commit writes over the first of them, and
// that ends the WAL before them; so one commit that carries no state is made at once: user_version
// written as it stands.
void SpielstandDb::writeOverFailedCommit() {
  std::vector<std::string> version;
  std::string ignored;
  if (!column(db_, "PRAGMA user_version", version, ignored) || version.size() != 1) return;
  const std::string sql = "BEGIN IMMEDIATE; PRAGMA user_version = " + version[0] + "; COMMIT";
  if (!run(db_, sql.c_str(), ignored)) run(db_, "ROLLBACK", ignored);
}

}  // namespace kwiba::server
