// Which of the user's actions count as a change a closing window asks about: every change of a
// value through any kind of control does; looking, choosing what is already chosen and keys a
// filter refuses do not.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <string>

#include "ShellTestSupport.h"
#include "common/ErrorCodes.h"
#include "pages/FrameAlert.h"
#include "pages/FrameCannedMsg.h"
#include "pages/FrameFeature.h"
#include "pages/FrameGsm.h"
#include "pages/FramePwd.h"
#include "pages/RadioGroup.h"
#include "pages/SpinEdit.h"
#include "shell/CodeplugForm.h"
#include "shell/PageTree.h"

namespace k7 {
namespace {

using test::FixtureKind;

// The mask of the enabled profiles.
constexpr std::size_t kProfileEnableMask = 0x17E0;

// One thing a user does on one page of a GSM codeplug.
struct Action {
  const char* what;
  int section;  // the page-tree section whose page is shown first
  std::function<void(TFormCodeplug*, TMainForm&)> act;
};

// A control the user can work with.
template <class W>
W* Find(QWidget* page, const char* name) {
  auto* widget = page->findChild<W*>(name);
  EXPECT_NE(widget, nullptr) << name;
  if (widget != nullptr) {
    EXPECT_TRUE(widget->isEnabled()) << name;
  }
  return widget;
}

// The GSM page's tab holding the widget, in front.
void ShowTabOf(TFormCodeplug* window, QWidget* widget) {
  auto* tabs = Find<QTabWidget>(window->FrameGsm1, "TntPageControl1");
  for (int tab = 0; tab < tabs->count(); ++tab) {
    if (tabs->widget(tab)->isAncestorOf(widget)) tabs->setCurrentIndex(tab);
  }
}

// An item of a radio group other than the one checked.
QRadioButton* UncheckedItem(TRadioGroup* group) {
  for (int i = 0; i < group->Count(); ++i) {
    if (!group->Button(i)->isChecked()) return group->Button(i);
  }
  return nullptr;
}

QLineEdit* OpenCellEditor(TFormCodeplug* window) {
  auto* grid = Find<QTableWidget>(window->FrameCannedMsg1, "TntStringGrid1");
  grid->setCurrentCell(0, 0);
  grid->editItem(grid->item(0, 0));
  return grid->viewport()->findChild<QLineEdit*>();
}

const std::vector<Action>& Changes() {
  static const std::vector<Action> changes = {
      {"typing into an edit", kGsmSection,
       [](TFormCodeplug* w, TMainForm&) {
         QTest::keyClick(Find<QLineEdit>(w->FrameGsm1, "ed_cpbGss_SMS_Phone_Number"), Qt::Key_5);
       }},
      {"pasting into an edit", kGsmSection,
       [](TFormCodeplug* w, TMainForm&) {
         QApplication::clipboard()->setText("555");
         Find<QLineEdit>(w->FrameGsm1, "ed_cpbGss_SMS_Phone_Number")->paste();
       }},
      {"deleting in an edit", kGsmSection,
       [](TFormCodeplug* w, TMainForm&) {
         auto* edit = Find<QLineEdit>(w->FrameGsm1, "ed_cpbGsc_Msg_PagerID");
         edit->end(false);
         QTest::keyClick(edit, Qt::Key_Backspace);
       }},
      {"undoing a paste", kGsmSection,
       [](TFormCodeplug* w, TMainForm&) {
         auto* edit = Find<QLineEdit>(w->FrameGsm1, "ed_cpbGss_SMS_Phone_Number");
         QApplication::clipboard()->setText("555");
         edit->paste();
         QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
       }},
      {"typing a small letter the edit takes as a capital", kPasswordSection,
       [](TFormCodeplug* w, TMainForm&) {
         auto* edit = Find<QLineEdit>(w->FramePwd1, "ed_cpbDlc_Password");
         edit->selectAll();
         QTest::keyClick(edit, Qt::Key_A);
       }},
      {"pasting text the edit's filter cuts", kGsmSection,
       [](TFormCodeplug* w, TMainForm&) {
         QApplication::clipboard()->setText("5x5");
         Find<QLineEdit>(w->FrameGsm1, "ed_cpbGss_SMS_Phone_Number")->paste();
       }},
      {"choosing another list item", kGeneralSection,
       [](TFormCodeplug* w, TMainForm&) {
         auto* list = Find<QComboBox>(w->Frame(kPageGeneral), "cb_cpbPsd_Support_FreqCnt");
         QTest::keyClick(list, list->currentIndex() == 0 ? Qt::Key_Down : Qt::Key_Up);
       }},
      {"ticking a check box", kGsmSection,
       [](TFormCodeplug* w, TMainForm&) {
         Find<QCheckBox>(w->FrameGsm1, "ck_SMS_priority")->click();
       }},
      {"clicking another radio button", kAlertSection,
       [](TFormCodeplug* w, TMainForm&) {
         UncheckedItem(Find<TRadioGroup>(w->FrameAlert1, "rg_cpfMpc_Alert_Volume"))->click();
       }},
      {"stepping a spin edit", kGsmSection,
       [](TFormCodeplug* w, TMainForm&) {
         QTest::keyClick(Find<TSpinEdit>(w->FrameGsm1, "cs_cpbGss_Max_ACK_Timeout_Timer"),
                         Qt::Key_Down);
       }},
      {"typing into a spin edit", kGsmSection,
       [](TFormCodeplug* w, TMainForm&) {
         auto* spin = Find<TSpinEdit>(w->FrameGsm1, "cs_cpbGss_Max_ACK_Timeout_Timer");
         QTest::keyClick(spin->findChild<QLineEdit*>(), Qt::Key_1);
       }},
      {"typing into a memo", kGsmSection,
       [](TFormCodeplug* w, TMainForm&) {
         auto* memo = Find<QPlainTextEdit>(w->FrameGsm1, "re_GPRS_Connect_Message");
         ShowTabOf(w, memo);
         QTest::keyClick(memo, Qt::Key_A);
       }},
      {"typing into a cell and pressing Enter", kCannedSection,
       [](TFormCodeplug* w, TMainForm&) {
         QLineEdit* editor = OpenCellEditor(w);
         QTest::keyClicks(editor, "Call me");
         QTest::keyClick(editor, Qt::Key_Return);
       }},
      {"typing into a cell left open", kCannedSection,
       [](TFormCodeplug* w, TMainForm&) { QTest::keyClicks(OpenCellEditor(w), "Call me"); }},
      {"ticking an item of a page's check list", kFeaturesSection,
       [](TFormCodeplug* w, TMainForm&) {
         auto* list = Find<QTreeWidget>(w->FrameFeature1, "vst2");
         list->setCurrentItem(list->topLevelItem(0));
         QTest::keyClick(list, Qt::Key_Space);
       }},
      {"ticking a profile in the page tree", kGeneralSection,
       [](TFormCodeplug* w, TMainForm& form) {
         TPageTree* tree = form.TreeOf(w);
         tree->setCurrentItem(tree->ProfileNode(1));
         QTest::keyClick(tree, Qt::Key_Space);
       }},
  };
  return changes;
}

const std::vector<Action>& NoChanges() {
  static const std::vector<Action> none = {
      {"visiting the GSM page's tabs and selecting a text", kGsmSection,
       [](TFormCodeplug* w, TMainForm&) {
         auto* tabs = Find<QTabWidget>(w->FrameGsm1, "TntPageControl1");
         for (int tab = 0; tab < tabs->count(); ++tab) tabs->setCurrentIndex(tab);
         auto* edit = Find<QLineEdit>(w->FrameGsm1, "ed_cpbGsc_Msg_PagerID");
         edit->setFocus();
         QTest::keyClick(edit, Qt::Key_Home);
         QTest::keyClick(edit, Qt::Key_End, Qt::ShiftModifier);
       }},
      {"a key the edit's filter refuses", kGsmSection,
       [](TFormCodeplug* w, TMainForm&) {
         QTest::keyClick(Find<QLineEdit>(w->FrameGsm1, "ed_cpbGsc_Msg_PagerID"), '*');
       }},
      {"choosing the list item already chosen", kGeneralSection,
       [](TFormCodeplug* w, TMainForm&) {
         auto* list = Find<QComboBox>(w->Frame(kPageGeneral), "cb_cpbPsd_Support_FreqCnt");
         QTest::mouseClick(list, Qt::LeftButton);
         ASSERT_TRUE(list->view()->isVisible()) << "the list dropped down";
         QTest::keyClick(list->view(), Qt::Key_Return);
       }},
      {"clicking the radio button already checked", kAlertSection,
       [](TFormCodeplug* w, TMainForm&) {
         auto* group = Find<TRadioGroup>(w->FrameAlert1, "rg_cpfMpc_Alert_Volume");
         ASSERT_GE(group->ItemIndex(), 0);
         group->Button(group->ItemIndex())->click();
       }},
      {"stepping a spin edit at its end", kGsmSection,
       [](TFormCodeplug* w, TMainForm&) {
         auto* spin = Find<TSpinEdit>(w->FrameGsm1, "cs_cpbGss_Max_ACK_Timeout_Timer");
         spin->SetValue(spin->MaxValue());
         QTest::keyClick(spin, Qt::Key_Up);
       }},
      {"a tone preview", kAlertSection,
       [](TFormCodeplug* w, TMainForm&) { Find<QPushButton>(w->FrameAlert1, "BitBtn1")->click(); }},
      {"opening a cell and leaving it as it was", kCannedSection,
       [](TFormCodeplug* w, TMainForm&) { QTest::keyClick(OpenCellEditor(w), Qt::Key_Return); }},
  };
  return none;
}

class UserEditsTest : public test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    Services().tonePlayer = &tones;
  }

  // Does what the action does on a fresh GSM codeplug with three profiles, then closes the
  // window with Ctrl+F4, cancelling a question; whether the window asked.
  bool Asks(const Action& action) {
    TFormCodeplug* window = OpenFixture(
        FixtureKind::Gsm, [](ImageBytes& image) { image[kProfileEnableMask] = 0x07; }, "gsm.cp");
    EXPECT_NE(window, nullptr);
    if (window == nullptr) return false;
    FocusSection(window, action.section);
    action.act(window, form);
    QApplication::processEvents();
    env.sink.boxes.clear();
    env.sink.answer = kButtonCancel;
    form.findChild<QAction*>("closeCodeplugWindow")->trigger();
    QApplication::processEvents();
    const bool asked = BoxTexts() == std::vector{test::MessageText(kAskSaveBeforeClose)};
    EXPECT_TRUE(asked || BoxTexts().empty());
    EXPECT_EQ(form.CodeplugForms().size(), asked ? 1u : 0u);
    if (asked) CloseDiscarding(window);
    return asked;
  }

  test::RecordingTonePlayer tones;
};

TEST_F(UserEditsTest, EveryKindOfChangeTheUserMakesAsks) {
  for (const Action& change : Changes()) {
    SCOPED_TRACE(change.what);
    EXPECT_TRUE(Asks(change));
  }
}

TEST_F(UserEditsTest, LookingAndChangingNothingAsksNothing) {
  for (const Action& look : NoChanges()) {
    SCOPED_TRACE(look.what);
    EXPECT_FALSE(Asks(look));
  }
  EXPECT_EQ(tones.files.size(), 1u) << "the tone preview played";
}

}  // namespace
}  // namespace k7
