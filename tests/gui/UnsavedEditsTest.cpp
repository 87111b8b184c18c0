// What the user is still typing when a command runs, and the question a codeplug window with
// unsaved changes asks before it closes.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "ShellTestSupport.h"
#include "codeplug/FieldTypes.h"
#include "common/ErrorCodes.h"
#include "common/LanguagePack.h"
#include "common/TextFile.h"
#include "pages/FrameCannedMsg.h"
#include "pages/FrameGsm.h"
#include "report/PrintForm.h"
#include "shell/CodeplugForm.h"

namespace k7 {
namespace {

using test::FixtureKind;

const std::string kTyped = "Typed into a cell";

bool Holds(const ImageBytes& image, const std::string& text) {
  return std::search(image.begin(), image.end(), text.begin(), text.end()) != image.end();
}

class UnsavedEditsTest : public test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    window = OpenFixture(FixtureKind::Gsm, {}, "gsm.cp");
    ASSERT_NE(window, nullptr);
  }

  // Types into the first cell of the Canned page's grid; the cell editor stays open, as when
  // the user goes on to a tool button without pressing Enter.
  void TypeIntoCell() {
    FocusSection(window, kCannedSection);
    ASSERT_EQ(window->ShownPage(), kPageCannedMsg);
    auto* grid = window->FrameCannedMsg1->findChild<QTableWidget*>("TntStringGrid1");
    grid->setCurrentCell(0, 0);
    grid->editItem(grid->item(0, 0));
    auto* editor = grid->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->insert(QString::fromStdString(kTyped));
    ASSERT_TRUE(grid->item(0, 0)->text().isEmpty()) << "the cell takes the text at commit";
  }

  void Print() {
    EXPECT_TRUE(test::WhileShown<TPrintForm>(
        [this] { form.menuPrinterClick(); },
        [](TPrintForm& print) { print.findChild<QPushButton*>("TntButton1")->click(); }));
  }

  void CtrlF4() {
    form.findChild<QAction*>("closeCodeplugWindow")->trigger();
    QApplication::processEvents();
  }
  void CloseBox() {
    window->parentWidget()->close();
    QApplication::processEvents();
  }
  bool IsOpen() const { return form.CodeplugForms().size() == 1; }
  // The GSM fixture in a window of its own, the one of the last case closed without a save.
  void OpenAfresh() {
    env.sink.answer = kButtonNo;
    if (IsOpen()) CloseBox();
    ASSERT_FALSE(IsOpen());
    window = OpenFixture(FixtureKind::Gsm, {}, "gsm.cp");
    ASSERT_NE(window, nullptr);
  }

  // The boxes asking the close question.
  std::size_t CloseQuestions() const {
    return static_cast<std::size_t>(std::count_if(
        env.sink.boxes.begin(), env.sink.boxes.end(),
        [](const auto& box) { return box.text == test::MessageText(kAskSaveBeforeClose); }));
  }

  TFormCodeplug* window = nullptr;
};

// Save As, Write Pager, Printer and closing take a cell that is still being edited.
TEST_F(UnsavedEditsTest, CommandsTakeTheCellStillBeingEdited) {
  struct Case {
    const char* name;
    std::function<void()> run;
    std::function<std::string()> taken;  // the first canned message the command took
  };
  const auto saved = [this] {
    return Holds(test::ReadCodeplugImage(dialogs.saveName), kTyped) ? kTyped : std::string();
  };
  const Case cases[] = {
      {"Save As", [this] { SaveAs("saved.cp"); }, saved},
      {"Write Pager", [this] { form.writePagerClick(); },
       [this] {
         EXPECT_EQ(dispatcher.calls.size(), 1u);
         return dispatcher.calls.empty()
                    ? std::string()
                    : TextOf(dispatcher.calls[0].writeCodeplug->fields.cpbZel_Canned_Text[1]);
       }},
      {"Printer", [this] { Print(); },
       [this] { return TextOf(window->codeplug().fields.cpbZel_Canned_Text[1]); }},
      {"Ctrl+F4, saved",
       [this] {
         env.sink.answer = kButtonYes;
         dialogs.saveName = QString::fromStdString((dir.path() / "closed.cp").string());
         CtrlF4();
       },
       saved},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenAfresh();
    dispatcher.calls.clear();
    TypeIntoCell();
    c.run();
    EXPECT_EQ(c.taken(), kTyped);
  }
}

TEST_F(UnsavedEditsTest, AnUntouchedWindowClosesWithoutAQuestion) {
  for (const FixtureKind kind : test::kAllFixtureKinds) {
    for (const bool closeBox : {false, true}) {
      SCOPED_TRACE(testing::Message() << static_cast<int>(kind) << (closeBox ? " box" : " F4"));
      if (IsOpen()) CloseBox();
      window = OpenFixture(kind, {}, "plain.cp");
      ASSERT_NE(window, nullptr);
      env.sink.boxes.clear();
      closeBox ? CloseBox() : CtrlF4();
      EXPECT_FALSE(IsOpen());
      EXPECT_TRUE(env.sink.boxes.empty());
    }
  }
}

// What the pages rewrite of their own accord is what was opened: a GSM codeplug filing SMS and
// GPRS messages into folder 1, which is not enabled, becomes "no folder" without a question.
TEST_F(UnsavedEditsTest, ThePagesOwnRewritesAreNoUnsavedChange) {
  CloseBox();
  window = OpenFixture(
      FixtureKind::Gsm,
      [](ImageBytes& image) {
        image[0x0B8C] &= 0xFE;  // folder 1 off
        image[0x0225] = 0x00;   // SMS messages into folder 1
        image[0x0226] = 0x00;   // GPRS messages into folder 1
      },
      "rewritten.cp");
  ASSERT_NE(window, nullptr);
  env.sink.boxes.clear();
  CtrlF4();
  EXPECT_FALSE(IsOpen());
  EXPECT_TRUE(env.sink.boxes.empty());
}

TEST_F(UnsavedEditsTest, AnEditedWindowAsksBeforeItCloses) {
  struct Case {
    const char* name;
    int answer;
    QString saveName;  // what the save dialog answers
    bool closes;
    bool written;
  };
  const QString target = QString::fromStdString((dir.path() / "answered.cp").string());
  const Case cases[] = {
      {"save", kButtonYes, target, true, true},
      {"save, dialog cancelled", kButtonYes, QString(), false, false},
      {"discard", kButtonNo, target, true, false},
      {"cancel", kButtonCancel, target, false, false},
  };
  for (const Case& c : cases) {
    for (const bool closeBox : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.name << (closeBox ? ", close box" : ", Ctrl+F4"));
      std::filesystem::remove(target.toStdString());
      OpenAfresh();
      TypeIntoCell();
      env.sink.boxes.clear();
      env.sink.answer = c.answer;
      dialogs.saveName = c.saveName;
      dialogs.saveCalls = 0;
      closeBox ? CloseBox() : CtrlF4();
      ASSERT_EQ(CloseQuestions(), 1u);
      EXPECT_EQ(env.sink.boxes[0].kind, TMessageKind::YesNoCancel);
      EXPECT_EQ(env.sink.boxes.size(), 1u);
      EXPECT_EQ(dialogs.saveCalls, c.answer == kButtonYes ? 1 : 0);
      EXPECT_EQ(IsOpen(), !c.closes);
      EXPECT_EQ(Holds(test::ReadCodeplugImage(target), kTyped), c.written);
      // A window left open still holds the edit, and asks again.
      if (IsOpen()) {
        EXPECT_TRUE(window->HasUnsavedChanges());
      }
    }
  }
}

TEST_F(UnsavedEditsTest, ASavedWindowClosesWithoutAQuestion) {
  TypeIntoCell();
  EXPECT_TRUE(Holds(SaveAs("saved.cp"), kTyped));
  env.sink.boxes.clear();
  CloseBox();
  EXPECT_FALSE(IsOpen());
  EXPECT_TRUE(env.sink.boxes.empty());
}

// A codeplug written to the pager is what the window holds; a write that failed is not.
TEST_F(UnsavedEditsTest, ASuccessfulWriteForgetsTheEdits) {
  for (const int result : {kOk, kErrHandshake}) {
    SCOPED_TRACE(result);
    OpenAfresh();
    TypeIntoCell();
    dispatcher.results = {result};
    form.writePagerClick();
    ASSERT_EQ(dispatcher.calls.size(), 1u);
    dispatcher.calls.clear();
    env.sink.boxes.clear();
    env.sink.answer = kButtonCancel;
    CtrlF4();
    EXPECT_EQ(CloseQuestions(), result == kOk ? 0u : 1u);
    EXPECT_EQ(IsOpen(), result != kOk);
  }
}

// A message file that cannot be read loses no edit: the window asks all the same, in the
// program's own words, and acts on the answer.
TEST_F(UnsavedEditsTest, WithoutTheMessageFileTheQuestionIsAskedInTheProgramsOwnWords) {
  const std::filesystem::path program = dir.path() / "program";
  std::filesystem::create_directories(program);
  std::filesystem::copy(test::SourceDir() / "data/lang", program / "lang",
                        std::filesystem::copy_options::recursive);
  const std::filesystem::path msg = program / "lang/english/msg.l";
  Services().programFolder = program;
  struct Spoil {
    const char* what;
    std::function<void()> spoil;
  };
  const Spoil spoils[] = {
      {"moved away", [&] { std::filesystem::rename(msg, program / "msg.l.away"); }},
      {"a folder in its place",
       [&] {
         std::filesystem::remove(msg);
         std::filesystem::create_directory(msg);
       }},
      {"grown past the loaders' cap",
       [&] { test::WriteFile(msg, std::string(kMaxTextFileSize + 1, '\n')); }},
  };
  const QString target = QString::fromStdString((dir.path() / "kept.cp").string());
  for (const Spoil& spoil : spoils) {
    for (const int answer : {kButtonYes, kButtonNo, kButtonCancel}) {
      SCOPED_TRACE(testing::Message() << spoil.what << ", answer " << answer);
      std::filesystem::remove(target.toStdString());
      std::filesystem::remove_all(msg);
      std::filesystem::copy_file(test::SourceDir() / "data/lang/english/msg.l", msg);
      OpenAfresh();
      TypeIntoCell();
      // A file the program has not read yet in this run.
      State().LoadedLanguageFiles.clear();
      spoil.spoil();
      env.sink.boxes.clear();
      env.sink.plain.clear();
      env.sink.answer = answer;
      dialogs.saveName = target;
      CtrlF4();
      ASSERT_EQ(env.sink.boxes.size(), 1u);
      EXPECT_EQ(env.sink.boxes[0].text,
                u"The codeplug in this window has changes that were not saved. Do you want to "
                u"save them before the window closes?");
      EXPECT_EQ(env.sink.boxes[0].kind, TMessageKind::YesNoCancel);
      EXPECT_EQ(env.sink.plain, std::vector<std::u16string>{kLanguageFileNotFound});
      EXPECT_EQ(IsOpen(), answer == kButtonCancel);
      EXPECT_EQ(Holds(test::ReadCodeplugImage(target), kTyped), answer == kButtonYes);
    }
  }
}

// Closing the program asks its own question only; its windows go without theirs.
TEST_F(UnsavedEditsTest, ClosingTheProgramAsksOnlyItsOwnQuestion) {
  TypeIntoCell();
  env.sink.boxes.clear();
  env.sink.answer = kButtonYes;
  EXPECT_TRUE(form.close());
  QApplication::processEvents();
  EXPECT_EQ(BoxTexts(), std::vector{test::MessageText(kAskCloseProgram)});
}

}  // namespace
}  // namespace k7
