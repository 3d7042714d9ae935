/*
 * Checks the script that plays the typist for a host without a real keyboard. Read turns text into
 * keys, where a tilde and a number of milliseconds stand for a swing on the space bar;
 * TypeAtKeyWait releases the next key when the game waits for one, and Deliver moves whatever is
 * due by the given time into the Keyboard. Swings also come due through Deliver alone, with no
 * wait for a key, so the tests drive both calls with times that run forward.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/hosts/virtual_key_script.h"
#include "platform/keyboard.h"

namespace korvex {
namespace {

KeyScript ScriptOf(std::string_view text) {
  KeyScript script;
  std::string error;
  EXPECT_TRUE(script.Read(text, error)) << error;
  return script;
}

// The keys the keyboard holds, as text.
std::string Taken(Keyboard& keyboard) {
  // Taking the keys empties the queue, so a later call shows only what was delivered in between.
  std::string keys;
  while (keyboard.HasKey()) keys += keyboard.TakeKey().ch;
  return keys;
}

// What the script types at a wait for a key at time t, delivered at once.
std::string TypedAtKeyWait(KeyScript& script, Keyboard& keyboard, double t) {
  // The marker tells a script that has ended from a wait at which no key arrived, which gives an
  // empty string.
  if (!script.TypeAtKeyWait(t)) return "(run out)";
  script.Deliver(t, keyboard);
  return Taken(keyboard);
}

TEST(KeyScript, RefusesASwingWithoutItsDelay) {
  struct Case {
    std::string_view text;
    std::string_view where;
  };
  // Positions count from 1 and name the tilde, not what follows it: in "P~400~" the second tilde
  // is character 6. A delay of 60001 is refused like a missing one.
  for (const Case& c : {Case{"~", "character 1"}, Case{"P~", "character 2"}, Case{"P~x", "character 2"},
                        Case{"\r~60001", "character 2"}, Case{"P~400~", "character 6"}}) {
    SCOPED_TRACE(c.text);
    KeyScript script;
    std::string error;
    EXPECT_FALSE(script.Read(c.text, error));
    EXPECT_NE(error.find(c.where), std::string::npos) << error;
    EXPECT_TRUE(script.empty());
  }
}

TEST(KeyScript, TypesOneKeyAtEachWaitUntilItRunsOut) {
  KeyScript script = ScriptOf("ab\r");
  Keyboard keyboard;
  std::string typed;
  for (double t = 1; script.TypeAtKeyWait(t); t += 1) {
    script.Deliver(t, keyboard);
    typed += Taken(keyboard);
  }
  EXPECT_EQ(typed, "ab\r");
  // The fourth call, which found nothing left, is not counted as a wait.
  EXPECT_EQ(script.keyWaits(), 3u);
  EXPECT_FALSE(script.TypeAtKeyWait(10)) << "stays run out";
}

TEST(KeyScript, SwingsWhenItsTimeHasComeAfterTheKeyBefore) {
  KeyScript script = ScriptOf("P~400~250Q");
  Keyboard keyboard;
  // P goes in at 10, so the first swing is due at 10.4 and the second at 10.65; the looks at
  // 10.399 and 10.6 fall just short.
  EXPECT_EQ(TypedAtKeyWait(script, keyboard, 10), "P");
  script.Deliver(10.399, keyboard);
  EXPECT_FALSE(keyboard.HasKey()) << "not yet";
  script.Deliver(10.4, keyboard);
  ASSERT_TRUE(keyboard.HasKey());
  const Key swing = keyboard.TakeKey();
  EXPECT_EQ(swing.ch, ' ');
  EXPECT_EQ(swing.scanCode, kSpaceScanCode);
  // The second swing counts from the first; a late look presses it at once.
  script.Deliver(10.6, keyboard);
  EXPECT_FALSE(keyboard.HasKey());
  script.Deliver(11.5, keyboard);
  EXPECT_EQ(Taken(keyboard), " ");
  EXPECT_EQ(TypedAtKeyWait(script, keyboard, 12), "Q");
}

TEST(KeyScript, ASwingStillToComeAtAKeyWaitIsTypedThere) {
  // The pitch was a pick-off and over before the swing's time.
  KeyScript script = ScriptOf("P~2000P");
  Keyboard keyboard;
  script.TypeAtKeyWait(1);
  script.Deliver(1.5, keyboard);
  EXPECT_EQ(Taken(keyboard), "P");
  // The swing was due at 3, yet the wait at 2 takes it early. It is then used up, so the wait at 3
  // gets the P and no second space.
  EXPECT_EQ(TypedAtKeyWait(script, keyboard, 2), " ");
  EXPECT_EQ(TypedAtKeyWait(script, keyboard, 3), "P");
}

TEST(KeyScript, KeysWaitForRoomInAFullKeyboard) {
  KeyScript script = ScriptOf("x");
  Keyboard keyboard;
  for (std::size_t i = 0; i < Keyboard::kQueueCapacity; ++i) keyboard.Press(Key{'a', 30, 0});
  script.TypeAtKeyWait(1);
  script.Deliver(1, keyboard);
  EXPECT_EQ(Taken(keyboard), std::string(Keyboard::kQueueCapacity, 'a'));
  // No new wait is needed: the x was released at 1 and goes in at the first delivery that finds
  // room.
  script.Deliver(1.1, keyboard);
  EXPECT_EQ(Taken(keyboard), "x") << "kept, not lost";
}

}  // namespace
}  // namespace korvex
