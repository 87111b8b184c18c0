/*
 * Opens an address through QDesktopServices and returns whether that succeeded.
 */
#include "shell/QtUrlOpener.h"

#include <QDesktopServices>

namespace k7 {

bool QtUrlOpener::OpenUrl(const QUrl& url) { return QDesktopServices::openUrl(url); }

}  // namespace k7
