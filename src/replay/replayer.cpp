/*
 * Runs the whole game again on recorded inputs and stops it at the first scoreboard update that
 * comes out differently. Replay builds the host, the game and the checker, hooks either the
 * checker or the given recorder into the game, and runs the program until it returns or HostClosed
 * ends it. The checker's callbacks count the updates that match, and Outcome turns that count, the
 * host's state and the way the run ended into one verdict.
 */
#include "replay/replayer.h"

#include <optional>

#include "platform/recording_host.h"
#include "replay/checks.h"
#include "replay/recorder.h"
#include "shell/cycle.h"
#include "shell/game.h"

namespace korvex::replay {

namespace {

constexpr std::string_view kDiffers = "replay differs from the recording at ";

// Compares each update with the recording's; stops the run at the first
// that differs.
class Checker {
 public:
  Checker(const Recording& recording, RecordingHost& host) : recording_(recording), host_(host) {}

  // Chains onto callbacks already set, which run first. The lambdas keep `this` and `g`, so both
  // must outlive the run.
  void Attach(Game& g) {
    attached_ = true;
    Observer& obs = g.obs;
    auto toldBefore = obs.onScoreboardSite;
    obs.onScoreboardSite = [this, toldBefore](ScoreboardSite site) {
      if (toldBefore) toldBefore(site);
      site_ = SiteName(site);
    };
    auto returnBefore = obs.onScoreboardReturn;
    obs.onScoreboardReturn = [this, returnBefore, &g] {
      if (returnBefore) returnBefore();
      // Once the run has been stopped, later updates are ignored, so the first difference stays
      // the one reported.
      if (differs_ || overrun_) return;
      // The count of matches is also the index of the next check: with 3 held, checks[3] is
      // compared as update 4.
      const std::size_t n = held_;
      if (n >= recording_.checks.size()) {
        // The window was closed in the middle of a play, or the recording
        // was cut short: the replay has come to where the recording ends.
        if (recording_.end.how != kEndQuit) {
          overrun_ = true;
        } else {
          differs_ = std::string(kDiffers) + "update " + std::to_string(n + 1) +
                     ": the recording ends after update " + std::to_string(n);
        }
        host_.Stop();
        return;
      }
      const Check& want = recording_.checks[n];
      const Check got = MakeCheck(g, static_cast<long long>(n) + 1, std::string(site_));
      if (const auto difference = FirstDifference(want, got)) {
        differs_ = std::string(kDiffers) + DescribeUpdate(want) + ": " + *difference;
        host_.Stop();
        return;
      }
      ++held_;
    };
  }

  ReplayOutcome Outcome(bool leftByViewer) const {
    ReplayOutcome o;
    o.updates = static_cast<long long>(held_);
    if (differs_) {
      o.verdict = ReplayOutcome::Verdict::Differs;
      o.line = *differs_;
      return o;
    }
    const std::size_t recorded = recording_.checks.size();
    auto atNext = [&](const std::string& why) {
      o.verdict = ReplayOutcome::Verdict::Differs;
      o.line = std::string(kDiffers) +
               (held_ < recorded ? DescribeUpdate(recording_.checks[held_])
                                 : "the end (after update " + std::to_string(held_) + ")") +
               ": " + why;
      return o;
    };
    // The order matters: a failed check wins over inputs out of step, and both win over the viewer
    // leaving.
    if (host_.outOfStep()) return atNext(*host_.outOfStep());
    if (leftByViewer) {
      o.verdict = ReplayOutcome::Verdict::Left;
      return o;
    }
    // With a rewrite the checker is not attached and held_ stays 0, so missing checks mean nothing
    // then.
    if (held_ < recorded && attached_) return atNext("the replay ended before it");
    return o;
  }

 private:
  const Recording& recording_;
  RecordingHost& host_;
  std::string_view site_ = "unknown";
  std::size_t held_ = 0;
  bool overrun_ = false;
  bool attached_ = false;
  std::optional<std::string> differs_;
};

}  // namespace

ReplayOutcome Replay(const Recording& recording, Host& inner, Recorder* rewrite,
                     const std::function<void(Game&)>& prepare) {
  RecordingHost host(inner, recording.inputs, rewrite);
  Game game(host);
  host.Attach(game.m);
  Checker checker(recording, host);
  if (rewrite) {
    rewrite->Attach(game);
  } else {
    checker.Attach(game);
  }
  if (prepare) prepare(game);
  bool leftByViewer = false;
  try {
    RunProgram(game);
  } catch (const HostClosed&) {
    // Either the recording ran out or stopped the run itself, or the host
    // underneath closed (the viewer left).
    leftByViewer = !host.stoppedItself();
  }
  return checker.Outcome(leftByViewer);
}

}  // namespace korvex::replay
