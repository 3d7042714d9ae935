// Plays a recording back through the whole program and checks it at every
// scoreboard update. The host underneath decides how it is seen: the window
// at the recording's pace, or the virtual host as fast as it goes.
#pragma once

#include <functional>
#include <string>

#include "platform/host.h"
#include "replay/recording.h"

namespace korvex {
struct Game;
}

namespace korvex::replay {

class Recorder;

struct ReplayOutcome {
  enum class Verdict {
    Same,     // every check held, to the last update
    Differs,  // `line` says where
    Left,     // the viewer left before the end (the window was closed, Esc)
  };
  Verdict verdict = Verdict::Same;
  std::string line;       // "replay differs from the recording at update N (...): ..."
  long long updates = 0;  // updates that held
};

// Runs the program on `inner` with the recorded inputs. `rewrite`, if given,
// records the run again as it goes (new checks after an intended change):
// the old checks are not compared then, only inputs that no longer fit stop it;
// `prepare` may watch the game before it starts.
ReplayOutcome Replay(const Recording& recording, Host& inner, Recorder* rewrite = nullptr,
                     const std::function<void(Game&)>& prepare = {});

}  // namespace korvex::replay
