#include "platform/text_number.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace korvex {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Walks the text, skipping blanks between the characters it accepts. The
// blanks are passed as soon as a character is taken, so a look at the next
// one costs nothing.
class Reader {
 public:
  explicit Reader(std::string_view s) : s_(s) { SkipBlanks(); }
  char Peek() const { return i_ < s_.size() ? s_[i_] : '\0'; }
  void Next() {
    ++i_;
    SkipBlanks();
  }

 private:
  void SkipBlanks() {
    while (i_ < s_.size() && IsBlank(s_[i_])) ++i_;
  }
  std::string_view s_;
  std::size_t i_ = 0;
};

}  // namespace

double ValueOfText(std::string_view s) {
  Reader in(s);
  bool negative = false;
  if (in.Peek() == '-' || in.Peek() == '+') {
    negative = in.Peek() == '-';
    in.Next();
  }

  // The digits go into a plain "ddd.ddd" text; the exponent is kept apart as a
  // number, saturated so that no run of digits can overflow it.
  std::string digits;
  bool anyDigit = false;
  // A whole number of up to 15 digits is held exactly as it is read.
  constexpr std::size_t kExactDigits = 15;
  double whole = 0;
  while (IsDigit(in.Peek())) {
    digits += in.Peek();
    whole = whole * 10 + (in.Peek() - '0');
    anyDigit = true;
    in.Next();
  }
  const bool fraction = in.Peek() == '.';
  if (fraction) {
    digits += '.';
    in.Next();
    while (IsDigit(in.Peek())) {
      digits += in.Peek();
      anyDigit = true;
      in.Next();
    }
  }
  if (!anyDigit) return 0;

  long exponent = 0;
  const char e = static_cast<char>(std::toupper(static_cast<unsigned char>(in.Peek())));
  if (e == 'E' || e == 'D') {
    in.Next();
    bool negativeExponent = false;
    if (in.Peek() == '-' || in.Peek() == '+') {
      negativeExponent = in.Peek() == '-';
      in.Next();
    }
    constexpr long kExponentLimit = 100000;
    while (IsDigit(in.Peek())) {
      if (exponent < kExponentLimit) exponent = exponent * 10 + (in.Peek() - '0');
      in.Next();
    }
    if (negativeExponent) exponent = -exponent;
  }

  if (!fraction && exponent == 0 && digits.size() <= kExactDigits) return negative && whole != 0 ? -whole : whole;
  if (digits.front() == '.') digits.insert(digits.begin(), '0');
  std::string text = digits + 'e' + std::to_string(exponent);

  // strtod rather than std::from_chars, which not every standard library the
  // game is built with can do for doubles; the program never sets a locale,
  // so the decimal point is '.'. Too small a value comes back as 0 (or the
  // nearest tiny value), too large a one as infinity.
  double value = std::strtod(text.c_str(), nullptr);
  if (std::isinf(value)) value = std::numeric_limits<double>::max();
  return negative && value != 0 ? -value : value;
}

}  // namespace korvex
