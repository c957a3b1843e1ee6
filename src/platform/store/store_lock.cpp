/*
 * Takes an exclusive flock in the constructor and holds it through the open descriptor until the
 * destructor closes it; a failed attempt ends with fd_ at -1 and the reason in outcome_, owner_ or
 * why_.
 */
#include "platform/store/store_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

namespace kwiba::store {
namespace {

// Gives 0 for an empty or unreadable text, as when the holder has locked the file but not yet
// written its pid.
long readPid(int fd) {
  char buf[32] = {};
  const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
  long pid = 0;
  if (n > 0) std::from_chars(buf, buf + n, pid);
  return pid > 0 ? pid : 0;
}

}  // namespace

StoreLock::StoreLock(const std::string& storePath) : path_(storePath + ".lock") {
  // Opened without O_TRUNC, which would wipe the holder's pid before it is known whether the lock
  // is free.
  fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd_ < 0) {
    why_ = "cannot make the lock file " + path_ + ": " + std::strerror(errno);
    return;
  }
  while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno == EWOULDBLOCK) {
      outcome_ = Outcome::inUse;
      owner_ = readPid(fd_);
    } else {
      why_ = "cannot lock " + path_ + ": " + std::strerror(errno);
    }
    ::close(fd_);
    fd_ = -1;
    return;
  }
  outcome_ = Outcome::held;
  const std::string pid = std::to_string(::getpid()) + "\n";
  // The pid is only for the message of a second machine: a lock file that cannot take it still locks.
  if (::ftruncate(fd_, 0) == 0) {
    const ssize_t written = ::pwrite(fd_, pid.data(), pid.size(), 0);
    (void)written;
  }
}

StoreLock::~StoreLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace kwiba::store
