// The codes of a play as the record holds them: the result (playResult) that
// resolution settles and the flight, the announcer and the scoreboard read,
// the kind of its mark on the field (markKind), the path of the ball
// (flightMode), the home-run flag, and the pitch's delivery (deliveryStyle).
#pragma once

namespace korvex {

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

// The kind of a play's mark on the field (markKind); 0 means none.
inline constexpr float kMarkHit = 1, kMarkOut = 2, kMarkError = 3, kMarkFoul = 5, kMarkDoublePlay = 6,
                       kMarkHomeRun = 7, kMarkTriplePlay = 8;

// The path of a batted ball (flightMode): 0 to 2 and 6 free flight, the rest scripted.
inline constexpr float kHopMode = 3, kRollerMode = 4, kCreeperMode = 5, kPopBackMode = 7,
                       kGroundThroughMode = 8, kArcMode = 9, kHalfArcMode = 10, kLinerMode = 11,
                       kDriveMode = 12, kSkipMode = 13, kHopperMode = 14, kZigzagMode = 15;

// homeRunFlag: 1 after a home run, this with the bases loaded.
inline constexpr float kGrandSlamFlag = 123;

// The delivery of a pitch (deliveryStyle): 1 to 3 straight, 4 and 5 curved.
inline constexpr float kStraightStop = 1, kStraightOwnFields = 2, kStraightChangeOfPace = 3,
                       kCurveUp = 4, kCurveDrop = 5;

}  // namespace korvex
