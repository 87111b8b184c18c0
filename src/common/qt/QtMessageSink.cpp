#include "common/qt/QtMessageSink.h"

#include <QApplication>
#include <QMessageBox>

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

}  // namespace

int QtMessageSink::ShowBox(std::u16string_view text, std::u16string_view caption,
                           TMessageKind kind) {
  const BoxStyle style = StyleFor(kind);
  QMessageBox box(style.icon, ToQString(caption), ToQString(text), style.buttons,
                  QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  // A question that Enter answers by mistake must not replace or discard anything.
  if (kind == TMessageKind::YesNo) box.setDefaultButton(QMessageBox::No);
  if (kind == TMessageKind::YesNoCancel) box.setDefaultButton(QMessageBox::Cancel);
  return ButtonId(box.exec());
}

void QtMessageSink::ShowPlain(std::u16string_view text) {
  QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), ToQString(text),
                  QMessageBox::Ok, QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace k7
