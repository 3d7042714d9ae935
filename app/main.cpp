// Korvex Baseball: opens the window and plays until the player leaves the
// game or closes the window.
#include <exception>
#include <iostream>

#include "platform/hosts/sdl_host.h"
#include "shell/cycle.h"
#include "shell/game.h"

int main() {
  try {
    korvex::SdlHost host;
    korvex::Game game(host);
    korvex::RunProgram(game);
    return 0;
  } catch (const korvex::HostClosed&) {
    // The window was closed, wherever the game was waiting.
    return 0;
  } catch (const std::exception& e) {
    // No display to open the window on, or no window to be had.
    std::cerr << "korvex: " << e.what() << '\n';
    return 1;
  }
}
