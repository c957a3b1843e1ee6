#include "console/script.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>

#include "assets/placements.hpp"
#include "assets/sounds.hpp"
#include "core/fields.hpp"
#include "face/digit_displays.hpp"

namespace kwiba {
namespace {

std::optional<long> parseCount(std::string_view s) {
  long v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || v < 0) return std::nullopt;
  return v;
}

std::optional<double> parseReal(std::string_view s) {
  double v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

struct Button {
  std::string_view word;
  std::string_view picture;  // a scene picture, or parent/child
  std::string_view handler;
};

constexpr Button kButtons[] = {
    {"start", "btn_st", "tkvClick_start"},
    {"stop", "btn_sto", "tkvClick_stop"},
    {"risk_left", "btn_rsk_links", "tkvClick_risiko_links"},
    {"risk_right", "btn_rsk_rechts", "tkvClick_risiko_rechts"},
    {"share", "btn_tei", "tkvClick_teilen"},
    {"autostart", "btn_aut", "tkvClick_autostart"},
    {"menu", "menu/button_menu", "tkvClick_menu"},
    {"credit", "display_coins2/coins2", "tkv_coins2"},
    {"store", "display_muenzspeicher2/munz", "tkv_munz"},
};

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

struct CommandHelp {
  std::string_view usage;
  std::string_view effect;
};

constexpr CommandHelp kCommandHelp[] = {
    {"rand V ...", "values in [0, 1) that the random source returns next"},
    {"set FIELD VALUE", "sets a field as it stands (money with its bias of 4711, texts in double quotes)"},
    {"get FIELD ...", "prints FIELD=VALUE for each field"},
    {"tick [N]", "runs N ticks (default 1)"},
    {"until STEP [MAX]", "runs until a tick enters STEP (a number or a phase's name), at most MAX ticks"},
    {"press BUTTON", ""},
    {"window CONTROL [X]", "in the settings window: "},
    {"step", "prints tick=T step=S"},
    {"steps on|off", "while on, each tick prints the steps it entered"},
    {"lit", "prints the lamps that stand lit"},
    {"shown PREFIX", "prints the shown pictures of the sets whose names begin with PREFIX"},
    {"display NAME", "prints coins, muenzspeicher or sonderspiele place by place"},
    {"sounds", "prints the sound events since the last sounds"},
    {"restart", "a new machine from step 1 with the same options and store"},
    {"text NAME", "prints the text a window's field shows (text_laden, text_fehler), a line each"},
    {"reply ok [BODY]", "the scripted server answers the oldest open request with BODY (kwiba-sim only)"},
    {"reply error [WHY]", "the scripted server fails the oldest open request (kwiba-sim only)"},
    {"requests", "prints the URLs asked of the server since the last requests"},
    {"screenshot PATH", "saves the frame as PNG (desktop app kwiba only)"},
    {"quit", "ends the run"},
};

// A picture by its name, a child too; or by its path of names.
PicId findNamed(const Scene& scene, std::string_view name) {
  if (name.find('/') != std::string_view::npos) return findPath(scene, name);
  for (std::size_t i = 0; i < scene.pictureSlots(); ++i) {
    const auto pic = static_cast<PicId>(i);
    if (scene.valid(pic) && scene.picture(pic).name != kNoSymbol && symbolName(scene.picture(pic).name) == name)
      return pic;
  }
  return kNoPicture;
}

// Whether a step with an action is installed under the phase NAME.
bool phaseInstalled(const Program& program, std::string_view phase) {
  for (int step = 1; step <= kLastStep; ++step)
    if (program.action(step) && program.phase(step) == phase) return true;
  return false;
}

std::string soundEventText(const headless::SoundEvent& e) {
  if (e.sound < 0) return "stop";
  std::string name(assets::kSoundNames[static_cast<std::size_t>(e.sound)]);
  return e.times == 3 ? name + " x3" : name;
}

}  // namespace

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

std::string scriptCommandsHelp() {
  std::string text = "Script commands, one a line (# starts a comment):\n";
  for (const CommandHelp& c : kCommandHelp) {
    std::string line = "  " + std::string(c.usage);
    line.resize(std::max<std::size_t>(line.size() + 1, 22), ' ');
    line += c.effect;
    if (c.usage.starts_with("press ")) {
      for (const Button& b : kButtons) line += std::string(b.word) + (&b == std::end(kButtons) - 1 ? "" : ", ");
    } else if (c.usage.starts_with("window ")) {
      for (const Control& w : kControls) line += std::string(w.word) + ", ";
      line += "volume X, payout X (X: 0..200)";
    }
    text += line + '\n';
  }
  return text;
}

std::optional<std::string> ScriptHost::screenshot(const std::string&) {
  return std::string("screenshot works only in the desktop app kwiba");
}

std::optional<std::string> ScriptHost::queueReply(HttpReply) {
  return std::string("reply works only in kwiba-sim, whose server can be scripted");
}

std::optional<std::vector<std::string>> ScriptHost::takeRequests() { return std::nullopt; }

void ScriptHost::ticksUntilFault(long n) {
  for (long i = 0; i < n; ++i) {
    tick();
    if (!automat().fault().empty()) return;
  }
}

int ScriptRunner::run(std::istream& in) {
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    Result r = runLine(line, number);
    if (r == Result::quit) return 0;
    if (r == Result::error) return 2;
  }
  return 0;
}

ScriptRunner::Result ScriptRunner::runLine(std::string_view line, int number) {
  if (auto hash = line.find('#'); hash != std::string_view::npos) {
    // A '#' inside a quoted text belongs to the text.
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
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
    words.emplace_back(line.substr(i, j - i));
    if (words.size() == 2) restAt = i;
    i = j;
  }
  if (words.empty()) return Result::goOn;
  std::string_view rest;
  if (restAt != std::string_view::npos) {
    rest = line.substr(restAt);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r')) rest.remove_suffix(1);
  }
  bool quit = false;
  if (auto error = command(words, rest, quit)) {
    err_ << "line " << number << ": " << *error << '\n';
    out_.flush();
    return Result::error;
  }
  return quit || host_.quitRequested() ? Result::quit : Result::goOn;
}

void ScriptRunner::tick() {
  host_.tick();
  if (tracing_) {
    Automat& a = host_.automat();
    out_ << a.ticks() << ':';
    for (int s : a.enteredSteps()) out_ << ' ' << s;
    out_ << '\n';
  }
}

std::optional<std::string> ScriptRunner::command(const std::vector<std::string>& w, std::string_view rest, bool& quit) {
  const std::string& cmd = w[0];
  Automat& a = host_.automat();
  auto args = w.size() - 1;

  if (cmd == "rand") {
    if (args == 0) return "rand wants at least one value";
    std::vector<double> values;
    for (std::size_t i = 1; i < w.size(); ++i) {
      auto v = parseReal(w[i]);
      if (!v || *v < 0 || *v >= 1) return "rand wants values in [0, 1), not " + w[i];
      values.push_back(*v);
    }
    for (double v : values) host_.queueRandom(v);
    return std::nullopt;
  }
  if (cmd == "set") {
    if (args < 2) return "set wants a field and a value";
    const Field* f = findField(w[1]);
    if (!f) return "no field named " + w[1];
    std::string_view value = rest.substr(rest.find_first_not_of(" \t", w[1].size()));
    return parseField(a, *f, value);
  }
  if (cmd == "get") {
    if (args == 0) return "get wants at least one field";
    for (std::size_t i = 1; i < w.size(); ++i)
      if (!findField(w[i])) return "no field named " + w[i];
    for (std::size_t i = 1; i < w.size(); ++i) out_ << w[i] << '=' << formatField(a, *findField(w[i])) << '\n';
    return std::nullopt;
  }
  if (cmd == "tick") {
    if (args > 1) return "tick wants at most one count";
    long n = 1;
    if (args == 1) {
      auto v = parseCount(w[1]);
      if (!v) return "tick wants a count of ticks, not " + w[1];
      n = *v;
    }
    if (n <= 0) return std::nullopt;
    if (tracing_) {
      for (long i = 0; i < n; ++i) {
        tick();
        if (!host_.automat().fault().empty()) break;
      }
    } else {
      // Untraced, the host runs the ticks itself: a long run costs no call through the host a tick.
      host_.ticksUntilFault(n);
    }
    if (!host_.automat().fault().empty()) return host_.automat().fault();
    return std::nullopt;
  }
  if (cmd == "until") {
    if (args < 1 || args > 2) return "until wants a step and at most one count of ticks";
    std::optional<long> step = parseCount(w[1]);
    // A phase name: a tick in which play enters the phase from outside it, at whichever of its steps
    // (a ladder's cycle is entered at the up half of the rung that the value stands on).
    const bool byPhase = !step && phaseInstalled(a.program(), w[1]);
    const std::string target = byPhase ? w[1] : "step " + w[1];
    if (!byPhase && (!step || *step < 1 || *step > kLastStep))
      return "until wants a step from 1 to " + std::to_string(kLastStep) + " or a phase name, not " + w[1];
    long max = 1000000;
    if (args == 2) {
      auto v = parseCount(w[2]);
      if (!v) return "until wants a count of ticks, not " + w[2];
      max = *v;
    }
    for (long i = 0; i < max; ++i) {
      int before = host_.automat().currentStep();
      tick();
      Automat& m = host_.automat();
      if (!m.fault().empty()) return m.fault();
      for (int s : m.enteredSteps()) {
        const bool inPhaseBefore = before >= 1 && m.program().phase(before) == w[1];
        if (byPhase ? m.program().phase(s) == w[1] && !inPhaseBefore : s == *step) return std::nullopt;
        before = s;
      }
    }
    return target + " not reached within " + std::to_string(max) + " ticks";
  }
  if (cmd == "press") {
    if (args != 1) return "press wants one button";
    return press(w[1]);
  }
  if (cmd == "window") return window(w);
  if (cmd == "step") {
    if (args) return "step takes no arguments";
    out_ << "tick=" << a.ticks() << " step=" << a.currentStep() << '\n';
    return std::nullopt;
  }
  if (cmd == "steps") {
    if (args != 1 || (w[1] != "on" && w[1] != "off")) return "steps wants on or off";
    tracing_ = w[1] == "on";
    return std::nullopt;
  }
  if (cmd == "lit") {
    if (args) return "lit takes no arguments";
    out_ << "lit:";
    const auto lamps = assets::lamps();
    for (std::size_t i = 0; i < lamps.size(); ++i)
      if (a.scene.lampLit(static_cast<int>(i))) out_ << ' ' << lamps[i].name;
    out_ << '\n';
    return std::nullopt;
  }
  if (cmd == "shown") {
    if (args != 1) return "shown wants one prefix";
    out_ << "shown:";
    const auto sets = assets::sets();
    for (std::size_t s = 0; s < sets.size(); ++s)
      for (int m = 0; m < sets[s].count; ++m) {
        PicId pic = a.scene.setMember(static_cast<int>(s), m);
        if (!a.scene.valid(pic)) continue;
        std::string_view name = symbolName(a.scene.picture(pic).name);
        if (name.starts_with(w[1]) && a.scene.setMemberShown(static_cast<int>(s), m)) out_ << ' ' << name;
      }
    out_ << '\n';
    return std::nullopt;
  }
  if (cmd == "display") {
    if (args != 1) return "display wants one of coins, muenzspeicher, sonderspiele";
    return displayCommand(w[1]);
  }
  if (cmd == "sounds") {
    if (args) return "sounds takes no arguments";
    const headless::RecordedSounds taken = host_.takeSounds();
    out_ << "sounds:";
    if (taken.dropped) out_ << " (" << taken.dropped << " earlier not kept)";
    for (const auto& e : taken.events) out_ << ' ' << soundEventText(e);
    out_ << '\n';
    return std::nullopt;
  }
  if (cmd == "restart") {
    if (args) return "restart takes no arguments";
    host_.restart();
    return std::nullopt;
  }
  if (cmd == "text") {
    if (args != 1) return "text wants the name of a text field";
    PicId field = findNamed(a.scene, w[1]);
    if (field == kNoPicture) return "no picture named " + w[1];
    std::string_view shown = a.scene.text(field);
    if (shown.empty()) out_ << w[1] << ":\n";
    while (!shown.empty()) {
      const std::size_t br = shown.find('\n');
      out_ << w[1] << ": " << shown.substr(0, br) << '\n';
      shown = br == std::string_view::npos ? std::string_view() : shown.substr(br + 1);
    }
    return std::nullopt;
  }
  if (cmd == "reply") {
    if (args < 1 || (w[1] != "ok" && w[1] != "error")) return "reply wants ok BODY or error WHY";
    std::string text(rest.substr(w[1].size()));
    text.erase(0, text.find_first_not_of(" \t"));
    return host_.queueReply(w[1] == "ok" ? HttpReply{true, 200, text, {}} : HttpReply{false, 0, {}, text});
  }
  if (cmd == "requests") {
    if (args) return "requests takes no arguments";
    auto sent = host_.takeRequests();
    if (!sent) return std::string("requests are not kept here");
    if (sent->empty()) out_ << "requests: none\n";
    for (const std::string& url : *sent) out_ << "request: " << url << '\n';
    return std::nullopt;
  }
  if (cmd == "screenshot") {
    if (args != 1) return "screenshot wants a path";
    return host_.screenshot(w[1]);
  }
  if (cmd == "quit") {
    if (args) return "quit takes no arguments";
    quit = true;
    return std::nullopt;
  }
  return "unknown command " + cmd;
}

std::optional<std::string> ScriptRunner::press(std::string_view word) {
  for (const Button& b : kButtons) {
    if (b.word != word) continue;
    Automat& a = host_.automat();
    PicId pic = findPath(a.scene, b.picture);
    if (pic == kNoPicture || !a.pointers.click(pic))
      return "press " + std::string(word) + ": the handler " + std::string(b.handler) + " is not attached to " +
             std::string(b.picture);
    return std::nullopt;
  }
  return "unknown button " + std::string(word) +
         " (start, stop, risk_left, risk_right, share, autostart, menu, credit, store)";
}

std::optional<std::string> ScriptRunner::displayCommand(std::string_view name) {
  auto text = display_text(host_.automat(), name);
  if (!text) return "display wants one of coins, muenzspeicher, sonderspiele, not " + std::string(name);
  out_ << name << ": " << *text << '\n';
  return std::nullopt;
}

std::optional<std::string> ScriptRunner::window(const std::vector<std::string>& w) {
  if (w.size() < 2) return "window wants a control: close, reset, fullscreen, quit, volume X, payout X";
  Automat& a = host_.automat();
  PicId win = a.scene.find("_fenster_menu");
  if (win == kNoPicture) return "window " + w[1] + ": no settings window is open";
  for (const Control& c : kControls) {
    if (c.word != w[1]) continue;
    if (w.size() != 2) return "window " + w[1] + " takes no value";
    PicId pic = a.scene.child(win, c.picture);
    if (pic == kNoPicture || !a.pointers.click(pic))
      return "window " + w[1] + ": the handler " + std::string(c.handler) + " is not attached yet";
    return std::nullopt;
  }
  if (w[1] != "volume" && w[1] != "payout") return "unknown window control " + w[1];
  if (w.size() != 3) return "window " + w[1] + " wants the knob's x, 0..200";
  auto x = parseReal(w[2]);
  if (!x || *x < 0 || *x > 200) return "window " + w[1] + " wants the knob's x, 0..200, not " + w[2];
  PicId slider = a.scene.child(win, w[1] == "volume" ? "slider" : "slider2");
  PicId knob = a.scene.child(slider, "head");
  const char* drag = w[1] == "volume" ? "initDrag" : "initDrag2";
  if (knob == kNoPicture) return "window " + w[1] + ": the slider has no knob";
  // Grasp the knob at its place, move the pointer to the wanted x on the track, let go.
  auto [kx, ky] = a.scene.stagePosition(knob);
  auto [sx, sy] = a.scene.stagePosition(slider);
  (void)sy;
  if (!a.pointers.deliver(knob, {PointerKind::press, kx, ky}))
    return "window " + w[1] + ": the handler " + std::string(drag) + " is not attached yet";
  a.pointer({PointerKind::move, sx + *x, ky});
  a.pointer({PointerKind::release, sx + *x, ky});
  return std::nullopt;
}

}  // namespace kwiba
