/*
 * Turns button presses into keys that suit the wait the machine last announced. Begins stores that
 * wait, and Typed then mirrors the edits of a line in typed_. Press chooses by the kind of wait
 * and turns to Recall and Step at a line; both build their keys with Replace, which counts on that
 * mirror. None of these change typed_, so the keys they return must come back through Typed.
 */
#include "platform/wait_keys.h"

#include <algorithm>
#include <cmath>

#include "platform/pc_keys.h"
#include "platform/text_number.h"

namespace korvex {

namespace {

Key KeyOf(char ch) { return Key{ch, PcScanCodeOf(ch), 0}; }

}  // namespace

void WaitKeys::Begins(const KeyWait& wait) {
  kind_ = wait.kind;
  // At other waits the line fields keep their old values, so Typed, Recall and Step test kind_
  // before they use them.
  if (kind_ != WaitKind::Line) return;
  tag_ = wait.line.tag;
  firstAnswer_ = wait.line.firstAnswer;
  lowest_ = wait.line.lowest;
  highest_ = wait.line.highest;
  typed_ = wait.typed;
}

void WaitKeys::Typed(const Key& key) {
  if (kind_ != WaitKind::Line) return;
  if (key.ch == '\r') {
    kind_ = WaitKind::Running;  // until the machine says what comes next
  } else if (key.ch == '\b') {
    if (!typed_.empty()) typed_.pop_back();
  } else if (key.ch >= 32 && key.ch <= 126) {
    typed_.push_back(key.ch);
  }
}

void WaitKeys::Answered(std::string_view tag, std::string_view line) { answers[std::string(tag)] = line; }

std::vector<Key> WaitKeys::Replace(std::string_view text) const {
  // One Backspace for each character typed: with "12" in the line and "7" as the text, the keys
  // are two Backspaces and a 7.
  std::vector<Key> keys(typed_.size(), KeyOf('\b'));
  for (const char ch : text) keys.push_back(KeyOf(ch));
  return keys;
}

std::vector<Key> WaitKeys::Recall() const {
  if (kind_ != WaitKind::Line) return {};
  const auto given = answers.find(tag_);
  const std::string& answer = given != answers.end() ? given->second : firstAnswer_;
  if (answer.empty()) return {};
  return Replace(answer);
}

std::vector<Key> WaitKeys::Step(int by) const {
  if (kind_ != WaitKind::Line || !number()) return {};
  // From the whole number typed (a fraction goes to the next one the way
  // of the step), kept within the question's range.
  const double value = ValueOfText(typed_);
  // From 2.5, up gives 2 + 1 = 3 and down gives 3 - 1 = 2. The clamp works on doubles, so a huge
  // typed number is brought into range before the cast to int.
  const double from = by > 0 ? std::floor(value) : std::ceil(value);
  const double stepped = std::clamp(from + by, static_cast<double>(lowest_), static_cast<double>(highest_));
  return Replace(std::to_string(static_cast<int>(stepped)));
}

std::vector<Key> WaitKeys::Press(PadRole role) const {
  switch (kind_) {
    case WaitKind::YesNo:
      // Only the two answers: any other key would mean no.
      if (role == PadRole::A) return {KeyOf('y')};
      if (role == PadRole::B) return {KeyOf('n')};
      return {};
    case WaitKind::Line:
      switch (role) {
        case PadRole::A:
          // The recalled answer comes without Enter, so the player sees it first and a second
          // press sends it.
          if (typed_.empty()) {
            if (std::vector<Key> keys = Recall(); !keys.empty()) return keys;
          }
          return {KeyOf('\r')};
        case PadRole::B:
          return {KeyOf('\b')};
        case PadRole::Up:
          return Step(+1);
        case PadRole::Down:
          return Step(-1);
        default:
          return {};
      }
    case WaitKind::AnyKey:
      return {KeyOf(' ')};
    case WaitKind::Running:
    case WaitKind::Catching:
    case WaitKind::Keys:
      break;
  }
  switch (role) {
    case PadRole::A: return {KeyOf(' ')};
    case PadRole::X: return {KeyOf('p')};
    case PadRole::Y: return {KeyOf('h')};
    default: return {};
  }
}

}  // namespace korvex
