// The PC as the game sees it: screen, speaker, keyboard, clock, generator,
// and a machine clock that every busy-wait and drawing step advances.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/chance.h"
#include "platform/costs.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/speaker.h"

namespace korvex {

class Machine {
 public:
  // The machine presents the page and reads the keyboard at every frame.
  static constexpr double kFrameSeconds = 1.0 / 60.0;
  // The text cursor at a prompt is on and off for this long in turn.
  static constexpr double kCursorBlinkSeconds = 8 * kFrameSeconds;
  // InputLine's default: as much as the prompt's row has room for.
  static constexpr std::size_t kRestOfRow = 255;

  explicit Machine(Host& host);

  Screen screen;
  Speaker speaker;
  Keyboard keyboard;
  Chance chance;

  Host& host() { return host_; }

  // --- time
  double clock() const { return clock_; }        // machine seconds since start
  // n empty iterations of a busy-wait loop of the given class; n below 1 none.
  void Wait(double n, LoopClass loop);
  // Charges the drawing done since the last charge; presents and pumps input
  // at every 1/60 s of machine time that passes.
  void Charge();
  void Advance(double seconds);

  // --- keys
  // Waits for one key, no echo; the host is told what kind of wait it is.
  Key ReadKey(WaitKind kind = WaitKind::AnyKey);
  // Echoed at the cursor, Enter ends; at most `longest` characters and never
  // beyond the end of the prompt's row. The host is told the question.
  std::string InputLine(std::string_view prompt, std::size_t longest = kRestOfRow,
                        const LineQuestion& question = {});
  // Ends early on a key pressed during the wait, which stays queued.
  void Sleep(double seconds);
  // Forgets every key typed so far, so that a question is answered only by a
  // key pressed after it is asked.
  void FlushKeys();
  void PollTraps();                               // a polling point of the game's loops
  // Called at every polling point before the traps run (the simulator's batter).
  std::function<void()> beforePoll;

  // --- sound
  void PlayMusic(std::string_view s);
  void Tone(double frequencyHz, double ticks);
  void Beep();

  // --- clock text and chance
  std::string ClockText();                        // "hh:mm:ss"
  // The text the last ClockText gave, read again without asking the host.
  const std::string& lastClockText() const { return lastClockText_; }
  float Random();                                 // a raw draw that decides nothing
  int Decide(int n);                              // INT(Random() * n) + 1
  void Reseed(double v);
  // Observers of every use of the generator (the simulator's trace).
  std::function<void(int n, int v, float r, std::uint32_t seed)> onDecide;
  std::function<void(float r, std::uint32_t seed)> onRawDraw;
  std::function<void(double v)> onReseed;

 private:
  // Waits for a key; `whileWaiting` runs before each look at the keyboard.
  // `whileWaiting` runs at every turn of the wait and answers the machine
  // time of its next change (infinity: none).
  Key AwaitKey(const std::function<double()>& whileWaiting);
  // ReadKey with the blinking text cursor shown in cell `row`, `col` while
  // it waits.
  Key ReadKeyAtCursor(int colour, int row, int col);
  void Play(const SoundRequest& request);
  // Tells the host what is waited for; Running and Catching only when they
  // change, so the polling points cost nothing.
  void TellWait(WaitKind kind, const LineQuestion& question = {}, std::string_view typed = {});
  // Moves the clock to `t` (never backwards) and runs a frame if one is due.
  void AdvanceTo(double t);
  void Frame();
  // Presents the page and forgets its glowing dots.
  void Show();
  // The first frame boundary after machine time t.
  static double FrameAfter(double t);
  // Moves the clock over every frame boundary before `quiet`, each in turn
  // as Frame would, without showing or pumping; answers how many.
  std::uint64_t PassFramesBefore(double quiet);

  Host& host_;
  double clock_ = 0;
  double nextFrame_ = kFrameSeconds;
  std::uint64_t shownChanges_ = ~std::uint64_t{0};  // the screen's changes at the last presentation
  std::string lastClockText_;
  WaitKind toldWait_ = WaitKind::Running;
};

}  // namespace korvex
