// The simulator's timing summary: the percentiles of every length, to the
// microsecond, from counts that do not grow with the games.
#include "sim/timing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace korvex::sim {
namespace {

// Every length kept and sorted, interpolated between neighbours: what the
// summary must come to.
double SortedPercentile(std::vector<double> lengths, double q) {
  std::sort(lengths.begin(), lengths.end());
  const double at = q * static_cast<double>(lengths.size() - 1);
  const auto below = static_cast<std::size_t>(std::floor(at));
  const std::size_t above = std::min(below + 1, lengths.size() - 1);
  return lengths[below] + (lengths[above] - lengths[below]) * (at - static_cast<double>(below));
}

long long Microseconds(double ms) { return std::llround(ms * 1000); }

// Lengths as the machine clock gives them: a few lengths of the cost table,
// each off by the clock's rounding, here up to `noise` ms either way, so that
// some straddle the half microsecond.
std::vector<double> ClockLengths(std::mt19937& random, int n, const std::vector<double>& steps, double noise) {
  std::uniform_int_distribution<std::size_t> step(0, steps.size() - 1);
  std::uniform_real_distribution<double> off(-noise, noise);
  std::vector<double> lengths;
  for (int i = 0; i < n; ++i) lengths.push_back(steps[step(random)] + off(random));
  return lengths;
}

TEST(SimTiming, PercentilesAreThoseOfEveryLengthSorted) {
  std::mt19937 random(26);
  struct Case {
    const char* name;
    std::vector<double> lengths;
  };
  std::vector<Case> cases = {
      {"one length", {712.45}},
      {"two in one microsecond", {1.0004, 1.0}},
      {"either side of a half microsecond", {2.0005, 2.0004999999, 2.0015, 2.0014999}},
      // The percentile between two microseconds needs the exact longest of
      // the one below and the exact shortest of the one above.
      {"the longest of a microsecond", {10.0, 10.00049, 10.0106}},
      {"the shortest of a microsecond", {10.0, 10.01051, 10.01149}},
      {"far apart", {0, 0.0004, 8802.7735, 42.95, 42.9505, 3087.2235}},
      {"the simulator's pitches", ClockLengths(random, 5000, {645.7, 824.25, 1107, 1879.65, 2369.85}, 2e-6)},
      {"on the half microsecond", ClockLengths(random, 3000, {96.4505, 128.8495, 289.8005}, 1e-6)},
      {"a microsecond wide", ClockLengths(random, 2000, {1435.7, 1435.701, 1435.702}, 6e-4)},
      {"spread out", ClockLengths(random, 1000, {500}, 400)},
  };
  for (const Case& c : cases) {
    Lengths lengths;
    for (double ms : c.lengths) lengths.Add(ms);
    EXPECT_EQ(lengths.count(), static_cast<long long>(c.lengths.size())) << c.name;
    for (int percent = 0; percent <= 100; percent += 5) {
      const double q = percent / 100.0;
      const std::optional<double> got = lengths.Percentile(q);
      ASSERT_TRUE(got) << c.name;
      EXPECT_EQ(Microseconds(*got), Microseconds(SortedPercentile(c.lengths, q))) << c.name << ", " << percent << " %";
    }
  }
  EXPECT_FALSE(Lengths().Percentile(0.5));
}

TEST(SimTiming, KeepsOneCountPerMicrosecond) {
  std::mt19937 random(7);
  const std::vector<double> lengths = ClockLengths(random, 200000, {42.95, 372.45, 712.45, 1133, 3087.223}, 4e-4);
  Lengths kept;
  for (double ms : lengths) kept.Add(ms);
  EXPECT_EQ(kept.count(), 200000);
  EXPECT_EQ(kept.kept(), 5u);
  EXPECT_EQ(Microseconds(*kept.Percentile(0.9)), Microseconds(SortedPercentile(lengths, 0.9)));
}

TEST(SimTiming, SummaryOfPhasesAndWindows) {
  Timings timings;
  timings.End(Phase::Pitch, 0.5);  // no begin: not a length
  timings.Begin(Phase::Pitch, 100.0);
  timings.End(Phase::Pitch, 100.25);
  timings.End(Phase::Pitch, 101.0);  // told twice
  timings.Begin(Phase::Pitch, 200.0);
  timings.End(Phase::Pitch, 200.75);
  for (double ms : {96.45, 128.85, 289.8}) timings.Add(Timed::Window, ms);
  std::string json;
  timings.AppendJson(json);
  EXPECT_EQ(json,
            "{\"windup\":{\"count\":0,\"p10\":null,\"median\":null,\"p90\":null},"
            "\"pitch\":{\"count\":2,\"p10\":300,\"median\":500,\"p90\":700},"
            "\"window\":{\"count\":3,\"p10\":102.93,\"median\":128.85,\"p90\":257.61},"
            "\"flight\":{\"count\":0,\"p10\":null,\"median\":null,\"p90\":null},"
            "\"runners\":{\"count\":0,\"p10\":null,\"median\":null,\"p90\":null},"
            "\"pickoff\":{\"count\":0,\"p10\":null,\"median\":null,\"p90\":null},"
            "\"steal\":{\"count\":0,\"p10\":null,\"median\":null,\"p90\":null},"
            "\"banner\":{\"count\":0,\"p10\":null,\"median\":null,\"p90\":null}}");
}

}  // namespace
}  // namespace korvex::sim
