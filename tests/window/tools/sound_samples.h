// The samples of a sound file the window tests read: mono 32-bit floats, as
// SDL's disk audio driver writes them.
#pragma once

#include <cstdio>
#include <optional>
#include <vector>

inline std::optional<std::vector<float>> ReadSamples(const char* path) {
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return std::nullopt;
  std::vector<float> samples;
  float v;
  while (std::fread(&v, sizeof v, 1, f) == 1) samples.push_back(v);
  std::fclose(f);
  return samples;
}
