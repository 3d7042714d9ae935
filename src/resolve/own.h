// The resolve folder's own steps, for its files and its tests.
#pragma once

#include <string_view>

#include "resolve/resolve.h"

namespace korvex {

// When the announcer shows a result's message.
enum class MessageGroup {
  None,        // no message
  Early,       // before the runners move
  Late,        // after they have moved
  AfterPause,  // like Early, a second after the bunt's caption
  HomeRun,     // no message; the scoreboard is restored after the banner
};

// The 25-character message of a result code; empty for codes without one.
std::string_view ResultMessage(int code);
MessageGroup ResultGroup(int code);

// Draws the play number from 1 to playRollRange.
void RollPlayNumber(Game& g);

// Fewer than two outs.
void PlayBases0(Game& g);
void PlayBases1(Game& g);
void PlayBases2(Game& g);
void PlayBases3(Game& g);
void PlayBases12(Game& g);
void PlayBases13(Game& g);
void PlayBases23(Game& g);
void PlayBases123(Game& g);
// Two outs.
void PlayBases0TwoOuts(Game& g);
void PlayBases1TwoOuts(Game& g);
void PlayBases2TwoOuts(Game& g);
void PlayBases3TwoOuts(Game& g);
void PlayBases12TwoOuts(Game& g);
void PlayBases13TwoOuts(Game& g);
void PlayBases23TwoOuts(Game& g);
void PlayBases123TwoOuts(Game& g);

}  // namespace korvex
