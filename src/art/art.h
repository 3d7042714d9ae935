// The title page and the ball park picture, and the turtle figures of the
// game page (art/figures.h), data every folder that draws a figure reads,
// with the players' poses drawn and taken away through one door (art/pose.h).
//
// Stays mutual, as the game's own flow: nothing; the pictures call no other
// game folder.
#pragma once

namespace korvex {

struct Game;

void DrawTitlePage(Game& g);
void DrawPennants(Game& g);
void DrawBunting(Game& g);

void DrawBallpark(Game& g);
void DrawStands(Game& g);
void DrawStandShadows(Game& g);

}  // namespace korvex
