// The rules the pages run when a spin edit's value changes run on every change the user makes:
// typing, the arrow keys and the wheel, while the spin still has the focus. A command run then
// takes the value with the rule applied.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <string>

#include "LeaveTestSupport.h"
#include "pages/FrameFeature.h"
#include "pages/FrameGsm.h"
#include "pages/SpinEdit.h"
#include "shell/CodeplugForm.h"

namespace k7 {
namespace {

using test::FixtureKind;

// One wheel notch down over the spin.
void WheelDown(QWidget* spin) {
  const QPointF at = QRectF(spin->rect()).center();
  QWheelEvent wheel(at, spin->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(spin, &wheel);
}

// A change down to 0: typed, or in steps.
struct Change {
  const char* what;
  std::function<void(TSpinEdit*, int steps)> make;
};

// A spin whose page runs a rule on its change, the change that meets the rule, and what the rule
// makes of it: on the page at once, and in the file a Save As run right then writes.
struct ChangeRule {
  const char* what;
  FixtureKind kind;
  int section;
  const char* spin;
  std::function<void(TFormCodeplug*)> prepare;
  int steps;  // the steps down from the value prepare leaves to 0
  std::function<void(TFormCodeplug*)> expectShown;
  std::function<void(const CodeplugFields&)> expectSaved;
};

const ChangeRule kRules[] = {
    // The manual ACK time-out switched on: its time is never below 1.
    {"manual ACK time-out time", FixtureKind::Gsm, kGsmSection, "cs_Manual_ACK_Timeout_Time",
     [](TFormCodeplug* w) {
       test::Choose(w->findChild<QComboBox*>("cb_Manual_ACK_Timeout_Function"), 1);
     },
     1,
     [](TFormCodeplug* w) {
       EXPECT_EQ(w->findChild<TSpinEdit*>("cs_Manual_ACK_Timeout_Time")->text(), "1");
     },
     [](const CodeplugFields& f) { EXPECT_EQ(f.Manual_ACK_Timeout_Time, 1); }},
    // Duplicate detection switched on (a lockout period of 2): no period, no error characters.
    {"sequence lockout period", FixtureKind::Basic, kFeaturesSection,
     "cs_cpbFma_Seq_Lockout_Period",
     [](TFormCodeplug* w) { test::CheckOn(w, "ck_cpfFma_Rmm_duplication"); }, 2,
     [](TFormCodeplug* w) {
       auto* percent = w->findChild<QComboBox*>("cb_cpbFma_Repeat_Allow_Error_CharNum");
       auto* match = w->findChild<TSpinEdit*>("cs_cpwFma_Repeat_Allow_Match_CharNum");
       EXPECT_FALSE(percent->isEnabled());
       EXPECT_FALSE(match->isEnabled());
       EXPECT_EQ(percent->currentIndex(), 0);
       EXPECT_EQ(match->text(), "0");
     },
     [](const CodeplugFields& f) {
       EXPECT_EQ(f.cpbFma_Seq_Lockout_Period, 0);
       EXPECT_EQ(f.cpbFma_Repeat_Allow_Error_CharNum, 0);
       EXPECT_EQ(f.cpwFma_Repeat_Allow_Match_CharNum, 0);
     }},
};

const Change kChanges[] = {
    {"typing", [](TSpinEdit* spin, int) { test::TypeOver(spin, "0"); }},
    {"the Down arrow",
     [](TSpinEdit* spin, int steps) {
       for (int i = 0; i < steps; ++i) QTest::keyClick(spin, Qt::Key_Down);
     }},
    {"the wheel",
     [](TSpinEdit* spin, int steps) {
       for (int i = 0; i < steps; ++i) WheelDown(spin);
     }},
};

class ChangeRulesTest : public test::ShownShellTest {};

TEST_F(ChangeRulesTest, ASpinsRuleRunsOnEveryChange) {
  int saves = 0;
  for (const ChangeRule& rule : kRules) {
    for (const Change& change : kChanges) {
      SCOPED_TRACE(std::string(rule.what) + ", " + change.what);
      TFormCodeplug* window = OpenFixture(rule.kind, {}, "rule.cp");
      ASSERT_NE(window, nullptr);
      FocusSection(window, rule.section);
      rule.prepare(window);
      auto* spin = window->findChild<TSpinEdit*>(rule.spin);
      ASSERT_NE(spin, nullptr);
      test::ShowTabsOf(spin);
      test::ClickInto(spin);
      change.make(spin, rule.steps);
      rule.expectShown(window);
      ASSERT_TRUE(spin->hasFocus()) << "the spin is still being edited";

      const std::string name = "saved-" + std::to_string(++saves) + ".cp";
      const QString file = QString::fromStdString((dir.path() / name).string());
      dialogs.saveName = file;
      form.menuFileSaveAs2Click();
      EXPECT_TRUE(env.sink.boxes.empty());
      const auto saved = Decode(file);
      ASSERT_NE(saved, nullptr);
      rule.expectSaved(saved->fields);
      CloseDiscarding(window);
    }
  }
}

}  // namespace
}  // namespace k7
