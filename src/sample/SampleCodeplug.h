#pragma once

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

// A valid image of the kind, written by the codec from field variables that hold: the identity,
// channel frequencies inside the band, typical settings (the GSM pager's GSM module included),
// the default block directory and one RIC. The version stamps say that the program wrote it to
// the pager and saved it; every other field holds its editor default.
ImageBytes BaseImage(PagerKind kind);

// The base image with profile 1 active but no profile enabled: the Profile Option page shows a
// count of 1 and writes profile 1's enable bit at the next store, and the page tree's one
// profile node is the OTA profile, which cannot be opened.
ImageBytes ActiveProfileImage(PagerKind kind);

// The active-profile image with profile 1 enabled, folder 1 enabled, its RIC's messages and the
// SMS and GPRS ones filed there, and the backlight duty and saved-window time-out set: a
// codeplug as a pager holds it, whose profile 1 opens from the page tree and whose every list
// and radio group shows one of its items.
ImageBytes SampleImage(PagerKind kind);

// Rewrites every checksum from the directory the image holds, after its bytes were edited.
void RecomputeChecksums(ImageBytes& image);

}  // namespace k7::sample
