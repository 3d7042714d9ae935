// The PC speaker: music strings and tones, turned into timed square-wave notes.
#pragma once

#include <string_view>
#include <vector>

namespace korvex {

// One sounded note (or silence when frequency is 0) on the machine clock.
struct Note {
  double frequency = 0;   // Hz, 0 for a rest
  double start = 0;       // machine seconds
  double length = 0;      // seconds the tone sounds
};

// What a music string or tone asks of the machine.
struct SoundRequest {
  std::vector<Note> notes;  // start times filled in by the speaker
  bool background = false;  // background play returns at once
  double end = 0;           // machine time at which the last note has ended
};

class Speaker {
 public:
  // Parses and schedules a music string from machine time `now`. Never fails:
  // what cannot be read is skipped.
  SoundRequest PlayMusic(std::string_view s, double now);
  // A tone of `ticks` clock ticks (1/18.2 s), in the current play mode.
  SoundRequest Tone(double frequencyHz, double ticks, double now);
  SoundRequest Beep(double now);  // 800 Hz for a quarter second

  bool background() const { return background_; }
  double queueEnd() const { return queueEnd_; }

 private:
  int tempo_ = 120, length_ = 4, octave_ = 4;
  bool background_ = false;
  double queueEnd_ = 0;   // machine time when the queued notes end
};

}  // namespace korvex
