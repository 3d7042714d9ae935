// What each busy-wait iteration and each drawing step costs in machine time.
// The game paces itself with empty counted loops; on the 486 it is tuned
// for, different loops run at very different speeds, so every wait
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

// Machine seconds per drawing primitive (a colour read, a plot, one turtle
// command, one line or box) and per pixel that a fill colours. On the PC the
// graphics statements are slow next to an empty loop: at these
// costs the ball park's field comes up in a tenth of a second and its crowd,
// dot by dot, in about two thirds of a second, and every moving dot (a read,
// a plot and a plot back) adds under half a millisecond to its step.
inline constexpr double kSecondsPerPrimitive = 150e-6;
inline constexpr double kSecondsPerFillPixel = 0.5e-6;

}  // namespace korvex
