// The text-to-number reading, any bytes at all: it must always give a
// finite number, whatever is typed.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/text_number.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const double value = korvex::ValueOfText(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!std::isfinite(value)) std::abort();
  return 0;
}
