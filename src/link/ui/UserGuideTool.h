#pragma once

#include <QDialog>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "codeplug/CodeplugImage.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;

namespace k7 {

class ToolFileDialogs;

// What the user-guide tool needs from the main window.
struct UserGuideToolHost {
  // The prompt character set of the active codeplug window; none when no window is open.
  std::function<std::optional<std::uint16_t>()> activeCharacterSet;
  // Writes the guide to the pager (operation 6) with the main window disabled; progress gets
  // the transfer's percentage as the link moves on. 1, or the failure's code.
  std::function<int(const UserGuideImage& guide, const std::function<void(int)>& progress)>
      writeUserGuide;
  // The main window's program-mode label.
  QLabel* programModeLabel = nullptr;
  ToolFileDialogs* dialogs = nullptr;
};

// The user-guide tool: picks the English and the German user-guide file, writes the one that
// matches the active codeplug's prompt character set to the pager, and sets the program mode.
class TForm2 : public QDialog {
  Q_OBJECT

 public:
  // The prompt character sets that have a user guide, and none.
  static constexpr std::int32_t kEnglish = 0;
  static constexpr std::int32_t kGerman = 1;
  static constexpr std::int32_t kNoCharset = 99;

  explicit TForm2(UserGuideToolHost host, QWidget* owner = nullptr);
  ~TForm2() override;

  void FormShow();
  void BitBtn2Click();
  void BitBtn4Click();
  void BitBtn3Click();
  void BitBtn5Click();
  bool TransferRunning() const { return transferRunning_; }
  void reject() override;  // Cancel and Escape

  QLabel* Panel2 = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* ed_archPath1 = nullptr;
  QPushButton* BitBtn2 = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* ed_archPath2 = nullptr;
  QPushButton* BitBtn4 = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  QGroupBox* GroupBox2 = nullptr;
  QPushButton* BitBtn3 = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QPushButton* BitBtn5 = nullptr;
  QProgressBar* CGauge1 = nullptr;
  QStatusBar* mainStatusBar = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class GuideLoad { Loaded, NoCodeplug, NoGuideForCharset, NoFile, Refused };

  void Browse(QLineEdit* edit, std::string& path);
  GuideLoad LoadUserGuideForCharset();
  int WriteUserGuideWithProgress();
  void SetControlsEnabled(bool enabled);
  // PromptCharset := the active window's prompt character set, or none; false for none.
  bool TakePromptCharset();
  void ShowStatusText(const QString& text);

  UserGuideToolHost host_;
  std::unique_ptr<UserGuideImage> guide_;
  QLabel* statusPanel0_ = nullptr;
  bool transferRunning_ = false;
};

}  // namespace k7
