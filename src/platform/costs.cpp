#include "platform/costs.h"

namespace korvex {

double SecondsPerIteration(LoopClass loop) {
  // What one empty iteration costs on the 486 the game is tuned for,
  // loop by loop, chosen so that game speed 10 and pitching speed 10 (the
  // settings the game itself recommends for that machine) feel as they did.
  // The reasoning and the measured lengths are in docs/timing.md.
  switch (loop) {
    // A curved pitch waits 600 iterations a step at pitching speed 10: about
    // a tenth of a second a step, a second from the mound to the plate.
    case LoopClass::CurvedPitch: return 160e-6;
    // The straight deliveries wait 500 (their change of pace 850) a step and
    // move only 3.5 to 6 pixels, so they cross the hitting window in three
    // or four steps: a little over a tenth of a second.
    case LoopClass::StraightPitch: return 85e-6;
    // The wind-up waits 3500 iterations twice: 0.7 s. The same cost gives the
    // runner dots, the throws of a pick-off or a steal and the banners their
    // pace of a few tenths of a second to a few seconds.
    case LoopClass::Field: return 100e-6;
    // A scripted path waits its delayCount (20 to 1000 at speed 10) once or
    // twice a dot, over some tens to a couple of hundred dots: a ball in play
    // lasts one to a few seconds.
    case LoopClass::ScriptedPath: return 50e-6;
    // A free flight waits delayCount (8000 to 20000 at speed 10) and then
    // speedPause (800) at each paced step: a routine fly ball, some half a
    // million iterations, stays in the air for about two seconds.
    case LoopClass::FlightPace: return 3.5e-6;
  }
  return 100e-6;
}

}  // namespace korvex
