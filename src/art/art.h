// The title page and the ball park picture.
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
