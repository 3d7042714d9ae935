#include "platform/text_number.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <string>

namespace korvex {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Walks the text, skipping blanks between the characters it accepts.
class Reader {
 public:
  explicit Reader(std::string_view s) : s_(s) {}
  char Peek() {
    while (i_ < s_.size() && IsBlank(s_[i_])) ++i_;
    return i_ < s_.size() ? s_[i_] : '\0';
  }
  void Next() { ++i_; }

 private:
  std::string_view s_;
  std::size_t i_ = 0;
};

// The decimal order of the first significant digit of "ddd.ddd": 3 for "123.4",
// -1 for "0.01".
long OrderOfMagnitude(std::string_view digits) {
  const std::size_t point = std::min(digits.find('.'), digits.size());
  const std::size_t first = digits.find_first_of("123456789");
  if (first == std::string_view::npos) return 0;
  return first < point ? static_cast<long>(point - first) : -static_cast<long>(first - point - 1);
}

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
  while (IsDigit(in.Peek())) {
    digits += in.Peek();
    anyDigit = true;
    in.Next();
  }
  if (in.Peek() == '.') {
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

  if (digits.front() == '.') digits.insert(digits.begin(), '0');
  std::string text = digits + 'e' + std::to_string(exponent);

  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  const std::errc error = result.ec;
  if (error == std::errc::result_out_of_range) {
    value = OrderOfMagnitude(digits) + exponent > 0 ? std::numeric_limits<double>::max() : 0.0;
  } else if (error != std::errc()) {
    value = 0;
  }
  return negative && value != 0 ? -value : value;
}

}  // namespace korvex
