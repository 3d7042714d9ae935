// Writes the game's icon, the baseball the window shows in its title bar, as
// a PNG file for the desktop entry. Run at build time.
//
// Usage: korvex-icon path/to/korvex.png
#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <string_view>
#include <vector>

#include "platform/hosts/sdl_icon.h"
#include "platform/png.h"
#include "platform/screen.h"

namespace {

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
  }
  return ~crc;
}

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

std::uint32_t BigEndianAt(const std::vector<std::uint8_t>& png, std::size_t at) {
  return (std::uint32_t{png[at]} << 24) | (std::uint32_t{png[at + 1]} << 16) |
         (std::uint32_t{png[at + 2]} << 8) | std::uint32_t{png[at + 3]};
}

// The palette picture with the clear colour made see-through: a tRNS chunk
// right after the palette, opaque for every colour before the clear one.
std::vector<std::uint8_t> WithClearColour(const std::vector<std::uint8_t>& png) {
  constexpr std::size_t kSignature = 8;
  std::size_t at = kSignature;
  while (at + 12 <= png.size()) {
    const std::size_t length = BigEndianAt(png, at);
    const std::string_view type(reinterpret_cast<const char*>(png.data() + at + 4), 4);
    at += 12 + length;
    if (type != "PLTE") continue;
    // The type, then one alpha per palette entry up to the clear colour.
    constexpr std::size_t kAlphas = korvex::kIconClearColour + 1;
    std::array<std::uint8_t, 4 + kAlphas> body{'t', 'R', 'N', 'S'};
    std::fill(body.begin() + 4, body.end() - 1, 255);
    body.back() = 0;
    std::vector<std::uint8_t> chunk;
    PutBigEndian(chunk, kAlphas);
    chunk.insert(chunk.end(), body.begin(), body.end());
    PutBigEndian(chunk, Crc32(body.data(), body.size()));
    std::vector<std::uint8_t> out(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(at));
    out.insert(out.end(), chunk.begin(), chunk.end());
    out.insert(out.end(), png.begin() + static_cast<std::ptrdiff_t>(at), png.end());
    return out;
  }
  return png;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: korvex-icon path/to/icon.png\n";
    return 2;
  }
  korvex::Screen screen;
  const std::vector<std::uint8_t> square = korvex::DrawBaseballIcon(screen);
  const std::vector<std::uint8_t> png =
      WithClearColour(korvex::EncodePng(korvex::kIconSize, korvex::kIconSize, square));
  std::ofstream file(argv[1], std::ios::binary);
  file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  if (!file) {
    std::cerr << "korvex-icon: cannot write " << argv[1] << '\n';
    return 1;
  }
  return 0;
}
