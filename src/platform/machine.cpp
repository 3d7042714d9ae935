#include "platform/machine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/text_number.h"

namespace korvex {

namespace {
// No pacing loop of the game comes anywhere near this; it keeps an absurd
// count from turning into an endless wait.
constexpr double kMostIterations = 1e9;
constexpr double kLongestSleep = 3600;
}  // namespace

Machine::Machine(Host& host) : host_(host) {}

// --- time

void Machine::Wait(double n, LoopClass loop) {
  Charge();
  if (!(n >= 1)) return;  // also NaN
  // A counted loop from 1 to n runs INT(n) times.
  const double iterations = std::floor(std::min(n, kMostIterations));
  Advance(iterations * SecondsPerIteration(loop));
}

void Machine::Charge() {
  const DrawWork work = screen.TakeWork();
  if (work.primitives == 0 && work.fillPixels == 0) return;
  Advance(static_cast<double>(work.primitives) * kSecondsPerPrimitive +
          static_cast<double>(work.fillPixels) * kSecondsPerFillPixel);
}

void Machine::Advance(double seconds) {
  if (!(seconds > 0)) return;
  clock_ += seconds;
  if (clock_ >= nextFrame_) Frame();
}

void Machine::AdvanceTo(double t) {
  if (t > clock_) clock_ = t;
  if (clock_ >= nextFrame_) Frame();
}

void Machine::Frame() {
  // One frame however many boundaries a long wait crossed: show the page as
  // it stands, let real time catch up, then take the keys pressed meanwhile.
  Show();
  host_.SyncTo(clock_);
  host_.PumpEvents(keyboard);
  nextFrame_ = FrameAfter(clock_);
}

void Machine::Show() {
  host_.Present(screen);
  shownChanges_ = screen.changes();
  screen.ClearGlowing();
}

std::uint64_t Machine::PassFramesBefore(double quiet) {
  std::uint64_t passed = 0;
  double clock = clock_, next = nextFrame_;
  while (next < quiet) {
    // A boundary is nearly always k frames, k whole, and FrameAfter of it is
    // k + 1 frames whenever it divides back to k. Those steps need not wait
    // for each other's division, so a long pause passes quickly; any other
    // step is taken just as FrameAfter takes it.
    double k = std::nearbyint(next / kFrameSeconds);
    if (k * kFrameSeconds == next) {
      while (next < quiet && std::floor(next / kFrameSeconds) == k) {
        clock = next;
        k += 1;
        next = k * kFrameSeconds;
        ++passed;
      }
      if (!(next < quiet)) break;
    }
    clock = next;
    next = FrameAfter(clock);
    ++passed;
  }
  clock_ = clock;
  nextFrame_ = next;
  return passed;
}

double Machine::FrameAfter(double t) {
  const double next = (std::floor(t / kFrameSeconds) + 1) * kFrameSeconds;
  return next <= t ? t + kFrameSeconds : next;
}

// --- keys

Key Machine::ReadKey(WaitKind kind) {
  TellWait(kind);
  const Key key = AwaitKey(nullptr);
  TellWait(WaitKind::Running);
  return key;
}

void Machine::TellWait(WaitKind kind, const LineQuestion& question, std::string_view typed) {
  const bool running = kind == WaitKind::Running || kind == WaitKind::Catching;
  if (running && kind == toldWait_) return;
  toldWait_ = kind;
  host_.WaitBegins(KeyWait{kind, question, typed});
}

Key Machine::AwaitKey(const std::function<double()>& whileWaiting) {
  constexpr double kNothingDue = std::numeric_limits<double>::infinity();
  Charge();
  double due = whileWaiting ? whileWaiting() : kNothingDue;
  Show();
  for (;;) {
    host_.PumpEvents(keyboard);
    if (keyboard.HasKey()) return keyboard.TakeKey();
    // The clock runs on while the game waits, so background music stays in step.
    host_.SyncTo(clock_);
    Advance(host_.WaitForInputUpTo(kFrameSeconds, std::max(0.0, due - clock_)));
    if (whileWaiting) due = whileWaiting();
  }
}

Key Machine::ReadKeyAtCursor(int colour, int row, int col) {
  // Hidden however the wait ends, also when the window closes meanwhile.
  struct HideAtEnd {
    Screen& screen;
    ~HideAtEnd() { screen.HideTextCursor(); }
  } hide{screen};
  Charge();
  const double since = clock_;
  return AwaitKey([&] {
    const bool on = std::fmod(clock_ - since, 2 * kCursorBlinkSeconds) < kCursorBlinkSeconds;
    if (on != screen.textCursorShown()) {
      if (on) {
        screen.ShowTextCursorAt(row, col, colour);
      } else {
        screen.HideTextCursor();
      }
    }
    // The next turn of the blink.
    return since + (std::floor((clock_ - since) / kCursorBlinkSeconds) + 1) * kCursorBlinkSeconds;
  });
}

std::string Machine::InputLine(std::string_view prompt, std::size_t longest, const LineQuestion& question) {
  Charge();
  screen.PrintText(prompt);
  // Mend: line input stays on its row (docs/fidelity.md)
  // What is typed stops at the end of the prompt's row: it never runs on
  // over whatever the next row shows.
  const int room = std::max(0, screen.textColumns() - screen.cursorColumn() + 1);
  const std::size_t fits = std::min(longest, static_cast<std::size_t>(room));
  // A blinking underline in the prompt's colour shows where typing goes.
  const int cursorColour = screen.foreground();
  std::string line;
  // Where each typed character landed, so Backspace blanks that very cell.
  std::vector<std::pair<int, int>> typedAt;
  for (;;) {
    // A full line shows the cursor on its last character, where Backspace
    // would take one away, not past the end of the row.
    const bool full = line.size() >= fits && !typedAt.empty();
    const auto [cursorRow, cursorCol] = full ? typedAt.back() : std::pair{screen.cursorRow(), screen.cursorColumn()};
    TellWait(WaitKind::Line, question, line);
    const Key key = ReadKeyAtCursor(cursorColour, cursorRow, cursorCol);
    if (key.ch == '\r') {
      TellWait(WaitKind::Running);
      const double value = ValueOfText(line);
      const bool answers = question.number() ? value >= question.lowest && value <= question.highest : !line.empty();
      if (answers && !question.tag.empty()) host_.LineAnswered(question.tag, line);
      return line;
    }
    if (key.ch == '\b') {
      if (line.empty()) continue;
      line.pop_back();
      const auto [row, col] = typedAt.back();
      typedAt.pop_back();
      screen.Locate(row, col);
      screen.PrintText(" ");
      screen.Locate(row, col);
      continue;
    }
    const bool printable = key.ch >= 32 && key.ch <= 126;
    if (!printable || line.size() >= fits) continue;
    line.push_back(key.ch);
    screen.PrintText(std::string_view(&key.ch, 1));
    typedAt.emplace_back(screen.cursorRow(), screen.cursorColumn() - 1);
  }
}

void Machine::Sleep(double seconds) {
  Charge();
  if (!(seconds > 0)) return;
  const double end = clock_ + std::min(seconds, kLongestSleep);
  // Mend: a pause ends only on a key pressed during it (docs/fidelity.md)
  // A key typed before the pause, still waiting in the queue, does not.
  host_.PumpEvents(keyboard);
  const std::uint64_t arrivedBefore = keyboard.keysArrived();
  // Frame by frame, so a key ends the wait at the frame it arrives in; the
  // key stays queued for whoever reads it next.
  while (keyboard.keysArrived() == arrivedBefore && clock_ < end) {
    // Frames before the first moment a key can come show the same page and
    // bring no key: a host that knows that moment lets them pass unseen,
    // the clock stepping over their boundaries just as it would have.
    // Only once the page as it stands has been shown.
    const bool shown = shownChanges_ == screen.changes() && screen.glowing().empty();
    const double quiet = shown ? std::min(host_.NoKeyBefore(), end) : clock_;
    const std::uint64_t skipped = PassFramesBefore(quiet);
    if (skipped > 0) host_.FramesSkipped(skipped);
    AdvanceTo(std::min(nextFrame_, end));
  }
}

void Machine::FlushKeys() {
  host_.PumpEvents(keyboard);
  keyboard.ClearQueue();
}

void Machine::PollTraps() {
  Charge();
  TellWait(keyboard.anyTrapOn() ? WaitKind::Catching : WaitKind::Running);
  host_.ServePollPoint(clock_, keyboard);
  if (beforePoll) beforePoll();
  keyboard.PollTraps();
}

// --- sound

void Machine::Play(const SoundRequest& request) {
  if (request.cutsQueued) host_.CutSound(request.notes.front().start);
  for (const Note& note : request.notes) host_.QueueNote(note);
  // A foreground sound is waited for; a background string only while it
  // does not fit the speaker's buffer.
  if (request.goOnAt > clock_) AdvanceTo(request.goOnAt);
}

void Machine::PlayMusic(std::string_view s) {
  Charge();
  Play(speaker.PlayMusic(s, clock_));
}

void Machine::Tone(double frequencyHz, double ticks) {
  Charge();
  Play(speaker.Tone(frequencyHz, ticks, clock_));
}

void Machine::Beep() {
  Charge();
  Play(speaker.Beep(clock_));
}

// --- clock text and chance

std::string Machine::ClockText() {
  lastClockText_ = host_.WallClock(clock_);
  return lastClockText_;
}

float Machine::Random() {
  const float r = chance.Random();
  if (onRawDraw) onRawDraw(r, chance.seed());
  return r;
}

int Machine::Decide(int n) {
  const float r = chance.Random();
  const int v = DecisionFromRaw(r, n);
  if (onDecide) onDecide(n, v, r, chance.seed());
  return v;
}

void Machine::Reseed(double v) {
  chance.Reseed(v);
  if (onReseed) onReseed(v);
}

}  // namespace korvex
