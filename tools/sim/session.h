// One run of the program on the virtual host, from the title page until the
// player leaves: a player answers every wait for a key, a batter swings, and
// the run is counted, timed and, if asked, traced.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "batter.h"
#include "platform/hosts/virtual_host.h"
#include "platform/recording_host.h"
#include "shell/game.h"
#include "timing.h"
#include "trace.h"
#include "waiting.h"

namespace korvex::sim {

// Answers the game when it waits for a key and nothing has been typed.
using Player = std::function<void(VirtualHost&, Waiting)>;

struct SessionSettings {
  std::string clock = "12:00:00";  // the wall clock when the program starts
  BatterKind batter = BatterKind::Mix;
  std::uint32_t batterSeed = 1;
  bool timings = true;  // time every phase for the summary
};

class Session {
 public:
  // `trace` may be null: no trace; `record`, if given, is told every input
  // the machine takes.
  Session(const SessionSettings& settings, Player player, std::FILE* trace, InputSink* record = nullptr);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // The whole program, until the player leaves it.
  void RunProgram();

  Game& game() { return game_; }
  VirtualHost& host() { return host_; }

  int games() const { return games_; }        // games started
  long long bookings() const { return bookings_; }
  long long pitches() const { return pitches_; }
  long long contacts() const { return contacts_; }
  const Timings& timings() const { return timings_; }
  // Hands the rest of the trace to its file: false when it could not all be written.
  bool FinishTrace() {
    if (!trace_) return true;
    trace_->Flush();
    return !trace_->failed();
  }

  // Extra watchers, each told after the session's own bookkeeping: every
  // scoreboard update as it starts and as it returns (with the site's trace
  // name), and every end-of-game question before it is answered.
  std::function<void(const Game&, std::string_view site)> onScoreboardEnter;
  std::function<void(const Game&, std::string_view site)> onScoreboardReturn;
  std::function<void(const Game&)> onAnotherGameAsked;

 private:
  void WatchChance();
  void WatchPolls();
  void WatchScoreboard();
  void WatchPitch();
  void WatchBallInPlay();
  void AnswerWaits(Player player);
  // Names the update that starts now by what its caller told.
  void NameThisUpdate();

  VirtualHost host_;
  RecordingHost tap_;  // every input passes here, recorded or not
  Game game_{tap_};
  Batter batter_;
  std::optional<Trace> trace_;
  bool keepTimings_;
  Timings timings_;

  std::optional<ScoreboardSite> toldSite_;  // told by the caller of the next update
  std::optional<ScoreboardSite> lineSite_;  // the update under way
  std::string_view lineName_;               // its name in the trace
  bool lineBooks_ = false;                  // it books a pitch or a play
  bool firstCallDue_ = false;
  int games_ = 0;
  long long bookings_ = 0, pitches_ = 0, contacts_ = 0;

  // The pitch in flight, for the batter and the hitting window.
  bool pitchInFlight_ = false;
  bool ballInPlay_ = false;
  double lastPoll_ = 0;
  double windowMs_ = 0;
};

}  // namespace korvex::sim
