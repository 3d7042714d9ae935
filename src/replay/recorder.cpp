/*
 * Turns a running game into recording files. Inputs arrive through Take and checks through the
 * observer callbacks that Attach sets; both pass through Write, which tests the bounds and adds
 * the line to the buffer of each open file. Buffers go to the disk with a check, so inputs between
 * two updates wait in memory until the second. With KeepGames set, lines also gather in run_, from
 * which the next game's file is begun. AddFile and KeepGames belong before the first input, since
 * a file opened without run_ lacks the earlier lines.
 */
#include "replay/recorder.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "platform/files.h"
#include "replay/checks.h"
#include "replay/kept.h"
#include "shell/game.h"

namespace korvex::replay {

namespace {

// Well under the 100,000 waits the reader takes on one line; a longer idle stretch is split over
// several lines.
constexpr std::size_t kMostWaitsALine = 1000;
constexpr int kMostNamesTried = 99;

}  // namespace

Recorder::Recorder(Header header) : header_(std::move(header)) {}

Recorder::~Recorder() {
  // A run file never finished (the program failed) goes. A kept game's part
  // stays: it holds what was played, and the next start finishes it as a
  // recording cut short.
  for (auto& file : files_) {
    if (file->fd >= 0) close(file->fd);
    unlink(file->part.c_str());
  }
  if (keptGame_ && keptGame_->fd >= 0) {
    Flush(*keptGame_);
    close(keptGame_->fd);
  }
}

std::optional<std::string> Recorder::Open(Output& out, const std::string& bytes) {
  out.fd = files::CreateNew(out.part);
  if (out.fd < 0) return "cannot write " + out.part.string() + " (" + files::Why(errno) + ")";
  if (!files::WriteAll(out.fd, bytes)) {
    const std::string why = "cannot write " + out.part.string() + " (" + files::Why(errno) + ")";
    close(out.fd);
    out.fd = -1;
    unlink(out.part.c_str());
    return why;
  }
  return std::nullopt;
}

// The file joins files_ only once its part is open and begun, so a failed one leaves nothing for
// Finish or the destructor to handle. run_ is empty unless games are being kept.
std::optional<std::string> Recorder::AddFile(const std::filesystem::path& target, bool replacing) {
  auto file = std::make_unique<Output>();
  file->target = target;
  file->part = files::PartNameBeside(target);
  file->replacing = replacing;
  if (auto why = Open(*file, HeaderLine(header_) + run_)) return why;
  files_.push_back(std::move(file));
  return std::nullopt;
}

void Recorder::KeepGames(Keeping keeping) { keeping_ = std::move(keeping); }

// After the first failed write nothing more is tried, but the buffer is still emptied so it cannot
// grow for the rest of the run. The error waits in the output until Complete reports it.
void Recorder::Flush(Output& out) {
  if (out.buffer.empty()) return;
  if (out.error.empty() && !files::WriteAll(out.fd, out.buffer)) {
    out.error = "writing " + out.part.string() + " failed (" + files::Why(errno) + ")";
  }
  out.buffer.clear();
}

void Recorder::Stop(const std::string& why) {
  if (stopped_) return;
  stopped_ = "the run is longer than one recording may hold (" + why + "); it is recorded to update " +
             std::to_string(writtenUpdates_) + ", cut short there";
  // end_ still describes the last update that was written, because the check callback calls Write
  // before NoteGame. Copying it here keeps the games, the time and the update count of the last
  // line in step.
  stoppedEnd_ = end_;
  stoppedEnd_.how = kEndCut;
  stoppedEnd_.micros = writtenMicros_;
  stoppedEnd_.updates = writtenUpdates_;
  for (auto& file : files_) Flush(*file);
  if (keptGame_) Flush(*keptGame_);
}

void Recorder::Write(const std::string& line, std::int64_t micros, std::size_t items, bool flush) {
  if (stopped_) return;
  // What the reader would refuse is never written: the bounds leave room
  // for the last line.
  if (micros > kLatestMicros) return Stop("its machine time passes " + std::to_string(kLatestMicros) + " us");
  if (bytes_ + line.size() + kLongestLine > kLargestRecordingBytes) {
    return Stop("more than " + std::to_string(kLargestRecordingBytes >> 20) + " MB");
  }
  // The two are this line and the last line. With the header and five lines written lines_ is 6,
  // so the new line would be the 7th and the last line the 8th, and 8 is what is tested.
  if (lines_ + 2 > kMostLines) return Stop("more than " + std::to_string(kMostLines) + " lines");
  if (items_ + items + 1 > kMostItems) return Stop("more than " + std::to_string(kMostItems) + " inputs");
  bytes_ += line.size();
  lines_ += 1;
  items_ += items;
  writtenMicros_ = std::max(writtenMicros_, micros);
  if (keeping_) run_ += line;
  for (auto& file : files_) {
    file->buffer += line;
    if (flush) Flush(*file);
  }
  if (keptGame_) {
    keptGame_->buffer += line;
    if (flush) Flush(*keptGame_);
  }
}

void Recorder::FlushWaits() {
  if (waits_.empty()) return;
  // The time given is the end of the last wait, not its beginning, so the time bound and
  // writtenMicros_ cover the whole stretch.
  Write(WaitsLine(waitsFrom_, waits_), waitsTo_, waits_.size(), false);
  waits_.clear();
}

void Recorder::Take(const HostInput& input) {
  lastMicros_ = input.micros;
  if (input.kind == HostInput::Kind::Wait) {
    // Waits that follow each other straight away share a line.
    if (!waits_.empty() && (input.micros != waitsTo_ || waits_.size() >= kMostWaitsALine)) FlushWaits();
    if (waits_.empty()) waitsFrom_ = input.micros;
    waits_.push_back(input.waitMicros);
    // The moment the next wait must begin at to join this line. A wait of 500 at 1000 and one of
    // 300 at 1500 become one line at 1000 with [500, 300], and waitsTo_ is 1800; a wait at 1900
    // starts another line.
    waitsTo_ = input.micros + input.waitMicros;
    return;
  }
  // Pending waits began before this input, and the reader refuses a line whose time is before the
  // one above it.
  FlushWaits();
  Write(InputLine(input), input.micros, 1, false);
}

void Recorder::NoteGame() {
  // An update can come without a Startup before it; it then gets a result of its own, whose `left`
  // stays empty.
  if (end_.games.empty()) end_.games.emplace_back();
  GameResult& game = end_.games.back();
  game.visitor = game_->s.visitorName;
  game.home = game_->s.homeName;
  game.visitorRuns = game_->s.visitorRuns;
  game.homeRuns = game_->s.homeRuns;
  game.inning = game_->s.inning;
}

void Recorder::Attach(Game& g) {
  game_ = &g;
  Observer& obs = g.obs;
  auto toldBefore = obs.onScoreboardSite;
  // The callbacks hold this recorder's address, so it must outlive their last call. Callbacks set
  // earlier are called first and stay in effect.
  obs.onScoreboardSite = [this, toldBefore](ScoreboardSite site) {
    if (toldBefore) toldBefore(site);
    site_ = SiteName(site);
    if (site == ScoreboardSite::Startup) {
      // Stopped before the new game is added, so the saved last line holds no more games than the
      // reader accepts.
      if (end_.games.size() >= kMostGames) Stop("more than " + std::to_string(kMostGames) + " games");
      end_.games.emplace_back();
      // Left until it comes to its end.
      end_.games.back().left = "top";
      BeginKeptGame();
    }
  };
  auto returnBefore = obs.onScoreboardReturn;
  obs.onScoreboardReturn = [this, returnBefore] {
    if (returnBefore) returnBefore();
    // Updates count from 1 without a gap, as the reader demands. The site is taken and reset, so a
    // return without a site told before it is recorded as "unknown".
    const Check check = MakeCheck(*game_, ++updates_, std::exchange(site_, "unknown"));
    lastMicros_ = check.micros;
    FlushWaits();
    Write(CheckLine(check), check.micros, 1, true);
    if (!stopped_) writtenUpdates_ = updates_;
    NoteGame();
    GameResult& game = end_.games.back();
    if (!game.left.empty()) game.left = game_->s.outsCode > 3 ? "bottom" : "top";
  };
  auto overBefore = obs.onGameOver;
  obs.onGameOver = [this, overBefore] {
    if (overBefore) overBefore();
    // The final score is booked; the update that shows it returns only once
    // the question is answered, and the game is kept before it is asked.
    NoteGame();
    end_.games.back().left.clear();
    FinishKeptGame(std::string(kEndOver), nullptr);
  };
}

End Recorder::EndNow(const std::string& how) const {
  // Cut short where the bounds were reached: the games as they stood there.
  if (stopped_) return stoppedEnd_;
  End e = end_;
  e.how = how;
  e.updates = updates_;
  e.micros = std::max({lastMicros_, writtenMicros_, game_ ? MicrosOf(game_->m.clock()) : 0});
  return e;
}

std::filesystem::path Recorder::Complete(Output& out, const std::string& last,
                                         const std::function<std::filesystem::path(int)>& naming,
                                         std::string& why) {
  out.buffer += last;
  Flush(out);
  why = out.error;
  // The contents must be on the disk before the part gets its name, or a power loss could leave a
  // finished name on an unfinished file.
  if (why.empty() && fsync(out.fd) != 0) why = "writing " + out.part.string() + " failed (" + files::Why(errno) + ")";
  if (close(out.fd) != 0 && why.empty()) why = "writing " + out.part.string() + " failed (" + files::Why(errno) + ")";
  out.fd = -1;
  if (!why.empty()) {
    unlink(out.part.c_str());
    return {};
  }
  for (int n = 1; n <= kMostNamesTried; ++n) {
    const std::filesystem::path target = naming(n);
    if (target.empty()) break;
    const bool placed = out.replacing ? rename(out.part.c_str(), target.c_str()) == 0
                                      : files::PlaceWithoutReplacing(out.part, target);
    if (placed) {
      // The name itself on the disk too, before the game is counted kept.
      files::SyncFolder(target.parent_path());
      return target;
    }
    // Only a name already taken leads to the next one; another failure would meet the next name
    // too, so the part is removed.
    if (errno != EEXIST) {
      why = "cannot put the recording in place as " + target.string() + " (" + files::Why(errno) + ")";
      unlink(out.part.c_str());
      return {};
    }
  }
  // Never over a file that is there already: the recording stays under its
  // part name.
  why = naming(1).string() + " is there already; the recording is kept as " + out.part.string();
  return {};
}

void Recorder::BeginKeptGame() {
  // A Startup while a game's file is still open goes on in that file, under the stamp it began
  // with.
  if (!keeping_ || keptGame_ || stopped_) return;
  auto out = std::make_unique<Output>();
  out->part = keeping_->folder / (std::string(kPartPrefix) + std::to_string(getpid()) + std::string(kPartSuffix));
  if (auto why = Open(*out, HeaderLine(header_) + run_)) return Report(*why, nullptr);
  keptStamp_ = KeptStamp(keeping_->now ? keeping_->now() : std::time(nullptr));
  keptGame_ = std::move(out);
}

void Recorder::FinishKeptGame(const std::string& how, Finished* finished) {
  if (!keptGame_) return;
  const End e = EndNow(how);
  // Waits not yet on a line of their own end this file; the run's other
  // files take them later.
  const std::string waits = stopped_ || waits_.empty() ? "" : WaitsLine(waitsFrom_, waits_);
  const std::filesystem::path folder = keeping_->folder;
  const std::string stamp = keptStamp_;
  std::string why;
  const std::filesystem::path kept = Complete(*keptGame_, waits + EndLine(e), [&](int n) {
    return folder / KeptName(stamp, e, n);
  }, why);
  // Dropped whether or not it was placed, so the destructor leaves it alone and the next Startup
  // can open a new part.
  keptGame_.reset();
  if (kept.empty()) return Report(why, finished);
  if (finished) finished->written.push_back(kept);
  if (keeping_->kept) keeping_->kept(kept);
}

void Recorder::Report(const std::string& why, Finished* finished) {
  const std::string line = "cannot keep this game's recording (" + why + ")";
  if (keeping_ && keeping_->report) keeping_->report(line);
  if (finished) {
    finished->errors.push_back(line);
  } else {
    // No Finished exists during play, so the line is held here until Finish hands it over.
    keptErrors_.push_back(line);
  }
}

Recorder::Finished Recorder::Finish(const std::string& how) {
  // Must come first: the waits then reach the kept game and the run's files alike, and
  // FinishKeptGame finds none pending.
  FlushWaits();
  end_.how = how;
  end_.updates = updates_;
  const End e = EndNow(how);
  end_.micros = e.micros;
  Finished finished;
  finished.errors = std::move(keptErrors_);
  keptErrors_.clear();
  if (stopped_) finished.errors.push_back(*stopped_);
  FinishKeptGame(how, &finished);
  const std::string last = EndLine(e);
  for (auto& file : files_) {
    std::string why;
    const std::filesystem::path target = file->target;
    const std::filesystem::path placed =
        Complete(*file, last, [&target](int n) { return n == 1 ? target : std::filesystem::path(); }, why);
    if (placed.empty()) {
      finished.errors.push_back(why);
      continue;
    }
    finished.written.push_back(placed);
  }
  // Without this the destructor would unlink a part that was kept because its target was taken.
  files_.clear();
  return finished;
}

}  // namespace korvex::replay
