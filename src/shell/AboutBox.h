#pragma once

#include <QDialog>

class QLabel;

namespace k7 {

class UrlOpener;

// Help > About: the program's version and date, the maker and a link to its web page.
class TAboutBox : public QDialog {
  Q_OBJECT

 public:
  // The maker's web page, opened by the link.
  static constexpr const char* kMakerUrl = "https://www.corvalink.com/";

  explicit TAboutBox(UrlOpener* urlOpener, QWidget* parent = nullptr);

  // Puts the version and the date into their labels.
  void FormShow();
  // The link was clicked.
  void TntLabel3Click();

 private:
  UrlOpener* urlOpener_;
  QLabel* version_;
  QLabel* date_;
};

}  // namespace k7
