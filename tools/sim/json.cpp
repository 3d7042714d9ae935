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
  for (const char ch : s) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte == '"' || byte == '\\') {
      out += '\\';
      out += ch;
    } else if (byte < 32 || byte > 126) {
      // Bytes above 126 are taken as Latin-1, so the line stays valid UTF-8.
      out += "\\u00";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += ch;
    }
  }
  out += '"';
}

}  // namespace korvex::sim
