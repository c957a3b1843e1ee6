#pragma once
// A bare X server for a test: Xvfb on a display of its own, no window manager, its screen readable as
// the pixels the server shows (Xvfb keeps its framebuffer in a file, in the XWD format).

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace kwiba::testing {

class VirtualScreen {
 public:
  struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> rgb;  // 0xRRGGBB, row by row
    std::uint32_t at(int x, int y) const { return rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
  };

  // Starts Xvfb with one screen of the size on the first free display from :71 on; error() says why
  // there is none.
  VirtualScreen(int width, int height, std::filesystem::path dir) : dir_(std::move(dir)) {
    std::filesystem::create_directories(dir_);
    for (int n = 71; n < 80 && pid_ <= 0 && error_.empty(); ++n) {
      if (std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
      start(n, std::to_string(width) + "x" + std::to_string(height) + "x24");
    }
    if (pid_ <= 0 && error_.empty()) error_ = "no free display among :71 to :79";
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
  void start(int n, const std::string& screen) {
    const std::string display = displayName(n), fbdir = dir_.string();
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-fbdir",
               fbdir.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    if (pid < 0) {
      error_ = "cannot start Xvfb";
      return;
    }
    const std::filesystem::path socket = "/tmp/.X11-unix/X" + std::to_string(n);
    for (int i = 0; i < 500; ++i) {
      int status = 0;
      if (::waitpid(pid, &status, WNOHANG) == pid) {  // it ended: no Xvfb, or the display was taken after all
        if (WIFEXITED(status) && WEXITSTATUS(status) == 127) error_ = "Xvfb is not installed (tools/setup.sh installs it)";
        return;
      }
      if (std::filesystem::exists(socket) && std::filesystem::exists(dir_ / "Xvfb_screen0")) {
        pid_ = pid;
        number_ = n;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    error_ = "Xvfb did not come up on " + display;
  }

  std::filesystem::path dir_;
  pid_t pid_ = -1;
  int number_ = -1;
  std::string error_;
};

}  // namespace kwiba::testing
