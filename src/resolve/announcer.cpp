// The announcer: the play's message on the scoreboard, the runners' dots
// along the base paths, and the runner thrown out at the plate.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "art/figures.h"
#include "platform/text_number.h"
#include "resolve/own.h"
#include "scoreboard/layout.h"
#include "scoreboard/scoreboard.h"
#include "shell/game.h"
#include "shell/speeds.h"

namespace korvex {
namespace {

// The busy-wait count of one runner step by the game speed. Speed 7 waits
// half-way between 6 and 8, so the runners never dash across at that speed.
constexpr std::array<float, 20> kAnnouncerDelays = {
    25,  75,  125, 175, 225, 275, 300, 325, 425, 500,
    550, 600, 650, 700, 750, 800, 850, 900, 950, 1000,
};

// --- runner dots

enum class Leg { HomeToFirst, FirstToSecond, SecondToThird, ThirdToHome };

// A dot moves by (dx, dy) after each step, along each axis only for its
// first so many steps; after that it stays put on that axis.
struct RunnerDot {
  Leg leg;
  float x, y;
  float dx, dy;
  int xMoves, yMoves;
};
constexpr int kEveryStep = 1000;

constexpr RunnerDot kBatter{Leg::HomeToFirst, 10, 188, 9, 0, 18, 0};            // to x 172
constexpr RunnerDot kFirstToSecond{Leg::FirstToSecond, 174.6f, 190, 1.6f, -3, 15, 15};  // to (198.6, 145)
constexpr RunnerDot kSecondToThird{Leg::SecondToThird, 200, 145, -9, 0, 16, 0};  // to x 56
constexpr RunnerDot kThirdToHome{Leg::ThirdToHome, 53.8f, 145, -2.2f, 3, 15, 15};  // to (20.8, 190)
// Running with the batter, the runner from first leaves from the bag and,
// once at second, keeps drifting right until the batter is in.
constexpr RunnerDot kFirstToSecondWithBatter{Leg::FirstToSecond, 173, 190, 1.6f, -3, kEveryStep, 15};
// With others running, the runner from third leaves from (56, 145), to (23, 190) ...
constexpr RunnerDot kThirdToHomeWithOthers{Leg::ThirdToHome, 56, 145, -2.2f, 3, 15, 15};
// ... and behind the runner from second he runs a wider path, to (17.6, 193).
constexpr RunnerDot kThirdToHomeWide{Leg::ThirdToHome, 56, 145, -2.4f, 3, kEveryStep, kEveryStep};

// A set of dots that move together, one step at a time; some groups wait
// a second time after each step.
struct MoveGroup {
  int steps;
  int waits;
  std::array<const RunnerDot*, 4> dots;  // in the order H-1, 1-2, 2-3, 3-H
};

enum class Group : std::uint8_t {
  None, H1, M12, M23, M3H, H1_12, H1_23, H1_3H, M12_23, M12_3H, M23_3H,
  H1_12_23, H1_12_3H, H1_23_3H, M12_23_3H, H1_12_23_3H,
};

// Indexed by Group (None has no row).
constexpr MoveGroup kGroups[] = {
    {0, 0, {}},
    {19, 2, {&kBatter}},
    {16, 2, {&kFirstToSecond}},
    {17, 2, {&kSecondToThird}},
    {16, 2, {&kThirdToHome}},
    {19, 1, {&kBatter, &kFirstToSecondWithBatter}},
    {19, 1, {&kBatter, &kSecondToThird}},
    {19, 1, {&kBatter, &kThirdToHomeWithOthers}},
    {16, 1, {&kFirstToSecond, &kSecondToThird}},
    {16, 1, {&kFirstToSecond, &kThirdToHomeWithOthers}},
    {17, 2, {&kSecondToThird, &kThirdToHomeWide}},
    {19, 1, {&kBatter, &kFirstToSecondWithBatter, &kSecondToThird}},
    {19, 1, {&kBatter, &kFirstToSecondWithBatter, &kThirdToHomeWithOthers}},
    {19, 1, {&kBatter, &kSecondToThird, &kThirdToHomeWithOthers}},
    {16, 2, {&kFirstToSecond, &kSecondToThird, &kThirdToHomeWithOthers}},
    {19, 1, {&kBatter, &kFirstToSecondWithBatter, &kSecondToThird, &kThirdToHomeWithOthers}},
};

static_assert(std::size(kGroups) == static_cast<std::size_t>(Group::H1_12_23_3H) + 1);

using enum Group;

// The runner notes: the groups that run one after the other, note 1 first.
constexpr std::array<Group, 4> kRunnerNotes[] = {
    {H1},  // 1
    {H1, M12},  // 2
    {H1, M12, M23},  // 3
    {H1, M12, M23, M3H},  // 4
    {H1_12},  // 5
    {H1_12, M23},  // 6
    {H1_12, M12_23},  // 7
    {H1_12, M12_23, M3H},  // 8
    {H1_12, M12_23, M23_3H},  // 9
    {H1_12, M12_23, M23_3H, M3H},  // 10
    {H1_23},  // 11
    {H1_23, M3H},  // 12
    {H1_23, M12_3H},  // 13
    {H1_23, M12_3H, M23},  // 14
    {H1_23, M12_3H, M23, M3H},  // 15
    {M3H},  // 16
    {H1_3H},  // 17
    {H1_3H, M12},  // 18
    {H1_3H, M12, M23},  // 19
    {H1_3H, M12, M23, M3H},  // 20
    {H1_12_23},  // 21
    {H1_12_23, M23_3H},  // 22
    {H1_12_23, M12_23_3H},  // 23
    {H1_12_23, M12_23_3H, M3H},  // 24
    {H1_12_23, M12_23_3H, M23_3H},  // 25
    {H1_12_23, M12_23_3H, M23_3H, M3H},  // 26
    {M12_23},  // 27
    {M23},  // 28
    {H1_12},  // 29
    {H1_12_3H},  // 30
    {H1_12_3H, M23},  // 31
    {H1_12_3H, M12_23},  // 32
    {H1_12_3H, M12_23, M3H},  // 33
    {H1_12_3H, M12_23, M23_3H},  // 34
    {H1_12_3H, M12_23, M23_3H, M3H},  // 35
    {M12_3H},  // 36
    {M3H},  // 37
    {M12},  // 38
    {H1},  // 39
    {H1_23_3H},  // 40
    {H1_23_3H, M3H},  // 41
    {H1_23_3H, M12_3H},  // 42
    {H1_23_3H, M12_3H, M23},  // 43
    {H1_23_3H, M12_3H, M23, M3H},  // 44
    {M3H},  // 45
    {M23_3H},  // 46
    {H1_12_23_3H},  // 47
    {H1_12_23_3H, M3H},  // 48
    {H1_12_23_3H, M23_3H},  // 49
    {H1_12_23_3H, M12_23_3H},  // 50
    {H1_12_23_3H, M12_23_3H, M3H},  // 51
    {H1_12_23_3H, M12_23_3H, M23_3H},  // 52
    {H1_12_23_3H, M12_23_3H, M23_3H, M3H},  // 53
    {M3H},  // 54
    {M12_23_3H},  // 55
    {M12},  // 56
    {M23},  // 57
    {H1_12_23, M3H},  // 58
    {M23_3H},  // 59
    {H1_12_23_3H, M23},  // 60
    {H1, M23_3H},  // 61
    {H1_12, M3H},  // 62
};
static_assert(std::size(kRunnerNotes) == 62);

void LightLeftBase(Game& g, Leg leg) {
  const layout::Box* box = nullptr;
  switch (leg) {
    case Leg::HomeToFirst: return;  // home plate has no light
    case Leg::FirstToSecond: box = &layout::kFirstBaseLight; break;
    case Leg::SecondToThird: box = &layout::kSecondBaseLight; break;
    case Leg::ThirdToHome: box = &layout::kThirdBaseLight; break;
  }
  g.m.screen.Line(box->x1, box->y1, box->x2, box->y2, layout::kEmptyLightColour,
                  LineKind::FilledBox);
}

void RunMoveGroup(Game& g, const MoveGroup& group, float delay) {
  struct Moving {
    const RunnerDot* dot;
    float x, y;
    int under;
  };
  std::array<Moving, 4> moving{};
  int count = 0;
  for (const RunnerDot* dot : group.dots) {
    if (dot == nullptr) break;
    LightLeftBase(g, dot->leg);
    moving[count++] = {dot, dot->x, dot->y, 0};
  }
  Screen& screen = g.m.screen;
  for (int step = 1; step <= group.steps; ++step) {
    for (int i = 0; i < count; ++i) {
      moving[i].under = screen.ColourAt(moving[i].x, moving[i].y);
      screen.Plot(moving[i].x, moving[i].y, colour::kYellow);
    }
    g.m.PollTraps();
    Wait(g, delay, LoopClass::Field);
    for (int i = 0; i < count; ++i) {
      Moving& m = moving[i];
      screen.Plot(m.x, m.y, m.under);
      if (step <= m.dot->xMoves) m.x += m.dot->dx;
      if (step <= m.dot->yMoves) m.y += m.dot->dy;
    }
    if (group.waits == 2) Wait(g, delay, LoopClass::Field);
  }
}

void RunRunnerNote(Game& g, float note) {
  if (note < 1 || note > static_cast<float>(std::size(kRunnerNotes))) return;
  const ObservedPhase phase(g.obs, Phase::Runners);
  for (Group group : kRunnerNotes[static_cast<int>(note) - 1]) {
    if (group == None) break;
    RunMoveGroup(g, kGroups[static_cast<int>(group)], g.s.announcerDelay);
  }
}

// --- the scoreboard text

void WhiteOnBlack(Game& g) {
  g.m.screen.SetColors(layout::kTextColour, layout::kTextBackground, g.m.screen.border());
}

// The home-run banner has painted over the board's text rows: blank them
// and print the header, the count and the labels again. The team rows are
// left to the scoreboard update that follows.
void RestoreScoreboardText(Game& g) {
  Screen& screen = g.m.screen;
  const std::string blanks(79, ' ');
  for (int row = layout::kBoardTopRow; row <= layout::kBoardBottomRow; ++row) layout::PrintAt(g.m.screen, {row, 1}, blanks);
  screen.Line(layout::kDividerX, layout::kBoardBottom, layout::kDividerX, 0, layout::kDividerColour);
  WhiteOnBlack(g);
  RedrawBoardHeader(g);
}

// --- the runner thrown out at the plate

constexpr double kOutMarkerX = 22, kOutMarkerY = 185;
constexpr std::string_view kOutTryingToScore = "Out trying to score      ";

void ShowRunnerOutAtHome(Game& g) {
  Screen& screen = g.m.screen;
  const int under = screen.ColourAt(kOutMarkerX, kOutMarkerY);
  screen.Plot(kOutMarkerX, kOutMarkerY, colour::kLightRed);
  screen.Turtle(OUT_LETTER);
  g.m.Sleep(2);
  screen.Plot(kOutMarkerX, kOutMarkerY, under);
  screen.Turtle(OUT_LETTER);
  g.s.outsCode += 2;  // the batter and the runner
  ShowMessage(g, kOutTryingToScore);
  g.s.runnerOutAtHome = 0;
}

void SetAnnouncerDelay(Game& g) {
  if (const int speed = GameSpeedSetting(g.s)) g.s.announcerDelay = kAnnouncerDelays[speed - 1];
}

}  // namespace

void AnnouncePlay(Game& g) {
  SetAnnouncerDelay(g);
  const int code = static_cast<int>(g.s.playResult);
  const MessageGroup group = ResultGroup(code);
  const bool homeRun = g.s.playResult == static_cast<float>(HOME_RUN);
  std::string_view messageText;

  if (!homeRun) {
    // A bunt's caption stays on the line until its result is shown.
    if (g.s.buntShown != 1) layout::PrintBlanksAt(g.m.screen, layout::kMessageLine, 25);
    if (group == MessageGroup::Early) messageText = ResultMessage(code);
    if (group == MessageGroup::AfterPause) {
      g.m.Sleep(1);
      messageText = ResultMessage(code);
    }
    ShowMessage(g, messageText);
  }

  RunRunnerNote(g, g.s.runnerNote);

  if (group == MessageGroup::Late) messageText = ResultMessage(code);
  if (homeRun) RestoreScoreboardText(g);

  WhiteOnBlack(g);
  ShowMessage(g, messageText);

  if (g.s.runnerOutAtHome >= 1) ShowRunnerOutAtHome(g);
}

}  // namespace korvex
