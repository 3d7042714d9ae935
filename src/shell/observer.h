// Points where a watcher outside the game (the simulator, the soak) can see
// what the game does without changing it. Every hook is empty in a real
// game; the game calls a hook only when it is set.
#pragma once

#include <exception>
#include <functional>
#include <string_view>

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
};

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
