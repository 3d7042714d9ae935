#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "scoreboard/marks.h"
#include "support/flight_fixture.h"

namespace korvex::test {
namespace {

class MarkTest : public FlightTest {
 protected:
  // Runs MarkPlay, noting the colour of one pixel at every frame shown.
  std::vector<int> WatchPixel(int x, int y, void (*routine)(Game&) = MarkPlay) {
    std::vector<int> seen;
    host.onPresent = [&](const Screen& screen) { seen.push_back(screen.PixelAt(x, y)); };
    routine(g);
    host.onPresent = nullptr;
    return seen;
  }
  static bool Shows(const std::vector<int>& seen, int colour) {
    return std::find(seen.begin(), seen.end(), colour) != seen.end();
  }
  // How many times the pixel turned to the colour.
  static int Blinks(const std::vector<int>& seen, int colour) {
    int blinks = 0;
    for (std::size_t i = 0; i < seen.size(); ++i) {
      blinks += seen[i] == colour && (i == 0 || seen[i - 1] != colour) ? 1 : 0;
    }
    return blinks;
  }
  int SoundedNotes() const {
    int n = 0;
    for (const Note& note : host.notes()) n += note.frequency > 0 ? 1 : 0;
    return n;
  }
};

TEST_F(MarkTest, KindWithoutARowForTheModeDrawsNothing) {
  struct Case {
    float mode, kind;
  };
  const Case cases[] = {{11, 5}, {7, 1}, {0, 4}, {3, 5}, {5, 7}, {16, 1}, {0.5f, 1}, {6, 0}};
  const std::vector<std::uint8_t> field = g.m.screen.pixels();
  for (const Case& c : cases) {
    s.flightMode = c.mode;
    s.markKind = c.kind;
    s.ballX = 100;
    s.ballHeight = 60;
    int changedFrames = 0;
    host.onPresent = [&](const Screen& screen) { changedFrames += screen.pixels() != field; };
    MarkPlay(g);
    host.onPresent = nullptr;
    EXPECT_EQ(changedFrames, 0) << c.mode << "/" << c.kind;
    EXPECT_TRUE(g.m.screen.pixels() == field) << c.mode << "/" << c.kind;
    EXPECT_TRUE(host.notes().empty());
  }
}

TEST_F(MarkTest, BannerWaitByGameSpeed) {
  ExpectCountsBySpeed(MarkPlay, 7, {{"1", 50}, {"9", 240}, {"10", 250}, {"20", 500}, {"0", 7}, {"abc", 7}});
}

// Where a mark goes, shown by the top of its first stroke (every glyph
// starts with U4 or U6 from its anchor), held a second and erased.
TEST_F(MarkTest, MarksAtTheEndOfEachPath) {
  struct Case {
    float mode, kind, hopVariant;
    int x, top, colour;
  };
  const Case cases[] = {
      {0, 1, 0, 100, 144, 9},   // H over the ball: (ballX, 210 - ballHeight)
      {2, 5, 0, 100, 144, 13},  // F
      {4, 2, 0, 120, 51, 12},   // O beside the roller: (ballX + 20, ballHeight - 5)
      {5, 1, 0, 125, 174, 9},   // H ahead of the creeper: (ballX + 25, creepY)
      {3, 6, 1, 90, 48, 12},    // DP over the hop's last mid-step dot
      {3, 6, 0, 120, 49, 12},   // DP of a mode-3 ball with no hop of its own: as the roller
      {3, 1, 2, 40, 164, 9},    // H at the last bounce
      {11, 2, 0, 250, 134, 12}, // O at the liner's end
      {15, 1, 0, 60, 104, 9},   // H at the zigzag's last second dot
  };
  for (const Case& c : cases) {
    NewPlay();
    s.flightMode = c.mode;
    s.markKind = c.kind;
    s.hopVariant = c.hopVariant;
    s.ballX = 100;
    s.ballHeight = 60;
    s.creepY = 180;
    s.hopMidX = 90;
    s.hopMidDY = 6;
    s.bounceX = 40;
    s.bounceY = 170;
    s.linerX = 250;
    s.linerY = 138;
    s.zigX2 = 60;
    s.zigY2 = 110;
    const auto seen = WatchPixel(c.x, c.top);
    EXPECT_TRUE(Shows(seen, c.colour)) << c.mode << "/" << c.kind;
    EXPECT_EQ(g.m.screen.PixelAt(c.x, c.top), kGrass) << c.mode << "/" << c.kind;
  }
}

TEST_F(MarkTest, DoublePlaysOffTheGroundRedrawTheFielders) {
  struct Case {
    float mode, kind;
    bool fielders;
  };
  for (const Case c : {Case{4, 6, true}, Case{5, 6, true}, Case{4, 2, false}, Case{0, 6, false}}) {
    NewPlay();
    s.flightMode = c.mode;
    s.markKind = c.kind;
    s.ballX = 100;
    s.ballHeight = 120;
    MarkPlay(g);
    EXPECT_EQ(FindColour(g.m.screen, 11).has_value(), c.fielders) << c.mode << "/" << c.kind;
  }
}

TEST_F(MarkTest, TriplePlayBlinksThreeTimes) {
  s.flightMode = 5;
  s.markKind = 8;
  s.ballX = 100;
  s.creepY = 150;
  const auto seen = WatchPixel(100, 144);
  EXPECT_EQ(Blinks(seen, 10), 3);
  EXPECT_EQ(g.m.screen.PixelAt(100, 144), kGrass);
  EXPECT_TRUE(FindColour(g.m.screen, 11).has_value());  // the fielders are back
}

TEST_F(MarkTest, ErrorScribbleSquirtsLeftToItsEAndIsErased) {
  const std::vector<std::uint8_t> field = g.m.screen.pixels();
  s.markX = 200;
  s.markY = 120;
  const auto start = WatchPixel(200, 120, DrawErrorScribbleLeft);
  EXPECT_TRUE(Shows(start, 14));
  NewPlay();
  const auto e = WatchPixel(180, 102, DrawErrorScribbleLeft);  // the top of the E's stroke
  EXPECT_TRUE(Shows(e, 14));
  EXPECT_TRUE(g.m.screen.pixels() == field);

  // A misplayed free flight scribbles from where the ball came down.
  s.flightMode = 1;
  s.markKind = 3;
  s.ballX = 300;
  s.ballHeight = 40;
  EXPECT_TRUE(Shows(WatchPixel(300, 170), 14));
  EXPECT_TRUE(g.m.screen.pixels() == field);
}

TEST_F(MarkTest, HomeRunFlashesItsBannerToItsTune) {
  struct Case {
    float mode, homeRunFlag;
    int notes;       // sounded notes of the tune
    int fillX, fillY, finalFill;
  };
  const Case cases[] = {
      {0, 1, 10, 10, 42, 12},   // HOME RUN!!!! in red
      {9, 1, 10, 10, 42, 12},   // off the end of the arc too
      {2, 123, 18, 10, 43, 9},  // GRAND SLAM!, left in blue
  };
  for (const Case& c : cases) {
    NewPlay();
    host.ClearNotes();
    s.flightMode = c.mode;
    s.markKind = 7;
    s.homeRunFlag = c.homeRunFlag;
    s.ballX = 600;
    s.ballHeight = 140;
    s.arcCenterX = -15;
    s.arcCenterY = 95;
    s.arcRadiusX = 265;
    s.arcRadiusY = 100;
    s.arcStart = 5;
    s.arcEnd = 6.283186f;
    s.arcEnd2 = 0.962477f;
    MarkPlay(g);
    EXPECT_EQ(SoundedNotes(), c.notes) << c.mode << "/" << c.homeRunFlag;
    EXPECT_EQ(g.m.screen.PixelAt(c.fillX, c.fillY), c.finalFill) << c.mode << "/" << c.homeRunFlag;
  }
}

TEST_F(MarkTest, NoBannerForAHomeRunOnAScriptedPath) {
  s.flightMode = 12;
  s.markKind = 7;
  s.homeRunFlag = 123;
  MarkPlay(g);
  EXPECT_TRUE(host.notes().empty());
}

}  // namespace
}  // namespace korvex::test
