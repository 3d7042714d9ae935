// Recording a run and playing it back: the same inputs make the same game,
// update for update; a recording that has been tampered with is caught at
// the first update it touches; kept recordings are named, pruned and listed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files.h"
#include "platform/hosts/virtual_host.h"
#include "platform/recording_host.h"
#include "replay/kept.h"
#include "replay/recorder.h"
#include "replay/recording.h"
#include "replay/replayer.h"
#include "shell/cycle.h"
#include "shell/game.h"
#include "support/recorded_run.h"

namespace korvex::replay {
namespace {

namespace fs = std::filesystem;

fs::path Scratch(const std::string& name) { return test::ScratchFolder("replay-" + name); }

// A short program: the pages, `pitches` pitches with the space bar pressed
// now and then, and Q; or, with `quit` false, the keys simply run out (the
// window closed while the game waited).
Recording RecordShortRun(const fs::path& file, int pitches, bool quit = true) {
  // Types P while `asked` is below `pitches` and Q when the two are equal; after that, or without
  // `quit`, it adds no keys. With 12 pitches, Q comes at `asked` 12.
  return test::RecordRun(file, [pitches, quit](VirtualHost& keys, RecordingHost& host, int asked) {
    if (asked == 2) {
      // The player paused the game a while (only told, the machine never sees it).
      host.NotePause(true);
      host.NotePause(false);
    }
    if (asked < pitches) keys.TypeText("P");
    if (asked == pitches && quit) keys.TypeText("Q");
  });
}

// Takes a fresh host for each replay, so that nothing from an earlier run can influence the
// result.
ReplayOutcome ReplayHeadless(const Recording& r) {
  VirtualHost host;
  return Replay(r, host);
}

TEST(Replay, TheSameInputsMakeTheSameGameToTheLastUpdate) {
  const fs::path dir = Scratch("same");
  for (bool quit : {true, false}) {
    const Recording r = RecordShortRun(dir / (quit ? "quit.kvxr" : "closed.kvxr"), 25, quit);
    EXPECT_EQ(r.end.how, quit ? "quit" : "closed");
    ASSERT_GT(r.checks.size(), 20u);
    // Looks for at least one swing among the inputs; without it the replay could agree without
    // testing when trapped keys arrive.
    bool trapped = false;
    for (const HostInput& input : r.inputs) trapped = trapped || input.trapped;
    EXPECT_TRUE(trapped) << "no swing reached the game";
    const ReplayOutcome o = ReplayHeadless(r);
    EXPECT_EQ(o.verdict, ReplayOutcome::Verdict::Same) << o.line;
    // The replay has to get through every recorded check, not just agree as far as it went.
    EXPECT_EQ(o.updates, static_cast<long long>(r.checks.size()));
  }
}

TEST(Replay, ARecordingThatWasChangedDiffersAtTheFirstUpdateItTouches) {
  const Recording r = RecordShortRun(Scratch("differs") / "r.kvxr", 25);
  struct Case {
    const char* what;
    std::function<void(Recording&)> change;
    std::string expected;  // part of the line
  };
  // Checks are indexed from 0 and updates counted from 1, so changing checks[6] shows at update 7.
  // The first four cases alter the recorded results and leave the inputs alone, so the game runs
  // as before and the comparison fails. The last two alter the inputs, so the game itself goes
  // another way, and their expected text names no update number.
  const Case cases[] = {
      {"outs", [](Recording& c) { c.checks[6].outs += 1; },
       "replay differs from the recording at update 7 (inning 1, outs "},
      {"page", [](Recording& c) { c.checks[9].page = "0000000000000000"; }, "at update 10 (inning 1"},
      {"message", [](Recording& c) { c.checks[3].message = "HOME RUN"; }, "message is"},
      {"one update too many", [](Recording& c) { c.checks.pop_back(); }, "the recording ends after update"},
      {"a lost swing",
       [](Recording& c) {
         for (auto it = c.inputs.begin(); it != c.inputs.end(); ++it) {
           if (it->trapped) {
             // Leaves at once, because erasing invalidates the iterator; only the first swing is
             // lost.
             c.inputs.erase(it);
             return;
           }
         }
       },
       "replay differs from the recording at update"},
      {"another clock", [](Recording& c) {
         // Every clock reading gets the same other time. The game depends on these readings, so
         // the replay has to leave the recorded path.
         for (HostInput& input : c.inputs) {
           if (input.kind == HostInput::Kind::Clock) input.clock = "09:30:41";
         }
       },
       "replay differs from the recording at update"},
  };
  for (const Case& c : cases) {
    Recording changed = r;
    c.change(changed);
    const ReplayOutcome o = ReplayHeadless(changed);
    EXPECT_EQ(o.verdict, ReplayOutcome::Verdict::Differs) << c.what;
    EXPECT_NE(o.line.find(c.expected), std::string::npos) << c.what << ": " << o.line;
  }
  // The page line names the page.
  Recording changed = r;
  changed.checks[9].page = "0000000000000000";
  EXPECT_NE(ReplayHeadless(changed).line.find("the page differs"), std::string::npos);
}

TEST(Replay, RewritingMakesTheSameFileAgain) {
  const fs::path dir = Scratch("rewrite");
  const Recording r = RecordShortRun(dir / "first.kvxr", 12);
  Recorder again(r.header);
  const fs::path second = dir / "second.kvxr";
  ASSERT_FALSE(again.AddFile(second));
  VirtualHost host;
  EXPECT_EQ(Replay(r, host, &again).verdict, ReplayOutcome::Verdict::Same);
  EXPECT_TRUE(again.Finish(r.end.how).errors.empty());
  auto text = [](const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_NE(text(second).find("\"pause\":\"begin\""), std::string::npos);
  EXPECT_EQ(text(dir / "first.kvxr"), text(second));
}

TEST(Recorder, NeverWritesOverAFileThatIsThere) {
  const fs::path dir = Scratch("overwrite");
  const fs::path target = dir / "mine.kvxr";
  std::ofstream(target) << "the player's own file\n";
  Recorder recorder({"test", "12:00:00", "window", {}});
  ASSERT_FALSE(recorder.AddFile(target));
  const Recorder::Finished finished = recorder.Finish("quit");
  ASSERT_EQ(finished.errors.size(), 1u);
  EXPECT_NE(finished.errors[0].find("is there already"), std::string::npos);
  std::ifstream in(target);
  std::string kept;
  std::getline(in, kept);
  EXPECT_EQ(kept, "the player's own file");
  // The recording stays under its part name, named in the line.
  const std::string& line = finished.errors[0];
  const std::string part = line.substr(line.find("kept as ") + 8);
  EXPECT_TRUE(fs::exists(part)) << line;
  EXPECT_NE(part.find(".mine.kvxr."), std::string::npos) << part;
  // A folder that cannot be written is one line, not a failure.
  Recorder nowhere({"test", "12:00:00", "window", {}});
  const auto why = nowhere.AddFile(dir / "no such folder" / "x.kvxr");
  ASSERT_TRUE(why);
  EXPECT_NE(why->find("cannot write"), std::string::npos);
}

// --record FILE: whatever stands beside FILE under the names the program
// once used (a player's own FILE.part, a link to a file elsewhere, a pipe)
// is left as it is; the recording is written to a part of its own, created
// new, and becomes FILE.
TEST(Recorder, NeverWritesThroughWhatIsThereBesideTheFile) {
  const fs::path dir = Scratch("beside");
  const fs::path outside = Scratch("beside-outside") / "precious.txt";
  std::ofstream(outside) << "not a recording\n";
  fs::create_symlink(outside, dir / "linked.kvxr.part");
  ASSERT_EQ(mkfifo((dir / "piped.kvxr.part").c_str(), 0600), 0);
  std::ofstream(dir / "mine.kvxr.part") << "the player's own\n";
  for (const char* name : {"linked.kvxr", "piped.kvxr", "mine.kvxr"}) {
    Recorder recorder({"test", "12:00:00", "window", {}});
    ASSERT_FALSE(recorder.AddFile(dir / name)) << name;
    const Recorder::Finished finished = recorder.Finish("quit");
    EXPECT_TRUE(finished.errors.empty()) << name;
    const ReadResult read = LoadRecording(dir / name);
    EXPECT_TRUE(read.recording) << name << ": " << read.error.why;
  }
  std::ifstream in(outside);
  std::string kept;
  std::getline(in, kept);
  EXPECT_EQ(kept, "not a recording");
  EXPECT_TRUE(fs::is_symlink(dir / "linked.kvxr.part"));
  EXPECT_TRUE(fs::is_fifo(dir / "piped.kvxr.part"));
  std::ifstream mine(dir / "mine.kvxr.part");
  std::getline(mine, kept);
  EXPECT_EQ(kept, "the player's own");
  // Nothing else is left: the parts became the recordings.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 6);
  // The part is made only where nothing is, not even a link to nowhere.
  fs::create_symlink(dir / "nowhere", dir / "dangling");
  for (const char* name : {"dangling", "piped.kvxr.part", "mine.kvxr.part"}) {
    errno = 0;
    EXPECT_EQ(files::CreateNew(dir / name), -1) << name;
    EXPECT_EQ(errno, EEXIST) << name;
  }
  EXPECT_FALSE(fs::exists(dir / "nowhere"));
  // The one way a finished file gets its name: never over a file or a link
  // that stands there, whenever it came.
  std::ofstream(dir / "finished") << "new\n";
  for (const char* name : {"mine.kvxr", "dangling"}) {
    errno = 0;
    EXPECT_FALSE(files::PlaceWithoutReplacing(dir / "finished", dir / name)) << name;
    EXPECT_EQ(errno, EEXIST) << name;
    EXPECT_TRUE(fs::exists(dir / "finished")) << name;
  }
  EXPECT_TRUE(fs::is_symlink(dir / "dangling"));
  EXPECT_TRUE(files::PlaceWithoutReplacing(dir / "finished", dir / "placed"));
  EXPECT_FALSE(fs::exists(dir / "finished"));
}

// A run longer than a recording may hold (a window left for months, a long
// run of the simulator) is never written past the bounds the reader keeps:
// it is cut short there with one line, and what was written reads.
TEST(Recorder, ARunPastTheBoundsIsCutShortThereAndStillReads) {
  const fs::path file = Scratch("bounds") / "long.kvxr";
  Recorder recorder({"test", "12:00:00", "window", {}});
  ASSERT_FALSE(recorder.AddFile(file));
  constexpr std::int64_t kDay = 86'400'000'000;
  for (std::int64_t day = 0; day < kLatestMicros / kDay + 5; ++day) {
    HostInput key;
    key.kind = HostInput::Kind::Key;
    key.micros = day * kDay;
    key.point = day + 1;
    key.key = Key{'p', 25, 0};
    recorder.Take(key);
    HostInput wait;
    wait.kind = HostInput::Kind::Wait;
    wait.micros = day * kDay;
    wait.waitMicros = kDay;
    recorder.Take(wait);
  }
  ASSERT_TRUE(recorder.stopped());
  const Recorder::Finished finished = recorder.Finish("closed");
  ASSERT_EQ(finished.errors.size(), 1u);
  EXPECT_NE(finished.errors[0].find("longer than one recording may hold"), std::string::npos) << finished.errors[0];
  ASSERT_EQ(finished.written.size(), 1u);
  const ReadResult read = LoadRecording(file);
  ASSERT_TRUE(read.recording) << read.error.why;
  EXPECT_TRUE(read.recording->cutShort);
  EXPECT_LE(read.recording->end.micros, kLatestMicros);
  EXPECT_GT(read.recording->inputs.size(), 200u);
}

// In a team name blanks become underscores, and dots and slashes are dropped, so "../../etc"
// becomes "etc" and cannot lead out of the folder. If nothing is left, as with "***", Visitors or
// Home stands in.
TEST(Kept, NamesByDateTimeAndTeams) {
  const struct {
    const char* visitor;
    const char* home;
    const char* name;
  } cases[] = {
      {"Tigers", "Cubs", "2026-12-24_1031_Tigers-Cubs.kvxr"},
      {"Red Sox", "St. Louis", "2026-12-24_1031_Red_Sox-St_Louis.kvxr"},
      {"", "../../etc", "2026-12-24_1031_Visitors-etc.kvxr"},
      {"***", "", "2026-12-24_1031_Visitors-Home.kvxr"},
  };
  for (const auto& c : cases) {
    End end;
    end.games.push_back({c.visitor, c.home, 0, 0, 9});
    EXPECT_EQ(KeptName("2026-12-24_1031", end), c.name);
  }
}

TEST(Kept, KeepsTheNewestTwentyAndListsThemNewestFirst) {
  const fs::path dir = Scratch("kept");
  const Recording r = RecordShortRun(dir / "source.kvxr", 3);
  for (int day = 1; day <= 25; ++day) {
    char name[64];
    std::snprintf(name, sizeof name, "2026-12-%02d_1000_Tigers-Cubs.kvxr", day);
    fs::copy_file(dir / "source.kvxr", dir / name);
  }
  fs::remove(dir / "source.kvxr");
  std::ofstream(dir / "2026-12-26_0900_Broken-File.kvxr") << "junk\n";
  RemoveOldRecordings(dir);
  EXPECT_FALSE(fs::exists(dir / "2026-12-05_1000_Tigers-Cubs.kvxr"));
  EXPECT_TRUE(fs::exists(dir / "2026-12-06_1000_Tigers-Cubs.kvxr"));
  // A file that is no recording is not the rotation's to count or remove.
  EXPECT_TRUE(fs::exists(dir / "2026-12-26_0900_Broken-File.kvxr"));
  const std::vector<std::string> lines = ListRecordings(dir);
  ASSERT_EQ(lines.size(), 21u);
  EXPECT_NE(lines[0].find("Broken-File.kvxr  cannot be read"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("2026-12-25_1000_Tigers-Cubs.kvxr  2026-12-25 10:00  Tigers - Cubs  0-0"),
            std::string::npos)
      << lines[1];
}

}  // namespace
}  // namespace korvex::replay
