// Turtle strings, any bytes at all, on both graphics pages from any start.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/screen.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  korvex::Screen screen;
  // First byte: the page and the pen's colour; the next two: where the pen starts.
  screen.SetMode(data[0] & 0x80 ? korvex::Mode::Graphics480 : korvex::Mode::Graphics200);
  const double x = static_cast<double>(data[1]) * 3 - 64;
  const double y = static_cast<double>(data[2]) * 2 - 32;
  screen.Plot(x, y, data[0] & 15);
  const std::string_view commands(reinterpret_cast<const char*>(data + 3), size - 3);
  screen.Turtle(commands);
  screen.Turtle(commands);  // again from where the first left the pen, at its scale
  return 0;
}
