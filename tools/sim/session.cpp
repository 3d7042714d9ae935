#include "session.h"

#include <cmath>
#include <utility>

#include "atbat/atbat.h"
#include "platform/keyboard.h"
#include "replay/checks.h"
#include "shell/cycle.h"

namespace korvex::sim {
namespace {

// The batter's space bar, no lock keys down: trap 15 catches it.
constexpr int kSwingTrap = 15;
const Key kSpaceBar{' ', kSpaceScanCode, 0};

// The x the swing handler is given: the curved pitch's, or the straight
// delivery's own position field.
float BallXOfThePitch(const GameState& s) {
  if (s.pitchKind >= 11) return s.deliveryStyle == 2 ? s.straight2X : s.straightX;
  return s.ballX;
}

struct SiteRow {
  ScoreboardSite site;
  std::string_view name;
  bool booking;  // the update books a pitch or a play
};
constexpr SiteRow kSites[] = {
    {ScoreboardSite::Startup, "startup", false},
    {ScoreboardSite::CheckedStart, "checkedStart", false},
    {ScoreboardSite::Contact, "contact", true},
    {ScoreboardSite::Called, "called", true},
    {ScoreboardSite::Walk, "walk", true},
    {ScoreboardSite::Strikeout, "strikeout", true},
    {ScoreboardSite::PickoffThirdOut, "pickoffThirdOut", true},
    {ScoreboardSite::StealHome, "stealHome", true},
    {ScoreboardSite::Speeds, "speeds", false},
};
// The empty call of a game's first pitch is a called pitch to the game.
constexpr SiteRow kFirstCall{ScoreboardSite::Called, "firstCall", true};

}  // namespace

Session::Session(const SessionSettings& settings, Player player, std::FILE* trace, InputSink* record)
    : tap_(host_, record), batter_(settings.batter, settings.batterSeed), keepTimings_(settings.timings) {
  host_.SetStartTime(settings.clock);
  tap_.Attach(game_.m);
  if (trace) trace_.emplace(trace);
  WatchChance();
  WatchPolls();
  WatchScoreboard();
  WatchPitch();
  WatchBallInPlay();
  AnswerWaits(std::move(player));
}

void Session::RunProgram() { korvex::RunProgram(game_); }

void Session::WatchChance() {
  if (!trace_) return;
  Machine& m = game_.m;
  m.onDecide = [this](int n, int v, float r, std::uint32_t seed) { trace_->Decision(n, v, r, seed); };
  m.onRawDraw = [this](float r, std::uint32_t seed) { trace_->RawDraw(r, seed); };
  // The seed comes from the clock text just read.
  m.onReseed = [this](double v) { trace_->Reseed(v, game_.m.lastClockText(), game_.m.clock() * 1000); };
  game_.obs.onSwing = [this](double x) { trace_->Swing(x); };
  game_.obs.onCall = [this](float x, float y, int swingFlag) { trace_->Call(x, y, swingFlag); };
  game_.obs.onPlay = [this](const PlayEvent& play) { trace_->Play(play); };
}

void Session::WatchPolls() {
  game_.m.beforePoll = [this] {
    if (!pitchInFlight_) return;
    const double now = game_.m.clock();
    const GameState& s = game_.s;
    // A press since the last polling point is handled here, with the ball at
    // x, while the swing traps are on. The window is the pitch's own, whatever
    // the batter did; the batter swings once.
    const bool armed = game_.m.keyboard.trapState(kSwingTrap) == TrapState::On;
    const float x = BallXOfThePitch(s);
    if (armed && InHittingWindow(x)) windowMs_ += (now - lastPoll_) * 1000;
    lastPoll_ = now;
    if (batter_.PressesAgain()) {
      game_.m.keyboard.Press(kSpaceBar);
    } else if (armed && s.swingFlag == 0 && batter_.SwingsAt(x)) {
      game_.m.keyboard.Press(kSpaceBar);
    }
  };
}

void Session::NameThisUpdate() {
  const std::optional<ScoreboardSite> told = std::exchange(toldSite_, std::nullopt);
  lineSite_ = told;
  lineBooks_ = false;
  // A caller that did not say where it was.
  lineName_ = "unknown";
  if (!told) return;
  if (*told == ScoreboardSite::Startup) firstCallDue_ = true;
  const SiteRow* row = nullptr;
  if (*told == ScoreboardSite::Called && std::exchange(firstCallDue_, false)) {
    row = &kFirstCall;
  } else {
    for (const SiteRow& r : kSites) {
      if (r.site == *told) row = &r;
    }
  }
  if (row == nullptr) return;
  lineName_ = row->name;
  lineBooks_ = row->booking;
}

void Session::WatchScoreboard() {
  Observer& obs = game_.obs;
  obs.onScoreboardSite = [this](ScoreboardSite site) { toldSite_ = site; };
  obs.onScoreboardEnter = [this] {
    NameThisUpdate();
    if (lineSite_ == ScoreboardSite::Startup) {
      ++games_;
      host_.ClearNotes();  // the notes of the game before would pile up
    }
    if (trace_) trace_->Enter(game_.s);
    if (onScoreboardEnter) onScoreboardEnter(game_, lineName_);
  };
  obs.onScoreboardReturn = [this] {
    if (lineBooks_) ++bookings_;
    if (lineSite_ == ScoreboardSite::Contact) ++contacts_;
    if (trace_) trace_->Return(game_.s, replay::MessageLine(game_.m.screen), games_, lineName_, game_.m.clock() * 1000);
    if (onScoreboardReturn) onScoreboardReturn(game_, lineName_);
  };
}

void Session::WatchPitch() {
  game_.obs.onPhase = [this](Phase phase, bool begin) {
    const double now = game_.m.clock();
    if (phase == Phase::Pitch && begin) {
      pitchInFlight_ = true;
      lastPoll_ = now;
      windowMs_ = 0;
      batter_.NewPitch();
      ++pitches_;
    } else if (phase == Phase::Pitch && pitchInFlight_) {
      pitchInFlight_ = false;
      if (keepTimings_) timings_.Add(Timed::Window, windowMs_);
    }
    if (!keepTimings_) return;
    if (begin) {
      timings_.Begin(phase, now);
    } else {
      timings_.End(phase, now);
    }
  };
}

void Session::WatchBallInPlay() {
  if (!trace_) return;
  game_.obs.onBallDot = [this](float x, float row) {
    if (ballInPlay_) trace_->BallDot(x, row);
  };
  // The flight's own phase; the timings' watcher is kept.
  auto timings = game_.obs.onPhase;
  game_.obs.onPhase = [this, timings](Phase phase, bool begin) {
    if (phase == Phase::Flight) {
      ballInPlay_ = begin;
      if (begin) trace_->FlightBegins();
    }
    if (timings) timings(phase, begin);
  };
}

void Session::AnswerWaits(Player player) {
  host_.onWaitForKey = [this, player = std::move(player)](VirtualHost& host, double) {
    const Waiting waiting = WhatTheGameWaitsFor(game_.m.screen);
    if (waiting == Waiting::AnotherGame && onAnotherGameAsked) onAnotherGameAsked(game_);
    player(host, waiting);
  };
}

}  // namespace korvex::sim
