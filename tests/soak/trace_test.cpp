// The trace as other tools read it: a run of three games through the
// simulator's session, every line read back and held against the record the
// game had at that moment.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "atbat/atbat.h"
#include "platform/chance.h"
#include "sim/player.h"
#include "sim/session.h"
#include "sim/state_fields.h"
#include "soak/json_reader.h"

namespace korvex {
namespace {

using test::JsonReader;
using test::JsonValue;

constexpr int kGames = 3;
constexpr std::uint32_t kSeedMask = (1u << 24) - 1;

struct TracedGames {
  std::vector<JsonValue> lines;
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
    auto value = JsonReader::Read(text);
    EXPECT_TRUE(value) << "not one JSON value: " << text.substr(0, 200);
    if (value) run.lines.push_back(std::move(*value));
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
void ExpectRecord(const JsonValue& fields, const GameState& s, const std::string& where) {
  const auto list = sim::ScalarFields();
  ASSERT_EQ(fields.members.size(), list.size()) << where;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto& [name, value] = fields.members[i];
    ASSERT_EQ(name, list[i].name) << where;
    std::visit(
        [&](auto member) {
          const auto& held = s.*member;
          using Held = std::decay_t<decltype(held)>;
          if constexpr (std::is_same_v<Held, std::string>) {
            EXPECT_EQ(value.kind, JsonValue::Kind::String) << where << " " << name;
            EXPECT_EQ(value.text, held) << where << " " << name;
          } else {
            const auto read = value.As<Held>();
            ASSERT_TRUE(read) << where << " " << name << " = " << value.text;
            EXPECT_EQ(*read, held) << where << " " << name << " = " << value.text;
          }
        },
        list[i].member);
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
    const JsonValue& line = run.lines[i];
    const std::string where = "line " + std::to_string(i + 1);
    EXPECT_EQ(line.Find("seq")->As<long long>(), static_cast<long long>(i + 1)) << where;
    EXPECT_TRUE(sites.contains(line.Find("site")->text)) << where << " " << line.Find("site")->text;
    ExpectRecord(*line.Find("pre"), run.atEnter[i], where + " pre");
    ExpectRecord(*line.Find("post"), run.atReturn[i], where + " post");

    const JsonValue& cells = *line.Find("lineScore");
    for (int team = 0; team < 2; ++team) {
      const JsonValue& row = *cells.Find(team == 0 ? "visitor" : "home");
      ASSERT_EQ(row.items.size(), 10u) << where;
      for (std::size_t cell = 1; cell <= 10; ++cell) {
        EXPECT_EQ(row.items[cell - 1].As<float>(), run.atReturn[i].lineScore[team][cell]) << where;
      }
    }
    const double ms = *line.Find("ms")->As<double>();
    EXPECT_GE(ms, lastMs) << where;
    lastMs = ms;
  }
  EXPECT_EQ(run.lines.back().Find("post")->Find("quitRequested")->As<float>(), 1.0f);
}

TEST(Trace, GamesStartWithTheStartupThenTheEmptyCallThatSeedsChance) {
  const TracedGames& run = MixRun();
  int game = 0;
  for (std::size_t i = 0; i < run.lines.size(); ++i) {
    const JsonValue& line = run.lines[i];
    const std::string& site = line.Find("site")->text;
    if (site == "startup") {
      ++game;
      ASSERT_LT(i + 1, run.lines.size());
      EXPECT_EQ(run.lines[i + 1].Find("site")->text, "firstCall");
    }
    EXPECT_EQ(line.Find("game")->As<int>(), game) << "line " << i + 1;
    if (site != "firstCall") continue;
    // The seed from the clock's seconds, then the one draw that decides nothing.
    const auto& draws = line.Find("draws")->items;
    ASSERT_EQ(draws.size(), 2u) << "line " << i + 1;
    const std::string clock = draws[0].Find("clock")->text;
    ASSERT_EQ(clock.size(), 8u);
    EXPECT_EQ(draws[0].Find("reseed")->As<int>(), clock[6] + clock[7]);
    // The reseed's machine time: after the start-up's update, by this line.
    const double reseedMs = draws[0].Find("ms")->As<double>().value_or(-1);
    EXPECT_GE(reseedMs, run.lines[i - 1].Find("ms")->As<double>().value_or(0));
    EXPECT_LE(reseedMs, line.Find("ms")->As<double>().value_or(0));
    EXPECT_EQ(draws[1].Find("n")->As<int>(), 0);
    EXPECT_EQ(draws[1].Find("v"), nullptr);
  }
  EXPECT_EQ(game, kGames);
}

// The message line as the update left it, and the first and last dot of
// each batted ball since the line before.
TEST(Trace, LinesShowTheMessageAndTheFlightsOfBattedBalls) {
  const TracedGames& run = MixRun();
  int contacts = 0;
  for (std::size_t i = 0; i < run.lines.size(); ++i) {
    const JsonValue& line = run.lines[i];
    EXPECT_EQ(line.Find("message")->text.size(), 25u) << "line " << i + 1;
    const auto& flights = line.Find("flights")->items;
    if (line.Find("site")->text != "contact") {
      EXPECT_TRUE(flights.empty()) << "line " << i + 1;
      continue;
    }
    ++contacts;
    ASSERT_LE(flights.size(), 1u) << "line " << i + 1;
    for (const JsonValue& flight : flights) {
      for (const char* end : {"first", "last"}) {
        const auto& dot = flight.Find(end)->items;
        ASSERT_EQ(dot.size(), 2u);
        EXPECT_GE(dot[0].As<double>().value_or(0), 1) << "line " << i + 1;
        EXPECT_LE(dot[0].As<double>().value_or(0), 640) << "line " << i + 1;
      }
    }
  }
  EXPECT_GT(contacts, 0);
}

// Every draw follows from the one before by the generator's formula, so no
// use of chance is missing from the trace; each decision is INT(R x N) + 1.
TEST(Trace, DrawsFormOneUnbrokenChainOfTheGenerator) {
  const TracedGames& run = MixRun();
  std::uint32_t seed = Chance::kStartSeed;
  bool chained = true;  // the last draw's seed leads to the next
  long long decisions = 0;
  for (const JsonValue& line : run.lines) {
    for (const JsonValue& draw : line.Find("draws")->items) {
      if (draw.Find("reseed")) {
        chained = false;  // the reseed keeps only the low bits
        continue;
      }
      const auto s = *draw.Find("s")->As<std::uint32_t>();
      const float r = *draw.Find("r")->As<float>();
      if (chained) {
        EXPECT_EQ(s, (seed * 214013u + 2531011u) & kSeedMask);
      }
      seed = s;
      chained = true;
      EXPECT_EQ(r, static_cast<float>(s) / (1 << 24));
      const int n = *draw.Find("n")->As<int>();
      if (n > 0) {
        EXPECT_EQ(draw.Find("v")->As<int>(), DecisionFromRaw(r, n));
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
  for (const JsonValue& line : run.lines) {
    const JsonValue& x = *line.Find("swingX");
    if (x.kind == JsonValue::Kind::Null) continue;
    swung = true;
    const float column = std::floor(*x.As<float>());
    (InHittingWindow(*x.As<float>()) ? connected : missed) = true;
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
