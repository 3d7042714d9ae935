// A script of keys for a whole program run by nobody at the keyboard (the
// browser test and its native reference): each character is typed at the
// next key wait of the game, and "~N" presses the space bar N milliseconds of
// machine time after the key before it, wherever the game is then (a swing).
//
//   "\r\r10\r10\rVisitors\rHome\rP~420P~380"
//
// '\r' or '\n' is Enter, '\b' Backspace. Two hosts that run the same script
// from the same machine state see the same keys at the same polling points.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"

namespace korvex {

class KeyScript {
 public:
  // Reads a script; false, with a line saying why, for one it cannot read.
  bool Read(std::string_view text, std::string& error);

  // The game waits for a key at machine time `machineSeconds`: the next key
  // of the script is typed now (a swing too, when one is next). False when
  // the script has run out.
  bool TypeAtKeyWait(double machineSeconds);
  // Presses the keys typed and the swings whose time has come by
  // `machineSeconds`; called wherever the host takes keys.
  void Deliver(double machineSeconds, Keyboard& keyboard);

  bool empty() const { return items_.empty(); }
  // The keys and swings of the script pressed or typed so far.
  std::size_t used() const { return next_; }
  // The key waits so far, and the key typed at each.
  std::size_t keyWaits() const { return typedAtWaits_.size(); }
  const std::vector<char>& typedAtWaits() const { return typedAtWaits_; }

 private:
  struct Item {
    Key key;
    bool timed = false;  // pressed `delay` after the key before it
    double delay = 0;    // seconds
  };
  std::vector<Item> items_;
  std::size_t next_ = 0;
  std::deque<Key> typed_;  // typed, not yet taken by the keyboard
  double lastKeyAt_ = 0;   // machine seconds
  std::vector<char> typedAtWaits_;
};

}  // namespace korvex
