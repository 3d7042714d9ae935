// A game on the virtual host with the generator arranged for the draws a
// play will make.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/hosts/virtual_host.h"
#include "shell/game.h"
#include "support/scripted_draws.h"

namespace korvex {

class ResolveTest : public ::testing::Test {
 protected:
  // Makes the next decision draws give these values, one after the other.
  void ArrangeDraws(std::vector<test::Draw> draws) { script_.emplace(g, std::move(draws)); }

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

 private:
  std::optional<test::ScriptedDraws> script_;
};

}  // namespace korvex
