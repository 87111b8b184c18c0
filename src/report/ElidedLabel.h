#pragma once

#include <QLabel>
#include <QString>

namespace k7 {

// A one-line label that shows as much of its text as its width holds, shortened in the middle,
// and the whole text in its tool tip. Its text never makes its window wider.
class TElidedLabel : public QLabel {
 public:
  explicit TElidedLabel(const QString& text, QWidget* parent = nullptr);

  void SetWholeText(const QString& text);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Elide();

  QString whole_;
};

}  // namespace k7
