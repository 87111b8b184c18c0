// The FluidSynth tone player, rendering into memory: no audio device is needed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/FluidTonePlayer.h"
#include "support/TestSupport.h"

namespace k7 {
namespace {

constexpr int kRate = FluidTonePlayer::kSampleRate;
constexpr float kAudible = 0.01f;  // a peak a listener hears
constexpr float kSilent = 1e-4f;   // below the least step of 16-bit output

std::filesystem::path Tone(int n) {
  return test::ToneDir() / ("STD Tone " + std::to_string(n) + ".mid");
}

float Peak(const std::vector<float>& samples) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

double Energy(const std::vector<float>& samples) {
  double energy = 0;
  for (float s : samples) energy += static_cast<double>(s) * s;
  return energy;
}

// The standard sound fonts with no audio output: the test takes the samples itself.
FluidToneSetup MemorySetup() { return {StandardToneSetup().soundFonts, {}}; }

bool HaveSoundFont() {
  const auto fonts = StandardToneSetup().soundFonts;
  return std::any_of(fonts.begin(), fonts.end(),
                     [](const auto& f) { return std::filesystem::exists(f); });
}

#define REQUIRE_SOUND_FONT()                                                                \
  if (!HaveSoundFont()) {                                                                   \
    GTEST_SKIP() << "no General MIDI sound font installed (scripts/setup.sh installs one)"; \
  }

class FluidTonePlayerTest : public ::testing::Test {
 protected:
  FluidTonePlayer::Notice Record() {
    return [this](const std::string& text) { notices.push_back(text); };
  }

  std::vector<std::string> notices;
};

TEST_F(FluidTonePlayerTest, EveryToneSounds) {
  REQUIRE_SOUND_FONT();
  FluidTonePlayer player(MemorySetup(), Record());
  for (int n = 1; n <= 28; ++n) {
    SCOPED_TRACE(Tone(n).string());
    player.Play(Tone(n));
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_GT(Peak(player.Render(4 * kRate)), kAudible);
  }
  EXPECT_TRUE(notices.empty());
}

TEST_F(FluidTonePlayerTest, NewPreviewCutsOffTheOneStillSounding) {
  REQUIRE_SOUND_FONT();
  FluidTonePlayer player(MemorySetup(), Record());
  // Tone 28 holds its first note for most of a second, and its second one after that.
  player.Play(Tone(28));
  EXPECT_GT(Peak(player.Render(kRate / 4)), kAudible);

  // Even a preview that cannot play stops the old one; the synthesizer takes a few
  // milliseconds to silence it.
  player.Play(test::ToneDir() / "STD Tone 99.mid");
  EXPECT_FALSE(player.IsPlaying());
  player.Render(kRate / 100);
  EXPECT_LT(Peak(player.Render(2 * kRate)), kSilent);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find("STD Tone 99.mid"), std::string::npos) << notices[0];
}

TEST_F(FluidTonePlayerTest, NewToneInTheMiddleOfAnotherSoundsAsItDoesAlone) {
  REQUIRE_SOUND_FONT();
  FluidTonePlayer alone(MemorySetup(), Record());
  alone.Play(Tone(2));
  const double expected = Energy(alone.Render(2 * kRate));

  FluidTonePlayer player(MemorySetup(), Record());
  player.Play(Tone(28));
  player.Render(kRate / 4);
  player.Play(Tone(2));
  EXPECT_TRUE(player.IsPlaying());
  // Had tone 28 gone on, its notes would more than double the energy.
  EXPECT_NEAR(Energy(player.Render(2 * kRate)), expected, 0.05 * expected);
  EXPECT_GT(expected, 0);
  EXPECT_TRUE(notices.empty());
}

// ALSA's null device takes samples as fast as the audio thread makes them, so the previews
// below replace one another while that thread renders.
TEST_F(FluidTonePlayerTest, PreviewsReplaceOneAnotherWhileTheAudioThreadRenders) {
  REQUIRE_SOUND_FONT();
  FluidToneSetup setup{StandardToneSetup().soundFonts, {"alsa"}};
  setup.alsaDevice = "null";
  {
    FluidTonePlayer player(setup, Record());
    for (int round = 0; round < 5; ++round) {
      for (int n = 1; n <= 28; ++n) player.Play(Tone(n));
    }
    // With an audio thread the caller gets no samples.
    EXPECT_LT(Peak(player.Render(kRate / 10)), kSilent);
  }
  EXPECT_TRUE(notices.empty()) << notices.front();
}

TEST_F(FluidTonePlayerTest, NoSoundFontMakesPreviewsSilentAndSaysSoOnce) {
  FluidTonePlayer player({{"/nonexistent/none.sf2", Tone(1)}, {}}, Record());
  player.Play(Tone(1));
  player.Play(Tone(2));
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_LT(Peak(player.Render(kRate / 10)), kSilent);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find("sound font"), std::string::npos) << notices[0];
}

TEST_F(FluidTonePlayerTest, NoAudioOutputMakesPreviewsSilentAndSaysSoOnce) {
  REQUIRE_SOUND_FONT();
  FluidTonePlayer player({StandardToneSetup().soundFonts, {"no-such-driver"}}, Record());
  player.Play(Tone(1));
  player.Play(Tone(2));
  EXPECT_FALSE(player.IsPlaying());
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find("no audio output"), std::string::npos) << notices[0];
  EXPECT_NE(notices[0].find("no-such-driver"), std::string::npos) << notices[0];
}

}  // namespace
}  // namespace k7
