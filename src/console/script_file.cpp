#include "console/script_file.hpp"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace kwiba {

std::optional<std::string> openScript(const std::string& path, std::ifstream& file) {
  auto failed = [&](int error) { return "cannot read the script " + path + ": " + std::strerror(error); };
  // A directory opens like a file and then reads as empty: it would run as a script of no lines.
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return failed(EISDIR);
  errno = 0;
  file.open(path);
  if (!file) return errno ? failed(errno) : "cannot read the script " + path;
  return std::nullopt;
}

}  // namespace kwiba
