/*
 * Turns script text into plain keys and timed swings, then feeds them to the keyboard through a
 * typed queue. Key waits move one item at a time into that queue; deliveries add swings that have
 * come due, then empty it. Both advance one cursor, so script order holds.
 */
#include "platform/hosts/virtual_key_script.h"

#include "platform/hosts/virtual_host.h"

namespace korvex {

namespace {
constexpr char kSwingMark = '~';
constexpr double kLongestDelay = 60;  // seconds; a swing later than that is a typing error
}  // namespace

bool KeyScript::Read(std::string_view text, std::string& error) {
  items_.clear();
  next_ = 0;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] != kSwingMark) {
      items_.push_back(Item{KeyForChar(text[i]), false, 0});
      ++i;
      continue;
    }
    std::size_t end = i + 1;
    double ms = 0;
    // The bound ends a long run of digits early: "~999999" stops at 99999, already too large, and
    // is refused below.
    while (end < text.size() && text[end] >= '0' && text[end] <= '9' && ms <= kLongestDelay * 1000) {
      ms = ms * 10 + (text[end] - '0');
      ++end;
    }
    if (end == i + 1 || ms > kLongestDelay * 1000) {
      // A refused script leaves no items behind, not even those read before the mistake.
      items_.clear();
      error = "a swing '~' in the key script at character " + std::to_string(i + 1) +
              " needs its delay in milliseconds, at most " + std::to_string(static_cast<int>(kLongestDelay * 1000));
      return false;
    }
    items_.push_back(Item{Key{' ', kSpaceScanCode, 0}, true, ms / 1000});
    i = end;
  }
  return true;
}

bool KeyScript::TypeAtKeyWait(double machineSeconds) {
  if (next_ >= items_.size()) return false;
  const Item& item = items_[next_++];
  typed_.push_back(item.key);
  typedAtWaits_.push_back(item.key.ch);
  lastKeyAt_ = machineSeconds;
  return true;
}

void KeyScript::Deliver(double machineSeconds, Keyboard& keyboard) {
  while (next_ < items_.size() && items_[next_].timed && machineSeconds >= lastKeyAt_ + items_[next_].delay) {
    // Counts from the moment due, not the moment served: after a key at 10 s, "~420~380" falls due
    // at 10.42 and 10.80 even if first polled at 10.5.
    lastKeyAt_ += items_[next_].delay;
    typed_.push_back(items_[next_++].key);
  }
  // Press would lose a key to a full queue, so the rest wait here for a later call.
  while (!typed_.empty() && !keyboard.QueueFull()) {
    keyboard.Press(typed_.front());
    typed_.pop_front();
  }
}

}  // namespace korvex
