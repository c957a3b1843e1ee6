#pragma once
// A bare X server for a test: Xvfb on a display of its own, which it chooses itself, no window manager,
// its screen readable as the pixels the server shows (Xvfb keeps its framebuffer in a file, in the XWD
// format, in the test's own folder).

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace kwiba::testing {

class VirtualScreen {
 public:
  struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> rgb;  // 0xRRGGBB, row by row
    std::uint32_t at(int x, int y) const { return rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
  };

  // Starts Xvfb with one screen of the size on a display that the server chooses itself among the free
  // ones, its framebuffer in the folder; error() says why there is none.
  VirtualScreen(int width, int height, std::filesystem::path dir) : dir_(std::move(dir)) {
    std::filesystem::create_directories(dir_);
    start(std::to_string(width) + "x" + std::to_string(height) + "x24");
  }
  ~VirtualScreen() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  VirtualScreen(const VirtualScreen&) = delete;
  VirtualScreen& operator=(const VirtualScreen&) = delete;

  const std::string& error() const { return error_; }
  std::string display() const { return displayName(number_); }

  // What the screen shows now: the root window with every window on it.
  std::optional<Picture> capture() const {
    std::ifstream in(dir_ / "Xvfb_screen0", std::ios::binary);
    std::vector<unsigned char> header(100);
    if (!in.read(reinterpret_cast<char*>(header.data()), 100)) return std::nullopt;
    auto field = [&](int i) {
      const unsigned char* p = header.data() + 4 * i;
      return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
             static_cast<std::uint32_t>(p[2]) << 8 | p[3];
    };
    // header size, width, height, byte order, bits per pixel, bytes per line, the colours that follow
    const std::uint32_t headerSize = field(0), width = field(4), height = field(5), lsbFirst = field(7) == 0;
    const std::uint32_t bitsPerPixel = field(11), bytesPerLine = field(12), colours = field(19);
    if (bitsPerPixel != 32 || !lsbFirst) return std::nullopt;  // the layout of Xvfb at depth 24
    in.seekg(headerSize + colours * 12);
    std::vector<unsigned char> rows(static_cast<std::size_t>(bytesPerLine) * height);
    if (!in.read(reinterpret_cast<char*>(rows.data()), static_cast<std::streamsize>(rows.size()))) return std::nullopt;
    Picture p{static_cast<int>(width), static_cast<int>(height), {}};
    p.rgb.reserve(static_cast<std::size_t>(width) * height);
    for (std::uint32_t y = 0; y < height; ++y)
      for (std::uint32_t x = 0; x < width; ++x) {
        const unsigned char* px = rows.data() + y * bytesPerLine + x * 4;
        p.rgb.push_back(static_cast<std::uint32_t>(px[2]) << 16 | static_cast<std::uint32_t>(px[1]) << 8 | px[0]);
      }
    return p;
  }

 private:
  static std::string displayName(int n) {
    std::string name = ":";
    name += std::to_string(n);
    return name;
  }
  // Xvfb writes the number of the display it took to -displayfd once it accepts clients, so that any
  // number of servers can start at once without a race for a display.
  void start(const std::string& screen) {
    int ready[2];
    if (::pipe(ready) != 0) {
      error_ = "cannot make a pipe for Xvfb";
      return;
    }
    const std::string fd = std::to_string(ready[1]), fbdir = dir_.string(), log = (dir_ / "Xvfb.log").string();
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(ready[0]);
      if (const int said = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644); said >= 0) ::dup2(said, 2);
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-fbdir",
               fbdir.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(ready[1]);
    if (pid < 0) {
      ::close(ready[0]);
      error_ = "cannot start Xvfb";
      return;
    }
    std::string number;
    pollfd wait{ready[0], POLLIN, 0};
    for (char c; number.empty() || number.back() != '\n';) {
      // a minute at most: the sanitized build on a busy machine starts slowly
      if (::poll(&wait, 1, 60000) != 1 || ::read(ready[0], &c, 1) != 1) break;
      number += c;
    }
    ::close(ready[0]);
    if (number.empty() || number.back() != '\n' || !std::filesystem::exists(dir_ / "Xvfb_screen0")) {
      ::kill(pid, SIGTERM);
      int status = 0;
      ::waitpid(pid, &status, 0);
      std::ifstream said(log);
      const std::string why((std::istreambuf_iterator<char>(said)), std::istreambuf_iterator<char>());
      error_ = WIFEXITED(status) && WEXITSTATUS(status) == 127 ? "Xvfb is not installed (tools/setup.sh installs it)"
                                                             : "Xvfb did not come up: " + why;
      return;
    }
    pid_ = pid;
    number_ = std::stoi(number);
  }

  std::filesystem::path dir_;
  pid_t pid_ = -1;
  int number_ = -1;
  std::string error_;
};

}  // namespace kwiba::testing
