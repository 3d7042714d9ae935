// The only door to the real computer. The machine calls it; two back ends
// implement it: the SDL host (the game) and the virtual host (tests, tools).
#pragma once

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/speaker.h"

namespace korvex {

class Screen;
class Keyboard;

// What the game waits for, told to the host as each wait begins, so that a
// host can turn a controller's buttons (or a touch) into the keys that answer
// it and offer an answer given before. Nothing a host does with it changes
// the game: the keys it types are the keys the game already reads.
enum class WaitKind {
  Running,   // no wait: the game runs on (a key may still end a pause in it)
  Catching,  // the game runs and its traps catch the keys they are for
  AnyKey,    // a page that goes on at any key
  Keys,      // one of a few keys, the others ignored
  YesNo,     // a question answered with Y, any other key meaning no
  Line,      // a line typed and ended with Enter
};

// A line the game asks for, as a host may offer an answer to it.
struct LineQuestion {
  std::string_view tag;          // which question: the same tag whenever it is asked
  int lowest = 0, highest = 0;   // a number from lowest to highest; 0 and 0: any text
  std::string_view firstAnswer;  // offered while no answer was given before ("": none)
  bool number() const { return lowest != 0 || highest != 0; }
};

struct KeyWait {
  WaitKind kind = WaitKind::Running;
  LineQuestion line;       // Line: the question
  std::string_view typed;  // Line: what is typed into it so far
};

// Thrown by a host from any call when the program must end at once (the
// window was closed, a test's script of keys ran out). main() catches it.
struct HostClosed : std::runtime_error {
  HostClosed() : std::runtime_error("host closed") {}
};

class Host {
 public:
  virtual ~Host() = default;

  // Shows the active page of the screen.
  virtual void Present(const Screen& screen) = 0;
  // Delivers pending input events to the keyboard (Keyboard::Press).
  virtual void PumpEvents(Keyboard& keyboard) = 0;
  // Keeps real time in step with the machine clock (seconds since start):
  // the SDL host sleeps until real time reaches it, the virtual host returns.
  virtual void SyncTo(double machineSeconds) = 0;
  // Blocks until an input event may have arrived or `seconds` of real time
  // have passed; used while the game waits for a key. The machine clock
  // advances by the time returned (the virtual host returns `seconds`).
  virtual double WaitForInput(double seconds) = 0;
  // The same, while nothing the machine shows is due for `calm` seconds (the
  // next turn of a blinking cursor; infinity: nothing): a host with nothing
  // of its own due either may block until an event comes or that time is up.
  virtual double WaitForInputUpTo(double seconds, double calm) {
    (void)calm;
    return WaitForInput(seconds);
  }
  // The machine time before which no key can reach the keyboard, however
  // often the events are pumped; a host that cannot tell answers minus
  // infinity. The machine may then let the frames of a pause before it pass
  // without showing the page or pumping events, and says how many.
  virtual double NoKeyBefore() const { return -std::numeric_limits<double>::infinity(); }
  virtual void FramesSkipped(std::uint64_t /*count*/) {}
  // Queues a note; its start is on the machine clock.
  virtual void QueueNote(const Note& note) = 0;
  // The speaker has one voice: a new sound cuts what is still to be heard.
  // Every note queued before ends at this machine time (the one sounding
  // then stops, later ones are dropped). A time still to come leaves the
  // notes that end by then whole (a tune waiting for a tone to end).
  virtual void CutSound(double /*machineSeconds*/) {}
  // The wall clock as "hh:mm:ss".
  virtual std::string WallClock(double machineSeconds) = 0;
  // A polling point of the game's loops, at `machineSeconds`: a host may
  // deliver the keys pressed meanwhile here as well as at frames, so that a
  // swing is served at the first polling point after the press.
  virtual void ServePollPoint(double machineSeconds, Keyboard& keyboard) {
    (void)machineSeconds;
    (void)keyboard;
  }
  // What the game waits for from now on (the views last only for the call).
  // Told before the first look at the keyboard of each wait, and for a line
  // again before each key of it; Running when the wait is over.
  virtual void WaitBegins(const KeyWait& /*wait*/) {}
  // A line was ended with Enter and fits its question (a number in range, or
  // any text but an empty one): a host may keep it to offer next time.
  virtual void LineAnswered(std::string_view /*tag*/, std::string_view /*line*/) {}
};

}  // namespace korvex
