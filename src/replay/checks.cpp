/*
 * Takes a snapshot of the game at a scoreboard update and names the first point where two
 * snapshots part. MakeCheck gathers clock, standing, line score, message text and a hash of the
 * page; FirstDifference walks kCompared and compares the texts its entries produce, so the text
 * reported is the very text that was compared.
 */
#include "replay/checks.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <vector>
#include <functional>

#include "shell/game.h"

namespace korvex::replay {

namespace {

// The message line: row 6 from column 19, 25 characters.
constexpr int kMessageRow = 6, kMessageColumn = 19, kMessageLength = 25;

// The shortest text that reads back as the same value, so that equal texts
// mean equal numbers.
std::string Number(float v) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, v);
  // to_chars writes no terminator, so the end comes from result.ptr.
  return std::string(text, result.ptr);
}

std::string Cells(const std::array<std::array<float, 10>, 2>& line) {
  std::string text;
  for (std::size_t team = 0; team < 2; ++team) {
    text += team == 0 ? "visitors" : ", home";
    for (float cell : line[team]) text += " " + Number(cell);
  }
  return text;
}

// The fields of a check in the order a difference is named, with how each
// reads to a person.
struct Compared {
  const char* name;
  std::function<std::string(const Check&)> shown;
};
// The order decides which difference is reported when several exist; the page comes last, so one a
// person can read is named before it. Update number and site are not compared.
const Compared kCompared[] = {
    {"time", [](const Check& c) {
       char text[32];
       std::snprintf(text, sizeof text, "%.6f s", static_cast<double>(c.micros) / 1e6);
       return std::string(text);
     }},
    {"inning", [](const Check& c) { return Number(c.inning); }},
    {"outs", [](const Check& c) { return Number(c.outs); }},
    {"bases", [](const Check& c) { return std::to_string(c.bases); }},
    {"runs", [](const Check& c) { return Number(c.runs[0]) + " to " + Number(c.runs[1]); }},
    {"line score", [](const Check& c) { return Cells(c.line); }},
    {"message", [](const Check& c) { return "\"" + c.message + "\""; }},
    {"page", [](const Check& c) { return c.page; }},
};

}  // namespace

// Changing a constant, a shift or the order of mixing changes the hashes, and recorded ones would
// no longer match.
std::string PageHash(const Screen& screen) {
  // Four lanes of eight bytes at a time: a whole game's pages are hashed in
  // a few milliseconds, where one byte at a time took most of a replay.
  constexpr std::uint64_t kPrime = 1099511628211ull;
  std::uint64_t lanes[4] = {14695981039346656037ull, 0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full,
                            0x165667B19E3779F9ull};
  const std::vector<std::uint8_t>& pixels = screen.pixels();
  const std::size_t words = pixels.size() / 8;
  for (std::size_t i = 0; i < words; ++i) {
    std::uint64_t word;
    std::memcpy(&word, pixels.data() + i * 8, 8);
    // Words go round the lanes in turn, so word 5 goes to lane 1.
    std::uint64_t& lane = lanes[i % 4];
    lane = (lane ^ word) * kPrime;
    // A multiplication carries bits only upward; the shift brings high ones back down.
    lane ^= lane >> 29;
  }
  // The size is part of the hash, so the same bytes in another shape differ.
  std::uint64_t h = static_cast<std::uint64_t>(screen.width()) << 32 | static_cast<std::uint32_t>(screen.height());
  // Bytes that fill no word are mixed in singly: of 19 bytes, the last 3.
  for (std::size_t i = words * 8; i < pixels.size(); ++i) h = (h ^ pixels[i]) * kPrime;
  for (std::uint64_t lane : lanes) {
    h = (h ^ lane) * kPrime;
    h ^= h >> 31;
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

// Reads columns 19 to 43 and keeps trailing blanks; callers trim when they need to.
std::string MessageLine(const Screen& screen) {
  std::string text;
  for (int col = kMessageColumn; col < kMessageColumn + kMessageLength; ++col) text += screen.CharAt(kMessageRow, col);
  return text;
}

Check MakeCheck(const Game& g, long long update, std::string site) {
  Check c;
  c.update = update;
  c.micros = MicrosOf(g.m.clock());
  c.site = std::move(site);
  c.page = PageHash(g.m.screen);
  c.inning = g.s.inning;
  c.outs = g.s.outsCode;
  c.bases = g.s.baseState;
  c.runs = {g.s.visitorRuns, g.s.homeRuns};
  for (std::size_t team = 0; team < 2; ++team) {
    // The game's line score counts innings from 1, so its index 0 is left out.
    for (std::size_t cell = 0; cell < 10; ++cell) c.line[team][cell] = g.s.lineScore[team][cell + 1];
  }
  c.message = MessageLine(g.m.screen);
  return c;
}

std::optional<std::string> FirstDifference(const Check& want, const Check& got) {
  for (const Compared& field : kCompared) {
    const std::string w = field.shown(want), o = field.shown(got);
    if (w == o) continue;
    // Two hashes would tell a reader nothing, so they are not printed.
    if (std::string_view(field.name) == "page") return std::string("the page differs");
    return std::string(field.name) + " is " + o + ", the recording has " + w;
  }
  return std::nullopt;
}

// The outs are the raw code: 5 is the home team with one out.
std::string DescribeUpdate(const Check& check) {
  return "update " + std::to_string(check.update) + " (inning " + Number(check.inning) + ", outs " +
         Number(check.outs) + ", bases " + std::to_string(check.bases) + ")";
}

}  // namespace korvex::replay
