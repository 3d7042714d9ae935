// The game tells its host what it waits for, so that a controller or a touch
// can answer it: the pages, each question of the start-up with its tag and
// what is typed so far, the keys before a pitch, the traps catching during
// it, and which answers were taken.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/hosts/virtual_host.h"
#include "scoreboard/own.h"
#include "shell/cycle.h"
#include "shell/game.h"
#include "support/board.h"

namespace korvex {
namespace {

class ListeningHost : public VirtualHost {
 public:
  struct Told {
    WaitKind kind;
    std::string tag, typed, firstAnswer;
    int lowest, highest;
  };
  std::vector<Told> waits;
  std::vector<std::pair<std::string, std::string>> answers;

  void WaitBegins(const KeyWait& wait) override {
    waits.push_back({wait.kind, std::string(wait.line.tag), std::string(wait.typed),
                     std::string(wait.line.firstAnswer), wait.line.lowest, wait.line.highest});
  }
  void LineAnswered(std::string_view tag, std::string_view line) override {
    answers.emplace_back(tag, line);
  }
};

// The kinds told, each run of the same kind as one (the line's keys apart).
std::vector<WaitKind> KindsOf(const std::vector<ListeningHost::Told>& waits) {
  std::vector<WaitKind> kinds;
  for (const ListeningHost::Told& w : waits) {
    if (kinds.empty() || kinds.back() != w.kind) kinds.push_back(w.kind);
  }
  return kinds;
}

TEST(ToldWaits, TheStartUpAPitchAndTheQuestionsAnswered) {
  ListeningHost host;
  // Title, welcome, speeds page; a refused game speed, then 10 and 12; a
  // visiting team and an empty home name; one pitch; S with 9 and 8; Q.
  host.TypeText("xxx");
  host.TypeText("ab\b\r10\r12\rSox\r\r");
  host.TypeText("P");
  host.onWaitForKey = [step = 0](VirtualHost& h, double) mutable {
    h.TypeText(step++ == 0 ? "S9\r8\rQ" : "");
  };
  Game g(host);
  try {
    RunProgram(g);  // Q leaves
  } catch (const HostClosed&) {
    ADD_FAILURE() << "the keys ran out";
  }

  using K = WaitKind;
  const std::vector<WaitKind> startUp = {K::AnyKey, K::Running, K::AnyKey, K::Running, K::AnyKey, K::Running,
                                         K::Line,   K::Running, K::Line,   K::Running, K::Line,   K::Running,
                                         K::Line,   K::Running, K::Line,   K::Running, K::Keys,   K::Running};
  const std::vector<WaitKind> kinds = KindsOf(host.waits);
  ASSERT_GE(kinds.size(), startUp.size() + 1);
  EXPECT_EQ(std::vector<WaitKind>(kinds.begin(), kinds.begin() + static_cast<long>(startUp.size())), startUp);
  // The pitch: the traps catch the space bar while the ball comes.
  EXPECT_EQ(kinds[startUp.size()], K::Catching);

  // Each key of a line is waited for with what is typed so far.
  std::vector<std::string> gameSpeedTyped;
  for (const ListeningHost::Told& w : host.waits) {
    if (w.kind == K::Line && w.tag == "game_speed") gameSpeedTyped.push_back(w.typed);
  }
  const std::vector<std::string> typedAtStart = {"", "a", "ab", "a", "", "1"};
  ASSERT_GE(gameSpeedTyped.size(), typedAtStart.size());
  EXPECT_EQ(std::vector<std::string>(gameSpeedTyped.begin(), gameSpeedTyped.begin() + 6), typedAtStart);
  for (const ListeningHost::Told& w : host.waits) {
    if (w.kind != K::Line) continue;
    const bool speed = w.tag == "game_speed" || w.tag == "pitching_speed";
    EXPECT_TRUE(speed || w.tag == "visitors" || w.tag == "home") << w.tag;
    EXPECT_EQ(w.lowest, speed ? 1 : 0) << w.tag;
    EXPECT_EQ(w.highest, speed ? 20 : 0) << w.tag;
    const std::string first = w.tag == "visitors" ? "Visitors" : w.tag == "home" ? "Home" : "";
    EXPECT_EQ(w.firstAnswer, first) << w.tag;
  }
  // Taken answers only: not the refused speed, not the empty name; the
  // speeds after S under the same tags as at the start.
  const std::vector<std::pair<std::string, std::string>> answered = {
      {"game_speed", "10"}, {"pitching_speed", "12"}, {"visitors", "Sox"}, {"game_speed", "9"}, {"pitching_speed", "8"}};
  EXPECT_EQ(host.answers, answered);
}

// The question at the end of a game is told as one answered yes or no,
// and the wait is over once answered.
TEST(ToldWaits, TheEndOfGameQuestion) {
  ListeningHost host;
  Game g(host);
  test::NewGameOnABlankPage(g);
  g.s.inning = 9;
  g.s.outsCode = 7;
  test::AnswerWhenAsked(host, Key{'n'});
  FinishGame(g);
  std::vector<WaitKind> kinds = KindsOf(host.waits);
  ASSERT_GE(kinds.size(), 2u);
  EXPECT_EQ(kinds[kinds.size() - 2], WaitKind::YesNo);
  EXPECT_EQ(kinds.back(), WaitKind::Running);
  EXPECT_EQ(g.s.quitRequested, 1);
}

}  // namespace
}  // namespace korvex
