// The game's icon: a baseball, drawn with the machine's own drawing services.
// The window shows it in its title bar; a build-time tool writes it as the
// PNG file of the desktop entry.
#pragma once

#include <cstdint>
#include <vector>

namespace korvex {

class Screen;

inline constexpr int kIconSize = 128;
// The colour that stands for "no picture here": the corners around the ball.
inline constexpr int kIconClearColour = 5;

// Draws the ball into the top-left kIconSize x kIconSize square of the
// 640 x 480 page (square pixels) and returns that square's colour indices,
// row by row.
std::vector<std::uint8_t> DrawBaseballIcon(Screen& screen);

}  // namespace korvex
