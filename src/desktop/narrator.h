// The desktop's voice for the game's lines (shell/narration.h): spoken
// through speech-dispatcher, or printed one a line on stdout for a terminal
// or a braille display. The lines wait in a queue for a thread of their own,
// so the game never waits for a voice or a slow reader.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace korvex::desktop {

enum class NarrationOut {
  Speech,  // speech-dispatcher, through libspeechd loaded when asked for
  Stdout,  // one line each on the standard output
};

// The library speech-dispatcher's clients load; none is needed to build.
inline constexpr const char* kSpeechLibrary = "libspeechd.so.2";

class Narrator {
 public:
  // Starts the thread. When there is no speech to be had (no library, no
  // service answering, a message refused), `report` hears one line, once,
  // from the thread, and the lines are let go from then on.
  Narrator(NarrationOut out, std::function<void(const std::string&)> report,
           std::string library = kSpeechLibrary);
  // Lets the thread say what waits, for a moment at most, and ends.
  ~Narrator();
  Narrator(const Narrator&) = delete;
  Narrator& operator=(const Narrator&) = delete;

  // Queues a line; never waits for it to be said.
  void Say(const std::string& line);

 private:
  struct Queue;
  std::shared_ptr<Queue> queue_;
};

}  // namespace korvex::desktop
