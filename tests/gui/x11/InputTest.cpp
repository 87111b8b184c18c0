// The keyboard and the mouse as a user uses them in a real window system: the Tab order between
// the page tree and its codeplug window, typing into masked edits after a click, a middle-click
// paste, and the title-bar buttons the small windows ask for.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <set>

#include "ActiveShellTest.h"
#include "X11Support.h"
#include "pages/FrameGeneral.h"
#include "pages/KeyFilters.h"
#include "pages/PageFrame.h"
#include "shell/AboutBox.h"
#include "shell/CodeplugForm.h"
#include "shell/HelpPanel.h"

namespace k7 {
namespace {

using test::FixtureKind;

class InputTest : public test::ActiveShellTest {
 protected:
  TFormCodeplug* Open(FixtureKind kind) {
    TFormCodeplug* window = OpenImage(test::ActiveProfileFixture(kind), "input.cp");
    EXPECT_NE(window, nullptr);
    EXPECT_TRUE(test::WaitUntil([this, window] { return InFront(window); })) << "not in front";
    return window;
  }

  // Presses Tab (or Shift+Tab) where the focus is, and gives back where it went.
  static QWidget* Press(bool forward) {
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr) return nullptr;
    if (forward) {
      QTest::keyClick(focus, Qt::Key_Tab);
    } else {
      QTest::keyClick(focus, Qt::Key_Backtab, Qt::ShiftModifier);
    }
    QApplication::processEvents();
    return QApplication::focusWidget();
  }

  static std::string Name(const QWidget* widget) {
    return widget == nullptr ? "nothing"
                             : std::string(widget->metaObject()->className()) + " " +
                                   widget->objectName().toStdString();
  }
};

TEST_F(InputTest, TabRunsFromTheTreeThroughThePageAndTheHelpPanelBackToTheTree) {
  TFormCodeplug* window = Open(FixtureKind::Basic);
  ASSERT_NE(window, nullptr);
  QWidget* tree = form.TreeOf(window);
  auto* help = window->HelpPanel()->findChild<QPlainTextEdit*>("TntMemo2");
  ASSERT_NE(help, nullptr);
  tree->setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(test::WaitUntil([tree] { return tree->hasFocus(); }));

  // Forward: every stop of the page once, then the help panel, then the tree again.
  QWidget* first = Press(true);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(window->Frame(kPageGeneral)->isAncestorOf(first)) << Name(first);
  std::set<QWidget*> seen{first};
  QWidget* focus = first;
  while (focus != help && seen.size() < 400) {
    focus = Press(true);
    ASSERT_NE(focus, nullptr);
    ASSERT_TRUE(window->isAncestorOf(focus)) << "left the window for " << Name(focus);
    ASSERT_TRUE(seen.insert(focus).second) << "went round the window: " << Name(focus);
  }
  ASSERT_EQ(focus, help);
  EXPECT_GT(seen.size(), 5u);
  EXPECT_EQ(Press(true), tree);

  // Backward: the help panel, and from the page's first stop to the tree.
  EXPECT_EQ(Press(false), help);
  EXPECT_EQ(Press(true), tree);
  EXPECT_EQ(Press(true), first);
  EXPECT_EQ(Press(false), tree);
}

// A click anywhere into an empty masked edit starts the typing at its first position, so an
// address or a frequency typed as it is written fills the edit's groups.
TEST_F(InputTest, TypingAfterAClickIntoAnEmptyMaskedEditFillsItFromTheStart) {
  struct Case {
    FixtureKind kind;
    int section;
    const char* edit;
    std::vector<QString> groups;
  };
  const std::vector<Case> cases = {
      {FixtureKind::Gsm, kGsmSection, "ed_cpbGsc_GPRS_IP_Address", {"192", "168", "1", "10"}},
      {FixtureKind::Gsm, kGsmSection, "ed_2nd_GSM_ACK_Server_IP_Address", {"10", "0", "0", "7"}},
      {FixtureKind::Basic, kGeneralSection, "ed_frequency", {"450", "1250"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edit);
    TFormCodeplug* window = Open(c.kind);
    ASSERT_NE(window, nullptr);
    FocusSection(window, c.section);
    auto* edit = window->findChild<QLineEdit*>(c.edit);
    ASSERT_NE(edit, nullptr);
    // The edit's tab of the GSM page in front, the edit usable.
    for (QWidget* w = edit; w->parentWidget() != window; w = w->parentWidget()) {
      // A tab page sits in the tab widget's page stack.
      if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget())) {
        tabs->setCurrentWidget(w);
      }
    }
    edit->setEnabled(true);
    ASSERT_TRUE(test::WaitUntil([edit] { return edit->isVisible(); }));
    ASSERT_FALSE(edit->inputMask().isEmpty());
    const QChar separator = edit->inputMask().at(3);
    edit->clear();

    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, edit->rect().center());
    ASSERT_TRUE(test::WaitUntil([edit] { return edit->hasFocus(); }));
    QString typed;
    for (const QString& group : c.groups)
      typed += (typed.isEmpty() ? "" : QString(separator)) + group;
    for (const QChar ch : typed) QTest::keyClick(edit, ch.toLatin1());
    EXPECT_EQ(edit->text(), typed);

    // A click into an edit that holds something leaves the cursor where it landed.
    const QPoint inside(edit->rect().center().x(), edit->rect().center().y());
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, inside, 1000);
    EXPECT_EQ(edit->cursorPosition(), edit->cursorPositionAt(inside));
    EXPECT_GT(edit->cursorPosition(), 0);
    window->parentWidget()->close();
    QApplication::processEvents();
  }
}

// A middle click pastes the selection into the programming password as Ctrl+V pastes the
// clipboard: the password dialog then asks for the password stored in the pager.
TEST_F(InputTest, AMiddleClickPasteIntoThePasswordIsNotedAsTyping) {
  TFormCodeplug* window = Open(FixtureKind::Gsm);
  ASSERT_NE(window, nullptr);
  FocusSection(window, kPasswordSection);
  auto* edit = window->findChild<QLineEdit*>("ed_cpbDlc_Password");
  ASSERT_NE(edit, nullptr);
  ASSERT_TRUE(test::WaitUntil([edit] { return edit->isVisible() && edit->isEnabled(); }));
  ASSERT_TRUE(QApplication::clipboard()->supportsSelection());
  QApplication::clipboard()->setText("abc", QClipboard::Selection);
  ASSERT_TRUE(test::WaitUntil(
      [] { return QApplication::clipboard()->text(QClipboard::Selection) == "abc"; }));
  ASSERT_EQ(State().AlnumKeyTyped, 0);
  // Room for what the paste puts in.
  ShowText(edit, "12");
  QTest::mouseClick(edit, Qt::MiddleButton, Qt::NoModifier, edit->rect().center());
  EXPECT_EQ(edit->text(), "12ABC");
  EXPECT_EQ(State().AlnumKeyTyped, 1);
}

// Arranging the codeplug windows from the tool bar leaves the keyboard focus, and the edit's
// selection, where the user was typing.
TEST_F(InputTest, ArrangingTheWindowsKeepsTheFocusInTheEditBeingTyped) {
  OpenImage(test::ActiveProfileFixture(FixtureKind::Basic), "first.cp");
  TFormCodeplug* window = Open(FixtureKind::Basic);
  ASSERT_NE(window, nullptr);
  auto* edit = window->FrameGeneral1->findChild<QLineEdit*>("ed_cpbCns_Customer_Serial_Number_Str");
  ASSERT_NE(edit, nullptr);
  QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
  ASSERT_TRUE(test::WaitUntil([edit] { return edit->hasFocus(); }));
  QTest::keyClicks(edit, "AB12");
  QTest::keyClick(edit, Qt::Key_Left, Qt::ShiftModifier);
  auto* bar = form.findChild<QToolBar*>("TntToolBar1");
  ASSERT_NE(bar, nullptr);
  for (const char* button : {"TntToolButton1", "TntToolButton3", "TntToolButton4"}) {
    SCOPED_TRACE(button);
    QWidget* tool = bar->widgetForAction(form.findChild<QAction*>(button));
    ASSERT_NE(tool, nullptr);
    QTest::mouseClick(tool, Qt::LeftButton, {}, tool->rect().center());
    EXPECT_TRUE(test::WaitUntil([this] { return test::IsActiveOnDisplay(form); }));
    // Where the focus would go, it would have gone by now.
    test::Settle(test::kQuietMs);
    EXPECT_EQ(QApplication::focusWidget(), edit) << Name(QApplication::focusWidget());
    EXPECT_EQ(edit->selectedText(), "2");
  }
  QTest::keyClicks(edit, "9");
  EXPECT_TRUE(edit->text().endsWith("AB19"));
}

// What the about box asks of the window manager, which may draw the buttons all the same (openbox
// does).
TEST_F(InputTest, TheAboutBoxAsksForNoMinimizeOrMaximizeButton) {
  QString allowed;
  QStringList motif;  // flags, functions, decorations, ...
  Qt::WindowFlags flags;
  const auto look = [&](TAboutBox& about) {
    EXPECT_TRUE(test::WaitUntil([&] {
      allowed = test::WindowProperty(about.winId(), "_NET_WM_ALLOWED_ACTIONS");
      return test::IsActiveOnDisplay(about) && !allowed.isEmpty();
    })) << "the window manager never took the about box";
    flags = about.windowFlags();
    motif = test::WindowProperty(about.winId(), "_MOTIF_WM_HINTS").split(", ");
    about.accept();
  };
  EXPECT_TRUE(test::WhileShown<TAboutBox>([this] { form.HelpAbout1Execute(); }, look));
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  // The window asks for a title bar without minimize (0x20) and maximize (0x40) buttons.
  ASSERT_GE(motif.size(), 3);
  const uint decorations = motif[2].toUInt(nullptr, 16);
  EXPECT_TRUE(decorations & 0x08) << "a title bar";
  EXPECT_FALSE(decorations & (0x20 | 0x40)) << motif.join(", ").toStdString();
  // The window manager offers neither maximizing nor resizing (openbox keeps minimizing for
  // every window whatever it asks).
  ASSERT_TRUE(allowed.contains("_NET_WM_ACTION_CLOSE")) << allowed.toStdString();
  EXPECT_FALSE(allowed.contains("_NET_WM_ACTION_MAXIMIZE")) << allowed.toStdString();
  EXPECT_FALSE(allowed.contains("_NET_WM_ACTION_RESIZE")) << allowed.toStdString();
}

}  // namespace
}  // namespace k7
