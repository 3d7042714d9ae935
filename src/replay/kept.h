// The recordings kept for the player: every game played in the window is
// recorded into a folder of its own, the last 20 are kept, named by date,
// time and team names ("2026-12-24_1031_Tigers-Cubs.kvxr").
#pragma once

#include <cstddef>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "replay/recording.h"

namespace korvex::replay {

inline constexpr std::size_t kKeptRecordings = 20;
inline constexpr std::string_view kRecordingExtension = ".kvxr";

// $XDG_STATE_HOME/korvex/replays, or ~/.local/state/korvex/replays when it
// is not set; empty when neither can be found.
std::filesystem::path KeptFolder();

// "2026-12-24_1031" in local time.
std::string KeptStamp(std::time_t when);

// The file name of a recording begun at `stamp` whose last game was
// between these teams; only letters, digits and a few marks of the names are
// kept.
std::string KeptName(const std::string& stamp, const End& end);

// Removes all but the newest `keep` recordings of the folder.
void RemoveOldRecordings(const std::filesystem::path& folder, std::size_t keep = kKeptRecordings);

// One line for each recording of the folder, newest first: file, date,
// teams and final score (or why it cannot be read).
std::vector<std::string> ListRecordings(const std::filesystem::path& folder);

}  // namespace korvex::replay
