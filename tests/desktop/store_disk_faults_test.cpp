// The store file on a failing disk, failed at the system calls themselves, so that the faults show
// where the tests run as root too: a write, a sync, a close or a rename that fails is warned, leaves the
// last store whole and is tried again at the next save; a write cut short goes on where it stopped; and
// each save syncs its file before the rename and its folder after it.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "disk_calls/disk_calls.hpp"
#include "platform/store/file_store.hpp"
#include "store_dir.hpp"

namespace kwiba {
namespace {

namespace fs = std::filesystem;

const store::Schema kSchema = {{"coins", store::ValueKind::number}};

class FailingDisk : public StoreDirTest {
 protected:
  ~FailingDisk() override { diskcalls::stopWatching(); }
  store::FileStore freshStore() {  // on an empty folder
    for (const auto& entry : fs::directory_iterator(dir)) fs::remove(entry.path());
    warnings.clear();
    return store::FileStore(path.string(), kSchema, [this](const std::string& m) { warnings.push_back(m); });
  }
  std::vector<std::string> warnings;
};

std::string storeOf(double coins) { return store::FileStore::serialize({{"coins", coins}}); }

// A killed process leaves its writes in the system's cache, where no kill test sees a sync missing.
TEST_F(FailingDisk, EachSaveSyncsItsFileBeforeTheRenameAndItsFolderAfterIt) {
  store::FileStore s = freshStore();
  const std::string folder = fs::canonical(dir).string(), temp = folder + "/kwiba.store.tmp";
  for (double coins : {5711.0, 5811.0}) {
    SCOPED_TRACE(coins);
    diskcalls::watch(dir);
    s.set("coins", coins);
    EXPECT_TRUE(s.flush());
    s.waitForWrites();
    EXPECT_EQ(diskcalls::calls(),
              (std::vector<std::string>{"write " + temp, "sync " + temp, "close " + temp,
                                        "rename " + path.string() + ".tmp " + path.string(), "sync " + folder,
                                        "close " + folder}));
    EXPECT_EQ(readFile(path), storeOf(coins));
  }
}

TEST_F(FailingDisk, ACallThatFailsIsWarnedLeavesTheLastStoreWholeAndIsTriedAgainAtTheNextSave) {
  struct Fault {
    const char* call;
    int err;
    const char* says;
  };
  const Fault faults[] = {
      {"write", ENOSPC, "cannot write "},
      {"sync", EIO, "cannot flush "},
      {"close", EIO, "cannot close "},
      {"rename", EACCES, "cannot rename "},
  };
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.call);
    store::FileStore s = freshStore();
    s.set("coins", 1.0);
    ASSERT_TRUE(s.flush());
    s.waitForWrites();
    diskcalls::watch(dir);
    diskcalls::failNext(f.call, f.err);
    s.set("coins", 2.0);
    EXPECT_TRUE(s.flush());  // handed to the writer, whose write fails
    s.waitForWrites();
    EXPECT_EQ(readFile(path), storeOf(1.0));
    EXPECT_EQ(filesIn(dir), (std::set<std::string>{"kwiba.store", "kwiba.store.lock"}));
    EXPECT_TRUE(warnings.empty());
    EXPECT_FALSE(s.flush());  // says the failure, and hands the values over again
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("cannot save the machine's state in " + path.string()), std::string::npos)
        << warnings[0];
    EXPECT_NE(warnings[0].find(f.says + path.string() + ".tmp"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(std::strerror(f.err)), std::string::npos) << warnings[0];
    s.waitForWrites();
    EXPECT_EQ(readFile(path), storeOf(2.0));
    EXPECT_TRUE(s.flush());
    EXPECT_EQ(warnings.size(), 1u);
  }
}

TEST_F(FailingDisk, AWriteCutShortGoesOnWhereItStopped) {
  std::vector<std::pair<std::string, StoreValue>> values = {{"coins", 5711.0}};
  for (int i = 0; i < 40; ++i) values.emplace_back("key_" + std::to_string(i), static_cast<double>(i));
  const std::string text = store::FileStore::serialize(values);
  struct Case {
    const char* what;
    std::size_t writeAtMost;  // 0: whole writes
    int firstWriteFails;
    std::size_t writes;
  };
  const Case cases[] = {
      {"each write takes at most 7 bytes", 7, 0, (text.size() + 6) / 7},
      {"the first write is interrupted by a signal", 0, EINTR, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store::FileStore s = freshStore();
    diskcalls::watch(dir);
    diskcalls::writeAtMost(c.writeAtMost);
    if (c.firstWriteFails) diskcalls::failNext("write", c.firstWriteFails);
    for (const auto& [key, value] : values) s.set(key, value);
    EXPECT_TRUE(s.flush());
    s.waitForWrites();
    const std::vector<std::string> calls = diskcalls::calls();
    const auto writes =
        std::count_if(calls.begin(), calls.end(), [](const auto& call) { return call.starts_with("write "); });
    EXPECT_EQ(writes, static_cast<std::ptrdiff_t>(c.writes));
    EXPECT_EQ(readFile(path), text);
    EXPECT_TRUE(s.flush());
    EXPECT_TRUE(warnings.empty());
  }
}

}  // namespace
}  // namespace kwiba
