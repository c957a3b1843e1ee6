#include "server_log.hpp"

#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <string>

namespace kwiba::server {

void logLine(std::string_view message) {
  std::string line = "kwiba-server: ";
  line.append(message);
  line += '\n';
  // A write may be cut short; the lock keeps the rest of the line ahead of any other thread's.
  static std::mutex writing;
  std::lock_guard lock(writing);
  for (std::size_t written = 0; written < line.size();) {
    const ssize_t n = ::write(STDERR_FILENO, line.data() + written, line.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    written += static_cast<std::size_t>(n);
  }
}

}  // namespace kwiba::server
