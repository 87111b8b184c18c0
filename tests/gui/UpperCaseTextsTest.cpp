// Texts of upper-case edits that a file or a pager holds in small letters: the edits show them in
// capitals from the start, and every save and write gives them so, whether or not their pages
// were looked at. A programming password stored in small letters thus stays one the password
// dialog, which sends capitals only, can give.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ShellTestSupport.h"
#include "ToolTestSupport.h"
#include "common/ErrorCodes.h"
#include "link/ui/SecurityDialog.h"
#include "pages/FrameGeneral.h"
#include "report/PrintForm.h"
#include "shell/CodeplugForm.h"

namespace k7 {
namespace {

using test::FixtureKind;

std::string Capitals(std::string_view text) {
  std::string capitals(text);
  for (char& c : capitals) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return capitals;
}

bool HasSmallLetter(const QString& text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c >= u'a' && c <= u'z'; });
}

ImageBytes SmallLetterImage() {
  ImageBytes image = test::ActiveProfileFixture(FixtureKind::Gsm);
  test::PutSmallLetterTexts(image);
  return image;
}

// Every text in capitals, each phone number with its length as stored; the other bytes of the
// texts (the 8-bit letter of the SIM PIN) as they were.
void ExpectCapitals(const ImageBytes& image) {
  for (const test::SmallLetterText& t : test::kSmallLetterTexts) {
    EXPECT_EQ(test::SmallLetterField(image, t), Capitals(t.small)) << t.field;
    if (t.lengthAt != 0) {
      EXPECT_EQ(image[t.lengthAt], t.small.size()) << t.field;
    }
  }
}

class UpperCaseTextsTest : public test::ShellTest, public ::testing::WithParamInterface<bool> {};

TEST_P(UpperCaseTextsTest, SaveAsGivesCapitals) {
  const bool visitEveryPage = GetParam();
  TFormCodeplug* window = OpenImage(SmallLetterImage(), "small.cp");
  ASSERT_NE(window, nullptr);
  if (visitEveryPage) test::VisitEveryPage(form, window);
  const ImageBytes saved = SaveAs("saved.cp");
  ASSERT_NE(saved, ImageBytes{}) << "nothing was saved";
  ExpectCapitals(saved);
  EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{});
}

INSTANTIATE_TEST_SUITE_P(UpperCaseTexts, UpperCaseTextsTest, ::testing::Bool(),
                         [](const auto& info) {
                           return std::string(info.param ? "AfterEveryPage" : "RightAfterOpen");
                         });

using UpperCaseEditsTest = test::ShellTest;

TEST_F(UpperCaseEditsTest, ShowCapitalsFromTheStart) {
  TFormCodeplug* window = OpenImage(SmallLetterImage(), "small.cp");
  ASSERT_NE(window, nullptr);
  for (const test::SmallLetterText& t : test::kSmallLetterTexts) {
    const auto* edit = window->findChild<QLineEdit*>(t.edit);
    ASSERT_NE(edit, nullptr) << t.edit;
    EXPECT_FALSE(edit->text().isEmpty()) << t.edit;
    EXPECT_FALSE(HasSmallLetter(edit->text())) << t.edit << ": " << edit->text().toStdString();
  }
}

// The same against the simulated pager.
class UpperCasePagerTest : public test::SimulatedPagerShellTest {
 protected:
  // Runs command and types the keys into the password dialog once the link shows it, and
  // confirms them.
  void AnswerPasswordDialog(const std::function<void()>& command, const QString& keys) {
    EXPECT_TRUE(test::WhileShown<TFmSecurity>(command, [&keys](TFmSecurity& dialog) {
      QWidget* edit = dialog.findChild<QLineEdit*>("ed_enter_pwd");
      for (const QChar c : keys) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
      }
      dialog.findChild<QPushButton*>("submitBtn")->click();
    }));
  }
};

TEST_F(UpperCasePagerTest, AWriteRightAfterOpenLeavesThePagerReachable) {
  const ImageBytes image = SmallLetterImage();
  dialogs.openNames = {test::WriteCodeplugFile(dir.path() / "small.cp", image)};
  form.menuFileOpen2Click();
  ASSERT_EQ(form.CodeplugForms().size(), 1u);

  ImageBytes written{};
  {
    test::SimulatedPager pager(Folder("write"), image, {});
    Connect(pager);
    form.writePagerClick();
    pager.Finish();
    written = pager.image();
  }
  EXPECT_EQ(BoxTexts(), std::vector{test::MessageText(kMsgWritten)});
  ExpectCapitals(written);

  // The pager now asks for the password it holds; the user types it as it was stored.
  env.sink.boxes.clear();
  test::SimulatedPager pager(Folder("read"), written, {"--password", "ABC DE"});
  Connect(pager);
  AnswerPasswordDialog([this] { form.readPagerClick(); }, "abc de");
  pager.Finish();
  EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{});
  EXPECT_EQ(form.CodeplugForms().size(), 2u);
  EXPECT_FALSE(pager.List("password_blocks").empty());
}

// The serial number and ICN a pager reports show in capitals on the General page and in the
// report.
TEST_F(UpperCasePagerTest, ThePagersSerialNumberShowsInCapitals) {
  test::SimulatedPager pager(dir.path(), test::ActiveProfileFixture(FixtureKind::Basic),
                             {"--serial", "sn-abc12", "--icn", "icn-x1"});
  Connect(pager);
  form.readPagerClick();
  pager.Finish();
  ASSERT_EQ(form.CodeplugForms().size(), 1u);
  const TFormCodeplug* window = form.CodeplugForms()[0];
  const auto* general = window->FrameGeneral1;
  EXPECT_EQ(general->findChild<QLineEdit*>("ed_cpbPager_Serial_Number")->text(), "SN-ABC12");
  EXPECT_EQ(general->findChild<QLineEdit*>("ed_ICN")->text(), "ICN-X1");

  std::u16string serial;
  EXPECT_TRUE(test::WhileShown<TPrintForm>([this] { form.menuPrinterClick(); },
                                           [&serial](TPrintForm& print) {
                                             serial = print.Report().grid.Cell(3, 2);
                                             print.findChild<QPushButton*>("TntButton1")->click();
                                           }));
  EXPECT_EQ(serial, u"SN-ABC12");
}

}  // namespace
}  // namespace k7
