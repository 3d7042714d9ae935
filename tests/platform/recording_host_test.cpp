// The recording host: what passes from a host to the machine is kept, and
// given back it makes the machine do the same again, clock and all; a
// machine that goes another way is stopped at the next call.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/hosts/virtual_host.h"
#include "platform/machine.h"
#include "platform/recording_host.h"

namespace korvex {
namespace {

struct Kept : InputSink {
  void Take(const HostInput& input) override { inputs.push_back(input); }
  std::vector<HostInput> inputs;
};

// What a machine did with its inputs: the keys it read, the swings, the
// clock text and its clock at the end.
struct Driven {
  std::string keys;
  int swings = 0;
  std::string clockText;
  double clock = 0;
};

// Reads three keys, runs polling points with a swing pressed at one of
// them, reads the clock and a line.
Driven Drive(Machine& m, bool pressSwing, double extraWait = 0) {
  Driven run;
  m.keyboard.DefineTrap(15, 0, kSpaceScanCode);
  m.keyboard.SetTrapHandler(15, [&] { ++run.swings; });
  m.keyboard.TrapOn(15);
  for (int i = 0; i < 3; ++i) run.keys += m.ReadKey().ch;
  m.Wait(extraWait, LoopClass::FlightPace);
  int polls = 0;
  if (pressSwing) {
    m.beforePoll = [&] {
      if (++polls == 40) m.keyboard.Press(Key{' ', kSpaceScanCode, 0});
    };
  }
  for (int i = 0; i < 100; ++i) {
    m.PollTraps();
    m.Advance(0.003);
  }
  m.beforePoll = nullptr;
  run.clockText = m.ClockText();
  run.keys += m.InputLine("");
  run.clock = m.clock();
  return run;
}

TEST(RecordingHost, GivenBackTheInputsTheMachineDoesTheSameBitForBit) {
  Kept kept;
  Driven recorded;
  {
    VirtualHost inner;
    inner.SetStartTime("10:31:07");
    inner.TypeTextAfter(0.7, "ab");
    inner.onWaitForKey = [](VirtualHost& h, double now) {
      if (now < 5) h.TypeTextAfter(1.2345678, now < 2 ? "c" : "xy\r");
    };
    RecordingHost host(inner, &kept);
    Machine m(host);
    host.Attach(m);
    recorded = Drive(m, true);
  }
  ASSERT_EQ(recorded.keys, "abcxy");
  ASSERT_EQ(recorded.swings, 1);
  bool trapped = false;
  for (const HostInput& input : kept.inputs) trapped = trapped || input.trapped;
  EXPECT_TRUE(trapped);

  VirtualHost silent;  // no keys, another clock: everything comes from the inputs
  silent.SetStartTime("23:00:00");
  RecordingHost host(silent, kept.inputs, nullptr);
  Machine m(host);
  host.Attach(m);
  const Driven replayed = Drive(m, false);
  EXPECT_EQ(replayed.keys, recorded.keys);
  EXPECT_EQ(replayed.swings, 1);
  EXPECT_EQ(replayed.clockText, recorded.clockText);
  EXPECT_EQ(replayed.clock, recorded.clock);  // exactly
  EXPECT_TRUE(host.exhausted());
  EXPECT_FALSE(host.outOfStep());
}

// The frames of a pause that pass unseen still count as delivery points, so
// a key typed during a pause, or after it, comes back at its own point.
TEST(RecordingHost, KeysAroundPausesComeBackAtTheirPoints) {
  auto drive = [](Machine& m) {
    std::string keys;
    m.Advance(0.4);
    m.Sleep(6);  // a key ends it
    keys += m.ReadKey().ch;
    m.Sleep(2);  // none comes
    for (int i = 0; i < 30; ++i) m.Advance(0.01);
    keys += m.ReadKey().ch;
    return std::pair{keys, m.clock()};
  };
  Kept kept;
  std::pair<std::string, double> recorded;
  {
    VirtualHost inner;
    inner.TypeTextAt(2.5, "a");
    inner.TypeTextAt(5.2, "b");
    RecordingHost host(inner, &kept);
    Machine m(host);
    host.Attach(m);
    recorded = drive(m);
  }
  ASSERT_EQ(recorded.first, "ab");
  VirtualHost silent;
  RecordingHost host(silent, kept.inputs, nullptr);
  Machine m(host);
  host.Attach(m);
  const auto replayed = drive(m);
  EXPECT_EQ(replayed.first, recorded.first);
  EXPECT_EQ(replayed.second, recorded.second);  // exactly
  EXPECT_TRUE(host.exhausted());
  EXPECT_FALSE(host.outOfStep());
}

TEST(RecordingHost, AMachineThatGoesAnotherWayIsStopped) {
  Kept kept;
  {
    VirtualHost inner;
    inner.TypeText("abc");
    inner.onWaitForKey = [](VirtualHost& h, double) { h.TypeText("z\r"); };
    RecordingHost host(inner, &kept);
    Machine m(host);
    host.Attach(m);
    Drive(m, true);
  }
  VirtualHost silent;
  RecordingHost host(silent, kept.inputs, nullptr);
  Machine m(host);
  host.Attach(m);
  // A wait the recording never had: the swing's polling point comes at
  // another time.
  EXPECT_THROW(Drive(m, false, 1000), HostClosed);
  ASSERT_TRUE(host.outOfStep());
  EXPECT_NE(host.outOfStep()->find("recorded at"), std::string::npos) << *host.outOfStep();
  EXPECT_TRUE(host.stoppedItself());
}

}  // namespace
}  // namespace korvex
