/*
 * Writes the scalar fields of a game state as one JSON object, driven by a single table of names
 * and member pointers. Both writers walk that table by index and put a ready-made key before each
 * value; the key carries the opening brace or the comma, so joining the pieces and adding the
 * closing brace completes the object. One writer formats every value anew, the other keeps the
 * last text of each field and formats just what changed. For the same state they must produce the
 * same text, so a change in how values are written belongs in both.
 */
#include "state_fields.h"

#include <bit>
#include <iterator>
#include <type_traits>
#include <vector>

#include "json.h"

namespace korvex::sim {
namespace {

// The member's name is written once, so the trace's key cannot drift from it.
#define KORVEX_FIELD(name) ScalarField{#name, &GameState::name}
// The table's order is the order of the keys in the output, and a field's position also indexes
// the ready-made keys and the kept texts. The type of the member pointer selects the variant's
// alternative, so a member that is not a float, a 16-bit integer or a string does not compile
// here.
constexpr ScalarField kScalarFields[] = {
    KORVEX_FIELD(gameSpeedText),
    KORVEX_FIELD(pitchSpeedText),
    KORVEX_FIELD(visitorName),
    KORVEX_FIELD(homeName),
    KORVEX_FIELD(inning),
    KORVEX_FIELD(outsCode),
    KORVEX_FIELD(balls),
    KORVEX_FIELD(strikes),
    KORVEX_FIELD(baseState),
    KORVEX_FIELD(halfMark),
    KORVEX_FIELD(halfInningRuns),
    KORVEX_FIELD(visitorRuns),
    KORVEX_FIELD(homeRuns),
    KORVEX_FIELD(visitorHits),
    KORVEX_FIELD(homeHits),
    KORVEX_FIELD(visitorErrors),
    KORVEX_FIELD(homeErrors),
    KORVEX_FIELD(visitorStrikeouts),
    KORVEX_FIELD(homeStrikeouts),
    KORVEX_FIELD(visitorWalks),
    KORVEX_FIELD(homeWalks),
    KORVEX_FIELD(playRuns),
    KORVEX_FIELD(playHits),
    KORVEX_FIELD(playErrors),
    KORVEX_FIELD(atBatWalk),
    KORVEX_FIELD(atBatStrikeout),
    KORVEX_FIELD(playResult),
    KORVEX_FIELD(runnerNote),
    KORVEX_FIELD(playOver),
    KORVEX_FIELD(nextBatter),
    KORVEX_FIELD(pickoffPlay),
    KORVEX_FIELD(skipScoreCheck),
    KORVEX_FIELD(visitorLineupSize),
    KORVEX_FIELD(homeLineupSize),
    KORVEX_FIELD(visitorBatter),
    KORVEX_FIELD(homeBatter),
    KORVEX_FIELD(pitchKind),
    KORVEX_FIELD(deliveryStyle),
    KORVEX_FIELD(pitchAngleText),
    KORVEX_FIELD(pitchVelocityText),
    KORVEX_FIELD(pitchAngle),
    KORVEX_FIELD(pitchSpeed),
    KORVEX_FIELD(pitchVX),
    KORVEX_FIELD(pitchVY),
    KORVEX_FIELD(pitchStartX),
    KORVEX_FIELD(pitchStartHeight),
    KORVEX_FIELD(pitchTime),
    KORVEX_FIELD(pitchDrift),
    KORVEX_FIELD(ballX),
    KORVEX_FIELD(ballHeight),
    KORVEX_FIELD(straightX),
    KORVEX_FIELD(straightY),
    KORVEX_FIELD(straight2X),
    KORVEX_FIELD(straight2Y),
    KORVEX_FIELD(straightStepX),
    KORVEX_FIELD(straightStepY),
    KORVEX_FIELD(straight2StepX),
    KORVEX_FIELD(straight2StepY),
    KORVEX_FIELD(changeOfPaceX),
    KORVEX_FIELD(changeOfPaceDelay),
    KORVEX_FIELD(pitchDelay),
    KORVEX_FIELD(pixelUnderBall),
    KORVEX_FIELD(wildPitchFlag),
    KORVEX_FIELD(pitchCall),
    KORVEX_FIELD(pitchRoll),
    KORVEX_FIELD(pitchRollRange),
    KORVEX_FIELD(swingFlag),
    KORVEX_FIELD(contactFlag),
    KORVEX_FIELD(foulFlag),
    KORVEX_FIELD(sideIndex),
    KORVEX_FIELD(degreeFactor),
    KORVEX_FIELD(batterColor),
    KORVEX_FIELD(fielderColor),
    KORVEX_FIELD(delayCount),
    KORVEX_FIELD(speedPause),
    KORVEX_FIELD(quitRequested),
    KORVEX_FIELD(replayRequested),
    KORVEX_FIELD(playRoll),
    KORVEX_FIELD(playRollRange),
    KORVEX_FIELD(runnerOutAtHome),
    KORVEX_FIELD(announcerDelay),
    KORVEX_FIELD(homeRunFlag),
    KORVEX_FIELD(errorDeepFlag),
    KORVEX_FIELD(buntShown),
    KORVEX_FIELD(triplePlayFlag),
    KORVEX_FIELD(dpPathKind),
    KORVEX_FIELD(flightMode),
    KORVEX_FIELD(flightMinX),
    KORVEX_FIELD(flightStopX),
    KORVEX_FIELD(flightStopRow),
    KORVEX_FIELD(hopVariant),
    KORVEX_FIELD(hopStepX),
    KORVEX_FIELD(hopMidDX),
    KORVEX_FIELD(hopMidDY),
    KORVEX_FIELD(hopStepRow),
    KORVEX_FIELD(hopEndRow),
    KORVEX_FIELD(hopMidX),
    KORVEX_FIELD(bounceCount),
    KORVEX_FIELD(bounceStepX),
    KORVEX_FIELD(bounceStepRow),
    KORVEX_FIELD(bounceX),
    KORVEX_FIELD(bounceY),
    KORVEX_FIELD(rollEndX),
    KORVEX_FIELD(rollRise),
    KORVEX_FIELD(creepEndX),
    KORVEX_FIELD(creepRise),
    KORVEX_FIELD(creepY),
    KORVEX_FIELD(arcCenterX),
    KORVEX_FIELD(arcCenterY),
    KORVEX_FIELD(arcRadiusX),
    KORVEX_FIELD(arcRadiusY),
    KORVEX_FIELD(arcStart),
    KORVEX_FIELD(arcStart2),
    KORVEX_FIELD(arcEnd),
    KORVEX_FIELD(arcEnd2),
    KORVEX_FIELD(linerX),
    KORVEX_FIELD(linerEndX),
    KORVEX_FIELD(linerY),
    KORVEX_FIELD(linerRise),
    KORVEX_FIELD(linerStepX),
    KORVEX_FIELD(linerRiseGain),
    KORVEX_FIELD(driveX),
    KORVEX_FIELD(driveEndX),
    KORVEX_FIELD(driveY),
    KORVEX_FIELD(driveRise),
    KORVEX_FIELD(driveStepX),
    KORVEX_FIELD(driveRiseLoss),
    KORVEX_FIELD(skipX),
    KORVEX_FIELD(skipY),
    KORVEX_FIELD(skipStepX),
    KORVEX_FIELD(skipUp),
    KORVEX_FIELD(skipCount),
    KORVEX_FIELD(skipDown),
    KORVEX_FIELD(hopperX),
    KORVEX_FIELD(hopperLowY),
    KORVEX_FIELD(hopperHighX),
    KORVEX_FIELD(hopperHighY),
    KORVEX_FIELD(hopperEndX),
    KORVEX_FIELD(zigX),
    KORVEX_FIELD(zigY),
    KORVEX_FIELD(zigX2),
    KORVEX_FIELD(zigY2),
    KORVEX_FIELD(zigEndRow),
    KORVEX_FIELD(zigOutDX),
    KORVEX_FIELD(zigOutRise),
    KORVEX_FIELD(zigBackDX),
    KORVEX_FIELD(zigBackRise),
    KORVEX_FIELD(markKind),
    KORVEX_FIELD(markX),
    KORVEX_FIELD(markY),
    KORVEX_FIELD(throwX),
    KORVEX_FIELD(throwStartY),
    KORVEX_FIELD(throwDelay),
    KORVEX_FIELD(pickoffRoll),
    KORVEX_FIELD(labelShown),
    KORVEX_FIELD(nightSky),
};
#undef KORVEX_FIELD

}  // namespace

// The span views a table with static storage, so it stays valid for the whole run.
std::span<const ScalarField> ScalarFields() { return kScalarFields; }

namespace {

// Each field's key as it is written, '{' or ',' before it and ':' after it,
// made once: every line of the trace writes all of them twice.
const std::vector<std::string>& WrittenKeys() {
  // A local static is built at the first call, even with several threads calling, and not changed
  // afterwards; callers can hold the reference.
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> written;
    bool first = true;
    for (const ScalarField& field : kScalarFields) {
      // The first key becomes {"gameSpeedText": and the second ,"pitchSpeedText": so the writers
      // need no separator logic of their own.
      std::string key(1, first ? '{' : ',');
      first = false;
      AppendJsonString(key, field.name);
      key += ':';
      written.push_back(std::move(key));
    }
    return written;
  }();
  return keys;
}

}  // namespace

void AppendScalarFields(std::string& out, const GameState& s) {
  const std::vector<std::string>& keys = WrittenKeys();
  for (std::size_t i = 0; i < std::size(kScalarFields); ++i) {
    out += keys[i];
    // The lambda is compiled once for each pointer type in the variant, and visit runs the one
    // that fits this field.
    std::visit(
        [&](auto member) {
          const auto& value = s.*member;
          using Value = std::decay_t<decltype(value)>;
          // The branches must be chosen at compile time: an ordinary if would also compile the
          // string call for the number types.
          if constexpr (std::is_same_v<Value, std::string>) {
            AppendJsonString(out, value);
          } else if constexpr (std::is_same_v<Value, float>) {
            AppendJsonFloat(out, value);
          } else {
            AppendJsonInt(out, value);
          }
        },
        kScalarFields[i].member);
  }
  // With an empty table no key would bring the opening brace.
  if (std::size(kScalarFields) == 0) out += '{';
  out += '}';
}

// Reuse is decided by comparing values, not by which state object is passed, so different states
// may be given to one writer. The kept texts live in the writer, and a new writer formats every
// field on its first call.
void ScalarFieldWriter::Append(std::string& out, const GameState& s) {
  const std::vector<std::string>& keys = WrittenKeys();
  // The first call creates the entries, all not yet valid; later calls find the size right and
  // leave the kept texts alone.
  written_.resize(std::size(kScalarFields));
  for (std::size_t i = 0; i < std::size(kScalarFields); ++i) {
    Written& w = written_[i];
    std::visit(
        [&](auto member) {
          const auto& value = s.*member;
          using Value = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<Value, std::string>) {
            // This return leaves the lambda, not Append: the kept text is still added to the
            // output below.
            if (w.valid && w.value == value) return;
            w.value = value;
            w.text = keys[i];
            AppendJsonString(w.text, value);
          } else {
            std::uint32_t bits = 0;
            if constexpr (std::is_same_v<Value, float>) {
              // Bits are compared instead of floats. 0.0 and -0.0 are equal as floats but differ
              // in bits, so a change of sign is written; a NaN is unequal to itself, yet with the
              // same bits its text is reused.
              bits = std::bit_cast<std::uint32_t>(value);
            } else {
              // Going through 16 unsigned bits maps each value to its own pattern, -1 to 65535 for
              // example. A float's bits never meet an integer's, since a field keeps its type.
              bits = static_cast<std::uint16_t>(value);
            }
            if (w.valid && w.bits == bits) return;
            w.bits = bits;
            // Assigning the key drops the old text before the value is appended: when outsCode
            // goes from 0 to 2, the text ,"outsCode":0 becomes ,"outsCode":2.
            w.text = keys[i];
            if constexpr (std::is_same_v<Value, float>) {
              AppendJsonFloat(w.text, value);
            } else {
              AppendJsonInt(w.text, value);
            }
          }
          // A fresh entry holds zero bits and an empty value, which would match a field that
          // starts at 0 or empty. Without this flag such a field would be taken as unchanged and
          // its still empty text added, losing key and value from the line.
          w.valid = true;
        },
        kScalarFields[i].member);
    // Runs for changed and unchanged fields alike, so the object is complete on every call.
    out += w.text;
  }
  if (std::size(kScalarFields) == 0) out += '{';
  out += '}';
}

}  // namespace korvex::sim
