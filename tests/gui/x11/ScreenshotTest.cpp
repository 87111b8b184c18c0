// Screenshots of the main window, each page and the small windows, left in build/screenshots
// for a reviewer. Each shot also checks that the window it shows is on the screen.
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>

#include "ActiveShellTest.h"
#include "X11Support.h"
#include "common/PageRules.h"
#include "link/PortSettings.h"
#include "link/ui/QtLinkUi.h"
#include "manual/ManualPictures.h"
#include "pages/FrameGeneral.h"
#include "pages/FrameGsm.h"
#include "shell/AboutBox.h"
#include "shell/CodeplugForm.h"
#include "shell/HelpPanel.h"
#include "shell/LinkPagerDispatcher.h"
#include "shell/PageTree.h"

namespace k7 {
namespace {

using test::FixtureKind;

class MemorySettings : public PortSettings {
 public:
  std::optional<std::string> ReadCommPort() override { return value; }
  void WriteCommPort(std::string_view path) override { value = std::string(path); }
  std::optional<std::string> value;
};

class ScreenshotTest : public test::ActiveShellTest {
 protected:
  void Shot(const QString& name) {
    test::SaveScreenshot(name);
    EXPECT_TRUE(QFileInfo::exists(QDir(K7_SCREENSHOT_DIR).filePath(name + ".png")))
        << name.toStdString();
  }

  // Shows a modal window, takes its picture once it is active, then closes it.
  void ShotOfModal(const QString& name, const std::function<void()>& show,
                   const char* closeButton) {
    ShotOfModal(name, show, [closeButton](QWidget* modal) {
      modal->findChild<QPushButton*>(closeButton)->click();
    });
  }
  void ShotOfModal(const QString& name, const std::function<void()>& show,
                   const std::function<void(QWidget*)>& close) {
    EXPECT_TRUE(test::WhileShown<QWidget>(show, [this, &name, &close](QWidget& modal) {
      EXPECT_TRUE(test::WaitUntil([&modal] { return test::IsActiveOnDisplay(modal); }))
          << name.toStdString() << " never became the active window";
      Shot(name);
      EXPECT_TRUE(modal.screen()->availableGeometry().contains(modal.frameGeometry()))
          << name.toStdString() << " reaches off the screen";
      close(&modal);
    })) << name.toStdString();
  }
};

TEST_F(ScreenshotTest, MainWindowAndEveryPage) {
  Shot("main-window");
  OpenFiles({test::WriteCodeplugFile(dir.path() / "gsm.cp",
                                     test::ActiveProfileFixture(FixtureKind::Gsm))});
  TFormCodeplug* window = form.ActiveCodeplugForm();
  ASSERT_NE(window, nullptr);
  // Three profiles, so a profile node can be chosen.
  form.RebuildCodeplugTree("gsm.cp", 128, 3, kGsm, 1);
  TPageTree* tree = form.TreeOf(window);
  for (const PageNode& p : NodesOfEveryPage(*tree)) {
    tree->setCurrentItem(p.node);
    ASSERT_EQ(window->ShownPage(), p.page) << p.name;
    Shot(PagePictureName(p));
  }

  // The GSM page's four tabs, with the General page's GSM message reception on so that the
  // GPRS tab shows all its controls (the switch lies in a group the page never shows).
  tree->setCurrentItem(tree->Section(0));
  auto* receive =
      window->FrameGeneral1->findChild<QComboBox*>("cb_cpfZel_Support_GSM_Message_Receives");
  ASSERT_NE(receive, nullptr);
  test::Choose(receive, 1);
  tree->setCurrentItem(tree->Section(8));
  ASSERT_EQ(window->ShownPage(), kPageGsm);
  auto* tabs = window->FrameGsm1->findChild<QTabWidget*>("TntPageControl1");
  ASSERT_NE(tabs, nullptr);
  for (int tab = 0; tab < 4; ++tab) {
    tabs->setCurrentIndex(tab);
    Shot(QStringLiteral("page-12-gsm-tab-%1").arg(tab + 1));
  }

  // The help panel's text with the focus, as Tab brings it there: it shows a focus frame.
  window->HelpPanel()->ShowEntry(0);
  auto* help = window->HelpPanel()->findChild<QPlainTextEdit*>("TntMemo2");
  ASSERT_NE(help, nullptr);
  help->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(test::WaitUntil([help] { return help->hasFocus(); }));
  Shot("help-panel-focus");
  EXPECT_TRUE(env.sink.boxes.empty());
}

TEST_F(ScreenshotTest, SmallWindows) {
  ShotOfModal(
      "about-box", [this] { form.HelpAbout1Execute(); }, "TntBitBtn1");

  QtLinkUi ui(&form, [](std::uint64_t) {});
  form.SetMenuState(false, false, 0);
  ShotOfModal(
      "password-dialog", [&ui] { ui.ShowSecurityDialog(); }, "BitBtn1");
  TFmProgressBar1* progress = ui.OpenProgressWindow(true);
  ui.SetProgress(42);
  ASSERT_TRUE(test::WaitUntil([progress] { return test::StackingIndex(*progress) >= 0; }));
  Shot("progress-window");
  ui.CloseProgressWindow();
  form.SetMenuState(true, true, 0);

  // The port chooser with the simulated pager's port chosen.
  const std::string port = "/tmp/k7-zel/simulated-pager";
  qputenv("K7_EXTRA_PAGER_PORT", QByteArray::fromStdString(port));
  MemorySettings settings;
  settings.value = port;
  LinkPagerDispatcher link;
  ShotOfModal(
      "port-chooser", [&] { link.ChooseCommPort(settings, &form); }, "TntButton1");
  qunsetenv("K7_EXTRA_PAGER_PORT");
  EXPECT_EQ(settings.value, port) << "cancelled: nothing stored";
}

// The windows a codeplug window's commands open: the print report and the two device tools.
TEST_F(ScreenshotTest, ReportAndToolWindows) {
  OpenFiles({test::WriteCodeplugFile(dir.path() / "basic.cp",
                                     test::ActiveProfileFixture(FixtureKind::Basic))});
  ASSERT_NE(form.ActiveCodeplugForm(), nullptr);
  ShotOfModal(
      "print-window", [this] { form.menuPrinterClick(); }, "TntButton1");
  ShotOfModal(
      "user-guide-tool", [this] { form.menuUserGuideClick(); }, "BitBtn1");
  ShotOfModal(
      "logo-converter", [this] { form.menuUserPowerOnClick(); }, "BitBtn1");
  EXPECT_TRUE(env.sink.boxes.empty());
}

// A codeplug kept under a long name in deep folders: the print window and the box of a refused
// open, which names the file, stay on the screen.
TEST_F(ScreenshotTest, WindowsNamingALongFile) {
  std::string name;
  for (int i = 0; name.size() < 223; ++i) name += "station_" + std::to_string(i) + "_";
  name = name.substr(0, 223) + ".cp";
  std::filesystem::path folder = dir.path();
  for (int i = 0; i < 6; ++i) folder /= "pagers_of_the_northern_district_" + std::to_string(i);
  std::filesystem::create_directories(folder);
  OpenFiles(
      {test::WriteCodeplugFile(folder / name, test::ActiveProfileFixture(FixtureKind::Basic))});
  ASSERT_NE(form.ActiveCodeplugForm(), nullptr);
  ShotOfModal(
      "print-window-long-name", [this] { form.menuPrinterClick(); }, "TntButton1");

  QtMessageSink boxes;
  Services().messages = &boxes;
  const QString refused = QString::fromStdString((folder / ("not_" + name)).string());
  test::WriteFile(refused.toStdString(), "not a codeplug");
  QString shown;
  ShotOfModal(
      "message-box-long-path", [this, &refused] { OpenFiles({refused}); },
      [&shown](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        shown = box->text();
        box->button(QMessageBox::Ok)->click();
      });
  EXPECT_TRUE(shown.remove(QChar(0x200B)).contains(refused)) << shown.toStdString();
}

}  // namespace
}  // namespace k7
