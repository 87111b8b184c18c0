/*
 * Holds the canned-message set loaded from the codeplug and moves it between the page's controls
 * and the codeplug. Slot 0 of the set is the error message, shown in its own edit, and slots 1 to
 * 12 fill the grid rows. CollectSettings reads back the error message, then the grid, then the
 * revision edit, in that order. Typing in a grid cell stops at the typed limit, and CollectGrid
 * cuts longer text, such as pasted text, and writes the cut text back into the cell.
 */
#include "pages/FrameCannedMsg.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <vector>

#include "common/qt/QtText.h"
#include "pages/PageKit.h"

namespace k7 {
namespace {

// Language lines (from 0) of the version caption and the error-message caption, and the length
// limit passed for the error-message edit.
constexpr int kHeaderLine = 0;
constexpr int kErrorMessageLine = 1;
constexpr int kErrorMessageLength = 39;

// Cell editors of the message grid: a typed key other than backspace is refused once the cell
// holds the typed limit; pasted text is left to the page check, which cuts it.
class TypedLimitDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // The delegate installs itself as the event filter of every editor it creates. createEditor is
  // const, so const_cast is needed to hand installEventFilter a non-const object.
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    editor->installEventFilter(const_cast<TypedLimitDelegate*>(this));
    return editor;
  }

 protected:
  // Only key presses with a printable first character count. With 39 characters in the cell,
  // typing 'a' is swallowed. Backspace and Ctrl+V carry control characters, and arrow keys carry
  // no text, so they pass through to the editor.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      auto* edit = qobject_cast<QLineEdit*>(watched);
      const bool typed = !key->text().isEmpty() && key->text()[0].isPrint();
      // When the editor is not a QLineEdit, qobject_cast yields null and no key is refused.
      if (edit != nullptr && typed && edit->text().size() >= TFrameCannedMsg::kTypedLimit) {
        return true;
      }
    }
    return QStyledItemDelegate::eventFilter(watched, event);
  }
};

}  // namespace

TFrameCannedMsg::TFrameCannedMsg(QWidget* parent)
    : TPageFrame("FrameCannedMsg1", "canned.l", true, parent) {
  Panel1 = new QFrame(this);
  Panel1->setObjectName("Panel1");
  Panel1->setFrameShape(QFrame::StyledPanel);
  auto* header = new QHBoxLayout(Panel1);
  header->addWidget(MakeLabel(Panel1, {"lb_header"}, "Canned Msg Option"));
  header->addStretch(1);
  header->addWidget(MakeLabel(Panel1, {"TntLabel2"}, "Version:"));
  header->addWidget(MakeLabel(Panel1, {"TntLabel3"}, "R0.0.1"));

  ed_err_canned_text_msg = MakeEdit(this, {"ed_err_canned_text_msg"}, kErrorMessageLength);
  lb_err_canned_text_msg =
      MakeLabel(this, {"lb_err_canned_text_msg"}, "Error Message :", kErrorMessageLine);
  lb_cpbFma_can_revsion_check1 =
      MakeLabel(this, {"lb_cpbFma_can_revsion_check1"}, "Version:", kHeaderLine);
  lb_cpbFma_can_revsion_check2 = MakeLabel(this, {"lb_cpbFma_can_revsion_check2"}, "");
  ed_cpbFma_can_revsion_check = MakeEdit(this, {"ed_cpbFma_can_revsion_check", 7}, 2);

  TntStringGrid1 = MakeGrid(this, {"TntStringGrid1", 168}, kGridRows, 1);
  TntStringGrid1->setItemDelegate(new TypedLimitDelegate(TntStringGrid1));
  TntStringGrid1->horizontalHeader()->setStretchLastSection(true);
  TntStringGrid1->setMinimumWidth(520);
  // Every cell gets an item here, because ShowSettings and CollectGrid call item(r, 0) without a
  // null check.
  for (int r = 0; r < kGridRows; ++r) TntStringGrid1->setItem(r, 0, new QTableWidgetItem);

  auto* fields = new QGridLayout;
  fields->addWidget(lb_err_canned_text_msg, 0, 0);
  fields->addWidget(ed_err_canned_text_msg, 0, 1);
  fields->addWidget(lb_cpbFma_can_revsion_check1, 1, 0);
  fields->addWidget(lb_cpbFma_can_revsion_check2, 1, 1);
  fields->addWidget(ed_cpbFma_can_revsion_check, 1, 2);
  fields->setColumnStretch(1, 1);
  auto* page = new QVBoxLayout(this);
  page->addWidget(Panel1);
  page->addLayout(fields);
  page->addWidget(TntStringGrid1, 1);
}

void TFrameCannedMsg::LoadFromCodeplug(const CodeplugFields& f) {
  messages_ = LoadCannedMessages(f);
}

void TFrameCannedMsg::StoreToCodeplug(CodeplugFields& f) { StoreCannedMessages(messages_, f); }

// Rows are numbered from 1 with a leading space: " 1" to " 12".
void TFrameCannedMsg::SetupGrid() {
  TntStringGrid1->setHorizontalHeaderLabels({" Text"});
  QStringList numbers;
  for (int r = 1; r <= kGridRows; ++r) numbers << " " + QString::number(r);
  TntStringGrid1->setVerticalHeaderLabels(numbers);
}

// Grid row r shows slot r + 1. Rows whose slot is not below slotsUsed are shown empty. With
// slotsUsed 4, rows 0-2 show slots 1-3 and rows 3-11 are blank.
void TFrameCannedMsg::ShowSettings() {
  const auto shown = [this](std::size_t slot) {
    return ToQString(CannedTextToWide(TextOf(messages_.texts[slot]), characterSet_));
  };
  ShowText(ed_err_canned_text_msg, shown(0));
  for (int r = 0; r < kGridRows; ++r) {
    const auto slot = static_cast<std::size_t>(r + 1);
    TntStringGrid1->item(r, 0)->setText(slot < messages_.slotsUsed ? shown(slot) : QString());
  }
  lb_cpbFma_can_revsion_check2->setText(ToQString(RevisionCaption(messages_.revision)));
  ShowText(ed_cpbFma_can_revsion_check, ToQString(RevisionEditText(messages_.revision)));
}

// The revision controls are hidden and disabled, but CollectSettings still reads the revision
// edit.
void TFrameCannedMsg::InitPage() {
  ed_cpbFma_can_revsion_check->setEnabled(false);
  ed_cpbFma_can_revsion_check->hide();
  lb_cpbFma_can_revsion_check1->hide();
  lb_cpbFma_can_revsion_check2->hide();
}

void TFrameCannedMsg::CollectSettings() {
  CollectErrorMessage();
  CollectGrid();
  messages_.revision =
      RevisionFromEditText(ToWide(ed_cpbFma_can_revsion_check->text()), messages_.revision);
}

// An empty edit is filled with the default first, so the edit shows the text that is collected.
void TFrameCannedMsg::CollectErrorMessage() {
  if (ed_err_canned_text_msg->text().isEmpty()) {
    ShowText(ed_err_canned_text_msg, QString::fromLatin1(kDefaultCannedErrorMessage));
  }
  k7::CollectErrorMessage(messages_, ToWide(ed_err_canned_text_msg->text()), characterSet_);
}

// Every row is passed in grid order, empty rows included. A cell is rewritten only when cutting
// changed its length.
void TFrameCannedMsg::CollectGrid() {
  std::vector<WideText> rows;
  for (int r = 0; r < kGridRows; ++r) {
    QTableWidgetItem* cell = TntStringGrid1->item(r, 0);
    const WideText text = ToWide(cell->text());
    const WideText cut = CutCannedText(text);
    if (cut.size() != text.size()) cell->setText(ToQString(cut));
    rows.push_back(cut);
  }
  CollectCannedRows(messages_, rows, characterSet_);
}

}  // namespace k7
