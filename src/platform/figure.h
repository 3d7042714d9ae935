// A figure drawn over a picture for a while and taken away again: what it
// covers of the page, so that taking it away puts the page back as it was.
//
// While a figure is open on the screen (FigureScope), the pixels that plots,
// turtle strings and circles set go through its memory. Drawn, each pixel is
// remembered with the colour it showed before the figure first covered it and
// the colour the figure gave it. Erased, each pixel gets its remembered colour
// back if it still shows the figure's colour; a pixel that something else has
// drawn over since keeps what it shows; and a pixel the figure never covered
// is left alone. Either way the memory forgets the pixel. The drawing work is
// the same as drawing the figure plainly. Lines, boxes, fills and text ignore
// an open figure.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace korvex {

class Screen;

enum class FigurePen { Draw, Erase };

class FigureMemory {
 public:
  bool empty() const { return held_ == 0 && overflow_.empty(); }

 private:
  friend class Screen;
  // The figure sets the pixels of `page` at these offsets: draws them in
  // `colour`, or erases them.
  void Set(std::span<const std::uint32_t> offsets, std::uint8_t* page, FigurePen pen, std::uint8_t colour);
  void Forget();
  // The pixels whose slot another one holds (or held when they were drawn).
  // Gives a pixel waiting there the colour; false when it is not there.
  bool CoverOverflow(std::uint32_t at, std::uint8_t colour);
  void EraseOverflow(std::uint32_t at, std::uint8_t* page);

  struct Pixel {
    std::uint32_t key = 0;  // the offset into the page plus 1; 0 for none
    std::uint8_t under = 0, shown = 0;
  };
  // Every pixel has a slot: its offset modulo kSlots. A figure is a few dozen
  // pixels within a few dozen rows of a page 640 wide, so two of them hardly
  // ever share a slot; the one that finds its slot taken waits in overflow_.
  static constexpr std::size_t kSlots = 4096;
  std::vector<Pixel> slots_;     // made at the first drawing
  std::vector<Pixel> overflow_;
  std::size_t held_ = 0;         // slots holding a pixel
  // The page the memory lies on: its mode and how many times it had been
  // cleared; a memory of a page cleared since is forgotten.
  int page_ = -1;
  std::uint64_t picture_ = 0;
};

// A figure open on the screen for as long as this object lives.
class FigureScope {
 public:
  FigureScope(Screen& screen, FigureMemory& memory, FigurePen pen);
  ~FigureScope();
  FigureScope(const FigureScope&) = delete;
  FigureScope& operator=(const FigureScope&) = delete;

 private:
  Screen& screen_;
};

// A turtle figure drawn or erased through `memory`: its start point plotted
// in `colour`, then the string run from there.
void TurtleFigure(Screen& screen, FigureMemory& memory, FigurePen pen, double x, double y,
                  std::string_view turtle, int colour);

}  // namespace korvex
