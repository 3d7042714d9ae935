// The window's own keys: none of them is a key the game reads, or one of the
// replay controls (space, F, Tab, Esc); each press finds its action.
#include "platform/hosts/sdl_keys.h"

#include <gtest/gtest.h>

namespace korvex {
namespace {

SDL_Keysym Press(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
  SDL_Keysym k{};
  k.sym = key;
  k.mod = mod;
  return k;
}

TEST(HostKeys, TakeNoKeyTheGameReads) {
  for (const HostKeyRow& row : kHostKeys) {
    if (row.held != 0) {
      // Held with Ctrl or Alt, which types nothing the game takes.
      EXPECT_TRUE(row.held == KMOD_CTRL || row.held == KMOD_ALT) << row.key;
      continue;
    }
    // Alone: a key that types no character and is none of the keys the game
    // gets from the press itself.
    EXPECT_FALSE(row.key >= 32 && row.key < 127) << row.key;
    for (const KeyRow& game : kKeyPresses) EXPECT_NE(row.key, game.key);
  }
}

TEST(HostKeys, FindTheirActions) {
  struct Case {
    SDL_Keysym key;
    std::optional<HostAction> action;
  };
  const Case cases[] = {
      {Press(SDLK_F11), HostAction::Fullscreen},
      {Press(SDLK_F11, KMOD_LCTRL), HostAction::NextPicture},
      {Press(SDLK_RETURN, KMOD_RALT), HostAction::Fullscreen},
      {Press(SDLK_RETURN), std::nullopt},  // Enter ends the game's line input
      {Press(SDLK_F12, KMOD_LSHIFT), HostAction::Sound},
      {Press(SDLK_PAUSE), HostAction::Pause},
      {Press(SDLK_p, KMOD_RCTRL), HostAction::Pause},
      {Press(SDLK_p), std::nullopt},  // the pitch
      {Press(SDLK_p, KMOD_LSHIFT), std::nullopt},
      {Press(SDLK_MINUS, KMOD_LCTRL), HostAction::Softer},
      {Press(SDLK_KP_MINUS, KMOD_LCTRL), HostAction::Softer},
      {Press(SDLK_MINUS), std::nullopt},
      {Press(SDLK_EQUALS, KMOD_LCTRL), HostAction::Louder},
      {Press(SDLK_PLUS, KMOD_LCTRL), HostAction::Louder},
      {Press(SDLK_KP_PLUS, KMOD_RCTRL), HostAction::Louder},
      {Press(SDLK_PRINTSCREEN), HostAction::Screenshot},
      {Press(SDLK_s, KMOD_LCTRL), HostAction::Screenshot},
      {Press(SDLK_s), std::nullopt},  // the speeds
      // The replay controls stay free.
      {Press(SDLK_SPACE), std::nullopt},
      {Press(SDLK_f), std::nullopt},
      {Press(SDLK_TAB), std::nullopt},
      {Press(SDLK_ESCAPE), std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HostActionOf(c.key), c.action) << SDL_GetKeyName(c.key.sym) << " with " << c.key.mod;
  }
}

}  // namespace
}  // namespace korvex
