// The SDL host with a controller: SDL's own virtual joystick, opened as a
// game controller, its buttons and stick moved, and the events SDL makes of
// them taken by the host as a real pad's are, into the keys the game reads.
// The window is SDL's dummy one; real key events are pushed as SDL's own.
#include <SDL.h>
#include <gtest/gtest.h>

#include <stdlib.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/hosts/sdl_host.h"
#include "platform/keyboard.h"

namespace korvex {
namespace {

constexpr LineQuestion kSpeed{"game_speed", 1, 20, ""};
constexpr LineQuestion kHome{"home", 0, 0, "Home"};

class SdlController : public ::testing::Test {
 protected:
  void Open(const WindowSettings& settings = {}) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The dummy window never has the keyboard; SDL drops a pad's events
    // while no window of the program has it, unless told otherwise.
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    SdlHostHooks hooks;
    hooks.settingsChanged = [this](SdlHost&, const WindowSettings& now) { kept = now; };
    host = std::make_unique<SdlHost>(settings, hooks);
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(index));
    pad = SDL_JoystickOpen(index);
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    Take();  // the host opens the controller it is told of
  }
  void TearDown() override {
    if (pad) SDL_JoystickClose(pad);
    host.reset();
  }

  // The keys the host gives the game from what SDL has sent.
  std::string Take() {
    SDL_Delay(5);  // the host looks at the display afresh only every few milliseconds
    host->PumpEvents(keyboard);
    std::string typed;
    while (keyboard.HasKey()) typed.push_back(keyboard.TakeKey().ch);
    return typed;
  }
  // A button pressed and let go, as the player does.
  std::string Press(SDL_GameControllerButton button) {
    SDL_JoystickSetVirtualButton(pad, button, SDL_PRESSED);
    std::string typed = Take();
    SDL_JoystickSetVirtualButton(pad, button, SDL_RELEASED);
    return typed + Take();
  }
  std::string Stick(Sint16 value) {
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, value);
    return Take();
  }
  // A real key press (and the text it types), as SDL sends it.
  std::string Key(SDL_Keycode key, SDL_Scancode scancode, const char* text = nullptr, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = scancode;
    e.key.keysym.mod = mod;
    e.key.state = SDL_PRESSED;
    SDL_PushEvent(&e);
    if (text) {
      SDL_Event t{};
      t.type = SDL_TEXTINPUT;
      SDL_strlcpy(t.text.text, text, sizeof t.text.text);
      SDL_PushEvent(&t);
    }
    return Take();
  }
  void Waits(WaitKind kind, const LineQuestion& question = {}, std::string_view typed = {}) {
    host->WaitBegins(KeyWait{kind, question, typed});
  }

  std::unique_ptr<SdlHost> host;
  SDL_Joystick* pad = nullptr;
  Keyboard keyboard;
  WindowSettings kept;
};

TEST_F(SdlController, AnswersEveryWaitWithTheKeysTheGameReads) {
  Open();
  // The pages: any button.
  Waits(WaitKind::AnyKey);
  EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_A), " ");
  EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_LEFTSHOULDER), " ");
  // A speed: stepped up from nothing with the pad and the stick, down again,
  // then Enter.
  Waits(WaitKind::Line, kSpeed, "");
  EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_DPAD_UP), "1");
  EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_DPAD_UP), "\b2");
  EXPECT_EQ(Stick(-30000), "\b3");
  EXPECT_EQ(Stick(-32000), "");  // held: once
  EXPECT_EQ(Stick(0), "");
  EXPECT_EQ(Stick(-30000), "\b4");
  EXPECT_EQ(Stick(30000), "\b3");
  EXPECT_EQ(Stick(0), "");
  EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN), "\b2");
  EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_A), "\r");
  // The home team, the first time: A on the empty line, then A as Enter.
  Waits(WaitKind::Line, kHome, "");
  EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_A), "Home");
  EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_A), "\r");
  // Before a pitch and in play.
  Waits(WaitKind::Keys);
  EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_X), "p");
  EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_START), "p");
  EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_Y), "h");
  Waits(WaitKind::Catching);
  EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_A), " ");
  EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_B), "");
  // The end-of-game question: A is yes, B no, the rest nothing.
  Waits(WaitKind::YesNo);
  EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_X), "");
  EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_A), "y");
  EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_B), "n");
}

TEST_F(SdlController, TabAndAOfferTheAnswersGivenLastTimeAndKeepTheNewOnes) {
  WindowSettings settings;
  settings.answers = {{"game_speed", "11"}, {"home", "Sox"}};
  Open(settings);
  Waits(WaitKind::Line, kSpeed, "");
  EXPECT_EQ(Key(SDLK_TAB, SDL_SCANCODE_TAB), "11");
  Waits(WaitKind::Line, kSpeed, "4");
  EXPECT_EQ(Key(SDLK_TAB, SDL_SCANCODE_TAB), "\b11");
  Waits(WaitKind::Line, kHome, "");
  EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_A), "Sox");
  // Caps Lock makes a capital of a key's letter, never of an answer.
  SDL_SetModState(KMOD_CAPS);
  Waits(WaitKind::Line, kHome, "");
  EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_A), "Sox");
  Waits(WaitKind::YesNo);
  EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_A), "Y");
  SDL_SetModState(KMOD_NONE);
  // Nothing is typed unless asked for; Tab outside a line is Tab.
  Waits(WaitKind::Keys);
  EXPECT_EQ(Key(SDLK_TAB, SDL_SCANCODE_TAB), "\t");
  // A new answer is kept with the settings, and offered from then on.
  host->LineAnswered("game_speed", "7");
  EXPECT_EQ(kept.answers.at("game_speed"), "7");
  EXPECT_EQ(kept.answers.at("home"), "Sox");
  Waits(WaitKind::Line, kSpeed, "");
  EXPECT_EQ(Key(SDLK_TAB, SDL_SCANCODE_TAB), "7");
}

TEST_F(SdlController, KeysAndButtonsOfThePlayersChoosing) {
  WindowSettings settings;
  settings.keys = {{"swing", {"Left Ctrl"}}, {"pitch", {"F5"}}};
  settings.buttons = {{"swing", {"rightshoulder"}}};
  Open(settings);
  EXPECT_TRUE(host->bindingProblems().empty()) << host->bindingProblems().front();
  Waits(WaitKind::Catching);
  // SDL tells the press of Ctrl with Ctrl held.
  EXPECT_EQ(Key(SDLK_LCTRL, SDL_SCANCODE_LCTRL, nullptr, KMOD_LCTRL), " ");
  EXPECT_EQ(Key(SDLK_F5, SDL_SCANCODE_F5, nullptr, KMOD_RCTRL), std::string(1, 0));  // Ctrl+F5: F5, no pitch
  EXPECT_EQ(Key(SDLK_SPACE, SDL_SCANCODE_SPACE), "");  // moved away
  EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), " ");
  EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_A), "");
  Waits(WaitKind::Keys);
  EXPECT_EQ(Key(SDLK_F5, SDL_SCANCODE_F5), "p");
  EXPECT_EQ(Key(SDLK_p, SDL_SCANCODE_P, "p"), "");
  EXPECT_EQ(Key(SDLK_h, SDL_SCANCODE_H, "h"), "h");  // not chosen: as ever
  // At a line letters and digits type themselves, whatever was chosen.
  Waits(WaitKind::Line, kHome, "");
  EXPECT_EQ(Key(SDLK_p, SDL_SCANCODE_P, "p"), "p");
  EXPECT_EQ(Key(SDLK_SPACE, SDL_SCANCODE_SPACE, " "), " ");
}

}  // namespace
}  // namespace korvex
