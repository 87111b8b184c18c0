#include "pages/Memo.h"

#include <QStringView>
#include <QTextDocument>
#include <algorithm>

namespace k7 {
namespace {

// How the document's raw text breaks lines: paragraphs, and lines within one (Shift+Enter).
bool IsBreak(QChar c) { return c == QChar::ParagraphSeparator || c == QChar::LineSeparator; }

qsizetype BreaksIn(QStringView text) { return std::count_if(text.begin(), text.end(), IsBreak); }

// The line breaks of a text, in turn, as the document that shows it breaks its lines.
QStringList LineBreaks(const QString& text) {
  QStringList breaks;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
      breaks.append(QStringLiteral("\r\n"));
      ++i;
    } else if (text[i] == u'\r' || text[i] == u'\n' || IsBreak(text[i])) {
      breaks.append(QString(text[i]));
    }
  }
  return breaks;
}

// Where two texts differ: from start on, removed characters of one stand for added characters
// of the other.
struct Change {
  qsizetype start = 0;
  qsizetype removed = 0;
  qsizetype added = 0;
};

// The change that made after from before. Within a run of equal characters (a break typed
// beside a break) the texts alone leave open where the change lies; the document's position
// settles it.
Change ChangeBetween(const QString& before, const QString& after, qsizetype position) {
  const qsizetype shorter = std::min(before.size(), after.size());
  Change change;
  while (change.start < shorter && before[change.start] == after[change.start]) ++change.start;
  qsizetype kept = 0;
  while (kept < shorter - change.start &&
         before[before.size() - 1 - kept] == after[after.size() - 1 - kept]) {
    ++kept;
  }
  change.removed = before.size() - change.start - kept;
  change.added = after.size() - change.start - kept;
  while (change.start > position &&
         before[change.start - 1 + change.removed] == after[change.start - 1 + change.added]) {
    --change.start;
  }
  return change;
}

}  // namespace

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
  connect(document(), &QTextDocument::contentsChange, this,
          [this](int position, int, int) { TakeChange(position); });
}

void TMemo::Show(const QString& text) {
  showing_ = true;
  setPlainText(text);
  showing_ = false;
  stored_ = text;
  shown_ = current_ = document()->toRawText();
  breaks_ = LineBreaks(text);
  newBreak_ = breaks_.value(0, QStringLiteral("\r\n"));
  held_ = {{current_, breaks_}};
}

QString TMemo::Text() const {
  // The raw text keeps the no-break spaces that toPlainText turns into spaces.
  const QString raw = document()->toRawText();
  if (raw == shown_) return stored_;
  QString text;
  qsizetype next = 0;
  for (const QChar c : raw) {
    if (IsBreak(c)) {
      text += breaks_.value(next++, newBreak_);
    } else {
      text += c;
    }
  }
  return text;
}

void TMemo::TakeChange(int position) {
  if (showing_) return;
  const QString text = document()->toRawText();
  // A change of formats alone changes no text.
  if (text == current_) return;
  if (const auto held = held_.constFind(text); held != held_.cend()) {
    breaks_ = *held;
  } else {
    TakeBreaks(text, position);
    held_.insert(text, breaks_);
  }
  current_ = text;
  emit Edited();
}

void TMemo::TakeBreaks(const QString& text, int position) {
  const Change change = ChangeBetween(current_, text, position);
  const qsizetype at = BreaksIn(QStringView(current_).first(change.start));
  breaks_.remove(at, BreaksIn(QStringView(current_).sliced(change.start, change.removed)));
  breaks_.insert(at, BreaksIn(QStringView(text).sliced(change.start, change.added)), newBreak_);
}

}  // namespace k7
