#include "desktop/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <toml++/toml.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <system_error>
#include <utility>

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

constexpr std::string_view kScaleKey = "scale";
// Not the window's: kept beside its settings, as the player wrote it.
constexpr std::string_view kNarrateKey = "narrate";

// The tables of keys and buttons of the player's choosing, by action, and of
// the answers last given at the start of a game, by question.
struct NamesTable {
  std::string_view name;
  ChosenNames WindowSettings::*field;
  std::initializer_list<std::string_view> actions;
};
const NamesTable kNamesTables[] = {
    {"keys", &WindowSettings::keys, {"swing", "pitch", "help", "speeds", "quit", "pause"}},
    {"controller", &WindowSettings::buttons, {"swing", "no", "pitch", "help", "pause"}},
};
constexpr std::string_view kAnswersTable = "answers";
// An answer longer than any line the game asks for is no answer of its.
constexpr std::size_t kLongestAnswer = 80;
constexpr std::size_t kLongestName = 40;

bool Printable(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= 32 && c <= 126; });
}

// A key's or button's name, or a list of them.
std::optional<std::vector<std::string>> NamesOf(const toml::node& value) {
  const auto fits = [](const std::string& name) { return !name.empty() && name.size() <= kLongestName && Printable(name); };
  if (const auto one = value.value_exact<std::string>()) {
    if (!fits(*one)) return std::nullopt;
    return std::vector<std::string>{*one};
  }
  const toml::array* list = value.as_array();
  if (!list || list->empty()) return std::nullopt;
  std::vector<std::string> names;
  for (const toml::node& item : *list) {
    const auto name = item.value_exact<std::string>();
    if (!name || !fits(*name)) return std::nullopt;
    names.push_back(*name);
  }
  return names;
}

// Takes a table of names or the answers; what is wrong with it, or empty.
std::string TakeTable(std::string_view key, const toml::node& value, WindowSettings& settings,
                      std::vector<std::pair<std::uint32_t, std::string>>& unknown) {
  const toml::table* table = value.as_table();
  if (!table) return std::string(key) + ": wants a table";
  if (key == kAnswersTable) {
    for (auto&& [tag, answer] : *table) {
      const auto text = answer.value_exact<std::string>();
      if (!text || text->size() > kLongestAnswer || !Printable(*text)) {
        return std::string(key) + "." + Clipped(std::string(tag.str()), 20) + ": wants a line of text";
      }
      settings.answers[std::string(tag.str())] = *text;
    }
    return {};
  }
  for (const NamesTable& row : kNamesTables) {
    if (row.name != key) continue;
    for (auto&& [action, names] : *table) {
      if (std::find(row.actions.begin(), row.actions.end(), action.str()) == row.actions.end()) {
        unknown.emplace_back(action.source().begin.line, std::string(key) + "." + std::string(action.str()));
        continue;
      }
      const auto taken = NamesOf(names);
      if (!taken) return std::string(key) + "." + std::string(action.str()) + ": wants a name or a list of names";
      (settings.*row.field)[std::string(action.str())] = *taken;
    }
  }
  return {};
}

bool KnownTable(std::string_view key) {
  for (const NamesTable& row : kNamesTables) {
    if (row.name == key) return true;
  }
  return key == kAnswersTable;
}

// Takes the value of a key the game knows into `settings`; what is wrong
// with it, or empty.
std::string TakeKey(std::string_view key, const toml::node& value, WindowSettings& settings) {
  for (const WholeKey& row : kWholeKeys) {
    if (row.name != key) continue;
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
    const auto mode = name ? ScaleModeNamed(*name) : std::nullopt;
    if (!mode) return std::string(key) + ": wants \"sharp\", \"integer\" or \"crt\"";
    settings.scale = *mode;
    return {};
  }
  return {};
}

bool KnownKey(std::string_view key) {
  for (const WholeKey& row : kWholeKeys) {
    if (row.name == key) return true;
  }
  for (const FlagKey& row : kFlagKeys) {
    if (row.name == key) return true;
  }
  return key == kScaleKey;
}

// The keys the game does not know, in the order of the file, as one problem:
// a few named, and how many there are.
std::string UnknownKeys(std::vector<std::pair<std::uint32_t, std::string>> keys) {
  constexpr std::size_t kNamed = 3;
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  if (keys.size() == 1) return "unknown key \"" + Clipped(keys.front().second) + "\"";
  std::string text = std::to_string(keys.size()) + " unknown keys: ";
  for (std::size_t i = 0; i < std::min(kNamed, keys.size()); ++i) {
    text += (i == 0 ? "\"" : ", \"") + Clipped(keys[i].second, 20) + "\"";
  }
  if (keys.size() > kNamed) text += ", ...";
  return text;
}

// The text of a regular file of at most `most` bytes, read without waiting
// on anything that is not one; what is wrong with it otherwise.
struct FileText {
  std::string text;
  std::string problem;
  bool leftAlone = false;  // no file: a FIFO, a device, a folder
};
FileText ReadSmallFile(const fs::path& file, std::uintmax_t most) {
  FileText got;
  const int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  struct stat status {};
  if (fd < 0 || fstat(fd, &status) != 0) {
    got.problem = std::string("cannot be read (") + std::strerror(errno) + ")";
  } else if (!S_ISREG(status.st_mode)) {
    std::error_code error;
    got.problem = KindOf(fs::status(file, error));
    got.leftAlone = true;
  } else if (static_cast<std::uintmax_t>(status.st_size) > most) {
    got.problem = "larger than any settings file";
  } else {
    char buffer[4096];
    for (;;) {
      const ssize_t n = read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) got.problem = std::string("cannot be read (") + std::strerror(errno) + ")";
      if (n <= 0) break;
      got.text.append(buffer, static_cast<std::size_t>(n));
      if (got.text.size() > most) {
        got.problem = "larger than any settings file";
        break;
      }
    }
  }
  if (fd >= 0) close(fd);
  return got;
}

}  // namespace

SettingsText ReadSettingsText(std::string_view text) {
  SettingsText read;
  // The byte order mark some editors write first is no part of the settings.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  // toml++ 3.3 reaches a path it holds unreachable on some characters beyond
  // ASCII (its fuzzer finds them at once). Nothing the settings hold is
  // beyond ASCII: such bytes are read as "?", which keeps a comment a comment
  // and leaves a bad value bad.
  std::string ascii(text);
  for (char& c : ascii) {
    if (static_cast<unsigned char>(c) >= 128) c = '?';
  }
  toml::table table;
  try {
    table = toml::parse(ascii);
  } catch (const toml::parse_error& error) {
    read.problems.push_back("line " + std::to_string(error.source().begin.line) + ": " +
                            Clipped(error.description(), 80));
    return read;
  }
  std::vector<std::pair<std::uint32_t, std::string>> unknown;  // line, key
  for (auto&& [key, value] : table) {
    if (KnownTable(key.str())) {
      std::string problem = TakeTable(key.str(), value, read.settings, unknown);
      if (!problem.empty()) read.problems.push_back(std::move(problem));
      continue;
    }
    if (key.str() == kNarrateKey) {
      const auto flag = value.value_exact<bool>();
      if (flag) read.narrate = *flag;
      if (!flag) read.problems.push_back(std::string(kNarrateKey) + ": wants true or false");
      continue;
    }
    if (!KnownKey(key.str())) {
      unknown.emplace_back(key.source().begin.line, std::string(key.str()));
      continue;
    }
    std::string problem = TakeKey(key.str(), value, read.settings);
    if (!problem.empty()) read.problems.push_back(std::move(problem));
  }
  if (!unknown.empty()) read.problems.push_back(UnknownKeys(std::move(unknown)));
  return read;
}

std::string SettingsToText(const WindowSettings& settings, bool narrate) {
  toml::table table;
  for (const WholeKey& row : kWholeKeys) {
    // A size never chosen stays out: the window takes what fits the screen.
    if (settings.*row.field != 0 || row.name == "volume") table.insert(row.name, settings.*row.field);
  }
  for (const FlagKey& row : kFlagKeys) table.insert(row.name, settings.*row.field);
  table.insert(kScaleKey, std::string(NameOf(settings.scale)));
  if (narrate) table.insert(kNarrateKey, true);
  for (const NamesTable& row : kNamesTables) {
    const ChosenNames& chosen = settings.*row.field;
    if (chosen.empty()) continue;
    toml::table names;
    for (const auto& [action, list] : chosen) {
      if (list.size() == 1) {
        names.insert(action, list.front());
      } else {
        toml::array items;
        for (const std::string& name : list) items.push_back(name);
        names.insert(action, std::move(items));
      }
    }
    table.insert(row.name, std::move(names));
  }
  if (!settings.answers.empty()) {
    toml::table answers;
    for (const auto& [tag, answer] : settings.answers) answers.insert(tag, answer);
    table.insert(kAnswersTable, std::move(answers));
  }
  std::ostringstream out;
  out << "# Korvex Baseball: the window and the sound as last left, the keys and buttons of your\n"
      << "# choosing ([keys], [controller]) and the answers last given. Written by the game.\n"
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

  // Something that is no file of ours is neither read nor written over (nor
  // opened, when it is a device).
  const FileText text = fs::is_regular_file(status) ? ReadSmallFile(file, kLargestFile)
                                                    : FileText{{}, KindOf(status), true};
  if (text.leftAlone) {
    loaded.warning = "korvex: " + Shown(file) + " is " + text.problem +
                     ", not a settings file: left alone, the settings are not kept";
    loaded.keep = false;
    return loaded;
  }
  std::vector<std::string> problems;
  if (!text.problem.empty()) {
    problems.push_back(text.problem);
  } else {
    SettingsText read = ReadSettingsText(text.text);
    loaded.settings = read.settings;
    loaded.narrate = read.narrate;
    problems = std::move(read.problems);
  }
  if (problems.empty()) return loaded;

  std::string line = "korvex: " + Shown(file) + ": ";
  for (std::size_t i = 0; i < problems.size(); ++i) line += (i ? "; " : "") + problems[i];
  const fs::path aside = KeepAside(file);
  line += aside.empty() ? "; the defaults used for it" : "; kept as " + aside.filename().string() +
                                                             ", the defaults used for the rest";
  loaded.warning = line;
  return loaded;
}

std::string SaveSettings(const fs::path& file, const WindowSettings& settings, bool narrate) {
  if (file.empty()) return "korvex: no home folder to keep the settings in";
  if (std::string why = MakeFolder(file.parent_path()); !why.empty()) {
    return "korvex: cannot keep the settings: " + why;
  }
  const std::string text = SettingsToText(settings, narrate);
  const std::string why = WriteAtomically(file, std::vector<std::uint8_t>(text.begin(), text.end()));
  return why.empty() ? std::string() : "korvex: cannot keep the settings in " + Shown(file) + ": " + why;
}

}  // namespace korvex::desktop
