#include "shell/XdgDesktopViewers.h"

#include <QProcess>
#include <utility>

namespace k7 {

XdgDesktopViewers::XdgDesktopViewers(QString program, int waitMs)
    : program_(std::move(program)), waitMs_(waitMs) {}

DesktopViewers::Answer XdgDesktopViewers::ViewerFor(const QString& mimeType) {
  QProcess query;
  query.setStandardInputFile(QProcess::nullDevice());
  query.setStandardErrorFile(QProcess::nullDevice());
  // Started directly with its arguments: no shell reads them.
  query.start(program_, {QStringLiteral("query"), QStringLiteral("default"), mimeType});
  if (!query.waitForFinished(waitMs_)) {
    // Missing, or too slow to wait for: the launcher alone decides.
    if (query.state() != QProcess::NotRunning) {
      query.kill();
      query.waitForFinished();
    }
    return Answer::Unknown;
  }
  // A desktop whose own tool found nothing may say so by failing; only a clean empty answer is
  // a plain no.
  if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) return Answer::Unknown;
  return query.readAllStandardOutput().trimmed().isEmpty() ? Answer::None : Answer::Registered;
}

}  // namespace k7
