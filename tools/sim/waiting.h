// What the game is waiting for when it waits for a key, read off the screen
// the way a player would read it.
#pragma once

#include "platform/screen.h"

namespace korvex::sim {

enum class Waiting {
  Page,           // the title page or an intro page: any key
  GameSpeed,      // a line: the game speed at start-up
  PitchSpeed,     // a line: the pitching speed at start-up
  VisitorName,    // a line
  HomeName,       // a line
  NewGameSpeed,   // a line: the change-speeds dialog
  NewPitchSpeed,  // a line: the change-speeds dialog
  PrePitch,       // the game page before a pitch: P, S, H, Q
  AnotherGame,    // the end of a game: Y for another
};

Waiting WhatTheGameWaitsFor(const Screen& screen);

}  // namespace korvex::sim
