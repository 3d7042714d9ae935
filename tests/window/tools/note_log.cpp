// The notes a recording makes when it is played back without a window: one
// line per note, "machine-seconds frequency-in-Hz length-in-seconds", in the
// order the game made them. A window test lines these up with the sound the
// window wrote, to see where in that sound a moment of the game falls.
#include <cstdio>
#include <fstream>

#include "platform/hosts/virtual_host.h"
#include "replay/recording.h"
#include "replay/replayer.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: korvex-note-log RECORDING\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  korvex::replay::ReadResult read = korvex::replay::ReadRecording(in);
  if (!read.recording) {
    std::fprintf(stderr, "korvex-note-log: %s\n",
                 korvex::replay::DescribeError(argv[1], read.error).c_str());
    return 2;
  }
  korvex::VirtualHost host;
  const auto outcome = korvex::replay::Replay(*read.recording, host);
  if (outcome.verdict != korvex::replay::ReplayOutcome::Verdict::Same) {
    std::fprintf(stderr, "korvex-note-log: %s: %s\n", argv[1], outcome.line.c_str());
    return 1;
  }
  for (const korvex::Note& n : host.notes()) {
    std::printf("%.6f %.2f %.6f\n", n.start, n.frequency, n.length);
  }
  return 0;
}
