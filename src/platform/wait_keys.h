// What a controller's buttons and the recall key type, by what the game
// waits for: a host follows the waits the machine tells it of and asks here
// which keys a press stands for. Every answer is keys the game already reads.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"
#include "platform/keyboard.h"

namespace korvex {

// The parts a controller plays, named by the button of a common pad that
// plays each unless the player chose another.
enum class PadRole {
  A,     // the space bar; Enter at a line (on an empty one: the answer given before); Y at a yes-or-no question
  B,     // N at a yes-or-no question; Backspace at a line
  X,     // P (Start too)
  Y,     // H
  Up,    // a number one higher at a number question
  Down,  // one lower
};

class WaitKeys {
 public:
  // The answers given before, by question tag (kept by the host between runs).
  std::map<std::string, std::string> answers;

  // The machine told the host of a wait.
  void Begins(const KeyWait& wait);
  // A key the host gave the keyboard, whatever it came from: follows what is
  // typed into a line until the machine tells it again.
  void Typed(const Key& key);
  // A line was answered (Host::LineAnswered).
  void Answered(std::string_view tag, std::string_view line);

  WaitKind kind() const { return kind_; }
  const std::string& tag() const { return tag_; }
  const std::string& typed() const { return typed_; }

  // The keys that put the answer given before into the line, as if typed
  // (Backspaces over what is there first); the question's first answer when
  // none was given; none when there is nothing to offer or no line waits.
  std::vector<Key> Recall() const;
  // The keys a press of a button in `role` stands for now; none when it
  // means nothing here.
  std::vector<Key> Press(PadRole role) const;

 private:
  WaitKind kind_ = WaitKind::Running;
  std::string tag_, typed_, firstAnswer_;
  int lowest_ = 0, highest_ = 0;
  bool number() const { return lowest_ != 0 || highest_ != 0; }
  // Backspaces over what is typed, then `text`.
  std::vector<Key> Replace(std::string_view text) const;
  std::vector<Key> Step(int by) const;
};

}  // namespace korvex
