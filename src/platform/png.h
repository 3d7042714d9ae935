// Pictures of colour indices as PNG files, through libpng: a palette picture
// with the 16 PC colours, compressed. For the screenshots, the icon and for
// looking at what a test or the simulator drew.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvex {

class Screen;

// A picture of colour indices, row-major (colours above 15 are written as
// their low four bits).
struct IndexedPicture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> indices;
};

// The PNG file of a picture of colour indices (0 to 15, row-major);
// `clearColour` (0 to 15), when given, is written as see-through. Empty when
// the picture is empty or libpng refuses it.
std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint8_t>& indices,
                                    std::optional<int> clearColour = std::nullopt);

// The colour indices of a PNG file written by EncodePng; nullopt for
// anything else (another kind of picture, a damaged file).
std::optional<IndexedPicture> DecodePng(const std::vector<std::uint8_t>& png);

// Writes the active page of the screen; false when the file cannot be written.
bool WritePng(const std::string& path, const Screen& screen);

}  // namespace korvex
