// The scalar fields of the game record by name, for the simulator's trace:
// every number, flag and text of GameState, the arrays left out.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "shell/game_state.h"

namespace korvex::sim {

struct ScalarField {
  std::string_view name;  // exactly the member's name
  std::variant<float GameState::*, std::int16_t GameState::*, std::string GameState::*> member;
};

// Every scalar field of GameState, in the order the record declares them.
// Not listed: the arrays visitorLineup, homeLineup, releaseX, surfaceHeight,
// inningLabels and lineScore.
std::span<const ScalarField> ScalarFields();
inline constexpr int kArrayFieldsOfGameState = 6;

// Appends {"name":value,...} for every scalar field: numbers as numbers that
// read back as the same value, texts as strings.
void AppendScalarFields(std::string& out, const GameState& s);

}  // namespace korvex::sim
