// The season of many recordings: per team what their box scores add up to,
// each game once however many files of its run hold it, the JSON the same
// as the table, and what cannot be counted named with the status it gives.
#include "replay/stats.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/hosts/virtual_host.h"
#include "replay/box_score.h"
#include "shell/result_codes.h"
#include "support/recorded_run.h"

namespace korvex::replay {
namespace {

namespace fs = std::filesystem;

// The tests read these recordings where they are; a test that needs a changed or shortened one
// writes it to a scratch folder.
const fs::path kReplays = fs::path(KORVEX_SOURCE_DIR) / "tests" / "replays";

// Passed to GatherSeason as a function, not as one host, so each call hands over a new host that
// the caller owns.
std::unique_ptr<Host> NewHost() { return std::make_unique<VirtualHost>(); }

// A path may be a folder or a single file; the tests below use both, also mixed in one call.
Season SeasonOf(const std::vector<std::string>& paths) { return GatherSeason(paths, NewHost); }

// The same tallies, added up here from each recording's box score.
struct Expected {
  int games = 0, won = 0, lost = 0, tied = 0, noHitters = 0;
  // Whole numbers in floats. Sums this small are exact, so the tests compare them with EXPECT_EQ
  // and no tolerance.
  float runsFor = 0, runsAgainst = 0, hits = 0, errors = 0, homeRuns = 0, strikeouts = 0, walks = 0;
  // Below zero means no win yet. A win is by at least one run, so any team that won ends above
  // zero.
  float widest = -1;
};

// Counts each finished game of each file and does not look for repeats, so it matches the season
// only while no two files hold the same game. The number of games goes out through the reference,
// which is set to 0 first. A failed box score is reported with EXPECT and passed over, because
// ASSERT cannot be used in a function that returns a value.
std::map<std::string, Expected> AddedUp(const fs::path& folder, int& games) {
  std::map<std::string, Expected> teams;
  games = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() != ".kvxr") continue;
    VirtualHost host;
    const BoxScoreResult result = MakeBoxScore(test::ReadRecordingFile(entry.path()), host);
    EXPECT_TRUE(result.box) << entry.path();
    if (!result.box) continue;
    for (const BoxGame& game : result.box->games) {
      // A game left before its end counts for neither team.
      if (!game.finished) continue;
      games += 1;
      for (int side = 0; side < 2; ++side) {
        const TeamTotals& mine = game.totals[side];
        const TeamTotals& theirs = game.totals[1 - side];
        // Side 0 is the visitor and side 1 the home team. A team not met before starts here with
        // empty tallies.
        Expected& t = teams[side == 0 ? game.visitor : game.home];
        t.games += 1;
        // Each comparison adds 1 or 0. A game of 4 to 3 adds a win on one pass over the sides and
        // a loss on the other; 3 to 3 adds a tie on both.
        t.won += mine.runs > theirs.runs;
        t.lost += mine.runs < theirs.runs;
        t.tied += mine.runs == theirs.runs;
        // The no-hitter belongs to the team whose opponents had no hits.
        t.noHitters += theirs.hits == 0;
        t.runsFor += mine.runs;
        t.runsAgainst += theirs.runs;
        t.hits += mine.hits;
        t.errors += mine.errors;
        t.strikeouts += mine.strikeouts;
        t.walks += mine.walks;
        // The plays of both teams are in one list, so a home run counts only if the team batting
        // is the one of this pass: the home team for side 1, the visitor for side 0.
        for (const BoxPlay& play : game.plays) t.homeRuns += play.homeBatting == (side == 1) && play.result == HOME_RUN;
        if (mine.runs > theirs.runs) t.widest = std::max(t.widest, mine.runs - theirs.runs);
      }
    }
  }
  return teams;
}

TEST(Season, EveryTeamOfTheRecordingsAsTheirBoxScoresAddUp) {
  int games = 0;
  const std::map<std::string, Expected> expected = AddedUp(kReplays, games);
  const Season season = SeasonOf({kReplays.string()});
  EXPECT_EQ(StatusOf(season), 0);
  EXPECT_TRUE(season.skipped.empty());
  EXPECT_TRUE(season.unreadable.empty());
  EXPECT_EQ(season.repeated, 0);  // no two of them are files of one run
  EXPECT_EQ(season.totals.games, games);
  // The loop below walks only the season's own teams, so one missing from it would go unnoticed
  // without this comparison.
  ASSERT_EQ(season.teams.size(), expected.size());
  float runs = 0, homeRuns = 0;
  int won = 0;
  for (const TeamSeason& team : season.teams) {
    SCOPED_TRACE(team.team);
    ASSERT_TRUE(expected.count(team.team));
    const Expected& e = expected.at(team.team);
    EXPECT_EQ(team.games, e.games);
    EXPECT_EQ(team.won, e.won);
    EXPECT_EQ(team.lost, e.lost);
    EXPECT_EQ(team.tied, e.tied);
    EXPECT_EQ(team.noHitters, e.noHitters);
    EXPECT_EQ(team.runsFor, e.runsFor);
    EXPECT_EQ(team.runsAgainst, e.runsAgainst);
    EXPECT_EQ(team.hits, e.hits);
    EXPECT_EQ(team.errors, e.errors);
    EXPECT_EQ(team.homeRuns, e.homeRuns);
    EXPECT_EQ(team.strikeouts, e.strikeouts);
    EXPECT_EQ(team.walks, e.walks);
    EXPECT_EQ(team.biggestWin.has_value(), e.widest >= 0);
    if (team.biggestWin) {
      // Only the margin is compared, so it does not matter which of two equally wide wins the
      // season keeps.
      EXPECT_EQ(team.biggestWin->runs - team.biggestWin->against, e.widest);
      EXPECT_EQ(team.biggestWin->winner, team.team);
    }
    runs += team.runsFor;
    homeRuns += team.homeRuns;
    won += team.won;
  }
  EXPECT_EQ(season.totals.runsFor, runs);
  EXPECT_EQ(season.totals.homeRuns, homeRuns);
  EXPECT_GT(homeRuns, 0);  // a home run among them, so the count is tried
  EXPECT_EQ(season.totals.won, won);
  // The totals count a game once, though it stands in the rows of two teams. Of ten games with one
  // tie, the rows add up to two ties, but the totals hold 9 won and 1 tied.
  EXPECT_EQ(season.totals.won + season.totals.tied, season.totals.games);
}

TEST(Season, TheJsonHoldsWhatTheTableShows) {
  const Season season = SeasonOf({kReplays.string()});
  const nlohmann::json json = nlohmann::json::parse(SeasonJson(season));
  const std::string text = SeasonText(season);
  EXPECT_EQ(json["games"], season.totals.games);
  EXPECT_EQ(json["recordings"], season.recordings);
  ASSERT_EQ(json["teams"].size(), season.teams.size());
  for (std::size_t i = 0; i < season.teams.size(); ++i) {
    const TeamSeason& team = season.teams[i];
    // The JSON must list the teams in the same order as the season, as rows are matched by
    // position.
    const nlohmann::json& row = json["teams"][i];
    EXPECT_EQ(row["team"], team.team);
    EXPECT_EQ(row["games"], team.games);
    EXPECT_EQ(row["won"], team.won);
    EXPECT_EQ(row["lost"], team.lost);
    EXPECT_EQ(row["runsFor"], team.runsFor);
    EXPECT_EQ(row["strikeouts"], team.strikeouts);
    EXPECT_EQ(row["noHitters"], team.noHitters);
    EXPECT_EQ(row["biggestWin"].is_null(), !team.biggestWin);
    // Its row in the table: the name, then the games and the record.
    const std::string record = std::to_string(team.won) + "-" + std::to_string(team.lost) + "-" + std::to_string(team.tied);
    // The line end in front ties the name to the start of a row, so the same name elsewhere in a
    // line does not match.
    const std::size_t at = text.find("\n" + team.team + " ");
    ASSERT_NE(at, std::string::npos) << text;
    // Cuts out the row without its line ends: with them at 40 and 100 it takes the 59 characters
    // from 41 to 99.
    const std::string line = text.substr(at + 1, text.find('\n', at + 1) - at - 1);
    // The spaces on both sides keep 1-0-0 from being found inside 11-0-0.
    EXPECT_NE(line.find(" " + record + " "), std::string::npos) << line;
  }
  EXPECT_EQ(json["totals"]["games"], season.totals.games);
  EXPECT_NE(text.find("\nTotal "), std::string::npos);
}

// Two files of one run, as the kept games folder holds them: the first game
// alone (the run cut before the second began) and both games. The first
// game counts once, the second once.
TEST(Season, TheGamesOfOneRunCountOnceInEveryFileOfIt) {
  const fs::path folder = test::ScratchFolder("season-one-run");
  const fs::path whole = kReplays / "sim_twice_speeds.kvxr";
  fs::copy_file(whole, folder / "b-both.kvxr");
  std::ifstream in(whole);
  std::ofstream first(folder / "a-first.kvxr");
  int startups = 0;
  for (std::string line; std::getline(in, line);) {
    // The count goes up only on a startup line, and the second one stops the copy before it is
    // written. What remains is the whole first game with no end line, which reads as a recording
    // cut short.
    if (line.find("\"site\":\"startup\"") != std::string::npos && ++startups == 2) break;
    first << line << '\n';
  }
  // Puts the last lines on the disk before the season reads the folder.
  first.close();
  // With fewer startups the copy would hold the entire run, and the numbers below would mean
  // something else.
  ASSERT_EQ(startups, 2);

  const Season alone = SeasonOf({whole.string()});
  const Season season = SeasonOf({folder.string()});
  EXPECT_EQ(StatusOf(season), 0);
  EXPECT_EQ(season.recordings, 2);
  // The files hold 1 and 2 games, 3 in all; the first game met again is the one repeat, which
  // leaves 2.
  EXPECT_EQ(season.repeated, 1);
  EXPECT_EQ(season.totals.games, alone.totals.games);
  EXPECT_EQ(season.totals.games, 2);
  EXPECT_EQ(season.totals.runsFor, alone.totals.runsFor);
  EXPECT_EQ(season.totals.strikeouts, alone.totals.strikeouts);
}

TEST(Season, ASkippedAndAnUnreadableFileAreNamedAndTheRestCounted) {
  const fs::path folder = test::ScratchFolder("season-not-counted");
  fs::copy_file(kReplays / "sim_mix_10_10.kvxr", folder / "good.kvxr");
  {
    // One check changed: the recording goes another way when played again.
    std::ifstream in(kReplays / "sim_walk_off.kvxr");
    std::ofstream out(folder / "changed.kvxr");
    for (std::string line; std::getline(in, line);) {
      // The comma keeps update 60 and the like from matching.
      if (line.find("\"update\":6,") != std::string::npos) {
        const std::size_t at = line.find("\"outs\":");
        // Replaces the name and its value up to the comma, which stays, so the line is still good
        // JSON. The file therefore reads and fails only when it is played again.
        line.replace(at, line.find(',', at) - at, "\"outs\":2.0");
      }
      out << line << '\n';
    }
  }
  std::ofstream(folder / "damaged.kvxr") << "not a recording\n";
  // Passed over for its extension, so it appears in none of the season's lists.
  std::ofstream(folder / "notes.txt") << "not looked at\n";

  const Season season = SeasonOf({folder.string(), (folder / "missing.kvxr").string()});
  // Status 1: something was counted, but not everything that was given.
  EXPECT_EQ(StatusOf(season), 1);
  EXPECT_EQ(season.recordings, 1);
  EXPECT_EQ(season.totals.games, SeasonOf({(folder / "good.kvxr").string()}).totals.games);
  ASSERT_EQ(season.skipped.size(), 1u);
  EXPECT_EQ(fs::path(season.skipped[0].file).filename(), "changed.kvxr");
  // Searching backwards from position 0 can match only at the very start, so the reason has to
  // begin with these words.
  EXPECT_EQ(season.skipped[0].why.rfind("replay differs from the recording at update 6", 0), 0u) << season.skipped[0].why;
  // In the order of the paths given: the damaged file from the folder first, then the missing one
  // named by itself.
  ASSERT_EQ(season.unreadable.size(), 2u);
  EXPECT_NE(season.unreadable[0].why.find("damaged.kvxr"), std::string::npos) << season.unreadable[0].why;
  EXPECT_NE(season.unreadable[1].why.find("missing.kvxr"), std::string::npos) << season.unreadable[1].why;
  const nlohmann::json json = nlohmann::json::parse(SeasonJson(season));
  EXPECT_EQ(json["skipped"].size(), 1u);
  EXPECT_EQ(json["unreadable"].size(), 2u);

  // Nothing to read at all: the status says so.
  const Season none = SeasonOf({(folder / "damaged.kvxr").string(), (folder / "missing.kvxr").string()});
  EXPECT_EQ(StatusOf(none), 2);
  // A recording that reads but differs gives 1 even when it is alone; 2 is for when nothing could
  // be read.
  EXPECT_EQ(StatusOf(SeasonOf({(folder / "changed.kvxr").string()})), 1);
  // Nothing was written into the folder.
  int files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++files;
  // The good, changed and damaged files and the notes; the missing one must not have come into
  // being.
  EXPECT_EQ(files, 4);
}

}  // namespace
}  // namespace korvex::replay
