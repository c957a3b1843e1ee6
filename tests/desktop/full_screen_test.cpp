// Full screen on a bare X server, as in a cabinet: no window manager to ask, so the app lays its window
// over the screen itself. What the screen shows is read from the server; a key reaches the app as a
// player's key would (xdotool through the XTEST extension).

#include <cairo.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "../command_output.hpp"
#include "store_dir.hpp"
#include "virtual_screen.hpp"

namespace kwiba {
namespace {

namespace fs = std::filesystem;
using testing::VirtualScreen;

constexpr int kScreenW = 800, kScreenH = 1000;
constexpr int kWindowW = 320, kWindowH = 450;

// Waits for the condition, which says whether it holds, a minute at most: the sanitized build on a busy
// machine takes many seconds to its first frame.
template <typename Condition>
bool waitFor(Condition holds) {
  for (int i = 0; i < 3000; ++i) {
    if (holds()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return holds();
}

std::optional<VirtualScreen::Picture> readPng(const fs::path& path) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  std::optional<VirtualScreen::Picture> p;
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    p.emplace();
    p->width = cairo_image_surface_get_width(s);
    p->height = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* d = cairo_image_surface_get_data(s);
    for (int y = 0; y < p->height; ++y)
      for (int x = 0; x < p->width; ++x) p->rgb.push_back(reinterpret_cast<const std::uint32_t*>(d + y * stride)[x] & 0xFFFFFF);
  }
  cairo_surface_destroy(s);
  return p;
}

// The mean difference of the colour channels (0..255) between two pictures of one size, over a rectangle.
double difference(const VirtualScreen::Picture& a, const VirtualScreen::Picture& b, int x0, int y0, int w, int h) {
  double sum = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x)
      for (int shift : {0, 8, 16}) sum += std::abs(static_cast<int>((a.at(x, y) >> shift) & 0xFF) - static_cast<int>((b.at(x, y) >> shift) & 0xFF));
  return sum / (3.0 * w * h);
}

// How the screen compares with the app's own frame: the four edges of the screen, a line each, and the
// share of the blocks of a 10 x 10 grid that look alike (the logo's lights and the start button blink).
struct Likeness {
  double top = 255, bottom = 255, left = 255, right = 255;
  double blocksAlike = 0;
};

Likeness compare(const VirtualScreen::Picture& screen, const VirtualScreen::Picture& frame) {
  Likeness l;
  if (screen.width != frame.width || screen.height != frame.height) return l;
  const int w = screen.width, h = screen.height;
  l.top = difference(screen, frame, 0, 0, w, 1);
  l.bottom = difference(screen, frame, 0, h - 1, w, 1);
  l.left = difference(screen, frame, 0, 0, 1, h);
  l.right = difference(screen, frame, w - 1, 0, 1, h);
  int alike = 0;
  for (int by = 0; by < 10; ++by)
    for (int bx = 0; bx < 10; ++bx) alike += difference(screen, frame, bx * w / 10, by * h / 10, w / 10, h / 10) < 6;
  l.blocksAlike = alike / 100.0;
  return l;
}

// The kwiba window's place and size, by xdotool's names X, Y, WIDTH, HEIGHT.
std::map<std::string, int> windowGeometry(const std::string& display) {
  const auto r = testing::runCommand("DISPLAY=" + display + " xdotool search --name '^kwiba$' getwindowgeometry --shell 2>&1");
  std::map<std::string, int> g;
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);)
    if (auto eq = line.find('='); eq != std::string::npos) g[line.substr(0, eq)] = std::atoi(line.c_str() + eq + 1);
  return g;
}

class FullScreenOnABareXServer : public StoreDirTest {};

// Full screen turned on once, and twice (the machine's switch set back by hand between): the second time
// finds the window on the screen already and must keep the place and size it had before the first.
TEST_F(FullScreenOnABareXServer, TheFaceFillsTheScreenAndEscapeBringsTheWindowBack) {
  ASSERT_EQ(testing::runCommand("command -v xdotool").status, 0) << "xdotool is not installed (tools/setup.sh installs it)";
  const std::pair<const char*, std::string> cases[] = {
      {"once", "window fullscreen\n"},
      {"twice", "window fullscreen\nset vollbild 0\nwindow fullscreen\n"},
  };
  for (const auto& [name, turnedOn] : cases) {
    SCOPED_TRACE(name);
    const fs::path run = dir / name, frame = run / "frame.png", log = run / "log";
    VirtualScreen screen(kScreenW, kScreenH, run / "screen");
    ASSERT_EQ(screen.error(), "");
    // full screen from the settings window, the window closed, the frame of the face saved; then play
    // goes on interactively
    writeFile(run / "full.kwiba", "until 30\npress menu\ntick 12\n" + turnedOn + "window close\ntick 20\nscreenshot " +
                                      frame.string() + "\n");
    const auto started = testing::runCommand(
        "DISPLAY=" + screen.display() + " SDL_AUDIODRIVER=dummy " + KWIBA_APP_PATH + " --window " +
        std::to_string(kWindowW) + "x" + std::to_string(kWindowH) + " --seed 8 --store " +
        (run / "kwiba.store").string() + " --script " + (run / "full.kwiba").string() + " > " + log.string() +
        " 2>&1 & echo $!");
    const pid_t app = std::atoi(started.out.c_str());
    ASSERT_GT(app, 0);
    struct End {
      pid_t pid;
      ~End() {
        ::kill(pid, SIGTERM);
        while (fs::exists("/proc/" + std::to_string(pid))) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    } end{app};

    std::optional<VirtualScreen::Picture> drawn;
    ASSERT_TRUE(waitFor([&] { return (drawn = readPng(frame)).has_value(); })) << readFile(log);
    ASSERT_EQ(drawn->width, kScreenW);
    ASSERT_EQ(drawn->height, kScreenH);
    Likeness l;
    waitFor([&] {
      const auto shown = screen.capture();
      if (shown) l = compare(*shown, *drawn);
      return l.top < 2 && l.bottom < 2 && l.left < 2 && l.right < 2 && l.blocksAlike >= 0.9;
    });
    // the whole face at the screen's size: every edge of the screen shows the face's edge, nothing cut
    EXPECT_LT(l.top, 2);
    EXPECT_LT(l.bottom, 2);
    EXPECT_LT(l.left, 2);
    EXPECT_LT(l.right, 2);
    EXPECT_GE(l.blocksAlike, 0.9);
    auto full = windowGeometry(screen.display());
    EXPECT_EQ(full["X"], 0);
    EXPECT_EQ(full["Y"], 0);
    EXPECT_EQ(full["WIDTH"], kScreenW);
    EXPECT_EQ(full["HEIGHT"], kScreenH);

    ASSERT_EQ(testing::runCommand("DISPLAY=" + screen.display() + " xdotool key Escape").status, 0);
    // back at the size and the place it had: centred on the screen; the size and the place may arrive in
    // two steps of the X server, so the wait is for both
    const std::map<std::string, int> windowed = {
        {"WIDTH", kWindowW}, {"HEIGHT", kWindowH}, {"X", (kScreenW - kWindowW) / 2}, {"Y", (kScreenH - kWindowH) / 2}};
    std::map<std::string, int> back;
    waitFor([&] {
      back = windowGeometry(screen.display());
      for (const auto& [name, value] : windowed)
        if (back[name] != value) return false;
      return true;
    });
    EXPECT_EQ(back["WIDTH"], kWindowW);
    EXPECT_EQ(back["HEIGHT"], kWindowH);
    EXPECT_EQ(back["X"], (kScreenW - kWindowW) / 2);
    EXPECT_EQ(back["Y"], (kScreenH - kWindowH) / 2);
    EXPECT_EQ(readFile(log), "");
  }
}

}  // namespace
}  // namespace kwiba
