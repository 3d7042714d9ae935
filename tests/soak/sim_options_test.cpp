// The simulator's command line: every option and what it sets, the options
// that made a run kept in the order given, and one line naming anything else.
#include "sim/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvex::sim {
namespace {

// Feeds argument lists to ParseOptions and checks which outcome comes back: options, an error or a
// help text. Parse turns plain strings into the views that ParseOptions takes, so a test can write
// its command line as a list. The first test reads the accepted values and feeds the kept
// arguments back in, the second walks a table of refused command lines, and the third asks for
// help.
ParsedOptions Parse(const std::vector<std::string>& args) {
  // The views borrow the characters of args, and the tests read the result after those strings are
  // gone, so it has to hold its own copies.
  const std::vector<std::string_view> views(args.begin(), args.end());
  return ParseOptions(views);
}

TEST(SimOptions, TakesEachOption) {
  const ParsedOptions none = Parse({});
  // ASSERT leaves the test on failure, which keeps the lines below from dereferencing empty
  // options.
  ASSERT_TRUE(none.options) << none.error;
  EXPECT_EQ(none.options->player.games, 10);
  EXPECT_EQ(none.options->session.clock, "12:00:00");
  EXPECT_EQ(none.options->player.gameSpeed, "10");
  EXPECT_EQ(none.options->session.batter, BatterKind::Mix);
  EXPECT_EQ(none.options->session.batterSeed, 1u);
  EXPECT_TRUE(none.options->making.empty());

  const ParsedOptions all = Parse({"--games", "3", "--clock", "08:15:42", "--speeds", "3,15", "--batter", "twice",
                                   "--batter-seed", "7", "--press-s", "30=21,2.5,abc", "--press-s=10=3,4",
                                   "--trace", "t.jsonl", "--record", "r.kvxr", "--games", "2"});
  ASSERT_TRUE(all.options) << all.error;
  const Options& o = *all.options;
  EXPECT_EQ(o.player.games, 2);  // the later value wins
  EXPECT_EQ(o.session.clock, "08:15:42");
  EXPECT_EQ(o.player.gameSpeed, "3");
  EXPECT_EQ(o.player.pitchSpeed, "15");
  EXPECT_EQ(o.session.batter, BatterKind::Twice);
  EXPECT_EQ(o.session.batterSeed, 7u);
  EXPECT_EQ(o.player.seed, 7u);
  ASSERT_EQ(o.player.speedChanges.size(), 2u);
  EXPECT_EQ(o.player.speedChanges[0].beforePitch, 10);  // in the order of their pitches
  EXPECT_EQ(o.player.speedChanges[0].texts, (std::vector<std::string>{"3", "4"}));
  EXPECT_EQ(o.player.speedChanges[1].texts, (std::vector<std::string>{"21", "2.5", "abc"}));
  EXPECT_EQ(o.tracePath, "t.jsonl");
  EXPECT_EQ(o.recordPath, "r.kvxr");
  EXPECT_TRUE(o.replayPath.empty());
  // What made the games, as given: --update remakes a recording from it.
  EXPECT_EQ(o.making, (std::vector<std::string>{"--games", "3", "--clock", "08:15:42", "--speeds", "3,15", "--batter",
                                                "twice", "--batter-seed", "7", "--press-s", "30=21,2.5,abc",
                                                "--press-s", "10=3,4", "--games", "2"}));
  // Parsing the kept list must yield the same list again, or a run remade from it would drift from
  // the first.
  const ParsedOptions again = ParseOptions(std::vector<std::string_view>(o.making.begin(), o.making.end()));
  ASSERT_TRUE(again.options);
  EXPECT_EQ(again.options->making, o.making);

  const ParsedOptions replay = Parse({"--replay", "r.kvxr", "--update"});
  ASSERT_TRUE(replay.options) << replay.error;
  EXPECT_EQ(replay.options->replayPath, "r.kvxr");
  EXPECT_TRUE(replay.options->update);
}

TEST(SimOptions, RefusesAnythingElseInOneLineNamingIt) {
  struct Case {
    std::vector<std::string> args;
    std::string named;
  };
  // Several cases sit just past a limit: 4294967296 is one more than 32 bits hold, and speeds fail
  // at 0 and 21. In "1=a", "2=b" the option takes one value, so the stray second is named. The
  // 10000-character texts and the line break test that the message stays short and on one line.
  const Case cases[] = {
      {{"--games", "0"}, "--games"},
      {{"--games", "2.5"}, "--games"},
      {{"--games"}, "--games"},
      {{"--games", std::string(10000, '9')}, "--games"},
      {{"--clock", "25:00:00"}, "--clock"},
      {{"--speeds", "10"}, "--speeds"},
      {{"--speeds", "0,10"}, "--speeds"},
      {{"--speeds", "10,21"}, "--speeds"},
      {{"--batter", "fast"}, "fast"},
      {{"--batter-seed", "-1"}, "--batter-seed"},
      {{"--batter-seed", "4294967296"}, "--batter-seed"},
      {{"--press-s", "0=1"}, "--press-s"},
      {{"--press-s", "x"}, "--press-s"},
      {{"--press-s", "1=a", "2=b"}, "2=b"},
      {{"--bogus"}, "--bogus"},
      {{"games"}, "games"},
      {{"--update"}, "--update"},
      {{"--replay", "r.kvxr", "--games", "2"}, "--replay"},
      {{"--replay", "r.kvxr", "--trace", "t"}, "--replay"},
      {{"--" + std::string(10000, 'x')}, "xxxx"},
      {{"--batter", "mix\nall is well"}, "--batter"},
  };
  for (const Case& c : cases) {
    const ParsedOptions parsed = Parse(c.args);
    // Cut to 30 characters so that a failure on the 10002-character option does not flood the
    // test's output.
    const std::string shown = c.args.front().substr(0, 30);
    EXPECT_FALSE(parsed.options) << shown;
    EXPECT_TRUE(parsed.help.empty()) << shown;
    EXPECT_NE(parsed.error.find(c.named), std::string::npos) << parsed.error;
    EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << parsed.error;
    EXPECT_LT(parsed.error.size(), 200u) << shown;
  }
}

TEST(SimOptions, HelpShowsTheUsageAndEveryOption) {
  for (const char* ask : {"--help", "-h"}) {
    const ParsedOptions parsed = Parse({"--games", "2", ask});
    EXPECT_FALSE(parsed.options);
    EXPECT_NE(parsed.help.find(kUsage), std::string::npos) << parsed.help;
    for (const char* option : {"--games", "--clock", "--speeds", "--batter", "--batter-seed", "--press-s", "--trace",
                               "--record", "--replay", "--update"}) {
      // The added space matters for --batter, which would otherwise be found inside --batter-seed
      // even if its own entry were gone.
      EXPECT_NE(parsed.help.find(std::string(option) + " "), std::string::npos) << option;
    }
  }
}

}  // namespace
}  // namespace korvex::sim
