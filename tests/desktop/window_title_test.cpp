// The window's title tells the player what the terminal tells: a damaged store set aside at start-up.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/desktop_app.hpp"
#include "headless_app.hpp"
#include "store_dir.hpp"

namespace kwiba {
namespace {

class WindowTitle : public HeadlessAppTest {};

TEST_F(WindowTitle, ADamagedStoreIsShownInTheTitleAsOnTheTerminal) {
  struct Case {
    const char* name;
    const char* file;  // nullptr: no store file yet
    std::string title;
  };
  const std::string damaged = "kwiba - damaged store set aside (see the terminal)";
  const Case cases[] = {
      {"none", nullptr, "kwiba"},
      {"damaged", "not a kwiba store\n", damaged},
      {"empty", "", damaged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path store = dir / c.name / "kwiba.store";
    std::filesystem::create_directories(store.parent_path());
    if (c.file) writeFile(store, c.file);
    sdl::Options options;
    options.storePath = store.string();
    options.windowWidth = 64;
    options.windowHeight = 90;
    options.seed = 1;
    ::testing::internal::CaptureStderr();
    {
      sdl::DesktopApp app(options);
      ASSERT_TRUE(app.ok());
      EXPECT_EQ(app.title(), c.title);
      app.restart();  // the note stays with the run, not with one machine
      EXPECT_EQ(app.title(), c.title);
    }
    const std::string terminal = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(terminal.find("is damaged") != std::string::npos, c.title == damaged) << terminal;
  }
}

}  // namespace
}  // namespace kwiba
