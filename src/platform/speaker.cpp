#include "platform/speaker.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace korvex {

namespace {

constexpr int kMinTempo = 32, kMaxTempo = 255;
constexpr int kMinLength = 1, kMaxLength = 64;
constexpr int kMinOctave = 0, kMaxOctave = 6;
constexpr int kMaxNoteNumber = 84;           // N0 is a rest, N1 the C of octave 0
constexpr int kNumberCap = 1000000;          // digits beyond this change nothing
constexpr double kLongestSound = 30.0;       // seconds; however many dots follow
constexpr double kNormal = 7.0 / 8.0, kLegato = 1.0, kStaccato = 3.0 / 4.0;
constexpr double kBeepHz = 800, kBeepSeconds = 0.25;
constexpr double kHighestTone = 32767;
constexpr double kLongestToneTicks = 65535;

// Semitones above C of the notes A to G.
constexpr int kSemitoneOf[7] = {9, 11, 0, 2, 4, 5, 7};

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Reads a music string one command at a time; blanks vanish wherever they are.
class MusicReader {
 public:
  explicit MusicReader(std::string_view s) : s_(s) {}

  bool AtEnd() {
    SkipBlanks();
    return pos_ >= s_.size();
  }
  // Gives '\0' at the end of the string, which matches no command letter or digit.
  char Peek() {
    SkipBlanks();
    return pos_ < s_.size() ? Upper(s_[pos_]) : '\0';
  }
  char Take() {
    const char c = Peek();
    if (pos_ < s_.size()) ++pos_;
    return c;
  }
  bool Accept(char c) {
    // The position is tested as well because Peek's '\0' at the end would otherwise match a `c` of
    // '\0'.
    if (Peek() != c || pos_ >= s_.size()) return false;
    ++pos_;
    return true;
  }
  // A number of digits, or -1 when none follows.
  int Number() {
    if (!IsDigit(Peek())) return -1;
    int value = 0;
    while (IsDigit(Peek())) {
      // Capping at each step keeps the product within an int however many digits follow. Blanks
      // between digits vanish too, so "1 2" reads as 12.
      value = std::min(value * 10 + (s_[pos_] - '0'), kNumberCap);
      ++pos_;
    }
    return value;
  }
  // The factor of the dots that follow: 3/2 for each.
  double Dots() {
    double factor = 1;
    while (Accept('.')) factor = std::min(factor * 1.5, 1e9);
    return factor;
  }

 private:
  void SkipBlanks() {
    while (pos_ < s_.size() && IsBlank(s_[pos_])) ++pos_;
  }
  std::string_view s_;
  std::size_t pos_ = 0;
};

}  // namespace

// A semitone of -1 or 12, from a flat C or a sharp B, needs no wrapping: the exponent runs on into
// the neighbouring octave. Octave 4, semitone 0 gives 440 * 2^0.25, about 523.25 Hz.
double NoteFrequency(int octave, int semitone) {
  // Equal temperament around the A of octave 3, 440 Hz.
  return 440.0 * std::pow(2.0, (octave - 3) + (semitone - 9) / 12.0);
}

// `request.end` is the running clock: a note starts there and moves it on by `seconds`. When
// `sounding` is shorter, the difference is a silent gap before the next note.
void Speaker::Schedule(SoundRequest& request, double frequency, double seconds, double sounding) {
  request.notes.push_back(Note{frequency, request.end, sounding});
  request.end += seconds;
}

// Leaves queueEnd_ alone, so sound already queued still counts in the next Finish.
void Speaker::RestoreDefaults() {
  tempo_ = 120;
  length_ = 4;
  octave_ = 4;
  articulation_ = kNormal;
  background_ = false;
}

SoundRequest Speaker::Begin(double now) const {
  SoundRequest request;
  request.background = background_;
  request.end = now;
  request.goOnAt = now;
  return request;
}

void Speaker::Finish(SoundRequest& request, double now, bool tone) {
  request.background = background_;
  if (request.notes.empty()) {
    request.end = now;
    request.goOnAt = now;
    return;
  }
  if (!request.background) {
    request.goOnAt = request.end;
  } else if (request.notes.size() > kQueueNotes) {
    // The rest of the string goes into the buffer as its first notes end.
    request.goOnAt = request.notes[request.notes.size() - kQueueNotes].start;
  } else {
    request.goOnAt = now;
  }
  // Mend: the speaker's one voice (docs/fidelity.md)
  // Every sound cuts what is still queued from before it, at its first
  // note. That is now, but for background play begun while a tone or beep
  // sounds: the tone is heard whole and the tune (or the next tone) starts
  // when it ends. When the program goes on is settled above, so the wait
  // never changes with it.
  if (request.background && toneEnd_ > now) {
    const double delay = toneEnd_ - now;
    for (Note& note : request.notes) note.start += delay;
    request.end += delay;
  }
  // Foreground play cuts the tone at once, as it cuts a tune.
  toneEnd_ = tone ? request.end : std::min(toneEnd_, request.notes.front().start);
  request.cutsQueued = queueEnd_ > request.notes.front().start;
  queueEnd_ = request.end;
}

SoundRequest Speaker::PlayMusic(std::string_view s, double now) {
  SoundRequest request = Begin(now);
  MusicReader in(s);

  // A sound of length 1/n whole notes, lengthened by its dots.
  auto seconds = [&](int n, double dots) {
    return std::min(240.0 / tempo_ / n * dots, kLongestSound);
  };
  auto note = [&](int octave, int semitone, int n) {
    const double length = seconds(n, in.Dots());
    Schedule(request, NoteFrequency(octave, semitone), length, length * articulation_);
  };
  auto rest = [&](int n) {
    const double length = seconds(n, in.Dots());
    Schedule(request, 0, length, length);
  };
  auto clampedNumber = [&](int current, int lo, int hi) {
    const int n = in.Number();
    return n < 0 ? current : std::clamp(n, lo, hi);
  };

  while (!in.AtEnd()) {
    const char c = in.Take();
    switch (c) {
      case 'A': case 'B': case 'C': case 'D': case 'E': case 'F': case 'G': {
        int semitone = kSemitoneOf[c - 'A'];
        if (in.Accept('#') || in.Accept('+')) {
          ++semitone;
        } else if (in.Accept('-')) {
          --semitone;
        }
        note(octave_, semitone, clampedNumber(length_, kMinLength, kMaxLength));
        break;
      }
      case 'N': {
        const int number = in.Number();
        if (number < 0) break;
        const int k = std::min(number, kMaxNoteNumber);
        if (k == 0) {
          rest(length_);
        } else {
          note((k - 1) / 12, (k - 1) % 12, length_);
        }
        break;
      }
      case 'P': rest(clampedNumber(length_, kMinLength, kMaxLength)); break;
      case 'T': tempo_ = clampedNumber(tempo_, kMinTempo, kMaxTempo); break;
      case 'L': length_ = clampedNumber(length_, kMinLength, kMaxLength); break;
      case 'O': octave_ = clampedNumber(octave_, kMinOctave, kMaxOctave); break;
      case '>': octave_ = std::min(octave_ + 1, kMaxOctave); break;
      case '<': octave_ = std::max(octave_ - 1, kMinOctave); break;
      case 'M':
        if (in.Accept('B')) {
          background_ = true;
        } else if (in.Accept('F')) {
          background_ = false;
        } else if (in.Accept('N')) {
          articulation_ = kNormal;
        } else if (in.Accept('L')) {
          articulation_ = kLegato;
        } else if (in.Accept('S')) {
          articulation_ = kStaccato;
        }
        break;
      default: break;  // anything else is skipped
    }
  }

  Finish(request, now, false);
  return request;
}

SoundRequest Speaker::Sound(double frequency, double seconds, double now) {
  SoundRequest request = Begin(now);
  Schedule(request, frequency, seconds, seconds);
  Finish(request, now, true);
  return request;
}

SoundRequest Speaker::Tone(double frequencyHz, double ticks, double now) {
  if (!(ticks > 0)) return Begin(now);  // also NaN: no sound at all
  // An unusable frequency becomes 0, as in a rest, so the tone still takes up its time.
  const double frequency =
      (std::isfinite(frequencyHz) && frequencyHz > 0) ? std::min(frequencyHz, kHighestTone) : 0;
  return Sound(frequency, std::min(ticks, kLongestToneTicks) / kTicksPerSecond, now);
}

SoundRequest Speaker::Beep(double now) { return Sound(kBeepHz, kBeepSeconds, now); }

}  // namespace korvex
