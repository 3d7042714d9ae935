/*
 * Reads and writes the recording format: one JSON object a line, a header first, then inputs and
 * checks in order of time, and a last line with the results. ReadRecording checks the header and
 * hands the rest to ReadBody, which tells the kind of a line by the field it holds; LoadRecording
 * feeds it a file read into memory, and ReadHeadAndTail looks at the two ends alone. The helpers
 * test type and range before a value is used and throw Bad, which the public readers turn into an
 * error with its line number. The writers below must use the same field names.
 */
#include "replay/recording.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>

namespace korvex::replay {

namespace {

using Json = nlohmann::ordered_json;

// Bounds of single values, beyond any a game could reach.
constexpr std::size_t kMostWaitsALine = 100'000;
constexpr std::int64_t kLongestWaitMicros = 86'400'000'000;  // a day
constexpr std::int64_t kMostPoints = 1'000'000'000'000;
constexpr int kLargestScanCode = 127;
constexpr int kLockFlagsKnown = kNumLockFlag | kCapsLockFlag;
constexpr std::int64_t kMostUpdates = 1'000'000'000;
constexpr double kLargestTally = 1e9;  // innings, outs, runs and cells of any game

// Written without indentation, and JSON escapes a newline inside a text, so one object is exactly
// one line. The ordered type keeps fields in the order they were set.
std::string Dump(const Json& j) {
  // Texts of the game are ASCII; anything else is replaced rather than
  // making a line that is not valid UTF-8.
  return j.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

// --- reading

// Reads one line into `line` without ever holding more than `longest`
// characters. Unended: the input stops in the middle of a line.
enum class LineRead { Line, Unended, End, TooLong };
// Takes bytes straight from the stream's buffer. With `longest` 5, "abcde" and its newline are a
// Line, while the sixth character of "abcdef" gives TooLong and leaves the rest unread. A file
// that ends in a newline gives End afterwards, not an empty Unended line.
LineRead ReadLine(std::istream& in, std::string& line, std::size_t longest) {
  line.clear();
  std::streambuf* buf = in.rdbuf();
  if (!buf) return LineRead::End;
  for (;;) {
    const int c = buf->sbumpc();
    if (c == std::char_traits<char>::eof()) return line.empty() ? LineRead::End : LineRead::Unended;
    if (c == '\n') return LineRead::Line;
    if (line.size() >= longest) return LineRead::TooLong;
    line.push_back(static_cast<char>(c));
  }
}

// Thrown by the helpers below, which do not know their line; ReadRecording and HeadAndTailOf catch
// it and add the number.
struct Bad {
  std::string why;
};

// The result refers into `j`, so it must not be used after `j` is gone.
const Json& Field(const Json& j, const char* name) {
  const auto it = j.find(name);
  if (it == j.end()) throw Bad{std::string("no \"") + name + "\""};
  return *it;
}

// Nothing for a value of the wrong type as well as for one out of range; Whole tests the type
// first to tell the two apart. A number written as 5.0 is not whole here. `highest` must not be
// negative, as it is compared unsigned.
std::optional<std::int64_t> WholeValue(const Json& v, std::int64_t lowest, std::int64_t highest) {
  if (!v.is_number_integer()) return std::nullopt;
  if (v.is_number_unsigned()) {
    // nlohmann reads every number without a sign as unsigned.
    const auto u = v.get<std::uint64_t>();
    // Compared before the cast: 18446744073709551615 would turn into -1 as a signed number and
    // pass a lower bound of -1 or less. A `lowest` of zero or below needs no test, since an
    // unsigned value cannot be under it.
    if (u > static_cast<std::uint64_t>(highest)) return std::nullopt;
    if (lowest > 0 && u < static_cast<std::uint64_t>(lowest)) return std::nullopt;
    return static_cast<std::int64_t>(u);
  }
  const auto i = v.get<std::int64_t>();
  if (i < lowest || i > highest) return std::nullopt;
  return i;
}

std::int64_t Whole(const Json& j, const char* name, std::int64_t lowest, std::int64_t highest) {
  const Json& v = Field(j, name);
  if (!v.is_number_integer()) throw Bad{std::string("\"") + name + "\" is not a whole number"};
  const auto value = WholeValue(v, lowest, highest);
  if (!value) throw Bad{std::string("\"") + name + "\" is out of range"};
  return *value;
}

// Takes whole numbers and fractions alike. The range is tested on the double, before narrowing to
// float.
float Tally(const Json& v, const char* what) {
  if (!v.is_number()) throw Bad{std::string("\"") + what + "\" is not a number"};
  const double d = v.get<double>();
  // No tally of a game is below nothing.
  if (!std::isfinite(d) || d < 0 || d > kLargestTally) throw Bad{std::string("\"") + what + "\" is out of range"};
  return static_cast<float>(d);
}

// `longest` counts bytes, not characters: a letter outside ASCII takes two or more in UTF-8.
std::string Text(const Json& j, const char* name, std::size_t longest) {
  const Json& v = Field(j, name);
  if (!v.is_string()) throw Bad{std::string("\"") + name + "\" is not a text"};
  std::string s = v.get<std::string>();
  if (s.size() > longest) throw Bad{std::string("\"") + name + "\" is too long"};
  return s;
}

// Tests the shape, not the ranges: "29:75:00" has it, "9:30:00" with its seven characters does
// not. The length comes first, so the indexes after it exist.
bool IsClockText(std::string_view s) {
  if (s.size() != 8 || s[2] != ':' || s[5] != ':') return false;
  for (std::size_t i : {0, 1, 3, 4, 6, 7}) {
    if (s[i] < '0' || s[i] > '9') return false;
  }
  return true;
}

bool IsDateText(std::string_view s) {
  if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
  for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (s[i] < '0' || s[i] > '9') return false;
  }
  return true;
}

// Capital hex digits are refused, so a hash has one spelling and can be compared as text.
bool IsPageHash(std::string_view s) {
  if (s.size() != 16) return false;
  for (char c : s) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

Header ReadHeader(const Json& j) {
  if (!j.is_object() || !j.contains("format")) throw Bad{"not a Korvex Baseball replay (no format on the first line)"};
  if (Field(j, "format") != kFormatName) throw Bad{"not a Korvex Baseball replay (another format)"};
  const std::int64_t version = Whole(j, "version", 0, 1'000'000);
  // Tested before the remaining fields, so a file of another version is told by its version and
  // not by a field it happens to lack.
  if (version != kFormatVersion) {
    throw Bad{"replay format version " + std::to_string(version) + ", this program reads version " +
              std::to_string(kFormatVersion)};
  }
  Header h;
  h.program = Text(j, "program", 64);
  h.clock = Text(j, "clock", 8);
  if (!IsClockText(h.clock)) throw Bad{"\"clock\" is not hh:mm:ss"};
  h.platform = Text(j, "platform", 64);
  // "date" and "made" may be missing, as HeaderLine leaves them out when empty. Fields not named
  // here are passed over.
  if (j.contains("date")) {
    h.date = Text(j, "date", 10);
    if (!IsDateText(h.date)) throw Bad{"\"date\" is not yyyy-mm-dd"};
  }
  if (const auto made = j.find("made"); made != j.end()) {
    if (!made->is_array() || made->size() > 64) throw Bad{"\"made\" is not a list of options"};
    for (const Json& arg : *made) {
      if (!arg.is_string() || arg.get<std::string>().size() > 256) throw Bad{"\"made\" is not a list of options"};
      h.made.push_back(arg.get<std::string>());
    }
  }
  return h;
}

HostInput ReadKeyLine(const Json& j, std::int64_t t) {
  HostInput in;
  in.kind = HostInput::Kind::Key;
  in.micros = t;
  in.point = Whole(j, "d", 1, kMostPoints);
  // InputLine writes the character as an unsigned byte. Where char is signed, -56 is written as
  // 200 and becomes -56 again here.
  in.key.ch = static_cast<char>(Whole(j, "key", 0, 255));
  const std::int64_t scan = Whole(j, "scan", 0, kLargestScanCode);
  const std::int64_t lock = Whole(j, "lock", 0, kLockFlagsKnown);
  // The range alone would let through numbers below the mask that set other bits.
  if ((lock & ~kLockFlagsKnown) != 0) throw Bad{"\"lock\" has flags no keyboard has"};
  in.key.scanCode = static_cast<int>(scan);
  in.key.lockFlags = static_cast<int>(lock);
  // InputLine writes "trap" only when it is true; without it the input keeps its default.
  if (const auto trap = j.find("trap"); trap != j.end()) {
    if (!trap->is_boolean()) throw Bad{"\"trap\" is not true or false"};
    in.trapped = trap->get<bool>();
  }
  return in;
}

Check ReadCheck(const Json& j, std::int64_t t) {
  Check c;
  c.micros = t;
  c.update = Whole(j, "update", 1, kMostUpdates);
  c.site = Text(j, "site", 32);
  c.page = Text(j, "page", 16);
  if (!IsPageHash(c.page)) throw Bad{"\"page\" is not 16 hex digits"};
  c.inning = Tally(Field(j, "inning"), "inning");
  c.outs = Tally(Field(j, "outs"), "outs");
  c.bases = static_cast<int>(Whole(j, "bases", 0, 123));
  const Json& runs = Field(j, "runs");
  if (!runs.is_array() || runs.size() != 2) throw Bad{"\"runs\" is not two numbers"};
  for (std::size_t team = 0; team < 2; ++team) c.runs[team] = Tally(runs[team], "runs");
  const Json& line = Field(j, "line");
  if (!line.is_array() || line.size() != 2) throw Bad{"\"line\" is not two rows"};
  for (std::size_t team = 0; team < 2; ++team) {
    // The sizes are settled before any cell is indexed, so a short row is an error and not a read
    // past its end.
    if (!line[team].is_array() || line[team].size() != 10) throw Bad{"\"line\" rows are not ten cells"};
    for (std::size_t cell = 0; cell < 10; ++cell) c.line[team][cell] = Tally(line[team][cell], "line");
  }
  c.message = Text(j, "message", 80);
  return c;
}

// The update count is only range-checked here. ReadBody compares it with the checks it has read;
// HeadAndTailOf has none to compare.
End ReadEnd(const Json& j, std::int64_t t) {
  End e;
  e.micros = t;
  e.how = Text(j, "end", 16);
  if (e.how != kEndQuit && e.how != kEndClosed && e.how != kEndOver && e.how != kEndCut) {
    throw Bad{"\"end\" is none of quit, closed, over and cut"};
  }
  e.updates = Whole(j, "updates", 0, kMostUpdates);
  const Json& games = Field(j, "games");
  if (!games.is_array() || games.size() > kMostGames) throw Bad{"\"games\" is not a list of games"};
  for (const Json& g : games) {
    if (!g.is_object()) throw Bad{"\"games\" is not a list of games"};
    GameResult r;
    r.visitor = Text(g, "visitor", 255);
    r.home = Text(g, "home", 255);
    const Json& runs = Field(g, "runs");
    if (!runs.is_array() || runs.size() != 2) throw Bad{"a game's \"runs\" is not two numbers"};
    r.visitorRuns = Tally(runs[0], "runs");
    r.homeRuns = Tally(runs[1], "runs");
    r.inning = Tally(Field(g, "inning"), "inning");
    // Present for a game that did not come to its end. An empty text is refused, which is why
    // EndLine omits the field instead.
    if (g.contains("left")) {
      r.left = Text(g, "left", 8);
      if (r.left != "top" && r.left != "bottom") throw Bad{"a game's \"left\" is neither top nor bottom"};
    }
    e.games.push_back(std::move(r));
  }
  return e;
}

// Reads every line after the header into `rec`; throws Bad with the line
// number set in `lineNumber`.
void ReadBody(std::istream& in, Recording& rec, long long& lineNumber, const ReadLimits& limits) {
  std::string line;
  // Times and delivery points may repeat from line to line but not go down; each is held against
  // the last one seen.
  std::int64_t lastTime = 0, lastPoint = 0;
  std::int64_t reached = 0;  // the latest time the file tells of, its waits' ends too
  bool ended = false;
  std::size_t items = 0;
  for (;;) {
    const LineRead got = ReadLine(in, line, limits.longestLine);
    if (got == LineRead::End) break;
    // Counted before the line is judged, so an error names this line. The caller starts at 1 for
    // the header.
    ++lineNumber;
    if (got == LineRead::TooLong) throw Bad{"line too long"};
    if (lineNumber > limits.mostLines) throw Bad{"too many lines"};
    if (ended) throw Bad{"a line after the last line"};
    // With exceptions off, broken text gives a discarded value. That matters for a line without
    // its newline: {"t":12 ends the reading quietly, while a complete object that merely lacks the
    // newline is read like any other.
    const Json j = Json::parse(line, nullptr, false);
    // The program stopped in the middle of writing its last line: the
    // recording goes as far as the line before.
    if (got == LineRead::Unended && (j.is_discarded() || !j.is_object())) break;
    if (j.is_discarded()) throw Bad{"not a JSON object"};
    if (!j.is_object()) throw Bad{"not a JSON object"};
    const std::int64_t t = Whole(j, "t", 0, kLatestMicros);
    if (t < lastTime) throw Bad{"out of order: its time is before the line above"};
    lastTime = t;
    reached = std::max(reached, t);
    if (++items > limits.mostItems) throw Bad{"too many inputs"};

    // The first of these fields found decides the kind. Names match whole, so the "updates" of the
    // last line is not taken for the "update" of a check.
    if (j.contains("key")) {
      HostInput key = ReadKeyLine(j, t);
      if (key.point < lastPoint) throw Bad{"out of order: its delivery point is before the line above"};
      lastPoint = key.point;
      rec.inputs.push_back(std::move(key));
    } else if (j.contains("waits")) {
      const Json& waits = Field(j, "waits");
      if (!waits.is_array() || waits.empty() || waits.size() > kMostWaitsALine) {
        throw Bad{"\"waits\" is not a list of waits"};
      }
      // Counted before the waits are stored, so one long list cannot carry the inputs past the
      // limit.
      items += waits.size();
      if (items > limits.mostItems) throw Bad{"too many inputs"};
      // Only the first wait's time is in the file; each later one begins where the one before
      // ends. A line at 1000 with [500, 300] gives waits at 1000 and 1500, and `at` ends at 1800.
      std::int64_t at = t;
      for (const Json& w : waits) {
        const auto length = WholeValue(w, 0, kLongestWaitMicros);
        if (!length) throw Bad{"a wait is not a whole number of microseconds up to a day"};
        HostInput wait;
        wait.kind = HostInput::Kind::Wait;
        wait.micros = at;
        wait.waitMicros = *length;
        at += wait.waitMicros;
        if (at > kLatestMicros) throw Bad{"the waits run past any time a game could reach"};
        rec.inputs.push_back(wait);
      }
      // Kept apart from lastTime: the next line is held against the beginning of these waits, not
      // against their end.
      reached = std::max(reached, at);
    } else if (j.contains("clock")) {
      HostInput clock;
      clock.kind = HostInput::Kind::Clock;
      clock.micros = t;
      clock.clock = Text(j, "clock", 8);
      if (!IsClockText(clock.clock)) throw Bad{"\"clock\" is not hh:mm:ss"};
      rec.inputs.push_back(std::move(clock));
    } else if (j.contains("pause")) {
      const std::string what = Text(j, "pause", 8);
      if (what != "begin" && what != "end") throw Bad{"\"pause\" is neither begin nor end"};
      HostInput pause;
      pause.kind = HostInput::Kind::Pause;
      pause.micros = t;
      pause.pauseBegins = what == "begin";
      rec.inputs.push_back(pause);
    } else if (j.contains("update")) {
      Check check = ReadCheck(j, t);
      // The first check must be 1, the next 2 and so on, so a lost or doubled line shows at once.
      if (check.update != static_cast<long long>(rec.checks.size()) + 1) {
        throw Bad{"out of order: update " + std::to_string(check.update) + " where update " +
                  std::to_string(rec.checks.size() + 1) + " belongs"};
      }
      rec.checks.push_back(std::move(check));
    } else if (j.contains("end")) {
      rec.end = ReadEnd(j, t);
      // A check missing just before the last line breaks no sequence; only this count reveals it.
      if (rec.end.updates != static_cast<long long>(rec.checks.size())) {
        throw Bad{"the last line counts " + std::to_string(rec.end.updates) + " updates, the file has " +
                  std::to_string(rec.checks.size())};
      }
      ended = true;
    } else {
      throw Bad{"a line of no kind this program knows"};
    }
  }
  if (!ended) {
    // Cut short: what the last line would have said, as far as the file tells.
    rec.cutShort = true;
    // The games stay empty, because without a last line the file does not state their results.
    rec.end.how = kEndCut;
    rec.end.micros = reached;
    rec.end.updates = static_cast<long long>(rec.checks.size());
  } else if (rec.end.how == kEndCut) {
    // A recording stopped at a bound has a proper last line that says "cut". It counts as cut
    // short too, but keeps the games and the update count of that line.
    rec.cutShort = true;
  }
}

// A stream over bytes held elsewhere.
class BytesBuf : public std::streambuf {
 public:
  // Neither copies nor owns the bytes, which must outlive the stream. Past the end the base class
  // reports the end of the input.
  BytesBuf(char* begin, std::size_t size) { setg(begin, begin, begin + size); }
};

// Opens `path` for reading if it is a regular file: never waits on a pipe or
// a device. -1 with `why` set otherwise; `size` its size.
int OpenRegular(const std::filesystem::path& path, std::uintmax_t& size, std::string& why) {
  // O_NONBLOCK lets the opening of a pipe without a writer return at once, and O_NOCTTY keeps a
  // terminal from becoming the program's own. The kind is then asked of the open descriptor, so
  // the answer holds for the very file that is read. The caller closes it.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    why = std::string("cannot be read (") + std::strerror(errno) + ")";
    return -1;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    why = S_ISDIR(st.st_mode) ? "is a folder, not a recording" : "is not a regular file (a pipe or a device?), not read";
    close(fd);
    return -1;
  }
  size = static_cast<std::uintmax_t>(st.st_size);
  return fd;
}

// Reads `length` bytes at `offset` (fewer at the end of the file).
std::string ReadAt(int fd, std::uintmax_t offset, std::size_t length) {
  std::string bytes(length, '\0');
  std::size_t done = 0;
  while (done < length) {
    // pread leaves the file position alone, so head and tail can be read from one descriptor in
    // any order. It may give less than asked, hence the loop; an error other than an interruption
    // ends it with the bytes read so far.
    const ssize_t n = pread(fd, bytes.data() + done, length - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  bytes.resize(done);
  return bytes;
}

}  // namespace

ReadResult ReadRecording(std::istream& in, const ReadLimits& limits) {
  ReadResult result;
  Recording rec;
  // Passed to ReadBody by reference, so the handlers below know the line that failed.
  long long lineNumber = 1;
  try {
    std::string first;
    const LineRead got = ReadLine(in, first, limits.longestLine);
    if (got == LineRead::End) throw Bad{"empty file"};
    if (got == LineRead::TooLong) throw Bad{"not a Korvex Baseball replay (first line too long)"};
    const Json j = Json::parse(first, nullptr, false);
    if (j.is_discarded()) throw Bad{"not a Korvex Baseball replay (the first line is not JSON)"};
    rec.header = ReadHeader(j);
    ReadBody(in, rec, lineNumber, limits);
  } catch (const Bad& bad) {
    result.error = {lineNumber, bad.why};
    return result;
  } catch (const std::exception& e) {
    // nlohmann's own complaints (a value of another type than asked).
    result.error = {lineNumber, std::string("unreadable: ") + e.what()};
    return result;
  }
  // Set only after the whole input was read: on an error the caller gets the reason and no
  // half-filled recording.
  result.recording = std::move(rec);
  return result;
}

std::string DescribeError(const std::string& file, const ReadError& error) {
  if (error.line <= 0) return file + ": " + error.why;
  return file + ":" + std::to_string(error.line) + ": " + error.why;
}

std::string CutShortLine(const Recording& recording) {
  return "cut short at update " + std::to_string(recording.checks.size());
}

ReadResult LoadRecording(const std::filesystem::path& path, const ReadLimits& limits) {
  ReadResult result;
  std::uintmax_t size = 0;
  const int fd = OpenRegular(path, size, result.error.why);
  if (fd < 0) return result;
  // Tested before memory is taken for the contents.
  if (size > kLargestRecordingBytes) {
    close(fd);
    result.error.why = "larger than any recording (" + std::to_string(size >> 20) + " MB, more than " +
                       std::to_string(kLargestRecordingBytes >> 20) + " MB), not read";
    return result;
  }
  // The size read beyond what fstat said is one byte: a file that grows
  // while it is read is read as it was.
  std::string bytes = ReadAt(fd, 0, static_cast<std::size_t>(size));
  close(fd);
  // `buf` looks into `bytes`, so both must live until ReadRecording returns.
  BytesBuf buf(bytes.data(), bytes.size());
  std::istream in(&buf);
  return ReadRecording(in, limits);
}

HeadAndTail ReadHeadAndTail(const std::filesystem::path& path) {
  HeadAndTail got;
  std::uintmax_t size = 0;
  const int fd = OpenRegular(path, size, got.error.why);
  if (fd < 0) return got;
  const std::string head = ReadAt(fd, 0, std::min<std::uintmax_t>(size, kLongestLine + 1));
  // The extra byte has room for the newline of a line of full length. Were kLongestLine 100, a
  // file of 300 bytes would give bytes 0 to 100 as head and 199 to 299 as tail; in one of 80 bytes
  // both hold the whole file.
  const std::uintmax_t tailFrom = size > kLongestLine + 1 ? size - (kLongestLine + 1) : 0;
  const std::string tail = ReadAt(fd, tailFrom, static_cast<std::size_t>(size - tailFrom));
  close(fd);
  return HeadAndTailOf(head, tail, tailFrom == 0);
}

HeadAndTail HeadAndTailOf(const std::string& head, const std::string& tail, bool tailIsWhole) {
  HeadAndTail got;
  try {
    const std::size_t newline = head.find('\n');
    // A head without a newline is a whole line only when the file ends there; otherwise the header
    // is longer than allowed.
    if (newline == std::string::npos && !tailIsWhole) throw Bad{"not a Korvex Baseball replay (first line too long)"};
    const Json first = Json::parse(head.substr(0, newline), nullptr, false);
    if (first.is_discarded()) throw Bad{"not a Korvex Baseball replay (the first line is not JSON)"};
    got.header = ReadHeader(first);
  } catch (const Bad& bad) {
    got.error = {1, bad.why};
    return got;
  } catch (const std::exception& e) {
    got.error = {1, std::string("unreadable: ") + e.what()};
    return got;
  }
  std::string_view last = tail;
  // Takes off the newline that ends the file, so the search finds the one before the last line.
  // "a\nb\n" becomes "a\nb", the newline is at 1, and "b" is left.
  if (!last.empty() && last.back() == '\n') last.remove_suffix(1);
  const std::size_t before = last.rfind('\n');
  // The last line begins before the tail does, so it cannot be judged; the result has a header and
  // no end.
  if (before == std::string_view::npos && !tailIsWhole) return got;
  last.remove_prefix(before == std::string_view::npos ? 0 : before + 1);
  try {
    const Json j = Json::parse(last, nullptr, false);
    // `end` is set only when the whole line reads well. Another kind of line, or a broken one,
    // leaves it unset.
    if (j.is_object() && j.contains("end")) got.end = ReadEnd(j, Whole(j, "t", 0, kLatestMicros));
  } catch (...) {
    // Not a last line: the recording is cut short.
  }
  return got;
}

// --- writing

std::string HeaderLine(const Header& header) {
  Json j;
  j["format"] = kFormatName;
  j["version"] = kFormatVersion;
  j["program"] = header.program;
  j["clock"] = header.clock;
  j["platform"] = header.platform;
  // Left out when empty, since ReadHeader would refuse an empty date.
  if (!header.date.empty()) j["date"] = header.date;
  if (!header.made.empty()) j["made"] = header.made;
  return Dump(j);
}

// Every line after the header starts with its time on the machine clock.
Json LineAt(std::int64_t micros) {
  Json j;
  j["t"] = micros;
  return j;
}

std::string InputLine(const HostInput& input) {
  Json j = LineAt(input.micros);
  switch (input.kind) {
    case HostInput::Kind::Key:
      j["d"] = input.point;
      j["key"] = static_cast<int>(static_cast<unsigned char>(input.key.ch));
      j["scan"] = input.key.scanCode;
      j["lock"] = input.key.lockFlags;
      if (input.trapped) j["trap"] = true;
      break;
    case HostInput::Kind::Clock:
      j["clock"] = input.clock;
      break;
    case HostInput::Kind::Pause:
      j["pause"] = input.pauseBegins ? "begin" : "end";
      break;
    case HostInput::Kind::Wait:
      // A list of one, because the reader knows waits only as a list. The recorder sends its waits
      // through WaitsLine instead.
      j["waits"] = Json::array({input.waitMicros});
      break;
  }
  return Dump(j);
}

// `micros` is when the first wait begins. The others must follow without a gap, since the reader
// finds their times by adding up the lengths.
std::string WaitsLine(std::int64_t micros, const std::vector<std::int64_t>& waits) {
  Json j = LineAt(micros);
  j["waits"] = waits;
  return Dump(j);
}

std::string CheckLine(const Check& check) {
  Json j = LineAt(check.micros);
  j["update"] = check.update;
  j["site"] = check.site;
  j["page"] = check.page;
  // A tally held as a float widens to double without loss and is written with enough digits to
  // read back, so narrowing it again in Tally gives the same value.
  j["inning"] = check.inning;
  j["outs"] = check.outs;
  j["bases"] = check.bases;
  j["runs"] = check.runs;
  j["line"] = check.line;
  j["message"] = check.message;
  return Dump(j);
}

std::string EndLine(const End& end) {
  Json j = LineAt(end.micros);
  j["end"] = end.how;
  j["updates"] = end.updates;
  // Made an array from the start: a run without games must write [], as a plain empty value would
  // be written as null and refused by ReadEnd.
  Json games = Json::array();
  for (const GameResult& g : end.games) {
    Json game;
    game["visitor"] = g.visitor;
    game["home"] = g.home;
    game["runs"] = {g.visitorRuns, g.homeRuns};
    game["inning"] = g.inning;
    if (!g.left.empty()) game["left"] = g.left;
    games.push_back(std::move(game));
  }
  j["games"] = std::move(games);
  return Dump(j);
}

}  // namespace korvex::replay
