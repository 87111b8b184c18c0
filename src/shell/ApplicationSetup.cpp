#include "shell/ApplicationSetup.h"

#include <QApplication>

// The icons are compiled into the program, as a resource of this library; a static library's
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

QIcon ToolIcon(const char* name) {
  InitProgramResources();
  const QString file = QStringLiteral(":/k7zel/tool/") + QLatin1String(name);
  QIcon icon;
  icon.addFile(file + QStringLiteral(".png"), QSize(24, 24));
  icon.addFile(file + QStringLiteral("@2x.png"), QSize(48, 48));
  return icon;
}

void SetUpApplication(QApplication& app) {
  app.setWindowIcon(ProgramIcon());
  // Matches data/k7zel.desktop.
  QGuiApplication::setDesktopFileName(QStringLiteral("k7zel"));
}

}  // namespace k7
