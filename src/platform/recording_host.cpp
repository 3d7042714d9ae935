#include "platform/recording_host.h"

#include <cmath>
#include <limits>
#include <utility>

#include "platform/machine.h"

namespace korvex {

namespace {

// Longer than any wait for a key could last (a day); keeps the conversion
// to whole microseconds in range whatever a host returns.
constexpr double kLongestWaitSeconds = 86400;

std::string TimeText(std::int64_t micros) {
  return std::to_string(micros / 1000000) + "." +
         std::to_string(1000000 + micros % 1000000).substr(1) + " s";
}

}  // namespace

std::int64_t MicrosOf(double seconds) {
  if (!(seconds > 0)) return 0;
  return std::llround(std::min(seconds, 1e12) * 1e6);
}

RecordingHost::RecordingHost(Host& inner, InputSink* sink) : inner_(inner), sink_(sink) {}

RecordingHost::RecordingHost(Host& inner, std::vector<HostInput> inputs, InputSink* sink)
    : inner_(inner), sink_(sink), replaying_(true) {
  for (std::size_t order = 0; order < inputs.size(); ++order) {
    Pending pending{order, std::move(inputs[order])};
    switch (pending.input.kind) {
      case HostInput::Kind::Key:
        keys_.push_back(std::move(pending));
        break;
      case HostInput::Kind::Wait:
        waits_.push_back(std::move(pending));
        break;
      case HostInput::Kind::Clock:
        clocks_.push_back(std::move(pending));
        break;
      case HostInput::Kind::Pause:
        pauses_.push_back(std::move(pending));  // the machine never saw the pause
        break;
    }
  }
}

void RecordingHost::Attach(Machine& machine) {
  machine_ = &machine;
  if (replaying_ || !sink_) return;
  machine.keyboard.onPress = [this](const Key& key, bool trapped) {
    HostInput input;
    input.kind = HostInput::Kind::Key;
    input.micros = MicrosOf(Now());
    input.point = point_;
    input.key = key;
    input.trapped = trapped;
    Tell(input);
  };
}

bool RecordingHost::exhausted() const { return keys_.empty() && waits_.empty() && clocks_.empty(); }

void RecordingHost::CheckStop() const {
  if (stopping_) throw HostClosed();
}

double RecordingHost::Now() const { return machine_ ? machine_->clock() : 0; }

void RecordingHost::Tell(const HostInput& input) {
  if (sink_) sink_->Take(input);
}

void RecordingHost::TellAgain(const Pending& pending) {
  while (!pauses_.empty() && pauses_.front().order < pending.order) {
    Tell(pauses_.front().input);
    pauses_.pop_front();
  }
  Tell(pending.input);
}

void RecordingHost::OutOfStep(std::string what) {
  if (!outOfStep_) outOfStep_ = std::move(what);
  Stop();
}

void RecordingHost::NotePause(bool begins) {
  if (replaying_) return;
  HostInput input;
  input.kind = HostInput::Kind::Pause;
  input.micros = MicrosOf(Now());
  input.pauseBegins = begins;
  Tell(input);
}

// --- the host's calls

void RecordingHost::Present(const Screen& screen) {
  CheckStop();
  inner_.Present(screen);
}

void RecordingHost::SyncTo(double machineSeconds) {
  CheckStop();
  inner_.SyncTo(machineSeconds);
}

void RecordingHost::QueueNote(const Note& note) {
  CheckStop();
  inner_.QueueNote(note);
}

void RecordingHost::CutSound(double machineSeconds) {
  CheckStop();
  inner_.CutSound(machineSeconds);
}

double RecordingHost::NoKeyBefore() const {
  // Replaying, the inner host still has to be looked after (a window to
  // keep in step), and the next key is the recorded one: a millisecond
  // early, so that no rounding of its microseconds lets its frame pass.
  const double inner = inner_.NoKeyBefore();
  if (!replaying_ || keys_.empty()) return inner;
  return std::min(inner, static_cast<double>(keys_.front().input.micros) / 1e6 - 1e-3);
}

void RecordingHost::FramesSkipped(std::uint64_t count) {
  point_ += static_cast<std::int64_t>(count);
  inner_.FramesSkipped(count);
}

void RecordingHost::PumpEvents(Keyboard& keyboard) { Deliver(keyboard, false, Now()); }

void RecordingHost::ServePollPoint(double machineSeconds, Keyboard& keyboard) {
  Deliver(keyboard, true, machineSeconds);
}

void RecordingHost::Deliver(Keyboard& keyboard, bool pollPoint, double machineSeconds) {
  CheckStop();
  ++point_;
  if (!replaying_) {
    // The keys the inner host presses are told by the keyboard's listener.
    if (pollPoint) {
      inner_.ServePollPoint(machineSeconds, keyboard);
    } else {
      inner_.PumpEvents(keyboard);
    }
    return;
  }
  // The window is still looked after (closing it, the viewer's keys), but
  // what the inner host takes from the keyboard does not reach the game.
  if (pollPoint) {
    inner_.ServePollPoint(machineSeconds, dropped_);
  } else {
    inner_.PumpEvents(dropped_);
  }
  dropped_.ClearQueue();
  GiveBackKeys(keyboard, machineSeconds);
}

void RecordingHost::GiveBackKeys(Keyboard& keyboard, double machineSeconds) {
  if (!keys_.empty() && keys_.front().input.point < point_) {
    OutOfStep("a key recorded at " + TimeText(keys_.front().input.micros) + " was never taken");
    return;
  }
  while (!keys_.empty() && keys_.front().input.point == point_) {
    const HostInput& input = keys_.front().input;
    if (input.micros != MicrosOf(machineSeconds)) {
      OutOfStep("a key recorded at " + TimeText(input.micros) + " comes at " +
                TimeText(MicrosOf(machineSeconds)));
      return;
    }
    keyboard.Press(input.key);
    TellAgain(keys_.front());
    keys_.pop_front();
  }
}

double RecordingHost::WaitForInput(double seconds) { return WaitForInputUpTo(seconds, 0); }

double RecordingHost::WaitForInputUpTo(double seconds, double calm) {
  CheckStop();
  if (!replaying_) {
    // Whole microseconds, so that what is replayed is exactly what the
    // machine was given.
    const double waited = std::min(inner_.WaitForInputUpTo(seconds, calm), kLongestWaitSeconds);
    HostInput input;
    input.kind = HostInput::Kind::Wait;
    input.micros = MicrosOf(Now());
    input.waitMicros = MicrosOf(waited);
    Tell(input);
    return static_cast<double>(input.waitMicros) / 1e6;
  }
  if (waits_.empty()) {
    // The recording ends here: the player left the game while it waited.
    Stop();
    throw HostClosed();
  }
  const Pending pending = waits_.front();
  const HostInput& input = pending.input;
  waits_.pop_front();
  if (input.micros != MicrosOf(Now())) {
    OutOfStep("a wait for a key recorded at " + TimeText(input.micros) + " comes at " +
              TimeText(MicrosOf(Now())));
    throw HostClosed();
  }
  TellAgain(pending);
  return static_cast<double>(input.waitMicros) / 1e6;
}

std::string RecordingHost::WallClock(double machineSeconds) {
  CheckStop();
  if (!replaying_) {
    HostInput input;
    input.kind = HostInput::Kind::Clock;
    input.micros = MicrosOf(machineSeconds);
    input.clock = inner_.WallClock(machineSeconds);
    Tell(input);
    return input.clock;
  }
  if (clocks_.empty()) {
    OutOfStep("the clock was read at " + TimeText(MicrosOf(machineSeconds)) +
              " but the recording has no more clock readings");
    throw HostClosed();
  }
  const Pending pending = clocks_.front();
  const HostInput& input = pending.input;
  clocks_.pop_front();
  if (input.micros != MicrosOf(machineSeconds)) {
    OutOfStep("the clock reading recorded at " + TimeText(input.micros) + " comes at " +
              TimeText(MicrosOf(machineSeconds)));
    throw HostClosed();
  }
  TellAgain(pending);
  return input.clock;
}

}  // namespace korvex
