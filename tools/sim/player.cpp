#include "player.h"

#include <deque>
#include <memory>
#include <random>

namespace korvex::sim {

namespace {

// How long the player takes: up to three seconds on a page, up to one before
// a pitch. The clock runs on meanwhile, and the clock at the start of a game
// seeds its chance.
constexpr double kLongestOnAPage = 3.0;
constexpr double kLongestBeforeAPitch = 1.0;

struct PlayerState {
  explicit PlayerState(const PlayerSettings& s) : settings(s), generator(s.seed) {}
  PlayerSettings settings;
  std::mt19937 generator;
  int finished = 0;
  long long pitches = 0;                 // P pressed so far
  std::size_t nextChange = 0;            // in settings.speedChanges
  std::deque<std::string> dialogTexts;   // of the change under way

  double Upto(double longest) {
    // 24 bits of the generator, the same on every standard library.
    return static_cast<double>(generator() >> 8) / static_cast<double>(1u << 24) * longest;
  }
  std::string DialogText(const std::string& ownSpeed) {
    if (dialogTexts.empty()) return ownSpeed;
    std::string text = dialogTexts.front();
    dialogTexts.pop_front();
    return text;
  }
  bool ChangeDue() {
    const auto& changes = settings.speedChanges;
    while (nextChange < changes.size() && changes[nextChange].beforePitch <= pitches) ++nextChange;
    return nextChange < changes.size() && changes[nextChange].beforePitch == pitches + 1;
  }
};

}  // namespace

Player ScriptedPlayer(const PlayerSettings& settings) {
  auto state = std::make_shared<PlayerState>(settings);
  return [state](VirtualHost& host, Waiting waiting) {
    PlayerState& p = *state;
    switch (waiting) {
      case Waiting::Page:
        host.TypeTextAfter(p.Upto(kLongestOnAPage), "\r");
        break;
      case Waiting::GameSpeed:
        host.TypeText(p.settings.gameSpeed + "\r");
        break;
      case Waiting::PitchSpeed:
        host.TypeText(p.settings.pitchSpeed + "\r");
        break;
      case Waiting::NewGameSpeed:
        host.TypeText(p.DialogText(p.settings.gameSpeed) + "\r");
        break;
      case Waiting::NewPitchSpeed:
        host.TypeText(p.DialogText(p.settings.pitchSpeed) + "\r");
        break;
      case Waiting::VisitorName:
        host.TypeText("Visitors\r");
        break;
      case Waiting::HomeName:
        host.TypeText("Home\r");
        break;
      case Waiting::PrePitch:
        if (p.ChangeDue()) {
          const auto& texts = p.settings.speedChanges[p.nextChange++].texts;
          p.dialogTexts.assign(texts.begin(), texts.end());
          host.TypeText("S");
          break;
        }
        ++p.pitches;
        host.TypeTextAfter(p.Upto(kLongestBeforeAPitch), "P");
        break;
      case Waiting::AnotherGame:
        host.TypeText(++p.finished < p.settings.games ? "Y" : "N");
        break;
    }
  };
}

}  // namespace korvex::sim
