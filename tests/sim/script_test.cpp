// The script language: commands, their exact output, and script errors.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "../command_output.hpp"
#include "../temp_folder.hpp"
#include "console/headless_script_host.hpp"

namespace kwiba {
namespace {

using Host = HeadlessScriptHost;

// The tests reach the script language by two ways: run() plays a script inside the test on a new
// host and returns status, output and errors apart, while shell() starts the kwiba-sim program and
// returns its printed text. Status 0 means that the script ended or quit, 2 that a line failed.
// Expected output is compared to the letter in most places, so a change of wording or of a step's
// number shows up here.
struct ScriptRun {
  int status;
  std::string out, err;
};

ScriptRun run(const std::string& script) {
  Host host;
  std::ostringstream out, err;
  ScriptRunner runner(host, out, err);
  std::istringstream in(script);
  int status = runner.run(in);
  return {status, out.str(), err.str()};
}

TEST(Script, StartUpToRoundTop) {
  ScriptRun r = run("until 30\nstep\nlit\nshown logo_\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "tick=30 step=30\nlit:\nshown: logo_11\n");
  EXPECT_EQ(r.err, "");
}

// The ticks come first because step 1 would overwrite what was set before it. A text prints in
// quotes, but hostname, which the script leaves alone, prints nothing after its equals sign.
TEST(Script, SetAndGetFieldsOfEveryType) {
  ScriptRun r = run(
      "tick 3  # defaults are set at step 1\n"
      "set coins 5000\nset vol 42.5\nset blinken \"krone\"\nset kundenid \"K 7\"\nset risiko_vorgabe 10000\n"
      "get coins vol blinken kundenid risiko_vorgabe hostname\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "coins=5000\nvol=42.5\nblinken=\"krone\"\nkundenid=\"K 7\"\nrisiko_vorgabe=10000\nhostname=\n");
}

TEST(Script, StepTraceShowsEveryStepEnteredInATick) {
  ScriptRun r = run("steps on\ntick 2\nsteps off\ntick\n");
  EXPECT_EQ(r.out, "1: 1\n2: 2\n");
}

// The values are queued before the ticks that draw them; queued later, they would leave these
// positions to the seeded ones.
TEST(Script, RandomValuesAreQueuedBeforeTheSeededOnes) {
  ScriptRun r = run("rand 0.5 0.0 0.99\ntick 2\nget pos_1 pos_2 pos_3\n");
  EXPECT_EQ(r.out, "pos_1=12\npos_2=0\npos_3=0\n");
}

// After the restart the step reads tick 0, step 0, and no jackpot set is shown, since no tick has
// run yet to show one.
TEST(Script, ShownListsTheSetsByPrefixAndRestartBeginsAnew) {
  ScriptRun r = run("tick 2\nshown jackpot_\nrestart\nstep\nshown jackpot_\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "shown: jackpot_L_0 jackpot_R_0\ntick=0 step=0\nshown:\n");
}

TEST(Script, ErrorsNameTheLineAndStopTheScript) {
  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"tick\nfly\nstep\n", "line 2: unknown command fly\n"},
      {"get nothing\n", "line 1: no field named nothing\n"},
      {"set coins many\n", "line 1: a number is wanted, not many\n"},
      {"set pos_1 1.5\n", "line 1: a whole number is wanted, not 1.5\n"},
      {"set w1 krone\n", "line 1: a text in double quotes is wanted, not krone\n"},
      {"set walze_1 \"x\"\n", "line 1: the reel strips are fixed\n"},
      {"rand 1.0\n", "line 1: rand wants values in [0, 1), not 1.0\n"},
      {"tick -3\n", "line 1: tick wants a count of ticks, not -3\n"},
      {"until 5000\n", "line 1: until wants a step from 1 to 2223 or a phase name, not 5000\n"},
      {"until nowhere\n", "line 1: until wants a step from 1 to 2223 or a phase name, not nowhere\n"},
      // an entry that only holds carries no action, so no installed step has its name
      {"until spin_respin\n", "line 1: until wants a step from 1 to 2223 or a phase name, not spin_respin\n"},
      {"until 30 10\n", "line 1: step 30 not reached within 10 ticks\n"},
      {"press lever\n",
       "line 1: unknown button lever (start, stop, risk_left, risk_right, share, autostart, menu, credit, store)\n"},
      {"window close\n", "line 1: window close: no settings window is open\n"},
      {"screenshot face.png\n", "line 1: screenshot works only in the desktop app kwiba\n"},
      {"display reels\n", "line 1: display wants one of coins, muenzspeicher, sonderspiele, not reels\n"},
      // a count of arguments off on either side
      {"get\n", "line 1: get wants at least one field\n"},
      {"set coins\n", "line 1: set wants a field and a value\n"},
      {"tick 1 2\n", "line 1: tick wants at most one count\n"},
      {"until\n", "line 1: until wants a step and at most one count of ticks\n"},
      {"until 30 10 10\n", "line 1: until wants a step and at most one count of ticks\n"},
      {"press start stop\n", "line 1: press wants one button\n"},
      {"window\n", "line 1: window wants a control: close, reset, fullscreen, quit, volume X, payout X\n"},
      {"step 1\n", "line 1: step takes no arguments\n"},
      {"steps\n", "line 1: steps wants on or off\n"},
      {"steps maybe\n", "line 1: steps wants on or off\n"},
      {"display\n", "line 1: display wants one of coins, muenzspeicher, sonderspiele\n"},
      {"reply maybe\n", "line 1: reply wants ok BODY or error WHY\n"},
      {"quit now\n", "line 1: quit takes no arguments\n"},
  };
  for (const Case& c : cases) {
    ScriptRun r = run(c.script);
    EXPECT_EQ(r.status, 2) << c.script;
    EXPECT_EQ(r.err, c.message) << c.script;
    EXPECT_EQ(r.out, "") << c.script;
  }
}

TEST(Script, UntilAPhaseNameRunsUntilPlayEntersThePhase) {
  // One game without a win; the no-win lights run from 101 to 128: `until` stops where play enters them,
  // not at the steps that follow inside them.
  ScriptRun r = run(
      "until round_top\nstep\nrand 0.2084 0.1667 0.25\npress autostart\nuntil reel_stop_left\nstep\n"
      "until no_win_lights\nstep\ntick\nstep\nuntil no_win_lights 50\nstep\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "tick=30 step=30\ntick=60 step=60\ntick=101 step=101\ntick=102 step=102\n");
  EXPECT_EQ(r.err, "line 11: no_win_lights not reached within 50 ticks\n");
}

TEST(Script, UntilAPhaseNameStopsWhereTheValueEntersALoop) {
  // A line of 70 stands on the left ladder's second rung: its cycle is entered at that rung's up half,
  // and again after every zero half, which belongs to another phase.
  ScriptRun r = run("until round_top\nrand 0 0 0.9167\npress autostart\nuntil ladder_left_cycle_up\nstep\n"
                    "until ladder_left_cycle_up\nstep\n");
  EXPECT_EQ(r.status, 0) << r.err;
  // Both stops are at step 238, eight ticks apart. The second until begins on the very step it
  // waits for, so it has to let the cycle leave the phase and come back; stopping at once would
  // print tick=113 again.
  EXPECT_EQ(r.out, "tick=113 step=238\ntick=121 step=238\n");
}

TEST(Script, ALongRunKeepsABoundedNumberOfSoundEvents) {
  // A million ticks of autoplay make more sound events than are kept; the oldest are let go as they come.
  Host host;
  // Host, runner and streams serve both scripts below, so the second one asks the machine that has
  // played the million ticks. The first script prints nothing, which makes the answer to sounds
  // the first line of the output.
  std::ostringstream out, err;
  ScriptRunner runner(host, out, err);
  std::istringstream in("until 30\nset coins 100004711\npress autostart\ntick 1000000\n");
  ASSERT_EQ(runner.run(in), 0) << err.str();
  EXPECT_EQ(host.machine.sounds.kept(), headless::RecordingSounds::kKeptEvents);

  // Asking twice shows that sounds hands the events over: the first answer lists them and the
  // second is bare.
  std::istringstream ask("sounds\nsounds\n");
  ASSERT_EQ(runner.run(ask), 0) << err.str();
  std::istringstream lines(out.str());
  std::string first, second;
  std::getline(lines, first);
  std::getline(lines, second);
  EXPECT_TRUE(first.starts_with("sounds: (")) << first.substr(0, 80);
  const std::string notKept = " earlier not kept) ";
  const std::size_t at = first.find(notKept);
  ASSERT_NE(at, std::string::npos) << first.substr(0, 80);
  std::istringstream events(first.substr(at + notKept.size()));
  std::size_t count = 0;
  // The word x3 belongs to the event printed before it and is no event of its own, so it adds
  // nothing to the count.
  for (std::string word; events >> word;) count += word != "x3";
  EXPECT_EQ(count, headless::RecordingSounds::kKeptEvents);
  EXPECT_EQ(second, "sounds:");
}

TEST(Script, QuitEndsTheRun) {
  ScriptRun r = run("quit\nstep\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
}

// The exit status is dropped here, so callers that need it append "echo rc=$?" to the command and
// find it in the text.
std::string shell(const std::string& cmd) { return testing::runCommand(cmd).out; }

TEST(Script, TheDriverReadsStandardInputAndExitsTwoOnAnError) {
  // The doubled backslashes leave it to the shell's printf to make the line breaks. The status
  // echoed is that of the driver, the last command of the pipe.
  std::string cmd = std::string("printf 'until 30\\nstep\\nbogus\\nstep\\n' | ") + KWIBA_SIM_PATH + " 2>&1; echo rc=$?";
  EXPECT_EQ(shell(cmd), "tick=30 step=30\nline 3: unknown command bogus\nrc=2\n");
}


TEST(Script, TheDriverSaysWhyAScriptCannotBeRead) {
  const testing::TempFolder folder;
  // With its trailing slash the path serves as a prefix for the missing file and, by itself, as
  // the folder given in place of a script.
  const std::string dir = folder.path().string() + "/";
  struct Case {
    std::string script, reason;
  };
  const Case cases[] = {
      {dir + "kwiba-no-such-script.kwiba", "No such file or directory"},
      {dir, "Is a directory"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(shell(std::string(KWIBA_SIM_PATH) + " " + c.script + " 2>&1; echo rc=$?"),
              "kwiba-sim: cannot read the script " + c.script + ": " + c.reason + "\nrc=2\n");
}

TEST(Script, TheDriverSaysItsVersion) {
  const std::string said = shell(std::string(KWIBA_SIM_PATH) + " --version");
  EXPECT_TRUE(std::regex_match(said, std::regex("kwiba-sim [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << said;
}

TEST(Script, TheDriversHelpListsCommandsThatTheLanguageKnows) {
  std::istringstream help(shell(std::string(KWIBA_SIM_PATH) + " --help"));
  // Everything up to the heading is skipped. If the heading is gone, this loop reads the help to
  // its end and the list stays empty, which the assertion below catches.
  std::string line;
  while (std::getline(help, line) && !line.starts_with("Script commands")) {
  }
  std::vector<std::string> listed;
  while (std::getline(help, line)) {
    std::istringstream words(line);
    std::string word;
    if (words >> word) listed.push_back(word);
  }
  ASSERT_FALSE(listed.empty());
  for (const std::string& word : listed) {
    ScriptRun r = run(word + "\n");
    // The commands run without arguments, so many may fail with a complaint about those; only an
    // unknown name counts against the help.
    EXPECT_FALSE(r.err.starts_with("line 1: unknown command")) << word;
  }
}

TEST(Script, TheDriverKeepsTheStateInAStoreFileAcrossRuns) {
  const testing::TempFolder folder;
  const std::string sim = std::string(KWIBA_SIM_PATH) + " --store " + (folder / "kwiba.store").string();
  // The values are set at step 30 and play goes on to 33 before the input ends. The next run asks
  // at step 30, by when the stored values must have replaced the defaults.
  EXPECT_EQ(shell("printf 'until 30\\nset coins 9711\\nset jackpot_L 3\\nuntil 33\\n' | " + sim + " 2>&1; echo rc=$?"), "rc=0\n");
  EXPECT_EQ(shell("printf 'until 30\\nget coins jackpot_L\\n' | " + sim + " 2>&1"), "coins=9711\njackpot_L=3\n");
}

// The settings window's quit ends the run in the middle of a game, as it ends the app: no line after it
// runs, and the next run finds the state of the last save, before the game took its stake.
TEST(Script, TheWindowsQuitEndsTheRunAndSavesNothingOnTheWay) {
  const testing::TempFolder folder;
  const std::string sim = std::string(KWIBA_SIM_PATH) + " --store " + (folder / "kwiba.store").string();
  const std::string game =
      "until round_top\\nset coins 9711\\nuntil round_top_bookkeeping\\n"
      "press autostart\\nrand 0.2084 0.1667 0.25\\nuntil reel_stop_left\\nget coins muenzspeicher spiele\\n"
      "press menu\\ntick 7\\nwindow quit\\nget coins\\nuntil round_top_bookkeeping\\n";
  // The game has taken its stake of 40, from 5111 to 5071, and counted itself as the first. A
  // single coins line shows that the get after window quit did not run.
  EXPECT_EQ(shell("printf '" + game + "' | " + sim + " 2>&1; echo rc=$?"),
            "coins=9711\nmuenzspeicher=5071\nspiele=1\nrc=0\n");
  // The new run finds 5111 and no game played, the state before the stake, while the 9711 set
  // ahead of round_top_bookkeeping was kept.
  EXPECT_EQ(shell("printf 'until round_top\\nget coins muenzspeicher spiele\\n' | " + sim + " 2>&1"),
            "coins=9711\nmuenzspeicher=5111\nspiele=0\n");
}

}  // namespace
}  // namespace kwiba
