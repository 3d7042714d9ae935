// Screenshots: the page as drawn and the 1600 x 1200 picture, pixel for
// pixel, never over an earlier one, in the player's pictures folder or the
// data folder.
#include "desktop/screenshot.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "art/art.h"
#include "platform/hosts/virtual_host.h"
#include "shell/game.h"
#include "temp_folder.h"

namespace korvex::desktop {
namespace {

using Screenshot = TempFolder;

// Binary mode keeps the bytes unchanged on systems that translate line ends. A picture that cannot
// be decoded comes back empty, so callers test the result before using it.
std::optional<IndexedPicture> ReadPng(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return DecodePng(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

IndexedPicture PageOf(const Screen& screen) { return {screen.width(), screen.height(), screen.pixels()}; }

std::tm Noon() {
  std::tm when{};
  // Years count from 1900 and months from 0, so 126 and 11 give December 2026, as in the file
  // names expected below.
  when.tm_year = 126, when.tm_mon = 11, when.tm_mday = 24, when.tm_hour = 12, when.tm_min = 30, when.tm_sec = 5;
  return when;
}

TEST_F(Screenshot, SavesThePageAndTheLargePicturePixelForPixel) {
  VirtualHost host;
  Game g(host);
  for (Mode mode : {Mode::Graphics200, Mode::Graphics480}) {
    g.m.screen.SetMode(mode);
    if (mode == Mode::Graphics200) DrawBallpark(g);
    if (mode == Mode::Graphics480) DrawPennants(g), DrawBunting(g);
    const IndexedPicture page = PageOf(g.m.screen);
    const SavedScreenshot saved = SaveScreenshot(page, root, Noon());
    ASSERT_EQ(saved.error, "");

    const auto small = ReadPng(saved.page);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->width, 640);
    EXPECT_EQ(small->indices, g.m.screen.pixels());

    const auto large = ReadPng(saved.large);
    ASSERT_TRUE(large);
    // The sizes must hold before the loop starts, because it indexes the picture by the expected
    // width and height.
    ASSERT_EQ(large->width, kLargeWidth);
    ASSERT_EQ(large->height, kLargeHeight);
    // Whole-number division shares out the columns: large columns 0 to 2 show page column 0, 3 and
    // 4 show column 1, so widths alternate between 3 and 2. On the 200-line page, rows 0 to 5 show
    // page row 0.
    for (int y = 0; y < kLargeHeight; ++y) {
      for (int x = 0; x < kLargeWidth; ++x) {
        // Pixels 2.5 wide; 6 high on the 200-line page, 2.5 on the 480-line one.
        const int want = g.m.screen.PixelAt(x * 2 / 5, y * page.height / kLargeHeight);
        ASSERT_EQ(large->indices[static_cast<std::size_t>(y) * kLargeWidth + x], want) << x << "," << y;
      }
    }
    // The time is fixed, so files left here would push the second mode's pictures to a numbered
    // name.
    std::filesystem::remove(saved.page);
    std::filesystem::remove(saved.large);
  }
}

TEST_F(Screenshot, NeverOverwritesAnEarlierOne) {
  // The two pictures are filled with different colours, so reading them back shows which one each
  // file holds.
  const IndexedPicture one{640, 200, std::vector<std::uint8_t>(640 * 200, 1)};
  const IndexedPicture two{640, 200, std::vector<std::uint8_t>(640 * 200, 2)};
  const SavedScreenshot first = SaveScreenshot(one, root, Noon());
  const SavedScreenshot second = SaveScreenshot(two, root, Noon());  // the same second
  ASSERT_EQ(first.error, "");
  ASSERT_EQ(second.error, "");
  // The number 2 comes before the size, and both files of the second pair carry it, so a pair
  // stays recognisable by its shared beginning.
  EXPECT_EQ(Names(), (std::vector<std::string>{"korvex-2026-12-24-12-30-05-1600x1200.png",
                                                 "korvex-2026-12-24-12-30-05-2-1600x1200.png",
                                                 "korvex-2026-12-24-12-30-05-2.png", "korvex-2026-12-24-12-30-05.png"}));
  EXPECT_EQ(ReadPng(first.page)->indices, one.indices);
  EXPECT_EQ(ReadPng(second.page)->indices, two.indices);
}

TEST_F(Screenshot, GoesToThePicturesFolderOrElseTheDataFolder) {
  // Home, config and data folders all point into the temporary folder, so the result does not
  // depend on the user's own setup.
  SetEnv("HOME", root.string());
  SetEnv("XDG_CONFIG_HOME", (root / "config").string());
  SetEnv("XDG_DATA_HOME", (root / "data").string());
  std::string why;
  // No pictures folder configured: the data folder.
  EXPECT_EQ(ScreenshotFolder(why), root / "data" / "korvex" / "screenshots");
  EXPECT_EQ(why, "");
  EXPECT_TRUE(std::filesystem::is_directory(root / "data" / "korvex" / "screenshots"));

  // The configured pictures folder is only tested where the xdg-user-dir program is installed.
  if (std::system("command -v xdg-user-dir >/dev/null") == 0) {
    std::filesystem::create_directories(root / "config");
    std::filesystem::create_directories(root / "Bilder");
    Write(root / "config" / "user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    EXPECT_EQ(ScreenshotFolder(why), root / "Bilder" / "korvex");
    // A pictures folder that cannot take ours: the data folder again.
    std::filesystem::remove_all(root / "Bilder");
    Write(root / "Bilder", "a file");
    EXPECT_EQ(ScreenshotFolder(why), root / "data" / "korvex" / "screenshots");
  }

  // Nowhere to go: a reason in a few words.
  Write(root / "blocked", "a file");
  // The data folder is now a plain file and no usable pictures folder is left, so both choices
  // fail: the path comes back empty and the reason is in why.
  SetEnv("XDG_DATA_HOME", (root / "blocked").string());
  EXPECT_EQ(ScreenshotFolder(why), std::filesystem::path());
  EXPECT_NE(why.find("not a folder"), std::string::npos) << why;
}

}  // namespace
}  // namespace korvex::desktop
