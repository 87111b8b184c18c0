#include "link/PagerOperations.h"

#include <algorithm>

#include "codeplug/Checksum.h"
#include "codeplug/Codec.h"
#include "codeplug/Frequency.h"
#include "common/ErrorCodes.h"
#include "common/Messages.h"
#include "common/ProgramState.h"
#include "link/LinkExchange.h"

namespace k7 {
namespace {

constexpr std::size_t kModelByteOffset = 1;
constexpr std::size_t kLogoLengthWord = 0x19E2;

// A failure the operation meets itself, outside the exchanges (which show theirs), is shown
// here: each failure once, whoever runs the operation.
int Said(int code) {
  if (code != kOk) ShowCodeMessage(State().LanguageId, code, TMessageKind::Error);
  return code;
}

// The same where the operation knows which case of a code it met: that code shows the case's
// text.
int Said(int code, CodeText known) {
  if (code != known.code) return Said(code);
  ShowCodeText(known, TMessageKind::Error);
  return code;
}

// CompareReadActive only while the compare read runs, whatever way it ends.
class CompareReadScope {
 public:
  CompareReadScope() { State().CompareReadActive = 1; }
  ~CompareReadScope() { State().CompareReadActive = 0; }
  CompareReadScope(const CompareReadScope&) = delete;
  CompareReadScope& operator=(const CompareReadScope&) = delete;
};

// Disconnects the port when the operation ends, whatever way it ends.
class PortSession {
 public:
  explicit PortSession(TComm& comm) : comm_(comm) {}
  ~PortSession() { comm_.ConnectPort(0); }
  PortSession(const PortSession&) = delete;
  PortSession& operator=(const PortSession&) = delete;

 private:
  TComm& comm_;
};

// Address map, block directory and checksums, then every field: 1 or the first failure's code.
int LoadAndDecode(Codeplug& cp, const CodecContext& ctx) {
  const ImageBytes& image = cp.image.bytes;
  if (LoadAddressMap(image[kModelByteOffset], cp.map) != kOk) return Said(kErrBadIdentity);
  if (LoadBlockDirectory(image, cp.map, cp.fields.blocks) != kOk) {
    return Said(kErrInvalidCodeplug, kInvalidCodeplugRead);
  }
  if (const int r = VerifyImageChecksums(image, cp.map); r != kOk) return Said(r);
  const int decoded = DecodeCodeplug(cp, ctx);
  return decoded == 0 ? kOk : Said(decoded, kInvalidCodeplugRead);
}

// The registers of one frequency text for the layout already chosen in pll.
int CalcFrequencyRegisters(const WideText& text, int whichFlag, int band, int layout,
                           char16_t separator, PllSettings& pll) {
  const auto hz = FrequencyHz(text, separator);
  if (!hz) return 0;
  return layout == 0 ? CalcPllRegistersLayout0(*hz, whichFlag, band, pll)
                     : CalcPllRegistersLayout1(*hz, whichFlag, band, pll);
}

// The synthesizer registers of the codeplug's frequencies for the pager's layout. The fields
// change only when every frequency has registers, so a refused write leaves them as they were.
int RecalculatePll(CodeplugFields& fields, int pagerLayout, char16_t separator) {
  PllSettings pll = fields.pll;
  int r = CalcFrequencyRegisters(fields.FrequencyTexts[0], 1, fields.BandSplit, pagerLayout,
                                 separator, pll);
  if (r == 1 && fields.DualFrequency == 1) {
    r = CalcFrequencyRegisters(fields.FrequencyTexts[1], 0, fields.BandSplit, pagerLayout,
                               separator, pll);
  }
  if (r != 1) return kErrFrequency;
  fields.pll = pll;
  return kOk;
}

int ReadConnected(PagerLink& link, const CodecContext& ctx, Codeplug& cp) {
  auto& identities = ProgramIdentities();
  auto transfer = std::make_unique<TransferBuffer>();
  LinkBuffers buffers{transfer.get(), &cp.image.bytes, nullptr, nullptr};
  int r = CodeplugExchange(link, lcRead, laBlock1, buffers);
  const TPagerIdentity pager = identities.PagerIdentity;
  if (r == kOk && !MatchFirstIdentity(identities.FirstIdentity, pager)) {
    r = Said(kErrPagerMismatch, kReadOfAnotherPager);
  }
  if (r == kOk) r = Said(CheckCountryCode(pager.variant));
  link.Wait(link.timings().exchangeGapMs);
  if (r == kOk) {
    buffers.expectedIdentity = &pager;
    r = CodeplugExchange(link, lcRead, laBlock2, buffers);
  }
  if (r == kOk) r = LoadAndDecode(cp, ctx);
  if (r == kOk) {
    identities.CodeplugIdentity = WithoutDualFrequencyBit(identities.PagerIdentity);
  } else if (r != kErrReadRefused) {
    identities.PagerIdentity.model = kNoPagerModel;
  }
  return r;
}

int WriteConnected(PagerLink& link, Codeplug& cp, const TPagerIdentity& codeplugIdentity,
                   const CodecContext& ctx) {
  auto& state = State();
  auto& identities = ProgramIdentities();
  auto transfer = std::make_unique<TransferBuffer>();
  auto compare = std::make_unique<ImageBytes>();
  LinkBuffers buffers{transfer.get(), nullptr, compare.get(), &cp.image.bytes, &codeplugIdentity};
  int r;
  {
    const CompareReadScope scope;
    r = CodeplugExchange(link, lcRead, laBlock1, buffers);
  }
  if (r != kOk) return r;

  const TPagerIdentity pager = identities.PagerIdentity;
  r = Said(CheckPagerMatchesCodeplug(pager, codeplugIdentity, state.PagerReadRefused != 0),
           kWriteToAnotherPager);
  if (r != kOk) return r;
  if (RecalculatePll(cp.fields, state.PagerPllLayout, ctx.decimalSeparator) != kOk) {
    return Said(kErrFrequency);
  }
  CodecContext forPager = ctx;
  forPager.EncodeTarget = 1;
  forPager.pager = ReadPagerOwnedValues(*compare);
  // A capcode that cannot be encoded would leave a stale entry in the image: write nothing.
  r = Said(EncodeCodeplugForPager(cp, forPager));
  if (r != kOk) return r;
  CopyImageToTransferBuffer(cp.image.bytes, *transfer);

  buffers.expectedIdentity = &pager;
  const std::uint32_t gap = link.timings().exchangeGapMs;
  link.Wait(gap);
  r = CodeplugExchange(link, lcSetClock, laClock, buffers);
  if (r == kOk) {
    link.Wait(gap);
    r = CodeplugExchange(link, lcWrite, laBlock1, buffers);
    link.Wait(gap);
    if (r == kOk) r = CodeplugExchange(link, lcWrite, laBlock2, buffers);
  }
  if (r == kOk) state.AlnumKeyTyped = 0;
  return r;
}

}  // namespace

void CopyImageToTransferBuffer(const ImageBytes& image, TransferBuffer& transfer) {
  std::copy_n(image.begin() + kPagerBlock1.offset, kPagerBlock1.size,
              transfer.begin() + kTransferBlock1Offset);
  std::copy_n(image.begin() + kPagerBlock2.offset, kPagerBlock2.size,
              transfer.begin() + kTransferBlock2Offset);
}

int VerifyImageChecksums(const ImageBytes& image, const AddressMap& map) {
  if (!VerifyBlock1Checksum(image) || !VerifyBlock2Checksum(image)) return kErrImageChecksum;
  const std::size_t logoStart = map[MapEntry::cpbZel_Logo_Block];
  const std::size_t logoLength = ReadWordLE(&image[kLogoLengthWord]);
  return VerifyBlockChecksum(image, logoStart, logoLength) ? kOk : kErrImageChecksum;
}

int ReadPager(PagerLink& link, const CodecContext& ctx, std::unique_ptr<Codeplug>& read) {
  ProgramIdentities().CodeplugIdentity.reset();
  TComm& comm = link.comm();
  if (const int r = comm.ConnectPort(1); r != kOk) return Said(r);
  const PortSession session(comm);
  auto cp = std::make_unique<Codeplug>();
  const int r = ReadConnected(link, ctx, *cp);
  if (comm.IsPortOpen()) {
    link.Wait(link.timings().writeBlockDelayMs);
    link.SendLinkCommand(kLinkClose);
  }
  if (r == kOk) read = std::move(cp);
  return r;
}

int WritePager(PagerLink& link, Codeplug& cp, const TPagerIdentity& codeplugIdentity,
               const CodecContext& ctx) {
  TComm& comm = link.comm();
  if (const int r = comm.ConnectPort(1); r != kOk) return Said(r);
  const PortSession session(comm);
  return WriteConnected(link, cp, codeplugIdentity, ctx);
}

int WriteUserGuide(PagerLink& link, const UserGuideImage& guide) {
  TComm& comm = link.comm();
  if (const int r = comm.ConnectPort(1); r != kOk) return Said(r);
  const PortSession session(comm);
  return UserGuideExchange(link, lcWrite, laUserGuide, guide);
}

}  // namespace k7
