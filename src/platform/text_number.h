// Reading a number out of typed text, the way the PC's conversion does:
// the leading number counts, whatever follows it is ignored, and text without a
// number is worth 0.
#pragma once

#include <string_view>

namespace korvex {

// Blanks are skipped anywhere inside the number ("1 0" is 10); then an optional
// sign, digits, an optional decimal point and digits, an optional exponent
// (E or D, either case, optional sign, digits). Stops at the first character
// that does not fit. A value too large to hold comes back as the largest
// finite value of its sign.
double ValueOfText(std::string_view s);

}  // namespace korvex
