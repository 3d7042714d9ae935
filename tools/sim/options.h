// The simulator's command line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "player.h"
#include "session.h"

namespace korvex::sim {

struct Options {
  SessionSettings session;
  PlayerSettings player;  // games, speeds, speed changes
  std::string tracePath;  // empty: no trace
  std::string recordPath;  // empty: no recording
  // The options that make the games (all but --trace and --record), kept in
  // a recording so that it can be made again.
  std::vector<std::string> making;
  std::string replayPath;  // --replay: check a recording instead of playing
  bool update = false;     // --update: write the recording's checks anew
};

inline constexpr std::string_view kUsage =
    "usage: korvex-sim [--games N] [--clock HH:MM:SS] [--speeds G,P]\n"
    "                  [--batter never|always|contact|mix|twice|late] [--batter-seed K]\n"
    "                  [--press-s N=TEXT,...]... [--trace FILE] [--record FILE]\n"
    "       korvex-sim --replay FILE [--update]\n";

// The options; or the reason they cannot be used (one line, naming the
// option or value); or, for --help, the text to print.
struct ParsedOptions {
  std::optional<Options> options;
  std::string error;
  std::string help;
};
ParsedOptions ParseOptions(const std::vector<std::string_view>& args);

}  // namespace korvex::sim
