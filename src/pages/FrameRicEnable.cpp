/*
 * The RIC Option page keeps shownRicCount_, the number of RICs in use, which is loaded from
 * RicCount and offered as the list "1" up to ricCount_. Until the window sets the count, the list
 * holds the designed 1 to 32. ShowSettings refills the list whenever its size differs from
 * ricCount_, and then resets the RICs in use to all of them. Choosing an item asks for the page
 * tree to be rebuilt at once, while CollectSettings stores the choice during the page check.
 */
#include "pages/FrameRicEnable.h"

#include <QComboBox>
#include <QGroupBox>
#include <QVBoxLayout>

#include "common/qt/QtText.h"

namespace k7 {
namespace {

constexpr int kCaptionLine = 35;
constexpr int kDesignedCount = 32;

}  // namespace

TFrameRicEnable::TFrameRicEnable(QWidget* parent)
    : TPageFrame("FrameRicEnable1", "code.l", false, parent),
      gb_enableProfile_(MakeGroup(this, {"gb_enableProfile", 1}, "RIC Option", kCaptionLine)),
      cb_show_capcode_count_(MakeList(gb_enableProfile_, {"cb_show_capcode_count", 1}, {})) {
  // These items stand in until RefillList replaces them with 1 up to ricCount_.
  for (int n = 1; n <= kDesignedCount; ++n) cb_show_capcode_count_->addItem(QString::number(n));
  FitToCharacters(cb_show_capcode_count_, 3);
  auto* group = new QVBoxLayout(gb_enableProfile_);
  group->addWidget(cb_show_capcode_count_);
  group->addStretch(1);
  auto* page = new QVBoxLayout(this);
  page->addWidget(gb_enableProfile_);
  page->addStretch(1);
  connect(cb_show_capcode_count_, &QComboBox::activated, this,
          [this](int index) { CountChosen(index); });
}

void TFrameRicEnable::LoadFromCodeplug(const CodeplugFields& f) {
  shownRicCount_ = static_cast<std::uint16_t>(f.RicCount);
}

void TFrameRicEnable::RefillList() {
  cb_show_capcode_count_->clear();
  for (int n = 1; n <= ricCount_; ++n) cb_show_capcode_count_->addItem(QString::number(n));
}

void TFrameRicEnable::FillCountList() {
  RefillList();
  // The last item is selected; on an empty list this gives index -1, which leaves no selection.
  cb_show_capcode_count_->setCurrentIndex(cb_show_capcode_count_->count() - 1);
}

void TFrameRicEnable::ShowSettings() {
  if (cb_show_capcode_count_->count() != ricCount_) {
    RefillList();
    shownRicCount_ = ricCount_;
  }
  // The index is one less than the count, so a count of 5 selects "5" at index 4. A count of 0
  // gives -1, which clears the selection.
  cb_show_capcode_count_->setCurrentIndex(shownRicCount_ - 1);
}

void TFrameRicEnable::CollectSettings() {
  const int index = cb_show_capcode_count_->currentIndex();
  // When nothing is selected the index is -1, and the stored count is kept.
  if (index >= 0) shownRicCount_ = static_cast<std::uint16_t>(index + 1);
}

void TFrameRicEnable::CountChosen(int index) {
  // The tree follows the choice at once; the page's own value waits for the page check.
  emit PageTreeRebuildRequested(ShortFileName(), index + 1, profileCount_, productionType_, 0);
}

}  // namespace k7
