// The bits of a value as another type of the same size. Not every standard
// library the game is built with has std::bit_cast yet; both compilers have
// the built-in it is made of, usable in constant expressions too.
#pragma once

namespace korvex {

template <class To, class From>
constexpr To BitCast(const From& from) {
  static_assert(sizeof(To) == sizeof(From));
  return __builtin_bit_cast(To, from);
}

}  // namespace korvex
