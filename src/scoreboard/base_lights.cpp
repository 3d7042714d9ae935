// The lights at the three bases and the base state in words.
#include <cstdint>
#include <string_view>

#include "scoreboard/layout.h"
#include "scoreboard/scoreboard.h"
#include "shell/game.h"

namespace korvex {
namespace {

struct BaseStateRow {
  int16_t code;
  bool first, second, third;  // a runner on the base
  std::string_view caption;   // 17 characters
};

constexpr BaseStateRow kBaseStates[] = {
    {0, false, false, false, "   Bases Empty   "},
    {1, true, false, false, "  Runner on 1st  "},
    {2, false, true, false, "  Runner on 2nd  "},
    {3, false, false, true, "  Runner on 3rd  "},
    {12, true, true, false, "Runners 1st & 2nd"},
    {13, true, false, true, "Runners 1st & 3rd"},
    {23, false, true, true, "Runners 2nd & 3rd"},
    {123, true, true, true, "  Bases Loaded   "},
};

const BaseStateRow* FindBaseState(int16_t code) {
  for (const BaseStateRow& row : kBaseStates) {
    if (row.code == code) return &row;
  }
  return nullptr;
}

void DrawLight(Screen& screen, const layout::Box& light, bool runner) {
  screen.Line(light.x1, light.y1, light.x2, light.y2,
              runner ? layout::kRunnerLightColour : layout::kEmptyLightColour,
              LineKind::FilledBox);
}

}  // namespace

void ShowBaseState(Game& g) {
  Screen& screen = g.m.screen;
  const BaseStateRow* row = FindBaseState(g.s.baseState);
  // The place is blanked and the caption printed over the blanks; nothing
  // shows the page in between, so only the blanks it leaves uncovered are
  // printed (and the caption, printed over itself, is not drawn again).
  const int covered = row == nullptr ? 0 : static_cast<int>(row->caption.size());
  layout::PrintBlanksAt(screen, {layout::kBaseStateCaption.row, layout::kBaseStateCaption.col + covered},
                        layout::kBaseStateBlanks - covered);
  if (row == nullptr) return;
  DrawLight(screen, layout::kFirstBaseLight, row->first);
  DrawLight(screen, layout::kSecondBaseLight, row->second);
  DrawLight(screen, layout::kThirdBaseLight, row->third);
  layout::SetTextColours(screen, layout::kTextColour);
  layout::PrintAt(screen, layout::kBaseStateCaption, row->caption);
}

}  // namespace korvex
