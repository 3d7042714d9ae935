// The game speed turned into wait counts: the wind-up's count per pose, and
// the scaling of a batted ball's own count with the extra pause per step.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "flight/own.h"
#include "platform/text_number.h"
#include "scoreboard/scoreboard.h"
#include "shell/game.h"
#include "shell/speeds.h"

namespace korvex {
namespace {

struct SpeedRow {
  int16_t windupDelay;  // delayCount at the start of a pitch
  float flightFactor;   // scales a trajectory's own delayCount
  float speedPause;
};

// Speeds 1 to 20. The factor stops at 1.6 while the pause keeps growing.
constexpr std::array<SpeedRow, 20> kSpeedRows = {{
    {18, 0.1f, 80},     {437, 0.2f, 160},   {729, 0.3f, 240},   {1050, 0.4f, 320},
    {1458, 0.5f, 400},  {1750, 0.6f, 480},  {2187, 0.7f, 560},  {2479, 0.8f, 640},
    {2916, 0.9f, 720},  {3500, 1.0f, 800},  {3850, 1.1f, 900},  {4229, 1.2f, 1000},
    {4666, 1.3f, 1100}, {4958, 1.4f, 1200}, {5395, 1.5f, 1300}, {5833, 1.6f, 1400},
    {6125, 1.6f, 1600}, {6416, 1.6f, 1800}, {6708, 1.6f, 2000}, {7000, 1.6f, 2200},
}};

const SpeedRow* RowForSpeed(double k) {
  const int setting = SpeedSetting(k);
  return setting == 0 ? nullptr : &kSpeedRows[setting - 1];
}


}  // namespace

void PitcherWindup(Game& g) {
  const ObservedPhase phase(g.obs, Phase::Windup);
  GameState& s = g.s;
  if (TopHalfInProgress(s) || ThirdOut(s)) s.fielderColor = colour::kWhite;
  if (BottomHalfInProgress(s)) s.fielderColor = colour::kLightCyan;

  if (const SpeedRow* row = RowForSpeed(ValueOfText(s.gameSpeedText))) {
    s.delayCount = row->windupDelay;
  }

  const int colour = static_cast<int>(s.fielderColor);
  ErasePitcher(g, PitcherPose::Release);
  DrawPitcher(g, PitcherPose::Ready, colour);
  Wait(g, s.delayCount, LoopClass::Field);
  ErasePitcher(g, PitcherPose::Ready);
  DrawPitcher(g, PitcherPose::Windup, colour);
  Wait(g, s.delayCount, LoopClass::Field);
  ErasePitcher(g, PitcherPose::Windup);
  DrawPitcher(g, PitcherPose::Release, colour);  // held while the pitch travels
  g.m.screen.SetForeground(colour::kWhite);
}

void ScaleFlightPacing(Game& g) {
  GameState& s = g.s;
  const float k = static_cast<float>(ValueOfText(s.gameSpeedText));
  const SpeedRow* row = RowForSpeed(k);
  if (row == nullptr) return;
  // The count times the single-precision factor, rounded once, ties to even:
  // 25 x 0.1 is a hair above 2.5 and gives 3.
  const double scaled = std::nearbyint(static_cast<double>(s.delayCount) *
                                       static_cast<double>(row->flightFactor));
  constexpr double kLeast = std::numeric_limits<int16_t>::min();
  constexpr double kMost = std::numeric_limits<int16_t>::max();
  s.delayCount = static_cast<int16_t>(std::clamp(scaled, kLeast, kMost));
  s.speedPause = row->speedPause;
}

}  // namespace korvex
