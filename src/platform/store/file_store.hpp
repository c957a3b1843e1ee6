#pragma once
// The local key-value store kept in one text file. A save replaces the file atomically (a temporary
// file, flushed to disk, renamed over it), so a crash leaves the old or the new state, never a mix; a
// save that would write what the file already holds writes nothing. A file that cannot be read or
// parsed, or holds a number that its key refuses, is set aside under a new name, and the store starts
// empty, so the machine takes its defaults.
// One machine at a time has a store (its lock); a store path that is taken, or that holds anything but
// a regular file, is refused before anything is touched. A link at the path is written through.
// The disk is the writer thread's: a save hands the file's text over and returns, the writer writes
// the newest text it has been handed (older ones that it had no time for are skipped), and the store
// is closed only when the last save is on disk.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/services.hpp"

namespace kwiba::store {

// What a key must hold; a file that holds another kind under a known key, or a number that the key
// refuses, counts as damaged.
enum class ValueKind { number, text };  // a text may also be absent (nothing)
struct KeyRule {
  KeyRule(ValueKind k, std::function<std::optional<std::string>(double)> r = {}) : kind(k), refuses(std::move(r)) {}
  ValueKind kind;
  std::function<std::optional<std::string>(double)> refuses;  // why a number cannot stand, or nothing
};
using Schema = std::map<std::string, KeyRule, std::less<>>;

using Warn = std::function<void(const std::string& message)>;

// A store path that a machine cannot play on at all: another machine has it, or it is no regular file.
struct StoreRefused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class StoreLock;

// The schema of the machine's local store: the saved fields that it keeps, by their kind, each number
// refused where the machine cannot count with it.
Schema keptFieldSchema();

class FileStore final : public KeyValueStore {
 public:
  // Reads the file at once, making its folder if there is none; warnings (a damaged file, a store that
  // cannot be saved) go to warn. Throws StoreRefused.
  FileStore(std::string path, Schema schema, Warn warn);
  ~FileStore() override;

  std::optional<StoreValue> get(std::string_view key) const override;
  void set(std::string_view key, StoreValue value) override;
  // Hands the values to the writer; false when this store cannot save, or a save before this one
  // could not be written (said once through warn, and the values go to the writer again).
  bool flush() override;

  // Waits until the saves handed over so far are written, or have failed; from any thread, as the
  // end of a program on a signal does.
  void waitForWrites();
  // For tests: runs on the writer thread before each write, as a slow disk would be.
  void beforeEachWrite(std::function<void()> hook);

  const std::string& path() const { return path_; }
  // The file that is read and written: the path with its links followed.
  const std::string& target() const { return target_; }
  // Where a damaged file was set aside, if it was.
  const std::optional<std::string>& setAside() const { return setAside_; }
  // How many saves had something new for the file (the writer may have skipped some for a newer one).
  int writes() const { return writes_; }

  // The file's text for the values, and the values of a file's text (or why it cannot be read).
  static std::string serialize(const std::vector<std::pair<std::string, StoreValue>>& values);
  struct Parsed {
    std::vector<std::pair<std::string, StoreValue>> values;
    std::string error;  // empty when the text was read whole
  };
  static Parsed parse(const std::string& text, const Schema& schema);

 private:
  void load();
  void lockForSaving();
  void setAsideDamaged(const std::string& why);
  void cannotSave(const std::string& why);
  bool sayFailedWrite();
  void write();
  std::optional<std::string> writeAtomically(const std::string& content) const;

  std::string path_;
  std::string target_;
  Schema schema_;
  Warn warn_;
  std::unique_ptr<StoreLock> lock_;                         // held: this machine saves
  std::vector<std::pair<std::string, StoreValue>> values_;  // in the order in which they were first set
  std::map<std::string, std::size_t, std::less<>> index_;   // where each key stands in values_
  std::string onDisk_;                                     // what the file holds, as far as this store knows
  bool fileKnown_ = false;
  bool unsaved_ = true;  // values_ may differ from onDisk_
  bool warnedWrite_ = false;
  int writes_ = 0;
  std::optional<std::string> setAside_;

  // Shared with the writer thread, under mutex_.
  std::mutex mutex_;
  std::condition_variable wake_;     // a save is pending, or the store closes
  std::condition_variable written_;  // the writer finished a save
  std::optional<std::string> pending_;
  std::uint64_t handed_ = 0;       // saves handed over
  std::uint64_t finished_ = 0;     // the newest of them that the writer is done with
  bool closing_ = false;
  std::optional<std::string> failed_;  // why a write failed, until flush says it
  std::function<void()> beforeWrite_;
  std::thread writer_;  // started at the first save that writes
};

// The store for a program's --store PATH: a refusal is said through warn and ends the program with
// status 1.
std::unique_ptr<FileStore> openOrExit(std::string path, Schema schema, Warn warn);

}  // namespace kwiba::store
