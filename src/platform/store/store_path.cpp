/*
 * Finds the file a save must write to and clears what interrupted saves left beside it. Links are
 * resolved one hop at a time, and a relative link is read from its own directory. Cleanup searches
 * only the directory of the path it is given, so it needs the resolved target rather than a link
 * to it.
 */
#include "platform/store/store_path.hpp"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>

namespace kwiba::store {
namespace {

namespace fs = std::filesystem;

constexpr int kMaxLinks = 40;  // as the kernel follows them

// Signal 0 delivers nothing and only tests for the process; EPERM means it exists but may not be
// signalled.
bool running(long pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM; }

}  // namespace

Resolved followLinks(const std::string& path) {
  fs::path at = path;
  for (int hops = 0; hops <= kMaxLinks; ++hops) {
    struct stat st {};
    // A missing path also ends the walk without an error, so a dangling link yields the name it
    // points to.
    if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return {at.string(), {}};
    std::error_code ec;
    const fs::path next = fs::read_symlink(at, ec);
    if (ec) return {{}, "the link " + at.string() + " at the store path cannot be read: " + ec.message()};
    at = next.is_absolute() ? next : at.parent_path() / next;
  }
  return {{}, "the store " + path + " is a loop of symbolic links"};
}

std::optional<std::string> notARegularFile(mode_t mode) {
  if (S_ISREG(mode)) return std::nullopt;
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  return "no regular file";
}

std::string tempName(const std::string& target) { return target + ".tmp"; }

void removeStaleTemps(const std::string& target) {
  const fs::path file = target;
  const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
  const std::string fixed = fs::path(tempName(target)).filename().string();
  const std::string withPid = fixed + "-";
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& entry = it->path();
    const std::string name = entry.filename().string();
    bool stale = name == fixed;
    if (!stale && name.starts_with(withPid)) {
      const std::string_view digits = std::string_view(name).substr(withPid.size());
      long pid = 0;
      auto [end, err] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
      // The rest of the name must parse to its end, and a pid of 0 or below is refused because
      // kill would address process groups.
      stale = err == std::errc() && end == digits.data() + digits.size() && pid > 0 && !running(pid);
    }
    if (stale) ::unlink(entry.c_str());
  }
}

}  // namespace kwiba::store
