/*
 * Keeps a separate page of pixels and text cells for each screen mode, with mode_ choosing the
 * page and the dimensions the other methods use. DrawPicture runs a drawing callback and can later
 * answer a repeat from the same starting state out of its record, adding the same work and change
 * counts as the drawing did. OpenFigure ties a temporary figure's memory to the current page, and
 * FigureSet then plots through it, so the opening has to come first.
 */
#include "platform/screen.h"

#include <algorithm>

#include "platform/screen_parts.h"

namespace korvex {

using namespace screen_parts;

Screen::Screen() {
  for (int m = 0; m < static_cast<int>(pages_.size()); ++m) {
    const PageShape& shape = kShapes[m];
    pages_[m].pixels.assign(static_cast<std::size_t>(shape.width) * shape.height, 0);
    pages_[m].cells.assign(static_cast<std::size_t>(shape.columns) * shape.rows, ' ');
    pages_[m].shown.assign(pages_[m].cells.size(), 0);
  }
  // textRows() reads mode_, so the mode has to be in place before the view's bottom row is taken
  // from it.
  mode_ = Mode::Text80;
  viewBottom_ = textRows();
}

// --- modes and colours

void Screen::SetMode(Mode mode) {
  // Asking for the current mode leaves its picture, colours and view alone; only a real change
  // resets them.
  if (mode == mode_) return;
  ++changes_;
  mode_ = mode;
  const bool text = ShapeOf(mode).text;
  fg_ = text ? 7 : 15;
  bg_ = 0;
  border_ = 0;
  pen_ = fg_;
  turtleScale_ = 4;
  viewTop_ = 1;
  viewBottom_ = textRows();
  ClearScreen(ClearKind::Whole);
}

int Screen::width() const { return ShapeOf(mode_).width; }
int Screen::height() const { return ShapeOf(mode_).height; }
int Screen::textRows() const { return ShapeOf(mode_).rows; }
int Screen::textColumns() const { return ShapeOf(mode_).columns; }
int Screen::cellHeight() const { return ShapeOf(mode_).cellHeight; }

void Screen::SetColors(int fg, int bg, int border) {
  ++changes_;
  fg_ = fg;
  bg_ = bg;
  border_ = border;
}

void Screen::SetForeground(int fg) { fg_ = fg; }


// --- reading pixels

int Screen::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return kOffPage;
  return page().pixels[static_cast<std::size_t>(y) * width() + x];
}

// Zeroes the shown entry of each text cell the rectangle touches, both corners included. Clipping
// first keeps the indices on the page, and a rectangle wholly outside it changes nothing. With x1
// = 5 and x2 = 16, columns 0 to 2 are zeroed.
void Screen::Overdrawn(long long x1, long long y1, long long x2, long long y2) {
  const PageShape& shape = ShapeOf(mode_);
  x1 = std::max(x1, 0LL);
  y1 = std::max(y1, 0LL);
  x2 = std::min(x2, static_cast<long long>(shape.width) - 1);
  y2 = std::min(y2, static_cast<long long>(shape.height) - 1);
  if (x1 > x2 || y1 > y2) return;
  std::uint32_t* const shown = page().shown.data();
  for (long long row = CellRowOf(y1, shape); row <= CellRowOf(y2, shape); ++row) {
    std::uint32_t* const cells = shown + row * shape.columns;
    std::fill(cells + x1 / 8, cells + x2 / 8 + 1, 0);
  }
}

// Reading resets the counts, so work is handed over once. A DrawPicture callback must not call
// this, because the record is a difference of counts taken before and after it.
DrawWork Screen::TakeWork() {
  const DrawWork work = work_;
  work_ = {};
  return work;
}

// --- whole pictures

Screen::PictureState Screen::TakePictureState() { return {PictureFields(), lastX_, lastY_}; }

bool Screen::InPictureState(const PictureState& state) {
  return SameBits(state.lastX, lastX_) && SameBits(state.lastY, lastY_) && state.fields == PictureFields();
}

void Screen::PutPictureState(const PictureState& state) {
  PictureFields() = state.fields;
  lastX_ = state.lastX;
  lastY_ = state.lastY;
}

void Screen::DrawPicture(const void* tag, const std::function<void()>& draw) {
  // An open figure or a shown text cursor would have the picture's pixels
  // remembered elsewhere too: such a picture is always drawn.
  if (figure_ != nullptr || cursorMark_.shown) {
    draw();
    return;
  }
  for (const PictureRecord& record : pictureRecords_) {
    if (record.tag != tag || record.mode != mode_ || !InPictureState(record.before)) continue;
    PutPictureState(record.after);
    work_.primitives += record.work.primitives;
    work_.fillPixels += record.work.fillPixels;
    changes_ += record.changes;
    return;
  }
  PictureRecord record;
  record.tag = tag;
  record.mode = mode_;
  record.before = TakePictureState();
  const DrawWork workBefore = work_;
  const std::uint64_t changesBefore = changes_;
  const std::uint64_t picturesBefore = pictures_[static_cast<int>(mode_)];
  draw();
  // Kept only when it drew on the same page and left no figure or cursor
  // open: a page cleared or changed on the way is more than a picture.
  if (mode_ != record.mode || pictures_[static_cast<int>(mode_)] != picturesBefore || figure_ != nullptr ||
      cursorMark_.shown) {
    return;
  }
  record.after = TakePictureState();
  // Only the callback's own share is kept: 10 primitives before and 25 after record 15, which a
  // repeat adds to whatever count stands then.
  record.work = {work_.primitives - workBefore.primitives, work_.fillPixels - workBefore.fillPixels};
  record.changes = changes_ - changesBefore;
  // One record per tag, whatever its mode or starting state; when the list is full, the oldest
  // makes room.
  std::erase_if(pictureRecords_, [&](const PictureRecord& kept) { return kept.tag == tag; });
  if (pictureRecords_.size() >= kPicturesKept) pictureRecords_.erase(pictureRecords_.begin());
  pictureRecords_.push_back(std::move(record));
}

// --- temporary figures

void Screen::OpenFigure(FigureMemory& memory, FigurePen pen) {
  const int page = static_cast<int>(mode_);
  if (memory.page_ != page || memory.picture_ != pictures_[page]) {
    // Remembered on a page that has been cleared since, or on another page.
    memory.Forget();
    memory.page_ = page;
    memory.picture_ = pictures_[page];
  }
  // Only the address is kept, so the caller's memory must outlive the open figure.
  figure_ = &memory;
  figurePen_ = pen;
}

// Needs an open figure, as figure_ is used unchecked.
void Screen::FigureSet(std::size_t at, std::uint8_t colour) {
  const auto offset = static_cast<std::uint32_t>(at);
  figure_->Set({&offset, 1}, page().pixels.data(), figurePen_, colour);
}


}  // namespace korvex
