// The PC's 16-colour display, as a software framebuffer.
// Pages hold one colour index (0 to 15) per pixel or text cell; nothing here
// talks to the host. The host reads the active page to show it.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/figure.h"
#include "platform/palette.h"

namespace korvex {

enum class Mode {
  Text40,      // 40 x 25 text
  Text80,      // 80 x 25 text
  Graphics200, // 640 x 200, 8 x 8 text cells, 80 by 25 (the game page)
  Graphics480, // 640 x 480, 8 x 16 text cells, 80 by 30 (the title page)
};

enum class LineKind { Line, Box, FilledBox };
enum class ClearKind { Whole, Viewport };

// A value that no colour has: what ColourAt reads off the page.
inline constexpr int kOffPage = -1;

// One value of a print template: a number for a # field, a string for a \ \ field.
// Like the list of values below, it only looks at its text (the names the
// scoreboard prints many times a pitch are not copied), so the text must
// outlast the print it is passed to.
struct PrintValue {
  PrintValue(double v) : isText(false), number(v) {}
  PrintValue(float v) : isText(false), number(v) {}
  PrintValue(int v) : isText(false), number(v) {}
  PrintValue(std::string_view s) : isText(true), text(s) {}
  PrintValue(const char* s) : isText(true), text(s) {}
  PrintValue(const std::string& s) : isText(true), text(s) {}
  PrintValue(std::string&&) = delete;  // a string gone before the print
  bool isText;
  double number = 0;
  std::string_view text;
};

// The values of one template print, as a braced list or a vector. It only
// looks at them, so a list written out at the call costs no allocation (the
// scoreboard prints through templates many times a pitch); it lives no longer
// than the call it is passed to.
class PrintValues {
 public:
  PrintValues(std::initializer_list<PrintValue> values) : values_(values.begin(), values.size()) {}
  PrintValues(const std::vector<PrintValue>& values) : values_(values) {}
  std::size_t size() const { return values_.size(); }
  const PrintValue& operator[](std::size_t i) const { return values_[i]; }

 private:
  std::span<const PrintValue> values_;
};

// How much drawing work has been done; the machine turns it into machine time.
struct DrawWork {
  std::uint64_t primitives = 0;  // colour reads, plots, turtle commands, lines, boxes, circles, fills
  std::uint64_t fillPixels = 0;  // pixels coloured by fills
};

class Screen {
 public:
  Screen();

  // --- modes and colours
  // Selects and clears the page of that mode, with the colours, the viewport,
  // the cursor and the drawing state as a fresh page has them (foreground 15
  // on graphics pages and 7 in text, background 0). Selecting the mode that is
  // already on changes nothing, so a picture survives it.
  void SetMode(Mode mode);
  Mode mode() const { return mode_; }
  int width() const;                  // pixels (text modes: columns x 8)
  int height() const;                 // pixels (text modes: rows x 16)
  int textRows() const;
  int textColumns() const;
  int cellHeight() const;             // 8 on the 640 x 200 page, 16 otherwise
  void SetColors(int fg, int bg, int border);
  void SetForeground(int fg);
  int foreground() const { return fg_; }
  int background() const { return bg_; }
  int border() const { return border_; }

  // --- text
  void ClearScreen(ClearKind kind = ClearKind::Whole);
  void SetTextViewport(int top, int bottom);  // rows, 1-based, inclusive
  void HideKeyLine();
  bool keyLineHidden() const { return keyLineHidden_; }
  void Locate(int row, int col);              // 1-based, kept on the page
  int cursorRow() const { return row_; }
  // One past the last column after the last column is printed: the wrap to the
  // next row happens with the next character.
  int cursorColumn() const { return col_; }
  void PrintText(std::string_view s, bool newline = false);
  void PrintNumber(double v, bool newline = false);  // " 5 ", "-5 "
  // The text PrintNumber prints: " 5 ", "-2.5 ", " .25 ", " 1.234568E+07 ".
  static std::string FormatNumber(double v);
  void PrintUsing(std::string_view tmpl, PrintValues values);
  // The text a template gives for these values, without printing it.
  static std::string FormatUsing(std::string_view tmpl, PrintValues values);
  // The blinking cursor of line input: an underline in `colour` across the
  // bottom of the cell at the cursor (or at `row`, `col`). What it covers is
  // kept and put back when it is hidden; it costs no drawing time and
  // changes no character. Nothing is shown past the end of a row.
  void ShowTextCursor(int colour) { ShowTextCursorAt(row_, col_, colour); }
  void ShowTextCursorAt(int row, int col, int colour);
  void HideTextCursor();
  bool textCursorShown() const { return cursorMark_.shown; }
  // The characters shown in a text cell (text modes and graphics pages alike);
  // graphics pages remember the last character printed into each cell.
  char CharAt(int row, int col) const;
  // The characters of a whole text row, as CharAt reads them; empty off the page.
  std::string_view RowText(int row) const;

  // --- drawing (graphics pages; coordinates may be fractional and are rounded half to even)
  void Plot(double x, double y, int colour);
  void Plot(double x, double y);              // in the foreground colour
  void Unplot(double x, double y);            // background colour
  int ColourAt(double x, double y);           // kOffPage off the page
  void Line(double x1, double y1, double x2, double y2, int colour, LineKind kind = LineKind::Line);
  void LineTo(double x2, double y2, int colour);         // from the last point
  void LineBy(double dx, double dy, int colour);         // relative end point
  // Angles in radians; a negative angle also draws the radius line to that end.
  // No angles given (NaN) means the whole ellipse.
  void Circle(double x, double y, double radius, int colour, double start, double end, double aspect);
  void Circle(double x, double y, double radius, int colour, double aspect = 1.0);
  void Fill(double x, double y, int fillColour, int borderColour);
  void Turtle(std::string_view commands);
  double lastX() const { return lastX_; }
  double lastY() const { return lastY_; }
  void SetLastPoint(double x, double y) { lastX_ = x; lastY_ = y; }
  int penColour() const { return pen_; }

  // --- reading pixels (tests, host)
  int PixelAt(int x, int y) const;            // colour index of the active page, kOffPage off it
  const std::vector<std::uint8_t>& pixels() const { return page().pixels; }  // active page, row-major

  // The white dots plotted since the last frame was shown. A dot drawn and
  // put back between two frames glows on the PC monitor's phosphor for a
  // moment; the host shows these white for one frame.
  const std::vector<std::pair<int, int>>& glowing() const { return glowing_; }
  void ClearGlowing() { glowing_.clear(); }

  // Moves on with everything that may change what the active page shows:
  // drawing, text, clearing, the text cursor, colours and modes. A host
  // whose last look saw the same count need not look again.
  std::uint64_t changes() const { return changes_; }

  // Drawing work since the last call; the machine charges machine time for it.
  DrawWork TakeWork();

  // --- whole pictures
  // Draws a picture by calling `draw`, which must draw on the active page
  // through this screen alone and depend on nothing but what the screen
  // holds. A picture drawn on a page and in a state just as they were the
  // last time the picture named `tag` was drawn is put down from its record
  // instead: the same pixels, the same state after it and the same drawing
  // work. The game draws its park and its title page on a freshly cleared
  // page every game.
  void DrawPicture(const void* tag, const std::function<void()>& draw);

  // --- temporary figures (platform/figure.h), one open at a time; a
  // FigureScope opens and closes them
  void OpenFigure(FigureMemory& memory, FigurePen pen);
  void CloseFigure() { figure_ = nullptr; }

 private:
  struct Page {
    std::vector<std::uint8_t> pixels;
    std::vector<char> cells;  // the character of each text cell, row-major
    // What each text cell is known to show, as a GlyphKey (0: not known).
    // Most characters the game prints are printed over themselves in the
    // same colours, so a cell that shows them already is not drawn again.
    // Anything else that draws over a cell makes it unknown.
    std::vector<std::uint32_t> shown;
  };
  Page& page() { return pages_[static_cast<int>(mode_)]; }
  const Page& page() const { return pages_[static_cast<int>(mode_)]; }
  bool graphics() const { return mode_ == Mode::Graphics200 || mode_ == Mode::Graphics480; }

  static void AppendUsing(std::string& out, std::string_view tmpl, PrintValues values);
  // Characters that all fit on the cursor's row, from the cursor on.
  void PrintOnRow(std::string_view chars);
  // The text cells over the pixels x1..x2, y1..y2 (inclusive, any of them
  // off the page) of the active page are drawn over: what they show is no
  // longer known.
  void Overdrawn(long long x1, long long y1, long long x2, long long y2);
  void NewLine();
  void ScrollViewport();
  void ClearRows(int top, int bottom);        // text rows, 1-based, inclusive

  // A turtle string as drawn once: the pixels it set and where it left the
  // last point and the unit. The game draws the same figures and captions from
  // the same points again and again, and what a string draws depends only on
  // the string, its start, the unit and the page, so a string drawn before is
  // drawn again from its record.
  struct TurtleRun {
    Mode mode = Mode::Text80;
    double fromX = 0, fromY = 0;
    int fromScale = 0;
    std::string commands;
    double toX = 0, toY = 0;
    int toScale = 0;
    std::uint64_t primitives = 0;      // the commands that count as drawing work
    std::vector<std::uint32_t> pixels;  // offsets into the page, clipped to it
    // A box around every line drawn (empty when none is), in pixels.
    long long left = 0, top = 0, right = -1, bottom = -1;
    // The pixels again as a stamp over their box on the page, row by row, a
    // byte of all ones for each pixel set: drawn plainly, a dense string such
    // as a caption is put down a row at a time rather than pixel by pixel.
    // Empty when the pixels are too few for their box.
    std::vector<std::uint8_t> stamp;
    std::size_t stampAt = 0;                  // the page offset of its top left
    std::size_t stampWidth = 0, stampRows = 0;
  };
  static constexpr std::size_t kTurtleRunsKept = 255;
  static constexpr std::size_t kLongestKeptTurtle = 512;  // characters
  const TurtleRun& TurtleRunFor(std::string_view commands);
  void RecordTurtleRun(std::string_view commands, TurtleRun& run) const;
  void MakeTurtleStamp(TurtleRun& run) const;

  // The cosines and sines of a whole ellipse's grid of angles, k times
  // 2 pi / steps for k from 0 over two turns: the same few radii come back
  // again and again.
  struct CirclePoint {
    double cos, sin;
  };
  struct CircleGridOf {
    double steps = 0;
    std::vector<CirclePoint> points;
  };
  static constexpr std::size_t kCircleGridsKept = 32;
  static constexpr double kLargestKeptGrid = 4096;
  const std::vector<CirclePoint>& CircleGrid(double steps);
  std::vector<CircleGridOf> circleGrids_;

  // What a picture depends on and what it leaves: the active page and the
  // drawing and text state. The last point is kept bit for bit (a -0 start
  // can end on a -0).
  auto PictureFields() {
    return std::tie(fg_, bg_, border_, pen_, turtleScale_, row_, col_, viewTop_, viewBottom_, keyLineHidden_,
                    glowing_, page().pixels, page().cells, page().shown);
  }
  struct PictureState {
    std::tuple<int, int, int, int, int, int, int, int, int, bool, std::vector<std::pair<int, int>>,
               std::vector<std::uint8_t>, std::vector<char>, std::vector<std::uint32_t>>
        fields;
    double lastX = 0, lastY = 0;
  };
  struct PictureRecord {
    const void* tag = nullptr;
    Mode mode = Mode::Text80;
    PictureState before, after;
    DrawWork work;
    std::uint64_t changes = 0;
  };
  static constexpr std::size_t kPicturesKept = 4;
  PictureState TakePictureState();
  bool InPictureState(const PictureState& state);
  void PutPictureState(const PictureState& state);
  std::vector<PictureRecord> pictureRecords_;

  // One pixel set by the open figure.
  void FigureSet(std::size_t at, std::uint8_t colour);

  Mode mode_ = Mode::Text80;
  int fg_ = 7, bg_ = 0, border_ = 0;
  int pen_ = 7;
  double lastX_ = 0, lastY_ = 0;
  int turtleScale_ = 4;
  int row_ = 1, col_ = 1;
  int viewTop_ = 1, viewBottom_ = 25;
  bool keyLineHidden_ = false;
  std::array<Page, 4> pages_;                 // one per Mode
  std::vector<std::pair<int, int>> glowing_;    // white dots since the last frame, a few at most
  // A seed of a fill: a pixel of a run still to fill, and the run of the
  // row next to it that seeded it (y -1: none).
  struct FillSeed {
    int x, y;
    int fromY, fromLeft, fromRight;
  };
  std::vector<FillSeed> fillSeeds_;  // kept between fills to spare allocations

  // A fill as done once. What a fill colours depends only on the pixels it
  // colours and those next to them, so a fill from the same point in the
  // same colours over the very same pixels colours the same again: the game
  // fills its banner letters and its park over and over from the same page.
  struct FillRecord {
    Mode mode = Mode::Text80;
    int x = 0, y = 0;
    std::uint8_t fill = 0, border = 0;
    int left = 0, top = 0, right = -1, bottom = -1;  // the pixels it read: the filled box and one round it
    int filledLeft = 0, filledTop = 0, filledRight = -1, filledBottom = -1;
    std::uint64_t pixels = 0;  // pixels coloured
    // The box's rows before the fill and then after it, in fillStore_.
    std::size_t at = 0, bytes = 0;
  };
  static constexpr std::size_t kFillRecordsKept = 128;
  static constexpr std::size_t kLargestRecordedFill = std::size_t{1} << 14;  // pixels of its box
  // The records' pixels share one store of a fixed size, the oldest written
  // over first, so that the memory they take stays the same game after game.
  static constexpr std::size_t kFillStoreBytes = std::size_t{1} << 19;
  // Does the fill of a record that matches the page as it stands; false when none does.
  bool FillAsRecorded(int x, int y, std::uint8_t fill, std::uint8_t border);
  std::deque<FillRecord> fillRecords_;  // the oldest first
  std::vector<std::uint8_t> fillStore_;
  std::size_t fillStoreNext_ = 0;
  struct FilledRun {
    int y, left, right;
  };
  std::vector<FilledRun> filledRuns_;        // the runs of the fill under way
  std::vector<std::uint8_t> filledUnder_;   // the pixels they covered, run after run
  std::vector<TurtleRun> turtleRuns_;         // the runs kept, the oldest replaced first
  std::size_t oldestTurtleRun_ = 0;
  // The run last found under each slot of a hash of the string and its start.
  static constexpr std::size_t kTurtleSlots = 4096;
  static_assert(kTurtleRunsKept <= 256, "a slot names a run in one byte");
  std::array<std::uint8_t, kTurtleSlots> turtleSlots_{};
  TurtleRun scratchRun_;                      // a string too long to keep
  struct CursorMark {
    bool shown = false;
    Mode mode = Mode::Text80;
    std::size_t cell = 0;  // the text cell it lies in
    std::vector<std::pair<std::size_t, std::uint8_t>> under;  // pixel offset, colour it covers
  };
  CursorMark cursorMark_;
  DrawWork work_;
  std::uint64_t changes_ = 0;
  std::string usingText_;                    // the text PrintUsing prints
  FigureMemory* figure_ = nullptr;           // the figure open, if any
  FigurePen figurePen_ = FigurePen::Draw;
  std::array<std::uint64_t, 4> pictures_{};  // whole-page clears of each page
};

}  // namespace korvex
