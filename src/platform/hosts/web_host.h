// The web host: the game in a browser page, built with emscripten. The page
// (web/korvex-page.js) owns the canvas, the keys, the WebAudio speaker and
// the player's Pause, sound and fullscreen; this side keeps real time in step
// with the machine clock and sleeps through the page's timers (ASYNCIFY), so
// the game's own blocking loops run unchanged.
//
// URL parameters, for tests: clock=hh:mm:ss starts the wall clock there and
// runs it with the machine clock; keys=... types a key script at the key
// waits (platform/hosts/virtual_key_script.h) instead of the real keyboard,
// records the page at every key wait and halts when the script has run out.
// test (with the keyboard) tells the page of every key wait and every key
// taken, at its machine time, so that a test typing real keys can follow.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/hosts/virtual_key_script.h"

namespace korvex {

class WebHost : public Host {
 public:
  WebHost();

  void Present(const Screen& screen) override;
  void PumpEvents(Keyboard& keyboard) override;
  void SyncTo(double machineSeconds) override;
  // Sleeps until a key comes, up to half a second or until the next thing
  // the machine shows is due (with nothing due, no timer at all; a frame
  // while a game controller is connected), rather than waking every frame:
  // nothing on the page changes meanwhile. Returns the real time slept,
  // pauses left out.
  double WaitForInput(double seconds) override;
  double WaitForInputUpTo(double seconds, double calm) override;
  void QueueNote(const Note& note) override;
  // A new sound cuts the notes still queued in the page's speaker.
  void CutSound(double machineSeconds) override;
  std::string WallClock(double machineSeconds) override;

  // A polling point of the game's loops: a swing is served at the first one
  // after the key, as on the desktop.
  void ServePollPoint(double machineSeconds, Keyboard& keyboard) override;
  // The player has left the game: the page says so.
  void Ended();

 private:
  double RealNow() const;
  // Sleeps through the page's timer; a pause meanwhile stops the machine
  // clock, and real time takes it up from where it stood.
  void Sleep(double seconds);
  void WaitOutPause();
  double WaitForKey(double seconds, double longest);

  std::vector<std::uint8_t> shownIndices_;  // the last presented page's colour indices
  std::vector<std::uint32_t> frame_;        // the same page as canvas pixels (RGBA bytes)
  bool glowShown_ = false;

  double offset_ = 0;       // real time = machine time + offset
  double lastSync_ = 0;     // machine seconds of the last SyncTo
  double lastYield_ = 0;    // real seconds of the last sleep
  double lastPollServed_ = -1;

  std::optional<int> clockStart_;  // seconds of the day, from clock=
  std::optional<KeyScript> script_;

  // test=: the key waits told to the page, each a key taken since the last.
  bool told_ = false;
  bool keyTaken_ = true;        // the first wait is a new one
  std::size_t keyWaits_ = 0;
  double machineNow_ = 0;       // the machine clock as the host last knew it
};

}  // namespace korvex
