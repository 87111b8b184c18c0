#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidgetItem>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "GuiTestSupport.h"
#include "codeplug/Checksum.h"
#include "codeplug/Codeplug.h"
#include "codeplug/CodeplugFile.h"
#include "codeplug/CodeplugImage.h"
#include "codeplug/SRecords.h"
#include "common/ErrorCodes.h"
#include "common/LanguagePack.h"
#include "common/MessageSink.h"
#include "common/Messages.h"
#include "common/ProgramState.h"
#include "common/qt/QtText.h"
#include "fixtures/CodeplugFixtures.h"
#include "link/ui/ToolFileDialogs.h"
#include "pages/FrameGsm.h"
#include "platform/AtomicFile.h"
#include "platform/TonePlayer.h"
#include "shell/CodeplugForm.h"
#include "shell/FileDialogs.h"
#include "shell/MainForm.h"
#include "shell/PageTree.h"
#include "shell/PagerDispatcher.h"
#include "shell/UrlOpener.h"
#include "support/TestSupport.h"

namespace k7::test {

// Hands out chosen file names in place of the dialogs.
class FakeFileDialogs : public FileDialogs {
 public:
  QStringList OpenFileNames(QWidget* parent) override {
    ++openCalls;
    if (whileOpen) whileOpen(parent);
    return openNames;
  }
  QString SaveFileName(QWidget* parent) override {
    ++saveCalls;
    if (whileOpen) whileOpen(parent);
    return saveName;
  }
  QString ReportFileName(QWidget*) override {
    ++reportCalls;
    return reportName;
  }

  QStringList openNames;
  QString saveName;
  QString reportName;
  int openCalls = 0;
  int saveCalls = 0;
  int reportCalls = 0;
  // Runs where the dialog would be shown, with the dialog's parent.
  std::function<void(QWidget*)> whileOpen;
};

// Hands out chosen files in place of the tools' file choosers.
class FakeToolFileDialogs : public ToolFileDialogs {
 public:
  QString UserGuideFileName(QWidget*) override { return userGuideName; }
  QString PictureFileName(QWidget*) override { return pictureName; }

  QString userGuideName;
  QString pictureName;
};

class RecordingUrlOpener : public UrlOpener {
 public:
  bool OpenUrl(const QUrl& url) override {
    urls.push_back(url);
    return opens;
  }
  std::vector<QUrl> urls;
  bool opens = true;  // false: as when no launcher could be started
};

// Answers pager operations with chosen results; a successful read hands over a fresh codeplug.
class FakePagerDispatcher : public PagerDispatcher {
 public:
  struct Call {
    int operation;
    Codeplug* writeCodeplug;
    std::optional<TPagerIdentity> identity;
    bool mainWindowEnabled;
  };

  int RunPagerOperation(int operation, PagerTransfer& transfer) override {
    calls.push_back({operation, transfer.writeCodeplug, transfer.codeplugIdentity,
                     mainWindow != nullptr && mainWindow->isEnabled()});
    if (transfer.userGuide) guides.push_back(*transfer.userGuide);
    for (const int percent : progressSteps) {
      if (transfer.progress) transfer.progress(percent);
    }
    if (during) during();
    const int result = results.empty() ? 1 : results.front();
    if (!results.empty()) results.pop_front();
    if (operation == kOpReadPager && result == 1 && makeCodeplug) {
      transfer.readCodeplug = makeCodeplug();
    }
    return result;
  }

  std::deque<int> results;
  std::function<std::unique_ptr<Codeplug>()> makeCodeplug;
  std::vector<Call> calls;
  QWidget* mainWindow = nullptr;
  std::vector<UserGuideImage> guides;  // every user guide sent
  std::vector<int> progressSteps;      // reported as the operation's progress, in turn
  std::function<void()> during;        // runs while the operation does
};

// A control a page test names, with its help tag and the language line of its caption (-1: no
// caption of its own).
struct ControlCase {
  const char* name;
  int tag;
  int line;
};

// Each named control is on page with its help tag; one with a caption line shows that line, which
// is not empty, as a label's text, a group box's title or a check box's text.
inline void ExpectNamesTagsAndCaptions(const QWidget* page, std::span<const ControlCase> cases,
                                       const TextList& lines) {
  for (const ControlCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto* widget = page->findChild<QWidget*>(c.name);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->property("helpTag").toInt(), c.tag);
    if (c.line < 0) continue;
    const QString caption = ToQString(lines[static_cast<std::size_t>(c.line)]);
    EXPECT_FALSE(caption.isEmpty());
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
      EXPECT_EQ(label->text(), caption);
    } else if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
      EXPECT_EQ(group->title(), caption);
    } else if (const auto* box = qobject_cast<const QCheckBox*>(widget)) {
      EXPECT_EQ(box->text(), caption);
    } else {
      ADD_FAILURE() << "a caption line on a control that shows none";
    }
  }
}

// The text a code shows, its own line ("msg.l" line -code - 1) or the line of one of its cases,
// with the values it names in place of its "%1", "%2" and so on: as many as the text declares.
inline std::u16string MessageText(CodeText shown,
                                  std::initializer_list<std::u16string> values = {}) {
  if (values.size() != 0) {
    EXPECT_EQ(values.size(), static_cast<std::size_t>(shown.values)) << "line " << shown.line;
  }
  const auto lines = zelLangPack().LoadLanguageFile("msg.l");
  std::u16string text = lines ? (*lines)[static_cast<std::size_t>(shown.line)] : std::u16string();
  std::u16string placeholder = u"%1";
  for (const std::u16string& value : values) {
    for (auto at = text.find(placeholder); at != std::u16string::npos;
         at = text.find(placeholder, at + value.size())) {
      text.replace(at, placeholder.size(), value);
    }
    ++placeholder[1];
  }
  return text;
}
inline std::u16string MessageText(int code, std::initializer_list<std::u16string> values = {}) {
  return MessageText(OwnText(code), values);
}

// Whether a box's text is that text of a code, whatever values it names.
inline bool IsMessage(const std::u16string& text, CodeText shown) {
  const QString line = QString::fromStdU16String(MessageText(shown));
  QString pattern;
  for (const QString& part : line.split(QRegularExpression("%[1-9]"))) {
    if (!pattern.isEmpty()) pattern += ".*";
    pattern += QRegularExpression::escape(part);
  }
  return QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                            QRegularExpression::DotMatchesEverythingOption)
      .match(QString::fromStdU16String(text))
      .hasMatch();
}
inline bool IsMessage(const std::u16string& text, int code) {
  return IsMessage(text, OwnText(code));
}

// The texts, in turn, are those texts of codes.
inline ::testing::AssertionResult AreCodeTexts(const std::vector<std::u16string>& texts,
                                               const std::vector<CodeText>& shown) {
  bool same = texts.size() == shown.size();
  for (std::size_t i = 0; same && i < texts.size(); ++i) same = IsMessage(texts[i], shown[i]);
  if (same) return ::testing::AssertionSuccess();
  ::testing::AssertionResult failure = ::testing::AssertionFailure() << "said:";
  for (const std::u16string& text : texts) {
    failure << " \"" << QString::fromStdU16String(text).toStdString() << "\"";
  }
  failure << "; expected the texts of the codes (and lines)";
  for (const CodeText& t : shown) failure << " " << t.code << " (" << t.line << ")";
  return failure;
}
// The texts, in turn, are the messages of the codes.
inline ::testing::AssertionResult AreMessages(const std::vector<std::u16string>& texts,
                                              const std::vector<int>& codes) {
  std::vector<CodeText> shown;
  for (const int code : codes) shown.push_back(OwnText(code));
  return AreCodeTexts(texts, shown);
}

// Writes an image as a codeplug file.
inline QString WriteCodeplugFile(const std::filesystem::path& path, const ImageBytes& image) {
  WriteFile(path, WriteCodeplugRecords(image));
  return QString::fromStdString(path.string());
}

inline std::string ReadFileText(const QString& path) {
  return ReadWholeFile(path.toStdString(), kMaxRecordFileSize).value_or("");
}

// The image a codeplug file holds; a zero image when there is none.
inline ImageBytes ReadCodeplugImage(const QString& path) {
  ImageBytes image{};
  IdentityState identities;  // reading back binds no first identity
  ReadCodeplugRecords(ReadFileText(path), image, identities);
  return image;
}

// Records the tone files asked for in place of playing them.
class RecordingTonePlayer : public TonePlayer {
 public:
  void Play(const std::filesystem::path& file) override { files.push_back(file); }
  std::vector<std::filesystem::path> files;
};

// The offsets of the checksum words every save rewrites.
inline bool IsChecksumByte(std::size_t offset) {
  std::set<std::size_t> words = {kBlock1ChecksumOffset, kBlock2ChecksumOffset,
                                 kGsmBlockChecksumOffset};
  for (const ImageRegion& block : kDefaultBlockRegions) words.insert(block.end() - 2u);
  return words.count(offset) != 0 || words.count(offset - 1) != 0;
}

// The offsets where two images differ, checksum words left out.
inline std::set<std::size_t> ChangedBytes(const ImageBytes& a, const ImageBytes& b) {
  std::set<std::size_t> changed;
  for (std::size_t i = 0; i < kImageSize; ++i) {
    if (a[i] != b[i] && !IsChecksumByte(i)) changed.insert(i);
  }
  return changed;
}

// Puts in front the tabs that hold a control.
inline void ShowTabsOf(QWidget* control) {
  for (QWidget* page = control; page->parentWidget() != nullptr; page = page->parentWidget()) {
    QWidget* stack = page->parentWidget();
    if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()); tabs != nullptr) {
      if (tabs->indexOf(page) >= 0) tabs->setCurrentWidget(page);
    }
  }
}

// Leaves a control as the user does, with Tab: its window shown and active, its tab in front
// and the focus in it first. What the page does on leaving it has run when this returns.
inline void TabOutOf(QWidget* control) {
  ShowTabsOf(control);
  QWidget* window = control->window();
  window->show();
  window->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(window));
  control->setFocus(Qt::MouseFocusReason);
  EXPECT_TRUE(control->hasFocus()) << control->objectName().toStdString();
  QTest::keyClick(control, Qt::Key_Tab);
  QApplication::processEvents();
}

// Chooses every node of a window's page tree that can be chosen, as a click on it would, top to
// bottom (each section followed by its RIC or profile nodes), and every tab of the GSM page when
// it is shown; ends on the General page.
inline void VisitEveryPage(TMainForm& form, TFormCodeplug* window) {
  TPageTree* tree = form.TreeOf(window);
  const auto choose = [&](QTreeWidgetItem* node) {
    if (!(node->flags() & Qt::ItemIsEnabled)) return;
    tree->setCurrentItem(node);
    if (tree->currentItem() == node && window->ShownPage() == kPageGsm) {
      auto* tabs = window->FrameGsm1->findChild<QTabWidget*>("TntPageControl1");
      for (int tab = 0; tab < tabs->count(); ++tab) tabs->setCurrentIndex(tab);
      tabs->setCurrentIndex(0);
    }
  };
  // A page may have the tree built anew, so every node is looked up again.
  for (int s = 0; s < tree->Root()->childCount(); ++s) {
    choose(tree->Section(s));
    for (int c = 0; c < tree->Section(s)->childCount(); ++c) choose(tree->Section(s)->child(c));
  }
  choose(tree->Section(0));
}

// The program's main window started in a fresh state with the shipped language files, fake
// file choosers and a dispatcher of pager operations of type Dispatcher.
template <typename Dispatcher>
class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest() { ProgramIdentities() = IdentityState{}; }
  ~MainWindowTest() override { ProgramIdentities() = IdentityState{}; }

  void SetUp() override { ASSERT_TRUE(form.FormShow()); }

  // The texts of the message boxes shown so far, in turn.
  std::vector<std::u16string> BoxTexts() const {
    std::vector<std::u16string> texts;
    for (const auto& box : env.sink.boxes) texts.push_back(box.text);
    return texts;
  }

  TempDir dir;
  ProgramEnvironment env{SourceDir() / "data"};
  FakeFileDialogs dialogs;
  FakeToolFileDialogs toolDialogs;
  RecordingUrlOpener urls;
  Dispatcher dispatcher;
  TMainForm form{ShellServices{&dialogs, &urls, &dispatcher, nullptr, &toolDialogs}};
};

// The main window with pager operations that answer as a test chooses.
class ShellTest : public MainWindowTest<FakePagerDispatcher> {
 protected:
  ShellTest() { dispatcher.mainWindow = &form; }

  // A codeplug window over image, saved as name in the test's folder and opened through
  // File > Open; null when none opened.
  TFormCodeplug* OpenImage(const ImageBytes& image, const std::string& name) {
    OpenFiles({WriteCodeplugFile(dir.path() / name, image)});
    return form.ActiveCodeplugForm();
  }
  // The same over a fixture of kind, first changed by edit (its checksums made right again).
  TFormCodeplug* OpenFixture(FixtureKind kind, const std::function<void(ImageBytes&)>& edit,
                             const std::string& name) {
    ImageBytes image = ActiveProfileFixture(kind);
    if (edit) {
      edit(image);
      RecomputeChecksums(image);
    }
    return OpenImage(image, name);
  }
  // Closes a window by its close box, leaving what was not saved.
  void CloseDiscarding(TFormCodeplug* window) {
    const int answer = std::exchange(env.sink.answer, kButtonNo);
    window->parentWidget()->close();
    env.sink.answer = answer;
  }
  // Chooses a section node of window's page tree, as a click on it does.
  void FocusSection(TFormCodeplug* window, int section) {
    form.TreeOf(window)->setCurrentItem(form.TreeOf(window)->Section(section));
  }

  // Leaves page, shown in window, for the General page: kOk when the page let the user go, else
  // the one of codes whose error message kept the user there (0 for anything else).
  int LeavePage(TFormCodeplug* window, int page, std::initializer_list<int> codes) {
    const std::size_t boxes = env.sink.boxes.size();
    FocusSection(window, 0);
    if (window->ShownPage() != page) return env.sink.boxes.size() == boxes ? kOk : 0;
    if (env.sink.boxes.size() != boxes + 1) return 0;
    EXPECT_EQ(env.sink.boxes.back().kind, TMessageKind::Error);
    for (const int code : codes) {
      if (IsMessage(env.sink.boxes.back().text, code)) return code;
    }
    return 0;
  }

  // Opens files through File > Open.
  void OpenFiles(const QStringList& files) {
    dialogs.openNames = files;
    form.menuFileOpen2Click();
  }

  // Decodes an image as Open would, for comparisons with the core alone.
  std::unique_ptr<Codeplug> Decode(const QString& file) {
    std::unique_ptr<Codeplug> codeplug;
    const auto first = ProgramIdentities().FirstIdentity;
    EXPECT_EQ(OpenCodeplugFile(file.toStdString(), CodecContext{}, codeplug), 1);
    ProgramIdentities().FirstIdentity = first;
    return codeplug;
  }

  // File > Save As under a name in the test folder; the image of the file written, or a zero
  // image when nothing was written.
  ImageBytes SaveAs(const std::string& name) {
    dialogs.saveName = QString::fromStdString((dir.path() / name).string());
    form.menuFileSaveAs2Click();
    return ReadCodeplugImage(dialogs.saveName);
  }
};

}  // namespace k7::test
