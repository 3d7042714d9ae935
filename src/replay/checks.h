// The check of a scoreboard update: what a recording holds of the game at
// every update, so that a replay that goes another way is caught at the
// first update it touches.
#pragma once

#include <optional>
#include <string>

#include "replay/recording.h"

namespace korvex {
struct Game;
class Screen;
}

namespace korvex::replay {

// A hash of the active page's size and colour indices, 16 hex digits.
std::string PageHash(const Screen& screen);

// The message line as it stands on the game page.
std::string MessageLine(const Screen& screen);

// The check of update `update` as the game stands now.
Check MakeCheck(const Game& g, long long update, std::string site);

// The first field in which `got` differs from `want`, as "the page differs"
// or "outs is 2, the recording has 1"; nothing when they agree.
std::optional<std::string> FirstDifference(const Check& want, const Check& got);

// "update N (inning I, outs O, bases B)" of a recorded check.
std::string DescribeUpdate(const Check& check);

}  // namespace korvex::replay
