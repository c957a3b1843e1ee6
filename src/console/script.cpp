/*
 * Runs the script that steers a machine: reads it line by line, splits each line into words, finds
 * the first word in a table of commands and calls the member function that belongs to it. Commands
 * reach the machine through the script host, so the same script drives whichever host stands
 * behind it. A command reports failure by returning a text and success by returning nothing; the
 * first failure ends the run. What a command prints goes to the output stream, errors go to the
 * error stream with their line number. Two things outlast a line: the host's machine and the flag
 * that turns on the trace of entered steps.
 */
#include "console/script.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <istream>
#include <ostream>
#include <span>

#include "assets/placements.hpp"
#include "assets/sounds.hpp"
#include "base_game/display_taps.hpp"
#include "base_game/panel.hpp"
#include "editions/saved_fields.hpp"
#include "engine/fields.hpp"
#include "face/digit_displays.hpp"

namespace kwiba {
namespace {

// The whole text has to be a decimal number: "12x", an empty text, a negative number or one too
// large for a long gives nothing. Zero is accepted, so callers must cope with a count of 0.
std::optional<long> parseCount(std::string_view s) {
  long v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || v < 0) return std::nullopt;
  return v;
}

constexpr std::size_t kAny = static_cast<std::size_t>(-1);  // no bound on the count of arguments
constexpr std::string_view kNoArguments = "takes no arguments";

// A clickable control of the settings window. `window` clicks `picture`; `handler` serves only the
// message for a click that reached nothing.
struct Control {
  std::string_view word;
  std::string_view picture;  // a child of the settings window
  std::string_view handler;
};

constexpr Control kControls[] = {
    {"close", "tkv_close", "tkvClick_close"},
    {"reset", "m_reset", "tkvClick_reset"},
    {"fullscreen", "m_vollbild", "tkvClick_vollbild"},
    {"quit", "m_exit", "tkvClick_exit"},
};

// What `press` reaches: the panel's buttons, then the displays' taps.
constexpr std::array kClickTargets = {std::span<const ClickTarget>(kPanelButtons),
                                      std::span<const ClickTarget>(kDisplayTaps)};

// One list for both the help of `press` and its message for an unknown button, so a target added
// to either table shows up in both.
std::string buttonWords() {
  std::string words;
  for (auto targets : kClickTargets)
    for (const ClickTarget& b : targets) words += (words.empty() ? "" : ", ") + std::string(b.word);
  return words;
}

std::string controlWords() {
  std::string words;
  // Each word can carry its comma because the two sliders follow. They are not in the table since
  // they take a value and are dragged, not clicked.
  for (const Control& w : kControls) words += std::string(w.word) + ", ";
  return words + "volume X, payout X";
}

constexpr std::string_view kDisplayNames = "coins, muenzspeicher, sonderspiele";

// The text with the words of `listed` where its % stands.
std::string filled(std::string_view text, std::string (*listed)()) {
  std::string out(text);
  // Only the first % is replaced, and without a `listed` function the text stays as it is. "wants
  // one of %" becomes "wants one of coins, muenzspeicher, sonderspiele".
  if (const auto at = out.find('%'); listed && at != std::string::npos) out.replace(at, 1, listed());
  return out;
}

// A picture by its name, a child too; or by its path of names.
PicId findNamed(const Scene& scene, std::string_view name) {
  if (name.find('/') != std::string_view::npos) return findPath(scene, name);
  // The slots are searched in ascending order, so of several pictures with the same name the one
  // in the lowest slot is found. Slots that hold no valid picture and pictures without a name are
  // passed over.
  for (std::size_t i = 0; i < scene.pictureSlots(); ++i) {
    const auto pic = static_cast<PicId>(i);
    if (scene.valid(pic) && scene.picture(pic).name != kNoSymbol && symbolName(scene.picture(pic).name) == name)
      return pic;
  }
  return kNoPicture;
}

// Whether a step with an action is installed under the phase NAME.
bool phaseInstalled(const Program& program, std::string_view phase) {
  // A phase counts only through a step that has an action; a name that merely labels an empty step
  // is not accepted as a goal of `until`.
  for (int step = 1; step <= kLastStep; ++step)
    if (program.action(step) && program.phase(step) == phase) return true;
  return false;
}

// A negative sound number stands for a stop and must be caught before it is used as an index into
// the names. Only a count of exactly 3 is marked, as " x3".
std::string soundEventText(const portable::SoundEvent& e) {
  if (e.sound < 0) return "stop";
  std::string name(assets::kSoundNames[static_cast<std::size_t>(e.sound)]);
  return e.times == 3 ? name + " x3" : name;
}

}  // namespace

// The first name is looked up in the scene, each further one among the children of the picture
// found before. For "a/b" that is find("a"), then child(a, "b"). A name that is not found ends the
// walk with kNoPicture; a path without a slash is a plain lookup.
PicId findPath(const Scene& scene, std::string_view path) {
  std::size_t slash = path.find('/');
  PicId pic = scene.find(path.substr(0, slash));
  while (slash != std::string_view::npos && pic != kNoPicture) {
    path = path.substr(slash + 1);
    slash = path.find('/');
    pic = scene.child(pic, path.substr(0, slash));
  }
  return pic;
}

// A row of the command table: what the help prints, how many arguments are allowed and which
// member function runs. A new command needs its row and its function, and parsing, count check and
// help follow from the row.
struct ScriptRunner::Command {
  struct Form {
    std::string_view arguments, effect;
  };
  std::string_view word;
  Form help;                // for the help; % in the effect stands for the words of `listed`
  std::size_t least, most;  // its count of arguments
  std::string_view wants;   // what it says it wants when the count is not met; % as in the effect
  Reply (ScriptRunner::*run)(Call&);
  std::string (*listed)() = nullptr;
  Form otherHelp = {};  // a second form of the command
};

// What a command function gets for one line. It refers to the words and the text that runLine
// holds, so it must not be kept beyond the call.
struct ScriptRunner::Call {
  const Command& command;
  const std::vector<std::string>& w;  // the command's word, then its arguments
  std::string_view rest;              // the line from the first argument on
  bool quit = false;
  // There is at least the command's word, since runLine drops lines without words; with an empty
  // `w` this would wrap round to a huge count.
  std::size_t args() const { return w.size() - 1; }
  std::string misuse() const { return std::string(command.word) + ' ' + filled(command.wants, command.listed); }
};

// The rows stand in the order in which the help lists them. The least count is what lets the
// functions read w[1] unchecked, so lowering it needs a check in the function. `set` and `reply`
// have no upper bound because a text with blanks in it is split into several words.
const ScriptRunner::Command ScriptRunner::kCommands[] = {
    {"rand", {"V ...", "values in [0, 1) that the random source returns next"}, 1, kAny, "wants at least one value",
     &ScriptRunner::rand},
    {"set", {"FIELD VALUE", "sets a field as it stands (money with its bias of 4711, texts in double quotes)"}, 2, kAny,
     "wants a field and a value", &ScriptRunner::set},
    {"get", {"FIELD ...", "prints FIELD=VALUE for each field"}, 1, kAny, "wants at least one field",
     &ScriptRunner::get},
    {"tick", {"[N]", "runs N ticks (default 1)"}, 0, 1, "wants at most one count", &ScriptRunner::ticks},
    {"until", {"STEP [MAX]", "runs until a tick enters STEP (a number or a phase's name), at most MAX ticks"}, 1, 2,
     "wants a step and at most one count of ticks", &ScriptRunner::until},
    {"press", {"BUTTON", "%"}, 1, 1, "wants one button", &ScriptRunner::press, buttonWords},
    {"window", {"CONTROL [X]", "in the settings window: % (X: 0..200)"}, 1, kAny, "wants a control: %",
     &ScriptRunner::window, controlWords},
    {"step", {"", "prints tick=T step=S"}, 0, 0, kNoArguments, &ScriptRunner::step},
    {"steps", {"on|off", "while on, each tick prints the steps it entered"}, 1, 1, "wants on or off",
     &ScriptRunner::steps},
    {"lit", {"", "prints the lamps that stand lit"}, 0, 0, kNoArguments, &ScriptRunner::lit},
    {"shown", {"PREFIX", "prints the shown pictures of the sets whose names begin with PREFIX"}, 1, 1,
     "wants one prefix", &ScriptRunner::shown},
    {"display", {"NAME", "prints coins, muenzspeicher or sonderspiele place by place"}, 1, 1, "wants one of %",
     &ScriptRunner::display, [] { return std::string(kDisplayNames); }},
    {"sounds", {"", "prints the sound events since the last sounds"}, 0, 0, kNoArguments, &ScriptRunner::sounds},
    {"restart", {"", "a new machine from step 1 with the same options and store"}, 0, 0, kNoArguments,
     &ScriptRunner::restart},
    {"text", {"NAME", "prints the text a window's field shows (text_laden, text_fehler), a line each"}, 1, 1,
     "wants the name of a text field", &ScriptRunner::text},
    {"reply", {"ok [BODY]", "the scripted server answers the oldest open request with BODY (kwiba-sim only)"}, 1, kAny,
     "wants ok BODY or error WHY", &ScriptRunner::reply, nullptr,
     {"error [WHY]", "the scripted server fails the oldest open request (kwiba-sim only)"}},
    {"requests", {"", "prints the URLs asked of the server since the last requests"}, 0, 0, kNoArguments,
     &ScriptRunner::requests},
    {"screenshot", {"PATH", "saves the frame as PNG (desktop app kwiba only)"}, 1, 1, "wants a path",
     &ScriptRunner::screenshot},
    {"quit", {"", "ends the run"}, 0, 0, kNoArguments, &ScriptRunner::quit},
};

std::string scriptCommandsHelp() {
  std::string text = "Script commands, one a line (# starts a comment):\n";
  for (const ScriptRunner::Command& c : ScriptRunner::kCommands)
    for (const ScriptRunner::Command::Form& form : {c.help, c.otherHelp}) {
      // A command without a second form has an empty `otherHelp`, which would otherwise print as a
      // line with nothing but the word.
      if (form.effect.empty()) continue;
      std::string line = "  " + std::string(c.word) + (form.arguments.empty() ? "" : " ") + std::string(form.arguments);
      // The effects start in column 22: "  tick [N]" has 10 characters and gets 12 blanks. A
      // longer line still gets one blank before its effect.
      line.resize(std::max<std::size_t>(line.size() + 1, 22), ' ');
      text += line + filled(form.effect, c.listed) + '\n';
    }
  return text;
}

// The answer of a host that has no frame to save; a returned text is an error and ends the script.
// A host that can do it overrides this.
std::optional<std::string> ScriptHost::screenshot(const std::string&) {
  return std::string("screenshot works only in the desktop app kwiba");
}

std::optional<std::string> ScriptHost::queueReply(HttpReply) {
  return std::string("reply works only in kwiba-sim, whose server can be scripted");
}

// No value means that this host keeps no requests, which `requests` reports as an error. An empty
// list means that none were sent.
std::optional<std::vector<std::string>> ScriptHost::takeRequests() { return std::nullopt; }

// The fault is looked at after each tick, so one tick runs even if a fault already stands. A host
// may override this with a loop that avoids the virtual calls.
void ScriptHost::ticksUntilFault(long n) {
  for (long i = 0; i < n; ++i) {
    tick();
    if (!automat().fault().empty()) return;
  }
}

// Gives 0 at the end of the input or on a quit, 2 after the first line that fails; the lines after
// it are not run. Lines are counted from 1, blank ones and comments too.
int ScriptRunner::run(std::istream& in) {
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    Result r = runLine(line, number);
    if (r == Result::quit) return 0;
    if (r == Result::error) return 2;
  }
  return 0;
}

// Takes one line through comment removal, splitting and the command. Both the words and the raw
// rest are handed on, because the words lose the blanks between them, which a quoted text needs.
ScriptRunner::Result ScriptRunner::runLine(std::string_view line, int number) {
  if (auto hash = line.find('#'); hash != std::string_view::npos) {
    // A '#' inside a quoted text belongs to the text.
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
      // Each double quote switches the state and there is no escape for one. In `set f "a#b" #
      // note` the first # stays and the second cuts the line; after an unclosed quote no # starts
      // a comment.
      if (line[i] == '"') quoted = !quoted;
      if (line[i] == '#' && !quoted) {
        line = line.substr(0, i);
        break;
      }
    }
  }
  std::vector<std::string> words;
  std::size_t restAt = std::string_view::npos;
  for (std::size_t i = 0; i < line.size();) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    if (i >= line.size()) break;
    std::size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
    // Splitting ignores quotes, so "a b" in quotes becomes two words here. Commands that take such
    // a text read it from `rest`.
    words.emplace_back(line.substr(i, j - i));
    // True only right after the second word was added, so `restAt` marks the start of the first
    // argument.
    if (words.size() == 2) restAt = i;
    i = j;
  }
  // Blank lines and lines with only a comment are no error.
  if (words.empty()) return Result::goOn;
  std::string_view rest;
  if (restAt != std::string_view::npos) {
    rest = line.substr(restAt);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r')) rest.remove_suffix(1);
  }
  bool quit = false;
  if (auto error = command(words, rest, quit)) {
    err_ << "line " << number << ": " << *error << '\n';
    // Pushes out what the commands before the failure have printed, before the run ends.
    out_.flush();
    return Result::error;
  }
  // A quit can come from the script's own `quit` or from the machine, as when a click on the
  // settings window's control asks the app to end.
  return quit || host_.quitRequested() ? Result::quit : Result::goOn;
}

// The traced tick: with `steps on` it prints the tick count and the steps entered in it, as in
// "12: 4 5". A tick that entered none still gets its line.
void ScriptRunner::tick() {
  host_.tick();
  if (tracing_) {
    Automat& a = host_.automat();
    out_ << a.ticks() << ':';
    for (int s : a.enteredSteps()) out_ << ' ' << s;
    out_ << '\n';
  }
}

ScriptRunner::Reply ScriptRunner::command(const std::vector<std::string>& w, std::string_view rest, bool& quit) {
  const Command* c = std::ranges::find(kCommands, w[0], &Command::word);
  if (c == std::end(kCommands)) return "unknown command " + w[0];
  Call call{*c, w, rest};
  // Checked before the call, so that the functions can rely on the counts in their row.
  if (call.args() < c->least || call.args() > c->most) return call.misuse();
  Reply error = (this->*c->run)(call);
  quit = call.quit;
  return error;
}

// Works in two passes: the values are queued only once all have been checked, so a bad one leaves
// the random source untouched. 0 is allowed, 1 is not.
ScriptRunner::Reply ScriptRunner::rand(Call& c) {
  std::vector<double> values;
  for (std::size_t i = 1; i < c.w.size(); ++i) {
    auto v = parseNumber(c.w[i]);
    if (!v || *v < 0 || *v >= 1) return "rand wants values in [0, 1), not " + c.w[i];
    values.push_back(*v);
  }
  for (double v : values) host_.queueRandom(v);
  return std::nullopt;
}

ScriptRunner::Reply ScriptRunner::set(Call& c) {
  const Field* f = findField(c.w[1]);
  if (!f) return "no field named " + c.w[1];
  // `rest` begins with the field's name; the value starts at the first non-blank after it and
  // keeps its inner blanks. The least count of two arguments guarantees that there is a value, so
  // the search cannot run off the end.
  std::string_view value = c.rest.substr(c.rest.find_first_not_of(" \t", c.w[1].size()));
  return parseFieldInRange(host_.automat(), *f, value);
}

ScriptRunner::Reply ScriptRunner::get(Call& c) {
  // All names are checked before anything is printed, so an unknown field gives an error without
  // half an answer.
  for (std::size_t i = 1; i < c.w.size(); ++i)
    if (!findField(c.w[i])) return "no field named " + c.w[i];
  for (std::size_t i = 1; i < c.w.size(); ++i)
    out_ << c.w[i] << '=' << formatField(host_.automat(), *findField(c.w[i])) << '\n';
  return std::nullopt;
}

ScriptRunner::Reply ScriptRunner::ticks(Call& c) {
  long n = 1;
  if (c.args() == 1) {
    auto v = parseCount(c.w[1]);
    if (!v) return "tick wants a count of ticks, not " + c.w[1];
    n = *v;
  }
  // `tick 0` does nothing and succeeds, even when a fault already stands.
  if (n <= 0) return std::nullopt;
  // The host's own loop prints nothing, so a trace has to go through the runner's tick().
  if (tracing_) {
    for (long i = 0; i < n; ++i) {
      tick();
      if (!host_.automat().fault().empty()) break;
    }
  } else {
    // Untraced, the host runs the ticks itself: a long run costs no call through the host a tick.
    host_.ticksUntilFault(n);
  }
  // Either loop may have ended early; the fault's text becomes the command's error and so ends the
  // script.
  if (!host_.automat().fault().empty()) return host_.automat().fault();
  return std::nullopt;
}

ScriptRunner::Reply ScriptRunner::until(Call& c) {
  const std::string& goal = c.w[1];
  // A number is tried first and a phase name only when the goal is no count, so a phase whose name
  // is a plain number could not be reached by name.
  std::optional<long> step = parseCount(goal);
  // A phase name: a tick in which play enters the phase from outside it, at whichever of its steps
  // (a ladder's cycle is entered at the up half of the rung that the value stands on).
  const bool byPhase = !step && phaseInstalled(host_.automat().program(), goal);
  const std::string target = byPhase ? goal : "step " + goal;
  if (!byPhase && (!step || *step < 1 || *step > kLastStep))
    return "until wants a step from 1 to " + std::to_string(kLastStep) + " or a phase name, not " + goal;
  long max = 1000000;
  if (c.args() == 2) {
    auto v = parseCount(c.w[2]);
    if (!v) return "until wants a count of ticks, not " + c.w[2];
    max = *v;
  }
  // With a maximum of 0 no tick runs and the goal is reported as not reached, even if play already
  // stands on it.
  for (long i = 0; i < max; ++i) {
    int before = host_.automat().currentStep();
    tick();
    Automat& m = host_.automat();
    // A fault wins over the goal: a tick that enters the step and leaves a fault is still an
    // error.
    if (!m.fault().empty()) return m.fault();
    for (int s : m.enteredSteps()) {
      // `before` is the step play came from, at first the one it stood on before the tick, then
      // each entered step in turn. If steps 40 and 41 share the phase, going from 40 to 41 does
      // not count, while 40, 50, 40 within one tick does. The test for at least 1 keeps a value
      // below the first step from being looked up. For a goal given as a number every entry
      // counts.
      const bool inPhaseBefore = before >= 1 && m.program().phase(before) == goal;
      if (byPhase ? m.program().phase(s) == goal && !inPhaseBefore : s == *step) return std::nullopt;
      before = s;
    }
  }
  return target + " not reached within " + std::to_string(max) + " ticks";
}

ScriptRunner::Reply ScriptRunner::step(Call&) {
  Automat& a = host_.automat();
  out_ << "tick=" << a.ticks() << " step=" << a.currentStep() << '\n';
  return std::nullopt;
}

ScriptRunner::Reply ScriptRunner::steps(Call& c) {
  if (c.w[1] != "on" && c.w[1] != "off") return c.misuse();
  // The flag belongs to the runner, not to the machine, so a trace stays on across `restart`.
  tracing_ = c.w[1] == "on";
  return std::nullopt;
}

ScriptRunner::Reply ScriptRunner::lit(Call&) {
  Automat& a = host_.automat();
  out_ << "lit:";
  const auto lamps = assets::lamps();
  // A lamp's place in the asset list is also its number in the scene; the two must stay in the
  // same order.
  for (std::size_t i = 0; i < lamps.size(); ++i)
    if (a.scene.lampLit(static_cast<int>(i))) out_ << ' ' << lamps[i].name;
  out_ << '\n';
  return std::nullopt;
}

ScriptRunner::Reply ScriptRunner::shown(Call& c) {
  Automat& a = host_.automat();
  out_ << "shown:";
  const auto sets = assets::sets();
  for (std::size_t s = 0; s < sets.size(); ++s)
    for (int m = 0; m < sets[s].count; ++m) {
      PicId pic = a.scene.setMember(static_cast<int>(s), m);
      // A set's member may have no valid picture; its name must not be read then.
      if (!a.scene.valid(pic)) continue;
      std::string_view name = symbolName(a.scene.picture(pic).name);
      // The prefix is compared with the name of the member's picture, not with a name of the set,
      // and the comparison minds upper and lower case.
      if (name.starts_with(c.w[1]) && a.scene.setMemberShown(static_cast<int>(s), m)) out_ << ' ' << name;
    }
  out_ << '\n';
  return std::nullopt;
}

ScriptRunner::Reply ScriptRunner::sounds(Call&) {
  // Taking the events empties the host's record, so the next `sounds` prints only what came later.
  // If some were dropped, their count is printed first.
  const portable::RecordedSounds taken = host_.takeSounds();
  out_ << "sounds:";
  if (taken.dropped) out_ << " (" << taken.dropped << " earlier not kept)";
  for (const auto& e : taken.events) out_ << ' ' << soundEventText(e);
  out_ << '\n';
  return std::nullopt;
}

ScriptRunner::Reply ScriptRunner::restart(Call&) {
  // The host may replace its machine here, as HeadlessMachine does, so a reference to the old one
  // must not be kept across this call. The commands ask the host for the machine anew each time.
  host_.restart();
  return std::nullopt;
}

ScriptRunner::Reply ScriptRunner::text(Call& c) {
  const Scene& scene = host_.automat().scene;
  PicId field = findNamed(scene, c.w[1]);
  if (field == kNoPicture) return "no picture named " + c.w[1];
  std::string_view shown = scene.text(field);
  // A field without text still gets a line with its name, so that an empty field can be told from
  // an unknown one.
  if (shown.empty()) out_ << c.w[1] << ":\n";
  while (!shown.empty()) {
    const std::size_t br = shown.find('\n');
    out_ << c.w[1] << ": " << shown.substr(0, br) << '\n';
    // Cutting behind the line break means that a break at the very end adds no line: "a\n" prints
    // one line, "a\n\nb" prints three, the middle one empty.
    shown = br == std::string_view::npos ? std::string_view() : shown.substr(br + 1);
  }
  return std::nullopt;
}

ScriptRunner::Reply ScriptRunner::reply(Call& c) {
  if (c.w[1] != "ok" && c.w[1] != "error") return c.misuse();
  std::string text(c.rest.substr(c.w[1].size()));
  // Without a text, or with only blanks, the search finds nothing and the erase clears the whole
  // string, so `reply ok` sends an empty body.
  text.erase(0, text.find_first_not_of(" \t"));
  // "ok" makes a successful reply with status 200 and the text as its body, "error" a failed one
  // with status 0 and the text as its reason. The host's refusal, if it has one, is returned as
  // the command's error.
  return host_.queueReply(c.w[1] == "ok" ? HttpReply{true, 200, text, {}} : HttpReply{false, 0, {}, text});
}

ScriptRunner::Reply ScriptRunner::requests(Call&) {
  auto sent = host_.takeRequests();
  if (!sent) return std::string("requests are not kept here");
  if (sent->empty()) out_ << "requests: none\n";
  for (const std::string& url : *sent) out_ << "request: " << url << '\n';
  return std::nullopt;
}

ScriptRunner::Reply ScriptRunner::screenshot(Call& c) { return host_.screenshot(c.w[1]); }

ScriptRunner::Reply ScriptRunner::quit(Call& c) {
  // Only marks the wish; command() copies it out and runLine turns it into the result that ends
  // run().
  c.quit = true;
  return std::nullopt;
}

ScriptRunner::Reply ScriptRunner::press(Call& c) {
  const std::string& word = c.w[1];
  // The panel's buttons come first, so they win if a display's tap has the same word.
  for (auto targets : kClickTargets)
    for (const ClickTarget& b : targets) {
      if (b.word != word) continue;
      Automat& a = host_.automat();
      // A target without a child is the picture itself, otherwise the path is "picture/child".
      const std::string path = std::string(b.picture) + (b.child.empty() ? "" : "/") + std::string(b.child);
      PicId pic = findPath(a.scene, path);
      // A missing picture and a click that no handler took give the same message, since in both
      // cases the handler cannot be reached.
      if (pic == kNoPicture || !a.pointers.click(pic))
        return "press " + word + ": the handler " + std::string(b.handlerName) + " is not attached to " + path;
      return std::nullopt;
    }
  return "unknown button " + word + " (" + buttonWords() + ")";
}

ScriptRunner::Reply ScriptRunner::display(Call& c) {
  const std::string& name = c.w[1];
  auto text = display_text(host_.automat(), name);
  // No text means that the name is none of the displays; the message then lists the valid ones, as
  // `wants` does for a wrong count.
  if (!text) return c.misuse() + ", not " + name;
  out_ << name << ": " << *text << '\n';
  return std::nullopt;
}

ScriptRunner::Reply ScriptRunner::window(Call& c) {
  const std::vector<std::string>& w = c.w;
  Automat& a = host_.automat();
  // The controls exist only as children of the open window, so the window has to be opened by an
  // earlier command.
  PicId win = a.scene.find("_fenster_menu");
  if (win == kNoPicture) return "window " + w[1] + ": no settings window is open";
  for (const Control& control : kControls) {
    if (control.word != w[1]) continue;
    // The table allows further arguments because the sliders need one; the clickable controls
    // refuse them here.
    if (w.size() != 2) return "window " + w[1] + " takes no value";
    PicId pic = a.scene.child(win, control.picture);
    if (pic == kNoPicture || !a.pointers.click(pic))
      return "window " + w[1] + ": the handler " + std::string(control.handler) + " is not attached yet";
    return std::nullopt;
  }
  if (w[1] != "volume" && w[1] != "payout") return "unknown window control " + w[1];
  if (w.size() != 3) return "window " + w[1] + " wants the knob's x, 0..200";
  auto x = parseNumber(w[2]);
  // Both ends are allowed, and fractions too as far as parseNumber reads them.
  if (!x || *x < 0 || *x > 200) return "window " + w[1] + " wants the knob's x, 0..200, not " + w[2];
  PicId slider = a.scene.child(win, w[1] == "volume" ? "slider" : "slider2");
  // The knob is a child named "head" in either slider, so the slider has to be found first.
  PicId knob = a.scene.child(slider, "head");
  const char* drag = w[1] == "volume" ? "initDrag" : "initDrag2";
  if (knob == kNoPicture) return "window " + w[1] + ": the slider has no knob";
  // Grasp the knob at its place, move the pointer to the wanted x on the track, let go.
  auto [kx, ky] = a.scene.stagePosition(knob);
  // The track's own position is the zero of the wanted x: with the track at 100 and x = 50 the
  // pointer goes to 150. The height stays that of the knob.
  auto [sx, sy] = a.scene.stagePosition(slider);
  (void)sy;
  // The press is delivered straight to the knob, so nothing lying above it can catch it, and the
  // answer tells whether a handler took it. Move and release go to the machine as a whole and must
  // come after the press.
  if (!a.pointers.deliver(knob, {PointerKind::press, kx, ky}))
    return "window " + w[1] + ": the handler " + std::string(drag) + " is not attached yet";
  a.pointer({PointerKind::move, sx + *x, ky});
  a.pointer({PointerKind::release, sx + *x, ky});
  return std::nullopt;
}

}  // namespace kwiba
