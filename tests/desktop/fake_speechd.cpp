// A stand-in for speech-dispatcher's client library, built as
// libspeechd.so.2 for the narration's tests: it hears what the game says
// instead of speaking it. KORVEX_FAKE_SPEECH_LOG names a file each line is
// added to; KORVEX_FAKE_SPEECH_REFUSE set: no service answers. A test in the
// same process can hold the voice (every line waits until let go, as a
// voice stuck on a slow service does) and read back what it heard.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace {

struct Voice {
  std::mutex mutex;
  std::condition_variable released;
  bool held = false;
  int timeouts = 0;
  std::vector<std::string> said;
};

Voice& TheVoice() {
  static Voice voice;
  return voice;
}

}  // namespace

extern "C" {

struct SPDConnection {
  int unused;
};

__attribute__((visibility("default"))) SPDConnection* spd_open(const char*, const char*, const char*, int) {
  if (std::getenv("KORVEX_FAKE_SPEECH_REFUSE")) return nullptr;
  return new SPDConnection{0};
}

__attribute__((visibility("default"))) int spd_say(SPDConnection*, int, const char* text) {
  Voice& voice = TheVoice();
  std::unique_lock lock(voice.mutex);
  if (!voice.released.wait_for(lock, std::chrono::seconds(10), [&] { return !voice.held; })) voice.timeouts += 1;
  voice.said.emplace_back(text);
  if (const char* log = std::getenv("KORVEX_FAKE_SPEECH_LOG")) {
    if (std::FILE* file = std::fopen(log, "a")) {
      std::fprintf(file, "%s\n", text);
      std::fclose(file);
    }
  }
  return 0;
}

__attribute__((visibility("default"))) void spd_close(SPDConnection* connection) { delete connection; }

// For the tests.
__attribute__((visibility("default"))) void fake_speech_hold(int held) {
  Voice& voice = TheVoice();
  {
    const std::lock_guard lock(voice.mutex);
    voice.held = held != 0;
  }
  voice.released.notify_all();
}

__attribute__((visibility("default"))) int fake_speech_timeouts() {
  const std::lock_guard lock(TheVoice().mutex);
  return TheVoice().timeouts;
}

// The lines heard so far, each followed by a newline.
__attribute__((visibility("default"))) void fake_speech_said(std::string* out) {
  const std::lock_guard lock(TheVoice().mutex);
  out->clear();
  for (const std::string& line : TheVoice().said) *out += line + "\n";
}

}  // extern "C"
