#pragma once

#include <QString>
#include <vector>

class QTabWidget;
class QTreeWidgetItem;

namespace k7 {

class TFormCodeplug;
class TPageTree;

// A page with the page-tree node that shows it and the name of its picture.
struct PageNode {
  QTreeWidgetItem* node;
  int page;
  const char* name;
};

// The node of each page in the tree of a GSM codeplug, which offers all twelve, in the tree's
// order; the Code and Profile pages by their first RIC and first profile.
std::vector<PageNode> NodesOfEveryPage(const TPageTree& tree);
// "page-01-general": the page's number counted from 1 and its name.
QString PagePictureName(const PageNode& page);

// The GSM page in front, with message reception by GSM switched on on the General page so that
// its GPRS tab shows all its controls; its tabs, or null when the tree offers no GSM page.
QTabWidget* ShowGsmPageReceiving(TPageTree& tree, TFormCodeplug& window);

// Pictures of the program for the manual, taken offscreen with the language files of
// programFolder and a GSM fixture codeplug, as PNG files in pictureFolder: "main-window.png",
// "page-01-general.png" .. "page-12-gsm.png" (numbered in page order), the GSM page's further
// tabs "page-12-gsm-tab-2.png" .. "page-12-gsm-tab-4.png", "print-report.png",
// "password-dialog.png" and "progress-window.png". Returns what went wrong, or an
// empty text.
QString TakeManualPictures(const QString& programFolder, const QString& pictureFolder);

}  // namespace k7
