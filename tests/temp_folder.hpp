#pragma once
// A folder of a test's own: made fresh under the system's temporary folder with a name nobody else
// has, and removed with all it holds when the object goes. Two runs of the suite at once, or two tests
// of one run, never meet in a file.

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace kwiba::testing {

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kwiba-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder from " + pattern);
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace kwiba::testing
