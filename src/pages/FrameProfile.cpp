/*
 * The Profile page shows one profile at a time: a prompt edit, a row of checkable source trees and
 * a weekly schedule group that InitPage hides. LoadFromCodeplug copies the codeplug fields into
 * member arrays, ShowProfile picks the profile from the page key and fills the controls, the
 * Collect methods write the controls back into the arrays for one profile, and StoreToCodeplug
 * applies the lapse rules and then copies the arrays back. Active states live in states_ and are
 * trimmed by KeepFirstActive, DropProfilesAbove and LimitProfileStates according to Multi-Profile,
 * the enabled-profile count and the OTA and self-programming reservations. Select All keeps a
 * latch in a hidden second check box.
 */
#include "pages/FrameProfile.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <span>

#include "common/Charset.h"
#include "common/CodePage.h"
#include "common/PageRules.h"
#include "common/ProgramState.h"
#include "common/qt/QtText.h"
#include "pages/RicFunctions.h"

namespace k7 {
namespace {

constexpr int kProfiles = static_cast<int>(kProfileCount);
// A prompt is at most 21 pager bytes and a zero.
constexpr std::size_t kPromptBytes = 22;
// Bit 7 of a profile's hour word marks the schedule as modified by user; the low seven bits hold
// the hour, so 0x88 is hour 8 with the flag set.
constexpr std::uint16_t kByUserBit = 0x80;

// Rejects negative indices and indices from kProfiles up before any profile array is indexed.
bool IsProfile(int p) { return p >= 0 && p < kProfiles; }

// Help entries (from 1) and lines of "profile.l".
enum HelpTags : int {
  kHelpPrompt = 1,
  kHelpScheduleEnable = 4,
  kHelpByUser = 5,
  kHelpScheduleTime = 6,
  kHelpSources = 7,
  kHelpSelectAll = 8,
  kHelpNone = 105,
};
enum CaptionLines : int {
  kLinePrompt = 2,
  kLineSchedule = 4,
  kLineScheduleEnable = 5,
  kLineByUser = 6,
  kLineOnTime = 7,
  kLineSunday = 8,
  kLineSources = 17,
  kLineSelectAll = 18,
};

// Indexed by tree number, so its length has to stay kSourceTreeCount.
constexpr const char* kTreeNames[kSourceTreeCount] = {"profileTree32", "profileTree64",
                                                      "profileTree96", "profileTree128"};
// Sunday comes first because day d is bit d of a profile's week word.
constexpr const char* kDayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                      "Thursday", "Friday", "Saturday"};

}  // namespace

TFrameProfile::TFrameProfile(QWidget* parent)
    : TPageFrame("FrameProfile1", "profile.l", true, parent) {
  auto* panel = new QWidget(this);
  panel->setObjectName("contentPanel");
  auto* rows = new QVBoxLayout(panel);
  BuildPromptGroup(panel);
  rows->addWidget(lb_profilePrompt_label_);

  // TntCheckBox1 is the visible Select All box; TntCheckBox2 stays hidden and only serves as the
  // latch that TntCheckBox1Click reads.
  TntCheckBox1_ = MakeCheck(panel, {"TntCheckBox1", kHelpNone});
  lb_profileTree32_select_all_ = MakeLabel(panel, {"lb_profileTree32_select_all", kHelpSelectAll},
                                           "Select All", kLineSelectAll);
  lb_profileTree32_select_all_->setBuddy(TntCheckBox1_);
  TntCheckBox2_ = MakeCheck(panel, {"TntCheckBox2"});
  TntCheckBox2_->hide();
  auto* selectAll = new QHBoxLayout;
  selectAll->addWidget(TntCheckBox1_);
  selectAll->addWidget(lb_profileTree32_select_all_);
  selectAll->addWidget(TntCheckBox2_);
  selectAll->addStretch(1);
  rows->addLayout(selectAll);

  auto* treeRow = new QHBoxLayout;
  for (int t = 0; t < kSourceTreeCount; ++t) {
    QTreeWidget* tree =
        MakeTree(panel, {kTreeNames[t], kHelpSources}, {"Valid Source List"}, {kLineSources});
    tree->setRootIsDecorated(false);
    tree->setMinimumSize(200, 320);
    tree->header()->setStretchLastSection(true);
    // The trees get no nodes here; BuildTrees or RebuildSourceTree adds them once the language
    // lines are loaded.
    trees_[static_cast<std::size_t>(t)] = tree;
    treeRow->addWidget(tree);
  }
  // Stretch factor 1 gives the tree row the spare height of the panel.
  rows->addLayout(treeRow, 1);

  BuildScheduleGroup(panel);
  rows->addWidget(gb_profileSchedule_);
  auto* page = new QVBoxLayout(this);
  page->addWidget(panel);

  // clicked fires only on user clicks, so the setChecked calls in ClearSelectAll do not run the
  // handler.
  connect(TntCheckBox1_, &QCheckBox::clicked, this, [this] { TntCheckBox1Click(); });
}

void TFrameProfile::BuildPromptGroup(QWidget* panel) {
  lb_profilePrompt_label_ =
      MakeGroup(panel, {"lb_profilePrompt_label"}, "Profile Prompt", kLinePrompt);
  lb_profilePrompt_ = MakeLabel(lb_profilePrompt_label_, {"lb_profilePrompt"}, "[P1 PROMPT]");
  // The limit passed is kPromptBytes - 1, the prompt's byte count without its terminating zero.
  ed_profilePrompt_ = MakeEdit(lb_profilePrompt_label_, {"ed_profilePrompt", kHelpPrompt},
                               static_cast<int>(kPromptBytes) - 1);
  ed_profilePrompt_->setMinimumWidth(220);
  auto* row = new QHBoxLayout(lb_profilePrompt_label_);
  lb_profilePrompt_->setMinimumWidth(220);
  row->addWidget(lb_profilePrompt_);
  row->addWidget(ed_profilePrompt_);
  row->addStretch(1);
}

void TFrameProfile::BuildScheduleGroup(QWidget* panel) {
  gb_profileSchedule_ =
      MakeGroup(panel, {"gb_profileSchedule", kHelpNone}, "Profile Schedule", kLineSchedule);
  auto* inner = new QFrame(gb_profileSchedule_);
  inner->setObjectName("hlp_mouse_move_1");
  // The object name ends in b7, matching bit 0x80 of the week word that this box sets.
  ck_enableSchedule_ =
      MakeCheck(inner, {"ck_cpbPsd_Profile_Week_Cycle_Set_b7", kHelpScheduleEnable});
  lb_enableSchedule_ =
      MakeCaptionLabel(ck_enableSchedule_, "Enable Profile Schedule", kLineScheduleEnable);
  auto* splitter = new QFrame(inner);
  splitter->setObjectName("Splitter1");
  splitter->setFrameShape(QFrame::HLine);
  lb_onTime_ = MakeLabel(inner, {"lb_cpwPsd_Profile_Schedule_On_Time", kHelpScheduleTime},
                         "Profile Schedule On Time (H:M)", kLineOnTime);
  cs_hour_ = MakeSpin(inner, {"cs_cpwPsd_Profile_Schedule_On_Time_h", kHelpScheduleTime}, 0, 23);
  // 8:30 is only a starting value; ShowProfile overwrites both spins from the schedule words.
  cs_hour_->SetValue(8);
  auto* colon = MakeLabel(inner, {"Label1"}, ":");
  cs_minute_ = MakeSpin(inner, {"cs_cpwPsd_Profile_Schedule_On_Time_m", kHelpScheduleTime}, 0, 59);
  cs_minute_->SetValue(30);
  for (int d = 0; d < 7; ++d) {
    // Object names end in b0 to b6, the week-word bit of each day.
    ck_weekDays_[static_cast<std::size_t>(d)] = MakeCheck(
        inner, {"ck_cpbPsd_Profile_Week_Cycle_Set_b" + QString::number(d), kHelpScheduleTime},
        kDayNames[d], kLineSunday + d);
  }
  ck_byUser_ = MakeCheck(inner, {"ck_cpbPsd_Profile_Week_Cycle_Set_by_User", kHelpByUser});
  lb_byUser_ =
      MakeCaptionLabel(ck_byUser_, "Enable Profile Schedule Modified by User", kLineByUser);

  auto* rows = new QVBoxLayout(inner);
  auto* enable = new QHBoxLayout;
  enable->addWidget(ck_enableSchedule_);
  enable->addWidget(lb_enableSchedule_);
  enable->addStretch(1);
  rows->addLayout(enable);
  rows->addWidget(splitter);
  auto* time = new QHBoxLayout;
  time->addWidget(lb_onTime_);
  time->addWidget(cs_hour_);
  time->addWidget(colon);
  time->addWidget(cs_minute_);
  time->addStretch(1);
  rows->addLayout(time);
  auto* days = new QHBoxLayout;
  for (QCheckBox* day : ck_weekDays_) days->addWidget(day);
  days->addStretch(1);
  rows->addLayout(days);
  auto* byUser = new QHBoxLayout;
  byUser->addWidget(ck_byUser_);
  byUser->addWidget(lb_byUser_);
  byUser->addStretch(1);
  rows->addLayout(byUser);
  auto* group = new QVBoxLayout(gb_profileSchedule_);
  group->addWidget(inner);
}

void TFrameProfile::LoadFromCodeplug(const CodeplugFields& f) {
  schedule_ = f.cpwPsd_Profile_Schedule_On_Time;
  // The codeplug array can be shorter than weekCycles_, so the fill leaves 0 in every word the
  // copy does not reach.
  weekCycles_.fill(0);
  std::copy(f.cpbPsd_Profile_Week_Cycle_Set.begin(), f.cpbPsd_Profile_Week_Cycle_Set.end(),
            weekCycles_.begin());
  states_ = f.ProfileStates;
  sourceSets_ = f.cpbPsd_Profile_Source_Map;
  promptLengths_ = f.cpbZel_Profile_Prompt_Length;
  promptOffsets_ = f.cpbZel_Profile_Prompt_Offset;
  prompts_ = f.cpbZel_Profile_Prompt_Text;
  reservation_.spSupported = f.SpSupported;
  multiProfile_ = f.cpfPfc_Multi_Profile_Active;
  reservation_.otaSupported = f.OtaSupported;
  // Without Multi-Profile only the first active profile of all kProfiles stays active.
  if (multiProfile_ == 0) KeepFirstActive(0, kProfiles);
}

void TFrameProfile::StoreToCodeplug(CodeplugFields& f) {
  // The lapse rules run first so the states and source sets written below already reflect any
  // reservation that was switched off.
  ApplyLapseRules();
  f.cpwPsd_Profile_Schedule_On_Time = schedule_;
  // Week words past the image's 27 would land in the schedules of other profiles.
  std::copy_n(weekCycles_.begin(), f.cpbPsd_Profile_Week_Cycle_Set.size(),
              f.cpbPsd_Profile_Week_Cycle_Set.begin());
  f.cpbPsd_Profile_Source_Map = sourceSets_;
  f.cpbZel_Profile_Prompt_Length = promptLengths_;
  f.cpbZel_Profile_Prompt_Offset = promptOffsets_;
  f.cpbZel_Profile_Prompt_Text = prompts_;
  f.ProfileStates = states_;
}

// Trees.

void TFrameProfile::AddTreeNodes(int tree, int count) {
  QTreeWidget* view = trees_[static_cast<std::size_t>(tree)];
  for (int i = 0; i < count; ++i) {
    // Each node is checkable and unchecked, with no text until FillTrees labels it.
    auto* item = new QTreeWidgetItem(view);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable |
                   Qt::ItemNeverHasChildren);
    item->setCheckState(0, Qt::Unchecked);
  }
}

void TFrameProfile::BuildTrees() {
  // Without loaded language lines or with the language flag other than 1 the trees are left as
  // they are.
  if (!LoadLanguageLines() || State().LanguageFilesOk != 1) return;
  for (int t = 0; t < kSourceTreeCount; ++t) {
    trees_[static_cast<std::size_t>(t)]->clear();
    AddTreeNodes(t, SourceTreeNodeCount(t, reservation_.productionType));
  }
}

void TFrameProfile::RebuildSourceTree(int productionType) {
  if (!LoadLanguageLines() || State().LanguageFilesOk != 1) return;
  // Only tree 0 is rebuilt, from the given type; the other trees keep their nodes and
  // reservation_.productionType is not changed.
  trees_[0]->clear();
  AddTreeNodes(0, SourceTreeNodeCount(0, productionType));
}

void TFrameProfile::ShowReachedTrees() {
  for (int t = 0; t < kSourceTreeCount; ++t) {
    // An empty result leaves that tree's visibility as it was.
    if (const auto visible = SourceTreeVisibility(t, ricCount_)) {
      trees_[static_cast<std::size_t>(t)]->setVisible(*visible);
    }
  }
}

void TFrameProfile::FillTrees(int profile) {
  for (int t = 0; t < kSourceTreeCount; ++t) {
    if (!IsSourceTreeReached(t, ricCount_)) continue;
    QTreeWidget* view = trees_[static_cast<std::size_t>(t)];
    const TSourceTreeStates states =
        SourceTreeStatesFromSet(sourceSets_[static_cast<std::size_t>(profile)], t, filledRics_);
    // Capped at kSourceTreeNodes so a tree holding more items than that is not read past its slice
    // of the source tables.
    const int nodes = std::min(view->topLevelItemCount(), kSourceTreeNodes);
    for (int i = 0; i < nodes; ++i) {
      // Global source index. The label is the RIC number from 1 plus a letter per source within
      // it: source 0 reads "1A", source 1 reads "1B", and source kSourcesPerRic reads "2A".
      const int source = kSourceTreeNodes * t + i;
      QTreeWidgetItem* item = view->topLevelItem(i);
      item->setText(
          0, QString::number(source / kSourcesPerRic + 1) + QChar(u'A' + source % kSourcesPerRic) +
                 " - " +
                 PagerTextForShow(TextOf(sourcePrompts_[static_cast<std::size_t>(source)]),
                                  characterSet_));
      // A node is checked where the profile's source set gives a nonzero state.
      item->setCheckState(0,
                          states[static_cast<std::size_t>(i)] != 0 ? Qt::Checked : Qt::Unchecked);
    }
  }
}

void TFrameProfile::ApplyNodeRules(int profile) {
  for (int t = 0; t < kSourceTreeCount; ++t) {
    if (!IsSourceTreeReached(t, ricCount_)) continue;
    QTreeWidget* view = trees_[static_cast<std::size_t>(t)];
    const TSourceTreeStates disabled =
        DisabledSourceNodes(t, profile, ricCount_, reservation_, selfProgRics_);
    const int nodes = std::min(view->topLevelItemCount(), kSourceTreeNodes);
    for (int i = 0; i < nodes; ++i) {
      QTreeWidgetItem* item = view->topLevelItem(i);
      // Only the enabled flag changes here; check marks are left to FillTrees and CollectSources.
      item->setFlags(disabled[static_cast<std::size_t>(i)] != 0
                         ? item->flags() & ~Qt::ItemIsEnabled
                         : item->flags() | Qt::ItemIsEnabled);
    }
  }
}

void TFrameProfile::CollectSources(int profile) {
  if (!IsProfile(profile)) return;
  // The page's own menu value decides, not the value of whichever codeplug was decoded last.
  const bool clearDisabled = reservation_.selfProgOption == 1 && profile != kSelfProgProfileIndex;
  // The set starts value-initialized and replaces the profile's set whole, so trees the RIC count
  // does not reach keep whatever TProfileSourceSet{} holds.
  TProfileSourceSet set{};
  for (int t = 0; t < kSourceTreeCount; ++t) {
    if (!IsSourceTreeReached(t, ricCount_)) continue;
    QTreeWidget* view = trees_[static_cast<std::size_t>(t)];
    const int nodes = std::min(view->topLevelItemCount(), kSourceTreeNodes);
    TSourceTreeStates states{};
    for (int i = 0; i < nodes; ++i) {
      QTreeWidgetItem* item = view->topLevelItem(i);
      if (clearDisabled && !(item->flags() & Qt::ItemIsEnabled)) {
        // The disabled node is unchecked in the tree too, so the view matches the stored set.
        item->setCheckState(0, Qt::Unchecked);
      }
      states[static_cast<std::size_t>(i)] = item->checkState(0) == Qt::Checked ? 1 : 0;
    }
    StoreSourceTreeStates(set, t, nodes, states, filledRics_);
  }
  sourceSets_[static_cast<std::size_t>(profile)] = set;
}

void TFrameProfile::TntCheckBox1Click() {
  // Checking the box sets the latch. Unchecking it then unchecks every node, but only while the
  // latch is still set: after ClearSelectAllLatch an uncheck leaves the trees alone.
  if (TntCheckBox1_->isChecked()) TntCheckBox2_->setChecked(true);
  if (!TntCheckBox2_->isChecked()) return;
  const Qt::CheckState state = TntCheckBox1_->isChecked() ? Qt::Checked : Qt::Unchecked;
  const bool menuOn = reservation_.SelfProgMenuOn();
  for (int t = 0; t < kSourceTreeCount; ++t) {
    if (!IsSourceTreeReached(t, ricCount_)) continue;
    QTreeWidget* view = trees_[static_cast<std::size_t>(t)];
    for (int i = 0; i < view->topLevelItemCount(); ++i) {
      QTreeWidgetItem* item = view->topLevelItem(i);
      // With the self-programming menu on, a disabled node is always unchecked, even by a Select
      // All check.
      const bool locked = menuOn && !(item->flags() & Qt::ItemIsEnabled);
      item->setCheckState(0, locked ? Qt::Unchecked : state);
    }
  }
}

void TFrameProfile::ClearSelectAllLatch() { TntCheckBox2_->setChecked(false); }

void TFrameProfile::ClearSelectAll() {
  TntCheckBox1_->setChecked(false);
  ClearSelectAllLatch();
}

void TFrameProfile::GetPrintSources(int profile, TReportProfileSources& sources) const {
  if (!IsProfile(profile)) return;
  for (int t = 0; t < kSourceTreeCount; ++t) {
    if (!IsSourceTreeReached(t, ricCount_)) continue;
    const auto tree =
        PrintSourceTreeStates(sourceSets_[static_cast<std::size_t>(profile)], t, filledRics_);
    // Tree t fills entries from kSourceTreeNodes * t on; entries of unreached trees keep their
    // incoming values.
    std::copy(tree.begin(), tree.end(), sources.begin() + kSourceTreeNodes * t);
  }
}

// The shown profile.

void TFrameProfile::InitPage() {
  ShowReachedTrees();
  // The schedule controls stay hidden but ShowProfile still fills them, so the Collect methods
  // read back the stored values.
  gb_profileSchedule_->hide();
  ck_byUser_->hide();
  lb_byUser_->hide();
}

void TFrameProfile::ShowSettings() {
  ShowReachedTrees();
  ShowProfile();
}

void TFrameProfile::ShowProfile() {
  // Reservation states are noted before anything else so the lapse rules below compare against the
  // current SP and OTA states.
  NoteReservations();
  const int p = ProfileIndexFromPageKey(reservation_.productionType);
  // An index outside the profiles leaves the controls untouched, but the lapse rules and Select
  // All clearing still run.
  if (IsProfile(p)) {
    FillTrees(p);
    ShowPrompt(p);
    // Each profile has two schedule words, minute at 2p and hour at 2p + 1; for p = 0 those are
    // words 0 and 1.
    cs_minute_->SetValue(schedule_[static_cast<std::size_t>(2 * p)]);
    const std::uint16_t hour = schedule_[static_cast<std::size_t>(2 * p + 1)];
    cs_hour_->SetValue(hour & 0x7F);
    ck_byUser_->setChecked((hour & kByUserBit) != 0);
    // Bits 0 to 6 are Sunday to Saturday and bit 7 enables the schedule: 0x83 is enabled with
    // Sunday and Monday.
    const std::uint16_t week = weekCycles_[static_cast<std::size_t>(p)];
    for (std::size_t d = 0; d < ck_weekDays_.size(); ++d) {
      ck_weekDays_[d]->setChecked(((week >> d) & 1) != 0);
    }
    ck_enableSchedule_->setChecked((week & 0x80) != 0);
    ApplyNodeRules(p);
  }
  ApplyLapseRules();
  ClearSelectAll();
}

void TFrameProfile::ShowPrompt(int p) {
  ShowText(ed_profilePrompt_,
           PagerTextForShow(TextOf(prompts_[static_cast<std::size_t>(p)]), characterSet_));
  // The label reads "P<n> - " plus the prompt; a reserved profile keeps that prefix unless its SP
  // or OTA state matches the compared value.
  QString prefix = "P" + QString::number(p + 1) + " - ";
  bool reserved = false;
  if (p == kSelfProgProfileIndex && reservation_.SelfProgMenuOn()) {
    reserved = true;
    if (reservation_.SpState() == 17) prefix = "SP - ";
  } else if (p == OtaProfileIndex(reservation_.productionType) && reservation_.OtaProgrammingOn()) {
    reserved = true;
    if (reservation_.OtaState() == 16) prefix = "OTA - ";
  }
  lb_profilePrompt_->setText(prefix + ed_profilePrompt_->text());
  // A reserved profile cannot use Select All.
  TntCheckBox1_->setEnabled(!reserved);
  lb_profileTree32_select_all_->setEnabled(!reserved);
}

void TFrameProfile::CollectPrompt(int p) {
  if (!IsProfile(p)) return;
  const auto i = static_cast<std::size_t>(p);
  // The length is always kPromptBytes, whatever the text's length.
  promptLengths_[i] = kPromptBytes;
  // Zeroing first leaves every byte after the converted text zero; the span keeps the conversion
  // within kPromptBytes.
  prompts_[i].fill(0);
  PagerTextFromEdit(std::span<std::uint8_t>(prompts_[i].data(), kPromptBytes),
                    ed_profilePrompt_->text(), characterSet_);
  // The label and edit are refreshed from the stored bytes, so they show the prompt as it was
  // converted.
  ShowPrompt(p);
}

void TFrameProfile::CollectWeekDays(int p) {
  if (!IsProfile(p)) return;
  // The word is rebuilt from scratch, so bits above 7 that came from the codeplug are dropped;
  // enable plus Sunday and Saturday gives 0x80 | 0x01 | 0x40 = 0xC1.
  std::uint16_t week = ck_enableSchedule_->isChecked() ? 0x80 : 0;
  for (std::size_t d = 0; d < ck_weekDays_.size(); ++d) {
    if (ck_weekDays_[d]->isChecked()) week |= static_cast<std::uint16_t>(1u << d);
  }
  weekCycles_[static_cast<std::size_t>(p)] = week;
}

void TFrameProfile::CollectScheduleTime(int p) {
  if (!IsProfile(p)) return;
  // An untouched spin keeps the stored value, which may lie outside the spin's range.
  auto& minute = schedule_[static_cast<std::size_t>(2 * p)];
  TakeSpin(cs_minute_, minute);
  auto& hourWord = schedule_[static_cast<std::size_t>(2 * p + 1)];
  // Starting from the stored hour lets an untouched spin write back the same low seven bits.
  std::uint16_t hour = hourWord & 0x7F;
  TakeSpin(cs_hour_, hour);
  // Bit 7 comes only from the by-user box; spin 9 with the box checked stores 0x89.
  hourWord = static_cast<std::uint16_t>((hour & 0x7F) | (ck_byUser_->isChecked() ? kByUserBit : 0));
}

// Reserved profiles.

void TFrameProfile::NoteReservations() {
  seen_.Note(reservation_.SpState(), reservation_.OtaState());
}

void TFrameProfile::ApplyLapseRules() {
  ApplyOtaLapse();
  // On Vivud Eviv the self-programming lapse is never applied.
  if (reservation_.productionType != kVivudEviv) ApplySelfProgLapse();
}

void TFrameProfile::ApplyOtaLapse() {
  if (!seen_.TakeOtaLapse(reservation_.OtaProgrammingOn())) return;
  const auto index = static_cast<std::size_t>(OtaProfileIndex(reservation_.productionType));
  // The state is cleared before LimitProfileStates so the limits see the OTA profile as inactive.
  states_[index] = 0;
  LimitProfileStates(multiProfile_, profileCount_);
  ClearReachedSources(sourceSets_[index], ricCount_);
}

void TFrameProfile::ApplySelfProgLapse() {
  if (!seen_.TakeSelfProgLapse(reservation_.selfProgOption)) return;
  // The self-programming profile keeps its sources.
  states_[kSelfProgProfileIndex] = 0;
  LimitProfileStates(multiProfile_, profileCount_);
}

// Profile states.

void TFrameProfile::KeepFirstActive(int first, int last) {
  bool seen = false;
  for (int p = first; p < last; ++p) {
    // With actives at indices 2, 5 and 9, only index 2 stays active.
    if (states_[p] != kProfileActive) continue;
    if (seen) states_[p] = 0;
    seen = true;
  }
}

void TFrameProfile::DropProfilesAbove(int first, int last, int count) {
  bool dropped = false;
  for (int p = first; p < last; ++p) {
    // p + 1 is the profile number; with count 3, an active index 3 (profile 4) becomes inactive.
    if (states_[p] == kProfileActive && p + 1 > count) {
      states_[p] = 0;
      dropped = true;
    }
  }
  // Profile 1 is set active without clearing any other state.
  if (dropped) states_[0] = kProfileActive;
}

TProfileStates TFrameProfile::GetProfileStates() {
  // Changes states_ itself, not only the returned copy.
  if (std::none_of(states_.begin(), states_.end(),
                   [](std::uint8_t s) { return s == kProfileActive; })) {
    states_[0] = kProfileActive;
  }
  if (multiProfile_ == 0) KeepFirstActive(0, kProfiles);
  return states_;
}

int TFrameProfile::ApplyProfileCheck(const TProfileStates& states, int index) {
  if (!IsProfile(index)) return 0;
  // Without Multi-Profile every state is cleared before the given one is taken over.
  if (multiProfile_ == 0) states_.fill(0);
  states_[index] = states[index];
  if (std::none_of(states_.begin(), states_.end(),
                   [](std::uint8_t s) { return s == kProfileActive; })) {
    // Unchecking the only active profile puts it back to active and reports 0.
    states_[index] = kProfileActive;
    return 0;
  }
  return 1;
}

void TFrameProfile::LimitProfileStates(int multiProfile, int count) {
  const bool otaOn = reservation_.OtaProgrammingOn();
  if (reservation_.productionType == kVivudEviv) {
    if (multiProfile == 0) {
      // On Vivud Eviv only the first three slots count: the first active one among them is kept
      // and every other state, also beyond slot 2, is cleared.
      const auto first = std::find(states_.begin(), states_.begin() + 3, kProfileActive);
      const bool any = first != states_.begin() + 3;
      const auto keep = first - states_.begin();
      states_.fill(0);
      if (any) states_[keep] = kProfileActive;
    }
    // With OTA on, the count limit covers only the first two slots.
    DropProfilesAbove(0, otaOn ? 2 : 3, count);
    return;
  }
  // Without Multi-Profile only the first active profile stays active.
  if (multiProfile == 0) KeepFirstActive(0, kProfiles);
  const bool menuOn = reservation_.SelfProgMenuOn();
  if (!otaOn && !menuOn) {
    DropProfilesAbove(0, kProfiles, count);
    return;
  }
  // Indices from 30 up are left out of the count limit here.
  DropProfilesAbove(0, 30, count);
  // The slot reserved for the one special profile that is on.
  int reserved = -1;
  // OTA on with the menu off checks the self-programming slot; the menu on with OTA off checks the
  // OTA slot.
  if (otaOn && !menuOn) reserved = kSelfProgProfileIndex;
  if (!otaOn && menuOn) reserved = OtaProfileIndex(reservation_.productionType);
  // That slot loses its active state when count is below 31, and profile 1 becomes active.
  if (reserved >= 0 && states_[reserved] == kProfileActive && count < 31) {
    states_[reserved] = 0;
    states_[0] = kProfileActive;
  }
}

TProfilePrintValues TFrameProfile::GetPrintProfiles() const {
  TProfilePrintValues values;
  values.states = states_;
  values.schedule = schedule_;
  // Prompts go out as text; states and schedule words are copied as they are.
  for (std::size_t p = 0; p < prompts_.size(); ++p) values.prompts[p] = TextOf(prompts_[p]);
  return values;
}

void TFrameProfile::SetSelfProgRics(const TRicFlags& flags) {
  for (std::size_t r = 0; r < kRicTableSize; ++r) {
    // Each entry is stored as 1 or 0, so other bits of the flag byte are not kept.
    selfProgRics_[r] = (flags[r] & kRicFlagSelfProg) != 0 ? 1 : 0;
  }
}

}  // namespace k7
