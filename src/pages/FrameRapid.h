#pragma once

#include <cstdint>

#include "pages/PageFrame.h"
#include "pages/PageTypes.h"

namespace k7 {

// The Rapid Call page: the start and alpha RICs of rapid call and its time-out.
class TFrameRapid : public TPageFrame {
  Q_OBJECT

 public:
  explicit TFrameRapid(QWidget* parent = nullptr);

  void LoadFromCodeplug(const CodeplugFields& fields) override;
  void StoreToCodeplug(CodeplugFields& fields) override;

  int CollectFrequencyBits();
  int CollectRics();

  TRapidRics GetRapidRics() const { return rics_; }
  void SetRicTable(const TRicTable& table) { ricTable_ = table; }
  void SetDualFrequency(std::uint16_t value) { dualFrequency_ = value; }
  void SetRicCount(std::uint16_t value) { ricCount_ = value; }
  const TRicTable& KeptRicTable() const { return ricTable_; }

 private:
  TRapidRics rics_;
  std::uint16_t startEnabled_ = 0;
  std::uint16_t alphaEnabled_ = 0;
  std::uint16_t timeoutItem_ = 0;

  TRicTable ricTable_;
  std::uint16_t dualFrequency_ = 0;
  std::uint16_t ricCount_ = 0;
};

}  // namespace k7
