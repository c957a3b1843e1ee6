// The store file by itself: a damaged file is set aside whole and the store starts empty, a save that
// changes nothing writes nothing, a store that cannot be written warns once, and values read back exactly;
// one machine at a time on a store, saves killed at any moment, links, and what is no regular file;
// the writer thread: a slow disk holds up no save, the last save is written at the close and at SIGTERM
// or SIGINT, and a kill while a save waits for the disk leaves the one before it.

#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <utility>

#include "platform/store/file_store.hpp"
#include "platform/store/save_on_signal.hpp"
#include "store_dir.hpp"

#include <condition_variable>
#include <functional>
#include <mutex>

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
    s.waitForWrites();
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
  const char* const texts[] = {
      "kwiba store 1\ncoins 5711.5\nkundenid -\nvol 30\nend 3\n",
      "kwiba store 1\r\ncoins 5711.5\r\nkundenid -\r\nvol 30\r\nend 3\r\n",  // CRLF line ends
      "kwiba store 1\r\ncoins 5711.5\nkundenid -\r\nvol 30\nend 3",             // mixed, no last line end
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    warnings.clear();
    writeFile(path, text);
    store::FileStore s = open();
    EXPECT_TRUE(warnings.empty());
    EXPECT_FALSE(s.setAside().has_value());
    EXPECT_EQ(s.get("coins"), StoreValue(5711.5));
    EXPECT_EQ(s.get("kundenid"), StoreValue(std::monostate{}));
    EXPECT_EQ(s.get("vol"), StoreValue(30.0));
    EXPECT_FALSE(s.get("spiele").has_value());
  }
}

TEST_F(FileStoreTest, AStoreOfManyKeysIsReadWholeAndKeptThroughASave) {
  std::vector<std::pair<std::string, StoreValue>> values = {{"coins", 5711.0}};
  for (int i = 0; i < 100000; ++i) values.emplace_back("unknown_" + std::to_string(i), static_cast<double>(i));
  writeFile(path, store::FileStore::serialize(values));
  {
    store::FileStore s = open();
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(s.get("unknown_99999"), StoreValue(99999.0));
    s.set("coins", 5712.0);
    EXPECT_TRUE(s.flush());
  }
  values[0].second = 5712.0;
  EXPECT_EQ(readFile(path), store::FileStore::serialize(values));
}

TEST_F(FileStoreTest, ASaveThatChangesNothingWritesNothingAndLeavesNoTemporaryFile) {
  {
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
  }
  // a store opened on the file it wrote does not write it again
  store::FileStore reopened = open();
  reopened.set("coins", 5611.0);
  reopened.set("kundenid", std::monostate{});
  EXPECT_TRUE(reopened.flush());
  EXPECT_EQ(reopened.writes(), 0);
  EXPECT_EQ(filesIn(dir), (std::set<std::string>{"kwiba.store", "kwiba.store.lock"}));
}

// A link planted at the temporary file's name once the store is open (opening removes what stands
// there) is not written through: what it names stays as it was, the store too, and the save warns.
TEST_F(FileStoreTest, ALinkAtTheTemporaryFileIsNotFollowed) {
  const std::string saved = "kwiba store 1\ncoins 5711\nend 1\n";
  const fs::path temp = path.string() + ".tmp", named = dir / "named";
  for (bool namedExists : {true, false}) {
    SCOPED_TRACE(namedExists ? "the link names a file" : "the link names nothing yet");
    for (const auto& entry : fs::directory_iterator(dir)) fs::remove(entry.path());
    warnings.clear();
    writeFile(path, saved);
    store::FileStore s = open();
    if (namedExists) writeFile(named, "kept");
    fs::create_symlink(named, temp);
    s.set("coins", 5811.0);
    EXPECT_TRUE(s.flush());
    s.waitForWrites();
    EXPECT_FALSE(s.flush());  // the write that failed is said at the next save
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("cannot make " + temp.string()), std::string::npos) << warnings[0];
    EXPECT_EQ(readFile(path), saved);
    EXPECT_TRUE(fs::is_symlink(temp));
    EXPECT_EQ(fs::exists(named), namedExists);
    if (namedExists) {
      EXPECT_EQ(readFile(named), "kept");
    }
  }
}

// Saves without end in a child, killed at random moments: each kill leaves a readable store, and the
// temporary file of a save cut short is the store's one fixed name, which the next machine removes.
TEST_F(FileStoreTest, SavesKilledAtAnyMomentLeaveAReadableStoreAndAtMostOneTemporaryFile) {
  std::mt19937 random(13);
  std::uniform_int_distribution<int> micros(0, 3000);
  auto temps = [&] {
    int n = 0;
    for (const std::string& name : filesIn(dir)) n += name.find(".tmp") != std::string::npos;
    return n;
  };
  for (int kill = 0; kill < 100; ++kill) {
    int saved[2];
    ASSERT_EQ(::pipe(saved), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      try {
        store::FileStore s(path.string(), kSchema, [](const std::string&) {});
        for (double coins = kill * 1e6;; ++coins) {
          s.set("coins", coins);
          s.flush();
          if (coins == kill * 1e6 && ::write(saved[1], "x", 1) != 1) ::_exit(4);
        }
      } catch (...) {
        ::_exit(3);  // seen as a child that was not killed
      }
    }
    // the kill lands at a random moment of the saves after the child's first one, however slow the disk
    char byte = 0;
    ASSERT_EQ(::read(saved[0], &byte, 1), 1);
    ::close(saved[0]);
    ::close(saved[1]);
    ::usleep(static_cast<useconds_t>(micros(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_LE(temps(), 1) << "after kill " << kill;
    if (fs::exists(path)) {
      ASSERT_EQ(store::FileStore::parse(readFile(path), kSchema).error, "") << "after kill " << kill;
    }
  }
  store::FileStore s = open();
  EXPECT_TRUE(s.get("coins").has_value());
  EXPECT_TRUE(warnings.empty());
  EXPECT_EQ(temps(), 0);
}

TEST_F(FileStoreTest, TheTemporaryFilesThatNoLiveProcessOwnsAreRemoved) {
  const std::string live = "kwiba.store.tmp-" + std::to_string(::getppid());
  for (const std::string name : {"kwiba.store.tmp", "kwiba.store.tmp-99999999", live.c_str(), "kwiba.store.tmp-12ab",
                                 "kwiba.storage.tmp-99999999", "other.store.tmp"})
    writeFile(dir / name, "kwiba store 1\nend 0\n");
  store::FileStore s = open();
  EXPECT_EQ(filesIn(dir), (std::set<std::string>{"kwiba.store.lock", live, "kwiba.store.tmp-12ab",
                                                 "kwiba.storage.tmp-99999999", "other.store.tmp"}));
}

TEST_F(FileStoreTest, OneMachineAtATimeHasAStore) {
  writeFile(path, "kwiba store 1\ncoins 5711\nend 1\n");
  fs::create_symlink(path, dir / "link.store");
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    store::FileStore s(path.string(), kSchema, [](const std::string&) {});
    const ssize_t sent = ::write(ready[1], "x", 1);
    (void)sent;
    ::pause();
    ::_exit(0);
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  const std::string inUse = " is in use by another kwiba (pid " + std::to_string(holder) + ")";
  for (const fs::path& name : {path, dir / "link.store"}) {
    try {
      store::FileStore s(name.string(), kSchema, [this](const std::string& m) { warnings.push_back(m); });
      ADD_FAILURE() << name << " was opened while another machine had it";
    } catch (const store::StoreRefused& refused) {
      EXPECT_EQ(refused.what(), "the store " + name.string() + inUse);
    }
  }
  EXPECT_EQ(readFile(path), "kwiba store 1\ncoins 5711\nend 1\n");
  EXPECT_TRUE(warnings.empty());
  // the lock ends with its machine, however that ends
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  store::FileStore s = open();
  EXPECT_EQ(s.get("coins"), StoreValue(5711.0));
  // and in one process the second store on the file is refused as well
  EXPECT_THROW(open(), store::StoreRefused);
}

TEST_F(FileStoreTest, ASaveWritesThroughALinkToTheFileItNames) {
  fs::create_directories(dir / "real");
  const fs::path target = dir / "real" / "kwiba.store";
  struct Case {
    const char* what;
    fs::path link;  // what the link at the store path holds
    bool targetExists;
  };
  const Case cases[] = {
      {"an absolute link", target, true},
      {"a relative link", fs::path("real") / "kwiba.store", true},
      {"a link to a file not made yet", target, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(path);
    fs::remove(target);
    if (c.targetExists) writeFile(target, "kwiba store 1\ncoins 5711\nend 1\n");
    fs::create_symlink(c.link, path);
    {
      store::FileStore s = open();
      EXPECT_EQ(s.get("coins").has_value(), c.targetExists);
      s.set("coins", 6711.0);
      EXPECT_TRUE(s.flush());
    }
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(fs::read_symlink(path), c.link);
    EXPECT_EQ(readFile(target), "kwiba store 1\ncoins 6711\nend 1\n");
    EXPECT_EQ(filesIn(dir / "real"), (std::set<std::string>{"kwiba.store", "kwiba.store.lock"}));
  }
  EXPECT_TRUE(warnings.empty());
  fs::remove(path);
  fs::create_symlink("loop.store", dir / "loop.store");
  try {
    store::FileStore s((dir / "loop.store").string(), kSchema, [](const std::string&) {});
    ADD_FAILURE() << "a loop of links was opened";
  } catch (const store::StoreRefused& refused) {
    EXPECT_EQ(refused.what(), "the store " + (dir / "loop.store").string() + " is a loop of symbolic links");
  }
}

TEST_F(FileStoreTest, WhatIsNoRegularFileIsRefusedAndLeftWhereItIs) {
  struct Case {
    const char* kind;
    std::function<void(const fs::path&)> make;
  };
  const Case cases[] = {
      {"a directory", [](const fs::path& p) { fs::create_directory(p); }},
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
      {"a socket",
       [](const fs::path& p) {
         const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         std::snprintf(address.sun_path, sizeof address.sun_path, "%s", p.c_str());
         ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
         ::close(fd);
       }},
      {"a directory", [](const fs::path& p) {  // through a link
         fs::create_directory(p.parent_path() / "elsewhere");
         fs::create_symlink("elsewhere", p);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
    c.make(path);
    const std::set<std::string> before = filesIn(dir);
    try {
      store::FileStore s = open();
      ADD_FAILURE() << "opened";
    } catch (const store::StoreRefused& refused) {
      EXPECT_EQ(refused.what(), path.string() + " is " + c.kind + ", not a store file");
    }
    EXPECT_EQ(filesIn(dir), before);
    EXPECT_TRUE(warnings.empty());
  }
}

TEST_F(FileStoreTest, AMissingFolderIsMadeAtTheFirstStart) {
  path = dir / "data" / "kwiba" / "kwiba.store";
  {
    store::FileStore s = open();
    s.set("coins", 5711.0);
    EXPECT_TRUE(s.flush());
  }
  EXPECT_EQ(readFile(path), "kwiba store 1\ncoins 5711\nend 1\n");
  EXPECT_TRUE(warnings.empty());
}

// Runs body in a child, as nobody when this is root (as setpriv would start it), since root writes into
// any folder; the child's failures are reported by the child and fail the test.
void asNobody(const std::function<void()>& body) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
                             ::setresuid(65534, 65534, 65534) != 0))
      ADD_FAILURE() << "cannot become nobody: " << std::strerror(errno);
    else
      body();
    std::fflush(nullptr);
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child failed (see above): status " << status;
}

TEST_F(FileStoreTest, AStoreThatCannotBeWrittenWarnsOnceKeepsItsValuesAndIsStillRead) {
  auto unsaved = [this](const std::optional<StoreValue>& stored) {
    store::FileStore s = open();
    EXPECT_EQ(s.get("coins"), stored);
    for (double coins : {5712.0, 5713.0}) {
      s.set("coins", coins);
      EXPECT_FALSE(s.flush());
    }
    EXPECT_EQ(s.get("coins"), StoreValue(5713.0));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("cannot save the machine's state in " + path.string()), std::string::npos)
        << warnings[0];
  };
  {
    SCOPED_TRACE("a file where its folder would be made");
    writeFile(dir / "not-a-directory", "x");
    const fs::path inDir = path;
    path = dir / "not-a-directory" / "kwiba.store";
    unsaved(std::nullopt);
    path = inDir;
  }
  SCOPED_TRACE("a folder that cannot be written");
  warnings.clear();
  const std::string saved = "kwiba store 1\ncoins 5711\nend 1\n";
  writeFile(path, saved);
  fs::permissions(path, fs::perms(0644));  // the user nobody may read the file but not write into its folder
  fs::permissions(dir, fs::perms(0555));
  asNobody([&] { unsaved(StoreValue(5711.0)); });
  fs::permissions(dir, fs::perms::owner_all);
  EXPECT_EQ(readFile(path), saved);
  EXPECT_EQ(filesIn(dir), (std::set<std::string>{"kwiba.store", "not-a-directory"}));
}

// A disk that writes nothing until it is let go.
class HeldDisk {
 public:
  std::function<void()> hook() {
    return [this] {
      std::unique_lock lock(mutex_);
      ++writes_;
      changed_.notify_all();
      changed_.wait(lock, [this] { return let_go_; });
    };
  }
  void waitForWrite(int n) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return writes_ >= n; });
  }
  void letGo() {
    std::lock_guard lock(mutex_);
    let_go_ = true;
    changed_.notify_all();
  }
  int writes() {
    std::lock_guard lock(mutex_);
    return writes_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int writes_ = 0;
  bool let_go_ = false;
};

TEST_F(FileStoreTest, ASlowDiskHoldsUpNoSaveAndOnlyTheNewestWaitingSaveIsWritten) {
  writeFile(path, "kwiba store 1\ncoins 1\nend 1\n");
  HeldDisk disk;
  {
    store::FileStore s = open();
    s.beforeEachWrite(disk.hook());
    s.set("coins", 2.0);
    EXPECT_TRUE(s.flush());
    disk.waitForWrite(1);  // the writer holds the save of 2
    for (double coins : {3.0, 4.0, 5.0}) {
      s.set("coins", coins);
      EXPECT_TRUE(s.flush());
    }
    EXPECT_EQ(readFile(path), "kwiba store 1\ncoins 1\nend 1\n");
    EXPECT_EQ(s.writes(), 4);
    disk.letGo();
  }
  EXPECT_EQ(disk.writes(), 2);  // 2, then 5 in place of 3 and 4
  EXPECT_EQ(readFile(path), "kwiba store 1\ncoins 5\nend 1\n");
  EXPECT_TRUE(warnings.empty());
}

TEST_F(FileStoreTest, TheLastSaveIsWrittenWhenTheStoreCloses) {
  HeldDisk disk;
  {
    store::FileStore s = open();
    s.beforeEachWrite(disk.hook());
    s.set("coins", 1.0);
    s.flush();
    disk.waitForWrite(1);
    s.set("coins", 2.0);
    s.flush();
    disk.letGo();
  }
  EXPECT_EQ(readFile(path), "kwiba store 1\ncoins 2\nend 1\n");
  EXPECT_EQ(filesIn(dir), (std::set<std::string>{"kwiba.store", "kwiba.store.lock"}));
}

TEST_F(FileStoreTest, AWriteThatFailsOnTheWriterWarnsOnceAndTheValuesAreWrittenOnceItCan) {
  store::FileStore s = open();
  fs::create_directory(dir / "kwiba.store.tmp");  // the save's temporary file cannot be made
  for (double coins : {1.0, 2.0, 3.0}) {
    s.set("coins", coins);
    s.flush();
    s.waitForWrites();
  }
  EXPECT_FALSE(fs::exists(path));
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("cannot save"), std::string::npos);
  EXPECT_NE(warnings[0].find("kwiba.store.tmp"), std::string::npos);
  fs::remove(dir / "kwiba.store.tmp");
  EXPECT_FALSE(s.flush());  // the failure of 3's save, said now; 3 is handed over again
  s.waitForWrites();
  EXPECT_TRUE(s.flush());
  EXPECT_EQ(readFile(path), "kwiba store 1\ncoins 3\nend 1\n");
  EXPECT_EQ(warnings.size(), 1u);
}

// A child whose save of 2 waits on a held disk when it is ended, after its save of 1 was written.
class ChildOnAHeldDisk {
 public:
  ChildOnAHeldDisk(const fs::path& path, bool saveOnSignal) {
    if (::pipe(waiting_) != 0 || ::pipe(letGo_) != 0) ADD_FAILURE() << "no pipes";
    pid_ = ::fork();
    if (pid_ != 0) {
      ::close(std::exchange(waiting_[1], -1));  // the child's: a child that dies ends the parent's wait
      return;
    }
    store::FileStore s(path.string(), kSchema, [](const std::string&) {});
    std::optional<store::SaveOnSignal> onSignal;
    if (saveOnSignal) onSignal.emplace(s);
    s.set("coins", 1.0);
    s.flush();
    s.waitForWrites();
    s.beforeEachWrite([this] {
      char byte = 'w';
      if (::write(waiting_[1], &byte, 1) != 1 || ::read(letGo_[0], &byte, 1) != 1) ::_exit(4);
    });
    s.set("coins", 2.0);
    s.flush();
    for (;;) ::pause();  // a handled signal ends a pause, not the child
  }
  void waitForTheHeldSave() {
    char byte = 0;
    ASSERT_EQ(::read(waiting_[0], &byte, 1), 1);
  }
  void letGo() {
    ASSERT_EQ(::write(letGo_[1], "g", 1), 1);
  }
  int end() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    for (int fd : {waiting_[0], letGo_[0], letGo_[1]}) ::close(fd);
    return status;
  }
  pid_t pid() const { return pid_; }

 private:
  int waiting_[2] = {-1, -1};
  int letGo_[2] = {-1, -1};
  pid_t pid_ = -1;
};

TEST_F(FileStoreTest, AtSigtermOrSigintTheSaveThatWaitsForTheDiskIsWrittenBeforeTheProgramEnds) {
  for (int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(strsignal(signal));
    fs::remove(path);
    ChildOnAHeldDisk child(path, true);
    child.waitForTheHeldSave();
    ::kill(child.pid(), signal);
    child.letGo();  // the disk goes on only after the signal
    const int status = child.end();
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), signal);
    EXPECT_EQ(readFile(path), "kwiba store 1\ncoins 2\nend 1\n");
  }
}

TEST_F(FileStoreTest, AKillWhileASaveWaitsForTheDiskLeavesTheSaveBeforeIt) {
  ChildOnAHeldDisk child(path, true);
  child.waitForTheHeldSave();
  ::kill(child.pid(), SIGKILL);
  const int status = child.end();
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(readFile(path), "kwiba store 1\ncoins 1\nend 1\n");
  store::FileStore s = open();
  EXPECT_EQ(s.get("coins"), StoreValue(1.0));
  EXPECT_TRUE(warnings.empty());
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
