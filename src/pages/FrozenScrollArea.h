#pragma once

#include <QScrollArea>

namespace k7 {

// A scroll area with a heading strip above its contents and a name strip to their left that
// stay in view, as a table's headers do: the heading strip follows the contents sideways only,
// the name strip up and down only, and the corner above the name strip never moves. The strips
// take the room their layouts ask for.
class TFrozenScrollArea : public QScrollArea {
  Q_OBJECT

 public:
  explicit TFrozenScrollArea(QWidget* parent = nullptr);

  // Give each of these a layout; the contents go on widget() as in any scroll area.
  QWidget* Corner() const { return corner_; }
  QWidget* Headings() const { return headings_; }
  QWidget* Names() const { return names_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  // Makes room for the strips beside the viewport and puts them there.
  void PlaceStrips();
  // A control that takes the focus in the name strip is scrolled into view with its row.
  void ShowFocusedName(QWidget* focused);

  QWidget* corner_;
  QWidget* headingClip_;
  QWidget* headings_;
  QWidget* nameClip_;
  QWidget* names_;
};

}  // namespace k7
