// Options > Power On Logo Converter: from a picture to the packed logo of the active codeplug,
// and on to the logo block that Write Pager sends.
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <cstdlib>

#include "ToolTestSupport.h"
#include "codeplug/Checksum.h"
#include "codeplug/CodeplugImage.h"
#include "common/ErrorCodes.h"
#include "link/ui/LogoConverter.h"

namespace k7 {
namespace {

using test::WithModalTool;

// With the 64-pixel side named below, kPackedSize is 64 * 64 / 8 = 512 bytes, because each pixel
// takes one bit.
constexpr int kSide = TForm3::kLogoSide;
constexpr std::size_t kPackedSize = kSide * kSide / 8;

// Whether the pixel (x, y) of a 64 x 64 logo is black (lit on the pager).
using LogoPattern = std::function<bool(int x, int y)>;

// The loader's packing: per band of 8 rows and per column one byte, bit k for row band + k,
// set for a black pixel.
std::vector<std::uint8_t> Packed(const LogoPattern& black) {
  // Bytes run band by band, and column by column inside a band, so pixel (x, y) lands in byte (y /
  // 8) * kSide + x at bit y % 8. For example, (3, 10) goes to byte 64 + 3 = 67, bit 2.
  std::vector<std::uint8_t> bytes;
  for (int band = 0; band < kSide; band += 8) {
    for (int x = 0; x < kSide; ++x) {
      std::uint8_t byte = 0;
      // The int from 1 << k never goes past bit 7, so OR-ing it into the byte loses nothing.
      for (int k = 0; k < 8; ++k) byte |= black(x, band + k) ? 1 << k : 0;
      bytes.push_back(byte);
    }
  }
  // Reference packing to compare with what the converter leaves in LogoBuffer, built from the same
  // pattern that drew the picture.
  return bytes;
}

// Builds a square picture of the given side and pixel format, setting every pixel from colour(x,
// y), so one pattern can drive both the picture and the expected packing.
QImage Picture(int side, QImage::Format format, const std::function<QRgb(int x, int y)>& colour) {
  QImage picture(side, side, format);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) picture.setPixel(x, y, colour(x, y));
  }
  return picture;
}

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);

class LogoConverterTest : public test::ShellTest {
 protected:
  // Points the cache folder into the test's temporary directory before any tool runs, so the
  // converted bitmap lands under dir/cache. The destructor removes the variable again so it cannot
  // leak into later tests.
  LogoConverterTest() { setenv("XDG_CACHE_HOME", (dir.path() / "cache").c_str(), 1); }
  ~LogoConverterTest() override { unsetenv("XDG_CACHE_HOME"); }

  void SetUp() override {
    ShellTest::SetUp();
    // An open codeplug window is needed because the converter hands its logo to the active
    // codeplug's image, and Image() reaches through that window.
    OpenFiles({test::WriteCodeplugFile(dir.path() / "a.cp",
                                       test::ActiveProfileFixture(test::FixtureKind::Basic))});
    ASSERT_NE(form.ActiveCodeplugForm(), nullptr);
  }

  // Only valid while a codeplug window is active. The test that closes the window never calls it
  // afterwards.
  CodeplugImage& Image() { return form.ActiveCodeplugForm()->codeplug().image; }

  // EXPECT rather than ASSERT, so the path is still returned and the conversion step reports its
  // own failure. QImage picks the file format from the name's extension.
  QString SavePicture(const QImage& picture, const char* name) {
    const QString path = QString::fromStdString((dir.path() / name).string());
    EXPECT_TRUE(picture.save(path));
    return path;
  }

  // Opens the picture in the converter and hands the result to the pager's next write.
  void Convert(const QString& picture) {
    // The picture dialog hands back this name when TntBitBtn2Click asks for a picture. TntBitBtn1
    // is enabled only once a readable picture has been loaded, and its click passes the logo on.
    // The ASSERT fails if the modal converter never came up.
    toolDialogs.pictureName = picture;
    ASSERT_TRUE(WithModalTool<TForm3>([this] { form.menuUserPowerOnClick(); },
                                      [](TForm3& converter) {
                                        converter.TntBitBtn2Click();
                                        EXPECT_TRUE(converter.TntBitBtn1->isEnabled());
                                        converter.TntBitBtn1Click();
                                      }));
  }

  std::vector<std::uint8_t> PackedLogo() {
    // Only the packed bytes: the byte just after them is the terminator, which is checked
    // separately.
    return {Image().LogoBuffer.begin(), Image().LogoBuffer.begin() + kPackedSize};
  }
};

TEST_F(LogoConverterTest, PicturesBecomeTheLogoTheLoaderPacks) {
  struct Case {
    const char* name;
    QImage picture;
    LogoPattern black;
  };
  // With bands starting at multiples of 8, even columns get bits 0, 2, 4 and 6 (0x55) and odd
  // columns get 0xAA.
  const auto checker = [](int x, int y) { return (x + y) % 2 == 0; };
  // For a 64-pixel side this blackens x, y < 32, so bands 0 to 3 hold 0xFF in columns 0 to 31 and
  // every other byte is 0. The cases also show that the picture is scaled down, that dark red
  // counts as black while yellow counts as white, and that transparency counts as white.
  const auto quadrant = [](int x, int y) { return x < kSide / 2 && y < kSide / 2; };
  const std::vector<Case> cases = {
      {"all white", Picture(kSide, QImage::Format_RGB32, [](int, int) { return kWhite; }),
       [](int, int) { return false; }},
      {"all black", Picture(kSide, QImage::Format_RGB32, [](int, int) { return kBlack; }),
       [](int, int) { return true; }},
      {"checkerboard",
       Picture(kSide, QImage::Format_RGB32,
               [&](int x, int y) { return checker(x, y) ? kBlack : kWhite; }),
       checker},
      {"top-left quadrant, twice the size",
       Picture(2 * kSide, QImage::Format_RGB32,
               [&](int x, int y) { return quadrant(x / 2, y / 2) ? kBlack : kWhite; }),
       quadrant},
      {"dark red and yellow",
       Picture(kSide, QImage::Format_RGB32,
               [&](int x, int y) { return quadrant(x, y) ? qRgb(200, 0, 0) : qRgb(255, 255, 0); }),
       quadrant},
      {"transparent background",
       Picture(kSide, QImage::Format_ARGB32,
               [&](int x, int y) { return quadrant(x, y) ? kBlack : qRgba(0, 0, 0, 0); }),
       quadrant},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Filling with a value the converter never produces for these pictures shows any byte it fails
    // to write, in particular the terminator at kPackedSize.
    Image().LogoBuffer.fill(0x5A);
    Convert(SavePicture(c.picture, "picture.png"));
    // A good picture must go through without any message box.
    EXPECT_TRUE(env.sink.boxes.empty());
    // LogoPending is what makes the next pager write carry the logo.
    EXPECT_TRUE(Image().LogoPending);
    EXPECT_EQ(PackedLogo(), Packed(c.black));
    EXPECT_EQ(Image().LogoBuffer[kPackedSize], 0) << "a zero byte ends the packed logo";
  }
}

TEST_F(LogoConverterTest, TheBitmapIsAn8BitPictureInTheUsersCacheFolder) {
  // The bitmap goes to <cache>/<application name>/tmp.bmp, which follows the XDG_CACHE_HOME set in
  // the constructor.
  const std::filesystem::path target = TForm3::ConvertedLogoPath();
  EXPECT_EQ(target,
            dir.path() / "cache" / QCoreApplication::applicationName().toStdString() / "tmp.bmp");
  // A 300-pixel colour gradient forces both scaling down to the logo side and reduction from full
  // colour.
  const QImage photo = Picture(300, QImage::Format_RGB32, [](int x, int y) {
    return qRgb(x * 255 / 300, y * 255 / 300, (x + y) % 256);
  });
  Convert(SavePicture(photo, "photo.png"));
  const std::string bitmap = test::ReadFile(target).value_or("");
  // 54 bytes is the BMP file header (14) plus the info header (40). The offsets below read width
  // (18), height (22) and bits per pixel (28).
  ASSERT_GT(bitmap.size(), 54u);
  EXPECT_EQ(bitmap.substr(0, 2), "BM");
  EXPECT_EQ(ReadWordLE(reinterpret_cast<const std::uint8_t*>(&bitmap[18])), kSide);
  EXPECT_EQ(ReadWordLE(reinterpret_cast<const std::uint8_t*>(&bitmap[22])), kSide);
  EXPECT_EQ(ReadWordLE(reinterpret_cast<const std::uint8_t*>(&bitmap[28])), 8);
  const QImage converted(QString::fromStdString(target.string()));
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const QRgb c = converted.pixel(x, y);
      // Although the file is 8 bits per pixel, every pixel must be pure black or pure white.
      ASSERT_TRUE(c == kBlack || c == kWhite) << x << "," << y;
    }
  }
  // The bitmap must not be written into the program folder.
  EXPECT_FALSE(std::filesystem::exists(Services().programFolder / "tmp.bmp"));
}

TEST_F(LogoConverterTest, APictureQtCannotReadChangesNothing) {
  // A first good conversion leaves a bitmap and a logo that the broken picture must not touch.
  Convert(SavePicture(Picture(kSide, QImage::Format_RGB32, [](int, int) { return kBlack; }),
                      "black.png"));
  const std::string before = test::ReadFile(TForm3::ConvertedLogoPath()).value_or("");
  const auto logo = Image().LogoBuffer;
  test::WriteFile(dir.path() / "broken.png", "not a picture");
  toolDialogs.pictureName = QString::fromStdString((dir.path() / "broken.png").string());
  env.sink.boxes.clear();
  ASSERT_TRUE(WithModalTool<TForm3>([this] { form.menuUserPowerOnClick(); },
                                    [](TForm3& converter) {
                                      converter.TntBitBtn2Click();
                                      EXPECT_FALSE(converter.TntBitBtn1->isEnabled());
                                      // A failed load leaves no preview, no path and a disabled
                                      // send button.
                                      EXPECT_TRUE(converter.Image1->pixmap().isNull());
                                      EXPECT_TRUE(converter.ed_archPath1->text().isEmpty());
                                    }));
  ASSERT_EQ(env.sink.boxes.size(), 1u);
  EXPECT_EQ(env.sink.boxes[0].kind, TMessageKind::Error);
  EXPECT_EQ(test::ReadFile(TForm3::ConvertedLogoPath()).value_or(""), before);
  EXPECT_EQ(Image().LogoBuffer, logo);
  // The earlier Convert set LogoPending, and merely opening the converter cleared it again.
  EXPECT_FALSE(Image().LogoPending) << "the converter's show cleared it";
}

TEST_F(LogoConverterTest, ShowAndCancelLeaveNoLogoPending) {
  const QString picture =
      SavePicture(Picture(kSide, QImage::Format_RGB32, [](int, int) { return kBlack; }), "b.png");
  toolDialogs.pictureName = picture;
  // Set beforehand to show that opening the converter clears a pending logo even when nothing is
  // sent.
  Image().LogoPending = true;
  ASSERT_TRUE(WithModalTool<TForm3>([this] { form.menuUserPowerOnClick(); },
                                    [this](TForm3& converter) {
                                      EXPECT_FALSE(Image().LogoPending);
                                      EXPECT_FALSE(converter.TntBitBtn1->isEnabled());
                                      converter.TntBitBtn2Click();
                                      EXPECT_EQ(converter.ed_archPath1->text(),
                                                toolDialogs.pictureName);
                                      // The label shows only the file name, while the edit field
                                      // holds the full path.
                                      EXPECT_EQ(converter.TntLabel6->text(), "b.png");
                                      // BitBtn1 closes the converter without sending, so nothing
                                      // is pending afterwards.
                                      converter.BitBtn1->click();
                                    }));
  EXPECT_FALSE(Image().LogoPending);
}

TEST_F(LogoConverterTest, ATypedPathStillSendsTheConvertedBitmap) {
  const QString black =
      SavePicture(Picture(kSide, QImage::Format_RGB32, [](int, int) { return kBlack; }), "b.png");
  const QString white =
      SavePicture(Picture(kSide, QImage::Format_RGB32, [](int, int) { return kWhite; }), "w.png");
  toolDialogs.pictureName = black;
  ASSERT_TRUE(WithModalTool<TForm3>([this] { form.menuUserPowerOnClick(); },
                                    [&](TForm3& converter) {
                                      converter.TntBitBtn2Click();
                                      // Typing the white picture's path and leaving the field
                                      // updates LogoFilePath. The logo that is sent is still all
                                      // black (every byte 0xFF), taken from the bitmap converted
                                      // when the black picture was picked.
                                      converter.ed_archPath1->setText(white);
                                      test::TabOutOf(converter.ed_archPath1);
                                      EXPECT_EQ(State().LogoFilePath, white.toStdString());
                                      converter.TntBitBtn1Click();
                                    }));
  EXPECT_TRUE(Image().LogoPending);
  EXPECT_EQ(PackedLogo(), Packed([](int, int) { return true; }));
}

TEST_F(LogoConverterTest, WithoutACodeplugWindowTheLogoHasNowhereToGo) {
  // Closing the MDI sub-window leaves no active codeplug, so the converter still opens but has
  // nowhere to put the logo.
  form.ActiveCodeplugForm()->parentWidget()->close();
  ASSERT_EQ(form.ActiveCodeplugForm(), nullptr);
  toolDialogs.pictureName =
      SavePicture(Picture(kSide, QImage::Format_RGB32, [](int, int) { return kBlack; }), "b.png");
  env.sink.boxes.clear();
  ASSERT_TRUE(WithModalTool<TForm3>([this] { form.menuUserPowerOnClick(); },
                                    [](TForm3& converter) {
                                      converter.TntBitBtn2Click();
                                      converter.TntBitBtn1Click();
                                    }));
  ASSERT_EQ(env.sink.boxes.size(), 1u);
  // Exactly one message box appears, and it tells the user to open or read a codeplug first.
  EXPECT_EQ(env.sink.boxes[0].text,
            u"A codeplug must be open to take the logo.\nOpen or read a codeplug first.");
}

TEST_F(LogoConverterTest, TheMenuItemIsHiddenAndStartsTheConverter) {
  auto* item = form.findChild<QAction*>("menuUserPowerOn");
  ASSERT_NE(item, nullptr);
  // At start the item is both hidden and disabled. Enabling it is enough for trigger() to open the
  // converter, and the empty second lambda closes nothing itself.
  EXPECT_FALSE(item->isVisible());
  EXPECT_FALSE(item->isEnabled());
  item->setEnabled(true);
  EXPECT_TRUE(WithModalTool<TForm3>([&] { item->trigger(); }, [](TForm3&) {}));
}

// ---------------------------------------------------------------------------------------------
// The simulated pager.

using LogoToPagerTest = test::SimulatedPagerShellTest;

TEST_F(LogoToPagerTest, WritePagerSendsTheConvertedLogoWithItsChecksum) {
  test::SimulatedPager pager(dir.path(), test::ActiveProfileFixture(test::FixtureKind::Basic), {});
  // Reading the pager first gives the codeplug window whose image the write sends.
  Connect(pager);
  form.readPagerClick();
  ASSERT_NE(form.ActiveCodeplugForm(), nullptr);

  // 4 x 4 squares: in band 0, columns 0 to 3 have rows 0 to 3 black (0x0F) and columns 4 to 7 have
  // rows 4 to 7 black (0xF0).
  const auto checker = [](int x, int y) { return (x / 4 + y / 4) % 2 == 0; };
  const QImage picture = Picture(kSide, QImage::Format_RGB32,
                                 [&](int x, int y) { return checker(x, y) ? kBlack : kWhite; });
  const QString file = QString::fromStdString((dir.path() / "checker.png").string());
  ASSERT_TRUE(picture.save(file));
  toolDialogs.pictureName = file;
  ASSERT_TRUE(WithModalTool<TForm3>([this] { form.menuUserPowerOnClick(); },
                                    [](TForm3& converter) {
                                      converter.TntBitBtn2Click();
                                      converter.TntBitBtn1Click();
                                    }));
  form.writePagerClick();
  pager.Finish();
  ASSERT_FALSE(env.sink.boxes.empty());
  EXPECT_EQ(env.sink.boxes.back().text, test::MessageText(kMsgWritten));

  const ImageBytes& written = pager.image();
  const auto [start, length] = kLogoBlock;
  // In the written block the two leading bytes must be 0x40, and the packed logo follows from
  // start + 2.
  EXPECT_EQ(written[start], 0x40);
  EXPECT_EQ(written[start + 1], 0x40);
  const std::vector<std::uint8_t> logo(written.begin() + start + 2,
                                       written.begin() + start + 2 + kPackedSize);
  EXPECT_EQ(logo, Packed(checker));
  // The block's checksum has to match after the logo is placed, and a finished write clears
  // LogoPending.
  EXPECT_TRUE(VerifyBlockChecksum(written, start, length));
  EXPECT_FALSE(form.ActiveCodeplugForm()->codeplug().image.LogoPending);
}

}  // namespace
}  // namespace k7
