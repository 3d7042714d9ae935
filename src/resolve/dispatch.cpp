// From contact to a play: the outs pick the family of outcome procedures,
// the occupied bases pick the member.
#include <array>
#include <cstddef>

#include "flight/flight.h"
#include "resolve/own.h"
#include "shell/game.h"

namespace korvex {
namespace {

using Procedure = void (*)(Game&);
using Family = std::array<Procedure, 8>;

// Members by base state; anything past 23 is the bases-loaded member.
constexpr int kBaseStates[] = {0, 1, 2, 3, 12, 13, 23};

constexpr Family kFewerThanTwoOuts = {PlayBases0,  PlayBases1,  PlayBases2,  PlayBases3,
                                      PlayBases12, PlayBases13, PlayBases23, PlayBases123};
constexpr Family kTwoOuts = {PlayBases0TwoOuts,  PlayBases1TwoOuts,  PlayBases2TwoOuts,
                             PlayBases3TwoOuts,  PlayBases12TwoOuts, PlayBases13TwoOuts,
                             PlayBases23TwoOuts, PlayBases123TwoOuts};

// The family of the first threshold that outsCode is not above. Past 6 (the
// third out of the bottom half) no procedure runs.
struct OutsThreshold {
  float upTo;
  const Family* family;
};
constexpr OutsThreshold kFamilies[] = {
    {1, &kFewerThanTwoOuts}, {2, &kTwoOuts},          {3, &kFewerThanTwoOuts},
    {4, &kFewerThanTwoOuts}, {5, &kFewerThanTwoOuts}, {6, &kTwoOuts},
};

const Family* FamilyOf(float outsCode) {
  for (const OutsThreshold& row : kFamilies) {
    if (!(outsCode > row.upTo)) return row.family;
  }
  return nullptr;
}

std::size_t MemberOf(int baseState) {
  for (std::size_t i = 0; i < std::size(kBaseStates); ++i) {
    if (!(baseState > kBaseStates[i])) return i;
  }
  return std::size(kBaseStates);
}

}  // namespace

void DispatchPlay(Game& g) {
  GameState& s = g.s;
  if (const Family* family = FamilyOf(s.outsCode)) {
    s.playErrors = 0;
    s.playRuns = 0;
    s.playHits = 0;
    s.atBatWalk = 0;
    (*family)[MemberOf(s.baseState)](g);
    s.playOver = 1;
  }
  AnimateBallInPlay(g);
}

}  // namespace korvex
