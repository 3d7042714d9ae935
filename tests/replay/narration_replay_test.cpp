// Every recorded game told in words, as the window's narration tells it:
// each play's messages in the order the board showed them, straight after
// them the line with the score the play left, a game's first and last
// lines, and the replay still the same as recorded with the narration on.
#include "shell/narration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/hosts/virtual_host.h"
#include "replay/box_score.h"
#include "replay/replayer.h"
#include "shell/game.h"
#include "support/recorded_run.h"

namespace korvex::replay {
namespace {

namespace fs = std::filesystem;

// The cast drops the fraction, so 3.0 comes out as "3" where std::to_string of the float would
// give "3.000000".
std::string Runs(float runs) { return std::to_string(static_cast<long long>(runs)); }

TEST(NarrationOfRecordings, EveryPlayTold) {
  const fs::path folder = fs::path(KORVEX_SOURCE_DIR) / "tests" / "replays";
  int recordings = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() != ".kvxr") continue;
    SCOPED_TRACE(entry.path().filename().string());
    recordings += 1;
    const Recording recording = test::ReadRecordingFile(entry.path());
    // The box score and the narrated replay below each get a host of their own, so neither starts
    // from what the other left behind.
    VirtualHost boxHost;
    const BoxScoreResult box = MakeBoxScore(recording, boxHost);
    ASSERT_TRUE(box.box) << box.error;

    std::vector<std::string> lines;
    VirtualHost host;
    const ReplayOutcome outcome = Replay(recording, host, nullptr, [&lines](Game& g) {
      NarrateGame(g, [&lines](const std::string& line) { lines.push_back(line); });
    });
    EXPECT_EQ(outcome.verdict, ReplayOutcome::Verdict::Same) << outcome.line;

    // One past the last line matched. It only moves forward, which is what enforces the order: a
    // first line at 0, messages at 1 and 2, then the score must be at 3 and the next search starts
    // at 4.
    std::size_t at = 0;
    int finished = 0;
    for (const BoxGame& game : box.box->games) {
      finished += game.finished;
      const auto begins = std::find(lines.begin() + static_cast<long>(at), lines.end(),
                                    game.visitor + " at " + game.home + ". Top of the 1st.");
      ASSERT_NE(begins, lines.end()) << "no first line for " << game.visitor << " at " << game.home;
      at = static_cast<std::size_t>(begins - lines.begin()) + 1;
      for (const BoxPlay& play : game.plays) {
        for (const std::string& message : play.messages) {
          // Other lines may stand between messages, but a message shown twice needs two lines,
          // since the search starts after the last match.
          const auto said = std::find(lines.begin() + static_cast<long>(at), lines.end(), message);
          ASSERT_NE(said, lines.end()) << "\"" << message << "\" of update " << play.update << " never said";
          at = static_cast<std::size_t>(said - lines.begin()) + 1;
        }
        ASSERT_LT(at, lines.size());
        const std::string score =
            game.visitor + " " + Runs(play.score[0]) + ", " + game.home + " " + Runs(play.score[1]) + ".";
        // No search here: the score has to be the very next line after the play's last message.
        const std::string& after = lines[at];
        EXPECT_TRUE(after.ends_with(score)) << "update " << play.update << ": \"" << after << "\", not the score " << score;
        // Comparing the two truths checks both ways: the words stand at three outs and are absent
        // otherwise.
        EXPECT_EQ(after.starts_with("Three outs"), play.outs == 3) << after;
        at += 1;
      }
    }
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("Game over: "); }),
              finished);
  }
  // Without this floor an empty folder would pass, as the loop would check nothing.
  EXPECT_GE(recordings, 9);
}

}  // namespace
}  // namespace korvex::replay
