// The password scrambler: fixed vectors, inverse for every text of its alphabet, and other
// characters left in place.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "codeplug/TextScrambler.h"

namespace k7 {
namespace {

// The 37 characters the scrambler shifts; iterating the string_view visits exactly these, with no
// terminating null, and a character's index here is its value in the shift arithmetic, so 'A' is
// 0, '0' is 26 and space is 36.
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ";

struct Vector {
  std::string plain;
  std::string scrambled;
};

// Shifts for positions 0-9 are 5, 16, 27, 1, 12, 23, 34, 8, 19, 30 over the alphabet above.
TEST(TextScrambler, FixedVectors) {
  // Each pair is checked in both directions. Worked: "A" at position 0 gets shift 5, so index 0 +
  // 5 = 5 is 'F'; a space at position 1 gets 36 + 16 = 52, minus 37 is 15, which is 'P'.
  const std::vector<Vector> vectors = {
      {"", ""},
      {"A", "F"},
      {"AAAAAAAAAA", "FQ1BMX8IT4"},
      {"          ", "EP0ALW7HS3"},
      {"ABC       ", "FR3ALW7HS3"},
      {"9", "D"},        // 35 + 5 wraps to 3
      {"aB-c", "aR-c"},  // only the B is in the alphabet
      {std::string("\0A\x80\xff", 4), std::string("\0Q\x80\xff", 4)},
  };
  for (const auto& v : vectors) {
    EXPECT_EQ(ShiftTextForward(v.plain), v.scrambled) << v.plain;
    EXPECT_EQ(ShiftTextBack(v.scrambled), v.plain) << v.plain;
  }
}

// None of the ten shifts is a multiple of 37, so a password of one repeated alphabet character
// must come out different at every position.
TEST(TextScrambler, EveryPositionChangesTheCharacterOfAPassword) {
  for (char c : kAlphabet) {
    const std::string plain(10, c);
    const std::string scrambled = ShiftTextForward(plain);
    for (std::size_t i = 0; i < plain.size(); ++i) EXPECT_NE(scrambled[i], c) << c << i;
  }
}

// The empty text, 37 one-character texts and 1369 two-character texts, 1407 in all.
TEST(TextScrambler, AllTextsUpToTwoCharactersAreInverse) {
  std::vector<std::string> texts = {""};
  for (char a : kAlphabet) {
    texts.emplace_back(1, a);
    for (char b : kAlphabet) texts.push_back(std::string{a, b});
  }
  for (const auto& text : texts) {
    const std::string scrambled = ShiftTextForward(text);
    // The output must stay inside the alphabet, and the round trip must hold in both orders.
    EXPECT_EQ(scrambled.find_first_not_of(kAlphabet), std::string::npos) << text;
    EXPECT_EQ(ShiftTextBack(scrambled), text) << text;
    EXPECT_EQ(ShiftTextForward(ShiftTextBack(text)), text) << text;
  }
}

TEST(TextScrambler, SampledTextsUpToTenCharactersAreInverse) {
  // A fixed seed gives the same 20000 samples on every run, and ASSERT stops the test at the first
  // failing text.
  std::mt19937 random(20240611);
  std::uniform_int_distribution<std::size_t> length(0, 10);
  std::uniform_int_distribution<std::size_t> letter(0, kAlphabet.size() - 1);
  for (int n = 0; n < 20000; ++n) {
    std::string text(length(random), ' ');
    for (char& c : text) c = kAlphabet[letter(random)];
    const std::string scrambled = ShiftTextForward(text);
    ASSERT_EQ(scrambled.size(), text.size());
    ASSERT_EQ(ShiftTextBack(scrambled), text) << text;
    ASSERT_EQ(ShiftTextForward(ShiftTextBack(text)), text) << text;
  }
}

TEST(TextScrambler, OtherCharactersPassAndKeepTheirPlace) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int n = 0; n < 2000; ++n) {
    std::string text(10, ' ');
    for (char& c : text) c = static_cast<char>(byte(random));
    const std::string scrambled = ShiftTextForward(text);
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (kAlphabet.find(text[i]) == std::string_view::npos) {
        EXPECT_EQ(scrambled[i], text[i]);
      }
    }
    ASSERT_EQ(ShiftTextBack(scrambled), text);
  }
}

}  // namespace
}  // namespace k7
