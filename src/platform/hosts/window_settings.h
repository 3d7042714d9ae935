// How the window shows the picture and plays the sound: what the player can
// choose on the command line, with the host's keys, and keep between runs.
// Nothing here changes what the game draws, asks or decides.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvex {

enum class ScaleMode {
  Sharp,    // the largest 4:3 picture, the tall pixels kept even and sharp
  Integer,  // the largest whole multiple of 640 x 480, black around it
  Crt,      // sharp, with dark gaps between the page's lines (3 window pixels a line or more)
};

struct ScaleModeName {
  ScaleMode mode;
  std::string_view name;
};
inline constexpr ScaleModeName kScaleModeNames[] = {
    {ScaleMode::Sharp, "sharp"}, {ScaleMode::Integer, "integer"}, {ScaleMode::Crt, "crt"}};

inline std::optional<ScaleMode> ScaleModeNamed(std::string_view name) {
  for (const ScaleModeName& row : kScaleModeNames) {
    if (row.name == name) return row.mode;
  }
  return std::nullopt;
}

inline std::string_view NameOf(ScaleMode mode) {
  for (const ScaleModeName& row : kScaleModeNames) {
    if (row.mode == mode) return row.name;
  }
  return "sharp";
}

// The window sizes a player may ask for.
inline constexpr int kSmallestWindowWidth = 320, kSmallestWindowHeight = 240;
inline constexpr int kLargestWindowSide = 16384;

// The volume in percent of full; the keys move it by a tenth.
inline constexpr int kVolumeStep = 10;
inline constexpr int kFullVolume = 100;

// Keys or buttons the player chose, by action ("swing"), as SDL names them.
using ChosenNames = std::map<std::string, std::vector<std::string>>;

struct WindowSettings {
  int width = 0, height = 0;  // the window (not fullscreen); 0: the largest 4:3 that fits the screen
  bool fullscreen = false;
  int volume = kFullVolume;
  bool muted = false;
  ScaleMode scale = ScaleMode::Sharp;
  bool pauseOnFocusLoss = true;
  // Beyond the window: the keys and controller buttons of the player's
  // choosing, and the answers last given to the questions that start a game
  // (by the question's tag), which the window's host offers again.
  ChosenNames keys, buttons;
  std::map<std::string, std::string> answers;

  bool operator==(const WindowSettings&) const = default;
};

}  // namespace korvex
