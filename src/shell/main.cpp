#include <QApplication>
#include <exception>

#include "common/ProgramState.h"
#include "platform/qt/QtMessageSink.h"
#include "platform/qt/QtText.h"
#include "shell/MainForm.h"

namespace {

// Exceptions must not cross the event loop: show them and carry on.
class K7Application : public QApplication {
 public:
  using QApplication::QApplication;

  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
      k7::Services().messages->ShowPlain(k7::ToWide(QString::fromUtf8(e.what())));
    } catch (...) {
      k7::Services().messages->ShowPlain(u"Unexpected error.");
    }
    return false;
  }
};

}  // namespace

int main(int argc, char* argv[]) {
  K7Application app(argc, argv);
  app.setApplicationDisplayName("K7 Pager ZEL ");

  k7::QtMessageSink messageSink;
  auto& services = k7::Services();
  services.programFolder = QCoreApplication::applicationDirPath().toStdU16String();
  services.messages = &messageSink;

  k7::TMainForm mainForm;
  if (!mainForm.FormShow()) return 1;
  mainForm.showMaximized();
  return app.exec();
}
