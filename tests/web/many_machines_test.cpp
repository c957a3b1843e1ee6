// Many machines on the server in this process at once, more than it has workers: each saves its games
// again and again and loads each save back before the next, so loads reach the workers and the reader
// pool from many connections at a time while the saves meet in the writer's group commits; at the end
// each loads what it saved last. Built with ThreadSanitizer (tools/test_threads.sh), this drives all of
// them from many threads at a time.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../temp_folder.hpp"
#include "web_fixture.hpp"

namespace kwiba {
namespace {

TEST(ManyMachines, EachLoadsItsLastSaveAfterAllSavedAtOnce) {
  constexpr int kMachines = 48;
  constexpr int kSaves = 25;
  testing::TempFolder dir;
  webtest::ServerInProcess server(dir / "kwiba.db");
  ASSERT_TRUE(server.started()) << server.error;
  http::CurlHttpClient client;
  std::vector<int> saved(kMachines, 0);
  std::vector<int> loaded(kMachines, 0);
  const auto daten = [](int games) { return "1500;;;;" + std::to_string(games) + ";3;50;90;800;0;2;1;0;1;0;;ok"; };
  std::function<void(int)> saveNext = [&](int machine) {
    const std::string kundenid = std::to_string(1000 + machine);
    const int games = saved[machine] + 1;
    const std::string url = server.url() + webtest::query(webtest::save(kundenid, games));
    client.get(url, [&, machine, games, kundenid](const HttpReply& reply) {
      ASSERT_TRUE(reply.ok) << "machine " << machine << ", save " << games << ": " << reply.error;
      saved[machine] = games;
      client.get(server.url() + "?kundenid=" + kundenid, [&, machine, games](const HttpReply& load) {
        ASSERT_TRUE(load.ok) << "machine " << machine << ", load " << games << ": " << load.error;
        EXPECT_EQ(webtest::replyVariables(load.body)["daten"], daten(games)) << "machine " << machine;
        loaded[machine] = games;
        if (games < kSaves) saveNext(machine);
      });
    });
  };
  for (int machine = 0; machine < kMachines; ++machine) saveNext(machine);
  ASSERT_TRUE(client.waitIdle(120000));
  EXPECT_EQ(saved, std::vector<int>(kMachines, kSaves));
  EXPECT_EQ(loaded, std::vector<int>(kMachines, kSaves));
  for (int machine = 0; machine < kMachines; ++machine) {
    const HttpReply last = webtest::fetch(client, server.url() + "?kundenid=" + std::to_string(1000 + machine));
    EXPECT_EQ(webtest::replyVariables(last.body)["daten"], daten(kSaves)) << "machine " << machine;
  }
}

}  // namespace
}  // namespace kwiba
