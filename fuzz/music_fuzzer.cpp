// Music strings, any bytes at all, played one after the other as the game
// plays its tunes: tempo, length, octave and play mode carry over.
#include <cmath>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/speaker.h"

namespace {

// Every note must sit on the machine clock: times that are not finite or run
// backwards would stop the clock or throw it off. A sound starts when it is
// made (the speaker has one voice), and the program goes on no later than
// its end.
void CheckSound(const korvex::SoundRequest& request, double now) {
  if (!request.notes.empty() && request.notes.front().start != now) std::abort();
  if (!std::isfinite(request.goOnAt) || request.goOnAt < now || request.goOnAt > request.end) std::abort();
  double last = now;
  for (const korvex::Note& note : request.notes) {
    if (!std::isfinite(note.start) || !std::isfinite(note.length) || !std::isfinite(note.frequency)) {
      std::abort();
    }
    if (note.start < last || note.length < 0 || note.frequency < 0) std::abort();
    last = note.start;
  }
  if (!std::isfinite(request.end) || request.end < now) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  korvex::Speaker speaker;
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  double now = 0;
  // A NUL byte separates the tunes.
  for (std::size_t start = 0; start <= all.size();) {
    const std::size_t end = std::min(all.find('\0', start), all.size());
    const korvex::SoundRequest request = speaker.PlayMusic(all.substr(start, end - start), now);
    CheckSound(request, now);
    now = request.goOnAt;
    start = end + 1;
  }
  return 0;
}
