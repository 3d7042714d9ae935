// Placeholder until the full record is written.
#pragma once
namespace korvex {
struct GameState {};
}  // namespace korvex
