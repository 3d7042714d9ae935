// Where the pitch cycle goes after a booking. Every booking returns its
// successor and one loop (shell/own.h) runs them, so the stack stays flat.
#pragma once

namespace korvex {

enum class Next { PitchStartChecked, PitchStart, PlayResetThenPitchStart, Restart, Quit };

}  // namespace korvex
