#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "common/Text.h"
#include "pages/PageFrame.h"
#include "pages/core/PrintExports.h"

class QComboBox;
class QLineEdit;
class QTreeWidget;

namespace k7 {

class TBoundControls;

inline constexpr std::size_t kAlertSwitchCount = 6;
using TAlertSwitchCaptions = std::array<WideText, kAlertSwitchCount>;

// The Alert page: the pager's global alert settings. It shares nothing with other pages.
class TFrameAlert : public TPageFrame {
  Q_OBJECT

 public:
  explicit TFrameAlert(QWidget* parent = nullptr);
  ~TFrameAlert() override;

  void LoadFromCodeplug(const CodeplugFields& fields) override;
  void StoreToCodeplug(CodeplugFields& fields) override;
  void ShowSettings() override;
  void InitPage() override;

  // The captions, then the switch list's nodes; once, at the window's first activation.
  void BuildTree();

  // 1, or the code of a time-out that does not cover its interval (-88 out of range, -73
  // reminder). Values taken before a failing check stay taken.
  int CollectSettings();

  // The six alert switches and their captions, for the print report.
  std::array<TReportSwitch, kAlertSwitchCount> GetPrintSwitches() const;

 protected:
  void ApplyLanguage() override;

 private:
  void ShowAlertChecks();
  void BuildCheckList();
  // Captions, items and the switch captions from the page's language lines.
  void ApplyAlertLines(const TextList& lines);
  // The list's item, or the held value's item when the list shows none.
  int ItemOrHeld(const char* name, int offset = 0) const;
  // Plays the list's current tone: tone file index = item + first - 1.
  void PlayTone(const char* listName, int first);

  std::unique_ptr<TBoundControls> bound_;
  QLineEdit* ed_leadCode_;
  QTreeWidget* alert_vst_;
  std::array<std::uint8_t, 2> leadCode_{};
  std::array<std::uint16_t, kAlertSwitchCount> switches_{};
};

}  // namespace k7
