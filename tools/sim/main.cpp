// korvex-sim: whole games without a window, on the virtual host, from the
// title page on. Prints a summary of the run as one JSON object.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "json.h"
#include "options.h"
#include "player.h"
#include "session.h"

namespace {

using namespace korvex;
using namespace korvex::sim;

std::string Summary(const Session& session, double wallSeconds) {
  std::string out = "{\"games\":";
  AppendJsonInt(out, session.games());
  out += ",\"bookings\":";
  AppendJsonInt(out, session.bookings());
  out += ",\"pitches\":";
  AppendJsonInt(out, session.pitches());
  out += ",\"contacts\":";
  AppendJsonInt(out, session.contacts());
  out += ",\"wallSeconds\":";
  AppendJsonDouble(out, wallSeconds);
  out += ",\"gamesPerSecond\":";
  AppendJsonDouble(out, wallSeconds > 0 ? session.games() / wallSeconds : 0.0);
  out += ",\"timing\":";
  session.timings().AppendJson(out);
  out += "}\n";
  return out;
}

int Run(const Options& options) {
  struct CloseFile {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, CloseFile> trace;
  if (!options.tracePath.empty()) {
    trace.reset(std::fopen(options.tracePath.c_str(), "wb"));
    if (!trace) {
      std::fprintf(stderr, "korvex-sim: cannot write %s\n", options.tracePath.c_str());
      return 1;
    }
  }

  Session session(options.session,
                  ScriptedPlayer(options.games, options.gameSpeed, options.pitchSpeed), trace.get());
  const auto start = std::chrono::steady_clock::now();
  try {
    session.RunProgram();
  } catch (const HostClosed&) {
    std::fprintf(stderr, "korvex-sim: the game waited for a key nobody could answer\n");
    return 1;
  }
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;

  if (trace && (session.traceFailed() || std::fflush(trace.get()) != 0)) {
    std::fprintf(stderr, "korvex-sim: writing %s failed\n", options.tracePath.c_str());
    return 1;
  }
  const std::string summary = Summary(session, wall.count());
  std::fwrite(summary.data(), 1, summary.size(), stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  for (std::string_view arg : args) {
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage.data(), stdout);
      return 0;
    }
  }
  const ParsedOptions parsed = ParseOptions(args);
  if (!parsed.options) {
    std::fprintf(stderr, "korvex-sim: %s\n%s", parsed.error.c_str(), kUsage.data());
    return 2;
  }
  return Run(*parsed.options);
}
