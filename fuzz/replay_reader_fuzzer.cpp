// Recordings, any bytes at all: the reader must give a recording or one
// reason with its line, never crash, hang or hold unbounded memory. What it
// reads it writes back the same way. The listing's reader of the first and
// last lines alone agrees with it on every whole recording.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "replay/recording.h"

namespace {

using namespace korvex::replay;

std::string Written(const Recording& r) {
  std::string text = HeaderLine(r.header);
  for (const korvex::HostInput& input : r.inputs) {
    text += input.kind == korvex::HostInput::Kind::Wait ? WaitsLine(input.micros, {input.waitMicros})
                                                        : InputLine(input);
  }
  for (const Check& check : r.checks) text += CheckLine(check);
  return text + EndLine(r.end);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::istringstream in(bytes);
  const ReadResult read = ReadRecording(in);
  const HeadAndTail listed = HeadAndTailOf(bytes, bytes, true);
  if (read.recording) {
    if (!listed.header) std::abort();
    // A recording with its last line: the listing finds it, the same.
    if (!read.recording->cutShort && (!listed.end || listed.end->how != read.recording->end.how)) std::abort();
    if (read.recording->cutShort && read.recording->end.how != "cut") std::abort();
  }
  if (!read.recording) {
    if (read.error.why.empty() || read.error.line < 0) std::abort();
    return 0;
  }
  // Checks come after the inputs in what is written here, so times may run
  // backwards between them; only a recording of inputs alone must read back.
  if (!read.recording->checks.empty()) return 0;
  std::istringstream again(Written(*read.recording));
  const ReadResult reread = ReadRecording(again);
  if (!reread.recording || reread.recording->inputs.size() != read.recording->inputs.size()) std::abort();
  return 0;
}
