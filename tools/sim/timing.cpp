/*
 * Keeps one list of lengths for each kind of stretch and writes their counts and percentiles as
 * JSON. Begin stores a start time in the slot of the phase's kind; End turns the time since then
 * into milliseconds and passes it to Add, which also takes lengths measured elsewhere. AppendJson
 * leaves the lists as they are, so more lengths can follow it.
 */
#include "timing.h"

#include <algorithm>
#include <cmath>

#include "json.h"

namespace korvex::sim {
namespace {

struct TimedRow {
  Timed timed;
  std::string_view name;
};
constexpr TimedRow kTimedRows[kTimedCount] = {
    {Timed::Windup, "windup"}, {Timed::Pitch, "pitch"},     {Timed::Window, "window"},
    {Timed::Flight, "flight"}, {Timed::Runners, "runners"}, {Timed::Pickoff, "pickoff"},
    {Timed::Steal, "steal"},   {Timed::Banner, "banner"},
};

// No phase maps to Window: its lengths come in through Add alone.
constexpr Timed TimedOf(Phase phase) {
  switch (phase) {
    case Phase::Windup: return Timed::Windup;
    case Phase::Pitch: return Timed::Pitch;
    case Phase::Flight: return Timed::Flight;
    case Phase::Runners: return Timed::Runners;
    case Phase::Pickoff: return Timed::Pickoff;
    case Phase::Steal: return Timed::Steal;
    case Phase::Banner: return Timed::Banner;
  }
  return Timed::Pitch;
}

// Milliseconds to the microsecond: enough for a summary, short to read.
void AppendMs(std::string& out, std::optional<double> ms) {
  if (!ms) {
    out += "null";
    return;
  }
  AppendJsonDouble(out, std::round(*ms * 1000) / 1000);
}

}  // namespace

// The values must already be in ascending order and q between 0 and 1. For 10, 20, 30, 40 and q =
// 0.9, at is 2.7, giving 30 + 10 * 0.7 = 37.
std::optional<double> Percentile(const std::vector<double>& sorted, double q) {
  if (sorted.empty()) return std::nullopt;
  const double at = q * static_cast<double>(sorted.size() - 1);
  const auto below = static_cast<std::size_t>(std::floor(at));
  // The last value has no neighbour above, so it is paired with itself.
  const std::size_t above = std::min(below + 1, sorted.size() - 1);
  return sorted[below] + (sorted[above] - sorted[below]) * (at - static_cast<double>(below));
}

void Timings::Begin(Phase phase, double clock) { began_[Index(TimedOf(phase))] = clock; }

void Timings::End(Phase phase, double clock) {
  std::optional<double>& began = began_[Index(TimedOf(phase))];
  if (!began) return;
  Add(TimedOf(phase), (clock - *began) * 1000);
  // Emptying the slot is what makes a repeated End add nothing.
  began.reset();
}

void Timings::Add(Timed what, double ms) { lengths_[Index(what)].push_back(ms); }

void Timings::AppendJson(std::string& out) const {
  out += '{';
  for (const TimedRow& row : kTimedRows) {
    if (row.timed != kTimedRows[0].timed) out += ',';
    std::vector<double> sorted = lengths_[Index(row.timed)];
    std::sort(sorted.begin(), sorted.end());
    AppendJsonString(out, row.name);
    out += ":{\"count\":";
    AppendJsonInt(out, static_cast<long long>(sorted.size()));
    out += ",\"p10\":";
    AppendMs(out, Percentile(sorted, 0.1));
    out += ",\"median\":";
    AppendMs(out, Percentile(sorted, 0.5));
    out += ",\"p90\":";
    AppendMs(out, Percentile(sorted, 0.9));
    out += '}';
  }
  out += '}';
}

}  // namespace korvex::sim
