// Korvex Baseball: reads the command line and the kept settings, opens the
// window and plays until the player leaves the game or closes the window.
// Every game is recorded; a recording can be watched again.
//
//   korvex                    play (and keep the recording with the last 20)
//   korvex --record FILE      play, and record the whole run to FILE as well
//   korvex --replay FILE      watch a recording in the window
//   korvex --list-replays     the kept recordings, newest first
//   korvex --box-score FILE   a recording's line score, totals and play-by-play
//   korvex --stats [FILE...]  the season: the kept games (or these) added up per team
//   korvex --narrate          the play-by-play spoken (or --narrate=stdout, printed)
#include <signal.h>
#include <unistd.h>

#include <ctime>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "desktop/files.h"
#include "desktop/narrator.h"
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
#include "replay/stats.h"
#include "shell/cycle.h"
#include "shell/game.h"
#include "shell/narration.h"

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
                 const WindowSettings& atStart, bool keep, bool narrate)
      : file_(std::move(file)), kept_(kept), atStart_(atStart), keep_(keep), narrate_(narrate) {
    if (fileGood) written_ = kept;
  }

  void Keep(const WindowSettings& now, SdlHost* window = nullptr) {
    if (!keep_) return;
    const WindowSettings wanted = desktop::ToKeep(kept_, atStart_, now);
    if (written_ == wanted) return;
    const std::string warning = desktop::SaveSettings(file_, wanted, narrate_);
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
  bool narrate_;  // as the file says: no key of the window changes it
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

// The games of a recording cut short, as a replay without a window finds them.
std::vector<replay::GameResult> GamesOf(const replay::Recording& recording) {
  VirtualHost host;
  const replay::BoxScoreResult result = replay::MakeBoxScore(recording, host);
  return result.box ? replay::ResultsOf(*result.box) : std::vector<replay::GameResult>{};
}

// Every game goes into the folder of the last 20 as soon as it ends; a
// folder that cannot be written costs one warning and nothing else. The
// games a killed program left are finished first. `tell` shows the player
// what cannot be kept (the lines are also on stderr at the end of the run).
void KeepInFolder(replay::Recorder& recorder, const std::function<void(const std::string&)>& tell) {
  std::string missing;
  const std::filesystem::path folder = replay::KeptFolder(missing);
  std::error_code error;
  std::string cannot;
  if (folder.empty()) {
    cannot = "cannot keep this game's recording (" + missing + ")";
  } else if (std::filesystem::create_directories(folder, error), error) {
    cannot = "cannot keep this game's recording (cannot make " + folder.string() + ": " + error.message() + ")";
  }
  if (!cannot.empty()) {
    std::cerr << "korvex: " << cannot << '\n';
    tell(cannot);
    return;
  }
  for (const std::string& line : replay::RecoverParts(folder, GamesOf)) std::cerr << "korvex: " << line << '\n';
  replay::Recorder::Keeping keeping;
  keeping.folder = folder;
  keeping.now = [] { return std::time(nullptr); };
  keeping.kept = [folder](const std::filesystem::path& kept) {
    replay::RemoveOldRecordings(folder, replay::kKeptRecordings, kept);
  };
  keeping.report = tell;
  recorder.KeepGames(std::move(keeping));
}

// Plays in the window, every game recorded; `prepare` may watch the game.
int Play(SdlHost& host, replay::Recorder& recorder, const std::function<void(Game&)>& prepare) {
  RecordingHost tap(host, &recorder);
  Game game(tap);
  tap.Attach(game.m);
  recorder.Attach(game);
  if (prepare) prepare(game);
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
  return 0;
}

// A recording read whole before the window opens; a line for the player
// when it cannot be.
std::optional<replay::Recording> ReadReplay(const std::string& path) {
  replay::ReadResult read = replay::LoadRecording(path);
  if (!read.recording) {
    std::cerr << "korvex: " << replay::DescribeError(path, read.error) << '\n';
    return std::nullopt;
  }
  return std::move(read.recording);
}

int WatchReplay(SdlHost& host, const replay::Recording& recording, const std::string& path,
                const std::function<void(Game&)>& prepare) {
  host.SetPlayback(true);
  const replay::ReplayOutcome outcome = replay::Replay(recording, host, nullptr, prepare);
  if (outcome.verdict == replay::ReplayOutcome::Verdict::Differs) {
    std::cerr << "korvex: " << outcome.line << '\n';
    return 1;
  }
  if (recording.cutShort && outcome.verdict == replay::ReplayOutcome::Verdict::Same) {
    std::cerr << "korvex: " << path << ": " << replay::CutShortLine(recording) << "; played as far as it goes\n";
  }
  return 0;
}

int ListReplays() {
  std::string missing;
  const std::filesystem::path folder = replay::KeptFolder(missing);
  if (folder.empty()) {
    std::cout << "no recordings kept (" << missing << ")\n";
    return 0;
  }
  const auto lines = replay::ListRecordings(folder);
  if (lines.empty()) std::cout << "no recordings in " << replay::Printable(folder.string()) << '\n';
  for (const std::string& line : lines) std::cout << line << '\n';
  return 0;
}

// The box score of a recording, played again without a window: 0 when
// printed (a recording cut short too, said on stderr), 1 when the replay
// goes another way than the recording, 2 for a file that cannot be read.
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
  if (recording->cutShort) std::cerr << "korvex: " << path << ": " << replay::CutShortLine(*recording) << '\n';
  return 0;
}

// The season of the kept games (or of the files and folders named), played
// again without a window; nothing is written. 0 when every recording
// counted, 1 when some were skipped or could not be read (a line each on
// stderr), 2 when none could be read.
int PrintStats(std::vector<std::string> paths, bool json) {
  if (paths.empty()) {
    std::string missing;
    const std::filesystem::path folder = replay::KeptFolder(missing);
    if (folder.empty()) {
      std::cerr << "korvex: no recordings kept (" << missing << ")\n";
      return 2;
    }
    paths.push_back(folder.string());
  }
  const replay::Season season =
      replay::GatherSeason(paths, [] { return std::make_unique<VirtualHost>(); });
  for (const replay::NotCounted& file : season.unreadable) std::cerr << "korvex: " << file.why << '\n';
  for (const replay::NotCounted& file : season.skipped) {
    std::cerr << "korvex: " << file.file << ": skipped: " << file.why << '\n';
  }
  std::cout << (json ? replay::SeasonJson(season) : replay::SeasonText(season));
  std::cout.flush();
  if (!std::cout) {
    std::cerr << "korvex: the season could not be written\n";
    return 1;
  }
  return replay::StatusOf(season);
}

// Hangup, quit and terminate end the program as closing the window does:
// the window's own library turns a terminate into its quit event, and the
// other two are passed on to it as one.
void EndLikeClosing(int) { kill(getpid(), SIGTERM); }

void EndOnSignalsLikeClosing() {
  struct sigaction action {};
  action.sa_handler = EndLikeClosing;
  sigemptyset(&action.sa_mask);
  sigaction(SIGHUP, &action, nullptr);
  sigaction(SIGQUIT, &action, nullptr);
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
  if (options.stats) return PrintStats(options.statsPaths, options.json);
  std::optional<replay::Recording> recording;
  if (options.replayFile) {
    recording = ReadReplay(*options.replayFile);
    if (!recording) return 2;
  }
  // What the player must be told before the window is there waits for it.
  std::optional<SdlHost> host;
  std::vector<std::string> notices;
  auto tell = [&host, &notices](const std::string& line) {
    if (host) {
      host->ShowNotice(line);
    } else {
      notices.push_back(line);
    }
  };
  std::optional<replay::Recorder> recorder;
  if (!recording) {
    // The recording begins before the window opens: a file that cannot be
    // recorded to is refused with no window shown.
    const std::time_t now = std::time(nullptr);
    recorder.emplace(replay::Header{KORVEX_VERSION, replay::ClockText(now), "window", {}, replay::DateText(now)});
    if (options.recordFile) {
      std::error_code error;
      if (std::filesystem::exists(std::filesystem::symlink_status(*options.recordFile, error))) {
        std::cerr << "korvex: " << *options.recordFile << " is there already; it is not written over\n";
        return 2;
      }
      if (auto why = recorder->AddFile(*options.recordFile)) {
        std::cerr << "korvex: cannot record to " << *options.recordFile << " (" << *why << ")\n";
        return 2;
      }
    }
    KeepInFolder(*recorder, tell);
  }

  const std::filesystem::path file = desktop::SettingsFile();
  const desktop::LoadedSettings loaded = desktop::LoadSettings(file);
  if (!loaded.warning.empty()) std::cerr << loaded.warning << '\n';
  const bool fileGood = loaded.warning.empty() && std::filesystem::exists(file);
  const WindowSettings atStart = desktop::ForThisRun(loaded.settings, options);
  SettingsKeeper keeper(file, loaded.settings, fileGood, atStart, loaded.keep, loaded.narrate);

  // The play-by-play in words, when asked for: a voice that cannot be had
  // costs one line and the game plays on.
  std::optional<desktop::Narrator> narrator;
  std::function<void(Game&)> narrate;
  if (const auto out = options.narrate ? options.narrate
                                       : loaded.narrate ? std::optional(desktop::NarrationOut::Speech)
                                                        : std::nullopt) {
    narrator.emplace(*out, [](const std::string& line) { std::cerr << line + "\n" << std::flush; });
    narrate = [&narrator](Game& g) { NarrateGame(g, [&narrator](const std::string& line) { narrator->Say(line); }); };
  }

  SdlHostHooks hooks;
  hooks.settingsChanged = [&](SdlHost& window, const WindowSettings& now) { keeper.Keep(now, &window); };
  hooks.screenshot = TakeScreenshot;

  int status = 0;
  try {
    host.emplace(atStart, hooks);
    // A key or button that cannot be had is named, and its default plays.
    for (const std::string& problem : host->bindingProblems()) {
      const std::string line = "korvex: " + desktop::Shown(file) + ": " + problem;
      std::cerr << line << '\n';
      notices.push_back(AsNotice(line));
    }
    for (const std::string& line : notices) host->ShowNotice(line);
    EndOnSignalsLikeClosing();
    status = recording ? WatchReplay(*host, *recording, *options.replayFile, narrate)
                       : Play(*host, *recorder, narrate);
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
