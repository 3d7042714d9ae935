// The kept games folder as a player meets it: a game is kept the moment it
// ends, a game after Y gets its own file, a program killed in the middle of
// a game leaves what it played for the next start to finish, a launch left
// at the title page keeps nothing, and the rotation touches only its own.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/hosts/virtual_host.h"
#include "platform/recording_host.h"
#include "replay/box_score.h"
#include "replay/kept.h"
#include "replay/recorder.h"
#include "replay/recording.h"
#include "shell/cycle.h"
#include "shell/game.h"
#include "support/recorded_run.h"

namespace korvex::replay {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPages = "xxx1\r1\rTigers\rCubs\r";
// The wall clock of the tests' games: 2026-12-24 10:31 local time.
std::time_t ChristmasEve() {
  std::tm local{};
  local.tm_year = 126;
  local.tm_mon = 11;
  local.tm_mday = 24;
  local.tm_hour = 10;
  local.tm_min = 31;
  local.tm_isdst = -1;
  return std::mktime(&local);
}

fs::path Scratch(const std::string& name) { return test::ScratchFolder("kept-" + name); }

std::vector<GameResult> GamesByReplay(const Recording& r) {
  VirtualHost host;
  const BoxScoreResult result = MakeBoxScore(r, host);
  return result.box ? ResultsOf(*result.box) : std::vector<GameResult>{};
}

// The files of a folder, names sorted.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string PartName() { return std::string(kPartPrefix) + std::to_string(getpid()) + std::string(kPartSuffix); }

// A window program on the virtual host keeping its games in `folder`:
// nobody swings, P at every wait; at each end-of-game question
// `atQuestion(game number)` is asked what to type (empty: the keys run out,
// as when the window goes); in game `killIn`, at its `killAt`th wait, `atKill`
// looks at the folder and the keys run out.
struct Session {
  fs::path folder;
  std::function<std::string(int game)> atQuestion = [](int) { return std::string(); };
  int killIn = 0;
  int killAt = 0;
  std::function<void()> atKill = {};
  bool finish = true;  // Finish the recorder when the program ends (not after a kill)

  Recorder::Finished Run() {
    VirtualHost inner;
    inner.SetStartTime("10:31:07");
    inner.TypeText(kPages);
    Recorder recorder({"test", "10:31:07", "window", {}, "2026-12-24"});
    Recorder::Keeping keeping;
    keeping.folder = folder;
    keeping.now = ChristmasEve;
    keeping.kept = [this](const fs::path& kept) { RemoveOldRecordings(folder, kKeptRecordings, kept); };
    recorder.KeepGames(keeping);
    RecordingHost host(inner, &recorder);
    Game game(host);
    host.Attach(game.m);
    recorder.Attach(game);
    int games = 1, waits = 0;
    bool question = false, newGame = false;
    auto over = game.obs.onGameOver;
    game.obs.onGameOver = [&] {
      over();
      question = true;
    };
    inner.onWaitForKey = [&](VirtualHost& keys, double) {
      if (question) {
        question = false;
        const std::string answer = atQuestion(games);
        if (answer == "Y") {
          ++games;
          waits = 0;
          newGame = true;
        }
        keys.TypeText(answer);
        return;
      }
      if (newGame) {
        newGame = false;
        keys.TypeText(kPages);
        return;
      }
      if (games == killIn && ++waits == killAt) {
        if (atKill) atKill();
        finish = false;
        return;
      }
      keys.TypeText("P");
    };
    std::string how = "quit";
    try {
      RunProgram(game);
    } catch (const HostClosed&) {
      how = "closed";
    }
    if (!finish) return {};
    return recorder.Finish(how);
  }
};

// Killed at the end-of-game question after a whole game: the game is in the
// folder already, whole, under its name, and nothing else is.
TEST(KeptGames, AGameIsKeptTheMomentItEnds) {
  const fs::path dir = Scratch("at-question");
  Session session{dir};
  std::vector<std::string> atTheQuestion;
  session.atQuestion = [&](int) {
    atTheQuestion = Names(dir);
    return std::string();
  };
  session.finish = false;  // stopped at the question: never finished
  session.Run();
  ASSERT_EQ(atTheQuestion, std::vector<std::string>{"2026-12-24_1031_Tigers-Cubs.kvxr"});
  const ReadResult read = LoadRecording(dir / atTheQuestion[0]);
  ASSERT_TRUE(read.recording) << read.error.why;
  const Recording& r = *read.recording;
  EXPECT_FALSE(r.cutShort);
  EXPECT_EQ(r.end.how, "over");
  ASSERT_EQ(r.end.games.size(), 1u);
  EXPECT_EQ(r.end.games[0].left, "");
  EXPECT_GE(r.end.games[0].inning, 9);
  // It plays again to its end, and its box score has the final score, the
  // last play with it.
  VirtualHost host;
  const BoxScoreResult box = MakeBoxScore(r, host);
  ASSERT_TRUE(box.box) << box.error;
  ASSERT_EQ(box.box->games.size(), 1u);
  const BoxGame& g = box.box->games[0];
  EXPECT_TRUE(g.finished);
  EXPECT_EQ(g.totals[0].runs, r.end.games[0].visitorRuns);
  EXPECT_EQ(g.totals[1].runs, r.end.games[0].homeRuns);
  EXPECT_EQ(g.plays.back().score[0], g.totals[0].runs);
  const std::vector<std::string> listed = ListRecordings(dir);
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_NE(listed[0].find("2026-12-24 10:31  Tigers - Cubs"), std::string::npos) << listed[0];
  EXPECT_NE(listed[0].find("final"), std::string::npos) << listed[0];
}

// Three games of one minute between the same teams: -2 and -3; the second
// and third files each hold the run from its start (the game after Y goes on
// from the one before), their last game the one they are named for.
TEST(KeptGames, AGameAfterYGetsItsOwnFileNumberedInItsMinute) {
  const fs::path dir = Scratch("three");
  Session session{dir};
  session.atQuestion = [](int game) { return std::string(game < 3 ? "Y" : "N"); };
  const Recorder::Finished finished = session.Run();
  EXPECT_TRUE(finished.errors.empty());
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"2026-12-24_1031_Tigers-Cubs-2.kvxr",
                                                  "2026-12-24_1031_Tigers-Cubs-3.kvxr",
                                                  "2026-12-24_1031_Tigers-Cubs.kvxr"}));
  const char* files[] = {"2026-12-24_1031_Tigers-Cubs.kvxr", "2026-12-24_1031_Tigers-Cubs-2.kvxr",
                         "2026-12-24_1031_Tigers-Cubs-3.kvxr"};
  for (std::size_t i = 0; i < 3; ++i) {
    const ReadResult read = LoadRecording(dir / files[i]);
    ASSERT_TRUE(read.recording) << files[i] << ": " << read.error.why;
    EXPECT_EQ(read.recording->end.games.size(), i + 1) << files[i];
    VirtualHost host;
    const BoxScoreResult box = MakeBoxScore(*read.recording, host);
    ASSERT_TRUE(box.box) << files[i] << ": " << box.error;
    ASSERT_EQ(box.box->games.size(), i + 1) << files[i];
    EXPECT_TRUE(box.box->games.back().finished) << files[i];
  }
}

// Killed in the middle of the second game: at the next start the part is
// finished as a recording cut short, kept under its own name, listed as
// such; its box score has the plays it holds. The first game is untouched.
TEST(KeptGames, AGameCutShortByAKillIsFinishedAtTheNextStart) {
  const fs::path dir = Scratch("killed");
  const fs::path later = Scratch("killed-next-start");
  Session session{dir};
  session.atQuestion = [](int) { return std::string("Y"); };
  session.killIn = 2;
  session.killAt = 60;
  std::string first;
  session.atKill = [&] {
    // What a kill -9 leaves: the folder as it is on the disk now.
    for (const auto& entry : fs::directory_iterator(dir)) fs::copy(entry.path(), later / entry.path().filename());
    std::ifstream in(dir / "2026-12-24_1031_Tigers-Cubs.kvxr", std::ios::binary);
    first.assign(std::istreambuf_iterator<char>(in), {});
  };
  session.Run();
  ASSERT_EQ(Names(later), (std::vector<std::string>{PartName(), "2026-12-24_1031_Tigers-Cubs.kvxr"}));

  const std::vector<std::string> told = RecoverParts(later, GamesByReplay);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("cut short"), std::string::npos) << told[0];
  ASSERT_EQ(Names(later), (std::vector<std::string>{"2026-12-24_1031_Tigers-Cubs-2.kvxr",
                                                    "2026-12-24_1031_Tigers-Cubs.kvxr"}));
  std::ifstream in(later / "2026-12-24_1031_Tigers-Cubs.kvxr", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), first);

  const ReadResult read = LoadRecording(later / "2026-12-24_1031_Tigers-Cubs-2.kvxr");
  ASSERT_TRUE(read.recording) << read.error.why;
  const Recording& r = *read.recording;
  EXPECT_TRUE(r.cutShort);
  EXPECT_EQ(r.end.how, "cut");
  ASSERT_EQ(r.end.games.size(), 2u);
  EXPECT_FALSE(r.end.games[1].left.empty());
  VirtualHost host;
  const BoxScoreResult box = MakeBoxScore(r, host);
  ASSERT_TRUE(box.box) << box.error;
  EXPECT_EQ(box.box->cutShortAt, static_cast<long long>(r.checks.size()));
  EXPECT_NE(BoxScoreText(*box.box, "x").find("cut short at update " + std::to_string(r.checks.size())),
            std::string::npos);
  EXPECT_FALSE(box.box->games[1].plays.empty());
  const std::vector<std::string> listed = ListRecordings(later);
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_NE(listed[0].find("Tigers-Cubs-2.kvxr"), std::string::npos) << listed[0];
  EXPECT_NE(listed[0].find("cut short, left in the " + r.end.games[1].left + " of the "), std::string::npos)
      << listed[0];
  EXPECT_NE(listed[1].find("final"), std::string::npos) << listed[1];
}

// A launch closed at the title page, or at the question of a new game's
// pages, keeps nothing; a part that holds no game is removed at the next
// start, and nothing that is not the program's own part is looked at.
TEST(KeptGames, NoGameKeepsNothingAndItsPartGoes) {
  const fs::path dir = Scratch("no-game");
  VirtualHost inner;
  Recorder recorder({"test", "10:31:07", "window", {}, "2026-12-24"});
  Recorder::Keeping keeping;
  keeping.folder = dir;
  recorder.KeepGames(keeping);
  RecordingHost host(inner, &recorder);
  Game game(host);
  host.Attach(game.m);
  recorder.Attach(game);
  EXPECT_THROW(RunProgram(game), HostClosed);  // no key: the window closed at the title page
  const Recorder::Finished finished = recorder.Finish("closed");
  EXPECT_TRUE(finished.written.empty());
  EXPECT_TRUE(Names(dir).empty());

  // Parts of gone programs: one with no game, one of another pattern, one
  // whose program still runs (this one's parent), a link of the pattern.
  const fs::path recorded = dir / "source.kvxr";
  std::ofstream(dir / PartName()) << HeaderLine({"test", "10:31:07", "window", {}, "2026-12-24"});
  std::ofstream(dir / ".recording-x.part") << "mine";
  std::ofstream(dir / (".recording-" + std::to_string(getppid()) + ".part")) << "running";
  fs::create_symlink("/etc/hostname", dir / ".recording-999999999.part");
  EXPECT_TRUE(RecoverParts(dir, GamesByReplay).empty());
  EXPECT_EQ(Names(dir), (std::vector<std::string>{".recording-" + std::to_string(getppid()) + ".part",
                                                  ".recording-999999999.part", ".recording-x.part"}));
}

// A part that does not play again (another version of the program made it)
// is kept all the same, with the score of its last update.
TEST(KeptGames, APartThatDoesNotPlayAgainIsKeptWithItsLastScore) {
  const fs::path dir = Scratch("other-version");
  Check check;
  check.update = 1;
  check.micros = 20;
  check.site = "startup";
  check.page = "0123456789abcdef";
  check.inning = 3;
  check.outs = 5;
  check.runs = {2, 1};
  std::ofstream(dir / PartName()) << HeaderLine({"0.0", "10:31:07", "window", {}, "2026-12-24"}) << CheckLine(check)
                                  << R"({"t":25,"d":4,"key":80,)";
  const std::vector<std::string> told = RecoverParts(dir, [](const Recording&) { return std::vector<GameResult>{}; });
  ASSERT_EQ(told.size(), 1u);
  ASSERT_EQ(Names(dir), std::vector<std::string>{"2026-12-24_1031_Visitors-Home.kvxr"});
  const std::vector<std::string> listed = ListRecordings(dir);
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_NE(listed[0].find("? - ?  2-1  cut short, left in the bottom of the 3rd"), std::string::npos) << listed[0];
  const ReadResult read = LoadRecording(dir / "2026-12-24_1031_Visitors-Home.kvxr");
  ASSERT_TRUE(read.recording) << read.error.why;
  EXPECT_EQ(read.recording->checks.size(), 1u);
}

// Twenty games of the program's own and the player's files beside them:
// the rotation removes only its own, oldest by the time inside, and never
// the game just kept even when the clock was set back before it.
TEST(KeptGames, TheRotationRemovesOnlyItsOwnOldestFirst) {
  const fs::path dir = Scratch("rotation");
  const fs::path outside = Scratch("rotation-outside");
  const Recording source = test::RecordRun(outside / "source.kvxr", [](VirtualHost& keys, RecordingHost&, int asked) {
    if (asked < 5) keys.TypeText("P");
    if (asked == 5) keys.TypeText("Q");
  });
  std::ifstream in(outside / "source.kvxr", std::ios::binary);
  const std::string text(std::istreambuf_iterator<char>(in), {});
  const std::string body = text.substr(text.find('\n') + 1);
  // A recording of the window begun on `date` at `clock`, under `name`.
  auto write = [&](const fs::path& path, const std::string& date, const std::string& clock) {
    std::ofstream(path, std::ios::binary) << HeaderLine({"0.1", clock, "window", {}, date}) << body;
  };
  // The names say one thing, the time inside another: the inside decides.
  for (int day = 1; day <= 21; ++day) {
    char name[64], date[16];
    std::snprintf(name, sizeof name, "2026-11-%02d_1000_Tigers-Cubs.kvxr", 22 - day);
    std::snprintf(date, sizeof date, "2026-12-%02d", day);
    write(dir / name, date, "10:00:00");
  }
  std::ofstream(dir / "0000_my_best_game.kvxr") << "the player's notes\n";
  write(outside / "old.kvxr", "2020-01-01", "09:00:00");
  fs::copy_file(outside / "old.kvxr", dir / "copy of an old game.kvxr");
  fs::create_symlink(outside / "old.kvxr", dir / "2020-01-01_0900_Old-Link.kvxr");
  ASSERT_EQ(mkfifo((dir / "2020-01-01_0900_A-Pipe.kvxr").c_str(), 0600), 0);
  // The game just kept, with the clock set back a year.
  write(dir / "2025-12-24_1031_Reds-Cards.kvxr", "2025-12-24", "10:31:00");

  RemoveOldRecordings(dir, kKeptRecordings, dir / "2025-12-24_1031_Reds-Cards.kvxr");

  EXPECT_TRUE(fs::exists(dir / "2025-12-24_1031_Reds-Cards.kvxr"));
  EXPECT_TRUE(fs::exists(dir / "0000_my_best_game.kvxr"));
  EXPECT_TRUE(fs::exists(dir / "copy of an old game.kvxr"));
  EXPECT_TRUE(fs::is_symlink(dir / "2020-01-01_0900_Old-Link.kvxr"));
  EXPECT_TRUE(fs::exists(outside / "old.kvxr"));
  EXPECT_TRUE(fs::is_fifo(dir / "2020-01-01_0900_A-Pipe.kvxr"));
  // Of the 21 dated games the two oldest inside went (the days 1 and 2 of
  // December, named 21 and 20 November); the 19 newest stay with the new one.
  EXPECT_FALSE(fs::exists(dir / "2026-11-21_1000_Tigers-Cubs.kvxr"));
  EXPECT_FALSE(fs::exists(dir / "2026-11-20_1000_Tigers-Cubs.kvxr"));
  EXPECT_TRUE(fs::exists(dir / "2026-11-19_1000_Tigers-Cubs.kvxr"));
  EXPECT_TRUE(fs::exists(dir / "2026-11-01_1000_Tigers-Cubs.kvxr"));
}

// Team names are the player's own bytes: the listing shows their control
// characters escaped, never sends them to the terminal.
TEST(KeptGames, TheListingShowsNamesAsSafeText) {
  const fs::path dir = Scratch("escapes");
  std::string evil = "Evil\x1b[2J\x1b]0;owned\x07";
  evil += '\0';
  evil += "x";
  End end{1, "quit", 0, {{evil, "Home", 1, 0, 9}}};
  std::ofstream(dir / "2026-12-24_1031_Evil-Home.kvxr", std::ios::binary)
      << HeaderLine({"0.1", "10:31:07", "window", {}, "2026-12-24"}) << EndLine(end);
  const std::vector<std::string> listed = ListRecordings(dir);
  ASSERT_EQ(listed.size(), 1u);
  for (char c : listed[0]) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << listed[0];
  EXPECT_NE(listed[0].find("Evil\\x1b[2J\\x1b]0;owned\\x07\\x00x - Home  1-0"), std::string::npos) << listed[0];
}

}  // namespace
}  // namespace korvex::replay
