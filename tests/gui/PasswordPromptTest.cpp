// The password dialog asks for the password stored in the pager once a key was typed into an
// edit with the letters-digits-space filter (taken by the filter or not) or its text was changed
// in any other way (a paste, a drop), and for the pager programming password otherwise, again
// after a successful Write Pager. Tab and Shift+Tab only move the focus.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <ostream>
#include <string>

#include "ShellTestSupport.h"
#include "ToolTestSupport.h"
#include "common/ErrorCodes.h"
#include "link/ui/SecurityDialog.h"
#include "pages/FrameGsm.h"
#include "pages/KeyFilters.h"
#include "shell/CodeplugForm.h"
#include "shell/PageTree.h"

namespace k7 {
namespace {

using test::FixtureKind;

// Lines of "security.l".
constexpr std::size_t kStoredPasswordPrompt = 2;
constexpr std::size_t kProgrammingPasswordPrompt = 3;

// The prompt the password dialog shows when it opens now.
QString DialogPrompt(QWidget* mainWindow) {
  TFmSecurity dialog(mainWindow, [](std::uint64_t) {});
  dialog.show();
  EXPECT_EQ(dialog.findChild<QLabel*>("lb_enter_pwd")->text(), dialog.windowTitle());
  return dialog.windowTitle();
}

QString PromptLine(std::size_t line) {
  const auto lines = zelLangPack().LoadLanguageFile("security.l");
  return lines ? ToQString((*lines)[line]) : QString();
}

// Types a key into an edit of a page, as a user does: the page shown, the edit's tab in front
// and, where a list switches the edit on, the list set first.
void TypeKey(TMainForm& form, TFormCodeplug* window, int section, const char* switchOn,
             const char* name, char key) {
  form.TreeOf(window)->setCurrentItem(form.TreeOf(window)->Section(section));
  QWidget* page = window->Frame(window->ShownPage());
  if (switchOn != nullptr) QTest::keyClick(page->findChild<QComboBox*>(switchOn), Qt::Key_Down);
  auto* edit = page->findChild<QLineEdit*>(name);
  ASSERT_NE(edit, nullptr) << name;
  if (auto* tabs = page->findChild<QTabWidget*>("TntPageControl1")) {
    for (int tab = 0; tab < tabs->count(); ++tab) {
      if (tabs->widget(tab)->isAncestorOf(edit)) tabs->setCurrentIndex(tab);
    }
  }
  ASSERT_TRUE(edit->isEnabled()) << name;
  QTest::keyClick(edit, key);
}

struct TypedKey {
  const char* name;
  int section;
  const char* switchOn;  // a list that switches the edit on first; none for null
  const char* edit;
  char key;
  bool storedPassword;  // the prompt afterwards asks for the password stored in the pager
};

void PrintTo(const TypedKey& typed, std::ostream* os) { *os << typed.name; }

const TypedKey kTypedKeys[] = {
    {"ProgrammingPassword", kPasswordSection, nullptr, "ed_cpbDlc_Password", 'a', true},
    {"GsmPagerId", kGsmSection, nullptr, "ed_cpbGsc_Msg_PagerID", '5', true},
    {"GsmPagerIdRefusedKey", kGsmSection, nullptr, "ed_cpbGsc_Msg_PagerID", '*', true},
    {"GprsPassword", kGsmSection, "cb_cpbGss_GPRS_Enable", "ed_cpbGss_GPRS_Password", 'x', true},
    {"GsmFactoryPassword", kGsmSection, nullptr, "ed_cpbGsc_Password", 'x', true},
    {"OtaPasswordLettersAndDigits", kPasswordSection, nullptr, "ed_otaPassword", 'a', false},
    {"SimPinDigits", kGsmSection, nullptr, "ed_cpbGsc_Pin_Code", '5', false},
};

class PasswordPromptTest : public test::ShellTest,
                           public ::testing::WithParamInterface<TypedKey> {};

TEST_P(PasswordPromptTest, AKeyTypedIntoAnEditChoosesThePrompt) {
  const TypedKey& k = GetParam();
  TFormCodeplug* window = OpenFixture(FixtureKind::Gsm, {}, "gsm.cp");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(DialogPrompt(&form), PromptLine(kProgrammingPasswordPrompt));
  TypeKey(form, window, k.section, k.switchOn, k.edit, k.key);
  EXPECT_EQ(DialogPrompt(&form),
            PromptLine(k.storedPassword ? kStoredPasswordPrompt : kProgrammingPasswordPrompt));
}

INSTANTIATE_TEST_SUITE_P(EveryEdit, PasswordPromptTest, ::testing::ValuesIn(kTypedKeys),
                         [](const auto& info) { return std::string(info.param.name); });

// Something the user does in the programming password's edit, other than typing a key.
struct EditAction {
  const char* name;
  std::function<void(QLineEdit*)> act;
  bool storedPassword;  // the prompt afterwards asks for the password stored in the pager
};

void PrintTo(const EditAction& action, std::ostream* os) { *os << action.name; }

const EditAction kEditActions[] = {
    {"PasteKey",
     [](QLineEdit* edit) {
       QApplication::clipboard()->setText("abc");
       QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
     },
     true},
    {"PasteFromTheMenu",
     [](QLineEdit* edit) {
       QApplication::clipboard()->setText("abc");
       test::ChooseFromEditMenu(edit, "&Paste");
     },
     true},
    {"CutFromTheMenu",
     [](QLineEdit* edit) {
       edit->selectAll();
       test::ChooseFromEditMenu(edit, "Cu&t");
     },
     true},
    {"Drop",
     [](QLineEdit* edit) {
       QMimeData data;
       data.setText("abc");
       // The application hands a drop to the widget that took the drag as it entered.
       QDragEnterEvent enter(edit->rect().center(), Qt::CopyAction, &data, Qt::LeftButton,
                             Qt::NoModifier);
       QApplication::sendEvent(edit, &enter);
       QDropEvent drop(QPointF(edit->rect().center()), Qt::CopyAction, &data, Qt::LeftButton,
                       Qt::NoModifier);
       QApplication::sendEvent(edit, &drop);
     },
     true},
    {"Tab", [](QLineEdit* edit) { QTest::keyClick(edit, Qt::Key_Tab); }, false},
    {"ShiftTab", [](QLineEdit* edit) { QTest::keyClick(edit, Qt::Key_Tab, Qt::ShiftModifier); },
     false},
    {"Backtab", [](QLineEdit* edit) { QTest::keyClick(edit, Qt::Key_Backtab, Qt::ShiftModifier); },
     false},
};

class PasswordPromptEditTest : public test::ShellTest,
                               public ::testing::WithParamInterface<EditAction> {};

TEST_P(PasswordPromptEditTest, WhatTheUserDoesInAnEditChoosesThePrompt) {
  const EditAction& a = GetParam();
  TFormCodeplug* window = OpenFixture(FixtureKind::Gsm, {}, "gsm.cp");
  ASSERT_NE(window, nullptr);
  form.TreeOf(window)->setCurrentItem(form.TreeOf(window)->Section(kPasswordSection));
  auto* edit = window->Frame(window->ShownPage())->findChild<QLineEdit*>("ed_cpbDlc_Password");
  ASSERT_NE(edit, nullptr);
  ASSERT_TRUE(edit->isEnabled());
  // Room for what a paste puts in.
  ShowText(edit, "12");
  a.act(edit);
  EXPECT_EQ(edit->text() != "12", a.storedPassword) << "whether the action changed the password";
  EXPECT_EQ(DialogPrompt(&form),
            PromptLine(a.storedPassword ? kStoredPasswordPrompt : kProgrammingPasswordPrompt));
}

INSTANTIATE_TEST_SUITE_P(EveryAction, PasswordPromptEditTest, ::testing::ValuesIn(kEditActions),
                         [](const auto& info) { return std::string(info.param.name); });

class PasswordPromptWriteTest : public test::SimulatedPagerShellTest {};

TEST_F(PasswordPromptWriteTest, ASuccessfulWriteBringsBackTheProgrammingPasswordPrompt) {
  test::SimulatedPager pager(dir.path(), test::ActiveProfileFixture(FixtureKind::Gsm), {});
  Connect(pager);
  form.readPagerClick();
  ASSERT_EQ(form.CodeplugForms().size(), 1u);
  TypeKey(form, form.CodeplugForms()[0], kGsmSection, nullptr, "ed_cpbGsc_Msg_PagerID", '5');
  EXPECT_EQ(DialogPrompt(&form), PromptLine(kStoredPasswordPrompt));
  form.writePagerClick();
  pager.Finish();
  ASSERT_FALSE(env.sink.boxes.empty());
  EXPECT_EQ(env.sink.boxes.back().text, test::MessageText(kMsgWritten));
  EXPECT_EQ(DialogPrompt(&form), PromptLine(kProgrammingPasswordPrompt));
}

}  // namespace
}  // namespace k7
