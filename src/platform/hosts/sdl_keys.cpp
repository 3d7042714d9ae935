/*
 * Translates SDL's keys and controller buttons into PC scan codes, lock flags, host actions and
 * the numbers of bound actions. ChooseBindings does the larger work: it starts each action at its
 * default, takes the chosen names in its place if they all pass, and then has RefuseShared settle
 * clashes over the finished table. What is refused comes back as lines of text beside bindings
 * that can be used, not as an error. KeyAction, ButtonAction and MovedAway then search those
 * bindings, where an action's number is its row in the action table.
 */
#include "platform/hosts/sdl_keys.h"

namespace korvex {

// Letters and digits go through their character, other keys through the two tables, characters
// first. A key found nowhere gives 0, so callers must take 0 as no key.
int PcScanCode(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) {
    return PcScanCodeOf(static_cast<char>('a' + (sc - SDL_SCANCODE_A)));
  }
  // SDL counts 0 after 9, not before 1: SDL_SCANCODE_0 lies 9 past SDL_SCANCODE_1 and so picks the
  // last character, '0'.
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_0) return PcScanCodeOf("1234567890"[sc - SDL_SCANCODE_1]);
  for (const CharKeyRow& row : kTypingKeys) {
    if (row.sdl == sc) return PcScanCodeOf(row.ch);
  }
  for (const ScanRow& row : kTypingScanCodes) {
    if (row.sdl == sc) return row.pc;
  }
  return 0;
}

// The first row that fits wins, so the order of kHostKeys matters where rows share a key. A row
// with held 0 fits whatever modifiers are down; otherwise any one bit of held is enough.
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

namespace korvex {

namespace {

std::string Quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

std::string KeyNames(const std::vector<SDL_Keycode>& keys) {
  std::string text;
  for (SDL_Keycode key : keys) text += (text.empty() ? "" : ", ") + Quoted(SDL_GetKeyName(key));
  return text;
}

std::string ButtonNames(const std::vector<SDL_GameControllerButton>& buttons) {
  std::string text;
  for (SDL_GameControllerButton b : buttons) {
    // SDL gives null for a button it has no name for, and a string_view must not be made from
    // null.
    const char* name = SDL_GameControllerGetStringForButton(b);
    text += (text.empty() ? "" : ", ") + Quoted(name ? name : "?");
  }
  return text;
}

template <typename T>
bool Shared(const std::vector<T>& a, const std::vector<T>& b) {
  for (const T& x : a) {
    for (const T& y : b) {
      if (x == y) return true;
    }
  }
  return false;
}

// Any action that shares a key with another and was chosen goes back to its
// default, until no two share one (a default may clash with a choice again).
template <typename T, std::size_t N>
void RefuseShared(std::array<std::vector<T>, N>& bound, const std::array<std::vector<T>, N>& defaults,
                  std::array<bool, N>& chosen, const std::array<std::string_view, N>& names,
                  std::string_view table, std::string (*describe)(const std::vector<T>&),
                  std::vector<std::string>& problems) {
  // Each round sends one action back and starts over, since its default may clash with a pair
  // already passed. It ends because a round clears one chosen flag and none is set again. If
  // actions 0 and 2 both chose one key, 0 goes back and 2 keeps it.
  for (bool again = true; again;) {
    again = false;
    for (std::size_t i = 0; i < N && !again; ++i) {
      for (std::size_t j = 0; j < N && !again; ++j) {
        if (i == j || !chosen[i] || !Shared(bound[i], bound[j])) continue;
        // Written before bound[i] is replaced, so that the line names the refused keys.
        problems.push_back(std::string(table) + "." + std::string(names[i]) + ": " + describe(bound[i]) +
                           " is also for " + std::string(names[j]) + "; " + describe(defaults[i]) + " used");
        bound[i] = defaults[i];
        chosen[i] = false;
        again = true;
      }
    }
  }
}

}  // namespace

std::optional<std::size_t> Bindings::KeyAction(SDL_Keycode key) const {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    for (SDL_Keycode k : keys[i]) {
      if (k == key) return i;
    }
  }
  return std::nullopt;
}

std::optional<std::size_t> Bindings::ButtonAction(SDL_GameControllerButton button) const {
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    for (SDL_GameControllerButton b : buttons[i]) {
      if (b == button) return i;
    }
  }
  return std::nullopt;
}

// True for a default key that no action has any more; a default key taken over by another action
// gives false.
bool Bindings::MovedAway(SDL_Keycode key) const {
  for (const KeyActionRow& row : kKeyActions) {
    if (row.key == key) return !KeyAction(key);
  }
  return false;
}

ChosenBindings ChooseBindings(const ChosenNames& keys, const ChosenNames& buttons) {
  ChosenBindings chosen;
  std::vector<std::string>& problems = chosen.problems;

  std::array<std::vector<SDL_Keycode>, kKeyActionCount> keyDefaults;
  std::array<bool, kKeyActionCount> keyChosen{};
  std::array<std::string_view, kKeyActionCount> keyNames;
  for (std::size_t i = 0; i < kKeyActionCount; ++i) {
    const KeyActionRow& row = kKeyActions[i];
    keyDefaults[i] = {row.key};
    keyNames[i] = row.name;
    chosen.bindings.keys[i] = keyDefaults[i];
    // An empty list counts as no choice, so an action cannot be left without a key this way.
    const auto names = keys.find(std::string(row.name));
    if (names == keys.end() || names->second.empty()) continue;
    std::vector<SDL_Keycode> bound;
    std::string problem;
    for (const std::string& name : names->second) {
      const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
      // Asked with no modifiers down, so a key the host takes only together with a modifier may
      // still be bound.
      SDL_Keysym alone{};
      alone.sym = key;
      if (key == SDLK_UNKNOWN) {
        problem = Quoted(name) + " is no key SDL knows";
      } else if (HostActionOf(alone) && key != kPauseKey) {
        problem = Quoted(name) + " is kept for the window";
      }
      // One bad name refuses the action's whole list, and the good names before it are dropped
      // too.
      if (!problem.empty()) break;
      bound.push_back(key);
    }
    if (!problem.empty()) {
      problems.push_back("keys." + std::string(row.name) + ": " + problem + "; " + KeyNames(keyDefaults[i]) + " used");
      continue;
    }
    chosen.bindings.keys[i] = bound;
    keyChosen[i] = true;
  }
  // Only after the loop, when every action has its keys: a clash may be with a later row.
  RefuseShared(chosen.bindings.keys, keyDefaults, keyChosen, keyNames, "keys", KeyNames, problems);

  std::array<std::vector<SDL_GameControllerButton>, kButtonActionCount> buttonDefaults;
  std::array<bool, kButtonActionCount> buttonChosen{};
  std::array<std::string_view, kButtonActionCount> buttonNames;
  for (std::size_t i = 0; i < kButtonActionCount; ++i) {
    const ButtonActionRow& row = kButtonActions[i];
    for (SDL_GameControllerButton b : row.buttons) {
      if (b != SDL_CONTROLLER_BUTTON_INVALID) buttonDefaults[i].push_back(b);
    }
    buttonNames[i] = row.name;
    chosen.bindings.buttons[i] = buttonDefaults[i];
    const auto names = buttons.find(std::string(row.name));
    if (names == buttons.end() || names->second.empty()) continue;
    std::vector<SDL_GameControllerButton> bound;
    std::string problem;
    for (const std::string& name : names->second) {
      const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(name.c_str());
      if (b == SDL_CONTROLLER_BUTTON_INVALID) {
        problem = Quoted(name) + " is no button SDL knows";
      } else if (b == SDL_CONTROLLER_BUTTON_DPAD_UP || b == SDL_CONTROLLER_BUTTON_DPAD_DOWN) {
        problem = Quoted(name) + " is kept for stepping numbers";
      }
      if (!problem.empty()) break;
      bound.push_back(b);
    }
    if (!problem.empty()) {
      problems.push_back("controller." + std::string(row.name) + ": " + problem + "; " +
                         ButtonNames(buttonDefaults[i]) + " used");
      continue;
    }
    chosen.bindings.buttons[i] = bound;
    buttonChosen[i] = true;
  }
  RefuseShared(chosen.bindings.buttons, buttonDefaults, buttonChosen, buttonNames, "controller", ButtonNames,
               problems);
  return chosen;
}

}  // namespace korvex
