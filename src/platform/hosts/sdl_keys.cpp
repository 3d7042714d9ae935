/*
 * Translates SDL's keys into PC scan codes, host actions and lock flags by searching the header's
 * tables, and keeps no state of its own.
 */
#include "platform/hosts/sdl_keys.h"

namespace korvex {

int PcScanCode(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) {
    return PcScanCodeOf(static_cast<char>('a' + (sc - SDL_SCANCODE_A)));
  }
  // SDL numbers the digit row 1 to 9 and then 0, so 0 is found at index 9.
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_0) return PcScanCodeOf("1234567890"[sc - SDL_SCANCODE_1]);
  for (const CharKeyRow& row : kTypingKeys) {
    if (row.sdl == sc) return PcScanCodeOf(row.ch);
  }
  for (const ScanRow& row : kTypingScanCodes) {
    if (row.sdl == sc) return row.pc;
  }
  return 0;
}

std::optional<HostAction> HostActionOf(const SDL_Keysym& key) {
  for (const HostKeyRow& row : kHostKeys) {
    if (row.key == key.sym && (row.held == 0 || (key.mod & row.held) != 0)) return row.action;
  }
  return std::nullopt;
}

int LockFlags(Uint16 mod) {
  return ((mod & KMOD_NUM) ? kNumLockFlag : 0) | ((mod & KMOD_CAPS) ? kCapsLockFlag : 0);
}

}  // namespace korvex
