#pragma once

#include <QDialog>
#include <vector>

#include "common/Text.h"
#include "link/Comm.h"
#include "link/PortInventory.h"
#include "link/PortSettings.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace k7 {

// The COM port chooser: the system's serial ports to pick the pager's from; Apply stores the
// choice for the next connect.
class TForm1 : public QDialog {
  Q_OBJECT

 public:
  TForm1(PortInventory& inventory, PortSettings& settings, TComm& comm, QWidget* parent = nullptr);

  // The show steps in their order: texts, stored port, port list, selection.
  void FormShow();
  void ApplyLanguageTexts(const TextList& lines);
  void LoadPortSetting();
  void ListSerialPorts();
  void SelectCurrentPort();
  void ShowPortDetails(int row);
  void SavePortSetting();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void TntButton2Click();
  void LoadCaptions();
  void FitPortNames();

  QLabel* TntLabel1 = nullptr;
  QListWidget* TntListBox1 = nullptr;
  QLineEdit* TntEdit1 = nullptr;
  QLineEdit* TntEdit2 = nullptr;
  QPushButton* TntButton1 = nullptr;
  QPushButton* TntButton2 = nullptr;

  PortInventory& inventory_;
  PortSettings& settings_;
  TComm& comm_;
  std::vector<TSerialPortInstance> instances_;  // the listed ports, for the clicks
};

}  // namespace k7
