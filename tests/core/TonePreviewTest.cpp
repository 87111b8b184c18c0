/*
 * Replaces the service tone player with a recorder and checks that PlayTonePreview maps a
 * zero-based index to a file under the fixture directory's tone folder: 0 gives "STD Tone 1.mid"
 * and 27 gives "STD Tone 28.mid", while 28 and -1 make no call at all.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "common/ProgramState.h"
#include "pages/core/TonePreview.h"
#include "platform/TonePlayer.h"
#include "support/ProgramTest.h"

namespace k7 {
namespace {

using TonePreviewTest = test::ProgramTest;

TEST_F(TonePreviewTest, TonePreviewAsksForTheNumberedFile) {
  struct RecordingPlayer : TonePlayer {
    void Play(const std::filesystem::path& file) override { played.push_back(file); }
    std::vector<std::filesystem::path> played;
  } player;
  Services().tonePlayer = &player;
  PlayTonePreview(0);
  PlayTonePreview(27);
  PlayTonePreview(28);
  PlayTonePreview(-1);
  ASSERT_EQ(player.played.size(), 2u);
  EXPECT_EQ(player.played[0], dir.path() / "tone" / "STD Tone 1.mid");
  EXPECT_EQ(player.played[1], dir.path() / "tone" / "STD Tone 28.mid");
}

}  // namespace
}  // namespace k7
