// The simulator's player, who answers the game the same way every time.
#pragma once

#include <string>

#include "session.h"

namespace korvex::sim {

// Enter on every page, the two speeds and two team names at the prompts, P
// before every pitch (the batter does the swinging), and Y at the end of
// each game but the last of `games`.
Player ScriptedPlayer(int games, std::string gameSpeed, std::string pitchSpeed);

}  // namespace korvex::sim
