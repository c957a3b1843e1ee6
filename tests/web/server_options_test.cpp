/*
 * Runs the server binary through the shell with wrong options or a database it cannot use, and
 * checks how it exits and what it prints. Option errors are expected to end with status 2 and
 * print the usage, database errors with status 1. The refused starts share one test body: each
 * parameter makes its file in a fresh folder, sets the permissions of both and gives a part of the
 * expected line. That body records the file before the run and compares it afterwards, so a server
 * that repaired or created something on its way out would fail.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "../temp_folder.hpp"
#include "loopback.hpp"
#include "web_fixture.hpp"

namespace kwiba {
namespace {

struct ServerRun {
  int status;
  std::string output;
};

// A shell command's status and what it wrote on both its outputs.
ServerRun runCommand(const std::string& command) {
  ServerRun run{-1, {}};
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return run;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
  const int status = ::pclose(pipe);
  // This is the shell's own exit status, so a binary that is not there shows as 127. The -1 stands
  // for a shell ended by a signal, as it does for a pipe that could not be opened.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

ServerRun runServer(const std::string& arguments) { return runCommand(std::string(KWIBA_SERVER_PATH) + " " + arguments); }

TEST(ServerOptions, WrongOptionsAreExplainedWithTheUsage) {
  testing::TempFolder dir;
  const std::string db = (dir / "kwiba.db").string();
  // The ports 0 and 65536 lie one step outside 1 to 65535, and 80a begins with a good number, so
  // reading only its leading digits would let it pass.
  const std::pair<std::string, std::string> cases[] = {
      {"--port 8080", "--db PATH is missing"},
      {"--db " + db, "--port N is missing"},
      {"--db " + db + " --port 0", "--port 0 is not a port"},
      {"--db " + db + " --port 65536", "--port 65536 is not a port"},
      {"--db " + db + " --port 80a", "--port 80a is not a port"},
      {"--db " + db + " --port", "--port needs a value"},
      {"--db " + db + " --port 8080 --verbose", "unknown option --verbose"},
  };
  for (const auto& [arguments, message] : cases) {
    ServerRun run = runServer(arguments);
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_NE(run.output.find(message), std::string::npos) << arguments << "\n" << run.output;
    EXPECT_NE(run.output.find("usage: kwiba-server"), std::string::npos) << arguments;
  }
  // Six of the seven cases name this path, so the options must be checked before the database is
  // opened and created.
  EXPECT_FALSE(std::filesystem::exists(db));
}

TEST(ServerOptions, DamagedDatabaseStopsTheServerWithAMessage) {
  testing::TempFolder dir;
  // The stream is a temporary that closes at the end of the statement, so the bytes are in the
  // file before the server starts.
  std::ofstream(dir / "kwiba.db") << "not a database at all, and rather long for a header of one\n";
  // Port 1 is within the range, so the run gets past the option checks and reaches the database.
  ServerRun run = runServer("--db " + (dir / "kwiba.db").string() + " --port 1");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("left as it is"), std::string::npos) << run.output;
}

// A file that is not there reads as an empty string, which is why the refused starts check its
// existence separately.
std::string fileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Makes the file if it is missing, since sqlite3_open opens for reading, writing and creating.
void sql(const std::filesystem::path& path, const char* statements) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db, statements, nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

// A database of this server's, closed.
void serversOwn(const std::filesystem::path& path) {
  std::string error;
  // The result is dropped at the end of the statement, which closes the database before its
  // permissions change.
  server::SpielstandDb::open(path.string(), error);
}

struct RefusedStart {
  const char* name;
  std::function<void(const std::filesystem::path& folder)> make;  // makes folder/kwiba.db, or not
  // Set after make has run; the file's are skipped when make left no file.
  std::filesystem::perms folder, file;
  std::string reason;
};

// GoogleTest finds this by the parameter's namespace and shows the name in messages instead of the
// bytes of the struct.
void PrintTo(const RefusedStart& c, std::ostream* os) { *os << c.name; }

class RefusedStarts : public ::testing::TestWithParam<RefusedStart> {};

// A database the server cannot keep states in ends it before it listens, with one line that says why,
// and the file stays as it was. Root may write any file: as root the server runs as nobody here.
TEST_P(RefusedStarts, EndTheServerBeforeItListensWithOneLine) {
  const RefusedStart& c = GetParam();
  testing::TempFolder dir;
  // This leaves 0755: nobody can enter the folder and run the copied binary, but write nothing in
  // it.
  std::filesystem::permissions(dir.path(), std::filesystem::perms::all & ~std::filesystem::perms::group_write &
                                             ~std::filesystem::perms::others_write);
  // The database has a folder of its own, so that taking away write permission there does not
  // touch the binary's copy.
  const std::filesystem::path folder = dir / "db", db = folder / "kwiba.db";
  std::filesystem::create_directory(folder);
  c.make(folder);
  const bool existed = std::filesystem::exists(db);
  const std::string before = fileBytes(db);
  if (existed) std::filesystem::permissions(db, c.file);
  std::filesystem::permissions(folder, c.folder);
  std::string binary = KWIBA_SERVER_PATH, as;
  if (::geteuid() == 0) {
    std::filesystem::copy_file(binary, dir / "kwiba-server");
    binary = (dir / "kwiba-server").string();
    // nobody may not reach this checkout: the binary is copied, and the suppressions of the
    // sanitizers' leak check (for the desktop app's libraries) are left behind.
    as = "env -u LSAN_OPTIONS setpriv --reuid=65534 --regid=65534 --clear-groups ";
  }
  // A server that did start would serve on: timeout ends it, with status 124.
  ServerRun run = runCommand(as + "timeout 10 " + binary + " --db " + db.string() + " --port " +
                            std::to_string(loopback::freePort()));
  // A plain user cannot delete files from a folder without write permission, so the owner gets it
  // back before any check.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
  EXPECT_EQ(run.status, 1) << run.output;
  // Searching backwards from position 0 can match only at the start, so nothing may be printed
  // before this line.
  EXPECT_EQ(run.output.rfind("kwiba-server: cannot use the database " + db.string() + ": ", 0), 0u) << run.output;
  EXPECT_NE(run.output.find(c.reason), std::string::npos) << run.output;
  EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
  EXPECT_EQ(std::filesystem::exists(db), existed);
  EXPECT_EQ(fileBytes(db), before);
}

using std::filesystem::perms;
// As 0444 this makes a file read-only for everybody. With the two exec bits added below, a folder
// becomes 0545: it can be entered by its owner, or by nobody when the test runs as root, but not
// written.
constexpr perms kReadable = perms::owner_read | perms::group_read | perms::others_read;
// At 0777 even nobody may write, so the cases that use it for both folder and file are refused for
// their contents and not for their permissions.
constexpr perms kOpen = perms::all;

// The last argument turns each name into a part of the test's name, so names must differ and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Server, RefusedStarts,
    ::testing::Values(
        RefusedStart{"read_only_file", [](const auto& f) { serversOwn(f / "kwiba.db"); }, kOpen, kReadable,
                     "it cannot be written (read-only)"},
        // Its WAL journal cannot be made beside it.
        RefusedStart{"read_only_folder",
                     [](const auto& f) {
                       serversOwn(f / "kwiba.db");
                       // Takes the file out of WAL mode, in which SQLite needs files beside the
                       // database even to read it. The server can thus read this one and fails
                       // when it has to write; the next case keeps WAL mode.
                       sql(f / "kwiba.db", "PRAGMA journal_mode=DELETE");
                     },
                     kReadable | perms::owner_exec | perms::others_exec, kOpen, "it cannot be written"},
        RefusedStart{"read_only_folder_and_a_wal_database", [](const auto& f) { serversOwn(f / "kwiba.db"); },
                     kReadable | perms::owner_exec | perms::others_exec, kOpen, "it cannot be written"},
        RefusedStart{"read_only_folder_for_a_new_file", [](const auto&) {},
                     kReadable | perms::owner_exec | perms::others_exec, kOpen,
                     "unable to open database file (is its folder there, and may it be written?)"},
        RefusedStart{"no_database",
                     [](const auto& f) { std::ofstream(f / "kwiba.db") << "Spielstand 1234: 15,00 DM\n"; }, kOpen,
                     kOpen, "file is not a database"},
        RefusedStart{"other_columns",
                     [](const auto& f) { sql(f / "kwiba.db", "CREATE TABLE spielstand(kundenid TEXT, coins REAL)"); },
                     kOpen, kOpen, "its table spielstand has the columns (kundenid TEXT, coins REAL), not (kundenid"},
        // As many columns as the server's, two of them another name or type.
        RefusedStart{"other_column_names_and_types",
                     [](const auto& f) {
                       // Here coins is TEXT instead of REAL and volume stands in place of vol.
                       // With 14 columns on both sides, counting them would not show the
                       // difference.
                       sql(f / "kwiba.db",
                           "CREATE TABLE spielstand (kundenid TEXT PRIMARY KEY NOT NULL, coins TEXT NOT NULL, "
                           "spiele REAL NOT NULL, sonderspiele REAL NOT NULL, volume REAL NOT NULL, auszahlquote "
                           "REAL NOT NULL, muenzspeicher REAL NOT NULL, ver TEXT NOT NULL, ultra_sonderspiele REAL "
                           "NOT NULL, jackpot_L REAL NOT NULL, jackpot_R REAL NOT NULL, kwiba_risk REAL NOT NULL, "
                           "bonus_links_aktiv REAL NOT NULL, bonus_rechts_aktiv REAL NOT NULL)");
                     },
                     kOpen, kOpen,
                     "its table spielstand has the columns (kundenid TEXT NOT NULL PRIMARY KEY, coins TEXT NOT NULL"},
        RefusedStart{"another_programs_database",
                     [](const auto& f) { sql(f / "kwiba.db", "CREATE TABLE kunden(id INTEGER)"); }, kOpen, kOpen,
                     "it holds other tables and no table spielstand"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kwiba
