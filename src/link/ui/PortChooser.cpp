/*
 * Lets the user pick the pager's serial port from the system's list and stores the choice. Each
 * program-driven show reloads the captions, puts the stored port into the hidden TntEdit1,
 * rebuilds the list box together with instances_, and selects the matching row. Clicking a row
 * copies its device path into TntEdit1 and its name into the visible TntEdit2. Apply turns
 * TntEdit1's text into CommPortName and, through CommPathForPortName, into CommPortPath, then
 * stores that and calls ConnectPort(0). List rows and instances_ share indices, so neither may
 * change without the other.
 */
#include "link/ui/PortChooser.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "common/LanguagePack.h"
#include "common/ProgramState.h"
#include "link/PortRecognition.h"
#include "link/ui/WindowPlacement.h"

namespace k7 {
namespace {

// Indices into the text list read from "menu.l".
constexpr int kCancelLine = 45;
constexpr int kApplyLine = 46;
constexpr int kLabelLine = 47;
// The device prefix "\\.\" as a Qt string, stripped from the stored port before listing.
const QString kDevicePrefix = QStringLiteral("\\\\.\\");

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

TForm1::TForm1(PortInventory& inventory, PortSettings& settings, TComm& comm, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      inventory_(inventory),
      settings_(settings),
      comm_(comm) {
  setObjectName("Form1");
  setWindowTitle("Com Port");
  setModal(true);

  TntLabel1 = new QLabel("You have to select an available port from the list.", this);
  TntLabel1->setObjectName("TntLabel1");
  TntLabel1->setTextFormat(Qt::PlainText);
  TntLabel1->setWordWrap(true);
  TntListBox1 = new QListWidget(this);
  TntListBox1->setObjectName("TntListBox1");
  TntEdit1 = new QLineEdit(this);
  TntEdit1->setObjectName("TntEdit1");
  TntEdit1->setReadOnly(true);
  // Hidden, yet it holds the value Apply uses.
  TntEdit1->hide();
  TntEdit2 = new QLineEdit(this);
  TntEdit2->setObjectName("TntEdit2");
  TntEdit2->setReadOnly(true);
  TntEdit2->setFocusPolicy(Qt::ClickFocus);  // read-only: no Tab stop
  TntButton1 = new QPushButton("Cancel", this);
  TntButton1->setObjectName("TntButton1");
  TntButton2 = new QPushButton("Apply", this);
  TntButton2->setObjectName("TntButton2");

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(TntButton1);
  buttons->addWidget(TntButton2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(TntLabel1);
  layout->addWidget(TntListBox1);
  layout->addWidget(TntEdit1);
  layout->addWidget(TntEdit2);
  layout->addLayout(buttons);

  // Only clicks update the edits; moving the selection with the keyboard leaves TntEdit1 at the
  // last clicked row or the stored port.
  connect(TntListBox1, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { ShowPortDetails(TntListBox1->row(item)); });
  connect(TntButton1, &QPushButton::clicked, this, &QDialog::reject);
  connect(TntButton2, &QPushButton::clicked, this, &TForm1::TntButton2Click);
}

void TForm1::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous shows return early, keeping the user's current row and edits.
  if (event->spontaneous()) return;
  FormShow();
  CenterOnDesktop(*this);
}

void TForm1::FormShow() {
  LoadCaptions();
  LoadPortSetting();
  ListSerialPorts();
  SelectCurrentPort();
}

void TForm1::LoadCaptions() {
  // Without the language file, the English texts set in the constructor stay.
  if (const auto lines = zelLangPack().LoadLanguageFile("menu.l")) ApplyLanguageTexts(*lines);
}

void TForm1::ApplyLanguageTexts(const TextList& lines) {
  TntLabel1->setText(QString::fromStdU16String(lines[kLabelLine]));
  TntButton1->setText(QString::fromStdU16String(lines[kCancelLine]));
  TntButton2->setText(QString::fromStdU16String(lines[kApplyLine]));
}

// A port never stored is stored as the default first, as at start-up.
void TForm1::LoadPortSetting() {
  std::optional<std::string> stored = settings_.ReadCommPort();
  if (!stored) {
    settings_.WriteCommPort(kDefaultCommPort);
    stored = settings_.ReadCommPort();
  }
  // value_or covers settings that still return nothing after the write.
  TntEdit1->setText(FromUtf8(stored.value_or(std::string(kDefaultCommPort))));
}

void TForm1::ListSerialPorts() {
  TntEdit2->clear();
  // For example, a stored "\\.\COM10" becomes "COM10" so that it can match a listed name;
  // CommPathForPortName adds the prefix back on Apply.
  if (TntEdit1->text().startsWith(kDevicePrefix)) {
    TntEdit1->setText(TntEdit1->text().mid(kDevicePrefix.size()));
  }
  TntListBox1->clear();
  // The port list is fetched anew on every show.
  instances_ = inventory_.ListSerialPorts();
  for (const auto& instance : instances_) TntListBox1->addItem(FromUtf8(instance.Name));
  FitPortNames();
}

// Wide enough for the whole name of every listed port and of the stored one.
void TForm1::FitPortNames() {
  int widest = TntEdit2->fontMetrics().horizontalAdvance(TntEdit1->text());
  for (int row = 0; row < TntListBox1->count(); ++row) {
    widest =
        std::max(widest, TntEdit2->fontMetrics().horizontalAdvance(TntListBox1->item(row)->text()));
  }
  // The edit's frame and inner margins, and the list's frame and scroll bar.
  constexpr int kEditRoom = 16;
  // For example, with a frame width of 1 and a 16-pixel scroll bar, the list gets the widest name
  // plus 26 pixels.
  const int listRoom = 2 * TntListBox1->frameWidth() +
                       TntListBox1->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8;
  TntEdit2->setMinimumWidth(widest + kEditRoom);
  TntListBox1->setMinimumWidth(widest + listRoom);
  adjustSize();
}

// The first port whose name contains the stored one; a stored device path, which no name
// contains, selects its own port.
void TForm1::SelectCurrentPort() {
  // The match is by substring and the first match wins, so a stored "COM1" selects "USB Serial
  // (COM10)" if that port is listed first.
  const QString stored = TntEdit1->text();
  for (int row = 0; row < TntListBox1->count(); ++row) {
    const QString name = TntListBox1->item(row)->text();
    const bool ownPath = static_cast<std::size_t>(row) < instances_.size() &&
                         FromUtf8(instances_[row].DeviceID) == stored;
    if (name.contains(stored) || ownPath) {
      TntListBox1->setCurrentRow(row);
      TntEdit2->setText(name);
      return;
    }
  }
  // With no match, no row is selected and the stored text is shown as it is.
  TntEdit2->setText(stored);
}

void TForm1::ShowPortDetails(int row) {
  // Rows outside instances_ are ignored.
  if (row < 0 || static_cast<std::size_t>(row) >= instances_.size()) return;
  TntEdit1->setText(FromUtf8(instances_[row].DeviceID));
  TntEdit2->setText(FromUtf8(instances_[row].Name));
}

void TForm1::TntButton2Click() {
  auto& state = State();
  // CommPortName takes whatever TntEdit1 holds: a clicked row's device path, or the stored port.
  state.CommPortName = TntEdit1->text().toStdString();
  state.CommPortPath = CommPathForPortName(state.CommPortName);
  SavePortSetting();
  accept();
}

void TForm1::SavePortSetting() {
  auto& state = State();
  // The value is read back so that CommPortPath matches what the settings actually kept.
  settings_.WriteCommPort(state.CommPortPath);
  if (auto stored = settings_.ReadCommPort()) state.CommPortPath = std::move(*stored);
  comm_.ConnectPort(0);
}

}  // namespace k7
