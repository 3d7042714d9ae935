#include "platform/hosts/sdl_scaled_picture.h"

#include <algorithm>
#include <cstring>

#include "platform/hosts/sdl_picture.h"

namespace korvex {

namespace {

// `weight` (of 256) of `b` and the rest of `a`, each of the four bytes apart.
std::uint32_t Blend(std::uint32_t a, std::uint32_t b, int weight) {
  if (weight == 0) return a;
  const auto w = static_cast<std::uint32_t>(weight), v = 256u - w;
  const std::uint32_t evens = (((a & 0x00FF00FFu) * v + (b & 0x00FF00FFu) * w + 0x00800080u) >> 8) & 0x00FF00FFu;
  const std::uint32_t odds = ((((a >> 8) & 0x00FF00FFu) * v + ((b >> 8) & 0x00FF00FFu) * w + 0x00800080u)) & 0xFF00FF00u;
  return evens | odds;
}

// Black over a pixel with the scanlines' opacity; the alpha stays.
std::uint32_t Darken(std::uint32_t c) {
  constexpr std::uint32_t keep = 255u - kScanlineGap;
  const auto channel = [&](int shift) { return (((c >> shift) & 0xFFu) * keep / 255u) << shift; };
  return (c & 0xFF000000u) | channel(16) | channel(8) | channel(0);
}

// The taps of `out` window pixels showing `page` page pixels: each page
// pixel drawn the smallest whole number of pixels wide that makes at least
// `out`, then all of them scaled smoothly to `out`.
std::vector<ScaledPicture::Tap> Taps(int page, int out) {
  std::vector<ScaledPicture::Tap> taps(static_cast<std::size_t>(std::max(0, out)));
  if (page <= 0 || out <= 0) return taps;
  const int factor = std::max(1, (out + page - 1) / page);
  const std::int64_t blown = static_cast<std::int64_t>(page) * factor;
  for (int o = 0; o < out; ++o) {
    // The middle of window pixel o on the blown-up page, in 256ths of its pixels.
    const std::int64_t at = ((2 * o + 1) * blown - out) * 256 / (2 * static_cast<std::int64_t>(out));
    const std::int64_t left = std::clamp<std::int64_t>(at >> 8, 0, blown - 1);
    const std::int64_t right = std::min(left + 1, blown - 1);
    ScaledPicture::Tap& tap = taps[static_cast<std::size_t>(o)];
    tap.first = static_cast<int>(left / factor);
    tap.second = static_cast<int>(right / factor);
    tap.weight = tap.first == tap.second ? 0 : static_cast<int>(at & 255);
  }
  return taps;
}

}  // namespace

ScaledPicture::~ScaledPicture() {
  if (surface_) SDL_FreeSurface(surface_);
}

bool ScaledPicture::Layout(int pageWidth, int pageHeight, int width, int height, bool scanlines) {
  if (pageWidth == pageWidth_ && pageHeight == pageHeight_ && width == width_ && height == height_ &&
      scanlines == scanlines_ && surface_) {
    return false;
  }
  pageWidth_ = pageWidth;
  pageHeight_ = pageHeight;
  width_ = width;
  height_ = height;
  scanlines_ = scanlines;
  across_ = Taps(pageWidth, width);
  down_ = Taps(pageHeight, height);
  gapRow_.assign(static_cast<std::size_t>(std::max(0, height)), false);
  if (scanlines) {
    for (const SDL_Rect& gap : ScanlineGaps({0, 0, width, height}, pageHeight)) {
      for (int y = gap.y; y < gap.y + gap.h && y < height; ++y) gapRow_[static_cast<std::size_t>(y)] = true;
    }
  }
  page_.clear();  // the next Take scales every row
  below_.assign(static_cast<std::size_t>(std::max(0, width)), 0);
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = width > 0 && height > 0 ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)
                                     : nullptr;
  // Every pixel is opaque: copied, never blended.
  if (surface_) SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_NONE);
  return true;
}

void ScaledPicture::ScaleAcross(int pageRow, std::uint32_t* to) const {
  const std::uint32_t* from = page_.data() + static_cast<std::size_t>(pageRow) * static_cast<std::size_t>(pageWidth_);
  for (int x = 0; x < width_; ++x) {
    const Tap& tap = across_[static_cast<std::size_t>(x)];
    to[x] = Blend(from[tap.first], from[tap.second], tap.weight);
  }
}

void ScaledPicture::DrawRow(int row) {
  const Tap& tap = down_[static_cast<std::size_t>(row)];
  auto* to = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(surface_->pixels) + row * surface_->pitch);
  ScaleAcross(tap.first, to);
  if (tap.weight != 0) {
    // A seam between two page rows: the one below shaded in.
    ScaleAcross(tap.second, below_.data());
    for (int x = 0; x < width_; ++x) to[x] = Blend(to[x], below_[static_cast<std::size_t>(x)], tap.weight);
  }
  if (gapRow_[static_cast<std::size_t>(row)]) {
    for (int x = 0; x < width_; ++x) to[x] = Darken(to[x]);
  }
}

const std::vector<SDL_Rect>& ScaledPicture::Take(const std::vector<std::uint32_t>& page) {
  drawn_.clear();
  const std::size_t count = static_cast<std::size_t>(pageWidth_) * static_cast<std::size_t>(pageHeight_);
  if (!surface_ || page.size() < count) return drawn_;
  const bool whole = page_.size() != count;
  page_.resize(count);
  pageRowChanged_.assign(static_cast<std::size_t>(pageHeight_), false);
  const std::size_t rowBytes = static_cast<std::size_t>(pageWidth_) * sizeof(std::uint32_t);
  for (int y = 0; y < pageHeight_; ++y) {
    const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(pageWidth_);
    if (!whole && std::memcmp(page_.data() + at, page.data() + at, rowBytes) == 0) continue;
    std::memcpy(page_.data() + at, page.data() + at, rowBytes);
    pageRowChanged_[static_cast<std::size_t>(y)] = true;
  }
  // The window rows that show a changed page row, in bands of neighbours.
  for (int row = 0; row < height_; ++row) {
    const Tap& tap = down_[static_cast<std::size_t>(row)];
    if (!pageRowChanged_[static_cast<std::size_t>(tap.first)] && !pageRowChanged_[static_cast<std::size_t>(tap.second)]) {
      continue;
    }
    DrawRow(row);
    if (!drawn_.empty() && drawn_.back().y + drawn_.back().h == row) {
      ++drawn_.back().h;
    } else {
      drawn_.push_back({0, row, width_, 1});
    }
  }
  return drawn_;
}

}  // namespace korvex
