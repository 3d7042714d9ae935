// The first sample from argv[2] on where a tone of argv[3] Hz begins in the sound file:
// the rising zero crossing that starts four periods of it in a row. The tone
// may follow a note without a gap; then it began after the last crossing of
// that note, within one of that note's periods, and that bound is printed.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "sound_samples.h"
int main(int argc, char** argv) {
  if (argc != 5) return 2;
  const double rate = std::atof(argv[2]), hz = std::atof(argv[4]);
  const long from = std::max(1L, std::atol(argv[3]));
  const auto samples = ReadSamples(argv[1]);
  if (!samples) return 1;
  const std::vector<float>& s = *samples;
  std::vector<long> rising;
  for (long i = from; i < static_cast<long>(s.size()); ++i) {
    if (s[i - 1] < 0 && s[i] >= 0) rising.push_back(i);
  }
  const double period = rate / hz;
  for (std::size_t k = 0; k + 4 < rising.size(); ++k) {
    bool tone = true;
    for (std::size_t j = k; j < k + 4; ++j) {
      if (std::abs(static_cast<double>(rising[j + 1] - rising[j]) - period) > 0.08 * period) tone = false;
    }
    if (!tone) continue;
    long start = rising[k];
    if (k >= 2) {
      const long before = rising[k - 1] - rising[k - 2];
      if (static_cast<double>(rising[k] - rising[k - 1]) <= static_cast<double>(before) + period) start = std::min(start, rising[k - 1] + before);
    }
    std::printf("%ld\n", start);
    return 0;
  }
  return 3;
}
