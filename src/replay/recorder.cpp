/*
 * Turns what the host and the game report into recording lines and writes each line to all added
 * files. Inputs arrive through Take, scoreboard updates through the hooks set by Attach, and
 * Finish adds the last line and moves the files into place. Consecutive waits are held back to
 * share a line, so they must be flushed before any other line is written. A file receives only the
 * lines written after AddFile, so files belong before the first input.
 */
#include "replay/recorder.h"

#include <system_error>

#include "replay/checks.h"
#include "shell/game.h"

namespace korvex::replay {

namespace {

constexpr std::size_t kMostWaitsALine = 1000;

}  // namespace

Recorder::Recorder(Header header) : header_(std::move(header)) {}

Recorder::~Recorder() {
  // Never finished (the program failed): the temporary files go.
  for (auto& file : files_) {
    // Finish empties `files_`, so a recording it left under its temporary name is not deleted
    // here.
    file->out.close();
    std::error_code ignored;
    std::filesystem::remove(file->temporary, ignored);
  }
}

std::optional<std::string> Recorder::AddFile(const std::filesystem::path& temporary, Namer namer, bool replacing) {
  auto file = std::make_unique<Output>();
  file->temporary = temporary;
  file->namer = std::move(namer);
  file->replacing = replacing;
  file->out.open(temporary, std::ios::binary | std::ios::trunc);
  if (!file->out) return "cannot write " + temporary.string();
  const std::string header = HeaderLine(header_);
  file->out << header;
  if (!file->out) return "cannot write " + temporary.string();
  // The file joins the list only once it is open and its header is written; after a failure Write
  // never sees it.
  files_.push_back(std::move(file));
  return std::nullopt;
}

void Recorder::Write(const std::string& line) {
  for (auto& file : files_) file->out << line;
}

void Recorder::FlushWaits() {
  if (waits_.empty()) return;
  Write(WaitsLine(waitsFrom_, waits_));
  waits_.clear();
}

void Recorder::Take(const HostInput& input) {
  lastMicros_ = input.micros;
  if (input.kind == HostInput::Kind::Wait) {
    // Waits that follow each other straight away share a line.
    if (!waits_.empty() && (input.micros != waitsTo_ || waits_.size() >= kMostWaitsALine)) FlushWaits();
    if (waits_.empty()) waitsFrom_ = input.micros;
    waits_.push_back(input.waitMicros);
    // A wait of 500 at 1000 sets this to 1500: a wait at 1500 joins the line, one at 1600 starts
    // another. The reader adds the lengths up to get each start, so a gap cannot share a line.
    waitsTo_ = input.micros + input.waitMicros;
    return;
  }
  FlushWaits();
  Write(InputLine(input));
}

void Recorder::Attach(Game& g) {
  game_ = &g;
  Observer& obs = g.obs;
  // A hook set earlier is kept and called first. The new hooks hold `this`, so the recorder must
  // outlive the updates of `g`.
  auto toldBefore = obs.onScoreboardSite;
  obs.onScoreboardSite = [this, toldBefore](ScoreboardSite site) {
    if (toldBefore) toldBefore(site);
    site_ = SiteName(site);
    if (site == ScoreboardSite::Startup) end_.games.emplace_back();
  };
  auto returnBefore = obs.onScoreboardReturn;
  obs.onScoreboardReturn = [this, returnBefore] {
    if (returnBefore) returnBefore();
    // The exchange resets the site, so an update for which none was told says "unknown" and not
    // the site before.
    const Check check = MakeCheck(*game_, ++updates_, std::exchange(site_, "unknown"));
    lastMicros_ = check.micros;
    FlushWaits();
    Write(CheckLine(check));
    if (end_.games.empty()) end_.games.emplace_back();
    GameResult& game = end_.games.back();
    game.visitor = game_->s.visitorName;
    game.home = game_->s.homeName;
    game.visitorRuns = game_->s.visitorRuns;
    game.homeRuns = game_->s.homeRuns;
    game.inning = game_->s.inning;
  };
}

Recorder::Finished Recorder::Finish(const std::string& how) {
  FlushWaits();
  end_.how = how;
  end_.updates = updates_;
  // The end must not lie before the last line written, or the reader would refuse the file as out
  // of order.
  end_.micros = game_ ? std::max(lastMicros_, MicrosOf(game_->m.clock())) : lastMicros_;
  Write(EndLine(end_));
  Finished finished;
  for (auto& file : files_) {
    // Flushing first brings out a failure of buffered writes, so that the test below sees it.
    file->out.flush();
    const bool good = static_cast<bool>(file->out);
    file->out.close();
    std::error_code error;
    if (!good) {
      finished.errors.push_back("writing " + file->temporary.string() + " failed");
      std::filesystem::remove(file->temporary, error);
      continue;
    }
    const std::filesystem::path target = file->namer(end_);
    if (!file->replacing && std::filesystem::exists(target, error)) {
      // Never over a file that is there already: the recording stays under
      // its temporary name.
      finished.errors.push_back(target.string() + " is there already; the recording is kept as " +
                                file->temporary.string());
      continue;
    }
    std::filesystem::rename(file->temporary, target, error);
    if (error) {
      finished.errors.push_back("cannot put the recording in place as " + target.string() + " (" +
                                error.message() + ")");
      std::filesystem::remove(file->temporary, error);
      continue;
    }
    finished.written.push_back(target);
  }
  files_.clear();
  return finished;
}

}  // namespace korvex::replay
