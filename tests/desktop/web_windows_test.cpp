// The web edition's loading and failure windows as the app shows them: screenshots of the app run
// headless against a scripted server, at the window's place over the face (100, 150; 460 x 210, its
// title in the top 60, its text field 400 x 110 at 30, 70 within it).

#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/desktop_app.hpp"
#include "console/script.hpp"
#include "headless_app.hpp"
#include "platform/headless/scripted_http.hpp"

namespace kwiba {
namespace {

namespace fs = std::filesystem;

struct Rgb {
  int r, g, b;
};

struct Screenshot {
  explicit Screenshot(const fs::path& p) : surface(cairo_image_surface_create_from_png(p.c_str())) {}
  ~Screenshot() { cairo_surface_destroy(surface); }
  bool ok() const { return cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS; }
  Rgb at(int x, int y) const {
    const unsigned char* p = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface) + x * 4;
    return {p[2], p[1], p[0]};
  }
  // The pixels of a rectangle that pass a test.
  template <typename Test>
  int count(int x, int y, int w, int h, Test test) const {
    int n = 0;
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) n += test(at(i, j));
    return n;
  }
  // The runs of rows of a rectangle that hold a pixel passing the test: the lines of a text.
  template <typename Test>
  int lines(int x, int y, int w, int h, Test test) const {
    int runs = 0;
    bool inRun = false;
    for (int j = y; j < y + h; ++j) {
      const bool marked = count(x, j, w, 1, test) > 0;
      runs += marked && !inRun;
      inRun = marked;
    }
    return runs;
  }
  cairo_surface_t* surface;
};

// The title's letters: the loading window's golden yellow, the failure window's red; the text's
// near-white letters.
bool yellow(Rgb c) { return c.r > 200 && c.g > 150 && c.b < 90; }
bool red(Rgb c) { return c.r > 200 && c.g < 130 && c.b < 130; }
bool letter(Rgb c) { return c.r > 170 && c.g > 170 && c.b > 190; }
// The window's dark violet background.
bool panelBackground(Rgb c) { return c.b > c.r + 5 && c.r < 60 && c.b < 90; }

constexpr int kTitleX = 130, kTitleY = 160, kTitleW = 400, kTitleH = 44;
constexpr int kTextX = 130, kTextY = 220, kTextW = 400, kTextH = 110;
constexpr int kStripX = 110, kStripY = 335, kStripW = 440, kStripH = 20;  // plain background below the text

class WebWindows : public HeadlessAppTest {
 protected:
  // The app of the web edition against the scripted server, after the script lines; a screenshot.
  fs::path shot(const std::string& hostname, const std::vector<std::string>& lines, const std::string& name,
                const std::vector<HttpReply>& replies = {}) {
    sdl::Options options;
    options.windowWidth = 640;
    options.windowHeight = 900;
    options.seed = 8;
    options.launch = {"K-4711", hostname, 0};
    headless::ScriptedHttp server;
    options.server = &server;
    sdl::DesktopApp app(options);
    EXPECT_TRUE(app.ok());
    std::ostringstream out, err;
    ScriptRunner runner(app, out, err);
    for (const HttpReply& r : replies) server.queueReply(r);
    for (std::size_t i = 0; i < lines.size(); ++i)
      EXPECT_EQ(runner.runLine(lines[i], static_cast<int>(i) + 1), ScriptRunner::Result::goOn) << lines[i] << err.str();
    const fs::path png = dir / (name + ".png");
    EXPECT_EQ(app.screenshot(png.string()), std::nullopt);
    return png;
  }
};

TEST_F(WebWindows, TheScreenshotsShowEachWindowWithItsTitleAndItsLines) {
  struct Case {
    const char* name;
    const char* hostname;
    std::vector<std::string> lines;
    std::vector<HttpReply> replies;
    bool (*titleColour)(Rgb);  // nullptr: no window at all
    int textLines;             // in the text field
  };
  const Case cases[] = {
      // "Spieldaten = ." over "Kunden ID = K-4711" while the server has not answered
      {"loading", "example.test", {"until web_load_status", "tick 3"}, {}, yellow, 2},
      {"the server unreachable", "example.test", {"tick 20"},
       {{false, 0, "", "connection refused"}}, yellow, 1},
      // the failure's text of 90 letters wrapped at the field's 40
      {"failed: no server to ask", "not a host name", {"tick 20"}, {}, red, 3},
      {"loaded: the window has faded away", "example.test", {"until round_top", "tick 20"},
       {{true, 200, "daten=1500;;;;12;0;50;100;800;0;2;1;0;0;0;;ok", ""}}, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screenshot img(shot(c.hostname, c.lines, c.name, c.replies));
    ASSERT_TRUE(img.ok());
    const int panel = img.count(kStripX, kStripY, kStripW, kStripH, panelBackground);
    if (c.titleColour) {
      bool (*other)(Rgb) = c.titleColour == yellow ? red : yellow;
      EXPECT_GT(img.count(kTitleX, kTitleY, kTitleW, kTitleH, c.titleColour), 200);
      EXPECT_EQ(img.count(kTitleX, kTitleY, kTitleW, kTitleH, other), 0);
      EXPECT_GT(panel, kStripW * kStripH * 85 / 100);
      EXPECT_EQ(img.lines(kTextX, kTextY, kTextW, kTextH, letter), c.textLines);
    } else {
      EXPECT_LT(panel, kStripW * kStripH * 60 / 100);  // the face, whose darkest parts are alike
    }
  }
}

}  // namespace
}  // namespace kwiba
