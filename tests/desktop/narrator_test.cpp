// The desktop's voice: lines printed one a line, lines spoken through the
// speech library in order without the game waiting for a slow voice, and a
// library missing or a service refusing costing one line while the game's
// lines are let go.
#include "desktop/narrator.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace korvex::desktop {
namespace {

// What the narrator reported, from its thread.
struct Reports {
  std::mutex mutex;
  std::vector<std::string> lines;
  std::function<void(const std::string&)> Hear() {
    return [this](const std::string& line) {
      const std::lock_guard lock(mutex);
      lines.push_back(line);
    };
  }
};

// The fake speech library of the build (tests/desktop/fake_speechd.cpp),
// reached as the narrator reaches it.
struct FakeSpeech {
  void* library = dlopen(KORVEX_FAKE_SPEECH, RTLD_NOW | RTLD_LOCAL);
  void Hold(bool held) { reinterpret_cast<void (*)(int)>(dlsym(library, "fake_speech_hold"))(held); }
  int Timeouts() { return reinterpret_cast<int (*)()>(dlsym(library, "fake_speech_timeouts"))(); }
  std::string Said() {
    std::string out;
    reinterpret_cast<void (*)(std::string*)>(dlsym(library, "fake_speech_said"))(&out);
    return out;
  }
};

TEST(Narrator, PrintsEachLineOnStdout) {
  Reports reports;
  ::testing::internal::CaptureStdout();
  {
    Narrator narrator(NarrationOut::Stdout, reports.Hear());
    narrator.Say("Strikeout");
    narrator.Say("One out, bases empty. Visitors 0, Home 0.");
  }
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Strikeout\nOne out, bases empty. Visitors 0, Home 0.\n");
  EXPECT_TRUE(reports.lines.empty());
}

// The voice is held as a slow service holds it: the game's lines are
// queued at once all the same, and said in order once it goes on. A
// narrator that spoke on the game's thread would wait here for the fake's
// ten seconds and be counted.
TEST(Narrator, SpeaksInOrderWithoutTheGameWaitingForTheVoice) {
  FakeSpeech fake;
  ASSERT_NE(fake.library, nullptr) << dlerror();
  Reports reports;
  fake.Hold(true);
  {
    Narrator narrator(NarrationOut::Speech, reports.Hear(), KORVEX_FAKE_SPEECH);
    for (const char* line : {"Pick-off throw!", "Runner gets back", "Strike two. Two outs, a runner on second."}) {
      narrator.Say(line);
    }
    EXPECT_EQ(fake.Timeouts(), 0) << "Say waited for the voice";
    fake.Hold(false);
  }
  EXPECT_EQ(fake.Timeouts(), 0);
  EXPECT_EQ(fake.Said(), "Pick-off throw!\nRunner gets back\nStrike two. Two outs, a runner on second.\n");
  EXPECT_TRUE(reports.lines.empty()) << reports.lines.front();
}

TEST(Narrator, NoSpeechIsOneLineAndTheLinesAreLetGo) {
  struct Case {
    const char* library;
    bool refuse;
    const char* why;
  };
  const Case cases[] = {
      {"/nowhere/libspeechd.so.2", false, "/nowhere/libspeechd.so.2 cannot be loaded"},
      {KORVEX_FAKE_SPEECH, true, "speech-dispatcher does not answer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    if (c.refuse) setenv("KORVEX_FAKE_SPEECH_REFUSE", "1", 1);
    Reports reports;
    {
      Narrator narrator(NarrationOut::Speech, reports.Hear(), c.library);
      for (int i = 0; i < 500; ++i) narrator.Say("Strike one.");
    }
    unsetenv("KORVEX_FAKE_SPEECH_REFUSE");
    ASSERT_EQ(reports.lines.size(), 1u);
    EXPECT_EQ(reports.lines[0].rfind("korvex: no narration: ", 0), 0u) << reports.lines[0];
    EXPECT_NE(reports.lines[0].find(c.why), std::string::npos) << reports.lines[0];
    EXPECT_NE(reports.lines[0].find("the game plays on"), std::string::npos) << reports.lines[0];
  }
}

}  // namespace
}  // namespace korvex::desktop
