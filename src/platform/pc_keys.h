// The PC keyboard's scan codes, as both hosts report keys to the game: the
// rows of the keys that type characters, with the scan code of each row's
// first key (a shifted character sits on the same key as its plain one), and
// the keys that type control characters.
#pragma once

#include <string_view>

#include "platform/keyboard.h"

namespace korvex {

struct PcKeyRow {
  std::string_view plain, shifted;
  int firstScanCode;
};
inline constexpr PcKeyRow kPcKeyRows[] = {
    {"1234567890-=", "!@#$%^&*()_+", 2},
    {"qwertyuiop[]", "QWERTYUIOP{}", 16},
    {"asdfghjkl;'`", "ASDFGHJKL:\"~", 30},
    {"\\zxcvbnm,./", "|ZXCVBNM<>?", 43},
};

inline constexpr int kEscapeScanCode = 1;
inline constexpr int kBackspaceScanCode = 14;
inline constexpr int kTabScanCode = 15;
inline constexpr int kEnterScanCode = 28;

// The scan code of the key that types `ch` on the US keyboard, 0 for none.
constexpr int PcScanCodeOf(char ch) {
  switch (ch) {
    case ' ': return kSpaceScanCode;
    case '\r': return kEnterScanCode;
    case '\b': return kBackspaceScanCode;
    case 27: return kEscapeScanCode;
    case '\t': return kTabScanCode;
    default: break;
  }
  for (const PcKeyRow& row : kPcKeyRows) {
    for (std::string_view keys : {row.plain, row.shifted}) {
      if (const auto at = keys.find(ch); at != std::string_view::npos) {
        return row.firstScanCode + static_cast<int>(at);
      }
    }
  }
  return 0;
}

}  // namespace korvex
