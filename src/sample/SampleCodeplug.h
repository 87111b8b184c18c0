#pragma once

#include <cstddef>
#include <cstdint>

#include "codeplug/Identity.h"
#include "codeplug/ImageBytes.h"

// Codeplug images built from scratch, one per pager kind, for trying the program without a pager
// (make_codeplug writes them) and for the pictures of the manual.
namespace k7::sample {

enum class PagerKind { Basic, DualFrequency, Gsm, VivudEviv };

inline constexpr PagerKind kAllPagerKinds[] = {PagerKind::Basic, PagerKind::DualFrequency,
                                               PagerKind::Gsm, PagerKind::VivudEviv};

// The kind's name: "Basic", "DualFrequency", "Gsm", "VivudEviv".
const char* KindName(PagerKind kind);

TPagerIdentity KindIdentity(PagerKind kind);

// RIC 1 of every image; the dual-frequency pager receives it on both frequencies.
inline constexpr std::uint32_t kFirstRicCapcode = 1234567;
inline constexpr std::size_t kFirstRicOffset = 0x0A06;

struct DirectoryEntry {
  std::uint16_t start;
  std::uint16_t length;
};
// Logo, folder prompts, profile prompts, source prompts, canned messages, GSM block.
inline constexpr DirectoryEntry kDefaultDirectory[] = {
    {0x1A00, 1280}, {0x1F00, 768}, {0x2200, 768}, {0x2500, 17664}, {0x6A00, 4864}, {0x7D00, 1280}};
inline constexpr std::size_t kDirectoryOffset = 0x19E0;

// A valid image of the kind: identity, the program's version stamps, channel frequencies inside
// the band, typical settings (the GSM pager's GSM module included), the default block directory,
// one RIC and correct checksums. Everything else stays zero.
ImageBytes BaseImage(PagerKind kind);

// The base image with profile 1 active, as a pager holds it: nothing is left for the pages to
// mend.
ImageBytes ActiveProfileImage(PagerKind kind);

// The active-profile image with folder 1 enabled, its RIC's messages and the SMS and GPRS ones
// filed there, and the backlight duty and saved-window time-out set: every list and radio group
// of every page shows one of its items.
ImageBytes SampleImage(PagerKind kind);

// Rewrites every checksum from the directory the image holds, after its bytes were edited.
void RecomputeChecksums(ImageBytes& image);

}  // namespace k7::sample
