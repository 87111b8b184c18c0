// A key the mask of a masked edit refuses leaves the edit as it was, its selection included, so
// that the next key still replaces the selection.
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include "ShellTestSupport.h"
#include "shell/CodeplugForm.h"
#include "shell/PageTree.h"

namespace k7 {
namespace {

using test::FixtureKind;

struct MaskedEdit {
  const char* name;
  int section;
  int selectionStart;  // two digits selected from here
};

class MaskedEditTest : public test::ShellTest {};

TEST_F(MaskedEditTest, ARefusedKeyKeepsTextAndSelection) {
  const MaskedEdit edits[] = {
      {"ed_frequency", kGeneralSection, 0},
      {"ed_GPRS_Received_Server_IP_Address", kGsmSection, 4},
  };
  for (const MaskedEdit& m : edits) {
    SCOPED_TRACE(m.name);
    TFormCodeplug* window = OpenFixture(FixtureKind::Gsm, {}, "masked.cp");
    ASSERT_NE(window, nullptr);
    FocusSection(window, m.section);
    QWidget* page = window->Frame(window->ShownPage());
    auto* edit = page->findChild<QLineEdit*>(m.name);
    ASSERT_NE(edit, nullptr);
    if (auto* tabs = page->findChild<QTabWidget*>("TntPageControl1")) {
      for (int tab = 0; tab < tabs->count(); ++tab) {
        if (tabs->widget(tab)->isAncestorOf(edit)) tabs->setCurrentIndex(tab);
      }
    }
    ASSERT_TRUE(edit->isEnabled());
    ASSERT_FALSE(edit->inputMask().isEmpty());
    const QString shown = edit->displayText();
    edit->setSelection(m.selectionStart, 2);
    QTest::keyClick(edit, Qt::Key_X);
    EXPECT_EQ(edit->displayText(), shown);
    EXPECT_EQ(edit->selectionStart(), m.selectionStart);
    EXPECT_EQ(edit->selectedText(), shown.mid(m.selectionStart, 2));
    QTest::keyClicks(edit, "12");
    EXPECT_EQ(edit->displayText(),
              shown.left(m.selectionStart) + "12" + shown.mid(m.selectionStart + 2));
    CloseDiscarding(window);
  }
}

}  // namespace
}  // namespace k7
