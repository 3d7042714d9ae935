// Letter marks of plays on the field, and the home-run banners.
#pragma once

namespace korvex {

struct Game;

void MarkPlay(Game& g);
void DrawErrorScribbleLeft(Game& g);
void ShowHomeRunBanner(Game& g);
void ShowGrandSlamBanner(Game& g);

}  // namespace korvex
