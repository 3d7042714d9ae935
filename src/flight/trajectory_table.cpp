// The trajectory table: every play number's path over the field, its wait
// and, for many, its default result, mark and runner note.
#include "flight/own.h"
#include "flight/trajectory_rows.h"
#include "shell/game.h"
#include "shell/result_codes.h"

namespace korvex {
namespace {

// roll, angle, velocity, drift, stop x, stop row, mode, wait, result, mark, runner note, min x
constexpr FreeFlightRow kFreeFlights[] = {
    {1, "17", "350", 10, 500, kNo, kNo, kNo, FOUL_BALL},
    {2, "50", "175", -20, 150, kNo, kNo, 10000, SINGLE},
    {4, "15", "250", kNo, 300, kNo, kNo, 8000, BLOOP_SINGLE},
    {5, "60", "179", -60, 147, kNo, kNo, 12000},
    {6, "60", "150", -39, 135, kNo, kNo, 10000, POP_OUT},
    {7, "70", "150", -18, 140, 182, kNo, 10000, POP_OUT},
    {8, "70", "135", -30, 86, 145, kNo, 19000, POP_OUT},
    {9, "45", "190", -14, 400, 100, kNo, 8000, FLY_OUT},
    {10, "35", "210", -14, 400, 100, kNo, 8000, FLY_OUT},
    {11, "60", "170", -14, 275, 100, kNo, 11000, POP_OUT},
    {12, "30", "225", 3, 400, 100, kNo, 15000, FLY_OUT},
    {14, "30", "250", 3, 400, 90, kNo, 14000, FLY_OUT},
    {15, "57", "200", 45, 536, 70, kNo, 19000},
    {16, "60", "210", 45, 540, 45, kNo, 20000, TRIPLE},
    {17, "60", "188", 45, 500, 75, kNo, 17500},
    {18, "60", "180", 45, 305, 45, kNo, 18500},
    {19, "70", "175", 45, 346, 75, kNo, 13500},
    {20, "55", "200", 19, 500, 75, kNo, 14250},
    {21, "35", "238", 19, 425, 65, kNo, 15500},
    {23, "45", "235", -20, 549, 90, kNo, 14000},
    {24, "70", "125", 40, 170, 125, kNo, 19000, POP_OUT},
    {25, "50", "200", 11, 335, 50, kNo, 17000},
    {26, "50", "195", 11, 456, 115, kNo, 13000},
    {27, "30", "210", 3, 425, 145, kNo, 16000, FLY_OUT},
    {28, "35", "175", -22, 300, 162, kNo, 14000, SOFT_LINER_OUT},
    {29, "45", "200", -22, 450, 170, kNo, 12000},
    {30, "35", "225", -22, 400, 110, kNo, 12000, FLY_OUT},
    {31, "85", "135", 18, 65, 145, 2, 14200, POP_FOUL_OUT, kNo, kNo, 2},
    {32, "50", "190", -14, 420, 168, kNo, 17000, FLY_OUT},
    {33, "70", "150", 40, 279, 130, kNo, 19000, POP_OUT},
    {34, "70", "175", 40, 348, 85, kNo, 18000},
    {36, "70", "175", 40, 326, 70, kNo, 12000},
    {37, "85", "160", 40, 125, 50, kNo, 13500, DROPS_IN_DOUBLE},
    {38, "70", "175", 40, 308, 60, kNo, 18000, FLY_OUT},
    {39, "70", "175", 40, 288, 50, kNo, 12000},
    {40, "60", "200", -40, 245, 62, kNo, 19000},
    {41, "55", "200", -40, 270, 62, kNo, 20000},
    {42, "60", "165", -40, 155, 50, kNo, 13000, SINGLE},
    {43, "40", "200", -40, 225, 50, kNo, 14000, FLY_OUT},
    {44, "65", "175", -40, 176, 110, kNo, 16000, POP_OUT},
    {45, "65", "160", -40, 116, 90, kNo, 12500, BLOOP_SINGLE},
    {46, "25", "215", 35, 450, 165, kNo, 11500},
    {47, "35", "190", 30, 400, 158, kNo, 14000, FLY_OUT},
    {48, "30", "200", 35, 463, 165, kNo, 12000, FLY_OUT},
    {49, "50", "180", 25, 468, 155, kNo, 15000},
    {50, "22", "225", 35, 430, 170, kNo, 11000, SINGLE},
    {51, "35", "150", -20, 205, 159, kNo, 12000, SOFT_LINER_OUT},
    {52, "30", "300", 3, 400, 50, kNo, 14000},
    {53, "30", "300", 3, 400, 50, kNo, 15000},
    {54, "80", "140", 40, 183, 134, kNo, 13000, POP_OUT},
    {60, "81", "155", 33, 194, 195, 1, 20000, POP_FOUL_OUT},
    {62, "15", "250", 0, 80, kNo, kNo, 13000},
    {63, "55", "155", 10, 24, 170, kNo, 20000},
    {64, "43", "185", 10, 48, 150, kNo, 20000, GROUND_OUT},
    {65, "35", "185", 40, 75, 150, kNo, 12000},
    {66, "13", "280", kNo, 150, kNo, kNo, 20000},
    {67, "50", "195", kNo, 61, 144, 6, 8000},
    {69, "10", "410", 30, 530, 172, kNo, 16000, DOUBLE},
    {75, "10", "600", 60, 375, kNo, 2, 14000, SINGLE},
    {76, "13", "550", 30, 435, kNo, 2, 17000, SINGLE},
    {77, "13", "560", kNo, 560, kNo, 2, 20000, GAPPER_DOUBLE},
    {78, "25", "560", kNo, 350, kNo, 2, 20000, DOUBLE},
    {84, "45", "185", 10, 30, 150, kNo, 12000, ERROR},
    {85, "45", "200", -40, 175, 50, kNo, 18000, FLY_OUT, 2, 16},
    {87, "14", "750", 75, 200, kNo, 2, 18000},
    {88, "13", "650", 50, 180, kNo, 2, 14000},
    {89, "7", "700", 50, 180, kNo, 2, 19000, ERROR},
    {91, "35", "238", 19, 425, 65, kNo, 15000, kNo, 2, 16},
    {92, "50", "195", 11, 300, 115, kNo, kNo, FLY_OUT, 2, 16},
    {94, "60", "200", 45, 550, 50, 0, 18000, FLY_OUT},
    {146, "70", "170", 40, 360, 130, kNo, 16000},
    {147, "75", "150", -39, 61, 100, kNo, 14000, POP_FOUL_OUT},
    {148, "30", "210", 3, 150, 145, kNo, 10000},
    {149, "13", "460", kNo, 460, kNo, 2, 20000},
    {150, "20", "225", 35, 205, 157, kNo, 12000},
    {155, "25", "215", 35, 450, 165, kNo, 11500, BLOOP_DOUBLE},
    {156, "50", "190", -20, 160, kNo, kNo, 10000, SINGLE},
};

// roll, x step, mid dx, mid dy, row step, end row, wait, result
constexpr HopRow kHops[] = {
    {3, 11, 6, 3, 3.6f, 140, 400},
    {35, 4, 2, 4, 4, 50, 350, DOUBLE},
    {57, 16, 6, 2.5f, 2.5f, 155, 250},
    {58, 20, 6, 2, 6, 180, 250},
    {59, 14, 4, 3, 4, 163, 250},
    {86, 6.5f, 6, 2, 4, 142, 200},
};

// roll, bounces, x step, row step, wait, result
constexpr BounceRow kBounces[] = {
    {13, 20, 12, 5, 450, BAD_HOP_SINGLE},
};

// roll, end x, rise, wait, result
constexpr RollerRow kRollers[] = {
    {55, 85, 0.6f, 100},
    {56, 163, 0.32f, 100},
};

// roll, end x, rise, wait, result
constexpr CreeperRow kCreepers[] = {
    {61, 156, 0.6f, 150, LINE_OUT},
    {71, 163, 0.35f, 35, LINE_OUT},
    {72, 153, 0.16f, 25, LINE_OUT},
    {73, 181, 0.1f, 30, LINE_OUT},
    {74, 70, 0.36f, 35, LINE_OUT},
    {79, 260, 0.19f, 35, SINGLE},
    {80, 395, 0.1f, 20, SINGLE},
    {81, 145, 0.4f, 25, SINGLE},
    {90, 163, kNo, 75, ERROR},
    {102, 355, 0.12f, 25, SINGLE},
    {131, 145, 0.4f, 80, SINGLE},
};

// roll, mode, wait, result
constexpr FixedPathRow kFixedPaths[] = {
    {83, 8, 750, DOUBLE},
};

// roll, centre x, centre y, radius x, radius y, start, end, start 2, end 2, wait, result
constexpr ArcRow kArcs[] = {
    {93, 10, 95, 154, 95, 5, kTwoPi, 0, 0.628318f, 1000, DOUBLE},
    {95, 10, 110, 130, 80, 5, kTwoPi, 0, 0.471238f, 1000, BLOOP_DOUBLE},
    {96, 10, 140, 140, 50, 5, kTwoPi, 0, 0.078539f, 1000},
    {97, -15, 95, 165, 95, 5, kTwoPi, 0, 0.471238f, 1000, DOUBLE},
    {98, -15, 95, 185, 97, 5, kTwoPi, 0, 0.157079f, 1000, FLY_OUT},
    {99, -15, 95, 235, 97, 5, kTwoPi, 0, 0.078539f, 800, SOFT_LINER_OUT},
    {100, -15, 95, 235, 97, 5, kTwoPi, 0, 0.942477f, kNo, FOUL_BALL},
    {154, -15, 95, 185, 97, 5, kTwoPi, 0, 0.157079f, 1000, SINGLE},
};

// roll, centre x, centre y, radius x, radius y, start, end, wait, result
constexpr HalfArcRow kHalfArcs[] = {
    {101, 300, 190, 290, 70, 3, 0.785397f, 1000},
    {103, 40, 190, 30, 90, 3, 0.235619f, 1000, POP_OUT},
};

// roll, rise, end x, x step, rise gain, mark, wait, result
constexpr LinerRow kLiners[] = {
    {104, 0.025f, 245, 2.75f, 0.025f, 1, 500, SINGLE},
    {105, 0.025f, 275, 2.75f, 0.025f, 2, 150, LINE_OUT},
    {106, 0.05f, 205, 2, 0.025f, 2, 150, LINE_OUT},
    {107, 0.015f, 75, 1, 0.02f, 2, 500},
    {108, 0.025f, 350, 4, 0.015f, 1, 500, SINGLE},
    {109, 0.025f, 480, 4, 0.015f, 2, 300},
    {110, 0.025f, 200, 3, 0.015f, 2, 500},
    {111, 0.015f, 155, 2.25f, 0.026f, 1, 400, INFIELD_HIT},
    {142, 0.025f, 205, 3, 0.015f, 2, 500},
    {143, 0.015f, 138, 2.25f, 0.025f, 2, 400},
    {151, 0.015f, 155, 2.25f, 0.026f, 2, 400, GROUND_OUT},
    {153, 0.025f, 530, 4, 0.015f, 2, 300, TRIPLE},
};

// roll, rise, end x, x step, rise loss, mark, wait, result, runner note
constexpr DriveRow kDrives[] = {
    {82, 1, 385, 4, 0, 2, 200, FLY_OUT, 16},
    {112, 1, 550, 5, 0.02f, 5, 400, FOUL_BALL},
    {113, 1, 265, 2.25f, 0, 2, 400},
    {114, 1, 200, 2.25f, 0, 1, 250, SINGLE},
    {115, 1, 385, 4, 0, 2, 200},
    {116, 1, 370, 4, 0.02f, 1, 500, DYING_QUAIL_SINGLE},
    {117, 1.5f, 450, 4, 0.02f, 2, 350, FLY_OUT},
    {118, 2, 550, 3, 0.02f, 2, 350},
    {119, 2.5f, 218, 2.75f, 0.02f, 2, 500},
};

// roll, x step, up, rounds, down, mark, wait, result
constexpr SkipRow kSkips[] = {
    {120, 8, 3, 25, 1, 1, 165, SINGLE},
    {121, 8, 3, 11, 1, 2, 150},
    {122, 7, 4, 12, 1, 2, 150},
    {123, 6, 5, 14, 1, 2, 300},
    {124, 8, 5, 18, 1, 1, 200, SEEING_EYE_SINGLE},
    {125, 5, 5, 10, 1, 2, 150},
    {126, 11.5f, 5, 5, 1, 2, 150},
    {127, 11, 5, 3, 1, 2, 150},
    {144, 7, 4, 12, 1, 2, 200},
    {145, 6, 5, 14, 1, 2, 150},
};

// roll, x, low row, high row, end x, mark, wait, result
constexpr HopperRow kHoppers[] = {
    {128, 10, 189, 185, 218, 2, 500},
    {130, 10, 189, 185, 130, 2, 400},
};

// roll, x, row, end row, out dx, out rise, back dx, back rise, mark, wait, result
constexpr ZigzagRow kZigzags[] = {
    {129, 10, 190, 80, 7, 2, 2, 3, 1, 400, SINGLE},
    {132, 10, 190, 135, 14, 2, 3, 3, 2, 400},
    {133, 10, 190, 85, 12, 2, 3, 3, 1, 250, SINGLE},
    {134, 10, 190, 95, 20, 2, 3, 3, 1, 300, SINGLE},
    {135, 10, 190, 145, 20, 2, 3, 3, 2, 400},
    {136, 10, 190, 165, 38, 2, 3, 3, 2, 400},
    {137, 10, 190, 162, 38, 2, 3, 3, 2, 400},
    {138, 10, 190, 158, 38, 2, 3, 3, 2, 400},
    {139, 10, 190, 145, 20, 2, 3, 3, 2, 400},
    {140, 11, 195, 145, 7, 2, 3, 3, 2, 400},
    {141, 10, 190, 135, 14, 2, 3, 3, 2, 400},
};

// Calls visit(row) for every row of every part of the table.
template <typename Visit>
void ForEachRow(Visit&& visit) {
  // The arrays have different element types, so one loop cannot cover them all; wrapping each row
  // in a Trajectory gives the visitor a single type to handle. The play number is passed beside it
  // because reading it back out of the variant would need another visit. A new array must get its
  // own line here, or neither the lookup nor the row count will see its rows. The order of these
  // lines also decides which row the lookup meets first.
  for (const auto& r : kFreeFlights) visit(Trajectory{r}, r.roll);
  for (const auto& r : kHops) visit(Trajectory{r}, r.roll);
  for (const auto& r : kBounces) visit(Trajectory{r}, r.roll);
  for (const auto& r : kRollers) visit(Trajectory{r}, r.roll);
  for (const auto& r : kCreepers) visit(Trajectory{r}, r.roll);
  for (const auto& r : kFixedPaths) visit(Trajectory{r}, r.roll);
  for (const auto& r : kArcs) visit(Trajectory{r}, r.roll);
  for (const auto& r : kHalfArcs) visit(Trajectory{r}, r.roll);
  for (const auto& r : kLiners) visit(Trajectory{r}, r.roll);
  for (const auto& r : kDrives) visit(Trajectory{r}, r.roll);
  for (const auto& r : kSkips) visit(Trajectory{r}, r.roll);
  for (const auto& r : kHoppers) visit(Trajectory{r}, r.roll);
  // The walk has no way to stop early: the visitor's return value is ignored, so every call passes
  // over the whole table, and a visitor that wants a single row has to remember that it already
  // has one.
  for (const auto& r : kZigzags) visit(Trajectory{r}, r.roll);
}

}  // namespace

// Searches by play number and returns a copy of the row, so the caller never holds a reference
// into the table. The angle and velocity texts in a copied free flight are views of string
// literals, which last as long as the program, so the copy stays valid. The numbers have gaps:
// play 22, for example, has no row in any array, and the result is then empty. Callers have to
// test for that before using it.
std::optional<Trajectory> TrajectoryForRoll(float roll) {
  std::optional<Trajectory> found;
  ForEachRow([&](const Trajectory& row, int rowRoll) {
    // The first match is kept and later ones are passed over, so a repeated number would yield the
    // row from the earlier array. The row's number is turned into a float for the comparison,
    // which is exact for numbers this small. A roll with a fraction, such as 13.5, therefore
    // matches nothing instead of being cut down to 13, and a NaN matches nothing either.
    if (!found && static_cast<float>(rowRoll) == roll) found = row;
  });
  return found;
}

// Counts through the same walk as the lookup, so both see the same rows. The result is 0 for a
// number without a row, such as 22, and 1 for one that has a row, such as 104; anything above 1
// would mean a duplicate that the lookup hides by taking the first.
int TrajectoryRowCount(int roll) {
  int count = 0;
  ForEachRow([&](const Trajectory&, int rowRoll) { count += rowRoll == roll ? 1 : 0; });
  return count;
}

// Prepares the state for the play number in playRoll: starting points and zeroed pacing first,
// then the row, then the scaling. For play 104 the row is a liner, so the state ends up with the
// liner mode, a rise of 0.025, an end column of 245, a step of 2.75, mark 1 and the result SINGLE,
// with the ball at (10, 190) and a wait of 500 before scaling.
void SelectTrajectory(Game& g) {
  GameState& s = g.s;
  // Liners, drives and skippers all leave from home plate.
  s.linerX = 10;
  // These path routines move the ball by changing these very fields, and their rows hold no
  // starting point. Without the reset, the next liner would set off from where the last one
  // stopped. Hoppers and zigzags need no line here because their rows write a start of their own.
  s.linerY = 190;
  s.driveX = 10;
  s.driveY = 190;
  s.skipX = 10;
  s.skipY = 190;
  // Some rows name no wait, among them plays 1, 92 and 100. Clearing the count first gives them a
  // wait of 0; otherwise they would take over the count left by the play before.
  s.delayCount = 0;
  s.speedPause = 0;
  // A play number without a row is not an error: the mode and path fields then keep their earlier
  // values, and only the starts and the pacing have been reset. Fields that a found row leaves
  // empty are kept in the same way, so play 5, which lists no result, leaves playResult as it was.
  if (const auto row = TrajectoryForRoll(s.playRoll)) ApplyTrajectory(s, *row);
  // Has to come after the row is applied, because the table holds waits before the game speed is
  // taken into account. Called any earlier, it would work on the zero set above, and the row would
  // then overwrite the count with its unscaled wait. It runs whether or not a row was found.
  ScaleFlightPacing(g);
}

}  // namespace korvex
