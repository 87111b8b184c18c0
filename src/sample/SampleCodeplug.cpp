#include "sample/SampleCodeplug.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

#include "codeplug/Checksum.h"
#include "codeplug/Frequency.h"
#include "codeplug/TextScrambler.h"
#include "codeplug/Version.h"

namespace k7::sample {

namespace {

// Every encode fills this tail of block 1 with 0xF3.
constexpr std::size_t kBlock1FillStart = 0x07A4;
constexpr std::size_t kBlock1FillEnd = 0x07F8;

void WriteDefaultDirectory(ImageBytes& image) {
  std::size_t offset = kDirectoryOffset;
  for (const DirectoryEntry& entry : kDefaultDirectory) {
    WriteWordLE(&image[offset], entry.start);
    WriteWordLE(&image[offset + 2], entry.length);
    offset += 4;
  }
}

// Count byte 0 (one message), its offset, and the empty message after it.
void WriteCannedHeader(ImageBytes& image) {
  const std::uint16_t start = kDefaultDirectory[4].start;
  image[start] = 0;
  WriteWordLE(&image[start + 1], static_cast<std::uint16_t>(start + 3));
}

// A frequency inside the band on each channel, as the pager's synthesizer stores it.
void WriteFrequencies(ImageBytes& image, const TPagerIdentity& identity) {
  const int band = (identity.variant >> 4) & 0x07;
  const bool dual = (identity.model & kDualFrequencyBit) != 0;
  PllSettings pll;
  pll.PllLayout = 1;
  SetBandPllConstants(band, pll);
  CalcPllRegisters(FindBand(band)->testHz[1], 1, band, pll);
  if (dual) CalcPllRegisters(FindBand(band)->testHz[2], 0, band, pll);
  WritePllRegisters(pll, dual ? 1 : 0, image);
  EncodePllConfig(band, 0, 0, pll, image);
}

// Settings as a pager holds them: values inside every field's range, so a first save leaves
// them as they are.
void WriteTypicalSettings(ImageBytes& image) {
  image[0x0018] = 0x12;  // POCSAG 1200
  image[0x001B] = 0x32;
  image[0x001C] = 0x58;
  WriteWordLE(&image[0x001E], 576);
  image[0x0022] = 32;
  image[0x0023] = 64;
  WriteWordLE(&image[0x0024], 480);
  WriteWordLE(&image[0x0026], 496);
  image[0x002C] = 80;  // baud parameters of POCSAG 1200
  image[0x002D] = 48;
  WriteWordLE(&image[0x022E], 661);  // rapid-call time-out: 5 minutes at 1200 baud
  image[0x0372] = 0x04;              // end-of-message character
  image[0x0F90] = 19 << 3;           // reminder tone 19
  image[0x0F94] = 0x10;              // vibrator delay 1 s
  image[0x0F95] = 23;                // out-of-range time
  image[0x0F99] = 19;                // low-battery tone
  for (std::size_t i = 0x0FA1; i < 0x0FAB; ++i) image[i] = '0';  // OTA password
  const std::string password = ShiftTextForward("          ");
  std::copy(password.begin(), password.end(), &image[0x0FB7]);
  WriteWordLE(&image[0x0FC2], 3600);  // message password time-out: one hour
  image[0x0FC5] = 5;  // out-of-range time-out, minutes: long enough for the interval
  image[0x0FD1] = 0x44;
  image[0x0FD2] = 99;  // messages per folder
  image[0x0FDB] = 1;   // turn-on mode
  image[0x188B] = 0xFF;
  image[0x1893] = 8;   // alert duration
  image[0x1898] = 19;  // out-of-range tone
  image[0x189E] = 19;
  image[0x189F] = 19;
  image[0x18A2] = 5;     // toolbar prompt time-out
  image[0x1906] = 0x1E;  // the four universal-alert flags the Features page always sets
  for (std::size_t i = 0x18E7; i < 0x18EC; ++i) image[i] = 3;  // alert durations
}

// The GSM block's timers inside their ranges. Every save brings them there, whatever the pager
// kind, so every codeplug this program wrote holds them so.
void WriteGsmTimers(ImageBytes& image) {
  image[0x81BD] = 120;              // ACK time-out
  WriteWordLE(&image[0x81D6], 60);  // OTA dummy message duration
  image[0x81D8] = 5;                // and interval
  image[0x81D9] = 30;               // out-of-range and in-range counters
  image[0x81DA] = 30;
}

// The GSM module's settings as a GSM pager holds them: an identity, a SIM PIN, its servers and
// periods, so that the GSM page lets the user leave it and a first save leaves them as they are.
void WriteTypicalGsmSettings(ImageBytes& image) {
  const auto text = [&image](std::size_t offset, std::string_view value) {
    std::copy(value.begin(), value.end(), &image[offset]);
  };
  image[0x1904] = 1;                // manual ACK time-out: 1 minute
  image[0x1905] = 0x01;             // manual ACK pop-up window
  text(0x1907, "255.255.255.255");  // second ACK server
  text(0x1916, "9000");
  image[0x7D08] = 0x80 | 10;  // in-range GPRS reception every 10 minutes
  image[0x7D09] = 30;         // for 30 seconds
  text(0x7D0A, "1234567");    // GSM pager ID
  image[0x7D12] = 0x06;       // PDU format, international SMS number
  image[0x7D13] = 15;         // registration time-out
  text(0x7D16, "1234");       // SIM PIN
  text(0x7D73, "10.0.0.1");   // GPRS server
  text(0x7D82, "9000");
  image[0x7D9D] = 12;  // the SMS number's digits; PDU format keeps its "+" out of the image
  text(0x7D9E, "491701234567");
  image[0x7DB2] = 0x11;  // dial and SMS time-out counts
  image[0x7DB3] = 0x10;  // idle turn-off time
  text(0x8125, "This is K7 Emergency Message.");
  image[0x818D] = 0x80 | 1;         // alive message every minute
  image[0x818E] = 0x3C;             // both redundancies, TX connect and disconnect messages
  text(0x818F, "255.255.255.255");  // second received server
  text(0x819F, "9000");
  text(0x81A5, "#S#I#M");           // ACK data format
  text(0x81DC, "255.255.255.255");  // received server
  text(0x81EB, "9000");
  image[0x81F1] = 60;        // signal check time
  image[0x81F2] = 3;         // server retries
  image[0x81F4] = 0x80 | 5;  // out-of-range GPRS reception every 5 minutes
  image[0x81F5] = 15;        // for 15 seconds
  image[0x81F6] = 3;         // out-of-GPRS-range counter
}

}  // namespace

const char* KindName(PagerKind kind) {
  switch (kind) {
    case PagerKind::Basic:
      return "Basic";
    case PagerKind::DualFrequency:
      return "DualFrequency";
    case PagerKind::Gsm:
      return "Gsm";
    case PagerKind::VivudEviv:
      return "VivudEviv";
  }
  return "Unknown";
}

TPagerIdentity KindIdentity(PagerKind kind) {
  switch (kind) {
    case PagerKind::Basic:
      // 64 RICs; "Wide", UHF A, English.
      return {0x00, 0x02, 0x30};
    case PagerKind::DualFrequency:
      // Basic with two frequencies, 96 RICs; "Wide / Narrow", VHF A, Spanish.
      return {0x00, 0x0B, 0x85};
    case PagerKind::Gsm:
      // 128 RICs; "Wide", UHF B, Swedish.
      return {0x00, 0x44, 0x46};
    case PagerKind::VivudEviv:
      // 16 RICs, the only model byte this kind has; "Wide", VHF B, Danish.
      return {0x00, 0x20, 0x17};
  }
  return {};
}

ImageBytes BaseImage(PagerKind kind) {
  ImageBytes image{};
  const TPagerIdentity identity = KindIdentity(kind);
  image[0] = identity.byte0;
  image[1] = identity.model;
  image[2] = identity.variant;
  for (std::size_t i = kBlock1FillStart; i < kBlock1FillEnd; ++i) image[i] = 0xF3;
  WriteFrequencies(image, identity);
  WriteTypicalSettings(image);
  WriteGsmTimers(image);
  if (kind == PagerKind::Gsm) WriteTypicalGsmSettings(image);

  const std::uint8_t flags = kind == PagerKind::DualFrequency ? 0x03 : 0x01;
  Write24BE(&image[kFirstRicOffset], kFirstRicCapcode * 8 + flags);
  WriteDefaultDirectory(image);
  WriteCannedHeader(image);

  for (StampTarget target : {StampTarget::Pager, StampTarget::File}) {
    WriteBlock1Stamps(image, target);
    WriteBlock2Stamps(image, target);
    WriteGsmBlockStamps(image, target);
  }
  RecomputeChecksums(image);
  return image;
}

void RecomputeChecksums(ImageBytes& image) {
  WriteBlock1Checksum(image);
  // Logo, prompt and canned blocks; the GSM block's sum has a fixed range of its own.
  for (std::size_t entry = 0; entry + 1 < std::size(kDefaultDirectory); ++entry) {
    const std::size_t offset = kDirectoryOffset + 4 * entry;
    WriteBlockChecksum(image, ReadWordLE(&image[offset]), ReadWordLE(&image[offset + 2]));
  }
  WriteBlock2Checksum(image);
  WriteGsmBlockChecksum(image);
}

ImageBytes ActiveProfileImage(PagerKind kind) {
  ImageBytes image = BaseImage(kind);
  image[0x17E4] = 0x01;
  // A pager with wide channels only has both channels wide (0x0373 bits 2 and 3).
  if ((image[2] & 0x80) == 0) image[0x0373] |= 0x0C;
  // OTA programming is on: the last RIC's four functions file into the OTA folder (32).
  const int rics = DecodeModelByte(image[1]).RicCount;
  for (int s = 4 * (rics - 1); s >= 0 && s < 4 * rics; ++s) image[0x002E + s] |= 31 << 3;
  // No folder is enabled: the SMS and GPRS sources (503, 504) file into no folder (32).
  for (const std::size_t s : {503u, 504u}) image[0x002E + s] |= 31 << 3;
  // An automatic key-lock time the Features page keeps (it takes 0 as 1).
  image[0x18EC] = static_cast<std::uint8_t>((image[0x18EC] & 0x80) | 50);
  RecomputeChecksums(image);
  return image;
}

ImageBytes SampleImage(PagerKind kind) {
  ImageBytes image = ActiveProfileImage(kind);
  // Folder 1 is enabled; RIC 1's functions file into it already, the SMS and GPRS sources (503,
  // 504) are moved there. No folder has a lead code.
  image[0x0B8C] |= 0x01;
  for (const std::size_t s : {503u, 504u}) image[0x002E + s] &= 0x07;
  std::fill(&image[0x1848], &image[0x1888], 0x80);
  image[0x0FDC] = 1 << 4 | 8;  // saved-window time-out 1 s, backlight duty 8 s
  RecomputeChecksums(image);
  return image;
}

}  // namespace k7::sample
