/*
 * Reads a program's command line against a table of options and builds the usage text from the
 * same table, so that the two agree. Each argument is looked up by name, and its entry's handler
 * checks the value and writes it into a variable of the caller, which must outlive the parse. A
 * parse that returns nothing means that the program goes on; a number is the exit status to end
 * with. check() comes after the parse, since it judges options together that may be given in
 * either order, and it sets the launch's `io`.
 */
#include "app/launch_options.hpp"

#include <algorithm>
#include <iostream>

#include "core/web_address.hpp"

namespace kwiba::launch {
namespace {

constexpr std::size_t kWidth = 100;      // the usage's lines at most
constexpr std::size_t kHelpColumn = 18;  // where an option's help begins, unless its name reaches it

// `line`, then the pieces one space apart, in lines of at most kWidth; a continued line begins with
// `indent` spaces. A piece longer than a line stands alone on its line.
std::string wrapped(std::string line, const std::vector<std::string>& pieces, std::size_t indent) {
  std::string text;
  bool fresh = true;  // nothing after the line's head yet
  for (const std::string& piece : pieces) {
    // The 1 is the space before the piece. A line of 95 characters still takes a piece of 4, which
    // makes exactly 100, while a piece of 5 starts a new line. The first piece after a head is not
    // tested, so an overlong one cannot leave an empty line before it.
    if (!fresh && line.size() + 1 + piece.size() > kWidth) {
      text += line + '\n';
      line.assign(indent, ' ');
      fresh = true;
    }
    line += (fresh ? "" : " ") + piece;
    fresh = false;
  }
  // The last line is added here, so a head without pieces still gives one line.
  return text + line + '\n';
}

std::vector<std::string> words(std::string_view text) {
  std::vector<std::string> out;
  for (std::size_t at = 0; at < text.size();) {
    // After the last word find() gives npos, which min() turns into the text's end; `at` then
    // passes the end and the loop stops. Runs of spaces give no empty words.
    const std::size_t space = std::min(text.find(' ', at), text.size());
    if (space > at) out.emplace_back(text.substr(at, space - at));
    at = space + 1;
  }
  return out;
}

// "--seed N", or the operand's name.
std::string form(const Option& o) {
  if (o.name.empty() || o.value.empty()) return std::string(o.name.empty() ? o.value : o.name);
  return std::string(o.name) + ' ' + std::string(o.value);
}

}  // namespace

// The value is copied into the caller's variable. An option given twice keeps the later value.
std::function<Taken(std::string_view)> takeText(std::optional<std::string>& into) {
  return [&into](std::string_view value) -> Taken {
    into = std::string(value);
    return std::nullopt;
  };
}

std::function<Taken(std::string_view)> takeSwitch(bool& on) {
  return [&on](std::string_view) -> Taken {
    on = true;
    return std::nullopt;
  };
}

CommandLine::CommandLine(std::string_view program, std::string_view version, std::string_view about,
                         std::vector<Option> options, std::string moreHelp)
    : program_(program),
      version_(version),
      about_(about),
      options_(std::move(options)),
      moreHelp_(std::move(moreHelp)) {}

// Handlers run as their arguments are met, so those before a wrong one have already written their
// values. For the same reason --help counts only if nothing before it was refused: an unknown
// option followed by --help gives 2.
std::optional<int> CommandLine::parse(int argc, char** argv) const {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << usage() << moreHelp_;
      return 0;
    }
    if (!version_.empty() && arg == "--version") {
      std::cout << program_ << ' ' << version_ << '\n';
      return 0;
    }
    const bool named = arg.starts_with('-');
    // An operand's entry has an empty name, so a plain argument is looked up under the empty name.
    // A table without such an entry refuses every plain argument.
    const auto o = std::ranges::find(options_, named ? arg : std::string_view(), &Option::name);
    if (o == options_.end()) {
      std::cerr << program_ << ": unknown " << (named ? "option " : "argument ") << arg << '\n' << usage();
      return 2;
    }
    std::string_view value = named ? std::string_view() : arg;
    // The next argument is taken as the value whatever it looks like: in `--seed --help` the seed
    // handler gets `--help` and refuses it. The name must match as a whole, so `--seed=5` is an
    // unknown option.
    if (named && !o->value.empty()) {
      if (i + 1 >= argc) {
        std::cerr << program_ << ": " << arg << " wants a value\n" << usage();
        return 2;
      }
      value = argv[++i];
    }
    // An option with `end` does its work here and its result becomes the exit status; the
    // arguments after it are not read.
    if (o->end) return o->end(value);
    if (const Taken error = o->take(value)) {
      // a wrong value is told alone; an operand too many, with the usage
      std::cerr << program_ << ": " << *error << '\n' << (named ? "" : usage());
      return 2;
    }
  }
  return std::nullopt;
}

std::string CommandLine::usage() const {
  std::vector<std::string> synopsis;
  for (const Option& o : options_)
    if (!o.end) synopsis.push_back('[' + form(o) + ']');
  const std::string head = "usage: " + std::string(program_) + ' ';
  std::string text = wrapped(head, synopsis, head.size());
  // an option that ends the program is a use of its own
  for (const Option& o : options_)
    if (o.end) text += "       " + std::string(program_) + ' ' + form(o) + '\n';
  if (!about_.empty()) text += wrapped("", words(about_), 0);
  for (const Option& o : options_) {
    if (o.name.empty()) continue;
    std::string line = "  " + form(o) + "  ";
    // Pads short forms to the help column and never cuts long ones. `--seed N` with its spaces
    // takes 12 characters and is filled up to 18; `--hostname HOST[:PORT]` takes 26, so its help
    // starts there and only its continued lines begin at 18.
    line.resize(std::max(line.size(), kHelpColumn), ' ');
    text += wrapped(line, words(o.help), kHelpColumn);
  }
  return text + (version_.empty() ? "  --help\n" : "  --help, --version\n");
}

// Returns the status for a wrong command line, so that a caller can print the message and leave in
// one statement.
int CommandLine::refuse(std::string_view message) const {
  std::cerr << program_ << ": " << message << '\n';
  return 2;
}

Option seedOption(std::optional<std::uint64_t>& seed, std::string_view note) {
  return {"--seed", "N", "the random source's seed " + std::string(note), [&seed](std::string_view value) -> Taken {
            // Parsed into a local first, so that a refused value leaves the caller's seed unset.
            std::uint64_t n = 0;
            if (!parseWhole(value, n)) return "--seed wants a whole number, not " + std::string(value);
            seed = n;
            return std::nullopt;
          }};
}

std::vector<Option> launchOptions(Launch& launch, const LaunchNotes& notes) {
  std::string edition =
      "local keeps the state in the store; web loads it from a server and saves it there every 5 seconds";
  if (!notes.edition.empty()) edition += ' ' + std::string(notes.edition);
  return {
      seedOption(launch.seed, notes.seed),
      {"--store", "PATH", "keeps the machine's state in PATH " + std::string(notes.store), takeText(launch.storePath)},
      {"--edition", "local|web", edition, takeText(launch.edition)},
      {"--hostname", "HOST[:PORT]", "the web edition's server (default: the build's fixed server)",
       takeText(launch.parameters.hostname)},
      {"--kundenid", "ID", "the customer number the server keeps the state under (default: the build's)",
       takeText(launch.parameters.kundenid)},
  };
}

Taken check(Launch& launch) {
  // launchIo is told only whether a host name was given, not which one. An empty result means that
  // the edition is refused.
  const std::optional<int> io = web::launchIo(launch.edition, launch.parameters.hostname.has_value());
  if (!io) return "--edition wants local or web, not " + *launch.edition;
  launch.parameters.io = *io;
  if (launch.web() && launch.storePath)
    return std::string("the web edition keeps its state on its server; --store is for the local edition");
  return std::nullopt;
}

}  // namespace kwiba::launch
