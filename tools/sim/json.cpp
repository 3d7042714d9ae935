#include "json.h"

#include <charconv>
#include <cmath>

namespace korvex::sim {
namespace {

// Whole numbers below this are written out in full, never as 1e+06.
constexpr double kLargestWrittenWhole = 1e15;

template <class Number>
void AppendShortest(std::string& out, Number v) {
  if (!std::isfinite(v)) {
    out += "null";
    return;
  }
  if (std::trunc(v) == v && std::fabs(v) < kLargestWrittenWhole) {
    if (v == 0 && std::signbit(v)) {
      out += "-0.0";  // keeps the sign a reader would otherwise lose
      return;
    }
    AppendJsonInt(out, static_cast<long long>(v));
    return;
  }
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, v);
  out.append(text, result.ptr);
}

}  // namespace

void AppendJsonInt(std::string& out, long long v) {
  char text[24];
  const auto result = std::to_chars(text, text + sizeof text, v);
  out.append(text, result.ptr);
}

void AppendJsonFloat(std::string& out, float v) { AppendShortest(out, v); }

void AppendJsonDouble(std::string& out, double v) { AppendShortest(out, v); }

void AppendJsonString(std::string& out, std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  std::size_t plainFrom = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto byte = static_cast<unsigned char>(s[i]);
    const bool plain = byte >= 32 && byte <= 126 && byte != '"' && byte != '\\';
    if (plain) continue;
    // The plain characters before this one go in at once.
    out.append(s.data() + plainFrom, i - plainFrom);
    plainFrom = i + 1;
    if (byte == '"' || byte == '\\') {
      out += '\\';
      out += s[i];
    } else {
      // Bytes above 126 are taken as Latin-1, so the line stays valid UTF-8.
      const char escaped[] = {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 15]};
      out.append(escaped, sizeof escaped);
    }
  }
  out.append(s.data() + plainFrom, s.size() - plainFrom);
  out += '"';
}

}  // namespace korvex::sim
