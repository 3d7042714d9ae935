#include "waiting.h"

#include <string>
#include <string_view>

namespace korvex::sim {
namespace {

// Each line the game asks for ends its prompt with the cursor, where the
// typing starts.
struct LinePrompt {
  std::string_view text;
  Waiting waiting;
};
constexpr LinePrompt kLinePrompts[] = {
    {"Choose the Game Speed You Want (1 - 20) ", Waiting::GameSpeed},
    {"Choose the Pitching Speed You Want (1 - 20) ", Waiting::PitchSpeed},
    {"Enter name of visiting team: ", Waiting::VisitorName},
    {"Enter name of home team: ", Waiting::HomeName},
    {"Select New Game Speed (1 - 20) ", Waiting::NewGameSpeed},
    {"Select New Pitching Speed (1 - 20) ", Waiting::NewPitchSpeed},
};

// The question at the end of a game, in the box over the field.
constexpr int kAnotherGameRow = 15, kAnotherGameColumn = 40;
constexpr std::string_view kAnotherGameText = "Type Y To Play Another Game";

// Columns firstColumn to lastColumn (1-based) of a row; any past the row's
// end are left out.
std::string_view TextAt(const Screen& screen, int row, int firstColumn, int lastColumn) {
  const std::string_view text = screen.RowText(row);
  const auto first = static_cast<std::size_t>(firstColumn - 1);
  if (lastColumn < firstColumn || first >= text.size()) return {};
  return text.substr(first, static_cast<std::size_t>(lastColumn - firstColumn + 1));
}

bool AnotherGameAsked(const Screen& screen) {
  const int last = kAnotherGameColumn + static_cast<int>(kAnotherGameText.size()) - 1;
  return screen.mode() == Mode::Graphics200 &&
         TextAt(screen, kAnotherGameRow, kAnotherGameColumn, last) == kAnotherGameText;
}

}  // namespace

Waiting WhatTheGameWaitsFor(const Screen& screen) {
  const std::string_view beforeCursor = TextAt(screen, screen.cursorRow(), 1, screen.cursorColumn() - 1);
  for (const LinePrompt& prompt : kLinePrompts) {
    if (beforeCursor.ends_with(prompt.text)) return prompt.waiting;
  }
  if (AnotherGameAsked(screen)) return Waiting::AnotherGame;
  if (screen.mode() == Mode::Graphics200) return Waiting::PrePitch;
  return Waiting::Page;
}

}  // namespace korvex::sim
