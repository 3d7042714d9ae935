// The running folder's own steps, for its files and its tests.
#pragma once

#include "running/running.h"

namespace korvex {

// A throw to a base in place of the pitch, from a row of a pitch table.
void PickoffThrow(Game& g);

}  // namespace korvex
