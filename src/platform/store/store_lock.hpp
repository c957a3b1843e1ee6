#pragma once
// One machine per store: an exclusive flock on PATH.lock beside the store file, which holds the pid of
// the machine that has it. The lock file stays when the machine ends; the kernel drops the lock itself
// when the process dies, however it dies.

#include <string>

namespace kwiba::store {

class StoreLock {
 public:
  enum class Outcome { held, inUse, unavailable };

  // Tries once, never waits.
  explicit StoreLock(const std::string& storePath);
  ~StoreLock();
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;

  Outcome outcome() const { return outcome_; }
  // For inUse: the pid that the lock file names, 0 when it names none.
  long owner() const { return owner_; }
  // For unavailable: why the lock file cannot be had (a folder that cannot be written, as a rule).
  const std::string& why() const { return why_; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  int fd_ = -1;
  Outcome outcome_ = Outcome::unavailable;
  long owner_ = 0;
  std::string why_;
};

}  // namespace kwiba::store
