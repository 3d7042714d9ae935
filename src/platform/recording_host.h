// A host in front of another host that keeps, or gives back, everything the
// machine takes from its host: the keys delivered to the keyboard (at frames
// and at polling points), the seconds each wait for input lasted and the
// wall-clock texts. Nothing else the host does changes what the machine does,
// so a run fed the same inputs at the same points comes out the same, bit
// for bit.
//
// Recording: every call goes on to the inner host; the inputs are told to a
// sink as they pass. Replaying: the inner host still shows the page, keeps
// real time and sounds the notes, but the keys it takes are dropped and the
// recorded inputs are given to the machine instead.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/keyboard.h"

namespace korvex {

class Machine;

// One input as the machine took it.
struct HostInput {
  enum class Kind { Key, Wait, Clock, Pause };
  Kind kind = Kind::Key;
  std::int64_t micros = 0;  // the machine clock when it was taken, in microseconds
  // Key: the delivery point it came at. Frames and polling points are
  // numbered together from 1 in the order the machine reaches them.
  std::int64_t point = 0;
  Key key;
  bool trapped = false;       // Key: a trap caught it (told, not needed to replay)
  std::int64_t waitMicros = 0;  // Wait: how long the wait lasted
  std::string clock;          // Clock: the wall-clock text
  bool pauseBegins = false;   // Pause: begin or end (told, not needed to replay)
};

// Where a recording host tells the inputs.
class InputSink {
 public:
  virtual ~InputSink() = default;
  virtual void Take(const HostInput& input) = 0;
};

// Machine time in whole microseconds, as a recording keeps it.
std::int64_t MicrosOf(double seconds);

class RecordingHost : public Host {
 public:
  // Passes everything on; with a sink, records.
  RecordingHost(Host& inner, InputSink* sink);
  // Gives back `inputs` (in the order they were taken); a sink, if given, is
  // told each input as it is given back.
  RecordingHost(Host& inner, std::vector<HostInput> inputs, InputSink* sink);

  // The machine whose clock stamps the inputs and whose keyboard is listened
  // to; call once, right after the machine is made.
  void Attach(Machine& machine);

  // --- Host
  void Present(const Screen& screen) override;
  void PumpEvents(Keyboard& keyboard) override;
  void SyncTo(double machineSeconds) override;
  double WaitForInput(double seconds) override;
  double WaitForInputUpTo(double seconds, double calm) override;
  void QueueNote(const Note& note) override;
  void CutSound(double machineSeconds) override;
  std::string WallClock(double machineSeconds) override;
  void ServePollPoint(double machineSeconds, Keyboard& keyboard) override;
  // Recording: what the inner host tells. Replaying: a little before the
  // next key recorded. Frames skipped still count as delivery points.
  double NoKeyBefore() const override;
  void FramesSkipped(std::uint64_t count) override;
  // Passed on: what the game waits for changes none of its inputs.
  void WaitBegins(const KeyWait& wait) override { inner_.WaitBegins(wait); }
  void LineAnswered(std::string_view tag, std::string_view line) override { inner_.LineAnswered(tag, line); }

  // The inner host paused the game (told as information).
  void NotePause(bool begins);

  // Makes the next call of the machine end the run (throws HostClosed).
  void Stop() { stopping_ = true; }
  // The run was ended by this host (Stop, or the recording ran out), not by
  // the host underneath.
  bool stoppedItself() const { return stopping_; }

  // --- replaying
  bool replaying() const { return replaying_; }
  // Every recorded input has been given back.
  bool exhausted() const;
  // The first input that could not be given back as recorded (the run went
  // another way than the recorded one), or nothing.
  const std::optional<std::string>& outOfStep() const { return outOfStep_; }

 private:
  void CheckStop() const;
  double Now() const;
  void Tell(const HostInput& input);
  // A delivery point: keys from the inner host (recording) or from the
  // recording (replaying).
  void Deliver(Keyboard& keyboard, bool pollPoint, double machineSeconds);
  void GiveBackKeys(Keyboard& keyboard, double machineSeconds);
  void OutOfStep(std::string what);

  Host& inner_;
  InputSink* sink_;
  Machine* machine_ = nullptr;
  bool replaying_ = false;
  bool stopping_ = false;
  std::int64_t point_ = 0;

  // Replaying: what is still to come, with each input's place in the
  // recording, so that the pauses (told only) are told again where they were.
  struct Pending {
    std::size_t order;
    HostInput input;
  };
  std::deque<Pending> keys_, waits_, clocks_, pauses_;
  void TellAgain(const Pending& pending);
  Keyboard dropped_;  // replaying: the keys the inner host takes go here and are thrown away
  std::optional<std::string> outOfStep_;
};

}  // namespace korvex
