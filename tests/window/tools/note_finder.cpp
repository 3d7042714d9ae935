// The notes in a sound file of 32-bit float mono samples: one line per stretch
// of sound, "first-sample last-sample frequency-in-Hz", from sample argv[2] on.
// The frequency comes from the rising zero crossings, found to a fraction of
// a sample, over the steady middle of the note.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "sound_samples.h"
int main(int argc, char** argv) {
  if (argc != 4) return 2;
  const double rate = std::atof(argv[2]);
  const long from = std::atol(argv[3]);
  const auto samples = ReadSamples(argv[1]);
  if (!samples) return 1;
  const std::vector<float>& s = *samples;
  const long block = static_cast<long>(rate / 200);  // 5 ms
  auto loud = [&](long at) {
    double sum = 0;
    for (long i = at; i < at + block; ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / static_cast<double>(block)) > 0.03;
  };
  const long n = static_cast<long>(s.size());
  long at = from < 0 ? 0 : from;
  while (at + block <= n) {
    if (!loud(at)) { at += block; continue; }
    long end = at;
    while (end + block <= n && loud(end)) end += block;
    // The steady middle: the edges fade in and out.
    const long margin = 2 * block;
    double first = -1, last = -1;
    long crossings = 0;
    for (long i = at + margin + 1; i < end - margin; ++i) {
      if (s[i - 1] < 0 && s[i] >= 0) {
        const double t = static_cast<double>(i - 1) + s[i - 1] / (s[i - 1] - s[i]);
        if (first < 0) first = t;
        last = t;
        ++crossings;
      }
    }
    const double hz = crossings > 1 ? static_cast<double>(crossings - 1) * rate / (last - first) : 0;
    std::printf("%ld %ld %.3f\n", at, end, hz);
    at = end;
  }
  return 0;
}
