/*
 * Starts the program. It builds the application, fills the shared services with the message sink,
 * the dialogs, the pager dispatcher and the tone player, and wires them to the main form. The
 * single-instance check then either hands the start over to a copy that is already running or lets
 * this one show the form and run the event loop.
 */
#include <QApplication>
#include <QStatusBar>
#include <exception>

#include "common/ProgramState.h"
#include "common/qt/QtMessageSink.h"
#include "common/qt/QtText.h"
#include "link/ui/QtPortSettings.h"
#include "link/ui/QtToolFileDialogs.h"
#include "platform/ToneSetup.h"
#include "platform/qt/ModuleTonePlayer.h"
#include "shell/ApplicationSetup.h"
#include "shell/LinkPagerDispatcher.h"
#include "shell/MainForm.h"
#include "shell/QtFileDialogs.h"
#include "shell/QtUrlOpener.h"
#include "shell/SingleInstance.h"

namespace {

// Exceptions must not cross the event loop: show them and carry on.
class K7Application : public QApplication {
 public:
  using QApplication::QApplication;

  // Every event passes through here, so an exception thrown by any handler is caught and shown as
  // a message, and the event counts as unhandled. The messages service is set in main before the
  // event loop starts.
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
  k7::SetUpApplication(app);

  k7::QtMessageSink messageSink;
  auto& services = k7::Services();
  // The program folder is kept as a UTF-16 string built from the executable's own folder.
  services.programFolder = QCoreApplication::applicationDirPath().toStdU16String();
  services.messages = &messageSink;

  k7::QtFileDialogs fileDialogs;
  k7::QtToolFileDialogs toolDialogs;
  k7::QtUrlOpener urlOpener;
  k7::QtPortSettings portSettings;
  k7::LinkPagerDispatcher pagerDispatcher;
  k7::TMainForm mainForm({&fileDialogs, &urlOpener, &pagerDispatcher, &portSettings, &toolDialogs,
                          k7::ReadMakerUrlSetting()});
  // The dispatcher gets its window only after the form exists, because the form is built with a
  // pointer to the dispatcher.
  pagerDispatcher.SetMainWindow(&mainForm);

  // Why the previews are silent goes to the status bar.
  k7::ModuleTonePlayer tonePlayer(QCoreApplication::applicationDirPath(), k7::StandardToneSetup(),
                                  [&](const std::string& text) {
                                    // The player and the form are both locals of main, so the form
                                    // this refers to outlives every notice the player sends.
                                    mainForm.statusBar()->showMessage(QString::fromStdString(text));
                                  });
  services.tonePlayer = &tonePlayer;
  mainForm.SetCommPortChooser([&] { pagerDispatcher.ChooseCommPort(portSettings, &mainForm); });

  // Named after the designed caption, before the language file replaces it.
  k7::SingleInstance instance(mainForm.windowTitle());
  // A later start has already asked the running copy to come to the front, so it ends at once with
  // a zero exit code and shows nothing.
  if (!instance.Acquire()) return 0;
  QObject::connect(&instance, &k7::SingleInstance::RaiseRequested, &mainForm,
                   &k7::TMainForm::BringToFront);

  // Exits with code 1 when the form fails to show, before the window is maximized or the event
  // loop starts.
  if (!mainForm.FormShow()) return 1;
  mainForm.showMaximized();
  return app.exec();
}
