// The box score of any recording the reader takes: played again on the
// virtual host and written as text and as JSON, whatever the names and
// inputs hold; never a crash, a hang or an exception. A recording that goes
// another way is refused with its line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/hosts/virtual_host.h"
#include "replay/box_score.h"
#include "replay/recording.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace korvex::replay;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  const ReadResult read = ReadRecording(in);
  if (!read.recording) return 0;
  korvex::VirtualHost host;
  const BoxScoreResult result = MakeBoxScore(*read.recording, host);
  if (!result.box) {
    if (result.error.empty()) std::abort();
    return 0;
  }
  if (BoxScoreText(*result.box, "fuzz.kvxr").empty() || BoxScoreJson(*result.box, "fuzz.kvxr").empty()) std::abort();
  return 0;
}
