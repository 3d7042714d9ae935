/*
 * Checks the number ValueOfText takes from the front of a text, comparing exactly, over short
 * texts and a few extreme ones.
 */
#include "platform/text_number.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace korvex {
namespace {

struct TextCase {
  const char* text;
  double value;
};

TEST(ValueOfText, ReadsTheLeadingNumber) {
  constexpr TextCase kCases[] = {
      {"20", 20},   {"1", 1},     {"1e1", 10},  {"2.5", 2.5}, {"21", 21},   {"0", 0},
      {"abc", 0},   {"", 0},      {"-3", -3},   {" 7", 7},    {"7x", 7},    {"1 0", 10},
      {"+4", 4},    {".5", 0.5},  {"-.25", -0.25}, {"1.5E+2", 150}, {"25e-1", 2.5},
      {"3d2", 300}, {"1e", 1},    {"1e+", 1},   {"4.", 4},    {".", 0},     {"-", 0},
      {"e5", 0},    {"12abc34", 12}, {"1.2.3", 1.2}, {" - 1 2 . 5 ", -12.5}, {"1e400", std::numeric_limits<double>::max()},
      {"1e-400", 0},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(ValueOfText(c.text), c.value) << '"' << c.text << '"';
  }
}

TEST(ValueOfText, SurvivesExtremeText) {
  EXPECT_EQ(ValueOfText(std::string(5000, '9') + "e-99999999999999999999"), 0);
  EXPECT_EQ(ValueOfText("-" + std::string(400, '9')), -std::numeric_limits<double>::max());
  // The digits alone are 1e-401 and would vanish, so place and exponent have to be added (-401 +
  // 400 = -1) before the range is judged.
  EXPECT_EQ(ValueOfText("0." + std::string(400, '0') + "1e400"), 0.1);
  // The length of 3 keeps the zero byte and the 9 behind it in the string.
  EXPECT_EQ(ValueOfText(std::string("5\0" "9", 3)), 5);
}

}  // namespace
}  // namespace korvex
