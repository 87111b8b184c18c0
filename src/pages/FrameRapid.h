#pragma once

#include <cstdint>
#include <string>

#include "pages/PageFrame.h"
#include "pages/core/PageTypes.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace k7 {

// The Rapid Call page: the start and alpha RICs of rapid call, each with its enable switch and
// frequency bits, and the rapid-call time-out.
class TFrameRapid : public TPageFrame {
  Q_OBJECT

 public:
  explicit TFrameRapid(QWidget* parent = nullptr);

  void LoadFromCodeplug(const CodeplugFields& fields) override;
  void StoreToCodeplug(CodeplugFields& fields) override;
  void ShowSettings() override;
  void InitPage() override;

  // The enable switches and the time-out item; a list without a selection keeps its item.
  void CollectOptions();
  // kOk, or kErrNoFrequencyBit for an enabled RIC with a capcode on neither frequency.
  int CollectFrequencyBits();
  // kOk, kErrCapcodeRange or kErrDuplicateCapcode.
  int CollectRics();

  TRapidRics GetRapidRics() const { return rics_; }
  void SetRicTable(const TRicTable& table) { ricTable_ = table; }
  void SetDualFrequency(std::uint16_t value) { dualFrequency_ = value; }
  void SetRicCount(std::uint16_t value) { ricCount_ = value; }
  const TRicTable& KeptRicTable() const { return ricTable_; }

 private:
  // One rapid-call RIC's controls.
  struct RicControls {
    QLabel* label;
    QLineEdit* edit;
    QLabel* frameLabel;
    QLineEdit* frame;
    QFrame* panel;
    QCheckBox* f1;
    QLabel* f1Label;
    QCheckBox* f2;
    QLabel* f2Label;
  };

  // labelLine: the capcode label's language line; the frame and F1/F2 labels follow it.
  RicControls MakeRicControls(const char* editName, const char* labelName, int labelLine,
                              int helpTag, const char* suffix, const char* designed);
  // Captions from the language lines the page holds; nothing before a file was loaded.
  // s: the start switch, a: the alpha switch.
  void ApplyEnableRule(bool s, bool a);
  void ck_rcDelimterDisableClick();
  // Leaving a RIC edit: its frame follows the edit; an empty edit keeps the page's text.
  void RicEditExit(const RicControls& controls, std::string& text);
  // The text in the edit and its frame; an empty text only empties the frame.
  static void ShowRic(const std::string& text, const RicControls& controls);
  // The flag byte from the two boxes; bit 2 is dropped.
  static std::uint8_t FlagsOf(const RicControls& controls);

  QCheckBox* ck_rcDelimterDisable_;
  QLabel* lb_rcDelimterDisable_;
  QCheckBox* ck_rcAlphaDisable_;
  QLabel* lb_rcAlphaDisable_;
  RicControls start_;
  RicControls alpha_;
  QGroupBox* gb_timeout_;
  QComboBox* cb_timeout_;

  TRapidRics rics_;
  std::uint16_t startEnabled_ = 0;
  std::uint16_t alphaEnabled_ = 0;
  std::uint16_t timeoutItem_ = 0;

  TRicTable ricTable_;
  std::uint16_t dualFrequency_ = 0;
  std::uint16_t ricCount_ = 0;
};

}  // namespace k7
