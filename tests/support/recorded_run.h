// Programs recorded on the virtual host, and recordings read back, for the
// tests of recording and replaying.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/host.h"
#include "platform/hosts/virtual_host.h"
#include "platform/recording_host.h"
#include "replay/recorder.h"
#include "replay/recording.h"
#include "shell/cycle.h"
#include "shell/game.h"

namespace korvex::test {

// A fresh, empty folder for a test's files.
inline std::filesystem::path ScratchFolder(const std::string& name) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / ("korvex-" + name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// The recording in `file`; an empty one, and a failed check, when it does not read.
inline replay::Recording ReadRecordingFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  replay::ReadResult read = replay::ReadRecording(in);
  EXPECT_TRUE(read.recording) << replay::DescribeError(file.string(), read.error);
  return read.recording ? *read.recording : replay::Recording{};
}

// What the player does at a wait for a key: `asked` is how many waits came
// before; `keys` types, `host` hears of pauses.
using AtKeyWait = std::function<void(VirtualHost& keys, RecordingHost& host, int asked)>;

// Records a program into `file` and reads it back: the start-up pages
// answered (speeds 1 and 1, the Tigers at the Cubs), `atKeyWait` at every
// wait for a key after them, and the space bar pressed at every
// `swingEvery`th polling point (never at 0). The program ends on its own
// (Q typed: "quit") or when the keys run out (the window closed: "closed").
inline replay::Recording RecordRun(const std::filesystem::path& file, const AtKeyWait& atKeyWait,
                                   long long swingEvery = 37) {
  VirtualHost inner;
  inner.SetStartTime("09:30:27");
  inner.TypeText("xxx1\r1\rTigers\rCubs\r");
  replay::Recorder recorder({"test", "09:30:27", "simulator", {}});
  EXPECT_FALSE(recorder.AddFile(file));
  RecordingHost host(inner, &recorder);
  int asked = 0;
  inner.onWaitForKey = [&](VirtualHost& keys, double) { atKeyWait(keys, host, asked++); };
  Game game(host);
  host.Attach(game.m);
  recorder.Attach(game);
  long long polls = 0;
  game.m.beforePoll = [&] {
    if (swingEvery > 0 && ++polls % swingEvery == 0) game.m.keyboard.Press(Key{' ', kSpaceScanCode, 0});
  };
  std::string how = "quit";
  try {
    RunProgram(game);
  } catch (const HostClosed&) {
    how = "closed";
  }
  EXPECT_TRUE(recorder.Finish(how).errors.empty());
  return ReadRecordingFile(file);
}

}  // namespace korvex::test
