/*
 * Carries window settings to and from a small TOML file, judging each key by itself so that one
 * bad value costs only that key. The key tables and the scale key serve both directions: TakeKey
 * reads by them and SettingsToText writes by them. LoadSettings checks the file, passes its text
 * to ReadSettingsText and folds the problems into one warning; SaveSettings makes the folder
 * before it writes. Problems come back as text, with an empty string for success.
 */
#include "desktop/settings.h"

#include <toml++/toml.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "desktop/files.h"
#include "desktop/text.h"

namespace korvex::desktop {

namespace fs = std::filesystem;

namespace {

// A file larger than this is no settings file of ours.
constexpr std::uintmax_t kLargestFile = 64 * 1024;

// A setting held as an int, with inclusive bounds. A new row is read and written without further
// code, but if 0 is a real value for it, SettingsToText must except it as it does volume, or the 0
// never reaches the file.
struct WholeKey {
  std::string_view name;
  int WindowSettings::*field;
  int least, most;
};
constexpr WholeKey kWholeKeys[] = {
    {"width", &WindowSettings::width, kSmallestWindowWidth, kLargestWindowSide},
    {"height", &WindowSettings::height, kSmallestWindowHeight, kLargestWindowSide},
    {"volume", &WindowSettings::volume, 0, kFullVolume},
};

struct FlagKey {
  std::string_view name;
  bool WindowSettings::*field;
};
constexpr FlagKey kFlagKeys[] = {
    {"fullscreen", &WindowSettings::fullscreen},
    {"mute", &WindowSettings::muted},
    {"pause_on_focus_loss", &WindowSettings::pauseOnFocusLoss},
};

// Outside the tables because its value is a name, converted by ScaleModeNamed and NameOf.
constexpr std::string_view kScaleKey = "scale";

// Takes the key's value into `settings`; what is wrong with it, or empty.
std::string TakeKey(std::string_view key, const toml::node& value, WindowSettings& settings) {
  for (const WholeKey& row : kWholeKeys) {
    if (row.name != key) continue;
    // value_exact converts nothing, so 80.0 and "80" are both refused. The range is tested on 64
    // bits before the cast; otherwise 4294967346 could wrap to 50.
    const auto number = value.value_exact<std::int64_t>();
    if (!number || *number < row.least || *number > row.most) {
      return std::string(key) + ": wants a whole number from " + std::to_string(row.least) + " to " +
             std::to_string(row.most);
    }
    settings.*row.field = static_cast<int>(*number);
    return {};
  }
  for (const FlagKey& row : kFlagKeys) {
    if (row.name != key) continue;
    const auto flag = value.value_exact<bool>();
    if (!flag) return std::string(key) + ": wants true or false";
    settings.*row.field = *flag;
    return {};
  }
  if (key == kScaleKey) {
    const auto name = value.value_exact<std::string>();
    // A value that is no string and a name that is no mode both end as nullopt and share one
    // message.
    const auto mode = name ? ScaleModeNamed(*name) : std::nullopt;
    if (!mode) return std::string(key) + ": wants \"sharp\", \"integer\" or \"crt\"";
    settings.scale = *mode;
    return {};
  }
  return "unknown key \"" + Clipped(key) + "\"";
}

}  // namespace

SettingsText ReadSettingsText(std::string_view text) {
  SettingsText read;
  // toml++ 3.3 reaches a path it holds unreachable on some characters beyond
  // ASCII (its fuzzer finds them at once). Nothing the settings hold is
  // beyond ASCII: such bytes are read as "?", which keeps a comment a comment
  // and leaves a bad value bad.
  std::string ascii(text);
  // One byte for one byte, so line breaks stay put and the line number in a parse error still fits
  // the player's file.
  for (char& c : ascii) {
    if (static_cast<unsigned char>(c) >= 128) c = '?';
  }
  toml::table table;
  try {
    table = toml::parse(ascii);
  } catch (const toml::parse_error& error) {
    // A syntax error, which includes a key given twice, leaves no table at all: even good keys
    // above it fall back to their defaults.
    read.problems.push_back("line " + std::to_string(error.source().begin.line) + ": " +
                            Clipped(error.description(), 80));
    return read;
  }
  // The table is sorted by key, so problems are listed in that order and not in the file's.
  for (auto&& [key, value] : table) {
    std::string problem = TakeKey(key.str(), value, read.settings);
    if (!problem.empty()) read.problems.push_back(std::move(problem));
  }
  return read;
}

std::string SettingsToText(const WindowSettings& settings) {
  toml::table table;
  for (const WholeKey& row : kWholeKeys) {
    // A size never chosen stays out: the window takes what fits the screen.
    if (settings.*row.field != 0 || row.name == "volume") table.insert(row.name, settings.*row.field);
  }
  for (const FlagKey& row : kFlagKeys) table.insert(row.name, settings.*row.field);
  table.insert(kScaleKey, std::string(NameOf(settings.scale)));
  std::ostringstream out;
  out << "# Korvex Baseball: the window and the sound, as last left. Written by the game.\n"
      << table << '\n';
  return out.str();
}

fs::path SettingsFile() {
  const fs::path folder = ConfigFolder();
  // Appending to an empty folder would give a relative path in the working directory; SaveSettings
  // tests for the empty path instead.
  return folder.empty() ? fs::path() : folder / "settings.toml";
}

LoadedSettings LoadSettings(const fs::path& file) {
  LoadedSettings loaded;
  std::error_code error;
  const fs::file_status status = fs::status(file, error);
  if (!fs::exists(status)) return loaded;  // the first run, or a folder that is a file (said when saving)

  std::vector<std::string> problems;
  std::string text;
  // Tested before opening, since reading a named pipe could block.
  if (!fs::is_regular_file(status)) {
    problems.push_back("not a file");
  } else if (fs::file_size(file, error) > kLargestFile) {
    // On failure file_size returns the largest uintmax_t, so a file whose size cannot be had ends
    // here too.
    problems.push_back("larger than any settings file");
  } else {
    std::ifstream in(file, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) problems.push_back(std::string("cannot be read (") + std::strerror(errno) + ")");
  }
  if (problems.empty()) {
    SettingsText read = ReadSettingsText(text);
    // Taken even when there are problems: the good keys count.
    loaded.settings = read.settings;
    problems = std::move(read.problems);
  }
  if (problems.empty()) return loaded;

  std::string line = "korvex: " + Shown(file) + ": ";
  for (std::size_t i = 0; i < problems.size(); ++i) line += (i ? "; " : "") + problems[i];
  // Moved away because the next SaveSettings would write over the player's text. Anything but a
  // regular file stays where it is, and the empty `aside` selects the shorter message.
  const fs::path aside = fs::is_regular_file(status) ? KeepAside(file) : fs::path();
  line += aside.empty() ? "; the defaults used for it" : "; kept as " + aside.filename().string() +
                                                             ", the defaults used for the rest";
  loaded.warning = line;
  return loaded;
}

std::string SaveSettings(const fs::path& file, const WindowSettings& settings) {
  if (file.empty()) return "korvex: no home folder to keep the settings in";
  if (std::string why = MakeFolder(file.parent_path()); !why.empty()) {
    return "korvex: cannot keep the settings: " + why;
  }
  const std::string text = SettingsToText(settings);
  const std::string why = WriteAtomically(file, std::vector<std::uint8_t>(text.begin(), text.end()));
  return why.empty() ? std::string() : "korvex: cannot keep the settings in " + Shown(file) + ": " + why;
}

}  // namespace korvex::desktop
