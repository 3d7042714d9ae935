// Print templates with any values: the template first, then the values,
// separated by NUL bytes; a value that reads as a number is a number, any
// other is a string. The machine knows no infinities and no NaN, so those
// are left out.
#include <charconv>
#include <cmath>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  // First byte: the page and the row and column the printing starts at.
  const std::uint8_t place = data[0];
  const std::string_view all(reinterpret_cast<const char*>(data + 1), size - 1);

  std::vector<std::string_view> parts;
  for (std::size_t start = 0; start <= all.size();) {
    const std::size_t end = std::min(all.find('\0', start), all.size());
    parts.push_back(all.substr(start, end - start));
    start = end + 1;
  }
  std::vector<korvex::PrintValue> values;
  for (std::size_t i = 1; i < parts.size(); ++i) {
    double number = 0;
    const auto [end, error] = std::from_chars(parts[i].data(), parts[i].data() + parts[i].size(), number);
    if (error == std::errc() && end == parts[i].data() + parts[i].size()) {
      if (std::isfinite(number)) values.emplace_back(number);
    } else {
      values.emplace_back(parts[i]);
    }
  }

  const std::string text = korvex::Screen::FormatUsing(parts[0], values);
  (void)text;
  korvex::Screen screen;
  screen.SetMode(place & 0x80 ? korvex::Mode::Graphics200 : korvex::Mode::Text40);
  screen.Locate(1 + (place & 31), 1 + ((place >> 2) & 31) * 2);
  screen.PrintUsing(parts[0], values);
  return 0;
}
