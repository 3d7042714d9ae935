// The SDL host: what the window shows, and its own events.
#include "platform/hosts/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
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
  // The screen's count of changes tells when there is no need to look at the pixels.
  // A white dot drawn and put back since the last frame still glows in this
  // one, as on the PC monitor's phosphor (the ground ball's flashes).
  bool glowing = false;
  for (const auto& [x, y] : screen.glowing()) {
    if (x < width && y < height && pixels[static_cast<std::size_t>(y) * width + x] != 15) glowing = true;
  }
  // A page drawn on and put back as it was (a dot plotted and taken away
  // between two frames) is no change either.
  const bool moved = &screen != shownScreen_ || screen.changes() != shownChanges_;
  const bool changed = glowing || glowShown_ || shownIndices_.size() != count ||
                       (moved && std::memcmp(shownIndices_.data(), pixels.data(), count) != 0);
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
  if (frameStale_ && WorthShowingNow()) Render(false);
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

void SdlHost::Render(bool whole) {
  if (renderer_) {
    RenderWithChip();
  } else {
    RenderIntoSurface(whole);
  }
  frameStale_ = false;
}

void SdlHost::RenderWithChip() {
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
  DrawOverlay(renderer_, picture);
  SDL_RenderPresent(renderer_);
}

void SdlHost::RenderIntoSurface(bool whole) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return;
  const SDL_Rect picture = PictureArea(settings_.scale, surface->w, surface->h);
  const bool overlay = HasOverlay();
  // What the host draws over the picture is drawn over it whole, and its
  // going takes the whole picture again.
  whole = whole || overlay || overlayShown_ || surface->w != surfaceWidth_ || surface->h != surfaceHeight_;
  SDL_Surface* scaled = nullptr;
  const std::vector<SDL_Rect>* bands = nullptr;
  if (!frame_.empty() && picture.w > 0 && picture.h > 0) {
    if (!scaledPicture_) scaledPicture_ = std::make_unique<ScaledPicture>();
    if (scaledPicture_->Layout(pageWidth_, pageHeight_, picture.w, picture.h, settings_.scale == ScaleMode::Crt)) {
      whole = true;
    }
    bands = &scaledPicture_->Take(frame_);
    scaled = scaledPicture_->surface();
  }
  overlayShown_ = overlay;
  if (!whole) {
    if (!scaled || !bands || bands->empty()) return;
    std::vector<SDL_Rect> rows;
    for (const SDL_Rect& band : *bands) {
      SDL_Rect from = band;
      SDL_Rect to{picture.x + band.x, picture.y + band.y, band.w, band.h};
      rows.push_back(to);
      SDL_BlitSurface(scaled, &from, surface, &to);  // may clip `to`
    }
    SDL_UpdateWindowSurfaceRects(window_, rows.data(), static_cast<int>(rows.size()));
    return;
  }
  surfaceWidth_ = surface->w;
  surfaceHeight_ = surface->h;
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  if (scaled) {
    SDL_Rect to = picture;
    SDL_BlitSurface(scaled, nullptr, surface, &to);
  }
  if (overlay) {
    // SDL's own drawing, onto the surface, for the words and their box.
    if (SDL_Renderer* words = SDL_CreateSoftwareRenderer(surface)) {
      DrawOverlay(words, picture);
      SDL_RenderFlush(words);
      SDL_DestroyRenderer(words);
    }
  }
  SDL_UpdateWindowSurface(window_);
}

bool SdlHost::HasOverlay() const { return paused_ || !noticeOverPicture_.empty(); }

void SdlHost::DrawOverlay(SDL_Renderer* renderer, const SDL_Rect& picture) {
  std::vector<std::string> lines;
  if (paused_) lines.emplace_back(kPausedWords);
  if (!noticeOverPicture_.empty()) lines.push_back(noticeOverPicture_);
  DrawWords(renderer, picture, lines);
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
  Notify("picture " + std::string(next.name), "PICTURE " + shown, kNoticeSeconds);
  SettingsChanged();
}

void SdlHost::SaveScreenshot() {
  if (!hooks_.screenshot || shownIndices_.empty()) return;
  const double start = RealNow();
  const std::string said = hooks_.screenshot(*this, IndexedPicture{pageWidth_, pageHeight_, shownIndices_});
  // Writing the files is no time of the game's: the machine clock waits.
  offset_ += RealNow() - start;
  if (!said.empty()) Notify(said, "", kNoticeSeconds);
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
  if (look) {
    SDL_PumpEvents();
    testPadPumped_ = true;
  }
  SDL_Event e;
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_QUIT, SDL_QUIT) > 0 ||
         SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT) > 0 ||
         SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET) > 0) {
    HandleWindowEvent(e);
  }
  // A replay's viewer keys act at once, also in the middle of a long wait
  // of the game: none of them is the game's.
  while (playback_ && SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_KEYDOWN, SDL_KEYDOWN) > 0) {
    if (!TakeHostKey(e.key)) OnPlaybackKey(e.key);
  }
  if (pauseWanted_) PauseUntilResumed();
}


}  // namespace korvex
