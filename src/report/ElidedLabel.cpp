/*
 * Keeps the full text aside and elides it again into the label on each text change and each
 * resize.
 */
#include "report/ElidedLabel.h"

#include <QFontMetrics>

namespace k7 {

TElidedLabel::TElidedLabel(const QString& text, QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  // The ignored horizontal policy lets the layout shrink the label below the width of its text.
  setSizePolicy(QSizePolicy::Ignored, sizePolicy().verticalPolicy());
  SetWholeText(text);
}

void TElidedLabel::SetWholeText(const QString& text) {
  whole_ = text;
  setToolTip(text);
  Elide();
}

void TElidedLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  Elide();
}

void TElidedLabel::Elide() {
  setText(fontMetrics().elidedText(whole_, Qt::ElideMiddle, contentsRect().width()));
}

}  // namespace k7
