// Points where a watcher outside the game (the simulator, the soak, the box
// score) can see what the game does without changing it, and the play event
// it tells once per play. Every hook is empty in a real game; the game calls
// a hook only when it is set, and gathers a play only for onPlay.
#pragma once

#include <array>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/game_state.h"

namespace korvex {

// Which call of the game refreshed the scoreboard.
enum class ScoreboardSite {
  Startup,          // the new game, before its first pitch
  CheckedStart,     // the pitch start with the end-of-game check
  Contact,          // a batted ball
  Called,           // a pitch not hit, a pitch event or a pick-off
  Walk,
  Strikeout,
  PickoffThirdOut,  // a runner caught off base for the third out
  StealHome,        // the running play after a steal of home
  Speeds,           // the change-speeds dialog
};

// The site's name in traces and recordings.
constexpr std::string_view SiteName(ScoreboardSite site) {
  switch (site) {
    case ScoreboardSite::Startup: return "startup";
    case ScoreboardSite::CheckedStart: return "checkedStart";
    case ScoreboardSite::Contact: return "contact";
    case ScoreboardSite::Called: return "called";
    case ScoreboardSite::Walk: return "walk";
    case ScoreboardSite::Strikeout: return "strikeout";
    case ScoreboardSite::PickoffThirdOut: return "pickoffThirdOut";
    case ScoreboardSite::StealHome: return "stealHome";
    case ScoreboardSite::Speeds: return "speeds";
  }
  return "unknown";
}

// The stretches of a pitch and a play whose length the simulator measures.
enum class Phase {
  Windup,   // the pitcher's wind-up
  Pitch,    // from the release to the end of the pitch
  Flight,   // a ball in play, from the bat to its mark
  Runners,  // the announcer moving the runners
  Pickoff,  // a throw to a base
  Steal,    // a steal of second, third or home
  Banner,   // a home-run or grand-slam banner
};

// The kinds of play the game tells, each once, as it is booked.
enum class PlayKind {
  BattedBall,  // a ball hit fair or foul, a home run among them
  Walk,
  Strikeout,
  Steal,       // of second or third, a double steal, or of home before the pitch
  Pickoff,     // a throw to a base in place of the pitch
  WildPitch,
  PassedBall,
  HitByPitch,
  Balk,
};

// The kind's name in traces.
constexpr std::string_view PlayKindName(PlayKind kind) {
  switch (kind) {
    case PlayKind::BattedBall: return "battedBall";
    case PlayKind::Walk: return "walk";
    case PlayKind::Strikeout: return "strikeout";
    case PlayKind::Steal: return "steal";
    case PlayKind::Pickoff: return "pickoff";
    case PlayKind::WildPitch: return "wildPitch";
    case PlayKind::PassedBall: return "passedBall";
    case PlayKind::HitByPitch: return "hitByPitch";
    case PlayKind::Balk: return "balk";
  }
  return "unknown";
}

// One play, told once, just before the scoreboard update that books it
// begins: where the game stood before it and as the booking finds it, and
// what the board showed of it. The bases after a third out are the runners
// it left on (a pick-off for the third out clears them itself).
struct PlayEvent {
  PlayKind kind = PlayKind::BattedBall;
  int inning = 0;
  bool homeBatting = false;
  int outsBefore = 0, outsAfter = 0;    // 0 to 3; 3 is the third out, the sides not yet changed
  int basesBefore = 0, basesAfter = 0;  // occupied bases as digits: 0, 1, 2, 3, 12, 13, 23, 123
  int result = 0;  // the result code (shell/result_codes.h); 0 for a steal, a pick-off or a pitch event
  // What the message line said, in order, trailing blanks cut; a home run's
  // banner is told as its words.
  std::vector<std::string> messages;
  float runs = 0, hits = 0, errors = 0;  // of this play; errors are the fielding side's
  std::array<float, 2> score{};          // visitors, home, after the play

  bool operator==(const PlayEvent&) const = default;
};

struct Observer {
  // Told by each caller of UpdateScoreboard before the call: the next
  // update is the one it makes.
  std::function<void(ScoreboardSite)> onScoreboardSite;
  // UpdateScoreboard starts and returns.
  std::function<void()> onScoreboardEnter;
  std::function<void()> onScoreboardReturn;
  // The swing handler took a swing at a ball at x.
  std::function<void(double x)> onSwing;
  // The umpire's call was made again for a ball at x on screen row y.
  std::function<void(float x, float y, int swingFlag)> onCall;
  // A phase begins (true) or ends (false).
  std::function<void(Phase, bool begin)> onPhase;
  // A dot of the ball in play was drawn at (x, row).
  std::function<void(float x, float row)> onBallDot;
  // The game is over: the final score is on the board and the question of
  // another game is about to wait for its answer.
  std::function<void()> onGameOver;
  // A play is booked: told before the update that books it starts.
  std::function<void(const PlayEvent&)> onPlay;
  // A message went on the message line during a play, as the play's
  // messages hold it (told once); only while onPlay is set.
  std::function<void(const std::string&)> onMessage;

  // The play under way, gathered from its first moment to its booking; only
  // while onPlay is set.
  std::optional<PlayEvent> playUnderWay;
};

// The game's side of the play event. Each does nothing unless onPlay is set,
// and none of them touches the machine.
//
// A play of this kind begins, the record as it stands before it.
void PlayBegins(Observer& obs, const GameState& s, PlayKind kind);
// A message went on the message line (or a banner on the board).
void PlayMessage(Observer& obs, std::string_view text);
// The scoreboard update that books the play is about to begin: onPlay hears
// the play under way, if there is one.
void PlayBooked(Observer& obs, const GameState& s);

// Tells the observer that a phase runs for as long as this object lives. A
// phase cut short by the program ending (an exception passing through) is
// not reported as ended.
class ObservedPhase {
 public:
  ObservedPhase(const Observer& obs, Phase phase)
      : obs_(obs), phase_(phase), unwinding_(std::uncaught_exceptions()) {
    if (obs_.onPhase) obs_.onPhase(phase_, true);
  }
  ~ObservedPhase() {
    if (obs_.onPhase && std::uncaught_exceptions() == unwinding_) obs_.onPhase(phase_, false);
  }
  ObservedPhase(const ObservedPhase&) = delete;
  ObservedPhase& operator=(const ObservedPhase&) = delete;

 private:
  const Observer& obs_;
  Phase phase_;
  int unwinding_;
};

// Tells the observer that UpdateScoreboard runs for as long as this object
// lives; a call cut short by the program ending is not reported as returning.
class ObservedScoreboard {
 public:
  explicit ObservedScoreboard(const Observer& obs)
      : obs_(obs), unwinding_(std::uncaught_exceptions()) {
    if (obs_.onScoreboardEnter) obs_.onScoreboardEnter();
  }
  ~ObservedScoreboard() {
    if (obs_.onScoreboardReturn && std::uncaught_exceptions() == unwinding_) {
      obs_.onScoreboardReturn();
    }
  }
  ObservedScoreboard(const ObservedScoreboard&) = delete;
  ObservedScoreboard& operator=(const ObservedScoreboard&) = delete;

 private:
  const Observer& obs_;
  int unwinding_;
};

}  // namespace korvex
