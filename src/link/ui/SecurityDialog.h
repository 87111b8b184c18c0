#pragma once

#include <QDialog>
#include <QPointer>
#include <cstdint>
#include <functional>

#include "common/Text.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace k7 {

// The programming-password dialog: asks for the password the pager demands and keeps it,
// scrambled, in LinkPassword. A top-level window without parent, so it stays usable while the
// main window is disabled, yet kept above it; only OK, Enter, Cancel and Escape close it.
class TFmSecurity : public QDialog {
  Q_OBJECT

 public:
  using WaitFunction = std::function<void(std::uint64_t ms)>;
  using CloseFunction = std::function<void()>;
  static constexpr std::uint64_t kStoreDelayMs = 1000;

  // The dialog stays above mainWindow, which is not its parent. closeProgram is the program's
  // own request to close, made when the language files are missing.
  explicit TFmSecurity(QWidget* mainWindow = nullptr, WaitFunction wait = nullptr,
                       CloseFunction closeProgram = nullptr);

  // The show steps: flags, presence check of the language files, texts, focus. Without the
  // language files it shows the built-in message and keeps the designed texts.
  void FormShow();
  void StorePassword();
  void ApplyLanguageTexts(const TextList& lines);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void submitBtnClick();
  void BitBtn1Click();
  void LoadCaptions();

  QLabel* lb_enter_pwd = nullptr;
  QLineEdit* ed_enter_pwd = nullptr;
  QPushButton* submitBtn = nullptr;
  QPushButton* BitBtn1 = nullptr;

  QPointer<QWidget> mainWindow_;
  WaitFunction wait_;
  CloseFunction closeProgram_;
  bool closeAllowed_ = false;
};

}  // namespace k7
