// korvex-web-reference: the pages the browser must show. Runs the whole
// program on the virtual host with a key script, as the browser test gives
// it to the page, and prints one line per key wait:
//
//   <wait> <digest> <width> <height> <machine seconds> <key typed at it> <used>
//
// The key is its character code, -1 when the script has run out there;
// <used> counts the keys and swings of the script used before the wait.
// The digest is FNV-1a over the page as canvas pixels (bytes R, G, B, A),
// with the glow of a white dot put back since the last frame, as the page
// shows it. --png N FILE also writes the page of wait N. --at T,T,... types
// each key of the script at that machine time rather than at once (as a
// player's keys come, late by however long they took). --notes then prints
// the notes heard, one line each: note <frequency> <start> <length>.
//
//   korvex-web-reference --clock 12:00:00 --keys $'\r\r10\r10\rV\rH\rP~400' [--png 7 wait7.png]
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/hosts/virtual_host.h"
#include "platform/hosts/virtual_key_script.h"
#include "platform/png.h"
#include "platform/screen.h"
#include "shell/cycle.h"
#include "shell/game.h"

namespace {

using korvex::Keyboard;
using korvex::KeyScript;
using korvex::Screen;

// The virtual host, its keys from the script at the key waits.
class ScriptedHost : public korvex::VirtualHost {
 public:
  explicit ScriptedHost(KeyScript script) : script_(std::move(script)) {}

  void Present(const Screen& screen) override {
    VirtualHost::Present(screen);
    shown_ = &screen;
    indices_ = screen.pixels();
    indices_.resize(static_cast<std::size_t>(screen.width()) * static_cast<std::size_t>(screen.height()));
    width_ = screen.width();
    height_ = screen.height();
    glowing_.clear();
    for (const auto& [x, y] : screen.glowing()) {
      if (x < width_ && y < height_) glowing_.push_back(static_cast<std::size_t>(y) * width_ + x);
    }
  }
  void PumpEvents(Keyboard& keyboard) override { script_.Deliver(now(), keyboard); }
  double WaitForInput(double seconds) override {
    if (!keyTimes_.empty()) return WaitForTimedKey(seconds);
    const std::size_t wait = script_.keyWaits();
    WritePngAtWait(wait);
    const std::size_t used = script_.used();
    const bool typed = script_.TypeAtKeyWait(now());
    std::printf("%zu %08x %d %d %.6f %d %zu\n", wait, Digest(), width_, height_, now(),
                typed ? script_.typedAtWaits().back() : -1, used);
    if (!typed) throw korvex::HostClosed();
    return seconds;
  }
  void ServePollPoint(double machineSeconds, Keyboard& keyboard) override { script_.Deliver(machineSeconds, keyboard); }

  void TypeAt(std::vector<double> times) { keyTimes_ = std::move(times); }
  void PrintNotes() const {
    for (const korvex::Note& note : notes()) {
      std::printf("note %.3f %.6f %.6f\n", note.frequency, note.start, note.length);
    }
  }

  void WritePngAt(std::size_t wait, std::string path) {
    pngWait_ = wait;
    pngPath_ = std::move(path);
  }

 private:
  void WritePngAtWait(std::size_t wait) {
    if (pngWait_ && *pngWait_ == wait && !korvex::WritePng(pngPath_, *shown_)) {
      std::cerr << "korvex-web-reference: cannot write " << pngPath_ << '\n';
    }
  }

  // A key wait whose key comes at its time: the page as it stood at the
  // start of the wait, while the clock runs on until the key.
  double WaitForTimedKey(double seconds) {
    const std::size_t wait = script_.keyWaits();
    if (!waitStart_ || waitStart_->wait != wait) {
      WritePngAtWait(wait);
      waitStart_ = WaitStart{wait, Digest(), width_, height_, now(), script_.used()};
    }
    const WaitStart& w = *waitStart_;
    const bool timed = wait < keyTimes_.size();
    if (timed && now() + seconds < keyTimes_[wait]) return seconds;
    const bool typed = timed && script_.TypeAtKeyWait(keyTimes_[wait]);
    std::printf("%zu %08x %d %d %.6f %d %zu\n", w.wait, w.digest, w.width, w.height, w.machine,
                typed ? script_.typedAtWaits().back() : -1, w.used);
    if (!typed) throw korvex::HostClosed();
    return std::max(0.0, keyTimes_[wait] - now());
  }

  std::uint32_t Digest() const {
    std::uint32_t digest = 0x811c9dc5u;
    auto add = [&](std::uint8_t byte) { digest = (digest ^ byte) * 0x01000193u; };
    std::vector<bool> glow(indices_.size(), false);
    for (std::size_t at : glowing_) glow[at] = indices_[at] != 15;
    for (std::size_t i = 0; i < indices_.size(); ++i) {
      const std::uint32_t rgb = korvex::kPcPalette[glow[i] ? 15 : indices_[i] & 15];
      add(static_cast<std::uint8_t>(rgb >> 16));
      add(static_cast<std::uint8_t>(rgb >> 8));
      add(static_cast<std::uint8_t>(rgb));
      add(0xFF);
    }
    return digest;
  }

  KeyScript script_;
  const Screen* shown_ = nullptr;
  std::vector<std::uint8_t> indices_;
  std::vector<std::size_t> glowing_;
  int width_ = 0, height_ = 0;
  std::optional<std::size_t> pngWait_;
  std::vector<double> keyTimes_;
  struct WaitStart {
    std::size_t wait;
    std::uint32_t digest;
    int width, height;
    double machine;
    std::size_t used;
  };
  std::optional<WaitStart> waitStart_;
  std::string pngPath_;
};

int Usage() {
  std::cerr << "usage: korvex-web-reference --keys SCRIPT [--clock hh:mm:ss] [--at T,T,...] [--notes]"
               " [--png WAIT FILE]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  std::string keys, clock = "12:00:00", png, at;
  bool notes = false;
  long pngWait = -1;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const bool more = i + 1 < args.size();
    if (args[i] == "--keys" && more) {
      keys = args[++i];
    } else if (args[i] == "--clock" && more) {
      clock = args[++i];
    } else if (args[i] == "--at" && more) {
      at = args[++i];
    } else if (args[i] == "--notes") {
      notes = true;
    } else if (args[i] == "--png" && i + 2 < args.size()) {
      pngWait = std::stol(std::string(args[++i]));
      png = args[++i];
    } else {
      return Usage();
    }
  }
  KeyScript script;
  std::string error;
  if (!script.Read(keys, error)) {
    std::cerr << "korvex-web-reference: " << error << '\n';
    return 2;
  }
  ScriptedHost host(std::move(script));
  if (!host.SetStartTime(clock)) {
    std::cerr << "korvex-web-reference: --clock wants hh:mm:ss, not " << clock << '\n';
    return 2;
  }
  std::vector<double> times;
  for (std::size_t from = 0; from < at.size();) {
    const std::size_t comma = std::min(at.find(',', from), at.size());
    times.push_back(std::stod(at.substr(from, comma - from)));
    from = comma + 1;
  }
  host.TypeAt(std::move(times));
  if (pngWait >= 0) host.WritePngAt(static_cast<std::size_t>(pngWait), png);
  korvex::Game game(host);
  game.m.beforePoll = [&] { host.ServePollPoint(game.m.clock(), game.m.keyboard); };
  try {
    korvex::RunProgram(game);
  } catch (const korvex::HostClosed&) {
    // The script has run out.
  }
  if (notes) host.PrintNotes();
  return 0;
}
