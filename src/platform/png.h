// Writing a page as a PNG picture, for looking at what a test or the simulator
// drew. A palette picture with the 16 PC colours; the data is stored, not
// compressed, which any viewer reads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace korvex {

class Screen;

// The PNG file of a picture of colour indices (0 to 15, row-major).
std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint8_t>& indices);

// Writes the active page of the screen; false when the file cannot be written.
bool WritePng(const std::string& path, const Screen& screen);

}  // namespace korvex
