// Whether a window manager looks after the window: fullscreen is a request
// to it, and without one the host makes the window the screen's size itself.
#pragma once

struct SDL_Window;

namespace korvex {

// False on an X display that no window manager serves (bare X, a kiosk);
// true everywhere else, and whenever it cannot be told.
bool HasWindowManager(SDL_Window* window);

}  // namespace korvex
