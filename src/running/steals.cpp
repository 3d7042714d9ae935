// The steals between pitches: the runners on first and second breaking for
// the next base on a called pitch, and the runner on third stealing home.
// The catcher's throw (or the pitch) and the runners are single dots moved
// step by step; the outcome is lettered at the base for three seconds.
#include <array>
#include <cstdint>
#include <limits>
#include <span>
#include <string_view>
#include <utility>

#include "art/figures.h"
#include "platform/text_number.h"
#include "running/running.h"
#include "scoreboard/layout.h"
#include "scoreboard/marks.h"
#include "scoreboard/scoreboard.h"
#include "shell/game.h"
#include "shell/speeds.h"

namespace korvex {
namespace {

constexpr int kRunnerColour = colour::kYellow;

// --- the two wait counts of a steal, from the game speed

struct StealWaits {
  float first = 0;   // while the dots are shown
  float second = 0;  // after they are moved
};

constexpr std::array<StealWaits, 20> kAttemptWaits = [] {
  std::array<StealWaits, 20> waits{};
  for (int speed = 1; speed <= 20; ++speed) {
    waits[speed - 1] = {static_cast<float>(50 * (speed < 16 ? speed : 16)),
                        static_cast<float>(150 * speed)};
  }
  return waits;
}();

constexpr std::array<StealWaits, 20> kStealHomeWaits{{
    {5, 150},     {5, 150},     {25, 485},    {25, 485},    {75, 820},
    {75, 820},    {200, 1075},  {370, 1300},  {370, 1300},  {500, 1500},
    {500, 1500},  {600, 1800},  {600, 1800},  {700, 2100},  {700, 2100},
    {800, 2200},  {900, 2300},  {1000, 2400}, {1100, 2500}, {1100, 2500},
}};

// A speed that is not a whole number from 1 to 20 runs the steal without waits.
StealWaits WaitsForSpeed(const Game& g, const std::array<StealWaits, 20>& table) {
  const int setting = GameSpeedSetting(g.s);
  return setting == 0 ? StealWaits{} : table[setting - 1];
}

// --- the dots

struct Runner {
  float x, y, dx, dy;
  float stopX = std::numeric_limits<float>::lowest();  // moves only while x is beyond it

  void Move() {
    if (x > stopX) {
      x += dx;
      y += dy;
    }
  }
};

// The ball and up to two runners of one play. The ball's x moves before each
// dot is drawn, its y after; it is done once y has passed endY.
struct Dash {
  float ballX, ballY, ballDX, ballDY, ballEndY;
  std::array<Runner, 2> runners;
  int runnerCount;
};

void RunDash(Game& g, const Dash& dash, const StealWaits& waits) {
  const ObservedPhase phase(g.obs, Phase::Steal);  // the runners' dash, as it is timed
  Screen& screen = g.m.screen;
  std::array<Runner, 2> runners = dash.runners;
  const std::span<Runner> running(runners.data(), static_cast<std::size_t>(dash.runnerCount));
  const bool upward = dash.ballDY < 0;
  float ballX = dash.ballX;
  for (float y = dash.ballY; upward ? y >= dash.ballEndY : y <= dash.ballEndY; y += dash.ballDY) {
    ballX += dash.ballDX;
    const int underBall = screen.ColourAt(ballX, y);
    screen.Plot(ballX, y);
    std::array<int, 2> underRunner{};
    for (std::size_t i = 0; i < running.size(); ++i) {
      underRunner[i] = screen.ColourAt(running[i].x, running[i].y);
      screen.Plot(running[i].x, running[i].y, kRunnerColour);
    }
    Wait(g, waits.first, LoopClass::Field);
    // Put back in the reverse order, so dots that met leave the field as it was.
    for (std::size_t i = running.size(); i-- > 0;) {
      screen.Plot(running[i].x, running[i].y, underRunner[i]);
    }
    screen.Plot(ballX, y, underBall);
    for (Runner& runner : running) runner.Move();
    Wait(g, waits.second, LoopClass::Field);
  }
}

// One dot shown for `shown` counts and put back, then a pause of `after`.
void FlashRunner(Game& g, float x, float y, float shown, float after) {
  Screen& screen = g.m.screen;
  const int under = screen.ColourAt(x, y);
  screen.Plot(x, y, kRunnerColour);
  Wait(g, shown, LoopClass::Field);
  screen.Plot(x, y, under);
  Wait(g, after, LoopClass::Field);
}

// --- base lights

enum Light : unsigned {
  kNoLights = 0,
  kFirst = 1,
  kFirstNarrow = 2,  // the first-base light one column short, as some plays clear it
  kSecond = 4,
  kThird = 8,
};

void SetLights(Game& g, unsigned lights, int colour) {
  constexpr layout::Box kFirstNarrowLight{173, 188, 175, 190};
  const std::array<std::pair<Light, layout::Box>, 4> boxes{{
      {kFirst, layout::kFirstBaseLight},
      {kFirstNarrow, kFirstNarrowLight},
      {kSecond, layout::kSecondBaseLight},
      {kThird, layout::kThirdBaseLight},
  }};
  for (const auto& [light, box] : boxes) {
    if (lights & light) g.m.screen.Line(box.x1, box.y1, box.x2, box.y2, colour, LineKind::FilledBox);
  }
}

void ClearLights(Game& g, unsigned lights) { SetLights(g, lights, layout::kEmptyLightColour); }
void LightUp(Game& g, unsigned lights) { SetLights(g, lights, layout::kRunnerLightColour); }

// --- marks at the bases

enum class Letter { None, O, S };

struct Mark {
  Letter letter;
  float x, y;
};

struct LetterShape {
  std::string_view turtle;
  int colour;
};

LetterShape ShapeOf(Letter letter) {
  if (letter == Letter::O) return {OUT_LETTER, colour::kLightRed};
  return {SAFE_LETTER, colour::kLightCyan};
}

// The marks of one outcome are shown together for three seconds, then each
// is drawn again in the colour that was under its anchor.
void ShowMarks(Game& g, std::span<const Mark> marks) {
  Screen& screen = g.m.screen;
  std::array<int, 2> under{};
  for (std::size_t i = 0; i < marks.size(); ++i) {
    if (marks[i].letter == Letter::None) continue;
    under[i] = screen.ColourAt(marks[i].x, marks[i].y);
    screen.Plot(marks[i].x, marks[i].y, ShapeOf(marks[i].letter).colour);
    screen.Turtle(ShapeOf(marks[i].letter).turtle);
  }
  g.m.Sleep(3);
  for (std::size_t i = marks.size(); i-- > 0;) {
    if (marks[i].letter == Letter::None) continue;
    screen.Plot(marks[i].x, marks[i].y, under[i]);
    screen.Turtle(ShapeOf(marks[i].letter).turtle);
  }
}

void ScoreOne(GameState& s) {
  s.playRuns += 1;
  s.halfInningRuns += 1;
}

// --- the attempted steal of second or third

enum class Outcome { Out, Safe, ThrowingError };
using enum Outcome;

// By the draw of 1 to 10; a double steal has no throwing error.
constexpr std::array<Outcome, 10> kSingleStealOutcomes{Out,  Safe, Out, ThrowingError, Out,
                                                      Safe, Out,  Out, Safe,          Out};
constexpr std::array<Outcome, 10> kDoubleStealOutcomes{Out,  Safe, Out, Safe, Out,
                                                      Safe, Out,  Out, Safe, Out};

struct StealPlay {
  int16_t baseState;
  Outcome outcome;
  unsigned clearLights;
  Dash dash;
  float fixedSecondWait;  // 0: the speed's second count
  unsigned setLights;
  int16_t after;
  float outs, runs;
  std::array<Mark, 2> marks;
  std::string_view text;
};

// The catcher's throw leaves home plate and is done past the row of the bags.
constexpr float kPlateY = 190, kBagsY = 145;

constexpr Runner kFromFirst{173, 190, 1.7f, -3};
constexpr Dash kStealOfSecond{10, kPlateY, 11.2f, -3, kBagsY, {kFromFirst}, 1};
constexpr Dash kStealOfThird{14, kPlateY, 2.4f, -3, kBagsY, {Runner{200, 145, -10.5f, 0, 49}}, 1};

constexpr std::array<StealPlay, 8> kStealPlays{{
    {1, Out, kFirst, {10, kPlateY, 16, -4, kBagsY, {kFromFirst}, 1}, 0, kNoLights,
     0, 1, 0, {{{Letter::O, 190, 145}}}, "Out at 2nd                "},
    {2, Out, kSecond, {14, kPlateY, 2.4f, -3, kBagsY, {Runner{210, 145, -10.5f, 0, 49}}, 1}, 0,
     kNoLights, 0, 1, 0, {{{Letter::O, 59, 145}}}, "Out at 3rd                "},
    {12, Out, kFirst | kSecond,
     {14, kPlateY, 2.4f, -3, kBagsY, {Runner{173, 190, 1.8f, -3.1f}, Runner{200, 145, -8.8f, 0}}, 2},
     0, kSecond, 2, 1, 0, {{{Letter::O, 59, 145}, {Letter::S, 190, 145}}},
     "Out at 3rd, safe at 2nd   "},
    {13, Out, kFirstNarrow | kThird,
     {10, kPlateY, 16, -4, kBagsY, {Runner{173, 190, 2.3f, -3.7f}, Runner{55, 145, -3, 4}}, 2}, 0,
     kNoLights, 0, 1, 1, {{{Letter::O, 190, 145}, {Letter::S, 22, 187}}},
     "Out at 2nd, safe at home  "},
    {1, Safe, kFirstNarrow, kStealOfSecond, 0, kSecond, 2, 0, 0, {{{Letter::S, 190, 145}}},
     "Safe at 2nd               "},
    {2, Safe, kSecond, kStealOfThird, 0, kThird, 3, 0, 0, {{{Letter::S, 59, 145}}},
     "Safe at 3rd               "},
    {12, Safe, kFirst | kSecond,
     {14, kPlateY, 2.35f, -3, kBagsY, {Runner{173, 190, 1.8f, -3.1f}, Runner{200, 145, -12, 0, 58}},
      2},
     150, kSecond | kThird, 23, 0, 0, {{{Letter::S, 59, 145}, {Letter::S, 190, 145}}},
     "Both runners safe         "},
    {13, Safe, kFirst | kThird,
     {10, kPlateY, 14, -3.5f, kBagsY, {Runner{173, 190, 2.5f, -3.9f}, Runner{55, 145, -3, 4}}, 2}, 0,
     kSecond, 2, 0, 1, {{{Letter::S, 190, 145}, {Letter::S, 22, 187}}},
     "Both runners safe         "},
}};

const StealPlay* FindStealPlay(int16_t baseState, Outcome outcome) {
  for (const StealPlay& play : kStealPlays) {
    if (play.baseState == baseState && play.outcome == outcome) return &play;
  }
  return nullptr;
}

// Returns the outcome text.
std::string_view PlaySteal(Game& g, const StealPlay& play, StealWaits waits) {
  GameState& s = g.s;
  ClearLights(g, play.clearLights);
  if (play.fixedSecondWait > 0) waits.second = play.fixedSecondWait;
  RunDash(g, play.dash, waits);
  LightUp(g, play.setLights);
  s.baseState = play.after;
  s.outsCode += play.outs;
  if (play.runs > 0) ScoreOne(s);
  ShowMarks(g, play.marks);
  return play.text;
}

void ErrorScribbleFrom(Game& g, float x, float y) {
  g.s.markX = x;
  g.s.markY = y;
  DrawErrorScribbleLeft(g);
}

constexpr std::string_view kSafeOnError = "Safe on throwing error    ";

// The throw to second gets away: the runner is safe there and goes on to third.
std::string_view ErrorOnStealOfSecond(Game& g, const StealWaits& waits) {
  GameState& s = g.s;
  ClearLights(g, kFirst);
  RunDash(g, kStealOfSecond, waits);
  LightUp(g, kSecond);
  s.playErrors += 1;
  ErrorScribbleFrom(g, 192, 150);
  ShowMessage(g, kSafeOnError);
  Wait(g, 300, LoopClass::Field);

  ClearLights(g, kSecond);
  for (float x = 200; x >= 49; x -= 9) FlashRunner(g, x, 145, waits.first, waits.second);
  LightUp(g, kThird);
  s.baseState = 3;
  ShowMarks(g, std::array{Mark{Letter::S, 59, 150}});
  return "Runner takes 3rd on error ";
}

// The throw to third gets away: the runner is safe there and comes home.
std::string_view ErrorOnStealOfThird(Game& g, const StealWaits& waits) {
  GameState& s = g.s;
  Dash toThird = kStealOfThird;
  toThird.runners[0].stopX = std::numeric_limits<float>::lowest();  // he slides past the bag
  toThird.runners[0].dx = -9.5f;
  ClearLights(g, kSecond);
  RunDash(g, toThird, waits);
  LightUp(g, kThird);
  g.m.Sleep(1);
  s.playErrors += 1;
  ErrorScribbleFrom(g, 46, 145);
  ShowMessage(g, kSafeOnError);
  Wait(g, waits.second, LoopClass::Field);

  ClearLights(g, kThird);
  float x = 59;
  for (float y = 145; y <= 190; y += 3) {
    x -= 2.2f;
    FlashRunner(g, x, y, waits.second, waits.first);
  }
  s.baseState = 0;
  ScoreOne(s);
  ShowMarks(g, std::array{Mark{Letter::S, 22, 187}});
  return "Runner scores on error    ";
}


}  // namespace

void AttemptSteal(Game& g) {
  GameState& s = g.s;
  s.skipScoreCheck = 1;
  const StealWaits waits = WaitsForSpeed(g, kAttemptWaits);
  g.m.Sleep(1);
  const int roll = g.m.Decide(10);

  const bool single = s.baseState == 1 || s.baseState == 2;
  const bool doubleSteal = s.baseState == 12 || s.baseState == 13;
  if (!single && !doubleSteal) return;  // nobody can go: third is taken or the bases are empty
  PlayBegins(g.obs, s, PlayKind::Steal);
  ShowMessage(g, single ? "Attempted steal           " : "Attempted double steal    ");

  const Outcome outcome = (single ? kSingleStealOutcomes : kDoubleStealOutcomes)[roll - 1];
  std::string_view text;
  if (outcome == ThrowingError) {
    text = s.baseState == 1 ? ErrorOnStealOfSecond(g, waits) : ErrorOnStealOfThird(g, waits);
  } else {
    text = PlaySteal(g, *FindStealPlay(s.baseState, outcome), waits);
  }

  ShowMessage(g, text);
  g.m.Sleep(3);
  if (ThirdOut(s)) {
    s.balls = 0;
    s.strikes = 0;
  }
}

void StealHome(Game& g) {
  GameState& s = g.s;
  PlayBegins(g.obs, s, PlayKind::Steal);
  s.skipScoreCheck = 1;
  const StealWaits waits = WaitsForSpeed(g, kStealHomeWaits);
  const bool safe = g.m.Decide(10) == 7;
  ShowMessage(g, "Attempted steal           ");
  ClearLights(g, kThird);

  // The pitch comes in from the mound while the runner breaks for the plate.
  const Runner runner = safe ? Runner{53, 145, -3.5f, 4} : Runner{51, 145, -2.8f, 4};
  RunDash(g, Dash{104, 168, -7, 2, 190, {runner}, 1}, waits);

  s.baseState = 0;
  if (safe) {
    ScoreOne(s);
  } else {
    s.outsCode += 1;
  }
  ShowMarks(g, std::array{Mark{safe ? Letter::S : Letter::O, 22, 187}});
  ShowMessage(g, safe ? "Runner Steals Home!!!!!  " : "Out at home               ");
  g.m.Sleep(3);
}

}  // namespace korvex
