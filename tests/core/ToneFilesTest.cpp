// Checks the alert tone files the build writes beside the program: each must be a standard MIDI
// file of format 0 that any player reads, and each tone short and its own.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace k7 {
namespace {

// Tones are numbered 1 to 28 in their file names, and the test also checks that no 29th file
// exists.
constexpr int kToneCount = 28;

struct Note {
  std::uint32_t tick;
  int key;
};

// What the reader found in a file; `fault` is empty when the file is well formed.
struct MidiTrack {
  std::string fault;
  // Ticks per quarter note, from the header.
  int division = 0;
  std::vector<Note> noteOns;
  double seconds = 0;  // up to the end of the track
  int heldAtEnd = 0;   // notes still on at the end of the track
};

// Walks one byte buffer with pos_ as the cursor that every helper advances; pos_ is never reset,
// so each reader serves a single Read.
class MidiReader {
 public:
  explicit MidiReader(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

  MidiTrack Read() {
    MidiTrack track;
    track.fault = ReadFile(track);
    return track;
  }

 private:
  // True when n more bytes remain after the cursor; Big and Tag read without checking, so callers
  // first call Has for the bytes they take.
  bool Has(std::size_t n) const { return pos_ + n <= bytes_.size(); }
  // Reads n bytes as a big-endian number and advances the cursor; the division bytes 0x01 0xE0
  // give 480.
  std::uint32_t Big(int n) {
    std::uint32_t value = 0;
    for (int i = 0; i < n; ++i) value = value << 8 | bytes_[pos_++];
    return value;
  }
  std::string Tag() {
    std::string tag(bytes_.begin() + pos_, bytes_.begin() + pos_ + 4);
    pos_ += 4;
    return tag;
  }
  // A variable-length quantity: at most four bytes, seven bits each.
  bool VarLength(std::size_t end, std::uint32_t& value) {
    // Worked: 0x83 0x60 gives 3 << 7 | 0x60 = 480; reaching end, or a fourth byte that still has
    // its top bit set, fails.
    value = 0;
    for (int i = 0; i < 4; ++i) {
      if (pos_ >= end) return false;
      const std::uint8_t byte = bytes_[pos_++];
      value = value << 7 | (byte & 0x7F);
      if ((byte & 0x80) == 0) return true;
    }
    return false;
  }

  std::string ReadFile(MidiTrack& track) {
    // The 14 bytes cover the tag, the length, the format, the track count and the division.
    if (!Has(14) || Tag() != "MThd") return "no MThd header";
    if (Big(4) != 6) return "header length is not 6";
    if (Big(2) != 0) return "not format 0";
    if (Big(2) != 1) return "not exactly one track";
    track.division = static_cast<int>(Big(2));
    // Zero gives no ticks, and a set top bit selects time-code timing instead of ticks per quarter
    // note.
    if (track.division <= 0 || track.division >= 0x8000) return "no ticks-per-quarter division";
    if (!Has(8) || Tag() != "MTrk") return "no MTrk chunk";
    const std::uint32_t length = Big(4);
    // The single track must end exactly where the file ends, so trailing bytes and a short track
    // are both refused.
    if (pos_ + length != bytes_.size()) return "track length does not match the file";
    return ReadEvents(track, bytes_.size());
  }

  std::string ReadEvents(MidiTrack& track, std::size_t end) {
    std::uint32_t tick = 0;
    // The MIDI default of 120 quarter notes per minute.
    std::uint32_t tempo = 500000;  // microseconds per quarter until a tempo event
    double seconds = 0;
    std::uint8_t status = 0;
    std::map<int, int> held;
    while (pos_ < end) {
      std::uint32_t delta = 0;
      if (!VarLength(end, delta)) return "bad delta time";
      tick += delta;
      // Each delta is timed with the tempo in force before it, so a tempo event changes only later
      // deltas. Worked: 480 ticks at 500000 microseconds with division 480 make 0.5 seconds.
      seconds += delta * (tempo / 1e6) / track.division;
      if (pos_ >= end) return "event missing after delta time";
      // Running status: a data byte in this place reuses the previous status, which is why status
      // lives outside the loop.
      if (bytes_[pos_] & 0x80) status = bytes_[pos_++];
      if (status == 0) return "data byte without a status";
      if (status == 0xFF) {
        if (pos_ >= end) return "meta event without a type";
        const std::uint8_t type = bytes_[pos_++];
        std::uint32_t size = 0;
        if (!VarLength(end, size) || pos_ + size > end) return "meta event overruns the track";
        if (type == 0x51) {
          if (size != 3) return "tempo event not 3 bytes";
          // The size check above guarantees that the three tempo bytes lie inside the track.
          tempo = Big(3);
        } else {
          pos_ += size;
        }
        // Only a zero-length end-of-track that is also the last byte ends cleanly; the duration
        // and the notes still held are taken here.
        if (type == 0x2F) {
          if (size != 0) return "end of track with data";
          if (pos_ != end) return "events after the end of track";
          track.seconds = seconds;
          for (const auto& [key, count] : held) track.heldAtEnd += count;
          return "";
        }
        continue;
      }
      if (status == 0xF0 || status == 0xF7) {
        std::uint32_t size = 0;
        if (!VarLength(end, size) || pos_ + size > end) return "sysex overruns the track";
        pos_ += size;
        continue;
      }
      // The remaining system statuses have no place in a file.
      if (status >= 0xF0) return "system message in a file";
      const int kind = status & 0xF0;
      // Program change and channel pressure carry one data byte, every other channel message two.
      const std::size_t dataBytes = kind == 0xC0 || kind == 0xD0 ? 1 : 2;
      if (pos_ + dataBytes > end) return "channel message overruns the track";
      for (std::size_t i = 0; i < dataBytes; ++i) {
        if (bytes_[pos_ + i] & 0x80) return "data byte above 127";
      }
      const int key = bytes_[pos_];
      const int velocity = dataBytes == 2 ? bytes_[pos_ + 1] : 0;
      pos_ += dataBytes;
      // A note-on with velocity 0 counts as a note-off; held is keyed by note number alone, so the
      // channel does not matter.
      if (kind == 0x90 && velocity > 0) {
        track.noteOns.push_back({tick, key});
        ++held[key];
      } else if (kind == 0x80 || kind == 0x90) {
        if (held[key] == 0) return "note off without a note on";
        --held[key];
      }
    }
    // Reached when the bytes run out before any end-of-track meta event.
    return "no end-of-track event";
  }

  std::vector<std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

// A missing or unreadable file gives an empty buffer, which the reader reports as no MThd header.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

MidiTrack ReadMidi(std::vector<std::uint8_t> bytes) { return MidiReader(std::move(bytes)).Read(); }

TEST(ToneFilesTest, EveryToneIsAShortFormat0MidiFileOfItsOwn) {
  // The melodies seen so far; insert reports false when a later tone has the same keys at the same
  // ticks.
  std::set<std::vector<std::uint8_t>> melodies;
  for (int n = 1; n <= kToneCount; ++n) {
    const auto path = test::ToneDir() / ("STD Tone " + std::to_string(n) + ".mid");
    SCOPED_TRACE(path.string());
    ASSERT_TRUE(std::filesystem::is_regular_file(path));
    const MidiTrack track = ReadMidi(ReadBytes(path));
    ASSERT_EQ(track.fault, "");
    EXPECT_FALSE(track.noteOns.empty());
    EXPECT_EQ(track.heldAtEnd, 0);
    EXPECT_GT(track.seconds, 0.3);
    EXPECT_LE(track.seconds, 4.0);
    // The notes and their timing, so that no two tones sound alike.
    std::vector<std::uint8_t> melody;
    for (const auto& note : track.noteOns) {
      melody.push_back(static_cast<std::uint8_t>(note.key));
      // Each note adds its key and its absolute tick as four big-endian bytes; tempo and division
      // are left out, so equal notes at different tempos still count as alike.
      for (int shift : {24, 16, 8, 0})
        melody.push_back(static_cast<std::uint8_t>(note.tick >> shift));
    }
    EXPECT_TRUE(melodies.insert(melody).second) << "sounds like an earlier tone";
  }
  EXPECT_FALSE(std::filesystem::exists(test::ToneDir() / "STD Tone 29.mid"));
}

// The reader must refuse what a player could not read, or the check above proves nothing.
TEST(ToneFilesTest, ReaderRefusesBrokenFiles) {
  // Format 0, one track and division 0x01E0, which is 480 ticks per quarter.
  const std::vector<std::uint8_t> header = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 1, 0xE0};
  // Wraps events in an MTrk chunk; lengthDelta makes the declared length differ from the bytes
  // that actually follow.
  auto file = [&](std::vector<std::uint8_t> events, int lengthDelta = 0) {
    std::vector<std::uint8_t> bytes = header;
    const auto length = static_cast<std::uint32_t>(events.size() + lengthDelta);
    bytes.insert(bytes.end(),
                 {'M', 'T', 'r', 'k', static_cast<std::uint8_t>(length >> 24),
                  static_cast<std::uint8_t>(length >> 16), static_cast<std::uint8_t>(length >> 8),
                  static_cast<std::uint8_t>(length)});
    bytes.insert(bytes.end(), events.begin(), events.end());
    return bytes;
  };
  // Note 60 on at tick 0 and off 480 ticks later (delta 0x83 0x60), then end of track: 0.5 s at
  // the default tempo.
  const std::vector<std::uint8_t> good = {0x00, 0x90, 60,   100,  0x83, 0x60, 0x80,
                                          60,   0,    0x00, 0xFF, 0x2F, 0x00};
  EXPECT_EQ(ReadMidi(file(good)).fault, "");
  EXPECT_NEAR(ReadMidi(file(good)).seconds, 0.5, 1e-9);

  struct Case {
    std::vector<std::uint8_t> bytes;
    std::string fault;
  };
  auto format1 = file(good);
  // Bytes 8 and 9 hold the format and bytes 10 and 11 the track count, so changing the low byte is
  // enough.
  format1[9] = 1;
  auto twoTracks = file(good);
  twoTracks[11] = 2;
  auto notMThd = file(good);
  notMThd[0] = 'X';
  const std::vector<Case> cases = {
      {notMThd, "no MThd header"},
      {format1, "not format 0"},
      {twoTracks, "not exactly one track"},
      {file(good, 1), "track length does not match the file"},
      {file(good, -1), "track length does not match the file"},
      {file({0x00, 0x90, 60, 100, 0x00, 0x80, 60, 0}), "no end-of-track event"},
      {file({0x00, 0xFF, 0x2F, 0x00, 0x00, 0x90, 60, 100}), "events after the end of track"},
      {file({0x00, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00}), "note off without a note on"},
      {file({0x00, 0x90, 60, 0xC8, 0x00, 0xFF, 0x2F, 0x00}), "data byte above 127"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadMidi(c.bytes).fault, c.fault) << c.fault;
  // A note still sounding at the end is no fault; it shows only in heldAtEnd, which the file test
  // checks.
  EXPECT_EQ(ReadMidi(file({0x00, 0x90, 60, 100, 0x00, 0xFF, 0x2F, 0x00})).heldAtEnd, 1);
}

}  // namespace
}  // namespace k7
