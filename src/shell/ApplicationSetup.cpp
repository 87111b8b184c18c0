#include "shell/ApplicationSetup.h"

#include <QApplication>

// The icon is compiled into the program, as a resource of this library; a static library's
// resources are registered by hand, once.
static void InitProgramResources() {
  static const bool registered = [] {
    Q_INIT_RESOURCE(k7zel);
    return true;
  }();
  (void)registered;
}

namespace k7 {

QIcon ProgramIcon() {
  InitProgramResources();
  return QIcon(QStringLiteral(":/k7zel/k7zel.png"));
}

void SetUpApplication(QApplication& app) {
  app.setWindowIcon(ProgramIcon());
  // Matches data/k7zel.desktop.
  QGuiApplication::setDesktopFileName(QStringLiteral("k7zel"));
}

}  // namespace k7
