// The virtual host: a machine with no window and no devices, for the tests
// and the simulator. Its clock is the machine clock, so time passes at once;
// keys come from a script; every note is recorded.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"

namespace korvex {

class VirtualHost : public Host {
 public:
  VirtualHost() = default;

  // --- Host
  void Present(const Screen& screen) override;
  void PumpEvents(Keyboard& keyboard) override;
  void SyncTo(double machineSeconds) override { now_ = machineSeconds; }
  // The next scripted key's moment (keys come only from the script).
  double NoKeyBefore() const override;
  // The game is waiting for a key: time passes at once while a scripted key
  // is still to come; with none left, onWaitForKey may supply one; failing
  // that the host closes (throws HostClosed), so a test never hangs.
  double WaitForInput(double seconds) override;
  void QueueNote(const Note& note) override { notes_.push_back(note); }
  // The note log keeps what is heard: a note cut short ends at the cut, notes
  // due after it are dropped.
  void CutSound(double machineSeconds) override;
  // The start time plus the whole seconds of the machine clock, wrapping at midnight.
  std::string WallClock(double machineSeconds) override;

  // --- scripted keys, delivered at the next PumpEvents (as many as the
  // keyboard has room for; the rest at the pumps after)
  void TypeText(std::string_view text);  // '\r' (or '\n') is Enter, '\b' Backspace, 27 Escape
  void PressKey(const Key& key);
  // Keys pressed at a moment of the machine clock: delivered at the first
  // PumpEvents once the clock has reached it, after the keys scripted before.
  void TypeTextAt(double machineSeconds, std::string_view text);
  void PressKeyAt(double machineSeconds, const Key& key);
  // The player thinks for `seconds` before typing `text`: the wait for a
  // key lasts that long with nothing pressed.
  void TypeTextAfter(double seconds, std::string_view text);
  bool HasScriptedKeys() const { return !script_.empty(); }
  // Called when the game waits for a key and the script is empty.
  std::function<void(VirtualHost&, double machineSeconds)> onWaitForKey;

  // --- the wall clock: "hh:mm:ss"; false (and no change) for any other text
  bool SetStartTime(std::string_view hhmmss);

  // --- what a test reads
  const std::vector<Note>& notes() const { return notes_; }  // the notes as heard
  void ClearNotes() { notes_.clear(); }
  std::uint64_t presentations() const { return presentations_; }
  double now() const { return now_; }  // the machine clock at the last sync

 private:
  struct ScriptedKey {
    Key key;
    double at = 0;  // machine seconds; 0: at the next pump
  };
  std::deque<ScriptedKey> script_;
  double thinking_ = 0;         // seconds before the keys of `afterThinking_` come
  std::deque<Key> afterThinking_;
  std::vector<Note> notes_;
  std::uint64_t presentations_ = 0;
  double now_ = 0;
  int startSeconds_ = 12 * 3600;  // "12:00:00"
};

// The key a character is typed with on the PC keyboard (its scan code).
Key KeyForChar(char ch);

}  // namespace korvex
