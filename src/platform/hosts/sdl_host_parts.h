// What the SDL host's own files share: the window's sizes, the pacing of its
// looks at the display, the volume steps. Only for src/platform/hosts/sdl_host*.cpp.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/hosts/window_settings.h"

namespace korvex::sdl_host_parts {

inline constexpr const char* kTitle = "Korvex Baseball";
inline constexpr int kDefaultWidth = 1280, kDefaultHeight = 960;
inline constexpr int kMinimumWidth = 320, kMinimumHeight = 240;
inline constexpr int kTitleBarAllowance = 48;  // pixels of frame above the picture
inline constexpr double kMaxLag = 0.25;        // behind by more: take up the clock from now
inline constexpr double kServiceInterval = 0.01;
inline constexpr double kFreshLook = 0.002;
inline constexpr double kLongestSleep = 0.02;  // so a closed window is noticed at once
// The longest a wait for a key blocks at rest; closing the window or any key
// ends it at once anyway.
inline constexpr double kLongestRest = 1.0;
inline constexpr double kFrameSeconds = 1.0 / 60.0;
// Silence this long at a key wait lets the sound card go: SDL's audio thread
// would otherwise go on feeding it silence while paused. The next key or
// note takes it back.
inline constexpr double kSoundLetGoAfter = 2.0;
// Polling points closer together than this on the machine clock are served
// as one: no key could tell them apart.
inline constexpr double kPollGrain = 0.001;
inline constexpr const char* kPausedWords = "PAUSED: press Pause to go on";  // over the picture
inline constexpr double kNoticeSeconds = 2;  // how long the title and the picture tell of a key
inline constexpr double kProgramNoticeSeconds = 6;  // a longer line, of something gone wrong
// A fullscreen change may take the keyboard from the window for a moment:
// that is no reason to pause.
inline constexpr double kFocusSettling = 1.0;
inline constexpr double kFastPlayback = 8;
// The left stick steps a number when pushed this far, and again after it
// came back within kStickReleased (of 32767).
inline constexpr int kStickPushed = 20000, kStickReleased = 8000;  // how much faster F and Tab run a replay

// The smallest whole factor that blows `page` up to at least `picture`,
// within what the renderer can hold.
inline int PreScale(int page, int picture, int maxTexture) {
  int factor = std::max(1, (picture + page - 1) / page);
  while (factor > 1 && maxTexture > 0 && page * factor > maxTexture) --factor;
  return factor;
}

inline SDL_Point DefaultWindowSize() {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return {kDefaultWidth, kDefaultHeight};
  const int width = std::max(kMinimumWidth, std::min({kDefaultWidth, usable.w,
                                                      (usable.h - kTitleBarAllowance) * 4 / 3}));
  return {width, width * 3 / 4};
}

// The size the player chose, as much of it as the screen holds; the default
// when none was chosen.
inline SDL_Point WindowSizeFor(const WindowSettings& settings) {
  if (settings.width <= 0 || settings.height <= 0) return DefaultWindowSize();
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return {settings.width, settings.height};
  return {std::clamp(settings.width, kMinimumWidth, std::max(kMinimumWidth, usable.w)),
          std::clamp(settings.height, kMinimumHeight, std::max(kMinimumHeight, usable.h - kTitleBarAllowance))};
}

// The volume in percent as the sound card's factor: the square, so that each
// step sounds about as much softer as the one before.
inline double GainOf(int volume) {
  const double share = std::clamp(volume, 0, kFullVolume) / static_cast<double>(kFullVolume);
  return share * share;
}

// The next volume step down (-1) or up (+1) from `volume`.
inline int SteppedVolume(int volume, int direction) {
  const int stepped = direction < 0 ? (volume - 1) / kVolumeStep * kVolumeStep : (volume / kVolumeStep + 1) * kVolumeStep;
  return std::clamp(stepped, 0, kFullVolume);
}


}  // namespace korvex::sdl_host_parts
