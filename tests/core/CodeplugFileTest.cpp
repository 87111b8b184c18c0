#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "codeplug/Checksum.h"
#include "codeplug/Codec.h"
#include "codeplug/CodeplugFile.h"
#include "codeplug/CodeplugImage.h"
#include "codeplug/SRecords.h"
#include "common/ErrorCodes.h"
#include "common/LanguagePack.h"
#include "common/Messages.h"
#include "common/ProgramState.h"
#include "fixtures/CodeplugFixtures.h"
#include "platform/AtomicFile.h"
#include "support/TestSupport.h"

namespace k7 {
namespace {

using test::FixtureKind;

class CodeplugFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zelLangPack().SetLanguageId(kEnglishLanguageId);
    ProgramIdentities() = IdentityState{};
  }
  void TearDown() override { ProgramIdentities() = IdentityState{}; }

  std::filesystem::path WriteImage(const ImageBytes& image, const std::string& name) {
    const auto path = dir.path() / name;
    test::WriteFile(path, WriteCodeplugRecords(image));
    return path;
  }

  // Opens a file, expecting success, and forgets the first identity so the next open is free.
  std::unique_ptr<Codeplug> Open(const std::filesystem::path& path) {
    std::unique_ptr<Codeplug> cp;
    EXPECT_EQ(OpenCodeplugFile(path, ctx, cp), 1) << path;
    ProgramIdentities().FirstIdentity.reset();
    return cp;
  }

  std::string Read(const std::filesystem::path& path) {
    return ReadWholeFile(path, kMaxRecordFileSize).value_or("");
  }

  test::TempDir dir;
  test::ProgramEnvironment env{test::SourceDir() / "data"};
  CodecContext ctx;
};

// A fixture whose field areas hold random bytes, with a sound identity, stamps, directory and
// checksums, so the codec sees values no hand-made fixture would hold.
ImageBytes RandomisedFixture(FixtureKind kind, unsigned seed) {
  ImageBytes image = test::MakeFixture(kind);
  std::mt19937 rng(seed);
  const auto scramble = [&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) image[i] = static_cast<std::uint8_t>(rng());
  };
  scramble(0x0003, 0x07F8);   // block 1 after the identity, up to its stamps
  scramble(0x0800, 0x0A00);   // unsent area
  scramble(0x0A00, 0x19E0);   // block 2 body
  scramble(0x1A00, 0x81F8);   // logo, prompt, canned and GSM blocks
  scramble(0x8200, 0x10000);  // upper area
  // Keep the canned block's first offset inside it, as any file the pager wrote has it.
  image[0x6A00] = static_cast<std::uint8_t>(rng() % 33);
  test::RecomputeChecksums(image);
  return image;
}

TEST_F(CodeplugFileTest, SavingIsAFixedPointForEveryKind) {
  for (const FixtureKind kind : test::kAllFixtureKinds) {
    for (unsigned seed : {0u, 1u, 2u}) {
      const ImageBytes original =
          seed == 0 ? test::MakeFixture(kind) : RandomisedFixture(kind, seed);
      auto cp = Open(WriteImage(original, "in.cp"));
      ASSERT_TRUE(cp);
      const auto first = dir.path() / "first.cp";
      ASSERT_EQ(SaveCodeplugFile(first, *cp, ctx), 1);
      auto reopened = Open(first);
      ASSERT_TRUE(reopened);
      const auto second = dir.path() / "second.cp";
      ASSERT_EQ(SaveCodeplugFile(second, *reopened, ctx), 1);
      EXPECT_EQ(Read(first), Read(second)) << "kind " << int(kind) << " seed " << seed;
      EXPECT_TRUE(env.sink.boxes.empty());
    }
  }
}

TEST_F(CodeplugFileTest, SavedFilesCarryValidChecksumsAndSaveStamps) {
  for (const FixtureKind kind : test::kAllFixtureKinds) {
    auto cp = Open(WriteImage(RandomisedFixture(kind, 7), "in.cp"));
    ASSERT_TRUE(cp);
    const auto out = dir.path() / "out.cp";
    ASSERT_EQ(SaveCodeplugFile(out, *cp, ctx), 1);
    const auto& image = cp->image.bytes;
    EXPECT_TRUE(VerifyBlock1Checksum(image));
    EXPECT_TRUE(VerifyBlock2Checksum(image));
    EXPECT_TRUE(VerifyGsmBlockChecksum(image));
    for (const ImageRegion& block : kDefaultBlockRegions) {
      EXPECT_TRUE(VerifyBlockChecksum(image, block.offset, block.size)) << block.offset;
    }
    EXPECT_EQ(ReadVersionStamp(image, kBlock1SaveStampOffset), kProgramStamp);
    EXPECT_EQ(ReadVersionStamp(image, kBlock2SaveStampOffset), kProgramStamp);
    EXPECT_EQ(ReadVersionStamp(image, kGsmBlockSaveStampOffset), kProgramStamp);
    // The file holds exactly what the codeplug's image holds.
    ImageBytes fromFile{};
    IdentityState identities;
    ASSERT_GE(ReadCodeplugRecords(Read(out), fromFile, identities), 0);
    EXPECT_EQ(fromFile, image);
  }
}

TEST_F(CodeplugFileTest, WriteStampsSurviveASave) {
  ImageBytes original = test::MakeFixture(FixtureKind::Basic);
  WriteVersionStamp(original, kBlock1WriteStampOffset, 0x2150);
  test::RecomputeChecksums(original);
  auto cp = Open(WriteImage(original, "in.cp"));
  ASSERT_TRUE(cp);
  ASSERT_EQ(SaveCodeplugFile(dir.path() / "out.cp", *cp, ctx), 1);
  EXPECT_EQ(ReadVersionStamp(cp->image.bytes, kBlock1WriteStampOffset), 0x2150);
}

// Opening and saving without edits changes only what a save always rewrites.
TEST_F(CodeplugFileTest, SaveChangesOnlyWhatASaveRewrites) {
  struct Range {
    std::size_t from, to;
  };
  const std::vector<Range> rewritten = {
      {0x02A9, 0x0370},  // cleared by the option flags
      {0x038E, 0x0800},  // fills, stamps, checksum
      {0x0912, 0x0A00},  // default table
      {0x191B, 0x1A00},  // cleared area, directory, stamps, checksum
      {0x1EFE, 0x1F00},  {0x21FE, 0x2200}, {0x24FE, 0x2500},
      {0x69FE, 0x6A00},  {0x7CFE, 0x7D00},  // block checksums
      {0x81F8, 0x8200},                     // GSM stamps and checksum
      {0x8200, 0x10000},                    // default upper table
  };
  const ImageBytes original = test::MakeFixture(FixtureKind::Gsm);
  auto cp = Open(WriteImage(original, "in.cp"));
  ASSERT_TRUE(cp);
  ASSERT_EQ(SaveCodeplugFile(dir.path() / "out.cp", *cp, ctx), 1);
  for (std::size_t i = 0; i < kImageSize; ++i) {
    if (cp->image.bytes[i] == original[i]) continue;
    const bool expected = std::any_of(rewritten.begin(), rewritten.end(),
                                      [i](const Range& r) { return i >= r.from && i < r.to; });
    EXPECT_TRUE(expected) << "byte 0x" << std::hex << i << " changed";
  }
}

TEST_F(CodeplugFileTest, RefusedFilesOpenNothingAndSayWhy) {
  const ImageBytes good = test::MakeFixture(FixtureKind::Basic);
  const std::string goodText = WriteCodeplugRecords(good);
  struct Case {
    const char* name;
    std::string text;
    int result;
    CodeText shown;
    // The codeplugs already open belong to this pager.
    std::optional<TPagerIdentity> first = std::nullopt;
  };
  const CodeText invalid = kInvalidCodeplugFile;
  std::vector<Case> cases;
  cases.push_back({"empty file", "", 0, invalid});
  cases.push_back({"truncated", goodText.substr(0, goodText.size() / 2), 0, invalid});
  {
    std::string t = goodText;
    t.erase(t.find("S1130010"), 44);
    cases.push_back({"record deleted", t, 0, invalid});
  }
  {
    std::string t = goodText;
    const std::string second = t.substr(t.find("S1130010"), 44);
    t.replace(t.find("S1130020"), 44, second);
    cases.push_back({"record duplicated", t, 0, invalid});
  }
  {
    std::string t = goodText;
    t[t.find("S1130010") + 10] = 'G';
    cases.push_back({"non-hex digit", t, 0, invalid});
  }
  {
    ImageBytes bad = good;
    bad[1] = 0x30;  // production type 3: no such pager
    cases.push_back({"wrong identity", WriteCodeplugRecords(bad), 0, invalid});
  }
  {
    ImageBytes bad = good;
    bad[2] = 0x32;  // country 2: a country the program knows but does not serve
    cases.push_back({"country not supported", WriteCodeplugRecords(bad), kErrCountryNotSupported,
                     OwnText(kErrCountryNotSupported)});
  }
  {
    ImageBytes bad = good;
    WriteVersionStamp(bad, kBlock1SaveStampOffset, 0x2156);
    WriteVersionStamp(bad, kBlock1WriteStampOffset, 0x2156);
    test::RecomputeChecksums(bad);
    cases.push_back({"version too new", WriteCodeplugRecords(bad), 0, OwnText(kErrVersionTooNew)});
  }
  {
    ImageBytes bad = good;
    WriteVersionStamp(bad, kBlock2SaveStampOffset, 0x2139);
    WriteVersionStamp(bad, kBlock2WriteStampOffset, 0x2139);
    test::RecomputeChecksums(bad);
    cases.push_back({"version too old", WriteCodeplugRecords(bad), 0, OwnText(kErrVersionTooOld)});
  }
  {
    ImageBytes bad = good;
    WriteWordLE(&bad[0x19F0], 0xF000);  // canned block beyond the image
    cases.push_back({"directory out of range", WriteCodeplugRecords(bad), 0, invalid});
  }
  // A sound file of another pager than the open codeplugs': the way out is to close them.
  cases.push_back({"another pager's file", goodText, 0, kFileOfAnotherPager,
                   WithoutDualFrequencyBit(test::FixtureIdentity(FixtureKind::Gsm))});
  // The identity is judged before the records: a damaged file of another pager says so first.
  cases.push_back({"another pager's damaged file", goodText.substr(0, goodText.size() / 2), 0,
                   kFileOfAnotherPager,
                   WithoutDualFrequencyBit(test::FixtureIdentity(FixtureKind::Gsm))});
  const auto path = dir.path() / "bad.cp";
  test::WriteFile(path, "");
  for (const auto& c : cases) {
    test::WriteFile(path, c.text);
    env.sink.boxes.clear();
    ProgramIdentities() = IdentityState{};
    ProgramIdentities().FirstIdentity = c.first;
    std::unique_ptr<Codeplug> opened;
    EXPECT_EQ(OpenCodeplugFile(path, ctx, opened), c.result) << c.name;
    EXPECT_FALSE(opened) << c.name;
    ASSERT_EQ(env.sink.boxes.size(), 1u) << c.name;
    zelLangPack pack;
    // Several files may be opened at once: each refusal names its file, in its text or after it.
    std::u16string expected = (*pack.LoadLanguageFile("msg.l"))[c.shown.line];
    const std::u16string name = WideFromUtf8(path.string());
    if (const auto at = expected.find(u"%1"); at != std::u16string::npos) {
      expected.replace(at, 2, name);
    } else {
      expected += u"\n" + name;
    }
    EXPECT_EQ(env.sink.boxes[0].text, expected) << c.name;
  }
}

// The shell passes over a name that is gone; whatever reaches the reader and cannot be read is
// named to the user.
TEST_F(CodeplugFileTest, AFileThatCannotBeReadIsNamed) {
  std::filesystem::create_directory(dir.path() / "folder.cp");
  for (const char* name : {"none.cp", "folder.cp"}) {
    env.sink.boxes.clear();
    std::unique_ptr<Codeplug> opened;
    EXPECT_EQ(OpenCodeplugFile(dir.path() / name, ctx, opened), 0) << name;
    EXPECT_FALSE(opened) << name;
    ASSERT_EQ(env.sink.boxes.size(), 1u) << name;
    EXPECT_EQ(env.sink.boxes[0].kind, TMessageKind::Error) << name;
    EXPECT_NE(env.sink.boxes[0].text.find(WideFromUtf8((dir.path() / name).string())),
              std::u16string::npos)
        << name;
  }
}

TEST_F(CodeplugFileTest, AFailedSaveKeepsTheOldFile) {
  auto cp = Open(WriteImage(test::MakeFixture(FixtureKind::Basic), "in.cp"));
  ASSERT_TRUE(cp);
  EXPECT_EQ(SaveCodeplugFile(dir.path() / "no such folder" / "out.cp", *cp, ctx), 0);
  const auto target = dir.path() / "target.cp";
  std::filesystem::create_directory(target);  // a folder cannot be replaced by a file
  EXPECT_EQ(SaveCodeplugFile(target, *cp, ctx), 0);
  EXPECT_TRUE(std::filesystem::is_directory(target));
}

TEST_F(CodeplugFileTest, FirstIdentityBindsLaterFiles) {
  auto first = Open(WriteImage(test::MakeFixture(FixtureKind::Basic), "a.cp"));
  ASSERT_TRUE(first);
  std::unique_ptr<Codeplug> cp;
  ASSERT_EQ(OpenCodeplugFile(WriteImage(test::MakeFixture(FixtureKind::Basic), "b.cp"), ctx, cp),
            1);
  std::unique_ptr<Codeplug> other;
  EXPECT_EQ(OpenCodeplugFile(WriteImage(test::MakeFixture(FixtureKind::Gsm), "c.cp"), ctx, other),
            0);
  EXPECT_FALSE(other);
}

}  // namespace
}  // namespace k7
