// Korvex Baseball in a browser page: the same game on the web host. The page
// never closes the program: when the player leaves the game it says so.
#include "platform/hosts/web_host.h"
#include "shell/cycle.h"
#include "shell/game.h"

int main() {
  korvex::WebHost host;
  // A swing is served at the first polling point after the key: the machine
  // hands every polling point to the host.
  korvex::Game game(host);
  korvex::RunProgram(game);
  host.Ended();
  return 0;
}
