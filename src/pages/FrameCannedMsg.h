#pragma once

#include <array>
#include <cstdint>

#include "pages/PageFrame.h"
#include "pages/PageTypes.h"

namespace k7 {

// The Canned Msg Option page: the error message and the canned messages of a GSM pager.
class TFrameCannedMsg : public TPageFrame {
  Q_OBJECT

 public:
  explicit TFrameCannedMsg(QWidget* parent = nullptr);

  void LoadFromCodeplug(const CodeplugFields& fields) override;
  void StoreToCodeplug(CodeplugFields& fields) override;

  void SetCharacterSet(std::uint16_t value) { characterSet_ = value; }
  std::uint16_t CharacterSet() const { return characterSet_; }

 private:
  std::uint16_t countByte_ = 0;
  std::uint16_t count_ = 0;
  std::array<std::uint16_t, kCannedMessageSlots> offsets_{};
  std::array<std::uint16_t, kCannedMessageSlots> lengths_{};
  std::array<TextBytes<kCannedTextSize>, kCannedMessageSlots> texts_{};
  std::array<std::uint8_t, 2> revision_{};

  std::uint16_t characterSet_ = 0;
};

}  // namespace k7
