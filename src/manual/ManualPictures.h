#pragma once

#include <QString>

namespace k7 {

// Pictures of the program for the manual, taken offscreen with the language files of
// programFolder and a GSM fixture codeplug, as PNG files in pictureFolder: "main-window.png",
// "page-01-general.png" .. "page-12-gsm.png" (numbered in page order), "print-report.png",
// "password-dialog.png" and "progress-window.png". Returns what went wrong, or an
// empty text.
QString TakeManualPictures(const QString& programFolder, const QString& pictureFolder);

}  // namespace k7
