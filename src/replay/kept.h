// The recordings kept for the player: every game played in the window is
// recorded into a folder of its own, a file each, named by the minute it
// began and its teams ("2026-12-24_1031_Tigers-Cubs.kvxr", then "-2", "-3"
// for more games of the minute). The last 20 of the program's own are kept;
// nothing else in the folder is touched.
#pragma once

#include <cstddef>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "replay/recording.h"

namespace korvex::replay {

inline constexpr std::size_t kKeptRecordings = 20;
inline constexpr std::string_view kRecordingExtension = ".kvxr";
// A game being recorded: ".recording-PID.part".
inline constexpr std::string_view kPartPrefix = ".recording-";
inline constexpr std::string_view kPartSuffix = ".part";

// $XDG_STATE_HOME/korvex/replays, or ~/.local/state/korvex/replays when it
// is not set; empty when neither can be found, with `missing` saying what is
// missing.
std::filesystem::path KeptFolder(std::string& missing);
std::filesystem::path KeptFolder();

// "2026-12-24_1031" in local time.
std::string KeptStamp(std::time_t when);
// "2026-12-24" and "10:31:07" in local time.
std::string DateText(std::time_t when);
std::string ClockText(std::time_t when);

// The file name of a recording begun at `stamp` whose last game was
// between these teams; only letters, digits and a few marks of the names are
// kept. The `n`th game of the minute between them has "-n" after the teams.
std::string KeptName(const std::string& stamp, const End& end, int n = 1);

// Whether a file name is one the program gives its kept games.
bool IsKeptName(const std::string& name);

// Removes all but the newest `keep` of the program's own recordings in the
// folder: files of its naming, regular files (not links) that read as
// recordings, oldest by the time recorded in them. `justKept` is never
// removed, whatever the clock said when it was made.
void RemoveOldRecordings(const std::filesystem::path& folder, std::size_t keep = kKeptRecordings,
                         const std::filesystem::path& justKept = {});

// The games of a recording as they stood where it ends (replayed, for a
// recording cut short before its last line could say them).
using GamesOf = std::function<std::vector<GameResult>(const Recording&)>;

// At a start: the parts of games whose program is gone (killed, or ended by
// an error) are finished as recordings cut short and kept under their own
// names, or removed when they hold no game. Only ".recording-PID.part"
// files of the folder are looked at. A line for each, to tell the player.
std::vector<std::string> RecoverParts(const std::filesystem::path& folder, const GamesOf& gamesOf);

// One line for each recording of the folder, newest first: file, date,
// teams and score, and how the game stands (final, left in the top of the
// 5th, cut short), or why it cannot be read. Only the head and tail of each
// file are read; whatever the names hold is shown as safe text.
std::vector<std::string> ListRecordings(const std::filesystem::path& folder);

// `text` with control characters and bytes outside ASCII shown as \xNN.
std::string Printable(const std::string& text);

}  // namespace korvex::replay
