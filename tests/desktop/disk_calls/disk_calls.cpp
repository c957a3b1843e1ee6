/*
 * Puts its own write, fsync, fdatasync, close and rename in front of the C library's, so that a
 * test can list a folder's disk calls in order and make chosen ones fail or write short. Each
 * wrapper gets a Verdict from record() and then either sets errno and returns -1 or goes on to the
 * real function. The settings and the list sit in one Watch behind a mutex. Call watch() first,
 * since it clears what failNext() and writeAtMost() have set; calls() can still be read after
 * stopWatching().
 */
#include "disk_calls.hpp"

#include <dlfcn.h>
#include <stdio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>

namespace kwiba::diskcalls {
namespace {

struct Watch {
  std::mutex mutex;
  // Read without the mutex, so that calls made while nothing is watched skip the lock and the path
  // lookup.
  std::atomic<bool> on{false};
  std::string folder;
  std::vector<std::string> calls;
  std::string failKind;
  int failErr = 0;
  std::size_t writeAtMost = 0;  // 0: whole writes
};

Watch& state() {
  static Watch w;
  return w;
}

// The folder itself counts, and so does what lies below it: /tmp/a takes in /tmp/a/x but not
// /tmp/ab.
bool under(const std::string& path, const std::string& folder) {
  return !folder.empty() && path.compare(0, folder.size(), folder) == 0 &&
         (path.size() == folder.size() || path[folder.size()] == '/');
}

std::string pathOf(int fd) {
  char link[64], target[4096];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  // readlink adds no closing null, so the length it returns bounds the string.
  const ssize_t n = ::readlink(link, target, sizeof target);
  return n > 0 ? std::string(target, static_cast<std::size_t>(n)) : std::string();
}

// What a call on these paths is to do: fail with err, or go on (a write with at most so many bytes).
struct Verdict {
  int err = 0;
  std::size_t writeAtMost = 0;  // 0: whole writes
};

Verdict record(std::string_view kind, const std::string& path, const std::string& other = {}) {
  Watch& w = state();
  std::lock_guard lock(w.mutex);
  if (!under(path, w.folder) && (other.empty() || !under(other, w.folder))) return {};
  w.calls.push_back(std::string(kind) + " " + path + (other.empty() ? "" : " " + other));
  Verdict v{0, w.writeAtMost};
  // Cleared once it matches, so one failNext() fails one call; that call is still in the list.
  if (w.failKind == kind) {
    v.err = w.failErr;
    w.failKind.clear();
  }
  return v;
}

Verdict onDescriptor(std::string_view kind, int fd) {
  if (!state().on.load()) return {};
  return record(kind, pathOf(fd));
}

template <typename Function>
Function systems(const char* name) {
  // RTLD_NEXT skips this definition; a plain call by name would come straight back here.
  return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

int failWith(int err) {
  errno = err;
  return -1;
}

int syncThrough(int (*real)(int), int fd) {
  if (const Verdict v = onDescriptor("sync", fd); v.err) return failWith(v.err);
  return real(fd);
}

}  // namespace

void watch(const std::filesystem::path& folder) {
  Watch& w = state();
  std::lock_guard lock(w.mutex);
  // Links under /proc/self/fd are resolved paths, so the folder must be too; canonical throws if
  // it does not exist.
  w.folder = std::filesystem::canonical(folder).string();
  w.calls.clear();
  w.failKind.clear();
  w.writeAtMost = 0;
  w.on = true;
}

void stopWatching() {
  Watch& w = state();
  std::lock_guard lock(w.mutex);
  w.on = false;
  w.folder.clear();
}

std::vector<std::string> calls() {
  Watch& w = state();
  std::lock_guard lock(w.mutex);
  return w.calls;
}

void failNext(std::string_view kind, int err) {
  Watch& w = state();
  std::lock_guard lock(w.mutex);
  w.failKind = kind;
  w.failErr = err;
}

void writeAtMost(std::size_t bytes) {
  Watch& w = state();
  std::lock_guard lock(w.mutex);
  w.writeAtMost = bytes;
}

}  // namespace kwiba::diskcalls

using namespace kwiba::diskcalls;

extern "C" ssize_t write(int fd, const void* data, size_t size) {
  static const auto real = systems<ssize_t (*)(int, const void*, size_t)>("write");
  const Verdict v = onDescriptor("write", fd);
  if (v.err) return failWith(v.err);
  // With a limit of 3, a write of 10 bytes passes on 3 and returns that count.
  return real(fd, data, v.writeAtMost > 0 && size > v.writeAtMost ? v.writeAtMost : size);
}

extern "C" int fsync(int fd) {
  static const auto real = systems<int (*)(int)>("fsync");
  return syncThrough(real, fd);
}

extern "C" int fdatasync(int fd) {
  static const auto real = systems<int (*)(int)>("fdatasync");
  return syncThrough(real, fd);
}

extern "C" int close(int fd) {
  static const auto real = systems<int (*)(int)>("close");
  // Asked before the real close, while the descriptor still has a path. The descriptor is closed
  // even when a failure is reported.
  const Verdict v = onDescriptor("close", fd);
  const int closed = real(fd);
  return v.err ? failWith(v.err) : closed;
}

extern "C" int rename(const char* from, const char* to) noexcept {
  static const auto real = systems<int (*)(const char*, const char*)>("rename");
  if (state().on.load())
    if (const Verdict v = record("rename", from, to); v.err) return failWith(v.err);
  return real(from, to);
}
