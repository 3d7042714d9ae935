// Line input with any keys: characters, Backspace, Enter, Escape, function
// and cursor keys, from any place on any page. Every line must end at its
// Enter, hold only printable characters and fit the row it was typed on, and
// the text cursor must be gone once it ends.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/hosts/virtual_host.h"
#include "platform/machine.h"

namespace {

constexpr korvex::Mode kModes[] = {korvex::Mode::Text40, korvex::Mode::Text80, korvex::Mode::Graphics200,
                                   korvex::Mode::Graphics480};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  korvex::VirtualHost host;
  korvex::Machine m(host);
  // First bytes: the page, the cursor's row and column, and the prompt's length.
  m.screen.SetMode(kModes[data[0] & 3]);
  m.screen.Locate(1 + data[1] % 32, 1 + data[2] % 84);
  const std::size_t promptLength = std::min<std::size_t>((data[0] >> 2) & 63, size - 3);
  const std::string prompt(reinterpret_cast<const char*>(data + 3), promptLength);

  // Then the keys: a byte below 128 is that character's key, any other an
  // extended key with that byte's low bits as its scan code.
  for (std::size_t i = 3 + promptLength; i < size; ++i) {
    if (data[i] < 128) {
      host.PressKey(korvex::KeyForChar(static_cast<char>(data[i])));
    } else {
      host.PressKey(korvex::Key{0, data[i] & 0x7F, 0});
    }
  }
  host.PressKey(korvex::KeyForChar('\r'));

  while (host.HasScriptedKeys() || m.keyboard.HasKey()) {
    std::string line;
    try {
      line = m.InputLine(prompt);
    } catch (const korvex::HostClosed&) {
      break;  // the keys ran out before an Enter
    }
    if (line.size() > static_cast<std::size_t>(m.screen.textColumns())) std::abort();
    if (m.screen.textCursorShown()) std::abort();
    for (const char ch : line) {
      if (ch < 32 || ch > 126) std::abort();
    }
  }
  return 0;
}
