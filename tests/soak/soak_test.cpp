// Whole programs on the virtual host with random keys at every prompt and a
// batter who mixes takes and swings. After every booking the record must
// make sense, every game must end, and the memory in use must not grow from
// one game to the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"
#include "sim/session.h"
#include "soak/heap.h"

namespace korvex {
namespace {

constexpr int kDefaultGames = 300;
// Far beyond any real game: reaching one of these means the game is stuck.
constexpr long long kMostUpdatesPerGame = 20000;
constexpr long long kMostWaitsPerGame = 200000;
// A game's memory may wander a little (a longer team name, a fuller key
// queue); a leak of one game's notes or pictures is far more.
constexpr long long kHeapSlackBytes = 64 * 1024;
constexpr int kWarmUpGames = 3;

int GamesToPlay() {
  const char* text = std::getenv("KORVEX_SOAK_GAMES");  // the sanitizer build plays fewer
  const int n = text ? std::atoi(text) : 0;
  return n > 0 ? n : kDefaultGames;
}

// Keys a player might hit anywhere: letters, digits, signs, Enter, Escape,
// Backspace, Tab, the space bar, function and cursor keys.
class RandomKeys {
 public:
  explicit RandomKeys(std::uint32_t seed) : rng_(seed) {}

  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  bool OneIn(int n) { return Below(n) == 0; }

  Key AnyKey() {
    if (OneIn(8)) {
      constexpr int kExtended[] = {59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 72, 75, 77, 80};
      return Key{0, kExtended[Below(std::size(kExtended))], 0};
    }
    constexpr char kControls[] = {'\r', 27, '\b', '\t'};
    return KeyForChar(OneIn(6) ? kControls[Below(std::size(kControls))] : static_cast<char>(32 + Below(95)));
  }

  // Any key that does not ask for another game.
  char NotYes() {
    constexpr std::string_view kKeys = "NnQq \r\x1b" "0123xz";
    return kKeys[Below(static_cast<int>(kKeys.size()))];
  }

  std::string Text(int longest) {
    std::string text;
    for (int n = Below(longest + 1); n > 0; --n) text += OneIn(20) ? '\b' : static_cast<char>(32 + Below(95));
    return text;
  }

  // Mostly a speed the game takes; now and then one it refuses or a fraction.
  std::string Speed() {
    constexpr const char* kOdd[] = {"", "0", "21", "abc", "-3", "2.5", "1e1", " 7", "20x", "1 5",
                                    "99999999999999999999", "1d1", "+4", ".", "19.99"};
    if (OneIn(5)) return kOdd[Below(std::size(kOdd))];
    return std::to_string(1 + Below(20));
  }

 private:
  std::mt19937 rng_;
};

struct Soak {
  int gamesWanted = GamesToPlay();
  int gamesDone = 0;        // games that reached the end or were left with Q
  int gamesStarted = 0;
  int lastGameDone = 0;
  long long updatesThisGame = 0;
  long long waitsThisGame = 0;
  std::vector<long long> heapAtEnd;  // bytes in use at the end of each game
  int failures = 0;
};

struct SoakStopped {};

void Fail(Soak& soak, const std::string& what) {
  ADD_FAILURE() << "game " << soak.gamesStarted << ": " << what;
  if (++soak.failures >= 20) throw SoakStopped{};
}

void CheckTheRecord(Soak& soak, const GameState& s, std::string_view site, const char* when) {
  const std::string where = std::string(when) + " " + std::string(site) + ": ";
  const bool outsKnown = s.outsCode >= 0 && s.outsCode <= 7 && s.outsCode == std::floor(s.outsCode);
  if (!outsKnown) Fail(soak, where + "outsCode " + std::to_string(s.outsCode));
  constexpr int kBaseStates[] = {0, 1, 2, 3, 12, 13, 23, 123};
  if (std::ranges::find(kBaseStates, s.baseState) == std::end(kBaseStates)) {
    Fail(soak, where + "baseState " + std::to_string(s.baseState));
  }
  if (s.balls < 0 || s.balls > 4) Fail(soak, where + "balls " + std::to_string(s.balls));
  if (s.strikes < 0 || s.strikes > 3) Fail(soak, where + "strikes " + std::to_string(s.strikes));
}

// Each team's runs are the sum of its line-score cells, as long as every
// inning has a cell of its own.
void CheckRunsAgainstTheLineScore(Soak& soak, const GameState& s, std::string_view site) {
  if (s.inning > 9) return;
  const float runs[2] = {s.visitorRuns, s.homeRuns};
  for (int team = 0; team < 2; ++team) {
    float sum = 0;
    for (int cell = 1; cell <= 10; ++cell) sum += s.lineScore[team][cell];
    if (sum != runs[team]) {
      Fail(soak, std::string(site) + ": " + (team == 0 ? "visitors" : "home team") + " have " +
                     std::to_string(runs[team]) + " runs, their line score " + std::to_string(sum));
    }
  }
}

sim::Player RandomPlayer(Soak& soak, RandomKeys& keys) {
  return [&soak, &keys](VirtualHost& host, sim::Waiting waiting) {
    if (++soak.waitsThisGame > kMostWaitsPerGame) {
      Fail(soak, "the game keeps asking for keys");
      throw SoakStopped{};
    }
    switch (waiting) {
      case sim::Waiting::Page:
        if (keys.OneIn(4)) {
          host.TypeText(keys.OneIn(2) ? "M" : "m");
        } else {
          host.PressKey(keys.AnyKey());
        }
        break;
      case sim::Waiting::GameSpeed:
      case sim::Waiting::PitchSpeed:
      case sim::Waiting::NewGameSpeed:
      case sim::Waiting::NewPitchSpeed:
        host.TypeText(keys.Speed() + "\r");
        break;
      case sim::Waiting::VisitorName:
      case sim::Waiting::HomeName:
        host.TypeText(keys.Text(20) + "\r");
        break;
      case sim::Waiting::PrePitch: {
        const int roll = keys.Below(20000);
        if (roll < 1) {
          host.TypeText("Q");
          ++soak.gamesDone;  // left before the end: it ends here
          soak.lastGameDone = soak.gamesStarted;
        } else if (roll < 600) {
          host.TypeText(keys.OneIn(2) ? "H" : "h");
        } else if (roll < 1000) {
          host.TypeText(keys.OneIn(2) ? "S" : "s");
        } else if (roll < 3000) {
          Key key = keys.AnyKey();
          while (key.ch == 'Q' || key.ch == 'q') key = keys.AnyKey();  // leaving is rare, above
          host.PressKey(key);
        } else {
          host.TypeText(keys.OneIn(2) ? "P" : "p");
        }
        break;
      }
      case sim::Waiting::AnotherGame:
        // The question may come again when a key did not answer it.
        if (soak.lastGameDone != soak.gamesStarted) ++soak.gamesDone;
        soak.lastGameDone = soak.gamesStarted;
        if (soak.gamesDone < soak.gamesWanted && !keys.OneIn(50)) {
          host.TypeText(keys.OneIn(2) ? "Y" : "y");
        } else {
          host.TypeText(std::string(1, keys.NotYes()));
        }
        break;
    }
  };
}

std::string RandomClock(RandomKeys& keys) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", keys.Below(24), keys.Below(60), keys.Below(60));
  return text;
}

void PlayOneProgram(Soak& soak, RandomKeys& keys) {
  sim::SessionSettings settings;
  settings.clock = RandomClock(keys);
  settings.batter = sim::BatterKind::Mix;
  settings.batterSeed = static_cast<std::uint32_t>(keys.Below(1 << 30));
  settings.timings = false;  // no summary is asked for
  sim::Session session(settings, RandomPlayer(soak, keys), nullptr);

  session.onScoreboardEnter = [&soak](const Game& g, std::string_view site) {
    if (site == "startup") {
      ++soak.gamesStarted;
      soak.updatesThisGame = 0;
      soak.waitsThisGame = 0;
    }
    if (site == "unknown") Fail(soak, "a scoreboard update that did not say where it came from");
    if (++soak.updatesThisGame > kMostUpdatesPerGame) {
      Fail(soak, "the game does not end");
      throw SoakStopped{};
    }
    CheckTheRecord(soak, g.s, site, "entering");
    CheckRunsAgainstTheLineScore(soak, g.s, site);
  };
  session.onScoreboardReturn = [&soak](const Game& g, std::string_view site) {
    CheckTheRecord(soak, g.s, site, "leaving");
  };
  session.onAnotherGameAsked = [&soak](const Game& g) {
    if (soak.lastGameDone == soak.gamesStarted) return;  // asked again
    if (g.s.inning < 9) Fail(soak, "the game ended in inning " + std::to_string(g.s.inning));
    CheckRunsAgainstTheLineScore(soak, g.s, "the final score");
    soak.heapAtEnd.push_back(test::HeapBytesInUse());
  };
  session.RunProgram();
}

TEST(Soak, RandomKeysAndTheMixingBatterKeepEveryGameSound) {
  Soak soak;
  RandomKeys keys(20240601);
  try {
    while (soak.gamesDone < soak.gamesWanted) {
      const int before = soak.gamesDone;
      PlayOneProgram(soak, keys);
      ASSERT_GT(soak.gamesDone, before) << "a program ended without finishing a game";
    }
  } catch (const SoakStopped&) {
    FAIL() << "stopped after " << soak.gamesStarted << " games";
  } catch (const HostClosed&) {
    FAIL() << "the program waited for a key nobody could give, in game " << soak.gamesStarted;
  }
  EXPECT_EQ(soak.gamesDone, soak.gamesStarted) << "a game was started and never ended";

  ASSERT_GT(soak.heapAtEnd.size(), static_cast<std::size_t>(kWarmUpGames));
  const long long baseline = soak.heapAtEnd[kWarmUpGames - 1];
  for (std::size_t game = kWarmUpGames; game < soak.heapAtEnd.size(); ++game) {
    EXPECT_LE(soak.heapAtEnd[game], baseline + kHeapSlackBytes) << "after game " << game + 1;
  }
}

}  // namespace
}  // namespace korvex
