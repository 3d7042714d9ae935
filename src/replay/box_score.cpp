/*
 * Replays a recording with a Watcher hooked into the game's observer, then renders what it
 * gathered as text or JSON. At each scoreboard update the Watcher opens a game if the site is
 * Startup, adds the play's tallies to the totals and the line score, decides whether the game is
 * over, and stores the play event told beforehand. MakeBoxScore runs the replay to its end before
 * it takes the games out. The text and JSON functions work from the finished BoxScore alone, and
 * both print tallies by the same whole-number rule.
 */
#include "replay/box_score.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>

#include "platform/host.h"
#include "replay/replayer.h"
#include "shell/game.h"
#include "shell/narration.h"

namespace korvex::replay {

namespace {

// Watches the games as the recording plays them again: the scoreboard
// updates for the line score and the totals, the game's play events for the
// play-by-play.
class Watcher {
 public:
  // Each handler keeps the one already installed and calls it first, so other observers go on
  // working. The handlers capture this, so the Watcher must stay alive and in place for as long as
  // the game may call them.
  void Attach(Game& g) {
    game_ = &g;
    Observer& obs = g.obs;
    auto siteBefore = obs.onScoreboardSite;
    obs.onScoreboardSite = [this, siteBefore](ScoreboardSite site) {
      if (siteBefore) siteBefore(site);
      site_ = site;
    };
    auto enterBefore = obs.onScoreboardEnter;
    obs.onScoreboardEnter = [this, enterBefore] {
      if (enterBefore) enterBefore();
      Enter();
    };
    auto returnBefore = obs.onScoreboardReturn;
    // By now the update may have moved the game on to the next half-inning, so that half is marked
    // as reached even if no play is ever booked in it.
    obs.onScoreboardReturn = [this, returnBefore] {
      if (returnBefore) returnBefore();
      NoteHalf(game_->s);
    };
    auto playBefore = obs.onPlay;
    obs.onPlay = [this, playBefore](const PlayEvent& play) {
      if (playBefore) playBefore(play);
      told_ = play;
    };
  }

  // Callable only on an rvalue, since it empties the Watcher: the caller has to write std::move
  // and be done with it.
  std::vector<BoxGame> Games() && { return std::move(games_); }

 private:
  void Enter() {
    const GameState& s = game_->s;
    // Counted before any early return, so the numbers run through the whole recording, across
    // games and past a game's end.
    updates_ += 1;
    // Taken out at once, so that a play told for this update cannot be booked again by a later one
    // that has none.
    std::optional<PlayEvent> told = std::exchange(told_, std::nullopt);
    if (site_ == ScoreboardSite::Startup) {
      BoxGame game;
      game.visitor = s.visitorName;
      game.home = s.homeName;
      games_.push_back(std::move(game));
    }
    if (games_.empty()) return;
    BoxGame& game = games_.back();
    // Tested before the play is booked: the play that ends the game is still counted and listed,
    // while updates after it are not.
    if (game.finished) return;

    // The play as the update books it (the outs code is the play's own, the
    // side has not changed yet).
    const bool home = s.outsCode > 3;
    const std::size_t batting = home ? 1 : 0, fielding = home ? 0 : 1;
    TeamTotals& bat = game.totals[batting];
    bat.runs += s.playRuns;
    bat.hits += s.playHits;
    bat.strikeouts += s.atBatStrikeout;
    bat.walks += s.atBatWalk;
    game.totals[fielding].errors += s.playErrors;
    const int inning = static_cast<int>(s.inning);
    // Marks the batting half as reached before the runs are added, so a scoreless half shows 0
    // rather than nothing.
    NoteHalf(s);
    // Innings past the ninth share the last cell: inning 12 is clamped to 10 and lands at index 9,
    // where its runs are added to those of the tenth and eleventh.
    const std::size_t cell = static_cast<std::size_t>(std::clamp(inning, 1, 10) - 1);
    game.line[batting][cell] = game.line[batting][cell].value_or(0) + s.playRuns;

    const float v = game.totals[0].runs, h = game.totals[1].runs;
    // From the ninth on, codes 3 to 6 end the game with the home team ahead, and code 7 ends it
    // with the visitors level or ahead, so a tie can be final. At code 3 in the ninth with the
    // home team leading 4 to 2, the flag is set before NoteHalf runs on the way out, which leaves
    // the home ninth empty for AppendLineScore to show as x.
    if (s.inning > 8 && ((s.outsCode >= 3 && s.outsCode <= 6 && h > v) || (s.outsCode == 7 && v >= h))) {
      game.finished = true;
    }

    // The play the update books, told just before it began.
    if (told) {
      // The row is filled from the play event, while the totals above come from the game state.
      // Updates without an event still count in the totals but get no row.
      BoxPlay play;
      play.update = updates_;
      play.site = std::string(SiteName(site_));
      play.inning = told->inning;
      play.homeBatting = told->homeBatting;
      play.outs = told->outsAfter;
      play.bases = told->basesAfter;
      play.messages = std::move(told->messages);
      play.runs = told->runs;
      play.hits = told->hits;
      play.errors = told->errors;
      play.score = told->score;
      play.result = told->result;
      game.plays.push_back(std::move(play));
    }
  }

  // The half-inning the game stands in has been reached.
  void NoteHalf(const GameState& s) {
    // A finished game is frozen here, so the half after its last play is never marked as reached.
    if (games_.empty() || games_.back().finished) return;
    BoxGame& game = games_.back();
    const bool home = s.outsCode > 3;
    const int inning = static_cast<int>(s.inning);
    if (inning < 1) return;
    auto& cell = game.line[home ? 1 : 0][static_cast<std::size_t>(std::min(inning, 10) - 1)];
    if (!cell) cell = 0.0f;
    // The standing only moves forward: to a later inning, or from the top to the bottom of the
    // same one. A repeated call for the same half changes nothing.
    if (inning > game.inning || (inning == game.inning && home)) {
      game.inning = inning;
      game.homeBatted = home;
    }
  }

  Game* game_ = nullptr;
  ScoreboardSite site_ = ScoreboardSite::Startup;
  long long updates_ = 0;
  // The play event waiting for the update that books it; empty between plays.
  std::optional<PlayEvent> told_;
  std::vector<BoxGame> games_;
};

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Only widens: text already at or over the width comes back uncut, which is why the callers
// measure their names and messages first.
std::string Padded(std::string text, std::size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

std::string RightAligned(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string Score(const std::array<float, 2>& score) { return TallyText(score[0]) + "-" + TallyText(score[1]); }

std::string Heading(const BoxGame& game) {
  std::string text = game.visitor + " " + TallyText(game.totals[0].runs) + ", " + game.home + " " +
                     TallyText(game.totals[1].runs);
  // An inning still at 0 means that NoteHalf never saw an inning of 1 or more, so there is no half
  // to name.
  if (game.finished) {
    text += game.totals[0].runs == game.totals[1].runs ? ", final, a tie" : ", final";
  } else if (game.inning > 0) {
    text += ", left in the " + std::string(game.homeBatted ? "bottom" : "top") + " of the " + Ordinal(game.inning);
  } else {
    text += ", left before the first pitch";
  }
  return text;
}

void AppendLineScore(std::string& out, const BoxGame& game) {
  const std::size_t nameWidth = std::max<std::size_t>({game.visitor.size(), game.home.size(), 8}) + 2;
  // The tenth column appears as soon as either team has reached an extra inning; otherwise the
  // table stops at nine.
  const bool extra = game.line[0][9] || game.line[1][9];
  const std::size_t cells = extra ? 10 : 9;
  std::string head = Padded("", nameWidth);
  for (std::size_t k = 1; k <= cells; ++k) head += RightAligned(k == 10 ? "10+" : std::to_string(k), 3);
  head += "  ";
  for (const char* total : {"R", "H", "E", "SO", "W"}) head += RightAligned(total, 3);
  out += Trimmed(head) + "\n";
  for (std::size_t team = 0; team < 2; ++team) {
    std::string row = Padded(team == 0 ? game.visitor : game.home, nameWidth);
    for (std::size_t k = 0; k < cells; ++k) {
      const auto& cell = game.line[team][k];
      // The home team's ninth, not needed for a win: x, as box scores show it.
      const bool notNeeded = !cell && team == 1 && k == 8 && game.finished;
      // An empty cell stays blank, as in a game that was left early, except for the x of an
      // unneeded home ninth.
      row += RightAligned(cell ? TallyText(*cell) : notNeeded ? "x" : "", 3);
    }
    row += "  ";
    const TeamTotals& t = game.totals[team];
    for (float v : {t.runs, t.hits, t.errors, t.strikeouts, t.walks}) row += RightAligned(TallyText(v), 3);
    out += row + "\n";
  }
}

void AppendPlays(std::string& out, const BoxGame& game) {
  const std::size_t nameWidth = std::max<std::size_t>({game.visitor.size(), game.home.size(), 6}) + 2;
  // The first pass joins each play's messages and finds the widest, starting from the 4 letters of
  // the "Play" heading; the rows can only be laid out once that width is known.
  std::size_t playWidth = 4;
  std::vector<std::string> told;
  for (const BoxPlay& play : game.plays) {
    std::string text;
    for (const std::string& m : play.messages) text += (text.empty() ? "" : " / ") + m;
    playWidth = std::max(playWidth, text.size());
    told.push_back(std::move(text));
  }
  playWidth += 2;
  out += Padded("Inning", 11) + Padded("Outs", 6) + Padded("At bat", nameWidth) + Padded("Play", playWidth) +
         "Runs  Score\n";
  for (std::size_t i = 0; i < game.plays.size(); ++i) {
    const BoxPlay& play = game.plays[i];
    std::string row = Padded(std::string(play.homeBatting ? "Bottom " : "Top ") + std::to_string(play.inning), 11);
    row += Padded(std::to_string(play.outs), 6);
    row += Padded(play.homeBatting ? game.home : game.visitor, nameWidth);
    row += Padded(told[i], playWidth);
    // Plays that bring in no run leave the column blank, so the scoring plays stand out.
    row += Padded(play.runs != 0 ? TallyText(play.runs) : "", 6);
    row += Score(play.score);
    out += row + "\n";
  }
}

// A tally as a whole number when it is one (they always are).
nlohmann::json Tally(float v) {
  // The bound keeps the cast within long long. Infinity fails it and NaN fails the comparison with
  // its own floor, so both stay floating-point, which the JSON library writes as null.
  if (v == std::floor(v) && std::fabs(v) < 1e9f) return static_cast<long long>(v);
  return v;
}

nlohmann::json TotalsJson(const TeamTotals& t) {
  return {{"runs", Tally(t.runs)},
          {"hits", Tally(t.hits)},
          {"errors", Tally(t.errors)},
          {"strikeouts", Tally(t.strikeouts)},
          {"walks", Tally(t.walks)}};
}

}  // namespace

std::string TallyText(float v) {
  // The same test as in Tally: 3.0 gives "3", while 2.5 falls through to %g and gives "2.5".
  if (v == std::floor(v) && std::fabs(v) < 1e9f) return std::to_string(static_cast<long long>(v));
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
  return text;
}

BoxScoreResult MakeBoxScore(const Recording& recording, Host& inner) {
  Watcher watcher;
  const ReplayOutcome outcome = Replay(recording, inner, nullptr, [&watcher](Game& g) { watcher.Attach(g); });
  BoxScoreResult result;
  // Once the replay has gone another way, the games watched so far do not describe the recording,
  // so they are dropped and only the reason is returned.
  if (outcome.verdict == ReplayOutcome::Verdict::Differs) {
    result.error = outcome.line;
    return result;
  }
  result.box = BoxScore{recording.header, std::move(watcher).Games(), std::nullopt};
  // The number of checks serves as the last update's number: with 120 checks, the recording stops
  // after update 120.
  if (recording.cutShort) result.box->cutShortAt = static_cast<long long>(recording.checks.size());
  return result;
}

std::vector<GameResult> ResultsOf(const BoxScore& box) {
  std::vector<GameResult> games;
  for (const BoxGame& g : box.games) {
    GameResult game{g.visitor, g.home, g.totals[0].runs, g.totals[1].runs, static_cast<float>(g.inning)};
    // Only an unfinished game gets this mark; one left before its first inning counts as left in
    // the top.
    if (!g.finished) game.left = g.homeBatted ? "bottom" : "top";
    games.push_back(std::move(game));
  }
  return games;
}

std::string BoxScoreText(const BoxScore& box, const std::string& file) {
  std::string out = "Korvex Baseball: " + file + " (recorded " + box.header.clock + " by version " +
                    box.header.program + ", " + box.header.platform + ")\n";
  if (box.cutShortAt) out += "The recording is cut short at update " + std::to_string(*box.cutShortAt) + ".\n";
  if (box.games.empty()) out += "\nNo game was begun.\n";
  for (std::size_t i = 0; i < box.games.size(); ++i) {
    const BoxGame& game = box.games[i];
    out += "\nGame " + std::to_string(i + 1) + ": " + Heading(game) + "\n\n";
    AppendLineScore(out, game);
    out += "\n";
    AppendPlays(out, game);
  }
  return out;
}

std::string BoxScoreJson(const BoxScore& box, const std::string& file) {
  nlohmann::json games = nlohmann::json::array();
  for (const BoxGame& game : box.games) {
    nlohmann::json line = nlohmann::json::array();
    for (const auto& team : game.line) {
      nlohmann::json cells = nlohmann::json::array();
      // Both teams get all ten cells, visitors first, with null for a half never reached. The x
      // and the hidden tenth column belong to the text form only.
      for (const auto& cell : team) cells.push_back(cell ? Tally(*cell) : nlohmann::json(nullptr));
      line.push_back(std::move(cells));
    }
    nlohmann::json plays = nlohmann::json::array();
    for (const BoxPlay& play : game.plays) {
      // The library makes an object of a braced list whose items are all pairs starting with a
      // string, and an array of other lists, so the two numbers of the score become an array.
      plays.push_back({{"update", play.update},
                       {"site", play.site},
                       {"inning", play.inning},
                       {"half", play.homeBatting ? "bottom" : "top"},
                       {"batting", play.homeBatting ? game.home : game.visitor},
                       {"outs", play.outs},
                       {"bases", play.bases},
                       {"messages", play.messages},
                       {"runs", Tally(play.runs)},
                       {"hits", Tally(play.hits)},
                       {"errors", Tally(play.errors)},
                       {"score", {Tally(play.score[0]), Tally(play.score[1])}}});
    }
    games.push_back({{"visitor", game.visitor},
                     {"home", game.home},
                     {"finished", game.finished},
                     {"inning", game.inning},
                     {"half", game.homeBatted ? "bottom" : "top"},
                     {"lineScore", std::move(line)},
                     {"totals", {{"visitor", TotalsJson(game.totals[0])}, {"home", TotalsJson(game.totals[1])}}},
                     {"plays", std::move(plays)}});
  }
  nlohmann::json out = {{"file", file},
                        {"program", box.header.program},
                        {"clock", box.header.clock},
                        {"platform", box.header.platform},
                        {"games", std::move(games)}};
  // The key is present only for a recording cut short, so readers must allow for its absence.
  if (box.cutShortAt) out["cutShortAt"] = *box.cutShortAt;
  // Names typed in the window are the player's own bytes: anything that is
  // not UTF-8 is shown as a replacement character rather than refused.
  return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace korvex::replay
