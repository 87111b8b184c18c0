/*
 * Builds a fixed-size About dialog: a sunken panel holding the title, version, maker, a rule, a
 * link and a date, with an OK button below it. The version and date labels start empty, and
 * FormShow must be called to fill them. The link is a flat button that shows the maker's address;
 * clicking it asks the UrlOpener to open that address. The dialog centres itself on the screen
 * each time the program shows it.
 */
#include "shell/AboutBox.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QUrl>
#include <QVBoxLayout>

#include "link/ui/WindowPlacement.h"
#include "shell/UrlOpener.h"

namespace k7 {

TAboutBox::TAboutBox(UrlOpener* urlOpener, const QString& makerUrl, QWidget* parent)
    : QDialog(parent), urlOpener_(urlOpener), makerUrl_(makerUrl) {
  setObjectName("AboutBox");
  setWindowTitle("About");
  // A dialog border: a title and a close button, nothing to minimize, maximize or resize.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  auto* panel = new QFrame(this);
  panel->setObjectName("Panel1");
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  // Each label is a child of the panel and shows its text as plain text, so no text is ever read
  // as rich text.
  const auto label = [panel](const char* name, const QString& text) {
    auto* l = new QLabel(text, panel);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    return l;
  };
  auto* title = label("lb_title", "K7 Pager ZEL");
  QFont titleFont = title->font();
  titleFont.setBold(true);
  // The title is the panel's font, bold and four points larger.
  titleFont.setPointSize(titleFont.pointSize() + 4);
  title->setFont(titleFont);
  // The version and date stay empty until FormShow sets them.
  version_ = label("TntLabel1", QString());
  auto* maker = label("TntLabel2", "Corvalink");
  auto* bevel = new QFrame(panel);
  bevel->setObjectName("Bevel1");
  bevel->setFrameShape(QFrame::HLine);
  bevel->setFrameShadow(QFrame::Sunken);
  auto* link = new QPushButton(makerUrl_, panel);
  link->setObjectName("TntLabel3");
  link->setFlat(true);
  link->setCursor(Qt::PointingHandCursor);
  // With no address the link button is hidden, and TntLabel3Click has nothing to open.
  link->setVisible(!makerUrl_.isEmpty());
  connect(link, &QPushButton::clicked, this, &TAboutBox::TntLabel3Click);
  date_ = label("TntLabel4", QString());

  auto* panelLayout = new QVBoxLayout(panel);
  for (QWidget* w : std::initializer_list<QWidget*>{title, version_, maker, bevel, link, date_}) {
    panelLayout->addWidget(w);
  }
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("TntBitBtn1");
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  // The dialog takes its layout's size and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addWidget(panel);
  layout->addWidget(ok, 0, Qt::AlignHCenter);
}

void TAboutBox::FormShow() {
  version_->setText("Version R1.5.5");
  date_->setText("2017/08/31");
}

void TAboutBox::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous show comes from the window system, such as a restore, so only the program's own
  // shows move the dialog.
  if (!event->spontaneous()) CenterOnScreen(*this);
}

void TAboutBox::TntLabel3Click() {
  // A missing opener or an empty address makes a click do nothing.
  if (urlOpener_ != nullptr && !makerUrl_.isEmpty()) urlOpener_->OpenUrl(QUrl(makerUrl_));
}

}  // namespace k7
