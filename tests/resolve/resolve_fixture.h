// A game on the virtual host with the generator arranged for the draws a
// play will make.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/chance.h"
#include "platform/hosts/virtual_host.h"
#include "shell/game.h"

namespace korvex {

// One decision draw: the value wanted from INT(RND * n) + 1.
struct Draw {
  int value;
  int n;
};

class ResolveTest : public ::testing::Test {
 protected:
  // Seeds the generator so that the next decision draws give these values.
  void ArrangeDraws(const std::vector<Draw>& draws) {
    for (std::uint32_t seed = 0; seed < (1u << 24); ++seed) {
      Chance trial;
      trial.set_seed(seed);
      bool fits = true;
      for (const Draw& d : draws) {
        if (DecisionFromRaw(trial.Random(), d.n) != d.value) {
          fits = false;
          break;
        }
      }
      if (fits) {
        g.m.chance.set_seed(seed);
        return;
      }
    }
    ADD_FAILURE() << "no seed gives these draws";
  }

  // The outs (outsCode) and occupied bases before the ball is hit, with a
  // count of 2 and 1 on the batter.
  void SetSituation(float outsCode, std::int16_t baseState) {
    g.s.outsCode = outsCode;
    g.s.halfMark = outsCode >= 4 ? 2 : 1;
    g.s.baseState = baseState;
    g.s.balls = 2;
    g.s.strikes = 1;
    g.s.nextBatter = 0;
  }

  VirtualHost host;
  Game g{host};
};

}  // namespace korvex
