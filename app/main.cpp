// Korvex Baseball: reads the command line and the kept settings, opens the
// window and plays until the player leaves the game or closes the window.
#include <ctime>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "desktop/files.h"
#include "desktop/options.h"
#include "desktop/screenshot.h"
#include "desktop/settings.h"
#include "platform/hosts/sdl_host.h"
#include "shell/cycle.h"
#include "shell/game.h"

namespace {

using korvex::WindowSettings;
namespace desktop = korvex::desktop;

// Keeps what the player changes during the run, and says at most once that
// it cannot.
class SettingsKeeper {
 public:
  SettingsKeeper(std::filesystem::path file, const WindowSettings& kept, bool fileGood,
                 const WindowSettings& atStart)
      : file_(std::move(file)), kept_(kept), atStart_(atStart) {
    if (fileGood) written_ = kept;
  }

  void Keep(const WindowSettings& now) {
    const WindowSettings wanted = desktop::ToKeep(kept_, atStart_, now);
    if (written_ == wanted) return;
    const std::string warning = desktop::SaveSettings(file_, wanted);
    if (warning.empty()) {
      written_ = wanted;
    } else if (!warned_) {
      std::cerr << warning << '\n';
      warned_ = true;
    }
  }

 private:
  std::filesystem::path file_;
  WindowSettings kept_, atStart_;
  std::optional<WindowSettings> written_;  // what the file holds
  bool warned_ = false;
};

// Saves the page as shown; returns what the title says about it.
std::string TakeScreenshot(const korvex::IndexedPicture& page) {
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
  return "screenshot not saved: " + why;
}

}  // namespace

int main(int argc, char** argv) {
  const desktop::ParsedCommandLine parsed = desktop::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (parsed.exitStatus) {
    std::cout << parsed.out;
    std::cerr << parsed.err;
    return *parsed.exitStatus;
  }
  const std::filesystem::path file = desktop::SettingsFile();
  const desktop::LoadedSettings loaded = desktop::LoadSettings(file);
  if (!loaded.warning.empty()) std::cerr << loaded.warning << '\n';
  const bool fileGood = loaded.warning.empty() && std::filesystem::exists(file);
  const WindowSettings atStart = desktop::ForThisRun(loaded.settings, parsed.options);
  SettingsKeeper keeper(file, loaded.settings, fileGood, atStart);

  korvex::SdlHostHooks hooks;
  hooks.settingsChanged = [&](const WindowSettings& now) { keeper.Keep(now); };
  hooks.screenshot = TakeScreenshot;

  std::optional<korvex::SdlHost> host;
  int status = 0;
  try {
    host.emplace(atStart, hooks);
    korvex::Game game(*host);
    // A swing is served at the first polling point after the key, also when
    // a pitch step is shorter than a frame (the fastest pitching speeds).
    game.m.beforePoll = [&] { host->ServePollPoint(game.m.clock(), game.m.keyboard); };
    korvex::RunProgram(game);
  } catch (const korvex::HostClosed&) {
    // The window was closed, wherever the game was waiting.
  } catch (const std::exception& e) {
    // No display to open the window on, or no window to be had.
    std::cerr << "korvex: " << e.what() << '\n';
    status = 1;
  }
  if (host) keeper.Keep(host->settings());
  return status;
}
