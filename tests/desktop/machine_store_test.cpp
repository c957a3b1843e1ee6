// The machine on its store file: the 13 kept keys survive a restart, a damaged file leaves the machine
// at its defaults, and a store that cannot be written lets play go on.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "core/automat.hpp"
#include "core/fields.hpp"
#include "core/install.hpp"
#include "core/local_store.hpp"
#include "core/tick_driver.hpp"
#include "platform/headless/headless_services.hpp"
#include "platform/store/file_store.hpp"
#include "store_dir.hpp"

namespace kwiba {
namespace {

namespace fs = std::filesystem;

// A machine on a store file, with the headless services for the rest.
struct Machine {
  // The store's warning callback captures this, so a Machine has to stay where it was built. It
  // writes into warnings, which must already exist when the store opens its file, as a damaged one
  // is reported from the constructor.
  explicit Machine(const fs::path& path)
      : store(path.string(), store::keptFieldSchema(), [this](const std::string& m) { warnings.push_back(m); }),
        automat(machineProgram(), platform.services(store)) {}
  void ticks(int n) {
    for (int i = 0; i < n; ++i) runTick(automat, platform.clock);
  }
  // The order of these members matters: they are built from top to bottom and destroyed from
  // bottom to top, so warnings outlives the store that reports into it, and platform and store
  // outlive the automat that uses them.
  std::vector<std::string> warnings;
  headless::Services platform;
  store::FileStore store;
  Automat automat;
};

using StoreFile = StoreDirTest;

// A store file's text with the value of one key put in.
std::string replaced(const std::string& text, const std::string& key, const std::string& value) {
  // The newline before and the space after keep the key from matching inside a longer one. The 2
  // steps over both: with the newline at 10, "coins" gives 10 + 5 + 2 = 17, the first character of
  // the value. The key has to be in the text, after its first line.
  const std::size_t at = text.find("\n" + key + " ") + key.size() + 2;
  return text.substr(0, at) + value + text.substr(text.find('\n', at));
}

TEST_F(StoreFile, TheThirteenKeysSurviveARestartExactly) {
  {
    Machine m(path);
    m.ticks(33);  // the first pass of step 33 saves
    // The file is looked for only after the pending writes are done.
    m.store.waitForWrites();
    ASSERT_TRUE(fs::exists(path));
    // The fields are set after the machine's own first save, so only the explicit save below can
    // carry them to the file. The quotes, line break and # in the customer number test the
    // escaping, and 0.1, which has no exact binary form, tests that doubles come back bit for bit.
    m.automat.coins = 12345.5 + kMoneyBias;
    m.automat.spiele = 77;
    m.automat.kundenid = "K \"7\"\n#2";
    m.automat.vol = 64;
    m.automat.auszahlquote = 35;
    m.automat.sonderspiele = 12 + kMoneyBias;
    m.automat.ultra_sonderspiele = 1;
    m.automat.muenzspeicher = 0.1 + kMoneyBias;
    m.automat.jackpot_L = 3;
    m.automat.jackpot_R = 2;
    m.automat.kwiba_risk = 1;
    m.automat.bonus_links_aktiv = 1;
    m.automat.bonus_rechts_aktiv = 1;
    // Nothing waits for the write here, so the save has to be on disk by the time the block ends
    // and the next machine opens the file.
    save_local_store(m.automat);
    EXPECT_TRUE(m.warnings.empty());
  }
  {
  Machine again(path);
  again.ticks(2);  // step 2 restores
  const Automat& a = again.automat;
  EXPECT_EQ(a.coins, 12345.5 + kMoneyBias);
  EXPECT_EQ(a.spiele, 77);
  EXPECT_EQ(a.kundenid, "K \"7\"\n#2");
  EXPECT_EQ(a.vol, 64);
  EXPECT_EQ(a.auszahlquote, 35);
  EXPECT_EQ(a.sonderspiele, 12 + kMoneyBias);
  EXPECT_EQ(a.ultra_sonderspiele, 1);
  EXPECT_EQ(a.muenzspeicher, 0.1 + kMoneyBias);
  EXPECT_EQ(a.jackpot_L, 3);
  EXPECT_EQ(a.jackpot_R, 2);
  EXPECT_EQ(a.kwiba_risk, 1);
  EXPECT_EQ(a.bonus_links_aktiv, 1);
  EXPECT_EQ(a.bonus_rechts_aktiv, 1);
  EXPECT_TRUE(again.warnings.empty());
  // an absent customer number stays absent
  again.automat.kundenid.reset();
  save_local_store(again.automat);
  }  // one machine at a time on a store
  Machine third(path);
  third.ticks(2);
  EXPECT_FALSE(third.automat.kundenid.has_value());
}

TEST_F(StoreFile, ADamagedFileIsKeptAsideAndTheMachineStartsFromItsDefaults) {
  std::string good;
  {
    Machine m(path);
    m.automat.coins = 2222 + kMoneyBias;
    m.ticks(33);
    m.store.waitForWrites();
    good = readFile(path);
  }
  // The cases below edit this text by key, so it must be a real save.
  ASSERT_NE(good.find("coins"), std::string::npos);
  struct Case {
    const char* what;
    std::string text;
  };
  // The last three are well-formed files that fail on a value alone: -9007199254740994 is the next
  // double below -2^53, and 3000000000 is above the largest int, 2147483647.
  const Case cases[] = {
      {"empty", ""},
      {"cut short before its end line", good.substr(0, good.size() / 2)},
      {"a text where a number belongs", "kwiba store 1\ncoins \"lots\"\nend 1\n"},
      // a state that the machine cannot count, kept as the file that it is
      {"a credit beyond 2^53", replaced(good, "coins", "1e+16")},
      {"games played below -2^53", replaced(good, "spiele", "-9007199254740994")},
      {"a level beyond an int", replaced(good, "jackpot_R", "3000000000")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // This also removes the file set aside by the case before, so each case begins with only its
    // own text in the folder.
    for (const auto& entry : fs::directory_iterator(dir)) fs::remove(entry.path());
    writeFile(path, c.text);
    Machine m(path);
    // The damaged file is moved aside while the store is being constructed, before any tick has
    // run.
    ASSERT_TRUE(m.store.setAside().has_value());
    EXPECT_EQ(readFile(*m.store.setAside()), c.text);  // nothing of it is lost
    ASSERT_EQ(m.warnings.size(), 1u);
    EXPECT_NE(m.warnings[0].find(path.string()), std::string::npos);
    EXPECT_NE(m.warnings[0].find(*m.store.setAside()), std::string::npos);
    // 33 ticks take the machine past the restore in step 2 and up to its first save.
    m.ticks(33);
    EXPECT_EQ(m.automat.coins, 1000 + kMoneyBias);
    EXPECT_EQ(m.automat.muenzspeicher, 400 + kMoneyBias);
    // the next save writes a sound file in its place
    m.store.waitForWrites();
    EXPECT_TRUE(store::FileStore::parse(readFile(path), store::keptFieldSchema()).error.empty());
  }
}

TEST_F(StoreFile, ValuesOutsideThePlayedRangesAreTakenAsTheyStand) {
  {
    Machine m(path);
    m.ticks(33);
    m.store.waitForWrites();
  }
  std::string text = readFile(path);
  // Two values sit exactly on a limit: -9007199254740992 is -2^53 and 2147483647 the largest int.
  // Both must be accepted, whereas values just beyond such limits get a file set aside in the test
  // above.
  for (const auto& [key, value] : {std::pair{"coins", "4211"}, {"spiele", "-7"}, {"sonderspiele", "4708"},
                                   {"muenzspeicher", "-9007199254740992"}, {"ultra_sonderspiele", "2"},
                                   {"jackpot_L", "0"}, {"jackpot_R", "7"}, {"kwiba_risk", "-1"},
                                   {"bonus_links_aktiv", "-3"}, {"bonus_rechts_aktiv", "2147483647"}})
    text = replaced(text, key, value);
  writeFile(path, text);
  Machine m(path);
  m.ticks(2);
  const Automat& a = m.automat;
  EXPECT_FALSE(m.store.setAside().has_value());
  // No kMoneyBias is added here: the restore takes the number in the file as it is.
  EXPECT_EQ(a.coins, 4211);
  EXPECT_EQ(a.spiele, -7);
  EXPECT_EQ(a.sonderspiele, 4708);
  EXPECT_EQ(a.muenzspeicher, -9007199254740992.0);
  EXPECT_EQ(a.ultra_sonderspiele, 2);
  EXPECT_EQ(a.jackpot_L, 0);
  EXPECT_EQ(a.jackpot_R, 7);
  EXPECT_EQ(a.kwiba_risk, -1);
  EXPECT_EQ(a.bonus_links_aktiv, -3);
  EXPECT_EQ(a.bonus_rechts_aktiv, 2147483647);
  EXPECT_TRUE(m.warnings.empty());
}

TEST_F(StoreFile, AStoreThatCannotBeWrittenWarnsOnceAndPlayGoesOn) {
  // A plain file stands where the store's folder would have to be, so creating anything below it
  // fails whatever the user's rights, which permission bits would not ensure for root.
  writeFile(dir / "not-a-directory", "x");
  const fs::path unwritable = dir / "not-a-directory" / "kwiba.store";
  Machine m(unwritable);
  // 120 ticks go far past the first save at tick 33, and there must still be just one warning.
  m.ticks(120);
  EXPECT_EQ(m.store.writes(), 0);
  ASSERT_EQ(m.warnings.size(), 1u);
  EXPECT_NE(m.warnings[0].find("cannot save"), std::string::npos);
  EXPECT_NE(m.warnings[0].find(unwritable.string()), std::string::npos);
  // A step of 30 or more shows that the program got well beyond the restore instead of stopping at
  // the store.
  EXPECT_GE(m.automat.currentStep(), 30);
  EXPECT_TRUE(m.automat.fault().empty());
}

}  // namespace
}  // namespace kwiba
