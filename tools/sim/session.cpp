#include "session.h"

#include <cmath>

#include "platform/keyboard.h"
#include "shell/cycle.h"

namespace korvex::sim {
namespace {

// The batter's space bar, no lock keys down: trap 15 catches it.
constexpr int kSwingTrap = 15;
const Key kSpaceBar{' ', kSpaceScanCode, 0};

// The whole x at which the bat meets the ball runs from 5 to 20.
bool InHittingWindow(float x) {
  const float column = std::floor(x);
  return column >= 5 && column <= 20;
}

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
constexpr std::string_view kFirstCall = "firstCall";  // the empty call of a game's first pitch
constexpr std::string_view kUnknownSite = "unknown";  // a caller that did not say where it was

const SiteRow* RowOf(std::string_view name) {
  for (const SiteRow& row : kSites) {
    if (row.name == name) return &row;
  }
  return nullptr;
}

}  // namespace

Session::Session(const SessionSettings& settings, Player player, std::FILE* trace)
    : batter_(settings.batter, settings.batterSeed), keepTimings_(settings.timings) {
  host_.SetStartTime(settings.clock);
  if (trace) trace_.emplace(trace);
  WatchChance();
  WatchPolls();
  WatchScoreboard();
  WatchPitch();
  AnswerWaits(std::move(player));
}

void Session::RunProgram() { korvex::RunProgram(game_); }

void Session::WatchChance() {
  if (!trace_) return;
  Machine& m = game_.m;
  m.onDecide = [this](int n, int v, float r, std::uint32_t seed) { trace_->Decision(n, v, r, seed); };
  m.onRawDraw = [this](float r, std::uint32_t seed) { trace_->RawDraw(r, seed); };
  // The seed comes from the clock text of this very moment.
  m.onReseed = [this](double v) { trace_->Reseed(v, game_.m.ClockText()); };
  game_.obs.onSwing = [this](double x) { trace_->Swing(x); };
  game_.obs.onCall = [this](float x, float y, int swingFlag) { trace_->Call(x, y, swingFlag); };
}

void Session::WatchPolls() {
  game_.m.beforePoll = [this] {
    if (!pitchInFlight_) return;
    const double now = game_.m.clock();
    const GameState& s = game_.s;
    // A press counts while the swing traps are on and the batter has not swung.
    const bool live = game_.m.keyboard.trapState(kSwingTrap) == TrapState::On && s.swingFlag == 0;
    const float x = BallXOfThePitch(s);
    // A press since the last polling point is handled here, with the ball at x.
    if (live && InHittingWindow(x)) windowMs_ += (now - lastPoll_) * 1000;
    lastPoll_ = now;
    if (live && batter_.SwingsAt(x)) game_.m.keyboard.Press(kSpaceBar);
  };
}

std::string_view Session::SiteName(std::optional<ScoreboardSite> site) {
  if (!site) return kUnknownSite;
  if (*site == ScoreboardSite::Startup) firstCallDue_ = true;
  if (*site == ScoreboardSite::Called && firstCallDue_) {
    firstCallDue_ = false;
    return kFirstCall;
  }
  for (const SiteRow& row : kSites) {
    if (row.site == *site) return row.name;
  }
  return kUnknownSite;
}

void Session::WatchScoreboard() {
  Observer& obs = game_.obs;
  obs.onScoreboardSite = [this](ScoreboardSite site) { toldSite_ = site; };
  obs.onScoreboardEnter = [this] {
    lineSite_ = SiteName(toldSite_);
    toldSite_.reset();
    if (lineSite_ == "startup") {
      ++games_;
      host_.ClearNotes();  // the notes of the game before would pile up
    }
    if (trace_) trace_->Enter(game_.s);
    if (onScoreboardEnter) onScoreboardEnter(game_, lineSite_);
  };
  obs.onScoreboardReturn = [this] {
    const SiteRow* row = RowOf(lineSite_);
    if (lineSite_ == kFirstCall || (row && row->booking)) ++bookings_;
    if (lineSite_ == "contact") ++contacts_;
    if (trace_) trace_->Return(game_.s, games_, lineSite_, game_.m.clock() * 1000);
    if (onScoreboardReturn) onScoreboardReturn(game_, lineSite_);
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

void Session::AnswerWaits(Player player) {
  host_.onWaitForKey = [this, player = std::move(player)](VirtualHost& host, double) {
    const Waiting waiting = WhatTheGameWaitsFor(game_.m.screen);
    if (waiting == Waiting::AnotherGame && onAnotherGameAsked) onAnotherGameAsked(game_);
    player(host, waiting);
  };
}

}  // namespace korvex::sim
