/*
 * Turns a drawn page into two PNG files and finds the folder for them. ScreenshotFolder yields a
 * folder that SaveScreenshot can take; the latter encodes the page and its LargePicture in memory
 * before writing either, so a page that cannot be encoded leaves no file. Failures travel as text,
 * in `why` or `error`, where empty means success.
 */
#include "desktop/screenshot.h"

#include <cstdio>

#include "desktop/files.h"

namespace korvex::desktop {

namespace fs = std::filesystem;

namespace {

// The pictures folder as xdg-user-dir names it; empty when the player has
// none (the tool then names the home folder) or the tool is missing.
fs::path PicturesFolder() {
  FILE* pipe = popen("xdg-user-dir PICTURES 2>/dev/null", "r");
  if (!pipe) return {};
  std::string line;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) line += buffer;
  pclose(pipe);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  const fs::path folder = line;
  const std::string home = Environment("HOME");
  // Empty output makes an empty path, which is not absolute. Paths compare by element, so
  // "/home/a" and "/home/a/" differ and both spellings of the home folder are tested.
  if (!folder.is_absolute() || folder == fs::path(home) || fs::path(home + "/") == folder) return {};
  return folder;
}

}  // namespace

IndexedPicture LargePicture(const IndexedPicture& page) {
  IndexedPicture large{kLargeWidth, kLargeHeight, {}};
  if (page.width <= 0 || page.height <= 0) return large;
  large.indices.resize(static_cast<std::size_t>(kLargeWidth) * kLargeHeight);
  for (int y = 0; y < kLargeHeight; ++y) {
    // Multiplying first keeps the fraction until the division: with 480 rows, y = 0, 1, 2 read row
    // 0 and y = 3, 4 read row 1.
    const int from = y * page.height / kLargeHeight;
    for (int x = 0; x < kLargeWidth; ++x) {
      const std::size_t at = static_cast<std::size_t>(from) * page.width + x * page.width / kLargeWidth;
      large.indices[static_cast<std::size_t>(y) * kLargeWidth + x] = at < page.indices.size() ? page.indices[at] : 0;
    }
  }
  return large;
}

fs::path ScreenshotFolder(std::string& why) {
  if (const fs::path pictures = PicturesFolder(); !pictures.empty()) {
    const fs::path folder = pictures / "korvex";
    // A failure here is not reported: the data folder still gets its turn.
    if (MakeFolder(folder).empty()) return folder;
  }
  const fs::path data = DataFolder();
  if (data.empty()) {
    why = "no home folder to save it in";
    return {};
  }
  const fs::path folder = data / "screenshots";
  why = MakeFolder(folder);
  return why.empty() ? folder : fs::path();
}

SavedScreenshot SaveScreenshot(const IndexedPicture& page, const fs::path& folder, const std::tm& when) {
  SavedScreenshot saved;
  char stem[64];
  std::strftime(stem, sizeof stem, "korvex-%Y-%m-%d-%H-%M-%S", &when);
  const std::vector<std::uint8_t> pagePng = EncodePng(page.width, page.height, page.indices);
  const IndexedPicture large = LargePicture(page);
  const std::vector<std::uint8_t> largePng = EncodePng(large.width, large.height, large.indices);
  if (pagePng.empty() || largePng.empty()) {
    saved.error = "no picture to save";
    return saved;
  }
  saved.error = WriteNew(folder, stem, ".png", pagePng, saved.page);
  // No large picture without its page, whose written path also supplies the name below.
  if (!saved.error.empty()) return saved;
  // The large picture beside the page, under the same name.
  saved.error = WriteNew(folder, saved.page.stem().string() + "-1600x1200", ".png", largePng, saved.large);
  return saved;
}

}  // namespace korvex::desktop
