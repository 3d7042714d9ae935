// The simulator's player, who answers the game the same way every time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "session.h"

namespace korvex::sim {

// S pressed before a chosen pitch, and the texts then typed at the dialog's
// prompts in order; a refused text is followed by the next. When the texts
// run out the run's own speeds are typed.
struct SpeedChange {
  long long beforePitch = 0;  // the pitch of the run, from 1
  std::vector<std::string> texts;
};

struct PlayerSettings {
  int games = 10;
  std::string gameSpeed = "10", pitchSpeed = "10";
  std::vector<SpeedChange> speedChanges;
  // The player's own generator: how long each page is read and how long the
  // batter takes before each pitch.
  std::uint32_t seed = 1;
};

// Enter on every page, the two speeds and two team names at the prompts, P
// before every pitch (the batter does the swinging), S before the chosen
// pitches, and Y at the end of each game but the last.
Player ScriptedPlayer(const PlayerSettings& settings);

}  // namespace korvex::sim
