/*
 * Adds up a season of games by team from recordings, and writes it as a table or as one line of
 * JSON. GatherSeason expands the paths into files, loads each one, has MakeBoxScore work out its
 * games on a new host, and drops repeated and unfinished games before AddGame adds the rest to
 * both teams and the totals. Files that fail go into the unreadable or the skipped list, and the
 * others still count. StatusOf, SeasonText and SeasonJson only read the finished Season.
 */
#include "replay/stats.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>
#include <utility>

#include "platform/host.h"
#include "replay/box_score.h"
#include "replay/recording.h"
#include "shell/result_codes.h"

namespace korvex::replay {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kExtension = ".kvxr";

// The recordings a path names: a folder's recordings sorted by name, any
// other path as it is; a folder that cannot be listed is unreadable.
std::vector<std::string> RecordingsOf(const std::string& path, std::vector<NotCounted>& unreadable) {
  std::error_code error;
  // A missing path is not a folder either, so it is passed on as a file and gets its error from
  // LoadRecording.
  if (!fs::is_directory(path, error)) return {path};
  std::vector<std::string> files;
  fs::directory_iterator it(path, error);
  // Errors arrive in `error` instead of being thrown. If the listing breaks off midway, the files
  // found so far are still returned and the folder is noted as unreadable as well.
  for (; !error && it != fs::directory_iterator(); it.increment(error)) {
    std::error_code kind;
    if (it->path().extension() == kExtension && it->is_regular_file(kind)) files.push_back(it->path().string());
  }
  if (error) unreadable.push_back({path, path + ": the folder cannot be read (" + error.message() + ")"});
  // Directory order is unspecified; sorting makes the result repeatable, including which of two
  // equally wide wins is kept.
  std::sort(files.begin(), files.end());
  return files;
}

// Only trailing spaces go, so a name padded to a fixed width and the same name without padding
// become one team.
std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// What makes a game the same game in another file of its run: the run's
// header, the game's place in it and every play of it.
std::string GameKey(const Header& header, std::size_t index, const BoxGame& game) {
  // The index keeps apart two games of one run that have the same teams and the same plays.
  nlohmann::json key = {header.program, header.clock, header.platform, header.date, header.made, index,
                        game.visitor,   game.home};
  for (const BoxPlay& play : game.plays) key.push_back({play.update, play.messages, play.score});
  return key.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

float HomeRuns(const BoxGame& game, bool home) {
  float count = 0;
  for (const BoxPlay& play : game.plays) {
    if (play.homeBatting == home && play.result == HOME_RUN) count += 1;
  }
  return count;
}

// Compares margins, not runs scored: 7-2 (5) replaces 10-6 (4). An equal margin keeps the win
// already held, so the earlier game stays. An empty `win`, from a tie, changes nothing.
void KeepWider(std::optional<Win>& widest, const std::optional<Win>& win) {
  if (win && (!widest || win->runs - win->against > widest->runs - widest->against)) widest = win;
}

// The game's win, told from the winner's side; none for a tie.
std::optional<Win> WinOf(const BoxGame& game, const std::string& file, int index) {
  const float v = game.totals[0].runs, h = game.totals[1].runs;
  if (v == h) return std::nullopt;
  const bool home = h > v;
  return Win{Trimmed(home ? game.home : game.visitor), home ? h : v, home ? v : h,
             Trimmed(home ? game.visitor : game.home), file, index};
}

// One team's side of a game, on its line of the season.
void AddSide(TeamSeason& team, const BoxGame& game, std::size_t side, const std::optional<Win>& win) {
  // Side 0 is the visitor and side 1 the home team, so 1 - side is the opponent.
  const TeamTotals& mine = game.totals[side];
  const TeamTotals& theirs = game.totals[1 - side];
  team.games += 1;
  if (mine.runs > theirs.runs) team.won += 1;
  if (mine.runs < theirs.runs) team.lost += 1;
  if (mine.runs == theirs.runs) team.tied += 1;
  team.runsFor += mine.runs;
  team.runsAgainst += theirs.runs;
  team.hits += mine.hits;
  team.errors += mine.errors;
  team.homeRuns += HomeRuns(game, side == 1);
  team.strikeouts += mine.strikeouts;
  team.walks += mine.walks;
  // Credited to the side whose opponent had no hits, whatever the score.
  if (theirs.hits == 0) team.noHitters += 1;
  // `win` is told from the winner's side, so the loser's line must not take it.
  if (mine.runs > theirs.runs) KeepWider(team.biggestWin, win);
}

void AddGame(Season& season, std::map<std::string, TeamSeason>& teams, const BoxGame& game, const std::string& file,
             int index) {
  const std::optional<Win> win = WinOf(game, file, index);
  // Gathers both sides on one line to feed the totals. Its own games, won and lost see the game
  // from both sides, so they are not used below.
  TeamSeason both;
  for (std::size_t side = 0; side < 2; ++side) {
    const std::string name = Trimmed(side == 0 ? game.visitor : game.home);
    TeamSeason& team = teams[name];
    team.team = name;
    AddSide(team, game, side, win);
    AddSide(both, game, side, win);
  }
  // The totals count the game once: each side's runs for are the other's against.
  TeamSeason& all = season.totals;
  // After a 5-3 game, games, won and lost each rise by 1, and runsFor and runsAgainst both rise by
  // 8.
  all.games += 1;
  all.won += win ? 1 : 0;
  all.lost += win ? 1 : 0;
  all.tied += win ? 0 : 1;
  all.runsFor += both.runsFor;
  all.runsAgainst += both.runsAgainst;
  all.hits += both.hits;
  all.errors += both.errors;
  all.homeRuns += both.homeRuns;
  all.strikeouts += both.strikeouts;
  all.walks += both.walks;
  all.noHitters += both.noHitters;
  KeepWider(all.biggestWin, win);
}

// Whole numbers become JSON integers, 3 rather than 3.0, while 2.5 stays a fraction. The size test
// comes before the cast and keeps the value within the range of long long.
nlohmann::json Tally(float v) {
  if (v == std::floor(v) && std::fabs(v) < 1e9f) return static_cast<long long>(v);
  return v;
}

std::string Padded(std::string text, std::size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

// Longer text is not cut, so a wide value pushes the rest of its row to the right.
std::string RightAligned(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// `named`: on the team's own row, without its name.
std::string WinText(const std::optional<Win>& win, bool named) {
  if (!win) return "";
  // Gives "7-2 over Cubs" on a team's row and "Tigers 7-2 over Cubs" on the total row.
  std::string text = (named ? "" : win->winner + " ") + TallyText(win->runs) + "-" + TallyText(win->against) + " over " +
                     win->opponent;
  return text + " (" + fs::path(win->file).filename().string() + ", game " + std::to_string(win->game) + ")";
}

std::string Plural(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

nlohmann::json TeamJson(const TeamSeason& t) {
  // Stays null without a win, so the key is present in either case.
  nlohmann::json win = nullptr;
  if (t.biggestWin) {
    win = {{"winner", t.biggestWin->winner},
           {"runs", Tally(t.biggestWin->runs)},
           {"against", Tally(t.biggestWin->against)},
           {"opponent", t.biggestWin->opponent},
           {"file", t.biggestWin->file},
           {"game", t.biggestWin->game}};
  }
  return {{"games", t.games},           {"won", t.won},
          {"lost", t.lost},             {"tied", t.tied},
          {"runsFor", Tally(t.runsFor)}, {"runsAgainst", Tally(t.runsAgainst)},
          {"hits", Tally(t.hits)},       {"errors", Tally(t.errors)},
          {"homeRuns", Tally(t.homeRuns)}, {"strikeouts", Tally(t.strikeouts)},
          {"walks", Tally(t.walks)},     {"noHitters", t.noHitters},
          {"biggestWin", std::move(win)}};
}

nlohmann::json NotCountedJson(const std::vector<NotCounted>& list) {
  // Made an array explicitly, so an empty list is written as [] and not as null.
  nlohmann::json out = nlohmann::json::array();
  for (const NotCounted& n : list) out.push_back({{"file", n.file}, {"why", n.why}});
  return out;
}

}  // namespace

Season GatherSeason(const std::vector<std::string>& paths, const std::function<std::unique_ptr<Host>()>& makeHost) {
  Season season;
  std::map<std::string, TeamSeason> teams;
  // One set serves all the paths, so a file reached twice, by its own name and through its folder,
  // adds its games once.
  std::set<std::string> counted;
  for (const std::string& path : paths) {
    for (const std::string& file : RecordingsOf(path, season.unreadable)) {
      const ReadResult read = LoadRecording(file);
      if (!read.recording) {
        season.unreadable.push_back({file, DescribeError(file, read.error)});
        continue;
      }
      const std::unique_ptr<Host> host = makeHost();
      const BoxScoreResult result = MakeBoxScore(*read.recording, *host);
      if (!result.box) {
        season.skipped.push_back({file, result.error});
        continue;
      }
      // The file counts even when all its games turn out to be repeated or unfinished.
      season.recordings += 1;
      for (std::size_t i = 0; i < result.box->games.size(); ++i) {
        const BoxGame& game = result.box->games[i];
        // The key goes in before the test for finished, so a second copy of an unfinished game
        // adds to `repeated` and not to `unfinished`. A copy that holds further plays has another
        // key and is judged by itself.
        if (!counted.insert(GameKey(result.box->header, i, game)).second) {
          season.repeated += 1;
        } else if (!game.finished) {
          season.unfinished += 1;
        } else {
          AddGame(season, teams, game, file, static_cast<int>(i + 1));
        }
      }
    }
  }
  // The map hands the teams over in name order, which is the order of the rows and of the JSON.
  for (auto& [name, team] : teams) season.teams.push_back(std::move(team));
  return season;
}

// Gives 2 when no file was counted or skipped, 1 when some were skipped or unreadable, and 0 when
// all were counted. A single unreadable file therefore gives 2, a single skipped one 1.
int StatusOf(const Season& season) {
  if (season.recordings == 0 && season.skipped.empty()) return 2;
  return season.skipped.empty() && season.unreadable.empty() ? 0 : 1;
}

std::string SeasonText(const Season& season) {
  std::string out = "Korvex Baseball: " + Plural(season.totals.games, "game", "games") + " from " +
                    Plural(season.recordings, "recording", "recordings");
  if (season.unfinished) out += " (" + Plural(season.unfinished, "game", "games") + " left before the end not counted)";
  out += "\n\n";
  std::size_t nameWidth = 6;
  // The name column fits the longest name, but at least 6 characters, plus 2 spaces: a longest
  // name of 9 gives 11.
  for (const TeamSeason& t : season.teams) nameWidth = std::max(nameWidth, t.team.size());
  nameWidth += 2;
  std::string head = Padded("Team", nameWidth) + RightAligned("G", 4) + RightAligned("W-L-T", 10);
  for (const char* column : {"RF", "RA", "H", "E", "HR", "SO", "W", "NH"}) head += RightAligned(column, 5);
  out += head + "  Biggest win\n";
  auto row = [&](const TeamSeason& t, const std::string& name, bool named) {
    std::string line = Padded(name, nameWidth) + RightAligned(std::to_string(t.games), 4) +
                       RightAligned(std::to_string(t.won) + "-" + std::to_string(t.lost) + "-" + std::to_string(t.tied), 10);
    // The order must match the headings above, RF to W; NH is added after the loop.
    for (float v : {t.runsFor, t.runsAgainst, t.hits, t.errors, t.homeRuns, t.strikeouts, t.walks}) {
      line += RightAligned(TallyText(v), 5);
    }
    // Without a win the line would end in these two spaces, which the loop below removes.
    line += RightAligned(std::to_string(t.noHitters), 5) + "  " + WinText(t.biggestWin, named);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + "\n";
  };
  for (const TeamSeason& t : season.teams) row(t, t.team, true);
  row(season.totals, "Total", false);
  return out;
}

std::string SeasonJson(const Season& season) {
  nlohmann::json teams = nlohmann::json::array();
  for (const TeamSeason& t : season.teams) {
    nlohmann::json team = TeamJson(t);
    team["team"] = t.team;
    teams.push_back(std::move(team));
  }
  nlohmann::json totals = TeamJson(season.totals);
  const nlohmann::json out = {{"recordings", season.recordings},
                              {"games", season.totals.games},
                              {"unfinished", season.unfinished},
                              {"repeated", season.repeated},
                              {"teams", std::move(teams)},
                              {"totals", std::move(totals)},
                              {"skipped", NotCountedJson(season.skipped)},
                              {"unreadable", NotCountedJson(season.unreadable)}};
  // Names and paths may hold bytes that are not valid UTF-8; they are replaced here, where dump
  // would otherwise throw.
  return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace korvex::replay
