// The SDL host: the window, the speaker, the keyboard and real time.
#include "platform/hosts/sdl_host.h"

#include <SDL.h>
#include <dlfcn.h>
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
#include "platform/hosts/sdl_scaled_picture.h"
#include "platform/hosts/sdl_speaker_sound.h"
#include "platform/hosts/sdl_window_manager.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/hosts/sdl_host_parts.h"

namespace korvex {

using namespace sdl_host_parts;

namespace {

// find a compositor in, and without one there is none to be had: the other
// drivers are tried, in SDL's order, so that "no display" stays one line.
void PassOverUnreachableWayland() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const char* display = std::getenv("WAYLAND_DISPLAY");
  if ((runtime && *runtime) || (display && display[0] == '/')) return;
  std::string drivers;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string_view name = SDL_GetVideoDriver(i);
    if (name == "wayland" || name == "offscreen" || name == "dummy") continue;
    if (!drivers.empty()) drivers += ',';
    drivers += name;
  }
  if (!drivers.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

// Video drivers that draw into memory and show nothing.
bool ShowsNothing(const char* driver) {
  const std::string_view name = driver ? driver : "";
  return name == "offscreen" || name == "dummy";
}

// True for a renderer that draws with the processor: SDL's own, or OpenGL
// without a graphics chip (Mesa's rasterizers, as on a virtual X server).
bool DrawsWithTheProcessor(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
  if ((info.flags & SDL_RENDERER_SOFTWARE) != 0) return true;
  const std::string_view name = info.name ? info.name : "";
  if (name != "opengl" && name != "opengles2") return false;
  // The renderer's context is current once it is created.
  using GetString = const unsigned char* (*)(unsigned);
  const auto glGetString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned kGlRenderer = 0x1F01;
  const unsigned char* chip = glGetString ? glGetString(kGlRenderer) : nullptr;
  if (!chip) return false;
  const std::string_view text(reinterpret_cast<const char*>(chip));
  for (std::string_view rasterizer : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"}) {
    if (text.find(rasterizer) != std::string_view::npos) return true;
  }
  return false;
}

// True when the computer has a graphics chip that programs may draw with
// (a render node of the kernel's direct rendering manager). Without one,
// OpenGL can only rasterize with the processor.
bool HasRenderNode() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
    if (entry.path().filename().string().starts_with("renderD")) return true;
  }
  return false;
}

// The window's own surface, in shared memory with the X server, for the
// processor to draw into: what SDL's software renderer would draw into, less
// its scaling of the whole page every frame.
bool OpenWindowSurface(SDL_Window* window) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_GetWindowSurface(window) != nullptr;
}

// A renderer that draws with a graphics chip, or null when the processor
// would do the drawing anyway (then it draws into the window's surface).
SDL_Renderer* OpenAcceleratedRenderer(SDL_Window* window) {
  // No graphics chip (a virtual X server, a virtual machine, CI): no probe of
  // OpenGL at all, whose software rasterizer would leave its libraries,
  // threads and memory behind even after the renderer is destroyed. A
  // renderer the player asks for by name is always tried.
  if (!HasRenderNode() && !SDL_GetHint(SDL_HINT_RENDER_DRIVER)) return nullptr;
  // With a graphics chip: vsync where the driver offers it, against tearing
  // (a frame that would make the clock late is skipped, see WorthShowingNow).
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (renderer && !DrawsWithTheProcessor(renderer)) return renderer;
  // A chip whose OpenGL still draws with the processor, or SDL's software
  // renderer asked for by name.
  if (renderer) SDL_DestroyRenderer(renderer);
  return nullptr;
}

// The sound library's own lines (ALSA's complaints of a missing card, SDL's
// log) would come before the program's one line that it plays silently.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
void IgnoreSdlLog(void*, int, SDL_LogPriority, const char*) {}

void QuietenSoundLibraries() {
  SDL_LogSetOutputFunction(IgnoreSdlLog, nullptr);
  // SDL opens ALSA when it looks for a sound card; opened here first, it is
  // the same library, with its error handler set. It stays open.
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(IgnoreAlsaError);
}

}  // namespace

SdlHost::SdlHost(const WindowSettings& settings, SdlHostHooks hooks)
    : muted_(settings.muted), settings_(settings), hooks_(std::move(hooks)) {
  ChosenBindings chosen = ChooseBindings(settings.keys, settings.buttons);
  bindings_ = std::move(chosen.bindings);
  bindingProblems_ = std::move(chosen.problems);
  waitKeys_.answers = settings.answers;
  QuietenSoundLibraries();
  const bool driverChosen = SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr;
  if (!driverChosen) PassOverUnreachableWayland();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    const std::string why = SDL_GetError();
    SDL_Quit();
    throw std::runtime_error("no display to open the window on (" + why + ")");
  }
  if (ShowsNothing(SDL_GetCurrentVideoDriver()) && !driverChosen) {
    // With no display SDL falls back to a driver that draws into memory only:
    // the game would run unseen.
    SDL_Quit();
    throw std::runtime_error("no display to open the window on");
  }
  counterStart_ = SDL_GetPerformanceCounter();
  counterFrequency_ = static_cast<double>(SDL_GetPerformanceFrequency());

  const SDL_Point size = WindowSizeFor(settings_);
  window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_) renderer_ = OpenAcceleratedRenderer(window_);
  if (!window_ || (!renderer_ && !OpenWindowSurface(window_))) {
    const std::string why = SDL_GetError();
    Close();
    throw std::runtime_error("cannot open the window (" + why + ")");
  }
  SDL_SetWindowMinimumSize(window_, kMinimumWidth, kMinimumHeight);
  SDL_RendererInfo info;
  if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) {
    targetsSupported_ = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    maxTextureWidth_ = info.max_texture_width;
    maxTextureHeight_ = info.max_texture_height;
  }
  SetIcon();
  SDL_StartTextInput();
  ignoreFocusUntil_ = RealNow() + kFocusSettling;
  if (settings_.fullscreen) SetFullscreen(true);
  ShowStateInTitle();
  Render();
  OpenSound();
  // Controllers plugged in now or later announce themselves as events.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  OpenTestPad();
}

SdlHost::~SdlHost() { Close(); }

void SdlHost::Close() {
  if (testPad_) SDL_JoystickClose(testPad_);
  testPad_ = nullptr;
  if (testPadFd_ >= 0) close(testPadFd_);
  testPadFd_ = -1;
  for (SDL_GameController* controller : controllers_) SDL_GameControllerClose(controller);
  controllers_.clear();
  if (audioDevice_ != 0) SDL_CloseAudioDevice(audioDevice_);
  audioDevice_ = 0;
  sound_.reset();
  DropTextures();
  scaledPicture_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  renderer_ = nullptr;
  window_ = nullptr;
  SDL_Quit();
}

void SdlHost::OpenSound() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::cerr << "korvex: no sound (" << SDL_GetError() << "), playing silently\n";
    return;
  }
  sound_ = std::make_unique<SpeakerSound>(counterStart_, counterFrequency_);
  if (OpenSoundDevice()) SDL_PauseAudioDevice(audioDevice_, 0);
}

bool SdlHost::OpenSoundDevice() {
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 512;  // about 12 ms a buffer
  want.callback = FeedSpeaker;
  want.userdata = sound_.get();
  SDL_AudioSpec have{};
  audioDevice_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                     SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (audioDevice_ == 0) {
    std::cerr << "korvex: no sound (" << SDL_GetError() << "), playing silently\n";
    sound_.reset();
    return false;
  }
  // The device opens paused; the lock all the same, as for every change.
  SDL_LockAudioDevice(audioDevice_);
  sound_->Configure(have.freq, have.samples);
  sound_->SetMuted(muted_);
  sound_->SetGain(GainOf(settings_.volume));
  SDL_UnlockAudioDevice(audioDevice_);
  return true;
}

double SdlHost::RealNow() const {
  return static_cast<double>(SDL_GetPerformanceCounter() - counterStart_) / counterFrequency_;
}

void SdlHost::SetIcon() {
  Screen canvas;
  const std::vector<std::uint8_t> square = DrawBaseballIcon(canvas);
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, kIconSize, kIconSize, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!icon) return;
  SDL_LockSurface(icon);
  for (int y = 0; y < kIconSize; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(icon->pixels) + y * icon->pitch);
    for (int x = 0; x < kIconSize; ++x) {
      const int colour = square[static_cast<std::size_t>(y * kIconSize + x)] & 15;
      row[x] = colour == kIconClearColour ? 0u : 0xFF000000u | kPcPalette[static_cast<std::size_t>(colour)];
    }
  }
  SDL_UnlockSurface(icon);
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
}

void SdlHost::ShowStateInTitle() {
  std::string title = kTitle;
  if (playback_) title += rate_ > 1 ? " - replay, 8x" : " - replay";
  if (paused_ && muted_) {
    title += " - paused, sound off";
  } else if (paused_) {
    title += " - paused";
  } else if (muted_) {
    title += " - sound off";
  }
  if (!noticeTitle_.empty()) title += " - " + noticeTitle_;
  SDL_SetWindowTitle(window_, title.c_str());
}

void SdlHost::ShowNotice(std::string text) {
  std::string title = text;
  Notify(std::move(title), std::move(text), kProgramNoticeSeconds);
}

void SdlHost::Notify(std::string title, std::string overPicture, double seconds) {
  noticeTitle_ = std::move(title);
  noticeOverPicture_ = std::move(overPicture);
  noticeUntil_ = RealNow() + seconds;
  ShowStateInTitle();
  Render();
}

void SdlHost::ExpireNotice() {
  if (noticeUntil_ < 0 || RealNow() < noticeUntil_) return;
  noticeUntil_ = -1;
  noticeTitle_.clear();
  noticeOverPicture_.clear();
  ShowStateInTitle();
  Render();
}

WindowSettings SdlHost::settings() const {
  WindowSettings now = settings_;
  now.muted = muted_;
  return now;
}

void SdlHost::SettingsChanged() {
  if (!hooks_.settingsChanged) return;
  const double start = RealNow();
  hooks_.settingsChanged(*this, settings());
  // Keeping them is no time of the game's either.
  offset_ += RealNow() - start;
}

// --- time

void SdlHost::ServePollPoint(double machineSeconds, Keyboard& keyboard) {
  if (std::abs(machineSeconds - lastPollServed_) < kPollGrain) return;
  lastPollServed_ = machineSeconds;
  SyncTo(machineSeconds);
  PumpEvents(keyboard);
}

void SdlHost::SyncTo(double machineSeconds) {
  lastSync_ = machineSeconds;
  FollowPlaybackRate();
  double now = RealNow();
  if (now - lastService_ >= kServiceInterval) ServiceWindow();
  double target = RealFor(machineSeconds);
  if (now - target > kMaxLag) {
    offset_ = now - machineSeconds / rate_;  // a stalled window: no racing to catch up
    return;
  }
  while (target > now) {
    const double slice = std::min(target - now, kLongestSleep);
    SDL_Delay(static_cast<Uint32>(std::ceil(slice * 1000)));
    ServiceWindow();
    // A replay's pause may be seconds long in one sync: F or Tab pressed
    // meanwhile speeds up the rest of it.
    FollowPlaybackRate();
    now = RealNow();
    target = RealFor(machineSeconds);
  }
}

double SdlHost::WaitForInputUpTo(double seconds, double calm) {
  // At rest: no glowing dot to take away, no frame still to draw, no sound
  // still to be heard. Then only an event, a notice running out or what the
  // machine has due ends the wait before its time.
  bool quiet = !glowShown_ && !frameStale_;
  if (quiet && sound_ && audioDevice_ != 0) {
    SDL_LockAudioDevice(audioDevice_);
    quiet = sound_->Silent();
    SDL_UnlockAudioDevice(audioDevice_);
  }
  if (!quiet || !(calm > seconds)) return WaitForInput(seconds);
  // Silence with nothing to come: the sound card is paused until the next
  // note or key, and let go after a while of it.
  RestSound();
  double longest = std::min(calm, kLongestRest);
  if (noticeUntil_ >= 0) longest = std::min(longest, std::max(0.0, noticeUntil_ - RealNow()));
  // The test controller's FIFO wakes no wait: it is looked at every frame.
  if (testPad_) longest = seconds;
  return WaitForInput(std::max(seconds, longest));
}

double SdlHost::WaitForInput(double seconds) {
  const double start = RealNow();
  // The game waits for a key (the machine synced just before): a clock that
  // is late has nothing to catch up on, so real time takes it up from here.
  if (start > RealFor(lastSync_)) offset_ = start - lastSync_ / rate_;
  // Events already queued end the wait at once and are serviced below.
  if (seconds > 0) {
    const double ms = std::ceil(seconds * 1000);
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min(ms, 1e9)));
    testPadPumped_ = true;  // the wait has looked at the joysticks too
    ServiceWindow(false);   // the wait has looked at the display's events
  }
  return RealNow() - start;
}

// --- sound and clock

void SdlHost::RestSound() {
  if (!sound_) return;
  if (!soundResting_) {
    soundResting_ = true;
    soundRestingSince_ = RealNow();
    SDL_PauseAudioDevice(audioDevice_, 1);
  } else if (audioDevice_ != 0 && RealNow() - soundRestingSince_ >= kSoundLetGoAfter) {
    SDL_CloseAudioDevice(audioDevice_);
    audioDevice_ = 0;
  }
}

void SdlHost::ReadySound() {
  if (!sound_ || !soundResting_ || audioDevice_ != 0) return;
  // Let go again only after as long a rest from here: typing at a prompt
  // does not open and close the sound card at every key.
  soundRestingSince_ = RealNow();
  OpenSoundDevice();
}

void SdlHost::WakeSound() {
  if (!soundResting_) return;
  ReadySound();
  soundResting_ = false;
  if (audioDevice_ != 0 && !paused_) SDL_PauseAudioDevice(audioDevice_, 0);
}

void SdlHost::QueueNote(const Note& note) {
  WakeSound();
  if (!sound_) return;
  const double realStart = std::max(RealFor(note.start), RealNow());
  SDL_LockAudioDevice(audioDevice_);
  sound_->Add(note.frequency, realStart, note.length / rate_);
  SDL_UnlockAudioDevice(audioDevice_);
}

void SdlHost::CutSound(double machineSeconds) {
  WakeSound();
  if (!sound_) return;
  const double realTime = std::max(machineSeconds + offset_, RealNow());
  SDL_LockAudioDevice(audioDevice_);
  sound_->Cut(realTime);
  SDL_UnlockAudioDevice(audioDevice_);
}

std::string SdlHost::WallClock(double) {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  char text[16];
  std::strftime(text, sizeof text, "%H:%M:%S", &local);
  return text;
}


}  // namespace korvex
