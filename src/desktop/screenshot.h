// Screenshots: the page as drawn (640 wide) and a 1600 x 1200 picture of it,
// aspect-true and sharp, as PNG files named by date and time in the player's
// pictures folder.
#pragma once

#include <ctime>
#include <filesystem>
#include <string>

#include "platform/png.h"

namespace korvex::desktop {

inline constexpr int kLargeWidth = 1600, kLargeHeight = 1200;

// The page blown up to 1600 x 1200 by nearest pixels: on the 640 x 200 page
// each pixel 2.5 wide and 6 high, on the 640 x 480 page 2.5 by 2.5.
IndexedPicture LargePicture(const IndexedPicture& page);

// $(xdg-user-dir PICTURES)/korvex when the player has a pictures folder,
// else $XDG_DATA_HOME/korvex/screenshots (made if need be). Empty, with `why`
// set, when neither can be had.
std::filesystem::path ScreenshotFolder(std::string& why);

struct SavedScreenshot {
  std::filesystem::path page, large;  // the files written
  std::string error;                  // empty when both were written
};
// Writes both pictures into `folder`, named korvex-YYYY-MM-DD-HH-MM-SS.png
// and ...-1600x1200.png after `when`; never over a file already there.
SavedScreenshot SaveScreenshot(const IndexedPicture& page, const std::filesystem::path& folder, const std::tm& when);

}  // namespace korvex::desktop
