#include "platform/costs.h"

namespace korvex {

double SecondsPerIteration(LoopClass loop) {
  // Starting values: a curved pitch step at pitching speed 10 (a few hundred
  // iterations) lasts some tens of milliseconds; a routine fly ball paced by
  // hundreds of thousands of iterations lasts a second or two.
  switch (loop) {
    case LoopClass::CurvedPitch: return 150e-6;
    case LoopClass::StraightPitch: return 70e-6;
    case LoopClass::Field: return 100e-6;
    case LoopClass::ScriptedPath: return 50e-6;
    case LoopClass::FlightPace: return 3.5e-6;
  }
  return 100e-6;
}

}  // namespace korvex
