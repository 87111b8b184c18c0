// Opens codeplugs as a user would, visits every page-tree node and GSM tab in order and saves:
// only the values the program is meant to rewrite may change, and a further visit settles.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ShellTestSupport.h"
#include "codeplug/AddressMap.h"
#include "codeplug/CodeplugImage.h"
#include "codeplug/Identity.h"
#include "codeplug/ImageBytes.h"
#include "codeplug/RicEntry.h"
#include "codeplug/TextScrambler.h"
#include "pages/FrameGsm.h"
#include "pages/core/CannedMessages.h"
#include "pages/core/FolderRules.h"
#include "sample/SampleCodeplug.h"
#include "shell/CodeplugForm.h"
#include "support/ParamNames.h"

namespace k7 {
namespace {

using test::FixtureKind;

// Bits the program rewrites on a visit and a save, whatever the file held, and why; where a
// rule holds only in some images, when says where.
struct AllowedRewrite {
  std::size_t first;
  std::size_t last;
  std::uint8_t bits;
  const char* why;
  bool (*when)(std::size_t offset, const ImageBytes& before, const ImageBytes& after) = nullptr;
};

bool FolderSwitchedOff(std::size_t offset, const ImageBytes& before, const ImageBytes&) {
  const std::size_t folder = (offset - 0x1848) / 2;
  return (before[0x0B8C + folder / 8] & (1u << (folder % 8))) == 0;
}

// The SMS or GPRS source's stored folder is not an enabled one.
bool FolderNotEnabled(std::size_t offset, const ImageBytes& before, const ImageBytes&) {
  const std::size_t folder = before[offset] >> 3;
  return (before[0x0B8C + folder / 8] & (1u << (folder % 8))) == 0;
}

// The last byte of a folder prompt's 22-byte slot, left zero.
bool ClosesAFolderPrompt(std::size_t offset, const ImageBytes&, const ImageBytes& after) {
  return (offset - 0x1F20) % 22 == 21 && after[offset] == 0;
}

int RicCountOf(const ImageBytes& image) { return DecodeModelByte(image[1]).RicCount; }

// Bits of a profile's sources only cleared, and only those of RICs the pager does not have or
// that hold no capcode (source s is bit s % 8 of the profile's byte s / 8, RIC s / 4).
bool ClearsSourcesWithoutARic(std::size_t offset, const ImageBytes& before,
                              const ImageBytes& after) {
  if ((after[offset] & ~before[offset]) != 0) return false;
  const std::size_t byte = (offset - 0x0FE0) % 64;
  for (std::size_t bit = 0; bit < 8; ++bit) {
    if (((before[offset] & ~after[offset]) & (1u << bit)) == 0) continue;
    const std::size_t ric = (8 * byte + bit) / 4;
    if (ric < static_cast<std::size_t>(RicCountOf(before)) &&
        !DecodeRicEntry(before, kRicTableOffset + kRicEntrySize * ric).text.empty()) {
      return false;
    }
  }
  return true;
}

// The messages of the canned block, the error message first, read as the codec reads them.
std::vector<std::string> CannedMessages(const ImageBytes& image) {
  const std::size_t start = ReadWordLE(&image[0x19F0]);
  const std::size_t length = ReadWordLE(&image[0x19F2]);
  if (length < 3 || start + length > kImageSize) return {};
  const std::size_t count = std::min<std::size_t>(image[start] + std::size_t{1}, 33);
  const std::size_t end = start + length - 2;
  std::size_t at = ReadWordLE(&image[start + 1]);
  std::vector<std::string> messages(count);
  for (std::string& message : messages) {
    for (; at < end && image[at] != 0; ++at) message += static_cast<char>(image[at]);
    ++at;
  }
  return messages;
}

// The canned block holds the same messages, an empty error message given its default text.
bool KeepsTheCannedMessages(std::size_t, const ImageBytes& before, const ImageBytes& after) {
  std::vector<std::string> kept = CannedMessages(before);
  const std::vector<std::string> now = CannedMessages(after);
  if (!kept.empty() && kept[0].empty()) kept[0] = kDefaultCannedErrorMessage;
  return kept == now;
}

// A number the page brings into its range when it collects: the stored one, clamped.
template <std::uint8_t kMask, int kLowest, int kHighest>
bool Clamped(std::size_t offset, const ImageBytes& before, const ImageBytes& after) {
  return (after[offset] & kMask) == std::clamp(before[offset] & kMask, kLowest, kHighest) &&
         ((after[offset] ^ before[offset]) & ~kMask) == 0;
}

std::string Capitals(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// An upper-case edit's field: its text again, the letters a-z as capitals (scrambled: the
// programming password).
template <std::size_t kFirst, std::size_t kLength, bool kScrambled = false>
bool InCapitals(std::size_t, const ImageBytes& before, const ImageBytes& after) {
  const auto text = [](const ImageBytes& image) {
    const std::string stored(&image[kFirst], &image[kFirst] + kLength);
    return kScrambled ? ShiftTextBack(stored) : stored;
  };
  return text(after) == Capitals(text(before));
}

constexpr AllowedRewrite kAllowedRewrites[] = {
    {0x0912, 0x09FF, 0xFF, "every file save writes the default character and menu table"},
    {0x8200, 0xFF57, 0xFF, "every file save writes the default upper tables"},
    {0xFF5F, 0xFFFF, 0xFF, "every file save writes the default upper tables"},
    {0xFF59, 0xFF5A, 0xFF, "every save writes the GSM module's constant word 0x01F8"},
    {0xFF5C, 0xFF5D, 0xFF, "every save writes the GSM module's constant word 0x01F7"},
    {0x6A00, 0x7CFF, 0xFF,
     "the canned block is laid out anew with its messages, an empty error message with its "
     "default text",
     KeepsTheCannedMessages},
    {0x0240, 0x0240, 0x08, "the General page switches GSM message reception off on every show"},
    {0x17E0, 0x17E3, 0xFF, "the Profile Option page writes the enable mask from its profile count"},
    {0x17E4, 0x17E7, 0xFF,
     "the Profile page keeps only profiles within the enabled count active, profile 1 when none"},
    {0x0FE0, 0x17DF, 0xFF,
     "collecting a profile's sources clears the sources the pager has no RIC for",
     ClearsSourcesWithoutARic},
    {0x0FB7, 0x0FC0, 0xFF, "the programming password is held in capitals",
     InCapitals<0x0FB7, 10, true>},
    {0x0FA1, 0x0FAA, 0xFF, "the OTA password is held in capitals", InCapitals<0x0FA1, 10>},
    {0x7D16, 0x7D1D, 0xFF, "the SIM PIN is held in capitals", InCapitals<0x7D16, 8>},
    {0x81BE, 0x81BE, 0xFF, "the ACK delimiter is held in capitals", InCapitals<0x81BE, 1>},
    {0x1F00, 0x1F1F, 0xFF, "the Folder page gives every folder prompt 22 bytes when it collects"},
    {0x1F20, 0x1F20 + 32 * 22 - 1, 0xFF,
     "a folder prompt holds at most 21 characters and its closing zero", ClosesAFolderPrompt},
    {0x2200, 0x221F, 0xFF, "the Profile page gives a prompt it collects 22 bytes"},
    {0x0225, 0x0226, 0xF8,
     "the GSM page files SMS and GPRS messages into an enabled folder, the first one when the "
     "stored folder is not enabled",
     FolderNotEnabled},
    {0x1848, 0x1887, 0x80, "a folder lead code in use is stored with bit 7 of both bytes clear"},
    {0x1848, 0x1887, 0xFF, "a folder switched off loses its lead code", FolderSwitchedOff},
    {0x0FD3, 0x0FD3, 0xFF, "the Features page brings the lockout period into 0-60 when it collects",
     Clamped<0xFF, 0, 60>},
    {0x18E5, 0x18E5, 0xFF,
     "the Features page brings the relay time-out into 5-255 when it collects",
     Clamped<0xFF, 5, 255>},
    {0x18EC, 0x18EC, 0x7F,
     "the Features page brings the auto key-lock time into 1-127 when it collects",
     Clamped<0x7F, 1, 127>},
};

// Whether every bit that changed at offset is one the program rewrites.
bool Allowed(std::size_t offset, const ImageBytes& before, const ImageBytes& after) {
  std::uint8_t bits = 0;
  for (const AllowedRewrite& rule : kAllowedRewrites) {
    if (offset >= rule.first && offset <= rule.last &&
        (rule.when == nullptr || rule.when(offset, before, after))) {
      bits |= rule.bits;
    }
  }
  return ((before[offset] ^ after[offset]) & ~bits) == 0;
}

// The names of the address-map entries, as the generated table gives them beside each offset.
const std::vector<std::string>& MapEntryNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> list(kMapEntryCount);
    std::ifstream table(test::SourceDir() / "src/codeplug/AddressMapTable.inc");
    std::string line;
    while (std::getline(table, line)) {
      std::size_t entry = 0;
      char name[64] = {};
      if (std::sscanf(line.c_str(), " 0x%*4x, // %zu %63s", &entry, name) == 2 &&
          entry < kMapEntryCount) {
        list[entry] = name;
      }
    }
    return list;
  }();
  return names;
}

// The address-map field an offset lies in: the entry with the highest default offset at or
// below it.
std::string FieldAt(std::size_t offset) {
  std::size_t best = 0;
  for (std::size_t e = 0; e < kMapEntryCount; ++e) {
    if (FieldOffsetTable[e] <= offset && FieldOffsetTable[e] >= FieldOffsetTable[best]) best = e;
  }
  char text[32];
  std::snprintf(text, sizeof text, " (+%zu)", offset - FieldOffsetTable[best]);
  return MapEntryNames()[best] + text;
}

std::string Describe(const ImageBytes& before, const ImageBytes& after, std::size_t offset) {
  char text[64];
  std::snprintf(text, sizeof text, "0x%04zX %02X -> %02X in ", offset, before[offset],
                after[offset]);
  return text + FieldAt(offset);
}

class SweepTest : public test::ShellTest, public ::testing::WithParamInterface<FixtureKind> {
 protected:
  // Opens file, walks it and saves it under name; the image saved.
  ImageBytes VisitAndSave(const QString& file, const std::string& name) {
    OpenFiles({file});
    TFormCodeplug* window = form.ActiveCodeplugForm();
    EXPECT_NE(window, nullptr) << name;
    if (window == nullptr) return {};
    test::VisitEveryPage(form, window);
    const std::size_t boxes = env.sink.boxes.size();
    const ImageBytes saved = SaveAs(name);
    for (std::size_t b = boxes; b < env.sink.boxes.size(); ++b) {
      ADD_FAILURE() << name << " says: " << ToQString(env.sink.boxes[b].text).toStdString();
    }
    window->parentWidget()->close();
    return saved;
  }

  // Every byte that differs between two images and that no rule allows, described.
  static std::string Unexplained(const ImageBytes& before, const ImageBytes& after) {
    std::string faults;
    for (const std::size_t offset : test::ChangedBytes(before, after)) {
      if (!Allowed(offset, before, after)) faults += Describe(before, after, offset) + "\n";
    }
    return faults;
  }

  void Sweep(const std::string& name, const ImageBytes& input) {
    SCOPED_TRACE(name);
    const QString file = test::WriteCodeplugFile(dir.path() / (name + ".cp"), input);
    const ImageBytes first = VisitAndSave(file, name + "-1.cp");
    ASSERT_NE(first, ImageBytes{}) << "nothing was saved";
    EXPECT_EQ(Unexplained(input, first), "") << "first save";
    const ImageBytes second = VisitAndSave(dialogs.saveName, name + "-2.cp");
    EXPECT_EQ(Unexplained(first, second), "") << "second save";
    const ImageBytes third = VisitAndSave(dialogs.saveName, name + "-3.cp");
    std::string changed;
    for (std::size_t i = 0; i < kImageSize; ++i) {
      if (second[i] != third[i]) changed += Describe(second, third, i) + "\n";
    }
    EXPECT_EQ(changed, "") << "third save";
  }
};

// Generated codeplugs: a fixture of each kind with values its controls cannot show or type.
void Put(ImageBytes& image, std::size_t offset, std::string_view bytes) {
  std::copy(bytes.begin(), bytes.end(), &image[offset]);
}

// Texts with characters the edits refuse, and texts that fill their fields.
void RefusedAndFullTexts(ImageBytes& image) {
  Put(image, 0x0FA1, "ab-4567890");                     // OTA password with a dash, in small
  Put(image, 0x0FB7, ShiftTextForward("pass word1"));   // letters like the programming one
  Put(image, 0x18A3, "ABCDEFGHIJKLMNOPQRSTUV");         // standby prompt of 22 characters
  Put(image, 0x18B9, "Caf\xE9 cr\xE8me \xC4\xD6\xDC");  // accented 8-bit letters
  Put(image, 0x18ED, "ABCDEFGHIJKLMNOPQRSTU");          // inventory number of 21 characters
  image[0x0FC1] = static_cast<std::uint8_t>((image[0x0FC1] & 0xF8) | 7);  // nine-key owner
  WriteWordLE(&image[0x0FC8], 0x9C6B);                                    // password
  // Every folder and profile prompt 22 bytes long, as a pager holds them; folder 1 and
  // profile 1 accented, folder 2 at full length.
  std::fill_n(&image[kFolderPromptBlock.offset], 32, 22);
  Put(image, kFolderPromptBlock.offset + 32, "\xC5rhus \xE9t\xE9");
  Put(image, kFolderPromptBlock.offset + 32 + 22, "0123456789012345678901");
  std::fill_n(&image[kProfilePromptBlock.offset], 32, 22);
  Put(image, kProfilePromptBlock.offset + 32, "Nuit \xE0 B\xE9ziers");
  // Lead codes of folders 1-3 with control, delete and 8-bit bytes; the others unset.
  std::fill_n(&image[0x1848], 64, kNoLeadCodeBit);
  image[0x0B8C] |= 0x07;
  Put(image, 0x1848, "\x01\x02\x7F\x41\x41\xE9");
  Put(image, 0x0F96, "\x7F\x41");  // dynamic priority lead code
}

// List bytes outside every list and spin values outside their ranges.
void OutsideListsAndRanges(ImageBytes& image) {
  image[0x0F93] = static_cast<std::uint8_t>(image[0x0F93] | 0x03);  // alert mode 3
  image[0x188C] = 200;                                              // LED cycles
  image[0x188D] = 0x7F;
  image[0x18E6] = static_cast<std::uint8_t>(image[0x18E6] | 0x03);        // backlight control 3
  image[0x0B90] = static_cast<std::uint8_t>((image[0x0B90] & 0xF8) | 7);  // alert mode 7
  image[0x0FD3] = 200;                                                    // lockout period, 0-60
  image[0x18E5] = 2;                                                      // relay auto-off, 5-255
  image[0x0FCE] = 0xFF;                                                   // repeat match count
  image[0x0FD0] = 0xFE;
  image[0x0F92] = 0xFF;  // reminder time-out
  image[0x18EC] = 0x80;  // key lock on, its time 0 (the spin takes 1-127)
  image[0x1906] = 0xFF;  // universal alert option and the bits carried beside it
}

// Values for RICs, folders and profiles the pager does not have or has switched off.
void MissingRicsFoldersProfiles(ImageBytes& image) {
  // A RIC beyond the pager's count, where the table has room for one.
  const std::size_t ric = static_cast<std::size_t>(RicCountOf(image)) + 3;
  if (ric < 128) {
    Write24BE(&image[0x0A06 + 3 * ric], 7654321u * 8 + 0x01);
    const std::size_t source = 4 * ric + 1;
    image[0x002E + source] = 0x3A;
    image[0x0269 + source / 8] |= static_cast<std::uint8_t>(1u << (source % 8));
    image[0x0B90 + 2 * source] = 0xA3;
    image[0x0B91 + 2 * source] = 0xE5;
    image[0x0FE0 + source / 8] |= static_cast<std::uint8_t>(1u << (source % 8));
  }
  // Folder 20 switched off, with a lead code, a prompt and alert attributes.
  Put(image, 0x1848 + 2 * 19, "Z9");
  // Profile 20 neither enabled nor active, with sources, a schedule and week cycle.
  std::fill_n(&image[0x0FE0 + 64 * 19], 8, 0x5A);
  image[0x17E6] |= 0x08;
  image[0x1808 + 2 * 19] = 30;
  image[0x1809 + 2 * 19] = 0x87;
  image[0x17ED + 19] = 0x55;
}

// The GSM module's texts with bytes the edits refuse or at their full length.
void GsmTexts(ImageBytes& image) {
  Put(image, 0x8099, "AT+CONNECT\r\n\xA0READY");
  Put(image, 0x80DF,
      "BYE\r\n\xA0\xA0"
      "END");
  Put(image, 0x81C0, "\x01\x02\x7F\x41\x41\xE9");         // ACK lead codes 1-3
  Put(image, 0x7D1F, "internet.provider.example.com.x");  // APN of 31 characters
  Put(image, 0x81A5, "#S#I#M#D#T#F#S#I#M#D#T#");          // ACK format of 23 characters
  Put(image, 0x7D16, "12ab");                             // upper-case edits in small
  image[0x81BE] = 'q';                                    // letters
}

// More canned messages than the Canned Msg Option page's grid shows, and an error message.
void CannedMessagesBeyondTheGrid(ImageBytes& image) {
  const std::size_t start = ReadWordLE(&image[0x19F0]);
  const std::size_t length = ReadWordLE(&image[0x19F2]);
  std::vector<std::string> messages = {"No such message"};
  for (int i = 1; i <= 14; ++i) messages.push_back("Canned message " + std::to_string(i));
  std::fill_n(&image[start], length, 0);
  image[start] = static_cast<std::uint8_t>(messages.size() - 1);
  std::size_t at = start + 1 + 2 * messages.size();
  for (std::size_t i = 0; i < messages.size(); ++i) {
    WriteWordLE(&image[start + 1 + 2 * i], static_cast<std::uint16_t>(at));
    Put(image, at, messages[i]);
    at += messages[i].size() + 1;
  }
}

TEST_P(SweepTest, FixtureSurvivesTheVisits) {
  Sweep("fixture", test::ActiveProfileFixture(GetParam()));
  EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{});
}

// What make_codeplug writes: the first codeplug a newcomer opens.
TEST_P(SweepTest, SampleSurvivesTheVisits) {
  Sweep("sample", sample::SampleImage(GetParam()));
  EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{});
}

TEST_P(SweepTest, GeneratedCodeplugsSurviveTheVisits) {
  struct Case {
    const char* name;
    void (*edit)(ImageBytes&);
  };
  const Case cases[] = {{"texts", RefusedAndFullTexts},
                        {"lists", OutsideListsAndRanges},
                        {"missing", MissingRicsFoldersProfiles},
                        {"gsm-texts", GsmTexts},
                        {"canned", CannedMessagesBeyondTheGrid}};
  for (const Case& c : cases) {
    ImageBytes image = test::ActiveProfileFixture(GetParam());
    c.edit(image);
    test::RecomputeChecksums(image);
    Sweep(c.name, image);
  }
  EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{});
}

INSTANTIATE_TEST_SUITE_P(EveryKind, SweepTest, ::testing::ValuesIn(test::kAllFixtureKinds),
                         test::KindCaseName);

}  // namespace
}  // namespace k7
