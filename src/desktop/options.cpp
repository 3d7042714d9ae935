/*
 * Turns the arguments into a set of choices, or into text and an exit status when the program is
 * to end at once, and merges those choices with the kept settings. While CLI11 parses, validators
 * test the raw text of each checked value; after a good parse the same helper functions convert
 * that text into optional fields, where an unset field leaves the matter to the kept settings.
 * ForThisRun lays the choices over the kept settings before play, and ToKeep later compares the
 * start and end of the run to find what should last. Nothing is shared between calls but constant
 * tables and text.
 */
#include "desktop/options.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <memory>
#include <sstream>

#include "desktop/text.h"

#ifndef KORVEX_VERSION
// Must be a string literal: it is joined to "korvex " at compile time for --version.
#define KORVEX_VERSION "0"
#endif

namespace korvex::desktop {

// KeysText prints the rows in this order. The fields are string views, so each must point at text
// that lasts as long as the program, as these literals do.
const std::vector<KeyHelp> kKeyHelp = {
    {"P", "before a pitch", "pitch"},
    {"Space bar", "while the ball travels", "swing (whatever the lock keys)"},
    {"S", "before a pitch", "change the game speed and the pitching speed"},
    {"H", "before a pitch", "show the help line"},
    {"Q", "before a pitch", "leave the game"},
    {"M", "on the speeds page", "more about the speeds"},
    {"Y", "at the end of a game", "play another game (any other key leaves)"},
    {"Pause, Ctrl+P", "always", "pause the game and the sound; again to go on"},
    {"F11, Alt+Enter", "always", "fullscreen and back"},
    {"Ctrl+F11", "always", "the next picture: sharp, integer, crt"},
    {"F12", "always", "sound off and on"},
    {"Ctrl+minus, Ctrl+plus", "always", "sound softer, louder (ten steps)"},
    {"PrintScreen, Ctrl+S", "always", "save a screenshot"},
    {"Space bar", "watching a replay", "pause and go on"},
    {"F, Tab held", "watching a replay", "8 times as fast, and back"},
    {"Esc", "watching a replay", "stop watching"},
};

namespace {

// Written by hand and shown by both --help and a refusal; nothing derives it from the options
// registered in ParseCommandLine, so a new option has to be added here too.
constexpr std::string_view kUsage =
    "usage: korvex [--fullscreen] [--window WxH] [--mute] [--volume 0-100] [--scale sharp|integer|crt] [--narrate[=stdout]]\n"
    "              [--record FILE | --replay FILE | --box-score FILE [--json] | --stats [FILE|FOLDER...] [--json] | --list-replays] [--help] [--version]\n";

// A whole number from `least` to `most`, all of the text; nullopt for
// anything else (a sign of its own, a fraction, "nan", digits past any int).
std::optional<int> WholeNumber(std::string_view text, int least, int most) {
  // from_chars skips no leading space and reports overflow instead of throwing. It stops quietly
  // at the first character that is no digit, so the comparison of `end` is what turns "50%" away
  // after 50 has been read.
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < least || value > most) return std::nullopt;
  return value;
}

struct WindowSize {
  int width, height;
};

std::optional<WindowSize> WindowSizeOf(std::string_view text) {
  // Splits at the first x only: "1280x960" gives 1280 and 960, while "640x480x2" leaves "480x2"
  // for the height, which WholeNumber refuses. A missing side is empty text and fails the same
  // way.
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return std::nullopt;
  const auto w = WholeNumber(text.substr(0, x), kSmallestWindowWidth, kLargestWindowSide);
  const auto h = WholeNumber(text.substr(x + 1), kSmallestWindowHeight, kLargestWindowSide);
  if (!w || !h) return std::nullopt;
  return WindowSize{*w, *h};
}

// A validator whose message names the value as the player typed it, cut
// short when it is long.
CLI::Validator Wants(std::string description, bool (*good)(std::string_view)) {
  return CLI::Validator(
      [description, good](std::string& value) -> std::string {
        // CLI11 takes an empty result as acceptance and any other text as the error message, which
        // ends up in Refusal.
        return good(value) ? std::string() : "wants " + description + ", not \"" + Clipped(value) + "\"";
      },
      "", "");
}

std::string KeysText() {
  std::ostringstream out;
  out << "Keys:\n";
  for (const KeyHelp& row : kKeyHelp) {
    std::string keys(row.keys);
    // Pads to 23 columns, or to one space past a longer name, so the two parts never touch: the 21
    // characters of "Ctrl+minus, Ctrl+plus" get two spaces.
    keys.resize(std::max<std::size_t>(keys.size() + 1, 23), ' ');
    out << "  " << keys << row.when << ": " << row.what << "\n";
  }
  out << "\nThe game asks for a game speed and a pitching speed from 1 to 20: 1 is the fastest,\n"
         "20 the slowest, and 10 gives the pace the game was tuned for.\n"
         "\nSettings are kept in $XDG_CONFIG_HOME/korvex/settings.toml (~/.config/korvex/);\n"
         "an option wins over them for one run. Screenshots go to $(xdg-user-dir PICTURES)/korvex/.\n"
         "See korvex(6).\n";
  return out.str();
}

// Each option on a plain line: its name and the kind of value it takes,
// without the library's "Needs:" and "Excludes:"; the game's own usage
// shows which options go together.
class PlainFormatter : public CLI::Formatter {
 public:
  std::string make_usage(const CLI::App*, std::string) const override { return std::string(kUsage); }
  std::string make_option_opts(const CLI::Option* option) const override {
    if (option->get_type_size() == 0 || option->get_type_name().empty()) return "";
    // A value that may follow a flag is shown joined to it: --narrate[=stdout].
    if (option->get_type_name().starts_with("[=")) return option->get_type_name();
    return " " + option->get_type_name();
  }
  // A flag's value when given alone ("--narrate{speech}") is no part of its name.
  std::string make_option_name(const CLI::Option* option, bool positional) const override {
    std::string name = CLI::Formatter::make_option_name(option, positional);
    if (const std::size_t brace = name.find('{'); brace != std::string::npos) {
      // In "--narrate{speech}" the braces stand at 9 and 16, so 16 - 9 + 1 = 8 characters go and
      // "--narrate" is left.
      name.erase(brace, name.find('}', brace) - brace + 1);
    }
    return name;
  }
};

// One line naming what is wrong (a long value cut short), then the usage.
std::string Refusal(const CLI::Error& error) {
  std::string what = error.what();
  std::string line;
  // The library names an unexpected argument as it stands, however long.
  std::istringstream words(what);
  // Reading word by word also turns line breaks in the library's message into single spaces, which
  // keeps the refusal on one line.
  for (std::string word; words >> word;) line += (line.empty() ? "" : " ") + Clipped(word);
  return "korvex: " + line + "\n" + std::string(kUsage) + "Run korvex --help for more.\n";
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  ParsedCommandLine parsed;
  // Some options are bound straight to fields of `o`, so a failed parse may leave it partly
  // filled; exitStatus has to be looked at before the options.
  CommandLine& o = parsed.options;

  CLI::App app("Korvex Baseball: a baseball game for one player, in 16 colours.", "korvex");
  app.set_help_flag("-h,--help", "these options and the keys (needs no display)");
  app.set_version_flag("--version", "korvex " KORVEX_VERSION, "the version (needs no display)");
  app.footer(KeysText());
  app.formatter(std::make_shared<PlainFormatter>());
  app.get_formatter()->column_width(26);
  // Every option once: a second --volume is as wrong as an unknown one.
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::Throw);

  // CLI11 holds references to these locals and fills them during app.parse, so they must outlive
  // that call. A string still empty afterwards counts as an option not given.
  bool fullscreen = false, mute = false;
  std::string window, volume, scale;
  app.add_flag("--fullscreen", fullscreen, "fill the screen (F11 toggles)");
  app.add_option("--window", window, "a window of this size, e.g. 1280x960")
      ->type_name("WxH")
      ->check(Wants("a size WxH from 320x240 to 16384x16384",
                    [](std::string_view v) { return WindowSizeOf(v).has_value(); }));
  app.add_flag("--mute", mute, "start with the sound off (F12 toggles)");
  app.add_option("--volume", volume, "sound volume in percent (Ctrl+minus, Ctrl+plus)")
      ->type_name("0-100")
      ->check(Wants("a whole number from 0 to 100",
                    [](std::string_view v) { return WholeNumber(v, 0, kFullVolume).has_value(); }));
  app.add_option("--scale", scale, "the picture: sharp (default), integer or crt (Ctrl+F11)")
      ->type_name("sharp|integer|crt")
      ->check(Wants("sharp, integer or crt", [](std::string_view v) { return ScaleModeNamed(v).has_value(); }));

  std::string record, replay;
  app.add_option("--record", record, "record this run's games to FILE as well (never written over)")
      ->type_name("FILE");
  auto* watch = app.add_option("--replay", replay, "watch a recorded game in the window")->type_name("FILE");
  auto* list = app.add_flag("--list-replays", o.listReplays, "list the kept recordings, newest first");
  std::string boxScore;
  auto* box = app.add_option("--box-score", boxScore,
                             "print a recorded game's line score, totals and play-by-play (no display needed)")
                  ->type_name("FILE");
  app.add_flag("--json", o.json, "with --box-score or --stats: the same as JSON");
  // Takes any number of values, none included, up to the next option: in "--stats a b --json" the
  // paths are a and b.
  auto* stats = app.add_option("--stats", o.statsPaths,
                               "the season: the games of these recordings and folders added up, per team "
                               "(the kept games when none is named; no display needed)")
                    ->type_name("[FILE|FOLDER...]")
                    ->expected(0, -1);
  std::string narrate;
  app.add_flag("--narrate{speech}", narrate,
               "say the play-by-play through speech-dispatcher, or print it one a line (=stdout)")
      ->type_name("[=stdout]")
      ->multi_option_policy(CLI::MultiOptionPolicy::Throw)
      ->check(Wants("speech or stdout", [](std::string_view v) { return v == "speech" || v == "stdout"; }));
  // An exclusion works in both directions, so each pair is named once: every line adds one option
  // against those before it. A new mode needs the whole list so far.
  watch->excludes("--record");
  list->excludes("--record")->excludes(watch);
  box->excludes("--record")->excludes(watch)->excludes(list);
  stats->excludes("--record")->excludes(watch)->excludes(list)->excludes(box);

  // CLI11 takes its vector from the back, so the arguments go in last first: "--volume 50" is
  // passed as "50", "--volume".
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    // Help and version requests arrive as exceptions derived from CLI::Error, so their handlers
    // must come before the general one, or --help would end as a refusal with status 2.
    app.parse(reversed);
    // --json goes with either of two options, which is tested here once both counts are known.
    // Thrown inside the try, it is reported like the library's own errors.
    if (o.json && box->count() == 0 && stats->count() == 0) throw CLI::RequiresError("--json", "--box-score or --stats");
  } catch (const CLI::CallForHelp&) {
    parsed.out = app.help();
    parsed.exitStatus = 0;
    return parsed;
  } catch (const CLI::CallForVersion& e) {
    parsed.out = std::string(e.what()) + "\n";
    parsed.exitStatus = 0;
    return parsed;
  } catch (const CLI::Error& e) {
    parsed.err = Refusal(e);
    parsed.exitStatus = 2;
    return parsed;
  }

  if (fullscreen) o.fullscreen = true;
  if (!window.empty()) {
    // Can be dereferenced unchecked because the validator ran the same function on this text
    // during the parse.
    const WindowSize size = *WindowSizeOf(window);
    o.width = size.width;
    o.height = size.height;
    // An explicit false, not unset, so that --window beats a kept fullscreen. With --fullscreen
    // given too, the size is still taken but fullscreen stays on.
    if (!fullscreen) o.fullscreen = false;
  }
  if (mute) o.muted = true;
  if (!volume.empty()) {
    o.volume = WholeNumber(volume, 0, kFullVolume);
    if (!mute) o.muted = false;  // asking for a volume is asking for sound
  }
  if (!scale.empty()) o.scale = ScaleModeNamed(scale);
  if (!record.empty()) o.recordFile = record;
  if (!replay.empty()) o.replayFile = replay;
  if (!boxScore.empty()) o.boxScoreFile = boxScore;
  // Counted rather than judged by statsPaths, which is empty both without --stats and with --stats
  // alone.
  o.stats = stats->count() > 0;
  // --stats alone leaves the library's empty value.
  std::erase(o.statsPaths, std::string());
  if (!narrate.empty()) o.narrate = narrate == "stdout" ? NarrationOut::Stdout : NarrationOut::Speech;
  return parsed;
}

WindowSettings ForThisRun(WindowSettings kept, const CommandLine& o) {
  // Tests whether a choice was made, then takes its value, so a chosen false replaces a kept true.
  if (o.fullscreen) kept.fullscreen = *o.fullscreen;
  if (o.width && o.height) {
    kept.width = *o.width;
    kept.height = *o.height;
  }
  if (o.muted) kept.muted = *o.muted;
  if (o.volume) kept.volume = *o.volume;
  if (o.scale) kept.scale = *o.scale;
  return kept;
}

// With a kept volume of 70 and --volume 30, the run starts at 30: ending at 30 keeps 70, ending at
// 40 keeps 40. Fields not compared below, such as the chosen keys and buttons, pass through from
// `kept`.
WindowSettings ToKeep(const WindowSettings& kept, const WindowSettings& atStart, const WindowSettings& now) {
  WindowSettings out = kept;
  const auto take = [&](auto WindowSettings::*field) {
    if (now.*field != atStart.*field) out.*field = now.*field;
  };
  // Width and height go together. With 800x600 kept, a run from 1280x960 to 1280x900 keeps
  // 1280x900; field by field it would keep 800x900, a size the window never had.
  if (now.width != atStart.width || now.height != atStart.height) {
    out.width = now.width;
    out.height = now.height;
  }
  take(&WindowSettings::fullscreen);
  take(&WindowSettings::volume);
  take(&WindowSettings::muted);
  take(&WindowSettings::scale);
  take(&WindowSettings::pauseOnFocusLoss);
  take(&WindowSettings::answers);
  return out;
}

}  // namespace korvex::desktop
