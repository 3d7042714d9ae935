// Letter marks of plays on the field: what the flight and the running game
// call at the end of a ball's path or a throw.
#pragma once

namespace korvex {

struct Game;

void MarkPlay(Game& g);
void DrawErrorScribbleLeft(Game& g);

}  // namespace korvex
