// The trace as other tools read it: a run of three games through the
// simulator's session, every line read back and held against the record the
// game had at that moment.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "atbat/atbat.h"
#include "platform/chance.h"
#include "sim/player.h"
#include "sim/session.h"
#include "sim/state_fields.h"

namespace korvex {
namespace {

// The members of an object in the order they are written.
using Json = nlohmann::ordered_json;

constexpr int kGames = 3;
constexpr std::uint32_t kSeedMask = (1u << 24) - 1;

struct TracedGames {
  std::vector<Json> lines;
  std::vector<GameState> atEnter, atReturn;  // the record as the game had it
  int games = 0;
};

std::vector<std::string> SplitLines(std::FILE* file) {
  std::vector<std::string> lines;
  std::rewind(file);
  std::string line;
  for (int ch; (ch = std::fgetc(file)) != EOF;) {
    if (ch == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += static_cast<char>(ch);
    }
  }
  EXPECT_TRUE(line.empty()) << "the last line is not ended";
  return lines;
}

TracedGames TracedRun(sim::BatterKind batter, int games) {
  TracedGames run;
  std::FILE* file = std::tmpfile();
  EXPECT_NE(file, nullptr);
  {
    sim::SessionSettings settings;
    settings.clock = "09:58:37";
    settings.batter = batter;
    sim::PlayerSettings player;
    player.games = games;
    sim::Session session(settings, sim::ScriptedPlayer(player), file);
    session.onScoreboardEnter = [&](const Game& g, std::string_view) { run.atEnter.push_back(g.s); };
    session.onScoreboardReturn = [&](const Game& g, std::string_view) { run.atReturn.push_back(g.s); };
    session.RunProgram();
    run.games = session.games();
  }
  for (const std::string& text : SplitLines(file)) {
    Json value = Json::parse(text, nullptr, false);
    EXPECT_FALSE(value.is_discarded()) << "not one JSON value: " << text.substr(0, 200);
    if (!value.is_discarded()) run.lines.push_back(std::move(value));
  }
  std::fclose(file);
  return run;
}

const TracedGames& MixRun() {
  static const TracedGames run = TracedRun(sim::BatterKind::Mix, kGames);
  return run;
}

// Every scalar field, under its own name and in the record's order, reads
// back as exactly the value the game held.
void ExpectRecord(const Json& fields, const GameState& s, const std::string& where) {
  const auto list = sim::ScalarFields();
  ASSERT_TRUE(fields.is_object()) << where;
  ASSERT_EQ(fields.size(), list.size()) << where;
  std::size_t i = 0;
  for (const auto& item : fields.items()) {
    // Named, not bound: clang 14 lambdas cannot capture structured bindings.
    const std::string& name = item.key();
    const auto& value = item.value();
    ASSERT_EQ(name, list[i].name) << where;
    std::visit(
        [&](auto member) {
          const auto& held = s.*member;
          using Held = std::decay_t<decltype(held)>;
          if constexpr (std::is_same_v<Held, std::string>) {
            ASSERT_TRUE(value.is_string()) << where << " " << name;
            EXPECT_EQ(value.template get<std::string>(), held) << where << " " << name;
          } else if constexpr (std::is_same_v<Held, float>) {
            // Written as the shortest text that reads back as the same float.
            ASSERT_TRUE(value.is_number()) << where << " " << name << " = " << value.dump();
            EXPECT_EQ(value.template get<float>(), held) << where << " " << name << " = " << value.dump();
          } else {
            ASSERT_TRUE(value.is_number_integer()) << where << " " << name << " = " << value.dump();
            EXPECT_EQ(value.template get<long long>(), held) << where << " " << name;
          }
        },
        list[i].member);
    ++i;
  }
}

TEST(Trace, EveryLineHoldsTheRecordAtEntryAndReturnOfTheUpdate) {
  const TracedGames& run = MixRun();
  ASSERT_EQ(run.games, kGames);
  ASSERT_EQ(run.lines.size(), run.atReturn.size());
  ASSERT_EQ(run.lines.size(), run.atEnter.size());
  const std::set<std::string> sites = {"startup", "firstCall", "checkedStart", "contact",
                                       "called",  "walk",      "strikeout",    "pickoffThirdOut",
                                       "stealHome", "speeds"};
  double lastMs = 0;
  for (std::size_t i = 0; i < run.lines.size(); ++i) {
    const Json& line = run.lines[i];
    const std::string where = "line " + std::to_string(i + 1);
    EXPECT_EQ(line.at("seq").get<long long>(), static_cast<long long>(i + 1)) << where;
    const std::string site = line.at("site").get<std::string>();
    EXPECT_TRUE(sites.contains(site)) << where << " " << site;
    ExpectRecord(line.at("pre"), run.atEnter[i], where + " pre");
    ExpectRecord(line.at("post"), run.atReturn[i], where + " post");

    const Json& cells = line.at("lineScore");
    for (int team = 0; team < 2; ++team) {
      const Json& row = cells.at(team == 0 ? "visitor" : "home");
      ASSERT_EQ(row.size(), 10u) << where;
      for (std::size_t cell = 1; cell <= 10; ++cell) {
        EXPECT_EQ(row.at(cell - 1).get<float>(), run.atReturn[i].lineScore[team][cell]) << where;
      }
    }
    const double ms = line.at("ms").get<double>();
    EXPECT_GE(ms, lastMs) << where;
    lastMs = ms;
  }
  EXPECT_EQ(run.lines.back().at("post").at("quitRequested").get<float>(), 1.0f);
}

TEST(Trace, GamesStartWithTheStartupThenTheEmptyCallThatSeedsChance) {
  const TracedGames& run = MixRun();
  int game = 0;
  for (std::size_t i = 0; i < run.lines.size(); ++i) {
    const Json& line = run.lines[i];
    const std::string site = line.at("site").get<std::string>();
    if (site == "startup") {
      ++game;
      ASSERT_LT(i + 1, run.lines.size());
      EXPECT_EQ(run.lines[i + 1].at("site"), "firstCall");
    }
    EXPECT_EQ(line.at("game").get<int>(), game) << "line " << i + 1;
    if (site != "firstCall") continue;
    // The seed from the clock's seconds, then the one draw that decides nothing.
    const Json& draws = line.at("draws");
    ASSERT_EQ(draws.size(), 2u) << "line " << i + 1;
    const std::string clock = draws[0].at("clock").get<std::string>();
    ASSERT_EQ(clock.size(), 8u);
    EXPECT_EQ(draws[0].at("reseed").get<int>(), clock[6] + clock[7]);
    // The reseed's machine time: after the start-up's update, by this line.
    const double reseedMs = draws[0].at("ms").get<double>();
    EXPECT_GE(reseedMs, run.lines[i - 1].at("ms").get<double>());
    EXPECT_LE(reseedMs, line.at("ms").get<double>());
    EXPECT_EQ(draws[1].at("n").get<int>(), 0);
    EXPECT_FALSE(draws[1].contains("v"));
  }
  EXPECT_EQ(game, kGames);
}

// The message line as the update left it, and the first and last dot of
// each batted ball since the line before.
TEST(Trace, LinesShowTheMessageAndTheFlightsOfBattedBalls) {
  const TracedGames& run = MixRun();
  int contacts = 0;
  for (std::size_t i = 0; i < run.lines.size(); ++i) {
    const Json& line = run.lines[i];
    EXPECT_EQ(line.at("message").get<std::string>().size(), 25u) << "line " << i + 1;
    const Json& flights = line.at("flights");
    if (line.at("site") != "contact") {
      EXPECT_TRUE(flights.empty()) << "line " << i + 1;
      continue;
    }
    ++contacts;
    ASSERT_LE(flights.size(), 1u) << "line " << i + 1;
    for (const Json& flight : flights) {
      for (const char* end : {"first", "last"}) {
        const Json& dot = flight.at(end);
        ASSERT_EQ(dot.size(), 2u);
        EXPECT_GE(dot[0].get<double>(), 1) << "line " << i + 1;
        EXPECT_LE(dot[0].get<double>(), 640) << "line " << i + 1;
      }
    }
  }
  EXPECT_GT(contacts, 0);
}

// The play each booking told: where the record stood before it (the line
// before left it there) and as its update found it, at the site its kind is
// booked at; a line of no play says null.
TEST(Trace, BookingLinesTellTheirPlay) {
  const TracedGames& run = MixRun();
  const std::map<std::string, std::set<std::string>> sitesOfKind = {
      {"battedBall", {"contact"}}, {"walk", {"walk"}}, {"strikeout", {"strikeout"}},
      {"steal", {"called", "stealHome"}}, {"pickoff", {"called", "pickoffThirdOut"}},
      {"wildPitch", {"called"}}, {"passedBall", {"called"}}, {"hitByPitch", {"called"}}, {"balk", {"called"}}};
  const auto outs = [](const Json& record) {
    const float code = record.at("outsCode").get<float>();
    return static_cast<int>(code) - (code > 3 ? 4 : 0);
  };
  std::map<std::string, int> kinds;
  for (std::size_t i = 1; i < run.lines.size(); ++i) {
    const Json& line = run.lines[i];
    const std::string where = "line " + std::to_string(i + 1);
    const Json& play = line.at("play");
    if (play.is_null()) continue;
    const std::string kind = play.at("kind").get<std::string>();
    ++kinds[kind];
    ASSERT_TRUE(sitesOfKind.contains(kind)) << where << " " << kind;
    EXPECT_TRUE(sitesOfKind.at(kind).contains(line.at("site").get<std::string>())) << where << " " << kind;
    const Json& before = run.lines[i - 1].at("post");
    const Json& at = line.at("pre");
    EXPECT_EQ(play.at("outsBefore").get<int>(), outs(before)) << where;
    EXPECT_EQ(play.at("basesBefore").get<int>(), before.at("baseState").get<int>()) << where;
    EXPECT_EQ(play.at("outsAfter").get<int>(), outs(at)) << where;
    EXPECT_EQ(play.at("basesAfter").get<int>(), at.at("baseState").get<int>()) << where;
    EXPECT_EQ(play.at("inning").get<float>(), at.at("inning").get<float>()) << where;
    EXPECT_EQ(play.at("half").get<std::string>(), at.at("outsCode").get<float>() > 3 ? "bottom" : "top") << where;
    EXPECT_EQ(play.at("runs").get<float>(), at.at("playRuns").get<float>()) << where;
    EXPECT_EQ(play.at("hits").get<float>(), at.at("playHits").get<float>()) << where;
    EXPECT_EQ(play.at("errors").get<float>(), at.at("playErrors").get<float>()) << where;
    // The score after the play is the one the update leaves.
    EXPECT_EQ(play.at("score").at(0).get<float>(), line.at("post").at("visitorRuns").get<float>()) << where;
    EXPECT_EQ(play.at("score").at(1).get<float>(), line.at("post").at("homeRuns").get<float>()) << where;
    if (kind == "battedBall") {
      EXPECT_EQ(play.at("result").get<float>(), at.at("playResult").get<float>()) << where;
    }
    for (const Json& m : play.at("messages")) {
      EXPECT_FALSE(m.get<std::string>().empty()) << where;
      EXPECT_NE(m.get<std::string>().back(), ' ') << where;
    }
  }
  for (const char* kind : {"battedBall", "walk", "strikeout"}) EXPECT_GT(kinds[kind], 0) << kind;
}

// Every draw follows from the one before by the generator's formula, so no
// use of chance is missing from the trace; each decision is INT(R x N) + 1.
TEST(Trace, DrawsFormOneUnbrokenChainOfTheGenerator) {
  const TracedGames& run = MixRun();
  std::uint32_t seed = Chance::kStartSeed;
  bool chained = true;  // the last draw's seed leads to the next
  long long decisions = 0;
  for (const Json& line : run.lines) {
    for (const Json& draw : line.at("draws")) {
      if (draw.contains("reseed")) {
        chained = false;  // the reseed keeps only the low bits
        continue;
      }
      const auto s = draw.at("s").get<std::uint32_t>();
      const float r = draw.at("r").get<float>();
      if (chained) {
        EXPECT_EQ(s, (seed * 214013u + 2531011u) & kSeedMask);
      }
      seed = s;
      chained = true;
      EXPECT_EQ(r, static_cast<float>(s) / (1 << 24));
      const int n = draw.at("n").get<int>();
      if (n > 0) {
        EXPECT_EQ(draw.at("v").get<int>(), DecisionFromRaw(r, n));
        ++decisions;
      }
    }
  }
  EXPECT_GT(decisions, 100 * kGames);
}

struct BatterCase {
  sim::BatterKind batter;
  bool swings;
  bool connects;                // some swing meets the ball
  std::optional<bool> misses;   // some swing misses it (unsure: not asked)
};

class TraceOfTheBatter : public ::testing::TestWithParam<BatterCase> {};

std::string BatterName(const ::testing::TestParamInfo<BatterCase>& info) {
  constexpr const char* kNames[] = {"Never", "Always", "Contact", "Mix"};
  return kNames[static_cast<int>(info.param.batter)];
}

// The swings the trace shows are the batter's: where each was taken and
// whether any could meet the ball.
TEST_P(TraceOfTheBatter, ShowsWhereItSwings) {
  const BatterCase c = GetParam();
  const TracedGames run = TracedRun(c.batter, 1);
  bool swung = false, connected = false, missed = false;
  for (const Json& line : run.lines) {
    const Json& x = line.at("swingX");
    if (x.is_null()) continue;
    swung = true;
    const float column = std::floor(x.get<float>());
    (InHittingWindow(x.get<float>()) ? connected : missed) = true;
    if (c.batter == sim::BatterKind::Contact) {
      EXPECT_LE(column, 20);
    }
    if (c.batter == sim::BatterKind::Always) {
      EXPECT_GT(column, 20);
    }
  }
  EXPECT_EQ(swung, c.swings);
  EXPECT_EQ(connected, c.connects);
  if (c.misses) {
    EXPECT_EQ(missed, *c.misses);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, TraceOfTheBatter,
                         ::testing::Values(BatterCase{sim::BatterKind::Never, false, false, false},
                                           BatterCase{sim::BatterKind::Always, true, false, true},
                                           BatterCase{sim::BatterKind::Contact, true, true, std::nullopt},
                                           BatterCase{sim::BatterKind::Mix, true, true, true}),
                         BatterName);

}  // namespace
}  // namespace korvex
