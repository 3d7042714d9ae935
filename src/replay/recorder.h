// Writes a recording as the game runs: the inputs a recording host tells,
// a check at every scoreboard update, and the last line when the program
// ends. Each file is written under a temporary name and put in place only
// when it is complete, so a recording is never half there.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/recording_host.h"
#include "replay/recording.h"

namespace korvex {
struct Game;
}

namespace korvex::replay {

class Recorder : public InputSink {
 public:
  explicit Recorder(Header header);
  ~Recorder() override;
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // Where the finished recording is put; decided when it is finished (the
  // kept recordings are named by their teams).
  using Namer = std::function<std::filesystem::path(const End&)>;
  // Starts a file written at `temporary` and put in place under the name
  // `namer` gives. Nothing, or the line that says why it cannot be written.
  // `replacing`: the named file is replaced on purpose (new checks after an
  // intended change); otherwise a file already there is never written over.
  std::optional<std::string> AddFile(const std::filesystem::path& temporary, Namer namer, bool replacing = false);
  bool writing() const { return !files_.empty(); }

  // Checks at every scoreboard update of `g` (and the games for the last line).
  void Attach(Game& g);
  void Take(const HostInput& input) override;

  // Writes the last line ("quit" or "closed") and puts every file in place.
  // Returns a line for each file that could not be finished, and where the
  // finished ones went.
  struct Finished {
    std::vector<std::filesystem::path> written;
    std::vector<std::string> errors;
  };
  Finished Finish(const std::string& how);

  const End& end() const { return end_; }

 private:
  struct Output {
    std::filesystem::path temporary;
    Namer namer;
    bool replacing = false;
    std::ofstream out;
  };
  void Write(const std::string& line);
  void FlushWaits();

  Header header_;
  std::vector<std::unique_ptr<Output>> files_;
  Game* game_ = nullptr;
  long long updates_ = 0;
  std::string site_ = "unknown";
  End end_;
  std::int64_t lastMicros_ = 0;
  // Waits back to back, written as one line.
  std::int64_t waitsFrom_ = 0, waitsTo_ = 0;
  std::vector<std::int64_t> waits_;
};

}  // namespace korvex::replay
