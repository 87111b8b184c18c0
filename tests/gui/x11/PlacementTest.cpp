// Where the window manager shows the windows the program centres, on the screen, the desktop or
// the main window: each with its final size, its texts applied, and its whole frame (title bar
// included) centred. The main window stands restored in a corner of the screen, so that a window
// centred on the wrong one of these shows.
#include <QMessageBox>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "ActiveShellTest.h"
#include "X11Support.h"
#include "common/ProgramState.h"
#include "link/PortSettings.h"
#include "link/ui/QtLinkUi.h"
#include "shell/LinkPagerDispatcher.h"

// A failure shows a window's place as its corner and size.
static void PrintTo(const QRect& rect, std::ostream* out) {
  *out << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height();
}

namespace k7 {
namespace {

using test::FixtureKind;

// Asked of the window itself: the widget's own copy may still be that of a window not yet
// framed.
QRect FrameOf(const QWidget& window) { return window.windowHandle()->frameGeometry(); }

// Twice the step from the centre of a window's inside to the centre of its frame: the frame's
// right and bottom parts less its left part and the title bar.
QPoint FrameShift(const QWidget& window) {
  const QMargins margins = window.windowHandle()->frameMargins();
  return {margins.right() - margins.left(), margins.bottom() - margins.top()};
}

QRect FreeScreen() { return QGuiApplication::primaryScreen()->availableGeometry(); }

class MemorySettings : public PortSettings {
 public:
  std::optional<std::string> ReadCommPort() override { return value; }
  void WriteCommPort(std::string_view path) override { value = std::string(path); }
  std::optional<std::string> value;
};

enum class Reference { kScreen, kDesktop, kMainWindow };

class PlacementTest : public test::ActiveShellTest {
 protected:
  // The main window restored to half the screen's size in its top left corner: its centre lies
  // a quarter of the screen away from the screen's.
  void SetUp() override {
    ActiveShellTest::SetUp();
    const QRect screen = FreeScreen();
    form.showNormal();
    form.setGeometry(QRect(screen.topLeft(), screen.size() / 2));
    ASSERT_TRUE(test::WaitUntil([this, screen] {
      const QPoint away = FrameOf(form).center() - screen.center();
      return !form.isMaximized() && std::abs(away.x()) > screen.width() / 5 &&
             std::abs(away.y()) > screen.height() / 5;
    })) << "the main window stayed at "
        << testing::PrintToString(FrameOf(form));
  }

  QPoint CentreOf(Reference reference) const {
    switch (reference) {
      case Reference::kScreen:
        return FreeScreen().center();
      case Reference::kDesktop:
        return QGuiApplication::primaryScreen()->availableVirtualGeometry().center();
      case Reference::kMainWindow:
        break;
    }
    return FrameOf(form).center();
  }

  // Waits until the window manager has framed the window and made it the active window, which
  // it does once it has placed it.
  static bool Placed(const QWidget& window) {
    return test::WaitUntil(
        [&window] {
          return window.isActiveWindow() && !window.windowHandle()->frameMargins().isNull();
        },
        20000);
  }

  // Centred on the reference, then kept on the screen: a window as large as the screen (the print
  // window at 1024 x 768) fills it wherever its reference lies. A window's frame is known once
  // the window manager has shown it; until then the program places it with the main window's
  // frame: the centre may be off by half of what the two frames differ in, and a pixel for the
  // rounding of both centres.
  void ExpectCentred(const QWidget& window, Reference reference) {
    ASSERT_TRUE(Placed(window)) << "never placed";
    const QRect screen = FreeScreen();
    QRect expected = FrameOf(window);
    expected.moveCenter(CentreOf(reference));
    expected.moveLeft(
        std::max(screen.left(), std::min(expected.left(), screen.right() + 1 - expected.width())));
    expected.moveTop(
        std::max(screen.top(), std::min(expected.top(), screen.bottom() + 1 - expected.height())));
    const QPoint offset = FrameOf(window).center() - expected.center();
    const QPoint difference = FrameShift(window) - FrameShift(form);
    EXPECT_LE(std::abs(offset.x()), std::abs(difference.x()) / 2 + 1)
        << "off by " << offset.x() << " px across";
    EXPECT_LE(std::abs(offset.y()), std::abs(difference.y()) / 2 + 1)
        << "off by " << offset.y() << " px down";
  }
};

TEST_F(PlacementTest, DialogsShowCentredWithTheirTexts) {
  OpenFiles({test::WriteCodeplugFile(dir.path() / "basic.cp",
                                     test::ActiveProfileFixture(FixtureKind::Basic))});
  ASSERT_NE(form.ActiveCodeplugForm(), nullptr);
  QtLinkUi ui(&form, [](std::uint64_t) {});
  // The port chooser lists the simulated pager's long port name, which widens it.
  const std::string port = "/tmp/k7-zel/simulated-pager";
  qputenv("K7_EXTRA_PAGER_PORT", QByteArray::fromStdString(port));
  MemorySettings settings;
  settings.value = port;
  LinkPagerDispatcher link;

  // As a pager operation asks for it, with the main window disabled.
  const auto askPassword = [this, &ui] {
    form.SetMenuState(false, false, 0);
    ui.ShowSecurityDialog();
    form.SetMenuState(true, true, 0);
  };
  test::TempDir noLanguageFiles;
  test::AnsweringBoxes boxes;
  const struct {
    const char* name;
    Reference reference;
    std::function<void()> show;  // returns once the window closed
  } windows[] = {
      {"about box", Reference::kScreen, [this] { form.HelpAbout1Execute(); }},
      {"password dialog", Reference::kScreen, askPassword},
      {"password dialog without the language files", Reference::kScreen,
       [&askPassword, &noLanguageFiles, &boxes] {
         // It keeps its designed texts and asks the program to close, after a box of its own
         // that the user answers before the dialog shows.
         const auto programFolder = std::exchange(Services().programFolder, noLanguageFiles.path());
         MessageSink* const messages = std::exchange(Services().messages, &boxes);
         askPassword();
         Services().messages = messages;
         Services().programFolder = programFolder;
       }},
      {"port chooser", Reference::kDesktop,
       [this, &link, &settings] { link.ChooseCommPort(settings, &form); }},
      {"user guide tool", Reference::kScreen, [this] { form.menuUserGuideClick(); }},
      {"print window", Reference::kMainWindow, [this] { form.menuPrinterClick(); }},
  };
  for (const auto& window : windows) {
    SCOPED_TRACE(window.name);
    // A message box before the window is answered by itself.
    EXPECT_TRUE(test::RunWhileShown(window.name, window.show, [this, &window](QWidget* front) {
      if (qobject_cast<QMessageBox*>(front) != nullptr) return false;
      ExpectCentred(*front, window.reference);
      return true;
    }));
  }
  qunsetenv("K7_EXTRA_PAGER_PORT");
  EXPECT_TRUE(env.sink.boxes.empty());
  EXPECT_EQ(boxes.texts, std::vector<std::u16string>{u"Error: Language file not found."});
}

// The caption follows the percentage; the window stays where it was placed.
TEST_F(PlacementTest, ProgressWindowShowsCentredAndStaysThere) {
  QtLinkUi ui(&form);
  form.SetMenuState(false, false, 0);
  TFmProgressBar1* progress = ui.OpenProgressWindow(true);
  ui.SetProgress(5);
  ExpectCentred(*progress, Reference::kScreen);
  const QRect placed = FrameOf(*progress);
  ui.SetProgress(100);
  EXPECT_TRUE(test::WaitUntil([progress] {
    return test::WindowProperty(progress->winId(), "_NET_WM_NAME").endsWith("100 %");
  }));
  EXPECT_EQ(FrameOf(*progress), placed);
  ui.CloseProgressWindow();
  form.SetMenuState(true, true, 0);
}

}  // namespace
}  // namespace k7
