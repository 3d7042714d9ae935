// The SDL host: the window, the speaker, the keyboard and real time.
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

namespace korvex {

namespace {

constexpr const char* kTitle = "Korvex Baseball";
constexpr int kDefaultWidth = 1280, kDefaultHeight = 960;
constexpr int kMinimumWidth = 320, kMinimumHeight = 240;
constexpr int kTitleBarAllowance = 48;  // pixels of frame above the picture
constexpr double kMaxLag = 0.25;        // behind by more: take up the clock from now
constexpr double kServiceInterval = 0.01;
constexpr double kFreshLook = 0.002;
constexpr double kLongestSleep = 0.02;  // so a closed window is noticed at once
// The longest a wait for a key blocks at rest; closing the window or any key
// ends it at once anyway.
constexpr double kLongestRest = 1.0;
constexpr double kFrameSeconds = 1.0 / 60.0;
// Polling points closer together than this on the machine clock are served
// as one: no key could tell them apart.
constexpr double kPollGrain = 0.001;
constexpr double kNoticeSeconds = 2;  // how long the title and the picture tell of a key
// A fullscreen change may take the keyboard from the window for a moment:
// that is no reason to pause.
constexpr double kFocusSettling = 1.0;
constexpr double kFastPlayback = 8;  // how much faster F and Tab run a replay

// The smallest whole factor that blows `page` up to at least `picture`,
// within what the renderer can hold.
int PreScale(int page, int picture, int maxTexture) {
  int factor = std::max(1, (picture + page - 1) / page);
  while (factor > 1 && maxTexture > 0 && page * factor > maxTexture) --factor;
  return factor;
}

SDL_Point DefaultWindowSize() {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return {kDefaultWidth, kDefaultHeight};
  const int width = std::max(kMinimumWidth, std::min({kDefaultWidth, usable.w,
                                                      (usable.h - kTitleBarAllowance) * 4 / 3}));
  return {width, width * 3 / 4};
}

// The size the player chose, as much of it as the screen holds; the default
// when none was chosen.
SDL_Point WindowSizeFor(const WindowSettings& settings) {
  if (settings.width <= 0 || settings.height <= 0) return DefaultWindowSize();
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return {settings.width, settings.height};
  return {std::clamp(settings.width, kMinimumWidth, std::max(kMinimumWidth, usable.w)),
          std::clamp(settings.height, kMinimumHeight, std::max(kMinimumHeight, usable.h - kTitleBarAllowance))};
}

// The volume in percent as the sound card's factor: the square, so that each
// step sounds about as much softer as the one before.
double GainOf(int volume) {
  const double share = std::clamp(volume, 0, kFullVolume) / static_cast<double>(kFullVolume);
  return share * share;
}

// The next volume step down (-1) or up (+1) from `volume`.
int SteppedVolume(int volume, int direction) {
  const int stepped = direction < 0 ? (volume - 1) / kVolumeStep * kVolumeStep : (volume / kVolumeStep + 1) * kVolumeStep;
  return std::clamp(stepped, 0, kFullVolume);
}

// Wayland's library complains on stderr when there is no runtime folder to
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

// SDL's software renderer, drawing straight into shared memory with the X
// server: a fifth of what OpenGL costs when it rasterizes in software.
SDL_Renderer* OpenSoftwareRenderer(SDL_Window* window) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

SDL_Renderer* OpenRenderer(SDL_Window* window) {
  // No graphics chip (a virtual X server, a virtual machine, CI): no probe of
  // OpenGL at all, whose software rasterizer would leave its libraries,
  // threads and memory behind even after the renderer is destroyed. A
  // renderer the player asks for by name is always tried.
  if (!HasRenderNode() && !SDL_GetHint(SDL_HINT_RENDER_DRIVER)) return OpenSoftwareRenderer(window);
  // With a graphics chip: vsync where the driver offers it, against tearing
  // (a frame that would make the clock late is skipped, see WorthShowingNow).
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (renderer && !DrawsWithTheProcessor(renderer)) return renderer;
  if (renderer) SDL_DestroyRenderer(renderer);
  // A chip whose OpenGL still draws with the processor.
  return OpenSoftwareRenderer(window);
}

}  // namespace

SdlHost::SdlHost(const WindowSettings& settings, SdlHostHooks hooks)
    : muted_(settings.muted), settings_(settings), hooks_(std::move(hooks)) {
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
  if (window_) renderer_ = OpenRenderer(window_);
  if (!renderer_) {
    const std::string why = SDL_GetError();
    Close();
    throw std::runtime_error("cannot open the window (" + why + ")");
  }
  SDL_SetWindowMinimumSize(window_, kMinimumWidth, kMinimumHeight);
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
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
}

SdlHost::~SdlHost() { Close(); }

void SdlHost::Close() {
  for (SDL_GameController* controller : controllers_) SDL_GameControllerClose(controller);
  controllers_.clear();
  if (audioDevice_ != 0) SDL_CloseAudioDevice(audioDevice_);
  audioDevice_ = 0;
  sound_.reset();
  DropTextures();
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
    return;
  }
  sound_->Configure(have.freq, have.samples);
  sound_->SetMuted(muted_);
  sound_->SetGain(GainOf(settings_.volume));
  SDL_PauseAudioDevice(audioDevice_, 0);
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

void SdlHost::Notify(std::string title, std::string overPicture) {
  noticeTitle_ = std::move(title);
  noticeOverPicture_ = std::move(overPicture);
  noticeUntil_ = RealNow() + kNoticeSeconds;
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
  hooks_.settingsChanged(settings());
  // Keeping them is no time of the game's either.
  offset_ += RealNow() - start;
}

// --- presentation

void SdlHost::Present(const Screen& screen) {
  const int width = screen.width(), height = screen.height();
  const std::vector<std::uint8_t>& pixels = screen.pixels();
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (width <= 0 || height <= 0 || pixels.size() < count) return;
  if (width != pageWidth_ || height != pageHeight_) {
    DropTextures();
    pageWidth_ = width;
    pageHeight_ = height;
  }
  // The machine presents sixty times a second even while nothing moves; only
  // a changed page is drawn again (the window redraws itself when exposed).
  // The screen's count of changes tells without looking at the pixels.
  // A white dot drawn and put back since the last frame still glows in this
  // one, as on the old monitor's phosphor (the ground ball's flashes).
  bool glowing = false;
  for (const auto& [x, y] : screen.glowing()) {
    if (x < width && y < height && pixels[static_cast<std::size_t>(y) * width + x] != 15) glowing = true;
  }
  const bool changed = glowing || glowShown_ || shownIndices_.size() != count || &screen != shownScreen_ ||
                       screen.changes() != shownChanges_;
  shownScreen_ = &screen;
  shownChanges_ = screen.changes();
  if (changed) {
    shownIndices_.assign(pixels.begin(), pixels.begin() + static_cast<std::ptrdiff_t>(count));
    frame_.resize(count);
    for (std::size_t i = 0; i < count; ++i) frame_[i] = 0xFF000000u | kPcPalette[pixels[i] & 15];
    for (const auto& [x, y] : screen.glowing()) {
      if (x < width && y < height) frame_[static_cast<std::size_t>(y) * width + x] = 0xFF000000u | kPcPalette[15];
    }
    frameStale_ = true;
  }
  glowShown_ = glowing;
  if (frameStale_ && WorthShowingNow()) Render();
}

bool SdlHost::WorthShowingNow() const {
  if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) return false;
  // This frame belongs to about one frame after the last sync; when real time
  // is past that already, waiting for the screen would only make it later.
  return RealNow() - RealFor(lastSync_) <= 2 * kFrameSeconds;
}

void SdlHost::DropTextures() {
  if (page_) SDL_DestroyTexture(page_);
  if (scaled_) SDL_DestroyTexture(scaled_);
  page_ = scaled_ = nullptr;
  scaledWidth_ = scaledHeight_ = 0;
}

void SdlHost::Render() {
  int outWidth = 0, outHeight = 0;
  SDL_GetRendererOutputSize(renderer_, &outWidth, &outHeight);
  const bool havePage = !frame_.empty() && outWidth > 0 && outHeight > 0;
  const SDL_Rect picture = PictureArea(settings_.scale, outWidth, outHeight);
  SDL_Texture* source = nullptr;
  if (havePage) {
    if (!page_) {
      page_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                pageWidth_, pageHeight_);
      if (page_) SDL_SetTextureScaleMode(page_, SDL_ScaleModeNearest);
    }
    if (page_) {
      SDL_UpdateTexture(page_, nullptr, frame_.data(), pageWidth_ * static_cast<int>(sizeof(std::uint32_t)));
      source = page_;
    }
  }
  if (source && targetsSupported_) {
    const int w = pageWidth_ * PreScale(pageWidth_, picture.w, maxTextureWidth_);
    const int h = pageHeight_ * PreScale(pageHeight_, picture.h, maxTextureHeight_);
    if (!scaled_ || w != scaledWidth_ || h != scaledHeight_) {
      if (scaled_) SDL_DestroyTexture(scaled_);
      scaled_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
      scaledWidth_ = w;
      scaledHeight_ = h;
      if (scaled_) SDL_SetTextureScaleMode(scaled_, SDL_ScaleModeLinear);
    }
    if (scaled_ && SDL_SetRenderTarget(renderer_, scaled_) == 0) {
      SDL_RenderCopy(renderer_, page_, nullptr, nullptr);
      source = scaled_;
    }
    SDL_SetRenderTarget(renderer_, nullptr);
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (source) SDL_RenderCopy(renderer_, source, nullptr, &picture);
  if (source && settings_.scale == ScaleMode::Crt) DrawScanlines(renderer_, picture, pageHeight_);
  DrawOverlay(picture);
  SDL_RenderPresent(renderer_);
  frameStale_ = false;
}

void SdlHost::DrawOverlay(const SDL_Rect& picture) {
  std::vector<std::string> lines;
  if (paused_) lines.emplace_back("PAUSED");
  if (!noticeOverPicture_.empty()) lines.push_back(noticeOverPicture_);
  DrawWords(renderer_, picture, lines);
}

void SdlHost::ToggleFullscreen() {
  SetFullscreen(!settings_.fullscreen);
  SettingsChanged();
}

void SdlHost::SetFullscreen(bool full) {
  ignoreFocusUntil_ = RealNow() + kFocusSettling;
  if (full && !settings_.fullscreen) windowManager_ = HasWindowManager(window_);
  if (windowManager_) {
    SDL_SetWindowFullscreen(window_, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  } else if (full && !fullByHand_) {
    // No window manager to ask: the window itself is made the size of its
    // screen, and given back its place and size afterwards.
    SDL_GetWindowPosition(window_, &windowX_, &windowY_);
    SDL_Rect screen;
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &screen) == 0) {
      SDL_SetWindowPosition(window_, screen.x, screen.y);
      SDL_SetWindowSize(window_, screen.w, screen.h);
      SDL_RaiseWindow(window_);
      fullByHand_ = true;
    }
  } else if (!full && fullByHand_) {
    const SDL_Point size = WindowSizeFor(settings_);
    SDL_SetWindowSize(window_, size.x, size.y);
    SDL_SetWindowPosition(window_, windowX_, windowY_);
    fullByHand_ = false;
  }
  settings_.fullscreen = full;
  SDL_ShowCursor(full ? SDL_DISABLE : SDL_ENABLE);
  Render();
}

void SdlHost::NextPicture() {
  const auto at = std::find_if(std::begin(kScaleModeNames), std::end(kScaleModeNames),
                               [&](const ScaleModeName& row) { return row.mode == settings_.scale; });
  const ScaleModeName& next = at + 1 < std::end(kScaleModeNames) ? *(at + 1) : kScaleModeNames[0];
  settings_.scale = next.mode;
  std::string shown(next.name);
  for (char& c : shown) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  Notify("picture " + std::string(next.name), "PICTURE " + shown);
  SettingsChanged();
}

void SdlHost::SaveScreenshot() {
  if (!hooks_.screenshot || shownIndices_.empty()) return;
  const double start = RealNow();
  const std::string said = hooks_.screenshot(IndexedPicture{pageWidth_, pageHeight_, shownIndices_});
  // Writing the files is no time of the game's: the machine clock waits.
  offset_ += RealNow() - start;
  Notify(said, "");
}

// --- events

void SdlHost::HandleWindowEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      throw HostClosed();
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          throw HostClosed();
        case SDL_WINDOWEVENT_RESIZED:
          // The player's own size for the window, not the screen's.
          if (!settings_.fullscreen) {
            settings_.width = e.window.data1;
            settings_.height = e.window.data2;
          }
          Render();
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
          Render();
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          if (settings_.pauseOnFocusLoss && !paused_ && RealNow() >= ignoreFocusUntil_) pauseWanted_ = true;
          break;
        default:
          break;
      }
      break;
    case SDL_RENDER_DEVICE_RESET:
      DropTextures();
      Render();
      break;
    case SDL_RENDER_TARGETS_RESET:
      Render();
      break;
    default:
      break;
  }
}

void SdlHost::ServiceWindow(bool look) {
  lastService_ = RealNow();
  ExpireNotice();
  if (look) SDL_PumpEvents();
  SDL_Event e;
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_QUIT, SDL_QUIT) > 0 ||
         SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT) > 0 ||
         SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET) > 0) {
    HandleWindowEvent(e);
  }
  if (pauseWanted_) PauseUntilResumed();
}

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
  // Real time goes on from where it stands at the last sync.
  offset_ += lastSync_ / rate_ - lastSync_ / rate;
  rate_ = rate;
  ShowStateInTitle();
}

void SdlHost::ToggleSound() {
  muted_ = !muted_;
  ApplyVolume();
  Notify("", muted_ ? "SOUND OFF" : "VOLUME " + std::to_string(settings_.volume) + "%");
  SettingsChanged();
}

void SdlHost::ChangeVolume(int direction) {
  settings_.volume = SteppedVolume(settings_.volume, direction);
  muted_ = false;  // a volume key is a wish to hear
  ApplyVolume();
  const std::string level = std::to_string(settings_.volume) + "%";
  Notify("volume " + level, "VOLUME " + level);
  SettingsChanged();
}

void SdlHost::ApplyVolume() {
  if (!sound_) return;
  SDL_LockAudioDevice(audioDevice_);
  sound_->SetMuted(muted_);
  sound_->SetGain(GainOf(settings_.volume));
  SDL_UnlockAudioDevice(audioDevice_);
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
  const double target = RealFor(machineSeconds);
  if (now - target > kMaxLag) {
    offset_ = now - machineSeconds / rate_;  // a stalled window: no racing to catch up
    return;
  }
  while (target > now) {
    const double slice = std::min(target - now, kLongestSleep);
    SDL_Delay(static_cast<Uint32>(std::ceil(slice * 1000)));
    ServiceWindow();
    now = RealNow();
  }
}

double SdlHost::WaitForInputUpTo(double seconds, double calm) {
  // At rest: no glowing dot to take away, no frame still to draw, no sound
  // still to be heard. Then only an event, a notice running out or what the
  // machine has due ends the wait before its time.
  bool quiet = !glowShown_ && !frameStale_;
  if (quiet && sound_) {
    SDL_LockAudioDevice(audioDevice_);
    quiet = sound_->Silent();
    SDL_UnlockAudioDevice(audioDevice_);
  }
  if (!quiet || !(calm > seconds)) return WaitForInput(seconds);
  // Silence with nothing to come: the sound card is spared the callback
  // until the next note is queued.
  RestSound();
  double longest = std::min(calm, kLongestRest);
  if (noticeUntil_ >= 0) longest = std::min(longest, std::max(0.0, noticeUntil_ - RealNow()));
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
    ServiceWindow(false);  // the wait has looked at the display's events
  }
  return RealNow() - start;
}

// --- sound and clock

void SdlHost::RestSound() {
  if (!sound_ || soundResting_) return;
  soundResting_ = true;
  SDL_PauseAudioDevice(audioDevice_, 1);
}

void SdlHost::WakeSound() {
  if (!soundResting_) return;
  soundResting_ = false;
  if (!paused_) SDL_PauseAudioDevice(audioDevice_, 0);
}

void SdlHost::QueueNote(const Note& note) {
  if (!sound_) return;
  WakeSound();
  const double realStart = std::max(RealFor(note.start), RealNow());
  SDL_LockAudioDevice(audioDevice_);
  sound_->Add(note.frequency, realStart, note.length / rate_);
  SDL_UnlockAudioDevice(audioDevice_);
}

void SdlHost::CutSound(double machineSeconds) {
  if (!sound_) return;
  WakeSound();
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
