#pragma once

#include <QDialog>

class QLabel;

namespace k7 {

class UrlOpener;

// Help > About: the program's version and date, the maker and a link to its web page.
class TAboutBox : public QDialog {
  Q_OBJECT

 public:
  // makerUrl: the maker's web page, which the link opens; empty: no link is shown.
  TAboutBox(UrlOpener* urlOpener, const QString& makerUrl, QWidget* parent = nullptr);

  // Puts the version and the date into their labels.
  void FormShow();
  // The link was clicked.
  void TntLabel3Click();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  UrlOpener* urlOpener_;
  QString makerUrl_;
  QLabel* version_;
  QLabel* date_;
};

}  // namespace k7
