#pragma once

#include <QString>
#include <functional>
#include <vector>

class QTreeWidgetItem;
class QWidget;

namespace k7 {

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

// Sees each window just before its picture is taken: the picture's name and the window.
using PictureWatch = std::function<void(const QString& name, QWidget& window)>;

// Pictures of the program for the manual, taken offscreen with the language files of
// programFolder and a GSM sample codeplug, each page as a user reaches it through the page tree
// and the GSM page's tabs, as PNG files in pictureFolder: "main-window.png",
// "page-01-general.png" .. "page-12-gsm.png" (numbered in page order), the GSM page's further
// tabs "page-12-gsm-tab-2.png" .. "page-12-gsm-tab-4.png", "print-report.png",
// "password-dialog.png" and "progress-window.png". Returns what went wrong, or an
// empty text.
QString TakeManualPictures(const QString& programFolder, const QString& pictureFolder,
                           const PictureWatch& watch = {});

}  // namespace k7
