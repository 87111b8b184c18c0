#pragma once

#include <cstdint>

#include "pages/PageFrame.h"
#include "pages/core/CannedMessages.h"

class QLabel;
class QLineEdit;
class QTableWidget;
class QFrame;

namespace k7 {

// The Canned Msg Option page: the error message and the canned messages of a GSM pager.
class TFrameCannedMsg : public TPageFrame {
  Q_OBJECT

 public:
  explicit TFrameCannedMsg(QWidget* parent = nullptr);

  void LoadFromCodeplug(const CodeplugFields& fields) override;
  void StoreToCodeplug(CodeplugFields& fields) override;
  void ShowSettings() override;
  void InitPage() override;

  // Header texts and row numbers of the grid; once, at the first activation.
  void SetupGrid();
  // The page refuses nothing: an empty error message gets the default, long texts are cut,
  // empty rows close up.
  void CollectSettings();
  void CollectErrorMessage();
  void CollectGrid();

  void SetCharacterSet(std::uint16_t value) { characterSet_ = value; }
  std::uint16_t CharacterSet() const { return characterSet_; }
  const CannedMessages& Messages() const { return messages_; }

  // A typed key is refused in a cell that already holds this many characters.
  static constexpr int kTypedLimit = 39;
  static constexpr int kGridRows = 12;

 private:
  CannedMessages messages_;
  std::uint16_t characterSet_ = 0;

  QLabel* lb_err_canned_text_msg;
  QLineEdit* ed_err_canned_text_msg;
  QTableWidget* TntStringGrid1;
  QFrame* Panel1;
  QLabel* lb_cpbFma_can_revsion_check1;
  QLabel* lb_cpbFma_can_revsion_check2;
  QLineEdit* ed_cpbFma_can_revsion_check;
};

}  // namespace k7
