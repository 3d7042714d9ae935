// Writes the game's icon, the baseball the window shows in its title bar, as
// a PNG file for the desktop entry, the corners around the ball see-through.
// Run at build time.
//
// Usage: korvex-icon path/to/korvex.png
#include <cstdint>
#include <fstream>
#include <iostream>
#include <vector>

#include "platform/baseball_icon.h"
#include "platform/png.h"
#include "platform/screen.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: korvex-icon path/to/icon.png\n";
    return 2;
  }
  korvex::Screen screen;
  const std::vector<std::uint8_t> square = korvex::DrawBaseballIcon(screen);
  const std::vector<std::uint8_t> png =
      korvex::EncodePng(korvex::kIconSize, korvex::kIconSize, square, korvex::kIconClearColour);
  std::ofstream file(argv[1], std::ios::binary);
  file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  if (png.empty() || !file) {
    std::cerr << "korvex-icon: cannot write " << argv[1] << '\n';
    return 1;
  }
  return 0;
}
