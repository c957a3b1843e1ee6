// Many machines on the server in this process at once, more than it has workers: each saves its games
// again and again and loads its state after each save. Built with ThreadSanitizer
// (tools/test_threads.sh), this is what drives the workers, the connections' deadlines and the group
// commit from many threads at a time.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../temp_folder.hpp"
#include "web_fixture.hpp"

namespace kwiba {
namespace {

// The games (d1) in a load's reply: the fifth field of its daten.
std::string gamesLoaded(const HttpReply& reply) {
  const std::string daten = webtest::replyVariables(reply.body)["daten"];
  std::size_t start = 0;
  for (int field = 0; field < 4 && start != std::string::npos; ++field) start = daten.find(';', start + 1);
  if (start == std::string::npos) return "no daten: " + reply.body;
  return daten.substr(start + 1, daten.find(';', start + 1) - start - 1);
}

TEST(ManyMachines, EachLoadsItsLastSaveAfterAllSavedAtOnce) {
  constexpr int kMachines = 48;
  constexpr int kSaves = 25;
  testing::TempFolder dir;
  webtest::ServerInProcess server(dir / "kwiba.db");
  ASSERT_TRUE(server.started()) << server.error;
  http::CurlHttpClient client;
  std::vector<int> saved(kMachines, 0);
  std::function<void(int)> saveNext = [&](int machine) {
    auto variables = webtest::save("M" + std::to_string(machine));
    const int games = saved[machine] + 1;
    variables[2].second = std::to_string(games);  // d1
    client.get(server.url() + webtest::query(variables), [&, machine, games](const HttpReply& reply) {
      ASSERT_TRUE(reply.ok) << "machine " << machine << ", save " << games << ": " << reply.error;
      saved[machine] = games;
      if (games < kSaves) saveNext(machine);
    });
  };
  for (int machine = 0; machine < kMachines; ++machine) saveNext(machine);
  ASSERT_TRUE(client.waitIdle(120000));
  EXPECT_EQ(saved, std::vector<int>(kMachines, kSaves));
  for (int machine = 0; machine < kMachines; ++machine)
    EXPECT_EQ(gamesLoaded(webtest::fetch(client, server.url() + "?kundenid=M" + std::to_string(machine))),
              std::to_string(kSaves))
        << "machine " << machine;
}

}  // namespace
}  // namespace kwiba
