#include "platform/hosts/virtual_host.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

namespace korvex {

namespace {

constexpr int kSecondsPerDay = 24 * 3600;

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

double VirtualHost::NoKeyBefore() const {
  return script_.empty() ? std::numeric_limits<double>::infinity() : script_.front().at;
}

void VirtualHost::PumpEvents(Keyboard& keyboard) {
  while (!script_.empty() && !keyboard.QueueFull() && script_.front().at <= now_) {
    keyboard.Press(script_.front().key);
    script_.pop_front();
  }
}

double VirtualHost::WaitForInput(double seconds) {
  if (!afterThinking_.empty()) {
    // The whole pause in one wait, then the keys.
    for (const Key& key : afterThinking_) script_.push_back({key, 0});
    afterThinking_.clear();
    return std::exchange(thinking_, 0.0);
  }
  if (script_.empty() && onWaitForKey) onWaitForKey(*this, now_);
  if (script_.empty() && !afterThinking_.empty()) return WaitForInput(seconds);
  if (script_.empty()) throw HostClosed();
  return seconds;
}

void VirtualHost::CutSound(double machineSeconds) {
  // The notes are in the order they were queued, so those the cut reaches
  // are the last ones.
  while (!notes_.empty() && notes_.back().start >= machineSeconds) notes_.pop_back();
  for (auto note = notes_.rbegin(); note != notes_.rend() && note->start + note->length > machineSeconds; ++note) {
    note->length = machineSeconds - note->start;
  }
}

void VirtualHost::TypeTextAfter(double seconds, std::string_view text) {
  if (!(seconds > 0)) {
    TypeText(text);
    return;
  }
  thinking_ = seconds;
  for (char ch : text) afterThinking_.push_back(KeyForChar(ch));
}

void VirtualHost::TypeText(std::string_view text) { TypeTextAt(0, text); }

void VirtualHost::PressKey(const Key& key) { PressKeyAt(0, key); }

void VirtualHost::TypeTextAt(double machineSeconds, std::string_view text) {
  for (char ch : text) PressKeyAt(machineSeconds, KeyForChar(ch));
}

void VirtualHost::PressKeyAt(double machineSeconds, const Key& key) {
  script_.push_back({key, machineSeconds});
}

bool VirtualHost::SetStartTime(std::string_view hhmmss) {
  auto digit = [&](std::size_t i) { return hhmmss[i] >= '0' && hhmmss[i] <= '9'; };
  if (hhmmss.size() != 8 || hhmmss[2] != ':' || hhmmss[5] != ':') return false;
  for (std::size_t i : {0, 1, 3, 4, 6, 7}) {
    if (!digit(i)) return false;
  }
  auto field = [&](std::size_t i) { return (hhmmss[i] - '0') * 10 + (hhmmss[i + 1] - '0'); };
  const int h = field(0), m = field(3), s = field(6);
  if (h > 23 || m > 59 || s > 59) return false;
  startSeconds_ = h * 3600 + m * 60 + s;
  return true;
}

std::string VirtualHost::WallClock(double machineSeconds) {
  const double whole = std::isfinite(machineSeconds) ? std::floor(machineSeconds) : 0;
  const long long elapsed = static_cast<long long>(std::fmod(whole, kSecondsPerDay));
  long long t = (startSeconds_ + elapsed) % kSecondsPerDay;
  if (t < 0) t += kSecondsPerDay;
  char text[16];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", t / 3600, t / 60 % 60, t % 60);
  return text;
}

}  // namespace korvex
