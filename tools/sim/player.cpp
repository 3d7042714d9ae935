#include "player.h"

namespace korvex::sim {

Player ScriptedPlayer(int games, std::string gameSpeed, std::string pitchSpeed) {
  int finished = 0;
  return [=](VirtualHost& host, Waiting waiting) mutable {
    switch (waiting) {
      case Waiting::Page:
        host.TypeText("\r");
        break;
      case Waiting::GameSpeed:
      case Waiting::NewGameSpeed:
        host.TypeText(gameSpeed + "\r");
        break;
      case Waiting::PitchSpeed:
      case Waiting::NewPitchSpeed:
        host.TypeText(pitchSpeed + "\r");
        break;
      case Waiting::VisitorName:
        host.TypeText("Visitors\r");
        break;
      case Waiting::HomeName:
        host.TypeText("Home\r");
        break;
      case Waiting::PrePitch:
        host.TypeText("P");
        break;
      case Waiting::AnotherGame:
        host.TypeText(++finished < games ? "Y" : "N");
        break;
    }
  };
}

}  // namespace korvex::sim
