#include "common/qt/QtMessageSink.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QScreen>
#include <QTextBoundaryFinder>
#include <algorithm>

#include "common/qt/EditLeave.h"
#include "common/qt/QtText.h"

namespace k7 {
namespace {

struct BoxStyle {
  QMessageBox::Icon icon;
  QMessageBox::StandardButtons buttons;
};

BoxStyle StyleFor(TMessageKind kind) {
  switch (kind) {
    case TMessageKind::Information:
      return {QMessageBox::Information, QMessageBox::Ok};
    case TMessageKind::Warning:
      return {QMessageBox::Warning, QMessageBox::Ok};
    case TMessageKind::YesNo:
      return {QMessageBox::Question, QMessageBox::Yes | QMessageBox::No};
    case TMessageKind::YesNoCancel:
      return {QMessageBox::Question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel};
    case TMessageKind::RetryCancel:
      return {QMessageBox::Question, QMessageBox::Retry | QMessageBox::Cancel};
    case TMessageKind::Error:
    default:
      return {QMessageBox::Critical, QMessageBox::Ok};
  }
}

int ButtonId(int button) {
  switch (button) {
    case QMessageBox::Yes:
      return kButtonYes;
    case QMessageBox::No:
      return kButtonNo;
    case QMessageBox::Retry:
      return kButtonRetry;
    case QMessageBox::Cancel:
      return kButtonCancel;
    default:
      return kButtonOk;
  }
}

// An unseen place where a line may wrap.
constexpr QChar kWrapPlace(0x200B);
// A run of text without spaces wider than this, a path mostly, gets places to wrap: it stays well
// inside the width a message box gives its text (half the screen, at most 500 pixels, less the
// icon), which Qt otherwise widens to the whole screen and still cuts short.
constexpr int kWidestRun = 360;

bool IsFolderSeparator(QChar c) { return c == u'/' || c == u'\\'; }

// Places to wrap between all the characters of a part of a path too wide for a line.
QString WrappingAnywhere(const QString& part) {
  QString out;
  QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, part);
  qsizetype from = 0;
  for (qsizetype to = characters.toNextBoundary(); to > 0; to = characters.toNextBoundary()) {
    if (from > 0) out += kWrapPlace;
    out += part.mid(from, to - from);
    from = to;
  }
  return out;
}

// A run too wide for a line wraps after its folder separators, and anywhere in a part between
// them that is still too wide: the file's name at the end stays in view.
QString WrappingRun(const QString& run, const QFontMetrics& metrics, int widest) {
  if (metrics.horizontalAdvance(run) <= widest) return run;
  QString out;
  qsizetype from = 0;
  while (from < run.size()) {
    qsizetype to = from;
    while (to < run.size() && !IsFolderSeparator(run[to])) ++to;
    to = std::min(to + 1, run.size());
    const QString part = run.mid(from, to - from);
    if (from > 0) out += kWrapPlace;
    out += metrics.horizontalAdvance(part) > widest ? WrappingAnywhere(part) : part;
    from = to;
  }
  return out;
}

// The box's text with places to wrap in its runs too wide for a line.
QString Wrapping(const QString& text, const QMessageBox& box) {
  const QScreen* screen = box.screen();
  const int widest = screen != nullptr
                         ? std::min(kWidestRun, screen->availableGeometry().width() / 3)
                         : kWidestRun;
  QString out;
  qsizetype from = 0;
  while (from < text.size()) {
    qsizetype to = from;
    while (to < text.size() && !text[to].isSpace()) ++to;
    out += WrappingRun(text.mid(from, to - from), box.fontMetrics(), widest);
    for (; to < text.size() && text[to].isSpace(); ++to) out += text[to];
    from = to;
  }
  return out;
}

// A box of the language files' plain text that keeps within the screen.
void SetText(QMessageBox& box, std::u16string_view text) {
  box.setTextFormat(Qt::PlainText);
  box.setText(Wrapping(ToQString(text), box));
}

}  // namespace

int QtMessageSink::ShowBox(std::u16string_view text, std::u16string_view caption,
                           TMessageKind kind) {
  CloseDropDowns();
  const BoxStyle style = StyleFor(kind);
  QMessageBox box(style.icon, ToQString(caption), QString(), style.buttons,
                  QApplication::activeWindow());
  SetText(box, text);
  // A question that Enter answers by mistake must not replace or discard anything.
  if (kind == TMessageKind::YesNo) box.setDefaultButton(QMessageBox::No);
  if (kind == TMessageKind::YesNoCancel) box.setDefaultButton(QMessageBox::Cancel);
  return ButtonId(box.exec());
}

void QtMessageSink::ShowPlain(std::u16string_view text) {
  CloseDropDowns();
  QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), QString(),
                  QMessageBox::Ok, QApplication::activeWindow());
  SetText(box, text);
  box.exec();
}

}  // namespace k7
