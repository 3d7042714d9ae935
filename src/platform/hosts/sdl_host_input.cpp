// The SDL host: keys, game controllers, pause, replay speed and volume.
#include "platform/hosts/sdl_host.h"

#include <SDL.h>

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

void SdlHost::PumpEvents(Keyboard& keyboard) {
  const double now = RealNow();
  // One look at the display's events, then what it brought (each poll would
  // look again); a second look right after the last one would find nothing.
  if (now - lastService_ >= kFreshLook) SDL_PumpEvents();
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
  const std::optional<HostAction> action = HostActionOf(e.keysym);
  return action && *action == HostAction::Pause;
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
  // Mend: a held space bar or P acts once (docs/fidelity.md)
  // The keyboard's repeat would swing again at the next pitch or pitch
  // twice; the text a repeated P types goes with it. Other keys repeat.
  if (e.repeat && ActsOnce(k.sym)) {
    dropText_ = true;
    pendingScanCode_ = 0;
    return;
  }
  const int lockFlags = LockFlags(k.mod);
  for (const KeyRow& row : kKeyPresses) {
    if (row.key == k.sym) {
      keyboard.Press(Key{row.ch, row.scanCode, lockFlags});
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
    keyboard.Press(Key{static_cast<char>(c), pendingScanCode_, lockFlags});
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

void SdlHost::OnControllerButton(const SDL_ControllerButtonEvent& e, Keyboard& keyboard) {
  if (e.button == kControllerPause) {
    PauseUntilResumed();
    return;
  }
  if (playback_) return;
  const int lockFlags = LockFlags(SDL_GetModState());
  const bool caps = (lockFlags & kCapsLockFlag) != 0;
  for (const ButtonRow& row : kControllerKeys) {
    if (row.button != e.button) continue;
    const char ch = caps ? static_cast<char>(std::toupper(static_cast<unsigned char>(row.ch))) : row.ch;
    keyboard.Press(Key{ch, row.scanCode, lockFlags});
  }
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
        resumed = e.cbutton.button == kControllerPause;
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
