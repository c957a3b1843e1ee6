#pragma once
// The machine's script language: a console for tests and debugging whose output is stable line by line.

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/automat.hpp"
#include "platform/headless/headless.hpp"

namespace kwiba {

// What a script runs on: the headless machine of kwiba-sim, or the desktop app.
class ScriptHost {
 public:
  virtual ~ScriptHost() = default;
  virtual Automat& automat() = 0;
  // One tick with what follows it between ticks (clock, timers).
  virtual void tick() = 0;
  // Up to n ticks, ending after the first that leaves a fault.
  virtual void ticksUntilFault(long n);
  virtual void restart() = 0;
  virtual void queueRandom(double value) = 0;
  virtual headless::RecordedSounds takeSounds() = 0;
  // Saves the current frame; an error message when that is not possible.
  virtual std::optional<std::string> screenshot(const std::string& path);
  // The scripted server of the web edition: the answer to the oldest unanswered request; an error
  // message where the server is no scripted one.
  virtual std::optional<std::string> queueReply(HttpReply reply);
  // The URLs the machine asked its server for since the last take; nothing where they are not kept.
  virtual std::optional<std::vector<std::string>> takeRequests();
  // The machine asked to end the app (the settings window's quit): the script ends there.
  virtual bool quitRequested() const = 0;
};

// A picture by its path of names: a scene picture, then its children ("menu/button_menu").
PicId findPath(const Scene& scene, std::string_view path);

// The commands of the language, a line each with its arguments and what it does, for a --help.
std::string scriptCommandsHelp();

class ScriptRunner {
 public:
  ScriptRunner(ScriptHost& host, std::ostream& out, std::ostream& err) : host_(host), out_(out), err_(err) {}

  enum class Result { goOn, quit, error };
  // Runs every line until the end, `quit` or the machine's own quit: 0, or 2 after a script error.
  int run(std::istream& in);
  Result runLine(std::string_view line, int number);

 private:
  using Reply = std::optional<std::string>;  // an error message, or none
  struct Call;                               // a command's line, as its handler sees it
  struct Command;                            // a word of the language, its arguments and its handler
  static const Command kCommands[];
  friend std::string scriptCommandsHelp();

  Reply command(const std::vector<std::string>& words, std::string_view rest, bool& quit);
  void tick();

  // The commands, one function each.
  Reply rand(Call& c);
  Reply set(Call& c);
  Reply get(Call& c);
  Reply ticks(Call& c);
  Reply until(Call& c);
  Reply press(Call& c);
  Reply window(Call& c);
  Reply step(Call& c);
  Reply steps(Call& c);
  Reply lit(Call& c);
  Reply shown(Call& c);
  Reply display(Call& c);
  Reply sounds(Call& c);
  Reply restart(Call& c);
  Reply text(Call& c);
  Reply reply(Call& c);
  Reply requests(Call& c);
  Reply screenshot(Call& c);
  Reply quit(Call& c);

  ScriptHost& host_;
  std::ostream& out_;
  std::ostream& err_;
  bool tracing_ = false;
};

}  // namespace kwiba
