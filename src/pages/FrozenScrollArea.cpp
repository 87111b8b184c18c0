/*
 * A scroll area that keeps a heading strip along its top and a name strip along its left side,
 * with a corner widget where they meet, all placed in the viewport margins. Each strip sits inside
 * a clip widget and is shifted by one scroll bar, so headings follow horizontal scrolling and
 * names follow vertical scrolling. PlaceStrips runs on resize, on scroll and whenever a strip's
 * layout asks for a new size. A wheel turned over a strip is passed to the viewport, and focus
 * moving into the name strip scrolls the focused name into view.
 */
#include "pages/FrozenScrollArea.h"

#include <QApplication>
#include <QEvent>
#include <QScrollBar>
#include <algorithm>

namespace k7 {

TFrozenScrollArea::TFrozenScrollArea(QWidget* parent)
    : QScrollArea(parent),
      corner_(new QWidget(this)),
      headingClip_(new QWidget(this)),
      headings_(new QWidget(headingClip_)),
      nameClip_(new QWidget(this)),
      names_(new QWidget(nameClip_)) {
  setFrameShape(QFrame::NoFrame);
  // A strip's LayoutRequest means its size hint may have changed, so the margins and geometries
  // are recomputed.
  for (QWidget* strip : {corner_, headings_, names_}) strip->installEventFilter(this);
  // A wheel turned over a strip scrolls the contents, as it would over the contents.
  for (QWidget* clip : {headingClip_, nameClip_}) clip->installEventFilter(this);
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (now != nullptr && names_->isAncestorOf(now)) ShowFocusedName(now);
  });
}

bool TFrozenScrollArea::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::LayoutRequest &&
      (watched == corner_ || watched == headings_ || watched == names_)) {
    PlaceStrips();
  } else if (event->type() == QEvent::Wheel && (watched == headingClip_ || watched == nameClip_)) {
    QCoreApplication::sendEvent(viewport(), event);
    return true;
  }
  return QScrollArea::eventFilter(watched, event);
}

void TFrozenScrollArea::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  PlaceStrips();
}

void TFrozenScrollArea::scrollContentsBy(int dx, int dy) {
  QScrollArea::scrollContentsBy(dx, dy);
  PlaceStrips();
}

void TFrozenScrollArea::PlaceStrips() {
  const QSize headingSize = headings_->sizeHint();
  const QSize nameSize = names_->sizeHint();
  const QSize cornerSize = corner_->sizeHint();
  const int left = std::max({nameSize.width(), cornerSize.width(), 0});
  const int top = std::max({headingSize.height(), cornerSize.height(), 0});
  // The margins are set only when they differ, so the repeated calls from resizing and scrolling
  // do not keep laying out the viewport again.
  if (viewportMargins() != QMargins(left, top, 0, 0)) setViewportMargins(left, top, 0, 0);

  const QRect view = viewport()->geometry();
  corner_->setGeometry(view.left() - left, view.top() - top, left, top);
  headingClip_->setGeometry(view.left(), view.top() - top, view.width(), top);
  nameClip_->setGeometry(view.left() - left, view.top(), left, view.height());
  // The strips reach as far as the contents do, so that they line up to the last column and row.
  const int x = horizontalScrollBar()->value();
  const int y = verticalScrollBar()->value();
  const QSize contents = widget() != nullptr ? widget()->size() : QSize();
  // The headings are shifted left by the scroll value and made wide enough to cover the view after
  // it. For example, with a view 400 wide and x at 150, the width is at least 550, which spans
  // -150 to 400.
  headings_->setGeometry(-x, 0, std::max({headingSize.width(), contents.width(), view.width() + x}),
                         top);
  names_->setGeometry(0, -y, left,
                      std::max({nameSize.height(), contents.height(), view.height() + y}));
}

void TFrozenScrollArea::ShowFocusedName(QWidget* focused) {
  // The focused widget's position within names_ is in the contents' vertical coordinates. For
  // example, with top 300, height 20, a viewport 200 high and the bar at 0, the bottom edge at 320
  // passes 200, so the bar moves to 120.
  const int top = focused->mapTo(names_, QPoint(0, 0)).y();
  const int bottom = top + focused->height();
  QScrollBar* bar = verticalScrollBar();
  const int height = viewport()->height();
  if (top < bar->value()) {
    bar->setValue(top);
  } else if (bottom > bar->value() + height) {
    bar->setValue(bottom - height);
  }
}

}  // namespace k7
