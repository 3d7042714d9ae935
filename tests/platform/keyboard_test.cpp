#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>

#include "platform/keyboard.h"

namespace korvex {
namespace {

constexpr int kSwingTrap = 15;
const Key kSpace{' ', kSpaceScanCode, 0};

// Runs a little script against trap 15 on the space bar:
//   on / off / hold   switch the trap
//   define            define it again, as the game does before every pitch
//   press             the space bar without lock keys
//   poll              a polling point
//   =n                the handler has run n times so far
//   kn                n keys wait in the queue
void RunTrapScript(std::string_view script) {
  Keyboard keyboard;
  int runs = 0;
  keyboard.DefineTrap(kSwingTrap, 0, kSpaceScanCode);
  keyboard.SetTrapHandler(kSwingTrap, [&] {
    EXPECT_EQ(keyboard.trapState(kSwingTrap), TrapState::Held) << "held while it runs";
    ++runs;
  });
  std::istringstream words{std::string(script)};
  for (std::string word; words >> word;) {
    SCOPED_TRACE(word);
    if (word == "on") {
      keyboard.TrapOn(kSwingTrap);
    } else if (word == "off") {
      keyboard.TrapOff(kSwingTrap);
    } else if (word == "hold") {
      keyboard.TrapHold(kSwingTrap);
    } else if (word == "define") {
      keyboard.DefineTrap(kSwingTrap, 0, kSpaceScanCode);
    } else if (word == "press") {
      keyboard.Press(kSpace);
    } else if (word == "poll") {
      keyboard.PollTraps();
    } else if (word[0] == '=') {
      EXPECT_EQ(runs, std::stoi(word.substr(1)));
    } else if (word[0] == 'k') {
      int keys = 0;
      while (keyboard.HasKey()) {
        keyboard.TakeKey();
        ++keys;
      }
      EXPECT_EQ(keys, std::stoi(word.substr(1)));
    } else {
      FAIL() << "unknown word";
    }
  }
}

TEST(KeyTraps, FollowTheOffOnHeldPendingRules) {
  struct Row {
    const char* rule;
    const char* script;
  };
  constexpr Row kRows[] = {
      {"a press while off is lost to the trap and is an ordinary key", "press on poll =0 k1"},
      {"a press while on runs the handler at the next poll only", "on press =0 k0 poll =1 poll =1"},
      {"a second press before the poll runs the handler once", "on press press poll =1 poll =1"},
      {"a press after the handler ran runs it again", "on press poll press poll =2"},
      {"a press while held waits until the trap is on", "hold press k0 poll poll =0 on =0 poll =1 poll =1"},
      {"switching off clears the mark", "on hold press off on poll =0"},
      {"switching off, even while on, clears the mark", "on press off on poll =0"},
      {"holding keeps the mark", "on press hold poll =0 on poll =1"},
      {"defining again keeps state and mark", "on press define poll =1 press define poll =2"},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.rule);
    RunTrapScript(row.script);
  }
}

TEST(KeyTraps, SpaceBarSwingsWhateverTheLockKeys) {
  // The game's four swing traps: the space bar with no lock key, Num Lock,
  // Caps Lock and both.
  constexpr int kFlags[] = {0, 32, 64, 96};
  struct Row {
    int pressFlags;
    int trapThatRuns;  // 0: none; the press is an ordinary key
  };
  constexpr Row kRows[] = {{0, 15}, {32, 16}, {64, 17}, {96, 18}, {16, 0}, {33, 0}};
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.pressFlags);
    Keyboard keyboard;
    int ran[Keyboard::kTraps + 1] = {};
    for (int i = 0; i < 4; ++i) {
      const int n = 15 + i;
      keyboard.DefineTrap(n, kFlags[i], kSpaceScanCode);
      keyboard.SetTrapHandler(n, [&ran, n] { ++ran[n]; });
      keyboard.TrapOn(n);
    }
    keyboard.Press(Key{' ', kSpaceScanCode, row.pressFlags});
    keyboard.PollTraps();
    for (int n = 15; n <= 18; ++n) EXPECT_EQ(ran[n], n == row.trapThatRuns ? 1 : 0) << n;
    EXPECT_EQ(keyboard.HasKey(), row.trapThatRuns == 0);
  }
}

TEST(KeyTraps, AHandlerThatHoldsItsTrapsLeavesThemHeld) {
  Keyboard keyboard;
  int runs = 0;
  for (int n = 15; n <= 18; ++n) {
    keyboard.DefineTrap(n, 0, kSpaceScanCode);
    keyboard.SetTrapHandler(n, [&] {
      ++runs;
      for (int t = 15; t <= 18; ++t) keyboard.TrapHold(t);
    });
    keyboard.TrapOn(n);
  }
  keyboard.Press(kSpace);
  keyboard.PollTraps();
  keyboard.Press(kSpace);  // a later press waits for the traps to come on
  keyboard.PollTraps();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(keyboard.trapState(15), TrapState::Held);
  EXPECT_TRUE(keyboard.trapPending(15));
  keyboard.TrapOn(15);
  keyboard.PollTraps();
  EXPECT_EQ(runs, 2);
}

TEST(KeyQueue, KeepsOrderAndAsManyKeysAsThePcDid) {
  Keyboard keyboard;
  for (int i = 0; i < 20; ++i) keyboard.Press(Key{static_cast<char>('a' + i), 0, 0});
  for (std::size_t i = 0; i < Keyboard::kQueueCapacity; ++i) {
    ASSERT_TRUE(keyboard.HasKey());
    EXPECT_EQ(keyboard.TakeKey().ch, static_cast<char>('a' + i));
  }
  EXPECT_FALSE(keyboard.HasKey());
  // Traps out of range are ignored rather than written past the table.
  keyboard.DefineTrap(0, 0, kSpaceScanCode);
  keyboard.TrapOn(21);
  EXPECT_EQ(keyboard.trapState(21), TrapState::Off);
}

}  // namespace
}  // namespace korvex
