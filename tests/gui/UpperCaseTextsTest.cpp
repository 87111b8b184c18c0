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
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ShellTestSupport.h"
#include "ToolTestSupport.h"
#include "UpperCaseEdits.h"
#include "common/ErrorCodes.h"
#include "link/LinkProtocol.h"
#include "link/ui/SecurityDialog.h"
#include "pages/FrameGeneral.h"
#include "report/PrintForm.h"
#include "shell/CodeplugForm.h"

namespace k7 {
namespace {

using test::FixtureKind;

ImageBytes SmallLetterImage() {
  ImageBytes image = test::ActiveProfileFixture(FixtureKind::Gsm);
  test::PutSmallLettersInImage(image);
  return image;
}

// Every text an upper-case edit shows in capitals where the small-letter image held small
// letters; every other character as it was.
void ExpectCapitals(const ImageBytes& image) {
  const std::unique_ptr<Codeplug> held = test::DecodeImage(SmallLetterImage());
  const std::unique_ptr<Codeplug> given = test::DecodeImage(image);
  int small = 0;
  for (const test::UpperCaseEdit& edit : test::KeptUpperCaseEdits()) {
    const std::string text = edit.stored.load(held->fields);
    if (test::HasSmallLetter(text)) ++small;
    EXPECT_EQ(edit.stored.load(given->fields), test::Capitals(text)) << edit.name;
  }
  EXPECT_GT(small, 0) << "no small letters to test";
}

// The programming password a pager holding image keeps, in hex as the simulator takes it.
std::string StoredPasswordHex(const ImageBytes& image) {
  const std::unique_ptr<Codeplug> held = test::DecodeImage(image);
  return test::HexOf(
      std::span(image).subspan(held->map[MapEntry::cpbDlc_Password], kPasswordBlockSize));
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

// A pager whose texts hold small letters, its report of itself included: every upper-case edit
// shows them in capitals from the start.
TEST_F(UpperCaseEditsTest, ShowCapitalsFromTheStart) {
  dispatcher.makeCodeplug = [] {
    std::unique_ptr<Codeplug> cp = test::DecodeImage(test::ActiveProfileFixture(FixtureKind::Gsm));
    test::PutSmallLetters(cp->fields);
    return cp;
  };
  dispatcher.during = [] {
    for (auto* text : {&State().PagerSerialText, &State().PagerIcnText}) {
      std::copy(test::kSmallLetters.begin(), test::kSmallLetters.end(), text->begin());
    }
  };
  form.readPagerClick();
  ASSERT_EQ(form.CodeplugForms().size(), 1u);
  const TFormCodeplug* window = form.CodeplugForms()[0];
  const std::vector<test::UpperCaseEdit> edits = test::UpperCaseEdits(*window);
  ASSERT_FALSE(edits.empty());
  for (const test::UpperCaseEdit& e : edits) {
    const auto* edit = window->findChild<QLineEdit*>(QString::fromStdString(e.name));
    ASSERT_NE(edit, nullptr) << e.name;
    const std::string text = edit->text().toStdString();
    if (e.stored.load != nullptr) {
      EXPECT_FALSE(text.empty()) << e.name;
    }
    EXPECT_FALSE(test::HasSmallLetter(text)) << e.name << ": " << text;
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

  // The pager now asks for the password it holds, as it holds it; the user types it as it was
  // stored.
  env.sink.boxes.clear();
  test::SimulatedPager pager(Folder("read"), written,
                             {"--password-block", StoredPasswordHex(written)});
  Connect(pager);
  AnswerPasswordDialog([this] { form.readPagerClick(); },
                       QString::fromStdString(std::string(test::kSmallLetters)));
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
