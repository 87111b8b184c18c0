// Block 1's settings: constants, merged and rebuilt bytes, the rapid-call timeout table, the
// per-source folder and type bytes, the option flags, the pager-owned texts and spacing bits,
// and a randomised round trip.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "codeplug/Block1Codec.h"
#include "codeplug/Codeplug.h"
#include "codeplug/FieldAccess.h"
#include "common/ErrorCodes.h"
#include "common/PageRules.h"
#include "fixtures/CodeplugFixtures.h"

namespace k7 {
namespace {

// Decodes the image as it stands, lets edit change variables, encodes with ctx.
void RoundTrip(Codeplug& cp, const std::function<void(CodeplugFields&)>& edit = {},
               const CodecContext& ctx = {}) {
  // Decode reads cp.image into cp.fields and encode writes the fields back. Edit runs between the
  // two, so a test can change a variable the way an editor would.
  DecodeBlock1Settings(cp);
  if (edit) edit(cp.fields);
  EncodeBlock1Settings(cp, ctx);
}

TEST(Block1Codec, ConstantsAreWrittenWhateverWasDecoded) {
  auto cp = test::MakeFixtureCodeplug(test::FixtureKind::Basic);
  ImageBytes& image = cp->image.bytes;
  // Every byte from 0x001B to 0x0027 holds 0xA5, and 0x001C holds 0x9D, so the decoded values
  // differ from the bytes the encoder writes.
  for (std::size_t at = 0x001B; at < 0x0028; ++at) image[at] = 0xA5;
  image[0x001C] = 0x9D;
  DecodeBlock1Settings(*cp);
  // Decode splits 0x001B (0xA5) into low nibble 0x5 and high nibble 0xA, and 0x001C (0x9D) into
  // 0xD and 0x9. The word at 0x001E reads 0xA5A5.
  EXPECT_EQ(cp->fields.cpb_Field_001B_Lo, 0x5);
  EXPECT_EQ(cp->fields.cpb_Field_001B_Hi, 0xA);
  EXPECT_EQ(cp->fields.cpb_Field_001C_Lo, 0xD);
  EXPECT_EQ(cp->fields.cpb_Field_001C_Hi, 0x9);
  EXPECT_EQ(cp->fields.cpw_Field_001E, 0xA5A5);
  EncodeBlock1Settings(*cp, {});
  // Whatever was decoded, encode writes these fixed bytes, for example 0x32 at 0x001B in place of
  // 0xA5.
  const std::vector<std::pair<std::size_t, std::uint8_t>> expected = {
      {0x001B, 0x32}, {0x001C, 0x58}, {0x001E, 0x40}, {0x001F, 0x02}, {0x0022, 0x20},
      {0x0023, 0x40}, {0x0024, 0xE0}, {0x0025, 0x01}, {0x0026, 0xF0}, {0x0027, 0x01}};
  for (const auto& [at, byte] : expected) EXPECT_EQ(image[at], byte) << std::hex << at;
}

TEST(Block1Codec, Field001DKeepsOnlyNumbersUpToFiveAndTwoFlags) {
  struct Case {
    std::uint8_t stored;
    std::uint8_t written;
  };
  // In byte 0x001D a low nibble above five is cleared, bits 4 and 5 are kept, and bits 6 and 7 are
  // dropped. So 0x09 becomes 0x00, 0xC5 becomes 0x05, 0x16 becomes 0x10 and 0xEF becomes 0x20.
  const std::vector<Case> cases = {{0x09, 0x00}, {0x05, 0x05}, {0x35, 0x35},
                                   {0xC5, 0x05}, {0x16, 0x10}, {0xEF, 0x20}};
  for (const Case& c : cases) {
    auto cp = test::MakeFixtureCodeplug(test::FixtureKind::Basic);
    cp->image.bytes[0x001D] = c.stored;
    RoundTrip(*cp);
    EXPECT_EQ(cp->image.bytes[0x001D], c.written) << int{c.stored};
  }
}

TEST(Block1Codec, DataOptionMergesTheInversionBit) {
  struct Case {
    std::uint8_t stored;
    int inverse;  // -1 leaves the decoded value
    int decodedInverse;
    int spCodingFormat;
    std::uint8_t written;
  };
  // Bit 3 (0x08) of byte 0x0016 holds the inversion flag and is merged into the stored byte: 0xFF
  // with inverse 0 becomes 0xF7, and 0x10 with inverse 1 becomes 0x18. sp_codingFormat is 1 for
  // 0x10 and 2 for 0x20, 0x37 and 0xFF.
  const std::vector<Case> cases = {
      {0xFF, -1, 1, 2, 0xFF}, {0xFF, 0, 1, 2, 0xF7}, {0x10, 1, 0, 1, 0x18},
      {0x20, -1, 0, 2, 0x20}, {0x37, 1, 0, 2, 0x3F},
  };
  for (const Case& c : cases) {
    auto cp = test::MakeFixtureCodeplug(test::FixtureKind::Basic);
    cp->image.bytes[0x0016] = c.stored;
    DecodeBlock1Settings(*cp);
    EXPECT_EQ(cp->fields.cpfPsd_Data_Inverse, c.decodedInverse) << int{c.stored};
    EXPECT_EQ(cp->fields.sp_codingFormat, c.spCodingFormat) << int{c.stored};
    if (c.inverse >= 0) cp->fields.cpfPsd_Data_Inverse = static_cast<std::uint16_t>(c.inverse);
    EncodeBlock1Settings(*cp, {});
    EXPECT_EQ(cp->image.bytes[0x0016], c.written) << int{c.stored};
  }
}

TEST(Block1Codec, Field0017ClearsBitOneAndTakesTheFeatureFlags) {
  auto cp = test::MakeFixtureCodeplug(test::FixtureKind::Basic);
  cp->image.bytes[0x0017] = 0xFF;
  DecodeBlock1Settings(*cp);
  EXPECT_EQ(cp->fields.cpb_Field_0017, 0xFF);
  EXPECT_EQ(cp->fields.cpf_Feature_Item11, 1);
  EXPECT_EQ(cp->fields.cpf_Feature_Item12, 1);
  // Encode clears bit 1, so 0xFF goes back as 0xFD. Clearing cpf_Feature_Item11 then removes 0x04,
  // which gives 0xF9.
  EncodeBlock1Settings(*cp, {});
  EXPECT_EQ(cp->image.bytes[0x0017], 0xFD);

  cp->fields.cpf_Feature_Item11 = 0;
  EncodeBlock1Settings(*cp, {});
  EXPECT_EQ(cp->image.bytes[0x0017], 0xF9);

  // Starting from 0x02, the cleared bit 1 leaves nothing, and Item12 adds 0x08.
  cp->image.bytes[0x0017] = 0x02;
  RoundTrip(*cp, [](CodeplugFields& f) { f.cpf_Feature_Item12 = 1; });
  EXPECT_EQ(cp->image.bytes[0x0017], 0x08);
}

TEST(Block1Codec, CodingFormatAndBaudParameters) {
  struct Case {
    std::uint8_t stored;
    int codingFormat;
    std::uint8_t written, baudA, baudB;
  };
  // The coding format comes from bits 4 and 5 of 0x0018, and both set (0x30) reads as 2. Encode
  // writes format << 4 | 0x02 and drops every other stored bit, so 0xC7 becomes 0x02. The baud
  // bytes at 0x002C and 0x002D are rewritten from the format, for example 80 and 48 for format 1.
  const std::vector<Case> cases = {
      {0x00, 0, 0x02, 53, 21},  {0x1F, 1, 0x12, 80, 48}, {0x20, 2, 0x22, 128, 96},
      {0x30, 2, 0x22, 128, 96}, {0xC7, 0, 0x02, 53, 21},
  };
  for (const Case& c : cases) {
    auto cp = test::MakeFixtureCodeplug(test::FixtureKind::Basic);
    cp->image.bytes[0x0018] = c.stored;
    RoundTrip(*cp);
    EXPECT_EQ(cp->fields.codingFormat, c.codingFormat) << int{c.stored};
    EXPECT_EQ(cp->image.bytes[0x0018], c.written) << int{c.stored};
    EXPECT_EQ(cp->image.bytes[0x002C], c.baudA) << int{c.stored};
    EXPECT_EQ(cp->image.bytes[0x002D], c.baudB) << int{c.stored};
    EXPECT_EQ(cp->fields.cpbZel_Baud_Param_A, c.baudA);
    EXPECT_EQ(cp->fields.cpbZel_Baud_Param_B, c.baudB);
  }
}

TEST(Block1Codec, UnknownCodingFormatLeavesBaudParametersAndRapidCallRaw) {
  auto cp = test::MakeFixtureCodeplug(test::FixtureKind::Basic);
  ImageBytes& image = cp->image.bytes;
  image[0x002C] = 0x11;
  image[0x002D] = 0x22;
  SetImageWord(image, 0x022E, 100);
  // Format 5 matches none of the cases above. Encode still writes 5 << 4 | 0x02 = 0x52, but it
  // leaves the baud bytes and the rapid-call word at 0x022E as they were, even though a new index
  // is set.
  RoundTrip(*cp, [](CodeplugFields& f) {
    f.codingFormat = 5;
    f.cpwPsd_Rc_Addr_Drop_PatchNum_Index = 1;
  });
  EXPECT_EQ(image[0x0018], 0x52);
  EXPECT_EQ(image[0x002C], 0x11);
  EXPECT_EQ(image[0x002D], 0x22);
  EXPECT_EQ(ImageWord(image, 0x022E), 100);
}

TEST(Block1Codec, RapidCallTimeoutByCodingFormat) {
  struct Case {
    std::uint8_t codingByte;
    std::uint16_t raw;
    std::uint16_t index;
    int newIndex;  // -1 keeps the decoded index
    std::uint16_t written;
  };
  // The word at 0x022E is looked up in a table for each format. An exact match keeps its index and
  // value; for example, 264 is index 1 for format 1 and index 0 for format 2. A word that matches
  // no entry, such as 100 or 0, decodes as index 3 and is written back as that format's entry 3:
  // 282, 661 or 1323. Index 7 writes the raw word 132 back unchanged.
  const std::vector<Case> cases = {
      {0x10, 264, 1, -1, 264},   {0x20, 264, 0, -1, 264},   {0x00, 100, 3, -1, 282},
      {0x10, 100, 3, -1, 661},   {0x20, 100, 3, -1, 1323},  {0x10, 1323, 4, -1, 1323},
      {0x20, 1323, 3, -1, 1323}, {0x30, 2647, 4, -1, 2647}, {0x00, 56, 0, 4, 564},
      {0x20, 529, 1, 2, 794},    {0x10, 132, 0, 7, 132},    {0x00, 0, 3, 0, 56},
  };
  for (const Case& c : cases) {
    auto cp = test::MakeFixtureCodeplug(test::FixtureKind::Basic);
    cp->image.bytes[0x0018] = c.codingByte;
    SetImageWord(cp->image.bytes, 0x022E, c.raw);
    DecodeBlock1Settings(*cp);
    EXPECT_EQ(cp->fields.cpwPsd_Rc_Addr_Drop_PatchNum, c.raw);
    EXPECT_EQ(cp->fields.cpwPsd_Rc_Addr_Drop_PatchNum_Index, c.index)
        << int{c.codingByte} << " " << c.raw;
    if (c.newIndex >= 0) {
      cp->fields.cpwPsd_Rc_Addr_Drop_PatchNum_Index = static_cast<std::uint16_t>(c.newIndex);
    }
    EncodeBlock1Settings(*cp, {});
    EXPECT_EQ(ImageWord(cp->image.bytes, 0x022E), c.written) << int{c.codingByte} << " " << c.raw;
  }
}

TEST(Block1Codec, SourceFoldersAndTypeLetters) {
  auto cp = test::MakeFixtureCodeplug(test::FixtureKind::Basic);
  ImageBytes& image = cp->image.bytes;
  image[0x002E] = 0xFB;        // folder 31, "A"
  image[0x002E + 1] = 0x0D;    // folder 1, code 5: no letter
  image[0x002E + 2] = 0x12;    // folder 2, "N"
  image[0x002E + 511] = 0x09;  // folder 1, "T"
  // Each byte holds a folder in its top five bits and a type code in its low three. Code 5 has no
  // letter, so it decodes as X.
  DecodeBlock1Settings(*cp);
  const auto& f = cp->fields;
  EXPECT_EQ(f.cpbPsd_Fma_Msg_Info_Tbl_folder[0], 31);
  EXPECT_EQ(f.cpbPsd_Source_Type[0], 'A');
  EXPECT_EQ(f.cpbPsd_Fma_Msg_Info_Tbl_folder[1], 1);
  EXPECT_EQ(f.cpbPsd_Source_Type[1], 'X');
  EXPECT_EQ(f.cpbPsd_Source_Type[2], 'N');
  EXPECT_EQ(f.cpbPsd_Fma_Msg_Info_Tbl_folder[511], 1);
  EXPECT_EQ(f.cpbPsd_Source_Type[511], 'T');
  EXPECT_EQ(f.cpbPsd_Source_Type[3], 'X');

  cp->fields.cpbPsd_Source_Type[2] = 'T';
  cp->fields.cpbPsd_Fma_Msg_Info_Tbl_folder[2] = 7;
  cp->fields.cpbPsd_Source_Type[3] = 'Q';
  cp->fields.cpbPsd_Fma_Msg_Info_Tbl_folder[3] = 40;  // only five bits fit
  // Encode packs folder << 3 with the letter's code. X with folder 1 gives 0x08 and T with folder
  // 7 gives 0x39. Folder 40 keeps 40 & 31 = 8, which gives 0x40, and Q adds no code bits.
  EncodeBlock1Settings(*cp, {});
  EXPECT_EQ(image[0x002E], 0xFB);
  EXPECT_EQ(image[0x002E + 1], 0x08);
  EXPECT_EQ(image[0x002E + 2], 0x39);
  EXPECT_EQ(image[0x002E + 3], 0x40);
  EXPECT_EQ(image[0x002E + 511], 0x09);
}

TEST(Block1Codec, EncryptionSourcesAreOneBitEach) {
  auto cp = test::MakeFixtureCodeplug(test::FixtureKind::Basic);
  ImageBytes& image = cp->image.bytes;
  image[0x0269] = 0x01;
  image[0x0269 + 1] = 0x82;
  image[0x0269 + 63] = 0x80;
  // Each byte carries eight sources, lowest bit first. Byte 1 (0x82) sets sources 9 and 15, and
  // bit 7 of byte 63 is source 511.
  DecodeBlock1Settings(*cp);
  const auto& flags = cp->fields.cpbMdc_Encryption_Source;
  EXPECT_EQ(flags[0], 1);
  EXPECT_EQ(flags[1], 0);
  EXPECT_EQ(flags[9], 1);
  EXPECT_EQ(flags[15], 1);
  EXPECT_EQ(flags[511], 1);
  EXPECT_EQ(std::count(flags.begin(), flags.end(), 1), 4);

  cp->fields.cpbMdc_Encryption_Source[0] = 0;
  cp->fields.cpbMdc_Encryption_Source[20] = 5;  // any non-zero value sets the bit
  // Source 20 is bit 4 of byte 2, which gives 0x10, and clearing source 0 empties byte 0.
  EncodeBlock1Settings(*cp, {});
  EXPECT_EQ(image[0x0269], 0x00);
  EXPECT_EQ(image[0x0269 + 1], 0x82);
  EXPECT_EQ(image[0x0269 + 2], 0x10);
  EXPECT_EQ(image[0x0269 + 63], 0x80);
}

TEST(Block1Codec, OptionFlagsFollowTheSelfProgrammingOptionAndClearTheRunAfter) {
  struct Case {
    std::uint8_t stored;
    std::uint16_t selfProgOption;
    std::uint16_t sp, ota, factory, gsmReceive;
    std::uint8_t written;
  };
  // In 0x0240, bit 0 decodes as OTA slot support, bit 1 as self-programming slot support, bit 2 as
  // GSM factory and bit 3 as GSM receive. Encode writes bit 1 only when SelfProgOption is 1, so
  // under option 0, 0x03 goes back as 0x01 and 0xF6 as 0x04. Bits above the four flags are
  // dropped, so 0xFF gives 0x0F.
  const std::vector<Case> cases = {
      {0x03, 0, 1, 1, 0, 0, 0x01}, {0x03, 1, 1, 1, 0, 0, 0x03}, {0xFF, 1, 1, 1, 1, 1, 0x0F},
      {0xF6, 0, 1, 0, 1, 0, 0x04}, {0x08, 0, 0, 0, 0, 1, 0x08},
  };
  for (const Case& c : cases) {
    auto cp = test::MakeFixtureCodeplug(test::FixtureKind::Basic);
    ImageBytes& image = cp->image.bytes;
    image[0x0240] = c.stored;
    // The 199 bytes from 0x02A9 up to 0x0370 are filled with 0x5A, so the loop below shows that
    // encode clears them.
    FillImageBytes(image, 0x02A9, 199, 0x5A);
    DecodeBlock1Settings(*cp);
    const auto& f = cp->fields;
    EXPECT_EQ(f.cpfZel_Sp_Slot_Support, c.sp) << int{c.stored};
    EXPECT_EQ(f.SpSupported, c.sp) << int{c.stored};
    EXPECT_EQ(f.cpfZel_Ota_Slot_Support, c.ota) << int{c.stored};
    EXPECT_EQ(f.OtaSupported, c.ota) << int{c.stored};
    EXPECT_EQ(f.cpfGsc_GSM_Factory, c.factory) << int{c.stored};
    EXPECT_EQ(f.cpfZel_Support_GSM_Message_Receives, c.gsmReceive) << int{c.stored};
    cp->fields.SelfProgOption = c.selfProgOption;
    EncodeBlock1Settings(*cp, {});
    EXPECT_EQ(image[0x0240], c.written) << int{c.stored};
    EXPECT_EQ(cp->fields.cpfZel_Sp_Slot_Support, c.sp) << "the variable keeps its value";
    for (std::size_t at = 0x02A9; at < 0x0370; ++at) ASSERT_EQ(image[at], 0) << std::hex << at;
  }
}

TEST(Block1Codec, OtaProgrammingDecodingErrorsAndEndOfMessageCharacter) {
  auto cp = test::MakeFixtureCodeplug(test::FixtureKind::Basic);
  ImageBytes& image = cp->image.bytes;
  image[0x0370] = 0xFF;
  image[0x0371] = 0xFF;
  image[0x0372] = 0x1F;
  // Bit 7 of 0x0370 reads as OTA programming disabled. A value of 0xFF at 0x0371 gives 3 for both
  // error fields and sets flag 4.
  DecodeBlock1Settings(*cp);
  auto& f = cp->fields;
  EXPECT_EQ(f.OtaProgrammingDisabled, 1);
  EXPECT_EQ(f.OtaProgrammingEnabled, 0);
  EXPECT_EQ(f.cpbPsd_Data_Dec_Err, 3);
  EXPECT_EQ(f.cpbPsd_Addr_Dec_Err, 3);
  EXPECT_EQ(f.cpfPsd_Dec_Err_Flag4, 1);
  EXPECT_EQ(TextOf(f.cpbPsd_Fma_Rmm_Eot_Char), "1F");
  // Encode keeps only bit 7 of 0x0370, so 0xFF goes back as 0x80, and it writes the text 1F as the
  // byte 0x1F.
  EncodeBlock1Settings(*cp, {});
  EXPECT_EQ(image[0x0370], 0x80);
  EXPECT_EQ(image[0x0371], 0xFF);
  EXPECT_EQ(image[0x0372], 0x1F);

  image[0x0370] = 0x7F;
  image[0x0371] = 0xE0;
  DecodeBlock1Settings(*cp);
  EXPECT_EQ(f.OtaProgrammingDisabled, 0);
  EXPECT_EQ(f.OtaProgrammingEnabled, 1);
  f.cpbPsd_Data_Dec_Err = 1;
  f.cpbPsd_Addr_Dec_Err = 2;
  SetText(f.cpbPsd_Fma_Rmm_Eot_Char, "a5");
  // Data error 1 in bits 0-1 and address error 2 in bits 2-3 join the kept top bits of 0xE0: 0xE0
  // | 0x01 | 0x08 = 0xE9. The text a5 is read as hex 0xA5.
  EncodeBlock1Settings(*cp, {});
  EXPECT_EQ(image[0x0370], 0x00);
  EXPECT_EQ(image[0x0371], 0xE9);
  EXPECT_EQ(image[0x0372], 0xA5);

  f.OtaProgrammingEnabled = 2;
  SetText(f.cpbPsd_Fma_Rmm_Eot_Char, "z9");
  // An enabled value of 2 is written as disabled (0x80). The non-hex z counts as zero, so z9 gives
  // 0x09.
  EncodeBlock1Settings(*cp, {});
  EXPECT_EQ(image[0x0370], 0x80);
  EXPECT_EQ(image[0x0372], 0x09);
}

TEST(Block1Codec, PagerOwnedTextsAndSpacingBitsFollowTheEncodeTarget) {
  const std::string fileText1 = "FILE-INFO-ONE!!";  // 15 bytes, no zero
  const std::string fileText2 = "file";
  for (const int target : {-1, 1}) {
    auto cp = test::MakeFixtureCodeplug(test::FixtureKind::DualFrequency);
    ImageBytes& image = cp->image.bytes;
    std::copy(fileText1.begin(), fileText1.end(), image.begin() + 0x0241);
    FillImageBytes(image, 0x0251, 23, 0xEE);  // beyond the zero, bytes are kept too
    std::copy(fileText2.begin(), fileText2.end(), image.begin() + 0x0251);
    image[0x0251 + fileText2.size()] = 0;
    image[0x0250] = 0xAB;
    image[0x0268] = 0xCD;
    image[0x0373] = 0x04;  // frequency 1 wide, frequency 2 narrow

    CodecContext ctx;
    ctx.EncodeTarget = target;
    SetText(ctx.pager.PagerInfoText1, "PAGER ONE");
    SetText(ctx.pager.PagerInfoText2, "PAGER TWO");
    ctx.pager.spacing = {0, 1};

    // This copy of the image is taken before any decode, so the pager text areas can be compared
    // under target -1.
    const ImageBytes before = image;
    DecodeBlock1Settings(*cp);
    EXPECT_EQ(TextOf(cp->fields.cpbZel_Pager_Info_1), fileText1);
    EXPECT_EQ(TextOf(cp->fields.cpbZel_Pager_Info_2), fileText2);
    EncodeBlock1Settings(*cp, ctx);

    // Target 1 writes the context's pager texts, zero-padded through the last byte of their 15-
    // and 23-byte areas, and writes spacing {0, 1} as 0x08 in bits 2-3 of 0x0373. Target -1 keeps
    // the file's bytes, including those past the zero.
    if (target == 1) {
      EXPECT_EQ(CopyTextBounded(image, 0x0241, 15), "PAGER ONE");
      EXPECT_EQ(CopyTextBounded(image, 0x0251, 23), "PAGER TWO");
      EXPECT_EQ(image[0x0241 + 14], 0);
      EXPECT_EQ(image[0x0251 + 22], 0);
      EXPECT_EQ(image[0x0373] & 0x0C, 0x08);
    } else {
      EXPECT_TRUE(
          std::equal(image.begin() + 0x0241, image.begin() + 0x0250, before.begin() + 0x0241));
      EXPECT_TRUE(
          std::equal(image.begin() + 0x0251, image.begin() + 0x0268, before.begin() + 0x0251));
      EXPECT_EQ(image[0x0373] & 0x0C, 0x04);
    }
    // The terminator bytes at 0x0250 and 0x0268 lie outside both text areas and are never written.
    EXPECT_EQ(image[0x0250], 0xAB);
    EXPECT_EQ(image[0x0268], 0xCD);
  }
}

TEST(Block1Codec, ConfigurationBytesDifferOnlyInTheSpacingBitsBetweenTargets) {
  std::array<ImageBytes, 2> images;
  for (std::size_t i = 0; i < 2; ++i) {
    auto cp = test::MakeFixtureCodeplug(test::FixtureKind::DualFrequency);
    cp->image.bytes[0x0373] = 0x0C;
    cp->image.bytes[0x0374] = 0x5B;
    CodecContext ctx;
    ctx.EncodeTarget = i == 0 ? -1 : 1;
    RoundTrip(*cp, {}, ctx);
    images[i] = cp->image.bytes;
  }
  EXPECT_EQ(images[0][0x0373] & 0x0C, 0x0C);
  // Under target 1 the default context spacing clears both bits, while target -1 keeps 0x0C. Every
  // other byte must match.
  EXPECT_EQ(images[1][0x0373] & 0x0C, 0x00);
  EXPECT_EQ(images[0][0x0373] & ~0x0C, images[1][0x0373] & ~0x0C);
  EXPECT_EQ(images[0][0x0374], images[1][0x0374]);
  for (std::size_t at = 0; at < kImageSize; ++at) {
    if (at != 0x0373) {
      ASSERT_EQ(images[0][at], images[1][at]) << std::hex << at;
    }
  }
}

// Every byte of block 1 that these settings do not own: identity and synthesizer words, the
// unused bytes, the terminators after the pager texts, the fills and the trailer.
bool OwnedBySettings(std::size_t at) {
  const bool inField = (at >= 0x0015 && at < 0x0029) || (at >= 0x002C && at < 0x0230) ||
                       (at >= 0x0240 && at < 0x038E);
  return inField && at != 0x0250 && at != 0x0268;
}

TEST(Block1Codec, RandomisedRoundTripIsStableAndTouchesOnlyItsFields) {
  // The fixed seed makes every run repeat the same images.
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int run = 0; run < 20; ++run) {
    // The runs cycle through the four fixture kinds and alternate SelfProgOption between 0 and 1.
    auto cp = test::MakeFixtureCodeplug(test::kAllFixtureKinds[run % 4]);
    ImageBytes& image = cp->image.bytes;
    // Bytes 0 to 2 keep the fixture's values, and every byte after them is random.
    for (std::size_t at = 0x0003; at < kImageSize; ++at) {
      image[at] = static_cast<std::uint8_t>(byte(random));
    }
    cp->fields.SelfProgOption = static_cast<std::uint16_t>(run % 2);
    const ImageBytes original = image;

    RoundTrip(*cp);
    const ImageBytes once = image;
    for (std::size_t at = 0; at < kImageSize; ++at) {
      if (!OwnedBySettings(at)) {
        ASSERT_EQ(image[at], original[at]) << "run " << run << " at " << std::hex << at;
      }
    }
    // Kept fields go back as they were.
    for (const std::size_t at :
         {0x0015, 0x0019, 0x001A, 0x0020, 0x0021, 0x0028, 0x0375, 0x0376, 0x0377, 0x0378}) {
      EXPECT_EQ(image[at], original[at]) << std::hex << at;
    }
    for (std::size_t at = 0x0379; at < 0x038E; ++at) EXPECT_EQ(image[at], original[at]);
    for (std::size_t at = 0x0241; at < 0x0268; ++at) EXPECT_EQ(image[at], original[at]);
    for (std::size_t at = 0x0269; at < 0x02A9; ++at) EXPECT_EQ(image[at], original[at]);
    // Only the top five folder bits survive, because the low three bits are recoded from the type
    // letter.
    for (std::size_t at = 0x002E; at < 0x022E; ++at) {
      EXPECT_EQ(image[at] & 0xF8, original[at] & 0xF8) << "folders are kept";
    }

    // A second round trip reproduces the first image, so one pass reaches a fixed point.
    RoundTrip(*cp);
    EXPECT_EQ(image, once) << "run " << run;
  }
}

}  // namespace
}  // namespace k7

namespace k7 {
namespace {

// The Features page checks the end-of-message text as the encoder will write it.
TEST(Block1Codec, EndOfMessageTextIsCheckedAsItIsWritten) {
  struct Case {
    const char* text;
    std::uint8_t byte;
    int check;
  };
  // The text is read as two hex digits in either case. A single digit is the high nibble, so 1
  // gives 0x10, and a non-hex character counts as zero, so 1. also gives 0x10. The cases accept
  // 0x01 to 0x19 except 0x0A and 0x0D, and they reject 0x00, 0x1A, 0x20 and 0xFF.
  const Case cases[] = {
      {"01", 0x01, kOk},
      {"19", 0x19, kOk},
      {"0A", 0x0A, kErrEndOfMessageChar},
      {"0a", 0x0A, kErrEndOfMessageChar},
      {"0D", 0x0D, kErrEndOfMessageChar},
      {"0d", 0x0D, kErrEndOfMessageChar},
      {"", 0x00, kErrEndOfMessageChar},
      {"0", 0x00, kErrEndOfMessageChar},
      {"00", 0x00, kErrEndOfMessageChar},
      {"1", 0x10, kOk},
      {"1A", 0x1A, kErrEndOfMessageChar},
      {"20", 0x20, kErrEndOfMessageChar},
      {"1.", 0x10, kOk},
      {"0f", 0x0F, kOk},
      {"FF", 0xFF, kErrEndOfMessageChar},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TextBytes<3> text{};
    SetText(text, c.text);
    EXPECT_EQ(EndOfMessageByte(text), c.byte);
    EXPECT_EQ(CheckEndOfMessageByte(c.byte), c.check);

    auto cp = test::MakeFixtureCodeplug(test::FixtureKind::Basic);
    RoundTrip(*cp, [&](CodeplugFields& f) { f.cpbPsd_Fma_Rmm_Eot_Char = text; });
    // The byte is read at the offset the address map gives for this field, so the page check and
    // the encoder are compared on the same value.
    EXPECT_EQ(cp->image.bytes[cp->map[MapEntry::cpbPsd_Fma_Rmm_Eot_Char]], c.byte);
  }
}

}  // namespace
}  // namespace k7
