// What a ball in play does with none or one out, by the occupied bases.
// Columns: rolls, ball, result, bases, outs, runs, credit, note, mark, other.
#include "resolve/outcome_row.h"
#include "resolve/own.h"

namespace korvex {
namespace {

using enum Credit;

// The first row whose list holds the roll is used. Apart from the bunt and the foul, each row
// accounts for the batter: occupied bases, outs and runs add up to 1, as for roll 22, which leaves
// nobody on and scores 1. Roll 82 is shown with trajectory 80 but keeps the writes of its own row,
// because RowOf changes playRoll only after the row is found. For roll 70, WriteRow settles the
// bunt from markKind and returns, so the cells after the ball are not read.
constexpr OutcomeRow kBases0Rows[] = {
    {"1, 92, 112", kFoulVariant, FOUL_BALL, kKeep, 0, 0, None, kKeep, 5, Other::FoulGoesOn},
    {"2, 13, 42, 45, 50, 75, 76, 79-81, 102, 104, 108, 114, 116, 120, 124, 129, 131, 133, 134", kRow, kKeep, 1, 0, 0, Hit, 1, 1},
    {"3, 55-57, 62, 64, 66, 67, 86-88, 107, 110, 121-123, 126, 128, 130, 132, 135-142, 144, 145, 148, 150", kRow, GROUND_OUT, 0, 1, 0, None, kKeep, 2},
    {"4", kRow, FLARE_TO_RIGHT, 1, 0, 0, Hit, 1, 1},
    {"5, 15, 17-21, 23, 25-27, 29, 34, 36, 39-41, 49, 52, 113, 118, 119, 146", kRow, FLY_OUT, 0, 1, 0, None, kKeep, 2},
    {"6-12, 14, 24, 28, 30-33, 38, 43, 44, 47, 48, 51, 54, 60, 61, 71-74, 94, 98, 99, 103, 105, 106, 147", kRow, kKeep, 0, 1, 0, None, kKeep, 2},
    {"16", kRow, kKeep, 3, 0, 0, Hit, 3, 1},
    {"22, 68, 125", kHomeRunVariant, kKeep, 0, 0, 1, Hit, 4, 7},
    {"35, 37, 69, 77, 78, 83, 93, 95, 97", kRow, kKeep, 2, 0, 0, Hit, 2, 1},
    {"46", kRow, SINKING_LINER_OUT, 0, 1, 0, None, kKeep, 2},
    {"53, 101, 109, 115, 117, 149", kRow, LINE_OUT, 0, 1, 0, None, kKeep, 2},
    {"58, 127", kRow, CHECKED_SWING_OUT, 0, 1, 0, None, kKeep, 2},
    {"59, 65", kRow, COMEBACKER_OUT, 0, 1, 0, None, kKeep, 2},
    {"63", kRow, TOPPED_BALL_OUT, 0, 1, 0, None, kKeep, 2},
    {"82", RowOf(80), SINGLE, 1, 0, 0, Hit, 1, 1},
    {"84, 89, 90", kErrorVariant, ERROR, 1, 0, 0, Error, 1, 3},
    {"85", RowOf(6), kKeep, 0, 1, 0, None, kKeep, 2},
    {"91", RowOf(33), kKeep, 0, 1, 0, None, kKeep, 2},
    {"96, 143, 151", kRow, SLOW_ROLLER_OUT, 0, 1, 0, None, kKeep, 2},
    {"100", RowOf(11), kKeep, 0, 1, 0, None, kKeep, 2},
    {"111", kRow, INFIELD_HIT, 1, 0, 0, Hit, 1, 1},
    // A bunt whatever the outs; a hit or an out by where it went.
    {"70", kBunt, kKeep, kKeep, 0, 0, None, kKeep, kKeep},
};

// The digits of a base state name the occupied bases: 12 is first and second. Batter and runner
// add up to 2 here: roll 16 leaves the batter on 3 and scores 1, and note 9 draws that as H1_12,
// M12_23, M23_3H. A force at second writes 1 again, since the batter replaces the runner. The
// double-play row adds no outs and keeps bases and mark, so what GroundBallDoublePlay left stands;
// an out added here would come on top. Roll 70 adds its out on both paths, the bunt and, with one
// out, trajectory 54.
constexpr OutcomeRow kBases1Rows[] = {
    {"1, 92, 112", kFoulVariant, FOUL_BALL, kKeep, 0, 0, None, kKeep, 5, Other::FoulGoesOn},
    {"2, 4, 13, 42, 75, 76, 81, 102, 104, 108, 114, 124, 129, 133, 134", kRow, kKeep, 12, 0, 0, Hit, 5, 1},
    {"5, 15, 23, 38, 94", kRow, FLY_OUT, 2, 1, 0, None, 56, 2},
    {"6-12, 14, 24, 27, 28, 30-33, 43, 44, 47, 48, 51, 54, 60, 72-74, 147", kRow, kKeep, 1, 1, 0, None, kKeep, 2},
    {"16", kRow, kKeep, 3, 0, 1, Hit, 9, 1},
    {"17-21, 25, 26, 29, 34, 36, 39-41, 49, 52, 98, 99, 101, 103, 105, 106, 109, 113, 117-119, 146", kRow, FLY_OUT, 1, 1, 0, None, kKeep, 2},
    {"22, 68, 125", kHomeRunVariant, kKeep, 0, 0, 2, Hit, 10, 7},
    {"35, 69, 77, 78, 83, 93, 97", kRow, kKeep, 2, 0, 1, Hit, 8, 1},
    {"37, 95", kRow, kKeep, 23, 0, 0, Hit, 7, 1},
    {"45", kRow, TEXAS_LEAGUER, 12, 0, 0, Hit, 5, 1},
    {"46", kRow, SHOESTRING_CATCH, 1, 1, 0, None, kKeep, 2},
    {"50, 79, 80, 116, 120, 131", kRow, kKeep, 13, 0, 0, Hit, 6, 1},
    {"53, 115, 149", kRow, LINE_OUT, 1, 1, 0, None, kKeep, 2},
    {"55, 56, 58, 59, 62, 63, 65-67, 87, 88, 96, 110, 121-123, 126-128, 130, 132, 135-137, 139-145, 148, 150", kRow, FORCE_OUT_SECOND, 1, 1, 0, None, kKeep, 2},
    {"64, 107, 111, 138", kRow, GROUND_OUT, 2, 1, 0, None, 56, 2},
    {"82", RowOf(80), SINGLE, 12, 0, 0, Hit, 5, 1},
    {"84, 89, 90", kErrorVariant, ERROR, 12, 0, 0, Error, 5, 3},
    {"85", RowOf(6), kKeep, 1, 1, 0, None, kKeep, 2},
    {"91", RowOf(33), POP_OUT, 1, 1, 0, None, kKeep, 2},
    {"100", RowOf(11), kKeep, 1, 1, 0, None, kKeep, 2},
    {"3, 57, 61, 71, 86", kDoublePlay, kByPath, kKeep, 0, 0, None, kKeep, kKeep},
    {"70", BuntOrSwingAway(54), kKeep, kKeep, 1, 0, None, kKeep, 2},
};

// The note only moves dots; the bases cell decides which table the next play uses. Roll 35 shows
// the two side by side: note 13 runs H1_23, then M12_3H, so the batter ends on second and the
// runner scores, which the row writes as bases 2 and 1 run. Roll 13 stops the batter at first with
// note 12, H1_23 then M3H. The double-play row names LINE_DOUBLE_PLAY outright, so dpPathKind has
// no say in its result, unlike kByPath with a runner on first.
constexpr OutcomeRow kBases2Rows[] = {
    {"1, 92, 112", kFoulVariant, FOUL_BALL, kKeep, 0, 0, None, kKeep, 5, Other::FoulGoesOn},
    {"2, 45, 75, 104, 108, 114, 133", kRow, kKeep, 13, 0, 0, Hit, 11, 1},
    {"3, 55, 56, 58, 59, 62-66, 96, 107, 123, 126, 127, 132, 139-141, 143, 148", kRow, GROUND_OUT, kKeep, 1, 0, None, kKeep, 2},
    {"4", kRow, FLARE_TO_RIGHT, 1, 0, 1, Hit, 12, 1},
    {"5, 40, 41, 98, 99, 113, 119, 146", kRow, FLY_OUT, 2, 1, 0, None, kKeep, 2},
    {"6-12, 14, 24, 27, 28, 30-33, 43, 44, 47, 51, 54, 60, 72, 73, 103, 105, 147", kRow, kKeep, 2, 1, 0, None, kKeep, 2},
    {"13, 42, 50, 76, 79-81, 102, 116, 120, 124, 129, 131, 134", kRow, kKeep, 1, 0, 1, Hit, 12, 1},
    // A deep fly, the runner tags up and takes third.
    {"15", kRow, FLY_OUT, 3, 1, 0, None, 57, 2},
    {"16", kRow, kKeep, 3, 0, 1, Hit, 14, 1},
    {"17-21, 23, 25, 26, 29, 34, 36, 38, 39, 48, 49, 52, 101, 109, 117, 118", kRow, FLY_OUT, 3, 1, 0, None, 57, 2},
    {"22, 68, 125", kHomeRunVariant, kKeep, 0, 0, 2, Hit, 15, 7},
    {"35, 37, 69, 77, 78, 83, 93, 95, 97", kRow, kKeep, 2, 0, 1, Hit, 13, 1},
    {"46", kRow, SINKING_LINER_OUT, 3, 1, 0, None, 57, 2},
    {"53, 149", kRow, LINE_OUT, 3, 1, 0, None, 57, 2},
    {"57, 61, 71, 74, 86", kDoublePlay, LINE_DOUBLE_PLAY, kKeep, 0, 0, None, kKeep, kKeep},
    // A grounder; the runner holds at second.
    {"67", kRow, GROUND_OUT, 2, 1, 0, None, kKeep, 2},
    {"82", RowOf(80), kKeep, 1, 0, 1, Hit, 12, 1},
    {"84, 89, 90", kErrorVariant, ERROR, 13, 0, 0, Error, 11, 3},
    {"85", RowOf(6), kKeep, 2, 1, 0, None, kKeep, 2},
    {"87, 88, 110, 121, 122, 128, 130, 135-138, 142, 150, 151", kRow, GROUND_OUT, 3, 1, 0, None, 57, 2},
    {"91", RowOf(33), POP_OUT, 2, 1, 0, None, kKeep, 2},
    {"94", kRow, kKeep, 3, 1, 0, None, 57, 2},
    {"100", RowOf(11), kKeep, 2, 1, 0, None, kKeep, 2},
    {"106, 115", kRow, LINE_OUT, 2, 1, 0, None, kKeep, 2},
    {"111", kRow, INFIELD_HIT, 13, 0, 0, Hit, 11, 1},
    {"144", kRow, GROUND_OUT, 2, 1, 0, None, 57, 2},
    {"145", kRow, GROUND_OUT, 2, 1, 0, None, kKeep, 2},
    {"70", BuntOrSwingAway(44), kKeep, kKeep, 1, 0, None, kKeep, 2},
};

// A RunnerOutAtHome row adds 0 outs because ShowRunnerOutAtHome later adds 2, for the batter and
// the runner: an outsCode of 0 stays 0 here and becomes 2 at the announcement. An out in the row
// would be counted a third time. A sacrifice fly writes 1 out and 1 run with bases 0, and note 16
// sends only the runner's dot home. Its run can stand beside the out because DispatchPlay uses
// this table with at most one out, so that out is at most the second.
constexpr OutcomeRow kBases3Rows[] = {
    {"1, 92, 112", kFoulVariant, FOUL_BALL, kKeep, 0, 0, None, kKeep, 5, Other::FoulGoesOn},
    {"2, 4, 13, 42, 45, 50, 75, 76, 79-81, 102, 104, 108, 114, 116, 120, 124, 129, 133, 134", kRow, kKeep, 1, 0, 1, Hit, 17, 1},
    {"3, 55, 58, 59, 62-67, 107, 126, 127, 132, 140, 141, 148", kRow, GROUND_OUT, 3, 1, 0, None, kKeep, 2},
    {"5, 14, 15, 17-21, 23, 25-27, 29, 30, 34, 36, 38-41, 46, 48, 49, 52, 53, 94, 101, 105, 106, 109, 113, 115, 117-119, 146, 149", kRow, SACRIFICE_FLY, 0, 1, 1, None, 16, 2},
    {"6-12, 24, 28, 31-33, 43, 44, 47, 51, 54, 60, 72, 73, 103", kRow, kKeep, 3, 1, 0, None, kKeep, 2},
    {"16", kRow, kKeep, 3, 0, 1, Hit, 19, 1},
    {"22, 68, 125", kHomeRunVariant, kKeep, 0, 0, 2, Hit, 20, 7},
    {"35, 37, 69, 77, 78, 83, 93, 95, 97", kRow, kKeep, 2, 0, 1, Hit, 18, 1},
    {"56, 87, 88, 96, 110, 121-123, 128, 130, 136-139, 142-145, 150, 151", kRow, GROUNDOUT_RUN_SCORES, 0, 1, 1, None, 16, 2},
    {"57, 61, 71, 74, 86", kDoublePlay, LINE_DOUBLE_PLAY, kKeep, 0, 0, None, kKeep, kKeep},
    // The runner from third tags up on the fly and is thrown out at the plate.
    {"82, 85", kRow, kKeep, 0, 0, 0, None, kKeep, kKeep, Other::RunnerOutAtHome},
    // Its trajectory row names no result: this one is announced as a fly out.
    {"91", kRow, FLY_OUT, 0, 0, 0, None, kKeep, kKeep, Other::RunnerOutAtHome},
    {"84, 89, 90", kErrorVariant, ERROR, 1, 0, 1, Error, 17, 3},
    {"98, 99, 147", kRow, FLY_OUT, 3, 1, 0, None, kKeep, 2},
    {"100", RowOf(11), kKeep, 3, 1, 0, None, kKeep, 2},
    {"111", kRow, INFIELD_HIT, 1, 0, 1, Hit, 17, 1},
    {"131", kRow, SINGLE, 1, 0, 1, Hit, 17, 1},
    // A grounder; the run scores as the batter is thrown out.
    {"135", kRow, GROUNDOUT_RUN_SCORES, 0, 1, 1, None, 16, 2},
    {"70", BuntOrSwingAway(11), kKeep, kKeep, 1, 0, None, kKeep, 2},
};

// Batter and two runners add up to 3 in bases, outs and runs: roll 16 leaves 3 occupied and scores
// 2. Where the out is made decides who is left. A force at third (roll 56) leaves 12; a force at
// second (roll 58) leaves 13, with note 28 moving just the runner from second; the ground out of
// roll 64 lets both runners move up to 23 with note 27. kByPathOrTriple looks at triplePlayFlag
// first and falls back to dpPathKind when that is not 1.
constexpr OutcomeRow kBases12Rows[] = {
    {"1", kFoulVariant, FOUL_BALL, 12, 0, 0, None, kKeep, 5, Other::FoulGoesOn},
    {"2, 75", kRow, kKeep, 123, 0, 0, Hit, 21, 1},
    {"4, 13, 42, 79, 81", kRow, kKeep, 12, 0, 1, Hit, 58, 1},
    // A shallow fly; the runners hold.
    {"5", kRow, FLY_OUT, 12, 1, 0, None, kKeep, 2},
    {"6-12, 14, 24, 27, 28, 30-33, 38, 43, 44, 47, 48, 51, 54, 60, 72-74", kRow, kKeep, 12, 1, 0, None, kKeep, 2},
    {"15, 20, 23, 52", kRow, FLY_OUT, 13, 1, 0, None, 28, 2},
    {"16", kRow, kKeep, 3, 0, 2, Hit, 25, 1},
    {"17-19, 21, 25, 26, 29, 34, 36, 39-41, 49", kRow, FLY_OUT, 12, 1, 0, None, kKeep, 2},
    {"22, 68", kHomeRunVariant, kKeep, 0, 0, 3, Hit, 26, 7},
    {"35, 69, 78", kRow, kKeep, 2, 0, 2, Hit, 24, 1},
    {"37, 77, 83", kRow, kKeep, 23, 0, 1, Hit, 23, 1},
    {"45", kRow, TEXAS_LEAGUER, 123, 0, 0, Hit, 21, 1},
    {"46", kRow, SINKING_LINER_OUT, 12, 1, 0, None, kKeep, 2},
    {"50, 76, 80", kRow, kKeep, 13, 0, 1, Hit, 22, 1},
    {"53", kRow, LINE_OUT, 13, 1, 0, None, 28, 2},
    {"56, 59, 62, 63, 65, 67", kRow, FORCE_OUT_THIRD, 12, 1, 0, None, kKeep, 2},
    {"58, 66, 87, 88", kRow, FORCE_OUT_SECOND, 13, 1, 0, None, 28, 2},
    {"64", kRow, GROUND_OUT, 23, 1, 0, None, 27, 2},
    {"82", RowOf(80), FLY_OUT, 12, 1, 0, None, kKeep, 2},
    {"84, 89, 90", kErrorVariant, ERROR, 123, 0, 0, Error, 21, 3},
    {"85", RowOf(6), kKeep, 12, 1, 0, None, kKeep, 2},
    {"91", RowOf(33), POP_OUT, 12, 1, 0, None, kKeep, 2},
    {"92", kFoulVariant, FOUL_BALL, kKeep, 0, 0, None, kKeep, 5, Other::FoulGoesOn},
    {"3, 55, 57, 61, 71, 86", kDoublePlay, kByPathOrTriple, kKeep, 0, 0, None, kKeep, kKeep},
    {"70", BuntOrSwingAway(31), kKeep, kKeep, 1, 0, None, kKeep, 2},
};

// For the runner thrown out at home, bases 1 holds only with no outs: roll 85 then leaves the
// runner on first and outsCode goes from 0 to 2. With one out WriteRow replaces the 1 with 0, as
// the two outs end the half. The two sacrifice-fly rows differ in the runner from first: he holds
// on roll 14 (bases 1, note 37) and takes second on roll 5 (bases 2, note 36). On roll 50 he goes
// on to third behind the single, giving 13 and 1 run by note 31.
constexpr OutcomeRow kBases13Rows[] = {
    {"1, 92", kFoulVariant, FOUL_BALL, kKeep, 0, 0, None, kKeep, 5, Other::FoulGoesOn},
    {"2, 4, 13, 42, 45, 75, 76, 79, 81", kRow, kKeep, 12, 0, 1, Hit, 30, 1},
    {"5, 15, 23, 38", kRow, SACRIFICE_FLY, 2, 1, 1, None, 36, 2},
    {"6-12, 24, 27, 28, 30-33, 43, 44, 47, 51, 54, 60, 72-74", kRow, kKeep, 13, 1, 0, None, kKeep, 2},
    {"14, 17-21, 25, 26, 29, 34, 36, 39-41, 46, 48, 49, 52, 53", kRow, SACRIFICE_FLY, 1, 1, 1, None, 37, 2},
    {"16", kRow, kKeep, 3, 0, 2, Hit, 34, 1},
    {"22, 68", kHomeRunVariant, kKeep, 0, 0, 3, Hit, 35, 7},
    {"35, 78", kRow, kKeep, 2, 0, 2, Hit, 33, 1},
    {"37, 69, 77, 83", kRow, kKeep, 23, 0, 1, Hit, 32, 1},
    {"50, 80", kRow, kKeep, 13, 0, 1, Hit, 31, 1},
    {"56, 57", kRow, RUN_SCORES_ON_FORCE, 1, 1, 1, None, 37, 2},
    {"58, 59, 62, 63, 65-67, 87, 88", kRow, FORCE_OUT_SECOND, 13, 1, 0, None, kKeep, 2},
    {"64", kRow, SUICIDE_SQUEEZE, 2, 1, 1, None, 36, 2},
    {"84, 89, 90", kErrorVariant, ERROR, 12, 0, 1, Error, 30, 3},
    {"3, 55, 61, 71, 86", kDoublePlay, kByPath, kKeep, 0, 0, None, kKeep, kKeep},
    {"70", BuntOrSwingAway(8), kKeep, kKeep, 1, 0, None, kKeep, 2},
    // The runner from third tags up on the fly and is thrown out at the plate.
    {"82, 85", kRow, kKeep, 1, 0, 0, None, kKeep, kKeep, Other::RunnerOutAtHome},
    {"91", kRow, kKeep, 1, 0, 0, None, kKeep, kKeep, Other::RunnerOutAtHome},
};

// The hits build on one opening move, H1_23_3H. Note 40 stops there, for 13 and 1 run; note 41
// adds M3H, so the second runner scores too, for 1 and 2 runs; note 42 adds M12_3H instead, which
// also takes the batter to second, for 2 and 2 runs. On a sacrifice fly the runner from second
// either holds (note 45, bases 2) or takes third (note 46, bases 3). Bases 2 in the
// RunnerOutAtHome rows is again emptied when there is already one out.
constexpr OutcomeRow kBases23Rows[] = {
    {"1, 92", kFoulVariant, FOUL_BALL, kKeep, 0, 0, None, kKeep, 5, Other::FoulGoesOn},
    {"2, 4, 13, 45, 75, 81", kRow, kKeep, 13, 0, 1, Hit, 40, 1},
    {"3, 57, 59", kRow, GROUND_OUT, kKeep, 1, 0, None, kKeep, 2},
    {"5, 15, 17-19, 21, 25, 26, 29, 30, 34, 36, 39-41, 46, 49, 52, 53", kRow, SACRIFICE_FLY, 2, 1, 1, None, 45, 2},
    {"6-12, 24, 27, 28, 31-33, 43, 44, 47, 48, 51, 54, 60, 72, 73", kRow, kKeep, 23, 1, 0, None, kKeep, 2},
    {"14, 20, 23, 38", kRow, SACRIFICE_FLY, 3, 1, 1, None, 46, 2},
    {"16", kRow, kKeep, 3, 0, 2, Hit, 43, 1},
    {"22, 68", kHomeRunVariant, kKeep, 0, 0, 3, Hit, 44, 7},
    {"35, 37, 69, 77, 78, 83", kRow, kKeep, 2, 0, 2, Hit, 42, 1},
    {"42, 50, 76, 79, 80", kRow, kKeep, 1, 0, 2, Hit, 41, 1},
    {"55, 61, 71, 74, 86", kDoublePlay, LINE_DOUBLE_PLAY, kKeep, 0, 0, None, kKeep, kKeep},
    {"56, 58", kRow, GROUND_OUT, 2, 1, 1, None, 45, 2},
    {"62-65, 67", kRow, GROUND_OUT, 23, 1, 0, None, kKeep, 2},
    {"66, 87, 88", kRow, GROUND_OUT, 3, 1, 1, None, 46, 2},
    {"84, 89, 90", kErrorVariant, ERROR, 13, 0, 1, Error, 40, 3},
    {"70", BuntOrSwingAway(60), kKeep, kKeep, 1, 0, None, kKeep, 2},
    // The runner from third tags up on the fly and is thrown out at the plate.
    {"82, 85", kRow, kKeep, 2, 0, 0, None, kKeep, kKeep, Other::RunnerOutAtHome},
    {"91", kRow, kKeep, 2, 0, 0, None, kKeep, kKeep, Other::RunnerOutAtHome},
};

// With the bases full the sum is 4: roll 22 leaves 0 on base and scores 4, and roll 16 leaves 3
// and scores 3. A force at home (roll 62) takes the runner from third, while the others and the
// batter fill the bases again, so it writes 123 with 1 out and no run. A force at third (roll 65)
// lets the run in and leaves 12. GrandSlam is written after the ball step, so homeRunFlag is still
// 0 from the table's start while HomeRunVariant runs.
constexpr OutcomeRow kBases123Rows[] = {
    {"1", kFoulVariant, FOUL_BALL, kKeep, 0, 0, None, kKeep, 5, Other::FoulGoesOn},
    {"2, 4, 13, 45, 75, 81", kRow, kKeep, 123, 0, 1, Hit, 47, 1},
    {"5, 14, 15, 17-19, 21, 25, 26, 29, 34, 36, 38-41, 46, 47, 49, 52, 53, 101", kRow, SACRIFICE_FLY, 12, 1, 1, None, 54, 2},
    {"6-12, 24, 27, 28, 30-33, 43, 44, 48, 51, 54, 60, 72, 73, 98, 99, 103", kRow, kKeep, 123, 1, 0, None, kKeep, 2},
    {"16", kRow, kKeep, 3, 0, 3, Hit, 52, 1},
    {"20", kRow, SACRIFICE_FLY, 13, 1, 1, None, 59, 2},
    {"22, 68", kHomeRunVariant, kKeep, 0, 0, 4, Hit, 53, 7, Other::GrandSlam},
    {"23, 92, 94", kRow, SACRIFICE_FLY, 23, 1, 1, None, 55, 2},
    {"35, 69, 78", kRow, kKeep, 2, 0, 3, Hit, 51, 1},
    {"37, 77, 83, 93, 97", kRow, kKeep, 23, 0, 2, Hit, 50, 1},
    {"42, 76, 79, 102", kRow, kKeep, 12, 0, 2, Hit, 48, 1},
    {"50, 80, 95", kRow, kKeep, 13, 0, 2, Hit, 49, 1},
    {"56", kRow, FORCE_OUT_SECOND, 13, 1, 1, None, 59, 2},
    {"57", kRow, FORCE_OUT_SECOND, 123, 1, 0, None, kKeep, 2},
    {"58, 59", kRow, FORCE_OUT_HOME, kKeep, 1, 0, None, kKeep, 2},
    {"62, 63, 67, 87, 88", kRow, FORCE_OUT_HOME, 123, 1, 0, None, kKeep, 2},
    {"64", kRow, SUICIDE_SQUEEZE, 23, 1, 1, None, 55, 2},
    {"65", kRow, FORCE_OUT_THIRD, 12, 1, 1, None, 62, 2},
    {"66", kRow, GROUND_OUT, 23, 1, 1, None, 55, 2},
    {"84, 89, 90", kErrorVariant, ERROR, 123, 0, 1, Error, 47, 3},
    {"96", kRow, SACRIFICE_FLY, 13, 1, 1, None, 61, 2},
    {"100", RowOf(11), kKeep, 123, 1, 0, None, kKeep, 2},
    {"3, 55, 61, 71, 74, 86", kDoublePlay, kByPath, kKeep, 0, 0, None, kKeep, kKeep},
    {"70", BuntOrSwingAway(33), kKeep, kKeep, 1, 0, None, kKeep, 2},
    // The runner from third tags up on the fly and is thrown out at the plate.
    {"82, 85", kRow, kKeep, 12, 0, 0, None, kKeep, kKeep, Other::RunnerOutAtHome},
    {"91", kRow, kKeep, 12, 0, 0, None, kKeep, kKeep, Other::RunnerOutAtHome},
};

}  // namespace

// The extern declarations in outcome_row.h give these constexpr tables external linkage; without
// that include they would be private to this file and the procedures could not link to them.
constexpr OutcomeTable kBases0Table{151, false, kBases0Rows};
// The range ends at 150 because no row here lists 151. A roll without a row makes RunOutcomeTable
// return early, with nothing written and the batter still up.
constexpr OutcomeTable kBases1Table{150, false, kBases1Rows};
// Roll 151 is a ground out here that moves the runner to third.
constexpr OutcomeTable kBases2Table{151, false, kBases2Rows};
// Roll 151 scores the runner here, on the batter's out.
constexpr OutcomeTable kBases3Table{151, false, kBases3Rows};
// Full-range hits such as 93 or 102 cannot be drawn here: the rows stop at 92.
constexpr OutcomeTable kBases12Table{92, false, kBases12Rows};
// Raising the range past 92 needs new rolls in the rows first.
constexpr OutcomeTable kBases13Table{92, false, kBases13Rows};
// The false leaves homeRunFlag as the previous play left it when the table starts.
constexpr OutcomeTable kBases23Table{92, false, kBases23Rows};
// The true clears homeRunFlag before the draw, so an earlier grand slam does not carry over into
// this play.
constexpr OutcomeTable kBases123Table{103, true, kBases123Rows};

}  // namespace korvex
