// The simulator's player and batters: the batter's seed changes the games
// of every batter, S before a chosen pitch types the texts given (refused
// ones too), and the batters who press twice or late do so.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "sim/player.h"
#include "sim/session.h"

namespace korvex {
namespace {

struct Seen {
  std::vector<double> reseeds;
  std::vector<double> swingXs;
  std::set<std::pair<std::string, std::string>> speedTexts;
  int pitchesPressedTwice = 0;
};

Seen RunGame(sim::BatterKind batter, std::uint32_t seed, const sim::PlayerSettings& base = {}) {
  sim::SessionSettings settings;
  settings.batter = batter;
  settings.batterSeed = seed;
  settings.timings = false;
  sim::PlayerSettings player = base;
  player.games = 1;
  player.seed = seed;
  sim::Session session(settings, sim::ScriptedPlayer(player), nullptr);
  Seen seen;
  Game& g = session.game();
  g.m.onReseed = [&](double v) { seen.reseeds.push_back(v); };
  g.obs.onSwing = [&](double x) { seen.swingXs.push_back(x); };
  int spacesThisPitch = 0;
  g.m.keyboard.onPress = [&](const Key& key, bool) {
    if (key.scanCode == kSpaceScanCode && ++spacesThisPitch == 2) ++seen.pitchesPressedTwice;
  };
  auto phases = g.obs.onPhase;
  g.obs.onPhase = [&, phases](Phase phase, bool begin) {
    if (phase == Phase::Pitch && begin) spacesThisPitch = 0;
    if (phases) phases(phase, begin);
  };
  session.onScoreboardReturn = [&](const Game& game, std::string_view) {
    seen.speedTexts.insert({game.s.gameSpeedText, game.s.pitchSpeedText});
  };
  session.RunProgram();
  return seen;
}

TEST(SimPlayer, TheBattersSeedChangesTheGamesOfEveryBatter) {
  for (sim::BatterKind batter : {sim::BatterKind::Never, sim::BatterKind::Always, sim::BatterKind::Contact,
                                 sim::BatterKind::Mix, sim::BatterKind::Twice, sim::BatterKind::Late}) {
    std::set<double> seeds;
    for (std::uint32_t seed = 1; seed <= 6; ++seed) seeds.insert(RunGame(batter, seed).reseeds.at(0));
    // With one seed for all, every run would start the same game.
    EXPECT_GE(seeds.size(), 3u) << "batter " << static_cast<int>(batter);
  }
}

TEST(SimPlayer, SBeforeAChosenPitchTypesTheTextsGivenRefusedOnesToo) {
  sim::PlayerSettings player;
  player.gameSpeed = "10";
  player.pitchSpeed = "10";
  // "21" and "abc" are refused and asked again; "2.5" is taken as typed.
  player.speedChanges = {{3, {"21", "2.5", "abc", "7"}}, {5, {}}};
  const Seen seen = RunGame(sim::BatterKind::Never, 1, player);
  const std::set<std::pair<std::string, std::string>> expected = {{"10", "10"}, {"2.5", "7"}};
  EXPECT_EQ(seen.speedTexts, expected);
}

TEST(SimPlayer, TheLateBatterSwingsPastTheWindowAndTheOtherPressesTwice) {
  const Seen late = RunGame(sim::BatterKind::Late, 1);
  ASSERT_FALSE(late.swingXs.empty());
  for (double x : late.swingXs) EXPECT_LT(x, 5);
  const Seen twice = RunGame(sim::BatterKind::Twice, 1);
  EXPECT_GT(twice.pitchesPressedTwice, 10);
}

}  // namespace
}  // namespace korvex
