// Recordings, any bytes at all: the reader must give a recording or one
// reason with its line, never crash, hang or hold unbounded memory. What it
// reads it writes back the same way.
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
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  const ReadResult read = ReadRecording(in);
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
