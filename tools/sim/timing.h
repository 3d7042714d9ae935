// How long the stretches of play last on the machine clock, collected over a
// run and summed up as percentiles.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/observer.h"

namespace korvex::sim {

enum class Timed { Windup, Pitch, Window, Flight, Runners, Pickoff, Steal, Banner };
inline constexpr std::size_t kTimedCount = 8;

class Timings {
 public:
  // Phases as the game reports them, on the machine clock in seconds. An end
  // without a begin is ignored (the end of a pitch may be told twice).
  void Begin(Phase phase, double clock);
  void End(Phase phase, double clock);
  // A measured length in machine milliseconds (the hitting window).
  void Add(Timed what, double ms);

  // {"windup":{"count":n,"p10":..,"median":..,"p90":..},...}
  void AppendJson(std::string& out) const;
  std::size_t count(Timed what) const { return lengths_[Index(what)].size(); }

 private:
  static std::size_t Index(Timed what) { return static_cast<std::size_t>(what); }

  std::array<std::vector<double>, kTimedCount> lengths_;
  std::array<std::optional<double>, kTimedCount> began_;
};

// The value below which a share q of the sorted values lie, interpolated
// between neighbours; nothing for no values.
std::optional<double> Percentile(const std::vector<double>& sorted, double q);

}  // namespace korvex::sim
