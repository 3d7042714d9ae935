#include "platform/png.h"

#include <png.h>

#include <array>
#include <cstring>
#include <fstream>

#include "platform/screen.h"

namespace korvex {

namespace {

void Append(png_structp png, png_bytep data, png_size_t size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + size);
}

void Flush(png_structp) {}

struct Reader {
  const std::vector<std::uint8_t>* bytes;
  std::size_t at = 0;
};

void Take(png_structp png, png_bytep data, png_size_t size) {
  auto* reader = static_cast<Reader*>(png_get_io_ptr(png));
  if (reader->bytes->size() - reader->at < size) png_error(png, "the file ends early");
  std::memcpy(data, reader->bytes->data() + reader->at, size);
  reader->at += size;
}

// libpng reports a damaged file by a long jump out of the call; its warnings
// are of no interest to a player.
void Quiet(png_structp, png_const_charp) {}

struct WriteJob {
  png_uint_32 width, height;
  png_colorp palette;
  png_bytep alpha;
  int alphas;
  png_bytepp rows;
  std::vector<std::uint8_t>* out;
};

// libpng reports a failure by a long jump back into the function that set
// it up; these two keep no object of their own that the jump would skip.
bool Write(png_structp png, png_infop info, const WriteJob& job) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, job.out, Append, Flush);
  png_set_IHDR(png, info, job.width, job.height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, job.palette, 16);
  if (job.alphas > 0) png_set_tRNS(png, info, job.alpha, job.alphas, nullptr);
  png_set_rows(png, info, job.rows);
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  return true;
}

// The rows of a palette picture of 8-bit indices, at most 16384 pixels a
// side (a damaged file claims anything).
bool Read(png_structp png, png_infop info, Reader& reader, IndexedPicture& picture) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_user_limits(png, 16384, 16384);
  png_set_read_fn(png, &reader, Take);
  png_read_info(png, info);
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE || png_get_bit_depth(png, info) != 8 ||
      png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) {
    return false;
  }
  picture.width = static_cast<int>(png_get_image_width(png, info));
  picture.height = static_cast<int>(png_get_image_height(png, info));
  picture.indices.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
  for (int y = 0; y < picture.height; ++y) {
    png_read_row(png, picture.indices.data() + static_cast<std::size_t>(y) * picture.width, nullptr);
  }
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint8_t>& indices,
                                    std::optional<int> clearColour) {
  std::vector<std::uint8_t> out;
  if (width <= 0 || height <= 0) return out;
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  // Each colour as its low four bits (the picture may be short).
  std::vector<png_byte> pixels(count, 0);
  for (std::size_t i = 0; i < count && i < indices.size(); ++i) pixels[i] = indices[i] & 15;
  std::vector<png_bytep> rows(static_cast<std::size_t>(height));
  for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = pixels.data() + y * static_cast<std::size_t>(width);
  std::array<png_color, 16> palette{};
  for (std::size_t i = 0; i < palette.size(); ++i) {
    palette[i] = {static_cast<png_byte>(kPcPalette[i] >> 16), static_cast<png_byte>(kPcPalette[i] >> 8),
                  static_cast<png_byte>(kPcPalette[i])};
  }
  // One alpha per palette entry up to the clear colour; the rest are opaque.
  std::array<png_byte, 16> alpha{};
  alpha.fill(255);
  const int alphas = clearColour && *clearColour >= 0 && *clearColour < 16 ? *clearColour + 1 : 0;
  if (alphas > 0) alpha[static_cast<std::size_t>(*clearColour)] = 0;

  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, Quiet);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  const WriteJob job{static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), palette.data(),
                     alpha.data(), alphas, rows.data(), &out};
  const bool written = info && Write(png, info, job);
  png_destroy_write_struct(&png, &info);
  if (!written) out.clear();
  return out;
}

std::optional<IndexedPicture> DecodePng(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return std::nullopt;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, Quiet);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  Reader reader{&bytes};
  IndexedPicture picture;
  const bool read = info && Read(png, info, reader, picture);
  png_destroy_read_struct(&png, &info, nullptr);
  if (!read) return std::nullopt;
  return picture;
}

bool WritePng(const std::string& path, const Screen& screen) {
  const std::vector<std::uint8_t> png = EncodePng(screen.width(), screen.height(), screen.pixels());
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return !png.empty() && static_cast<bool>(file);
}

}  // namespace korvex
