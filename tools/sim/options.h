// The simulator's command line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "session.h"

namespace korvex::sim {

struct Options {
  int games = 10;
  SessionSettings session;
  std::string gameSpeed = "10";
  std::string pitchSpeed = "10";
  std::string tracePath;  // empty: no trace
};

inline constexpr std::string_view kUsage =
    "usage: korvex-sim [--games N] [--clock HH:MM:SS] [--speeds G,P]\n"
    "                  [--batter never|always|contact|mix] [--batter-seed K] [--trace FILE]\n";

// The options, or the reason they cannot be used.
struct ParsedOptions {
  std::optional<Options> options;
  std::string error;
};
ParsedOptions ParseOptions(const std::vector<std::string_view>& args);

}  // namespace korvex::sim
