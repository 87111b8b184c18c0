// Read Pager and Write Pager from the main window through the program's own dispatcher, port
// and link, against the simulated pager.
#include <cstdlib>

#include "ShellTestSupport.h"
#include "codeplug/Checksum.h"
#include "codeplug/Version.h"
#include "common/ErrorCodes.h"
#include "shell/CodeplugForm.h"
#include "shell/LinkPagerDispatcher.h"
#include "support/SimulatedPager.h"

namespace k7 {
namespace {

using test::FixtureKind;

class PagerLinkTest : public ::testing::Test {
 protected:
  PagerLinkTest() {
    ProgramIdentities() = IdentityState{};
    dispatcher.SetMainWindow(&form);
  }
  ~PagerLinkTest() override {
    unsetenv("K7_EXTRA_PAGER_PORT");
    ProgramIdentities() = IdentityState{};
  }

  // The simulator's terminal named as the pager's port, and the protocol's long waits shortened.
  void Connect(const test::SimulatedPager& pager) {
    setenv("K7_EXTRA_PAGER_PORT", pager.path().c_str(), 1);
    State().CommPortPath = pager.path();
    State().ExchangeGapMs = 20;
    State().ReadHeaderDelayMs = 1;
    State().WriteBlockDelayMs = 1;
    State().AckDelayMs = 1;
  }

  test::TempDir dir;
  test::ProgramEnvironment env{test::SourceDir() / "data"};
  test::FakeFileDialogs dialogs;
  test::RecordingUrlOpener urls;
  LinkPagerDispatcher dispatcher;
  TMainForm form{ShellServices{&dialogs, &urls, &dispatcher, nullptr}};
};

TEST_F(PagerLinkTest, ReadThenWriteTheSameCodeplug) {
  ASSERT_TRUE(form.FormShow());
  const ImageBytes pagerImage = test::ActiveProfileFixture(FixtureKind::Basic);
  test::SimulatedPager pager(dir.path(), pagerImage, {});
  Connect(pager);

  form.readPagerClick();
  ASSERT_EQ(form.CodeplugForms().size(), 1u) << "messages: " << env.sink.boxes.size();
  EXPECT_EQ(form.CaptionOf(form.CodeplugForms()[0]), "NONAME1");
  EXPECT_TRUE(env.sink.boxes.empty());
  EXPECT_TRUE(form.isEnabled());

  form.writePagerClick();
  pager.Finish();
  ASSERT_FALSE(env.sink.boxes.empty());
  EXPECT_EQ(env.sink.boxes.back().text, test::MessageText(kMsgWritten));
  const ImageBytes& written = pager.image();
  EXPECT_EQ(ReadVersionStamp(written, kBlock1WriteStampOffset), kProgramStamp);
  EXPECT_TRUE(VerifyBlock1Checksum(written));
  EXPECT_TRUE(VerifyBlock2Checksum(written));
  EXPECT_EQ(written[1], pagerImage[1]) << "the pager keeps its own model byte";
  EXPECT_EQ(pager.List("clock").size(), 1u);
}

TEST_F(PagerLinkTest, APortThatIsNotThePagersOpensNothing) {
  ASSERT_TRUE(form.FormShow());
  State().CommPortPath = "/dev/k7-no-such-port";
  form.readPagerClick();
  EXPECT_TRUE(form.CodeplugForms().empty());
  ASSERT_EQ(env.sink.boxes.size(), 1u);
  EXPECT_EQ(env.sink.boxes[0].text, test::MessageText(kErrNotPagerPort));
  EXPECT_TRUE(form.isEnabled());
}

}  // namespace
}  // namespace k7
