// Stand-ins until the real procedures of this folder are written; each
// procedure moves out of this file when it is written for real.
#include "running/running.h"
#include "shell/game.h"

namespace korvex {}  // namespace korvex
