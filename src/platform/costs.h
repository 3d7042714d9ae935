// What each busy-wait iteration and each drawing step costs in machine time.
// The old game paced itself with empty counted loops; on the machine it was
// finished on, different loops ran at very different speeds, so every wait
// names the loop it stands for.
#pragma once

namespace korvex {

enum class LoopClass {
  CurvedPitch,    // the waits of the curved pitch (pitchDelay)
  StraightPitch,  // the straight deliveries (pitchDelay, changeOfPaceDelay)
  Field,          // wind-up, runner dots, steals, throws, banners, the title's rolling ball
  ScriptedPath,   // the scripted ball paths
  FlightPace,     // the paced steps of a free flight (delayCount, speedPause)
};

// Machine seconds per empty iteration of each loop class.
double SecondsPerIteration(LoopClass loop);

// Machine seconds per drawing primitive and per pixel that a fill colours.
inline constexpr double kSecondsPerPrimitive = 150e-6;
inline constexpr double kSecondsPerFillPixel = 0.5e-6;

}  // namespace korvex
