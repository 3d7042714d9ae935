// The season: the games of many recordings added up per team, built on their
// box scores. A kept game's file holds its whole run from the program's
// start, so the files of one run repeat its earlier games: each game counts
// once, known by its run's header, its place in the run and its plays.
// Only games played to their end count.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvex {
class Host;
}

namespace korvex::replay {

struct Win {
  std::string winner;
  float runs = 0, against = 0;
  std::string opponent;
  std::string file;  // the recording it is found in first
  int game = 0;      // its place in that recording, from 1
};

struct TeamSeason {
  std::string team;  // the name as typed; "" for the totals
  int games = 0, won = 0, lost = 0, tied = 0;
  float runsFor = 0, runsAgainst = 0;
  // Hits, home runs, strikeouts and walks of its batters; errors of its fielders.
  float hits = 0, errors = 0, homeRuns = 0, strikeouts = 0, walks = 0;
  int noHitters = 0;  // games its pitchers held the other side without a hit
  std::optional<Win> biggestWin;  // the widest margin, the first of equals
};

struct NotCounted {
  std::string file;
  std::string why;
};

struct Season {
  std::vector<TeamSeason> teams;  // by name
  TeamSeason totals;              // each game once: won and lost count the games with a winner
  int recordings = 0;             // read and played again as recorded
  int repeated = 0;               // games already counted from another file of their run
  int unfinished = 0;             // games left before their end
  std::vector<NotCounted> skipped;     // played another way than recorded: the replay's line
  std::vector<NotCounted> unreadable;  // the reader's line
};

// The recordings these files and folders name (a folder: its *.kvxr files,
// sorted), each played again on a host of `makeHost`'s (one without a
// window) and added up.
Season GatherSeason(const std::vector<std::string>& paths, const std::function<std::unique_ptr<Host>()>& makeHost);

// 0 all counted; 1 some recording skipped or unreadable; 2 none readable.
int StatusOf(const Season& season);

// A table for a person: a row per team, then the totals.
std::string SeasonText(const Season& season);
// The same as one JSON object (with a newline).
std::string SeasonJson(const Season& season);

}  // namespace korvex::replay
