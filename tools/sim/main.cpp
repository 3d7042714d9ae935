// korvex-sim: whole games without a window, on the virtual host, from the
// title page on. Prints a summary of the run as one JSON object.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json.h"
#include "options.h"
#include "player.h"
#include "replay/recorder.h"
#include "replay/recording.h"
#include "replay/replayer.h"
#include "session.h"

namespace {

using namespace korvex;
using namespace korvex::sim;

std::string Summary(const Session& session, double wallSeconds) {
  std::string out = "{\"games\":";
  AppendJsonInt(out, session.games());
  out += ",\"bookings\":";
  AppendJsonInt(out, session.bookings());
  out += ",\"pitches\":";
  AppendJsonInt(out, session.pitches());
  out += ",\"contacts\":";
  AppendJsonInt(out, session.contacts());
  out += ",\"wallSeconds\":";
  AppendJsonDouble(out, wallSeconds);
  out += ",\"gamesPerSecond\":";
  // A run too short for the clock to measure gives a rate of 0; dividing would give infinity,
  // which AppendJsonDouble writes as null. 50 games in 0.5 seconds come out as 100.
  AppendJsonDouble(out, wallSeconds > 0 ? session.games() / wallSeconds : 0.0);
  out += ",\"timing\":";
  session.timings().AppendJson(out);
  out += "}\n";
  return out;
}

// The recording of a run, written to `path` (which must not be there yet,
// unless `replacing`).
std::unique_ptr<replay::Recorder> OpenRecording(const Options& options, const std::string& path, bool replacing) {
  std::error_code error;
  if (!replacing && std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
    std::fprintf(stderr, "korvex-sim: %s is there already; it is not written over\n", path.c_str());
    return nullptr;
  }
  replay::Header header{KORVEX_VERSION, options.session.clock, "simulator", options.making};
  auto recorder = std::make_unique<replay::Recorder>(header);
  if (auto why = recorder->AddFile(path, replacing)) {
    std::fprintf(stderr, "korvex-sim: %s\n", why->c_str());
    return nullptr;
  }
  return recorder;
}

// Prints every error and returns true only when there are none. UpdateMain passes the old
// recording's own ending in place of "quit".
bool FinishRecording(replay::Recorder& recorder, const std::string& how = "quit") {
  const replay::Recorder::Finished finished = recorder.Finish(how);
  for (const std::string& error : finished.errors) std::fprintf(stderr, "korvex-sim: %s\n", error.c_str());
  return finished.errors.empty();
}

// `remaking`: the recording is made again over the old one, and the summary
// is not printed.
int Run(const Options& options, bool remaking = false) {
  struct CloseFile {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, CloseFile> trace;
  if (!options.tracePath.empty()) {
    trace.reset(std::fopen(options.tracePath.c_str(), "wb"));
    if (!trace) {
      std::fprintf(stderr, "korvex-sim: cannot write %s\n", options.tracePath.c_str());
      return 1;
    }
  }

  std::unique_ptr<replay::Recorder> recorder;
  if (!options.recordPath.empty()) {
    recorder = OpenRecording(options, options.recordPath, remaking);
    if (!recorder) return 2;
  }
  Session session(options.session, ScriptedPlayer(options.player), trace.get(), recorder.get());
  if (recorder) recorder->Attach(session.game());
  const auto start = std::chrono::steady_clock::now();
  try {
    session.RunProgram();
  } catch (const HostClosed&) {
    std::fprintf(stderr, "korvex-sim: the game waited for a key nobody could answer\n");
    return 1;
  }
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
  if (recorder && !FinishRecording(*recorder)) {
    // A run longer than one recording may hold is refused, what it holds cut short.
    return recorder->stopped() ? 2 : 1;
  }

  if (trace && (!session.FinishTrace() || std::fflush(trace.get()) != 0)) {
    std::fprintf(stderr, "korvex-sim: writing %s failed\n", options.tracePath.c_str());
    return 1;
  }
  if (remaking) return 0;
  const std::string summary = Summary(session, wall.count());
  std::fwrite(summary.data(), 1, summary.size(), stdout);
  return 0;
}

std::optional<replay::Recording> Load(const std::string& path) {
  replay::ReadResult read = replay::LoadRecording(path);
  if (!read.recording) {
    std::fprintf(stderr, "korvex-sim: %s\n", replay::DescribeError(path, read.error).c_str());
    return std::nullopt;
  }
  return std::move(read.recording);
}

// Plays a recording again without a window and checks every update: 0 when
// all hold, 1 at the first that differs, 2 for a file that cannot be read.
int ReplayMain(const std::string& path) {
  const auto recording = Load(path);
  if (!recording) return 2;
  VirtualHost host;
  const auto start = std::chrono::steady_clock::now();
  const replay::ReplayOutcome outcome = replay::Replay(*recording, host);
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
  if (outcome.verdict != replay::ReplayOutcome::Verdict::Same) {
    std::fprintf(stderr, "korvex-sim: %s: %s\n", path.c_str(), outcome.line.c_str());
    return 1;
  }
  if (recording->cutShort) {
    std::fprintf(stderr, "korvex-sim: %s: %s; played as far as it goes\n", path.c_str(),
                 replay::CutShortLine(*recording).c_str());
  }
  std::string out = "{\"replay\":";
  AppendJsonString(out, path);
  out += ",\"updates\":";
  AppendJsonInt(out, outcome.updates);
  out += ",\"wallSeconds\":";
  AppendJsonDouble(out, wall.count());
  out += "}\n";
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}

// Writes a recording's checks anew after an intended change. A recording the
// simulator made is made again from its options; one typed in the window is
// replayed from its inputs, which must still fit the program.
int UpdateMain(const std::string& path) {
  const auto recording = Load(path);
  if (!recording) return 2;
  if (!recording->header.made.empty()) {
    const std::vector<std::string>& made = recording->header.made;
    const std::vector<std::string_view> args(made.begin(), made.end());
    ParsedOptions parsed = ParseOptions(args);
    if (!parsed.options || !parsed.options->replayPath.empty()) {
      std::fprintf(stderr, "korvex-sim: %s: the options that made it are no longer understood: %s\n", path.c_str(),
                   parsed.error.c_str());
      return 2;
    }
    parsed.options->recordPath = path;
    return Run(*parsed.options, true);
  }
  replay::Header header = recording->header;
  header.program = KORVEX_VERSION;
  replay::Recorder recorder(header);
  if (auto error = recorder.AddFile(path, true)) {
    std::fprintf(stderr, "korvex-sim: %s\n", error->c_str());
    return 2;
  }
  VirtualHost host;
  const replay::ReplayOutcome outcome = replay::Replay(*recording, host, &recorder);
  if (outcome.verdict == replay::ReplayOutcome::Verdict::Differs) {
    std::fprintf(stderr, "korvex-sim: %s: its inputs no longer fit the program (%s); type it again in the window\n",
                 path.c_str(), outcome.line.c_str());
    return 1;
  }
  return FinishRecording(recorder, recording->end.how) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const ParsedOptions parsed = ParseOptions(args);
  if (!parsed.help.empty()) {
    std::fputs(parsed.help.c_str(), stdout);
    return 0;
  }
  if (!parsed.options) {
    // Printed with %s from a bare pointer, so the text of kUsage must end in a zero byte.
    std::fprintf(stderr, "korvex-sim: %s\n%s", parsed.error.c_str(), kUsage.data());
    return 2;
  }
  // Asked first because an update carries its path in `replayPath` as well; the other way round it
  // would only be replayed.
  if (parsed.options->update) return UpdateMain(parsed.options->replayPath);
  if (!parsed.options->replayPath.empty()) return ReplayMain(parsed.options->replayPath);
  return Run(*parsed.options);
}
