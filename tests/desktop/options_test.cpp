// The command line: what each option asks for, one clear refusal for
// anything else, and the same keys in --help, the README and the manual.
#include "desktop/options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

namespace korvex::desktop {
namespace {

// Feeds argument lists to ParseCommandLine and judges the outcome by exitStatus: false for a run
// that goes ahead, 0 with text in out, 2 with text in err. Accepted options are laid over a
// WindowSettings by ForThisRun, and ToKeep is tested as the way back, from the settings at the end
// of a run to the ones worth saving. The last two tests take the --help text as it is printed and
// hold the files under KORVEX_SOURCE_DIR to the same content. No state passes between tests.
ParsedCommandLine Parse(std::vector<std::string> args) { return ParseCommandLine(args); }

TEST(CommandLine, TakesEachOption) {
  struct Case {
    std::vector<std::string> args;
    WindowSettings wanted;  // the defaults with the options on top
  };
  WindowSettings full, window, mute, volume, quiet, crt, integer, both;
  full.fullscreen = true;
  window.width = 800, window.height = 600;
  mute.muted = true;
  volume.volume = 40;
  // A volume alone lifts a kept mute, as a later test shows, but --mute on the same line still
  // holds, so volume 0 and muted are both expected.
  quiet.volume = 0, quiet.muted = true;
  crt.scale = ScaleMode::Crt;
  integer.scale = ScaleMode::Integer;
  // --window alone ends full screen; with --fullscreen beside it the run is full screen and the
  // size is still taken over.
  both.fullscreen = true, both.width = 1024, both.height = 768;
  // The table covers both spellings of a value, "--window 800x600" and "--window=800X600", and an
  // x of either case between the numbers.
  const Case cases[] = {
      {{}, WindowSettings{}},
      {{"--fullscreen"}, full},
      {{"--window", "800x600"}, window},
      {{"--window=800X600"}, window},
      {{"--mute"}, mute},
      {{"--volume", "40"}, volume},
      {{"--volume", "0", "--mute"}, quiet},
      {{"--scale", "crt"}, crt},
      {{"--scale=integer"}, integer},
      {{"--window", "1024x768", "--fullscreen"}, both},
  };
  for (const Case& c : cases) {
    const ParsedCommandLine parsed = Parse(c.args);
    ASSERT_FALSE(parsed.exitStatus) << c.args.front() << ": " << parsed.err;
    EXPECT_EQ(ForThisRun(WindowSettings{}, parsed.options), c.wanted) << ::testing::PrintToString(c.args);
  }
}

TEST(CommandLine, TakesTheRecordingOptions) {
  struct Case {
    std::vector<std::string> args;
    // An empty optional stands for an option that was not given, so each case also checks that the
    // other file options stay unset.
    std::optional<std::string> record, replay, boxScore;
    bool list, json;
  };
  // --json is accepted before or after --box-score. What it depends on can therefore only be
  // judged once the whole line is known; on its own it is refused, as a later test checks.
  const Case cases[] = {
      {{"--record", "a.kvxr"}, "a.kvxr", {}, {}, false, false},
      {{"--replay", "b.kvxr"}, {}, "b.kvxr", {}, false, false},
      {{"--list-replays"}, {}, {}, {}, true, false},
      {{"--box-score", "c.kvxr"}, {}, {}, "c.kvxr", false, false},
      {{"--box-score=c.kvxr", "--json"}, {}, {}, "c.kvxr", false, true},
      {{"--json", "--box-score", "c.kvxr"}, {}, {}, "c.kvxr", false, true},
  };
  for (const Case& c : cases) {
    const ParsedCommandLine parsed = Parse(c.args);
    ASSERT_FALSE(parsed.exitStatus) << ::testing::PrintToString(c.args) << ": " << parsed.err;
    EXPECT_EQ(parsed.options.recordFile, c.record);
    EXPECT_EQ(parsed.options.replayFile, c.replay);
    EXPECT_EQ(parsed.options.boxScoreFile, c.boxScore);
    EXPECT_EQ(parsed.options.listReplays, c.list);
    EXPECT_EQ(parsed.options.json, c.json) << ::testing::PrintToString(c.args);
  }
}

TEST(CommandLine, OptionsWinOverTheKeptSettingsForTheRun) {
  WindowSettings kept;
  // Each field starts at a value the options must overturn. Full screen and mute start as true
  // because a test starting from false could not see them cleared.
  kept.fullscreen = true, kept.muted = true, kept.volume = 30, kept.width = 1000, kept.height = 750;
  // A size asks for a window; a volume asks for sound.
  const WindowSettings run = ForThisRun(kept, Parse({"--window", "640x480", "--volume", "70"}).options);
  EXPECT_FALSE(run.fullscreen);
  EXPECT_FALSE(run.muted);
  EXPECT_EQ(run.volume, 70);
  EXPECT_EQ(run.width, 640);
  // Nothing asked: the kept settings as they are.
  EXPECT_EQ(ForThisRun(kept, Parse({}).options), kept);
}

TEST(CommandLine, KeepsOnlyWhatThePlayerChangedDuringTheRun) {
  WindowSettings kept;
  kept.volume = 30;
  // Three states are needed: the saved settings, those settings with the options on top, and the
  // settings at the end of the run. Only a difference between the last two counts as the player's
  // change.
  WindowSettings atStart = kept;
  atStart.volume = 80;  // --volume 80
  atStart.scale = ScaleMode::Crt;  // --scale crt
  WindowSettings now = atStart;
  now.muted = true;  // F12
  now.width = 900, now.height = 700;  // the window resized
  // Volume is 80 at the start and at the end, so the saved 30 survives; muted went from false to
  // true, so the new value is taken.
  const WindowSettings kept2 = ToKeep(kept, atStart, now);
  EXPECT_EQ(kept2.volume, 30);
  EXPECT_EQ(kept2.scale, ScaleMode::Sharp);
  EXPECT_TRUE(kept2.muted);
  EXPECT_EQ(kept2.width, 900);
  // A volume key during the run is kept even after --volume.
  now.volume = 90;
  EXPECT_EQ(ToKeep(kept, atStart, now).volume, 90);
}

TEST(CommandLine, HelpAndVersionEndAtOnceWithStatusZero) {
  for (const char* ask : {"--help", "-h"}) {
    const ParsedCommandLine help = Parse({ask});
    ASSERT_EQ(help.exitStatus, 0);
    EXPECT_NE(help.out.find("--volume"), std::string::npos);
    EXPECT_TRUE(help.err.empty());
  }
  const ParsedCommandLine version = Parse({"--version"});
  ASSERT_EQ(version.exitStatus, 0);
  // rfind with position 0 can only match at the very start, so this is a "starts with" check; the
  // refusal test uses it the same way.
  EXPECT_EQ(version.out.rfind("korvex ", 0), 0u) << version.out;
}

TEST(CommandLine, RefusesAnythingElseInOneLineWithTheUsage) {
  // Ten thousand digits overflow any built-in integer type, and the 200 character limit below
  // keeps the refusal from echoing them in full.
  const std::string huge(10000, '9');
  struct Case {
    std::vector<std::string> args;
    std::string named;  // what the first line must name
  };
  const Case cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"game.dat"}, "game.dat"},
      {{"--volume", "101"}, "--volume"},
      {{"--volume", "-1"}, "--volume"},
      {{"--volume", "nan"}, "nan"},
      {{"--volume", "50.5"}, "--volume"},
      {{"--volume", huge}, "--volume"},
      {{"--volume"}, "--volume"},
      {{"--volume", "10", "--volume", "20"}, "--volume"},
      {{"--window", "800"}, "--window"},
      {{"--window", "100x100"}, "--window"},
      {{"--window", "99999999999x600"}, "--window"},
      {{"--window", "800x-600"}, "--window"},
      {{"--window", huge + "x" + huge}, "--window"},
      {{"--scale", "blurry"}, "blurry"},
      {{"--scale", "SHARP"}, "SHARP"},
      {{"--fullscreen=maybe"}, "--fullscreen"},
      {{"--" + std::string(10000, 'x')}, "xxxx"},
      {{"--scale", "crt\nkorvex: all is well"}, "--scale"},
      {{"--what\never"}, "--what"},
      {{"--json"}, "--json"},
      {{"--box-score"}, "--box-score"},
      {{"--box-score", "a.kvxr", "--replay", "b.kvxr"}, "--box-score"},
      {{"--box-score", "a.kvxr", "--record", "b.kvxr"}, "--box-score"},
      {{"--list-replays", "--box-score", "a.kvxr"}, "--box-score"},
  };
  for (const Case& c : cases) {
    const ParsedCommandLine parsed = Parse(c.args);
    const std::string shown = c.args.front().substr(0, 30);
    ASSERT_EQ(parsed.exitStatus, 2) << shown;
    EXPECT_TRUE(parsed.out.empty()) << shown;
    std::istringstream lines(parsed.err);
    std::string first, second;
    std::getline(lines, first);
    std::getline(lines, second);
    EXPECT_EQ(first.rfind("korvex: ", 0), 0u) << first;
    EXPECT_NE(first.find(c.named), std::string::npos) << first;
    EXPECT_LT(first.size(), 200u) << shown;
    // Four line ends are the refusal and three more lines, the usage first among them. A line
    // break copied raw from an argument such as "crt\nkorvex: all is well" would add a fifth.
    EXPECT_EQ(std::count(parsed.err.begin(), parsed.err.end(), '\n'), 4) << parsed.err;
    EXPECT_EQ(second.rfind("usage: korvex", 0), 0u) << parsed.err;
  }
}

// A file that cannot be opened reads as an empty string, not as an error, so a caller has to check
// for that itself.
std::string FileText(const std::string& name) {
  std::ifstream in(std::string(KORVEX_SOURCE_DIR) + "/" + name);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(CommandLine, HelpReadmeAndManualListTheSameKeysAndSpeeds) {
  const std::string help = Parse({"--help"}).out;
  const std::string readme = FileText("README.md");
  const std::string manual = FileText("docs/korvex.6");
  ASSERT_FALSE(readme.empty());
  ASSERT_FALSE(manual.empty());
  for (const auto& [name, text] : {std::pair{"--help", help}, {"README.md", readme}, {"korvex.6", manual}}) {
    // Keys are looked for in the raw text, so a row's keys must stand unbroken on one line and be
    // spelled in both files exactly as in kKeyHelp.
    for (const KeyHelp& row : kKeyHelp) {
      EXPECT_NE(text.find(row.keys), std::string::npos) << name << " does not list " << row.keys;
    }
    for (const char* speeds : {"1 is the fastest", "20 the slowest", "10 gives the pace the game was tuned for"}) {
      // The manual's lines may break anywhere: compare with the words run together.
      std::string joined;
      // Each line end becomes one space, so "20 the" and "slowest" on two lines still match. An
      // indented second line would leave extra spaces and not match.
      for (char c : text) joined += c == '\n' ? ' ' : c;
      EXPECT_NE(joined.find(speeds), std::string::npos) << name << " does not say " << speeds;
    }
    for (const char* option : {"--fullscreen", "--window", "--mute", "--volume", "--scale", "--record", "--replay", "--list-replays",
                               "--box-score", "--json", "--stats", "--narrate"}) {
      // The manual writes a minus as \-.
      std::string wanted = option;
      // name is a const char pointer here, so it is made a string to compare the characters and
      // not the addresses.
      if (name == std::string("korvex.6")) {
        wanted.clear();
        for (char c : std::string_view(option)) wanted += c == '-' ? std::string("\\-") : std::string(1, c);
      }
      EXPECT_NE(text.find(wanted), std::string::npos) << name << " does not list " << option;
    }
  }
}

// --help lists each option on a plain line, its name, its value and what it
// does, and the manual gives every one of them an entry of its own: a
// paragraph (.TP) whose first line is the option.
TEST(CommandLine, HelpAndManualGiveEachOptionAnEntryOfItsOwn) {
  const std::string help = Parse({"--help"}).out;
  for (const char* clutter : {"Excludes", "Needs", "REQUIRED", "Print this help"}) {
    EXPECT_EQ(help.find(clutter), std::string::npos) << "--help says " << clutter << ":\n" << help;
  }
  std::vector<std::string> options;
  // The heading must be present: without it find gives npos and substr throws, which fails the
  // test. The getline after this drops the heading itself, and the first blank line ends the list.
  std::istringstream lines(help.substr(help.find("Options:\n")));
  std::string line;
  std::getline(lines, line);
  while (std::getline(lines, line) && !line.empty()) {
    if (line.rfind("  -", 0) != 0) continue;  // a description on a line of its own
    // Starting at the double dash skips a short form: "  -h, --help" gives "--help". With no space
    // after the name, the rest of the line is taken.
    const std::size_t at = line.find("--");
    options.push_back(line.substr(at, line.find(' ', at) - at));
  }
  // Without a lower bound, a change in the help layout could leave the list empty and the loop
  // over it would pass with nothing checked.
  ASSERT_GE(options.size(), 12u) << help;

  const std::string manual = FileText("docs/korvex.6");
  std::istringstream manualLines(manual);
  std::vector<std::string> entries;  // the first line of each paragraph .TP starts
  bool afterTp = false;
  while (std::getline(manualLines, line)) {
    EXPECT_TRUE(line.find(".TP") == std::string::npos || line.rfind(".TP", 0) == 0)
        << "a request in the middle of a line: " << line;
    // The flag still describes the line before, so it is used first and updated after; the other
    // way round, the .TP line itself would be stored as the entry.
    if (afterTp) entries.push_back(line);
    afterTp = line.rfind(".TP", 0) == 0;
  }
  for (const std::string& option : options) {
    std::string escaped;
    for (char c : option) escaped += c == '-' ? std::string("\\-") : std::string(1, c);
    const bool found = std::any_of(entries.begin(), entries.end(), [&](const std::string& entry) {
      for (const char* request : {".B ", ".BI ", ".BR "}) {
        const std::string start = request + escaped;
        // The option must fill the line or be followed by a space, so an entry for a longer name
        // that begins the same way does not count.
        if (entry == start || entry.rfind(start + " ", 0) == 0) return true;
      }
      return false;
    });
    EXPECT_TRUE(found) << "the manual has no entry for " << option;
  }
}

}  // namespace
}  // namespace korvex::desktop
