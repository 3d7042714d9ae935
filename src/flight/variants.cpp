// Fouls, errors and home runs: each draws one of several trajectories, so the
// same kind of play looks different each time.
#include <array>

#include "flight/own.h"
#include "flight/trajectory_rows.h"
#include "shell/game.h"
#include "shell/result_codes.h"

namespace korvex {
namespace {

constexpr std::array<Trajectory, 7> kFoulBalls = {{
    FixedPathRow{1, 7, 150},  // popped back to the screen
    FreeFlightRow{2, "65", "188", -42, 125, 8, kNo, 12000},
    CreeperRow{3, 194, -0.023f, 40},  // sinks as it creeps
    CreeperRow{4, 20, 5.5f, 900},
    ArcRow{5, 10, 90, 130, 100, 5, kTwoPi, 0, 0.628318f, 1000},
    ArcRow{6, -15, 95, 233, 93, 5, kTwoPi, 0, 0.942477f, 1000},
    DriveRow{7, 1, 550, 5, 0.02f, 5, 500},
}};

constexpr std::array<Trajectory, 5> kErrors = {{
    FreeFlightRow{1, "27", "185", 10, 75, 115, kNo, 12000, ERROR},
    FreeFlightRow{2, "10", "600", 50, 188, kNo, kNo, 20000, ERROR},
    CreeperRow{3, 148, 0.15f, 50, ERROR},
    FreeFlightRow{4, "70", "175", 45, 300, 75, kNo, 14000, ERROR},
    FreeFlightRow{5, "45", "200", -22, 449, 170, kNo, 16000},
}};
constexpr int kFirstDeepError = 4;  // variants 4 and 5 go deep

constexpr std::array<Trajectory, 8> kHomeRuns = {{
    FreeFlightRow{1, "46", "244", -3, 604, 67, kNo, 14000},
    FreeFlightRow{2, "61", "201", -40, 200, 10, kNo, 13000},
    FreeFlightRow{3, "60", "185", 58, 575, 75, kNo, 16000},
    FreeFlightRow{4, "61", "203", 55, 365, 8, kNo, 12500},
    FreeFlightRow{5, "17", "460", 0, 618, 120, 2, 20000},
    FreeFlightRow{6, "10", "430", 35, 570, 100, kNo, 18000},
    FreeFlightRow{7, "66", "191", -45, 138, 8, kNo, 13000},
    ArcRow{8, -15, 90, 265, 100, 5, kTwoPi, 0, 0.962477f, 1100},
}};

// One variant of the N in the table, 1 to N.
template <std::size_t N>
int DrawVariant(Game& g, const std::array<Trajectory, N>&) {
  return g.m.Decide(static_cast<int>(N));
}

}  // namespace

void FoulBallVariant(Game& g) {
  GameState& s = g.s;
  s.playResult = FOUL_BALL;
  s.markKind = kMarkFoul;
  const Trajectory& row = kFoulBalls[DrawVariant(g, kFoulBalls) - 1];
  if (std::holds_alternative<DriveRow>(row)) {  // the drive leaves from home plate
    s.driveX = 10;
    s.driveY = 190;
  }
  ApplyTrajectory(s, row);
  ScaleFlightPacing(g);
}

void ErrorVariant(Game& g) {
  GameState& s = g.s;
  s.playResult = ERROR;
  s.errorDeepFlag = 0;
  s.delayCount = 0;
  s.speedPause = 0;
  s.markKind = kMarkFoul;
  const int v = DrawVariant(g, kErrors);
  ApplyTrajectory(s, kErrors[v - 1]);
  if (v >= kFirstDeepError) s.errorDeepFlag = 1;
  ScaleFlightPacing(g);
}

void HomeRunVariant(Game& g) {
  GameState& s = g.s;
  s.playResult = HOME_RUN;
  s.homeRunFlag = 1;
  s.markKind = kMarkHomeRun;
  ApplyTrajectory(s, kHomeRuns[DrawVariant(g, kHomeRuns) - 1]);
  ScaleFlightPacing(g);
}

}  // namespace korvex
