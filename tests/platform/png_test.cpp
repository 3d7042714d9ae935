/*
 * Encodes pages of colour indices as PNG, then checks the bytes in two independent ways. Chunks
 * walks the raw file with BigEndian and SlowCrc, so palette, transparency and checksums are judged
 * without the decoder, while DecodePng must give back the size and the indices. The remaining
 * tests feed the decoder damaged input and send a screen's page through a file on disk.
 */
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
  // The top three bytes are widened before shifting; as plain ints, a byte of 128 or more shifted
  // by 24 would run into the sign bit.
  return std::uint32_t{b[at]} << 24 | std::uint32_t{b[at + 1]} << 16 | std::uint32_t{b[at + 2]} << 8 | b[at + 3];
}

// Bit by bit, the slow way, to check what the library wrote.
std::uint32_t SlowCrc(const std::uint8_t* p, std::size_t n) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (std::size_t i = 0; i < n; ++i) {
    crc ^= p[i];
    // 0u - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // applied without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

// The chunks of a PNG file by type; every CRC must hold.
std::multimap<std::string, Bytes> Chunks(const Bytes& png) {
  std::multimap<std::string, Bytes> chunks;
  const Bytes signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_TRUE(std::equal(signature.begin(), signature.end(), png.begin()));
  // Starts past the 8-byte signature; 12 bytes is the smallest chunk: length, type and CRC around
  // no data.
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const std::uint32_t length = BigEndian(png, at);
    // The CRC covers the type and the data but not the length field, hence length + 4 bytes from
    // at + 4.
    EXPECT_EQ(BigEndian(png, at + 8 + length), SlowCrc(&png[at + 4], length + 4));
    chunks.emplace(std::string(png.begin() + at + 4, png.begin() + at + 8),
                   Bytes(png.begin() + at + 8, png.begin() + at + 8 + length));
    at += 12 + length;
  }
  return chunks;
}

TEST(Png, HoldsThePaletteAndEveryPixel) {
  for (auto [w, h] : {std::pair{3, 2}, {640, 200}, {1600, 1200}}) {
    Bytes indices(static_cast<std::size_t>(w) * h);
    // Gives values from 0 to 31: i = 3 gives 5 + 16 = 21, which must come back as 5.
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<std::uint8_t>(i * 7 % 16 + (i % 3 == 0 ? 16 : 0));
    const Bytes png = EncodePng(w, h, indices);
    const auto chunks = Chunks(png);

    const Bytes& palette = chunks.find("PLTE")->second;
    ASSERT_EQ(palette.size(), 48u);
    EXPECT_EQ((Bytes{palette[6 * 3], palette[6 * 3 + 1], palette[6 * 3 + 2]}), (Bytes{0xAA, 0x55, 0x00}));  // brown
    EXPECT_EQ(chunks.count("tRNS"), 0u);

    const auto picture = DecodePng(png);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, w);
    EXPECT_EQ(picture->height, h);
    for (auto& index : indices) index &= 15;  // colours above 15 as their low bits
    EXPECT_EQ(picture->indices, indices);
  }
}

TEST(Png, IsCompressedAndMarksTheClearColour) {
  // A page of one colour with a few dots packs into far less than its pixels.
  Bytes page(640 * 200, 2);
  page[1234] = 15;
  const Bytes png = EncodePng(640, 200, page, 5);
  EXPECT_LT(png.size(), 2000u);
  const auto chunks = Chunks(png);
  ASSERT_EQ(chunks.count("tRNS"), 1u);
  // One alpha byte per palette entry, ending at clear colour 5; PNG treats entries beyond the list
  // as opaque.
  EXPECT_EQ(chunks.find("tRNS")->second, (Bytes{255, 255, 255, 255, 255, 0}));
}

TEST(Png, RefusesWhatItDidNotWrite) {
  const Bytes png = EncodePng(4, 4, Bytes(16, 3));
  for (const Bytes& damaged : {Bytes{}, Bytes(png.begin(), png.begin() + 8), Bytes(png.begin(), png.end() - 30),
                               Bytes(100, 0x89)}) {
    EXPECT_FALSE(DecodePng(damaged));
  }
  EXPECT_TRUE(EncodePng(0, 5, {}).empty());
}

TEST(Png, WritesTheActivePage) {
  Screen screen;
  screen.SetMode(Mode::Graphics480);
  screen.Plot(1, 0, 12);
  const std::string path = ::testing::TempDir() + "korvex_page.png";
  ASSERT_TRUE(WritePng(path, screen));
  std::ifstream file(path, std::ios::binary);
  const auto picture = DecodePng(Bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>()));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->height, 480);
  EXPECT_EQ(picture->indices, screen.pixels());
  std::remove(path.c_str());
  EXPECT_FALSE(WritePng("/nonexistent-directory/page.png", screen));
}

}  // namespace
}  // namespace korvex
