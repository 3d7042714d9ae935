#include "platform/figure.h"

#include <algorithm>

#include "platform/screen.h"

namespace korvex {

void FigureMemory::Set(std::span<const std::uint32_t> offsets, std::uint8_t* page, FigurePen pen,
                       std::uint8_t colour) {
  if (pen == FigurePen::Erase && empty()) return;  // nothing to put back
  if (slots_.empty()) slots_.resize(kSlots);
  // Kept in locals: the compiler must assume that a write to the page may
  // change anything reached through a pointer.
  Pixel* const slots = slots_.data();
  std::size_t held = held_;
  if (pen == FigurePen::Erase) {
    for (const std::uint32_t at : offsets) {
      Pixel& slot = slots[at % kSlots];
      if (slot.key == at + 1) {
        if (page[at] == slot.shown) page[at] = slot.under;
        slot.key = 0;
        --held;
      } else if (!overflow_.empty()) {
        EraseOverflow(at, page);
      }
      // Otherwise never covered: left alone.
    }
  } else {
    for (const std::uint32_t at : offsets) {
      Pixel& slot = slots[at % kSlots];
      if (slot.key == at + 1) {
        slot.shown = colour;  // covered already: what lies under it is remembered
      } else if (!overflow_.empty() && CoverOverflow(at, colour)) {
        // Covered already, and waiting in overflow_ since before its slot came free.
      } else if (slot.key == 0) {
        slot = Pixel{at + 1, page[at], colour};
        ++held;
      } else {
        overflow_.push_back(Pixel{at + 1, page[at], colour});
      }
      page[at] = colour;
    }
  }
  held_ = held;
}

bool FigureMemory::CoverOverflow(std::uint32_t at, std::uint8_t colour) {
  for (Pixel& p : overflow_) {
    if (p.key == at + 1) {
      p.shown = colour;
      return true;
    }
  }
  return false;
}

void FigureMemory::EraseOverflow(std::uint32_t at, std::uint8_t* page) {
  for (Pixel& p : overflow_) {
    if (p.key != at + 1) continue;
    if (page[at] == p.shown) page[at] = p.under;
    p = overflow_.back();
    overflow_.pop_back();
    return;
  }
}

void FigureMemory::Forget() {
  if (held_ != 0) std::fill(slots_.begin(), slots_.end(), Pixel{});
  held_ = 0;
  overflow_.clear();
}

FigureScope::FigureScope(Screen& screen, FigureMemory& memory, FigurePen pen) : screen_(screen) {
  screen_.OpenFigure(memory, pen);
}

FigureScope::~FigureScope() { screen_.CloseFigure(); }

void TurtleFigure(Screen& screen, FigureMemory& memory, FigurePen pen, double x, double y,
                  std::string_view turtle, int colour) {
  const FigureScope scope(screen, memory, pen);
  screen.Plot(x, y, colour);
  screen.Turtle(turtle);
}

}  // namespace korvex
