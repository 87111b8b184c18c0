#include "codeplug/TextScrambler.h"

#include <array>
#include <cstddef>

namespace k7 {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ";
constexpr int kAlphabetSize = 37;
static_assert(kAlphabet.size() == kAlphabetSize);

// The alphabet position of every byte, -1 outside it.
constexpr std::array<int, 256> kPositionOf = [] {
  std::array<int, 256> table{};
  table.fill(-1);
  for (int i = 0; i < kAlphabetSize; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = i;
  return table;
}();

// Never 0 within the ten characters of a password, so no character stays itself there.
constexpr int ShiftAt(std::size_t index) {
  return static_cast<int>((5 + 11 * (index % kAlphabetSize)) % kAlphabetSize);
}

std::string Shift(std::string_view text, int direction) {
  std::string out(text);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const int position = kPositionOf[static_cast<unsigned char>(out[i])];
    if (position < 0) continue;
    const int shifted = (position + direction * ShiftAt(i) + kAlphabetSize) % kAlphabetSize;
    out[i] = kAlphabet[static_cast<std::size_t>(shifted)];
  }
  return out;
}

}  // namespace

std::string ShiftTextForward(std::string_view text) { return Shift(text, 1); }
std::string ShiftTextBack(std::string_view text) { return Shift(text, -1); }

}  // namespace k7
