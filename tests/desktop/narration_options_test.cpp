// How the player asks for the narration and the season: --narrate and
// --narrate=stdout, narrate = true kept in the settings whatever the window
// writes there, --stats with or without files and with --json, and what is
// refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "desktop/options.h"
#include "desktop/settings.h"
#include "temp_folder.h"

namespace korvex::desktop {
namespace {

// Argument lists go straight into the command-line parser, and the tests read back the exit
// status, the parsed options and the error text. The settings test works first on text in memory,
// then on one file in a temporary folder that is saved, loaded and saved again, so its later steps
// depend on the earlier ones.
ParsedCommandLine Parse(std::vector<std::string> args) { return ParseCommandLine(args); }

TEST(NarrationOptions, NarrateAndStats) {
  struct Case {
    std::vector<std::string> args;
    // Empty means narration was not asked for, which differs from Speech, the value a bare
    // --narrate gives.
    std::optional<NarrationOut> narrate;
    bool stats;
    std::vector<std::string> paths;
    bool json;
  };
  const Case cases[] = {
      {{}, {}, false, {}, false},
      {{"--narrate"}, NarrationOut::Speech, false, {}, false},
      {{"--narrate=speech"}, NarrationOut::Speech, false, {}, false},
      {{"--narrate=stdout"}, NarrationOut::Stdout, false, {}, false},
      {{"--narrate=stdout", "--replay", "a.kvxr"}, NarrationOut::Stdout, false, {}, false},
      {{"--stats"}, {}, true, {}, false},
      {{"--stats", "--json"}, {}, true, {}, true},
      {{"--stats", "a.kvxr", "games"}, {}, true, {"a.kvxr", "games"}, false},
      {{"--json", "--stats", "a.kvxr"}, {}, true, {"a.kvxr"}, true},
  };
  for (const Case& c : cases) {
    const ParsedCommandLine parsed = Parse(c.args);
    // An ASSERT leaves the whole test, so the first refused case also ends the ones after it.
    ASSERT_FALSE(parsed.exitStatus) << ::testing::PrintToString(c.args) << ": " << parsed.err;
    EXPECT_EQ(parsed.options.narrate, c.narrate) << ::testing::PrintToString(c.args);
    EXPECT_EQ(parsed.options.stats, c.stats) << ::testing::PrintToString(c.args);
    EXPECT_EQ(parsed.options.statsPaths, c.paths) << ::testing::PrintToString(c.args);
    EXPECT_EQ(parsed.options.json, c.json) << ::testing::PrintToString(c.args);
  }
}

TEST(NarrationOptions, RefusedInOneLineWithTheUsage) {
  struct Case {
    std::vector<std::string> args;
    // For a clash of two options this is the one the message must mention: --stats with
    // --box-score has to name --stats.
    std::string named;
  };
  const Case cases[] = {
      {{"--narrate=loud"}, "--narrate"},
      {{"--narrate", "--narrate"}, "--narrate"},
      {{"--stats", "--box-score", "a.kvxr"}, "--stats"},
      {{"--stats", "--record", "a.kvxr"}, "--stats"},
      {{"--stats", "--list-replays"}, "--stats"},
      {{"--json", "--narrate"}, "--json"},
  };
  for (const Case& c : cases) {
    const ParsedCommandLine parsed = Parse(c.args);
    ASSERT_EQ(parsed.exitStatus, 2) << ::testing::PrintToString(c.args);
    const std::string first = parsed.err.substr(0, parsed.err.find('\n'));
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // check.
    EXPECT_EQ(first.rfind("korvex: ", 0), 0u) << first;
    EXPECT_NE(first.find(c.named), std::string::npos) << first;
    // Four newlines are the complaint's own line plus three more, so a usage text of another
    // length fails here.
    EXPECT_EQ(std::count(parsed.err.begin(), parsed.err.end(), '\n'), 4) << parsed.err;
  }
}

using NarrationSettings = TempFolder;

TEST_F(NarrationSettings, NarrateIsReadAndKeptWhenTheWindowWritesTheFile) {
  const SettingsText on = ReadSettingsText("volume = 30\nnarrate = true\n");
  EXPECT_TRUE(on.problems.empty());
  EXPECT_TRUE(on.narrate);
  EXPECT_EQ(on.settings.volume, 30);
  EXPECT_FALSE(ReadSettingsText("volume = 30\n").narrate);
  EXPECT_FALSE(ReadSettingsText("narrate = false\n").narrate);
  // The quotes make the value a string, not a boolean, and that is reported as one problem.
  const SettingsText bad = ReadSettingsText("narrate = \"yes\"\n");
  ASSERT_EQ(bad.problems.size(), 1u);
  EXPECT_EQ(bad.problems[0], "narrate: wants true or false");

  // The window's own change written: narrate stays as the player wrote it,
  // and a file that never had it does not gain it.
  const std::filesystem::path file = root / "korvex" / "settings.toml";
  WindowSettings changed;
  changed.muted = true;
  // An empty string means the save succeeded. The third argument is what puts narrate in the file.
  ASSERT_EQ(SaveSettings(file, changed, true), "");
  const LoadedSettings loaded = LoadSettings(file);
  EXPECT_EQ(loaded.warning, "");
  EXPECT_TRUE(loaded.narrate);
  EXPECT_TRUE(loaded.settings.muted);
  // Saving over the same file without the third argument drops the earlier narrate line, so a
  // caller must pass it at each save to keep it.
  ASSERT_EQ(SaveSettings(file, changed), "");
  // The raw text is read because loading gives false both for a missing narrate and for narrate =
  // false.
  std::ifstream in(file);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(text.find("narrate"), std::string::npos) << text;
}

}  // namespace
}  // namespace korvex::desktop
