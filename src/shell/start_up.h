// Everything between launching the program and the first pitch, and the
// change-speeds dialog.
#pragma once

#include <string_view>

#include "shell/cycle.h"

namespace korvex {

struct Game;

// Clears the record, shows the title and intro pages, takes the settings,
// draws the game page, seeds chance from the clock; returns the first pitch's
// booking's successor.
Next StartProgram(Game& g);
void ChangeSpeedsDialog(Game& g);
// The seed a clock text "hh:mm:ss" gives: the character codes of its last
// two characters added ("37" gives 55 + 51 = 106).
int ClockSeed(std::string_view clockText);

}  // namespace korvex
