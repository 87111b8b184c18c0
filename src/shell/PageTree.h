#pragma once

#include <QTreeWidget>
#include <array>
#include <functional>

#include "common/Text.h"
#include "pages/core/PageTypes.h"

class QItemSelectionModel;

namespace k7 {

// What a page-tree node stands for; kept with the node.
enum class TPageNodeKind : int { Root = 0, Section = 1, Ric = 2, Profile = 3 };
// A profile node may hold one of the two reserved profiles; those are disabled.
enum class TProfileNodeRole : int { Normal = 0, SelfProg = 1, Ota = 2 };

inline constexpr int kTreeCaptionCount = 13;
using TTreeCaptions = std::array<QString, kTreeCaptionCount>;  // ed_vt_0 .. ed_vt_12

// The sections by index; the last two only for a GSM pager.
inline constexpr int kGeneralSection = 0;
inline constexpr int kCodeSection = 1;
inline constexpr int kFolderSection = 2;
inline constexpr int kProfileSection = 3;
inline constexpr int kAlertSection = 4;
inline constexpr int kPasswordSection = 5;  // Password / OTA
inline constexpr int kFeaturesSection = 6;
inline constexpr int kRapidSection = 7;
inline constexpr int kGsmSection = 8;
inline constexpr int kCannedSection = 9;  // Canned Message
inline constexpr int kBasicSectionCount = 8;
inline constexpr int kGsmSectionCount = 10;
int SectionCaptionIndex(int section);

// The page values the node captions are drawn from.
struct TPageTreeTexts {
  TTreeCaptions captions;
  TCapcodeList capcodes;
  int ricCount = 0;
  TProfilePromptTable prompts{};
  int characterSet = 0;
  int productionType = 0;
  int spState = 0;
  int otaState = 0;
  int spProfileNumber = -1;   // 1-based, -1 for none
  int otaProfileNumber = -1;  // 1-based, -1 for none
};

// "RIC 05= 0012345", with " (SP)" or " (OTA)" where the RIC is reserved.
QString RicNodeCaption(int ric, const TPageTreeTexts& texts);
// "P4 - prompt", or for a reserved profile "SP - " / "OTA - " and the reserved profile's prompt.
QString ProfileNodeCaption(int profile, const TPageTreeTexts& texts);

// The layout of a tree: how many sections, RIC nodes and profile nodes, and which profile
// nodes (0-based) hold the reserved profiles.
struct TPageTreeShape {
  int sections = kBasicSectionCount;
  int ricNodes = 0;
  int profileNodes = 0;
  int spNode = -1;
  int otaNode = -1;
};

// A codeplug window's page tree. Moving the focus to another node first asks whether the page
// being left may be left; a refusal keeps the focus where it is. No node has the focus until
// the user gives it one, and only the focused node is ever highlighted.
class TPageTree : public QTreeWidget {
  Q_OBJECT

 public:
  explicit TPageTree(QWidget* parent = nullptr);

  // Builds the tree in a shape, its nodes captioned from texts. Built anew, it keeps the open
  // nodes, the focused node and the scroll position where the new shape still has them, without
  // asking the page shown.
  void Build(const TPageTreeShape& shape, const TPageTreeTexts& texts);
  void RefreshCaptions(const TPageTreeTexts& texts);
  // Check boxes with Multi-Profile, radio buttons without; states indexed by profile.
  void SetProfileChecks(bool multiProfile, const TProfileStates& states, int productionType);

  // Asked before the focus moves to another node: true lets it move.
  void SetFocusGuard(std::function<bool()> guard);
  // Moves the focus on from the tree for Tab (next) or Shift+Tab: into the tree's codeplug
  // window, which is no neighbour of the tree in the main window's own Tab order.
  void SetTabOut(std::function<void(bool next)> tabOut) { tabOut_ = std::move(tabOut); }

  static TPageNodeKind KindOf(const QTreeWidgetItem* item);
  static int IndexOf(const QTreeWidgetItem* item);
  static TProfileNodeRole RoleOf(const QTreeWidgetItem* item);
  // Whether a profile node's mark is a radio button (no Multi-Profile).
  static bool IsRadio(const QTreeWidgetItem* item);
  // The profile entry (0-31) a profile node's check mark stands for.
  static int ProfileEntryOf(const QTreeWidgetItem* item, int productionType);

  QTreeWidgetItem* Root() const { return topLevelItemCount() > 0 ? topLevelItem(0) : nullptr; }
  QTreeWidgetItem* Section(int index) const;
  QTreeWidgetItem* RicNode(int ric) const;
  QTreeWidgetItem* ProfileNode(int profile) const;

 signals:
  void NodeFocused(QTreeWidgetItem* item);
  // The user changed a profile node's check mark.
  void NodeChecked(QTreeWidgetItem* item);

 protected:
  void focusInEvent(QFocusEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  struct Place;
  Place UsersPlace();
  // The open nodes, the focused node and the scroll position of a place where the tree has
  // them; the page shown is not asked.
  void ReturnTo(const Place& place);
  void OnItemChanged(QTreeWidgetItem* item, int column);

  std::function<void(bool next)> tabOut_;
  bool updating_ = false;
};

}  // namespace k7
