#include "platform/keyboard.h"

namespace korvex {

void Keyboard::Press(const Key& key) {
  bool trapped = false;
  for (int n = 1; n <= kTraps; ++n) {
    Trap& t = traps_[n];
    if (!t.defined || t.scanCode != key.scanCode || t.lockFlags != key.lockFlags) continue;
    if (t.state == TrapState::Off) continue;  // lost to the trap; an ordinary key instead
    t.pending = true;
    anyPending_ = true;
    trapped = true;
  }
  if (!trapped) {
    ++keysArrived_;
    if (!QueueFull()) queue_.push_back(key);
  }
  if (onPress) onPress(key, trapped);
}

Key Keyboard::TakeKey() {
  if (queue_.empty()) return Key{};
  const Key key = queue_.front();
  queue_.pop_front();
  return key;
}

Keyboard::Trap* Keyboard::trap(int n) { return (n >= 1 && n <= kTraps) ? &traps_[n] : nullptr; }

const Keyboard::Trap* Keyboard::trap(int n) const {
  return (n >= 1 && n <= kTraps) ? &traps_[n] : nullptr;
}

void Keyboard::DefineTrap(int n, int lockFlags, int scanCode) {
  // Defining a trap again (the game does so before every pitch) keeps its
  // state and its mark: a press left over from the last pitch still counts.
  if (Trap* t = trap(n)) {
    t->defined = true;
    t->lockFlags = lockFlags;
    t->scanCode = scanCode;
  }
}

void Keyboard::SetTrapHandler(int n, std::function<void()> handler) {
  if (Trap* t = trap(n)) t->handler = std::move(handler);
}

void Keyboard::SetState(int n, TrapState state) {
  Trap* t = trap(n);
  if (!t) return;
  t->state = state;
  ++t->stateChanges;
  if (state == TrapState::Off) t->pending = false;
}

void Keyboard::TrapOn(int n) { SetState(n, TrapState::On); }
void Keyboard::TrapOff(int n) { SetState(n, TrapState::Off); }
void Keyboard::TrapHold(int n) { SetState(n, TrapState::Held); }

TrapState Keyboard::trapState(int n) const {
  const Trap* t = trap(n);
  return t ? t->state : TrapState::Off;
}

bool Keyboard::anyTrapOn() const {
  for (int n = 1; n <= kTraps; ++n) {
    if (traps_[n].defined && traps_[n].state == TrapState::On) return true;
  }
  return false;
}

bool Keyboard::trapPending(int n) const {
  const Trap* t = trap(n);
  return t && t->pending;
}

void Keyboard::PollTraps() {
  if (!anyPending_) return;
  anyPending_ = false;
  for (int n = 1; n <= kTraps; ++n) {
    Trap& t = traps_[n];
    if (!t.pending) continue;
    if (t.state != TrapState::On) {
      anyPending_ = true;  // a held trap keeps its mark for later
      continue;
    }
    t.pending = false;
    t.state = TrapState::Held;
    const unsigned changesBefore = t.stateChanges;
    // A copy, so a handler may rebind its own trap while it runs.
    const std::function<void()> handler = t.handler;
    if (handler) handler();
    if (t.stateChanges == changesBefore) t.state = TrapState::On;
    if (t.pending) anyPending_ = true;  // pressed again while its handler ran
  }
}

}  // namespace korvex
