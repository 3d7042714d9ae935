// Stand-ins for the running plays until they are written for real. Each does
// the least that keeps the game whole: it draws what the real play draws
// from chance, so the pitches after it come out the same, and changes
// nothing on the bases.
#include <string>

#include "running/running.h"
#include "scoreboard/layout.h"
#include "shell/game.h"

namespace korvex {
namespace {

void PrintMessage(Game& g, std::string_view text) {
  g.m.screen.Locate(layout::kMessageLine.row, layout::kMessageLine.col);
  g.m.screen.PrintText(text);
}

}  // namespace

// The pitcher throws over and the runner gets back: the pitch is not thrown.
void PickoffThrow(Game& g) {
  g.s.pickoffPlay = 1;
  PrintMessage(g, std::string(25, ' '));
  PrintMessage(g, "Pick-off throw!          ");
  g.s.pickoffRoll = static_cast<float>(g.m.Decide(25));
}

}  // namespace korvex
