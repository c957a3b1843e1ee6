/*
 * Drives SpielstandDb on files in fresh folders: states must survive overwriting and reopening,
 * and files or rows that it could not have written must be refused with a reason. Raw sqlite3
 * connections beside it play the other program that inspects the file, changes a row or holds the
 * lock. States are compared through the text of loadReply, which does not show the customer, so an
 * expected state may be built under another id. A load that finds nothing leaves the error empty,
 * while one that fails fills it, so the tests look at both.
 */
#include "spielstand_db.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "../temp_folder.hpp"
#include "fault_vfs.hpp"
#include "web_fixture.hpp"

namespace kwiba::server {
namespace {

// Only the id and coins differ from the fixture's standard save, so coins tells the states of a
// test apart.
Spielstand savedFrom(const std::string& kundenid, const std::string& coins) {
  Variables variables = webtest::save(kundenid);
  for (auto& [n, v] : variables)
    if (n == "coins") v = coins;
  return webtest::standOf(variables);
}

std::string fileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(SpielstandDb, SaveOverwritesAndLoadReadsBackEachCustomer) {
  testing::TempFolder dir;
  std::string error;
  auto db = SpielstandDb::open((dir / "kwiba.db").string(), error);
  ASSERT_TRUE(db) << error;
  // An unknown customer is no failure: there is no state, and the error stays empty.
  EXPECT_FALSE(db->load("1234", error));
  EXPECT_EQ(error, "");
  ASSERT_TRUE(webtest::saveNow(*db, savedFrom("1234", "100"), error)) << error;
  ASSERT_TRUE(webtest::saveNow(*db, savedFrom("1234", "250.5"), error)) << error;
  // Pasted into the SQL text, this id would end the statement and drop the table; as a bound value
  // it is a key like any other.
  ASSERT_TRUE(webtest::saveNow(*db, savedFrom("'; DROP TABLE spielstand; --", "7"), error)) << error;
  // Closes the database, so that the loads below read what reached the file.
  db.reset();

  db = SpielstandDb::open((dir / "kwiba.db").string(), error);
  ASSERT_TRUE(db) << error;
  auto first = db->load("1234", error);
  auto second = db->load("'; DROP TABLE spielstand; --", error);
  ASSERT_TRUE(first && second) << error;
  EXPECT_EQ(loadReply(*first), loadReply(savedFrom("1234", "250.5")));
  EXPECT_EQ(loadReply(*second), loadReply(savedFrom("x", "7")));
  // The version is kept as text; std::get would throw if the value held another type.
  EXPECT_EQ(std::get<std::string>(first->values.at(webtest::storedPlace("ver"))), "V1.02");
}

TEST(SpielstandDb, KeepsItsJournalInWalMode) {
  testing::TempFolder dir;
  std::string error;
  auto db = SpielstandDb::open((dir / "kwiba.db").string(), error);
  ASSERT_TRUE(db && webtest::saveNow(*db, savedFrom("1234", "1"), error)) << error;
  sqlite3* raw = nullptr;
  // WAL mode is recorded in the file itself, so a second connection sees what the first one set.
  ASSERT_EQ(sqlite3_open_v2((dir / "kwiba.db").c_str(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* mode = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(raw, "PRAGMA journal_mode", -1, &mode, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(mode), SQLITE_ROW);
  // The text belongs to the statement and must be compared before sqlite3_finalize frees it.
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)), "wal");
  sqlite3_finalize(mode);
  sqlite3_close(raw);
}

// The table as an earlier server made it, its columns in the order of the save's variables.
TEST(SpielstandDb, TableWithTheColumnsInAnotherOrderIsReadAndWritten) {
  testing::TempFolder dir;
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "kwiba.db").c_str(), &raw), SQLITE_OK);
  // The INSERT gives its values in this table's order, with 50 for vol and V1.02 in eighth place.
  // Reading or writing by a fixed position instead of by name would put them into the wrong
  // fields.
  ASSERT_EQ(sqlite3_exec(raw,
                         "CREATE TABLE spielstand (kundenid TEXT PRIMARY KEY NOT NULL, coins REAL NOT NULL, "
                         "spiele REAL NOT NULL, sonderspiele REAL NOT NULL, vol REAL NOT NULL, auszahlquote REAL "
                         "NOT NULL, muenzspeicher REAL NOT NULL, ver TEXT NOT NULL, ultra_sonderspiele REAL NOT "
                         "NULL, jackpot_L REAL NOT NULL, jackpot_R REAL NOT NULL, kwiba_risk REAL NOT NULL, "
                         "bonus_links_aktiv REAL NOT NULL, bonus_rechts_aktiv REAL NOT NULL);"
                         "INSERT INTO spielstand VALUES ('1234', 1500, 12, 3, 50, 90, 800, 'V1.02', 0, 2, 1, 0, 1, 0)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(raw);
  std::string error;
  auto db = SpielstandDb::open((dir / "kwiba.db").string(), error);
  ASSERT_TRUE(db) << error;
  auto stand = db->load("1234", error);
  ASSERT_TRUE(stand) << error;
  // The row's other values are those of the fixture's save, so a column mixed up with another
  // shows in the reply.
  EXPECT_EQ(loadReply(*stand), loadReply(savedFrom("1234", "1500")));
  ASSERT_TRUE(webtest::saveNow(*db, savedFrom("1234", "99.5"), error)) << error;
  stand = db->load("1234", error);
  ASSERT_TRUE(stand) << error;
  EXPECT_EQ(loadReply(*stand), loadReply(savedFrom("1234", "99.5")));
}

// A row written by another hand that holds what no save stores: its load fails with the reason, and the
// other rows still load.
TEST(SpielstandDb, RowThatNoSaveCouldHaveStoredIsNotLoaded) {
  // SQLite stores text in a REAL column when it does not convert as a whole, so 'abc' and '12abc'
  // really reach the row, and 9e999 overflows to infinity. Several values sit just past a limit:
  // 2147483648 is one more than the largest 32-bit integer, 101 one more than the highest volume.
  const struct {
    const char* set;  // SQL for the row's columns
    std::string why;  // a part of the reason
  } cases[] = {
      {"coins = 'abc'", "coins holds the text 'abc':"},
      {"coins = '12abc'", "coins holds the text '12abc':"},
      {"spiele = x'00'", "spiele holds a blob:"},
      {"coins = 1e16", "coins holds 10000000000000000, which lies outside"},
      {"muenzspeicher = -1e308", "muenzspeicher holds -1e+308, which lies outside"},
      {"sonderspiele = 9e999", "sonderspiele holds inf, which lies outside"},
      {"jackpot_L = 2.5", "jackpot_L holds 2.5, which is not a whole number:"},
      {"jackpot_R = 2147483648", "jackpot_R holds 2147483648, which lies outside -2147483648 to 2147483647:"},
      {"vol = 101", "vol holds 101, which lies outside 0 to 100:"},
      {"ver = x'56'", "ver holds a blob:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    testing::TempFolder dir;
    std::string error;
    auto db = SpielstandDb::open((dir / "kwiba.db").string(), error);
    // The second customer is there to show that one bad row does not spoil the loads of the
    // others.
    ASSERT_TRUE(db && webtest::saveNow(*db, savedFrom("1234", "100"), error) &&
                webtest::saveNow(*db, savedFrom("5678", "200"), error))
        << error;
    // The change goes in through a second connection while db stays open, so the load has to
    // notice it in the file.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "kwiba.db").c_str(), &raw), SQLITE_OK);
    const std::string sql = std::string("UPDATE spielstand SET ") + c.set + " WHERE kundenid = '1234'";
    EXPECT_EQ(sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
    sqlite3_close(raw);
    EXPECT_FALSE(db->load("1234", error));
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
    EXPECT_NE(error.find(": no save stores that"), std::string::npos) << error;
    // Removes the expected reason, so that a message printed below comes from the second load.
    error.clear();
    auto other = db->load("5678", error);
    ASSERT_TRUE(other) << error;
    EXPECT_EQ(loadReply(*other), loadReply(savedFrom("x", "200")));
  }
}

TEST(SpielstandDb, DamagedFileIsRefusedAndLeftAsItIs) {
  testing::TempFolder dir;
  // The filler makes the file far longer than the 100 bytes of an SQLite header, so it is refused
  // for what it holds and not for being short.
  const std::string damaged = "this is not a database, but it is somebody's file\n" + std::string(4096, '\x17');
  std::ofstream(dir / "kwiba.db", std::ios::binary) << damaged;
  std::string error;
  EXPECT_FALSE(SpielstandDb::open((dir / "kwiba.db").string(), error));
  EXPECT_NE(error.find("kwiba.db"), std::string::npos);
  EXPECT_NE(error.find("not a database"), std::string::npos) << error;
  EXPECT_EQ(fileBytes(dir / "kwiba.db"), damaged);
}

// Without a WAL journal a save would not be both atomic and synced as the server counts on.
TEST(SpielstandDb, FileThatCannotKeepAWalJournalIsRefused) {
  testing::TempFolder dir;
  // The faults are shared state that outlasts the test. The check before heal is therefore an
  // EXPECT: a failing ASSERT would return early and leave the fault to later tests.
  webtest::diskFaults().noSharedMemory = true;
  std::string error;
  EXPECT_FALSE(SpielstandDb::open((dir / "kwiba.db").string(), error, webtest::faultVfs()));
  webtest::diskFaults().heal();
  // WAL keeps its index in shared memory. Without that SQLite stays in delete mode, which the
  // message names.
  EXPECT_NE(error.find("its WAL journal cannot be used (journal_mode delete)"), std::string::npos) << error;
}

// Another program writing the file (a backup, a repair) holds its lock a while: the start and the
// save wait for it instead of failing at once.
TEST(SpielstandDb, StartAndSaveWaitForAnotherProgramsLock) {
  testing::TempFolder dir;
  const std::string path = (dir / "kwiba.db").string();
  std::string error;
  ASSERT_TRUE(SpielstandDb::open(path, error)) << error;
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  const auto holdTheLock = [other] {
    // The lock is taken on the calling thread before the new one starts, so it is surely held when
    // open or the save begins. Only the COMMIT, 300 milliseconds later, runs on the other thread.
    EXPECT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(other);
    return std::thread([other] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      EXPECT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    });
  };
  std::thread releasing = holdTheLock();
  auto db = SpielstandDb::open(path, error);
  // The join comes before the ASSERT, because leaving the test with a thread still joinable would
  // end the whole program. The assignment below needs it for the same reason.
  releasing.join();
  ASSERT_TRUE(db) << error;
  releasing = holdTheLock();
  EXPECT_TRUE(webtest::saveNow(*db, savedFrom("1234", "5"), error)) << error;
  releasing.join();
  sqlite3_close(other);
  auto stand = db->load("1234", error);
  ASSERT_TRUE(stand) << error;
  EXPECT_EQ(loadReply(*stand), loadReply(savedFrom("1234", "5")));
}

// SQLite would create a missing file but not a missing folder, so the open itself fails.
TEST(SpielstandDb, FolderThatIsMissingIsReported) {
  testing::TempFolder dir;
  std::string error;
  EXPECT_FALSE(SpielstandDb::open((dir / "nowhere" / "kwiba.db").string(), error));
  EXPECT_NE(error.find("unable to open"), std::string::npos) << error;
}

}  // namespace
}  // namespace kwiba::server
