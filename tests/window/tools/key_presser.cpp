// Keys through the X server's test extension, one word at a time:
// "repeat" (auto-repeat on, as a real keyboard has it), "down:KEYSYM",
// "up:KEYSYM", "sleep:MS". Prints "KEYSYM microseconds" for every press, at
// the moment the server had it.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
int main(int argc, char** argv) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 1;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    const auto colon = word.find(':');
    const std::string what = word.substr(0, colon);
    const std::string arg = colon == std::string::npos ? "" : word.substr(colon + 1);
    if (what == "repeat") {
      XAutoRepeatOn(display);
      XkbSetAutoRepeatRate(display, XkbUseCoreKbd, 250, 33);
      XSync(display, False);
      continue;
    }
    if (what == "sleep") {
      std::this_thread::sleep_for(std::chrono::microseconds(std::atol(arg.c_str()) * 1000));
      continue;
    }
    const KeySym sym = XStringToKeysym(arg.c_str());
    const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(display, sym);
    if (code == 0) return 2;
    XTestFakeKeyEvent(display, code, what == "down" ? True : False, CurrentTime);
    XSync(display, False);
    if (what == "down") {
      const auto us = std::chrono::duration_cast<std::chrono::microseconds>(
                          std::chrono::system_clock::now().time_since_epoch()).count();
      std::printf("%s %lld\n", arg.c_str(), static_cast<long long>(us));
    }
  }
  XCloseDisplay(display);
  return 0;
}
