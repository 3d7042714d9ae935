// A recorded run of the program: the file, one JSON object a line.
//
//   {"format":"korvex-replay","version":1,"program":"0.1","clock":"10:31:07","platform":"window","date":"2026-12-24"}
//   {"t":812345,"d":49,"key":80,"scan":25,"lock":0}                 a key delivered ("trap":true: a trap caught it)
//   {"t":812345,"waits":[16712,16690]}                              waits for a key, back to back, in microseconds
//   {"t":95123456,"clock":"10:32:44"}                               the clock text read (for a seed)
//   {"t":95123456,"pause":"begin"}                                  the player paused the game (told only)
//   {"t":96000000,"update":3,"site":"called","page":"...","inning":1,"outs":0,"bases":0,
//    "runs":[0,0],"line":[[...10],[...10]],"message":"..."}          a check at a scoreboard update
//   {"t":650676840,"end":"quit","updates":281,"games":[...]}        the last line, with the final score
//     a game: {"visitor":"Tigers","home":"Cubs","runs":[0,1],"inning":9}, and "left":"top" (or
//     "bottom") when it was left before its end; "end" is quit, closed, over or cut (below)
//
// "t" is the machine clock in microseconds; "d" the delivery point (frames
// and polling points, numbered together from 1). A file without its last
// line (the program was killed) is read as far as it goes, cut short.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/recording_host.h"

namespace korvex::replay {

inline constexpr std::string_view kFormatName = "korvex-replay";
inline constexpr int kFormatVersion = 1;

// The bounds of a recording, stated once: the writer never writes past them
// and the reader refuses anything beyond them. They hold any game played in
// the window and a run of 1,000 games in the simulator (about 210 MB and 18
// days of machine time when nobody swings).
inline constexpr std::int64_t kLatestMicros = 10'000'000'000'000;  // about 116 days of machine time
inline constexpr std::uintmax_t kLargestRecordingBytes = 256ull * 1024 * 1024;
inline constexpr std::size_t kLongestLine = 256 * 1024;
inline constexpr long long kMostLines = 4'000'000;
inline constexpr std::size_t kMostItems = 4'000'000;  // inputs and checks together
inline constexpr std::size_t kMostGames = 1'000;      // games in the last line

struct Header {
  std::string program;   // the version of the program that made it
  std::string clock;     // the wall-clock text when it began
  std::string platform;  // "window" or "simulator"
  // The simulator's options that made it (empty for a game typed in the
  // window): it can be made again after an intended change.
  std::vector<std::string> made;
  // The wall-clock date when it began, "2026-12-24" (the window's; none in
  // older files nor in the simulator's, whose clock is its own).
  std::string date = {};
};

// What a scoreboard update left on the board and in the record.
struct Check {
  long long update = 0;   // from 1
  std::int64_t micros = 0;
  std::string site;       // which call of the game made the update (told only)
  std::string page;       // hash of the active page, 16 hex digits
  float inning = 0;
  float outs = 0;         // outsCode
  int bases = 0;          // baseState
  std::array<float, 2> runs{};                      // visitors, home
  std::array<std::array<float, 10>, 2> line{};      // line score cells 1 to 10
  std::string message;    // the message line
};

// One game of the run as it stood at its last update.
struct GameResult {
  std::string visitor, home;
  float visitorRuns = 0, homeRuns = 0;
  float inning = 0;
  // A game left before its end: the half-inning it was left in, "top" or
  // "bottom". Empty for a game that came to its end (and in files older
  // than the mark).
  std::string left = {};
};

// How a recording ends.
inline constexpr std::string_view kEndQuit = "quit";      // the player left the program
inline constexpr std::string_view kEndClosed = "closed";  // the window was closed
inline constexpr std::string_view kEndOver = "over";      // the game ended; kept at the question after it
inline constexpr std::string_view kEndCut = "cut";        // cut short: the program was gone, or the bounds reached

struct End {
  std::int64_t micros = 0;
  std::string how;        // one of the kEnd texts
  long long updates = 0;
  std::vector<GameResult> games;
};

struct Recording {
  Header header;
  std::vector<HostInput> inputs;  // in the order the machine took them
  std::vector<Check> checks;
  End end;
  // Cut short: the file stops without its last line, or its last line says
  // "cut". It plays as far as it goes.
  bool cutShort = false;
};

// A file that cannot be used: the line (from 1; 0 for the file as a whole)
// and why.
struct ReadError {
  long long line = 0;
  std::string why;
};

struct ReadResult {
  std::optional<Recording> recording;
  ReadError error;
};

// Bounds that no real recording comes near; they keep a damaged or hostile
// file from costing unbounded time or memory.
struct ReadLimits {
  std::size_t longestLine = kLongestLine;
  long long mostLines = kMostLines;
  std::size_t mostItems = kMostItems;
};

// Reads a whole recording. Never throws; anything that is not a complete,
// well-formed recording of this format and version is an error. Memory
// stays bounded whatever the input.
ReadResult ReadRecording(std::istream& in, const ReadLimits& limits = {});
// Reads the recording at `path`: only a regular file (a pipe or a device is
// refused at once, never waited on) and none larger than
// kLargestRecordingBytes (refused by its size before it is read).
ReadResult LoadRecording(const std::filesystem::path& path, const ReadLimits& limits = {});

// The first and the last line of the file at `path`, read without reading
// what lies between (the listing of many files). `end` is set when the last
// line is a last line; the header when the first is one.
struct HeadAndTail {
  std::optional<Header> header;
  std::optional<End> end;
  ReadError error;  // why the header could not be read
};
HeadAndTail ReadHeadAndTail(const std::filesystem::path& path);
// The same of a file's first bytes and last bytes (`tailIsWhole`: the tail
// is the whole file).
HeadAndTail HeadAndTailOf(const std::string& head, const std::string& tail, bool tailIsWhole);

// "FILE:LINE: why" (or "FILE: why").
std::string DescribeError(const std::string& file, const ReadError& error);
// "cut short at update N" for a recording cut short.
std::string CutShortLine(const Recording& recording);

// The lines, each ending in a newline.
std::string HeaderLine(const Header& header);
std::string InputLine(const HostInput& input);  // a key, a clock reading or a pause
std::string WaitsLine(std::int64_t micros, const std::vector<std::int64_t>& waits);
std::string CheckLine(const Check& check);
std::string EndLine(const End& end);

}  // namespace korvex::replay
