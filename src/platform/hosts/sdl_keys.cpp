#include "platform/hosts/sdl_keys.h"

namespace korvex {

int PcScanCode(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) {
    const char letter = static_cast<char>('A' + (sc - SDL_SCANCODE_A));
    for (const LetterRow& row : kLetterRows) {
      if (auto at = row.letters.find(letter); at != std::string_view::npos)
        return row.first + static_cast<int>(at);
    }
  }
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_0) return 2 + (sc - SDL_SCANCODE_1);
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
