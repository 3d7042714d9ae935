// Korvex Baseball: opens the window and runs the machine.
#include <exception>
#include <iostream>

#include "platform/hosts/sdl_host.h"
#include "platform/machine.h"
#include "test_picture.h"

int main() {
  try {
    korvex::SdlHost host;
    korvex::Machine machine(host);
    korvex::DrawTestPicture(machine.screen);
    host.Present(machine.screen);
    // Keys do nothing yet; closing the window ends the program.
    for (;;) machine.ReadKey();
  } catch (const korvex::HostClosed&) {
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "korvex: " << e.what() << '\n';
    return 1;
  }
}
