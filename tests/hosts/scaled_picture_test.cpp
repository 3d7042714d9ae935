// The window's picture as the processor scales it: the page blown up by whole
// factors with sharp edges, then smoothly to the picture's size; a page that
// changed in a few rows gives the same picture as one scaled afresh.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/hosts/sdl_picture.h"
#include "platform/hosts/sdl_scaled_picture.h"
#include "platform/screen.h"

namespace korvex {
namespace {

// A page with something different in every row and column: the sixteen
// colours in stripes that run slantwise.
std::vector<std::uint32_t> StripedPage(int width, int height, int shift = 0) {
  std::vector<std::uint32_t> page(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      page[static_cast<std::size_t>(y * width + x)] = 0xFF000000u | kPcPalette[static_cast<std::size_t>((x / 3 + y + shift) & 15)];
    }
  }
  return page;
}

std::uint32_t PixelOf(const SDL_Surface* surface, int x, int y) {
  return reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch)[x];
}

// The picture by the book: the page blown up by whole factors into a bigger
// picture, then each window pixel the blend of the four blown-up pixels
// around its middle.
std::uint32_t Expected(const std::vector<std::uint32_t>& page, int pageWidth, int pageHeight, int width,
                       int height, int x, int y) {
  const int fx = (width + pageWidth - 1) / pageWidth, fy = (height + pageHeight - 1) / pageHeight;
  const double u = std::clamp((x + 0.5) * pageWidth * fx / width - 0.5, 0.0, pageWidth * fx - 1.0);
  const double v = std::clamp((y + 0.5) * pageHeight * fy / height - 0.5, 0.0, pageHeight * fy - 1.0);
  const int u0 = static_cast<int>(u), v0 = static_cast<int>(v);
  const int u1 = std::min(u0 + 1, pageWidth * fx - 1), v1 = std::min(v0 + 1, pageHeight * fy - 1);
  const double du = u - u0, dv = v - v0;
  const auto at = [&](int bu, int bv) { return page[static_cast<std::size_t>((bv / fy) * pageWidth + bu / fx)]; };
  std::uint32_t result = 0xFF000000u;
  for (int shift : {0, 8, 16}) {
    const auto c = [&](std::uint32_t p) { return static_cast<double>((p >> shift) & 0xFF); };
    const double value = (c(at(u0, v0)) * (1 - du) + c(at(u1, v0)) * du) * (1 - dv) +
                         (c(at(u0, v1)) * (1 - du) + c(at(u1, v1)) * du) * dv;
    result |= static_cast<std::uint32_t>(std::lround(value)) << shift;
  }
  return result;
}

// The largest difference in one colour channel between two pixels.
int Apart(std::uint32_t a, std::uint32_t b) {
  int most = 0;
  for (int shift : {0, 8, 16, 24}) {
    most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
  }
  return most;
}

struct Size {
  int pageWidth, pageHeight, width, height;
};

// The game page, the text and 640 x 480 pages, at the window sizes the
// window tests use, a size smaller than the page and an exact multiple.
constexpr Size kSizes[] = {
    {640, 200, 1280, 960}, {640, 200, 666, 500}, {640, 480, 1066, 800}, {640, 200, 640, 480},
    {640, 480, 320, 240},  {640, 200, 1920, 1440}, {80, 25, 333, 250},
};

TEST(ScaledPicture, IsThePageBlownUpSharpThenScaledSmoothly) {
  for (const Size& size : kSizes) {
    SCOPED_TRACE(::testing::Message() << size.pageWidth << "x" << size.pageHeight << " in " << size.width << "x"
                                      << size.height);
    const std::vector<std::uint32_t> page = StripedPage(size.pageWidth, size.pageHeight);
    ScaledPicture picture;
    ASSERT_TRUE(picture.Layout(size.pageWidth, size.pageHeight, size.width, size.height, false));
    const std::vector<SDL_Rect> bands = picture.Take(page);
    // The first page is drawn whole, in one band.
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_EQ(bands[0].y, 0);
    EXPECT_EQ(bands[0].h, size.height);
    int worst = 0;
    for (int y = 0; y < size.height; ++y) {
      for (int x = 0; x < size.width; ++x) {
        worst = std::max(worst, Apart(PixelOf(picture.surface(), x, y),
                                      Expected(page, size.pageWidth, size.pageHeight, size.width, size.height, x, y)));
      }
    }
    // Rounding only, never a pixel out of place.
    EXPECT_LE(worst, 2);
  }
}

TEST(ScaledPicture, AChangedPageRedrawsOnlyItsRowsAndEqualsOneScaledAfresh) {
  const int pageWidth = 640, pageHeight = 200, width = 1280, height = 960;
  std::vector<std::uint32_t> page = StripedPage(pageWidth, pageHeight);
  ScaledPicture picture;
  picture.Layout(pageWidth, pageHeight, width, height, true);
  picture.Take(page);
  // Nothing changed: nothing is drawn.
  EXPECT_TRUE(picture.Take(page).empty());
  // A ball of two rows near the top and one further down, as a pitch draws it.
  const std::vector<int> changedRows = {10, 11, 150};
  for (int row : changedRows) page[static_cast<std::size_t>(row * pageWidth + 321)] = 0xFFFFFFFFu;
  const std::vector<SDL_Rect> bands = picture.Take(page);
  ASSERT_EQ(bands.size(), 2u);
  for (const SDL_Rect& band : bands) {
    EXPECT_EQ(band.x, 0);
    EXPECT_EQ(band.w, width);
  }
  // Each band is the window rows of its page rows, and a seam row at most on either side.
  EXPECT_GE(bands[0].y, 10 * height / pageHeight - 1);
  EXPECT_LE(bands[0].y + bands[0].h, 12 * height / pageHeight + 1);
  EXPECT_GE(bands[1].y, 150 * height / pageHeight - 1);
  EXPECT_LE(bands[1].y + bands[1].h, 151 * height / pageHeight + 1);

  ScaledPicture afresh;
  afresh.Layout(pageWidth, pageHeight, width, height, true);
  afresh.Take(page);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      ASSERT_EQ(PixelOf(picture.surface(), x, y), PixelOf(afresh.surface(), x, y)) << "at " << x << ", " << y;
    }
  }
}

TEST(ScaledPicture, TheCrtGapsAreDarkenedAndTheLinesBetweenNot) {
  const int pageWidth = 640, pageHeight = 200, width = 1280, height = 960;
  const std::vector<std::uint32_t> white(static_cast<std::size_t>(pageWidth * pageHeight), 0xFFFFFFFFu);
  ScaledPicture picture;
  picture.Layout(pageWidth, pageHeight, width, height, true);
  picture.Take(white);
  const std::vector<SDL_Rect> gaps = ScanlineGaps({0, 0, width, height}, pageHeight);
  ASSERT_EQ(gaps.size(), static_cast<std::size_t>(pageHeight));
  const std::uint32_t dark = (255u - kScanlineGap) * 255u / 255u;
  std::vector<bool> inGap(height, false);
  for (const SDL_Rect& gap : gaps) {
    for (int y = gap.y; y < gap.y + gap.h; ++y) inGap[static_cast<std::size_t>(y)] = true;
  }
  for (int y = 0; y < height; ++y) {
    const std::uint32_t shown = PixelOf(picture.surface(), 7, y);
    EXPECT_EQ(shown & 0xFF, inGap[static_cast<std::size_t>(y)] ? dark : 255u) << "row " << y;
  }
  // The same page without the gaps is white throughout.
  ASSERT_TRUE(picture.Layout(pageWidth, pageHeight, width, height, false));
  picture.Take(white);
  for (int y = 0; y < height; ++y) EXPECT_EQ(PixelOf(picture.surface(), 7, y), 0xFFFFFFFFu) << "row " << y;
}

}  // namespace
}  // namespace korvex
