/*
 * Moves the canned block between the codeplug fields and a working copy, and turns edit texts into
 * slot bytes. Every slot write goes through SetSlot, so a slot's length always matches its text
 * plus the closing zero. Collecting rewrites slots 1 onward from the page's rows and keeps slot 0,
 * the error message, apart. The revision is two code-page bytes, shown both as an edit text and as
 * a caption.
 */
#include "pages/core/CannedMessages.h"

#include <algorithm>
#include <vector>

#include "common/Charset.h"
#include "common/CodePage.h"

namespace k7 {
namespace {

void SetSlot(CannedMessages& m, std::size_t slot, std::string_view text) {
  SetText(m.texts[slot], text);
  // The length is read back from the slot rather than taken from the input, so it counts what the
  // slot holds plus the zero: "abc" gives 4.
  m.lengths[slot] = static_cast<std::uint16_t>(TextOf(m.texts[slot]).size() + 1);
}

}  // namespace

CannedMessages LoadCannedMessages(const CodeplugFields& f) {
  CannedMessages m;
  m.count = f.cpbZel_Canned_Count_Byte;
  // A stored count above the slot array is capped, so the loop never reads past it.
  m.slotsUsed = std::min<std::uint16_t>(f.cpbZel_Canned_Count, kCannedMessageSlots);
  for (std::size_t slot = 0; slot < m.slotsUsed; ++slot) {
    SetSlot(m, slot, TextOf(f.cpbZel_Canned_Text[slot]));
  }
  m.revision = f.cpbFma_can_revsion_check;
  return m;
}

void StoreCannedMessages(const CannedMessages& m, CodeplugFields& f) {
  f.cpbZel_Canned_Count_Byte = m.count;
  f.cpbZel_Canned_Count = m.slotsUsed;
  f.cpbZel_Canned_Length = m.lengths;
  f.cpbZel_Canned_Text = m.texts;
  f.cpbFma_can_revsion_check = m.revision;
}

WideText CannedTextToWide(std::string_view pagerText, int characterSet) {
  return characterSet != 0 ? PagerTextToWide(pagerText, characterSet) : WideFromCodePage(pagerText);
}

std::string CannedTextFromWide(std::u16string_view text, int characterSet) {
  std::string bytes = characterSet != 0 ? WideToPager(text, characterSet) : CodePageFromWide(text);
  if (bytes.size() > kCannedTextLongest) bytes.resize(kCannedTextLongest);
  return bytes;
}

WideText CutCannedText(std::u16string_view text) {
  return WideText(text.substr(0, kCannedTextLongest));
}

void CollectErrorMessage(CannedMessages& m, std::u16string_view text, int characterSet) {
  const WideText message =
      text.empty() ? WideFromAscii(kDefaultCannedErrorMessage) : WideText(text);
  SetSlot(m, 0, CannedTextFromWide(message, characterSet));
}

void CollectCannedRows(CannedMessages& m, std::span<const WideText> rows, int characterSet) {
  // The messages after the last row, as stored.
  std::vector<std::string> unseen;
  // Rows map to slots 1 .. rows.size(), so the slots after them are messages the page never
  // showed. With 3 rows and slotsUsed 6, slots 4 and 5 are copied here before the clearing below
  // wipes them.
  for (std::size_t slot = rows.size() + 1; slot < m.slotsUsed; ++slot) {
    unseen.push_back(TextOf(m.texts[slot]));
  }
  for (std::size_t slot = 1; slot < kCannedMessageSlots; ++slot) {
    m.texts[slot].fill(0);
    m.lengths[slot] = 0;
  }
  std::size_t k = 0;
  const auto add = [&](std::string_view bytes) {
    // k counts the messages written so far; a message that would go past the last slot is dropped.
    if (k + 1 < kCannedMessageSlots) SetSlot(m, ++k, bytes);
  };
  for (const WideText& row : rows) {
    if (!row.empty()) add(CannedTextFromWide(row, characterSet));
  }
  for (const std::string& text : unseen) add(text);
  m.count = static_cast<std::uint16_t>(k);
  m.slotsUsed = static_cast<std::uint16_t>(k + 1);
}

WideText RevisionEditText(const std::array<std::uint8_t, 2>& revision) {
  WideText text;
  for (const std::uint8_t byte : revision) {
    if (byte == 0) break;
    text += WideFromCodePage(byte);
  }
  return text;
}

WideText RevisionCaption(const std::array<std::uint8_t, 2>& revision) {
  WideText caption = u"R0.";
  if (revision[0] != 0) caption += WideFromCodePage(revision[0]);
  caption += u".";
  if (revision[1] != 0) caption += WideFromCodePage(revision[1]);
  return caption;
}

std::array<std::uint8_t, 2> RevisionFromEditText(std::u16string_view text,
                                                 const std::array<std::uint8_t, 2>& held) {
  // An unchanged edit returns the held array itself, so a second byte after a zero first byte,
  // which the edit text cannot show, is kept.
  if (text == RevisionEditText(held)) return held;
  const std::string bytes = CodePageFromWide(text.substr(0, 2));
  std::array<std::uint8_t, 2> revision{};
  for (std::size_t i = 0; i < bytes.size(); ++i) revision[i] = static_cast<std::uint8_t>(bytes[i]);
  return revision;
}

}  // namespace k7
