// The host's words over the picture as they land on the window: an opaque
// black box with white letters below the top quarter of the picture, where
// the game keeps what it shows at all times, and a line too long for the
// picture broken at its blanks rather than running off its edges.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/hosts/sdl_picture.h"

namespace korvex {
namespace {

constexpr std::uint32_t kGrass = 0x00AA00, kBlack = 0x000000, kWhite = 0xFFFFFF;

struct Drawn {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// The words drawn over a picture of grass filling a window of that size.
Drawn DrawOverGrass(int width, int height, const std::vector<std::string>& lines) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
  SDL_FillRect(surface, nullptr, kGrass);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  DrawWords(renderer, SDL_Rect{0, 0, width, height}, lines);
  SDL_RenderFlush(renderer);
  SDL_DestroyRenderer(renderer);
  Drawn drawn{width, height, {}};
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < width; ++x) drawn.pixels.push_back(row[x] & 0xFFFFFF);
  }
  SDL_FreeSurface(surface);
  return drawn;
}

// The smallest rectangle holding every pixel that is not grass.
SDL_Rect Box(const Drawn& d) {
  int left = d.width, top = d.height, right = -1, bottom = -1;
  for (int y = 0; y < d.height; ++y) {
    for (int x = 0; x < d.width; ++x) {
      if (d.at(x, y) == kGrass) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  return {left, top, right - left + 1, bottom - top + 1};
}

TEST(NoticeWords, AnOpaqueBoxBelowTheTopQuarterWithLongLinesBroken) {
  const std::string pause = "PAUSED: press Pause to go on";
  const std::string failed =
      "cannot keep the settings in ~/.config/korvex/settings.toml: Permission denied, and more words than fit";
  struct Case {
    int width, height;
    std::vector<std::string> lines;
    int shownLines;  // after breaking
  };
  const Case cases[] = {
      {1280, 960, {pause}, 1},
      {1280, 960, {pause, "VOLUME 70%"}, 2},
      {1280, 960, {failed}, 3},
      {640, 480, {failed}, 2},
      {320, 240, {pause, failed}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + ", " + c.lines.back());
    const Drawn drawn = DrawOverGrass(c.width, c.height, c.lines);
    const SDL_Rect box = Box(drawn);
    ASSERT_GT(box.w, 0) << "nothing drawn";
    EXPECT_GE(box.y, c.height / 4) << "over the top quarter";
    EXPECT_GE(box.x, 0);
    EXPECT_LE(box.x + box.w, c.width) << "off the picture";
    EXPECT_NEAR(box.x + box.w / 2, c.width / 2, 1) << "not centred";
    const int unit = std::max(1, c.height / 320);
    EXPECT_EQ(box.h, c.shownLines * 20 * unit + 8 * unit) << "lines shown";
    int white = 0, other = 0;
    for (int y = box.y; y < box.y + box.h; ++y) {
      for (int x = box.x; x < box.x + box.w; ++x) {
        const std::uint32_t p = drawn.at(x, y);
        white += p == kWhite;
        other += p != kWhite && p != kBlack;
      }
    }
    EXPECT_EQ(other, 0) << "the picture shows through the box";
    EXPECT_GT(white, 0) << "no letters";
  }
}

}  // namespace
}  // namespace korvex
