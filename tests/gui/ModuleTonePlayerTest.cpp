// The tone player as the program has it: the synthesizer's module, loaded at the first preview.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/qt/ModuleTonePlayer.h"
#include "support/TestSupport.h"

namespace k7 {
namespace {

// Where the build puts the module: beside the program, and beside this test.
QString ModuleFolder() { return QCoreApplication::applicationDirPath(); }

// No sound font: the player in the module says so, with no audio device needed.
FluidToneSetup NoSoundFont() { return {{"/nonexistent/none.sf2"}, {}}; }

std::filesystem::path Tone(int n) {
  return test::ToneDir() / ("STD Tone " + std::to_string(n) + ".mid");
}

bool LibraryLoaded(const std::string& name) {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    if (line.find(name) != std::string::npos) return true;
  }
  return false;
}

class ModuleTonePlayerTest : public ::testing::Test {
 protected:
  ModuleTonePlayer::Notice Record() {
    return [this](const std::string& text) { notices.push_back(text); };
  }

  std::vector<std::string> notices;
};

TEST_F(ModuleTonePlayerTest, PreviewsPlayThroughTheModule) {
  ModuleTonePlayer player(ModuleFolder(), NoSoundFont(), Record());
  EXPECT_TRUE(notices.empty());
  player.Play(Tone(1));
  player.Play(Tone(2));
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find("no General MIDI sound font"), std::string::npos) << notices[0];
}

TEST_F(ModuleTonePlayerTest, MissingModuleMakesPreviewsSilentAndSaysSoOnce) {
  const test::TempDir empty;
  ModuleTonePlayer player(QString::fromStdString(empty.path().string()), NoSoundFont(), Record());
  player.Play(Tone(1));
  player.Play(Tone(2));
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find("Tone previews are silent: the synthesizer could not be loaded"),
            std::string::npos)
      << notices[0];
}

// Only a fresh process shows what the first preview brings in: the test runs in one of its own.
TEST_F(ModuleTonePlayerTest, TheSynthesizerIsLoadedAtTheFirstPreviewOnly) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        ModuleTonePlayer player(ModuleFolder(), NoSoundFont(), [](const std::string&) {});
        const bool before = LibraryLoaded("libfluidsynth");
        player.Play(Tone(1));
        std::fprintf(stderr, "before %d, after %d\n", before, LibraryLoaded("libfluidsynth"));
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "before 0, after 1");
}

}  // namespace
}  // namespace k7
