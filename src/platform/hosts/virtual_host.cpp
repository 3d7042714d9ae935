/*
 * Runs the host's side from a script of keys and only counts the frames presented. The Type and
 * Press methods queue keys with a machine time, PumpEvents gives the due ones to the keyboard, and
 * WaitForInput lets a callback add more or throws HostClosed when none are left.
 */
#include "platform/hosts/virtual_host.h"

#include <limits>
#include <optional>
#include <utility>

#include "platform/hosts/virtual_clock.h"
#include "platform/pc_keys.h"

namespace korvex {

Key KeyForChar(char ch) {
  // Enter gives a carriage return, so a newline in the text is pressed as one.
  if (ch == '\n') ch = '\r';
  return Key{ch, PcScanCodeOf(ch), 0};
}

void VirtualHost::Present(const Screen&) { ++presentations_; }

double VirtualHost::NoKeyBefore() const {
  return script_.empty() ? std::numeric_limits<double>::infinity() : script_.front().at;
}

void VirtualHost::PumpEvents(Keyboard& keyboard) {
  // Only the front key is looked at, so keys keep their queued order even if a later one has an
  // earlier time. A full keyboard queue leaves the rest for the next call.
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
  // The callback may queue keys directly or through TypeTextAfter; in the second case the repeated
  // call returns that pause.
  if (script_.empty() && onWaitForKey) onWaitForKey(*this, now_);
  if (script_.empty() && !afterThinking_.empty()) return WaitForInput(seconds);
  if (script_.empty()) throw HostClosed();
  return seconds;
}

void VirtualHost::CutSound(double machineSeconds) {
  // The notes are in the order they were queued, so those the cut reaches
  // are the last ones.
  while (!notes_.empty() && notes_.back().start >= machineSeconds) notes_.pop_back();
  // A note from 2 lasting 3 and cut at 4 keeps a length of 2.
  for (auto note = notes_.rbegin(); note != notes_.rend() && note->start + note->length > machineSeconds; ++note) {
    note->length = machineSeconds - note->start;
  }
}

void VirtualHost::TypeTextAfter(double seconds, std::string_view text) {
  // Written as a negation so that NaN also types at once.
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
  const std::optional<int> seconds = SecondsOfDay(hhmmss);
  if (!seconds) return false;
  startSeconds_ = *seconds;
  return true;
}

std::string VirtualHost::WallClock(double machineSeconds) { return ClockTextAfter(startSeconds_, machineSeconds); }

}  // namespace korvex
