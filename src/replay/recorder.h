// Writes a recording as the game runs: the inputs a recording host tells,
// a check at every scoreboard update, and the last line at the end. The
// lines go to the disk at every update (a play is never only in memory),
// into a part file created new beside the recording's name; the part gets
// the name only when it is complete, flushed to the disk, and never over a
// file already there.
//
// Two kinds of file: a file of the whole run (--record, the simulator),
// named when the run ends, and the kept games, a file each, named when the
// game ends. A game goes on from the one before it (the generator, the
// clock), so a kept game's file holds the run from its beginning.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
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

  // A file of the whole run, put in place as `target` when the run is
  // finished. Nothing, or the line that says why it cannot be written.
  // `replacing`: `target` is replaced on purpose (new checks after an
  // intended change); otherwise a file already there is never written over.
  std::optional<std::string> AddFile(const std::filesystem::path& target, bool replacing = false);

  // Every game of the run kept in `folder`, a file each, named by the minute
  // it began and its teams; a launch that never comes to a game keeps nothing.
  struct Keeping {
    std::filesystem::path folder;
    std::function<std::time_t()> now;  // the wall clock, for the names
    // Told each game kept, as soon as it is in place (the rotation of the folder).
    std::function<void(const std::filesystem::path& kept)> kept;
    // Told each line about a game that cannot be kept, as it happens.
    std::function<void(const std::string& why)> report;
  };
  void KeepGames(Keeping keeping);
  bool writing() const { return !files_.empty() || keeping_.has_value(); }

  // Checks at every scoreboard update of `g` (and the games for the last line).
  void Attach(Game& g);
  void Take(const HostInput& input) override;

  // Writes the last line (`how`: "quit" or "closed") and puts every file in
  // place. Returns a line for each file that could not be finished (the kept
  // games' lines too), and where the finished ones went.
  struct Finished {
    std::vector<std::filesystem::path> written;
    std::vector<std::string> errors;
  };
  Finished Finish(const std::string& how);

  const End& end() const { return end_; }
  // Set once the run reached a bound of a recording: what was written before
  // is finished as a recording cut short there, and nothing more is written.
  const std::optional<std::string>& stopped() const { return stopped_; }

 private:
  struct Output {
    std::filesystem::path part;    // where it is written
    std::filesystem::path target;  // the name it gets (for a kept game: chosen when it ends)
    bool replacing = false;
    int fd = -1;
    std::string buffer;            // lines not yet written to the disk
    std::string error;             // the first write that failed
  };
  std::optional<std::string> Open(Output& out, const std::string& bytes);
  void Write(const std::string& line, std::int64_t micros, std::size_t items, bool flush);
  void Flush(Output& out);
  void FlushWaits();
  void NoteGame();
  void Stop(const std::string& why);
  // The last line for a file finished now, `how` it ends.
  End EndNow(const std::string& how) const;
  // Writes `last` and the pending waits to `out`, flushes it to the disk and
  // places it (`naming` gives the names to try, 1, 2, ...). The name taken,
  // or empty with `why` set.
  std::filesystem::path Complete(Output& out, const std::string& last,
                                 const std::function<std::filesystem::path(int)>& naming, std::string& why);
  void BeginKeptGame();
  void FinishKeptGame(const std::string& how, Finished* finished);
  void Report(const std::string& why, Finished* finished);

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

  // What has been written, against the bounds of a recording.
  std::uintmax_t bytes_ = 0;
  long long lines_ = 1;
  std::size_t items_ = 0;
  std::int64_t writtenMicros_ = 0;
  long long writtenUpdates_ = 0;
  std::optional<std::string> stopped_;
  End stoppedEnd_;

  // The kept games: the run as written so far (a new game's file begins
  // with it) and the file of the game being played.
  std::optional<Keeping> keeping_;
  std::string run_;
  std::unique_ptr<Output> keptGame_;
  std::string keptStamp_;
  std::vector<std::string> keptErrors_;
};

}  // namespace korvex::replay
