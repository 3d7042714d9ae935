#include "replay/kept.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <regex>
#include <system_error>

#include "platform/files.h"
#include "shell/narration.h"

namespace korvex::replay {

namespace fs = std::filesystem;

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

// The names KeptName gives: date, time, the teams, a number after the first.
const std::regex& KeptPattern() {
  static const std::regex pattern(R"(\d{4}-\d{2}-\d{2}_\d{4}_[A-Za-z0-9_]+-[A-Za-z0-9_]+(-\d+)?\.kvxr)");
  return pattern;
}

bool IsRegularNotLink(const fs::path& p) {
  struct stat st {};
  return lstat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The time a recording says it began, as "2026-12-24 10:31:07" (sorts as
// time does); the file name's date for one older than the date in it.
std::string BeganAt(const fs::path& p, const std::optional<Header>& header) {
  const std::string name = p.filename().string();
  const std::string nameDate = name.size() >= 15 ? name.substr(0, 10) : "";
  const std::string nameTime = name.size() >= 15 ? name.substr(11, 2) + ":" + name.substr(13, 2) + ":00" : "";
  if (!header) return nameDate + " " + nameTime;
  return (header->date.empty() ? nameDate : header->date) + " " + header->clock;
}

struct Listed {
  fs::path path;
  HeadAndTail read;
  std::string began;
};

// The recordings of the folder (regular files, not links, named *.kvxr),
// newest first; `own`: only the names the program gives.
std::vector<Listed> Recordings(const fs::path& folder, bool own) {
  std::vector<Listed> found;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const fs::path& p = it->path();
    if (p.extension() != kRecordingExtension) continue;
    if (own && !IsKeptName(p.filename().string())) continue;
    if (!IsRegularNotLink(p)) continue;
    Listed l{p, ReadHeadAndTail(p), {}};
    l.began = BeganAt(p, l.read.header);
    found.push_back(std::move(l));
  }
  // Games of one run began together; the machine clock at their ends
  // tells them apart.
  auto endedAt = [](const Listed& l) { return l.read.end ? l.read.end->micros : 0; };
  std::sort(found.begin(), found.end(), [&](const Listed& a, const Listed& b) {
    if (a.began != b.began) return a.began > b.began;
    if (endedAt(a) != endedAt(b)) return endedAt(a) > endedAt(b);
    return a.path.filename().string() > b.path.filename().string();
  });
  return found;
}

// The cast cuts off the fraction, so 7.0 is shown as "7"; to_string of the float itself would give
// "7.000000".
std::string Score(float v) { return std::to_string(static_cast<long long>(v)); }

// How the last game of a recording stands, for the listing.
std::string Standing(const Header& header, const End& end) {
  const GameResult& g = end.games.back();
  if (!g.left.empty()) {
    const std::string where = "left in the " + g.left + " of the " + Ordinal(std::max(1, static_cast<int>(g.inning)));
    return end.how == kEndCut ? "cut short, " + where : where;
  }
  if (end.how == kEndCut) return "cut short";
  // Files older than the mark of a game left cannot tell.
  if (header.date.empty() && end.how != kEndOver) return "";
  return "final";
}

bool ProcessGone(long pid) {
  if (pid <= 0) return false;
  if (pid == static_cast<long>(getpid())) return true;  // not this run's: it has begun none yet
  return kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// The bytes of `part` up to its last whole line.
std::optional<std::string> WholeLines(const fs::path& part) {
  std::ifstream in(part, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t last = bytes.rfind('\n');
  bytes.resize(last == std::string::npos ? 0 : last + 1);
  return bytes;
}

// Puts `bytes` in `folder` under the first free name `naming` gives;
// the name taken, or empty with `why` set.
fs::path PlaceNew(const fs::path& folder, const std::string& bytes, const std::function<std::string(int)>& naming,
                  std::string& why) {
  const fs::path part = files::PartNameBeside(folder / naming(1));
  const int fd = files::CreateNew(part);
  if (fd < 0) {
    why = files::Why(errno);
    return {};
  }
  bool good = files::WriteAll(fd, bytes) && fsync(fd) == 0;
  if (!good) why = files::Why(errno);
  if (close(fd) != 0) good = false;
  if (good) {
    for (int n = 1; n <= 99; ++n) {
      const fs::path target = folder / naming(n);
      if (files::PlaceWithoutReplacing(part, target)) {
        files::SyncFolder(folder);
        return target;
      }
      if (errno != EEXIST) break;
    }
    why = "no name free";
  }
  unlink(part.c_str());
  return {};
}

}  // namespace

fs::path KeptFolder(std::string& missing) {
  const char* state = std::getenv("XDG_STATE_HOME");
  fs::path base;
  if (state && *state == '/') {
    base = state;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = fs::path(home) / ".local" / "state";
  } else {
    missing = "neither HOME nor XDG_STATE_HOME is set";
    return {};
  }
  return base / "korvex" / "replays";
}

fs::path KeptFolder() {
  std::string missing;
  return KeptFolder(missing);
}

namespace {

// `when` in local time, as `format` (strftime's) writes it.
std::string LocalText(std::time_t when, const char* format) {
  std::tm local{};
  localtime_r(&when, &local);
  char text[32];
  std::strftime(text, sizeof text, format, &local);
  return text;
}

}  // namespace

std::string KeptStamp(std::time_t when) { return LocalText(when, "%Y-%m-%d_%H%M"); }
std::string DateText(std::time_t when) { return LocalText(when, "%Y-%m-%d"); }
std::string ClockText(std::time_t when) { return LocalText(when, "%H:%M:%S"); }

std::string KeptName(const std::string& stamp, const End& end, int n) {
  std::string visitor = "Visitors", home = "Home";
  if (!end.games.empty()) {
    visitor = FileNamePart(end.games.back().visitor, "Visitors");
    home = FileNamePart(end.games.back().home, "Home");
  }
  const std::string number = n > 1 ? "-" + std::to_string(n) : "";
  return stamp + "_" + visitor + "-" + home + number + std::string(kRecordingExtension);
}

bool IsKeptName(const std::string& name) { return std::regex_match(name, KeptPattern()); }

void RemoveOldRecordings(const fs::path& folder, std::size_t keep, const fs::path& justKept) {
  std::vector<Listed> found = Recordings(folder, true);
  // Only what reads as a recording counts.
  std::erase_if(found, [](const Listed& l) { return !l.read.header; });
  std::size_t kept = 0;
  std::error_code ignored;
  const bool justKeptHere = !justKept.empty() && std::any_of(found.begin(), found.end(), [&](const Listed& l) {
    return fs::equivalent(l.path, justKept, ignored);
  });
  if (justKeptHere) kept = 1;
  for (const Listed& l : found) {
    if (justKeptHere && fs::equivalent(l.path, justKept, ignored)) continue;
    if (kept < keep) {
      ++kept;
      continue;
    }
    fs::remove(l.path, ignored);
  }
}

std::vector<std::string> RecoverParts(const fs::path& folder, const GamesOf& gamesOf) {
  std::vector<std::string> lines;
  std::error_code error;
  std::vector<fs::path> parts;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.size() <= kPartPrefix.size() + kPartSuffix.size() || !name.starts_with(kPartPrefix) ||
        !name.ends_with(kPartSuffix)) {
      continue;
    }
    const std::string pid = name.substr(kPartPrefix.size(), name.size() - kPartPrefix.size() - kPartSuffix.size());
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos || pid.size() > 9) continue;
    if (!IsRegularNotLink(it->path()) || !ProcessGone(std::stol(pid))) continue;
    parts.push_back(it->path());
  }
  std::sort(parts.begin(), parts.end());
  for (const fs::path& part : parts) {
    const ReadResult read = LoadRecording(part);
    if (!read.recording) {
      // Nothing of a game can be told from it: it is left as it is.
      lines.push_back(part.string() + " was left by a program that is gone and cannot be read (" +
                      DescribeError(part.filename().string(), read.error) + "); it is left as it is");
      continue;
    }
    const Recording& r = *read.recording;
    // A game begun has its first update.
    if (r.checks.empty()) {
      std::error_code ignored;
      fs::remove(part, ignored);
      continue;
    }
    const std::optional<std::string> bytes = WholeLines(part);
    if (!bytes) continue;
    std::string whole = *bytes;
    End end = r.end;
    if (r.cutShort) {
      end.games = gamesOf(r);
      if (end.games.empty()) {
        // It does not play again (another version made it): the score of
        // its last update, teams unnamed.
        const Check& last = r.checks.back();
        end.games.push_back({"", "", last.runs[0], last.runs[1], last.inning, last.outs > 3 ? "bottom" : "top"});
      }
      whole += EndLine(end);
    }
    // Named by the minute the run began, as the header tells it.
    std::string stamp;
    if (!r.header.date.empty()) {
      stamp = r.header.date + "_" + r.header.clock.substr(0, 2) + r.header.clock.substr(3, 2);
    } else {
      struct stat st {};
      stat(part.c_str(), &st);
      stamp = KeptStamp(st.st_mtime);
    }
    std::string why;
    const fs::path kept = PlaceNew(folder, whole, [&](int n) { return KeptName(stamp, end, n); }, why);
    if (kept.empty()) {
      lines.push_back("cannot keep the game cut short in " + part.string() + " (" + why + ")");
      continue;
    }
    unlink(part.c_str());
    lines.push_back("a game cut short (its program was gone) is kept as " + kept.string());
  }
  return lines;
}

std::string Printable(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (c < 0x20 || c >= 0x7f || c == '\\') {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::vector<std::string> ListRecordings(const fs::path& folder) {
  std::vector<std::string> lines;
  for (const Listed& l : Recordings(folder, false)) {
    std::string line = Printable(l.path.string());
    if (!l.read.header) {
      lines.push_back(line + "  cannot be read: " + Printable(DescribeError(l.path.filename().string(), l.read.error)));
      continue;
    }
    const Header& h = *l.read.header;
    // The minute the game began, as its name tells, else when the run began.
    const std::string name = l.path.filename().string();
    line += "  " + (IsKeptName(name) ? BeganAt(l.path, std::nullopt) : l.began).substr(0, 16);
    if (!l.read.end) {
      line += "  cut short (the program was stopped; replay it to see how far it goes)";
    } else if (l.read.end->games.empty()) {
      line += "  no game";
    } else {
      const End& e = *l.read.end;
      const GameResult& g = e.games.back();
      // Teams not known (a game cut short that did not play again): "?".
      auto team = [](const std::string& called) { return called.empty() ? std::string("?") : Printable(called); };
      line += "  " + team(g.visitor) + " - " + team(g.home) + "  " + Score(g.visitorRuns) + "-" + Score(g.homeRuns);
      const std::string standing = Standing(h, e);
      if (!standing.empty()) line += "  " + standing;
      if (e.games.size() > 1) line += "  (" + std::to_string(e.games.size()) + " games, the last shown)";
    }
    lines.push_back(line);
  }
  return lines;
}

}  // namespace korvex::replay
