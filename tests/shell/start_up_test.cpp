#include "shell/own.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/hosts/virtual_host.h"
#include "scoreboard/scoreboard.h"
#include "shell/game.h"
#include "support/game_page.h"

namespace korvex {
namespace {

using test::TextAt;

using test::Beeps;
using test::Shows;

// What the player is looking at while the game waits for a key.
enum class Page {
  Title, Welcome, Speeds, MoreInformation, GameSpeed, PitchSpeed, Visitors, Home,
  PrePitch, NewGameSpeed, NewPitchSpeed, AnotherGame, Unknown,
};

Page PageShown(const Screen& screen) {
  if (screen.mode() == Mode::Graphics480) {
    if (Shows(screen, 25, 60, "Press any key")) return Page::Title;
    if (Shows(screen, 6, 22, "Welcome To Korvex Baseball")) return Page::Welcome;
    if (Shows(screen, 6, 30, "PLAYING SPEEDS")) return Page::Speeds;
    if (Shows(screen, 7, 8, "The Game Speed and Pitching Speed")) return Page::MoreInformation;
    switch (screen.cursorRow()) {
      case 8: return Page::GameSpeed;
      case 15: return Page::PitchSpeed;
      case 17: return Page::Visitors;
      case 19: return Page::Home;
      default: return Page::Unknown;
    }
  }
  if (screen.mode() != Mode::Graphics200) return Page::Unknown;
  if (Shows(screen, 15, 40, "Type Y To Play Another Game")) return Page::AnotherGame;
  if (screen.cursorRow() == 3 && Shows(screen, 3, 18, "Select New Game Speed")) return Page::NewGameSpeed;
  if (screen.cursorRow() == 5 && Shows(screen, 5, 18, "Select New Pitching Speed")) return Page::NewPitchSpeed;
  return Page::PrePitch;
}

TEST(StartUp, ClockSeedAddsTheCodesOfTheSeconds) {
  struct Case {
    std::string_view clock;
    int seed;
  };
  const Case cases[] = {{"12:34:37", 55 + 51}, {"23:59:00", 96}, {"00:00:59", 57 + 53}};
  for (const Case& c : cases) EXPECT_EQ(ClockSeed(c.clock), c.seed) << c.clock;
}

// What the last game's tunes left in the speaker (the home team's bases-loaded
// tune sets tempo 255 and octave 3) does not speed up the next game's title
// and opening tunes.
TEST(StartUp, EveryGameStartsFromTheSpeakersOwnSettings) {
  auto startUpNotes = [](bool afterAGame) {
    VirtualHost host;
    Game g(host);
    if (afterAGame) g.m.PlayMusic("MB T255 L4 O3 D D D. O2 B A O3 D D D..");
    const std::size_t before = host.notes().size();
    host.onWaitForKey = [&g](VirtualHost& h, double) {
      switch (PageShown(g.m.screen)) {
        case Page::GameSpeed: h.TypeText("1\r"); break;
        case Page::PitchSpeed: h.TypeText("1\r"); break;
        case Page::Visitors: h.TypeText("Lions\r"); break;
        case Page::Home: h.TypeText("Tigers\r"); break;
        default: h.TypeText(" "); break;
      }
    };
    StartProgram(g);
    std::vector<std::pair<double, double>> heard;  // frequency, length
    for (std::size_t i = before; i < host.notes().size(); ++i) {
      heard.emplace_back(host.notes()[i].frequency, host.notes()[i].length);
    }
    return heard;
  };
  const auto fresh = startUpNotes(false);
  ASSERT_GT(fresh.size(), 6u) << "the title tune and the opening tune";
  EXPECT_EQ(startUpNotes(true), fresh);
}

TEST(StartUp, RefusedSpeedsAtStartUpBeepAndAskAgain) {
  VirtualHost host;
  Game g(host);
  // Title, welcome and speeds pages, then 0 and abc refused; a key at a time
  // as the game waits for it, so each beep is heard before the next.
  std::string keys = "a b 0\r5\rabc\r3\rCubs\rSox\r";
  host.onWaitForKey = [&keys](VirtualHost& h, double) {
    if (keys.empty()) return;
    h.TypeText(keys.substr(0, 1));
    keys.erase(0, 1);
  };
  EXPECT_EQ(StartProgram(g), Next::PlayResetThenPitchStart);
  EXPECT_EQ(g.s.gameSpeedText, "5");
  EXPECT_EQ(g.s.pitchSpeedText, "3");
  EXPECT_EQ(g.s.visitorName, "Cubs");
  EXPECT_EQ(g.s.homeName, "Sox");
  EXPECT_EQ(Beeps(host), 2);
  EXPECT_EQ(g.m.screen.mode(), Mode::Graphics200);
  EXPECT_EQ(g.s.inning, 1.0f);
  EXPECT_EQ(g.s.degreeFactor, 0.0177453f);
  EXPECT_EQ(g.s.sideIndex, 1.0f);
}

// The intro pages print in rows 5 to 25 of the title page. At the last page
// before the prompts the test wipes the whole page: only M's advice page draws
// the pennants and the bunting again, where the prompts leave them on show.
TEST(StartUp, OnlyMShowsTheAdvicePageAndDrawsTheDecorationsAgain) {
  struct Case {
    char key;
    bool advice;
  };
  const Case cases[] = {{'M', true}, {'m', true}, {'x', false}, {'\r', false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("key ") + c.key);
    VirtualHost host;
    Game g(host);
    std::vector<Page> pages;
    int topPennant = -1, bunting = -1;
    host.onWaitForKey = [&](VirtualHost& h, double) {
      Screen& screen = g.m.screen;
      const Page page = PageShown(screen);
      pages.push_back(page);
      switch (page) {
        case Page::Title: h.TypeText(" "); break;
        case Page::Welcome:
          EXPECT_EQ(screen.PixelAt(22, 27), 4) << "the top pennants stay";
          EXPECT_EQ(screen.PixelAt(84, 412), 4) << "the bunting stays";
          EXPECT_EQ(screen.PixelAt(572, 95), 0) << "the right-edge pennants go";
          EXPECT_EQ(screen.PixelAt(15, 135), 0) << "the title lettering goes";
          h.TypeText(" ");
          break;
        case Page::Speeds:
          if (!c.advice) screen.ClearScreen();
          h.PressKey(KeyForChar(c.key));
          break;
        case Page::MoreInformation:
          screen.ClearScreen();
          h.TypeText(" ");
          break;
        case Page::GameSpeed:
          topPennant = screen.PixelAt(22, 27);
          bunting = screen.PixelAt(84, 412);
          break;  // no key: the host closes
        default: break;
      }
    };
    EXPECT_THROW(StartProgram(g), HostClosed);
    const std::vector<Page> withAdvice = {Page::Title, Page::Welcome, Page::Speeds,
                                          Page::MoreInformation, Page::GameSpeed};
    const std::vector<Page> without = {Page::Title, Page::Welcome, Page::Speeds, Page::GameSpeed};
    EXPECT_EQ(pages, c.advice ? withAdvice : without);
    EXPECT_EQ(topPennant, c.advice ? 4 : 0);
    EXPECT_EQ(bunting, c.advice ? 4 : 0);
  }
}

// The whole program on the virtual host: two games from the first key, a
// change of speeds in the first, another game asked for at its end, the
// advice page and an empty home name in the second, and leaving at its end.
TEST(StartUp, TwoWholeGamesFromTheFirstKeyToLeaving) {
  VirtualHost host;
  Game g(host);
  int game = 0, prePitches = 0, prePitchesAtSpeedChange = -1;
  float delayBeforeChange = -1, delayAfterChange = -1;
  std::vector<Page> pages;
  std::vector<std::string> settingsAtTheEnd;

  host.onWaitForKey = [&](VirtualHost& h, double) {
    const Page page = PageShown(g.m.screen);
    if (page != Page::PrePitch || pages.empty() || pages.back() != Page::PrePitch) {
      pages.push_back(page);
    }
    const bool first = game == 0;
    switch (page) {
      case Page::Title:
      case Page::Welcome:
      case Page::MoreInformation: h.TypeText(" "); break;
      case Page::Speeds: h.TypeText(first ? "x" : "m"); break;
      case Page::GameSpeed: h.TypeText(first ? "1\r" : "3\r"); break;
      case Page::PitchSpeed: h.TypeText(first ? "1\r" : "2\r"); break;
      case Page::Visitors: h.TypeText(first ? "Lions\r" : "Bears\r"); break;
      case Page::Home: h.TypeText(first ? "Tigers\r" : "\r"); break;
      case Page::NewGameSpeed: h.TypeText("4\r"); break;
      case Page::NewPitchSpeed: h.TypeText("20\r"); break;
      case Page::PrePitch:
        ++prePitches;
        if (prePitches > 20000) break;  // something is wrong: let the host close
        if (first && prePitches == 3) {
          delayBeforeChange = g.s.pitchDelay;
          prePitchesAtSpeedChange = prePitches;
          h.TypeText("S");
          break;
        }
        // The pitch after the change has been thrown at the new speed.
        if (first && prePitchesAtSpeedChange > 0 && prePitches == prePitchesAtSpeedChange + 2) {
          delayAfterChange = g.s.pitchDelay;
        }
        h.TypeText("P");
        break;
      case Page::AnotherGame:
        settingsAtTheEnd.push_back(g.s.gameSpeedText + "/" + g.s.pitchSpeedText + "/" +
                                   g.s.visitorName + "/" + g.s.homeName);
        h.TypeText(first ? "Y" : "n");
        ++game;
        break;
      case Page::Unknown: break;
    }
  };

  // Each game is seeded from the clock, and the first draw after it decides nothing.
  std::vector<std::pair<double, int>> seeds;  // reseeded with, the clock's seed then
  std::vector<bool> firstDrawAfterSeedIsRaw;
  bool justSeeded = false;
  g.m.onReseed = [&](double v) {
    seeds.emplace_back(v, ClockSeed(g.m.ClockText()));
    justSeeded = true;
  };
  g.m.onRawDraw = [&](float, std::uint32_t) {
    if (justSeeded) firstDrawAfterSeedIsRaw.push_back(true);
    justSeeded = false;
  };
  g.m.onDecide = [&](int, int, float, std::uint32_t) {
    if (justSeeded) firstDrawAfterSeedIsRaw.push_back(false);
    justSeeded = false;
  };

  EXPECT_NO_THROW(RunProgram(g));

  const std::vector<Page> firstGame = {
      Page::Title,    Page::Welcome,      Page::Speeds,        Page::GameSpeed,
      Page::PitchSpeed, Page::Visitors,   Page::Home,          Page::PrePitch,
      Page::NewGameSpeed, Page::NewPitchSpeed, Page::PrePitch, Page::AnotherGame};
  const std::vector<Page> secondGame = {
      Page::Title,     Page::Welcome,  Page::Speeds, Page::MoreInformation, Page::GameSpeed,
      Page::PitchSpeed, Page::Visitors, Page::Home,  Page::PrePitch,        Page::AnotherGame};
  std::vector<Page> expected = firstGame;
  expected.insert(expected.end(), secondGame.begin(), secondGame.end());
  EXPECT_EQ(pages, expected);

  EXPECT_EQ(settingsAtTheEnd, (std::vector<std::string>{"4/20/Lions/Tigers", "3/2/Bears/"}));
  EXPECT_EQ(g.s.quitRequested, 1.0f);
  EXPECT_LE(delayBeforeChange, 3.0f) << "pitching speed 1";
  EXPECT_GE(delayAfterChange, 1000.0f) << "pitching speed 20 from the next pitch on";

  ASSERT_EQ(seeds.size(), 2u);
  for (const auto& [v, fromClock] : seeds) EXPECT_EQ(v, fromClock);
  EXPECT_EQ(firstDrawAfterSeedIsRaw, (std::vector<bool>{true, true}));
}

}  // namespace
}  // namespace korvex
