// What a ball in play does with two outs, by the occupied bases. Every out
// ends the half-inning, so the out rows empty the bases; the runners go on
// contact.
// Columns: rolls, ball, result, bases, outs, runs, credit, note, mark, other.
#include "resolve/outcome_row.h"
#include "resolve/own.h"

namespace korvex {
namespace {

using enum Credit;

// In these eight tables each roll from 1 to the table's highest stands in exactly one row, so a
// roll moved to another row has to leave its old one. Every hit or error row balances: the runners
// before the play plus the batter equal the runners left plus the runs. Here that sum is one: roll
// 16 leaves the batter on 3 with no run, roll 22 leaves nobody with one run. Bases are written as
// digits, 0 for empty and 13 for first and third.
constexpr OutcomeRow kBases0Rows[] = {
    {"1, 92", kFoulVariant, FOUL_BALL, kKeep, 0, 0, None, kKeep, 5, Other::FoulGoesOn},
    {"2, 13, 42, 45, 50, 75, 76, 79-81, 102", kRow, kKeep, 1, 0, 0, Hit, 1, 1},
    {"3, 55-58, 62-67, 86-88, 96", kRow, GROUND_OUT, 0, 1, 0, None, kKeep, 2},
    {"4", kRow, FLARE_TO_RIGHT, 1, 0, 0, Hit, 1, 1},
    {"5, 9, 10, 12, 14, 15, 17-21, 23, 25-27, 29, 30, 32, 34, 36, 38-41, 46-49, 52, 94, 98, 99", kRow, FLY_OUT, 0, 1, 0, None, kKeep, 2},
    {"6-8, 11, 24, 28, 31, 33, 44, 54, 60, 103", kRow, kKeep, 0, 1, 0, None, kKeep, 2},
    {"16", kRow, kKeep, 3, 0, 0, Hit, 3, 1},
    {"22, 68", kHomeRunVariant, kKeep, 0, 0, 1, Hit, 4, 7},
    {"35, 37, 69, 77, 78, 83, 93, 95, 97", kRow, kKeep, 2, 0, 0, Hit, 2, 1},
    {"43, 51", kRow, SOFT_LINER_OUT, 0, 1, 0, None, kKeep, 2},
    {"53, 61, 72-74, 101", kRow, LINE_OUT, 0, 1, 0, None, kKeep, 2},
    {"59", kRow, COMEBACKER_OUT, 0, 1, 0, None, kKeep, 2},
    {"70, 71", RowOf(72), LINE_OUT, 0, 1, 0, None, kKeep, 2},
    {"82", RowOf(80), LINE_OUT, 0, 1, 0, None, kKeep, 2},
    {"84, 89, 90", kErrorVariant, ERROR, 1, 0, 0, Error, 1, 3},
    {"85", RowOf(6), kKeep, 0, 1, 0, None, kKeep, 2},
    {"91", RowOf(33), POP_OUT, 0, 1, 0, None, kKeep, 2},
    {"100", RowOf(11), kKeep, 0, 1, 0, None, kKeep, 2},
};

// The sum is two here: roll 95 leaves 23 with no run, roll 35 leaves 2 with one. With first
// occupied, some grounders that retire the batter when the bases are empty become force-outs at
// second, such as rolls 55 and 56. The error row holds two endings: its own columns, 12 with note
// 5, and the DeepError triple of bases, runs and note. That triple, {13, 0, 6}, equals the ending
// of roll 4, so the two belong in step.
constexpr OutcomeRow kBases1Rows[] = {
    {"1, 92", kFoulVariant, FOUL_BALL, kKeep, 0, 0, None, kKeep, 5, Other::FoulGoesOn},
    {"2", kRow, SINGLE, 12, 0, 0, Hit, 5, 1},
    // A hopper; the infield takes the force at second.
    {"3", kRow, FORCE_OUT_SECOND, 0, 1, 0, None, kKeep, 2},
    {"4, 13, 42, 45, 50, 75, 76, 79, 80, 102", kRow, kKeep, 13, 0, 0, Hit, 6, 1},
    {"5, 9, 10, 12, 14, 15, 17-21, 23, 25-27, 29, 30, 32, 34, 36, 38-41, 47-49, 52, 94, 98, 99", kRow, FLY_OUT, 0, 1, 0, None, kKeep, 2},
    {"6-8, 11, 24, 28, 31, 33, 44, 54, 60, 103", kRow, kKeep, 0, 1, 0, None, kKeep, 2},
    {"16", kRow, kKeep, 3, 0, 1, Hit, 9, 1},
    {"22, 68", kHomeRunVariant, kKeep, 0, 0, 2, Hit, 10, 7},
    {"35, 37, 69, 77, 78, 83, 93, 97", kRow, kKeep, 2, 0, 1, Hit, 8, 1},
    {"43, 51", kRow, SOFT_LINER_OUT, 0, 1, 0, None, kKeep, 2},
    {"46", kRow, SINKING_LINER_OUT, 0, 1, 0, None, kKeep, 2},
    {"53, 61, 71-74, 101", kRow, LINE_OUT, 0, 1, 0, None, kKeep, 2},
    {"55, 56, 62, 67, 87, 96", kRow, FORCE_OUT_SECOND, 0, 1, 0, None, kKeep, 2},
    {"57-59, 63-66, 86, 88", kRow, GROUND_OUT, 0, 1, 0, None, kKeep, 2},
    {"70", RowOf(71), kKeep, 0, 1, 0, None, kKeep, 2},
    {"81", kRow, kKeep, 12, 0, 0, Hit, 5, 1},
    {"82", RowOf(80), LINE_OUT, 0, 1, 0, None, kKeep, 2},
    {"85", RowOf(6), kKeep, 0, 1, 0, None, kKeep, 2},
    {"91", RowOf(33), POP_OUT, 0, 1, 0, None, kKeep, 2},
    {"95", kRow, kKeep, 23, 0, 0, Hit, 7, 1},
    {"100", RowOf(11), kKeep, 0, 1, 0, None, kKeep, 2},
    {"84, 89, 90", kErrorVariant, ERROR, 12, 0, 0, Error, 5, 3, Other::DeepError, {13, 0, 6}},
};

// A runner on second alone is never forced, so the grounders are all GROUND_OUT. Every hit row
// brings in a run. Only the error's plain ending holds the runner, at third: 13, no run, note 11.
// The deep ending, {1, 1, 12}, scores him as roll 2 does. Roll 53 is a fly ball here and with 23
// or 123, but a line drive in the other five tables, so a result cannot be copied between tables
// by roll alone.
constexpr OutcomeRow kBases2Rows[] = {
    {"1, 92", kFoulVariant, FOUL_BALL, kKeep, 0, 0, None, kKeep, 5, Other::FoulGoesOn},
    {"2, 4, 13, 42, 45, 50, 75, 76, 79-81", kRow, kKeep, 1, 0, 1, Hit, 12, 1},
    {"3, 55-59, 62-67, 86-88, 96", kRow, GROUND_OUT, 0, 1, 0, None, kKeep, 2},
    {"5, 9, 10, 12, 14, 15, 17-21, 23, 25-27, 29, 30, 32, 34, 36, 38-41, 47-49, 52, 53, 94, 98, 99", kRow, FLY_OUT, 0, 1, 0, None, kKeep, 2},
    {"6-8, 11, 24, 28, 31, 33, 44, 54, 60, 103", kRow, kKeep, 0, 1, 0, None, kKeep, 2},
    {"16", kRow, kKeep, 3, 0, 1, Hit, 14, 1},
    {"22, 68", kHomeRunVariant, kKeep, 0, 0, 2, Hit, 15, 7},
    {"35, 37, 69, 77, 78, 83, 93, 95, 97", kRow, kKeep, 2, 0, 1, Hit, 13, 1},
    {"43, 51", kRow, SOFT_LINER_OUT, 0, 1, 0, None, kKeep, 2},
    {"46", kRow, SHOESTRING_CATCH, 0, 1, 0, None, kKeep, 2},
    {"61, 71-74, 101", kRow, LINE_OUT, 0, 1, 0, None, kKeep, 2},
    {"70", RowOf(71), LINE_OUT, 0, 1, 0, None, kKeep, 2},
    {"82", RowOf(80), LINE_OUT, 0, 1, 0, None, kKeep, 2},
    {"85", RowOf(6), kKeep, 0, 1, 0, None, kKeep, 2},
    {"91", RowOf(33), POP_OUT, 0, 1, 0, None, kKeep, 2},
    {"100", RowOf(11), kKeep, 0, 1, 0, None, kKeep, 2},
    {"102", kRow, kKeep, 2, 0, 1, Hit, 12, 1},
    {"84, 89, 90", kErrorVariant, ERROR, 13, 0, 0, Error, 11, 3, Other::DeepError, {1, 1, 12}},
};

// The runner on third scores on every hit and also on the error, which therefore has one ending
// and no DeepError: 1 with one run and note 17, the same as the single on roll 2. No out row
// scores him. A catch for the third out ends the half-inning before a tag-up can count, so rolls
// 39 and 40 are FLY_OUT with 0 runs, not SACRIFICE_FLY.
constexpr OutcomeRow kBases3Rows[] = {
    {"1, 92", kFoulVariant, FOUL_BALL, kKeep, 0, 0, None, kKeep, 5, Other::FoulGoesOn},
    {"2, 13, 42, 45, 50, 75, 76, 79-81, 102", kRow, kKeep, 1, 0, 1, Hit, 17, 1},
    {"3, 55-59, 62-67, 86-88, 96", kRow, GROUND_OUT, 0, 1, 0, None, kKeep, 2},
    {"4", kRow, FLARE_TO_RIGHT, 1, 0, 1, Hit, 17, 1},
    {"5, 9, 10, 12, 14, 15, 17-21, 23, 25-27, 29, 30, 32, 34, 36, 41, 47-49, 52, 94, 98, 99", kRow, FLY_OUT, 0, 1, 0, None, kKeep, 2},
    {"6-8, 11, 24, 28, 31, 33, 38, 44, 54, 60, 103", kRow, kKeep, 0, 1, 0, None, kKeep, 2},
    {"16", kRow, kKeep, 3, 0, 1, Hit, 19, 1},
    {"22, 68", kHomeRunVariant, kKeep, 0, 0, 2, Hit, 20, 7},
    {"35, 37, 69, 77, 78, 83, 93, 95, 97", kRow, kKeep, 2, 0, 1, Hit, 18, 1},
    // Fly balls caught for the third out.
    {"39, 40", kRow, FLY_OUT, 0, 1, 0, None, kKeep, 2},
    {"43, 51", kRow, SOFT_LINER_OUT, 0, 1, 0, None, kKeep, 2},
    {"46", kRow, SINKING_LINER_OUT, 0, 1, 0, None, kKeep, 2},
    {"53, 61, 71-74, 101", kRow, LINE_OUT, 0, 1, 0, None, kKeep, 2},
    {"70", RowOf(71), LINE_OUT, 0, 1, 0, None, kKeep, 2},
    {"82", RowOf(80), LINE_OUT, 0, 1, 0, None, kKeep, 2},
    {"84, 89, 90", kErrorVariant, ERROR, 1, 0, 1, Error, 17, 3},
    {"85", RowOf(6), kKeep, 0, 1, 0, None, kKeep, 2},
    {"91", RowOf(33), POP_OUT, 0, 1, 0, None, kKeep, 2},
    {"100", RowOf(11), kKeep, 0, 1, 0, None, kKeep, 2},
};

// The rows stop at roll 92, so rolls 93 to 103 of the tables above have no place here. The sum is
// three: roll 2 leaves 12 with one run, roll 35 leaves 2 with two. Rolls 2 and 4 score the same
// run but differ in where the runner from first stops, second or third, hence their separate
// notes, 58 and 22. The plain error loads the bases without a run; the deep one, {13, 1, 22}, ends
// as roll 4 does.
constexpr OutcomeRow kBases12Rows[] = {
    {"1, 92", kFoulVariant, FOUL_BALL, kKeep, 0, 0, None, kKeep, 5, Other::FoulGoesOn},
    {"2, 79", kRow, kKeep, 12, 0, 1, Hit, 58, 1},
    {"3, 55-59, 62-67, 86-88", kRow, GROUND_OUT, 0, 1, 0, None, kKeep, 2},
    {"4, 13, 42, 45, 50, 75, 76, 80, 81", kRow, kKeep, 13, 0, 1, Hit, 22, 1},
    {"5, 9, 10, 12, 14, 15, 17-21, 23, 25-27, 29, 30, 32, 34, 36, 38-41, 47-49, 52", kRow, FLY_OUT, 0, 1, 0, None, kKeep, 2},
    {"6-8, 11, 24, 28, 31, 33, 44, 54, 60", kRow, kKeep, 0, 1, 0, None, kKeep, 2},
    {"16", kRow, kKeep, 3, 0, 2, Hit, 25, 1},
    {"22, 68", kHomeRunVariant, kKeep, 0, 0, 3, Hit, 26, 7},
    {"35, 37, 69, 77, 78", kRow, kKeep, 2, 0, 2, Hit, 24, 1},
    {"43, 51", kRow, SOFT_LINER_OUT, 0, 1, 0, None, kKeep, 2},
    {"46", kRow, SINKING_LINER_OUT, 0, 1, 0, None, kKeep, 2},
    {"53, 61, 71-74", kRow, LINE_OUT, 0, 1, 0, None, kKeep, 2},
    {"70", RowOf(71), LINE_OUT, 0, 1, 0, None, kKeep, 2},
    {"82", RowOf(80), LINE_OUT, 0, 1, 0, None, kKeep, 2},
    {"83", kRow, kKeep, 23, 0, 1, Hit, 23, 1},
    {"85", RowOf(6), kKeep, 0, 1, 0, None, kKeep, 2},
    {"91", RowOf(33), POP_OUT, 0, 1, 0, None, kKeep, 2},
    {"84, 89, 90", kErrorVariant, ERROR, 123, 0, 0, Error, 21, 3, Other::DeepError, {13, 1, 22}},
};

// Every hit or error scores the runner from third; the rows differ in how far the runner from
// first gets. He stops at second on roll 2 (12, one run), at third on roll 42 (13, one run) or on
// the double of roll 37 (23, one run), and comes home on roll 35 (2, two runs). Roll 45 ends like
// roll 2 but has its own row to name TEXAS_LEAGUER. The only force is at second, and since no run
// counts on a force for the third out, those rows keep 0 runs.
constexpr OutcomeRow kBases13Rows[] = {
    {"1, 92", kFoulVariant, FOUL_BALL, kKeep, 0, 0, None, kKeep, 5, Other::FoulGoesOn},
    {"2, 4, 13, 79, 81", kRow, kKeep, 12, 0, 1, Hit, 30, 1},
    {"3, 55, 63-67, 86, 88", kRow, GROUND_OUT, 0, 1, 0, None, kKeep, 2},
    {"5, 9, 10, 12, 14, 15, 17-21, 23, 25-27, 29, 30, 32, 34, 36, 38, 39, 41, 47-49, 52", kRow, FLY_OUT, 0, 1, 0, None, kKeep, 2},
    {"6-8, 11, 24, 28, 31, 33, 44, 54, 60", kRow, kKeep, 0, 1, 0, None, kKeep, 2},
    {"16", kRow, kKeep, 3, 0, 2, Hit, 34, 1},
    {"22, 68", kHomeRunVariant, kKeep, 0, 0, 3, Hit, 35, 7},
    {"35, 69, 77, 78, 83", kRow, kKeep, 2, 0, 2, Hit, 33, 1},
    {"37", kRow, kKeep, 23, 0, 1, Hit, 32, 1},
    // A fly ball caught for the third out.
    {"40", kRow, FLY_OUT, 0, 1, 0, None, kKeep, 2},
    {"42, 50, 75, 76, 80", kRow, kKeep, 13, 0, 1, Hit, 31, 1},
    {"43, 51", kRow, SOFT_LINER_OUT, 0, 1, 0, None, kKeep, 2},
    {"45", kRow, TEXAS_LEAGUER, 12, 0, 1, Hit, 30, 1},
    {"46", kRow, SINKING_LINER_OUT, 0, 1, 0, None, kKeep, 2},
    {"53, 61, 71-74", kRow, LINE_OUT, 0, 1, 0, None, kKeep, 2},
    {"56-59, 62, 87", kRow, FORCE_OUT_SECOND, 0, 1, 0, None, kKeep, 2},
    {"70", RowOf(71), LINE_OUT, 0, 1, 0, None, kKeep, 2},
    {"82", RowOf(80), LINE_OUT, 0, 1, 0, None, kKeep, 2},
    {"85", RowOf(6), kKeep, 0, 1, 0, None, kKeep, 2},
    {"91", RowOf(33), POP_OUT, 0, 1, 0, None, kKeep, 2},
    {"84, 89, 90", kErrorVariant, ERROR, 12, 0, 1, Error, 30, 3, Other::DeepError, {13, 1, 31}},
};

// First is empty, so nobody is forced and every grounder retires the batter. Each hit row scores
// both runners: roll 2 leaves 1 with two runs, and a home run makes it three. The plain error lets
// in only the runner from third, leaving 13 with one run and note 40. The deep one, {1, 2, 41},
// brings both home and shares the bases, runs and note of roll 2.
constexpr OutcomeRow kBases23Rows[] = {
    {"1, 92", kFoulVariant, FOUL_BALL, kKeep, 0, 0, None, kKeep, 5, Other::FoulGoesOn},
    {"2, 4, 13, 42, 45, 50, 75, 76, 79-81", kRow, kKeep, 1, 0, 2, Hit, 41, 1},
    {"3, 55-59, 62-67", kRow, GROUND_OUT, 0, 1, 0, None, kKeep, 2},
    {"5, 9, 10, 12, 14, 15, 17-21, 23, 25-27, 29, 30, 32, 34, 36, 38-41, 47-49, 52, 53", kRow, FLY_OUT, 0, 1, 0, None, kKeep, 2},
    {"6-8, 11, 24, 28, 31, 33, 44, 54, 60", kRow, kKeep, 0, 1, 0, None, kKeep, 2},
    {"16", kRow, kKeep, 3, 0, 2, Hit, 43, 1},
    {"22, 68", kHomeRunVariant, kKeep, 0, 0, 3, Hit, 44, 7},
    {"35, 37, 69, 77, 78, 83", kRow, kKeep, 2, 0, 2, Hit, 42, 1},
    {"43, 51", kRow, SOFT_LINER_OUT, 0, 1, 0, None, kKeep, 2},
    {"46", kRow, SINKING_LINER_OUT, 0, 1, 0, None, kKeep, 2},
    {"61, 71-74", kRow, LINE_OUT, 0, 1, 0, None, kKeep, 2},
    {"70", RowOf(71), LINE_OUT, 0, 1, 0, None, kKeep, 2},
    {"82", RowOf(80), LINE_OUT, 0, 1, 0, None, kKeep, 2},
    {"85", RowOf(6), kKeep, 0, 1, 0, None, kKeep, 2},
    // Grounders, the batter thrown out at first for the third out.
    {"86-88", kRow, GROUND_OUT, 0, 1, 0, None, kKeep, 2},
    {"91", RowOf(33), POP_OUT, 0, 1, 0, None, kKeep, 2},
    {"84, 89, 90", kErrorVariant, ERROR, 13, 0, 1, Error, 40, 3, Other::DeepError, {1, 2, 41}},
};

// The sum is four: roll 13 leaves 123 with one run, and a home run leaves nobody with four, the
// one row marked GrandSlam. A force is possible at every base: roll 56 goes to second, roll 55 to
// third, roll 63 home, while roll 57 retires the batter at first. The choice changes only the
// result code, since each of these rows empties the bases with one out and no run. The plain error
// ends as roll 13 does, the deep one as roll 42.
constexpr OutcomeRow kBases123Rows[] = {
    {"1, 92", kFoulVariant, FOUL_BALL, kKeep, 0, 0, None, kKeep, 5, Other::FoulGoesOn},
    {"2, 4, 79, 81", kRow, kKeep, 12, 0, 2, Hit, 48, 1},
    {"3, 57-59, 65, 66, 86, 88", kRow, GROUND_OUT, 0, 1, 0, None, kKeep, 2},
    {"5, 9, 10, 12, 14, 15, 17-21, 23, 25-27, 29, 30, 32, 34, 36, 38-41, 47-49, 52, 53, 94, 98, 99", kRow, FLY_OUT, 0, 1, 0, None, kKeep, 2},
    {"6-8, 11, 24, 28, 31, 33, 44, 54, 60, 103", kRow, kKeep, 0, 1, 0, None, kKeep, 2},
    {"13", kRow, kKeep, 123, 0, 1, Hit, 47, 1},
    {"16", kRow, kKeep, 3, 0, 3, Hit, 52, 1},
    {"22, 68", kHomeRunVariant, kKeep, 0, 0, 4, Hit, 53, 7, Other::GrandSlam},
    {"35, 69, 77, 78, 83, 93, 97", kRow, kKeep, 2, 0, 3, Hit, 51, 1},
    {"37, 95", kRow, kKeep, 23, 0, 2, Hit, 50, 1},
    {"42, 50, 75, 76, 80, 102", kRow, kKeep, 13, 0, 2, Hit, 49, 1},
    {"43, 51", kRow, SOFT_LINER_OUT, 0, 1, 0, None, kKeep, 2},
    {"45", kRow, TEXAS_LEAGUER, 12, 0, 2, Hit, 48, 1},
    {"46", kRow, SINKING_LINER_OUT, 0, 1, 0, None, kKeep, 2},
    {"55, 64, 67", kRow, FORCE_OUT_THIRD, 0, 1, 0, None, kKeep, 2},
    {"56, 62, 87, 96", kRow, FORCE_OUT_SECOND, 0, 1, 0, None, kKeep, 2},
    {"61, 71-74, 101", kRow, LINE_OUT, 0, 1, 0, None, kKeep, 2},
    {"63", kRow, FORCE_OUT_HOME, 0, 1, 0, None, kKeep, 2},
    {"70", RowOf(71), LINE_OUT, 0, 1, 0, None, kKeep, 2},
    {"82", RowOf(80), LINE_OUT, 0, 1, 0, None, kKeep, 2},
    {"85", RowOf(6), kKeep, 0, 1, 0, None, kKeep, 2},
    {"91", RowOf(33), POP_OUT, 0, 1, 0, None, kKeep, 2},
    {"100", RowOf(11), kKeep, 0, 1, 0, None, kKeep, 2},
    {"84, 89, 90", kErrorVariant, ERROR, 123, 0, 1, Error, 47, 3, Other::DeepError, {13, 2, 49}},
};

}  // namespace

// The first value is the highest roll the rows list and has to change with them: at 104, roll 104
// would have no row.
constexpr OutcomeTable kBases0TwoOutsTable{103, false, kBases0Rows};
// Notes are not shared between starting bases: 1 to 4 belong to empty bases, 5 to 10 to a runner
// on first, 11 to 15 to one on second. A row copied from another table needs a note of its new
// table.
constexpr OutcomeTable kBases1TwoOutsTable{103, false, kBases1Rows};
constexpr OutcomeTable kBases2TwoOutsTable{103, false, kBases2Rows};
constexpr OutcomeTable kBases3TwoOutsTable{103, false, kBases3Rows};
// The three tables with exactly two runners end at 92. Raising one to 103 first needs rows for
// rolls 93 to 103.
constexpr OutcomeTable kBases12TwoOutsTable{92, false, kBases12Rows};
constexpr OutcomeTable kBases13TwoOutsTable{92, false, kBases13Rows};
constexpr OutcomeTable kBases23TwoOutsTable{92, false, kBases23Rows};
// With the bases loaded the range is 103 again, and the rows do list rolls 93 to 103.
constexpr OutcomeTable kBases123TwoOutsTable{103, true, kBases123Rows};

}  // namespace korvex
