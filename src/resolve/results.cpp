// The result codes of a play: their messages and when the announcer shows them.
#include <array>

#include "resolve/own.h"

namespace korvex {
namespace {

// The views point at string literals, which live as long as the program, so a message can be
// handed out without a copy.
struct ResultRow {
  // Repeats the row's position plus one. The lookup goes by position alone; this field lets the
  // compile-time check prove that the position is right.
  int code;
  // Padded with blanks to one width, so a message printed over another at the same place covers
  // all of it.
  std::string_view message;
  MessageGroup group;
};

// A new result goes at the end, with the next code; a row inserted in the middle would shift every
// later one off its code. The group does not follow from hit or out: TRIPLE_PLAY and
// SHOESTRING_CATCH are Late like the hits, while ERROR is Early.
constexpr ResultRow kResults[] = {
    {GROUND_OUT, "Ground ball--out at 1st  ", MessageGroup::Early},
    {FORCE_OUT_SECOND, "Grounder--force-out, 2nd ", MessageGroup::Early},
    {FORCE_OUT_THIRD, "Grounder--force-out, 3rd ", MessageGroup::Early},
    {FORCE_OUT_HOME, "Grounder--force-out, Home", MessageGroup::Early},
    {FLY_OUT, "Fly ball -- out          ", MessageGroup::Early},
    {LINE_OUT, "Line drive -- out        ", MessageGroup::Early},
    {SOFT_LINER_OUT, "Soft liner -- out        ", MessageGroup::Early},
    {SINGLE, "Single                   ", MessageGroup::Late},
    {BLOOP_SINGLE, "Bloop single             ", MessageGroup::Late},
    {DOUBLE, "Double                   ", MessageGroup::Late},
    {BLOOP_DOUBLE, "Bloop double             ", MessageGroup::Late},
    {TRIPLE, "Triple                   ", MessageGroup::Late},
    {HOME_RUN, "", MessageGroup::HomeRun},
    {POP_OUT, "Pop-up -- out            ", MessageGroup::Early},
    {FOUL_BALL, "Foul ball                ", MessageGroup::Early},
    {SACRIFICE_FLY, "Sacrifice fly            ", MessageGroup::Early},
    {ERROR, "Error                    ", MessageGroup::Early},
    {BASE_ON_BALLS, "Base on balls            ", MessageGroup::Early},
    {STRIKEOUT, "Strikeout                ", MessageGroup::Early},
    {BUNT_OUT_AT_FIRST, "Unsuccessful--out at 1st ", MessageGroup::AfterPause},
    {BUNT_NO_ADVANCE, "Bunt fails--no advance   ", MessageGroup::AfterPause},
    {BUNT_FORCE_SECOND, "Bunt fails--force at 2nd ", MessageGroup::AfterPause},
    {BUNT_FORCE_THIRD, "Bunt fails--force at 3rd ", MessageGroup::AfterPause},
    {BUNT_FORCE_HOME, "Bunt fails--force at home", MessageGroup::AfterPause},
    {BUNT_SUCCESS, "Successful               ", MessageGroup::AfterPause},
    {GROUND_DOUBLE_PLAY, "Ground ball double play  ", MessageGroup::Early},
    {LINE_DOUBLE_PLAY, "Line drive double play   ", MessageGroup::Early},
    {RUNNER_MOVES_UP, "The runner moves up      ", MessageGroup::Early},
    {RUN_SCORES, "A run scores             ", MessageGroup::Early},
    {RUNNERS_MOVE_UP, "The runners move up      ", MessageGroup::Early},
    {POP_FOUL_OUT, "Pop foul -- out          ", MessageGroup::Early},
    {SLOW_ROLLER_OUT, "Slow roller, out at 1st  ", MessageGroup::Early},
    {CHECKED_SWING_OUT, "Checked-swing groundout  ", MessageGroup::Early},
    {SINKING_LINER_OUT, "Sinking liner -- out     ", MessageGroup::Early},
    {SEEING_EYE_SINGLE, "Seeing eye single        ", MessageGroup::Late},
    {RUN_SCORES_ON_FORCE, "Run scores on force play ", MessageGroup::Early},
    {DYING_QUAIL_SINGLE, "Dying quail single       ", MessageGroup::Late},
    {GROUNDOUT_RUN_SCORES, "Groundout -- run scores  ", MessageGroup::Early},
    {TOPPED_BALL_OUT, "Topped ball -- out at 1st", MessageGroup::Early},
    {COMEBACKER_OUT, "Comebacker -- out at 1st ", MessageGroup::Early},
    {COMEBACKER_FORCE_SECOND, "Comebacker, force at 2nd ", MessageGroup::Early},
    {COMEBACKER_FORCE_THIRD, "Comebacker, force at 3rd ", MessageGroup::Early},
    {COMEBACKER_FORCE_HOME, "Comebacker, force at home", MessageGroup::Early},
    {INFIELD_HIT, "Infield hit              ", MessageGroup::Late},
    {BAD_HOP_SINGLE, "Bad-hop single           ", MessageGroup::Late},
    {GAPPER_DOUBLE, "Gapper ... 2-base hit    ", MessageGroup::Late},
    {TRIPLE_PLAY, "Triple play!!!!!         ", MessageGroup::Late},
    {DROPS_IN_DOUBLE, "Drops in for a double    ", MessageGroup::Late},
    {SHOESTRING_CATCH, "Shoestring catch         ", MessageGroup::Late},
    {IN_THE_HOLE_DOUBLE, "In the hole for a double ", MessageGroup::Late},
    {FLARE_TO_RIGHT, "A flare dinked to right  ", MessageGroup::Late},
    {SUICIDE_SQUEEZE, "Suicide squeeze          ", MessageGroup::Late},
    {TEXAS_LEAGUER, "Texas leaguer            ", MessageGroup::Late},
};

// Runs at compile time over the finished table and stops at the first row that breaks a rule.
constexpr bool RowsInCodeOrder() {
  for (std::size_t i = 0; i < std::size(kResults); ++i) {
    const auto& row = kResults[i];
    // Row 0 must hold code 1, row 12 code 13. A swapped, repeated or skipped code fails here.
    if (row.code != static_cast<int>(i) + 1) return false;
    // The home run is exempt because its message is empty. The size leaves out the literal's
    // terminator, so 25 counts visible characters and blanks only.
    if (row.group != MessageGroup::HomeRun && row.message.size() != 25) return false;
  }
  return true;
}
// RowOf indexes without comparing codes, so it depends on this: with two rows swapped, each code
// would show the other's message.
static_assert(RowsInCodeOrder(), "one row per code, in order, each message 25 characters");

// Turns a code into an index by subtracting one, so code 1 gives the first row. The pointer is
// into the constant table and stays valid.
const ResultRow* RowOf(int code) {
  // Codes start at 1, so 0 and negative codes must be turned away before the subtraction, as must
  // a code above the row count.
  if (code < 1 || code > static_cast<int>(std::size(kResults))) return nullptr;
  return &kResults[code - 1];
}

}  // namespace

// An empty view has two causes, a code without a row and the home run. ResultGroup tells them
// apart, with None for the first and HomeRun for the second.
std::string_view ResultMessage(int code) {
  const ResultRow* row = RowOf(code);
  return row ? row->message : std::string_view{};
}

// No row carries None, so that answer means the code is outside the table.
MessageGroup ResultGroup(int code) {
  const ResultRow* row = RowOf(code);
  return row ? row->group : MessageGroup::None;
}

}  // namespace korvex
