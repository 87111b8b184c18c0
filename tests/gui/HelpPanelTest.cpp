/*
 * Tests the help panel of a codeplug window. Pressing or releasing a control that carries a
 * "helpTag" property shows an entry of the current page's help file; showing a page loads that
 * page's file and clears the panel; an entry past the end leaves no stale help behind. The Help
 * Topics command hands the manual to a URL launcher or reports an error box, and the About box
 * offers a link only when it is given an address. HelpPanelTest builds a program folder of
 * generated help files, opens one codeplug file, and checks the panel against what the language
 * pack loads from the same file.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include "ShellTestSupport.h"
#include "common/ErrorCodes.h"
#include "pages/FrameAlert.h"
#include "pages/FrameFeature.h"
#include "pages/FrameGeneral.h"
#include "shell/AboutBox.h"
#include "shell/CodeplugForm.h"
#include "shell/HelpPanel.h"

namespace k7 {
namespace {

using test::FixtureKind;

// Sends a left-button press at (1, 1) straight to the widget, so no pointer position or window
// stacking is involved.
void Press(QWidget* widget) {
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), widget->mapToGlobal(QPointF(1, 1)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
}

// The release reports Qt::NoButton as the buttons still held, since the left one has just come up.
void Release(QWidget* widget) {
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), widget->mapToGlobal(QPointF(1, 1)),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &release);
}

// The widget is parented, so it is deleted with the page it is added to.
template <typename W>
W* Tagged(QWidget* parent, int tag) {
  auto* widget = new W(parent);
  widget->setProperty("helpTag", tag);
  return widget;
}

// The shipped language files with help files of forty entries each ("title k" / "text k").
std::filesystem::path ProgramFolderWithHelp(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  fs::create_directories(folder);
  fs::copy(test::SourceDir() / "data" / "lang", folder / "lang", fs::copy_options::recursive);
  // Each English help file is rewritten as forty lines of "$<stem> title k^<stem> text k" with
  // CRLF endings; entry 11 of general_hlp.l therefore reads as title "general_hlp title 11" and
  // text "general_hlp text 11".
  for (const auto& entry : fs::directory_iterator(folder / "lang" / "help" / "english")) {
    std::string text;
    for (int k = 0; k < 40; ++k) {
      const std::string name = entry.path().stem().string();
      text += "$" + name + " title " + std::to_string(k) + "^" + name + " text " +
              std::to_string(k) + "\r\n";
    }
    test::WriteFile(entry.path(), text);
  }
  return folder;
}

// The help text is read-only, so no caret shows where the focus is: while it has the focus, a
// frame in the highlight colour lies around it.
TEST(HelpPanel, TheTextShowsAFrameWhileItHasTheFocus) {
  // The window has to become active before setFocus can give any of its widgets the focus.
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* other = new QLineEdit(&window);
  auto* panel = new THelpPanel(&window);
  layout->addWidget(other);
  layout->addWidget(panel);
  window.resize(400, 300);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  auto* text = panel->findChild<QPlainTextEdit*>("TntMemo2");
  ASSERT_NE(text, nullptr);
  const QColor highlight = panel->palette().color(QPalette::Highlight);
  // The colours just outside the text's four sides.
  const auto sides = [panel, text] {
    // Grabbing renders the panel afresh, so the pixels checked are one past each edge of the
    // text's geometry.
    const QImage image = panel->grab().toImage();
    const QRect g = text->geometry();
    std::vector<QColor> colours;
    for (const QPoint at :
         {QPoint(g.left() - 1, g.center().y()), QPoint(g.right() + 1, g.center().y()),
          QPoint(g.center().x(), g.top() - 1), QPoint(g.center().x(), g.bottom() + 1)}) {
      colours.emplace_back(image.pixel(at));
    }
    return colours;
  };
  other->setFocus();
  // Lets the focus change and the repaint it causes happen before the next grab.
  QApplication::processEvents();
  for (const QColor& colour : sides()) EXPECT_NE(colour, highlight);
  text->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(text->hasFocus());
  for (const QColor& colour : sides()) EXPECT_EQ(colour, highlight);
  other->setFocus();
  QApplication::processEvents();
  for (const QColor& colour : sides()) EXPECT_NE(colour, highlight);
}

class HelpPanelTest : public test::ShellTest {
 protected:
  // The folder is set in the constructor, so it is already in place when SetUp runs.
  HelpPanelTest() { Services().programFolder = ProgramFolderWithHelp(dir.path() / "program"); }

  void SetUp() override {
    test::ShellTest::SetUp();
    OpenFiles({test::WriteCodeplugFile(dir.path() / "a.cp",
                                       test::ActiveProfileFixture(FixtureKind::Basic))});
    window = form.ActiveCodeplugForm();
    ASSERT_NE(window, nullptr);
  }

  // Entry k of a page's help file as the loader reads it.
  std::pair<QString, QString> Entry(const std::string& file, int k) {
    // The expected pair comes from the loader rather than from the generated text, so k must lie
    // within the forty entries.
    const auto lists = zelLangPack().LoadHelpFile(file, kEnglishLanguageId);
    return {ToQString(lists->titles[k]), ToQString(lists->texts[k])};
  }
  std::pair<QString, QString> Shown() const {
    return {window->HelpPanel()->Title(), window->HelpPanel()->Text()};
  }

  TFormCodeplug* window = nullptr;
};

TEST_F(HelpPanelTest, APressShowsTheEntryOfTheControlsTag) {
  // The window opens on the General page with its help file loaded and an empty panel.
  EXPECT_EQ(State().PageHelpFile, "general_hlp.l");
  EXPECT_EQ(Shown(), (std::pair<QString, QString>{}));
  // Controls arrive with the pages, after the window was made.
  auto* label = Tagged<QLabel>(window->FrameGeneral1, 12);
  // In these cases a tag k shows entry k − 1: tag 12 gives entry 11.
  Press(label);
  EXPECT_EQ(Shown(), (std::pair<QString, QString>{"general_hlp title 11", "general_hlp text 11"}));

  struct Case {
    QWidget* widget;
    int entry;  // -1: nothing new is shown
  };
  auto* group = Tagged<QGroupBox>(window->FrameGeneral1, 3);
  auto* inGroup = Tagged<QLabel>(group, 4);
  auto* spin = Tagged<QSpinBox>(window->FrameGeneral1, 5);
  auto* combo = Tagged<QComboBox>(window->FrameGeneral1, 6);
  // The spin box is checked through its inner line edit, which is the child that receives the
  // press.
  const std::vector<Case> cases = {
      {inGroup, 3},  // the label's own entry, not its group's
      {group, 2},
      {spin->findChild<QLineEdit*>(), 4},
      {combo, 5},
      {Tagged<QCheckBox>(window->FrameGeneral1, 7), -1},
      {Tagged<QLabel>(window->FrameGeneral1, 0), -1},
  };
  for (const Case& c : cases) {
    // Pressing the tag-12 label first puts entry 11 on the panel, so a case that shows nothing new
    // is seen as entry 11 staying.
    Press(label);
    Press(c.widget);
    EXPECT_EQ(Shown(), Entry("general_hlp.l", c.entry < 0 ? 11 : c.entry))
        << c.widget->metaObject()->className();
  }
}

TEST_F(HelpPanelTest, RadioGroupsShowHelpOnlyAfterAPageWasChosen) {
  auto* group = Tagged<QGroupBox>(window->FrameGeneral1, 9);
  auto* radio = new QRadioButton(group);
  // Before any page is chosen, the release of a radio button in a tagged group shows nothing.
  Release(radio);
  EXPECT_TRUE(Shown().first.isEmpty());
  form.ShowPage(kPageGeneral, form.TreeCaption(1));
  Release(radio);
  // The group's tag 9 gives entry 8.
  EXPECT_EQ(Shown(), Entry("general_hlp.l", 8));
}

TEST_F(HelpPanelTest, EachPageLoadsItsHelpFileAndClearsThePanel) {
  struct Case {
    int page;
    const char* file;
  };
  for (const Case& c : {Case{kPageAlert, "alert_hlp.l"}, Case{kPageCannedMsg, "general_hlp.l"},
                        Case{kPageRicOption, "code_option_hlp.l"}, Case{kPageGsm, "gsm_hlp.l"},
                        Case{kPageProfileOption, "profile_option_hlp.l"}}) {
    // Puts some entry on the panel so that clearing on the page switch can be seen.
    window->ShowHelpLine(1, 0);
    ASSERT_FALSE(Shown().first.isEmpty());
    form.ShowPage(c.page, "x");
    EXPECT_EQ(State().PageHelpFile, c.file);
    EXPECT_TRUE(Shown().first.isEmpty()) << c.file;
  }
  // The Alert tree's fourth node shows entry 3 + 11.
  form.ShowPage(kPageAlert, form.TreeCaption(5));
  window->ShowHelpLine(3, 11);
  EXPECT_EQ(Shown(), Entry("alert_hlp.l", 14));
  // Entry 0 shows nothing, nor does one past the file's end.
  window->ShowHelpLine(0, 0);
  window->ShowHelpLine(4000, 0);
  EXPECT_EQ(Shown(), Entry("alert_hlp.l", 14));
}

TEST_F(HelpPanelTest, AnEntryPastTheEndLeavesNoStaleHelpOnThePagesShownLater) {
  form.ShowPage(kPageAlert, form.TreeCaption(5));
  window->ShowHelpLine(3, 11);
  ASSERT_FALSE(Shown().first.isEmpty());
  // The out-of-range line must leave HelpBusy false, and the next page switch must still clear the
  // panel.
  window->ShowHelpLine(4000, 0);
  EXPECT_FALSE(SharedHelpFlags().HelpBusy);
  form.ShowPage(kPageFeatures, form.TreeCaption(7));
  EXPECT_EQ(Shown(), (std::pair<QString, QString>{})) << "the Alert page's help stays";

  // The same through a label whose tag lies past the end of the help file.
  window->ShowHelpLine(2, 0);
  ASSERT_FALSE(Shown().first.isEmpty());
  // Tag 500 lies far past the forty entries of the Features help file.
  Press(Tagged<QLabel>(window->FrameFeature1, 500));
  form.ShowPage(kPageGeneral, form.TreeCaption(1));
  EXPECT_EQ(Shown(), (std::pair<QString, QString>{}));
}

// The manual is handed to the desktop's launcher unless it is missing; what the launcher starts
// afterwards, the program cannot see.
TEST_F(HelpPanelTest, TheManualOpensOrTheUserIsToldWhyNot) {
  const auto manual = dir.path() / "program" / "K7 Programming Manual_English.pdf";
  const QString path = QString::fromStdString(manual.string());
  // The expected message is the error text with %1 replaced by the manual's full path.
  const QString told = ToQString(test::MessageText(kErrManualNotOpened)).replace("%1", path);
  ASSERT_TRUE(told.contains("manual")) << "a text of its own";
  struct Case {
    const char* what;
    bool present;  // the file is there
    bool starts;   // the launcher can be started
    bool launched;
    bool message;
  };
  const Case cases[] = {
      {"the file missing", false, true, false, true},
      {"no launcher", true, false, true, true},
      {"a launcher", true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a missing file; a present one gets only a minimal PDF header.
    std::filesystem::remove(manual);
    if (c.present) test::WriteFile(manual, "%PDF-1.4\n");
    urls.urls.clear();
    // opens sets whether the fake launcher reports that it started.
    urls.opens = c.starts;
    env.sink.boxes.clear();
    form.menuHelpTopicsClick();
    // When the launcher cannot start, the URL is still recorded as handed over, but an error box
    // follows.
    ASSERT_EQ(urls.urls.size(), c.launched ? 1u : 0u);
    if (c.launched) {
      EXPECT_EQ(urls.urls[0].toLocalFile(), path);
    }
    ASSERT_EQ(env.sink.boxes.size(), c.message ? 1u : 0u);
    if (c.message) {
      EXPECT_EQ(ToQString(env.sink.boxes[0].text), told);
      EXPECT_EQ(env.sink.boxes[0].kind, TMessageKind::Error);
    }
  }
}

TEST_F(HelpPanelTest, AboutBoxLinksOnlyToASetMakerAddress) {
  TAboutBox* about = form.AboutBox();
  about->FormShow();
  EXPECT_EQ(about->windowTitle(), "About");
  about->show();
  QFont bold = QApplication::font();
  bold.setBold(true);
  // The box must be at least 100 pixels wider than the title's advance in the bold application
  // font.
  EXPECT_GE(about->width(), QFontMetrics(bold).horizontalAdvance(about->windowTitle()) + 100)
      << "the whole title fits in the title bar";
  about->hide();
  EXPECT_EQ(about->findChild<QLabel*>("TntLabel1")->text(), "Version R1.5.5");
  EXPECT_EQ(about->findChild<QLabel*>("TntLabel4")->text(), "2017/08/31");
  // No address is set: no link to show or open.
  EXPECT_TRUE(about->findChild<QWidget*>("TntLabel3")->isHidden());
  about->TntLabel3Click();
  EXPECT_TRUE(urls.urls.empty());

  // A box made with an address shows the link as a button and hands exactly that URL to the
  // launcher when clicked.
  TAboutBox linked(&urls, "https://example.org/k7/");
  linked.FormShow();
  auto* link = linked.findChild<QPushButton*>("TntLabel3");
  EXPECT_FALSE(link->isHidden());
  EXPECT_EQ(link->text(), "https://example.org/k7/");
  link->click();
  ASSERT_EQ(urls.urls.size(), 1u);
  EXPECT_EQ(urls.urls[0], QUrl("https://example.org/k7/"));
}

}  // namespace
}  // namespace k7
