// The space bar's swing traps, 15 to 18, one for each state of the Num Lock
// and Caps Lock keys, so the space bar swings whatever they are. What a trap
// runs is bound by the at-bat (BindSwingTraps); turning them on, holding them
// and turning them off is for whoever needs it.
#pragma once

#include <array>

#include "platform/keyboard.h"
#include "shell/game.h"

namespace korvex {

struct SwingTrap {
  int number;
  int lockFlags;
};
inline constexpr std::array<SwingTrap, 4> kSwingTraps{{
    {15, 0},
    {16, kNumLockFlag},
    {17, kCapsLockFlag},
    {18, kNumLockFlag | kCapsLockFlag},
}};

inline void DefineSwingTraps(Game& g) {
  for (const SwingTrap& t : kSwingTraps) g.m.keyboard.DefineTrap(t.number, t.lockFlags, kSpaceScanCode);
}

inline void SwingTrapsOn(Game& g) {
  for (const SwingTrap& t : kSwingTraps) g.m.keyboard.TrapOn(t.number);
}

inline void HoldSwingTraps(Game& g) {
  for (const SwingTrap& t : kSwingTraps) g.m.keyboard.TrapHold(t.number);
}

inline void SwingTrapsOff(Game& g) {
  for (const SwingTrap& t : kSwingTraps) g.m.keyboard.TrapOff(t.number);
}

}  // namespace korvex
