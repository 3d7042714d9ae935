#include <gtest/gtest.h>

#include <cmath>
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
// next frame, as the old monitor's phosphor kept it; after that frame it is gone.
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

TEST_F(MachineTest, SleepEndsEarlyOnAKeyAndLeavesIt) {
  m.Sleep(2);
  EXPECT_NEAR(m.clock(), 2, 1e-9) << "a sleep with no key is no wait for a key";
  host.TypeText("x");
  m.Sleep(5);
  EXPECT_LE(m.clock(), 2 + Machine::kFrameSeconds + 1e-9);
  ASSERT_TRUE(m.keyboard.HasKey());
  EXPECT_EQ(m.ReadKey().ch, 'x');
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

TEST_F(MachineTest, InputLineKeepsAtMost255Characters) {
  host.TypeText(std::string(300, 'a') + "\r");
  EXPECT_EQ(m.InputLine(""), std::string(255, 'a'));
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
