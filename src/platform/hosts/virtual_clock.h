// The wall clock of a host that is told the time to start from: it runs on
// with the machine clock, so a scripted run reads the same times every run.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace korvex {

// The seconds of the day of an "hh:mm:ss" text; nothing for any other text.
std::optional<int> SecondsOfDay(std::string_view hhmmss);

// "hh:mm:ss": the start plus the whole seconds of the machine clock,
// wrapping at midnight.
std::string ClockTextAfter(int startSeconds, double machineSeconds);

}  // namespace korvex
