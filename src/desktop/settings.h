// The settings kept between runs: window size, fullscreen, volume, mute,
// scale mode and pause on focus loss, the keys and controller buttons of the
// player's choosing ([keys], [controller]: action = SDL name, or a list of
// them) and the answers last given at the start of a game ([answers]), in
// $XDG_CONFIG_HOME/korvex/settings.toml.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/hosts/window_settings.h"

namespace korvex::desktop {

// The settings in a file's text: the good keys, the rest at their defaults,
// and what was wrong with the others ("volume: ..."). Never throws.
struct SettingsText {
  WindowSettings settings;
  std::vector<std::string> problems;
  bool narrate = false;  // narrate = true: the play-by-play spoken (see desktop/narrator.h)
};
SettingsText ReadSettingsText(std::string_view text);

// The text of a settings file, read back as the same settings; `narrate` is
// written only when it is on.
std::string SettingsToText(const WindowSettings& settings, bool narrate = false);

// Where the settings are kept; empty when there is no home to keep them in.
std::filesystem::path SettingsFile();

// The settings of `file` (the defaults when it is not there). A file that
// cannot be read or holds bad values is moved aside as settings.toml.bad and
// costs one warning line naming the file and the keys; empty when all is well.
// A folder, a FIFO or a device at that path is named in the line and left
// alone: `keep` is false, and the settings are not saved there.
struct LoadedSettings {
  WindowSettings settings;
  std::string warning;
  bool keep = true;
  bool narrate = false;
};
LoadedSettings LoadSettings(const std::filesystem::path& file);

// Writes the settings atomically; an empty string, or a warning line.
// `narrate` as it was read: no key of the window changes it.
std::string SaveSettings(const std::filesystem::path& file, const WindowSettings& settings, bool narrate = false);

}  // namespace korvex::desktop
