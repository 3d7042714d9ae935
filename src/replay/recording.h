// A recorded run of the program: the file, one JSON object a line.
//
//   {"format":"korvex-replay","version":1,"program":"0.1","clock":"10:31:07","platform":"window"}
//   {"t":812345,"d":49,"key":80,"scan":25,"lock":0}                 a key delivered ("trap":true: a trap caught it)
//   {"t":812345,"waits":[16712,16690]}                              waits for a key, back to back, in microseconds
//   {"t":95123456,"clock":"10:32:44"}                               the clock text read (for a seed)
//   {"t":95123456,"pause":"begin"}                                  the player paused the game (told only)
//   {"t":96000000,"update":3,"site":"called","page":"...","inning":1,"outs":0,"bases":0,
//    "runs":[0,0],"line":[[...10],[...10]],"message":"..."}          a check at a scoreboard update
//   {"t":650676840,"end":"quit","updates":281,"games":[...]}        the last line, with the final score
//
// "t" is the machine clock in microseconds; "d" the delivery point (frames
// and polling points, numbered together from 1).
#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "platform/recording_host.h"

namespace korvex::replay {

inline constexpr std::string_view kFormatName = "korvex-replay";
inline constexpr int kFormatVersion = 1;

struct Header {
  std::string program;   // the version of the program that made it
  std::string clock;     // the wall-clock text when it began
  std::string platform;  // "window" or "simulator"
  // The simulator's options that made it (empty for a game typed in the
  // window): it can be made again after an intended change.
  std::vector<std::string> made;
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
};

struct End {
  std::int64_t micros = 0;
  std::string how;        // "quit": the player left the program; "closed": the window was closed
  long long updates = 0;
  std::vector<GameResult> games;
};

struct Recording {
  Header header;
  std::vector<HostInput> inputs;  // in the order the machine took them
  std::vector<Check> checks;
  End end;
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
  std::size_t longestLine = 256 * 1024;
  long long mostLines = 4'000'000;
  std::size_t mostItems = 4'000'000;  // inputs and checks together
};

// Reads a whole recording. Never throws; anything that is not a complete,
// well-formed recording of this format and version is an error. Memory
// stays bounded whatever the input.
ReadResult ReadRecording(std::istream& in, const ReadLimits& limits = {});
// "FILE:LINE: why" (or "FILE: why").
std::string DescribeError(const std::string& file, const ReadError& error);

// The lines, each ending in a newline.
std::string HeaderLine(const Header& header);
std::string InputLine(const HostInput& input);  // a key, a clock reading or a pause
std::string WaitsLine(std::int64_t micros, const std::vector<std::int64_t>& waits);
std::string CheckLine(const Check& check);
std::string EndLine(const End& end);

}  // namespace korvex::replay
