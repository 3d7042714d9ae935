// The box score of a recording: every game of it, totals that agree with the
// recording's own checks, the announcer's words play by play, the text and
// the JSON, and a recording that goes another way refused.
#include "replay/box_score.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <numeric>
#include <string>

#include "platform/hosts/virtual_host.h"
#include "platform/recording_host.h"
#include "replay/checks.h"
#include "replay/replayer.h"
#include "shell/game.h"
#include "shell/result_codes.h"
#include "support/recorded_run.h"
#include "support/watching_host.h"

namespace korvex::replay {
namespace {

namespace fs = std::filesystem;

fs::path Kept(const std::string& name) { return fs::path(KORVEX_SOURCE_DIR) / "tests" / "replays" / name; }

BoxScore BoxOf(const Recording& r) {
  VirtualHost host;
  BoxScoreResult result = MakeBoxScore(r, host);
  EXPECT_TRUE(result.box) << result.error;
  return result.box ? *result.box : BoxScore{};
}

// A program that pitches `pitches` times with a swing at every
// `swingEvery`th polling point (never at 0) and leaves with Q: a game left
// unfinished.
Recording RecordLeftGame(const fs::path& file, int pitches, long long swingEvery = 37) {
  return test::RecordRun(
      file, [pitches](VirtualHost& keys, RecordingHost&, int asked) { keys.TypeText(asked < pitches ? "P" : "Q"); },
      swingEvery);
}

TEST(BoxScore, EveryGameAgreesWithTheRecordingsOwnChecks) {
  struct Case {
    const char* file;
    std::vector<bool> finished;
  };
  const Case cases[] = {
      {"sim_mix_10_10.kvxr", {true}},
      {"sim_walk_off.kvxr", {true}},
      {"sim_always_20_20.kvxr", {true}},
      {"sim_contact_3_15.kvxr", {true}},
      {"sim_twice_speeds.kvxr", {true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const Recording r = test::ReadRecordingFile(Kept(c.file));
    const BoxScore box = BoxOf(r);
    ASSERT_EQ(box.games.size(), r.end.games.size());
    std::map<long long, const Check*> checks;
    for (const Check& check : r.checks) checks[check.update] = &check;
    for (std::size_t i = 0; i < box.games.size(); ++i) {
      const BoxGame& game = box.games[i];
      const GameResult& recorded = r.end.games[i];
      EXPECT_EQ(game.finished, c.finished[i]) << "game " << i + 1;
      EXPECT_EQ(game.visitor, recorded.visitor);
      EXPECT_EQ(game.home, recorded.home);
      EXPECT_EQ(game.totals[0].runs, recorded.visitorRuns);
      EXPECT_EQ(game.totals[1].runs, recorded.homeRuns);
      EXPECT_EQ(game.inning, static_cast<int>(recorded.inning));
      ASSERT_FALSE(game.plays.empty());
      std::array<float, 2> playRuns{}, lineRuns{}, playHits{};
      for (const BoxPlay& play : game.plays) {
        playRuns[play.homeBatting ? 1 : 0] += play.runs;
        playHits[play.homeBatting ? 1 : 0] += play.hits;
        EXPECT_GE(play.outs, 0);
        EXPECT_LE(play.outs, 3);
        // The score after each play is the one the recording's check holds.
        ASSERT_TRUE(checks.count(play.update)) << play.update;
        EXPECT_EQ(play.score, checks[play.update]->runs) << "update " << play.update;
      }
      for (std::size_t team = 0; team < 2; ++team) {
        for (const auto& cell : game.line[team]) lineRuns[team] += cell.value_or(0);
        EXPECT_EQ(playRuns[team], game.totals[team].runs);
        EXPECT_EQ(lineRuns[team], game.totals[team].runs);
        EXPECT_EQ(playHits[team], game.totals[team].hits);
      }
      EXPECT_EQ(game.plays.back().score, (std::array<float, 2>{recorded.visitorRuns, recorded.homeRuns}));
    }
  }
}

TEST(BoxScore, TellsWhatTheAnnouncerSaidPlayByPlay) {
  struct Case {
    const char* file;
    int inning;
    bool homeBatting;
    std::vector<std::string> messages;
    float runs;
  };
  const Case cases[] = {
      // The walk-off single in the bottom of the ninth is the last play.
      {"sim_walk_off.kvxr", 9, true, {"Single"}, 1},
      // A pick-off throw and what came of it, though the line is blank at the update.
      {"sim_walk_off.kvxr", 1, true, {"Pick-off throw!", "Error on throw!"}, 0},
      // The third out: the change of sides blanks the line, the play keeps it.
      {"sim_mix_10_10.kvxr", 1, false, {"Line drive -- out"}, 0},
      // A home run shows its banner, not a message.
      {"sim_twice_speeds.kvxr", 3, true, {"HOME RUN!!!!"}, 1},
      {"sim_mix_10_10.kvxr", 3, false, {"Attempted steal", "Safe at 2nd"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.messages.front());
    const BoxScore box = BoxOf(test::ReadRecordingFile(Kept(c.file)));
    bool found = false;
    for (const BoxGame& game : box.games) {
      for (const BoxPlay& play : game.plays) {
        found = found || (play.inning == c.inning && play.homeBatting == c.homeBatting &&
                          play.messages == c.messages && play.runs == c.runs);
      }
    }
    EXPECT_TRUE(found);
  }
  // A plain ball or strike is no play; every play says something or moves something.
  const BoxScore box = BoxOf(test::ReadRecordingFile(Kept("sim_walk_off.kvxr")));
  const BoxPlay& last = box.games[0].plays.back();
  EXPECT_EQ(last.messages, std::vector<std::string>{"Single"});
  EXPECT_EQ(last.outs, 2);
  for (const BoxPlay& play : box.games[0].plays) {
    for (const std::string& m : play.messages) {
      EXPECT_FALSE(m.empty());
      EXPECT_NE(m.back(), ' ') << m;
    }
  }
}

TEST(BoxScore, AWalkAndAStrikeoutAfterTheCalledPitchAreTheirOwnPlays) {
  // Ball four's words are blanked again before the walk's update.
  const fs::path dir = test::ScratchFolder("box-score-walks");
  const BoxScore box = BoxOf(RecordLeftGame(dir / "walks.kvxr", 60, 0));
  ASSERT_EQ(box.games.size(), 1u);
  const BoxGame& game = box.games[0];
  int walks = 0, strikeouts = 0;
  for (const BoxPlay& play : game.plays) {
    if (play.site == "walk") {
      ++walks;
      EXPECT_EQ(play.messages, std::vector<std::string>{"Base on balls"}) << "update " << play.update;
    }
    if (play.site == "strikeout") {
      ++strikeouts;
      EXPECT_EQ(play.messages, std::vector<std::string>{"Strikeout"}) << "update " << play.update;
    }
    // Nobody swings: no ball is in play.
    EXPECT_NE(play.site, "contact");
  }
  EXPECT_GT(walks, 0);
  EXPECT_GT(strikeouts, 0);
  EXPECT_EQ(static_cast<float>(walks), game.totals[0].walks + game.totals[1].walks);
  EXPECT_EQ(static_cast<float>(strikeouts), game.totals[0].strikeouts + game.totals[1].strikeouts);
}

// What a player saw of each play, read off the frames the game showed: the
// message line's words from the wind-up (or the booking before) to the
// play's own update, a banner for its words, and the line as the update
// finds it; a booking with nothing shown and nothing moved is no play.
struct SeenPlay {
  long long update;
  std::vector<std::string> messages;
  int outs, bases;
  float runs, hits, errors;
};

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::vector<SeenPlay> PlaysSeenOnTheFrames(const Recording& r) {
  test::WatchingHost host;
  std::vector<SeenPlay> plays;
  std::vector<std::string> pending;
  std::string lastSeen;
  bool inUpdate = false, booking = false;
  long long updates = 0;
  float outsBefore = 0;
  int basesBefore = 0;
  Game* game = nullptr;
  host.onPresent = [&](const Screen& screen) {
    if (!game || inUpdate) return;
    std::string line = MessageLine(screen);
    if (line == lastSeen) return;
    lastSeen = line;
    if (!Trimmed(line).empty()) pending.push_back(Trimmed(line));
  };
  const ReplayOutcome outcome = Replay(r, host, nullptr, [&](Game& g) {
    game = &g;
    // The replay's own watchers are told first.
    auto siteBefore = g.obs.onScoreboardSite;
    auto enterBefore = g.obs.onScoreboardEnter;
    auto returnBefore = g.obs.onScoreboardReturn;
    auto phaseBefore = g.obs.onPhase;
    g.obs.onScoreboardSite = [&, siteBefore](ScoreboardSite site) {
      if (siteBefore) siteBefore(site);
      booking = site != ScoreboardSite::Startup && site != ScoreboardSite::CheckedStart && site != ScoreboardSite::Speeds;
    };
    g.obs.onScoreboardEnter = [&, enterBefore] {
      if (enterBefore) enterBefore();
      const GameState& s = game->s;
      ++updates;
      inUpdate = true;
      if (!booking) return;
      std::vector<std::string> messages = std::move(pending);
      const std::string now = Trimmed(MessageLine(game->m.screen));
      if (!now.empty() && (messages.empty() || messages.back() != now)) messages.push_back(now);
      const bool moved = s.playRuns != 0 || s.playHits != 0 || s.playErrors != 0 || s.atBatWalk != 0 ||
                         s.atBatStrikeout != 0 || s.outsCode != outsBefore || s.baseState != basesBefore;
      if (messages.empty() && !moved) return;
      plays.push_back({updates, std::move(messages), static_cast<int>(s.outsCode) - (s.outsCode > 3 ? 4 : 0),
                       s.baseState, s.playRuns, s.playHits, s.playErrors});
    };
    g.obs.onScoreboardReturn = [&, returnBefore] {
      if (returnBefore) returnBefore();
      inUpdate = false;
      booking = false;
      lastSeen = MessageLine(game->m.screen);
      pending.clear();
      outsBefore = game->s.outsCode;
      basesBefore = game->s.baseState;
    };
    g.obs.onPhase = [&, phaseBefore](Phase phase, bool begin) {
      if (phaseBefore) phaseBefore(phase, begin);
      if (!begin) return;
      if (phase == Phase::Windup) {
        pending.clear();
        lastSeen = MessageLine(game->m.screen);
      } else if (phase == Phase::Banner) {
        pending.emplace_back(game->s.homeRunFlag == kGrandSlamFlag ? "GRAND SLAM!" : "HOME RUN!!!!");
      }
    };
  });
  EXPECT_NE(outcome.verdict, ReplayOutcome::Verdict::Differs) << outcome.line;
  return plays;
}

// The plays of the box score come from the game's play events; every play
// a player saw on the frames is there, with the words he read, and no other.
TEST(BoxScore, ThePlaysAreTheOnesSeenOnTheMessageLine) {
  for (const auto& entry : fs::directory_iterator(Kept(""))) {
    if (entry.path().extension() != ".kvxr") continue;
    SCOPED_TRACE(entry.path().filename().string());
    const Recording r = test::ReadRecordingFile(entry.path());
    const std::vector<SeenPlay> seen = PlaysSeenOnTheFrames(r);
    std::vector<BoxPlay> plays;
    for (const BoxGame& game : BoxOf(r).games) plays.insert(plays.end(), game.plays.begin(), game.plays.end());
    ASSERT_EQ(plays.size(), seen.size());
    for (std::size_t k = 0; k < seen.size(); ++k) {
      const SeenPlay& s = seen[k];
      const BoxPlay& p = plays[k];
      ASSERT_EQ(p.update, s.update);
      EXPECT_EQ(p.messages, s.messages) << "update " << s.update;
      EXPECT_EQ(p.outs, s.outs) << "update " << s.update;
      EXPECT_EQ(p.bases, s.bases) << "update " << s.update;
      EXPECT_EQ(p.runs, s.runs) << "update " << s.update;
      EXPECT_EQ(p.hits, s.hits) << "update " << s.update;
      EXPECT_EQ(p.errors, s.errors) << "update " << s.update;
    }
  }
}

TEST(BoxScore, ReadsAsTextAndAsJson) {
  const std::string file = Kept("sim_walk_off.kvxr").string();
  const BoxScore box = BoxOf(test::ReadRecordingFile(file));
  const std::string text = BoxScoreText(box, "walk_off.kvxr");
  for (const char* wanted : {
           "Korvex Baseball: walk_off.kvxr (recorded 12:00:00 by version 0.1, simulator)\n",
           "\nGame 1: Visitors 0, Home 1, final\n",
           "            1  2  3  4  5  6  7  8  9    R  H  E SO  W\n",
           "Visitors    0  0  0  0  0  0  0  0  0    0  4  2 23  0\n",
           "Home        0  0  0  0  0  0  0  0  1    1  5  1 13  0\n",
           "Inning     Outs  At bat    Play ",
           "\nBottom 9   2     Home      Single ",
       }) {
    EXPECT_NE(text.find(wanted), std::string::npos) << wanted << "\n" << text.substr(0, 600);
  }
  EXPECT_EQ(text.back(), '\n');
  EXPECT_TRUE(text.ends_with("1     0-1\n")) << text.substr(text.size() - 80);

  const nlohmann::json j = nlohmann::json::parse(BoxScoreJson(box, "walk_off.kvxr"));
  EXPECT_EQ(j["file"], "walk_off.kvxr");
  ASSERT_EQ(j["games"].size(), 1u);
  const nlohmann::json& game = j["games"][0];
  EXPECT_EQ(game["finished"], true);
  EXPECT_EQ(game["totals"]["home"], nlohmann::json({{"runs", 1}, {"hits", 5}, {"errors", 1}, {"strikeouts", 13}, {"walks", 0}}));
  EXPECT_EQ(game["lineScore"][1][8], 1);
  EXPECT_TRUE(game["lineScore"][1][9].is_null());
  ASSERT_EQ(game["plays"].size(), box.games[0].plays.size());
  const BoxPlay& last = box.games[0].plays.back();
  EXPECT_EQ(game["plays"].back(),
            nlohmann::json({{"update", last.update}, {"site", "contact"}, {"inning", 9}, {"half", "bottom"},
                            {"batting", "Home"}, {"outs", 2}, {"bases", last.bases},
                            {"messages", {"Single"}}, {"runs", 1}, {"hits", 1}, {"errors", 0}, {"score", {0, 1}}}));
}

TEST(BoxScore, SaysHowAGameEnded) {
  // A tie after nine; the home team ahead after the top of the ninth (its
  // ninth is not played); a game left with Q.
  const BoxScore tie = BoxOf(test::ReadRecordingFile(Kept("sim_always_20_20.kvxr")));
  EXPECT_NE(BoxScoreText(tie, "f").find("Game 1: Visitors 0, Home 0, final, a tie\n"), std::string::npos);

  const BoxScore ahead = BoxOf(test::ReadRecordingFile(Kept("sim_contact_3_15.kvxr")));
  const BoxGame& game = ahead.games[0];
  EXPECT_FALSE(game.line[1][8]);
  EXPECT_FALSE(game.homeBatted);
  EXPECT_NE(BoxScoreText(ahead, "f").find("  x    3"), std::string::npos) << BoxScoreText(ahead, "f");

  const fs::path dir = test::ScratchFolder("box-score");
  const BoxScore left = BoxOf(RecordLeftGame(dir / "left.kvxr", 12));
  ASSERT_EQ(left.games.size(), 1u);
  EXPECT_FALSE(left.games[0].finished);
  EXPECT_EQ(left.games[0].visitor, "Tigers");
  EXPECT_FALSE(left.games[0].line[0][1]);  // the second inning never came
  const std::string text = BoxScoreText(left, "left.kvxr");
  EXPECT_NE(text.find("Game 1: Tigers 0, Cubs 0, left in the bottom of the 1st\n"), std::string::npos) << text;
}

TEST(BoxScore, ARecordingThatGoesAnotherWayIsRefused) {
  Recording r = test::ReadRecordingFile(Kept("sim_mix_10_10.kvxr"));
  r.checks[40].outs += 1;
  VirtualHost host;
  const BoxScoreResult result = MakeBoxScore(r, host);
  EXPECT_FALSE(result.box);
  EXPECT_EQ(result.error.rfind("replay differs from the recording at update 41", 0), 0u) << result.error;
}

}  // namespace
}  // namespace korvex::replay
