// The keyboard: a key queue for synchronous reads and the numbered key traps.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

namespace korvex {

// A key as the game reads it: a character, or an extended key (arrows,
// function keys) that counts as one key but is no character.
struct Key {
  char ch = 0;          // printable character, '\r' Enter, '\b' Backspace, 27 Escape; 0 for extended
  int scanCode = 0;     // PC scan code (57 the space bar, 59 F1, ...)
  int lockFlags = 0;    // 32 Num Lock, 64 Caps Lock (as the trap definitions give them)
};

inline constexpr int kSpaceScanCode = 57;
inline constexpr int kNumLockFlag = 32;
inline constexpr int kCapsLockFlag = 64;

enum class TrapState { Off, On, Held };

class Keyboard {
 public:
  static constexpr int kTraps = 20;

  // Host side: a key was pressed. A key that a defined trap catches (its scan
  // code and exactly its lock flags) marks the trap pending while the trap is
  // on or held, and does not land in the queue; otherwise it is queued.
  void Press(const Key& key);
  // Told of every press after it was handled: `trapped` when a trap caught
  // it (a recording of the game's input listens here).
  std::function<void(const Key& key, bool trapped)> onPress;

  // The keyboard holds at most this many unread keys, as the PC's own buffer
  // did; a press beyond it is lost.
  static constexpr std::size_t kQueueCapacity = 15;

  bool HasKey() const { return !queue_.empty(); }
  // How many keys have been pressed that no trap caught (queued, or lost to
  // a full queue): a wait that ends on a key compares it before and after, so
  // only a key pressed during the wait ends it.
  std::uint64_t keysArrived() const { return keysArrived_; }
  bool QueueFull() const { return queue_.size() >= kQueueCapacity; }
  Key TakeKey();            // the oldest queued key; call only when HasKey()
  void ClearQueue() { queue_.clear(); }

  // Traps 1 to 20.
  void DefineTrap(int n, int lockFlags, int scanCode);
  void SetTrapHandler(int n, std::function<void()> handler);
  void TrapOn(int n);
  void TrapOff(int n);
  void TrapHold(int n);
  TrapState trapState(int n) const;
  // Some defined trap is on: a key it is for would be caught now.
  bool anyTrapOn() const;
  bool trapPending(int n) const;
  // Runs the handler of each pending trap that is on, once, and clears its mark;
  // the trap is held while its handler runs and switched back on afterwards
  // unless the handler changed its state.
  void PollTraps();

 private:
  struct Trap {
    bool defined = false;
    int lockFlags = 0, scanCode = 0;
    TrapState state = TrapState::Off;
    bool pending = false;
    unsigned stateChanges = 0;  // counts TrapOn/TrapOff/TrapHold, so a poll sees a handler's own switch
    std::function<void()> handler;
  };
  Trap* trap(int n);
  const Trap* trap(int n) const;
  void SetState(int n, TrapState state);

  std::deque<Key> queue_;
  std::array<Trap, kTraps + 1> traps_{};  // index 0 unused
  bool anyPending_ = false;               // lets a poll with nothing to do return at once
  std::uint64_t keysArrived_ = 0;
};

}  // namespace korvex
