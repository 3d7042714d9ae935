/*
 * Gathers what happens between scoreboard updates and joins it into one JSON line per update.
 * Draws, the swing, the call, flights and the play wait in members until Return writes them out
 * and clears them, so whatever arrives after a line belongs to the next. Enter has to run before
 * each Return, because it alone renews the "pre" record. Finished lines collect in one buffer,
 * which goes to the file when it is large enough, on Flush, or at destruction.
 */
#include "trace.h"

#include <array>

#include "json.h"
#include "state_fields.h"

namespace korvex::sim {
namespace {

// Cell 0 is skipped, so an array of 11 gives ten values, cells 1 to 10.
void AppendCells(std::string& out, const std::array<float, 11>& cells) {
  out += '[';
  for (std::size_t cell = 1; cell < cells.size(); ++cell) {
    if (cell > 1) out += ',';
    AppendJsonFloat(out, cells[cell]);
  }
  out += ']';
}

}  // namespace

// The result of fwrite is not looked at here; a write error shows through failed(), which reads
// the stream's error flag.
void Trace::Flush() {
  if (lines_.empty()) return;
  std::fwrite(lines_.data(), 1, lines_.size(), out_);
  lines_.clear();  // its room is kept for the lines to come
}

void Trace::StartDraw() {
  if (!draws_.empty()) draws_ += ',';
}

void Trace::Decision(int n, int v, float r, std::uint32_t seed) {
  StartDraw();
  draws_ += "{\"n\":";
  AppendJsonInt(draws_, n);
  draws_ += ",\"v\":";
  AppendJsonInt(draws_, v);
  draws_ += ",\"r\":";
  AppendJsonFloat(draws_, r);
  draws_ += ",\"s\":";
  AppendJsonInt(draws_, seed);
  draws_ += '}';
}

// Written with n as 0 and no "v" key, which tells it from an item of Decision.
void Trace::RawDraw(float r, std::uint32_t seed) {
  StartDraw();
  draws_ += "{\"n\":0,\"r\":";
  AppendJsonFloat(draws_, r);
  draws_ += ",\"s\":";
  AppendJsonInt(draws_, seed);
  draws_ += '}';
}

void Trace::Reseed(double v, std::string_view clockText, double ms) {
  StartDraw();
  draws_ += "{\"reseed\":";
  AppendJsonDouble(draws_, v);
  draws_ += ",\"clock\":";
  AppendJsonString(draws_, clockText);
  draws_ += ",\"ms\":";
  AppendJsonDouble(draws_, ms);
  draws_ += '}';
}

// A dot with no flight begun opens one itself. Dots (5,1), (6,2), (7,3) leave first at (5,1) and
// last at (7,3); a single dot fills both.
void Trace::BallDot(float x, float row) {
  if (flights_.empty()) flights_.emplace_back();
  Flight& flight = flights_.back();
  if (!flight.first) flight.first = std::pair{x, row};
  flight.last = std::pair{x, row};
}

void Trace::Play(const PlayEvent& play) {
  std::string& out = play_;
  // Assigning, not appending: a second play told before the line is written replaces the first.
  out = "{\"kind\":";
  AppendJsonString(out, PlayKindName(play.kind));
  out += ",\"inning\":";
  AppendJsonInt(out, play.inning);
  out += play.homeBatting ? ",\"half\":\"bottom\"" : ",\"half\":\"top\"";
  out += ",\"outsBefore\":";
  AppendJsonInt(out, play.outsBefore);
  out += ",\"outsAfter\":";
  AppendJsonInt(out, play.outsAfter);
  out += ",\"basesBefore\":";
  AppendJsonInt(out, play.basesBefore);
  out += ",\"basesAfter\":";
  AppendJsonInt(out, play.basesAfter);
  out += ",\"result\":";
  AppendJsonInt(out, play.result);
  out += ",\"messages\":[";
  for (std::size_t i = 0; i < play.messages.size(); ++i) {
    if (i > 0) out += ',';
    AppendJsonString(out, play.messages[i]);
  }
  out += "],\"runs\":";
  AppendJsonFloat(out, play.runs);
  out += ",\"hits\":";
  AppendJsonFloat(out, play.hits);
  out += ",\"errors\":";
  AppendJsonFloat(out, play.errors);
  out += ",\"score\":[";
  AppendJsonFloat(out, play.score[0]);
  out += ',';
  AppendJsonFloat(out, play.score[1]);
  out += "]}";
}

// The record must be turned into text now, since the update goes on to change it before Return
// runs.
void Trace::Enter(const GameState& s) {
  pre_.clear();
  preFields_.Append(pre_, s);
}

void Trace::Return(const GameState& s, std::string_view message, int game, std::string_view site,
                   double ms) {
  std::string& line = lines_;
  line += "{\"game\":";
  AppendJsonInt(line, game);
  line += ",\"seq\":";
  // Counts from 1 across the whole trace and does not restart with a new game.
  AppendJsonInt(line, ++seq_);
  line += ",\"site\":";
  AppendJsonString(line, site);
  line += ",\"draws\":[";
  line += draws_;
  line += "],\"pre\":";
  line += pre_;
  line += ",\"post\":";
  postFields_.Append(line, s);

  line += ",\"swingX\":";
  if (swingX_) {
    // The handler's x is the ball's single-precision position.
    AppendJsonFloat(line, static_cast<float>(*swingX_));
  } else {
    line += "null";
  }
  if (call_) {
    line += ",\"callX\":";
    AppendJsonFloat(line, call_->x);
    line += ",\"callY\":";
    AppendJsonFloat(line, call_->y);
    line += ",\"callSwing\":";
    AppendJsonInt(line, call_->swingFlag);
  } else {
    line += ",\"callX\":null,\"callY\":null,\"callSwing\":null";
  }

  line += ",\"message\":";
  AppendJsonString(line, message);
  line += ",\"play\":";
  line += play_.empty() ? "null" : play_;
  line += ",\"flights\":[";
  // A flag, not the index, decides the comma: if flight 0 has no dots and is skipped, flight 1
  // must still come without one.
  bool firstFlight = true;
  for (const Flight& flight : flights_) {
    if (!flight.first) continue;  // a flight that left the page at once
    if (!firstFlight) line += ',';
    firstFlight = false;
    line += "{\"first\":[";
    AppendJsonFloat(line, flight.first->first);
    line += ',';
    AppendJsonFloat(line, flight.first->second);
    line += "],\"last\":[";
    AppendJsonFloat(line, flight.last->first);
    line += ',';
    AppendJsonFloat(line, flight.last->second);
    line += "]}";
  }
  line += ']';
  line += ",\"lineScore\":{\"visitor\":";
  AppendCells(line, s.lineScore[0]);
  line += ",\"home\":";
  AppendCells(line, s.lineScore[1]);
  line += "},\"ms\":";
  AppendJsonDouble(line, ms);
  line += "}\n";
  // Tested only after the newline, so this hands over whole lines and the buffer may pass the
  // limit by part of one.
  if (lines_.size() >= kHandedOver) Flush();

  draws_.clear();
  play_.clear();
  flights_.clear();
  swingX_.reset();
  call_.reset();
}

}  // namespace korvex::sim
