#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "platform/hosts/virtual_host.h"
#include "platform/machine.h"

namespace korvex {
namespace {

struct MachineTest : ::testing::Test {
  VirtualHost host;
  Machine m{host};

  double CostOfWait(double n, LoopClass loop) {
    const double before = m.clock();
    m.Wait(n, loop);
    return m.clock() - before;
  }
};

constexpr LoopClass kLoopClasses[] = {LoopClass::CurvedPitch, LoopClass::StraightPitch,
                                      LoopClass::Field, LoopClass::ScriptedPath,
                                      LoopClass::FlightPace};

TEST_F(MachineTest, WaitCostsItsWholeIterations) {
  for (LoopClass loop : kLoopClasses) {
    SCOPED_TRACE(static_cast<int>(loop));
    EXPECT_GT(SecondsPerIteration(loop), 0);
    for (double none : {0.0, 0.99, -5.0, std::nan("")}) EXPECT_EQ(CostOfWait(none, loop), 0) << none;
    // A counted loop up to 2.7 runs twice.
    EXPECT_NEAR(CostOfWait(2.7, loop), 2 * SecondsPerIteration(loop), 1e-12);
    EXPECT_NEAR(CostOfWait(1000, loop), 1000 * SecondsPerIteration(loop), 1e-12);
    double previous = 0;
    for (double n : {1.0, 2.0, 3.0, 10.0, 300.0, 1200.0, 250000.0}) {
      const double cost = CostOfWait(n, loop);
      EXPECT_NEAR(CostOfWait(n, loop), cost, 1e-9) << "the same wait costs the same, " << n;
      EXPECT_GE(cost, previous) << "a longer wait never costs less, " << n;
      previous = cost;
    }
  }
}

TEST_F(MachineTest, DrawingCostsTimeAtTheNextCharge) {
  m.screen.SetMode(Mode::Graphics200);
  m.Charge();
  const double before = m.clock();
  m.screen.Line(0, 0, 100, 50, 15, LineKind::FilledBox);
  m.Wait(0, LoopClass::Field);
  EXPECT_GT(m.clock(), before);
}

TEST_F(MachineTest, PresentsOncePerFrameOfMachineTime) {
  for (int i = 0; i < 120; ++i) m.Advance(1.0 / 120);
  EXPECT_NEAR(static_cast<double>(host.presentations()), 60, 1);
  EXPECT_LT(m.clock() - host.now(), Machine::kFrameSeconds) << "each frame keeps the host in step";
  const auto before = host.presentations();
  m.Advance(5);  // one long wait: one frame at its end
  EXPECT_EQ(host.presentations(), before + 1);
  EXPECT_EQ(host.now(), m.clock());
}

// A white dot plotted and put back between two frames is still seen in the
// next frame, as the PC monitor's phosphor keeps it; after that frame it is gone.
TEST(MachineGlow, ADotFlashedBetweenFramesGlowsForOneFrame) {
  struct GlowHost : VirtualHost {
    std::vector<std::vector<std::pair<int, int>>> shown;
    void Present(const Screen& screen) override {
      VirtualHost::Present(screen);
      shown.push_back(screen.glowing());
    }
  } host;
  Machine m{host};
  m.screen.SetMode(Mode::Graphics200);
  m.Advance(Machine::kFrameSeconds);  // a frame boundary behind us
  host.shown.clear();
  m.screen.Plot(30, 40, 15);
  m.screen.Plot(30, 40, 2);   // put back before any frame
  m.screen.Plot(31, 40, 14);  // not a white dot
  m.Advance(Machine::kFrameSeconds);
  m.Advance(Machine::kFrameSeconds);
  ASSERT_EQ(host.shown.size(), 2u);
  EXPECT_EQ(host.shown[0], (std::vector<std::pair<int, int>>{{30, 40}}));
  EXPECT_TRUE(host.shown[1].empty());
}

TEST_F(MachineTest, ReadKeyTakesScriptedKeysOneAtATime) {
  host.TypeText("p");
  host.PressKey(Key{0, 72, 0});  // an arrow: one key, no character
  const Key p = m.ReadKey();
  EXPECT_EQ(p.ch, 'p');
  EXPECT_EQ(p.scanCode, 25);
  const Key up = m.ReadKey();
  EXPECT_EQ(up.ch, 0);
  EXPECT_EQ(up.scanCode, 72);
  EXPECT_GE(host.presentations(), 1u) << "the page is shown while the game waits";
  EXPECT_THROW(m.ReadKey(), HostClosed) << "no key will ever come";
}

TEST_F(MachineTest, AWaitingGameAsksTheCallbackForKeys) {
  m.Advance(3);
  std::vector<double> askedAt;
  host.onWaitForKey = [&](VirtualHost& h, double machineSeconds) {
    askedAt.push_back(machineSeconds);
    if (askedAt.size() == 1) h.TypeText("y");
  };
  EXPECT_EQ(m.ReadKey().ch, 'y');
  EXPECT_THROW(m.ReadKey(), HostClosed) << "asked again, the callback gives nothing";
  ASSERT_EQ(askedAt.size(), 2u);
  EXPECT_EQ(askedAt[0], 3);
  EXPECT_GT(askedAt[1], 3) << "the clock runs while the game waits";
}

// A pause ends early only on a key pressed while it lasts; that key stays
// queued. A key that was already waiting (typed during the last play) does
// not shorten it, nor any pause after it.
TEST_F(MachineTest, APauseEndsOnlyOnAKeyPressedDuringIt) {
  struct Case {
    const char* what;
    bool staleKey;
    double keyAt;       // machine seconds after the pause begins; < 0: none
    double pauseLasts;  // seconds, to within a frame
  };
  const Case cases[] = {
      {"no key", false, -1, 2},
      {"a key waiting from before", true, -1, 2},
      {"a key pressed half way", false, 1, 1},
      {"a waiting key and one pressed half way", true, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VirtualHost ownHost;
    Machine own{ownHost};
    own.Advance(10);
    if (c.staleKey) own.keyboard.Press(KeyForChar('p'));
    if (c.keyAt >= 0) ownHost.TypeTextAt(own.clock() + c.keyAt, "x");
    const double start = own.clock();
    own.Sleep(2);
    EXPECT_NEAR(own.clock() - start, c.pauseLasts, Machine::kFrameSeconds + 1e-9);
    // The next pause: the key of this one is as stale now.
    const double next = own.clock();
    own.Sleep(1);
    EXPECT_NEAR(own.clock() - next, 1, 1e-9);
    // Every key stays for whoever reads next.
    std::string queued;
    while (own.keyboard.HasKey()) queued += own.keyboard.TakeKey().ch;
    EXPECT_EQ(queued, std::string(c.staleKey ? "p" : "") + (c.keyAt >= 0 ? "x" : ""));
  }
}

// A host that sees what each presentation showed, and may hide from the
// machine when its next key comes.
struct WatchingHost : VirtualHost {
  bool tellsItsKeys = true;
  std::vector<std::uint64_t> shown;  // the screen's change count at each presentation
  void Present(const Screen& screen) override {
    VirtualHost::Present(screen);
    shown.push_back(screen.changes());
  }
  double NoKeyBefore() const override {
    return tellsItsKeys ? VirtualHost::NoKeyBefore() : -std::numeric_limits<double>::infinity();
  }
};

// A pause lets the frames before the next key pass unseen only once the
// page has been shown as it stands; the clock and the frames after it come
// out exactly as when every frame is shown.
TEST_F(MachineTest, APauseShowsThePageAndKeepsTheClockOfEveryFrame) {
  struct Run {
    double afterPause, afterKey, end;
    std::uint64_t presentedAfterPause;
    std::string keys;
  };
  auto run = [](bool tells, double start, double keyAt) {
    WatchingHost watched;
    watched.tellsItsKeys = tells;
    Machine machine{watched};
    machine.screen.SetMode(Mode::Graphics200);
    machine.Advance(start);
    watched.TypeTextAt(keyAt, "k");
    machine.screen.Plot(5, 5, 12);
    machine.Sleep(5);  // ends at the key
    Run r;
    r.afterKey = machine.clock();
    EXPECT_FALSE(watched.shown.empty());
    EXPECT_EQ(watched.shown.back(), machine.screen.changes()) << "the dot was shown";
    EXPECT_GE(std::count(watched.shown.begin(), watched.shown.end(), machine.screen.changes()), 1);
    machine.screen.Plot(6, 5, 12);
    machine.Sleep(2.5);  // no key comes
    r.afterPause = machine.clock();
    r.presentedAfterPause = watched.presentations();
    EXPECT_EQ(watched.shown.back(), machine.screen.changes()) << "the second dot was shown";
    for (int i = 0; i < 50; ++i) machine.Advance(0.0071);
    r.end = machine.clock();
    r.presentedAfterPause = watched.presentations() - r.presentedAfterPause;
    while (machine.keyboard.HasKey()) r.keys += machine.keyboard.TakeKey().ch;
    return r;
  };
  // Some frame boundaries do not divide back to their own frame (the one at
  // 62 frames, some near 16 s): the frame after one of them is a hair early.
  // A key just after it ends the pause at that very frame.
  const std::pair<double, double> startsAndKeys[] = {{0.3, 3.21}, {0.3, 1.045}, {15.95, 16.04}, {15.95, 17.3}};
  for (const auto& [start, keyAt] : startsAndKeys) {
    SCOPED_TRACE(keyAt);
    const Run skipped = run(true, start, keyAt), everyFrame = run(false, start, keyAt);
    EXPECT_EQ(skipped.afterKey, everyFrame.afterKey);  // exactly
    EXPECT_EQ(skipped.afterPause, everyFrame.afterPause);
    EXPECT_EQ(skipped.end, everyFrame.end);
    EXPECT_EQ(skipped.presentedAfterPause, everyFrame.presentedAfterPause) << "the frames after it fall alike";
    EXPECT_EQ(skipped.keys, "k");
    EXPECT_EQ(everyFrame.keys, "k");
  }
}

// A host may block through a wait for a key as long as the machine says
// nothing of its own is due: forever at a plain key wait, never past the
// next turn of line input's blinking cursor.
TEST_F(MachineTest, AKeyWaitTellsTheHostWhenItsNextChangeIsDue) {
  struct CalmHost : VirtualHost {
    std::vector<double> calms;
    double WaitForInputUpTo(double seconds, double calm) override {
      calms.push_back(calm);
      return VirtualHost::WaitForInputUpTo(seconds, calm);
    }
  };
  CalmHost calmHost;
  Machine machine{calmHost};
  machine.screen.SetMode(Mode::Graphics200);
  calmHost.TypeTextAt(0.5, "a");
  machine.ReadKey();
  ASSERT_FALSE(calmHost.calms.empty());
  for (double calm : calmHost.calms) EXPECT_EQ(calm, std::numeric_limits<double>::infinity());
  calmHost.calms.clear();
  calmHost.TypeTextAt(machine.clock() + 1, "b\r");
  EXPECT_EQ(machine.InputLine("? "), "b");
  ASSERT_FALSE(calmHost.calms.empty());
  for (double calm : calmHost.calms) {
    EXPECT_GE(calm, 0);
    EXPECT_LE(calm, Machine::kCursorBlinkSeconds + 1e-9);
  }
}

TEST_F(MachineTest, FlushKeysForgetsWhatWasTypedAhead) {
  m.keyboard.Press(KeyForChar('p'));
  host.TypeText("q");  // pressed, not yet taken from the host
  m.FlushKeys();
  EXPECT_FALSE(m.keyboard.HasKey());
  EXPECT_FALSE(host.HasScriptedKeys());
  host.TypeText("y");
  EXPECT_EQ(m.ReadKey().ch, 'y');
}

TEST_F(MachineTest, InputLineEchoesAndEdits) {
  m.screen.SetMode(Mode::Text80);
  m.screen.Locate(8, 15);
  host.TypeText("\b205\b");
  host.PressKey(Key{0, 59, 0});  // F1
  host.TypeText("\x1b\t\r");
  EXPECT_EQ(m.InputLine("Speed "), "20");
  std::string shown;
  for (int col = 15; col <= 23; ++col) shown += m.screen.CharAt(8, col);
  EXPECT_EQ(shown, "Speed 20 ");
}

// Typing stops at the end of the prompt's row, or earlier when the caller
// says so; nothing runs on to the next row, and Backspace after the last
// cell of the row blanks that cell.
TEST_F(MachineTest, InputLineStaysOnThePromptsRow) {
  struct Case {
    Mode mode;
    int row, col;
    std::size_t longest;
    std::string typed;
    std::string line;
    std::string rowShows;  // from the prompt's column to the end of the row
  };
  const std::string forty(40, '4');
  const Case cases[] = {
      {Mode::Text80, 3, 49, Machine::kRestOfRow, forty + "\r", std::string(26, '4'),
       "Speed " + std::string(26, '4')},
      {Mode::Text80, 3, 49, 30, forty + "\r", std::string(26, '4'), "Speed " + std::string(26, '4')},
      {Mode::Graphics200, 3, 49, 10, forty + "\r", std::string(10, '4'),
       "Speed " + std::string(10, '4') + std::string(16, '.')},
      {Mode::Text40, 25, 20, Machine::kRestOfRow, "abcdefghijklmnopqrstuvwxyz\b\bZ\r", "abcdefghijklmZ",
       "Speed abcdefghijklmZ "},
      // Backspace after the last cell of the row blanks that cell.
      {Mode::Graphics480, 17, 50, Machine::kRestOfRow, std::string(30, 'N') + "\b\r", std::string(24, 'N'),
       "Speed " + std::string(24, 'N') + " "},
      {Mode::Text80, 1, 75, Machine::kRestOfRow, "abc\r", "", "Speed "},  // no room at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    VirtualHost ownHost;
    Machine own{ownHost};
    own.screen.SetMode(c.mode);
    // Dots fill the page, so a stray character or a blank shows.
    for (int row = 1; row <= own.screen.textRows(); ++row) {
      own.screen.Locate(row, 1);
      own.screen.PrintText(std::string(static_cast<std::size_t>(own.screen.textColumns()), '.'));
    }
    own.screen.Locate(c.row, c.col);
    ownHost.TypeText(c.typed);
    const std::string line = own.InputLine("Speed ", c.longest);
    EXPECT_EQ(line.size() <= c.line.size() ? line : line.substr(0, c.line.size()), c.line);
    EXPECT_EQ(line.size(), c.line.size());
    std::string shown;
    for (int col = c.col; col <= own.screen.textColumns(); ++col) shown += own.screen.CharAt(c.row, col);
    EXPECT_EQ(shown.substr(0, c.rowShows.size()), c.rowShows);
    const int nextRow = c.row == own.screen.textRows() ? c.row - 1 : c.row + 1;
    for (int col = 1; col <= own.screen.textColumns(); ++col) {
      ASSERT_EQ(own.screen.CharAt(nextRow, col), '.') << "row " << nextRow << " column " << col;
    }
  }
}

// While a prompt waits, an underline in the prompt's colour blinks in the
// cell where the next character goes; Enter takes it away and leaves the
// page as it was.
TEST(MachineCursor, APromptShowsABlinkingCursorUntilEnter) {
  // The colour of the underline's first pixel at every frame shown.
  struct LookingHost : VirtualHost {
    int x = 0, y = 0;
    std::vector<int> seen;
    void Present(const Screen& screen) override {
      VirtualHost::Present(screen);
      seen.push_back(screen.PixelAt(x, y));
    }
  } host;
  Machine m{host};
  m.screen.SetMode(Mode::Graphics200);
  m.screen.Line(0, 0, 639, 199, 2, LineKind::FilledBox);  // grass under the text
  m.screen.SetColors(14, 0, 0);
  m.screen.Locate(5, 10);
  // The cell after "Name a" (column 16), its last pixel row.
  host.x = (16 - 1) * 8;
  host.y = 5 * 8 - 1;
  host.TypeTextAt(1, "a");
  host.TypeTextAt(2, "\r");
  EXPECT_EQ(m.InputLine("Name "), "a");
  const std::vector<int> seen = host.seen;
  EXPECT_NE(std::find(seen.begin(), seen.end(), 14), seen.end()) << "the cursor shows in the prompt's colour";
  EXPECT_NE(std::find(seen.begin(), seen.end(), 2), seen.end()) << "and blinks off";
  const auto changes = std::inner_product(seen.begin() + 1, seen.end(), seen.begin(), 0, std::plus<>(),
                                          [](int a, int b) { return a != b ? 1 : 0; });
  EXPECT_GE(changes, 4) << "on and off a few times a second";
  EXPECT_FALSE(m.screen.textCursorShown());
  for (int dx = 0; dx < 8; ++dx) {
    EXPECT_EQ(m.screen.PixelAt(host.x + dx, host.y), 2) << "the grass under the cursor is put back";
    EXPECT_EQ(m.screen.PixelAt(host.x + dx, host.y - 1), 2);
  }
}

// Once the line is full, at the end of the row or of the room it was given,
// the cursor blinks on the last character typed, where Backspace would take
// one away; never past it, and never gone.
TEST(MachineCursor, AFullLineShowsTheCursorOnItsLastCharacter) {
  struct Case {
    int col;
    std::size_t longest;
    int lastCol;  // the last character's column
  };
  const Case cases[] = {
      {70, Machine::kRestOfRow, 80},  // "Name " and 6 letters fill the row
      {10, 6, 20},                    // six letters, and the room is full
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.col);
    // The underline's colour in the last character's cell and the cell
    // after it, at every frame once the typing is over.
    struct LookingHost : VirtualHost {
      int x = 0, y = 0;
      double from = 0;
      std::vector<int> last, after;
      void Present(const Screen& screen) override {
        VirtualHost::Present(screen);
        if (now() < from) return;
        last.push_back(screen.PixelAt(x, y));
        if (x + 8 < 640) after.push_back(screen.PixelAt(x + 8, y));
      }
    } host;
    Machine m{host};
    m.screen.SetMode(Mode::Graphics200);
    m.screen.Line(0, 0, 639, 199, 2, LineKind::FilledBox);
    m.screen.SetColors(14, 0, 0);
    m.screen.Locate(5, c.col);
    host.x = (c.lastCol - 1) * 8;
    host.y = 5 * 8 - 1;
    host.from = 1.2;
    host.TypeTextAt(1, "abcdefgh");
    host.TypeTextAt(3, "\r");
    EXPECT_EQ(m.InputLine("Name ", c.longest), "abcdef");
    EXPECT_NE(std::find(host.last.begin(), host.last.end(), 14), host.last.end())
        << "the cursor shows on the last character";
    EXPECT_EQ(std::find(host.after.begin(), host.after.end(), 14), host.after.end()) << "and not after it";
    EXPECT_FALSE(m.screen.textCursorShown());
    EXPECT_EQ(m.screen.PixelAt(host.x, host.y), 0) << "the letter's own background is put back";
  }
}

TEST_F(MachineTest, ATrapPressedBeforeAPollRunsAtIt) {
  int swings = 0;
  m.keyboard.DefineTrap(15, 0, kSpaceScanCode);
  m.keyboard.SetTrapHandler(15, [&] { ++swings; });
  m.keyboard.TrapOn(15);
  m.beforePoll = [&] { m.keyboard.Press(Key{' ', kSpaceScanCode, 0}); };
  m.PollTraps();
  EXPECT_EQ(swings, 1);
  EXPECT_FALSE(m.keyboard.HasKey());
}

TEST_F(MachineTest, ClockTextFollowsTheMachineClock) {
  EXPECT_EQ(m.ClockText(), "12:00:00");
  EXPECT_FALSE(host.SetStartTime("24:00:00"));
  EXPECT_FALSE(host.SetStartTime("9:00:00"));
  ASSERT_TRUE(host.SetStartTime("23:59:58"));
  m.Advance(1.9);
  EXPECT_EQ(m.ClockText(), "23:59:59");
  m.Advance(0.2);
  EXPECT_EQ(m.ClockText(), "00:00:00");
  m.Advance(3600 + 37);
  EXPECT_EQ(m.ClockText(), "01:00:37");
}

}  // namespace
}  // namespace korvex
