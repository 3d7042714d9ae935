#include "desktop/narrator.h"

#include <dlfcn.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

// libspeechd's connection, under its own name: a call through a pointer is
// to a function of exactly this type.
struct SPDConnection;

namespace korvex::desktop {

namespace {

// What the game uses of libspeechd, as its header declares it.
using SpeechConnection = ::SPDConnection;
using SpdOpen = SpeechConnection* (*)(const char* client, const char* connection, const char* user, int mode);
using SpdSay = int (*)(SpeechConnection*, int priority, const char* text);
using SpdClose = void (*)(SpeechConnection*);
constexpr int kSpdModeThreaded = 1;
constexpr int kSpdMessage = 2;  // queued in order, not cut by another program's text

// Lines waiting past this are the oldest let go: a voice that falls this far
// behind the game is no use to the player, and memory stays bounded.
constexpr std::size_t kMostWaiting = 200;

// How long the end of the program waits for the last lines to be said.
constexpr auto kLastWords = std::chrono::seconds(2);

// speech-dispatcher, loaded and opened on the thread (opening may start the
// service and take a while).
class Speech {
 public:
  // Empty when ready; otherwise why not.
  std::string Open(const std::string& library) {
    library_ = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library_) return library + " cannot be loaded (is speech-dispatcher installed?)";
    open_ = reinterpret_cast<SpdOpen>(dlsym(library_, "spd_open"));
    say_ = reinterpret_cast<SpdSay>(dlsym(library_, "spd_say"));
    close_ = reinterpret_cast<SpdClose>(dlsym(library_, "spd_close"));
    if (!open_ || !say_ || !close_) return library + " is not the speech-dispatcher library it should be";
    connection_ = open_("korvex", "narration", nullptr, kSpdModeThreaded);
    if (!connection_) return "speech-dispatcher does not answer";
    return {};
  }
  bool Say(const std::string& line) { return say_(connection_, kSpdMessage, line.c_str()) >= 0; }
  ~Speech() {
    if (connection_) close_(connection_);
    // The library stays loaded: its own threads may still be winding down.
  }

 private:
  void* library_ = nullptr;
  SpdOpen open_ = nullptr;
  SpdSay say_ = nullptr;
  SpdClose close_ = nullptr;
  SpeechConnection* connection_ = nullptr;
};

// A line on the standard output, past the C library's buffer and its lock:
// a reader that stops reading holds up this thread alone, never the end of
// the program (which flushes that buffer).
void WriteLine(const std::string& line) {
  const std::string text = line + "\n";
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(STDOUT_FILENO, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // no reader any more (the pipe is closed): the line is let go
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace

struct Narrator::Queue {
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<std::string> lines;
  bool ending = false, ended = false;
};

Narrator::Narrator(NarrationOut out, std::function<void(const std::string&)> report, std::string library)
    : queue_(std::make_shared<Queue>()) {
  // The thread holds the queue too: a thread still stuck in a voice at the
  // end is left to the end of the program, its queue still there.
  std::thread([queue = queue_, out, report = std::move(report), library = std::move(library)] {
    // A reader that goes away costs the lines, not the game: its pipe's
    // signal is held off this thread, and the write fails instead.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    std::optional<Speech> speech;
    bool silent = false;
    auto giveUp = [&](const std::string& why) {
      if (report) report("korvex: no narration: " + why + "; the game plays on without it");
      silent = true;
    };
    if (out == NarrationOut::Speech) {
      speech.emplace();
      if (std::string why = speech->Open(library); !why.empty()) giveUp(why);
    }
    std::unique_lock lock(queue->mutex);
    for (;;) {
      queue->changed.wait(lock, [&] { return queue->ending || !queue->lines.empty(); });
      if (queue->lines.empty()) break;
      std::string line = std::move(queue->lines.front());
      queue->lines.pop_front();
      if (silent) continue;
      lock.unlock();
      if (out == NarrationOut::Stdout) {
        WriteLine(line);
      } else if (!speech->Say(line)) {
        giveUp("speech-dispatcher refused a line");
      }
      lock.lock();
    }
    speech.reset();
    queue->ended = true;
    queue->changed.notify_all();
  }).detach();
}

Narrator::~Narrator() {
  std::unique_lock lock(queue_->mutex);
  queue_->ending = true;
  queue_->changed.notify_all();
  queue_->changed.wait_for(lock, kLastWords, [this] { return queue_->ended; });
}

void Narrator::Say(const std::string& line) {
  {
    const std::lock_guard lock(queue_->mutex);
    if (queue_->lines.size() >= kMostWaiting) queue_->lines.pop_front();
    queue_->lines.push_back(line);
  }
  queue_->changed.notify_all();
}

}  // namespace korvex::desktop
