#pragma once
// A folder of its own for each test of the store file, and the file's text read and written whole.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "../temp_folder.hpp"

namespace kwiba {

inline std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void writeFile(const std::filesystem::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

// The names in a folder.
inline std::set<std::string> filesIn(const std::filesystem::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.insert(entry.path().filename().string());
  return names;
}

class StoreDirTest : public ::testing::Test {
 protected:
  testing::TempFolder folder;
  std::filesystem::path dir = folder.path(), path = dir / "kwiba.store";
};

}  // namespace kwiba
