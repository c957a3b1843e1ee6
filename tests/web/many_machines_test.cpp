// Many machines on the server in this process at once, more than it has workers: each saves its games
// again and again, then loads what it saved last. Built with ThreadSanitizer (tools/test_threads.sh),
// this drives the workers and the group commit from many threads at a time.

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
  std::function<void(int)> saveNext = [&](int machine) {
    auto variables = webtest::save(std::to_string(1000 + machine));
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
  const std::string lastSave = "1500;;;;" + std::to_string(kSaves) + ";3;50;90;800;0;2;1;0;1;0;;ok";
  for (int machine = 0; machine < kMachines; ++machine) {
    const HttpReply loaded = webtest::fetch(client, server.url() + "?kundenid=" + std::to_string(1000 + machine));
    EXPECT_EQ(webtest::replyVariables(loaded.body)["daten"], lastSave) << "machine " << machine;
  }
}

}  // namespace
}  // namespace kwiba
