/*
 * Hands addresses to the desktop's default handler through Qt.
 */
#include "platform/qt/QtUrlOpener.h"

#include <QDesktopServices>

namespace k7 {

void QtUrlOpener::OpenUrl(const QUrl& url) { QDesktopServices::openUrl(url); }

}  // namespace k7
