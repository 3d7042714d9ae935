// The settings file as the program reads it: any bytes give settings within
// their bounds and problems in one line each, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "desktop/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace korvex;
  const desktop::SettingsText read =
      desktop::ReadSettingsText(std::string_view(reinterpret_cast<const char*>(data), size));
  const WindowSettings& s = read.settings;
  const bool sizeOk = s.width == 0 || (s.width >= kSmallestWindowWidth && s.width <= kLargestWindowSide);
  if (!sizeOk || s.volume < 0 || s.volume > kFullVolume) std::abort();
  int unknownKeys = 0;  // all of them go into one problem, however many
  for (const std::string& problem : read.problems) {
    if (problem.find('\n') != std::string::npos || problem.size() > 200) std::abort();
    if (problem.find("unknown key") != std::string::npos) ++unknownKeys;
  }
  if (unknownKeys > 1) std::abort();
  // Whatever was read writes and reads back the same.
  const desktop::SettingsText again = desktop::ReadSettingsText(desktop::SettingsToText(s));
  if (!again.problems.empty() || !(again.settings == s)) std::abort();
  return 0;
}
