// Text from outside (option values, keys of a file) made fit for one line.
#pragma once

#include <string>
#include <string_view>

namespace korvex::desktop {

// At most `most` characters, control characters and bytes beyond ASCII shown
// as "?", and "..." where it was cut.
inline std::string Clipped(std::string_view text, std::size_t most = 40) {
  std::string out;
  for (char c : text.substr(0, most)) {
    const auto byte = static_cast<unsigned char>(c);
    out += byte < 32 || byte >= 127 ? '?' : c;
  }
  if (text.size() > most) out += "...";
  return out;
}

}  // namespace korvex::desktop
