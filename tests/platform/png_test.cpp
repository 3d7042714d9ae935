#include "platform/png.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/screen.h"

namespace korvex {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t BigEndian(const Bytes& b, std::size_t at) {
  return std::uint32_t{b[at]} << 24 | std::uint32_t{b[at + 1]} << 16 | std::uint32_t{b[at + 2]} << 8 | b[at + 3];
}

// Bit by bit, the slow way, to check the writer's table.
std::uint32_t SlowCrc(const std::uint8_t* p, std::size_t n) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (std::size_t i = 0; i < n; ++i) {
    crc ^= p[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

// The chunks of a PNG file by type; every CRC must hold.
std::multimap<std::string, Bytes> Chunks(const Bytes& png) {
  std::multimap<std::string, Bytes> chunks;
  const Bytes signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_TRUE(std::equal(signature.begin(), signature.end(), png.begin()));
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const std::uint32_t length = BigEndian(png, at);
    EXPECT_EQ(BigEndian(png, at + 8 + length), SlowCrc(&png[at + 4], length + 4));
    chunks.emplace(std::string(png.begin() + at + 4, png.begin() + at + 8),
                   Bytes(png.begin() + at + 8, png.begin() + at + 8 + length));
    at += 12 + length;
  }
  return chunks;
}

// Unpacks a zlib stream of stored blocks and checks its Adler-32.
Bytes Unstore(const Bytes& z) {
  Bytes raw;
  std::size_t at = 2;
  bool last = false;
  while (!last) {
    last = z[at] & 1;
    EXPECT_EQ(z[at] & 6, 0) << "stored blocks only";
    const std::size_t size = z[at + 1] | z[at + 2] << 8;
    EXPECT_EQ(size ^ 0xFFFF, static_cast<std::size_t>(z[at + 3] | z[at + 4] << 8));
    raw.insert(raw.end(), z.begin() + at + 5, z.begin() + at + 5 + size);
    at += 5 + size;
  }
  std::uint32_t a = 1, b = 0;
  for (auto byte : raw) a = (a + byte) % 65521, b = (b + a) % 65521;
  EXPECT_EQ(BigEndian(z, at), (b << 16 | a));
  return raw;
}

TEST(Png, HoldsThePaletteAndEveryRow) {
  for (auto [w, h] : {std::pair{3, 2}, {640, 200}}) {  // the game page needs several stored blocks
    Bytes indices(static_cast<std::size_t>(w) * h);
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<std::uint8_t>(i * 7 % 16);
    const auto chunks = Chunks(EncodePng(w, h, indices));

    const Bytes& header = chunks.find("IHDR")->second;
    EXPECT_EQ(BigEndian(header, 0), static_cast<std::uint32_t>(w));
    EXPECT_EQ(BigEndian(header, 4), static_cast<std::uint32_t>(h));
    EXPECT_EQ(Bytes(header.begin() + 8, header.end()), (Bytes{8, 3, 0, 0, 0}));

    const Bytes& palette = chunks.find("PLTE")->second;
    ASSERT_EQ(palette.size(), 48u);
    EXPECT_EQ((Bytes{palette[6 * 3], palette[6 * 3 + 1], palette[6 * 3 + 2]}), (Bytes{0xAA, 0x55, 0x00}));  // brown

    ASSERT_EQ(chunks.count("IDAT"), 1u);
    const Bytes raw = Unstore(chunks.find("IDAT")->second);
    ASSERT_EQ(raw.size(), static_cast<std::size_t>(w + 1) * h);
    for (int y = 0; y < h; ++y) {
      EXPECT_EQ(raw[y * (w + 1)], 0);  // no filter
      EXPECT_TRUE(std::equal(indices.begin() + y * w, indices.begin() + (y + 1) * w, raw.begin() + y * (w + 1) + 1));
    }
    EXPECT_EQ(chunks.count("IEND"), 1u);
  }
}

TEST(Png, WritesTheActivePage) {
  Screen screen;
  screen.SetMode(Mode::Graphics480);
  screen.Plot(1, 0, 12);
  const std::string path = ::testing::TempDir() + "korvex_page.png";
  ASSERT_TRUE(WritePng(path, screen));
  std::ifstream file(path, std::ios::binary);
  const Bytes png((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const Bytes raw = Unstore(Chunks(png).find("IDAT")->second);
  EXPECT_EQ(BigEndian(Chunks(png).find("IHDR")->second, 4), 480u);
  EXPECT_EQ(raw[2], 12);
  std::remove(path.c_str());
  EXPECT_FALSE(WritePng("/nonexistent-directory/page.png", screen));
}

}  // namespace
}  // namespace korvex
