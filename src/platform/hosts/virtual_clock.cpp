/*
 * Turns clock text into seconds and back by plain arithmetic, without reading a real clock.
 */
#include "platform/hosts/virtual_clock.h"

#include <cmath>
#include <cstdio>

namespace korvex {

namespace {
constexpr int kSecondsPerDay = 24 * 3600;
}  // namespace

std::optional<int> SecondsOfDay(std::string_view hhmmss) {
  auto digit = [&](std::size_t i) { return hhmmss[i] >= '0' && hhmmss[i] <= '9'; };
  // The size is tested before anything is indexed, so short text is never read past its end.
  if (hhmmss.size() != 8 || hhmmss[2] != ':' || hhmmss[5] != ':') return std::nullopt;
  for (std::size_t i : {0, 1, 3, 4, 6, 7}) {
    if (!digit(i)) return std::nullopt;
  }
  auto field = [&](std::size_t i) { return (hhmmss[i] - '0') * 10 + (hhmmss[i + 1] - '0'); };
  const int h = field(0), m = field(3), s = field(6);
  if (h > 23 || m > 59 || s > 59) return std::nullopt;
  return h * 3600 + m * 60 + s;
}

std::string ClockTextAfter(int startSeconds, double machineSeconds) {
  const double whole = std::isfinite(machineSeconds) ? std::floor(machineSeconds) : 0;
  // Reduced to under a day while still a double, since a huge value would not fit the cast.
  const long long elapsed = static_cast<long long>(std::fmod(whole, kSecondsPerDay));
  long long t = (startSeconds + elapsed) % kSecondsPerDay;
  // The remainder keeps a negative sign: -1 becomes 86399, shown as 23:59:59.
  if (t < 0) t += kSecondsPerDay;
  char text[16];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", t / 3600, t / 60 % 60, t % 60);
  return text;
}

}  // namespace korvex
