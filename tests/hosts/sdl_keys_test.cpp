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

// The keys and buttons of the settings: a bad one, or one bound twice, is
// named in one line and the action keeps its default; good ones are taken,
// a swap of two defaults too.
TEST(ChosenBindings, ABadOrSharedOneIsNamedAndItsDefaultUsed) {
  const auto keyOf = [](const Bindings& b, std::string_view action) {
    for (std::size_t i = 0; i < kKeyActionCount; ++i) {
      if (kKeyActions[i].name == action) return b.keys[i];
    }
    return std::vector<SDL_Keycode>{};
  };
  struct Case {
    ChosenNames keys, buttons;
    std::vector<std::string> problems;  // what each line names, in order
    SDL_Keycode swing, pitch;
  };
  const Case cases[] = {
      {{}, {}, {}, SDLK_SPACE, SDLK_p},
      {{{"swing", {"F"}}}, {}, {}, SDLK_f, SDLK_p},
      {{{"swing", {"P"}}, {"pitch", {"Space"}}}, {}, {}, SDLK_p, SDLK_SPACE},  // a swap
      {{{"swing", {"Nonesuch"}}}, {}, {"keys.swing: \"Nonesuch\" is no key SDL knows; \"Space\" used"},
       SDLK_SPACE, SDLK_p},
      {{{"swing", {"P"}}}, {}, {"keys.swing: \"P\" is also for pitch; \"Space\" used"}, SDLK_SPACE, SDLK_p},
      // Two on one key: the first refused, the other keeps it.
      {{{"swing", {"F"}}, {"pitch", {"F"}}}, {}, {"keys.swing: \"F\" is also for pitch; \"Space\" used"},
       SDLK_SPACE, SDLK_f},
      {{{"pitch", {"F11"}}}, {}, {"keys.pitch: \"F11\" is kept for the window; \"P\" used"}, SDLK_SPACE, SDLK_p},
      {{}, {{"swing", {"trigger"}}}, {"controller.swing: \"trigger\" is no button SDL knows; \"a\" used"},
       SDLK_SPACE, SDLK_p},
      {{}, {{"help", {"x"}}}, {"controller.help: \"x\" is also for pitch; \"y\" used"}, SDLK_SPACE, SDLK_p},
      {{}, {{"no", {"dpup"}}}, {"controller.no: \"dpup\" is kept for stepping numbers; \"b\" used"},
       SDLK_SPACE, SDLK_p},
  };
  for (const Case& c : cases) {
    const ChosenBindings chosen = ChooseBindings(c.keys, c.buttons);
    EXPECT_EQ(chosen.problems, c.problems);
    EXPECT_EQ(keyOf(chosen.bindings, "swing"), std::vector<SDL_Keycode>{c.swing});
    EXPECT_EQ(keyOf(chosen.bindings, "pitch"), std::vector<SDL_Keycode>{c.pitch});
  }
  // The buttons chosen, the rest as they were.
  const ChosenBindings pad = ChooseBindings({}, {{"pitch", {"leftshoulder", "start"}}});
  EXPECT_TRUE(pad.problems.empty());
  EXPECT_EQ(pad.bindings.ButtonAction(SDL_CONTROLLER_BUTTON_LEFTSHOULDER), 2u);
  EXPECT_EQ(pad.bindings.ButtonAction(SDL_CONTROLLER_BUTTON_X), std::nullopt);
  EXPECT_EQ(pad.bindings.ButtonAction(SDL_CONTROLLER_BUTTON_A), 0u);
}

}  // namespace
}  // namespace korvex
