#include "shell/PageTree.h"

#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <cstdio>
#include <set>
#include <utility>

#include "codeplug/RicEntry.h"
#include "common/Charset.h"
#include "common/CodePage.h"
#include "common/PageRules.h"
#include "common/qt/QtText.h"

namespace k7 {
namespace {

constexpr int kKindRole = Qt::UserRole;
constexpr int kIndexRole = Qt::UserRole + 1;
constexpr int kProfileRole = Qt::UserRole + 2;
constexpr int kRadioRole = Qt::UserRole + 3;
constexpr int kCheckSeenRole = Qt::UserRole + 4;

// Section index -> caption edit: ed_vt_1 .. ed_vt_8, then ed_vt_12 (GSM), ed_vt_9 (Canned).
constexpr int kSectionCaptions[kGsmSectionCount] = {1, 2, 3, 4, 5, 6, 7, 8, 12, 9};

QString PromptText(const TProfilePrompt& prompt, int characterSet) {
  const std::string bytes = TextOf(prompt);
  return ToQString(characterSet != 0 ? PagerTextToWide(bytes, characterSet)
                                     : WideFromCodePage(bytes));
}

// The highlight is always on the focused node and on no other, whatever the view asks: a press,
// a drag over other nodes, a key or a click beside the nodes, refused or not. A refused focus
// change thus selects nothing either.
class FocusGuardSelectionModel : public QItemSelectionModel {
 public:
  using QItemSelectionModel::QItemSelectionModel;
  using QItemSelectionModel::select;

  std::function<bool()> guard;
  int guardCalls = 0;

  void setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags) override {
    if (index.isValid() && index != currentIndex() && guard) {
      ++guardCalls;
      if (!guard()) return;
    }
    // The node becomes the focused one before it is selected, which only the focused node may.
    QItemSelectionModel::setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    SelectCurrent();
  }

  void select(const QItemSelection&, QItemSelectionModel::SelectionFlags) override {
    SelectCurrent();
  }

  // Focuses a node without asking the page being left: the program puts the focus back.
  void RestoreCurrent(const QModelIndex& index) {
    QItemSelectionModel::setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    SelectCurrent();
  }

 private:
  void SelectCurrent() {
    const QModelIndex current = currentIndex();
    if (!current.isValid()) {
      if (hasSelection()) QItemSelectionModel::select(QItemSelection(), Clear);
    } else if (selectedIndexes() != QModelIndexList{current}) {
      QItemSelectionModel::select(QItemSelection(current, current), ClearAndSelect);
    }
  }
};

// Draws a radio button where a node of the radio kind has its check mark.
class RadioCheckStyle : public QProxyStyle {
 public:
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
    if (element == PE_IndicatorItemViewItemCheck && item != nullptr &&
        item->index.data(kRadioRole).toBool()) {
      QStyleOptionButton radio;
      radio.QStyleOption::operator=(*option);
      radio.state &= ~(State_On | State_Off | State_NoChange);
      radio.state |= item->checkState == Qt::Checked ? State_On : State_Off;
      QProxyStyle::drawPrimitive(PE_IndicatorRadioButton, &radio, painter, widget);
      return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
  }
};

// "01" for index 0, ... "09", "10", ...
std::string TwoDigitNumber(int index) {
  const int n = index + 1;
  return (n < 10 && n >= 0 ? "0" : "") + std::to_string(n);
}

}  // namespace

int SectionCaptionIndex(int section) {
  return section >= 0 && section < kGsmSectionCount ? kSectionCaptions[section] : 0;
}

QString RicNodeCaption(int ric, const TPageTreeTexts& t) {
  QString caption = QString::fromStdString("RIC " + TwoDigitNumber(ric) + "= ");
  if (ric < 0 || ric >= static_cast<int>(kRicTableSize)) return caption;
  const std::string& text = t.capcodes.texts[ric];
  if (text.empty()) return caption;
  char digits[16];
  std::snprintf(digits, sizeof digits, "%07ld", CapcodeValue(text));
  caption += QString::fromLatin1(digits);
  const bool last = ric == t.ricCount - 1;
  const bool selfProg = t.capcodes.selfProg[ric] == 1;
  if (ReservedSlots(t.spState, t.otaState).selfProg) {
    if (t.otaState == 16) {
      if (last) {
        caption += " (OTA)";
      } else if (selfProg) {
        caption += " (SP)";
      }
    } else if (selfProg && t.spState == 17) {
      caption += " (SP)";
    }
  } else if (last && t.otaState == 16) {
    caption += " (OTA)";
  }
  return caption;
}

QString ProfileNodeCaption(int profile, const TPageTreeTexts& t) {
  QString prefix = QString("P%1 - ").arg(profile + 1);
  if (profile < 0 || profile >= static_cast<int>(kProfilePromptCount)) return prefix;
  QString prompt = PromptText(t.prompts[profile], t.characterSet);
  if (!prompt.isEmpty()) {
    if (profile == t.spProfileNumber - 1) {
      prompt = PromptText(t.prompts[kSelfProgProfileIndex], t.characterSet);
      prefix = t.spState == 17 ? QString("SP - ") : QString("P31 - ");
    } else if (profile == t.otaProfileNumber - 1) {
      const int ota = OtaProfileIndex(t.productionType);
      prompt = PromptText(t.prompts[ota], t.characterSet);
      prefix = t.otaState == 16 ? QString("OTA - ") : QString("P%1 - ").arg(ota + 1);
    }
  }
  return prefix + prompt;
}

TPageTree::TPageTree(QWidget* parent) : QTreeWidget(parent) {
  setObjectName("ivst");
  setHeaderHidden(true);
  setFrameShape(QFrame::NoFrame);
  setSelectionMode(QAbstractItemView::SingleSelection);
  QFont treeFont = font();
  treeFont.setPointSize(10);
  setFont(treeFont);
  auto* style = new RadioCheckStyle;
  style->setParent(this);
  setStyle(style);
  QItemSelectionModel* designed = selectionModel();
  setSelectionModel(new FocusGuardSelectionModel(model(), this));
  delete designed;
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current, const QModelIndex&) {
            QTreeWidgetItem* item = itemFromIndex(current);
            if (item != nullptr && !updating_) emit NodeFocused(item);
          });
  connect(this, &QTreeWidget::itemChanged, this, &TPageTree::OnItemChanged);
}

void TPageTree::SetFocusGuard(std::function<bool()> guard) {
  static_cast<FocusGuardSelectionModel*>(selectionModel())->guard = std::move(guard);
}

void TPageTree::mousePressEvent(QMouseEvent* event) {
  auto* model = static_cast<FocusGuardSelectionModel*>(selectionModel());
  const int guardCalls = model->guardCalls;
  const QPoint at = event->position().toPoint();
  QTreeWidget::mousePressEvent(event);
  // The view leaves the current node alone when the press is on a check mark, yet a mark only
  // changes on the focused node: the node is focused first, as a press on its caption does
  // (unless that press already asked the page being left, which refused).
  QTreeWidgetItem* item = itemAt(at);
  if (event->button() == Qt::LeftButton && item != nullptr && item != currentItem() &&
      (item->flags() & Qt::ItemIsUserCheckable) && (item->flags() & Qt::ItemIsEnabled) &&
      model->guardCalls == guardCalls && visualItemRect(item).contains(at)) {
    setCurrentItem(item);
  }
}

void TPageTree::focusInEvent(QFocusEvent* event) {
  // The item view would focus the first node by itself; the tree leaves that to the user.
  QAbstractScrollArea::focusInEvent(event);
  viewport()->update();
}

bool TPageTree::focusNextPrevChild(bool next) {
  if (!tabOut_) return QTreeWidget::focusNextPrevChild(next);
  tabOut_(next);
  return true;
}

void TPageTree::mouseMoveEvent(QMouseEvent* event) {
  // A drag chooses no node: the press chose one, and only the page that press left was checked.
  if (event->buttons() & Qt::LeftButton) return;
  QTreeWidget::mouseMoveEvent(event);
}

namespace {

// A node by what it stands for, which a tree built anew keeps.
using TNodePlace = std::pair<TPageNodeKind, int>;

TNodePlace PlaceOf(const QTreeWidgetItem* item) {
  return {TPageTree::KindOf(item), TPageTree::IndexOf(item)};
}

}  // namespace

// The user's place in a tree: the open nodes, the focused node and where it was on the screen,
// and how far the tree was scrolled.
struct TPageTree::Place {
  std::set<TNodePlace> expanded;
  TNodePlace focused{TPageNodeKind::Root, -1};  // no node has the index -1
  int focusedAt = 0;
  int scrolled = 0;
};

TPageTree::Place TPageTree::UsersPlace() {
  Place place;
  for (QTreeWidgetItemIterator it(this); *it != nullptr; ++it) {
    if ((*it)->isExpanded()) place.expanded.insert(PlaceOf(*it));
  }
  if (const QTreeWidgetItem* focused = currentItem()) {
    place.focused = PlaceOf(focused);
    place.focusedAt = visualItemRect(focused).top();
  }
  place.scrolled = verticalScrollBar()->value();
  return place;
}

void TPageTree::ReturnTo(const Place& place) {
  for (QTreeWidgetItemIterator it(this); *it != nullptr; ++it) {
    QTreeWidgetItem* item = *it;
    const TNodePlace at = PlaceOf(item);
    if (place.expanded.count(at) != 0) item->setExpanded(true);
    if (at == place.focused && (item->flags() & Qt::ItemIsEnabled)) {
      static_cast<FocusGuardSelectionModel*>(selectionModel())->RestoreCurrent(indexFromItem(item));
    }
  }
  executeDelayedItemsLayout();
  QTreeWidgetItem* focused = currentItem();
  if (focused == nullptr) {
    verticalScrollBar()->setValue(place.scrolled);
    return;
  }
  // The bar counts nodes or pixels.
  const QRect at = visualItemRect(focused);
  const int step = verticalScrollMode() == ScrollPerItem ? std::max(1, at.height()) : 1;
  verticalScrollBar()->setValue(verticalScrollBar()->value() + (at.top() - place.focusedAt) / step);
}

void TPageTree::Build(const TPageTreeShape& shape, const TPageTreeTexts& texts) {
  const bool rebuilt = Root() != nullptr;
  const Place place = UsersPlace();
  const QScopedValueRollback updating(updating_, true);
  clear();
  const auto node = [](QTreeWidgetItem* item, TPageNodeKind kind, int index) {
    item->setData(0, kKindRole, static_cast<int>(kind));
    item->setData(0, kIndexRole, index);
    return item;
  };
  auto* root = node(new QTreeWidgetItem(this), TPageNodeKind::Root, 0);
  for (int s = 0; s < shape.sections; ++s) {
    auto* section = node(new QTreeWidgetItem(root), TPageNodeKind::Section, s);
    if (s == kCodeSection) {
      for (int r = 0; r < shape.ricNodes; ++r) {
        node(new QTreeWidgetItem(section), TPageNodeKind::Ric, r);
      }
    } else if (s == kProfileSection) {
      for (int p = 0; p < shape.profileNodes; ++p) {
        auto* profile = node(new QTreeWidgetItem(section), TPageNodeKind::Profile, p);
        auto role = TProfileNodeRole::Normal;
        if (p == shape.spNode) role = TProfileNodeRole::SelfProg;
        if (p == shape.otaNode) role = TProfileNodeRole::Ota;
        profile->setData(0, kProfileRole, static_cast<int>(role));
        // The reserved profiles can be neither focused nor checked.
        if (role != TProfileNodeRole::Normal) profile->setFlags(Qt::ItemNeverHasChildren);
      }
    }
  }
  // The captions give the rows the heights the user's place is measured in.
  RefreshCaptions(texts);
  if (rebuilt) {
    ReturnTo(place);
  } else {
    root->setExpanded(true);
  }
}

void TPageTree::RefreshCaptions(const TPageTreeTexts& t) {
  QTreeWidgetItem* root = Root();
  if (root == nullptr) return;
  const QScopedValueRollback updating(updating_, true);
  root->setText(0, t.captions[0]);
  for (int s = 0; s < root->childCount(); ++s) {
    QTreeWidgetItem* section = root->child(s);
    section->setText(0, t.captions[SectionCaptionIndex(s)]);
    for (int c = 0; c < section->childCount(); ++c) {
      QTreeWidgetItem* item = section->child(c);
      item->setText(
          0, KindOf(item) == TPageNodeKind::Ric ? RicNodeCaption(c, t) : ProfileNodeCaption(c, t));
    }
  }
}

int TPageTree::ProfileEntryOf(const QTreeWidgetItem* item, int productionType) {
  switch (RoleOf(item)) {
    case TProfileNodeRole::SelfProg:
      return kSelfProgProfileIndex;
    case TProfileNodeRole::Ota:
      return OtaProfileIndex(productionType);
    case TProfileNodeRole::Normal:
      break;
  }
  return IndexOf(item);
}

void TPageTree::SetProfileChecks(bool multiProfile, const TProfileStates& states,
                                 int productionType) {
  QTreeWidgetItem* profiles = Section(kProfileSection);
  if (profiles == nullptr) return;
  updating_ = true;
  for (int p = 0; p < profiles->childCount(); ++p) {
    QTreeWidgetItem* item = profiles->child(p);
    const int entry = ProfileEntryOf(item, productionType);
    const bool checked =
        entry >= 0 && entry < static_cast<int>(states.size()) && states[entry] == kProfileActive;
    item->setData(0, kRadioRole, !multiProfile);
    item->setData(0, kCheckSeenRole, checked);
    item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    if (RoleOf(item) == TProfileNodeRole::Normal) {
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    }
  }
  updating_ = false;
}

void TPageTree::OnItemChanged(QTreeWidgetItem* item, int) {
  if (updating_ || KindOf(item) != TPageNodeKind::Profile) return;
  const bool checked = item->checkState(0) == Qt::Checked;
  if (item->data(0, kCheckSeenRole).toBool() == checked) return;  // a caption change
  updating_ = true;
  item->setData(0, kCheckSeenRole, checked);
  updating_ = false;
  emit NodeChecked(item);
}

TPageNodeKind TPageTree::KindOf(const QTreeWidgetItem* item) {
  return static_cast<TPageNodeKind>(item->data(0, kKindRole).toInt());
}

int TPageTree::IndexOf(const QTreeWidgetItem* item) { return item->data(0, kIndexRole).toInt(); }

TProfileNodeRole TPageTree::RoleOf(const QTreeWidgetItem* item) {
  return static_cast<TProfileNodeRole>(item->data(0, kProfileRole).toInt());
}

bool TPageTree::IsRadio(const QTreeWidgetItem* item) { return item->data(0, kRadioRole).toBool(); }

QTreeWidgetItem* TPageTree::Section(int index) const {
  QTreeWidgetItem* root = Root();
  return root != nullptr && index >= 0 && index < root->childCount() ? root->child(index) : nullptr;
}

QTreeWidgetItem* TPageTree::RicNode(int ric) const {
  QTreeWidgetItem* code = Section(kCodeSection);
  return code != nullptr && ric >= 0 && ric < code->childCount() ? code->child(ric) : nullptr;
}

QTreeWidgetItem* TPageTree::ProfileNode(int profile) const {
  QTreeWidgetItem* profiles = Section(kProfileSection);
  return profiles != nullptr && profile >= 0 && profile < profiles->childCount()
             ? profiles->child(profile)
             : nullptr;
}

}  // namespace k7
