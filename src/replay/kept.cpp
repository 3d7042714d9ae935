/*
 * Names the files of kept recordings, finds their folder, thins them out and lists them. Every
 * name begins with a local date and time stamp, and removal and listing share one scan that sorts
 * by name, newest first. The listing takes the date from the file name, but teams and score from
 * the last game inside the file, so a changed stamp layout has to be changed in both places.
 */
#include "replay/kept.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace korvex::replay {

namespace {

// The teams' names as a file name may carry them.
std::string FileNamePart(const std::string& name, const char* otherwise) {
  // Spaces, underscores and dots become a single underscore and other marks are dropped: "St.
  // Louis" gives "St_Louis". A slash is dropped too, so a team name cannot point into another
  // folder.
  std::string part;
  for (char c : name) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (plain) {
      part += c;
    } else if ((c == ' ' || c == '_' || c == '.') && !part.empty() && part.back() != '_') {
      part += '_';
    }
    if (part.size() >= 24) break;
  }
  while (!part.empty() && part.back() == '_') part.pop_back();
  return part.empty() ? otherwise : part;
}

// The recordings of the folder, newest first: the names begin with the date
// and time, so the order of the names is the order of the games.
std::vector<std::filesystem::path> Recordings(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> found;
  std::error_code error;
  // With the error code forms a folder that does not exist gives an empty list, not an exception.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::filesystem::path& p = it->path();
    if (p.extension() == kRecordingExtension && it->is_regular_file(error)) found.push_back(p);
  }
  std::sort(found.begin(), found.end(),
            [](const auto& a, const auto& b) { return a.filename().string() > b.filename().string(); });
  return found;
}

// The cast cuts off the fraction, so 7.0 is shown as "7"; to_string of the float itself would give
// "7.000000".
std::string Score(float v) { return std::to_string(static_cast<long long>(v)); }

}  // namespace

std::filesystem::path KeptFolder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  std::filesystem::path base;
  // A relative or empty XDG_STATE_HOME counts as not set, and HOME is tried instead.
  if (state && *state == '/') {
    base = state;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::filesystem::path(home) / ".local" / "state";
  } else {
    return {};
  }
  return base / "korvex" / "replays";
}

std::string KeptStamp(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d_%H%M", &local);
  return text;
}

std::string KeptName(const std::string& stamp, const End& end) {
  std::string visitor = "Visitors", home = "Home";
  if (!end.games.empty()) {
    visitor = FileNamePart(end.games.back().visitor, "Visitors");
    home = FileNamePart(end.games.back().home, "Home");
  }
  return stamp + "_" + visitor + "-" + home + std::string(kRecordingExtension);
}

void RemoveOldRecordings(const std::filesystem::path& folder, std::size_t keep) {
  const std::vector<std::filesystem::path> found = Recordings(folder);
  // With 22 recordings and `keep` 20, indices 20 and 21 go, the two oldest; with 20 or fewer the
  // loop does not run.
  for (std::size_t i = keep; i < found.size(); ++i) {
    std::error_code ignored;
    std::filesystem::remove(found[i], ignored);
  }
}

std::vector<std::string> ListRecordings(const std::filesystem::path& folder) {
  std::vector<std::string> lines;
  for (const std::filesystem::path& p : Recordings(folder)) {
    std::ifstream in(p, std::ios::binary);
    const ReadResult read = ReadRecording(in);
    std::string line = p.string();
    if (!read.recording) {
      lines.push_back(line + "  cannot be read: " + DescribeError(p.filename().string(), read.error));
      continue;
    }
    const Recording& r = *read.recording;
    // The date and time are the file name's.
    const std::string name = p.filename().string();
    // Cut by position: "2026-12-24_1031" becomes "2026-12-24 10:31". A name under 15 characters
    // gets no date.
    const std::string date = name.size() >= 15 ? name.substr(0, 10) + " " + name.substr(11, 2) + ":" + name.substr(13, 2) : "";
    line += "  " + date;
    if (r.end.games.empty()) {
      line += "  no game";
    } else {
      const GameResult& g = r.end.games.back();
      line += "  " + g.visitor + " - " + g.home + "  " + Score(g.visitorRuns) + "-" + Score(g.homeRuns);
      if (r.end.games.size() > 1) line += "  (" + std::to_string(r.end.games.size()) + " games, the last shown)";
    }
    lines.push_back(line);
  }
  return lines;
}

}  // namespace korvex::replay
