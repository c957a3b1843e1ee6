// The store file by itself: a damaged file is set aside whole and the store starts empty, a save that
// changes nothing writes nothing, a store that cannot be written warns once, and values read back exactly.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/store/file_store.hpp"
#include "store_dir.hpp"

namespace kwiba {
namespace {

namespace fs = std::filesystem;

const store::Schema kSchema = {{"coins", store::ValueKind::number}, {"kundenid", store::ValueKind::text}};

class FileStoreTest : public StoreDirTest {
 protected:
  store::FileStore open() {
    return store::FileStore(path.string(), kSchema, [this](const std::string& m) { warnings.push_back(m); });
  }
  std::vector<std::string> warnings;
};

TEST_F(FileStoreTest, ADamagedFileIsSetAsideWholeAndTheStoreStartsEmpty) {
  const std::string good = "kwiba store 1\ncoins 5711\nkundenid \"K7\"\nend 2\n";
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"empty", ""},
      {"cut short before its end line", good.substr(0, good.size() - 6)},
      {"cut inside its end line", good.substr(0, good.size() - 2)},
      {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
      {"no header", "coins 5711\nend 1\n"},
      {"a text where a number belongs", "kwiba store 1\ncoins \"lots\"\nend 1\n"},
      {"nothing where a number belongs", "kwiba store 1\ncoins -\nend 1\n"},
      {"a number that does not parse", "kwiba store 1\ncoins 57x11\nend 1\n"},
      {"a number where a text belongs", "kwiba store 1\ncoins 5711\nkundenid 12\nend 2\n"},
      {"a text without its closing quote", "kwiba store 1\nkundenid \"K7\nend 1\n"},
      {"an end line that miscounts", "kwiba store 1\ncoins 5711\nend 2\n"},
      {"a key twice", "kwiba store 1\ncoins 5711\ncoins 5712\nend 2\n"},
      {"text after the end line", good + "coins 1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& entry : fs::directory_iterator(dir)) fs::remove(entry.path());
    warnings.clear();
    writeFile(path, c.text);
    store::FileStore s = open();
    ASSERT_TRUE(s.setAside().has_value());
    EXPECT_EQ(readFile(*s.setAside()), c.text);  // nothing of it is lost
    EXPECT_FALSE(fs::exists(path));
    EXPECT_FALSE(s.get("coins").has_value());  // so the machine keeps its defaults
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(path.string()), std::string::npos);
    EXPECT_NE(warnings[0].find(*s.setAside()), std::string::npos);
    // the next save writes a sound file in its place
    s.set("coins", 5711.0);
    EXPECT_TRUE(s.flush());
    EXPECT_TRUE(store::FileStore::parse(readFile(path), kSchema).error.empty());
  }
  // a second damaged file does not take the first one's place
  writeFile(path, "");
  store::FileStore again = open();
  int aside = 0;
  for (const auto& entry : fs::directory_iterator(dir)) aside += entry.path().string().find(".damaged-") != std::string::npos;
  EXPECT_EQ(aside, 2);
}

TEST_F(FileStoreTest, AGoodFileIsTakenAsItStands) {
  writeFile(path, "kwiba store 1\ncoins 5711.5\nkundenid -\nvol 30\nend 3\n");
  store::FileStore s = open();
  EXPECT_TRUE(warnings.empty());
  EXPECT_EQ(s.get("coins"), StoreValue(5711.5));
  EXPECT_EQ(s.get("kundenid"), StoreValue(std::monostate{}));
  EXPECT_EQ(s.get("vol"), StoreValue(30.0));
  EXPECT_FALSE(s.get("spiele").has_value());
}

TEST_F(FileStoreTest, ASaveThatChangesNothingWritesNothingAndLeavesNoTemporaryFile) {
  store::FileStore s = open();
  s.set("coins", 5711.0);
  s.set("kundenid", std::monostate{});
  EXPECT_TRUE(s.flush());
  EXPECT_TRUE(s.flush());
  s.set("coins", 5711.0);
  EXPECT_TRUE(s.flush());
  EXPECT_EQ(s.writes(), 1);
  s.set("coins", 5611.0);
  EXPECT_TRUE(s.flush());
  EXPECT_EQ(s.writes(), 2);
  // a store opened on the file it wrote does not write it again
  store::FileStore reopened = open();
  reopened.set("coins", 5611.0);
  reopened.set("kundenid", std::monostate{});
  EXPECT_TRUE(reopened.flush());
  EXPECT_EQ(reopened.writes(), 0);
  int files = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    ++files;
    EXPECT_EQ(entry.path(), path);
  }
  EXPECT_EQ(files, 1);
}

TEST_F(FileStoreTest, AStoreThatCannotBeWrittenWarnsOnceAndKeepsItsValues) {
  writeFile(dir / "not-a-directory", "x");
  path = dir / "not-a-directory" / "kwiba.store";
  store::FileStore s = open();
  s.set("coins", 5711.0);
  EXPECT_FALSE(s.flush());
  s.set("coins", 5712.0);
  EXPECT_FALSE(s.flush());
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("cannot save"), std::string::npos);
  EXPECT_NE(warnings[0].find(path.string()), std::string::npos);
  EXPECT_EQ(s.get("coins"), StoreValue(5712.0));
}

TEST(StoreText, ValuesReadBackExactly) {
  const std::vector<std::pair<std::string, StoreValue>> values = {
      {"a", 0.1}, {"b", -4711.25}, {"c", 1e300}, {"d", std::string("tab\there \\ \"q\"\nline")},
      {"e", std::monostate{}}, {"f", std::string()},
  };
  const auto parsed = store::FileStore::parse(store::FileStore::serialize(values), {});
  ASSERT_TRUE(parsed.error.empty()) << parsed.error;
  EXPECT_EQ(parsed.values, values);
}

}  // namespace
}  // namespace kwiba
