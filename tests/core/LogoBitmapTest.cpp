// Packing an 8-bit bitmap into the logo buffer, and refusing files that are not such bitmaps or
// whose header claims more than the file or the buffer holds.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "codeplug/LogoBitmap.h"
#include "common/LanguagePack.h"
#include "support/TestSupport.h"

namespace k7 {
namespace {

// Pixel (x, y) with y = 0 the top row.
using PixelFn = std::function<std::uint8_t(std::int32_t x, std::int32_t y)>;

void PutLE(std::string& s, std::size_t offset, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) s[offset + i] = static_cast<char>(value >> (8 * i));
}

// A bottom-up bitmap with a 256-colour palette and rows of exactly w bytes.
std::string MakeBitmap(std::int32_t w, std::int32_t h, std::uint16_t bpp, const PixelFn& pixel) {
  std::string file(54 + 1024, '\0');
  file[0] = 'B';
  file[1] = 'M';
  PutLE(file, 10, 54 + 1024, 4);
  PutLE(file, 14, 40, 4);
  PutLE(file, 18, static_cast<std::uint32_t>(w), 4);
  PutLE(file, 22, static_cast<std::uint32_t>(h), 4);
  PutLE(file, 26, 1, 2);
  PutLE(file, 28, bpp, 2);
  for (std::int32_t y = h - 1; y >= 0; --y) {
    for (std::int32_t x = 0; x < w; ++x) file.push_back(static_cast<char>(pixel(x, y)));
  }
  PutLE(file, 2, static_cast<std::uint32_t>(file.size()), 4);
  return file;
}

class LogoBitmapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string msg;
    for (int line = 0; line < 90; ++line) {
      msg += std::to_string(line) + "$text " + std::to_string(line) + "\r\n";
    }
    test::WriteFile(dir.path() / "lang/english/msg.l", msg);
    zelLangPack().SetLanguageId(kEnglishLanguageId);
    image.LogoBuffer.fill(0xAA);
  }

  int Load(const std::string& bytes) {
    const auto path = dir.path() / "logo.bmp";
    test::WriteFile(path, bytes);
    return LoadLogoBitmap(path, image);
  }

  test::TempDir dir;
  test::ProgramEnvironment env{dir.path()};
  CodeplugImage image;
};

TEST_F(LogoBitmapTest, AllPixelsWithBitZeroSetPackToZeros) {
  EXPECT_EQ(Load(MakeBitmap(64, 64, 8, [](auto, auto) { return std::uint8_t{0x01}; })), 1);
  EXPECT_TRUE(image.LogoPending);
  EXPECT_TRUE(std::all_of(image.LogoBuffer.begin(), image.LogoBuffer.begin() + 513,
                          [](std::uint8_t b) { return b == 0; }));
  EXPECT_EQ(image.LogoBuffer[513], 0xAA);  // the rest keeps its content
  EXPECT_TRUE(env.sink.boxes.empty());
}

TEST_F(LogoBitmapTest, PacksBandsOfEightRowsColumnByColumnFromTheTop) {
  // Dark pixels (bit 0 clear) at (0, 0), (1, 7) and (2, 8); row 8 starts a second band whose
  // rows 9-15 lie below the picture.
  const auto pixel = [](std::int32_t x, std::int32_t y) -> std::uint8_t {
    const bool dark = (x == 0 && y == 0) || (x == 1 && y == 7) || (x == 2 && y == 8);
    return dark ? 0xFE : 0x01;
  };
  EXPECT_EQ(Load(MakeBitmap(3, 9, 8, pixel)), 1);
  const std::vector<std::uint8_t> expected = {0x01, 0x80, 0x00, 0x00, 0x00, 0x01, 0x00, 0xAA};
  EXPECT_EQ(std::vector<std::uint8_t>(image.LogoBuffer.begin(), image.LogoBuffer.begin() + 8),
            expected);
}

TEST_F(LogoBitmapTest, LargestPackedLogoThatFitsTheBlock) {
  // 255 columns x 5 bands and the zero byte: 1276 bytes, the room between mark and checksum.
  EXPECT_EQ(Load(MakeBitmap(255, 40, 8, [](auto, auto) { return std::uint8_t{0x00}; })), 1);
  EXPECT_EQ(image.LogoBuffer[1274], 0xFF);
  EXPECT_EQ(image.LogoBuffer[1275], 0x00);
  EXPECT_EQ(image.LogoBuffer[1276], 0xAA);
}

TEST_F(LogoBitmapTest, RefusedFilesShowTheirMessageAndLeaveNothingPending) {
  const auto lit = [](auto, auto) { return std::uint8_t{0x01}; };
  const std::string good = MakeBitmap(64, 64, 8, lit);
  std::string hugeWidth = good;
  PutLE(hugeWidth, 18, 0x7FFFFFFF, 4);
  std::string hugeHeight = good;
  PutLE(hugeHeight, 22, 0xFFFFFFFF, 4);  // -1: a top-down bitmap
  std::string zeroWidth = good;
  PutLE(zeroWidth, 18, 0, 4);
  // Headers and 64 x 64 pixels less one byte, without a palette to make up for it.
  const std::string shortPixels = good.substr(0, 54) + std::string(64 * 64 - 1, '\x01');

  // Each shows -82: not a usable 8-bit bitmap.
  struct Case {
    const char* name;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"24 bits per pixel", MakeBitmap(64, 64, 24, lit)},
      {"1 bit per pixel", MakeBitmap(64, 64, 1, lit)},
      {"empty file", ""},
      {"cut in the header", good.substr(0, 29)},
      {"header only", good.substr(0, 30)},
      {"pixels missing", shortPixels},
      {"width 0", zeroWidth},
      {"negative height", hugeHeight},
      {"huge width", hugeWidth},
      {"too wide for the block", MakeBitmap(1276, 1, 8, lit)},
      {"too many bands", MakeBitmap(160, 64, 8, lit)},
  };
  for (const Case& c : cases) {
    env.sink.boxes.clear();
    image.LogoBuffer.fill(0xAA);
    image.LogoPending = true;
    EXPECT_EQ(Load(c.bytes), 0) << c.name;
    EXPECT_FALSE(image.LogoPending) << c.name;
    EXPECT_EQ(image.LogoBuffer[0], 0) << c.name;
    EXPECT_EQ(image.LogoBuffer[1], 0xAA) << c.name;
    ASSERT_EQ(env.sink.boxes.size(), 1u) << c.name;
    EXPECT_EQ(env.sink.boxes[0].text, u"text 81") << c.name;
    EXPECT_EQ(env.sink.boxes[0].kind, TMessageKind::Error) << c.name;
  }
}

TEST_F(LogoBitmapTest, BytesLoadAsTheirFile) {
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"checker board", MakeBitmap(16, 16, 8, [](auto x, auto y) { return (x + y) & 1; })},
      {"4 bits a pixel", MakeBitmap(16, 16, 4, [](auto, auto) { return std::uint8_t{0}; })},
      {"empty", ""}};
  for (const auto& [name, bytes] : cases) {
    env.sink.boxes.clear();
    image.LogoBuffer.fill(0xAA);
    const int fromFile = Load(bytes);
    const CodeplugImage fileImage = image;
    const auto fileBoxes = env.sink.boxes;
    env.sink.boxes.clear();
    image.LogoBuffer.fill(0xAA);
    image.LogoPending = !fileImage.LogoPending;
    EXPECT_EQ(LoadLogoBitmapBytes(bytes, image), fromFile) << name;
    EXPECT_EQ(image.LogoPending, fileImage.LogoPending) << name;
    EXPECT_EQ(image.LogoBuffer, fileImage.LogoBuffer) << name;
    ASSERT_EQ(env.sink.boxes.size(), fileBoxes.size()) << name;
    for (std::size_t i = 0; i < fileBoxes.size(); ++i)
      EXPECT_EQ(env.sink.boxes[i].text, fileBoxes[i].text) << name;
  }
}

TEST_F(LogoBitmapTest, FilesThatCannotBeReadShowTheOpenMessage) {
  // A named pipe without a writer would hold a plain stream read for ever.
  ASSERT_EQ(::mkfifo((dir.path() / "pipe.bmp").c_str(), 0600), 0);
  for (const char* name : {"absent.bmp", "pipe.bmp", "."}) {
    env.sink.boxes.clear();
    image.LogoPending = true;
    EXPECT_EQ(LoadLogoBitmap(dir.path() / name, image), 0) << name;
    EXPECT_FALSE(image.LogoPending) << name;
    EXPECT_EQ(image.LogoBuffer[0], 0) << name;
    ASSERT_EQ(env.sink.boxes.size(), 1u) << name;
    EXPECT_EQ(env.sink.boxes[0].text, u"text 78") << name;
  }
}

}  // namespace
}  // namespace k7
