/*
 * Edits how many profiles are enabled and whether Multi-Profile is on, between the codeplug fields
 * and two lists. LoadFromCodeplug copies the fields into members. ShowSettings puts them in the
 * lists and narrows the count list to the maximum that reservation_ allows. CollectSettings takes
 * the lists back, and StoreToCodeplug turns the count into the enable mask. User picks in either
 * list only emit a page-tree rebuild. A picked Multi-Profile is held apart in chosenMultiProfile_,
 * which TreeMultiProfile reports until the next show or collect clears it.
 */
#include "pages/FrameProfileEnable.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "common/PageRules.h"

namespace k7 {
namespace {

// The constructor fills the count list with "1" to "32"; FillCountList later cuts it to the
// reserved maximum.
constexpr int kDesignedCount = 32;

// Help entries (from 1) and lines of "profile.l".
enum HelpTags : int { kHelpCount = 1, kHelpMultiProfile = 2 };
enum CaptionLines : int {
  kLineEnableProfile = 0,
  kLineMultiProfile = 16,
  kLineOff = 19,
  kLineOn = 20,
};

// Gives "1" up to last, so item i stands for count i + 1. A last below 1 gives an empty list.
QStringList Counts(int last) {
  QStringList items;
  for (int n = 1; n <= last; ++n) items << QString::number(n);
  return items;
}

}  // namespace

TFrameProfileEnable::TFrameProfileEnable(QWidget* parent)
    : TPageFrame("FrameProfileEnable1", "profile.l", false, parent) {
  auto* panel = new QWidget(this);
  panel->setObjectName("contentPanel");
  cb_cplPsd_Profile_Enable_ =
      MakeList(panel, {"cb_cplPsd_Profile_Enable", kHelpCount}, Counts(kDesignedCount));
  lb_enableProfile1_ = MakeCaptionLabel(cb_cplPsd_Profile_Enable_, "Enable Profile",
                                        kLineEnableProfile, "lb_enableProfile1");
  cb_cpfPfc_Multi_Profile_Active_ =
      MakeList(panel, {"cb_cpfPfc_Multi_Profile_Active", kHelpMultiProfile}, {"Off", "On"}, 0,
               TItemLines::Each({kLineOff, kLineOn}));
  lb_cpfPfc_Multi_Profile_Active_ =
      MakeCaptionLabel(cb_cpfPfc_Multi_Profile_Active_, "Multi-Profile", kLineMultiProfile);

  auto* grid = new QGridLayout(panel);
  grid->addWidget(lb_enableProfile1_, 0, 0);
  grid->addWidget(cb_cplPsd_Profile_Enable_, 0, 1);
  grid->addWidget(lb_cpfPfc_Multi_Profile_Active_, 1, 0);
  grid->addWidget(cb_cpfPfc_Multi_Profile_Active_, 1, 1);
  cb_cplPsd_Profile_Enable_->setMinimumWidth(80);
  cb_cpfPfc_Multi_Profile_Active_->setMinimumWidth(80);
  // The empty third column takes all spare width, so the labels and lists stay packed at the left.
  grid->setColumnStretch(2, 1);
  auto* page = new QVBoxLayout(this);
  page->addWidget(panel);
  page->addStretch(1);

  // QComboBox::activated comes only from a user's pick, so the setCurrentIndex calls in
  // ShowSettings and FillCountList never rebuild the tree.
  connect(cb_cplPsd_Profile_Enable_, &QComboBox::activated, this,
          [this] { cb_cplPsd_Profile_EnableClick(); });
  connect(cb_cpfPfc_Multi_Profile_Active_, &QComboBox::activated, this,
          [this] { cb_cpfPfc_Multi_Profile_ActiveClick(); });
}

void TFrameProfileEnable::LoadFromCodeplug(const CodeplugFields& f) {
  multiProfile_ = f.cpfPfc_Multi_Profile_Active;
  reservation_.spSupported = f.SpSupported;
  reservation_.productionType = f.ProductionType;
  reservation_.otaSupported = f.OtaSupported;
  count_ = f.EnabledProfileCount;
  slots_.otaSlotEnabled = f.OtaProfileEnabled;
  slots_.spSlotEnabled = f.SpProfileEnabled;
}

void TFrameProfileEnable::ShowSettings() {
  // Drops any pick left from an earlier visit, so TreeMultiProfile falls back to multiProfile_.
  chosenMultiProfile_.reset();
  // Selects count_ - 1 before FillCountList so its saved index keeps the loaded count. For
  // example, count_ 5 selects index 4.
  ShowItem(cb_cplPsd_Profile_Enable_, count_ - 1);
  FillCountList();
  // Runs after FillCountList, which has already called NoteReservedProfileSlots on the same
  // reservation and slots.
  DropLapsedProfileSlots(reservation_, slots_);
  ShowItem(cb_cpfPfc_Multi_Profile_Active_, multiProfile_);
  // Hides the Multi-Profile row when productionType is kVivudEviv.
  const bool hasMultiProfile = reservation_.productionType != kVivudEviv;
  lb_cpfPfc_Multi_Profile_Active_->setVisible(hasMultiProfile);
  cb_cpfPfc_Multi_Profile_Active_->setVisible(hasMultiProfile);
}

void TFrameProfileEnable::FillCountList() {
  // Read before clear(), which leaves the list with no selection.
  const int selected = cb_cplPsd_Profile_Enable_->currentIndex();
  NoteReservedProfileSlots(reservation_, slots_);
  const int maximum = ProfileCountMaximum(reservation_);
  cb_cplPsd_Profile_Enable_->clear();
  cb_cplPsd_Profile_Enable_->addItems(Counts(maximum));
  // Keeps the old pick only if it is still in the list. With maximum 3, index 4 (count 5) falls to
  // 0 (count 1), and so does no selection.
  cb_cplPsd_Profile_Enable_->setCurrentIndex(selected >= 0 && selected < maximum ? selected : 0);
}

void TFrameProfileEnable::CollectSettings() {
  chosenMultiProfile_.reset();
  // The 1 matches the count_ - 1 used when showing, so index 4 goes back to count 5.
  TakeIndex(cb_cplPsd_Profile_Enable_, count_, 1);
  TakeIndex(cb_cpfPfc_Multi_Profile_Active_, multiProfile_);
}

void TFrameProfileEnable::StoreToCodeplug(CodeplugFields& f) {
  // The mask is built from the count together with the reservations and the remembered slot bits.
  f.cplPsd_Profile_Enable = BuildProfileEnableMask(count_, reservation_, slots_);
  f.EnabledProfileCount = count_;
  f.cpfPfc_Multi_Profile_Active = multiProfile_;
}

std::uint16_t TFrameProfileEnable::GetMultiProfile() {
  // Writes the 0 into multiProfile_ itself, so a later StoreToCodeplug also stores Off.
  if (reservation_.productionType == kVivudEviv) multiProfile_ = 0;
  return multiProfile_;
}

std::uint16_t TFrameProfileEnable::TreeMultiProfile() {
  const std::uint16_t held = GetMultiProfile();
  // On kVivudEviv a user's pick is ignored. Otherwise the pick wins over the held value.
  return reservation_.productionType == kVivudEviv ? held : chosenMultiProfile_.value_or(held);
}

void TFrameProfileEnable::cb_cplPsd_Profile_EnableClick() {
  // Puts back count 1 when the picked count is above the maximum. For example, index 5 (count 6)
  // with maximum 4 becomes index 0.
  if (cb_cplPsd_Profile_Enable_->currentIndex() + 1 > ProfileCountMaximum(reservation_)) {
    cb_cplPsd_Profile_Enable_->setCurrentIndex(0);
  }
  RebuildPageTree();
}

void TFrameProfileEnable::cb_cpfPfc_Multi_Profile_ActiveClick() {
  if (cb_cpfPfc_Multi_Profile_Active_->currentIndex() >= 0) {
    // Only the pick is stored. multiProfile_ keeps its value until CollectSettings.
    chosenMultiProfile_ =
        static_cast<std::uint16_t>(cb_cpfPfc_Multi_Profile_Active_->currentIndex());
  }
  RebuildPageTree();
}

void TFrameProfileEnable::RebuildPageTree() {
  // Keeps the shown RIC count from exceeding the RIC count before it is sent.
  shownRicCount_ = std::min(shownRicCount_, ricCount_);
  // Sends the count shown in the list (index + 1), not count_, and 0 as the last argument.
  emit PageTreeRebuildRequested(ShortFileName(), shownRicCount_,
                                cb_cplPsd_Profile_Enable_->currentIndex() + 1,
                                reservation_.productionType, 0);
}

}  // namespace k7
