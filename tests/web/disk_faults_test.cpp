// The server on a disk that fails: nothing acknowledged that is not stored, nothing stored that was
// refused, and saves taken again once the disk is well.

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <regex>
#include <sstream>
#include <thread>

#include "../temp_folder.hpp"
#include "fault_vfs.hpp"
#include "loopback.hpp"
#include "web_fixture.hpp"

namespace kwiba {
namespace {

using webtest::diskFaults;
using webtest::fetch;

using webtest::query;
using webtest::save;
using webtest::saveRequest;
using webtest::standOf;

// The games count of the customer's state, or -1 for a customer the database does not hold.
int games(server::SpielstandDb& db, const std::string& kundenid) {
  std::string error;
  std::optional<server::Spielstand> stand = db.load(kundenid, error);
  EXPECT_EQ(error, "");
  return stand ? static_cast<int>(std::get<double>(stand->values.at(webtest::storedPlace("spiele")))) : -1;
}

// Whether the writer has begun the first WAL sync since walSyncsStarted was set to 0, within a bound
// far longer than any machine takes to get there.
bool writerHasBegunASync() {
  const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (diskFaults().walSyncsStarted < 1) {
    if (std::chrono::steady_clock::now() > bound) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

class FailingDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    diskFaults().heal();
    server = std::make_unique<webtest::ServerInProcess>(dir / "kwiba.db", server::WebServerLimits{},
                                                        webtest::faultVfs());
    ASSERT_TRUE(server->started()) << server->error;
  }
  void TearDown() override { diskFaults().heal(); }

  // Sends all the saves at once and waits for every answer: the status of each customer's save.
  std::map<std::string, int> saveAtOnce(const std::vector<std::pair<std::string, int>>& saves) {
    std::map<std::string, int> status;
    for (const auto& [kundenid, count] : saves)
      client.get(server->url() + query(save(kundenid, count)),
                 [&status, id = kundenid](const HttpReply& reply) { status[id] = reply.status; });
    EXPECT_TRUE(client.waitIdle(20000));
    return status;
  }

  // What a start after a crash would find: the database and its WAL copied as they stand now, and
  // opened without the faults.
  std::unique_ptr<server::SpielstandDb> restarted() {
    const std::filesystem::path copy = dir / ("restart-" + std::to_string(restarts++));
    std::filesystem::create_directory(copy);
    for (const char* file : {"kwiba.db", "kwiba.db-wal"})
      if (std::filesystem::exists(dir / file)) std::filesystem::copy_file(dir / file, copy / file);
    std::string error;
    auto db = server::SpielstandDb::open((copy / "kwiba.db").string(), error);
    EXPECT_TRUE(db) << error;
    return db;
  }

  testing::TempFolder dir;
  std::unique_ptr<webtest::ServerInProcess> server;
  http::CurlHttpClient client;
  int restarts = 0;
};

struct DiskFault {
  const char* name;
  std::atomic<bool> webtest::DiskFaults::*fault;
};

void PrintTo(const DiskFault& f, std::ostream* os) { *os << f.name; }

class FailedCommit : public FailingDisk, public ::testing::WithParamInterface<DiskFault> {};

TEST_P(FailedCommit, FailsEverySaveOfItsGroupAndNoneOfThemComesBack) {
  ASSERT_EQ(saveAtOnce({{"fest", 1}})["fest"], 200);
  std::vector<std::pair<std::string, int>> saves{{"fest", 2}};
  for (int i = 0; i < 24; ++i) saves.emplace_back("neu-" + std::to_string(i), 7);
  diskFaults().*GetParam().fault = true;
  ::testing::internal::CaptureStderr();
  const std::map<std::string, int> status = saveAtOnce(saves);
  const std::string log = ::testing::internal::GetCapturedStderr();
  ASSERT_EQ(status.size(), saves.size());
  for (const auto& [kundenid, code] : status) EXPECT_EQ(code, 500) << kundenid;
  // One line for each, whole, however many threads wrote at once.
  std::istringstream lines(log);
  std::size_t count = 0;
  for (std::string line; std::getline(lines, line); ++count)
    EXPECT_TRUE(std::regex_match(line, std::regex("kwiba-server: save of (fest|neu-[0-9]+) failed: [^:]+")))
        << line;
  EXPECT_EQ(count, saves.size()) << log;

  const auto crashed = restarted();
  for (auto* db : {server->db.get(), crashed.get()}) {
    EXPECT_EQ(games(*db, "fest"), 1);
    for (int i = 0; i < 24; ++i) EXPECT_EQ(games(*db, "neu-" + std::to_string(i)), -1) << i;
  }
  diskFaults().heal();
  EXPECT_EQ(saveAtOnce({{"fest", 3}, {"neu-0", 8}}), (std::map<std::string, int>{{"fest", 200}, {"neu-0", 200}}));
  auto after = restarted();
  EXPECT_EQ(games(*after, "fest"), 3);
  EXPECT_EQ(games(*after, "neu-0"), 8);
  EXPECT_EQ(games(*after, "neu-1"), -1);
}

INSTANTIATE_TEST_SUITE_P(Disk, FailedCommit,
                         ::testing::Values(DiskFault{"sync_fails", &webtest::DiskFaults::walSyncFails},
                                           DiskFault{"disk_full", &webtest::DiskFaults::diskFull}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FailingDisk, FailedReadOnLoadIsAnswered500AndNeverWithTheDefaults) {
  ASSERT_EQ(saveAtOnce({{"fest", 5}})["fest"], 200);
  // Opened anew, so that the rows are not in SQLite's cache.
  server = std::make_unique<webtest::ServerInProcess>(dir / "kwiba.db", server::WebServerLimits{},
                                                      webtest::faultVfs());
  ASSERT_TRUE(server->started()) << server->error;
  diskFaults().readFails = true;
  for (const char* kundenid : {"fest", "neu"}) {
    HttpReply reply = fetch(client, server->url() + "?kundenid=" + kundenid);
    EXPECT_EQ(reply.status, 500) << kundenid;
    EXPECT_EQ(reply.body.find("daten="), std::string::npos) << reply.body;
  }
  diskFaults().heal();
  EXPECT_EQ(webtest::replyVariables(fetch(client, server->url() + "?kundenid=fest").body)["daten"],
            "1500;;;;5;3;50;90;800;0;2;1;0;1;0;;ok");
  EXPECT_EQ(webtest::replyVariables(fetch(client, server->url() + "?kundenid=neu").body)["daten"],
            "1000;;;;0;0;30;100;400;0;1;1;0;0;0;;ok");
}

// WAL with full sync, on the server's own connection: the WAL is synced before each save is answered.
TEST_F(FailingDisk, EverySaveIsSyncedBeforeItIsAcknowledged) {
  for (int count = 1; count <= 3; ++count) {
    const int before = diskFaults().walSyncs;
    ASSERT_EQ(saveAtOnce({{"fest", count}})["fest"], 200) << count;
    EXPECT_GT(diskFaults().walSyncs, before) << count;
  }
}

// Saves queued while the commit before them waits for a slow sync: the writer takes them into one commit.
std::vector<webtest::SaveOutcome> saveInOneCommit(server::SpielstandDb& db, std::vector<server::Spielstand> stands) {
  diskFaults().walSyncMillis = 300;
  std::promise<void> ahead;
  diskFaults().walSyncsStarted = 0;
  db.save(standOf(save("vorher", 1)), [&ahead](bool, const std::string&) { ahead.set_value(); });
  EXPECT_TRUE(writerHasBegunASync());
  std::vector<webtest::SaveOutcome> outcomes = webtest::saveAll(db, std::move(stands));
  ahead.get_future().wait();
  diskFaults().walSyncMillis = 0;
  return outcomes;
}

struct FailingUpsert {
  const char* name;
  const char* trigger;  // fails the upsert of kundenid 'nein'
  bool wholeCommitFails;
};

void PrintTo(const FailingUpsert& c, std::ostream* os) { *os << c.name; }

class UpsertFailsInACommit : public ::testing::TestWithParam<FailingUpsert> {
 protected:
  void TearDown() override { diskFaults().heal(); }
};

// A save whose own statement fails is refused alone; a transaction SQLite ends on its own takes every
// save of its commit with it, those before the failure too.
TEST_P(UpsertFailsInACommit, RefusesWhatIsNotStoredAndAcknowledgesTheRest) {
  const FailingUpsert& c = GetParam();
  testing::TempFolder dir;
  const std::string path = (dir / "kwiba.db").string();
  std::string error;
  ASSERT_TRUE(server::SpielstandDb::open(path, error)) << error;
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(raw, c.trigger, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
  sqlite3_close(raw);

  auto db = server::SpielstandDb::open(path, error, webtest::faultVfs());
  ASSERT_TRUE(db) << error;
  const auto outcomes =
      saveInOneCommit(*db, {standOf(save("vorne", 1)), standOf(save("nein", 2)), standOf(save("hinten", 3))});
  ASSERT_EQ(outcomes.size(), 3u);
  EXPECT_EQ(outcomes[0].ok, !c.wholeCommitFails) << outcomes[0].why;
  EXPECT_FALSE(outcomes[1].ok);
  EXPECT_NE(outcomes[1].why.find("by a trigger"), std::string::npos) << outcomes[1].why;
  EXPECT_EQ(outcomes[2].ok, !c.wholeCommitFails) << outcomes[2].why;
  if (c.wholeCommitFails) {
    EXPECT_EQ(outcomes[0].why, outcomes[1].why);
  }

  db.reset();
  db = server::SpielstandDb::open(path, error);
  ASSERT_TRUE(db) << error;
  EXPECT_EQ(games(*db, "vorne"), c.wholeCommitFails ? -1 : 1);
  EXPECT_EQ(games(*db, "nein"), -1);
  EXPECT_EQ(games(*db, "hinten"), c.wholeCommitFails ? -1 : 3);
  EXPECT_EQ(games(*db, "vorher"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Db, UpsertFailsInACommit,
    ::testing::Values(FailingUpsert{"its_statement_fails",
                                    "CREATE TRIGGER nein BEFORE INSERT ON spielstand WHEN NEW.kundenid = 'nein' "
                                    "BEGIN SELECT RAISE(ABORT, 'refused by a trigger'); END",
                                    false},
                      FailingUpsert{"sqlite_rolls_the_transaction_back",
                                    "CREATE TRIGGER nein BEFORE INSERT ON spielstand WHEN NEW.kundenid = 'nein' "
                                    "BEGIN SELECT RAISE(ROLLBACK, 'rolled back by a trigger'); END",
                                    true}),
    [](const auto& info) { return std::string(info.param.name); });

// The deadline is for a request to arrive; one that waits for its commit's sync is not cut, however long.
TEST_F(FailingDisk, SaveThatWaitsForASlowSyncIsNotCutByTheDeadline) {
  server = std::make_unique<webtest::ServerInProcess>(
      dir / "langsam.db", server::WebServerLimits{.requestDeadline = std::chrono::milliseconds(200)},
      webtest::faultVfs());
  ASSERT_TRUE(server->started()) << server->error;
  diskFaults().walSyncMillis = 800;
  loopback::RawClient machine(server->web->port());
  ASSERT_TRUE(machine.send(saveRequest("fest", 4)));
  const std::string reply = machine.reply(5000);
  EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << reply;
  EXPECT_NE(reply.find("gespeichert=ok"), std::string::npos) << reply;
}

// A stop while the writer holds a save in a sync longer than the stop waits for replies: the stop
// waits for the writer to give the connection back, and the reply goes out before the connections
// are closed.
TEST_F(FailingDisk, StopWhileASaveSyncsAnswersItBeforeTheConnectionsClose) {
  diskFaults().walSyncMillis = 2500;
  loopback::RawClient machine(server->web->port());
  diskFaults().walSyncsStarted = 0;
  ASSERT_TRUE(machine.send(saveRequest("fest", 9)));
  ASSERT_TRUE(writerHasBegunASync());
  server->web->stop();
  const std::string reply = machine.reply(1000);
  EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << reply;
  EXPECT_EQ(games(*server->db, "fest"), 9);
}

struct Displacement {
  const char* name;
  std::function<void(const std::filesystem::path& dir)> displace;  // of dir/kwiba.db
  std::map<std::string, int> foundAfterARestart;  // games by customer, -1 for none
};

void PrintTo(const Displacement& d, std::ostream* os) { *os << d.name; }

class DisplacedDatabase : public FailingDisk, public ::testing::WithParamInterface<Displacement> {};

// Saves into a file that is no longer at --db would be lost; after a mv over it, the WAL left beside
// the path would be read into the replacement at the next start.
TEST_P(DisplacedDatabase, RefusesEverySaveSaysSoOnceAndLeavesThePathsFileAsItIs) {
  ASSERT_EQ(saveAtOnce({{"fest", 1}})["fest"], 200);
  GetParam().displace(dir.path());
  ::testing::internal::CaptureStderr();
  const std::map<std::string, int> first = saveAtOnce({{"neu-0", 1}, {"neu-1", 1}});
  const std::map<std::string, int> later = saveAtOnce({{"fest", 2}});
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(first, (std::map<std::string, int>{{"neu-0", 500}, {"neu-1", 500}}));
  EXPECT_EQ(later, (std::map<std::string, int>{{"fest", 500}}));
  EXPECT_EQ(log, "kwiba-server: the database " + (dir / "kwiba.db").string() +
                     " was deleted or replaced while the server ran: saves are refused until a restart\n");

  server.reset();
  std::string error;
  auto db = server::SpielstandDb::open((dir / "kwiba.db").string(), error);
  ASSERT_TRUE(db) << error;
  for (const auto& [kundenid, count] : GetParam().foundAfterARestart)
    EXPECT_EQ(games(*db, kundenid), count) << kundenid;
}

INSTANTIATE_TEST_SUITE_P(
    Disk, DisplacedDatabase,
    ::testing::Values(
        Displacement{"deleted", [](const auto& dir) { std::filesystem::remove(dir / "kwiba.db"); },
                     {{"fest", -1}, {"neu-0", -1}}},
        Displacement{"replaced",
                     [](const auto& dir) {
                       std::string error;
                       auto other = server::SpielstandDb::open((dir / "ersatz.db").string(), error);
                       ASSERT_TRUE(other && webtest::saveNow(*other, standOf(save("ersatz", 4)), error)) << error;
                       other.reset();
                       std::filesystem::rename(dir / "ersatz.db", dir / "kwiba.db");
                     },
                     {{"ersatz", 4}, {"fest", -1}, {"neu-0", -1}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A real full disk: a small tmpfs in a mount namespace of this test's own, where root may make one.
TEST(FullDisk, NoSaveIsAcknowledgedThatIsNotStoredAndSavesGoOnWhenSpaceReturns) {
  testing::TempFolder dir;
  const std::filesystem::path disk = dir / "disk";
  std::filesystem::create_directory(disk);
  if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      ::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=1m") != 0)
    GTEST_SKIP() << "no tmpfs can be mounted here";
  std::map<std::string, int> status;
  {
    webtest::ServerInProcess server(disk / "kwiba.db");
    ASSERT_TRUE(server.started()) << server.error;
    http::CurlHttpClient client;
    ASSERT_TRUE(fetch(client, server.url() + query(save("fest", 1))).ok);
    {
      std::ofstream filler(disk / "filler", std::ios::binary);
      const std::string block(64 * 1024, 'f');
      while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
      }
    }
    for (int i = 0; i < 40; ++i) {
      const std::string kundenid = "neu-" + std::to_string(i);
      status[kundenid] = fetch(client, server.url() + query(save(kundenid, i + 1))).status;
    }
    std::filesystem::remove(disk / "filler");
    EXPECT_EQ(fetch(client, server.url() + query(save("fest", 2))).status, 200);
    // The database and its WAL as a crash would leave them.
    std::filesystem::create_directory(dir / "restart");
    for (const char* file : {"kwiba.db", "kwiba.db-wal"}) std::filesystem::copy_file(disk / file, dir / "restart" / file);
  }
  ::umount(disk.c_str());
  std::string error;
  auto db = server::SpielstandDb::open((dir / "restart" / "kwiba.db").string(), error);
  ASSERT_TRUE(db) << error;
  EXPECT_EQ(games(*db, "fest"), 2);
  int refused = 0;
  for (int i = 0; i < 40; ++i) {
    const std::string kundenid = "neu-" + std::to_string(i);
    EXPECT_TRUE(status[kundenid] == 200 || status[kundenid] == 500) << kundenid << " " << status[kundenid];
    EXPECT_EQ(games(*db, kundenid), status[kundenid] == 200 ? i + 1 : -1) << kundenid;
    refused += status[kundenid] == 500;
  }
  EXPECT_GT(refused, 0) << "the disk never filled";
}

}  // namespace
}  // namespace kwiba
