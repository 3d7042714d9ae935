// Waits for one pixel of the game's page to show a colour in the window titled
// "Korvex Baseball" and prints the microseconds from a start time to that moment.
// scripts/bench uses it for the time from starting the program to its first
// title-page pixel, and to wait for the ball park before it pitches.
//
//   first_pixel START_US PAGE_W PAGE_H X Y RRGGBB [TIMEOUT_S]
//
// START_US is the wall clock (CLOCK_REALTIME) in microseconds, as bash's
// EPOCHREALTIME gives it. The page shows as the largest centred 4:3 picture in
// the window, and (X, Y) is a pixel of the page, looked at in its middle. A
// colour counts when each channel is within 8 steps. Exit status 0 when seen,
// 1 on a timeout, 2 on bad arguments or no display.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <unistd.h>

namespace {

long long NowUs() {
  timespec t{};
  clock_gettime(CLOCK_REALTIME, &t);
  return static_cast<long long>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

// A window may go away between finding it and reading it: such errors only mean
// "look again".
bool g_failed = false;
int IgnoreError(Display*, XErrorEvent*) {
  g_failed = true;
  return 0;
}

bool IsGameWindow(Display* display, Window w) {
  char* name = nullptr;
  bool found = false;
  if (XFetchName(display, w, &name) && name) {
    found = std::strncmp(name, "Korvex Baseball", 15) == 0;
    XFree(name);
  }
  if (!found) return false;
  XWindowAttributes a{};
  return XGetWindowAttributes(display, w, &a) && a.map_state == IsViewable;
}

Window FindGameWindow(Display* display, Window w) {
  if (IsGameWindow(display, w)) return w;
  Window root_return = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, w, &root_return, &parent, &children, &count)) return 0;
  Window found = 0;
  for (unsigned i = 0; i < count && !found; ++i) found = FindGameWindow(display, children[i]);
  if (children) XFree(children);
  return found;
}

// The channel of a pixel under a mask, scaled to 0..255.
int Channel(unsigned long pixel, unsigned long mask) {
  if (!mask) return 0;
  int shift = 0;
  while (!((mask >> shift) & 1)) ++shift;
  const unsigned long bits = mask >> shift;
  return static_cast<int>(((pixel & mask) >> shift) * 255 / bits);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 7 || argc > 8 || std::strlen(argv[6]) != 6) {
    std::fprintf(stderr, "usage: first_pixel START_US PAGE_W PAGE_H X Y RRGGBB [TIMEOUT_S]\n");
    return 2;
  }
  const long long start = std::atoll(argv[1]);
  const int page_w = std::atoi(argv[2]), page_h = std::atoi(argv[3]);
  const int px = std::atoi(argv[4]), py = std::atoi(argv[5]);
  const unsigned long want = std::strtoul(argv[6], nullptr, 16);
  const double timeout = argc == 8 ? std::atof(argv[7]) : 20.0;
  const int want_r = (want >> 16) & 0xFF, want_g = (want >> 8) & 0xFF, want_b = want & 0xFF;

  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "first_pixel: no display\n");
    return 2;
  }
  XSetErrorHandler(IgnoreError);
  const long long deadline = NowUs() + static_cast<long long>(timeout * 1e6);
  Window window = 0;
  while (NowUs() < deadline) {
    g_failed = false;
    if (!window) window = FindGameWindow(display, DefaultRootWindow(display));
    if (window) {
      XWindowAttributes a{};
      if (!XGetWindowAttributes(display, window, &a) || g_failed) {
        window = 0;
        continue;
      }
      // The largest 4:3 picture, centred.
      int pw = a.width, ph = a.height;
      if (pw * 3 > ph * 4) pw = ph * 4 / 3; else ph = pw * 3 / 4;
      const int ox = (a.width - pw) / 2, oy = (a.height - ph) / 2;
      const int wx = ox + (2 * px + 1) * pw / (2 * page_w);
      const int wy = oy + (2 * py + 1) * ph / (2 * page_h);
      XImage* image = nullptr;
      if (wx >= 0 && wy >= 0 && wx < a.width && wy < a.height)
        image = XGetImage(display, window, wx, wy, 1, 1, AllPlanes, ZPixmap);
      XSync(display, False);
      if (!image || g_failed) {
        if (image) XDestroyImage(image);
        window = 0;  // gone or unmapped: find it again
      } else {
        const unsigned long p = XGetPixel(image, 0, 0);
        const int r = Channel(p, a.visual->red_mask), g = Channel(p, a.visual->green_mask),
                  b = Channel(p, a.visual->blue_mask);
        XDestroyImage(image);
        if (std::abs(r - want_r) <= 8 && std::abs(g - want_g) <= 8 && std::abs(b - want_b) <= 8) {
          std::printf("%lld\n", NowUs() - start);
          XCloseDisplay(display);
          return 0;
        }
      }
    }
    usleep(1000);
  }
  XCloseDisplay(display);
  return 1;
}
