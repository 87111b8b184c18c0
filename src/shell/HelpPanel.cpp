#include "shell/HelpPanel.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextDocument>
#include <QVBoxLayout>

#include "common/ProgramState.h"
#include "common/qt/QtText.h"
#include "pages/PageFrame.h"
#include "pages/core/PageTypes.h"

namespace k7 {
namespace {

std::optional<HelpLists>& Lists() {
  static std::optional<HelpLists> lists;
  return lists;
}

int HelpTag(const QWidget* widget) { return widget->property(kHelpTagProperty).toInt(); }

// The width of the frame that shows the text has the focus; the layout leaves room for it.
constexpr int kFocusFrameWidth = 2;

// The control a mouse press belongs to: an item view's viewport and the edit inside a spin box
// or combo box stand for their owner.
QWidget* ControlOf(QWidget* widget) {
  QWidget* parent = widget->parentWidget();
  if (parent == nullptr) return widget;
  if (auto* view = qobject_cast<QAbstractItemView*>(parent); view && view->viewport() == widget) {
    return view;
  }
  if (qobject_cast<QAbstractSpinBox*>(parent) || qobject_cast<QComboBox*>(parent)) return parent;
  return widget;
}

// The kinds whose mouse-down shows help; check boxes, buttons and the like do not.
bool ShowsHelpOnMouseDown(const QWidget* control) {
  return qobject_cast<const QLabel*>(control) || qobject_cast<const QLineEdit*>(control) ||
         qobject_cast<const QAbstractSpinBox*>(control) ||
         qobject_cast<const QAbstractItemView*>(control) ||
         qobject_cast<const QGroupBox*>(control) ||
         control->metaObject() == &QFrame::staticMetaObject;
}

// Controls that do nothing with a press themselves.
bool IsPassive(const QWidget* control) {
  if (auto* group = qobject_cast<const QGroupBox*>(control)) return !group->isCheckable();
  return qobject_cast<const QLabel*>(control) || control->metaObject() == &QFrame::staticMetaObject;
}

}  // namespace

std::string HelpFileForPage(int page) {
  switch (page) {
    case kPageCode:
      return "code_hlp.l";
    case kPageAlert:
      return "alert_hlp.l";
    case kPagePassword:
      return "ota_hlp.l";
    case kPageFeatures:
      return "feature_hlp.l";
    case kPageProfile:
      return "profile_hlp.l";
    case kPageFolder:
      return "folder_hlp.l";
    case kPageRapidCall:
      return "rapid_hlp.l";
    case kPageProfileOption:
      return "profile_option_hlp.l";
    case kPageRicOption:
      return "code_option_hlp.l";
    case kPageGsm:
      return "gsm_hlp.l";
    default:
      return "general_hlp.l";
  }
}

void LoadHelpTexts(std::string_view fileName, std::uint16_t languageId) {
  State().PageHelpFile = std::string(fileName);
  if (auto lists = zelLangPack().LoadHelpFile(fileName, languageId)) Lists() = std::move(*lists);
}

const std::optional<HelpLists>& HelpTexts() { return Lists(); }

HelpFlags& SharedHelpFlags() {
  static HelpFlags flags;
  return flags;
}

THelpPanel::THelpPanel(QWidget* parent) : QFrame(parent) {
  setObjectName("Panel1");
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  title_ = new QLineEdit(this);
  title_->setObjectName("TntMemo1");
  title_->setReadOnly(true);
  QFont font = title_->font();
  font.setBold(true);
  font.setUnderline(true);
  title_->setFont(font);
  // Read-only: a click may select its text, Tab passes it by.
  title_->setFocusPolicy(Qt::ClickFocus);
  text_ = new QPlainTextEdit(this);
  text_->setObjectName("TntMemo2");
  text_->setReadOnly(true);
  text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // In a small window the panel gives way to the page down to two lines of text.
  text_->setMinimumHeight(2 * text_->fontMetrics().lineSpacing() + 2 * text_->frameWidth() +
                          static_cast<int>(2 * text_->document()->documentMargin()));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kFocusFrameWidth, kFocusFrameWidth, kFocusFrameWidth,
                             kFocusFrameWidth);
  layout->setSpacing(kFocusFrameWidth);
  layout->addWidget(title_);
  layout->addWidget(text_);
  // The panel's one Tab stop, so the keyboard can scroll a long entry. Set once the memo is
  // sized and laid out: set before, it did not hold.
  text_->setFocusPolicy(Qt::StrongFocus);
  text_->installEventFilter(this);
}

bool THelpPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == text_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
    update();
  }
  return QFrame::eventFilter(watched, event);
}

void THelpPanel::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  if (!text_->hasFocus()) return;
  QPainter painter(this);
  QPen pen(palette().color(QPalette::Highlight), kFocusFrameWidth);
  pen.setJoinStyle(Qt::MiterJoin);
  painter.setPen(pen);
  // In the layout's margin, just outside the text.
  const qreal half = kFocusFrameWidth / 2.0;
  painter.drawRect(QRectF(text_->geometry()).adjusted(-half, -half, half, half));
}

void THelpPanel::ClearHelp() {
  auto& flags = SharedHelpFlags();
  if (flags.HelpBusy) return;
  flags.HelpBusy = true;
  title_->clear();
  text_->clear();
}

void THelpPanel::ShowEntry(int entry) {
  auto& flags = SharedHelpFlags();
  flags.HelpBusy = true;
  const auto& lists = HelpTexts();
  const auto k = static_cast<std::size_t>(entry);
  if (lists && entry >= 0 && k < lists->titles.size() && k < lists->texts.size()) {
    title_->setText(ToQString(lists->titles[k]));
    text_->setPlainText(ToQString(lists->texts[k]));
  }
  // Also when the file has no such entry: a busy flag left set would keep the next clear from
  // emptying the panel, and the previous page's help would stay.
  flags.HelpBusy = false;
}

QString THelpPanel::Title() const { return title_->text(); }

QString THelpPanel::Text() const { return text_->toPlainText(); }

HelpClickFilter::HelpClickFilter(THelpPanel* panel, QObject* parent)
    : QObject(parent), panel_(panel) {}

void HelpClickFilter::Watch(QWidget* widget) {
  widget->installEventFilter(this);
  for (auto* child : widget->findChildren<QWidget*>()) child->installEventFilter(this);
}

bool HelpClickFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ChildAdded) {
    auto* child = static_cast<QChildEvent*>(event)->child();
    if (child->isWidgetType()) Watch(static_cast<QWidget*>(child));
    return false;
  }
  if (!watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  if (event->type() == QEvent::MouseButtonPress) {
    // A press on a combo box drops its list down, which shows its entry too.
    const QWidget* control = ControlOf(widget);
    const int tag = HelpTag(control);
    if (tag == 0 || !(qobject_cast<const QComboBox*>(control) || ShowsHelpOnMouseDown(control))) {
      return false;
    }
    panel_->ShowEntry(tag - 1);
    // Labels, group boxes and panels leave a press to their parent, which would show its own
    // entry over this one.
    return IsPassive(control);
  }
  if (event->type() == QEvent::MouseButtonRelease) {
    // A click in a radio group, once a page was chosen in the page tree.
    auto* radio = qobject_cast<QRadioButton*>(widget);
    auto* group = radio ? qobject_cast<QGroupBox*>(radio->parentWidget()) : nullptr;
    if (group && HelpTag(group) != 0 && SharedHelpFlags().PageShown) {
      panel_->ShowEntry(HelpTag(group) - 1);
    }
  }
  return false;
}

}  // namespace k7
