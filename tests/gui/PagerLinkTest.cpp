// Read Pager and Write Pager from the main window through the program's own dispatcher, port
// and link, against the simulated pager.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ToolTestSupport.h"
#include "codeplug/Checksum.h"
#include "codeplug/Version.h"
#include "common/ErrorCodes.h"
#include "common/LanguagePack.h"
#include "common/qt/QtMessageSink.h"
#include "link/ui/ProgressWindow.h"
#include "link/ui/SecurityDialog.h"
#include "pages/FrameAlert.h"
#include "pages/FrameCannedMsg.h"
#include "pages/FrameFeature.h"
#include "pages/FrameGsm.h"
#include "pages/FramePwd.h"
#include "shell/CodeplugForm.h"
#include "shell/PageTree.h"

namespace k7 {
namespace {

using test::Choose;
using test::FixtureKind;

// Block 1's option byte: GSM message reception.
constexpr std::size_t kReceptionOffset = 0x240;
constexpr std::uint8_t kReceptionBit = 0x08;

class PagerLinkTest : public test::SimulatedPagerShellTest {};

TEST_F(PagerLinkTest, ReadThenWriteTheSameCodeplug) {
  const ImageBytes pagerImage = test::ActiveProfileFixture(FixtureKind::Basic);
  test::SimulatedPager pager(dir.path(), pagerImage, {});
  Connect(pager);

  form.readPagerClick();
  ASSERT_EQ(form.CodeplugForms().size(), 1u) << "messages: " << env.sink.boxes.size();
  EXPECT_EQ(form.CaptionOf(form.CodeplugForms()[0]), "NONAME1");
  EXPECT_TRUE(env.sink.boxes.empty());
  EXPECT_TRUE(form.isEnabled());

  form.writePagerClick();
  pager.Finish();
  ASSERT_FALSE(env.sink.boxes.empty());
  EXPECT_EQ(env.sink.boxes.back().text, test::MessageText(kMsgWritten));
  const ImageBytes& written = pager.image();
  EXPECT_EQ(ReadVersionStamp(written, kBlock1WriteStampOffset), kProgramStamp);
  EXPECT_TRUE(VerifyBlock1Checksum(written));
  EXPECT_TRUE(VerifyBlock2Checksum(written));
  EXPECT_EQ(written[1], pagerImage[1]) << "the pager keeps its own model byte";
  EXPECT_EQ(pager.List("clock").size(), 1u);
}

// Asks the progress window to close whenever the link lets events through, the window system's
// way (Alt+F4, the close box) and the program's, and notes whether it stayed each time; asks
// the main window too when one is given.
class ProgressCloseRequests {
 public:
  explicit ProgressCloseRequests(QWidget* mainWindow = nullptr) : mainWindow_(mainWindow) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Request(); });
    timer_.start(20);
  }

  QPointer<TFmProgressBar1> window;  // the one first seen
  int requests = 0;
  int lost = 0;  // times the window had gone, after a request or before the next
  int mainWindowRequests = 0;

 private:
  void Request() {
    if (!window) {
      if (requests > 0) ++lost;
      for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* progress = qobject_cast<TFmProgressBar1*>(top);
            progress && progress->isVisible()) {
          window = progress;
        }
      }
      if (!window) return;
    }
    const std::function<void()> closes[] = {[this] { window->windowHandle()->close(); },
                                            [this] { window->close(); }};
    for (const auto& close : closes) {
      if (!window || !window->isVisible()) {
        ++lost;
        return;
      }
      close();
      ++requests;
    }
    if (!window || !window->isVisible()) ++lost;
    if (mainWindow_ != nullptr && mainWindow_->isVisible()) {
      mainWindow_->windowHandle()->close();
      mainWindow_->close();
      mainWindowRequests += 2;
    }
  }

  QWidget* mainWindow_;
  QTimer timer_;
};

// A close request during Read or Write Pager is refused: the progress window stays shown until
// the exchange ends, which goes on as usual, and goes then.
TEST_F(PagerLinkTest, TheProgressWindowStaysUntilTheExchangeEnds) {
  test::SimulatedPager pager(dir.path(), test::ActiveProfileFixture(FixtureKind::Basic), {});
  Connect(pager);
  const std::pair<const char*, std::function<void()>> commands[] = {
      {"Read Pager", [this] { form.readPagerClick(); }},
      {"Write Pager", [this] { form.writePagerClick(); }}};
  for (const auto& [name, command] : commands) {
    SCOPED_TRACE(name);
    ProgressCloseRequests closing;
    command();
    EXPECT_GT(closing.requests, 2);
    EXPECT_EQ(closing.lost, 0);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(closing.window);
  }
  pager.Finish();
  ASSERT_EQ(form.CodeplugForms().size(), 1u);
  EXPECT_EQ(BoxTexts(), std::vector{test::MessageText(kMsgWritten)});
  EXPECT_EQ(ReadVersionStamp(pager.image(), kBlock1WriteStampOffset), kProgramStamp);
  EXPECT_TRUE(form.isEnabled());
}

// Alt+F4 or the close box on the main window during Read or Write Pager asks nothing and closes
// nothing: a question would hold the exchange, and a pager waits only so long. Once the
// exchange has ended, closing asks as usual.
TEST_F(PagerLinkTest, NothingPausesAnExchange) {
  test::SimulatedPager pager(dir.path(), test::ActiveProfileFixture(FixtureKind::Basic), {});
  Connect(pager);
  form.show();
  env.sink.answer = kButtonNo;
  const std::pair<const char*, std::function<void()>> commands[] = {
      {"Read Pager", [this] { form.readPagerClick(); }},
      {"Write Pager", [this] { form.writePagerClick(); }}};
  for (const auto& [name, command] : commands) {
    SCOPED_TRACE(name);
    const ProgressCloseRequests closing(&form);
    command();
    EXPECT_GT(closing.mainWindowRequests, 2);
    EXPECT_TRUE(form.isVisible());
  }
  pager.Finish();
  ASSERT_EQ(form.CodeplugForms().size(), 1u);
  EXPECT_EQ(BoxTexts(), std::vector{test::MessageText(kMsgWritten)});
  EXPECT_EQ(ReadVersionStamp(pager.image(), kBlock1WriteStampOffset), kProgramStamp);

  env.sink.boxes.clear();
  form.close();
  EXPECT_EQ(BoxTexts(), std::vector{test::MessageText(kAskCloseProgram)});
  EXPECT_TRUE(form.isVisible());
}

// The program's own message boxes, shown for real and answered once each is in front (a
// question with the chosen answer, any other box with OK), and the password dialog answered with
// the password. Every box is noted with whether the command that the test runs was still under
// way and how many boxes were open with it.
class ShownBoxes {
 public:
  struct Seen {
    QString text;
    bool question;
    bool duringCommand;
    int openBoxes;
  };

  ShownBoxes(const bool& commandRunning, QString password)
      : running_(commandRunning), password_(std::move(password)) {
    Services().messages = &sink_;
    QObject::connect(&poll_, &QTimer::timeout, [this] { AnswerTheFrontWindow(); });
    poll_.start(20);
  }
  ~ShownBoxes() { Services().messages = outer_; }
  ShownBoxes(const ShownBoxes&) = delete;
  ShownBoxes& operator=(const ShownBoxes&) = delete;

  int questions() const {
    return static_cast<int>(
        std::count_if(seen.begin(), seen.end(), [](const Seen& box) { return box.question; }));
  }

  int answer = kButtonNo;
  std::function<void()> afterPassword;  // runs once the password was given
  int passwordDialogs = 0;
  std::vector<Seen> seen;

 private:
  void AnswerTheFrontWindow() {
    QWidget* front = QApplication::activeModalWidget();
    if (auto* dialog = qobject_cast<TFmSecurity*>(front)) {
      ++passwordDialogs;
      dialog->findChild<QLineEdit*>("ed_enter_pwd")->setText(password_);
      dialog->findChild<QPushButton*>("submitBtn")->click();
      if (afterPassword) afterPassword();
      return;
    }
    auto* box = qobject_cast<QMessageBox*>(front);
    if (box == nullptr) return;
    int open = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (qobject_cast<QMessageBox*>(window) != nullptr && window->isVisible()) ++open;
    }
    const bool question = box->button(QMessageBox::Yes) != nullptr;
    seen.push_back({box->text(), question, running_, open});
    const QMessageBox::StandardButton button = !question              ? QMessageBox::Ok
                                               : answer == kButtonYes ? QMessageBox::Yes
                                                                      : QMessageBox::No;
    box->button(button)->click();
  }

  const bool& running_;
  QString password_;
  QtMessageSink sink_;
  MessageSink* outer_ = Services().messages;
  QTimer poll_;
};

// The password dialog that finds the language files gone asks the program to close; the
// exchange goes on to its end, and so does the command with its own messages. Only then, from
// the program's own event loop, comes the close question, alone on the screen: No leaves the
// program working, Yes closes it.
TEST_F(PagerLinkTest, TheProgramsOwnCloseRequestComesAfterTheCommandsLastBox) {
  struct Case {
    const char* what;
    const char* action;
    bool filesBack;  // the files are back once the password is given
    int answer;
    long commandBoxes;    // the password dialog's and the command's own
    std::size_t windows;  // codeplug windows after a No
  };
  const Case cases[] = {
      {"Read Pager, the files gone", "menuRead", false, kButtonNo, 2, 0},
      {"Read Pager, the files back during the exchange", "menuRead", true, kButtonNo, 1, 1},
      {"Write Pager", "menuWrite", false, kButtonYes, 2, 0},
  };
  const std::string typed = "1234";
  test::SimulatedPager pager(dir.path(), test::ActiveProfileFixture(FixtureKind::Basic),
                             {"--password", typed});
  Connect(pager);
  form.show();
  const auto files = Services().programFolder;
  bool running = false;
  ShownBoxes boxes(running, QString::fromStdString(typed));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Services().programFolder = dir.path() / "files-gone";
    boxes.afterPassword = [&] {
      if (c.filesBack) Services().programFolder = files;
    };
    boxes.seen.clear();
    boxes.answer = c.answer;
    const int dialogs = boxes.passwordDialogs;
    running = true;
    form.findChild<QAction*>(c.action)->trigger();
    running = false;
    EXPECT_GT(boxes.passwordDialogs, dialogs) << "the pager asked for its password";
    ASSERT_FALSE(boxes.seen.empty());
    EXPECT_EQ(boxes.seen.front().text, QString::fromStdU16String(kLanguageFileNotFound));
    EXPECT_EQ(std::count_if(boxes.seen.begin(), boxes.seen.end(),
                            [](const ShownBoxes::Seen& box) { return box.duringCommand; }),
              c.commandBoxes);
    EXPECT_TRUE(QTest::qWaitFor([&] { return boxes.questions() > 0; }, 10000));
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    ASSERT_EQ(boxes.questions(), 1);
    const ShownBoxes::Seen& question = boxes.seen.back();
    EXPECT_TRUE(question.question) << "nothing after the question";
    EXPECT_FALSE(question.duringCommand) << "the question waits for the command's end";
    for (const ShownBoxes::Seen& box : boxes.seen) {
      EXPECT_EQ(box.openBoxes, 1) << "over another box: " << box.text.toStdString();
    }
    if (c.answer == kButtonNo) {
      EXPECT_TRUE(form.isVisible());
      EXPECT_TRUE(form.isEnabled());
      EXPECT_EQ(form.CodeplugForms().size(), c.windows);
    }
  }
  pager.Finish();
  EXPECT_FALSE(form.isVisible()) << "Yes closes the program";
  EXPECT_EQ(pager.List("areas_written"), (std::vector<std::string>{"block1", "block2"}));
}

TEST_F(PagerLinkTest, APortThatIsNotThePagersOpensNothing) {
  State().CommPortPath = "/dev/k7-no-such-port";
  form.readPagerClick();
  EXPECT_TRUE(form.CodeplugForms().empty());
  ASSERT_EQ(env.sink.boxes.size(), 1u);
  EXPECT_EQ(env.sink.boxes[0].text, test::MessageText(kErrNotPagerPort));
  EXPECT_TRUE(form.isEnabled());
}

// The exchange that meets a refusal says so; neither the command nor the dispatcher repeats it.
TEST_F(PagerLinkTest, APagerRefusalIsShownOnce) {
  const ImageBytes pagerImage = test::ActiveProfileFixture(FixtureKind::Basic);
  const auto folder = [this](const char* name) {
    std::filesystem::create_directories(dir.path() / name);
    return dir.path() / name;
  };
  {
    test::SimulatedPager busy(folder("read"), pagerImage, {"--fault", "answer:B"});
    Connect(busy);
    form.readPagerClick();
    busy.Finish();
  }
  EXPECT_TRUE(form.CodeplugForms().empty());
  EXPECT_EQ(BoxTexts(), std::vector{test::MessageText(kErrRequestBusy)});

  env.sink.boxes.clear();
  {
    test::SimulatedPager pager(folder("good"), pagerImage, {});
    Connect(pager);
    form.readPagerClick();
    pager.Finish();
  }
  ASSERT_EQ(form.CodeplugForms().size(), 1u);
  {
    test::SimulatedPager busy(folder("write"), pagerImage, {"--fault", "answer:B"});
    Connect(busy);
    form.writePagerClick();
    busy.Finish();
  }
  EXPECT_EQ(BoxTexts(), std::vector{test::MessageText(kErrRequestBusy)});
}

// A GSM pager whose GSM message reception is on or off.
ImageBytes GsmPager(bool reception) {
  ImageBytes image = test::ActiveProfileFixture(FixtureKind::Gsm);
  image[kReceptionOffset] =
      static_cast<std::uint8_t>(reception ? image[kReceptionOffset] | kReceptionBit
                                          : image[kReceptionOffset] & ~kReceptionBit);
  test::RecomputeChecksums(image);
  return image;
}

bool ReceptionOn(const ImageBytes& image) { return (image[kReceptionOffset] & kReceptionBit) != 0; }

// Read from a pager with GSM message reception on, a codeplug keeps that setting until it is
// saved, though no page shows it: a pager with reception off refuses it, and the
// message's way out (a save) lets the same write through.
TEST_F(PagerLinkTest, ReceptionOnInTheCodeplugAloneIsMendedByASave) {
  {
    test::SimulatedPager read(Folder("read"), GsmPager(true), {});
    Connect(read);
    form.readPagerClick();
  }
  ASSERT_EQ(form.CodeplugForms().size(), 1u);
  test::SimulatedPager pager(Folder("write"), GsmPager(false), {});
  Connect(pager);
  form.writePagerClick();
  EXPECT_EQ(BoxTexts(), std::vector{test::MessageText(kReceptionOnlyInTheCodeplug)});

  env.sink.boxes.clear();
  dialogs.saveName = QString::fromStdString((dir.path() / "saved.cp").string());
  form.menuFileSaveAs2Click();
  EXPECT_FALSE(ReceptionOn(test::ReadCodeplugImage(dialogs.saveName)));
  form.writePagerClick();
  pager.Finish();
  EXPECT_EQ(BoxTexts(), std::vector{test::MessageText(kMsgWritten)});
  EXPECT_EQ(pager.List("areas_written"), (std::vector<std::string>{"block1", "block2"}));
  EXPECT_FALSE(ReceptionOn(pager.image()));
}

// A codeplug with GSM message reception off cannot be switched on, so a pager with reception on
// refuses it; the message's way out (the pager's own codeplug, read and written back, switches
// the pager's reception off) lets the same write through.
TEST_F(PagerLinkTest, ReceptionOnInThePagerAloneIsMendedThroughThePagersOwnCodeplug) {
  dialogs.openNames = {test::WriteCodeplugFile(dir.path() / "mine.cp", GsmPager(false))};
  form.menuFileOpen2Click();
  ASSERT_EQ(form.CodeplugForms().size(), 1u);
  TFormCodeplug* mine = form.ActiveCodeplugForm();
  test::SimulatedPager pager(Folder("pager"), GsmPager(true), {});
  Connect(pager);
  form.writePagerClick();
  EXPECT_EQ(BoxTexts(), std::vector{test::MessageText(kReceptionOnlyInThePager)});

  env.sink.boxes.clear();
  form.readPagerClick();
  ASSERT_EQ(form.CodeplugForms().size(), 2u);
  form.writePagerClick();
  form.MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(mine->parentWidget()));
  ASSERT_EQ(form.ActiveCodeplugForm(), mine);
  form.writePagerClick();
  pager.Finish();
  EXPECT_EQ(BoxTexts(),
            (std::vector{test::MessageText(kMsgWritten), test::MessageText(kMsgWritten)}));
  EXPECT_EQ(pager.List("areas_written"),
            (std::vector<std::string>{"block1", "block2", "block1", "block2"}));
  EXPECT_FALSE(ReceptionOn(pager.image()));
}

// Where the program knows which case of a refusal it met, reading or writing, it says that
// case's text under the code.
TEST_F(PagerLinkTest, AReadOrWriteSaysWhichCaseItMet) {
  struct Road {
    const char* what;
    std::function<void()> before;  // the windows already open
    ImageBytes pager;
    std::vector<std::string> options;
    bool write;
    CodeText said;
  };
  const ImageBytes basic = test::ActiveProfileFixture(FixtureKind::Basic);
  ImageBytes otherModel = basic;
  otherModel[1] = 0x03;
  test::RecomputeChecksums(otherModel);
  ImageBytes brokenDirectory = basic;
  WriteWordLE(&brokenDirectory[0x19E0], 0xFF00);  // the logo block leaves the pager's blocks
  test::RecomputeChecksums(brokenDirectory);
  const auto openBasic = [&] {
    dialogs.openNames = {test::WriteCodeplugFile(dir.path() / "basic.cp", basic)};
    form.menuFileOpen2Click();
  };
  const Road roads[] = {
      {"read of another pager than the open codeplugs'",
       openBasic,
       test::ActiveProfileFixture(FixtureKind::Gsm),
       {},
       false,
       kReadOfAnotherPager},
      {"write to a pager of another model", openBasic, otherModel, {}, true, kWriteToAnotherPager},
      // Not the reception texts: their ways out are for a pager the codeplug was made for.
      {"write to a GSM pager whose reception is on",
       openBasic,
       GsmPager(true),
       {},
       true,
       kWriteToAnotherPager},
      {"pager changed during a read",
       nullptr,
       basic,
       {"--fault", "changed-identity:000330:1"},
       false,
       kPagerChangedDuringOperation},
      {"pager changed during a write",
       openBasic,
       basic,
       {"--fault", "changed-identity:000330:1"},
       true,
       kPagerChangedDuringOperation},
      {"codeplug read that is not valid",
       nullptr,
       brokenDirectory,
       {},
       false,
       kInvalidCodeplugRead},
  };
  int n = 0;
  for (const Road& road : roads) {
    SCOPED_TRACE(road.what);
    if (road.before) road.before();
    test::SimulatedPager pager(Folder(std::to_string(++n)), road.pager, road.options);
    Connect(pager);
    env.sink.boxes.clear();
    const std::size_t windows = form.CodeplugForms().size();
    if (road.write) {
      form.writePagerClick();
    } else {
      form.readPagerClick();
    }
    pager.Finish();
    EXPECT_EQ(BoxTexts(), std::vector{test::MessageText(road.said)});
    EXPECT_EQ(form.CodeplugForms().size(), windows);
    EXPECT_EQ(pager.List("areas_written"), std::vector<std::string>{});
    for (TFormCodeplug* window : form.CodeplugForms()) window->parentWidget()->close();
    ASSERT_TRUE(form.CodeplugForms().empty());
  }
}

}  // namespace
}  // namespace k7

namespace k7 {
namespace {

// Page edits written to a simulated pager and read back from it.
class PageEditsTest : public test::SimulatedPagerShellTest {
 protected:
  // Reads a pager holding the image into a new window.
  TFormCodeplug* Read(const ImageBytes& image) {
    const std::filesystem::path folder = dir.path() / std::to_string(pagers_.size());
    std::filesystem::create_directories(folder);
    pagers_.push_back(
        std::make_unique<test::SimulatedPager>(folder, image, std::vector<std::string>{}));
    Connect(*pagers_.back());
    const std::size_t windows = form.CodeplugForms().size();
    form.readPagerClick();
    EXPECT_EQ(form.CodeplugForms().size(), windows + 1);
    return form.CodeplugForms().size() > windows ? form.CodeplugForms().back() : nullptr;
  }
  void Focus(TFormCodeplug* window, int section) {
    form.TreeOf(window)->setCurrentItem(form.TreeOf(window)->Section(section));
  }
  // Writes the window to the last pager read; what the pager holds then.
  ImageBytes Write() {
    form.writePagerClick();
    pagers_.back()->Finish();
    EXPECT_FALSE(env.sink.boxes.empty());
    if (!env.sink.boxes.empty()) {
      EXPECT_EQ(env.sink.boxes.back().text, test::MessageText(kMsgWritten));
    }
    return pagers_.back()->image();
  }

 private:
  std::vector<std::unique_ptr<test::SimulatedPager>> pagers_;
};

// Settings edited on the Alert, Features and Password / OTA pages reach the pager and come back
// with the next read.
TEST_F(PageEditsTest, AlertFeaturesAndPasswordPages) {
  TFormCodeplug* window = Read(test::ActiveProfileFixture(FixtureKind::Basic));
  ASSERT_NE(window, nullptr);
  Focus(window, 4);  // Alert
  Choose(window->FrameAlert1->findChild<QComboBox*>("cb_cpbMpc_Alert_Duration"), 3);
  Focus(window, 6);  // Features
  Choose(window->FrameFeature1->findChild<QComboBox*>("cb_cpbDis_Optimal_Contrast"), 8);
  Focus(window, 5);  // Password / OTA
  window->FramePwd1->findChild<QLineEdit*>("ed_cpbPfc_Rd_Msg_Super_Pswd")->setText("UUUUDDDDLLRR");
  window->FramePwd1->findChild<QLineEdit*>("ed_cpwPfc_Rd_Msg_Ower_Pswd")->setText("DRUL");
  Focus(window, 0);
  ASSERT_EQ(window->ShownPage(), kPageGeneral);

  const ImageBytes written = Write();
  EXPECT_EQ(written[0x1893], 30);
  EXPECT_EQ(written[0x0FDA], 8);
  EXPECT_EQ(written[0x0FC1] & 0x07, 2);

  // The same pager, switched on again with what it was given.
  TFormCodeplug* read = Read(written);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->FrameAlert1->findChild<QComboBox*>("cb_cpbMpc_Alert_Duration")->currentIndex(),
            3);
  EXPECT_EQ(
      read->FrameFeature1->findChild<QComboBox*>("cb_cpbDis_Optimal_Contrast")->currentIndex(), 8);
  EXPECT_EQ(read->FramePwd1->findChild<QLineEdit*>("ed_cpbPfc_Rd_Msg_Super_Pswd")->text(),
            "UUUUDDDDLLRR");
  EXPECT_EQ(read->FramePwd1->findChild<QLineEdit*>("ed_cpwPfc_Rd_Msg_Ower_Pswd")->text(), "DRUL");
}

// GSM and canned-message settings of a GSM pager reach the pager and come back with the next
// read.
TEST_F(PageEditsTest, GsmAndCannedMessagePages) {
  const auto edit = [](TFormCodeplug* w, const char* name) {
    return w->FrameGsm1->findChild<QLineEdit*>(name);
  };
  const auto responseAck = [](TFormCodeplug* w) {
    return w->FrameGsm1->findChild<QCheckBox*>("ck_cpbFma_Customer_ACK_Mode_Selete_b2_2");
  };
  const auto grid = [](TFormCodeplug* w) {
    return w->FrameCannedMsg1->findChild<QTableWidget*>("TntStringGrid1");
  };
  TFormCodeplug* window = Read(test::ActiveProfileFixture(FixtureKind::Gsm));
  ASSERT_NE(window, nullptr);
  Focus(window, 8);  // GSM
  ASSERT_EQ(window->ShownPage(), kPageGsm);
  edit(window, "ed_cpbGsc_Msg_PagerID")->setText("7654321");
  edit(window, "ed_cpwFma_Customer_ACK_Leading_Code2")->setText("ZZ");
  responseAck(window)->setChecked(true);
  edit(window, "ed_GSM_CAN_Message_Content_01")->setText("On my way");
  edit(window, "ed_cpbGss_GPRS_APN")->setText("apn.example");
  Focus(window, 9);  // Canned messages
  ASSERT_EQ(window->ShownPage(), kPageCannedMsg);
  grid(window)->item(0, 0)->setText("Call me");
  Focus(window, 0);
  ASSERT_EQ(window->ShownPage(), kPageGeneral);

  const ImageBytes written = Write();
  EXPECT_TRUE(VerifyGsmBlockChecksum(written));
  EXPECT_EQ(std::string(written.begin() + 0x7D0A, written.begin() + 0x7D11), "7654321");
  EXPECT_EQ(written[0x81C2], 'Z');
  EXPECT_EQ(written[0x81CF], 0x04);  // response ACK of code 2

  TFormCodeplug* read = Read(written);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(edit(read, "ed_cpbGsc_Msg_PagerID")->text(), "7654321");
  EXPECT_EQ(edit(read, "ed_cpwFma_Customer_ACK_Leading_Code2")->text(), "ZZ");
  EXPECT_TRUE(responseAck(read)->isChecked());
  EXPECT_EQ(edit(read, "ed_GSM_CAN_Message_Content_01")->text(), "On my way");
  EXPECT_EQ(edit(read, "ed_cpbGss_GPRS_APN")->text(), "apn.example");
  EXPECT_EQ(grid(read)->item(0, 0)->text(), "Call me");
}

}  // namespace
}  // namespace k7
