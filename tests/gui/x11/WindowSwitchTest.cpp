// Switching between codeplug windows while a page holds a value that its check refuses, or that
// leaving its edit would change: the window the user clicks or chooses becomes the active one,
// with its own tree and the focus, and the window left says nothing but an invalid channel
// frequency. Coming back to the window is not leaving its edit: the value is reported, or
// rewritten, when the user leaves the field or the page.
#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ActiveShellTest.h"
#include "LeaveTestSupport.h"
#include "X11Support.h"
#include "shell/CodeplugForm.h"
#include "shell/PageTree.h"

namespace k7 {
namespace {

using test::FixtureKind;

// A page value that only the page's check refuses, put into its control, and what the user hears
// of it: when another window is clicked (only an invalid frequency), and when the page is left.
struct RefusedPage {
  const char* what;
  FixtureKind kind;
  int section;
  const char* control;
  std::function<void(QWidget*)> spoil;  // the control has the focus
  std::vector<int> saidOnSwitching;
  int code;
};

std::function<void(QWidget*)> Typing(const QString& text) {
  return [text](QWidget* control) { test::TypeOver(control, text); };
}

const std::vector<RefusedPage>& RefusedPages() {
  static const std::vector<RefusedPage> pages = {
      {"admin key password",
       FixtureKind::Basic,
       kPasswordSection,
       "ed_cpbPfc_Rd_Msg_Super_Pswd",
       Typing("LLL"),
       {},
       kErrAdminPassword},
      {"end-of-message character",
       FixtureKind::Basic,
       kFeaturesSection,
       "ed_cpbPsd_Fma_Rmm_Eot_Char",
       Typing("0"),
       {},
       kErrEndOfMessageChar},
      // "10 min" with a time-out of "9 min".
      {"out-of-range time-out",
       FixtureKind::Basic,
       kAlertSection,
       "cb_cpbPsd_Out_Of_Range_Time",
       [](QWidget* control) {
         auto* timeout =
             control->parentWidget()->findChild<QComboBox*>("cb_cpbUif_Out_Of_Range_Timeout");
         ASSERT_NE(timeout, nullptr);
         test::Choose(qobject_cast<QComboBox*>(control), 7);
         test::Choose(timeout, 8);
         control->setFocus(Qt::MouseFocusReason);
       },
       {},
       kErrOutOfRangeTimeout},
      {"GSM pager ID",
       FixtureKind::Gsm,
       kGsmSection,
       "ed_cpbGsc_Msg_PagerID",
       Typing(""),
       {},
       kErrGsmPagerIdEmpty},
      {"channel frequency",
       FixtureKind::Basic,
       kGeneralSection,
       "ed_frequency",
       Typing(""),
       {kErrFrequencyText},
       kErrFrequencyText},
  };
  return pages;
}

class WindowSwitchTest : public test::BoxShellTest {
 protected:
  // Side by side, as the tool bar's button arranges them.
  void Tile() {
    form.findChild<QAction*>("TntToolButton3")->trigger();
    EXPECT_TRUE(test::WaitUntil([this] {
      const QList<QMdiSubWindow*> subs = form.MdiArea()->subWindowList();
      return std::none_of(subs.begin(), subs.end(),
                          [](const QMdiSubWindow* sub) { return sub->isMaximized(); });
    })) << "not tiled";
  }

  // The window is the one in front: active in the work area, with its own tree and the focus.
  void ExpectActive(TFormCodeplug* window, QWidget* focus) {
    EXPECT_TRUE(test::WaitUntil([this, window, focus] {
      return InFront(window) && QApplication::focusWidget() == focus;
    })) << "not in front with the focus";
    EXPECT_TRUE(test::IsActiveOnDisplay(form));
    EXPECT_EQ(form.ActiveCodeplugForm(), window);
    ASSERT_NE(form.MdiArea()->activeSubWindow(), nullptr);
    EXPECT_EQ(form.MdiArea()->activeSubWindow()->widget(), window);
    EXPECT_EQ(form.PageControl()->currentWidget(), form.TreeOf(window));
    const QWidget* now = QApplication::focusWidget();
    EXPECT_EQ(now, focus) << (now != nullptr ? now->objectName().toStdString() : "no focus");
  }

  // A click into a field of another window, which takes the keys typed next.
  void ClickIntoAndTypeIn(TFormCodeplug* other) {
    auto* field = other->findChild<QLineEdit*>("ed_cpbCns_Customer_Serial_Number_Str");
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->isVisible());
    QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, field->rect().center());
    ExpectActive(other, field);
    // The window left would have said anything by now.
    test::Settle(test::kQuietMs);
    const QString before = field->text();
    QTest::keyClicks(QApplication::focusWidget(), "9");
    EXPECT_EQ(field->text(), before + "9") << "the keys land in the window clicked";
  }
};

class EveryLeaveCaseSwitchTest : public WindowSwitchTest,
                                 public ::testing::WithParamInterface<std::size_t> {};

// Tiled, a click into another window while an edit holds what its leave action would refuse or
// rewrite: the other window is the active one and takes the keys, and nothing is said; coming
// back does not leave the edit; the next move does, once.
TEST_P(EveryLeaveCaseSwitchTest, AnotherWindowTakingTheFocusLeavesNoEdit) {
  const test::LeaveCase& c = test::LeaveCases()[GetParam()];
  TFormCodeplug* other = Open(c.kind, "other.cp");
  TFormCodeplug* window = Open(c.kind, "leave.cp");
  ASSERT_NE(other, nullptr);
  ASSERT_NE(window, nullptr);
  Tile();
  QWidget* control = test::TypeIntoCase(form, window, c);
  ASSERT_NE(control, nullptr);
  QApplication::processEvents();
  boxes.texts.clear();

  // The window left checks its page quietly, which may rewrite what leaving would.
  ClickIntoAndTypeIn(other);
  EXPECT_TRUE(boxes.texts.empty()) << "the window left says nothing";

  test::ClickInto(control);
  ExpectActive(window, control);
  test::Settle(test::kQuietMs);
  EXPECT_TRUE(boxes.texts.empty()) << "coming back is not leaving";
  QTest::keyClick(control, Qt::Key_Tab);
  ExpectLeft(c, window);
  CloseAll();
}

INSTANTIATE_TEST_SUITE_P(EveryLeaveCase, EveryLeaveCaseSwitchTest, test::EveryLeaveCase(),
                         test::LeaveCaseName);

// Tiled, a click into another window while the page holds a value its check refuses: only an
// invalid frequency is said, and the other window is the active one all the same; the value is
// reported when the user, back in the window, leaves the page.
TEST_F(WindowSwitchTest, ARefusingPageLetsTheClickedWindowBecomeActive) {
  for (const RefusedPage& r : RefusedPages()) {
    SCOPED_TRACE(r.what);
    TFormCodeplug* other = Open(r.kind, "other.cp");
    TFormCodeplug* window = Open(r.kind, "refusing.cp");
    ASSERT_NE(other, nullptr);
    ASSERT_NE(window, nullptr);
    Tile();
    form.TreeOf(window)->setCurrentItem(form.TreeOf(window)->Section(r.section));
    auto* control = window->Frame(window->ShownPage())->findChild<QWidget*>(r.control);
    ASSERT_NE(control, nullptr);
    test::ShowTabsOf(control);
    test::ClickInto(control);
    r.spoil(control);
    QApplication::processEvents();
    boxes.texts.clear();

    ClickIntoAndTypeIn(other);
    EXPECT_TRUE(test::AreMessages(boxes.texts, r.saidOnSwitching));
    boxes.texts.clear();

    test::ClickInto(control);
    ExpectActive(window, control);
    test::Settle(test::kQuietMs);
    EXPECT_TRUE(boxes.texts.empty()) << "coming back is not leaving";
    form.TreeOf(window)->setCurrentItem(form.TreeOf(window)->Section(kCodeSection));
    EXPECT_TRUE(test::WaitUntil([this] { return !boxes.texts.empty(); })) << "nothing said";
    test::Settle(test::kQuietMs);
    EXPECT_TRUE(test::AreMessages(boxes.texts, {r.code})) << "said once";
    EXPECT_EQ(form.TreeOf(window)->currentItem(), form.TreeOf(window)->Section(r.section))
        << "the page keeps the user";
    CloseAll();
  }
}

// Maximized, Ctrl+Tab from a window whose page holds a refused value: the other window is the
// active one and takes the keys; the window left is not changed by them and says nothing.
TEST_F(WindowSwitchTest, CtrlTabMakesTheNextWindowTheActiveOne) {
  const test::LeaveCase& pin = test::LeaveCaseNamed("GSM SIM PIN too short");
  TFormCodeplug* other = Open(pin.kind, "other.cp");
  TFormCodeplug* window = Open(pin.kind, "leave.cp");
  ASSERT_NE(other, nullptr);
  ASSERT_NE(window, nullptr);
  auto* control = qobject_cast<QLineEdit*>(test::TypeIntoCase(form, window, pin));
  ASSERT_NE(control, nullptr);
  boxes.texts.clear();
  QTest::keyClick(control, Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_TRUE(test::WaitUntil([this, other] {
    return InFront(other) && other->isAncestorOf(QApplication::focusWidget());
  })) << "the other window is not in front with the focus";
  test::Settle(test::kQuietMs);
  EXPECT_TRUE(boxes.texts.empty()) << "the window left says nothing";
  EXPECT_EQ(form.ActiveCodeplugForm(), other);
  ASSERT_NE(form.MdiArea()->activeSubWindow(), nullptr);
  EXPECT_EQ(form.MdiArea()->activeSubWindow()->widget(), other);
  EXPECT_EQ(form.PageControl()->currentWidget(), form.TreeOf(other));
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  EXPECT_TRUE(other->isAncestorOf(focus)) << focus->objectName().toStdString();
  QTest::keyClicks(focus, "9");
  EXPECT_EQ(control->text(), pin.typed) << "no key lands in the window left";
  CloseAll();
}

// Notes where the pointer last moved over a widget.
class PointerWatch : public QObject {
 public:
  explicit PointerWatch(QWidget& widget) { widget.installEventFilter(this); }
  QPoint last{-1, -1};

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::HoverMove) {
      last = static_cast<QSinglePointEvent*>(event)->position().toPoint();
    }
    return false;
  }
};

// The point of a window's title bar that a click on it hits: the maximize button, or else the
// title itself.
QPoint TitleBarPoint(const QMdiSubWindow& sub, bool maximizeButton) {
  QStyleOptionTitleBar option;
  option.initFrom(&sub);
  option.subControls = QStyle::SC_All;
  option.titleBarFlags = sub.windowFlags();
  option.titleBarState = sub.windowState();
  // The title bar as the frame draws it, inside its border.
  const int border = 4;
  option.rect = QRect(border, border, sub.width() - 2 * border,
                      sub.style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, &sub));
  if (!maximizeButton) return {sub.width() / 3, option.rect.center().y()};
  return sub.style()
      ->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarMaxButton, &sub)
      .center();
}

// A click on the title bar or the maximize button of the window the user works in leaves no
// edit of it: the focus stays in the edit, and the value is reported when the user moves on.
TEST_F(WindowSwitchTest, TheWindowsOwnFrameIsNoControlOfIt) {
  const test::LeaveCase& pin = test::LeaveCaseNamed("GSM SIM PIN too short");
  for (const bool maximizeButton : {false, true}) {
    SCOPED_TRACE(maximizeButton ? "the maximize button" : "the title bar");
    TFormCodeplug* window = Open(pin.kind, "leave.cp");
    ASSERT_NE(window, nullptr);
    Tile();
    QWidget* control = test::TypeIntoCase(form, window, pin);
    ASSERT_NE(control, nullptr);
    auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    ASSERT_NE(sub, nullptr);
    ASSERT_FALSE(sub->isMaximized());
    QApplication::processEvents();
    boxes.texts.clear();

    // The frame takes a button by the pointer over it: the pointer is moved there on the
    // display (from beside it, so that it moves), and the frame hears of it.
    const QPoint at = TitleBarPoint(*sub, maximizeButton);
    const PointerWatch pointer(*sub);
    QTest::mouseMove(sub, at + QPoint(1, 1));
    QTest::mouseMove(sub, at);
    ASSERT_TRUE(test::WaitUntil([&] { return pointer.last == at; })) << "the pointer is elsewhere";
    QTest::mouseClick(sub, Qt::LeftButton, Qt::NoModifier, at);
    if (maximizeButton) {
      EXPECT_TRUE(test::WaitUntil([sub] { return sub->isMaximized(); }));
    }
    ExpectActive(window, control);
    test::Settle(test::kQuietMs);
    EXPECT_EQ(sub->isMaximized(), maximizeButton);
    EXPECT_TRUE(boxes.texts.empty());

    QTest::keyClick(control, Qt::Key_Tab);
    ExpectLeft(pin, window);
    CloseAll();
  }
}

// Coming back to a window by its file tab, its title bar or Ctrl+Tab puts the focus back into
// the edit the user left, and is no leave of it.
TEST_F(WindowSwitchTest, ComingBackIsNotLeaving) {
  const test::LeaveCase& pin = test::LeaveCaseNamed("GSM SIM PIN too short");
  struct Way {
    const char* what;
    bool tiled;
    std::function<void(TFormCodeplug*)> comeBack;
  };
  const Way ways[] = {
      {"its file tab", false,
       [this](TFormCodeplug* window) {
         QTabBar* tabs = form.PageControl()->tabBar();
         const int index = form.PageControl()->indexOf(form.TreeOf(window));
         QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(index).center());
       }},
      {"Ctrl+Tab", false,
       [](TFormCodeplug*) {
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
       }},
      {"its title bar", true,
       [](TFormCodeplug* window) {
         auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
         ASSERT_NE(sub, nullptr);
         QTest::mouseClick(sub, Qt::LeftButton, Qt::NoModifier, TitleBarPoint(*sub, false));
       }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    TFormCodeplug* window = Open(pin.kind, "leave.cp");
    ASSERT_NE(window, nullptr);
    QWidget* control = test::TypeIntoCase(form, window, pin);
    ASSERT_NE(control, nullptr);
    TFormCodeplug* other = Open(pin.kind, "other.cp");
    ASSERT_NE(other, nullptr);
    if (way.tiled) Tile();
    EXPECT_TRUE(boxes.texts.empty());
    ASSERT_EQ(form.ActiveCodeplugForm(), other);

    way.comeBack(window);
    ExpectActive(window, control);
    test::Settle(test::kQuietMs);
    EXPECT_TRUE(boxes.texts.empty()) << "coming back is not leaving";
    QTest::keyClick(control, Qt::Key_Tab);
    ExpectLeft(pin, window);
    CloseAll();
  }
}

}  // namespace
}  // namespace k7
