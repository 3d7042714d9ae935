// The picture the window shows until the game is there: pennants, a ball,
// a field and a title, in colours the window test looks for.
#pragma once

namespace korvex {

class Screen;

// Draws on the 640 x 200 page:
//   sky, colour 1, above row 130        field, colour 2, rows 130 to 199
//   pennants in colours 4, 9 and 14     a white ball (15) in a light red ring (12)
//   a brown box (6) on the field        "Korvex Baseball" at row 3, column 30, colour 15
void DrawTestPicture(Screen& screen);

}  // namespace korvex
