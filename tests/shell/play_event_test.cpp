// The play event: each kind of play, booked the way the game books it, is
// told once, as its booking begins, with where the game stood before and
// after it and what the board said of it; a pitch with nothing to tell is
// no play.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "atbat/own.h"
#include "running/own.h"
#include "running/running.h"
#include "scoreboard/scoreboard.h"
#include "shell/result_codes.h"
#include "support/game_page.h"
#include "support/scripted_draws.h"

namespace korvex {

// How gtest shows an event that differs.
void PrintTo(const PlayEvent& e, std::ostream* os) {
  *os << PlayKindName(e.kind) << " inning " << e.inning << (e.homeBatting ? " bottom" : " top") << ", outs "
      << e.outsBefore << "->" << e.outsAfter << ", bases " << e.basesBefore << "->" << e.basesAfter << ", result "
      << e.result << ", messages [";
  for (const std::string& m : e.messages) *os << '"' << m << "\" ";
  *os << "], runs " << e.runs << " hits " << e.hits << " errors " << e.errors << ", score " << e.score[0] << "-"
      << e.score[1];
}

namespace {

using test::Draw;
using test::ScriptedDraws;

class PlayEvents : public test::AtBatGame {
 protected:
  PlayEvents() {
    g.obs.onPlay = [this](const PlayEvent& play) {
      told.push_back(play);
      heard += 'P';
    };
    g.obs.onScoreboardEnter = [this] { heard += 'U'; };
  }

  // The outs code and the bases before the play, the visitors batting in
  // the first unless the code says the bottom half.
  void Situation(float outsCode, int16_t bases) {
    g.s.outsCode = outsCode;
    g.s.halfMark = outsCode >= 4 ? 2 : 1;
    g.s.baseState = bases;
  }

  // Exactly one play told, this one, and told just before the update that
  // books it, `heard` the plays (P) and updates (U) in order.
  void ExpectOnePlay(const PlayEvent& want, const std::string& order) const {
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], want);
    EXPECT_EQ(heard, order);
  }

  std::vector<PlayEvent> told;
  std::string heard;
};

PlayEvent Play(PlayKind kind, int outsBefore, int outsAfter, int basesBefore, int basesAfter, int result,
               std::vector<std::string> messages, float runs, float hits, float errors, std::array<float, 2> score,
               bool homeBatting = false) {
  PlayEvent e;
  e.kind = kind;
  e.inning = 1;
  e.homeBatting = homeBatting;
  e.outsBefore = outsBefore;
  e.outsAfter = outsAfter;
  e.basesBefore = basesBefore;
  e.basesAfter = basesAfter;
  e.result = result;
  e.messages = std::move(messages);
  e.runs = runs;
  e.hits = hits;
  e.errors = errors;
  e.score = score;
  return e;
}

// Ball four and strike three are booked as the called pitch, then as the
// walk or strikeout: one play, the walk's or the strikeout's, told between
// the two updates.
TEST_F(PlayEvents, BallFourIsOneWalk) {
  Situation(1, 123);
  g.s.visitorRuns = 2;
  g.s.balls = 3;
  g.s.pitchCall = "BALL  ";
  BookCalledPitch(g);
  ExpectOnePlay(Play(PlayKind::Walk, 1, 1, 123, 123, BASE_ON_BALLS, {"Base on balls"}, 1, 0, 0, {3, 0}), "UPU");
}

TEST_F(PlayEvents, StrikeThreeIsOneStrikeout) {
  Situation(6, 12);
  g.s.visitorRuns = 3;
  g.s.strikes = 2;
  g.s.pitchCall = "STRIKE";
  BookCalledPitch(g);
  // The runners stand where the third out left them; the update then clears the bases.
  ExpectOnePlay(Play(PlayKind::Strikeout, 2, 3, 12, 12, STRIKEOUT, {"Strikeout"}, 0, 0, 0, {3, 0}, true), "UPU");
}

TEST_F(PlayEvents, APitchWithNothingToTellIsNoPlay) {
  Situation(0, 1);
  g.s.pitchCall = "STRIKE";
  ScriptedDraws script(g, {{150, 1}});
  BookCalledPitch(g);
  g.s.pitchCall = "BALL  ";
  ScriptedDraws again(g, {{150, 2}});
  BookCalledPitch(g);
  EXPECT_TRUE(told.empty());
  EXPECT_EQ(heard, "UU");
}

// A batted ball from its swing to its booking: the announcer's words, a
// home run's banner for words, the runs, the hit.
TEST_F(PlayEvents, ABattedBallIsToldWithTheAnnouncersWords) {
  struct Case {
    const char* name;
    float outsCode;
    int16_t bases;
    Draw roll;
    PlayEvent want;
  };
  const Case cases[] = {
      {"a triple", 0, 1, {150, 16}, Play(PlayKind::BattedBall, 0, 0, 1, 3, TRIPLE, {"Triple"}, 1, 1, 0, {1, 0})},
      {"a foul", 4, 0, {151, 1}, Play(PlayKind::BattedBall, 0, 0, 0, 0, FOUL_BALL, {"Foul ball"}, 0, 0, 0, {0, 0}, true)},
      {"a home run", 0, 1, {150, 22},
       Play(PlayKind::BattedBall, 0, 0, 1, 0, HOME_RUN, {"HOME RUN!!!!"}, 2, 1, 0, {2, 0})},
      {"a grand slam", 5, 123, {103, 22},
       Play(PlayKind::BattedBall, 1, 1, 123, 0, HOME_RUN, {"GRAND SLAM!"}, 4, 1, 0, {0, 4}, true)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::GamePage page;
    Game& game = page.g;
    std::vector<PlayEvent> plays;
    game.obs.onPlay = [&](const PlayEvent& play) { plays.push_back(play); };
    game.s.outsCode = c.outsCode;
    game.s.halfMark = c.outsCode >= 4 ? 2 : 1;
    game.s.baseState = c.bases;
    game.s.swingFlag = 1;
    game.s.contactFlag = 1;
    ScriptedDraws script(game, {c.roll});
    ResolveContact(game);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0], c.want);
  }
}

// Steals of second (with the error that takes the runner on to third), a
// double steal, and a steal of home before the pitch.
TEST_F(PlayEvents, AStealIsToldWithWhatCameOfIt) {
  struct Case {
    const char* name;
    float outsCode;
    int16_t bases;
    int roll;
    PlayEvent want;
  };
  const Case cases[] = {
      {"safe at second", 0, 1, 2, Play(PlayKind::Steal, 0, 0, 1, 2, 0, {"Attempted steal", "Safe at 2nd"}, 0, 0, 0, {0, 0})},
      {"out at second", 1, 1, 1, Play(PlayKind::Steal, 1, 2, 1, 0, 0, {"Attempted steal", "Out at 2nd"}, 0, 0, 0, {0, 0})},
      {"the throw gets away", 0, 1, 4,
       Play(PlayKind::Steal, 0, 0, 1, 3, 0, {"Attempted steal", "Safe on throwing error", "Runner takes 3rd on error"}, 0,
            0, 1, {0, 0})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::GamePage page;
    Game& game = page.g;
    std::vector<PlayEvent> plays;
    game.obs.onPlay = [&](const PlayEvent& play) { plays.push_back(play); };
    game.s.outsCode = c.outsCode;
    game.s.baseState = c.bases;
    game.s.pitchCall = "STRIKE";
    ScriptedDraws script(game, {{150, 86}, {10, c.roll}});
    BookCalledPitch(game);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0], c.want);
  }

  Situation(5, 3);
  g.s.homeRuns = 1;
  ScriptedDraws script(g, {{10, 7}});
  StealHome(g);
  BookRunningPlay(g);
  ExpectOnePlay(Play(PlayKind::Steal, 1, 1, 3, 0, 0, {"Attempted steal", "Runner Steals Home!!!!!"}, 1, 0, 0, {0, 2},
                     true),
                "PU");
}

// A throw behind the runner; caught off for the third out, the throw books
// itself and the called pitch's booking after it tells nothing more.
TEST_F(PlayEvents, APickoffIsOnePlayEvenWhenItBooksItself) {
  struct Case {
    const char* name;
    float outsCode;
    int16_t bases;
    int roll;
    PlayEvent want;
  };
  const Case cases[] = {
      {"gets back", 0, 1, 2, Play(PlayKind::Pickoff, 0, 0, 1, 1, 0, {"Pick-off throw!", "Runner gets back"}, 0, 0, 0, {0, 0})},
      {"thrown away", 1, 13, 11,
       Play(PlayKind::Pickoff, 1, 1, 13, 2, 0, {"Pick-off throw!", "Error on throw!"}, 1, 0, 1, {1, 0})},
      {"caught off, third out", 2, 12, 1,
       Play(PlayKind::Pickoff, 2, 3, 12, 0, 0, {"Pick-off throw!", "Runner caught off!"}, 0, 0, 0, {0, 0})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::GamePage page;
    Game& game = page.g;
    std::vector<PlayEvent> plays;
    int bookings = 0;
    game.obs.onPlay = [&](const PlayEvent& play) { plays.push_back(play); };
    game.obs.onScoreboardEnter = [&] { ++bookings; };
    game.s.outsCode = c.outsCode;
    game.s.baseState = c.bases;
    ScriptedDraws script(game, {{25, c.roll}});
    PickoffThrow(game);
    BookCalledPitch(game);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0], c.want);
    EXPECT_EQ(bookings, c.want.outsAfter == 3 ? 2 : 1);
  }
}

// The pitch that gets away, the hit batter and the balk, each with its words.
TEST_F(PlayEvents, APitchEventIsToldByItsKind) {
  struct Case {
    const char* name;
    const char* call;
    float wildPitch;
    std::vector<Draw> draws;
    PlayEvent want;
  };
  const Case cases[] = {
      {"wild pitch", "BALL  ", 1, {}, Play(PlayKind::WildPitch, 0, 0, 2, 3, 0, {"Wild pitch"}, 0, 0, 0, {0, 0})},
      {"passed ball", "STRIKE", 0, {{150, 57}}, Play(PlayKind::PassedBall, 0, 0, 2, 3, 0, {"Passed ball"}, 0, 0, 0, {0, 0})},
      {"hit batter", "BALL  ", 0, {{150, 57}, {3, 2}},
       Play(PlayKind::HitByPitch, 0, 0, 2, 12, 0, {"Batter hit by pitch"}, 0, 0, 0, {0, 0})},
      {"balk", "BALL  ", 0, {{150, 57}, {3, 3}},
       Play(PlayKind::Balk, 0, 0, 2, 3, 0, {"Balk called on pitcher", "Lead runner moves up"}, 0, 0, 0, {0, 0})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::GamePage page;
    Game& game = page.g;
    std::vector<PlayEvent> plays;
    game.obs.onPlay = [&](const PlayEvent& play) { plays.push_back(play); };
    game.s.baseState = 2;
    game.s.pitchCall = c.call;
    game.s.wildPitchFlag = c.wildPitch;
    ScriptedDraws script(game, c.draws);
    BookCalledPitch(game);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0], c.want);
  }
}

// Nobody listening: nothing is gathered.
TEST_F(PlayEvents, NothingIsGatheredWithoutAListener) {
  g.obs.onPlay = nullptr;
  Situation(0, 0);
  Strikeout(g);
  EXPECT_FALSE(g.obs.playUnderWay);
  EXPECT_TRUE(told.empty());
  EXPECT_EQ(heard, "U");
}

}  // namespace
}  // namespace korvex
