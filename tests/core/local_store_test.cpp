// The 13 kept keys: the save at step 33, the restore at step 2, and what the restore does with values
// that it cannot take as they stand.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/fields.hpp"
#include "core/install.hpp"
#include "core/local_store.hpp"
#include "console/machine.hpp"

namespace kwiba {
namespace {

// The order matters: saves are compared with this list entry by entry, and a save of changed keys
// keeps the same order.
const std::vector<std::string> kKeysInOrder = {
    "coins",         "spiele",    "kundenid",  "vol",        "auszahlquote",      "sonderspiele",      "ultra_sonderspiele",
    "muenzspeicher", "jackpot_L", "jackpot_R", "kwiba_risk", "bonus_links_aktiv", "bonus_rechts_aktiv",
};

// A store that records the order of its writes.
class RecordingStore final : public KeyValueStore {
 public:
  std::optional<StoreValue> get(std::string_view key) const override { return inner.get(key); }
  void set(std::string_view key, StoreValue value) override {
    writes.emplace_back(key);
    inner.set(key, std::move(value));
  }
  // The flush goes into the same list as the keys, so a test sees that it comes after the last
  // write and not merely that it happened.
  bool flush() override {
    writes.emplace_back("flush");
    return flushWorks;  // a failing flush changes nothing
  }
  // Starts as false, so a test that needs a successful flush must set it before the first save.
  bool flushWorks = false;
  headless::MemoryStore inner;
  std::vector<std::string> writes;
};

// The key must be present and hold a number: the optional is dereferenced unchecked, and std::get
// throws for another type.
double number(const headless::MemoryStore& store, std::string_view key) { return std::get<double>(*store.get(key)); }

TEST(LocalStore, FirstStartSavesAllThirteenKeysAtTheThirtyThirdTick) {
  HeadlessMachine m;
  m.ticks(32);
  EXPECT_TRUE(m.store.values().empty());
  m.tick();
  EXPECT_EQ(m.automat().currentStep(), 33);
  ASSERT_EQ(m.store.values().size(), 13u);
  // Money counters are kept with the bias of 4711 added, in the field as in the store: 1000 is
  // saved as 5711, and a counter at zero as 4711.
  EXPECT_EQ(number(m.store, "coins"), 1000 + kMoneyBias);
  EXPECT_EQ(number(m.store, "muenzspeicher"), 400 + kMoneyBias);
  EXPECT_EQ(number(m.store, "sonderspiele"), kMoneyBias);
  EXPECT_EQ(number(m.store, "vol"), 30);
  EXPECT_EQ(number(m.store, "auszahlquote"), 100);
  // An absent customer number is still written, as an empty value; that is why the store has 13
  // keys and not 12.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(*m.store.get("kundenid")));
  EXPECT_EQ(m.store.flushes(), 1);
}

TEST(LocalStore, TheSaveWritesTheKeysInTheirOrderThenFlushes) {
  headless::Services platform;
  RecordingStore store;
  Automat a(machineProgram(), platform.services(store));
  a.kundenid = "K7";
  save_local_store(a);
  std::vector<std::string> expected = kKeysInOrder;
  expected.push_back("flush");
  EXPECT_EQ(store.writes, expected);
  EXPECT_EQ(std::get<std::string>(*store.get("kundenid")), "K7");
  // Nothing changed in between, yet all 13 keys and the flush are written again, 28 entries in
  // all: values count as saved only once a flush has succeeded.
  save_local_store(a);  // after a failed flush the next pass writes everything again
  EXPECT_EQ(store.writes.size(), 2 * expected.size());
}

TEST(LocalStore, AfterAFlushedSaveOnlyChangedKeysAreSetAgain) {
  headless::Services platform;
  RecordingStore store;
  store.flushWorks = true;
  Automat a(machineProgram(), platform.services(store));
  save_local_store(a);
  store.writes.clear();
  save_local_store(a);
  // The flush is called even when no key had to be set.
  EXPECT_EQ(store.writes, std::vector<std::string>{"flush"});
  a.muenzspeicher -= 10;
  a.kundenid = "K7";
  store.writes.clear();
  save_local_store(a);
  // The fields were changed in the opposite order; the writes follow the key order. The unchanged
  // keys are left alone because the first save was flushed.
  EXPECT_EQ(store.writes, (std::vector<std::string>{"kundenid", "muenzspeicher", "flush"}));
  EXPECT_EQ(std::get<double>(*store.get("muenzspeicher")), 390 + kMoneyBias);
}

class Restore : public ::testing::Test {
 protected:
  // Puts the values into the store, starts the machine anew through step 1 (the defaults) and restores
  // as step 2 does, with the warnings recorded.
  void restoreFrom(const std::vector<std::pair<std::string, StoreValue>>& values) {
    // Only sets the given keys and removes none. A test that restores more than once must empty
    // the store itself if keys left from the last round would matter, and must clear the warnings,
    // which pile up.
    for (const auto& [key, value] : values) m.store.set(key, value);
    m.restart();
    m.tick();
    // Copies just the State part of the machine, and has to do so before the restore below
    // overwrites the defaults.
    defaults = static_cast<State&>(m.automat());
    restore_local_store(m.automat(), [this](const std::string& w) { warnings.push_back(w); });
  }
  // The 13 keys as a machine at its defaults saves them, with the given ones in their place.
  static std::vector<std::pair<std::string, StoreValue>> savedGame(
      const std::vector<std::pair<std::string, StoreValue>>& changes) {
    headless::Services platform;
    headless::MemoryStore store;
    Automat a(machineProgram(), platform.services(store));
    save_local_store(a);
    std::vector<std::pair<std::string, StoreValue>> values = store.values();
    // Changes are applied in turn, so the last one for a key wins: a table row for coins replaces
    // the 2000 given before it. A key that is not among the saved ones is ignored, not added.
    for (const auto& [key, value] : changes)
      for (auto& kv : values)
        if (kv.first == key) kv.second = value;
    return values;
  }
  HeadlessMachine m;
  State defaults;
  std::vector<std::string> warnings;
};

TEST_F(Restore, ARestartResumesTheKeptFieldsAndStartsTheRestFromTheirDefaults) {
  // The fields are set at step 30 so that the regular save at step 33 carries them into the store;
  // the restart then has to bring them back through step 2.
  m.runUntil(30, 100);
  Automat& a = m.automat();
  a.coins = kMoneyBias + 1234;
  a.muenzspeicher = kMoneyBias + 56;
  a.sonderspiele = kMoneyBias + 7;
  a.spiele = 99;
  a.vol = 80;
  a.auszahlquote = 55;
  a.ultra_sonderspiele = 1;
  a.jackpot_L = 2;
  a.jackpot_R = 3;
  a.kwiba_risk = 1;
  a.bonus_links_aktiv = 1;
  a.bonus_rechts_aktiv = 1;
  a.kundenid = "K1";
  // These four are not among the kept keys. They get values other than their defaults, so that the
  // checks after the restart would notice if they survived.
  a.start_automatik = 1;
  a.startautomatik = 3;
  a.risiko_automatik_links = 4;
  a.risiko_vorgabe = 370;
  ASSERT_TRUE(m.runUntil(33, 10));
  m.restart();
  m.runUntil(3, 5);
  Automat& b = m.automat();
  EXPECT_EQ(b.coinsValue(), 1234);
  EXPECT_EQ(b.muenzspeicherValue(), 56);
  EXPECT_EQ(b.sonderspieleValue(), 7);
  EXPECT_EQ(b.spiele, 99);
  EXPECT_EQ(b.vol, 80);
  EXPECT_EQ(b.auszahlquote, 55);
  EXPECT_EQ(b.ultra_sonderspiele, 1);
  EXPECT_EQ(b.jackpot_L, 2);
  EXPECT_EQ(b.jackpot_R, 3);
  EXPECT_EQ(b.kwiba_risk, 1);
  EXPECT_EQ(b.bonus_links_aktiv, 1);
  EXPECT_EQ(b.bonus_rechts_aktiv, 1);
  EXPECT_EQ(b.kundenid, "K1");
  EXPECT_EQ(b.start_automatik, 0);
  EXPECT_EQ(b.startautomatik, 1);
  EXPECT_EQ(b.risiko_automatik_links, 0);
  EXPECT_EQ(b.risiko_vorgabe, 0);
}

// The key coins decides whether there is a saved game at all. Without it the other keys are
// ignored, here vol 5 in favour of the default 30, and no warning is given, as on a first start.
TEST_F(Restore, WithoutCoinsTheStoreHoldsNoSavedGame) {
  restoreFrom({{"muenzspeicher", 9.0 + kMoneyBias}, {"vol", 5.0}});
  EXPECT_EQ(m.automat().muenzspeicher, 400 + kMoneyBias);
  EXPECT_EQ(m.automat().vol, 30);
  EXPECT_TRUE(warnings.empty());
}

// What counts is that coins is present, not its value: a stored 0 minus the bias is -4711, in
// cents. The other 11 keys are named in a single warning, in key order.
TEST_F(Restore, CoinsOfZeroIsASavedGameAndMissingKeysKeepTheirDefaults) {
  restoreFrom({{"coins", 0.0}, {"jackpot_R", 2.0}});  // a credit of -47.11, taken as it stands
  const Automat& a = m.automat();
  EXPECT_EQ(a.coins, 0);
  EXPECT_EQ(a.jackpot_R, 2);
  EXPECT_EQ(a.muenzspeicher, 400 + kMoneyBias);
  EXPECT_EQ(a.sonderspiele, kMoneyBias);
  EXPECT_EQ(a.vol, 30);
  EXPECT_EQ(a.auszahlquote, 100);
  EXPECT_EQ(a.jackpot_L, 1);
  EXPECT_FALSE(a.kundenid.has_value());
  EXPECT_EQ(warnings, std::vector<std::string>{
                          "local store: the keys spiele, kundenid, vol, auszahlquote, sonderspiele, "
                          "ultra_sonderspiele, muenzspeicher, jackpot_L, kwiba_risk, bonus_links_aktiv, "
                          "bonus_rechts_aktiv are missing; they keep their defaults"});
}

TEST_F(Restore, AMissingKeyIsNamedInOneWarning) {
  struct Case {
    std::vector<std::string> left_out;
    std::string warning;  // empty: none
  };
  const Case cases[] = {
      {{}, ""},
      {{"vol"}, "local store: the key vol is missing; it keeps its default"},
      {{"kundenid", "bonus_rechts_aktiv"},
       "local store: the keys kundenid, bonus_rechts_aktiv are missing; they keep their defaults"},
  };
  for (const Case& c : cases) {
    // A key saved in an earlier round would otherwise still be there and hide that it is missing
    // now.
    m.store = headless::MemoryStore{};
    warnings.clear();
    std::vector<std::pair<std::string, StoreValue>> values;
    for (const auto& kv : savedGame({{"coins", 2000.0 + kMoneyBias}, {"vol", 80.0}, {"kundenid", std::string("K7")}}))
      if (std::find(c.left_out.begin(), c.left_out.end(), kv.first) == c.left_out.end()) values.push_back(kv);
    restoreFrom(values);
    EXPECT_EQ(m.automat().coins, 2000 + kMoneyBias);
    EXPECT_EQ(warnings, c.warning.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.warning});
  }
}

TEST_F(Restore, ValuesOutsideThePlayedRangesAreTakenAsTheyStand) {
  struct Case {
    std::string key;
    StoreValue value;
    std::string taken;  // the field as it holds the value
  };
  // Coins, muenzspeicher, sonderspiele and spiele keep fractions and reach to 2^53 either way; the
  // other number fields are whole and take the range of a 32-bit int. Neither limit is a rule of
  // play, so a jackpot of -3 passes without a warning.
  const Case cases[] = {
      {"coins", kMoneyBias - 500.0, "4211"},
      {"coins", -9007199254740992.0, "-9007199254740992"},  // the counters' bounds themselves
      {"muenzspeicher", 9007199254740992.0, "9007199254740992"},
      {"muenzspeicher", kMoneyBias - 40.0, "4671"},
      {"sonderspiele", kMoneyBias + 12.5, "4723.5"},
      {"spiele", -7.0, "-7"},
      {"spiele", 2.5, "2.5"},
      {"jackpot_L", 7.0, "7"},
      {"jackpot_R", 0.0, "0"},
      {"jackpot_R", -3.0, "-3"},
      {"jackpot_L", -2147483648.0, "-2147483648"},
      {"jackpot_L", 2147483647.0, "2147483647"},
      {"ultra_sonderspiele", 2.0, "2"},
      {"bonus_links_aktiv", -1.0, "-1"},
      {"kwiba_risk", 3.9, "3"},  // a whole-number field loses the fraction
      // a whole-number field that holds no number gives 0
      {"bonus_rechts_aktiv", std::string("1"), "0"},
      {"kwiba_risk", std::monostate{}, "0"},
      {"jackpot_L", std::nan(""), "0"},
      {"bonus_links_aktiv", std::numeric_limits<double>::infinity(), "0"},
      {"auszahlquote", std::string("100"), "0"},
  };
  for (const Case& c : cases) {
    m.store = headless::MemoryStore{};
    warnings.clear();
    // Coins and jackpot_L differ from their defaults of 1000 and 1, which shows that an odd value
    // in one key does not cost the others theirs.
    restoreFrom(savedGame({{"coins", 2000.0 + kMoneyBias}, {"jackpot_L", 2.0}, {c.key, c.value}}));
    const Field* f = findField(c.key);
    ASSERT_NE(f, nullptr);
    // Comparing as text lets one table cover both the fractional and the whole-number fields.
    EXPECT_EQ(formatField(m.automat(), *f), c.taken) << c.key;
    if (c.key != "coins") {
      EXPECT_EQ(m.automat().coins, 2000 + kMoneyBias) << c.key;
    }
    if (c.key != "jackpot_L") {
      EXPECT_EQ(m.automat().jackpot_L, 2) << c.key;
    }
    EXPECT_EQ(warnings, std::vector<std::string>{}) << c.key;
  }
}

TEST_F(Restore, AnAbsentCustomerNumberStaysAbsentAndATextIsTaken) {
  restoreFrom(savedGame({{"kundenid", std::monostate{}}}));
  EXPECT_FALSE(m.automat().kundenid.has_value());
  restoreFrom(savedGame({{"kundenid", std::string("K-12")}}));
  EXPECT_EQ(m.automat().kundenid, "K-12");
  EXPECT_TRUE(warnings.empty());
}

// All or nothing: one counter that is no finite number or lies beyond its bounds discards the
// whole saved game, including the good coins, jackpot_L and vol beside it. A mix of restored and
// default fields must not arise.
TEST_F(Restore, AStateThatTheMachineCannotCountIsNotTakenAndTheDefaultsStandWithOneWarning) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    std::string key;
    StoreValue value;
  };
  const Case cases[] = {
      {"coins", std::string("lots")},
      {"muenzspeicher", std::nan("")},
      {"sonderspiele", -inf},
      {"spiele", std::monostate{}},
      {"spiele", 9007199254740994.0},  // the first double beyond 2^53
      {"spiele", -9007199254740994.0},
      {"coins", 1e16},
      {"sonderspiele", 1e308},
      {"muenzspeicher", -1e308},
      {"jackpot_L", 3e9},
      {"jackpot_R", -2147483649.0},
  };
  for (const Case& c : cases) {
    m.store = headless::MemoryStore{};
    warnings.clear();
    restoreFrom(savedGame({{"coins", 2000.0 + kMoneyBias}, {"jackpot_L", 2.0}, {"vol", 80.0}, {c.key, c.value}}));
    for (const Field& f : fields())
      EXPECT_EQ(formatField(m.automat(), f), formatField(defaults, f)) << c.key << ": " << f.name;
    ASSERT_EQ(warnings.size(), 1u) << c.key;
    // A result of 0 from rfind with start position 0 means that the warning begins with this text.
    EXPECT_EQ(warnings[0].rfind("local store: key " + c.key + " holds ", 0), 0u) << warnings[0];
    EXPECT_NE(warnings[0].find("; the machine starts from its defaults"), std::string::npos) << warnings[0];
  }
}

// Unlike a bad counter, a customer number of the wrong type costs only itself: coins is still
// restored.
TEST_F(Restore, ACustomerNumberThatIsNoTextKeepsItsDefaultWithOneWarning) {
  restoreFrom(savedGame({{"coins", 2000.0 + kMoneyBias}, {"kundenid", 42.0}}));
  EXPECT_FALSE(m.automat().kundenid.has_value());
  EXPECT_EQ(m.automat().coins, 2000 + kMoneyBias);
  EXPECT_EQ(warnings,
            std::vector<std::string>{"local store: key kundenid holds 42, not a text; the default nothing stands"});
}

// These two are clamped to 0 to 100 instead of being refused, 250 to 100 and -20 to 0, with one
// warning each in key order. The bounds themselves pass silently.
TEST_F(Restore, VolumeAndPayoutRateAreBroughtIntoRange) {
  restoreFrom(savedGame({{"vol", 250.0}, {"auszahlquote", -20.0}}));
  EXPECT_EQ(m.automat().vol, 100);
  EXPECT_EQ(m.automat().auszahlquote, 0);
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("vol"), std::string::npos);
  EXPECT_NE(warnings[1].find("auszahlquote"), std::string::npos);
  warnings.clear();
  restoreFrom(savedGame({{"vol", 100.0}, {"auszahlquote", 0.0}}));
  EXPECT_TRUE(warnings.empty());
}

}  // namespace
}  // namespace kwiba
