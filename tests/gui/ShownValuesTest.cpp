// What a page shows at a save, a write or a print is what the file, the pager or the report gets,
// whatever commands ran before on the same page: a spin edit changed, taken by a command, and
// brought back to its first value (typed or stepped) is saved with that first value.
#include <QApplication>
#include <QComboBox>
#include <QScrollArea>
#include <QTest>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "LeaveTestSupport.h"
#include "pages/SpinEdit.h"
#include "report/PrintForm.h"
#include "sample/SampleCodeplug.h"
#include "shell/CodeplugForm.h"
#include "shell/PageTree.h"

namespace k7 {
namespace {

// A spin edit of a page, on the section that shows it, with the switches that enable it.
struct SpinCase {
  const char* spin;
  int section;
  std::vector<std::pair<const char*, int>> lists;  // list, item chosen
  std::vector<const char*> boxes;                  // check boxes ticked
};

// Every spin edit of the GSM sample's pages and GSM tabs.
const std::vector<SpinCase>& SpinCases() {
  static const std::vector<SpinCase> cases = {
      {"cs_cpbUif_Auto_Key_Lock_Time", kFeaturesSection, {}, {}},
      {"cs_cpbUif_Read_Msg_State_Timeout", kFeaturesSection, {}, {}},
      {"cs_cpbFma_Seq_Lockout_Period", kFeaturesSection, {}, {"ck_cpfFma_Rmm_duplication"}},
      {"cs_cpwFma_Repeat_Allow_Match_CharNum", kFeaturesSection, {}, {"ck_cpfFma_Rmm_duplication"}},
      {"cs_cpbDlc_Relay_Auto_Off_Timeout",
       kFeaturesSection,
       {{"cb_Manual", 1}},
       {"ck_cpbDlc_Relay_On_By_Capcode"}},
      {"cs_cpbGss_Max_ACK_Timeout_Timer", kGsmSection, {}, {}},
      {"cs_cpbFma_OTA_Dummy_Max_Period_Timer", kGsmSection, {}, {}},
      {"cs_cpbFma_OTA_Dummy_Min_Period_Timer", kGsmSection, {}, {}},
      {"cs_cpbPfc_OTA_Dummy_Out_Range_Cnt", kGsmSection, {}, {}},
      {"cs_cpbPfc_OTA_Dummy_In_Range_Cnt", kGsmSection, {}, {}},
      {"cs_Manual_ACK_Timeout_Time", kGsmSection, {{"cb_Manual_ACK_Timeout_Function", 1}}, {}},
      {"cs_GPRS_Received_Signal_Check_Time", kGsmSection, {}, {}},
      {"cs_GPRS_Received_Alive_Message_Interval",
       kGsmSection,
       {{"cb_GPRSReceiveAliveMessage", 1}},
       {}},
      {"cs_Out_Of_GPRS_Counter", kGsmSection, {}, {}},
  };
  return cases;
}

// Whether no page ever shows the spin: the RIC page's source counter, and those of the groups
// the pages keep hidden (the Profile page's schedule, the GSM page's factory settings).
bool NeverShown(const QWidget* spin) {
  for (const QWidget* w = spin; w != nullptr; w = w->parentWidget()) {
    if (w->objectName() == "cs_edit" || w->objectName() == "gb_profileSchedule" ||
        w->objectName() == "gb_gsm_box2") {
      return true;
    }
  }
  return false;
}

// The first command that takes the page while it stays shown.
struct Command {
  const char* what;
  std::function<bool()> run;  // whether the command went through
  std::vector<int> said;
};

// A way back to the value the page first showed.
struct WayBack {
  const char* what;
  std::function<void(TSpinEdit*, const QString& first, int step)> run;
};

class ShownValuesTest : public test::ShownShellTest {
 protected:
  // The window over the GSM sample with the case's node chosen and its switches set; the
  // spin, shown on its tab and enabled, or null.
  TSpinEdit* OpenCase(const SpinCase& c, TFormCodeplug*& window) {
    window = OpenImage(sample::SampleImage(sample::PagerKind::Gsm), "shown.cp");
    if (window == nullptr) return nullptr;
    TPageTree* tree = form.TreeOf(window);
    // The pager receives GSM messages: the GSM page shows every control.
    tree->setCurrentItem(tree->Section(kGeneralSection));
    test::Choose(
        window->FrameGeneral1->findChild<QComboBox*>("cb_cpfZel_Support_GSM_Message_Receives"), 1);
    tree->setCurrentItem(tree->Section(c.section));
    QWidget* page = window->Frame(window->ShownPage());
    auto* spin = page->findChild<TSpinEdit*>(c.spin);
    EXPECT_NE(spin, nullptr) << "not on the page shown";
    if (spin == nullptr) return nullptr;
    test::ShowTabsOf(spin);
    EXPECT_TRUE(test::Activate(&form));
    for (QWidget* w = spin; w != nullptr; w = w->parentWidget()) {
      if (auto* area = qobject_cast<QScrollArea*>(w)) area->ensureWidgetVisible(spin);
    }
    for (const char* box : c.boxes) test::CheckOn(page, box);
    for (const auto& [name, item] : c.lists) {
      auto* list = page->findChild<QComboBox*>(name);
      EXPECT_NE(list, nullptr) << name;
      if (list != nullptr) test::Choose(list, item);
    }
    EXPECT_TRUE(spin->isVisible() && spin->isEnabled()) << "the switches leave it off";
    return spin;
  }

  // A file name not used before in the test.
  std::string NewName() { return "saved-" + std::to_string(++saves_) + ".cp"; }

  int saves_ = 0;
  const std::vector<Command> commands_ = {
      {"Save As", [this] { return SaveAs(NewName()) != ImageBytes{}; }, {}},
      {"Write Pager",
       [this] {
         dispatcher.calls.clear();
         form.writePagerClick();
         return dispatcher.calls.size() == 1;
       },
       {kMsgWritten}},
      {"Print",
       [this] {
         return static_cast<bool>(test::WhileShown<TPrintForm>(
             [this] { form.menuPrinterClick(); }, [](TPrintForm& print) { print.close(); }));
       },
       {}},
  };
  const std::vector<WayBack> waysBack_ = {
      {"typed", [](TSpinEdit* spin, const QString& first, int) { test::TypeOver(spin, first); }},
      {"stepped", [](TSpinEdit* spin, const QString&,
                     int step) { QTest::keyClick(spin, step > 0 ? Qt::Key_Down : Qt::Key_Up); }},
  };
};

TEST_F(ShownValuesTest, EverySpinEditIsTested) {
  TFormCodeplug* window = OpenImage(sample::SampleImage(sample::PagerKind::Gsm), "all.cp");
  ASSERT_NE(window, nullptr);
  std::set<QString> tested;
  for (const SpinCase& c : SpinCases()) tested.insert(c.spin);
  for (const TSpinEdit* spin : window->findChildren<TSpinEdit*>()) {
    if (NeverShown(spin)) continue;
    EXPECT_TRUE(tested.count(spin->objectName()) != 0) << spin->objectName().toStdString();
  }
}

class EverySpinTest : public ShownValuesTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(EverySpinTest, BroughtBackAfterACommandItIsSavedAsShown) {
  const SpinCase& c = SpinCases()[GetParam()];
  TFormCodeplug* window = nullptr;
  ASSERT_NE(OpenCase(c, window), nullptr);
  const ImageBytes untouched = SaveAs(NewName());
  ASSERT_NE(untouched, ImageBytes{});
  CloseDiscarding(window);

  for (const Command& command : commands_) {
    for (const WayBack& way : waysBack_) {
      SCOPED_TRACE(std::string(command.what) + ", " + way.what);
      TSpinEdit* spin = OpenCase(c, window);
      ASSERT_NE(spin, nullptr);
      spin->setFocus(Qt::MouseFocusReason);
      ASSERT_TRUE(spin->hasFocus());
      const QString first = spin->text();
      const qlonglong value = first.toLongLong();
      const int step = value < spin->MaxValue() ? 1 : -1;
      test::TypeOver(spin, QString::number(value + step));
      ASSERT_TRUE(command.run());
      QApplication::processEvents();
      ASSERT_TRUE(test::AreMessages(BoxTexts(), command.said));
      env.sink.boxes.clear();
      way.run(spin, first, step);
      ASSERT_EQ(spin->text(), first);
      EXPECT_EQ(test::ChangedBytes(untouched, SaveAs(NewName())), std::set<std::size_t>{});
      CloseDiscarding(window);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ShownValues, EverySpinTest,
                         ::testing::Range<std::size_t>(0, SpinCases().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           return std::string(SpinCases()[info.param].spin);
                         });

}  // namespace
}  // namespace k7
