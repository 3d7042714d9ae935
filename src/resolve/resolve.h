// Play resolution: from a ball in play to a play, and the announcer.
#pragma once

#include <string_view>

namespace korvex {

struct Game;

// The result codes of a play (playResult); 0 means none.
enum ResultCode : int {
  GROUND_OUT = 1, FORCE_OUT_SECOND, FORCE_OUT_THIRD, FORCE_OUT_HOME, FLY_OUT, LINE_OUT,
  SOFT_LINER_OUT, SINGLE, BLOOP_SINGLE, DOUBLE, BLOOP_DOUBLE, TRIPLE, HOME_RUN, POP_OUT,
  FOUL_BALL, SACRIFICE_FLY, ERROR, BASE_ON_BALLS, STRIKEOUT, BUNT_OUT_AT_FIRST,
  BUNT_NO_ADVANCE, BUNT_FORCE_SECOND, BUNT_FORCE_THIRD, BUNT_FORCE_HOME, BUNT_SUCCESS,
  GROUND_DOUBLE_PLAY, LINE_DOUBLE_PLAY, RUNNER_MOVES_UP, RUN_SCORES, RUNNERS_MOVE_UP,
  POP_FOUL_OUT, SLOW_ROLLER_OUT, CHECKED_SWING_OUT, SINKING_LINER_OUT, SEEING_EYE_SINGLE,
  RUN_SCORES_ON_FORCE, DYING_QUAIL_SINGLE, GROUNDOUT_RUN_SCORES, TOPPED_BALL_OUT,
  COMEBACKER_OUT, COMEBACKER_FORCE_SECOND, COMEBACKER_FORCE_THIRD, COMEBACKER_FORCE_HOME,
  INFIELD_HIT, BAD_HOP_SINGLE, GAPPER_DOUBLE, TRIPLE_PLAY, DROPS_IN_DOUBLE,
  SHOESTRING_CATCH, IN_THE_HOLE_DOUBLE, FLARE_TO_RIGHT, SUICIDE_SQUEEZE, TEXAS_LEAGUER,
};

// When the announcer shows a result's message.
enum class MessageGroup {
  None,        // no message
  Early,       // before the runners move
  Late,        // after they have moved
  AfterPause,  // like Early, a second after the bunt's caption
  HomeRun,     // no message; the scoreboard is restored after the banner
};

// The 25-character message of a result code; empty for codes without one.
std::string_view ResultMessage(int code);
MessageGroup ResultGroup(int code);

void AnnouncePlay(Game& g);
void DispatchPlay(Game& g);
void RollPlayNumber(Game& g);

// Fewer than two outs.
void PlayBases0(Game& g);
void PlayBases1(Game& g);
void PlayBases2(Game& g);
void PlayBases3(Game& g);
void PlayBases12(Game& g);
void PlayBases13(Game& g);
void PlayBases23(Game& g);
void PlayBases123(Game& g);
// Two outs.
void PlayBases0TwoOuts(Game& g);
void PlayBases1TwoOuts(Game& g);
void PlayBases2TwoOuts(Game& g);
void PlayBases3TwoOuts(Game& g);
void PlayBases12TwoOuts(Game& g);
void PlayBases13TwoOuts(Game& g);
void PlayBases23TwoOuts(Game& g);
void PlayBases123TwoOuts(Game& g);

}  // namespace korvex
