// The web host: the browser page's canvas, keys, speaker and timers.
#include "platform/hosts/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "platform/hosts/virtual_clock.h"
#include "platform/keyboard.h"
#include "platform/screen.h"

// --- the page's side (web/korvex-page.js); the asynchronous ones sleep and
// are listed in ASYNCIFY_IMPORTS (cmake/web.cmake)

EM_JS(double, korvex_web_real_now, (), { return Module.korvexPage.realNow(); });
EM_JS(void, korvex_web_present, (const void* rgba, int width, int height), {
  Module.korvexPage.present(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});
EM_JS(int, korvex_web_take_key, (), { return Module.korvexPage.takeKey(); });
EM_JS(int, korvex_web_paused, (), { return Module.korvexPage.paused() ? 1 : 0; });
EM_ASYNC_JS(double, korvex_web_sleep, (double seconds), { return await Module.korvexPage.sleep(seconds); });
EM_ASYNC_JS(double, korvex_web_wait_for_input, (double seconds), {
  return await Module.korvexPage.waitForInput(seconds);
});
EM_JS(void, korvex_web_queue_note, (double frequency, double realStart, double length), {
  Module.korvexPage.queueNote(frequency, realStart, length);
});
EM_JS(void, korvex_web_cut_sound, (double realCut), {
  Module.korvexPage.cutSound(realCut);
});
EM_JS(int, korvex_web_seconds_of_day, (), {
  const now = new Date();
  return now.getHours() * 3600 + now.getMinutes() * 60 + now.getSeconds();
});
EM_JS(int, korvex_web_param_length, (const char* name), {
  const value = Module.korvexPage.param(UTF8ToString(name));
  return value === null ? -1 : lengthBytesUTF8(value);
});
EM_JS(void, korvex_web_param_copy, (const char* name, char* out, int size), {
  stringToUTF8(Module.korvexPage.param(UTF8ToString(name)), out, size);
});
EM_JS(void, korvex_web_at_key_wait, (int index, double machineSeconds), {
  Module.korvexPage.atKeyWait(index, machineSeconds);
});
EM_JS(void, korvex_web_key_taken, (double machineSeconds), {
  Module.korvexPage.keyTaken(machineSeconds);
});
EM_JS(void, korvex_web_set_scripted, (), { Module.korvexPage.setScripted(); });
EM_JS(void, korvex_web_error, (const char* line), { Module.korvexPage.error(UTF8ToString(line)); });
EM_JS(void, korvex_web_ended, (), { Module.korvexPage.ended(); });
EM_ASYNC_JS(void, korvex_web_halt, (), { await Module.korvexPage.halt(); });

namespace korvex {

namespace {

constexpr double kMaxLag = 0.25;            // behind by more: take up the clock from now
constexpr double kShortestSleep = 0.004;    // the page's timers are no finer than this
constexpr double kLongestWithoutYield = 0.05;  // the page must draw and take keys meanwhile
constexpr double kIdleWake = 0.5;           // at a key wait with nothing coming
constexpr double kPollGrain = 0.001;        // polling points closer than this are served as one

// The PC's colours as canvas pixels: bytes R, G, B, A in memory.
constexpr std::array<std::uint32_t, 16> CanvasColours() {
  std::array<std::uint32_t, 16> colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) {
    const std::uint32_t rgb = kPcPalette[i];
    colours[i] = 0xFF000000u | (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
  }
  return colours;
}
constexpr std::array<std::uint32_t, 16> kCanvasColours = CanvasColours();

std::optional<std::string> Param(const char* name) {
  const int length = korvex_web_param_length(name);
  if (length < 0) return std::nullopt;
  std::string value(static_cast<std::size_t>(length) + 1, '\0');
  korvex_web_param_copy(name, value.data(), length + 1);
  value.resize(static_cast<std::size_t>(length));
  return value;
}

}  // namespace

WebHost::WebHost() {
  if (const auto clock = Param("clock")) {
    clockStart_ = SecondsOfDay(*clock);
    if (!clockStart_) korvex_web_error("clock= wants a time as hh:mm:ss; the browser's clock is used");
  }
  if (const auto keys = Param("keys")) {
    KeyScript script;
    std::string error;
    if (script.Read(*keys, error)) {
      script_ = std::move(script);
      korvex_web_set_scripted();
    } else {
      korvex_web_error(("keys=: " + error + "; the keyboard is used").c_str());
    }
  }
  told_ = !script_ && Param("test").has_value();
  lastYield_ = RealNow();
}

double WebHost::RealNow() const { return korvex_web_real_now(); }

// --- presentation

void WebHost::Present(const Screen& screen) {
  const int width = screen.width(), height = screen.height();
  const std::vector<std::uint8_t>& pixels = screen.pixels();
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (width <= 0 || height <= 0 || pixels.size() < count) return;
  // Only a changed page goes to the canvas. A white dot drawn and put back
  // since the last frame still glows in this one, as on the desktop.
  bool glowing = false;
  for (const auto& [x, y] : screen.glowing()) {
    if (x < width && y < height && pixels[static_cast<std::size_t>(y) * width + x] != 15) glowing = true;
  }
  const bool changed = glowing || glowShown_ || shownIndices_.size() != count ||
                       std::memcmp(shownIndices_.data(), pixels.data(), count) != 0;
  glowShown_ = glowing;
  if (!changed) return;
  shownIndices_.assign(pixels.begin(), pixels.begin() + static_cast<std::ptrdiff_t>(count));
  frame_.resize(count);
  for (std::size_t i = 0; i < count; ++i) frame_[i] = kCanvasColours[pixels[i] & 15];
  for (const auto& [x, y] : screen.glowing()) {
    if (x < width && y < height) frame_[static_cast<std::size_t>(y) * width + x] = kCanvasColours[15];
  }
  korvex_web_present(frame_.data(), width, height);
}

// --- keys

void WebHost::PumpEvents(Keyboard& keyboard) {
  if (script_) {
    script_->Deliver(lastSync_, keyboard);
    return;
  }
  WaitOutPause();
  for (int packed = korvex_web_take_key(); packed >= 0; packed = korvex_web_take_key()) {
    if (told_) {
      korvex_web_key_taken(machineNow_);
      keyTaken_ = true;
    }
    keyboard.Press(Key{static_cast<char>(packed & 0xFF), packed >> 8 & 0xFF, packed >> 16 & 0xFF});
  }
}

void WebHost::ServePollPoint(double machineSeconds, Keyboard& keyboard) {
  if (script_) script_->Deliver(machineSeconds, keyboard);
  if (std::abs(machineSeconds - lastPollServed_) < kPollGrain) return;
  lastPollServed_ = machineSeconds;
  SyncTo(machineSeconds);
  PumpEvents(keyboard);
}

// --- time

void WebHost::Sleep(double seconds) {
  const double paused = korvex_web_sleep(seconds);
  offset_ += paused;
  lastYield_ = RealNow();
}

void WebHost::WaitOutPause() {
  if (korvex_web_paused()) Sleep(0);
}

void WebHost::SyncTo(double machineSeconds) {
  lastSync_ = machineSeconds;
  machineNow_ = machineSeconds;
  WaitOutPause();
  double now = RealNow();
  if (now - (machineSeconds + offset_) > kMaxLag) {
    offset_ = now - machineSeconds;  // a stalled page: no racing to catch up
  }
  while (machineSeconds + offset_ - now >= kShortestSleep) {
    Sleep(machineSeconds + offset_ - now);
    now = RealNow();
  }
  // A machine that is late never sleeps above; the page still gets its turn.
  if (now - lastYield_ > kLongestWithoutYield) Sleep(0);
}

double WebHost::WaitForInput(double seconds) { return WaitForKey(seconds, std::max(seconds, kIdleWake)); }

double WebHost::WaitForInputUpTo(double seconds, double calm) {
  // Nothing due on the page either (calm is infinite): the page sleeps with
  // no timer until a key or a pause comes.
  return WaitForKey(seconds, std::max(seconds, calm));
}

double WebHost::WaitForKey(double seconds, double longest) {
  if (script_) {
    korvex_web_at_key_wait(static_cast<int>(script_->keyWaits()), lastSync_);
    if (!script_->TypeAtKeyWait(lastSync_)) korvex_web_halt();
    return seconds;
  }
  if (told_ && keyTaken_) {
    korvex_web_at_key_wait(static_cast<int>(keyWaits_++), lastSync_);
    keyTaken_ = false;
  }
  const double start = RealNow();
  // A clock that is late has nothing to catch up on at a key wait.
  if (start > lastSync_ + offset_) offset_ = start - lastSync_;
  // Nothing on the page changes until a key comes (background tunes play
  // from the page's own schedule): the page sleeps until then.
  const double paused = korvex_web_wait_for_input(longest);
  offset_ += paused;
  lastYield_ = RealNow();
  const double waited = lastYield_ - start - paused;
  // The machine clock advances by the time waited.
  if (waited > 0) machineNow_ = lastSync_ + waited;
  return waited;
}

void WebHost::Ended() { korvex_web_ended(); }

// --- sound and clock

void WebHost::QueueNote(const Note& note) {
  if (script_) return;  // a test's run is silent
  korvex_web_queue_note(note.frequency, std::max(note.start + offset_, RealNow()), note.length);
}

void WebHost::CutSound(double machineSeconds) {
  if (script_) return;
  korvex_web_cut_sound(std::max(machineSeconds + offset_, RealNow()));
}

std::string WebHost::WallClock(double machineSeconds) {
  if (clockStart_) return ClockTextAfter(*clockStart_, machineSeconds);
  return ClockTextAfter(korvex_web_seconds_of_day(), 0);
}

}  // namespace korvex
