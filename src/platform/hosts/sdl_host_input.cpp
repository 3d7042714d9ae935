// The SDL host: keys, game controllers, pause, replay speed and volume.
#include "platform/hosts/sdl_host.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <numbers>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "platform/baseball_icon.h"
#include "platform/hosts/sdl_keys.h"
#include "platform/hosts/sdl_picture.h"
#include "platform/hosts/sdl_speaker_sound.h"
#include "platform/hosts/sdl_window_manager.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/hosts/sdl_host_parts.h"

namespace korvex {

using namespace sdl_host_parts;

namespace {

// Ctrl or Alt held with a key (a chosen key that is Ctrl itself comes with
// its own modifier set).
bool CtrlOrAltBesides(const SDL_Keysym& k) {
  Uint16 own = 0;
  if (k.sym == SDLK_LCTRL) own = KMOD_LCTRL;
  if (k.sym == SDLK_RCTRL) own = KMOD_RCTRL;
  if (k.sym == SDLK_LALT) own = KMOD_LALT;
  if (k.sym == SDLK_RALT) own = KMOD_RALT;
  return (k.mod & (KMOD_CTRL | KMOD_ALT) & ~own) != 0;
}

}  // namespace

void SdlHost::PumpEvents(Keyboard& keyboard) {
  const double now = RealNow();
  if (testPad_) FeedTestPad();
  // One look at the display's events, then what it brought (each poll would
  // look again); a second look right after the last one would find nothing.
  if (now - lastService_ >= kFreshLook) {
    SDL_PumpEvents();
    testPadPumped_ = true;
  }
  lastService_ = now;
  SDL_Event e;
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    switch (e.type) {
      case SDL_KEYDOWN:
        ReadySound();
        OnKeyDown(e.key, keyboard);
        break;
      case SDL_TEXTINPUT:
        OnText(e.text, keyboard);
        break;
      case SDL_CONTROLLERDEVICEADDED:
      case SDL_CONTROLLERDEVICEREMOVED:
        OnControllerDevice(e.cdevice);
        break;
      case SDL_CONTROLLERBUTTONDOWN:
        ReadySound();
        OnControllerButton(e.cbutton, keyboard);
        break;
      case SDL_CONTROLLERAXISMOTION:
        OnControllerAxis(e.caxis, keyboard);
        break;
      default:
        HandleWindowEvent(e);
        break;
    }
  }
  if (pauseWanted_) PauseUntilResumed();
}

bool SdlHost::TakeHostKey(const SDL_KeyboardEvent& e) {
  const std::optional<HostAction> action = HostActionOf(e.keysym);
  if (!action || *action == HostAction::Pause) return false;
  // A held volume key goes on stepping; the others act once a press.
  const bool repeats = *action == HostAction::Softer || *action == HostAction::Louder;
  if (e.repeat && !repeats) return true;
  switch (*action) {
    case HostAction::Fullscreen:
      ToggleFullscreen();
      break;
    case HostAction::NextPicture:
      NextPicture();
      break;
    case HostAction::Sound:
      ToggleSound();
      break;
    case HostAction::Softer:
      ChangeVolume(-1);
      break;
    case HostAction::Louder:
      ChangeVolume(+1);
      break;
    case HostAction::Screenshot:
      SaveScreenshot();
      break;
    case HostAction::Pause:
      break;
  }
  return true;
}

bool SdlHost::IsPauseKey(const SDL_KeyboardEvent& e) const {
  const SDL_Keycode key = e.keysym.sym;
  const bool ctrl = (e.keysym.mod & KMOD_CTRL) != 0;
  if (const std::optional<std::size_t> bound = BoundAction(key); bound && !ctrl) return kKeyActions[*bound].ch == 0;
  const std::optional<HostAction> action = HostActionOf(e.keysym);
  if (!action || *action != HostAction::Pause) return false;
  // Ctrl+P always; the Pause key while it was not moved to another.
  return ctrl || !bindings_.MovedAway(key);
}

void SdlHost::OnKeyDown(const SDL_KeyboardEvent& e, Keyboard& keyboard) {
  const SDL_Keysym& k = e.keysym;
  // A host key held with Ctrl, or a dropped repeat of P, may still type a
  // character after it.
  dropText_ = false;
  if (TakeHostKey(e)) {
    dropText_ = true;
    return;
  }
  if (playback_) {
    OnPlaybackKey(e);
    return;
  }
  if (IsPauseKey(e)) {
    if (!e.repeat) PauseUntilResumed();
    return;
  }
  const int lockFlags = LockFlags(k.mod);
  const bool atLine = waitKeys_.kind() == WaitKind::Line;
  if (atLine && k.sym == SDLK_TAB) {
    // The answer given last time, typed into the line; Enter confirms it.
    for (Key key : waitKeys_.Recall()) {
      key.lockFlags = lockFlags;
      Give(keyboard, key);
    }
    dropText_ = true;
    pendingScanCode_ = 0;
    return;
  }
  const std::optional<std::size_t> bound = BoundAction(k.sym);
  const bool chosen = bound && kKeyActions[*bound].key != k.sym;
  if ((chosen || (!atLine && bindings_.MovedAway(k.sym))) && !CtrlOrAltBesides(k)) {
    // A key of the player's choosing types its action's key; the key it
    // replaced does nothing (outside a line).
    dropText_ = true;
    pendingScanCode_ = 0;
    if (!chosen) return;
    const KeyActionRow& row = kKeyActions[*bound];
    if (e.repeat && ActsOnce(row.key)) return;
    const bool caps = (lockFlags & kCapsLockFlag) != 0;
    const char ch = caps ? static_cast<char>(std::toupper(static_cast<unsigned char>(row.ch))) : row.ch;
    Give(keyboard, Key{ch, PcScanCodeOf(row.ch), lockFlags});
    return;
  }
  // Mend: a held space bar or P acts once (docs/fidelity.md)
  // The keyboard's repeat would swing again at the next pitch or pitch
  // twice; the text a repeated P types goes with it. Other keys repeat.
  if (e.repeat && ActsOnce(k.sym)) {
    dropText_ = true;
    pendingScanCode_ = 0;
    return;
  }
  for (const KeyRow& row : kKeyPresses) {
    if (row.key == k.sym) {
      Give(keyboard, Key{row.ch, row.scanCode, lockFlags});
      pendingScanCode_ = 0;
      return;
    }
  }
  // Any other key may type a character; its text event follows.
  pendingScanCode_ = PcScanCode(k.scancode);
  pendingLockFlags_ = lockFlags;
}

void SdlHost::OnText(const SDL_TextInputEvent& e, Keyboard& keyboard) {
  if (std::exchange(dropText_, false)) return;
  if (playback_) return;  // the viewer's typing is not the game's
  for (const char* p = e.text; *p != '\0'; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    // The space bar came with its key press; the old keyboard typed no
    // characters beyond plain ASCII.
    if (c == ' ' || c >= 128) continue;
    const int lockFlags = pendingScanCode_ != 0 ? pendingLockFlags_ : LockFlags(SDL_GetModState());
    Give(keyboard, Key{static_cast<char>(c), pendingScanCode_, lockFlags});
    pendingScanCode_ = 0;
  }
}

void SdlHost::OnControllerDevice(const SDL_ControllerDeviceEvent& e) {
  if (e.type == SDL_CONTROLLERDEVICEADDED) {
    if (SDL_GameController* controller = SDL_GameControllerOpen(e.which)) controllers_.push_back(controller);
  } else if (SDL_GameController* gone = SDL_GameControllerFromInstanceID(e.which)) {
    std::erase(controllers_, gone);
    SDL_GameControllerClose(gone);
  }
}

void SdlHost::Give(Keyboard& keyboard, const Key& key) {
  waitKeys_.Typed(key);
  keyboard.Press(key);
}

void SdlHost::PressRole(PadRole role, Keyboard& keyboard) {
  const int lockFlags = LockFlags(SDL_GetModState());
  // A letter key types a capital with Caps Lock on; an answer given before
  // is typed again as it was given.
  const bool caps = (lockFlags & kCapsLockFlag) != 0 && waitKeys_.kind() != WaitKind::Line;
  for (Key key : waitKeys_.Press(role)) {
    if (caps) key.ch = static_cast<char>(std::toupper(static_cast<unsigned char>(key.ch)));
    key.lockFlags = lockFlags;
    Give(keyboard, key);
  }
}

bool SdlHost::IsPauseButton(Uint8 button) const {
  const std::optional<std::size_t> action = bindings_.ButtonAction(static_cast<SDL_GameControllerButton>(button));
  return action && !kButtonActions[*action].role;
}

void SdlHost::OnControllerButton(const SDL_ControllerButtonEvent& e, Keyboard& keyboard) {
  if (IsPauseButton(e.button)) {
    PauseUntilResumed();
    return;
  }
  if (playback_) return;
  const auto button = static_cast<SDL_GameControllerButton>(e.button);
  std::optional<PadRole> role;
  if (button == SDL_CONTROLLER_BUTTON_DPAD_UP) {
    role = PadRole::Up;
  } else if (button == SDL_CONTROLLER_BUTTON_DPAD_DOWN) {
    role = PadRole::Down;
  } else if (const std::optional<std::size_t> action = bindings_.ButtonAction(button)) {
    role = kButtonActions[*action].role;
  } else if (waitKeys_.kind() == WaitKind::AnyKey) {
    role = PadRole::A;  // any button goes on from a page
  }
  if (role) PressRole(*role, keyboard);
}

void SdlHost::OnControllerAxis(const SDL_ControllerAxisEvent& e, Keyboard& keyboard) {
  if (playback_ || e.axis != SDL_CONTROLLER_AXIS_LEFTY) return;
  // Pushed well up or down steps once; it steps again only after coming
  // back near the middle.
  int direction = 0;
  if (e.value <= -kStickPushed) direction = -1;
  if (e.value >= kStickPushed) direction = +1;
  if (direction == 0) {
    if (std::abs(static_cast<int>(e.value)) < kStickReleased) stickDirection_ = 0;
    return;
  }
  if (direction == stickDirection_) return;
  stickDirection_ = direction;
  PressRole(direction < 0 ? PadRole::Up : PadRole::Down, keyboard);
}

// The window tests' controller: SDL's virtual joystick lives inside the
// process, so a test cannot attach one from outside. With KORVEX_TEST_PAD
// naming a FIFO, the host attaches one as a game controller and presses the
// buttons named there (SDL's names, one a line) on it, each let go once SDL
// has looked at it; SDL makes of them the controller events a real pad
// brings, and those reach the game by the same path as a real pad's.
void SdlHost::OpenTestPad() {
  const char* path = std::getenv("KORVEX_TEST_PAD");
  if (!path || *path == '\0') return;
  testPadFd_ = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
  if (testPadFd_ < 0 || index < 0 || !(testPad_ = SDL_JoystickOpen(index))) {
    std::cerr << "korvex: no test controller at " << path << '\n';
  }
}

void SdlHost::FeedTestPad() {
  if (!testPadPumped_) return;  // SDL has not seen the last change yet
  if (testPadHeld_ >= 0) {
    SDL_JoystickSetVirtualButton(testPad_, testPadHeld_, SDL_RELEASED);
    testPadHeld_ = -1;
    testPadPumped_ = false;
    return;
  }
  char buffer[256];
  for (ssize_t n; (n = read(testPadFd_, buffer, sizeof buffer)) > 0;) testPadLines_.append(buffer, static_cast<std::size_t>(n));
  const std::size_t end = testPadLines_.find('\n');
  if (end == std::string::npos) return;
  const std::string name = testPadLines_.substr(0, end);
  testPadLines_.erase(0, end + 1);
  const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
  if (button == SDL_CONTROLLER_BUTTON_INVALID) return;
  SDL_JoystickSetVirtualButton(testPad_, button, SDL_PRESSED);
  testPadHeld_ = button;
  testPadPumped_ = false;
}

void SdlHost::WaitBegins(const KeyWait& wait) { waitKeys_.Begins(wait); }

void SdlHost::LineAnswered(std::string_view tag, std::string_view line) {
  if (playback_) return;  // a recording's answers are not the viewer's
  waitKeys_.Answered(tag, line);
  if (settings_.answers == waitKeys_.answers) return;
  settings_.answers = waitKeys_.answers;
  SettingsChanged();
}

// Bindings apply outside a line; at a line only a chosen pause key that
// types no character pauses: digits and letters type themselves there.
std::optional<std::size_t> SdlHost::BoundAction(SDL_Keycode key) const {
  const std::optional<std::size_t> action = bindings_.KeyAction(key);
  if (!action || waitKeys_.kind() != WaitKind::Line) return action;
  const bool types = key >= 32 && key < 127;
  if (kKeyActions[*action].ch == 0 && !types) return action;
  return std::nullopt;
}

void SdlHost::PauseUntilResumed() {
  const double start = RealNow();
  paused_ = true;
  pauseWanted_ = false;
  if (onPause) onPause(true);
  ShowStateInTitle();
  Render();
  if (audioDevice_ != 0) SDL_PauseAudioDevice(audioDevice_, 1);
  // Everything stands still; keys other than the host's are dropped, so a
  // space bar pressed meanwhile swings at nothing.
  constexpr int kNoticeLookMs = 100;  // a notice over the picture still goes after its two seconds
  for (bool resumed = false; !resumed;) {
    SDL_Event e;
    if (!SDL_WaitEventTimeout(&e, kNoticeLookMs)) {
      ExpireNotice();
      continue;
    }
    switch (e.type) {
      case SDL_KEYDOWN:
        if (!TakeHostKey(e.key) && !e.key.repeat &&
            (IsPauseKey(e.key) || (playback_ && e.key.keysym.sym == SDLK_SPACE))) {
          resumed = true;
        }
        if (playback_ && e.key.keysym.sym == SDLK_ESCAPE) throw HostClosed();
        break;
      case SDL_TEXTINPUT:
        break;
      case SDL_CONTROLLERBUTTONDOWN:
        resumed = IsPauseButton(e.cbutton.button);
        break;
      case SDL_CONTROLLERDEVICEADDED:
      case SDL_CONTROLLERDEVICEREMOVED:
        OnControllerDevice(e.cdevice);
        break;
      default:
        HandleWindowEvent(e);
        break;
    }
  }
  pendingScanCode_ = 0;
  dropText_ = false;
  pauseWanted_ = false;
  // The machine clock stood still: real time takes it up from here.
  offset_ += RealNow() - start;
  lastService_ = RealNow();
  paused_ = false;
  ShowStateInTitle();
  Render();
  if (audioDevice_ != 0 && !soundResting_) SDL_PauseAudioDevice(audioDevice_, 0);
  if (onPause) onPause(false);
}

void SdlHost::SetPlayback(bool on) {
  playback_ = on;
  ShowStateInTitle();
}

void SdlHost::OnPlaybackKey(const SDL_KeyboardEvent& e) {
  if (e.repeat) return;
  switch (e.keysym.sym) {
    case SDLK_ESCAPE:
      throw HostClosed();
    case SDLK_SPACE:
      PauseUntilResumed();
      break;
    case SDLK_f:
      fastToggled_ = !fastToggled_;
      FollowPlaybackRate();
      break;
    default:
      break;  // the game's keys belong to the recording
  }
}

void SdlHost::FollowPlaybackRate() {
  if (!playback_) return;
  const Uint8* keys = SDL_GetKeyboardState(nullptr);
  const bool tabHeld = keys && keys[SDL_SCANCODE_TAB];
  const double rate = (fastToggled_ || tabHeld) ? kFastPlayback : 1;
  if (rate == rate_) return;
  // Real time goes on from the machine time it stands at: the last sync, or
  // where a sleep towards it has come to.
  const double at = std::min(lastSync_, (RealNow() - offset_) * rate_);
  offset_ += at / rate_ - at / rate;
  rate_ = rate;
  ShowStateInTitle();
}

void SdlHost::ToggleSound() {
  muted_ = !muted_;
  ApplyVolume();
  Notify("", muted_ ? "SOUND OFF" : "VOLUME " + std::to_string(settings_.volume) + "%", kNoticeSeconds);
  SettingsChanged();
}

void SdlHost::ChangeVolume(int direction) {
  settings_.volume = SteppedVolume(settings_.volume, direction);
  muted_ = false;  // a volume key is a wish to hear
  ApplyVolume();
  const std::string level = std::to_string(settings_.volume) + "%";
  Notify("volume " + level, "VOLUME " + level, kNoticeSeconds);
  SettingsChanged();
}

void SdlHost::ApplyVolume() {
  if (!sound_) return;
  SDL_LockAudioDevice(audioDevice_);
  sound_->SetMuted(muted_);
  sound_->SetGain(GainOf(settings_.volume));
  SDL_UnlockAudioDevice(audioDevice_);
}


}  // namespace korvex
