// A game: the one record of the game and the machine it runs on. Every
// procedure of the game is a free function taking Game&.
#pragma once

#include "platform/figure.h"
#include "platform/machine.h"
#include "shell/game_state.h"
#include "shell/observer.h"

namespace korvex {

struct Game {
  explicit Game(Host& host) : m(host) {}
  Machine m;
  GameState s;
  // What the figures cover of the ball park, so that a figure taken away
  // leaves the park as it was: the batter's poses, the pitcher's, and the
  // marks and scribbles shown on the field for a moment, one at a time.
  FigureMemory batterFigure, pitcherFigure, markFigure;
  Observer obs;  // empty unless a tool watches the game
};

// The game's busy-wait: n empty iterations of the given loop class.
inline void Wait(Game& g, double n, LoopClass loop) { g.m.Wait(n, loop); }

// The end of the program: the screen cleared; the caller returns Next::Quit.
inline void EndProgram(Game& g) { g.m.screen.ClearScreen(); }

}  // namespace korvex
