// Korvex Baseball: reads the command line and the kept settings, opens the
// window and plays until the player leaves the game or closes the window.
// Every game is recorded; a recording can be watched again.
//
//   korvex                    play (and keep the recording with the last 20)
//   korvex --record FILE      play, and record to FILE as well
//   korvex --replay FILE      watch a recording in the window
//   korvex --list-replays     the kept recordings, newest first
//   korvex --box-score FILE   a recording's line score, totals and play-by-play
#include <unistd.h>

#include <ctime>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "desktop/files.h"
#include "desktop/options.h"
#include "desktop/screenshot.h"
#include "desktop/settings.h"
#include "platform/hosts/sdl_host.h"
#include "platform/hosts/virtual_host.h"
#include "platform/recording_host.h"
#include "replay/box_score.h"
#include "replay/kept.h"
#include "replay/recorder.h"
#include "replay/recording.h"
#include "replay/replayer.h"
#include "shell/cycle.h"
#include "shell/game.h"

namespace {

using namespace korvex;

// A line of the program's ("korvex: ...") as the window's notice says it.
std::string AsNotice(const std::string& line) {
  constexpr std::string_view kProgram = "korvex: ";
  return line.starts_with(kProgram) ? line.substr(kProgram.size()) : line;
}

// Keeps what the player changes during the run, and says at most once that
// it cannot: on stderr and, while the window is there, as its notice.
class SettingsKeeper {
 public:
  // `keep` false: something that is no settings file stands at `file` (said
  // once when it was read), and nothing is written there.
  SettingsKeeper(std::filesystem::path file, const WindowSettings& kept, bool fileGood,
                 const WindowSettings& atStart, bool keep)
      : file_(std::move(file)), kept_(kept), atStart_(atStart), keep_(keep) {
    if (fileGood) written_ = kept;
  }

  void Keep(const WindowSettings& now, SdlHost* window = nullptr) {
    if (!keep_) return;
    const WindowSettings wanted = desktop::ToKeep(kept_, atStart_, now);
    if (written_ == wanted) return;
    const std::string warning = desktop::SaveSettings(file_, wanted);
    if (warning.empty()) {
      written_ = wanted;
    } else if (!warned_) {
      std::cerr << warning << '\n';
      if (window) window->ShowNotice(AsNotice(warning));
      warned_ = true;
    }
  }

 private:
  std::filesystem::path file_;
  WindowSettings kept_, atStart_;
  bool keep_;
  std::optional<WindowSettings> written_;  // what the file holds
  bool warned_ = false;
};

// Saves the page as shown; returns what the title says about it, or tells
// the player through the window's notice that it could not.
std::string TakeScreenshot(SdlHost& window, const IndexedPicture& page) {
  std::string why;
  const std::filesystem::path folder = desktop::ScreenshotFolder(why);
  if (!folder.empty()) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const desktop::SavedScreenshot saved = desktop::SaveScreenshot(page, folder, local);
    if (saved.error.empty()) return "screenshot saved in " + desktop::Shown(folder);
    why = saved.error + " in " + desktop::Shown(folder);
  }
  std::cerr << "korvex: screenshot not saved: " << why << '\n';
  window.ShowNotice("screenshot not saved: " + why);
  return {};
}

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

// Plays in the window, every game recorded (and to `recordFile` as well).
int Play(SdlHost& host, const std::optional<std::string>& recordFile) {
  const std::time_t started = std::time(nullptr);
  replay::Recorder recorder({KORVEX_VERSION, host.WallClock(0), "window", {}});
  KeepInFolder(recorder, started);
  if (recordFile) {
    const std::filesystem::path target = *recordFile;
    if (auto why = recorder.AddFile(target.string() + ".part", [target](const replay::End&) { return target; })) {
      std::cerr << "korvex: cannot record to " << *recordFile << " (" << *why << ")\n";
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

// A recording read whole before the window opens; a line for the player
// when it cannot be.
std::optional<replay::Recording> ReadReplay(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << "korvex: " << path << ": cannot be read\n";
    return std::nullopt;
  }
  replay::ReadResult read = replay::ReadRecording(in);
  if (!read.recording) {
    std::cerr << "korvex: " << replay::DescribeError(path, read.error) << '\n';
    return std::nullopt;
  }
  return std::move(read.recording);
}

int WatchReplay(SdlHost& host, const replay::Recording& recording) {
  host.SetPlayback(true);
  const replay::ReplayOutcome outcome = replay::Replay(recording, host);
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

// The box score of a recording, played again without a window: 0 when
// printed, 1 when the replay goes another way than the recording, 2 for a
// file that cannot be read.
int PrintBoxScore(const std::string& path, bool json) {
  const std::optional<replay::Recording> recording = ReadReplay(path);
  if (!recording) return 2;
  VirtualHost host;
  const replay::BoxScoreResult result = replay::MakeBoxScore(*recording, host);
  if (!result.box) {
    std::cerr << "korvex: " << path << ": " << result.error << '\n';
    return 1;
  }
  std::cout << (json ? replay::BoxScoreJson(*result.box, path) : replay::BoxScoreText(*result.box, path));
  std::cout.flush();
  if (!std::cout) {
    std::cerr << "korvex: the box score could not be written\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const desktop::ParsedCommandLine parsed = desktop::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (parsed.exitStatus) {
    std::cout << parsed.out;
    std::cerr << parsed.err;
    return *parsed.exitStatus;
  }
  const desktop::CommandLine& options = parsed.options;
  if (options.listReplays) return ListReplays();
  if (options.boxScoreFile) return PrintBoxScore(*options.boxScoreFile, options.json);
  std::optional<replay::Recording> recording;
  if (options.replayFile) {
    recording = ReadReplay(*options.replayFile);
    if (!recording) return 2;
  }
  if (options.recordFile && std::filesystem::exists(*options.recordFile)) {
    std::cerr << "korvex: " << *options.recordFile << " is there already; it is not written over\n";
    return 2;
  }

  const std::filesystem::path file = desktop::SettingsFile();
  const desktop::LoadedSettings loaded = desktop::LoadSettings(file);
  if (!loaded.warning.empty()) std::cerr << loaded.warning << '\n';
  const bool fileGood = loaded.warning.empty() && std::filesystem::exists(file);
  const WindowSettings atStart = desktop::ForThisRun(loaded.settings, options);
  SettingsKeeper keeper(file, loaded.settings, fileGood, atStart, loaded.keep);

  SdlHostHooks hooks;
  hooks.settingsChanged = [&](SdlHost& window, const WindowSettings& now) { keeper.Keep(now, &window); };
  hooks.screenshot = TakeScreenshot;

  std::optional<SdlHost> host;
  int status = 0;
  try {
    host.emplace(atStart, hooks);
    status = recording ? WatchReplay(*host, *recording) : Play(*host, options.recordFile);
  } catch (const HostClosed&) {
    // The window was closed, wherever the game was waiting.
  } catch (const std::exception& e) {
    // No display to open the window on, or no window to be had.
    std::cerr << "korvex: " << e.what() << '\n';
    status = 1;
  }
  if (host) keeper.Keep(host->settings());
  return status;
}
