// The two typed speeds as the animations read them: a whole number from 1 to
// 20 picks a row of an animation's own table; any other value picks none and
// leaves the counts that row would set as they were.
#pragma once

#include <optional>
#include <string>

#include "platform/host.h"
#include "platform/text_number.h"
#include "shell/game_state.h"

namespace korvex {

// The speed as a setting 1 to 20 when `k` is exactly one of those whole
// numbers; 0 for any other value.
inline int SpeedSetting(double k) {
  for (int setting = 1; setting <= 20; ++setting) {
    if (k == setting) return setting;
  }
  return 0;
}

// The typed game speed as a setting 1 to 20, or 0.
inline int GameSpeedSetting(const GameState& s) { return SpeedSetting(ValueOfText(s.gameSpeedText)); }

// The index 0 to 19 of the typed pitching speed, when it is a whole number from 1 to 20.
inline std::optional<int> PitchingSpeedIndex(const GameState& s) {
  const int setting = SpeedSetting(ValueOfText(s.pitchSpeedText));
  if (setting == 0) return std::nullopt;
  return setting - 1;
}

// The two speeds as questions, at the start and after S alike: the host may
// offer the answer last given to either.
inline constexpr LineQuestion kGameSpeedQuestion{"game_speed", 1, 20, ""};
inline constexpr LineQuestion kPitchSpeedQuestion{"pitching_speed", 1, 20, ""};

// A typed speed is taken when the number the text starts with lies within 1
// to 20; "2.5" is taken too, and so is "1e1".
inline bool SpeedAccepted(const std::string& text) {
  const double value = ValueOfText(text);
  return value >= 1 && value <= 20;
}

}  // namespace korvex
