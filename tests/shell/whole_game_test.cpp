// Whole games through the real pitch cycle on the virtual host: the player
// presses P before every pitch and never swings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "art/art.h"
#include "platform/hosts/virtual_host.h"
#include "scoreboard/scoreboard.h"
#include "shell/game.h"
#include "shell/own.h"

namespace korvex {
namespace {

// The part of the start-up that a game needs, without the pages and prompts.
Next StartQuickGame(Game& g) {
  ResetProgramStart(g.s);
  g.s.gameSpeedText = "1";
  g.s.pitchSpeedText = "1";
  g.s.visitorName = "Visitors";
  g.s.homeName = "Home";
  ResetNewGame(g.s);
  g.m.screen.SetMode(Mode::Graphics200);
  DrawBallpark(g);
  RedrawFielders(g);
  ShowBaseState(g);
  UpdateScoreboard(g);
  g.s.batterColor = 11;
  ResetNewGameAfterField(g.s);
  return Next::PlayResetThenPitchStart;
}

bool AnotherGamePromptShown(const Screen& screen) {
  return screen.CharAt(15, 40) == 'T' && screen.CharAt(17, 40) == 'T';
}

TEST(WholeGame, TwoGamesInOneRunEndAtThePromptWithAFlatStack) {
  VirtualHost host;
  Game g(host);

  int games = 0, restarts = 0, pitchStarts = 0;
  std::vector<float> finalInnings;
  std::uintptr_t lowest = UINTPTR_MAX, highest = 0;
  auto watchDepth = [&] {
    const auto depth = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    lowest = std::min(lowest, depth);
    highest = std::max(highest, depth);
    ++pitchStarts;
  };
  CycleSteps steps{
      [&](Game& game) {
        ++games;
        return StartQuickGame(game);
      },
      [&](Game& game) {
        watchDepth();
        return PitchStartChecked(game);
      },
      [&](Game& game) {
        watchDepth();
        return PitchStart(game);
      },
      PlayReset,
      [&](Game& game) {
        ++restarts;
        Restart(game);
      }};

  // P at every pitch; at the end of the first game Y, at the end of the second any other key.
  host.onWaitForKey = [&](VirtualHost& h, double) {
    if (!AnotherGamePromptShown(g.m.screen)) {
      h.TypeText("P");
      return;
    }
    finalInnings.push_back(g.s.inning);
    h.TypeText(finalInnings.size() == 1 ? "Y" : "N");
  };

  RunProgram(g, steps);

  EXPECT_EQ(games, 2);
  EXPECT_EQ(restarts, 1);
  EXPECT_EQ(g.s.quitRequested, 1.0f);
  ASSERT_EQ(finalInnings.size(), 2u);
  for (float inning : finalInnings) EXPECT_GE(inning, 9.0f);
  EXPECT_GT(pitchStarts, 2 * 9 * 6);  // at least three batters a half-inning
  EXPECT_LE(highest - lowest, 256u) << "the stack grew from one pitch to the next";
}

}  // namespace
}  // namespace korvex
