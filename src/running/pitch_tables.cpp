// The three pitch tables: what the coming pitch will be, rolled from rows.
// Tables A and B throw curved pitches (an angle, a velocity and a drift),
// table C straight ones (steps and a delivery). With runners on, some rows
// throw to a base instead, and one row of table B is a wild pitch.
#include <array>
#include <cmath>
#include <optional>
#include <string_view>

#include "platform/text_number.h"
#include "running/own.h"
#include "shell/game.h"
#include "shell/speeds.h"

namespace korvex {
namespace {

struct CurvedRow {
  std::string_view angle, velocity;
  std::optional<float> drift;  // none: the drift stays as the pitch start left it
};

constexpr std::array<CurvedRow, 21> kTableA{{
    {"16", "325", -23}, {"15", "295", -23}, {"16", "315", -23}, {"17", "325", -23},
    {"15", "315", -23}, {"16", "375", 8},   {"14", "380", 8},   {"15", "385", -23},
    {"17", "322", -23}, {"16", "350", -10}, {"15", "377", {}},  {"14", "345", -23},
    {"18", "290", 8},   {"15", "353", -17}, {"16", "275", -19}, {"17", "315", -19},
    {"14", "377", {}},  {"17", "251", -23}, {"18", "275", -23}, {"13", "380", -23},
    {"16", "310", {}},
}};

constexpr std::array<CurvedRow, 21> kTableB{{
    {"7", "140", 43},   {"4", "135", 43},   {"10", "300", 43},  {"11", "300", 43},
    {"12", "245", 43},  {"12", "225", 43},  {"12", "300", -48}, {"11", "345", -40},
    {"13", "350", -48}, {"13", "425", {}},  {"11", "380", -30}, {"9", "225", -48},
    {"8", "225", -48},  {"5", "165", 2},    {"5", "160", 2},    {"4", "148", 2},
    {"4", "140", 2},    {"9", "225", {}},   {"9", "225", 2},    {"8", "225", 2},
    {"7", "175", 2},
}};

constexpr CurvedRow kWildPitch{"9", "140", 43};

struct StraightRow {
  int delivery;           // 1 and 3 move by straightStep, 2 by straight2Step
  float stepX, stepY;
  float changeOfPaceX;    // delivery 3 only; 0 where the row sets none
};

constexpr std::array<StraightRow, 14> kTableC{{
    {1, 4, 1, 0},       {2, 3.5f, 1, 0},    {2, 4.5f, 1, 0},    {3, 4, 1, 45},
    {3, 4, 1, 75},      {3, 4, 1, 85},      {2, 5, 1.2f, 0},    {1, 5, 0.9f, 0},
    {1, 5.5f, 1.5f, 0}, {1, 5.6f, 1.1f, 0}, {1, 6, 1.4f, 0},    {1, 6, 1.6f, 0},
    {1, 5.4f, 1.1f, 0}, {1, 5.5f, 1.6f, 0},
}};

// The waits per step of a pitch for pitching speeds 1 to 20. Speed 13 is
// slower than 14 in the curved table; that is how the game has always been.
constexpr std::array<float, 20> kCurvedPitchDelay{
    3,   75,  125, 180, 250, 310,  375,  425,  500,  600,
    660, 725, 880, 850, 925, 1000, 1050, 1100, 1150, 1200};
constexpr std::array<float, 20> kStraightPitchDelay{
    2,   50,  100, 150, 200, 250, 300, 350, 400, 500,
    550, 600, 650, 700, 750, 800, 850, 900, 950, 1000};
constexpr std::array<float, 20> kChangeOfPaceDelay{
    10,  90,  170,  255,  340,  420,  510,  600,  680,  850,
    925, 1020, 1100, 1190, 1275, 1360, 1440, 1520, 1600, 1700};

constexpr int kTableAPickoffRow = 22;
constexpr int kTableBPickoffRow = 22;
constexpr int kTableBWildPitchRoll = 45;
constexpr int kTableCPickoffRow = 15;

void RollPitchRow(Game& g) {
  g.s.pitchRoll = static_cast<float>(g.m.Decide(static_cast<int>(g.s.pitchRollRange)));
}

bool RunnersOn(const Game& g) { return g.s.baseState > 0; }

void ApplyCurvedRow(Game& g, const CurvedRow& row) {
  g.s.pitchAngleText = std::string(row.angle);
  g.s.pitchVelocityText = std::string(row.velocity);
  if (row.drift) g.s.pitchDrift = *row.drift;
}

void SetCurvedPitchDelay(Game& g) {
  if (auto i = PitchingSpeedIndex(g.s)) g.s.pitchDelay = kCurvedPitchDelay[*i];
}

}  // namespace

void PitchTableA(Game& g) {
  g.s.pitchRollRange = RunnersOn(g) ? 22 : 21;
  RollPitchRow(g);
  const int row = static_cast<int>(g.s.pitchRoll);
  if (row == kTableAPickoffRow) {
    PickoffThrow(g);
  } else {
    ApplyCurvedRow(g, kTableA[row - 1]);
  }
  SetCurvedPitchDelay(g);
}

void PitchTableB(Game& g) {
  g.s.pitchRollRange = RunnersOn(g) ? 45 : 21;
  RollPitchRow(g);
  int row = static_cast<int>(g.s.pitchRoll);
  if (row == kTableBWildPitchRoll && g.s.balls <= 2) {
    ApplyCurvedRow(g, kWildPitch);
    g.s.wildPitchFlag = 1;
  } else {
    // With runners on the rows come twice over in the wider roll; with three
    // balls the wild-pitch number throws row 1 instead.
    if (row == kTableBWildPitchRoll) {
      row = 1;
    } else if (row > kTableBPickoffRow) {
      row -= kTableBPickoffRow;
    }
    if (row == kTableBPickoffRow) {
      PickoffThrow(g);
    } else {
      ApplyCurvedRow(g, kTableB[row - 1]);
    }
  }
  SetCurvedPitchDelay(g);
}

void PitchTableC(Game& g) {
  g.s.straightX = 104;
  g.s.straightY = 168;
  g.s.straight2X = 104;
  g.s.straight2Y = 168;
  g.s.pitchRollRange = RunnersOn(g) ? 15 : 14;
  RollPitchRow(g);
  const int row = static_cast<int>(g.s.pitchRoll);
  if (row == kTableCPickoffRow) {
    PickoffThrow(g);
  } else {
    const StraightRow& r = kTableC[row - 1];
    g.s.deliveryStyle = static_cast<float>(r.delivery);
    if (r.delivery == 2) {
      g.s.straight2StepX = r.stepX;
      g.s.straight2StepY = r.stepY;
    } else {
      g.s.straightStepX = r.stepX;
      g.s.straightStepY = r.stepY;
    }
    if (r.changeOfPaceX > 0) g.s.changeOfPaceX = r.changeOfPaceX;
  }
  if (auto i = PitchingSpeedIndex(g.s)) {
    g.s.pitchDelay = kStraightPitchDelay[*i];
    g.s.changeOfPaceDelay = kChangeOfPaceDelay[*i];
  }
}

}  // namespace korvex
