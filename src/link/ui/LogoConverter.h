#pragma once

#include <QDialog>
#include <QString>
#include <filesystem>

#include "codeplug/CodeplugImage.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace k7 {

class ToolFileDialogs;

// The power-on logo converter: turns a picture into a 64 x 64 black-and-white 8-bit bitmap,
// previews it and hands it to the codeplug's logo loader for the next Write Pager.
class TForm3 : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kLogoSide = 64;

  // image: the active codeplug's, which takes the logo; null when no codeplug window is open.
  TForm3(CodeplugImage* image, ToolFileDialogs* dialogs, QWidget* parent = nullptr);

  // The converted bitmap "tmp.bmp" in the user's cache folder: the program folder is often not
  // writable, and a file of the user's could sit there under that name.
  static std::filesystem::path ConvertedLogoPath();

  void FormShow();
  void TntBitBtn2Click();  // Open
  void TntBitBtn1Click();  // Converter to pager
  // Converts the picture into ConvertedLogoPath() and previews it: 1 when the file was written.
  int ConvertLogoPicture(const QString& fileName);

  QGroupBox* GroupBox1 = nullptr;
  QLabel* TntLabel1 = nullptr;
  QLineEdit* ed_archPath1 = nullptr;
  QPushButton* TntBitBtn2 = nullptr;
  QLabel* TntLabel2 = nullptr;
  QLabel* TntLabel3 = nullptr;
  QLabel* TntLabel4 = nullptr;
  QLabel* TntLabel5 = nullptr;
  QLabel* TntLabel6 = nullptr;
  QLabel* Image1 = nullptr;
  QLabel* Image2 = nullptr;
  QLabel* Image3 = nullptr;
  QPushButton* TntBitBtn1 = nullptr;
  QPushButton* BitBtn1 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  CodeplugImage* image_;
  ToolFileDialogs* dialogs_;
};

}  // namespace k7
