// The SDL host: the real window, the PC speaker through the sound card, the
// real keyboard with its lock keys, a game controller, and real time kept in
// step with the machine clock.
//
// Keys of the host itself, which never reach the game (sdl_keys.h): Alt+Enter
// and F11 (fullscreen), Ctrl+F11 (the next picture: sharp, integer, crt),
// Pause or Ctrl+P (stops the machine clock and the sound until pressed
// again), F12 (sound off and on), Ctrl+minus and Ctrl+plus (volume),
// PrintScreen and Ctrl+S (screenshot). What the host says about them it
// shows in the title and over the picture, never on the game's page.
//
// A game controller types the keys that answer what the game waits for
// (wait_keys.h): in play A is the space bar, X and Start are P, Y is H and
// Back is Pause; at a line up and down step a number and A is Enter, on an
// empty line the answer given last time; A and B answer yes and no; any
// button goes on from a page. Tab at a line types the answer given last
// time. The settings may choose other keys and buttons (sdl_keys.h).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/hosts/window_settings.h"
#include "platform/png.h"
#include "platform/wait_keys.h"
#include "platform/hosts/sdl_keys.h"

struct SDL_Window;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;
struct SDL_KeyboardEvent;
struct SDL_TextInputEvent;
struct SDL_ControllerDeviceEvent;
struct SDL_ControllerButtonEvent;
struct SDL_ControllerAxisEvent;
struct _SDL_GameController;

namespace korvex {

class SpeakerSound;   // the synthesised speaker, fed by the audio thread
class ScaledPicture;  // the page scaled by the processor, row by row

class SdlHost;

// What the program around the host does for it; either may be left empty.
// The host calls them with itself, so that they can tell the player what
// went wrong (SdlHost::ShowNotice).
struct SdlHostHooks {
  // The player changed a setting with a host key.
  std::function<void(SdlHost&, const WindowSettings&)> settingsChanged;
  // The screenshot key, with the page as shown; returns what the title says
  // about it for two seconds (nothing: the hook has told the player itself).
  std::function<std::string(SdlHost&, const IndexedPicture&)> screenshot;
};

class SdlHost : public Host {
 public:
  // Opens the window and the sound; throws std::runtime_error with a line
  // for the player when there is no display to open the window on.
  explicit SdlHost(const WindowSettings& settings = {}, SdlHostHooks hooks = {});
  ~SdlHost() override;
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  void Present(const Screen& screen) override;
  void PumpEvents(Keyboard& keyboard) override;
  void SyncTo(double machineSeconds) override;
  double WaitForInput(double seconds) override;
  // Blocks past the frame when the host has nothing of its own to show soon.
  double WaitForInputUpTo(double seconds, double calm) override;
  void QueueNote(const Note& note) override;
  void CutSound(double machineSeconds) override;
  std::string WallClock(double machineSeconds) override;
  // Lets real time reach the machine clock and takes the keys pressed
  // meanwhile, so that a swing is served at the first polling point after
  // the press rather than at the next frame.
  void ServePollPoint(double machineSeconds, Keyboard& keyboard) override;
  // Follows what the game waits for, to map the controller and offer answers.
  void WaitBegins(const KeyWait& wait) override;
  // Keeps the answer with the settings (not while playing a recording back).
  void LineAnswered(std::string_view tag, std::string_view line) override;

  // A line for each key or button of the settings that could not be taken
  // (its default is used).
  const std::vector<std::string>& bindingProblems() const { return bindingProblems_; }

  // Playing a recording back: the game's keys are not taken; the space bar
  // pauses, F (or Tab held down) runs it 8 times as fast, Esc leaves (throws
  // HostClosed); the title says "replay".
  void SetPlayback(bool on);
  // Told when Pause stops the game and when it goes on (a recording notes it).
  std::function<void(bool paused)> onPause;

  // The settings as they stand (the window's size as a window, also while
  // fullscreen).
  WindowSettings settings() const;

  // A line from the program for the player, in the title and over the
  // picture for a few seconds: what went wrong in writing a file of theirs
  // (a screenshot, the settings, a recording), which stderr alone would
  // never show them. The latest line replaces the one before.
  void ShowNotice(std::string text);

 private:
  double RealNow() const;  // real seconds since the host started
  double RealFor(double machineSeconds) const { return machineSeconds / rate_ + offset_; }
  // Playback: the viewer's keys; 8 times as fast while F is on or Tab is held.
  void OnPlaybackKey(const SDL_KeyboardEvent& e);
  void FollowPlaybackRate();
  // Handles the events that concern the window itself (close, resize, expose)
  // and leaves the game's key events queued for PumpEvents (a replay's viewer
  // keys it takes at once); `look`: first fetch what the display has sent.
  // Throws HostClosed.
  void ServiceWindow(bool look = true);
  void HandleWindowEvent(const SDL_Event& e);
  void OnKeyDown(const SDL_KeyboardEvent& e, Keyboard& keyboard);
  void OnText(const SDL_TextInputEvent& e, Keyboard& keyboard);
  // The host's keys other than Pause; true when the host took the key.
  bool TakeHostKey(const SDL_KeyboardEvent& e);
  bool IsPauseKey(const SDL_KeyboardEvent& e) const;
  void OnControllerDevice(const SDL_ControllerDeviceEvent& e);
  void OnControllerButton(const SDL_ControllerButtonEvent& e, Keyboard& keyboard);
  void OnControllerAxis(const SDL_ControllerAxisEvent& e, Keyboard& keyboard);
  bool IsPauseButton(std::uint8_t button) const;
  // The row of kKeyActions a key does now (a line takes its characters).
  std::optional<std::size_t> BoundAction(int key) const;
  // Every key the host gives the game goes through here.
  void Give(Keyboard& keyboard, const Key& key);
  void PressRole(PadRole role, Keyboard& keyboard);
  // Stops the machine clock and the sound until Pause is pressed again.
  void PauseUntilResumed();
  void ToggleFullscreen();
  void SetFullscreen(bool full);
  void ToggleSound();
  void ChangeVolume(int direction);
  void ApplyVolume();
  void NextPicture();
  void SaveScreenshot();
  void SettingsChanged();
  // A line in the title and over the picture for `seconds`.
  void Notify(std::string title, std::string overPicture, double seconds);
  void ExpireNotice();
  void ShowStateInTitle();
  // "PAUSED" and the notice over the picture, drawn by the host.
  bool HasOverlay() const;
  void DrawOverlay(SDL_Renderer* renderer, const SDL_Rect& picture);
  void SetIcon();
  void DropTextures();
  // Draws the last presented page into the window: integer pre-scale with
  // nearest pixels, then a smooth scale into the letterboxed 4:3 picture.
  // `whole`: the whole window again (it was resized, uncovered, or what the
  // host shows over the picture changed); otherwise only what the page changed.
  void Render(bool whole = true);
  // With a graphics chip: the renderer scales the whole page every frame.
  void RenderWithChip();
  // Without one: the processor scales the page's changed rows into the
  // window's surface, and only those rows go to the display.
  void RenderIntoSurface(bool whole);
  // False while the window cannot be seen or real time has already run past
  // the frame: such a frame is skipped, so showing never holds back the clock.
  bool WorthShowingNow() const;
  void OpenSound();
  void Close();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;  // null: the processor draws into the window's surface
  std::unique_ptr<ScaledPicture> scaledPicture_;  // without a renderer
  int surfaceWidth_ = 0, surfaceHeight_ = 0;     // the window's surface as last drawn whole
  bool overlayShown_ = false;                    // the host's words are over the picture
  bool targetsSupported_ = false;
  int maxTextureWidth_ = 0, maxTextureHeight_ = 0;
  SDL_Texture* page_ = nullptr;    // the page in true colour, one texel per old pixel
  SDL_Texture* scaled_ = nullptr;  // the page blown up by whole factors
  int pageWidth_ = 0, pageHeight_ = 0;
  int scaledWidth_ = 0, scaledHeight_ = 0;
  std::vector<std::uint8_t> shownIndices_;  // the last presented page's colour indices
  const Screen* shownScreen_ = nullptr;     // the screen presented last, and its count of changes then
  std::uint64_t shownChanges_ = 0;
  std::vector<std::uint32_t> frame_;        // the same page, ARGB
  bool frameStale_ = false;                 // presented but not yet drawn into the window
  bool glowShown_ = false;  // the last frame showed a glowing dot that is gone from the page

  std::uint64_t counterStart_ = 0;
  double counterFrequency_ = 1;
  double offset_ = 0;           // real time = machine time / rate + offset
  double rate_ = 1;             // machine seconds a real second (playback: 1 or 8)
  double lastService_ = -1;
  double lastSync_ = 0;         // machine seconds of the last SyncTo
  double lastPollServed_ = -1;  // machine seconds of the last polling point served

  // The physical key of the last key press, for the text it types.
  int pendingScanCode_ = 0;
  int pendingLockFlags_ = 0;

  std::uint32_t audioDevice_ = 0;  // 0: no sound, or the sound card let go at rest
  bool soundResting_ = false;      // paused (or let go) while nothing is to be heard
  double soundRestingSince_ = 0;   // real seconds
  // At a key wait with nothing to be heard: pauses the sound card, and lets
  // it go after kSoundLetGoAfter of that.
  void RestSound();
  // A note or cut is coming: the sound card plays again (taken back first
  // when it was let go).
  void WakeSound();
  // A key came: a sound card let go is taken back (still paused), so that
  // the sound the key may bring is not held up by opening it.
  void ReadySound();
  // Opens the sound card for the speaker; false (and no more sound) when it
  // cannot be had.
  bool OpenSoundDevice();
  std::unique_ptr<SpeakerSound> sound_;
  bool muted_ = false;
  bool paused_ = false;
  bool pauseWanted_ = false;  // the window lost the keyboard: pause at the next chance
  bool dropText_ = false;     // the key press was the host's or a dropped repeat: its text is not the game's

  WindowSettings settings_;
  SdlHostHooks hooks_;
  bool windowManager_ = true;   // false: fullscreen by hand, a window the size of the screen
  bool fullByHand_ = false;
  int windowX_ = 0, windowY_ = 0;  // where the window was before fullscreen by hand
  double ignoreFocusUntil_ = 0;    // fullscreen changes can take the keyboard away for a moment

  std::string noticeTitle_, noticeOverPicture_;
  double noticeUntil_ = -1;  // real seconds; below 0: no notice
  bool playback_ = false;
  bool fastToggled_ = false;  // playback: F pressed

  std::vector<_SDL_GameController*> controllers_;
  int stickDirection_ = 0;  // the left stick held up (-1) or down (+1), or 0

  // The window tests' virtual controller (KORVEX_TEST_PAD).
  void OpenTestPad();
  void FeedTestPad();
  SDL_Joystick* testPad_ = nullptr;
  int testPadFd_ = -1;
  std::string testPadLines_;
  int testPadHeld_ = -1;        // the button pressed on it, not yet let go
  bool testPadPumped_ = true;   // SDL has looked at the joystick since its last change

  Bindings bindings_;
  std::vector<std::string> bindingProblems_;
  WaitKeys waitKeys_;
};

}  // namespace korvex
