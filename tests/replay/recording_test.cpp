// Reading recordings: a good file reads back as written; every kind of bad
// file gets one reason with the line it is on, and nothing ever throws.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <streambuf>
#include <string>

#include "replay/recording.h"
#include "support/recorded_run.h"

namespace korvex::replay {
namespace {

// Has no line end of its own; Lines or the test adds it. It also has no date, and texts built on
// it still read, so a date may be absent.
const std::string kHeader =
    R"({"format":"korvex-replay","version":1,"program":"0.1","clock":"12:00:00","platform":"simulator"})";
// The numbers fit the lines around it: update 1 is the first a recording may hold, and time 20
// comes before the 30 of kEnd, but after the 1 or before the 50 that some cases put in front of
// it.
const std::string kCheck =
    R"({"t":20,"update":1,"site":"startup","page":"0123456789abcdef","inning":1,"outs":0,"bases":0,)"
    R"("runs":[0,0],"line":[[0,0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0,0]],"message":"x"})";
// Counts one update, so it closes a text properly only when kCheck stands once before it.
const std::string kEnd = R"({"t":30,"end":"quit","updates":1,"games":[]})";

// Reads from memory through the same ReadRecording that the stream tests use, with the default
// limits unless a test passes its own.
ReadResult Read(const std::string& text, const ReadLimits& limits = {}) {
  std::istringstream in(text);
  return ReadRecording(in, limits);
}

// Ends each line, the last one too, so everything passed here counts as whole. A half-written line
// is added behind the result instead, without a line end.
std::string Lines(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// Builds each kind of line from values, writes them with the program's own line functions and
// compares what the reader makes of them. The times must never go back and the end must count the
// checks, or the reader would refuse the text before anything is compared.
TEST(ReadRecording, WhatIsWrittenReadsBack) {
  Header header{"0.1", "10:31:07", "window", {"--games", "1"}, "2026-12-24"};
  HostInput key;
  key.kind = HostInput::Kind::Key;
  key.micros = 10;
  key.point = 3;
  key.key = Key{' ', 57, 32};
  key.trapped = true;
  HostInput clock;
  clock.kind = HostInput::Kind::Clock;
  clock.micros = 12;
  clock.clock = "10:31:09";
  Check check;
  check.update = 1;
  check.micros = 20;
  check.site = "called";
  check.page = "00000000deadbeef";
  check.inning = 10;
  check.outs = 5;
  check.bases = 123;
  check.runs = {3, 4};
  check.line[1][9] = 2;
  check.message = "STRIKE THREE             ";
  // The first game was left in the bottom of the 10th; the second has an empty mark because it was
  // finished. The 1 is the number of updates and matches the single check.
  End end{40, "closed", 1, {{"Tigers", "Cubs", 3, 4, 10, "bottom"}, {"Reds", "Cards", 1, 0, 9, ""}}};
  // The two waits start at 10 and take 1 each, so they end at 12, just where the clock input
  // stands. The check at 20 and the end at 40 follow.
  const std::string text = HeaderLine(header) + InputLine(key) + WaitsLine(10, {1, 1}) + InputLine(clock) +
                           CheckLine(check) + EndLine(end);

  const ReadResult read = Read(text);
  ASSERT_TRUE(read.recording) << read.error.line << ": " << read.error.why;
  const Recording& r = *read.recording;
  EXPECT_EQ(r.header.platform, "window");
  EXPECT_EQ(r.header.made, header.made);
  EXPECT_EQ(r.header.date, "2026-12-24");
  // One key, two waits and one clock: a single line of waits is read back as one input for each
  // wait.
  ASSERT_EQ(r.inputs.size(), 4u);
  EXPECT_EQ(r.inputs[0].key.ch, ' ');
  EXPECT_EQ(r.inputs[0].key.lockFlags, 32);
  EXPECT_TRUE(r.inputs[0].trapped);
  // Waits back to back: the second starts where the first ended.
  EXPECT_EQ(r.inputs[2].micros, 11);
  EXPECT_EQ(r.inputs[3].clock, "10:31:09");
  ASSERT_EQ(r.checks.size(), 1u);
  // The last cell of the second row, so a reader that mixed up the rows or stopped a column early
  // would show here.
  EXPECT_EQ(r.checks[0].line[1][9], 2);
  // The message is padded with spaces, and they have to survive the round trip.
  EXPECT_EQ(r.checks[0].message, check.message);
  EXPECT_EQ(r.end.how, "closed");
  ASSERT_EQ(r.end.games.size(), 2u);
  EXPECT_EQ(r.end.games[0].home, "Cubs");
  EXPECT_EQ(r.end.games[0].left, "bottom");
  EXPECT_EQ(r.end.games[1].left, "");
  EXPECT_FALSE(r.cutShort);
  // A game that came to its end carries no mark: the simulator's files stay
  // as they were.
  EXPECT_EQ(EndLine(end).find("\"left\"", EndLine(end).find("Reds")), std::string::npos);
}

// A file the program could not finish (killed, the power lost) reads as far
// as it goes: to its last whole line, cut short there.
TEST(ReadRecording, ARecordingCutShortReadsAsFarAsItGoes) {
  // Time 25 puts the key after kCheck's 20, so it is in order when it follows that line.
  const std::string key = R"({"t":25,"d":4,"key":80,"scan":25,"lock":0})";
  const struct {
    const char* what;
    std::string text;
    // How many inputs must survive the cut. The half-written waits line adds none, so that case
    // keeps the 1 of the key before it.
    std::size_t inputs;
  } cases[] = {
      {"no last line", Lines({kHeader, kCheck}), 0},
      {"a key after the last update", Lines({kHeader, kCheck, key}), 1},
      {"the last line half written", Lines({kHeader, kCheck, key}) + R"({"t":26,"waits":[167)", 1},
      {"only the header", Lines({kHeader}), 0},
  };
  for (const auto& c : cases) {
    const ReadResult read = Read(c.text);
    ASSERT_TRUE(read.recording) << c.what << ": " << read.error.why;
    const Recording& r = *read.recording;
    EXPECT_TRUE(r.cutShort) << c.what;
    EXPECT_EQ(r.end.how, "cut") << c.what;
    // None of these texts has an end line, so the reader supplies the end itself and takes its
    // count from the checks it read: 1 with kCheck, 0 with only the header.
    EXPECT_EQ(r.end.updates, static_cast<long long>(r.checks.size())) << c.what;
    EXPECT_EQ(r.inputs.size(), c.inputs) << c.what;
    EXPECT_EQ(CutShortLine(r), "cut short at update " + std::to_string(r.checks.size())) << c.what;
  }
  // A half-written line with more after it is damage, not a cut.
  const ReadResult damaged = Read(Lines({kHeader, R"({"t":26,"waits":[167)", kCheck}));
  // The same broken line was forgiven above, where it was the last thing in the text. Here a whole
  // line follows it, so the entire recording is refused.
  EXPECT_FALSE(damaged.recording);
  EXPECT_EQ(damaged.error.line, 2);
}

struct BadCase {
  const char* what;
  std::string text;
  long long line;
  const char* why;  // a part of the reason
};

// Each text is wrong in one place, and the test asks for the line of that place and for words from
// its reason. A new check in the reader that fires earlier can change either one, so the order of
// the reader's checks matters here.
TEST(ReadRecording, BadFilesNameTheLineAndTheReason) {
  const BadCase cases[] = {
      {"empty", "", 1, "empty file"},
      {"another format", Lines({R"({"format":"something-else","version":1})"}), 1, "another format"},
      {"a first line that is no JSON", "hello\n", 1, "not a Korvex Baseball replay"},
      {"another version", Lines({R"({"format":"korvex-replay","version":7})"}), 1, "version 7"},
      {"binary junk", kHeader + "\n\x01\xff\xfezz\n", 2, "not a JSON object"},
      {"a delivery point 0", Lines({kHeader, R"({"t":1,"d":0,"key":65,"scan":30,"lock":0})"}), 2, "\"d\" is out of range"},
      {"an update 0", Lines({kHeader, R"({"t":1,"update":0,"site":"x","page":"0123456789abcdef","inning":1,"outs":0,)"
                                      R"("bases":0,"runs":[0,0],"line":[[0,0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0,0]],)"
                                      R"("message":""})"}), 2, "\"update\" is out of range"},
      {"negative runs", Lines({kHeader, R"({"t":1,"update":1,"site":"x","page":"0123456789abcdef","inning":1,"outs":0,)"
                                        R"("bases":0,"runs":[-1,0],"line":[[0,0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0,0]],)"
                                        R"("message":""})"}), 2, "\"runs\" is out of range"},
      {"an end of no kind", Lines({kHeader, R"({"t":1,"end":"lost","updates":0,"games":[]})"}), 2, "\"end\""},
      {"a game left nowhere",
       Lines({kHeader, R"({"t":1,"end":"quit","updates":0,"games":[{"visitor":"a","home":"b","runs":[0,0],)"
                       R"("inning":3,"left":"middle"}]})"}), 2, "\"left\""},
      {"a date that is no date", Lines({R"({"format":"korvex-replay","version":1,"program":"0.1",)"
                                        R"("clock":"12:00:00","platform":"window","date":"yesterday"})"}), 1, "yyyy-mm-dd"},
      {"bad UTF-8 in a text", kHeader + "\n{\"t\":1,\"clock\":\"\xff\xff\"}\n", 2, "not a JSON object"},
      {"times out of order", Lines({kHeader, R"({"t":50,"clock":"12:00:01"})", kCheck}), 3, "out of order"},
      {"updates out of order",
       Lines({kHeader, R"({"t":20,"update":2,"site":"x","page":"0123456789abcdef","inning":1,"outs":0,"bases":0,)"
                       R"("runs":[0,0],"line":[[0,0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0,0]],"message":""})"}),
       2, "update 2 where update 1"},
      {"negative time", Lines({kHeader, R"({"t":-5,"clock":"12:00:01"})"}), 2, "\"t\" is out of range"},
      {"huge time", Lines({kHeader, R"({"t":1e300,"clock":"12:00:01"})"}), 2, "\"t\" is not a whole number"},
      {"time past any game", Lines({kHeader, R"({"t":99999999999999999,"clock":"12:00:01"})"}), 2, "out of range"},
      {"unknown key", Lines({kHeader, R"({"t":1,"d":1,"key":65,"scan":999,"lock":0})"}), 2, "\"scan\""},
      {"lock flags of no keyboard", Lines({kHeader, R"({"t":1,"d":1,"key":65,"scan":30,"lock":1})"}), 2, "\"lock\""},
      {"delivery points backwards",
       Lines({kHeader, R"({"t":1,"d":9,"key":65,"scan":30,"lock":0})", R"({"t":1,"d":2,"key":65,"scan":30,"lock":0})"}),
       3, "delivery point"},
      {"a negative wait", Lines({kHeader, R"({"t":1,"waits":[5,-1]})"}), 2, "a wait"},
      {"a clock that is no clock", Lines({kHeader, R"({"t":1,"clock":"noon"})"}), 2, "hh:mm:ss"},
      {"a line of no kind", Lines({kHeader, R"({"t":1,"mystery":true})"}), 2, "no kind"},
      {"a line after the last", Lines({kHeader, kCheck, kEnd, kEnd}), 4, "after the last"},
      {"an end that miscounts", Lines({kHeader, R"({"t":1,"end":"quit","updates":5,"games":[]})"}), 2, "counts 5"},
      {"deep nesting", kHeader + "\n" + std::string(100000, '[') + "\n", 2, "not a JSON object"},
  };
  for (const BadCase& c : cases) {
    // The default limits apply. The line of 100000 brackets must be refused as JSON and not for
    // its length, so the default longestLine has to stay above that.
    const ReadResult read = Read(c.text);
    EXPECT_FALSE(read.recording) << c.what;
    EXPECT_EQ(read.error.line, c.line) << c.what << ": " << read.error.why;
    // Only a part of the reason is looked for, so the wording around it may change freely.
    EXPECT_NE(read.error.why.find(c.why), std::string::npos) << c.what << ": " << read.error.why;
  }
  EXPECT_EQ(DescribeError("game.kvxr", {4, "line too long"}), "game.kvxr:4: line too long");
}

// An endless input: the header, then the same line forever.
class Endless : public std::streambuf {
 public:
  // Keeps its own copies, because the stream reads straight out of these strings for as long as it
  // lives.
  Endless(std::string first, std::string repeated) : first_(std::move(first)), repeated_(std::move(repeated)) {}

 protected:
  // Called whenever the characters handed out so far are used up. The first call gives first_,
  // each later one gives repeated_ from its start again, and the end of the file is never
  // reported. Both strings must hold at least one character, since source[0] is returned. Going
  // through to_int_type keeps a byte 0xff from looking like the end of the file.
  int_type underflow() override {
    std::string& source = started_ ? repeated_ : first_;
    started_ = true;
    setg(source.data(), source.data(), source.data() + source.size());
    return traits_type::to_int_type(source[0]);
  }

 private:
  std::string first_, repeated_;
  bool started_ = false;
};

TEST(ReadRecording, EndlessInputStopsAtTheBounds) {
  ReadLimits limits;
  limits.mostLines = 1000;
  {
    // The repeated line carries the same time each time. Equal times are in order, so nothing but
    // the number of lines can stop the reading.
    Endless lines(kHeader + "\n", R"({"t":1,"clock":"12:00:01"})" "\n");
    std::istream in(&lines);
    const ReadResult read = ReadRecording(in, limits);
    EXPECT_EQ(read.error.line, 1001);
    EXPECT_EQ(read.error.why, "too many lines");
  }
  {
    // One line that never ends.
    Endless line(kHeader + "\n", "xxxxxxxxxxxxxxxx");
    std::istream in(&line);
    limits.longestLine = 4096;
    const ReadResult read = ReadRecording(in, limits);
    EXPECT_EQ(read.error.line, 2);
    EXPECT_EQ(read.error.why, "line too long");
  }
}

// Whatever path a player gives, the reader answers at once: a pipe or a
// device would never end (or never begin), a file larger than any recording
// is refused by its size before a byte of it is read.
TEST(LoadRecording, OnlyARegularFileOfARecordingsSizeIsRead) {
  namespace fs = std::filesystem;
  const fs::path dir = test::ScratchFolder("load");
  // The temporary stream closes at the end of this statement, so the file is complete before
  // anything reads it.
  std::ofstream(dir / "good.kvxr") << Lines({kHeader, kCheck, kEnd});
  // Nobody ever opens the pipe for writing, so a plain blocking open for reading would hang the
  // test instead of failing it.
  ASSERT_EQ(mkfifo((dir / "pipe.kvxr").c_str(), 0600), 0);
  {
    // Starts with a good header, so that the size is what turns the file away. The inner block
    // closes the stream before the file is resized.
    std::ofstream big(dir / "big.kvxr");
    big << kHeader << "\n";
  }
  // One byte over the bound, the smallest size that must be refused.
  fs::resize_file(dir / "big.kvxr", kLargestRecordingBytes + 1);  // sparse: nothing written
  fs::create_symlink(dir / "good.kvxr", dir / "link.kvxr");
  const struct {
    fs::path path;
    bool reads;
    const char* why;
  } cases[] = {
      {dir / "good.kvxr", true, ""},
      {dir / "link.kvxr", true, ""},  // the player's own link to a recording
      {dir / "pipe.kvxr", false, "not a regular file"},
      {"/dev/zero", false, "not a regular file"},
      {dir, false, "is a folder"},
      {dir / "big.kvxr", false, "larger than any recording"},
      {dir / "none.kvxr", false, "cannot be read"},
  };
  for (const auto& c : cases) {
    const ReadResult read = LoadRecording(c.path);
    EXPECT_EQ(static_cast<bool>(read.recording), c.reads) << c.path;
    // An empty reason is found in any text, so for the files that read this line asks nothing.
    EXPECT_NE(read.error.why.find(c.why), std::string::npos) << c.path << ": " << read.error.why;
    // Called for every path, the device and the folder included, so a read that never returns
    // shows up as a hanging test. Only for the pipe is the result itself checked.
    const HeadAndTail head = ReadHeadAndTail(c.path);
    if (c.path.filename() == "pipe.kvxr") {
      EXPECT_FALSE(head.header);
    }
  }
  // For a whole recording this short way must give both the header and the end line.
  const HeadAndTail good = ReadHeadAndTail(dir / "good.kvxr");
  ASSERT_TRUE(good.header);
  ASSERT_TRUE(good.end);
  EXPECT_EQ(good.end->how, "quit");
}

}  // namespace
}  // namespace korvex::replay
