/*
 * Checks the random generator against its own arithmetic in two steps. The expected seeds are
 * first proved at compile time from the formula written out here, and then Chance is run through
 * the same table draw by draw. Separate tests cover how a draw becomes a decision from 1 to n, and
 * which callbacks Machine calls for a decision, a raw draw and a reseed. The draws of one Chance
 * or Machine form a single chain of seeds, so the order of calls in a test decides each number it
 * expects.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/bit_cast.h"
#include "platform/chance.h"
#include "platform/hosts/virtual_host.h"
#include "platform/machine.h"

namespace korvex {
namespace {

// The generator worked out from its formula, apart from the code under test.
constexpr std::uint32_t kStart = 327680;
// The product needs up to 42 bits, hence the 64-bit step; the remainder keeps the low 24, so a
// seed stays below 2^24. From 327680 this gives 1547971.
constexpr std::uint32_t Next(std::uint32_t seed) {
  return static_cast<std::uint32_t>((std::uint64_t{seed} * 214013 + 2531011) % (1u << 24));
}
// Only the upper half of the double counts: its two 16-bit words are XORed and placed above the
// old low byte. 106.0 is 0x405A8000 in that half, and 0x405A ^ 0x8000 = 0xC05A.
constexpr std::uint32_t Reseeded(std::uint32_t seed, double v) {
  const auto bits = BitCast<std::uint64_t>(v);
  const auto word = static_cast<std::uint32_t>(((bits >> 48) ^ (bits >> 32)) & 0xFFFF);
  return (word << 8) | (seed & 0xFF);
}

struct SequenceRow {
  const char* name;
  int drawsBefore;                // draws made before the reseed
  std::optional<double> reseed;   // none: the start seed runs on
  std::uint32_t seeds[5];         // the seeds of the draws after it (0 ends a shorter row)
};

constexpr SequenceRow kSequences[] = {
    {"from the start seed", 0, std::nullopt, {1547971, 5541498, 7297877, 1712324, 14175351}},
    // The clock's seconds "37" give 106, "00" give 96.
    {"reseeded with 106", 0, 106.0, {13471939, 8042618, 2415957, 8493764, 646775}},
    {"reseeded with 96", 0, 96.0, {12949187, 2795130, 5051221, 6355140, 6538359}},
    // The low byte of the seed survives a reseed: 1547971 ends in 0xC3.
    {"reseeded after one draw", 1, 106.0, {Next(0xC05AC3), Next(Next(0xC05AC3)), 0, 0, 0}},
};

constexpr bool RowFollowsFormula(const SequenceRow& row) {
  std::uint32_t seed = kStart;
  for (int i = 0; i < row.drawsBefore; ++i) seed = Next(seed);
  if (row.reseed) seed = Reseeded(seed, *row.reseed);
  // A zero ends the row, so a sequence that really reached seed 0 could not be listed past that
  // point.
  for (std::uint32_t expected : row.seeds) {
    if (expected == 0) break;
    seed = Next(seed);
    if (seed != expected) return false;
  }
  return true;
}
static_assert(RowFollowsFormula(kSequences[0]) && RowFollowsFormula(kSequences[1]) &&
              RowFollowsFormula(kSequences[2]) && RowFollowsFormula(kSequences[3]));
// The last row's seeds come from Next itself, so this ties its starting value to plain numbers:
// 0x179EC3 is 1547971, the seed after one draw.
static_assert(Reseeded(0x179EC3, 106.0) == 0xC05AC3);

TEST(Chance, DrawsFollowTheSeedSequence) {
  for (const SequenceRow& row : kSequences) {
    SCOPED_TRACE(row.name);
    Chance chance;
    for (int i = 0; i < row.drawsBefore; ++i) chance.Random();
    if (row.reseed) chance.Reseed(*row.reseed);
    for (std::uint32_t seed : row.seeds) {
      if (seed == 0) break;
      const float r = chance.Random();
      EXPECT_EQ(chance.seed(), seed);
      // Exact comparison is sound: a float holds every 24-bit integer, and dividing by 2^24 only
      // moves the exponent.
      EXPECT_EQ(static_cast<double>(r), seed / 16777216.0);
    }
  }
}

TEST(Chance, DecisionIsTheWholePartOfASinglePrecisionProductPlusOne) {
  constexpr std::uint32_t kHighest = (1u << 24) - 1;  // the largest draw, just below 1
  struct Row {
    std::uint32_t seed;
    int n, decision;
  };
  // The last row rounds up as well: 2769055 x 103 / 2^24 is about 16.9999996, which single
  // precision stores as 17, so the decision is 18.
  constexpr Row kRows[] = {
      {0, 151, 1},
      {kHighest, 151, 151},
      {kHighest, 3, 3},
      {kHighest, 15, 15},
      {1u << 23, 2, 2},         // exactly one half
      {(1u << 23) - 1, 2, 1},
      // 11744051 / 2^24 times 10 is 6.99999988 exactly, but 7 in single
      // precision: the PC decides 8 here.
      {11744051, 10, 8},
      {2769055, 103, 18},
  };
  for (const Row& row : kRows) {
    const float r = static_cast<float>(row.seed) / 16777216.0f;
    EXPECT_EQ(DecisionFromRaw(r, row.n), row.decision) << row.seed << " x " << row.n;
  }
}

TEST(Chance, MachineReportsEveryUseOfTheGenerator) {
  VirtualHost host;
  Machine m(host);
  std::vector<std::uint32_t> decided, drawn;
  std::vector<double> reseeds;
  int decision = 0;
  m.onDecide = [&](int n, int v, float r, std::uint32_t seed) {
    EXPECT_EQ(n, 15);
    EXPECT_EQ(static_cast<double>(r), seed / 16777216.0);
    decision = v;
    decided.push_back(seed);
  };
  m.onRawDraw = [&](float, std::uint32_t seed) { drawn.push_back(seed); };
  m.onReseed = [&](double v) { reseeds.push_back(v); };

  EXPECT_EQ(m.Decide(15), 2);  // 1547971 / 2^24 x 15 = 1.38
  EXPECT_EQ(decision, 2);
  m.Random();
  m.Reseed(106);
  m.Random();
  EXPECT_EQ(decided, (std::vector<std::uint32_t>{1547971}));
  // The decision's own draw is absent here, being reported through onDecide alone. The reseed
  // keeps the low byte of 5541498, 0x7A, so the last draw follows from 0xC05A7A.
  EXPECT_EQ(drawn, (std::vector<std::uint32_t>{5541498, Next(Reseeded(5541498, 106))}));
  EXPECT_EQ(reseeds, (std::vector<double>{106}));
}

}  // namespace
}  // namespace korvex
