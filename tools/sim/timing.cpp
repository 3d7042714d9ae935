#include "timing.h"

#include <algorithm>
#include <cmath>
#include <string_view>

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

// The microsecond a length is counted in: the one the summary rounds it to.
long long MicrosecondOf(double ms) { return std::llround(ms * 1000); }

// Milliseconds to the microsecond: enough for a summary, short to read.
void AppendMs(std::string& out, std::optional<double> ms) {
  if (!ms) {
    out += "null";
    return;
  }
  AppendJsonDouble(out, std::round(*ms * 1000) / 1000);
}

}  // namespace

void Lengths::Add(double ms) {
  Micro& micro = micros_[MicrosecondOf(ms)];
  if (micro.count == 0 || ms < micro.shortest) micro.shortest = ms;
  if (micro.count == 0 || ms > micro.longest) micro.longest = ms;
  ++micro.count;
  ++count_;
}

double Lengths::AtRank(long long rank) const {
  long long first = 0;  // the rank of the microsecond's shortest length
  for (const auto& [us, micro] : micros_) {
    if (rank < first + micro.count) return rank == first + micro.count - 1 ? micro.longest : micro.shortest;
    first += micro.count;
  }
  return micros_.rbegin()->second.longest;
}

// Two neighbours in different microseconds are the longest of one and the
// shortest of the next, both exact; two in the same microsecond give a length
// between them, which rounds to that microsecond whichever they were.
std::optional<double> Lengths::Percentile(double q) const {
  if (count_ == 0) return std::nullopt;
  const double at = q * static_cast<double>(count_ - 1);
  const auto below = static_cast<long long>(std::floor(at));
  const long long above = std::min(below + 1, count_ - 1);
  const double low = AtRank(below), high = AtRank(above);
  return low + (high - low) * (at - static_cast<double>(below));
}

void Timings::Begin(Phase phase, double clock) { began_[Index(TimedOf(phase))] = clock; }

void Timings::End(Phase phase, double clock) {
  std::optional<double>& began = began_[Index(TimedOf(phase))];
  if (!began) return;
  Add(TimedOf(phase), (clock - *began) * 1000);
  // Emptying the slot is what makes a repeated End add nothing.
  began.reset();
}

void Timings::Add(Timed what, double ms) { lengths_[Index(what)].Add(ms); }

void Timings::AppendJson(std::string& out) const {
  out += '{';
  for (const TimedRow& row : kTimedRows) {
    if (row.timed != kTimedRows[0].timed) out += ',';
    const Lengths& lengths = lengths_[Index(row.timed)];
    AppendJsonString(out, row.name);
    out += ":{\"count\":";
    AppendJsonInt(out, lengths.count());
    out += ",\"p10\":";
    AppendMs(out, lengths.Percentile(0.1));
    out += ",\"median\":";
    AppendMs(out, lengths.Percentile(0.5));
    out += ",\"p90\":";
    AppendMs(out, lengths.Percentile(0.9));
    out += '}';
  }
  out += '}';
}

}  // namespace korvex::sim
