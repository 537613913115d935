/*
 * Encodes a small picture, then takes the PNG apart again with zlib to check chunk order,
 * checksums and pixels, and checks that failed writes return false with a reason.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>

#include "platform/sdl/PngWriter.h"

namespace {

// PNG integers are big-endian. Each byte is widened before its shift, as a byte of 128 or more
// shifted by 24 would not fit a signed int.
std::uint32_t Read32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) |
         (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

TEST(PngWriterTest, ChunksCarryTheSizeValidChecksumsAndThePixels) {
  const int w = 3, h = 2;
  std::vector<std::uint8_t> rgba;
  for (int i = 0; i < w * h; ++i) rgba.insert(rgba.end(), {std::uint8_t(i * 40), 7, 200, 255});
  const auto png = sdl::PngWriter::Encode(w, h, rgba);
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png[1], 'P');
  std::vector<std::uint8_t> idat;
  std::vector<std::string> types;
  // Chunks start after the 8-byte signature. Each has 12 bytes around its data: length, type and
  // checksum, 4 bytes apiece.
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const std::uint32_t length = Read32(png, at);
    const std::string type(png.begin() + at + 4, png.begin() + at + 8);
    types.push_back(type);
    // The checksum covers the type and the data but not the length field.
    const uLong crc = crc32(0, png.data() + at + 4, length + 4);
    EXPECT_EQ(Read32(png, at + 8 + length), crc) << type;
    if (type == "IHDR") {
      EXPECT_EQ(Read32(png, at + 8), 3u);
      EXPECT_EQ(Read32(png, at + 12), 2u);
    }
    if (type == "IDAT")
      idat.insert(idat.end(), png.begin() + at + 8, png.begin() + at + 8 + length);
    at += 12 + length;
  }
  EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
  // Each row is a filter byte plus 4 bytes per pixel: 13 * 2 = 26 bytes.
  std::vector<std::uint8_t> raw(static_cast<std::size_t>((w * 4 + 1) * h));
  uLongf rawSize = raw.size();
  ASSERT_EQ(uncompress(raw.data(), &rawSize, idat.data(), idat.size()), Z_OK);
  ASSERT_EQ(rawSize, raw.size());
  // Second row, first pixel: filter byte, then the fourth pixel's values.
  EXPECT_EQ(raw[w * 4 + 1], 0);
  EXPECT_EQ(raw[w * 4 + 2], 3 * 40);
  EXPECT_EQ(raw[w * 4 + 4], 200);
}

TEST(PngWriterTest, AWrongBufferOrAnUnwritablePlaceIsAProblemNotACrash) {
  std::string problem;
  // A 4 x 4 picture needs 64 bytes, not 10.
  EXPECT_FALSE(
      sdl::PngWriter::Write("/tmp/never.png", 4, 4, std::vector<std::uint8_t>(10), problem));
  EXPECT_FALSE(problem.empty());
  problem.clear();
  const std::string missing = "/proc/gunsim-no-such-folder/x.png";
  EXPECT_FALSE(sdl::PngWriter::Write(missing, 1, 1, std::vector<std::uint8_t>(4, 255), problem));
  // The caller names the file; the problem says why.
  EXPECT_EQ(problem, "cannot write the picture: No such file or directory");
}

}  // namespace
