// Writes the seed corpora the fuzzers start from besides their kept corpora: every fixture kind
// as a raw image, as the choice of the image targets and as the start of a .cp file, and what a
// pager says during a whole read, write and user guide write of a fixture.
//
//   MakeSeeds <folder> <language folder>    (one subfolder per fuzz target)
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "codeplug/CodeplugImage.h"
#include "codeplug/SRecords.h"
#include "fixtures/CodeplugFixtures.h"
#include "link/LinkProtocol.h"

namespace k7 {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// What the pager sends during one operation, in the order the link reads it.
class PagerScript {
 public:
  explicit PagerScript(const ImageBytes& image) : image_(image) {}

  // Handshake identity, the probe's answer and the identity of the contact that follows.
  PagerScript& Probe() { return Identity().Add({kAnswerNoPassword}).Identity(); }
  PagerScript& Identity() { return Add({image_[0], image_[1], image_[2]}); }
  // A reply of size bytes that grants the request without a password, and the 0xBB after it.
  PagerScript& Grant(std::size_t size) {
    bytes_.insert(bytes_.end(), size - 1, 0);
    return Add({kAnswerNoPassword, kPasswordAccepted});
  }
  // The image region in 64-byte blocks, each followed by its sum.
  PagerScript& Download(ImageRegion region) {
    const std::span<const std::uint8_t> area(image_.data() + region.offset, region.size);
    for (std::size_t done = 0; done < area.size(); done += kLinkBlockSize) {
      const auto block = area.subspan(done, std::min(kLinkBlockSize, area.size() - done));
      bytes_.insert(bytes_.end(), block.begin(), block.end());
      bytes_.push_back(ByteSum(block));
    }
    return *this;
  }
  // The acknowledges of an upload of length bytes and, unless it is the clock, the 0x0A.
  PagerScript& Acknowledge(std::size_t length, bool stored = true) {
    bytes_.insert(bytes_.end(), (length + kLinkBlockSize - 1) / kLinkBlockSize, kBlockAccepted);
    if (stored) bytes_.push_back(kAreaStored);
    return *this;
  }
  PagerScript& Add(std::initializer_list<std::uint8_t> bytes) {
    bytes_.insert(bytes_.end(), bytes);
    return *this;
  }
  const Bytes& bytes() const { return bytes_; }

 private:
  const ImageBytes& image_;
  Bytes bytes_;
};

void WriteSeed(const fs::path& file, std::span<const std::uint8_t> bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

void WriteSeed(const fs::path& file, std::string_view text) {
  WriteSeed(file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// The loader fuzzer's first byte chooses the loader, the rest is the file.
void WriteLoaderSeed(const fs::path& root, const std::string& name, std::uint8_t loader,
                     std::string_view content) {
  std::string seed(1, static_cast<char>(loader));
  seed += content;
  WriteSeed(root / "LoaderFuzzer" / name, seed);
}

// The header, the first records and the terminator of a record file: the size of input the
// file targets take.
std::string FileStart(const std::string& file) {
  constexpr std::size_t kLines = 8;
  std::size_t end = 0;
  for (std::size_t i = 0; i <= kLines; ++i) end = file.find('\n', end) + 1;
  return file.substr(0, end) + file.substr(file.rfind('S'));
}

// S1 records retagged S2, as in a user-guide file.
std::string AsUserGuide(std::string file) {
  for (std::size_t at = file.find("\nS1"); at != std::string::npos; at = file.find("\nS1", at + 1))
    file[at + 2] = '2';
  return file;
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A 16 x 16 bitmap of 8 bits a pixel: a checker board.
std::string LogoBitmap() {
  constexpr int kSide = 16;
  std::string bmp(54 + 1024 + kSide * kSide, '\0');
  const auto put32 = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bmp[at + i] = static_cast<char>(v >> (8 * i));
  };
  bmp[0] = 'B';
  bmp[1] = 'M';
  put32(2, static_cast<std::uint32_t>(bmp.size()));
  put32(10, 54 + 1024);
  put32(14, 40);
  put32(18, kSide);
  put32(22, kSide);
  bmp[26] = 1;
  bmp[28] = 8;
  for (int i = 0; i < kSide * kSide; ++i)
    bmp[54 + 1024 + i] = static_cast<char>((i / kSide + i) & 1);
  return bmp;
}

// The link fuzzer's first byte chooses the operation: 0 read, 1 write, 2 user guide.
Bytes LinkSeed(std::uint8_t operation, const Bytes& script) {
  Bytes seed{operation};
  seed.insert(seed.end(), script.begin(), script.end());
  return seed;
}

}  // namespace
}  // namespace k7

int main(int argc, char** argv) {
  using namespace k7;
  if (argc != 3) return 2;
  const fs::path root = argv[1];
  const fs::path language = argv[2];
  int n = 0;
  for (const auto kind : test::kAllFixtureKinds) {
    const ImageBytes image = test::MakeFixture(kind);
    const std::string name = "fixture" + std::to_string(n++);
    WriteSeed(root / "CodeplugRefusalFuzzer" / name, image);
    // The image targets take a fixture choice and patches over it; bit 7 has the codec encode
    // for the pager and the round trip read a user guide.
    const auto choice = static_cast<std::uint8_t>(n - 1);
    const auto other = static_cast<std::uint8_t>(choice | 0x80);
    for (const char* target : {"CodeplugImageFuzzer", "RecordRoundTripFuzzer"}) {
      WriteSeed(root / target / name, std::span(&choice, 1));
      WriteSeed(root / target / ("other-" + name), std::span(&other, 1));
    }
    const std::string start = FileStart(WriteCodeplugRecords(image));
    WriteSeed(root / "CodeplugFileFuzzer" / name, start);
    WriteSeed(root / "CodeplugFileFuzzer" / ("guide-" + name), AsUserGuide(start));
    PagerScript read(image);
    read.Probe().Grant(kCodeplugReplySize).Download(kPagerBlock1);
    read.Identity().Grant(kCodeplugReplySize).Download(kPagerBlock2);
    WriteSeed(root / "LinkReplyFuzzer" / ("read-" + name), LinkSeed(0, read.bytes()));
  }

  // The link fuzzer writes the GSM fixture to a pager that holds it.
  const ImageBytes gsm = test::MakeFixture(test::FixtureKind::Gsm);
  PagerScript write(gsm);
  write.Probe().Grant(kCodeplugReplySize).Download(kPagerBlock1);
  write.Identity().Grant(kClockReplySize).Acknowledge(std::tuple_size_v<TClockData>, false);
  write.Identity().Grant(kCodeplugReplySize).Acknowledge(kPagerBlock1.size);
  write.Identity().Grant(kCodeplugReplySize).Acknowledge(kPagerBlock2.size);
  WriteSeed(root / "LinkReplyFuzzer" / "write", LinkSeed(1, write.bytes()));
  PagerScript guide(gsm);
  guide.Probe().Grant(kUserGuideReplySize).Acknowledge(AreaLength(laUserGuide));
  WriteSeed(root / "LinkReplyFuzzer" / "guide", LinkSeed(2, guide.bytes()));

  // Loaders: 0 language file, 1 help file, 2 message file, 3 user guide, 4 logo bitmap.
  WriteLoaderSeed(root, "menu", 0, ReadFile(language / "english" / "menu.l"));
  WriteLoaderSeed(root, "help", 1, ReadFile(language / "help" / "english" / "general_hlp.l"));
  WriteLoaderSeed(root, "msg", 2, ReadFile(language / "english" / "msg.l"));
  ImageBytes pattern{};
  for (std::size_t i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<std::uint8_t>(i % 251);
  pattern[2] = '0';
  WriteLoaderSeed(root, "guide", 3, AsUserGuide(FileStart(WriteCodeplugRecords(pattern))));
  WriteLoaderSeed(root, "logo", 4, LogoBitmap());
  return 0;
}
