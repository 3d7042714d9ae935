// Closing a window the way a window manager does: WM_DELETE_WINDOW.
#include <X11/Xlib.h>
#include <cstdlib>
int main(int argc, char** argv) {
  if (argc != 2) return 2;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 1;
  // Base 0 takes the id in decimal or, with 0x in front, in hexadecimal.
  const Window window = std::strtoul(argv[1], nullptr, 0);
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &e);
  // XSendEvent only queues the request; closing the display flushes that queue, so the message
  // leaves before the program ends.
  XCloseDisplay(display);
  return 0;
}
