#include "platform/hosts/virtual_host.h"

#include <optional>

#include "platform/hosts/virtual_clock.h"

namespace korvex {

namespace {

// The US keyboard's rows with the scan code of each row's first key; a
// shifted character sits on the same key as its plain one.
struct KeyRow {
  std::string_view plain, shifted;
  int firstScanCode;
};
constexpr KeyRow kKeyRows[] = {
    {"1234567890-=", "!@#$%^&*()_+", 2},
    {"qwertyuiop[]", "QWERTYUIOP{}", 16},
    {"asdfghjkl;'`", "ASDFGHJKL:\"~", 30},
    {"\\zxcvbnm,./", "|ZXCVBNM<>?", 43},
};

struct SpecialKey {
  char ch;
  int scanCode;
};
constexpr SpecialKey kSpecialKeys[] = {
    {' ', kSpaceScanCode}, {'\r', 28}, {'\b', 14}, {27, 1}, {'\t', 15},
};

}  // namespace

Key KeyForChar(char ch) {
  if (ch == '\n') ch = '\r';
  for (const SpecialKey& special : kSpecialKeys) {
    if (special.ch == ch) return Key{ch, special.scanCode, 0};
  }
  for (const KeyRow& row : kKeyRows) {
    for (std::string_view keys : {row.plain, row.shifted}) {
      const auto at = keys.find(ch);
      if (at != std::string_view::npos) return Key{ch, row.firstScanCode + static_cast<int>(at), 0};
    }
  }
  return Key{ch, 0, 0};
}

void VirtualHost::Present(const Screen&) { ++presentations_; }

void VirtualHost::PumpEvents(Keyboard& keyboard) {
  while (!script_.empty() && !keyboard.QueueFull()) {
    keyboard.Press(script_.front());
    script_.pop_front();
  }
}

double VirtualHost::WaitForInput(double seconds) {
  if (script_.empty() && onWaitForKey) onWaitForKey(*this, now_);
  if (script_.empty()) throw HostClosed();
  return seconds;
}

void VirtualHost::TypeText(std::string_view text) {
  for (char ch : text) script_.push_back(KeyForChar(ch));
}

void VirtualHost::PressKey(const Key& key) { script_.push_back(key); }

bool VirtualHost::SetStartTime(std::string_view hhmmss) {
  const std::optional<int> seconds = SecondsOfDay(hhmmss);
  if (!seconds) return false;
  startSeconds_ = *seconds;
  return true;
}

std::string VirtualHost::WallClock(double machineSeconds) { return ClockTextAfter(startSeconds_, machineSeconds); }

}  // namespace korvex
