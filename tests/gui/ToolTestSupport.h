#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ShellTestSupport.h"
#include "codeplug/CodeplugFile.h"
#include "shell/CodeplugForm.h"
#include "shell/LinkPagerDispatcher.h"
#include "support/SimulatedPager.h"
#include "support/SimulatedPagerPort.h"

namespace k7::test {

// Runs a command that shows a tool window modally: act works on the tool while it is shown,
// then the tool is closed if it is still open.
template <typename Tool>
::testing::AssertionResult WithModalTool(const std::function<void()>& command,
                                         const std::function<void(Tool&)>& act) {
  return WhileShown<Tool>(command, act);
}

// A codeplug window over a fixture whose prompt character set is charset.
inline TFormCodeplug* OpenWithCharset(TMainForm& form, const std::filesystem::path& dir,
                                      std::uint16_t charset) {
  const QString file =
      WriteCodeplugFile(dir / "charset.cp", ActiveProfileFixture(FixtureKind::Basic));
  std::unique_ptr<Codeplug> codeplug;
  const auto first = ProgramIdentities().FirstIdentity;
  EXPECT_EQ(OpenCodeplugFile(file.toStdString(), CodecContext{}, codeplug), 1);
  ProgramIdentities().FirstIdentity = first;
  codeplug->fields.cpbDis_Character_set = charset;
  return form.OpenCodeplugWindow("NONAME1", std::move(codeplug));
}

// A user guide in the language of the digit ('0' English, '1' German), its bytes telling the
// two apart.
inline UserGuideImage MakeUserGuide(char languageDigit) {
  UserGuideImage guide{};
  for (std::size_t i = 0; i < guide.size(); ++i) {
    guide[i] = static_cast<std::uint8_t>(i * 7 + i / 251 + languageDigit);
  }
  guide[kUserGuideLanguageOffset] = static_cast<std::uint8_t>(languageDigit);
  return guide;
}

// The guide as a user-guide file: S2 records over the whole image.
inline QString WriteUserGuideFile(const std::filesystem::path& path, const UserGuideImage& guide) {
  std::string text = WriteCodeplugRecords(guide);
  for (std::size_t at = text.find("\nS1"); at != std::string::npos; at = text.find("\nS1", at)) {
    text[at + 2] = '2';
  }
  WriteFile(path, text);
  return QString::fromStdString(path.string());
}

// The port of the dispatcher below: a base of its own, so that it is made before the dispatcher
// that uses it and gone after it.
struct SimulatedPagerPortOwner {
  SimulatedPagerPort simulatedPagerPort;
};

// The program's own dispatcher and link over the port that waits for the simulated pager.
class SimulatedPagerDispatcher : private SimulatedPagerPortOwner, public LinkPagerDispatcher {
 public:
  SimulatedPagerDispatcher() : LinkPagerDispatcher(simulatedPagerPort) {}
};

// The program's own dispatcher, port and link, for a simulated pager; the tools' files go to
// the test's folder (the converted logo into its cache folder).
class SimulatedPagerShellTest : public MainWindowTest<SimulatedPagerDispatcher> {
 protected:
  SimulatedPagerShellTest() {
    dispatcher.SetMainWindow(&form);
    setenv("XDG_CACHE_HOME", (dir.path() / "cache").c_str(), 1);
  }
  ~SimulatedPagerShellTest() override {
    unsetenv("K7_EXTRA_PAGER_PORT");
    unsetenv("XDG_CACHE_HOME");
  }

  // The simulator's terminal named as the pager's port, and the protocol's long waits shortened.
  void Connect(const SimulatedPager& pager) {
    setenv("K7_EXTRA_PAGER_PORT", pager.path().c_str(), 1);
    State().CommPortPath = pager.path();
    State().ExchangeGapMs = 20;
    State().ReadHeaderDelayMs = 1;
    State().WriteBlockDelayMs = 1;
    State().AckDelayMs = 1;
  }

  // A folder of its own for one simulated pager.
  std::filesystem::path Folder(const std::string& name) const {
    std::filesystem::create_directories(dir.path() / name);
    return dir.path() / name;
  }
};

}  // namespace k7::test
