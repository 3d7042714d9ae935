#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "art/art.h"
#include "platform/hosts/virtual_host.h"
#include "shell/game.h"

namespace korvex {
namespace {

std::string TextAt(const Screen& screen, int row, int col, int length) {
  std::string text;
  for (int c = col; c < col + length; ++c) text += screen.CharAt(row, c);
  return text;
}

// The title page as the player leaves it, with a key pressed at the prompt.
struct TitlePage {
  TitlePage() {
    host.onWaitForKey = [this](VirtualHost& h, double) {
      ++keyWaits;
      h.TypeText(" ");
    };
  }
  VirtualHost host;
  Game g{host};
  int keyWaits = 0;
};

TEST(TitlePage, DecorationsAndLetteringInTheirColours) {
  TitlePage page;
  DrawTitlePage(page.g);
  const Screen& screen = page.g.m.screen;
  ASSERT_EQ(screen.mode(), Mode::Graphics480);

  struct Case {
    int x, y, colour;
    const char* what;
  };
  const Case cases[] = {
      {22, 27, 4, "red pennant"},           {132, 27, 8, "grey pennant"},
      {242, 27, 9, "light blue pennant"},   {352, 27, 14, "yellow pennant"},
      {462, 27, 2, "green pennant"},        {572, 27, 3, "cyan pennant"},
      {2, 30, 15, "a pennant's edge"},      {86, 27, 15, "a pennant's tip"},
      {572, 95, 12, "upper right-edge pennant"},
      {572, 163, 10, "lower right-edge pennant"},
      {84, 412, 4, "red middle of a fan"},  {39, 404, 15, "white ring of a fan"},
      {14, 404, 1, "blue ring of a fan"},   {561, 412, 4, "red middle of the last fan"},
      {84, 399, 0, "nothing above a fan"},
      {80, 226, 15, "BASEBALL starts at its plotted point"},
      {15, 135, 15, "KORVEX starts at its plotted point"},
      {595, 390, 15, "the batter's first step"},
      {16, 350, 15, "the pitcher's first point"},
      {320, 300, 0, "the rolling ball is gone"},
  };
  for (const Case& c : cases) EXPECT_EQ(screen.PixelAt(c.x, c.y), c.colour) << c.what;

  EXPECT_EQ(TextAt(screen, 25, 60, 13), "Press any key");
  EXPECT_EQ(TextAt(screen, 20, 32, 2), "By");
  EXPECT_EQ(page.keyWaits, 1);
}

TEST(TitlePage, PlaysTheTitleTuneInTheBackground) {
  TitlePage page;
  DrawTitlePage(page.g);
  std::vector<double> heard;
  for (const Note& n : page.host.notes()) {
    if (n.frequency > 0) heard.push_back(n.frequency);
  }
  // L8 O3 G O4 C E G4 E G2
  const std::vector<double> tune = {NoteFrequency(3, 7), NoteFrequency(4, 0), NoteFrequency(4, 4),
                                    NoteFrequency(4, 7), NoteFrequency(4, 4), NoteFrequency(4, 7)};
  EXPECT_EQ(heard, tune);
  EXPECT_TRUE(page.g.m.speaker.background());
}

// A key pressed while the page waits ends the wait and stays queued, so it
// also answers "Press any key": the page asks for no second key.
TEST(TitlePage, AKeyDuringTheWaitsAnswersThePrompt) {
  TitlePage page;
  page.host.TypeText("x");
  DrawTitlePage(page.g);
  EXPECT_EQ(page.keyWaits, 0);
  EXPECT_FALSE(page.g.m.keyboard.HasKey());
  EXPECT_EQ(TextAt(page.g.m.screen, 25, 60, 13), "Press any key");
}

// The ball rolls across the pitcher's drawing. Once it has gone by, the page
// is as it was drawn, apart from the credit lines printed after it.
TEST(TitlePage, TheRollingBallLeavesThePictureAsItWas) {
  // Keeps the page last shown before the title tune starts, just before the ball rolls.
  struct TuneWatchingHost : VirtualHost {
    void Present(const Screen& screen) override {
      VirtualHost::Present(screen);
      if (!tuneStarted) beforeTheBall = screen.pixels();
    }
    void QueueNote(const Note& note) override {
      tuneStarted = true;
      VirtualHost::QueueNote(note);
    }
    bool tuneStarted = false;
    std::vector<std::uint8_t> beforeTheBall;
  };
  TuneWatchingHost host;
  host.TypeText(" ");
  Game g(host);
  DrawTitlePage(g);
  const Screen& screen = g.m.screen;
  ASSERT_EQ(host.beforeTheBall.size(), screen.pixels().size());
  constexpr int kShoulderX = 61, kShoulderY = 304;  // the pitcher's, on the ball's row
  EXPECT_EQ(host.beforeTheBall[static_cast<std::size_t>(kShoulderY) * 640 + kShoulderX], 15);

  for (int row = 1; row <= screen.textRows(); ++row) {
    int first = 0, last = -1;  // the columns printed on this row since
    for (int col = 1; col <= screen.textColumns(); ++col) {
      if (screen.CharAt(row, col) == ' ') continue;
      if (first == 0) first = col;
      last = col;
    }
    for (int y = (row - 1) * 16; y < row * 16; ++y) {
      for (int x = 0; x < screen.width(); ++x) {
        const int col = x / 8 + 1;
        if (col >= first && col <= last) continue;
        ASSERT_EQ(screen.PixelAt(x, y), host.beforeTheBall[static_cast<std::size_t>(y) * 640 + x])
            << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace korvex
