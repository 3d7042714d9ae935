#include "shell/observer.h"

#include <utility>

#include "shell/result_codes.h"

namespace korvex {
namespace {

int OutsOf(const GameState& s) { return static_cast<int>(s.outsCode) - (VisitorsBatting(s) ? 0 : 4); }

// A walk and a strikeout have their codes though the record holds none by
// then; a batted ball has the one resolution settled.
int ResultOf(PlayKind kind, const GameState& s) {
  switch (kind) {
    case PlayKind::BattedBall: return static_cast<int>(s.playResult);
    case PlayKind::Walk: return BASE_ON_BALLS;
    case PlayKind::Strikeout: return STRIKEOUT;
    case PlayKind::Steal:
    case PlayKind::Pickoff:
    case PlayKind::WildPitch:
    case PlayKind::PassedBall:
    case PlayKind::HitByPitch:
    case PlayKind::Balk: return 0;
  }
  return 0;
}

}  // namespace

void PlayBegins(Observer& obs, const GameState& s, PlayKind kind) {
  if (!obs.onPlay) return;
  PlayEvent& play = obs.playUnderWay.emplace();
  play.kind = kind;
  play.inning = static_cast<int>(s.inning);
  play.homeBatting = !VisitorsBatting(s);
  play.outsBefore = OutsOf(s);
  play.basesBefore = s.baseState;
}

void PlayMessage(Observer& obs, std::string_view text) {
  if (!obs.playUnderWay) return;
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // A blanking is no message, and words shown again straight after (the
  // announcer's, once the runners are in) are told once.
  std::vector<std::string>& messages = obs.playUnderWay->messages;
  if (text.empty() || (!messages.empty() && messages.back() == text)) return;
  messages.emplace_back(text);
  if (obs.onMessage) obs.onMessage(messages.back());
}

void PlayBooked(Observer& obs, const GameState& s) {
  if (!obs.playUnderWay) return;
  PlayEvent play = std::move(*obs.playUnderWay);
  obs.playUnderWay.reset();
  play.outsAfter = OutsOf(s);
  play.basesAfter = s.baseState;
  play.result = ResultOf(play.kind, s);
  play.runs = s.playRuns;
  play.hits = s.playHits;
  play.errors = s.playErrors;
  // The update about to begin adds the play's runs to the batting side.
  play.score = {s.visitorRuns, s.homeRuns};
  play.score[play.homeBatting ? 1 : 0] += s.playRuns;
  if (obs.onPlay) obs.onPlay(play);
}

}  // namespace korvex
