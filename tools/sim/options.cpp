/*
 * Turns the command-line words into settings for a session and its player, or into a one-line
 * reason or the help text. Each value is first kept as text, and a validator tries on it the same
 * helper that converts it later, so the conversions after a successful parse can dereference their
 * results unchecked. The values of the options that make the games are also kept as typed, in the
 * order given. Options left out keep the defaults of the settings structs.
 */
#include "options.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <functional>
#include <map>
#include <sstream>

#include "desktop/text.h"
#include "platform/hosts/virtual_host.h"
#include "platform/text_number.h"

namespace korvex::sim {
namespace {

template <class Whole>
std::optional<Whole> WholeNumber(std::string_view text) {
  // from_chars skips no blanks and takes no plus sign, and the end check refuses leftovers: "12"
  // gives 12, while "", " 12" and "12x" give nothing. A number too large for Whole is an error
  // too, as is "-1" for an unsigned Whole.
  Whole value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The game takes a speed whose value is 1 to 20 and asks again for any
// other; the player here would type the same forever.
bool SpeedTaken(std::string_view text) {
  const double value = ValueOfText(text);
  return value >= 1 && value <= 20;
}

struct Speeds {
  std::string game, pitch;
};

// Splits at the first comma and judges neither half; SpeedTaken does that in the validator. The
// halves stay texts because the player types them at the game's prompts.
std::optional<Speeds> SpeedsOf(std::string_view value) {
  const auto comma = value.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  return Speeds{std::string(value.substr(0, comma)), std::string(value.substr(comma + 1))};
}

// "N=TEXT,TEXT,...": S before pitch N, then the texts at the prompts.
std::optional<SpeedChange> SpeedChangeOf(std::string_view value) {
  const auto equals = value.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  const auto pitch = WholeNumber<long long>(value.substr(0, equals));
  // Pitches count from 1, so "0=8" is refused here.
  if (!pitch || *pitch < 1) return std::nullopt;
  SpeedChange change{*pitch, {}};
  std::string_view texts = value.substr(equals + 1);
  // "5=30,10" gives pitch 5 with "30" and "10"; "5=,8" gives an empty text and then "8". A
  // trailing comma adds nothing, and "5=" is accepted with no texts, which makes the player type
  // the run's own speeds.
  while (!texts.empty()) {
    const auto comma = texts.find(',');
    change.texts.emplace_back(texts.substr(0, comma));
    // Without this break the last text would loop forever: npos + 1 wraps to 0, so nothing would
    // be removed.
    if (comma == std::string_view::npos) break;
    texts.remove_prefix(comma + 1);
  }
  return change;
}

// A validator: "wants ..." with the value as typed, cut short when long.
CLI::Validator Wants(const std::string& description, std::function<bool(std::string_view)> good) {
  // An empty string from the function means the value is good, and anything else is the error
  // text. Description and check are captured by value because the validator outlives this call.
  return CLI::Validator(
      [description, good](std::string& value) -> std::string {
        return good(value) ? std::string() : "wants " + description + ", not \"" + desktop::Clipped(value) + "\"";
      },
      "", "");
}

// The usage first, then the options.
class SimFormatter : public CLI::Formatter {
 public:
  std::string make_usage(const CLI::App*, std::string) const override { return std::string(kUsage); }
};

// The library's reason in one line, each word cut short when long.
std::string OneLine(const CLI::Error& error) {
  std::istringstream words(error.what());
  std::string line;
  // Reading by words turns line breaks and runs of blanks into single spaces.
  for (std::string word; words >> word;) line += (line.empty() ? "" : " ") + desktop::Clipped(word);
  return line;
}

}  // namespace

ParsedOptions ParseOptions(const std::vector<std::string_view>& args) {
  Options o;
  CLI::App app("Whole games of Korvex Baseball without a window, on the virtual host.", "korvex-sim");
  app.formatter(std::make_shared<SimFormatter>());
  app.get_formatter()->column_width(30);
  // A later value of an option wins, as it always has; each is checked.
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);

  // Empty means not given. The checked options refuse an empty value, so they cannot confuse the
  // two.
  std::string games, clock, speeds, batter, seed, trace, record, replay;
  std::vector<std::string> pressS;
  bool update = false;
  auto* gamesOption = app.add_option("--games", games, "games in the run (10)")
      ->type_name("N")
      ->check(Wants("a whole number of at least 1", [](std::string_view v) {
        const auto n = WholeNumber<int>(v);
        return n && *n >= 1;
      }));
  // The value is tried on a throwaway host, so the check accepts what the session's own host will
  // accept at its start.
  auto* clockOption = app.add_option("--clock", clock, "the wall clock at start (12:00:00)")
      ->type_name("HH:MM:SS")
      ->check(Wants("HH:MM:SS", [](std::string_view v) { return VirtualHost().SetStartTime(v); }));
  auto* speedsOption = app.add_option("--speeds", speeds, "game speed and pitching speed, each worth 1 to 20 (10,10)")
      ->type_name("G,P")
      ->check(Wants("G,P, each speed worth 1 to 20", [](std::string_view v) {
        const auto s = SpeedsOf(v);
        return s && SpeedTaken(s->game) && SpeedTaken(s->pitch);
      }));
  auto* batterOption = app.add_option("--batter", batter, "how the batter swings (mix)")
      ->type_name("never|always|contact|mix|twice|late")
      ->check(Wants("never, always, contact, mix, twice or late",
                    [](std::string_view v) { return BatterKindNamed(v).has_value(); }));
  auto* seedOption = app.add_option("--batter-seed", seed, "the batter's and the player's own generator (1)")
      ->type_name("K")
      ->check(Wants("a whole number", [](std::string_view v) { return WholeNumber<std::uint32_t>(v).has_value(); }));
  // Repeats add up here, against the default set above. Each --press-s takes one value, so the
  // word after it is not swallowed as another.
  auto* pressOption = app.add_option("--press-s", pressS, "S before pitch N of the run, then TEXT... typed at the prompts")
      ->type_name("N=TEXT,...")
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
      ->check(Wants("N=TEXT,... (N a pitch from 1)", [](std::string_view v) { return SpeedChangeOf(v).has_value(); }));
  app.add_option("--trace", trace, "write the play-by-play trace (JSON lines)")->type_name("FILE");
  app.add_option("--record", record, "record the run (the file must not be there yet)")->type_name("FILE");
  auto* replayOption =
      app.add_option("--replay", replay, "replay a recording headless and check it")->type_name("FILE");
  app.add_flag("--update", update, "with --replay: write the recording's checks anew")->needs(replayOption);
  // A replay takes its games from the recording, so it cannot be combined with options that make,
  // trace or record a run.
  replayOption->excludes(gamesOption)->excludes(clockOption)->excludes(speedsOption)->excludes(batterOption)
      ->excludes(seedOption)->excludes(pressOption)->excludes("--trace")->excludes("--record");

  // This overload of parse takes its words from the back of the vector, so they are handed over
  // last first.
  std::vector<std::string> reversed;
  for (auto it = args.rbegin(); it != args.rend(); ++it) reversed.emplace_back(*it);
  ParsedOptions parsed;
  try {
    // CallForHelp derives from Error and must be caught first, or --help would end up as an error.
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    parsed.help = app.help();
    return parsed;
  } catch (const CLI::Error& e) {
    parsed.error = OneLine(e);
    return parsed;
  }

  // The options that make the games, in the order given, each value as typed:
  // a recording keeps them so that it can be made again.
  const std::vector<const CLI::Option*> making = {gamesOption, clockOption, speedsOption,
                                                  batterOption, seedOption, pressOption};
  // How many values of each option have been copied so far. The parse order names an option once
  // per value, so the count picks the matching one: for "--press-s 5=8 --games 3 --press-s 2=9"
  // the second --press-s gets result 1, "2=9".
  std::map<const CLI::Option*, std::size_t> taken;
  for (const CLI::Option* option : app.parse_order()) {
    if (std::find(making.begin(), making.end(), option) == making.end()) continue;
    const std::size_t n = taken[option]++;
    o.making.push_back(option->get_name());
    o.making.push_back(option->results().at(n));
  }

  if (!games.empty()) o.player.games = *WholeNumber<int>(games);
  if (!clock.empty()) o.session.clock = clock;
  if (const auto s = SpeedsOf(speeds)) {
    o.player.gameSpeed = s->game;
    o.player.pitchSpeed = s->pitch;
  }
  if (!batter.empty()) o.session.batter = *BatterKindNamed(batter);
  // One seed starts both generators, the batter's and the player's.
  if (!seed.empty()) {
    o.session.batterSeed = *WholeNumber<std::uint32_t>(seed);
    o.player.seed = o.session.batterSeed;
  }
  // Order matters to the player, whose index into the changes moves forward only: with 5 before 2
  // it would wait for pitch 5 and then skip 2 as past. The sort below prevents that, and its
  // stability keeps two changes before the same pitch in the order typed.
  for (const std::string& value : pressS) o.player.speedChanges.push_back(*SpeedChangeOf(value));
  o.tracePath = trace;
  o.recordPath = record;
  o.replayPath = replay;
  o.update = update;
  // The player's speed changes come in the order of their pitches.
  std::stable_sort(o.player.speedChanges.begin(), o.player.speedChanges.end(),
                   [](const SpeedChange& a, const SpeedChange& b) { return a.beforePitch < b.beforePitch; });
  parsed.options = o;
  return parsed;
}

}  // namespace korvex::sim
