#include "options.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "platform/hosts/virtual_host.h"
#include "platform/text_number.h"

namespace korvex::sim {
namespace {

template <class Whole>
std::optional<Whole> WholeNumber(std::string_view text) {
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

ParsedOptions Refuse(std::string error) { return {std::nullopt, std::move(error)}; }

// "N=TEXT,TEXT,...": S before pitch N, then the texts at the prompts.
std::optional<SpeedChange> SpeedChangeOf(std::string_view value) {
  const auto equals = value.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  const auto pitch = WholeNumber<long long>(value.substr(0, equals));
  if (!pitch || *pitch < 1) return std::nullopt;
  SpeedChange change{*pitch, {}};
  std::string_view texts = value.substr(equals + 1);
  while (!texts.empty()) {
    const auto comma = texts.find(',');
    change.texts.emplace_back(texts.substr(0, comma));
    if (comma == std::string_view::npos) break;
    texts.remove_prefix(comma + 1);
  }
  return change;
}

}  // namespace

ParsedOptions ParseOptions(const std::vector<std::string_view>& args) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view name = args[i];
    if (name == "--update") {
      o.update = true;
      continue;
    }
    if (i + 1 >= args.size()) return Refuse("missing value after " + std::string(name));
    const std::string_view value = args[++i];
    if (name != "--trace" && name != "--record" && name != "--replay") {
      o.making.emplace_back(name);
      o.making.emplace_back(value);
    }
    if (name == "--games") {
      const auto n = WholeNumber<int>(value);
      if (!n || *n < 1) return Refuse("--games wants a whole number of at least 1");
      o.player.games = *n;
    } else if (name == "--clock") {
      if (!VirtualHost().SetStartTime(value)) return Refuse("--clock wants HH:MM:SS");
      o.session.clock = std::string(value);
    } else if (name == "--speeds") {
      const auto comma = value.find(',');
      if (comma == std::string_view::npos) return Refuse("--speeds wants G,P");
      o.player.gameSpeed = std::string(value.substr(0, comma));
      o.player.pitchSpeed = std::string(value.substr(comma + 1));
      if (!SpeedTaken(o.player.gameSpeed) || !SpeedTaken(o.player.pitchSpeed)) {
        return Refuse("--speeds: each speed must be worth 1 to 20");
      }
    } else if (name == "--batter") {
      const auto kind = BatterKindNamed(value);
      if (!kind) return Refuse("--batter wants never, always, contact, mix, twice or late");
      o.session.batter = *kind;
    } else if (name == "--batter-seed") {
      const auto seed = WholeNumber<std::uint32_t>(value);
      if (!seed) return Refuse("--batter-seed wants a whole number");
      o.session.batterSeed = *seed;
      o.player.seed = *seed;
    } else if (name == "--press-s") {
      const auto change = SpeedChangeOf(value);
      if (!change) return Refuse("--press-s wants N=TEXT,... (N a pitch from 1)");
      o.player.speedChanges.push_back(*change);
    } else if (name == "--trace") {
      o.tracePath = std::string(value);
    } else if (name == "--record") {
      o.recordPath = std::string(value);
    } else if (name == "--replay") {
      o.replayPath = std::string(value);
    } else {
      return Refuse("unknown option " + std::string(name));
    }
  }
  if (o.update && o.replayPath.empty()) return Refuse("--update goes with --replay FILE");
  if (!o.replayPath.empty() && (!o.making.empty() || !o.recordPath.empty() || !o.tracePath.empty())) {
    return Refuse("--replay takes no other options but --update");
  }
  // The player's speed changes come in the order of their pitches.
  std::stable_sort(o.player.speedChanges.begin(), o.player.speedChanges.end(),
                   [](const SpeedChange& a, const SpeedChange& b) { return a.beforePitch < b.beforePitch; });
  return {o, {}};
}

}  // namespace korvex::sim
