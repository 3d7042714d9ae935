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
  static constexpr double kTicksPerSecond = 18.2;

  // Parses and schedules a music string from machine time `now`. Never fails:
  // what cannot be read is skipped. Tempo, length, octave, articulation and
  // the play mode carry over from one string to the next.
  SoundRequest PlayMusic(std::string_view s, double now);
  // A tone of `ticks` clock ticks (1/18.2 s), in the current play mode.
  SoundRequest Tone(double frequencyHz, double ticks, double now);
  SoundRequest Beep(double now);  // 800 Hz for a quarter second

  bool background() const { return background_; }
  double queueEnd() const { return queueEnd_; }

 private:
  // Appends a sound of `frequency` (0 a rest) lasting `seconds`, of which
  // `sounding` seconds are heard, after everything already scheduled.
  void Schedule(SoundRequest& request, double frequency, double seconds, double sounding);
  // One steady sound in the current play mode.
  SoundRequest Sound(double frequency, double seconds, double now);

  int tempo_ = 120, length_ = 4, octave_ = 4;
  double articulation_ = 7.0 / 8.0;  // share of a note's length that sounds
  bool background_ = false;
  double queueEnd_ = 0;   // machine time when the queued notes end
};

// The frequency of a note: octave 0 to 6 (octave 3 starts at middle C),
// semitone 0 (C) to 11 (B), or beyond for a sharp B or a flat C.
double NoteFrequency(int octave, int semitone);

}  // namespace korvex
