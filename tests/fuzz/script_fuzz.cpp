// Fuzzes the script language: any bytes, line by line, run on a headless machine as kwiba-sim runs them.
// A script may ask for more ticks than a fuzz input can afford; past the budget the input simply ends.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string_view>
#include <utility>

#include "console/headless_script_host.hpp"
#include "console/script.hpp"

namespace {

constexpr int kTickBudget = 3000;
constexpr int kRestartBudget = 4;

struct OutOfBudget {};

// The script driver's machine with a bound on the ticks and restarts of one input.
class BudgetHost final : public kwiba::ScriptHost {
 public:
  using Sounds = decltype(std::declval<kwiba::ScriptHost&>().takeSounds());

  kwiba::Automat& automat() override { return inner_.automat(); }
  void tick() override {
    if (++ticks_ > kTickBudget) throw OutOfBudget{};
    inner_.tick();
  }
  void restart() override {
    if (++restarts_ > kRestartBudget) throw OutOfBudget{};
    inner_.restart();
  }
  void queueRandom(double value) override { inner_.queueRandom(value); }
  Sounds takeSounds() override { return inner_.takeSounds(); }
  bool quitRequested() const override { return inner_.quitRequested(); }

 private:
  kwiba::HeadlessScriptHost inner_;
  int ticks_ = 0;
  int restarts_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view script(reinterpret_cast<const char*>(data), size);
  BudgetHost host;
  std::ostringstream out, err;
  kwiba::ScriptRunner runner(host, out, err);
  try {
    std::size_t at = 0;
    for (int number = 1; at <= script.size(); ++number) {
      std::size_t end = script.find('\n', at);
      if (end == std::string_view::npos) end = script.size();
      if (runner.runLine(script.substr(at, end - at), number) != kwiba::ScriptRunner::Result::goOn) break;
      at = end + 1;
    }
  } catch (const OutOfBudget&) {
  }
  return 0;
}
