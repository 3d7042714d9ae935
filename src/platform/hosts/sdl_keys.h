// The keyboard as the SDL host reports it to the game: which SDL keys are
// the PC's keys, their PC scan codes and lock flags, the host's own keys and
// the game controller's buttons.
#pragma once

#include <SDL.h>

#include <array>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/hosts/window_settings.h"
#include "platform/keyboard.h"
#include "platform/pc_keys.h"
#include "platform/wait_keys.h"

namespace korvex {

// Keys the game gets from the key press itself, not from typed text.
struct KeyRow {
  SDL_Keycode key;
  char ch;       // 0 for an extended key
  int scanCode;  // the PC's
};
inline constexpr KeyRow kKeyPresses[] = {
    {SDLK_SPACE, ' ', kSpaceScanCode},
    {SDLK_RETURN, '\r', kEnterScanCode},
    {SDLK_KP_ENTER, '\r', kEnterScanCode},
    {SDLK_BACKSPACE, '\b', kBackspaceScanCode},
    {SDLK_ESCAPE, 27, kEscapeScanCode},
    {SDLK_TAB, '\t', kTabScanCode},
    {SDLK_F1, 0, 59},  {SDLK_F2, 0, 60},  {SDLK_F3, 0, 61},  {SDLK_F4, 0, 62},  {SDLK_F5, 0, 63},
    {SDLK_F6, 0, 64},  {SDLK_F7, 0, 65},  {SDLK_F8, 0, 66},  {SDLK_F9, 0, 67},  {SDLK_F10, 0, 68},
    {SDLK_HOME, 0, 71}, {SDLK_UP, 0, 72},   {SDLK_PAGEUP, 0, 73}, {SDLK_LEFT, 0, 75},
    {SDLK_RIGHT, 0, 77}, {SDLK_END, 0, 79}, {SDLK_DOWN, 0, 80},   {SDLK_PAGEDOWN, 0, 81},
    {SDLK_INSERT, 0, 82}, {SDLK_DELETE, 0, 83},
};

// The keys whose auto-repeat the game never sees: a held space bar swings
// once and a held P pitches once.
inline constexpr SDL_Keycode kActOnceKeys[] = {SDLK_SPACE, SDLK_p};
constexpr bool ActsOnce(SDL_Keycode key) {
  for (SDL_Keycode k : kActOnceKeys) {
    if (k == key) return true;
  }
  return false;
}

// The keys of the host itself; they never reach the game. Each is a key the
// game never reads, or one with Ctrl or Alt held, which types nothing.
inline constexpr SDL_Keycode kPauseKey = SDLK_PAUSE;
inline constexpr SDL_Keycode kSoundKey = SDLK_F12;

enum class HostAction { Pause, Fullscreen, NextPicture, Sound, Softer, Louder, Screenshot };
struct HostKeyRow {
  SDL_Keycode key;
  Uint16 held;  // a modifier that must be held (either side), or 0 for none needed
  HostAction action;
};
// The first row that matches wins: the rows that need a modifier come first.
inline constexpr HostKeyRow kHostKeys[] = {
    {SDLK_F11, KMOD_CTRL, HostAction::NextPicture},
    {SDLK_RETURN, KMOD_ALT, HostAction::Fullscreen},
    {SDLK_KP_ENTER, KMOD_ALT, HostAction::Fullscreen},
    {SDLK_p, KMOD_CTRL, HostAction::Pause},
    {SDLK_MINUS, KMOD_CTRL, HostAction::Softer},
    {SDLK_KP_MINUS, KMOD_CTRL, HostAction::Softer},
    {SDLK_EQUALS, KMOD_CTRL, HostAction::Louder},
    {SDLK_PLUS, KMOD_CTRL, HostAction::Louder},
    {SDLK_KP_PLUS, KMOD_CTRL, HostAction::Louder},
    {SDLK_s, KMOD_CTRL, HostAction::Screenshot},
    {kPauseKey, 0, HostAction::Pause},
    {SDLK_F11, 0, HostAction::Fullscreen},
    {kSoundKey, 0, HostAction::Sound},
    {SDLK_PRINTSCREEN, 0, HostAction::Screenshot},
};

// The keys the player may choose in the settings' [keys] table, by the name
// of what each does: the key it types for the game (none: the host's pause)
// and the key that does it unless another is chosen.
struct KeyActionRow {
  std::string_view name;
  char ch;
  SDL_Keycode key;
};
inline constexpr KeyActionRow kKeyActions[] = {
    {"swing", ' ', SDLK_SPACE}, {"pitch", 'p', SDLK_p}, {"help", 'h', SDLK_h},
    {"speeds", 's', SDLK_s},    {"quit", 'q', SDLK_q},  {"pause", 0, kPauseKey},
};
inline constexpr std::size_t kKeyActionCount = std::size(kKeyActions);

// The same for a game controller's buttons ([controller]): the part each
// plays (none: the host's pause) and its buttons unless others are chosen.
// Up and down on the pad or the left stick are kept for stepping numbers.
struct ButtonActionRow {
  std::string_view name;
  std::optional<PadRole> role;
  SDL_GameControllerButton buttons[2];
};
inline constexpr ButtonActionRow kButtonActions[] = {
    {"swing", PadRole::A, {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_INVALID}},
    {"no", PadRole::B, {SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_INVALID}},
    {"pitch", PadRole::X, {SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_START}},
    {"help", PadRole::Y, {SDL_CONTROLLER_BUTTON_Y, SDL_CONTROLLER_BUTTON_INVALID}},
    {"pause", std::nullopt, {SDL_CONTROLLER_BUTTON_BACK, SDL_CONTROLLER_BUTTON_INVALID}},
};
inline constexpr std::size_t kButtonActionCount = std::size(kButtonActions);

// The keys and buttons as chosen, each action's in the order of the tables.
struct Bindings {
  std::array<std::vector<SDL_Keycode>, kKeyActionCount> keys;
  std::array<std::vector<SDL_GameControllerButton>, kButtonActionCount> buttons;

  // The row of kKeyActions (kButtonActions) a key (button) is bound to.
  std::optional<std::size_t> KeyAction(SDL_Keycode key) const;
  std::optional<std::size_t> ButtonAction(SDL_GameControllerButton button) const;
  // A key that does one of the actions unless it was moved elsewhere, and
  // was: it does nothing now, outside a line.
  bool MovedAway(SDL_Keycode key) const;
};

// The bindings of the settings (action name, SDL names), with a line for
// each that cannot be taken: a name SDL does not know, a key the window
// keeps for itself, or one key (button) for two actions. Such an action
// keeps its default.
struct ChosenBindings {
  Bindings bindings;
  std::vector<std::string> problems;
};
ChosenBindings ChooseBindings(const ChosenNames& keys, const ChosenNames& buttons);

// The keys that type characters, other than letters and digits, by the
// character each types unshifted; their scan codes are the PC's for it.
struct CharKeyRow {
  SDL_Scancode sdl;
  char ch;
};
inline constexpr CharKeyRow kTypingKeys[] = {
    {SDL_SCANCODE_MINUS, '-'},       {SDL_SCANCODE_EQUALS, '='},    {SDL_SCANCODE_LEFTBRACKET, '['},
    {SDL_SCANCODE_RIGHTBRACKET, ']'}, {SDL_SCANCODE_SEMICOLON, ';'}, {SDL_SCANCODE_APOSTROPHE, '\''},
    {SDL_SCANCODE_GRAVE, '`'},       {SDL_SCANCODE_BACKSLASH, '\\'}, {SDL_SCANCODE_COMMA, ','},
    {SDL_SCANCODE_PERIOD, '.'},      {SDL_SCANCODE_SLASH, '/'},
};

// PC scan codes of the keypad's keys and the key beside the left Shift.
struct ScanRow {
  SDL_Scancode sdl;
  int pc;
};
inline constexpr ScanRow kTypingScanCodes[] = {
    {SDL_SCANCODE_KP_MULTIPLY, 55},
    {SDL_SCANCODE_KP_7, 71},        {SDL_SCANCODE_KP_8, 72},      {SDL_SCANCODE_KP_9, 73},
    {SDL_SCANCODE_KP_MINUS, 74},    {SDL_SCANCODE_KP_4, 75},      {SDL_SCANCODE_KP_5, 76},
    {SDL_SCANCODE_KP_6, 77},        {SDL_SCANCODE_KP_PLUS, 78},   {SDL_SCANCODE_KP_1, 79},
    {SDL_SCANCODE_KP_2, 80},        {SDL_SCANCODE_KP_3, 81},      {SDL_SCANCODE_KP_0, 82},
    {SDL_SCANCODE_KP_PERIOD, 83},   {SDL_SCANCODE_KP_DIVIDE, 53}, {SDL_SCANCODE_NONUSBACKSLASH, 86},
};

// The host's action for a key press, if it is one of the host's keys.
std::optional<HostAction> HostActionOf(const SDL_Keysym& key);

// The PC scan code of a key that types a character (0 for none known).
int PcScanCode(SDL_Scancode sc);
// Num Lock and Caps Lock as the trap definitions give them.
int LockFlags(Uint16 mod);

}  // namespace korvex
