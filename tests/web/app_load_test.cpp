// The desktop app of the web edition against a listener that takes the load requests and never
// answers, in real time: the loading window gains a dot at every pass, and after the 41st check the
// failure window is shown; no request times out before that.

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "app/desktop_app.hpp"
#include "app/web_server_client.hpp"
#include "core/web_edition.hpp"
#include "loopback.hpp"

namespace kwiba {
namespace {

TEST(AppLoad, AServerThatNeverAnswersGivesTheDotsThenTheFailureWindow) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  loopback::RawListener silent("");
  const std::unique_ptr<HttpClient> client = app::webServerClient();
  ASSERT_TRUE(client);
  sdl::Options options;
  options.windowWidth = 320;
  options.windowHeight = 450;
  options.seed = 8;
  options.launch = {"K-4711", "127.0.0.1:" + std::to_string(silent.port()), 0};
  options.server = client.get();
  {
    sdl::DesktopApp app(options);
    ASSERT_TRUE(app.ok());
    // The 41st check comes 255 ticks, 10.2 s, after the start, and the first request would time out at
    // 30 s: the quit lies between them with room for an app that runs behind on a busy machine.
    std::thread quit([] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20000));
      SDL_Event e{};
      e.type = SDL_QUIT;
      SDL_PushEvent(&e);
    });
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(app.run(), 0);
    quit.join();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    Automat& a = app.automat();
    Scene& s = a.scene;
    EXPECT_TRUE(a.halted());
    EXPECT_EQ(a.fehler_laden, 41);
    EXPECT_EQ(s.order().back(), s.find("fenster_fehler"));
    EXPECT_EQ(s.text(s.child(s.find("fenster_fehler"), "text_fehler")), kLoadFailedText);
    EXPECT_EQ(s.text(s.child(s.find("fenster_laden"), "text_laden")),
              "Spieldaten = " + std::string(41, '.') + "\nKunden ID = K-4711\n");
    EXPECT_EQ(a.warnings(), 0);
  }
  SDL_Quit();
}

}  // namespace
}  // namespace kwiba
