#pragma once

#include "shell/DesktopViewers.h"

namespace k7 {

// The freedesktop.org MIME associations as xdg-mime reads them for the session's desktop: it
// names the default application of a type, or nothing where none is registered.
class XdgDesktopViewers : public DesktopViewers {
 public:
  // program: the query tool (a name without a folder is looked up in PATH); waitMs: the longest
  // the user waits for its answer.
  explicit XdgDesktopViewers(QString program = QStringLiteral("xdg-mime"), int waitMs = 3000);

  Answer ViewerFor(const QString& mimeType) override;

 private:
  QString program_;
  int waitMs_;
};

}  // namespace k7
