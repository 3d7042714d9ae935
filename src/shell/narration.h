// The game told in words, for a player who listens to it or reads it on a
// braille display: each message as it goes on the message line and, after
// each play, where the game stands. Plain text from the game's record and the
// play event, so the desktop's voice and the page's live region say the same.
#pragma once

#include <functional>
#include <string>

#include "shell/observer.h"

namespace korvex {

// "1st", "2nd", "3rd", "11th": an inning as the game's words give it.
std::string Ordinal(int n);

struct Game;

// The count as the next pitch faces it: "Strike two.", "Ball one.",
// "Two balls, one strike.", "Full count.", "Ball four."; empty for a count not
// yet begun (no balls, no strikes).
std::string CountWords(int balls, int strikes);

// After a play: the count, the outs, the bases and the score, as
// "Strike two. Two outs, a runner on second. Visitors 3, Home 2."; after a
// third out, the end of the half-inning and the score.
std::string SituationLine(const GameState& s, const PlayEvent& play);

// The new game's first line: "Visitors at Home. Top of the 1st."
std::string GameBeginsLine(const GameState& s);

// The final score, a no-hitter if there was one, and the question the board asks.
std::string GameOverLine(const GameState& s);

// Tells `say` every line of the game as it comes, chained onto whatever
// already watches it. `say` must not wait: the game's clock runs on.
void NarrateGame(Game& g, std::function<void(const std::string&)> say);

}  // namespace korvex
