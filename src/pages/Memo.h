#pragma once

#include <QHash>
#include <QPlainTextEdit>
#include <QString>
#include <QStringList>

namespace k7 {

// A memo for a stored text whose every character counts (the GSM page's modem command lines,
// CRs included). It shows the text as the document normalizes it (every line break alike,
// no-break spaces drawn as spaces), yet hands back the stored text until the user changes it;
// then its text with the no-break spaces it shows and, for each line break, the one stored
// there when the user left it untouched, else the kind the stored text used first (CR LF when
// it held none).
class TMemo : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit TMemo(QWidget* parent = nullptr);

  // Shows a stored text.
  void Show(const QString& text);
  QString Text() const;

 signals:
  // The user changed the text: typed, deleted, pasted, dropped, undid or redid a step. Show
  // never tells.
  void Edited();

 private:
  void TakeChange(int position);
  void TakeBreaks(const QString& text, int position);

  QString stored_;
  QString shown_;    // the document's text right after Show
  QString current_;  // the document's text after the last change
  QString newBreak_ = QStringLiteral("\r\n");
  // What each line break of current_ stands for, in turn.
  QStringList breaks_;
  // The breaks of every text the memo held since Show: undo and redo bring a text back with the
  // breaks it had.
  QHash<QString, QStringList> held_;
  bool showing_ = false;
};

}  // namespace k7
