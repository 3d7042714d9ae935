// The PC speaker: music strings and tones, turned into timed square-wave notes.
#pragma once

#include <cstddef>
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
  double goOnAt = 0;        // machine time at which the program goes on
  bool cutsQueued = false;  // the sound still queued before it stops at its first note
};

// One voice: every sound starts at the moment it is made and cuts whatever
// is still queued from before, so no note is ever heard late. A tone or a
// beep is heard whole: background play begun while one sounds (a tune, the
// next tone) starts when it ends, and cuts only what was queued after it.
class Speaker {
 public:
  static constexpr double kTicksPerSecond = 18.2;
  // The PC's music buffer: background play goes on at once while the rest of
  // its string fits, and waits for room beyond that.
  static constexpr std::size_t kQueueNotes = 32;

  // Parses and schedules a music string from machine time `now`. Never fails:
  // what cannot be read is skipped. Tempo, length, octave, articulation and
  // the play mode carry over from one string to the next.
  SoundRequest PlayMusic(std::string_view s, double now);
  // Tempo 120, length 4, octave 4, normal articulation, foreground: the
  // settings as the machine starts, for every new game. Queued notes stay.
  void RestoreDefaults();
  // A tone of `ticks` clock ticks (1/18.2 s), in the current play mode.
  SoundRequest Tone(double frequencyHz, double ticks, double now);
  SoundRequest Beep(double now);  // 800 Hz for a quarter second

  bool background() const { return background_; }
  double queueEnd() const { return queueEnd_; }

 private:
  // Appends a sound of `frequency` (0 a rest) lasting `seconds`, of which
  // `sounding` seconds are heard, after the request's notes so far.
  void Schedule(SoundRequest& request, double frequency, double seconds, double sounding);
  // A request of the current play mode starting at `now`.
  SoundRequest Begin(double now) const;
  // Settles when the program goes on, when the request starts and what it
  // cuts; a tone is what a later background tune waits for.
  void Finish(SoundRequest& request, double now, bool tone);
  // One steady sound (a tone or the beep) in the current play mode.
  SoundRequest Sound(double frequency, double seconds, double now);

  int tempo_ = 120, length_ = 4, octave_ = 4;
  double articulation_ = 7.0 / 8.0;  // share of a note's length that sounds
  bool background_ = false;
  double queueEnd_ = 0;   // machine time when the queued notes end
  double toneEnd_ = 0;    // machine time when the last tone or beep ends
};

// The frequency of a note: octave 0 to 6 (octave 3 starts at middle C),
// semitone 0 (C) to 11 (B), or beyond for a sharp B or a flat C.
double NoteFrequency(int octave, int semitone);

}  // namespace korvex
