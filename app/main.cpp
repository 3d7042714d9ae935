// Korvex Baseball: opens the window and plays until the player leaves the
// game or closes the window. Every game is recorded; a recording can be
// watched again.
//
//   korvex                    play (and keep the recording with the last 20)
//   korvex --record FILE      play, and record to FILE as well
//   korvex --replay FILE      watch a recording in the window
//   korvex --list-replays     the kept recordings, newest first
#include <ctime>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

#include "platform/hosts/sdl_host.h"
#include "platform/recording_host.h"
#include "replay/kept.h"
#include "replay/recorder.h"
#include "replay/recording.h"
#include "replay/replayer.h"
#include "shell/cycle.h"
#include "shell/game.h"

namespace {

using namespace korvex;

constexpr std::string_view kUsage =
    "usage: korvex [--record FILE | --replay FILE | --list-replays]\n";

// The kept recording goes into the folder of the last 20; a folder that
// cannot be written costs one warning and nothing else.
void KeepInFolder(replay::Recorder& recorder, std::time_t started) {
  const std::filesystem::path folder = replay::KeptFolder();
  std::error_code error;
  if (folder.empty() || (std::filesystem::create_directories(folder, error), error)) {
    std::cerr << "korvex: cannot keep this game's recording (no folder " << folder.string() << ")\n";
    return;
  }
  const std::string stamp = replay::KeptStamp(started);
  const std::filesystem::path temporary = folder / (".recording-" + std::to_string(getpid()) + ".part");
  auto name = [folder, stamp](const replay::End& end) {
    // A second game within the minute between the same teams gets a number.
    std::filesystem::path target = folder / replay::KeptName(stamp, end);
    for (int n = 2; std::filesystem::exists(target) && n < 100; ++n) {
      target = folder / (target.stem().string() + "-" + std::to_string(n) + std::string(replay::kRecordingExtension));
    }
    return target;
  };
  if (auto why = recorder.AddFile(temporary, name)) {
    std::cerr << "korvex: cannot keep this game's recording (" << *why << ")\n";
  }
}

int Play(const std::optional<std::string>& recordPath) {
  if (recordPath && std::filesystem::exists(*recordPath)) {
    std::cerr << "korvex: " << *recordPath << " is there already; it is not written over\n";
    return 2;
  }
  SdlHost host;
  const std::time_t started = std::time(nullptr);
  replay::Recorder recorder({KORVEX_VERSION, host.WallClock(0), "window", {}});
  KeepInFolder(recorder, started);
  if (recordPath) {
    const std::filesystem::path target = *recordPath;
    if (auto why = recorder.AddFile(target.string() + ".part", [target](const replay::End&) { return target; })) {
      std::cerr << "korvex: cannot record to " << *recordPath << " (" << *why << ")\n";
      return 2;
    }
  }
  RecordingHost tap(host, &recorder);
  Game game(tap);
  tap.Attach(game.m);
  recorder.Attach(game);
  host.onPause = [&tap](bool paused) { tap.NotePause(paused); };
  std::string how = "quit";
  try {
    RunProgram(game);
  } catch (const HostClosed&) {
    // The window was closed, wherever the game was waiting.
    how = "closed";
  }
  const replay::Recorder::Finished finished = recorder.Finish(how);
  for (const std::string& why : finished.errors) std::cerr << "korvex: " << why << '\n';
  replay::RemoveOldRecordings(replay::KeptFolder());
  return 0;
}

int WatchReplay(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << "korvex: " << path << ": cannot be read\n";
    return 2;
  }
  const replay::ReadResult read = replay::ReadRecording(in);
  if (!read.recording) {
    std::cerr << "korvex: " << replay::DescribeError(path, read.error) << '\n';
    return 2;
  }
  SdlHost host;
  host.SetPlayback(true);
  const replay::ReplayOutcome outcome = replay::Replay(*read.recording, host);
  if (outcome.verdict == replay::ReplayOutcome::Verdict::Differs) {
    std::cerr << "korvex: " << outcome.line << '\n';
    return 1;
  }
  return 0;
}

int ListReplays() {
  const std::filesystem::path folder = replay::KeptFolder();
  const auto lines = replay::ListRecordings(folder);
  if (lines.empty()) std::cout << "no recordings in " << folder.string() << '\n';
  for (const std::string& line : lines) std::cout << line << '\n';
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  try {
    if (args.empty()) return Play(std::nullopt);
    if (args.size() == 2 && args[0] == "--record") return Play(std::string(args[1]));
    if (args.size() == 2 && args[0] == "--replay") return WatchReplay(std::string(args[1]));
    if (args.size() == 1 && args[0] == "--list-replays") return ListReplays();
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
      std::cout << kUsage;
      return 0;
    }
    std::cerr << kUsage;
    return 2;
  } catch (const HostClosed&) {
    return 0;
  } catch (const std::exception& e) {
    // No display to open the window on, or no window to be had.
    std::cerr << "korvex: " << e.what() << '\n';
    return 1;
  }
}
