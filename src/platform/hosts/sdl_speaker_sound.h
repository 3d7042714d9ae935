// The PC speaker, synthesised for the sound card.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace korvex {

// The PC speaker, synthesised: a square wave at the note's frequency through
// the little speaker's own filtering. Lives on the audio thread; the host
// hands it notes with the audio device locked.
class SpeakerSound {
 public:
  SpeakerSound(std::uint64_t counterStart, double counterFrequency)
      : counterStart_(counterStart), counterFrequency_(counterFrequency) {}

  void Configure(int sampleRate, int bufferSamples) {
    rate_ = sampleRate;
    latency_ = bufferSamples;
    const double dt = 1.0 / rate_;
    const double highPassRc = 1.0 / (2 * std::numbers::pi * kHighPassHz);
    const double lowPassRc = 1.0 / (2 * std::numbers::pi * kLowPassHz);
    highPass_ = highPassRc / (highPassRc + dt);
    lowPass_ = dt / (lowPassRc + dt);
    slew_ = 1.0 / (kFadeSeconds * rate_);
  }

  // A tone (frequency 0: silence) from `realStart` seconds of real time.
  void Add(double frequency, double realStart, double length) {
    incoming_.push_back({frequency, realStart, length, false});
  }

  // Every tone added before ends at `realTime`: the one sounding then stops,
  // later ones are dropped (a new sound takes the speaker's one voice).
  void Cut(double realTime) { incoming_.push_back({0, realTime, 0, true}); }

  // Silenced notes still run their course, so the tune is where it should be
  // when the sound comes back.
  void SetMuted(bool muted) { muted_ = muted; }

  // The player's volume: a factor on every sample, from 0 (silent) to 1 (full).
  void SetGain(double gain) { volume_ = std::clamp(gain, 0.0, 1.0); }

  // Nothing is sounding or still to come, and the filters are at rest:
  // what the sound card gets is silence until the next note is added.
  bool Silent() const {
    return incoming_.empty() && next_ == schedule_.size() && sample_ >= current_.end && gain_ == 0 &&
           std::abs(highOut_) < kAtRest && std::abs(lowOut_) < kAtRest;
  }

  void Fill(float* out, int count) {
    Anchor();
    TakeIncoming();
    // Silence with nothing to come and the filters at rest: no need to run them.
    if (next_ == schedule_.size() && gain_ == 0 && std::abs(highOut_) < kAtRest && std::abs(lowOut_) < kAtRest) {
      std::fill(out, out + count, 0.0f);
      sample_ += count;
      return;
    }
    for (int i = 0; i < count; ++i, ++sample_) {
      while (next_ < schedule_.size() && schedule_[next_].start <= sample_) {
        current_ = schedule_[next_++];
        sounding_ = true;
      }
      if (next_ == schedule_.size()) {
        schedule_.clear();
        next_ = 0;
      }
      const bool audible = !muted_ && sounding_ && sample_ < current_.end &&
                           current_.frequency > 0 && current_.frequency < rate_ / 2.0;
      if (audible) frequency_ = current_.frequency;
      // A gain that slides instead of jumping: no clicks at note edges.
      gain_ = audible ? std::min(1.0, gain_ + slew_) : std::max(0.0, gain_ - slew_);
      double square = 0;
      if (gain_ > 0) {
        square = (phase_ < 0.5 ? kLevel : -kLevel) * gain_;
        phase_ += frequency_ / rate_;
        phase_ -= std::floor(phase_);
      }
      // The speaker's cone loses the lows, its housing the highs.
      highOut_ = highPass_ * (highOut_ + square - highIn_);
      highIn_ = square;
      lowOut_ += lowPass_ * (highOut_ - lowOut_);
      out[i] = static_cast<float>(std::clamp(lowOut_, -kCeiling, kCeiling) * volume_);
    }
  }

 private:
  struct Incoming {
    double frequency, realStart, length;
    bool cut;
  };
  struct Tone {
    double frequency = 0;
    std::int64_t start = 0, end = 0;  // samples of the stream
  };

  static constexpr double kHighPassHz = 120;
  static constexpr double kLowPassHz = 5000;
  static constexpr double kFadeSeconds = 0.002;
  static constexpr double kLevel = 0.25;    // the high-pass can double a step
  static constexpr double kCeiling = 0.5;   // never past half of full scale
  static constexpr double kMaxDrift = 0.03; // seconds
  static constexpr double kAtRest = 1e-7;   // a filter's output this small is silence

  double RealNow() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - counterStart_) / counterFrequency_;
  }

  // Ties the stream's samples to real time: sample s plays at anchor + s / rate.
  // Re-tied only when the sound card's clock has wandered off.
  void Anchor() {
    const double now = RealNow();
    const double predicted = anchor_ + static_cast<double>(sample_) / rate_;
    if (!anchored_ || std::abs(predicted - now) > kMaxDrift) {
      anchor_ = now - static_cast<double>(sample_) / rate_;
      anchored_ = true;
    }
  }

  // Every note is heard one buffer late, so that notes keep their spacing;
  // a sound that cuts the one before starts at once instead, and the notes
  // after it keep its spacing.
  std::int64_t SampleOf(double realTime) const {
    const auto due = static_cast<std::int64_t>(std::llround((realTime - anchor_) * rate_));
    return std::max(sample_, due + latency_ + cutShift_);
  }

  // A cut comes at the very next sample, not one buffer late, so that the
  // sound that cuts is heard at once; but a note the schedule ends by the
  // cut's time (a tone a later tune waits for) is heard whole first.
  void CutAt(double realTime) {
    const auto due = static_cast<std::int64_t>(std::llround((realTime - anchor_) * rate_));
    const std::int64_t scheduled = due + latency_ + cutShift_;
    std::int64_t sample = std::max(sample_, due);
    auto spare = [&](const Tone& tone) {
      if (tone.end > sample && tone.end <= scheduled + 1) sample = tone.end;
    };
    if (sounding_) spare(current_);
    for (std::size_t i = next_; i < schedule_.size(); ++i) spare(schedule_[i]);
    cutShift_ = sample - (due + latency_);
    while (schedule_.size() > next_ && schedule_.back().start >= sample) schedule_.pop_back();
    for (std::size_t i = next_; i < schedule_.size(); ++i) schedule_[i].end = std::min(schedule_[i].end, sample);
    current_.end = std::min(current_.end, sample);
  }

  void TakeIncoming() {
    // Silence all round: the next sound is heard one buffer late again.
    if (next_ == schedule_.size() && sample_ >= current_.end) cutShift_ = 0;
    for (const Incoming& note : incoming_) {
      if (note.cut) {
        CutAt(note.realStart);
        continue;
      }
      Tone tone;
      tone.frequency = note.frequency;
      tone.start = SampleOf(note.realStart);
      tone.end = tone.start + static_cast<std::int64_t>(std::llround(note.length * rate_));
      auto at = std::upper_bound(schedule_.begin() + static_cast<std::ptrdiff_t>(next_), schedule_.end(),
                                 tone, [](const Tone& a, const Tone& b) { return a.start < b.start; });
      schedule_.insert(at, tone);
    }
    incoming_.clear();
  }

  std::uint64_t counterStart_;
  double counterFrequency_;
  int rate_ = 44100;
  std::int64_t latency_ = 512;
  double highPass_ = 0, lowPass_ = 0, slew_ = 0;

  std::vector<Incoming> incoming_;
  std::int64_t cutShift_ = 0;  // samples earlier than one buffer late, since the last cut
  std::vector<Tone> schedule_;  // by start; those before next_ have begun
  std::size_t next_ = 0;
  Tone current_;
  bool sounding_ = false;
  bool muted_ = false;
  double volume_ = 1.0;

  bool anchored_ = false;
  double anchor_ = 0;
  std::int64_t sample_ = 0;
  double phase_ = 0, frequency_ = 0, gain_ = 0;
  double highIn_ = 0, highOut_ = 0, lowOut_ = 0;
};

// SDL's audio callback: `userdata` is the SpeakerSound.
void FeedSpeaker(void* userdata, Uint8* stream, int bytes);

}  // namespace korvex
