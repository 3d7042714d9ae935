// The scalar fields of the game record by name, for the simulator's trace:
// every number, flag and text of GameState, the arrays left out.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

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

// The same, keeping each field's text as last written: a field whose value
// is as it was the last time is copied, not written anew (most of the game
// record stands still from one line of a trace to the next).
class ScalarFieldWriter {
 public:
  void Append(std::string& out, const GameState& s);

 private:
  struct Written {
    bool valid = false;
    std::uint32_t bits = 0;  // the float's or the integer's bits
    std::string value;       // a text's value
    std::string text;        // the key and the value as written
  };
  std::vector<Written> written_;
};

}  // namespace korvex::sim
