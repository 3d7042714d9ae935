// What a controller's buttons and the recall key type at each wait: only
// keys the game already reads, a number stepped within its range, the
// answer given before (or the question's first answer) on an empty line.
#include "platform/wait_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvex {
namespace {

constexpr LineQuestion kSpeed{"game_speed", 1, 20, ""};
constexpr LineQuestion kVisitors{"visitors", 0, 0, "Visitors"};

// The characters of a run of keys ('\b' Backspace, '\r' Enter), each with
// the scan code of its key checked.
std::string Typed(const std::vector<Key>& keys) {
  std::string text;
  for (const Key& key : keys) {
    EXPECT_NE(key.scanCode, 0) << int{key.ch};
    text.push_back(key.ch);
  }
  return text;
}

WaitKeys At(WaitKind kind, const LineQuestion& question = {}, std::string_view typed = {}) {
  WaitKeys keys;
  keys.Begins(KeyWait{kind, question, typed});
  return keys;
}

TEST(WaitKeys, EachButtonTypesTheKeyOfTheWait) {
  using K = WaitKind;
  using R = PadRole;
  struct Case {
    WaitKind kind;
    PadRole role;
    std::string keys;
  };
  const Case cases[] = {
      // In play and before a pitch: A the space bar, X P, Y H.
      {K::Running, R::A, " "}, {K::Catching, R::A, " "}, {K::Keys, R::A, " "},
      {K::Keys, R::X, "p"},    {K::Keys, R::Y, "h"},     {K::Catching, R::X, "p"},
      {K::Keys, R::B, ""},     {K::Keys, R::Up, ""},     {K::Running, R::Down, ""},
      // A page goes on at any of them.
      {K::AnyKey, R::A, " "},  {K::AnyKey, R::B, " "},   {K::AnyKey, R::Y, " "}, {K::AnyKey, R::Up, " "},
      // The end-of-game question: only A and B answer it (any other key
      // would mean no).
      {K::YesNo, R::A, "y"},   {K::YesNo, R::B, "n"},    {K::YesNo, R::X, ""},   {K::YesNo, R::Y, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Typed(At(c.kind).Press(c.role)), c.keys) << static_cast<int>(c.kind) << " " << static_cast<int>(c.role);
  }
}

TEST(WaitKeys, UpAndDownStepTheNumberWithinItsRange) {
  struct Case {
    std::string typed;
    PadRole role;
    std::string keys;
  };
  const Case cases[] = {
      {"", PadRole::Up, "1"},          {"", PadRole::Down, "1"},        {"7", PadRole::Up, "\b8"},
      {"7", PadRole::Down, "\b6"},     {"20", PadRole::Up, "\b\b20"},   {"1", PadRole::Down, "\b1"},
      {"9", PadRole::Up, "\b10"},      {"10", PadRole::Down, "\b\b9"},  {"2.5", PadRole::Up, "\b\b\b3"},
      {"2.5", PadRole::Down, "\b\b\b2"}, {"x", PadRole::Up, "\b1"},     {"99", PadRole::Down, "\b\b20"},
      // A and B: Enter and Backspace on a line with something typed.
      {"7", PadRole::A, "\r"},         {"7", PadRole::B, "\b"},         {"7", PadRole::X, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Typed(At(WaitKind::Line, kSpeed, c.typed).Press(c.role)), c.keys) << c.typed;
  }
  // A name is no number: up and down do nothing there.
  EXPECT_TRUE(At(WaitKind::Line, kVisitors, "Sox").Press(PadRole::Up).empty());
}

TEST(WaitKeys, AnEmptyLineGetsTheAnswerGivenBefore) {
  // The first time: a name's first answer, a speed's none (A is Enter).
  EXPECT_EQ(Typed(At(WaitKind::Line, kVisitors).Press(PadRole::A)), "Visitors");
  EXPECT_EQ(Typed(At(WaitKind::Line, kSpeed).Press(PadRole::A)), "\r");
  EXPECT_TRUE(At(WaitKind::Line, kSpeed).Recall().empty());

  WaitKeys keys = At(WaitKind::Line, kSpeed);
  keys.Answered("game_speed", "12");
  keys.Answered("visitors", "Sox");
  EXPECT_EQ(Typed(keys.Press(PadRole::A)), "12");
  EXPECT_EQ(Typed(keys.Recall()), "12");
  // Typed into the line as it is followed, then confirmed with A.
  for (const Key& key : keys.Recall()) keys.Typed(key);
  EXPECT_EQ(keys.typed(), "12");
  EXPECT_EQ(Typed(keys.Press(PadRole::A)), "\r");
  // The recall key over something typed takes it away first.
  EXPECT_EQ(Typed(keys.Recall()), "\b\b12");
  keys.Begins(KeyWait{WaitKind::Line, kVisitors, ""});
  EXPECT_EQ(Typed(keys.Press(PadRole::A)), "Sox");
  // No line, nothing to recall.
  keys.Begins(KeyWait{WaitKind::Keys, {}, ""});
  EXPECT_TRUE(keys.Recall().empty());
}

TEST(WaitKeys, KeysTypedMeanwhileAreFollowedUntilTheMachineTellsAgain) {
  WaitKeys keys = At(WaitKind::Line, kSpeed, "1");
  keys.Typed(Key{'5', 6, 0});
  EXPECT_EQ(Typed(keys.Press(PadRole::Up)), "\b\b16");
  keys.Typed(Key{'\b', 14, 0});
  EXPECT_EQ(keys.typed(), "1");
  // Enter ends the line: until the machine says what comes next, a button
  // is what it is in play.
  keys.Typed(Key{'\r', 28, 0});
  EXPECT_EQ(keys.kind(), WaitKind::Running);
  EXPECT_EQ(Typed(keys.Press(PadRole::A)), " ");
}

}  // namespace
}  // namespace korvex
