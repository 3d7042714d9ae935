/*
 * Drives AnnouncePlay on a game in graphics mode and reads the outcome back from the screen's text
 * and pixels and from the game state. The result, runner note and outs go in through g.s. What
 * shows while the runners move is caught by a beforePoll hook, which has to be in place before the
 * call because the dots are erased by its end. Table rows share one game, so what a row leaves
 * behind is still there for the next.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "resolve/own.h"
#include "resolve_fixture.h"
#include "support/page_text.h"

namespace korvex {
namespace {

constexpr int kMessageRow = 6, kMessageColumn = 19;
const std::string kBlankLine(25, ' ');

class Announcer : public ResolveTest {
 protected:
  void SetUp() override {
    g.m.screen.SetMode(Mode::Graphics200);
    ResetNewGame(g.s);
    g.s.gameSpeedText = "10";
  }
  std::string TextAt(int row, int column, int length) { return test::TextAt(g.m.screen, row, column, length); }
  std::string MessageLine() { return TextAt(kMessageRow, kMessageColumn, 25); }
  void Print(int row, int column, std::string_view text) {
    g.m.screen.Locate(row, column);
    g.m.screen.PrintText(text);
  }
  // Starts at y 49 so that yellow higher up, such as the scoreboard divider at (133, 30), stays
  // out of the set.
  std::set<std::pair<int, int>> YellowPixels() {
    std::set<std::pair<int, int>> dots;
    for (int y = 49; y < 200; ++y)
      for (int x = 0; x < 640; ++x)
        if (g.m.screen.PixelAt(x, y) == 14) dots.insert({x, y});
    return dots;
  }
};

TEST_F(Announcer, ShowsOutsBeforeTheRunnersRunAndHitsAfter) {
  struct Case {
    const char* what;
    float result, note;
    std::string whileRunning, after;
  };
  // An empty whileRunning means the play is not polled even once, as in both rows with note 0. An
  // out is already lettered at the first poll, while a hit leaves the line blank until the runners
  // are done.
  const Case cases[] = {
      {"fly out, runner tags up", FLY_OUT, 57, "Fly ball -- out          ", "Fly ball -- out          "},
      {"single, two runners", SINGLE, 5, kBlankLine, "Single                   "},
      {"walk: no result, runners only", 0, 1, kBlankLine, kBlankLine},
      {"nothing at all", 0, 0, "", kBlankLine},
      {"triple play, nobody runs", TRIPLE_PLAY, 0, "", "Triple play!!!!!         "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Print(kMessageRow, kMessageColumn, "an old message on the line");
    g.s.playResult = c.result;
    g.s.runnerNote = c.note;
    std::string seen;
    g.m.beforePoll = [&] {
      // Keeps the line as it stood at the first poll; later polls find seen filled and leave it.
      if (seen.empty()) seen = MessageLine();
    };
    AnnouncePlay(g);
    // The hook refers to this row's seen, so it is dropped before that string goes out of scope.
    g.m.beforePoll = nullptr;
    EXPECT_EQ(seen, c.whileRunning);
    EXPECT_EQ(MessageLine(), c.after);
  }
}

TEST_F(Announcer, ABuntResultReplacesTheBuntCaption) {
  Print(kMessageRow, kMessageColumn, "Attempted sacrifice      ");
  g.s.buntShown = 1;
  g.s.playResult = BUNT_SUCCESS;
  g.s.runnerNote = 56;
  std::string seen;
  g.m.beforePoll = [&] {
    if (seen.empty()) seen = MessageLine();
  };
  AnnouncePlay(g);
  EXPECT_EQ(seen, "Successful               ");
}

// Note 5: the batter runs home to first while the runner goes first to second.
TEST_F(Announcer, RunnerDotsRunTogetherAndLeaveNothingBehind) {
  std::vector<std::set<std::pair<int, int>>> steps;
  g.m.beforePoll = [&] { steps.push_back(YellowPixels()); };
  g.s.runnerNote = 5;
  AnnouncePlay(g);
  // Stops the test on a wrong count, since front, back and index 1 need those elements. The
  // batter's dot moves 9 pixels a step: from x 10, 18 further steps end at 172.
  ASSERT_EQ(steps.size(), 19u);
  EXPECT_EQ(steps.front(), (std::set<std::pair<int, int>>{{10, 188}, {173, 190}}));
  EXPECT_EQ(steps[1], (std::set<std::pair<int, int>>{{19, 188}, {175, 187}}));
  // The runner reaches the row of second base and drifts on while the batter runs.
  EXPECT_EQ(steps.back(), (std::set<std::pair<int, int>>{{172, 188}, {202, 145}}));
  EXPECT_TRUE(YellowPixels().empty());
  EXPECT_EQ(g.m.screen.PixelAt(174, 189), 15) << "the runner has left first base";
}

TEST_F(Announcer, AHomeRunPutsTheScoreboardTextBack) {
  Print(4, 3, "VISITORS");
  Print(kMessageRow, kMessageColumn, "an old message on the line");
  // The tenth inning cell then reads 11, which fills both its columns and so touches the 9 before
  // it.
  g.s.inning = 11;
  g.s.balls = 2;
  g.s.strikes = 1;
  g.s.playResult = HOME_RUN;
  AnnouncePlay(g);
  EXPECT_EQ(TextAt(3, 18, 20), " 1 2 3 4 5 6 7 8 911");
  EXPECT_EQ(TextAt(3, 40, 26), "R  H  E   SO  W BALLS    2");
  EXPECT_EQ(TextAt(3, 68, 6), "BATTER");
  EXPECT_EQ(TextAt(4, 56, 10), "STRIKES  1");
  EXPECT_EQ(TextAt(5, 68, 7), "PITCHER");
  EXPECT_EQ(TextAt(4, 3, 8), std::string(8, ' '));
  EXPECT_EQ(MessageLine(), kBlankLine);
  EXPECT_EQ(g.m.screen.PixelAt(133, 30), 14) << "the divider";
}

TEST_F(Announcer, TheRunnerOutAtThePlateMakesTwoOuts) {
  // The four pixels probed below lie inside this box, so they read 6 again once the marker is
  // gone.
  g.m.screen.Line(15, 175, 35, 190, 6, LineKind::FilledBox);  // the dirt at home
  g.s.outsCode = 0;
  g.s.playResult = FLY_OUT;
  g.s.runnerNote = 16;
  g.s.runnerOutAtHome = 1;
  AnnouncePlay(g);
  // The fly and the runner count together, taking the code from 0 to 2.
  EXPECT_EQ(g.s.outsCode, 2);
  EXPECT_EQ(g.s.runnerOutAtHome, 0);
  EXPECT_EQ(MessageLine(), "Out trying to score      ");
  for (auto [x, y] : {std::pair{22, 185}, {22, 181}, {23, 180}, {28, 180}})
    EXPECT_EQ(g.m.screen.PixelAt(x, y), 6) << "marker gone at " << x << "," << y;
}

TEST_F(Announcer, TheRunnerStepWaitFollowsTheGameSpeed) {
  struct Case {
    const char* speed;
    float delay;
  };
  // A speed without a row keeps the wait of the last announcement.
  const Case cases[] = {{"1", 25}, {"6", 275}, {"7", 300}, {"8", 325}, {"20", 1000},
                        {"21", 1000}, {"fast", 1000}, {"9", 425}, {"0", 425}};
  // The order of the rows matters because the game is shared: "21" and "fast" expect the 1000 set
  // by "20", and "0" expects the 425 set by "9".
  for (const Case& c : cases) {
    g.s.gameSpeedText = c.speed;
    AnnouncePlay(g);
    EXPECT_EQ(g.s.announcerDelay, c.delay) << c.speed;
  }
}

}  // namespace
}  // namespace korvex
