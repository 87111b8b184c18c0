#include "X11Support.h"

#include <xcb/xcb.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "GuiTestSupport.h"

namespace k7::test {
namespace {

QString Xprop(const QStringList& args) {
  QProcess xprop;
  xprop.start("xprop", args);
  if (!xprop.waitForFinished(5000)) return {};
  return QString::fromUtf8(xprop.readAllStandardOutput());
}

// Answers the message box in front once it is the active window; gives up waiting for that
// after a while, so that a box the window manager never activates cannot hang a test.
class BoxAnswerer : public QObject {
 public:
  explicit BoxAnswerer(int answer) : answer_(answer) {
    waited_.start();
    connect(&poll_, &QTimer::timeout, this, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      if (!IsActiveOnDisplay(*box) && waited_.elapsed() < kWindowManagerWaitMs) return;
      const QMessageBox::StandardButton chosen = answer_ == kButtonYes      ? QMessageBox::Yes
                                                 : answer_ == kButtonNo     ? QMessageBox::No
                                                 : answer_ == kButtonCancel ? QMessageBox::Cancel
                                                                            : QMessageBox::Ok;
      QAbstractButton* button = box->button(chosen);
      if (button == nullptr) button = box->button(QMessageBox::Ok);
      if (button != nullptr) button->click();
    });
    poll_.start(50);
  }

 private:
  int answer_;
  QElapsedTimer waited_;
  QTimer poll_;
};

std::vector<WId> WindowIds(const QString& text) {
  std::vector<WId> ids;
  const QRegularExpression hex("0x[0-9a-fA-F]+");
  const int hash = text.indexOf('#');
  if (hash < 0) return ids;
  for (auto it = hex.globalMatch(text.mid(hash)); it.hasNext();) {
    ids.push_back(static_cast<WId>(it.next().captured().toULongLong(nullptr, 16)));
  }
  return ids;
}

}  // namespace

bool WaitUntil(const std::function<bool()>& condition, int ms) {
  QElapsedTimer timer;
  timer.start();
  for (;;) {
    // What is already posted (a layout, a queued reaction) counts before the first look.
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    if (condition()) return true;
    if (timer.elapsed() > ms) return false;
    QThread::msleep(5);
  }
}

bool ShowMaximizedAndActive(QWidget& window) {
  window.showMaximized();
  return WaitUntil([&window] { return IsActiveOnDisplay(window); });
}

void Settle(int ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
}

std::vector<WId> StackingOrder() {
  QApplication::sync();
  return WindowIds(Xprop({"-root", "_NET_CLIENT_LIST_STACKING"}));
}

WId ActiveXWindow() {
  QApplication::sync();
  const auto ids = WindowIds(Xprop({"-root", "_NET_ACTIVE_WINDOW"}));
  return ids.empty() ? 0 : ids.front();
}

QString WindowProperty(WId window, const char* property) {
  QApplication::sync();
  const QString text = Xprop({"-id", QString::number(window), property});
  const int equals = text.indexOf(" = ");
  if (equals < 0) return {};
  QString value = text.mid(equals + 3).trimmed();
  if (value.startsWith('"') && value.endsWith('"')) value = value.mid(1, value.size() - 2);
  return value;
}

bool IsActiveOnDisplay(const QWidget& window) {
  // Qt takes the echo of its own activation request for the activation, before the window
  // manager acted. A window closed then never had the keyboard, and the focus-out Qt makes up for
  // it is followed by no focus-in: the program's window stays inactive.
  return window.isActiveWindow() && ActiveXWindow() == window.winId();
}

int StackingIndex(const QWidget& window) {
  const auto order = StackingOrder();
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (order[i] == window.winId()) return static_cast<int>(i);
  }
  return -1;
}

namespace {

// Sends the window manager a request about a window through a connection of its own, like a
// task bar's: the request reaches the window manager alone.
bool AskWindowManager(const QWidget& window, const char* request, std::uint32_t first,
                      std::uint32_t second) {
  const std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> connection(
      xcb_connect(nullptr, nullptr), xcb_disconnect);
  if (xcb_connection_has_error(connection.get()) != 0) return false;
  const std::unique_ptr<xcb_intern_atom_reply_t, void (*)(void*)> atom(
      xcb_intern_atom_reply(connection.get(),
                            xcb_intern_atom(connection.get(), 0, std::strlen(request), request),
                            nullptr),
      std::free);
  if (atom == nullptr) return false;
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = static_cast<xcb_window_t>(window.winId());
  event.type = atom->atom;
  event.data.data32[0] = first;
  event.data.data32[1] = second;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection.get())).data->root;
  xcb_send_event(connection.get(), 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&event));
  // Waits for the server to have passed the request on: closed at once, the connection could
  // take it along unsent.
  const std::unique_ptr<xcb_get_input_focus_reply_t, void (*)(void*)> sync(
      xcb_get_input_focus_reply(connection.get(), xcb_get_input_focus(connection.get()), nullptr),
      std::free);
  return sync != nullptr;
}

}  // namespace

bool AskWindowManagerToClose(const QWidget& window) {
  // From a user's tool, at no particular time.
  return AskWindowManager(window, "_NET_CLOSE_WINDOW", XCB_CURRENT_TIME, 2);
}

bool AskWindowManagerToMinimize(const QWidget& window) {
  // The iconic state of the ICCCM, as a minimize button asks for it.
  return AskWindowManager(window, "WM_CHANGE_STATE", 3, 0);
}

void ShowModalPause(QWidget* parent) {
  QDialog dialog(parent);
  dialog.setWindowTitle("Open");
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel("Choosing a file", &dialog));
  // Closed once the window manager made it the active window, as a user's choice would.
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &dialog, [&dialog] {
    if (IsActiveOnDisplay(dialog)) dialog.accept();
  });
  poll.start(100);
  QTimer::singleShot(kWindowManagerWaitMs, &dialog, &QDialog::reject);
  dialog.exec();
}

void SaveScreenshot(const QString& name) {
  QDir().mkpath(K7_SCREENSHOT_DIR);
  Settle(200);
  const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
  shot.save(QDir(K7_SCREENSHOT_DIR).filePath(name + ".png"));
}

int AnsweringBoxes::ShowBox(std::u16string_view text, std::u16string_view caption,
                            TMessageKind kind) {
  texts.emplace_back(text);
  const BoxAnswerer answerer(
      kind == TMessageKind::YesNo || kind == TMessageKind::YesNoCancel ? answer : kButtonOk);
  return boxes_.ShowBox(text, caption, kind);
}

void AnsweringBoxes::ShowPlain(std::u16string_view text) {
  texts.emplace_back(text);
  const BoxAnswerer answerer(kButtonOk);
  boxes_.ShowPlain(text);
}

}  // namespace k7::test
