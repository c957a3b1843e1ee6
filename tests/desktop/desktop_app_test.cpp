// The desktop app end to end: kwiba runs headless on a script that starts autoplay, plays some hundred
// ticks and saves screenshots; the pictures show the whole face, and a lamp that lights looks lit.

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "../command_output.hpp"
#include "store_dir.hpp"
#include "assets/placements.hpp"
#include "assets/symbol_sizes.hpp"

namespace kwiba {
namespace {

namespace fs = std::filesystem;

using Outcome = testing::CommandOutput;

// Runs the app headless; environment: more VARIABLE=VALUE words for it.
Outcome runKwiba(const std::string& arguments, const std::string& environment = "") {
  return testing::runCommand("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software " + environment +
                             " " + std::string(KWIBA_APP_PATH) + " " + arguments + " 2>&1");
}

struct Image {
  explicit Image(const fs::path& p) : surface(cairo_image_surface_create_from_png(p.c_str())) {}
  ~Image() { cairo_surface_destroy(surface); }
  bool ok() const { return cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS; }
  int width() const { return cairo_image_surface_get_width(surface); }
  int height() const { return cairo_image_surface_get_height(surface); }
  // Calls f with the red, green and blue (0..255) of every pixel of a rectangle.
  template <typename F>
  void forEachPixel(int x, int y, int w, int h, F f) const {
    const unsigned char* d = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) {
        const unsigned char* p = d + j * stride + i * 4;
        f(std::array<int, 3>{p[2], p[1], p[0]});
      }
  }
  // The mean brightness (0..255) of a rectangle.
  double brightness(int x, int y, int w, int h) const {
    double sum = 0;
    forEachPixel(x, y, w, h, [&](std::array<int, 3> rgb) { sum += 0.299 * rgb[0] + 0.587 * rgb[1] + 0.114 * rgb[2]; });
    return sum / (w * h);
  }
  // How many pixels of a rectangle have each of red, green and blue within the bounds.
  int countColour(int x, int y, int w, int h, std::array<int, 3> low, std::array<int, 3> high) const {
    int n = 0;
    forEachPixel(x, y, w, h, [&](std::array<int, 3> rgb) {
      bool in = true;
      for (int c = 0; c < 3; ++c) in = in && rgb[c] >= low[c] && rgb[c] <= high[c];
      n += in;
    });
    return n;
  }
  cairo_surface_t* surface;
};

class DesktopApp : public ::testing::Test {
 public:
  fs::path script(const std::string& text) {
    fs::path p = dir / "script.kwiba";
    std::ofstream(p) << text;
    return p;
  }
  // Seed 8 plays its first games without a win, so autoplay runs on for the whole of every script here.
  std::string common() const { return "--window 640x900 --seed 8 --store " + (dir / "kwiba.store").string(); }
  // The first frame the app shows when it starts interactively, without a script, written to the path;
  // the app is ended once the frame is out (a minute at most).
  Outcome firstFrame(const std::string& arguments, const fs::path& frame) {
    const fs::path log = dir / "log";
    const Outcome r = testing::runCommand(
        "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software KWIBA_FIRST_FRAME=" + frame.string() +
        " " + KWIBA_APP_PATH + " --timing " + arguments + " 2> " + log.string() + " & app=$!; for i in $(seq 3000); do "
        "grep -q 'first frame' " + log.string() + " && break; sleep 0.02; done; kill $app; wait $app");
    return {r.status, readFile(log)};
  }
  testing::TempFolder folder;
  fs::path dir = folder.path();
};

TEST_F(DesktopApp, AutoplayRunsHeadlessAndTheScreenshotsShowTheFaceWithItsLampsLitAndDark) {
  const fs::path dark = dir / "dark.png", lit = dir / "lit.png", later = dir / "later.png";
  const Outcome r = runKwiba(common() + " --script " +
                         script("until 30\n"
                                "screenshot " + dark.string() + "\n"
                                "press autostart\n"
                                "until 36\n"
                                "lit\n"
                                "screenshot " + lit.string() + "\n"
                                "tick 300\n"
                                "screenshot " + later.string() + "\n"
                                "quit\n").string());
  ASSERT_EQ(r.status, 0) << r.out;
  for (const fs::path& p : {dark, lit, later}) {
    Image img(p);
    ASSERT_TRUE(img.ok()) << p;
    EXPECT_EQ(img.width(), 640);
    EXPECT_EQ(img.height(), 900);
    // not blank: the face is neither one colour nor black
    const double a = img.brightness(0, 0, 640, 900), top = img.brightness(130, 70, 380, 100);
    EXPECT_GT(a, 15);
    EXPECT_NE(a, top);
  }
  // the lamps that the spin lit look brighter than in the idle picture before it
  const auto at = r.out.find("lit: ");
  ASSERT_NE(at, std::string::npos) << r.out;
  std::istringstream names(r.out.substr(at + 5, r.out.find('\n', at) - at - 5));
  std::map<std::string, const assets::LampInfo*> lamps;
  for (const auto& l : assets::lamps()) lamps[std::string(l.name)] = &l;
  Image before(dark), after(lit);
  int compared = 0;
  for (std::string name; names >> name;) {
    const auto* lamp = lamps.at(name);
    const auto size = assets::symbolSize(lamp->symbol);
    ASSERT_TRUE(size);
    const int x = static_cast<int>(lamp->x) + size->w / 4, y = static_cast<int>(lamp->homeY) + size->h / 4;
    const int w = size->w / 2, h = size->h / 2;
    if (x < 0 || x + w > 640) continue;
    EXPECT_GT(after.brightness(x, y, w, h), before.brightness(x, y, w, h) + 25) << name;
    ++compared;
  }
  EXPECT_GE(compared, 10);
}

// The frame is kept between updates and only its changed places are drawn again: every frame of a run
// must equal the same frame drawn whole.
TEST_F(DesktopApp, FramesDrawnPlaceByPlaceEqualFramesDrawnWhole) {
  auto shots = [&](const std::string& prefix) {
    std::string s = "until 30\npress autostart\ntick 20\n";
    for (int i = 0; i < 40; ++i) {
      s += "tick 4\nscreenshot " + (dir / (prefix + std::to_string(i) + ".png")).string() + "\n";
      if (i == 20) s += "press menu\n";
      if (i == 33) s += "window close\n";
    }
    return s + "quit\n";
  };
  ASSERT_EQ(runKwiba(common() + " --script " + script(shots("part")).string()).status, 0);
  fs::remove(dir / "kwiba.store");
  ASSERT_EQ(runKwiba(common() + " --script " + script(shots("whole")).string(), "KWIBA_WHOLE_FRAMES=1").status, 0);
  for (int i = 0; i < 40; ++i)
    EXPECT_TRUE(readFile(dir / ("part" + std::to_string(i) + ".png")) == readFile(dir / ("whole" + std::to_string(i) + ".png")))
        << "frame " << i << " differs from the same frame drawn whole";
}

// The start-up builds the face over its first ticks and draws the displays only at their first refresh:
// the first frame the app shows is the whole face with its displays drawn.
TEST_F(DesktopApp, TheFirstFrameShowsTheWholeFaceWithItsDisplaysDrawn) {
  const fs::path first = dir / "first.png";
  const Outcome r = firstFrame(common(), first);
  ASSERT_EQ(r.status, 0) << r.out;
  Image img(first);
  ASSERT_TRUE(img.ok());
  ASSERT_EQ(img.width(), 640);
  ASSERT_EQ(img.height(), 900);
  const std::array<int, 3> litRed{180, 0, 0}, red{255, 120, 255}, litGreen{0, 180, 0}, green{120, 255, 255};
  struct Place {
    const char* what;
    int x, y, w, h;
    std::array<int, 3> low, high;
  };
  const Place places[] = {
      {"the coin store's digits", 275, 0, 120, 50, litRed, red},
      {"the special games' digit", 170, 0, 100, 50, litRed, red},
      {"the credit's digits", 400, 0, 240, 50, litGreen, green},
      {"the logo's letters", 200, 80, 240, 60, {200, 150, 0}, {255, 255, 90}},
  };
  for (const Place& p : places) EXPECT_GT(img.countColour(p.x, p.y, p.w, p.h, p.low, p.high), 50) << p.what;
}

// The web edition's first frame is the loading window's first picture, as the tick that adds it shows
// it, so that its opening is seen: the window is there, and far from open.
TEST_F(DesktopApp, TheWebEditionsFirstFrameShowsTheLoadingWindowAsItBeginsToOpen) {
  const std::string web = "--window 640x900 --seed 8 --edition web --hostname host:99999";  // nothing is sent
  const fs::path first = dir / "first.png", before = dir / "before.png", added = dir / "added.png";
  const fs::path open = dir / "open.png";
  const Outcome r = firstFrame(web, first);
  ASSERT_EQ(r.status, 0) << r.out;
  // the window comes with the third tick and is open at the ninth, where it rests
  ASSERT_EQ(runKwiba(web + " --script " + script("tick 2\nscreenshot " + before.string() + "\ntick 1\nscreenshot " +
                                                 added.string() + "\ntick 6\nscreenshot " + open.string() + "\nquit\n")
                                              .string())
                .status,
            0);
  EXPECT_TRUE(readFile(first) == readFile(added)) << "the first frame is not that of the tick that adds the window";
  // how far the window's panel has darkened the face behind it, below its title and its text
  Image without(before), shown(first), opened(open);
  ASSERT_TRUE(without.ok() && shown.ok() && opened.ok());
  auto panel = [](const Image& img) { return img.brightness(130, 295, 400, 45); };
  const double openness = (panel(without) - panel(shown)) / (panel(without) - panel(opened));
  EXPECT_GT(openness, 0.05);
  EXPECT_LT(openness, 0.5);
}

// The peak of what the app sent to the audio device in about six seconds (SDL's disk driver records it);
// the sounds are rendered at start, which on a loaded machine takes a few seconds before the first plays.
int audioPeak(DesktopApp& t, const std::string& scriptText, const std::string& name) {
  const fs::path out = t.dir / (name + ".raw");
  const Outcome r = runKwiba(t.common() + " --script " + t.script(scriptText).string(),
                             "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + out.string() + " timeout 6");
  (void)r;
  const std::string data = readFile(out);
  int peak = 0;
  for (std::size_t i = 0; i + 1 < data.size(); i += 2) {
    const auto v = static_cast<std::int16_t>(static_cast<unsigned char>(data[i]) | (static_cast<unsigned char>(data[i + 1]) << 8));
    peak = std::max(peak, std::abs(static_cast<int>(v)));
  }
  return peak;
}

TEST_F(DesktopApp, SoundsReachTheAudioDeviceAtTheMasterVolume) {
  // one coin sound (a credit tap) after the volume clip has set the master volume, at vol 25 and 100
  const int quiet = audioPeak(*this, "until 30\nset vol 25\ntick 10\npress credit\n", "quiet");
  fs::remove(dir / "kwiba.store");
  const int loud = audioPeak(*this, "until 30\nset vol 100\ntick 10\npress credit\n", "loud");
  ASSERT_GT(quiet, 500);
  EXPECT_NEAR(static_cast<double>(loud) / quiet, 4.0, 0.25);  // master vol / 50: 0.5 against 2.0
  EXPECT_LT(loud, 32767);                                  // twice the normal volume, and no clipping
}

TEST_F(DesktopApp, WithoutAStoreOptionTheStateIsKeptInTheUsersDataDirectory) {
  const fs::path data = dir / "data";
  const Outcome r = runKwiba("--window 64x90 --script " + script("until 34\nquit\n").string(), "XDG_DATA_HOME=" + data.string());
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(readFile(data / "kwiba" / "kwiba.store").find("coins 5711"), std::string::npos);
}

// No sound card, or a device that will not open: the app says so in one line of its own, and the sound
// library's lines stay unsaid.
TEST_F(DesktopApp, AnAudioDeviceThatDoesNotOpenIsToldInOneLine) {
  const Outcome r = runKwiba(common() + " --script " + script("tick 3\nquit\n").string(),
                             "SDL_AUDIODRIVER=alsa AUDIODEV=kwiba-no-such-device");
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.out.starts_with("kwiba: no sound: ")) << r.out;
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
}

TEST_F(DesktopApp, HelpVersionAndBadArgumentsAnswerWithoutAWindow) {
  EXPECT_EQ(runKwiba("--version").out.substr(0, 6), "kwiba ");
  const Outcome help = runKwiba("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--script FILE"), std::string::npos);
  const Outcome bad = runKwiba("--window 12");
  EXPECT_NE(bad.status, 0);
  EXPECT_NE(bad.out.find("--window"), std::string::npos);
}

// --window takes 16 pixels and more a side; the window then opens at the least size it keeps, 160 wide
// (where the face is a quarter of the stage), with the whole face in its middle and bars above and below.
TEST_F(DesktopApp, AWindowAtTheSmallestWidthTheOptionTakesShowsTheWholeFace) {
  const Outcome refused = runKwiba("--window 15x900");
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.out, "kwiba: --window wants WIDTHxHEIGHT in pixels, 16 to 16384 each, not 15x900\n");
  const fs::path shot = dir / "narrow.png";
  const Outcome r = runKwiba("--window 16x900 --seed 8 --store " + (dir / "kwiba.store").string() + " --script " +
                             script("until 30\nscreenshot " + shot.string() + "\nquit\n").string());
  ASSERT_EQ(r.status, 0) << r.out;
  Image img(shot);
  ASSERT_TRUE(img.ok());
  EXPECT_EQ(img.width(), 160);
  EXPECT_EQ(img.height(), 900);
  // the face, 225 high, from 337 to 562
  EXPECT_EQ(img.brightness(0, 0, 160, 335), 0);
  EXPECT_GT(img.brightness(0, 340, 160, 220), 15);
  EXPECT_EQ(img.brightness(0, 565, 160, 335), 0);
}

TEST_F(DesktopApp, AScriptErrorNamesItsLineAndEndsWithStatusTwo) {
  const Outcome r = runKwiba(common() + " --script " + script("tick 3\nfly away\n").string());
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.out.find("line 2: "), std::string::npos) << r.out;
}

TEST_F(DesktopApp, TheStoreFileKeepsTheCreditAcrossRuns) {
  ASSERT_EQ(runKwiba(common() + " --script " + script("until 30\nset coins 7711\nuntil 33\nquit\n").string()).status, 0);
  const Outcome r = runKwiba(common() + " --script " + script("tick 3\nget coins\nquit\n").string());
  EXPECT_NE(r.out.find("coins=7711"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace kwiba
