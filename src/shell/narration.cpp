/*
 * Builds English lines from the game record and play events, and hooks them onto the game's
 * observer so a caller's function receives each line as the game runs. Small helpers word the
 * numbers, bases, names and runs; the line builders join them and change nothing in the record.
 * The hooks share one small note of the last reported site and whether a play was told, which
 * decides what a scoreboard update says.
 */
#include "shell/narration.h"

#include <memory>
#include <string_view>
#include <utility>

#include "shell/game.h"

namespace korvex {
namespace {

constexpr std::string_view kNumberWords[] = {"no", "one", "two", "three", "four"};

// Clamps to the table's ends: -1 reads "no" and 7 reads "four".
std::string NumberWord(int n) { return std::string(kNumberWords[n < 0 ? 0 : n > 4 ? 4 : n]); }

std::string Capitalised(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

struct BasesWords {
  int bases;
  std::string_view words;
};
constexpr BasesWords kBasesWords[] = {
    {0, "bases empty"},
    {1, "a runner on first"},
    {2, "a runner on second"},
    {3, "a runner on third"},
    {12, "runners on first and second"},
    {13, "runners on first and third"},
    {23, "runners on second and third"},
    {123, "bases loaded"},
};

std::string_view WordsOfBases(int bases) {
  for (const BasesWords& row : kBasesWords) {
    if (row.bases == bases) return row.words;
  }
  // A number with no row, such as 21, falls through to here.
  return "bases empty";
}

constexpr std::string_view kOutsWords[] = {"No outs", "One out", "Two outs"};

// A name as typed, without the blanks the name's field leaves after it.
std::string Named(const std::string& name, std::string_view otherwise) {
  // Trims a copy, so the record keeps its padded name; a name of blanks alone gives the fallback.
  std::string text = name;
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text.empty() ? std::string(otherwise) : text;
}

// The cast drops the fraction that to_string would print for a float, so 3 reads "3" and not
// "3.000000".
std::string Runs(float runs) { return std::to_string(static_cast<long long>(runs)); }

std::string ScoreWords(const GameState& s, float visitors, float home) {
  return Named(s.visitorName, "Visitors") + " " + Runs(visitors) + ", " + Named(s.homeName, "Home") + " " +
         Runs(home) + ".";
}

std::string HalfWords(bool home, int inning) {
  return std::string(home ? "bottom" : "top") + " of the " + Ordinal(inning);
}

}  // namespace

std::string Ordinal(int n) {
  // The last two digits catch the teens before the last digit is looked at: 11 and 112 take "th",
  // 21 takes "st".
  const int tens = n % 100;
  const char* suffix = (tens >= 11 && tens <= 13) ? "th"
                       : n % 10 == 1              ? "st"
                       : n % 10 == 2              ? "nd"
                       : n % 10 == 3              ? "rd"
                                                  : "th";
  return std::to_string(n) + suffix;
}

// The order of the tests matters: a finished count comes before the partial ones, and 3-2 before
// the general form. 2-0 gives "Ball two.", 1-2 gives "One ball, two strikes.", and 0-0 gives an
// empty string that callers must skip.
std::string CountWords(int balls, int strikes) {
  if (balls >= 4) return "Ball four.";
  if (strikes >= 3) return "Strike three.";
  if (balls <= 0 && strikes <= 0) return {};
  if (balls == 3 && strikes == 2) return "Full count.";
  if (strikes <= 0) return "Ball " + NumberWord(balls) + ".";
  if (balls <= 0) return "Strike " + NumberWord(strikes) + ".";
  return Capitalised(NumberWord(balls)) + (balls == 1 ? " ball, " : " balls, ") + NumberWord(strikes) +
         (strikes == 1 ? " strike." : " strikes.");
}

std::string SituationLine(const GameState& s, const PlayEvent& play) {
  const std::string score = ScoreWords(s, play.score[0], play.score[1]);
  // Leaving here also keeps the index into kOutsWords below 3 further down.
  if (play.outsAfter >= 3) {
    return "Three outs, end of the " + HalfWords(play.homeBatting, play.inning) + ". " + score;
  }
  // The count comes from the record but the score, outs and bases from the event, so the record
  // must still hold the count when the event is raised.
  std::string line = CountWords(s.balls, s.strikes);
  if (!line.empty()) line += " ";
  line += std::string(kOutsWords[play.outsAfter < 0 ? 0 : play.outsAfter]) + ", " +
          std::string(WordsOfBases(play.basesAfter)) + ". " + score;
  return line;
}

std::string GameBeginsLine(const GameState& s) {
  return Named(s.visitorName, "Visitors") + " at " + Named(s.homeName, "Home") + ". Top of the 1st.";
}

std::string GameOverLine(const GameState& s) {
  std::string line = "Game over: " + ScoreWords(s, s.visitorRuns, s.homeRuns);
  // The board's bulletin: the side without a hit was held hitless by the other's pitcher.
  if (s.visitorHits == 0) line += " A no-hitter was thrown by the " + Named(s.homeName, "Home") + " pitcher.";
  // Both sentences appear when neither side has a hit.
  if (s.homeHits == 0) line += " A no-hitter was thrown by the " + Named(s.visitorName, "Visitors") + " pitcher.";
  return line + " Type Y to play another game, any other key to leave.";
}

void NarrateGame(Game& g, std::function<void(const std::string&)> say) {
  // What the updates need to know: which call made the next one, and
  // whether a play was told for it.
  struct Told {
    ScoreboardSite site = ScoreboardSite::Startup;
    bool play = false;
  };
  auto told = std::make_shared<Told>();
  // One shared copy, so the hooks all call the same function object and any state it keeps stays
  // common.
  auto shared = std::make_shared<std::function<void(const std::string&)>>(std::move(say));
  Observer& obs = g.obs;
  // The hooks keep this reference after the function returns, so the Game must stay at the same
  // place in memory while they are installed.
  const GameState& s = g.s;

  // The earlier hook is copied out before being replaced and runs first, so existing observers
  // keep working.
  auto siteBefore = obs.onScoreboardSite;
  obs.onScoreboardSite = [told, siteBefore](ScoreboardSite site) {
    if (siteBefore) siteBefore(site);
    told->site = site;
  };
  auto messageBefore = obs.onMessage;
  obs.onMessage = [shared, messageBefore](const std::string& text) {
    if (messageBefore) messageBefore(text);
    (*shared)(text);
  };
  auto playBefore = obs.onPlay;
  obs.onPlay = [told, shared, playBefore, &s](const PlayEvent& play) {
    if (playBefore) playBefore(play);
    told->play = true;
    (*shared)(SituationLine(s, play));
  };
  // A new game, and a called pitch with nothing else to it: its count.
  auto enterBefore = obs.onScoreboardEnter;
  obs.onScoreboardEnter = [told, shared, enterBefore, &s] {
    if (enterBefore) enterBefore();
    if (told->site == ScoreboardSite::Startup) {
      (*shared)(GameBeginsLine(s));
    } else if (told->site == ScoreboardSite::Called && !told->play) {
      // At 0-0 nothing is said.
      if (std::string count = CountWords(s.balls, s.strikes); !count.empty()) (*shared)(count);
    }
    // Cleared on each entry, so a told play silences the bare count for one update only.
    told->play = false;
  };
  auto overBefore = obs.onGameOver;
  obs.onGameOver = [shared, overBefore, &s] {
    if (overBefore) overBefore();
    (*shared)(GameOverLine(s));
  };
}

}  // namespace korvex
