// From launching the program to the first pitch: the title, the intro pages,
// the two speeds and the team names, the game page and the seed of chance.
#include "shell/own.h"

#include <span>
#include <string>

#include "art/art.h"
#include "atbat/atbat.h"
#include "platform/text_number.h"
#include "scoreboard/layout.h"
#include "scoreboard/scoreboard.h"
#include "shell/game.h"
#include "shell/speeds.h"

namespace korvex {
namespace {

// The intro pages print in these text rows of the title page, so the pennants
// along the top and the bunting along the bottom stay on show.
constexpr int kIntroTopRow = 5, kIntroBottomRow = 25;

// Where a line starts on the screen and what it says. Rows count from the top of the screen, not
// of the viewport, so the pages below keep to rows 6 to 24, inside the viewport's 5 to 25.
struct PageLine {
  int row, col;
  std::string_view text;
};

constexpr PageLine kWelcomePage[] = {
    {6, 22, "Welcome To Korvex Baseball"},
    {8, 2, "Welcome to the ball park! In this edition of the game you are at bat for both"},
    {9, 2, "teams. The computer throws every pitch, plays the field, runs the bases and"},
    {10, 2, "keeps the scoreboard, with the count, the outs and a line score by inning."},
    {12, 2, "A game always ends after 9 innings, whatever the score, so a game can also"},
    {13, 2, "end in a tie."},
    {15, 2, "Only two keys are needed. Press P to pitch, and when the ball comes to the"},
    {16, 2, "plate press the space bar to swing. Your timing decides whether you meet it."},
    {18, 2, "To leave a game before it is finished, press Q before a pitch. S changes the"},
    {19, 2, "speeds and H shows these keys."},
    {21, 2, "Good luck, and play ball!"},
    {24, 60, "Press Any Key"},
};

// The letter offered at the foot of this page is the one IsMoreInformationKey tests; change both
// together, and the range 1 to 20 together with SpeedAccepted.
constexpr PageLine kSpeedsPage[] = {
    {6, 30, "PLAYING SPEEDS"},
    {8, 2, "On the screen that follows, you will be asked to enter a number between"},
    {9, 2, "1 and 20 for each of the two speeds below."},
    {11, 2, "GAME SPEED.  This covers everything except pitching speed, and determines"},
    {12, 2, "the speeds of batted balls, baserunners, the throws for pickoff plays and"},
    {13, 2, "stolen base attempts, plus some strobe effects on the scoreboard when"},
    {14, 2, "home runs are hit. Your goal here is to pick the speed that looks and"},
    {15, 2, "feels right for your computer."},
    {17, 2, "PITCHING SPEED. Your choice here can include a difficulty factor."},
    {18, 2, "Two or more of the pitching speeds might be usable for your computer,"},
    {19, 2, "and you can select the one that offers the best mix of 'hitability'"},
    {20, 2, "and challenge."},
    {22, 2, "You can change speeds during the game by depressing 'S'. Press 'M'"},
    {23, 2, "if you would like more information now regarding these speeds, or any"},
    {24, 2, "other key to make your speed selections."},
};

constexpr PageLine kMoreInformationPage[] = {
    {7, 8, "The Game Speed and Pitching Speed numbers you will be"},
    {8, 8, "entering are speed controls provided to slow down the"},
    {9, 8, "speed of pitched and batted balls, baserunners and some"},
    {10, 8, "graphics effects as required for some computers."},
    {12, 8, "For the XT compatible NCR computer on which most of this game"},
    {13, 8, "was programmed, the default for both the Game Speed and"},
    {14, 8, "Pitching Speed was 1."},
    {16, 8, "For the much faster 486 SX 25 computer on which it was"},
    {17, 8, "completed, 10 is the level I usually choose. The faster"},
    {18, 8, "your processor, the higher the speed control number you"},
    {19, 8, "will require."},
    {21, 8, "Some of the very newest 'mega fast' computers may require"},
    {22, 8, "turning off the turbo mode, or using a slowdown utility."},
    {24, 60, "Press Any Key"},
};

// A question and the place it is asked. The range inside `question` goes along to the host; the
// refusal of a bad speed is made in AskSettings.
struct Prompt {
  int row, col;
  std::string_view text;
  LineQuestion question;  // as the host may offer an answer to it
};
constexpr Prompt kGameSpeedPrompt{8, 15, "Choose the Game Speed You Want (1 - 20) ", kGameSpeedQuestion};
constexpr Prompt kPitchSpeedPrompt{15, 15, "Choose the Pitching Speed You Want (1 - 20) ", kPitchSpeedQuestion};
// The names carry 0, 0 where the speeds carry 1, 20, and AskSettings takes them without a check.
constexpr Prompt kVisitorPrompt{17, 25, "Enter name of visiting team: ", {"visitors", 0, 0, "Visitors"}};
constexpr Prompt kHomePrompt{19, 25, "Enter name of home team: ", {"home", 0, 0, "Home"}};

// In the notation of BASIC's PLAY: two half notes on B, an eighth on G, quarters on A and G, and a
// D whose own 2 makes it a half note.
constexpr std::string_view kOpeningTune = "O4 l2 B B L8 G  L4 A G D2";

constexpr float kDegreeFactor = 0.0177453f;

// Returns the answer as typed; judging it is left to the caller.
std::string Ask(Game& g, const Prompt& prompt) {
  g.m.screen.Locate(prompt.row, prompt.col);
  return g.m.InputLine(prompt.text, Machine::kRestOfRow, prompt.question);
}

// Clears just the text viewport, so ShowIntroPages must set that first or the pennants and bunting
// would go too. Rows that a page leaves out stay blank.
void ShowPage(Screen& screen, std::span<const PageLine> lines) {
  screen.ClearScreen(ClearKind::Viewport);
  for (const PageLine& line : lines) {
    screen.Locate(line.row, line.col);
    screen.PrintText(line.text);
  }
}

bool IsMoreInformationKey(const Key& key) { return key.ch == 'M' || key.ch == 'm'; }

// Any key but M at the speeds page ends the intro there. The viewport is left set on both ways
// out, and AskSettings relies on it for its own clearing.
void ShowIntroPages(Game& g) {
  Screen& screen = g.m.screen;
  screen.SetTextViewport(kIntroTopRow, kIntroBottomRow);
  ShowPage(screen, kWelcomePage);
  g.m.ReadKey();

  ShowPage(screen, kSpeedsPage);
  if (!IsMoreInformationKey(g.m.ReadKey())) return;
  ShowPage(screen, kMoreInformationPage);
  g.m.ReadKey();
  DrawPennants(g);
  DrawBunting(g);
  ResetNewGame(g.s);
}

// Each speed is stored before it is tested, so a refused text stays in the record until the next
// answer replaces it. "0" and "21" bring a beep and the question again; "12" goes through.
void AskSettings(Game& g) {
  Screen& screen = g.m.screen;
  for (;;) {
    screen.ClearScreen(ClearKind::Viewport);
    g.s.gameSpeedText = Ask(g, kGameSpeedPrompt);
    if (SpeedAccepted(g.s.gameSpeedText)) break;
    g.m.Beep();
  }
  // A refused pitching speed is asked again over what was typed.
  for (;;) {
    // Clearing the viewport in this loop would also wipe the accepted game speed, which still
    // stands on row 8.
    g.s.pitchSpeedText = Ask(g, kPitchSpeedPrompt);
    if (SpeedAccepted(g.s.pitchSpeedText)) break;
    g.m.Beep();
  }
  // Takes both speed questions off before the names are asked on rows 17 and 19.
  screen.ClearScreen(ClearKind::Viewport);
  g.s.visitorName = Ask(g, kVisitorPrompt);
  g.s.homeName = Ask(g, kHomePrompt);

  // Leaves the typed names in view for a moment before the whole screen is cleared.
  g.m.Sleep(1);
  screen.ClearScreen();
  screen.HideKeyLine();
}

// Draws from the back forward. The ball park must come before the stands, because the rows of the
// crowd stop at its brown outline and would otherwise run to the edge of the page.
void OpenTheGamePage(Game& g) {
  Screen& screen = g.m.screen;
  ResetNewGame(g.s);
  screen.SetMode(Mode::Graphics200);
  DrawBallpark(g);
  // "mb" asks for music in the background, so the drawing goes on while the tune plays.
  g.m.PlayMusic("mb");
  g.m.PlayMusic(kOpeningTune);
  DrawStands(g);
  DrawStandShadows(g);
  DrawStandShadows(g);
  RedrawFielders(g);
  ShowBaseState(g);
  // Told before the update, so a watcher knows which call the coming refresh belongs to. The test
  // is needed because calling an empty std::function throws.
  if (g.obs.onScoreboardSite) g.obs.onScoreboardSite(ScoreboardSite::Startup);
  UpdateScoreboard(g);
  const bool homeBats = BottomHalfInProgress(g.s);
  g.s.batterColor = homeBats ? colour::kWhite : colour::kLightCyan;
  DrawBatter(g, BatterPose::Stance, static_cast<int>(g.s.batterColor));
}

// Runs after the crowd is drawn, so the clock has no say in the seating; the numbers drawn from
// here on follow from the seed.
void SeedChanceFromTheClock(Game& g) {
  g.m.Reseed(ClockSeed(g.m.ClockText()));
  g.s.degreeFactor = kDegreeFactor;
  g.m.screen.HideKeyLine();
  g.m.screen.SetMode(Mode::Graphics200);
  g.m.Random();  // the first draw after the seed decides nothing
  ResetNewGameAfterField(g.s);
}

}  // namespace

// The order of the two digits does not matter: 18 and 27 seconds both give 105. Real seconds give
// 96 ("00") to 110 ("59").
int ClockSeed(std::string_view clockText) {
  const std::size_t n = clockText.size();
  const auto code = [&](std::size_t fromEnd) {
    // A missing character counts as 0, so an empty text gives 0 and "7" gives 55; the test also
    // keeps n - fromEnd from wrapping round. The cast keeps a code above 127 from turning
    // negative.
    return n >= fromEnd ? static_cast<unsigned char>(clockText[n - fromEnd]) : 0;
  };
  return code(1) + code(2);
}

// The steps lean on their order: the record is cleared before anything is stored in it, the title
// page is drawn before the intro pages print inside its borders, and the settings are taken before
// the game page opens.
Next StartProgram(Game& g) {
  ResetProgramStart(g.s);
  // Mend: the speaker's one voice (docs/fidelity.md)
  // A tempo or octave left by the last game's tunes would speed up this one's.
  g.m.speaker.RestoreDefaults();
  Screen& screen = g.m.screen;
  screen.HideKeyLine();
  screen.SetMode(Mode::Text40);
  screen.SetColors(colour::kWhite, colour::kBlue, colour::kGreen);
  screen.ClearScreen();

  DrawTitlePage(g);
  ShowIntroPages(g);
  AskSettings(g);
  OpenTheGamePage(g);
  SeedChanceFromTheClock(g);
  // The first pitch is not run here; the caller's loop gets this successor and makes the play
  // reset before the pitch start.
  return Next::PlayResetThenPitchStart;
}


}  // namespace korvex
