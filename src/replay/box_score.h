// The box score of a recording: each game's line score, the totals the
// scoreboard keeps, and the play-by-play, as text to read or paste and as
// JSON. The recording is played again without a window and the game is
// watched as it goes (the check lines alone do not say what the announcer
// said in the middle of a play, nor the hits, errors, strikeouts and walks).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "replay/recording.h"

namespace korvex {
class Host;
}

namespace korvex::replay {

// What the scoreboard keeps of a team: R, H, E (made in the field), SO and W
// (of its batters).
struct TeamTotals {
  float runs = 0, hits = 0, errors = 0, strikeouts = 0, walks = 0;
};

// One booked play: a ball in play, a walk, a strikeout, a pitch with
// something to tell (a wild pitch, a steal, a pick-off throw, a foul).
// Balls and strikes with nothing else are left out.
struct BoxPlay {
  long long update = 0;          // the scoreboard update that booked it, from 1
  std::string site;              // which booking: "contact", "called", "walk", ...
  int inning = 0;
  bool homeBatting = false;
  int outs = 0;                  // after the play, 0 to 3
  int bases = 0;                 // the occupied bases after the play, as the game codes them
  std::vector<std::string> messages;  // what the message line said, in order, trailing blanks cut
  float runs = 0, hits = 0, errors = 0;  // of this play
  std::array<float, 2> score{};  // visitors, home after the play
  int result = 0;  // the result code, as the play event tells it (not printed)
};

struct BoxGame {
  std::string visitor, home;
  // The game reached its end (the final score was shown); false for a game
  // left with Q or by closing the window.
  bool finished = false;
  int inning = 0;       // the last inning reached
  bool homeBatted = false;  // in that inning
  // Cells 1 to 10 (the tenth for every inning past the ninth); nothing for a
  // half-inning the team never came to bat in.
  std::array<std::array<std::optional<float>, 10>, 2> line{};
  std::array<TeamTotals, 2> totals{};  // visitors, home
  std::vector<BoxPlay> plays;
};

struct BoxScore {
  Header header;
  std::vector<BoxGame> games;
  // A recording cut short: the update it stops after.
  std::optional<long long> cutShortAt;
};

struct BoxScoreResult {
  std::optional<BoxScore> box;
  std::string error;  // why not: the replay went another way than the recording
};

// Plays `recording` on `inner` (a host without a window) and watches every
// game of it.
BoxScoreResult MakeBoxScore(const Recording& recording, Host& inner);

// The games as a recording's last line tells them (a game not finished
// marked with the half-inning it was left in).
std::vector<GameResult> ResultsOf(const BoxScore& box);

// For a person: per game a heading, the line score with the totals, and the
// play-by-play. `file` names the recording in the first line.
std::string BoxScoreText(const BoxScore& box, const std::string& file);
// The same as one JSON object (with a newline).
std::string BoxScoreJson(const BoxScore& box, const std::string& file);

// A tally as the box score prints it: a whole number when it is one.
std::string TallyText(float v);

}  // namespace korvex::replay
