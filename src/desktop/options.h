// The command line of korvex: the window and the sound for this run, the
// recordings of games, and what needs no display: --help, --version, the
// list of kept recordings and the box score of one.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/narrator.h"
#include "platform/hosts/window_settings.h"

namespace korvex::desktop {

// What the player asked for on this run; unset: the kept settings decide.
// Another option is a field here and one add_option in ParseCommandLine.
struct CommandLine {
  std::optional<bool> fullscreen;  // --fullscreen; --window alone means a window
  std::optional<int> width, height;
  std::optional<bool> muted;
  std::optional<int> volume;
  std::optional<ScaleMode> scale;
  // Recordings: play and record to this file as well; watch this one; list the kept ones.
  std::optional<std::string> recordFile, replayFile;
  bool listReplays = false;
  // The box score of a recording (as JSON with --json); needs no display.
  std::optional<std::string> boxScoreFile;
  bool json = false;
  // The season: the games of these recordings and folders (the kept ones
  // when none is named) added up; needs no display.
  bool stats = false;
  std::vector<std::string> statsPaths;
  // --narrate (speech) or --narrate=stdout; unset: the kept settings decide.
  std::optional<NarrationOut> narrate;
};

struct ParsedCommandLine {
  CommandLine options;
  // Set when the program ends here: the status, with `out` for stdout
  // (--help, --version) or `err` for stderr (one line naming what is wrong,
  // then the usage).
  std::optional<int> exitStatus;
  std::string out, err;
};

// The arguments after the program's name.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);

// The kept settings with the command line's choices on top, for this run.
WindowSettings ForThisRun(WindowSettings kept, const CommandLine& options);

// What to keep after a run: what the player changed during it (from
// `atStart` to `now`); the kept settings for everything else, so that an
// option given for one run stays with that run.
WindowSettings ToKeep(const WindowSettings& kept, const WindowSettings& atStart, const WindowSettings& now);

// Every key the player can press, as --help, the README and the manual list them.
struct KeyHelp {
  std::string_view keys;  // as the player reads them: "Ctrl+S", "F11, Alt+Enter"
  std::string_view when;
  std::string_view what;
};
extern const std::vector<KeyHelp> kKeyHelp;

}  // namespace korvex::desktop
