/*
 * Tests of the link's windows: the password dialog, the wrapper that shows it and the progress
 * window, and the port chooser. Each test drives the widgets much as a user would, with key events
 * sent straight to a widget and with buttons found by object name and clicked. It then checks the
 * program's global State(), the settings the chooser stored and the waits the dialog asked for
 * through its injected callback. The port chooser runs on in-memory settings, a fixed list of
 * three ports and a port that moves no bytes, all handed to TComm and TForm1. The language pack is
 * set to English before each dialog is shown, since the dialog texts come from its language files.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <optional>
#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "codeplug/TextScrambler.h"
#include "common/LanguagePack.h"
#include "common/ProgramState.h"
#include "common/qt/QtText.h"
#include "link/Comm.h"
#include "link/ui/PortChooser.h"
#include "link/ui/ProgressWindow.h"
#include "link/ui/QtLinkUi.h"
#include "link/ui/SecurityDialog.h"
#include "support/TestSupport.h"

namespace k7 {
namespace {

// Each character is one key press with key code 0 and the character as its text, so the widget
// filters the text as if it were typed. The events go to the widget directly through sendEvent,
// whatever has the focus, and no key release is sent.
void Type(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
  }
}

// One press of a key that carries no text, such as Return or Escape.
void Press(QWidget* widget, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
}

// The bytes the dialog should store for a typed password: the text padded with spaces to 10
// characters, then scrambled with ShiftTextForward. An empty text gives ten scrambled spaces.
// Bytes past the scrambled text stay zero.
std::array<std::uint8_t, 11> Scrambled(const std::string& typed) {
  std::string padded = typed;
  padded.resize(10, ' ');
  const std::string scrambled = ShiftTextForward(padded);
  std::array<std::uint8_t, 11> bytes{};
  std::copy(scrambled.begin(), scrambled.end(), bytes.begin());
  return bytes;
}

// The file must load, because its result is dereferenced without a check.
TextList SecurityLines() {
  State().LanguageId = kEnglishLanguageId;
  return *zelLangPack().LoadLanguageFile("security.l");
}

// Member order matters: env and waits exist before the dialog is built, and edit is looked up
// after it. Every wait the dialog asks for is recorded in milliseconds instead of being waited
// out.
class SecurityDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { zelLangPack().SetLanguageId(kEnglishLanguageId); }

  test::ProgramEnvironment env{test::SourceDir() / "data"};
  std::vector<std::uint64_t> waits;
  TFmSecurity dialog{nullptr, [this](std::uint64_t ms) { waits.push_back(ms); }};
  QLineEdit* edit = dialog.findChild<QLineEdit*>("ed_enter_pwd");
};

// Trace of the typed text: letters go to upper case, digits and spaces stay, and ",?;-" are
// dropped. That leaves "AB1 XZ907Q", which is 10 characters, so the final "8w" no longer fits.
TEST_F(SecurityDialogTest, TakesLettersDigitsAndSpacesInUpperCase) {
  dialog.show();
  Type(edit, "ab1 ,x?;Z90-7q8w");
  EXPECT_EQ(edit->text(), "AB1 XZ907Q") << "punctuation dropped, at most 10 characters";
  edit->clear();
  edit->insert("pa$te");
  EXPECT_EQ(edit->text(), "") << "a pasted text with a foreign character is refused whole";
  edit->insert("paste");
  EXPECT_EQ(edit->text(), "PASTE");
  EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
}

// Setting an old password first proves that Return replaces it. PasswordDialogShown counts the
// showing, and the single recorded wait of 1000 comes after the store.
TEST_F(SecurityDialogTest, EnterStoresThePasswordAndClosesLikeOk) {
  State().LinkPassword = Scrambled("OLD");
  dialog.show();
  EXPECT_EQ(State().PasswordDialogShown, 1);
  Type(edit, "abc");
  Press(edit, Qt::Key_Return);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(State().LinkPassword, Scrambled("ABC"));
  EXPECT_EQ(State().PasswordDialogCancelled, 0);
  EXPECT_EQ(waits, std::vector<std::uint64_t>{1000}) << "stored once, then the wait";
}

// Submitting with nothing typed stores Scrambled(""), which is ten spaces after scrambling.
TEST_F(SecurityDialogTest, EmptyPasswordIsTenSpaces) {
  dialog.show();
  dialog.findChild<QPushButton*>("submitBtn")->click();
  EXPECT_EQ(State().LinkPassword, Scrambled(""));
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// BitBtn1 is the cancel button. No wait is asked for and the old password stays.
TEST_F(SecurityDialogTest, CancelKeepsTheOldPassword) {
  State().LinkPassword = Scrambled("OLD");
  dialog.show();
  Type(edit, "new");
  dialog.findChild<QPushButton*>("BitBtn1")->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(State().PasswordDialogCancelled, 1);
  EXPECT_EQ(State().LinkPassword, Scrambled("OLD"));
  EXPECT_TRUE(waits.empty());
}

// The close request is refused: the dialog stays visible, LanguageFilesOk keeps its value and no
// cancel is counted.
TEST_F(SecurityDialogTest, CloseBoxLeavesItOpenAndTheCloseQuestionStays) {
  dialog.show();
  EXPECT_EQ(State().LanguageFilesOk, 1);
  dialog.close();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(State().LanguageFilesOk, 1);
  EXPECT_EQ(State().PasswordDialogCancelled, 0);
}

TEST_F(SecurityDialogTest, EscapeCancels) {
  State().LinkPassword = Scrambled("OLD");
  dialog.show();
  Type(edit, "new");
  Press(edit, Qt::Key_Escape);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(State().PasswordDialogCancelled, 1);
  EXPECT_EQ(State().LinkPassword, Scrambled("OLD"));
  EXPECT_TRUE(waits.empty());
}

// The caption fits in the title bar: the window is as wide as the caption in a bold face, with
// room for the title bar's buttons.
void ExpectWholeTitle(const QWidget& window) {
  // The caption is measured in the application font made bold, and the window must be at least 100
  // pixels wider than that width.
  QFont bold = QApplication::font();
  bold.setBold(true);
  EXPECT_GE(window.width(), QFontMetrics(bold).horizontalAdvance(window.windowTitle()) + 100)
      << window.windowTitle().toStdString();
}

// Both values of AlnumKeyTyped are tried, each with a fresh dialog built after the flag is set.
TEST_F(SecurityDialogTest, TitleIsWhole) {
  for (const int typed : {0, 1}) {
    State().AlnumKeyTyped = typed;
    TFmSecurity shown;
    shown.show();
    ExpectWholeTitle(shown);
  }
}

// Placed once its prompt has widened it (offscreen: without a frame).
TEST_F(SecurityDialogTest, ShowsCentredWithItsPrompt) {
  // A tolerance of 1 in Manhattan length allows for rounding when the two centres are computed.
  const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
  for (const int typed : {0, 1}) {
    State().AlnumKeyTyped = typed;
    TFmSecurity shown;
    shown.show();
    const QPoint offset = shown.geometry().center() - centre;
    EXPECT_LE(offset.manhattanLength(), 1) << "off by " << offset.x() << ", " << offset.y();
  }
}

// Until a key is typed into a letters-digits-space edit of a page the dialog asks for the
// programming password (the prompt after such a key: PasswordPromptTest).
TEST_F(SecurityDialogTest, TextsComeFromItsLanguageFile) {
  const TextList lines = SecurityLines();
  TFmSecurity shown;
  shown.show();
  const QString prompt = ToQString(lines[3]);
  EXPECT_FALSE(prompt.isEmpty());
  EXPECT_EQ(shown.windowTitle(), prompt);
  EXPECT_EQ(shown.findChild<QLabel*>("lb_enter_pwd")->text(), prompt);
  EXPECT_EQ(shown.findChild<QPushButton*>("submitBtn")->text(), ToQString(lines[8]));
  EXPECT_EQ(shown.findChild<QPushButton*>("BitBtn1")->text(), ToQString(lines[9]));
}

// The dialog is given the disabled main window yet has no parent widget, so it stays enabled. Its
// window is transient for the main window's, which keeps it above that window.
TEST_F(SecurityDialogTest, UsableWhileTheMainWindowIsDisabledYetAboveIt) {
  QWidget mainWindow;
  mainWindow.setEnabled(false);
  TFmSecurity shown(&mainWindow);
  shown.show();
  EXPECT_TRUE(shown.isWindow());
  EXPECT_EQ(shown.parentWidget(), nullptr);
  EXPECT_TRUE(shown.isEnabled());
  ASSERT_NE(shown.windowHandle(), nullptr);
  EXPECT_EQ(shown.windowHandle()->transientParent(), mainWindow.windowHandle());
}

// The dialog stays, with its designed texts, centred on the screen, not on the main window
// (which stands in a corner).
TEST(SecurityDialogStart, MissingLanguageFilesAskTheProgramToClose) {
  // An empty temporary directory gives the program no language files. The close request is
  // counted, not acted on, and after pending events run the dialog is still shown with its
  // fallback "OK" text, centred on the screen rather than on the window at the corner.
  test::TempDir dir;
  test::ProgramEnvironment env{dir.path()};
  zelLangPack().SetLanguageId(kEnglishLanguageId);
  QWidget mainWindow;
  mainWindow.setGeometry(0, 0, 400, 300);
  mainWindow.show();
  int closeRequests = 0;
  TFmSecurity dialog(
      &mainWindow, [](std::uint64_t) {}, [&closeRequests] { ++closeRequests; });
  dialog.show();
  EXPECT_EQ(env.sink.plain, std::vector<std::u16string>{u"Error: Language file not found."});
  EXPECT_EQ(closeRequests, 1);
  QApplication::processEvents();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.findChild<QPushButton*>("submitBtn")->text(), "OK");
  const QPoint offset =
      dialog.geometry().center() - QGuiApplication::primaryScreen()->availableGeometry().center();
  EXPECT_LE(offset.manhattanLength(), 1) << "off by " << offset.x() << ", " << offset.y();
}

// WhileShown runs the first function, which blocks in the modal dialog, and calls the second once
// a TFmSecurity is shown. confirmed starts as the opposite of the expected choice, so the check
// proves it was assigned. The password ends as KEY9 because the cancelling pass keeps the one the
// confirming pass stored.
TEST(QtLinkUiTest, PasswordDialogIsModalAndReportsTheChoice) {
  test::ProgramEnvironment env{test::SourceDir() / "data"};
  zelLangPack().SetLanguageId(kEnglishLanguageId);
  QtLinkUi ui(nullptr, [](std::uint64_t) {});
  for (const bool confirm : {true, false}) {
    bool confirmed = !confirm;
    EXPECT_TRUE(test::WhileShown<TFmSecurity>(
        [&] { confirmed = ui.ShowSecurityDialog(); },
        [confirm](TFmSecurity& dialog) {
          Type(dialog.findChild<QLineEdit*>("ed_enter_pwd"), "key9");
          dialog.findChild<QPushButton*>(confirm ? "submitBtn" : "BitBtn1")->click();
        }));
    EXPECT_EQ(confirmed, confirm);
  }
  EXPECT_EQ(State().LinkPassword, Scrambled("KEY9"));
}

// Trace: with the caption "Transferring", a position of 42 gives the caption "Transferring 42 %"
// and a bar value of 42 out of 100.
TEST(QtLinkUiTest, ProgressWindowShowsThePercentInItsCaption) {
  test::ProgramEnvironment env{test::SourceDir() / "data"};
  State().ProgressCaption = u"Transferring";
  QtLinkUi ui;
  ui.SetProgress(10);  // no window: nothing to show
  QPointer<TFmProgressBar1> window = ui.OpenProgressWindow(true);
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->parentWidget(), nullptr);
  EXPECT_TRUE(window->isEnabled());
  EXPECT_EQ(window->windowTitle(), "Transferring");
  EXPECT_EQ(window->Position(), 0);
  ui.SetProgress(42);
  EXPECT_EQ(window->windowTitle(), "Transferring 42 %");
  EXPECT_EQ(window->ProgressBar1->value(), 42);
  EXPECT_EQ(window->ProgressBar1->maximum(), 100);

  // The user-guide tool's window stays hidden; opening it ends the previous one.
  QPointer<TFmProgressBar1> hidden = ui.OpenProgressWindow(false);
  // The replaced window is deleted later, so posted deletions must be delivered before the
  // QPointer reads null.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(window);
  ui.SetProgress(100);
  EXPECT_FALSE(hidden->isVisible());
  EXPECT_EQ(hidden->Position(), 100);
  ui.CloseProgressWindow();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(hidden);
  EXPECT_EQ(ui.ProgressForm(), nullptr);
}

// This is the same rule as for the password dialog: the window is top-level and enabled, and
// transient for the disabled main window.
TEST(QtLinkUiTest, ProgressWindowIsUsableWhileTheMainWindowIsDisabledYetAboveIt) {
  test::ProgramEnvironment env{test::SourceDir() / "data"};
  QWidget mainWindow;
  mainWindow.show();
  mainWindow.setEnabled(false);
  QtLinkUi ui(&mainWindow);
  QPointer<TFmProgressBar1> window = ui.OpenProgressWindow(true);
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->isEnabled());
  ASSERT_NE(window->windowHandle(), nullptr);
  EXPECT_EQ(window->windowHandle()->transientParent(), mainWindow.windowHandle());
  ui.CloseProgressWindow();
}

// ---------------------------------------------------------------------------------------------
// The port chooser.

class MemorySettings : public PortSettings {
 public:
  // nullopt stands for a port that was never stored.
  std::optional<std::string> ReadCommPort() override { return value; }
  void WriteCommPort(std::string_view path) override { value = std::string(path); }
  std::optional<std::string> value;
};

class ListedPorts : public PortInventory {
 public:
  // A copy is returned on each call, so a test may change ports before the chooser is shown.
  std::vector<TSerialPortInstance> ListSerialPorts() override { return ports; }
  std::vector<TSerialPortInstance> ports;
};

// Open always succeeds and sets open. Close clears it, which is how the tests see that the chooser
// closed the port.
class IdlePort : public SerialPort {
 public:
  bool Open(const std::string&) override { return open = true; }
  void Close() override { open = false; }
  bool IsOpen() const override { return open; }
  std::size_t Write(const std::uint8_t*, std::size_t) override { return 0; }
  std::size_t Read(std::uint8_t*, std::size_t) override { return 0; }
  void Discard() override {}
  void DiscardInput() override {}
  bool open = false;
};

class PortChooserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zelLangPack().SetLanguageId(kEnglishLanguageId);
    // Each entry holds the port, the text listed for it, and a third string that is empty for
    // COM3.
    inventory.ports = {{"COM3", "Communications Port (COM3)", ""},
                       {"COM12", "USB Serial Port (COM12)", "USB\\VID_0403&PID_1011"},
                       {"/dev/ttyUSB1", "ttyUSB1", "USB\\VID_0403&PID_1011"}};
  }
  // The controls are found by object name: TntButton2 applies and TntButton1 cancels.
  QListWidget* List() const { return chooser.findChild<QListWidget*>("TntListBox1"); }
  QString Shown() const { return chooser.findChild<QLineEdit*>("TntEdit2")->text(); }
  void Apply() { chooser.findChild<QPushButton*>("TntButton2")->click(); }

  test::ProgramEnvironment env{test::SourceDir() / "data"};
  MemorySettings settings;
  ListedPorts inventory;
  IdlePort port;
  // comm and chooser are declared after what they are built from, so those members exist before
  // either is constructed.
  TComm comm{port, inventory};
  TForm1 chooser{inventory, settings, comm};
};

// One chooser is reused across all the cases, so the selection is reset before each FormShow. A
// stored name that matches no port, such as COM7, selects no row and is shown as it stands. In the
// last case nothing was stored, so the default is stored and shown.
TEST_F(PortChooserTest, ShowListsThePortsAndSelectsTheStoredOne) {
  struct Case {
    std::optional<std::string> stored;
    int row;
    QString shown;
  };
  const std::vector<Case> cases = {
      {"\\\\.\\COM12", 1, "USB Serial Port (COM12)"},
      {"COM1", 1, "USB Serial Port (COM12)"},  // COM1 inside COM12, the first such entry
      {"COM3", 0, "Communications Port (COM3)"},
      {"/dev/ttyUSB1", 2, "ttyUSB1"},  // a device path selects its own port
      {"COM7", -1, "COM7"},
      {std::nullopt, -1, "/dev/ttyUSB0"},  // never stored: the default is stored and shown
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.value_or("(none)"));
    settings.value = c.stored;
    List()->setCurrentRow(-1);
    chooser.FormShow();
    ASSERT_EQ(List()->count(), 3);
    EXPECT_EQ(List()->item(0)->text(), "Communications Port (COM3)");
    EXPECT_EQ(List()->currentRow(), c.row);
    EXPECT_EQ(Shown(), c.shown);
  }
  EXPECT_EQ(settings.value, std::string(kDefaultCommPort));
}

// Setting the port open first proves that Apply closes it. A name is stored exactly as it was
// read, including the "\\.\" prefix.
TEST_F(PortChooserTest, ApplyWithoutAClickStoresTheStoredNameAndClosesThePort) {
  struct Case {
    std::string stored;
    std::string path;
  };
  for (const Case& c : {Case{"\\\\.\\COM12", "\\\\.\\COM12"}, Case{"COM3", "COM3"},
                        Case{"/dev/ttyACM0", "/dev/ttyACM0"}}) {
    SCOPED_TRACE(c.stored);
    settings.value = c.stored;
    port.open = true;
    chooser.show();
    Apply();
    EXPECT_FALSE(chooser.isVisible());
    EXPECT_EQ(chooser.result(), QDialog::Accepted);
    EXPECT_EQ(settings.value, c.path);
    EXPECT_EQ(State().CommPortPath, c.path);
    EXPECT_FALSE(port.open);
  }
}

// The click is made by emitting the list's signal. The listed text is shown, while the port's path
// is what gets stored.
TEST_F(PortChooserTest, ClickedPortIsApplied) {
  settings.value = "COM3";
  chooser.show();
  QListWidget* list = List();
  emit list->itemClicked(list->item(2));
  EXPECT_EQ(Shown(), "ttyUSB1");
  Apply();
  EXPECT_EQ(State().CommPortName, "/dev/ttyUSB1");
  EXPECT_EQ(settings.value, "/dev/ttyUSB1");
}

TEST_F(PortChooserTest, CancelStoresNothing) {
  settings.value = "COM3";
  State().CommPortPath = "COM3";
  chooser.show();
  emit List()->itemClicked(List()->item(1));
  // Cancelling after a click must leave both the stored setting and the State path untouched.
  chooser.findChild<QPushButton*>("TntButton1")->click();
  EXPECT_EQ(chooser.result(), QDialog::Rejected);
  EXPECT_EQ(settings.value, "COM3");
  EXPECT_EQ(State().CommPortPath, "COM3");
}

// With no ports listed, the stored name is shown and applied unchanged.
TEST_F(PortChooserTest, NoPortsLeaveTheListEmpty) {
  inventory.ports.clear();
  settings.value = "COM3";
  chooser.show();
  EXPECT_EQ(List()->count(), 0);
  EXPECT_EQ(Shown(), "COM3");
  Apply();
  EXPECT_EQ(settings.value, "COM3");
}

TEST_F(PortChooserTest, EscapeCancels) {
  settings.value = "COM3";
  State().CommPortPath = "COM3";
  chooser.show();
  emit List()->itemClicked(List()->item(1));
  List()->setFocus();
  // Escape is sent to the focused list, not to the dialog, and still rejects it.
  Press(List(), Qt::Key_Escape);
  EXPECT_FALSE(chooser.isVisible());
  EXPECT_EQ(chooser.result(), QDialog::Rejected);
  EXPECT_EQ(settings.value, "COM3");
  EXPECT_EQ(State().CommPortPath, "COM3");
}

TEST_F(PortChooserTest, ShowsWholePortNames) {
  const QString longName = "Simulated pager on a long pseudo-terminal path (/tmp/k7-zel/pager)";
  inventory.ports.push_back({"/tmp/k7-zel/pager", longName.toStdString(), ""});
  settings.value = "/tmp/k7-zel/pager";
  chooser.show();
  auto* shown = chooser.findChild<QLineEdit*>("TntEdit2");
  ASSERT_EQ(shown->text(), longName);
  // Not scrolled: the end of the text lies where the whole text's width puts it.
  shown->end(false);
  const QRect cursor = shown->inputMethodQuery(Qt::ImCursorRectangle).toRect();
  EXPECT_GE(cursor.center().x(), shown->fontMetrics().horizontalAdvance(longName));
  EXPECT_LE(cursor.right(), shown->width());
  const int listWidth = List()->viewport()->width();
  EXPECT_GE(listWidth, List()->fontMetrics().horizontalAdvance(longName));
  EXPECT_FALSE(shown->focusPolicy() & Qt::TabFocus) << "read-only: no Tab stop";
}

TEST_F(PortChooserTest, TextsComeFromTheMenuFile) {
  chooser.show();
  State().LanguageId = kEnglishLanguageId;
  const TextList menu = *zelLangPack().LoadLanguageFile("menu.l");
  EXPECT_EQ(chooser.findChild<QLabel*>("TntLabel1")->text(), ToQString(menu[47]));
  EXPECT_EQ(chooser.findChild<QPushButton*>("TntButton1")->text(), ToQString(menu[45]));
  EXPECT_EQ(chooser.findChild<QPushButton*>("TntButton2")->text(), ToQString(menu[46]));
  EXPECT_EQ(chooser.windowTitle(), "Com Port");
}

}  // namespace
}  // namespace k7
