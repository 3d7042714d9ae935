// The PC's counted loop, for the scripted ball paths.
#pragma once

#include <limits>
#include <type_traits>

namespace korvex {

// FOR counter = first TO last STEP step: the bounds are taken once; the body
// runs while the counter has not passed `last` (at most `last` for a step of
// 0 or more, at least `last` for a negative step); then the step is added.
// Afterwards the counter holds the first value past `last`. An int16 counter
// that would overflow stops where it is.
//
// A loop that could never end, with a step of 0 or one too small to move the
// counter, ends at once instead.
template <typename Counter, typename Body>
void CountedLoop(Counter& counter, Counter first, Counter last, Counter step, Body&& body) {
  const auto notPast = [&] { return step >= 0 ? counter <= last : counter >= last; };
  counter = first;
  if (!notPast()) return;
  if (static_cast<Counter>(first + step) == first) return;
  while (notPast()) {
    body();
    if constexpr (std::is_integral_v<Counter>) {
      const long next = static_cast<long>(counter) + static_cast<long>(step);
      if (next > std::numeric_limits<Counter>::max() || next < std::numeric_limits<Counter>::min()) {
        return;
      }
      counter = static_cast<Counter>(next);
    } else {
      const Counter next = counter + step;
      if (next == counter) return;
      counter = next;
    }
  }
}

}  // namespace korvex
