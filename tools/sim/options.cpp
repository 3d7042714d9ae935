#include "options.h"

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

}  // namespace

ParsedOptions ParseOptions(const std::vector<std::string_view>& args) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view name = args[i];
    if (i + 1 >= args.size()) return Refuse("missing value after " + std::string(name));
    const std::string_view value = args[++i];
    if (name == "--games") {
      const auto n = WholeNumber<int>(value);
      if (!n || *n < 1) return Refuse("--games wants a whole number of at least 1");
      o.games = *n;
    } else if (name == "--clock") {
      if (!VirtualHost().SetStartTime(value)) return Refuse("--clock wants HH:MM:SS");
      o.session.clock = std::string(value);
    } else if (name == "--speeds") {
      const auto comma = value.find(',');
      if (comma == std::string_view::npos) return Refuse("--speeds wants G,P");
      o.gameSpeed = std::string(value.substr(0, comma));
      o.pitchSpeed = std::string(value.substr(comma + 1));
      if (!SpeedTaken(o.gameSpeed) || !SpeedTaken(o.pitchSpeed)) {
        return Refuse("--speeds: each speed must be worth 1 to 20");
      }
    } else if (name == "--batter") {
      const auto kind = BatterKindNamed(value);
      if (!kind) return Refuse("--batter wants never, always, contact or mix");
      o.session.batter = *kind;
    } else if (name == "--batter-seed") {
      const auto seed = WholeNumber<std::uint32_t>(value);
      if (!seed) return Refuse("--batter-seed wants a whole number");
      o.session.batterSeed = *seed;
    } else if (name == "--trace") {
      o.tracePath = std::string(value);
    } else {
      return Refuse("unknown option " + std::string(name));
    }
  }
  return {o, {}};
}

}  // namespace korvex::sim
