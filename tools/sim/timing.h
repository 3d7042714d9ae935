// How long the stretches of play last on the machine clock, collected over a
// run and summed up as percentiles.
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <string>

#include "shell/observer.h"

namespace korvex::sim {

enum class Timed { Windup, Pitch, Window, Flight, Runners, Pickoff, Steal, Banner };
inline constexpr std::size_t kTimedCount = 8;

// The lengths of one kind of stretch, in milliseconds. They are kept as a
// count for each microsecond (the summary's own precision) with the shortest
// and the longest exact length of that microsecond: the machine clock moves
// in the steps of its costs, so a run has a few hundred distinct microseconds
// however many games it plays, and the percentiles come out to the
// microsecond as if every length had been kept.
class Lengths {
 public:
  void Add(double ms);
  long long count() const { return count_; }
  std::size_t kept() const { return micros_.size(); }  // distinct microseconds
  // The length below which a share q of the lengths lie, interpolated between
  // neighbours, to be rounded to the microsecond; nothing for no lengths.
  std::optional<double> Percentile(double q) const;

 private:
  struct Micro {
    long long count = 0;
    double shortest = 0, longest = 0;
  };
  // The length of the given rank (from 0) in the sorted lengths, exact for
  // the first and the last of each microsecond.
  double AtRank(long long rank) const;

  std::map<long long, Micro> micros_;
  long long count_ = 0;
};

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
  const Lengths& lengths(Timed what) const { return lengths_[Index(what)]; }
  long long count(Timed what) const { return lengths(what).count(); }

 private:
  static std::size_t Index(Timed what) { return static_cast<std::size_t>(what); }

  std::array<Lengths, kTimedCount> lengths_;
  std::array<std::optional<double>, kTimedCount> began_;
};

}  // namespace korvex::sim
