// Korvex Baseball in a browser page: the same game on the web host. The page
// never closes the program: when the player leaves the game it says so.
#include "platform/hosts/web_host.h"
#include "shell/cycle.h"
#include "shell/game.h"

int main() {
  korvex::WebHost host;
  korvex::Game game(host);
  // A swing is served at the first polling point after the key.
  game.m.beforePoll = [&] { host.ServePollPoint(game.m.clock(), game.m.keyboard); };
  korvex::RunProgram(game);
  host.Ended();
  return 0;
}
