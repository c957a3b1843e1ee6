#pragma once
// The programs' command lines: one table of options a program builds from the launch options it shares
// with the others and its own, from which its arguments are parsed and its usage is written.

#include <charconv>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/services.hpp"

namespace kwiba::launch {

// The whole of `text` as a number.
template <typename T>
bool parseWhole(std::string_view text, T& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// What taking an option says: the message why its value will not do, or nothing.
using Taken = std::optional<std::string>;

struct Option {
  std::string_view name;   // "--seed"; empty for the program's operand, a word that is no option
  std::string_view value;  // what follows it in the usage ("N"); empty for a switch
  std::string help;        // its line of the usage
  std::function<Taken(std::string_view value)> take;
  // Set instead of `take` for an option that does its work at once and ends the program with a status.
  std::function<int(std::string_view value)> end = {};
};

// The takers of the common kinds: a text kept as it is, a switch that turns on.
std::function<Taken(std::string_view)> takeText(std::optional<std::string>& into);
std::function<Taken(std::string_view)> takeSwitch(bool& on);

class CommandLine {
 public:
  // `about`: the lines under the synopsis; `moreHelp`: what --help prints after the usage.
  CommandLine(std::string_view program, std::string_view version, std::string_view about, std::vector<Option> options,
              std::string moreHelp = {});

  // Takes the arguments in their order: nothing when the program goes on, else the status it ends with,
  // after --help, --version, an option that ends it, or a message on standard error.
  std::optional<int> parse(int argc, char** argv) const;
  std::string usage() const;
  // The message on standard error as the program's own; 2, the status of a launch refused.
  int refuse(std::string_view message) const;

 private:
  std::string_view program_, version_, about_;
  std::vector<Option> options_;
  std::string moreHelp_;
};

// What the launch of a machine is given, in kwiba and kwiba-sim alike.
struct Launch {
  std::optional<std::uint64_t> seed;
  std::optional<std::string> storePath;
  std::optional<std::string> edition;  // the word of --edition; none: the build's own edition
  LaunchParameters parameters;         // --hostname and --kundenid; the io follows from check()
  bool web() const { return parameters.io <= 1; }
};

// What a program says of its own in the usage of the launch options: what it does without --seed and
// without --store, and a note to --edition.
struct LaunchNotes {
  std::string_view seed, store, edition = {};
};

// --seed, --store, --edition, --hostname and --kundenid, taken into `launch`.
std::vector<Option> launchOptions(Launch& launch, const LaunchNotes& notes);
Option seedOption(std::optional<std::uint64_t>& seed, std::string_view note);

// Whether the options of a launch go together: the message why not, or nothing, with the edition's io
// from --edition and --hostname written into the launch's parameters.
Taken check(Launch& launch);

inline constexpr std::string_view kNoHttpClient = "this build has no HTTP client for the web edition";

}  // namespace kwiba::launch
