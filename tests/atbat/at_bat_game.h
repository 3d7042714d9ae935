// A game on the game page, as it stands before a pitch of a new game.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/hosts/virtual_host.h"
#include "shell/game.h"

namespace korvex::test {

struct GamePage {
  GamePage() {
    g.m.screen.SetMode(Mode::Graphics200);
    g.m.screen.SetColors(15, 0, 0);
    ResetNewGame(g.s);
    ResetNewGameAfterField(g.s);
    ResetPlay(g.s);
    g.s.gameSpeedText = "1";
    g.s.pitchSpeedText = "1";
    g.s.batterColor = 11;
  }
  GamePage(const GamePage&) = delete;
  GamePage& operator=(const GamePage&) = delete;

  VirtualHost host;
  Game g{host};
};

// The text on the message line.
inline std::string MessageText(const Game& g, int width = 25) {
  std::string text;
  for (int c = 19; c < 19 + width; ++c) text += g.m.screen.CharAt(6, c);
  return text;
}

class AtBatGame : public ::testing::Test, public GamePage {
 protected:
  std::string MessageLine() const { return MessageText(g); }
};

}  // namespace korvex::test
